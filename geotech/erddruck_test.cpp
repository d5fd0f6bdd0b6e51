#include "geotech/erddruck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "geotech/erddruck_beiwerte.h"
#include "geotech/erddruck_schichten.h"
#include "platform/vukstate.h"

namespace erddruck_test {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// A problem of n default layers with its range and result list.
struct System {
  Erddruck_Problem s{};
  Erddruck_Wand w{};
  Erddruck_Ordinate* list = nullptr;
  int n = 0;
  explicit System(int layers) {
    Init_Erddruck_Problem(&s, 0, 0, layers, nullptr);
    Init_Erddruck_Wand(&w, nullptr);
  }
  ~System() {
    Free_Erddruck_Problem(&s);
    Free_Erddruck_Ordinaten(n, &list);
  }
  int Verteilung(int aktiv, double top, double bottom, double width = -1.0) {
    Free_Erddruck_Ordinaten(n, &list);
    w.Oberkante = top;
    w.Unterkante = bottom;
    w.Breite = width;
    n = Calc_Erddruck_Verteilung(aktiv, &s, &w, &list);
    return n;
  }
  double At(double z, bool from_above = true) const {
    double a = 0, b = 0;
    Get_Erddruck_An_Tiefe(n, list, z, &a, &b);
    return from_above ? a : b;
  }
};

TEST(ErddruckVerteilung, AtRestInOneLayer) {
  // φ 32.5°, γ 19: K_0 = 1 - sin 32.5° = 0.46270, e(10 m) = 190 · K_0 = 87.91.
  System sys(1);
  sys.s.Schichten[0].Dicke = 99.0;
  sys.s.Schichten[0].Reibungswinkel = 32.5;
  sys.s.Schichten[0].Wichte = 19.0;
  sys.s.Anteil_Erddruck = 0.0;
  ASSERT_EQ(sys.Verteilung(0, 0.0, 20.0), 1);
  EXPECT_NEAR(sys.At(10.0), 190.0 * (1 - std::sin(32.5 * kDeg)), 1e-9);
  EXPECT_NEAR(sys.At(10.0), 87.91, 0.005);
  EXPECT_EQ(sys.At(10.0, true), sys.At(10.0, false));
  // A triangle from 0: its resultant at two thirds of the depth.
  double e = 0, z = 0;
  Calc_Erddruck_Resultierende(&e, nullptr, nullptr, &z, 1, sys.list);
  EXPECT_NEAR(z, 20.0 * 2 / 3, 1e-9);
  EXPECT_NEAR(sys.list[0].z_Angriff, 20.0 * 2 / 3, 1e-9);
  // A width turns the ordinates into forces per metre of depth with the
  // equivalent width of rule 1 at each end: 0.3 z > b at 20 m gives
  // DIN 4085's narrow width 0.55 (1 + 2 tan φ) √(b z) = 0.55 · 2.27421 ·
  // 4.19524 = 5.24731 m, at 0 m the width itself.
  sys.s.Raeumlich_Verfahren = 1;
  ASSERT_EQ(sys.Verteilung(0, 0.0, 20.0, 0.88), 1);
  const double bg = 5.2473051;
  EXPECT_NEAR(sys.list[0].bg_oben, 0.88, 1e-12);
  EXPECT_NEAR(sys.list[0].bg_unten, bg, 5e-6);
  EXPECT_NEAR(sys.list[0].eh_unten, bg * 380.0 * (1 - std::sin(32.5 * kDeg)), 1e-3);
}

TEST(ErddruckVerteilung, GroundWaterAndLayerBoundaries) {
  // Layer 1: 4 m, φ 30, γ 18 (K_0 0.5); layer 2: φ 35 down to the foot,
  // water at 6 m: σ'(4) = 72, σ'(6) = 72 + 2·20, σ'(8) = 112 + 2·10.
  System sys(2);
  sys.s.Anteil_Erddruck = 0.0;
  sys.s.Grundwasser = 6.0;
  sys.s.Schichten[0].Dicke = 4.0;
  sys.s.Schichten[0].Wichte = 18.0;
  sys.s.Schichten[1].Dicke = 1.0;  // lengthened to the foot
  sys.s.Schichten[1].Reibungswinkel = 35.0;
  const int n = sys.Verteilung(0, 0.0, 8.0);
  ASSERT_EQ(n, 3);
  const double k2 = 1 - std::sin(35 * kDeg);
  EXPECT_NEAR(sys.At(4.0, true), 72 * 0.5, 1e-9) << "bottom of the upper layer";
  EXPECT_NEAR(sys.At(4.0, false), 72 * k2, 1e-9) << "top of the lower layer";
  EXPECT_NEAR(sys.At(8.0, true), 132 * k2, 1e-9);
  EXPECT_EQ(sys.At(8.0, false), 0.0);
  EXPECT_EQ(sys.list[n - 1].z_unten, 8.0);
  EXPECT_EQ(sys.At(9.0), 0.0);
  // A range starting inside a layer starts with the interpolated value.
  ASSERT_EQ(sys.Verteilung(0, 2.0, 8.0), 3);
  EXPECT_EQ(sys.list[0].z_oben, 2.0);
  EXPECT_NEAR(sys.list[0].eh_oben, 36 * 0.5, 1e-9);
  // A range starting below the first layer: its segment stays as
  // initialised, with the layer -1 and no ordinates.
  ASSERT_EQ(sys.Verteilung(0, 4.0, 8.0), 3);
  EXPECT_EQ(sys.list[0].Schicht, -1);
  EXPECT_EQ(sys.list[0].eh_unten, 0.0);
  EXPECT_EQ(sys.list[1].z_oben, 4.0);
}

// One layer 0–4 m, φ 30°, γ 19, γ' 10, water at 2 m, δ = 2/3 φ = 20°,
// active, by hand: K_agh = 0.27938 (Müller-Breslau); σ' = 0, 38, 58;
// e_h = 0, 10.616, 16.204; e_v = e_h tan 20°. Segment 1 a triangle
// (z_a = 4/3), segment 2 a trapezoid: 2 + 2 (D/3 + e1/2)/(D/2 + e1) = 3.069;
// E_h = 10.616 + (10.616 + 16.204) = 37.44 at (10.616·1.333 + 26.82·3.069)/37.44
// = 2.577 m; E_v = E_h tan 20° = 13.63.
struct Beispiel : System {
  Beispiel() : System(1) {
    s.Schichten[0].Dicke = 4.0;
    s.Schichten[0].Wichte = 19.0;
    s.Grundwasser = 2.0;
  }
};

TEST(ErddruckVerteilung, ActiveByHand) {
  Beispiel b;
  ASSERT_EQ(b.Verteilung(1, 0.0, 4.0), 2);
  const double k = 0.27938, t = std::tan(20 * kDeg);
  const Erddruck_Ordinate* o = b.list;
  EXPECT_NEAR(o[0].K_cal, k, 5e-6);
  EXPECT_NEAR(o[0].Wandreibungswinkel, 20.0, 1e-12);
  EXPECT_NEAR(o[0].eh_oben, 0.0, 1e-12);
  EXPECT_NEAR(o[0].eh_unten, 10.62, 0.005);
  EXPECT_NEAR(o[1].eh_oben, 10.62, 0.005);
  EXPECT_NEAR(o[1].eh_unten, 16.20, 0.005);
  EXPECT_NEAR(o[1].ev_unten, o[1].eh_unten * t, 1e-9);
  EXPECT_NEAR(b.At(2.0, true), 10.62, 0.005);
  EXPECT_NEAR(b.At(2.0, false), 10.62, 0.005);
  EXPECT_NEAR(o[0].z_Angriff, 4.0 / 3, 5e-4);
  EXPECT_NEAR(o[1].z_Angriff, 3.069, 5e-4);
  double e = 0, v = 0, z = 0;
  Calc_Erddruck_Resultierende(&e, &v, nullptr, &z, b.n, b.list);
  EXPECT_NEAR(e, 37.44, 0.005);
  EXPECT_NEAR(z, 2.577, 5e-4);
  EXPECT_NEAR(v, 13.63, 0.005);
  EXPECT_STREQ(o[0].Quelle_Stelle[0], "Abschn. 6.2.1, Gl.(7) (Ansatz nach Müller-Breslau)");
  EXPECT_STREQ(o[0].Quelle_Stelle[1], "Abschn. 6.4.1, Gl.(52)");
  EXPECT_STREQ(o[0].Quelle_Stelle[4], "Abschn. 6.2.1, Gl.(10)");
  // λ between rest and limit: 0 gives K_0 = 0.5 (e_h(4) = 58 · 0.5), 0.5
  // halfway, 1.7 acts as 1.
  struct Row {
    double lambda, k;
  };
  for (const Row r : {Row{0.0, 0.5}, Row{0.5, (0.5 + 0.27938) / 2}, Row{1.7, 0.27938}}) {
    b.s.Anteil_Erddruck = r.lambda;
    ASSERT_EQ(b.Verteilung(1, 0.0, 4.0), 2) << r.lambda;
    EXPECT_NEAR(b.list[1].K_cal, r.k, 5e-6) << r.lambda;
    EXPECT_NEAR(b.list[1].eh_unten, 58 * r.k, 5e-4) << r.lambda;
  }
  EXPECT_NEAR(b.list[1].eh_unten, 16.20, 0.005);
  b.s.Anteil_Erddruck = 0.0;
  ASSERT_EQ(b.Verteilung(1, 0.0, 4.0), 2);
  EXPECT_NEAR(b.list[1].eh_unten, 29.00, 0.005);
}

TEST(ErddruckVerteilung, CohesionSignsAndClayAtRest) {
  // Cohesion c 10 on φ 30, δ 20: active subtracts c · K_ach (0.9216), so the
  // ordinate is negative at the top; passive adds c · K_pch.
  System sys(1);
  sys.s.Schichten[0].Dicke = 5.0;
  sys.s.Schichten[0].Kohaesion = 10.0;
  ASSERT_EQ(sys.Verteilung(1, 0.0, 5.0), 1);
  EXPECT_NEAR(sys.list[0].eh_oben, -10.0 * 0.9216, 5e-4);
  EXPECT_NEAR(sys.list[0].ec_oben, -10.0 * 0.9216, 5e-4);
  ASSERT_EQ(sys.Verteilung(0, 0.0, 5.0), 1);
  EXPECT_GT(sys.list[0].eh_oben, 0.0);
  EXPECT_NEAR(sys.list[0].eh_oben, 10.0 * sys.list[0].K_c, 1e-9);
  // A clay layer (φ 0), passive at rest: K_0 takes its limit 1, so
  // e_h(5) = 18 · 5 = 90 (no NaN reaches the bedding check).
  System clay(1);
  clay.s.Schichten[0].Dicke = 10.0;
  clay.s.Schichten[0].Reibungswinkel = 0.0;
  clay.s.Schichten[0].Wichte = 18.0;
  clay.s.Anteil_Erddruck = 0.0;
  ASSERT_EQ(clay.Verteilung(0, 0.0, 10.0), 1);
  EXPECT_NEAR(clay.At(5.0), 90.0, 1e-9);
}

TEST(ErddruckVerteilung, ConvertedWidthAndRowOfPiles) {
  // Umrechnungsbreite 2 doubles every ordinate per area.
  Beispiel b;
  b.w.Umrechnungsbreite = 2.0;
  ASSERT_EQ(b.Verteilung(1, 0.0, 4.0), 2);
  EXPECT_NEAR(b.list[1].eh_unten, 2 * 16.204, 0.005);
  EXPECT_NEAR(b.list[1].Bezugsbreite, 2.0, 1e-12);
  // A row of piles (b 0.5, a 1.5) on the active side: over one spacing
  // a σ K(δ 0) + b σ K = 58 (1.5/3 + 0.5 · 0.27938) exceeds σ K and
  // governs, per metre divided by a + b.
  b.w.Umrechnungsbreite = -1.0;
  b.w.Abstand = 1.5;
  ASSERT_EQ(b.Verteilung(1, 0.0, 4.0, 0.5), 2);
  EXPECT_NEAR(b.list[1].eh_unten, 58 * (1.5 / 3 + 0.5 * 0.27938) / 2, 5e-4);
  EXPECT_GT(b.list[1].omega_g, 0.0);
}

TEST(ErddruckSchichten, SplitExpandAndWidths) {
  Reset_All_State();
  System sys(3);
  sys.s.Schichten[0].Dicke = 3.0;
  sys.s.Schichten[0].Unterteilungen = 3;
  sys.s.Schichten[1].Dicke = 2.0;
  sys.s.Schichten[2].Dicke = 4.0;
  sys.s.Schichten[2].Unterteilungen = 0;
  Set_Erddruck_Arbeit(&sys.s, &sys.w);
  Erddruck_Problem* p = Get_Erddruck_Arbeit_Problem();
  ASSERT_NE(p, nullptr);
  Expand_Unterteilungen();
  ASSERT_EQ(p->Anzahl_Schichten, 4);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(p->Schichten[i].Dicke, i < 3 ? 1.0 : 2.0) << i;
  // A split inside the layer; at its edges (3 decimals) nothing.
  EXPECT_EQ(Split_Erddruck_Schicht(3, 0.0004), 0);
  EXPECT_EQ(Split_Erddruck_Schicht(3, 1.9996), 0);
  EXPECT_EQ(Split_Erddruck_Schicht(9, 1.0), 0);
  EXPECT_EQ(Split_Erddruck_Schicht(3, 1.5), 1);
  ASSERT_EQ(p->Anzahl_Schichten, 5);
  EXPECT_DOUBLE_EQ(p->Schichten[3].Dicke, 1.5);
  EXPECT_DOUBLE_EQ(p->Schichten[4].Dicke, 0.5);
  for (int k = 0; k < 12; ++k)
    EXPECT_EQ(Split_Erddruck_Schicht(p->Anzahl_Schichten - 1, 0.01), 1) << "grows in steps of 10";
  EXPECT_EQ(p->Anzahl_Schichten, 17);
  // Equivalent widths for b = 1, φ 30 (table of the three rules).
  struct Row {
    int rule;
    double z, bg, bc;
  };
  const Row rows[] = {
      {0, 2, 1.6, 2.8},       {1, 2, 1.6928, 2.1196},  {2, 2, 2.0392, 6.6785},
      {0, 10, 3.4627, 6.9254}, {1, 10, 3.7476, 4.9847}, {2, 10, 4.6651, 14.8923},
      {0, 0, 1, 1},           {1, 0, 1, 1},            {2, 0, 1, 1},
  };
  Get_Erddruck_Arbeit_Wand()->Breite = 1.0;
  for (const Row& r : rows) {
    p->Raeumlich_Verfahren = r.rule;
    double bg = 0, bc = 0;
    Calc_Ersatzbreiten(r.z, 30.0, &bg, &bc);
    EXPECT_NEAR(bg, r.bg, 5e-5) << r.rule << " z " << r.z;
    EXPECT_NEAR(bc, r.bc, 5e-5) << r.rule << " z " << r.z;
  }
  // Rule 1 (DIN 4085) is continuous where the narrow branch begins, at
  // b = 0.3 z: for b = 1, z = 10/3, φ 30 both branches give b_g = 1 + 0.6 z
  // tan φ = 2.1547 against 0.55 (1 + 2 tan φ) √(b z) = 2.1637, and b_c =
  // 1 + 0.3 z (1 + 1.5 tan φ) = 2.8660 against 1.1 (1 + 0.75 tan φ) √(b z)
  // = 2.8779; likewise for every φ, within the rounding of 0.55 and 1.1.
  p->Raeumlich_Verfahren = 1;
  for (double phi : {0.0, 20.0, 30.0, 42.5}) {
    double wide[2] = {}, narrow[2] = {};
    Calc_Ersatzbreiten(10.0 / 3.0 - 1e-9, phi, &wide[0], &wide[1]);
    Calc_Ersatzbreiten(10.0 / 3.0 + 1e-9, phi, &narrow[0], &narrow[1]);
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(narrow[k] / wide[k], 1.0, 0.01) << "phi " << phi << (k ? " b_c" : " b_g");
  }
  double bg_c[2] = {};
  Calc_Ersatzbreiten(10.0 / 3.0 + 1e-9, 30.0, &bg_c[0], &bg_c[1]);
  EXPECT_NEAR(bg_c[0], 2.1637, 5e-5);
  EXPECT_NEAR(bg_c[1], 2.8779, 5e-5);
  Release_Erddruck_Arbeit();
  // A reference width of 0.004 counts as none.
  Erddruck_Ordinate o[1];
  Init_Erddruck_Ordinaten(1, o);
  o[0].Bezugsbreite = 0.004;
  o[0].eh_oben = 3.0;
  Scale_Erddruck_Ordinaten_Breite(1, o, 2.5, -1.0);
  EXPECT_DOUBLE_EQ(o[0].eh_oben, 7.5);
  EXPECT_DOUBLE_EQ(o[0].Bezugsbreite, 2.5);
  Set_DIN1054_Ausgabe(2010);
  EXPECT_EQ(Get_DIN1054_Ausgabe(), 0);
  Set_DIN1054_Ausgabe(2021);
  EXPECT_EQ(Get_DIN1054_Ausgabe(), 2021);
  Reset_All_State();
}

TEST(ErddruckSchichten, GroundWaterCohesionAndReferencePoint) {
  Reset_All_State();
  // 0–3 m (φ 30, γ 19, γ' 10), water at 2 m: working layers of 2 m (19) and
  // 1 m (10); active cohesion coefficients 0.9216 (δ 20) and 1.1547 (δ 0).
  System sys(1);
  sys.s.Schichten[0].Dicke = 3.0;
  sys.s.Schichten[0].Wichte = 19.0;
  sys.s.Grundwasser = 2.0;
  sys.w.Unterkante = 3.0;
  Prepare_Erddruck_Schichten(1, &sys.s, &sys.w);
  const Erddruck_Problem* p = Get_Erddruck_Arbeit_Problem();
  ASSERT_EQ(p->Anzahl_Schichten, 2);
  EXPECT_DOUBLE_EQ(p->Schichten[0].Dicke, 2.0);
  EXPECT_EQ(Get_Erddruck_Schicht_Werte(0)->Wichte_eff, 19.0);
  EXPECT_EQ(Get_Erddruck_Schicht_Werte(1)->Wichte_eff, 10.0);
  EXPECT_NEAR(Get_Erddruck_Schicht_Werte(0)->Kc, 0.9216, 5e-5);
  EXPECT_NEAR(Get_Erddruck_Schicht_Werte(0)->Kc0, 1.1547, 5e-5);
  // Reference point 2 m from the wall at 1 m: the φ-line reaches the wall
  // at 1 + 2 tan 30° = 2.1547, the slip line at 1 + 2 tan 55.98° = 3.963.
  System ref(1);
  ref.s.Schichten[0].Dicke = 10.0;
  ref.w.Bezugswert = 2.0;
  ref.w.Bezugstiefe = 1.0;
  Prepare_Erddruck_Schichten(1, &ref.s, &ref.w);
  p = Get_Erddruck_Arbeit_Problem();
  ASSERT_EQ(p->Anzahl_Schichten, 4);
  const double tops[] = {0.0, 1.0, 2.1547, 3.963, 10.0};
  const double up[] = {1, 0, 0, 1}, low[] = {1, 0, 1, 1};
  double z = 0.0;
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(z, tops[i], 5e-4) << i;
    EXPECT_NEAR(Get_Erddruck_Schicht_Werte(i)->Auflast_oben, up[i], 1e-9) << i;
    EXPECT_NEAR(Get_Erddruck_Schicht_Werte(i)->Auflast_unten, low[i], 1e-9) << i;
    z += p->Schichten[i].Dicke;
  }
  // Bezugswert 0.004 switches the weighing off.
  ref.w.Bezugswert = 0.004;
  Prepare_Erddruck_Schichten(1, &ref.s, &ref.w);
  EXPECT_EQ(Get_Erddruck_Arbeit_Problem()->Anzahl_Schichten, 1);
  Reset_All_State();
}

