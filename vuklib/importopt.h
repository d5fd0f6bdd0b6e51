// The import of internal forces into the pile's load cases: the one state
// that the component import (forceimport), the text import (forcetext) and
// the assignment to load cases (forceassign) share. Kept with the input
// document are the import file name, the six conversion rules and the
// remembered exporting component; the imported sets live until the next
// preparation.
//
// A conversion rule 0..5 picks a support reaction of the exporting
// component: axis rule / 2 (r, s, t), sign minus for even values. N and the
// shear forces take a support force, the moments and the torsion a moment.
//
//   SchnittgroessenImport, Konvertierungsregeln, Forces_Import_State
//   Init_Forces_Import, Set_Force_Letters, Set_Normal_Force_Letter,
//   Set_Shear_Force_Letter, Set_Axis_Letters
//   Get/Set_Forces_Import_File, Get_Forces_Import_Component,
//   Remember_Forces_Import_Component, Clear_Forces_Import_Component,
//   Get_Forces_Import_Component_Label
//   Write/Read_Forces_Conversion_Rules, Write/Read_Forces_Import_Source
//   Forces_Rule_Text, Forces_Rule_Is_Moment, Forces_Value_Rule
//   the pile block's older names: Get/Set_Import_Text, Get_Import_Optionen,
//   Get/Set_Import_Quelle, Write/Read_Import_Optionen, Write/Read_Import_Quelle
#pragma once

#include <vector>

#include "vuklib/desktools.h"  // ComponentSelection

inline constexpr int kImportTextLen = 260;
inline constexpr int kImportOptionen = 6;
inline constexpr double kImportBlockVersion = 1.0;
inline constexpr int kForcesNameLengthMax = 40;
inline constexpr int kForcesValueNameSize = 10;
inline constexpr int kForcesMaxValues = 6;

// Stored order of the rules.
enum { kRuleN, kRuleQx, kRuleQy, kRuleMx, kRuleMy, kRuleT };

struct Konvertierungsregeln {
  int rule[kImportOptionen];
};
inline constexpr Konvertierungsregeln kDefaultKonvertierungsregeln{{4, 0, 2, 0, 2, 4}};

struct SchnittgroessenImport {
  int collectives = 0;  // 0 load cases (characteristic), else load collectives (design)
  int value_count = -1;
  char value_names[kForcesMaxValues][kForcesValueNameSize] = {};
  int name_length = 0;
  int set_count = 0;                 // -1 while the text import waits for its file
  std::vector<double> values;        // set_count rows of value_count
  std::vector<char> designations;    // set_count slots of name_length, each ended
  std::vector<int> situations;       // load collectives only
  int source = 0;                    // 1 component, 2 text file
  char file_name[kImportTextLen + 1] = {};
  char keyword[16] = {};
  bool has_component = false;
  ComponentSelection component{};
  char letters[6] = {'N', 'Q', 'M', 'T', 'x', 'y'};
  Konvertierungsregeln rules = kDefaultKonvertierungsregeln;
  int rule_mode = 0;  // rule page: 0 preset, 2 user-defined (not stored)
  // The assignment to targets.
  int target_count = 0;
  const char* target_names = nullptr;
  int name_stride = 0;
  int shown_width = 0;
  std::vector<int> assignment;        // per set: target index, target_count for none
  std::vector<int> shown_assignment;  // per row as last drawn
  int unassigned = 0;

  double* Row(int set) { return values.data() + static_cast<size_t>(set) * value_count; }
  char* Designation(int set) { return designations.data() + static_cast<size_t>(set) * name_length; }
  // Sizes values, designations and (collectives) situations for n sets.
  void Size_Sets(int n);
};

// The process's import state.
SchnittgroessenImport& Forces_Import_State();

// Prepares an import: kind, value count (6 for selector > 5, 5 for 4 or 5,
// else 3), value names, name length (at most 40, at least 1), no sets and no
// assignment.
void Init_Forces_Import(int collectives, int selector, int name_length);
// Letters of the value names (taking effect at the next preparation).
void Set_Force_Letters(char normal, char shear, char moment, char torsion);
void Set_Normal_Force_Letter(char letter);
void Set_Shear_Force_Letter(char letter);
void Set_Axis_Letters(char first, char second);

const char* Get_Forces_Import_File();
// Copies at most 260 characters (null: empty).
void Set_Forces_Import_File(const char* name);
// The remembered exporting component, null when none.
const ComponentSelection* Get_Forces_Import_Component();
// Remembers a copy of the component (null forgets it).
void Remember_Forces_Import_Component(const ComponentSelection* component);
void Clear_Forces_Import_Component();
// "%s [%s]": "KX-Palu"/"Palu" (application 220), "KX-Deno"/"Deno" (242),
// else "???", and the component's name; "" without one. Static buffer.
const char* Get_Forces_Import_Component_Label(int long_form);

// The six rules as "-APr" ... (forces) or "-AMr" ... (moments).
const char* Forces_Rule_Text(int rule, int moment);
// Whether value c of the current value count is a moment (M, T).
int Forces_Value_Is_Moment(int c);
// Index of the rule (kRuleN ...) that value c of value_count uses.
int Forces_Value_Rule(int value_count, int c);

// The pile block's structures (typed data being written or read): version
// 1.0, then the six rules on one line; 0, or 1 when a field fails. A stored
// rule outside 0..5 reads as its default.
int Write_Forces_Conversion_Rules();
int Read_Forces_Conversion_Rules();
// Version 1.0, the flag line (1 with a remembered component) and then the
// component's three integers and seven texts on one line. The component is
// taken only when all ten fields were read; texts are cut to their fields.
int Write_Forces_Import_Source();
int Read_Forces_Import_Source();

// The pile block's names.
inline const char* Get_Import_Text() { return Get_Forces_Import_File(); }
inline void Set_Import_Text(const char* text) { Set_Forces_Import_File(text); }
inline int* Get_Import_Optionen() { return Forces_Import_State().rules.rule; }
inline const ComponentSelection* Get_Import_Quelle() { return Get_Forces_Import_Component(); }
inline void Set_Import_Quelle(const ComponentSelection* c) { Remember_Forces_Import_Component(c); }
inline int Write_Import_Optionen() { return Write_Forces_Conversion_Rules(); }
inline int Read_Import_Optionen() { return Read_Forces_Conversion_Rules(); }
inline int Write_Import_Quelle() { return Write_Forces_Import_Source(); }
inline int Read_Import_Quelle() { return Read_Forces_Import_Source(); }
