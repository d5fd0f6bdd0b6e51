/*
 * Spreads geometric objects over two kinds of regular raster in the plane: one keeps a created
 * object per node, the other a set of value ranges per cell. The constructors turn area, origin
 * and cell size into line indices, at most 999 lines a side, and leave the entries null until
 * something reaches them. Inserting finds the nodes or cells under an object's rectangle; for
 * cells a callback receives them and can feed values back. Triangles are read at their corners and
 * where grid lines cut them, with interpolation in between. Both grids delete the entries they
 * hold.
 */
#include "geom/grid.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geom/geom_internal.h"
#include "geom/locate.h"

using namespace geom_internal;

namespace {

// Indices are clamped to this while still floating values, so that a huge
// coordinate or size never becomes an undefined conversion and a range
// never spans more than the integers hold.
constexpr long double kIndexLimit = 1 << 30;
// These two serve as answers for a bound that is not a number: the lower bound becomes the highest
// index and the upper bound the lowest, so the range comes out empty.
constexpr int32_t kHighIndex = 1 << 30;
constexpr int32_t kLowIndex = -(1 << 30);

// The integer of a floor or ceil taken in floating point (rounded half away
// from zero); not a number gives nan_value.
int32_t To_Index(long double v, int32_t nan_value) {
  // Has to come before the conversion, since clamp passes a NaN through and llround has no defined
  // result for it.
  if (std::isnan(v)) return nan_value;
  return static_cast<int32_t>(std::llround(std::clamp(v, -kIndexLimit, kIndexLimit)));
}
int32_t Floor_Index(long double v, int32_t nan_value) { return To_Index(std::floor(v), nan_value); }
int32_t Ceil_Index(long double v, int32_t nan_value) { return To_Index(std::ceil(v), nan_value); }

float Inverse(float d) { return d == 0 ? 0.0f : static_cast<float>(1 / static_cast<long double>(d)); }

// The raster along one axis.
struct Axis {
  float origin, size, inverse;
  // In a point grid these are nodes. In a box grid they are cells, with count + 1 lines from first
  // to first + count.
  int32_t first, count;