TEST(ErddruckSchichten, RisingAndFallingSlope) {
  Reset_All_State();
  // Level 2 m, then a slope of 4 m rising 2 m (26.565°, terrain γ 18), over
  // 0–3 m (φ 30, γ 19) and 3–7 m (φ 25, γ 20), active, λ 1. The inclined
  // line from (2, 0) meets the wall at z_int = 2 tan 26.565° = 1.0; it
  // governs from where f K2 (σ - 19) = K1 σ: 0.4928 / (0.4928 - 0.2794) =
  // 2.3092; the lower layer lies below its influence (36 = 2 · 18).
  System sys(2);
  Erddruck_Problem& s = sys.s;
  Free_Erddruck_Problem(&s);
  Init_Erddruck_Problem(&s, 0, 1, 2, nullptr);
  s.Gelaende[0].Vorlauf = 2.0;
  s.Gelaende[0].Boeschung_Laenge = 4.0;
  s.Gelaende[0].Boeschung_Hoehe = 2.0;
  s.Gelaende[0].Wichte_Gelaende = 18.0;
  s.Schichten[0].Dicke = 3.0;
  s.Schichten[0].Wichte = 19.0;
  s.Schichten[1].Dicke = 4.0;
  s.Schichten[1].Reibungswinkel = 25.0;
  sys.w.Unterkante = 7.0;
  Prepare_Erddruck_Schichten(1, &s, &sys.w);
  const Erddruck_Problem* p = Get_Erddruck_Arbeit_Problem();
  ASSERT_EQ(p->Anzahl_Schichten, 3);
  EXPECT_NEAR(p->Schichten[0].Dicke, 2.3092, 5e-5);
  const Erddruck_Schicht_Werte* w1 = Get_Erddruck_Schicht_Werte(1);
  EXPECT_EQ(Get_Erddruck_Schicht_Werte(0)->Gelaende_Index, -1);
  EXPECT_EQ(w1->Gelaende_Index, 0);
  EXPECT_NEAR(w1->Neigung_eq, 26.5651, 5e-5);
  EXPECT_DOUBLE_EQ(w1->Faktor_Wichte, 1.0);
  EXPECT_NEAR(w1->Zusatzspannung, -19.0, 1e-9);
  EXPECT_NEAR(Get_Erddruck_Schicht_Werte(2)->Zusatzspannung, 36.0, 1e-9);
  // The wall inclined by 5° in the first layer: 2 - 2z = -tan5° z gives
  // z_int = 2 / (2 - tan 5°) = 1.0457.
  s.Schichten[0].Wandneigung = 5.0;
  Prepare_Erddruck_Schichten(1, &s, &sys.w);
  EXPECT_NEAR(Get_Erddruck_Schicht_Werte(1)->Zusatzspannung, -19.0 * 1.0457, 19 * 5e-5);
  // A falling slope: every layer gets -min(φ, |angle|), no extra stress.
  s.Schichten[0].Wandneigung = 0.0;
  s.Gelaende[0].Boeschung_Hoehe = -2.0;
  Prepare_Erddruck_Schichten(1, &s, &sys.w);
  p = Get_Erddruck_Arbeit_Problem();
  ASSERT_EQ(p->Anzahl_Schichten, 2);
  EXPECT_NEAR(Get_Erddruck_Schicht_Werte(0)->Neigung_eq, -26.5651, 5e-5);
  EXPECT_NEAR(Get_Erddruck_Schicht_Werte(1)->Neigung_eq, -25.0, 1e-9);
  EXPECT_EQ(Get_Erddruck_Schicht_Werte(1)->Zusatzspannung, 0.0);
  Reset_All_State();
}

