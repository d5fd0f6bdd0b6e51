#include "stbnch/stblinien.h"

#include <gtest/gtest.h>

#include <cstring>

#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "stbnch/calc_15.h"
#include "stbnch/testing/calc15_fixtures.h"
#include "stbnch/testing/calc21_fixtures.h"
#include "tarvextr/section/xsolmek_zustand.h"

namespace stblinien_test {

int Fkt(const Spannungsdehnungslinie* l) { return static_cast<int>(l->typ >> 24); }

// The fixture's rectangle with design values: C30/37 fcd 0.85·30/1.5 = 17.0,
// B500 fyd 500/1.15 = 434.78, parabola-rectangle −2/−3.5 ‰.
struct Bemessen : stbnch_testing::Calc15_Rechteck {
  Bemessen() {
    Stbmat& m = d->stbmat;
    m.gamma_c = 1.5, m.gamma_s = 1.15;
    Check_Stbmat(&m);
    Calc_Stbmat_Werte(&m, 0);
  }
};

TEST(StbLinien, ConcreteLawsByGrade) {
  struct Fall {
    int neue_norm, grade;
    const char* name;
    double betaD, epsD, epsu, betaZ;
  };
  // Classes and the new norm take the caller's strength and strains; an old
  // grade under the old norm keeps the predefined law; a user grade is "B35"
  // without tension branch.
  const Fall faelle[] = {
      {1, 19, "C100/115", 45000, -2.3, -2.6, 30000},
      {1, 20, "B35", 45000, -2.3, -2.6, 0},
      {0, 2, "B35", 23000, -2, -3.5, 23000},
      {1, 2, "B35", 45000, -2.3, -2.6, 23000},
  };
  for (const Fall& f : faelle) {
    Spannungsdehnungslinie* l =
        New_Beton_Spannungsdehnungslinie(f.neue_norm, f.grade, 45, -2.3, -2.6, 0.1, 1.7, 3, 4, 7);
    ASSERT_NE(l, nullptr);
    EXPECT_STREQ(l->name, f.name) << f.grade;
    EXPECT_EQ(l->werte[kBetaD], f.betaD) << f.grade;
    EXPECT_EQ(l->werte[kEpsD], f.epsD) << f.grade;
    EXPECT_EQ(l->werte[kEpsU], f.epsu) << f.grade;
    EXPECT_EQ(l->werte[kBetaZ], f.betaZ) << f.grade;
    EXPECT_EQ(Fkt(l), 7);
    EXPECT_EQ(l->typ & 0x7fff, 1u);
    if (f.grade == 20) {
      EXPECT_EQ(l->werte[kEpsZ], 0.0);
      EXPECT_EQ(l->werte[kSteigung], 0.0);
      EXPECT_EQ(l->werte[kExponent], 1.7);
      EXPECT_EQ(l->werte[kEpsV], 0.1);
      EXPECT_EQ(l->werte[kGradient], 3.0);
    }
    Delete_Spannungsdehnungslinie(l);
  }
}

TEST(StbLinien, SteelLawsByGrade) {
  // fy 500, ft 525, Es 200000, εu 25: yield strain 2.5 ‰, hardening
  // 1000·25/(25 − 2.5) = 1111.11 kN/m² per ‰.
  Spannungsdehnungslinie* l = New_Betonstahl_Spannungsdehnungslinie(1, 13, 500, 525, 25, 0, 200000, 3);
  ASSERT_NE(l, nullptr);
  EXPECT_STREQ(l->name, "BSt 500 S");
  EXPECT_EQ(l->werte[kBetaD], 500000.0);
  EXPECT_EQ(l->werte[kEpsD], -2.5);
  EXPECT_EQ(l->werte[kEpsZ], 2.5);
  EXPECT_NEAR(l->werte[kSteigung], 1111.111111, 1e-5);
  EXPECT_EQ(Fkt(l), 3);
  Delete_Spannungsdehnungslinie(l);
  // A limit strain at the yield strain: no slope, no division by zero.
  l = New_Betonstahl_Spannungsdehnungslinie(1, 13, 500, 525, 2.5, 0, 200000, 0);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->werte[kSteigung], 0.0);
  Delete_Spannungsdehnungslinie(l);
  // Grade 2 under the old norm keeps "BSt 500 S"; 5 and 6 are user steels.
  l = New_Betonstahl_Spannungsdehnungslinie(0, 2, 420, 420, 25, 0, 200000, 0);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->werte[kEpsD], -2.381);
  EXPECT_EQ(l->werte[kEpsU], 5.0);
  Delete_Spannungsdehnungslinie(l);
  for (int grade : {5, 6}) {
    l = New_Betonstahl_Spannungsdehnungslinie(0, grade, 420, 420, 25, 0, 200000, 0);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->werte[kEpsD], -2.1) << grade;
    Delete_Spannungsdehnungslinie(l);
  }
  // Grades 7 to 10 name no law.
  for (int grade : {7, 10}) {
    EXPECT_EQ(New_Betonstahl_Spannungsdehnungslinie(1, grade, 500, 525, 25, 0, 200000, 0), nullptr);
  }
}

