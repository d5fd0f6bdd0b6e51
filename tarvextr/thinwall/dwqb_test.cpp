#include "tarvextr/thinwall/dwqb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>
#include <numbers>
#include <string>

#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb_steps.h"
#include "tarvextr/testing/dwqb_testing.h"

namespace dwqb_test {

constexpr double kPi = std::numbers::pi;

using dwqb_testing::Build_I;

// Closed rectangle of centre lines w × h, thickness t, counter-clockwise.
void Build_Box(double w, double h, double t) {
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 0);
  Add_DWQB_Node(2, w, 0);
  Add_DWQB_Node(3, w, h);
  Add_DWQB_Node(4, 0, h);
  Add_DWQB_Line_T(1, 1, 2, t);
  Add_DWQB_Line_T(2, 2, 3, t);
  Add_DWQB_Line_T(3, 3, 4, t);
  Add_DWQB_Line_T(4, 4, 1, t);
}

class DwqbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    dwqb_extended = 1;
    dwqb_thick_walls = 1;
  }
};

// ---- Model and status ----

TEST_F(DwqbTest, StatusCodes) {
  // Nodes without lines: 1, values unchanged.
  Reset_DWQB();
  DWQB().values.A = 7.0;
  Add_DWQB_Node(1, 0, 0);
  EXPECT_EQ(Chaos(), 1);
  EXPECT_EQ(DWQB().values.A, 7.0);
  // Two coincident nodes joined: 2; thickness 0: 3.
  Reset_DWQB();
  Add_DWQB_Node(1, 1, 1);
  Add_DWQB_Node(2, 1, 1);
  Add_DWQB_Line_T(1, 1, 2, 1);
  EXPECT_EQ(Chaos(), 2);
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 0);
  Add_DWQB_Node(2, 1, 0);
  Add_DWQB_Line_T(1, 1, 2, 0);
  EXPECT_EQ(Chaos(), 3);
  // A line before any node: 6, kept through further additions and by Chaos.
  Reset_DWQB();
  Add_DWQB_Line_T(1, 1, 2, 1);
  EXPECT_EQ(Get_DWQB_Status(), 6);
  Add_DWQB_Node(1, 0, 0);
  Add_DWQB_Node(2, 1, 0);
  Add_DWQB_Line_T(2, 1, 2, 1);
  EXPECT_EQ(Get_DWQB_Status(), 6);
  EXPECT_EQ(Chaos(), 6);
  // Two separate walls on the simple path: 4.
  dwqb_extended = 0;
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 0);
  Add_DWQB_Node(2, 1, 0);
  Add_DWQB_Node(3, 0, 5);
  Add_DWQB_Node(4, 1, 5);
  Add_DWQB_Line_T(1, 1, 2, 0.1);
  Add_DWQB_Line_T(2, 3, 4, 0.1);
  EXPECT_EQ(Chaos(), 4);
}

TEST_F(DwqbTest, StatusFiveIsReturnedByTheNextRun) {
  // A single straight wall has I2 = 0 on the simple path: the run sets 5,
  // the next Chaos returns it without computing.
  dwqb_extended = 0;
  dwqb_thick_walls = 0;
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 0);
  Add_DWQB_Node(2, 10, 0);
  Add_DWQB_Line_T(1, 1, 2, 1);
  EXPECT_EQ(Chaos(), 0);
  DWQB().values.A = -1;
  EXPECT_EQ(Chaos(), 5);
  EXPECT_EQ(DWQB().values.A, -1);
}

TEST_F(DwqbTest, StoreArraysKeepsTheFirstHundred) {
  Reset_DWQB();
  for (int i = 1; i <= 101; ++i) Add_DWQB_Node(i, i, 0);
  for (int i = 1; i <= 3; ++i) Add_DWQB_Line_T(i, i, i + 1, 1);
  DWQB().line_no[0] = -77;
  EXPECT_EQ(Store_DWQB_Arrays(), 1);
  EXPECT_EQ(DWQB().n_nodes, 100);
  EXPECT_EQ(DWQB().n_lines, 0);
  EXPECT_EQ(DWQB().node_no[99], 100);
  EXPECT_EQ(DWQB().line_no[0], -77);  // no line stored
}

TEST_F(DwqbTest, HundredLinesAtANodeAndInTheTables) {
  // 101 walls from one node (to 60 nodes around it): 100 are ordered and
  // linked there, the last stays unlinked; the tables describe the first
  // 100 lines.
  Reset_DWQB();
  Add_DWQB_Node(0, 0, 0);
  for (int k = 1; k <= 60; ++k) Add_DWQB_Node(k, 10 * std::cos(k * 0.1), 10 * std::sin(k * 0.1));
  for (int i = 1; i <= 101; ++i) Add_DWQB_Line_T(i, 0, 1 + (i - 1) % 60, 0.1);
  testing::internal::CaptureStdout();
  Chaos();
  testing::internal::GetCapturedStdout();
  EXPECT_NE(Find_DWQB_Line(100)->wings[kWingStartNext], nullptr);
  EXPECT_EQ(Find_DWQB_Line(101)->wings[kWingStartNext], nullptr);
  EXPECT_EQ(DWQB().n_lines, 100);
  EXPECT_EQ(Calc_DWQB_Stress_Points(), 0);
  EXPECT_EQ(DWQB_Plates().point_count, 3300);
}

TEST_F(DwqbTest, RecordsAreReusedAfterReset) {
  Build_I();
  DWQB_Node* n = First_DWQB_Node();
  ASSERT_EQ(Chaos(), 0);
  const double A = DWQB().values.A, Iw = DWQB().values.Iw;
  Build_I();
  EXPECT_EQ(First_DWQB_Node(), n);  // taken back from the free list
  ASSERT_EQ(Chaos(), 0);
  EXPECT_EQ(DWQB().values.A, A);
  EXPECT_EQ(DWQB().values.Iw, Iw);
}

TEST_F(DwqbTest, ProfileKeys) {
  EXPECT_EQ(Compare_DWQB_Profile_Key(nullptr, nullptr), 0);
  DWQB_Profile_Key a{}, b{};
  EXPECT_EQ(Compare_DWQB_Profile_Key(nullptr, &a), -1);
  EXPECT_EQ(Compare_DWQB_Profile_Key(&a, nullptr), 1);
  EXPECT_EQ(Copy_DWQB_Profile_Key(nullptr, &a), 0);
  a.bytes[5] = 9;
  unsigned char payload[3] = {1, 2, 3};
  a.payload = payload;
  a.payload_length = 3;
  ASSERT_EQ(Copy_DWQB_Profile_Key(&b, &a), 1);
  EXPECT_EQ(b.payload_capacity, 3);
  EXPECT_EQ(Compare_DWQB_Profile_Key(&a, &b), 0);
  b.payload[2] = 4;
  EXPECT_LT(Compare_DWQB_Profile_Key(&a, &b), 0);
  Free_DWQB_Profile_Key(&b);
  EXPECT_EQ(b.payload, nullptr);
}

