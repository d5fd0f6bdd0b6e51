#include "stbnch/bemess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/events.h"
#include "platform/vukstate.h"
#include "stbnch/schnitt.h"
#include "stbnch/traglast.h"
#include "stbnch/testing/schicht_fixtures.h"

namespace bemess_test {

using stbnch_testing::Balken;

// The load factor of the designed bars for the same action: 1 when the
// design is right (a check by the independent capacity search).
double Faktor(const Schichtenquerschnitt& q, const std::vector<double>& A,
              const std::vector<double>& z, double N, double M, int alle_stab) {
  double f, eo, eu;
  EXPECT_EQ(Calc_Traglastfaktor(&q, A.data(), z.data(), static_cast<int>(A.size()), N, M,
                                alle_stab, &f, &eo, &eu), 0);
  return f;
}

TEST(Biegebemessung, TwoLayersByHand) {
  // M 200 kNm, N 0: μ = 200/(0.3·0.45²·17000) = 0.19366; with α = 17/21 and
  // ka = 99/238, μ = αξ(1 − ka ξ) gives ξ = 0.26944, x = 0.12125, εs =
  // 3.5 ‰·(0.45 − x)/x = 9.49 ‰ (yielded), z = d(1 − ka ξ) = 0.39957 and
  // As = 200/(z·434.783 MN/m²) = 11.51 cm². No compression steel.
  Schichtenquerschnitt q = Balken();
  Bemessungsergebnis e{};
  ASSERT_EQ(Calc_Biegebemessung(&q, 0.0, 200.0, 1.0, kModusZweilagig, &e), 0);
  const double xi = (17.0 / 21.0 - std::sqrt(std::pow(17.0 / 21.0, 2) -
                                             4.0 * 17.0 / 21.0 * 99.0 / 238.0 * 0.193657)) /
                    (2.0 * 17.0 / 21.0 * 99.0 / 238.0);
  EXPECT_NEAR(xi, 0.2694, 1e-4);
  EXPECT_NEAR(e.as_unten, 200.0 / (0.45 * (1.0 - 99.0 / 238.0 * xi) * 434783.0), 2e-7);
  EXPECT_NEAR(e.as_unten * 1e4, 11.51, 0.01);
  EXPECT_NEAR(e.as_oben, 0.0, 1e-9);
  EXPECT_NEAR(e.as_gesamt, e.as_unten, 1e-12);
  EXPECT_NEAR(e.eps_oben, -0.0035, 1e-9);
  EXPECT_NEAR(e.eps_lage_unten, 0.0035 * (1.0 - xi) / xi, 2e-5);
  EXPECT_EQ(e.gamma, 1.0);
  // Tension resultant at the bottom layer; concrete resultant at ka·x.
  EXPECT_NEAR(e.z_zugkraft, 0.45, 1e-9);
  EXPECT_NEAR(e.z_betondruck, 99.0 / 238.0 * xi * 0.45, 2e-4);
  EXPECT_NEAR(Faktor(q, {e.as_oben, e.as_unten}, {0.05, 0.45}, 0.0, 200.0, 0), 1.0, 2e-3);

  // Negative moment: the mirror image.
  Bemessungsergebnis m{};
  ASSERT_EQ(Calc_Biegebemessung(&q, 0.0, -200.0, 1.0, kModusZweilagig, &m), 0);
  EXPECT_NEAR(m.as_oben, e.as_unten, 1e-7);
  EXPECT_NEAR(m.as_unten, 0.0, 1e-9);
  EXPECT_NEAR(m.eps_unten, -0.0035, 1e-9);
}

TEST(Biegebemessung, TwoLayersLeverRuleAndCompression) {
  Schichtenquerschnitt q = Balken();
  // Tension between the layers, N 400 at e = 0.25 + 20/400 = 0.30: both
  // layers at εsu, areas in the ratio of the distances (0.15 : 0.25).
  Bemessungsergebnis e{};
  ASSERT_EQ(Calc_Biegebemessung(&q, 400.0, 20.0, 1.0, kModusZweilagig, &e), 0);
  EXPECT_NEAR(e.as_oben, 0.375 * 400.0 / 434783.0, 1e-10);
  EXPECT_NEAR(e.as_unten, 0.625 * 400.0 / 434783.0, 1e-10);
  EXPECT_NEAR(e.z_zugkraft, 0.30, 1e-9);
  EXPECT_EQ(e.eps_oben, 0.025);

  // Compression between the layers: M −100 gives the areas of M +100
  // swapped (the section is symmetric).
  Bemessungsergebnis p{}, n{};
  ASSERT_LE(Calc_Biegebemessung(&q, -3000.0, 100.0, 1.0, kModusZweilagig, &p), 0);
  ASSERT_LE(Calc_Biegebemessung(&q, -3000.0, -100.0, 1.0, kModusZweilagig, &n), 0);
  EXPECT_NEAR(p.as_oben, n.as_unten, 1e-8);
  EXPECT_NEAR(p.as_unten, n.as_oben, 1e-8);
  EXPECT_GT(p.as_gesamt, 0.0);
  EXPECT_NEAR(Faktor(q, {p.as_oben, p.as_unten}, {0.05, 0.45}, -3000.0, 100.0, 0), 1.0, 0.01);

  // A compression the plain section carries (0.15·17000 = 2550 centric):
  // no reinforcement, and the factor reached is the plain section's.
  Bemessungsergebnis c{};
  ASSERT_LE(Calc_Biegebemessung(&q, -1000.0, 10.0, 1.0, kModusZweilagig, &c), 0);
  EXPECT_EQ(c.as_oben, 0.0);
  EXPECT_EQ(c.as_unten, 0.0);
  EXPECT_NEAR(c.gamma, Faktor(q, {}, {}, -1000.0, 10.0, 0), 1e-4);
  EXPECT_GT(c.gamma, 2.0);
}

TEST(Biegebemessung, SymmetricByHand) {
  // N −3000 at uniform −2 ‰: concrete 0.15·17000 = 2550, the bars
  // 2A·0.002·2e8, so A = 450/800000 = 5.625 cm² each.
  Schichtenquerschnitt q = Balken();
  Bemessungsergebnis e{};
  ASSERT_EQ(Calc_Biegebemessung(&q, -3000.0, 0.0, 1.0, kModusSymmetrisch, &e), 0);
  EXPECT_NEAR(e.as_oben, 5.625e-4, 1e-8);
  EXPECT_NEAR(e.as_unten, 5.625e-4, 1e-8);
  EXPECT_NEAR(e.as_gesamt, 1.125e-3, 2e-8);
  EXPECT_NEAR(e.eps_oben, -0.002, 1e-9);

  // Bending with compression: the symmetric areas carry the action at
  // factor 1, the variable factor 1.75 at a tension strain of 3 ‰ or more.
  ASSERT_LE(Calc_Biegebemessung(&q, -500.0, 150.0, 1.0, kModusSymmetrisch, &e), 0);
  EXPECT_NEAR(e.as_oben, e.as_unten, 1e-12);
  EXPECT_NEAR(Faktor(q, {e.as_oben, e.as_unten}, {0.05, 0.45}, -500.0, 150.0, 1), 1.0, 0.01);
}

TEST(Biegebemessung, RingsByHand) {
  // Circle R 0.5, bars on R 0.42: uniform −2 ‰ gives π/4·17000 from the
  // concrete (the 128-gon has the circle's area) and As·400000 from the
  // bars; N −15000 needs As = (15000 − 13351.77)/400000.
  Schichtenquerschnitt q = Balken();
  Set_Kreisring_Schichten(&q, 0.5, 0.0);
  q.r_bewehrung_aussen = 0.42;
  q.r_bewehrung_innen = 0.0;
  Bemessungsergebnis e{};
  ASSERT_EQ(Calc_Biegebemessung(&q, -15000.0, 0.0, 1.0, kModusRing, &e), 0);
  EXPECT_NEAR(e.as_gesamt, (15000.0 - std::numbers::pi / 4.0 * 17000.0) / 400000.0, 1e-7);
  EXPECT_EQ(e.as_oben, 0.0);
  EXPECT_EQ(e.anteil_innenring, 0.0);
  EXPECT_TRUE(q.bemessung_flags & kFlagRinge);
  EXPECT_NEAR(q.z_bewehrung_unten, q.z_schwerpunkt + 0.42, 1e-12);
  EXPECT_EQ(Get_Bemessungszustand()->anzahl_bemessungslagen, 32);

  // Pure tension: all 32 bars at yield.
  ASSERT_EQ(Calc_Biegebemessung(&q, 1000.0, 0.0, 1.0, kModusRing, &e), 0);
  EXPECT_NEAR(e.as_gesamt, 1000.0 / 434783.0, 1e-8);

  // Bending: the 32 bars of as_gesamt/32 carry the action at factor 1.
  ASSERT_EQ(Calc_Biegebemessung(&q, -1000.0, 1500.0, 1.0, kModusRing, &e), 0);
  const Bemessungszustand* z = Get_Bemessungszustand();
  std::vector<double> A(32, e.as_gesamt / 32.0), zz(32);
  for (int k = 0; k < 32; ++k) zz[k] = z->lage[k].z;
  EXPECT_GT(e.as_gesamt, 0.001);
  EXPECT_NEAR(Faktor(z->q, A, zz, -1000.0, 1500.0, 1), 1.0, 0.01);
  // The plain circle carries (−2000, 600) at a factor above 1: no bars.
  ASSERT_EQ(Calc_Biegebemessung(&q, -2000.0, 600.0, 1.0, kModusRing, &e), 0);
  EXPECT_EQ(e.as_gesamt, 0.0);
  EXPECT_GT(Faktor(z->q, {}, {}, -2000.0, 600.0, 1), 1.0);

  // Mode 3 with a full inner ring and no action: 64 layers, share 1, no area.
  q.bemessung_flags = 0;
  q.anteil_innenring = 1.0;
  q.r_bewehrung_innen = 0.3;
  ASSERT_EQ(Calc_Biegebemessung(&q, 0.0, 0.0, 1.0, kModusZweiRinge, &e), 0);
  EXPECT_EQ(z->anzahl_bemessungslagen, 64);
  EXPECT_EQ(e.anteil_innenring, 1.0);
  EXPECT_EQ(e.as_oben, 0.0);
  EXPECT_EQ(e.as_unten, 0.0);
  EXPECT_NEAR(e.as_gesamt, 0.0, 1e-9);
}

// The bored pile's ring as the design driver sets it up: D 0.88 m (the
// centroid at its middle), C20/25 to DIN 1045-1 (fcd = 0.85·20/1.5 =
// 11.333 MPa), 32 bars of BSt 500 (fyd = 500/1.15 MPa, k 1.05, εsu 25 ‰) on
// r 0.39 m.
Schichtenquerschnitt Pfahlring() {
  Schichtenquerschnitt q = Balken();
  Set_Kreisring_Schichten(&q, 0.44, 0.0);
  q.z_schwerpunkt = 0.44;
  q.beton.fc = 0.85 * 20000.0 / 1.5;
  q.r_bewehrung_aussen = 0.39;
  q.r_bewehrung_innen = 0.0;
  q.bemessung_parameter = 100.0;
  for (Stahllinie* s : {&q.stahl_oben, &q.stahl_unten, &q.stahl_stab, &q.stahl_lage}) {
    s->fy = s->fy_d = 500000.0 / 1.15;
    s->k = s->k_d = 1.05;
    s->eps_grenz = s->fy / s->es;
  }
  return q;
}

TEST(Biegebemessung, RingWhoseDesignPlaneLiesInANarrowBand) {
  // Two design rows of a pile (kN, kNm). The design plane is −3.5 ‰ /
  // +3.50 ‰: there the 32 bars' stresses cancel in N (Σσ = 0), so the
  // concrete carries N alone and the bars add only a couple. The planes at
  // which equal bars balance N (area n_rest/Σσ > 0) form a band a few 1e-6
  // of the bottom strain wide, between the zero of Σσ and that of N − N_c;
  // for exactly these forces it lay between two planes of every walk, while
  // 0.1 % more or less found it.
  // By hand at −3.5 ‰ / +3.5 ‰ (neutral axis at the centre): the half
  // circle under the parabola-rectangle law, summed in 40000 strips, gives
  // N_c = −2624.7 kN (≈ N) and M_c = 592.84 kNm about the centre; the bars
  // at y = 0.39·sin(kπ/16), strained 3.5 ‰·y/0.44 (elastic below y =
  // 0.2733, beyond fyd·(1 + 0.05·(ε − εyd)/(εsu − εyd))), give
  // Σσ·y = 3 155 313 kN/m; As = 32·(M − M_c)/Σσy = 32·(1359.23 −
  // 592.84)/3155313 = 77.72 cm². The second row: 32·(931.96 −
  // 592.84)/3155313 = 34.39 cm².
  struct Fall {
    const char* name;
    double N, M, As_cm2;
  };
  const Fall faelle[] = {
      {"z 3.95", -2623.5452838110764, 1359.231102202313, 77.72},
      {"z 6.35", -2623.8397576898265, 931.95590152203988, 34.39},
  };
  for (const Fall& f : faelle) {
    double vorher = 0.0;
    // Smaller and larger forces of the same direction: each is designed,
    // and the area grows with the forces.
    for (double s : {0.99, 0.999, 1.0, 1.001, 1.01}) {
      Reset_All_State();
      Schichtenquerschnitt q = Pfahlring();
      Bemessungsergebnis e{};
      ASSERT_EQ(Calc_Biegebemessung(&q, s * f.N, s * f.M, 1.0, kModusRing, &e), 0)
          << f.name << " × " << s;
      EXPECT_GT(e.as_gesamt, vorher) << f.name << " × " << s;
      vorher = e.as_gesamt;
      const Bemessungszustand* z = Get_Bemessungszustand();
      std::vector<double> A(32, e.as_gesamt / 32.0), zz(32);
      for (int k = 0; k < 32; ++k) zz[k] = z->lage[k].z;
      EXPECT_NEAR(Faktor(z->q, A, zz, s * f.N, s * f.M, 1), 1.0, 0.005) << f.name << " × " << s;
      if (s == 1.0) {
        EXPECT_NEAR(e.as_gesamt * 1e4, f.As_cm2, 0.1) << f.name;
        EXPECT_NEAR(e.eps_oben, -0.0035, 1e-9) << f.name;
        EXPECT_NEAR(e.eps_unten, 0.0035, 5e-6) << f.name;
      }
    }
  }
}

TEST(Biegebemessung, RingLayoutBelongsToItsRecord) {
  // Bit 4 set on a record whose layout the state no longer holds (another
  // record was designed in between): the layout is built again.
  Schichtenquerschnitt a = Balken(), b = Balken();
  Set_Kreisring_Schichten(&a, 0.5, 0.0);
  a.r_bewehrung_aussen = 0.42;
  Set_Kreisring_Schichten(&b, 0.5, 0.0);
  b.r_bewehrung_aussen = 0.42;
  Bemessungsergebnis e{};
  ASSERT_EQ(Calc_Biegebemessung(&a, -15000.0, 0.0, 1.0, kModusRing, &e), 0);
  Schichtenquerschnitt rechteck = Balken();
  ASSERT_EQ(Calc_Biegebemessung(&rechteck, 0.0, 200.0, 1.0, kModusZweilagig, &e), 0);
  EXPECT_EQ(Get_Bemessungszustand()->anzahl_bemessungslagen, 2);
  ASSERT_EQ(Calc_Biegebemessung(&a, -15000.0, 0.0, 1.0, kModusRing, &e), 0);
  EXPECT_EQ(Get_Bemessungszustand()->anzahl_bemessungslagen, 32);
  EXPECT_NEAR(e.as_gesamt, (15000.0 - std::numbers::pi / 4.0 * 17000.0) / 400000.0, 1e-7);
  // A ring of another radius on the same record is built anew as well.
  a.r_bewehrung_aussen = 0.30;
  ASSERT_EQ(Calc_Biegebemessung(&a, 0.0, 300.0, 1.0, kModusRing, &e), 0);
  EXPECT_NEAR(Get_Bemessungszustand()->lage[8].z, a.z_schwerpunkt + 0.30, 1e-12);
  // So is one around a moved centroid: the bars keep their distance from it
  // (bar 8 of 32 lies at sin(π/2), right below the centroid).
  a.z_schwerpunkt += 0.1;
  ASSERT_EQ(Calc_Biegebemessung(&a, 0.0, 300.0, 1.0, kModusRing, &e), 0);
  EXPECT_NEAR(Get_Bemessungszustand()->lage[8].z, a.z_schwerpunkt + 0.30, 1e-12);
  EXPECT_NEAR(a.z_bewehrung_unten, a.z_schwerpunkt + 0.30, 1e-12);
}

TEST(Biegebemessung, MinimumReinforcement) {
  // 0.5 % of 0.30 × 0.50: A_min = 0.00075 m², all in the bottom layer for
  // M > 0 when nothing was designed. With M twice the moment that 0.00075
  // resists (x = 326.09/(17/21·0.3·17000) = 0.078986, M_R = 326.09·(0.45 −
  // ka·x) = 136.03) the trial reaches λ = 0.5, so the ratio doubles.
  Schichtenquerschnitt q = Balken();
  q.mindestbewehrung_prozent = 0.5;
  const double x = 0.00075 * 434783.0 / (17.0 / 21.0 * 0.3 * 17000.0);
  const double M_R = 0.00075 * 434783.0 * (0.45 - 99.0 / 238.0 * x);
  double A[2] = {0.0, 0.0};
  const double z[2] = {0.05, 0.45};
  Bemessungsergebnis e{};
  EXPECT_EQ(Check_Mindestbewehrung(&q, A, z, 0, 1, 2, 0.0, 2.0 * M_R, 0, 1.0, &e), 0);
  EXPECT_EQ(A[0], 0.0);
  EXPECT_NEAR(A[1], 0.0015, 1e-7);
  EXPECT_TRUE(e.status & kStatusMindestbewehrung);
  EXPECT_GT(e.gamma, 0.9);

  // Existing bars alone meet the ratio: nothing changes.
  q.anzahl_lagen = 1, q.as_lage[0] = 0.0008, q.z_lage[0] = 0.45;
  double B[2] = {0.0001, 0.0002};
  Bemessungsergebnis f{};
  EXPECT_EQ(Check_Mindestbewehrung(&q, B, z, 0, 1, 2, 0.0, 50.0, 0, 1.0, &f), 0);
  EXPECT_EQ(B[0], 0.0001);
  EXPECT_EQ(B[1], 0.0002);
  EXPECT_EQ(f.status, 0);
}

TEST(Biegebemessung, LayerAreasOnAPlane) {
  Schichtenquerschnitt q = Balken();
  double nc, mc, a1, a2;
  // Both layers yielded in tension, no concrete: N 600 at the axis is
  // shared equally.
  EXPECT_NEAR(Calc_Lagenflaechen_Aus_Dehnung(&q, 0.0, 600.0, 0.01, 0.01, &nc, &mc, &a1, &a2), 1.0,
              1e-12);
  EXPECT_NEAR(a1, 300.0 / 434783.0, 1e-12);
  EXPECT_NEAR(a2, 300.0 / 434783.0, 1e-12);
  EXPECT_EQ(nc, 0.0);
  // All of it at the top layer: as_2 = 0 gives 1e10.
  EXPECT_EQ(Calc_Lagenflaechen_Aus_Dehnung(&q, -20.0, 100.0, 0.01, 0.01, &nc, &mc, &a1, &a2), 1e10);
  EXPECT_NEAR(a1, 100.0 / 434783.0, 1e-12);
}

TEST(Biegebemessung, VariableFactorAndFailures) {
  Schichtenquerschnitt q = Balken();
  Bemessungsergebnis e{};
  // Without a given factor the two-layer design reaches the variable one of
  // its steel strain (1.75 beyond 3 ‰).
  ASSERT_LE(Calc_Biegebemessung(&q, 0.0, 100.0, 0.0, kModusZweilagig, &e), 0);
  EXPECT_NEAR(e.gamma, Gamma_Variabel(e.eps_lage_unten), 1e-9);
  EXPECT_NEAR(Faktor(q, {e.as_oben, e.as_unten}, {0.05, 0.45}, 0.0, 100.0, 0), e.gamma, 0.01);
  // The same for the equal-area designs: symmetric layers and a ring.
  ASSERT_LE(Calc_Biegebemessung(&q, -500.0, 150.0, 0.0, kModusSymmetrisch, &e), 0);
  EXPECT_NEAR(e.gamma, Gamma_Variabel(e.eps_lage_unten), 1e-9);
  EXPECT_NEAR(Faktor(q, {e.as_oben, e.as_unten}, {0.05, 0.45}, -500.0, 150.0, 1), e.gamma,
              0.01 * e.gamma);
  Schichtenquerschnitt kreis = Balken();
  Set_Kreisring_Schichten(&kreis, 0.5, 0.0);
  kreis.r_bewehrung_aussen = 0.42;
  ASSERT_EQ(Calc_Biegebemessung(&kreis, -1000.0, 1000.0, 0.0, kModusRing, &e), 0);
  EXPECT_NEAR(e.gamma, Gamma_Variabel(e.eps_lage_unten), 1e-9);
  const Bemessungszustand* z = Get_Bemessungszustand();
  std::vector<double> A(32, e.as_gesamt / 32.0), zz(32);
  for (int k = 0; k < 32; ++k) zz[k] = z->lage[k].z;
  EXPECT_NEAR(Faktor(z->q, A, zz, -1000.0, 1000.0, 1), e.gamma, 0.01 * e.gamma);

  // Too many layers: refused with the failure pattern.
  q.anzahl_lagen = 51;
  EXPECT_EQ(Calc_Biegebemessung(&q, 0.0, 100.0, 1.0, kModusZweilagig, &e), 1);
  EXPECT_EQ(e.as_gesamt, -1.0);
  EXPECT_EQ(Calc_Biegebemessung(&q, 0.0, 100.0, 1.0, kModusSymmetrisch, &e), 1);
}

TEST(Biegebemessung, StepsCalledDirectly) {
  // The minimum-total strategy (off in the design) finds the same single
  // bottom layer as the two-layer design for pure bending.
  Schichtenquerschnitt q = Balken();
  Bemessungszustand* z = Get_Bemessungszustand();
  z->q = q;
  z->anzahl_bemessungslagen = 2;
  Bemessungsergebnis e{};
  ASSERT_EQ(Calc_Bewehrung_Minimalsumme(&e, 0.0, 200.0, 1.0), 0);
  EXPECT_NEAR(e.as_unten * 1e4, 11.51, 0.05);
  EXPECT_NEAR(e.as_oben, 0.0, 1e-6);

  // The symmetric design by strain domains, on its own: symmetric areas
  // that carry the action.
  z->lage[0] = {q.stahl_stab, 0.05, 0.0};
  z->lage[1] = {q.stahl_stab, 0.45, 0.0};
  ASSERT_LE(Calc_Symmetrische_Bewehrung(2, &e, -500.0, 150.0, 1.0), 0);
  EXPECT_NEAR(Faktor(q, {e.as_oben, e.as_unten}, {0.05, 0.45}, -500.0, 150.0, 1), 1.0, 0.01);
  // N = M = 0: nothing, factor 1e100.
  EXPECT_EQ(Calc_Symmetrische_Bewehrung(2, &e, 0.0, 0.0, 1.0), 0);
  EXPECT_EQ(e.as_gesamt, 0.0);
  EXPECT_EQ(e.gamma, 1e100);
}

// Equal-area bars designed again on the same working copy, after one on
// other depths and after a fresh start: the same result byte for byte, the
// fields the design does not write left as the caller had them.
TEST(Biegebemessung, EqualAreasAgainOnTheSameOrOtherDepths) {
  Reset_All_State();
  const Schichtenquerschnitt q = Balken();
  const double N = -500.0, M = 150.0;
  struct Tiefen {
    const char* name;
    double oben, unten;
  };
  const Tiefen tiefen[] = {{"the record's layers", 0.05, 0.45}, {"the bottom layer higher", 0.05, 0.40}};
  auto design = [&](const Tiefen& t, int* code) {
    Bemessungszustand* z = Get_Bemessungszustand();
    z->q = q;
    z->q.anzahl_lagen = 0;
    z->anzahl_bemessungslagen = 2;
    z->lage[0] = {q.stahl_stab, t.oben, 0.0};
    z->lage[1] = {q.stahl_stab, t.unten, 0.0};
    Bemessungsergebnis e;
    std::memset(&e, 0x5A, sizeof e);  // fields the design leaves alone keep this
    *code = Calc_Bemessung_Stabflaeche(2, &e, N, M, 1.0);
    return e;
  };
  int fresh_code[2];
  Bemessungsergebnis fresh[2];
  for (int i = 0; i < 2; ++i) {
    Reset_All_State();
    fresh[i] = design(tiefen[i], &fresh_code[i]);
    EXPECT_EQ(fresh_code[i], 0) << tiefen[i].name;
    EXPECT_NEAR(Faktor(q, {fresh[i].as_oben, fresh[i].as_unten}, {tiefen[i].oben, tiefen[i].unten}, N,
                       M, 1),
                1.0, 0.01)
        << tiefen[i].name;
  }
  EXPECT_NE(fresh[0].as_gesamt, fresh[1].as_gesamt);
  Reset_All_State();
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 2; ++i) {
      int code;
      const Bemessungsergebnis e = design(tiefen[i], &code);
      EXPECT_EQ(code, fresh_code[i]) << tiefen[i].name << ", pass " << pass;
      EXPECT_EQ(std::memcmp(&e, &fresh[i], sizeof e), 0) << tiefen[i].name << ", pass " << pass;
    }
  Reset_All_State();
}

