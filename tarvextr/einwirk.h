// Actions and their load cases: the least of the actions container that the
// pile program walks, with the host type data of a load case.
//
// The current actions container holds actions (Einwirkung: type word, kind
// 1 permanent / 6 accidental / 7 earthquake / other ordinary, category
// word), each with its load cases. A load case made here is a
// Lastfall_Record: the Lastfall the solver knows plus its category code
// (0..99), number, id, name and its host type data {load case, extension
// data, -1, 0, 0}. A program installs one extension table (Einw_Type_Ops)
// in the slot Lastfall_Ext_Ops; creating, reading, writing and freeing a
// load case then create, read, write and free its extension data. The
// factor lookup of a load case may be taken over by a program's hook
// (Lastfall_Beiwerte_Hook); the lookup then pairs the factors as the
// actions library does.
//
// So far no load objects, folders or exchange blocks; they come with the
// actions library.
//
// Records:    Einw_Type_Ops, Einwirkung, Einwirkungen, Lastfall_Record,
//             Lastfall_Host_Data
// Slots:      Set_Lastfall_Ext_Ops, Get_Lastfall_Ext_Ops,
//             Set_Lastfall_Beiwerte_Hook, Get_Lastfall_Beiwerte_Hook
// Container:  Current_Einwirkungen, New_Einwirkungen, Free_Einwirkungen,
//             Create_Einwirkung, Add_Einwirkung, Free_Einwirkung,
//             Create_Lastfall, Add_Lastfall, Free_Lastfall,
//             For_Each_Lastfall, Count_Lastfaelle, Get_Lastfall_By_Index
// Load case:  As_Lastfall_Record, Get_Lastfall_Host_Data,
//             Read_Lastfall_Host_Data, Write_Lastfall_Host_Data
// Factors:    Get_Lastfall_Beiwerte_Hooked
#pragma once

#include <cstdio>

#include "tarvextr/lfbeiw.h"
#include "tarvextr/loadcase.h"

// Kinds of an action.
inline constexpr int kEinwirkungStaendig = 1;
inline constexpr int kEinwirkungAussergewoehnlich = 6;
inline constexpr int kEinwirkungErdbeben = 7;

inline constexpr int kEinwirkungNameLen = 80;

// The shape of a type table of the actions library.
struct Einw_Type_Ops {
  int type_id;
  void* (*create)(Lastfall* load_case);
  void* (*free)(void* data, const Einw_Type_Ops* ops);
  void* (*read)(FILE* file, Lastfall* load_case);
  int (*write)(FILE* file, void* data, const Einw_Type_Ops* ops);
};

// Host record of a load case: the load case, the extension data and three
// words of the host type (-1, 0, 0).
struct Lastfall_Host_Data {
  Lastfall* load_case;
  void* extension;
  int word0, word1, word2;
};

struct Einwirkungen;

struct Lastfall_Record : Lastfall {
  int category = 0;  // category code 0..99
  int number = 0;
  int id = 0;
  char name[kEinwirkungNameLen + 1] = {};
  Lastfall_Host_Data host = {nullptr, nullptr, -1, 0, 0};
};

struct Einwirkung {
  int type_word = 0;
  int kind = 0;  // kEinwirkung*, any other: ordinary
  int category = 0;
  int number = 0;
  int id = 0;
  char name[kEinwirkungNameLen + 1] = {};
  Lastfall_Record** cases = nullptr;  // count, owned
  int count = 0;
  int capacity = 0;
  Einwirkungen* container = nullptr;
};

struct Einwirkungen {
  Einwirkung** actions = nullptr;  // count, owned
  int count = 0;
  int capacity = 0;
};

// --- Slots ------------------------------------------------------------------

// The load-case extension table (null: none); the table must outlive its use.
void Set_Lastfall_Ext_Ops(const Einw_Type_Ops* ops);
const Einw_Type_Ops* Get_Lastfall_Ext_Ops();
using Lastfall_Beiwerte_Hook_Fn = int (*)(const Lastfall_Beiwert_Anfrage* request, double* f1, double* f2,
                                          double* f3, double* f4);
// The factor hook (null: the default rule answers).
void Set_Lastfall_Beiwerte_Hook(Lastfall_Beiwerte_Hook_Fn hook);
Lastfall_Beiwerte_Hook_Fn Get_Lastfall_Beiwerte_Hook();

// --- Container --------------------------------------------------------------

// The container the calculation and the dialogs use (empty at start).
Einwirkungen* Current_Einwirkungen();
Einwirkungen* New_Einwirkungen();
// Frees every action with its load cases, then the container (null ignored).
void Free_Einwirkungen(Einwirkungen* container);
// A new action without load cases (name cut to kEinwirkungNameLen).
Einwirkung* Create_Einwirkung(int type_word, int kind, int category, int number, int id, const char* name);
// Appends the action; 1, 0 for a null argument.
int Add_Einwirkung(Einwirkungen* container, Einwirkung* action);
// Frees the action with its load cases (not removed from a container).
void Free_Einwirkung(Einwirkung* action);
// A new load case of the action (not yet added); its extension data comes
// from the installed table's create.
Lastfall_Record* Create_Lastfall(int category, int number, int id, const char* name, Einwirkung* action);
// Appends the load case to its action; 1, 0 for a null argument.
int Add_Lastfall(Einwirkung* action, Lastfall_Record* load_case);
// Frees the load case and its extension data (not removed from its action).
void Free_Lastfall(Lastfall_Record* load_case);

using Lastfall_Callback = int (*)(Lastfall* load_case, int position, void* user);
// Calls callback for every load case of every action in order; -1 removes and
// frees the load case, 0 stops. Returns the last result (0 when none ran).
int For_Each_Lastfall(Einwirkungen* container, Lastfall_Callback callback, void* user);
int Count_Lastfaelle(const Einwirkungen* container);
// The i-th load case over all actions; null outside the range.
Lastfall_Record* Get_Lastfall_By_Index(const Einwirkungen* container, int index);

// --- Load case --------------------------------------------------------------

// The record of a load case made by Create_Lastfall (every load case of a
// container is); null for null.
Lastfall_Record* As_Lastfall_Record(Lastfall* load_case);
const Lastfall_Record* As_Lastfall_Record(const Lastfall* load_case);
// The host record; null for a null load case.
Lastfall_Host_Data* Get_Lastfall_Host_Data(const Lastfall* load_case);
// Replaces the extension data by the installed table's read (the old data
// freed first). 0, or 1 when the read gave none.
int Read_Lastfall_Host_Data(FILE* file, Lastfall* load_case);
// Writes the extension data through the installed table. 0, or 1 when the
// write failed; 0 without table or data.
int Write_Lastfall_Host_Data(FILE* file, const Lastfall* load_case);

// --- Factors ----------------------------------------------------------------

// The factor lookup with the hook: the hook when installed, else
// Get_Lastfall_Beiwerte; then f1 = f2 = 0 clears f3, f4 and f3 = f4 = 0
// clears f1, f2 (result 0).
int Get_Lastfall_Beiwerte_Hooked(const Lastfall_Beiwert_Anfrage* request, double* f1, double* f2, double* f3,
                                 double* f4);
