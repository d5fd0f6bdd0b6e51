/*
 * Implements curve segments: a straight line between two Points, a stretch of a basis curve, and
 * two wrappers around another segment. CurveSegment derives length, ends and closedness from
 * pointAt, arcLength and the parameter range, and the other classes replace these where they have
 * a more direct answer. TrimmedCurve maps its own parameter to that of its basis, CurveSegmentLink
 * forwards calls unchanged, and CurveSegmentInstance applies a placement to points and lengths.
 * Constructors and readers put a shared default object in place of a missing one, so the methods
 * follow their pointers without testing for null. Each reader must take its items in the order the
 * matching writer put them.
 */
#include "geom/segment.h"

#include <algorithm>
#include <cmath>

#include "classlib/sessions.h"
#include "geom/geom_internal.h"

using namespace geom_internal;

CLASSLIB_DEFINE_CLASS(CurveSegment, "CurveSegment", 121);
CLASSLIB_DEFINE_CLASS(LineSegment, "LineSegment", 126);
CLASSLIB_DEFINE_CLASS(TrimmedCurve, "TrimmedCurve", 129);
CLASSLIB_DEFINE_CLASS(CurveSegmentInstance, "CurveSegmentInstance", 221);
CLASSLIB_DEFINE_CLASS(CurveSegmentLink, "CurveSegmentLink", 321);

namespace {
LineSegment g_null_segment;

// Starting from a box that holds only a and then including b means the ends may come in any order:
// (3, 0, 0) and (1, 2, 0) span x from 1 to 3 and y from 0 to 2.
BoundingBox Segment_Box_Of(const Vec3& a, const Vec3& b) {
  BoundingBox box(a, a);
  box.include(b);
  return box;
}

// The pointer constructors of CurveSegmentLink and CurveSegmentInstance go through here, which is
// what allows their methods to use segment_ unchecked.
CurveSegment* Segment_Or_Null(CurveSegment* segment) { return segment ? segment : sharedNullSegment; }
}  // namespace

// The address of a static object is a constant, so this pointer has its value before any dynamic
// initialization runs. The segment behind it is usable only once its own constructor has run.
LineSegment* const sharedNullSegment = &g_null_segment;

// --- CurveSegment ------------------------------------------------------------------

long double CurveSegment::length() const { return arcLength(startParameter(), endParameter()); }
Vec3 CurveSegment::startPoint() const { return pointAt(startParameter()); }
Vec3 CurveSegment::endPoint() const { return pointAt(endParameter()); }
// The default range is 0 to 1. The base versions of length, startPoint and endPoint ask for the
// range through these two methods, so a class with another range has to replace both.
float CurveSegment::startParameter() const { return 0; }
float CurveSegment::endParameter() const { return 1; }