// An end asked from outside (SIGTERM) while nobody can answer is taken
// within the design's walks over strain planes, not after them: the process
// ends with its status instead of walking on.
TEST(Biegebemessung, AnEndAskedFromOutsideIsTakenWithinTheWalks) {
  const Schichtenquerschnitt q = Balken();
  const auto ends = [](const char* name, const std::function<void()>& run) {
    Reset_All_State();
    Vuk_Request_Termination();
    try {
      run();
      ADD_FAILURE() << name << ": the walk went on";
    } catch (const VukProcessExit& e) {
      EXPECT_EQ(e.status, kVukTerminatedStatus) << name;
    }
    EXPECT_FALSE(Vuk_Termination_Pending()) << name;
  };
  ends("design of the bars", [&] {
    Bemessungszustand* z = Get_Bemessungszustand();
    z->q = q;
    z->q.anzahl_lagen = 0;
    z->anzahl_bemessungslagen = 2;
    z->lage[0] = {q.stahl_stab, 0.05, 0.0};
    z->lage[1] = {q.stahl_stab, 0.45, 0.0};
    Bemessungsergebnis e{};
    Calc_Bemessung_Stabflaeche(2, &e, -500.0, 150.0, 1.0);
  });
  ends("load factor", [&] { Faktor(q, {0.001, 0.001}, {0.05, 0.45}, -500.0, 150.0, 1); });
  Reset_All_State();
}

