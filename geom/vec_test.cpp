/*
 * Checks the vector operations against results worked out by hand, against each other and against
 * their stream forms. Fixed inputs cover the zero vector, opposite and parallel directions and
 * both corner orders, while random vectors compare each axis rotation with the one about z. The
 * stream test goes from exact text and bytes to reading back and then to input that ends too
 * early.
 */
#include "geom/vec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "geom/testing/geom_testing.h"
#include "geom/transform.h"

namespace vec_test {

using geom_testing::Bin_Bytes;
using geom_testing::Near;
using geom_testing::Text_Of;

constexpr double kPi = std::numbers::pi;

TEST(Vectors, NormalizeGivesUnitLengthAndUnitXForZero) {
  // Each row runs through the member and the free function, so the two cannot drift apart. The
  // results 0.6 and 0.8 have no exact float, hence the small tolerance.
  const struct {
    const char* name;
    Vec3 in, out;
  } rows[] = {
      {"zero becomes unit x", {0, 0, 0}, {1, 0, 0}},
      {"3-4-5 triangle", {0, 3, 4}, {0, 0.6f, 0.8f}},
      {"negative axis", {0, 0, -7}, {0, 0, -1}},
  };
  for (const auto& r : rows) {
    Vec3 v = r.in;
    v.normalize();
    EXPECT_TRUE(Near(v, r.out, 1e-7)) << r.name;
    EXPECT_TRUE(Near(normalized(r.in), r.out, 1e-7)) << r.name;
  }
  Vec2 zero;
  zero.normalize();
  EXPECT_TRUE(Near(zero, Vec2::unitX, 0));
  EXPECT_TRUE(Near(normalized(Vec2{-3, 4}), Vec2{-0.6f, 0.8f}, 1e-7));
}

TEST(Vectors, AnglesAreSignedInThePlaneAndUnsignedInSpace) {
  // 2D: atan2(a x b, a . b); 3D: atan2(|a x b|, a . b).
  EXPECT_DOUBLE_EQ(angleBetween(Vec2{1, 0}, Vec2{0, 1}), kPi / 2);
  // Swapping the arguments negates the angle in the plane; the swapped pair in space further down
  // keeps pi / 2.
  EXPECT_DOUBLE_EQ(angleBetween(Vec2{0, 1}, Vec2{1, 0}), -kPi / 2);
  EXPECT_DOUBLE_EQ(angleBetween(Vec2{0, 0}, Vec2{0, 0}), 0);
  // The cross product is 0 but the dot product is -1, so the early return for two zeros must not
  // catch opposite vectors.
  EXPECT_DOUBLE_EQ(angleBetween(Vec2{1, 0}, Vec2{-1, 0}), kPi);
  EXPECT_DOUBLE_EQ(angleBetween(Vec3{2, 0, 0}, Vec3{0, 3, 0}), kPi / 2);
  EXPECT_DOUBLE_EQ(angleBetween(Vec3{0, 3, 0}, Vec3{2, 0, 0}), kPi / 2);
  // The lengths differ, yet the cross product is 0 and the dot product 4, which gives angle 0
  // without normalizing.
  EXPECT_DOUBLE_EQ(angleBetween(Vec3{1, 1, 0}, Vec3{2, 2, 0}), 0);
  EXPECT_DOUBLE_EQ(angleBetween(Vec3{0, 0, 0}, Vec3{0, 0, 0}), 0);
}

TEST(Vectors, TriangleAreas) {
  // Half the cross product of the legs: legs 2 and 2 at a right angle give 2.
  const Vec2 a{0, 0}, b{2, 0}, c{0, 2};
  EXPECT_DOUBLE_EQ(signedTriangleArea(a, b, c), 2);
  // Exchanging two corners turns the cross product from 4 to -4; the 3D area below stays 2 for the
  // same exchange.
  EXPECT_DOUBLE_EQ(signedTriangleArea(a, c, b), -2);
  // Corner a is the origin, so b and c alone describe the same triangle.
  EXPECT_DOUBLE_EQ(halfCross(b, c), 2);
  EXPECT_DOUBLE_EQ(triangleArea(Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{0, 2, 0}), 2);
  EXPECT_DOUBLE_EQ(triangleArea(Vec3{0, 0, 0}, Vec3{0, 2, 0}, Vec3{2, 0, 0}), 2);
  // A triangle in the x-z plane, legs 3 and 4: area 6.
  EXPECT_DOUBLE_EQ(triangleArea(Vec3{1, 1, 1}, Vec3{4, 1, 1}, Vec3{1, 1, 5}), 6);
}

TEST(Vectors, RotationsByCosineAndSineAgreeAcrossAxesAndUndo) {
  const double c = std::cos(0.7), s = std::sin(0.7);
  geom_testing::Random_Vectors random;
  for (int i = 0; i < 20; ++i) {
    const Vec3 p = random.Next3();
    Vec3 about_z = p;
    about_z.rotateZCosSin(c, s);
    // A turn about z must leave z alone and treat x and y just as the plane rotation does.
    Vec2 plane{p.x, p.y};
    plane.rotateCosSin(c, s);
    EXPECT_TRUE(Near(about_z, Vec3{plane.x, plane.y, p.z}, 1e-7));
    // The three axes are cyclic: rotating (x, y, z) about x is rotating
    // (y, z, x) about z.
    Vec3 about_x = p;
    about_x.rotateXCosSin(c, s);
    // After the turn about z the slots hold the new y, the new z and the unchanged x, which is why
    // the comparison reads them back as z, x, y.
    Vec3 cyclic{p.y, p.z, p.x};
    cyclic.rotateZCosSin(c, s);
    EXPECT_TRUE(Near(about_x, Vec3{cyclic.z, cyclic.x, cyclic.y}, 1e-7));
    Vec3 about_y = p;
    about_y.rotateYCosSin(c, s);
    // For the y axis the turning pair is (z, x): slot x then holds the new z, slot y the new x and
    // slot z the unchanged y.
    Vec3 cyclic_y{p.z, p.x, p.y};
    cyclic_y.rotateZCosSin(c, s);
    EXPECT_TRUE(Near(about_y, Vec3{cyclic_y.y, cyclic_y.z, cyclic_y.x}, 1e-7));
    // Turning back by -angle gives the vector again.
    about_x.rotateXCosSin(c, -s);
    // The vector has been stored as float twice by now, so the tolerance is wider than for a
    // single turn.
    EXPECT_TRUE(Near(about_x, p, 1e-6));
  }
}

TEST(Vectors, LineMirrorAndPlacement) {
  EXPECT_EQ(rotation1DFromAngle(-0.1).value, -1);
  EXPECT_EQ(rotation1DFromAngle(0).value, 1);
  Vec1 v{3};
  // The same v goes through both mirrors, 3 to -3 and back to 3, so the second check depends on
  // the first.
  v.rotate(Rotation1D{-1});
  EXPECT_EQ(v.value, -3);
  v.rotate(Rotation1D{-0.0f});  // the sign bit alone mirrors
  EXPECT_EQ(v.value, 3);
  // p -> rotation(scale p) + translation: -(2 * 3) + 1.
  Vec1 w{3};
  w.place(Placement1D{Rotation1D{-1}, 1, 2});
  EXPECT_EQ(w.value, -5);
  Vec1 t{3};
  // The transform gives 2 * 3 + 1 = 7.
  t.transform(Transform1D{2, 1});
  EXPECT_EQ(t.value, 7);
}

TEST(VectorStreams, TextAndBinaryForms) {
  EXPECT_EQ(Text_Of(Vec3{1, 2.5f, -3}), "1 2.5 -3\n");
  EXPECT_EQ(Text_Of(Vec2{1, 2.5f}), "1 2.5\n");
  EXPECT_EQ(Text_Of(Vec1{-0.25f}), "-0.25\n");
  // The length 12 must be passed because the bytes start with a zero, at which a plain C string
  // would end.
  EXPECT_EQ(Bin_Bytes(Vec3{1, 2.5f, -3}), std::string("\x00\x00\x80\x3F\x00\x00\x20\x40\x00\x00\x40\xC0", 12));
  std::istringstream text("1 2.5 -3\n");
  Vec3* read = Vec3::createFromText(text);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(Near(*read, Vec3{1, 2.5f, -3}, 0));
  delete read;
  // Two numbers for three fields: the read of z fails and no object is handed out.
  std::istringstream cut("1 2.5\n");
  EXPECT_EQ(Vec3::createFromText(cut), nullptr);
  std::stringbuf bin(Bin_Bytes(Vec2{4, -5}));
  Vec2* read2 = Vec2::createFromBin(bin);
  ASSERT_NE(read2, nullptr);
  EXPECT_TRUE(Near(*read2, Vec2{4, -5}, 0));
  delete read2;
  // Four bytes fill x and leave nothing for y.
  std::stringbuf short_bin(std::string("\x00\x00\x80\x3F", 4));
  EXPECT_EQ(Vec2::createFromBin(short_bin), nullptr);
  // The failed read also clears this shared flag, so the check has to stand after the short read.
  EXPECT_FALSE(binaryStreamOk);
}

}  // namespace
