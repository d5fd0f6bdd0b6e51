#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "itools/compfile.h"
#include "material/brandtab.h"
#include "material/heiss.h"
#include "material/kriechen.h"
#include "material/stbmat.h"
#include "nad/nadec2.h"
#include "platform/vukmsg.h"
#include "stbnch/calc_21.h"
#include "stbnch/stblinien.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_zustand.h"

namespace calc_21_run_test {

// Rectangle 30 × 50, layout 0, axis distances 5 cm; C30/37 (grade 9) and a
// user B500 under DIN 1045-1: the check computes fcd 0.85·30/1.5 = 17.0 and
// fyd 500/1.15 = 434.78. Four groups, maximum 4 % of the gross area each.
struct Rechteck {
  std::unique_ptr<Calc21_Daten> d = std::make_unique<Calc21_Daten>();
  std::string protokoll;

  Rechteck() {
    Calc21_Init(d.get());
    New_Stbmat(&d->mat, 1, 1);
    Stbmat& m = d->mat;
    m.neue_norm = 1;
    m.beton[0].guete = 9, m.beton[0].fck = 30, m.beton[0].rho = 2400;
    Stbmat_Bewehrung& s = m.bewehrung[0];
    s.art = kStahlFrei;
    s.fyk = s.fyk2 = s.ftk = 500, s.es = 200000, s.eps_su = 25;
    d->form = kC21Rechteck;
    d->h = 50, d->bw = 30, d->d_o = d->d_u = d->d_r = 5;
    d->momentenbezug = 1;
    d->max_als_quote = 1, d->max_wert = 4;
    d->n_gruppen = 4;
    for (Calc21_Gruppe& g : d->gruppen) g.as_max = 60;
  }
  ~Rechteck() {
    Calc21_Free_Lastfaelle(&d->lastfaelle);
    Calc21_Free_Ergebnisse(&d->ergebnisse);
    Calc21_Free_Ergebnisfelder(d.get());
    Delete_Querschnitt(d->querschnitt);
    Free_Stbmat(&d->mat);
  }
  void Lastfaelle(int n) {
    Calc21_Alloc_Lastfaelle(&d->lastfaelle, n);
    Calc21_Alloc_Ergebnisse(&d->ergebnisse, n);
    d->n_lastfaelle = n;
  }
  template <typename F>
  int Mit_Protokoll(F f) {
    char* puffer = nullptr;
    size_t laenge = 0;
    FILE* datei = open_memstream(&puffer, &laenge);
    const int r = f(datei);
    std::fclose(datei);
    protokoll.assign(puffer, laenge);
    std::free(puffer);
    return r;
  }
  int Pruefe() {
    return Mit_Protokoll([&](FILE* f) { return Calc21_Pruefe_Eingabe(d.get(), f); });
  }
  int Nachweis() {
    return Mit_Protokoll([&](FILE* f) { return Calc21_Nachweis(d.get(), f, nullptr); });
  }
  bool Hat(const char* zeile) const { return protokoll.find(zeile) != std::string::npos; }
};

TEST(Calc21Treiber, InputCheckRefusesAndSwitches) {
  {
    Rechteck t;  // serviceability only without a check
    t.Lastfaelle(1);
    t.d->art = 4;
    EXPECT_EQ(t.Nachweis(), 1);
    EXPECT_TRUE(t.Hat(" Kein Nachweis im Gebrauchszustand definiert !\n")) << t.protokoll;
  }
  {
    Rechteck t;  // ÖNORM B 4700 needs no stress check
    t.Lastfaelle(1);
    t.d->mat.oenorm = 1, t.d->spannung = 1;
    t.Pruefe();
    EXPECT_TRUE(t.Hat(" \x99norm B 4700: Spannungsnachweis nicht erforderlich !\n")) << t.protokoll;
    EXPECT_EQ(t.d->spannung, 0);
  }
  {
    Rechteck t;  // smeared lines: no bar groups, four line groups from 1
    t.Lastfaelle(1);
    t.d->layout = kC21Linien;
    EXPECT_EQ(t.Pruefe(), 0);
    EXPECT_EQ(t.d->g_stab, 1);
    EXPECT_EQ(t.d->g_linie, 1);
    EXPECT_EQ(t.d->g_rest, 5);
    EXPECT_EQ(t.d->mat.n_bewehrung, 4);  // one entry per group, copies of the first
    EXPECT_EQ(t.d->mat.bewehrung[3].fyk, 500);
  }
  {
    Rechteck t;  // glass-fibre bars: no fatigue design
    t.Lastfaelle(2);
    t.d->mat.bewehrung[0].art = kStahlGFK;
    t.d->ermuedung = 1, t.d->schwingbreite_stahl = 175;
    const size_t boxen = Shown_Message_Boxes().size();
    t.Pruefe();
    EXPECT_EQ(t.d->ermuedung, 0);
    EXPECT_TRUE(t.Hat(" Erm\x81" "dungsnachweis - ComBAR GFK nicht zul\x84ssig  \x88  deaktiviert !\n"))
        << t.protokoll;
    EXPECT_EQ(Shown_Message_Boxes().size(), boxen + 1);
  }
  {
    Rechteck t;  // missing crack inputs are named, trailing empty combinations dropped
    t.Lastfaelle(3);
    t.d->lastfaelle[0].w[2] = 50;
    t.d->riss = 1, t.d->riss_verfahren = 1;
    EXPECT_EQ(t.Pruefe(), 1);
    EXPECT_TRUE(t.Hat(" Rissnachweis: Grenzdurchmesser ?\n"));
    EXPECT_TRUE(t.Hat(" Rissnachweis: Rissbreite ?\n"));
    EXPECT_EQ(t.d->n_lastfaelle, 1);
  }
}

TEST(Calc21Treiber, PolygonWithTooManyGroupsIsDestroyed) {
  const std::string id = testing::TempDir() + "pfahl21";
  Set_Component_Id(id.c_str());
  for (const char* s : {"_SMK.oli", "_TPR.oli"}) std::fclose(Open_Component_File(s, "w"));
  Rechteck t;
  t.Lastfaelle(1);
  t.d->lastfaelle[0].w[2] = 10;
  t.d->art = 1;
  // 1 × 1 m with 64 bars on a circle, each its own group.
  const double y[4] = {0.5, -0.5, -0.5, 0.5}, z[4] = {1, 1, 0, 0};
  double sy[64], sz[64], sa[64];
  for (int i = 0; i < 64; ++i) {
    sy[i] = 0.4 * std::cos(i * 0.0981747704), sz[i] = 0.5 + 0.4 * std::sin(i * 0.0981747704);
    sa[i] = 1e-4;
    t.d->gruppen[i].as_min = 1.0;
  }
  Spannungsdehnungslinie* beton = New_Beton_Spannungsdehnungslinie(1, 9, 17.0, -2, -3.5, 0, 2, 0, 0, 0);
  Spannungsdehnungslinie* stahl = New_Betonstahl_Spannungsdehnungslinie(1, 13, 434.78, 434.78, 25, 0, 200000, 0);
  t.d->querschnitt = Build_Polygonquerschnitt_Bewehrt(1, 4, y, z, 64, sy, sz, sa, beton, stahl);
  Delete_Spannungsdehnungslinie(beton);
  Delete_Spannungsdehnungslinie(stahl);
  ASSERT_NE(t.d->querschnitt, nullptr);
  t.d->form = kC21Polygon;
  t.d->h = 0, t.d->hf_o = 64, t.d->hf_u = 0, t.d->bw = 0, t.d->d_o = t.d->d_u = t.d->d_r = 0;
  t.d->n_gruppen = 64;
  EXPECT_EQ(t.Nachweis(), 1);
  EXPECT_EQ(t.protokoll, " Fehler beim Querschnitterstellen !\n !!! Programmabbruch !!!\n");
  EXPECT_EQ(t.d->querschnitt, nullptr);
  EXPECT_EQ(Component_File_Exists("_SMK.oli"), 0);
  EXPECT_EQ(Component_File_Exists("_TPR.oli"), 0);
  Set_Component_Id(nullptr);
}

TEST(Calc21Treiber, SafetyCheckOfTheGivenSectionByHand) {
  // 5 cm² per corner: M_Rd about y 180.07 kNm, about z 97.21 kNm (worked by
  // hand by strain compatibility, parabola-rectangle); My 200 exceeds it.
  struct Fall {
    double My, Mz;
    int ergebnis;
    double sicherheit;
  };
  const Fall faelle[] = {{100, 0, 0, 1.8007}, {0, 50, 0, 1.9442}, {200, 0, 1, 0.9003}};
  for (const Fall& f : faelle) {
    Rechteck t;
    t.Lastfaelle(2);  // the second one empty: nothing computed
    t.d->lastfaelle[0].w[0] = 1.0;
    t.d->lastfaelle[0].w[2] = f.My, t.d->lastfaelle[0].w[3] = f.Mz;
    t.d->art = 1;
    for (int k = 0; k < 4; ++k) t.d->gruppen[k].as_min = 5.0;
    EXPECT_EQ(t.Nachweis(), f.ergebnis) << f.My;
    const Calc21_Ergebnis& e = t.d->ergebnisse[0];
    EXPECT_NEAR(e.sicherheit, f.sicherheit, 0.003 * f.sicherheit) << f.My;
    EXPECT_EQ(t.d->ergebnisse[1].sicherheit, 0.0);
    EXPECT_LT(e.eps_beton_min, -3.49);  // failure by the concrete
    if (f.ergebnis == 0) {
      EXPECT_NEAR(t.d->ergebnis[1], f.sicherheit, 0.003 * f.sicherheit);
    } else {
      EXPECT_NE(e.status & kC21Traglast, 0);
      EXPECT_EQ(t.protokoll, " Allgemeiner Fehler !\n !!! Programmabbruch !!!\n");
    }
  }
}

// High-strength concrete by DIN 1045-1, C60/75: γc = 1.5/(1.1 − 60/500) =
// 1.5306 and fcd = 0.85·60/1.5306 = 33.32 MN/m² in every check on one
// record; given factors (situation 2) already hold the division.
TEST(Calc21Treiber, HighStrengthFactorOnceOverRuns) {
  const double gc = 1.5 / (1.1 - 60.0 / 500);
  for (int situation : {0, 2}) {
    Rechteck t;
    Stbmat& m = t.d->mat;
    m.beton[0].guete = 15, m.beton[0].fck = 60;
    m.situation = situation;
    m.gamma_c = situation == 2 ? gc : 1.5;
    t.Lastfaelle(1);
    t.d->lastfaelle[0].w[0] = 1.0, t.d->lastfaelle[0].w[2] = 100;
    t.d->art = 1;
    for (int k = 0; k < 4; ++k) t.d->gruppen[k].as_min = 5.0;
    for (int run = 0; run < 3; ++run) {
      EXPECT_EQ(t.Nachweis(), 0) << situation << t.protokoll;
      EXPECT_NEAR(m.gamma_c, gc, 1e-12) << situation << " run " << run;
      EXPECT_NEAR(m.beton[0].fcd, 0.85 * 60 / gc, 1e-9) << situation << " run " << run;
    }
  }
}

// Creep of the concrete from the notional size h0 = 2 A / u: rectangle
// 30 × 50: 2 · 1500 / 160 = 18.75 cm; T 50 × 80 (flange 15, web 30):
// 2 · 2250 / 2 (50 + 80) = 17.31 cm; a polygon's perimeter is 0.13333 × the
// area in use, the gross 10000 cm² or the concrete's own, so h0 = 2 /
// 0.13333 = 15.0 cm either way. The humidity 30 % counts as 40 %, the age
// at loading beyond 70 years as 25550 days.
TEST(Calc21Treiber, CreepFromTheNotionalSizeOfTheShape) {
  struct Fall {
    const char* name;
    int form;
    double flaeche, h0_mm;
  } faelle[] = {
      {"rectangle", kC21Rechteck, 0, 187.5},
      {"T-section", kC21T, 0, 2.0 * 2250 / 260 * 10},
      {"polygon, gross area", kC21Polygon, 0, 2.0 / 0.13333 * 10},
      {"polygon, area of the concrete", kC21Polygon, 2000, 2.0 / 0.13333 * 10},
  };
  for (const Fall& f : faelle) {
    for (double t0 : {28.0, 30000.0}) {
      Rechteck t;
      t.Lastfaelle(1);
      t.d->form = f.form;
      if (f.form == kC21T) t.d->hf_o = 15, t.d->b_o = 80;
      if (f.form == kC21Polygon) t.d->h = 0, t.d->hf_o = 4, t.d->hf_u = 0, t.d->bw = 0;
      for (int k = 0; k < 4; ++k) t.d->gruppen[k].rang = 1;
      Stbmat_Beton& b = t.d->mat.beton[0];
      b.kriechen = 1, b.zementklasse = 1, b.rh = 30, b.t0 = t0, b.kriech_faktor = 1.0, b.flaeche = f.flaeche;
      EXPECT_EQ(t.Pruefe(), 0) << f.name << t.protokoll;
      const double t0_grenze = std::min(t0, 25550.0);
      EXPECT_EQ(b.rh, 40.0) << f.name;
      EXPECT_EQ(b.t0, t0_grenze) << f.name;
      EXPECT_NEAR(b.phi, Calc_Kriechzahl(40.0, 1, f.h0_mm, t0_grenze, 25550.0, b.fcm), 1e-12) << f.name << " " << t0;
      if (t0 < 100) EXPECT_GT(b.phi, 0.5) << f.name;
    }
  }
}

TEST(Calc21Treiber, PolygonTakesTheMaterialOfTheRecord) {
  // The rectangle of the safety check as a polygon with laws of its own
  // (C12/15, BSt 220): the record's C30/37 and B500 replace them, so the
  // safety under My 100 is again 180.07 / 100.
  Rechteck t;
  t.Lastfaelle(1);
  t.d->lastfaelle[0].w[0] = 1.0, t.d->lastfaelle[0].w[2] = 100;
  t.d->art = 1;
  const double y[4] = {0.15, -0.15, -0.15, 0.15}, z[4] = {0.5, 0.5, 0, 0};
  const double sy[4] = {0.10, -0.10, -0.10, 0.10}, sz[4] = {0.45, 0.45, 0.05, 0.05};
  const double sa[4] = {1e-4, 1e-4, 1e-4, 1e-4};
  Spannungsdehnungslinie* beton = New_Beton_Spannungsdehnungslinie(1, 5, 6.8, -2, -3.5, 0, 2, 0, 0, 0);
  Spannungsdehnungslinie* stahl = New_Betonstahl_Spannungsdehnungslinie(1, 0, 191.3, 191.3, 25, 0, 200000, 0);
  t.d->querschnitt = Build_Polygonquerschnitt_Bewehrt(1, 4, y, z, 4, sy, sz, sa, beton, stahl);
  Delete_Spannungsdehnungslinie(beton);
  Delete_Spannungsdehnungslinie(stahl);
  t.d->form = kC21Polygon;
  t.d->h = 0, t.d->hf_o = 4, t.d->hf_u = 0, t.d->bw = 0, t.d->d_o = t.d->d_u = t.d->d_r = 0;
  for (int k = 0; k < 4; ++k) t.d->gruppen[k].as_min = 5.0;
  EXPECT_EQ(t.Nachweis(), 0) << t.protokoll;
  EXPECT_NE(t.d->querschnitt, nullptr);  // the caller's section stays
  EXPECT_NEAR(t.d->ergebnisse[0].sicherheit, 1.8007, 0.003 * 1.8007);
}

TEST(Calc21Treiber, DesignOfAllGroupsTogetherByHand) {
  // All four groups of rank 1 designed together under My 200 (N 0): 5.575 cm²
  // each, 11.15 cm² per face, the bottom bars at 19.7 ‰ (worked by hand by
  // strain compatibility, parabola-rectangle, concrete at −3.5 ‰). The
  // second combination carries nothing and needs nothing.
  Rechteck t;
  t.Lastfaelle(2);
  t.d->lastfaelle[0].w[0] = 1.0, t.d->lastfaelle[0].w[2] = 200;
  t.d->lastfaelle[1].w[0] = 1.0, t.d->lastfaelle[1].w[9] = 30;  // shear only
  t.d->art = 0;
  for (int k = 0; k < 4; ++k) t.d->gruppen[k].rang = 1;
  EXPECT_EQ(t.Nachweis(), 0) << t.protokoll;
  const Calc21_Ergebnis& e = t.d->ergebnisse[0];
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(e.as[k], 5.575, 0.003 * 5.575) << k;
    EXPECT_NEAR(t.d->gruppen_ergebnis[k][0], e.as[k], 1e-12) << k;  // the largest, not as_max
    EXPECT_EQ(t.d->ergebnisse[1].as[k], 0.0);
  }
  EXPECT_NEAR(e.eps_stahl_max, 19.7, 0.2);
  EXPECT_NEAR(e.eps_beton_min, -3.5, 0.01);
  EXPECT_EQ(e.status & (kC21MaxRatio | kC21MaxRatioGruppe), 0);
  // Lever arm, compression depth, effective depth by hand: x = 45 · 3.5 /
  // 23.2 = 6.79 cm; concrete 0.8095 · x · b · fcd = 280.3 kN at 0.416 x, top
  // bars at −0.92 ‰ 205 kN at 5 cm, so D = 485.3 kN at 3.74 cm and Z at 45.
  EXPECT_NEAR(e.druckzone, 6.79, 0.05);
  EXPECT_NEAR(e.nutzhoehe, 45.0, 0.01);
  EXPECT_NEAR(e.hebelarm, 41.26, 0.15);
  EXPECT_EQ(t.d->ergebnisse[1].hebelarm, 1.0);
  EXPECT_EQ(t.d->ergebnisse[1].nutzhoehe, 50.0);
}

