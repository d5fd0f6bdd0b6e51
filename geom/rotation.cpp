/*
 * Builds, combines and applies rotations in long double arithmetic, narrowing to float whenever a
 * result is stored. Quaternion operations widen their input to XQ or X3 and come back through
 * Store, while fromFrame chains fromVectors, rotate, fromAxisAngle and compose. The two
 * sharedIdentity objects are recognised by address, not by value, so an equal rotation held
 * elsewhere takes the ordinary path.
 */
#include "geom/rotation.h"

#include <cmath>

#include "classlib/objstream.h"
#include "geom/geom_internal.h"
#include "geom/transform.h"

using namespace geom_internal;

// constinit has the identities filled in at compile time, so constructors of static objects
// elsewhere can use them whatever the initialization order.
constinit const Rotation2D Rotation2D::sharedIdentity{};
constinit const Quaternion Quaternion::sharedIdentity{};

namespace {

// A quaternion in extended precision: scalar part w, vector part v.
struct XQ {
  long double w;
  X3 v;
};

XQ Extend(const Quaternion& q) { return {q.w, X3(q.x, q.y, q.z)}; }

Quaternion Store(const XQ& q) {
  return {static_cast<float>(q.w), static_cast<float>(q.v.x), static_cast<float>(q.v.y),
          static_cast<float>(q.v.z)};
}

// The Hamilton product p (x) q.
XQ Product(const XQ& p, const XQ& q) {
  return {p.w * q.w - Dot(p.v, q.v), p.w * q.v + q.w * p.v + Cross(p.v, q.v)};
}

// sqrt(1 - w^2), never the root of a negative number for |w| just above 1.
long double Sine_Part(long double w) { return std::sqrt(std::fmax(0.0L, 1 - w * w)); }

}  // namespace

// --- Rotation2D ------------------------------------------------------------------

Rotation2D::Rotation2D(long double angle)
    : c(static_cast<float>(std::cos(angle / 2))), s(static_cast<float>(std::sin(angle / 2))) {}

Rotation2D::Rotation2D(const Vec2& a, const Vec2& b) {
  X2 p(a), q(b);
  long double cross = Cross(p, q), dot = Dot(p, q);
  // The vector lengths scale cross and dot alike and cancel in atan2: (1, 0) and (0, 2) give cross
  // 2, dot 0 and so pi/2. The test for two zeros matters because atan2(0, -0) is pi, which would
  // turn a zero vector into a half turn.
  long double phi = cross == 0 && dot == 0 ? 0 : std::atan2(cross, dot);
  c = static_cast<float>(std::cos(phi / 2));
  s = static_cast<float>(std::sin(phi / 2));
}

Rotation2D Rotation2D::compose(const Rotation2D& first, const Rotation2D& second) {
  long double c1 = first.c, s1 = first.s, c2 = second.c, s2 = second.s;
  Rotation2D r;
  r.c = static_cast<float>(c1 * c2 - s1 * s2);
  r.s = static_cast<float>(c1 * s2 + s1 * c2);
  return r;
}

void Rotation2D::composeInPlace(const Rotation2D& other) {
  if (&other == &sharedIdentity) return;
  *this = compose(*this, other);
}

void Rotation2D::inverse(const Rotation2D& other) {
  if (&other == &sharedIdentity) {
    *this = Rotation2D();
    return;
  }
  c = other.c;
  s = -other.s;
}

Rotation2D Rotation2D::power(long double t) const {
  long double phi = std::atan2(static_cast<long double>(s), static_cast<long double>(c));
  Rotation2D r;
  r.c = static_cast<float>(std::cos(t * phi));
  r.s = static_cast<float>(std::sin(t * phi));
  return r;
}

// The half angle lies in [-pi, pi], so the result lies in [-2 pi, 2 pi]; a rotation built from 5
// pi reads back as pi.
long double Rotation2D::angle() const {
  return 2 * std::atan2(static_cast<long double>(s), static_cast<long double>(c));
}

