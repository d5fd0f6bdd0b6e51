// The EN 1993 (steel) parameter set of a national annex: the annex variant
// and two records, EC3_1_Params with the parameters of EN 1993-1-1 (partial
// factors, lateral-torsional buckling) and EN 1993-1-2 (fire), EC3_8_Params
// with those of EN 1993-1-8 (connections), -1-5 (plated elements), -1-9
// (fatigue) and -6 (crane runways). The active annex holds one set
// (Get_NAD_EC3); its annex file stores it as the body of the "#EC3" section,
// older definition files as a record behind " EC3 Parameter" or
// " EC3-8 Parameter".
//
//   EC3_Params, EC3_1_Params, EC3_8_Params
//   Init_EC3_Params, Init_EC3_Params_Variant1 (and of each record)
//   Set_EC3_Params_Variant
//   Write_EC3_Params, Read_EC3_Params (and of each record)
//   Compare_EC3_Params, Copy_EC3_Params (and of each record)
//   Is_EC3_1_Material_Factor, Is_EC3_8_Material_Factor
#pragma once

#include <cstdio>

#include "nad/nadactive.h"  // the getter of the active annex's set

struct EC3_1_Params {
  int version = 4;          // block version read (0: no block found)
  double gamma_m0 = 1.0;    // 6.1(1) "Querschnittsversagen"
  double gamma_m1 = 1.0;    // "Stabilitätsversagen"
  double gamma_m2 = 1.25;   // "Bruchversagen infolge Zug"
  double gamma_m0_acc = 1.0;  // accidental design situation
  double gamma_m1_acc = 1.0;
  double gamma_m2_acc = 1.25;
  int ltb_f_general = 0;     // 6.3.2.2(2): f applied to χLT in the general case
  double gamma_m_fi = 1.0;   // EN 1993-1-2 2.3(1)
  double lambda_lt0 = 0.4;   // 6.3.2.3(1) eq. (6.57)
  double beta_lt = 0.75;
  int f_given = 0;           // 6.3.2.3(2): 1 f is f_value, 0 computed with kc
  double f_value = 1.0;
  int kc_from_table = 1;     // 1 kc from Table 6.6, 0 kc_value
  double kc_value = 1.0;
};

struct EC3_8_Params {
  int version = 4;
  double gamma_m3 = 1.25;      // EN 1993-1-8 2.2(2) "Gleitfestigkeit (Kat.C, GZT)"
  double gamma_m4 = 1.0;       // "Injektionsschrauben"
  double gamma_m5 = 1.0;       // "Hohlprofile in Fachwerken"
  double gamma_m6_ser = 1.0;   // "Bolzen (GZG)"
  double gamma_m7 = 1.1;       // "Vorspannung hochfester Schrauben"
  double gamma_m3_ser = 1.1;   // "Gleitfestigkeit (Kat.B, GZG)"
  int shear_lag_note = 3;      // EN 1993-1-5 3.3(1): note 2 or 3
  double eta = 1.2;            // EN 1993-1-5 5.1(2)
  double gamma_mf_tol_low = 1.0;    // EN 1993-1-9 3(7)
  double gamma_mf_life_low = 1.15;
  double gamma_mf_tol_high = 1.15;
  double gamma_mf_life_high = 1.35;
  double gamma_m_ser = 1.0;    // EN 1993-6 7.5(1)
};

struct EC3_Params {
  int variant = 0;  // from the annex header; in old records from the record
  EC3_1_Params ec3_1;
  EC3_8_Params ec3_8;
};

// Set every field (version 4) and return the set; NULL stays NULL.
EC3_1_Params* Init_EC3_1_Params(EC3_1_Params* set);
// The German annex (DIN EN 1993-1-1/NA): γM1 1.1, accidental γM2 1.15, f
// applied in the general case.
EC3_1_Params* Init_EC3_1_Params_Variant1(EC3_1_Params* set);
EC3_8_Params* Init_EC3_8_Params(EC3_8_Params* set);
EC3_8_Params* Init_EC3_8_Params_Variant1(EC3_8_Params* set);
// Variant 0 and the defaults; Variant1: variant 1 and the German values.
void Init_EC3_Params(EC3_Params* set);
void Init_EC3_Params_Variant1(EC3_Params* set);
void Set_EC3_Params_Variant(EC3_Params* set, int variant);

// The "#EC3" section body: " EC3-1 Parameter", the record, " EC3-8
// Parameter", the record (each version 4). Nothing for NULL.
void Write_EC3_Params(FILE* f, const EC3_Params* set);
void Write_EC3_1_Params(FILE* f, const EC3_1_Params* set);
void Write_EC3_8_Params(FILE* f, const EC3_8_Params* set);
// Reads a section body from the current position: current != 0 the annex
// file form, 0 the older record form. The variant becomes 0 (older form:
// the record's); a missing record keeps its defaults with version 0.
void Read_EC3_Params(FILE* f, EC3_Params* set, int current);
// Read one record: 0 read, 1 failed (the fields read so far stay). A
// version above 4 is read as 4.
int Read_EC3_1_Params(FILE* f, EC3_1_Params* set);
int Read_EC3_8_Params(FILE* f, EC3_8_Params* set);

// True when d is one of the record's material partial factors γM (all its
// reals but those of lateral-torsional buckling, shear lag and η): the
// reader refuses one below kNadMaterialFactorMin (nadmaterial.h).
bool Is_EC3_1_Material_Factor(const EC3_1_Params* set, const double* d);
bool Is_EC3_8_Material_Factor(const EC3_8_Params* set, const double* d);

// 1 when the sets differ, else 0. Records of a version below 2 (EN 1993-1-1)
// or of version 0 (EN 1993-1-8) count as equal to any; reals within 0.0001.
int Compare_EC3_Params(const EC3_Params* a, const EC3_Params* b);
int Compare_EC3_1_Params(const EC3_1_Params* a, const EC3_1_Params* b);
int Compare_EC3_8_Params(const EC3_8_Params* a, const EC3_8_Params* b);
// Copy every field but version (and, for the set, not the variant).
void Copy_EC3_Params(EC3_Params* to, const EC3_Params* from);
void Copy_EC3_1_Params(EC3_1_Params* to, const EC3_1_Params* from);
void Copy_EC3_8_Params(EC3_8_Params* to, const EC3_8_Params* from);
int EC3_Params_Reserved();
int EC3_1_Params_Reserved();
int EC3_8_Params_Reserved();
