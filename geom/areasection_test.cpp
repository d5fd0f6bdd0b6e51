/*
 * Checks the patches on small shapes whose results can be worked out by hand: a right triangle
 * with legs of 2, a unit square and a quadrilateral with unequal sides. ValuePoint vertices carry
 * a field value and a status, so a test can make one vertex fail and watch its status come back
 * through evaluation and integration. The stream test writes patches and reads them back, then
 * deletes the vertices it read itself, because a patch does not own them.
 */
#include "geom/areasection.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "classlib/objstream.h"
#include "geom/pointonarea.h"
#include "geom/testing/geom_testing.h"

namespace areasection_test {

using geom_testing::Near;
using geom_testing::Random_Vectors;
using geom_testing::ValuePoint;

TEST(Triangles, MapNormalAreaAndEdges) {
  Point3D p0(0, 0, 0), p1(2, 0, 0), p2(0, 2, 0);
  const Triangle3D t(&p0, &p1, &p2);
  // Both parameters are exact in binary, so the mapped point can be compared with tolerance 0.
  const float at[2] = {0.25f, 0.5f};
  EXPECT_TRUE(Near(t.pointAt(at), Vec3{0.5f, 1, 0}, 0));
  EXPECT_TRUE(Near(t.normal(at), Vec3{0, 0, 1}, 0));
  EXPECT_TRUE(Near(Triangle3D(&p0, &p2, &p1).normal(at), Vec3{0, 0, -1}, 0));
  EXPECT_EQ(t.surfaceArea(), 2);
  EXPECT_EQ(t.vertexCount(), 3);
  EXPECT_TRUE(Near(Vec3{t.edgeParameters(1, 0.25f).x, t.edgeParameters(1, 0.25f).y, 0}, Vec3{0.75f, 0.25f, 0}, 0));
  // Covers the two edges that lie on the axes, and edge numbers below and above the range, which
  // must give (0, 0).
  const struct {
    int k;
    float t;
    Vec2 uv;
  } edges[] = {{0, 0.25f, {0.25f, 0}}, {2, 0.25f, {0, 0.75f}}, {3, 0.5f, {0, 0}}, {5, 0.5f, {0, 0}}, {-1, 0.5f, {0, 0}}};
  for (const auto& e : edges) EXPECT_TRUE(Near(t.edgeParameters(e.k, e.t), e.uv, 0)) << "edge " << e.k;
  // Edge k at fraction f lies on the way from vertex k to the next.
  for (int k = 0; k < 3; ++k) {
    const Vec2 uv = t.edgeParameters(k, 0.3f);
    const float pair[2] = {uv.x, uv.y};
    // vertex() counts from 1, hence the + 1. The modulo closes the outline: for k = 2 the end is
    // (2 + 1) % 3 + 1 = 1, the first vertex.
    const Vec3 a = t.vertex(k + 1)->position(), b = t.vertex((k + 1) % 3 + 1)->position();
    EXPECT_TRUE(Near(t.pointAt(pair), Vec3{a.x + 0.3f * (b.x - a.x), a.y + 0.3f * (b.y - a.y), 0}, 1e-6));
  }
  EXPECT_EQ(t.edge(1), sharedNullSegment);
  EXPECT_EQ(t.vertex(4), sharedNullPoint);
  // Starting from 9 makes the zeros below show that distanceToPoint really wrote the pair.
  float uv[2] = {9, 9};
  EXPECT_EQ(t.distanceToPoint(Vec3{1, 1, 1}, uv), 0);
  EXPECT_EQ(uv[0], 0);
  EXPECT_EQ(uv[1], 0);
  const float a[2] = {0, 0}, b[2] = {1, 1};
  EXPECT_NEAR(t.distanceBetween(a, b), std::sqrt(8.0), 1e-15);
  EXPECT_TRUE(Near(t.boundingBox().max, Vec3{2, 2, 0}, 0));
  EXPECT_EQ(Triangle2D(&p0, &p1, &p2).spaceDimension(), 3);
  // All three vertices are the shared null point and so coincide, which exercises the zero area
  // and the normal of a zero cross product.
  const Triangle3D none;
  EXPECT_EQ(none.surfaceArea(), 0);
  EXPECT_TRUE(Near(none.normal(at), Vec3::unitX, 0));
}

TEST(Triangles, ValuesAndIntegral) {
  ValuePoint p0(0, 0, 0, 1), p1(2, 0, 0, 2), p2(0, 2, 0, 3);
  const Triangle3D t(&p0, &p1, &p2);
  const float half[2] = {0.5f, 0.5f};
  int status = 0;
  // This pair is the middle of the edge from p1 to p2, where p0 has no weight: (2 + 3) / 2 = 2.5.
  EXPECT_EQ(t.valueAtParameters(half, &status, 1, 0), 2.5);
  EXPECT_EQ(status, statusOk);
  EXPECT_TRUE(Near(t.vectorValueAtParameters(half, &status, 1, 0), Vec3{2.5f, 5, -2.5f}, 0));
  // Integral of the linear field = area * mean of the corners = 2 * 2.
  const GeoIntegral i = t.integrate(1, 0);
  EXPECT_EQ(i.status, statusOk);
  EXPECT_NEAR(i.integral, 4, 4 * 1e-7);
  EXPECT_EQ(i.measure, 2);
  // Through a point on the triangle itself.
  const PointOnArea centre(const_cast<Triangle3D*>(&t), half);
  EXPECT_EQ(centre.valueAt(&status, 1, 0), 2.5);
  // p0 still succeeds before p1 reports statusNoValue, so the vertex loop stops partway and the
  // results must be zero with p1's status.
  p1.Set(2, statusNoValue);
  EXPECT_EQ(t.valueAtParameters(half, &status, 1, 0), 0);
  EXPECT_EQ(status, statusNoValue);
  EXPECT_TRUE(Near(t.vectorValueAtParameters(half, &status, 1, 0), Vec3::zero, 0));
  EXPECT_EQ(t.integrate(1, 0).status, statusNoValue);
  EXPECT_EQ(t.integrate(1, 0).integral, 0);
}

TEST(Quadrilaterals, BilinearMapValuesAndIntegral) {
  ValuePoint p0(0, 0, 0, 1), p1(1, 0, 0, 2), p2(1, 1, 0, 3), p3(0, 1, 0, 4);
  const Quadrilateral3D q(&p0, &p1, &p2, &p3);
  const float half[2] = {0.5f, 0.5f};
  EXPECT_TRUE(Near(q.pointAt(half), Vec3{0.5f, 0.5f, 0}, 0));
  EXPECT_EQ(q.surfaceArea(), 1);
  int status = 0;
  EXPECT_EQ(q.valueAtParameters(half, &status, 1, 0), 2.5);
  const GeoIntegral i = q.integrate(1, 0);
  // Exact equality holds because 10 * 0.25 needs no rounding, whereas the triangle's factor of one
  // third does.
  EXPECT_EQ(i.integral, 2.5f);
  EXPECT_EQ(i.measure, 1);
  EXPECT_TRUE(Near(q.normal(half), Vec3::unitZ, 0));
  const float corner[2] = {1, 0};
  EXPECT_EQ(q.valueAtParameters(corner, &status, 1, 0), 2);
  const struct {
    int k;
    Vec2 uv;
  } edges[] = {{0, {0.25f, 0}}, {1, {1, 0.25f}}, {2, {0.75f, 1}}, {3, {0, 0.75f}}, {4, {0, 0}}};
  for (const auto& e : edges) EXPECT_TRUE(Near(q.edgeParameters(e.k, 0.25f), e.uv, 0)) << "edge " << e.k;
  EXPECT_EQ(q.vertex(4), &p3);
  EXPECT_EQ(q.vertex(0), sharedNullPoint);
}

TEST(Quadrilaterals, DerivativesOfANonParallelogram) {
  // The side at u = 0 has length 1 and the side at u = 1 has length 2, so derivativeV has to
  // change with u.
  Point3D p0(0, 0, 0), p1(2, 0, 0), p2(2, 2, 0), p3(0, 1, 0);
  const Quadrilateral3D q(&p0, &p1, &p2, &p3);
  const float a[2] = {1, 0}, b[2] = {0, 0}, c[2] = {0, 1};
  EXPECT_TRUE(Near(q.derivativeV(a), Vec3{0, 2, 0}, 0));
  EXPECT_TRUE(Near(q.derivativeV(b), Vec3{0, 1, 0}, 0));
  EXPECT_TRUE(Near(q.derivativeU(c), Vec3{2, 1, 0}, 0));
  // The derivatives agree with differences of the map.
  Random_Vectors random;
  for (int i = 0; i < 10; ++i) {
    const float uv[2] = {0.5f + 0.4f * random.Number(), 0.5f + 0.4f * random.Number()};
    // The quotients below divide by du[0] - uv[0] and not by 1e-3, since that is the step float
    // addition really produced. The map is linear in u, so only rounding separates them from the
    // derivative.
    const float du[2] = {uv[0] + 1e-3f, uv[1]};
    const Vec3 p = q.pointAt(uv), pu = q.pointAt(du);
    const Vec3 d = q.derivativeU(uv);
    EXPECT_NEAR((pu.x - p.x) / (du[0] - uv[0]), d.x, 1e-2);
    EXPECT_NEAR((pu.y - p.y) / (du[0] - uv[0]), d.y, 1e-2);
  }
  // Area: the triangles p0 p1 p2 (2) and p0 p2 p3 (1).
  EXPECT_EQ(q.surfaceArea(), 3);
}

TEST(AreaSectionStreams, VerticesThroughTheSharedForms) {
  Point3D a(1, 2, 3), b(4, 5, 6), c(7, 8, 9);
  const Triangle2D t(&a, &b, &c);
  std::ostringstream text;
  writeObjectText(text, &t);
  EXPECT_EQ(text.str(), "Triangle2D\nPoint3D\n1 2 3\nPoint3D\n4 5 6\nPoint3D\n7 8 9\n");
  // The null stands in the middle, so the reader must put the shared null point in that slot and
  // still go on to the third vertex.
  std::istringstream with_null("Triangle2D\nPoint2D\n0 0\n*NULL*\nPoint2D\n0 1\n");
  Triangle2D* read = readObjectTextAs<Triangle2D>(with_null);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->vertex(2), sharedNullPoint);
  EXPECT_EQ(read->classDesc(), &Triangle2D::staticClassDesc);
  // vertex(2) is left out on purpose: it is the shared null point and must not be deleted.
  delete read->vertex(1);
  delete read->vertex(3);
  delete read;
  const Quadrilateral3D q(&a, &b, &c, &a);
  std::stringbuf bin;
  writeObjectBin(bin, &q);
  Quadrilateral3D* back = readObjectBinAs<Quadrilateral3D>(bin);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(Near(back->vertex(3)->position(), Vec3{7, 8, 9}, 0));
  // a was written as both first and fourth vertex. Deleting each slot relies on the reader making
  // a separate object for each occurrence.
  for (int k = 1; k <= 4; ++k) delete back->vertex(k);
  delete back;
  // The length is given because the data contains zero bytes, at which conversion from a plain C
  // string would stop.
  std::stringbuf null_bin(std::string("\x90\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 16));
  Triangle3D* nulls = readObjectBinAs<Triangle3D>(null_bin);
  ASSERT_NE(nulls, nullptr);
  EXPECT_EQ(nulls->vertex(1), sharedNullPoint);
  delete nulls;
}

}  // namespace
