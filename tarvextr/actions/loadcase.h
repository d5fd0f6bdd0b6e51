// The actions container: everything that loads the structure. The container
// (Einwirkungen) holds actions (Einwirkung); an action holds load-case
// folders (Lastfallordner) and load cases (Lastfall); a load case holds its
// loads (Lastobjekt). Numbers are what the user sees, ids what files link
// by. Imperfection n is the load case with number and id 50000 + n in the
// action flagged as the imperfection action.
//
// What a record carries beyond the common fields is type data, owned through
// a table of type operations (Einw_Type_Ops) that the host hands out by type
// id through the active type provider (Einw_Type_Provider). Records are made
// by the Create_ operations and released with everything they own by the
// Free_ operations; list operations never free. Every operation accepts NULL
// records: counts read 0, indices -1, lookups NULL, mutators do nothing.
//
// Iteration by callback: the callback gets the item, a pointer to the
// iterator's indices and the caller's data; 0 stops the walk, -1 removes the
// item from its list and frees it, anything else goes on. The iterator
// returns the last result (0 when no callback ran).
//
// Records:     VUKParam headed Einwirkungen, Einwirkung, Lastfallordner,
//              Lastfall, Lastobjekt; Einw_Type_Ops, Einw_Type_Provider
// Providers:   Get_/Set_Einw_Type_Provider, Get_/Set_Einw_Write_Provider,
//              Get_/Set_Einw_Type_Defaults, Einw_Null_Type_Provider,
//              Einw_Provider_Guard, Einw_Write_Provider_Guard
// Create/free: New_/Free_Einwirkungen, Create_/Free_Einwirkung,
//              Create_/Free_Lastfallordner, Create_/Free_Lastfall,
//              New_/Free_/Remove_Lastobjekt, Add_New_Einwirkung,
//              Add_New_Lastfallordner, Add_New_Lastfall, Add_New_Lastobjekt,
//              Set_Lastfall_Params
// Lists:       per list Add_, Remove_..._At, Count_, Index_Of_, Get_,
//              Insert_..._At, Swap_, Find_..._By_Number/Id/Name, Sort_; and
//              the same on any list of header records (List_*)
// Container:   Count_Lastfaelle, Get_Lastfall_By_Index,
//              Overall_Index_Of_Lastfall, Find_Lastfall_By_Number/Id,
//              Max_Einwirkung_Number/Id, Max_Lastfall_Number/Id (and of one
//              action)
// Imperfections: Is_Imperfektion_Lastfall, Imperfektion_Index_Of_Number/Id,
//              Imperfektion_Number/Id
// Ids:         Is_Einwirkung_Id_Exchangeable
// Iteration:   For_Each_Einwirkung, For_Each_Lastfallordner,
//              For_Each_Lastfall, For_Each_Lastobjekt
// Deletion:    Delete_Einwirkung, Delete_Lastfallordner, Delete_Lastfall,
//              Remove_Lastobjekte_Of_Lastfall/_Of_Einwirkung,
//              Remove_All_Lastobjekte, Lastobjekt_Matches_Key
// Categories:  Lastfall_Category, Lastfall_Category_For,
//              Lastfallordner_Category, Lastfallordner_Parent_Category,
//              Set_/Get_Ordner_Category_Hook
// Forwarders:  Einw_*_ParamHead, Einw_*_ParamBlock, Einw_ParamHead_Kind
#pragma once

#include <cstdio>

#include "vuklib/ptrarr.h"
#include "vuklib/vukparam.h"

struct Einwirkung;
struct Lastfallordner;
struct Lastfall;
struct Lastobjekt;

// --- Codes ------------------------------------------------------------------

// Action classes.
inline constexpr int kKlasseStaendig = 1;
inline constexpr int kKlasseVeraenderlich = 2;
inline constexpr int kKlasseAussergewoehnlich = 6;
inline constexpr int kKlasseErdbeben = 7;

// Action flag bits.
inline constexpr int kEinwirkungFlagOrdner = 0x1;          // always set in memory
inline constexpr int kEinwirkungFlagImperfektion = 0x2;    // the imperfection action
inline constexpr int kEinwirkungFlagEC2 = 0x10000;         // the action causes vibrations

// Folder kinds.
inline constexpr int kOrdnerGeteilt = 0;       // additive, divided section by section
inline constexpr int kOrdnerAdditiv = 1;
inline constexpr int kOrdnerAlternativ = 30;   // one of its load cases at a time
inline constexpr int kOrdnerBruecke = 1000;    // bridge-specific, named by the subtype

