/*
 * Checks the column-imperfection services, from the formulas of the standards up to the printed
 * chapter, against hand-worked numbers. The formula tests fill a direction record of their own,
 * while the tests of direction, pre-deformation and text write into the shared records behind
 * Get_Column_Direction, where those services find their input. Lambdas installed through
 * Set_Column_Calc_Hooks take the place of the frame and the calculation run, so they must be set
 * before the service under test is called. Printed text is captured as a string and searched for
 * expected fragments.
 */
#include "bexalib/colimp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bexalib/testing/test_chain.h"
#include "itools/olinotat.h"
#include "itools/screen.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace colimp_test {

constexpr double kPi = 3.14159265358979323846;

TEST(ColumnImperfections, TimberPerEn1995) {
  // EN 1995-1-1 5.4.4: theta = 0.005, times sqrt(5 / h) above 5 m; the bow
  // e = theta l0 / 2, at least 0.0025 L (then theta = 2 e / l0).
  struct Case {
    const char* name;
    double length, l0, theta, e;
  } cases[] = {
      // 4 m: factor 1; e = 0.005 * 4 / 2 = 0.01 = 0.0025 * 4.
      {"4 m", 4.0, 4.0, 0.005, 0.01},
      // 9 m: 0.005 sqrt(5/9) = 0.0037268; e = 0.0037268 * 13.5 / 2 = 0.025156.
      {"9 m", 9.0, 13.5, 0.005 * std::sqrt(5.0 / 9.0), 0.005 * std::sqrt(5.0 / 9.0) * 6.75},
      // 9 m with l0 = 9 m: 0.016771 < 0.0025 * 9 = 0.0225, theta = 0.045 / 9 = 0.005.
      {"minimum bow", 9.0, 9.0, 0.005, 0.0225},
  };
  for (const Case& c : cases) {
    Column_Direction d{};
    d.l0 = c.l0;
    // Material kind 2 selects the timber rule ahead of the standard, so the 0.0 passed for
    // theta0_n plays no part.
    Column_Direction_Imperfektion(&d, c.length, 2, 4, 0.0);
    EXPECT_NEAR(d.theta, c.theta, 1e-12) << c.name;
    EXPECT_NEAR(d.e, c.e, 1e-12) << c.name;
  }
  // The 9 m case again, against values rounded to three figures. The tolerances are half a unit of
  // the last digit: 0.0037268 is 3.2e-6 from 0.00373, and 0.025156 is 4.4e-5 from 0.0252.
  Column_Direction d{};
  d.l0 = 13.5;
  Column_Direction_Imperfektion(&d, 9.0, 2, 4, 0.0);
  EXPECT_NEAR(d.theta, 0.00373, 5e-6);
  EXPECT_NEAR(d.e, 0.0252, 5e-5);
}

TEST(ColumnImperfections, ConcretePerEn1992AndDin1045) {
  // EN 1992-1-1 5.2 (5): alpha_h = 2 / sqrt(l) in [2/3, 1], theta = alpha_h / 200.
  Column_Direction d{};
  d.l0 = 8.0;
  // theta0_n is the N of theta0 = 1/N, so 200.0 stands for a base inclination of 1/200.
  Column_Direction_Imperfektion(&d, 16.0, 0, 4, 200.0);
  EXPECT_NEAR(d.alpha_h, 2.0 / 3.0, 1e-12) << "2 / 4 = 0.5 raised to 2/3";
  EXPECT_NEAR(d.theta, 1.0 / 300.0, 1e-12);
  // The bow follows the effective length and not the column length: theta l0 / 2 = (1/300) * 8 / 2
  // = 8/600, although the column is 16 m long.
  EXPECT_NEAR(d.e, 8.0 / 600.0, 1e-12);
  // The record is reused: l0 stays 8 and the call overwrites the results of the previous one.
  Column_Direction_Imperfektion(&d, 2.0, 0, 4, 200.0);
  EXPECT_NEAR(d.theta, 1.0 / 200.0, 1e-12) << "2 / sqrt 2 capped at 1";
  // DIN 1045-1: 0.01 / sqrt(l), at most 0.005: 9 m gives 0.00333.
  Column_Direction_Imperfektion(&d, 9.0, 0, 1, 0.0);
  EXPECT_NEAR(d.theta, 0.01 / 3.0, 1e-12);
}

