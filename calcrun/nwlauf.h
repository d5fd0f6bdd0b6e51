// The verification step of a run, as far as it stands: whether the step
// runs after the load cases and collectives, the actions read back from the
// verification input file for the library, and the slot table that the
// application drivers publish for the library's hooks.
//
//   Is_Nachweis_Schritt_Faellig
//   Read_Nwin_Einwirkungen, Nwin_Einwirkungen_Gelesen, Clear_Nwin_Einwirkungen_Gelesen
//   Nachweis_Slot_Tabelle, Set_Nachweis_Slot_Tabelle, Get_Nachweis_Slot_Value
//   Calc_Run_Flags, Set_Calc_Run_Flags
//   Calc_Nachweise_Step, Run_Nachweis_Library, Write_Nwin_File, Relink_Result_Node
//   Begin_Nachweis_Library, Run_Nachweis_Library_Driver,
//   End_Nachweis_Library     the library run in its three parts
//   Reset_Lastfall_Result_Map
//   Nachweis_Numbers_From_One, Set_Nachweis_Scope_Writer
#pragma once

#include <cstdio>

struct Nachweis;
struct ResultNode;

// The hook of the verification reader: 1 for the kinds whose load
// collectives and groups are numbered from 1 (the run finds their results by
// those numbers), else 0; 0 without verification.
int Nachweis_Numbers_From_One(Nachweis* verification);

// The run's flags word: 0 at the preparation of a run; 0x10000 once the
// verification library has run in this calculation.
int Calc_Run_Flags();
void Set_Calc_Run_Flags(int flags);

// The verification step after the load cases and collectives: the library
// run (flags | 0x2) when it is due (Is_Nachweis_Schritt_Faellig), else,
// with the debug output, a note in the progress list. 1.
int Calc_Nachweise_Step();

// The writer of the detail points' output scopes (the blocks
// "SPECIALPOINTS", "4DETAILPOINTS" and "2DETAILPOINTS") that ends the
// verification input file: 1 unless the file is in error. Null: none.
void Set_Nachweis_Scope_Writer(int (*writer)(FILE* file));

// One run of the verification library: writes "NWIN.TMP" (setting the
// program's actions and verifications aside; the load cases the solver
// holds, entries of other load cases left out; the detail points' scopes
// last), reads the actions back, runs
// the axis points and then the support points, puts the program's actions
// and verifications back and removes the file; then links the result nodes
// made to the program's tree. The result of the linking (1); 0 when the
// input file could not be written.
int Run_Nachweis_Library(int flags);
// Writes "NWIN.TMP" as the library run does (and sets the program's actions
// and verifications aside): the solver's load cases (every load case
// without a solver problem; a collective's or set's entry of another load
// case left out), the timber verifications with their modification factors
// and creep form, the detail points' scopes. 1, or 0 when it could not be
// written.
int Write_Nwin_File();

// The library run in parts, for a caller that wrote "NWIN.TMP" itself
// (Run_Nachweis_Library is begin, both drivers and end). Begin stores the
// library flags and reads the actions back: 1, or 0 with flags and the
// actions-read flag reset again. A driver by type: the verification objects
// at the axis points (2) or the load-case outputs at the supports (4), with
// the flags begin stored; the driver's result, 0 for another type. End
// resets the flags and the load-case result map.
inline constexpr int kNachweisTreiberObjekte = 2;
inline constexpr int kNachweisTreiberLastfaelle = 4;
int Begin_Nachweis_Library(int flags);
int Run_Nachweis_Library_Driver(int type);
void End_Nachweis_Library();

// Drops the drivers' load-case rows (they belong to the actions read back)
// and clears the actions-read flag.
void Reset_Lastfall_Result_Map();

// Links the rows of a verification result node that hold no object yet to
// the object of the current tree the row names: a load collective (types 3
// and 11; a generated one when the row's number carries a group, 100000 x
// group + number), an extreme set (7), the verification (15) or a
// collective group (21); the row's flags hold the verification's number.
// Other nodes are left alone. 1.
int Relink_Result_Node(ResultNode* node, void* user);

// 1 when the verification library is to run: always without the
// reinforcement iteration; with it only for a stable system, the switch
// "Berechnung der Nachweise" on, and either "Berechnung der Nachweise bei
// Instabilität" on or no collective that did not hold and a largest
// reinforcement factor not above 1 (to 5 decimals).
int Is_Nachweis_Schritt_Faellig();

// Reads the actions of the component's "NWIN.TMP" into the current actions
// container (the run's, while the input file has set the program's aside):
// 1, or 0 after "Fehler beim Lesen der Einwirkungen !!!" (once in the
// message list) for a missing file or a read error. Either way the
// actions-read flag is set.
int Read_Nwin_Einwirkungen();
int Nwin_Einwirkungen_Gelesen();
void Clear_Nwin_Einwirkungen_Gelesen();

// The slot table of the running driver: {kinds (may be null), values, count}.
struct Nachweis_Slot_Tabelle {
  const int* kinds;
  const int* values;
  int count;
};
// Null: no table.
void Set_Nachweis_Slot_Tabelle(const Nachweis_Slot_Tabelle* table);
// The value of slot index (from 1) when the index is within the count and
// the table has no kinds or the slot's kind is the given one; else 0.
int Get_Nachweis_Slot_Value(int kind, int index);