TEST(Biegebemessung, ExistingBars) {
  // 5 cm² already at the bottom: the design with them needs less than the
  // 11.51 cm² without, so it is taken and reports the bar; the bars and the
  // design carry the action together at factor 1.
  Schichtenquerschnitt q = Balken();
  q.anzahl_lagen = 1, q.as_lage[0] = 0.0005, q.z_lage[0] = 0.45;
  Bemessungsergebnis e{};
  ASSERT_EQ(Calc_Biegebemessung(&q, 0.0, 200.0, 1.0, kModusZweilagig, &e), 0);
  EXPECT_EQ(e.anzahl_staebe, 1);
  EXPECT_EQ(e.as_stab[0], 0.0005);
  EXPECT_EQ(e.z_stab[0], 0.45);
  EXPECT_NEAR(e.as_unten, 0.0011512 - 0.0005, 2e-6);
  Schichtenquerschnitt ohne = q;
  ohne.anzahl_lagen = 0;
  EXPECT_NEAR(Faktor(ohne, {e.as_oben, e.as_unten + 0.0005}, {0.05, 0.45}, 0.0, 200.0, 0), 1.0,
              2e-3);

  // A bar at the top, in the compression zone, still lowers the bottom area
  // a little: the smaller total wins, the bar is reported.
  q.as_lage[0] = 0.002, q.z_lage[0] = 0.05;
  ASSERT_LE(Calc_Biegebemessung(&q, 0.0, 200.0, 1.0, kModusZweilagig, &e), 0);
  EXPECT_EQ(e.anzahl_staebe, 1);
  EXPECT_EQ(e.as_stab[0], 0.002);
  EXPECT_LT(e.as_unten * 1e4, 11.51);
  EXPECT_GT(e.as_unten * 1e4, 10.0);
}

