/*
 * Checks the plain points from three sides: geometry derived from the position, the answers to
 * value requests with and without values behind them, and the text and binary forms, written alone
 * or through the object stream functions. The coordinates are exactly representable as floats,
 * which is why most comparisons use a tolerance of 0.
 */
#include "geom/point.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "classlib/objstream.h"
#include "geom/testing/geom_testing.h"

namespace point_test {

using geom_testing::Bin_Bytes;
using geom_testing::Near;
using geom_testing::Text_Of;

TEST(Points, PlanePointAnswersItsPositionBoxAndRectangle) {
  const Point2D p(1, 2);
  EXPECT_TRUE(Near(p.position(), Vec3{1, 2, 0}, 0));
  EXPECT_EQ(p.spaceDimension(), 2);
  EXPECT_EQ(p.topologicalDimension(), 0);
  const BoundingBox box = p.boundingBox();
  EXPECT_FALSE(box.empty);
  EXPECT_TRUE(Near(box.min, Vec3{1, 2, 0}, 0));
  EXPECT_TRUE(Near(box.max, Vec3{1, 2, 0}, 0));
  const FloatRect r = p.boundingRect();
  EXPECT_EQ(r.x0, 1);
  EXPECT_EQ(r.y0, 2);
  EXPECT_EQ(r.x1, 1);
  EXPECT_EQ(r.y1, 2);
  EXPECT_FALSE(r.empty);
  // 3-4-5: the distance from (1, 2) to (4, 6) is 5.
  EXPECT_EQ(p.distanceTo(Vec3{4, 6, 0}), 5);
  EXPECT_TRUE(Near(p.position2D(), Vec2{1, 2}, 0));
  const Frame2 f = p.localFrame2D();
  EXPECT_TRUE(Near(f.first, Vec2{1, 0}, 0));
  EXPECT_TRUE(Near(f.second, Vec2{0, 1}, 0));
}

TEST(Points, PlainPointsHaveNoValues) {
  const Point3D p(1, 2, 3);
  EXPECT_EQ(p.spaceDimension(), 3);
  int status = 0;
  EXPECT_EQ(p.value(&status, 5, 0), 0);
  EXPECT_EQ(status, statusNotSupported);
  // The range is {0, 0} with the flag clear, so only the status shows that there was no value.
  const MinMax r = p.valueRange(&status, 5, 0);
  EXPECT_EQ(r.min, 0);
  EXPECT_EQ(r.max, 0);
  EXPECT_FALSE(r.empty);
  EXPECT_EQ(status, statusNotSupported);
  EXPECT_TRUE(Near(p.vectorRange(&status, 5, 0).max, Vec3::zero, 0));
  // A point with values answers them through the Geometric requests.
  const geom_testing::ValuePoint v(0, 0, 0, 2.5f);
  EXPECT_EQ(v.value(&status, 1, 0), 2.5);
  EXPECT_EQ(status, statusOk);
  // 2.5 survives the narrowing to float unchanged, so exact comparison holds.
  EXPECT_EQ(v.valueRange(&status, 1, 0).max, 2.5);
  EXPECT_TRUE(Near(v.vectorValue(&status, 1, 0), Vec3{2.5f, 5, -2.5f}, 0));
}

TEST(Points, StreamForms) {
  const Point3D p(1, 2.5f, -3);
  std::ostringstream text;
  writeObjectText(text, &p);
  EXPECT_EQ(text.str(), "Point3D\n1 2.5 -3\n");
  std::stringbuf bin;
  writeObjectBin(bin, &p);
  // 4 bytes of class number, 0x70 = 112, and three floats of 4 bytes make 16. The length is given
  // because the data contains zero bytes.
  EXPECT_EQ(bin.str(), std::string("\x70\x00\x00\x00\x00\x00\x80\x3F\x00\x00\x20\x40\x00\x00\x40\xC0", 16));
  // bin.str() above returned a copy and consumed nothing, so the object can still be read from the
  // same buffer. The caller owns the result and deletes it.
  Thing* read = readObjectBin(bin);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(Near(static_cast<Point3D*>(read)->position(), Vec3{1, 2.5f, -3}, 0));
  delete read;
  std::istringstream in(text.str());
  read = readObjectText(in);
  ASSERT_NE(read, nullptr);
  // Comparing descriptor addresses proves the exact class, not just a common base.
  EXPECT_EQ(read->classDesc(), &Point3D::staticClassDesc);
  delete read;
  // Starts at (9, 9) so that both coordinates must be replaced by the read.
  Point2D q(9, 9);
  std::istringstream again("4 5\n");
  q.readText(again);
  EXPECT_EQ(q.x, 4);
  EXPECT_EQ(q.y, 5);
  EXPECT_EQ(Text_Of(q), "4 5\n");
  // Written directly, without the object stream functions, there is no class number: two floats, 8
  // bytes.
  EXPECT_EQ(Bin_Bytes(q).size(), 8u);
  Thing* copy = q.clone();
  EXPECT_EQ(static_cast<Point2D*>(copy)->y, 5);
  delete copy;
}

TEST(Points, SharedNullPointIsTheOrigin) {
  EXPECT_TRUE(Near(sharedNullPoint->position(), Vec3::zero, 0));
  EXPECT_EQ(sharedNullPoint->classDesc(), &Point3D::staticClassDesc);
}

}  // namespace
