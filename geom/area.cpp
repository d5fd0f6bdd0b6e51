/*
 * Implements parametric surfaces: general answers that hold for any surface, and flat planes in
 * space and in the drawing plane. The base builds normal, frame and distance from the virtual
 * point and derivative calls, while the planes replace most of these with closed forms. A plane is
 * an origin and two direction vectors whose lengths scale the parameters. The three-point
 * constructors make those directions perpendicular, and the foot point calculation relies on it;
 * reading from a stream or assigning the fields restores nothing of the kind.
 */
#include "geom/area.h"

#include <cmath>

#include "geom/geom_internal.h"

using namespace geom_internal;

CLASSLIB_DEFINE_CLASS(Area, "Area", 133);
CLASSLIB_DEFINE_CLASS(Plane3D, "Plane3D", 134);
CLASSLIB_DEFINE_CLASS(Plane2D, "Plane2D", 135);

namespace {
// The default-made Plane2D is exactly the plane through (0, 0), (1, 0), (0, 1).
constinit Plane2D g_default_plane;

// The box of o, o + u, o + v and o + u + v.
BoundingBox Parameter_Square_Box(X3 o, X3 u, X3 v) {
  // The map is linear in u and v, so its extremes over the square lie at the corners. All four are
  // needed because directions may have negative components: o (0, 0, 0), u (1, 0, 0), v (0, -1, 0)
  // gives min (0, -1, 0) and max (1, 0, 0).
  BoundingBox box(o.Store(), o.Store());
  box.include((o + u).Store());
  box.include((o + v).Store());
  box.include((o + u + v).Store());
  return box;
}
}  // namespace

// The pointer is fixed but the plane behind it is not const: changing a field would move
// everything that refers to it. It points to a static object, so it must not be passed to delete.
Plane2D* const defaultPlane = &g_default_plane;

// --- Area ------------------------------------------------------------------------

int Area::topologicalDimension() const { return 2; }

Vec3 Area::normal(const float* uv) const {
  return Unit(Cross(X3(derivativeU(uv)), X3(derivativeV(uv)))).Store();
}

Frame3 Area::frameAt(const float* uv) const { return {derivativeU(uv), derivativeV(uv), normal(uv)}; }

// Straight-line distance through space, not the length of a path on the surface.
long double Area::distanceBetween(const float* uvA, const float* uvB) const {
  return Length(X3(pointAt(uvB)) - X3(pointAt(uvA)));
}

bool Area::isClosed() const { return false; }

// The planes inherit this answer. A caller that passes a null status cannot tell the 0 from a real
// value.
long double Area::valueAtParameters(const float*, int* status, int, int) const {
  if (status) *status = statusNotSupported;
  return 0;
}

Vec3 Area::vectorValueAtParameters(const float*, int* status, int, int) const {
  if (status) *status = statusNotSupported;
  return Vec3::zero;
}

// --- Plane3D -----------------------------------------------------------------------

Plane3D::Plane3D(const Vec3& o, const Vec3& pointU, const Vec3& pointV) : origin(o) {
  // v loses its part along u, while u keeps its full length, so u = 1 lands on pointU but v = 1
  // need not land on pointV. With o (1, 0, 0), pointU (3, 0, 0) and pointV (2, 1, 0): u is (2, 0,
  // 0), v starts as (1, 1, 0), its part along u is 1, and (0, 1, 0) remains.
  X3 u = X3(pointU) - X3(o), v = X3(pointV) - X3(o);
  X3 unit_u = Unit(u);
  v = v - Dot(v, unit_u) * unit_u;
  uDirection = u.Store();
  vDirection = v.Store();
}

// The fields first take their in-class defaults, then the read replaces them. A virtual call
// inside a constructor runs this class's own version.
Plane3D::Plane3D(std::istream& in) { readText(in); }
Plane3D::Plane3D(std::streambuf& in) { readBin(in); }
Thing* Plane3D::newInstance() const { return new Plane3D(); }
Thing* Plane3D::clone() const { return new Plane3D(*this); }
TextReaderFn Plane3D::textReader() const { return createFromText; }
BinReaderFn Plane3D::binReader() const { return createFromBin; }
// The leading :: is needed: inside the class the plain name finds this static member and hides the
// global template.
Thing* Plane3D::createFromText(std::istream& in) { return ::createFromText<Plane3D>(in); }
Thing* Plane3D::createFromBin(std::streambuf& in) { return ::createFromBin<Plane3D>(in); }

// The four stream methods must name the fields in the same order, or data written by one is read
// into the wrong field by its partner.
void Plane3D::writeText(std::ostream& out) const { Write_Values_Text(out, origin, uDirection, vDirection); }
void Plane3D::readText(std::istream& in) { Read_Values_Text(in, origin, uDirection, vDirection); }
void Plane3D::writeBin(std::streambuf& out) const { Write_Values_Bin(out, origin, uDirection, vDirection); }
void Plane3D::readBin(std::streambuf& in) { Read_Values_Bin(in, origin, uDirection, vDirection); }

int Plane3D::spaceDimension() const { return 3; }

BoundingBox Plane3D::boundingBox() const {
  return Parameter_Square_Box(X3(origin), X3(uDirection), X3(vDirection));
}

Vec3 Plane3D::derivativeU(const float*) const { return uDirection; }
Vec3 Plane3D::derivativeV(const float*) const { return vDirection; }
Vec3 Plane3D::normal(const float*) const { return Unit(Cross(X3(uDirection), X3(vDirection))).Store(); }
Frame3 Plane3D::frameAt(const float* uv) const { return {uDirection, vDirection, normal(uv)}; }

