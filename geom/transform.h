// Affine transforms on a line, in the plane and in space (p -> L p + t),
// and the similarity placements (p -> R(s p) + t) of the plane and of space.
// The geometric root applies the active transform through them, points
// follow it, boxes are mapped by them and the rotations convert to them.
// compose(result, first, second) is the map that applies first and then
// second. Each transform type has one shared identity; composing with it or
// inverting it skips the work.
//
//   Transform1D   (scale, offset); fromPoint, fromNumber
//   Transform2D   (a, b, c, d, e, f); from two points or an angle;
//                 rotateBy, scaleRow1, scaleRow2, equals
//   Transform3D   (r00 .. r22, tx, ty, tz); from three points, an axis and
//                 an angle, a Transform2D or a Transform1D; rotateAboutX/Y/Z,
//                 scaleRow0/1/2, equals
//   common        add, subtract, negate, scaled, translated, translatedBack,
//                 compose, apply, applyInPlace, addInPlace, subtractInPlace,
//                 scaleInPlace, negateInPlace, composeInPlace, inverse,
//                 stream forms
//   Placement2D   apply
//   Placement3D   apply, inverse, compose, composeInPlace, scaleBy,
//                 scaleByInPlace, rotateBy, toMatrix, stream forms
#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

#include "geom/rotation.h"
#include "geom/vec.h"

struct Transform1D {
  float scale = 1;
  float offset = 0;

  // x -> sign * (x - p), sign = -1 for p < 0, else 1.
  static Transform1D fromPoint(float p);
  // scale -1 for k < 0, else 1; offset 0.
  static Transform1D fromNumber(float k);

  static Transform1D add(const Transform1D& p, const Transform1D& q);
  static Transform1D subtract(const Transform1D& p, const Transform1D& q);
  static Transform1D negate(const Transform1D& p);
  static Transform1D scaled(const Transform1D& p, long double k);
  static Transform1D translated(const Transform1D& p, float v);
  static Transform1D translatedBack(const Transform1D& p, float v);
  static void compose(Transform1D& result, const Transform1D& first, const Transform1D& second);
  float apply(float x) const;
  void applyInPlace(float& x) const;
  void addInPlace(const Transform1D& other);
  void subtractInPlace(const Transform1D& other);
  void scaleInPlace(long double k);
  void negateInPlace();
  // this = other o this.
  void composeInPlace(const Transform1D& other);
  // this = other^-1; a scale of 0 inverts to 0.
  void inverse(const Transform1D& other);

  // Text: scale, newline, offset, newline; binary: scale, offset.
  void writeText(std::ostream& out) const;
  void readText(std::istream& in);
  void writeBin(std::streambuf& out) const;
  void readBin(std::streambuf& in);
  static Transform1D* createFromText(std::istream& in);
  static Transform1D* createFromBin(std::streambuf& in);

  static const Transform1D sharedIdentity;
};

struct Transform2D {
  // x' = a x + b y + e, y' = c x + d y + f.
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  constexpr Transform2D() = default;
  // Maps o to the origin and the direction of o - q (zero: (1, 0)) to (0, 1).
  Transform2D(const Vec2& o, const Vec2& q);
  // The rotation by angle.
  explicit Transform2D(long double angle);

  static Transform2D add(const Transform2D& p, const Transform2D& q);
  static Transform2D subtract(const Transform2D& p, const Transform2D& q);
  static Transform2D negate(const Transform2D& p);
  static Transform2D scaled(const Transform2D& p, long double k);
  static Transform2D translated(const Transform2D& p, const Vec2& v);
  static Transform2D translatedBack(const Transform2D& p, const Vec2& v);
  static void compose(Transform2D& result, const Transform2D& first, const Transform2D& second);
  Vec2 apply(const Vec2& p) const;
  void applyInPlace(Vec2& p) const;
  void addInPlace(const Transform2D& other);
  void subtractInPlace(const Transform2D& other);
  void scaleInPlace(long double k);
  void negateInPlace();
  void composeInPlace(const Transform2D& other);
  // A determinant of exactly 0 gives a zero linear part.
  void inverse(const Transform2D& other);

  // this = R(angle) o this; every column pair (a, c), (b, d), (e, f) turns.
  void rotateBy(long double cosine, long double sine);
  // a, b, e (c, d, f) times k.
  void scaleRow1(long double k);
  void scaleRow2(long double k);
  // Every field equal, exactly.
  bool equals(const Transform2D& other) const;

