/*
 * Connects the finite-element view objects to the result tables. For a Geometric it finds the
 * value point, the plane rectangle, the point at a given x, y, and the way its values go into a
 * BoxGrid2D. The functions try the element classes in turn and fall back to null, 0 or an empty
 * rectangle when none fits. Elements of the 2D classes answer with their own geometry, while those
 * of the 3D classes are projected onto the x, y plane through their corners.
 */
#include "viewer/tablesource.h"

#include "feview/feelement.h"
#include "feview/fevertex.h"
#include "geom/locate.h"
#include "geom/pointonarea.h"

namespace {

// Gives null for a null object or one of another class, which lets callers chain these casts in
// if/else and test the result.
template <typename T>
T* Tablesource_As(Geometric* g) {
  return g && g->isKindOf(&T::staticClassDesc) ? static_cast<T*>(g->castdown(&T::staticClassDesc)) : nullptr;
}
// Drops const just to share the lookup above; the result is const again.
template <typename T>
const T* Tablesource_As(const Geometric* g) {
  return Tablesource_As<T>(const_cast<Geometric*>(g));
}

Vec2 Plane(const Point* p) {
  Vec3 v = p->position();
  return {v.x, v.y};
}

// The corner's plane position relative to at.
Vec2 Rel(const Point* p, const Vec2& at) {
  // Moves the searched point to the origin, because the locate functions for 3D elements get
  // corners but no point. With at = (3, 1), a corner at (5, 2) becomes (2, 1).
  Vec2 v = Plane(p);
  return {v.x - at.x, v.y - at.y};
}

// The rectangle of the corners 1 .. n of an area element.
template <typename E>
FloatRect Corner_Rect(const E* e, int n) {
  FloatRect r;
  for (int k = 1; k <= n; ++k) {
    Vec2 p = Plane(e->vertex(k));
    r.include(p);
  }
  r.normalize();
  return r;
}

// An empty box must keep its empty mark, as its min and max describe no area.
FloatRect Box_Rect(const BoundingBox& box) {
  if (box.empty) return FloatRect(0, 0, 0, 0, true);
  FloatRect r(box.min.x, box.min.y, box.max.x, box.max.y);
  r.normalize();
  return r;
}

constexpr float kUnitTriangle[3][2] = {{0, 0}, {1, 0}, {0, 1}};
// Runs round the square, (1, 1) coming third, in step with vertex(1) to vertex(4) in
// quadCornerPosition; another order would twist the quadrilateral.
constexpr float kUnitSquare[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

}  // namespace

Point* areaVertexValueSource(Geometric* element) {
  if (Tablesource_As<FEViewAreaVertex2D>(element) || Tablesource_As<FEViewAreaVertex3D>(element)) return Tablesource_As<Point>(element);
  return nullptr;
}

// Corners at (0, 0, 5), (4, 0, 7) and (0, 3, 9) of a 3D triangle give the rectangle from (0, 0) to
// (4, 3). An unknown or null element gives an empty one; a null out is ignored.
void areaElementRect(FloatRect* out, Geometric* element) {
  if (!out) return;
  if (auto* tri = Tablesource_As<FEViewAreaTri3D>(element)) {
    *out = Corner_Rect(tri, 3);
  } else if (auto* quad = Tablesource_As<FEViewAreaQuad3D>(element)) {
    *out = Corner_Rect(quad, 4);
  } else if (Tablesource_As<FEViewTri2D>(element) || Tablesource_As<FEViewQuad2D>(element)) {
    *out = Box_Rect(element->boundingBox());
  } else {
    *out = FloatRect(0, 0, 0, 0, true);
  }
}

// Flat box at z = 0, with the empty mark carried over from the rectangle.
BoundingBox areaElementBox(Geometric* element) {
  FloatRect r;
  areaElementRect(&r, element);
  return BoundingBox(Vec3{r.x0, r.y0, 0}, Vec3{r.x1, r.y1, 0}, r.empty);
}

// The result is newly allocated and passes to the caller. It is null when the point lies outside
// the element as well as when the class is not handled; uv then goes unused.
Point* locatePointInArea(Geometric* element, float x, float y) {
  const Vec2 at{x, y};
  float uv[2] = {0, 0};
  Area* area = nullptr;
  if (auto* tri2 = Tablesource_As<FEViewTri2D>(element)) {
    if (tri2->locate(at, uv)) area = tri2;
  } else if (auto* quad2 = Tablesource_As<FEViewQuad2D>(element)) {
    if (quad2->locate(at, uv)) area = quad2;
  } else if (auto* tri3 = Tablesource_As<FEViewAreaTri3D>(element)) {
    if (locateInTriangle(Rel(tri3->vertex(1), at), Rel(tri3->vertex(2), at), Rel(tri3->vertex(3), at), uv))
      area = tri3;
  } else if (auto* quad3 = Tablesource_As<FEViewAreaQuad3D>(element)) {
    if (locateInQuadrilateral(Rel(quad3->vertex(1), at), Rel(quad3->vertex(2), at), Rel(quad3->vertex(3), at),
                              Rel(quad3->vertex(4), at), uv))
      area = quad3;
  }
  return area ? new PointOnArea(area, uv) : nullptr;
}

// Ignores the parameters, as a vertex has one position; the argument is there to share the
// signature of the two corner functions below.
Vec2 areaVertexPosition(const Geometric* object, const float*) {
  const auto* v = Tablesource_As<FEViewAreaVertex3D>(object);
  return v ? Vec2{v->x, v->y} : Vec2{0, 0};
}

// Turns the parameters uv back into a plane position by interpolating between the projected
// corners.
Vec2 triangleCornerPosition(const Geometric* object, const float* uv) {
  const auto* tri = Tablesource_As<FEViewAreaTri3D>(object);
  if (!tri || !uv) return {0, 0};
  Vec2 out;
  interpolateTriangle2D(&out, Plane(tri->vertex(1)), Plane(tri->vertex(2)), Plane(tri->vertex(3)), uv);
  return out;
}

Vec2 quadCornerPosition(const Geometric* object, const float* uv) {
  const auto* quad = Tablesource_As<FEViewAreaQuad3D>(object);
  if (!quad || !uv) return {0, 0};
  Vec2 out;
  interpolateQuadrilateral2D(&out, Plane(quad->vertex(1)), Plane(quad->vertex(2)), Plane(quad->vertex(3)),
                             Plane(quad->vertex(4)), uv);
  return out;
}

// The 2D classes pass no position function, whereas the 3D classes supply one that projects onto
// the plane. Vertices go in as single points and need no cell range.
int insertAreaElementIntoBoxes(Geometric* element, BoxGrid2D* grid, const CellRange& range, int) {
  if (!grid) return 0;
  if (auto* v2 = Tablesource_As<FEViewAreaVertex2D>(element)) return grid->addPointValues(v2, 0, nullptr);
  if (auto* tri2 = Tablesource_As<FEViewTri2D>(element))
    return grid->addTriangleValues(tri2, range, 0, kUnitTriangle[0], kUnitTriangle[1], kUnitTriangle[2], nullptr);
  if (auto* quad2 = Tablesource_As<FEViewQuad2D>(element))
    return grid->addQuadrilateralValues(quad2, range, 0, kUnitSquare[0], kUnitSquare[1], kUnitSquare[2],
                                        kUnitSquare[3], nullptr);
  if (auto* v3 = Tablesource_As<FEViewAreaVertex3D>(element)) return grid->addPointValues(v3, 0, areaVertexPosition);
  if (auto* tri3 = Tablesource_As<FEViewAreaTri3D>(element))
    return grid->addTriangleValues(tri3, range, 0, kUnitTriangle[0], kUnitTriangle[1], kUnitTriangle[2],
                                   triangleCornerPosition);
  if (auto* quad3 = Tablesource_As<FEViewAreaQuad3D>(element))
    return grid->addQuadrilateralValues(quad3, range, 0, kUnitSquare[0], kUnitSquare[1], kUnitSquare[2],
                                        kUnitSquare[3], quadCornerPosition);
  return 0;
}

Point* pointValueSource(Geometric* element) { return Tablesource_As<Point>(element); }

// Has the signature of locatePointInArea, for elements in which no point can be looked up.
Point* noPointLocator(Geometric*, float, float) { return nullptr; }

int insertLineVertexIntoBoxes(Geometric* element, BoxGrid2D* grid, const CellRange&, int) {
  if (!element || !element->isKindOf(&FEViewLineVertex2D::staticClassDesc)) return 0;
  auto* v = Tablesource_As<FEViewLineVertex2D>(element);
  // Unlike insertAreaElementIntoBoxes, a missing grid yields 1 here: 0 is returned up front for an
  // element of the wrong class.
  if (!v || !grid) return 1;
  return grid->addPointValues(v, 0, nullptr);
}
