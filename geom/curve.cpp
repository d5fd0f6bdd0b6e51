/*
 * Answers geometric questions about curves at a float parameter t. Curve derives its general
 * answers from a few virtual calls, so a derived class gets 2D views, frames and clamped distances
 * once it supplies points, tangents, boxes and distances. The three lines evaluate origin + t *
 * direction, and find the nearest point by projecting onto the direction. Intermediate results are
 * kept wider than float and rounded when stored.
 */
#include "geom/curve.h"

#include <cmath>

#include "geom/geom_internal.h"

using namespace geom_internal;

CLASSLIB_DEFINE_CLASS(Curve, "Curve", 120);
CLASSLIB_DEFINE_CLASS(Line3D, "Line3D", 123);
CLASSLIB_DEFINE_CLASS(Line2D, "Line2D", 124);
CLASSLIB_DEFINE_CLASS(Line1D, "Line1D", 125);

namespace {
// Constant initialization makes the line usable even from constructors of static objects that run
// before main. It lives in static storage, so it must not be passed to delete.
constinit Line1D g_unit_line(0, 1);

// The normalised box of two points.
BoundingBox Box_Of(const Vec3& a, const Vec3& b) {
  // Starting from the degenerate box at a clears the flag, and include then widens it in whichever
  // direction b lies. The points may therefore come in either order, and equal points still give a
  // non-empty box.
  BoundingBox box(a, a);
  box.include(b);
  return box;
}
}  // namespace

// A const object at namespace scope is normally local to its source file; the extern declaration
// in the header is what makes this pointer visible elsewhere.
Line1D* const sharedUnitLine = &g_unit_line;

// --- Curve -----------------------------------------------------------------------

int Curve::topologicalDimension() const { return 1; }

Frame3 Curve::frameAt(float t) const {
  // For T = (2, 0, 0), T x e_z is (0, -2, 0), so N = (0, -1, 0) and B = (0, 0, -1). A tangent
  // along z makes the first product zero; N then falls back to unit x. T itself keeps its length.
  Vec3 tangent = derivative(t);
  X3 n = Unit(Cross(X3(tangent), X3(Vec3::unitZ)));
  X3 b = Unit(Cross(X3(tangent), n));
  return {tangent, n.Store(), b.Store()};
}

// The lines define boundingBox through boundingBoxBetween, the reverse of this. A class doing so
// must override both, or the two would call each other without end.
BoundingBox Curve::boundingBoxBetween(float, float) const { return boundingBox(); }

Vec2 Curve::pointAt2D(float t) const {
  Vec3 p = pointAt(t);
  return {p.x, p.y};
}

Vec2 Curve::derivative2D(float t) const {
  Vec3 d = derivative(t);
  return {d.x, d.y};
}

Frame2 Curve::frameAt2D(float t) const {
  // The base frameAt yields an N with z = 0, so dropping z shortens only T.
  Frame3 f = frameAt(t);
  return {{f.first.x, f.first.y}, {f.second.x, f.second.y}};
}

FloatRect Curve::boundingRectBetween(float t0, float t1) const {
  BoundingBox box = boundingBoxBetween(t0, t1);
  // The four-coordinate constructor clears the flag, so without this test an empty box would come
  // back as a real rectangle.
  if (box.empty) return FloatRect(0, 0, 0, 0, true);
  FloatRect r(box.min.x, box.min.y, box.max.x, box.max.y);
  r.normalize();
  return r;
}

long double Curve::distanceToPointBetween(float t0, float t1, const Vec3& p, float* foot) const {
  float local = 0;
  // Binding f to the caller's variable, or to a local when foot is null, means the clamping below
  // also updates the caller's foot.
  float& f = foot ? *foot : local;
  long double d = distanceToPoint(p, &f);
  // The range may be given in either order. On the unit line with p = (5, 0, 0) and range 0..2,
  // the foot 5 is clamped to 2 and the distance becomes 3.
  const float lo = std::fmin(t0, t1), hi = std::fmax(t0, t1);
  if (f < lo) {
    f = lo;
  } else if (f > hi) {
    f = hi;
  } else {
    return d;
  }
  return Length(X3(p) - X3(pointAt(f)));
}

