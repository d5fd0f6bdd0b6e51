/*
 * Checks location, level cuts, segment cuts and interpolation against results worked out by hand,
 * plus round trips in which a point made from known (u, v) must give them back. The free functions
 * get corners relative to the position sought, while the element classes get the position itself,
 * and a few calls check that both ways agree. Edge cases such as boundaries, flat triangles, cuts
 * through vertices and null outputs have their own expectations, since the callers' results there
 * depend on tie rules.
 */
#include "geom/locate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geom/areasection.h"
#include "geom/testing/geom_testing.h"

namespace locate_test {

using geom_testing::Near;
using geom_testing::Random_Vectors;

Vec2 UV(const float* uv) { return {uv[0], uv[1]}; }

TEST(Location, Triangles) {
  float uv[2] = {-1, -1};
  // The origin is the middle of the edge k1 k2. The cross products are 2, 0 and 2, their sum is 4,
  // and so u and v are both 2/4.
  EXPECT_EQ(locateInTriangle(Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, uv), 1);
  EXPECT_TRUE(Near(UV(uv), Vec2{0.5f, 0.5f}, 0));
  EXPECT_EQ(locateInTriangle(Vec2{1, 1}, Vec2{2, 1}, Vec2{1, 2}, uv), 0);
  // On an edge of a counter-clockwise triangle: inside.
  EXPECT_EQ(locateInTriangle(Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, 1}, uv), 1);
  EXPECT_TRUE(Near(UV(uv), Vec2{0.5f, 0}, 0));
  // Clockwise: the inside still counts, the boundary no longer.
  EXPECT_EQ(locateInTriangle(Vec2{-1, -1}, Vec2{-1, 2}, Vec2{2, -1}, nullptr), 1);
  // The products are -2, 0 and -2: the zero spoils the all-negative case.
  EXPECT_EQ(locateInTriangle(Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, -1}, nullptr), 0);
  // The bounding box holds the origin here, so the signs have to decide; the products 3, 7 and -2
  // are mixed.
  EXPECT_EQ(locateInTriangle(Vec2{1, -1}, Vec2{2, 1}, Vec2{-1, 3}, nullptr), 0);
  // Element positions: the point relative to the vertex positions.
  Point2D p0(0, 0), p1(4, 0), p2(0, 4);
  const Triangle2D t(&p0, &p1, &p2);
  // With legs of length 4 along the axes, (u, v) is (x / 4, y / 4).
  EXPECT_EQ(t.locate(Vec2{1, 2}, uv), 1);
  EXPECT_TRUE(Near(UV(uv), Vec2{0.25f, 0.5f}, 1e-7));
  // u + v would be 1.5, which is beyond the long edge although the box still contains the point.
  EXPECT_EQ(t.locate(Vec2{3, 3}, nullptr), 0);
  triangleParameters(uv, Vec2{1, 1}, Vec2{2, 2}, Vec2{3, 3});
  EXPECT_TRUE(Near(UV(uv), Vec2{0, 0}, 0)) << "a triangle of area 0";
}

TEST(Location, InverseBilinearUndoesTheBilinearMap) {
  float uv[2];
  inverseBilinear(uv, Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f});
  EXPECT_TRUE(Near(UV(uv), Vec2{0.5f, 0.5f}, 0));
  // A general convex quadrilateral: map (u, v) to a point, locate it again.
  const Vec2 q[4] = {{0, 0}, {3, 0.5f}, {2.5f, 2}, {0.2f, 1.5f}};
  // For these corners f is about (-0.7, 0) and a about -1.05, so the quadratic branch of
  // inverseBilinear is the one that runs.
  Random_Vectors random;
  for (int i = 0; i < 30; ++i) {
    const float want[2] = {0.5f + 0.45f * random.Number(), 0.5f + 0.45f * random.Number()};
    Vec2 at;
    interpolateQuadrilateral2D(&at, q[0], q[1], q[2], q[3], want);
    // Moves the point to the origin, as the locating functions expect.
    const Vec2 k[4] = {{q[0].x - at.x, q[0].y - at.y},
                       {q[1].x - at.x, q[1].y - at.y},
                       {q[2].x - at.x, q[2].y - at.y},
                       {q[3].x - at.x, q[3].y - at.y}};
    EXPECT_EQ(locateInQuadrilateral(k[0], k[1], k[2], k[3], uv), 1) << "point " << i;
    EXPECT_TRUE(Near(UV(uv), UV(want), 1e-5)) << "point " << i;
  }
  Point2D p0(0, 0), p1(2, 0), p2(2, 2), p3(0, 1);
  const Quadrilateral2D element(&p0, &p1, &p2, &p3);
  // Here f is (0, 1), parallel to e3, so a is 0 and the linear branch must work on an element that
  // is not a parallelogram.
  EXPECT_EQ(element.locate(Vec2{1, 0.75f}, uv), 1);
  EXPECT_TRUE(Near(UV(uv), Vec2{0.5f, 0.5f}, 1e-6));
  // At x = 0.1 the upper edge is at y = 1.05, so the point is outside, yet within the bounding
  // box.
  EXPECT_EQ(element.locate(Vec2{0.1f, 1.5f}, nullptr), 0);
}

