/*
 * Checks both rotation types with GoogleTest, first against turns worked out by hand and then
 * against random vectors and frames. The random tests compare what the rotations do to vectors,
 * mostly through Rotated, rather than their components. Exact comparison is kept for results that
 * involve no rounding, such as skipped identities and stream values; the rest allow for float
 * storage.
 */
#include "geom/rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "geom/testing/geom_testing.h"
#include "geom/transform.h"

namespace rotation_test {

using geom_testing::Bin_Bytes;
using geom_testing::Near;
using geom_testing::Random_Vectors;
using geom_testing::Text_Of;

constexpr double kPi = std::numbers::pi;
// Cosine and sine of 45 degrees are equal, so this one value serves for both stored halves of a
// quarter turn.
const float kCos45 = static_cast<float>(std::cos(kPi / 4));

// Takes v by value because rotate works in place; returning the copy lets calls be nested to turn
// in steps.
Vec3 Rotated(const Quaternion& q, Vec3 v) {
  q.rotate(v);
  return v;
}

TEST(PlaneRotation, QuarterTurn) {
  const Rotation2D r(kPi / 2);
  EXPECT_FLOAT_EQ(r.c, kCos45);
  EXPECT_FLOAT_EQ(r.s, kCos45);
  Vec2 v{1, 0};
  r.rotate(v);
  EXPECT_TRUE(Near(v, Vec2{0, 1}, 1e-7));
  EXPECT_NEAR(r.angle(), kPi / 2, 1e-7);
  const Transform2D t = r.toTransform2D();
  // An absolute tolerance is needed around 0, since EXPECT_FLOAT_EQ allows only a few units in the
  // last place and the rounded half angle leaves a tiny remainder.
  EXPECT_NEAR(t.a, 0, 1e-7);
  EXPECT_FLOAT_EQ(t.b, -1);
  EXPECT_FLOAT_EQ(t.c, 1);
  EXPECT_NEAR(t.d, 0, 1e-7);
}

TEST(PlaneRotation, FromVectorsPowerComposeInverse) {
  EXPECT_NEAR(Rotation2D(Vec2{1, 0}, Vec2{0, 2}).angle(), kPi / 2, 1e-7);
  // Opposite vectors sit on the branch cut of atan2; the expected result is +pi, not -pi.
  EXPECT_NEAR(Rotation2D(Vec2{1, 0}, Vec2{-1, 0}).angle(), kPi, 1e-7);
  EXPECT_EQ(Rotation2D(Vec2{0, 0}, Vec2{0, 0}).c, 1);
  // Half of the quarter turn is the eighth turn.
  EXPECT_NEAR(Rotation2D(kPi / 2).power(0.5).angle(), kPi / 4, 1e-7);
  // The angles add, in either order.
  const Rotation2D a(0.3), b(1.1);
  EXPECT_NEAR(Rotation2D::compose(a, b).angle(), 1.4, 1e-6);
  EXPECT_NEAR(Rotation2D::compose(b, a).angle(), 1.4, 1e-6);
  Rotation2D back;
  back.inverse(a);
  Rotation2D none = a;
  none.composeInPlace(back);
  EXPECT_NEAR(none.angle(), 0, 1e-7);
  // The shared identity is skipped and inverts to the identity.
  Rotation2D kept = a;
  kept.composeInPlace(Rotation2D::sharedIdentity);
  // Exact equality is right here: composing with the shared object returns before any arithmetic.
  EXPECT_EQ(kept.c, a.c);
  EXPECT_EQ(kept.s, a.s);
  kept.inverse(Rotation2D::sharedIdentity);
  EXPECT_EQ(kept.c, 1);
  EXPECT_EQ(kept.s, 0);
}

TEST(Quaternions, AxisAngleTurnsAboutTheAxis) {
  // The axis has length 2 on purpose, to show that fromAxisAngle divides the length out.
  const Quaternion q = Quaternion::fromAxisAngle(Vec3{0, 0, 2}, kPi / 2);
  EXPECT_FLOAT_EQ(q.w, kCos45);
  EXPECT_EQ(q.x, 0);
  EXPECT_EQ(q.y, 0);
  EXPECT_FLOAT_EQ(q.z, kCos45);
  EXPECT_TRUE(Near(Rotated(q, Vec3{1, 0, 0}), Vec3{0, 1, 0}, 1e-7));
  EXPECT_TRUE(Near(q.axis(), Vec3{0, 0, 1}, 1e-7));
  EXPECT_NEAR(q.angle(), kPi / 2, 1e-6);
  const Quaternion none = Quaternion::fromAxisAngle(Vec3{0, 0, 0}, 1);
  EXPECT_EQ(none.w, 1);
  EXPECT_TRUE(Near(Quaternion().axis(), Vec3::unitX, 0));
}

TEST(Quaternions, FromVectorsTurnsOneDirectionIntoTheOther) {
  // Opposite directions: the half turn about the axis the rule picks.
  const Quaternion half = Quaternion::fromVectors(Vec3{1, 0, 0}, Vec3{-1, 0, 0});
  EXPECT_EQ(half.w, 0);
  EXPECT_EQ(half.x, 0);
  EXPECT_EQ(half.y, 0);
  // For (1, 0, 0) the y and z sizes tie at 0, so the rule takes (z, 0, -x), which is (0, 0, -1).
  EXPECT_EQ(half.z, -1);
  EXPECT_TRUE(Near(half.axis(), Vec3{0, 0, -1}, 0));
  EXPECT_EQ(Quaternion::fromVectors(Vec3{0, 0, 0}, Vec3{1, 0, 0}).w, 1);
  Random_Vectors random;
  for (int i = 0; i < 30; ++i) {
    const Vec3 a = random.Next3(), b = random.Next3();
    const Quaternion q = Quaternion::fromVectors(a, b);
    // A rotation keeps the length of a, which differs from that of b, so only the directions can
    // be compared.
    EXPECT_TRUE(Near(normalized(Rotated(q, a)), normalized(b), 1e-5)) << "pair " << i;
    // The shortest arc: the angle of the turn is the angle between them.
    EXPECT_NEAR(q.angle(), angleBetween(a, b), 1e-4) << "pair " << i;
    // Opposite of a random direction also turns a into b.
    const Vec3 minus_a{-a.x, -a.y, -a.z};
    // Many half turns take a to its opposite, so the test checks where a ends up and not which
    // axis was chosen.
    EXPECT_TRUE(Near(normalized(Rotated(Quaternion::fromVectors(a, minus_a), a)), normalized(minus_a), 1e-5));
  }
}

TEST(Quaternions, FromFrameTurnsTheFrameIntoTheAxes) {
  Random_Vectors random;
  for (int i = 0; i < 30; ++i) {
    // A random rotation q0; the frame is the axes turned back by it.
    const Quaternion q0 = Quaternion::fromAxisAngle(random.Next3(), 3 * random.Number());
    Quaternion back;
    // Because back undoes q0, q0 itself turns a, b and c into the axes. The test still compares
    // the turned vectors and not q with q0, as q and -q are the same rotation.
    back.inverse(q0);
    const Vec3 a = Rotated(back, Vec3::unitX), b = Rotated(back, Vec3::unitY), c = Rotated(back, Vec3::unitZ);
    const Quaternion q = Quaternion::fromFrame(a, b, c);
    EXPECT_TRUE(Near(Rotated(q, a), Vec3::unitX, 1e-5)) << "frame " << i;
    EXPECT_TRUE(Near(Rotated(q, b), Vec3::unitY, 1e-5)) << "frame " << i;
    EXPECT_TRUE(Near(Rotated(q, c), Vec3::unitZ, 1e-5)) << "frame " << i;
  }
}

TEST(Quaternions, ComposeInverseAndPowerAgreeWithTurningInSteps) {
  Random_Vectors random;
  for (int i = 0; i < 20; ++i) {
    const Quaternion q1 = Quaternion::fromAxisAngle(random.Next3(), 2 * random.Number());
    const Quaternion q2 = Quaternion::fromAxisAngle(random.Next3(), 2 * random.Number());
    const Vec3 v = random.Next3();
    Quaternion both;
    Quaternion::compose(both, q1, q2);
    // Fixes the order of compose: q1 acts first and q2 on its result. Swapping the arguments would
    // fail for general axes.
    EXPECT_TRUE(Near(Rotated(both, v), Rotated(q2, Rotated(q1, v)), 1e-6));
    Quaternion in_place = q1;
    in_place.composeInPlace(q2);
    EXPECT_TRUE(Near(Rotated(in_place, v), Rotated(both, v), 1e-6));
    Quaternion back;
    back.inverse(q1);
    EXPECT_TRUE(Near(Rotated(back, Rotated(q1, v)), v, 1e-6));
    Quaternion half;
    Quaternion::power(half, q1, 0.5);
    // Applying the half power twice must add up to the whole turn of q1.
    EXPECT_TRUE(Near(Rotated(half, Rotated(half, v)), Rotated(q1, v), 1e-5));
    // The rotation matrix of the quaternion maps like the quaternion.
    EXPECT_TRUE(Near(q1.toTransform3D().apply(v), Rotated(q1, v), 1e-6));
  }
  Quaternion q = Quaternion::fromAxisAngle(Vec3{1, 2, 3}, 0.5);
  const Quaternion before = q;
  q.composeInPlace(Quaternion::sharedIdentity);
  EXPECT_EQ(q.w, before.w);
  EXPECT_EQ(q.z, before.z);
  q.inverse(Quaternion::sharedIdentity);
  EXPECT_EQ(q.w, 1);
  EXPECT_EQ(q.x, 0);
}

TEST(RotationStreams, TextAndBinaryForms) {
  Rotation2D r;
  // These values need not form a unit pair, as the streams carry plain numbers; they are exact in
  // binary, so text and equality checks are exact.
  r.c = 0.5f;
  r.s = -0.25f;
  EXPECT_EQ(Text_Of(r), "0.5 -0.25\n");
  EXPECT_EQ(Bin_Bytes(r).size(), 8u);
  const Quaternion q{0.5f, -0.5f, 0.25f, 1};
  EXPECT_EQ(Text_Of(q), "0.5 -0.5 0.25 1\n");
  std::stringbuf bin(Bin_Bytes(q));
  Quaternion* read = Quaternion::createFromBin(bin);
  // ASSERT_NE leaves the test at once on null, before the pointer is read. The caller owns the
  // created object and deletes it.
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->x, -0.5f);
  EXPECT_EQ(read->z, 1);
  delete read;
  std::istringstream text("0.5 -0.25\n");
  Rotation2D* back = Rotation2D::createFromText(text);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->s, -0.25f);
  delete back;
}

}  // namespace
