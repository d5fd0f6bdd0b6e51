/*
 * Implements affine transforms of one, two and three dimensions, kept as matrix rows plus an
 * offset, and placements made of a rotation, a uniform scale and a translation. Sums are formed in
 * long double and rounded to float when stored, so intermediate steps do not lose precision.
 * Composition takes the transform applied first and then the one applied second, and the in-place
 * forms append the other operand after this one. The matrix types recognise their shared identity
 * by its address and skip the arithmetic for it. Text and binary forms list the fields in the same
 * order, which readers and writers must keep in step.
 */
#include "geom/transform.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "classlib/objstream.h"
#include "geom/geom_internal.h"

using namespace geom_internal;

// Constant initialisation makes these usable from static initialisers elsewhere, whatever the
// order in which those run. Their addresses matter too: composeInPlace and inverse compare against
// them.
constinit const Transform1D Transform1D::sharedIdentity{};
constinit const Transform2D Transform2D::sharedIdentity{};
constinit const Transform3D Transform3D::sharedIdentity{};

namespace {

// The narrowing step for results computed in long double; keeping it last means one rounding per
// stored field.
float Transform_F(long double v) { return static_cast<float>(v); }

// The twelve fields of a 3D transform in extended precision.
struct XT3 {
  // Indexed row first: output coordinate i is the sum over j of r[i][j] times input j, plus t[i].
  long double r[3][3];
  long double t[3];

  explicit XT3(const Transform3D& m)
      : r{{m.r00, m.r01, m.r02}, {m.r10, m.r11, m.r12}, {m.r20, m.r21, m.r22}}, t{m.tx, m.ty, m.tz} {}
  // Starts from all zeros, not from the identity. compose accumulates into r with +=, and inverse
  // leaves the zeros standing for a singular matrix.
  XT3() : r{}, t{} {}
  Transform3D Store() const {
    Transform3D m;
    m.r00 = Transform_F(r[0][0]), m.r01 = Transform_F(r[0][1]), m.r02 = Transform_F(r[0][2]);
    m.r10 = Transform_F(r[1][0]), m.r11 = Transform_F(r[1][1]), m.r12 = Transform_F(r[1][2]);
    m.r20 = Transform_F(r[2][0]), m.r21 = Transform_F(r[2][1]), m.r22 = Transform_F(r[2][2]);
    m.tx = Transform_F(t[0]), m.ty = Transform_F(t[1]), m.tz = Transform_F(t[2]);
    return m;
  }
};

// Applies fn(field of p, field of q) to every field (all fields are floats).
template <typename T, typename Fn>
T Field_Wise(const T& p, const T& q, Fn fn) {
  // The size test cannot prove that the members are floats; a 4-byte integer field would pass and
  // be treated as a float. A new field in a transform type must therefore be a float.
  static_assert(sizeof(T) % sizeof(float) == 0 && std::is_trivially_copyable_v<T>);
  constexpr size_t n = sizeof(T) / sizeof(float);
  // Copying through arrays with memcpy gives indexed access to the fields without reading the
  // object through an unrelated type.
  float a[n], b[n];
  std::memcpy(a, &p, sizeof a);
  std::memcpy(b, &q, sizeof b);
  for (size_t i = 0; i < n; ++i) a[i] = Transform_F(fn(a[i], b[i]));
  T r;
  std::memcpy(&r, a, sizeof a);
  return r;
}

// Adds the matrix and the offset alike, so the sum maps x to p(x) + q(x). Adding two identities
// therefore doubles a point; chaining two transforms is the task of compose.
template <typename T>
T Add(const T& p, const T& q) {
  return Field_Wise(p, q, [](long double x, long double y) { return x + y; });
}
template <typename T>
T Subtract(const T& p, const T& q) {
  return Field_Wise(p, q, [](long double x, long double y) { return x - y; });
}
// Field_Wise wants two operands, so p is passed twice and the second is ignored. The offset is
// multiplied as well, which makes the result k * p(x).
template <typename T>
T Scaled(const T& p, long double k) {
  return Field_Wise(p, p, [k](long double x, long double) { return k * x; });
}

// Rows 1 and 2 of the rotation (c, -s; s, c) applied to the pairs (u, v).
void Turn_Pair(float& u, float& v, long double c, long double s) {
  // Both inputs are saved before u is overwritten, since the new v still needs the old u. With c =
  // 0 and s = 1 the pair (1, 0) becomes (0, 1).
  long double x = u, y = v;
  u = Transform_F(c * x - s * y);
  v = Transform_F(s * x + c * y);
}

}  // namespace

