#include "outlist/pilesect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bexacalc/beambond.h"
#include "bexalib/system0.h"
#include "outlist/testing/vank_chain.h"
#include "outlist/sysdesc.h"
#include "platform/canvas.h"

namespace pilesect_test {

// Chain 6 m + 4 m drawn 500 pixels wide from x = 50: 50 pixels per metre.
class PileSection : public ::testing::Test {
 protected:
  vank_chain::Chain chain;
  void SetUp() override {
    chain.Build({6.0, 4.0, 0.0});
    Set_Abschnitt_Drawing_Area(50, 500);
    // y from -0.3 to 0.3 m, z from -0.5 to 0.4 m in the first section; the
    // second narrows from +-0.2 to +-0.1 m in y.
    const double first[8] = {-0.3, 0.3, -0.5, 0.4, -0.3, 0.3, -0.5, 0.4};
    const double second[8] = {-0.2, 0.2, -0.1, 0.1, -0.1, 0.1, -0.1, 0.1};
    std::copy(first, first + 8, Get_Abschnitt_By_Index(0)->member->extents);
    std::copy(second, second + 8, Get_Abschnitt_By_Index(1)->member->extents);
    Clear_Px_Calls();
  }
  void TearDown() override { Set_Oli_Global_Settings_Source(nullptr); }

  // Vertical edges drawn inside the chain's span (the scale stands left of it).
  static std::vector<Px_Call> Vertical_Edges() {
    std::vector<Px_Call> out;
    for (const Px_Call& c : Px_Calls_Named("pxRotLine"))
      if (c.args[0] == c.args[2] && c.args[1] != c.args[3] && c.args[0] >= 50 && c.args[0] <= 550) out.push_back(c);
    return out;
  }
};

TEST_F(PileSection, YZBandsSitOnABaseBelowTheLowestOutline) {
  Draw_Pile_Section_YZ(10, 20, 600, 400);
  // base = 400 - 28 - 0.3 m * 50 = 357; a band's first corner is its lower start.
  const auto fills = Px_Calls_Named("pxRotFill");
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].args[1], 50);
  EXPECT_EQ(fills[0].args[2], 357 + 15);
  EXPECT_EQ(fills[1].args[1], 350);
  EXPECT_EQ(fills[1].args[2], 357 + 10);
  EXPECT_EQ(fills[0].colour, Nearest_RGB_Color(198, 198, 198));
  // Only the chain's start and its end get a vertical edge.
  const auto edges = Vertical_Edges();
  ASSERT_EQ(edges.size(), 2u);
  EXPECT_EQ(edges[0].args[0], 50);
  EXPECT_EQ(edges[0].args[1], 372);
  EXPECT_EQ(edges[0].args[3], 342);
  EXPECT_EQ(edges[1].args[0], 550);
  EXPECT_EQ(edges[1].args[1], 357 - 5);
  EXPECT_EQ(edges[1].args[3], 357 + 5);
  EXPECT_NE(Find_Screen_Text("Y-Z-Schnitt"), nullptr);
  // The scale runs from y 390 up to 32: 358 pixels are 7.16 m.
  EXPECT_NE(Find_Screen_Text("0.00"), nullptr);
  EXPECT_NE(Find_Screen_Text("7.16"), nullptr);
}

TEST_F(PileSection, XZMeasuresDownFromTheHighestOutlineAndProgramModeTwoColours) {
  Set_Oli_Global_Settings_Source([](Oli_Global_Settings* g) { g->section_mode = 2; });
  Draw_Pile_Section_XZ(10, 20, 600, 400);
  // base = 400 - 8 - 0.4 m * 50 = 372; the z minimum -0.5 m lies 25 pixels above it.
  const auto fills = Px_Calls_Named("pxRotFill");
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].args[2], 372 - 25);
  EXPECT_EQ(fills[0].colour, Nearest_RGB_Color(241, 236, 204));
  EXPECT_NE(Find_Screen_Text("X-Z-Schnitt"), nullptr);
}

