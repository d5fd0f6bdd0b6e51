#include "tarvextr/thinwall/dwqbtri.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb_more.h"
#include "tarvextr/testing/dwqb_testing.h"

namespace dwqbtri_test {

// Point evaluations about the centroid in principal axes, shear centre pole.
DWQB_Outline_Triangulation* Triangulate(const DWQB_Triangulation_Options* o = nullptr) {
  return Calc_DWQB_OUTLINE_TRIANGULATION(1, 0, 0, 1, 0, 2, 0, 0, o);
}

double Area(const DWQB_Outline_Triangulation* tri, int part = -1) {
  double sum = 0;
  for (int i = 0; i < tri->triangle_count; ++i) {
    const DWQB_Tri_Triangle& t = tri->triangles[i];
    if (part >= 0 && t.part != part) continue;
    const DWQB_Tri_Node &a = tri->nodes[t.a], &b = tri->nodes[t.b], &c = tri->nodes[t.c];
    sum += std::fabs((b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z)) / 2;
  }
  return sum;
}

// One straight wall 20 × 1 cm along z, square ends.
class Tri : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    dwqb_extended = 1;
    Reset_DWQB();
    Add_DWQB_Node(1, 0, -10);
    Add_DWQB_Node(2, 0, 10);
    Add_DWQB_Line_T(7, 1, 2, 1);
  }
  void Analyse() {
    Store_DWQB_Arrays();
    ASSERT_EQ(Chaos(), 0);
  }
  void TearDown() override { Free_DWQB_OUTLINE_TRIANGULATION(tri); }
  DWQB_Outline_Triangulation* tri = nullptr;
};

