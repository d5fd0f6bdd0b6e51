// Earth pressure on a pile or wall over layered soil: the earth-pressure
// system (the soil layers with their levels and options), the calculation
// section (the depth range and width), the distribution as a list of depth
// segments, the value at a depth and the resultants of a distribution.
//
// The distribution is the passive side's pressure at rest (K_0 = 1 - sin φ'
// of erddruck_min, a vertical wall without wall friction) until the
// earth-pressure module with its slip-surface coefficients exists: a system
// asking for slip surfaces gets the pressure at rest too, which lies below
// the passive pressure of slip surfaces and so on the safe side of every
// bedding and earth-support check.
//
//   Erddruck_System, Erddruck_System_Schicht, Erddruck_Abschnitt,
//   Erddruck_Ordinate                                   the records
//   Init_Erddruck_System, Free_Erddruck_System
//   Init_Erddruck_Abschnitt, Copy_Erddruck_Abschnitt, Free_Erddruck_Abschnitt
//   Calc_Erddruck_Verteilung     the distribution over the section
//   Get_Erddruck_An_Tiefe        the values just above and below a depth
//   Sum_Erddruck_Ordinaten, Calc_Erddruck_Resultierende, Calc_Erddruck_Eh,
//   Calc_Erddruck_Ev             horizontal and vertical resultants
//   Sum_Wasserdruck_Ordinaten, Calc_Wasserdruck_Resultierende
#pragma once

// One soil layer of the system (m, kN/m³, kN/m², degrees).
struct Erddruck_System_Schicht {
  double Dicke;
  double Reibungswinkel;
  double Wichte;
  double Wichte_Auftrieb;
  double Kohaesion;
  double Wandreibung_passiv;  // given angle, or -1 (automatic)
  double Faktor_delta_aktiv;
  double Faktor_delta_passiv;
  double Kph;                 // given passive coefficient, or -1
  double Kpch;                // given passive cohesion coefficient, or -1
  double Arbeitswert;         // reset to 0 before each distribution
};

struct Erddruck_System {
  int Anzahl_Schichten;
  Erddruck_System_Schicht* Schichten;  // owned
  double Oberkante;          // top of the soil
  double Grundwasser;        // ground-water level
  double Laufwert;           // reset to 0 before each distribution
  double Modus_passiv;       // 1.0 slip surfaces, 0 at rest
  double Grenzwinkel_gekruemmt;
  double Kohaesion_Faktor;
  int Schalter[3];
};

// The calculation section: the depth range and the width (<= 0: per area).
struct Erddruck_Abschnitt {
  double z_oben;
  double z_unten;
  double Breite;
  int Merker;
};

// One depth segment of a distribution.
struct Erddruck_Ordinate {
  int Schicht;               // index of the layer, -1 none
  double z_oben, z_unten;
  double sv_oben, sv_unten;  // effective vertical stress
  double eh_oben, eh_unten;  // horizontal ordinates
  double ev_oben, ev_unten;  // vertical ordinates
  double ew_oben, ew_unten;  // water pressure
  double ec_oben, ec_unten;  // cohesion ordinates (drawn by the picture)
  double Wandneigung;        // degrees
  double K_cal;              // coefficient used
  double z_Angriff;          // depth of the segment's resultant
  int Mindesterddruck;       // the minimum earth pressure governs here
};

// Layers allocated with the defaults (φ 30, γ 20, γ' 10, wall-friction
// factors 2/3, coefficients -1); the loads and the first item array of the
// full module are not held here. 0, 1 when memory runs out.
int Init_Erddruck_System(Erddruck_System* system, int items, int loads, int layers);
void Free_Erddruck_System(Erddruck_System* system);
void Init_Erddruck_Abschnitt(Erddruck_Abschnitt* section);
void Copy_Erddruck_Abschnitt(Erddruck_Abschnitt* destination, const Erddruck_Abschnitt* source);
void Free_Erddruck_Abschnitt(Erddruck_Abschnitt* section);

// The passive distribution (aktiv 0; any other value is not held and gives
// no segments) of the system over the section into *list (reallocated; the
// caller frees it with std::free). Returns the count; 0 and a null list
// without layers.
int Calc_Erddruck_Verteilung(int aktiv, const Erddruck_System* system,
                             const Erddruck_Abschnitt* section, Erddruck_Ordinate** list);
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
