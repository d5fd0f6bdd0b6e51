#include "stbnch/calc_15.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>

#include "itools/ombu.h"
#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "nad/nadec2.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "stbnch/qwerte.h"
#include "stbnch/testing/calc15_fixtures.h"

namespace calc_15_test {

// One engine record: a rectangle 30 × 50 cm with axis distances 5 cm,
// C30/37 (grade index 9) and B500 under DIN 1045-1, maximum ratio 4 %, one
// row with gamma 1.0. The engine computes fcd 0.85·30/1.5 = 17.0 and fyd
// 500/1.15 = 434.78 itself. The shear design applies v_min, as the design
// driver's shear option switch asks for.
struct Engine : stbnch_testing::Calc15_Rechteck {
  Engine() {
    Check_Stbmat(&d->stbmat);
    Zeilen(1);
    d->schub_vmin = 1;
  }

  void Zeilen(int n) {
    Calc15_Alloc_Zeilen(&d->bemessung.zeilen, n);
    Calc15_Alloc_Zeilenergebnisse(&d->zeilenergebnisse, n);
    d->bemessung.anz_zeilen = n;
    for (int i = 0; i < n; ++i) d->bemessung.zeilen[i].gamma = 1.0;
  }
  Calc15_Zeile& Zeile(int i = 0) { return d->bemessung.zeilen[i]; }
  Calc15_Zeilenergebnis& Ergebnis(int i = 0) { return d->zeilenergebnisse[i]; }
};

// --- The record -----------------------------------------------------------

TEST(Calc15Daten, AllocationsAndClearing) {
  Engine e;
  Calc15_Zeile* z = nullptr;
  EXPECT_EQ(Calc15_Alloc_Zeilen(&z, 0), -1);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z[0].N, 0.0);
  Calc15_Free_Zeilen(&z);
  EXPECT_EQ(z, nullptr);

  // Out of memory: the old results stay.
  e.Ergebnis().as_1 = 7.0;
  Calc15_Zeilenergebnis* alt = e.d->zeilenergebnisse;
  Mem_Fail_Allocations(1);
  EXPECT_EQ(Calc15_Alloc_Zeilenergebnisse(&e.d->zeilenergebnisse, 3), 1);
  Mem_Fail_Allocations(0);
  EXPECT_EQ(e.d->zeilenergebnisse, alt);
  EXPECT_EQ(e.Ergebnis().as_1, 7.0);
  // A fresh result: everything 0 but the last three shear values.
  EXPECT_EQ(Calc15_Alloc_Zeilenergebnisse(&e.d->zeilenergebnisse, 2), -1);
  EXPECT_EQ(e.Ergebnis(1).as_1, 0.0);
  EXPECT_EQ(e.Ergebnis(1).schub_b[23], -1.0);
  EXPECT_EQ(e.Ergebnis(1).schub_b[20], 0.0);

  // Reset keeps the check lists and the results; Init forgets the lists.
  Calc15_Alloc_Zeilen(&e.d->riss_zeilen.zeilen, 2);
  e.d->riss_zeilen.anz_zeilen = 2;
  e.d->as_bem[0] = 3.0;
  e.d->riss = 2, e.d->riss_erhoehung = 0;
  Calc15_Reset_Daten(e.d);
  EXPECT_EQ(e.d->riss, 0);
  EXPECT_EQ(e.d->riss_erhoehung, 1);
  EXPECT_EQ(e.d->dicht_erhoehung, 1);
  EXPECT_EQ(e.d->riss_zeilen.anz_zeilen, 2);
  EXPECT_EQ(e.d->as_bem[0], 3.0);
  EXPECT_EQ(e.d->bemessung.anz_zeilen, 1);
  EXPECT_EQ(e.d->stbmat.beton[0].guete, 9);
  Calc15_Zeile* liste = e.d->riss_zeilen.zeilen;
  Calc15_Init_Daten(e.d);
  EXPECT_EQ(e.d->riss_zeilen.zeilen, nullptr);
  EXPECT_EQ(e.d->riss_zeilen.anz_zeilen, 0);
  Calc15_Free_Zeilen(&liste);
}

// --- Plate forces ------------------------------------------------------------

namespace {
struct Platte {
  Engine e;
  explicit Platte(int typ, int transformation) {
    e.d->typ = typ;
    e.d->transformation = transformation;
    e.d->alpha12 = 90;
    e.Plattenzeile();
  }
  Calc15_Plattenzeile& P() { return e.d->bemessung.plattenzeilen[0]; }
  int R() const { return e.d->typ == kC15Platte ? 4 : e.d->typ == kC15Scheibe ? 2 : 8; }
  int Transform(int art = 0) {
    return Calc15_Transform_Schnittgroessen(e.d, &e.d->bemessung, R(), art);
  }
};
}  // namespace

TEST(Calc15Transformation, OrthogonalNetsByHand) {
  // Slab, α1 0, method 0, (mx, my, mxy) = (1, 2, 0.5): bottom face
  // (1 + 0.5, 2 + 0.5); top face −1 + 0.5 and −2 + 0.5 both negative, (0, 0);
  // concrete 3 − 1.5 − 2.5 = −1 and 3 − 0 − 0 = 3.
  {
    Platte p(kC15Platte, 0);
    p.P().mx = 1, p.P().my = 2, p.P().mxy = 0.5;
    EXPECT_EQ(p.Transform(), 1);
    const Calc15_Zeile* z = p.e.d->bemessung.zeilen;
    ASSERT_EQ(p.e.d->bemessung.anz_zeilen, 4);
    const double M[4] = {1.5, 0, 2.5, 0};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(z[i].M, M[i], 1e-12) << i;
      EXPECT_EQ(z[i].N, 0.0) << i;
      EXPECT_EQ(z[i].gamma, 0.0) << i;
      EXPECT_EQ(z[i].M2, 90.0) << i;
    }
    EXPECT_NEAR(p.P().min2, -1, 1e-12);
    EXPECT_EQ(p.P().min1, 0.0);
  }
  // (−10, 20, 5): bottom a + |T| = −5 < 0: (0, 20 + 25/10); top a = 10,
  // b = −20: (10 + 25/20, 0).
  {
    Platte p(kC15Platte, 0);
    p.P().mx = -10, p.P().my = 20, p.P().mxy = 5;
    p.Transform();
    const Calc15_Zeile* z = p.e.d->bemessung.zeilen;
    EXPECT_NEAR(z[0].M, 0, 1e-12);
    EXPECT_NEAR(z[2].M, 22.5, 1e-12);
    EXPECT_NEAR(-z[1].M, 11.25, 1e-12);
    EXPECT_NEAR(z[3].M, 0, 1e-12);
  }
  // Wall (−10, 20, 5). Method 1: F − |T| = −15 and F + |T| = 25, concrete
  // 10 − (−5) − 25 = −10. Method 0: direction 2 takes 20 + 25/10 = 22.5; the
  // residual (−10, −2.5, 5) has σ = −6.25 − √(25 + 3.75²) = −12.5.
  struct Fall {
    int methode;
    double n1, n2, beton;
  } faelle[] = {{1, -15, 25, -10}, {0, -12.5, 22.5, -12.5}};
  for (const Fall& f : faelle) {
    Platte p(kC15Scheibe, f.methode);
    p.P().mx = -10, p.P().my = 20, p.P().mxy = 5;
    p.Transform();
    const Calc15_Zeile* z = p.e.d->bemessung.zeilen;
    EXPECT_NEAR(z[0].N, f.n1, 1e-12) << f.methode;
    EXPECT_NEAR(z[1].N, f.n2, 1e-12) << f.methode;
    EXPECT_NEAR(p.P().min1, std::min(f.beton, p.P().mII), 1e-12) << f.methode;
  }
  double o[6];
  Transform_Netz_Verfahren1(-10, 20, 5, 0, 90, 0, o);
  EXPECT_NEAR(o[4], -10, 1e-12);
  Transform_Netz_Verfahren0(-10, 20, 5, 0, 90, 0, o);
  EXPECT_NEAR(o[4], -12.5, 1e-12);
}

TEST(Calc15Transformation, ShellAndShear) {
  // Shell, Thürlimann, membrane (10, 20, 5), moments (1, 2, 0.5): n± = 10 ± 5
  // and 20 ± 5, m bottom 1.5 and 2.5, top −(1 − 0.5) and −(2 − 0.5).
  Platte p(kC15Schale, 2);
  p.P().nx = 10, p.P().ny = 20, p.P().nxy = 5;
  p.P().mx = 1, p.P().my = 2, p.P().mxy = 0.5;
  EXPECT_EQ(p.Transform(), 1);
  const double soll[8][2] = {{15, 1.5}, {5, 1.5}, {15, 0.5}, {5, 0.5},
                             {25, 2.5}, {15, 2.5}, {25, 1.5}, {15, 1.5}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(p.e.d->bemessung.zeilen[i].N, soll[i][0], 1e-12) << i;
    EXPECT_NEAR(p.e.d->bemessung.zeilen[i].M, soll[i][1], 1e-12) << i;
  }

  // Direction from the points (0, 0), (1, 1): 45°. q0 = 5 at atan(4/3) =
  // 53.13°: V1 = 5·sin 81.87° = 4.9497, V2 = 5·sin 8.13° = 0.7071.
  Platte s(kC15Platte, 0);
  s.e.d->richtung_modus = 1;
  s.e.d->punkt2_x = 1, s.e.d->punkt2_y = 1;
  s.P().qx = 3, s.P().qy = 4;
  s.P().gamma_v = 1.5;
  EXPECT_EQ(s.Transform(), 0);  // no moments: no forces
  const Calc15_Zeile* z = s.e.d->bemessung.zeilen;
  EXPECT_NEAR(z[0].N2, 45, 1e-12);
  EXPECT_NEAR(z[0].M2, 90, 1e-12);
  EXPECT_NEAR(z[0].V, 4.9497, 1e-4);
  EXPECT_NEAR(z[1].V, 4.9497, 1e-4);
  EXPECT_NEAR(z[2].V, 0.7071, 1e-4);
  EXPECT_EQ(z[3].gamma_v, 1.5);
  // A crack list carries no shear.
  Platte c(kC15Platte, 0);
  c.P().qx = 3, c.P().qy = 4, c.P().gamma_v = 1.5;
  c.Transform(1);
  EXPECT_EQ(c.e.d->bemessung.zeilen[0].V, 0.0);
  EXPECT_EQ(c.e.d->bemessung.zeilen[0].gamma_v, 0.0);
  EXPECT_EQ(c.P().q0, 0.0);
}