TEST(LevelCuts, TriangleAtAHorizontalLine) {
  // from and to are the x interval; first and second are the parameters at its left and right end.
  const struct {
    const char* name;
    Vec2 p0, p1, p2;
    float level;
    int hit;
    float from, to;
    Vec2 first, second;
  } rows[] = {
      {"middle", {0, 0}, {4, 0}, {0, 4}, 2, 1, 0, 2, {0, 0.5f}, {0.5f, 0.5f}},
      {"horizontal bottom edge", {0, 0}, {4, 0}, {0, 4}, 0, 1, 0, 4, {0, 0}, {1, 0}},
      {"single top vertex", {0, 0}, {4, 0}, {0, 4}, 4, 1, 0, 0, {0, 1}, {0, 1}},
      {"above", {0, 0}, {4, 0}, {0, 4}, 5, 0, 0, 0, {0, 0}, {0, 0}},
      {"third vertex lowest", {0, 10}, {0, 5}, {5, 0}, 7, 1, 0, 1.5f, {0.6f, 0}, {0, 0.3f}},
      {"at the middle vertex", {0, 10}, {0, 5}, {5, 0}, 5, 1, 0, 2.5f, {1, 0}, {0, 0.5f}},
      {"flat triangle", {3, 1}, {-1, 1}, {2, 1}, 1, 1, -1, 3, {1, 0}, {0, 0}},
  };
  for (const auto& r : rows) {
    // No row expects a 9, so an output that was not written shows up as a failure.
    MinMax interval(9, 9, true);
    float first[2] = {9, 9}, second[2] = {9, 9};
    ASSERT_EQ(cutTriangleAtLevel(r.p0, r.p1, r.p2, r.level, &interval, first, second), r.hit) << r.name;
    if (!r.hit) continue;
    EXPECT_NEAR(interval.min, r.from, 1e-6) << r.name;
    EXPECT_NEAR(interval.max, r.to, 1e-6) << r.name;
    EXPECT_FALSE(interval.empty) << r.name;
    EXPECT_TRUE(Near(UV(first), r.first, 1e-6)) << r.name;
    EXPECT_TRUE(Near(UV(second), r.second, 1e-6)) << r.name;
  }
  // With every output null the function still has to answer whether the level meets the triangle.
  EXPECT_EQ(cutTriangleAtLevel(Vec2{0, 0}, Vec2{4, 0}, Vec2{0, 4}, 1, nullptr, nullptr, nullptr), 1);
}

