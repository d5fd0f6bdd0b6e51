/*
 * Checks the affine maps and the similarity placements with GoogleTest, mixing cases worked by
 * hand with random draws. The hand cases pin down sign, direction and multiplication order. The
 * random ones compare two routes to the same point, such as a composed map against its two parts
 * applied in turn. Where the arithmetic is exact the tolerance is 0 or the comparison is for
 * equality, and elsewhere it allows for float rounding. Stream tests write an object, read it back
 * through a factory that returns a raw pointer, and delete that pointer after checking it.
 */
#include "geom/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "geom/testing/geom_testing.h"

namespace transform_test {

using geom_testing::Bin_Bytes;
using geom_testing::Near;
using geom_testing::Random_Vectors;
using geom_testing::Text_Of;

constexpr double kPi = std::numbers::pi;

// A transform with every field random (linear part well away from singular
// in most draws).
Transform3D Random_Transform(Random_Vectors& random) {
  Transform3D t;
  // Adding 2 to the three diagonal entries favours a dominant diagonal, so that the inverse stays
  // well conditioned; the inverse test relies on this for its 1e-5 tolerance.
  t.r00 = 2 + random.Number(), t.r01 = random.Number(), t.r02 = random.Number();
  t.r10 = random.Number(), t.r11 = 2 + random.Number(), t.r12 = random.Number();
  t.r20 = random.Number(), t.r21 = random.Number(), t.r22 = 2 + random.Number();
  t.tx = 5 * random.Number(), t.ty = 5 * random.Number(), t.tz = 5 * random.Number();
  return t;
}

TEST(LineTransforms, FromPointComposeAndInverse) {
  // For p = -2 the sign is -1, so the map is x -> -(x + 2) = -x - 2. Solving y = -x - 2 for x
  // gives the same formula, which is why the inverse below has equal fields.
  const Transform1D from_point = Transform1D::fromPoint(-2);
  EXPECT_EQ(from_point.scale, -1);
  EXPECT_EQ(from_point.offset, -2);
  EXPECT_EQ(from_point.apply(-2), 0);
  EXPECT_EQ(from_point.apply(0), -2);
  Transform1D inverse;
  inverse.inverse(from_point);
  EXPECT_EQ(inverse.scale, -1);
  EXPECT_EQ(inverse.offset, -2);
  // x -> 3 (2x + 1) = 6x + 3.
  Transform1D both;
  Transform1D::compose(both, Transform1D{2, 1}, Transform1D{3, 0});
  EXPECT_EQ(both.scale, 6);
  EXPECT_EQ(both.offset, 3);
  EXPECT_EQ(Transform1D::fromNumber(-5).scale, -1);
  EXPECT_EQ(Transform1D::fromNumber(5).scale, 1);
  // Starts with the offset at 4, so an inverse that set the scale but left the offset alone would
  // fail here.
  Transform1D zero{0, 4};
  zero.inverse(Transform1D{0, 4});
  EXPECT_EQ(zero.scale, 0);
  EXPECT_EQ(zero.offset, 0);
  Transform1D t{2, 1};
  t.composeInPlace(Transform1D::sharedIdentity);
  EXPECT_EQ(t.scale, 2);
  EXPECT_EQ(Text_Of(Transform1D{2, -1}), "2\n-1\n");
}

TEST(PlaneTransforms, FromTwoPointsAndFromAngle) {
  // Here o - q = (0, 1) is already the target direction, so the linear part is the identity and
  // the translation is just -o = (-1, -1).
  const Transform2D t(Vec2{1, 1}, Vec2{1, 0});
  EXPECT_EQ(t.a, 1);
  EXPECT_EQ(t.b, 0);
  EXPECT_EQ(t.c, 0);
  EXPECT_EQ(t.d, 1);
  EXPECT_EQ(t.e, -1);
  EXPECT_EQ(t.f, -1);
  EXPECT_TRUE(Near(t.apply(Vec2{1, 1}), Vec2{0, 0}, 0));
  EXPECT_TRUE(Near(t.apply(Vec2{1, 2}), Vec2{0, 1}, 0));
  // Maps o to the origin and the direction o - q to (0, 1), for any pair.
  Random_Vectors random;
  for (int i = 0; i < 10; ++i) {
    const Vec2 o = random.Next2(), q = random.Next2();
    const Transform2D m(o, q);
    EXPECT_TRUE(Near(m.apply(o), Vec2{0, 0}, 1e-6));
    const Vec2 u = normalized(Vec2{o.x - q.x, o.y - q.y});
    // The point one unit from o along o - q must land on (0, 1), which checks the turn and also
    // that lengths are kept.
    EXPECT_TRUE(Near(m.apply(Vec2{o.x + u.x, o.y + u.y}), Vec2{0, 1}, 1e-6));
  }
  // The cosine of the rounded kPi / 2 is tiny but not 0, hence a tolerance here, unlike the turns
  // given directly as cosine 0 and sine 1.
  const Transform2D turn(kPi / 2);
  EXPECT_TRUE(Near(turn.apply(Vec2{1, 0}), Vec2{0, 1}, 1e-7));
  Transform2D back;
  back.inverse(turn);
  EXPECT_TRUE(Near(back.apply(Vec2{0, 1}), Vec2{1, 0}, 1e-7));
  Transform2D rotated;
  rotated.rotateBy(std::cos(kPi / 2), std::sin(kPi / 2));
  EXPECT_TRUE(Near(rotated.apply(Vec2{1, 0}), Vec2{0, 1}, 1e-7));
}

TEST(PlaneTransforms, SingularInvertsToZero) {
  Transform2D singular;
  singular.a = singular.b = singular.c = singular.d = 0;
  singular.e = 3;
  singular.f = 4;
  Transform2D inverse;
  inverse.inverse(singular);
  // Scaling the identity by 0 clears the translation as well, so the inverse must drop the 3 and 4
  // and not merely zero its linear part.
  EXPECT_TRUE(inverse.equals(Transform2D::scaled(Transform2D(), 0)));
  Transform3D flat;
  // One zero row is enough to make the determinant 0; the expected inverse is zero throughout,
  // with no partial inverse for x and y.
  flat.r22 = 0;
  flat.tx = 1;
  Transform3D inverse3;
  inverse3.inverse(flat);
  EXPECT_TRUE(inverse3.equals(Transform3D::scaled(Transform3D(), 0)));
}

TEST(SpaceTransforms, AxisAngleAndRotationsAboutAxes) {
  // The axis has length 5 on purpose: the result is a pure rotation only if the constructor
  // normalises it.
  const Transform3D t(Vec3{0, 0, 5}, kPi / 2);
  EXPECT_TRUE(Near(t.apply(Vec3{1, 0, 0}), Vec3{0, 1, 0}, 1e-7));
  Transform3D about_z;
  // The arguments are the cosine and the sine, not an angle. With 0 and 1 the three turns are
  // exact and follow the cycle x to y, y to z, z to x.
  about_z.rotateAboutZ(0, 1);
  EXPECT_TRUE(Near(about_z.apply(Vec3{1, 0, 0}), Vec3{0, 1, 0}, 0));
  Transform3D about_x;
  about_x.rotateAboutX(0, 1);
  EXPECT_TRUE(Near(about_x.apply(Vec3{0, 1, 0}), Vec3{0, 0, 1}, 0));
  Transform3D about_y;
  about_y.rotateAboutY(0, 1);
  EXPECT_TRUE(Near(about_y.apply(Vec3{0, 0, 1}), Vec3{1, 0, 0}, 0));
  // The translation turns too.
  Transform3D moved = Transform3D::translated(Transform3D(), Vec3{1, 0, 0});
  moved.rotateAboutZ(0, 1);
  EXPECT_TRUE(Near(moved.apply(Vec3{0, 0, 0}), Vec3{0, 1, 0}, 0));
  // Row 1 carries ty, so the translation (0, 1, 0) left by the turn becomes (0, 3, 0).
  moved.scaleRow1(3);
  EXPECT_TRUE(Near(moved.apply(Vec3{0, 0, 0}), Vec3{0, 3, 0}, 0));
}

TEST(SpaceTransforms, FromThreePoints) {
  // o goes to the origin, the direction from pz to o onto +z and
  // Z x (o - px) onto +x.
  const Vec3 o{1, 2, 3}, pz{1, 2, 1}, px{0, 2, 3};
  const Transform3D t(o, pz, px);
  EXPECT_TRUE(Near(t.apply(o), Vec3{0, 0, 0}, 1e-6));
  // o - pz = (0, 0, 2) normalises to (0, 0, 1), so the point one unit above o must go to +z.
  EXPECT_TRUE(Near(t.apply(Vec3{1, 2, 4}), Vec3{0, 0, 1}, 1e-6));
  // Z = (0, 0, 1), o - px = (1, 0, 0): Z x (1, 0, 0) = (0, 1, 0) is x.
  EXPECT_TRUE(Near(t.apply(Vec3{1, 3, 3}), Vec3{1, 0, 0}, 1e-6));
  // Lifted lower transforms.
  const Transform3D from_plane(Transform2D(Vec2{1, 1}, Vec2{1, 0}));
  EXPECT_TRUE(Near(from_plane.apply(Vec3{1, 2, 7}), Vec3{0, 1, 7}, 0));
  const Transform3D from_line(Transform1D{2, 1});
  // Only x follows the line transform, 2 * 3 + 1 = 7; y and z pass through.
  EXPECT_TRUE(Near(from_line.apply(Vec3{3, 4, 5}), Vec3{7, 4, 5}, 0));
}

TEST(SpaceTransforms, InverseAndComposeAreConsistent) {
  Random_Vectors random;
  for (int i = 0; i < 20; ++i) {
    const Transform3D a = Random_Transform(random), b = Random_Transform(random);
    const Vec3 p = random.Next3();
    Transform3D inverse;
    inverse.inverse(a);
    EXPECT_TRUE(Near(inverse.apply(a.apply(p)), p, 1e-5)) << "transform " << i;
    Transform3D both;
    Transform3D::compose(both, a, b);
    // Fixes the order: a acts first although it is the first argument, so the matrix product is b
    // times a.
    EXPECT_TRUE(Near(both.apply(p), b.apply(a.apply(p)), 1e-4)) << "transform " << i;
    Transform3D in_place = a;
    in_place.composeInPlace(b);
    // Exact equality, so composeInPlace must round just as compose does; reordering the sums in
    // only one of them could break this.
    EXPECT_TRUE(in_place.equals(both));
    // Field-by-field arithmetic.
    const Transform3D sum = Transform3D::add(a, b);
    EXPECT_NEAR(Transform3D::subtract(sum, b).r00, a.r00, 1e-6);
    EXPECT_NEAR(sum.r12, a.r12 + b.r12, 1e-6);
    EXPECT_NEAR(Transform3D::negate(a).tz, -a.tz, 0);
  }
  Transform3D t = Random_Transform(random);
  const Transform3D before = t;
  t.composeInPlace(Transform3D::sharedIdentity);
  EXPECT_TRUE(t.equals(before));
  // t still holds random fields, so a shortcut for the shared identity must nevertheless overwrite
  // every one of them.
  t.inverse(Transform3D::sharedIdentity);
  EXPECT_TRUE(t.equals(Transform3D()));
}

TEST(SpaceTransforms, StreamFormsGiveBackEveryField) {
  Random_Vectors random;
  Transform3D t = Random_Transform(random);
  t.r01 = 0.5f;  // exact in the text form
  const std::string bytes = Bin_Bytes(t);
  // Twelve floats of four bytes each, with no header or padding.
  EXPECT_EQ(bytes.size(), 48u);
  std::stringbuf bin(bytes);
  Transform3D* read = Transform3D::createFromBin(bin);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->equals(t));
  delete read;
  // Text: four Vec3 lines; the default format keeps six digits.
  const std::string text = Text_Of(t);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
  std::istringstream in(text);
  Transform3D* back = Transform3D::createFromText(in);
  ASSERT_NE(back, nullptr);
  const float* fields[] = {&back->r00, &back->r01, &back->r02, &back->r10, &back->r11, &back->r12,
                           &back->r20, &back->r21, &back->r22, &back->tx,  &back->ty,  &back->tz};
  const float* originals[] = {&t.r00, &t.r01, &t.r02, &t.r10, &t.r11, &t.r12,
                              &t.r20, &t.r21, &t.r22, &t.tx,  &t.ty,  &t.tz};
  // The tolerance is relative because the text keeps six significant digits: 2.345678 is written
  // as 2.34568, off by about 2e-6 against a limit of about 2.3e-5. The two arrays must list the
  // fields in the same order.
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(*fields[k], *originals[k], 1e-5 * std::fabs(*originals[k])) << k;
  delete back;
  EXPECT_EQ(Text_Of(Transform2D()), "1 0\n0 1\n0 0\n");
}

