/*
 * Checks the point grid, box grid and element table writers end to end: each fixture test builds a
 * small model in memory, writes it with a registered test format into a temporary file, and
 * searches the text read back for the expected rows and summary. SetUp registers the formats and
 * opens the file before each body runs, and TearDown closes whatever file_ holds by then. The last
 * test needs neither and calls the locator, rectangle and value source functions directly.
 */
#include "viewer/gridtable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "feview/feelement.h"
#include "geom/geogroup.h"
#include "resview/tableformat.h"
#include "viewer/testing/viewer_testing.h"

namespace gridtable_test {

using viewer_testing::ValuedVertex;
using viewer_testing::Written;

// The last line of ELEM is its second row line, rowFormats[1], which the element test copies over
// the first.
const char kGrids[] =
    "#PGRID\n"
    "0 1 2\n"
    " Objekt\n"
    " Teil\n"
    " Raster\x03\x03 Raster %.1f %.1f %.1f %.1f\n"
    "0 0\n"
    "0 2\n"
    " Min\x03\x03 Min %.1f %.1f %.1f\n"
    " Max\x03\x03 Max %.1f %.1f %.1f\n"
    "0\n"
    "0 0 1 0 0 0 0 1\n"
    " %d %d %.1f %.1f %.1f\n"
    "#BGRID\n"
    "0 0 0\n"
    "0 0\n"
    "0 2\n"
    " Min\x03\x03 Min %.1f %.1f %.1f\n"
    " Max\x03\x03 Max %.1f %.1f %.1f\n"
    "0\n"
    "0 0 1 0 0 0 0 1\n"
    " %d %d %.1f %.1f %.1f %.1f %.1f %.1f\n"
    "#ELEM\n"
    "0 0 0\n"
    "0 0\n"
    "0 2\n"
    " Min\x03\x03 Min %.1f\n"
    " Max\x03\x03 Max %.1f\n"
    "0\n"
    "0 0 1 0 0 0 0 2\n"
    " %d %.1f\n"
    "%.1f|\n";

class GridTableTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(viewer_testing::Register_Formats(kGrids));
    file_ = std::tmpfile();
    ASSERT_NE(file_, nullptr);
  }
  void TearDown() override { std::fclose(file_); }

  FILE* file_ = nullptr;
  const int32_t component_[1] = {1};
};

// Step 0 in x leaves the single column x = 1, while y runs in steps of 1. The point (1, 3) lies on
// the slanted side x + y = 4 and still gets a row, so the border counts as inside.
TEST_F(GridTableTest, PointGridWithStepZeroHasOneColumnAtTheOrigin) {
  // A triangle (0, 0), (4, 0), (0, 4) with the value 10 x.
  ValuedVertex a(1, 0, 0, {0}), b(2, 4, 0, {40}), c(3, 0, 4, {0});
  FEViewTri2D tri(7, &a, &b, &c, 7);
  // The corners give the object its value range 0 .. 40.
  GeoGroup group;
  for (Geometric* g : std::vector<Geometric*>{&tri, &a, &b, &c}) group.add(g);
  ASSERT_EQ(writePointGridTable(file_, findTableFormat("PGRID"), {component_, 1}, &group, FloatRect(0, 0, 4, 4),
                                Vec2{0, 1}, Vec2{1, 0}, locatePointInArea, areaElementRect),
            1);
  std::string text = Written(file_);
  // x = 1 only; y = 0 .. 3 lie in the triangle, (1, 4) in none: no row.
  EXPECT_NE(text.find(" 1 1 1.0 0.0 10.0\n 1 2 1.0 1.0 10.0\n 1 3 1.0 2.0 10.0\n 1 4 1.0 3.0 10.0\n Min"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" Raster 0.0 1.0 1.0 0.0\n"), std::string::npos);
  // The summary: the rectangle and the value range of the whole object.
  EXPECT_NE(text.find(" Min 0.0 0.0 0.0\n Max 4.0 4.0 40.0\n"), std::string::npos) << text;
  EXPECT_EQ(writePointGridTable(file_, findTableFormat("PGRID"), {component_, 1}, &group, FloatRect(0, 0, 4, 4),
                                Vec2{0, 1}, Vec2{1, 0}, nullptr, areaElementRect),
            0);
}

