#include "stbnch/schicht.h"
#include "stbnch/nachweis_internal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "stbnch/testing/schicht_fixtures.h"

namespace schicht_test {

using stbnch_testing::Platte;

double Flaeche(const Schichtenquerschnitt& q) {
  double a = 0.0;
  for (int i = 0; i < q.anzahl_schichten; ++i)
    a += (q.z_unten[i] - q.z_oben[i]) * (q.breite_oben[i] + q.breite_unten[i]) / 2.0;
  return a;
}

// The layers and their values, bit for bit.
bool Gleiche_Schichten(const Schichtenquerschnitt& a, const Schichtenquerschnitt& b) {
  const double wa[3] = {a.hoehe, a.z_schwerpunkt, a.kreis_vergroesserung};
  const double wb[3] = {b.hoehe, b.z_schwerpunkt, b.kreis_vergroesserung};
  return a.anzahl_schichten == b.anzahl_schichten && std::memcmp(wa, wb, sizeof wa) == 0 &&
         std::memcmp(a.z_oben, b.z_oben, sizeof a.z_oben) == 0 &&
         std::memcmp(a.z_unten, b.z_unten, sizeof a.z_unten) == 0 &&
         std::memcmp(a.breite_oben, b.breite_oben, sizeof a.breite_oben) == 0 &&
         std::memcmp(a.breite_unten, b.breite_unten, sizeof a.breite_unten) == 0 &&
         std::memcmp(a.breite_steigung, b.breite_steigung, sizeof a.breite_steigung) == 0 &&
         std::memcmp(a.breite_achse, b.breite_achse, sizeof a.breite_achse) == 0;
}

TEST(Schichtenquerschnitt, ConcreteLaw) {
  // Parabola σ = −fc·(1 − (1 − ε/εc2)²), fc 17500, εc2 −0.002; tension off.
  Betonlinie b = Platte().beton;
  struct Fall {
    const char* name;
    double eps, sigma;
  } faelle[] = {
      {"parabola", -0.001, -17500.0 * 0.75},
      {"plateau", -0.003, -17500.0},
      {"beyond eps_cu still plateau", -0.01, -17500.0},
      {"tension off", 0.0001, 0.0},
  };
  for (const Fall& f : faelle) EXPECT_DOUBLE_EQ(Get_Betonspannung(&b, f.eps), f.sigma) << f.name;

  // Tension branch: fct 2000, εct1 0.00005, εctu 0.0001, the same parabola.
  b.fct = 2000.0, b.eps_ct1 = 0.00005, b.eps_ctu = 0.0001;
  EXPECT_DOUBLE_EQ(Get_Betonspannung(&b, 0.000025), 1500.0);
  EXPECT_DOUBLE_EQ(Get_Betonspannung(&b, 0.00008), 2000.0);
  EXPECT_DOUBLE_EQ(Get_Betonspannung(&b, 0.00011), 0.0);

  // Nonlinear law k = 2: σ = −fc·η(2 − η)/(1 + 0·η), at η = 0.5 −0.75 fc.
  b.art = 1;
  EXPECT_DOUBLE_EQ(Get_Betonspannung(&b, -0.001), -17500.0 * 0.75);
  EXPECT_DOUBLE_EQ(Sigma_Nichtlinear(-10.0, 3.0, 0.5), -10.0 * 0.5 * 2.5 / 1.5);
}

TEST(Schichtenquerschnitt, SteelLaw) {
  Schichtenquerschnitt q = Platte();
  const Stahllinie& s = q.stahl_stab;
  EXPECT_DOUBLE_EQ(Get_Stahlspannung(&s, nullptr, 0.002), 420000.0);   // Es·ε
  EXPECT_DOUBLE_EQ(Get_Stahlspannung(&s, nullptr, 0.003), 500000.0);   // yield, k 1
  EXPECT_DOUBLE_EQ(Get_Stahlspannung(&s, nullptr, -0.01), -500000.0);
  EXPECT_DOUBLE_EQ(Get_Stahlspannung(&s, nullptr, -0.001), -210000.0);
  // Net of the concrete plateau at −0.003: −(500000 − 17500).
  Stahllinie netto = s;
  netto.netto = 1;
  EXPECT_DOUBLE_EQ(Get_Stahlspannung(&netto, &q.beton, -0.003), -482500.0);
  EXPECT_DOUBLE_EQ(Get_Stahlspannung(&netto, nullptr, -0.003), -500000.0);

  // Hardening k 1.08 to εsu 0.025, continued beyond.
  Stahllinie h = s;
  h.k = 1.08, h.eps_su = 0.025;
  EXPECT_NEAR(Get_Stahlspannung(&h, nullptr, 0.025), 540000.0, 1e-6);
  const double eps_y = 500000.0 / 2.1e8;
  EXPECT_NEAR(Get_Stahlspannung(&h, nullptr, 0.035),
              500000.0 + 40000.0 / (0.025 - eps_y) * (0.035 - eps_y), 1e-6);
  // Yield is detected 0.005 kN/m² above fy (rounded to 2 decimals): 0.004
  // above stays elastic, 0.006 above is on the hardening line.
  EXPECT_NEAR(Get_Stahlspannung(&h, nullptr, (500000.0 + 0.004) / 2.1e8), 500000.004, 1e-6);
  EXPECT_NEAR(Get_Stahlspannung(&h, nullptr, (500000.0 + 0.006) / 2.1e8), 500000.0, 1e-4);
  // Degenerate: εsu equal to the yield strain with k ≠ 1.
  h.eps_su = eps_y;
  EXPECT_EQ(Get_Stahlspannung(&h, nullptr, 0.01), 1e100);
  h.k_d = 1.1, h.eps_su_d = eps_y;
  EXPECT_EQ(Get_Stahlspannung(&h, nullptr, -0.01), -1e100);
}

TEST(Schichtenquerschnitt, CircleAndRingLayers) {
  // The 128-gon of equal area: R' = R·√(φ/sin φ), φ = π/64.
  Schichtenquerschnitt q = Platte();
  ASSERT_EQ(Set_Kreisring_Schichten(&q, 0.5, 0.0), 1);
  EXPECT_EQ(q.anzahl_schichten, 64);
  EXPECT_NEAR(q.z_schwerpunkt, 0.50010042, 1e-8);
  EXPECT_NEAR(q.hoehe, 1.00020083, 1e-8);
  EXPECT_NEAR(q.kreis_vergroesserung, 0.00010042, 1e-8);
  EXPECT_NEAR(Flaeche(q), std::numbers::pi * 0.25, 1e-12);
  EXPECT_NEAR(Calc_Schwerpunkt_Schichten(&q), q.z_schwerpunkt, 1e-12);
  for (int i = 0; i < 64; ++i) {
    const double z = (q.z_oben[i] + q.z_unten[i]) / 2.0;
    EXPECT_NEAR(q.breite_achse[i] + q.breite_steigung[i] * z,
                (q.breite_oben[i] + q.breite_unten[i]) / 2.0, 1e-12) << "layer " << i;
  }
  // A ring R 0.5, Ri 0.3: the hole's chords make the area that of the
  // annulus π(R² − Ri²) to within half a percent.
  ASSERT_EQ(Set_Kreisring_Schichten(&q, 0.5, 0.3), 1);
  EXPECT_NEAR(Flaeche(q), std::numbers::pi * (0.25 - 0.09), 0.005 * std::numbers::pi * 0.16);
  EXPECT_NEAR(Calc_Schwerpunkt_Schichten(&q), q.z_schwerpunkt, 1e-9);
}

// A circle or ring cut again gives the bytes of its first cut, whatever was
// cut in between (same outer radius, another hole, another circle), and
// leaves what else the record holds as it was.
TEST(Schichtenquerschnitt, CircleCutAgainIsTheFirstCut) {
  const double radien[][2] = {{0.5, 0.0}, {0.5, 0.3}, {0.44, 0.0}, {0.5, 0.0}, {0.5, 0.3}, {0.5, 0.25}};
  std::vector<Schichtenquerschnitt> erste;
  for (const auto& r : radien) {
    Schichtenquerschnitt q = Platte();
    q.beton.fc = 12345.0;
    q.as_lage[0] = 7.0;
    ASSERT_EQ(Set_Kreisring_Schichten(&q, r[0], r[1]), 1);
    EXPECT_EQ(q.beton.fc, 12345.0);
    EXPECT_EQ(q.as_lage[0], 7.0);
    erste.push_back(q);
  }
  // Rows 3 and 4 repeat rows 0 and 1; row 5 shares R with them.
  EXPECT_TRUE(Gleiche_Schichten(erste[0], erste[3]));
  EXPECT_TRUE(Gleiche_Schichten(erste[1], erste[4]));
  EXPECT_FALSE(Gleiche_Schichten(erste[1], erste[5]));
  EXPECT_FALSE(Gleiche_Schichten(erste[0], erste[2]));
  // The ring of Ri 0.25 by its own area, π(R² − Ri²) within half a percent.
  EXPECT_NEAR(Flaeche(erste[5]), std::numbers::pi * (0.25 - 0.0625), 0.005 * std::numbers::pi * 0.1875);
  EXPECT_NEAR(Flaeche(erste[2]), std::numbers::pi * 0.44 * 0.44, 1e-12);
}

TEST(Schichtenquerschnitt, FromCheckData) {
  Stbmat m{};
  ASSERT_EQ(New_Stbmat(&m, 1, 2), 0);
  m.beton[0].fcd = 17.0, m.beton[0].eps_c2 = -2.0, m.beton[0].eps_cu2 = -3.5;
  m.beton[0].n_exponent = 2.0;
  m.bewehrung[0].fyd = 434.78, m.bewehrung[0].ftd = 434.78, m.bewehrung[0].eps_su = 25.0;
  m.bewehrung[0].es = 200000.0, m.bewehrung[0].eps_s_grenz = 3.0;
  m.bewehrung[1] = m.bewehrung[0];
  m.bewehrung[1].fyd = 400.0, m.bewehrung[1].ftd = 440.0;

  Schichtenquerschnitt q = Platte();
  // T-section: h 60, web 30, flange 15 × 100 cm, covers 5 cm, z_s 20 cm.
  ASSERT_EQ(Set_Schichtenquerschnitt_Aus_Nachweis(&q, 1, 60, 30, 15, 100, 0, 0, 5, 5, 20, &m), 1);
  EXPECT_EQ(q.anzahl_schichten, 2);
  EXPECT_DOUBLE_EQ(q.z_unten[0], 0.15);
  EXPECT_DOUBLE_EQ(q.breite_achse[0], 1.0);
  EXPECT_DOUBLE_EQ(q.breite_achse[1], 0.3);
  EXPECT_DOUBLE_EQ(q.hoehe, 0.6);
  EXPECT_DOUBLE_EQ(q.z_schwerpunkt, 0.2);
  EXPECT_DOUBLE_EQ(q.z_bewehrung_oben, 0.05);
  EXPECT_DOUBLE_EQ(q.z_bewehrung_unten, 0.55);
  EXPECT_DOUBLE_EQ(q.z_lage[0], 0.55);
  EXPECT_DOUBLE_EQ(q.z_lage[1], 0.05);
  EXPECT_EQ(q.anzahl_lagen, 2);
  EXPECT_DOUBLE_EQ(q.beton.fc, 17000.0);
  EXPECT_DOUBLE_EQ(q.beton.eps_cu, -0.0035);
  EXPECT_DOUBLE_EQ(q.stahl_unten.fy, 434780.0);
  EXPECT_DOUBLE_EQ(q.stahl_unten.es, 2e8);
  EXPECT_DOUBLE_EQ(q.stahl_unten.eps_su, 0.025);
  EXPECT_DOUBLE_EQ(q.stahl_unten.eps_grenz, 0.003);
  EXPECT_DOUBLE_EQ(q.stahl_oben.fy, 400000.0);
  EXPECT_DOUBLE_EQ(q.stahl_oben.k, 1.1);
  EXPECT_EQ(q.kreis_vergroesserung, 0.0);

  // I-section: the third layer is the bottom flange.
  ASSERT_EQ(Set_Schichtenquerschnitt_Aus_Nachweis(&q, 2, 60, 30, 15, 100, 10, 50, 5, 5, 25, &m), 1);
  EXPECT_EQ(q.anzahl_schichten, 3);
  EXPECT_DOUBLE_EQ(q.z_oben[2], 0.5);
  EXPECT_DOUBLE_EQ(q.breite_achse[2], 0.5);

  // Circle R 40, cover 5 cm, no hole: bar rings at R − d1 and Ri + d2.
  ASSERT_EQ(Set_Schichtenquerschnitt_Aus_Nachweis(&q, 3, 40, 0, 0, 0, 0, 0, 5, 5, 0, &m), 1);
  EXPECT_EQ(q.anzahl_schichten, 64);
  EXPECT_DOUBLE_EQ(q.r_bewehrung_aussen, 0.35);
  EXPECT_DOUBLE_EQ(q.r_bewehrung_innen, 0.05);
  EXPECT_EQ(q.as_max_aussenring, -1.0);
  EXPECT_GT(q.kreis_vergroesserung, 0.0);

  // A rectangle afterwards holds no circle enlargement.
  ASSERT_EQ(Set_Schichtenquerschnitt_Aus_Nachweis(&q, 0, 50, 30, 0, 0, 0, 0, 5, 5, 25, &m), 1);
  EXPECT_EQ(q.kreis_vergroesserung, 0.0);
  EXPECT_EQ(q.anzahl_schichten, 1);

  // Another type changes nothing.
  const Schichtenquerschnitt vorher = q;
  EXPECT_EQ(Set_Schichtenquerschnitt_Aus_Nachweis(&q, 4, 50, 30, 0, 0, 0, 0, 5, 5, 25, &m), 0);
  EXPECT_EQ(q.beton.fc, vorher.beton.fc);
  EXPECT_EQ(q.hoehe, vorher.hoehe);
  Free_Stbmat(&m);
}

TEST(Schichtenquerschnitt, FromComputedMaterial) {
  // C30/37 and B500B to EN 1992-1-1 with αcc 0.85, γc 1.5, γs 1.15: fcd 17,
  // εc2 −2 ‰, εcu2 −3.5 ‰, n 2; fyd 500/1.15, ftd 1.05·fyd, εud 25 ‰, Es
  // 200000 (material record's values, here in kN/m² and plain strains).
  Stbmat m{};
  ASSERT_EQ(New_Stbmat(&m, 1, 2), 0);
  m.neue_norm = 1, m.ec2 = 1, m.gamma_c = 1.5, m.gamma_s = 1.15;
  m.beton[0].guete = 9, m.beton[0].rho = 2200.0, m.beton[0].alpha_cc = 0.85;
  m.bewehrung[0].art = m.bewehrung[1].art = kStahlB500B;
  ASSERT_EQ(Calc_Stbmat_Werte(&m, 0), 0);
  Schichtenquerschnitt q = Platte();
  ASSERT_EQ(Set_Schichtenquerschnitt_Aus_Nachweis(&q, 0, 50, 30, 0, 0, 0, 0, 5, 5, 25, &m), 1);
  EXPECT_NEAR(q.beton.fc, 17000.0, 1e-9);
  EXPECT_NEAR(q.beton.eps_c2, -0.002, 1e-12);
  EXPECT_NEAR(q.beton.eps_cu, -0.0035, 1e-12);
  EXPECT_EQ(q.beton.n, 2.0);
  EXPECT_EQ(q.beton.art, 0);
  EXPECT_EQ(q.beton.eps_ctu, 0.0);
  for (const Stahllinie* s : {&q.stahl_oben, &q.stahl_unten, &q.stahl_stab, &q.stahl_lage}) {
    EXPECT_NEAR(s->fy, 500000.0 / 1.15, 1e-6);
    EXPECT_NEAR(s->k, 1.05, 1e-12);
    EXPECT_NEAR(s->eps_su, 0.025, 1e-12);
    EXPECT_NEAR(s->es, 2e8, 1e-6);
    EXPECT_EQ(s->netto, 0);
  }
  // The record's tension branch (2.0 MN/m², 0.05 ‰, 0.1 ‰) and its switch
  // for the displaced concrete reach the laws; the computation keeps both.
  m.beton[0].fct_gesetz = 2.0, m.beton[0].eps_ct1 = 0.05, m.beton[0].eps_ctu = 0.1;
  m.netto = 1;
  ASSERT_EQ(Calc_Stbmat_Werte(&m, 0), 0);
  ASSERT_EQ(Set_Schichtenquerschnitt_Aus_Nachweis(&q, 0, 50, 30, 0, 0, 0, 0, 5, 5, 25, &m), 1);
  EXPECT_NEAR(q.beton.fct, 2000.0, 1e-9);
  EXPECT_NEAR(q.beton.eps_ct1, 0.00005, 1e-15);
  EXPECT_NEAR(q.beton.eps_ctu, 0.0001, 1e-15);
  // 2000·(1 − (1 − 0.5)²) = 1500 at half of εct1 (the parabola of n 2).
  EXPECT_NEAR(Get_Betonspannung(&q.beton, 0.000025), 1500.0, 1e-9);
  for (const Stahllinie* s : {&q.stahl_oben, &q.stahl_unten, &q.stahl_stab, &q.stahl_lage})
    EXPECT_EQ(s->netto, 1);
  // The checks build the gross section whatever the record asks.
  Schichtenquerschnitt* g =
      nachweis_internal::Querschnitt_Anlegen(0, 50, 30, 0, 0, 0, 0, 5, 5, &m);
  ASSERT_NE(g, nullptr);
  for (const Stahllinie* s : {&g->stahl_oben, &g->stahl_unten, &g->stahl_stab, &g->stahl_lage})
    EXPECT_EQ(s->netto, 0);
  EXPECT_NEAR(g->beton.fct, 2000.0, 1e-9);
  nachweis_internal::Querschnitt_Freigeben(g);
  EXPECT_EQ(m.netto, 1);
  Free_Stbmat(&m);
}

TEST(Schichtenquerschnitt, TSectionCentroid) {
  // Flange 1.0 × 0.2, web 0.3 × 0.4: (0.12·0.4 + 0.2·0.1)/(0.12 + 0.2) = 0.2125.
  Schichtenquerschnitt q = Platte();
  Set_Plattenbalken_Schichten(&q, 0.6, 0.2, 1.0, 0.3);
  EXPECT_DOUBLE_EQ(q.z_schwerpunkt, 0.2125);
  EXPECT_DOUBLE_EQ(Calc_Schwerpunkt_Schichten(&q), 0.2125);
  q.anzahl_schichten = 0;
  EXPECT_EQ(Calc_Schwerpunkt_Schichten(&q), 0.0);
}

}  // namespace