TEST(ColumnImperfections, EffectiveLengthFactors) {
  // EN 1992-1-1 (5.15), (5.16): pinned ends (k = inf) braced 1, fixed ends
  // (k = 0) braced 0.5; a sway cantilever (k1 = 0, k2 = inf) 2.
  EXPECT_NEAR(Column_Beta(1, 1e12, 1e12), 1.0, 1e-9);
  // With k = 0 both factors under the root of the braced formula are 1, which leaves its leading
  // 0.5.
  EXPECT_NEAR(Column_Beta(1, 0.0, 0.0), 0.5, 1e-12);
  // The product term decides here: (1 + 0)(1 + 1) = 2, while the root term is only 1. 1e12 stands
  // in for an infinite k, hence the wider tolerance.
  EXPECT_NEAR(Column_Beta(0, 0.0, 1e12), 2.0, 1e-9);
  // Two fixed ends make the quotient k1 k2 / (k1 + k2) of the sway formula 0 / 0, so this case
  // also demands a finite result.
  EXPECT_NEAR(Column_Beta(0, 0.0, 0.0), 1.0, 1e-12);
}

TEST(ColumnImperfections, GoverningDirection) {
  Column_Direction* a = Get_Column_Direction(0);
  Column_Direction* b = Get_Column_Direction(1);
  a->ncr = 2000.0;
  b->ncr = 1000.0;
  // Deflection along b, r = 2: halfway between pi/2 and the weak axis 0.
  double out = 0.0;
  // The deflection (0, 0.01) points to pi/2. The share of the weak axis grows from 0 at r = 1 to 1
  // at r = 3, so r = 2 gives 0.5 and the angle pi/4.
  EXPECT_NEAR(Column_Imperfektion_Direction(0.0, 0.01, &out), kPi / 4.0, 1e-12);
  EXPECT_EQ(out, -999.99);
  // Ncr of A is still the larger, so the weak axis lies on 0 or pi, and the negative a picks pi.
  EXPECT_EQ(Column_Weak_Axis_Angle(-0.01, 0.0), kPi);
  // 2000 / 500 = 4 lies beyond the upper limit of 3, where the deflection no longer has a share in
  // the angle.
  b->ncr = 500.0;
  EXPECT_NEAR(Column_Imperfektion_Direction(0.0, 0.01, nullptr), 0.0, 1e-12) << "r = 4: the weak axis";
  // Equal loads give r = 1, so there is no weak axis to turn towards and the angle of the
  // deflection stands unchanged.
  b->ncr = 2000.0;
  EXPECT_NEAR(Column_Imperfektion_Direction(-0.01, -0.01, nullptr), 1.25 * kPi, 1e-12) << "equal: the deflection";
  Set_Column_Default_Direction(0.3);
  // A zero deflection has no angle of its own, so the stored default direction comes back exactly.
  EXPECT_EQ(Column_Imperfektion_Direction(0.0, 0.0, nullptr), 0.3);
  double s, c;
  Split_Column_Imperfektion(kPi / 2.0, &s, &c);
  EXPECT_NEAR(s, 1.0, 1e-12);
}

TEST(ColumnImperfections, BracedAndSwayPreDeformations) {
  Column_Direction* a = Get_Column_Direction(0);
  a->braced = 1;
  a->e = 0.01;
  a->theta = 0.005;
  test_chain::Chain chain;
  chain.Build({4.0, 0.0});
  Column_Length(nullptr);
  double v[3];
  // With e = 0.01 and L = 4 the braced form gives 4e/L = 0.01 at the ends, with opposite signs,
  // and no offset.
  Get_Column_Imperfektion_Values(0, v);
  EXPECT_DOUBLE_EQ(v[0], -0.01);
  EXPECT_DOUBLE_EQ(v[1], 0.01) << "opposite rotations of a bow";
  EXPECT_EQ(v[2], 0.0);
  EXPECT_EQ(Get_Column_Imperfektion_Offset(0), 0.0);
  // The same record read as a sway direction: the third value now carries e, which a braced
  // direction reports as 0.
  a->braced = 0;
  Get_Column_Imperfektion_Values(0, v);
  EXPECT_EQ(v[2], 0.01);
}

