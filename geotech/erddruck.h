// Earth pressure on a wall or pile over layered soil to DIN 4085: the
// problem (surcharge loads, terrain segments, soil layers, levels and
// options), the calculation range (depth range and widths), the depth
// segments of a distribution, the problem file, the distribution itself,
// the value at a depth and the resultants of a distribution.
//
// Units: m (depths positive downwards), kN/m³, kN/m², degrees. A value of -1
// in an input field means "not given"; 1e100 marks no value.
//
//   Erddruck_Problem, Erddruck_Last, Erddruck_Gelaende, Erddruck_Schicht,
//   Erddruck_Wand, Erddruck_Ordinate, Erddruck_Hooks      the records
//   Init_/Copy_/Free_Erddruck_Problem, Free_Erddruck_Problem_Listen
//   Init_Erddruck_Last, Init_Erddruck_Gelaende, Init_/Copy_/Free_Erddruck_Schicht
//   Init_/Copy_/Free_Erddruck_Wand, Clear_Erddruck_Hooks
//   Init_Erddruck_Ordinaten, Copy_Erddruck_Ordinate, Free_Erddruck_Ordinate,
//   Free_Erddruck_Ordinaten                               segments
//   Read_Erddruck_Problem, Write_Erddruck_Problem         the problem file
//   Calc_Erddruck_Verteilung     the distribution over the range
//   Get_Erddruck_An_Tiefe        the values just above and below a depth
//   Sum_Erddruck_Ordinaten, Calc_Erddruck_Resultierende, Calc_Erddruck_Eh,
//   Calc_Erddruck_Ev             horizontal and vertical resultants
//   Sum_Wasserdruck_Ordinaten, Calc_Wasserdruck_Resultierende
#pragma once

#include <cstdio>

// Optional callbacks through which a host attaches data of its own to each
// record kind: called on init, copy, after reading, after writing and on
// free; without them the record's Erweiterung becomes 0.
struct Erddruck_Hook_Gruppe {
  void (*Init)(void* record);
  void (*Copy)(void* destination, const void* source);
  void (*Nach_Lesen)(void* record);
  void (*Nach_Schreiben)(void* record);
  void (*Freigabe)(void* record);
};

struct Erddruck_Hooks {
  Erddruck_Hook_Gruppe Last, Gelaende, Schicht, Problem, Wand;
};

// A surcharge load.
struct Erddruck_Last {
  double Abstand_Anfang;      // distance of its start from the wall (< 0: over the wall)
  double Abstand_Ende;        // < 0: unbounded
  double Breite_Lastflaeche;  // < 0: none
  double Ausbreitwinkel;
  int Art;                    // 0 ground at the top, s > 0 on terrain segment s, < 0 own level
  double Tiefe;
  double Hoehe_Anfang, Hoehe_Ende;
  double Neigung;
  double Last_p;              // vertical load
  double Last_H;              // horizontal load
  int Last_Verfahren;
  int Verteilung;
  int Ohne_Trapez;
  double Faktor_oben, Faktor_unten;
  int Index;
  int Erweiterung;
};

// A terrain segment, from the wall outwards.
struct Erddruck_Gelaende {
  double Vorlauf;           // level stretch in front of the slope
  double Boeschung_Laenge;  // horizontal length of the slope
  double Boeschung_Hoehe;   // rise (negative: falling)
  double Projektionswinkel;
  double Wichte_Gelaende;
  int Erweiterung;
};

// A soil layer.
struct Erddruck_Schicht {
  double Dicke;
  double Reibungswinkel;
  double Wichte;
  double Wichte_unter_Auftrieb;
  double Kohaesion;
  double Wandreibungswinkel;   // given δ, < 0: by the rules
  double Faktor_delta_aktiv;
  double Faktor_delta_passiv;
  double delta_passiv_max;
  double delta_passiv_Abstand;
  int delta_Regel_4085;        // 1: passive δ = φ - 2.5 (φ <= 30) else 27.5
  double Wandneigung;          // α
  double K_vorgegeben;         // given coefficient, < 0: computed
  double K_vorgegeben_Ruhe;    // at-rest value blended with it
  double Kc_vorgegeben;        // given cohesion coefficient, < 0: computed
  int Unterteilungen;          // equal sub-layers for narrow walls
  int Erweiterung;
};

