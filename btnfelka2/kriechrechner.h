// Creep and shrinkage calculators of the EC 2 and DIN 1045-1 option pages:
// with "berechnen" ticked, a page shows the calculator's input rows below
// its row and takes the creep coefficient phi(t, t0) or the final shrinkage
// strain from it. The inputs (cement class, relative humidity, notional
// size h0, age at loading) are process-wide and shared by both calculators
// and both pages; they are not stored in the record.
//
//   Kriechrechner_Eingaben             the shared inputs
//   Define_Kriechzahl_Rechner          creep rows, phi(70 years, t0)
//   Define_Schwinddehnung_Rechner      shrinkage rows, eps_cs(70 years)
//   Define_Kriechen_Knicken_Gruppe     stand-alone group for buckling checks
#pragma once

#include <cstdint>

struct Kriechrechner_Eingaben {
  int32_t ks_zementklasse = 2;  // 0 "32.5 N" … 5 "52.5 R"
  double ks_luftfeuchte = 50.0;  // %, kept within 40 … 100
  double ks_h0 = 15.0;           // cm
  double ks_t0 = 28.0;           // days
};
Kriechrechner_Eingaben& Kriechrechner();

// Adds the creep rows to the view area below row *y (block of the given
// width from x), advances *y by 92 and returns phi at 25550 days for the
// mean strength fcm (N/mm²) under the norm (4 EC 2, 1 DIN 1045-1).
double Define_Kriechzahl_Rechner(int area, int width, int x, int* y, double fcm, int norm);
// Adds the shrinkage rows (unless the creep calculator already shows the
// inputs: kriechrechner_sichtbar), advancing *y by 71 then, and returns the
// shrinkage strain (per mille, negative) at 25550 days from drying start 0.
double Define_Schwinddehnung_Rechner(int area, int width, int x, int* y, double fcm, double fck,
                                     int norm, int kriechrechner_sichtbar);

// The group's own values (zero at start, stored nowhere).
struct Kriechen_Knicken_Werte {
  double kriechzahl = 0;
  double schwinddehnung = 0;
  double m1perm_m1ed = 0;
  int32_t kriechzahl_berechnen = 0;
  int32_t schwinddehnung_berechnen = 0;
  int norm = 0;
  double fck = 0;
  double rohdichte = 0;
};
Kriechen_Knicken_Werte& Kriechen_Knicken();
// Rows of the creep coefficient and shrinkage strain with their
// calculators (and, in the programs 33, 35 and 94, the effective creep
// coefficient of the buckling checks) from row *y on.
void Define_Kriechen_Knicken_Gruppe(int area, int width, int x, int* y);