TEST(ErddruckSchichten, DepthsWhereThePhiAndSlipLinesReachTheWall) {
  Reset_All_State();
  // A vertical wall, one layer (φ 30) 0–10 m, a level stretch of 2 m and a
  // slope of 2 m rising 2 m (45°) from x = 2 to x = 4. Hand values:
  //   φ line from (2, 1): 1 + 2 tan 30° = 2.1547; from (x, 0): x tan 30°;
  //   slip line (plain, θ 60°) from (2, 1): 1 + 2 tan 60° = 4.4641.
  //   From the slope's top (x 4, segment 1) the φ line drops 2 m at the
  //   projection angle 25°: 4 - 2 / tan 25° < 2, so it is held at the
  //   slope's start x = 2 and ends at 1.1547; the slope is steeper than
  //   25°, so the ratio is K0 / (Kβ - K0) with the active Coulomb values
  //   (δ 2/3 · 25°) 0.34565 for level and 0.82139 for β = 25°: 0.72655.
  //   At the projection angle 60° it moves only to 4 - 2 / tan 60° =
  //   2.8453 (not held, ratio 0) and ends at 1.6427.
  //   The plain slip line drops at 45 + 25/2 = 57.5° to 4 - 2 / tan 57.5°
  //   = 2.7259 and ends at 2.7259 tan 60° = 4.7214.
  //   A point on the slope 1 m above the top (x 3, z -1) drops 1 m to
  //   3 - 1 / tan 25° < 2: held again, with the same ratio.
  System sys(1);
  Erddruck_Problem& s = sys.s;
  Free_Erddruck_Problem(&s);
  Init_Erddruck_Problem(&s, 0, 1, 1, nullptr);
  s.Gelaende[0].Vorlauf = 2.0;
  s.Gelaende[0].Boeschung_Laenge = 2.0;
  s.Gelaende[0].Boeschung_Hoehe = 2.0;
  s.Schichten[0].Dicke = 10.0;
  s.Einfacher_Gleitwinkel = 1;
  sys.w.Unterkante = 10.0;
  struct Fall {
    const char* name;
    double projection;
    bool slip;
    int segment;
    double x, z, depth, ratio;
  };
  const Fall cases[] = {
      {"phi below the top", 25, false, -1, 2, 1, 1 + 2 * std::tan(30 * kDeg), 0},
      {"slip below the top", 25, true, -1, 2, 1, 1 + 2 * std::tan(60 * kDeg), 0},
      {"phi held at the slope's start", 25, false, 1, 4, 0, 2 * std::tan(30 * kDeg), 0.72655},
      {"phi not held", 60, false, 1, 4, 0, (4 - 2 / std::tan(60 * kDeg)) * std::tan(30 * kDeg), 0},
      {"slip from the slope's top", 25, true, 1, 4, 0, (4 - 2 / std::tan(57.5 * kDeg)) * std::tan(60 * kDeg), 0},
      {"phi from a point on the slope", 25, false, -1, 3, -1, 2 * std::tan(30 * kDeg), 0.72655},
  };
  for (const Fall& c : cases) {
    s.Gelaende[0].Projektionswinkel = c.projection;
    Prepare_Erddruck_Schichten(1, &s, &sys.w);
    double ratio = -1.0;
    const double depth = c.slip ? Calc_Tiefe_Gleitlinie(1, c.segment, c.x, c.z)
                                : Calc_Tiefe_Phi_Linie(1, c.segment, &ratio, c.x, c.z);
    EXPECT_NEAR(depth, c.depth, 5e-5) << c.name;
    if (!c.slip) {
      EXPECT_NEAR(ratio, c.ratio, 5e-6) << c.name;
    }
  }
  // Without a terrain segment a point above the layers reaches no wall.
  System plain(1);
  plain.s.Schichten[0].Dicke = 10.0;
  plain.w.Unterkante = 10.0;
  Prepare_Erddruck_Schichten(1, &plain.s, &plain.w);
  EXPECT_EQ(Calc_Tiefe_Phi_Linie(1, -1, nullptr, 2, -1), 1e100);
  Release_Erddruck_Arbeit();
  Reset_All_State();
}