TEST(ColumnImperfections, UnitMomentRunThatDoesNotGoFails) {
  // During a calculation the unit-moment run is refused: the buckling
  // lengths fail instead of reading the running calculation's results, and
  // the current actions stay.
  test_chain::Chain chain;
  chain.Build({4.0, 0.0});
  Einwirkungen* before = Current_Einwirkungen();
  // Static, because the hooks are plain function pointers: a lambda converts to one only without
  // captures, and it can reach a static local without capturing it.
  static int rotation_calls;
  // The static outlives the test body, so a repeated run in the same process must start from 0
  // again.
  rotation_calls = 0;
  Column_Calc_Hooks hooks{};
  hooks.run_for_actions = [] { return 1; };
  // Counts the call, stores a rotation and reports a result. If the service asked for rotations
  // despite the refused run, the counter would show it.
  hooks.rotation = [](int, double* value) { return ++rotation_calls, *value = 1.0, 1; };
  Set_Column_Calc_Hooks(&hooks);
  EXPECT_EQ(Calc_Column_Buckling_Lengths(0), 1);
  EXPECT_EQ(Calc_Column_Imperfektionen(0, 1.0), 1);
  EXPECT_EQ(rotation_calls, 0);
  // A failed run clears the records, so no length of an earlier analysis can be taken for a
  // current one.
  EXPECT_EQ(Get_Column_Buckling_Length(0), 0.0);
  EXPECT_EQ(Current_Einwirkungen(), before);

  // A run that goes: the unit moments sit in four load cases of their own
  // while it runs; k from each case's rotation.
  hooks.run_for_actions = [] {
    // Looks at the actions that are current during the run. Any count other than four load cases
    // in the first action makes the hook return 1, which then surfaces as a failure of
    // Calc_Column_Buckling_Lengths below.
    const Einwirkung* unit = Get_Einwirkung(Current_Einwirkungen(), 0);
    return unit && Count_Lastfaelle_Of_Einwirkung(unit) == 4 ? 0 : 1;
  };
  // A rotation of 0 under the unit moment means a rigid end restraint, hence k = 0 at head and
  // foot.
  hooks.rotation = [](int, double* value) { return *value = 0.0, 1; };
  Set_Column_Calc_Hooks(&hooks);
  EXPECT_EQ(Calc_Column_Buckling_Lengths(0), 0);
  // Rigid ends (k = 0) of a sway column: beta = max(1, 1) = 1.
  EXPECT_DOUBLE_EQ(Get_Column_Buckling_Length(0), 4.0);
  // The temporary actions must be gone after a successful run too, not just after a refused one.
  EXPECT_EQ(Current_Einwirkungen(), before);
}

using testing_files::Written;

// Namespace-scope values, since the hook lambdas cannot capture the arguments of
// Install_Text_Hooks.
int g_variant = 6;
int g_material = 0;

void Install_Text_Hooks(int material, int variant) {
  g_material = material;
  g_variant = variant;
  Column_Calc_Hooks hooks{};
  hooks.material_kind = [] { return g_material; };
  hooks.program_variant = [] { return g_variant; };
  Set_Column_Calc_Hooks(&hooks);
}

