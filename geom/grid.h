// Regular rasters over a rectangle of the x-y plane, with which the result
// viewer tabulates area results. Line i lies at x = x_o + i dx, row j at
// y = y_o + j dy.
// - PointGrid2D samples at the nodes: every node inside the area gets one
//   object, made by the caller's create function from the first geometric
//   object whose rectangle covers it (at most 999 nodes per axis).
// - BoxGrid2D keeps per cell a MinMaxArray, one range per selector, of all
//   that touches the cell: points, and triangles and quadrilaterals given by
//   parameter corners on an area, whose values run linearly between the
//   sampled points (at most 998 cells per axis; a raster cut to that keeps
//   the middle of the requested range).
// Objects are offered one at a time; the box grid hands each with its cell
// index range to the caller's insert function, which calls the cell and
// value-distribution operations. Index ranges are worked out in floating
// point and clamped there (a coordinate that is not a number gives an empty
// range) before they become integers. An index outside a grid's storage is
// a class-library error (0x2002).
//
//   PointGrid2D: insert, nodeAt, nodePoint
//   BoxGrid2D: insert, cellAt, lineX, lineY, nodePoint, cellRangeOfRect,
//     cellRangeOf, cellOf, includeCellValues, includeCellValuePairs,
//     uniteCell, uniteCellAt, addPointValues (also insertPointIntoBoxes),
//     addAreaPointValues, addTriangleValues (also insertTriangleIntoBoxes),
//     addQuadrilateralValues (also insertQuadIntoBoxes), addRowLine,
//     addColumnLine
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/garray.h"
#include "geom/area.h"
#include "geom/geometric.h"
#include "geom/minmaxarray.h"
#include "geom/point.h"

using PointGrid2DPointPtr = Thing*;
using BoxGrid2DBoxPtr = MinMaxArray*;

// Cell columns iLo .. iHi and rows jLo .. jHi; {1, 0, 1, 0} is empty.
struct CellRange {
  int32_t iLo = 1, iHi = 0, jLo = 1, jHi = 0;
};

// The caller's rectangle of an object (instead of its bounding box).
using GridRectFn = void (*)(FloatRect* out, Geometric* object);
// The caller's 2D position of a point (uv null) or of an area's point at uv.
using GridPositionFn = Vec2 (*)(const Geometric* object, const float* uv);

class PointGrid2D {
 public:
  // The node object made for object at node; null for none.
  using CreateFn = Thing* (*)(Geometric* object, Vec2 node, int user);

  // No nodes; the area empty.
  PointGrid2D();
  PointGrid2D(const FloatRect& area, const Vec2& origin, const Vec2& cellSize, CreateFn create, int user,
              GridRectFn rect);
  // Deletes every node object.
  ~PointGrid2D();
  PointGrid2D(const PointGrid2D&) = delete;
  PointGrid2D& operator=(const PointGrid2D&) = delete;

  // 0 without a create function or with an empty area; else every empty
  // node that the object's rectangle covers is offered to the create
  // function (a node keeps the first object made for it); 1.
  int insert(Geometric* object);
  // Null outside the nodes.
  Thing* nodeAt(int32_t i, int32_t j) const;
  // (x_o + i dx, y_o + j dy); (0, 0) outside the nodes.
  Vec2 nodePoint(int32_t i, int32_t j) const;

  int32_t firstColumn() const { return i0_; }
  int32_t columns() const { return nx_; }
  int32_t firstRow() const { return j0_; }
  int32_t rows() const { return ny_; }
  GArray<PointGrid2DPointPtr, "PointGrid2DPointPtr">& nodes() { return cells_; }

 private:
  FloatRect area_;
  Vec2 origin_, cell_, inverse_;
  int32_t i0_ = 0, nx_ = 0, j0_ = 0, ny_ = 0;
  GArray<PointGrid2DPointPtr, "PointGrid2DPointPtr"> cells_;
  CreateFn create_ = nullptr;
  int user_ = 0;
  GridRectFn rect_ = nullptr;
};

class BoxGrid2D {
 public:
  // Called once per inserted object with the cells it touches.
  using InsertFn = void (*)(Geometric* object, BoxGrid2D* grid, const CellRange& range, int user);

  // No cells; the area and the covered rectangle empty.
  BoxGrid2D();
  // The selector list is copied; every cell keeps one range per selector.
  BoxGrid2D(const FloatRect& area, const Vec2& origin, const Vec2& cellSize, const SelectorList& selectors,
            InsertFn insert, int user, GridRectFn rect);
  ~BoxGrid2D();
  BoxGrid2D(const BoxGrid2D&) = delete;
  BoxGrid2D& operator=(const BoxGrid2D&) = delete;

