/*
 * Writes keyed blocks and tables through NWDP.TMP in a scratch directory and compares what comes
 * back byte for byte, then checks the entry function on small lists. The fixture gives each block
 * test a reset state, since the current block and the notes on open tables outlive single calls. A
 * test writes between Begin and End calls with plain stdio and reads back through the copy
 * functions. Blocks must be ended before they are copied, because the closing line belongs to the
 * copied format.
 */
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
  // The component id is set after the reset, so that the reset cannot undo it, and before
  // Open_NWDP is first called.
  void SetUp() override {
    Reset_All_State();
    Set_Component_Id((dir_.path() + "/K1").c_str());
  }
  void TearDown() override { Reset_All_State(); }
  ScratchDir dir_;
};

// The expected text has one opening line for two equal Begin calls, which proves that the second
// wrote nothing.
TEST_F(Nwdp, SameKeyOpensOnceAndNegativeKindOnlyCloses) {
  FILE* f = Open_NWDP(nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Begin_NWDP_Block(3, 0, kNwdpDetailPoint), 1);
  EXPECT_EQ(Begin_NWDP_Block(3, 0, kNwdpDetailPoint), 1);
  std::fputs("a\n", f);
  EXPECT_EQ(Begin_NWDP_Block(3, -1, 0), 0);
  EXPECT_EQ(End_NWDP_Block(), 1) << "nothing open any more";
  const std::string text = Written([&](FILE* out) {
    // The same handle was just written to, and stdio demands a reposition before reading from it;
    // the rewind also takes the read back to the first line.
    std::rewind(f);
    char line[64];
    while (std::fgets(line, sizeof line, f)) std::fputs(line, out);
  });
  // The key is the number in six digits, the kind in two and the section in four: 3, 0, 100 gives
  // 000003-00-0100.
  EXPECT_EQ(text, "#{000003-00-0100\na\n#}000003-00-0100\n");
  EXPECT_EQ(Close_NWDP(), 0);
  EXPECT_EQ(Component_File_Exists("NWDP.TMP"), 0);
}

TEST_F(Nwdp, BlocksOfOneKeyAreCopiedInFileOrder) {
  FILE* f = Open_NWDP(nullptr);
  ASSERT_NE(f, nullptr);
  const char* texts[] = {"eins\n", "x\n", "zwei\n", "y\n", "drei\n"};
  for (int i = 0; i < 5; ++i) {
    // Each turn changes the key and so ends the block before: turns 0, 2 and 4 make three separate
    // blocks of 7, turns 1 and 3 two of 8.
    Begin_NWDP_Block(i % 2 == 0 ? 7 : 8, 0, kNwdpDetailNode);
    std::fputs(texts[i], f);
  }
  // No further Begin follows that would end the fifth block.
  End_NWDP_Block();
  EXPECT_EQ(Written([](FILE* out) { EXPECT_EQ(Copy_NWDP_Block(out, 7, 0, kNwdpDetailNode), 1); }),
            "eins\nzwei\ndrei\n");
  // A line longer than the reader's buffer is copied in pieces, whole.
  const std::string longline(450, 'z');
  Begin_NWDP_Block(9, 0, kNwdpDetailPoint);
  std::fprintf(f, "%s\n", longline.c_str());
  End_NWDP_Block();
  EXPECT_EQ(Written([](FILE* out) { Copy_NWDP_Block(out, 9, 0, kNwdpDetailPoint); }), longline + "\n");
  // Type 0 leaves out kind and section, and 7 stands for a type outside 0 to 2. Each result is
  // compared before the next call can overwrite the shared buffer.
  EXPECT_STREQ(Format_Block_Key(5, 2, 100, 0), "000005");
  EXPECT_STREQ(Format_Block_Key(5, 2, 100, 7), "#?000005-02-0100");
}

