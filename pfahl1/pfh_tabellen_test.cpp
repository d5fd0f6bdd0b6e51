/*
 * Checks the pile table lookups for base resistance, skin friction and allowable load against
 * fixed numbers. Small helpers build soil layers. The tests run rows of inputs and expected values
 * through the lookups, covering interpolation, held end values, the results for soils and editions
 * without values, and grid points of the EA-Pfähle tables. The editions are passed as numbers, in
 * the same order as the names checked near the end. The Simplex test also counts calls of a hint
 * hook, so it depends on installing the hook before the first lookup.
 */
#include "pfahl1/pfh_tabellen.h"

#include <gtest/gtest.h>

#include <cstring>

#include "pfahl1/pfh_hinweis_hooks.h"

namespace pfh_tabellen_test {

// Initialises the layer first and then overwrites four fields, so whatever else the struct holds
// keeps the state Init_BodenSchicht gives it. Setting the fields before the Init call would risk
// losing them.
BodenSchicht Layer(int type, double qc, double cu, double qu) {
  BodenSchicht l;
  Init_BodenSchicht(&l);
  l.Bodentyp = type;
  l.Qc = qc;
  l.Cu = cu;
  l.Qu = qu;
  return l;
}

// These three fill in just the strength that belongs to their soil kind and leave the other two at
// 0. A lookup reading the wrong strength would therefore work with 0 and miss the expected value.
BodenSchicht Sand(double qc) { return Layer(kNichtBindig, qc, 0, 0); }
BodenSchicht Clay(double cu) { return Layer(kBindig, 0, cu, 0); }
BodenSchicht Rock(double qu) { return Layer(kFelsig, 0, 0, qu); }

TEST(PfhTabellen, BoredBaseBlendsLowerAndUpperWithClampedFactor) {
  // EA-Pfähle 2012, bored pile, non-cohesive, q_c 15000, s/D 0.03: lower
  // 1350, upper 1800. f 0.5 -> (1350 + 1800) / 2 = 1575; f outside 0..1 is
  // clamped: 1.7 -> 1800, -0.2 -> 1350.
  const BodenSchicht sand = Sand(15000);
  // The row "quarter" expects 1350 + 0.25 · 450 = 1462.5, a point off the middle, so swapping the
  // lower and upper table would show up here though not in "mean".
  const struct {
    const char* name;
    double f;
    double want;
  } cases[] = {{"mean", 0.5, 1575}, {"above one", 1.7, 1800}, {"below zero", -0.2, 1350},
               {"quarter", 0.25, 1350 + 0.25 * 450}};
  // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the streamed name
  // tells which row it was.
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(Get_Spitzenwiderstand_Bohrpfahl(kErfahrungswerteEA2012, &sand, 0.03, c.f), c.want)
        << c.name;
}

// The lookups run while the case array is being initialised, and the loop at the end merely
// compares. The layers are named locals because the lookups take a pointer.
TEST(PfhTabellen, LookupsInterpolateAndHoldTheEnds) {
  const BodenSchicht sand5000 = Sand(5000), sand40000 = Sand(40000), sand20000 = Sand(20000);
  // 125 lies midway between the columns 100 and 150, which makes the two-way interpolation easy to
  // follow by hand.
  const BodenSchicht clay125 = Clay(125);
  // Two expected values follow from the same rules. At s/D 0.01 the 875 is half of the value 1750
  // in row 0.02, and the driven base at q_c 20000 is the mean of 5000 and 12000, 8500.
  const struct {
    const char* name;
    double got;
    double want;
  } cases[] = {
      // Below the first column the values rise from 0: 5000/7500 · 550.
      {"q_c 5000 two thirds of 7500", Get_Spitzenwiderstand_Bohrpfahl(1, &sand5000, 0.02, 0), 550.0 * 2 / 3},
      // Beyond the last column and row the last values hold.
      {"q_c 40000 last column", Get_Spitzenwiderstand_Bohrpfahl(2, &sand40000, 0.10, 1), 5300},
      {"s/D 0.2 last row", Get_Spitzenwiderstand_Bohrpfahl(2, &sand40000, 0.2, 0), 4000},
      // Between two columns: 20000 lies 0.5 of the way from 15000 to 25000:
      // 3000 + 0.5 · (4000 - 3000).
      {"q_c 20000 between columns", Get_Spitzenwiderstand_Bohrpfahl(2, &sand20000, 0.10, 0), 3500},
      // s/D 0.025 halfway between the rows 0.02 and 0.03 at c_u 125, halfway
      // between 100 and 150: lower table (350+600)/2 = 475 and (450+700)/2 =
      // 575 -> 525.
      {"two-way in both directions", Get_Spitzenwiderstand_Bohrpfahl(2, &clay125, 0.025, 0), 525},
      // Between s/D 0 and the first row the values rise from 0.
      {"s/D 0.01 half of 0.02", Get_Spitzenwiderstand_Bohrpfahl(2, &sand40000, 0.01, 0), 875},
      // DIN 1054:2005: 20000 is a column of its own (1800 at 0.03); the skin
      // friction table ends at 15000 (120).
      {"DIN 2005 bored base", Get_Spitzenwiderstand_DIN1054_2005(&sand20000, 0.03), 1800},
      {"DIN 2005 bored skin ends at 15000", Get_Mantelreibung_Bohrpfahl_DIN1054_2005(&sand40000), 120},
      // DIN 1054:2005 precast skin friction, five rows: 2500 -> 23, 7500 ->
      // 70; 5000 halfway: 46.5.
      {"DIN 2005 precast skin", Get_Mantelreibung_Fertigpfahl_DIN1054_2005(&sand5000), 46.5},
      // Driven base, DIN 1054:2005 Annex C: 20000 between 5000 and 12000.
      {"DIN 2005 driven base", Get_Spitzenwiderstand_Rammpfahl_DIN1054_2005(&sand20000), 8500},
  };
  // Interpolated results such as 550 · 2 / 3 carry rounding errors, hence an absolute tolerance
  // instead of the near-exact comparison used in the other tests.
  for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-9) << c.name;
}

