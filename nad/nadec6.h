// The EN 1996 (masonry) parameter set of a national annex: the partial
// factors γM of the ultimate limit state in three design situations and of
// the serviceability limit state. The active annex holds one set
// (Get_NAD_EC6). So far the set keeps its defaults: its section body is
// neither written nor read yet.
//
//   EC6_Params, Init_EC6_Params, Init_EC6_Params_Variant1,
//   Set_EC6_Params_Variant, Write_EC6_Params, Read_EC6_Params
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
// The section body (nothing yet).
void Write_EC6_Params(FILE* f, const EC6_Params* set);
void Read_EC6_Params(FILE* f, EC6_Params* set);
