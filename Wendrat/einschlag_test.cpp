#include "Wendrat/einschlag.h"

#include <gtest/gtest.h>

#include <vector>

#include "Wendrat/holzmodus.h"
#include "nad/nadec5.h"

namespace einschlag_test {

std::vector<int> Codes(const Holz_Meldungsliste& l) {
  return std::vector<int>(l.codes, l.codes + l.anzahl);
}

struct Fall {
  const char* name;
  bool ec5;
  int n;
  double d, l, eps, t1, t2;
  int klasse;
  double eindring;
  int schnitt;
  std::vector<int> meldungen, fehler;
};

class Einschlag : public ::testing::Test {
 protected:
  void Pruefe(const std::vector<Fall>& faelle) {
    for (const Fall& f : faelle) {
      Holz_Listen_Leeren();
      Set_Aktiver_EC5_Parametersatz(f.ec5 ? &nad_ : nullptr);
      double e = -1;
      int s = -1;
      EXPECT_EQ(Pruefe_Einschlagtiefe(f.n, f.d, f.l, f.eps, f.t1, f.t2, &e, &s), f.klasse)
          << f.name;
      EXPECT_NEAR(e, f.eindring, 1e-9) << f.name;
      EXPECT_EQ(s, f.schnitt) << f.name;
      EXPECT_EQ(Codes(Holz_Meldungen()), f.meldungen) << f.name;
      EXPECT_EQ(Codes(Holz_Fehler()), f.fehler) << f.name;
    }
  }
  EC5_Params nad_;
};

// G = l sin ε; p = G - t1 into member 2, r = t2 - p left below the point,
// q = p - t2 beyond member 2.
TEST_F(Einschlag, PenetrationClasses) {
  Pruefe({
      // p = 36 <= 40, r = 4 < 60.
      {"point in member 2", false, 1, 3.1, 60, 90, 24, 40, 1, 36, 1, {86}, {}},
      {"does not reach member 2", false, 1, 3.1, 60, 90, 60, 40, 0, 60, 0, {}, {84}},
      // q = 36 > t1 = 24.
      {"passes member 3", false, 2, 4, 100, 90, 24, 40, 4, 24, 2, {}, {88}},
      // q = 16 <= 24, q >= w = 16.
      {"point in member 3", false, 2, 4, 80, 90, 24, 40, 3, 16, 2, {87}, {}},
      // q = 10 < 16: one shear plane and note 8.
      {"short in member 3", false, 2, 4, 74, 90, 24, 40, 3, 10, 1, {87, 8}, {}},
      // p = 50 > 40 in single shear: t2 = 40 >= 16.
      {"passes member 2", false, 1, 4, 90, 90, 40, 40, 4, 40, 1, {}, {}},
      // r = 100 - 10 = 90 >= G = 50: class 2, note 85; p = 10 < w = 16.
      {"deep member 2, short point", false, 1, 4, 50, 90, 40, 100, 2, 10, 0, {85}, {}},
      // p = 20: w <= p < 4 d does not hold for w = 4 d, so no note 8.
      {"deep member 2", false, 1, 4, 60, 90, 40, 100, 2, 20, 1, {85}, {}},
      // At 30° G is half the length: 50 - 24 = 26.
      {"at 30 degrees", false, 1, 4, 100, 30, 24, 40, 1, 26, 1, {86}, {}},
      {"shear planes neither 1 nor 2", false, 3, 4, 100, 90, 24, 40, 0, 36, 0, {}, {}},
  });
}

// Below 8 d the EC5 rules add note 137; without the German annex rules the
// minimum penetration is d instead of 4 d.
TEST_F(Einschlag, Ec5Notes) {
  Pruefe({
      {"EC5, 30 mm of a 4 mm nail", true, 1, 4, 54, 90, 24, 40, 1, 30, 1, {86, 137}, {}},
      {"EC5, 32 mm", true, 1, 4, 56, 90, 24, 40, 1, 32, 1, {86}, {}},
      {"DIN 1052, 30 mm", false, 1, 4, 54, 90, 24, 40, 1, 30, 1, {86}, {}},
  });
  nad_.variant = 0;
  Pruefe({{"minimum d: 10 mm of a 4 mm nail counts",
           true,
           1,
           4,
           50,
           90,
           40,
           100,
           2,
           10,
           1,
           {85, 8, 137},
           {}}});
}

TEST_F(Einschlag, ListsHoldFiveHundredCodes) {
  Holz_Meldungsliste& m = Holz_Meldungen();
  for (int i = 0; i < 500; ++i) Holz_Melde(m, 1000 + i);
  Set_Aktiver_EC5_Parametersatz(&nad_);
  Pruefe_Einschlagtiefe(1, 4, 54, 90, 24, 40, nullptr, nullptr);
  EXPECT_EQ(m.anzahl, 500);
  EXPECT_EQ(m.codes[499], 1499) << "the 137 of the full list is dropped";
  Holz_Listen_Leeren();
  EXPECT_EQ(m.anzahl, 0);
  EXPECT_EQ(Holz_Fehler().anzahl, 0);
}

// Nails from both sides of a middle member t2 = 60 between t1 = t3 = 24,
// d = 4 (w = 16).
TEST_F(Einschlag, NailsFromBothSides) {
  struct Beidseitig {
    const char* name;
    double l;
    int ueberlappend;
    bool ergebnis;
  } faelle[] = {
      // e = 76 - 24 = 52 each: 52 + 52 >= 61 overlap; without it 61 - 52 < w.
      {"long nails overlapping", 76, 1, false},
      // e = 40 - 24 = 16: 32 < 61.
      {"short nails overlapping", 40, 1, true},
      // 61 - 30 = 31 > 16 on both sides.
      {"not overlapping", 54, 0, true},
      {"too short to count", 30, 0, false},
      // p = 101 - 24 = 77 > 60, r = 17 >= 16: two shear planes.
      {"through the middle member", 101, 0, false},
  };
  for (const Beidseitig& f : faelle)
    EXPECT_EQ(Pruefe_Beidseitige_Nagelung(24, 60, 24, f.ueberlappend, f.l, 4), f.ergebnis)
        << f.name;
  EXPECT_FALSE(Pruefe_Beidseitige_Nagelung(24, 60, 54, 0, 54, 4)) << "no longer than t3";
}

TEST_F(Einschlag, TwoDifferentNailsFromBothSides) {
  double e_a = -1, e_b = -1;
  int m_a = -1, m_b = -1, c_a = -1, c_b = -1;
  EXPECT_TRUE(Pruefe_Beidseitige_Nagelung_Winkel(24, 60, 24, 0, 54, 4, 90, &e_a, &m_a, &c_a, 50, 4,
                                                 90, &e_b, &m_b, &c_b));
  EXPECT_EQ(m_a, 1);
  EXPECT_EQ(e_a, 30);
  EXPECT_EQ(m_b, 1);
  EXPECT_EQ(e_b, 26);
  EXPECT_EQ(c_a, 2);
  EXPECT_EQ(c_b, 2);
  // Nail B at 10° does not reach the middle member: G = 50 sin 10° < 24.
  EXPECT_FALSE(Pruefe_Beidseitige_Nagelung_Winkel(24, 60, 24, 0, 54, 4, 90, &e_a, &m_a, &c_a, 50, 4,
                                                  10, &e_b, &m_b, &c_b));
  EXPECT_EQ(c_b, 0);
  // Nail A passes the middle member (two planes), B reaches it: both marked.
  EXPECT_FALSE(Pruefe_Beidseitige_Nagelung_Winkel(24, 60, 24, 0, 110, 4, 90, &e_a, &m_a, &c_a, 50,
                                                  4, 90, &e_b, &m_b, &c_b));
  EXPECT_EQ(m_a, 2);
  EXPECT_EQ(c_a, 4);
  EXPECT_EQ(c_b, 4) << "B's point (26 + 1) passes t1 = 24";
}

}  // namespace
