#include "outlist/secvalues.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pfahl1/pfahl.h"
#include "pfahl1/pfhquer.h"
#include "tarvextr/thinwall/dwqb.h"

namespace secvalues_test {

const Querschnitt_Descriptor* Steel_Profile(int shape, double h, double b, double tf, double tw) {
  PfhStahlProfil& s = Current_Pfahl()->steel_section;
  Init_Pfh_Stahlprofil(&s);
  s.typed = 0;
  s.shape_kind = shape;
  s.dimensions[0] = h;
  s.dimensions[1] = b;
  s.dimensions[5] = tf;
  s.dimensions[6] = tw;
  return Get_Pfahl_Querschnittswerte(&s);
}

TEST(SectionValues, WithoutSectionTheDefaultRecord) {
  MemberProps p;
  p.area = -1;
  EXPECT_EQ(Get_Section_Values_At(nullptr, 0.5, nullptr, &p), 0);
  EXPECT_EQ(p.area, 100.0);
  EXPECT_EQ(p.y_min, -10.0);
  EXPECT_EQ(p.z_max, 20.0);
  EXPECT_EQ(p.i1, 2000.0);
  EXPECT_EQ(p.i2, 1000.0);
  EXPECT_EQ(p.it, 2.2);
  EXPECT_EQ(p.iw, 100000.0);
  EXPECT_EQ(p.iyy, 2000.0);
  EXPECT_EQ(p.i_omega, 100000.0);
  EXPECT_EQ(Get_Section_Values_At(nullptr, 0.5, nullptr, nullptr), 0);
  double point[3];
  EXPECT_EQ(Get_Section_Field_Value_At(nullptr, 0.5, nullptr, 1.0, 2.0, point), 0);
  EXPECT_EQ(point[2], 0.0);
}

TEST(SectionValues, SymmetricTubeKeepsItsValues) {
  // Tube D 508 x 10 mm: centre-line area pi (D - t) t = pi 49.8 1.0 cm2.
  MemberProps p;
  ASSERT_EQ(Get_Section_Values_At(Steel_Profile(kPfhProfilRohr, 508, 0, 10, 0), 0.0, nullptr, &p), 1);
  EXPECT_NEAR(p.area, M_PI * 49.8 * 1.0, 0.02 * p.area);
  const DWQB_Values& v = DWQB().values;
  // Shear centre on the centroid: polar radius and asymmetry values unchanged.
  EXPECT_DOUBLE_EQ(p.further[0], v.ip2);
  EXPECT_DOUBLE_EQ(p.further[1], v.r1);
  EXPECT_DOUBLE_EQ(p.further[2], v.r2);
  EXPECT_EQ(p.y0, v.yM);
  EXPECT_EQ(p.alpha0, 0.0);
}

TEST(SectionValues, FieldValueAlongAWall) {
  // I 300 x 300 x 11 x 19: the flanges carry warping ordinates.
  const Querschnitt_Descriptor* d = Steel_Profile(kPfhProfilI, 300, 300, 19, 11);
  ASSERT_NE(d, nullptr);
  MemberProps p;
  ASSERT_EQ(Get_Section_Values_At(d, 0.0, nullptr, &p), 1);
  const DWQB_Record& r = DWQB();
  bool checked = false;
  for (int i = 0; i < r.n_lines && !checked; ++i) {
    const DWQB_Line* line = Find_DWQB_Line(r.line_no[i]);
    double ws = 0, we = 0;
    Get_DWQB_Line_End_Values(r.line_no[i], &ws, &we);
    if (!line || std::fabs(ws - we) < 1.0) continue;
    // A quarter of the way from A to B on the wall's centre line.
    const double y = line->start->y + 0.25 * (line->end->y - line->start->y);
    const double z = line->start->z + 0.25 * (line->end->z - line->start->z);
    double point[3];
    ASSERT_EQ(Get_Section_Field_Value_At(d, 0.0, nullptr, y, z, point), 1);
    EXPECT_NEAR(point[2], 0.75 * ws + 0.25 * we, 1e-9);
    checked = true;
  }
  EXPECT_TRUE(checked);
  // Far from every wall: a weighted mean, between the smallest and largest ordinate.
  double far[3];
  ASSERT_EQ(Get_Section_Field_Value_At(d, 0.0, nullptr, 500.0, 500.0, far), 1);
  EXPECT_EQ(far[0], 500.0);
  EXPECT_LE(std::fabs(far[2]), std::fabs(r.values.w_max) + std::fabs(r.values.w_min));
}

}  // namespace secvalues_test