  // Line k of the axis.
  long double Line(int32_t k) const { return origin + static_cast<long double>(size) * k; }
  // The factor is rounded to float, so a coordinate lying on a line may scale to just beside a
  // whole number. Cells_Of, cellOf and Add_Line therefore compare again with Line().
  long double Scaled(float x) const { return (static_cast<long double>(x) - origin) * inverse; }
};

// Nodes of a point grid: the lines within [a0, a1], at most 999.
void Node_Range(bool empty, float a0, float a1, Axis& axis) {
  axis.first = 0;
  axis.count = 0;
  if (empty) return;
  // A size of 0 leaves a single node at the origin, wherever the area lies.
  if (axis.size == 0) {
    axis.count = 1;
    return;
  }
  // With origin 0 and size 1, the area [0.5, 3.2] gives ceil 1 and floor 3, which makes three
  // nodes.
  const int32_t lo = Ceil_Index(axis.Scaled(a0), kHighIndex);
  const int32_t hi = Floor_Index(axis.Scaled(a1), kLowIndex);
  // hi - lo can reach 2^31, one more than an int32_t holds, so the count is taken in 64 bits.
  int64_t count = static_cast<int64_t>(hi) - lo + 1;
  int64_t first = lo;
  if (count > 999) {
    count = 999;
    // Keeps the middle of the area: the indices 0 to 1999 become 999 nodes from (1999 - 998) >> 1
    // = 500 to 1498.
    first += (static_cast<int64_t>(hi) - lo - 998) >> 1;
  }
  axis.first = static_cast<int32_t>(first);
  axis.count = static_cast<int32_t>(std::max<int64_t>(count, 0));
}

// Cells of a box grid covering [a0, a1], at most 998; two cells along a
// line of size 0.
void Cell_Range(bool empty, float a0, float a1, Axis& axis) {
  if (axis.size == 0) {
    axis.first = -1;
    axis.count = empty ? 0 : 2;
    return;
  }
  axis.first = 0;
  axis.count = 0;
  if (empty) return;
  // Takes whole cells around the area: [0.5, 3.2] with size 1 gives lo 0 and end 4, the cells 0 to
  // 3. end is a line index, one past the last cell.
  const long double lo = std::floor(axis.Scaled(a0)), end = std::ceil(axis.Scaled(a1));
  if (std::isnan(lo) || std::isnan(end)) return;
  const int32_t first = To_Index(lo, 0), last = To_Index(end, 0);
  int64_t count = static_cast<int64_t>(last) - first;
  int64_t start = first;
  if (count > 998) {
    count = 998;
    start += (static_cast<int64_t>(last) - first - 999) >> 1;
  } else if (count < 1) {
    // An area without extent that lies on a line, such as [2, 2], has floor and ceil equal and
    // still needs one cell.
    count = 1;
  }
  axis.first = static_cast<int32_t>(start);
  axis.count = static_cast<int32_t>(count);
}

// The cells of [a0, a1] on the axis, within the raster: a piece starting on
// a line also touches the cell before it, one ending on a line the cell
// after it. false when none.
bool Cells_Of(const Axis& axis, float a0, float a1, int32_t& lo, int32_t& hi) {
  lo = Floor_Index(axis.Scaled(a0), kHighIndex);
  if (a0 <= axis.Line(lo) && lo > axis.first) --lo;
  hi = Ceil_Index(axis.Scaled(a1), kLowIndex);
  if (a1 < axis.Line(hi) || hi >= axis.first + axis.count) --hi;
  lo = std::max(lo, axis.first);
  hi = std::min(hi, axis.first + axis.count - 1);
  return lo <= hi;
}

bool Has_Nan(const FloatRect& r) {
  return std::isnan(r.x0) || std::isnan(r.y0) || std::isnan(r.x1) || std::isnan(r.y1);
}

// The rectangle of an object: the caller's, or x and y of its box; false
// for an empty one or one that is not a number.
bool Object_Rect(Geometric* object, GridRectFn rect_fn, FloatRect& out) {
  // With a callback the object's own box is not asked, and the rectangle is taken as the callback
  // leaves it, without normalize().
  if (rect_fn) {
    rect_fn(&out, object);
  } else {
    BoundingBox box = object->boundingBox();
    if (box.empty) return false;
    out = FloatRect(box.min.x, box.min.y, box.max.x, box.max.y);
    out.normalize();
  }
  return !out.empty && !Has_Nan(out);
}

// A scratch buffer of the value functions; it only grows.
float* Scratch(size_t n) {
  // One buffer shared by all grids and without a lock, so the value functions belong on one
  // thread. A call that grows it moves the memory, and pointers from earlier calls are then void.
  static std::vector<float> buffer(50);
  if (buffer.size() < n) buffer.resize(n);
  return buffer.data();
}

Vec2 Area_Position(const Area* area, const float* uv, GridPositionFn position) {
  if (position) return position(area, uv);
  Vec3 p = area->pointAt(uv);
  return {p.x, p.y};
}

// The parameters on the area of a triangle point with weights w (of B, C).
void Mix(const float* uvA, const float* uvB, const float* uvC, const float* w, float* out) {
  // The weight of A is what B and C leave over, so the three add up to 1: w = {0.25, 0.5} gives A
  // the weight 0.25.
  const long double wb = w[0], wc = w[1], wa = 1 - wb - wc;
  for (int k = 0; k < 2; ++k) out[k] = static_cast<float>(wb * uvB[k] + wc * uvC[k] + wa * uvA[k]);
}

}  // namespace

// --- PointGrid2D ------------------------------------------------------------------

PointGrid2D::PointGrid2D() : area_(0, 0, 0, 0, true) {}

