#include "geotech/bodenops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace bodenops_test {

// A profile of layers with the given thicknesses, unit weights and types.
struct Profile {
  BodenProfil p;
  Profile(double z0, std::initializer_list<double> thicknesses) {
    New_BodenSchichten(static_cast<int>(thicknesses.size()), &p.Schichten);
    p.Anzahl = static_cast<int>(thicknesses.size());
    p.z0 = z0;
    int i = 0;
    for (double d : thicknesses) p.Schichten[i++].Schichtdicke = d;
  }
  ~Profile() { Free_BodenProfil_Schichten(&p); }
};

TEST(BodenDepths, LevelsAndLayerAtADepth) {
  Profile a(1.0, {2, 3, 5});
  const double tops[] = {1, 3, 6}, bottoms[] = {3, 6, 11};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(Get_Schicht_Oberkante(&a.p, i), tops[i]) << i;
    EXPECT_DOUBLE_EQ(Get_Schicht_Unterkante(&a.p, i), bottoms[i]) << i;
  }
  struct Case {
    const char* name;
    double z;
    int layer;
  } cases[] = {{"on the first bottom", 3.0, 0}, {"half a millimetre below", 3.0005, 1}, {"below all", 100, 2}};
  for (const Case& c : cases) EXPECT_EQ(Find_Schicht_At_Depth(&a.p, c.z, 0), &a.p.Schichten[c.layer]) << c.name;
  BodenProfil empty;
  EXPECT_EQ(Find_Schicht_At_Depth(&empty, 1, 0), nullptr);
}

TEST(BodenDepths, CommonSoilType) {
  struct Case {
    const char* name;
    std::initializer_list<int> types;
    int want;
  } cases[] = {{"all non-cohesive", {0, 0, 0}, 0}, {"mixed", {1, 2}, 3}, {"all rock", {2}, 2}, {"unknown type", {0, 5}, -1}};
  for (const Case& c : cases) {
    Profile a(0, {1, 1, 1});
    a.p.Anzahl = static_cast<int>(c.types.size());
    int i = 0;
    for (int t : c.types) a.p.Schichten[i++].Bodentyp = t;
    EXPECT_EQ(Get_BodenProfil_Typ(&a.p), c.want) << c.name;
  }
  BodenProfil empty;
  EXPECT_EQ(Get_BodenProfil_Typ(&empty), -1);
}

TEST(BodenDepths, ThicknessWeightedMeans) {
  // Layers 2, 3, 5 m holding 10, 20, 30. From 1 over 3 m: (1·10 + 2·20)/3;
  // from 0 over 12 m: (20 + 60 + 150)/12, the 2 m below the last layer add
  // nothing; a range starting above the first layer counts that part with
  // the first layer's value.
  const double d[] = {2, 3, 5}, v[] = {10, 20, 30};
  struct Case {
    const char* name;
    double h, t, want;
  } cases[] = {
      {"1 over 3 m", 3, 1, 50.0 / 3}, {"0 over 10 m", 10, 0, 23}, {"0 over 12 m", 12, 0, 230.0 / 12},
      {"point at 2", 0, 2, 10},       {"point at 2.5", 0, 2.5, 20}, {"-1 over 3 m", 3, -1, 10},
      {"point below all", 0, 20, 30},
  };
  for (const Case& c : cases) EXPECT_NEAR(Mean_Over_Schichten(c.h, c.t, 3, d, v), c.want, 1e-12) << c.name;
  EXPECT_EQ(Mean_Over_Schichten(3, 0, 0, d, v), 0.0);
}

TEST(BodenDepths, MeanUnitWeightWithGroundWater) {
  // γ 18, 19, 20 and γ' 8, 9, 10 over 2, 3, 5 m. Water at 3: 2·18 + 1·19 +
  // 2·9 + 5·10 = 123 over 10 m. At 2 (a boundary): 36 + 27 + 50. At 7:
  // 36 + 57 + 2·20 + 3·10. From 6 to 9 with water at 7: (20 + 2·10)/3.
  Profile a(0, {2, 3, 5});
  for (int i = 0; i < 3; ++i) {
    a.p.Schichten[i].Wichte = 18 + i;
    a.p.Schichten[i].Wichte_Auftrieb = 8 + i;
  }
  struct Case {
    const char* name;
    double t1, t2, w, want;
  } cases[] = {
      {"water at 3", 0, 10, 3, 12.3},       {"water on a boundary", 0, 10, 2, 11.3},
      {"water in the last layer", 0, 10, 7, 16.3}, {"6 to 9, water at 7", 6, 9, 7, 40.0 / 3},
      {"water above the ground", 0, 10, -1, 9.3},  {"point above the water", 1, 1, 3, 18},
      {"point below the water", 4, 4, 3, 9},
  };
  for (const Case& c : cases) EXPECT_NEAR(Mean_Wichte_Over_Depth(&a.p, c.t1, c.t2, c.w), c.want, 1e-12) << c.name;

  Profile one(0, {99});
  one.p.Schichten[0].Wichte = 19;
  one.p.Schichten[0].Wichte_Auftrieb = 11;
  EXPECT_NEAR(Mean_Wichte_Over_Depth(&one.p, 0, 10, 3), (3 * 19 + 7 * 11) / 10.0, 1e-12);
  BodenProfil empty;
  EXPECT_EQ(Mean_Wichte_Over_Depth(&empty, 0, 10, 3), 0.0);
}

TEST(BodenDepths, EffectiveAreas) {
  // e1 = M2/N = 0.2, e2 = M1/N = 0.1: a' = 2 - 0.4, b' = 3 - 0.2.
  double a1 = -1, b1 = -1;
  EXPECT_NEAR(Effektive_Rechteckflaeche(100, 10, 20, 2, 3, &a1, &b1), 1.6 * 2.8, 1e-12);
  EXPECT_NEAR(a1, 1.6, 1e-12);
  EXPECT_NEAR(b1, 2.8, 1e-12);
  EXPECT_EQ(Effektive_Rechteckflaeche(0, 10, 20, 2, 3, &a1, &b1), 0.0);
  EXPECT_EQ(a1, 0.0);
  EXPECT_EQ(Effektive_Rechteckflaeche(-100, 10, 200, 2, 3, nullptr, nullptr), 0.0);

  // e = |(0.3, 0.4)| = 0.5: r' = 1.5, area π·1.5².
  double r1 = -1;
  EXPECT_NEAR(Effektive_Kreisflaeche(100, 40, 30, 2, &r1), std::numbers::pi * 2.25, 1e-12);
  EXPECT_NEAR(r1, 1.5, 1e-12);
  // Without normal force the eccentricity is unbounded: no effective area.
  EXPECT_EQ(Effektive_Kreisflaeche(0, 40, 30, 2, &r1), 0.0);
  EXPECT_EQ(r1, 0.0);
}

}  // namespace
