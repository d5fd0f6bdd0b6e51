// The EN 1995 (timber) parameter set of a national annex: the partial
// factors γM by material, the modification factors kmod, the deformation
// factors kdef, the deflection limits, the crack factor kcr, the factors of
// the torsion and lateral-torsional-buckling checks and the switches that
// select rules of the German annex (NA). The active annex holds one set
// (Get_NAD_EC5); its annex file stores it as the body of the "#EC5"
// section, older definition files behind a line " EC5 Parameter".
//
//   EC5_Params          the set
//   Init_EC5_Params     the recommended values of EN 1995-1-1
//   Write_EC5_Params, Read_EC5_Params   the section body (version 17)
//   Set_EC5_Params_Variant, Compare_EC5_Params, Copy_EC5_Params
//   Is_EC5_Material_Factor
#pragma once

#include <cstdio>

#include "nad/nadactive.h"  // the getter of the active annex's set

// Load-duration classes of kmod: permanent, long-term, medium-term,
// short-term, instantaneous; service classes 1 to 3.
inline constexpr int kEc5DurationClasses = 5;
inline constexpr int kEc5ServiceClasses = 3;
inline constexpr int kEc5BlockVersion = 17;

struct EC5_Params {
  int variant = 0;   // 0 recommended values, else the German annex's rules are offered
  int version = kEc5BlockVersion;
  int na1 = 0;       // 2.3.1.2(2)P: load-duration classes by "Tabelle NA.1"
  int na11 = 0;      // 8.3.1.2(2)P: "NA.11 anwenden"
  double gamma_m_lvl = 1.2;           // "LVL, Sperrholz, OSB"
  double gamma_m_particle = 1.3;      // "Spanplatten"
  double gamma_m_hard_fibre = 1.3;    // "Harte Faserplatten"
  double gamma_m_medium_fibre = 1.3;  // "Mittelharte Faserplatten"
  double gamma_m_mdf = 1.3;           // "MDF-Faserplatten"
  double gamma_m_soft_fibre = 1.3;    // "Weiche Faserplatten"
  double gamma_m_connections = 1.3;   // "Verbindungen"
  double gamma_m_nail_plates = 1.25;  // "Nagelplatten"
  double gamma_m_steel = 1.3;         // "Stahl in Verbindungen"
  double gamma_m_gypsum = 1.3;        // "Gipskarton, etc."
  int na4 = 0;                   // 3.1.3: "Tabelle NA.4 anwenden"
  int na15 = 0;                  // 8.3.2: "Tabelle NA.15 anwenden"
  int threaded_rods = 0;         // 8.5.3(2): threaded rods per NA
  int ltb_na = 0;                // 6.3.3(7): lateral-torsional buckling per NA
  int simplified_fasteners = 0;  // 8.2.4(1): simplified method per NA
  int na1_index_b = 0;           // load-duration class of "Tab. NA.1 Index (b)"
  int option = 1;                // kept with γM fire, interpreted nowhere here
  double gamma_m_solid = 1.3;       // "Vollholz"
  double gamma_m_glulam = 1.3;      // "Brettschichtholz"
  double gamma_m_accidental = 1.0;  // accidental design situations, all materials
  double gamma_m_fire = 1.0;        // fire design, all materials
  // EN 1995-1-1 Table 3.1 by load-duration class and service class.
  double kmod[kEc5DurationClasses][kEc5ServiceClasses] = {
      {0.6, 0.6, 0.5}, {0.7, 0.7, 0.55}, {0.8, 0.8, 0.65}, {0.9, 0.9, 0.7}, {1.1, 1.1, 0.9}};
  double kdef[kEc5ServiceClasses] = {0.6, 0.8, 2.0};  // Table 3.2, solid timber
  // Denominators n of l/n: rows w_inst, w_fin, w_net,fin; columns beam on
  // supports, cantilever (Table 7.2).
  double deflection_limits[3][2] = {{300, 150}, {200, 100}, {300, 150}};
  int crack_rule = 1;          // 1: kcr_solid / kcr_other, 2: German annex rule
  int w_inst_combination = 1;  // 1 characteristic, 2 quasi-permanent (NA.A1)
  double kcr_solid = 0.67;     // 6.1.7(2), solid and glued laminated timber
  double kcr_other = 1.0;      // every other material
  int na20 = 0;                    // 9.2.4.2: NA.20
  int na21 = 0;                    // 9.2.4.2: NA.21
  int na_tension_connections = 0;  // NA.8.1.6: reduced tension strength in one-sided connections
  int na7 = 0;                     // 8.6: NA.7, hole diameter in steel parts + 1 mm
  double kshape_factor = 0.15;     // 6.1.8: kshape = 1 + f·h/b
  double kshape_max = 2.0;
  double ltb_glulam_factor = 1.0;  // lateral torsional buckling, glulam only
  double gamma_m_clt = 1.3;        // "Brettsperrholz"
};

// Sets every field to the recommended value and returns the set (NULL stays
// NULL).
EC5_Params* Init_EC5_Params(EC5_Params* set);
// Writes the section body (version 17); stops at the first failed write.
void Write_EC5_Params(FILE* f, const EC5_Params* set);
// Resets the set, then reads a body of any version: positioned != 0 from
// here, else behind the next " EC5 Parameter" line before a "#NAD" line (not
// found: the defaults, position unchanged). A block lacking the newer
// switches gets the defaults of its variant. Returns 1 when the block was
// read whole, else 0. NULL file: only the version becomes 0.
int Read_EC5_Params(FILE* f, EC5_Params* set, int positioned);
void Set_EC5_Params_Variant(EC5_Params* set, int variant);
// True when d is one of the set's material partial factors γM (the
// materials, connections, accidental, fire): the reader refuses one below
// kNadMaterialFactorMin (nadmaterial.h).
bool Is_EC5_Material_Factor(const EC5_Params* set, const double* d);
// 1 when the sets differ (exact comparison), 0 when equal or when either
// was read from a block before version 10.
int Compare_EC5_Params(const EC5_Params* a, const EC5_Params* b);
// Copies every field but the version. NULL: nothing.
void Copy_EC5_Params(EC5_Params* to, const EC5_Params* from);
int EC5_Params_Reserved();