PointGrid2D::PointGrid2D(const FloatRect& area, const Vec2& origin, const Vec2& cellSize, CreateFn create, int user,
                         GridRectFn rect)
    : area_(area),
      origin_(origin),
      cell_(cellSize),
      inverse_{Inverse(cellSize.x), Inverse(cellSize.y)},
      create_(create),
      user_(user),
      rect_(rect) {
  Axis x{origin_.x, cell_.x, inverse_.x, 0, 0}, y{origin_.y, cell_.y, inverse_.y, 0, 0};
  Node_Range(area_.empty, area_.x0, area_.x1, x);
  Node_Range(area_.empty, area_.y0, area_.y1, y);
  i0_ = x.first, nx_ = x.count, j0_ = y.first, ny_ = y.count;
  // With at most 999 nodes a side this is at most 998001 entries, which an int holds.
  cells_ = GArray<PointGrid2DPointPtr, "PointGrid2DPointPtr">(nx_ * ny_, nullptr);
}

// The grid owns what the create function returned, so that must be an object that can be deleted,
// or null.
PointGrid2D::~PointGrid2D() {
  for (int k = 0; k < cells_.count(); ++k) delete cells_[k];
}

// Returns 0 only when the grid cannot take objects at all, for want of a create function or an
// area. An object that is null, has no rectangle or misses every node still gives 1.
int PointGrid2D::insert(Geometric* object) {
  if (!create_ || area_.empty) return 0;
  FloatRect r;
  if (!object || !Object_Rect(object, rect_, r)) return 1;
  const Axis x{origin_.x, cell_.x, inverse_.x, i0_, nx_}, y{origin_.y, cell_.y, inverse_.y, j0_, ny_};
  // Only nodes inside the rectangle count: x from 0.5 to 2.5 with origin 0 and size 1 reaches
  // nodes 1 and 2. A rectangle between two lines reaches none, as its start index lies above its
  // end index.
  const int32_t i_from = std::max(Ceil_Index(x.Scaled(r.x0), kHighIndex), i0_);
  const int32_t i_to = std::min(Floor_Index(x.Scaled(r.x1), kLowIndex), i0_ + nx_ - 1);
  const int32_t j_from = std::max(Ceil_Index(y.Scaled(r.y0), kHighIndex), j0_);
  const int32_t j_to = std::min(Floor_Index(y.Scaled(r.y1), kLowIndex), j0_ + ny_ - 1);
  for (int32_t j = j_from; j <= j_to; ++j) {
    for (int32_t i = i_from; i <= i_to; ++i) {
      PointGrid2DPointPtr& node = cells_[(i - i0_) + nx_ * (j - j0_)];
      // The first object to reach a node keeps it; later ones do not call the create function
      // there. If that function returns null, the node stays open for the next object.
      if (!node) node = create_(object, nodePoint(i, j), user_);
    }
  }
  return 1;
}

Thing* PointGrid2D::nodeAt(int32_t i, int32_t j) const {
  // Null means outside the grid as well as a node no object has filled. The result still belongs
  // to the grid.
  if (i < i0_ || i >= i0_ + nx_ || j < j0_ || j >= j0_ + ny_) return nullptr;
  return cells_[(i - i0_) + nx_ * (j - j0_)];
}

Vec2 PointGrid2D::nodePoint(int32_t i, int32_t j) const {
  // Outside the grid the answer is zero, which can also be the position of a real node, so callers
  // have to check the indices themselves.
  if (i < i0_ || i >= i0_ + nx_ || j < j0_ || j >= j0_ + ny_) return Vec2::zero;
  return {static_cast<float>(origin_.x + static_cast<long double>(cell_.x) * i),
          static_cast<float>(origin_.y + static_cast<long double>(cell_.y) * j)};
}

// --- BoxGrid2D ------------------------------------------------------------------

BoxGrid2D::BoxGrid2D() : area_(0, 0, 0, 0, true), covered_(0, 0, 0, 0, true) {}