TEST(ColumnImperfections, DirectionTextFollowsTheEulerRatio) {
  // The ratio is always the larger load over the smaller, so it is at least 1. A ratio of exactly
  // 3 already belongs to the weak axis, and direction A is printed as X-Achse for variant 6 but as
  // Z-Achse for variant 3.
  struct Case {
    const char* name;
    double ncr_a, ncr_b;
    int variant;
    double ratio;
    std::vector<std::string> lines;
  } cases[] = {
      {"equal Euler loads", 1000.0, 1000.0, 6, 1.0,
       {"N╬\\Ki,y╬r/N╬\\Ki,z╬r = 1.00 ê immer in Richtung der Verformung aus planmäßiger Last."}},
      {"A four times B", 4000.0, 1000.0, 6, 4.0,
       {"N╬\\Ki,z╬r/N╬\\Ki,y╬r = 4.00 > 3 ê immer in Richtung der geringsten Knicksicherheit (Y-Achse)"}},
      {"B three times A", 1000.0, 3000.0, 6, 3.0,
       {"N╬\\Ki,y╬r/N╬\\Ki,z╬r = 3.00 = 3 ê immer in Richtung der geringsten Knicksicherheit (X-Achse)"}},
      {"between, pile variants", 1000.0, 2000.0, 3, 2.0,
       {"mit ║╬\\Last╬r : Richtung infolge Last,  ║╬\\Knick╬r : Richtung der schwachen Achse",
        "1 < N╬\\Ki,y╬r/N╬\\Ki,z╬r = 2.00 < 3 ê Interpolation zwischen Verformungsrichtung und schwacher Achse:",
        "Die massgebende Richtung wird interpoliert zwischen der Richtung der Verformung infolge planmäßiger",
        "Last und der Richtung der geringsten Knicksicherheit (Z-Achse)."}},
  };
  for (const Case& c : cases) {
    Install_Text_Hooks(0, c.variant);
    Get_Column_Direction(0)->ncr = c.ncr_a;
    Get_Column_Direction(1)->ncr = c.ncr_b;
    double r = 0.0;
    // Takes the return value out through the captured r while the text goes to the file, so one
    // call checks both.
    const std::string out = Written([&](FILE* f) { r = Write_Imperfektion_Direction_Text(f); });
    EXPECT_DOUBLE_EQ(r, c.ratio) << c.name;
    for (const std::string& line : c.lines) EXPECT_NE(out.find(line), std::string::npos) << c.name << "\n" << out;
  }
}

TEST(ColumnImperfections, FiguresChapterDescribesBothDirections) {
  Column_Direction* a = Get_Column_Direction(0);
  Column_Direction* b = Get_Column_Direction(1);
  a->braced = 1;
  a->beta = 0.7;
  a->l0 = 2.8;
  a->theta = 0.005;
  a->e = 0.0125;  // cm: 1.25
  a->ncr = 4000.0;  // MN: 4.00
  a->ei = 3000.0;
  b->beta = 2.0;
  b->l0 = 8.0;
  b->theta = 0.005;
  b->e = 0.02;
  // 4000 / 1000 = 4 exceeds 3, which makes B the weak direction that the text below names as the
  // Y-Achse.
  b->ncr = 1000.0;
  b->ei = 6500.0;

  // Reference numbers are given in order of citation, so the list has to be empty for the timber
  // standard to appear as [1].
  Oli_Clear_References();
  Oli_Clear_Notation();
  Install_Text_Hooks(2, 6);
  const std::string timber = Written([](FILE* f) { Write_Imperfektion_Figures_Chapter(f, 2, 1); });
  for (const char* line :
       {"Imperfektionsfiguren", "Je Achsrichtung wird eine Imperfektionsfigur entsprechend [1], Abschnitt 5.4.4 ermittelt.",
        "Ersatzlänge ╗ = l╬\\0╬r/l", "Schiefstellung ░ = 0.005 bzw. ░ = 0.005╬/.╬r(5/h)╬/0.5╬r bei h > 5 m",
        "max. Vorverformung e = ░ ╬/.╬r 0.5╬/.╬rl╬\\0╬r",
        // Rows: beta, l0 m, theta, e cm, Ncr MN, EI MNm2 of the values set above.
        "Z        Krümmung         0.70    2.80  0.00500    1.25      4.00      3.00",
        "Y        Schiefstellung   2.00    8.00  0.00500    2.00      1.00      6.50",
        "Richtung der Imperfektion", "> 3 ê immer in Richtung der geringsten Knicksicherheit (Y-Achse)", "Knicklänge",
        "Biegesteifigkeit"})
    EXPECT_NE(timber.find(line), std::string::npos) << line << "\n" << timber;

  Oli_Clear_References();
  // A symbol left over from elsewhere: the chapter must print only its own notation, so this text
  // may not show up in the output.
  Oli_Add_Notation("x", "from an earlier chapter");
  Install_Text_Hooks(0, 6);
  const std::string concrete = Written([](FILE* f) { Write_Imperfektion_Figures_Chapter(f, 2, 0); });
  EXPECT_NE(concrete.find("Imperfektionsfigur entsprechend [1] bzw [2], Abschnitt 5.2. "), std::string::npos)
      << concrete;
  EXPECT_NE(concrete.find("Schiefstellung"), std::string::npos) << "the inclination sign in the notation";
  for (const char* absent : {"from an earlier chapter", "Imperfektionsfiguren", "Je Achsrichtung", "bzw. ░ = 0.005", "Knicklast",
                             "Richtung der Imperfektion", "MN"})
    EXPECT_EQ(concrete.find(absent), std::string::npos) << absent << "\n" << concrete;
}

