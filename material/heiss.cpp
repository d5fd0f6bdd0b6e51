/*
 * Gives reduction factors and thermal strains of heated concrete and steel, from tables at fixed
 * temperatures or from closed formulas. The factor functions pick a row by edition, strength
 * class, aggregate or steel type and let Get_Tabellenwert interpolate in it;
 * Get_Tabellentemperatur goes the other way for a falling row. Rows are addressed by
 * Heiss_Tabelle_Id, partly by adding to an id, so the order of kTables and of that enum must
 * change together.
 */
#include "material/heiss.h"

#include "material/ctools.h"

namespace {

constexpr int kN = 13;
constexpr double kTemperatures[kN] = {20,  100, 200, 300, 400,  500, 600,
                                      700, 800, 900, 1000, 1100, 1200};

// EN 1992-1-2 Table 3.1 (concrete), Table 6.1N (high strength), the ENV
// prestandard's tables, Tables 3.2a (class N) and 3.2b (class X).
constexpr double kTables[kHeissTabellenAnzahl][kN] = {
    {1, 1, 0.95, 0.85, 0.75, 0.6, 0.45, 0.3, 0.15, 0.08, 0.04, 0.01, 0},
    {1, 1, 0.97, 0.91, 0.85, 0.74, 0.6, 0.43, 0.27, 0.15, 0.06, 0.02, 0},
    {1, 0.95, 0.9, 0.85, 0.75, 0.6, 0.45, 0.3, 0.15, 0.08, 0.04, 0.01, 0},
    {1, 0.97, 0.94, 0.91, 0.85, 0.74, 0.6, 0.43, 0.27, 0.15, 0.06, 0.02, 0},
    {1, 0.9, 0.9, 0.85, 0.75, 0.6, 0.45, 0.3, 0.15, 0.08, 0.04, 0.01, 0},
    {1, 0.75, 0.75, 0.75, 0.75, 0.6, 0.45, 0.3, 0.15, 0.08, 0.04, 0.01, 0},
    {1, 0.75, 0.7, 0.65, 0.45, 0.3, 0.25, 0.2, 0.15, 0.08, 0.04, 0.01, 0},
    {0.0025, 0.004, 0.0055, 0.007, 0.01, 0.015, 0.025, 0.025, 0.025, 0.025, 0.025, 0.025, 0},
    {0.0025, 0.0035, 0.0045, 0.006, 0.0075, 0.0095, 0.0125, 0.014, 0.0145, 0.015, 0.015, 0.015,
     0},
    {0.02, 0.0225, 0.025, 0.0275, 0.03, 0.0325, 0.035, 0.0375, 0.04, 0.0425, 0.045, 0.0475, 0},
    // Table 3.2a, hot rolled: fsy,θ/fyk, fsp,θ/fyk, Es,θ/Es.
    {1, 1, 1, 1, 1, 0.78, 0.47, 0.23, 0.11, 0.06, 0.04, 0.02, 0},
    {1, 1, 0.81, 0.61, 0.42, 0.36, 0.18, 0.07, 0.05, 0.04, 0.02, 0.01, 0},
    {1, 1, 0.9, 0.8, 0.7, 0.6, 0.31, 0.13, 0.09, 0.07, 0.04, 0.02, 0},
    // Table 3.2a, cold worked.
    {1, 1, 1, 1, 0.94, 0.67, 0.4, 0.12, 0.11, 0.08, 0.05, 0.03, 0},
    {1, 0.96, 0.92, 0.81, 0.63, 0.44, 0.26, 0.08, 0.06, 0.05, 0.03, 0.02, 0},
    {1, 1, 0.87, 0.72, 0.56, 0.4, 0.24, 0.08, 0.06, 0.05, 0.03, 0.02, 0},
    // Table 3.2b, class X.
    {1, 1, 1, 0.9, 0.7, 0.47, 0.3, 0.13, 0.07, 0.05, 0.03, 0.02, 0},
    {1, 1, 0.87, 0.74, 0.7, 0.51, 0.18, 0.07, 0.05, 0.04, 0.02, 0.01, 0},
    {1, 1, 0.95, 0.9, 0.75, 0.6, 0.31, 0.13, 0.09, 0.07, 0.04, 0.02, 0},
};

double Table(int id, double theta) { return Get_Tabellenwert(kTables[id], theta); }

}  // namespace

const double* Get_Heiss_Tabelle(int id) {
  return id >= 0 && id < kHeissTabellenAnzahl ? kTables[id] : nullptr;
}

double Get_Tabellenwert(const double* table, double theta) {
  if (!table) return 0.0;
  if (theta < kTemperatures[0]) return table[0];
  // This return also bounds the search below: with θ under 1200 the loop stops at i = 12 at the
  // latest.
  if (theta >= kTemperatures[kN - 1]) return table[kN - 1];
  int i = 1;
  while (theta > kTemperatures[i]) ++i;
  // For θ = 450 the loop has stopped at 500 °C, and the siliceous EN row gives 0.675, halfway
  // between 0.75 and 0.6. A θ on a grid point is taken as the upper end of its interval.
  double y = table[i];
  Interpolate_Linear(kTemperatures[i - 1], table[i - 1], kTemperatures[i], table[i], theta, &y);
  return y;
}

double Get_Tabellentemperatur(const double* table, double k) {
  if (!table) return kTemperatures[kN - 1];
  if (k > table[0]) return kTemperatures[0];
  for (int i = 1; i < kN; ++i) {
    // The strict comparison steps over a plateau and keeps the two row values apart, so the
    // interpolation has a nonzero span. In the class 2 row k = 0.75 first exceeds a value at 500
    // °C (0.6) and yields 400, the hot end of the plateau.
    if (k > table[i]) {
      double t = kTemperatures[i];
      Interpolate_Linear(table[i - 1], kTemperatures[i - 1], table[i], kTemperatures[i], k, &t);
      return t;
    }
  }
  return kTemperatures[kN - 1];
}

