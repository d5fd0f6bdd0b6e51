// Bounded curves. CurveSegment is a Curve with a start and an end parameter,
// start and end points and a length. LineSegment, the straight segment
// between two shared Point objects, is what the view edges derive from;
// TrimmedCurve is the piece of a basis curve between two basis parameters;
// CurveSegmentLink forwards everything to another segment;
// CurveSegmentInstance is a segment placed by a similarity placement (its
// points, boxes and lengths are placed, its derivatives, frames and values
// are passed through unplaced). No segment owns the points, curves or
// segments it refers to. The shared null segment (both ends the shared null
// point) is the default of links, instances and area-section edges.
//
// Referenced objects are written and read through the shared-object forms;
// one read of another class (reported, 0x2004) or the null object is
// replaced by the default: the shared null point, the shared unit line, the
// shared null segment.
//
//   CurveSegment (121, abstract): length, startPoint, endPoint,
//     startParameter, endParameter (also startStation, endStation)
//   LineSegment (126), TrimmedCurve (129), CurveSegmentInstance (221),
//   CurveSegmentLink (321); sharedNullSegment; CurveSegmentRef
#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

#include "geom/curve.h"
#include "geom/point.h"

class CurveSegment : public Curve {
  CLASSLIB_CLASS(CurveSegment, Curve)

 public:
  // arcLength(startParameter, endParameter).
  virtual long double length() const;
  virtual Vec3 startPoint() const;
  virtual Vec3 endPoint() const;
  // 0 and 1 here.
  virtual float startParameter() const;
  virtual float endParameter() const;
  float startStation() const { return startParameter(); }
  float endStation() const { return endParameter(); }
  // Start and end point equal (exactly) in x, y and z.
  bool isClosed() const override;

 protected:
  constexpr CurveSegment() = default;
};

class LineSegment : public CurveSegment {
  CLASSLIB_CLASS(LineSegment, CurveSegment)

 public:
  // Both ends the shared null point.
  LineSegment();
  // The points are kept as given (not copied, not owned); null means the
  // shared null point.
  LineSegment(Point* start, Point* end);
  // The body readers that derived classes chain to: both ends through the
  // shared-object forms.
  explicit LineSegment(std::istream& in);
  explicit LineSegment(std::streambuf& in);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;
  // The body writers that derived classes chain to.
  void writeTextBody(std::ostream& out) const;
  void writeBinBody(std::streambuf& out) const;
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  // The larger of the two points'.
  int spaceDimension() const override;
  BoundingBox boundingBox() const override;
  Vec3 pointAt(float t) const override;
  Vec3 derivative(float t) const override;
  BoundingBox boundingBoxBetween(float t0, float t1) const override;
  long double arcLength(float t0, float t1) const override;
  // Foot clamped into [0, 1].
  long double distanceToPoint(const Vec3& p, float* foot) const override;
  // Start and end are one Point object.
  bool isClosed() const override;
  // Linear between the end points' values; a status other than 1 answers 0.
  long double valueAtParameter(float t, int* status, int selector, int arg) const override;
  Vec3 vectorValueAtParameter(float t, int* status, int selector, int arg) const override;
  // The start point's answer, united with the end point's when it was 1.
  MinMax valueRange(int* status, int selector, int arg) const override;
  MinMaxArray valueRanges(int* status, const SelectorList& list, int arg) const override;
  BoundingBox vectorRange(int* status, int selector, int arg) const override;
  // measure = length, integral = length (vA + vB) / 2.
  GeoIntegral integrate(int selector, int arg) const override;
  long double length() const override;

  Point* fromPoint() const { return start_; }
  Point* toPoint() const { return end_; }

 private:
  void Read_Ends(std::istream& in);
  void Read_Ends(std::streambuf& in);

  Point* start_;
  Point* end_;
};

class TrimmedCurve : public CurveSegment {
  CLASSLIB_CLASS(TrimmedCurve, CurveSegment)

