#include <gtest/gtest.h>

#include <cmath>

#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "stbnch/calc_15.h"
#include "stbnch/testing/calc15_fixtures.h"
#include "tarvextr/section/xsolmek.h"

namespace calc_15_querschnitt_test {

struct Schnitt : stbnch_testing::Calc15_Rechteck {
  Querschnitt* q = nullptr;
  int n = 0;
  Schnitt() {
    Stbmat& m = d->stbmat;
    m.gamma_c = 1.5, m.gamma_s = 1.15;
    Check_Stbmat(&m);
    Calc_Stbmat_Werte(&m, 0);
  }
  ~Schnitt() { Delete_Querschnitt(q); }
  Querschnitt* Bau(double oben = 0, double unten = 0, double seite = 0) {
    Delete_Querschnitt(q);
    n = 0;
    q = Calc15_Build_Querschnitt(d, &d->stbmat, 0, oben, unten, seite, 0, &n, 1);
    return q;
  }
  static void Punkt(Querschnittsgruppe* g, int i, double* y, double* z) {
    const Punktgruppe_Eintrag* e = Get_Punktgruppe_Punkt(g, i);
    *y = e->knoten->y, *z = e->knoten->z;
  }
};

TEST(Calc15Querschnitt, RectangleAndItsReductions) {
  Schnitt s;
  ASSERT_NE(s.Bau(), nullptr);
  EXPECT_EQ(s.n, 2);
  Querschnittsgruppe* beton = Get_Querschnittsgruppe(s.q, 0);
  ASSERT_EQ(Count_Flaechengruppe_Kanten(beton), 4);
  const double ecken[4][2] = {{0.15, 0.25}, {-0.15, 0.25}, {-0.15, -0.25}, {0.15, -0.25}};
  for (int i = 0; i < 4; ++i) {
    const Querschnittskante* e = Get_Flaechengruppe_Kante(beton, i);
    EXPECT_DOUBLE_EQ(e->anf->y, ecken[i][0]) << i;
    EXPECT_DOUBLE_EQ(e->anf->z, ecken[i][1]) << i;
    EXPECT_EQ(e->end, Get_Flaechengruppe_Kante(beton, (i + 1) % 4)->anf);
  }
  double y, z;
  ASSERT_EQ(Count_Punktgruppe_Punkte(Get_Querschnittsgruppe(s.q, 1)), 1);
  s.Punkt(Get_Querschnittsgruppe(s.q, 1), 0, &y, &z);
  EXPECT_DOUBLE_EQ(z, 0.20);
  EXPECT_DOUBLE_EQ(y, 0.15);  // the lateral distance is 0 here
  s.Punkt(Get_Querschnittsgruppe(s.q, 2), 0, &y, &z);
  EXPECT_DOUBLE_EQ(z, -0.20);
  EXPECT_EQ(Get_Punktgruppe_Punkt(Get_Querschnittsgruppe(s.q, 2), 0)->flaeche, 1e-4);
  EXPECT_EQ(Get_Calc15_Modul()->stab_anteil[1], 1.0);

  // Bottom reduced by 2 cm, sides by 1 cm: lower edge 0.23, width ±0.14,
  // the bars stay and each layer gets its mirrored bar.
  s.d->d_seite = 4;
  ASSERT_NE(s.Bau(0, 2, 1), nullptr);
  beton = Get_Querschnittsgruppe(s.q, 0);
  EXPECT_DOUBLE_EQ(Get_Flaechengruppe_Kante(beton, 0)->anf->z, 0.23);
  EXPECT_DOUBLE_EQ(Get_Flaechengruppe_Kante(beton, 0)->anf->y, 0.14);
  for (int g : {1, 2}) {
    ASSERT_EQ(Count_Punktgruppe_Punkte(Get_Querschnittsgruppe(s.q, g)), 2);
    double y2, z2;
    s.Punkt(Get_Querschnittsgruppe(s.q, g), 0, &y, &z);
    s.Punkt(Get_Querschnittsgruppe(s.q, g), 1, &y2, &z2);
    EXPECT_DOUBLE_EQ(std::fabs(y), 0.11);
    EXPECT_DOUBLE_EQ(y2, -y);
    EXPECT_DOUBLE_EQ(z2, z);
  }
}

TEST(Calc15Querschnitt, TSectionCircleRingAndRefusals) {
  Schnitt s;
  // T: flange 20 wide, web 30 wide (wider): bars at half the flange width.
  s.d->typ = kC15T, s.d->b_o = 20, s.d->hf_o = 15;
  ASSERT_NE(s.Bau(), nullptr);
  EXPECT_EQ(Count_Flaechengruppe_Kanten(Get_Querschnittsgruppe(s.q, 0)), 8);
  double y, z;
  s.Punkt(Get_Querschnittsgruppe(s.q, 1), 0, &y, &z);
  EXPECT_DOUBLE_EQ(y, 0.10);
  EXPECT_DOUBLE_EQ(z, 0.45);
  s.Punkt(Get_Querschnittsgruppe(s.q, 2), 0, &y, &z);
  EXPECT_DOUBLE_EQ(y, -0.10);
  EXPECT_DOUBLE_EQ(z, 0.05);

  // Circle r 40, d_u 5: 32 bars on r 0.35, each a group, share 1/32.
  s.d->typ = kC15Kreis, s.d->h = 40, s.d->hf_o = 0;
  ASSERT_NE(s.Bau(), nullptr);
  EXPECT_EQ(s.n, 32);
  EXPECT_EQ(Count_Querschnittsgruppen(s.q), 33);
  EXPECT_DOUBLE_EQ(Get_Querschnittsgruppe(s.q, 0)->radius, 0.40);
  s.Punkt(Get_Querschnittsgruppe(s.q, 9), 0, &y, &z);  // bar 8 at 90°
  EXPECT_NEAR(y, 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(z, 0.35);
  EXPECT_EQ(Get_Calc15_Modul()->stab_anteil[31], 1.0 / 32);

  // Ring with inner radius 20, d_o 5: hole and 32 inner bars on 0.25.
  s.d->hf_o = 20;
  ASSERT_NE(s.Bau(0, 3), nullptr);
  EXPECT_EQ(s.n, 64);
  EXPECT_DOUBLE_EQ(Get_Querschnittsgruppe(s.q, 0)->radius, 0.37);
  EXPECT_DOUBLE_EQ(Get_Querschnittsgruppe(s.q, 1)->radius, -0.20);
  s.Punkt(Get_Querschnittsgruppe(s.q, 2 + 32), 0, &y, &z);
  EXPECT_DOUBLE_EQ(y, 0.25);
  // Inner radius 0.05 cm: the hole, but no inner bars.
  s.d->hf_o = 0.05;
  ASSERT_NE(s.Bau(), nullptr);
  EXPECT_EQ(s.n, 32);
  EXPECT_EQ(Count_Querschnittsgruppen(s.q), 34);

  // I-section, slab: no build; two concrete layers: none either.
  for (int typ : {kC15I, kC15Platte, kC15Allgemein}) {
    s.d->typ = typ;
    EXPECT_EQ(s.Bau(), nullptr) << typ;
  }
  s.d->typ = kC15Rechteck;
  s.d->stbmat.n_beton = 2;
  EXPECT_EQ(s.Bau(), nullptr);
  s.d->stbmat.n_beton = 1;
  // A steel grade without law: null, the part built is gone (the leak
  // checker sees it).
  s.d->stbmat.bewehrung[1].art = 8;
  EXPECT_EQ(s.Bau(), nullptr);
}

}  // namespace calc_15_querschnitt_test