// --- The driver ------------------------------------------------------------

TEST(Calc15Treiber, RefusalsAndCorrections) {
  {
    Engine e;
    e.d->d_o = e.d->d_u = 0;
    e.Zeile().M = 100;
    EXPECT_EQ(e.Run(), 1);
    EXPECT_EQ(e.protokoll, " Bemessung: Eingabeparameter \x81" "berpr\x81" "fen !\n");
  }
  {
    // A fire run whose temperature profile cannot be made (a T-section
    // burning on its sides only): a general error, −1 markers.
    Engine e;
    e.d->typ = kC15T, e.d->b_o = 60, e.d->hf_o = 15;
    e.d->brand = 1, e.d->brand_seiten = 3, e.d->brand_allgemein = 1;
    e.Zeile().M = 100;
    EXPECT_EQ(e.Run(), 1);
    EXPECT_EQ(e.protokoll, " Allgemeiner Fehler !\n !!! Programmabbruch !!!\n");
    EXPECT_EQ(e.Ergebnis().as_1_brand, -1.0);
    EXPECT_EQ(e.d->brand_max1, -1.0);
    EXPECT_EQ(e.d->as_gesamt[0], -1.0);
    EXPECT_EQ(e.d->as_summe, -1.0);
  }
  {
    // A refused run drops the trailing rows that carry nothing.
    Engine e;
    e.Zeilen(4);
    e.d->d_o = e.d->d_u = 0;
    e.Zeile(0).M = 100, e.Zeile(2).V = 0;
    e.Zeile(1).Mt = 5;
    EXPECT_EQ(e.Run(), 1);
    EXPECT_EQ(e.d->bemessung.anz_zeilen, 2);
  }
  {
    Engine e;
    e.d->modus = 4;
    e.d->dicht = 2, e.d->dicht_verfahren = 2;
    EXPECT_EQ(e.Run(), 1);
    EXPECT_EQ(e.protokoll, " Kein Nachweis im Gebrauchszustand definiert !\n");
  }
  // Confined circle under DIN 1045 (7.88), B25 (index 2): 200·hf_u/h.
  for (double lk : {2.5, 2.5005}) {
    Engine e;
    e.d->stbmat.neue_norm = 0;
    e.d->stbmat.beton[0].guete = 2;
    e.d->typ = kC15Kreis, e.d->h = 10, e.d->hf_u = lk, e.d->umschnuert = 1;
    e.d->modus = 2;
    e.Run();
    if (lk == 2.5) {
      EXPECT_EQ(e.d->umschnuert, 1);
    } else {
      EXPECT_EQ(e.d->umschnuert, 0);
      EXPECT_NE(e.protokoll.find(" Umschn\x81rte Druckglieder: Schlankheit \xF3 50 !\n"), std::string::npos);
    }
  }
}

// Final creep coefficient and shrinkage strain of the concrete: C30/37
// (fcm 38), cement 42.5 N, RH 50, t0 28, h0 20 cm by every way the notional
// size is found. By hand after EN 1992-1-1 Annex B (material/kriechen_test):
// φ(25550, 28) = 2.34600; shrinkage by DIN 1045-1 −0.617948 ‰, by
// EN 1992-1-1 −0.458098 ‰; RH 120 is held at 100: φ = 1.28502.
TEST(Calc15Treiber, CreepAndShrinkageOfTheConcrete) {
  struct NormZurueck {
    int alt = Get_Stbmat_Norm();
    ~NormZurueck() { Set_Stbmat_Norm(alt); }
  } norm_zurueck;
  struct Fall {
    const char* was;
    int typ;
    double h, b, Ac;             // section [cm], Ac [m²]
    double h0, flaeche, umfang;  // the entry's inputs
    double rh, faktor;
    int ec2;
    double phi, eps_cs, flaeche_danach, umfang_danach;
  } faelle[] = {
      // 40 × 40: A 1600, u 160.
      {"rectangle", kC15Rechteck, 40, 40, 0.16, 0, 0, 0, 50, 1, 0, 2.34600, -0.617948, 1600, 160},
      // r 20: A 400π, u 40π.
      {"circle", kC15Kreis, 20, 0, 0.04 * std::numbers::pi, 0, 0, 0, 50, 1, 0, 2.34600,
       -0.617948, 400 * std::numbers::pi, 40 * std::numbers::pi},
      // h0 given: area and perimeter stay.
      {"given h0", kC15Rechteck, 50, 30, 0.15, 20, 7, 9, 50, 1, 1, 2.34600, -0.458098, 7, 9},
      // From the entry's own 1200 / 120, the factor doubles φ.
      {"own A, u", kC15Rechteck, 50, 30, 0.15, -1, 1200, 120, 50, 2, 0, 4.69200, -0.617948,
       1200, 120},
      // Own u 150 with the section's area 1500.
      {"own u", kC15Rechteck, 50, 30, 0.15, -1, 0, 150, 50, 1, 0, 2.34600, -0.617948, 1500, 150},
      {"humid", kC15Rechteck, 40, 40, 0.16, 0, 0, 0, 120, 1, 0, 1.28502, NAN, 1600, 160},
  };
  for (const Fall& f : faelle) {
    Engine e;
    e.d->typ = f.typ, e.d->h = f.h, e.d->b = f.b, e.d->Ac = f.Ac;
    e.d->stbmat.ec2 = f.ec2;
    Stbmat_Beton& b = e.d->stbmat.beton[0];
    b.kriechen = 1, b.schwinden = 1, b.zementklasse = 2;
    b.rh = f.rh, b.t0 = 28, b.kriech_faktor = f.faktor;
    b.h0 = f.h0, b.flaeche = f.flaeche, b.umfang = f.umfang;
    e.Zeile().M = 10;
    e.Run();
    EXPECT_DOUBLE_EQ(b.fcm, 38.0) << f.was;
    EXPECT_NEAR(b.phi, f.phi, 5e-5) << f.was;
    if (!std::isnan(f.eps_cs)) {
      EXPECT_NEAR(b.eps_cs, f.eps_cs, 5e-6) << f.was;
    }
    EXPECT_NEAR(b.flaeche, f.flaeche_danach, 1e-9) << f.was;
    EXPECT_NEAR(b.umfang, f.umfang_danach, 1e-9) << f.was;
    EXPECT_EQ(b.rh, std::min(f.rh, 100.0)) << f.was;
  }
  // Switched off: nothing is computed.
  Engine e;
  Stbmat_Beton& b = e.d->stbmat.beton[0];
  b.rh = 50, b.t0 = 28, b.kriech_faktor = 1, b.h0 = 20;
  e.Zeile().M = 10;
  e.Run();
  EXPECT_EQ(b.phi, 0.0);
  EXPECT_EQ(b.eps_cs, 0.0);
}

TEST(Calc15Treiber, ReinforcementInputAndMinimumRows) {
  // Four bars of 16 mm: 4·π·16²/4 mm² = 8.04 cm²; stirrups 8 mm at 20 cm,
  // two legs: 2·50.27/20 = 5.03 cm²/m.
  Engine e;
  e.d->modus = 1;
  e.d->as_eingabe = 2, e.d->as_u = 4, e.d->ds_index_u = 7;
  e.d->asw_eingabe = 1, e.d->asw = 20, e.d->ds_index_bue = 2;
  e.Zeile().M = 50;
  e.Run();
  EXPECT_NEAR(Get_Calc15_Modul()->as_vorgabe[0], 8.0425, 1e-4);
  EXPECT_NEAR(e.d->as_lage1, 8.0425e-4, 1e-8);
  EXPECT_NEAR(e.d->asw_ist, 5.0265, 1e-4);

  // A slab asks for 2.1 and four appended rows; a wall for 3.1 and none.
  struct Fall {
    int typ;
    double mindestbew;
    int zeilen;
  } faelle[] = {{kC15Platte, 2.1, 4 + 4}, {kC15Scheibe, 3.1, 2}};
  for (const Fall& f : faelle) {
    Engine p;
    p.d->typ = f.typ;
    p.d->d_o2 = p.d->d_u2 = 6;
    p.d->mindestbew = 1.0;
    p.d->stbmat.ec2 = 0;
    Init_EC2_Params_By_Norm(1, p.d->stbmat.nad_ec2);
    Set_EC2_Params_Variant(p.d->stbmat.nad_ec2, 1);
    p.Plattenzeile();
    p.d->bemessung.plattenzeilen[0].gamma = 1;
    p.d->bemessung.plattenzeilen[0].mx = 20;
    p.d->bemessung.plattenzeilen[0].nx = 20;
    p.d->Ac = 0.15;
    p.Run();
    EXPECT_EQ(p.d->mindestbew, f.mindestbew) << f.typ;
    EXPECT_EQ(p.d->rho_min, 1.0) << f.typ;
    EXPECT_EQ(p.d->bemessung.anz_zeilen, f.zeilen) << f.typ;
  }
}

TEST(Calc15Treiber, GlassFibreBarsGetTheDirectMethod) {
  Engine e;
  for (int i = 0; i < 2; ++i) e.d->stbmat.bewehrung[i].art = kStahlGFK;
  e.d->riss = 2, e.d->riss_verfahren = 1, e.d->riss_mindestbew = 0, e.d->riss_begrenzung = 1;
  e.d->wk_vorgabe = 0.3, e.d->ds1 = 40, e.d->ds2 = 4;
  e.Zeile().M = 100;
  e.Run();
  EXPECT_EQ(e.d->riss_verfahren, 4);
  EXPECT_EQ(e.d->riss_mindestbew, 2);
  EXPECT_EQ(e.d->ds1, 32);
  EXPECT_EQ(e.d->ds2, 8);
  EXPECT_NE(e.protokoll.find(" Rissnachweis - ComBAR GFK: Bestimmung der Mindestbewehrung nach 7.3.2 "
                             "nicht zul\x84ssig  \x88  deaktiviert !\n"),
            std::string::npos);
  EXPECT_NE(e.protokoll.find(" Rissnachweis - ComBAR GFK: Begrenzung der Rissbreite nach 7.3.3 nicht "
                             "zul\x84ssig  \x88  Wird ge\x84ndert !\n"),
            std::string::npos);
  ASSERT_EQ(Shown_Message_Boxes().size(), 2u);
}

// --- Design and checks by hand ----------------------------------------------