// ---- Geometry ----

TEST_F(DwqbTest, LineGeometry) {
  DWQB_Line_Geometry g;
  // Rise 0.0009 on chord 1 is within the tolerance 0.001·c: straight.
  Set_Line_Geometry(0, 0, 1, 0, 0.0009, 1, 1, 0.001, &g);
  EXPECT_EQ(g.half_angle, 0.0);
  EXPECT_DOUBLE_EQ(g.half_length, 0.5);
  Set_Line_Geometry(0, 0, 1, 0, 0.002, 1, 1, 0.001, &g);
  EXPECT_NE(g.half_angle, 0.0);
  // Semicircle of chord c = 4: α = π/2, R = c/2, centre at the chord's
  // midpoint, length πc/2.
  Set_Line_Geometry(0, 0, 4, 0, 2, 1, 1, 0.001, &g);
  EXPECT_NEAR(g.half_angle, kPi / 2, 1e-12);
  EXPECT_NEAR(g.radius, 2, 1e-12);
  EXPECT_NEAR(g.cy, 2, 1e-12);
  EXPECT_NEAR(g.cz, 0, 1e-12);
  EXPECT_NEAR(g.length, 2 * kPi, 1e-12);
  // The arc's middle lies at the rise, on the left of the chord.
  double y, z;
  Line_Point_At(&g, 0, &y, &z);
  EXPECT_NEAR(y, 2, 1e-12);
  EXPECT_NEAR(z, 2, 1e-12);
  // Parameters of a face point come back.
  double xi, eta;
  Outline_Point_At(&g, 0.3, -0.7, &y, &z);
  Outline_Param_Of_Point(&g, y, z, &xi, &eta);
  EXPECT_NEAR(xi, 0.3, 1e-12);
  EXPECT_NEAR(eta, -0.7, 1e-12);
}

TEST_F(DwqbTest, EdgeMomentsOfTheUnitSquare) {
  // ∫∫ y^a dA over the unit square: 1, 1/2, 1/3; clockwise the negatives.
  const double sq[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  const double want[3] = {1.0, 0.5, 1.0 / 3};
  for (int a = 0; a < 3; ++a) {
    double ccw = 0, cw = 0;
    for (int i = 0; i < 4; ++i) {
      ccw += Edge_Area_Moment(a, 0, sq[i][0], sq[i][1], sq[i + 1][0], sq[i + 1][1]);
      cw += Edge_Area_Moment(a, 0, sq[4 - i][0], sq[4 - i][1], sq[3 - i][0], sq[3 - i][1]);
    }
    EXPECT_NEAR(ccw, want[a], 1e-14) << "a = " << a;
    EXPECT_NEAR(cw, -want[a], 1e-14) << "a = " << a;
  }
  // ∫∫ y²z dA = 1/6, ∫∫ z³ dA = 1/4.
  double m21 = 0, m03 = 0;
  for (int i = 0; i < 4; ++i) {
    m21 += Edge_Area_Moment(2, 1, sq[i][0], sq[i][1], sq[i + 1][0], sq[i + 1][1]);
    m03 += Edge_Area_Moment(0, 3, sq[i][0], sq[i][1], sq[i + 1][0], sq[i + 1][1]);
  }
  EXPECT_NEAR(m21, 1.0 / 6, 1e-14);
  EXPECT_NEAR(m03, 0.25, 1e-14);
}

TEST_F(DwqbTest, PolygonMomentsAgreeWithTheEdgeMoment) {
  static const int kA[10] = {0, 1, 0, 2, 1, 0, 3, 2, 1, 0};
  static const int kB[10] = {0, 0, 1, 0, 1, 2, 0, 1, 2, 3};
  DWQB_Polygon_Moments pm{};
  Add_Polygon_Edge_Moments(&pm, 1.3, -2.1, -0.7, 3.4);
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(pm.m[i], Edge_Area_Moment(kA[i], kB[i], 1.3, -2.1, -0.7, 3.4), 1e-12) << i;
  }
  EXPECT_EQ(pm.box[0], -0.7);
  EXPECT_EQ(pm.box[3], 3.4);
}

TEST_F(DwqbTest, PartialValuesOfAnArc) {
  // Half ring of radius 5 (centre line), t 0.2, from (−5, 0) over the top to
  // (5, 0): A = π·5·0.2, ∫z dA = 2R/π·A (centroid of a thin half ring).
  Reset_DWQB();
  Add_DWQB_Node(1, -5, 0);
  Add_DWQB_Node(2, 5, 0);
  DWQB_Line_Properties p{};
  p.t_start = p.t_end = 0.2;
  p.outline_param = -5;  // bulging to the right of the chord: z > 0
  DWQB_Line* l = Add_DWQB_Line(1, 0, 1, 2, &p);
  double A, Sy, Sz, Iyy, Izz, Iyz;
  Line_Partial_Values(l, 1.0, &A, &Sy, &Sz, &Iyy, &Izz, &Iyz);
  EXPECT_NEAR(A, kPi, 1e-12);
  EXPECT_NEAR(Sy, 0, 1e-12);
  EXPECT_NEAR(std::fabs(Sz), 2 * 5 / kPi * kPi, 1e-10);
  // ∫y² dA = ∫z² dA = R²·A/2 for the half ring about its centre.
  EXPECT_NEAR(Iyy, 25 * kPi / 2, 1e-10);
  EXPECT_NEAR(Izz, 25 * kPi / 2, 1e-10);
  EXPECT_NEAR(Iyz, 0, 1e-10);
}

// ---- Topology ----

TEST_F(DwqbTest, TopologyOfAWallAndAClosedRectangle) {
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 0);
  Add_DWQB_Node(2, 10, 0);
  Add_DWQB_Line_T(1, 1, 2, 1);
  EXPECT_EQ(_Winged_Edge_Structure(), 1);
  DWQB_Line* l = First_DWQB_Line();
  for (DWQB_Line* w : l->wings) EXPECT_EQ(w, nullptr);
  EXPECT_EQ(l->left_face, l);
  EXPECT_EQ(l->right_face, l);  // one face walked round the dead ends
  EXPECT_TRUE(l->left_flags & 0x20000);
  EXPECT_TRUE(l->right_flags & 0x20000);

  Build_Box(20, 10, 1);
  EXPECT_EQ(_Winged_Edge_Structure(), 1);
  int cells = 0, outer = 0;
  for (DWQB_Line* m = First_DWQB_Line(); m; m = m->next) {
    cells += (m->left_flags & 0x10000) ? 1 : 0;  // counter-clockwise: the cell on the left
    outer += (m->right_flags & 0x20000) ? 1 : 0;
  }
  EXPECT_EQ(cells, 4);
  EXPECT_EQ(outer, 4);
}

