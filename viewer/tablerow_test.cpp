#include "viewer/tablerow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "feview/felinecut.h"
#include "resview/tableformat.h"
#include "viewer/testing/viewer_testing.h"

namespace tablerow_test {

using viewer_testing::Written;

const char kCells[] =
    "#CELLS\n"
    "0 1 0\n"
    " Titel\x03\x03 %s / %s\n"
    "0 0\n"
    "0 2\n"
    " Min\x03\x03 %6.1f %6.1f\n"
    " Max\x03\x03 %6.1f %6.1f\n"
    "0\n"
    "0 0 1 0 0 0 0 10\n"
    "%8.3f|\n"
    "%12.3f|\n"
    "%f|\n"
    " %8.3f\n"
    "%s\n"
    "%d %8.3f %8.3f\n"
    "%8.3f %8.3f\n"
    "%5.1f%%|%n\n"
    "%ld %8.3f\n"
    "%1000.1f|\n";

class TableRowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(viewer_testing::Register_Formats(kCells));
    format_ = findTableFormat("CELLS");
    ASSERT_NE(format_, nullptr);
    file_ = std::tmpfile();
    ASSERT_NE(file_, nullptr);
  }
  void TearDown() override { std::fclose(file_); }

  // The row written (without its newline), or "FAILED".
  std::string Row(int line, const int* ints, int intCount, const float* values, int valueCount, const int* statuses) {
    std::string before = Written(file_);
    if (!writeTableRow(file_, format_, line, ints, intCount, values, valueCount, statuses)) return "FAILED";
    std::string all = Written(file_);
    std::string row = all.substr(before.size());
    if (!row.empty() && row.back() == '\n') row.pop_back();
    return row;
  }

  TableFormat* format_ = nullptr;
  FILE* file_ = nullptr;
};

TEST_F(TableRowTest, CellsOfMissingAndMarkedValues) {
  struct Case {
    const char* name;
    int line;
    int status;
    std::string row;
  };
  const float v = 1.5f;
  const Case cases[] = {
      {"no value: three blanks, five '-'", 0, kValueMissing, "   -----|"},
      {"not supported: byte 0xA7", 0, kValueUnsupported, "   \xA7\xA7\xA7\xA7\xA7|"},
      {"not supported wins over no value", 0, kValueUnsupported | kValueMissing, "   \xA7\xA7\xA7\xA7\xA7|"},
      {"blank", 0, kValueBlank, "        |"},
      {"nothing known: '?'", 0, 0, "   ?????|"},
      {"width 12: six and six", 1, kValueMissing, "      ------|"},
      {"no width: four", 2, kValueMissing, "----|"},
      {"valid", 0, kValueValid, "   1.500|"},
      {"marked extreme", 0, kValueValid | kValueMarked, "\xCE(\xCEu   1.500\xCE)|"},
      {"leading text, valid", 3, kValueValid, "    1.500"},
      {"leading text, missing fails", 3, kValueMissing, "FAILED"},
      {"leading text, marked fails", 3, kValueValid | kValueMarked, "FAILED"},
      {"text conversion fails even for a valid value", 4, kValueValid, "FAILED"},
      {"length modifier fails", 8, kValueValid, "FAILED"},
      {"a four-digit width fails", 9, kValueValid, "FAILED"},
  };
  for (const Case& c : cases) EXPECT_EQ(Row(c.line, nullptr, 0, &v, 1, &c.status), c.row) << c.name;
}

// Round-off below a column's last digit prints as 0, never as "-0.000";
// what the column can show keeps its sign, and %g shows what it is given.
TEST_F(TableRowTest, ValuesBelowTheLastDigitPrintAsZero) {
  const struct {
    float value;
    int line;
    int status;
    const char* row;
  } cases[] = {{-2.772e-17f, 0, kValueValid, "   0.000|"},
               {-0.0f, 0, kValueValid, "   0.000|"},
               {-0.0004f, 0, kValueValid, "   0.000|"},
               {-0.0006f, 0, kValueValid, "  -0.001|"},
               {-2.772e-17f, 0, kValueValid | kValueMarked, "\xCE(\xCEu   0.000\xCE)|"},
               {-2.772e-17f, 3, kValueValid, "    0.000"}};
  for (const auto& c : cases) EXPECT_EQ(Row(c.line, nullptr, 0, &c.value, 1, &c.status), c.row) << c.value;
}

