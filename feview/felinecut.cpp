/*
 * Reads, writes, labels and trims straight cuts through a view, and builds, copies and compares
 * the segments a cut holds as members. Reading goes down the class chain: the part, then start and
 * end, then a plane cut's reference; the writers keep the same order. A reference can be resolved
 * only while feviewGlobals.currentBexa3DView is set. Trimming visits the segments twice, to
 * measure their extent and, once the ends have moved, to shift their positions.
 */
#include "feview/felinecut.h"

#include <cmath>
#include <cstring>

#include "feview/bexa3d.h"
#include "feview/festate.h"

CLASSLIB_DEFINE_CLASS(FEViewLineCut, "FEViewLineCut", 566);
CLASSLIB_DEFINE_CLASS(FEViewPlaneLineCut, "FEViewPlaneLineCut", 585);
CLASSLIB_DEFINE_CLASS(FEViewLineCutAreaSegment, "FEViewLineCutAreaSegment", 567);

namespace {

const char kNoReference[] = "*NULL*";

const FEViewLineCutAreaSegment* As_Segment(const Geometric* g) {
  if (!g) return nullptr;
  return static_cast<const FEViewLineCutAreaSegment*>(
      const_cast<Geometric*>(g)->castdown(&FEViewLineCutAreaSegment::staticClassDesc));
}

struct Extent {
  int count = 0;
  float minPos = 0, maxPos = 0;
};

bool Measure(Geometric* m, void* data) {
  auto& e = *static_cast<Extent*>(data);
  if (const FEViewLineCutAreaSegment* s = As_Segment(m)) {
    // The first segment sets both bounds; compared with the initial 0 instead, segments from 2 to
    // 8 would give a minimum of 0.
    if (e.count == 0) {
      e.minPos = s->startParameter();
      e.maxPos = s->endParameter();
    } else {
      // Only starts feed the minimum and only ends the maximum, so a segment's start parameter
      // must not exceed its end.
      e.minPos = std::min(e.minPos, s->startParameter());
      e.maxPos = std::max(e.maxPos, s->endParameter());
    }
    ++e.count;
  }
  return true;
}

bool Shift(Geometric* m, void* data) {
  float by = *static_cast<float*>(data);
  if (auto* s = const_cast<FEViewLineCutAreaSegment*>(As_Segment(m))) {
    s->startPosition -= by;
    s->endPosition -= by;
  }
  return true;
}

// The referenced object in the current view: the first member, depth first,
// of exactly that class with that idNumber.
Geometric* Resolve(const ClassDesc* cls, int number) {
  BEXA3DView* view = feviewGlobals.currentBexa3DView;
  return view ? view->findByNumber(number, cls, true) : nullptr;
}

}  // namespace

// --- FEViewLineCut -----------------------------------------------------------------------------

FEViewLineCut::FEViewLineCut(std::istream& in, const FEViewMemberReader* reader) : FEViewPosition(in, reader) {
  Read_Cut(in);
}
FEViewLineCut::FEViewLineCut(std::streambuf& in, const FEViewMemberReader* reader) : FEViewPosition(in, reader) {
  Read_Cut(in);
}

void FEViewLineCut::Read_Cut(std::istream& in) {
  // Cleared before anything is read, so an object read a second time drops its old reference.
  // Read_Reference relies on this null when it returns early.
  referencedObject = nullptr;
  start.readText(in);
  end.readText(in);
}

void FEViewLineCut::Read_Cut(std::streambuf& in) {
  referencedObject = nullptr;
  start.readBin(in);
  end.readBin(in);
}

Thing* FEViewLineCut::newInstance() const { return new FEViewLineCut(); }
// The clone points to the same referencedObject; a cut does not own it and does not delete it.
Thing* FEViewLineCut::clone() const { return new FEViewLineCut(*this, CloneTag{}); }
TextReaderFn FEViewLineCut::textReader() const { return createFromText; }
BinReaderFn FEViewLineCut::binReader() const { return createFromBin; }

void FEViewLineCut::writeText(std::ostream& out) const {
  Write_Part(out);
  start.writeText(out);
  end.writeText(out);
}

void FEViewLineCut::writeBin(std::streambuf& out) const {
  Write_Part(out);
  start.writeBin(out);
  end.writeBin(out);
}

void FEViewLineCut::readText(std::istream& in) {
  FEViewPosition::readText(in);
  Read_Cut(in);
}

void FEViewLineCut::readBin(std::streambuf& in) {
  FEViewPosition::readBin(in);
  Read_Cut(in);
}