// Pins down which of the two "no value" results, -1 or 0, each combination gives. They are not
// interchangeable: rock gives 0 for the precast base but -1 for the bored base of edition 1, and
// an unknown soil gives 0 or -1 for bored skin friction depending on the edition.
TEST(PfhTabellen, SoilKindsAndEditionsWithoutValues) {
  const BodenSchicht rock = Rock(5000), sand = Sand(15000), clay = Clay(150);
  BodenSchicht other = Sand(15000);
  // 7 is none of the three soil kinds used here. The strength stays at 15000, so the result for
  // this layer comes from its kind and not from a missing strength.
  other.Bodentyp = 7;
  // Edition 0 names DIN 1054:2005, which has lookups of its own, so the EA lookups treat 0 as
  // invalid and give -1. The Simplex row expects 7600, the lower precast value for q_c 15000 and
  // s/D 0.10 that the table test below also uses.
  const struct {
    const char* name;
    double got;
    double want;
  } cases[] = {
      {"bored rock 2007", Get_Spitzenwiderstand_Bohrpfahl(1, &rock, 0.1, 0), -1},
      {"bored rock 2012 lower", Get_Spitzenwiderstand_Bohrpfahl(2, &rock, 0.1, 0), 5000},
      {"bored rock 2012 upper", Get_Spitzenwiderstand_Bohrpfahl(2, &rock, 0.1, 1), 10000},
      {"bored other soil", Get_Spitzenwiderstand_Bohrpfahl(2, &other, 0.1, 0), -1},
      {"bored invalid edition", Get_Spitzenwiderstand_Bohrpfahl(0, &sand, 0.1, 0), -1},
      {"precast rock", Get_Spitzenwiderstand_Fertigpfahl(2, &rock, 0.1, 0), 0},
      {"precast invalid edition", Get_Spitzenwiderstand_Fertigpfahl(3, &sand, 0.1, 0), -1},
      {"precast cohesive upper", Get_Spitzenwiderstand_Fertigpfahl(1, &clay, 0.035, 1), 700},
      {"Simplex sand uses precast", Get_Spitzenwiderstand_Simplexpfahl(2, &sand, 0.10, 0), 7600},
      {"DIN 2005 rock base", Get_Spitzenwiderstand_DIN1054_2005(&rock, 0.5), 5000},
      {"DIN 2005 other soil", Get_Spitzenwiderstand_DIN1054_2005(&other, 0.03), 0},
      {"skin bored rock 2007", Get_Mantelreibung_EA(1, kEaMantelBohrpfahl, &rock, 0, nullptr), -1},
      {"skin bored rock 2012", Get_Mantelreibung_EA(2, kEaMantelBohrpfahl, &rock, 1, nullptr), 1000},
      {"skin bored other 2007", Get_Mantelreibung_EA(1, kEaMantelBohrpfahl, &other, 0, nullptr), 0},
      {"skin bored other 2012", Get_Mantelreibung_EA(2, kEaMantelBohrpfahl, &other, 0, nullptr), -1},
      {"skin micro rock", Get_Mantelreibung_EA(2, kEaMantelMikropfahl, &rock, 0, nullptr), 0},
      {"skin invalid edition", Get_Mantelreibung_EA(0, kEaMantelFranki, &sand, 0, nullptr), -1},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.got, c.want) << c.name;
}