TEST(StbLinien, DisplacementGroupsAndLinks) {
  Bemessen r;
  int n = 0;
  Querschnitt* q = Calc15_Build_Querschnitt(r.d, &r.d->stbmat, 0, 0, 0, 0, 0, &n, 0);
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(Count_Querschnittsgruppen(q), 3);
  Querschnittsgruppe* tabelle[8] = {};
  EXPECT_EQ(Add_Verdraengungsgruppen(tabelle, q, 3), 5);
  for (int i : {3, 4}) {
    Querschnittsgruppe* g = Get_Querschnittsgruppe(q, i);
    EXPECT_EQ(g, tabelle[i]);
    EXPECT_EQ(g->linie, Get_Querschnittsgruppe(q, 0)->linie);
    EXPECT_EQ(Get_Punktgruppe_Punkt(g, 0)->flaeche, -1e-4);
    EXPECT_EQ(Get_Punktgruppe_Punkt(g, 0)->knoten,
              Get_Punktgruppe_Punkt(Get_Querschnittsgruppe(q, i - 2), 0)->knoten);
    // Out of the integration until the design sets the factor.
    Auswertungsart a{9, 9, 9.0};
    Get_Gruppe_Auswertungsart(&a, g);
    EXPECT_EQ(a.optionen, 0);
    EXPECT_EQ(a.reserviert, 0);
    EXPECT_EQ(a.faktor, 0.0);
  }
  Remove_Verdraengungsgruppen(tabelle, q, 2, 3);
  EXPECT_EQ(Count_Querschnittsgruppen(q), 3);
  EXPECT_EQ(tabelle[4], nullptr);

  EXPECT_EQ(Link_Stahl_Beton_Linien(q), 3);
  EXPECT_EQ(Get_Querschnittsgruppe(q, 1)->linie->bezug, Get_Querschnittsgruppe(q, 0)->linie);
  EXPECT_EQ(Get_Querschnittsgruppe(q, 1)->linie->bezugswert, -1.0);
  Unlink_Stahl_Linien(q);
  EXPECT_EQ(Get_Querschnittsgruppe(q, 2)->linie->bezug, nullptr);
  Delete_Querschnitt(q);
}

TEST(StbLinien, ScalingTheSteelGroupsByHand) {
  Bemessen r;
  ASSERT_NEAR(r.d->stbmat.beton[0].fcd, 17.0, 1e-9);
  ASSERT_NEAR(r.d->stbmat.bewehrung[0].fyd, 434.7826, 1e-4);
  // The bars on the vertical axis (lateral distance b/2): bending about y
  // alone, as in the hand calculation.
  r.d->d_seite = 15;
  int n = 0;
  Querschnitt* q = Calc15_Build_Querschnitt(r.d, &r.d->stbmat, 0, 0, 0, 0, 0, &n, 0);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(Set_Gruppen_Linienwerte_Bemessung(&r.d->stbmat, q, 0, 0), 3);
  EXPECT_EQ(Get_Querschnittsgruppe(q, 0)->linie->werte[kBetaD], 17000.0);
  EXPECT_NEAR(Get_Querschnittsgruppe(q, 1)->linie->werte[kEpsZ], 2.17391, 1e-5);
  ASSERT_EQ(Select_Querschnitt_Berechnung(" ", " ", nullptr, q, 1, 1), 1);

  struct Fall {
    double N, My, erwartet;  // erwartet: each layer [cm²]
  };
  const Fall faelle[] = {
      // Centric tension: 2·As·fyd = N, As = 434.78/434.78/2 · 10⁴/10⁴ = 5 cm².
      {434.7826, 0, 5.0},
      // Symmetric layers under My 200 kNm, d 45, d' 5, parabola-rectangle
      // fcd 17: 11.149 cm² per layer (strain compatibility worked by hand,
      // bisection on the section's N = 0 plane at εc −3.5 ‰).
      {0, 200, 11.149},
  };
  for (const Fall& f : faelle) {
    double as[2] = {1.0, 1.0};
    const double E[6] = {f.N, f.My, 0, 1.0, 0, 100.0};
    Querschnitt_Zustand z{};
    ASSERT_EQ(Scale_Bewehrungsgruppen(as, q, E, &z), 0) << f.My;
    EXPECT_NEAR(as[0], f.erwartet, 0.003 * f.erwartet) << f.My;
    EXPECT_NEAR(as[1], f.erwartet, 0.003 * f.erwartet) << f.My;
  }
  // No forces: 5, nothing analysed, areas kept.
  double as[2] = {1.0, 1.0};
  const double E0[6] = {0.0005, 0, 0, 1.0, 0, 100.0};
  Querschnitt_Zustand z{};
  z.winkel = 9;
  EXPECT_EQ(Scale_Bewehrungsgruppen(as, q, E0, &z), 5);
  EXPECT_EQ(z.winkel, 0.0);
  EXPECT_EQ(as[0], 1.0);
  Reset_Querschnitt_Berechnung();
  Delete_Querschnitt(q);
}