// Writes the nine matrix entries and leaves the offset of t as it was. The formulas hold for a
// unit quaternion, and nothing is normalised here. For w = z = sqrt(1/2), x = y = 0: r00 = 1 - 2 *
// 0.5 = 0, r01 = -1 and r10 = 1, a quarter turn taking the x axis to the y axis.
void geom_internal::Rotation_Matrix_Of(const Quaternion& q, Transform3D& t) {
  long double w = q.w, x = q.x, y = q.y, z = q.z;
  t.r00 = Transform_F(1 - 2 * (y * y + z * z));
  t.r01 = Transform_F(2 * (x * y - w * z));
  t.r02 = Transform_F(2 * (x * z + w * y));
  t.r10 = Transform_F(2 * (x * y + w * z));
  t.r11 = Transform_F(1 - 2 * (x * x + z * z));
  t.r12 = Transform_F(2 * (y * z - w * x));
  t.r20 = Transform_F(2 * (x * z - w * y));
  t.r21 = Transform_F(2 * (y * z + w * x));
  t.r22 = Transform_F(1 - 2 * (x * x + y * y));
}

// --- Transform1D ------------------------------------------------------------------

Transform1D Transform1D::fromPoint(float p) {
  Transform1D t;
  // The sign is chosen so that p maps to 0 and the origin lands at -|p|. For p = -3 the scale is
  // -1 and the offset 3 * -1 = -3, so -3 goes to 3 - 3 = 0 and 0 goes to -3. Zero counts as
  // positive.
  t.scale = p < 0 ? -1.0f : 1.0f;
  t.offset = Transform_F(-static_cast<long double>(p) * t.scale);
  return t;
}

// Uses just the sign of k: -5 and -0.1 both give scale -1, and 0 gives 1.
Transform1D Transform1D::fromNumber(float k) {
  Transform1D t;
  t.scale = k < 0 ? -1.0f : 1.0f;
  return t;
}

Transform1D Transform1D::add(const Transform1D& p, const Transform1D& q) { return Add(p, q); }
Transform1D Transform1D::subtract(const Transform1D& p, const Transform1D& q) { return Subtract(p, q); }
Transform1D Transform1D::negate(const Transform1D& p) { return Scaled(p, -1); }
Transform1D Transform1D::scaled(const Transform1D& p, long double k) { return Scaled(p, k); }

// The shift is added after the scale has acted, so v is measured in output units and is not
// multiplied by the scale.
Transform1D Transform1D::translated(const Transform1D& p, float v) {
  Transform1D r = p;
  r.offset = Transform_F(static_cast<long double>(p.offset) + v);
  return r;
}

Transform1D Transform1D::translatedBack(const Transform1D& p, float v) {
  Transform1D r = p;
  r.offset = Transform_F(static_cast<long double>(p.offset) - v);
  return r;
}

// All inputs are copied out before result is written, so result may be the same object as first or
// second; composeInPlace depends on this. Example: first 2x + 1, second 3x + 4 gives scale 6 and
// offset 3 * 1 + 4 = 7.
void Transform1D::compose(Transform1D& result, const Transform1D& first, const Transform1D& second) {
  long double s1 = first.scale, o1 = first.offset, s2 = second.scale, o2 = second.offset;
  result.scale = Transform_F(s2 * s1);
  result.offset = Transform_F(s2 * o1 + o2);
}

float Transform1D::apply(float x) const { return Transform_F(static_cast<long double>(scale) * x + offset); }
void Transform1D::applyInPlace(float& x) const { x = apply(x); }
void Transform1D::addInPlace(const Transform1D& other) { *this = add(*this, other); }
void Transform1D::subtractInPlace(const Transform1D& other) { *this = subtract(*this, other); }
void Transform1D::scaleInPlace(long double k) { *this = scaled(*this, k); }
void Transform1D::negateInPlace() { *this = negate(*this); }

// The shortcut goes by address, not by value: another transform that happens to be an identity
// takes the full route.
void Transform1D::composeInPlace(const Transform1D& other) {
  if (&other == &sharedIdentity) return;
  compose(*this, *this, other);
}

