// Value sources of the result tables: the functions through which a table
// writer, which knows no class of the view model, turns an element of a
// view into what the table needs: the point that answers value requests,
// a point located inside an area element, the element's rectangle in the
// grid plane, and the entry of an element into the boxes of a box grid.
// Each decides by class and answers null, an empty rectangle or 0 for an
// element it does not handle, so that the writer passes it over.
//
// The default set serves area models; the set of the beam result views
// takes every point as its own value source and locates nothing.
//
//   TableValueSourceFn, TableLocatorFn, TableRectFn, TableIntersectFn
//   areaVertexValueSource, areaElementRect, areaElementBox,
//   locatePointInArea, insertAreaElementIntoBoxes, areaVertexPosition,
//   triangleCornerPosition, quadCornerPosition
//   pointValueSource, noPointLocator, insertLineVertexIntoBoxes
#pragma once

#include "geom/box.h"
#include "geom/grid.h"

class Geometric;
class Point;

// The point of an element that answers value requests, or null.
using TableValueSourceFn = Point* (*)(Geometric* element);
// A new located point (the caller's) inside the element at (x, y), or null.
using TableLocatorFn = Point* (*)(Geometric* element, float x, float y);
// The element's rectangle in the grid plane (empty: none).
using TableRectFn = GridRectFn;
// Widens the ranges of the boxes of range by the element; what the box
// grid's value distribution answers, 0 for an element not handled.
using TableIntersectFn = int (*)(Geometric* element, BoxGrid2D* grid, const CellRange& range, int componentCount);

// --- Area models (the defaults) -----------------------------------------------
// The element as a Point when it is an area vertex (2D or 3D), else null.
Point* areaVertexValueSource(Geometric* element);
// The rectangle of the corners of a 3D area triangle or quadrilateral, x and
// y of the box of a 2D triangle or quadrilateral; else the empty rectangle
// (all 0, flag set).
void areaElementRect(FloatRect* out, Geometric* element);
// The same as a box with z = 0.
BoundingBox areaElementBox(Geometric* element);
// A new point on the element at (x, y) when (x, y) lies in it (borders
// included), else null; for 2D and 3D area triangles and quadrilaterals.
Point* locatePointInArea(Geometric* element, float x, float y);
// A 2D area vertex's value at its position, a 2D triangle or quadrilateral
// sampled over the unit triangle or square, a 3D area vertex at its x-y
// position, a 3D area triangle or quadrilateral through its corners;
// otherwise 0.
int insertAreaElementIntoBoxes(Geometric* element, BoxGrid2D* grid, const CellRange& range, int componentCount);
// x and y of a 3D area vertex; (0, 0) for any other object.
Vec2 areaVertexPosition(const Geometric* object, const float* uv);
// The point of a 3D area triangle (quadrilateral) at uv, spanned by its
// corner positions; (0, 0) for any other object.
Vec2 triangleCornerPosition(const Geometric* object, const float* uv);
Vec2 quadCornerPosition(const Geometric* object, const float* uv);

// --- Beam result views -----------------------------------------------------------
// The element as a Point when it is one, else null.
Point* pointValueSource(Geometric* element);
// Always null: no point grid over a beam view.
Point* noPointLocator(Geometric* element, float x, float y);
// A 2D line vertex's values at its position; 0 for other elements.
int insertLineVertexIntoBoxes(Geometric* element, BoxGrid2D* grid, const CellRange& range, int componentCount);
