// The EN 1996 (masonry) parameter set of a national annex: the partial
// factors γM of the ultimate limit state in three design situations and of
// the serviceability limit state. The active annex holds one set
// (Get_NAD_EC6); its body follows "#EC6" in an annex file.
//
//   EC6_Params, Init_EC6_Params, Init_EC6_Params_Variant1,
//   Set_EC6_Params_Variant, Write_EC6_Params, Read_EC6_Params,
//   Equal_EC6_Params, Copy_EC6_Params, Is_EC6_Material_Factor
//   Write_NAD_EC6_Oli       the output-list chapter of the active annex
#pragma once

#include <cstdio>

struct EC6_Params {
  int variant = 0;
  double gamma_m_persistent = 1.5;  // "ständig und vorübergehend"
  double gamma_m_accidental = 1.5;  // "außergewöhnlich"
  double gamma_m_seismic = 1.5;     // "Erdbeben"
  double gamma_m_sls = 1.0;         // serviceability limit state
};

// The recommended values (variant 0); NULL stays NULL.
EC6_Params* Init_EC6_Params(EC6_Params* set);
// The values of the German annex: accidental 1.3, seismic 1.2 (variant 1).
EC6_Params* Init_EC6_Params_Variant1(EC6_Params* set);
void Set_EC6_Params_Variant(EC6_Params* set, int variant);
// The section body: version 1, the variant, the four factors. Nothing with
// a NULL file or set; stops at the first failed write.
void Write_EC6_Params(FILE* f, const EC6_Params* set);
// Reads a section body of any version. A short or damaged body keeps the
// recommended values for what it lacks (a factor of 0 would divide every
// masonry resistance by zero); the loader sets the header's variant after.
void Read_EC6_Params(FILE* f, EC6_Params* set);
// True when d is one of the set's material partial factors (the four factors γM):
// the reader refuses one below kNadMaterialFactorMin (nadmaterial.h).
bool Is_EC6_Material_Factor(const EC6_Params* set, const double* d);
// 1 when both exist, the variants are equal and every factor differs by at
// most 0.0001.
int Equal_EC6_Params(const EC6_Params* a, const EC6_Params* b);
void Copy_EC6_Params(EC6_Params* to, const EC6_Params* from);

// The chapter of the active annex's set, cut to the rules the running
// application shows. Nothing with a NULL file.
void Write_NAD_EC6_Oli(FILE* f);
