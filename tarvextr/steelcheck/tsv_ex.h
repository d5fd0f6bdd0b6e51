// The partial internal forces method over the wall lines of any thin-walled
// section. The computation is an outside provider's, installed into the
// thin-walled section library as a table of operations; this program builds
// the records the provider receives, obtains its handle for the yield
// strength, calls it, keeps the line list it returns and reports the
// results. No provider is installed in this program: the computations then
// answer 0 with the result cleared.
//
//   TSV_Optionen, TSV_Linien_Ergebnis, TSV_Linie, TSV_Linienliste
//   TSV_Linien_Ops, Set_TSV_Linien_Ops, Get_TSV_Linien_Handle,
//   Call_TSV_Linien_Compute                                     the provider
//   Calc_TSV_Linien, Calc_TSV_Linien_Querschnitt
//   Is_TSV_Linien_Querschnitt, Setup_TSV_Linien_Querschnitt
//   Alloc_TSV_Linien, Free_TSV_Linien, Find_TSV_Linie
//   Print_TSV_Linien, Print_TSV_Linien_Ergebnis
#pragma once

#include <cstdint>
#include <cstdio>

#include "tarvextr/steelcheck/tsv.h"

struct Querschnitt_Kopf;
struct Querschnitt_Werte;
struct Querschnitt_Name;

// Option bit 0: warping torsion negligible; bit 2: a caller's option passed
// through (both skip the warping test).
struct TSV_Optionen {
  int32_t bits = 0;
  int32_t spare = 0;
  double alpha = 0, yS = 0, zS = 0, yM = 0, zM = 0;
  double l = 0;  // reference length, cm
  double spare2 = 0;
};
static_assert(sizeof(TSV_Optionen) == 64);

inline constexpr int32_t kTsvLinienApplied = 1 << 4;
inline constexpr int32_t kTsvLinienNoWarpingBalance = 1 << 16;
inline constexpr int32_t kTsvLinienFound = 1 << 24;

// Slots marked provider belong to the provider.
struct TSV_Linien_Ergebnis {
  int32_t status;
  int32_t spare;
  double fpl;  // largest plastic load factor
  double Upl;  // -1.0 when cleared
  double provider_a[7];
  double B;  // at the limit state, kNcm²
  double provider_b;
  double Vy, Vz;  // kN
  double provider_c;
  double My, Mz;  // kNcm
  double provider_d[2];
};
static_assert(sizeof(TSV_Linien_Ergebnis) == 152);

inline constexpr int32_t kTsvLinieWeld = 1;

struct TSV_Linie {
  int32_t number;
  int32_t kind;  // 1 weld line
  double provider_a[3];
  double angle;  // radians
  double Vy, Vz, T;
  double provider_b;
  double U_tau;
  double ys, zs;
  double ws;  // warping ordinate, cm²
  double t, b;
  double N, My, Mz;
  double U_sigma;
  double U;
  double provider_c;
  int32_t part;  // negative: in no part
  int32_t provider_d;
};
static_assert(sizeof(TSV_Linie) == 176);

struct TSV_Linienliste {
  TSV_Linie* items = nullptr;
  int32_t count = 0;
  int32_t capacity = 0;
};

// The provider's operations, in the thin-walled library's order. prepare:
// a handle for the yield strength, null when it cannot; compute: non-zero on
// success, may hand back a list (made with Alloc_TSV_Linien) that the caller
// frees.
struct TSV_Linien_Ops {
  void* (*prepare)(const double* fy, void* user);
  int (*compute)(void* handle, const TSV_Optionen* options, const TSV_Schnittgroessen* forces,
                 const TSV_Parameter* parameters, TSV_Linien_Ergebnis* result, TSV_Linienliste** list, void* user);
  void (*release)(void* handle, void* user);
  void* user;
};
// Installs the provider table (the caller keeps it alive; null removes it)
// and returns the previous one. A handle of the previous one is released.
const TSV_Linien_Ops* Set_TSV_Linien_Ops(const TSV_Linien_Ops* ops);
// The handle for *fy: null without fy or when neither the extended analysis
// nor the model's option 0x1000 is on. Kept while fy stays within 1e-8;
// another fy releases it and prepares anew. A preparation that failed is not
// repeated for the same fy.
void* Get_TSV_Linien_Handle(const double* fy);
// The table's compute with its user data; 0 without table or compute.
int Call_TSV_Linien_Compute(void* handle, const TSV_Optionen* options, const TSV_Schnittgroessen* forces,
                            const TSV_Parameter* parameters, TSV_Linien_Ergebnis* result, TSV_Linienliste** list);

// The provider's computation; 0 on failure with the result cleared (status
// 0, Upl -1.0). Without options they are built from the current thin-walled
// model (reference length 100 cm) and bit 0 set when the warping test finds
// warping negligible (IT·l²/2.4e6 ≥ Iw); given options with bit 0 or 2 are
// passed unchanged.
int Calc_TSV_Linien(const TSV_Schnittgroessen* forces, const TSV_Parameter* parameters, const TSV_Optionen* options,
                    TSV_Linien_Ergebnis* result, TSV_Linienliste** list);
// The same with the options taken from the section record's flags word.
int Calc_TSV_Linien_Querschnitt(const TSV_Schnittgroessen* forces, const TSV_Parameter* parameters,
                                const Querschnitt_Kopf* kopf, const Querschnitt_Werte* werte, int unused,
                                TSV_Linien_Ergebnis* result, TSV_Linienliste** list);
// 1 when the section can be treated by its lines (extended analysis on, not
// a flat or round bar), else 0.
int Is_TSV_Linien_Querschnitt(const Querschnitt_Kopf* kopf, const Querschnitt_Werte* werte,
                              const Querschnitt_Name* name);
// 5 when prepared (extension block 1.0, 1.0; flags word the option word's
// low 20 bits with bit 24), 2 when not.
int Setup_TSV_Linien_Querschnitt(const int* option, const Querschnitt_Kopf* kopf, Querschnitt_Werte* werte,
                                 const Querschnitt_Name* name);

// A list (new when none is given) with room for count lines; null when
// memory runs out (the old list unchanged).
TSV_Linienliste* Alloc_TSV_Linien(TSV_Linienliste* list, int count);
void Free_TSV_Linien(TSV_Linienliste* list);
TSV_Linie* Find_TSV_Linie(TSV_Linienliste* list, int number);

// The lines of the current section (computed for N = 100 kN, fy 23.5): 1
// when written, else 0.
int Print_TSV_Linien(FILE* file, int unused, const char* prefix);
// The result and the lines' partial forces and utilisations; 0 without file
// or result, else 1.
int Print_TSV_Linien_Ergebnis(FILE* file, int unused, const char* prefix, const TSV_Schnittgroessen* forces,
                              const TSV_Linien_Ergebnis* result, const TSV_Linienliste* list);
