/*
 * Tests lines in space, in the plane and on the x axis, mostly against values worked out by hand,
 * and once against a recomputation for random lines. All of them share one rule: the point at t is
 * origin + t * direction, with a direction that need not have length 1, so parameters and
 * distances differ by its length. The last test writes lines as text or binary and compares the
 * bytes, or the objects read back. A tolerance of 0 asks for exact equality, and a small one
 * allows for rounding.
 */
#include "geom/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "classlib/objstream.h"
#include "geom/testing/geom_testing.h"

namespace curve_test {

using geom_testing::Near;
using geom_testing::Random_Vectors;

TEST(Lines, SpaceLine) {
  // The direction has length 2, so t = 0.5 gives z = 3 + 0.5 * 2 = 4, and the length from 0 to 3
  // is 3 * 2 = 6.
  const Line3D line(Vec3{1, 2, 3}, Vec3{0, 0, 2});
  EXPECT_TRUE(Near(line.pointAt(0.5f), Vec3{1, 2, 4}, 0));
  EXPECT_EQ(line.arcLength(0, 3), 6);
  // Swapped limits must not turn the length negative.
  EXPECT_EQ(line.arcLength(3, 0), 6);
  const BoundingBox box = line.boundingBox();
  EXPECT_TRUE(Near(box.min, Vec3{1, 2, 3}, 0));
  // Without limits the box covers t from 0 to 1, so z runs from 3 to 5.
  EXPECT_TRUE(Near(box.max, Vec3{1, 2, 5}, 0));
  float foot = -1;
  // The foot is (4 - 3) / 2 = 0.5, and 5 - 2 = 3 in y remains.
  EXPECT_EQ(line.distanceToPoint(Vec3{1, 5, 4}, &foot), 3);
  EXPECT_EQ(foot, 0.5f);
  // The foot of a line is not clamped.
  EXPECT_EQ(line.distanceToPoint(Vec3{1, 2, 13}, &foot), 0);
  EXPECT_EQ(foot, 5);
  // Limits given backwards must still yield a box whose min lies below its max.
  const BoundingBox reversed = line.boundingBoxBetween(1, 0), forward = line.boundingBoxBetween(0, 1);
  EXPECT_TRUE(Near(reversed.min, forward.min, 0));
  EXPECT_TRUE(Near(reversed.max, forward.max, 0));
  EXPECT_EQ(line.spaceDimension(), 3);
  EXPECT_EQ(line.topologicalDimension(), 1);
  EXPECT_FALSE(line.isClosed());
  int status = 0;
  EXPECT_EQ(line.valueAtParameter(0.5f, &status, 1, 0), 0);
  EXPECT_EQ(status, statusNotSupported);
}

TEST(Lines, DistancesAgreeWithTheNearestPoint) {
  // The distance is the length of the way from the point to the foot, and
  // that way is perpendicular to the line.
  Random_Vectors random;
  for (int i = 0; i < 20; ++i) {
    const Line3D line(random.Next3(), random.Next3());
    const Vec3 q = random.Next3();
    float foot = 0;
    const long double d = line.distanceToPoint(q, &foot);
    const Vec3 f = line.pointAt(foot);
    const Vec3 way{q.x - f.x, q.y - f.y, q.z - f.z};
    // The foot comes back as a float, so the recomputed way carries rounding that an exact
    // comparison would reject.
    EXPECT_NEAR(d, std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z), 1e-6);
    const Vec3 dir = line.direction;
    // The product is not divided by the length of the direction, so its rounding error grows with
    // that length.
    EXPECT_NEAR(way.x * dir.x + way.y * dir.y + way.z * dir.z, 0, 1e-5);
  }
}

TEST(Lines, ClampedDistanceAndDegenerateLine) {
  const Line1D unit(0, 1);
  float foot = 0;
  // The foot 3 is clamped to 1: the distance from (1, 0, 0) to (3, 4, 0).
  EXPECT_NEAR(unit.distanceToPointBetween(0, 1, Vec3{3, 4, 0}, &foot), std::sqrt(20.0), 1e-6);
  EXPECT_EQ(foot, 1);
  // The limits are backwards here, yet 0.5 lies between them and stays; the distance is sqrt(4 * 4
  // + 3 * 3) = 5.
  EXPECT_EQ(unit.distanceToPointBetween(1, 0, Vec3{0.5f, 4, 3}, &foot), 5);
  EXPECT_EQ(foot, 0.5f);
  // With a zero direction there is no foot to solve for: it is 0, and the distance runs to the
  // origin, 3 - 1 = 2.
  const Line3D point(Vec3{1, 1, 1}, Vec3{0, 0, 0});
  EXPECT_EQ(point.distanceToPoint(Vec3{1, 1, 3}, &foot), 2);
  EXPECT_EQ(foot, 0);
  EXPECT_EQ(point.arcLength(0, 5), 0);
  EXPECT_EQ(sharedUnitLine->origin, 0);
  EXPECT_EQ(sharedUnitLine->direction, 1);
}