TEST(Placements, ApplyInverseComposeAndMatrix) {
  Random_Vectors random;
  for (int i = 0; i < 20; ++i) {
    Placement3D a, b;
    a.rotation = Quaternion::fromAxisAngle(random.Next3(), 3 * random.Number());
    a.translation = random.Next3();
    // The 1.5 moves the scale away from 0, where inverse() gives scale 0 and could not bring p
    // back.
    a.scale = 1.5f + random.Number();
    b.rotation = Quaternion::fromAxisAngle(random.Next3(), 3 * random.Number());
    b.translation = random.Next3();
    b.scale = 1.5f + random.Number();
    const Vec3 p = random.Next3();
    EXPECT_TRUE(Near(a.inverse().apply(a.apply(p)), p, 1e-5));
    EXPECT_TRUE(Near(Placement3D::compose(a, b).apply(p), b.apply(a.apply(p)), 1e-5));
    Placement3D twice = a;
    // The argument is the object being changed, so composeInPlace must not read a field of other
    // after overwriting it.
    twice.composeInPlace(twice);
    EXPECT_TRUE(Near(twice.apply(p), a.apply(a.apply(p)), 1e-4));
    EXPECT_TRUE(Near(a.toMatrix().apply(p), a.apply(p), 1e-5));
    // The factor acts after the placement, 2 (R(s p) + t), so the translation doubles along with
    // the scale.
    const Vec3 scaled = a.scaleBy(2).apply(p), plain = a.apply(p);
    EXPECT_TRUE(Near(scaled, Vec3{2 * plain.x, 2 * plain.y, 2 * plain.z}, 1e-5));
    Placement3D turned = a;
    // Only b's rotation may take part; its translation and scale are random too, so using either
    // would show up in the result.
    turned.rotateBy(b);
    Vec3 expected = plain;
    b.rotation.rotate(expected);
    EXPECT_TRUE(Near(turned.apply(p), expected, 1e-5));
  }
  Placement3D zero;
  zero.scale = 0;
  EXPECT_EQ(zero.inverse().scale, 0);
  Placement3D placed;
  placed.translation = {1, 2, 3};
  placed.scale = 2;
  EXPECT_EQ(Text_Of(placed), "1 0 0 0\n1 2 3\n2\n");
  EXPECT_EQ(Bin_Bytes(placed).size(), 32u);
  std::istringstream in(Text_Of(placed));
  Placement3D* read = Placement3D::createFromText(in);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->translation.z, 3);
  EXPECT_EQ(read->scale, 2);
  delete read;
  Placement2D plane;
  plane.rotation = Rotation2D(kPi / 2);
  plane.translation = {1, 0};
  plane.scale = 2;
  // Scale, then turn, then shift: (1, 0) -> (2, 0) -> (0, 2) -> (1, 2). Shifting first would give
  // (0, 4).
  EXPECT_TRUE(Near(plane.apply(Vec2{1, 0}), Vec2{1, 2}, 1e-6));
}

}  // namespace