void Rotation2D::rotate(Vec2& v) const {
  // Double-angle formulas recover the full turn from the half angle without trigonometric calls.
  // For a quarter turn c = s = 0.7071, so cc = 0 and cs = 1, and (1, 0) becomes (0, 1).
  long double cc = 2.0L * c * c - 1, cs = 2.0L * c * s;
  X2 p(v);
  v = X2(cc * p.x - cs * p.y, cc * p.y + cs * p.x).Store();
}

Transform2D Rotation2D::toTransform2D() const {
  long double ss = 1 - 2.0L * s * s, cs = 2.0L * c * s;
  Transform2D t;
  t.a = static_cast<float>(ss);
  t.b = static_cast<float>(-cs);
  t.c = static_cast<float>(cs);
  t.d = static_cast<float>(ss);
  return t;
}

void Rotation2D::writeText(std::ostream& out) const { Write_Line(out, {c, s}); }
void Rotation2D::readText(std::istream& in) { Read_Each(in, c, s); }
void Rotation2D::writeBin(std::streambuf& out) const { Write_Bin_Each(out, c, s); }
void Rotation2D::readBin(std::streambuf& in) { Read_Bin_Each(in, c, s); }
Rotation2D* Rotation2D::createFromText(std::istream& in) { return Create_Value_From_Text<Rotation2D>(in); }
Rotation2D* Rotation2D::createFromBin(std::streambuf& in) { return Create_Value_From_Bin<Rotation2D>(in); }

// --- Quaternion -------------------------------------------------------------------

Quaternion Quaternion::fromAxisAngle(const Vec3& axis, long double angle) {
  X3 n(axis);
  long double l = Length(n);
  if (l == 0) return Quaternion();
  return Store({std::cos(angle / 2), (std::sin(angle / 2) / l) * n});
}

Quaternion Quaternion::fromVectors(const Vec3& a, const Vec3& b) {
  X3 p(a), q(b);
  long double m = Dot(p, p) * Dot(q, q);
  // Written as a negated comparison so that a NaN product gives the identity too, not just a zero
  // vector.
  if (!(m > 0)) return Quaternion();
  long double root = std::sqrt(m);
  // With root = |a||b| and angle u between the vectors, o is 2 cos(u/2) sqrt(root). Dividing by 2r
  // leaves cos(u/2), and the cross product over o r has length sin(u/2). For perpendicular unit
  // vectors o = 1.4142 and w = 0.7071.
  long double o = std::sqrt(2 * (Dot(p, q) + root));
  if (o > 0) {
    long double r = std::sqrt(root);
    return Store({o / (2 * r), (1 / (o * r)) * Cross(p, q)});
  }
  // Opposite directions: the half turn about an axis perpendicular to a.
  X3 axis;
  // Swaps the two larger components of a, negates one and zeroes the smallest, so the axis cannot
  // come out near zero before Unit divides by its length.
  long double ax = std::fabs(p.x), ay = std::fabs(p.y), az = std::fabs(p.z);
  if (ax > ay) {
    axis = ay > az ? X3(-p.y, p.x, 0) : X3(p.z, 0, -p.x);
  } else {
    axis = ax > az ? X3(-p.y, p.x, 0) : X3(0, -p.z, p.y);
  }
  return Store({0, Unit(axis)});
}

