/*
 * Checks the column cells and the row marks against the exact text they write. Each column test
 * opens a set, prints cells and ends the set, with the output captured by Written. The expected
 * strings include the paragraph header with its font and tab stops, so a wrong stop shows up as
 * well as a wrong cell. The returned cell indexes are checked along the way.
 */
#include "itools/olicols.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/testing/test_files.h"

namespace olicols_test {

using testing_files::Written;

// Three columns give two stops here, as the one at 0 needs none. The third cell ends the line and
// returns 0, so "d" starts a new line, and the set is ended while that line is still incomplete.
TEST(OliColumnsTest, FirstColumnAtZeroNeedsNoTab) {
  std::string out = Written([](FILE* f) {
    Oli_Set_Columns_3(0, 2.5, 6.0);
    EXPECT_EQ(Oli_Print_Column_Cell(f, "a"), 1);
    EXPECT_EQ(Oli_Print_Column_Cell(f, "%d", 2), 2);
    EXPECT_EQ(Oli_Print_Column_Cell(f, "c"), 0);
    EXPECT_EQ(Oli_Print_Column_Cell(f, "d"), 1);
    EXPECT_EQ(Oli_End_Columns(f), 0);
  });
  EXPECT_EQ(out, "\n#SHOWPARA\n0x40\n7\n0x0 2\n2 2.5\n2 6\n-1\n a╬t2╬tc\n d\n#END_OF_TEXT\n0x0\n-1\n");
  // Closed: cells write nothing.
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Oli_Print_Column_Cell(f, "x"), 0); }), "");
}

TEST(OliColumnsTest, EveryCellHasATabWhenTheFirstColumnIsIndented) {
  Oli_Set_Column_Font(3);
  std::string out = Written([](FILE* f) {
    Oli_Set_Columns_3(3.0, 5, 7.25);
    Oli_Print_Column_Cell(f, "x");
    Oli_Print_Column_Cell(f, "y");
    Oli_Print_Column_Cell(f, "z");
    Oli_End_Columns(f);
  });
  EXPECT_EQ(out, "\n#SHOWPARA\n0x40\n3\n0x0 3\n2 3\n2 5\n2 7.25\n-1\n ╬tx╬ty╬tz\n#END_OF_TEXT\n0x0\n-1\n");
  // The font outlasts the end of the set, unlike the positions.
  EXPECT_EQ(Oli_Get_Column_Font(), 3);
}

TEST(OliColumnsTest, NewSetWhileOpenEndsTheLineAndKeepsTheNewColumns) {
  std::string out = Written([](FILE* f) {
    Oli_Set_Columns_2(0, 3);
    Oli_Print_Column_Cell(f, "a");
    // The first line has only one of its two cells when the set changes. The next cell ends that
    // paragraph and counts as column 0 of the new set, so it returns 1.
    Oli_Set_Columns_2(0, 5);
    EXPECT_EQ(Oli_Print_Column_Cell(f, "b"), 1);
    EXPECT_EQ(Oli_Print_Column_Cell(f, "c"), 0);
    Oli_End_Columns(f);
  });
  EXPECT_EQ(out,
            "\n#SHOWPARA\n0x40\n7\n0x0 1\n2 3\n-1\n a\n#END_OF_TEXT\n0x0\n-1\n"
            "\n#SHOWPARA\n0x40\n7\n0x0 1\n2 5\n-1\n b╬tc\n#END_OF_TEXT\n0x0\n-1\n");

  // No columns: the mode is off.
  const double none[] = {1.0};
  // The array is valid, so it is the count of 0 alone that switches the mode off.
  Oli_Set_Columns(0, none);
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Oli_Print_Column_Cell(f, "x"), 0); }), "");
}

TEST(OliColumnsTest, RowMarks) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. It lets the same
    // call run once with a file and once with null.
    int (*mark)(FILE*);
    const char* text;
  } cases[] = {
      {"rule, c and d kept within 0..1", [](FILE* f) { return Oli_Mark_Rule(f, 0.5, 2, 1.7, -0.2); },
       " ╬{╬L 0 0.500000 2.000000 1.000000 0.000000 } "},
      {"full rule", [](FILE* f) { return Oli_Mark_Full_Rule(f, 0.5); }, " ╬{╬L 0 -1 -1 0.500000 0.500000 }"},
      {"double rule", [](FILE* f) { return Oli_Mark_Double_Rule(f, 0.5); },
       " ╬{╬L 0 -1 -1 0.400000 0.400000 }  ╬{╬L 0 -1 -1 0.600000 0.600000 } "},
      {"box code 70 becomes 0, y sorted", [](FILE* f) { return Oli_Mark_Box(f, 0, 70, 1, 2, 0.8, 0.2); },
       " ╬{╬R 0 1.000000 2.000000 0.200000 0.800000 } "},
      {"box flag adds 3840", [](FILE* f) { return Oli_Mark_Box(f, 1, 5, 0, 1, 0, 1.5); },
       " ╬{╬R 3845 0.000000 1.000000 0.000000 1.000000 } "},
      {"full box", [](FILE* f) { return Oli_Mark_Full_Box(f, 1, 64); }, " ╬{╬R 3904 -1 -1 -1 -1} "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(c.mark(f), 0) << c.name; }), c.text) << c.name;
    // With a null file each mark must return -1 instead of writing.
    EXPECT_EQ(c.mark(nullptr), -1) << c.name;
  }
}

}  // namespace