TEST(Biegebemessung, InnerRingRaisedForTheOuterLimit) {
  Schichtenquerschnitt q = Balken();
  Set_Kreisring_Schichten(&q, 0.5, 0.0);
  // Radii given the wrong way round: swapped in the record.
  q.r_bewehrung_aussen = 0.30;
  q.r_bewehrung_innen = 0.42;
  q.anteil_innenring = 0.25;
  Bemessungsergebnis e{};
  ASSERT_EQ(Calc_Biegebemessung(&q, -1000.0, 1500.0, 1.0, kModusZweiRinge, &e), 0);
  EXPECT_EQ(q.r_bewehrung_aussen, 0.42);
  EXPECT_EQ(q.r_bewehrung_innen, 0.30);
  EXPECT_EQ(e.anteil_innenring, 0.25);
  EXPECT_EQ(Get_Bemessungszustand()->anzahl_bemessungslagen, 40);
  const double gesamt = e.as_gesamt;

  // The outer ring may hold 2/3 of that: the inner share grows until the
  // outer part total/(1 + share) fits.
  q.as_max_aussenring = gesamt / 1.5;
  ASSERT_EQ(Calc_Biegebemessung(&q, -1000.0, 1500.0, 1.0, kModusZweiRinge, &e), 0);
  EXPECT_GE(e.anteil_innenring, 0.45);
  EXPECT_LE(e.as_gesamt / (1.0 + e.anteil_innenring), q.as_max_aussenring + 1e-12);
  EXPECT_EQ(Get_Bemessungszustand()->anzahl_bemessungslagen,
            32 + static_cast<int>(32.0 * e.anteil_innenring + 0.5));
  q.anteil_innenring = 0.25;

  // A limit no share up to 1 can meet: code 2, failure pattern, bit 4 off.
  q.as_max_aussenring = 1e-6;
  EXPECT_EQ(Calc_Biegebemessung(&q, -1000.0, 1500.0, 1.0, kModusZweiRinge, &e), 2);
  EXPECT_EQ(e.as_gesamt, -1.0);
  EXPECT_FALSE(q.bemessung_flags & kFlagRinge);
}