// Load-case category codes.
inline constexpr int kLastfallGeteilt = 0;
inline constexpr int kLastfallAdditiv = 1;
inline constexpr int kLastfallAlternativA = 30;
inline constexpr int kLastfallAlternativZ = 55;
inline constexpr int kLastfallImAlternativOrdner = 56;  // effective only, never stored
inline constexpr int kLastfallSumme = 98;               // "S" of the sum action
inline constexpr int kLastfallAbschnitt = 99;           // per-section load case of a nested action

// Imperfection n is load case 50000 + n.
inline constexpr int kImperfektionBase = 50000;

// The largest id of an action or load case (of an imperfection: its index)
// the exchange block EINWIRK-2003 can carry: its counts line holds the
// largest, and a larger one would not read back, so every editor round trip
// would be refused.
inline constexpr int kEinwirkungIdMax = 1000000;
inline bool Is_Einwirkung_Id_Exchangeable(int id) { return id <= kEinwirkungIdMax; }

// Bit of header types marking records not yet confirmed while an exchange
// block is read.
inline constexpr int kEinwMark = 0x10000000;

// --- Type operations and providers -----------------------------------------

// The operations of one type; one table serves all records of that type and
// is never owned by a record. An empty slot is skipped.
struct Einw_Type_Ops {
  int type_id;                                          // written into files
  void* (*create)(void* record);                        // fresh data for a record
  void (*free)(void* data, const Einw_Type_Ops* ops);   // releases data
  void* (*read)(FILE* file, void* record);              // data from the chapter text
  int (*write)(FILE* file, void* data, const Einw_Type_Ops* ops);  // nonzero: written
  // Action types: adds a copy of the load object's load to the load case
  // (fills the sum action); nonzero on success.
  int (*add_copy)(Lastobjekt* load, Lastfall* target);
  // Load-case types: builds the load case's nested action for a calculation.
  int (*prepare)(Lastfall* load_case);
};

using Einw_Type_Getter = const Einw_Type_Ops* (*)(int type_id);

// Four getters: action, folder, load-case and load types. A missing getter
// answers none.
struct Einw_Type_Provider {
  Einw_Type_Getter einwirkung;
  Einw_Type_Getter ordner;
  Einw_Type_Getter lastfall;
  Einw_Type_Getter lastobjekt;
};

// The provider the creators and readers ask (the host's at start).
const Einw_Type_Provider* Get_Einw_Type_Provider();
// Makes provider the active one (NULL: the host's) and returns the previous.
const Einw_Type_Provider* Set_Einw_Type_Provider(const Einw_Type_Provider* provider);
// The provider the writers ask while set (NULL normally).
const Einw_Type_Provider* Get_Einw_Write_Provider();
const Einw_Type_Provider* Set_Einw_Write_Provider(const Einw_Type_Provider* provider);
// The settable set of four default getters: copied out, or set from the
// caller's table (NULL: the host's four). The active provider does not
// consult it; Copy_Einwirkungen takes its load getter when its provider has
// none.
void Get_Einw_Type_Defaults(Einw_Type_Provider* out);
void Set_Einw_Type_Defaults(const Einw_Type_Provider* defaults);
// A provider whose four getters answer none: records made under it carry no
// type operations and no data.
const Einw_Type_Provider* Einw_Null_Type_Provider();

// Puts the active (or write) provider back when it goes.
class Einw_Provider_Guard {
 public:
  explicit Einw_Provider_Guard(const Einw_Type_Provider* provider)
      : previous_(provider ? Set_Einw_Type_Provider(provider) : Get_Einw_Type_Provider()) {}
  ~Einw_Provider_Guard() { Set_Einw_Type_Provider(previous_); }
  Einw_Provider_Guard(const Einw_Provider_Guard&) = delete;
  Einw_Provider_Guard& operator=(const Einw_Provider_Guard&) = delete;

 private:
  const Einw_Type_Provider* previous_;
};
class Einw_Write_Provider_Guard {
 public:
  explicit Einw_Write_Provider_Guard(const Einw_Type_Provider* provider)
      : previous_(Set_Einw_Write_Provider(provider)) {}
  ~Einw_Write_Provider_Guard() { Set_Einw_Write_Provider(previous_); }
  Einw_Write_Provider_Guard(const Einw_Write_Provider_Guard&) = delete;
  Einw_Write_Provider_Guard& operator=(const Einw_Write_Provider_Guard&) = delete;

