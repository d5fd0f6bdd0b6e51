/*
 * Checks the class registry once the view-model classes are in it. A table holds the expected
 * descriptor, name, number and base of each class; the first test looks every row up by name and
 * by number and then exercises its prototype. The other tests cover the order of registration,
 * kind tests and checked casts along the inheritance chain, and a round trip of objects made by
 * name. Only the order test calls Register_All_Classes itself, so the lookups in the first test
 * need the registration to have run before.
 */
#include "feview/fereg.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "classlib/classreg.h"
#include "classlib/objstream.h"
#include "classlib/thing.h"
#include "classlib/toolerr.h"
#include "feview/bexa3d.h"
#include "feview/feelement.h"
#include "feview/felayer.h"
#include "feview/felinecut.h"
#include "feview/festate.h"
#include "geom/testing/geom_testing.h"
#include "platform/vukstate.h"
#include "resview/pvwerr.h"

namespace fereg_test {

// What the registry should hold for one class; base is the descriptor of the direct base class.
struct Registered {
  const ClassDesc* desc;
  const char* name;
  int32_t number;
  const ClassDesc* base;
};

// A new view-model class needs a row here, and the count of 39 and the total of 76 below change
// with it. The numbers are unique but have gaps: 552, 575 to 579 and 586 to 600 have no row.
const Registered kClasses[] = {
    {&FEViewVertex2D::staticClassDesc, "FEViewVertex2D", 550, &Point2D::staticClassDesc},
    {&FEViewVertex3D::staticClassDesc, "FEViewVertex3D", 551, &Point3D::staticClassDesc},
    {&FEViewEdge::staticClassDesc, "FEViewEdge", 553, &LineSegment::staticClassDesc},
    {&FEViewTri2D::staticClassDesc, "FEViewTri2D", 554, &Triangle2D::staticClassDesc},
    {&FEViewTri3D::staticClassDesc, "FEViewTri3D", 555, &Triangle3D::staticClassDesc},
    {&FEViewQuad2D::staticClassDesc, "FEViewQuad2D", 556, &Quadrilateral2D::staticClassDesc},
    {&FEViewQuad3D::staticClassDesc, "FEViewQuad3D", 557, &Quadrilateral3D::staticClassDesc},
    {&FEViewVertexNode2D::staticClassDesc, "FEViewVertexNode2D", 558, &FEViewVertex2D::staticClassDesc},
    {&FEViewVertexNode3D::staticClassDesc, "FEViewVertexNode3D", 559, &FEViewVertex3D::staticClassDesc},
    {&FEViewPart::staticClassDesc, "FEViewPart", 560, &GeoGroup::staticClassDesc},
    {&FEViewLayer::staticClassDesc, "FEViewLayer", 561, &FEViewPart::staticClassDesc},
    {&FEViewLayerType::staticClassDesc, "FEViewLayerType", 562, &FEViewLayerPart::staticClassDesc},
    {&FEViewLayerList::staticClassDesc, "FEViewLayerList", 563, &FEViewLayerPart::staticClassDesc},
    {&FEViewWorld::staticClassDesc, "FEViewWorld", 564, &FEViewPart::staticClassDesc},
    {&FEViewPosition::staticClassDesc, "FEViewPosition", 565, &FEViewPart::staticClassDesc},
    {&FEViewLineCut::staticClassDesc, "FEViewLineCut", 566, &FEViewPosition::staticClassDesc},
    {&FEViewLineCutAreaSegment::staticClassDesc, "FEViewLineCutAreaSegment", 567, &FEViewLineEdge::staticClassDesc},
    {&FEViewLayerPart::staticClassDesc, "FEViewLayerPart", 568, &FEViewPart::staticClassDesc},
    {&FEViewNode2D::staticClassDesc, "FEViewNode2D", 569, &FEViewVertex2D::staticClassDesc},
    {&FEViewLineVertex2D::staticClassDesc, "FEViewLineVertex2D", 570, &FEViewVertex2D::staticClassDesc},
    {&FEViewLineEdge::staticClassDesc, "FEViewLineEdge", 571, &FEViewEdge::staticClassDesc},
    {&FEViewAreaVertex2D::staticClassDesc, "FEViewAreaVertex2D", 572, &FEViewVertexNode2D::staticClassDesc},
    {&FEViewAreaEdge::staticClassDesc, "FEViewAreaEdge", 573, &FEViewEdge::staticClassDesc},
    {&FEViewLine::staticClassDesc, "FEViewLine", 574, &FEViewPosition::staticClassDesc},
    {&FEViewNode3D::staticClassDesc, "FEViewNode3D", 580, &FEViewVertex3D::staticClassDesc},
    {&FEViewLineVertex3D::staticClassDesc, "FEViewLineVertex3D", 581, &FEViewVertex3D::staticClassDesc},
    {&FEViewAreaVertex3D::staticClassDesc, "FEViewAreaVertex3D", 582, &FEViewVertexNode3D::staticClassDesc},
    {&FEViewAreaTri3D::staticClassDesc, "FEViewAreaTri3D", 583, &FEViewTri3D::staticClassDesc},
    {&FEViewAreaQuad3D::staticClassDesc, "FEViewAreaQuad3D", 584, &FEViewQuad3D::staticClassDesc},
    {&FEViewPlaneLineCut::staticClassDesc, "FEViewPlaneLineCut", 585, &FEViewLineCut::staticClassDesc},
    {&BEXA3DView::staticClassDesc, "BEXA3DView", 601, &FEViewWorld::staticClassDesc},
    {&BEXA3DBeam::staticClassDesc, "BEXA3DBeam", 602, &FEViewPosition::staticClassDesc},
    {&BEXA3DBeamEdge::staticClassDesc, "BEXA3DBeamEdge", 603, &FEViewLineEdge::staticClassDesc},
    {&BEXA3DBeamVertex::staticClassDesc, "BEXA3DBeamVertex", 604, &FEViewLineVertex3D::staticClassDesc},
    {&BEXA3DNode::staticClassDesc, "BEXA3DNode", 605, &FEViewNode3D::staticClassDesc},
    {&BEXA3DConstraintNode::staticClassDesc, "BEXA3DConstraintNode", 606, &BEXA3DNode::staticClassDesc},
    {&BEXA3DBeamGroup::staticClassDesc, "BEXA3DBeamGroup", 607, &FEViewPosition::staticClassDesc},
    {&BEXA3DBeamFreeGroup::staticClassDesc, "BEXA3DBeamFreeGroup", 608, &FEViewPosition::staticClassDesc},
    {&BEXA3DSpringNode::staticClassDesc, "BEXA3DSpringNode", 609, &FEViewNode3D::staticClassDesc},
};

TEST(FeviewRegistration, EveryClassUnderItsNameAndNumber) {
  // Guards the table itself: a row lost by accident would otherwise take its class out of the
  // checks unnoticed.
  ASSERT_EQ(std::size(kClasses), 39u);
  for (const Registered& r : kClasses) {
    EXPECT_EQ(findClassDescByName(r.name), r.desc) << r.name;
    EXPECT_EQ(findClassDescByNumber(r.number), r.desc) << r.name;
    // The layer part is registered with a null prototype. Comparing the two booleans catches both
    // a missing prototype elsewhere and an unexpected one here.
    bool abstract = r.desc == &FEViewLayerPart::staticClassDesc;
    EXPECT_EQ(r.desc->prototype == nullptr, abstract) << r.name;
    if (abstract) continue;
    Thing* prototype = r.desc->prototype;
    EXPECT_EQ(prototype->classDesc(), r.desc) << r.name;
    EXPECT_TRUE(prototype->isKindOf(r.base)) << r.name;
    EXPECT_EQ(prototype->castdown(r.base), prototype) << r.name;
    // A class without its own newInstance or clone would inherit its base's and produce an object
    // of the base class, which the classDesc checks reveal. Both objects belong to the test, hence
    // the deletes.
    Thing* fresh = prototype->newInstance();
    Thing* copy = prototype->clone();
    EXPECT_EQ(fresh->classDesc(), r.desc) << r.name;
    EXPECT_EQ(copy->classDesc(), r.desc) << r.name;
    delete fresh;
    delete copy;
  }
  std::ostringstream list;
  dumpClassDescList(list);
  // The first line of the dump counts the whole registry, not only the 39 rows above, so a class
  // added to the class library or the geometry library changes this number too.
  EXPECT_EQ(list.str().substr(0, list.str().find('\n')), "dumpClassDescList: size=76");
  EXPECT_EQ(classTableSlots(false), 347);
  EXPECT_EQ(classTableSlots(true), 347);
}

// The beam view's unit registers last, nodes first and the view last;
// classDescList holds the newest first.
TEST(FeviewRegistration, BeamViewClassesNewestFirst) {
  // Calling this again must not disturb the list: Register_Feview_Classes returns at once when its
  // static flag is set, so each beam class still appears once.
  Register_All_Classes();
  std::vector<std::string> beam;
  // The name is tested for null before a std::string is built from it. rfind with position 0 can
  // match only at the start, which makes it a prefix test.
  for (const ClassDesc* d = classDescList(); d; d = d->next)
    if (d->name && std::string(d->name).rfind("BEXA3D", 0) == 0) beam.push_back(d->name);
  // The exact reverse of the argument list in fereg.cpp, where BEXA3DNode comes first and
  // BEXA3DView last. Moving a class there means moving it here.
  const std::vector<std::string> expected = {"BEXA3DView",       "BEXA3DBeamFreeGroup", "BEXA3DBeamGroup",
                                             "BEXA3DBeam",       "BEXA3DBeamEdge",      "BEXA3DBeamVertex",
                                             "BEXA3DSpringNode", "BEXA3DConstraintNode", "BEXA3DNode"};
  EXPECT_EQ(beam, expected);
  // Register_Feview_Classes acquires the group in its single run, so the repeated call above does
  // not raise the count.
  EXPECT_EQ(pvwErrorGroupUsers(), 2) << "the viewer and the view model use its error group";
  // An assertion, since the next line dereferences the head. With the view at the head, nothing
  // has been registered after the beam classes.
  ASSERT_NE(classDescList(), nullptr);
  EXPECT_STREQ(classDescList()->name, "BEXA3DView");
}

TEST(FeviewRegistration, KindsAlongTheChainAndCheckedCasts) {
  BEXA3DConstraintNode node;
  // Seven levels from the direct base up to Thing; the table test above tries only the direct
  // base.
  for (const ClassDesc* d :
       {&BEXA3DNode::staticClassDesc, &FEViewNode3D::staticClassDesc, &FEViewVertex3D::staticClassDesc,
        &Point3D::staticClassDesc, &Point::staticClassDesc, &Geometric::staticClassDesc, &Thing::staticClassDesc})
    EXPECT_TRUE(node.isKindOf(d)) << d->name;
  // BEXA3DSpringNode derives straight from FEViewNode3D, so the two classes share that ancestor
  // but neither is a kind of the other.
  EXPECT_FALSE(node.isKindOf(&BEXA3DSpringNode::staticClassDesc));
  FEViewAreaEdge edge;
  EXPECT_TRUE(edge.isKindOf(&FEViewEdge::staticClassDesc));
  EXPECT_TRUE(edge.isKindOf(&LineSegment::staticClassDesc));
  EXPECT_FALSE(edge.isKindOf(&FEViewLineEdge::staticClassDesc));

  // GeoGroup is the base of FEViewPart, so a plain group cannot be cast down to it. The failed
  // cast reports a tool error and surfaces here as VukProcessExit; the capture must start before
  // the cast for the message to be caught.
  GeoGroup group;
  testing::internal::CaptureStderr();
  EXPECT_THROW(castdownChecked<FEViewPart>(&group), VukProcessExit);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "TOOLERR: [KINDOF] GeoGroup ist keine Subklasse von FEViewPart.\n");
}

TEST(FeviewRegistration, ObjectsWithoutReferencesReadBackByteForByte) {
  // The helper gets nothing but the name, so the classes must be registered under exactly these
  // names.
  for (const char* name : {"FEViewPart", "FEViewPosition", "FEViewLine", "FEViewVertex3D", "FEViewVertex2D",
                           "FEViewNode3D", "FEViewLineVertex3D", "FEViewAreaVertex3D", "FEViewAreaVertex2D",
                           "FEViewWorld", "FEViewLayer", "FEViewLayerType", "FEViewLayerList", "FEViewLineCut",
                           "BEXA3DView", "BEXA3DBeam", "BEXA3DBeamVertex", "BEXA3DSpringNode"})
    geom_testing::Expect_Round_Trip_By_Name(name);
}

}  // namespace
