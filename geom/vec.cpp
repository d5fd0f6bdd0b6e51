/*
 * Gives the one-, two- and three-dimensional vectors their rotations, placements, stream forms,
 * unit vectors, angles and areas. The plane and space operations computed here widen the float
 * fields to X2 or X3, calculate in long double and narrow the result once through Store.
 * Placements and transforms in 2D and 3D go to the object passed in and overwrite the vector with
 * its answer, while stream calls go to shared helpers that take the fields in x, y, z order.
 */
#include "geom/vec.h"

#include <cmath>

#include "classlib/objstream.h"
#include "geom/geom_internal.h"
#include "geom/rotation.h"
#include "geom/transform.h"

using namespace geom_internal;

// Only a value below zero mirrors: -0.1 gives -1, while 0 and even -0.0 give +1, because -0.0 < 0
// is false.
Rotation1D rotation1DFromAngle(long double angle) { return {angle < 0 ? -1.0f : 1.0f}; }

// --- Vec1 --------------------------------------------------------------------

void Vec1::rotate(const Rotation1D& r) {
  // The sign bit is tested instead of value < 0, so a stored -0.0 mirrors as well.
  if (std::signbit(r.value)) value = -value;
}

void Vec1::place(const Placement1D& pl) {
  // Scale comes first, then the mirror, then the shift, and another order gives another point.
  // With value 3, scale 2, a mirror and translation 1 the steps are 6, -6, -5.
  Vec1 scaled{static_cast<float>(static_cast<long double>(pl.scale) * value)};
  scaled.rotate(pl.rotation);
  value = static_cast<float>(static_cast<long double>(scaled.value) + pl.translation);
}

void Vec1::transform(const Transform1D& t) { value = t.apply(value); }

void Vec1::writeText(std::ostream& out) const { Write_Line(out, {value}); }
void Vec1::readText(std::istream& in) { in >> value; }
void Vec1::writeBin(std::streambuf& out) const { writeBinFloat(out, value); }
void Vec1::readBin(std::streambuf& in) { readBinFloat(in, value); }
Vec1* Vec1::createFromText(std::istream& in) { return Create_Value_From_Text<Vec1>(in); }
Vec1* Vec1::createFromBin(std::streambuf& in) { return Create_Value_From_Bin<Vec1>(in); }

// --- Vec2 --------------------------------------------------------------------

void Vec2::rotate(const Rotation2D& r) { r.rotate(*this); }

void Vec2::place(const Placement2D& pl) { *this = pl.apply(*this); }

void Vec2::transform(const Transform2D& t) { *this = t.apply(*this); }

// The pair is used as given, without a check that c² + s² is 1; a pair off the unit circle scales
// the vector too, as c = 0, s = 2 takes (1, 0) to (0, 2).
void Vec2::rotateCosSin(long double c, long double s) {
  X2 p(*this);
  *this = X2(c * p.x - s * p.y, s * p.x + c * p.y).Store();
}

void Vec2::normalize() { *this = Unit(X2(*this)).Store(); }

void Vec2::writeText(std::ostream& out) const { Write_Line(out, {x, y}); }
void Vec2::readText(std::istream& in) { Read_Each(in, x, y); }
void Vec2::writeBin(std::streambuf& out) const { Write_Bin_Each(out, x, y); }
void Vec2::readBin(std::streambuf& in) { Read_Bin_Each(in, x, y); }
Vec2* Vec2::createFromText(std::istream& in) { return Create_Value_From_Text<Vec2>(in); }
Vec2* Vec2::createFromBin(std::streambuf& in) { return Create_Value_From_Bin<Vec2>(in); }

// --- Vec3 --------------------------------------------------------------------

void Vec3::rotate(const Quaternion& q) { q.rotate(*this); }

void Vec3::place(const Placement3D& pl) { *this = pl.apply(*this); }

void Vec3::transform(const Transform3D& t) { *this = t.apply(*this); }

void Vec3::rotateXCosSin(long double c, long double s) {
  X3 p(*this);
  *this = X3(p.x, c * p.y - s * p.z, s * p.y + c * p.z).Store();
}

// The signs sit the other way round from the x and z versions, because a positive turn about y
// carries z towards x: with c = 0, s = 1 the vector (0, 0, 1) becomes (1, 0, 0).
void Vec3::rotateYCosSin(long double c, long double s) {
  X3 p(*this);
  *this = X3(s * p.z + c * p.x, p.y, c * p.z - s * p.x).Store();
}

void Vec3::rotateZCosSin(long double c, long double s) {
  X3 p(*this);
  *this = X3(c * p.x - s * p.y, s * p.x + c * p.y, p.z).Store();
}

void Vec3::normalize() { *this = Unit(X3(*this)).Store(); }

void Vec3::writeText(std::ostream& out) const { Write_Line(out, {x, y, z}); }
void Vec3::readText(std::istream& in) { Read_Each(in, x, y, z); }
void Vec3::writeBin(std::streambuf& out) const { Write_Bin_Each(out, x, y, z); }
void Vec3::readBin(std::streambuf& in) { Read_Bin_Each(in, x, y, z); }
Vec3* Vec3::createFromText(std::istream& in) { return Create_Value_From_Text<Vec3>(in); }
Vec3* Vec3::createFromBin(std::streambuf& in) { return Create_Value_From_Bin<Vec3>(in); }

// --- Free functions ------------------------------------------------------------

Vec2 normalized(const Vec2& v) { return Unit(X2(v)).Store(); }
Vec3 normalized(const Vec3& v) { return Unit(X3(v)).Store(); }

long double angleBetween(const Vec2& a, const Vec2& b) {
  X2 p(a), q(b);
  // Cross and dot both carry the factor |a| |b|, which atan2 cancels, so the arguments need not
  // have unit length.
  long double cross = Cross(p, q), dot = Dot(p, q);
  // Both are zero when one of the vectors is zero. The early return keeps signed zeros from atan2,
  // where a dot of -0.0 would turn the result into pi.
  if (cross == 0 && dot == 0) return 0;
  return std::atan2(cross, dot);
}

long double angleBetween(const Vec3& a, const Vec3& b) {
  X3 p(a), q(b);
  // Length drops the direction of the cross product, so swapping a and b gives the same angle.
  long double cross = Length(Cross(p, q)), dot = Dot(p, q);
  if (cross == 0 && dot == 0) return 0;
  return std::atan2(cross, dot);
}

long double signedTriangleArea(const Vec2& a, const Vec2& b, const Vec2& c) {
  // The corners are widened before they are subtracted, so the edges are not rounded to float. For
  // (0, 0), (2, 0), (0, 2) the cross product is 4 and the area 2.
  return Cross(X2(b) - X2(a), X2(c) - X2(a)) / 2;
}

// This is the signed area of the triangle origin, a, b; summed over the edges of a closed polygon
// it gives the polygon's signed area.
long double halfCross(const Vec2& a, const Vec2& b) { return Cross(X2(a), X2(b)) / 2; }

long double triangleArea(const Vec3& a, const Vec3& b, const Vec3& c) {
  return Length(Cross(X3(b) - X3(a), X3(c) - X3(a))) / 2;
}
