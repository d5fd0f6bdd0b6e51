#include "feview/feworld.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/vukenv.h"

namespace feworld_test {

TEST(World, NewWorldHasOneEmptySetAndTheComponentNames) {
  FEViewWorld world(2, "Sicht");
  EXPECT_EQ(world.resultSetCount(), 1);
  EXPECT_EQ(world.rowCount(0), 0);
  EXPECT_STREQ(world.label(), CurOb_Basicname());
  EXPECT_STREQ(world.name(), CurOb_Suffixname());
  world.setResultSetCount(-3);
  EXPECT_EQ(world.resultSetCount(), 0);
  int status = 0;
  EXPECT_EQ(world.resultValue(0, 0, 0, &status), 0);
  EXPECT_EQ(status, 8);
}

TEST(World, ResultSetsReadFromText) {
  FEViewWorld world;
  // Flags 1: each row starts with its number.
  std::istringstream rows("1 1.5 2 3\n2 4 5 1e-30\n");
  world.readResultSetText(0, rows, 2, 3, 1, 1, 0);
  EXPECT_FALSE(rows.bad());
  int status = 0;
  EXPECT_EQ(world.resultValue(0, 1, 1, &status), 5);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(world.resultValue(0, 1, 2, &status), 0);  // below 1e-20
  EXPECT_EQ(world.resultValue(0, 1, 3, &status), 0);  // the zero column
  EXPECT_EQ(status, 1);
  std::ostringstream out;
  world.writeResultSetsText(out);
  EXPECT_EQ(out.str(), "1\n1.5 2 3\n2\n4 5 0\n");

  // Trailing values come from the rest of the line; missing ones are 0.
  std::istringstream trailing("7 8 9\n7 8\n");
  world.readResultSetText(0, trailing, 2, 3, 0, 0, 1);
  EXPECT_EQ(world.resultValue(0, 0, 2, &status), 9);
  EXPECT_EQ(world.resultValue(0, 1, 1, &status), 8);
  EXPECT_EQ(world.resultValue(0, 1, 2, &status), 0);
}

TEST(World, BadRowsAreReportedAndFailTheStream) {
  struct Case {
    const char* name;
    const char* text;
    int flags, trailing;
    const char* message;
  };
  const Case cases[] = {
      {"wrong row number", "1 1 2 3\n3 4 5 6\n", 1, 0, "Fehler beim Lesen: getValues(..., 2, 3, 0, 0x1): Knoten 1\n"},
      {"count above the row", "4 1 2 3 4\n", 4, 0, "Fehler beim Lesen: getValues(..., 2, 3, 0, 0x4): Knoten 0\n"},
      // Counted rows with trailing values would overrun a row.
      {"counted with trailing", "3 1 2 3\n3 1 2 3\n", 4, 1,
       "Fehler beim Lesen: getValues(..., 2, 3, 0, 0x4): Knoten 0\n"},
      {"one run short", "1 2", 0, 0, "Fehler beim Lesen: getValues(..., 2, 3, 0, 0x0): Knoten -1\n"},
      // A trailing value beyond float range would be kept as inf, which
      // does not read back once written.
      {"trailing beyond float", "1 2 3\n1 2 7e77\n", 0, 1,
       "Fehler beim Lesen: getValues(..., 2, 3, 0, 0x0): Knoten 1\n"},
  };
  for (const Case& c : cases) {
    FEViewWorld world;
    std::istringstream in(c.text);
    testing::internal::CaptureStdout();
    world.readResultSetText(0, in, 2, 3, 0, c.flags, c.trailing);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message) << c.name;
    EXPECT_TRUE(in.bad()) << c.name;
  }
  FEViewWorld world;
  std::istringstream in("1");
  world.readResultSetText(3, in, 1, 1, 0, 0, 0);
  EXPECT_TRUE(in.bad());
}

TEST(World, BinaryFormsAndColumnRemapping) {
  FEViewWorld world;
  world.setResultSetCount(2);
  std::istringstream rows("5 1 2\n6 3 4\n");
  world.readResultSetText(1, rows, 2, 2, 1, 2, 0);
  int status = 0;
  EXPECT_EQ(world.resultNodeNumber(1, 1, &status), 6);
  std::stringbuf bin;
  world.writeResultSetsBin(bin);
  // Two rows of two values (the zero column not written), two node numbers.
  EXPECT_EQ(bin.str().size(), 4u * 6);
  FEViewWorld other;
  other.readResultSetBin(0, bin, 2, 2, 1, 2);
  EXPECT_EQ(other.resultValue(0, 1, 1, &status), 4);
  EXPECT_EQ(other.resultNodeNumber(0, 0, &status), 5);

  // Column 0 takes column 1, column 1 a column outside: 0; row 1 masked.
  const int32_t from[] = {1, 9};
  const int32_t to[] = {0, 1};
  const uint8_t mask[] = {1, 0};
  other.remapColumns(0, from, to, 2, mask, 2);
  EXPECT_EQ(other.resultValue(0, 0, 0, &status), 2);
  EXPECT_EQ(other.resultValue(0, 0, 1, &status), 0);
  EXPECT_EQ(other.resultValue(0, 1, 0, &status), 3);

  // A clone has its own copy of the sets.
  std::unique_ptr<Thing> copy(other.clone());
  other.clearResultSets();
  EXPECT_EQ(static_cast<FEViewWorld*>(copy.get())->resultValue(0, 1, 1, &status), 4);
}

}  // namespace
