// Vectors of one, two and three dimensions: the plain values in which every
// geometry class keeps its coordinates and directions, and whose stream forms
// are the forms in which they write them. Fields are floats; the arithmetic
// runs in long double and is stored back as float. Rotation1D and
// Placement1D are the mirror and the placement on a line.
//
//   Vec1, Vec2, Vec3          rotate, place, transform, rotateCosSin,
//                             normalize, stream forms, shared constants
//   Rotation1D, rotation1DFromAngle, Placement1D
//   normalized, angleBetween  (2D signed, 3D in [0, pi])
//   signedTriangleArea, halfCross (2D), triangleArea (3D)
#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

struct Rotation2D;
struct Quaternion;
struct Transform1D;
struct Transform2D;
struct Transform3D;
struct Placement2D;
struct Placement3D;

// The mirror on a line: -1 mirrors, +1 leaves.
struct Rotation1D {
  float value = 1;
};
// -1 for a negative angle, else +1.
Rotation1D rotation1DFromAngle(long double angle);

// p -> rotation(scale * p) + translation on a line.
struct Placement1D {
  Rotation1D rotation;
  float translation = 0;
  float scale = 1;
};

struct Vec1 {
  float value = 0;

  // Negated when the rotation's sign bit is set.
  void rotate(const Rotation1D& r);
  void place(const Placement1D& pl);
  void transform(const Transform1D& t);

  // Text: the value and a newline; binary: one float.
  void writeText(std::ostream& out) const;
  void readText(std::istream& in);
  void writeBin(std::streambuf& out) const;
  void readBin(std::streambuf& in);
  // A new value (delete); null when the stream failed.
  static Vec1* createFromText(std::istream& in);
  static Vec1* createFromBin(std::streambuf& in);

  static const Vec1 zero, unit;
};
inline constexpr Vec1 Vec1::zero{0};
inline constexpr Vec1 Vec1::unit{1};

struct Vec2 {
  float x = 0, y = 0;

  void rotate(const Rotation2D& r);
  void place(const Placement2D& pl);
  void transform(const Transform2D& t);
  // By the angle of that cosine and sine: x' = c x - s y, y' = s x + c y.
  void rotateCosSin(long double c, long double s);
  // Unit length in place; the zero vector becomes unit x.
  void normalize();

  // Text: x, blank, y, newline; binary: x, y.
  void writeText(std::ostream& out) const;
  void readText(std::istream& in);
  void writeBin(std::streambuf& out) const;
  void readBin(std::streambuf& in);
  static Vec2* createFromText(std::istream& in);
  static Vec2* createFromBin(std::streambuf& in);

  static const Vec2 zero, unitX, unitY;
};
inline constexpr Vec2 Vec2::zero{0, 0};
inline constexpr Vec2 Vec2::unitX{1, 0};
inline constexpr Vec2 Vec2::unitY{0, 1};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  void rotate(const Quaternion& q);
  void place(const Placement3D& pl);
  void transform(const Transform3D& t);
  // About the x axis (y' = c y - s z, z' = s y + c z), the y axis
  // (z' = c z - s x, x' = s z + c x) and the z axis (x' = c x - s y,
  // y' = s x + c y).
  void rotateXCosSin(long double c, long double s);
  void rotateYCosSin(long double c, long double s);
  void rotateZCosSin(long double c, long double s);
  void normalize();

  // Text: x, blank, y, blank, z, newline; binary: x, y, z.
  void writeText(std::ostream& out) const;
  void readText(std::istream& in);
  void writeBin(std::streambuf& out) const;
  void readBin(std::streambuf& in);
  static Vec3* createFromText(std::istream& in);
  static Vec3* createFromBin(std::streambuf& in);

  static const Vec3 zero, unitX, unitY, unitZ;
};
inline constexpr Vec3 Vec3::zero{0, 0, 0};
inline constexpr Vec3 Vec3::unitX{1, 0, 0};
inline constexpr Vec3 Vec3::unitY{0, 1, 0};
inline constexpr Vec3 Vec3::unitZ{0, 0, 1};

// The unit vector of v; the zero vector gives unit x.
Vec2 normalized(const Vec2& v);
Vec3 normalized(const Vec3& v);
// 2D: atan2(a x b, a . b), signed; 3D: atan2(|a x b|, a . b) in [0, pi].
// Both zero gives 0.
long double angleBetween(const Vec2& a, const Vec2& b);
long double angleBetween(const Vec3& a, const Vec3& b);
// ((b - a) x (c - a)) / 2: positive for counter-clockwise corners.
long double signedTriangleArea(const Vec2& a, const Vec2& b, const Vec2& c);
// (a x b) / 2.
long double halfCross(const Vec2& a, const Vec2& b);
// |(b - a) x (c - a)| / 2.
long double triangleArea(const Vec3& a, const Vec3& b, const Vec3& c);