BoxGrid2D::BoxGrid2D(const FloatRect& area, const Vec2& origin, const Vec2& cellSize, const SelectorList& selectors,
                     InsertFn insert, int user, GridRectFn rect)
    : area_(area),
      origin_(origin),
      cell_(cellSize),
      inverse_{Inverse(cellSize.x), Inverse(cellSize.y)},
      insert_(insert),
      user_(user),
      rect_(rect) {
  if (selectors.selectors && selectors.count > 0) {
    // Copies the list, so the caller's array may go away after construction.
    selectors_.assign(selectors.selectors, selectors.selectors + selectors.count);
  }
  Axis x{origin_.x, cell_.x, inverse_.x, 0, 0}, y{origin_.y, cell_.y, inverse_.y, 0, 0};
  Cell_Range(area_.empty, area_.x0, area_.x1, x);
  Cell_Range(area_.empty, area_.y0, area_.y1, y);
  i0_ = x.first, nx_ = x.count, j0_ = y.first, ny_ = y.count;
  // The area covered by whole cells, not the one asked for: [0.5, 3.2] with size 1 covers 0 to 4.
  // Where the cell limit applied it is smaller than the area.
  covered_ = FloatRect(static_cast<float>(x.Line(i0_)), static_cast<float>(y.Line(j0_)),
                       static_cast<float>(x.Line(i0_ + nx_)), static_cast<float>(y.Line(j0_ + ny_)));
  covered_.normalize();
  cells_ = GArray<BoxGrid2DBoxPtr, "BoxGrid2DBoxPtr">(nx_ * ny_, nullptr);
}

BoxGrid2D::~BoxGrid2D() {
  for (int k = 0; k < cells_.count(); ++k) delete cells_[k];
}

int BoxGrid2D::insert(Geometric* object) {
  // The result is 1 in every case, so it does not tell whether the object touched a cell.
  if (!insert_ || !object) return 1;
  CellRange range = cellRangeOf(object);
  // The grid adds no values here. The callback gets the object, the grid and the cells, and may
  // call the add functions with them.
  if (range.iHi >= range.iLo && range.jHi >= range.jLo) insert_(object, this, range, user_);
  return 1;
}

CellRange BoxGrid2D::cellRangeOfRect(const FloatRect& rect) const {
  FloatRect r;
  if (Has_Nan(rect)) return CellRange();
  // Clipping to the covered area first keeps the index search within the raster.
  r.setIntersection(rect, covered_);
  if (r.empty) return CellRange();
  const Axis x{origin_.x, cell_.x, inverse_.x, i0_, nx_}, y{origin_.y, cell_.y, inverse_.y, j0_, ny_};
  CellRange range;
  // x may have succeeded and filled its half before y fails, so a fresh range is returned and not
  // the partly filled one.
  if (!Cells_Of(x, r.x0, r.x1, range.iLo, range.iHi) || !Cells_Of(y, r.y0, r.y1, range.jLo, range.jHi)) {
    return CellRange();
  }
  return range;
}

CellRange BoxGrid2D::cellRangeOf(Geometric* object) const {
  FloatRect r;
  if (!object || !Object_Rect(object, rect_, r)) return CellRange();
  return cellRangeOfRect(r);
}

MinMaxArray* BoxGrid2D::cellAt(int32_t i, int32_t j) const {
  // Null also stands for a cell without values so far. Unlike Cell(), this lookup creates nothing.
  if (i < i0_ || i >= i0_ + nx_ || j < j0_ || j >= j0_ + ny_) return nullptr;
  return cells_[(i - i0_) + nx_ * (j - j0_)];
}

float BoxGrid2D::lineX(int32_t i) const {
  // One index more than for cells is allowed, because i0_ + nx_ is the right edge of the last
  // cell.
  if (i < i0_ || i > i0_ + nx_) return 0;
  return static_cast<float>(origin_.x + static_cast<long double>(cell_.x) * i);
}

float BoxGrid2D::lineY(int32_t j) const {
  if (j < j0_ || j > j0_ + ny_) return 0;
  return static_cast<float>(origin_.y + static_cast<long double>(cell_.y) * j);
}

Vec2 BoxGrid2D::nodePoint(int32_t i, int32_t j) const {
  if (i < i0_ || i > i0_ + nx_ || j < j0_ || j > j0_ + ny_) return Vec2::zero;
  return {lineX(i), lineY(j)};
}