// A design asked again with the same record, forces and mode is taken from
// the ones already made: the result, the record and the design state are
// byte for byte those of a design made afresh, also with other designs in
// between and in every mode.
TEST(Biegebemessung, RepeatedDesignEqualsAFreshOne) {
  struct Fall {
    const char* name;
    double N, M;
    int modus;
  };
  const Fall faelle[] = {{"two layers", 0.0, 200.0, kModusZweilagig},
                         {"two layers, compression, negative moment", -800.0, -120.0, kModusZweilagig},
                         {"symmetric", -500.0, 150.0, kModusSymmetrisch},
                         {"ring", -1000.0, 1500.0, kModusRing},
                         {"two rings", -1000.0, 1500.0, kModusZweiRinge},
                         {"ring, no bars", -2000.0, 600.0, kModusRing}};
  auto section = [](int modus) {
    Schichtenquerschnitt q = Balken();
    if (modus == kModusRing || modus == kModusZweiRinge) {
      Set_Kreisring_Schichten(&q, 0.5, 0.0);
      q.r_bewehrung_aussen = 0.42;
      q.r_bewehrung_innen = 0.3;
    }
    return q;
  };
  struct Ausgang {
    int code;
    Bemessungsergebnis e;
    Schichtenquerschnitt q;
    Bemessungszustand z;
  };
  static Schichtenquerschnitt record;  // one record, as a verification point has
  auto design = [&](const Fall& f) {
    Ausgang a{};
    record = section(f.modus);
    a.code = Calc_Biegebemessung(&record, f.N, f.M, 1.0, f.modus, &a.e);
    a.q = record;
    a.z = *Get_Bemessungszustand();
    return a;
  };
  auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  int gespiegelt = 0, druckzone = 0;
  for (const Fall& f : faelle) {
    Reset_All_State();
    const Ausgang fresh = design(f);
    gespiegelt += (fresh.z.q.bemessung_flags & kFlagGespiegelt) != 0;
    druckzone += (fresh.z.q.bemessung_flags & kFlagDruckzone) != 0;
    for (const Fall& other : faelle) design(other);
    const Ausgang again = design(f);
    EXPECT_EQ(again.code, fresh.code) << f.name;
    EXPECT_TRUE(same(again.e, fresh.e)) << f.name;
    EXPECT_TRUE(same(again.q, fresh.q)) << f.name;
    EXPECT_EQ(again.z.anzahl_bemessungslagen, fresh.z.anzahl_bemessungslagen) << f.name;
    // The design layers in use (a design writes none beyond their number).
    EXPECT_EQ(std::memcmp(again.z.lage, fresh.z.lage, fresh.z.anzahl_bemessungslagen * sizeof fresh.z.lage[0]), 0)
        << f.name;
    EXPECT_TRUE(same(again.z.q, fresh.z.q)) << f.name;
    // The two-layer caches, where the working copy says they hold.
    if (fresh.z.q.bemessung_flags & kFlagGespiegelt)
      EXPECT_TRUE(same(again.z.gespiegelt, fresh.z.gespiegelt)) << f.name;
    if (fresh.z.q.bemessung_flags & kFlagDruckzone) {
      EXPECT_TRUE(same(again.z.dz_querschnitt, fresh.z.dz_querschnitt)) << f.name;
      EXPECT_TRUE(same(again.z.dz_oben, fresh.z.dz_oben)) << f.name;
      EXPECT_TRUE(same(again.z.dz_unten, fresh.z.dz_unten)) << f.name;
      EXPECT_TRUE(same(again.z.dz_grenzen, fresh.z.dz_grenzen)) << f.name;
    }
  }
  EXPECT_GT(gespiegelt, 0) << "no case leaves the mirrored copy";
  EXPECT_GT(druckzone, 0) << "no case leaves the compression-zone input";
  Reset_All_State();
}

