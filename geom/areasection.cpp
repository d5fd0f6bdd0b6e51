/*
 * Evaluates three- and four-cornered patches over a (u, v) pair, integrates fields on them and
 * streams them. Positions and field values are fetched from the Point objects on each call, so a
 * moved vertex shows in the next result and there is no cache to refresh. The templates at the top
 * do the per-vertex loops for both sizes; the 3D classes blend what these return with linear or
 * bilinear weights, and the 2D classes pass plane positions to the locate and cut routines. Field
 * evaluation stops at the first vertex whose status is not statusOk.
 */
#include "geom/areasection.h"

#include "classlib/sessions.h"
#include "geom/geom_internal.h"

using namespace geom_internal;

CLASSLIB_DEFINE_CLASS(AreaSection, "AreaSection", 140);
CLASSLIB_DEFINE_CLASS(Triangle3D, "Triangle3D", 144);
CLASSLIB_DEFINE_CLASS(Triangle2D, "Triangle2D", 145);
CLASSLIB_DEFINE_CLASS(Quadrilateral3D, "Quadrilateral3D", 150);
CLASSLIB_DEFINE_CLASS(Quadrilateral2D, "Quadrilateral2D", 151);

namespace {

// The constructors that take pointers go through here, so the methods below can dereference p_[i]
// without testing for null.
Point* Vertex_Or_Null(Point* p) { return p ? p : sharedNullPoint; }

template <int N>
void Read_Shared_Vertices(Point* (&p)[N], std::istream& in) {
  // Slots are filled in index order, matching Write_Shared_Vertices, since no index is stored with
  // a vertex. The fallback keeps each slot non-null. The old pointer is overwritten without a
  // delete because the patch does not own it.
  for (Point*& v : p) v = Shared_As<Point>(readSharedText(in), sharedNullPoint);
}

template <int N>
void Read_Shared_Vertices(Point* (&p)[N], std::streambuf& in) {
  for (Point*& v : p) v = Shared_As<Point>(readSharedBin(in), sharedNullPoint);
}

template <int N>
void Write_Shared_Vertices(Point* const (&p)[N], std::ostream& out) {
  for (const Point* v : p) writeSharedText(out, v);
}

template <int N>
void Write_Shared_Vertices(Point* const (&p)[N], std::streambuf& out) {
  for (const Point* v : p) writeSharedBin(out, v);
}

template <int N>
BoundingBox Box_Of_Vertices(Point* const (&p)[N]) {
  // Vertex 0 serves as both corners of the starting box, so the loop begins at 1. The vertices
  // alone are enough, because every patch point inside the parameter range is a weighted mean of
  // them.
  Vec3 first = p[0]->position();
  BoundingBox box(first, first);
  for (int i = 1; i < N; ++i) box.include(p[i]->position());
  return box;
}

// The vertices' values in f; false (with the vertex's status left) at the
// first status other than 1.
template <int N>
bool Vertex_Values(Point* const (&p)[N], int* status, int selector, int arg, long double (&f)[N]) {
  // On false the slots from the failing vertex on hold nothing usable, so callers must return
  // without reading f. Testing after each call also keeps a later good vertex from overwriting an
  // earlier failure.
  for (int i = 0; i < N; ++i) {
    f[i] = p[i]->valueAt(status, selector, arg);
    if (*status != statusOk) return false;
  }
  return true;
}

// Stops early in the same way as Vertex_Values, leaving w only partly filled on false.
template <int N>
bool Vertex_Vectors(Point* const (&p)[N], int* status, int selector, int arg, X3 (&w)[N]) {
  for (int i = 0; i < N; ++i) {
    w[i] = X3(p[i]->vectorValueAt(status, selector, arg));
    if (*status != statusOk) return false;
  }
  return true;
}

// Here i is the zero-based slot in p_, unlike the one-based k of vertex().
template <int N>
X3 Position(Point* const (&p)[N], int i) {
  return X3(p[i]->position());
}

}  // namespace

// --- Triangle3D --------------------------------------------------------------------

Triangle3D::Triangle3D() : p_{sharedNullPoint, sharedNullPoint, sharedNullPoint} {}

Triangle3D::Triangle3D(Point* p0, Point* p1, Point* p2)
    : p_{Vertex_Or_Null(p0), Vertex_Or_Null(p1), Vertex_Or_Null(p2)} {}

