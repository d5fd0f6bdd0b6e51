// Tests of the geometry library: points whose values the test sets, a
// small random source for metamorphic checks, and comparisons of vectors.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "classlib/objstream.h"
#include "geom/point.h"
#include "geom/vec.h"

namespace geom_testing {

// A Point3D that answers valueAt and vectorValueAt with what the test set.
class ValuePoint : public Point3D {
  CLASSLIB_CLASS(ValuePoint, Point3D)

 public:
  ValuePoint(float px, float py, float pz, float v, int s = statusOk) : Point3D(px, py, pz), value_(v), status_(s) {}
  Thing* clone() const override { return new ValuePoint(*this); }
  long double valueAt(int* status, int, int) const override {
    *status = status_;
    return value_;
  }
  Vec3 vectorValueAt(int* status, int, int) const override {
    *status = status_;
    return {value_, 2 * value_, -value_};
  }
  void Set(float v, int s) {
    value_ = v;
    status_ = s;
  }

 private:
  float value_;
  int status_;
};
inline ClassDesc ValuePoint::staticClassDesc = {nullptr, nullptr, "ValuePoint", 9901};

// Vectors of a fixed random sequence in [-1, 1], for metamorphic checks.
class Random_Vectors {
 public:
  explicit Random_Vectors(unsigned seed = 68) : engine_(seed), uniform_(-1.0f, 1.0f) {}
  float Number() { return uniform_(engine_); }
  Vec2 Next2() { return {Number(), Number()}; }
  Vec3 Next3() { return {Number(), Number(), Number()}; }

 private:
  std::mt19937 engine_;
  std::uniform_real_distribution<float> uniform_;
};

inline ::testing::AssertionResult Near(const Vec3& a, const Vec3& b, double tolerance) {
  if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") differs from (" << b.x
                                       << ", " << b.y << ", " << b.z << ") by more than " << tolerance;
}

inline ::testing::AssertionResult Near(const Vec2& a, const Vec2& b, double tolerance) {
  return Near(Vec3{a.x, a.y, 0}, Vec3{b.x, b.y, 0}, tolerance);
}

// The bytes of a value's (an object's) binary form.
template <typename T>
std::string Bin_Bytes(const T& value) {
  std::stringbuf buf;
  value.writeBin(buf);
  return buf.str();
}

template <typename T>
std::string Text_Of(const T& value) {
  std::ostringstream out;
  value.writeText(out);
  return out.str();
}

// The registered class's prototype written through the object streams,
// read back and written again gives the same text and the same bytes.
inline void Expect_Round_Trip_By_Name(const char* name) {
  const ClassDesc* desc = findClassDescByName(name);
  ASSERT_NE(desc, nullptr) << name;
  std::ostringstream first;
  writeObjectText(first, desc->prototype);
  std::istringstream in(first.str());
  std::unique_ptr<Thing> read(readObjectText(in));
  ASSERT_NE(read, nullptr) << name;
  EXPECT_EQ(read->classDesc(), desc) << name;
  std::ostringstream second;
  writeObjectText(second, read.get());
  EXPECT_EQ(second.str(), first.str()) << name;
  std::stringbuf bin;
  writeObjectBin(bin, read.get());
  const std::string bytes = bin.str();
  std::unique_ptr<Thing> back(readObjectBin(bin));
  ASSERT_NE(back, nullptr) << name;
  std::stringbuf again;
  writeObjectBin(again, back.get());
  EXPECT_EQ(again.str(), bytes) << name;
}

}  // namespace geom_testing