char* FEViewLineCut::copyLabel(char* buffer, int length) const {
  if (length <= 0 || !buffer) return nullptr;
  // "Schnitt" and its terminator take 8 bytes; a shorter buffer gets a cut text, length 5 giving
  // "Schn". From 10 on the id can be cut: 12 needs 11 bytes.
  if (length <= 9) {
    std::snprintf(buffer, static_cast<size_t>(length), "Schnitt");
    return buffer;
  }
  std::snprintf(buffer, static_cast<size_t>(length), "Schnitt %d", id);
  return buffer;
}

Thing* FEViewLineCut::createFromText(std::istream& in) {
  // The null reader selects the group form for the members. Success means good(), so a last number
  // that touches the end of the stream fails as well.
  return Create_Text_Checked<FEViewLineCut>(in, static_cast<const FEViewMemberReader*>(nullptr));
}
Thing* FEViewLineCut::createFromBin(std::streambuf& in) {
  return Create_Bin_Checked<FEViewLineCut>(in, static_cast<const FEViewMemberReader*>(nullptr));
}

// Turns the lowest start and highest end of the segments into fractions of the cut's length. With
// a cut 0..10 and segments 2..5 and 5..8 these are 0.2 and 0.8: the cut becomes 2..8, the segments
// 0..3 and 3..6.
int FEViewLineCut::trimToSegments() {
  Extent e;
  forEachRecursive(Measure, &e, true, false);
  if (e.count == 0) return 0;
  long double dx = static_cast<long double>(end.x) - start.x, dy = static_cast<long double>(end.y) - start.y,
              dz = static_cast<long double>(end.z) - start.z;
  long double squared = dx * dx + dy * dy + dz * dz;
  // A cut without length has no direction and would divide by zero; written as a negation, the
  // test also catches NaN.
  if (!(squared > 0)) return e.count;
  long double length = std::sqrt(squared);
  long double a = e.minPos / length, b = e.maxPos / length;
  if (a <= 0 && b >= 1) return e.count;
  // Both new ends are measured from the old start. Taken from the moved start, the end in the
  // example would be 2 + 0.8 * 10 = 10 instead of 8.
  Vec3 s = start;
  if (a > 0) start = Vec3{static_cast<float>(s.x + a * dx), static_cast<float>(s.y + a * dy),
                          static_cast<float>(s.z + a * dz)};
  if (b < 1) end = Vec3{static_cast<float>(s.x + b * dx), static_cast<float>(s.y + b * dy),
                        static_cast<float>(s.z + b * dz)};
  float by = e.minPos;
  return forEachRecursive(Shift, &by, true, false) ? 1 : 0;
}

Vec3 FEViewLineCut::startPoint() const { return referencedObject ? referencedObject->transformPoint2(start) : start; }
Vec3 FEViewLineCut::endPoint() const { return referencedObject ? referencedObject->transformPoint2(end) : end; }

// --- FEViewPlaneLineCut ---------------------------------------------------------------------------

FEViewPlaneLineCut::FEViewPlaneLineCut(std::istream& in, const FEViewMemberReader* reader)
    : FEViewLineCut(in, reader) {
  Read_Reference(in);
}
FEViewPlaneLineCut::FEViewPlaneLineCut(std::streambuf& in, const FEViewMemberReader* reader)
    : FEViewLineCut(in, reader) {
  Read_Reference(in);
}

void FEViewPlaneLineCut::Read_Reference(std::istream& in) {
  std::string name;
  int number = -1;
  in >> name >> number;
  // Both words are taken before the marker is tested, so the -1 after *NULL* is consumed too.
  if (!in || name == kNoReference) return;
  const ClassDesc* cls = findClassDescByName(name.c_str());
  if (!cls) {
    // badbit makes Create_Text_Checked delete the cut and answer null. A known class without a
    // current view is no error and gives a null reference.
    in.setstate(std::ios::badbit);
    return;
  }
  referencedObject = Resolve(cls, number);
}

void FEViewPlaneLineCut::Read_Reference(std::streambuf& in) {
  int32_t classNumber = 0, number = -1;
  readBinInt(in, classNumber);
  readBinInt(in, number);
  // Binary reading reports through binaryStreamOk, not through the stream. Class number 0 means no
  // reference.
  if (!binaryStreamOk || classNumber == 0) return;
  const ClassDesc* cls = findClassDescByNumber(classNumber);
  if (!cls) {
    binaryStreamOk = false;
    return;
  }
  referencedObject = Resolve(cls, number);
}

Thing* FEViewPlaneLineCut::newInstance() const { return new FEViewPlaneLineCut(); }
Thing* FEViewPlaneLineCut::clone() const { return new FEViewPlaneLineCut(*this, CloneTag{}); }
TextReaderFn FEViewPlaneLineCut::textReader() const { return createFromText; }
BinReaderFn FEViewPlaneLineCut::binReader() const { return createFromBin; }

void FEViewPlaneLineCut::writeText(std::ostream& out) const {
  FEViewLineCut::writeText(out);
  if (referencedObject)
    writeIdText(out, referencedObject);
  else
    out << kNoReference << " -1\n";
}