// Delegating to the default constructor puts the shared null point in each slot before reading
// starts. Read_Vertices is not virtual, so the call means the same thing while a derived object is
// still under construction.
Triangle3D::Triangle3D(std::istream& in) : Triangle3D() { Read_Vertices(in); }
Triangle3D::Triangle3D(std::streambuf& in) : Triangle3D() { Read_Vertices(in); }

void Triangle3D::Read_Vertices(std::istream& in) { Read_Shared_Vertices(p_, in); }
void Triangle3D::Read_Vertices(std::streambuf& in) { Read_Shared_Vertices(p_, in); }

Thing* Triangle3D::newInstance() const { return new Triangle3D(); }
// The copy is shallow: original and clone hold the same Point pointers, follow the same vertex
// movements, and can be deleted in either order without touching the vertices.
Thing* Triangle3D::clone() const { return new Triangle3D(*this); }
TextReaderFn Triangle3D::textReader() const { return createFromText; }
BinReaderFn Triangle3D::binReader() const { return createFromBin; }
// The leading :: is needed, because inside the class the plain name finds this static member and
// not the global template.
Thing* Triangle3D::createFromText(std::istream& in) { return ::createFromText<Triangle3D>(in); }
Thing* Triangle3D::createFromBin(std::streambuf& in) { return ::createFromBin<Triangle3D>(in); }
void Triangle3D::writeTextBody(std::ostream& out) const { Write_Shared_Vertices(p_, out); }
void Triangle3D::writeBinBody(std::streambuf& out) const { Write_Shared_Vertices(p_, out); }
void Triangle3D::writeText(std::ostream& out) const { writeTextBody(out); }
void Triangle3D::writeBin(std::streambuf& out) const { writeBinBody(out); }
void Triangle3D::readText(std::istream& in) { Read_Vertices(in); }
void Triangle3D::readBin(std::streambuf& in) { Read_Vertices(in); }

// k counts from 1 here but edges count from 0 in edgeParameters, so edge k starts at vertex(k +
// 1).
Point* Triangle3D::vertex(int k) const { return k >= 1 && k <= 3 ? p_[k - 1] : sharedNullPoint; }

BoundingBox Triangle3D::boundingBox() const { return Box_Of_Vertices(p_); }
// The map is linear, so each derivative is one constant edge vector and the parameter pair is
// ignored.
Vec3 Triangle3D::derivativeU(const float*) const { return (Position(p_, 1) - Position(p_, 0)).Store(); }
Vec3 Triangle3D::derivativeV(const float*) const { return (Position(p_, 2) - Position(p_, 0)).Store(); }

Vec3 Triangle3D::normal(const float*) const {
  X3 a = Position(p_, 0);
  // The direction follows the vertex order: exchanging p1 and p2 turns the normal over. Coincident
  // or collinear vertices give a zero cross product, and the result is then whatever Unit makes of
  // it; the tests expect (1, 0, 0) for a triangle of null points.
  return Unit(Cross(Position(p_, 1) - a, Position(p_, 2) - a)).Store();
}

Frame3 Triangle3D::frameAt(const float* uv) const { return {derivativeU(uv), derivativeV(uv), normal(uv)}; }

Vec3 Triangle3D::pointAt(const float* uv) const {
  X3 a = Position(p_, 0);
  // The parameters are not clamped, so a pair outside the triangle extrapolates in its plane. With
  // vertices (0, 0, 0), (2, 0, 0), (0, 2, 0) and uv (0.25, 0.5) the sum is 0.25 * (2, 0, 0) + 0.5
  // * (0, 2, 0) = (0.5, 1, 0).
  long double u = uv[0], v = uv[1];
  return (a + u * (Position(p_, 1) - a) + v * (Position(p_, 2) - a)).Store();
}

long double Triangle3D::distanceBetween(const float* uvA, const float* uvB) const {
  X3 a = Position(p_, 0);
  // p0 cancels when two mapped points are subtracted, so only the parameter differences matter.
  // With legs of 2 along x and y, going from (0, 0) to (1, 1) gives (2, 2, 0), of length sqrt(8).
  // One operand is widened first so that the subtraction itself is done in long double.
  long double du = static_cast<long double>(uvB[0]) - uvA[0], dv = static_cast<long double>(uvB[1]) - uvA[1];
  return Length(du * (Position(p_, 1) - a) + dv * (Position(p_, 2) - a));
}