TEST(Calc21Treiber, DistributionStatesAndEccentricities) {
  // Distribution by My: the bottom groups alone take the rank-1 level, the
  // top ones (rank 2) are not needed. By hand (singly reinforced, d 45):
  // F (0.45 − 0.416 F / (0.8095 · 0.30 · 17000)) = 200 → F = 500.55 kN, x =
  // 12.12 cm, steel 9.49 ‰, As = F / 43.478 = 11.51 cm², 5.756 per group.
  struct Fall {
    int verteilung;
    double N, My;
    double as_unten, as_oben;  // per group; < 0: not checked
    int32_t status, status2;
  };
  const Fall faelle[] = {
      {1, 0, 200, 5.756, 0.0, 0, 0},
      {0, 0, 200, 5.575, 5.575, 0, 0},
      // Nearly centric compression: small eccentricity, compression member.
      {1, -1500, 1, -1, -1, kC21KleineExzDruck | 0x200000, kC21Druckglied},
      // Nearly centric tension: 1000 / 43.478 / 4 = 5.750 per group.
      {1, 1000, 0.05, 5.750, 5.750, kC21KleineExzZug | 0x1000000, 0},
  };
  for (const Fall& f : faelle) {
    Rechteck t;
    t.Lastfaelle(1);
    t.d->lastfaelle[0].w[0] = 1.0, t.d->lastfaelle[0].w[1] = f.N, t.d->lastfaelle[0].w[2] = f.My;
    t.d->verteilung = f.verteilung;
    for (int k = 0; k < 4; ++k) t.d->gruppen[k].rang = 1;
    EXPECT_EQ(t.Nachweis(), 0) << t.protokoll;
    const Calc21_Ergebnis& e = t.d->ergebnisse[0];
    if (f.as_unten >= 0) {
      EXPECT_NEAR(e.as[0], f.as_unten, 0.003 * f.as_unten + 1e-9) << f.N << " " << f.My;
      EXPECT_NEAR(e.as[1], f.as_unten, 0.003 * f.as_unten + 1e-9) << f.N << " " << f.My;
      EXPECT_NEAR(e.as[2], f.as_oben, 0.003 * f.as_oben + 1e-9) << f.N << " " << f.My;
      EXPECT_NEAR(e.as[3], f.as_oben, 0.003 * f.as_oben + 1e-9) << f.N << " " << f.My;
    }
    EXPECT_EQ(e.status & ~0x8000, f.status) << f.N << " " << f.My;
    EXPECT_EQ(e.status2, f.status2) << f.N << " " << f.My;
  }
}