  // Text: "a b\nc d\ne f\n"; binary: the six fields in order.
  void writeText(std::ostream& out) const;
  void readText(std::istream& in);
  void writeBin(std::streambuf& out) const;
  void readBin(std::streambuf& in);
  static Transform2D* createFromText(std::istream& in);
  static Transform2D* createFromBin(std::streambuf& in);

  static const Transform2D sharedIdentity;
};

struct Transform3D {
  // p' = R p + t, R row by row.
  float r00 = 1, r01 = 0, r02 = 0;
  float r10 = 0, r11 = 1, r12 = 0;
  float r20 = 0, r21 = 0, r22 = 1;
  float tx = 0, ty = 0, tz = 0;

  constexpr Transform3D() = default;
  // Maps o to the origin, the direction from pz to o onto z and
  // Z x (o - px) onto x; a zero vector normalises to (1, 0, 0).
  Transform3D(const Vec3& o, const Vec3& pz, const Vec3& px);
  // The rotation by angle about axis (normalised).
  Transform3D(const Vec3& axis, long double angle);
  explicit Transform3D(const Transform2D& t);
  explicit Transform3D(const Transform1D& t);

  static Transform3D add(const Transform3D& p, const Transform3D& q);
  static Transform3D subtract(const Transform3D& p, const Transform3D& q);
  static Transform3D negate(const Transform3D& p);
  static Transform3D scaled(const Transform3D& p, long double k);
  static Transform3D translated(const Transform3D& p, const Vec3& v);
  static Transform3D translatedBack(const Transform3D& p, const Vec3& v);
  static void compose(Transform3D& result, const Transform3D& first, const Transform3D& second);
  Vec3 apply(const Vec3& p) const;
  void applyInPlace(Vec3& p) const;
  void addInPlace(const Transform3D& other);
  void subtractInPlace(const Transform3D& other);
  void scaleInPlace(long double k);
  void negateInPlace();
  void composeInPlace(const Transform3D& other);
  // The cofactor inverse; a determinant of exactly 0 gives a zero linear part.
  void inverse(const Transform3D& other);

  // this = R o this, the translation turned too.
  void rotateAboutX(long double cosine, long double sine);
  void rotateAboutY(long double cosine, long double sine);
  void rotateAboutZ(long double cosine, long double sine);
  // The row and its translation component times k.
  void scaleRow0(long double k);
  void scaleRow1(long double k);
  void scaleRow2(long double k);
  bool equals(const Transform3D& other) const;

  // Text: the rows and then t, each as a Vec3 line; binary: twelve floats.
  void writeText(std::ostream& out) const;
  void readText(std::istream& in);
  void writeBin(std::streambuf& out) const;
  void readBin(std::streambuf& in);
  static Transform3D* createFromText(std::istream& in);
  static Transform3D* createFromBin(std::streambuf& in);

  static const Transform3D sharedIdentity;
};

// p -> rotation(scale p) + translation in the plane.
struct Placement2D {
  Rotation2D rotation;
  Vec2 translation;
  float scale = 1;

  Vec2 apply(const Vec2& p) const;
};

// p -> R(s p) + t in space.
struct Placement3D {
  Quaternion rotation;
  Vec3 translation;
  float scale = 1;

  Vec3 apply(const Vec3& p) const;
  // Rotation conjugated, scale 1/s (0 for s = 0), translation R^-1(-t / s).
  Placement3D inverse() const;
  // The placement that applies a, then b.
  static Placement3D compose(const Placement3D& a, const Placement3D& b);
  // This placement first, then other (other may be this one).
  void composeInPlace(const Placement3D& other);
  // Translation and scale times f: a uniform scaling after the placement.
  Placement3D scaleBy(long double f) const;
  void scaleByInPlace(long double f);
  // The other's rotation after this one's; the translation turned by it.
  void rotateBy(const Placement3D& other);
  // The 3 x 4 matrix: rotation times s, then t.
  Transform3D toMatrix() const;

  // Text: "w x y z\n", "tx ty tz\n", "s\n"; binary: eight floats.
  void writeText(std::ostream& out) const;
  void readText(std::istream& in);
  void writeBin(std::streambuf& out) const;
  void readBin(std::streambuf& in);
  static Placement3D* createFromText(std::istream& in);
  static Placement3D* createFromBin(std::streambuf& in);
};