long double Triangle3D::distanceToPoint(const Vec3&, float* uv) const {
  // uv may be null. The result does not depend on the point, so it cannot serve as a test of
  // whether the point lies on the patch.
  if (uv) uv[0] = uv[1] = 0;
  return 0;
}

long double Triangle3D::valueAtParameters(const float* uv, int* status, int selector, int arg) const {
  // status may be null, but Vertex_Values has to test it after each vertex, so a local stands in.
  // Such a caller cannot tell a failure from a true value of 0.
  int local = 0;
  int* s = status ? status : &local;
  long double f[3];
  if (!Vertex_Values(p_, s, selector, arg, f)) return 0;
  // With vertex values 1, 2, 3 and uv (0.5, 0.5) this is 1 + 0.5 * 1 + 0.5 * 2 = 2.5.
  return f[0] + uv[0] * (f[1] - f[0]) + uv[1] * (f[2] - f[0]);
}

Vec3 Triangle3D::vectorValueAtParameters(const float* uv, int* status, int selector, int arg) const {
  int local = 0;
  int* s = status ? status : &local;
  X3 w[3];
  if (!Vertex_Vectors(p_, s, selector, arg, w)) return Vec3::zero;
  long double u = uv[0], v = uv[1];
  return (w[0] + u * (w[1] - w[0]) + v * (w[2] - w[0])).Store();
}

GeoIntegral Triangle3D::integrate(int selector, int arg) const {
  GeoIntegral r;
  long double f[3];
  // The vertices write straight into r.status, so the early return carries the failing vertex's
  // status, with integral and measure as GeoIntegral initialises them.
  if (!Vertex_Values(p_, &r.status, selector, arg, f)) return r;
  const long double area = surfaceArea();
  constexpr float kThird = 0.33333334f;
  // Area times the mean of the corner values is the integral of a linear field: values 1, 2, 3 on
  // an area of 2 give 2 * 6 / 3 = 4. kThird is a float and only close to one third, so compare
  // results with a tolerance.
  r.integral = static_cast<float>(area * (f[0] + f[1] + f[2]) * kThird);
  r.measure = static_cast<float>(area);
  return r;
}

long double Triangle3D::surfaceArea() const {
  return triangleArea(p_[0]->position(), p_[1]->position(), p_[2]->position());
}

int Triangle3D::vertexCount() const { return 3; }
CurveSegment* Triangle3D::edge(int) const { return sharedNullSegment; }

Vec2 Triangle3D::edgeParameters(int k, float t) const {
  // Edge 0 runs along v = 0, edge 1 along u + v = 1 and edge 2 back along u = 0. rest falls as t
  // grows, which keeps edges 1 and 2 running from their first vertex to the next: edge 1 at t =
  // 0.25 gives (0.75, 0.25).
  const float rest = static_cast<float>(1 - static_cast<long double>(t));
  switch (k) {
    case 0:
      return {t, 0};
    case 1:
      return {rest, t};
    case 2:
      return {0, rest};
    default:
      return {0, 0};
  }
}

// --- Triangle2D --------------------------------------------------------------------

Thing* Triangle2D::newInstance() const { return new Triangle2D(); }
Thing* Triangle2D::clone() const { return new Triangle2D(*this); }
// The name resolves to Triangle2D's own static reader. Without this override the inherited one
// would hand out the reader that builds a Triangle3D.
TextReaderFn Triangle2D::textReader() const { return createFromText; }
BinReaderFn Triangle2D::binReader() const { return createFromBin; }
Thing* Triangle2D::createFromText(std::istream& in) { return ::createFromText<Triangle2D>(in); }
Thing* Triangle2D::createFromBin(std::streambuf& in) { return ::createFromBin<Triangle2D>(in); }

namespace {
Vec2 Plane_Position(const Point* p) { return p->position2D(); }
// Shifts a vertex so that the query point becomes the origin, which is why the locate routines
// receive no point. Every vertex of one call must be shifted by the same origin.
Vec2 Relative(const Point* p, const Vec2& origin) {
  return (X2(Plane_Position(p)) - X2(origin)).Store();
}
}  // namespace

int Triangle2D::locate(const Vec2& point, float* uv) const {
  return locateInTriangle(Relative(p_[0], point), Relative(p_[1], point), Relative(p_[2], point), uv);
}