TEST(Calc21Treiber, MinimumEccentricityOfACompressionMember) {
  // EN 1992-1-1, N −2500 kN without moments: e0 = max(h/30, 2 cm) = 2 cm in
  // both directions, so the design equals that of My = Mz = 50 kNm given
  // (steel needed: the concrete alone carries 0.15 · 17000 = 2550 kN centric).
  auto lauf = [](double My, double Mz, int schalter, double as[4], int32_t* wort2) {
    Rechteck t;
    t.d->mat.ec2 = 1;
    t.d->mindestexzentrizitaet = schalter;
    t.Lastfaelle(1);
    t.d->lastfaelle[0].w[0] = 1.0, t.d->lastfaelle[0].w[1] = -2500;
    t.d->lastfaelle[0].w[2] = My, t.d->lastfaelle[0].w[3] = Mz;
    for (int k = 0; k < 4; ++k) t.d->gruppen[k].rang = 1;
    EXPECT_EQ(t.Nachweis(), 0) << t.protokoll;
    for (int k = 0; k < 4; ++k) as[k] = t.d->ergebnisse[0].as[k];
    *wort2 = t.d->ergebnisse[0].status2;
  };
  double mit[4], gegeben[4];
  int32_t w_mit = 0, w_gegeben = 0;
  lauf(0, 0, 1, mit, &w_mit);
  lauf(50, 50, 0, gegeben, &w_gegeben);
  EXPECT_GT(gegeben[0] + gegeben[1] + gegeben[2] + gegeben[3], 1.0);
  EXPECT_NE(w_mit & kC21Mindestexzentrizitaet, 0);
  EXPECT_EQ(w_gegeben & kC21Mindestexzentrizitaet, 0);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(mit[k], gegeben[k], 1e-9) << k;
  // An eccentricity of its own in one direction keeps the only addition:
  // My 5 (e 0.2 cm < 2 cm) gets 50 more, Mz 0 nothing.
  lauf(5, 0, 1, mit, &w_mit);
  lauf(55, 0, 0, gegeben, &w_gegeben);
  EXPECT_GT(gegeben[0] + gegeben[1], 1.0);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(mit[k], gegeben[k], 1e-9) << k;
  // My 300 (e 12 cm) needs none, and Mz 0 then gets none either.
  lauf(300, 0, 1, mit, &w_mit);
  EXPECT_EQ(w_mit & kC21Mindestexzentrizitaet, 0);
}

TEST(Calc21Treiber, MinimumReinforcementRules) {
  // Option 1 (the member rules), all groups of rank 1, fyd 434.78 MN/m².
  // Column rule (DIN 1045-1): N −1000 kN nearly centric needs no steel by
  // design (the concrete carries 0.15 · 17000 = 2550 kN), the rule asks for
  // 1.5 · 1000 / 434.78 = 3.450 cm², 0.8625 per bar. The four robustness
  // combinations get no vote from a raised result and leave the list.
  // Beam rule EN 1992-1-1 (recommended annex): 0.5 (50 (30 − 5) + 45 · 30)
  // · max(0.0013, 0.26 · 2.9 / 434.78) = 2.2545 cm², 0.5636 per bar.
  // ÖNORM B 4700: max(1.22 / 434.78, 0.0028) · 0.5 · 30 · 50 = 2.1045 cm².
  struct Fall {
    const char* name;
    int norm;  // 0 DIN 1045-1, 1 EN 1992-1-1, 2 ÖNORM B 4700
    double N, My;
    double je_stab;
    int32_t bit;
  };
  const Fall faelle[] = {
      {"column", 0, -1000, 1, 0.8625, kC21MindestStuetze},
      {"beam EN", 1, 0, 10, 0.5636, kC21MindestBalken},
      {"beam OENORM", 2, 0, 10, 0.5261, kC21MindestBalken},
  };
  for (const Fall& f : faelle) {
    Rechteck t;
    if (f.norm == 1) {
      t.d->mat.ec2 = 1;
      t.d->mat.beton[0].fctm = 2.9;
      EC2_Params* nad = t.d->mat.nad_ec2;
      nad->variant = 0, nad->mode_as_min_beam = 2;
      nad->as_min_beam = 0.26, nad->as_min_beam_low = 0.0013;
    }
    if (f.norm == 2) t.d->mat.oenorm = 1;
    t.Lastfaelle(1);
    t.d->lastfaelle[0].w[0] = 1.0, t.d->lastfaelle[0].w[1] = f.N, t.d->lastfaelle[0].w[2] = f.My;
    t.d->min_wert = 1;
    for (int k = 0; k < 4; ++k) t.d->gruppen[k].rang = 1;
    EXPECT_EQ(t.Nachweis(), 0) << f.name << t.protokoll;
    ASSERT_NEAR(t.d->mat.bewehrung[0].fyd, 434.78, 0.01) << f.name;
    EXPECT_EQ(t.d->n_lastfaelle, 1) << f.name;
    const Calc21_Ergebnis& e = t.d->ergebnisse[0];
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(e.as[k], f.je_stab, 0.002 * f.je_stab) << f.name << " " << k;
      EXPECT_NEAR(t.d->gruppen_ergebnis[k][0], f.je_stab, 0.002 * f.je_stab) << f.name << " " << k;
    }
    EXPECT_NE(e.status & f.bit, 0) << f.name;
  }
}

TEST(Calc21Treiber, FixedGroupsCountTowardsTheMinimum) {
  // Column rule 3.450 cm² with the two top groups fixed at 1.0 cm² each: the
  // rest 1.450 goes to the two designed bottom groups, 0.725 each.
  Rechteck t;
  t.Lastfaelle(1);
  t.d->lastfaelle[0].w[0] = 1.0, t.d->lastfaelle[0].w[1] = -1000;
  t.d->min_wert = 3;
  t.d->gruppen[0].rang = t.d->gruppen[1].rang = 1;
  for (int k = 2; k < 4; ++k) t.d->gruppen[k].as_min = t.d->gruppen[k].as_max = 1.0;
  EXPECT_EQ(t.Nachweis(), 0) << t.protokoll;
  const Calc21_Ergebnis& e = t.d->ergebnisse[0];
  EXPECT_NEAR(e.as[0], 0.725, 0.002);
  EXPECT_NEAR(e.as[1], 0.725, 0.002);
  EXPECT_NEAR(e.as[2], 1.0, 1e-9);
  EXPECT_NEAR(e.as[3], 1.0, 1e-9);
}