TEST_F(TableRowTest, IntegersValuesAndTheirCount) {
  const int number = 65;
  const float values[3] = {1.5f, -2.25f, 7};
  const int valid[3] = {kValueValid, kValueValid, kValueValid};
  const int thirdMissing[3] = {kValueValid, kValueValid, kValueMissing};
  EXPECT_EQ(Row(5, &number, 1, values, 2, valid), "65    1.500   -2.250");
  EXPECT_EQ(Row(5, &number, 1, values, 2, nullptr), "65    1.500   -2.250");
  // A conversion left without a value fails instead of reading past the values.
  EXPECT_EQ(Row(5, &number, 1, values, 1, valid), "FAILED");
  // A whole number under a floating conversion fails.
  EXPECT_EQ(Row(6, &number, 1, values, 1, valid), "FAILED");
  // A surplus valid value writes nothing; a surplus missing one fails.
  EXPECT_EQ(Row(6, nullptr, 0, values, 3, valid), "   1.500   -2.250");
  EXPECT_EQ(Row(6, nullptr, 0, values, 3, thirdMissing), "FAILED");
  // "%n" fails the row; "%%" is a percent sign.
  EXPECT_EQ(Row(7, nullptr, 0, values, 1, valid), "FAILED");
  // Missing arrays and lines.
  EXPECT_EQ(Row(0, nullptr, 0, nullptr, 1, valid), "FAILED");
  EXPECT_EQ(Row(10, nullptr, 0, values, 1, valid), "FAILED");
  // Without values the line is written as it stands.
  EXPECT_EQ(writeTableRowOrLine(file_, format_, 2, nullptr, 0, nullptr, 0, nullptr), 0);
}

TEST_F(TableRowTest, SummaryLinesTakeAtMostTwentyFourValues) {
  float minima[25] = {1, 2}, maxima[25] = {3, 4};
  EXPECT_TRUE(setTableSummaryLines(format_, 2, minima, maxima));
  EXPECT_EQ(format_->closingLines[1][0].text, "    1.0    2.0");
  EXPECT_EQ(format_->closingLines[1][1].text, "    3.0    4.0");
  float others[25] = {9, 9};
  EXPECT_FALSE(setTableSummaryLines(format_, 25, others, others));
  EXPECT_EQ(format_->closingLines[1][0].text, "    1.0    2.0");
  // Too few conversions' worth of values: the minimum line fails, the maximum is not touched.
  EXPECT_FALSE(setTableSummaryLines(format_, 1, others, others));
  EXPECT_EQ(format_->closingLines[1][1].text, "    3.0    4.0");
}

TEST_F(TableRowTest, ObjectCellAndMemberHeading) {
  BEXA3DView* view = viewer_testing::Build_Beam_View({0, 1, 2}, {0, 1, 2});
  ASSERT_NE(view, nullptr);
  Geometric* group = feviewGlobals.currentBexa3DBeamGroup;
  Geometric* beam = group->asGroup()->at(0);

  setObjectTitleCell(format_, beam);
  EXPECT_EQ(format_->titleLines[1][0].text, " Stab 1 / Abschnitt 1");
  // The group has number 0: no label, the cell cleared.
  setObjectTitleCell(format_, group);
  EXPECT_EQ(format_->titleLines[1][0].text, "");
  format_->formatFlags = kFormatNoObjectCell;
  setObjectTitleCell(format_, beam);
  EXPECT_EQ(format_->titleLines[1][0].text, "");

  // The beam's owner (the group) has no positive number: no prefix.
  format_->formatFlags = 0;
  EXPECT_EQ(writeMemberHeading(file_, format_, beam), 1);
  EXPECT_EQ(Written(file_), " \xCE{\xCER0xf00} \xCE" "bStab 1: \xCEr" "Abschnitt 1\n");
  // An owner with a number and label gives the prefix; a member without a name no ": ".
  auto* b = static_cast<BEXA3DBeam*>(beam->castdown(&BEXA3DBeam::staticClassDesc));
  b->setName("");
  static_cast<BEXA3DBeamGroup*>(group->castdown(&BEXA3DBeamGroup::staticClassDesc))->id = 3;
  std::string before = Written(file_);
  EXPECT_EQ(writeMemberHeading(file_, format_, beam), 1);
  EXPECT_EQ(Written(file_).substr(before.size()), " \xCE{\xCER0xf00} \xCE" "bStabzug 3: Stab 1\xCEr\n");
  // Suppressed, or nothing to write: 1 and no output.
  format_->formatFlags = kFormatNoMemberHeading;
  before = Written(file_);
  EXPECT_EQ(writeMemberHeading(file_, format_, beam), 1);
  EXPECT_EQ(writeMemberHeading(file_, format_, nullptr), 1);
  EXPECT_EQ(Written(file_), before);
  deleteBexa3DView(view);
}

TEST_F(TableRowTest, LineCutCellFallsBackToTheCutDescriptionOrClears) {
  FEViewLineCut cut;
  cut.start = {0, 0, 0};
  cut.end = {3, 4, 0};
  // Without "XY_CUT_DESC" and without number: cleared.
  format_->titleLines[1][0].text = " alt";
  setLineCutTitleCell(format_, 1, 0, &cut);
  EXPECT_EQ(format_->titleLines[1][0].text, "");
  ASSERT_TRUE(viewer_testing::Register_Formats(
      "#XY_CUT_DESC\n0 0 0\n0 0\n0 0\n0\n0 0 1 0 0 0 0 4\n"
      " von (%.1f, %.1f) nach (%.1f, %.1f), L = %.2f\n x\n %s %s (%.1f, %.1f) (%.1f, %.1f) %.1f\n"
      " %s %s %s %s\n"));
  setLineCutTitleCell(format_, 1, 0, &cut);
  // L = sqrt(3² + 4²) = 5.
  EXPECT_EQ(format_->titleLines[1][0].text, " von (0.0, 0.0) nach (3.0, 4.0), L = 5.00");
}

}  // namespace tablerow_test