 private:
  const Einw_Type_Provider* previous_;
};

// --- Records ----------------------------------------------------------------

// Every record with a header begins with it, so lists of them can be
// searched by header alone.
struct Einwirkungen {
  PtrArr actions{};          // Einwirkung, owned, in display order
  Einwirkung* sum = nullptr;  // "Summe ständige Lasten" while a calculation prepares
};

struct Einwirkung {
  VUKParam head{};  // type 0 permanent, 1 any other
  int flags = 0;    // kEinwirkungFlag*
  int action_class = 0;  // kKlasse*: 1..7
  int subclass = 0;      // variable 1..11, restraint 9..11, special 1000000..1000005
  int code_word = 0;     // load-duration class (bits 0..3), defaults flag (bit 24)
  PtrArr load_cases{};   // Lastfall, owned
  const Einw_Type_Ops* ops = nullptr;
  void* data = nullptr;  // owned through ops
  PtrArr folders{};      // Lastfallordner, owned
};

struct Lastfallordner {
  VUKParam head{};  // type: the folder kind
  int subtype = 0;  // kept unchanged (bridge folder type for kind 1000)
  Einwirkung* action = nullptr;
  Lastfallordner* parent = nullptr;
  const Einw_Type_Ops* ops = nullptr;
  void* data = nullptr;
};

struct Lastfall {
  VUKParam head{};  // type: the category code
  Einwirkung* action = nullptr;
  Lastfallordner* folder = nullptr;
  Einwirkung* nested = nullptr;  // owned, built for a calculation
  PtrArr objects{};              // Lastobjekt, owned
  const Einw_Type_Ops* ops = nullptr;
  void* data = nullptr;
  int param_kind = 0;  // 0 or 1 without block, 2 with one
  VUKParamBlock* params = nullptr;  // owned, present with kind 2
};

struct Lastobjekt {
  Lastfall* load_case = nullptr;
  const Einw_Type_Ops* ops = nullptr;  // load type 1 single load, 2 line load
  void* data = nullptr;                // the load record; none: empty
};

// The owning action of the load case; NULL for NULL.
inline Einwirkung* Lastfall_Einwirkung(const Lastfall* load_case) {
  return load_case ? load_case->action : nullptr;
}

// --- Creation and release ---------------------------------------------------

// An empty container; NULL when memory runs out.
Einwirkungen* New_Einwirkungen();
// Frees every action, the sum action and the container; returns NULL.
Einwirkungen* Free_Einwirkungen(Einwirkungen* container);
// A new action: flags 1, code word 0, type ops from the action getter, the
// given data or data made by the create slot. NULL when memory runs out
// (everything made so far released).
Einwirkung* Create_Einwirkung(int type, int action_class, int subclass, int number, int id, const char* name,
                              int type_id, void* data);
// Frees load cases, folders, type data, header and the record.
void Free_Einwirkung(Einwirkung* action);
// A new folder with the given links, not added to any list.
Lastfallordner* Create_Lastfallordner(int type, int subtype, int number, int id, const char* name, int type_id,
                                      void* data, Einwirkung* action, Lastfallordner* parent);
void Free_Lastfallordner(Lastfallordner* folder);
// A new load case with the given links: no nested action, no load objects,
// parameter kind 0; not added to any list.
Lastfall* Create_Lastfall(int category, int number, int id, const char* name, int type_id, void* data,
                          Einwirkung* action, Lastfallordner* folder);
// Frees the nested action, the load objects, header, block, data, record.
void Free_Lastfall(Lastfall* load_case);
// A new load object owned by the load case (not added to its list).
Lastobjekt* New_Lastobjekt(int type_id, void* data, Lastfall* load_case);
void Free_Lastobjekt(Lastobjekt* load);
// Finds the load object in its load case's list, removes and frees it; one
// that is not found is left alone.
void Remove_Lastobjekt(Lastobjekt* load);

// Create and append, setting the owner link; NULL (the new record freed)
// when either fails.
Einwirkung* Add_New_Einwirkung(Einwirkungen* container, int type, int action_class, int subclass, int number,
                               int id, const char* name, int type_id, void* data);
Lastfallordner* Add_New_Lastfallordner(Einwirkung* action, int type, int subtype, int number, int id,
                                       const char* name, int type_id, void* data, Lastfallordner* parent);
