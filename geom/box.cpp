/*
 * Holds the axis-by-axis arithmetic of the interval, rectangle and box types, written once as
 * templates over the coordinate type and the number of axes. The methods reach the concrete type's
 * bounds through Self(), Lo and Hi. Emptiness is a separate flag that the combining operations
 * test before they look at the bounds: an empty operand makes an intersection empty and drops out
 * of a union. The mappings at the end hand Map_Corners a function that changes one corner in
 * place.
 */
#include "geom/box.h"

#include <algorithm>

#include "classlib/objstream.h"
#include "geom/geom_internal.h"

using namespace geom_internal;

namespace {

void Write_Coord(std::ostream& out, float v) { Write_Number(out, v); }
void Write_Coord(std::ostream& out, int16_t v) { out << static_cast<int>(v); }

// The product of two coordinates stored back in the coordinate's type
// (16-bit wrap for ShortRect).
float Times(float v, float f) { return static_cast<float>(static_cast<long double>(v) * f); }
// The product is formed in int, where two 16-bit factors cannot overflow, and the cast then wraps
// it: 300 * 200 = 60000 becomes -5536.
int16_t Times(int16_t v, int16_t f) { return static_cast<int16_t>(v * f); }

}  // namespace

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::Set_Empty_Value() {
  // The bounds are zeroed as well as the flag set, so boxes emptied here hold the same values and
  // stream alike.
  for (int a = 0; a < N; ++a) Self().Lo(a) = Self().Hi(a) = 0;
  Self().empty = true;
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::updateEmpty() {
  // One inverted axis is enough to make the box empty. Equal bounds are not: a single point counts
  // as a box.
  Self().empty = false;
  for (int a = 0; a < N; ++a) {
    if (Self().Lo(a) > Self().Hi(a)) Self().empty = true;
  }
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::normalize() {
  // Only the bounds are put in order; the empty flag is left alone, so a box flagged for inverted
  // bounds stays flagged.
  for (int a = 0; a < N; ++a) {
    if (Self().Lo(a) > Self().Hi(a)) std::swap(Self().Lo(a), Self().Hi(a));
  }
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::corners(P* out) const {
  for (int k = 0; k < kCorners; ++k) {
    // x is high for corners 1 and 2 of each square, y for 2 and 3, z for 4 on.
    const bool high[3] = {(k & 3) == 1 || (k & 3) == 2, (k & 3) >= 2, k >= 4};
    // For k = 6, k & 3 is 2, so x, y and z are all high and the corner is the maximum. With fewer
    // than three axes the trailing entries of high go unused.
    C c[N];
    for (int a = 0; a < N; ++a) c[a] = high[a] ? Self().Hi(a) : Self().Lo(a);
    out[k] = B::Point_Of(c);
  }
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::setFromCorners(const P* in) {
  // Seeding both bounds from the first point keeps Lo <= Hi throughout, so a value below Lo cannot
  // also be above Hi and the else is enough. The corners may come in any order. The empty flag is
  // not touched.
  for (int a = 0; a < N; ++a) Self().Lo(a) = Self().Hi(a) = B::Axis_Of(in[0], a);
  for (int k = 1; k < kCorners; ++k) {
    for (int a = 0; a < N; ++a) {
      C v = B::Axis_Of(in[k], a);
      if (v < Self().Lo(a)) {
        Self().Lo(a) = v;
      } else if (v > Self().Hi(a)) {
        Self().Hi(a) = v;
      }
    }
  }
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::setScaled(const B& other, C f) {
  if (other.empty) {
    Set_Empty_Value();
    return;
  }
  for (int a = 0; a < N; ++a) {
    // A negative factor reverses an axis: 1 .. 3 times -2 gives -2 and -6, which min and max store
    // as -6 .. -2. Both products are taken before either bound is written, so other may be this
    // box.
    C lo = Times(other.Lo(a), f), hi = Times(other.Hi(a), f);
    Self().Lo(a) = std::min(lo, hi);
    Self().Hi(a) = std::max(lo, hi);
  }
  Self().empty = false;
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::Scale_Axis(int a, C f) {
  if (Self().empty) return;
  Self().Lo(a) = Times(Self().Lo(a), f);
  Self().Hi(a) = Times(Self().Hi(a), f);
  // The swap restores the order after mirroring. A factor of 0 collapses the axis to 0 .. 0, which
  // does not count as empty.
  if (f < 0) std::swap(Self().Lo(a), Self().Hi(a));
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::scale(C f) {
  for (int a = 0; a < N; ++a) Scale_Axis(a, f);
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::setIntersection(const B& x, const B& y) {
  if (x.empty || y.empty) {
    Set_Empty_Value();
    return;
  }
  // Disjoint boxes come out inverted: 0 .. 1 and 2 .. 3 give 2 .. 1, which updateEmpty then flags.
  // Those bounds stay inverted and are not zeroed, so readers must go by the flag.
  for (int a = 0; a < N; ++a) {
    C lo = x.Lo(a) > y.Lo(a) ? x.Lo(a) : y.Lo(a);
    C hi = x.Hi(a) < y.Hi(a) ? x.Hi(a) : y.Hi(a);
    Self().Lo(a) = lo;
    Self().Hi(a) = hi;
  }
  updateEmpty();
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::setUnion(const B& x, const B& y) {
  // An empty operand's bounds must not take part, since its zeros would pull the origin into the
  // union.
  if (x.empty) {
    Self() = y;
    return;
  }
  if (y.empty) {
    Self() = x;
    return;
  }
  // The result also covers any gap between the boxes: 0 .. 1 and 4 .. 5 give 0 .. 5.
  for (int a = 0; a < N; ++a) {
    C lo = x.Lo(a) < y.Lo(a) ? x.Lo(a) : y.Lo(a);
    C hi = x.Hi(a) > y.Hi(a) ? x.Hi(a) : y.Hi(a);
    Self().Lo(a) = lo;
    Self().Hi(a) = hi;
  }
  Self().empty = false;
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::setIntersection(const B& x, const P& p) {
  if (x.empty) {
    Set_Empty_Value();
    return;
  }
  Self() = x;
  intersectPoint(p);
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::setUnion(const B& x, const P& p) {
  // If x is empty, include replaces its bounds, and the result is the point alone.
  Self() = x;
  include(p);
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::intersect(const B& other) {
  if (Self().empty) return;
  // Passing a copy keeps the operand unchanged while this box is being overwritten.
  setIntersection(B(Self()), other);
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::unite(const B& other) {
  if (Self().empty) {
    Self() = other;
    return;
  }
  if (other.empty) return;
  setUnion(B(Self()), other);
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::intersectPoint(const P& p) {
  if (Self().empty) return;
  // A point inside pulls both bounds onto itself. A point outside inverts them: 0 .. 2 with 5
  // gives 5 .. 2, which updateEmpty turns into an empty box.
  for (int a = 0; a < N; ++a) {
    C v = B::Axis_Of(p, a);
    if (v > Self().Lo(a)) Self().Lo(a) = v;
    if (v < Self().Hi(a)) Self().Hi(a) = v;
  }
  updateEmpty();
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::include(const P& p) {
  // The old bounds of an empty box are discarded, not extended; otherwise leftover zeros would
  // stay inside the box.
  if (Self().empty) {
    for (int a = 0; a < N; ++a) Self().Lo(a) = Self().Hi(a) = B::Axis_Of(p, a);
    Self().empty = false;
    return;
  }
  for (int a = 0; a < N; ++a) {
    C v = B::Axis_Of(p, a);
    if (v < Self().Lo(a)) Self().Lo(a) = v;
    if (v > Self().Hi(a)) Self().Hi(a) = v;
  }
}

template <typename B, typename C, typename P, int N>
bool BoxFamily<B, C, P, N>::contains(const P& p) const {
  if (Self().empty) return false;
  for (int a = 0; a < N; ++a) {
    C v = B::Axis_Of(p, a);
    // Both bounds are inclusive. The negated form also rejects a NaN coordinate, which a test for
    // v < Lo or v > Hi would let through.
    if (!(Self().Lo(a) <= v && v <= Self().Hi(a))) return false;
  }
  return true;
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::writeText(std::ostream& out) const {
  for (int a = 0; a < N; ++a) {
    if (a) out << ' ';
    Write_Coord(out, Self().Lo(a));
  }
  out << '\n';
  for (int a = 0; a < N; ++a) {
    if (a) out << ' ';
    Write_Coord(out, Self().Hi(a));
  }
  // readText expects this order: low bounds, high bounds, flag. The bounds are written even for an
  // empty box, so the field count is fixed.
  out << '\n' << (Self().empty ? 1 : 0) << '\n';
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::readText(std::istream& in) {
  for (int a = 0; a < N; ++a) in >> Self().Lo(a);
  for (int a = 0; a < N; ++a) in >> Self().Hi(a);
  unsigned flag = 0;
  in >> flag;
  // The flag is taken as stored and not recomputed from the bounds.
  Self().empty = flag != 0;
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::writeBin(std::streambuf& out) const {
  for (int a = 0; a < N; ++a) writeBinValue<C>(out, Self().Lo(a));
  for (int a = 0; a < N; ++a) writeBinValue<C>(out, Self().Hi(a));
  // A fixed one-byte type keeps the stream layout independent of the size of bool.
  writeBinValue<uint8_t>(out, Self().empty ? 1 : 0);
}

template <typename B, typename C, typename P, int N>
void BoxFamily<B, C, P, N>::readBin(std::streambuf& in) {
  for (int a = 0; a < N; ++a) readBinValue<C>(in, Self().Lo(a));
  for (int a = 0; a < N; ++a) readBinValue<C>(in, Self().Hi(a));
  uint8_t flag = 0;
  readBinValue<uint8_t>(in, flag);
  Self().empty = flag != 0;
}

template <typename B, typename C, typename P, int N>
B* BoxFamily<B, C, P, N>::createFromText(std::istream& in) {
  return Create_Value_From_Text<B>(in);
}

template <typename B, typename C, typename P, int N>
B* BoxFamily<B, C, P, N>::createFromBin(std::streambuf& in) {
  return Create_Value_From_Bin<B>(in);
}

// The template bodies are defined in this source, so other sources link against these
// instantiations. A further box type needs its own line here.
template class BoxFamily<MinMax, float, float, 1>;
template class BoxFamily<FloatRect, float, Vec2, 2>;
template class BoxFamily<BoundingBox, float, Vec3, 3>;
template class BoxFamily<ShortRect, int16_t, ShortPoint, 2>;

// --- Mappings -------------------------------------------------------------------

void MinMax::transform(const Transform1D& t) {
  Map_Corners([&](float& p) { p = t.apply(p); });
}

void MinMax::place(const Placement1D& pl) {
  Map_Corners([&](float& p) {
    // place works on a Vec1, so the bare coordinate is wrapped and the result copied back.
    Vec1 v{p};
    v.place(pl);
    p = v.value;
  });
}

void MinMax::rotate(const Rotation1D& r) {
  Map_Corners([&](float& p) {
    Vec1 v{p};
    v.rotate(r);
    p = v.value;
  });
}

void MinMax::rotateBy(long double angle) { rotate(rotation1DFromAngle(angle)); }

void FloatRect::transform(const Transform2D& t) {
  Map_Corners([&](Vec2& p) { p = t.apply(p); });
}

void FloatRect::place(const Placement2D& pl) {
  Map_Corners([&](Vec2& p) { p = pl.apply(p); });
}

void FloatRect::rotate(const Rotation2D& r) {
  // rotate changes its argument in place, whereas apply above returns the mapped point.
  Map_Corners([&](Vec2& p) { r.rotate(p); });
}

void FloatRect::rotateBy(long double angle) { rotate(Rotation2D(angle)); }

void BoundingBox::transform(const Transform3D& t) {
  Map_Corners([&](Vec3& p) { p = t.apply(p); });
}

void BoundingBox::place(const Placement3D& pl) {
  Map_Corners([&](Vec3& p) { p = pl.apply(p); });
}

void BoundingBox::rotate(const Quaternion& q) {
  Map_Corners([&](Vec3& p) { q.rotate(p); });
}

void BoundingBox::rotateX(long double angle) { rotate(Quaternion::fromAxisAngle(Vec3::unitX, angle)); }
void BoundingBox::rotateY(long double angle) { rotate(Quaternion::fromAxisAngle(Vec3::unitY, angle)); }
void BoundingBox::rotateZ(long double angle) { rotate(Quaternion::fromAxisAngle(Vec3::unitZ, angle)); }

long double BoundingBox::maxExtent() const {
  // An empty box can still hold inverted bounds from setIntersection, so the flag is tested before
  // any difference is taken.
  if (empty) return 0;
  // Widening one operand first makes the subtraction run in long double, so bounds near opposite
  // ends of the float range do not overflow.
  long double dx = static_cast<long double>(max.x) - min.x;
  long double dy = static_cast<long double>(max.y) - min.y;
  long double dz = static_cast<long double>(max.z) - min.z;
  if (dz < 0) dz = 0;
  return std::max({dx, dy, dz});
}
