#include "tarvextr/thinwall/dwqb_more.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "platform/vukstate.h"

namespace dwqb_more_test {

constexpr double kPi = std::numbers::pi;

class DwqbMoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    dwqb_extended = 1;
    dwqb_thick_walls = 1;
  }
  // Channel of centre lines: flanges 10 to +y at z 0 and 20, web at y 0, t 1.
  static void Build_Channel() {
    Reset_DWQB();
    Add_DWQB_Node(1, 10, 0);
    Add_DWQB_Node(2, 0, 0);
    Add_DWQB_Node(3, 0, 20);
    Add_DWQB_Node(4, 10, 20);
    Add_DWQB_Line_T(1, 1, 2, 1);
    Add_DWQB_Line_T(2, 2, 3, 1);
    Add_DWQB_Line_T(3, 3, 4, 1);
  }
};

int Sum_Area(double y1, double z1, double y2, double z2, double, double, void* a) {
  *static_cast<double*>(a) += Edge_Area_Moment(0, 0, y1, z1, y2, z2);
  return 1;
}

TEST_F(DwqbMoreTest, SummaryNeedsAResultTree) {
  DWQB_Summary s;
  dwqb_extended = 0;
  Build_Channel();
  ASSERT_EQ(Chaos(), 0);
  s.A = 5;
  EXPECT_EQ(Get_DWQB_Summary(&s), 0);
  EXPECT_EQ(s.A, 0.0);
  dwqb_extended = 1;
  Build_Channel();
  ASSERT_EQ(Chaos(), 0);
  ASSERT_EQ(Get_DWQB_Summary(&s), 1);
  EXPECT_EQ(s.n_parts, 1);
  EXPECT_EQ(s.n_cells, 0);
  EXPECT_NEAR(s.A, DWQB().values.A, 1e-12);
  EXPECT_NEAR(s.It, 40.0 / 3, 1e-9);
  EXPECT_NEAR(s.yM, -3.75, 1e-9);
}

TEST_F(DwqbMoreTest, ShearExtremesSampleElevenPointsByDefault) {
  Build_Channel();
  ASSERT_EQ(Chaos(), 0);
  double mn0[10], mx0[10], mn11[10], mx11[10], mn3[10], mx3[10];
  Scan_DWQB_Shear_Extremes(0, mn0, mx0);
  Scan_DWQB_Shear_Extremes(11, mn11, mx11);
  Scan_DWQB_Shear_Extremes(3, mn3, mx3);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(mn0[i], mn11[i]) << i;
    EXPECT_EQ(mx0[i], mx11[i]) << i;
  }
  // Unit force along z through the shear centre: the web's flow peaks at its
  // middle, q = S/I with S = 10·10 + 10·5 = 150 and I = 2·10·100 + 20³/12.
  EXPECT_NEAR(std::max(std::fabs(mn11[1]), std::fabs(mx11[1])), 150 / (2000 + 8000.0 / 12), 1e-9);
}

TEST_F(DwqbMoreTest, WarpingValuesAboutAPole) {
  Build_Channel();
  ASSERT_EQ(Chaos(), 0);
  const DWQB_Line* l = Find_DWQB_Line(1);
  double a[5], b[5];
  ASSERT_EQ(Line_Warping_Values_At(l, -1.0, 2, 0, 0, a), 1);
  Line_Point_Values_At(l, 2, b, -1.0, 0, 0, 0);
  EXPECT_NEAR(a[4], b[0], 1e-12);
  EXPECT_NEAR(a[1], -3.75, 1e-9);
  EXPECT_NEAR(a[2], 10, 1e-9);
  EXPECT_EQ(Line_Warping_Values_At(nullptr, 0, 0, 0, 0, a), 0);
  // The normalised scan gives ω/Iω about the shear centre: its largest value
  // is the plain scan's about the shear centre divided by Iω.
  double mn[10], mx[10];
  Scan_DWQB_Warping_Extremes_1(0, mn, mx);
  EXPECT_NEAR(mx[5], mx[0] / DWQB().values.Iw, 1e-12);
}

