#include "geom/geomreg.h"

#include <cstdlib>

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

namespace {

// Each unit acquires the library for the whole run and gives it back at exit.
void Acquire_For_Unit() {
  acquireClassLibrary();
  std::atexit(releaseClassLibrary);
}

}  // namespace

void Register_Geom_Classes() {
  static bool done = false;
  if (done) return;
  done = true;

  // Geometric root.
  Acquire_For_Unit();
  registerClass(Geometric::staticClassDesc, nullptr);

  // Points.
  Acquire_For_Unit();
  static Point3D point3d_prototype;
  static Point2D point2d_prototype;
  registerClass(Point::staticClassDesc, nullptr);
  registerClass(Point3D::staticClassDesc, &point3d_prototype);
  registerClass(Point2D::staticClassDesc, &point2d_prototype);

  // Groups.
  Acquire_For_Unit();
  static GeoGroup group_prototype;
  registerClass(GeoGroup::staticClassDesc, &group_prototype);

  // Curves and lines.
  Acquire_For_Unit();
  static Line3D line3d_prototype;
  static Line2D line2d_prototype;
  static Line1D line1d_prototype;
  registerClass(Curve::staticClassDesc, nullptr);
  registerClass(Line3D::staticClassDesc, &line3d_prototype);
  registerClass(Line2D::staticClassDesc, &line2d_prototype);
  registerClass(Line1D::staticClassDesc, &line1d_prototype);

  // Curve segments.
  Acquire_For_Unit();
  static LineSegment line_segment_prototype;
  static TrimmedCurve trimmed_prototype;
  static CurveSegmentInstance instance_prototype;
  static CurveSegmentLink link_prototype;
  registerClass(CurveSegment::staticClassDesc, nullptr);
  registerClass(LineSegment::staticClassDesc, &line_segment_prototype);
  registerClass(TrimmedCurve::staticClassDesc, &trimmed_prototype);
  registerClass(CurveSegmentInstance::staticClassDesc, &instance_prototype);
  registerClass(CurveSegmentLink::staticClassDesc, &link_prototype);

  // Areas and planes.
  Acquire_For_Unit();
  static Plane3D plane3d_prototype;
  static Plane2D plane2d_prototype;
  registerClass(Area::staticClassDesc, nullptr);
  registerClass(Plane3D::staticClassDesc, &plane3d_prototype);
  registerClass(Plane2D::staticClassDesc, &plane2d_prototype);

  // Points on areas.
  Acquire_For_Unit();
  static PointOnArea point_on_area_prototype;
  registerClass(PointOnArea::staticClassDesc, &point_on_area_prototype);

  // Triangles and quadrilaterals.
  Acquire_For_Unit();
  static Triangle3D triangle3d_prototype;
  static Triangle2D triangle2d_prototype;
  static Quadrilateral3D quadrilateral3d_prototype;
  static Quadrilateral2D quadrilateral2d_prototype;
  registerClass(AreaSection::staticClassDesc, nullptr);
  registerClass(Triangle3D::staticClassDesc, &triangle3d_prototype);
  registerClass(Triangle2D::staticClassDesc, &triangle2d_prototype);
  registerClass(Quadrilateral3D::staticClassDesc, &quadrilateral3d_prototype);
  registerClass(Quadrilateral2D::staticClassDesc, &quadrilateral2d_prototype);
}

// Weak: the view model's folder above takes it over where it is linked.
__attribute__((weak)) void Register_All_Classes() {
  Register_Classlib_Classes();
  Register_Geom_Classes();
}
