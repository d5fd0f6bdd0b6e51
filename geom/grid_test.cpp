/*
 * Checks two rasters against small hand-computed cases: one makes an object per node, the other
 * keeps value ranges per cell. Most cases lay steps of 2 from the origin over an area 10 wide, so
 * a coordinate halved is its index. Objects are either offered through insert, which works out the
 * index range and calls the function given to the constructor, or their values are passed straight
 * to the cell and value-distribution methods. Results are read back through nodeAt and cellAt,
 * where null means untouched or outside. Node creation and range hand-over are observed through
 * file-level variables, which a test resets before relying on them.
 */
#include "geom/grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geom/areasection.h"
#include "geom/testing/geom_testing.h"

namespace grid_test {

using geom_testing::Near;
using geom_testing::Random_Vectors;
using geom_testing::ValuePoint;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
// With a single selector each cell's array holds one range, which is why the tests read index 0
// throughout.
const int32_t kOneSelector[] = {1};

int g_created = 0;
// The grid takes ownership of the returned object and deletes it in its destructor, so it has to
// come from new. The counter shows how often the grid asked for a node, which the stored pointers
// alone would not reveal.
Thing* Make_Node(Geometric*, Vec2 node, int) {
  ++g_created;
  return new Point2D(node.x, node.y);
}

TEST(PointGrids, NodesInsideTheAreaGetTheFirstObject) {
  g_created = 0;
  // Nodes lie at x = 0, 2 .. 10 and y = 0, 2, 4, giving 6 columns and 3 rows; the area's upper
  // edge y = 5 falls between nodes and adds none.
  PointGrid2D grid(FloatRect(0, 0, 10, 5), Vec2{0, 0}, Vec2{2, 2}, Make_Node, 0, nullptr);
  EXPECT_EQ(grid.firstColumn(), 0);
  EXPECT_EQ(grid.columns(), 6);
  EXPECT_EQ(grid.firstRow(), 0);
  EXPECT_EQ(grid.rows(), 3);
  Point3D a(3, 1, 0), b(5, 3, 0);
  // The segment's box runs from (3, 1) to (5, 3), and the only node in it is (4, 2), index (2, 1).
  LineSegment first(&a, &b);
  EXPECT_EQ(grid.insert(&first), 1);
  EXPECT_EQ(g_created, 1);
  ASSERT_NE(grid.nodeAt(2, 1), nullptr);
  EXPECT_TRUE(Near(static_cast<Point2D*>(grid.nodeAt(2, 1))->position(), Vec3{4, 2, 0}, 0));
  LineSegment second(&a, &b);
  grid.insert(&second);
  EXPECT_EQ(g_created, 1) << "a node keeps its first object";
  EXPECT_EQ(grid.nodeAt(6, 0), nullptr);
  EXPECT_TRUE(Near(grid.nodePoint(5, 2), Vec2{10, 4}, 0));
  EXPECT_TRUE(Near(grid.nodePoint(6, 2), Vec2{0, 0}, 0));
  // A rectangle function replaces the box.
  PointGrid2D by_rect(FloatRect(0, 0, 10, 5), Vec2{0, 0}, Vec2{2, 2}, Make_Node, 0,
                      [](FloatRect* out, Geometric*) { *out = FloatRect(0, 0, 10, 5); });
  by_rect.insert(&first);
  // The rectangle now covers the whole area, so all 6 x 3 = 18 nodes are made on top of the one
  // counted before.
  EXPECT_EQ(g_created, 19);
  EXPECT_EQ(PointGrid2D().insert(&first), 0);
}

TEST(PointGrids, RangesAreCappedAndClamped) {
  // 10 000 nodes wide: 999 kept, in the middle.
  PointGrid2D wide(FloatRect(0, 0, 10000, 0), Vec2{0, 0}, Vec2{1, 1}, Make_Node, 0, nullptr);
  EXPECT_EQ(wide.columns(), 999);
  // Nodes 4501 .. 5499 remain, 499 on either side of the middle node 5000.
  EXPECT_EQ(wide.firstColumn(), 4501);
  EXPECT_EQ(wide.rows(), 1);
  // Sizes that would overflow an integer, or are no number, stay defined.
  PointGrid2D huge(FloatRect(-1e30f, 0, 1e30f, 1), Vec2{0, 0}, Vec2{1e-30f, 1}, Make_Node, 0, nullptr);
  // The index here would be about 1e60, beyond even the range of a float, so it must be clamped
  // before it is converted to an integer.
  EXPECT_EQ(huge.columns(), 999);
  PointGrid2D nan(FloatRect(kNan, 0, 1, 1), Vec2{0, 0}, Vec2{1, 1}, Make_Node, 0, nullptr);
  EXPECT_EQ(nan.columns(), 0);
}

// Records the range the grid hands over.
CellRange g_range;
void Remember_Range(Geometric*, BoxGrid2D*, const CellRange& range, int) { g_range = range; }

TEST(BoxGrids, CellsCoverTheArea) {
  BoxGrid2D grid(FloatRect(0, 0, 10, 5), Vec2{0, 0}, Vec2{2, 2}, SelectorList{kOneSelector, 1}, nullptr, 0,
                 nullptr);
  EXPECT_EQ(grid.firstColumn(), 0);
  EXPECT_EQ(grid.columns(), 5);
  EXPECT_EQ(grid.firstRow(), 0);
  // A height of 5 needs 2.5 cells and is rounded up to 3, so the covered rectangle ends at y = 6,
  // beyond the area's own edge at 5.
  EXPECT_EQ(grid.rows(), 3);
  const FloatRect c = grid.covered();
  EXPECT_EQ(c.x1, 10);
  EXPECT_EQ(c.y1, 6);
  EXPECT_FALSE(c.empty);
  EXPECT_EQ(grid.lineX(5), 10);
  EXPECT_EQ(grid.lineX(6), 0);
  EXPECT_EQ(grid.lineY(3), 6);
  const struct {
    const char* name;
    float x0, x1;
    int32_t lo, hi;
  } rows[] = {
      {"starts on a line", 4, 5, 1, 2},
      {"ends on a line", 3, 4, 1, 2},
      {"inside one cell", 4.5f, 5.5f, 2, 2},
      {"beyond the right end", 9, 30, 4, 4},
      {"whole width", -5, 50, 0, 4},
  };
  for (const auto& r : rows) {
    const CellRange range = grid.cellRangeOfRect(FloatRect(r.x0, 1, r.x1, 1.5f));
    EXPECT_EQ(range.iLo, r.lo) << r.name;
    EXPECT_EQ(range.iHi, r.hi) << r.name;
    EXPECT_EQ(range.jLo, 0) << r.name;
    EXPECT_EQ(range.jHi, 0) << r.name;
  }
  const CellRange outside = grid.cellRangeOfRect(FloatRect(20, 20, 30, 30));
  // A lower index above the upper one is how an empty range shows, so loops from iLo to iHi do
  // nothing.
  EXPECT_GT(outside.iLo, outside.iHi);
  EXPECT_GT(grid.cellRangeOfRect(FloatRect(kNan, 0, 1, 1)).iLo, grid.cellRangeOfRect(FloatRect(kNan, 0, 1, 1)).iHi);
  // insert hands the object's range to the insert function.
  BoxGrid2D with_fn(FloatRect(0, 0, 10, 5), Vec2{0, 0}, Vec2{2, 2}, SelectorList{kOneSelector, 1}, Remember_Range,
                    0, nullptr);
  Point3D a(4, 1, 0), b(5, 3, 0);
  LineSegment s(&a, &b);
  g_range = CellRange();
  EXPECT_EQ(with_fn.insert(&s), 1);
  EXPECT_EQ(g_range.iLo, 1);
  EXPECT_EQ(g_range.iHi, 2);
  EXPECT_EQ(g_range.jLo, 0);
  EXPECT_EQ(g_range.jHi, 1);
  Point3D nan_point(kNan, 1, 0);
  g_range = CellRange();
  with_fn.insert(&nan_point);
  EXPECT_GT(g_range.iLo, g_range.iHi) << "an object that is no number touches nothing";
}

TEST(BoxGrids, DegenerateAndHugeRasters) {
  // Size 0 in y: two rows along y_o.
  BoxGrid2D flat(FloatRect(0, 3, 10, 3), Vec2{0, 3}, Vec2{2, 0}, SelectorList{kOneSelector, 1}, nullptr, 0,
                 nullptr);
  EXPECT_EQ(flat.firstRow(), -1);
  EXPECT_EQ(flat.rows(), 2);
  // With size 0 every line falls on y_o, so both rows have no height and lie at y = 3.
  EXPECT_EQ(flat.lineY(-1), 3);
  EXPECT_EQ(flat.lineY(0), 3);
  // 10 000 cells wide: 998 kept, centred.
  BoxGrid2D wide(FloatRect(0, 0, 10000, 1), Vec2{0, 0}, Vec2{1, 1}, SelectorList{kOneSelector, 1}, nullptr, 0,
                 nullptr);
  EXPECT_EQ(wide.columns(), 998);
  EXPECT_EQ(wide.firstColumn(), 4500);
  const struct {
    const char* name;
    FloatRect area;
    Vec2 size;
    int32_t columns;
  } rows[] = {
      {"huge product", FloatRect(0, 0, 1e30f, 1), {1e-30f, 1}, 998},
      {"infinite", FloatRect(0, 0, std::numeric_limits<float>::infinity(), 1), {1, 1}, 998},
      {"no number", FloatRect(kNan, 0, 1, 1), {1, 1}, 0},
      {"no number in the size", FloatRect(0, 0, 1, 1), {kNan, 1}, 0},
      {"empty area", FloatRect(0, 0, 1, 1, true), {1, 1}, 0},
  };
  for (const auto& r : rows) {
    BoxGrid2D grid(r.area, Vec2{0, 0}, r.size, SelectorList{kOneSelector, 1}, nullptr, 0, nullptr);
    EXPECT_EQ(grid.columns(), r.columns) << r.name;
    int32_t i = 0, j = 0;
    int flags = 0;
    // A position that is no number is in no cell, whether the raster is empty or has its full 998
    // columns.
    EXPECT_FALSE(grid.cellOf(Vec2{kNan, 0}, &i, &j, &flags)) << r.name;
  }
}

TEST(BoxGrids, PointValuesGoIntoTheCellsTheyTouch) {
  BoxGrid2D grid(FloatRect(0, 0, 10, 6), Vec2{0, 0}, Vec2{2, 2}, SelectorList{kOneSelector, 1}, nullptr, 0,
                 nullptr);
  // The lower-left corner of cell (3, 2) is (6, 4).
  int32_t i = 0, j = 0;
  int flags = 0;
  EXPECT_TRUE(grid.cellOf(Vec2{6, 4}, &i, &j, &flags));
  EXPECT_EQ(i, 3);
  EXPECT_EQ(j, 2);
  // The point is on the cell's left line (2) and on its lower line (16), which add up to 18.
  EXPECT_EQ(flags, 18);
  ValuePoint corner(6, 4, 0, 7);
  EXPECT_EQ(grid.insertPointIntoBoxes(&corner, 0, nullptr), 0);
  for (auto [ci, cj] : {std::pair{3, 2}, {2, 2}, {3, 1}}) {
    ASSERT_NE(grid.cellAt(ci, cj), nullptr) << ci << "," << cj;
    EXPECT_EQ((*grid.cellAt(ci, cj))[0].min, 7);
  }
  // The left and the lower neighbour receive the value, but not the cell diagonally across the
  // corner.
  EXPECT_EQ(grid.cellAt(2, 1), nullptr);
  // No value: nothing changes; a failing value stops with 1 or 0.
  ValuePoint quiet(1, 1, 0, 5, statusNoValue);
  EXPECT_EQ(grid.addPointValues(&quiet, 0, nullptr), 0);
  EXPECT_EQ(grid.cellAt(0, 0), nullptr);
  quiet.Set(5, statusError);
  EXPECT_EQ(grid.addPointValues(&quiet, 0, nullptr), 1);
  quiet.Set(5, statusNotSupported);
  EXPECT_EQ(grid.addPointValues(&quiet, 0, nullptr), 0);
  // A cell gets its array only when a value counts, so the passed-over value and both failing ones
  // leave it null.
  EXPECT_EQ(grid.cellAt(0, 0), nullptr);
  // Outside the raster: nothing.
  ValuePoint far(50, 1, 0, 5);
  grid.addPointValues(&far, 0, nullptr);
  EXPECT_EQ(grid.cellAt(-1, 0), nullptr);
  const float one[] = {1};
  // Columns end at 4 and rows at 2, so column 5 here and row 3 below are the first indices
  // outside.
  EXPECT_EQ(grid.includeCellValues(5, 0, one), 0);
  EXPECT_EQ(grid.uniteCellAt(0, 3, 0, MinMax(1, 2)), 0);
  EXPECT_EQ(grid.uniteCellAt(0, 2, 0, MinMax(1, 2)), 1);
  EXPECT_EQ((*grid.cellAt(0, 2))[0].max, 2);
  // A position function moves the point.
  ValuePoint moved(0, 0, 0, 3);
  grid.addPointValues(&moved, 0, [](const Geometric*, const float*) { return Vec2{9, 5}; });
  ASSERT_NE(grid.cellAt(4, 2), nullptr);
  EXPECT_EQ((*grid.cellAt(4, 2))[0].max, 3);
}

TEST(BoxGrids, RowLineValuesRunLinearly) {
  BoxGrid2D grid(FloatRect(0, 0, 10, 6), Vec2{0, 0}, Vec2{2, 2}, SelectorList{kOneSelector, 1}, nullptr, 0,
                 nullptr);
  // Along row line 1 (y = 2) from x = 1 to 5, values f = x - 1.
  const float v0[] = {0}, v1[] = {4};
  // The piece is cut at the column lines x = 2 and x = 4, where f is 1 and 3. Cell 0 thus gets 0
  // .. 1, cell 1 gets 1 .. 3 and cell 2 gets 3 .. 4, the same in row 0 below the line and row 1
  // above it.
  EXPECT_EQ(grid.addRowLine(1, MinMax(1, 5), v0, v1), 1);
  const struct {
    int32_t i;
    float lo, hi;
  } cells[] = {{0, 0, 1}, {1, 1, 3}, {2, 3, 4}};
  for (const auto& c : cells) {
    for (int32_t row : {0, 1}) {
      ASSERT_NE(grid.cellAt(c.i, row), nullptr) << c.i << "," << row;
      EXPECT_FLOAT_EQ((*grid.cellAt(c.i, row))[0].min, c.lo) << c.i << "," << row;
      EXPECT_FLOAT_EQ((*grid.cellAt(c.i, row))[0].max, c.hi) << c.i << "," << row;
    }
  }
  EXPECT_EQ(grid.cellAt(3, 0), nullptr);
  EXPECT_EQ(grid.addRowLine(4, MinMax(1, 5), v0, v1), 0);
  EXPECT_EQ(grid.addRowLine(3, MinMax(20, 30), v0, v1), 1) << "a line of the raster, but beside it";
  // Column line 0 (x = 0) from y = 5 to 6: only the cells right of it.
  EXPECT_EQ(grid.addColumnLine(0, MinMax(5, 6), v1, v0), 1);
  EXPECT_EQ((*grid.cellAt(0, 2))[0].min, 0);
  EXPECT_EQ(grid.cellAt(-1, 2), nullptr);
}

// The insert function of the triangle test: the object is the triangle.
void Insert_Triangle(Geometric* object, BoxGrid2D* grid, const CellRange& range, int) {
  // These parameters are the triangle's own corners, so the whole element is distributed. The cast
  // below holds only because the test inserts nothing but a triangle into this grid.
  const float a[2] = {0, 0}, b[2] = {1, 0}, c[2] = {0, 1};
  grid->insertTriangleIntoBoxes(static_cast<Area*>(object), range, 0, a, b, c, nullptr);
}

TEST(BoxGrids, TriangleRangesHoldEveryValueInTheCell) {
  // Values 0, 10, 10 at the corners: f = 10 (u + v).
  ValuePoint p0(1, 1, 0, 0), p1(9, 1, 0, 10), p2(1, 5, 0, 10);
  Triangle3D triangle(&p0, &p1, &p2);
  BoxGrid2D grid(FloatRect(0, 0, 10, 6), Vec2{0, 0}, Vec2{2, 2}, SelectorList{kOneSelector, 1}, Insert_Triangle, 0,
                 nullptr);
  grid.insert(&triangle);
  for (int32_t j = 0; j < grid.rows(); ++j) {
    for (int32_t i = 0; i < grid.columns(); ++i) {
      if (const MinMaxArray* cell = grid.cellAt(i, j)) {
        EXPECT_GE((*cell)[0].min, -1e-5) << i << "," << j;
        EXPECT_LE((*cell)[0].max, 10 + 1e-5) << i << "," << j;
      }
    }
  }
  EXPECT_EQ((*grid.cellAt(0, 0))[0].min, 0) << "the cell of the corner with 0";
  EXPECT_EQ((*grid.cellAt(4, 0))[0].max, 10) << "the cell of a corner with 10";
  // Every value of the triangle lies in its cell's range (the field is
  // linear, so the cell's extremes are at corners and line crossings).
  Random_Vectors random;
  for (int k = 0; k < 400; ++k) {
    float uv[2] = {0.5f * (1 + random.Number()), 0.5f * (1 + random.Number())};
    // Parameters with u + v above 1 lie outside the triangle and say nothing about its cells.
    if (uv[0] + uv[1] > 1) continue;
    const Vec3 p = triangle.pointAt(uv);
    const float f = 10 * (uv[0] + uv[1]);
    // Truncation gives the cell index because the raster starts at 0 and the triangle has only
    // positive coordinates. For uv = (0.5, 0.25) the point is (5, 2), the cell (2, 1) and the
    // value 7.5.
    const MinMaxArray* cell = grid.cellAt(static_cast<int32_t>(p.x / 2), static_cast<int32_t>(p.y / 2));
    ASSERT_NE(cell, nullptr) << p.x << "," << p.y;
    EXPECT_GE(f, (*cell)[0].min - 1e-4) << p.x << "," << p.y;
    EXPECT_LE(f, (*cell)[0].max + 1e-4) << p.x << "," << p.y;
  }
  // A corner that fails with status 2 ends the triangle with 1.
  p1.Set(10, statusError);
  BoxGrid2D other(FloatRect(0, 0, 10, 6), Vec2{0, 0}, Vec2{2, 2}, SelectorList{kOneSelector, 1}, nullptr, 0,
                  nullptr);
  const float a[2] = {0, 0}, b[2] = {1, 0}, c[2] = {0, 1}, d[2] = {1, 1};
  EXPECT_EQ(other.addTriangleValues(&triangle, other.cellRangeOf(&triangle), 0, a, b, c, nullptr), 1);
  p1.Set(10, statusOk);
  // A quadrilateral on the unit square of a plane-like element.
  ValuePoint q0(0, 0, 0, 1), q1(10, 0, 0, 2), q2(10, 6, 0, 3), q3(0, 6, 0, 4);
  Quadrilateral3D quad(&q0, &q1, &q2, &q3);
  // The corners go round the unit square as a, b, d, c, so the two triangles share the diagonal
  // from a to d and cover it all. Passed as a, b, c, d they would overlap and leave part of the
  // square out.
  EXPECT_EQ(other.insertQuadIntoBoxes(&quad, other.cellRangeOf(&quad), 0, a, b, d, c, nullptr), 0);
  for (int32_t j = 0; j < other.rows(); ++j) {
    for (int32_t i = 0; i < other.columns(); ++i) {
      const MinMaxArray* cell = other.cellAt(i, j);
      ASSERT_NE(cell, nullptr) << i << "," << j;
      EXPECT_GE((*cell)[0].min, 1) << i << "," << j;
      EXPECT_LE((*cell)[0].max, 4) << i << "," << j;
    }
  }
  // This raster was also offered the stopped triangle, whose first corner has value 0 in this
  // cell; a minimum of 1 therefore also requires that the stopped call left nothing there.
  EXPECT_EQ((*other.cellAt(0, 0))[0].min, 1);
  EXPECT_EQ((*other.cellAt(0, 2))[0].max, 4);
}

}  // namespace