// The strains of the record's rectangle (30 × 50, four corner bars of 5 cm²,
// C30/37 fcd 0.85·30/1.5 = 17, B500 Es 200000) as a test section of its
// own; the engine's current section is selected again afterwards.
TEST(StbLinien, RectangleTestSectionStrains) {
  stbnch_testing::Calc21_Schnitt f;
  ASSERT_NEAR(f.d->mat.beton[0].fcd, 17.0, 1e-9);
  const double A[4] = {5, 5, 5, 5};

  // Uniform −1 ‰: concrete 17·(1 − (1 − 0.5)²) = 12.75 MN/m² over 0.15 m²
  // = 1912.5 kN, steel 200 MN/m² over 20 cm² = 400 kN.
  double stab[4] = {}, ecke[4] = {};
  ASSERT_EQ(Calc21_Rechteck_Dehnungen(-2312.5, 0, 0, A, f.d.get(), f.q, 1, nullptr, 4, stab, ecke), 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(ecke[i], -1.0, 1e-3) << i;
    EXPECT_NEAR(stab[i], -1.0, 1e-3) << i;
  }
  EXPECT_EQ(Get_Querschnitt_Berechnung(), f.q);

  // My 100 kNm stretches the bottom: the corners pair off, and the bars lie
  // on the plane through them (bottom bars at 0.9 h, top bars at 0.1 h).
  ASSERT_EQ(Calc21_Rechteck_Dehnungen(0, 100, 0, A, f.d.get(), f.q, 1, nullptr, 4, stab, ecke), 1);
  EXPECT_GT(ecke[0], 0.1);
  EXPECT_LT(ecke[2], -0.1);
  EXPECT_NEAR(ecke[0], ecke[1], 1e-6);
  EXPECT_NEAR(ecke[2], ecke[3], 1e-6);
  const double oben = ecke[2], unten = ecke[0];
  EXPECT_NEAR(stab[0], oben + 0.9 * (unten - oben), 1e-6);
  EXPECT_NEAR(stab[1], stab[0], 1e-6);
  EXPECT_NEAR(stab[2], oben + 0.1 * (unten - oben), 1e-6);
  EXPECT_NEAR(stab[3], stab[2], 1e-6);
  EXPECT_EQ(Get_Querschnitt_Berechnung(), f.q);

  // Without a caller's section nothing stays selected.
  ASSERT_EQ(Calc21_Rechteck_Dehnungen(0, 100, 0, A, f.d.get(), nullptr, 1, nullptr, 4, stab, ecke), 1);
  EXPECT_EQ(Get_Querschnitt_Berechnung(), nullptr);
  Select_Querschnitt_Berechnung("SOLMEK-Test", " ", nullptr, f.q, 1, 1);

  // No concrete layer: 0, the outputs untouched, the caller's section back.
  const int n_beton = f.d->mat.n_beton;
  f.d->mat.n_beton = 0;
  stab[0] = ecke[0] = 7;
  EXPECT_EQ(Calc21_Rechteck_Dehnungen(-100, 0, 0, A, f.d.get(), f.q, 1, nullptr, 4, stab, ecke), 0);
  EXPECT_EQ(stab[0], 7);
  EXPECT_EQ(ecke[0], 7);
  EXPECT_EQ(Get_Querschnitt_Berechnung(), f.q);
  f.d->mat.n_beton = n_beton;
}

}  // namespace stblinien_test
