/*
 * Checks the strain searches against section forces whose answer is known. Two load cases are
 * solved by hand; the others run forwards first: Calc_Schnittkraefte turns a chosen strain plane
 * into N and M, and the search has to lead back to that plane or to the same forces. The slab and
 * its two bars come from the shared fixtures. The last test reads back the files of the grid dump
 * from a scratch directory.
 */
#include "stbnch/epskappa.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/testing/test_files.h"
#include "stbnch/schnitt.h"
#include "stbnch/testing/schicht_fixtures.h"

namespace epskappa_test {

using stbnch_testing::Platte;
// Areas and depths of the same two bars, so both arrays go with n = 2.
const double* const kA = stbnch_testing::kZweiStaebeA;
const double* const kZ = stbnch_testing::kZweiStaebeZ;

TEST(Dehnungszustand, ByHand) {
  const Schichtenquerschnitt q = Platte();
  double eo, eu;
  // −2625 kN on the plain slab: uniform −0.001 (−13125·0.2).
  EXPECT_EQ(Get_Eps_Kappa(&q, nullptr, nullptr, 0, -2625.0, 0.0, 0, &eo, &eu), 0);
  EXPECT_NEAR(eo, -0.001, 1e-8);
  EXPECT_NEAR(eu, -0.001, 1e-8);
  // 800 kN on the two bars (no concrete tension): 400/(0.001·2.1e8).
  EXPECT_EQ(Get_Eps_Kappa(&q, kA, kZ, 2, 800.0, 0.0, 0, &eo, &eu), 0);
  // With no moment the bars share the load equally, 400 kN each, so the plane is uniform at 400 /
  // 210000 = 0.0019048.
  EXPECT_NEAR(eo, 400.0 / 2.1e5, 1e-8);
  EXPECT_NEAR(eu, 400.0 / 2.1e5, 1e-8);
}

TEST(Dehnungszustand, RoundTripAndLimits) {
  // Hardening steel keeps every state unique.
  Schichtenquerschnitt q = Platte();
  // A flat yield branch would give one stress for many strains, and the strains could then not be
  // recovered from N and M. The characteristic and the design values are changed together.
  for (Stahllinie* s : {&q.stahl_oben, &q.stahl_unten, &q.stahl_stab}) {
    s->k = s->k_d = 1.05;
    s->eps_su = s->eps_su_d = 0.025;
  }
  struct Fall {
    const char* name;
    double eo, eu;
    int code;
  } faelle[] = {
      {"bending, cracked", -0.002, 0.004, 0},
      {"small compression", -0.001, 0.0005, 0},
      {"tension only", 0.001, 0.002, 0},
      {"negative moment", 0.0005, -0.0015, 0},
      {"concrete beyond 1.001 eps_cu", -0.004, 0.01, 2},
      {"steel beyond 1.001 eps_su", -0.001, 0.03, 2},
  };
  for (const Fall& c : faelle) {
    double N, M, eo, eu;
    Calc_Schnittkraefte(&q, kA, kZ, 2, c.eo, c.eu, 0, &N, &M);
    // Code 2 still comes with a valid plane, so the strains are compared for the cases beyond the
    // limits too. The steel limit is 1.001 · 0.025 = 0.025025, which the edge strain 0.03 of the
    // last case passes.
    EXPECT_EQ(Get_Eps_Kappa(&q, kA, kZ, 2, N, M, 0, &eo, &eu), c.code) << c.name;
    EXPECT_NEAR(eo, c.eo, 1e-6) << c.name;
    EXPECT_NEAR(eu, c.eu, 1e-6) << c.name;
  }
  // 65 bar layers must be answered with 1. The load cannot be the reason: −10 kN is tiny beside
  // the −2625 kN of the first test.
  std::vector<double> A(65, 0.0001), z(65, 0.1);
  double eo = 1, eu = 1;
  EXPECT_EQ(Get_Eps_Kappa(&q, A.data(), z.data(), 65, -10.0, 0.0, 0, &eo, &eu), 1);
}

TEST(Dehnungszustand, OtherSearches) {
  // Every search finds the bending state of the two-bar slab.
  const Schichtenquerschnitt q = Platte();
  double N, M;
  Calc_Schnittkraefte(&q, kA, kZ, 2, -0.0015, 0.002, 0, &N, &M);
  int r[5];
  double eo[5], eu[5];
  testing::internal::CaptureStdout();
  // Five calls for four searches: the fifth must be the grid scan again. The printed numbers start
  // at 2, so the test relies on the counter standing at its start.
  for (int i = 0; i < 5; ++i) r[i] = GetEps1A(&q, kA, kZ, 2, N, M, 0, &eo[i], &eu[i]);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "GetEps1A, v = 2\nGetEps1A, v = 3\nGetEps1A, v = 4\nGetEps1A, v = 5\n"
            "GetEps1A, v = 2\n");
  for (int i = 0; i < 5; ++i) {
    double n2, m2;
    Calc_Schnittkraefte(&q, kA, kZ, 2, eo[i], eu[i], 0, &n2, &m2);
    EXPECT_EQ(r[i], 0) << "call " << i;
    // The residual function stops the solver at a sum of squares of 6.25e-6, so neither force is
    // off by more than its root, 0.0025; 0.0026 leaves a little room.
    EXPECT_NEAR(n2, N, 0.0026) << "call " << i;
    EXPECT_NEAR(m2, M, 0.0026) << "call " << i;
  }
}

TEST(Dehnungszustand, GridDumpGoesToTemp) {
  testing_files::ScratchDir dir;
  const char* alt = std::getenv("TEMP");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const std::string alt_wert = alt ? alt : "";
  setenv("TEMP", dir.path().c_str(), 1);
  const Schichtenquerschnitt q = Platte();
  testing::internal::CaptureStdout();
  Dump_Dehnungsraster(&q, kA, kZ, 2, -500.0, 20.0, 0);
  const std::string aus = testing::internal::GetCapturedStdout();
  // A TEMP that was not set is removed again rather than left as an empty string.
  if (alt) setenv("TEMP", alt_wert.c_str(), 1);
  else unsetenv("TEMP");
  for (const char* name : {"f2.dat", "f2b.dat"}) {
    const std::string text = testing_files::Read_All(dir.File(name));
    int zeilen = 0;
    for (char c : text) zeilen += c == '\n';
    EXPECT_EQ(zeilen, 101 * 101) << name;
  }
  // The first plane is uniform εcu: mean −3.5 ‰, no difference.
  EXPECT_EQ(testing_files::Read_All(dir.File("f2.dat")).rfind("-3.500000 0.000000 ", 0), 0u);
  EXPECT_EQ(aus.rfind("epsm (min/max)    -3.500000", 0), 0u);
  EXPECT_NE(aus.find("\nkappa (min/max)   "), std::string::npos);
  EXPECT_NE(aus.find("\nf2 (min/max)      "), std::string::npos);
}

}  // namespace
