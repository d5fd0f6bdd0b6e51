// The foundation of the base checks and the current foundation.
//
// The base checks (sliding, displacement in the base, base pressure, the
// passive earth resistance in front of the body, the system stiffness) work
// on one foundation description, the Fundament, with records per load
// collective. The pile describes its foot as a Fundament. Every check first
// makes its Fundament current: the record is copied into the module, the
// outline values the checks read are derived, the soil list of the
// earth-pressure computation is built and the passive earth resistance in
// front of the body is computed once. The checks read the current
// foundation, not the record handed to them.
//
// Units: m, kN, kN/m², kN/m³, degrees.
//
//   Fundament, Fundament_Schicht, Fundament_Last, Fundament_Beiwerte,
//   Gleit_Optionen, Verschiebung_Optionen, Sohldruck_Optionen   the records
//   Init_/Free_/Copy_Fundament, Init_Fundament_Schicht, Init_Fundament_Last,
//   Init_Fundament_Beiwerte, Init_Gleit_Optionen, Init_Verschiebung_Optionen,
//   Init_Sohldruck_Optionen                                   defaults
//   Set_Fundament_Aktuell, Ensure_Fundament_Aktuell           make current
//   Fundament_Aktuell, Get_Fundament_Aktuell, Ensure_Fundament_Modul
//                                                             the module state
//   Erddruck_Bodenschicht, Build_Erddruck_Bodenschichten      the soil list
//   Get_Massgebendes_Kollektiv                                last sliding check
//   Calc_Fundament_Erdwiderstand                              passive resistance
//   Mean_Wichte, Mean_Reibungswinkel, Mean_Kohaesion, Mean_Querdehnzahl,
//   Mean_Steifemodul                                          means over depth
//   Calc_Ueberlagerungsspannung, Calc_Systemsteifigkeit
//   Remember_Situation_P, Remember_Situation_T, Letzte_Situation
#pragma once

#include <cstdio>
#include <vector>

#include "geotech/erddruck.h"
#include "geotech/erddruckbild.h"

// One soil layer of a foundation. Laid out as the layer table of the checks
// reads it (geotech/schichttab.h): a 32-byte name, then the values.
struct Fundament_Schicht {
  char Name[32];
  double Dicke;
  double Wichte;
  double Wichte_Auftrieb;      // below the ground water
  double Reibungswinkel;
  double Kohaesion;
  double Querdehnzahl;         // not positive: 0.4 cohesive, else 0.3
  double Zusatzwert;           // given earth-resistance coefficient (< 0: computed)
  double Wandreibungswinkel;   // < -0.0001: Wandreibung_Faktor times φ
  double Reserve;
  double Steifemodul;
};

struct Fundament {
  int Norm;            // 0 global safety (DIN 1054:1976), 1 DIN 1054:2005, 2 DIN 1054:2010
  int Ohne_Momente;
  char Zeichen_N;
  char Zeichen_M;
  int Form;            // 0 circle, 1 strip, 2 rectangle, n >= 3 polygon of n corners
  double* X_Werte;     // circle radius, rectangle a, polygon x (Form values for a polygon, else one)
  double* Y_Werte;     // strip b, rectangle b, polygon y
  double Hoehe;
  double Wichte_Beton;
  double E_Modul;
  double Querdehnzahl;
  double Gruendungstiefe;
  int Mit_Boden;
  double Wichte_Hinterfuellung;
  int Anzahl_Schichten;
  Fundament_Schicht* Schichten;
  double Grundwasser;
  int Reserve;
  int Erdwiderstand_Art;          // 0 at rest, 1 plane, 2 curved from Grenzwinkel_gekruemmt on
  double Grenzwinkel_gekruemmt;
  int Wandreibung_Art;            // 0..3 a wall-friction rule, above 3 each layer's angle
  double Wandreibung_Faktor;
  int Mit_Kohaesion;
  int Kohaesion_Prozent;
  int Vorbereitet;                // 1 once made current
};

// The loads of one collective on the base (N positive downwards).
struct Fundament_Last {
  double N, Hx, Hy, Mx, My;
  double Erdwiderstand;  // given design value of the mobilised resistance; < 0: computed
};

// Safety factors of one collective; the checks read [3], the required
// global safety against sliding.
struct Fundament_Beiwerte {
  double Werte[5];
};

using Fundament_Zusatztext = void (*)(FILE* file);

struct Gleit_Optionen {
  double Reserve;
  double Sohlneigung;          // degrees, strips only
  int Sohlreibung_Art;         // 0 smooth (2/3 φ), 1 rough (φ, at most 35), 2 given
  double Sohlreibungswinkel;
  double Erdwiderstand_Faktor; // f_Red; positive: resistance on for every collective
  int LK_Nummer;
  Fundament_Zusatztext Zusatztext;
  int Ohne_Markierung;
};

struct Verschiebung_Optionen {
  double Reserve;
  double Sohlneigung;
  int Sohlreibung_Art;
  double Sohlreibungswinkel;
  int LK_Nummer;
  int Mit_Gleitformeln;
  Fundament_Zusatztext Zusatztext;
  int Ohne_Markierung;
};