bool Curve::isClosed() const { return false; }

long double Curve::valueAtParameter(float, int* status, int, int) const {
  // The returned 0 looks like a genuine value, so only a caller that passes status can tell the
  // difference.
  if (status) *status = statusNotSupported;
  return 0;
}

Vec3 Curve::vectorValueAtParameter(float, int* status, int, int) const {
  if (status) *status = statusNotSupported;
  return Vec3::zero;
}

// --- Line3D ----------------------------------------------------------------------

Line3D::Line3D(std::istream& in) { readText(in); }
Line3D::Line3D(std::streambuf& in) { readBin(in); }
Thing* Line3D::newInstance() const { return new Line3D(); }
Thing* Line3D::clone() const { return new Line3D(*this); }
TextReaderFn Line3D::textReader() const { return createFromText; }
BinReaderFn Line3D::binReader() const { return createFromBin; }
// The leading :: is required: inside the class the plain name finds this static member, which
// hides the global template.
Thing* Line3D::createFromText(std::istream& in) { return ::createFromText<Line3D>(in); }
Thing* Line3D::createFromBin(std::streambuf& in) { return ::createFromBin<Line3D>(in); }

// All four stream methods must keep the order origin, direction, or written data would be read
// back with the two exchanged.
void Line3D::writeText(std::ostream& out) const { Write_Values_Text(out, origin, direction); }
void Line3D::readText(std::istream& in) { Read_Values_Text(in, origin, direction); }
void Line3D::writeBin(std::streambuf& out) const { Write_Values_Bin(out, origin, direction); }
void Line3D::readBin(std::streambuf& in) { Read_Values_Bin(in, origin, direction); }

int Line3D::spaceDimension() const { return 3; }
BoundingBox Line3D::boundingBox() const { return boundingBoxBetween(0, 1); }
Vec3 Line3D::pointAt(float t) const { return (X3(origin) + static_cast<long double>(t) * X3(direction)).Store(); }
Vec3 Line3D::derivative(float) const { return direction; }
// Each coordinate of a straight line changes in one direction only, so the two end points
// determine the whole box.
BoundingBox Line3D::boundingBoxBetween(float t0, float t1) const { return Box_Of(pointAt(t0), pointAt(t1)); }

long double Line3D::arcLength(float t0, float t1) const {
  // Widening t1 before subtracting avoids rounding the difference to float. For t from 3 to 1 and
  // direction (3, 4, 0) the length is 2 * 5 = 10.
  return std::fabs(static_cast<long double>(t1) - t0) * Length(X3(direction));
}

long double Line3D::distanceToPoint(const Vec3& p, float* foot) const {
  X3 d(direction), w = X3(p) - X3(origin);
  long double g = Dot(d, d);
  // Projects w onto d. With origin 0, direction (2, 0, 0) and p = (6, 3, 0), t = 12 / 4 = 3 and
  // the distance is 3. A zero direction gives t = 0, hence the distance to the origin point,
  // without dividing by zero.
  long double t = g > 0 ? Dot(w, d) * (1 / g) : 0;
  if (foot) *foot = static_cast<float>(t);
  return Length(w - t * d);
}

// --- Line2D ----------------------------------------------------------------------

Line2D::Line2D(std::istream& in) { readText(in); }
Line2D::Line2D(std::streambuf& in) { readBin(in); }
Thing* Line2D::newInstance() const { return new Line2D(); }
Thing* Line2D::clone() const { return new Line2D(*this); }
TextReaderFn Line2D::textReader() const { return createFromText; }
BinReaderFn Line2D::binReader() const { return createFromBin; }
Thing* Line2D::createFromText(std::istream& in) { return ::createFromText<Line2D>(in); }
Thing* Line2D::createFromBin(std::streambuf& in) { return ::createFromBin<Line2D>(in); }

void Line2D::writeText(std::ostream& out) const { Write_Values_Text(out, origin, direction); }
void Line2D::readText(std::istream& in) { Read_Values_Text(in, origin, direction); }
void Line2D::writeBin(std::streambuf& out) const { Write_Values_Bin(out, origin, direction); }
void Line2D::readBin(std::streambuf& in) { Read_Values_Bin(in, origin, direction); }

