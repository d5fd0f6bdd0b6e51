#include "feview/feelement.h"

#include <gtest/gtest.h>

#include <memory>
#include <cstring>
#include <sstream>
#include <string>

#include "classlib/objstream.h"

namespace feelement_test {

TEST(Elements, ClonedQuadrilateralHasItsOwnCentre) {
  Point3D p0(0, 0, 0), p1(2, 0, 0), p2(2, 2, 0), p3(0, 2, 0);
  auto* quad = new FEViewQuad3D(4, &p0, &p1, &p2, &p3, 17);
  std::unique_ptr<Thing> copy(quad->clone());
  auto* q = static_cast<FEViewQuad3D*>(copy.get());
  ASSERT_NE(q->centre, nullptr);
  EXPECT_NE(q->centre, quad->centre);
  EXPECT_EQ(q->centre->area(), q);
  EXPECT_EQ(q->vertex(1), &p0);  // the corners are shared
  delete quad;
  // The centre lies in the middle of the square.
  Vec3 c = q->centre->position();
  EXPECT_EQ(c.x, 1);
  EXPECT_EQ(c.y, 1);
  EXPECT_EQ(q->number(), 4);
  EXPECT_EQ(q->elementNo, 17u);
}

TEST(Elements, AreaKindsCarryTheirCornerParameters) {
  FEViewAreaQuad3D quad;
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::memcpy(quad.cornerUV, uv, sizeof uv);
  std::ostringstream out;
  quad.writeText(out);
  const std::string text = out.str();
  // Four lines of two numbers at the end.
  EXPECT_EQ(text.substr(text.size() - 16), "0 0\n1 0\n1 1\n0 1\n");
  std::istringstream in(text);
  std::unique_ptr<Thing> read(FEViewAreaQuad3D::createFromText(in));
  ASSERT_NE(read, nullptr);
  auto* back = static_cast<FEViewAreaQuad3D*>(read.get());
  EXPECT_EQ(back->id, -1);
  EXPECT_EQ(back->cornerParam2().x, 1);
  EXPECT_EQ(back->cornerParam3().y, 1);
  ASSERT_NE(back->centre, nullptr);
  // Corners read outside a session are new points that nobody owns.
  for (int k = 1; k <= 4; ++k) delete back->vertex(k);
  std::stringbuf bin;
  quad.writeBin(bin);
  // The eight floats of the corner parameters end the binary form.
  EXPECT_EQ(bin.str().substr(bin.str().size() - 32),
            std::string(reinterpret_cast<const char*>(uv), 32));

  FEViewAreaTri3D tri;
  tri.cornerUV[2][0] = 0.25f;
  tri.cornerUV[2][1] = 0.5f;
  EXPECT_EQ(tri.cornerParam2().x, 0.25f);
  EXPECT_EQ(tri.cornerParam2().y, 0.5f);
  EXPECT_EQ(tri.elementNo, 0u);
  EXPECT_TRUE(tri.isKindOf(&FEViewTri3D::staticClassDesc));
  EXPECT_TRUE(tri.isKindOf(&Triangle3D::staticClassDesc));
  EXPECT_FALSE(tri.isKindOf(&FEViewTri2D::staticClassDesc));
}

}  // namespace