TEST(Calc21Treiber, NearlyCentricCompressionReachesTheStrengthAt22PerMille) {
  // N −3000 kN centric, DIN 1045-1: the concrete carries 0.15 · 17000 =
  // 2550 kN at −2.2 ‰, where the steel has yielded (2.174 ‰): 450 / 43.478
  // = 10.350 cm², 2.5875 per group (at −2.0 ‰ it would be 400 MN/m² and
  // 2.8125 per group).
  Rechteck t;
  t.Lastfaelle(2);
  t.d->lastfaelle[0].w[0] = 1.0, t.d->lastfaelle[0].w[1] = -3000;
  // The next combination is designed with the laws restored: −2.0 ‰.
  t.d->lastfaelle[1].w[0] = 1.0, t.d->lastfaelle[1].w[1] = -3000, t.d->lastfaelle[1].w[2] = 300;
  for (int k = 0; k < 4; ++k) t.d->gruppen[k].rang = 1;
  EXPECT_EQ(t.Nachweis(), 0) << t.protokoll;
  const Calc21_Ergebnis& e = t.d->ergebnisse[0];
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(e.as[k], 2.5875, 0.003 * 2.5875) << k;
  EXPECT_NE(e.status & kC21Vorgabe, 0);
  EXPECT_NEAR(e.eps_beton_min, -2.2, 0.01);
  // The eccentric combination after it is designed as if alone.
  Rechteck allein;
  allein.Lastfaelle(1);
  allein.d->lastfaelle[0] = t.d->lastfaelle[1];
  for (int k = 0; k < 4; ++k) allein.d->gruppen[k].rang = 1;
  EXPECT_EQ(allein.Nachweis(), 0) << allein.protokoll;
  EXPECT_EQ(allein.d->ergebnisse[0].status & kC21Vorgabe, kC21Vorgabe);  // the fixed safety
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(t.d->ergebnisse[1].as[k], allein.d->ergebnisse[0].as[k], 1e-9) << k;
  EXPECT_GT(allein.d->ergebnisse[0].as[0], 1.0);
}

TEST(Calc21Treiber, RobustnessCombinationsByTheCrackingMoment) {
  // Option 1 under DIN 1045-1 appends the four cracking-moment combinations.
  // My 200 alone bends about y with the bottom in tension (plane at 90°):
  // only the first one stays, My = fctm W = 2.896 · 1000 · 0.30 · 0.50² / 6
  // = 36.2 kNm, designed with fyk = 500 as the steel's strength. The same
  // design as a plain combination with a steel of fyd 500 (fyk 575).
  Rechteck t;
  t.Lastfaelle(1);
  t.d->lastfaelle[0].w[0] = 1.0, t.d->lastfaelle[0].w[2] = 200;
  t.d->min_wert = 1;
  for (int k = 0; k < 4; ++k) t.d->gruppen[k].rang = 1;
  EXPECT_EQ(t.Nachweis(), 0) << t.protokoll;
  ASSERT_EQ(t.d->n_lastfaelle, 2);
  const double fctm = t.d->mat.beton[0].fctm;
  EXPECT_NEAR(fctm, 2.896, 0.001);
  EXPECT_NEAR(t.d->lastfaelle[1].w[2], fctm * 1000 * 0.3 * 0.25 / 6, 1e-6);
  EXPECT_EQ(t.d->lastfaelle[1].w[3], 0.0);
  const Calc21_Ergebnis& robust = t.d->ergebnisse[1];
  EXPECT_GT(robust.as[0], 0.1);

  Rechteck v;
  v.d->mat.bewehrung[0].fyk = v.d->mat.bewehrung[0].fyk2 = v.d->mat.bewehrung[0].ftk = 575;
  v.Lastfaelle(1);
  v.d->lastfaelle[0].w[0] = 1.0, v.d->lastfaelle[0].w[2] = t.d->lastfaelle[1].w[2];
  for (int k = 0; k < 4; ++k) v.d->gruppen[k].rang = 1;
  EXPECT_EQ(v.Nachweis(), 0) << v.protokoll;
  ASSERT_NEAR(v.d->mat.bewehrung[0].fyd, 500.0, 0.01);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(robust.as[k], v.d->ergebnisse[0].as[k], 0.002 * robust.as[k]) << k;
  // The first combination was designed with fyd: the largest stays its.
  EXPECT_NEAR(t.d->gruppen_ergebnis[0][0], 5.575, 0.003 * 5.575);
}

TEST(Calc21Treiber, StrainStateAndGivenPlaneByHand) {
  // 5 cm² per group. Uniform −1 ‰: concrete 17 (1 − (1 − 0.5)²) = 12.75
  // MN/m² over 0.15 m² = 1912.5 kN, steel 20 cm² at 200 MN/m² = 400 kN: N
  // = −2312.5 kN. Centric tension 400 kN: the steel alone at 200 MN/m²,
  // 1.0 ‰.
  struct Fall {
    double N, eps;
  };
  for (const Fall& f : {Fall{-2312.5, -1.0}, Fall{400.0, 1.0}}) {
    Rechteck t;
    t.Lastfaelle(1);
    t.d->lastfaelle[0].w[0] = 1.0, t.d->lastfaelle[0].w[1] = f.N;
    t.d->art = 2;
    for (int k = 0; k < 4; ++k) t.d->gruppen[k].as_min = 5.0;
    EXPECT_EQ(t.Nachweis(), 0) << t.protokoll;
    const Calc21_Ergebnis& e = t.d->ergebnisse[0];
    EXPECT_NEAR(e.eps_stahl_min, f.eps, 0.002) << f.N;
    EXPECT_NEAR(e.eps_stahl_max, f.eps, 0.002) << f.N;
    if (f.N < 0) {
      EXPECT_NEAR(e.eps_beton_min, f.eps, 0.002);
    }
  }
  Rechteck t;
  t.Lastfaelle(1);
  t.d->art = 3;
  t.d->ebene_eps1 = t.d->ebene_eps2 = -1.0, t.d->ebene_winkel = 90;
  for (int k = 0; k < 4; ++k) t.d->gruppen[k].as_min = 5.0;
  EXPECT_EQ(t.Nachweis(), 0) << t.protokoll;
  EXPECT_NEAR(t.d->ergebnis[kC21ErgN], -2312.5, 0.5);
  EXPECT_NEAR(t.d->ergebnis[kC21ErgMy], 0.0, 0.01);
  EXPECT_NEAR(t.d->ergebnis[kC21ErgMz], 0.0, 0.01);
  EXPECT_NEAR(t.d->ergebnisse[0].eps_beton_min, -1.0, 1e-9);
  // Kind 3 then runs the stress limitation on the record's combination: My
  // 100 kNm strains the two bottom groups' 5 cm² beyond 200 MN/m², so they
  // grow (word 5), the top ones do not; word 7 and the total add up.
  Rechteck s;
  s.Lastfaelle(1);
  s.d->lastfaelle[0].w[2] = 100;
  s.d->art = 3, s.d->spannung = 1, s.d->spannung_iteration = 1;
  s.d->spannung_stahl = 1, s.d->spannung_stahl_absolut = 1, s.d->spannung_grenze_stahl = 200;
  s.d->ebene_eps1 = s.d->ebene_eps2 = -1.0;
  for (int k = 0; k < 4; ++k) s.d->gruppen[k].as_min = 5.0;
  EXPECT_EQ(s.Nachweis(), 0) << s.protokoll;
  const auto& w = s.d->gruppen_ergebnis;
  EXPECT_GT(w[0][5], 1.0);
  EXPECT_NEAR(w[1][5], w[0][5], 1e-5);
  EXPECT_EQ(w[2][5], 0.0);
  EXPECT_EQ(w[3][5], 0.0);
  double summe = 0;
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(w[k][7], 5.0 + w[k][5], 1e-12) << k;
    summe += w[k][7];
  }
  EXPECT_NEAR(s.d->ergebnis[kC21ErgSumme], summe, 1e-12);
  // The crack control runs after the given plane: without forces only the
  // minimum crack reinforcement of the edge zones (formula 2, restraint by
  // bending; 1.65326 cm² per group, by hand in calc_21_riss_test) is added.
  Rechteck r;
  r.Lastfaelle(1);
  r.d->layout = kC21EckenGetrennt, r.d->d_l = 5;
  r.d->art = 3, r.d->riss = 1, r.d->riss_verfahren = 2, r.d->riss_wk = 0.3, r.d->riss_rechnerisch = 1;
  for (int k = 0; k < 4; ++k) r.d->gruppen[k].ds = 16;
  EXPECT_EQ(r.Nachweis(), 0) << r.protokoll;
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(r.d->gruppen_ergebnis[k][3], 1.653259, 1e-6) << k;
    EXPECT_EQ(r.d->gruppen_ergebnis[k][7], r.d->gruppen_ergebnis[k][3]) << k;
  }
  // A code of the minimum-reinforcement routine makes the group not
  // determinable (glass-fibre bars under the code's own rule).
  Rechteck c;
  c.Lastfaelle(1);
  c.d->layout = kC21EckenGetrennt, c.d->d_l = 5;
  c.d->art = 3, c.d->riss = 1, c.d->riss_verfahren = 1, c.d->riss_wk = 0.3, c.d->riss_mindest = 0;
  c.d->mat.bewehrung[0].art = kStahlGFK;
  for (int k = 0; k < 4; ++k) c.d->gruppen[k].ds = 16;
  EXPECT_EQ(c.Nachweis(), 1) << c.protokoll;
  EXPECT_EQ(c.d->gruppen_ergebnis[0][3], -3.0);
  EXPECT_EQ(c.d->gruppen_ergebnis[0][7], -1.0);
}

