#include "Wendrat/treq.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Wendrat/einschlag.h"

namespace treq_test {

// Members of one kind: t_req of DIN 1052 with β = 1 is
// 1.15 (2 sqrt(1/2) + 2) sqrt(M / (f_h d)) = 3.92635 sqrt(M / (f_h d)) in
// single shear and 1.15 · 4 / sqrt 2 · sqrt(M / (f_h d)) = 3.25269 ... in
// double shear. Nail d 4, f_u,k 600: M = 0.3 · 600 · 4^2.6 = 6616.50 N·mm,
// f_h = 0.082 · 350 · 4^-0.3 = 18.935 N/mm²: 36.698 mm and 30.401 mm.
constexpr double kWurzelNagel = 9.3466;  // sqrt(6616.50 / (18.935 · 4))

struct Glieder {
  int kind1 = 0, kind2 = 0;
  double rho1 = 350, rho2 = 350;
};

double Seitenholz(int art, double d, double fuk, const Glieder& g = {}, int variante = 0,
                  int passbolzen = 0) {
  return Get_treq_Seitenholz(art, 0, variante, d, passbolzen, 0, 0, 0, 6, fuk, 30, 30, g.rho1,
                             g.rho2, g.kind1, g.kind2, 0, 0, nullptr, nullptr);
}

double Mitte_Einschnittig(int art, double d, double fuk, const Glieder& g = {}) {
  return Get_treq_Mittenholz_Einschnittig(d, art, 0, 0, 0, 0, 0, 0, 6, fuk, 30, 30, g.rho1, g.rho2,
                                          g.kind1, g.kind2, 0, 0, nullptr, nullptr);
}

TEST(Treq, NailsInEqualMembersAgreeAcrossRoutines) {
  const double einschnittig = 3.926345596729059 * kWurzelNagel;
  EXPECT_NEAR(einschnittig, 36.698, 0.01);
  EXPECT_NEAR(Seitenholz(0, 4, 600), 36.6979, 1e-3);
  EXPECT_NEAR(Mitte_Einschnittig(0, 4, 600), 36.6979, 1e-3);
  EXPECT_NEAR(
      Get_treq_Gleich_Seitenholz(4, 0, 0, 0, 0, 0, 0, 6, 600, 30, 350, 0, 0, nullptr, nullptr),
      36.6979, 1e-3);
  EXPECT_NEAR(
      Get_treq_Gleich_Mittenholz(4, 0, 0, 0, 0, 0, 0, 6, 600, 30, 350, 0, 0, nullptr, nullptr),
      3.2526911934581184 * 9.34662, 1e-3);
}

// A nail whose point ends in member 2 acts in one shear plane.
TEST(Treq, NailsInDoubleShearByPenetration) {
  auto mitte = [](double l) {
    return Get_treq_Mittenholz(2, 4, l, 90, 0, 0, 0, 0, 0, 0, 0, 6, 600, 24, 40, 350, 350, 0, 0, 0,
                               0, nullptr, nullptr);
  };
  EXPECT_NEAR(mitte(60), 36.6979, 1e-3) << "point in member 2";
  EXPECT_NEAR(mitte(80), 30.4014, 1e-3) << "point in member 3";
  EXPECT_EQ(Holz_Meldungen().anzahl, 2) << "the classification notes what it found";
}

// Bolt d 12, f_u,k 400 in softwood: M = 0.3 · 400 · 12^2.6 = 76 228 N·mm;
// with hole clearance f_h,0 = 0.082 (1 - 0.13) 350 = 24.969 N/mm² (d + 1),
// t_req = 3.92635 sqrt(76 228 / (24.969 · 12)) = 62.84 mm.
TEST(Treq, BoltsEmbedWithTheirHoleClearance) {
  EXPECT_NEAR(Seitenholz(30, 12, 400), 62.838, 1e-3);
  const double passbolzen =
      3.926345596729059 * std::sqrt(0.3 * 400 * std::pow(12.0, 2.6) / (0.082 * 0.88 * 350 * 12));
  EXPECT_NEAR(Seitenholz(30, 12, 400, {}, 0, 1), passbolzen, 1e-9);
}

// Plain screws take M = 60 d^2.6 in the side member, 0.3 f_u,k d^2.6
// elsewhere.
TEST(Treq, PlainScrewsInTheSideMember) {
  const double f_h = 0.082 * 350 * std::pow(6.0, -0.3);
  EXPECT_NEAR(Seitenholz(5, 6, 600),
              3.926345596729059 * std::sqrt(60 * std::pow(6.0, 2.6) / (f_h * 6)), 1e-9);
  EXPECT_NEAR(Mitte_Einschnittig(5, 6, 600),
              3.926345596729059 * std::sqrt(0.3 * 600 * std::pow(6.0, 2.6) / (f_h * 6)), 1e-9);
}

// Approved screws in a panel need at least 1.2 d; the second product line
// has no yield moment in DIN 1052, so the minimum governs.
TEST(Treq, ApprovedScrewsInPanels) {
  Glieder osb{4, 0, 550, 350};
  EXPECT_DOUBLE_EQ(Seitenholz(13, 8, 600, osb, 1), 9.6);
  EXPECT_DOUBLE_EQ(Get_treq_Seitenholz_Platte(8, 13, 0, 1, 0, 0, 0, 0, 6, 600, 15, 30, 550, 350, 4,
                                              0, 0, 0, nullptr, nullptr),
                   9.6);
  EXPECT_DOUBLE_EQ(Get_treq_Mittenholz_Einschnittig(8, 13, 0, 1, 0, 0, 0, 0, 6, 600, 30, 15, 350,
                                                    550, 0, 4, 0, 0, nullptr, nullptr),
                   9.6)
      << "a panel as member 2 counts here";
  EXPECT_DOUBLE_EQ(Seitenholz(13, 8, 600, {}, 1), 0) << "no panel, no minimum";
}

TEST(Treq, ConnectorsAndPlates) {
  struct Fall {
    const char* name;
    double t;
  } faelle[] = {
      {"Seitenholz", Seitenholz(25, 65, 0)},
      {"Seitenholz_Platte", Get_treq_Seitenholz_Platte(65, 26, 0, 0, 0, 0, 0, 0, 6, 0, 30, 30, 350,
                                                       350, 0, 0, 0, 0, nullptr, nullptr)},
      {"Mittenholz_Einschnittig", Mitte_Einschnittig(27, 65, 0)},
  };
  for (const Fall& f : faelle) EXPECT_EQ(f.t, 24) << f.name << ": max(3 he, 24)";
  EXPECT_EQ(Get_treq_Mittenholz(2, 65, 0, 90, 28, 0, 0, 0, 0, 0, 0, 6, 0, 30, 30, 350, 350, 0, 0, 0,
                                0, nullptr, nullptr),
            30);
  EXPECT_EQ(
      Get_treq_Gleich_Mittenholz(65, 25, 0, 0, 0, 0, 0, 6, 0, 30, 350, 0, 0, nullptr, nullptr), 30);
  EXPECT_EQ(
      Get_treq_Gleich_Seitenholz(65, 25, 0, 0, 0, 0, 0, 10, 0, 30, 350, 0, 0, nullptr, nullptr),
      50);
  EXPECT_EQ(Get_Mindestdicke_3(6), 24);
  EXPECT_EQ(Get_Mindestdicke_5(6), 30);
  EXPECT_EQ(Get_treq_Seitenholz_Platte(12, 30, 0, 0, 0, 0, 0, 0, 0, 400, 5, 30, 0, 350, 12, 0, 0, 0,
                                       nullptr, nullptr),
            0.1);
}

// Without an embedment strength there is no requirement, never a division
// by zero.
TEST(Treq, UndeterminedEmbedmentGivesZero) {
  Glieder gips{5, 0, 800, 350};
  EXPECT_EQ(Seitenholz(30, 12, 400, gips), 0);
  EXPECT_EQ(Mitte_Einschnittig(30, 12, 400, gips), 0);
  EXPECT_EQ(Get_treq_Mittenholz(2, 12, 0, 90, 30, 0, 0, 0, 0, 0, 0, 6, 400, 30, 30, 350, 800, 0, 5,
                                0, 0, nullptr, nullptr),
            0);
  EXPECT_EQ(
      Get_treq_Gleich_Seitenholz(12, 30, 0, 0, 0, 0, 0, 6, 400, 5, 0, 12, 0, nullptr, nullptr), 0)
      << "two plates";
}

}  // namespace