TEST(ColumnImperfections, CollectiveWithALoadCaseOfItsOwnParameters) {
  EXPECT_EQ(Lastkollektiv_Has_Mode2_Lastfall(nullptr), 0);
  Einwirkungen* c = New_Einwirkungen();
  Einwirkung* g = Add_New_Einwirkung(c, 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
  Lastfall* plain = Add_New_Lastfall(g, 1, 1, 1, "g", 0, nullptr, nullptr);
  Lastfall* own = Add_New_Lastfall(g, 1, 2, 2, "imp", 0, nullptr, nullptr);
  Lastkollektiv* k = Create_Lastkollektiv(0, 1, 1, "LK 1");
  ASSERT_NE(k, nullptr);
  Add_Lastkollektiv_Entry(k, 1, g, 1.35, 1.0);
  Add_Lastkollektiv_Entry(k, 2, plain, 1.35, 1.0);
  EXPECT_EQ(Lastkollektiv_Has_Mode2_Lastfall(k), 0);
  // The load case now has parameter kind 2 and its action g is an entry, yet the answer stays 0:
  // an action entry does not count for the load cases below it.
  ASSERT_EQ(Set_Lastfall_Params(own, 2, nullptr), 1);
  EXPECT_EQ(Lastkollektiv_Has_Mode2_Lastfall(k), 0) << "not an entry of the collective";
  Add_Lastkollektiv_Entry(k, 2, own, 1.0, 1.0);
  EXPECT_EQ(Lastkollektiv_Has_Mode2_Lastfall(k), 1);
  // The collective goes first, since its entries refer to the action and load cases that are
  // released with the container.
  Free_Lastkollektiv(k);
  Free_Einwirkungen(c);
}

// The fire-design collectives take the stored factor: the kinds of class 3
// of the kind table, whose registered classes come first.
TEST(ColumnImperfections, FireDesignKindsTakeTheStoredFactor) {
  Set_Kind_Class(99, 3);  // a kind registered into the fire class
  Set_Kind_Class(82, 0);  // and a fire kind registered out of it
  const struct {
    const char* name;
    int kind;
    double want;
  } cases[] = {
      {"fire design 72", 72, 0.7},
      {"fire design 82, registered as class 0", 82, 1.0},
      {"registered as class 3", 99, 0.7},
      {"load-bearing capacity 31", 31, 1.0},
      {"no verification", 0, 1.0},
  };
  // Compared exactly, because the scale is the passed factor itself or 1, without arithmetic in
  // between.
  for (const auto& c : cases) EXPECT_EQ(Column_Imperfektion_Scale(c.kind, 0.7), c.want) << c.name;
}

}  // namespace