double Get_Beton_Festigkeitsfaktor(int aggregate, int klasse, int edition, double theta) {
  if (edition < 1) {
    // Relies on the three class ids following each other: class 2 gives kHeissHochfestKlasse1 + 1.
    // The aggregate does not count here.
    if (klasse >= 1 && klasse <= 3) return Table(kHeissHochfestKlasse1 + klasse - 1, theta);
    if (klasse < 1) return Table(aggregate == 1 ? kHeissBetonKalkEN : kHeissBetonSilikatEN, theta);
    return 0.0;
  }
  if (edition == 2) {
    // EN 1992-1-2 Figure 4.1, curve 1.
    if (theta <= 100.0) return 1.0;
    // The lines meet at the limits: 1500/1500 = 1 at 100 °C, and 1200/1500 = 500/625 = 0.8 at 400
    // °C.
    if (theta <= 400.0) return (1600.0 - theta) / 1500.0;
    if (theta <= 900.0) return (900.0 - theta) / 625.0;
    return 0.0;
  }
  return Table(aggregate == 1 ? kHeissBetonKalkENV : kHeissBetonSilikatENV, theta);
}

void Get_Beton_Heiss_Faktoren(double theta, int aggregate, int klasse, int edition, double* kc,
                              double* kt, double* eps_c1, double* eps_cu1, double* eps_th) {
  if (kc) *kc = Get_Beton_Festigkeitsfaktor(aggregate, klasse, edition, theta);
  if (kt) {
    // Falls by 0.002 per degree from 100 °C and reaches 0 at 600 °C; beyond that the result is
    // held at 0, where 700 °C would give −0.2.
    const double f = theta <= 100.0 ? 1.0 : 1.0 - (theta - 100.0) * 0.002;
    *kt = f < 0.0 ? 0.0 : f;
  }
  if (eps_c1) *eps_c1 = 1000.0 * Table(edition < 1 ? kHeissEpsC1EN : kHeissEpsC1ENV, theta);
  if (eps_cu1) *eps_cu1 = 1000.0 * Table(kHeissEpsCu1, theta);
  if (eps_th) *eps_th = 1000.0 * Get_Beton_Waermedehnung(theta, aggregate);
}

double Get_Beton_Waermedehnung(double theta, int aggregate) {
  if (theta < 20.0) return 0.0;
  const double t3 = theta * theta * theta;
  switch (aggregate) {
    case 0:
      return theta < 700.0 ? -1.8e-4 + 9e-6 * theta + 2.3e-11 * t3 : 14e-3;
    case 1:
      return theta < 805.0 ? -1.2e-4 + 6e-6 * theta + 1.4e-11 * t3 : 12e-3;
    case 2:
      return 8e-6 * (theta - 20.0);
    default:
      return 0.0;
  }
}

int Get_Stahl_Heiss_Faktoren(double theta, int kaltverformt, int edition, int vereinfacht,
                             int klasse_x, double* fsy, double* fsp, double* es,
                             double* eps_th) {
  // The first of three consecutive ids, fsy, fsp and Es, so base + 1 and base + 2 stay within the
  // same steel type. Class X takes precedence over cold worked.
  const int base = klasse_x ? kHeissStahlXFsy
                            : (kaltverformt ? kHeissStahlKaltFsy : kHeissStahlWarmFsy);
  int result = 0;
  if (vereinfacht == 1 && fsy && fsp) {
    double f = 0.0;
    if (edition < 1) {
      // Neighbouring branches agree at their limits, for example 0.7 at 400 °C and 0.1 at 700 °C;
      // above 1200 °C f stays 0.
      if (theta <= 100.0) f = 1.0;
      else if (theta <= 400.0) f = 0.7 + 0.001 * (400.0 - theta);
      else if (theta <= 500.0) f = 0.57 + 0.0013 * (500.0 - theta);
      else if (theta <= 700.0) f = 0.1 + 0.00235 * (700.0 - theta);
      else if (theta <= 1200.0) f = 0.0002 * (1200.0 - theta);
    } else {
      if (theta <= 100.0) f = 1.0;
      else if (theta <= 400.0) f = 0.001 * (1100.0 - theta);
      else if (theta <= 650.0) f = 0.0002 * (8300.0 - 12.0 * theta);
      else if (theta <= 1200.0) f = (1200.0 - theta) / 5500.0;
    }
    *fsy = *fsp = f;
    // With edition 0 this is 0 as well, so the return value does not tell the simplified EN curve
    // from the tables.
    result = edition;
  } else {
    // The class X strength belongs to EN 1992-1-2 only.
    const int strength = (klasse_x && edition < 1)
                             ? kHeissStahlXFsy
                             : (kaltverformt ? kHeissStahlKaltFsy : kHeissStahlWarmFsy);
    if (fsy) *fsy = Table(strength, theta);
    if (fsp) *fsp = Table(base + 1, theta);
  }
  if (es) *es = Table(base + 2, theta);
  if (eps_th) {
    if (theta <= 20.0) *eps_th = 0.0;
    else if (theta < 750.0) *eps_th = 1000.0 * (-2.416e-4 + 1.2e-5 * theta + 4e-9 * theta * theta);
    else if (theta <= 860.0) *eps_th = 11.0;
    else *eps_th = 1000.0 * (2e-5 * theta - 6.2e-3);
  }
  return result;
}

// Compression is negative, so x = 3 gives −0.006; a negative x gives 0 instead of a tensile
// strain.
double Calc_Stauchung_2Promille(double x) { return x > 0.0 ? -0.002 * x : 0.0; }
