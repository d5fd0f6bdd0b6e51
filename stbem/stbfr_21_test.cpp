#include "stbem/stbfr_21.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "btnfelka2/stbemop.h"
#include "itools/compfile.h"
#include "material/brandtab.h"
#include "nad/nadec2.h"
#include "platform/testing/test_files.h"
#include "stbem/bemoli.h"
#include "material/stbmat.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "stbem/bemwerte.h"
#include "stbem/gradmap.h"
#include "stbem/stbbemess.h"
#include "stbem/stbfr_21_internal.h"
#include "stbem/testing/capture.h"
#include "stbem/testing/states.h"
#include "stbnch/calc_21.h"
#include "stbnch/stblinien.h"
#include "tarvextr/section/xsolmek.h"

namespace stbfr_21_test {

// A square column 40 × 40 cm of member kind 2 under DIN 1045-1 (code 31):
// axis distances 5 cm, C30/37 and B500B, no minimum reinforcement asked,
// no shear design.
struct Column {
  Stbemop* options = New_Stbemop();
  std::vector<float> row = std::vector<float>(230, 0.0f);
  SectionHeader header{3, 2, 1};
  Stb_Pfahlblock block{};
  Stb_Nachweis nw{31, {1.0, 1.0, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.0, 1.0}, {0, 0, 0, 0, 0, 0, 0}};
  std::string protocol, aborts;
  int section = 0;
  double x = 0.0;

  Column() {
    Reset_All_State();
    options->din_betonguete = Map_Betonguete_Position(9, 1, 0);  // C30/37
    options->din_stahlguete_laengs = Map_Stahlguete_Position(kStahlB500B, 1);
    Set_Stbemop_Normwerte(options);
    EXPECT_EQ(Set_Bemessungswerte(row.data(), options, 1), 0);
    row[0] = row[1] = 40.0f;
    for (int i = 41; i <= 44; ++i) row[i] = 5.0f;
    row[16] = 1.1f;  // design on
    row[20] = 0.1f;  // no shear design
    row[38] = 0.1f;  // no minimum reinforcement
    row[105] = 9.0f;
  }
  ~Column() { Delete_Stbemop(options); }
  Column(const Column&) = delete;
  Column& operator=(const Column&) = delete;

