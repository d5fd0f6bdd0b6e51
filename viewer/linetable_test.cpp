#include "viewer/linetable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "feview/bexa3d.h"
#include "resview/tableformat.h"
#include "viewer/testing/viewer_testing.h"

namespace linetable_test {

using viewer_testing::Lines;
using viewer_testing::Written;

// Cell 0 (1, 0), cells 1 and 2 (2, 0) and (2, 1); rows: numbered point,
// other point; the summary with the station range and one component.
const char kLine[] =
    "#LINE\n"
    "1 1 2\n"
    " Linientabelle\n"
    " Objekt\x03\x03 Objekt %s %s\n"
    " Teil\x03\x03 Teil %s %s\n"
    " Grenzen\x03\x03 Grenzen %.1f %.1f\n"
    "1 0\n"
    " x  Wert\n"
    "0 2\n"
    " Min\x03\x03 Min %.2f %.2f\n"
    " Max\x03\x03 Max %.2f %.2f\n"
    "0\n"
    "0 0 1 0 0 0 0 2\n"
    " %3d %6.2f %6.2f\n"
    "     %6.2f %6.2f\n";

// The printed body of a table: the lines between the head and the end.
std::vector<std::string> Body(const std::string& text) {
  std::vector<std::string> lines = Lines(text), body;
  bool in = false;
  for (const std::string& l : lines) {
    if (l == " x  Wert") {
      in = true;
      continue;
    }
    if (l.rfind(" Min", 0) == 0) break;
    if (in) body.push_back(l);
  }
  return body;
}

class LineTableTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(viewer_testing::Register_Formats(kLine));
    format_ = findTableFormat("LINE");
    ASSERT_NE(format_, nullptr);
    file_ = std::tmpfile();
    ASSERT_NE(file_, nullptr);
    options_.selectFlags = 0x107;
    options_.relativeDeviation = 10;
  }
  void TearDown() override {
    if (view_) deleteBexa3DView(view_);
    std::fclose(file_);
  }

  // The table over a beam along stations 0 .. 4 with these values.
  std::string Table(const std::vector<float>& values, const LineTableOptions* options) {
    view_ = viewer_testing::Build_Beam_View({0, 1, 2, 3, 4}, values);
    EXPECT_NE(view_, nullptr);
    EXPECT_EQ(writeLineTable(file_, format_, {kComponent, 1}, feviewGlobals.currentBexa3DBeamGroup,
                             pointValueSource, options, nullptr, nullptr),
              1);
    return Written(file_);
  }

  static constexpr int32_t kComponent[1] = {7};
  TableFormat* format_ = nullptr;
  FILE* file_ = nullptr;
  BEXA3DView* view_ = nullptr;
  LineTableOptions options_;
};

TEST_F(LineTableTest, KeepsNumberedRowsAndTheKinkOfADeviatingCourse) {
  // 10 x, but 25 at station 2: the chord from 0 to 40 gives 20 there, 5 off;
  // the allowance is 10 % of the range 40 = 4, so station 2 stays. The
  // halves [0, 2] and [2, 4] deviate by 2.5 at most: nothing more.
  std::string text = Table({0, 10, 25, 30, 40}, &options_);
  std::vector<std::string> body = Body(text);
  ASSERT_EQ(body.size(), 4u) << text;
  EXPECT_EQ(body[0], " \xCE{\xCER0xf00} \xCE" "bStab 1: \xCEr" "Abschnitt 1");
  EXPECT_EQ(body[1], "  65   0.00   0.00");
  EXPECT_EQ(body[2], "       2.00  25.00");
  EXPECT_EQ(body[3], "  66   4.00  40.00");
  // The summary: stations 0 .. 4, values 0 .. 40; no limits: cell 2 cleared.
  EXPECT_NE(text.find(" Min 0.00 0.00\n Max 4.00 40.00\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Grenzen"), std::string::npos);
}

