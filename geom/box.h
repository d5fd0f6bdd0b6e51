// Axis-aligned extents: the value range MinMax, the rectangles FloatRect and
// ShortRect (screen areas) and the BoundingBox in space. Each holds a
// minimum corner, a maximum corner and an explicit empty flag; a box whose
// flag is set is the empty set whatever its coordinates hold. The empty value
// is all coordinates 0 with the flag set, and every default-made box is that
// value. An intersection of disjoint boxes sets the flag and keeps its
// crossed coordinates. Every geometric object answers a BoundingBox, value
// requests answer MinMax ranges, grids and tables work on FloatRect.
//
// Operations of every member (p a point of the member's dimension):
//   updateEmpty, normalize, corners, setFromCorners
//   setScaled, scale, scaleX/Y/Z
//   setIntersection(a, b), setUnion(a, b), setIntersection(a, p),
//   setUnion(a, p), intersect, unite, intersectPoint, include, contains
//   readText, writeText, readBin, writeBin, createFromText, createFromBin
// Mappings (box of the mapped corners) of MinMax, FloatRect, BoundingBox:
//   transform, place, rotate; rotateBy (MinMax, FloatRect), rotateX/Y/Z
// BoundingBox: maxExtent.
//
// Stream forms: the minimum corner on a line (blank-separated), the maximum
// corner on a line, the flag 0 or 1 on a line; binary the coordinates
// (4-byte floats, 2-byte integers for ShortRect) and the flag as one byte.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <streambuf>

#include "geom/rotation.h"
#include "geom/transform.h"
#include "geom/vec.h"

// A point of a ShortRect.
struct ShortPoint {
  int16_t x = 0, y = 0;
};

// What the four members share. Box supplies Lo(axis), Hi(axis), Axis_Of and
// Point_Of (a friend of this template) and the flag `empty`.
template <typename Box, typename Coord, typename Point, int N>
class BoxFamily {
 public:
  static constexpr int kCorners = 1 << N;

  // empty := some axis has min > max.
  void updateEmpty();
  // Per axis min and max in order; the flag is not touched.
  void normalize();
  // The corners in the order (x0 y0 z0), (x1 y0 z0), (x1 y1 z0), (x0 y1 z0),
  // then the same with z1 (MinMax: min, max); the flag is not consulted.
  void corners(Point* out) const;
  // min and max over the kCorners points per axis; the flag is not touched.
  void setFromCorners(const Point* in);
  // this := other times f (an empty other gives the empty value), ordered,
  // flag cleared.
  void setScaled(const Box& other, Coord f);
  // Every axis times f, min and max exchanged for f < 0; an empty box stays.
  void scale(Coord f);
  void setIntersection(const Box& a, const Box& b);
  void setUnion(const Box& a, const Box& b);
  void setIntersection(const Box& a, const Point& p);
  void setUnion(const Box& a, const Point& p);
  // this empty: unchanged; other empty: the empty value.
  void intersect(const Box& other);
  // this empty: a copy of other, flag included; other empty: unchanged.
  void unite(const Box& other);
  void intersectPoint(const Point& p);
  // An empty box becomes the degenerate box at p.
  void include(const Point& p);
  // p within the bounds (included); false for an empty box.
  bool contains(const Point& p) const;

  void writeText(std::ostream& out) const;
  void readText(std::istream& in);
  void writeBin(std::streambuf& out) const;
  void readBin(std::streambuf& in);
  // A new box (delete); null when the stream failed.
  static Box* createFromText(std::istream& in);
  static Box* createFromBin(std::streambuf& in);

 protected:
  void Scale_Axis(int axis, Coord f);
  // Maps every corner by map(Point&) and re-boxes; an empty box stays.
  template <typename Map>
  void Map_Corners(Map map) {
    if (Self().empty) return;
    Point c[kCorners];
    corners(c);
    for (Point& p : c) map(p);
    setFromCorners(c);
  }

 private:
  Box& Self() { return static_cast<Box&>(*this); }
  const Box& Self() const { return static_cast<const Box&>(*this); }
  void Set_Empty_Value();
};

struct MinMax : BoxFamily<MinMax, float, float, 1> {
  float min = 0, max = 0;
  bool empty = true;

  constexpr MinMax() = default;
  constexpr MinMax(float lo, float hi, bool is_empty = false) : min(lo), max(hi), empty(is_empty) {}

  void scaleX(float f) { Scale_Axis(0, f); }
  void transform(const Transform1D& t);
  void place(const Placement1D& pl);
  void rotate(const Rotation1D& r);
  // The mirror of a negative angle: min, max -> -max, -min.
  void rotateBy(long double angle);

