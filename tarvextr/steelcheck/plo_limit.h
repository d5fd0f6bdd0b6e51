// Plastic limit load of a thin-walled steel section: the largest common
// factor of its shear and normal stresses until the section is fully
// plastic under von Mises, found as the root of λ = f_σ(λ), where f_σ(λ)
// is the normal-stress load factor on the section whose lines' yield
// stress is reduced by λ times their shear utilisation.
//
//   PLO_Section_Info, PLO_Options, PLO_Result, PLO_Line_Result(s)
//   Calc_DWQB_PLO_Limit_Load, Free_PLO_Line_Results, Find_PLO_Line_Result
//   Print_DWQB_PLO_Result
//   Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(_MinMax),
//   Calc_PLO_Node_Result_In_Group, Calc_DWQB_OUTLINE_TRIANGULATION_PART_/
//   LINE_NR_PLO_Result_MinMax
//   Stahl_PLO_Vorgaben, Calc_Stahl_PLO_Limit_Load, Is_Stahl_PLO_Applicable,
//   Init_Stahl_PLO_Options
#pragma once

#include <cstdint>
#include <cstdio>

#include "tarvextr/thinwall/dwqbtri.h"
#include "tarvextr/steelcheck/tsg.h"

struct Querschnitt;
struct Querschnittsgruppe;
struct Querschnitt_Kopf;
struct Querschnitt_Werte;
struct Querschnitt_Name;

struct PLO_Section_Info {
  double lead;         // not read
  double material[5];  // f_y, E (kN/cm²), ε_u ‰, hardening ratio, evaluation limit
  double limit;        // utilisation the strain solve aims at
};

// Option flags: leave warping out; take the shear utilisation without
// iteration; keep warping without testing whether it matters.
inline constexpr int32_t kPloNoWarping = 0x1;
inline constexpr int32_t kPloNoIteration = 0x2;
inline constexpr int32_t kPloKeepWarping = 0x4;

struct PLO_Options {
  int32_t flags;
  double alpha;   // principal-axes angle (rad)
  double yS, zS;  // centroid (cm)
  double yM, zM;  // shear centre (carried)
  double tolerance;
  double L;  // reference length (cm) of the warping test
  double spare;
};

// Result flags.
inline constexpr int32_t kPloDone = 0x10;
inline constexpr int32_t kPloNoShear = 0x2000;
inline constexpr int32_t kPloWarpingLeftOut = 0x10000;
inline constexpr int32_t kPloNotIterated = 0x20000;

struct PLO_Result {
  int32_t flags;
  double lambda_tau;  // load factor of the shear stresses
  double f_sigma;     // load factor of the normal stresses
  double f_min;
  double Upl;           // −1 until a result exists
  double plane[4];      // ε at the origin, its slopes along y and z, ϑ'
  double axis_angle;    // neutral axis (rad) and one of its points (cm)
  double axis_y, axis_z;
  double Npl;
  double Vy, Vz, Mxp;   // × λ_τ
  double Mypl, Mzpl;    // input axes, kNcm
  double Mxs;           // × λ_τ
  double Bpl;           // kNcm²
};

struct PLO_Line_Result {
  int32_t number;
  int32_t kind;  // 1 weld seam
  TSG_Line shear;
  double t_mean;  // the wall line's mean thickness
};

struct PLO_Line_Results {
  PLO_Line_Result* items;
  int32_t count, capacity;
};

// The limit load of the current thin-walled model under forces {N, Vy, Vz,
// Mxp, My, Mz, Mxs, B} (kN, kNcm, kNcm², input axes). options null: the
// model's axes and centroid, tolerance 0.001, L 100. With lines, the
// record given is reused when large enough (else replaced) and gets one
// item per wall line; on failure it is freed and null handed back. 1, or 0
// (result cleared) when the section, the lines or a solve is missing.
// Changes the section analysis' global settings only while it runs.
int Calc_DWQB_PLO_Limit_Load(const double forces[8], const PLO_Section_Info* info, const PLO_Options* options,
                             PLO_Result* result, PLO_Line_Results** lines);