// EN 1992-1-1 parabola-rectangle, fcd 17.0, εc2 −2 ‰, εcu2 −3.5 ‰; B500
// with fyd 434.78, Es 200000, horizontal branch, limit 25 ‰.
TEST(Calc15Berechnung, BendingDesignOfTheRectangleByHand) {
  // µ = 0.2/(0.30·0.45²·17000) = 0.1937: ξ = 0.269 (εc −3.5 ‰, εs 9.5 ‰),
  // ζ = 1 − 0.416·ξ = 0.888, As = 0.2/(0.888·0.45·434783) = 11.51 cm².
  Engine e;
  e.Zeile().M = 200;
  ASSERT_EQ(e.Run(), 0) << e.protokoll;
  const Calc15_Zeilenergebnis& r = e.Ergebnis();
  EXPECT_NEAR(r.as_1, 11.51, 0.02);
  EXPECT_NEAR(r.as_2, 0.0, 1e-6);
  EXPECT_NEAR(r.x_d, 0.269, 0.002);
  EXPECT_NEAR(r.z_d, 0.888, 0.002);
  EXPECT_EQ(r.lage, 0);
  EXPECT_NEAR(e.d->as_bem[0], r.as_1, 1e-12);
  EXPECT_NEAR(e.d->as_gesamt[0], r.as_1, 1e-12);
  EXPECT_NEAR(e.d->Iy, 30.0 * 50 * 50 * 50 / 12 * 1e-4, 1e-9);
  EXPECT_NEAR(e.d->zs, 25, 1e-12);
}

// Design mode 2: the given reinforcement stands in the section and the
// design adds what it lacks; the row reports given + added. The rectangle
// of the test above under M = 200 kNm (plain design 11.51 cm², x/d 0.269):
// - 6 cm² given at the bottom: the same plane, 11.51 cm² in all;
// - 15 cm² given: nothing added; the plane is the failure plane of the
//   given bars, 0.8095·0.3·x·17000 = 15·10⁻⁴·434783 → x = 0.158 m, x/d
//   0.351 (εs 6.5 ‰, yielding);
// - 5 cm² given at the top: with εc −3.5 ‰ and the tension layer yielding,
//   0.8095·0.3·x·17000·(0.45 − 0.416·x) + 5·10⁻⁴·σs2·0.40 = 200 with σs2 =
//   min(200000·3.5 ‰·(x − 0.05)/x, 434.78) MN/m² gives x = 0.0838 m (x/d
//   0.186, σs2 282 MN/m²) and As1 = (0.8095·0.3·x·17000 + 5·10⁻⁴·σs2)/fyd =
//   11.199 cm²; the top keeps its 5 cm²;
// - M = −200 kNm with 6 cm² at the bottom: the mirror of the case before
//   (the top layer in tension, 5 → 6 cm² on the compressed side).
// None of them reports the variant without result (0x80000).
TEST(Calc15Berechnung, GivenReinforcementVariantByHand) {
  struct Fall {
    const char* name;
    double M, as_u, as_o;
    double as_1, as_2, x_d;
  } faelle[] = {
      {"bottom 6", 200, 6, 0, 11.51, 0, 0.269},
      {"bottom 15", 200, 15, 0, 15.0, 0, 0.351},
      {"top 5", 200, 0, 5, 11.199, 5.0, 0.186},
  };
  for (const Fall& f : faelle) {
    Engine e;
    e.d->bem_modus = 2;
    e.d->as_u = f.as_u, e.d->as_o = f.as_o;
    e.Zeile().M = f.M;
    ASSERT_EQ(e.Run(), 0) << f.name << e.protokoll;
    const Calc15_Zeilenergebnis& r = e.Ergebnis();
    EXPECT_NEAR(r.as_1, f.as_1, 0.01) << f.name;
    EXPECT_NEAR(r.as_2, f.as_2, 1e-9) << f.name;
    EXPECT_NEAR(r.x_d, f.x_d, 0.002) << f.name;
    EXPECT_EQ(r.flags & kC15Vorgabe, 0u) << f.name;
    EXPECT_NEAR(e.d->as_bem[0], r.as_1, 1e-12) << f.name;
  }
  {
    Engine e;
    e.d->bem_modus = 2;
    e.d->as_u = 6;
    e.Zeile().M = -200;
    ASSERT_EQ(e.Run(), 0) << e.protokoll;
    EXPECT_NEAR(e.Ergebnis().as_1, 6.0, 1e-9);
    EXPECT_GT(e.Ergebnis().as_2, 11.0);
    EXPECT_LT(e.Ergebnis().as_2, 11.199);
    EXPECT_EQ(e.Ergebnis().lage, 1);
    EXPECT_EQ(e.Ergebnis().flags & kC15Vorgabe, 0u);
  }
}

// The given bars take part in the one design call only: the range of the
// compression zone that follows on the totals (15 cm² given, 11.51 needed)
// is that of the plain design raised to the given bars, not of the totals
// plus the given bars again.
// A ring's design has no place for existing bars: the variant gives no
// result (0x80000) and the row keeps the design without them.
TEST(Calc15Berechnung, GivenReinforcementVariantWithoutResult) {
  auto lauf = [](Engine& e, int bem_modus) {
    e.d->bem_modus = bem_modus;
    e.d->as_u = 15;
    e.d->dicht = 1, e.d->dicht_verfahren = 0;
    e.Zeile().M = 200;
    EXPECT_EQ(e.Run(), 0) << e.protokoll;
  };
  Engine ohne, mit;
  lauf(ohne, 0);
  lauf(mit, 2);
  ASSERT_NEAR(ohne.d->as_gesamt[0], 15.0, 1e-9);
  ASSERT_NEAR(mit.d->as_gesamt[0], ohne.d->as_gesamt[0], 1e-9);
  ASSERT_GT(ohne.d->dicht_x_min, 0.0);
  EXPECT_NEAR(mit.d->dicht_x_min, ohne.d->dicht_x_min, 1e-9);
  EXPECT_NEAR(mit.d->dicht_x_max, ohne.d->dicht_x_max, 1e-9);

  auto ring = [](Engine& e, int bem_modus) {
    e.d->typ = kC15Kreis, e.d->h = 40, e.d->b = 0, e.d->d_u = 7, e.d->d_o = 7, e.d->hf_o = 20;
    e.d->Ac = std::numbers::pi * 0.12;
    e.d->bem_modus = bem_modus;
    e.Zeile().M = 300;
    EXPECT_EQ(e.Run(), 0) << e.protokoll;
  };
  Engine r0, r2;
  ring(r0, 0);
  r2.d->as_u = 20;
  ring(r2, 2);
  EXPECT_NE(r2.Ergebnis().flags & kC15Vorgabe, 0u);
  EXPECT_EQ(r0.Ergebnis().flags & kC15Vorgabe, 0u);
  EXPECT_NEAR(r2.Ergebnis().as_1, r0.Ergebnis().as_1, 1e-9);
}

// A slab row of the second direction designs with the given bars of its own
// layers (3 and 4) at its own depth: my = 30 kNm/m with 2 cm² given in
// layer 3 ends at the plain design's area of that layer; the first
// direction (mx = 1 kNm/m, nothing given there) keeps its plain design.
TEST(Calc15Berechnung, GivenReinforcementOfTheSecondDirection) {
  auto platte = [](Engine& e, int bem_modus) {
    e.d->typ = kC15Platte, e.d->b = 100, e.d->h = 20, e.d->d_u = e.d->d_o = 3;
    e.d->d_u2 = e.d->d_o2 = 4, e.d->Ac = 0.2, e.d->alpha12 = 90;
    e.d->bem_modus = bem_modus;
    e.Plattenzeile();
    e.d->bemessung.plattenzeilen[0].gamma = 1;
    e.d->bemessung.plattenzeilen[0].mx = 1;
    e.d->bemessung.plattenzeilen[0].my = 30;
    EXPECT_EQ(e.Run(), 0) << e.protokoll;
  };
  Engine ohne, mit;
  platte(ohne, 0);
  mit.d->as_u2 = 2;
  platte(mit, 2);
  ASSERT_GT(ohne.d->as_bem[2], 4.0);
  EXPECT_NEAR(mit.d->as_bem[2], ohne.d->as_bem[2], 0.005);
  EXPECT_NEAR(mit.d->as_bem[0], ohne.d->as_bem[0], 1e-9);
  // Row 2: direction 2, bottom face.
  ASSERT_NEAR(mit.Ergebnis(2).as_1, mit.d->as_bem[2], 1e-12);
  EXPECT_EQ(mit.Ergebnis(2).flags & kC15Vorgabe, 0u);
}

TEST(Calc15Berechnung, SafetyOfGivenReinforcementByHand) {
  struct Fall {
    const char* name;
    double N, M, sicherheit;
    uint32_t flag;
  } faelle[] = {
      // 10 cm² each layer: x from 0.8095·0.3·x·17000 = 434.78·10⁻³ − σs2·10⁻³
      // gives M_Rd 180.07 kNm about the centroid.
      {"bending", 0, 100, 1.801, 0},
      // −2.2 ‰ lets the steel reach fyd: 0.3·0.5·17000 + 20·10⁻⁴·434783 =
      // 2550 + 869.57 kN over 1000 kN.
      {"centric", -1000, 0, 3.420, kC15Zentrisch},
  };
  for (const Fall& f : faelle) {
    Engine e;
    e.d->modus = 1;
    e.d->as_u = e.d->as_o = 10;
    e.Zeile().N = f.N, e.Zeile().M = f.M;
    e.Run();
    EXPECT_NEAR(e.Ergebnis().sicherheit, f.sicherheit, 0.002) << f.name;
    EXPECT_EQ(e.Ergebnis().flags & kC15Zentrisch, f.flag) << f.name;
    EXPECT_NEAR(e.d->ergebnis_kennwert, f.sicherheit, 0.002) << f.name;
  }
}