TEST_F(DwqbMoreTest, ClippedOutline) {
  // Wall of 10 × 1: the outline where ξ ≤ 0 is the half 5 × 1.
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 0);
  Add_DWQB_Node(2, 10, 0);
  Add_DWQB_Line_T(1, 1, 2, 1);
  ASSERT_EQ(Chaos(), 0);
  double area = 0;
  ASSERT_EQ(For_Each_Clipped_Outline_Edge(Find_DWQB_Line(1), 0.0, Sum_Area, &area), 1);
  EXPECT_NEAR(area, 5.0, 1e-12);
  area = 0;
  For_Each_Clipped_Outline_Edge(Find_DWQB_Line(1), 1.0, Sum_Area, &area);
  EXPECT_NEAR(area, 10.0, 1e-12);
}

TEST_F(DwqbMoreTest, ShearConstantsReportAJump) {
  DWQB_Shear_Constants r{};
  r.line_no = 7;
  const double sq[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  testing::internal::CaptureStdout();
  for (int i = 0; i < 4; ++i) {
    Apply_Init_Line_Shear_Constants(sq[i][0], sq[i][1], sq[i + 1][0], sq[i + 1][1], 0, 0, &r);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_NEAR(r.A, 1.0, 1e-15);
  EXPECT_NEAR(r.Sy, 0.5, 1e-15);
  testing::internal::CaptureStdout();
  Apply_Init_Line_Shear_Constants(0.1, 0, 1, 0, -1, 1, &r);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Apply_Init_Line_Shear_Constants(7, 0.00): Sprung (1.00e-01)"),
            std::string::npos)
      << out;
}

TEST_F(DwqbMoreTest, ClipForwardsThePartBelowTheLimit) {
  double area = 0;
  DWQB_Clip clip{0.0, nullptr, Sum_Area, &area, 0, 0};
  // The chord from ξ −1 to 1 along y 0..2 at z 0 and back at z 1.
  Clip_Segment_At(0, 0, 2, 0, -1, 1, &clip);
  EXPECT_EQ(clip.state, 4);
  Clip_Segment_At(2, 1, 0, 1, 1, -1, &clip);
  EXPECT_EQ(clip.state, 3);
  Clip_Segment_At(0, 1, 0, 0, -1, -1, &clip);
  EXPECT_EQ(clip.state, 1);
  // Closing edge of the clipped piece (1, 0) → (1, 1) is the caller's.
  area += Edge_Area_Moment(0, 0, 1, 0, 1, 1);
  EXPECT_NEAR(area, 1.0, 1e-12);
}

TEST_F(DwqbMoreTest, LineElementsOfAnArc) {
  // Half ring of radius 10, t 1: half angle π/2 gives round(8.0 + 0.5) = 8
  // pieces whose areas add up to the line's.
  Reset_DWQB();
  Add_DWQB_Node(1, -10, 0);
  Add_DWQB_Node(2, 10, 0);
  DWQB_Line_Properties p{};
  p.t_start = p.t_end = 1;
  p.outline_param = 10;
  Add_DWQB_Line(1, 0, 1, 2, &p);
  ASSERT_EQ(Chaos(), 0);
  DWQB_Line_Element el;
  ASSERT_EQ(Build_DWQB_Line_Element_Of(Find_DWQB_Line(1)->result->entries, &el), 1);
  EXPECT_EQ(el.n_pieces, 8);
  double A = 0;
  for (int i = 0; i < el.n_pieces; ++i) A += el.pieces[i].A;
  EXPECT_NEAR(A, 10 * kPi, 1e-9);
  EXPECT_NEAR(el.A, 10 * kPi, 1e-9);
  Free_DWQB_Line_Element_Pieces(&el);
  EXPECT_EQ(el.pieces, nullptr);
  EXPECT_EQ(Build_DWQB_Line_Element_Of(nullptr, &el), 0);
}

TEST_F(DwqbMoreTest, LineCodeAndType) {
  Build_Channel();
  ASSERT_EQ(Chaos(), 0);
  int found = 0;
  // Line 1 starts the first chain at its free end: position 1 + 1000, and
  // the chain goes on through the web and line 3 to the other free end.
  EXPECT_EQ(Find_DWQB_Line_Code(1, &found), 1001);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(Find_DWQB_Line_Code(3, &found), 2003);
  EXPECT_EQ(Find_DWQB_Line_Code(9, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(Get_DWQB_Line_Type(nullptr), 0);
}

}  // namespace
