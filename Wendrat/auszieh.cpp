/*
 * Supplies the strength values and washer areas from which the axial capacity of a fastener is
 * built. Fastener kinds and materials are plain integers, and their number ranges select a density
 * formula, a diameter table or a head curve. In the fhead functions a value runs from its start
 * value or curve through the panel rules and last through the minimum head size. Nothing is stored
 * here, but several results depend on the code mode read through holzmodus.h, so that mode must be
 * set before the call.
 */
#include "Wendrat/auszieh.h"

#include <algorithm>
#include <cmath>

#include "Wendrat/holzmodus.h"
#include "Wendrat/vmart.h"

namespace {

constexpr double kAusziehPi = 3.14159265358979323846;

// c ρ'² 10^-6 with ρ' = min(ρ, 500).
double Rho2(double c, double rho) {
  const double r = std::min(rho, 500.0);
  return c * 1e-6 * r * r;
}

bool Auszieh_Zwischen(int x, int a, int b) { return x >= a && x <= b; }

// Special nails by load class 1, 2, 3 (0 for other kinds).
int Tragklasse(int art) {
  // Each class covers two runs of three kinds, both ends included: kind 20 and kind 38 both give
  // class 2.
  if (Auszieh_Zwischen(art, 16, 18) || Auszieh_Zwischen(art, 34, 36)) return 1;
  if (Auszieh_Zwischen(art, 19, 21) || Auszieh_Zwischen(art, 37, 39)) return 2;
  if (Auszieh_Zwischen(art, 22, 24) || Auszieh_Zwischen(art, 40, 42)) return 3;
  return 0;
}

// The pieces meet without a jump: 29 - 16 = 13 at the first limit, and 16 + 0.5 (16 - 22) = 13 at
// the second. The limits are arguments because the callers use slightly different tolerances.
// Beyond 32 mm the value drops from 8 to 0, so a caller that wants to keep 8 must cap x first.
double Kurve_A(double x, double grenze1, double grenze2) {
  if (x <= grenze1) return 29 - x;
  if (x <= grenze2) return 13;
  if (x <= 32.001) return 16 + 0.5 * (16 - x);
  return 0;
}

// Falls to 11 at 16 mm and then slowly to 7.8 at 32 mm; x = 20 gives 11 - 0.8 = 10.2.
double Kurve_B(double x, double grenze1) {
  if (x <= grenze1) return 27 - x;
  if (x <= 32.001) return 11 + 0.2 * (16 - x);
  return 0;
}

// The rules of a head bearing on a panel of thickness t.
double Plattenregeln(double f, int material, double t, double x) {
  if (!Is_Holzwerkstoff_Material(material)) return f;
  // The 8 replaces the incoming value whether that was higher, lower or 0. Rules that must be able
  // to force 0 therefore have to run after this function.
  if (t >= 11.999 && t <= 20.001) f = 8;
  // Below 12 mm each panel kind has its own least thickness, and a thinner panel carries no head
  // at all. Above 20 mm the incoming value passes through unchanged.
  if (t < 12) {
    switch (material) {
      case 5:
      case 9:
        f = 0;
        break;
      case 6:
      case 8:
        if (t < 6) f = 0;
        break;
      case -11:
      case -10:
      case 4:
      case 7:
      case 10:
      case 11:
      case 19:
        if (t < 8) f = 0;
        break;
      case -13:
      case -12:
      case 18:
        f = 0;
        break;
      default:
        break;
    }
    // Only reached below 12 mm: a 10 mm panel keeps its value for x = 8 (limit 9.6) and loses it
    // for x = 10 (limit 12).
    if (t < 1.2 * x) f = 0;
  }
  return f;
}

bool Kurve_B_Kopf(int art, int kopf) {
  return art == 11 || art == 13 || (art == 44 && (kopf == 1 || kopf == 2 || kopf == 4));
}

double Kopfkurve(int art, int kopf, double x, double d, bool kurve_b, double t, int material) {
  double f = kurve_b && Kurve_B_Kopf(art, kopf) ? Kurve_B(x, 16.001) : Kurve_A(x, 16.001, 22.001);
  f = Plattenregeln(f, material, t, x);
  // The head size is tested last because the panel rules could otherwise turn a 0 back into 8.
  return x < 1.8 * d ? 0 : f;
}

}  // namespace

