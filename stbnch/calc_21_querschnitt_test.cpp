#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "itools/ombu.h"
#include "material/stbmat.h"
#include "stbnch/calc_21.h"
#include "stbnch/stblinien.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_zustand.h"

namespace calc_21_querschnitt_test {

// The record of a 30 × 50 rectangle, layout 0, axis distances 5 cm; C30/37
// (fcd 17.0, parabola-rectangle) and B500 (fyd 434.78, εu 25 ‰) in every
// entry; the four groups still to design with 1 cm² per bar.
struct Daten {
  std::unique_ptr<Calc21_Daten> d = std::make_unique<Calc21_Daten>();
  Querschnittsgruppe* tabelle[kC21Gruppentabelle] = {};
  explicit Daten(int n_bewehrung = 4) {
    Calc21_Init(d.get());
    d->form = kC21Rechteck;
    d->h = 50, d->bw = 30, d->d_o = d->d_u = d->d_r = 5;
    d->n_gruppen = 4;
    EXPECT_EQ(New_Stbmat(&d->mat, 1, n_bewehrung), 0);
    d->mat.neue_norm = 1;
    Stbmat_Beton& c = d->mat.beton[0];
    c.guete = 9, c.fcd = 17.0, c.eps_c2 = -2.0, c.eps_cu2 = -3.5, c.n_exponent = 2.0;
    for (int i = 0; i < n_bewehrung; ++i) {
      Stbmat_Bewehrung& s = d->mat.bewehrung[i];
      s.art = 13, s.fyd = s.ftd = 434.7826, s.eps_su = 25, s.es = 200000;
    }
    for (int k = 0; k < 4; ++k) d->gruppen[k].as_querschnitt = -0.0001, d->gruppen[k].as_stab = 1.0;
  }
  ~Daten() { Free_Stbmat(&d->mat); }
};

struct Punkt {
  double y, z;
};

void ExpectKnoten(const Querschnittsknoten* k, Punkt p, const char* wo) {
  ASSERT_NE(k, nullptr) << wo;
  EXPECT_NEAR(k->y, p.y, 1e-12) << wo;
  EXPECT_NEAR(k->z, p.z, 1e-12) << wo;
}

TEST(Calc21Querschnitt, RectangleOutlineBarsAndItsCapacity) {
  Daten t;
  t.d->gruppen[3].as_querschnitt = 0.0;  // fixed: stays
  Querschnitt* q = Calc21_Build_Querschnitt(t.d.get(), t.tabelle);
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(Count_Querschnittsgruppen(q), 5);
  const Punkt umriss[4] = {{0.15, 0.5}, {-0.15, 0.5}, {-0.15, 0}, {0.15, 0}};
  Querschnittsgruppe* beton = Get_Querschnittsgruppe(q, 0);
  ASSERT_EQ(Count_Flaechengruppe_Kanten(beton), 4);
  for (int i = 0; i < 4; ++i) {
    const Querschnittskante* e = Get_Flaechengruppe_Kante(beton, i);
    ExpectKnoten(e->anf, umriss[i], "outline");
    ExpectKnoten(e->end, umriss[(i + 1) % 4], "outline");
  }
  const Punkt staebe[4] = {{0.10, 0.45}, {-0.10, 0.45}, {-0.10, 0.05}, {0.10, 0.05}};
  for (int k = 0; k < 4; ++k) {
    Querschnittsgruppe* g = Get_Querschnittsgruppe(q, k + 1);
    EXPECT_EQ(t.tabelle[k + 1], g);
    ASSERT_EQ(Count_Punktgruppe_Punkte(g), 1);
    ExpectKnoten(Get_Punktgruppe_Punkt(g, 0)->knoten, staebe[k], "bar");
    EXPECT_EQ(Get_Punktgruppe_Punkt(g, 0)->flaeche, 0.0001);
  }
  EXPECT_EQ(t.tabelle[0], beton);
  EXPECT_EQ(t.tabelle[5], nullptr);
  EXPECT_DOUBLE_EQ(t.d->gruppen[0].as_querschnitt, 0.0001);
  EXPECT_EQ(t.d->gruppen[3].as_querschnitt, 0.0);

  // 5 cm² per bar: M_Rd about y 180.07 kNm (d 45, d' 5, 10 cm² per face,
  // worked by hand by strain compatibility), so the safety under My 100 is
  // 1.8007; the moments refer to the origin (top edge), N 0.
  for (int k = 1; k <= 4; ++k)
    Set_Punktgruppe_Flaeche(Get_Punktgruppe_Punkt(Get_Querschnittsgruppe(q, k), 0), 5e-4);
  ASSERT_NE(Select_Querschnitt_Berechnung(" ", " ", nullptr, q, 0, 1), 0);
  Calc21_Lastfall lf{};
  lf.w[0] = 1.0, lf.w[2] = 100;
  Calc21_Ergebnis e;
  Calc21_Init_Ergebnis(&e);
  Querschnitt_Zustand z{};
  EXPECT_EQ(Calc21_Sicherheit_Lastfall(&lf, 1.0, 0, &e, &z), 0);
  EXPECT_NEAR(z.sicherheit, 1.8007, 0.003 * 1.8007);
  Reset_Querschnitt_Berechnung();
  Delete_Querschnitt(q);
}

TEST(Calc21Querschnitt, FlangedShapesOfLayoutZero) {
  // T 50 high, flange 60 × 12, web 30; I with a bottom flange 40 × 12 as
  // well; d = 5 everywhere (z down from the top edge).
  struct Fall {
    int form;
    int punkte[4];
    Punkt erster[4];  // the first bar of each group
  };
  const Fall faelle[] = {
      {kC21T, {2, 2, 2, 2}, {{0.10, 0.45}, {0.25, 0.05}, {0.25, 0.07}, {0.10, 0.05}}},
      {kC21I, {2, 2, 4, 4}, {{0.15, 0.45}, {0.25, 0.05}, {0.25, 0.07}, {0.10, 0.05}}},
  };
  for (const Fall& f : faelle) {
    Daten t;
    t.d->form = f.form;
    t.d->hf_o = 12, t.d->b_o = 60;
    t.d->hf_u = 12, t.d->b_u = 40;
    t.d->gruppen[1].as_stab = 2.5;
    Querschnitt* q = Calc21_Build_Querschnitt(t.d.get(), t.tabelle);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(Count_Flaechengruppe_Kanten(Get_Querschnittsgruppe(q, 0)), f.form == kC21T ? 8 : 12);
    for (int k = 0; k < 4; ++k) {
      Querschnittsgruppe* g = Get_Querschnittsgruppe(q, k + 1);
      ASSERT_EQ(Count_Punktgruppe_Punkte(g), f.punkte[k]) << f.form << k;
      ExpectKnoten(Get_Punktgruppe_Punkt(g, 0)->knoten, f.erster[k], "first bar");
      // The mirrored bar.
      EXPECT_NEAR(Get_Punktgruppe_Punkt(g, 1)->knoten->y, -f.erster[k].y, 1e-12);
      const double as_stab = k == 1 ? 2.5 : 1.0;
      EXPECT_DOUBLE_EQ(t.d->gruppen[k].as_querschnitt, as_stab * 0.0001 * f.punkte[k]);
    }
    if (f.form == kC21I) {
      // Group 4's bottom-flange bars sit db below the flange's upper face
      // (z 0.50 − 0.12 + 0.05).
      ExpectKnoten(Get_Punktgruppe_Punkt(Get_Querschnittsgruppe(q, 3), 2)->knoten, {0.15, 0.43},
                   "bottom flange");
      ExpectKnoten(Get_Punktgruppe_Punkt(Get_Querschnittsgruppe(q, 4), 2)->knoten, {0.10, 0.45},
                   "web bottom");
    }
    Delete_Querschnitt(q);
  }
}

TEST(Calc21Querschnitt, LinesAndLayersOfTheRectangle) {
  // Layout 2, separate side distances: four lines (bottom, left, top,
  // right) between the corner positions, each 0.0001 m² in all.
  {
    Daten t;
    t.d->layout = kC21Linien;
    t.d->d_r = 5, t.d->d_l = 3;
    Querschnitt* q = Calc21_Build_Querschnitt(t.d.get(), t.tabelle);
    ASSERT_NE(q, nullptr);
    ASSERT_EQ(Count_Querschnittsgruppen(q), 5);
    const Punkt von[4] = {{0.10, 0.45}, {-0.12, 0.45}, {-0.12, 0.05}, {0.10, 0.05}};
    for (int k = 0; k < 4; ++k) {
      Querschnittsgruppe* g = Get_Querschnittsgruppe(q, k + 1);
      ASSERT_EQ(Count_Liniengruppe_Linien(g), 1);
      const Liniengruppe_Eintrag* l = Get_Liniengruppe_Linie(g, 0);
      ExpectKnoten(l->kante->anf, von[k], "line start");
      ExpectKnoten(l->kante->end, von[(k + 1) % 4], "line end");
      const double laenge = k % 2 == 0 ? 0.22 : 0.40;
      EXPECT_NEAR(l->dicke * laenge, 0.0001, 1e-15) << k;
      EXPECT_DOUBLE_EQ(t.d->gruppen[k].as_querschnitt, 0.0001);
    }
    Delete_Querschnitt(q);
  }
  // Layout 3: one group per layer, z measured from mid-height.
  {
    Daten t(2);
    t.d->layout = kC21Einzelstaebe;
    t.d->n_gruppen = 2;
    const Calc21_Einzelstab staebe[3] = {{2, 10, 20, 3.14, {}}, {1, -10, -20, 3.14, {}},
                                         {2, -10, 20, 3.14, {}}};
    t.d->n_einzelstaebe = 3;
    std::memcpy(t.d->einzelstaebe, staebe, sizeof staebe);
    Querschnitt* q = Calc21_Build_Querschnitt(t.d.get(), t.tabelle);
    ASSERT_NE(q, nullptr);
    ASSERT_EQ(Count_Querschnittsgruppen(q), 3);
    ASSERT_EQ(Count_Punktgruppe_Punkte(Get_Querschnittsgruppe(q, 1)), 1);
    ASSERT_EQ(Count_Punktgruppe_Punkte(Get_Querschnittsgruppe(q, 2)), 2);
    ExpectKnoten(Get_Punktgruppe_Punkt(Get_Querschnittsgruppe(q, 1), 0)->knoten, {-0.10, 0.05},
                 "layer 1");
    ExpectKnoten(Get_Punktgruppe_Punkt(Get_Querschnittsgruppe(q, 2), 1)->knoten, {-0.10, 0.45},
                 "layer 2");
    EXPECT_DOUBLE_EQ(t.d->gruppen[1].as_querschnitt, 0.0002);
    Delete_Querschnitt(q);
  }
}

TEST(Calc21Querschnitt, NoSectionWithoutItsMaterials) {
  // Two concrete entries, a steel grade without law, a polygon: null, and
  // the leak checker finds nothing of a part built.
  {
    Daten t;
    t.d->mat.n_beton = 2;  // the count only: nothing is read beyond entry 0
    EXPECT_EQ(Calc21_Build_Querschnitt(t.d.get(), t.tabelle), nullptr);
    t.d->mat.n_beton = 1;
  }
  {
    Daten t;
    t.d->mat.bewehrung[2].art = 8;
    EXPECT_EQ(Calc21_Build_Querschnitt(t.d.get(), t.tabelle), nullptr);
    EXPECT_EQ(t.d->gruppen[0].as_querschnitt, -0.0001);
  }
  {
    Daten t;
    t.d->form = kC21Polygon;
    EXPECT_EQ(Calc21_Build_Querschnitt(t.d.get(), t.tabelle), nullptr);
  }
}

TEST(Calc21Daten, PreparationAndOwnedArrays) {
  Daten t;
  Calc21_Daten& d = *t.d;
  // Combinations: at least one, zeroed; a failed allocation keeps the old.
  ASSERT_EQ(Calc21_Alloc_Lastfaelle(&d.lastfaelle, 0), -1);
  EXPECT_EQ(d.lastfaelle[0].w[1], 0.0);
  d.lastfaelle[0].w[1] = 7;
  Calc21_Lastfall* alt = d.lastfaelle;
  Mem_Fail_Allocation(1);
  EXPECT_EQ(Calc21_Alloc_Lastfaelle(&d.lastfaelle, 3), 1);
  EXPECT_EQ(d.lastfaelle, alt);
  ASSERT_EQ(Calc21_Alloc_Ergebnisse(&d.ergebnisse, 2), -1);
  Mem_Fail_Allocation(1);
  EXPECT_EQ(Calc21_Alloc_Ergebnisse(&d.ergebnisse, 5), 1);
  ASSERT_EQ(Calc21_Alloc_Lastfaelle(&d.liste_riss.lastfaelle, 2), -1);
  d.liste_riss.n = 2;
  d.ergebnis_felder[1] = static_cast<double*>(Mem_Calloc("t", 0, "null", 4, sizeof(double)));

  // Reset: settings cleared, owned blocks and the driver's words kept.
  Querschnitt* poly = New_Querschnitt(1, 0);
  d.querschnitt = poly;
  d.art = 4, d.riss = 1, d.gruppen[5].as_min = 3.0, d.a_brutto = 0.15;
  d.stabzahl[3][0] = 6;
  std::strcpy(d.texte1[2], "Text");
  Calc21_Reset(&d);
  EXPECT_EQ(d.art, 0);
  EXPECT_EQ(d.riss, 0);
  EXPECT_EQ(d.gruppen[5].as_min, 0.0);
  EXPECT_EQ(d.a_brutto, 0.0);
  EXPECT_EQ(d.ergebnis_felder[1], nullptr);  // freed
  for (const Calc21_Gruppe& g : d.gruppen) EXPECT_EQ(g.as_stab_start, 1.0);
  EXPECT_EQ(d.querschnitt, poly);
  EXPECT_EQ(d.lastfaelle, alt);
  EXPECT_EQ(d.liste_riss.n, 2);
  EXPECT_EQ(d.stabzahl[3][0], 6);
  EXPECT_STREQ(d.texte1[2], "Text");
  EXPECT_EQ(d.mat.n_beton, 1);
  ASSERT_NE(d.mat.beton, nullptr);

  Calc21_Free_Lastliste(&d.liste_riss);
  EXPECT_EQ(d.liste_riss.n, 0);
  EXPECT_EQ(d.liste_riss.lastfaelle, nullptr);
  Calc21_Free_Lastfaelle(&d.lastfaelle);
  Calc21_Free_Ergebnisse(&d.ergebnisse);
  EXPECT_EQ(d.ergebnisse, nullptr);
  Delete_Querschnitt(poly);
}

}  // namespace calc_21_querschnitt_test
