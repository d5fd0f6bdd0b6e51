#include "Wendrat/holzlauf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Wendrat/holznachweis.h"
#include "Wendrat/testing/holz_abschnitt.h"
#include "platform/vukstate.h"

namespace holzlauf_test {

class HolzLauf : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    protokoll_ = std::tmpfile();
    texte_ = std::tmpfile();
    Set_Holz_Ausgabedateien(texte_, protokoll_);
    // Rectangle b/d = 10/20 cm: A = 200 cm², W = 10 · 20² / 6 = 666.7 cm³.
    holz_testing::Abschnitt& a = holz_testing::Installiere_Abschnitt();
    holz_testing::Rechteck(&a, 10, 20);
    a.block.bem_zdb = 1;
    a.block.bem_schub = 1;
  }
  void TearDown() override {
    Set_Holz_Ausgabedateien(nullptr, nullptr);
    Reset_All_State();
    std::fclose(protokoll_);
    std::fclose(texte_);
  }
  std::string Protokoll() {
    std::fflush(protokoll_);
    std::rewind(protokoll_);
    std::string s;
    char puffer[4096];
    size_t n;
    while ((n = std::fread(puffer, 1, sizeof(puffer), protokoll_)) > 0) s.append(puffer, n);
    return s;
  }
  FILE* protokoll_ = nullptr;
  FILE* texte_ = nullptr;
};

// Axis values of a state: deflections from 0, N Q_η Q_ζ T M_η M_ζ from 7.
struct Zustand {
  double w[42] = {};
  Zustand& Kraefte(double n, double q_zeta, double m_eta) {
    w[7] = n, w[9] = q_zeta, w[11] = m_eta;
    return *this;
  }
};

TEST_F(HolzLauf, PermissibleStressesOfDin1052_1988) {
  // S10 dry: zul σ_D 8.5, zul σ_B 10, zul τ_Q 0.9. N = -50 kN, M = 5 kNm,
  // Q = 10 kN, one axis: σ_N = -2.5, σ_M = 7.5 MN/m², scaled by 8.5/10 for
  // compression: σ_D = 2.5 + 6.375 = 8.875, U = 8.875/8.5 = 1.044; shear
  // τ = 10/(2/3 · 200) kN/cm² = 0.75 MN/m², 0.75/0.9 = 0.833 below.
  holz_testing::Aktueller_Abschnitt().desk.klasse88 = 1;
  Zustand z;
  z.Kraefte(-50, 10, 5);
  Holz_Laufdaten l;
  l.zweiachsig = 0;
  double r[kHolzLaufErgebnisse];
  const int bits = Holz_Nachweis_Pruefen(21, 0, z.w, &l, r);
  EXPECT_TRUE(bits & (1 << 20)) << bits;
  EXPECT_NEAR(r[0], 8.875 / 8.5, 1e-4);
  const std::string p = Protokoll();
  EXPECT_NE(p.find("Schnittgrößen:  N = -50.00 kN,  Q = 10.00 kN,  M = 5.00 kNm"), std::string::npos) << p;
  EXPECT_NE(p.find("= 1.044"), std::string::npos) << p;
  // The stress factor raises the permissible stresses.
  l.faktor = 1.5;
  Holz_Nachweis_Pruefen(21, 0, z.w, &l, r);
  EXPECT_NEAR(r[0], 8.875 / 12.75, 1e-4);
}

