// Edges of a result view: straight segments between two shared vertices
// (not owned) with an object descriptor. Values along an edge are the
// segment's: linear between the end points' values. A line edge also keeps
// where its ends lie along its line (a beam's axis, a cut), answered as the
// segment's start and end parameter.
//
// Text form: «id», then the segment's two end points (shared-object
// forms); a line edge adds its start and end position, a line each.
// Binary: id, the end points, the two positions as floats.
//
//   FEViewEdge (553), FEViewAreaEdge (573), FEViewLineEdge (571)
#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

#include "feview/fedesc.h"
#include "geom/segment.h"

class FEViewEdge : public LineSegment, public FEViewObjectDesc {
  CLASSLIB_CLASS(FEViewEdge, LineSegment)

 public:
  FEViewEdge() = default;
  // Key null; the points are shared, not owned.
  FEViewEdge(int32_t number, Point* start, Point* end) : LineSegment(start, end) { id = number; }
  explicit FEViewEdge(std::istream& in);
  explicit FEViewEdge(std::streambuf& in);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;
  FEVIEW_DESCRIPTOR_SLOTS

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

 protected:
  void Read_Edge(std::istream& in);
  void Read_Edge(std::streambuf& in);
};

class FEViewAreaEdge : public FEViewEdge {
  CLASSLIB_CLASS(FEViewAreaEdge, FEViewEdge)

 public:
  FEViewAreaEdge() = default;
  FEViewAreaEdge(int32_t number, Point* start, Point* end) : FEViewEdge(number, start, end) {}
  explicit FEViewAreaEdge(std::istream& in) : FEViewEdge(in) {}
  explicit FEViewAreaEdge(std::streambuf& in) : FEViewEdge(in) {}

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);
};

class FEViewLineEdge : public FEViewEdge {
  CLASSLIB_CLASS(FEViewLineEdge, FEViewEdge)

 public:
  FEViewLineEdge() = default;
  FEViewLineEdge(int32_t number, Point* start, Point* end, float startPos, float endPos)
      : FEViewEdge(number, start, end), startPosition(startPos), endPosition(endPos) {}
  explicit FEViewLineEdge(std::istream& in);
  explicit FEViewLineEdge(std::streambuf& in);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;

  float startParameter() const override { return startPosition; }
  float endParameter() const override { return endPosition; }

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  float startPosition = 0;
  float endPosition = 0;

 protected:
  void Read_Line_Edge(std::istream& in);
  void Read_Line_Edge(std::streambuf& in);
  void Write_Line_Edge(std::ostream& out) const;
  void Write_Line_Edge(std::streambuf& out) const;
};