Lastfall* Add_New_Lastfall(Einwirkung* action, int category, int number, int id, const char* name, int type_id,
                           void* data, Lastfallordner* folder);
Lastobjekt* Add_New_Lastobjekt(Lastfall* load_case, int type_id, void* data);

// Sets the parameter kind; with a block the load case's block becomes a copy
// of it, without one the load case has none. 0 when the copy fails (the load
// case then has none), else 1 (also for a NULL load case).
int Set_Lastfall_Params(Lastfall* load_case, int kind, const VUKParamBlock* block);

// --- Lists of header records ------------------------------------------------

// Appends; 1 when the item landed behind the last one, 0 for a NULL list or
// item. The item's owner link is not touched.
int List_Append(PtrArr* list, void* item);
// Removes and returns the item at index; NULL outside 0..count-1.
void* List_Remove_At(PtrArr* list, int index);
int List_Count(const PtrArr* list);
// Index of the item by identity; -1 when absent.
int List_Index_Of(const PtrArr* list, const void* item);
void* List_Get(const PtrArr* list, int index);
// Inserts before index 0..count (count appends); 0 for a bad index.
int List_Insert_At(PtrArr* list, int index, void* item);
// Exchanges two items, both in 0..count-1; 1, or 0 for a bad index.
int List_Swap(PtrArr* list, int i, int j);
// First item whose header number / id / name (exact bytes; no name never
// matches) equals the key.
void* List_Find_By_Number(const PtrArr* list, int number);
void* List_Find_By_Id(const PtrArr* list, int id);
void* List_Find_By_Name(const PtrArr* list, const char* name);
// Sorts ascending by header number / id, keeping the order of equal keys;
// missing entries go last.
void List_Sort_By_Number(PtrArr* list);
void List_Sort_By_Id(PtrArr* list);

// Actions of a container.
int Add_Einwirkung(Einwirkungen* container, Einwirkung* action);
Einwirkung* Remove_Einwirkung_At(Einwirkungen* container, int index);
int Count_Einwirkungen(const Einwirkungen* container);
int Index_Of_Einwirkung(const Einwirkungen* container, const Einwirkung* action);
Einwirkung* Get_Einwirkung(const Einwirkungen* container, int index);
int Insert_Einwirkung_At(Einwirkungen* container, int index, Einwirkung* action);
int Swap_Einwirkungen(Einwirkungen* container, int i, int j);
Einwirkung* Find_Einwirkung_By_Number(const Einwirkungen* container, int number);
Einwirkung* Find_Einwirkung_By_Id(const Einwirkungen* container, int id);
Einwirkung* Find_Einwirkung_By_Name(const Einwirkungen* container, const char* name);
void Sort_Einwirkungen(Einwirkungen* container);

// Load cases of an action.
int Add_Lastfall(Einwirkung* action, Lastfall* load_case);
Lastfall* Remove_Lastfall_At(Einwirkung* action, int index);
int Count_Lastfaelle_Of_Einwirkung(const Einwirkung* action);
int Index_Of_Lastfall(const Einwirkung* action, const Lastfall* load_case);
Lastfall* Get_Lastfall(const Einwirkung* action, int index);
int Insert_Lastfall_At(Einwirkung* action, int index, Lastfall* load_case);
int Swap_Lastfaelle(Einwirkung* action, int i, int j);
Lastfall* Find_Lastfall_Of_Einwirkung_By_Number(const Einwirkung* action, int number);
Lastfall* Find_Lastfall_Of_Einwirkung_By_Id(const Einwirkung* action, int id);
Lastfall* Find_Lastfall_Of_Einwirkung_By_Name(const Einwirkung* action, const char* name);
void Sort_Lastfaelle(Einwirkung* action);

// Folders of an action.
int Add_Lastfallordner(Einwirkung* action, Lastfallordner* folder);
Lastfallordner* Remove_Lastfallordner_At(Einwirkung* action, int index);
int Count_Lastfallordner(const Einwirkung* action);
int Index_Of_Lastfallordner(const Einwirkung* action, const Lastfallordner* folder);
Lastfallordner* Get_Lastfallordner(const Einwirkung* action, int index);
int Insert_Lastfallordner_At(Einwirkung* action, int index, Lastfallordner* folder);
int Swap_Lastfallordner(Einwirkung* action, int i, int j);
Lastfallordner* Find_Lastfallordner_By_Number(const Einwirkung* action, int number);
Lastfallordner* Find_Lastfallordner_By_Id(const Einwirkung* action, int id);
Lastfallordner* Find_Lastfallordner_By_Name(const Einwirkung* action, const char* name);
void Sort_Lastfallordner(Einwirkung* action);