int Triangle2D::cutBySegment(const Vec2& a, const Vec2& b, float* entryDistance, float* entryUV,
                             float* exitDistance, float* exitUV) const {
  // The vertices go in unshifted here, unlike in locate, because a and b are passed along in the
  // same plane coordinates.
  return cutTriangleBySegment(a, b, Plane_Position(p_[0]), Plane_Position(p_[1]), Plane_Position(p_[2]),
                              entryDistance, entryUV, exitDistance, exitUV);
}

int Triangle2D::cutBySegment(const Vec2& a, const Vec2& b, CutPiece* pieces, int count) const {
  return cutTriangleBySegment(a, b, Plane_Position(p_[0]), Plane_Position(p_[1]), Plane_Position(p_[2]),
                              pieces, count);
}

// --- Quadrilateral3D ------------------------------------------------------------------

Quadrilateral3D::Quadrilateral3D() : p_{sharedNullPoint, sharedNullPoint, sharedNullPoint, sharedNullPoint} {}

Quadrilateral3D::Quadrilateral3D(Point* p0, Point* p1, Point* p2, Point* p3)
    : p_{Vertex_Or_Null(p0), Vertex_Or_Null(p1), Vertex_Or_Null(p2), Vertex_Or_Null(p3)} {}

Quadrilateral3D::Quadrilateral3D(std::istream& in) : Quadrilateral3D() { Read_Vertices(in); }
Quadrilateral3D::Quadrilateral3D(std::streambuf& in) : Quadrilateral3D() { Read_Vertices(in); }

void Quadrilateral3D::Read_Vertices(std::istream& in) { Read_Shared_Vertices(p_, in); }
void Quadrilateral3D::Read_Vertices(std::streambuf& in) { Read_Shared_Vertices(p_, in); }

Thing* Quadrilateral3D::newInstance() const { return new Quadrilateral3D(); }
Thing* Quadrilateral3D::clone() const { return new Quadrilateral3D(*this); }
TextReaderFn Quadrilateral3D::textReader() const { return createFromText; }
BinReaderFn Quadrilateral3D::binReader() const { return createFromBin; }
Thing* Quadrilateral3D::createFromText(std::istream& in) { return ::createFromText<Quadrilateral3D>(in); }
Thing* Quadrilateral3D::createFromBin(std::streambuf& in) { return ::createFromBin<Quadrilateral3D>(in); }
void Quadrilateral3D::writeTextBody(std::ostream& out) const { Write_Shared_Vertices(p_, out); }
void Quadrilateral3D::writeBinBody(std::streambuf& out) const { Write_Shared_Vertices(p_, out); }
void Quadrilateral3D::writeText(std::ostream& out) const { writeTextBody(out); }
void Quadrilateral3D::writeBin(std::streambuf& out) const { writeBinBody(out); }
void Quadrilateral3D::readText(std::istream& in) { Read_Vertices(in); }
void Quadrilateral3D::readBin(std::streambuf& in) { Read_Vertices(in); }

Point* Quadrilateral3D::vertex(int k) const { return k >= 1 && k <= 4 ? p_[k - 1] : sharedNullPoint; }

BoundingBox Quadrilateral3D::boundingBox() const { return Box_Of_Vertices(p_); }

Vec3 Quadrilateral3D::derivativeU(const float* uv) const {
  long double v = uv[1];
  // Blends the edges p0 to p1 and p3 to p2 by v, so the result varies with v but not with u. For
  // (0, 0, 0), (2, 0, 0), (2, 2, 0), (0, 1, 0) at v = 1 only p2 - p3 = (2, 1, 0) remains.
  return ((1 - v) * (Position(p_, 1) - Position(p_, 0)) + v * (Position(p_, 2) - Position(p_, 3))).Store();
}

Vec3 Quadrilateral3D::derivativeV(const float* uv) const {
  long double u = uv[0];
  // The sides p0 to p3 and p1 to p2 are blended by u. The same shape gives (0, 1, 0) at u = 0 and
  // (0, 2, 0) at u = 1.
  return ((1 - u) * (Position(p_, 3) - Position(p_, 0)) + u * (Position(p_, 2) - Position(p_, 1))).Store();
}

Vec3 Quadrilateral3D::pointAt(const float* uv) const {
  long double u = uv[0], v = uv[1];
  // The four weights sum to 1, and at a corner of the unit square one of them is 1 and the rest 0.
  // The vertices must go round the outline: exchanging p2 and p3 would fold the patch over itself.
  return ((1 - u) * (1 - v) * Position(p_, 0) + u * (1 - v) * Position(p_, 1) + u * v * Position(p_, 2) +
          (1 - u) * v * Position(p_, 3))
      .Store();
}