TEST(Calc21Treiber, OldStandardDesignCarriesTheVariableFactor) {
  // DIN 1045 (7.88), B 35 and BSt 500 S, the variable global factor: the
  // design of My 100 kNm (steel far beyond 3 ‰: γ = 1.75) rechecked as given
  // reinforcement has the safety 1.
  auto satz = [](Rechteck& t) {
    Stbmat& m = t.d->mat;
    m.neue_norm = 0;
    m.beton[0].guete = 2, m.beton[0].fck = 35;
    m.bewehrung[0].art = 2;
    t.Lastfaelle(1);
    t.d->lastfaelle[0].w[2] = 100;
  };
  Rechteck t;
  satz(t);
  for (int k = 0; k < 4; ++k) t.d->gruppen[k].rang = 1;
  EXPECT_EQ(t.Nachweis(), 0) << t.protokoll;
  const Calc21_Ergebnis& e = t.d->ergebnisse[0];
  EXPECT_NEAR(e.gamma, 1.75, 0.005);
  EXPECT_GT(e.eps_stahl_max, 3.0);
  Rechteck s;
  satz(s);
  s.d->art = 1;
  for (int k = 0; k < 4; ++k) s.d->gruppen[k].as_min = e.as[k];
  EXPECT_EQ(s.Nachweis(), 0) << s.protokoll;
  EXPECT_NEAR(s.d->ergebnisse[0].sicherheit, 1.0, 0.005);
  EXPECT_NEAR(s.d->ergebnisse[0].gamma, 1.75, 1e-9);

  // A given factor counts once: N = 200 kN in centric tension with γ = 1.75
  // needs γ N / βs = 350 / 500 · 10 = 7.00 cm² (not γ² N / βs = 12.25).
  Rechteck f;
  satz(f);
  f.d->lastfaelle[0].w[0] = 1.75, f.d->lastfaelle[0].w[1] = 200, f.d->lastfaelle[0].w[2] = 0;
  for (int k = 0; k < 4; ++k) f.d->gruppen[k].rang = 1;
  EXPECT_EQ(f.Nachweis(), 0) << f.protokoll;
  const double* as = f.d->ergebnisse[0].as;
  EXPECT_NEAR(as[0] + as[1] + as[2] + as[3], 7.0, 0.01);
  EXPECT_NEAR(f.d->ergebnisse[0].gamma, 1.75, 1e-9);
}

TEST(Calc21Treiber, OneSidedDistributionRejectedWhenItPilesUp) {
  // My 400 kNm by My alone would put both bottom groups above 0.75 of the
  // share s = 4 % · 1500 cm² / 4 = 15 cm² (16.9 each) with nothing on top:
  // the combination is designed again with all groups together.
  double as[2][4];
  for (int verteilung : {1, 0}) {
    Rechteck t;
    t.Lastfaelle(1);
    t.d->lastfaelle[0].w[0] = 1.0, t.d->lastfaelle[0].w[2] = 400;
    t.d->verteilung = verteilung;
    for (int k = 0; k < 4; ++k) t.d->gruppen[k].rang = 1;
    EXPECT_EQ(t.Nachweis(), 0) << t.protokoll;
    for (int k = 0; k < 4; ++k) as[verteilung][k] = t.d->ergebnisse[0].as[k];
  }
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(as[1][k], as[0][k], 1e-9) << k;
}

TEST(Calc21Treiber, FatigueAddsToTheGivenReinforcement) {
  // Serviceability only: My between 50 and 100 kNm on 5 cm² per group with
  // the permissible steel range 60 / 1.15 MN/m²: the bottom groups get a
  // fatigue addition (word 4), the sum (word 7) adds it to the given 5 cm².
  Rechteck t;
  t.Lastfaelle(2);
  t.d->lastfaelle[0].w[2] = 50, t.d->lastfaelle[1].w[2] = 100;
  t.d->art = 4, t.d->verteilung = 1;
  t.d->ermuedung = 1, t.d->ermuedung_schwingbreite = 1, t.d->ermuedung_iteration = 1;
  t.d->schwingbreite_stahl = 60;
  for (int k = 0; k < 4; ++k) t.d->gruppen[k].as_min = 5.0;
  EXPECT_EQ(t.Nachweis(), 0) << t.protokoll;
  const auto& w = t.d->gruppen_ergebnis;
  EXPECT_GT(w[0][4], 0.5);
  EXPECT_NEAR(w[1][4], w[0][4], 1e-5);
  EXPECT_EQ(w[2][4], 0.0);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(w[k][7], 5.0 + w[k][4], 1e-12) << k;
}

TEST(Calc21Treiber, FatigueStrengthTakesTheAnnexAlphaWhenAsked) {
  // f_cd,fat = k1·βcc(28)·(1 − fck/250)·α·fck/γc,fat with k1 = 0.85, fck = 30,
  // γc,fat = 1.5: 14.96·α. EN 1992-1-1 with the annex's alpha_cc 1.0 against
  // the concrete's own 0.7; the concrete keeps its own afterwards.
  for (const int nad_alpha : {0, 1}) {
    Rechteck t;
    Stbmat& m = t.d->mat;
    m.ec2 = 1, m.alpha_cc_nad = nad_alpha;
    m.nad_ec2->k1_fat = 0.85, m.nad_ec2->alpha_cc = 1.0;
    m.beton[0].alpha_cc = 0.7;
    t.Lastfaelle(2);
    t.d->ermuedung = 1, t.d->ermuedung_gamma_c = 1.5;
    Querschnittsgruppe* tabelle[kC21Gruppentabelle] = {};
    double flaechen[kC21Gruppen] = {}, eingabe[6] = {};
    Querschnitt_Zustand z{};
    // Neither the steel range nor the concrete is asked for: only the
    // strength is formed.
    EXPECT_EQ(Calc21_Ermuedungsbemessung(t.d.get(), nullptr, 0, 0, tabelle, flaechen, eingabe, &z), 0);
    EXPECT_NEAR(t.d->ergebnis[kC21ErgErmFcd], 14.96 * (nad_alpha ? 1.0 : 0.7), 1e-9);
    EXPECT_EQ(m.beton[0].alpha_cc, 0.7);
  }
}

TEST(Calc21Treiber, CrackControlOfEveryMethodAndCode) {
  // Design of My 100 kNm with the crack control on its own list (service
  // factor 0.7) and the minimum crack reinforcement computed: every method
  // under every code gives areas; the crack addition of the tension side is
  // at least that of the compression side, and the groups never lose area.
  struct Fall {
    int norm;  // 0 old standard, 1 DIN 1045-1, 3 ÖNORM B 4700, 4 EN 1992-1-1
    int verfahren;
  };
  const Fall faelle[] = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {4, 1}, {4, 4},
                         {0, 1}, {0, 2}, {3, 1}, {3, 3}};
  for (const Fall& f : faelle) {
    Rechteck t;
    Stbmat& m = t.d->mat;
    if (f.norm == 0) m.neue_norm = 0, m.beton[0].guete = 2, m.beton[0].fck = 35, m.bewehrung[0].art = 2;
    if (f.norm == 3) m.oenorm = 1;
    if (f.norm == 4) m.ec2 = 1;
    t.Lastfaelle(1);
    // ÖNORM's minimum table ends at 24 mm (0.15 mm) and 32 mm (0.3 mm), for
    // the bar scaled by fc/30 and the restraint depth: its rows at 0.3 mm
    // and bars of 12 mm.
    t.d->lastfaelle[0].w[0] = 1.0, t.d->lastfaelle[0].w[2] = 100;
    t.d->layout = kC21EckenGetrennt, t.d->d_l = 5;
    t.d->riss = 1, t.d->riss_verfahren = f.verfahren, t.d->riss_rechnerisch = 1, t.d->riss_mindest = 1;
    t.d->riss_klasse = 2, t.d->riss_wk = f.norm == 3 ? 0.3 : 0.2, t.d->riss_dehnung = 0.5;
    t.d->riss_iteration = 1;
    for (int k = 0; k < 4; ++k) t.d->gruppen[k].rang = 1, t.d->gruppen[k].ds = f.norm == 3 ? 12 : 20;
    const std::string fall = std::to_string(f.norm) + "/" + std::to_string(f.verfahren);
    EXPECT_EQ(t.Nachweis(), 0) << fall << t.protokoll;
    EXPECT_FALSE(t.Hat("Allgemeiner Fehler")) << fall;
    const auto& w = t.d->gruppen_ergebnis;
    for (int k = 0; k < 4; ++k) {
      EXPECT_GE(w[k][3], 0.0) << fall << " " << k;
      EXPECT_NEAR(w[k][7], w[k][0] + w[k][3], 1e-9) << fall << " " << k;
    }
    EXPECT_GE(w[0][7], w[2][7] - 1e-9) << fall;
  }
}