TEST(SegmentCuts, ThroughATriangle) {
  const Vec2 p0{0, 0}, p1{4, 0}, p2{0, 4};
  float entry = -1, exit = -1, entry_uv[2], exit_uv[2];
  // The line enters at x = 0 and leaves at x = 3, which is 1 and 4 away from the start at x = -1.
  ASSERT_EQ(cutTriangleBySegment(Vec2{-1, 1}, Vec2{5, 1}, p0, p1, p2, &entry, entry_uv, &exit, exit_uv), 1);
  EXPECT_NEAR(entry, 1, 1e-6);
  EXPECT_TRUE(Near(UV(entry_uv), Vec2{0, 0.25f}, 1e-6));
  EXPECT_NEAR(exit, 4, 1e-6);
  EXPECT_TRUE(Near(UV(exit_uv), Vec2{0.75f, 0.25f}, 1e-6));
  // Starting inside: the entry is the start itself.
  ASSERT_EQ(cutTriangleBySegment(Vec2{1, 1}, Vec2{5, 1}, p0, p1, p2, &entry, entry_uv, &exit, exit_uv), 1);
  EXPECT_EQ(entry, 0);
  EXPECT_TRUE(Near(UV(entry_uv), Vec2{0.25f, 0.25f}, 1e-6));
  EXPECT_NEAR(exit, 2, 1e-6);
  // Ending before the triangle, or beside it.
  EXPECT_EQ(cutTriangleBySegment(Vec2{-3, 1}, Vec2{-1, 1}, p0, p1, p2, nullptr, nullptr, nullptr, nullptr), 0);
  // The line y = 9 itself misses the triangle. In the check before, the line does cross, but at t
  // = 1.5 and 3, past the end of the segment.
  EXPECT_EQ(cutTriangleBySegment(Vec2{-1, 9}, Vec2{5, 9}, p0, p1, p2, nullptr, nullptr, nullptr, nullptr), 0);
  // The record form; without a record only the line counts.
  CutPiece piece;
  EXPECT_EQ(cutTriangleBySegment(Vec2{-1, 1}, Vec2{5, 1}, p0, p1, p2, &piece, 1), 1);
  EXPECT_NEAR(piece.exitU, 0.75f, 1e-6);
  EXPECT_EQ(cutTriangleBySegment(Vec2{-3, 1}, Vec2{-1, 1}, p0, p1, p2, nullptr, 0), 1);
  EXPECT_EQ(cutTriangleBySegment(Vec2{-3, 1}, Vec2{-1, 1}, p0, p1, p2, &piece, 1), 0);
  // Through a vertex: the vertex moves off the line and the cut goes on
  // to the middle of the long edge (distances sqrt(2) and 3 sqrt(2)).
  ASSERT_EQ(cutTriangleBySegment(Vec2{-1, -1}, Vec2{3, 3}, p0, p1, p2, &entry, entry_uv, &exit, exit_uv), 1);
  EXPECT_NEAR(entry, std::sqrt(2.0), 1e-5);
  EXPECT_TRUE(Near(UV(entry_uv), Vec2{0, 0}, 1e-5));
  EXPECT_NEAR(exit, 3 * std::sqrt(2.0), 1e-5);
  EXPECT_TRUE(Near(UV(exit_uv), Vec2{0.5f, 0.5f}, 1e-5));
  // Along an edge: both its vertices move to the third one's side, no cut.
  EXPECT_EQ(cutTriangleBySegment(Vec2{-1, 0}, Vec2{5, 0}, p0, p1, p2, &entry, entry_uv, &exit, exit_uv), 0);
  // A segment of length 0 does not cut.
  EXPECT_EQ(cutTriangleBySegment(Vec2{1, 1}, Vec2{1, 1}, p0, p1, p2, &entry, entry_uv, &exit, exit_uv), 0);
  Point2D a(0, 0), b(4, 0), c(0, 4);
  EXPECT_EQ(Triangle2D(&a, &b, &c).cutBySegment(Vec2{-1, 1}, Vec2{5, 1}, &piece, 1), 1);
  EXPECT_NEAR(piece.entryDistance, 1, 1e-6);
}

