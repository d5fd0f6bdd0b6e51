// Partial safety factors of a steel or aluminium design: eleven factors
// taken from the active national annex (EN 1993 or EN 1999 set) or
// entered, with copy, comparison and report lines.
//
//   Teilsicherheitsbeiwerte_Stahl
//   Init_/Copy_/Compare_/Update_Teilsicherheitsbeiwerte_Stahl
//   Get_Teilsicherheiten_NAD, Get_Gamma_M_ser, Get_Gamma_M_fi
//   Write_Teilsicherheitsbeiwerte_Text
#pragma once

#include <cstdint>
#include <cstdio>

struct Teilsicherheitsbeiwerte_Stahl {
  int32_t from_annex;
  double gamma_M0, gamma_M1, gamma_M2, gamma_M3, gamma_M4, gamma_M5, gamma_M6_ser, gamma_M7, gamma_M3_ser;
  double gamma_M_ser, gamma_M_fi;
  int32_t source;  // 0 EN 1993, 2 EN 1999, else none
};

void Init_Teilsicherheitsbeiwerte_Stahl(Teilsicherheitsbeiwerte_Stahl* g);
void Copy_Teilsicherheitsbeiwerte_Stahl(const Teilsicherheitsbeiwerte_Stahl* src, Teilsicherheitsbeiwerte_Stahl* dst);
// 1 when from_annex and all eleven factors agree within 0.01.
int Compare_Teilsicherheitsbeiwerte_Stahl(const Teilsicherheitsbeiwerte_Stahl* a,
                                          const Teilsicherheitsbeiwerte_Stahl* b);
// The annex's factors into a record taken from the annex.
void Update_Teilsicherheitsbeiwerte_Stahl(Teilsicherheitsbeiwerte_Stahl* g);
// The nine factors γM0 … γM3,ser of the source's set (null for another source).
const void* Get_Teilsicherheiten_NAD(int source, double out[9]);
double Get_Gamma_M_ser();
double Get_Gamma_M_fi();
// what 0: every line; else the lines whose bits are set.
void Write_Teilsicherheitsbeiwerte_Text(const Teilsicherheitsbeiwerte_Stahl* g, FILE* stream, int what);