TEST_F(DwqbTest, EulerCheckReportsAnUnusedNode) {
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 0);
  Add_DWQB_Node(2, 10, 0);
  Add_DWQB_Node(3, 5, 5);
  Add_DWQB_Line_T(1, 1, 2, 1);
  testing::internal::CaptureStdout();
  _Winged_Edge_Structure();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "_Winged_Edge_Structure: n_nodes + n_cells - n_lines - n_parts = 3 + 0 - 1 - 1 = 1 "
            "!= 0\n");
}

TEST_F(DwqbTest, AStepWithoutTurningSenseStopsTheWalk) {
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 0);
  Add_DWQB_Node(2, 10, 0);
  Add_DWQB_Line_T(7, 1, 2, 1);
  _Winged_Edge_Structure();
  DWQB_Line* l = First_DWQB_Line();
  l->left_face = l->right_face = nullptr;
  l->left_flags = l->right_flags = 0;
  testing::internal::CaptureStdout();
  _Winged_Edge_Outline(l, 0x1);  // the left side, but neither 0x4 nor 0x8
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Fehler in _Next_Winged_Outline_Line: line 7, flags = 0x1\n"
            "Fehler in _Winged_Edge_Outline: line 7\n");
  // The side was claimed before the step failed; the face stays unclassified.
  EXPECT_EQ(l->left_face, l);
  EXPECT_EQ(l->left_flags, 0x1u);
  EXPECT_EQ(l->right_face, nullptr);
}

TEST_F(DwqbTest, RectangleWalkedAgainstOneLine) {
  // Line 3 runs from node 4 to node 3: on the cell it is walked backwards.
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 0);
  Add_DWQB_Node(2, 20, 0);
  Add_DWQB_Node(3, 20, 10);
  Add_DWQB_Node(4, 0, 10);
  Add_DWQB_Line_T(1, 1, 2, 1);
  Add_DWQB_Line_T(2, 2, 3, 1);
  Add_DWQB_Line_T(3, 4, 3, 1);
  Add_DWQB_Line_T(4, 4, 1, 1);
  _Winged_Edge_Structure();
  DWQB_Line* l3 = Find_DWQB_Line(3);
  EXPECT_TRUE(l3->right_flags & 0x10000);
  EXPECT_TRUE(l3->right_flags & 0x2);
}

// ---- Whole analysis ----

TEST_F(DwqbTest, SingleWall) {
  // L 10, t 1: It = L·t³/3; outline length 2(L + t) on the outer face.
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 0);
  Add_DWQB_Node(2, 10, 0);
  Add_DWQB_Line_T(1, 1, 2, 1);
  ASSERT_EQ(Chaos(), 0);
  const DWQB_Line* l = Find_DWQB_Line(1);
  const DWQB_Tree_Node* r = l->result;
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->kind, 1);
  ASSERT_NE(r->entries, nullptr);
  EXPECT_EQ(r->entries->flags, 0x1u | 0x20000u | 0x40000u);
  EXPECT_NEAR(DWQB().values.It, 10.0 / 3, 1e-12);
  EXPECT_NEAR(r->slot[51], 22.0, 1e-12);
  EXPECT_EQ(r->slot[52], 0.0);
  // The rectangle 10 × 1 about its centre line.
  EXPECT_NEAR(DWQB().values.A, 10, 1e-12);
  EXPECT_NEAR(DWQB().values.I1, 10.0 / 12, 1e-12);
  EXPECT_NEAR(DWQB().values.I2, 1000.0 / 12, 1e-10);
}

// Hand values of the I: A = 2·15·1.07 + 27.86·0.71 = 51.8806 cm²;
// Iy = 2·(15·1.07³/12 + 16.05·14.465²) + 0.71·27.86³/12 = 7998.99 cm⁴;
// Iz = 2·1.07·15³/12 + 27.86·0.71³/12 = 602.706 cm⁴; W1 = Iy/15;
// It = (2·15·1.07³ + 28.93·0.71³)/3 = 15.702 cm⁴;
// Iω = Iz,flanges·(h − t)²/4 = 601.875·28.93²/4 = 125 934 cm⁶;
// ω at the tips about the shear centre b/2·(h − t)/2 = 108.4875 cm².
TEST_F(DwqbTest, RolledIByHand) {
  Build_I();
  const double to_centre[3] = {7.5, 15, 0};
  Transform_DWQB(to_centre);
  ASSERT_EQ(Chaos(), 0);
  const DWQB_Values& v = DWQB().values;
  EXPECT_NEAR(v.A, 51.8806, 1e-4);
  EXPECT_NEAR(v.Iy, 7998.99, 0.01);
  EXPECT_NEAR(v.Iz, 602.706, 0.001);
  EXPECT_NEAR(v.I1, 7998.99, 0.01);
  EXPECT_NEAR(v.alpha, 0, 1e-12);
  EXPECT_NEAR(v.W1_pos, 533.27, 0.01);
  EXPECT_NEAR(v.W1_neg, -533.27, 0.01);
  EXPECT_NEAR(v.It, 15.702, 0.001);
  EXPECT_NEAR(v.Iw, 125934, 1.0);
  EXPECT_NEAR(v.yM, 0, 1e-9);
  EXPECT_NEAR(v.zM, 0, 1e-9);
  EXPECT_NEAR(v.ys, 0, 1e-9);
  EXPECT_NEAR(v.zs, 0, 1e-9);
  EXPECT_EQ(DWQB().n_cells, 0);
  double w[5];
  Line_Point_Values_At(Find_DWQB_Line(1), 2, w, -1.0, 0, 0, 0);
  EXPECT_NEAR(std::fabs(w[0]), 108.4875, 1e-3);
  double w2[5];
  Line_Point_Values_At(Find_DWQB_Line(2), 2, w2, -1.0, 0, 0, 0);
  EXPECT_NEAR(w[0], -w2[0], 1e-9);
  // The outline's extent: the box of the section.
  EXPECT_NEAR(v.y_min, -7.5, 1e-9);
  EXPECT_NEAR(v.y_max, 7.5, 1e-9);
  EXPECT_NEAR(v.z_min, -15, 1e-9);
  EXPECT_NEAR(v.z_max, 15, 1e-9);
}

TEST_F(DwqbTest, PlasticModuliOfTheCentreLines) {
  // Centre lines: Wpl1 = 2·15·1.07·14.465 + 0.71·14.465² = 612.89,
  // Wpl2 = 4·(7.5·1.07)·3.75 = 120.375; both axes through the centroid.
  Build_I();
  const double to_centre[3] = {7.5, 15, 0};
  Transform_DWQB(to_centre);
  ASSERT_EQ(Chaos(), 0);
  EXPECT_NEAR(DWQB().values.pna1, 0, 1e-9);
  EXPECT_NEAR(DWQB().values.pna2, 0, 1e-9);
  EXPECT_NEAR(DWQB().values.Wpl1, 2 * 15 * 1.07 * 14.465 + 0.71 * 14.465 * 14.465, 1e-9);
  EXPECT_NEAR(DWQB().values.Wpl2, 4 * 7.5 * 1.07 * 3.75, 1e-9);
}

