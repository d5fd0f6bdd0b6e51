// Two-group reinforcement design by the compression zone: the concrete edge
// or the tension steel is held at its limit strain, the other strain of the
// plane is found by regula falsi until the moment about the top edge is
// balanced, and the required forces are spread over the layers of the
// groups (compression steel by force couples when the concrete zone alone
// does not suffice). Strains in per mille throughout.
//
//   Druckzonenquerschnitt, Lagengruppe, Grenzdehnungen, Druckzonenergebnis
//   Calc_Dehnungsebene_Druckzone              the design
//   Calc_Lagenkraefte, Calc_Lagenkraefte_Oben forces of a layer group
#pragma once

#include "stbnch/schicht.h"

struct Druckzonenquerschnitt {
  int anzahl_schichten;
  double hoehe;
  double fc, fct;
  double z_oben[kMaxSchichten], z_unten[kMaxSchichten];
  double z_schwerpunkt;
  double breite_oben[kMaxSchichten], breite_unten[kMaxSchichten];
  double breite_steigung[kMaxSchichten], breite_achse[kMaxSchichten];
};

struct Lagengruppe {
  int anzahl;
  double fy;
  double es;  // modulus · 0.001: per-mille strains times it give the stress
  double k, fy_d, es_d, k_d;
  int kennung;
  double beiwert;
  double z_lage[kMaxSchichten];
  double as_max[kMaxSchichten];
};

struct Grenzdehnungen {
  double eps_ctu, eps_ct1, eps_cu, eps_c2;
  double eps_su, eps_su_d, eps_grenz;
  double n;
};

struct Druckzonenergebnis {
  double eps_rand;
  double eps_stahl;
  double hebel_beton;
  double as_unten[kMaxSchichten];
  double as_oben[kMaxSchichten];
};

// 1 the tension areas fit (also: nothing to design); -1 balanced with
// compression steel; 0 no plane balanced the moment, the areas overflowed
// the layers (the last takes the excess) or no couple had room. seite: 1
// when the normal force acts below the top reinforcement. The section's own
// layers (anzahl_lagen, as_lage, z_lage) count as existing steel.
int Calc_Dehnungsebene_Druckzone(const Druckzonenquerschnitt* querschnitt,
                                 const Lagengruppe* gruppe_oben, const Lagengruppe* gruppe_unten,
                                 const Grenzdehnungen* grenzen, const Betonlinie* beton,
                                 const Stahllinie* stahl_oben, const Stahllinie* stahl_unten,
                                 int seite, double N, double M, double gamma, int anzahl_lagen,
                                 const double as_lage[], const double z_lage[],
                                 Druckzonenergebnis* ergebnis);

// Forces of a group on the line through (z_a, eps_a) and (z_b, eps_b): the n
// existing bars add to F_vorgabe, the group carries the rest, layer by layer
// up to as_max (what is left goes on the last layer). A_summe: the group's
// area. Returns Σ F·z of the bars and the group about the top edge.
double Calc_Lagenkraefte(const Lagengruppe* gruppe, const Stahllinie* stahl,
                         const Betonlinie* beton, double F_vorgabe, double eps_a, double eps_b,
                         double z_a, double z_b, double* A_summe, int n, const double as[],
                         const double z[]);
// The same on the line through (0, eps_a) and (z_b, eps_b).
double Calc_Lagenkraefte_Oben(const Lagengruppe* gruppe, const Stahllinie* stahl,
                              const Betonlinie* beton, double F_vorgabe, double eps_a,
                              double eps_b, double z_b, double* A_summe, int n, const double as[],
                              const double z[]);