// Load objects of a load case.
int Add_Lastobjekt(Lastfall* load_case, Lastobjekt* load);
Lastobjekt* Remove_Lastobjekt_At(Lastfall* load_case, int index);
int Count_Lastobjekte(const Lastfall* load_case);
int Index_Of_Lastobjekt(const Lastfall* load_case, const Lastobjekt* load);
Lastobjekt* Get_Lastobjekt(const Lastfall* load_case, int index);
int Insert_Lastobjekt_At(Lastfall* load_case, int index, Lastobjekt* load);
int Swap_Lastobjekte(Lastfall* load_case, int i, int j);

// --- Lookups over the whole container ---------------------------------------

// Number of load cases of all actions.
int Count_Lastfaelle(const Einwirkungen* container);
// The i-th load case counting through the actions and their load cases in
// list order; NULL outside the range. Overall_Index_Of_Lastfall is its
// inverse (-1 when absent).
Lastfall* Get_Lastfall_By_Index(const Einwirkungen* container, int index);
int Overall_Index_Of_Lastfall(const Einwirkungen* container, const Lastfall* load_case);
// First load case with that number / id in the same order (imperfections too).
Lastfall* Find_Lastfall_By_Number(const Einwirkungen* container, int number);
Lastfall* Find_Lastfall_By_Id(const Einwirkungen* container, int id);
// Largest number / id of the actions without the imperfection flag; 0 when
// none, never negative.
int Max_Einwirkung_Number(const Einwirkungen* container);
int Max_Einwirkung_Id(const Einwirkungen* container);
// Largest number of the ordinary load cases (number at most 50000) of all
// actions; largest id of those of the actions without the imperfection
// flag; and both within one action. 0 when none, never negative.
int Max_Lastfall_Number(const Einwirkungen* container);
int Max_Lastfall_Id(const Einwirkungen* container);
int Max_Lastfall_Number_Of_Einwirkung(const Einwirkung* action);
int Max_Lastfall_Id_Of_Einwirkung(const Einwirkung* action);

// --- Imperfections ----------------------------------------------------------

// True when the load case's number is above 50000.
bool Is_Imperfektion_Lastfall(const Lastfall* load_case);
// number - 50000 (id - 50000) for an imperfection load case, else -1.
int Imperfektion_Index_Of_Number(const Lastfall* load_case);
int Imperfektion_Index_Of_Id(const Lastfall* load_case);
// Number and id of imperfection n: n + 50000.
int Imperfektion_Number(int n);
int Imperfektion_Id(int n);

// --- Iteration --------------------------------------------------------------

// position: the iterator's indices (see each iterator).
using Einwirkung_Callback = int (*)(Einwirkung* action, int* position, void* user);
using Lastfallordner_Callback = int (*)(Lastfallordner* folder, int* position, void* user);
using Lastfall_Callback = int (*)(Lastfall* load_case, int* position, void* user);
using Lastobjekt_Callback = int (*)(Lastobjekt* load, int* position, void* user);

// Flags of For_Each_Lastobjekt.
inline constexpr int kLastobjektOwnToo = 1;    // with 2: the own loads as well
inline constexpr int kLastobjektNested = 2;    // loads of nested actions instead of the own ones
inline constexpr int kLastobjektPermanentToo = 4;  // with 8: permanent actions as well
inline constexpr int kLastobjektSumFirst = 8;  // the sum action first, then not the permanent actions

// Position {action index}.
int For_Each_Einwirkung(Einwirkungen* container, Einwirkung_Callback callback, void* user);
// Position {action index, folder index}.
int For_Each_Lastfallordner(Einwirkungen* container, Lastfallordner_Callback callback, void* user);
// Position {action index, load-case index}.
int For_Each_Lastfall(Einwirkungen* container, Lastfall_Callback callback, void* user);
// Position {action index (-1 for the sum action), load-case index,
// load-object index, nested load-case index, nested load-object index}; the
// nested indices are -1 for a load case's own loads.
int For_Each_Lastobjekt(Einwirkungen* container, Lastobjekt_Callback callback, void* user, int flags);

// --- Deletion ---------------------------------------------------------------

