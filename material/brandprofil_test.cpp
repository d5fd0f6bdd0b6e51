#include "material/brandprofil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "material/heiss.h"
#include "material/tfeld.h"

namespace brandprofil_test {

Temperaturprofil Anfrage(double b, double h, int seiten, int methode = 0) {
  Temperaturprofil p{};
  p.form = 0;
  p.seiten = seiten;
  p.branddauer = 30;
  p.zonen = 3;
  p.feinheit = 0;
  p.methode = methode;
  p.breite = b, p.hoehe = h;
  p.dichte = 2300, p.alpha_c = 25, p.emissivitaet = 0.7, p.feuchte = 1.5;
  p.krit_temperatur = 500;
  return p;
}

TEST(Brandprofil, StoreSharesFieldsAcrossOrientations) {
  Clear_Temperaturprofil_Speicher();
  struct Fall {
    const char* name;
    double b, h;
    int seiten, methode, drehung, gespeichert;
  } faelle[] = {
      {"30 x 50 four sides", 30, 50, 15, 0, 0, 1},
      {"50 x 30 four sides", 50, 30, 15, 0, 90, 1},
      {"other method", 30, 50, 15, 1, 0, 1},
      {"other critical temperature", 30, 50, 15, 1, 0, 1},
      {"column flag", 30, 50, 15, 0, 0, 1},
      {"left only", 30, 50, 1, 0, 0, 2},
      {"right only", 30, 50, 2, 0, 180, 2},
      {"0.09 cm wider", 30.09, 50, 1, 0, 0, 2},
      {"0.1 cm wider", 30.1, 50, 1, 0, 0, 3},
  };
  for (const Fall& f : faelle) {
    Temperaturprofil p = Anfrage(f.b, f.h, f.seiten, f.methode);
    if (std::string(f.name) == "other critical temperature") p.krit_temperatur = 350;
    if (std::string(f.name) == "column flag") p.stuetze = 1;
    ASSERT_EQ(Calc_Temperaturprofil(&p), 1) << f.name;
    EXPECT_EQ(p.gitter.drehung, f.drehung) << f.name;
    EXPECT_EQ(Temperaturprofil_Anzahl(), f.gespeichert) << f.name;
    EXPECT_GT(p.gitter.anzahl, 0) << f.name;
    Clear_Temperaturprofil(&p);
  }
  Clear_Temperaturprofil_Speicher();
}

TEST(Brandprofil, ZoneAndIsothermResults) {
  Clear_Temperaturprofil_Speicher();
  Temperaturprofil p = Anfrage(30, 30, 15, 0);
  p.branddauer = 90;
  ASSERT_EQ(Calc_Temperaturprofil(&p), 1);
  EXPECT_EQ(p.w, 15.0);
  ASSERT_NE(p.zonen_temperaturen, nullptr);
  // The zones get cooler towards the centre; their factors are kc there.
  EXPECT_GT(p.zonen_temperaturen[0], p.zonen_temperaturen[1]);
  EXPECT_GT(p.zonen_temperaturen[1], p.zonen_temperaturen[2]);
  for (int i = 0; i < 3; ++i)
    EXPECT_DOUBLE_EQ(p.zonen_faktoren[i], Get_Beton_Festigkeitsfaktor(0, 0, 0, p.zonen_temperaturen[i]));
  const double mittel = (p.zonen_faktoren[0] + p.zonen_faktoren[1] + p.zonen_faktoren[2]) / 3;
  EXPECT_NEAR(p.kc_mittel, mittel, 1e-6);
  EXPECT_NEAR(p.az, (1 - p.kc_mittel / p.kc_mitte) * 15.0, 1e-9);
  EXPECT_GT(p.az, 0.5);
  EXPECT_LT(p.az, 5.0);
  EXPECT_NEAR(p.theta_mitte, Get_Temperatur_at_Punkt(15, p.z_mitte, p.gitter.anzahl, p.gitter.punkte), 1e-12);

  // Isotherm method on the same stored field: the 500 °C depth.
  Temperaturprofil q = Anfrage(30, 30, 15, 1);
  q.branddauer = 90;
  ASSERT_EQ(Calc_Temperaturprofil(&q), 1);
  EXPECT_EQ(Temperaturprofil_Anzahl(), 1);
  EXPECT_GT(q.az, 2.0);
  EXPECT_LT(q.az, 4.5);
  Clear_Temperaturprofil(&p);
  Clear_Temperaturprofil(&q);
  Clear_Temperaturprofil_Speicher();
}

TEST(Brandprofil, RefusalsAndLookups) {
  Temperaturprofil p = Anfrage(30, 30, 15, 4);
  EXPECT_EQ(Calc_Temperaturprofil(&p), 0);
  p = Anfrage(30, 30, 3, 0);
  p.form = 2, p.flansch_breite = 60, p.flansch_dicke = 10;
  EXPECT_EQ(Calc_Temperaturprofil(&p), 0);  // neither top nor bottom

  // A 2 × 2 grid of 10 cm: bilinear inside, mirrored beyond the last node.
  Temperaturpunkt g[4];
  const double t[4] = {100, 200, 300, 400};
  for (int k = 0; k < 4; ++k) {
    g[k].status = 1;
    g[k].y = 10.0 * (k % 2);
    g[k].z = 10.0 * (k / 2);
    g[k].temperatur = t[k];
    g[k].nachbar[0] = k % 2 ? k - 1 : -1;
    g[k].nachbar[1] = k % 2 ? -1 : k + 1;
    g[k].nachbar[2] = k < 2 ? k + 2 : -1;
    g[k].nachbar[3] = k < 2 ? -1 : k - 2;
  }
  EXPECT_NEAR(Get_Temperatur_at_Punkt(5, 5, 4, g), 250.0, 1e-12);
  EXPECT_NEAR(Get_Temperatur_at_Punkt(2, 8, 4, g), 100 + 20 + 160, 1e-12);
  EXPECT_NEAR(Get_Temperatur_at_Punkt(12, 5, 4, g), Get_Temperatur_at_Punkt(8, 5, 4, g), 1e-12);
  EXPECT_EQ(Get_Temperatur_at_Punkt(-1, 5, 4, g), 0.0);

  // Rotation table: 180 moves the left face of a 30 wide section to y 0.
  double y = -15, z = 0;
  Rotate_Temperaturprofil_Punkt(&y, &z, 180, 1, 30, 50);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(z, 25.0);
  y = 15, z = 0;
  Rotate_Temperaturprofil_Punkt(&y, &z, 0, 1, 30, 50);
  EXPECT_EQ(y, 0.0);

  // Equivalent temperature: equal nodes give their own temperature (to the
  // last step of 0.01 °C); the strain of EN 1992-1-2 3.3.1 is monotonic.
  for (Temperaturpunkt& q : g) q.temperatur = 450.0;
  int n = 0;
  EXPECT_NEAR(Calc_Aequivalente_Temperatur(4, g, 0, -1, -1, 11, 11, &n), 450.0, 0.011);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(Calc_Aequivalente_Temperatur(4, g, 0, 20, 20, 30, 30, &n), 0.0);
  g[0].status = 2;
  Set_Skip_Marked_Points(1);
  Calc_Aequivalente_Temperatur(4, g, 0, -1, -1, 11, 11, &n);
  EXPECT_EQ(n, 3);
  Clear_Skip_Marked_Points();
}

// A section with a group of kind 1 and one of kind 2 holding two bars.
struct Schnitt {
  double y[2], z[2];
};
const Brand_Stabquelle kQuelle = {
    [](const void*) { return 2; },
    [](const void*, int g) { return g == 0 ? 1 : 2; },
    [](const void*, int g) { return g == 0 ? 5 : 2; },
    [](const void* q, int, int i, double* y, double* z) {
      *y = static_cast<const Schnitt*>(q)->y[i];
      *z = static_cast<const Schnitt*>(q)->z[i];
    },
};

TEST(Brandprofil, BarsAndMiddleLine) {
  // Grid 0..10 × 0..10 cm with T = 100 + 10 y (linear across the width).
  Temperaturpunkt g[4];
  for (int k = 0; k < 4; ++k) {
    g[k].status = 1;
    g[k].y = 10.0 * (k % 2);
    g[k].z = 10.0 * (k / 2);
    g[k].temperatur = 100 + 10 * g[k].y;
    g[k].nachbar[0] = k % 2 ? k - 1 : -1;
    g[k].nachbar[1] = k % 2 ? -1 : k + 1;
    g[k].nachbar[2] = k < 2 ? k + 2 : -1;
    g[k].nachbar[3] = k < 2 ? -1 : k - 2;
  }
  // Section 20 wide, centred; rotation 180 gives y + 10: bars at y −0.07
  // and −0.02 m → grid y 3 and 8 → 130 and 180 °C.
  const Schnitt s = {{-0.07, -0.02}, {0.0, 0.0}};
  double t[3] = {-1, -1, -1};
  EXPECT_EQ(Calc_Bewehrung_Temperaturen(20, 10, &s, &kQuelle, 4, g, 180, 1, 3, t), 2);
  EXPECT_NEAR(t[0], 130.0, 1e-9);
  EXPECT_NEAR(t[1], 180.0, 1e-9);
  EXPECT_EQ(t[2], -1.0);
  EXPECT_EQ(Calc_Bewehrung_Temperaturen(20, 10, &s, &kQuelle, 4, g, 180, 1, 1, t), 1);
  // Middle line of rotation 90 is the vertical y = 5: no node lies on it.
  EXPECT_EQ(Calc_Mitteltemperatur(4, g, 90, 0, 1), 0.0);
  EXPECT_EQ(Calc_Mitteltemperatur(4, g, 45, 0, 1), 0.0);
  // Without the switch all four nodes: the mean strain of 100 and 200 °C.
  const double mittel =
      500.0 * (Get_Beton_Waermedehnung(100, 0) + Get_Beton_Waermedehnung(200, 0));
  const double theta = Calc_Mitteltemperatur(4, g, 0, 0, 0);
  EXPECT_NEAR(1000.0 * Get_Beton_Waermedehnung(theta, 0), mittel, 1e-4);
}

TEST(Brandprofil, ThermalStrainResultants) {
  // 2 × 2 nodes 10 cm apart, each with a quarter cell of 5 × 5 at ±2.5 cm
  // from the centre: I = 10⁴/12, Σε·A·y = 125 (ε2 − ε1) for the left column
  // at ε1 and the right at ε2: κ = 100·125(ε2 − ε1)/(10⁴/12) = 15(ε2 − ε1).
  Temperaturpunkt g[4];
  for (int k = 0; k < 4; ++k) {
    g[k].status = 1;
    g[k].y = 10.0 * (k % 2);
    g[k].z = 10.0 * (k / 2);
    g[k].temperatur = k % 2 ? 600 : 200;
    g[k].nachbar[0] = k % 2 ? k - 1 : -1;
    g[k].nachbar[1] = k % 2 ? -1 : k + 1;
    g[k].nachbar[2] = k < 2 ? k + 2 : -1;
    g[k].nachbar[3] = k < 2 ? -1 : k - 2;
  }
  const double e1 = Get_Beton_Waermedehnung(200, 0), e2 = Get_Beton_Waermedehnung(600, 0);
  double eps = 0, kappa = 0, winkel = 0;
  Calc_Temperaturfeld_Kennwerte(4, g, 180, 0, &eps, &kappa, &winkel);
  EXPECT_NEAR(eps, 500.0 * (e1 + e2), 1e-12);
  EXPECT_NEAR(kappa, 15.0 * (e2 - e1), 1e-12);
  EXPECT_NEAR(winkel, std::acos(0.0), 1e-12);
  Calc_Temperaturfeld_Kennwerte(4, g, 0, 0, &eps, &kappa, &winkel);
  EXPECT_NEAR(kappa, 15.0 * (e2 - e1), 1e-12);
  EXPECT_NEAR(winkel, -std::acos(0.0), 1e-12);
  Calc_Temperaturfeld_Kennwerte(4, g, 90, 0, &eps, &kappa, &winkel);
  EXPECT_EQ(kappa, 0.0);
  EXPECT_EQ(winkel, 0.0);
  // A uniform field has no curvature.
  for (Temperaturpunkt& q : g) q.temperatur = 400;
  Calc_Temperaturfeld_Kennwerte(4, g, 180, 0, &eps, &kappa, &winkel);
  EXPECT_NEAR(eps, 1000.0 * Get_Beton_Waermedehnung(400, 0), 1e-12);
  EXPECT_NEAR(kappa, 0.0, 1e-12);
}

const Temperaturpunkt* Knoten(const Temperaturgitter& g, double y, double z) {
  for (int k = 0; k < g.anzahl; ++k)
    if (std::fabs(g.punkte[k].y - y) < 0.01 && std::fabs(g.punkte[k].z - z) < 0.01)
      return &g.punkte[k];
  return nullptr;
}

TEST(Brandprofil, CircleIsSampledThroughItsCentre) {
  // Full circle of radius 20 cm, R 90: the zones lie on the row through the
  // centre (z = 20), so the outer zone is the hottest and all are above the
  // centre temperature. The field is radially symmetric, so the row equals
  // the column through the centre node by node.
  Clear_Temperaturprofil_Speicher();
  Temperaturprofil p = Anfrage(0, 20, 15, 0);
  p.form = 1;
  p.branddauer = 90;
  ASSERT_EQ(Calc_Temperaturprofil(&p), 1);
  const Temperaturgitter& g = p.gitter;
  EXPECT_EQ(p.w, 20.0);
  EXPECT_NEAR(p.z_mitte, 20.0, 1e-9);
  for (int k = 0; k < g.anzahl; ++k)
    if (std::fabs(g.punkte[k].z - 20) < 0.01 && g.punkte[k].status) {
      const Temperaturpunkt* q = Knoten(g, 20, g.punkte[k].y);
      ASSERT_NE(q, nullptr);
      EXPECT_NEAR(q->temperatur, g.punkte[k].temperatur, 1e-6) << g.punkte[k].y;
    }
  EXPECT_GT(p.zonen_temperaturen[0], 400.0);
  EXPECT_GT(p.zonen_temperaturen[0], p.zonen_temperaturen[1]);
  EXPECT_GT(p.zonen_temperaturen[1], p.zonen_temperaturen[2]);
  EXPECT_GT(p.zonen_temperaturen[2], p.theta_mitte);
  EXPECT_GT(p.az, 0.5);
  EXPECT_LT(p.az, 5.0);
  // Option 0: the window (0..2w, 0..2R) is the whole circle.
  Set_Skip_Marked_Points(0);
  EXPECT_NEAR(p.theta_bezug,
              Calc_Aequivalente_Temperatur(g.anzahl, g.punkte, 0, -1, -1, 41, 41, nullptr), 1e-9);
  EXPECT_GT(p.theta_bezug, p.theta_mitte);
  EXPECT_LT(p.theta_bezug, p.zonen_temperaturen[0]);
  // Marked: the nodes within the damaged depth of the outer face.
  EXPECT_EQ(Knoten(g, 0, 20)->status, 2);
  EXPECT_EQ(Knoten(g, 20, 20)->status, 1);
  Clear_Temperaturprofil(&p);
  Clear_Temperaturprofil_Speicher();
}

TEST(Brandprofil, TSectionDepthsAndMarks) {
  // Flange 60 × 10 cm on a web 20 wide, 50 high overall, mesh fineness 4:
  // 60 divisions of 1 cm across.
  Clear_Temperaturprofil_Speicher();
  auto plattenbalken = [](int seiten, int methode) {
    Temperaturprofil p = Anfrage(20, 50, seiten, methode);
    p.form = 2;
    p.flansch_breite = 60, p.flansch_dicke = 10;
    p.feinheit = 4;
    p.branddauer = 60;
    return p;
  };
  // Top only, isotherm method: the flange is a slab heated from above; the
  // 500 °C isotherm lies about 20 mm deep after 60 minutes (EN 1992-1-2
  // Annex A, Figure A.2, as in the field's own slab test; ±3 mm).
  Temperaturprofil p = plattenbalken(4, 1);
  ASSERT_EQ(Calc_Temperaturprofil(&p), 1);
  EXPECT_NEAR(p.gitter.dy, 1.0, 1e-9);
  EXPECT_NEAR(p.az, 2.0, 0.3);
  Clear_Temperaturprofil(&p);

  // Fire from below (canonical 11): the web's sides and bottom and the
  // flange's underside burn, the flange's ends are cut faces and stay
  // unmarked; the web's core too.
  p = plattenbalken(8, 0);
  ASSERT_EQ(Calc_Temperaturprofil(&p), 1);
  const Temperaturgitter& g = p.gitter;
  ASSERT_GT(p.az, 1.0);
  ASSERT_LT(p.az, 9.0);
  EXPECT_EQ(Knoten(g, 20, 20)->status, 2) << "web's left face";
  EXPECT_EQ(Knoten(g, 40, 20)->status, 2) << "web's right face";
  EXPECT_EQ(Knoten(g, 30, 0)->status, 2) << "web's bottom";
  EXPECT_EQ(Knoten(g, 30, 20)->status, 1) << "web's core";
  EXPECT_EQ(Knoten(g, 5, 40)->status, 2) << "flange's underside";
  EXPECT_EQ(Knoten(g, 0, 45)->status, 1) << "flange's cut end, mid-thickness";
  EXPECT_EQ(Knoten(g, 30, 50)->status, 1) << "flange's top";
  Clear_Temperaturprofil(&p);
  Clear_Temperaturprofil_Speicher();
}

}  // namespace brandprofil_test