double Get_Ausziehparameter_Nagel(int art, double u, int vorgebohrt, int reduziert, double rho) {
  const bool ec5 = Holz_EC5_Modus();
  double f = 0;
  if (art == 0) {
    f = Rho2(ec5 ? 20 : 18, rho);
  } else if (art == 1) {
    f = Rho2(ec5 ? 20 : 18, rho);
    // Moisture counts only above 20, so u = 20 still gets the full value. With u = 25 and a
    // density of 350, EC5 mode gives 2.45 · 2/3 = 1.63.
    if (u > 20) f *= ec5 ? 2.0 / 3.0 : 0.3333333;
  } else {
    switch (Tragklasse(art)) {
      case 1:
        f = ec5 && vorgebohrt ? 0 : Rho2(30, rho);
        break;
      case 2:
        f = ec5 && vorgebohrt ? 0 : Rho2(40, rho);
        break;
      case 3:
        f = Holz_NA_Regeln_Aus() ? 0 : Rho2(50, rho);
        break;
      default:
        break;
    }
  }
  // Applied after the choice of class, so it also scales values from EC5 mode. Class 2 at a
  // density of 350 gives 4.9 · 0.7 = 3.43.
  if (reduziert && Is_Sondernagel(art)) f *= 0.7;
  return f;
}

// Diameters between the bands fall through to 10, for example 5.5 mm. The small tolerances keep a
// computed 5 or 8 inside its band.
double Get_Ausziehparameter_Tabelle_A(double d) {
  if (d >= 2.99 && d <= 5.001) return 12;
  if (d >= 5.99 && d <= 7.001) return 11.5;
  if (d >= 7.99 && d <= 8.001) return 11;
  return 10;
}

double Get_Ausziehparameter_Tabelle_B(double d) {
  // A strict comparison, so exactly 6 mm already belongs to the next step and gives 12.
  if (d < 6) return 14;
  if (d <= 8.001) return 12;
  if (d <= 10.001) return 11.5;
  if (d <= 12.001) return 11;
  return 10;
}

double Get_Ausziehparameter_Schraube(int art, int loch, int, double rho, double d) {
  const bool ec5 = Holz_EC5_Modus();
  // Stands before the choice of kind, so with the rules off every screw kind gives 0.
  if (ec5 && Holz_NA_Regeln_Aus()) return 0;
  double f = 0;
  if (Auszieh_Zwischen(art, 2, 4)) {
    f = Rho2(60, rho);
  } else if (Auszieh_Zwischen(art, 5, 7)) {
    f = Rho2(70, rho);
  } else if (Auszieh_Zwischen(art, 8, 10)) {
    f = Rho2(80, rho);
  } else if (Is_Zulassungsschraube(art)) {
    // The table value does not contain the density; Calc_Fax_Rk_EC5 multiplies it by its own
    // density factor.
    f = Get_Ausziehparameter_Tabelle_B(d);
  } else if (Is_Vollgewindeschraube(art)) {
    f = ec5 ? Get_Ausziehparameter_Tabelle_A(d) : Rho2(80, rho);
  }
  if (loch && Is_Sondernagel(art)) f *= 0.7;
  return f;
}

double Get_Kopfdurchziehparameter_Nagel(int art, int kopfform, double rho) {
  const bool ec5 = Holz_EC5_Modus();
  double f = 0;
  if (art == 0 || art == 1) {
    f = Rho2(ec5 ? 70 : 60, rho);
  } else if (Auszieh_Zwischen(art, 16, 24) || Auszieh_Zwischen(art, 34, 42)) {
    // Columns of the three head sizes; the second row of kinds has larger heads.
    constexpr double kWerte[2][3] = {{60, 80, 100}, {120, 140, 160}};
    const int zeile = art >= 34 ? 1 : 0;
    // The column repeats every three kinds, counted from the first kind of the row: kind 20 gives
    // 4 % 3 = 1 and 80, kind 36 gives 2 % 3 = 2 and 160.
    const int spalte = (art - (zeile ? 34 : 16)) % 3;
    f = Holz_NA_Regeln_Aus() ? 0 : Rho2(kWerte[zeile][spalte], rho);
  }
  if (ec5 && kopfform != 0) f *= 2.0 / 3.0;
  return f;
}