// Writes indices and flags even when it returns false, and null outputs are skipped. A coordinate
// that is not a number gets the index before the first cell, which lies outside.
bool BoxGrid2D::cellOf(const Vec2& point, int32_t* i, int32_t* j, int* flags) const {
  const Axis x{origin_.x, cell_.x, inverse_.x, i0_, nx_}, y{origin_.y, cell_.y, inverse_.y, j0_, ny_};
  const int32_t ci = Floor_Index(x.Scaled(point.x), i0_ - 1);
  const int32_t cj = Floor_Index(y.Scaled(point.y), j0_ - 1);
  int f = 0;
  // Flag 2 says the point lies on the line left of its cell and so touches cell i - 1 too; flag 16
  // says the same for j - 1. With size 1 and origin 0, x = 2 gives cell 2 and flag 2. On the last
  // line the index is one past the last cell, and the flag leads to the cell that exists.
  if (point.x <= x.Line(ci) && ci > i0_) f |= 2;
  if (point.y <= y.Line(cj) && cj > j0_) f |= 16;
  if (i) *i = ci;
  if (j) *j = cj;
  if (flags) *flags = f;
  return covered_.contains(point);
}

// --- Cell operations ----------------------------------------------------------------

MinMaxArray* BoxGrid2D::Cell(int32_t i, int32_t j) {
  if (i < i0_ || i >= i0_ + nx_ || j < j0_ || j >= j0_ + ny_) return nullptr;
  BoxGrid2DBoxPtr& cell = cells_[(i - i0_) + nx_ * (j - j0_)];
  // Made on first use with one range per selector. cell is a reference into cells_, so the new
  // array is stored there and the destructor deletes it.
  if (!cell) cell = new MinMaxArray(MinMaxArray::init(static_cast<int32_t>(selectors_.size())));
  return cell;
}

// values must hold one number per selector. Like the three functions after it, this returns 0 for
// a cell outside the grid and changes nothing then.
int BoxGrid2D::includeCellValues(int32_t i, int32_t j, const float* values) {
  MinMaxArray* cell = Cell(i, j);
  if (!cell) return 0;
  cell->includeAll(values);
  return 1;
}

int BoxGrid2D::includeCellValuePairs(int32_t i, int32_t j, const float* values, const float* values2) {
  MinMaxArray* cell = Cell(i, j);
  if (!cell) return 0;
  cell->includeAllPairs(values, values2);
  return 1;
}

int BoxGrid2D::uniteCell(int32_t i, int32_t j, const MinMaxArray& array) {
  MinMaxArray* cell = Cell(i, j);
  if (!cell) return 0;
  cell->uniteAll(array);
  return 1;
}

int BoxGrid2D::uniteCellAt(int32_t i, int32_t j, int32_t k, const MinMax& range) {
  MinMaxArray* cell = Cell(i, j);
  if (!cell) return 0;
  cell->uniteAt(k, range);
  return 1;
}

// --- Value distribution ---------------------------------------------------------------

template <typename ReadValue>
bool BoxGrid2D::Read_Values(ReadValue read, float* values, bool* any, int* stop_result) const {
  // A selector with statusNoValue does not end the reading. Other failures do, and stop_result
  // becomes 1 for statusError and 0 for the rest. any is set but not cleared here, so a caller can
  // collect it over several calls.
  for (size_t k = 0; k < selectors_.size(); ++k) {
    int status = 0;
    values[k] = static_cast<float>(read(selectors_[k], &status));
    if (status == statusOk) {
      *any = true;
    } else if (status != statusNoValue) {
      *stop_result = status == statusError ? 1 : 0;
      return false;
    }
  }
  return true;
}