// At namespace scope, so that the hook's lambda can raise it without a capture.
int g_simplex_hints = 0;

// Cohesive soil gives 0 here, not the -1 of an invalid edition, and the hook is what tells the
// caller about it. The counter must therefore rise exactly once over the whole test.
TEST(PfhTabellen, SimplexInCohesiveSoilHasNoBaseResistanceAndSaysSo) {
  // Starting from 0 here keeps the counts below right when the test is run repeatedly in one
  // process.
  g_simplex_hints = 0;
  // Must be installed before the first lookup, otherwise that lookup's hint would not be counted.
  Pfh_Axial_Hinweis_Hooks()->simplex_spitzenwiderstand = [] { ++g_simplex_hints; };
  const BodenSchicht clay = Clay(250);
  EXPECT_EQ(Get_Spitzenwiderstand_Simplexpfahl(2, &clay, 0.10, 1), 0.0);
  EXPECT_EQ(g_simplex_hints, 1);
  // No hint for a pile that has a value, nor for an invalid edition.
  const BodenSchicht sand = Sand(7500);
  // 2200 is the lower precast value for q_c 7500 at s/D 0.035, so sand goes through the precast
  // table again.
  EXPECT_EQ(Get_Spitzenwiderstand_Simplexpfahl(2, &sand, 0.035, 0), 2200);
  // Edition 5 is combined with clay, the soil that would raise the hint. The result -1 and the
  // unchanged counter show that the invalid edition takes precedence.
  EXPECT_EQ(Get_Spitzenwiderstand_Simplexpfahl(5, &clay, 0.035, 0), -1);
  EXPECT_EQ(g_simplex_hints, 1);
}

// An empty cell, non-cohesive soil and rock all give -1, while soil kind 3 gives 0. The first row
// sits on a grid point and needs no interpolation.
TEST(PfhTabellen, AllowableLoadOfDrivenPiles1976) {
  const struct {
    const char* name;
    int kind;
    double t, b, want;
  } cases[] = {
      {"t 4, b 0.3", kBindig, 4, 0.3, 450},
      {"empty cell", kBindig, 6, 0.2, -1},
      // Halfway between t 3 and 4 and between b 0.35 and 0.40:
      // (450+600)/2 = 525, (550+700)/2 = 625 -> 575.
      {"both halfway", kBindig, 3.5, 0.375, 575},
      {"non-cohesive", kNichtBindig, 4, 0.3, -1},
      {"rock", kFelsig, 4, 0.3, -1},
      {"mixed", 3, 4, 0.3, 0},
  };
  // The weight for b, (0.375 - 0.35) / 0.05, is not exact in binary. EXPECT_DOUBLE_EQ allows four
  // units in the last place, which absorbs that.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Get_Zul_Last_Rammpfahl_1976(c.kind, c.t, c.b), c.want) << c.name;
}

