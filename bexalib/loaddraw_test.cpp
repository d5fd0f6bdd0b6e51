/*
 * Checks the projection of loads into views and the pixel layout built from it. The two projection
 * tests run tables of cases: each sets up an input record, projects it into a fresh copy and
 * compares the return value, then kind and values where something is shown. The two glyph tests
 * put loads on a beam, have the copies built and read the layout fields, so they cover scale,
 * least sizes and layout together.
 */
#include "bexalib/loaddraw.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bexalib/lload.h"
#include "bexalib/sload.h"
#include "bexalib/testing/test_view.h"
#include "vuklib/ptrarr.h"

namespace loaddraw_test {

using test_view::View_Fixture;

class LoadProjection : public ::testing::Test, public View_Fixture {};

TEST_F(LoadProjection, SingleLoadsByPictureViewAndPiece) {
  // The columns picture to piece are the input, the rest the expected result. For picture 2 at 30
  // degrees in view 3 the factor is sin 30 = 0.5, so 10 and 4 become 5 and 2.
  struct Case {
    const char* name;
    int picture;
    double angle;
    int view, piece;
    int shown, kind;
    double value1, value2;
  } cases[] = {
      // cos 90° is below 0.1: hidden in the X-Z view, whole in the Y-Z view.
      {"force across at 90 degrees, view 3", 1, 90.0, 3, 0, 0, 0, 0, 0},
      {"force across at 90 degrees, view 5", 1, 90.0, 5, 0, 1, 0, 10.0, 4.0},
      {"force across, axial view", 1, 0.0, 0, 0, 0, 0, 0, 0},
      {"second picture takes the sine in view 3", 2, 30.0, 3, 0, 1, 0, 5.0, 2.0},
      {"deformation across", 4, 0.0, 3, 0, 1, 256, 10.0, 4.0},
      {"force along the axis, line at o1", 3, 0.0, 3, 0, 1, 512, -10.0, 0.25},
      {"jump along the axis", 15, 0.0, 5, 0, 1, 1280, -10.0, 0.5},
      {"beam convention's picture 7 is picture 1", 7, 0.0, 3, 0, 1, 0, 10.0, 4.0},
      {"picture 19 has no single load", 19, 0.0, 3, 0, 0, 0, 0, 0},
      {"combined load, piece 0 along the axis", 20, 0.0, 3, 0, -1, 512, 3.0, 0.25},
      {"combined load, piece 1 across", 20, 0.0, 3, 1, -1, 0, 10.0, 5.0},
      {"combined deformation, piece 1", 21, 0.0, 3, 1, -1, 256, 10.0, 5.0},
      {"combined jump, piece 0", 22, 0.0, 3, 0, -1, 1280, 3.0, 0.25},
      {"no third piece", 20, 0.0, 3, 2, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Einzellast* r = Single(c.picture, 10.0, 4.0);
    // Pictures 20..22: L1 10, L2 2, L3 3, L4 4, L5 5, L6 6.
    if (c.picture >= 20) {
      // Six different values, so that a component taken from the wrong index changes the result.
      // Piece 0 in view 3 must pick the third, 3.0.
      const double L[6] = {10.0, 2.0, 3.0, 4.0, 5.0, 6.0};
      for (int i = 0; i < 6; ++i) r->aux->load[i] = L[i];
    }
    // The two offsets differ so that the views can be told apart: at angle 0 view 3 yields 0.25
    // and view 5 yields 0.5.
    r->aux->geometry[0] = 0.25;
    r->aux->geometry[1] = 0.5;
    r->aux->geometry[4] = c.angle;
    Einzellast* copy = Copy_Einzellast_Object(r);
    EXPECT_EQ(Project_Einzellast_To_View(copy, r, c.view, c.piece), c.shown);
    // Nothing to compare otherwise, because a projection that answers 0 does not write to the
    // copy.
    if (c.shown) {
      EXPECT_EQ(copy->kind, c.kind);
      EXPECT_NEAR(copy->value1, c.value1, 1e-9);
      EXPECT_NEAR(copy->value2, c.value2, 1e-9);
    }
    Destroy_Einzellast_Object(copy);
  }
}

TEST_F(LoadProjection, LineLoadsByPictureAndView) {
  // q1 and q2 are the record's input, o1 and o2 the ordinates expected in the copy. For picture 21
  // the input is a mean and a difference; for picture 19 the values 2 and 4 become the negative
  // mean -3, and o2 is the offset of the load's line.
  struct Case {
    const char* name;
    int picture;
    double q1, q2, angle;
    int view;
    int shown, kind;
    double o1, o2;  // ordinates
  } cases[] = {
      {"self weight in the axial view", 20, 25.0, 0.0, 0.0, 0, 1, 256, 25.0, 0.0},
      {"self weight not in view 3", 20, 25.0, 0.0, 0.0, 3, 0, 0, 0, 0},
      {"self weight not in view 5", 20, 25.0, 0.0, 0.0, 5, 0, 0, 0, 0},
      // T0 10 K, dT 20 K: faces 10 - 10 and 10 + 10.
      {"temperature, angle 0, view 3", 21, 10.0, 20.0, 0.0, 3, 1, 512, 0.0, 20.0},
      {"temperature, angle 0, view 5", 21, 10.0, 20.0, 0.0, 5, 0, 0, 0, 0},
      {"trapezoid across", 5, 2.0, 3.0, 0.0, 3, 1, 4, 2.0, 3.0},
      {"linear across, sine in view 3", 10, 2.0, 4.0, 30.0, 3, 1, 6, 1.0, 2.0},
      {"load along the axis", 19, 2.0, 4.0, 0.0, 5, 1, 768, -3.0, 0.0},
      {"pre-deformation is never drawn", 70, 2.0, 4.0, 0.0, 3, 0, 0, 0, 0},
      {"picture 0", 0, 2.0, 4.0, 0.0, 3, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Linienlast* r = Line(c.picture, c.q1, c.q2, 1.0, 2.0);
    r->aux->start[10] = c.angle;
    Linienlast* copy = Copy_Linienlast_Object(r);
    EXPECT_EQ(Project_Linienlast_To_View(copy, r, c.view), c.shown);
    if (c.shown) {
      EXPECT_EQ(copy->kind, c.kind);
      // Compared with a tolerance because the values pass through a sine or cosine; start and
      // length below are copied unchanged and must match exactly.
      EXPECT_NEAR(copy->q1, c.o1, 1e-9);
      EXPECT_NEAR(copy->q2, c.o2, 1e-9);
      EXPECT_EQ(copy->start_x, 1.0);
      EXPECT_EQ(copy->length, 2.0);
    }
    Destroy_Linienlast_Object(copy);
  }
}

class LoadGlyphs : public ::testing::Test, public View_Fixture {};

TEST_F(LoadGlyphs, FactorScalesTheLargestLoadToFiftyPixels) {
  chain.Build({4.0, 0.0});
  // Without loads the largest value is 0, and the factor falls back to 1.
  EXPECT_EQ(Load_Drawing_Factor(), 1.0) << "nothing drawable";
  Build_Einwirkung_Layout(1);
  Line(1, 100.0, 100.0);
  Line(1, 0.01, 0.01);
  // The larger load alone sets the scale: 50 / 100 = 0.5.
  EXPECT_DOUBLE_EQ(Load_Drawing_Factor(), 0.5);
  // The small load keeps 5 pixels, the large one 100 x 0.5.
  PtrArr* lines = Load_Variant_Lists(0, 0);
  ASSERT_EQ(PtrArr_Count(lines), 2 * 3);  // a copy per pass; the direct ones first
  // 100 x 0.5 gives 50 only with a display scale of 1 for line loads, which the test relies on.
  EXPECT_EQ(static_cast<Linienlast*>(PtrArr_Get(lines, 0))->layout[kLlH1], -50);
  // 0.01 x 0.5 = 0.005 would round to 0; the least height lifts it to 5.
  EXPECT_EQ(static_cast<Linienlast*>(PtrArr_Get(lines, 1))->layout[kLlH1], -5);
}

TEST_F(LoadGlyphs, SmallAxialForceKeepsItsLeastArrow) {
  chain.Build({4.0, 0.0});
  // The projection reverses the sign of a force along the axis, so the arrow's far end B lies to
  // the right of A.
  Single(3, 0.1, 0.0);   // along the axis: value 1 = -0.1
  Single(1, 200.0, 0.0);  // across: the scale's largest, 0.25 px per kN
  // No call of Layout_Load_Glyphs follows, so the layout fields read below must be filled by the
  // time this build returns.
  Build_Einwirkung_Layout(2);
  PtrArr* singles = Load_Variant_Lists(0, 1);
  ASSERT_EQ(PtrArr_Count(singles), 2 * 3);
  const auto* axial = static_cast<Einzellast*>(PtrArr_Get(singles, 0));
  EXPECT_EQ(axial->kind, 512);
  // n = max(-0.025, ...) is at most -8: the arrow runs 8 pixels.
  EXPECT_EQ(axial->layout[kSlA] - axial->layout[kSlB], -8);
  EXPECT_EQ(axial->layout[kSlW], 10);
  const auto* across = static_cast<Einzellast*>(PtrArr_Get(singles, 1));
  // 200 x 0.25 = 50 pixels, upwards from the base line and therefore negative.
  EXPECT_EQ(across->layout[kSlB], -50);
  EXPECT_EQ(across->layout[kSlX], Model_X_To_Pixel(2.0));
}

}  // namespace loaddraw_test
