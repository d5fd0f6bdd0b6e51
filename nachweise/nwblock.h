// The verification management's text blocks: "NACHWEISE-2003" carries the
// model (verifications with their extreme rules, load collectives and
// generation rules, then the general settings) between the verification tree
// and the management; "NACHWEISE-ARGS" the request of the management sheet;
// "#NACHWEISE" is the run form of the active verifications. Names stand
// between « and » (code page 850), in the run form between apostrophes.
//
//   Read_Nachweise_2003, Write_Nachweise_2003       the model's block
//   Read_Nachweise_Args, Write_Nachweise_Args, Free_Nachweise_Args
//   Write_Nachweise_Run(_Default)                   the run section
//   Write_Extr_Record, Write_Lkom_Record, Write_Genvor_Record, Write_Genvor_Lkoms
//   Write_Vorschrift_Faktoren, Read_Vorschrift_Faktoren  a rule's factor part
//   Lastfall_Erweiterung_Neu/_Frei, Imperfektion_Erweiterung_Neu/_Frei,
//   Einwirk_Block_Fehlt_Hook, Nachweise_Block_Fehlt_Hook, Nachweis_Objekt_Hook
#pragma once

#include <cstdio>

#include "nachweise/nwauto.h"
#include "nachweise/nwmodel.h"

// Counts in a block above this end the reading as truncated data.
inline constexpr int kXnchwMaxBlockCount = 100000;

// Reads the block into the model, replacing it. 0 when the definitions
// cannot be loaded (the model is then untouched) or the input holds no block
// (the model is then empty); otherwise 1 with the model as far as it could be
// read. Verifications of a type the definitions do not know are dropped and
// reported in one box "Warnung"; Xnchw().verworfen counts them.
int Read_Nachweise_2003(FILE* file);
// Applies the national annex's factors, then writes the block (version 5).
// 1 unless the file reports an error; 0 for a NULL file.
int Write_Nachweise_2003(FILE* file);

// The request of the management sheet: flags, the numbers of the
// verification, extreme rule, collective and generation rule to make current
// (-1 none), four values carried along, and a kind filter (not written).
struct Nw_Editor_Request {
  int flags;
  int ids[4];
  int reserved[4];
  int (*kind_available)(int kind);
};
using Xnchw_Args = Nw_Editor_Request;
// Flags 0, every number -1, no filter.
Nw_Editor_Request Default_Nw_Request();
// A new record read from the block; NULL for a NULL file, a missing keyword
// or an incomplete line.
Xnchw_Args* Read_Nachweise_Args(FILE* file);
// "\nNACHWEISE-ARGS 0\n" and the three lines (NULL: the defaults); 1 unless
// the file reports an error, 0 for a NULL file.
int Write_Nachweise_Args(FILE* file, const Xnchw_Args* args);
void Free_Nachweise_Args(Xnchw_Args* args);

// --- The run section "#NACHWEISE" -----------------------------------------------

using Xnchw_Extr_Writer = int (*)(FILE*, const Xnchw_Nachweis*, const Xnchw_Extremierung*, int flags);
using Xnchw_Lkom_Writer = int (*)(FILE*, const Xnchw_Nachweis*, const Xnchw_Lastkollektiv*, int flags);
using Xnchw_Genvor_Writer = int (*)(FILE*, const Xnchw_Nachweis*, const Xnchw_Generierungsvorschrift*, int flags);
struct Xnchw_Run_Writers {
  Xnchw_Extr_Writer extr;
  Xnchw_Lkom_Writer lkom;
  Xnchw_Genvor_Writer genvor;
};
// The active verifications that fit the run (linear / nonlinear); writers
// NULL: the default ones (the timber types' own records for their types).
// 1 unless the file reports an error or a record writer fails.
int Write_Nachweise_Run(FILE* file, int linear, int nonlinear, const Xnchw_Run_Writers* writers);
int Write_Nachweise_Run_Default(FILE* file, int linear, int nonlinear);
// The default record forms; 1.
int Write_Extr_Record(FILE* file, const Xnchw_Nachweis* v, const Xnchw_Extremierung* e, int flags);
int Write_Lkom_Record(FILE* file, const Xnchw_Nachweis* v, const Xnchw_Lastkollektiv* lk, int flags);
int Write_Genvor_Record(FILE* file, const Xnchw_Nachweis* v, const Xnchw_Generierungsvorschrift* g, int flags);
// Generates and writes the collectives of a rule (" %d /" and one record
// per collective): the number written, 0 when the rule yields none.
int Write_Genvor_Lkoms(const Xnchw_Nachweis* v, const Xnchw_Generierungsvorschrift* g, FILE* file);
// The same for rule `rule_index` of verification `v_index` (0-based, in
// list order); 0 for a null file, a negative index or a missing element.
int Write_Gen_Lkoms_By_Index(int v_index, int rule_index, FILE* file);

// --- A generation rule's factor part -----------------------------------------------

// The head "%d %d %d %d %d" and the action, load-case and imperfection
// records.
int Write_Vorschrift_Faktoren(FILE* file, const Xnchw_Generierungsvorschrift* g);
// Frees the arrays, resets to standard factors and reads the part; 0 when
// the head is short (the rule keeps standard factors), a count is negative or
// above kXnchwMaxBlockCount, or a record is short (the arrays are then freed).
int Read_Vorschrift_Faktoren(FILE* file, Xnchw_Generierungsvorschrift* g);

// --- Extension hooks: no data, no output -------------------------------------------
void* Lastfall_Erweiterung_Neu();
void* Imperfektion_Erweiterung_Neu();
void Lastfall_Erweiterung_Frei(void* record);
void Imperfektion_Erweiterung_Frei(void* record);
void Einwirk_Block_Fehlt_Hook();
void Nachweise_Block_Fehlt_Hook(FILE* file);
void Nachweis_Objekt_Hook(FILE* file, int kennung, int nummer, const int* optionen, int objektart, int objekt);