  int Run(ResultStateList* list) {
    stbem_testing::Captured_Stream out, abort;
    Stb_Punkt p{&header, row.data(), static_cast<int>(row.size()), &block, out.file(), ""};
    p.section = section, p.x = x;
    const int r = Calc_Bemessung_Zweiachsig(&nw, &p, list, abort.file());
    protocol = out.Text();
    aborts = abort.Text();
    return r;
  }
  bool Has(const std::string& text) const { return protocol.find(text) != std::string::npos; }
};

using stbem_testing::States;

TEST(Zweiachsig, PointsNotDesignedHereAreLeftAlone) {
  struct Case {
    const char* what;
    int code, member, shape;
  };
  const Case cases[] = {
      {"circle or ring", 31, 2, 4},
      {"fire of member kind 2", 71, 2, 1},
      {"general section of member kind 2", 31, 2, 5},
      {"member kind 6 T-section", 31, 6, 2},
      {"state II buckling", 37, 2, 1},
  };
  for (const Case& c : cases) {
    Column col;
    col.nw.code = c.code;
    col.header.member_kind = c.member;
    col.header.shape = c.shape;
    States s({{1000, 0, 0, 0, 0, 0}});
    EXPECT_EQ(col.Run(&s.list), 0) << c.what;
    EXPECT_EQ(Get_Calc21Daten(), nullptr) << c.what << ": the record is not touched";
    EXPECT_EQ(s.flags[0].bits, 0u) << c.what;
    EXPECT_TRUE(col.protocol.empty()) << c.what;
  }
}

TEST(Zweiachsig, ColumnInCentricTensionByHand) {
  // N = +1000 kN on four corner groups: As = N / σsd. DIN 1045-1 with B500B:
  // the inclined branch reaches ftk/γs = 525/1.15 = 456.5 N/mm² at εud = 25 ‰,
  // As = 1000 / 45.65 = 21.90 cm² (the horizontal branch at fyd = 434.8
  // would give 23.00 cm²), 5.476 cm² per corner; ratio 21.90 / 1600 = 1.37 %.
  Column col;
  States s({{1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  EXPECT_NEAR(s.Sum(0), 21.90, 0.01) << col.protocol;
  for (int g = 0; g < 4; ++g) EXPECT_NEAR(s.At(0, g), 21.90 / 4, 0.003) << g;
  EXPECT_NEAR(s.At(0, 21), s.At(0, 0), 1e-12) << "required";
  EXPECT_NEAR(s.At(0, 4), 1.369, 0.001);
  EXPECT_EQ(s.At(0, 9), 0.0) << "no input reinforcement";
  EXPECT_EQ(s.flags[0].bits, kStbBiegung);
  EXPECT_TRUE(col.Has("Zweiachsige Biegebemessung:\n")) << col.protocol;
  EXPECT_TRUE(col.Has("Bemessungsschnittgrößen:  N╬\\Ed╬r = 1000.00 kN,  M╬\\┴Ed╬r = 0.00 kNm,  M╬\\ËEd╬r = 0.00 kNm\n"))
      << col.protocol;
  EXPECT_TRUE(col.Has("Materialsicherheitsbeiwerte:  └╬\\c╬r = 1.50,  └╬\\s╬r = 1.15  (ständige/vorübergehende "
                      "Bemessungssituation)\n"));
  EXPECT_TRUE(col.Has("Biegebemessung:  A╬\\sb1╬r = 5.48 cm╬/2╬r,  A╬\\sb2╬r = 5.48 cm╬/2╬r"));
}

// A plain column by DIN 1045-1: γc of plain concrete is 1.8, raised once by
// the driver and taken as given by the engine, so the check runs with the
// factor it prints: fcd = 0.85·30/1.8 = 14.17 MN/m² (2.16 and 11.8 when the
// engine raised it again).
TEST(Zweiachsig, PlainColumnFactorOnce) {
  Column col;
  col.row[38] = -1.0f;  // plain concrete
  States s({{-1000, 0, 0, 0, 40, 20}});
  EXPECT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  EXPECT_TRUE(col.Has("Nachweis für unbewehrten Beton\n")) << col.protocol;
  EXPECT_TRUE(col.Has("Materialsicherheitsbeiwerte:  └╬\\c╬r = 1.80,")) << col.protocol;
  EXPECT_TRUE(col.Has("Beton f╬\\cd╬r = 14.2 MN/m")) << col.protocol;
}

// The plain column carries what its concrete carries, no more. By hand,
// fcd = 0.85·30/1.8 = 14.17 MN/m², Ac = 0.16 m²:
// centric N_Rd = 14.17·0.16 = 2267 kN; at N −2200 the parabola
// σ = fcd·(1 − (1 − ε/εc2)²) with εc2 = 2.2 ‰ (nearly centric) gives
// 1 − ε/εc2 = √(1 − 2200/2267) = 0.1715, ε = −1.82 ‰.
// e = 2 cm about y, rectangular block: N_Rd = fcd·b·(h − 2e)
// = 14.17·0.40·0.36 = 2040 kN (the parabola-rectangle carries a few per cent
// less), so −1900 passes and −2100 fails.
// Beyond: the driver's failure flags and the abort line, no success line.
TEST(Zweiachsig, PlainColumnCarriesItsConcreteCapacity) {
  struct Case {
    const char* what;
    double N, My;
    bool holds;
    double eps_min;  // ‰, only when it holds and is checked
  };
  const Case cases[] = {
      {"centric within", -2200, 0, true, -1.82},
      {"centric beyond", -2280, 0, false, 0},
      {"e = 2 cm within", -1900, 38, true, 0},
      {"e = 2 cm beyond", -2100, 42, false, 0},
      {"far beyond", -10000, 40, false, 0},
      {"tension", 100, 0, false, 0},
  };
  for (const Case& c : cases) {
    Column col;
    col.row[38] = -1.0f;  // plain concrete
    States s({{c.N, 0, 0, 0, c.My, 0}});
    const int r = col.Run(&s.list);
    if (c.holds) {
      EXPECT_EQ(r, 0) << c.what << col.protocol;
      EXPECT_EQ(s.flags[0].bits, kStbBiegung) << c.what;
      EXPECT_TRUE(col.Has(" ê  Nachweis erfüllt\n")) << c.what << col.protocol;
      EXPECT_FALSE(col.Has("Abbruch")) << c.what;
      EXPECT_FALSE(col.Has("= 0.00ë,  ")) << c.what << ": real strains" << col.protocol;
      if (c.eps_min != 0.0) {
        char line[96];
        std::snprintf(line, sizeof line, "Dehnungen:  ¥╬\\c2u╬r = %.2fë,", c.eps_min);
        EXPECT_TRUE(col.Has(line)) << c.what << col.protocol;
      }
    } else {
      EXPECT_EQ(r, 1) << c.what << col.protocol;
      EXPECT_EQ(s.flags[0].bits, kStbBiegung | kStbBiegungFehler) << c.what;
      EXPECT_TRUE(col.Has("Abbruch:  Bewehrung nicht ermittelbar !\n")) << c.what << col.protocol;
      EXPECT_FALSE(col.Has("Nachweis erfüllt")) << c.what;
    }
  }
}

// A C60/75 column by DIN 1045-1: γc = 1.5/(1.1 − 60/500) = 1.53 once, fcd =
// 0.85·60/1.5306 = 33.3 MN/m², as printed and used.
TEST(Zweiachsig, HighStrengthFactorOnce) {
  Column col;
  col.options->din_betonguete = Map_Betonguete_Position(15, 1, 0);
  Set_Stbemop_Normwerte(col.options);
  ASSERT_EQ(Set_Bemessungswerte(col.row.data(), col.options, 1), 0);
  col.row[16] = 1.1f, col.row[20] = 0.1f, col.row[38] = 0.1f, col.row[105] = 9.0f;
  States s({{-1000, 0, 0, 0, 40, 20}});
  EXPECT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  EXPECT_TRUE(col.Has("Materialsicherheitsbeiwerte:  └╬\\c╬r = 1.53,")) << col.protocol;
  EXPECT_TRUE(col.Has("Beton f╬\\cd╬r = 33.3 MN/m")) << col.protocol;
  // The grade decides, not an options' fck left from another grade.
  col.row[86] = 30.0f;
  States t({{-1000, 0, 0, 0, 40, 20}});
  EXPECT_EQ(col.Run(&t.list), 0) << col.protocol << col.aborts;
  EXPECT_TRUE(col.Has("Materialsicherheitsbeiwerte:  └╬\\c╬r = 1.53,")) << col.protocol;
  EXPECT_TRUE(col.Has("Beton f╬\\cd╬r = 33.3 MN/m")) << col.protocol;
}

TEST(Zweiachsig, FireCheckOfThePileAsksTheUtilisation) {
  // The pile's rectangle with its fire check: the cold design of N = +1000
  // kN (21.90 cm², see above) is then checked under 0.7 N; pure tension
  // carries N at the design strain, so U = 0.7 N / N = 0.70.
  Column col;
  col.header = SectionHeader{3, 6, 1};
  col.block.fire_check = 1;
  States s({{1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  EXPECT_NEAR(s.Sum(0), 21.90, 0.01);
  EXPECT_EQ(s.flags[0].bits, kStbBiegung | kStbAusnutzung);
  EXPECT_NEAR(s.At(0, 13), 0.70, 0.005);
  EXPECT_TRUE(col.Has("Ausnutzung:  U = 0.70  <  1.0\n")) << col.protocol;
  // Without the switch: no utilisation.
  Column cold;
  cold.header = SectionHeader{3, 6, 1};
  States t({{1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(cold.Run(&t.list), 0);
  EXPECT_EQ(t.flags[0].bits, kStbBiegung);
  EXPECT_EQ(t.At(0, 13), -2.0);
}

// A state without forces has nothing to design, but under the pile's fire
// check of the cold design it still counts as checked for its utilisation:
// done with the utilisation mark, beside a loaded state; without the check
// only done.
TEST(Zweiachsig, UnloadedStateUnderTheFireCheckIsMarkedChecked) {
  for (const int check : {1, 0}) {
    Column col;
    col.header = SectionHeader{3, 6, 1};
    col.block.fire_check = check;
    States s({{1000, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}});
    ASSERT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
    const uint32_t mark = check ? kStbAusnutzung : 0u;
    EXPECT_EQ(s.flags[0].bits, kStbBiegung | mark) << check;
    EXPECT_EQ(s.flags[1].bits, kStbBiegung | mark) << check;
    EXPECT_EQ(s.At(1, 21), -2.0) << check << ": nothing designed";
  }
}

TEST(Zweiachsig, FireTablesOfThePileRectangle) {
  // EC 2 fire design (81) by the column formula (s0 = 3) of the pile's
  // rectangle 40 × 40 cm, a = 5 cm, l0,fi = 3.0 m, four bars, required R 90.
  Column col;
  col.header = SectionHeader{3, 6, 1};
  col.options->ec2_betonguete = 10;  // C30/37
  col.options->ec2_stahlguete_laengs = Map_Stahlguete_Position(kStahlB500B, 1);
  Set_Stbemop_Normwerte(col.options);
  EXPECT_EQ(Set_Bemessungswerte(col.row.data(), col.options, 4), 0);
  EC2_Params nad;
  EXPECT_EQ(Init_EC2_Params_By_Norm(1, &nad), 1);
  col.block.nad = &nad;
  col.nw.code = 81;
  col.nw.settings[0] = 3;
  col.section = 2, col.x = 0.5;
  // The fire design off: nothing.
  States off({{-1000, 0, 0, 0, 20, 0}});
  EXPECT_EQ(col.Run(&off.list), 0);
  EXPECT_EQ(off.flags[0].bits, 0u);
  col.block.fire_int[1] = 1;
  col.block.fire_int[19] = 2;
  col.block.fire_real[18] = 3.0;
  col.block.layout_code = 4;
  testing_files::ScratchDir dir;
  Set_Component_Id((dir.path() + "/Pfahl").c_str());
  Open_Bem_Oli(4, "Brandbemessung (tabellarisches Verfahren)");
  States s({{-1000, 0, 0, 0, 20, 0}, {-500, 0, 0, 0, 10, 0}});
  ASSERT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(s.flags[i].bits, kStbBiegung | kStbAusnutzung) << i;
    const double U = s.At(i, 32);
    ASSERT_GT(U, 0.0) << i << col.protocol;
    EXPECT_GE(s.At(i, 30), 2.1) << i;
    EXPECT_NEAR(s.At(i, 13) * 0.7, U, 1e-12) << i;
    // Independently: (5.7) at the level U / 0.7 with the reinforcement
    // booked reaches 90 minutes.
    const double R = Calc_Feuerwiderstand_Stuetze(0, 40, 40, 5, 3.0, 4, s.Sum(i), 500 / 1.15, 0.85 * 30 / 1.5, 0.85,
                                                  U / 0.7, nullptr, nullptr, nullptr);
    EXPECT_GE(R, 90.0 - 1e-9) << i;
  }
  EXPECT_TRUE(col.Has("Brandschutz:  A╬\\s,fi,1╬r = ")) << col.protocol;
  EXPECT_TRUE(col.Has("zul. Feuerwiderstandsdauer: zul R = 90 min\n")) << col.protocol;
  EXPECT_FALSE(col.Has("Dehnungen:")) << col.protocol;
  // The design list keeps one block: that of the more utilised state.
  Close_Bem_Oli();
  const std::string list = testing_files::Read_All(Get_Bem_Oli_Name(4, 0));
  const size_t at = list.find("╬HAbschnitt 2 bei x = 0.50 m:\n");
  ASSERT_NE(at, std::string::npos) << list;
  EXPECT_EQ(list.find("╬HAbschnitt", at + 1), std::string::npos) << list;
  const int worst = s.At(0, 32) >= s.At(1, 32) ? 0 : 1;
  char line[160];
  std::snprintf(line, sizeof line, "Bewehrung: A╬\\s,fi,1╬r = %.2lf cm²", s.At(worst, 21));
  EXPECT_NE(list.find(line), std::string::npos) << list;
}

TEST(Zweiachsig, FireAreasOfTheTablesAndTheHotDesign) {
  auto d = std::make_unique<Calc21_Daten>();
  Calc21_Ergebnis e[2]{};
  d->ergebnisse = e;
  // Tables: a requirement rises to its group's tabulated area (4 cm²), a
  // larger one stays, a failed one (−1) is not made a requirement.
  d->brand_nachweis = 1, d->brand_verfahren = 1;
  for (int g = 0; g < 3; ++g) d->gruppen_ergebnis[g][6] = 4.0;
  e[0].as[0] = -1.0, e[0].as[1] = 2.0, e[0].as[2] = 6.0;
  Set_Stbfr21_Brandflaechen(d.get(), 1, 3, false);
  EXPECT_EQ(e[0].as[0], -1.0);
  EXPECT_EQ(e[0].as[1], 4.0);
  EXPECT_EQ(e[0].as[2], 6.0);
  // Hot design: the hot section's areas replace the cold ones …
  d->brand_nachweis = 0, d->brand_verfahren = 0;
  d->brand_profil = 1;
  e[1].as[0] = 9.0, e[1].brand[0] = 3.0;
  Set_Stbfr21_Brandflaechen(d.get(), 2, 1, true);
  EXPECT_EQ(e[1].as[0], 3.0);
  EXPECT_EQ(e[1].status, 0);
  // … and where the engine dropped the hot design there are none.
  d->brand_profil = 0;
  e[1].as[0] = 9.0;
  Set_Stbfr21_Brandflaechen(d.get(), 2, 1, true);
  EXPECT_EQ(e[1].as[0], -1.0);
  EXPECT_EQ(e[1].status & kC21Unbestimmbar, kC21Unbestimmbar);
}

// The pile's rectangle 40 × 40 cm in its hot design (DIN 1045-1 fire, 71).
struct HotPile : Column {
  HotPile() {
    header = SectionHeader{3, 6, 1};
    nw.code = 71;
    block.fire_int[1] = 1;
  }
};

TEST(Zweiachsig, HotDesignWithGivenTemperaturesByHand) {
  // Bars and concrete at 500 °C (given, faces reduced by 2 cm): centric
  // tension is carried by the bars alone at fy,θ = ky(500 °C) · fyk = 0.78 ·
  // 500 (EN 1992-1-2 Table 3.2a, hot rolled; γs,fi = 1.0): each corner takes
  // N/4, A = 400 / 4 / 39.0 = 2.564 cm². A state without N, My, Mz has no
  // hot design.
  HotPile col;
  col.block.fire_int[2] = 1;
  col.block.fire_real[10] = col.block.fire_real[11] = 500.0;
  col.block.fire_real[12] = 2.0;
  States s({{400, 0, 0, 0, 0, 0}, {0, 30, 0, 0, 0, 0}});
  ASSERT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  EXPECT_EQ(s.flags[0].bits, kStbBiegung) << "no utilisation in a hot design";
  for (int g = 0; g < 4; ++g) {
    EXPECT_NEAR(s.At(0, 21 + g), 400.0 / 4 / 39.0, 0.002) << g;
    EXPECT_NEAR(s.At(0, g), s.At(0, 21 + g), 1e-12) << g;
  }
  EXPECT_EQ(s.flags[1].bits, kStbBiegung);
  EXPECT_EQ(s.At(1, 21), -2.0) << "untouched";
  EXPECT_TRUE(col.Has("Heißbemessung:  A╬\\s,░1╬r = 2.56 cm╬/2╬r,  A╬\\s,░2╬r = 2.56 cm╬/2╬r,  "
                      "A╬\\s,░3╬r = 2.56 cm╬/2╬r,  A╬\\s,░4╬r = 2.56 cm╬/2╬r\n"))
      << col.protocol;
  EXPECT_FALSE(col.Has("reduzierter Querschnitt")) << "temperatures given";
  EXPECT_FALSE(col.Has("Dehnungen:")) << col.protocol;
  EXPECT_FALSE(col.Has("Materialsicherheitsbeiwerte")) << col.protocol;
}

// The minimum-reinforcement setting of the options (code 38 with s1) is the
// cold design's: in the fire design s1 chooses the temperature method, and
// the setting stays 0.
TEST(Zweiachsig, FireDesignTakesNoMinimumReinforcementSetting) {
  struct Case {
    const char* what;
    int code;
    double min_wert;
  };
  const Case cases[] = {{"cold design", 31, 2.0}, {"hot design", 71, 0.0}};
  for (const Case& c : cases) {
    HotPile col;
    col.nw.code = c.code;
    col.nw.settings[1] = 1;
    col.row[38] = 2.0f;
    col.block.fire_int[2] = 1;  // given temperatures
    col.block.fire_real[10] = col.block.fire_real[11] = 500.0;
    States s({{400, 0, 0, 0, 0, 0}});
    col.Run(&s.list);
    const Calc21_Daten* d = Get_Calc21Daten();
    ASSERT_NE(d, nullptr) << c.what;
    EXPECT_EQ(d->min_wert, c.min_wert) << c.what << col.protocol << col.aborts;
  }
}

// The serviceability checks compute with the full concrete strength (α =
// 1.0, γc = 1.0): the stress check with its control design (s2) first asks
// whether the section holds with its input; 40 × 40 cm of C30/37 without
// bars carry 30 MN/m² · 0.16 m² = 4800 kN in centric compression, so
// 4400 kN need no bars (with α = 0.85 the concrete carries 4080 kN only),
// and the check takes the input: σc = −4400 kN / 1600 cm² = −27.50 MN/m².
TEST(Zweiachsig, ServiceabilityChecksTakeTheFullConcreteStrength) {
  Column col;
  col.nw.code = 34;
  col.nw.settings[2] = 1;  // control design first
  col.row[23] = 1.1f;      // stress check asked
  col.nw.settings[0] = 1;  // concrete stress limit
  col.row[57] = 30.0f;
  const int origin = 0;
  States s({{-4400, 0, 0, 0, 0, 0}}, {&origin});
  EXPECT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  EXPECT_FALSE(col.Has("Kontrollbemessung")) << col.protocol;
  EXPECT_TRUE(col.Has("╬\\c0╬r = -27.50\n")) << "4400 / 1600 cm²" << col.protocol;
  for (int g = 0; g < 4; ++g) EXPECT_NEAR(s.At(0, g), 0.0, 0.005) << g << col.protocol;
}

TEST(Zweiachsig, HotDesignByTheTemperatureProfile) {
  // 90 minutes of standard fire on all four faces, zone method: the square
  // loses the same damaged depth on every face, the bars start from minus
  // their thermal strain, (3.3.2) of EN 1992-1-2 at their temperature.
  HotPile col;
  col.block.fire_int[4] = 90;
  col.block.fire_int[5] = 15;
  col.block.fire_int[8] = 10;
  col.block.fire_int[13] = 1;
  States s({{400, 0, 0, 0, 0, 0}});
  ASSERT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  const Calc21_Daten* d = Get_Calc21Daten();
  const double b = d->brand_werte[3];
  ASSERT_GT(b, 30.0);
  ASSERT_LT(b, 40.0);
  char line[160];
  std::snprintf(line, sizeof line, "reduzierter Querschnitt:  b = %.2lf cm,  h = %.2lf cm\n", b, b);
  EXPECT_TRUE(col.Has(line)) << col.protocol;
  const double theta = d->gruppen_ergebnis2[0][kC21G2BrandTemperatur];
  ASSERT_GT(theta, 20.0);
  ASSERT_LT(theta, 750.0);
  const double eps = (-2.416e-4 + 1.2e-5 * theta + 0.4e-8 * theta * theta) * 1000.0;
  std::snprintf(line, sizeof line, "Vordehnung der Bewehrung:  ¥╬\\sV1╬r = %.3lfë,  ¥╬\\sV2╬r = %.3lfë", eps, eps);
  EXPECT_TRUE(col.Has(line)) << col.protocol;
  // The zone method gives the concrete no prestrain: its line reads 0,
  // between the reduced section and the bars.
  const size_t concrete = col.protocol.find(
      "Vordehnung, Vorkrümmung des Betons:  ¥╬\\cV╬r = 0.000ë,  ║╬\\cV╬r = 0.0°,  ı╬\\cV╬r = 0.000 1/m\n");
  ASSERT_NE(concrete, std::string::npos) << col.protocol;
  EXPECT_LT(col.protocol.find("reduzierter Querschnitt:"), concrete);
  EXPECT_LT(concrete, col.protocol.find("Vordehnung der Bewehrung:"));
  for (int g = 0; g < 4; ++g) EXPECT_GT(s.At(0, 21 + g), 400.0 / 4 / 50.0) << "weaker than cold steel";
}

TEST(Zweiachsig, ShearOfTheGoverningDirection) {
  // Vz = 150 kN with My (over the depth), Vy small: Vz governs. The stirrups
  // follow the truss with z = 0.9 d = 0.9 · 35 = 31.5 cm:
  // a_sw = V / (z · fyd · cot θ) at the strut angle of the result; at least a_sb0.
  Column col;
  col.nw.settings[0] = 1;  // shear design
  col.row[20] = 1.1f;
  col.row[180] = 2.0f;  // basic stirrups, cm²/m
  States s({{-500, 10, 150, 0, 80, 0}});
  ASSERT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  EXPECT_EQ(s.flags[0].bits, kStbBiegung | kStbSchub) << col.protocol;
  const double theta = s.At(0, 30);
  ASSERT_GT(theta, 18.0);
  const double cot = 1.0 / std::tan(theta * 3.141592653589793 / 180.0);
  const double asw = 150.0 / (0.315 * 434.78 * cot) * 10.0;  // cm²/m
  EXPECT_NEAR(s.At(0, 29), 150.0, 1e-9) << "the governing shear force";
  EXPECT_NEAR(s.At(0, 16), std::max(asw, 2.0), 0.02) << col.protocol;
  EXPECT_EQ(s.At(0, 33), 2.0);
  EXPECT_NEAR(s.At(0, 34), s.At(0, 16) - 2.0, 1e-9);
  EXPECT_TRUE(col.Has("Zweiachsige Schubbemessung:\n")) << col.protocol;
  // The summary names the ratio ρ of the new norms; no torsion here.
  EXPECT_TRUE(col.Has("a╬\\sbT╬r = 0.00 cm╬/2╬r/m,  A╬\\sT╬r = 0.00 cm╬/2╬r,  ╦╬\\s╬r = ")) << col.protocol;
  // The shear option A of the settings (member kind 2: s5 clear) goes with
  // the record; s5 set clears it.
  ASSERT_NE(Get_Calc21Daten(), nullptr);
  EXPECT_EQ(Get_Calc21Daten()->schub_option_a, 1);
  col.nw.settings[5] = 1;
  States again({{-500, 10, 150, 0, 80, 0}});
  col.Run(&again.list);
  EXPECT_EQ(Get_Calc21Daten()->schub_option_a, 0);
}

TEST(Zweiachsig, ShearTakesTheStrutAngleOfTheDesignOptions) {
  // The same beam with θ = 45° given in the design options (code 104):
  // cot θ = 1, a_sw = 150 / (0.315 · 434.78) · 10 = 10.95 cm²/m.
  Column col;
  col.nw.settings[0] = 1;
  col.row[20] = 1.1f;
  col.row[104] = 45.0f;  // DIN 1045-1 reads the codes at their own places
  States s({{-500, 10, 150, 0, 80, 0}});
  ASSERT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  EXPECT_NEAR(s.At(0, 30), 45.0, 1e-6) << col.protocol;
  EXPECT_NEAR(s.At(0, 16), 150.0 / (0.315 * 434.78) * 10.0, 0.02) << col.protocol;
}

// DIN 1045 (1988), B 25, BSt 500, centric tension N = 200 kN: the bending
// design (code 1) takes the global safety γ = 1.75 of the verification,
// As = 200 · 1.75 / 50 kN/cm² = 7.00 cm²; the design by second-order theory
// (code 9) carries its safety in its forces, As = 200 / 50 = 4.00 cm².
TEST(Zweiachsig, OldStandardSecondOrderDesignTakesNoGlobalSafety) {
  struct Case {
    int code;
    double as;
  };
  for (const Case c : {Case{1, 7.00}, Case{9, 4.00}}) {
    Column col;
    col.nw = Stb_Nachweis{c.code, {1.75, 1.75, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, {0, 0, 0, 0, 0, 0, 0}};
    col.row[25] = 1.0f;                // B 25
    col.row[26] = col.row[27] = 2.0f;  // BSt 500
    col.row[17] = 1.0f;                // beam
    States s({{200, 0, 0, 0, 0, 0}});
    ASSERT_EQ(col.Run(&s.list), 0) << c.code << col.protocol << col.aborts;
    EXPECT_NEAR(s.Sum(0), c.as, 0.01) << c.code << col.protocol;
  }
}

TEST(Zweiachsig, OldStandardShearByHand) {
  // DIN 1045 (1988), B 25, BSt 500, 40 × 40 cm beam in centric tension
  // N = 200 kN with Vz = 100 kN (working loads, γ = 1.75): the lever arm
  // is the bars' distance z = 40 − 5 − 5 = 30 cm, τ0 = Q / (b z) =
  // 0.100 / (0.40 · 0.30) = 0.833 MN/m², between τ012 = 0.75 and τ02 = 1.8:
  // shear zone 2, in tension without reduction τ = τ0, stirrups
  // a = τ b / (βs / 1.75) = 0.833 · 40 / 285.7 · 100 = 11.67 cm²/m.
  Column col;
  col.nw = Stb_Nachweis{1, {1.75, 1.75, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, {1, 0, 0, 0, 0, 0, 0}};
  col.row[25] = 1.0f;  // B 25
  col.row[26] = col.row[27] = 2.0f;  // BSt 500
  col.row[17] = 1.0f;  // beam
  col.row[20] = 1.1f;
  States s({{200, 0, 100, 0, 0, 0}});
  ASSERT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  EXPECT_NEAR(s.At(0, 19), 0.8333, 1e-4) << col.protocol;
  EXPECT_EQ(s.At(0, 18), 2.0);
  EXPECT_NEAR(s.At(0, 20), 0.8333, 1e-4);
  EXPECT_EQ(s.At(0, 30), 45.0);
  EXPECT_NEAR(s.At(0, 16), 11.667, 0.005);
  // Without Vy its τ0 = 0 lies in zone 1.
  EXPECT_TRUE(col.Has("Querkraftbemessung in ┴-Richtung:  Í╬\\0╬r = 0.000 MN/m╬/2╬r,  SB = 1,  Í = 0.000 MN/m╬/2╬r\n"
                      "                      Ë-Richtung:  Í╬\\0╬r = 0.833 MN/m╬/2╬r,  SB = 2,  Í = 0.833 MN/m╬/2╬r\n"
                      " ê  Í╬\\0╬r = 0.833 MN/m╬/2╬r,  SB = 2,  Í = 0.833 MN/m╬/2╬r,  a╬\\sbQ╬r = 11.67 cm╬/2╬r/m,  "
                      "└╬\\s╬r = 1.75\n"
                      "Querschnitt überzogen !\n"
                      // All in tension, no neutral axis: My = 0.005 · 0.40 m · 100 kN = 0.20 kNm.
                      "Momentennulldurchgang - Fehlstelle in ┴-Richtung: das Biegemoment wurde vergrößert auf 0.20 kNm !\n"
                      // The summary of the designed state: the bars N γ / βs = 200 · 1.75 / 500 =
                      // 7.00 cm² of 1600 cm², 0.44 %.
                      " ê  a╬\\sbQ╬r = 11.67 cm╬/2╬r/m,  a╬\\sbT╬r = 0.00 cm╬/2╬r/m,  A╬\\sT╬r = 0.00 cm╬/2╬r,  "
                      "ã╬\\s╬r = 0.44%\n"))
      << col.protocol;

  // With T = 10 kNm: W_t = 0.208 · 40 · 40² = 13 312 cm³ (n = 1), τT = 0.01 MNm /
  // 0.013312 m³ = 0.751 MN/m² above 0.25 τ02 = 0.45; core 30 × 30 cm (walls
  // 2 · 5 cm): a_sbT = T / (2 A_k βs/1.75) = 0.01 / (2 · 0.09 · 285.7) =
  // 1.94 cm²/m, A_sT = a_sbT · u_k = 1.944 · 1.2 = 2.33 cm²; h = 40 ≥ 30 cm:
  // τT/τ02 + τ0/τ03 = 0.751/1.8 + 0.833/3.0 = 0.70; across Vy (no τ0) 0.751/1.8 = 0.42.
  Column tor;
  tor.nw = col.nw;
  tor.row = col.row;
  States t({{200, 0, 100, 10, 0, 0}});
  ASSERT_EQ(tor.Run(&t.list), 0) << tor.protocol << tor.aborts;
  EXPECT_NEAR(t.At(0, 14), 0.7512, 1e-4) << tor.protocol;
  EXPECT_NEAR(t.At(0, 17), 1.944, 0.001);
  EXPECT_NEAR(t.At(0, 15), 2.333, 0.001);
  EXPECT_NEAR(t.At(0, 29), 0.6951, 1e-4);
  EXPECT_TRUE(tor.Has("Torsionsbemessung:  Í╬\\T╬r = 0.751 MN/m╬/2╬r,  a╬\\sbT╬r = 1.94 cm╬/2╬r/m,  A╬\\sT╬r = 2.33 cm╬/2╬r\n"
                      "Bemessung für Querkraft und Torsion in ┴-Richtung:  Í╬\\T╬r/Í╬\\02╬r+Í╬\\0╬r/Í╬\\03╬r = 0.42 < 1.3\n"
                      "                                       Ë-Richtung:  Í╬\\T╬r/Í╬\\02╬r+Í╬\\0╬r/Í╬\\03╬r = 0.70 < 1.3\n"
                      // The ratio takes the torsion bars: (7.00 + 2.33) / 1600 = 0.58 %.
                      " ê  a╬\\sbQ╬r = 11.67 cm╬/2╬r/m,  a╬\\sbT╬r = 1.94 cm╬/2╬r/m,  A╬\\sT╬r = 2.33 cm╬/2╬r,  "
                      "ã╬\\s╬r = 0.58%\n"))
      << tor.protocol;
}

TEST(Zweiachsig, AxisDistancesAgainstTheDimensions) {
  // h 40: a1 + a2 = 39.999 is still inside, 40.5 is not.
  {
    Column col;
    col.row[41] = 20.0f, col.row[42] = 19.999f;
    States s({{100, 0, 0, 0, 0, 0}});
    EXPECT_EQ(col.Run(&s.list), 0) << col.aborts;
    EXPECT_EQ(s.flags[0].bits & 0x18000081u, kStbBiegung);
  }
  {
    Column col;
    col.row[41] = 20.0f, col.row[42] = 20.5f;
    States s({{100, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 50, 0}});
    EXPECT_EQ(col.Run(&s.list), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(s.flags[i].bits, 0x18000081u) << i;
    EXPECT_EQ(col.aborts, " Abbruch: Achsabstände in Bezug auf die Querschnittsabmessungen überprüfen !\n");
  }
}

TEST(Zweiachsig, SettingsOutOfRangeAreResetAndNamedOnce) {
  Column col;
  const size_t before = Shown_Message_Boxes().size();
  for (int point = 0; point < 3; ++point) {
    col.nw.settings[0] = 5;
    States s({{100, 0, 0, 0, 0, 0}});
    col.Run(&s.list);
    EXPECT_EQ(col.nw.settings[0], 0);
  }
  ASSERT_EQ(Shown_Message_Boxes().size(), before + 1);
  const std::vector<std::string>& lines = Shown_Message_Boxes().back().lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Nachweis Biegebemessung DIN 1045-1");
  EXPECT_EQ(lines[1], "Bitte überprüfen Sie die 'optionalen Einstellungen'!");
}

TEST(Zweiachsig, FatigueNeedsTwoLoads) {
  Column col;
  col.nw.code = 33;
  col.row[22] = 1.1f;  // fatigue check asked
  States s({{100, 0, 0, 0, 20, 0}});
  EXPECT_EQ(col.Run(&s.list), 0);
  EXPECT_EQ(s.flags[0].bits, 0x8u);
  EXPECT_TRUE(col.protocol.empty()) << col.protocol;
}

TEST(Zweiachsig, FatigueTextsOfTheLongitudinalBarsAndTheConcrete) {
  // Centric tension on four corners of 5 cm² each: the cracked section's
  // bars carry N alone, σs = N / 20 cm²; N = 200 and 400 kN give 100 and
  // 200 MN/m², a range of 100 MN/m² in every group. Limit: DIN 1045-1:2008
  // table 16, Δσ_Rsk = 175 MN/m² for straight bars, / γs,fat 1.15 = 152.17.
  // The concrete sees no compression: no range.
  Column col;
  col.nw.code = 33;
  col.nw.settings[1] = 1;  // longitudinal bars
  col.nw.settings[2] = 1;  // concrete
  col.row[22] = 1.1f;
  for (int i = 45; i <= 48; ++i) col.row[i] = 5.0f;
  States s({{200, 0, 0, 0, 0, 0}, {400, 0, 0, 0, 0, 0}});
  EXPECT_EQ(col.Run(&s.list), 0) << col.aborts;
  EXPECT_EQ(s.flags[0].bits & 0x608u, 0x608u);
  EXPECT_NEAR(s.At(0, 14), 100.0, 0.01);
  EXPECT_TRUE(col.Has("  ╬bZweiachsiger Tragfähigkeitsnachweis:╬r\n"
                      "Materialsicherheitsbeiwerte:  └╬\\c,fat╬r = 1.50,  └╬\\s,fat╬r = 1.15\n"
                      "  ╬bEingangsbewehrung in cm╬/2╬r╬b:╬r\n"
                      "A╬\\s01╬r = 5.00,  A╬\\s02╬r = 5.00,  A╬\\s03╬r = 5.00,  A╬\\s04╬r = 5.00\n"
                      "  ╬bErmüdungsnachweis für die Längsbewehrung:╬r\n"
                      "Materialgrenzwert:  ú╠╬\\s,fat╬r = 152.17 MN/m╬/2╬r\n"
                      "  ╬bMaximale Stahlspannungsdifferenz in MN/m╬/2╬r:╬r\n"
                      "aus Eingangsbew.:  ú╠╬\\01╬r = 200.00 - 100.00 = 100.00,  ú╠╬\\02╬r = 200.00 - 100.00 = 100.00\n"
                      "                   ú╠╬\\03╬r = 200.00 - 100.00 = 100.00,  ú╠╬\\04╬r = 200.00 - 100.00 = 100.00\n"
                      "  ╬bErmüdungsnachweis für Beton:╬r\n"))
      << col.protocol;
  EXPECT_TRUE(col.Has("  ╬bObere bzw. untere Betonspannung:╬r\nú╠╬\\cd,equ╬r = 0.0╬r\n")) << col.protocol;
  EXPECT_FALSE(col.Has("Bewehrungszuwachs")) << "the input holds";

  // N = 100 and 700 kN: 300 MN/m² on the input; the bars must grow to
  // ΔN / Δσ_lim = 600 / 152.17 × 10 = 39.43 cm² in all, 9.86 cm² per corner.
  Column more;
  more.nw.code = 33;
  more.nw.settings[1] = 1;
  more.row[22] = 1.1f;
  for (int i = 45; i <= 48; ++i) more.row[i] = 5.0f;
  States t({{100, 0, 0, 0, 0, 0}, {700, 0, 0, 0, 0, 0}});
  EXPECT_EQ(more.Run(&t.list), 0) << more.aborts;
  EXPECT_GE(t.Sum(0), 39.43 - 0.01);
  EXPECT_LT(t.Sum(0), 39.43 * 1.05);
  EXPECT_LE(t.At(0, 14), 152.17 + 0.01) << "the range under the grown bars";
  EXPECT_EQ(t.flags[0].bits & 0x80u, 0u);
  EXPECT_TRUE(more.Has("aus Eingangsbew.:  ú╠╬\\01╬r = 350.00 - 50.00 = 300.00")) << more.protocol;
  EXPECT_TRUE(more.Has("aus erf. Bewehrung:  ú╠╬\\1╬r = ")) << more.protocol;
  EXPECT_TRUE(more.Has("  ╬bBewehrungszuwachs in cm╬/2╬r:╬r\n")) << more.protocol;
  EXPECT_FALSE(more.Has("Ermüdungsnachweis für Beton")) << "concrete check off";
}

TEST(Zweiachsig, FatigueOfTheStirrups) {
  // Vz 50 and 150 kN on a_sb0 = 2 cm²/m: the stirrup stress V / (z a_sw)
  // cot-scaled is far beyond the range Δσ_Rsk / γs,fat = 100 / 1.15 = 86.96
  // MN/m²; the stress falls with 1 / a_sw, so the stirrups grow by the
  // range's excess and the range under them is the limit itself.
  Column col;
  col.nw.code = 33;
  col.nw.settings[1] = 1;  // longitudinal bars (with them the stirrups)
  col.nw.settings[4] = 1;  // the stirrups' fatigue
  col.row[22] = 1.1f;
  col.row[56] = 175.0f;
  col.row[210] = 100.0f;
  col.row[180] = 2.0f;
  for (int i = 45; i <= 48; ++i) col.row[i] = 5.0f;
  States s({{-200, 0, 50, 0, 20, 0}, {-200, 0, 150, 0, 20, 0}});
  EXPECT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(s.flags[i].bits, 0x20Au) << i;
    EXPECT_NEAR(s.At(i, 29), 100.0 / 1.15, 0.01) << i;
    EXPECT_GT(s.At(i, 30), 2.0) << i;
    EXPECT_NEAR(s.At(i, 31), s.At(i, 30) - 2.0, 1e-12) << i;
    EXPECT_EQ(s.At(i, 32), 2.0) << i;
  }
  EXPECT_TRUE(col.Has("                        (V╬\\┴Ed╬r = 0.00 kN,  V╬\\ËEd╬r = 150.00 kN)\n")) << col.protocol;
  EXPECT_TRUE(col.Has("  ╬bErmüdungsnachweis für die Querkraftbewehrung:╬r\n"
                      "Materialgrenzwert:  ú╠╬\\sv,fat╬r = 86.96 MN/m╬/2╬r\n"
                      "  ╬bMaximale Spannungsdifferenz in MN/m╬/2╬r:╬r\n"
                      "aus erf. Bewehrung:  ú╠╬\\v╬r = "))
      << col.protocol;
  char line[120];
  std::snprintf(line, sizeof line, "  ╬bBewehrung in cm╬/2╬r/m:╬r\na╬\\sQ╬r = %.2f\n", s.At(0, 30));
  EXPECT_TRUE(col.Has("  ╬bBewehrungszuwachs in cm╬/2╬r/m:╬r\n")) << col.protocol;
  EXPECT_TRUE(col.Has(line)) << col.protocol;
}

// The pile's square 0.40 m as a general section (class 5): one concrete
// area, one group of four corner bars of unit area at 5 cm from the faces.
struct Pile : Column {
  Querschnitt* q = nullptr;
  explicit Pile(int groups = 1) {
    header = SectionHeader{3, 6, 5};
    q = New_Querschnitt(1, 0);
    Spannungsdehnungslinie* beton = New_Beton_Spannungsdehnungslinie(1, 9, 17.0, -2, -3.5, 0, 2, 0, 0, 0);
    Spannungsdehnungslinie* stahl = New_Betonstahl_Spannungsdehnungslinie(1, 4, 434.78, 456.5, 25, 0, 200000, 0);
    Add_Spannungsdehnungslinie(q, beton);
    Add_Spannungsdehnungslinie(q, stahl);
    const double y[4] = {0.2, -0.2, -0.2, 0.2}, z[4] = {0.4, 0.4, 0.0, 0.0};
    Querschnittsgruppe* area = New_Flaechengruppe(1, beton);
    Querschnittsknoten* k[4];
    for (int i = 0; i < 4; ++i) {
      k[i] = New_Querschnittsknoten(i + 1, y[i], z[i]);
      Add_Querschnittsknoten(q, k[i]);
    }
    for (int i = 0; i < 4; ++i) {
      Querschnittskante* e = New_Querschnittskante(i + 1, k[i], k[(i + 1) % 4], 0.0);
      Add_Querschnittskante(q, e);
      Add_Kante_to_Flaechengruppe(area, e);
    }
    Add_Querschnittsgruppe(q, area);
    for (int g = 0; g < groups; ++g) {
      Querschnittsgruppe* bars = New_Punktgruppe(2 + g, stahl);
      for (int i = 0; i < (groups == 1 ? 4 : 1); ++i) {
        const double t = (g + i) * 6.283185307179586 / (groups == 1 ? 4 : groups);
        const double by = groups == 1 ? (i == 0 || i == 3 ? 0.15 : -0.15) : 0.14 * std::cos(t);
        const double bz = groups == 1 ? (i < 2 ? 0.35 : 0.05) : 0.2 + 0.14 * std::sin(t);
        Querschnittsknoten* n = New_Querschnittsknoten(10 + 4 * g + i, by, bz);
        Add_Querschnittsknoten(q, n);
        Add_Punkt_to_Punktgruppe(bars, n, 0.0001);
      }
      Add_Querschnittsgruppe(q, bars);
      block.group_kind[g] = 1;
      block.group_max[g] = 10000.0;
      block.group_factor[g] = 1.0;
    }
    block.solmek = &q;
    block.bar_groups = block.n_groups = groups;
    block.shear_b = block.shear_h = 40.0;
    for (double& a : block.shear_a) a = 5.0;
    row[45] = row[46] = row[47] = row[48] = 0.0f;
  }
  ~Pile() { Delete_Querschnitt(q); }
  int Run(ResultStateList* list) {
    stbem_testing::Captured_Stream out, abort;
    Stb_Punkt p{&header, row.data(), static_cast<int>(row.size()), &block, out.file(), ""};
    p.ac = 0.16;
    const int r = Calc_Bemessung_Zweiachsig(&nw, &p, list, abort.file());
    protocol = out.Text();
    aborts = abort.Text();
    return r;
  }
};

TEST(Zweiachsig, PileSectionInCentricTensionByHand) {
  // The one group of four bars takes all of N. The general section's steel
  // laws have the horizontal top branch at fyd = 500/1.15 = 434.8 N/mm²:
  // 1000 / 43.48 = 23.00 cm² (the standard shapes' laws rise to 525/1.15 at
  // 25 per mille and give 21.90). The ratio is of the section's 1600 cm², not
  // of the engine's unit area: 1.44 %.
  Pile pile;
  States s({{1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(pile.Run(&s.list), 0) << pile.protocol << pile.aborts;
  EXPECT_NEAR(s.At(0, 0), 23.00, 0.01) << pile.protocol;
  EXPECT_EQ(s.At(0, 1), 0.0);
  EXPECT_NEAR(s.At(0, 4), 1.4375, 0.001);
  EXPECT_EQ(s.flags[0].bits, kStbBiegung);
  EXPECT_NE(pile.q, nullptr) << "the section goes back to the design section";
  EXPECT_TRUE(pile.Has("Biegebemessung:  A╬\\sb1╬r = 23.00 cm╬/2╬r\n")) << pile.protocol;
}

TEST(Zweiachsig, GroupsOfAGeneralSection) {
  {
    Pile pile(63);
    States s({{1000, 0, 0, 0, 0, 0}});
    EXPECT_EQ(pile.Run(&s.list), 0) << pile.aborts;
    EXPECT_EQ(s.flags[0].bits, kStbBiegung);
  }
  {
    Pile pile(64);
    States s({{1000, 0, 0, 0, 0, 0}});
    EXPECT_EQ(pile.Run(&s.list), 2);
    EXPECT_EQ(s.flags[0].bits, 0x18000081u);
    EXPECT_EQ(pile.aborts, " Abbruch: Bewehrungsgruppen überprüfen !\n");
    EXPECT_TRUE(pile.protocol.empty());
  }
}

TEST(Zweiachsig, GroupAtItsLargestAreaFailsBelowTheMaximumRatio) {
  // The group may hold 5 cm², the tension needs 23 cm²: the engine stops at
  // the group's largest area (0x40). 5 / 1600 cm² = 0.31 % is far below the
  // maximum ratio of 9 %, and still the state fails as above the maximum.
  Pile pile;
  pile.block.group_max[0] = 5.0;
  States s({{1000, 0, 0, 0, 0, 0}});
  pile.Run(&s.list);
  EXPECT_NEAR(s.At(0, 4), 5.0 / 1600 * 100, 0.001) << pile.protocol;
  EXPECT_EQ(s.flags[0].bits, kStbBiegung | kStbRhoMax) << pile.protocol;
}

TEST(Zweiachsig, HotDesignTheEngineCannotDoIsNoResult) {
  // The general section has no zone method: no hot areas, not zero ones.
  Pile pile;
  pile.nw.code = 71;
  pile.block.fire_int[1] = 1;
  pile.block.fire_int[4] = 90;
  pile.block.fire_int[5] = 15;
  States s({{400, 0, 0, 0, 0, 0}});
  EXPECT_EQ(pile.Run(&s.list), 1) << "a state failed";
  EXPECT_EQ(s.flags[0].bits, kStbBiegung | kStbBiegungFehler);
  EXPECT_EQ(s.At(0, 21), -1.0);
  EXPECT_TRUE(pile.Has("Abbruch:  Bewehrung nicht ermittelbar !\n")) << pile.protocol;
}

TEST(Zweiachsig, StressCheckPerOrigin) {
  // Stress check (code 34, steel limit 400 MN/m² by s1) of 5 cm² per corner
  // under centric tension: σs = N / 20 cm². Origin A: 600 kN (300 MN/m²,
  // holds) and 1000 kN (500 MN/m²: each corner grows to 1000/4/40 = 6.25
  // cm²); origin B: 200 kN. Only the governing state keeps the increase.
  Column col;
  col.nw.code = 34;
  col.nw.settings[1] = 1;
  col.row[23] = 1.1f;    // stress check asked
  col.row[58] = 400.0f;  // steel limit
  col.row[45] = col.row[46] = col.row[47] = col.row[48] = 5.0f;
  const int A = 0, B = 0;
  States s({{600, 0, 0, 0, 0, 0}, {1000, 0, 0, 0, 0, 0}, {200, 0, 0, 0, 0, 0}}, {&A, &A, &B});
  EXPECT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.flags[i].bits, 0x220u) << i;
  EXPECT_NEAR(s.At(1, 0), 6.25, 0.05) << col.protocol;
  EXPECT_NEAR(s.At(1, 5), s.At(1, 0) - 5.0, 1e-9);
  EXPECT_NEAR(s.At(1, 14), 400.0, 4.0) << "steel stress at the grown area";
  EXPECT_EQ(s.At(0, 0), 5.0) << "not governing: the input";
  EXPECT_EQ(s.At(0, 4), 0.0);
  EXPECT_EQ(s.At(2, 0), 5.0);
  EXPECT_NEAR(s.At(2, 14), 100.0, 0.5) << "200 / 20 cm²";
  EXPECT_TRUE(col.Has("  ╬bZweiachsiger Gebrauchsfähigkeitsnachweis:╬r\n")) << col.protocol;
}

// The crack check of the column (DIN 1045-1, current edition) reads the
// load duration under code 138 and the slowly hardening concrete under code
// 150: the minimum reinforcement for central restraint from within the
// member shrinks by 0.85 for the slowly hardening concrete and stays for a
// short-term load (its factor kt enters an effective area that does not
// govern).
TEST(Zweiachsig, CrackCheckReadsLoadDurationAndSlowHardeningByTheirCodes) {
  const auto minimum = [](int code) {
    Column col;
    col.nw.code = 32;
    col.nw.settings[0] = 1, col.nw.settings[2] = 1, col.nw.settings[5] = 2;
    col.row[21] = 1.1f;   // crack check asked
    col.row[100] = 1.1f;  // central restraint from within
    col.row[103] = 1.0f;  // k_zt
    col.row[59] = 0.3f;   // wk
    for (int i = 60; i <= 63; ++i) col.row[i] = 16.0f;
    if (code) col.row[code] = 1.1f;
    const int A = 0;
    States s({{0, 0, 0, 0, 0, 0}}, {&A});
    EXPECT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
    EXPECT_EQ(s.flags[0].bits & 0x204u, 0x204u) << "with the minimum reinforcement";
    return s.At(0, 14);
  };
  const double plain = minimum(0);
  ASSERT_GT(plain, 0.1);
  EXPECT_NEAR(minimum(138), plain, 1e-9) << "short-term load";
  EXPECT_NEAR(minimum(150), 0.85 * plain, 1e-9) << "slowly hardening";
}

TEST(Zweiachsig, CheckWithoutOriginRunsNothing) {
  Column col;
  col.nw.code = 32;
  col.row[21] = 1.1f;  // crack check asked
  States s({{600, 0, 0, 0, 0, 0}});
  EXPECT_EQ(col.Run(&s.list), 0);
  EXPECT_EQ(s.flags[0].bits, 0u);
  EXPECT_TRUE(col.protocol.empty()) << col.protocol;
}

// DIN 1045 (1988): B 25, BSt 500, 5 cm² per corner of the 40 × 40 cm
// column, global factors 1 (working loads).
void Alte_Norm(Column& col, int code) {
  col.nw = Stb_Nachweis{code, {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, {0, 0, 0, 0, 0, 0, 0}};
  col.row[25] = 1.0f;  // B 25
  col.row[26] = col.row[27] = 2.0f;  // BSt 500
  col.row[45] = col.row[46] = col.row[47] = col.row[48] = 5.0f;
}

TEST(Zweiachsig, OldStandardCrackCheckByItsLimitDiameters) {
  // Crack check of DIN 1045 17.6 (s0 = 1) with the steel-stress check (row
  // 116), environment of table 10 row 1, bars of 20 mm, no restraint (row
  // 99 = 3). Centric tension, σs = N / 20 cm². Table 14, row 1: 240 MN/m²
  // → 28 mm; 280 → 25 mm, 350 → 16 mm, so 320 MN/m² allows 25 − 40/70 · 9
  // = 19.86 mm < 20: the bars grow until σs = 280 + 5/9 · 70 = 318.9 MN/m²,
  // 640 kN / 318.9 = 20.07 cm² in all.
  auto check = [](Column& col) {
    Alte_Norm(col, 2);
    col.nw.settings[0] = 1;
    col.row[18] = 1.1f;  // crack check asked
    col.row[99] = 3.1f;  // no restraint
    col.row[116] = 1.1f;
    col.row[33] = 0.1f;
    for (int i = 49; i <= 52; ++i) col.row[i] = 20.0f;
  };
  Column col;
  check(col);
  const int A = 0;
  States s({{480, 0, 0, 0, 0, 0}}, {&A});
  EXPECT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  EXPECT_EQ(s.flags[0].bits, 0x404u) << "the steel-stress check, no minimum reinforcement";
  EXPECT_EQ(s.Sum(0), 20.0);
  EXPECT_TRUE(col.Has("Nachweisschnittgrößen:  N╬\\╬r = 480.00 kN,  M╬\\┴╬r = 0.00 kNm,  M╬\\Ë╬r = 0.00 kNm\n"))
      << col.protocol;
  EXPECT_TRUE(col.Has("  ╬bMaximale Stahlspannungen in MN/m╬/2╬r:╬r\n"
                      "╠╬\\r1╬r = 240.00,  ╠╬\\r2╬r = 240.00,  ╠╬\\r3╬r = 240.00,  ╠╬\\r4╬r = 240.00\n"
                      "  ╬bGrenzdurchmesser in mm:╬r\n"
                      "lim d╬\\sr1╬r = 28.0 > 20,  lim d╬\\sr2╬r = 28.0 > 20,  lim d╬\\sr3╬r = 28.0 > 20,  "
                      "lim d╬\\sr4╬r = 28.0 > 20\n"))
      << col.protocol;
  EXPECT_FALSE(col.Has("Bewehrungszuwachs")) << col.protocol;

  Column more;
  check(more);
  States t({{640, 0, 0, 0, 0, 0}}, {&A});
  EXPECT_EQ(more.Run(&t.list), 0) << more.protocol << more.aborts;
  EXPECT_GE(t.Sum(0), 20.07 - 0.01) << more.protocol;
  EXPECT_LT(t.Sum(0), 20.07 * 1.03);
  // The lines show the grown bars: σs = 640 kN / ΣAs, its limit diameter
  // from the same row of table 14 above 20 mm.
  const double sigma = 640.0 / t.Sum(0) * 10.0;
  char line[96];
  std::snprintf(line, sizeof line, "infolge A╬\\sr╬r:  ╠╬\\r1╬r = %.2f", sigma);
  EXPECT_TRUE(more.Has(line)) << more.protocol;
  std::snprintf(line, sizeof line, "lim d╬\\sr1╬r = %.1f > 20", 25.0 - (sigma - 280.0) / 70.0 * 9.0);
  EXPECT_TRUE(more.Has(line)) << more.protocol;
  EXPECT_EQ(t.At(0, 18), -2.0) << "no limit-diameter slots under the old standard";
  EXPECT_TRUE(more.Has("  ╬bBewehrungszuwachs:╬r\n")) << more.protocol;
}

TEST(Zweiachsig, OldStandardFatigueByHand) {
  // DIN 1045 (1988) range of the steel stress (row 54: 180 MN/m², no
  // material factor): 5 cm² per corner in centric tension, N = 200 and 400
  // kN give 100 and 200 MN/m², range 100. N = 100 and 700 kN: 300 on the
  // input, the bars grow to 600 / 180 · 10 = 33.33 cm² in all.
  Column col;
  Alte_Norm(col, 3);
  col.row[19] = 1.1f;  // fatigue check asked
  col.row[54] = 180.0f;
  States s({{200, 0, 0, 0, 0, 0}, {400, 0, 10, 0, 0, 0}});
  EXPECT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  EXPECT_EQ(s.flags[0].bits, 0x208u);
  EXPECT_NEAR(s.At(0, 14), 100.0, 0.01);
  EXPECT_TRUE(col.Has("                        (Q╬\\┴╬r = 0.00 kN,  Q╬\\Ë╬r = 10.00 kN)\n")) << col.protocol;
  EXPECT_TRUE(col.Has("  ╬bZweiachsiger Gebrauchsfähigkeitsnachweis:╬r\n"
                      "  ╬bEingangsbewehrung in cm╬/2╬r╬b:╬r\n"
                      "A╬\\s01╬r = 5.00,  A╬\\s02╬r = 5.00,  A╬\\s03╬r = 5.00,  A╬\\s04╬r = 5.00\n"
                      "  ╬bMaximale Stahlspannungsdifferenz in MN/m╬/2╬r:╬r\n"
                      "aus Eingangsbew.:  ú╠╬\\01╬r = 200.00 - 100.00 = 100.00,  ú╠╬\\02╬r = 200.00 - 100.00 = 100.00\n"))
      << col.protocol;
  EXPECT_FALSE(col.Has("Materialsicherheitsbeiwerte")) << col.protocol;
  EXPECT_FALSE(col.Has("Ermüdungsnachweis")) << col.protocol;

  Column more;
  Alte_Norm(more, 3);
  more.row[19] = 1.1f;
  more.row[54] = 180.0f;
  States t({{100, 0, 0, 0, 0, 0}, {700, 0, 0, 0, 0, 0}});
  EXPECT_EQ(more.Run(&t.list), 0) << more.aborts;
  EXPECT_GE(t.Sum(0), 33.33 - 0.01) << more.protocol;
  EXPECT_LT(t.Sum(0), 33.33 * 1.05);
  EXPECT_LE(t.At(0, 14), 180.0 + 0.01);
  EXPECT_TRUE(more.Has("aus erf. Bewehrung:  ú╠╬\\1╬r = ")) << more.protocol;
  EXPECT_TRUE(more.Has(" 180.00,  ú╠╬\\2╬r = ")) << "the limit undivided";
}

}  // namespace stbfr_21_test

namespace stbfr_21_test {

// The number printed right after a text of the protocol (NaN when the text is missing).
double Zahl_Nach(const std::string& protocol, const std::string& text, size_t from = 0) {
  const size_t at = from == std::string::npos ? from : protocol.find(text, from);
  return at == std::string::npos ? std::nan("") : std::atof(protocol.c_str() + at + text.size());
}

TEST(Zweiachsig, ShearAndTorsionLinesPerDirection) {
  // DIN 1045-1, 40 × 40 cm, axis distances 5 cm: Vy 10, Vz 150 kN, T 20 kNm.
  // The torsion walls are t = 5 + 5 = 10 cm thick around a core of 30 × 30
  // cm (A_k = 900 cm², z_k = 30 cm); each direction's wall shear is
  // V_Ed,T+V = V t / b + T z_k / (2 A_k) = V / 4 + 2000 kNcm · 30 / 1800 =
  // V / 4 + 33.33 kN: 35.83 kN across Vy and 70.83 kN across Vz.
  // T_Rd,max = 2 ν t A_k fcd / (cot θ + tan θ) with ν = 0.7 · 0.75 and
  // fcd = 0.85 · 30 / 1.5 = 17 MN/m²: 160.65 kNm / (cot θ + tan θ) at each
  // direction's own strut angle; the interaction adds the squares:
  // across Vz (T / T_Rd,max)² + (V / V_Rd,max)².
  Column col;
  col.nw.settings[0] = 1;
  col.row[20] = 1.1f;
  States s({{-500, 10, 150, 20, 80, 0}});
  ASSERT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  const std::string& p = col.protocol;
  const double grad = std::acos(-1.0) / 180;
  auto t_rd_max = [&](double theta) { return 160.65 / (1 / std::tan(theta * grad) + std::tan(theta * grad)); };
  const std::string kopf[2] = {"Torsionsbemessung in ┴-Richtung:  V╬\\EdT+V╬r = ",
                               "                     Ë-Richtung:  V╬\\EdT+V╬r = "};
  const double v_tv[2] = {35.83, 70.83};
  double theta[2], t_max[2];
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(Zahl_Nach(p, kopf[i]), v_tv[i], 0.005) << i << p;
    const std::string w = kopf[i] + (i == 0 ? "35.83" : "70.83") + " kN,  ╩ = ";
    theta[i] = Zahl_Nach(p, w);
    t_max[i] = Zahl_Nach(p, "°,  T╬\\Rdmax╬r = ", p.find(w));
    EXPECT_NEAR(t_max[i], t_rd_max(theta[i]), 0.3) << i << p;  // θ printed to 0.1°
  }
  // Vz governs (150 / V_Rd,max,z against 10 / V_Rd,max,y): its angle and,
  // below 0.3 V_Rd,max, shear range 1.
  EXPECT_NEAR(s.At(0, 30), theta[1], 0.05);
  EXPECT_EQ(s.At(0, 18), 1.0);
  // V_Rd,ct = (v_min + 0.12 |σcd|) b d with v_min = 0.0525 / 1.5 √(k³ fck),
  // k = 1 + √(200 / 350) = 1.756, σcd = −500 kN / 1600 cm² = −3.125 MN/m²:
  // (0.4461 + 0.375) · 400 · 350 = 114.95 kN; V_Rd,max = 0.75 fcd b z /
  // (cot θ + tan θ) = 1606.5 kN / (cot θ + tan θ) with z = 0.9 · 35 cm.
  const std::string vz = "                      Ë-Richtung:  V╬\\Rdct╬r = ";
  EXPECT_NEAR(Zahl_Nach(p, vz), 114.95, 0.005) << p;
  const double v_rd_max_z = Zahl_Nach(p, "V╬\\Rdmax╬r = ", p.find(vz));
  EXPECT_NEAR(v_rd_max_z, 1606.5 / (1 / std::tan(theta[1] * grad) + std::tan(theta[1] * grad)), 2.0) << p;
  const double u_z = std::pow(20 / t_max[1], 2) + std::pow(150 / v_rd_max_z, 2);
  EXPECT_NEAR(Zahl_Nach(p, "                                       Ë-Richtung:  (T╬\\Ed╬r/T╬\\Rdmax╬r)╬/2╬r+(V╬\\Ed╬r/V╬\\Rdmax╬r)╬/2╬r = "),
              u_z, 0.006)
      << p;
  // Without tension bars ρl = 0, so v_min governs V_Rd,ct; across Vy the
  // minimum stirrups govern: both remarks, in the order of the list.
  EXPECT_TRUE(col.Has(" ê  a╬\\sbQ╬r = 5.57 cm╬/2╬r/m( Mindestbew. min V╬\\Rdct╬r )\n"
                      "Torsionsbemessung in ┴-Richtung:  V╬\\EdT+V╬r = 35.83 kN,  ╩ = "))
      << p;
  EXPECT_TRUE(col.Has("Bemessung für Querkraft und Torsion in ┴-Richtung:  (T╬\\Ed╬r/T╬\\Rdmax╬r)╬/2╬r+(V╬\\Ed╬r/V╬\\Rdmax╬r)╬/2╬r = "))
      << p;
}

TEST(Zweiachsig, ShearTextsOfTheEngineBits) {
  // The lines of one state under the new norms from the engine's bits:
  // first direction Vy (the engine's second), second Vz.
  struct Fall {
    const char* name;
    int32_t status;
    int art;  // 0 design, 1 check
    bool unbewehrt, ec2, ohne_vz;
    std::vector<std::string> has, lacks;
  };
  const std::string quer =
      "Querkraftbemessung in ┴-Richtung:  V╬\\Rdct╬r = 100.00 kN,  ╩ = 30.0°,  V╬\\Rdmax╬r = 500.00 kN\n"
      "                      Ë-Richtung:  V╬\\Rdct╬r = 120.00 kN,  ╩ = 35.0°,  V╬\\Rdmax╬r = 600.00 kN\n";
  const std::string asbq = " ê  a╬\\sbQ╬r = 3.00 cm╬/2╬r/m";
  const std::string torsion =
      "Torsionsbemessung in ┴-Richtung:  V╬\\EdT+V╬r = 50.00 kN,  ╩ = 30.0°,  T╬\\Rdmax╬r = 40.00 kN\n"
      "                     Ë-Richtung:  V╬\\EdT+V╬r = 80.00 kN,  ╩ = 35.0°,  T╬\\Rdmax╬r = 45.00 kN\n"
      " ê  a╬\\sbT╬r = 1.00 cm╬/2╬r/m,  A╬\\sT╬r = 2.00 cm╬/2╬r\n";
  const std::string u2 =
      "Bemessung für Querkraft und Torsion in ┴-Richtung:  (T╬\\Ed╬r/T╬\\Rdmax╬r)╬/2╬r+(V╬\\Ed╬r/V╬\\Rdmax╬r)╬/2╬r = 0.30\n"
      "                                       Ë-Richtung:  (T╬\\Ed╬r/T╬\\Rdmax╬r)╬/2╬r+(V╬\\Ed╬r/V╬\\Rdmax╬r)╬/2╬r = 0.50\n";
  const std::string summe = " ê  a╬\\sbQ╬r = 3.00 cm╬/2╬r/m,  a╬\\sbT╬r = 1.00 cm╬/2╬r/m,  A╬\\sT╬r = 2.00 cm╬/2╬r,  ╦╬\\s╬r = 0.50%\n";
  const Fall faelle[] = {
      // The engine designs each direction on its own: its "designed" bit
      // keeps the two direction lines and opens no remark.
      {"designed", 0x4000000, 0, false, false, false, {quer + asbq + "\n" + torsion + u2 + summe}, {"V╬\\Ed╬r = ", "/m("}},
      {"minimum", 0x4000000 | 0x800, 0, false, false, false, {quer + asbq + "( Mindestbew. )\n"}, {}},
      {"tension, minimum, v_min", 0x1000 | 0x800 | 0x40000000, 0, false, false, false,
       {asbq + "( Querschnitt überzogen Mindestbew. min V╬\\Rdct╬r )\n"}, {}},
      {"v_min alone opens no remark", 0x40000000, 0, false, false, false, {asbq + "\n"}, {"min V"}},
      {"negligible torsion opens an empty one", 0x20000, 0, false, false, false, {asbq + "( )\n"}, {}},
      {"check: lever arm and depth", 0x8000000, 1, false, false, false,
       {"Querkraftnachweis in ┴-Richtung:  V╬\\Rdct╬r = 100.00 kN,  z = 31.5 cm,  x = 10.0 cm\n"
        "                     Ë-Richtung:  V╬\\Rdct╬r = 120.00 kN,  z = 31.5 cm,  x = 12.0 cm\n"
        " ( unbewehrt (Querschn.reduz.) )\n"},
       {"a╬\\sbQ", "Querkraftbemessung"}},
      {"unreinforced on the reduced section", 0x8000000, 0, true, false, false,
       {quer + "( unbewehrt (Querschn.reduz.) )\n", " ê  Nachweis erfüllt !\n"}, {"a╬\\sbQ"}},
      {"unreinforced", 0, 0, true, false, false, {quer + torsion}, {"unbewehrt", "a╬\\sbQ"}},
      {"shear beyond V_Rd,max", 0x200, 0, false, false, false,
       {"Querkraftbemessung:  maximale Tragfähigkeit überschritten (V╬\\Rdmax╬r = 500.00 kN) !\n" + torsion},
       {quer, summe}},
      {"unreinforced beyond V_Rd,ct", 0x200, 0, true, false, false,
       {"Querkraftbemessung:  maximale Tragfähigkeit überschritten (V╬\\Rdct╬r = 100.00 kN) !\n"}, {"erfüllt"}},
      {"torsion of an uncracked section", 0x400 | 0x10000000, 0, false, false, false,
       {asbq + "\nTorsionsbemessung:  Bewehrung erforderlich !\n"}, {"Torsionsbemessung in", summe}},
      {"torsion beyond T_Rd,max", 0x400, 0, false, false, false,
       {"Torsionsbemessung:  maximale Tragfähigkeit überschritten (T╬\\Rdmax╬r = 40.00 kN) !\n"}, {summe}},
      {"interaction exceeded", 0x4000, 0, false, false, false,
       {torsion + "Bemessung für Querkraft und Torsion:  maximale Tragfähigkeit überschritten (U╬\\V+T╬r = 0.500) !\n"},
       {u2, summe}},
      {"EN 1992 adds the plain ratios", 0, 0, false, true, false,
       {"Bemessung für Querkraft und Torsion in ┴-Richtung:  (T╬\\Ed╬r/T╬\\Rdmax╬r)╬/╬r+(V╬\\Ed╬r/V╬\\Rdmax╬r)╬/╬r = 0.30\n"},
       {u2}},
      {"a direction without wall shear shows no T_Rd,max", 0, 0, false, false, true,
       {"                     Ë-Richtung:  V╬\\EdT+V╬r = 0.00 kN,  ╩ = 35.0°,  T╬\\Rdmax╬r = 0.00 kN\n"}, {}},
  };
  auto d = std::make_unique<Calc21_Daten>();
  for (const Fall& f : faelle) {
    stbem_testing::Captured_Stream out;
    stbfr21_internal::Stbfr21_Lauf k;
    k.d = d.get(), k.out = out.file(), k.neu = 1, k.member = 2, k.unbewehrt = f.unbewehrt, k.ec2 = f.ec2;
    d->art = f.art;
    Calc21_Ergebnis e{};
    e.status = f.status;
    // The engine's directions: [0] Vz, [1] Vy.
    const double tv[2] = {f.ohne_vz ? 0.0 : 80.0, 50.0}, ct[2] = {120, 100}, th[2] = {35, 30}, mx[2] = {600, 500},
                 xx[2] = {12, 10}, tr[2] = {45, 40}, u[2] = {0.5, 0.3};
    for (int i = 0; i < 2; ++i) {
      Calc21_Schub& sc = e.schub[i];
      sc.v_ed_tv = tv[i], sc.v_rd_ct = ct[i], sc.theta = th[i], sc.v_rd_max = mx[i], sc.z = 31.5, sc.x = xx[i];
      sc.t_rd_max = tr[i], sc.ausnutzung = u[i];
    }
    const double F[6] = {-500, 10, 150, 20, 80, 0};
    std::vector<double> r(kStbErgebnisWerte, 0.0);
    r[4] = 0.5, r[14] = 40, r[15] = 2, r[16] = 3, r[17] = 1;
    stbfr21_internal::Stbfr21_Schub_Texte(k, e, F, r.data());
    const std::string text = out.Text();
    EXPECT_TRUE(text.rfind("Zweiachsige Schubbemessung:\n"
                           "Bemessungsschnittgrößen:  V╬\\┴Ed╬r = 10.00 kN,  V╬\\ËEd╬r = 150.00 kN,  T╬\\Ed╬r = 20.00 kNm\n"
                           "                          (N╬\\Ed╬r = -500.00 kN,  M╬\\┴Ed╬r = 80.00 kNm,  M╬\\ËEd╬r = 0.00 kNm)\n",
                           0) == 0)
        << f.name << "\n" << text;
    for (const std::string& t : f.has) EXPECT_NE(text.find(t), std::string::npos) << f.name << ": " << t << "\n" << text;
    for (const std::string& t : f.lacks) EXPECT_EQ(text.find(t), std::string::npos) << f.name << ": " << t << "\n" << text;
  }
}

TEST(Zweiachsig, OldStandardHeadingNamesTheJointDesign) {
  // DIN 1045 (1988) with the joint of a precast member (row value 31): the
  // shear pass is the shear and bond design; the input-reinforcement line
  // belongs to the new norms only.
  for (const float joint : {0.0f, 1.0f}) {
    Column col;
    col.nw = Stb_Nachweis{1, {1.75, 1.75, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, {1, 0, 0, 0, 0, 0, 0}};
    col.row[25] = 1.0f;
    col.row[26] = col.row[27] = 2.0f;
    col.row[17] = 1.0f;
    col.row[20] = 1.1f;
    col.row[31] = joint;
    States s({{200, 0, 100, 0, 0, 0}});
    ASSERT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
    EXPECT_EQ(col.Has("\n  ╬bSchub- und Verbundbemessung:╬r\n"), joint != 0.0f) << joint << col.protocol;
    EXPECT_EQ(col.Has("\n  ╬bSchubbemessung:╬r\n"), joint == 0.0f) << joint << col.protocol;
    EXPECT_FALSE(col.Has("Eingangsbewehrung in cm")) << joint << col.protocol;
    // The engine ran the shear design, which clears its own copy of the setting.
    EXPECT_EQ(Get_Calc21Daten()->verbund, 0) << joint;
  }
}

TEST(Zweiachsig, ControlRunKeepsTheStrutAngleOfTheDesignOptions) {
  // θ = 40° given (code 104): the persistent state's pass ends with a control
  // run at its angle; the accidental state of the next pass is still
  // designed with the given 40°, not with a free angle.
  Column col;
  col.nw.settings[0] = 1;
  col.row[20] = 1.1f;
  col.row[104] = 40.0f;
  States s({{-500, 10, 150, 0, 80, 0}, {-500, 10, 150, 0, 80, 0}});
  s.states[1].accidental = 1;
  ASSERT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  EXPECT_NEAR(s.At(0, 30), 40.0, 1e-6) << col.protocol;
  EXPECT_NEAR(s.At(1, 30), 40.0, 1e-6) << col.protocol;
}

TEST(Zweiachsig, PlainConcreteBeyondVRdctFails) {
  // The unreinforced column (code 38 below −0.1, γc = 1.8 for plain
  // concrete): ρl = 0, so V_Rd,ct = (v_min + 0.12 |σcd|) b d with v_min =
  // 0.0525 / 1.8 √(k³ · 30), k = 1 + √(200 / 350) = 1.756, |σcd| = 500 kN /
  // 1600 cm² = 3.125 MN/m²: (0.3717 + 0.375) · 400 · 350 = 104.54 kN. Vz =
  // 150 kN needs stirrups that plain concrete has not: the state fails; 80 kN
  // hold.
  for (const double vz : {150.0, 80.0}) {
    Column col;
    col.nw.settings[0] = 1;
    col.row[20] = 1.1f;
    col.row[38] = -1.0f;
    States s({{-500, 10, vz, 0, 20, 0}});
    col.Run(&s.list);
    const std::string failed = "Querkraftbemessung:  maximale Tragfähigkeit überschritten (V╬\\Rdct╬r = 104.54 kN) !\n";
    if (vz > 104.54) {
      EXPECT_TRUE(col.Has(failed)) << col.protocol;
      EXPECT_FALSE(col.Has("Nachweis erfüllt !")) << col.protocol;
      EXPECT_EQ(s.flags[0].bits & kStbSchubFehler, kStbSchubFehler) << col.protocol;
      EXPECT_EQ(s.At(0, 16), -1.0);
    } else {
      EXPECT_FALSE(col.Has(failed)) << col.protocol;
      EXPECT_TRUE(col.Has(" ê  Nachweis erfüllt !\n")) << col.protocol;
      EXPECT_EQ(s.flags[0].bits, kStbBiegung | kStbSchub) << col.protocol;
      EXPECT_EQ(s.At(0, 16), 0.0) << "no stirrups";
    }
  }
}

}  // namespace stbfr_21_test
namespace stbfr_21_test {

// Creep and shrinkage of the options reach the concrete of the checks only
// when code 148 asks for them, as an integer option (0.1 is "off"); the
// creep coefficient lies under 212, the shrinkage strain under 213. Creep
// φ = 2 divides the concrete's modulus by 3: under a centric force of 4
// × 5 cm² bars the concrete then takes less (σc = N / (Ac + n·As) with a
// threefold n).
TEST(Zweiachsig, CreepOfTheOptionsOnlyWhenAskedFor) {
  auto sigma_c = [](float creep_switch, float c212, float c213) {
    Column col;
    col.nw.code = 34;
    col.nw.settings[0] = 1;  // concrete stress limit
    col.row[23] = 1.1f;      // stress check asked
    col.row[57] = 30.0f;
    col.row[45] = col.row[46] = col.row[47] = col.row[48] = 5.0f;
    col.row[148] = creep_switch;
    col.row[212] = c212;
    col.row[213] = c213;
    const int origin = 0;
    States s({{-2000, 0, 0, 0, 0, 0}}, {&origin});
    EXPECT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
    return s.At(0, 18);
  };
  const double plain = sigma_c(0.0f, 0.0f, 0.0f);
  EXPECT_LT(plain, -11.0) << "2000 kN / (1600 + n·20) cm², n about 6";
  EXPECT_EQ(sigma_c(0.1f, 2.0f, 2.0f), plain) << "0.1 is off";
  const double creep = sigma_c(1.1f, 2.0f, 0.0f);
  EXPECT_GT(creep, plain + 0.3) << "creep under 212: less compression in the concrete";
  EXPECT_LT(creep, 0.0);
  EXPECT_EQ(sigma_c(1.1f, 0.0f, 2.0f), plain) << "213 is the shrinkage strain, not the creep coefficient";
}

}  // namespace stbfr_21_test
namespace stbfr_21_test {

// The bending lines and marks of one state from the engine's result entry:
// the safety check of an unreinforced section (mode 1: two strains and the
// angle) and the design (mode 0), new norms and the old one; the iteration
// limit fails the design also beside a ratio exceeded. Strains of the entry: ε 2 (-3.5),
// 4 (2.1), 5 (0.4 ‰), angle 30°.
TEST(Zweiachsig, BendingTextsOfTheEngineBits) {
  struct Fall {
    const char* name;
    int32_t status;
    int art;
    int neu;
    uint32_t bits;
    std::vector<std::string> has, lacks;
  };
  const std::string dehnung_neu = "Dehnungen:  ¥╬\\c2u╬r = -3.50ë,  ¥╬\\c1u╬r = 0.40ë,  ║╬\\ku╬r = 30.0°\n";
  const std::string dehnung_alt = "Dehnungen:  ¥╬\\b1u╬r = -3.50ë,  ¥╬\\b2u╬r = 0.40ë,  ║╬\\ku╬r = 30.0°\n";
  const std::string vier_neu =
      "Dehnungen:  ¥╬\\c2u╬r = -3.50ë,  ¥╬\\s1u╬r = 2.10ë,  ¥╬\\c1u╬r = 0.40ë,  ║╬\\ku╬r = 30.0°\n";
  const Fall faelle[] = {
      {"safety check holds", 0, 1, 1, kStbBiegung,
       {"Sicherheitsnachweis (unbewehrter Beton):\n", "bezogene Tragfähigkeit:  t = 1.25\n" + dehnung_neu},
       {vier_neu, "klaffende Fuge"}},
      {"safety check, old norm", 0, 1, 0, kStbBiegung, {"bezogene Tragfähigkeit:  t = 1.25\n" + dehnung_alt}, {}},
      // An open joint alone is no error (0x20 is not among 0xDA): the
      // capacity names it.
      {"safety check with an open joint", 0x20, 1, 1, kStbBiegung,
       {"bezogene Tragfähigkeit:  t = 1.25 (klaffende Fuge)\n" + dehnung_neu}, {"Abbruch"}},
      {"safety check with an open joint beside no result", 0x30, 1, 1, kStbBiegung | kStbBiegungFehler,
       {"Abbruch: Sicherheit nicht ermittelbar (ggf. Bewehrung erforderlich) !\n"
        "Abbruch:  klaffende Fuge > 0.5╬/.╬rA╬\\b╬r !\n"},
       {}},
      {"design", 0, 0, 1, kStbBiegung, {vier_neu}, {"Abbruch"}},
      {"iteration limit", 0x08, 0, 1, kStbBiegung | kStbBiegungFehler, {"Abbruch:  Iterationsgrenze erreicht !\n"}, {}},
      {"ratio exceeded and iteration limit", 0x42 | 0x08, 0, 1, kStbBiegung | kStbRhoMax | kStbBiegungFehler,
       {"Abbruch:  Iterationsgrenze erreicht !\n", "Gesamtbewehrungsgrad (max ╦╬\\0╬r = 9.0%) überschritten"}, {}},
      {"ratio exceeded", 0x42, 0, 1, kStbBiegung | kStbRhoMax, {}, {}},
  };
  for (const Fall& f : faelle) {
    auto d = std::make_unique<Calc21_Daten>();
    ASSERT_EQ(New_Stbmat(&d->mat, 1, 1), 0);
    d->art = f.art;
    ASSERT_EQ(Calc21_Alloc_Ergebnisse(&d->ergebnisse, 1), -1);
    d->n_lastfaelle = 1;
    Calc21_Ergebnis& e = d->ergebnisse[0];
    e.status = f.status;
    e.sicherheit = 1.25;
    e.eps_beton_min = -3.5, e.eps_stahl_min = -1.0, e.eps_stahl_max = 2.1, e.eps_beton_max = 0.4, e.winkel = 30.0;
    States s({{-100, 0, 0, 0, 10, 5}});
    SectionHeader header{3, 2, 1};
    stbem_testing::Captured_Stream out;
    Stb_Punkt p{&header, nullptr, 0, nullptr, out.file(), ""};
    stbfr21_internal::Stbfr21_Lauf k;
    const int s0[7] = {};
    k.d = d.get(), k.out = out.file(), k.point = &p, k.list = &s.list, k.neu = f.neu, k.member = 2, k.s = s0;
    k.unbewehrt = f.art == 1;
    k.A = 0.16, k.rho_max = 9.0, k.n_gruppen = 4, k.n_lasten = 1, k.index = {0};
    for (int g = 0; g < 4; ++g) s.results[0][9 + g] = 0.0;
    const bool failed = stbfr21_internal::Stbfr21_Biegung(k);
    const std::string text = out.Text();
    EXPECT_EQ(s.flags[0].bits, f.bits) << f.name;
    EXPECT_EQ(failed, f.bits != kStbBiegung) << f.name;
    for (const std::string& t : f.has) EXPECT_NE(text.find(t), std::string::npos) << f.name << ": " << t << "\n" << text;
    for (const std::string& t : f.lacks) EXPECT_EQ(text.find(t), std::string::npos) << f.name << ": " << t << "\n" << text;
    Calc21_Free_Ergebnisse(&d->ergebnisse);
    Free_Stbmat(&d->mat);
  }
}

}  // namespace stbfr_21_test
namespace stbfr_21_test {

// The pile's general section with more input bars than the design needs:
// the line of the reinforcement including the input names its unit, as the
// other member kinds' line does. 1000 kN need 23.00 cm² (see above); the
// group holds 30 cm²: 30 / 1600 cm² = 1.88 %.
TEST(Zweiachsig, PileLineWithTheInputReinforcement) {
  Pile pile;
  pile.row[47] = 30.0f;
  States s({{1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(pile.Run(&s.list), 0) << pile.protocol << pile.aborts;
  EXPECT_TRUE(pile.Has("incl. Grundbewehrung:  A╬\\s1╬r = 30.00 cm╬/2╬r,  ╦╬\\s╬r = 1.88%\n")) << pile.protocol;
}

}  // namespace stbfr_21_test
namespace stbfr_21_test {

// DIN 1045 (1988): a state beyond both the shear and the torsion limits
// names each. The 40 × 40 beam of OldStandardShearByHand with Vz = 1000 kN,
// T = 100 kNm: τ0 = 1.000 / (0.40 · 0.30) = 8.333 MN/m² and τT = 0.1 /
// 0.013312 = 7.512 MN/m², both far beyond their limits.
TEST(Zweiachsig, OldStandardEachExceededLimitHasItsLine) {
  Column col;
  col.nw = Stb_Nachweis{1, {1.75, 1.75, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, {1, 0, 0, 0, 0, 0, 0}};
  col.row[25] = 1.0f;
  col.row[26] = col.row[27] = 2.0f;
  col.row[17] = 1.0f;
  col.row[20] = 1.1f;
  States s({{200, 0, 1000, 100, 0, 0}});
  col.Run(&s.list);
  EXPECT_EQ(s.flags[0].bits & kStbSchubFehler, kStbSchubFehler);
  EXPECT_TRUE(col.Has("Querkraftbemessung:  Grenzspannungen überschritten (Í╬\\0┴╬r = 0.000 MN/m╬/2╬r, Í╬\\0Ë╬r = "
                      "8.333 MN/m╬/2╬r) !\nQuerschnitt überzogen !\n"
                      "Torsionsbemessung:  Grenzspannungen überschritten (Í╬\\T╬r = 7.512 MN/m╬/2╬r) !\n"))
      << col.protocol;
  EXPECT_FALSE(col.Has("a╬\\sbQ╬r = ")) << "no results beside an exceeded limit" << col.protocol;
}

}  // namespace stbfr_21_test
namespace stbfr_21_test {

// The control run's strut angle stays for the following design situations,
// as in the uniaxial design: with a free angle (code 104 = 0) the
// persistent state's design finds θ = 25.88°; the accidental state of the
// next pass (Vz 150 kN, free it would take 19.12°) is designed with it.
TEST(Zweiachsig, ControlAngleStaysForTheNextSituation) {
  Column col;
  col.nw.settings[0] = 1;
  col.row[20] = 1.1f;
  col.row[104] = 0.0f;
  States s({{-500, 10, 250, 0, 80, 0}, {-500, 10, 150, 0, 80, 0}});
  s.states[1].accidental = 1;
  ASSERT_EQ(col.Run(&s.list), 0) << col.protocol << col.aborts;
  EXPECT_NEAR(s.At(0, 30), 25.881, 0.001) << col.protocol;
  EXPECT_NEAR(s.At(1, 30), s.At(0, 30), 1e-6) << col.protocol;
}

}  // namespace stbfr_21_test
