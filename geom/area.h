// Parametric surfaces: the abstract Area (topological dimension 2), a point
// map P(u, v) asked for points, derivatives, normals, frames, distances and
// values at a parameter pair (two floats, u first), and the infinite planes
// Plane3D and Plane2D (the x-y plane of a 2D drawing). A plane's box covers
// only the parameter square [0, 1] x [0, 1]. The default plane (a Plane2D
// with origin (0, 0) and the unit directions, never deleted) is the area of
// a point on an area that was given none. Bounded pieces are in
// areasection.h.
//
//   Area (class 133, abstract): derivativeU, derivativeV, normal, frameAt,
//     pointAt, distanceBetween, distanceToPoint, isClosed,
//     valueAtParameters, vectorValueAtParameters
//   Plane3D (134), Plane2D (135): from three points (v made perpendicular
//     to u); defaultPlane; AreaRef
#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

#include "geom/geometric.h"

class Area : public Geometric {
  CLASSLIB_CLASS(Area, Geometric)

 public:
  int topologicalDimension() const override;

  virtual Vec3 derivativeU(const float* uv) const = 0;
  virtual Vec3 derivativeV(const float* uv) const = 0;
  // derivativeU x derivativeV normalised (zero: (1, 0, 0)).
  virtual Vec3 normal(const float* uv) const;
  // derivativeU, derivativeV, normal.
  virtual Frame3 frameAt(const float* uv) const;
  virtual Vec3 pointAt(const float* uv) const = 0;
  // The distance of the two surface points.
  virtual long double distanceBetween(const float* uvA, const float* uvB) const;
  // The distance of p from the surface; uv gets the foot's parameters.
  virtual long double distanceToPoint(const Vec3& p, float* uv) const = 0;
  virtual bool isClosed() const;
  // Status 4 and zero results here.
  virtual long double valueAtParameters(const float* uv, int* status, int selector, int arg) const;
  virtual Vec3 vectorValueAtParameters(const float* uv, int* status, int selector, int arg) const;

 protected:
  constexpr Area() = default;
};

class Plane3D : public Area {
  CLASSLIB_CLASS(Plane3D, Area)

 public:
  // origin 0, u (1, 0, 0), v (0, 1, 0).
  constexpr Plane3D() = default;
  // u = pointU - origin; v = pointV - origin without its part along u.
  Plane3D(const Vec3& origin, const Vec3& pointU, const Vec3& pointV);
  explicit Plane3D(std::istream& in);
  explicit Plane3D(std::streambuf& in);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // origin, u, v, each a Vec3 line; binary nine floats.
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  int spaceDimension() const override;
  BoundingBox boundingBox() const override;
  Vec3 derivativeU(const float* uv) const override;
  Vec3 derivativeV(const float* uv) const override;
  Vec3 normal(const float* uv) const override;
  Frame3 frameAt(const float* uv) const override;
  Vec3 pointAt(const float* uv) const override;
  long double distanceBetween(const float* uvA, const float* uvB) const override;
  // u and v found independently (exact when u and v are perpendicular).
  long double distanceToPoint(const Vec3& p, float* uv) const override;

  Vec3 origin;
  Vec3 uDirection = Vec3::unitX;
  Vec3 vDirection = Vec3::unitY;
};

class Plane2D : public Area {
  CLASSLIB_CLASS(Plane2D, Area)

 public:
  // origin 0, u (1, 0), v (0, 1).
  constexpr Plane2D() = default;
  // u = pointU - origin; v = pointV - origin without its part along u.
  Plane2D(const Vec2& origin, const Vec2& pointU, const Vec2& pointV);
  explicit Plane2D(std::istream& in);
  explicit Plane2D(std::streambuf& in);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // "ox oy\nux uy\nvx vy\n"; binary six floats.
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  int spaceDimension() const override;
  BoundingBox boundingBox() const override;
  Vec3 derivativeU(const float* uv) const override;
  Vec3 derivativeV(const float* uv) const override;
  // (0, 0, 1).
  Vec3 normal(const float* uv) const override;
  Frame3 frameAt(const float* uv) const override;
  Vec3 pointAt(const float* uv) const override;
  long double distanceBetween(const float* uvA, const float* uvB) const override;
  // The height above the plane counts in full.
  long double distanceToPoint(const Vec3& p, float* uv) const override;

  Vec2 origin;
  Vec2 uDirection = Vec2::unitX;
  Vec2 vDirection = Vec2::unitY;
};

// The x-y plane with origin (0, 0) and directions (1, 0), (0, 1).
extern Plane2D* const defaultPlane;

using AreaRef = PinnedRef<Area>;