struct Erddruck_Problem {
  int Norm;                    // 0 DIN 4085:2011, else 2017
  int Anzahl_Lasten;
  Erddruck_Last* Lasten;
  int Mit_Vorbelastung;
  double Vorbelastung_Hoehe;
  double Vorbelastung_Wichte;
  int Anzahl_Gelaende;
  Erddruck_Gelaende* Gelaende;
  int Anzahl_Schichten;
  Erddruck_Schicht* Schichten;
  double Oberkante;            // depth of the top of the first layer
  double Wandneigung_Kopf;
  double Grundwasser;
  int Einfacher_Gleitwinkel;
  double Anteil_Erddruck;      // λ: 0 at rest, 1 full active or passive
  int K0_Begrenzung;
  double Kohaesion_Faktor_passiv;
  double Kohaesion_Faktor_aktiv;
  double K_Mindest;
  double e_Mindest;
  double z_Mindest_Anlauf;     // not stored in the file
  double z_Mindest_Grenze;
  double Faktor_Mindest;
  double Grenzwinkel_gekruemmt;  // φ from which passive slip surfaces are curved
  int Gleitflaechen_Verfahren;
  int Kohaesion_Verfahren;
  int Raeumlich_Verfahren;     // equivalent-width rule 0, 1, 2
  int Je_Meter;
  int Erweiterung;
  const Erddruck_Hooks* Hooks;
};

// The calculation range.
struct Erddruck_Wand {
  double Oberkante;          // top depth of the wall
  double Unterkante;         // foot depth
  double Bezugstiefe;        // reference point for the overburden weighing
  double Bezugswert;         // its distance from the wall (<= 0: off)
  double Umrechnungsbreite;  // width the ordinates are converted to (<= 0: none)
  double Breite;             // width of a narrow wall or pile (<= 0: none)
  double Abstand;            // clear spacing of a row of piles (<= 0: none)
  int Erweiterung;
  int Merker;                // copied, not evaluated
};

// One depth segment of a distribution.
struct Erddruck_Ordinate {
  int Schicht;               // working layer, -1 for a segment left as initialised
  double Bezugsbreite;
  double z_oben, z_unten;
  double sv_oben, sv_unten;          // vertical stress of the soil's weight
  double sv_ges_oben, sv_ges_unten;  // plus the additional vertical stress
  double h_Last_oben, h_Last_unten;
  double Kohaesion;
  double Wandneigung;
  double Wandreibungswinkel;
  double Neigung_Ruhedruck;
  double Gleitflaechenwinkel;
  double K_cal, K, K_0, K_min, K_c;
  double Kp_cal, Kp, Kp_0, KH_cal, KH, KH_0;
  double Faktor_Wichte;
  double z_Angriff;
  int Mindesterddruck;
  double ec_oben, ec_unten;          // cohesion ordinates (+ passive, - active)
  double ehp_oben, ehp_unten, evp_oben, evp_unten;
  double ehH_oben, ehH_unten, evH_oben, evH_unten;
  double eK_oben, eK_unten;
  double eK0_oben, eK0_unten;
  double eh_oben, eh_unten;
  double ev_oben, ev_unten;
  double ew_oben, ew_unten;
  double ewv_oben, ewv_unten;
  double bg_oben, bg_unten;
  double bc_oben, bc_unten;
  double omega_g, omega_c;
  char* Quelle_Stelle[5];            // owned copies of the references
  char* Quelle_Werk[5];
};

// Problem with the given numbers of default loads, terrain segments and
// layers (φ 30, γ 20, γ' 10, wall-friction factors 2/3); does not free
// earlier contents.
void Init_Erddruck_Problem(Erddruck_Problem* problem, int loads, int terrain, int layers,
                           const Erddruck_Hooks* hooks);
