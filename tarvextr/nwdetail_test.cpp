/*
 * Tests how records of detail points are read from a text block: each line is matched to the
 * nearest numbered point of its member, its option words are parsed, and malformed blocks are
 * refused. The fixture loads three points through callbacks, and every test reads its text through
 * a temporary file.
 */
#include "tarvextr/nwdetail.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vukstate.h"
#include "tarvextr/nwpoints.h"
#include "tarvextr/xtrfile.h"

namespace nwdetail_test {

// Run points: member 1 at s = 0 (NW 1) and 2 (NW 2); member 2 at s = 1
// without number.
class DetailRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset before and after each test, since points and records are kept in global state.
    Reset_All_State();
    Set_Point_Value_Count(1);
    XtrPointSource s{2, 3, 1, 2,
                     [](void*, int i, XtrPoint* p) {
                       const int member[3] = {1, 1, 2};
                       const double at[3] = {0.0, 2.0, 1.0};
                       p->member = member[i];
                       p->values[0] = at[i];
                       return 1;
                     },
                     [](void*, int i, int32_t out[2]) {
                       out[0] = i;
                       out[1] = i + 1;
                       return 1;
                     },
                     nullptr};
    ASSERT_EQ(Load_Detail_Points_From_Source(&s), 1);
  }
  void TearDown() override { Reset_All_State(); }
  int Read(const std::string& text) {
    FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    // Needed between writing and reading the same stream; it also puts the reader at the start.
    std::rewind(f);
    const int ok = Read_Detailpoints(f, "2DETAILPOINTS", nullptr, nullptr);
    std::fclose(f);
    return ok;
  }
};

TEST_F(DetailRecords, OptionWordsOfTheBlock) {
  // The lines are out of point order on purpose: s = 1.9 lies nearest to 2.0, giving point 1, and
  // s = 0.1 nearest to 0.0, giving point 0.
  ASSERT_EQ(Read("RUN\n2DETAILPOINTS\n0\n"
                 "3\n"
                 "1 1.9 25 010 0x10 1 2 3 4 5 6 1 7 8 9 10 11 12 13 14 15 16 17 18\n"
                 "2 0.5 1 4\n"  // member 2 has no NW point: dropped
                 "1 0.1 2 x 5\n"),
            1);
  ASSERT_EQ(Count_Detailpoint_Records(), 2);
  const Detail_Record* r = Get_Detailpoint_Record(1);
  EXPECT_EQ(r->index, 1) << "nearest NW point on member 1";
  EXPECT_EQ(r->options[0], 8) << "010 is octal";
  EXPECT_EQ(r->options[1], 16);
  EXPECT_EQ(r->options[17], 15) << "25 words keep 18";
  // The ninth word of the line, which also drives the flag checked next.
  EXPECT_EQ(r->options[8], 1);
  EXPECT_EQ(Detail_Point_Flag(), 1) << "word 9 set";
  const Detail_Record* first = Get_Detailpoint_Record(0);
  EXPECT_EQ(first->options[0], 0) << "an unreadable word is 0";
  EXPECT_EQ(first->options[1], 5);
  EXPECT_EQ(first->options[2], Default_Detailpoint_Record().options[2]) << "the default beyond the words";
  // Point 2 has no record: the default.
  EXPECT_EQ(Get_Detailpoint_Record(2)->index, -1);
  EXPECT_EQ(Get_Detailpoint_Record(2)->options[6], 0);
}

// A text without the key is a success with no records; a block that starts but is malformed is a
// failure.
TEST_F(DetailRecords, MissingKeyAndBadBlocks) {
  EXPECT_EQ(Read("RUN\n"), 1);
  EXPECT_EQ(Count_Detailpoint_Records(), 0);
  EXPECT_EQ(Get_Detailpoint_Record(0)->index, -1);
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"no word count", "2DETAILPOINTS\n0\n1\n1 0.0\n"},
      {"zero words", "2DETAILPOINTS\n0\n1\n1 0.0 0\n"},
      {"a node without words", "2DETAILPOINTS\n1\n7\n"},
      {"more lines than the file", "2DETAILPOINTS\n0\n1000000\n1 0.0 1 1\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.text), 0) << c.name;
}

}  // namespace
