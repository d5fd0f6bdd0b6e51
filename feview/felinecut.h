// Line cuts: a straight line laid through a view. Where it crosses area
// elements the cut holds segments, each the piece of the line inside one
// area with both ends as points on that area; values along the cut come
// from the areas at those points. A segment's start and end positions are
// its ends' distances from the cut's start. A plane cut also refers to
// another object of the view.
//
// Text form of a cut: the part's form, then start and end ("x y z" a line
// each); a plane cut adds its reference: the referenced object's class
// name and idNumber ("*NULL* -1" for none), resolved on reading in the
// current view (read also without one, then left null). Binary: the part,
// six floats, the class number (0 for none) and idNumber.
//
//   FEViewLineCut (566): trimToSegments, startPoint, endPoint, label
//     "Schnitt <id>"
//   FEViewPlaneLineCut (585)
//   FEViewLineCutAreaSegment (567); compareSegmentsAlongCut
#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

#include "feview/feedge.h"
#include "feview/fepart.h"
#include "geom/pointonarea.h"

class FEViewLineCut : public FEViewPosition {
  CLASSLIB_CLASS(FEViewLineCut, FEViewPosition)

 public:
  FEViewLineCut() = default;
  FEViewLineCut(std::istream& in, const FEViewMemberReader* reader);
  FEViewLineCut(std::streambuf& in, const FEViewMemberReader* reader);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;
  // "Schnitt", a blank and the id; "Schnitt" alone into 9 bytes or fewer.
  char* copyLabel(char* buffer, int length) const override;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  // Moves start and end to the extent of the segments (positions shifted
  // to start at 0); the number of segments, or what the shifting visit
  // answers when something moved.
  int trimToSegments();
  // start and end through the referenced object's transformPoint2.
  Vec3 startPoint() const;
  Vec3 endPoint() const;

  Vec3 start{0, 0, 0};
  Vec3 end{0, 0, 0};
  Geometric* referencedObject = nullptr;

 protected:
  FEViewLineCut(const FEViewLineCut& other, CloneTag tag)
      : FEViewPosition(other, tag), start(other.start), end(other.end), referencedObject(other.referencedObject) {}
  void Read_Cut(std::istream& in);
  void Read_Cut(std::streambuf& in);
};

class FEViewPlaneLineCut : public FEViewLineCut {
  CLASSLIB_CLASS(FEViewPlaneLineCut, FEViewLineCut)

 public:
  FEViewPlaneLineCut() = default;
  FEViewPlaneLineCut(std::istream& in, const FEViewMemberReader* reader);
  FEViewPlaneLineCut(std::streambuf& in, const FEViewMemberReader* reader);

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

 private:
  FEViewPlaneLineCut(const FEViewPlaneLineCut& other, CloneTag tag) : FEViewLineCut(other, tag) {}
  void Read_Reference(std::istream& in);
  void Read_Reference(std::streambuf& in);
};

class FEViewLineCutAreaSegment : public FEViewLineEdge {
  CLASSLIB_CLASS(FEViewLineCutAreaSegment, FEViewLineEdge)

 public:
  // {tStart, uStart, vStart, tEnd, uEnd, vEnd}
  struct Parameters {
    float tStart, uStart, vStart, tEnd, uEnd, vEnd;
  };

  FEViewLineCutAreaSegment() = default;
  // Its ends are its own points on the area.
  FEViewLineCutAreaSegment(int32_t id, Area* area, const Parameters& p);
  explicit FEViewLineCutAreaSegment(std::istream& in) : FEViewLineEdge(in) {}
  explicit FEViewLineCutAreaSegment(std::streambuf& in) : FEViewLineEdge(in) {}
  // Ends that were the source's own points become the copy's own.
  FEViewLineCutAreaSegment(const FEViewLineCutAreaSegment& other);
  FEViewLineCutAreaSegment& operator=(const FEViewLineCutAreaSegment&) = delete;

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // The areas' values at both ends: {min, max} when both answer status 1,
  // else empty with the failing status.
  MinMax valueRange(int* status, int selector, int arg) const override;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  PointOnArea startOnArea;
  PointOnArea endOnArea;
};

// Segments by start, then end parameter; other objects after them (by
// address).
int compareSegmentsAlongCut(const Geometric* a, const Geometric* b);