// Sets this to the inverse of other, which may be this object because both results are computed
// before either is stored. 2x + 6 gives scale 0.5 and offset -3. A scale of exactly 0 has no
// inverse and gives a transform that maps everything to 0.
void Transform1D::inverse(const Transform1D& other) {
  if (&other == &sharedIdentity) {
    *this = Transform1D();
    return;
  }
  long double s = other.scale == 0 ? 0 : 1 / static_cast<long double>(other.scale);
  long double o = -static_cast<long double>(other.offset) * s;
  scale = Transform_F(s);
  offset = Transform_F(o);
}

void Transform1D::writeText(std::ostream& out) const {
  Write_Line(out, {scale});
  Write_Line(out, {offset});
}
void Transform1D::readText(std::istream& in) { Read_Each(in, scale, offset); }
void Transform1D::writeBin(std::streambuf& out) const { Write_Bin_Each(out, scale, offset); }
void Transform1D::readBin(std::streambuf& in) { Read_Bin_Each(in, scale, offset); }
Transform1D* Transform1D::createFromText(std::istream& in) { return Create_Value_From_Text<Transform1D>(in); }
Transform1D* Transform1D::createFromBin(std::streambuf& in) { return Create_Value_From_Bin<Transform1D>(in); }

// --- Transform2D ------------------------------------------------------------------

Transform2D::Transform2D(const Vec2& o, const Vec2& q) {
  // Builds a view-like frame: o goes to the origin and the direction from q to o becomes +y, so q
  // ends on the negative y axis. With o = (0, 5) and q = (0, 0), u is (0, 1), the matrix is the
  // identity, and (e, f) = (0, -5), which sends q to (0, -5). The two points must differ, or there
  // is no direction to normalise.
  X2 u = Unit(X2(o) - X2(q));
  long double ox = o.x, oy = o.y;
  a = Transform_F(u.y);
  b = Transform_F(-u.x);
  c = Transform_F(u.x);
  d = Transform_F(u.y);
  // The offset is minus the rotated o, which is what brings o to the origin.
  e = Transform_F(-(u.y * ox - u.x * oy));
  f = Transform_F(-(u.x * ox + u.y * oy));
}

// A counter-clockwise turn by an angle in radians; e and f are left to their member defaults.
Transform2D::Transform2D(long double angle) {
  a = Transform_F(std::cos(angle));
  b = Transform_F(-std::sin(angle));
  c = Transform_F(std::sin(angle));
  d = Transform_F(std::cos(angle));
}

Transform2D Transform2D::add(const Transform2D& p, const Transform2D& q) { return Add(p, q); }
Transform2D Transform2D::subtract(const Transform2D& p, const Transform2D& q) { return Subtract(p, q); }
Transform2D Transform2D::negate(const Transform2D& p) { return Scaled(p, -1); }
Transform2D Transform2D::scaled(const Transform2D& p, long double k) { return Scaled(p, k); }

Transform2D Transform2D::translated(const Transform2D& p, const Vec2& v) {
  Transform2D r = p;
  r.e = Transform_F(static_cast<long double>(p.e) + v.x);
  r.f = Transform_F(static_cast<long double>(p.f) + v.y);
  return r;
}

Transform2D Transform2D::translatedBack(const Transform2D& p, const Vec2& v) {
  Transform2D r = p;
  r.e = Transform_F(static_cast<long double>(p.e) - v.x);
  r.f = Transform_F(static_cast<long double>(p.f) - v.y);
  return r;
}

// Computes the matrix product second * first and carries the offset of first through second. The
// local copies let result be one of the operands.
void Transform2D::compose(Transform2D& result, const Transform2D& first, const Transform2D& second) {
  const long double a1 = first.a, b1 = first.b, c1 = first.c, d1 = first.d, e1 = first.e, f1 = first.f;
  const long double a2 = second.a, b2 = second.b, c2 = second.c, d2 = second.d, e2 = second.e,
                    f2 = second.f;
  result.a = Transform_F(a2 * a1 + b2 * c1);
  result.b = Transform_F(a2 * b1 + b2 * d1);
  result.c = Transform_F(c2 * a1 + d2 * c1);
  result.d = Transform_F(c2 * b1 + d2 * d1);
  result.e = Transform_F(a2 * e1 + b2 * f1 + e2);
  result.f = Transform_F(c2 * e1 + d2 * f1 + f2);
}