 private:
  friend class BoxFamily<MinMax, float, float, 1>;
  float& Lo(int) { return min; }
  float& Hi(int) { return max; }
  float Lo(int) const { return min; }
  float Hi(int) const { return max; }
  static float Axis_Of(float p, int) { return p; }
  static float Point_Of(const float* c) { return c[0]; }
};

struct FloatRect : BoxFamily<FloatRect, float, Vec2, 2> {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty = true;

  constexpr FloatRect() = default;
  constexpr FloatRect(float ax, float ay, float bx, float by, bool is_empty = false)
      : x0(ax), y0(ay), x1(bx), y1(by), empty(is_empty) {}

  void scaleX(float f) { Scale_Axis(0, f); }
  void scaleY(float f) { Scale_Axis(1, f); }
  void transform(const Transform2D& t);
  void place(const Placement2D& pl);
  void rotate(const Rotation2D& r);
  void rotateBy(long double angle);

 private:
  friend class BoxFamily<FloatRect, float, Vec2, 2>;
  float& Lo(int a) { return a == 0 ? x0 : y0; }
  float& Hi(int a) { return a == 0 ? x1 : y1; }
  float Lo(int a) const { return a == 0 ? x0 : y0; }
  float Hi(int a) const { return a == 0 ? x1 : y1; }
  static float Axis_Of(const Vec2& p, int a) { return a == 0 ? p.x : p.y; }
  static Vec2 Point_Of(const float* c) { return {c[0], c[1]}; }
};

struct BoundingBox : BoxFamily<BoundingBox, float, Vec3, 3> {
  Vec3 min, max;
  bool empty = true;

  constexpr BoundingBox() = default;
  constexpr BoundingBox(const Vec3& lo, const Vec3& hi, bool is_empty = false)
      : min(lo), max(hi), empty(is_empty) {}

  void scaleX(float f) { Scale_Axis(0, f); }
  void scaleY(float f) { Scale_Axis(1, f); }
  void scaleZ(float f) { Scale_Axis(2, f); }
  void transform(const Transform3D& t);
  void place(const Placement3D& pl);
  void rotate(const Quaternion& q);
  // About the unit x (y, z) axis by angle.
  void rotateX(long double angle);
  void rotateY(long double angle);
  void rotateZ(long double angle);
  // 0 for an empty box; else the largest extent, a negative z extent
  // counting as 0.
  long double maxExtent() const;

 private:
  friend class BoxFamily<BoundingBox, float, Vec3, 3>;
  float& Lo(int a) { return a == 0 ? min.x : a == 1 ? min.y : min.z; }
  float& Hi(int a) { return a == 0 ? max.x : a == 1 ? max.y : max.z; }
  float Lo(int a) const { return a == 0 ? min.x : a == 1 ? min.y : min.z; }
  float Hi(int a) const { return a == 0 ? max.x : a == 1 ? max.y : max.z; }
  static float Axis_Of(const Vec3& p, int a) { return a == 0 ? p.x : a == 1 ? p.y : p.z; }
  static Vec3 Point_Of(const float* c) { return {c[0], c[1], c[2]}; }
};

struct ShortRect : BoxFamily<ShortRect, int16_t, ShortPoint, 2> {
  int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty = true;

  constexpr ShortRect() = default;
  constexpr ShortRect(int16_t ax, int16_t ay, int16_t bx, int16_t by, bool is_empty = false)
      : x0(ax), y0(ay), x1(bx), y1(by), empty(is_empty) {}

  // 16-bit products; the factor is negative when its bit 15 is set.
  void scaleX(int16_t f) { Scale_Axis(0, f); }
  void scaleY(int16_t f) { Scale_Axis(1, f); }

 private:
  friend class BoxFamily<ShortRect, int16_t, ShortPoint, 2>;
  int16_t& Lo(int a) { return a == 0 ? x0 : y0; }
  int16_t& Hi(int a) { return a == 0 ? x1 : y1; }
  int16_t Lo(int a) const { return a == 0 ? x0 : y0; }
  int16_t Hi(int a) const { return a == 0 ? x1 : y1; }
  static int16_t Axis_Of(const ShortPoint& p, int a) { return a == 0 ? p.x : p.y; }
  static ShortPoint Point_Of(const int16_t* c) { return {c[0], c[1]}; }
};

extern template class BoxFamily<MinMax, float, float, 1>;
extern template class BoxFamily<FloatRect, float, Vec2, 2>;
extern template class BoxFamily<BoundingBox, float, Vec3, 3>;
extern template class BoxFamily<ShortRect, int16_t, ShortPoint, 2>;
