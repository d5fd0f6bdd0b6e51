/*
 * Exercises the straight, trimmed, placed and linked segments against small hand-computed cases,
 * first their geometry and values, then their text and binary forms. Most points, curves and
 * segments are locals that the segments merely refer to, so moving a point changes the segment.
 * Objects that come back from a stream are new and unowned, which is why the stream tests delete
 * the ends or basis before the segment itself. The shared null point and shared null segment are
 * the exception and are left alone. Coordinates are mostly exact binary fractions, so many
 * comparisons use tolerance 0.
 */
#include "geom/segment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "classlib/objstream.h"
#include "classlib/sessions.h"
#include "classlib/testing/recorded_errors.h"
#include "geom/testing/geom_testing.h"

namespace segment_test {

using geom_testing::Near;
using geom_testing::Random_Vectors;
using geom_testing::ValuePoint;

TEST(LineSegments, GeometryOfTheStraightPiece) {
  Point3D a(0, 0, 0), b(2, 0, 0);
  const LineSegment s(&a, &b);
  EXPECT_TRUE(Near(s.pointAt(0.25f), Vec3{0.5f, 0, 0}, 0));
  EXPECT_EQ(s.length(), 2);
  EXPECT_EQ(s.arcLength(0.25f, 0.75f), 1);
  // Primed with a value outside [0, 1], so a foot that is not written would show.
  float foot = -1;
  // The projection of (3, 1, 0) falls at parameter 1.5 and is clamped to 1, so the distance runs
  // to the end (2, 0, 0): sqrt(1 + 1).
  EXPECT_NEAR(s.distanceToPoint(Vec3{3, 1, 0}, &foot), std::sqrt(2.0), 1e-15);
  EXPECT_EQ(foot, 1);
  EXPECT_EQ(s.distanceToPoint(Vec3{-1, 0, 0}, &foot), 1);
  EXPECT_EQ(foot, 0);
  EXPECT_EQ(s.distanceToPoint(Vec3{1, 0, 5}, &foot), 5);
  EXPECT_EQ(foot, 0.5f);
  // The derivative is end minus start, not a unit vector, and is the same at any parameter.
  EXPECT_TRUE(Near(s.derivative(0.9f), Vec3{2, 0, 0}, 0));
  EXPECT_TRUE(Near(s.startPoint(), Vec3{0, 0, 0}, 0));
  EXPECT_TRUE(Near(s.endPoint(), Vec3{2, 0, 0}, 0));
  // The parameters are given in falling order on purpose: 0.75 gives x = 1.5 and 0.25 gives x =
  // 0.5, and the box must still come out with min below max.
  const BoundingBox part = s.boundingBoxBetween(0.75f, 0.25f);
  EXPECT_EQ(part.min.x, 0.5f);
  EXPECT_EQ(part.max.x, 1.5f);
  Point2D flat(1, 1);
  EXPECT_EQ(LineSegment(&flat, &b).spaceDimension(), 3);
  EXPECT_EQ(LineSegment(&flat, &flat).spaceDimension(), 2);
  // The ends are shared: moving a point moves the segment.
  b.x = 4;
  EXPECT_EQ(s.length(), 4);
  // A point of zero length: the foot 0 and the distance to it.
  EXPECT_EQ(LineSegment(&a, &a).distanceToPoint(Vec3{0, 3, 4}, &foot), 5);
  EXPECT_EQ(foot, 0);
}

TEST(LineSegments, ClosedMeansTheSamePointObject) {
  Point3D a(1, 1, 1), twin(1, 1, 1);
  // The twin has equal coordinates but another address, and a LineSegment compares the addresses.
  EXPECT_FALSE(LineSegment(&a, &twin).isClosed());
  EXPECT_TRUE(LineSegment(&a, &a).isClosed());
  // Other segments compare the end coordinates.
  const Line1D line(0, 0);
  // With direction 0 the line yields one point at both trim parameters, so the inherited
  // coordinate comparison reports closed. The cast is needed because the constructor takes a
  // non-const basis.
  EXPECT_TRUE(TrimmedCurve(const_cast<Line1D*>(&line), 0, 1).isClosed());
}

TEST(LineSegments, ValuesRunLinearlyBetweenTheEnds) {
  ValuePoint a(0, 0, 0, 1), b(2, 0, 0, 3);
  const LineSegment s(&a, &b);
  int status = 0;
  // 1 + 0.25 * (3 - 1) = 1.5.
  EXPECT_EQ(s.valueAtParameter(0.25f, &status, 1, 0), 1.5);
  EXPECT_EQ(status, statusOk);
  // ValuePoint answers (v, 2v, -v), so the ends give (1, 2, -1) and (3, 6, -3), whose middle is
  // (2, 4, -2).
  EXPECT_TRUE(Near(s.vectorValueAtParameter(0.5f, &status, 1, 0), Vec3{2, 4, -2}, 0));
  const GeoIntegral i = s.integrate(1, 0);
  EXPECT_EQ(i.status, statusOk);
  // Length 2 times the mean of the end values, (1 + 3) / 2.
  EXPECT_EQ(i.integral, 4);
  EXPECT_EQ(i.measure, 2);
  MinMax r = s.valueRange(&status, 1, 0);
  EXPECT_EQ(r.min, 1);
  EXPECT_EQ(r.max, 3);
  const int32_t selectors[] = {1, 2};
  MinMaxArray ranges = s.valueRanges(&status, SelectorList{selectors, 2}, 0);
  // ValuePoint ignores the selector, so the second entry has the same range as the first.
  EXPECT_EQ(ranges[1].max, 3);
  EXPECT_EQ(s.vectorRange(&status, 1, 0).max.y, 6);
  // A start without values ends every request with its status.
  a.Set(7, statusNotSupported);
  EXPECT_EQ(s.valueAtParameter(0.5f, &status, 1, 0), 0);
  EXPECT_EQ(status, statusNotSupported);
  EXPECT_EQ(s.integrate(1, 0).status, statusNotSupported);
  EXPECT_EQ(s.integrate(1, 0).measure, 0);
  a.Set(7, statusOk);
  b.Set(3, statusNoValue);
  // The start is good again, so here the status of the end decides the outcome.
  EXPECT_EQ(s.valueAtParameter(0.5f, &status, 1, 0), 0);
  EXPECT_EQ(status, statusNoValue);
  r = s.valueRange(&status, 1, 0);
  EXPECT_EQ(status, statusNoValue);
  EXPECT_EQ(r.max, 7) << "the end's range is united whatever its status";
}

TEST(TrimmedCurves, PieceOfABasisLine) {
  Line3D line(Vec3{0, 0, 0}, Vec3{1, 0, 0});
  // Stored as start 2 and span 3: own parameter t lies at basis parameter 2 + 3t.
  const TrimmedCurve forward(&line, 2, 5);
  EXPECT_TRUE(Near(forward.pointAt(0), Vec3{2, 0, 0}, 0));
  EXPECT_TRUE(Near(forward.pointAt(1), Vec3{5, 0, 0}, 0));
  EXPECT_TRUE(Near(forward.endPoint(), Vec3{5, 0, 0}, 0));
  EXPECT_EQ(forward.length(), 3);
  EXPECT_TRUE(Near(forward.boundingBox().min, Vec3{2, 0, 0}, 0));
  EXPECT_TRUE(Near(forward.boundingBox().max, Vec3{5, 0, 0}, 0));
  float foot = 0;
  EXPECT_EQ(forward.distanceToPoint(Vec3{10, 0, 0}, &foot), 5);
  EXPECT_EQ(foot, 1);
  EXPECT_EQ(forward.distanceToPoint(Vec3{3.5f, 2, 0}, &foot), 2);
  // The basis foot 3.5 converts back as (3.5 - 2) / 3 = 0.5.
  EXPECT_EQ(foot, 0.5f);
  const TrimmedCurve backward(&line, 5, 2);
  // The sign of the span is applied but not its size: -1, not -3.
  EXPECT_TRUE(Near(backward.derivative(0.3f), Vec3{-1, 0, 0}, 0));
  EXPECT_TRUE(Near(backward.frameAt(0.3f).first, Vec3{-1, 0, 0}, 0));
  EXPECT_EQ(backward.length(), 3);
  EXPECT_TRUE(Near(backward.startPoint(), Vec3{5, 0, 0}, 0));
  EXPECT_EQ(backward.distanceToPoint(Vec3{4, 1, 0}, &foot), 1);
  // Basis foot 4 on a piece with start 5 and span -3: (4 - 5) / -3 = 1/3, which has no exact
  // float, hence the tolerance.
  EXPECT_NEAR(foot, 1.0f / 3, 1e-7);
  // With span 0 the foot cannot be found by dividing by the span; it must be 0.
  const TrimmedCurve point(&line, 2, 2);
  EXPECT_EQ(point.distanceToPoint(Vec3{2, 3, 0}, &foot), 3);
  EXPECT_EQ(foot, 0);
  EXPECT_EQ(TrimmedCurve().basis(), sharedUnitLine);
}

TEST(PlacedSegments, PointsAndLengthsArePlacedDerivativesAreNot) {
  Point3D a(0, 0, 0), b(1, 0, 0);
  LineSegment s(&a, &b);
  Placement3D double_size;
  double_size.scale = 2;
  const CurveSegmentInstance big(double_size, &s);
  EXPECT_EQ(big.length(), 2);
  float foot = 0;
  // A point 1 away from the unplaced segment, placed likewise, is 2 away.
  EXPECT_EQ(big.distanceToPoint(Vec3{1, 2, 0}, &foot), 2);
  // The foot stays in the segment's own parameters: (1, 2, 0) unplaced is (0.5, 1, 0), above the
  // middle.
  EXPECT_EQ(foot, 0.5f);
  EXPECT_TRUE(Near(big.derivative(0), Vec3{1, 0, 0}, 0)) << "passed through unplaced";
  // A turned and moved instance against the same operations by hand.
  Random_Vectors random;
  Placement3D p;
  p.rotation = Quaternion::fromAxisAngle(Vec3{0, 0, 1}, 1.2);
  p.translation = {3, -1, 2};
  p.scale = 1.5f;
  const CurveSegmentInstance placed(p, &s);
  EXPECT_TRUE(Near(placed.pointAt(0.5f), p.apply(Vec3{0.5f, 0, 0}), 1e-6));
  EXPECT_TRUE(Near(placed.endPoint(), p.apply(Vec3{1, 0, 0}), 1e-6));
  BoundingBox expected = s.boundingBox();
  expected.place(p);
  // Tolerance 0 holds because the instance places the same box by the same operation.
  EXPECT_TRUE(Near(placed.boundingBox().min, expected.min, 0));
  for (int i = 0; i < 10; ++i) {
    const Vec3 q = random.Next3();
    // A similarity multiplies all distances by its scale, so the placed distance must be 1.5 times
    // the unplaced one whatever the turn and shift.
    EXPECT_NEAR(placed.distanceToPoint(p.apply(q), &foot), 1.5 * s.distanceToPoint(q, nullptr), 1e-5);
  }
  EXPECT_EQ(CurveSegmentInstance().segment(), sharedNullSegment);
}

TEST(LinkedSegments, ForwardEverything) {
  Point3D a(0, 0, 0), b(3, 4, 0);
  LineSegment s(&a, &b);
  const CurveSegmentLink link(&s);
  EXPECT_EQ(link.length(), 5);
  EXPECT_TRUE(Near(link.pointAt(0.5f), Vec3{1.5f, 2, 0}, 0));
  EXPECT_TRUE(link.boundingBox().empty) << "the link keeps the default box";
  EXPECT_EQ(link.number(), -1);
  EXPECT_EQ(link.topologicalDimension(), 1);
  EXPECT_EQ(CurveSegmentLink().segment(), sharedNullSegment);
  EXPECT_EQ(sharedNullSegment->fromPoint(), sharedNullPoint);
  EXPECT_TRUE(sharedNullSegment->isClosed());
}

TEST(SegmentStreams, EndsThroughTheSharedForms) {
  Point3D a(1, 2, 3);
  Point2D b(4, 5);
  const LineSegment s(&a, &b);
  std::ostringstream text;
  writeObjectText(text, &s);
  // An end is written as its class name followed by its own fields, so ends of different classes
  // can be mixed.
  EXPECT_EQ(text.str(), "LineSegment\nPoint3D\n1 2 3\nPoint2D\n4 5\n");
  std::istringstream in(text.str());
  LineSegment* read = readObjectTextAs<LineSegment>(in);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(Near(read->endPoint(), Vec3{4, 5, 0}, 0));
  delete read->fromPoint();
  delete read->toPoint();
  delete read;
  // A missing start is the shared null point.
  std::istringstream null_start("LineSegment\n*NULL*\nPoint3D\n1 1 1\n");
  read = readObjectTextAs<LineSegment>(null_start);
  ASSERT_NE(read, nullptr);
  // This start is the shared object, so only the end is deleted below.
  EXPECT_EQ(read->fromPoint(), sharedNullPoint);
  delete read->toPoint();
  delete read;
  // One of another class is reported and replaced.
  RecordedToolErrors errors;
  // The wrong object is complete, with its two numbers, so the reader can consume it and still
  // find the Point3D that follows.
  std::istringstream wrong("LineSegment\nLine1D\n0\n1\nPoint3D\n1 1 1\n");
  read = readObjectTextAs<LineSegment>(wrong);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->fromPoint(), sharedNullPoint);
  EXPECT_EQ(errors.reports.size(), 1u);
  delete read->toPoint();
  delete read;
}