void FEViewPlaneLineCut::writeBin(std::streambuf& out) const {
  FEViewLineCut::writeBin(out);
  if (referencedObject) {
    writeIdBin(out, referencedObject);
  } else {
    writeBinInt(out, 0);
    writeBinInt(out, -1);
  }
}

void FEViewPlaneLineCut::readText(std::istream& in) {
  // Must come first: it ends in Read_Cut, which would wipe a reference read earlier.
  FEViewLineCut::readText(in);
  Read_Reference(in);
}

void FEViewPlaneLineCut::readBin(std::streambuf& in) {
  FEViewLineCut::readBin(in);
  Read_Reference(in);
}

Thing* FEViewPlaneLineCut::createFromText(std::istream& in) {
  return Create_Text_Checked<FEViewPlaneLineCut>(in, static_cast<const FEViewMemberReader*>(nullptr));
}
Thing* FEViewPlaneLineCut::createFromBin(std::streambuf& in) {
  return Create_Bin_Checked<FEViewPlaneLineCut>(in, static_cast<const FEViewMemberReader*>(nullptr));
}

// --- FEViewLineCutAreaSegment --------------------------------------------------------------------

FEViewLineCutAreaSegment::FEViewLineCutAreaSegment(int32_t number, Area* area, const Parameters& p) {
  const float uvStart[2] = {p.uStart, p.vStart};
  const float uvEnd[2] = {p.uEnd, p.vEnd};
  startOnArea = PointOnArea(area, uvStart);
  endOnArea = PointOnArea(area, uvEnd);
  // The line keeps the addresses of this object's own points, so these are filled first. {2, 0, 0,
  // 5, 1, 0} runs from position 2 at uv (0, 0) to 5 at (1, 0).
  static_cast<LineSegment&>(*this) = LineSegment(&startOnArea, &endOnArea);
  id = number;
  startPosition = p.tStart;
  endPosition = p.tEnd;
}

FEViewLineCutAreaSegment::FEViewLineCutAreaSegment(const FEViewLineCutAreaSegment& other)
    : FEViewLineEdge(other), startOnArea(other.startOnArea), endOnArea(other.endOnArea) {
  // An end inside the source is redirected to the copy's own point, or it would dangle once the
  // source is deleted. An end elsewhere stays shared.
  Point* from = other.fromPoint() == &other.startOnArea ? &startOnArea : other.fromPoint();
  Point* to = other.toPoint() == &other.endOnArea ? &endOnArea : other.toPoint();
  static_cast<LineSegment&>(*this) = LineSegment(from, to);
}

Thing* FEViewLineCutAreaSegment::newInstance() const { return new FEViewLineCutAreaSegment(); }
Thing* FEViewLineCutAreaSegment::clone() const { return new FEViewLineCutAreaSegment(*this); }
TextReaderFn FEViewLineCutAreaSegment::textReader() const { return createFromText; }
BinReaderFn FEViewLineCutAreaSegment::binReader() const { return createFromBin; }
Thing* FEViewLineCutAreaSegment::createFromText(std::istream& in) {
  return Create_Text_Checked<FEViewLineCutAreaSegment>(in);
}
Thing* FEViewLineCutAreaSegment::createFromBin(std::streambuf& in) {
  return Create_Bin_Checked<FEViewLineCutAreaSegment>(in);
}

MinMax FEViewLineCutAreaSegment::valueRange(int* status, int selector, int arg) const {
  int st = 0;
  float first = static_cast<float>(startOnArea.valueAt(&st, selector, arg));
  float second = 0;
  // The second end is asked only after the first succeeded, so the status reported is that of the
  // first failure.
  if (st == statusOk) second = static_cast<float>(endOnArea.valueAt(&st, selector, arg));
  if (status) *status = st;
  if (st != statusOk) return MinMax();
  return MinMax(std::min(first, second), std::max(first, second));
}

// Any LineSegment is ordered by its parameters, not just a cut's own; null counts as another
// object. 2..5 comes before 5..8, and 2..4 before 2..5.
int compareSegmentsAlongCut(const Geometric* a, const Geometric* b) {
  auto as_line = [](const Geometric* g) {
    return g ? static_cast<const LineSegment*>(const_cast<Geometric*>(g)->castdown(&LineSegment::staticClassDesc))
             : nullptr;
  };
  const LineSegment* sa = as_line(a);
  const LineSegment* sb = as_line(b);
  if (!sa || !sb) {
    if (sa) return -1;
    if (sb) return 1;
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  if (sa->startParameter() != sb->startParameter()) return sa->startParameter() < sb->startParameter() ? -1 : 1;
  if (sa->endParameter() != sb->endParameter()) return sa->endParameter() < sb->endParameter() ? -1 : 1;
  return 0;
}