 public:
  // The shared unit line from 0 to 1.
  TrimmedCurve();
  // The basis (not owned; null: the shared unit line) from t0 to t1.
  TrimmedCurve(Curve* basis, float t0, float t1);
  explicit TrimmedCurve(std::istream& in);
  explicit TrimmedCurve(std::streambuf& in);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // start and span, each on a line, then the basis.
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  int spaceDimension() const override;
  Vec3 pointAt(float t) const override;
  // The basis derivative, negated when the span is negative (not scaled).
  Vec3 derivative(float t) const override;
  Frame3 frameAt(float t) const override;
  BoundingBox boundingBox() const override;
  BoundingBox boundingBoxBetween(float t0, float t1) const override;
  long double arcLength(float t0, float t1) const override;
  // The basis distance within the trimmed range; the foot in own parameters.
  long double distanceToPoint(const Vec3& p, float* foot) const override;
  long double length() const override;
  Vec3 startPoint() const override;
  Vec3 endPoint() const override;

  Curve* basis() const { return basis_; }
  float start() const { return start_; }
  float span() const { return span_; }

 private:
  float Basis_Parameter(float t) const;
  void Read_Basis(Thing* object);

  Curve* basis_;
  float start_ = 0;
  float span_ = 1;
};

class CurveSegmentLink : public CurveSegment {
  CLASSLIB_CLASS(CurveSegmentLink, CurveSegment)

 public:
  CurveSegmentLink();
  // The segment is not owned; null means the shared null segment.
  explicit CurveSegmentLink(CurveSegment* segment);
  explicit CurveSegmentLink(std::istream& in);
  explicit CurveSegmentLink(std::streambuf& in);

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
  const char* label() const override;
  const char* name() const override;
  char* copyLabel(char* buffer, int length) const override;
  char* copyName(char* buffer, int length) const override;
  int number() const override;
  Vec3 pointAt(float t) const override;
  Vec3 derivative(float t) const override;
  Frame3 frameAt(float t) const override;
  BoundingBox boundingBoxBetween(float t0, float t1) const override;
  Vec2 pointAt2D(float t) const override;
  Vec2 derivative2D(float t) const override;
  Frame2 frameAt2D(float t) const override;
  FloatRect boundingRectBetween(float t0, float t1) const override;
  long double arcLength(float t0, float t1) const override;
  long double distanceToPoint(const Vec3& p, float* foot) const override;
  long double distanceToPointBetween(float t0, float t1, const Vec3& p, float* foot) const override;
  bool isClosed() const override;
  long double valueAtParameter(float t, int* status, int selector, int arg) const override;
  Vec3 vectorValueAtParameter(float t, int* status, int selector, int arg) const override;
  long double length() const override;
  Vec3 startPoint() const override;
  Vec3 endPoint() const override;
  float startParameter() const override;
  float endParameter() const override;

  CurveSegment* segment() const { return segment_; }

 private:
  CurveSegment* segment_;
};

class CurveSegmentInstance : public CurveSegment {
  CLASSLIB_CLASS(CurveSegmentInstance, CurveSegment)

 public:
  CurveSegmentInstance();
  // The segment is not owned; null means the shared null segment.
  CurveSegmentInstance(const Placement3D& placement, CurveSegment* segment);
  explicit CurveSegmentInstance(std::istream& in);
  explicit CurveSegmentInstance(std::streambuf& in);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // The placement's form, then the segment.
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  int spaceDimension() const override;
  int topologicalDimension() const override;
  // The segment's box, its corners placed.
  BoundingBox boundingBox() const override;
  MinMax valueRange(int* status, int selector, int arg) const override;
  BoundingBox vectorRange(int* status, int selector, int arg) const override;
  int rangeStatus(int selector, int arg) const override;
  int vectorRangeStatus(int selector, int arg) const override;
  Vec3 pointAt(float t) const override;
  Vec3 derivative(float t) const override;
  Frame3 frameAt(float t) const override;
  // Times the placement's scale.
  long double arcLength(float t0, float t1) const override;
  // The segment's distance of the unplaced point, times the scale.
  long double distanceToPoint(const Vec3& p, float* foot) const override;
  bool isClosed() const override;
  long double valueAtParameter(float t, int* status, int selector, int arg) const override;
  Vec3 vectorValueAtParameter(float t, int* status, int selector, int arg) const override;
  long double length() const override;
  Vec3 startPoint() const override;
  Vec3 endPoint() const override;
  float startParameter() const override;
  float endParameter() const override;

  const Placement3D& placement() const { return placement_; }
  CurveSegment* segment() const { return segment_; }

 private:
  Placement3D placement_;
  CurveSegment* segment_;
};

// The LineSegment between the shared null point and itself; never deleted.
extern LineSegment* const sharedNullSegment;

using CurveSegmentRef = PinnedRef<CurveSegment>;