TEST(Calc15Berechnung, StrainStateCarriesTheCompressionZone) {
  // The strain state of 10 cm² per layer under M = 100 kNm reports the
  // compression zone of its plane as the safety check does: x = εo/(εo − εu)·h,
  // d = h − d_u = 45 cm (the bottom layer is stretched), and with the
  // parabola below −2 ‰ the resultant at k_a·x, k_a = (8 − ε)/(4·(6 − ε))
  // (ε = |εo| in ‰), so z/d = (d − k_a·x)/d.
  Engine e;
  e.d->modus = 2;
  e.d->as_u = e.d->as_o = 10;
  e.Zeile().M = 100;
  e.Run();
  const Calc15_Zeilenergebnis& r = e.Ergebnis();
  ASSERT_EQ(r.flags & kC15Versagt, 0u);
  const double eo = e.d->eps_rand_oben, eu = e.d->eps_rand_unten;
  ASSERT_LT(eo, 0.0);
  ASSERT_GT(-eo, 0.5);
  ASSERT_LT(-eo, 2.0);
  const double x = eo / (eo - eu) * 50.0;
  const double ka = (8.0 + eo) / (4.0 * (6.0 + eo));
  EXPECT_NEAR(r.d_eff, 45.0, 1e-9);
  EXPECT_NEAR(r.x_d, x / 45.0, 1e-9);
  EXPECT_NEAR(r.a_d, ka * x, 0.01);
  EXPECT_NEAR(r.z_d, (45.0 - ka * x) / 45.0, 0.0003);
  EXPECT_EQ(r.lage, 0);
}

TEST(Calc15Berechnung, CircleBarsAndMinimumRows) {
  // Circle r 40, bars on the radius 33: 32 bars of 1.178 cm²; the hand value
  // M_Rd = 503.1 kNm (parabola-rectangle block over the circular segment,
  // the 32 bars each at its own strain), within 1 %.
  Engine e;
  e.d->typ = kC15Kreis, e.d->h = 40, e.d->b = 0, e.d->d_u = 7, e.d->d_o = 0;
  e.d->Ac = std::numbers::pi * 0.16;
  e.d->modus = 1;
  e.d->as_u = 37.70;
  e.Zeile().M = 100;
  e.Run();
  EXPECT_NEAR(e.Ergebnis().sicherheit, 5.031, 0.05);

  // Ring bars: n₂ = trunc(32·A₂/A₁) inner bars of A₂/n₂ before the 32 outer
  // ones of A₁/32; an inner area above the outer one leaves the outer only.
  struct Ring {
    double A1, A2;
    int n2;
  } ringe[] = {{32e-4, 32e-4, 32}, {32e-4, 0.99 * 32e-4, 31}, {10e-4, 30e-4, 0}};
  for (const Ring& r : ringe) {
    Engine g;
    g.d->typ = kC15Kreis, g.d->h = 40, g.d->hf_o = 20, g.d->b = 0, g.d->d_u = 5, g.d->d_o = 5;
    g.d->Ac = std::numbers::pi * (0.16 - 0.04);
    g.d->modus = 1;
    g.d->as_u = r.A1 * 1e4, g.d->as_o = r.A2 * 1e4;
    g.Zeile().M = 100;
    g.Run();
    const Calc15_Modul* mod = Get_Calc15_Modul();
    if (r.n2 > 0) {
      EXPECT_NEAR(mod->stab_as[r.n2 - 1], r.A2 / r.n2, 1e-12) << r.n2;
    }
    EXPECT_NEAR(mod->stab_as[r.n2], r.A1 / 32, 1e-12) << r.n2;
    EXPECT_NEAR(mod->stab_as[r.n2 + 31], r.A1 / 32, 1e-12) << r.n2;
    // Outer bar j at depth r − sin(jπ/16)·R1, R1 = 0.35 m.
    EXPECT_NEAR(mod->stab_z[r.n2 + 8], 0.4 + 0.35, 1e-12) << r.n2;
  }

  // Rectangle 30 × 50, fctm 2.9, mindestbew 1: M = ±W·fctm = ±12500·2.9·10⁻³.
  Engine m;
  m.d->mindestbew = 1.0;
  Init_EC2_Params_By_Norm(1, m.d->stbmat.nad_ec2);
  Set_EC2_Params_Variant(m.d->stbmat.nad_ec2, 1);
  m.Zeile().M = 100;
  ASSERT_EQ(m.Run(), 0) << m.protokoll;
  ASSERT_EQ(m.d->bemessung.anz_zeilen, 3);
  EXPECT_NEAR(m.Zeile(1).M, 12500 * m.d->stbmat.beton[0].fctm * 1e-3, 1e-9);
  EXPECT_NEAR(m.Zeile(2).M, -12500 * m.d->stbmat.beton[0].fctm * 1e-3, 1e-9);
  EXPECT_NEAR(m.d->stbmat.beton[0].fctm, 2.9, 0.01);
}

TEST(Calc15Berechnung, WaterTightnessRangeOfACircleUsesTheTotals) {
  // Circle r 40, bars 7 cm in, no given reinforcement, M = 300 kNm: the
  // range of the compression zone is taken on the bars of the designed
  // total. The strain state of the same circle with that total given
  // (modus 2) has the same plane, within the iterations' tolerance:
  // x = H·εo/(εo − εu), H = 800 mm.
  auto kreis = [](Engine& e) {
    e.d->typ = kC15Kreis, e.d->h = 40, e.d->b = 0, e.d->d_u = 7, e.d->d_o = 0;
    e.d->Ac = std::numbers::pi * 0.16;
    e.Zeile().M = 300;
  };
  Engine e;
  kreis(e);
  e.d->dicht = 1, e.d->dicht_verfahren = 0;
  ASSERT_EQ(e.Run(), 0) << e.protokoll;
  const double total = e.d->as_gesamt[0];
  ASSERT_GT(total, 1.0);

  Engine z;
  kreis(z);
  z.d->modus = 2;
  z.d->as_u = total;
  z.Run();
  ASSERT_EQ(z.Ergebnis().flags & kC15Versagt, 0u);
  const double eo = z.d->eps_rand_oben, eu = z.d->eps_rand_unten;
  ASSERT_LT(eo, 0.0);
  ASSERT_GT(eu, 0.0);
  const double x = 800.0 * eo / (eo - eu);
  EXPECT_NEAR(e.d->dicht_x_min, x, 5e-4 * x);
  EXPECT_NEAR(e.d->dicht_x_max, x, 5e-4 * x);
}

namespace {
// A design run of one of four sections with shear, its rows' results and
// the record's totals as bytes.
std::string Lauf_Bytes(int fall) {
  Engine e;
  e.Zeilen(3);
  e.d->schub = 1, e.d->schub_art = 2;
  if (fall >= 2) {
    // Circle r 40 (ring: inner radius 20, two rings designed), bars 7 cm in.
    e.d->typ = kC15Kreis, e.d->h = 40, e.d->b = 0, e.d->d_u = 7, e.d->d_o = 7;
    e.d->hf_o = fall == 3 ? 20 : 0;
    e.d->bem_modus = fall == 3 ? 3 : 0;
    e.d->Ac = std::numbers::pi * (0.16 - (fall == 3 ? 0.04 : 0.0));
  } else {
    e.d->bem_modus = fall == 1 ? 3 : 0;  // the rectangle symmetric
  }
  const double N[3] = {-900, 300, -50}, M[3] = {150, 60, -220}, V[3] = {120, 40, 90};
  for (int i = 0; i < 3; ++i) e.Zeile(i).N = N[i], e.Zeile(i).M = M[i], e.Zeile(i).V = V[i];
  if (e.Run() != 0) return "failed: " + e.protokoll;
  std::string b(reinterpret_cast<const char*>(e.d->zeilenergebnisse),
                sizeof(Calc15_Zeilenergebnis) * static_cast<size_t>(e.d->bemessung.anz_zeilen));
  b.append(reinterpret_cast<const char*>(e.d->as_bem), sizeof e.d->as_bem);
  b.append(reinterpret_cast<const char*>(&e.d->asw_erf), sizeof e.d->asw_erf);
  return b;
}
}  // namespace

// Each run builds its section anew, the designs kept from runs before of
// other sections (the same circle with other rows or another inner ring
// among them) change none of its results: the same bytes as in a fresh
// process, whatever ran before and in whichever order.
TEST(Calc15Berechnung, RunsDoNotDependOnTheRunsBefore) {
  constexpr int kFaelle = 4;
  std::string frisch[kFaelle];
  for (int f = 0; f < kFaelle; ++f) {
    Reset_All_State();
    frisch[f] = Lauf_Bytes(f);
    ASSERT_EQ(frisch[f].rfind("failed", 0), std::string::npos) << f << ": " << frisch[f];
  }
  Reset_All_State();
  for (int f : {3, 2, 3, 0, 1, 2, 0, 3, 1}) EXPECT_TRUE(Lauf_Bytes(f) == frisch[f]) << f;
}

TEST(Calc15Berechnung, SlabStripByHand) {
  // Slab strip b 100, h 20, d 17, mx 30 kNm/m: µ = 0.03/(1·0.17²·17000) =
  // 0.0611, ζ = 0.963 (parabola-rectangle), As = 0.03/(0.963·0.17·434783)
  // = 4.21 cm² in the bottom layer of direction 1; my 0 leaves direction 2.
  {
    Engine e;
    e.d->typ = kC15Platte, e.d->b = 100, e.d->h = 20, e.d->d_u = e.d->d_o = 3;
    e.d->d_u2 = e.d->d_o2 = 4, e.d->Ac = 0.2;
    e.Plattenzeile();
    e.d->bemessung.plattenzeilen[0].gamma = 1;
    e.d->bemessung.plattenzeilen[0].mx = 30;
    ASSERT_EQ(e.Run(), 0) << e.protokoll;
    EXPECT_EQ(e.d->bemessung.anz_zeilen, 4);
    EXPECT_NEAR(e.d->as_bem[0], 4.21, 0.02);
    EXPECT_NEAR(e.d->as_bem[1], 0, 1e-9);
    EXPECT_NEAR(e.d->as_bem[2], 0, 1e-9);
    EXPECT_NEAR(e.d->as_gesamt[0], e.d->as_bem[0], 1e-12);
  }
}

