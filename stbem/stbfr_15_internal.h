// What the parts of the uniaxial design driver share: the quarters and
// axes of a pass, the records of the shear pass, of the serviceability
// checks and of a state's result lines, and the entry of each part. Not for
// other folders.
//
//   Stbfr15_Viertel, Stbfr15_Kopf, Stbfr15_Einachsig, Stbfr15_Richtung,
//   Stbfr15_Achse            quarters, a state's heading, direction and axes
//   Stbfr15_Schubpass        shear and torsion after the bending design (stbfr_15_schub.cpp)
//   Stbfr15_Zeilen, Stbfr15_Gebrauchspass, Stbfr15_Ermuedungspass
//                            crack, stress and fatigue checks (stbfr_15_gebrauch.cpp)
//   Stbfr15_Brandzustand, Stbfr15_Brandtext, Stbfr15_Biegung_Text
//                            a designed state's fire values and lines (stbfr_15_text.cpp)
#pragma once

#include <cstdio>
#include <functional>
#include <vector>

#include "material/stbmat.h"
#include "stbem/stbfr_15.h"
#include "stbnch/calc_15.h"

namespace stbfr15_internal {

// A lower and an upper value by quarters (0 bottom-left, 1 bottom-right,
// 2 top-right, 3 top-left): a circle keeps outer and inner in 0 and 1; a
// rectangle halves each face, the lower one being the bottom in the first
// pass and the right one in the second.
void Stbfr15_Viertel(bool kreis, int pass, double unten, double oben, double q[4]);

// The heading of a state's lines: its collective or extreme set.
void Stbfr15_Kopf(const Stb_Punkt* p, const ResultState& st);

// Beam-like members and the pile's section say how they are designed: uniaxially, in the pass's direction.
bool Stbfr15_Einachsig(int member_kind);
const char* Stbfr15_Richtung(int member_kind, int pass);

// The axes of a pass: the moment's and the shear force's index (none for
// the members with the shear correction).
const char* Stbfr15_Achse(int member_kind, int pass, bool moment);

// What the shear pass of a design situation works with.
struct Stbfr15_Schub {
  Calc15_Daten* d;
  ResultStateList* list;
  const std::vector<int>* index;  // the states of the situation, in load order
  int kind, member_kind, option;
  double as_outer, as_inner, Ri, ac_cm2, rho_max, asw_basic;
  FILE* out;
  const char* ind;
  const Stb_Punkt* point;
  bool kreis = true;
  int pass = 0;
  const double* in_q = nullptr;  // other sections: the input by quarters
  bool verbund = false;          // the construction joint is designed too
  bool unbewehrt = false;        // plain concrete: no stirrups, V up to VRd,ct
  // DIN 1045 (7.88): its lines, the depth of the zero-crossing moment (a
  // circle's radius, else the smaller side) and the section's depth [cm],
  // and the limit of the principal compression (s1: 0.25 βWN).
  bool alt = false;
  double tiefe = 0.0, hoehe = 0.0;
  int limit_bwn = 0;
  // The shear service adds the torsion and shear ratios themselves (EN 1992
  // by its recommended rules), not their squares (DIN 1045-1, the German
  // annex); the interaction line writes its exponent so.
  bool interaction_linear = false;
};

// The shear and torsion design of the states of one design situation after
// their bending design. Returns whether a state failed.
bool Stbfr15_Schubpass(const Stbfr15_Schub& k, bool bending_failed);

// What the serviceability pass (crack or stress check) of a circle or ring
// works with: the reinforcement under test per layer (outer, inner).
struct Stbfr15_Gebrauch {
  Calc15_Daten* d;
  ResultStateList* list;
  int kind, member_kind, norm, family60;
  const int* s;
  const float* row;
  double Ri, ac_cm2, rho_max;
  double input[2];  // the point's reinforcement
  double test[2];   // under test: the input or the control design's
  bool designed;    // the control design raised the input
  double f;         // factor on N and M (0: the crack check without forces)
  FILE* out;
  const char* ind;
  const Stb_Punkt* point;
  // The fatigue check: its partial factors, the stirrups the point has and
  // whether their fatigue is checked.
  double gamma_s_fat = 1.0, gamma_c_fat = 1.0;
  double asw_basic = 0.0;
  int shear_fatigue = 0;
  // Other sections (a column's rectangle, T or I section): the input and
  // what is tested by quarters, input[]/test[] then their lower and upper
  // faces; the shear correction of the fatigue loads (V added for M, N).
  bool kreis = true;
  double in_q[4] = {}, test_q[4] = {};
  std::function<double(double, double)> korrektur{};
  // DIN 1045 (7.88): working loads; the steel's fatigue is always checked,
  // the concrete's never.
  bool alt = false;
  bool Stahl() const { return alt || s[1] != 0; }
  bool Beton() const { return !alt && s[2] != 0; }
};

// One engine row per listed state (rows already allocated).
void Stbfr15_Zeilen(Calc15_Daten& d, const ResultStateList& list, const std::vector<int>& index, double factor,
                    bool kreis);

// The crack or stress check of a circle or ring, one engine run per origin
// of the states. Returns 0, 1 when a state failed, or the engine's user abort.
int Stbfr15_Gebrauchspass(Stbfr15_Gebrauch& g);

// The fatigue check (kind 3) of a circle or ring: the states not yet
// checked, one engine run with N, My (and Vz) and one with N, Mz (and Vy),
// each with two loads at least; per layer the more unfavourable result.
// 0, 1 when a state failed, 6 memory, or the engine's user abort.
int Stbfr15_Ermuedungspass(Stbfr15_Gebrauch& g);

// The utilisation of a designed state and, with the fire tables, its fire
// class: slots 13, 30 and 32, the governing state in the verification's
// design list file, and the state's fire lines.
struct Stbfr15_Brand {
  const Calc15_Daten* d;
  const Stbmat* m;
  const Stb_Punkt* point;
  double R, Ri, a_max;
  bool ec2_symbol;
  FILE* out;
  const char* ind;
};
void Stbfr15_Brandzustand(const Stbfr15_Brand& b, ResultState& st, const Calc15_Zeilenergebnis& e);

// The fire and utilisation lines of a state after its reinforcement line.
void Stbfr15_Brandtext(const Stbfr15_Brand& b, const ResultState& st, const Calc15_Zeilenergebnis& e);

// What the lines of a designed state of the bending pass need.
struct Stbfr15_Biegetext {
  const Stbmat* m;
  int member_kind, situation;
  bool fire, tables, unreinforced, ring;
  double rho_max, min_factor;
  FILE* out;
  const char* ind;
  bool kreis = true;
  int pass = 0;
  // DIN 1045 (7.88), and the engine record of a helix-confined circle
  // (null: not confined).
  bool alt = false;
  const Calc15_Daten* helix = nullptr;
  // The hot design (fire outside the tables): the engine record with its
  // fire results, the pile's fire options and s1 (2: no prestrain lines).
  const Calc15_Daten* d = nullptr;
  const Stb_Pfahlblock* pile = nullptr;
  int s1 = 0;
};

// The lines of one state of the bending pass (a circle or ring).
void Stbfr15_Biegung_Text(const Stbfr15_Biegetext& t, const ResultState& st, const Calc15_Zeilenergebnis& e,
                          const Calc15_Zeile& load);

}  // namespace stbfr15_internal
