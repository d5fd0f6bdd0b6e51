/*
 * Checks labels, trimming, value ranges and the stored reference of line cuts on small objects
 * built in place. The cuts lie along x with length 10, so segment positions and coordinates can be
 * compared directly. The reference test writes one plane cut and reads its text three times:
 * without a current view, with one, and with a class name that does not exist.
 */
#include "feview/felinecut.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "feview/bexa3d.h"
#include "feview/festate.h"

namespace felinecut_test {

// An area whose every value request answers one status.
struct Flat : Plane3D {
  explicit Flat(int s) : status_(s) {}
  long double valueAtParameters(const float* uv, int* status, int, int) const override {
    *status = status_;
    // Ten times u, so an expected value can be read off an end's parameter: u 0.2 gives 2.
    return uv[0] * 10;
  }
  int status_;
};

TEST(LineCuts, Labels) {
  FEViewLineCut cut;
  cut.id = 12;
  struct Case {
    int length;
    const char* label;
  };
  // Lengths 9 and 10 lie on either side of the switch to the form with the id.
  for (Case c : {Case{20, "Schnitt 12"}, Case{9, "Schnitt"}, Case{10, "Schnitt 1"}}) {
    char buffer[32];
    cut.copyLabel(buffer, c.length);
    EXPECT_STREQ(buffer, c.label) << c.length;
  }
}

TEST(LineCuts, TrimmedToTheExtentOfItsSegments) {
  Flat area(1);
  FEViewLineCut cut;
  cut.end = Vec3{10, 0, 0};
  // The cut owns the segments added to it and deletes them; area is declared first so that it
  // outlives them.
  cut.add(new FEViewLineCutAreaSegment(1, &area, {2, 0, 0, 5, 1, 0}));
  cut.add(new FEViewLineCutAreaSegment(2, &area, {5, 0, 0, 8, 1, 0}));
  EXPECT_EQ(cut.trimToSegments(), 1);
  EXPECT_EQ(cut.start.x, 2);
  EXPECT_EQ(cut.end.x, 8);
  auto* second = static_cast<FEViewLineCutAreaSegment*>(cut.at(1));
  EXPECT_EQ(second->startPosition, 3);
  EXPECT_EQ(second->endPosition, 6);
  EXPECT_LT(compareSegmentsAlongCut(cut.at(0), cut.at(1)), 0);

  FEViewLineCut whole;
  whole.end = Vec3{10, 0, 0};
  whole.add(new FEViewLineCutAreaSegment(1, &area, {0, 0, 0, 10, 1, 0}));
  whole.add(new FEViewLineCutAreaSegment(2, &area, {0, 0, 0, 10, 1, 0}));
  // Nothing had to move here, so the answer is the count 2, where the trimmed cut above answered
  // 1.
  EXPECT_EQ(whole.trimToSegments(), 2);
  EXPECT_EQ(whole.start.x, 0);
  EXPECT_EQ(whole.end.x, 10);
}

TEST(LineCuts, SegmentRangeFromBothEnds) {
  Flat good(1), unsupported(4);
  FEViewLineCutAreaSegment segment(1, &good, {0, 0.2f, 0, 1, 0.7f, 0});
  int status = 0;
  MinMax r = segment.valueRange(&status, 1, 0);
  EXPECT_EQ(status, 1);
  EXPECT_FLOAT_EQ(r.min, 2);
  EXPECT_FLOAT_EQ(r.max, 7);
  FEViewLineCutAreaSegment bad(2, &unsupported, {0, 0, 0, 1, 1, 0});
  r = bad.valueRange(&status, 1, 0);
  EXPECT_EQ(status, 4);
  EXPECT_TRUE(r.empty);
  // A clone's ends are its own points, not the source's.
  std::unique_ptr<Thing> copy(segment.clone());
  auto* c = static_cast<FEViewLineCutAreaSegment*>(copy.get());
  EXPECT_EQ(c->fromPoint(), &c->startOnArea);
  EXPECT_EQ(c->toPoint(), &c->endOnArea);
}

TEST(LineCuts, PlaneCutReferenceResolvedInTheCurrentView) {
  BEXA3DView view(1, "Sicht", nullptr);
  auto* node = new BEXA3DSpringNode(32, Vec3{1, 0, 0}, 0);
  view.add(node);
  FEViewPlaneLineCut cut;
  cut.referencedObject = node;
  cut.end = Vec3{1, 2, 3};
  std::ostringstream out;
  cut.writeText(out);
  // Without a current view the reference is read and left null.
  std::istringstream first(out.str());
  std::unique_ptr<Thing> loose(FEViewPlaneLineCut::createFromText(first));
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(static_cast<FEViewPlaneLineCut*>(loose.get())->referencedObject, nullptr);
  feviewGlobals.currentBexa3DView = &view;
  std::istringstream second(out.str());
  std::unique_ptr<Thing> bound(FEViewPlaneLineCut::createFromText(second));
  // Reset before the assertions: a failing ASSERT_NE leaves the test at once, and the global would
  // then point to a destroyed view.
  feviewGlobals.currentBexa3DView = nullptr;
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(static_cast<FEViewPlaneLineCut*>(bound.get())->referencedObject, node);
  EXPECT_EQ(static_cast<FEViewPlaneLineCut*>(bound.get())->end.z, 3);
  // An unknown class fails the stream.
  std::string text = out.str();
  // 16 is the length of the replaced name. The class lookup fails before a view is needed, so the
  // null current view plays no part.
  text.replace(text.find("BEXA3DSpringNode"), 16, "Unbekannt");
  std::istringstream third(text);
  EXPECT_EQ(FEViewPlaneLineCut::createFromText(third), nullptr);
}

}  // namespace
