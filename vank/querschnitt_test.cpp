/*
 * Builds cross-sections of several kinds, lets the geometry update derive outlines, bars and key
 * values, and compares these with closed formulas. The Querschnitt tests work on bare section data
 * in metres, the MemberSection tests on a beam member whose properties come out in cm, cm² and
 * cm⁴. Both fixtures reset the shared state before they set anything up, and a test that changes
 * kind, layout or dimensions has to run Update_Querschnitt_Geometrie before it reads derived
 * values. Circles are modelled as 32-gons of equal area, so areas match the true circle while
 * inertias follow the polygon.
 */
#include "vank/querschnitt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "bexacalc/beammember.h"
#include "platform/vukstate.h"
#include "vank/testing/sections.h"
#include "vank/vankbeam.h"

namespace querschnitt_test {

constexpr double kPi = 3.14159265358979323846;

// Circumradius of the regular 32-gon of area π r² and its ∫y² (= ∫z²):
// J = n R⁴ sin(2π/n) (2 + cos(2π/n)) / 12 is the polar moment of a regular
// n-gon about its centre, half of it about either axis.
double Equal_Area_Radius(double r) {
  const double t = 2 * kPi / 32;
  // The 32-gon's area 32/2 · R² · sin t set equal to π r² gives R² = r² · t / sin t. With t =
  // 0.19635 the radius grows by the factor 1.00322, so r = 0.25 becomes R = 0.2508.
  return r * std::sqrt(t / std::sin(t));
}
double Polygon32_Inertia(double r) {
  const double t = 2 * kPi / 32, R = Equal_Area_Radius(r);
  return 32 * std::pow(R, 4) * std::sin(t) * (2 + std::cos(t)) / 24.0;
}

// Each construction resets the shared state again, also for the second object of a test. A global
// setting a test depends on must therefore be made after its last Data or Member.
struct Data {
  AbschnittData d{};
  Data() {
    Reset_All_State();
    Init_Querschnitt(&d.querschnitt);
  }
  AbschnittQuerschnitt& q() { return d.querschnitt; }
};

// Looks for a bar at the start outline in whatever order the group stores its bars; the end
// outline is not examined.
bool Has_Position(const Bewehrungsgruppe& g, double y, double z) {
  for (int i = 0; i < g.count; ++i)
    if (std::fabs(g.y_start[i] - y) < 1e-12 && std::fabs(g.z_start[i] - z) < 1e-12) return true;
  return false;
}

TEST(Querschnitt, DefaultRectangleHasFourCornerBars) {
  Data s;
  EXPECT_EQ(s.q().kind, kQuerschnittRechteck);
  ASSERT_EQ(s.q().group_count, 1);
  const Bewehrungsgruppe& g = s.q().groups[0];
  EXPECT_STREQ(g.name, "Ecken");
  EXPECT_EQ(g.kind, 0);
  // ASSERT rather than EXPECT, because the loop below indexes four bars and must not run on a
  // shorter group.
  ASSERT_EQ(g.count, 4);
  // 0.5 x 0.3 less a = 0.04 on each side.
  const double expected[4][2] = {{0.21, -0.11}, {-0.21, -0.11}, {-0.21, 0.11}, {0.21, 0.11}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(g.y_start[i], expected[i][0], 1e-12) << i;
    EXPECT_NEAR(g.z_start[i], expected[i][1], 1e-12) << i;
    // The section is not tapered, so the end outline has to repeat the start.
    EXPECT_NEAR(g.y_end[i], expected[i][0], 1e-12) << i;
  }
  EXPECT_NEAR(Get_Abschnitt_Flaeche_At(&s.d, 0.7), 0.15, 1e-12);
  double iy = 0, iz = 0;
  Get_Abschnitt_Querschnittswerte_At(&s.d, 0.0, nullptr, &iy, &iz);
  // The width 0.5 lies along y and the height 0.3 along z: iy = 0.5 · 0.027 / 12 = 0.001125 and iz
  // = 0.3 · 0.125 / 12 = 0.003125. Swapped axes would show up here.
  EXPECT_NEAR(iy, 0.5 * std::pow(0.3, 3) / 12, 1e-14);
  EXPECT_NEAR(iz, 0.3 * std::pow(0.5, 3) / 12, 1e-14);
}

TEST(Querschnitt, RectangleLayouts) {
  // One layout request and what the update makes of it. stored_layout is the value read back
  // afterwards: the unknown layout 12 is replaced by 0 and gets the plain corner bars. The count
  // of 8 for the perimeter is two ends for each of its four lines.
  struct Row {
    const char* name;
    int layout, corners;
    int groups;
    const char* first;
    int kind, count;
    int stored_layout;
  };
  const Row rows[] = {
      {"perimeter", 1, 0, 1, "Umfang", 1, 8, 1},
      {"perimeter with corners", 1, 1, 2, "Umfang", 1, 8, 1},
      {"edges along y", 2, 0, 1, "Y-Rand", 1, 4, 2},
      {"edges along z", 3, 0, 1, "Z-Rand", 1, 4, 3},
      {"unknown layout", 12, 0, 1, "Ecken", 0, 4, 0},
  };
  for (const Row& r : rows) {
    Data s;
    s.q().layout = r.layout;
    s.q().strengthened_corners = r.corners;
    Update_Querschnitt_Geometrie(&s.q());
    EXPECT_EQ(s.q().layout, r.stored_layout) << r.name;
    ASSERT_EQ(s.q().group_count, r.groups) << r.name;
    EXPECT_STREQ(s.q().groups[0].name, r.first) << r.name;
    EXPECT_EQ(s.q().groups[0].kind, r.kind) << r.name;
    EXPECT_EQ(s.q().groups[0].count, r.count) << r.name;
    if (r.corners) {
      EXPECT_STREQ(s.q().groups[1].name, "Ecken") << r.name;
    }
  }
  // The perimeter's four lines close the rectangle 0.42 x 0.22.
  Data s;
  s.q().layout = 1;
  Update_Querschnitt_Geometrie(&s.q());
  // The expected length is 2 · (0.42 + 0.22) = 1.28, each side being the outer one less twice
  // 0.04.
  EXPECT_NEAR(Get_Linienlaenge_At(&s.q().groups[0], 0.5), 2 * (0.42 + 0.22), 1e-12);
  for (double y : {0.21, -0.21})
    for (double z : {0.11, -0.11}) EXPECT_TRUE(Has_Position(s.q().groups[0], y, z));
}

TEST(Querschnitt, CircleBarsOnTheInwardPolygon) {
  Data s;
  s.q().kind = kQuerschnittKreis;
  s.q().start.dimension1 = 0.5;
  Update_Querschnitt_Geometrie(&s.q());
  EXPECT_EQ(s.q().outline_count, 32);
  EXPECT_NEAR(Get_Abschnitt_Flaeche_At(&s.d, 0.0), kPi * 0.25 * 0.25, 1e-12);
  // The first equivalent dimension is the side of the square with the circle's area: √(π · 0.25 /
  // 4) = √0.19635 = 0.4431.
  EXPECT_NEAR(s.q().start.equivalent[0], std::sqrt(kPi * 0.5 * 0.5 / 4), 1e-12);
  EXPECT_NEAR(s.q().start.equivalent[0], 0.4431, 1e-4);
  const Bewehrungsgruppe& g = s.q().groups[0];
  EXPECT_STREQ(g.name, "Umfang");
  EXPECT_EQ(g.kind, 0);
  ASSERT_EQ(g.count, 32);
  // Every edge moved in by a: the apothem R cos(π/32) shrinks by 0.04, the
  // first vertex stays on the y axis.
  const double R = Equal_Area_Radius(0.25), c = std::cos(kPi / 32);
  // The cover is taken off the apothem, and dividing by c turns the result back into a
  // circumradius: 0.2508 − 0.04 / 0.99518 = 0.2106. Taking 0.04 straight off R would miss the
  // tolerance.
  EXPECT_NEAR(g.y_start[0], (R * c - 0.04) / c, 1e-12);
  EXPECT_NEAR(g.z_start[0], 0.0, 1e-12);
}

TEST(Querschnitt, RingOpeningAndInnerDiameterLimit) {
  Data s;
  s.q().kind = kQuerschnittKreisring;
  s.q().start.dimension1 = 0.6;
  s.q().start.dimension2 = 0.59;  // above D - a - ai = 0.54
  s.q().layout = 1;
  Update_Querschnitt_Geometrie(&s.q());
  // The update writes the limited inner diameter back into the input field: 0.6 − 0.04 − 0.02 =
  // 0.54. The area below is computed with this value, not with the 0.59 entered.
  EXPECT_NEAR(s.q().start.dimension2, 0.54, 1e-12);
  EXPECT_EQ(s.q().opening_count, 1);
  EXPECT_NEAR(Get_Abschnitt_Flaeche_At(&s.d, 0.0), kPi * (0.09 - 0.27 * 0.27), 1e-12);
  ASSERT_EQ(s.q().group_count, 2);
  EXPECT_STREQ(s.q().groups[0].name, "Umfang (aussen)");
  EXPECT_STREQ(s.q().groups[1].name, "Umfang (innen)");
  // The inner bars lie outside the opening, by ai.
  const double R = Equal_Area_Radius(0.27), c = std::cos(kPi / 32);
  // Same conversion as for the outer bars, but outwards: 0.2709 + 0.02 / 0.99518 = 0.2910.
  EXPECT_NEAR(s.q().groups[1].y_start[0], (R * c + 0.02) / c, 1e-12);
}

TEST(Querschnitt, PolygonBackToCircleTakesTheLastDiameter) {
  Data s;
  s.q().kind = kQuerschnittPolygon;
  Update_Querschnitt_Geometrie(&s.q());
  EXPECT_NEAR(s.q().start.dimension1, 0.5, 1e-12);  // width of the rectangle it was
  s.q().kind = kQuerschnittKreis;
  Update_Querschnitt_Geometrie(&s.q());
  // The polygon's width 0.5 is not carried over as a diameter.
  EXPECT_EQ(s.q().start.dimension1, 50.0) << "no circle built before: the start value";
}

TEST(Querschnitt, ScaledCopyAndCompare) {
  Data a, b;
  // The destination comes first, the source second. Compare answers 0 for equal and 1 for
  // different.
  Copy_Querschnitt_Skaliert(&b.q(), &a.q(), 1.0);
  EXPECT_EQ(Compare_Querschnitt(&a.q(), &b.q()), 0);
  Copy_Querschnitt_Skaliert(&b.q(), &a.q(), 100.0);
  EXPECT_EQ(Compare_Querschnitt(&a.q(), &b.q()), 1);
  // Two rings that differ only in a point of the opening's end outline.
  Data r1, r2;
  Set_Kreisring_Querschnitt(&r1.q(), 0.6, 0.4, 0.6, 0.4);
  Copy_Querschnitt_Skaliert(&r2.q(), &r1.q(), 1.0);
  ASSERT_GT(r1.q().opening_count, 0);
  EXPECT_EQ(Compare_Querschnitt(&r1.q(), &r2.q()), 0);
  // Start outline, bars and dimensions stay equal, so the difference can come from the end opening
  // alone.
  r2.q().end.opening_y[0][1] += 0.001;
  EXPECT_EQ(Compare_Querschnitt(&r1.q(), &r2.q()), 1) << "the openings count";
  // b still holds the copy made with the factor 100, so lengths of 0.21, 0.04 and 0.5 read as 21,
  // 4 and 50.
  EXPECT_NEAR(b.q().groups[0].y_start[0], 21.0, 1e-9);
  EXPECT_NEAR(b.q().a, 4.0, 1e-12);
  EXPECT_NEAR(b.q().start.equivalent[0], 50.0, 1e-12);
  // The second group is switched on by hand, without a geometry update, since the sum needs just
  // areas and kinds. Kind 1 goes to the lines, the other group to the points: 2e-4 + 1e-4 = 3e-4.
  a.q().groups[0].second_area = 2e-4;
  a.q().groups[0].kind = 1;
  a.q().group_count = 2;
  a.q().groups[1].second_area = 1e-4;
  double lines = 0, points = 0;
  EXPECT_NEAR(Sum_Bewehrungsgruppen(&a.d, &lines, &points), 3e-4, 1e-15);
  EXPECT_NEAR(lines, 2e-4, 1e-15);
  EXPECT_NEAR(points, 1e-4, 1e-15);
}

// The destructor frees the member even when a failed ASSERT leaves the test early.
struct Member {
  BeamMember m{};
  Member() {
    Reset_All_State();
    Init_BeamMember(&m, &Vank_MemberOps, nullptr);
  }
  ~Member() { Free_BeamMember(&m); }
};

TEST(MemberSection, CircleForTheBeamEngine) {
  // D = 0.88 m: A = π 88² / 4 = 6082.12 cm², I of the 32-gon of equal area
  // 2 943 772 cm⁴, It = π 88⁴ / 32 = 5 887 495 cm⁴.
  Member a;
  AbschnittQuerschnitt& q = a.m.data->querschnitt;
  q.kind = kQuerschnittKreis;
  q.start.dimension1 = 0.88;
  Update_Querschnitt_Geometrie(&q);
  MemberProps p{};
  ASSERT_EQ(Get_Abschnitt_Properties_At(&a.m, 0.5, nullptr, &p), 1);
  EXPECT_NEAR(p.area, 6082.12, 0.005);
  EXPECT_NEAR(p.i1, Polygon32_Inertia(44.0), 1e-4);
  EXPECT_NEAR(p.i1, 2943772.0, 0.5);
  // The true circle would give π 88⁴ / 64 = 2 943 748, about 24 less, so the tolerance of 0.5
  // tells the polygon from the circle. The torsion value below does follow the true circle.
  EXPECT_NEAR(p.i2, 2943772.0, 0.5);
  EXPECT_NEAR(p.it, 5887495.0, 0.5);
  EXPECT_NEAR(p.ys, 0.0, 1e-9);
  EXPECT_NEAR(p.y_max, Equal_Area_Radius(44.0), 1e-9);
  Set_Vank_Concrete_Modulus(3.0e7);  // E 30000 N/mm²
  MemberStiffness k{};
  ASSERT_EQ(Get_Abschnitt_Stiffness(&a.m, &k), 1);
  EXPECT_EQ(k.e_modulus, 3.0e7);
  // G = E / 2.4, which is 3.0e7 / 2.4 = 1.25e7.
  EXPECT_NEAR(k.g_modulus, 1.25e7, 1e-6);
  EXPECT_EQ(k.varies, 0);
  // The flag alone makes the stiffness vary; no geometry update is needed for it.
  q.tapered = 1;
  Get_Abschnitt_Stiffness(&a.m, &k);
  EXPECT_EQ(k.varies, 1);
  // The modulus is shared state and not the member's, so the reset brings the default back for a
  // member that already exists.
  Reset_All_State();
  Get_Abschnitt_Stiffness(&a.m, &k);
  EXPECT_EQ(k.e_modulus, kDefaultConcreteModulus);
}

TEST(MemberSection, RingKeepsTheCentroidAndSubtractsTheOpening) {
  Member a;
  AbschnittQuerschnitt& q = a.m.data->querschnitt;
  q.kind = kQuerschnittKreisring;
  q.start.dimension1 = 0.6;
  q.start.dimension2 = 0.4;
  Update_Querschnitt_Geometrie(&q);
  MemberProps p{};
  ASSERT_EQ(Get_Abschnitt_Properties_At(&a.m, 0.0, nullptr, &p), 1);
  EXPECT_NEAR(p.area, kPi * (900.0 - 400.0), 1e-9);
  EXPECT_NEAR(p.ys, 0.0, 1e-9);
  EXPECT_NEAR(p.zs, 0.0, 1e-9);
  EXPECT_NEAR(p.i1, Polygon32_Inertia(30.0) - Polygon32_Inertia(20.0), 1e-4);
  EXPECT_NEAR(p.it, kPi * (std::pow(60.0, 4) - std::pow(40.0, 4)) / 32, 1e-6);
}

TEST(MemberSection, TaperedRectangleInterpolates) {
  Member a;
  AbschnittQuerschnitt& q = a.m.data->querschnitt;
  q.tapered = 1;
  q.end.dimension1 = 0.7;
  q.end.dimension2 = 0.3;
  Update_Querschnitt_Geometrie(&q);
  MemberProps p{};
  ASSERT_EQ(Get_Abschnitt_Properties_At(&a.m, 0.5, nullptr, &p), 1);
  EXPECT_NEAR(p.area, 60.0 * 30.0, 1e-9);
  // Shows that the dimensions are interpolated and not the inertias: b = 60 gives 540 000 cm⁴,
  // while the mean of both ends would be 585 000. The area cannot tell, as both ways give 1800
  // cm².
  EXPECT_NEAR(p.izz, 30.0 * std::pow(60.0, 3) / 12, 1e-6);
}

TEST(Querschnitt, GroupsOfTheWholeChain) {
  vank_testing::Section_Chain chain({2.0, 3.0, 1.0});
  chain.Data(1).querschnitt.group_count = 3;
  // The chain's members array keeps the object, so the pointer can be cleared here and put back
  // below.
  chain.sections[2]->member = nullptr;  // a section without design data
  EXPECT_EQ(Count_Bewehrungsgruppen_Gesamt(), 1 + 3);
  chain.sections[2]->member = chain.members[2].get();
  EXPECT_EQ(Count_Bewehrungsgruppen_Gesamt(), 1 + 3 + 1);
}

}  // namespace