// Default options: one segment in each end strip, ten in the middle, four
// triangles per segment; nodes: the two end cross lines, the cross lines
// where the end strips meet the middle one and the nine inside it, three each.
TEST_F(Tri, StraightWallWithTheRefinementLevels) {
  Analyse();
  struct Case {
    int level, triangles;
  } cases[] = {{1, 48}, {2, 4 * 48}, {3, 9 * 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    DWQB_Triangulation_Options o;
    o.level = c.level;
    tri = Triangulate(&o);
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(tri->triangle_count, c.triangles);
    if (c.level == 1) {
      EXPECT_EQ(tri->node_count, 3 * 13);
    }
    EXPECT_NEAR(Area(tri), 20.0, 1e-9) << "the triangles cover the wall exactly once";
    for (int i = 0; i < tri->node_count; ++i) {
      const DWQB_Tri_Node& n = tri->nodes[i];
      EXPECT_EQ(n.index, i);
      EXPECT_EQ(n.part, 0);
      EXPECT_EQ(n.part_no, 7);
      EXPECT_LE(std::fabs(n.y), 0.5 + 1e-12);
      EXPECT_LE(std::fabs(n.z), 10 + 1e-12);
      EXPECT_NEAR(n.s, n.z / 10, 1e-9) << "wall coordinate along";
      EXPECT_NEAR(n.c[0], 1.0 / 20, 1e-12) << "normal stress per unit N is 1/A";
    }
    Free_DWQB_OUTLINE_TRIANGULATION(tri);
    tri = nullptr;
  }
  // The middle strip alone: ten segments of four triangles, with a finer count.
  DWQB_Triangulation_Options o;
  o.middle_count = 3;
  tri = Triangulate(&o);
  ASSERT_NE(tri, nullptr);
  EXPECT_EQ(tri->triangle_count, 4 * (1 + 3 + 1));
  EXPECT_NEAR(Area(tri), 20.0, 1e-9);
}

TEST_F(Tri, WeldSeamsMakeNoNodes) {
  Add_DWQB_Node(3, 5, 10);
  DWQB_Line_Properties p{};
  p.t_start = p.t_end = 0.5;
  Add_DWQB_Line(8, 1, 2, 3, &p);
  Analyse();
  tri = Triangulate();
  ASSERT_NE(tri, nullptr);
  for (int i = 0; i < tri->node_count; ++i) EXPECT_EQ(tri->nodes[i].part_no, 7);
  EXPECT_GT(tri->node_count, 0);
  Free_DWQB_OUTLINE_TRIANGULATION(tri);
  DWQB_Triangulation_Options o;
  o.flags = kTriWeldSeams;
  tri = Triangulate(&o);
  ASSERT_NE(tri, nullptr);
  for (int i = 0; i < tri->node_count; ++i) EXPECT_EQ(tri->nodes[i].part_no, 7) << "a seam has no outline";
}

TEST_F(Tri, NotAvailableWithoutTheExtendedAnalysis) {
  Analyse();
  dwqb_extended = 0;
  EXPECT_EQ(Triangulate(), nullptr);
  Free_DWQB_OUTLINE_TRIANGULATION(nullptr);
}

// Outlines exist only on the winged-edge path, so its option bit opens the
// triangulation; given plastic moduli (0x10) say nothing about outlines.
TEST_F(Tri, OpenedByTheWingedOptionNotByGivenModuli) {
  Analyse();
  dwqb_extended = 0;
  const uint32_t kept = DWQB().options;
  DWQB().options = kDwqbGivenWpl;
  EXPECT_EQ(Triangulate(), nullptr);
  DWQB().options = kDwqbWinged;
  tri = Triangulate();
  DWQB().options = kept;
  ASSERT_NE(tri, nullptr);
  EXPECT_EQ(tri->triangle_count, 4 * 12);
}

// A strip with one curve missing: the side is one node, three triangles
// per segment.
TEST_F(Tri, StripWithOneCurveMissing) {
  Analyse();
  const DWQB_Line* line = Get_DWQB_Part(7);
  const DWQB_Outline_Segment* c = Get_DWQB_Part_Outline(7);
  ASSERT_NE(c, nullptr);
  tri = static_cast<DWQB_Outline_Triangulation*>(std::calloc(1, sizeof *tri));
  const DWQB_Point_Params pp{1, 0, 0, 1, 0, 2, 0, 0};
  int slots[6] = {-1, -1, -1, -1, -1, -1};
  slots[2] = Add_Triangulation_Node_On_Curve(tri, 0, 7, &c[7], 1, &pp);
  ASSERT_EQ(slots[2], 0);
  ASSERT_EQ(Mesh_Triangulation_Strip(line, 0, 7, tri, &pp, slots, &c[2], nullptr, 4, 20, 1), 1);
  EXPECT_EQ(tri->triangle_count, 3 * 4);
  EXPECT_EQ(slots[2], slots[5]) << "the missing side is one node";
  for (int s : slots) EXPECT_GE(s, 0);
  EXPECT_NEAR(Area(tri), 20 * 1.0 / 2, 1e-9) << "the triangle between the right face and a point";
}

// The I (h 30, b 15, s 0.8, t 1.2): the outlines meet without overlap, so
// the triangles cover the section's area; σ of My is largest at the outer
// flange faces, 15 cm from the centroid: M·15/I.
TEST(TriI, CoversTheSectionAndFindsTheExtremeFibre) {
  Reset_All_State();
  dwqb_extended = 1;
  dwqb_testing::Build_I(30, 15, 0.8, 1.2);
  Store_DWQB_Arrays();
  ASSERT_EQ(Chaos(), 0);
  const DWQB_Values& v = DWQB().values;
  DWQB_Outline_Triangulation* tri = Triangulate();
  ASSERT_NE(tri, nullptr);
  EXPECT_NEAR(Area(tri), v.A, 1e-9 * v.A);
  EXPECT_NEAR(v.A, 2 * 15 * 1.2 + 27.6 * 0.8, 1e-9);
  double total = 0;
  for (int part = 0; part < 5; ++part) total += Area(tri, part);
  EXPECT_NEAR(total, v.A, 1e-9 * v.A);

  const double M = 1000, forces[8] = {0, M, 0, 0, 0, 0, 0, 0};
  double mn[3], mx[3];
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses_MinMax(tri, forces, mn, mx), 1);
  const double s = M * 15 / v.I1;
  EXPECT_NEAR(std::fmax(-mn[0], mx[0]), s, 1e-9 * s);
  EXPECT_NEAR(mn[0], -mx[0], 1e-9 * s) << "symmetric about the axis";
  EXPECT_NEAR(mx[2], s, 1e-9 * s);
  EXPECT_EQ(mn[1], 0);
  // The web (line 3, part ordinal 2) reaches to its nodes on the flanges'
  // centre lines, 14.4 cm from the centroid.
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_Stresses_MinMax(tri, 3, forces, mn, mx), 1);
  EXPECT_NEAR(mx[0], M * 14.4 / v.I1, 1e-9 * s);
  double pmn[3], pmx[3];
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_PART_Stresses_MinMax(tri, 2, forces, pmn, pmx), 1);
  EXPECT_EQ(pmx[0], mx[0]);
  // No node of the key: zeros.
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_Stresses_MinMax(tri, 99, forces, mn, mx), 1);
  EXPECT_EQ(mx[2], 0);
  EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses_MinMax(nullptr, forces, mn, mx), 0);
  EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(nullptr, forces, mn), 0);
  EXPECT_EQ(Match_Node_Part(&tri->nodes[0], 0), 1);
  EXPECT_EQ(Match_Node_Line(&tri->nodes[0], 1), 1);
  EXPECT_EQ(Match_Node_Line(nullptr, 1), 0);
  Free_DWQB_OUTLINE_TRIANGULATION(tri);
}

// σ = c1 N + c2 Ma + c3 Mb + c7 B, τ = c4 Va + c5 Vb + c6 T + c8 Tw.
TEST(TriNode, StressesFromTheFactors) {
  DWQB_Tri_Node n{};
  for (int k = 0; k < 8; ++k) n.c[k] = k + 1;
  const double f[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  double s[3];
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(&n, f, s), 1);
  EXPECT_EQ(s[0], 1 + 2 + 3 + 7);
  EXPECT_EQ(s[1], 4 + 5 + 6 + 8);
  EXPECT_NEAR(s[2], std::sqrt(13.0 * 13 + 3.0 * 23 * 23), 1e-12);
}

}  // namespace dwqbtri_test
