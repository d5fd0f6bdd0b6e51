/*
 * Compares the class registry with a table written out by hand, then uses the registered
 * prototypes to make, copy and cast objects. The tests register nothing themselves and rely on the
 * classes being registered before they run. A second test sends objects through writing and
 * reading by class name. Adding or renumbering a class means changing the table and the expected
 * counts with it.
 */
#include "geom/geomreg.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "classlib/objstream.h"
#include "classlib/thing.h"
#include "geom/area.h"
#include "geom/areasection.h"
#include "geom/curve.h"
#include "geom/geogroup.h"
#include "geom/pointonarea.h"
#include "geom/segment.h"
#include "geom/testing/geom_testing.h"

namespace geomreg_test {

struct Registered {
  const ClassDesc* desc;
  const char* name;
  int32_t number;
  // True means that the class must have no prototype.
  bool abstract;
  // The direct parent, which is checked through the prototype and therefore only for concrete
  // classes.
  const ClassDesc* base;
};

// Rows run by ascending class number. A parent need not be abstract: Triangle2D derives from
// Triangle3D.
const Registered kClasses[] = {
    {&Geometric::staticClassDesc, "Geometric", 110, true, &Thing::staticClassDesc},
    {&Point::staticClassDesc, "Point", 111, true, &Geometric::staticClassDesc},
    {&Point3D::staticClassDesc, "Point3D", 112, false, &Point::staticClassDesc},
    {&Point2D::staticClassDesc, "Point2D", 113, false, &Point::staticClassDesc},
    {&PointOnArea::staticClassDesc, "PointOnArea", 116, false, &Point::staticClassDesc},
    {&Curve::staticClassDesc, "Curve", 120, true, &Geometric::staticClassDesc},
    {&CurveSegment::staticClassDesc, "CurveSegment", 121, true, &Curve::staticClassDesc},
    {&Line3D::staticClassDesc, "Line3D", 123, false, &Curve::staticClassDesc},
    {&Line2D::staticClassDesc, "Line2D", 124, false, &Curve::staticClassDesc},
    {&Line1D::staticClassDesc, "Line1D", 125, false, &Curve::staticClassDesc},
    {&LineSegment::staticClassDesc, "LineSegment", 126, false, &CurveSegment::staticClassDesc},
    {&TrimmedCurve::staticClassDesc, "TrimmedCurve", 129, false, &CurveSegment::staticClassDesc},
    {&Area::staticClassDesc, "Area", 133, true, &Geometric::staticClassDesc},
    {&Plane3D::staticClassDesc, "Plane3D", 134, false, &Area::staticClassDesc},
    {&Plane2D::staticClassDesc, "Plane2D", 135, false, &Area::staticClassDesc},
    {&AreaSection::staticClassDesc, "AreaSection", 140, true, &Area::staticClassDesc},
    {&Triangle3D::staticClassDesc, "Triangle3D", 144, false, &AreaSection::staticClassDesc},
    {&Triangle2D::staticClassDesc, "Triangle2D", 145, false, &Triangle3D::staticClassDesc},
    {&Quadrilateral3D::staticClassDesc, "Quadrilateral3D", 150, false, &AreaSection::staticClassDesc},
    {&Quadrilateral2D::staticClassDesc, "Quadrilateral2D", 151, false, &Quadrilateral3D::staticClassDesc},
    {&GeoGroup::staticClassDesc, "GeoGroup", 200, false, &Geometric::staticClassDesc},
    {&CurveSegmentInstance::staticClassDesc, "CurveSegmentInstance", 221, false, &CurveSegment::staticClassDesc},
    {&CurveSegmentLink::staticClassDesc, "CurveSegmentLink", 321, false, &CurveSegment::staticClassDesc},
};

TEST(Registration, EveryClassUnderItsNameAndNumber) {
  ASSERT_EQ(std::size(kClasses), 23u);
  for (const Registered& r : kClasses) {
    EXPECT_EQ(findClassDescByName(r.name), r.desc) << r.name;
    EXPECT_EQ(findClassDescByNumber(r.number), r.desc) << r.name;
    EXPECT_STREQ(r.desc->name, r.name);
    EXPECT_EQ(r.desc->prototype == nullptr, r.abstract) << r.name;
    if (r.abstract) continue;
    Thing* prototype = r.desc->prototype;
    EXPECT_EQ(prototype->classDesc(), r.desc) << r.name;
    EXPECT_TRUE(prototype->isKindOf(r.base)) << r.name;
    EXPECT_TRUE(prototype->isKindOf(&Geometric::staticClassDesc)) << r.name;
    // The cast to the parent must keep the address, and the cast to an unrelated class must give
    // null.
    EXPECT_EQ(prototype->castdown(r.base), prototype) << r.name;
    EXPECT_EQ(prototype->castdown(&PArrBase::staticClassDesc), nullptr) << r.name;
    Thing* fresh = prototype->newInstance();
    Thing* copy = prototype->clone();
    // A class that did not override newInstance() or clone() would produce its parent's type here,
    // such as a Triangle3D for Triangle2D.
    EXPECT_EQ(fresh->classDesc(), r.desc) << r.name;
    EXPECT_EQ(copy->classDesc(), r.desc) << r.name;
    delete fresh;
    delete copy;
  }
  std::ostringstream list;
  dumpClassDescList(list);
  // Only the heading line is compared. Its 37 covers the 23 classes above and 14 others, so a
  // class registered outside the geometry changes it too.
  EXPECT_EQ(list.str().substr(0, list.str().find('\n')), "dumpClassDescList: size=37");
}

TEST(Registration, ObjectsWithoutReferencesReadBackByteForByte) {
  // write -> read -> write through the registry for every class whose form
  // refers to no other object.
  for (const char* name : {"Point3D", "Point2D", "Line3D", "Line2D", "Line1D", "Plane3D", "Plane2D", "GeoGroup"})
    geom_testing::Expect_Round_Trip_By_Name(name);
}

}  // namespace
