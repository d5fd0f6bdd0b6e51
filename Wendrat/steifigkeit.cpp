/*
 * Evaluates closed formulas and small built-in tables for the stiffness of fasteners, the holes
 * they leave, washers, drill holes and bolt bearing in plates. The functions keep no state of
 * their own, but the slip modulus and Get_Lochflaeche read the active code mode, so the same
 * arguments give different results under EC5 and DIN 1052. Connector and bolt sizes come from the
 * shared diameter tables. The plate bearing functions build on each other, from the two factors
 * through the stress to the force.
 */
#include "Wendrat/steifigkeit.h"

#include <algorithm>
#include <cmath>

#include "Wendrat/holzmodus.h"
#include "Wendrat/verbindung_intern.h"
#include "Wendrat/vmtabelle.h"

using namespace vm_intern;

namespace {

double D0(double d, int passbolzen) { return passbolzen ? d : d + 1; }

// Bolts inside connectors are picked by their row in the diameter list of kind 30.
double Bolzenliste(int index) { return Get_VM_Durchmesser(30, index); }

}  // namespace

double Get_Kser(int art, int vorgebohrt, double d, int kind1, int klasse1, double t1, int kind2,
                int klasse2, double t2, const Holz_Materialsatz* material) {
  double rho1 = 0, rho2 = 0;
  Get_Holz_Rohdichte(kind1, klasse1, t1, &rho1, material);
  Get_Holz_Rohdichte(kind2, klasse2, t2, &rho2, material);
  // The plate's density is left out, as it would distort the mean.
  double rho = Blech(kind1) ? rho2 : Blech(kind2) ? rho1 : std::sqrt(rho1 * rho2);
  const bool ec5 = Holz_EC5_Modus();
  // Raised before the power is taken, so the ρ^1.5 terms grow by 1.2^1.5, about 1.31, and the
  // connector terms by 1.2 only.
  if (ec5) rho *= 1.2;
  const double r15 = std::pow(rho, 1.5);
  const double stab = r15 * d / (ec5 ? 23 : 20);
  double k = 0;
  if (art == 29 || art == 30) {
    k = stab;
  } else if (Nagel(art) || Schraube(art)) {
    k = vorgebohrt ? stab : r15 * std::pow(d, 0.8) / (ec5 ? 30 : 25);
  } else if (art == 1) {
    k = r15 * std::pow(d, 0.8) / (ec5 ? 40 : 30);
  } else if (art == 25 || art == 31) {
    // Both modes agree here: with ρ_k = 350 and d = 65, EC5 gives 420 · 65 / 2 = 13650 and DIN 0.6
    // · 350 · 65 = 13650.
    k = ec5 ? rho * d / 2 : 0.6 * rho * d;
  } else if (art == 26 || art == 27 || art == 32) {
    k = (ec5 ? 0.375 : 0.3) * rho * d;
  } else if (art == 28 || art == 33) {
    k = ec5 ? rho * d / 2 : 0.45 * rho * d;
  }
  return Blech(kind1) || Blech(kind2) ? 2 * k : k;
}

double Get_Lochflaeche(int art, double d, int zeile, int bolt_index, int vorgebohrt,
                       int passbolzen, double t) {
  const bool ec5 = Holz_EC5_Modus();
  // Up to 6 mm without pre-drilling, nails and screws take nothing from the section.
  if (Nagel(art) || Schraube(art)) return vorgebohrt || d > 6 ? (ec5 ? 1 : 0.9) * d * t : 0;
  // Two legs are counted, hence twice the factor of a nail. Pre-drilling plays no part.
  if (art == 1) return d > 6 ? (ec5 ? 2 : 1.8) * d * t : 0;
  if (art == 29) return d * t;
  if (art == 30) return D0(d, passbolzen) * t;
  if (Ring_Oder_Scheibe(art)) {
    const double f = Get_Duebel_Wert(art, zeile, "F");
    const double bolzen = D0(Bolzenliste(bolt_index), passbolzen);
    // The connector area f already covers the depth he, so the bolt hole counts only over the
    // rest. With t = 60, he = 15 and a 17 mm hole that adds 45 · 17 = 765.
    if (art == 25 || art == 31) return f + (t - Get_Duebel_Wert(art, zeile, "he")) * bolzen;
    return f + t * bolzen;
  }
  return 0;
}