TEST(Calc15Berechnung, ShearDesignOfTheRows) {
  // Rows with V 400 and 50 kN: the service designs each; the small one gets
  // the minimum stirrups of DIN 1045-1, ρw = 0.16·fctm/fyk, asw = ρw·b·100 =
  // 0.16·2.8965/500·30·100 = 2.780 cm²/m; the record's governing stirrups
  // are the larger row's, the copy for fatigue the same.
  Engine e;
  e.Zeilen(2);
  e.d->schub = 1, e.d->schub_art = 2;
  e.Zeile(0).M = 100, e.Zeile(0).V = 400;
  e.Zeile(1).M = 80, e.Zeile(1).V = 50;
  ASSERT_EQ(e.Run(), 0) << e.protokoll;
  const double* a = e.Ergebnis(0).schub_a;
  const double* b = e.Ergebnis(1).schub_a;
  EXPECT_NEAR(b[6], 0.16 * e.d->stbmat.beton[0].fctm / 500 * 3000, 1e-3);
  EXPECT_NEAR(a[3], 400, 1e-9);  // value 4: |V|
  EXPECT_NEAR(a[0], 30, 1e-9);   // value 1: the web
  // value 7 = V/(z·fywd·cot θ) with value 3 (z) and value 11 (θ) of the block,
  // fywd = 500/1.15: 400/(42.64·43.478·1.579)·100 ≈ 13.7 cm²/m.
  EXPECT_NEAR(a[6], 400.0 / (a[2] * 50.0 / 1.15 / std::tan(a[10] * M_PI / 180)) * 100, 0.005 * a[6]);
  EXPECT_GT(a[6], b[6]);
  EXPECT_NEAR(e.d->asw_erf, a[6], 1e-9);
  EXPECT_NEAR(e.d->asw_erf_kopie, e.d->asw_erf, 1e-12);
  EXPECT_EQ(e.Ergebnis(0).flags & kC15OhneSchub, 0u);

  // A slab's plate row: q 100 kN/m along direction 1 (V1 100, V2 0); the
  // governing result of its four rows is copied into each of them.
  Engine p;
  p.d->typ = kC15Platte, p.d->b = 100, p.d->h = 20, p.d->d_u = p.d->d_o = 3;
  p.d->d_u2 = p.d->d_o2 = 4, p.d->Ac = 0.2;
  p.d->schub = 1, p.d->schub_art = 2;
  p.Plattenzeile();
  p.d->bemessung.plattenzeilen[0].gamma = 1;
  p.d->bemessung.plattenzeilen[0].mx = 30;
  p.d->bemessung.plattenzeilen[0].qx = 100;
  ASSERT_EQ(p.Run(), 0) << p.protokoll;
  EXPECT_NEAR(p.Zeile(0).V, 100, 1e-9);
  EXPECT_NEAR(p.Zeile(2).V, 0, 1e-9);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(p.Ergebnis(i).schub_a[6], p.Ergebnis(0).schub_a[6]) << i;
    EXPECT_EQ(p.Ergebnis(i).flags, p.Ergebnis(0).flags) << i;
  }
  EXPECT_NEAR(p.Ergebnis(0).schub_a[3], 100, 1e-9);
  EXPECT_NEAR(p.d->asw_erf, std::max(p.Ergebnis(0).schub_a[6], 0.0), 1e-9);

  // Beyond the strut capacity (status 0x8): flag 0x1000, stirrups 0, and the
  // record's governing stirrups fail (-1) with the usable bending kept.
  Engine f;
  f.d->schub = 1, f.d->schub_art = 2;
  f.Zeile().M = 100, f.Zeile().V = 5000;
  f.Run();
  EXPECT_TRUE(f.Ergebnis().flags & 0x1000);
  EXPECT_EQ(f.Ergebnis().schub_a[6], 0.0);
  EXPECT_EQ(f.d->asw_erf, -1.0);
  EXPECT_EQ(f.d->asw_erf_kopie, -1.0);
  EXPECT_NEAR(f.Ergebnis().as_1, f.d->as_bem[0], 1e-12);
}

namespace {
// A slab strip b 100, h 22 under mx 30 kNm/m with shear designed per
// direction.
struct Schubplatte {
  Engine e;
  Schubplatte(double qx, double qy) {
    e.d->typ = kC15Platte, e.d->b = 100, e.d->h = 22, e.d->d_u = e.d->d_o = 3;
    e.d->d_u2 = e.d->d_o2 = 4, e.d->Ac = 0.22;
    e.d->schub = 1, e.d->schub_art = 2, e.d->schub_flag = 1, e.d->alpha12 = 90;
    Calc15_Plattenzeile& p = e.Plattenzeile();
    p.gamma = 1, p.mx = 30, p.qx = qx, p.qy = qy;
  }
  double Wert7(int i) { return e.Ergebnis(i).schub_a[6]; }
};
}  // namespace

TEST(Calc15Berechnung, WallShearIsThePrincipalStressCheck) {
  // A wall strip under an in-plane compression and shear: only the principal
  // compressive stress of the uncracked section is checked against
  // fcd·η1·(strut factor 1.0) = 0.85·30/1.5 = 17.0 MN/m² (value 10); no
  // stirrups are designed and no strut reserve is given (value 14).
  Engine w;
  w.d->typ = kC15Scheibe, w.d->b = 100, w.d->h = 20, w.d->d_u = w.d->d_o = 3;
  w.d->d_u2 = w.d->d_o2 = 4, w.d->Ac = 0.2;
  w.d->schub = 1, w.d->schub_art = 2;
  w.Plattenzeile();
  w.d->bemessung.plattenzeilen[0].gamma = 1;
  w.d->bemessung.plattenzeilen[0].mx = -200;
  w.d->bemessung.plattenzeilen[0].my = -200;
  w.d->bemessung.plattenzeilen[0].qx = 100;
  ASSERT_EQ(w.Run(), 0) << w.protokoll;
  const double* a = w.Ergebnis(0).schub_a;
  EXPECT_NEAR(a[9], 17.0, 1e-9);
  EXPECT_LE(a[6], 0.0);
  EXPECT_EQ(a[13], 0.0);
  EXPECT_EQ(w.Ergebnis(0).flags & 0x1000u, 0u);
}

TEST(Calc15Berechnung, ShearOfPlatesPerDirection) {
  // qx 100, qy 30 (α1 0, α12 90): V1 100, V2 30. Each direction's half keeps
  // its own governing result (value 4 = |V|) instead of the plate row's.
  {
    Schubplatte s(100, 30);
    ASSERT_EQ(s.e.Run(), 0) << s.e.protokoll;
    EXPECT_NEAR(s.e.Ergebnis(0).schub_a[3], 100, 1e-9);
    EXPECT_NEAR(s.e.Ergebnis(1).schub_a[3], 100, 1e-9);
    EXPECT_NEAR(s.e.Ergebnis(2).schub_a[3], 30, 1e-9);
    EXPECT_NEAR(s.e.Ergebnis(3).schub_a[3], 30, 1e-9);
  }
  // Without rows per direction the larger result governs all four rows.
  {
    Schubplatte s(100, 30);
    s.e.d->schub_flag = 0;
    ASSERT_EQ(s.e.Run(), 0) << s.e.protokoll;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(s.e.Ergebnis(i).schub_a[3], 100, 1e-9) << i;
  }
  // A small shear force: the service's minimum for b/h = 4.55 lies below a
  // slab's 60 % of the beam minimum, 100·60·0.16·fctm/500 = 5.561 cm²/m
  // (fctm 0.3·30^(2/3) = 2.8965); the plate row's stirrups are raised to it.
  {
    Schubplatte s(20, 0);
    ASSERT_EQ(s.e.Run(), 0) << s.e.protokoll;
    const double asw_min = 100 * 60 * 0.16 * s.e.d->stbmat.beton[0].fctm / 500;
    EXPECT_NEAR(asw_min, 5.561, 1e-3);
    EXPECT_NEAR(s.Wert7(0), asw_min, 1e-9);
    EXPECT_NEAR(s.Wert7(1), asw_min, 1e-9);
    EXPECT_TRUE(s.e.Ergebnis(0).flags & 0x4000);
    EXPECT_NEAR(s.e.d->asw_erf, asw_min, 1e-9);
    EXPECT_NEAR(s.e.d->asw_erf_kopie, asw_min, 1e-9);
  }
}

// A slab not designed per direction under mx 30 (4.21 cm² bottom of
// direction 1, none in direction 2) and qx = qy = 100 (φq 45°, V1 = V2 =
// 100): every row's tension chord is cos²45°·4.21 + sin²45°·0 = 2.105 cm²
// on d = 17 cm, ρl = 2.105/(100·17) = 0.1238 %, whichever row governs.
TEST(Calc15Berechnung, SlabChordProjectedOntoTheShearDirection) {
  Schubplatte s(100, 100);
  s.e.d->schub_flag = 0;
  s.e.d->d_u2 = s.e.d->d_o2 = 3, s.e.d->h = 20, s.e.d->Ac = 0.2;
  ASSERT_EQ(s.e.Run(), 0) << s.e.protokoll;
  ASSERT_NEAR(s.e.d->as_bem[0], 4.21, 0.02);
  const double asl = s.e.d->as_bem[0] / 2;
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(s.e.Ergebnis(i).schub_a[12], asl / (100 * 17) * 100, 1e-6) << i;
  }
}

// ÖNORM B 4700: the strut range follows the steel stress of the tension
// layer. The row's bars are designed for the row itself, so their stress in
// the cracked elastic state (lever arm ≈ 0.9·d against the design's larger
// one) reaches fywd = 500/1.15: the range of a yielding stirrup, cot θ ≤ 5/3
// (θ ≥ 30.964°); the record's default of 300 would allow
// cot θ = 2.5 − 0.9·300/434.78 = 1.879 (θ 28.03°).
TEST(Calc15Berechnung, OenormStrutAngleFromTheSteelStress) {
  Engine e;
  e.d->stbmat.oenorm = 1;
  e.d->schub = 1, e.d->schub_art = 2;
  e.Zeile().M = 60, e.Zeile().V = 60;
  ASSERT_EQ(e.Run(), 0) << e.protokoll;
  EXPECT_NEAR(e.Ergebnis().schub_a[10], std::atan(0.6) * 180 / M_PI, 1e-3);
}

TEST(Calc15Berechnung, RatioAboveTheMaximumFailsTheTotals) {
  Engine e;
  e.d->maxbew = 0.5;
  e.Zeile().M = 200;
  EXPECT_EQ(e.Run(), 1);
  EXPECT_TRUE(e.Ergebnis().flags & kC15RhoMax);
  EXPECT_NEAR(e.d->as_bem[0], 11.51, 0.02);  // kept: 0x8 is not in 0xB40
  for (int l = 0; l < 2; ++l) EXPECT_EQ(e.d->as_gesamt[l], -1) << l;
  EXPECT_EQ(e.d->as_summe, -1);
  EXPECT_EQ(e.protokoll, " Allgemeiner Fehler !\n !!! Programmabbruch !!!\n");
}

}  // namespace calc_15_test