TEST_F(LineTableTest, StraightCourseKeepsOnlyTheNumberedRows) {
  std::vector<std::string> body = Body(Table({0, 10, 20, 30, 40}, &options_));
  ASSERT_EQ(body.size(), 3u);
  EXPECT_EQ(body[1], "  65   0.00   0.00");
  EXPECT_EQ(body[2], "  66   4.00  40.00");
}

TEST_F(LineTableTest, RowsBelowTheThresholdsGiveNeitherRowNorHeading) {
  options_.absoluteLimit = 100;
  std::string text = Table({0, 10, 25, 30, 40}, &options_);
  EXPECT_TRUE(Body(text).empty()) << text;
  // The limits go into cell 2.
  EXPECT_NE(text.find(" Grenzen 0.0 100.0\n"), std::string::npos);
}

TEST_F(LineTableTest, WithoutOptionsEveryRowOnceAndExtremesMarkedOnRequest) {
  // Every point, the repeated edge ends once.
  std::vector<std::string> body = Body(Table({0, 10, 25, 30, 40}, nullptr));
  ASSERT_EQ(body.size(), 6u);
  EXPECT_EQ(body[2], "       1.00  10.00");
  EXPECT_EQ(body[5], "  66   4.00  40.00");
  deleteBexa3DView(view_);
  view_ = nullptr;

  // Extremes marked: the minimum -5 at station 1, the maximum 40 at the end.
  std::fclose(file_);
  file_ = std::tmpfile();
  options_.formatFlags = 0x4;
  body = Body(Table({0, -5, 25, 30, 40}, &options_));
  ASSERT_GE(body.size(), 3u);
  EXPECT_EQ(body[2], "       1.00 \xCE(\xCEu" " -5.00\xCE)");
  EXPECT_EQ(body.back(), "  66   4.00 \xCE(\xCEu" " 40.00\xCE)");
}

TEST_F(LineTableTest, DistanceModeSelectsOnlyNumberedAndExtremeRows) {
  options_.selectFlags = 0x207;
  std::vector<std::string> body = Body(Table({0, 50, 25, 30, 40}, &options_));
  ASSERT_EQ(body.size(), 4u);
  EXPECT_EQ(body[2], "       1.00  50.00");
}

TEST_F(LineTableTest, RefusesMoreThanThirtyComponentsAndMissingArguments) {
  view_ = viewer_testing::Build_Beam_View({0, 1}, {0, 1});
  Geometric* group = feviewGlobals.currentBexa3DBeamGroup;
  std::vector<int32_t> many(31, 7);
  EXPECT_EQ(writeLineTable(file_, format_, {many.data(), 31}, group, pointValueSource, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(writeLineTable(file_, format_, {kComponent, 1}, group, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(writeLineTable(file_, nullptr, {kComponent, 1}, group, pointValueSource, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(Written(file_), "");
  // Thirty are taken.
  std::vector<int32_t> thirty(30, 7);
  EXPECT_EQ(writeLineTable(file_, format_, {thirty.data(), 30}, group, pointValueSource, nullptr, nullptr, nullptr),
            1);
}

TEST_F(LineTableTest, LongMemberIsReducedWithoutDeepRecursion) {
  // A zigzag deviates from every chord: the reduction keeps every station,
  // one kept row after the other (a recursion would nest once per row).
  std::vector<double> xs;
  std::vector<float> values;
  for (int i = 0; i <= 1000; ++i) {
    xs.push_back(i);
    values.push_back(i % 2 ? 100.0f : 0.0f);
  }
  view_ = viewer_testing::Build_Beam_View(xs, values);
  ASSERT_NE(view_, nullptr);
  options_.selectFlags = 0x105;
  ASSERT_EQ(writeLineTable(file_, format_, {kComponent, 1}, feviewGlobals.currentBexa3DBeamGroup, pointValueSource,
                           &options_, nullptr, nullptr),
            1);
  // Heading and 1001 rows.
  EXPECT_EQ(Body(Written(file_)).size(), 1002u);
}

}  // namespace linetable_test
