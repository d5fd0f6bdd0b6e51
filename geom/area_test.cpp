/*
 * Checks the planes and the points placed on them: construction from three points, foot points,
 * boxes, zero directions, the shared default plane, and both stream forms. Expected values are
 * mostly small numbers that floats hold exactly, so many comparisons use tolerance 0. Objects
 * returned by the stream readers and by clone belong to the test, which deletes them; the default
 * plane is never deleted.
 */
#include "geom/area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "classlib/objstream.h"
#include "classlib/testing/recorded_errors.h"
#include "geom/pointonarea.h"
#include "geom/testing/geom_testing.h"

namespace area_test {

using geom_testing::Near;
using geom_testing::Random_Vectors;

TEST(Planes, ThreePointsMakeUPerpendicularToV) {
  // u is (2, 0, 0); the raw v (1, 1, 0) loses its x part and becomes (0, 1, 0). At (0.5, 2) the
  // point is (1, 0, 0) + (1, 0, 0) + (0, 2, 0) = (2, 2, 0).
  const Plane3D plane(Vec3{1, 0, 0}, Vec3{3, 0, 0}, Vec3{2, 1, 0});
  EXPECT_TRUE(Near(plane.uDirection, Vec3{2, 0, 0}, 0));
  EXPECT_TRUE(Near(plane.vDirection, Vec3{0, 1, 0}, 0));
  const float at[2] = {0.5f, 2};
  EXPECT_TRUE(Near(plane.pointAt(at), Vec3{2, 2, 0}, 0));
  EXPECT_TRUE(Near(plane.normal(at), Vec3{0, 0, 1}, 0));
  // Starting at -1 shows that both parameters are really written.
  float uv[2] = {-1, -1};
  EXPECT_EQ(plane.distanceToPoint(Vec3{2, 3, 4}, uv), 4);
  EXPECT_EQ(uv[0], 0.5f);
  EXPECT_EQ(uv[1], 3);
  const float origin[2] = {0, 0}, corner[2] = {1, 1};
  EXPECT_NEAR(plane.distanceBetween(origin, corner), std::sqrt(5.0), 1e-15);
  const Frame3 f = plane.frameAt(at);
  EXPECT_TRUE(Near(f.first, plane.uDirection, 0));
  EXPECT_TRUE(Near(f.third, Vec3::unitZ, 0));
  EXPECT_EQ(plane.topologicalDimension(), 2);
  EXPECT_EQ(plane.spaceDimension(), 3);
  EXPECT_FALSE(plane.isClosed());
  int status = 0;
  // No plane overrides this, so the refusal of the base class is what is seen.
  EXPECT_EQ(plane.valueAtParameters(at, &status, 1, 0), 0);
  EXPECT_EQ(status, statusNotSupported);
}

TEST(Planes, FootPointsOfRandomPointsLieOnThePlane) {
  // The way from the foot to the point is perpendicular to u and v, and its
  // length is the distance.
  Random_Vectors random;
  for (int i = 0; i < 20; ++i) {
    // The order in which the three arguments are drawn is not fixed by the language, but any three
    // points will do. The constructor makes u and v perpendicular, without which the independently
    // found parameters would miss the true foot.
    const Plane3D plane(random.Next3(), random.Next3(), random.Next3());
    const Vec3 q = random.Next3();
    float uv[2];
    const long double d = plane.distanceToPoint(q, uv);
    const Vec3 f = plane.pointAt(uv);
    const Vec3 way{q.x - f.x, q.y - f.y, q.z - f.z};
    // The foot is computed from parameters rounded to float, hence a tolerance instead of an exact
    // match.
    EXPECT_NEAR(d, std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z), 1e-5);
    const Vec3 u = plane.uDirection, v = plane.vDirection;
    EXPECT_NEAR(way.x * u.x + way.y * u.y + way.z * u.z, 0, 1e-5);
    EXPECT_NEAR(way.x * v.x + way.y * v.y + way.z * v.z, 0, 1e-5);
  }
}