TEST_F(DwqbTest, RolledITurned) {
  Build_I();
  const double turn[3] = {7.5, 15, kPi / 2};
  Transform_DWQB(turn);
  ASSERT_EQ(Chaos(), 0);
  EXPECT_NEAR(DWQB().values.alpha, 0, 1e-9);
  EXPECT_NEAR(DWQB().values.I1, 602.706, 0.001);
  EXPECT_NEAR(DWQB().values.I2, 7998.99, 0.01);
}

TEST_F(DwqbTest, ClosedSquareTube) {
  // Centre line 20 × 20, t 1: A = 80; outline Iy = (21⁴ − 19⁴)/12 = 5346.67;
  // It = 4·400²·1/80 + 80·1/3 = 8026.67 (Bredt plus the open term); Iω = 0.
  Build_Box(20, 20, 1);
  ASSERT_EQ(Chaos(), 0);
  const DWQB_Values& v = DWQB().values;
  EXPECT_EQ(DWQB().n_cells, 1);
  EXPECT_NEAR(v.A, 80, 1e-9);
  EXPECT_NEAR(v.Iy, (std::pow(21, 4) - std::pow(19, 4)) / 12, 1e-6);
  EXPECT_NEAR(v.Iz, v.Iy, 1e-6);
  EXPECT_NEAR(v.It, 8000 + 80.0 / 3, 1e-6);
  EXPECT_NEAR(v.Iw, 0, 1e-6);
  EXPECT_NEAR(v.yM, 10, 1e-9);
  EXPECT_NEAR(v.zM, 10, 1e-9);
  // Inner faces on the cell, outer faces not.
  double open = 0, cell = 0;
  for (DWQB_Line* l = First_DWQB_Line(); l; l = l->next) {
    open += l->result->slot[51];
    cell += l->result->slot[52];
  }
  EXPECT_NEAR(open, 4 * 21, 1e-9);
  EXPECT_NEAR(cell, 4 * 19, 1e-9);
}

TEST_F(DwqbTest, AngleShearCentreAtTheCorner) {
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 10);
  Add_DWQB_Node(2, 0, 0);
  Add_DWQB_Node(3, 10, 0);
  Add_DWQB_Line_T(1, 1, 2, 1);
  Add_DWQB_Line_T(2, 2, 3, 1);
  ASSERT_EQ(Chaos(), 0);
  EXPECT_NEAR(DWQB().values.yM, 0, 1e-9);
  EXPECT_NEAR(DWQB().values.zM, 0, 1e-9);
  EXPECT_NEAR(DWQB().values.Iw, 0, 1e-9);
}

TEST_F(DwqbTest, ChannelShearCentre) {
  // Channel of centre lines: web h 20 at y = 0, flanges b 10 to +y, t 1
  // everywhere: e = 3b²/(6b + h) = 300/80 = 3.75 from the web, away from
  // the flanges (Timoshenko).
  Reset_DWQB();
  Add_DWQB_Node(1, 10, 0);
  Add_DWQB_Node(2, 0, 0);
  Add_DWQB_Node(3, 0, 20);
  Add_DWQB_Node(4, 10, 20);
  Add_DWQB_Line_T(1, 1, 2, 1);
  Add_DWQB_Line_T(2, 2, 3, 1);
  Add_DWQB_Line_T(3, 3, 4, 1);
  dwqb_thick_walls = 0;
  ASSERT_EQ(Chaos(), 0);
  EXPECT_NEAR(DWQB().values.yM, -3.75, 1e-9);
  EXPECT_NEAR(DWQB().values.zM, 10, 1e-9);
  // Iω = t·b³h²/12·(3b + 2h)/(6b + h) = 1000·400/12·70/80 = 29 166.67.
  EXPECT_NEAR(DWQB().values.Iw, 1000.0 * 400 / 12 * 70 / 80, 1e-6);
}

TEST_F(DwqbTest, SingleWallRegularizesItsTensor) {
  double a = 100, b = 0, c = 0, out = 0;
  EXPECT_EQ(Regularize_Tensor(&a, &b, &c, &out), 0);
  EXPECT_NEAR(b, 1e-6 * 100, 1e-15);
  EXPECT_NEAR(out, 1 / (100 * 1e-4), 1e-6);
  double a2 = 2, b2 = 1, c2 = 0;
  EXPECT_EQ(Regularize_Tensor(&a2, &b2, &c2, &out), 1);
  EXPECT_NEAR(out, 0.5, 1e-15);
}

// ---- Point values ----

TEST_F(DwqbTest, StressAtPoint) {
  DWQB_Point_Values p{};
  const double zero[8] = {};
  double out[3] = {9, 9, 9};
  ASSERT_EQ(Calc_DWQB_Stress_At_Point(&p, zero, out), 1);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], 0);
  p.f_Va = 1;
  const double va[8] = {0, 0, 0, 1, 0, 0, 0, 0};
  Calc_DWQB_Stress_At_Point(&p, va, out);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 1);
  EXPECT_NEAR(out[2], std::sqrt(3.0), 1e-15);
  EXPECT_EQ(Calc_DWQB_Stress_At_Point(nullptr, va, out), 0);
}

TEST_F(DwqbTest, ShearFactorsOfTheStressPoints) {
  // A wall 10 × 1 along y: unit torque gives τ = ±t/It = ±0.3 on the faces
  // and 0 at the centre line; a unit force along the wall 1.5·V/A = 0.15 at
  // its middle.
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 0);
  Add_DWQB_Node(2, 10, 0);
  Add_DWQB_Line_T(1, 1, 2, 1);
  ASSERT_EQ(Chaos(), 0);
  ASSERT_EQ(Calc_DWQB_Stress_Points(), 0);
  const DWQB_Platten& pl = DWQB_Plates();
  const int mid = 3 * 5;
  EXPECT_NEAR(pl.f_T[mid], 0.0, 1e-12);
  EXPECT_NEAR(pl.f_T[mid + 1], -0.3, 1e-12);
  EXPECT_NEAR(pl.f_T[mid + 2], 0.3, 1e-12);
  EXPECT_NEAR(std::fabs(pl.f_Va[mid]), 0.15, 1e-9);  // the first axis runs along the wall
  EXPECT_NEAR(pl.f_Vb[mid], 0.0, 1e-12);
  // The I: a unit force along z gives at the web's middle V·S/(I·t) with the
  // centre lines' S = 15·1.07·14.465 + 0.71·14.465²/2 and
  // I = 2·16.05·14.465² + 0.71·28.93³/12.
  Build_I();
  const double to_centre[3] = {7.5, 15, 0};
  Transform_DWQB(to_centre);
  ASSERT_EQ(Chaos(), 0);
  ASSERT_EQ(Calc_DWQB_Stress_Points(), 0);
  const double S = 15 * 1.07 * 14.465 + 0.71 * 14.465 * 14.465 / 2;
  const double I = 2 * 16.05 * 14.465 * 14.465 + 0.71 * std::pow(28.93, 3) / 12;
  EXPECT_NEAR(std::fabs(pl.f_Vb[33 * 2 + 15]), S / (I * 0.71), 1e-9);
  EXPECT_NEAR(pl.f_Va[33 * 2 + 15], 0.0, 1e-9);
}