TEST(Calc21Treiber, ShearDesignOfBothDirections) {
  // Stirrups of the longitudinal steel (fywd = 500/1.15), My 100 with Vz 300
  // and Mz 20 with Vy 200: each direction's stirrups carry its shear force
  // by the truss, V = asw · z · fywd · cot θ. With the switch 2 the lever arm
  // is 0.9 d of the direction's rectangle: 0.9 (50 − 5) = 40.5 cm over the
  // depth, 0.9 (30 − 5) = 22.5 cm over the width; with the switch 1 the
  // direction of the ultimate plane keeps the plane's lever arm.
  const double fywd = 500 / 1.15, grad = std::acos(-1.0) / 180;
  for (int schalter : {2, 1}) {
    Rechteck t;
    t.Lastfaelle(3);
    t.d->d_l = 5;
    auto& l = t.d->lastfaelle;
    l[0].w[0] = 1.0, l[0].w[2] = 100, l[0].w[9] = 300;
    l[1].w[0] = 1.0, l[1].w[3] = 20, l[1].w[10] = 200;
    l[2].w[0] = 1.0, l[2].w[2] = 50;  // no shear
    t.d->schub = schalter, t.d->schub_verfahren = 13;
    for (int k = 0; k < 4; ++k) t.d->gruppen[k].rang = 1;
    EXPECT_EQ(t.Nachweis(), 0) << t.protokoll;
    for (int i = 0; i < 2; ++i) {
      const Calc21_Ergebnis& e = t.d->ergebnisse[i];
      const Calc21_Schub& s = e.schub[i];
      EXPECT_TRUE(e.status & 0x4000000) << schalter << " " << i;
      const double V = s.asw * s.z * fywd / std::tan(s.theta * grad) * 1e-3;
      EXPECT_NEAR(V, i == 0 ? 300.0 : 200.0, 0.3) << schalter << " " << i;
      EXPECT_GT(s.asw, s.asw_min) << schalter << " " << i;
      EXPECT_NEAR(s.z, schalter == 2 ? (i == 0 ? 40.5 : 22.5) : e.hebelarm, 1e-6) << schalter << " " << i;
      EXPECT_EQ(e.schub[1 - i].asw, 0.0) << schalter << " " << i;
    }
    EXPECT_FALSE(t.d->ergebnisse[2].status & 0x4000000);
    EXPECT_EQ(t.d->ergebnisse[2].schub[0].asw, 0.0);
    EXPECT_EQ(t.d->ergebnis[kC21ErgSchubZ], t.d->ergebnisse[0].schub[0].asw);
    EXPECT_EQ(t.d->ergebnis[kC21ErgSchubY], t.d->ergebnisse[1].schub[1].asw);
  }
  // Given stirrups are the lower bound of the required ones; the shear
  // design belongs to a design only.
  for (int art : {0, 1}) {
    Rechteck t;
    t.Lastfaelle(1);
    t.d->d_l = 5, t.d->art = art;
    t.d->lastfaelle[0].w[0] = 1.0, t.d->lastfaelle[0].w[2] = 100, t.d->lastfaelle[0].w[9] = 300;
    t.d->schub = 2, t.d->schub_verfahren = 13, t.d->as_schub_vorhanden = 25;
    for (int k = 0; k < 4; ++k) t.d->gruppen[k].rang = 1, t.d->gruppen[k].as_min = 5;
    EXPECT_EQ(t.Nachweis(), 0) << t.protokoll;
    EXPECT_EQ(t.d->ergebnisse[0].schub[0].asw, art == 0 ? 25.0 : 0.0) << art;
  }
}

}  // namespace calc_21_run_test

namespace calc_21_run_test {

TEST(Calc21Treiber, ShearServiceFlagsAndValuesPerDirection) {
  // One combination per row on the 30 × 50 cm rectangle (axis distances
  // 5 cm), stirrups of the longitudinal steel, the section's lever arms.
  struct Fall {
    const char* name;
    double N, My, Vz, T;
    int32_t gesetzt, nicht;  // status bits set, not set
  };
  const Fall faelle[] = {
      // V far below V_Rd,ct: the minimum stirrups govern (0x800); 0x4000
      // is the interaction.
      {"minimum", 0, 100, 30, 0, 0x4000000 | 0x800, 0x4000 | 0x200 | 0x1000},
      // V beyond V_Rd,max: not determinable (0x200).
      {"beyond V_Rd,max", 0, 100, 2000, 0, 0x4000000 | 0x200, 0x4000},
      {"torsion", 0, 100, 100, 10, 0x4000000, 0x200 | 0x400 | 0x2000},
  };
  for (const Fall& f : faelle) {
    Rechteck t;
    t.Lastfaelle(1);
    t.d->d_l = 5;
    Calc21_Lastfall& l = t.d->lastfaelle[0];
    l.w[0] = 1.0, l.w[1] = f.N, l.w[2] = f.My, l.w[9] = f.Vz, l.w[11] = f.T;
    t.d->schub = 2, t.d->schub_verfahren = 13;
    for (int k = 0; k < 4; ++k) t.d->gruppen[k].rang = 1;
    ASSERT_EQ(t.Nachweis(), 0) << f.name << t.protokoll;
    const Calc21_Ergebnis& e = t.d->ergebnisse[0];
    const Calc21_Schub& s = e.schub[0];
    EXPECT_EQ(e.status & f.gesetzt, f.gesetzt) << f.name << std::hex << " " << e.status;
    EXPECT_EQ(e.status & f.nicht, 0) << f.name << std::hex << " " << e.status;
    // The depth handed to the service: x/h from the extreme strains, on
    // d = 50 − 5 cm; none when the whole section is in tension.
    const double xi = e.eps_beton_min < 0.0 ? -e.eps_beton_min / (e.eps_beton_max - e.eps_beton_min) : 0.0;
    EXPECT_NEAR(s.x, xi * 45.0, 1e-9) << f.name;
    if (e.status & 0x200) {
      // The stirrups cannot be found; the capacity that was exceeded stays:
      // the shear limit 0.5 ν fcd b d < V.
      EXPECT_EQ(s.asw, -1.0) << f.name;
      EXPECT_GT(s.v_rd_max, 100.0) << f.name;
      EXPECT_LT(s.v_rd_max, f.Vz) << f.name;
      EXPECT_EQ(t.d->ergebnis[kC21ErgSchubZ], -1.0) << f.name;
    } else if (f.T == 0.0) {
      EXPECT_NEAR(s.v_ed_tv, f.Vz, 1e-9) << f.name << " V_Ed,T+V is V without torsion";
      EXPECT_GE(s.bereich, 1) << f.name;
    }
  }
  // With T = 10 kNm the walls are t = 5 + 5 cm: over the depth the core is
  // 20 × 40 cm (A_k = 800 cm², z_k = 40 cm), so V_Ed,T+V = V t / b + T z_k /
  // (2 A_k) = 100 · 10/30 + 1000 · 40 / 1600 = 33.33 + 25.00 = 58.33 kN; the
  // other direction has no shear and only the torsion part, 25.00 kN.
  Rechteck t;
  t.Lastfaelle(1);
  t.d->d_l = 5;
  Calc21_Lastfall& l = t.d->lastfaelle[0];
  l.w[0] = 1.0, l.w[2] = 100, l.w[9] = 100, l.w[11] = 10;
  t.d->schub = 2, t.d->schub_verfahren = 13;
  for (int k = 0; k < 4; ++k) t.d->gruppen[k].rang = 1;
  ASSERT_EQ(t.Nachweis(), 0) << t.protokoll;
  EXPECT_NEAR(t.d->ergebnisse[0].schub[0].v_ed_tv, 58.333, 0.001);
  EXPECT_NEAR(t.d->ergebnisse[0].schub[1].v_ed_tv, 25.0, 1e-9);
  EXPECT_GT(t.d->ergebnisse[0].schub[1].t_rd_max, 0.0);
}

}  // namespace calc_21_run_test

