#include "tarvextr/results/nwdp.h"

#include <gtest/gtest.h>

#include <string>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace nwdp_test {

using testing_files::ScratchDir;
using testing_files::Written;

class Nwdp : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    Set_Component_Id((dir_.path() + "/K1").c_str());
  }
  void TearDown() override { Reset_All_State(); }
  ScratchDir dir_;
};

TEST_F(Nwdp, SameKeyOpensOnceAndNegativeKindOnlyCloses) {
  FILE* f = Open_NWDP(nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Begin_NWDP_Block(3, 0, kNwdpDetailPoint), 1);
  EXPECT_EQ(Begin_NWDP_Block(3, 0, kNwdpDetailPoint), 1);
  std::fputs("a\n", f);
  EXPECT_EQ(Begin_NWDP_Block(3, -1, 0), 0);
  EXPECT_EQ(End_NWDP_Block(), 1) << "nothing open any more";
  const std::string text = Written([&](FILE* out) {
    std::rewind(f);
    char line[64];
    while (std::fgets(line, sizeof line, f)) std::fputs(line, out);
  });
  EXPECT_EQ(text, "#{000003-00-0100\na\n#}000003-00-0100\n");
  EXPECT_EQ(Close_NWDP(), 0);
  EXPECT_EQ(Component_File_Exists("NWDP.TMP"), 0);
}

TEST_F(Nwdp, BlocksOfOneKeyAreCopiedInFileOrder) {
  FILE* f = Open_NWDP(nullptr);
  ASSERT_NE(f, nullptr);
  const char* texts[] = {"eins\n", "x\n", "zwei\n", "y\n", "drei\n"};
  for (int i = 0; i < 5; ++i) {
    Begin_NWDP_Block(i % 2 == 0 ? 7 : 8, 0, kNwdpDetailNode);
    std::fputs(texts[i], f);
  }
  End_NWDP_Block();
  EXPECT_EQ(Written([](FILE* out) { EXPECT_EQ(Copy_NWDP_Block(out, 7, 0, kNwdpDetailNode), 1); }),
            "eins\nzwei\ndrei\n");
  // A line longer than the reader's buffer is copied in pieces, whole.
  const std::string longline(450, 'z');
  Begin_NWDP_Block(9, 0, kNwdpDetailPoint);
  std::fprintf(f, "%s\n", longline.c_str());
  End_NWDP_Block();
  EXPECT_EQ(Written([](FILE* out) { Copy_NWDP_Block(out, 9, 0, kNwdpDetailPoint); }), longline + "\n");
  EXPECT_STREQ(Format_Block_Key(5, 2, 100, 0), "000005");
  EXPECT_STREQ(Format_Block_Key(5, 2, 100, 7), "#?000005-02-0100");
}

}  // namespace