struct Sohldruck_Optionen {
  double Stuetze_x, Stuetze_y;  // 9999 or more in either: no column
  double Erdwiderstand_Faktor;
  int LK_Nummer;
  Fundament_Zusatztext Zusatztext;
  int Ohne_Markierung;
};

// One entry of the soil list of the earth-pressure computation.
struct Erddruck_Bodenschicht {
  double Dicke;
  double Wichte;              // buoyant below the ground water
  double Reibungswinkel;
  double Kohaesion;
  double Querdehnzahl;
  double Steifemodul;
  double K_vorgegeben;        // < 0: computed
  double Wandreibungswinkel;
};

// The current foundation and the values derived from it.
struct Fundament_Aktuell {
  Fundament f{};
  bool has_record = false;
  double a = 0, b = 0, Flaeche = 0, Drehwinkel = 0, h = 0;
  char Symbol_N[8] = "";
  char Symbol_M[8] = "";
  char Symbol_M0x[24] = "";
  char Symbol_M0y[24] = "";
  int Nummerierung = 0;
  int Meldeliste = -1;
  std::vector<Erddruck_Bodenschicht> Boden;
  double E_ph = 0, z_E = 0;
  int Massgebend = -1;
  int Erster_Aufruf = 1;
  // The records of the last passive-resistance computation.
  bool has_problem = false;
  Erddruck_Problem Problem{};
  Erddruck_Wand Wand{};
  Erddruck_Ausgabe Ausgabe{};
  int Letzte_Situation = 0;
};
const Fundament_Aktuell& Get_Fundament_Aktuell();

void Init_Fundament(Fundament* f);
void Free_Fundament(Fundament* f);
void Copy_Fundament(Fundament* dst, const Fundament* src);
Fundament_Schicht* Init_Fundament_Schicht(Fundament_Schicht* s);
Fundament_Last* Init_Fundament_Last(Fundament_Last* l);
Fundament_Beiwerte* Init_Fundament_Beiwerte(Fundament_Beiwerte* b);
Gleit_Optionen* Init_Gleit_Optionen(Gleit_Optionen* o);
Verschiebung_Optionen* Init_Verschiebung_Optionen(Verschiebung_Optionen* o);
Sohldruck_Optionen* Init_Sohldruck_Optionen(Sohldruck_Optionen* o);

// Makes f current (copy, outline values, symbols, soil list, passive
// resistance between max(T - Hoehe, 0) and T) and sets f->Vorbereitet. A
// polygon's corners in f itself are moved so that the centroid is the
// origin. Returns 0.
int Set_Fundament_Aktuell(Fundament* f, int numbering, int message_list);
// The default foundation current on first use of the module; then f made
// current unless it is prepared and current already (a prepared record is
// made current again when another one was made current since). Returns 0 or
// Set_Fundament_Aktuell's result.
int Ensure_Fundament_Aktuell(Fundament* f, int numbering, int message_list);
// The default foundation current on first use of the module.
void Ensure_Fundament_Modul();

// Builds the soil list of the current foundation from n layers with the
// ground water at depth z_w (not above 0: every layer below it), reaching
// at least z_min; the current Wandreibung_Faktor stands for missing wall
// friction. Returns the last entry, null for no layers.
const Erddruck_Bodenschicht* Build_Erddruck_Bodenschichten(int n, const Fundament_Schicht* layers, double z_w,
                                                           double z_min);

// Index of the collective with the largest utilisation of the last sliding
// check; -1 before any.
int Get_Massgebendes_Kollektiv();
void Set_Massgebendes_Kollektiv(int index);

// Passive earth resistance per metre of wall between the depths and the
// depth of its resultant from the current soil list; both 0 for an empty
// list. Keeps the problem, range and diagram for the report. Returns 0.
int Calc_Fundament_Erdwiderstand(double z_top, double z_bottom, double* E_ph, double* z_E);

// Thickness-weighted means of the current soil list over the depths t to
// t + h (h not above 0: the layer at depth t); 0 for an empty list.
double Mean_Wichte(double h, double t);
double Mean_Reibungswinkel(double h, double t);
double Mean_Kohaesion(double h, double t);
double Mean_Querdehnzahl(double h, double t);
double Mean_Steifemodul(double h, double t);

// Vertical soil stress at depth t; rebuilds the current soil list from the
// given layers (n not above 0 empties it) and leaves it in place.
double Calc_Ueberlagerungsspannung(int n, const Fundament_Schicht* layers, double ground_water, double t);

// System stiffness of the foundation in the two directions: K = E d³ /
// (12 E_s l³) with the mean stiffness modulus over 2 l below the base (4 r
// for a circle; a strip has K_x 0). Returns 0; 1 with both values 0 when the
// mean stiffness modulus is 0 (no soil).
int Calc_Systemsteifigkeit(Fundament* f, int message_list, double* K_x, double* K_y);

// The design situation chosen last on the page of the external stability:
// 0 the first (BS-P / LF 1), 1 the second (BS-T / LF 2).
void Remember_Situation_P();
void Remember_Situation_T();
int Letzte_Situation();