TEST_F(DwqbTest, PointValuesOnTheI) {
  Build_I();
  const double to_centre[3] = {7.5, 15, 0};
  Transform_DWQB(to_centre);
  ASSERT_EQ(Chaos(), 0);
  // Normal factors only (0x6), at (0, −15) on a top-flange line, reference at
  // the centroid, angle type 1 and 0: f_N = 1/A, f_Ma = ζ/I1.
  DWQB_Point_Values p;
  ASSERT_EQ(Calc_DWQB_Point_Values(1, 0, -15, 0x6, 1, 0, 0, 1, 0, 0, 0, 0, &p), 1);
  EXPECT_NEAR(p.f_N, 1 / 51.8806, 1e-7);
  EXPECT_NEAR(p.f_Ma, -15 / 7998.99, 1e-8);
  EXPECT_NEAR(p.f_Mb, 0, 1e-12);
  // A point beyond the wall is taken at its face.
  ASSERT_EQ(Calc_DWQB_Point_Values(1, 3, -16, 0, 1, 0, 0, 1, 0, 0, 0, 0, &p), 1);
  EXPECT_EQ(std::fabs(p.eta), 1.0);
  EXPECT_NEAR(p.t, 1.07, 1e-12);
  // Bimoment factor at a tip: ω/Iω.
  ASSERT_EQ(Calc_DWQB_Point_Values(1, 7.5, -14.465, 0x3, 1, 0, 0, 1, 0, 2, 0, 0, &p), 1);
  EXPECT_NEAR(std::fabs(p.f_B), 108.4875 / 125934, 1e-6);
  // Unknown line when the parameters are needed.
  EXPECT_EQ(Calc_DWQB_Point_Values(99, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, &p), 0);
}

TEST_F(DwqbTest, StressPointsAndPlatesOfTheI) {
  Build_I();
  const double to_centre[3] = {7.5, 15, 0};
  Transform_DWQB(to_centre);
  ASSERT_EQ(Chaos(), 0);
  ASSERT_EQ(Calc_DWQB_Stress_Points(), 0);
  ASSERT_EQ(Store_DWQB_Plates(), 0);
  const DWQB_Platten& pl = DWQB_Plates();
  EXPECT_EQ(pl.point_count, 165);
  // Station 0 of line 1: the face points lie t/2 from the centre point.
  for (int j = 1; j <= 2; ++j) {
    const double d = std::hypot(pl.point_y[j] - pl.point_y[0], pl.point_z[j] - pl.point_z[0]);
    EXPECT_NEAR(d, 0.535, 1e-9) << "face " << j;
  }
  // Index 33·i + 3·k + j: centre of line 3 (web) station 5 at the centroid.
  EXPECT_NEAR(pl.point_y[33 * 2 + 15], 0, 1e-9);
  EXPECT_NEAR(pl.point_z[33 * 2 + 15], 0, 1e-9);
  const int types[5] = {0, 0, 2, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pl.plate_type[i], types[i]) << "line " << i + 1;
  // c/t without the parts hidden by the corners: (7.5 − 0.355)/1.07 and
  // (30 − 2·1.07)/0.71.
  EXPECT_NEAR(pl.plate_ct[0], 7.145 / 1.07, 1e-6);
  EXPECT_NEAR(pl.plate_ct[2], 27.86 / 0.71, 1e-6);
}

// ---- Simple path ----

class DwqbSimpleTest : public DwqbTest {
 protected:
  void SetUp() override {
    DwqbTest::SetUp();
    dwqb_extended = 0;
  }
};

// Centre lines: A = 2·15·1.07 + 28.93·0.71 = 52.6403; Iy of the three
// rectangles (thick walls) 2·(15·1.07³/12 + 16.05·14.465²) + 0.71·28.93³/12;
// It and Iω as on the real outline (they are centre-line values there too).
TEST_F(DwqbSimpleTest, RolledI) {
  Build_I();
  const double to_centre[3] = {7.5, 15, 0};
  Transform_DWQB(to_centre);
  ASSERT_EQ(Chaos(), 0);
  const DWQB_Values& v = DWQB().values;
  EXPECT_NEAR(v.A, 52.6403, 1e-4);
  const double Iy = 2 * (15 * std::pow(1.07, 3) / 12 + 16.05 * 14.465 * 14.465) +
                    0.71 * std::pow(28.93, 3) / 12;
  EXPECT_NEAR(v.Iy, Iy, 1e-6);
  EXPECT_NEAR(v.It, 15.702, 0.001);
  EXPECT_NEAR(v.Iw, 125934, 1.0);
  EXPECT_NEAR(v.yM, 0, 1e-9);
  EXPECT_NEAR(v.zM, 0, 1e-9);
  EXPECT_NEAR(std::fabs(v.w_max), 108.4875, 1e-3);
  EXPECT_EQ(DWQB().n_cells, 0);
}

TEST_F(DwqbSimpleTest, ClosedSquareTube) {
  Build_Box(20, 20, 1);
  ASSERT_EQ(Chaos(), 0);
  EXPECT_EQ(DWQB().n_cells, 1);
  EXPECT_NEAR(DWQB().values.It, 8000 + 80.0 / 3, 1e-6);
  EXPECT_NEAR(DWQB().values.Iw, 0, 1e-6);
  EXPECT_NEAR(DWQB().values.yM, 10, 1e-9);
  EXPECT_NEAR(DWQB().values.zM, 10, 1e-9);
}

TEST_F(DwqbSimpleTest, ChannelShearCentre) {
  Reset_DWQB();
  Add_DWQB_Node(1, 10, 0);
  Add_DWQB_Node(2, 0, 0);
  Add_DWQB_Node(3, 0, 20);
  Add_DWQB_Node(4, 10, 20);
  Add_DWQB_Line_T(1, 1, 2, 1);
  Add_DWQB_Line_T(2, 2, 3, 1);
  Add_DWQB_Line_T(3, 3, 4, 1);
  ASSERT_EQ(Chaos(), 0);
  EXPECT_NEAR(DWQB().values.yM, -3.75, 1e-9);
  EXPECT_NEAR(DWQB().values.zM, 10, 1e-9);
  EXPECT_NEAR(DWQB().values.Iw, 1000.0 * 400 / 12 * 70 / 80, 1e-6);
}