// Compares coordinates exactly, without a tolerance: ends that differ only by rounding count as
// open, and so does a curve with a NaN coordinate.
bool CurveSegment::isClosed() const {
  Vec3 a = startPoint(), b = endPoint();
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

// --- LineSegment -------------------------------------------------------------------

LineSegment::LineSegment() : start_(sharedNullPoint), end_(sharedNullPoint) {}

// A null argument is replaced by sharedNullPoint, since the methods below read both ends without a
// check.
LineSegment::LineSegment(Point* start, Point* end)
    : start_(start ? start : sharedNullPoint), end_(end ? end : sharedNullPoint) {}

// Delegating to the default constructor gives both ends a valid Point before reading starts.
LineSegment::LineSegment(std::istream& in) : LineSegment() { Read_Ends(in); }
LineSegment::LineSegment(std::streambuf& in) : LineSegment() { Read_Ends(in); }

// The start comes first, as in writeTextBody. The two reads must stay separate statements in this
// order, because each advances the stream.
void LineSegment::Read_Ends(std::istream& in) {
  start_ = Shared_As<Point>(readSharedText(in), sharedNullPoint);
  end_ = Shared_As<Point>(readSharedText(in), sharedNullPoint);
}

void LineSegment::Read_Ends(std::streambuf& in) {
  start_ = Shared_As<Point>(readSharedBin(in), sharedNullPoint);
  end_ = Shared_As<Point>(readSharedBin(in), sharedNullPoint);
}

Thing* LineSegment::newInstance() const { return new LineSegment(); }
Thing* LineSegment::clone() const { return new LineSegment(*this); }
TextReaderFn LineSegment::textReader() const { return createFromText; }
BinReaderFn LineSegment::binReader() const { return createFromBin; }
// The leading :: is needed: inside the class the plain name finds this static member, which is not
// a template and hides the global one.
Thing* LineSegment::createFromText(std::istream& in) { return ::createFromText<LineSegment>(in); }
Thing* LineSegment::createFromBin(std::streambuf& in) { return ::createFromBin<LineSegment>(in); }

void LineSegment::writeTextBody(std::ostream& out) const {
  writeSharedText(out, start_);
  writeSharedText(out, end_);
}
void LineSegment::writeBinBody(std::streambuf& out) const {
  writeSharedBin(out, start_);
  writeSharedBin(out, end_);
}
void LineSegment::writeText(std::ostream& out) const { writeTextBody(out); }
void LineSegment::writeBin(std::streambuf& out) const { writeBinBody(out); }
void LineSegment::readText(std::istream& in) { Read_Ends(in); }
void LineSegment::readBin(std::streambuf& in) { Read_Ends(in); }

// A line from a planar point to a spatial one needs the larger space, so dimensions 2 and 3 give
// 3.
int LineSegment::spaceDimension() const {
  return std::max(start_->spaceDimension(), end_->spaceDimension());
}

// A straight line stays inside the box of its ends, so no point in between has to be looked at.
BoundingBox LineSegment::boundingBox() const { return Segment_Box_Of(start_->position(), end_->position()); }

// Weighting both ends, rather than adding t times the difference to a, gives exactly the stored
// ends at t = 0 and t = 1 for finite coordinates. From (0, 0, 0) to (4, 0, 0), t = 0.25 gives (1,
// 0, 0). The parameter is not clamped, so t = 2 lies beyond the end.
Vec3 LineSegment::pointAt(float t) const {
  X3 a(start_->position()), b(end_->position());
  long double s = t;
  return ((1 - s) * a + s * b).Store();
}

// The same for every t, as the line is linear in its parameter. It is the whole vector from start
// to end, not a unit vector, so its length is that of the segment.
Vec3 LineSegment::derivative(float) const { return (X3(end_->position()) - X3(start_->position())).Store(); }

// The limits may come in either order and may lie outside 0 to 1, where the line is simply
// extended.
BoundingBox LineSegment::boundingBoxBetween(float t0, float t1) const {
  X3 a(start_->position()), d = X3(end_->position()) - a;
  return Segment_Box_Of((a + static_cast<long double>(t0) * d).Store(), (a + static_cast<long double>(t1) * d).Store());
}

// On a straight line the arc is proportional to the parameter step: with length 10, going from
// 0.75 to 0.25 gives 0.5 * 10 = 5. The absolute value makes the order of the limits irrelevant.
long double LineSegment::arcLength(float t0, float t1) const {
  return std::fabs(static_cast<long double>(t1) - t0) * length();
}

// Must measure the ends directly. The inherited length calls arcLength, and arcLength above calls
// length, so without this version the two would call each other without end.
long double LineSegment::length() const { return Length(X3(end_->position()) - X3(start_->position())); }

// Projects p onto the line, limits the parameter to the segment and measures from there. For the
// line from (0, 0, 0) to (4, 0, 0), p = (1, 3, 0) gives t = 4/16 = 0.25 and distance 3, while p =
// (6, 0, 0) gives 1.5, cut to 1, and distance 2. The foot is returned as a parameter, not as a
// point, and may be null if not wanted.
long double LineSegment::distanceToPoint(const Vec3& p, float* foot) const {
  X3 a(start_->position());
  X3 d = X3(end_->position()) - a, w = X3(p) - a;
  long double g = Dot(d, d);
  // When both ends coincide g is 0; t = 0 then avoids the division and the distance is taken to
  // the start.
  long double t = g > 0 ? Dot(w, d) * (1 / g) : 0;
  if (t > 1) t = 1;
  // The negated test also catches NaN, which would pass a plain t < 0 and end up in the foot.
  if (!(t >= 0)) t = 0;
  if (foot) *foot = static_cast<float>(t);
  return Length(w - t * d);
}

bool LineSegment::isClosed() const { return start_ == end_; }

long double LineSegment::valueAtParameter(float t, int* status, int selector, int arg) const {
  int local = 0;
  // Callers may pass a null status. The local variable takes its place so that the checks after
  // each call still have something to read.
  int* s = status ? status : &local;
  long double va = start_->valueAt(s, selector, arg);
  // A failing start ends the work before the end point is asked, and the caller gets 0 with the
  // reason left in status.
  if (*s != statusOk) return 0;
  long double vb = end_->valueAt(s, selector, arg);
  if (*s != statusOk) return 0;
  const float fa = static_cast<float>(va);
  // Linear between the two ends: values 2 and 6 at t = 0.25 give 2 + 4 * 0.25 = 3.
  return fa + (vb - fa) * t;
}

Vec3 LineSegment::vectorValueAtParameter(float t, int* status, int selector, int arg) const {
  int local = 0;
  int* s = status ? status : &local;
  Vec3 va = start_->vectorValueAt(s, selector, arg);
  // Failure at either end yields the zero vector, so a caller has to look at status to tell it
  // from a real zero.
  if (*s != statusOk) return Vec3::zero;
  Vec3 vb = end_->vectorValueAt(s, selector, arg);
  if (*s != statusOk) return Vec3::zero;
  return (X3(va) + static_cast<long double>(t) * (X3(vb) - X3(va))).Store();
}

// A value that runs linearly between two ends takes its extremes there, so uniting the ranges of
// the two points covers the whole segment. If the start fails, its range is returned as it is and
// the end is not asked.
MinMax LineSegment::valueRange(int* status, int selector, int arg) const {
  int local = 0;
  int* s = status ? status : &local;
  MinMax r = start_->valueRange(s, selector, arg);
  if (*s == statusOk) r.unite(end_->valueRange(s, selector, arg));
  return r;
}

MinMaxArray LineSegment::valueRanges(int* status, const SelectorList& list, int arg) const {
  int local = 0;
  int* s = status ? status : &local;
  MinMaxArray r = start_->valueRanges(s, list, arg);
  // The end is asked with the same selector list as the start, so the two arrays correspond entry
  // by entry when they are united.
  if (*s == statusOk) r.uniteAll(end_->valueRanges(s, list, arg));
  return r;
}

// Each component is interpolated linearly, so the box around the two end vectors also holds the
// vectors in between.
BoundingBox LineSegment::vectorRange(int* status, int selector, int arg) const {
  int local = 0;
  int* s = status ? status : &local;
  BoundingBox r = start_->vectorRange(s, selector, arg);
  if (*s == statusOk) r.unite(end_->vectorRange(s, selector, arg));
  return r;
}

// The trapezoid rule is exact here because the value is linear along the line: length 10 with end
// values 2 and 6 gives 10 * 8 * 0.5 = 40. If either end fails, the result comes back early with
// only its status changed, so measure and integral must not be used before checking it.
GeoIntegral LineSegment::integrate(int selector, int arg) const {
  GeoIntegral r;
  long double va = start_->valueAt(&r.status, selector, arg);
  if (r.status != statusOk) return r;
  long double vb = end_->valueAt(&r.status, selector, arg);
  if (r.status != statusOk) return r;
  long double l = length();
  r.measure = static_cast<float>(l);
  r.integral = static_cast<float>(l * (static_cast<float>(va) + static_cast<float>(vb)) * 0.5L);
  return r;
}

// --- TrimmedCurve ------------------------------------------------------------------

TrimmedCurve::TrimmedCurve() : basis_(sharedUnitLine) {}

// Keeps the start and the signed span instead of both limits. With t0 = 0.75 and t1 = 0.25 the
// span is -0.5, and the curve runs backwards along its basis. A null basis becomes sharedUnitLine.
TrimmedCurve::TrimmedCurve(Curve* basis, float t0, float t1)
    : basis_(basis ? basis : sharedUnitLine),
      start_(t0),
      span_(static_cast<float>(static_cast<long double>(t1) - t0)) {}

TrimmedCurve::TrimmedCurve(std::istream& in) : TrimmedCurve() { readText(in); }
TrimmedCurve::TrimmedCurve(std::streambuf& in) : TrimmedCurve() { readBin(in); }

Thing* TrimmedCurve::newInstance() const { return new TrimmedCurve(); }
Thing* TrimmedCurve::clone() const { return new TrimmedCurve(*this); }
TextReaderFn TrimmedCurve::textReader() const { return createFromText; }
BinReaderFn TrimmedCurve::binReader() const { return createFromBin; }
Thing* TrimmedCurve::createFromText(std::istream& in) { return ::createFromText<TrimmedCurve>(in); }
Thing* TrimmedCurve::createFromBin(std::streambuf& in) { return ::createFromBin<TrimmedCurve>(in); }

void TrimmedCurve::writeText(std::ostream& out) const {
  Write_Line(out, {start_});
  // The second number stored is the span, not the end parameter. A reader that took it for the end
  // would be right only when the start is 0.
  Write_Line(out, {span_});
  writeSharedText(out, basis_);
}
void TrimmedCurve::readText(std::istream& in) {
  // Both numbers precede the basis in the stream, so they have to be read before it.
  Read_Each(in, start_, span_);
  Read_Basis(readSharedText(in));
}
void TrimmedCurve::writeBin(std::streambuf& out) const {
  Write_Bin_Each(out, start_, span_);
  writeSharedBin(out, basis_);
}
void TrimmedCurve::readBin(std::streambuf& in) {
  Read_Bin_Each(in, start_, span_);
  Read_Basis(readSharedBin(in));
}

// Shared by the text and the binary reader, so that both fall back to sharedUnitLine in the same
// way.
void TrimmedCurve::Read_Basis(Thing* object) { basis_ = Shared_As<Curve>(object, sharedUnitLine); }

// Maps 0 to 1 onto the stretch of the basis: start 2 and span 4 take t = 0.5 to 4. The end of the
// curve is computed as Basis_Parameter(1) throughout this class, so box, length and end point
// agree on it even where rounding the span has moved it slightly from the t1 given.
float TrimmedCurve::Basis_Parameter(float t) const {
  return static_cast<float>(start_ + static_cast<long double>(t) * span_);
}

int TrimmedCurve::spaceDimension() const { return basis_->spaceDimension(); }
Vec3 TrimmedCurve::pointAt(float t) const { return basis_->pointAt(Basis_Parameter(t)); }

Vec3 TrimmedCurve::derivative(float t) const {
  Vec3 d = basis_->derivative(Basis_Parameter(t));
  return span_ < 0 ? Vec3{-d.x, -d.y, -d.z} : d;
}

Frame3 TrimmedCurve::frameAt(float t) const {
  Frame3 f = basis_->frameAt(Basis_Parameter(t));
  if (span_ < 0) f.first = {-f.first.x, -f.first.y, -f.first.z};
  return f;
}

// For a curve that runs backwards the basis receives the larger parameter first, as it does in the
// other calls that pass both limits.
BoundingBox TrimmedCurve::boundingBox() const { return basis_->boundingBoxBetween(start_, Basis_Parameter(1)); }

BoundingBox TrimmedCurve::boundingBoxBetween(float t0, float t1) const {
  return basis_->boundingBoxBetween(Basis_Parameter(t0), Basis_Parameter(t1));
}

long double TrimmedCurve::arcLength(float t0, float t1) const {
  return basis_->arcLength(Basis_Parameter(t0), Basis_Parameter(t1));
}

long double TrimmedCurve::distanceToPoint(const Vec3& p, float* foot) const {
  float f = 0;
  long double d = basis_->distanceToPointBetween(start_, Basis_Parameter(1), p, &f);
  // The basis reports the foot in its own parameter; this undoes Basis_Parameter. With start 2 and
  // span 4, a foot at 3 becomes 0.25, and a negative span works out the same way. A zero span
  // would divide by 0, so the foot is then set to 0.
  if (foot) *foot = span_ == 0 ? 0.0f : static_cast<float>((static_cast<long double>(f) - start_) / span_);
  return d;
}

long double TrimmedCurve::length() const { return basis_->arcLength(start_, Basis_Parameter(1)); }
Vec3 TrimmedCurve::startPoint() const { return basis_->pointAt(start_); }
Vec3 TrimmedCurve::endPoint() const { return basis_->pointAt(Basis_Parameter(1)); }

// --- CurveSegmentLink -----------------------------------------------------------------

CurveSegmentLink::CurveSegmentLink() : segment_(sharedNullSegment) {}
CurveSegmentLink::CurveSegmentLink(CurveSegment* segment) : segment_(Segment_Or_Null(segment)) {}
CurveSegmentLink::CurveSegmentLink(std::istream& in) : CurveSegmentLink() { readText(in); }
CurveSegmentLink::CurveSegmentLink(std::streambuf& in) : CurveSegmentLink() { readBin(in); }

Thing* CurveSegmentLink::newInstance() const { return new CurveSegmentLink(); }
Thing* CurveSegmentLink::clone() const { return new CurveSegmentLink(*this); }
TextReaderFn CurveSegmentLink::textReader() const { return createFromText; }
BinReaderFn CurveSegmentLink::binReader() const { return createFromBin; }
Thing* CurveSegmentLink::createFromText(std::istream& in) { return ::createFromText<CurveSegmentLink>(in); }
Thing* CurveSegmentLink::createFromBin(std::streambuf& in) { return ::createFromBin<CurveSegmentLink>(in); }

void CurveSegmentLink::writeText(std::ostream& out) const { writeSharedText(out, segment_); }
void CurveSegmentLink::writeBin(std::streambuf& out) const { writeSharedBin(out, segment_); }
void CurveSegmentLink::readText(std::istream& in) {
  // Reading replaces the segment held so far, with sharedNullSegment as the fallback, so the link
  // still has a target to forward to.
  segment_ = Shared_As<CurveSegment>(readSharedText(in), sharedNullSegment);
}
void CurveSegmentLink::readBin(std::streambuf& in) {
  segment_ = Shared_As<CurveSegment>(readSharedBin(in), sharedNullSegment);
}

int CurveSegmentLink::spaceDimension() const { return segment_->spaceDimension(); }
// Label, name and number are those of the target too, so through these calls a link cannot be told
// from the segment it stands for.
const char* CurveSegmentLink::label() const { return segment_->label(); }
const char* CurveSegmentLink::name() const { return segment_->name(); }
char* CurveSegmentLink::copyLabel(char* buffer, int length) const { return segment_->copyLabel(buffer, length); }
char* CurveSegmentLink::copyName(char* buffer, int length) const { return segment_->copyName(buffer, length); }
int CurveSegmentLink::number() const { return segment_->number(); }
// The parameter goes through unchanged. Unlike a TrimmedCurve, a link has no range of its own.
Vec3 CurveSegmentLink::pointAt(float t) const { return segment_->pointAt(t); }
Vec3 CurveSegmentLink::derivative(float t) const { return segment_->derivative(t); }
Frame3 CurveSegmentLink::frameAt(float t) const { return segment_->frameAt(t); }
BoundingBox CurveSegmentLink::boundingBoxBetween(float t0, float t1) const {
  return segment_->boundingBoxBetween(t0, t1);
}
Vec2 CurveSegmentLink::pointAt2D(float t) const { return segment_->pointAt2D(t); }
Vec2 CurveSegmentLink::derivative2D(float t) const { return segment_->derivative2D(t); }
Frame2 CurveSegmentLink::frameAt2D(float t) const { return segment_->frameAt2D(t); }
FloatRect CurveSegmentLink::boundingRectBetween(float t0, float t1) const {
  return segment_->boundingRectBetween(t0, t1);
}
long double CurveSegmentLink::arcLength(float t0, float t1) const { return segment_->arcLength(t0, t1); }
long double CurveSegmentLink::distanceToPoint(const Vec3& p, float* foot) const {
  return segment_->distanceToPoint(p, foot);
}
long double CurveSegmentLink::distanceToPointBetween(float t0, float t1, const Vec3& p, float* foot) const {
  return segment_->distanceToPointBetween(t0, t1, p, foot);
}
bool CurveSegmentLink::isClosed() const { return segment_->isClosed(); }
long double CurveSegmentLink::valueAtParameter(float t, int* status, int selector, int arg) const {
  return segment_->valueAtParameter(t, status, selector, arg);
}
Vec3 CurveSegmentLink::vectorValueAtParameter(float t, int* status, int selector, int arg) const {
  return segment_->vectorValueAtParameter(t, status, selector, arg);
}
long double CurveSegmentLink::length() const { return segment_->length(); }
Vec3 CurveSegmentLink::startPoint() const { return segment_->startPoint(); }
Vec3 CurveSegmentLink::endPoint() const { return segment_->endPoint(); }
// The range is that of the target and need not be 0 to 1, so callers should ask for it rather than
// assume it.
float CurveSegmentLink::startParameter() const { return segment_->startParameter(); }
float CurveSegmentLink::endParameter() const { return segment_->endParameter(); }

// --- CurveSegmentInstance ----------------------------------------------------------------

CurveSegmentInstance::CurveSegmentInstance() : segment_(sharedNullSegment) {}
CurveSegmentInstance::CurveSegmentInstance(const Placement3D& placement, CurveSegment* segment)
    : placement_(placement), segment_(Segment_Or_Null(segment)) {}
CurveSegmentInstance::CurveSegmentInstance(std::istream& in) : CurveSegmentInstance() { readText(in); }
CurveSegmentInstance::CurveSegmentInstance(std::streambuf& in) : CurveSegmentInstance() { readBin(in); }

Thing* CurveSegmentInstance::newInstance() const { return new CurveSegmentInstance(); }
Thing* CurveSegmentInstance::clone() const { return new CurveSegmentInstance(*this); }
TextReaderFn CurveSegmentInstance::textReader() const { return createFromText; }
BinReaderFn CurveSegmentInstance::binReader() const { return createFromBin; }
Thing* CurveSegmentInstance::createFromText(std::istream& in) {
  return ::createFromText<CurveSegmentInstance>(in);
}
Thing* CurveSegmentInstance::createFromBin(std::streambuf& in) {
  return ::createFromBin<CurveSegmentInstance>(in);
}

void CurveSegmentInstance::writeText(std::ostream& out) const {
  // The placement is written ahead of the segment in both text and binary form, and both readers
  // rely on that.
  placement_.writeText(out);
  writeSharedText(out, segment_);
}
void CurveSegmentInstance::readText(std::istream& in) {
  placement_.readText(in);
  segment_ = Shared_As<CurveSegment>(readSharedText(in), sharedNullSegment);
}
void CurveSegmentInstance::writeBin(std::streambuf& out) const {
  placement_.writeBin(out);
  writeSharedBin(out, segment_);
}
void CurveSegmentInstance::readBin(std::streambuf& in) {
  placement_.readBin(in);
  segment_ = Shared_As<CurveSegment>(readSharedBin(in), sharedNullSegment);
}

int CurveSegmentInstance::spaceDimension() const { return segment_->spaceDimension(); }
int CurveSegmentInstance::topologicalDimension() const { return segment_->topologicalDimension(); }

BoundingBox CurveSegmentInstance::boundingBox() const {
  BoundingBox box = segment_->boundingBox();
  // The segment's box is placed as a whole, not recomputed from the curve, so under a turned
  // placement it may be larger than the tightest box.
  box.place(placement_);
  return box;
}

// Scalar values belong to the segment and do not depend on where it is placed, so the range needs
// no conversion.
MinMax CurveSegmentInstance::valueRange(int* status, int selector, int arg) const {
  return segment_->valueRange(status, selector, arg);
}
BoundingBox CurveSegmentInstance::vectorRange(int* status, int selector, int arg) const {
  return segment_->vectorRange(status, selector, arg);
}
int CurveSegmentInstance::rangeStatus(int selector, int arg) const { return segment_->rangeStatus(selector, arg); }
int CurveSegmentInstance::vectorRangeStatus(int selector, int arg) const {
  return segment_->vectorRangeStatus(selector, arg);
}
// The parameter is that of the inner segment; only the resulting point is moved by the placement.
Vec3 CurveSegmentInstance::pointAt(float t) const { return placement_.apply(segment_->pointAt(t)); }
Vec3 CurveSegmentInstance::derivative(float t) const { return segment_->derivative(t); }
Frame3 CurveSegmentInstance::frameAt(float t) const { return segment_->frameAt(t); }

long double CurveSegmentInstance::arcLength(float t0, float t1) const {
  // Turning and shifting keep lengths, so only the scale counts: an inner arc of 3 under scale 2
  // measures 6.
  return segment_->arcLength(t0, t1) * placement_.scale;
}

long double CurveSegmentInstance::distanceToPoint(const Vec3& p, float* foot) const {
  // Instead of placing the curve, the point is taken back into the segment's own coordinates and
  // the distance found there is scaled up again. Under scale 2, an inner distance of 2 is 4
  // outside. The foot needs no conversion because placing does not change the parameter.
  return segment_->distanceToPoint(placement_.inverse().apply(p), foot) * placement_.scale;
}

// Ends that coincide before placing also coincide after it, so the inner answer holds.
bool CurveSegmentInstance::isClosed() const { return segment_->isClosed(); }
long double CurveSegmentInstance::valueAtParameter(float t, int* status, int selector, int arg) const {
  return segment_->valueAtParameter(t, status, selector, arg);
}
Vec3 CurveSegmentInstance::vectorValueAtParameter(float t, int* status, int selector, int arg) const {
  return segment_->vectorValueAtParameter(t, status, selector, arg);
}
// Scaled like arcLength, so both give the same measure over the full range.
long double CurveSegmentInstance::length() const { return segment_->length() * placement_.scale; }
Vec3 CurveSegmentInstance::startPoint() const { return placement_.apply(segment_->startPoint()); }
Vec3 CurveSegmentInstance::endPoint() const { return placement_.apply(segment_->endPoint()); }
float CurveSegmentInstance::startParameter() const { return segment_->startParameter(); }
float CurveSegmentInstance::endParameter() const { return segment_->endParameter(); }