namespace calc_15_test {

TEST(Calc15Berechnung, FireTablesEvaluateAndRaise) {
  // The cold design of N −100, M 150 and its totals without fire tables.
  auto lauf = [](int art, Engine& e) {
    e.Zeile().N = -100, e.Zeile().M = 150;
    if (art >= 0) {
      e.d->brandtabelle = 1, e.d->brandtabelle_art = art;
      e.d->brandtabelle_code = 57, e.d->brandtabelle_seite = 0;
    }
    return e.Run();
  };
  Engine kalt;
  ASSERT_EQ(lauf(-1, kalt), 0) << kalt.protokoll;
  const double A1 = kalt.d->as_gesamt[0], A2 = kalt.d->as_gesamt[1];
  ASSERT_GT(A1 + A2, 1.0);

  // Evaluation only: the designed section just carries its design forces,
  // so 1/load factor is 1; the totals stay.
  Engine nur;
  ASSERT_EQ(lauf(0, nur), 0) << nur.protokoll;
  EXPECT_NEAR(nur.Ergebnis().ausnutzung_brand, 1.0, 0.01);
  EXPECT_NEAR(nur.d->ergebnis_kennwert, 1.0, 0.01);
  EXPECT_EQ(nur.d->as_gesamt[0], A1);
  EXPECT_EQ(nur.d->as_gesamt[1], A2);
  EXPECT_EQ(nur.Ergebnis().flags2 & 0x1, 0u);

  // Column table: utilisation 1 is above 0.7·μ_adm, so the layers grow in
  // steps of 1.0 and then 0.1 cm² until the row fits.
  Engine hoch;
  ASSERT_EQ(lauf(3, hoch), 0) << hoch.protokoll;
  const double mu = hoch.Ergebnis().ausnutzung_brand;
  EXPECT_TRUE(hoch.Ergebnis().flags2 & 0x1);
  EXPECT_GT(mu, 0.1);
  EXPECT_LT(mu, 0.7 + 0.001);
  EXPECT_NEAR(hoch.d->ergebnis_kennwert, mu, 1e-12);
  const double zuwachs = hoch.d->as_gesamt[0] + hoch.d->as_gesamt[1] - A1 - A2;
  EXPECT_GT(zuwachs, 0.1);
  EXPECT_NEAR(zuwachs * 10, std::round(zuwachs * 10), 1e-6);
  EXPECT_NEAR(hoch.d->as_summe, hoch.d->as_gesamt[0] + hoch.d->as_gesamt[1], 1e-9);

  // A utilisation factor of 1000 that no reinforcement can meet: each row
  // stops after 100 raises of 1.0 cm² (one layer, the row is eccentric) and
  // the next row is raised in turn from the same start. With the raised
  // total of about 107 cm² the column formula admits no level any more: the
  // evaluating pass fails, the rows get −1 and the totals stay.
  Engine nie;
  nie.Zeilen(2);
  nie.Zeile(1).N = -100, nie.Zeile(1).M = 150;
  nie.d->brandtabelle_w1 = 1000;
  ASSERT_EQ(lauf(3, nie), 0) << nie.protokoll;
  const Calc15_Modul* mod = Get_Calc15_Modul();
  EXPECT_NEAR(mod->brand_as_max[0] + mod->brand_as_max[1] - A1 - A2, 100.0, 1e-6);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(nie.Ergebnis(i).flags2 & 0x1) << i;
    EXPECT_EQ(nie.Ergebnis(i).ausnutzung_brand, -1.0) << i;
  }
  EXPECT_EQ(nie.d->as_gesamt[0], A1);
  EXPECT_EQ(nie.d->as_gesamt[1], A2);
}

}  // namespace calc_15_test