  // The insert function called with the object's cell range when it is not
  // empty; always 1.
  int insert(Geometric* object);
  // Null outside the raster or for an untouched cell.
  MinMaxArray* cellAt(int32_t i, int32_t j) const;
  // x_o + i dx for i0 <= i <= i0 + nx, else 0 (lineY likewise).
  float lineX(int32_t i) const;
  float lineY(int32_t j) const;
  Vec2 nodePoint(int32_t i, int32_t j) const;
  // The cells a rectangle (an object) touches: a rectangle starting on a
  // line also touches the cell before it. Empty: {1, 0, 1, 0}.
  CellRange cellRangeOfRect(const FloatRect& rect) const;
  CellRange cellRangeOf(Geometric* object) const;
  // The cell of point; flags 2 when it lies on the cell's left line (not
  // the first), 16 on its lower line (not the first row); whether the point
  // lies in the covered rectangle.
  bool cellOf(const Vec2& point, int32_t* i, int32_t* j, int* flags) const;

  // Cell operations: 0 outside the raster; a cell touched for the first
  // time gets its array (one range per selector); 1.
  int includeCellValues(int32_t i, int32_t j, const float* values);
  int includeCellValuePairs(int32_t i, int32_t j, const float* values, const float* values2);
  int uniteCell(int32_t i, int32_t j, const MinMaxArray& array);
  int uniteCellAt(int32_t i, int32_t j, int32_t k, const MinMax& range);

  // Value distribution. A value's status 1 counts, 8 (no value here) is
  // passed over, 2 stops with result 1, any other stops with 0; normal
  // work answers 0.
  // One point's values into its cell (and the cell left of / below it when
  // it lies on that line).
  int addPointValues(const Point* point, int arg, GridPositionFn position);
  int insertPointIntoBoxes(const Point* point, int arg, GridPositionFn position) {
    return addPointValues(point, arg, position);
  }
  // The same for the area's point at uv.
  int addAreaPointValues(const Area* area, int arg, const float* uv, GridPositionFn position);
  // A triangle with corners at the parameters uvA, uvB, uvC of the area:
  // its corners, and every grid line of the range where it crosses it.
  int addTriangleValues(const Area* area, const CellRange& range, int arg, const float* uvA, const float* uvB,
                        const float* uvC, GridPositionFn position);
  int insertTriangleIntoBoxes(const Area* area, const CellRange& range, int arg, const float* uvA,
                              const float* uvB, const float* uvC, GridPositionFn position) {
    return addTriangleValues(area, range, arg, uvA, uvB, uvC, position);
  }
  // The triangles (A, B, C) and (A, C, D); the results or-ed.
  int addQuadrilateralValues(const Area* area, const CellRange& range, int arg, const float* uvA,
                             const float* uvB, const float* uvC, const float* uvD, GridPositionFn position);
  int insertQuadIntoBoxes(const Area* area, const CellRange& range, int arg, const float* uvA, const float* uvB,
                          const float* uvC, const float* uvD, GridPositionFn position) {
    return addQuadrilateralValues(area, range, arg, uvA, uvB, uvC, uvD, position);
  }
  // The piece span.min .. span.max of row line j (column line i) with
  // values running linearly from values0 to values1, into the cells on
  // both sides of the line; 0 for a line outside the raster, else 1.
  int addRowLine(int32_t j, const MinMax& span, const float* values0, const float* values1);
  int addColumnLine(int32_t i, const MinMax& span, const float* values0, const float* values1);

  const FloatRect& area() const { return area_; }
  const FloatRect& covered() const { return covered_; }
  int32_t firstColumn() const { return i0_; }
  int32_t columns() const { return nx_; }
  int32_t firstRow() const { return j0_; }
  int32_t rows() const { return ny_; }
  SelectorList selectors() const { return {selectors_.data(), static_cast<int32_t>(selectors_.size())}; }
  GArray<BoxGrid2DBoxPtr, "BoxGrid2DBoxPtr">& cells() { return cells_; }

 private:
  // The cell's array, made when missing; null outside the raster.
  MinMaxArray* Cell(int32_t i, int32_t j);
  // One value per selector into values; any set when one had status 1.
  // false at a status that stops, with stop_result 1 (status 2) or 0.
  template <typename ReadValue>
  bool Read_Values(ReadValue read, float* values, bool* any, int* stop_result) const;
  template <typename ReadValue>
  int Add_Values_At(const Vec2& position, ReadValue read);
  int Add_Triangle(const Area* area, const CellRange& range, int arg, const float* uvA, const float* uvB,
                   const float* uvC, GridPositionFn position);
  // addRowLine (along = 0) and addColumnLine (along = 1).
  int Add_Line(int along, int32_t line, const MinMax& span, const float* values0, const float* values1);

  FloatRect area_;
  FloatRect covered_;
  Vec2 origin_, cell_, inverse_;
  int32_t i0_ = 0, nx_ = 0, j0_ = 0, ny_ = 0;
  GArray<BoxGrid2DBoxPtr, "BoxGrid2DBoxPtr"> cells_;
  InsertFn insert_ = nullptr;
  int user_ = 0;
  GridRectFn rect_ = nullptr;
  std::vector<int32_t> selectors_;
};