// A table opened in a point's block is ended there, by whoever ends the
// point's section, and only there: the other points' blocks, written in
// between, get no end line; text lines get a text block when no table is
// open.
TEST_F(Nwdp, TablesAreEndedOnlyInTheBlockThatOpenedThem) {
  // Each case writes into an empty file; a block the case never wrote is expected to copy as an
  // empty string.
  struct Case {
    const char* name;
    void (*write)(FILE* f);
    const char* point_3;  // the copied text of block 3, then of block 4
    const char* point_4;
  } cases[] = {
      {"nothing opened: no end line",
       [](FILE* f) {
         Begin_Block(f, 3, 0, kNwdpDetailPoint);
         std::fputs("#CONTENTS\n P3\n", f);
         EXPECT_EQ(End_Block_Table(f), 0);
       },
       "#CONTENTS\n P3\n", ""},
      {"opened in 3, rows after block 4 was written, ended in 3",
       [](FILE* f) {
         Begin_Block(f, 3, 0, kNwdpDetailPoint);
         Begin_Block_Table(f);
         std::fputs("0 1 0\n Kopf\n", f);
         Begin_Block(f, 4, 0, kNwdpDetailPoint);
         EXPECT_EQ(End_Block_Table(f), 0) << "none open in 4";
         // This writes a second block of key 3, yet the table opened in the first still counts as
         // open. The copy joins both pieces, so the row lands under its head.
         Begin_Block(f, 3, 0, kNwdpDetailPoint);
         std::fputs(" Zeile\n", f);
         EXPECT_EQ(End_Block_Table(f), 1);
         EXPECT_EQ(End_Block_Table(f), 0) << "ended once";
       },
       "\n#SHOWTABLE\n0 1 0\n Kopf\n Zeile\n#END_OF_TEXT\n", ""},
      {"text lines without a table get a text block, once",
       [](FILE* f) {
         Begin_Block(f, 4, 0, kNwdpDetailPoint);
         EXPECT_EQ(Need_Block_Table(f), 1);
         std::fputs(" a\n", f);
         EXPECT_EQ(Need_Block_Table(f), 1);
         std::fputs(" b\n", f);
         End_Block_Table(f);
       },
       "", "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n a\n b\n#END_OF_TEXT\n"},
      {"text lines in an open table stay in it",
       [](FILE* f) {
         Begin_Block(f, 3, 0, kNwdpDetailPoint);
         Begin_Block_Table(f);
         std::fputs("0 1 1\n Titel\n \n0 0 -1 -1\n", f);
         Need_Block_Table(f);
         std::fputs(" a\n", f);
         End_Block_Table(f);
       },
       "\n#SHOWTABLE\n0 1 1\n Titel\n \n0 0 -1 -1\n a\n#END_OF_TEXT\n", ""},
      {"a second table first ends the open one",
       [](FILE* f) {
         Begin_Block(f, 3, 0, kNwdpDetailPoint);
         Need_Block_Table(f);
         std::fputs(" a\n", f);
         Begin_Block_Table(f);
         std::fputs("1 0 0\n T\n0 0 -1 -1\n", f);
         End_Block_Table(f);
       },
       "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n a\n#END_OF_TEXT\n\n#SHOWTABLE\n1 0 0\n T\n0 0 -1 -1\n#END_OF_TEXT\n", ""},
  };
  for (const Case& c : cases) {
    // Close_NWDP at the end of each turn deletes the file, so this creates a new one and no case
    // sees blocks of the one before.
    FILE* f = Open_NWDP(nullptr);
    ASSERT_NE(f, nullptr) << c.name;
    c.write(f);
    // The cases leave their last block open, and copying needs its closing line.
    End_Block(f);
    EXPECT_EQ(Written([](FILE* out) { Copy_NWDP_Block(out, 3, 0, kNwdpDetailPoint); }), c.point_3) << c.name;
    EXPECT_EQ(Written([](FILE* out) { Copy_NWDP_Block(out, 4, 0, kNwdpDetailPoint); }), c.point_4) << c.name;
    Close_NWDP();
  }
}

// The same block of another file keeps its own table; outside any block the
// file itself holds one.
TEST_F(Nwdp, EachFileKeepsItsOwnTables) {
  FILE* list = Open_NWDP(nullptr);
  ASSERT_NE(list, nullptr);
  testing_files::Stream protocol;
  Begin_Block(list, 3, 0, kNwdpDetailPoint);
  Begin_Block_Table(list);
  // This ends the block open in the list, though it belongs to another file, but must leave the
  // list's table for key 3 open.
  Begin_Block(protocol.f, 3, 0, kNwdpDetailPoint);
  EXPECT_EQ(End_Block_Table(protocol.f), 0) << "nothing open in the protocol";
  Begin_Block(list, 3, 0, kNwdpDetailPoint);
  EXPECT_EQ(End_Block_Table(list), 1);
  End_Block(list);
  // With the block ended, this table belongs to the file itself and is ended there by the next
  // call.
  EXPECT_EQ(Need_Block_Table(list), 1);
  EXPECT_EQ(End_Block_Table(list), 1);
  EXPECT_EQ(Need_Block_Table(nullptr), 0);
  EXPECT_EQ(Begin_Block_Table(nullptr), 0);
  EXPECT_EQ(End_Block_Table(nullptr), 0);
  Close_NWDP();
}


// The result shows both inputs: enable word 2 with fallback 7 gives 27.
int Nwdp_Test_Compute(void*, void*, Enabled_Entry* e, int fallback, void*) { return 10 * e->enable + fallback; }
int Nwdp_Test_Even(void*, void*, Enabled_Entry* e, void*) { return e->enable % 2 == 0; }

TEST(EnabledEntries, ResultWordsByTheFunctionsGiven) {
  struct Case {
    const char* name;
    Enabled_Entry_Compute compute;
    Enabled_Entry_Test test;
    int results[4];  // entries enabled 0, 1, 2, 3
  };
  const Case cases[] = {
      {"both: compute where the test holds", &Nwdp_Test_Compute, &Nwdp_Test_Even, {-1, -1, 27, -1}},
      {"compute alone", &Nwdp_Test_Compute, nullptr, {-1, 17, 27, 37}},
      {"test alone: the fallback where it holds", nullptr, &Nwdp_Test_Even, {-1, -1, 7, -1}},
      {"neither: the fallback", nullptr, nullptr, {-1, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    // The result words start at -1, so an entry the function left alone is recognisable; entry 0
    // is disabled and keeps -1 in every case.
    Enabled_Entry entries[4] = {{0, -1, nullptr}, {1, -1, nullptr}, {2, -1, nullptr}, {3, -1, nullptr}};
    Enabled_Entry_List list{4, entries};
    EXPECT_EQ(Apply_To_Enabled_Entries(nullptr, nullptr, &list, c.compute, c.test, 7, nullptr), 1) << c.name;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(entries[i].result, c.results[i]) << c.name << " entry " << i;
  }
  EXPECT_EQ(Apply_To_Enabled_Entries(nullptr, nullptr, nullptr, nullptr, nullptr, 7, nullptr), 0);
}

}  // namespace
