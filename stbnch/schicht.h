// The layered section of the nonlinear reinforced-concrete analysis: a
// section cut into horizontal trapezoidal concrete layers, one concrete law,
// four reinforcing-steel laws and the section's own reinforcement layers.
// Every force integration, strain-plane search, bending design and
// serviceability check works on one such record.
//
// Units: depths z in m downward from the top edge, stresses in kN/m², strains
// plain numbers (compression negative), forces kN, moments kNm.
//
//   Schichtenquerschnitt, Betonlinie, Stahllinie     the record and its laws
//   Init_Schichtenquerschnitt                         the default slab
//   Set_Schichtenquerschnitt_Aus_Nachweis             set-up from a check's data
//   Set_Plattenbalken_Schichten, Set_Kreisring_Schichten   shapes
//   Calc_Schwerpunkt_Schichten                        centroid of the layers
//   Get_Betonspannung, Get_Stahlspannung              the two stress functions
//   Sigma_Parabel, Sigma_Nichtlinear                  the two curve shapes
#pragma once

#include <cmath>

#include "itools/rounding.h"

struct Stbmat;

inline constexpr int kMaxSchichten = 64;
inline constexpr int kMaxLagen = 50;

struct Betonlinie {
  double fc;       // compressive strength, positive
  double eps_cu;   // ultimate compressive strain, negative
  double eps_c2;   // strain at which the curve reaches -fc, negative
  double n;        // parabola exponent, or k of the nonlinear law
  double fct;      // tensile strength, positive
  double eps_ctu;  // no tension above it; 0 switches tension off
  double eps_ct1;  // tension curve reaches fct here
  int art;         // 1 nonlinear law, else parabola
};

struct Stahllinie {
  double fy;
  double k;  // ft/fy
  double eps_su;
  double eps_grenz;
  double es;
  double fy_d;
  double k_d;
  double eps_su_d;
  double es_d;
  int netto;  // 1: the concrete stress at the bar is deducted
  int reserve;
};

struct Schichtenquerschnitt {
  int anzahl_schichten;
  double hoehe;
  double z_oben[kMaxSchichten];
  double z_unten[kMaxSchichten];
  double z_schwerpunkt;
  double breite_oben[kMaxSchichten];
  double breite_unten[kMaxSchichten];
  double breite_steigung[kMaxSchichten];
  double breite_achse[kMaxSchichten];
  double z_bewehrung_oben;
  double z_bewehrung_unten;
  double r_bewehrung_aussen;
  double r_bewehrung_innen;
  Betonlinie beton;
  Stahllinie stahl_oben;
  Stahllinie stahl_unten;
  Stahllinie stahl_stab;
  Stahllinie stahl_lage;
  double mindestbewehrung_prozent;
  double bemessung_parameter;
  double as_max_aussenring;
  double anteil_innenring;
  int anzahl_lagen;
  double as_lage[kMaxLagen];
  double z_lage[kMaxLagen];
  int bemessung_flags;
  // R' − R of the 128-gon that stands for a circle or ring; 0 for every
  // other shape. The tensile-resultant depth subtracts it.
  double kreis_vergroesserung;
};

// Sets the defaults: a 1.0 m wide, 0.2 m deep slab without reinforcement
// area, the parabola law of 17500 kN/m² and steel laws of 500000 kN/m².
void Init_Schichtenquerschnitt(Schichtenquerschnitt* q);

// Layers, depths and laws from a check's data (lengths in cm; type 0
// rectangle, 1 T, 2 I, 3 circle or ring with h = R and hf = Ri) and its
// material record. 1 on success; 0 for another type, nothing changed.
int Set_Schichtenquerschnitt_Aus_Nachweis(Schichtenquerschnitt* q, int querschnittstyp, double h,
                                          double bw, double hf, double bf, double hf_unten,
                                          double bf_unten, double d2, double d1, double z_s,
                                          const Stbmat* material);

// Two layers of a T-section (m) with their centroid; returns q.
Schichtenquerschnitt* Set_Plattenbalken_Schichten(Schichtenquerschnitt* q, double h, double hf,
                                                  double bf, double bw);

// A circle (Ri = 0) or ring as 64 layers of the 128-gon of equal area
// (radii in m); returns 1.
int Set_Kreisring_Schichten(Schichtenquerschnitt* q, double R, double Ri);

// Centroid depth of the layers; 0 without layers or area.
double Calc_Schwerpunkt_Schichten(const Schichtenquerschnitt* q);

// Concrete stress of the law at strain eps.
double Get_Betonspannung(const Betonlinie* beton, double eps);
// Steel stress at eps; with a concrete law and netto set, net of the concrete
// stress there. A degenerate law (eps_su equal to the yield strain, k ≠ 1)
// gives ±1e100 beyond yield.
inline double Get_Stahlspannung(const Stahllinie* stahl, const Betonlinie* beton, double eps);

// f·(1 − (1 − eta)^n), f for eta ≥ 1.
double Sigma_Parabel(double f, double n, double eta);
// f·eta·(k − eta)/(1 + (k − 2)·eta).
double Sigma_Nichtlinear(double f, double k, double eta);

// Strain at depth z on the line through (z1, e1) and (z2, e2); for z1 = z2
// the common strain when e1 = e2, else 1e100 for z ≥ 0 and -1e100 below.
inline double Dehnung_Auf_Linie(double z1, double e1, double z2, double e2, double z);

// Defined here: the design walks call these for every bar of every plane.
namespace schicht_internal {

// One branch of the steel law at the strain magnitude eps: elastic, then the
// hardening line (not cut at eps_su).
inline double Stahl_Ast(double fy, double k, double eps_su, double es, double eps) {
  const double s = es * eps;
  // Rounded to 2 decimals, excesses below 0.004 give 0 and above 0.006 at
  // least 0.01: only the band between needs the rounding.
  const double ueber = std::fabs(s) - fy;
  if (ueber < 0.004) return s;
  if (!(ueber > 0.006) && Round_Value(ueber, 2) <= 0.0) return s;
  const double eps_y = fy / es;
  const double su = std::fabs(eps_su);
  if (su == eps_y) return k * fy == fy ? fy : 1e100;
  return fy + (k - 1.0) * fy / (su - eps_y) * (std::fabs(eps) - eps_y);
}

}  // namespace schicht_internal

inline double Get_Stahlspannung(const Stahllinie* S, const Betonlinie* L, double eps) {
  using schicht_internal::Stahl_Ast;
  double s = eps > 0.0 ? Stahl_Ast(S->fy, S->k, S->eps_su, S->es, eps)
                       : -Stahl_Ast(S->fy_d, S->k_d, S->eps_su_d, S->es_d, -eps);
  if (L && S->netto) s -= Get_Betonspannung(L, eps);
  return s;
}

inline double Dehnung_Auf_Linie(double z1, double e1, double z2, double e2, double z) {
  if (z1 == z2) {
    if (e1 == e2) return e1;
    return z >= 0.0 ? 1e100 : -1e100;
  }
  return e1 + (e2 - e1) * (z - z1) / (z2 - z1);
}
