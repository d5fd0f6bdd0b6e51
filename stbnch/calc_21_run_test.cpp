#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "itools/compfile.h"
#include "material/stbmat.h"
#include "platform/vukmsg.h"
#include "stbnch/calc_21.h"
#include "stbnch/stblinien.h"
#include "tarvextr/xsolmek.h"
#include "tarvextr/xsolmek_zustand.h"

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

}  // namespace calc_21_run_test