// The rows of a point come again in the same order, more of them than a few
// hundred: a second pass gives every design byte for byte as the first, and
// as a fresh process does, also once the oldest designs have been given up.
TEST(Biegebemessung, ManyRowsPassedTwiceEqualFreshDesigns) {
  Reset_All_State();
  static Schichtenquerschnitt record;  // one record, as a verification point has
  const Schichtenquerschnitt start = Balken();
  struct Ausgang {
    int code;
    Bemessungsergebnis e;
    Schichtenquerschnitt q;
  };
  auto design = [&](int row) {
    Ausgang a{};
    record = start;
    a.code = Calc_Biegebemessung(&record, -200.0 - 0.5 * row, 120.0 + 0.25 * row, 1.0, kModusZweilagig, &a.e);
    a.q = record;
    return a;
  };
  auto same = [](const Ausgang& x, const Ausgang& y) {
    return x.code == y.code && std::memcmp(&x.e, &y.e, sizeof x.e) == 0 &&
           std::memcmp(&x.q, &y.q, sizeof x.q) == 0;
  };
  const int rows = 1700;
  std::vector<Ausgang> erste;
  for (int r = 0; r < rows; ++r) erste.push_back(design(r));
  for (int r = 0; r < rows; ++r) EXPECT_TRUE(same(design(r), erste[static_cast<size_t>(r)])) << "row " << r;
  for (int r = 0; r < rows; r += 149) {
    Reset_All_State();
    EXPECT_TRUE(same(design(r), erste[static_cast<size_t>(r)])) << "fresh, row " << r;
  }
  Reset_All_State();
}