double Get_Lochflaeche_Tabelle(int art, int zeile, int bolt_index, int vorgebohrt, int passbolzen,
                               double t, double* breite) {
  const double d = Get_VM_Durchmesser(art, zeile);
  double b = d, flaeche = 0;
  if (art == 0) {
    // The width is 1 mm below the table diameter, so the limit d > 7 equals a width above 6. The
    // factor 0.9 holds in both modes.
    b = d - 1;
    flaeche = vorgebohrt || d > 7 ? 0.9 * b * t : 0;
  } else if (art == 29) {
    flaeche = d * t;
  } else if (art == 30) {
    b = D0(d, passbolzen);
    flaeche = b * t;
  } else if (art == 31) {
    b = Get_Duebel_Wert(31, zeile, "d3");
    flaeche = b * t;
  } else if (art == 32 || art == 33) {
    // The area uses the bolt hole c alone, while the reported width is the mean of connector and
    // hole: d = 65 and a 16 mm bolt give c = 17 and b = 41.
    const double c = 1 + Bolzenliste(bolt_index);
    flaeche = c * t;
    b = (d + c) / 2;
  }
  Setze(breite, b);
  return flaeche;
}

double Get_Scheibendurchmesser(double d, int typ) {
  struct Band {
    double von, bis;
    bool bis_offen;  // the upper bound belongs to the next band
    double wert;
  };
  // The bands leave gaps, for example between 17 and 19, where no washer is found. Bands must stay
  // in ascending order, because a shared closed bound goes to the first match: d = 13 gives 44,
  // not 50.
  static constexpr Band kTyp0[] = {{0.1, 4.5, true, 20}, {5, 7, true, 22},     {7, 9, true, 28},
                                   {9, 11, true, 34},    {11, 13, false, 44},  {13, 15, false, 50},
                                   {15, 17, false, 56},  {19, 21, true, 72},   {23, 25, false, 85},
                                   {29, 31, false, 105}};
  static constexpr Band kTyp1[] = {
      {5, 7, true, 22}, {7, 9, true, 28}, {9, 11, true, 33}, {11, 13, false, 42}};
  static constexpr Band kTyp2[] = {{5, 7, true, 22}, {7, 9, true, 25}, {9, 11, true, 30}};
  static constexpr Band kTyp3[] = {
      {5, 7, true, 18}, {7, 9, true, 25}, {9, 11, true, 32}, {11, 13, false, 40}};
  auto suche = [d](const Band* b, int n) {
    for (int i = 0; i < n; ++i)
      if (d >= b[i].von && (b[i].bis_offen ? d < b[i].bis : d <= b[i].bis)) return b[i].wert;
    return -1.0;
  };
  switch (typ) {
    case 0:
      // The count passed must match the length of the table, or the search misses bands or reads
      // past the end.
      return suche(kTyp0, 10);
    case 1:
      return suche(kTyp1, 4);
    case 2:
      return suche(kTyp2, 3);
    case 3:
      return suche(kTyp3, 4);
    default:
      return -1;
  }
}

double Get_Bohrlochdurchmesser(int material, double d) {
  constexpr double kNenn[] = {4, 4.5, 5, 6, 7, 8, 10, 12, 14};
  constexpr double kLaubholz[] = {3, 3.5, 3.5, 4, 5, 6, 7, 8, 9};
  constexpr double kSonst[] = {2.5, 2.5, 3, 4, 4, 5, 6, 7, 8};
  // Nominal diameters lie at least 0.5 apart, so the tolerance of 0.1 can match only one entry;
  // 8.05 counts as 8.
  for (int i = 0; i < 9; ++i)
    if (std::fabs(d - kNenn[i]) <= 0.1) return material == 1 ? kLaubholz[i] : kSonst[i];
  return -1;
}

void Get_Blech_Mindestabstaende(double d, int passbolzen, double* p1, double* e1, double* e2,
                                double* p2) {
  const double d0 = D0(d, passbolzen);
  Setze(p1, 2.2 * d0);
  Setze(e1, 1.2 * d0);
  Setze(e2, 1.2 * d0);
  Setze(p2, 2.4 * d0);
}

// The distances are multiples of d0, so the factors do not depend on it.
double Get_alpha_d_Blech(double, int) { return std::min(2.2 / 3 - 0.25, 1.2 / 3); }

double Get_k1_Blech(double, int) { return std::min(2.8 * 1.2 - 1.7, 2.5); }

double Get_Lochleibung_Blech_Faktor(double d, int passbolzen, double fu, double* k1,
                                   double* alpha_b) {
  const double k = Get_k1_Blech(d, passbolzen), a = Get_alpha_d_Blech(d, passbolzen);
  Setze(k1, k);
  Setze(alpha_b, a);
  return k * a * fu;
}

// The force uses the bolt diameter d, not the hole d0: 1.66 · 0.4 · 360 · 16 · 10 = 38246.4 N.
double Get_Lochleibung_Blech(double d, double t, int passbolzen, double fu, double, double,
                             double* k1, double* alpha_b) {
  return Get_Lochleibung_Blech_Faktor(d, passbolzen, fu, k1, alpha_b) * d * t;
}