TEST_F(DwqbSimpleTest, CellSearchBeyondItsLimitsFails) {
  // 51 walls from one node: more child records than a node holds.
  Reset_DWQB();
  Add_DWQB_Node(0, 0, 0);
  for (int i = 1; i <= 51; ++i) {
    Add_DWQB_Node(i, 10 * std::cos(i * 0.1), 10 * std::sin(i * 0.1));
    Add_DWQB_Line_T(i, 0, i, 0.5);
  }
  ASSERT_EQ(Chaos(), 0);
  EXPECT_EQ(DWQB().n_cells, -1);
  // A ladder of 100 cells: more circulations than the search keeps.
  Reset_DWQB();
  for (int i = 0; i <= 100; ++i) {
    Add_DWQB_Node(2 * i + 1, i * 10.0, 0);
    Add_DWQB_Node(2 * i + 2, i * 10.0, 10);
  }
  int line = 0;
  for (int i = 0; i <= 100; ++i) Add_DWQB_Line_T(++line, 2 * i + 1, 2 * i + 2, 0.5);
  for (int i = 0; i < 100; ++i) {
    Add_DWQB_Line_T(++line, 2 * i + 1, 2 * i + 3, 0.5);
    Add_DWQB_Line_T(++line, 2 * i + 2, 2 * i + 4, 0.5);
  }
  ASSERT_EQ(Chaos(), 0);
  EXPECT_EQ(DWQB().n_cells, -1);
  // 99 cells are still searched.
  Reset_DWQB();
  for (int i = 0; i <= 99; ++i) {
    Add_DWQB_Node(2 * i + 1, i * 10.0, 0);
    Add_DWQB_Node(2 * i + 2, i * 10.0, 10);
  }
  line = 0;
  for (int i = 0; i <= 99; ++i) Add_DWQB_Line_T(++line, 2 * i + 1, 2 * i + 2, 0.5);
  for (int i = 0; i < 99; ++i) {
    Add_DWQB_Line_T(++line, 2 * i + 1, 2 * i + 3, 0.5);
    Add_DWQB_Line_T(++line, 2 * i + 2, 2 * i + 4, 0.5);
  }
  ASSERT_EQ(Chaos(), 0);
  EXPECT_EQ(DWQB().n_cells, 99);
}

// ---- Shear flows ----

// Σ over the walls of the unit flows' resultants: a unit force in the first
// principal direction gives (1, 0), in the second (0, 1); the warping flow
// gives none.
void Expect_Equilibrium(const char* name) {
  double r[6] = {};
  for (DWQB_Line* l = First_DWQB_Line(); l; l = l->next) {
    for (int i = 0; i < 6; ++i) r[i] += l->result->res[i];
  }
  // Resultants in the principal frame of the centre lines.
  const double a = DWQB_Result_Root()->children[0]->sv.phi, c = std::cos(a), s = std::sin(a);
  EXPECT_NEAR(c * r[0] + s * r[1], 1.0, 1e-9) << name;
  EXPECT_NEAR(-s * r[0] + c * r[1], 0.0, 1e-9) << name;
  EXPECT_NEAR(c * r[2] + s * r[3], 0.0, 1e-9) << name;
  EXPECT_NEAR(-s * r[2] + c * r[3], 1.0, 1e-9) << name;
  EXPECT_NEAR(r[4], 0.0, 1e-9) << name;
  EXPECT_NEAR(r[5], 0.0, 1e-9) << name;
}

TEST_F(DwqbTest, UnitShearFlowsAreInEquilibrium) {
  Build_I();
  ASSERT_EQ(Chaos(), 0);
  Expect_Equilibrium("I");
  Build_Box(20, 10, 1);
  ASSERT_EQ(Chaos(), 0);
  Expect_Equilibrium("box");
  // Unequal angle: principal axes turned.
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 12);
  Add_DWQB_Node(2, 0, 0);
  Add_DWQB_Node(3, 8, 0);
  Add_DWQB_Line_T(1, 1, 2, 1);
  Add_DWQB_Line_T(2, 2, 3, 0.8);
  ASSERT_EQ(Chaos(), 0);
  EXPECT_NE(DWQB().values.alpha, 0.0);
  Expect_Equilibrium("angle");
}

TEST_F(DwqbTest, TubeShearFlowIsSymmetric) {
  // Square tube under a unit force along z: the flow vanishes on the axis of
  // symmetry, at the middle of the flanges; at the middle of a web it is
  // S/I with S = 10·10 + 10·5 = 150 from the flange's middle on, and the
  // centre-line I = 2·20·10² + 2·20³/12 = 5333.33.
  Build_Box(20, 20, 1);
  ASSERT_EQ(Chaos(), 0);
  const DWQB_Tree_Node* r = Find_DWQB_Line(1)->result;
  EXPECT_NEAR(Interpolate_Flow(r->q2, 0.0), 0.0, 1e-12);
  const DWQB_Tree_Node* w = Find_DWQB_Line(2)->result;
  EXPECT_NEAR(std::fabs(Interpolate_Flow(w->q2, 0.0)), 150 / (16000.0 / 3), 1e-12);
}

TEST_F(DwqbTest, TwoCellBox) {
  // 40 × 20 with a middle web: two cells; the shared web enters both
  // diagonal terms; equilibrium of the flows holds.
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 0);
  Add_DWQB_Node(2, 20, 0);
  Add_DWQB_Node(3, 40, 0);
  Add_DWQB_Node(4, 40, 20);
  Add_DWQB_Node(5, 20, 20);
  Add_DWQB_Node(6, 0, 20);
  Add_DWQB_Line_T(1, 1, 2, 1);
  Add_DWQB_Line_T(2, 2, 3, 1);
  Add_DWQB_Line_T(3, 3, 4, 1);
  Add_DWQB_Line_T(4, 4, 5, 1);
  Add_DWQB_Line_T(5, 5, 6, 1);
  Add_DWQB_Line_T(6, 6, 1, 1);
  Add_DWQB_Line_T(7, 2, 5, 1);
  ASSERT_EQ(Chaos(), 0);
  EXPECT_EQ(DWQB().n_cells, 2);
  Expect_Equilibrium("two cells");
  // Torsion: by symmetry the middle web carries no circulation, so It is
  // that of the outer cell of 40 × 20: 4·800²/120 plus Σ L·t³/3 = 140/3.
  EXPECT_NEAR(DWQB().values.It, 4 * 800.0 * 800 / 120 + 140.0 / 3, 1e-6);
}

// ---- Fillets ----

TEST_F(DwqbTest, FilletsAddTheirAreas) {
  // Root radius r at the four web-flange corners: each adds (1 − π/4)·r².
  // The fillets are integrated as chords (10 per quarter circle), which
  // loses about r²·θ³/12 per chord of angle θ = π/20: 0.03 cm² in all.
  const double r = 1.5;
  Build_I();
  // Radii at the ends that meet the web (the flanges end there, the web
  // starts and ends there); the flange tips stay square.
  for (DWQB_Line* l = First_DWQB_Line(); l; l = l->next) {
    for (int i = l->number == 3 ? 2 : 4; i < 6; ++i) l->shape[i] = r;
  }
  ASSERT_EQ(Chaos(), 0);
  EXPECT_NEAR(DWQB().values.A, 51.8806 + 4 * (1 - kPi / 4) * r * r, 0.04);
  EXPECT_NEAR(DWQB().values.It, 15.702, 0.001);  // without the fillet corrections
  // The web's clear width loses r at both ends.
  ASSERT_EQ(Calc_DWQB_Stress_Points(), 0);
  ASSERT_EQ(Store_DWQB_Plates(), 0);
  EXPECT_NEAR(DWQB_Plates().plate_ct[2], (27.86 - 2 * r) / 0.71, 1e-6);
}