// A line parallel to the wall line meets it nowhere: the depth is 0, as two
// parallel lines cross at the point (0, 0). Parallel means slopes within
// 1e-5: the φ line of 30° falls at -tan 30° = -0.577350, a wall inclined by
// 60.0001° at -1 / tan 60.0001° = -0.577348. The point lies behind the
// wall, so the line is on the wall's side at the layer's bottom.
TEST(ErddruckSchichten, AWallParallelToThePhiLineGivesDepthZero) {
  Reset_All_State();
  System sys(1);
  Erddruck_Problem& s = sys.s;
  s.Schichten[0].Dicke = 10.0;
  s.Schichten[0].Reibungswinkel = 30.0;
  s.Schichten[0].Wandneigung = 60.0001;
  sys.w.Unterkante = 10.0;
  Prepare_Erddruck_Schichten(1, &s, &sys.w);
  EXPECT_EQ(Calc_Tiefe_Phi_Linie(1, -1, nullptr, -5.0, 1.0), 0.0);
  Release_Erddruck_Arbeit();
  Reset_All_State();
}

TEST(ErddruckRecords, DefaultsCopyAndSelfCopy) {
  Erddruck_Problem a{};
  Init_Erddruck_Problem(&a, 0, 0, 3, nullptr);
  EXPECT_EQ(a.Lasten, nullptr);
  EXPECT_EQ(a.Gelaende, nullptr);
  ASSERT_EQ(a.Anzahl_Schichten, 3);
  EXPECT_EQ(a.Schichten[2].Reibungswinkel, 30.0);
  EXPECT_EQ(a.Schichten[2].Wichte, 20.0);
  EXPECT_EQ(a.Schichten[2].Wichte_unter_Auftrieb, 10.0);
  EXPECT_EQ(a.Schichten[2].Faktor_delta_passiv, 2.0 / 3.0);
  a.Schichten[1].Dicke = 7.0;
  // Copying onto itself keeps the lists.
  Copy_Erddruck_Problem(&a, &a);
  ASSERT_NE(a.Schichten, nullptr);
  EXPECT_EQ(a.Schichten[1].Dicke, 7.0);
  Erddruck_Problem b{};
  Init_Erddruck_Problem(&b, 2, 1, 1, nullptr);
  Copy_Erddruck_Problem(&b, &a);
  EXPECT_EQ(b.Anzahl_Lasten, 0);
  EXPECT_EQ(b.Anzahl_Schichten, 3);
  EXPECT_NE(b.Schichten, a.Schichten);
  EXPECT_EQ(b.Schichten[1].Dicke, 7.0);
  Free_Erddruck_Problem(&a);
  Free_Erddruck_Problem(&b);
  // Segment texts are copied, not shared.
  Erddruck_Ordinate s[2];
  Init_Erddruck_Ordinaten(2, s);
  EXPECT_EQ(s[0].Schicht, -1);
  EXPECT_EQ(s[0].bg_oben, 1.0);
  System sys(1);
  ASSERT_EQ(sys.Verteilung(1, 0.0, 2.0), 1);
  Copy_Erddruck_Ordinate(&s[0], &sys.list[0]);
  EXPECT_NE(s[0].Quelle_Stelle[0], sys.list[0].Quelle_Stelle[0]);
  EXPECT_STREQ(s[0].Quelle_Stelle[0], sys.list[0].Quelle_Stelle[0]);
  Free_Erddruck_Ordinate(&s[0]);
  Free_Erddruck_Ordinate(&s[1]);
}