template <typename ReadValue>
int BoxGrid2D::Add_Values_At(const Vec2& position, ReadValue read) {
  int32_t i = 0, j = 0;
  int flags = 0;
  if (!cellOf(position, &i, &j, &flags)) return 0;
  float* values = Scratch(selectors_.size());
  bool any = false;
  int stop = 0;
  if (!Read_Values(read, values, &any, &stop)) return stop;
  if (!any) return 0;
  // Passing the same array twice adds a single value per selector. The result is ignored because a
  // point on the last line names a cell outside the grid, and the flags below then reach its
  // neighbour.
  includeCellValuePairs(i, j, values, values);
  if (flags & 2) includeCellValuePairs(i - 1, j, values, values);
  if (flags & 16) includeCellValuePairs(i, j - 1, values, values);
  return 0;
}

int BoxGrid2D::addPointValues(const Point* point, int arg, GridPositionFn position) {
  if (!point) return 0;
  // For a point the position function gets null in place of parameters, so it must not read them.
  const Vec2 at = position ? position(point, nullptr) : point->position2D();
  return Add_Values_At(at, [&](int selector, int* status) { return point->valueAt(status, selector, arg); });
}

int BoxGrid2D::addAreaPointValues(const Area* area, int arg, const float* uv, GridPositionFn position) {
  if (!area) return 0;
  return Add_Values_At(Area_Position(area, uv, position), [&](int selector, int* status) {
    return area->valueAtParameters(uv, status, selector, arg);
  });
}

int BoxGrid2D::addTriangleValues(const Area* area, const CellRange& range, int arg, const float* uvA,
                                 const float* uvB, const float* uvC, GridPositionFn position) {
  if (!area) return 0;
  return Add_Triangle(area, range, arg, uvA, uvB, uvC, position);
}

int BoxGrid2D::addQuadrilateralValues(const Area* area, const CellRange& range, int arg, const float* uvA,
                                      const float* uvB, const float* uvC, const float* uvD,
                                      GridPositionFn position) {
  if (!area) return 0;
  // The quadrilateral is split along A to C into ABC and ACD. The single | runs both halves; ||
  // would leave out the second after an error in the first.
  return Add_Triangle(area, range, arg, uvA, uvB, uvC, position) |
         Add_Triangle(area, range, arg, uvA, uvC, uvD, position);
}

int BoxGrid2D::Add_Triangle(const Area* area, const CellRange& range, int arg, const float* uvA, const float* uvB,
                            const float* uvC, GridPositionFn position) {
  // Corners go first because they may lie inside a cell, where no grid line passes. Only an error
  // ends the triangle here, as a result of 0 also stands for a corner outside the grid.
  for (const float* corner : {uvA, uvB, uvC}) {
    if (addAreaPointValues(area, arg, corner, position) == 1) return 1;
  }
  const Vec2 corners[3] = {Area_Position(area, uvA, position), Area_Position(area, uvB, position),
                           Area_Position(area, uvC, position)};
  const size_t n = selectors_.size();
  // Fetched only after the corners are done, because adding them uses the same buffer. start and
  // end are two halves of one block, since a second Scratch() call would return the same address.
  float* start = Scratch(2 * n);
  float* end = start + n;
  // The ends of the triangle's cut with one grid line, their values read,
  // and the piece added; false with stop set when a status ends the triangle.
  auto add_cut = [&](int along, int32_t line, float level, int& stop) {
    // The cut is made at a level of the second coordinate. Swapping x and y lets the same function
    // cut along columns, and span then runs along y.
    auto swapped = [along](const Vec2& p) { return along == 0 ? p : Vec2{p.y, p.x}; };
    MinMax span;
    float w_first[2], w_second[2];
    if (!cutTriangleAtLevel(swapped(corners[0]), swapped(corners[1]), swapped(corners[2]), level, &span,
                            w_first, w_second)) {
      return true;
    }
    float uv_first[2], uv_second[2];
    // Add_Line takes the first values as those at span.min, so w_first must belong to that end of
    // the cut.
    Mix(uvA, uvB, uvC, w_first, uv_first);
    Mix(uvA, uvB, uvC, w_second, uv_second);
    // Shared by both ends: one value found at either is enough to add the piece.
    bool any = false;
    auto read_at = [&](const float* uv) {
      return [&, uv](int selector, int* status) { return area->valueAtParameters(uv, status, selector, arg); };
    };
    if (!Read_Values(read_at(uv_first), start, &any, &stop)) return false;
    if (!Read_Values(read_at(uv_second), end, &any, &stop)) return false;
    if (any) Add_Line(along, line, span, start, end);
    return true;
  };
  int stop = 0;
  for (int32_t j = std::max(range.jLo, j0_); j <= std::min(range.jHi + 1, j0_ + ny_); ++j) {
    if (!add_cut(0, j, lineY(j), stop)) return stop;
  }
  for (int32_t i = std::max(range.iLo, i0_); i <= std::min(range.iHi + 1, i0_ + nx_); ++i) {
    if (!add_cut(1, i, lineX(i), stop)) return stop;
  }
  return 0;
}

