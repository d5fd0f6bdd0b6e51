#include "stbnch/traglast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/vukstate.h"
#include "stbnch/schnitt.h"
#include "stbnch/testing/schicht_fixtures.h"

namespace traglast_test {

using stbnch_testing::Platte;
const double* const kA = stbnch_testing::kZweiStaebeA;
const double* const kZ = stbnch_testing::kZweiStaebeZ;

TEST(Traglastfaktor, NoActionAndCapacities) {
  const Schichtenquerschnitt q = Platte();
  double f = -1, eo = -1, eu = -1;
  EXPECT_EQ(Calc_Traglastfaktor(&q, kA, kZ, 2, 0.0, 5e-6, 0, &f, &eo, &eu), 0);
  EXPECT_EQ(f, 1e100);
  EXPECT_EQ(eo, 0.0);
  EXPECT_EQ(eu, 0.0);
  std::vector<double> A(65, 0.0001), z(65, 0.1);
  EXPECT_EQ(Calc_Traglastfaktor(&q, A.data(), z.data(), 65, -100.0, 10.0, 0, &f, &eo, &eu), 1);
  EXPECT_EQ(f, 0.0);
}

TEST(Traglastfaktor, PureBendingByHand) {
  // One bar 0.001 m² at 0.16, εsu 0.025, M 50: the steel yields (500 kN),
  // the parabola-rectangle block (α = 17/21, ka = 99/238 at εcu 3.5 ‰) gives
  // x = 500/(17/21·17500) = 0.035294 and M_R = 500·(0.16 − ka·x) = 72.659.
  Schichtenquerschnitt q = Platte();
  q.stahl_stab.eps_su = 0.025;
  const double A[1] = {0.001}, z[1] = {0.16};
  const double x = 500.0 / (17.0 / 21.0 * 17500.0);
  const double lambda = 500.0 * (0.16 - 99.0 / 238.0 * x) / 50.0;
  double f, eo, eu;
  ASSERT_EQ(Calc_Traglastfaktor(&q, A, z, 1, 0.0, 50.0, 1, &f, &eo, &eu), 0);
  EXPECT_NEAR(f, lambda, 2e-4);
  EXPECT_NEAR(f, 1.4532, 1e-4);
  EXPECT_NEAR(eo, -0.0035, 1e-9);
  // Neutral axis at x: εu = 0.0035·(0.2 − x)/x.
  EXPECT_NEAR(eu, 0.0035 * (0.2 - x) / x, 2e-5);

  // The mirror image: the bar at 0.04, M −50.
  const double z_oben[1] = {0.04};
  ASSERT_EQ(Calc_Traglastfaktor(&q, A, z_oben, 1, 0.0, -50.0, 1, &f, &eo, &eu), 0);
  EXPECT_NEAR(f, 1.4532, 1e-4);
  EXPECT_NEAR(eu, -0.0035, 1e-9);

  // The same bar as the record's own layer, without a bar list.
  q.anzahl_lagen = 1, q.as_lage[0] = 0.001, q.z_lage[0] = 0.16;
  q.stahl_lage.eps_su = q.stahl_unten.eps_su = 0.025;
  ASSERT_EQ(Calc_Traglastfaktor_Ohne_Stabliste(&q, 0.0, 50.0, 0, &f, &eo, &eu), 0);
  EXPECT_NEAR(f, 1.4532, 1e-4);
}

TEST(Traglastfaktor, SearchesWithoutBarsRepeatedAndOnAChangedSection) {
  // The searches without bars keep the section forces of their planes for
  // the next searches on the same sections: a repeated search gives what a
  // fresh process gives, and a section changed in place (same address) is
  // computed anew, also when it changes back. Rows: the general walk, bending alone, axial force alone.
  struct Fall {
    const char* name;
    double N, M;
  };
  const Fall faelle[] = {
      {"N and M", -300.0, 40.0}, {"M alone", 0.0, 50.0}, {"N alone", -800.0, 0.0}};
  struct Ergebnis {
    int r;
    double f, eo, eu;
  };
  for (const Fall& c : faelle) {
    Schichtenquerschnitt q = Platte();
    q.anzahl_lagen = 1, q.as_lage[0] = 0.001, q.z_lage[0] = 0.16;
    q.stahl_lage.eps_su = q.stahl_unten.eps_su = 0.025;
    auto rechnen = [&] {
      Ergebnis e;
      e.r = Calc_Traglastfaktor_Ohne_Stabliste(&q, c.N, c.M, 0, &e.f, &e.eo, &e.eu);
      return e;
    };
    auto gleich = [&](const Ergebnis& a, const Ergebnis& b, const char* was) {
      EXPECT_EQ(a.r, b.r) << c.name << ", " << was;
      EXPECT_EQ(a.f, b.f) << c.name << ", " << was;
      EXPECT_EQ(a.eo, b.eo) << c.name << ", " << was;
      EXPECT_EQ(a.eu, b.eu) << c.name << ", " << was;
    };
    Reset_All_State();
    const Ergebnis frisch = rechnen();
    ASSERT_EQ(frisch.r, 0) << c.name;
    gleich(rechnen(), frisch, "repeated");
    const double fc = q.beton.fc;
    q.beton.fc = 25000.0;
    const Ergebnis geaendert = rechnen();
    EXPECT_NE(geaendert.f, frisch.f) << c.name;
    // Back and forth between the two: each keeps its own planes.
    q.beton.fc = fc;
    gleich(rechnen(), frisch, "back to the first section");
    q.beton.fc = 25000.0;
    gleich(rechnen(), geaendert, "the second section again");
    Reset_All_State();
    gleich(geaendert, rechnen(), "changed in place");
  }
}

TEST(Traglastfaktor, PlainSlabHasNoBendingCapacity) {
  // Without steel and concrete tension only the force-free plane has N_R = 0:
  // its factor 0 is rejected in every pass, and the result is 0 with zero
  // outputs (the callers fail a zero factor).
  const Schichtenquerschnitt q = Platte();
  double f = -1, eo = -1, eu = -1;
  EXPECT_EQ(Calc_Traglastfaktor(&q, nullptr, nullptr, 0, 0.0, 50.0, 0, &f, &eo, &eu), 0);
  EXPECT_EQ(f, 0.0);
  EXPECT_EQ(eo, 0.0);
  EXPECT_EQ(eu, 0.0);
}

TEST(Traglastfaktor, PureAxialForceByHand) {
  const Schichtenquerschnitt q = Platte();
  double f, eo, eu;
  // Tension: both bars yield, 2·0.001·500000 = 1000 kN against 400.
  ASSERT_EQ(Calc_Traglastfaktor(&q, kA, kZ, 2, 400.0, 0.0, 0, &f, &eo, &eu), 0);
  EXPECT_NEAR(f, 2.5, 1e-5);
  EXPECT_NEAR(eo, eu, 1e-9);
  // Compression at uniform εc2: concrete 17500·0.2 = 3500, bars
  // 2·0.001·2.1e8·0.002 = 840; against 1000.
  ASSERT_EQ(Calc_Traglastfaktor(&q, kA, kZ, 2, -1000.0, 0.0, 0, &f, &eo, &eu), 0);
  EXPECT_NEAR(f, 4.34, 1e-5);
  EXPECT_NEAR(eo, -0.002, 1e-9);
  EXPECT_NEAR(eu, -0.002, 1e-9);

  // A T-section (flange 1.0 × 0.1 on a 0.3 wide web, 0.5 deep) under a
  // centric force at its centroid: uniform compression would bend it, so
  // the failure plane is tilted until M_R = 0, with the compressed edge or
  // the pivot at its limit.
  Schichtenquerschnitt t = Platte();
  Set_Plattenbalken_Schichten(&t, 0.5, 0.1, 1.0, 0.3);
  t.z_bewehrung_oben = 0.05, t.z_bewehrung_unten = 0.45;
  const double tz[2] = {0.05, 0.45};
  ASSERT_EQ(Calc_Traglastfaktor(&t, kA, tz, 2, -1000.0, 0.0, 0, &f, &eo, &eu), 0);
  double N, M;
  Calc_Schnittkraefte(&t, kA, tz, 2, eo, eu, 0, &N, &M);
  EXPECT_NEAR(M, 0.0, 1e-4);
  EXPECT_NEAR(N, -1000.0 * f, 1e-3 * std::fabs(N));
  EXPECT_NE(eo, eu);
  // Less than uniform −2 ‰ could give: 0.22·17500 + 2·0.001·420000 = 4690.
  EXPECT_LT(f, 4.69);
  EXPECT_GT(f, 4.0);
}

TEST(Traglastfaktor, FailurePlaneRoundTrip) {
  // The forces of planes on the ultimate boundary, halved, fail at factor 2
  // on those planes: domain B (−3.5 ‰ at the top), domain A (steel at 5 ‰),
  // domain C (pivot 0.085714 at −2 ‰), and their mirror images.
  Schichtenquerschnitt q = Platte();
  struct Fall {
    const char* name;
    double eo, eu;
  } faelle[] = {
      {"B", -0.0035, 0.002},
      {"A", -0.001, -0.001 + 0.006 * 0.2 / 0.17},
      {"C", -0.0030714286, -0.00057142857},
      {"B mirrored", 0.002, -0.0035},
  };
  for (const Fall& c : faelle) {
    double N, M, f, eo, eu;
    Calc_Schnittkraefte(&q, kA, kZ, 2, c.eo, c.eu, 0, &N, &M);
    ASSERT_EQ(Calc_Traglastfaktor(&q, kA, kZ, 2, N / 2.0, M / 2.0, 0, &f, &eo, &eu), 0) << c.name;
    EXPECT_NEAR(f, 2.0, 2e-3) << c.name;
    EXPECT_NEAR(eo, c.eo, 2e-4) << c.name;
    EXPECT_NEAR(eu, c.eu, 2e-4) << c.name;
    // Scaling the action scales the factor inversely.
    double f4;
    ASSERT_EQ(Calc_Traglastfaktor(&q, kA, kZ, 2, N / 4.0, M / 4.0, 0, &f4, &eo, &eu), 0) << c.name;
    EXPECT_NEAR(f4, 2.0 * f, 1e-3 * f4) << c.name;
  }
}

}  // namespace
