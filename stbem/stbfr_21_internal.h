// What the parts of the biaxial design driver share: the record of one
// call, its design values and state tests, and the entry of each part. Not
// for other folders.
//
//   Stbfr21_Lauf             everything one call works with
//   Stbfr21_Code, Stbfr21_Code_Int, Stbfr21_Kopf, Stbfr21_Offen, Stbfr21_Quote,
//   Stbfr21_Gruppenzeile     design values, a state's heading, open states, ratio, group lines
//   Stbfr21_Kraefte, Stbfr21_Biegung
//                            a state's design forces, the bending results (stbfr_21_biegung.cpp)
//   Stbfr21_Schubpass, Stbfr21_Schub_Texte
//                            shear and torsion after a bending run, a state's lines (stbfr_21_schub.cpp)
//   Stbfr21_Gebrauch, Stbfr21_Gebrauchspass, Stbfr21_Ermuedungspass
//                            crack, stress and fatigue checks (stbfr_21_gebrauch.cpp)
#pragma once

#include <cstdio>
#include <vector>

#include "stbem/stbfr_15.h"
#include "stbem/stbfr_21.h"
#include "stbnch/calc_21.h"

namespace stbfr21_internal {

// Everything one call works with.
struct Stbfr21_Lauf {
  Stb_Nachweis* nw = nullptr;
  const Stb_Punkt* point = nullptr;
  ResultStateList* list = nullptr;
  Calc21_Daten* d = nullptr;
  FILE* abbruch = nullptr;  // abort lines
  FILE* out = nullptr;      // result lines (the point's protocol)
  const char* ind = "";
  const float* row = nullptr;
  int kind = 0, member = 0, norm = 0, neu = 0, f60 = 0, ec2 = 0, f90 = 0;
  const int* s = nullptr;
  bool polygon = false, unbewehrt = false;
  bool verbund = false;  // old standard: the joint (bond) is designed with the shear
  double A = 0.0;        // gross area of the ratio [m²]
  double rho_max = 0.0;  // [%]
  double f = 1.0;        // factor on N, My, Mz
  double as_in[4] = {};  // input reinforcement of groups 1 to 4 [cm²]
  double asb0 = 0.0;
  int n_gruppen = 0;
  int schub = 0;  // shear design option (0 off)
  int pass = 0;
  int n_lasten = 0;             // loads the driver wrote
  std::vector<int> index;       // states of the loads, in load order
  bool biegung_fehler = false;  // a bending state of the pass failed
  double last_faktor = 1.0;
  bool brand = false;  // a fire design (tables or hot)
  bool heiss = false;  // the hot design
  int schub_ermuedung = 0;  // the option of the stirrups' fatigue check
  // Old standard: per load the moments My, Mz the shear run raised at a
  // moment zero crossing (0: not raised); the load of the state in hand.
  std::vector<double> angehoben;
  int last = -1;
};

// A design value of the point by its code.
double Stbfr21_Code(const Stbfr21_Lauf& k, int code);
int Stbfr21_Code_Int(const Stbfr21_Lauf& k, int code);

// The heading of a state's lines: its collective or extreme set.
void Stbfr21_Kopf(const Stbfr21_Lauf& k, const ResultState& st);

// Whether a state is active, applies to the kind and is not done yet.
bool Stbfr21_Offen(const Stbfr21_Lauf& k, const ResultState& st);

// The ratio of the sum of slots 0 to 3 [%].
double Stbfr21_Quote(const Stbfr21_Lauf& k, const double* r);

// "A╬\s01╬r = …" for groups 1, 2, … while the next one holds reinforcement.
void Stbfr21_Gruppenzeile(const Stbfr21_Lauf& k, const char* name, const double* v, int n, bool all);

// A state's design forces N, Vy, Vz, T, My, Mz (N and the moments times the factor).
void Stbfr21_Kraefte(const Stbfr21_Lauf& k, const ResultState& st, double out[6]);

// The results of a bending run for every state of the pass, their lines.
// Returns whether a state failed.
bool Stbfr21_Biegung(Stbfr21_Lauf& k);

// The shear and torsion pass after a bending run. Returns whether a state failed.
bool Stbfr21_Schubpass(Stbfr21_Lauf& k);

// The shear and torsion lines of one state under the new norms: its engine
// result e, its forces F (N, Vy, Vz, T, My, Mz) and its result slots r.
void Stbfr21_Schub_Texte(const Stbfr21_Lauf& k, const Calc21_Ergebnis& e, const double* F, const double* r);

// The reinforcement a serviceability check tests.
struct Stbfr21_Gebrauch {
  double test[4];   // the reinforcement under test
  bool designed;    // from the control design
};

// Crack or stress check per origin of the states. Returns 0, 1 when a
// state failed, a memory error code, or the engine's user abort.
int Stbfr21_Gebrauchspass(Stbfr21_Lauf& k, const Stbfr21_Gebrauch& g);

// Fatigue: one run over all states with its loads. Returns 0, 1 when a
// state failed, or the engine's user abort.
int Stbfr21_Ermuedungspass(Stbfr21_Lauf& k, const Stbfr21_Gebrauch& g);

}  // namespace stbfr21_internal
