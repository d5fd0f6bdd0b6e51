#include "viewer/pointtable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "geom/geogroup.h"
#include "platform/busy.h"
#include "resview/tableformat.h"
#include "viewer/testing/viewer_testing.h"

namespace pointtable_test {

using viewer_testing::Lines;
using viewer_testing::ValuedVertex;
using viewer_testing::Written;

const char kPoints[] =
    "#POINTS\n"
    "0 1 2\n"
    " Objekt\n"
    " Teil\n"
    " Grenzen\x03\x03 Grenzen %.1f %.1f\n"
    "1 0\n"
    " Nr x y A B\n"
    "0 2\n"
    " Min\x03\x03 Min %.1f %.1f %.1f %.1f\n"
    " Max\x03\x03 Max %.1f %.1f %.1f %.1f\n"
    "0\n"
    "0 0 1 0 0 0 0 1\n"
    " %2d %4.1f %4.1f %6.1f %6.1f\n";

class PointTableTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(viewer_testing::Register_Formats(kPoints));
    format_ = findTableFormat("POINTS");
    ASSERT_NE(format_, nullptr);
    file_ = std::tmpfile();
    ASSERT_NE(file_, nullptr);
  }
  void TearDown() override { std::fclose(file_); }

  TableFormat* format_ = nullptr;
  FILE* file_ = nullptr;
  const int32_t components_[2] = {1, 2};
  const FloatRect clip_{0, 0, 5, 5};
};

TEST_F(PointTableTest, ThresholdsClipAndSummary) {
  // Component 1 reaches 50: 10 % of it is 5. Component 2 is 0 everywhere:
  // its threshold is 0.001, so it lists nothing.
  ValuedVertex listed(1, 1, 1, {50, 0}), small(2, 2, 1, {3, 0}), negative(3, 3, 1, {-6, 0});
  ValuedVertex outside(4, 9, 9, {1000, 0}), none(5, 4, 2, {0, 0}, {8, 8});
  GeoGroup group;
  for (Geometric* g : std::vector<Geometric*>{&listed, &small, &outside, &negative, &none}) group.add(g);
  ASSERT_EQ(writePointTable(file_, format_, {components_, 2}, &group, &clip_, areaVertexValueSource, 10, 0), 1);
  std::string text = Written(file_);
  EXPECT_NE(text.find("\n  1  1.0  1.0   50.0    0.0\n  3  3.0  1.0   -6.0    0.0\n Min"), std::string::npos)
      << text;
  // The point outside is not in the summary; the point without values is
  // in the position extents (x up to 4, y up to 2).
  EXPECT_NE(text.find(" Min 1.0 1.0 -6.0 0.0\n Max 4.0 2.0 50.0 0.0\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" Grenzen 10.0 0.0\n"), std::string::npos);
}

int g_busyCalls = 0;

TEST_F(PointTableTest, AbsoluteLimitAloneAndAStoppingStatus) {
  g_busyCalls = 0;
  IsBusyFct = [] { return ++g_busyCalls; };
  ValuedVertex a(1, 1, 1, {4, 0}), b(2, 2, 2, {6, 0}), stop(3, 3, 3, {1, 0}, {2, 1}), c(4, 4, 4, {9, 0});
  GeoGroup group;
  for (Geometric* g : std::vector<Geometric*>{&a, &b, &stop, &c}) group.add(g);
  ASSERT_EQ(writePointTable(file_, format_, {components_, 2}, &group, &clip_, areaVertexValueSource, 0, 5), 1);
  std::string text = Written(file_);
  // Only b reaches 5; the walk stops at the status 2 before c; the summary
  // and the end are still written.
  EXPECT_NE(text.find(" Nr x y A B\n  2  2.0  2.0    6.0    0.0\n Min 1.0 1.0 4.0 0.0\n Max 2.0 2.0 6.0 0.0\n"),
            std::string::npos)
      << text;
  // The desktop's busy callback after the one row written.
  EXPECT_EQ(g_busyCalls, 1);
}

TEST_F(PointTableTest, MissingArgumentsWriteNothing) {
  GeoGroup group;
  EXPECT_EQ(writePointTable(file_, nullptr, {components_, 2}, &group, &clip_, areaVertexValueSource, 0, 0), 0);
  EXPECT_EQ(writePointTable(file_, format_, {components_, 0}, &group, &clip_, areaVertexValueSource, 0, 0), 0);
  EXPECT_EQ(writePointTable(file_, format_, {components_, 2}, nullptr, &clip_, areaVertexValueSource, 0, 0), 0);
  EXPECT_EQ(writePointTable(file_, format_, {components_, 2}, &group, &clip_, nullptr, 0, 0), 0);
  EXPECT_EQ(Written(file_), "");
}

}  // namespace pointtable_test