TEST_F(HolzLauf, StressCheckOfTheNewerCodesTakesTheCollectivesFactors) {
  // C24 by DIN 1052:2008, tension N = 100 kN: σ_N = 10 · 100/200 = 5 MN/m²,
  // f_t,0,d = 14 · 0.8/1.3 = 8.615, U = 0.580.
  holz_testing::Abschnitt& a = holz_testing::Aktueller_Abschnitt();
  holz_testing::C24_2008(&a);
  Holz_Normblock& n = a.block.norm[0];
  Zustand z;
  z.Kraefte(100, 0, 0);
  Holz_Laufdaten l;
  l.gamma_m = 1.3, l.k_mod = 0.8;
  double r[kHolzLaufErgebnisse];
  EXPECT_EQ(Holz_Nachweis_Aktiv(121, 0), 1);
  const int bits = Holz_Nachweis_Pruefen(121, 0, z.w, &l, r);
  EXPECT_TRUE(bits & (1 << 20)) << bits;
  EXPECT_NEAR(r[0], 5.0 / (14 * 0.8 / 1.3), 1e-4);
  EXPECT_DOUBLE_EQ(r[0], r[8]) << "U also among the kind's values";
  EXPECT_NEAR(r[6], r[0], 1e-12) << "U_t governs";
  EXPECT_NE(Protokoll().find("Biegung und Zug"), std::string::npos) << Protokoll();
  // Without its switch, or as a DIN EN 1995 kind whose switches are off,
  // the kind is not checked.
  EXPECT_EQ(Holz_Nachweis_Aktiv(221, 0), 0);
  n.gzt = 0;
  EXPECT_EQ(Holz_Nachweis_Aktiv(121, 0), 0);
  EXPECT_EQ(Holz_Nachweis_Pruefen(121, 0, z.w, &l, r), 0);
  EXPECT_EQ(r[0], 0.0);
}

TEST_F(HolzLauf, DeflectionPartFromTheRun) {
  // Kind 122, part 1 (Teil A): limit 5 m · 1000/300 = 16.67 mm, u_z 10 mm:
  // 0.6; part 2 (Teil B, 1/200): 25 mm, 0.4.
  holz_testing::Abschnitt& a = holz_testing::Aktueller_Abschnitt();
  a.block.neue_normen = 1;
  Holz_Normblock& n = a.block.norm[0];
  n.verf_selten = 1;
  n.lv_n = 5;
  Zustand z;
  z.w[2] = 10;
  Holz_Laufdaten l;
  l.zweiachsig = 0;
  double r[kHolzLaufErgebnisse];
  EXPECT_EQ(Holz_Nachweis_Pruefen(122, 0, z.w, &l, r), (1 << 20) + 0x400);
  EXPECT_NEAR(r[0], 0.6, 1e-9);
  l.teil = 2;
  EXPECT_EQ(Holz_Nachweis_Pruefen(122, 0, z.w, &l, r), (1 << 20) + 0x800);
  EXPECT_NEAR(r[0], 0.4, 1e-9);
  EXPECT_EQ(Holz_Nachweis_Aktiv(123, 0), 0) << "the quasi-permanent switch is off";
}

TEST_F(HolzLauf, NothingWithoutATimberSection) {
  Zustand z;
  z.Kraefte(-50, 10, 5);
  double r[kHolzLaufErgebnisse] = {7};
  struct Fall {
    const char* name;
    int hook;
    int satzart;
  } faelle[] = {{"no records", 0, 1}, {"not a timber record", 1, 2}};
  for (const Fall& f : faelle) {
    holz_testing::Aktueller_Abschnitt().gibt = f.hook;
    holz_testing::Aktueller_Abschnitt().desk.satzart = f.satzart;
    EXPECT_EQ(Holz_Nachweis_Aktiv(21, 0), 1) << f.name << ": kinds 21 .. 25 without the section test";
    EXPECT_EQ(Holz_Nachweis_Pruefen(21, 0, z.w, nullptr, r), 0) << f.name;
    EXPECT_EQ(r[0], 0.0) << f.name;
    EXPECT_EQ(Holz_Nachweis_Aktiv(121, 0), 0) << f.name;
  }
  EXPECT_EQ(Holz_Nachweis_Aktiv(11, 0), 0) << "a steel kind";
  EXPECT_TRUE(Protokoll().empty());
}

}  // namespace holzlauf_test