TEST(SegmentCuts, ThroughAQuadrilateral) {
  // The unit square cut along y = 0.25: first through p0 p1 p2, then p0 p2 p3.
  const Vec2 q0{0, 0}, q1{1, 0}, q2{1, 1}, q3{0, 1};
  CutPiece pieces[2];
  // The segment runs from right to left and meets the diagonal at x = 0.25, so the pieces cover
  // distances 1 to 1.75 and 1.75 to 2.
  ASSERT_EQ(cutQuadrilateralBySegment(Vec2{2, 0.25f}, Vec2{-1, 0.25f}, q0, q1, q2, q3, pieces, 2), 2);
  EXPECT_NEAR(pieces[0].entryDistance, 1, 1e-6);
  EXPECT_TRUE(Near(Vec2{pieces[0].entryU, pieces[0].entryV}, Vec2{1, 0.25f}, 1e-6));
  EXPECT_NEAR(pieces[0].exitDistance, 1.75f, 1e-6);
  // The second piece starts on the diagonal where the first one ends; both conversions to
  // quadrilateral parameters must agree there.
  EXPECT_TRUE(Near(Vec2{pieces[1].entryU, pieces[1].entryV}, Vec2{0.25f, 0.25f}, 1e-6));
  EXPECT_NEAR(pieces[1].exitDistance, 2, 1e-6);
  EXPECT_TRUE(Near(Vec2{pieces[1].exitU, pieces[1].exitV}, Vec2{0, 0.25f}, 1e-6));
  CutPiece merged;
  ASSERT_EQ(cutQuadrilateralBySegment(Vec2{2, 0.25f}, Vec2{-1, 0.25f}, q0, q1, q2, q3, &merged, 1), 1);
  EXPECT_NEAR(merged.entryDistance, 1, 1e-6);
  EXPECT_NEAR(merged.exitDistance, 2, 1e-6);
  // Only through the lower right triangle, from (0.5, 0) to (1, 0.5).
  ASSERT_EQ(cutQuadrilateralBySegment(Vec2{0.25f, -0.25f}, Vec2{1.25f, 0.75f}, q0, q1, q2, q3, pieces, 2), 1);
  // The entry (0.5, 0) is 0.25 to the right of and 0.25 above the start.
  EXPECT_NEAR(pieces[0].entryDistance, 0.25 * std::sqrt(2.0), 1e-6);
  EXPECT_TRUE(Near(Vec2{pieces[0].exitU, pieces[0].exitV}, Vec2{1, 0.5f}, 1e-6));
  // The line runs along the diagonal, but the triangle it crosses lies behind the start of the
  // segment, so clipping drops the cut.
  EXPECT_EQ(cutQuadrilateralBySegment(Vec2{3, 3}, Vec2{4, 4}, q0, q1, q2, q3, pieces, 2), 0);
  Point2D a(0, 0), b(1, 0), c(1, 1), d(0, 1);
  EXPECT_EQ(Quadrilateral2D(&a, &b, &c, &d).cutBySegment(Vec2{2, 0.25f}, Vec2{-1, 0.25f}, pieces, 2), 2);
}

TEST(Interpolation, ParameterMapsPointsAndAngles) {
  const Vec2 p0{1, 1}, p1{4, 2}, p2{0, 3};
  const TriangleParameterMap map(p0, p1, p2);
  EXPECT_TRUE(Near(map.apply(p0), Vec2{0, 0}, 1e-6));
  EXPECT_TRUE(Near(map.apply(p1), Vec2{1, 0}, 1e-6));
  EXPECT_TRUE(Near(map.apply(p2), Vec2{0, 1}, 1e-6));
  Random_Vectors random;
  for (int i = 0; i < 10; ++i) {
    // The map has no inside test, so the round trip must also hold for points with u + v above 1.
    const float uv[2] = {0.5f * (1 + random.Number()), 0.5f * (1 + random.Number())};
    Vec2 at;
    interpolateTriangle2D(&at, p0, p1, p2, uv);
    EXPECT_TRUE(Near(map.apply(at), UV(uv), 1e-5));
    // A linear field f = 2 + 3u - v.
    EXPECT_NEAR(map.interpolate(at, 2, 5, 1), 2 + 3 * uv[0] - uv[1], 1e-5);
  }
  Point2D a(1, 1), b(4, 2), c(0, 3);
  const TriangleParameterMap from_triangle(Triangle3D(&a, &b, &c));
  // Both constructors must see the vertices in the same order; m[4] is (p1.x - p0.x) / d, here
  // 3/7.
  EXPECT_EQ(from_triangle.m[4], map.m[4]);
  const TriangleParameterMap flat(Vec2{0, 0}, Vec2{1, 1}, Vec2{2, 2});
  for (float m : flat.m) EXPECT_EQ(m, 0);
  // In the first row 10 is lifted to 370, and the mean 360 is not folded back to 0. In the second
  // 350 becomes -10, giving 0; in the third the result -10 is lifted to 350. In the last both
  // angles are exactly 180 or less from a0 and stay unchanged.
  const struct {
    float a0, a1, a2;
    float u, v;
    float angle;
  } angles[] = {
      {350, 10, 10, 0.5f, 0, 360}, {10, 350, 350, 0.5f, 0, 0}, {10, 350, 350, 1, 0, 350}, {90, 180, 0, 0.5f, 0.5f, 90},
  };
  for (const auto& r : angles) {
    const float uv[2] = {r.u, r.v};
    EXPECT_FLOAT_EQ(interpolateAngle(r.a0, r.a1, r.a2, uv), r.angle) << r.a0 << " " << r.a1;
  }
}

}  // namespace