// p (3) and q (7) fall into the box 0 .. 1, so its row gives the corner 0, 0 with the smallest
// value 3, then the corner 1, 1 with the largest value 7. Only r lies in the second box, where
// both values are -1.
TEST_F(GridTableTest, BoxGridKeepsTheRangeOfEachBox) {
  ValuedVertex p(1, 0.5f, 0.5f, {3}), q(2, 0.25f, 0.5f, {7}), r(3, 1.5f, 0.5f, {-1});
  GeoGroup group;
  for (Geometric* g : std::vector<Geometric*>{&p, &q, &r}) group.add(g);
  ASSERT_EQ(writeBoxGridTable(file_, findTableFormat("BGRID"), {component_, 1}, &group, FloatRect(0, 0, 2, 1),
                              Vec2{1, 1}, Vec2{0, 0}, insertAreaElementIntoBoxes, nullptr),
            1);
  std::string text = Written(file_);
  EXPECT_NE(text.find(" 1 1 0.0 0.0 3.0 1.0 1.0 7.0\n 2 1 1.0 0.0 -1.0 2.0 1.0 -1.0\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find(" Min 0.0 0.0 -1.0\n Max 2.0 1.0 7.0\n"), std::string::npos) << text;
}

bool Not_Number_Two(Geometric* g, void*) { return g->number() != 2; }

TEST_F(GridTableTest, ElementTableFilterAndRowsWithoutNumber) {
  // Number 2 holds the largest value, so counting it would turn the maximum of the summary from 5
  // into 100.
  ValuedVertex e1(1, 0, 0, {5}), e2(2, 0, 0, {100}), e3(3, 0, 0, {-2});
  GeoGroup group;
  for (Geometric* g : std::vector<Geometric*>{&e1, &e2, &e3}) group.add(g);
  TableFormat* format = findTableFormat("ELEM");
  ASSERT_EQ(writeElementTable(file_, format, {component_, 1}, &group, Not_Number_Two, 0), 1);
  std::string text = Written(file_);
  // Number 2 is neither listed nor counted.
  EXPECT_NE(text.find(" 1 5.0\n 3 -2.0\n Min -2.0\n Max 5.0\n"), std::string::npos) << text;

  // Rows without number through a line that begins with its conversion.
  std::fclose(file_);
  // The member is reassigned so that TearDown closes the new file; the old one is already closed.
  file_ = std::tmpfile();
  format->rowFormats[0] = format->rowFormats[1];
  ASSERT_EQ(writeElementTable(file_, format, {component_, 1}, &group, nullptr, kElementRowsWithoutNumber), 1);
  text = Written(file_);
  // With a null filter number 2 is back, so 100.0 appears between the others.
  EXPECT_NE(text.find("5.0|\n100.0|\n-2.0|\n"), std::string::npos) << text;
}

TEST(TableSource, ClassesDecideWhatAnElementGives) {
  ValuedVertex a(1, 0, 0, {0}), b(2, 4, 0, {40}), c(3, 0, 4, {0});
  FEViewTri2D tri(7, &a, &b, &c, 7);
  // The area vertex is its own value source; the triangle is none.
  EXPECT_EQ(areaVertexValueSource(&a), &a);
  EXPECT_EQ(areaVertexValueSource(&tri), nullptr);
  FloatRect r;
  areaElementRect(&r, &tri);
  EXPECT_FALSE(r.empty);
  EXPECT_EQ(r.x1, 4);
  EXPECT_EQ(r.y1, 4);
  // A point on the border is located; one outside is not.
  Point* on = locatePointInArea(&tri, 2, 2);
  ASSERT_NE(on, nullptr);
  int status = 0;
  // The value is interpolated between the corners: 10 x at x = 2 gives 20.
  EXPECT_FLOAT_EQ(static_cast<float>(on->valueAt(&status, 1, 0)), 20);
  // The located point belongs to the caller, which has to delete it.
  delete on;
  EXPECT_EQ(locatePointInArea(&tri, 3, 3), nullptr);
  // Anything else: the empty rectangle (all 0, flag set), no point.
  areaElementRect(&r, &a);
  EXPECT_TRUE(r.empty);
  EXPECT_EQ(r.x1, 0);
  EXPECT_EQ(locatePointInArea(&a, 0, 0), nullptr);
  EXPECT_EQ(noPointLocator(&tri, 1, 1), nullptr);
  EXPECT_EQ(pointValueSource(&tri), nullptr);
  EXPECT_EQ(pointValueSource(&a), &a);
}

}  // namespace gridtable_test
