// What the serviceability designs of the biaxial engine share (stress
// limitation, crack control, fatigue): the working areas of the
// reinforcement groups on the current section, their evaluation settings,
// the strain state of a combination with its fallbacks, and the report
// points of a group.
#pragma once

#include <memory>

#include "stbnch/calc_21.h"

inline constexpr double kC21Null = 1.1920928955078125e-07;  // 2^-23

struct Calc21_Gebrauch {
  Calc21_Daten* d = nullptr;
  Querschnitt* q = nullptr;  // the section current for the analysis
  Querschnittsgruppe* const* tabelle = nullptr;
  int n_weitere = 0, hat_letzte = 0;
  int n = 0;  // reinforcement groups
  double A[kC21Gruppen] = {};
  const double* A_start = nullptr;  // the caller's areas
  // Linear-elastic evaluation: the kind of the steel factor (2 net,
  // 1 displaced concrete only, otherwise no steel).
  bool linear = false;
  int stahlfaktor = 0;
  double* eingabe = nullptr;  // six analysis inputs
  Querschnitt_Zustand* z = nullptr;
};

// The working record of a serviceability design on section q: the groups
// the record d designs (at most kC21Gruppen), the caller's areas and inputs.
// The working areas are left at 0 for the design to set.
std::unique_ptr<Calc21_Gebrauch> Calc21_Gebrauch_Neu(Calc21_Daten* d, Querschnitt* q,
                                                    Querschnittsgruppe* const* tabelle, int n_weitere, int hat_letzte,
                                                    const double* flaechen, double* eingabe, Querschnitt_Zustand* z);

// Group k of the reinforcement, its displacement group (null when none).
Querschnittsgruppe* Calc21_Bewehrungsgruppe(const Calc21_Gebrauch& g, int k);
Querschnittsgruppe* Calc21_Verdraengungsgruppe(const Calc21_Gebrauch& g, int k);
// Bars of a point group, lines of a line group (at least 1).
int Calc21_Stabzahl(const Querschnittsgruppe* gr);
// The concrete groups (area, further areas, the last range) in order.
int Calc21_Betongruppen(const Calc21_Gebrauch& g, Querschnittsgruppe** out, int max);
// Every reinforcement group to its working area (with its displacement
// group); the concrete groups to the unit setting.
void Calc21_Gruppen_Setzen(const Calc21_Gebrauch& g);
void Calc21_Beton_Setzen(const Calc21_Gebrauch& g);
// Strain state of the forces F (N, My, Mz; changed by the fallbacks) into
// *g.z: 0 found; 4 mode 2 failed; 6 mode 4 failed; 1 no state (marker −1
// in A[0]). rueckfall 0: the first state counts. modus3: no rescaling of
// the areas.
int Calc21_Zustand_Suchen(Calc21_Gebrauch& g, double F[3], bool rueckfall, bool modus3);
// The report points of a group in the analysis result: first index and
// count; false when the group is not in the section.
bool Calc21_Punkte(const Querschnitt* q, const Querschnittsgruppe* gr, int* erster, int* anzahl);
// The end of a growth iteration without a result: after 1000 passes, or
// when the total area exceeds 100 % of the gross area Ac [m²]; then the
// marker -2.0 goes into A[0] and the answer is true.
bool Calc21_Wachstum_Am_Ende(Calc21_Gebrauch& g, int durchgang, double Ac);