// The host's extension hooks, each noting its record kind and call in a log:
// L/G/S/P/W load, terrain, layer, problem, range; i init, c copy, r after
// reading, w after writing, f free.
std::string g_hook_log;
template <char kRecord, char kCall>
void Hook_Note(void*) {
  g_hook_log += kRecord;
  g_hook_log += kCall;
  g_hook_log += ' ';
}
template <char kRecord, char kCall>
void Hook_Note_Copy(void*, const void*) {
  Hook_Note<kRecord, kCall>(nullptr);
}
template <char kRecord>
Erddruck_Hook_Gruppe Hook_Gruppe() {
  return {Hook_Note<kRecord, 'i'>, Hook_Note_Copy<kRecord, 'c'>, Hook_Note<kRecord, 'r'>,
          Hook_Note<kRecord, 'w'>, Hook_Note<kRecord, 'f'>};
}

TEST(ErddruckRecords, HooksOnInitCopyFileAndFree) {
  const Erddruck_Hooks hooks{Hook_Gruppe<'L'>(), Hook_Gruppe<'G'>(), Hook_Gruppe<'S'>(), Hook_Gruppe<'P'>(),
                             Hook_Gruppe<'W'>()};
  Erddruck_Problem a{}, b{};
  Erddruck_Wand w{};
  g_hook_log.clear();
  Init_Erddruck_Problem(&a, 1, 1, 1, &hooks);
  Init_Erddruck_Problem(&b, 0, 0, 2, &hooks);
  Init_Erddruck_Wand(&w, &hooks);
  EXPECT_EQ(g_hook_log, "Li Gi Si Pi Si Si Pi Wi ");
  // A copy frees the destination, initialises it as a new problem (entries,
  // then the problem), then copies entry by entry and the problem last.
  g_hook_log.clear();
  Copy_Erddruck_Problem(&b, &a);
  EXPECT_EQ(g_hook_log, "Sf Sf Pf Li Gi Si Pi Lc Gc Sc Pc ");
  g_hook_log.clear();
  std::FILE* f = std::tmpfile();
  ASSERT_EQ(Write_Erddruck_Problem(f, &a, &w), 0);
  EXPECT_EQ(g_hook_log, "Lw Gw Sw Pw Ww ");
  // Reading refills b: its lists freed, the problem initialised, each entry
  // initialised and completed, then the problem completed.
  std::rewind(f);
  g_hook_log.clear();
  ASSERT_EQ(Read_Erddruck_Problem(f, &b, &w, &hooks), 0);
  std::fclose(f);
  // The range is read into as it is: no init hook, only its after-read hook.
  EXPECT_EQ(g_hook_log, "Lf Gf Sf Pf Pi Li Lr Gi Gr Si Sr Pr Wr ");
  g_hook_log.clear();
  Free_Erddruck_Problem(&a);
  Free_Erddruck_Wand(&w, &hooks);
  EXPECT_EQ(g_hook_log, "Lf Gf Sf Pf Wf ");
  Free_Erddruck_Problem(&b);
}

