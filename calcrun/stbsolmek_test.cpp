#include "calcrun/stbsolmek.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bexacalc/beammember.h"
#include "btnfelka2/stbemop.h"
#include "platform/vukstate.h"
#include "stbem/stbfr_15.h"
#include "stbnch/stblinien.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_iter.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/vankbeam.h"
#include "vank/testing/state2_point.h"

namespace stbsolmek_test {

// A 0.40 × 0.60 m rectangle from (0, 0) with a 0.10 m square opening at
// (0.05 … 0.15, 0.05 … 0.15): net centroid y = (0.24·0.2 − 0.01·0.1)/0.23 =
// 0.204348, z = (0.24·0.3 − 0.01·0.1)/0.23 = 0.308696. Four bars of
// 3.14 cm², a group with a negative area, a line group of two lines (one of
// length 0, one 0.30 m long with 5 cm²/m).
struct Section {
  VerificationOutline o{};
  VerificationReinforcement r{};
  Section() {
    Reset_All_State();
    Reset_VerificationOutline(&o);
    Reset_VerificationReinforcement(&r);
    o.kind = kNwRechteck;
    o.count = 4;
    const double y[4] = {0, 0.4, 0.4, 0}, z[4] = {0, 0, 0.6, 0.6};
    for (int i = 0; i < 4; ++i) o.y[i] = y[i], o.z[i] = z[i];
    o.opening_count = 1;
    o.opening_points[0] = 4;
    const double hy[4] = {0.05, 0.15, 0.15, 0.05}, hz[4] = {0.05, 0.05, 0.15, 0.15};
    for (int i = 0; i < 4; ++i) o.opening_y[i] = hy[i], o.opening_z[i] = hz[i];
    r.bar_count = 2;
    r.bars[0].count = 4;
    const double by[4] = {0.05, 0.35, 0.35, 0.05}, bz[4] = {0.55, 0.55, 0.05, 0.05};
    for (int i = 0; i < 4; ++i) r.bars[0].y[i] = by[i], r.bars[0].z[i] = bz[i];
    r.bars[0].area_per = 3.14e-4;
    r.bars[1].count = 2;
    r.bars[1].area_per = -1.0;
    r.line_count = 1;
    r.lines[0].count = 2;
    r.lines[0].ys[0] = r.lines[0].ye[0] = 0.2, r.lines[0].zs[0] = r.lines[0].ze[0] = 0.3;
    r.lines[0].ys[1] = 0.05, r.lines[0].ye[1] = 0.35, r.lines[0].zs[1] = r.lines[0].ze[1] = 0.3;
    r.lines[0].area_per = 5e-4;
  }
};

TEST(SolmekQuerschnitt, AreasOpeningsBarsAndLines) {
  Section s;
  for (int mode : {1, 0}) {
    Querschnitt* q = Build_Solmek_Querschnitt(&s.o, &s.r, nullptr, nullptr, mode);
    ASSERT_NE(q, nullptr);
    ASSERT_EQ(Count_Spannungsdehnungslinien(q), 3) << "the skipped group has no law";
    EXPECT_EQ(std::string(Get_Spannungsdehnungslinie(q, 0)->name), "BETON");
    EXPECT_EQ(std::string(Get_Spannungsdehnungslinie(q, 2)->name), "BETONSTAHL");
    EXPECT_EQ(Get_Spannungsdehnungslinie(q, 2)->kopf.nummer, 3);
    EXPECT_EQ(Get_Spannungsdehnungslinie(q, 0)->werte[kEpsU], Find_Spannungsdehnungslinie("B25")->werte[kEpsU]);
    ASSERT_EQ(Count_Querschnittsgruppen(q), 4);
    EXPECT_EQ(Get_Querschnittsgruppe(q, 0)->art, kFlaechengruppe);
    EXPECT_EQ(Get_Querschnittsgruppe(q, 1)->art, kFlaechengruppe);
    EXPECT_EQ(Get_Querschnittsgruppe(q, 2)->art, kPunktgruppe);
    EXPECT_EQ(Get_Querschnittsgruppe(q, 3)->art, kLiniengruppe);
    EXPECT_EQ(Get_Querschnittsgruppe(q, 3)->kopf.nummer, 1) << "the first line group";
    EXPECT_EQ(Count_Querschnittsknoten(q), 4 + 4 + 4 + 2) << "no nodes for the line of length 0";
    EXPECT_EQ(Count_Querschnittskanten(q), 4 + 4 + 1);
    EXPECT_NEAR(Get_Querschnittsknoten(q, 0)->y, -0.204348, 1e-6);
    EXPECT_NEAR(Get_Querschnittsknoten(q, 0)->z, -0.308696, 1e-6);
    // The opening runs backwards: its first node is its last point.
    EXPECT_NEAR(Get_Querschnittsknoten(q, 4)->y, 0.05 - 0.204348, 1e-6);
    EXPECT_NEAR(Get_Querschnittsknoten(q, 4)->z, 0.15 - 0.308696, 1e-6);
    const Querschnittsgruppe* bars = Get_Querschnittsgruppe(q, 2);
    ASSERT_EQ(Count_Punktgruppe_Punkte(bars), 4);
    EXPECT_DOUBLE_EQ(Get_Punktgruppe_Punkt(bars, 0)->flaeche, mode == 1 ? 3.14e-4 : 1e-4);
    const Querschnittsgruppe* lines = Get_Querschnittsgruppe(q, 3);
    ASSERT_EQ(Count_Liniengruppe_Linien(lines), 1);
    EXPECT_NEAR(Get_Liniengruppe_Linie(lines, 0)->dicke, mode == 1 ? 5e-4 : 1e-4 / 0.3, 1e-12);
    Delete_Querschnitt(q);
  }
}

TEST(SolmekQuerschnitt, TinyOpeningKeepsTheOuterCentroid) {
  Section s;
  // An opening of 1e-7 m²: the centroid of the outer rectangle (0.2, 0.3).
  const double hy[4] = {0.1, 0.1 + 1e-3, 0.1 + 1e-3, 0.1}, hz[4] = {0.1, 0.1, 0.1 + 1e-4, 0.1 + 1e-4};
  for (int i = 0; i < 4; ++i) s.o.opening_y[i] = hy[i], s.o.opening_z[i] = hz[i];
  Querschnitt* q = Build_Solmek_Querschnitt(&s.o, &s.r, nullptr, nullptr, 1);
  ASSERT_NE(q, nullptr);
  EXPECT_NEAR(Get_Querschnittsknoten(q, 0)->y, -0.2, 1e-12);
  EXPECT_NEAR(Get_Querschnittsknoten(q, 0)->z, -0.3, 1e-12);
  Delete_Querschnitt(q);
  EXPECT_EQ(Build_Solmek_Querschnitt(nullptr, &s.r, nullptr, nullptr, 1), nullptr);
}

// Bars of a variable group are the ones the design factor scales.
TEST(SolmekQuerschnitt, VariableGroupsMarkedForTheDesignFactor) {
  Section s;
  s.r.bars[0].variable = 1;
  s.r.lines[0].variable = 0;
  Querschnitt* q = Build_Solmek_Querschnitt(&s.o, &s.r, nullptr, nullptr, 1);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(Get_Querschnittsgruppe(q, 2)->auswertung.optionen, 1);
  EXPECT_EQ(Get_Querschnittsgruppe(q, 3)->auswertung.optionen, 0);
  EXPECT_EQ(Get_Querschnittsgruppe(q, 2)->auswertung.faktor, 1.0);
  Delete_Querschnitt(q);
}

// The design laws of a DIN 1045-1 buckling check (type 37) from the page's
// defaults: fck 20, αcc 0.85, Ecm 24900, εc2u −3.5 ‰, steel 500 / 525,
// with the verification's factors γc 1.5, γs 1.15 (persistent) and 1.3,
// 1.0 (accidental).
struct Laws {
  Stbemop* o = New_Stbemop();
  Stb_Nachweis nw{37, {1.0, 1.0, 1.5, 1.15, 1.3, 1.0, 1.0, 1.0, 1.5, 1.15}, {1, 0, 0, 0, 0, 0, 0}, 2};
  Spannungsdehnungslinie* beton = nullptr;
  Spannungsdehnungslinie* stahl = nullptr;
  double modul = 0.0;
  Laws() { Reset_All_State(); }
  ~Laws() {
    if (beton) Delete_Spannungsdehnungslinie(beton);
    if (stahl) Delete_Spannungsdehnungslinie(stahl);
    Delete_Stbemop(o);
    Reset_All_State();
  }
  int Build(int situation = 0) { return Build_Stb_Linien(&nw, o, situation, &beton, &stahl, &modul); }
};

TEST(StbLinien, LinearLawCreepAndSituation) {
  struct Case {
    int creep, word2, situation;
    double gc, phi;
  };
  // fcd = 20 × 0.85 / γc; the modulus Ecm / γc / (1 + φ) with φ = 2.5 × 0.6
  // = 1.5; the page's strains εc2 = −2.0 ‰ and εc2u = −3.5 ‰, times 1 + φ
  // (not −fcd / E × 1000 = −0.68 ‰, which would stop a fully compressed
  // section's bars at 137 N/mm²).
  const Case cases[] = {
      {0, 0, 0, 1.5, 0.0},
      {1, 0, 0, 1.5, 1.5},
      {1, 1, 0, 1.5, 0.0},  // option word 2 = 1: no creep
      {0, 0, kStbSituationAussergewoehnlich, 1.3, 0.0},
  };
  for (const Case& c : cases) {
    Laws l;
    l.o->din_kriechen_schwinden = c.creep;
    l.nw.settings[2] = c.word2;
    l.nw.settings[1] = 0;
    ASSERT_EQ(l.Build(c.situation), 0);
    ASSERT_NE(l.beton, nullptr);
    ASSERT_NE(l.stahl, nullptr);
    const double fcd = 20.0 * 0.85 / c.gc, E = 24900.0 / c.gc;
    EXPECT_NEAR(l.beton->werte[kBetaD], 1000.0 * fcd, 1e-9) << c.creep << c.word2 << c.situation;
    EXPECT_NEAR(l.modul, E / (1.0 + c.phi), 1e-9);
    EXPECT_NEAR(l.beton->werte[kEpsD], -2.0 * (1.0 + c.phi), 1e-9);
    EXPECT_NEAR(l.beton->werte[kEpsU], -3.5 * (1.0 + c.phi), 1e-9);
    EXPECT_EQ(l.beton->werte[kExponent], 1.0) << "linear";
    EXPECT_EQ(l.beton->typ >> 24, 0u) << "law kind 0";
  }
  // Shrinkage shifts both strains; a kind outside 7, 8, 17 gets no laws.
  Laws l;
  l.nw.settings[1] = 0;
  l.o->din_kriechen_schwinden = 1;
  l.o->din_kriechzahl = 0.0;
  l.o->din_schwinddehnung = -0.5;
  ASSERT_EQ(l.Build(), 0);
  EXPECT_NEAR(l.beton->werte[kEpsU], -4.0, 1e-9);
  Laws other;
  other.nw.code = 31;
  EXPECT_EQ(other.Build(), 0);
  EXPECT_EQ(other.beton, nullptr);
  EXPECT_EQ(other.stahl, nullptr);
}

// Each law kind takes its strains where its rule says, here from a page
// with εc2 = −2.2 ‰, εc2u = −3.1 ‰ (fcd = 0.85 × 20 / 1.5 = 11.333 MN/m²,
// E = 24900 / 1.5 = 16600 MN/m²):
//  - 0, the linear law: the page's strains as they stand;
//  - 2 with the page's modulus: the peak at max(−fcd / E × 1000, εc2) =
//    max(−0.6827, −2.2) = −0.6827 ‰, the page's limit strain;
//  - 3 without a modulus: the code's strains of C20/25 (DIN 1045-1
//    Table 9: εc2 = −2.0 ‰, εc2u = −3.5 ‰) and E = fcd / 2.0 ‰ = 5666.7.
TEST(StbLinien, LawKindsTakeTheirStrains) {
  struct Case {
    const char* name;
    int kind;
    double ecm, peak, limit, modulus;
  };
  const double fcd = 20.0 * 0.85 / 1.5;
  const Case cases[] = {
      {"linear", 0, 24900.0, -2.2, -3.1, 16600.0},
      {"kind 2 with the page's modulus", 2, 24900.0, -fcd / 16600.0 * 1000.0, -3.1, 16600.0},
      {"kind 3 without a modulus", 3, 0.0, -2.0, -3.5, fcd / 2.0 * 1000.0},
  };
  for (const Case& c : cases) {
    Laws l;
    l.o->din_eps_c2 = -2.2;
    l.o->din_eps_c2u = -3.1;
    l.o->din_ecm = c.ecm;
    l.nw.settings[1] = c.kind;
    ASSERT_EQ(l.Build(), 0) << c.name;
    ASSERT_NE(l.beton, nullptr) << c.name;
    EXPECT_NEAR(l.beton->werte[kBetaD], 1000.0 * fcd, 1e-9) << c.name;
    EXPECT_NEAR(l.beton->werte[kEpsD], c.peak, 1e-9) << c.name;
    EXPECT_NEAR(l.beton->werte[kEpsU], c.limit, 1e-9) << c.name;
    EXPECT_NEAR(l.modul, c.modulus, 1e-9) << c.name;
    EXPECT_EQ(l.beton->werte[kExponent], 1.0) << c.name;
    EXPECT_EQ(l.beton->typ >> 24, 0u) << c.name;
  }
}

TEST(StbLinien, NonlinearSectionSettingsAndLaws) {
  VerificationOutline o{};
  VerificationReinforcement r{};
  Reset_VerificationOutline(&o);
  Reset_VerificationReinforcement(&r);
  Laws l;
  l.nw.settings[1] = 1;  // the nonlinear law for the verification section
  struct Case {
    int flags;
    int options;
    double faktor;
    double beta;  // kN/m²: αcc 1.0 with the verification's laws
    double exponent_or_0;
  };
  const Case cases[] = {
      {0, 0, 0.0, 1000.0 * 20.0 * 0.85 / 1.5, 1.0},
      {1, 0, 0.0, 1000.0 * 20.0 / 1.5, 0.0},
      {3, 0x1, 100.0, 1000.0 * 20.0 / 1.5, 0.0},
      {5, 0x1000, 0.0, 1000.0 * 20.0 / 1.5, 0.0},
      {7, 0x1001, 100.0, 1000.0 * 20.0 / 1.5, 0.0},
  };
  for (const Case& c : cases) {
    Querschnitt* q = Build_Nichtlinear_Querschnitt(&l.nw, &o, &r, l.o, c.flags, 0, 1.0);
    ASSERT_NE(q, nullptr) << c.flags;
    Auswertungsart a{};
    Get_Querschnitt_Auswertungsart(q, &a);
    EXPECT_EQ(a.optionen, c.options) << c.flags;
    if (c.faktor > 0.0) EXPECT_EQ(a.faktor, c.faktor) << c.flags;
    const Spannungsdehnungslinie* beton = Get_Spannungsdehnungslinie(q, 0);
    EXPECT_NEAR(beton->werte[kBetaD], c.beta, 1e-9) << c.flags;
    EXPECT_EQ(beton->typ >> 24, c.flags ? 1u : 0u) << "the nonlinear law only with flag 0x1";
    if (c.exponent_or_0 > 0.0) EXPECT_EQ(beton->werte[kExponent], c.exponent_or_0);
    Delete_Querschnitt(q);
  }
  EXPECT_EQ(l.o->din_alpha, 0.85) << "the caller's options unchanged";
}

// An unreinforced rectangle 0.50 × 0.30 m under N = −100 kN with a linear
// law whose modulus is the member's E (fc 30 MN/m² at −1 ‰: E = 3e7 kN/m²):
// A = 1500 cm², Iyy = 50 · 30³ / 12 = 112 500 cm⁴, Izz = 30 · 50³ / 12 =
// 312 500 cm⁴, and the linearisation leaves no initial forces.
TEST(Zustand2Steifigkeit, RectangleByTheRealIntegration) {
  Reset_All_State();
  Install_Zustand2_Dienste();
  VerificationOutline o{};
  VerificationReinforcement r{};
  Reset_VerificationOutline(&o);
  Reset_VerificationReinforcement(&r);
  o.count = 4;
  const double y[4] = {0.0, 0.5, 0.5, 0.0}, z[4] = {0.0, 0.0, 0.3, 0.3};
  for (int i = 0; i < 4; ++i) o.y[i] = y[i], o.z[i] = z[i];
  Spannungsdehnungslinie* law = New_Beton_Spannungsdehnungslinie(1, 30, 30.0, -1.0, -3.5, 0.0, 1.0, 0.0, 0.0, 0);
  ASSERT_NE(law, nullptr);
  Querschnitt* q = Build_Solmek_Querschnitt(&o, &r, law, nullptr, 1);
  Delete_Spannungsdehnungslinie(law);
  ASSERT_NE(q, nullptr);
  AbschnittData data{};
  ASSERT_EQ(Init_AbschnittData(&data), 1);
  BeamMember member{};
  member.data = &data;
  MemberStiffness stiffness{};
  stiffness.e_modulus = 3e7;
  for (int word : {1, 0}) {  // strain from the forces, or the given one (here the same)
    Zustand2_Dienste_State().option_word = word;
    const double strain[3] = {0.0, -100.0 / (3e7 * 0.15) * 1000.0, 0.0};
    const double forces[3] = {-100.0, 0.0, 0.0};
    MemberProps props{};
    double initial[7] = {}, copy[7] = {};
    ASSERT_EQ(Calc_Steifigkeit_Z2(&member, 0.5, nullptr, nullptr, 0, q, strain, forces, 0, &stiffness, &props,
                                  initial, copy),
              1);
    EXPECT_NEAR(props.area, 1500.0, 1.5) << word;
    EXPECT_NEAR(props.iyy, 112500.0, 112.5);
    EXPECT_NEAR(props.izz, 312500.0, 312.5);
    EXPECT_NEAR(props.iyz, 0.0, 1e-6);
    EXPECT_NEAR(props.ys, 0.0, 1e-9);
    EXPECT_NEAR(props.zs, 0.0, 1e-9);
    EXPECT_NEAR(initial[0], 0.0, 1e-6);
    EXPECT_NEAR(initial[4], 0.0, 1e-6);
    EXPECT_NEAR(initial[5], 0.0, 1e-6);
  }
  Delete_Querschnitt(q);
  Release_AbschnittData(&data);
  Reset_All_State();
}

// The strain state the state II stiffness seeks, as the full search finds
// it: the pile circle's 8 Ø16 = 16.08 cm² of B500 hold at least
// 16.08 cm² x 43.5 kN/cm² = 700 kN of pull, so 300 kN; without its bars
// the cracked concrete holds no pull, with or without a moment (which the
// search sees before it solves), and still takes compression.
TEST(Zustand2Steifigkeit, AStrainStateOnlyWhereTheSectionCanBalanceTheForces) {
  struct Case {
    const char* name;
    double bars, n, my;
    int found;
  } cases[] = {
      {"pull on the bars", 16.08e-4, 300.0, 0.0, 1},
      {"pull without bars", 0.0, 300.0, 0.0, 0},
      {"pull and moment without bars", 0.0, 300.0, 100.0, 0},
      {"compression without bars", 0.0, -800.0, 50.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vank_testing::State2_Point p;
    Bewehrungsgruppe& g = p.data.querschnitt.groups[0];
    g.selected_area = g.area = c.bars;
    Install_Zustand2_Dienste();
    Zustand2_Kollektiv lk{0, 0, p.nw.number, p.nw.code, &p.nw, 1.0, 1.0};
    Querschnitt* q = Build_Querschnitt_Z2(&p.member, 0.5, nullptr, &lk, -1, 1);
    ASSERT_NE(q, nullptr);
    const double forces[3] = {c.n, c.my, 0.0};
    double strain[3] = {};
    EXPECT_EQ(Zustand2_Dienste_State().strain(q, forces, strain), c.found);
    const Schnittgroessen F{c.n, c.my, 0.0, 0.0};
    const Iterationsparameter par{1e-5, 200};
    Gleichgewichtsergebnis r{};
    EXPECT_EQ(Calc_Dehnungszustand_Iterativ(q, &F, 1.0, &par, &r, 0), c.found) << "the full search";
    EXPECT_EQ(Gleichgewicht_Unerreichbar(q, F, 1.0, par), c.bars == 0.0 && c.n > 0.0);
    Delete_Querschnitt(q);
  }
}

// The pile's circle through the real section analysis: under pure
// compression the capacity N_Rd is fixed, so twice the force halves the
// safety; the cracked section of a compressed pile keeps a positive
// stiffness; moments lower the safety.
TEST(Zustand2Nachweis, PileCircleThroughTheSectionAnalysis) {
  vank_testing::State2_Point p;
  Install_Zustand2_Dienste();
  p.Add(-1000.0);
  p.Add(-2000.0);
  p.Add(-1000.0, 150.0);
  p.Add(0.0005);
  ASSERT_EQ(Calc_Stb_Nachweis_Nichtlinear(&p.nw, 3, p.List()), 1);
  for (const std::string& w : p.warnings) ADD_FAILURE() << w;
  const double s1 = p.values[0][11], s2 = p.values[1][11], s3 = p.values[2][11];
  EXPECT_GT(s1, 1.0);
  EXPECT_NEAR(s1, 2.0 * s2, 2e-3 * s1);
  EXPECT_LT(s3, s1);
  EXPECT_NEAR(p.values[0][10] * s1, 1.0, 1e-12);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p.flags[static_cast<size_t>(i)].bits, 0x11u) << i;
    EXPECT_GT(p.values[static_cast<size_t>(i)][15], 0.0) << i;
    EXPECT_GT(p.values[static_cast<size_t>(i)][16], 0.0) << i;
    EXPECT_LT(p.values[static_cast<size_t>(i)][12], 0.0) << "compressed at the centroid";
    EXPECT_GE(p.values[static_cast<size_t>(i)][0], 16.08) << i;
  }
  EXPECT_EQ(p.values[3][11], 999.0) << "no forces";
  EXPECT_EQ(p.values[3][18], 0.0);
}