// A ring record whose layer depth the caller moves while bit 4 stays set:
// the design keeps the layout, and with it the moved depth, only while the
// layout is still the record's; once another record was designed the layout
// is built again and the depth put back. A design kept from before must not
// answer for the other case.
TEST(Biegebemessung, MovedLayerDepthFollowsTheLayoutNotAKeptDesign) {
  Reset_All_State();
  auto ring = [] {
    Schichtenquerschnitt q = Balken();
    Set_Kreisring_Schichten(&q, 0.5, 0.0);
    q.r_bewehrung_aussen = 0.42;
    return q;
  };
  static Schichtenquerschnitt a, b;  // records live as long as a point does
  a = ring();
  b = ring();
  const double N = -1000.0, M = 1500.0;
  Bemessungsergebnis gebaut{}, behalten{}, e{};
  ASSERT_EQ(Calc_Biegebemessung(&a, N, M, 1.0, kModusRing, &gebaut), 0);
  const double z_unten = a.z_bewehrung_unten;
  ASSERT_EQ(z_unten, a.z_schwerpunkt + 0.42);
  // The layout is a's: the moved depth stays and the bottom layer's strain is
  // read there (strain linear over the section's depth).
  a.z_bewehrung_unten = z_unten - 0.05;
  const Schichtenquerschnitt verschoben = a;
  ASSERT_EQ(Calc_Biegebemessung(&a, N, M, 1.0, kModusRing, &behalten), 0);
  EXPECT_EQ(a.z_bewehrung_unten, z_unten - 0.05);
  EXPECT_NEAR(behalten.eps_lage_unten,
              behalten.eps_oben + (behalten.eps_unten - behalten.eps_oben) * (z_unten - 0.05) / a.hoehe, 1e-12);
  EXPECT_NE(behalten.eps_lage_unten, gebaut.eps_lage_unten);

  // Another record in between: the same moved record is laid out anew, so
  // it gets the first design back, depth and all.
  ASSERT_EQ(Calc_Biegebemessung(&b, N, M, 1.0, kModusRing, &e), 0);
  a = verschoben;
  ASSERT_EQ(Calc_Biegebemessung(&a, N, M, 1.0, kModusRing, &e), 0);
  EXPECT_EQ(a.z_bewehrung_unten, z_unten);
  EXPECT_EQ(std::memcmp(&e, &gebaut, sizeof e), 0);

  // And with the layout a's again, the moved depth is kept once more.
  a = verschoben;
  ASSERT_EQ(Calc_Biegebemessung(&a, N, M, 1.0, kModusRing, &e), 0);
  EXPECT_EQ(a.z_bewehrung_unten, z_unten - 0.05);
  EXPECT_EQ(std::memcmp(&e, &behalten, sizeof e), 0);
  Reset_All_State();
}

