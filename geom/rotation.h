// Rotations in the plane (Rotation2D) and in space (Quaternion). Both keep
// the half angle, so that they compose by multiplication, invert by
// conjugation and can be raised to a power alike: a plane rotation by t is
// (cos t/2, sin t/2), a spatial one the unit quaternion
// (cos t/2, sin t/2 * axis). The similarity placements hold them; either
// converts to an affine transform. Each type has one shared identity;
// operations given that object skip their work.
//
//   Rotation2D   from an angle or two vectors; compose, composeInPlace,
//                inverse, power, angle, rotate, toTransform2D, streams
//   Quaternion   fromAxisAngle, fromVectors, fromFrame; compose,
//                composeInPlace, inverse, power, axis, angle, rotate,
//                toTransform3D, streams
#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

#include "geom/vec.h"

struct Transform2D;
struct Transform3D;

struct Rotation2D {
  float c = 1;  // cos of half the angle
  float s = 0;  // sin of half the angle

  constexpr Rotation2D() = default;
  // The counter-clockwise rotation by angle (radians).
  explicit Rotation2D(long double angle);
  // The rotation that turns the direction of a into that of b; the identity
  // when a x b and a . b are both 0.
  Rotation2D(const Vec2& a, const Vec2& b);

  // The angles add (the order does not matter).
  static Rotation2D compose(const Rotation2D& first, const Rotation2D& second);
  // this = compose(this, other).
  void composeInPlace(const Rotation2D& other);
  // this = the inverse of other.
  void inverse(const Rotation2D& other);
  // The rotation by t times this one's angle.
  Rotation2D power(long double t) const;
  long double angle() const;
  void rotate(Vec2& v) const;
  Transform2D toTransform2D() const;

  // Text: c, blank, s, newline; binary: c, s.
  void writeText(std::ostream& out) const;
  void readText(std::istream& in);
  void writeBin(std::streambuf& out) const;
  void readBin(std::streambuf& in);
  static Rotation2D* createFromText(std::istream& in);
  static Rotation2D* createFromBin(std::streambuf& in);

  static const Rotation2D sharedIdentity;
};

struct Quaternion {
  float w = 1, x = 0, y = 0, z = 0;

  // The rotation by angle about axis; an axis of length exactly 0 gives the
  // identity.
  static Quaternion fromAxisAngle(const Vec3& axis, long double angle);
  // The shortest-arc rotation turning the direction of a into that of b;
  // opposite directions give the half turn about an axis perpendicular to
  // a; a zero vector gives the identity.
  static Quaternion fromVectors(const Vec3& a, const Vec3& b);
  // The rotation that turns the frame a, b, c into the unit axes.
  static Quaternion fromFrame(const Vec3& a, const Vec3& b, const Vec3& c);

  // result = second (x) first: first, then second. result may be an argument.
  static void compose(Quaternion& result, const Quaternion& first, const Quaternion& second);
  // this = other (x) this: this rotation, then the other.
  void composeInPlace(const Quaternion& other);
  // this = the conjugate of other.
  void inverse(const Quaternion& other);
  // result = the rotation about q's axis by t times q's angle.
  static void power(Quaternion& result, const Quaternion& q, long double t);
  // The unit axis; (1, 0, 0) for a rotation by 0.
  Vec3 axis() const;
  long double angle() const;
  void rotate(Vec3& v) const;
  Transform3D toTransform3D() const;

  // Text: w, x, y, z separated by blanks, newline; binary: w, x, y, z.
  void writeText(std::ostream& out) const;
  void readText(std::istream& in);
  void writeBin(std::streambuf& out) const;
  void readBin(std::streambuf& in);
  static Quaternion* createFromText(std::istream& in);
  static Quaternion* createFromBin(std::streambuf& in);

  static const Quaternion sharedIdentity;
};
