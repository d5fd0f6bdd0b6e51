/*
 * Pins down the section description from an empty record up to a table profile with computed
 * values. The plain tests start from a cleared description, set the fields a function needs and
 * compare the result with hand-worked numbers, often just inside and just outside a tolerance. The
 * fixture tests go through the named profile lookup, which also runs the check, so they exercise
 * dimensions, section values and material together. A failed lookup is covered as well, including
 * the state it leaves behind.
 */
#include "steel/stbeschr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "steel/stmaterial.h"
#include "steel/stwerte.h"
#include "tarvextr/testing/profil_testing.h"

namespace stbeschr_test {

// A bare local would hold indeterminate values. Clearing it first lets a test set just the fields
// it needs and rely on zeros elsewhere.
Querschnittsbeschreibung Fresh() {
  Querschnittsbeschreibung d;
  Init_Querschnittsbeschreibung(&d);
  return d;
}

TEST(Querschnittsbeschreibung, InitCopyCompare) {
  Querschnittsbeschreibung a = Fresh(), b = Fresh();
  EXPECT_EQ(a.kind, 0);
  EXPECT_EQ(a.shape, 0u);
  EXPECT_EQ(std::string(a.name), std::string(39, ' '));
  EXPECT_EQ(Compare_Querschnittsbeschreibung(&a, &b), 1);
  EXPECT_EQ(Compare_Querschnittsbeschreibung(&a, nullptr), 0);

  a.shape = b.shape = kQfI;
  a.h = b.h = 300;
  a.A = 5000;  // value fields do not count
  EXPECT_EQ(Compare_Querschnittsbeschreibung(&a, &b), 1);
  b.h = 300.02;  // dimensions count beyond 0.01
  EXPECT_EQ(Compare_Querschnittsbeschreibung(&a, &b), 0);
  // A difference of 0.005 stays within the 0.01 tolerance, so the pair counts as equal again.
  b.h = 300.005;
  EXPECT_EQ(Compare_Querschnittsbeschreibung(&a, &b), 1);

  // Left uninitialised on purpose: the copy has to initialise its target itself.
  Querschnittsbeschreibung c;
  Copy_Querschnittsbeschreibung(&a, &c);
  EXPECT_EQ(c.A, 5000);
  EXPECT_EQ(Compare_Querschnittsbeschreibung(&a, &c), 1);
}

// Corner sizes: rolled r, r, r2; a weld a·√2 unless welded through; a
// fillet that does not fit the flange is dropped.
TEST(Querschnittsbeschreibung, CornerSizes) {
  // Row "fillet too wide": the top outstand is (100 − 10)/2 = 45, less than r = 50, so the top
  // corner becomes 0. The bottom flange stays 200 wide in every row, its outstand of 95 takes the
  // 50, and the bottom corner survives.
  struct Case {
    const char* name;
    uint32_t shape;
    int rolled, through_o;
    double ao, r, r2, bo;
    double top, bottom, second;
  } cases[] = {
      {"welded through", kQfI, 0, 1, 5, 0, 0, 200, 0, 0, 0},
      {"welded", kQfI, 0, 0, 5, 0, 0, 200, 5 * std::sqrt(2.0), 0, 0},
      {"rolled", kQfI, 1, 0, 0, 12, 6, 200, 12, 12, 6},
      {"fillet too wide", kQfI, 1, 0, 0, 50, 0, 100, 0, 50, 0},
      {"channel", kQfU, 1, 0, 0, 12, 6, 100, 12, 0, 6},
      {"welded angle", kQfL, 0, 0, 5, 0, 0, 100, 0, 0, 0},
      {"tube", kQfRohr, 1, 0, 0, 12, 6, 100, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Querschnittsbeschreibung d = Fresh();
    d.shape = c.shape, d.rolled = c.rolled, d.through_o = c.through_o;
    d.ao = c.ao, d.au = 0, d.r = c.r, d.r2 = c.r2, d.tw = 10, d.bo = c.bo, d.bu = 200;
    // Uninitialised on purpose: the tube row expects three zeros, so the function must write its
    // outputs even for a shape without corners.
    double t, b, s;
    Get_Querschnitt_Ausrundungen(&d, &t, &b, &s);
    EXPECT_NEAR(t, c.top, 1e-9) << c.name;
    EXPECT_NEAR(b, c.bottom, 1e-9) << c.name;
    EXPECT_NEAR(s, c.second, 1e-9) << c.name;
  }
}

// α, β of the solid rectangle: n = 2 gives 0.229 and 0.246 (table values).
TEST(Querschnittsbeschreibung, TorsionOfARectangle) {
  double Wt = 0;
  EXPECT_NEAR(Calc_Torsion_Rechteck_Stahl(10, 20, &Wt), 0.229 * 1000 * 20, 1e-9);
  EXPECT_NEAR(Wt, 0.246 * 100 * 20, 1e-9);
  // Swapping the sides gives the same 0.229·10³·20 = 4580, so the order of the arguments does not
  // matter; the torsional modulus may be omitted.
  EXPECT_NEAR(Calc_Torsion_Rechteck_Stahl(20, 10, nullptr), 4580, 1e-9);
  // At a ratio of 20 the factor has reached its limit 0.333, giving 0.333·1³·20 = 6.66.
  EXPECT_NEAR(Calc_Torsion_Rechteck_Stahl(1, 20, nullptr), 0.333 * 20, 1e-9);
  // n = 4: α = 0.281 (flat bar 40 × 10).
  EXPECT_NEAR(Calc_Torsion_Rechteck_Stahl(10, 40, nullptr), 11240, 1e-9);
  // Wt still holds 492 from the first call. A side below 0.001 must overwrite it with 0 rather
  // than leave the old value.
  EXPECT_EQ(Calc_Torsion_Rechteck_Stahl(0.0005, 40, &Wt), 0.0);
  EXPECT_EQ(Wt, 0.0);
}

TEST(Querschnittsbeschreibung, FamiliesThicknessAndNames) {
  EXPECT_EQ(Is_Querschnittsfamilie(9, 8), 1);
  EXPECT_EQ(Is_Querschnittsfamilie(12, 6), 1);
  EXPECT_EQ(Is_Querschnittsfamilie(4, 16), 0);
  EXPECT_EQ(Is_Querschnittsfamilie(4, 13), 1);
  EXPECT_EQ(Is_Querschnittsfamilie(3, 3), 1);

  Querschnittsbeschreibung d = Fresh();
  d.shape = kQfFlach, d.h = 100, d.tw = 10;
  EXPECT_EQ(Get_Querschnitt_Blechdicke(&d), 10);
  d.shape = kQfI, d.tw = 10, d.to = 20, d.tu = 25;
  EXPECT_EQ(Get_Querschnitt_Blechdicke(&d), 25);
  // A description with values only has no plates, so the thickness is 0 although tw, to and tu are
  // still filled in.
  d.kind = 2;
  EXPECT_EQ(Get_Querschnitt_Blechdicke(&d), 0);

  // The type letter moves behind the digits while blanks keep their place: "HEB300  " becomes
  // "HE300B  " at the same length. A further letter after the digits, as in "HEA280X", blocks the
  // rewrite.
  struct Case {
    const char* in;
    const char* out;
  } names[] = {{"HEA280", "HE280A"}, {"hea 300", "HE 300A"}, {"HEA280X", "HEA280X"},
               {"HE280A", "HE280A"}, {"IPE300", "IPE300"},   {"HEB300  ", "HE300B  "}};
  for (const Case& c : names) {
    char name[40];
    std::snprintf(name, sizeof name, "%s", c.in);
    Normalize_Profilname(name);
    EXPECT_EQ(std::string(name), c.out) << c.in;
  }
  EXPECT_EQ(std::string(Get_Querschnittsform_Name(15)), "½I-Profil");
}

TEST(Querschnittsbeschreibung, GradeCodes) {
  Stahlparameter m;
  Init_Stahlparameter(&m);
  // The same index 2 is read through different lists: kind 0 gives 7 with the 0x10000 bit set,
  // kind 1 gives plain 7, and aluminium has no steel grade code.
  m.index = 2;
  EXPECT_EQ(Get_Querschnitt_Stahlguete_Code(&m), 7 | 0x10000);
  m.kind = 1;
  EXPECT_EQ(Get_Querschnitt_Stahlguete_Code(&m), 7);
  m.kind = 2;
  EXPECT_EQ(Get_Querschnitt_Stahlguete_Code(&m), -1);
  m.kind = 0, m.user = 1;  // no user grade registered yet: names none
  EXPECT_EQ(Get_Querschnitt_Stahlguete_Code(&m), -1);
}

TEST(Querschnittsbeschreibung, OutlineAndHelpers) {
  Querschnittsbeschreibung d = Fresh();
  d.shape = kQfI, d.h = 300, d.tw = 10, d.bo = d.bu = 200, d.to = d.tu = 20;
  // The flange widths and the depth count twice, less the web thickness twice: 2·690 = 1380.
  EXPECT_NEAR(Calc_Querschnitt_Umfang(&d), 2 * (200 + 200 + 300 - 10), 1e-9);
  d.shape = kQfTrapez, d.bo = 100, d.bu = 100, d.h = 50;
  EXPECT_NEAR(Calc_Querschnitt_Umfang(&d), 300, 1e-9);
  EXPECT_EQ(Calc_Trapezflaeche(2, 3, 5), 8);
  // c exceeds b by just 0.0005, below the 0.001 threshold, so the plain product 2·3 applies
  // instead of the mean width.
  EXPECT_EQ(Calc_Trapezflaeche(2, 3, 3.0005), 6);
  d.shape = kQfI, d.bo = 200, d.to = 15, d.bu = 100, d.tu = 5, d.ao = 4, d.au = 0;
  Set_Gleiche_Flansche(&d);
  EXPECT_EQ(d.bu, 200);
  EXPECT_EQ(d.tu, 15);
  EXPECT_EQ(d.au, 4);
}

class QuerschnittProfil : public profil_testing::Shipped_Table_Test {};

// IPE300 of EN 10365: 300 × 150 × 7.1 × 10.7, r 15. With the spandrels as
// point areas (1 − π/4)·r² at 0.22337·r from the corner:
//   A   = 7.1·278.6 + 2·150·10.7 + 4·48.29 = 5381.20 mm²
//   Avz = A − 2·150·10.7 + 7.1·10.7 + 2·15·10.7 = 2568.17 (EN 1993-1-1 6.2.6(3)a)
//   Iy  = 2·(150·10.7³/12 + 1605·144.65²) + 7.1·278.6³/12 + 4·48.29·135.95²
//       = 8355.96 cm⁴
//   dw  = 300 − 21.4 − 30 = 248.6; cf = (150 − 7.1)/2 − 15 = 56.45
TEST_F(QuerschnittProfil, IPE300FromTheTable) {
  Querschnittsbeschreibung d = Fresh();
  // Fresh leaves the material cleared, so it is set up before the profile call, whose check
  // evaluates the strength.
  Init_Stahlparameter(&d.material);
  ASSERT_EQ(Set_Querschnitt_Profil(&d, "IPE300"), 0);
  EXPECT_EQ(d.kind, 1);
  EXPECT_EQ(d.shape, kQfI);
  EXPECT_EQ(d.rolled, 1);
  const double want[7] = {300, 150, 150, 7.1, 10.7, 10.7, 15};
  const double got[7] = {d.h, d.bo, d.bu, d.tw, d.to, d.tu, d.r};
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << i;
  EXPECT_NEAR(d.A, 5381.20, 0.01);
  EXPECT_NEAR(d.Iy, 8355.96e4, 50);  // half a unit of the second decimal in cm⁴
  EXPECT_NEAR(d.dw, 248.6, 1e-4);
  EXPECT_NEAR(d.cfo, 56.45, 1e-4);
  EXPECT_NEAR(d.Avz, 2568.17, 0.01);
  EXPECT_NEAR(d.Avy, d.A - d.Avz, 1e-9);
  EXPECT_NEAR(d.zs, 150, 1e-6);
  // y runs from the reference edge towards negative values, so the centroid of a 150 wide flange
  // lies at −75.
  EXPECT_NEAR(d.ys, -75, 1e-3);
  EXPECT_EQ(d.Iyz, 0.0);
  EXPECT_EQ(d.symmetric, 1);
  EXPECT_NEAR(d.material.fy, 235, 1e-9);
  // Rolled I with r above every thickness: 1.3 × the model's torsion constant.
  EXPECT_NEAR(d.IT, 1.3 * 157018.9, 0.5);
  // W_pl,y of the real outline: EN 10365 628.4 cm³.
  EXPECT_NEAR(d.Wply, 628.4e3, 0.005 * 628.4e3);
  // Flanges 10.7·150²/2 = 120375, web 278.6·7.1²/4 = 3511 and fillets 193.16·6.90 = 1333 add up to
  // about 125.2 cm³.
  EXPECT_NEAR(d.Wplz, 125.2e3, 0.01 * 125.2e3);
}

TEST_F(QuerschnittProfil, UnknownNameAndFamilies) {
  Querschnittsbeschreibung d = Fresh();
  Init_Stahlparameter(&d.material);
  EXPECT_EQ(Set_Querschnitt_Profil(&d, "XYZ"), 1);
  EXPECT_EQ(d.kind, 1);
  EXPECT_EQ(d.shape, 0u);
  EXPECT_EQ(d.h, 0.0);
  EXPECT_EQ(d.material.fy, 0.0);  // cleared
  EXPECT_EQ(std::string(d.name).substr(0, 3), "???");

  // Reuses the description after the failed lookup, with its material still cleared; the lookup
  // must recover from that state.
  ASSERT_EQ(Set_Querschnitt_Profil(&d, "HEB300"), 0);
  EXPECT_EQ(d.shape, kQfH);  // 'H' of the I family
  EXPECT_EQ(std::string(d.name).substr(0, 6), "HE300B");

  // Shape 0 asks for the family's default and is overwritten; a shape already set is only tested
  // for membership.
  uint32_t shape = 0;
  EXPECT_EQ(Is_Profil_Querschnittsform("IPE300", &shape), 1);
  EXPECT_EQ(shape, kQfI);
  shape = kQfW;
  EXPECT_EQ(Is_Profil_Querschnittsform("IPE300", &shape), 1);
  shape = kQfRohr;
  EXPECT_EQ(Is_Profil_Querschnittsform("IPE300", &shape), 0);
  EXPECT_EQ(Init_Beispiel_HE280A(&d), 0);
  // The number in the name is not the depth: an HE280A is 270 mm high.
  EXPECT_NEAR(d.h, 270, 1e-4);
}

}  // namespace stbeschr_test