Vec2 Transform2D::apply(const Vec2& p) const {
  long double x = p.x, y = p.y;
  return {Transform_F(a * x + b * y + e), Transform_F(c * x + d * y + f)};
}
void Transform2D::applyInPlace(Vec2& p) const { p = apply(p); }
void Transform2D::addInPlace(const Transform2D& other) { *this = add(*this, other); }
void Transform2D::subtractInPlace(const Transform2D& other) { *this = subtract(*this, other); }
void Transform2D::scaleInPlace(long double k) { *this = scaled(*this, k); }
void Transform2D::negateInPlace() { *this = negate(*this); }

void Transform2D::composeInPlace(const Transform2D& other) {
  if (&other == &sharedIdentity) return;
  compose(*this, *this, other);
}

// Inverts by the 2 x 2 cofactor formula. other is copied first, so it may be this object. For a =
// 2, d = 4, b = c = 0, e = 6, f = 8 the determinant is 8, giving a = 0.5, d = 0.25, e = -3, f =
// -2.
void Transform2D::inverse(const Transform2D& other) {
  if (&other == &sharedIdentity) {
    *this = Transform2D();
    return;
  }
  const long double oa = other.a, ob = other.b, oc = other.c, od = other.d, oe = other.e, of = other.f;
  long double det = oa * od - ob * oc;
  long double ia = 0, ib = 0, ic = 0, id = 0;
  // Only a determinant of exactly 0 is caught, and then the matrix and offset become 0. A tiny
  // nonzero one is divided by and yields very large entries.
  if (det != 0) {
    ia = od / det;
    ib = -ob / det;
    ic = -oc / det;
    id = oa / det;
  }
  a = Transform_F(ia);
  b = Transform_F(ib);
  c = Transform_F(ic);
  d = Transform_F(id);
  e = Transform_F(-(ia * oe + ib * of));
  f = Transform_F(-(ic * oe + id * of));
}

// Turns the three columns, offset included, which equals composing with a rotation applied
// afterwards. The arguments must be the cosine and sine of one angle; another pair would also
// change the scale.
void Transform2D::rotateBy(long double cosine, long double sine) {
  Turn_Pair(a, c, cosine, sine);
  Turn_Pair(b, d, cosine, sine);
  Turn_Pair(e, f, cosine, sine);
}

// Includes e, so the whole x output is multiplied by k, not just the linear part.
void Transform2D::scaleRow1(long double k) {
  a = Transform_F(k * a);
  b = Transform_F(k * b);
  e = Transform_F(k * e);
}

void Transform2D::scaleRow2(long double k) {
  c = Transform_F(k * c);
  d = Transform_F(k * d);
  f = Transform_F(k * f);
}

// Exact comparison without tolerance: results that differ by a rounding are unequal, and a NaN
// field makes a transform unequal even to itself.
bool Transform2D::equals(const Transform2D& o) const {
  return a == o.a && b == o.b && c == o.c && d == o.d && e == o.e && f == o.f;
}

void Transform2D::writeText(std::ostream& out) const {
  Write_Line(out, {a, b});
  Write_Line(out, {c, d});
  Write_Line(out, {e, f});
}
void Transform2D::readText(std::istream& in) { Read_Each(in, a, b, c, d, e, f); }
void Transform2D::writeBin(std::streambuf& out) const { Write_Bin_Each(out, a, b, c, d, e, f); }
void Transform2D::readBin(std::streambuf& in) { Read_Bin_Each(in, a, b, c, d, e, f); }
Transform2D* Transform2D::createFromText(std::istream& in) { return Create_Value_From_Text<Transform2D>(in); }
Transform2D* Transform2D::createFromBin(std::streambuf& in) { return Create_Value_From_Bin<Transform2D>(in); }

// --- Transform3D ------------------------------------------------------------------

Transform3D::Transform3D(const Vec3& o, const Vec3& pz, const Vec3& px) {
  // Builds a frame with o at the origin, pz on the negative z axis and px in the y-z plane on the
  // side of positive y. For o = (0, 0, 5), pz = (0, 0, 0), px = (0, 1, 5) the rows are the unit
  // axes and the offset is (0, 0, -5). The three points must not lie on one line, since the cross
  // product that gives x would then be zero.
  X3 origin(o);
  X3 z = Unit(origin - X3(pz));
  X3 x = Unit(Cross(z, origin - X3(px)));
  // No normalisation is needed, because z and x are already perpendicular unit vectors.
  X3 y = Cross(z, x);
  XT3 m;
  const X3 rows[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    m.r[i][0] = rows[i].x;
    m.r[i][1] = rows[i].y;
    m.r[i][2] = rows[i].z;
    m.t[i] = -Dot(rows[i], origin);
  }
  *this = m.Store();
}

