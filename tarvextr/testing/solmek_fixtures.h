// Sections of the cross-section model tests and benchmark, in m, kN and per
// mille: the rectangle R (0.30 x 0.50, z down from the top, C30/37 with
// fcd 17.0 MN/m² and two bars of 10 cm²) and the circular pile section.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "tarvextr/section/xsolmek.h"

namespace solmek_testing {

// Parabola-rectangle concrete: fcd 17 MN/m², εc2 −2, εcu −3.5 (type 1).
inline constexpr double kBetonR[10] = {17000, 0, -2, 0, -3.5, 0, 2, 0, 0, 0};
// σ = ε on ±1000 (type 2), for integrals of the strain itself.
inline constexpr double kLinear[10] = {1000, 1000, -1000, 1000, 1000, 0, 1, 0, 0, 0};

// A law added to the section; null when it cannot be made.
inline Spannungsdehnungslinie* Add_Linie(Querschnitt* q, int nummer, uint32_t typ,
                                        const double* werte) {
  Spannungsdehnungslinie* l = New_Spannungsdehnungslinie(nummer, typ, nullptr, werte);
  Add_Spannungsdehnungslinie(q, l);
  return l;
}

// An area group over the polygon (y[i], z[i]) taken in the given order.
inline Querschnittsgruppe* Add_Polygon(Querschnitt* q, Spannungsdehnungslinie* l,
                                       const std::vector<double>& y,
                                       const std::vector<double>& z) {
  Querschnittsgruppe* g = New_Flaechengruppe(1, l);
  const int n = static_cast<int>(y.size());
  std::vector<Querschnittsknoten*> k(n);
  for (int i = 0; i < n; ++i) {
    k[i] = New_Querschnittsknoten(i + 1, y[i], z[i]);
    Add_Querschnittsknoten(q, k[i]);
  }
  for (int i = 0; i < n; ++i) {
    Querschnittskante* e = New_Querschnittskante(i + 1, k[i], k[(i + 1) % n], 0.0);
    Add_Querschnittskante(q, e);
    Add_Kante_to_Flaechengruppe(g, e);
  }
  Add_Querschnittsgruppe(q, g);
  return g;
}

// A point group with one bar.
inline Querschnittsgruppe* Add_Stab(Querschnitt* q, Spannungsdehnungslinie* l, double y,
                                    double z, double a) {
  Querschnittsknoten* k = New_Querschnittsknoten(100, y, z);
  Add_Querschnittsknoten(q, k);
  Querschnittsgruppe* g = New_Punktgruppe(2, l);
  Add_Punkt_to_Punktgruppe(g, k, a);
  Add_Querschnittsgruppe(q, g);
  return g;
}

// The rectangle y ±0.15 (shifted by dy), z 0 … 0.50, counterclockwise.
inline Querschnittsgruppe* Add_Rechteck_R(Querschnitt* q, Spannungsdehnungslinie* l,
                                          double dy = 0.0) {
  return Add_Polygon(q, l, {-0.15 + dy, 0.15 + dy, 0.15 + dy, -0.15 + dy}, {0, 0, 0.5, 0.5});
}

// Section R: the rectangle with the concrete and, unless without_bars, bars
// of 10 cm² at (0, 0.05) and (0, 0.45) with the bilinear B500 law
// (E 200000, fyd 434.7826, εud 25 ‰).
inline Querschnitt* Make_Section_R(bool with_bars = true) {
  Querschnitt* q = New_Querschnitt(1, 0);
  Spannungsdehnungslinie* beton = Add_Linie(q, 1, 1, kBetonR);
  Add_Rechteck_R(q, beton);
  if (with_bars) {
    double stahl[10];
    Init_Stahl_Spannungsdehnungslinie(200000, 434.7826, 25, 0, stahl);
    Spannungsdehnungslinie* s = Add_Linie(q, 2, 2, stahl);
    Add_Stab(q, s, 0.0, 0.05, 0.001);
    Add_Stab(q, s, 0.0, 0.45, 0.001);
  }
  return q;
}

// The pile: a circle of radius 0.40 with R's concrete and 12 bars of
// 3.1416 cm² on radius 0.33 at k·30°.
inline Querschnitt* Make_Pile_Section() {
  Querschnitt* q = New_Querschnitt(2, 0);
  Spannungsdehnungslinie* beton = Add_Linie(q, 1, 1, kBetonR);
  Querschnittsknoten* m = New_Querschnittsknoten(1, 0, 0);
  Add_Querschnittsknoten(q, m);
  Add_Querschnittsgruppe(q, New_Kreisgruppe(1, beton, m, 0.40));
  double stahl[10];
  Init_Stahl_Spannungsdehnungslinie(200000, 434.7826, 25, 0, stahl);
  Spannungsdehnungslinie* s = Add_Linie(q, 2, 2, stahl);
  Querschnittsgruppe* g = New_Punktgruppe(2, s);
  for (int k = 0; k < 12; ++k) {
    const double a = k * std::numbers::pi / 6.0;
    Querschnittsknoten* n = New_Querschnittsknoten(k + 2, 0.33 * std::cos(a), 0.33 * std::sin(a));
    Add_Querschnittsknoten(q, n);
    Add_Punkt_to_Punktgruppe(g, n, 3.1416e-4);
  }
  Add_Querschnittsgruppe(q, g);
  return q;
}

}  // namespace solmek_testing