namespace calc_21_run_test {

TEST(Calc21Treiber, PlainConcreteShearIsLimitedByVRdct) {
  // No group may hold reinforcement: plain concrete under N = −100 kN and
  // Vz. Without stirrups (and without their minimum) the limit is V_Rd,ct:
  // ρl = 0, so v_min = 0.0525 / γc √(k³ fck) with k = 1 + √(200 / 450) =
  // 1.667 governs, V_Rd,ct = (v_min + 0.12 · 100 / 1500 cm² · 10) · b d =
  // (0.6187 / γc + 0.08) · 300 · 450 mm². 30 kN stay below it, 150 kN exceed
  // it: not determinable, no stirrups.
  for (const double V : {30.0, 150.0}) {
    Rechteck t;
    t.Lastfaelle(1);
    t.d->d_l = 5;
    for (Calc21_Gruppe& g : t.d->gruppen) g.as_max = 0, g.rang = 0;
    Calc21_Lastfall& l = t.d->lastfaelle[0];
    l.w[0] = 1.0, l.w[1] = -100, l.w[9] = V;
    t.d->schub = 2, t.d->schub_verfahren = 13;
    ASSERT_EQ(t.Nachweis(), 0) << V << t.protokoll;
    ASSERT_TRUE(Get_Calc21_Modul()->unbewehrt) << V;
    const Calc21_Ergebnis& e = t.d->ergebnisse[0];
    const Calc21_Schub& s = e.schub[0];
    const double k = 1 + std::sqrt(200.0 / 450.0);
    const double v_rd_ct = (0.0525 / t.d->mat.gamma_c * std::sqrt(k * k * k * 30) + 0.08) * 300 * 450 / 1000;
    EXPECT_NEAR(s.v_rd_ct, v_rd_ct, 0.01) << V;
    ASSERT_GT(v_rd_ct, 30.0);
    ASSERT_LT(v_rd_ct, 150.0);
    if (V < v_rd_ct) {
      EXPECT_EQ(e.status & 0x200, 0) << std::hex << e.status;
      EXPECT_EQ(s.asw, 0.0) << "no minimum stirrups in plain concrete";
    } else {
      EXPECT_TRUE(e.status & 0x200) << std::hex << e.status;
      EXPECT_EQ(s.asw, -1.0);
      EXPECT_EQ(t.d->ergebnis[kC21ErgSchubZ], -1.0);
    }
  }
}

}  // namespace calc_21_run_test

namespace calc_21_run_test {

TEST(Calc21Treiber, LeverArmOfTheUltimatePlaneByHand) {
  // Mz 20 alone, the four corner groups designed alike. Over the width
  // (30 cm) the compression zone is a strip 50 cm deep and only about 2 cm
  // wide, so the bars beside it (5 cm from the compressed edge) are in
  // tension as well, and all four yield: the tension resultant lies on the
  // axis, 15 cm from the compressed edge, and the lever arm is
  // 15 − ka·x (parabola-rectangle, εc2 2 ‰: ka = (εc(3εc − 4) + 2) /
  // (2εc(3εc − 2)) for εc ≥ 2 ‰, (8 − εc)/(4(6 − εc)) below), much less
  // than 0.9 d. The couple carries the moment: z · ΣA · fyd = Mz.
  const double fyd = 500 / 1.15;
  Rechteck t;
  t.Lastfaelle(1);
  t.d->d_l = 5;
  t.d->lastfaelle[0].w[0] = 1.0, t.d->lastfaelle[0].w[3] = 20;
  for (int k = 0; k < 4; ++k) t.d->gruppen[k].rang = 1;
  ASSERT_EQ(t.Nachweis(), 0) << t.protokoll;
  const Calc21_Ergebnis& e = t.d->ergebnisse[0];
  const double ec = -e.eps_beton_min, es = e.eps_stahl_max, x = e.druckzone, d = e.nutzhoehe;
  EXPECT_NEAR(d, 25.0, 1e-6);
  EXPECT_NEAR(x, d * ec / (ec + es), 1e-3);
  // The bars 5 cm from the compressed edge yield too (εyd = 2.174 ‰).
  ASSERT_GT(-ec + (es + ec) * 5 / d, fyd / 200000 * 1000);
  const double ka = ec >= 2 ? (ec * (3 * ec - 4) + 2) / (2 * ec * (3 * ec - 2)) : (8 - ec) / (4 * (6 - ec));
  EXPECT_NEAR(e.hebelarm, 15 - ka * x, 0.01);
  double summe = 0;
  for (int k = 0; k < 4; ++k) summe += e.as[k];
  EXPECT_NEAR(e.hebelarm * 0.01 * summe * 1e-4 * fyd * 1e3, 20.0, 0.02);
}

}  // namespace calc_21_run_test

namespace calc_21_run_test {

// The fire check by utilisation after a design of My 100 (four groups of
// rank 1), fire forces 0.7 × the combination.
struct Brandfall : Rechteck {
  explicit Brandfall(double zulaessig, int verfahren = 0) {
    Lastfaelle(1);
    d->d_l = 5;
    d->lastfaelle[0].w[0] = 1.0, d->lastfaelle[0].w[2] = 100;
    for (int k = 0; k < 4; ++k) d->gruppen[k].rang = 1;
    d->brand_nachweis = 1, d->brand_verfahren = verfahren, d->brand_ausnutzung = zulaessig;
    d->brand_lastfaktor = 0.7;
  }
};

// The utilisation 1/safety of the section with the areas A under My.
double Ausnutzung(const double* A, double My) {
  Rechteck t;
  t.Lastfaelle(1);
  t.d->d_l = 5, t.d->art = 1;
  t.d->lastfaelle[0].w[0] = 1.0, t.d->lastfaelle[0].w[2] = My;
  for (int k = 0; k < 4; ++k) t.d->gruppen[k].as_min = A[k];
  t.Nachweis();
  return 1.0 / t.d->ergebnisse[0].sicherheit;
}

TEST(Calc21Brand, UtilisationCheckRaisesTheDesignedGroups) {
  // Without raising: pure bending, so the safety is proportional and the
  // section designed for My 100 carries 0.7 × 100 with μ = 0.7 exactly.
  {
    Brandfall t(0.0);  // admissible 1.0
    ASSERT_EQ(t.Nachweis(), 0) << t.protokoll;
    const Calc21_Ergebnis& e = t.d->ergebnisse[0];
    EXPECT_NEAR(e.brand_ausnutzung, 0.7, 0.002);
    EXPECT_NEAR(t.d->ergebnis[kC21ErgBrand], e.brand_ausnutzung, 1e-12);
    EXPECT_EQ(t.d->ergebnis[kC21ErgBrandZul], 1.0);
    EXPECT_FALSE(e.status & kC21BrandErhoeht);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(t.d->gruppen_ergebnis[k][6], 0.0) << k;
      EXPECT_EQ(e.brand[k], t.d->gruppen_ergebnis[k][0]) << k;
    }
  }
  // Admissible 0.7/1.05: within 10 %, steps of 0.1 cm², stopping at the
  // first area that keeps the admissible utilisation (0.1 less in every
  // group does not); 0.7/1.2: one step of 1.0 cm² is enough.
  struct Fall {
    double zul, erster_schritt;
  };
  for (const Fall f : {Fall{0.7 / 1.05, 0.1}, Fall{0.7 / 1.2, 1.0}}) {
    Brandfall t(f.zul);
    ASSERT_EQ(t.Nachweis(), 0) << t.protokoll;
    const Calc21_Ergebnis& e = t.d->ergebnisse[0];
    EXPECT_TRUE(e.status & kC21BrandErhoeht) << f.zul;
    EXPECT_LE(e.brand_ausnutzung, f.zul + 0.001) << f.zul;
    double summe0 = 0, weniger[4];
    for (int k = 0; k < 4; ++k) {
      const double* w = t.d->gruppen_ergebnis[k];
      if (f.erster_schritt > 0.5) {
        EXPECT_NEAR(w[6], 1.0, 1e-9);
      } else {
        EXPECT_NEAR(w[6] * 10, std::round(w[6] * 10), 1e-6) << f.zul;  // whole steps
      }
      EXPECT_GE(w[6], f.erster_schritt - 1e-9) << f.zul;
      EXPECT_NEAR(e.brand[k], w[0] + w[6], 1e-9) << f.zul;
      EXPECT_NEAR(w[7], w[0] + w[6], 1e-9) << f.zul;
      summe0 += w[0];
      weniger[k] = e.brand[k] - 0.1;
    }
    EXPECT_NEAR(t.d->ergebnis[kC21ErgSumme], summe0 + 4 * t.d->gruppen_ergebnis[0][6], 1e-9);
    EXPECT_NEAR(Ausnutzung(e.brand, 70), e.brand_ausnutzung, 1e-6) << f.zul;
    if (f.erster_schritt < 0.5) {
      EXPECT_GT(Ausnutzung(weniger, 70), f.zul + 0.001) << f.zul;
    }
  }
  // Groups that can grow by only 0.05 cm²: the combination is not
  // verifiable, the check ends without additions.
  {
    Brandfall kalt(0.0);
    ASSERT_EQ(kalt.Nachweis(), 0) << kalt.protokoll;
    Brandfall t(0.5);
    for (int k = 0; k < 4; ++k) t.d->gruppen[k].as_max = kalt.d->gruppen_ergebnis[k][0] + 0.05;
    ASSERT_EQ(t.Nachweis(), 0) << t.protokoll;
    EXPECT_TRUE(t.d->ergebnisse[0].status & kC21BrandErhoeht);
    EXPECT_EQ(t.d->ergebnisse[0].brand_ausnutzung, -1.0);
    EXPECT_EQ(t.d->ergebnis[kC21ErgBrand], -1.0);
    double summe = 0;
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(t.d->gruppen_ergebnis[k][6], 0.0) << k;
      summe += t.d->gruppen_ergebnis[k][0];
    }
    EXPECT_NEAR(t.d->ergebnis[kC21ErgSumme], summe, 1e-12);
  }
}