TEST(SegmentStreams, SegmentsSharingAPointShareItAgain) {
  Point3D shared(1, 1, 1), a(0, 0, 0), b(2, 2, 2);
  const LineSegment first(&a, &shared), second(&shared, &b);
  std::stringbuf bin;
  {
    // Both segments are written within one session, which is what lets the second refer to the
    // point already written by the first. Reading needs one common session for the same reason.
    ObjectWriteSession session;
    Session_Activation<ObjectWriteSession> active(activeWriteSession, &session);
    writeObjectBin(bin, &first);
    writeObjectBin(bin, &second);
  }
  LineSegment *one = nullptr, *two = nullptr;
  {
    ObjectReadSession session;
    Session_Activation<ObjectReadSession> active(activeReadSession, &session);
    one = readObjectBinAs<LineSegment>(bin);
    two = readObjectBinAs<LineSegment>(bin);
  }
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(one->toPoint(), two->fromPoint());
  // Three deletes for four ends: the common point is reached through the first segment and must
  // not be deleted again through the second.
  delete one->fromPoint();
  delete one->toPoint();
  delete two->toPoint();
  delete one;
  delete two;
}

TEST(SegmentStreams, TrimmedInstanceAndLink) {
  Line1D line(0, 2);
  const TrimmedCurve t(&line, 1, 3);
  std::ostringstream text;
  writeObjectText(text, &t);
  // The second number is the span 3 - 1 = 2, not the end parameter.
  EXPECT_EQ(text.str(), "TrimmedCurve\n1\n2\nLine1D\n0\n2\n");
  std::istringstream in(text.str());
  TrimmedCurve* read = readObjectTextAs<TrimmedCurve>(in);
  ASSERT_NE(read, nullptr);
  // Basis parameters 1 to 3 on a line of direction 2 cover 2 * 2 = 4.
  EXPECT_EQ(read->length(), 4);
  delete read->basis();
  delete read;
  Placement3D p;
  p.scale = 3;
  const CurveSegmentInstance instance(p, sharedNullSegment);
  std::stringbuf bin;
  writeObjectBin(bin, &instance);
  // Number 221, eight floats, then the segment (126) and its two ends.
  EXPECT_EQ(bin.str().substr(0, 4), std::string("\xDD\x00\x00\x00", 4));
  // The segment number starts after the 4 bytes of the class number and 8 * 4 bytes of placement:
  // offset 36.
  EXPECT_EQ(bin.str().substr(36, 4), std::string("\x7E\x00\x00\x00", 4));
  CurveSegmentInstance* back = readObjectBinAs<CurveSegmentInstance>(bin);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->placement().scale, 3);
  auto* segment = static_cast<LineSegment*>(back->segment());
  // The shared null segment was written like an ordinary LineSegment, so reading made a new
  // segment with two new points, all of which have to be deleted here.
  delete segment->fromPoint();
  delete segment->toPoint();
  delete segment;
  delete back;
  std::istringstream null_link("CurveSegmentLink\n*NULL*\n");
  CurveSegmentLink* link = readObjectTextAs<CurveSegmentLink>(null_link);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->segment(), sharedNullSegment);
  delete link;
}

}  // namespace
