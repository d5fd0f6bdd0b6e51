#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "itools/ombu.h"
#include "material/stbmat.h"
#include "material/tprofil.h"
#include "nad/nadec2.h"
#include "stbnch/calc_15.h"
#include "stbnch/testing/calc15_fixtures.h"

namespace calc_15_brand_test {

// A fire run of the fixture's rectangle (C30/37, B500, 30 × 50, d 5) with
// one fire row M 100 and the general method.
struct Brand : stbnch_testing::Calc15_Rechteck {
  Brand() {
    Check_Stbmat(&d->stbmat);
    Calc15_Alloc_Zeilen(&d->bemessung.zeilen, 1);
    Calc15_Alloc_Zeilenergebnisse(&d->zeilenergebnisse, 1);
    d->bemessung.anz_zeilen = 1;
    d->bemessung.zeilen[0].gamma = 1.0;
    d->bemessung.zeilen[0].M = 100;
    d->brand = 1, d->brand_allgemein = 1, d->brand_seiten = 15;
  }
  // Given temperatures: concrete and the two layers [°C], zones [cm].
  void Temperaturen(double beton, double unten, double oben, double zone) {
    d->brand_verfahren = -1;
    d->brand_temp_querschnitt = beton;
    d->brand_temp_stab1 = unten, d->brand_temp_stab2 = oben;
    d->brand_zone1 = d->brand_zone2 = zone;
  }
  const Calc15_Zeilenergebnis& Ergebnis() const { return d->zeilenergebnisse[0]; }
};

TEST(Calc15Brand, GivenTemperaturesNeedNoProfile) {
  Clear_Temperaturprofil_Speicher();
  Brand b;
  b.Temperaturen(500, 500, 20, 2);
  ASSERT_EQ(b.Run(), 0) << b.protokoll;
  EXPECT_EQ(Temperaturprofil_Anzahl(), 0);  // no field was computed
  EXPECT_EQ(b.d->brand_anz_gitter, 0);
  // EN 1992-1-2 Table 3.1 (siliceous) kc(500 °C) 0.60; Table 3.2a (hot
  // rolled) ky(500 °C) 0.78, kE 0.60; 20 °C: 1.
  EXPECT_NEAR(b.d->brand_fc, 0.60 * 30, 1e-9);
  EXPECT_NEAR(b.d->brand_fy[0], 0.78 * 500, 1e-9);
  EXPECT_NEAR(b.d->brand_es[0], 0.60 * 200000, 1e-6);
  EXPECT_NEAR(b.d->brand_fy[1], 500, 1e-9);
  EXPECT_EQ(b.d->brand_temp_lage1, 500);
  EXPECT_EQ(b.d->brand_b_red, 26);
  EXPECT_EQ(b.d->brand_h_red, 46);
  // The bottom layer carries the moment alone; the totals follow the row.
  const double heiss = b.Ergebnis().as_1_brand;
  EXPECT_GT(heiss, 3.0);
  EXPECT_EQ(b.Ergebnis().as_2_brand, 0.0);
  EXPECT_EQ(b.d->brand_max1, heiss);
  EXPECT_EQ(b.d->as_gesamt[0], heiss);
  EXPECT_NEAR(b.d->as_summe, b.d->as_gesamt[0] + b.d->as_gesamt[1], 1e-12);

  // The same bars at 20 °C yield 500 instead of 390: the steel force is the
  // same, so the area shrinks by about 390/500 (the lever arm moves little).
  Brand k;
  k.Temperaturen(500, 20, 20, 2);
  ASSERT_EQ(k.Run(), 0) << k.protokoll;
  EXPECT_NEAR(k.Ergebnis().as_1_brand / heiss, 0.78, 0.02);
}

TEST(Calc15Brand, HighStrengthConcreteTakesTheAnnexClass) {
  // C60/75 at 200 °C under DIN 1045-1, whose annex set names class 1:
  // EN 1992-1-2 Table 6.1N gives k = 0.90; below fck 55 the class does not
  // apply and Table 3.1 (siliceous) gives 0.95.
  struct Fall {
    int guete;
    double fck, k;
  } const faelle[] = {{15, 60, 0.90}, {9, 30, 0.95}};
  for (const Fall& f : faelle) {
    Brand b;
    b.d->stbmat.beton[0].guete = f.guete, b.d->stbmat.beton[0].fck = f.fck;
    b.Temperaturen(200, 20, 20, 2);
    ASSERT_EQ(b.Run(), 0) << b.protokoll;
    ASSERT_EQ(b.d->stbmat.nad_ec2->hsc_class_fi, 1);
    EXPECT_NEAR(b.d->brand_fc, f.k * f.fck, 1e-9) << f.fck;
  }
}

TEST(Calc15Brand, CircleAndRingGetOneHotEntryPerBar) {
  struct Fall {
    double hf_o;
    int bem_modus;
    bool innen;
  };
  // Circle: 32 hot entries, only the outer ring designed; ring designed
  // symmetrically: 64 entries, both rings.
  for (const Fall& f : {Fall{0, 1, false}, Fall{20, 3, true}}) {
    Brand b;
    b.d->typ = kC15Kreis, b.d->h = 40, b.d->hf_o = f.hf_o, b.d->b = 0;
    b.d->bem_modus = f.bem_modus;
    b.d->bemessung.zeilen[0].M = 200;
    b.Temperaturen(300, 300, 300, 1);
    ASSERT_EQ(b.Run(), 0) << b.protokoll;
    EXPECT_GT(b.Ergebnis().as_1_brand, 1.0) << f.hf_o;
    EXPECT_EQ(b.Ergebnis().as_2_brand > 0.1, f.innen) << f.hf_o;
    EXPECT_EQ(b.d->brand_h_red, 39) << f.hf_o;
  }
}

TEST(Calc15Brand, FailedAllocationsEndTheRunCleanly) {
  // Every allocation of a circle's fire run fails in turn (among them the
  // hot entries' re-allocation): the run ends with 0 or 1, never crashes,
  // and leaves nothing behind (the leak checker).
  int fehler = 0;
  for (int n = 1; n < 400; ++n) {
    Brand b;
    b.d->typ = kC15Kreis, b.d->h = 40, b.d->b = 0;
    b.d->bemessung.zeilen[0].M = 200;
    b.Temperaturen(300, 300, 300, 1);
    Mem_Fail_Allocation(n);
    const int r = b.Run();
    Mem_Fail_Allocation(0);
    ASSERT_TRUE(r == 0 || r == 1) << n;
    if (r == 1) ++fehler;
  }
  EXPECT_GT(fehler, 0);
}

TEST(Calc15Brand, ProfileOfTheRectangle) {
  // 30 minutes of standard fire on all four faces, zone method.
  Clear_Temperaturprofil_Speicher();
  Brand b;
  b.d->brand_verfahren = 0, b.d->brand_zeit = 30, b.d->brand_schichten = 3;
  ASSERT_EQ(b.Run(), 0) << b.protokoll;
  EXPECT_EQ(Temperaturprofil_Anzahl(), 1);
  ASSERT_GT(b.d->brand_anz_gitter, 0);
  ASSERT_NE(b.d->brand_gitter, nullptr);
  EXPECT_EQ(b.d->brand_anz_schichten, 3);
  ASSERT_EQ(b.d->brand_anz_grafik, 20);
  EXPECT_EQ(b.d->brand_grafik[0].id, 101);
  EXPECT_EQ(b.d->brand_grafik[19].id, 120);
  // The corner bars are the hottest points of their row; the outermost
  // graphic point is the bar itself (lateral distance 0).
  EXPECT_GT(b.d->brand_temp_lage1, 100);
  EXPECT_NEAR(b.d->brand_grafik[0].wert, b.d->brand_temp_lage1, 1e-9);
  EXPECT_GT(b.d->brand_grafik[0].wert, b.d->brand_grafik[4].wert);
  // Damaged zones on every face; the section shrinks by them.
  EXPECT_GT(b.d->brand_zone_u, 0.1);
  EXPECT_EQ(b.d->brand_zone_s, std::max(b.d->brand_zone_o, b.d->brand_zone_u));
  EXPECT_NEAR(b.d->brand_b_red, 30 - 2 * b.d->brand_zone_s, 1e-12);
  EXPECT_GT(b.Ergebnis().as_1_brand, 1.0);
  // A second run frees the first run's arrays (the leak checker).
  ASSERT_EQ(b.Run(), 0) << b.protokoll;
}

}  // namespace calc_15_brand_test