TEST(Planes, BoxesAndDegeneratePlanes) {
  Plane3D plane;
  // The square now reaches down to y = -1, so the origin is no longer its lowest corner.
  plane.vDirection = {0, -1, 0};
  EXPECT_TRUE(Near(plane.boundingBox().min, Vec3{0, -1, 0}, 0));
  EXPECT_TRUE(Near(plane.boundingBox().max, Vec3{1, 0, 0}, 0));
  Plane3D flat;
  // With u zero the cross product is zero too, and the normal falls back to unit x.
  flat.uDirection = {0, 0, 0};
  const float at[2] = {0, 0};
  EXPECT_TRUE(Near(flat.normal(at), Vec3::unitX, 0));
  float uv[2] = {5, 5};
  // The zero u yields parameter 0, replacing the 5 set before, while v still gets 2 / 1 = 2.
  flat.distanceToPoint(Vec3{3, 2, 0}, uv);
  EXPECT_EQ(uv[0], 0);
  EXPECT_EQ(uv[1], 2);
  // pointU at the origin: u is taken as unit x, v keeps its y part only.
  const Plane3D odd(Vec3{0, 0, 0}, Vec3{0, 0, 0}, Vec3{1, 1, 0});
  EXPECT_TRUE(Near(odd.vDirection, Vec3{0, 1, 0}, 0));
}

TEST(Planes, TheDefaultPlane) {
  EXPECT_TRUE(Near(defaultPlane->origin, Vec2{0, 0}, 0));
  // The default plane is built from in-class defaults, so this ties those defaults to the
  // three-point constructor.
  const Plane2D through_three(Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1});
  EXPECT_TRUE(Near(defaultPlane->uDirection, through_three.uDirection, 0));
  EXPECT_TRUE(Near(defaultPlane->vDirection, through_three.vDirection, 0));
  float uv[2];
  // The foot of (2, 3, 4) is (2, 3), leaving only the height 4.
  EXPECT_EQ(defaultPlane->distanceToPoint(Vec3{2, 3, 4}, uv), 4);
  EXPECT_EQ(uv[0], 2);
  EXPECT_EQ(uv[1], 3);
  EXPECT_EQ(defaultPlane->spaceDimension(), 2);
  // u is (2, 0) and v is (0, -1), so the corners are (1, 1), (3, 1), (1, 0) and (3, 0).
  const BoundingBox box = Plane2D(Vec2{1, 1}, Vec2{3, 1}, Vec2{1, 0}).boundingBox();
  EXPECT_TRUE(Near(box.min, Vec3{1, 0, 0}, 0));
  EXPECT_TRUE(Near(box.max, Vec3{3, 1, 0}, 0));
}

TEST(PlaneStreams, ReadBackEqualsWritten) {
  Plane2D plane(Vec2{1, 2}, Vec2{3, 2}, Vec2{1, 5});
  std::ostringstream text;
  writeObjectText(text, &plane);
  // The stream holds the origin and the two directions, not the three points given: pointU (3, 2)
  // appears as 2 0 and pointV (1, 5) as 0 3.
  EXPECT_EQ(text.str(), "Plane2D\n1 2\n2 0\n0 3\n");
  std::istringstream in(text.str());
  Plane2D* read = readObjectTextAs<Plane2D>(in);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(Near(read->vDirection, Vec2{0, 3}, 0));
  delete read;
  const Plane3D space(Vec3{1, 2, 3}, Vec3{2, 2, 3}, Vec3{1, 2, 5});
  std::stringbuf bin;
  writeObjectBin(bin, &space);
  // Four bytes precede the nine floats of four bytes each.
  EXPECT_EQ(bin.str().size(), 4u + 36);
  Plane3D* back = readObjectBinAs<Plane3D>(bin);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(Near(back->vDirection, Vec3{0, 0, 2}, 0));
  delete back;
}

