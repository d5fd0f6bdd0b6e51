// A point given by a parameter pair (u, v) on an Area: its position is the
// area's point there and its values are the area's values there. The view
// model uses it for the ends of line cuts through elements and the centres
// of quadrilaterals; the result viewer for the element under a picked
// position. The area is never null (the default plane stands in) and not
// owned: several points may share one. The shared null point on area (u, v
// = 0 on the default plane, never deleted) marks a missing centre.
//
//   PointOnArea (class 116): spaceDimension, value, position, valueAt,
//     vectorValueAt of the area; u, v, area; sharedNullPointOnArea
//   Text form: "u v\n", then the area through the shared-object form;
//   binary u, v, then the area. An area read as null or of another class
//   is the default plane.
#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

#include "geom/area.h"
#include "geom/point.h"

class PointOnArea : public Point {
  CLASSLIB_CLASS(PointOnArea, Point)

 public:
  // (0, 0) on the default plane.
  PointOnArea();
  // The area is not owned; null means the default plane.
  PointOnArea(Area* area, const float* uv);
  explicit PointOnArea(std::istream& in);
  explicit PointOnArea(std::streambuf& in);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  int spaceDimension() const override;
  // The area's own value request.
  long double value(int* status, int selector, int arg) const override;
  Vec3 position() const override;
  long double valueAt(int* status, int selector, int arg) const override;
  Vec3 vectorValueAt(int* status, int selector, int arg) const override;

  float u = 0;
  float v = 0;
  Area* area() const { return area_; }

 private:
  void Read_Area(Thing* object);

  Area* area_;
};

extern PointOnArea* const sharedNullPointOnArea;
