// The uniaxial design driver of the reinforced-concrete verifications: one
// design point with the result states of one verification, designed for
// bending with axial force by the uniaxial section engine (stbnch/calc_15)
// per design situation, with the results written into every state and the
// result lines of the point into the protocol stream.
//
// The driver serves the pile's own section (member kind 6, a circle
// or ring), and rectangles, T and I sections of the other members (bending
// about either axis of a beam, shear), under the bending design of the new codes (DIN 1045-1, EN 1992
// with the active annex): the design per situation, the input
// reinforcement, the ratio limit, the shear and torsion design after it and
// the result texts, the crack, fatigue and stress checks of its
// reinforcement, the utilisation the pile's fire check asks for, and the
// fire design (kind 11) by the fire tables with the governing state in the
// design list file. DIN 1045 (7.88) designs working loads with the global
// safety factors of the verification (a helix-confined circular column
// included), with its own shear design and crack and fatigue checks. The
// state II kinds (7 buckling, 8 deflection) design one state a nonlinear
// verification hands in through the point (a member of kind 3) and give
// back its reinforcement and strain state. The other member kinds answer 0
// (nothing done).
//
//   SectionHeader, StateFlags, ResultState, ResultStateList   the inputs
//   Stb_Pfahlblock            what the pile's design section adds
//   Stb_Nachweis              the verification's kind, factors, settings
//   Stb_Punkt                 the point as the design code sees it
//   Stb_Zustand2              one state of a nonlinear verification
//   Calc_Bemessung_Einachsig  the driver
//   Reset_Stbfr15             run-wide flags back (a new run, tests)
//   Stb_Kraft, Stb_Abbruch, kStbSituation, Stb_Situation_Of, Stb_Gebrauch_Bits,
//   Print_Protokoll_Titel, Stb_Annex_Holen, Stb_Annex_Fehlt
//                             shared by both drivers
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

struct EC2_Params;

// Header words of a design point.
struct SectionHeader {
  int class_word;   // 3: designed here
  int member_kind;  // 6 the pile's own section
  int shape;        // 1 rectangle, 2 T, 3 I, 4 circle or ring, 5 general
};

// Result bits of a state.
inline constexpr uint32_t kStbBiegung = 0x1;
inline constexpr uint32_t kStbSchub = 0x2;
inline constexpr uint32_t kStbDruckbewehrung = 0x40;
inline constexpr uint32_t kStbAusnutzung = 0x4000;
inline constexpr uint32_t kStbRhoMax = 0x11000080;
inline constexpr uint32_t kStbBiegungFehler = 0x12000080;
inline constexpr uint32_t kStbSchubFehler = 0x14000080;

struct StateFlags {
  int active;
  uint32_t bits;
};

// Slots of a state's DesignResult.
inline constexpr int kStbErgebnisWerte = 64;

struct ResultState {
  int code;  // negative: a load combination; else the extreme set's number
  int sub;
  StateFlags* flags;
  const double* forces;  // N, Vy, Vz, T, My, Mz [kN, kNm]
  double* result;        // kStbErgebnisWerte doubles
  const void* origin;
  int accidental;  // the combination is accidental
  int earthquake;  // the combination is an earthquake one
  int n_result = kStbErgebnisWerte;  // values in result
};

// Design forces below 0.002 count as 0.
inline double Stb_Kraft(double v) { return std::fabs(v) < 0.002 ? 0.0 : v; }
// An abort line into the protocol stream, when there is one.
inline void Stb_Abbruch(FILE* stream, const char* text) {
  if (stream) std::fputs(text, stream);
}
inline constexpr const char* kStbSituation[3] = {"ständige/vorübergehende ", "außergewöhnliche ", "Erdbeben-"};
inline int Stb_Situation_Of(const ResultState& s) { return s.earthquake ? 2 : s.accidental ? 1 : 0; }
// The marks of a serviceability check done on a state: 0x4 crack or 0x20
// stress check, with 0x200 and 0x400 for its first and second part.
inline void Stb_Gebrauch_Bits(uint32_t& bits, bool crack, bool first, bool second) {
  bits |= crack ? 0x4u : 0x20u;
  if (first) bits |= 0x200u;
  if (second) bits |= 0x400u;
}

// A title in the point's protocol: bold, at the protocol's own indent;
// nothing when the point's block is not written (no stream).
inline void Print_Protokoll_Titel(FILE* stream, const char* text) {
  if (stream) std::fprintf(stream, "  ╬b%s╬r\n", text);
}

