/*
 * Checks the four bridge combination factors that Get_Bruecken_Beiwerte writes for a rule number,
 * a load category and optional option values. Ask wraps the call and returns the factors as an
 * array, Bridge switches the bridge type in the shared factor set, and Load_Cases_In builds the
 * load-case tables that some rules look at. Both helpers change state outside the test, so the
 * order of the steps within a test decides the expected numbers.
 */
#include "nachweise/nwbruecke.h"

#include <gtest/gtest.h>

#include <array>

#include "nachweise/nwtab.h"

namespace nwbruecke_test {

using Factors = std::array<double, 4>;

// The factors start at -1, a value no expectation here contains, so an output left unwritten fails
// the comparison.
Factors Ask(int kennung, int kategorie, const int* optionen = nullptr) {
  Factors f{-1, -1, -1, -1};
  Get_Bruecken_Beiwerte(kennung, kategorie, optionen, &f[0], &f[1], &f[2], &f[3]);
  return f;
}

// Takes the whole set, changes the type and writes it back, so the other factors stay as they
// were.
void Bridge(int typ) {
  Brueckenbeiwerte b = Get_Brueckenbeiwerte();
  b.brueckentyp = typ;
  Set_Brueckenbeiwerte(b);
}

// n load cases in a folder of the category (one action).
void Load_Cases_In(int kategorie, int n) {
  Init_Tab_Einwirkungen(1);
  Add_Tab_Einwirkung(1, nullptr, "Q", 2, 10, 0, 2, 0);
  Init_Tab_Ordner(1);
  Add_Tab_Ordner(nullptr, "Ordner", 0, -1, kategorie, 0);
  Init_Tab_Lastfaelle(n);
  for (int i = 0; i < n; ++i) Add_Tab_Lastfall(10 + i, nullptr, "LF", 0, -1);
  Finish_Tab_Ordner();
}

TEST(NwBrueckeTest, FixedRulesByBridgeType) {
  struct Case {
    const char* name;
    int typ, kennung, kategorie;
    Factors want;
  } cases[] = {
      {"F1 lane load, railway", 2, 1, 113, {1, 1, 1, 0}},
      {"F1 lane load, footbridge", 1, 1, 113, {0, 0, 0, 0}},
      {"F1 UIC71 on a road bridge", 0, 1, 123, {0, 0, 0, 0}},
      {"F6 earthquake only accompanies", 0, 322, 119, {0, 1, 0, 0}},
      {"T-rare temperature", 0, 350, 110, {1, 0, 1, 0}},
      {"T-persistent footway on a road bridge", 0, 331, 114, {1, 0.4, 0.75, 0}},
      {"unknown type", 0, 4711, 101, {1, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    Bridge(c.typ);
    EXPECT_EQ(Ask(c.kennung, c.kategorie), c.want) << c.name;
  }
  const int lm3[4] = {0, 0, 0, 2};
  EXPECT_EQ(Ask(343, 121, lm3), (Factors{1, 1, 1.75, 0})) << "T1, LM3 factor by option 4";
}

TEST(NwBrueckeTest, AnnexRules) {
  // EN 1990 Table A2.4(B) of the annex's defaults: settlement 1.2/0, rail
  // traffic of the load groups 11 to 31 1.45/0.
  EXPECT_EQ(Ask(531, 100), (Factors{0, 0, 1.5, 1.0})) << "E-persistent, no bridge category";
  EXPECT_EQ(Ask(94, 100), (Factors{1, 1, 1, 1})) << "E-rare, no bridge category";
  // 0.4 * 1.2 stays a product because EXPECT_EQ on the arrays compares doubles exactly.
  EXPECT_EQ(Ask(531, 107), (Factors{1, 1, 0.4 * 1.2, 0})) << "no possible settlement";
  Load_Cases_In(108, 1);
  EXPECT_EQ(Ask(531, 107), (Factors{0, 0, 0, 0})) << "a possible settlement exists";
  Bridge(2);
  EXPECT_EQ(Ask(531, 125), (Factors{1, 0, 1.45, 0})) << "SW/2 with the factor of load groups 11 to 31";
  EXPECT_EQ(Ask(564, 101), (Factors{0, 0, 0, 0}));
  EXPECT_EQ(Ask(564, 102), (Factors{1, 1, 1, 1}));
}

TEST(NwBrueckeTest, LoadedTracksDoNotChangeTheBuiltInSet) {
  Bridge(2);
  Load_Cases_In(122, 2);
  // T-frequent: ψ1 of LM 71 is α for two loaded tracks.
  EXPECT_EQ(Ask(62, 123), (Factors{0.7, 0, 1, 0}));
  // The lowered 0.7 is worked out per call; the stored set must still hold 0.8.
  EXPECT_DOUBLE_EQ(Get_Brueckenbeiwerte().psi[2][1][0], 0.8);
  Load_Cases_In(101, 2);
  EXPECT_EQ(Ask(62, 123), (Factors{0.8, 0, 1, 0})) << "the load cases of category 122 deleted";
  Load_Cases_In(122, 1);
  EXPECT_EQ(Ask(92, 123)[0], 0.8) << "E-frequent: alpha of the annex for one track";
}

}  // namespace nwbruecke_test
