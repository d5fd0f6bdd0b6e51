// The cross-section list "NWLS.OLI": the writers the axis run of the
// verification library installs into its hooks. Per detail point: its name
// ("Detailnachweispunkt bei z = 5.00 m"), the section description, the
// load-case table; per verification the combination tables with their rows
// and extremes, the verification's heading with its calculation parameters
// and the summaries of the point.
//
// An axis point is the library's loaded exchange object: its id and one
// value, x along the pile axis (m). The run hands the writers their
// surroundings in Nws_Achs_Run; the texts that depend on the section's
// class (steel, reinforced concrete) come through its text hooks, those of a
// timber section (through the section-data hook) from the timber library.
//
//   Nws_Achs_Run, Get_Nws_Achs_Run, Achs_Default_Auswahl, Objekt_Component_Name
//   Setup_Achs_Table_State, Objekt_Summary_State
//   Format_Detail_Point_Name, Write_Querschnittsbeschreibung,
//   Write_Achs_Lastfall_Table, Write_Achs_Lastfall_Table_Head, Write_Achs_Lastfall_Row
//   Begin_Achs_Kombination_Table, Write_Achs_Kombination_Table_Head,
//   Write_Achs_Kombination_Row, Achs_Kombination_Row, Achs_Extremierung_Row,
//   Achs_Gruppe_Row, Write_Achs_Kombination_Extremes
//   Write_Nachweis_Heading, Begin_Nachweis_Zusammenfassung,
//   Write_Nachweis_Zusammenfassung, Write_Zusammenfassung_Aller_Nachweise
#pragma once

#include <cstdio>

#include "calcrun/nwltab.h"

// Bit of the global option word: warping torsion (the bimoment column).
inline constexpr int kOption_Woelbkraft = 0x10;

// The program's global calculation-option word (warping torsion, torsion
// results, the entries of the result diagrams), read through the source the
// program installs; 0 without one.
void Set_Global_Option_Word_Source(int (*source)());
int Global_Option_Word();

// What the axis run hands its writers. Empty callbacks take the library's
// loaded points, the default selection, no load cases, no section class,
// the pile's level of an axis position and no texts.
struct Nws_Achs_Run {
  FILE* file = nullptr;  // the library's output file
  int option_word = 0;   // the global option word (kOption_Woelbkraft)
  int (*point)(int i, int* id, double* x) = nullptr;
  int (*selection)(int i, Nwl_Auswahl* out) = nullptr;
  double (*level)(double x) = nullptr;  // z of the axis position x
  // Load cases: count and the 42 values of load case j at point i.
  int (*lastfall_count)() = nullptr;
  int (*lastfall)(int j, int point, int* number, const char** label, double values[42]) = nullptr;
  // Section class of point i (1 timber, 2 steel, 3 reinforced concrete).
  int (*section_class)(int i) = nullptr;
  // The class's texts, each writing into file: section description,
  // calculation parameters of a verification, summary lines, the line of
  // the summary of all verifications.
  int (*section_text)(FILE* file, int i, int cls) = nullptr;
  int (*parameter_text)(FILE* file, int i, void* context, Nachweis* verification, int a, int b) = nullptr;
  // n is the point's result bits; row the point's row of the group result.
  int (*summary_text)(FILE* file, int i, int cls, int n, Nachweis* verification, ExtrInfo* origins) = nullptr;
  int (*all_summary_text)(FILE* file, int i, int cls, int n, Nachweis* verification, ExtrInfo* origins,
                          const double* row) = nullptr;
  // While a point's summary is written: the envelope of its verification
  // values (node_count each); null otherwise.
  const double* node_min = nullptr;
  const double* node_max = nullptr;
  int node_count = 0;
};

Nws_Achs_Run& Get_Nws_Achs_Run();
// The 16 axis component names of the lists (origin labels).
const char* const* Achs_Komponenten_Namen();
// The name of axis component key (0 .. 15), NULL beyond: the run's
// component-name hook, which heads the extreme sets' lines of a point.
const char* Objekt_Component_Name(int key, int state, void* object);

// The axis default: every switch 1 but 14 (2).
Nwl_Auswahl Achs_Default_Auswahl();

// Table state of point i (as the support list's, start column 9).
const Nwl_Table_State& Setup_Achs_Table_State(int i);
// 0 when the verification summary is not wanted, else 1 + 2 (second
// switch) + 4 (third switch); record[0] the summary flag 0x10000 (or 0),
// record[1] switch 14, when given.
int Objekt_Summary_State(int i, int record[2] = nullptr);

// "Detailnachweispunkt bei z = %.2f m", or "... z = %.2f bzw. s = %.2f m"
// when the level differs from x at 2 decimals; empty without the point.
char* Format_Detail_Point_Name(char* buffer, int size, int point);

int Write_Querschnittsbeschreibung(int i);
int Write_Achs_Lastfall_Table(int i);
int Write_Achs_Lastfall_Table_Head(FILE* file, const Nwl_Table_Arg* arg);
int Write_Achs_Lastfall_Row(FILE* file, const Nwl_Table_Arg* arg, int number, const char* label,
                            const double* values);

int Begin_Achs_Kombination_Table(int i, void* context, Nachweis* verification);
int Write_Achs_Kombination_Table_Head(FILE* file, const Nachweis* verification, const Nwl_Table_State* state);
// Component k's MAX (flag 1) or MIN row; k >= 16 (or < 0) the numbered row
// of value (dashes for value <= 0). 0 for a component without a row.
int Write_Achs_Kombination_Row(FILE* file, const Nwl_Table_State* state, int k, int flag, int value,
                               const double* values, const ExtrSlot* origin);
int Achs_Kombination_Row(int i, const double* values, Lastkollektiv* combination, const ExtrSlot* origin);
int Achs_Extremierung_Row(int i, int k, int flag, const double* values, Extremierung* set, const ExtrSlot* origin);
int Achs_Gruppe_Row(int i, int k, int flag, const double* values, LastkollektivGruppe* group,
                    const ExtrSlot* origin);
int Write_Achs_Kombination_Extremes(int i, const ExtremalMatrix* envelope, Nachweis* verification,
                                    ExtrInfo* origins);

// The verification's heading table with its parameters (kind code of the
// verification in kind). 1.
int Write_Nachweis_Heading(int i, int kind, void* context, Nachweis* verification, int a, int b);
// The summary table's opening for a verification of that kind. 1.
int Begin_Nachweis_Zusammenfassung(int i, int kind);
int Write_Nachweis_Zusammenfassung(int i, int n, Nachweis* verification, ExtrInfo* origins);
int Write_Zusammenfassung_Aller_Nachweise(int i, int n, Nachweis* verification, ExtrInfo* origins,
                                          const double* row = nullptr);
