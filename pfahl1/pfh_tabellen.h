// Empirical pile resistance tables.
//
// When the axial resistance is taken "Aus Erfahrungswerten", the base
// resistance q_b,k and the skin friction q_s,k of a soil layer come from the
// tables of DIN 1054:2005-01 (Annexes B and C) or of the EA-Pfähle (2007 and
// 2012 editions), chosen by pile kind and soil kind and entered with the
// layer's strength value: q_c for non-cohesive soil, c_u for cohesive soil,
// q_u,k for rock (all kN/m²). Two-way tables are entered with the relative
// settlement s/D as well. The EA-Pfähle tables hold a lower and an upper
// value per cell; the pile's interpolation factor f (clamped to 0 ... 1)
// blends them as lower + f·(upper − lower). No table is extrapolated: beyond
// the last entry value or s/D the last values hold, below the first they
// rise linearly from 0. Also here: the allowable loads of precast driven
// piles of DIN 1054:1976-11 and the two minimum strengths of the layer below
// the pile base that the program hints check.
//
// EA-Pfähle edition codes E: 1 "EA-Pfähle 2007", 2 "EA-Pfähle 2012"; any
// other code is invalid.
//
//   Get_Erfahrungswerte_Name                  edition name of index 0 ... 2
//   Get_Min_qc_Fussschicht, Get_Min_cu_Fussschicht   minimum strengths
//   Get_Spitzenwiderstand_DIN1054_2005        bored pile, DIN 1054:2005
//   Get_Spitzenwiderstand_Rammpfahl_DIN1054_2005   driven pile, DIN 1054:2005
//   Get_Mantelreibung_Bohrpfahl_DIN1054_2005, Get_Mantelreibung_Fertigpfahl_DIN1054_2005
//   Get_Spitzenwiderstand_Bohrpfahl, _Fertigpfahl, _Simplexpfahl   EA-Pfähle
//   Get_Mantelreibung_EA                      EA-Pfähle skin friction by pile table
//   Get_Zul_Last_Rammpfahl_1976               allowable load, DIN 1054:1976
#pragma once

#include "geotech/boden.h"

// Edition index of the pile record (second resistance option).
inline constexpr int kErfahrungswerteDIN1054_2005 = 0;
inline constexpr int kErfahrungswerteEA2007 = 1;
inline constexpr int kErfahrungswerteEA2012 = 2;

// Skin-friction tables of the EA-Pfähle, by pile.
enum Pfh_EA_Mantel_Tabelle {
  kEaMantelBohrpfahl = 0,    // bored pile
  kEaMantelFertigpfahl = 1,  // precast reinforced-concrete or steel driven pile
  kEaMantelSimplex = 2,      // cast-in-place displacement pile, Simplex type
  kEaMantelFranki = 3,       // cast-in-place displacement pile, Franki type
  kEaMantelMikropfahl = 4,   // micro pile
};

// "DIN 1054:2005-01", "EA-Pfähle 2007", "EA-Pfähle 2012" for 0 ... 2; NULL
// for any other index.
const char* Get_Erfahrungswerte_Name(int index);
// 7500 kN/m²: least q_c of a non-cohesive layer below the pile base.
double Get_Min_qc_Fussschicht();
// 100 kN/m²: least c_u of a cohesive layer below the pile base.
double Get_Min_cu_Fussschicht();

// q_b,k of a bored pile to DIN 1054:2005-01 at s/D = s_rel: non-cohesive
// (q_c) and cohesive (c_u) from the two-way tables, rock from the rock table
// (s_rel unused); 0 for another soil kind or no layer.
double Get_Spitzenwiderstand_DIN1054_2005(const BodenSchicht* layer, double s_rel);
// q_b,k of a driven pile to DIN 1054:2005-01 (Annex C, independent of the
// settlement) from q_c; the caller decides the soil kind.
double Get_Spitzenwiderstand_Rammpfahl_DIN1054_2005(const BodenSchicht* layer);
// q_s,k of a bored pile to DIN 1054:2005-01: non-cohesive from q_c,
// cohesive from c_u, rock the skin column of the rock table; 0 otherwise.
double Get_Mantelreibung_Bohrpfahl_DIN1054_2005(const BodenSchicht* layer);
// q_s,k of a precast driven pile in non-cohesive soil to DIN 1054:2005-01
// (Annex C) from q_c; the caller decides the soil kind.
double Get_Mantelreibung_Fertigpfahl_DIN1054_2005(const BodenSchicht* layer);

// q_b,k of a bored pile to the EA-Pfähle: non-cohesive and cohesive from the
// two-way tables; rock from the rock table (s_rel unused) with E = 2 only.
// -1 for rock with E = 1, another soil kind or an invalid E.
double Get_Spitzenwiderstand_Bohrpfahl(int edition, const BodenSchicht* layer, double s_rel,
                                       double f);
// q_b,k of a precast or steel driven pile to the EA-Pfähle; 0 for rock or
// another soil kind, -1 for an invalid E.
double Get_Spitzenwiderstand_Fertigpfahl(int edition, const BodenSchicht* layer, double s_rel,
                                         double f);
// q_b,k of a Simplex pile: non-cohesive from the precast table; a cohesive
// layer shows the hint that the EA-Pfähle give no base resistance for it
// and gives 0; 0 for another soil kind, -1 for an invalid E.
double Get_Spitzenwiderstand_Simplexpfahl(int edition, const BodenSchicht* layer, double s_rel,
                                          double f);
// q_s,k(s_sg) of the given pile table to the EA-Pfähle, with q_s,k(s_sg*)
// into *q_star (optional; the same value where the table has one column).
// Non-cohesive and cohesive layers from the table; rock: the bored table
// takes the skin column of the rock table with E = 2 and gives -1 with E = 1,
// the other tables 0; another soil kind: bored -1 with E = 2, else 0. An
// invalid E or table gives -1.
double Get_Mantelreibung_EA(int edition, Pfh_EA_Mantel_Tabelle table, const BodenSchicht* layer,
                            double f, double* q_star);

// Allowable load (kN) of a precast reinforced-concrete driven pile to DIN
// 1054:1976-11 for the common soil kind of the profile: kind 1 (cohesive)
// from the table by embedment t (m) and width b (m); -1 for kinds 0 and 2,
// 0 for any other. A negative result means no value.
double Get_Zul_Last_Rammpfahl_1976(int soil_kind, double t, double b);
