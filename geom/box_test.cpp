/*
 * Pins down the arithmetic, empty-flag rules and stream forms of the box types with small
 * hand-checkable numbers. Range tests run through one exact comparison helper, while rotations are
 * compared with a tolerance. Several cases give a flagged box non-zero coordinates, which tells
 * apart operations that reset the coordinates from those that leave them alone.
 */
#include "geom/box.h"

#include <gtest/gtest.h>

#include <numbers>
#include <sstream>
#include <string>

#include "geom/testing/geom_testing.h"

namespace box_test {

using geom_testing::Bin_Bytes;
using geom_testing::Near;
using geom_testing::Text_Of;

constexpr double kPi = std::numbers::pi;

// Exact equality works here because the inputs and results are small values that a float holds
// without rounding. The name identifies the failing case, since the helper's own position is the
// same for every caller.
void Expect_Range(const MinMax& r, float lo, float hi, bool empty, const char* name) {
  EXPECT_EQ(r.min, lo) << name;
  EXPECT_EQ(r.max, hi) << name;
  EXPECT_EQ(r.empty, empty) << name;
}

TEST(Ranges, ScaleAndMirror) {
  MinMax r(1, 3);
  // The products are -2 and -6, so the ends must change places to keep min below max.
  r.scale(-2);
  Expect_Range(r, -6, -2, false, "scale(-2)");
  MinMax s;
  s.setScaled(MinMax(1, 3), -2);
  Expect_Range(s, -6, -2, false, "setScaled(-2)");
  MinMax empty;
  empty.scale(5);
  Expect_Range(empty, 0, 0, true, "scale of empty");
  // The flag outranks the coordinates: the result is 0, 0 and not 8, 18. As s still holds -6..-2
  // from before, this also shows that old values are overwritten.
  MinMax e(4, 9, true);
  s.setScaled(e, 2);
  Expect_Range(s, 0, 0, true, "setScaled of empty gives the empty value");
  MinMax m(1, 3);
  // Only the sign of the angle matters: any negative angle mirrors 1..3 to -3..-1, and 0 changes
  // nothing.
  m.rotateBy(-0.5);
  Expect_Range(m, -3, -1, false, "rotateBy(-0.5)");
  m.rotateBy(0);
  Expect_Range(m, -3, -1, false, "rotateBy(0)");
  MinMax t(1, 3);
  // Maps x to 10 - x, so 1 becomes 9 and 3 becomes 7, and the ends are put back in order.
  t.transform(Transform1D{-1, 10});
  Expect_Range(t, 7, 9, false, "transform by a mirror");
}

TEST(Ranges, SetOperations) {
  const MinMax a(1, 4), b(3, 6), apart(5, 8), empty;
  // Each result comes from a lambda called on the spot, which lets in-place operations run inside
  // an initializer. In the disjoint row the larger minimum, 5, and the smaller maximum, 4, survive
  // as crossed bounds beside the set flag.
  const struct {
    const char* name;
    MinMax result;
    float lo, hi;
    bool empty;
  } rows[] = {
      {"union", [&] { MinMax r; r.setUnion(a, b); return r; }(), 1, 6, false},
      {"union with empty keeps", [&] { MinMax r; r.setUnion(a, empty); return r; }(), 1, 4, false},
      {"empty united takes the other with its flag",
       [&] { MinMax r = empty; r.unite(MinMax(7, 2, true)); return r; }(), 7, 2, true},
      {"intersection", [&] { MinMax r; r.setIntersection(a, b); return r; }(), 3, 4, false},
      {"disjoint keeps crossed coordinates", [&] { MinMax r; r.setIntersection(a, apart); return r; }(), 5, 4,
       true},
      {"with empty gives the empty value", [&] { MinMax r(2, 3); r.intersect(empty); return r; }(), 0, 0, true},
      {"empty intersect stays", [&] { MinMax r = MinMax(9, 9, true); r.intersect(a); return r; }(), 9, 9, true},
      {"include into empty", [&] { MinMax r; r.include(7); return r; }(), 7, 7, false},
      {"include widens", [&] { MinMax r = a; r.include(-1); return r; }(), -1, 4, false},
      {"point intersection outside", [&] { MinMax r = a; r.intersectPoint(9); return r; }(), 9, 4, true},
      {"union with a point", [&] { MinMax r; r.setUnion(empty, 2.0f); return r; }(), 2, 2, false},
  };
  for (const auto& r : rows) Expect_Range(r.result, r.lo, r.hi, r.empty, r.name);
}

TEST(Boxes, ContainsExtentAndCorners) {
  // Three different extents make a mix-up of axes visible in both maxExtent and the corner order.
  const BoundingBox box(Vec3{0, 0, 0}, Vec3{1, 5, 2});
  EXPECT_TRUE(box.contains(Vec3{1, 5, 2}));
  EXPECT_TRUE(box.contains(Vec3{0, 0, 0}));
  EXPECT_FALSE(box.contains(Vec3{1, 5, 2.01f}));
  EXPECT_FALSE(BoundingBox(Vec3{0, 0, 0}, Vec3{1, 1, 1}, true).contains(Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(box.maxExtent(), 5);
  EXPECT_EQ(BoundingBox().maxExtent(), 0);
  Vec3 c[8];
  box.corners(c);
  const Vec3 expected[8] = {{0, 0, 0}, {1, 0, 0}, {1, 5, 0}, {0, 5, 0}, {0, 0, 2}, {1, 0, 2}, {1, 5, 2}, {0, 5, 2}};
  for (int k = 0; k < 8; ++k) EXPECT_TRUE(Near(c[k], expected[k], 0)) << "corner " << k;
  BoundingBox again;
  // The default box starts flagged, and only its coordinates are filled in, so a caller wanting a
  // usable box must clear the flag or call updateEmpty.
  again.setFromCorners(c);
  EXPECT_TRUE(Near(again.min, box.min, 0));
  EXPECT_TRUE(Near(again.max, box.max, 0));
  EXPECT_TRUE(again.empty) << "setFromCorners leaves the flag";
  FloatRect rect(3, 4, 1, 2);
  rect.updateEmpty();
  EXPECT_TRUE(rect.empty);
  // Ordering the corners gives (1, 2)-(3, 4) but leaves the flag stale until updateEmpty runs
  // again.
  rect.normalize();
  EXPECT_EQ(rect.x0, 1);
  EXPECT_EQ(rect.y1, 4);
  rect.updateEmpty();
  EXPECT_FALSE(rect.empty);
}

TEST(Boxes, MappedBoxesHoldTheMappedCorners) {
  // A quarter turn about z maps (0..1, 0..2) onto (-2..0, 0..1).
  BoundingBox box(Vec3{0, 0, 0}, Vec3{1, 2, 3});
  box.rotateZ(kPi / 2);
  EXPECT_TRUE(Near(box.min, Vec3{-2, 0, 0}, 1e-6));
  EXPECT_TRUE(Near(box.max, Vec3{0, 1, 3}, 1e-6));
  EXPECT_FALSE(box.empty);
  BoundingBox placed(Vec3{0, 0, 0}, Vec3{1, 1, 1});
  // Scaling comes before translation: x in 0..1 becomes 0..-2 and then 10..8, while y and z end as
  // -2..0.
  Placement3D p;
  p.scale = -2;
  p.translation = {10, 0, 0};
  placed.place(p);
  EXPECT_TRUE(Near(placed.min, Vec3{8, -2, -2}, 0));
  EXPECT_TRUE(Near(placed.max, Vec3{10, 0, 0}, 0));
  BoundingBox empty;
  // An empty box is returned unmapped, so the shift by 5 must not reach its coordinates.
  empty.transform(Transform3D::translated(Transform3D(), Vec3{5, 5, 5}));
  EXPECT_TRUE(empty.empty);
  EXPECT_EQ(empty.min.x, 0);
  FloatRect rect(0, 0, 2, 1);
  rect.rotateBy(kPi);
  EXPECT_NEAR(rect.x0, -2, 1e-6);
  EXPECT_NEAR(rect.y0, -1, 1e-6);
  EXPECT_NEAR(rect.x1, 0, 1e-6);
  // 45 degrees: the box of the turned square (0..1)^2 is -0.707..0.707 by 0..1.414.
  FloatRect square(0, 0, 1, 1);
  square.rotate(Rotation2D(kPi / 4));
  EXPECT_NEAR(square.x0, -std::sqrt(0.5), 1e-6);
  EXPECT_NEAR(square.y1, std::sqrt(2.0), 1e-6);
}

TEST(Boxes, ShortRectanglesWorkIn16Bits) {
  ShortRect r(1, 2, 3, 4);
  r.scale(-1);
  EXPECT_EQ(r.x0, -3);
  EXPECT_EQ(r.x1, -1);
  ShortRect wide(0, 0, 20000, 1);
  wide.scaleX(2);  // 40000 wraps in 16 bits
  // 40000 - 65536 = -25536. The factor is positive, so the bounds are not exchanged and x1 ends
  // below x0.
  EXPECT_EQ(wide.x1, static_cast<int16_t>(-25536));
  EXPECT_TRUE(ShortRect(0, 0, 10, 10).contains(ShortPoint{10, 0}));
  EXPECT_EQ(Text_Of(ShortRect(-1, 2, 3, 4)), "-1 2\n3 4\n0\n");
  // Low byte first, -1 is FF FF. The explicit length 9 is needed because the zero bytes would
  // otherwise end the string early.
  EXPECT_EQ(Bin_Bytes(ShortRect(-1, 2, 3, 4)), std::string("\xFF\xFF\x02\x00\x03\x00\x04\x00\x00", 9));
}

TEST(BoxStreams, TextAndBinaryForms) {
  const BoundingBox box(Vec3{0, 0, 0}, Vec3{1, 2, 3});
  EXPECT_EQ(Text_Of(box), "0 0 0\n1 2 3\n0\n");
  const std::string bytes = Bin_Bytes(box);
  ASSERT_EQ(bytes.size(), 25u);
  // Offset 12 skips the three floats of the minimum corner, so these four bytes are max.x, the
  // float 1.
  EXPECT_EQ(bytes.substr(12, 4), std::string("\x00\x00\x80\x3F", 4));
  EXPECT_EQ(bytes.back(), '\0');
  std::stringbuf bin(bytes);
  BoundingBox* read = BoundingBox::createFromBin(bin);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(Near(read->max, Vec3{1, 2, 3}, 0));
  EXPECT_FALSE(read->empty);
  delete read;
  EXPECT_EQ(Text_Of(MinMax(-1, 2.5f)), "-1\n2.5\n0\n");
  EXPECT_EQ(Text_Of(FloatRect(1, 2, 3, 4, true)), "1 2\n3 4\n1\n");
  EXPECT_EQ(Bin_Bytes(FloatRect(1, 2, 3, 4)).size(), 17u);
  EXPECT_EQ(Bin_Bytes(MinMax(1, 2)).size(), 9u);
  // A flag other than 0 or 1 is accepted on reading, and 7 counts as set.
  std::istringstream flag_seven("1\n2\n7\n");
  MinMax* range = MinMax::createFromText(flag_seven);
  ASSERT_NE(range, nullptr);
  EXPECT_TRUE(range->empty);
  EXPECT_EQ(range->max, 2);
  delete range;
  // The flag line is absent, so reading fails and there is no box to delete.
  std::istringstream cut("1\n2\n");
  EXPECT_EQ(MinMax::createFromText(cut), nullptr);
}

}  // namespace