void Free_PLO_Line_Results(PLO_Line_Results* lines);
const PLO_Line_Result* Find_PLO_Line_Result(const PLO_Line_Results* lines, int number);

// The result in the output list (every line begins with prefix; forces as
// given to the analysis); with line results also the limit strains and
// stresses over the nodes of the triangulated outline, of the section and
// per line. 1, 0 for a null file or result.
int Print_DWQB_PLO_Result(FILE* file, int unused, const char* prefix, const double forces[8], const PLO_Result* result,
                          const PLO_Line_Results* lines);

// The limit state at a node of the triangulated outline: strain ε (‰) of the
// result's plane at the node in its line's group of the thin-walled model's
// section, stresses {σ, τ, σv} (kN/cm²) with τ = λ_τ·τ of the node's line
// (0 without its line result). 1; 0 (zeros) for a missing argument, section
// or group.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(const DWQB_Tri_Node* node, const PLO_Result* result,
                                                    const PLO_Line_Results* lines, double* strain,
                                                    double stresses[3]);
// The same in the given section and group.
int Calc_PLO_Node_Result_In_Group(const DWQB_Tri_Node* node, const PLO_Result* result,
                                  const PLO_Line_Results* lines, const Querschnitt* section,
                                  const Querschnittsgruppe* group, double* strain, double stresses[3]);
// Smallest and largest ε and {σ, τ, σv} over all nodes, the nodes of a part
// ordinal or of a line number; 1 when every node could be evaluated (a
// failing one is reported on standard output).
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(const DWQB_Outline_Triangulation* tri,
                                                           const PLO_Result* result, const PLO_Line_Results* lines,
                                                           double* eps_min, double* eps_max, double min[3],
                                                           double max[3]);
int Calc_DWQB_OUTLINE_TRIANGULATION_PART_PLO_Result_MinMax(const DWQB_Outline_Triangulation* tri, int part,
                                                           const PLO_Result* result, const PLO_Line_Results* lines,
                                                           double* eps_min, double* eps_max, double min[3],
                                                           double max[3]);
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(const DWQB_Outline_Triangulation* tri, int line_no,
                                                              const PLO_Result* result,
                                                              const PLO_Line_Results* lines, double* eps_min,
                                                              double* eps_max, double min[3], double max[3]);

// ---- The steel section record's side ----

// Settings of the limit-load check of a steel section: the check word's
// option bits and tolerance, ultimate strain ‰, hardening ratio and the
// utilisation the strain solve aims at.
struct Stahl_PLO_Vorgaben {
  int32_t flags = 0;
  double values[4] = {0.001, 150, 0.001, 1.0};
};

// The limit load with options from the record: its check word, the
// thin-walled model's axes, centroid and shear centre, the record's
// tolerance (the third of its six plastic values), L 100. library is not read.
int Calc_Stahl_PLO_Limit_Load(const double forces[8], const PLO_Section_Info* info, const void* library,
                              const Querschnitt_Werte* werte, PLO_Result* result, PLO_Line_Results** lines);
// 1 with the extended analysis for a complete trio of an imported section
// or of any shape but flat and round bars.
int Is_Stahl_PLO_Applicable(const Querschnitt_Kopf* kopf, const Querschnitt_Werte* werte,
                            const Querschnitt_Name* name);
// Prepares the record for the limit-load check: 4 with its six plastic
// values {1, 1, the four given} and the check word (given flags & 0xFFFFF)
// | 0x1000000; 2 (the six values cleared) when not applicable.
int Init_Stahl_PLO_Options(const Stahl_PLO_Vorgaben* values, const void* library, const Querschnitt_Kopf* kopf,
                           Querschnitt_Werte* werte, const Querschnitt_Name* name);