TEST(PointsOnAreas, PositionAndValuesComeFromTheArea) {
  // A point made without an area sits at (0, 0) of the default plane, which is why its space
  // dimension is 2.
  const PointOnArea none;
  EXPECT_TRUE(Near(none.position(), Vec3::zero, 0));
  EXPECT_EQ(none.spaceDimension(), 2);
  EXPECT_EQ(none.area(), defaultPlane);
  Plane3D plane;
  plane.origin = {1, 2, 3};
  plane.uDirection = {1, 0, 0};
  plane.vDirection = {0, 0, 2};
  const float uv[2] = {0.5f, 0.25f};
  // (1, 2, 3) + 0.5 * (1, 0, 0) + 0.25 * (0, 0, 2) = (1.5, 2, 3.5). The point refers to the local
  // plane, which must outlive it.
  const PointOnArea p(&plane, uv);
  EXPECT_TRUE(Near(p.position(), Vec3{1.5f, 2, 3.5f}, 0));
  EXPECT_EQ(p.spaceDimension(), 3);
  EXPECT_TRUE(Near(p.boundingBox().min, Vec3{1.5f, 2, 3.5f}, 0));
  int status = 0;
  EXPECT_EQ(p.valueAt(&status, 1, 0), 0);
  EXPECT_EQ(status, statusNotSupported);
  // A copy shares the area: moving the area moves both.
  Thing* copy = p.clone();
  plane.origin.x = 11;
  EXPECT_EQ(static_cast<PointOnArea*>(copy)->position().x, 11.5f);
  EXPECT_EQ(p.position().x, 11.5f);
  // Deleting the copy must leave the area alone: the plane is a local variable.
  delete copy;
  EXPECT_EQ(sharedNullPointOnArea->area(), defaultPlane);
}

TEST(PointsOnAreas, StreamForms) {
  const float uv[2] = {0.5f, 2};
  const PointOnArea p(defaultPlane, uv);
  std::ostringstream text;
  writeObjectText(text, &p);
  // The area follows the point's parameters as a complete object with its own class name.
  EXPECT_EQ(text.str(), "PointOnArea\n0.5 2\nPlane2D\n0 0\n1 0\n0 1\n");
  std::istringstream in(text.str());
  PointOnArea* read = readObjectTextAs<PointOnArea>(in);
  ASSERT_NE(read, nullptr);
  EXPECT_NE(read->area(), defaultPlane) << "a new plane with the default plane's fields";
  EXPECT_TRUE(Near(read->position(), Vec3{0.5f, 2, 0}, 0));
  // The area was created by the reader and is not deleted with the point, so it is released here,
  // while the point can still name it.
  delete read->area();
  delete read;
  const struct {
    const char* name;
    std::string text;
    // Number of error reports expected: a null area is accepted silently, a wrong class is
    // reported once, and both end on the default plane.
    size_t reports;
  } rows[] = {
      {"null area", "PointOnArea\n1 2\n*NULL*\n", 0},
      {"another class", "PointOnArea\n1 2\nPoint2D\n7 7\n", 1},
  };
  for (const auto& r : rows) {
    // A new recorder for each row keeps the counts separate.
    RecordedToolErrors errors;
    std::istringstream text_in(r.text);
    PointOnArea* q = readObjectTextAs<PointOnArea>(text_in);
    ASSERT_NE(q, nullptr) << r.name;
    EXPECT_EQ(q->area(), defaultPlane) << r.name;
    EXPECT_EQ(errors.reports.size(), r.reports) << r.name;
    // Only the point is deleted, since its area is the default plane.
    delete q;
  }
  // The length is given because the literal contains zero bytes, at which a plain C string would
  // end.
  std::stringbuf bin(std::string("\x74\x00\x00\x00\x00\x00\x80\x3F\x00\x00\x00\x40\x00\x00\x00\x00", 16));
  PointOnArea* q = readObjectBinAs<PointOnArea>(bin);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->area(), defaultPlane);
  EXPECT_EQ(q->v, 2);
  delete q;
}

}  // namespace
