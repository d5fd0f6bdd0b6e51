/*
 * Builds the general answers of a point on a few virtual requests: box, rectangle, 2D position and
 * distance come from position(), while single values and their ranges come from valueAt and
 * vectorValueAt. A subclass that overrides those changes the derived answers with them. Point3D
 * and Point2D add stored coordinates, their stream forms and a position computed anew on each
 * request, so results depend on the transform active at the time of the call.
 */
#include "geom/point.h"

#include "geom/geom_internal.h"

using namespace geom_internal;

// Object streams carry these: the name opens the text form and the number the binary form, so
// changing either makes existing data unreadable.
CLASSLIB_DEFINE_CLASS(Point, "Point", 111);
CLASSLIB_DEFINE_CLASS(Point3D, "Point3D", 112);
CLASSLIB_DEFINE_CLASS(Point2D, "Point2D", 113);

namespace {
// constinit has the object ready before any dynamic initialization runs, so static objects
// elsewhere may already use sharedNullPoint. It has static storage and must not be deleted.
constinit Point3D g_null_point;
}  // namespace

Point3D* const sharedNullPoint = &g_null_point;

// --- Point ---------------------------------------------------------------------

Frame3 Point::localFrame() const { return {Vec3::unitX, Vec3::unitY, Vec3::unitZ}; }

// The default box of a point is not empty; the first branch serves subclasses whose boundingBox
// can be.
FloatRect Point::boundingRect() const {
  BoundingBox box = boundingBox();
  if (box.empty) return FloatRect(0, 0, 0, 0, true);
  FloatRect r(box.min.x, box.min.y, box.max.x, box.max.y);
  r.normalize();
  return r;
}

Vec2 Point::position2D() const {
  Vec3 p = position();
  return {p.x, p.y};
}

Frame2 Point::localFrame2D() const {
  Frame3 f = localFrame();
  return {{f.first.x, f.first.y}, {f.second.x, f.second.y}};
}

// p is measured against the transformed position, so it has to be given in transformed coordinates
// too.
long double Point::distanceTo(const Vec3& p) const { return Length(X3(p) - X3(position())); }

// status may be null. A caller that passes none cannot tell this 0 from a real value of 0.
long double Point::valueAt(int* status, int, int) const {
  if (status) *status = statusNotSupported;
  return 0;
}

Vec3 Point::vectorValueAt(int* status, int, int) const {
  if (status) *status = statusNotSupported;
  return Vec3::zero;
}

Vec3 Point::transformedPosition() const { return transformPoint(position()); }

int Point::topologicalDimension() const { return 0; }

BoundingBox Point::boundingBox() const {
  Vec3 p = position();
  return BoundingBox(p, p);
}

// Goes through the virtual valueAt, so a subclass with values needs to override only that one.
long double Point::value(int* status, int selector, int arg) const { return valueAt(status, selector, arg); }

Vec3 Point::vectorValue(int* status, int selector, int arg) const {
  return vectorValueAt(status, selector, arg);
}

// One request supplies both ends, narrowed to float. An unsupported value therefore gives {0, 0},
// which is not marked empty: callers must look at the status.
MinMax Point::valueRange(int* status, int selector, int arg) const {
  float v = static_cast<float>(value(status, selector, arg));
  return MinMax(v, v);
}

BoundingBox Point::vectorRange(int* status, int selector, int arg) const {
  Vec3 v = vectorValue(status, selector, arg);
  return BoundingBox(v, v);
}

// --- Point3D ---------------------------------------------------------------------

Point3D::Point3D(std::istream& in) { readText(in); }
// Inside a constructor the virtual readBin is Point3D's own, even when a derived object is being
// built; a derived class has to read its additional data itself.
Point3D::Point3D(std::streambuf& in) { readBin(in); }

Thing* Point3D::newInstance() const { return new Point3D(); }
Thing* Point3D::clone() const { return new Point3D(*this); }
TextReaderFn Point3D::textReader() const { return createFromText; }
BinReaderFn Point3D::binReader() const { return createFromBin; }
void Point3D::writeText(std::ostream& out) const { Write_Line(out, {x, y, z}); }
void Point3D::readText(std::istream& in) { Read_Each(in, x, y, z); }
void Point3D::writeBin(std::streambuf& out) const { Write_Bin_Each(out, x, y, z); }
void Point3D::readBin(std::streambuf& in) { Read_Bin_Each(in, x, y, z); }
Thing* Point3D::createFromText(std::istream& in) { return new Point3D(in); }
Thing* Point3D::createFromBin(std::streambuf& in) { return new Point3D(in); }

int Point3D::spaceDimension() const { return 3; }

// The transform works on a local copy, so x, y and z stay as stored and repeated calls do not add
// up.
Vec3 Point3D::position() const {
  Vec3 p{x, y, z};
  applyActiveTransform(p);
  return p;
}

// --- Point2D ---------------------------------------------------------------------

Point2D::Point2D(std::istream& in) { readText(in); }
Point2D::Point2D(std::streambuf& in) { readBin(in); }

Thing* Point2D::newInstance() const { return new Point2D(); }
Thing* Point2D::clone() const { return new Point2D(*this); }
TextReaderFn Point2D::textReader() const { return createFromText; }
BinReaderFn Point2D::binReader() const { return createFromBin; }
void Point2D::writeText(std::ostream& out) const { Write_Line(out, {x, y}); }
void Point2D::readText(std::istream& in) { Read_Each(in, x, y); }
void Point2D::writeBin(std::streambuf& out) const { Write_Bin_Each(out, x, y); }
void Point2D::readBin(std::streambuf& in) { Read_Bin_Each(in, x, y); }
Thing* Point2D::createFromText(std::istream& in) { return new Point2D(in); }
Thing* Point2D::createFromBin(std::streambuf& in) { return new Point2D(in); }

int Point2D::spaceDimension() const { return 2; }

// The transform receives a full 3D point with z = 0, so the result may leave the plane although
// spaceDimension is 2.
Vec3 Point2D::position() const {
  Vec3 p{x, y, 0};
  applyActiveTransform(p);
  return p;
}