// Records made anew for each run lie at other addresses with the same
// bytes: a design kept for one answers its twin, and leaves the ring layout
// as the twin's own, as a design of the twin itself does: the twin's moved
// depth is then kept, as in a fresh process.
TEST(Biegebemessung, AKeptDesignLeavesTheLayoutAsTheTwinRecordsOwn) {
  auto ring = [] {
    Schichtenquerschnitt q = Balken();
    Set_Kreisring_Schichten(&q, 0.5, 0.0);
    q.r_bewehrung_aussen = 0.42;
    return q;
  };
  const double N = -1000.0, M = 1500.0;
  static Schichtenquerschnitt a, b, c;
  // Fresh: c designed, its depth moved, designed again.
  Reset_All_State();
  c = ring();
  Bemessungsergebnis frisch{}, e{};
  ASSERT_EQ(Calc_Biegebemessung(&c, N, M, 1.0, kModusRing, &e), 0);
  const double z_unten = c.z_bewehrung_unten;
  c.z_bewehrung_unten = z_unten - 0.05;
  ASSERT_EQ(Calc_Biegebemessung(&c, N, M, 1.0, kModusRing, &frisch), 0);
  ASSERT_EQ(c.z_bewehrung_unten, z_unten - 0.05);

  // The same with b after its twin a.
  Reset_All_State();
  a = ring();
  b = ring();
  Bemessungsergebnis ea{}, eb{}, behalten{};
  ASSERT_EQ(Calc_Biegebemessung(&a, N, M, 1.0, kModusRing, &ea), 0);
  ASSERT_EQ(Calc_Biegebemessung(&b, N, M, 1.0, kModusRing, &eb), 0);
  EXPECT_EQ(std::memcmp(&ea, &eb, sizeof ea), 0);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  b.z_bewehrung_unten = z_unten - 0.05;
  ASSERT_EQ(Calc_Biegebemessung(&b, N, M, 1.0, kModusRing, &behalten), 0);
  EXPECT_EQ(b.z_bewehrung_unten, z_unten - 0.05);
  EXPECT_EQ(std::memcmp(&behalten, &frisch, sizeof behalten), 0);
  Reset_All_State();
}

}  // namespace bemess_test