struct ResultStateList {
  int count;
  ResultState* states;
};

struct Querschnitt;

// What the pile's design section adds to its value row.
struct Stb_Pfahlblock {
  const EC2_Params* nad;
  double asb0;  // cm²/m
  int fire_check;
  int fire_int[21];
  double fire_real[21];
  int layout_code;
  int min_tensile = 0;  // the crack check's minimum tensile strength switch
  // A rectangle by four line groups (2) or bars (1).
  int line_layout = 1;
  // A general section: its SOLMEK section (the drivers write the pointer
  // back after every run), the counts of openings, bar and line groups, and
  // per group the kind (0 fixed), the largest area [cm²] and the factor.
  Querschnitt** solmek = nullptr;
  int openings = 0, bar_groups = 0, line_groups = 0;
  int n_groups = 0;
  int group_kind[64] = {};
  double group_max[64] = {}, group_factor[64] = {};
  // The substitute rectangle of the shear design [cm]: b, h and the axis
  // distances top, bottom, right, left.
  double shear_b = 0.0, shear_h = 0.0, shear_a[4] = {};
};

// The annex set a design works with: a pile's own set (member kind 6), for
// other members the component's "_EC2.NAD", looked for once per run.
void Stb_Annex_Holen(int member, const Stb_Pfahlblock* pile, int& gelesen, std::unique_ptr<EC2_Params>& nad);
// The protocol's warning line when a member other than the pile designs
// without that file: its material keeps the built-in set with the
// recommended rules. Nothing without a protocol.
void Stb_Annex_Fehlt(FILE* protocol, const char* indent);

// The verification: kind code, the ten material factors (0/1 global
// safety for bending and shear, then γc/γs persistent, accidental,
// fatigue, earthquake), the optional settings s0 to s6 and its number.
struct Stb_Nachweis {
  int code;
  double factors[10];
  int settings[7];
  int number = 0;  // the verification's number in the messages
};

// One state of a nonlinear (state II) verification, designed and brought
// to its strain state by kinds 7 and 8: its forces, reinforcement and
// situation in; the reinforcement it needs (at least the given one), the
// strains of the top and bottom edge and the section's depth out. A circle
// has its outer layer in `unten` and its inner one in `oben`. A failure
// gives -1 for both reinforcements, strains 0 and the depth 1.
struct Stb_Zustand2 {
  double N = 0.0, M = 0.0;            // kN, kNm
  double oben = 0.0, unten = 0.0;     // cm²
  uint32_t situation = 0;             // 0x100000 accidental, 0x200000 earthquake
  double eps_oben = 0.0, eps_unten = 0.0;  // ‰
  double tiefe = 0.0;                 // m (a circle: its diameter)
};

// The point: header, value row (its length) and, for the pile, the block.
struct Stb_Punkt {
  const SectionHeader* header;
  const float* row;
  int row_length;
  const Stb_Pfahlblock* pile;
  FILE* protocol;      // the result lines (null: none)
  const char* indent;  // the protocol's indent text
  double ac = 0.0;     // gross concrete area of the section, m² (post-pass)
  // The point's reinforcement for the checks (null: the value row's input):
  // the four groups (a circle: outer, inner), the torsion longitudinal
  // reinforcement and the stirrups.
  const double* vorhanden = nullptr;
  // The heading of a state's result lines (its collective or extreme set),
  // written before them into the protocol (null: none).
  void (*state_header)(const Stb_Punkt* point, const ResultState* state) = nullptr;
  int index = -1;  // the point's index for the heading
  // The point's section and position there (the fire design list names them).
  int section = 0;
  double x = 0.0;
  // The state of a state II verification (kinds 7 and 8; null: none).
  Stb_Zustand2* zustand2 = nullptr;
};

// Designs the point in the pass (0, or 1: the second axis, rectangles
// only). 0 nothing to do or done without findings, 1 a state failed, 2 data
// error, 6 memory, negative: the engine's user abort. Abort lines go to
// abort_stream (null: silent).
int Calc_Bemessung_Einachsig(Stb_Nachweis* verification, const Stb_Punkt* point, ResultStateList* states,
                             int pass, FILE* abort_stream);

void Reset_Stbfr15();

// The shear force a member with a variable depth adds to a load (kN): h the
// height, d1/d2 the axis distances of the top and bottom faces, z the depth
// of the reference line (cm), M, N the load, k1..k4 the member's
// coefficients.
double Calc_Querkraftkorrektur(double h, double d1, double d2, double z, double M, double N, double k1, double k2,
                               double k3, double k4);