// Destination becomes a copy of source; a copy onto itself does nothing.
void Copy_Erddruck_Problem(Erddruck_Problem* destination, const Erddruck_Problem* source);
// Frees the three lists (counts are kept); null is accepted.
void Free_Erddruck_Problem(Erddruck_Problem* problem);
void Free_Erddruck_Problem_Listen(Erddruck_Problem* problem, int layers);
void Init_Erddruck_Last(Erddruck_Last* load, const Erddruck_Hooks* hooks);
void Init_Erddruck_Gelaende(Erddruck_Gelaende* terrain, const Erddruck_Hooks* hooks);
void Init_Erddruck_Schicht(Erddruck_Schicht* layer, const Erddruck_Hooks* hooks);
void Copy_Erddruck_Schicht(Erddruck_Schicht* destination, const Erddruck_Schicht* source,
                           const Erddruck_Hooks* hooks);
void Free_Erddruck_Schicht(Erddruck_Schicht* layer, const Erddruck_Hooks* hooks);
void Init_Erddruck_Wand(Erddruck_Wand* range, const Erddruck_Hooks* hooks);
void Copy_Erddruck_Wand(Erddruck_Wand* destination, const Erddruck_Wand* source,
                        const Erddruck_Hooks* hooks);
void Free_Erddruck_Wand(Erddruck_Wand* range, const Erddruck_Hooks* hooks);
void Clear_Erddruck_Hooks(Erddruck_Hooks* hooks);

// n segments to their initial values (texts null).
void Init_Erddruck_Ordinaten(int n, Erddruck_Ordinate* list);
// All values, and new copies of the ten texts (the old ones are freed).
void Copy_Erddruck_Ordinate(Erddruck_Ordinate* destination, const Erddruck_Ordinate* source);
// Frees the ten texts.
void Free_Erddruck_Ordinate(Erddruck_Ordinate* segment);
// Frees the texts of n segments and the array; *list becomes null.
void Free_Erddruck_Ordinaten(int n, Erddruck_Ordinate** list);

// The problem file (typed data, version 1.27). 0 success, 1 failure; a
// count below 0 or above 10 000 in the file is a failure before anything
// is allocated.
int Read_Erddruck_Problem(FILE* file, Erddruck_Problem* problem, Erddruck_Wand* range,
                          const Erddruck_Hooks* hooks);
int Write_Erddruck_Problem(FILE* file, const Erddruck_Problem* problem, const Erddruck_Wand* range);

// The distribution (aktiv 0 passive, other active) of the problem over the
// range into *list (resized; the caller frees it with
// Free_Erddruck_Ordinaten). Returns the count; 0 and a null list without
// layers.
int Calc_Erddruck_Verteilung(int aktiv, const Erddruck_Problem* problem,
                             const Erddruck_Wand* range, Erddruck_Ordinate** list);
// The segment's point of application: the depth of the resultant of its
// horizontal trapezoid (mid-height for a rectangle, its top for no height).
void Calc_Erddruck_Angriffspunkt(Erddruck_Ordinate* o);
// The horizontal value just above (*from_above) and just below (*from_below)
// the depth z; both 0 outside every segment.
void Get_Erddruck_An_Tiefe(int n, const Erddruck_Ordinate* list, double z, double* from_above,
                           double* from_below);

// Horizontal force E, vertical force V, lever x of V and depth z of E; any
// output may be null; all 0 for n < 1.
void Sum_Erddruck_Ordinaten(double* e, double* v, double* x, double* z, int n,
                            const Erddruck_Ordinate* list);
// The same, leaving the outputs alone for a null list or n = 0.
void Calc_Erddruck_Resultierende(double* e, double* v, double* x, double* z, int n,
                                 const Erddruck_Ordinate* list);
double Calc_Erddruck_Eh(int n, const Erddruck_Ordinate* list);
double Calc_Erddruck_Ev(int n, const Erddruck_Ordinate* list);
// Water force and its depth; 0 for n < 1.
void Sum_Wasserdruck_Ordinaten(double* w, double* z, int n, const Erddruck_Ordinate* list);
void Calc_Wasserdruck_Resultierende(double* w, double* z, int n, const Erddruck_Ordinate* list);