TEST_F(DwqbTest, FreeEndsRounded) {
  // A wall 10 × 2 with radius 0.5 at its four corners: A = 20 − 4·(1 − π/4)·0.25,
  // less about 0.001 for the chords of each quarter circle.
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 0);
  Add_DWQB_Node(2, 10, 0);
  DWQB_Line_Properties p{};
  p.t_start = p.t_end = 2;
  for (int i = 2; i < 6; ++i) p.shape[i] = 0.5;
  Add_DWQB_Line(1, 0, 1, 2, &p);
  testing::internal::CaptureStdout();
  ASSERT_EQ(Chaos(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_NEAR(DWQB().values.A, 20 - (1 - kPi / 4), 0.005);
  EXPECT_NEAR(DWQB().values.y_min, 0, 1e-9);
  EXPECT_NEAR(DWQB().values.y_max, 10, 1e-9);
  EXPECT_NEAR(DWQB().values.z_max, 1, 1e-9);
}

TEST_F(DwqbTest, UnequalFilletRadiiAreAveraged) {
  // Two perpendicular walls meeting at node 2; the re-entrant corner has
  // radii 5 and 6 on its two faces.
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 40);
  Add_DWQB_Node(2, 0, 0);
  Add_DWQB_Node(3, 40, 0);
  DWQB_Line_Properties p{};
  p.t_start = p.t_end = 10;
  for (int i = 2; i < 6; ++i) p.shape[i] = 5;
  Add_DWQB_Line(1, 0, 1, 2, &p);
  for (int i = 2; i < 6; ++i) p.shape[i] = 6;
  Add_DWQB_Line(2, 0, 2, 3, &p);
  testing::internal::CaptureStdout();
  _Winged_Edge_Structure();
  _Set_Line_Outlines();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("rad_l = 5.000 != rad_r = 6.000"), std::string::npos) << out;
  // Without fillets the outer corner is the intersection of the outer faces.
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 40);
  Add_DWQB_Node(2, 0, 0);
  Add_DWQB_Node(3, 40, 0);
  Add_DWQB_Line_T(1, 1, 2, 10);
  Add_DWQB_Line_T(2, 2, 3, 10);
  ASSERT_EQ(Chaos(), 0);
  // The L of 45 × 10 and 35 × 10: A = 800, box from (−5, −5) to (40, 40).
  EXPECT_NEAR(DWQB().values.A, 45 * 10 + 35 * 10, 1e-9);
  EXPECT_NEAR(DWQB().values.y_min, -5, 1e-9);
  EXPECT_NEAR(DWQB().values.z_min, -5, 1e-9);
}

// Walls from node 1 at the origin: wall k of thickness t[k] to the point at
// angle deg[k] (degrees) and length len[k]; reversed: each wall runs towards
// the origin instead.
struct Star_Wall {
  double deg, len, t;
};
void Build_Star(const std::vector<Star_Wall>& walls, bool reversed) {
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 0);
  int k = 1;
  for (const Star_Wall& w : walls) {
    ++k;
    Add_DWQB_Node(k, w.len * std::cos(w.deg * kPi / 180), w.len * std::sin(w.deg * kPi / 180));
    if (reversed)
      Add_DWQB_Line_T(k - 1, k, 1, w.t);
    else
      Add_DWQB_Line_T(k - 1, 1, k, w.t);
  }
}

TEST_F(DwqbTest, JunctionOutlinesTileTheWalls) {
  // The outlines' area is that of the walls' union, by hand, t 2, lengths 10:
  //  straight, two walls in line: 20·2 = 40;
  //  L: the legs 11·2 and 9·2 (the outer corner square mitred in) = 40;
  //  T: the flange 20·2 and the stem below it (10 − 1)·2 = 58;
  //  Y, three walls 120° apart: each wall 10·2 less the two triangles
  //  (0, 0), (1/tan 60°, ±1), (0, ±1) of the mitre, 60 − 3/tan 60° = 60 − √3;
  //  cross, four walls 90° apart: each 20 − 2·½·1·1, in all 76;
  //  arrow tail: a stem 100 × 20 meeting arms 100 × 2 that run back at 170°
  //  and 190°. The arms' outer faces cross the stem's end line at
  //  z = ±1/cos 10°, their inner faces meet on the axis at y = −1/sin 10°;
  //  each arm in its own axes is the strip 100 × 2 less the triangles
  //  (0, 0), (0, 1), (tan 10°, 1) (inside the stem) and (0, 0), (0, −1),
  //  (cot 10°, −1) (inside the other arm): A = 2000 + 2·(200 − ½·tan 10° −
  //  ½·cot 10°) = 2394.1524. The stem's faces meet the arms' only behind its
  //  end (at y = −50.95); mitred there, it covered the empty wedges beside
  //  the arms as well (2851.95).
  const double d10 = 10 * kPi / 180;
  struct Case {
    const char* name;
    std::vector<Star_Wall> walls;
    double A;
  };
  const Case cases[] = {
      {"straight", {{0, 10, 2}, {180, 10, 2}}, 40},
      {"L", {{0, 10, 2}, {90, 10, 2}}, 40},
      {"T", {{0, 10, 2}, {180, 10, 2}, {270, 10, 2}}, 58},
      {"Y", {{90, 10, 2}, {210, 10, 2}, {330, 10, 2}}, 60 - std::sqrt(3.0)},
      {"cross", {{0, 10, 2}, {90, 10, 2}, {180, 10, 2}, {270, 10, 2}}, 76},
      {"arrow tail", {{0, 100, 20}, {170, 100, 2}, {190, 100, 2}},
       2000 + 2 * (200 - 0.5 * std::tan(d10) - 0.5 / std::tan(d10))},
  };
  for (const Case& c : cases) {
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (reversed ? ", walls towards the node" : ""));
      Build_Star(c.walls, reversed);
      testing::internal::CaptureStdout();
      ASSERT_EQ(Chaos(), 0);
      EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
      EXPECT_NEAR(DWQB().values.A, c.A, 1e-9);
    }
  }
  // The closed tube of ClosedSquareTube: 21² − 19².
  Build_Box(20, 20, 1);
  ASSERT_EQ(Chaos(), 0);
  EXPECT_NEAR(DWQB().values.A, 21 * 21 - 19 * 19, 1e-9);
}

// ---- Arcs, several parts ----