TEST_F(PileSection, SpringsAtTheirSectionPoints) {
  BeamMember* m = Get_Abschnitt_By_Index(0)->member;
  Bond_Point_Group point{};
  point.position = 0.5;
  point.y = 12.0;   // cm
  point.z = -20.0;
  ASSERT_EQ(Add_BeamBond_Punktfeder(m, 1, &point, nullptr), 1);
  Bond_Point_Group from{}, to{};
  from.position = 0.0;
  to.position = 0.5;  // ends half way: at 1 - 0.5
  from.y = to.y = -30.0;
  ASSERT_EQ(Add_BeamBond_Bettung(m, 1, &from, &to, nullptr), 1);
  Draw_Pile_Section_YZ(10, 20, 600, 400);
  // The point spring at x = 3 m (pixel 200), y = 357 - 0.12 m * 50 = 351.
  const auto rects = Px_Calls_Named("pxRotRect");
  ASSERT_GE(rects.size(), 2u);
  EXPECT_EQ(rects[0].colour, WHITE_CI);
  EXPECT_EQ(rects[1].colour, RED_CI);
  EXPECT_EQ(rects[1].args, (std::vector<double>{199, 350, 201, 352}));
  // The line spring from 0 to 3 m, 0.3 m below the axis.
  bool yellow = false;
  for (const Px_Call& c : Px_Calls_Named("pxRotLine"))
    if (c.colour == YELLOW_CI) {
      yellow = true;
      EXPECT_EQ(c.args, (std::vector<double>{50, 372, 200, 372}));
    }
  EXPECT_TRUE(yellow);
}

// A spring's point lies in the member's frame: the eccentricity at its place
// is added and the section's turn applied before it is drawn.
TEST_F(PileSection, SpringsFollowTheMembersEccentricityAndTurn) {
  BeamMember* m = Get_Abschnitt_By_Index(0)->member;
  m->eff_start_ecc[1] = 10.0;  // cm
  m->eff_end_ecc[1] = 30.0;
  Bond_Point_Group point{};
  point.position = 0.5;
  point.y = 12.0;
  point.z = -20.0;
  ASSERT_EQ(Add_BeamBond_Punktfeder(m, 1, &point, nullptr), 1);
  auto red_square = [] {
    Clear_Px_Calls();
    Draw_Pile_Section_YZ(10, 20, 600, 400);
    for (const Px_Call& c : Px_Calls_Named("pxRotRect"))
      if (c.colour == RED_CI) return c.args;
    return std::vector<double>{};
  };
  // Half way the eccentricity is 20 cm: y = 12 + 20 = 32 cm, 16 pixels above
  // the base 357.
  EXPECT_EQ(red_square(), (std::vector<double>{199, 340, 201, 342}));
  // Turned by a quarter: y' = cos·32 - sin·(-20) = 20 cm, 10 pixels above.
  m->angle = 1.5707963267948966;
  EXPECT_EQ(red_square(), (std::vector<double>{199, 346, 201, 348}));
}

TEST_F(PileSection, HeightsCoverBothSidesOfTheAxis) {
  EXPECT_EQ(Pile_Section_View_Height(), 30 + 38);    // 0.6 m
  EXPECT_EQ(Pile_Section_View_Height_X(), 45 + 38);  // 0.9 m
  // Outlines wholly above the axis still measure from 0.
  for (int i : {0, 1}) {
    double* e = Get_Abschnitt_By_Index(i)->member->extents;
    for (int k = 0; k < 8; ++k) e[k] = 0.1 + 0.1 * (k % 2);
  }
  EXPECT_EQ(Pile_Section_View_Height(), 10 + 38);
  Clear_Px_Calls();
  Draw_Pile_Section_YZ(10, 20, 600, 400);
  EXPECT_EQ(Px_Calls_Named("pxRotFill")[0].args[2], 372 - 5);  // base 372, minimum 0.1 m above it
}

TEST_F(PileSection, AChainOfLengthZeroDrawsOnlyTheCaption) {
  Free_All_Abschnitte();
  chain.Build({0.0, 0.0});
  Clear_Px_Calls();
  Draw_Pile_Section_YZ(10, 20, 600, 400);
  EXPECT_NE(Find_Screen_Text("PFAHL"), nullptr);
  EXPECT_TRUE(Px_Calls_Named("pxRotFill").empty());
  EXPECT_TRUE(Px_Calls_Named("pxRotLine").empty());
}

}  // namespace pilesect_test
