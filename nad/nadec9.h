// The EN 1999 (aluminium) parameter set of a national annex: the partial
// factors of EN 1999-1-1 for members and connections and the constant C of
// eq. (6.15). The active annex holds one set (Get_NAD_EC9); its body
// follows "#EC9" in an annex file.
//
//   EC9_Params, Init_EC9_Params, Init_EC9_Params_Variant1,
//   Set_EC9_Params_Variant, Write_EC9_Params, Read_EC9_Params,
//   Equal_EC9_Params, Copy_EC9_Params, Is_EC9_Material_Factor
//   Write_NAD_EC9_Oli       the output-list chapter of the active annex
#pragma once

#include <cstdio>

struct EC9_Params {
  int variant = 0;
  int version = 3;
  double gamma_m1 = 1.1;       // 6.1.3(1) "Querschnittsversagen"
  double gamma_m2 = 1.25;      // "Bruchversagen infolge Zug"
  double gamma_mp = 1.25;      // 8.1.1(2) "Bolzenverbindungen"
  double gamma_mw = 1.25;      // "Schweißverbindungen"
  double gamma_ms_ser = 1.1;   // slip resistance, serviceability
  double gamma_ms_ult = 1.25;  // slip resistance, ultimate
  double gamma_ma = 3.0;       // "Geklebte Verbindungen"
  double gamma_mp_ser = 1.0;   // pins, serviceability
  double c_const = 1.2;        // 6.2.1(5) eq. (6.15)
};

// The defaults with variant 0 or 1; NULL stays NULL.
EC9_Params* Init_EC9_Params(EC9_Params* set);
EC9_Params* Init_EC9_Params_Variant1(EC9_Params* set);
void Set_EC9_Params_Variant(EC9_Params* set, int variant);
// The section body (block version 3); negative at the first failed write,
// else 0 (also with a NULL file or set, when nothing is written).
int Write_EC9_Params(FILE* f, const EC9_Params* set);
// Reads a section body of any version; what an older or short body lacks
// keeps its default.
void Read_EC9_Params(FILE* f, EC9_Params* set);
// True when d is one of the set's material partial factors (every real but the constant C):
// the reader refuses one below kNadMaterialFactorMin (nadmaterial.h).
bool Is_EC9_Material_Factor(const EC9_Params* set, const double* d);
// 1 when both exist, the variants are equal and the nine reals differ by at
// most 0.0001 (the version does not count).
int Equal_EC9_Params(const EC9_Params* a, const EC9_Params* b);
// Copies the variant and the nine reals, not the version.
void Copy_EC9_Params(EC9_Params* to, const EC9_Params* from);

// The chapter of the active annex's set, cut to the rules the running
// application shows. Nothing with a NULL file.
void Write_NAD_EC9_Oli(FILE* f);