TEST(PfhTabellen, EditionNamesAndMinimumStrengths) {
  // The position in this array is the edition number, so the order matters.
  const char* names[] = {"DIN 1054:2005-01", "EA-Pfähle 2007", "EA-Pfähle 2012"};
  for (int i = 0; i < 3; ++i) {
    // A missing name ends the test here, before the string comparison.
    ASSERT_NE(Get_Erfahrungswerte_Name(i), nullptr) << i;
    EXPECT_STREQ(Get_Erfahrungswerte_Name(i), names[i]) << i;
  }
  // One step beyond either end gives null rather than a neighbouring name, so callers can use null
  // to detect an unknown edition.
  EXPECT_EQ(Get_Erfahrungswerte_Name(3), nullptr);
  EXPECT_EQ(Get_Erfahrungswerte_Name(-1), nullptr);
  // 7500 is also the first q_c column of the bored base table, below which the values fall towards
  // 0.
  EXPECT_EQ(Get_Min_qc_Fussschicht(), 7500.0);
  EXPECT_EQ(Get_Min_cu_Fussschicht(), 100.0);
}

// The typed-in tables against the published values of the EA-Pfähle,
// "Empfehlungen des Arbeitskreises Pfähle", 2nd edition 2012 (Ernst & Sohn),
// section 5.4; each row a grid point of a table with its lower and upper
// value (kN/m²). The bored-pile tables are those of section 5.4.6 (Tab. 5.12
// base, non-cohesive; 5.13 base, cohesive; 5.14 skin, non-cohesive; 5.15
// skin, cohesive; 5.16 rock), the precast driven piles those of section
// 5.4.4 (base and skin friction of precast reinforced-concrete piles, which
// also serve steel piles with the model factors of Tab. 5.5).
TEST(PfhTabellen, ValuesAgreeWithThePublishedEaPfaehleTables) {
  // The kind selects the call, not the table: rock and soil share a lookup, which tells them apart
  // by the layer's soil kind. kSkinStar stands for the second skin friction value, handed back
  // through a pointer.
  enum Kind { kBoredBase, kPrecastBase, kSkin, kSkinStar, kRockBase, kRockSkin };
  // key is q_c, c_u or q_u depending on the soil. skin is not used by the base kinds, nor s_rel by
  // the skin kinds. The rock base rows pass s/D 0 and still expect full values, whereas soil
  // values start from 0 there.
  const struct {
    const char* table;
    Kind kind;
    Pfh_EA_Mantel_Tabelle skin;
    int soil;
    double key, s_rel, lower, upper;
  } rows[] = {
      {"5.12 bored base nb, q_c 7.5, s/D 0.02", kBoredBase, kEaMantelBohrpfahl, kNichtBindig, 7500, 0.02, 550, 800},
      {"5.12 bored base nb, q_c 15, s/D 0.03", kBoredBase, kEaMantelBohrpfahl, kNichtBindig, 15000, 0.03, 1350, 1800},
      {"5.12 bored base nb, q_c 25, s/D 0.10", kBoredBase, kEaMantelBohrpfahl, kNichtBindig, 25000, 0.10, 4000, 5300},
      {"5.13 bored base b, c_u 100, s/D 0.02", kBoredBase, kEaMantelBohrpfahl, kBindig, 100, 0.02, 350, 450},
      {"5.13 bored base b, c_u 150, s/D 0.03", kBoredBase, kEaMantelBohrpfahl, kBindig, 150, 0.03, 700, 900},
      {"5.13 bored base b, c_u 250, s/D 0.10", kBoredBase, kEaMantelBohrpfahl, kBindig, 250, 0.10, 1600, 2000},
      {"5.14 bored skin nb, q_c 7.5", kSkin, kEaMantelBohrpfahl, kNichtBindig, 7500, 0, 55, 80},
      {"5.14 bored skin nb, q_c 25", kSkin, kEaMantelBohrpfahl, kNichtBindig, 25000, 0, 130, 170},
      {"5.15 bored skin b, c_u 60", kSkin, kEaMantelBohrpfahl, kBindig, 60, 0, 30, 40},
      {"5.15 bored skin b, c_u 150", kSkin, kEaMantelBohrpfahl, kBindig, 150, 0, 50, 65},
      {"5.16 rock base, q_u 0.5 MN", kRockBase, kEaMantelBohrpfahl, kFelsig, 500, 0, 1500, 2500},
      {"5.16 rock base, q_u 20 MN", kRockBase, kEaMantelBohrpfahl, kFelsig, 20000, 0, 10000, 20000},
      {"5.16 rock skin, q_u 0.5 MN", kRockSkin, kEaMantelBohrpfahl, kFelsig, 500, 0, 70, 250},
      {"5.16 rock skin, q_u 5 MN", kRockSkin, kEaMantelBohrpfahl, kFelsig, 5000, 0, 500, 1000},
      {"precast base nb, q_c 7.5, s/D 0.035", kPrecastBase, kEaMantelFertigpfahl, kNichtBindig, 7500, 0.035, 2200, 5000},
      {"precast base nb, q_c 15, s/D 0.10", kPrecastBase, kEaMantelFertigpfahl, kNichtBindig, 15000, 0.10, 7600, 10200},
      {"precast base b, c_u 150, s/D 0.035", kPrecastBase, kEaMantelFertigpfahl, kBindig, 150, 0.035, 550, 700},
      {"precast base b, c_u 250, s/D 0.10", kPrecastBase, kEaMantelFertigpfahl, kBindig, 250, 0.10, 1150, 1500},
      {"precast skin nb s_sg*, q_c 15", kSkinStar, kEaMantelFertigpfahl, kNichtBindig, 15000, 0, 65, 90},
      {"precast skin nb s_sg, q_c 15", kSkin, kEaMantelFertigpfahl, kNichtBindig, 15000, 0, 95, 125},
      {"precast skin b s_sg*, c_u 250", kSkinStar, kEaMantelFertigpfahl, kBindig, 250, 0, 45, 65},
      {"precast skin b s_sg, c_u 250", kSkin, kEaMantelFertigpfahl, kBindig, 250, 0, 55, 80},
  };
  for (const auto& r : rows) {
    // The key goes into all three strengths, so a row need not say which one its soil kind is
    // looked up by.
    const BodenSchicht l = Layer(r.soil, r.key, r.key, r.key);
    // Factors 0 and 1 pick the pure lower and upper table. For q_c 15000 and s/D 0.03 the two
    // passes expect 1350 and 1800.
    for (int upper = 0; upper < 2; ++upper) {
      const double f = upper;
      double got = 0.0, star = 0.0;
      switch (r.kind) {
        case kBoredBase:
        case kRockBase:
          got = Get_Spitzenwiderstand_Bohrpfahl(kErfahrungswerteEA2012, &l, r.s_rel, f);
          break;
        case kPrecastBase:
          got = Get_Spitzenwiderstand_Fertigpfahl(kErfahrungswerteEA2012, &l, r.s_rel, f);
          break;
        case kSkin:
        case kRockSkin:
          got = Get_Mantelreibung_EA(kErfahrungswerteEA2012, r.skin, &l, f, &star);
          break;
        case kSkinStar:
          // The return value is the other skin friction and is dropped here; the one under test
          // arrives in star.
          Get_Mantelreibung_EA(kErfahrungswerteEA2012, r.skin, &l, f, &star);
          got = star;
          break;
      }
      // The message names table, grid point and bound, enough to find a mistyped entry without a
      // debugger.
      EXPECT_DOUBLE_EQ(got, upper ? r.upper : r.lower) << "EA-Pfähle 2012, Tab. " << r.table
                                                       << (upper ? ", upper value" : ", lower value");
    }
  }
}

}  // namespace