// Goes through a quaternion, hence the half angles. The axis may have any nonzero length, as it is
// normalised first; the offset keeps its defaults.
Transform3D::Transform3D(const Vec3& axis, long double angle) {
  X3 n = Unit(X3(axis));
  Quaternion q;
  q.w = Transform_F(std::cos(angle / 2));
  Vec3 v = (std::sin(angle / 2) * n).Store();
  q.x = v.x, q.y = v.y, q.z = v.z;
  Rotation_Matrix_Of(q, *this);
}

// Lifts the plane transform into the x and y rows. The entries not listed, among them the z row
// and the z column, keep their member defaults.
Transform3D::Transform3D(const Transform2D& t)
    : r00(t.a), r01(t.b), r10(t.c), r11(t.d), tx(t.e), ty(t.f) {}

Transform3D::Transform3D(const Transform1D& t) : r00(t.scale), tx(t.offset) {}

Transform3D Transform3D::add(const Transform3D& p, const Transform3D& q) { return Add(p, q); }
Transform3D Transform3D::subtract(const Transform3D& p, const Transform3D& q) { return Subtract(p, q); }
Transform3D Transform3D::negate(const Transform3D& p) { return Scaled(p, -1); }
Transform3D Transform3D::scaled(const Transform3D& p, long double k) { return Scaled(p, k); }

// Adds v to the offset, so the shift happens after the matrix and along the output axes;
// translatedBack undoes it up to rounding.
Transform3D Transform3D::translated(const Transform3D& p, const Vec3& v) {
  Transform3D r = p;
  r.tx = Transform_F(static_cast<long double>(p.tx) + v.x);
  r.ty = Transform_F(static_cast<long double>(p.ty) + v.y);
  r.tz = Transform_F(static_cast<long double>(p.tz) + v.z);
  return r;
}

Transform3D Transform3D::translatedBack(const Transform3D& p, const Vec3& v) {
  Transform3D r = p;
  r.tx = Transform_F(static_cast<long double>(p.tx) - v.x);
  r.ty = Transform_F(static_cast<long double>(p.ty) - v.y);
  r.tz = Transform_F(static_cast<long double>(p.tz) - v.z);
  return r;
}

// Forms the matrix second * first, and the offset as second applied to the offset of first. The
// operands are copied into p and q and the result is stored last, so result may be either operand.
void Transform3D::compose(Transform3D& result, const Transform3D& first, const Transform3D& second) {
  XT3 p(first), q(second), r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 3; ++k) r.r[i][j] += q.r[i][k] * p.r[k][j];
    }
    r.t[i] = q.t[i];
    for (int k = 0; k < 3; ++k) r.t[i] += q.r[i][k] * p.t[k];
  }
  result = r.Store();
}

Vec3 Transform3D::apply(const Vec3& p) const {
  XT3 m(*this);
  const long double v[3] = {p.x, p.y, p.z};
  long double out[3];
  for (int i = 0; i < 3; ++i) out[i] = m.r[i][0] * v[0] + m.r[i][1] * v[1] + m.r[i][2] * v[2] + m.t[i];
  return {Transform_F(out[0]), Transform_F(out[1]), Transform_F(out[2])};
}
void Transform3D::applyInPlace(Vec3& p) const { p = apply(p); }
void Transform3D::addInPlace(const Transform3D& other) { *this = add(*this, other); }
void Transform3D::subtractInPlace(const Transform3D& other) { *this = subtract(*this, other); }
void Transform3D::scaleInPlace(long double k) { *this = scaled(*this, k); }
void Transform3D::negateInPlace() { *this = negate(*this); }

void Transform3D::composeInPlace(const Transform3D& other) {
  if (&other == &sharedIdentity) return;
  compose(*this, *this, other);
}