TEST(Calc21Brand, TheColumnTableGivesTheAdmissibleUtilisation) {
  // Method 3 with the column formula (table code 57), class R 90 (index 2),
  // l0,fi 3 m: the admissible utilisation is 0.7 × the level the formula
  // allows for the section 30 × 50, the smallest axis distance 5 cm, four
  // bars of the total area, fyd and fcd of the design; N −800, My 60.
  Brandfall t(0.0, 3);
  t.d->lastfaelle[0].w[1] = -800, t.d->lastfaelle[0].w[2] = 60;
  t.d->brand_tabelle = 57, t.d->brand_klasse = 2, t.d->brand_tabellenwert = 3.0;
  ASSERT_EQ(t.Nachweis(), 0) << t.protokoll;
  const Calc21_Ergebnis& e = t.d->ergebnisse[0];
  double summe = 0;
  for (int k = 0; k < 4; ++k) summe += e.brand[k];
  const double zul = 0.7 * Calc_Zul_Ausnutzung_Brand(0, 30, 50, 5, 3.0, 4, summe, 500 / 1.15, 17.0, 0.85, 2);
  ASSERT_GT(zul, 0.0);
  EXPECT_NEAR(t.d->ergebnis[kC21ErgBrandZul], zul, 1e-9);
  EXPECT_GT(e.brand_ausnutzung, 0.0);
  EXPECT_LE(e.brand_ausnutzung, zul + 0.001);
}

}  // namespace calc_21_run_test

namespace calc_21_run_test {

// The profile fire design of the rectangle under centric tension: the
// concrete carries nothing, so each group's bars carry N/4 at the hot yield
// strength ky(θ) · fyk (γ 1.0 in fire): A = N / (4 ky(θ) fyk).
struct Profilfall : Rechteck {
  explicit Profilfall(int methode, int layout = kC21Ecken) {
    Lastfaelle(1);
    d->layout = layout;
    d->lastfaelle[0].w[0] = 1.0, d->lastfaelle[0].w[1] = 400;
    for (int k = 0; k < 4; ++k) d->gruppen[k].rang = 1;
    d->brand_profil = 1, d->brand_schalter = 1, d->brand_methode = methode;
  }
};

TEST(Calc21Brand, ProfileDesignOfTheHotSection) {
  // One uniform temperature: bars at 500 °C. The hot law of EN 1992-1-2:
  // ky 0.78 (Table 3.2a, hot rolled), fy,θ 390, A = 400/4/39.0 kN/cm² =
  // 2.5641 cm² per group; the simplified law (switch 1): ks 0.57 (curve of
  // Figure 4.2a for εs,fi < 2 %: 0.7 − 0.13 (500 − 400)/100), A = 3.5088.
  // The given damaged depths reduce the concrete (top/bottom 2, sides 3 cm).
  for (int gesetz : {0, 1}) {
    const double ky = gesetz == 0 ? 0.78 : 0.57;
    Profilfall t(-1);
    t.d->brand_umgebung = 500, t.d->brand_int6 = gesetz;
    t.d->brand_zone1 = 2, t.d->brand_zone2 = 3;
    for (int k = 0; k < 4; ++k) t.d->gruppen[k].temperatur = 500;
    ASSERT_EQ(t.Nachweis(), 0) << t.protokoll;
    const Calc21_Ergebnis& e = t.d->ergebnisse[0];
    double summe = 0;
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(e.brand[k], 400.0 / 4 / (50.0 * ky), 1e-3) << gesetz << " " << k;
      EXPECT_EQ(t.d->gruppen_ergebnis[k][0], e.brand[k]) << k;
      EXPECT_EQ(t.d->gruppen_ergebnis2[k][kC21G2BrandTemperatur], 500.0) << k;
      EXPECT_NEAR(t.d->gruppen_ergebnis2[k][kC21G2BrandKy], ky, 1e-9) << k;
      // EN 1992-1-2 (3.3.2): −2.416e-4 + 1.2e-5 · 500 + 0.4e-8 · 500² = 6.758 ‰.
      EXPECT_NEAR(t.d->gruppen_ergebnis2[k][kC21G2BrandDehnung], 6.7584, 1e-3) << k;
      summe += e.brand[k];
    }
    EXPECT_NEAR(t.d->ergebnis[kC21ErgSumme], summe, 1e-9);
    // EN 1992-1-2 Table 3.1 (siliceous): kc(500 °C) 0.60.
    EXPECT_NEAR(t.d->brand_werte[2], 0.60, 1e-9);
    EXPECT_NEAR(t.d->brand_werte[3], 24.0, 1e-9);
    EXPECT_NEAR(t.d->brand_werte[4], 46.0, 1e-9);
    EXPECT_NEAR(t.d->brand_werte[5], 18.0, 1e-9);
  }
  // 90 minutes of standard fire on all four faces (zone method): the four
  // corner bars are equally hot; each needs N/4 at its own hot strength.
  {
    Profilfall t(0);
    t.d->brand_seiten = 15, t.d->brand_zeit = 90, t.d->brand_schichten = 10, t.d->brand_int6 = 1;
    ASSERT_EQ(t.Nachweis(), 0) << t.protokoll;
    const double theta = t.d->gruppen_ergebnis2[0][kC21G2BrandTemperatur];
    EXPECT_GT(theta, 300.0);
    EXPECT_LT(theta, 900.0);
    const double az = t.d->brand_werte[0];
    EXPECT_GT(az, 0.0);
    EXPECT_NEAR(t.d->brand_werte[3], 30 - 2 * az, 1e-9);
    EXPECT_NEAR(t.d->brand_werte[4], 50 - 2 * az, 1e-9);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(t.d->gruppen_ergebnis2[k][kC21G2BrandTemperatur], theta, 1e-6) << k;
      double ky = 0, kp = 0;  // the simplified curve (switch 1)
      Get_Stahl_Heiss_Faktoren(theta, 0, 0, 1, 0, &ky, &kp, nullptr, nullptr);
      EXPECT_NEAR(t.d->ergebnisse[0].brand[k], 400.0 / 4 / (50.0 * ky), 1e-3) << k;
    }
  }
  // Lines with the profile: each side line as ten bars of their own
  // temperature, summed back per group; the line's bars in the middle of a
  // face are cooler than the corners, so the group needs less than at the
  // corner temperature, and the two long sides need the same.
  {
    Profilfall t(0, kC21Linien);
    t.d->brand_seiten = 15, t.d->brand_zeit = 90, t.d->brand_schichten = 10, t.d->brand_int6 = 1;
    ASSERT_EQ(t.Nachweis(), 0) << t.protokoll;
    const double* a = t.d->ergebnisse[0].brand;
    EXPECT_NEAR(a[0], a[2], 1e-3);
    EXPECT_NEAR(a[1], a[3], 1e-3);
    double ky = 0, kp = 0;
    Get_Stahl_Heiss_Faktoren(t.d->gruppen_ergebnis2[0][kC21G2BrandTemperatur], 0, 0, 1, 0, &ky, &kp, nullptr,
                             nullptr);
    EXPECT_LT(a[0] + a[1] + a[2] + a[3], 400.0 / (50.0 * ky));
  }
  // A profile that cannot be computed (a method the field does not know):
  // −1 in every fire area and group, the run fails.
  {
    Profilfall t(7);
    t.d->brand_seiten = 15, t.d->brand_zeit = 90;
    EXPECT_EQ(t.Nachweis(), 1);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(t.d->ergebnisse[0].brand[k], -1.0) << k;
      EXPECT_EQ(t.d->gruppen_ergebnis[k][7], -1.0) << k;
    }
    EXPECT_EQ(t.d->ergebnis[kC21ErgSumme], -1.0);
  }
}

}  // namespace calc_21_run_test