TEST_F(DwqbTest, RoundTubeOfTwoArcs) {
  // Centre-line radius 10, t 1, two half circles: Bredt It = 2πR³t plus the
  // open term 2πR·t³/3; shear centre at the centre; Iω 0. The faces are
  // integrated as chords, 20 per half circle (n = round(α·0.5/√0.006) = 10,
  // doubled): the area is that of the two inscribed 40-gons,
  // 20·sin(2π/40)·(10.5² − 9.5²).
  Reset_DWQB();
  Add_DWQB_Node(1, -10, 0);
  Add_DWQB_Node(2, 10, 0);
  DWQB_Line_Properties p{};
  p.t_start = p.t_end = 1;
  p.outline_param = 10;
  Add_DWQB_Line(1, 0, 1, 2, &p);
  Add_DWQB_Line(2, 0, 2, 1, &p);
  ASSERT_EQ(Chaos(), 0);
  const DWQB_Values& v = DWQB().values;
  EXPECT_EQ(DWQB().n_cells, 1);
  EXPECT_NEAR(v.It, 2 * kPi * 1000 + 2 * kPi * 10 / 3, 1e-6);
  EXPECT_NEAR(v.A, 20 * std::sin(2 * kPi / 40) * (10.5 * 10.5 - 9.5 * 9.5), 1e-9);
  EXPECT_NEAR(v.yM, 0, 1e-9);
  EXPECT_NEAR(v.zM, 0, 1e-9);
  EXPECT_NEAR(v.Iw, 0, 1e-6);
}

TEST_F(DwqbTest, TwoSeparateWallsOnTheWingedPath) {
  // Two parts: the values are the sums; each part's flows are in equilibrium
  // of their own, so the torsion constant is the sum of both L·t³/3.
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 0);
  Add_DWQB_Node(2, 10, 0);
  Add_DWQB_Node(3, 0, 20);
  Add_DWQB_Node(4, 10, 20);
  Add_DWQB_Line_T(1, 1, 2, 1);
  Add_DWQB_Line_T(2, 3, 4, 1);
  ASSERT_EQ(Chaos(), 0);
  EXPECT_EQ(DWQB_Result_Root()->child_count, 2);
  EXPECT_NEAR(DWQB().values.A, 20, 1e-12);
  EXPECT_NEAR(DWQB().values.It, 20.0 / 3, 1e-12);
  // Iy of the two plates about their common centroid at z 10.
  EXPECT_NEAR(DWQB().values.Iy, 2 * (10.0 / 12 + 10 * 100), 1e-9);
}

// Two flat plates 10 × 1, 20 apart, twist together about the middle between
// them: the shear centre lies there by symmetry, and each plate warps as an
// I-section's flange does, Iω = 2·(h/2)²·t·b³/12 = 2·100·1000/12 (the
// flanges' Iω = I_f·h²/2 of the I without its web). Moved or with a plate
// walked the other way the section gives the same.
TEST_F(DwqbTest, SeparatePartsWarpAboutOneShearCentre) {
  struct Case {
    const char* name;
    double dy, dz;
    bool reversed;
  } cases[] = {{"at the origin", 0, 0, false}, {"moved", 30, -40, false}, {"second plate reversed", 0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_DWQB();
    Add_DWQB_Node(1, c.dy, c.dz);
    Add_DWQB_Node(2, c.dy + 10, c.dz);
    Add_DWQB_Node(3, c.dy, c.dz + 20);
    Add_DWQB_Node(4, c.dy + 10, c.dz + 20);
    Add_DWQB_Line_T(1, 1, 2, 1);
    if (c.reversed)
      Add_DWQB_Line_T(2, 4, 3, 1);
    else
      Add_DWQB_Line_T(2, 3, 4, 1);
    ASSERT_EQ(Chaos(), 0);
    ASSERT_EQ(DWQB_Result_Root()->child_count, 2);
    // Across their centre lines the plates have no second moment of their
    // own: the regularised tensor leaves a few 1e-8.
    EXPECT_NEAR(DWQB().values.yM, c.dy + 5, 1e-6);
    EXPECT_NEAR(DWQB().values.zM, c.dz + 10, 1e-6);
    EXPECT_NEAR(DWQB().values.Iw, 2 * 100 * 1000.0 / 12, 1e-6);
  }
  DWQB_Warping_Walk walk{};
  EXPECT_EQ(Normalise_Part_Warping_Safe(nullptr, &walk), 1) << "the safe form without a part";
}

TEST_F(DwqbSimpleTest, TwoCellBox) {
  // As on the winged path: It of the outer cell by symmetry.
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 0);
  Add_DWQB_Node(2, 20, 0);
  Add_DWQB_Node(3, 40, 0);
  Add_DWQB_Node(4, 40, 20);
  Add_DWQB_Node(5, 20, 20);
  Add_DWQB_Node(6, 0, 20);
  for (int i = 1; i <= 6; ++i) Add_DWQB_Line_T(i, i, i % 6 + 1, 1);
  Add_DWQB_Line_T(7, 2, 5, 1);
  ASSERT_EQ(Chaos(), 0);
  EXPECT_EQ(DWQB().n_cells, 2);
  EXPECT_NEAR(DWQB().values.It, 4 * 800.0 * 800 / 120 + 140.0 / 3, 1e-6);
  EXPECT_NEAR(DWQB().values.yM, 20, 1e-9);
  EXPECT_NEAR(DWQB().values.zM, 10, 1e-9);
}

// ---- Given values ----

TEST_F(DwqbTest, GivenValuesAreKept) {
  for (int winged = 0; winged < 2; ++winged) {
    SCOPED_TRACE(winged ? "winged" : "simple");
    dwqb_extended = winged;
    Build_I();
    ASSERT_EQ(Chaos(), 0);
    const DWQB_Values computed = DWQB().values;
    // It given as 0: the computed one is stored; a positive one is kept.
    Build_I();
    DWQB().options = kDwqbGivenIt;
    DWQB().values.It = 0;
    ASSERT_EQ(Chaos(), 0);
    EXPECT_NEAR(DWQB().values.It, computed.It, 1e-12);
    Build_I();
    DWQB().options = kDwqbGivenIt | kDwqbGivenWpl | kDwqbGivenIw;
    DWQB().values.It = 16.5;
    DWQB().values.Wpl1 = 600, DWQB().values.Wpl2 = 120;
    DWQB().values.Iw = 2 * computed.Iw;
    ASSERT_EQ(Chaos(), 0);
    EXPECT_EQ(DWQB().values.It, 16.5);
    EXPECT_EQ(DWQB().values.Wpl1, 600);
    EXPECT_EQ(DWQB().values.Wpl2, 120);
    EXPECT_NEAR(DWQB().values.Iw, 2 * computed.Iw, 1e-9);
    if (!winged) {
      // The ordinates are scaled to the given Iω: by √2.
      EXPECT_NEAR(DWQB().values.w_max, std::sqrt(2.0) * computed.w_max, 1e-9);
    }
  }
}

}  // namespace