// Inverts by cofactors. other is copied before this is written, so a transform can invert itself.
// A determinant of exactly 0 leaves the matrix at zero, and the offset computed from it is zero
// too.
void Transform3D::inverse(const Transform3D& other) {
  if (&other == &sharedIdentity) {
    *this = Transform3D();
    return;
  }
  XT3 m(other), inv;
  const auto& r = m.r;
  // Expansion along the first column; the middle term has its factors swapped instead of carrying
  // a minus sign.
  long double det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) +
                    r[1][0] * (r[0][2] * r[2][1] - r[0][1] * r[2][2]) +
                    r[2][0] * (r[0][1] * r[1][2] - r[1][1] * r[0][2]);
  if (det != 0) {
    // The adjugate (transposed cofactors) over the determinant.
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        // Taking the next two indices cyclically puts the cofactor signs into the order of the
        // factors. For i = 0, j = 1 this gives r[2][1] * r[0][2] - r[2][2] * r[0][1]. Note that j
        // selects rows of r and i columns, which does the transposing.
        const int j1 = (j + 1) % 3, j2 = (j + 2) % 3, i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        inv.r[i][j] = (r[j1][i1] * r[j2][i2] - r[j1][i2] * r[j2][i1]) / det;
      }
    }
  }
  for (int i = 0; i < 3; ++i) {
    inv.t[i] = -(inv.r[i][0] * m.t[0] + inv.r[i][1] * m.t[1] + inv.r[i][2] * m.t[2]);
  }
  *this = inv.Store();
}

// Turns y towards z and leaves the x row alone. The offset pair turns as well, so this equals
// appending a rotation about the output x axis.
void Transform3D::rotateAboutX(long double cosine, long double sine) {
  Turn_Pair(r10, r20, cosine, sine);
  Turn_Pair(r11, r21, cosine, sine);
  Turn_Pair(r12, r22, cosine, sine);
  Turn_Pair(ty, tz, cosine, sine);
}

void Transform3D::rotateAboutY(long double cosine, long double sine) {
  // z' = c z - s x, x' = s z + c x: the pair (z, x) turns.
  Turn_Pair(r20, r00, cosine, sine);
  // The order of the arguments sets the sense of the turn: passing the x row first would rotate
  // the opposite way.
  Turn_Pair(r21, r01, cosine, sine);
  Turn_Pair(r22, r02, cosine, sine);
  Turn_Pair(tz, tx, cosine, sine);
}

void Transform3D::rotateAboutZ(long double cosine, long double sine) {
  Turn_Pair(r00, r10, cosine, sine);
  Turn_Pair(r01, r11, cosine, sine);
  Turn_Pair(r02, r12, cosine, sine);
  Turn_Pair(tx, ty, cosine, sine);
}

// Scales the offset together with the row. toMatrix relies on calling the row scalings before it
// fills in the translation.
void Transform3D::scaleRow0(long double k) {
  r00 = Transform_F(k * r00), r01 = Transform_F(k * r01), r02 = Transform_F(k * r02), tx = Transform_F(k * tx);
}
void Transform3D::scaleRow1(long double k) {
  r10 = Transform_F(k * r10), r11 = Transform_F(k * r11), r12 = Transform_F(k * r12), ty = Transform_F(k * ty);
}
void Transform3D::scaleRow2(long double k) {
  r20 = Transform_F(k * r20), r21 = Transform_F(k * r21), r22 = Transform_F(k * r22), tz = Transform_F(k * tz);
}

bool Transform3D::equals(const Transform3D& o) const {
  return r00 == o.r00 && r01 == o.r01 && r02 == o.r02 && r10 == o.r10 && r11 == o.r11 && r12 == o.r12 &&
         r20 == o.r20 && r21 == o.r21 && r22 == o.r22 && tx == o.tx && ty == o.ty && tz == o.tz;
}

// Four lines: the three matrix rows, then the offset.
void Transform3D::writeText(std::ostream& out) const {
  Write_Line(out, {r00, r01, r02});
  Write_Line(out, {r10, r11, r12});
  Write_Line(out, {r20, r21, r22});
  Write_Line(out, {tx, ty, tz});
}
void Transform3D::readText(std::istream& in) {
  Read_Each(in, r00, r01, r02, r10, r11, r12, r20, r21, r22, tx, ty, tz);
}
void Transform3D::writeBin(std::streambuf& out) const {
  Write_Bin_Each(out, r00, r01, r02, r10, r11, r12, r20, r21, r22, tx, ty, tz);
}
void Transform3D::readBin(std::streambuf& in) {
  Read_Bin_Each(in, r00, r01, r02, r10, r11, r12, r20, r21, r22, tx, ty, tz);
}
Transform3D* Transform3D::createFromText(std::istream& in) { return Create_Value_From_Text<Transform3D>(in); }
Transform3D* Transform3D::createFromBin(std::streambuf& in) { return Create_Value_From_Bin<Transform3D>(in); }