int Line2D::spaceDimension() const { return 2; }
BoundingBox Line2D::boundingBox() const { return boundingBoxBetween(0, 1); }

Vec3 Line2D::pointAt(float t) const {
  X2 p = X2(origin) + static_cast<long double>(t) * X2(direction);
  return X3(p.x, p.y, 0).Store();
}

Vec3 Line2D::derivative(float) const { return {direction.x, direction.y, 0}; }

Frame3 Line2D::frameAt(float) const {
  // N is the direction turned a quarter turn counterclockwise: direction (2, 0) gives (0, 2, 0),
  // whereas Curve::frameAt would give (0, -1, 0).
  return {{direction.x, direction.y, 0}, {-direction.y, direction.x, 0}, Vec3::unitZ};
}

BoundingBox Line2D::boundingBoxBetween(float t0, float t1) const { return Box_Of(pointAt(t0), pointAt(t1)); }

long double Line2D::arcLength(float t0, float t1) const {
  return std::fabs(static_cast<long double>(t1) - t0) * Length(X2(direction));
}

long double Line2D::distanceToPoint(const Vec3& p, float* foot) const {
  X2 d(direction), w = X2(Vec2{p.x, p.y}) - X2(origin);
  long double g = Dot(d, d);
  long double t = g > 0 ? Dot(w, d) * (1 / g) : 0;
  if (foot) *foot = static_cast<float>(t);
  X2 r = t * d - w;
  long double z = p.z;
  // The foot depends on x and y alone, and the height joins only here. For the x axis and p = (2,
  // 3, 4), t = 2, r = (0, -3) and the distance is 5.
  return std::sqrt(r.x * r.x + r.y * r.y + z * z);
}

// --- Line1D ----------------------------------------------------------------------

Line1D::Line1D(std::istream& in) { readText(in); }
Line1D::Line1D(std::streambuf& in) { readBin(in); }
Thing* Line1D::newInstance() const { return new Line1D(); }
Thing* Line1D::clone() const { return new Line1D(*this); }
TextReaderFn Line1D::textReader() const { return createFromText; }
BinReaderFn Line1D::binReader() const { return createFromBin; }
Thing* Line1D::createFromText(std::istream& in) { return ::createFromText<Line1D>(in); }
Thing* Line1D::createFromBin(std::streambuf& in) { return ::createFromBin<Line1D>(in); }

void Line1D::writeText(std::ostream& out) const {
  Write_Line(out, {origin});
  Write_Line(out, {direction});
}
void Line1D::readText(std::istream& in) { Read_Each(in, origin, direction); }
void Line1D::writeBin(std::streambuf& out) const { Write_Bin_Each(out, origin, direction); }
void Line1D::readBin(std::streambuf& in) { Read_Bin_Each(in, origin, direction); }

int Line1D::spaceDimension() const { return 1; }
BoundingBox Line1D::boundingBox() const { return boundingBoxBetween(0, 1); }

Vec3 Line1D::pointAt(float t) const {
  return {static_cast<float>(origin + static_cast<long double>(t) * direction), 0, 0};
}

Vec3 Line1D::derivative(float) const { return {direction, 0, 0}; }
BoundingBox Line1D::boundingBoxBetween(float t0, float t1) const { return Box_Of(pointAt(t0), pointAt(t1)); }

long double Line1D::arcLength(float t0, float t1) const {
  return std::fabs(static_cast<long double>(t1) - t0) * std::fabs(static_cast<long double>(direction));
}

long double Line1D::distanceToPoint(const Vec3& p, float* foot) const {
  long double d = direction, g = d * d, w = static_cast<long double>(p.x) - origin;
  // The same projection in one dimension: origin 1, direction 2 and p = (5, 3, 4) give t = 8 / 4 =
  // 2, r = 0 and distance 5. Unless direction is zero, r is only rounding error and the distance
  // comes from y and z.
  long double t = g > 0 ? w * d * (1 / g) : 0;
  if (foot) *foot = static_cast<float>(t);
  long double y = p.y, z = p.z, r = t * d - w;
  return std::sqrt(y * y + z * z + r * r);
}
