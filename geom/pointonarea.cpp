/*
 * Answers point requests by passing the stored pair (u, v) to an Area, which computes the position
 * and values. Every constructor and read puts the default plane where no area is given, so the
 * requests use area_ without a null test. Streams hold u and v first and then the area in its
 * shared form; reading must keep that order.
 */
#include "geom/pointonarea.h"

#include "classlib/sessions.h"
#include "geom/geom_internal.h"

using namespace geom_internal;

CLASSLIB_DEFINE_CLASS(PointOnArea, "PointOnArea", 116);

namespace {
// Its constructor takes defaultPlane during dynamic initialization, so defaultPlane must be set by
// then.
PointOnArea g_null_point_on_area;
}  // namespace

PointOnArea* const sharedNullPointOnArea = &g_null_point_on_area;

PointOnArea::PointOnArea() : area_(defaultPlane) {}

// A null uv means (0, 0). Only the pointer to the area is kept, so the area must outlive the
// point.
PointOnArea::PointOnArea(Area* area, const float* uv)
    : u(uv ? uv[0] : 0), v(uv ? uv[1] : 0), area_(area ? area : defaultPlane) {}

PointOnArea::PointOnArea(std::istream& in) : PointOnArea() { readText(in); }
// Delegating to the default constructor gives area_ a valid value before reading starts.
PointOnArea::PointOnArea(std::streambuf& in) : PointOnArea() { readBin(in); }

Thing* PointOnArea::newInstance() const { return new PointOnArea(); }
// The copy shares the area with the original.
Thing* PointOnArea::clone() const { return new PointOnArea(*this); }
TextReaderFn PointOnArea::textReader() const { return createFromText; }
BinReaderFn PointOnArea::binReader() const { return createFromBin; }
Thing* PointOnArea::createFromText(std::istream& in) { return ::createFromText<PointOnArea>(in); }
Thing* PointOnArea::createFromBin(std::streambuf& in) { return ::createFromBin<PointOnArea>(in); }

void PointOnArea::writeText(std::ostream& out) const {
  Write_Line(out, {u, v});
  writeSharedText(out, area_);
}

void PointOnArea::readText(std::istream& in) {
  Read_Each(in, u, v);
  Read_Area(readSharedText(in));
}

void PointOnArea::writeBin(std::streambuf& out) const {
  Write_Bin_Each(out, u, v);
  writeSharedBin(out, area_);
}

void PointOnArea::readBin(std::streambuf& in) {
  Read_Bin_Each(in, u, v);
  Read_Area(readSharedBin(in));
}

void PointOnArea::Read_Area(Thing* object) { area_ = Shared_As<Area>(object, defaultPlane); }

int PointOnArea::spaceDimension() const { return area_->spaceDimension(); }

// Unlike Point::value, this does not go through valueAt: the area gets its general request,
// without u and v. The inherited valueRange follows it.
long double PointOnArea::value(int* status, int selector, int arg) const {
  return area_->value(status, selector, arg);
}

Vec3 PointOnArea::position() const {
  const float uv[2] = {u, v};
  return area_->pointAt(uv);
}

long double PointOnArea::valueAt(int* status, int selector, int arg) const {
  const float uv[2] = {u, v};
  return area_->valueAtParameters(uv, status, selector, arg);
}

// The inherited vectorValue ends here, so it answers at (u, v).
Vec3 PointOnArea::vectorValueAt(int* status, int selector, int arg) const {
  const float uv[2] = {u, v};
  return area_->vectorValueAtParameters(uv, status, selector, arg);
}
