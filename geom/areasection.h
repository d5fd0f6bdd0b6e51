// Bounded planar pieces spanned by shared vertices: the abstract
// AreaSection, the triangles Triangle3D and Triangle2D and the
// quadrilaterals Quadrilateral3D and Quadrilateral2D (the 2D classes are the
// same shapes under their own class, with the plane location and cuts of
// locate.h). They are the geometry of the view elements: values at a
// parameter pair are interpolated from the vertices' values, linearly on a
// triangle (p0 at (0, 0), p1 at (1, 0), p2 at (0, 1)) and bilinearly on a
// quadrilateral (p0 .. p3 round the unit square). Vertices are Point
// objects referred to, never owned and never null (the shared null point
// stands in); positions are always asked of the vertex, so a vertex may be
// any point, a point on an area included. They do not project points:
// distanceToPoint answers 0 and uv (0, 0); every edge is the shared null
// segment.
//
//   AreaSection (140, abstract): surfaceArea, vertexCount, edge,
//     edgeParameters
//   Triangle3D (144), Triangle2D (145), Quadrilateral3D (150),
//   Quadrilateral2D (151): vertex(k), body readers and writers; the 2D
//   classes: locate, cutBySegment
//   Text form: the vertices in order through the shared-object forms; a
//   vertex read as null or of another class is the shared null point.
#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

#include "geom/area.h"
#include "geom/locate.h"
#include "geom/point.h"
#include "geom/segment.h"

class AreaSection : public Area {
  CLASSLIB_CLASS(AreaSection, Area)

 public:
  virtual long double surfaceArea() const = 0;
  // 3 or 4.
  virtual int vertexCount() const = 0;
  // The boundary curve of edge k.
  virtual CurveSegment* edge(int k) const = 0;
  // (u, v) of the point at fraction t along edge k (vertex k to the next).
  virtual Vec2 edgeParameters(int k, float t) const = 0;

 protected:
  constexpr AreaSection() = default;
};

class Triangle3D : public AreaSection {
  CLASSLIB_CLASS(Triangle3D, AreaSection)

 public:
  // Every vertex the shared null point.
  Triangle3D();
  // Kept as given; null means the shared null point.
  Triangle3D(Point* p0, Point* p1, Point* p2);
  // The body reader: the three vertices.
  explicit Triangle3D(std::istream& in);
  explicit Triangle3D(std::streambuf& in);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;
  // The body writers.
  void writeTextBody(std::ostream& out) const;
  void writeBinBody(std::streambuf& out) const;
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  BoundingBox boundingBox() const override;
  Vec3 derivativeU(const float* uv) const override;
  Vec3 derivativeV(const float* uv) const override;
  Vec3 normal(const float* uv) const override;
  Frame3 frameAt(const float* uv) const override;
  Vec3 pointAt(const float* uv) const override;
  long double distanceBetween(const float* uvA, const float* uvB) const override;
  long double distanceToPoint(const Vec3& p, float* uv) const override;
  // f0 + u (f1 - f0) + v (f2 - f0); a vertex status other than 1 ends
  // with 0 and that status.
  long double valueAtParameters(const float* uv, int* status, int selector, int arg) const override;
  Vec3 vectorValueAtParameters(const float* uv, int* status, int selector, int arg) const override;
  // integral = area (f0 + f1 + f2) / 3, measure = area.
  GeoIntegral integrate(int selector, int arg) const override;
  long double surfaceArea() const override;
  int vertexCount() const override;
  CurveSegment* edge(int k) const override;
  Vec2 edgeParameters(int k, float t) const override;

  // Vertex k for k = 1 .. 3, the shared null point otherwise.
  Point* vertex(int k) const;

 protected:
  Point* p_[3];

 private:
  void Read_Vertices(std::istream& in);
  void Read_Vertices(std::streambuf& in);
};

class Triangle2D : public Triangle3D {
  CLASSLIB_CLASS(Triangle2D, Triangle3D)

 public:
  Triangle2D() = default;
  Triangle2D(Point* p0, Point* p1, Point* p2) : Triangle3D(p0, p1, p2) {}
  explicit Triangle2D(std::istream& in) : Triangle3D(in) {}
  explicit Triangle2D(std::streambuf& in) : Triangle3D(in) {}

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  // 1 when point (x, y) lies in the triangle of the vertex positions (uv
  // written when asked for), else 0.
  int locate(const Vec2& point, float* uv) const;
  // The segment a -> b through the triangle of the vertex positions.
  int cutBySegment(const Vec2& a, const Vec2& b, float* entryDistance, float* entryUV, float* exitDistance,
                   float* exitUV) const;
  int cutBySegment(const Vec2& a, const Vec2& b, CutPiece* pieces, int count) const;
};

class Quadrilateral3D : public AreaSection {
  CLASSLIB_CLASS(Quadrilateral3D, AreaSection)

 public:
  Quadrilateral3D();
  Quadrilateral3D(Point* p0, Point* p1, Point* p2, Point* p3);
  explicit Quadrilateral3D(std::istream& in);
  explicit Quadrilateral3D(std::streambuf& in);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;
  void writeTextBody(std::ostream& out) const;
  void writeBinBody(std::streambuf& out) const;
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  BoundingBox boundingBox() const override;
  Vec3 derivativeU(const float* uv) const override;
  Vec3 derivativeV(const float* uv) const override;
  Vec3 pointAt(const float* uv) const override;
  long double distanceToPoint(const Vec3& p, float* uv) const override;
  // Bilinear in the vertices' values.
  long double valueAtParameters(const float* uv, int* status, int selector, int arg) const override;
  Vec3 vectorValueAtParameters(const float* uv, int* status, int selector, int arg) const override;
  // integral = area (f0 + f1 + f2 + f3) / 4, measure = area.
  GeoIntegral integrate(int selector, int arg) const override;
  // The triangles p0 p1 p2 and p0 p2 p3.
  long double surfaceArea() const override;
  int vertexCount() const override;
  CurveSegment* edge(int k) const override;
  Vec2 edgeParameters(int k, float t) const override;

  // Vertex k for k = 1 .. 4, the shared null point otherwise.
  Point* vertex(int k) const;

 protected:
  Point* p_[4];

 private:
  void Read_Vertices(std::istream& in);
  void Read_Vertices(std::streambuf& in);
};

class Quadrilateral2D : public Quadrilateral3D {
  CLASSLIB_CLASS(Quadrilateral2D, Quadrilateral3D)

 public:
  Quadrilateral2D() = default;
  Quadrilateral2D(Point* p0, Point* p1, Point* p2, Point* p3) : Quadrilateral3D(p0, p1, p2, p3) {}
  explicit Quadrilateral2D(std::istream& in) : Quadrilateral3D(in) {}
  explicit Quadrilateral2D(std::streambuf& in) : Quadrilateral3D(in) {}

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  int locate(const Vec2& point, float* uv) const;
  // Up to two pieces (count 1 merges them); the number written.
  int cutBySegment(const Vec2& a, const Vec2& b, CutPiece* pieces, int count) const;
};

using AreaSectionRef = PinnedRef<AreaSection>;
