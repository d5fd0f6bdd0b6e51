#include "geom/geomreg.h"

#include "classlib/classreg.h"
#include "classlib/thing.h"
#include "geom/area.h"
#include "geom/areasection.h"
#include "geom/curve.h"
#include "geom/geogroup.h"
#include "geom/geometric.h"
#include "geom/point.h"
#include "geom/pointonarea.h"
#include "geom/segment.h"

// The root's descriptor lives here: every geometry class refers to it, so
// that any program or test using the classes links this file and with it
// Register_All_Classes, which the test main reaches by a weak reference.
CLASSLIB_DEFINE_CLASS(Geometric, "Geometric", 110);

void Register_Geom_Classes() {
  static bool done = false;
  if (done) return;
  done = true;

  // Geometric root.
  Acquire_Class_Library_For_Unit();
  registerClass(Geometric::staticClassDesc, nullptr);

  // Points.
  Acquire_Class_Library_For_Unit();
  registerClass(Point::staticClassDesc, nullptr);
  Register_Prototypes<Point3D, Point2D>();

  // Groups.
  Acquire_Class_Library_For_Unit();
  Register_Prototypes<GeoGroup>();

  // Curves and lines.
  Acquire_Class_Library_For_Unit();
  registerClass(Curve::staticClassDesc, nullptr);
  Register_Prototypes<Line3D, Line2D, Line1D>();

  // Curve segments.
  Acquire_Class_Library_For_Unit();
  registerClass(CurveSegment::staticClassDesc, nullptr);
  Register_Prototypes<LineSegment, TrimmedCurve, CurveSegmentInstance, CurveSegmentLink>();

  // Areas and planes.
  Acquire_Class_Library_For_Unit();
  registerClass(Area::staticClassDesc, nullptr);
  Register_Prototypes<Plane3D, Plane2D>();

  // Points on areas.
  Acquire_Class_Library_For_Unit();
  Register_Prototypes<PointOnArea>();

  // Triangles and quadrilaterals.
  Acquire_Class_Library_For_Unit();
  registerClass(AreaSection::staticClassDesc, nullptr);
  Register_Prototypes<Triangle3D, Triangle2D, Quadrilateral3D, Quadrilateral2D>();
}

// Weak: the view model's folder above takes it over where it is linked.
__attribute__((weak)) void Register_All_Classes() {
  Register_Classlib_Classes();
  Register_Geom_Classes();
}
