// Points: the abstract Point (topological dimension 0) that answers a
// position and, in the view model, values at it; the plain Point2D and
// Point3D, which are also the bases of the view vertices and the corners
// that segments, triangles and quadrilaterals share. Positions follow the
// active transform at the time of the request; stored coordinates never
// change. The shared null point (a Point3D at the origin, never deleted)
// stands for corners that were never set.
//
//   Point     class 111 (abstract): position, localFrame, boundingRect,
//             position2D, localFrame2D, distanceTo, valueAt, vectorValueAt,
//             transformedPosition
//   Point3D   class 112 (x, y, z); Point2D class 113 (x, y)
//   sharedNullPoint, PointRef
#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

#include "geom/geometric.h"

class Point : public Geometric {
  CLASSLIB_CLASS(Point, Geometric)

 public:
  virtual Vec3 position() const = 0;
  // The unit axes here.
  virtual Frame3 localFrame() const;
  // x and y of boundingBox (all 0 with the flag set for an empty box).
  virtual FloatRect boundingRect() const;
  virtual Vec2 position2D() const;
  // x and y of the first two local axes.
  virtual Frame2 localFrame2D() const;
  virtual long double distanceTo(const Vec3& p) const;
  // Status 4 and zero results here; the view vertices answer values.
  virtual long double valueAt(int* status, int selector, int arg) const;
  virtual Vec3 vectorValueAt(int* status, int selector, int arg) const;
  virtual Vec3 transformedPosition() const;

  int topologicalDimension() const override;
  // The degenerate box at position().
  BoundingBox boundingBox() const override;
  long double value(int* status, int selector, int arg) const override;
  Vec3 vectorValue(int* status, int selector, int arg) const override;
  // {v, v} (flag clear) at value(), whatever status it answered.
  MinMax valueRange(int* status, int selector, int arg) const override;
  BoundingBox vectorRange(int* status, int selector, int arg) const override;

 protected:
  constexpr Point() = default;
};

class Point3D : public Point {
  CLASSLIB_CLASS(Point3D, Point)

 public:
  constexpr Point3D() = default;
  constexpr Point3D(float px, float py, float pz) : x(px), y(py), z(pz) {}
  // Reading constructors: the coordinates in the Vec3 forms.
  explicit Point3D(std::istream& in);
  explicit Point3D(std::streambuf& in);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;

  int spaceDimension() const override;
  Vec3 position() const override;

  // A new point read from the stream (no test of the stream).
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  float x = 0, y = 0, z = 0;
};

class Point2D : public Point {
  CLASSLIB_CLASS(Point2D, Point)

 public:
  constexpr Point2D() = default;
  constexpr Point2D(float px, float py) : x(px), y(py) {}
  explicit Point2D(std::istream& in);
  explicit Point2D(std::streambuf& in);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;

  int spaceDimension() const override;
  // (x, y, 0), through the active transform.
  Vec3 position() const override;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  float x = 0, y = 0;
};

// The corner of segments, triangles and quadrilaterals that was never set.
extern Point3D* const sharedNullPoint;

using PointRef = PinnedRef<Point>;
