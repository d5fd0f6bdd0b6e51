// The plastic methods the steel check hands a thin-walled section to: the
// strain iteration over the outline (the plastic limit load, plo_limit.h),
// the partial internal forces method over the thin-walled lines and for
// plate sections, with their reports. The method over the lines runs only
// with a provider installed (tsv_ex.h); without one it answers "did not
// run" (0), so that the steel check falls back to its elastic checks.
//
//   PLO_Ergebnis, TSV_Linien_Ergebnis   result records (TSV_Ergebnis in tsv.h)
//   Calc_PLO_Dehnungsiteration, Print_PLO_Result
//   Calc_TSV_Linien, Print_TSV_Linien, Print_TSV_Linien_Info
//   Calc_TSV_Result, Print_TSV_Result
//   Calc_Stahl_Linie_Schub
#pragma once

#include <cstdint>
#include <cstdio>

#include "tarvextr/steelcheck/plo_limit.h"
#include "tarvextr/steelcheck/tsv.h"
#include "tarvextr/steelcheck/tsv_ex.h"

struct Querschnitt_Kopf;
struct Querschnitt_Werte;
struct Querschnitt_Name;
struct DWQB_Line_Element;
struct TSG_Line;

// The flags word's bit: the section carries the forces.
inline constexpr int32_t kPlastikTraegt = 0x1000000;

// Result of the strain iteration (40 words): the limit-load result; its
// flag 0x1000000 says a load factor was found, Upl is the utilisation and
// Mypl the limit moment (kNcm).
using PLO_Ergebnis = PLO_Result;
static_assert(sizeof(PLO_Ergebnis) == 40 * 4);

// The result over the thin-walled lines (38 words) is TSV_Linien_Ergebnis
// of tsv_ex.h: its status bit 24 says the section carries the forces.


// forces: N, Vy, Vz, Mx, My, Mz, Mw (kN, kNcm), B (kNcm²); strength
// {f_y, f_y,d, E (kN/cm²), the extension block's second and third values
// (the third the tolerance), 0, its fourth (ultimate strain ‰)}; section
// {flags word, angle, centroid, shear centre, coordinate, 0.001, reference
// length}. The limit load of the
// current thin-walled model with f_y,d; with a handle address the line
// results are left there (Free_PLO_Line_Results). Non-zero when it ran.
int Calc_PLO_Dehnungsiteration(const double forces[8], const double strength[7], const double section[9],
                               PLO_Ergebnis* result, void** handle);
int Print_PLO_Result(FILE* stream, int flag, const char* indent, const double forces[8], const PLO_Ergebnis* result,
                     void* handle);
// The method over the lines: section {flags word, angle, centroid, shear
// centre, coordinate, 0.001, reference length}; the handle is the line list.
int Calc_TSV_Linien(const double forces[8], const double strength[7], const double section[9],
                    TSV_Linien_Ergebnis* result, void** handle);
int Print_TSV_Linien(FILE* stream, int flag, const char* indent, const double forces[8],
                     const TSV_Linien_Ergebnis* result, void* handle);
int Print_TSV_Linien_Info(FILE* stream, int flag, const char* indent);
// The partial internal forces method for plate sections on the record's
// idealisation (forces as above, strength {f_y, f_y,d} in kN/cm²); the
// status bits 0x10 applied, 0x1 shear, 0x2 flanges, 0x4 normal force, 0x8
// moment, 0x1000000 the section carries the forces. Non-zero when it ran.
int Calc_TSV_Result(const double forces[8], const double strength[2], const Querschnitt_Kopf* kopf,
                    const Querschnitt_Werte* werte, const Querschnitt_Name* name, TSV_Ergebnis* result);
// Its report (Print_TSV_Ergebnis).
int Print_TSV_Result(FILE* stream, int flag, const char* indent, const TSV_Ergebnis* result);

// Shear of one wall line of the thin-walled section under forces {N, Vy, Vz,
// Mxp, My, Mz, Mxs, B} (kN, kNcm): its shares of Vy and Vz from the line's
// unit flows of Vy, Vz, the warping torsion Mxs and the cell flow of Mxp,
// its open-wall share of Mxp, and the governing shear stress: the mean flow
// stress |V|/A plus the stress of the torsion share in a thin rectangle
// fully yielded in shear (T = tau·t²(2L − t)/4). u = tau·√3/f_y (0 when
// f_y is 0). 1, 0 for a missing argument.
int Calc_Stahl_Linie_Schub(const double forces[8], const DWQB_Line_Element* line, double fy, TSG_Line* item);