// Look the record up (folders and load cases in all actions), remove it from
// its list and free it; 1 when found, else 0. Links to a deleted folder are
// the caller's to clear first.
int Delete_Einwirkung(Einwirkungen* container, Einwirkung* action);
int Delete_Lastfallordner(Einwirkungen* container, Lastfallordner* folder);
int Delete_Lastfall(Einwirkungen* container, Lastfall* load_case);

// Key of Lastobjekt_Matches_Key.
struct Lastobjekt_Key {
  const Lastfall* load_case;
  const Einwirkung* action;
  int all;
};
// Callback of For_Each_Lastobjekt (user: a Lastobjekt_Key): -1 when the load
// object matches (every one with `all`, else that of the key's load case or
// of a load case of the key's action), 1 otherwise.
int Lastobjekt_Matches_Key(Lastobjekt* load, int* position, void* key);
// Remove and free the matching load objects, visiting them as
// For_Each_Lastobjekt does under flags: -1 when the last one examined was
// removed, 1 when kept, 0 when none was examined.
int Remove_Lastobjekte_Of_Lastfall(Einwirkungen* container, const Lastfall* load_case, int flags);
int Remove_Lastobjekte_Of_Einwirkung(Einwirkungen* container, const Einwirkung* action, int flags);
int Remove_All_Lastobjekte(Einwirkungen* container, int flags);

// --- Categories -------------------------------------------------------------

// The effective category: without folder the own code; in a folder of kind
// 0 the code 0, of kind 30 the code 56, of any other kind 1. 1 for NULL.
int Lastfall_Category(const Lastfall* load_case);
// The same; `key` is handed to the folder classification hook (0: none).
int Lastfall_Category_For(const Lastfall* load_case, const int* key);
// 30 for a folder of kind 30, else 1 (also for NULL).
int Lastfallordner_Category(const Lastfallordner* folder, int key);
// 56 when the folder's parent is of kind 30, else 1.
int Lastfallordner_Parent_Category(const Lastfallordner* folder);
// A hook that answers a folder kind in place of the folder's own; NULL: none
// (the program installs none). Set returns the previous hook.
using Ordner_Category_Hook = int (*)(const Lastfallordner* folder, int key);
Ordner_Category_Hook Set_Ordner_Category_Hook(Ordner_Category_Hook hook);
Ordner_Category_Hook Get_Ordner_Category_Hook();

// --- Forwarders of the header and block operations --------------------------

inline void Einw_Init_ParamHead(VUKParam* head) { Init_VUKParam(head); }
inline int Einw_Set_ParamHead(int type, int number, int id, const char* name, VUKParam* head) {
  return Set_VUKParam(type, number, id, name, head);
}
inline void Einw_Free_ParamHead(VUKParam* head) { Free_VUKParam(head); }
inline int Einw_Read_ParamHead(FILE* file, VUKParam* head) { return Read_VUKParam(file, head); }
inline int Einw_Write_ParamHead(FILE* file, const VUKParam* head) { return Write_VUKParam(file, head); }
inline void Einw_Set_ParamText(char* text, VUKParam* head) { Set_VUKParam_Text(text, head); }
inline void Einw_Init_ParamBlock(VUKParamBlock* block) { Init_VUKParamBlock(block); }
inline int Einw_Size_ParamBlock(VUKParamBlock* block, int ints, int doubles, int strings) {
  return Resize_VUKParamBlock(block, ints, doubles, strings);
}
inline void Einw_Free_ParamBlock(VUKParamBlock* block) { Free_VUKParamBlock(block); }
inline int Einw_Read_ParamBlock(FILE* file, int ints, int doubles, int strings, VUKParamBlock* block) {
  return Read_VUKParamBlock(file, ints, doubles, strings, block, 0);
}
inline int Einw_Write_ParamBlock(FILE* file, const VUKParamBlock* block) { return Write_VUKParamBlock(file, block); }
inline int Einw_ParamBlock_Has_Values(const VUKParamBlock* block) { return VUKParamBlock_Has_Values(block); }
inline int Einw_Copy_ParamBlock(VUKParamBlock* dst, const VUKParamBlock* src) {
  return Copy_VUKParamBlock(dst, src);
}
inline void Einw_Get_ParamBlock_Values(const VUKParamBlock* block, int* ints, int n_ints, double* doubles,
                                       int n_doubles) {
  Get_VUKParamBlock_Values(block, ints, n_ints, doubles, n_doubles);
}
// The low 4 bits of a header's type; 0 for NULL.
inline int Einw_ParamHead_Kind(const VUKParam* head) { return head ? head->type & 0xF : 0; }