// A listed point's protocol shows the design section once: the circle's
// outline as border points and its bars (the group's 16.08 cm² spread over
// the ring's positions) in the graphic and its point table.
FILE*& Z2_Block() {
  static FILE* f = nullptr;
  return f;
}
TEST(Zustand2Nachweis, ProtocolShowsTheDesignSection) {
  vank_testing::State2_Point p;
  Install_Zustand2_Dienste();
  Z2_Block() = std::tmpfile();
  ASSERT_NE(Z2_Block(), nullptr);
  Stb_Punkt_Umgebung_State().protocol = [](int) { return Z2_Block(); };
  p.Add(-1000.0);
  p.Add(-1000.0, 150.0);
  ASSERT_EQ(Calc_Stb_Nachweis_Nichtlinear(&p.nw, 3, p.List()), 1);
  std::rewind(Z2_Block());
  std::string text;
  for (int c; (c = std::fgetc(Z2_Block())) != EOF;) text += static_cast<char>(c);
  std::fclose(Z2_Block());
  Z2_Block() = nullptr;
  auto count = [&](const std::string& s) {
    int n = 0;
    for (size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("#SHOWGRAFIC"), 1) << text;
  EXPECT_GT(count(" B\n"), 8) << text;
  // The point table's bar rows: " %3d %6.1f %6.1f %5.1f  P".
  double area = 0.0;
  int bars = 0;
  for (size_t at = text.find("  P\n"); at != std::string::npos; at = text.find("  P\n", at + 1)) {
    area += std::strtod(text.c_str() + at - 5, nullptr);
    ++bars;
  }
  EXPECT_GT(bars, 0);
  EXPECT_EQ(count("\n 24 "), bars) << "every bar drawn";
  EXPECT_NEAR(area, 16.08, 0.05 * bars) << "rounded to 0.1 cm² per bar";
  EXPECT_LT(text.find("#SHOWGRAFIC"), text.find("Bemessungsschnittgrößen"));
}

// The column method of the fire tables (82, sub-method 5) takes the state
// instead of the required-reinforcement search: class and admissible
// utilisation are written, the reinforcement kept at least as provided.
TEST(Zustand2Nachweis, FireTablesTakeTheState) {
  vank_testing::State2_Point p;
  Install_Zustand2_Dienste();
  p.nw.code = 82;
  p.nw.settings[0] = 1;
  p.nw.settings[1] = 5;
  p.Add(-1000.0, 20.0);
  ASSERT_EQ(Calc_Stb_Nachweis_Nichtlinear(&p.nw, 3, p.List()), 1) << (p.warnings.empty() ? std::string() : p.warnings[0]);
  EXPECT_EQ(p.flags[0].bits, 0x11u);
  EXPECT_NE(p.values[0][22], -2.0) << "admissible utilisation";
  EXPECT_NE(p.values[0][21], -2.0) << "class";
  EXPECT_EQ(p.values[0][19], -2.0) << "no factor search";
  EXPECT_GE(p.values[0][0], 16.08);
}

}  // namespace stbsolmek_test
