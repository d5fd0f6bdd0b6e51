// Inside the geometry library only: vectors in extended precision, in which
// every intermediate result is computed before it is stored back as float,
// and the helpers of the plain values' stream forms.
#pragma once

#include <cmath>
#include <initializer_list>
#include <istream>
#include <ostream>
#include <streambuf>

#include "classlib/objstream.h"
#include "classlib/sessions.h"
#include "classlib/thing.h"
#include "geom/vec.h"

struct Quaternion;
struct Transform3D;

namespace geom_internal {

struct X2 {
  long double x = 0, y = 0;
  constexpr X2() = default;
  constexpr X2(long double a, long double b) : x(a), y(b) {}
  explicit constexpr X2(const Vec2& v) : x(v.x), y(v.y) {}
  Vec2 Store() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

inline X2 operator+(X2 a, X2 b) { return {a.x + b.x, a.y + b.y}; }
inline X2 operator-(X2 a, X2 b) { return {a.x - b.x, a.y - b.y}; }
inline X2 operator-(X2 a) { return {-a.x, -a.y}; }
inline X2 operator*(long double k, X2 a) { return {k * a.x, k * a.y}; }
inline long double Dot(X2 a, X2 b) { return a.x * b.x + a.y * b.y; }
inline long double Cross(X2 a, X2 b) { return a.x * b.y - a.y * b.x; }
inline long double Length(X2 a) { return std::sqrt(Dot(a, a)); }

struct X3 {
  long double x = 0, y = 0, z = 0;
  constexpr X3() = default;
  constexpr X3(long double a, long double b, long double c) : x(a), y(b), z(c) {}
  explicit constexpr X3(const Vec3& v) : x(v.x), y(v.y), z(v.z) {}
  Vec3 Store() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
};

inline X3 operator+(X3 a, X3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline X3 operator-(X3 a, X3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline X3 operator-(X3 a) { return {-a.x, -a.y, -a.z}; }
inline X3 operator*(long double k, X3 a) { return {k * a.x, k * a.y, k * a.z}; }
inline long double Dot(X3 a, X3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline X3 Cross(X3 a, X3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline long double Length(X3 a) { return std::sqrt(Dot(a, a)); }
// Unit length; a vector of squared length 0 gives the unit x axis.
inline X3 Unit(X3 a) {
  long double g = Dot(a, a);
  if (g == 0) return {1, 0, 0};
  long double l = std::sqrt(g);
  return {a.x / l, a.y / l, a.z / l};
}
inline X2 Unit(X2 a) {
  long double g = Dot(a, a);
  if (g == 0) return {1, 0};
  long double l = std::sqrt(g);
  return {a.x / l, a.y / l};
}

// A number of a text form: written as a double in the stream's format.
inline void Write_Number(std::ostream& out, long double v) { out << static_cast<double>(v); }

// A new value read by its readText / readBin; null (and freed) when the
// stream failed.
template <typename V>
V* Create_Value_From_Text(std::istream& in) {
  V* v = new V();
  v->readText(in);
  if (!in.good()) {
    delete v;
    return nullptr;
  }
  return v;
}
template <typename V>
V* Create_Value_From_Bin(std::streambuf& in) {
  V* v = new V();
  v->readBin(in);
  if (!binaryStreamOk) {
    delete v;
    return nullptr;
  }
  return v;
}

// Numbers of a text form, separated by blanks, closed by a newline.
inline void Write_Line(std::ostream& out, std::initializer_list<long double> values) {
  bool first = true;
  for (long double v : values) {
    if (!first) out << ' ';
    first = false;
    Write_Number(out, v);
  }
  out << '\n';
}
// Formatted float input into each field in turn.
template <typename... F>
void Read_Each(std::istream& in, F&... fields) {
  (in >> ... >> fields);
}
// 4-byte floats of a binary form, field by field.
template <typename... F>
void Write_Bin_Each(std::streambuf& out, const F&... fields) {
  (writeBinFloat(out, fields), ...);
}
template <typename... F>
void Read_Bin_Each(std::streambuf& in, F&... fields) {
  (readBinFloat(in, fields), ...);
}

// An object read where a T belongs (a vertex, a basis curve, an area):
// itself as a T; null and an object of another class (reported by the
// cast) give the fallback. The other object is deleted unless a read
// session may hold it.
template <typename T>
T* Shared_As(Thing* object, T* fallback) {
  if (!object) return fallback;
  if (T* typed = castdownChecked<T>(object)) return typed;
  if (!activeReadSession) delete object;
  return fallback;
}

// Plain values (vectors, rotations) written and read one after the other
// in their own text or binary forms.
template <typename... V>
void Write_Values_Text(std::ostream& out, const V&... values) {
  (values.writeText(out), ...);
}
template <typename... V>
void Read_Values_Text(std::istream& in, V&... values) {
  (values.readText(in), ...);
}
template <typename... V>
void Write_Values_Bin(std::streambuf& out, const V&... values) {
  (values.writeBin(out), ...);
}
template <typename... V>
void Read_Values_Bin(std::streambuf& in, V&... values) {
  (values.readBin(in), ...);
}

// The rotation matrix of a unit quaternion into t's linear part; the
// translation is left alone.
void Rotation_Matrix_Of(const Quaternion& q, Transform3D& t);

}  // namespace geom_internal