int BoxGrid2D::addRowLine(int32_t j, const MinMax& span, const float* values0, const float* values1) {
  return Add_Line(0, j, span, values0, values1);
}

int BoxGrid2D::addColumnLine(int32_t i, const MinMax& span, const float* values0, const float* values1) {
  return Add_Line(1, i, span, values0, values1);
}

// along 0 means a row line, with y fixed and the piece running in x; 1 means a column line.
// values0 belongs to span.min and values1 to span.max. Returns 0 only when the line is not one of
// the grid's, and 1 even if the piece lies beside the cells.
int BoxGrid2D::Add_Line(int along, int32_t line, const MinMax& span, const float* values0, const float* values1) {
  const Axis x{origin_.x, cell_.x, inverse_.x, i0_, nx_}, y{origin_.y, cell_.y, inverse_.y, j0_, ny_};
  // The axis the piece runs along and the one whose line it lies on.
  const Axis& run = along == 0 ? x : y;
  const Axis& across = along == 0 ? y : x;
  if (line < across.first || line > across.first + across.count) return 0;
  const float x0 = span.min, x1 = span.max;
  int32_t lo = Floor_Index(run.Scaled(x0), kHighIndex);
  if (x0 <= run.Line(lo) && lo > run.first) --lo;
  if (lo >= run.first + run.count) return 1;
  int32_t hi = Ceil_Index(run.Scaled(x1), kLowIndex);
  if (x1 < run.Line(hi) || hi >= run.first + run.count) --hi;
  if (hi < run.first) return 1;
  lo = std::clamp(lo, run.first, run.first + run.count - 1);
  hi = std::clamp(hi, run.first, run.first + run.count - 1);
  if (hi < lo) return 1;
  // The cells on both sides of the line: below (left of) it and above it.
  auto include = [&](int32_t k, const float* values) {
    for (int32_t side : {line - 1, line}) {
      // A line on the edge of the grid has a cell on one side only.
      if (side < across.first || side >= across.first + across.count) continue;
      if (along == 0) {
        includeCellValues(k, side, values);
      } else {
        includeCellValues(side, k, values);
      }
    }
  };
  include(lo, values0);
  include(hi, values1);
  const size_t n = selectors_.size();
  // Scratch() must not be used here, since values0 and values1 may lie in its buffer. Up to 20
  // selectors need no allocation.
  float on_stack[20];
  std::unique_ptr<float[]> on_heap;
  float* mixed = on_stack;
  if (n > 20) {
    on_heap.reset(new float[n]);
    mixed = on_heap.get();
  }
  const long double width = static_cast<long double>(x1) - x0;
  for (int32_t k = lo + 1; k <= hi; ++k) {
    const long double s = width == 0 ? 0 : (x1 - run.Line(k)) / width;
    for (size_t m = 0; m < n; ++m) mixed[m] = static_cast<float>(s * values0[m] + (1 - s) * values1[m]);
    // A value on a line belongs to the cells before and after it. In the example cell 0 gets 10
    // and 15, cell 1 gets 15 and 25, and cell 2 gets 25 and 30.
    include(k - 1, mixed);
    include(k, mixed);
  }
  return 1;
}