long double Quadrilateral3D::distanceToPoint(const Vec3&, float* uv) const {
  if (uv) uv[0] = uv[1] = 0;
  return 0;
}

long double Quadrilateral3D::valueAtParameters(const float* uv, int* status, int selector, int arg) const {
  int local = 0;
  int* s = status ? status : &local;
  long double f[4];
  if (!Vertex_Values(p_, s, selector, arg, f)) return 0;
  long double u = uv[0], v = uv[1];
  // Interpolates in u along v = 0 and v = 1, then in v between the two. Values 1, 2, 3, 4 at the
  // centre give 1.5 and 3.5, hence 2.5.
  return ((1 - u) * f[0] + u * f[1]) * (1 - v) + v * (u * f[2] + (1 - u) * f[3]);
}

Vec3 Quadrilateral3D::vectorValueAtParameters(const float* uv, int* status, int selector, int arg) const {
  int local = 0;
  int* s = status ? status : &local;
  X3 w[4];
  if (!Vertex_Vectors(p_, s, selector, arg, w)) return Vec3::zero;
  long double u = uv[0], v = uv[1];
  // These are the weights of pointAt, so the vector belongs to the point that pointAt returns for
  // the same uv.
  return ((1 - u) * (1 - v) * w[0] + u * (1 - v) * w[1] + u * v * w[2] + v * (1 - u) * w[3]).Store();
}

GeoIntegral Quadrilateral3D::integrate(int selector, int arg) const {
  GeoIntegral r;
  long double f[4];
  if (!Vertex_Values(p_, &r.status, selector, arg, f)) return r;
  const long double area = surfaceArea();
  // Area times the mean corner value equals the integral of the bilinear field on a parallelogram;
  // on other shapes it is in general an approximation. A unit square with values 1, 2, 3, 4 gives
  // 1 * 10 * 0.25 = 2.5.
  r.integral = static_cast<float>(area * ((f[3] + f[2]) + (f[1] + f[0])) * 0.25L);
  r.measure = static_cast<float>(area);
  return r;
}

long double Quadrilateral3D::surfaceArea() const {
  // The split runs along the diagonal p0 p2. If the four corners do not lie in one plane, the area
  // depends on that choice.
  Vec3 a = p_[0]->position(), b = p_[1]->position(), c = p_[2]->position(), d = p_[3]->position();
  return triangleArea(a, b, c) + triangleArea(a, c, d);
}

int Quadrilateral3D::vertexCount() const { return 4; }
CurveSegment* Quadrilateral3D::edge(int) const { return sharedNullSegment; }

Vec2 Quadrilateral3D::edgeParameters(int k, float t) const {
  // The edges go round the unit square, and edges 2 and 3 run against the axes, so they use rest:
  // edge 2 at t = 0.25 gives (0.75, 1). Any other k yields (0, 0), the corner of p0.
  const float rest = static_cast<float>(1 - static_cast<long double>(t));
  switch (k) {
    case 0:
      return {t, 0};
    case 1:
      return {1, t};
    case 2:
      return {rest, 1};
    case 3:
      return {0, rest};
    default:
      return {0, 0};
  }
}

// --- Quadrilateral2D ------------------------------------------------------------------

Thing* Quadrilateral2D::newInstance() const { return new Quadrilateral2D(); }
Thing* Quadrilateral2D::clone() const { return new Quadrilateral2D(*this); }
TextReaderFn Quadrilateral2D::textReader() const { return createFromText; }
BinReaderFn Quadrilateral2D::binReader() const { return createFromBin; }
Thing* Quadrilateral2D::createFromText(std::istream& in) { return ::createFromText<Quadrilateral2D>(in); }
Thing* Quadrilateral2D::createFromBin(std::streambuf& in) { return ::createFromBin<Quadrilateral2D>(in); }

int Quadrilateral2D::locate(const Vec2& point, float* uv) const {
  return locateInQuadrilateral(Relative(p_[0], point), Relative(p_[1], point), Relative(p_[2], point),
                               Relative(p_[3], point), uv);
}

int Quadrilateral2D::cutBySegment(const Vec2& a, const Vec2& b, CutPiece* pieces, int count) const {
  return cutQuadrilateralBySegment(a, b, Plane_Position(p_[0]), Plane_Position(p_[1]), Plane_Position(p_[2]),
                                   Plane_Position(p_[3]), pieces, count);
}
