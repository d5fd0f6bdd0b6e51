#include "tarvextr/steelcheck/stblech.h"

#include <gtest/gtest.h>

#include <cmath>

namespace stblech_test {

// σv through the thickness sampled on a fine grid: an independent check of
// the stationary points (σ = s + wζ, τz = (1 − ζ²)·1.5·q/t).
double Sampled_Max_Sigma_V(const double* s, double* at) {
  const double sx = (s[kBlechOben] + s[kBlechUnten]) / 2, wx = (s[kBlechOben] - s[kBlechUnten]) / 2;
  const double sy = (s[kBlechOben + 1] + s[kBlechUnten + 1]) / 2, wy = (s[kBlechOben + 1] - s[kBlechUnten + 1]) / 2;
  const double sxy = (s[kBlechOben + 2] + s[kBlechUnten + 2]) / 2,
               wxy = (s[kBlechOben + 2] - s[kBlechUnten + 2]) / 2;
  double best = -1;
  for (int i = 0; i <= 200000; ++i) {
    const double z = -1 + i * 1e-5;
    const double x = sx + wx * z, y = sy + wy * z, xy = sxy + wxy * z;
    const double xz = (1 - z * z) * s[kBlechTauXz], yz = (1 - z * z) * s[kBlechTauYz];
    const double v = std::sqrt(x * x + y * y - x * y + 3 * (xy * xy + xz * xz + yz * yz));
    if (v > best) best = v, *at = z;
  }
  return best;
}

TEST(BlechSpannungen, ClosedFormsOfSimpleLoads) {
  double s[kBlechSpannungen];
  Blech_Daten plate{0, 2.0, 0x31C, 0x10005, 1.0};
  // n_x = 1000 kN/m over 20 mm: 1000 / 20 = 50 N/mm² on both faces.
  Blech_Schnittgroessen n{1000, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(Calc_Blech_Spannungen(&plate, &n, s), 1);
  EXPECT_DOUBLE_EQ(s[kBlechUnten], 50.0);
  EXPECT_DOUBLE_EQ(s[kBlechOben], 50.0);
  EXPECT_DOUBLE_EQ(s[kBlechSigmaV], 50.0) << "the face value";
  EXPECT_DOUBLE_EQ(s[kBlechSigmaMax], 50.0);
  // m_x = 10 kNm/m: 6 m / t² = 6 · 10e6 / 20² / 1000 = 150 N/mm², −150 on ζ = −1.
  Blech_Schnittgroessen m{0, 0, 0, 0, 0, 10, 0, 0};
  double u[kBlechAusnutzungen];
  ASSERT_EQ(Calc_Blech_Nachweis(&plate, &m, s, u), 1);
  EXPECT_DOUBLE_EQ(s[kBlechUnten], -150.0);
  EXPECT_DOUBLE_EQ(s[kBlechOben], 150.0);
  EXPECT_DOUBLE_EQ(s[kBlechSigmaMin], -150.0);
  EXPECT_EQ(s[kBlechStellen + 1], -1.0);
  EXPECT_EQ(s[kBlechStellen], 1.0);
  // S235 (EC) at 20 mm, γ 1.0: 150 / 235 = 0.638 in compression and tension.
  EXPECT_NEAR(u[kBlechDruck], 150.0 / 235, 1e-12);
  EXPECT_NEAR(u[kBlechZug], 150.0 / 235, 1e-12);
  EXPECT_NEAR(u[kBlechNormal], 150.0 / 235, 1e-12);
  EXPECT_NEAR(u[kBlechVergleich], 150.0 / 235, 1e-12);
  EXPECT_NEAR(u[kBlechSchub], 75.0 / (235 / std::sqrt(3.0)), 1e-12) << "in-plane shear of the faces";
  EXPECT_NEAR(u[kBlechMaximum], 150.0 / 235, 1e-12);
  // q_x = 100 kN/m over 10 mm: 1.5 · 100 / 10 = 15 N/mm² at the middle plane.
  plate.t = 1.0;
  Blech_Schnittgroessen q{0, 0, 0, 100, 0, 0, 0, 0};
  ASSERT_EQ(Calc_Blech_Spannungen(&plate, &q, s), 1);
  EXPECT_DOUBLE_EQ(s[kBlechUnten], 0.0);
  EXPECT_DOUBLE_EQ(s[kBlechTauXz], 15.0);
  EXPECT_DOUBLE_EQ(s[kBlechTauMax], 15.0);
  EXPECT_EQ(s[kBlechStellen + 2], 0.0);
  EXPECT_NEAR(s[kBlechSigmaV], 15.0 * std::sqrt(3.0), 1e-12) << "sqrt(3) tau at the middle plane";
  EXPECT_NEAR(s[kBlechStellen + 3], 0.0, 1e-12);
  // Pure in-plane shear: principal stresses ±τ at 45°.
  Blech_Schnittgroessen v{0, 0, 500, 0, 0, 0, 0, 0};
  ASSERT_EQ(Calc_Blech_Spannungen(&plate, &v, s), 1);
  EXPECT_DOUBLE_EQ(s[kBlechUnten + 3], 50.0);
  EXPECT_DOUBLE_EQ(s[kBlechUnten + 4], -50.0);
  EXPECT_DOUBLE_EQ(s[kBlechUnten + 6], 45.0);
  plate.t = 0.0;
  ASSERT_EQ(Calc_Blech_Spannungen(&plate, &m, s), 1);
  for (int i = 0; i <= kBlechSigmaV; ++i) EXPECT_EQ(s[i], 0.0) << i;
  EXPECT_EQ(Calc_Blech_Spannungen(nullptr, &m, s), 0);
  EXPECT_EQ(Calc_Blech_Nachweis(&plate, &m, s, nullptr), 0);
}

TEST(BlechSpannungen, LargestComparisonStressThroughTheThickness) {
  // Mixed loads: the largest σv may lie between the faces; each row's value
  // is checked against σv sampled on a grid of 2·10⁵ points (tolerance 1e-6
  // relative, the grid's own error is below 1e-9).
  const Blech_Schnittgroessen cases[] = {
      {0, 0, 0, 400, 0, 1, 0, 0},     {200, 0, 0, 400, 300, 0.5, 0, 0}, {0, 0, 0, 300, 0, 0, 0, 2},
      {-300, 100, 50, 0, 500, 1, -0.4, 0.3}, {0, 0, 0, 50, 0, 4, 0, 0},   {1000, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 200, 200, 0.2, 0.2, 0.1},
  };
  const Blech_Daten plate{0, 1.5, 0x31C, 5, 1.1};
  for (const Blech_Schnittgroessen& f : cases) {
    double s[kBlechSpannungen];
    ASSERT_EQ(Calc_Blech_Spannungen(&plate, &f, s), 1);
    double at = 0;
    const double sampled = Sampled_Max_Sigma_V(s, &at);
    EXPECT_NEAR(s[kBlechSigmaV], sampled, 1e-6 * sampled) << "q_x " << f.q_x << " m_x " << f.m_x;
    EXPECT_NEAR(s[kBlechStellen + 3], at, 1e-3) << "q_x " << f.q_x << " m_x " << f.m_x;
  }
}

TEST(BlechSpannungen, RatiosByTheMask) {
  double s[kBlechSpannungen] = {};
  s[kBlechSigmaMax] = 100, s[kBlechSigmaMin] = -200, s[kBlechTauMax] = 50, s[kBlechSigmaV] = 180;
  s[kBlechStellen] = 1, s[kBlechStellen + 1] = -1, s[kBlechStellen + 2] = 0, s[kBlechStellen + 3] = 0.25;
  const double strengths[4] = {200, 200, 100, 200};
  struct Case {
    int mask;
    double compression, tension, shear, comparison, maximum, place;
  } cases[] = {
      {0x104, 1.0, 0.5, 0, 0, 1.0, -1},  // 0x4: normal stresses of both sides
      {0x100, 1.0, 0, 0, 0, 1.0, -1},
      {0x200, 0, 0.5, 0, 0, 0.5, 1},
      {0x4, 1.0, 0.5, 0, 0, 1.0, -1},
      {0x8, 0, 0, 0.5, 0, 0.5, 0},
      {0x10, 0, 0, 0, 0.9, 0.9, 0.25},
      {0x0, 0, 0, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    double u[kBlechAusnutzungen];
    ASSERT_EQ(Calc_Spannungs_Ausnutzung(c.mask, strengths, s, u), 1);
    EXPECT_DOUBLE_EQ(u[kBlechDruck], c.compression) << std::hex << c.mask;
    EXPECT_DOUBLE_EQ(u[kBlechZug], c.tension) << std::hex << c.mask;
    EXPECT_DOUBLE_EQ(u[kBlechSchub], c.shear) << std::hex << c.mask;
    EXPECT_DOUBLE_EQ(u[kBlechVergleich], c.comparison) << std::hex << c.mask;
    EXPECT_DOUBLE_EQ(u[kBlechMaximum], c.maximum) << std::hex << c.mask;
    EXPECT_DOUBLE_EQ(u[kBlechNormal], std::fmax(c.compression, c.tension)) << std::hex << c.mask;
    EXPECT_EQ(u[kBlechMaxStelle], c.place) << std::hex << c.mask;
  }
  // Without a design strength a stress cannot pass.
  const double none[4] = {0, 0, 0, 0};
  double u[kBlechAusnutzungen];
  ASSERT_EQ(Calc_Spannungs_Ausnutzung(0x10, none, s, u), 1);
  EXPECT_GT(u[kBlechVergleich], 1.0);
  EXPECT_EQ(Calc_Spannungs_Ausnutzung(0x10, nullptr, s, u), 0);
}

}  // namespace