// Scratch file holding text.
std::FILE* Datei(const std::string& text) {
  std::FILE* f = std::tmpfile();
  std::fputs(text.c_str(), f);
  std::rewind(f);
  return f;
}

std::string Inhalt(std::FILE* f) {
  std::string text;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(ErddruckDatei, WriteReadBack) {
  Erddruck_Problem a{};
  Init_Erddruck_Problem(&a, 1, 1, 2, nullptr);
  Erddruck_Wand w{};
  Init_Erddruck_Wand(&w, nullptr);
  a.Norm = 2017;
  a.Lasten[0].Last_p = 10.0;
  a.Lasten[0].Verteilung = 3;
  a.Gelaende[0].Boeschung_Hoehe = 1.5;
  a.Schichten[1].Kohaesion = 12.5;
  a.Schichten[1].Unterteilungen = 4;
  a.Grundwasser = 3.25;
  a.z_Mindest_Anlauf = 2.0;
  a.Raeumlich_Verfahren = 1;
  w.Breite = 0.9;
  w.Abstand = 2.0;
  std::FILE* f = std::tmpfile();
  ASSERT_EQ(Write_Erddruck_Problem(f, &a, &w), 0);
  const std::string text = Inhalt(f);
  EXPECT_EQ(text.substr(0, text.find('\n')), " 1.270000  # Datenversionsnummer");
  std::rewind(f);
  Erddruck_Problem b{};
  Init_Erddruck_Problem(&b, 0, 0, 0, nullptr);
  Erddruck_Wand v{};
  ASSERT_EQ(Read_Erddruck_Problem(f, &b, &v, nullptr), 0);
  std::fclose(f);
  EXPECT_EQ(b.Norm, 2017);
  ASSERT_EQ(b.Anzahl_Lasten, 1);
  EXPECT_EQ(b.Lasten[0].Last_p, 10.0);
  EXPECT_EQ(b.Lasten[0].Verteilung, 3);
  ASSERT_EQ(b.Anzahl_Gelaende, 1);
  EXPECT_EQ(b.Gelaende[0].Boeschung_Hoehe, 1.5);
  ASSERT_EQ(b.Anzahl_Schichten, 2);
  EXPECT_EQ(b.Schichten[1].Kohaesion, 12.5);
  EXPECT_EQ(b.Schichten[1].Unterteilungen, 4);
  EXPECT_EQ(b.Grundwasser, 3.25);
  EXPECT_EQ(b.Raeumlich_Verfahren, 1);
  EXPECT_EQ(b.z_Mindest_Anlauf, 0.0) << "not stored";
  EXPECT_EQ(v.Breite, 0.9);
  EXPECT_EQ(v.Abstand, 2.0);
  EXPECT_EQ(v.Unterkante, 10.0);
  // Writing again gives the same bytes.
  std::FILE* g = std::tmpfile();
  ASSERT_EQ(Write_Erddruck_Problem(g, &b, &v), 0);
  EXPECT_EQ(Inhalt(g), text);
  std::fclose(g);
  Free_Erddruck_Problem(&a);
  Free_Erddruck_Problem(&b);
}

TEST(ErddruckDatei, OldVersionAndDamagedCounts) {
  // Version 1.12: no edition, no preload, no δ limits, no given at-rest
  // value, no sub-layers, no cohesion rules, no widths.
  const std::string old =
      " 1.120000  # Datenversionsnummer\n"
      " 0 \n\n"
      " 0 \n"
      " 1 \n"
      " 4.0  30.0  19.0  11.0  0.0  -1.0  0.666667  0.666667  0.0  -1.0  -1.0 \n\n"
      " 0.0  0.0 \n"
      " 100.0  0  1.0  -1.0  0.0  0.0  1.0  30.0  1 \n"
      " 0.0  4.0 \n";
  std::FILE* f = Datei(old);
  Erddruck_Problem p{};
  Init_Erddruck_Problem(&p, 0, 0, 0, nullptr);
  Erddruck_Wand w{};
  ASSERT_EQ(Read_Erddruck_Problem(f, &p, &w, nullptr), 0);
  std::fclose(f);
  EXPECT_EQ(p.Norm, 0);
  EXPECT_EQ(p.Vorbelastung_Wichte, 19.0);
  ASSERT_EQ(p.Anzahl_Schichten, 1);
  EXPECT_EQ(p.Schichten[0].Wichte, 19.0);
  EXPECT_EQ(p.Schichten[0].delta_passiv_max, 99.0);
  EXPECT_EQ(p.Schichten[0].K_vorgegeben_Ruhe, -1.0);
  EXPECT_EQ(p.Schichten[0].Unterteilungen, 1);
  EXPECT_EQ(p.Raeumlich_Verfahren, 2);
  EXPECT_EQ(p.Gleitflaechen_Verfahren, 1);
  EXPECT_EQ(w.Unterkante, 4.0);
  EXPECT_EQ(w.Breite, -1.0);
  EXPECT_EQ(w.Abstand, -1.0);
  EXPECT_EQ(w.Umrechnungsbreite, -1.0);
  EXPECT_EQ(w.Bezugswert, -1.0);
  // A layer count of -3 or 20 000 is refused before anything is allocated.
  for (const char* count : {" -3 \n", " 20000 \n"}) {
    std::FILE* d = Datei(std::string(" 1.120000  # Datenversionsnummer\n 0 \n\n 0 \n") + count);
    EXPECT_EQ(Read_Erddruck_Problem(d, &p, &w, nullptr), 1) << count;
    EXPECT_EQ(p.Schichten, nullptr) << count;
    std::fclose(d);
  }
  Free_Erddruck_Problem(&p);
}

TEST(ErddruckResultierende, ForcesAndDepths) {
  Erddruck_Ordinate triangle{};
  triangle.z_oben = 0.0;
  triangle.z_unten = 3.0;
  triangle.eh_unten = 30.0;
  double e = -1, v = -1, x = -1, z = -1;
  Sum_Erddruck_Ordinaten(&e, &v, &x, &z, 1, &triangle);
  EXPECT_DOUBLE_EQ(e, 45.0);
  EXPECT_DOUBLE_EQ(z, 2.0);
  EXPECT_DOUBLE_EQ(x, 0.0);
  // Vertical ordinates on a vertical wall: lever 0; on a wall inclined by
  // 45° the triangle's lever is a third of the shift of 3 m from the foot.
  triangle.ev_oben = 0.0;
  triangle.ev_unten = 10.0;
  Sum_Erddruck_Ordinaten(nullptr, &v, &x, nullptr, 1, &triangle);
  EXPECT_DOUBLE_EQ(v, 15.0);
  EXPECT_DOUBLE_EQ(x, 0.0);
  triangle.Wandneigung = 45.0;
  Sum_Erddruck_Ordinaten(nullptr, nullptr, &x, nullptr, 1, &triangle);
  EXPECT_NEAR(x, 1.0, 1e-12);
  // S = 0: the depth stays while the running sum is below 1e-5.
  Erddruck_Ordinate zero{};
  zero.z_unten = 2.0;
  zero.eh_oben = -5.0;
  zero.eh_unten = 5.0;
  Sum_Erddruck_Ordinaten(&e, nullptr, nullptr, &z, 1, &zero);
  EXPECT_EQ(e, 0.0);
  EXPECT_EQ(z, 0.0);
  // Water: 2 to 5 m, 0 to 30.
  Erddruck_Ordinate water{};
  water.z_oben = 2.0;
  water.z_unten = 5.0;
  water.ew_unten = 30.0;
  double w = 0, zw = 0;
  Calc_Wasserdruck_Resultierende(&w, &zw, 1, &water);
  EXPECT_DOUBLE_EQ(w, 45.0);
  EXPECT_DOUBLE_EQ(zw, 4.0);
  // Count 0: the sums give zeros, the guarded forms leave the outputs.
  e = 7.0;
  Calc_Erddruck_Resultierende(&e, nullptr, nullptr, nullptr, 0, &water);
  EXPECT_EQ(e, 7.0);
  Sum_Erddruck_Ordinaten(&e, nullptr, nullptr, nullptr, 0, &water);
  EXPECT_EQ(e, 0.0);
  EXPECT_EQ(Calc_Erddruck_Eh(0, nullptr), 0.0);
}

}  // namespace erddruck_test
