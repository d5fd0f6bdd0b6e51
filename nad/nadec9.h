// The EN 1999 (aluminium) parameter set of a national annex: the partial
// factors of EN 1999-1-1 for members and connections and the constant C of
// eq. (6.15). The active annex holds one set (Get_NAD_EC9). So far the set
// keeps its defaults: its section body is neither written nor read yet.
//
//   EC9_Params, Init_EC9_Params, Init_EC9_Params_Variant1,
//   Set_EC9_Params_Variant, Write_EC9_Params, Read_EC9_Params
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
// The section body (nothing yet); -1 when the file has had a write error,
// else 0.
int Write_EC9_Params(FILE* f, const EC9_Params* set);
void Read_EC9_Params(FILE* f, EC9_Params* set);
