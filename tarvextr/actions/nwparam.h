// The general verification parameters: the one verification-parameter type
// (id 100) every verification tree carries, with the settings the
// verification management edits on its page "Allgemeine
// Nachweiseinstellungen": the site above 1000 m, the superposition rule of
// steel verifications, the partial factors of permanent actions, the
// material factors of reinforced concrete and timber, the modification and
// deformation factors, the timber service class and the serviceability
// limits.
//
// Text form (version 2; version 1 ends after the concrete factors):
//   " 2" / " %d" site flag /
//   " %d %d" + eight factors "%.3f" (order 1, 2, 3, 4, 7, 8, 5, 6; the last "%.2f")
//   " %d %d %d %d" + four timber factors + five kmod, each " %.3f"
//   " %d" + six limits " %.3f"
//
//   Nw_Allgemein_Param, kNw_Allgemein_Defaults
//   New_/Free_/Write_/Read_Nw_Allgemein_Param, Get_Nw_Allgemein_Type
#pragma once

#include <cstdio>

struct Nw_Type_Ops;

inline constexpr int kNw_Allgemein_Type_Id = 100;

struct Nw_Allgemein_Param {
  int site_above_1000;    // 1: built higher than 1000 m above sea level
  int steel_rule;         // 4 DIN 18800 combinations, 1 DIN 1055-100 leading and accompanying
  int permanent_factors;  // 1: 1.35/1.00, 2: 1.10/0.90, 3: 1.05/0.95
  // γc and γs of reinforced concrete: persistent and transient (0, 1),
  // accidental (2, 3), earthquake (4, 5), fatigue (6, 7).
  double concrete[8];
  int service_class;       // timber service class 1..3 as 0..2
  int timber_settings[3];  // standard material factors, standard kmod, carried along
  // γM of timber: persistent and transient, earthquake, accidental; kdef.
  double timber[4];
  // kmod: permanent, long-term, medium-term, short-term, very short-term.
  double kmod[5];
  int recommended_limits;  // 1: the limits the norm recommends
  // Span divisors: rare span, cantilever; final minus instantaneous span,
  // cantilever; quasi-permanent span, cantilever.
  double limits[6];
};

inline constexpr Nw_Allgemein_Param kNw_Allgemein_Defaults = {
    0, 4, 1, {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}, 0, {1, 1, 1}, {1.3, 1.3, 1.0, 0.6},
    {0.6, 0.7, 0.8, 0.9, 1.1}, 1, {300, 150, 200, 100, 200, 100}};

// A copy of the defaults (the owner is not used); NULL when memory runs out.
Nw_Allgemein_Param* New_Nw_Allgemein_Param(void* owner);
// Frees the record; NULL is ignored.
void Free_Nw_Allgemein_Param(Nw_Allgemein_Param* param, const Nw_Type_Ops* ops);
// Writes the record (the defaults for NULL). 1 unless the file reports an
// error; 0 for a NULL file.
int Write_Nw_Allgemein_Param(FILE* file, const Nw_Allgemein_Param* param, const Nw_Type_Ops* ops);
// Reads a record of version 1 or 2 (fields version 1 lacks keep their
// defaults); NULL when a value cannot be read or the version is another.
Nw_Allgemein_Param* Read_Nw_Allgemein_Param(FILE* file, void* owner);
// The type table {100, create, free, read, write}.
const Nw_Type_Ops* Get_Nw_Allgemein_Type();
