/*
 * Checks the safety factor at and between its break points, its tolerance, the failure pattern and
 * the identity of the shared state.
 */
#include "stbnch/bemerg.h"

#include <gtest/gtest.h>

namespace bemerg_test {

TEST(Bemessungsergebnis, VariableSafetyFactor) {
  struct Fall {
    // For 0.002 the expected value is 1.75 + 0.35·(0.003 − 0.002)/0.003, a third of the rise to
    // 2.1.
    double eps, gamma;
  } faelle[] = {{0.002, 1.75 + 0.35 / 3.0}, {0.0015, 1.925}, {0.003, 1.75}, {0.01, 1.75},
                {0.0, 2.1},               {-0.0001, 2.1}};
  for (const Fall& f : faelle) EXPECT_NEAR(Gamma_Variabel(f.eps), f.gamma, 1e-12) << f.eps;
  // Sufficiency allows 0.005 less: 1.745 at 3 ‰, 2.095 in compression.
  EXPECT_EQ(Gamma_Variabel_Ausreichend(1.745, 0.004), 1);
  EXPECT_EQ(Gamma_Variabel_Ausreichend(1.744, 0.004), 0);
  EXPECT_EQ(Gamma_Variabel_Ausreichend(2.095, -0.001), 1);
  EXPECT_EQ(Gamma_Variabel_Ausreichend(2.094, -0.001), 0);
}

TEST(Bemessungsergebnis, FailurePatternAndState) {
  Bemessungsergebnis e{};
  // eps_oben starts nonzero, so the 0 expected below can only come from the call.
  e.eps_oben = 1, e.as_stab[0] = 3, e.status = 2;
  Set_Bemessungsergebnis_Fehler(&e);
  EXPECT_EQ(e.eps_oben, 0.0);
  EXPECT_EQ(e.eps_lage_unten, 0.0);
  EXPECT_EQ(e.z_betondruck, -1.0);
  EXPECT_EQ(e.z_zugkraft, -1.0);
  EXPECT_EQ(e.gamma, 0.0);
  EXPECT_EQ(e.as_oben, -1.0);
  EXPECT_EQ(e.as_unten, -1.0);
  EXPECT_EQ(e.as_gesamt, -1.0);
  // One state for the whole program; the test main resets it.
  Bemessungszustand* z = Get_Bemessungszustand();
  EXPECT_EQ(z, Get_Bemessungszustand());
  EXPECT_EQ(z->anzahl_bemessungslagen, 0);
  // The 7 outlives this test, so the 0 expected above holds again only after a reset.
  z->anzahl_bemessungslagen = 7;
}

}  // namespace