double Get_Kopfdurchziehparameter_Schraube(int art, int material, double rho, double t, double x,
                                           int kurve) {
  if (Holz_NA_Regeln_Aus()) return 0;
  if (Is_Schraube(art)) {
    constexpr double kWerte[3] = {60, 80, 100};
    // Kinds 2, 5 and 8 share the first column. The index needs art of at least 2, since a negative
    // remainder would leave the array.
    return Rho2(kWerte[(art - 2) % 3], rho);
  }
  if (!Auszieh_Zwischen(art, 11, 13)) return 0;
  // Without the cap, heads above 32 mm would fall off the end of the curves and give 0.
  x = std::min(x, 32.0);
  double f;
  if (Is_Holzwerkstoff_Material(material) && t <= 20) {
    const double r = std::min(rho, 380.0);
    // At most 80 · 380² · 10^-6 = 11.55. From 12 to 20 mm the panel rules below replace it by 8.
    f = 80e-6 * r * r;
  } else if ((art == 11 || art == 13) && !kurve) {
    f = Kurve_B(x, 16.1);
  } else {
    f = Kurve_A(x, 16.1, 22.1);
  }
  return Plattenregeln(f, material, t, x);
}

double Get_fhead_A(double dk, double D, double d, double t, int material) {
  double f = D <= 0 && dk <= 19 ? 13 : 10;
  f = Plattenregeln(f, material, t, dk);
  return dk < 1.8 * d ? 0 : f;
}

double Get_fhead_B(double dk, double d, double t, int material) {
  double f = dk <= 19 ? 13 : 10;
  f = Plattenregeln(f, material, t, std::min(dk, 32.0));
  return dk < 1.8 * d ? 0 : f;
}

double Get_fhead_C(int art, int kopf, double x, double d, double D, double t, int material) {
  return Kopfkurve(art, kopf, x, d, D <= 1, t, material);
}

double Get_fhead_D(int art, int kopf, double x, double d, int kurve, double t, int material) {
  // The capped x also enters the test against 1.8 d, not only the curve.
  return Kopfkurve(art, kopf, std::min(x, 32.0), d, kurve == 0, t, material);
}

// The hole is taken as d + 1, and the result turns negative when D is smaller than that. The
// caller has to deal with this.
double Get_Scheibenflaeche(double d, double D) { return kAusziehPi / 4 * (D * D - (d + 1) * (d + 1)); }

double Get_Scheibenflaeche_Dicke(double d, double, double s) {
  // The plate thickness governs up to s = d / 3: d = 12 and s = 3 give min(48, 36) = 36.
  const double D = std::min(4 * d, 12 * s);
  return kAusziehPi / 4 * (D * D - (d + 1) * (d + 1));
}

double Get_Scheibenflaeche_Norm(double d, double D) {
  // The factor 3 is already part of this area, so a caller multiplies it by the plain strength
  // across the grain.
  if (Holz_EC5_Modus()) return 3 * kAusziehPi / 4 * (D * D - (d + 2) * (d + 2));
  // Standard washers by outer diameter.
  struct Band {
    double von, bis, flaeche;
  };
  constexpr Band kBaender[] = {{21, 23, 390},    {27, 29, 664},    {33, 35, 1020},
                               {43, 45, 1550},   {55, 57, 2670},   {71, 73, 4270},
                               {84, 86, 6080},   {104, 106, 9430}};
  // Each band allows 1 mm either side of a nominal diameter, so D = 44 gives 1550; D = 40 is in no
  // band and goes on to the formula.
  for (const Band& b : kBaender)
    if (D >= b.von && D <= b.bis) return b.flaeche;
  return D * (std::min(4 * d - D, 60.0) + kAusziehPi / 4 * D) - kAusziehPi / 4 * (d + 2) * (d + 2);
}

// The pieces join at 14 d, 10 d, 7 d and, with the flag, 4 d. For d = 4 and t = 20 the result is
// 0.5 without the flag and 0.5 + 0.2 · 4 / 12 = 0.567 with it. d must be positive.
double Get_Eindringfaktor(double d, double t, int flag) {
  if (t > 14 * d) return 1;
  if (t >= 10 * d) return 0.85 + 0.15 * (t - 10 * d) / (4 * d);
  if (t >= 7 * d) return 0.7 + 0.15 * (t - 7 * d) / (3 * d);
  if (flag) return t >= 4 * d ? 0.5 + 0.2 * (t - 4 * d) / (3 * d) : 0.5 * t / (4 * d);
  return 0.7 * t / (7 * d);
}