Quaternion Quaternion::fromFrame(const Vec3& a, const Vec3& b, const Vec3& c) {
  const X3 f[3] = {Unit(X3(a)), Unit(X3(b)), Unit(X3(c))};
  const X3 e[3] = {X3(1, 0, 0), X3(0, 1, 0), X3(0, 0, 1)};
  long double d[3];
  // Picks the vector most nearly perpendicular to its target axis. One pointing opposite its
  // target scores 1.01 and is chosen last, which avoids the ill-defined half turn in fromVectors;
  // ties keep the lowest index.
  for (int k = 0; k < 3; ++k) d[k] = std::fabs(Dot(f[k], e[k]) - 0.01L);
  int first = 0;
  for (int k = 1; k < 3; ++k) {
    if (d[k] < d[first]) first = k;
  }
  // The second vector is the next one round; it is measured against the
  // two axes after the first vector's target.
  const int second = (first + 1) % 3;
  const X3& measure_x = e[(first + 1) % 3];
  const X3& measure_y = e[(first + 2) % 3];
  Quaternion q1 = fromVectors(f[first].Store(), e[first].Store());
  Vec3 turned = f[second].Store();
  q1.rotate(turned);
  long double x = Dot(X3(turned), measure_x), y = Dot(X3(turned), measure_y);
  if (x == 0 && y == 0) return q1;
  // After q1 the second vector needs only a turn about the first axis. Its angle from its own
  // target is atan2(y, x), so turning by the negative brings it home without moving the first
  // vector.
  Quaternion q2 = fromAxisAngle(e[first].Store(), -std::atan2(y, x));
  Quaternion result;
  compose(result, q1, q2);
  return result;
}

void Quaternion::compose(Quaternion& result, const Quaternion& first, const Quaternion& second) {
  // The product is complete before result is assigned, which lets composeInPlace pass the same
  // object as result and first.
  result = Store(Product(Extend(second), Extend(first)));
}

void Quaternion::composeInPlace(const Quaternion& other) {
  if (&other == &sharedIdentity) return;
  compose(*this, *this, other);
}

void Quaternion::inverse(const Quaternion& other) {
  if (&other == &sharedIdentity) {
    *this = Quaternion();
    return;
  }
  *this = {other.w, -other.x, -other.y, -other.z};
}

void Quaternion::power(Quaternion& result, const Quaternion& q, long double t) {
  long double sine = Sine_Part(q.w);
  long double phi = std::atan2(sine, static_cast<long double>(q.w));
  X3 axis = std::sin(phi) == 0 ? X3(1, 0, 0) : (1 / std::sin(phi)) * X3(q.x, q.y, q.z);
  long double l = Length(axis);
  // A zero vector part has no direction to normalise, so the identity is returned before the
  // division by l.
  if (l == 0) {
    result = Quaternion();
    return;
  }
  result = Store({std::cos(t * phi), (std::sin(t * phi) / l) * axis});
}

Vec3 Quaternion::axis() const {
  long double phi = std::atan2(Sine_Part(w), static_cast<long double>(w));
  if (std::sin(phi) == 0) return Vec3::unitX;
  return ((1 / std::sin(phi)) * X3(x, y, z)).Store();
}

long double Quaternion::angle() const {
  return 2 * std::atan2(Sine_Part(w), static_cast<long double>(w));
}

void Quaternion::rotate(Vec3& v) const {
  X3 qv(x, y, z), p(v);
  long double ww = w;
  // This short form of q v q* replaces |qv|^2 by 1 - w^2, so it holds only for unit quaternions;
  // any other length distorts the vector.
  v = (2 * (ww * Cross(qv, p) + Dot(qv, p) * qv + (ww * ww - 0.5L) * p)).Store();
}

Transform3D Quaternion::toTransform3D() const {
  Transform3D t;
  Rotation_Matrix_Of(*this, t);
  return t;
}

void Quaternion::writeText(std::ostream& out) const { Write_Line(out, {w, x, y, z}); }
void Quaternion::readText(std::istream& in) { Read_Each(in, w, x, y, z); }
void Quaternion::writeBin(std::streambuf& out) const { Write_Bin_Each(out, w, x, y, z); }
void Quaternion::readBin(std::streambuf& in) { Read_Bin_Each(in, w, x, y, z); }
Quaternion* Quaternion::createFromText(std::istream& in) { return Create_Value_From_Text<Quaternion>(in); }
Quaternion* Quaternion::createFromBin(std::streambuf& in) { return Create_Value_From_Bin<Quaternion>(in); }