TEST(Lines, Frames) {
  // Parallel to z: T x e_z is zero and normalises to unit x.
  const Frame3 f = Line3D(Vec3{0, 0, 0}, Vec3{0, 0, 3}).frameAt(0);
  // The tangent keeps its length 3, while the two normals have length 1.
  EXPECT_TRUE(Near(f.first, Vec3{0, 0, 3}, 0));
  EXPECT_TRUE(Near(f.second, Vec3{1, 0, 0}, 0));
  EXPECT_TRUE(Near(f.third, Vec3{0, 1, 0}, 0));
  // Along x: N = (1, 0, 0) x (0, 0, 1) = (0, -1, 0), B = T x N = (0, 0, -1).
  const Frame3 g = Line1D(0, 2).frameAt(0);
  EXPECT_TRUE(Near(g.second, Vec3{0, -1, 0}, 0));
  EXPECT_TRUE(Near(g.third, Vec3{0, 0, -1}, 0));
  // The plane line turns its tangent to the left, unnormalised.
  const Line2D plane(Vec2{0, 0}, Vec2{2, 1});
  const Frame3 h = plane.frameAt(0);
  // A left turn takes (x, y) to (-y, x), so (2, 1) becomes (-1, 2).
  EXPECT_TRUE(Near(h.second, Vec3{-1, 2, 0}, 0));
  EXPECT_TRUE(Near(h.third, Vec3::unitZ, 0));
  const Frame2 h2 = plane.frameAt2D(0);
  EXPECT_TRUE(Near(h2.second, Vec2{-1, 2}, 0));
  EXPECT_TRUE(Near(plane.derivative2D(0), Vec2{2, 1}, 0));
}

TEST(Lines, PlaneAndAxisLines) {
  const Line2D line(Vec2{1, 1}, Vec2{3, 4});
  EXPECT_EQ(line.spaceDimension(), 2);
  // The direction (3, 4) has length 5, and two parameter units make 10.
  EXPECT_EQ(line.arcLength(0, 2), 10);
  float foot = 0;
  // (4, 5) is the point at t = 1; the height 12 counts in full.
  EXPECT_EQ(line.distanceToPoint(Vec3{4, 5, 12}, &foot), 12);
  EXPECT_EQ(foot, 1);
  const FloatRect r = line.boundingRectBetween(0, 1);
  EXPECT_EQ(r.x0, 1);
  EXPECT_EQ(r.y1, 5);
  EXPECT_FALSE(r.empty);
  const Line1D axis(2, -1);
  EXPECT_EQ(axis.spaceDimension(), 1);
  EXPECT_TRUE(Near(axis.pointAt(3), Vec3{-1, 0, 0}, 0));
  EXPECT_EQ(axis.arcLength(0, 3), 3);
  // The foot is (-1 - 2) / -1 = 3, and y and z add sqrt(9 + 16) = 5.
  EXPECT_EQ(axis.distanceToPoint(Vec3{-1, 3, 4}, &foot), 5);
  EXPECT_EQ(foot, 3);
}

TEST(LineStreams, ReadBackEqualsWritten) {
  const Line2D line(Vec2{1.5f, -2}, Vec2{0.25f, 8});
  std::ostringstream text;
  writeObjectText(text, &line);
  EXPECT_EQ(text.str(), "Line2D\n1.5 -2\n0.25 8\n");
  std::istringstream in(text.str());
  // Reading creates a new object, which the test has to delete.
  Line2D* read = readObjectTextAs<Line2D>(in);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(Near(read->origin, line.origin, 0));
  EXPECT_TRUE(Near(read->direction, line.direction, 0));
  delete read;
  const Line3D space(Vec3{1, 2, 3}, Vec3{4, 5, 6});
  std::stringbuf bin;
  writeObjectBin(bin, &space);
  // Four bytes precede the six floats of origin and direction, 6 * 4 = 24.
  EXPECT_EQ(bin.str().size(), 4u + 24);
  Line3D* back = readObjectBinAs<Line3D>(bin);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(Near(back->direction, Vec3{4, 5, 6}, 0));
  delete back;
  std::ostringstream axis;
  writeObjectText(axis, sharedUnitLine);
  EXPECT_EQ(axis.str(), "Line1D\n0\n1\n");
}

}  // namespace
