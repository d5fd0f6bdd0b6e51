// Parametric curves: the abstract Curve (topological dimension 1) that
// answers points, tangents, frames, lengths, distances and values at a
// float parameter t, and the infinite straight lines Line1D (on the x axis),
// Line2D (in the x-y plane) and Line3D. Bounded curves are in segment.h. A
// line's bounding box is the box of its natural range t in [0, 1]; the foot
// of a line is never clamped. The shared unit line (origin 0, direction 1)
// is the default basis of trimmed curves.
//
//   Curve (class 120, abstract): pointAt, derivative, frameAt,
//     boundingBoxBetween, pointAt2D, derivative2D, frameAt2D,
//     boundingRectBetween, arcLength, distanceToPoint,
//     distanceToPointBetween, isClosed, valueAtParameter,
//     vectorValueAtParameter
//   Line3D (123), Line2D (124), Line1D (125); sharedUnitLine; CurveRef
#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

#include "geom/geometric.h"

class Curve : public Geometric {
  CLASSLIB_CLASS(Curve, Geometric)

 public:
  int topologicalDimension() const override;

  virtual Vec3 pointAt(float t) const = 0;
  // The tangent vector, not normalised.
  virtual Vec3 derivative(float t) const = 0;
  // T = derivative, N = T x e_z normalised, B = T x N normalised (a zero
  // vector normalises to unit x).
  virtual Frame3 frameAt(float t) const;
  // boundingBox() here; the range is ignored.
  virtual BoundingBox boundingBoxBetween(float t0, float t1) const;
  virtual Vec2 pointAt2D(float t) const;
  virtual Vec2 derivative2D(float t) const;
  // (T.x, T.y), (N.x, N.y) of frameAt.
  virtual Frame2 frameAt2D(float t) const;
  // x and y of boundingBoxBetween (all 0 and the flag set when empty).
  virtual FloatRect boundingRectBetween(float t0, float t1) const;
  virtual long double arcLength(float t0, float t1) const = 0;
  // The distance of p; foot gets the parameter of the nearest point.
  virtual long double distanceToPoint(const Vec3& p, float* foot) const = 0;
  // As distanceToPoint with the foot clamped into [t0, t1].
  virtual long double distanceToPointBetween(float t0, float t1, const Vec3& p, float* foot) const;
  virtual bool isClosed() const;
  // Status 4 and zero results here.
  virtual long double valueAtParameter(float t, int* status, int selector, int arg) const;
  virtual Vec3 vectorValueAtParameter(float t, int* status, int selector, int arg) const;

 protected:
  constexpr Curve() = default;
};

class Line3D : public Curve {
  CLASSLIB_CLASS(Line3D, Curve)

 public:
  constexpr Line3D() = default;
  constexpr Line3D(const Vec3& o, const Vec3& d) : origin(o), direction(d) {}
  explicit Line3D(std::istream& in);
  explicit Line3D(std::streambuf& in);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // origin and direction, each a Vec3 line; binary six floats.
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  int spaceDimension() const override;
  BoundingBox boundingBox() const override;
  Vec3 pointAt(float t) const override;
  Vec3 derivative(float t) const override;
  BoundingBox boundingBoxBetween(float t0, float t1) const override;
  long double arcLength(float t0, float t1) const override;
  long double distanceToPoint(const Vec3& p, float* foot) const override;

  Vec3 origin;
  Vec3 direction;
};

class Line2D : public Curve {
  CLASSLIB_CLASS(Line2D, Curve)

 public:
  constexpr Line2D() = default;
  constexpr Line2D(const Vec2& o, const Vec2& d) : origin(o), direction(d) {}
  explicit Line2D(std::istream& in);
  explicit Line2D(std::streambuf& in);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // "ox oy\ndx dy\n"; binary four floats.
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  int spaceDimension() const override;
  BoundingBox boundingBox() const override;
  Vec3 pointAt(float t) const override;
  Vec3 derivative(float t) const override;
  // T = (dx, dy, 0), N = (-dy, dx, 0), B = (0, 0, 1); nothing normalised.
  Frame3 frameAt(float t) const override;
  BoundingBox boundingBoxBetween(float t0, float t1) const override;
  long double arcLength(float t0, float t1) const override;
  // The height above the plane counts in full.
  long double distanceToPoint(const Vec3& p, float* foot) const override;

  Vec2 origin;
  Vec2 direction;
};

class Line1D : public Curve {
  CLASSLIB_CLASS(Line1D, Curve)

 public:
  constexpr Line1D() = default;
  constexpr Line1D(float o, float d) : origin(o), direction(d) {}
  explicit Line1D(std::istream& in);
  explicit Line1D(std::streambuf& in);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // "origin\ndirection\n"; binary two floats.
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  int spaceDimension() const override;
  BoundingBox boundingBox() const override;
  Vec3 pointAt(float t) const override;
  Vec3 derivative(float t) const override;
  BoundingBox boundingBoxBetween(float t0, float t1) const override;
  long double arcLength(float t0, float t1) const override;
  long double distanceToPoint(const Vec3& p, float* foot) const override;

  float origin = 0;
  float direction = 0;
};

// The Line1D with origin 0 and direction 1; never deleted.
extern Line1D* const sharedUnitLine;

using CurveRef = PinnedRef<Curve>;