// --- Placements -------------------------------------------------------------------

Vec2 Placement2D::apply(const Vec2& p) const {
  // The order is scale, rotate, translate. The scaled point is rounded to float here because
  // rotate changes a stored vector in place.
  Vec2 v = (static_cast<long double>(scale) * X2(p)).Store();
  rotation.rotate(v);
  return (X2(v) + X2(translation)).Store();
}

Vec3 Placement3D::apply(const Vec3& p) const {
  Vec3 v = (static_cast<long double>(scale) * X3(p)).Store();
  rotation.rotate(v);
  return (X3(v) + X3(translation)).Store();
}

Placement3D Placement3D::inverse() const {
  Placement3D r;
  // The conjugate is the inverse rotation only for a unit quaternion.
  r.rotation = {rotation.w, -rotation.x, -rotation.y, -rotation.z};
  long double k = scale == 0 ? 0 : 1 / static_cast<long double>(scale);
  r.scale = Transform_F(k);
  Vec3 t = (-k * X3(translation)).Store();
  r.rotation.rotate(t);
  r.translation = t;
  return r;
}

// Applies a first, then b. The translation of a is a point for b to place, so it is scaled and
// turned by b before b's own translation is added. With a moving by (1, 0, 0) and b scaling by 2
// and moving by (0, 3, 0), the result moves by (2, 3, 0).
Placement3D Placement3D::compose(const Placement3D& a, const Placement3D& b) {
  Placement3D r;
  Quaternion::compose(r.rotation, a.rotation, b.rotation);
  r.scale = Transform_F(static_cast<long double>(a.scale) * b.scale);
  Vec3 t = (static_cast<long double>(b.scale) * X3(a.translation)).Store();
  b.rotation.rotate(t);
  r.translation = (X3(t) + X3(b.translation)).Store();
  return r;
}

void Placement3D::composeInPlace(const Placement3D& other) {
  const Placement3D second = other;  // other may be this placement
  *this = compose(*this, second);
}

Placement3D Placement3D::scaleBy(long double f) const {
  Placement3D r = *this;
  r.scaleByInPlace(f);
  return r;
}

// Scales about the origin of the output space, so the translation grows too: scale 1.5 and
// translation (2, 0, 0) with f = 2 become 3 and (4, 0, 0).
void Placement3D::scaleByInPlace(long double f) {
  translation = (f * X3(translation)).Store();
  scale = Transform_F(f * scale);
}

void Placement3D::rotateBy(const Placement3D& other) {
  // Copied because other may be this placement, whose rotation changes on the next line while the
  // translation still needs the old turn. The scale and translation of other are not used.
  const Quaternion turn = other.rotation;
  rotation.composeInPlace(turn);
  turn.rotate(translation);
}

Transform3D Placement3D::toMatrix() const {
  Transform3D m;
  Rotation_Matrix_Of(rotation, m);
  // The rows are scaled before the translation is set; the other way round the translation would
  // be multiplied by the scale as well.
  m.scaleRow0(scale);
  m.scaleRow1(scale);
  m.scaleRow2(scale);
  m.tx = translation.x;
  m.ty = translation.y;
  m.tz = translation.z;
  return m;
}

void Placement3D::writeText(std::ostream& out) const {
  rotation.writeText(out);
  translation.writeText(out);
  Write_Line(out, {scale});
}
void Placement3D::readText(std::istream& in) {
  rotation.readText(in);
  translation.readText(in);
  in >> scale;
}
// Eight floats: four of the rotation, three of the translation, then the scale. readBin must take
// them in this order.
void Placement3D::writeBin(std::streambuf& out) const {
  rotation.writeBin(out);
  translation.writeBin(out);
  writeBinFloat(out, scale);
}
void Placement3D::readBin(std::streambuf& in) {
  rotation.readBin(in);
  translation.readBin(in);
  readBinFloat(in, scale);
}
Placement3D* Placement3D::createFromText(std::istream& in) { return Create_Value_From_Text<Placement3D>(in); }
Placement3D* Placement3D::createFromBin(std::streambuf& in) { return Create_Value_From_Bin<Placement3D>(in); }
