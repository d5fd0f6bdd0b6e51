// The EN 1995 (timber) parameter set of a national annex, as far as the
// timber library reads it: the annex variant, whose value 0 stands for the
// recommended values of EN 1995-1-1 and any other for the rules of the German
// annex, the partial factors γM by material, the crack-factor rule with its
// two factors, the switch for the reduced strength of tension members in
// one-sided connections and the lateral-torsional-buckling factor of glued
// laminated timber.
//
// The annex files are not read yet: every annex has the recommended values
// (what an annex whose file cannot be loaded keeps).
//
//   EC5_Params        the parameter set (the fields the timber library reads)
//   Init_EC5_Params   the recommended values
//   Get_NAD_EC5       the set of the active annex
#pragma once

struct EC5_Params {
  int variant = 0;                    // 0 recommended values, else German annex rules
  double gamma_m_lvl = 1.2;           // "LVL, Sperrholz, OSB"
  double gamma_m_particle = 1.3;      // "Spanplatten"
  double gamma_m_hard_fibre = 1.3;    // "Harte Faserplatten"
  double gamma_m_medium_fibre = 1.3;  // "Mittelharte Faserplatten"
  double gamma_m_mdf = 1.3;           // "MDF-Faserplatten"
  double gamma_m_connections = 1.3;   // "Verbindungen"
  double gamma_m_steel = 1.3;         // "Stahl in Verbindungen"
  double gamma_m_gypsum = 1.3;        // "Gipskarton, etc."
  int na_tension_connections = 0;     // reduced tension strength in one-sided connections
  double gamma_m_solid = 1.3;         // "Vollholz"
  double gamma_m_glulam = 1.3;        // "Brettschichtholz"
  double gamma_m_accidental = 1.0;    // accidental design situations, all materials
  int crack_rule = 1;                 // 1: kcr_solid / kcr_other, 2: German annex rule
  double kcr_solid = 0.67;            // solid and glued laminated timber
  double kcr_other = 1.0;             // every other material
  double ltb_glulam_factor = 1.0;     // lateral torsional buckling, glulam only
};

// Sets every field to the recommended value and returns the set (NULL stays
// NULL).
EC5_Params* Init_EC5_Params(EC5_Params* set);
// The set of the active annex. The pointer stays valid for the process;
// every call fills it anew for the annex active then.
EC5_Params* Get_NAD_EC5();