Vec3 Plane3D::pointAt(const float* uv) const {
  return (X3(origin) + static_cast<long double>(uv[0]) * X3(uDirection) +
          static_cast<long double>(uv[1]) * X3(vDirection))
      .Store();
}

long double Plane3D::distanceBetween(const float* a, const float* b) const {
  // The origin cancels out, so only the parameter difference counts and no rounded surface points
  // are subtracted. From (0, 0) to (1, 1) with u (2, 0, 0) and v (0, 1, 0) the way is (2, 1, 0),
  // length sqrt(5).
  long double du = static_cast<long double>(b[0]) - a[0], dv = static_cast<long double>(b[1]) - a[1];
  return Length(du * X3(uDirection) + dv * X3(vDirection));
}

long double Plane3D::distanceToPoint(const Vec3& p, float* uv) const {
  X3 d = X3(p) - X3(origin), u(uDirection), v(vDirection);
  // Dividing by the squared length gives the parameter in units of the direction vector. For
  // origin (1, 0, 0), u (2, 0, 0), v (0, 1, 0) and p (2, 3, 4), d is (1, 3, 4), pu = 2 / 4 = 0.5
  // and pv = 3 / 1 = 3. A zero direction gets parameter 0 instead of a division by zero.
  long double gu = Dot(u, u), gv = Dot(v, v);
  long double pu = gu > 0 ? Dot(d, u) / gu : 0;
  long double pv = gv > 0 ? Dot(d, v) / gv : 0;
  if (uv) {
    uv[0] = static_cast<float>(pu);
    uv[1] = static_cast<float>(pv);
  }
  // What remains after both parts are removed is (0, 0, 4) in that example, so the distance is 4.
  // It uses the unrounded pu and pv, not the floats handed out.
  return Length(d - pu * u - pv * v);
}

// --- Plane2D -----------------------------------------------------------------------

Plane2D::Plane2D(const Vec2& o, const Vec2& pointU, const Vec2& pointV) : origin(o) {
  X2 u = X2(pointU) - X2(o), v = X2(pointV) - X2(o);
  X2 unit_u = Unit(u);
  v = v - Dot(v, unit_u) * unit_u;
  uDirection = u.Store();
  vDirection = v.Store();
}

Plane2D::Plane2D(std::istream& in) { readText(in); }
Plane2D::Plane2D(std::streambuf& in) { readBin(in); }
Thing* Plane2D::newInstance() const { return new Plane2D(); }
Thing* Plane2D::clone() const { return new Plane2D(*this); }
TextReaderFn Plane2D::textReader() const { return createFromText; }
BinReaderFn Plane2D::binReader() const { return createFromBin; }
Thing* Plane2D::createFromText(std::istream& in) { return ::createFromText<Plane2D>(in); }
Thing* Plane2D::createFromBin(std::streambuf& in) { return ::createFromBin<Plane2D>(in); }

void Plane2D::writeText(std::ostream& out) const { Write_Values_Text(out, origin, uDirection, vDirection); }
void Plane2D::readText(std::istream& in) { Read_Values_Text(in, origin, uDirection, vDirection); }
void Plane2D::writeBin(std::streambuf& out) const { Write_Values_Bin(out, origin, uDirection, vDirection); }
void Plane2D::readBin(std::streambuf& in) { Read_Values_Bin(in, origin, uDirection, vDirection); }

int Plane2D::spaceDimension() const { return 2; }

BoundingBox Plane2D::boundingBox() const {
  // With z = 0 in origin and directions alike, the box stays flat in the drawing plane.
  auto lift = [](const Vec2& v) { return X3(v.x, v.y, 0); };
  return Parameter_Square_Box(lift(origin), lift(uDirection), lift(vDirection));
}

Vec3 Plane2D::derivativeU(const float*) const { return {uDirection.x, uDirection.y, 0}; }
Vec3 Plane2D::derivativeV(const float*) const { return {vDirection.x, vDirection.y, 0}; }
// Fixed, even when v lies clockwise from u; a cross product would then point down.
Vec3 Plane2D::normal(const float*) const { return Vec3::unitZ; }
Frame3 Plane2D::frameAt(const float* uv) const { return {derivativeU(uv), derivativeV(uv), Vec3::unitZ}; }

Vec3 Plane2D::pointAt(const float* uv) const {
  X2 p = X2(origin) + static_cast<long double>(uv[0]) * X2(uDirection) +
         static_cast<long double>(uv[1]) * X2(vDirection);
  return X3(p.x, p.y, 0).Store();
}

long double Plane2D::distanceBetween(const float* a, const float* b) const {
  long double du = static_cast<long double>(b[0]) - a[0], dv = static_cast<long double>(b[1]) - a[1];
  return Length(du * X2(uDirection) + dv * X2(vDirection));
}

long double Plane2D::distanceToPoint(const Vec3& p, float* uv) const {
  X2 d = X2(Vec2{p.x, p.y}) - X2(origin), u(uDirection), v(vDirection);
  long double gu = Dot(u, u), gv = Dot(v, v);
  long double pu = gu > 0 ? Dot(d, u) / gu : 0;
  long double pv = gv > 0 ? Dot(d, v) / gv : 0;
  if (uv) {
    uv[0] = static_cast<float>(pu);
    uv[1] = static_cast<float>(pv);
  }
  // Points from p to the foot, opposite to the 3D version; squaring makes the sign irrelevant.
  X2 r = pu * u + pv * v - d;
  long double z = p.z;
  return std::sqrt(r.x * r.x + r.y * r.y + z * z);
}