namespace calc_15_test {

// --- Shear design: web width of circles, strut reserve, joint, old code ---

TEST(Calc15Schub, CircleWebWidthByHand) {
  // D 80, outer bars at c 7; chord(t) = 2·√(t·(D − t)).
  struct Fall {
    const char* was;
    double x, a, z, ri;
    bool neu;
    double breite;
    bool sehne;
  } faelle[] = {
      // x 75 > D − c: chord(a 30) = 2·√1500.
      {"deep zone", 75, 30, 40, 0, true, 77.45967, false},
      // x 5 < c, y = z + a = 60 within the bars: 2·√(60·20) = 2·√1200.
      {"shallow zone", 5, 15, 45, 0, true, 69.28203, false},
      // y = 70 + 5 = 75 beyond D − c: the chord at the bars, 2·√(7·73).
      {"shallow, outside", 5, 5, 70, 0, true, 45.21062, true},
      // c ≤ x ≤ D − c: min(2·√(12·68), 2·√(55·25)) = 2·√816.
      {"new codes", 30, 12, 55, 0, true, 57.13143, false},
      // The old code takes the chord at x: 2·√(30·50).
      {"DIN 1045 (7.88)", 30, 12, 55, 0, false, 77.45967, false},
      // A ring of inner radius 30 is at most D − 2·ri = 20 wide.
      {"ring", 30, 12, 55, 30, false, 20, false},
  };
  for (const Fall& f : faelle) {
    bool sehne = !f.sehne;
    EXPECT_NEAR(Calc15_Kreis_Stegbreite(80, 7, f.x, f.a, f.z, f.ri, f.neu, &sehne), f.breite, 1e-5) << f.was;
    EXPECT_EQ(sehne, f.sehne) << f.was;
  }

  // A pile section r 40 (D 80) with 32 bars at c 7 under N −200, M 300,
  // V 200: the compression zone lies between the bars, so the shear service
  // gets the chord at the concrete resultant (a < z), far below the
  // diameter it took before; the safety check (modus 1) forms it as well.
  for (int modus : {0, 1}) {
    Engine e;
    e.d->typ = kC15Kreis, e.d->h = 40, e.d->b = 0, e.d->d_u = 7, e.d->d_o = 0;
    e.d->Ac = std::numbers::pi * 0.16;
    e.d->modus = modus;
    e.d->as_u = 37.70;
    e.d->schub = 1, e.d->schub_art = 2;
    e.Zeile().N = -200, e.Zeile().M = 300, e.Zeile().V = 200;
    ASSERT_EQ(e.Run(), 0) << e.protokoll;
    const Calc15_Zeilenergebnis& r = e.Ergebnis();
    const double x = r.x_d * r.d_eff, a = r.a_d, z = r.z_d * r.d_eff;
    ASSERT_GE(x, 7) << modus;
    ASSERT_LE(x, 73) << modus;
    ASSERT_LT(a, z) << modus;
    const double chord_a = 2 * std::sqrt(a * (80 - a));
    EXPECT_NEAR(r.schub_a[11], chord_a, 1e-9) << modus;
    EXPECT_LT(r.schub_a[11], 60) << modus;
    EXPECT_EQ(r.flags & kC15KreisSehne, 0u) << modus;
    // Value 1: the width the service designed with (the design only).
    if (modus == 0) {
      EXPECT_NEAR(r.schub_a[0], chord_a, 1e-9);
    }
  }
}

// With the shear service's method word set, a slab-like row (a rectangle
// treated as slab) whose shear exceeds V_Rd,ct gets a raised longitudinal
// ratio instead of stirrups: DIN 1045-1, C_Rd,c = 0.15/1.5, k = 1 + √(200/450)
// = 1.6667, k1 0.12, b 300 mm, d 450 mm; ρl = ((k1·σcd + V/(b·d))/(k·C_Rd,c))³
// /(100·fck), and the chord needs ΔA = ρl·b·d.
// - M 50 kNm, V 70 kN: v = 70000/(300·450) = 0.5185 N/mm², ρl = 1.0037 %,
//   ΔA = 13.55 cm² in the bottom layer (value 15), which is raised to it.
// - N 20 kN, no moment, the given chord 4 cm² split 2 + 2: σcd = 20/1500 kN/cm²
//   = 0.1333 N/mm² (tension), ρl = ((0.016 + 0.5185)/0.16667)³/3000 =
//   1.0995 %, ΔA = 14.84 cm² as the split chord (value 17), both layers
//   raised to it.
// Without the method word the same row gets stirrups.
TEST(Calc15Schub, RaisedRatioInPlaceOfStirrups) {
  struct Verfahren_Wort {
    explicit Verfahren_Wort(int w) { Get_Calc15_Modul()->schub_verfahren = w; }
    ~Verfahren_Wort() { Get_Calc15_Modul()->schub_verfahren = 0; }
  };
  const double k = 1 + std::sqrt(200.0 / 450), v = 70000.0 / (300 * 450);
  auto rho = [&](double sigma_cd) { return std::pow((0.12 * sigma_cd + v) / (k * 0.1), 3) / 3000; };
  struct Fall {
    const char* name;
    int wort;
    double N, M, schub_asl;
    double rho_prozent;  // 0: no raising
    int wert;            // the value that takes ΔA
  } faelle[] = {
      {"bending", 1, 0, 50, 0, 100 * rho(0), 15},
      {"split chord", 1, 20, 0, 4, 100 * rho(20.0 / 1500 * 10), 17},
      {"no method word", 0, 0, 50, 0, 0, 0},
  };
  for (const Fall& f : faelle) {
    Verfahren_Wort wort(f.wort);
    Engine e;
    e.d->schub = 1, e.d->schub_art = 2, e.d->schub_platte = 1;
    e.d->schub_asl = f.schub_asl;
    e.Zeile().N = f.N, e.Zeile().M = f.M, e.Zeile().V = 70;
    ASSERT_EQ(e.Run(), 0) << f.name << e.protokoll;
    const Calc15_Zeilenergebnis& r = e.Ergebnis();
    const double* w = r.schub_a;
    if (f.rho_prozent == 0) {
      EXPECT_EQ(r.flags & 0x10000000, 0u) << f.name;
      EXPECT_GT(w[5], 0.0) << f.name;  // value 6: stirrups computed
      for (int i = 14; i < 17; ++i) EXPECT_EQ(w[i], 0.0) << f.name << " value " << i + 1;
      continue;
    }
    const double dA = f.rho_prozent * 0.01 * 30 * 45;
    EXPECT_NEAR(w[12], f.rho_prozent, 1e-6) << f.name;  // value 13
    EXPECT_EQ(w[5], 0.0) << f.name;  // value 6: no stirrups computed
    for (int i = 15; i <= 17; ++i)
      EXPECT_NEAR(w[i - 1], i == f.wert ? dA : 0.0, 1e-6) << f.name << " value " << i;
    EXPECT_EQ(r.flags & 0x10800000u, 0x10800000u) << f.name;
    EXPECT_NEAR(r.as_1, dA, 1e-6) << f.name;
    EXPECT_NEAR(e.d->as_bem[0], dA, 1e-6) << f.name;
    const bool geteilt = f.wert == 17;
    EXPECT_EQ((r.flags & 0x8000000) != 0, geteilt) << f.name;
    if (geteilt) {
      EXPECT_NEAR(r.as_2, dA, 1e-6) << f.name;
      EXPECT_NEAR(e.d->as_bem[1], dA, 1e-6) << f.name;
    } else {
      EXPECT_LT(r.as_2, 0.01) << f.name;
    }
  }
}

// A shell strip (b 100, h 30, axis distances 4 cm) under nx = 20 kN/m and
// qx = 160 kN/m with the given chord 4 cm² split 2 + 2: the ratio raised
// instead of stirrups is ρl = ((0.12·σcd + v)/(k·0.1))³/3000 with σcd =
// 20/3000 kN/cm² = 0.0667 N/mm², v = 160000/(1000·260) = 0.6154 N/mm²,
// k = 1 + √(200/260) = 1.8771: 1.2209 %; the split chord needs ΔA = ρl·b·d
// = 31.74 cm². With the principal shear along the first direction (φq 0,
// α1 0) the whole of it goes to both layers of that direction (c1 = 1) and
// nothing to the second (c2 = cos 90°).
TEST(Calc15Schub, SplitChordOfAShellGoesToBothLayers) {
  struct Verfahren_Wort {
    Verfahren_Wort() { Get_Calc15_Modul()->schub_verfahren = 1; }
    ~Verfahren_Wort() { Get_Calc15_Modul()->schub_verfahren = 0; }
  } wort;
  Engine e;
  e.d->typ = kC15Schale, e.d->b = 100, e.d->h = 30, e.d->d_u = e.d->d_o = 4;
  e.d->d_u2 = e.d->d_o2 = 5, e.d->Ac = 0.3, e.d->alpha12 = 90;
  e.d->schub = 1, e.d->schub_art = 2, e.d->schub_asl = 4;
  Calc15_Plattenzeile& p = e.Plattenzeile();
  p.gamma = 1, p.nx = 20, p.qx = 160;
  ASSERT_EQ(e.Run(), 0) << e.protokoll;
  const double k = 1 + std::sqrt(200.0 / 260);
  const double rho = std::pow((0.12 * 20 / 3000 * 10 + 160000.0 / 260000) / (k * 0.1), 3) / 3000;
  const double dA = rho * 100 * 26;
  ASSERT_NEAR(dA, 31.74, 0.01);
  ASSERT_EQ(e.d->bemessung.anz_zeilen, 8);
  for (int i = 0; i < 8; ++i) {
    const Calc15_Zeilenergebnis& r = e.Ergebnis(i);
    EXPECT_NEAR(r.schub_a[16], dA, 1e-6) << i;  // value 17
    EXPECT_EQ(r.schub_a[14], 0.0) << i;
    EXPECT_EQ(r.schub_a[15], 0.0) << i;
    EXPECT_EQ(r.flags & 0x10800000u, 0x10800000u) << i;
    if (i < 4) {
      EXPECT_NEAR(r.as_1, dA, 1e-6) << i;
      EXPECT_NEAR(r.as_2, dA, 1e-6) << i;
    }
  }
  EXPECT_NEAR(e.d->as_bem[0], dA, 1e-6);
  EXPECT_NEAR(e.d->as_bem[1], dA, 1e-6);
  EXPECT_LT(e.d->as_bem[2], 1e-20);
  EXPECT_LT(e.d->as_bem[3], 1e-20);
}

TEST(Calc15Schub, StrutReserveJointAndVmin) {
  // Value 14 = V_Rd,max/|V_Ed|, V_Rd,max = b·z·αc·fcd/(cot θ + tan θ) of
  // DIN 1045-1 with αc 0.75, fcd 17 N/mm², z and θ of the block.
  Engine e;
  e.Zeilen(2);
  e.d->schub = 1, e.d->schub_art = 2;
  e.Zeile(0).M = 100, e.Zeile(0).V = 400;
  e.Zeile(1).M = 100;  // no shear force: no reserve
  ASSERT_EQ(e.Run(), 0) << e.protokoll;
  const double* w = e.Ergebnis(0).schub_a;
  const double t = std::tan(w[10] * M_PI / 180);
  const double v_rd_max = 300 * w[2] * 10 * 0.75 * 17 / (1 / t + t) / 1000;
  EXPECT_NEAR(w[9], v_rd_max, 0.001 * v_rd_max);
  EXPECT_NEAR(w[13], w[9] / 400, 1e-12);
  EXPECT_EQ(e.Ergebnis(1).schub_a[13], 0.0);

  // The joint: half the shear force through a smooth joint 20 cm wide.
  // v_Edi = 0.5·400 000/(10·z) N/mm; v_Rdi,ct = 0.042·βct·∛fck·b = 0.042·
  // 1.4·∛30·200 = 36.541 N/mm; a_s = 10·(v_Edi − v_Rdi,ct)/(1.2·μ·fyd)
  // with μ 0.6. In the web (case 1) the stirrups must carry the joint's
  // bars too.
  for (int fall : {0, 1}) {
    Engine j;
    j.d->schub = 1, j.d->schub_art = 2;
    j.d->schub_winkel_modus = 1, j.d->schub_fall = fall;
    j.d->schub_variante = 2, j.d->schub_w1 = 0.5, j.d->schub_stegbreite = 20;
    j.Zeile().M = 100, j.Zeile().V = 400;
    ASSERT_EQ(j.Run(), 0) << j.protokoll;
    const Calc15_Zeilenergebnis& r = j.Ergebnis();
    const double v_edi = 0.5 * 400000 / (10 * r.schub_a[2]);
    const double v_rdi = 0.042 * 1.4 * std::cbrt(30.0) * 200;
    const double as_fuge = 10 * (v_edi - v_rdi) / (1.2 * 0.6 * 500 / 1.15);
    EXPECT_NEAR(r.schub_b[21], v_edi, 1e-6) << fall;   // value 41
    EXPECT_NEAR(r.schub_b[22], v_rdi, 1e-3) << fall;   // value 42
    EXPECT_NEAR(r.schub_b[2], as_fuge, 1e-3) << fall;  // value 22
    EXPECT_NEAR(j.d->schub_max_e, as_fuge, 1e-3) << fall;
    ASSERT_GT(as_fuge, r.schub_a[6]) << fall;
    EXPECT_NEAR(j.d->asw_erf, fall == 1 ? as_fuge : r.schub_a[6], 1e-3) << fall;
  }

  // v_min of DIN 1045-1, 0.0525/γc·√(κ³·fck), κ = 2 for d 190 mm: the slab's
  // V_Rd,ct is at least 0.5422·1000·190 N = 103.02 kN only when the
  // driver's switch asks for it.
  for (int vmin : {1, 0}) {
    Engine p;
    p.d->typ = kC15Platte, p.d->b = 100, p.d->h = 22, p.d->d_u = p.d->d_o = 3;
    p.d->d_u2 = p.d->d_o2 = 4, p.d->Ac = 0.22;
    p.d->schub = 1, p.d->schub_art = 2, p.d->schub_vmin = vmin;
    p.Plattenzeile();
    p.d->bemessung.plattenzeilen[0].gamma = 1;
    p.d->bemessung.plattenzeilen[0].mx = 30;
    p.d->bemessung.plattenzeilen[0].qx = 20;
    ASSERT_EQ(p.Run(), 0) << p.protokoll;
    ASSERT_NEAR(p.Ergebnis(0).d_eff, 19, 1e-9);
    const double v_min = 0.0525 / 1.5 * std::sqrt(8 * 30.0) * 1000 * 190 / 1000;
    if (vmin) {
      EXPECT_NEAR(p.Ergebnis(0).schub_a[1], v_min, 0.01);
      EXPECT_TRUE(p.Ergebnis(0).flags2 & 0x40);
    } else {
      EXPECT_LT(p.Ergebnis(0).schub_a[1], v_min - 10);
    }
  }
}

// Plain concrete (design mode 4) has no stirrups: a row whose shear force
// exceeds V_Rd,ct fails (flag 0x1000, no stirrups, the record's governing
// stirrups -1), also beyond the struts, and its V_Rd,ct is still given.
// By hand, DIN 1045-1 with γc = 1.8 for plain concrete: the fully
// compressed row (N −500 kN, M 20 kNm) has ρl = 0 and d = h = 500 mm (no
// bars), so V_Rd,ct = (v_min − 0.12·σcd)·b·d with σcd = −500/1500 kN/cm² =
// −3.333 MN/m², v_min = 0.0525/γc·√(κ³·fck) = 0.02917·√(1.6325³·30) =
// 0.3332 (κ = 1 + √(200/500) = 1.6325): (0.3332 + 0.4)·300·500 = 109.98 kN.
TEST(Calc15Schub, PlainConcreteFailsAboveVRdct) {
  const double kappa = 1 + std::sqrt(200.0 / 500);
  const double v_rd_ct = (0.0525 / 1.8 * std::sqrt(kappa * kappa * kappa * 30) + 0.12 * 500.0 / 150) * 300 * 500 / 1000;
  ASSERT_NEAR(v_rd_ct, 109.98, 0.005);
  struct Fall {
    double V;
    bool versagt;
  } faelle[] = {{109.9, false}, {110.1, true}, {200, true}, {5000, true}};
  for (const Fall& f : faelle) {
    Engine e;
    e.d->bem_modus = 4;
    e.d->schub = 1, e.d->schub_art = 2;
    e.Zeile().N = -500, e.Zeile().M = 20, e.Zeile().V = f.V;
    e.Run();
    const Calc15_Zeilenergebnis& r = e.Ergebnis();
    ASSERT_EQ(r.flags & kC15Versagt, 0u) << f.V << e.protokoll;
    ASSERT_EQ(r.d_eff, 50.0);
    EXPECT_NEAR(r.schub_a[1], v_rd_ct, 1e-6) << f.V;  // value 2
    EXPECT_EQ((r.flags & 0x1000) != 0, f.versagt) << f.V;
    EXPECT_EQ(r.schub_a[6], 0.0) << f.V;  // value 7: never stirrups
    EXPECT_EQ(e.d->asw_erf, f.versagt ? -1.0 : 0.0) << f.V;
  }
}

// Plain concrete's γc by DIN 1045-1 is 1.8: the engine raises a factor of its
// own situation (0: 1.5 → 1.8) but takes a given one (situation 2, as the
// design driver gives it) as it is, and a second run on the same record keeps
// it: fcd = 0.85·30/1.8 = 14.17 MN/m², V_Rd,ct 109.98 kN as above.
TEST(Calc15Schub, PlainConcreteFactorOnceOverRuns) {
  const double kappa = 1 + std::sqrt(200.0 / 500);
  const double v_rd_ct = (0.0525 / 1.8 * std::sqrt(kappa * kappa * kappa * 30) + 0.12 * 500.0 / 150) * 300 * 500 / 1000;
  for (int situation : {0, 2}) {
    Engine e;
    Stbmat& m = e.d->stbmat;
    m.situation = situation;
    m.gamma_c = situation == 2 ? 1.8 : 1.5;
    e.d->bem_modus = 4;
    e.d->schub = 1, e.d->schub_art = 2;
    e.Zeile().N = -500, e.Zeile().M = 20, e.Zeile().V = 30;
    for (int run = 0; run < 2; ++run) {
      e.d->modus = 0;
      ASSERT_EQ(e.Run(), 0) << situation << e.protokoll;
      EXPECT_DOUBLE_EQ(m.gamma_c, 1.8) << situation << " run " << run;
      EXPECT_NEAR(m.beton[0].fcd, 0.85 * 30 / 1.8, 1e-9) << situation << " run " << run;
      EXPECT_NEAR(e.Ergebnis().schub_a[1], v_rd_ct, 1e-6) << situation << " run " << run;
    }
  }
}

// High-strength concrete by DIN 1045-1, C60/75: k = 1.1 − 60/500 = 0.98,
// γc = 1.5/0.98 = 1.5306 and fcd = 0.85·60/1.5306 = 33.32 MN/m², the same in
// every run on one record; factors given (situation 2) already hold the
// division, situation 0 sets them afresh.
TEST(Calc15Schub, HighStrengthFactorOnceOverRuns) {
  const double gc = 1.5 / (1.1 - 60.0 / 500);
  for (int situation : {0, 2}) {
    Engine e;
    Stbmat& m = e.d->stbmat;
    m.beton[0].guete = 15, m.beton[0].fck = 60;
    m.situation = situation;
    m.gamma_c = situation == 2 ? gc : 1.5;
    e.d->schub = 1, e.d->schub_art = 2;
    e.Zeile().N = -500, e.Zeile().M = 100, e.Zeile().V = 100;
    for (int run = 0; run < 3; ++run) {
      e.d->modus = 0;
      ASSERT_EQ(e.Run(), 0) << situation << e.protokoll;
      EXPECT_NEAR(m.gamma_c, gc, 1e-12) << situation << " run " << run;
      EXPECT_NEAR(m.beton[0].fcd, 0.85 * 60 / gc, 1e-9) << situation << " run " << run;
    }
  }
}

// DIN 1045 (7.88), B 35, BSt 500 S.
struct Din88 : stbnch_testing::Calc15_Rechteck {
  Din88() {
    Stbmat& m = d->stbmat;
    m.neue_norm = 0;
    m.beton[0].guete = 2, m.beton[0].fck = 35;
    m.bewehrung[0].art = 2;
    Calc_Stbmat_Werte(&m, 0);
  }
  Calc15_Zeilenergebnis& Ergebnis(int i = 0) { return d->zeilenergebnisse[i]; }
};

TEST(Calc15Berechnung, OldCodeSecondPairFollowsTheVariableFactor) {
  // DIN 1045 (7.88), no factor given, N = −1500 kN and a second pair
  // N2 = −500 kN with ψ = 1: the design pair N + ψ·N2/γ depends on the
  // factor the design finds, so the row is designed until they agree. The
  // result is the design of the single pair N + N2/γ with the factor it
  // reports: the same areas and the same factor.
  auto zeile = [](Din88& e, double N, double psi, double N2) {
    Calc15_Alloc_Zeilen(&e.d->bemessung.zeilen, 1);
    Calc15_Alloc_Zeilenergebnisse(&e.d->zeilenergebnisse, 1);
    e.d->bemessung.anz_zeilen = 1;
    Calc15_Zeile& z = e.d->bemessung.zeilen[0];
    z.gamma = 0, z.N = N, z.M = 20, z.psi = psi, z.N2 = N2;
  };
  Din88 e;
  zeile(e, -1500, 1.0, -500);
  ASSERT_EQ(e.Run(), 0) << e.protokoll;
  const Calc15_Zeilenergebnis& r = e.Ergebnis();
  ASSERT_EQ(r.flags & kC15Unbrauchbar, 0u);
  const double gamma = r.gamma_ist;
  ASSERT_GT(gamma, 1.76) << "the factor must differ from the start value";
  ASSERT_GT(r.as_1 + r.as_2, 1.0);

  Din88 f;
  zeile(f, -1500 - 500 / gamma, 0.0, 0.0);
  ASSERT_EQ(f.Run(), 0) << f.protokoll;
  EXPECT_NEAR(f.Ergebnis().gamma_ist, gamma, 0.002);
  EXPECT_NEAR(r.as_1, f.Ergebnis().as_1, 0.01);
  EXPECT_NEAR(r.as_2, f.Ergebnis().as_2, 0.01);
}

TEST(Calc15Schub, OldCodeWorkingForcesAndShearRanges) {
  // A beam row V 100 kN (working force, shear factor 1.75 by default):
  // τ0 = V/(b·z) = 100/(30·z) kN/cm² with z of the block, shear range 1.
  {
    Din88 e;
    Calc15_Alloc_Zeilen(&e.d->bemessung.zeilen, 1);
    Calc15_Alloc_Zeilenergebnisse(&e.d->zeilenergebnisse, 1);
    e.d->bemessung.anz_zeilen = 1;
    e.d->schub = 1, e.d->schub_art = 2;
    e.d->bemessung.zeilen[0].M = 100, e.d->bemessung.zeilen[0].V = 100;
    ASSERT_EQ(e.Run(), 0) << e.protokoll;
    const double* w = e.Ergebnis().schub_a;
    EXPECT_NEAR(w[2], e.Ergebnis().z_d * e.Ergebnis().d_eff, 1e-9);
    EXPECT_NEAR(w[1], 100 / (30 * w[2]) * 10, 1e-9);  // value 2: τ0 [MN/m²]
    EXPECT_NEAR(w[3], 100, 1e-9);
    EXPECT_EQ(e.Ergebnis().schub_int[0], 1);
    EXPECT_EQ(w[13], 0.0);  // no strut reserve under the old code
  }
  // A shell row: direction 1 under nx 150 alone (no compression zone:
  // flag 0x8000) with V 60, direction 2 under my 30 with V 20. The rows
  // with a compression zone govern the plate row under the old code, so
  // every row gets |V| 20; without the membrane force all rows have one
  // and the larger shear force governs.
  for (double nx : {150.0, 0.0}) {
    Din88 e;
    e.d->typ = kC15Schale, e.d->b = 100, e.d->h = 20, e.d->d_u = e.d->d_o = 3;
    e.d->d_u2 = e.d->d_o2 = 3, e.d->Ac = 0.2, e.d->transformation = 2, e.d->alpha12 = 90;
    e.d->schub = 1, e.d->schub_art = 2;
    Calc15_Plattenzeile& p = e.Plattenzeile();
    p.gamma = 1.75, p.nx = nx, p.mx = nx > 0 ? 0 : 30, p.my = 30, p.qx = 60, p.qy = 20;
    ASSERT_EQ(e.Run(), 0) << e.protokoll;
    ASSERT_EQ(e.d->bemessung.anz_zeilen, 8);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(e.Ergebnis(i).schub_a[3], nx > 0 ? 20 : 60, 1e-9) << nx << " " << i;
  }
}

}  // namespace calc_15_test
namespace calc_15_test {

// DIN 1045 (7.88) with a minimum ratio of 0.8 %: a beam row M 50 raised to
// the minimum (flag 0x4) keeps its raised area, but with shear on its
// compression zone and strains are those of the design without the
// minimum, which the shear design then uses; without shear it keeps those
// of the raised section.
TEST(Calc15Schub, OldCodeShearSeesTheSectionWithoutTheMinimum) {
  auto lauf = [](bool schub, double rho_min, Calc15_Zeilenergebnis* r, double* as_bem) {
    Din88 e;
    Calc15_Alloc_Zeilen(&e.d->bemessung.zeilen, 1);
    Calc15_Alloc_Zeilenergebnisse(&e.d->zeilenergebnisse, 1);
    e.d->bemessung.anz_zeilen = 1;
    e.d->schub = schub, e.d->schub_art = 2;
    e.d->mindestbew_alt = 1, e.d->mindestbew = rho_min;
    e.d->bemessung.zeilen[0].M = 50, e.d->bemessung.zeilen[0].V = 50;
    ASSERT_EQ(e.Run(), 0) << e.protokoll;
    *r = e.Ergebnis();
    *as_bem = e.d->as_bem[0];
  };
  Calc15_Zeilenergebnis ohne, mit_schub, ohne_schub;
  double bem_ohne, bem_schub, bem_ohne_schub;
  lauf(true, 0, &ohne, &bem_ohne);
  lauf(true, 0.8, &mit_schub, &bem_schub);
  lauf(false, 0.8, &ohne_schub, &bem_ohne_schub);
  ASSERT_GT(ohne_schub.as_1, ohne.as_1 + 0.1);
  EXPECT_TRUE(mit_schub.flags & kC15Mindest);
  EXPECT_EQ(mit_schub.as_1, ohne_schub.as_1);
  EXPECT_EQ(bem_schub, bem_ohne_schub);
  EXPECT_EQ(mit_schub.x_d, ohne.x_d);
  EXPECT_EQ(mit_schub.z_d, ohne.z_d);
  EXPECT_EQ(mit_schub.eps_rand_min, ohne.eps_rand_min);
  EXPECT_EQ(mit_schub.eps_s_max, ohne.eps_s_max);
  EXPECT_GT(ohne_schub.x_d, ohne.x_d + 0.001);
  // The shear design ran on the lever arm without the minimum.
  EXPECT_NEAR(mit_schub.schub_a[2], ohne.z_d * ohne.d_eff, 1e-9);
}

}  // namespace calc_15_test


