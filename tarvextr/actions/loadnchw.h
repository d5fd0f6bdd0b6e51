// The verification tree: what is to be verified for the component. The tree
// (Nachweise) holds verifications (Nachweis); a verification holds extreme
// sets (Extremierung), load collectives (Lastkollektiv) and collective
// groups (LastkollektivGruppe). An extreme set names actions or load cases
// whose results are enveloped with four factors each (f1, f2 the factor
// pair; f3, f4 its multipliers while the entry's action is not / is the
// leading one); a set with sub-sets stands for the envelope over them. A
// load collective names actions or load cases added with the product of two
// factors. A collective group yields load collectives through its group
// type. Entries point to records of the actions container and never own
// them.
//
// The tree, each verification and each group carry typed data through type
// tables (Nw_Type_Ops) handed out by a provider (Nw_Type_Provider): getter 0
// for the tree's parameter types (default: the general verification
// parameters, type 100), getter 1 for verification types, getter 2 for group
// types. Every operation accepts NULL records (0, -1 or NULL back).
//
// Records:     Nachweise, Nachweis, Extremierung, Extremierung_Entry,
//              Lastkollektiv, Lastkollektiv_Entry, LastkollektivGruppe
// Providers:   Nw_Type_Ops, Nw_Type_Provider, Get_/Set_Nw_Type_Provider,
//              Get_/Set_Nw_Write_Provider, Nw_Default_Type_Provider,
//              Nw_Export_Type_Provider, Set_/Save_Nw_Type_Defaults,
//              Nw_Provider_Guard, Nw_Write_Provider_Guard
// Create/free: New_/Create_/Free_Nachweise, Create_/Free_/Clear_Nachweis,
//              Create_/Free_Extremierung, Create_/Free_/Copy_Lastkollektiv,
//              Create_/Free_LastkollektivGruppe, Create_..._In
// Entries:     Add_/New_/Free_/Count_/Get_/Remove_ ... _Entry(ies),
//              Remove_..._Entries_Of
// Sub-sets:    Add_/Count_/Get_/Remove_Unterextremierung(en)
// Lists:       per list Add_, Remove_..._At, Count_, Index_Of_, Get_,
//              Insert_..._At, Swap_, Find_..._By_Number/Id/Name, Sort_;
//              Sort_Nachweise_By_Id; Remove_Extremierung,
//              Remove_Lastkollektiv, Remove_LastkollektivGruppe
// Groups:      Count_/Get_/Find_Gruppe_Lastkollektiv(e), Get_Gruppe_Flags,
//              Gruppe_Remove_References, Count_Nachweis(e)_Gruppen_Lastkollektive
// State:       Is_/Set_Nachweis_Active, Extremierung_/Lastkollektiv_Is_
//              Accidental/Earthquake, Count_Nachweis(e)_Items,
//              Count_Nachweis_Subset_Items, Format_Extremierung_Path,
//              Max_Points_Gruppe/Nachweis/Nachweise
// Walks:       For_Each_Nachweis, Remove_Nachweis_References
#pragma once

#include <cstdio>

#include "tarvextr/actions/loadcase.h"
#include "vuklib/ptrarr.h"
#include "vuklib/vukparam.h"

struct Nachweise;
struct Nachweis;
struct Extremierung;
struct Lastkollektiv;
struct LastkollektivGruppe;

// --- Codes ------------------------------------------------------------------

// Kinds of entries (and the low 16 bits of a set's or collective's type).
inline constexpr int kLastkollektiv_Einwirkung = 1;
inline constexpr int kLastkollektiv_Lastfall = 2;

// Verification type bits.
inline constexpr int kNachweis_Inactive = 0x1000;
inline constexpr int kNachweis_Gruppen = 0x10000000;  // groups follow in the text; set on every new one

// Extreme-set and collective type bits.
inline constexpr int kExtr_Leitend_Only = 0x10000;  // with a leader only permanent actions and the leader
inline constexpr int kExtr_Standard = 0x20000;      // made by the program
inline constexpr int kExtr_Gruppe = 0x40000;        // the set of a collective group
inline constexpr int kExtr_Flagword = 0x80000;      // in the text: a flags word follows
inline constexpr int kExtr_Accidental = 0x100000;
inline constexpr int kExtr_Earthquake = 0x200000;

// --- Type operations and providers -----------------------------------------

// The operations of one type; the host owns the tables. `owner` is the
// tree, the verification or the group the data belongs to; `actions` (group
// types only) resolves numbers when reading.
struct Nw_Type_Ops {
  int type_id;
  void* (*create)(void* owner);
  void (*free)(void* data, const Nw_Type_Ops* ops);
  void* (*read)(FILE* file, void* owner, Einwirkungen* actions);
  int (*write)(FILE* file, void* owner, void* data, const Nw_Type_Ops* ops);  // nonzero: written
  // Group types: drop what points to the action or load case; the number of
  // load collectives the group yields and one of them (0-based); flags
  // (bit 0: it yields collectives through count and get).
  void (*remove_references)(LastkollektivGruppe* group, void* target, const Nw_Type_Ops* ops);
  int (*count)(LastkollektivGruppe* group, const Nw_Type_Ops* ops);
  Lastkollektiv* (*get)(LastkollektivGruppe* group, int index, const Nw_Type_Ops* ops);
  int (*flags)(LastkollektivGruppe* group, const Nw_Type_Ops* ops);
};

using Nw_Type_Getter = const Nw_Type_Ops* (*)(int type_id);

struct Nw_Type_Provider {
  Nw_Type_Getter parameter;  // 0: tree parameter types
  Nw_Type_Getter nachweis;   // 1: verification types
  Nw_Type_Getter gruppe;     // 2: collective-group types
};

// The default provider: parameter type 100 for every id; no verification
// types until the host's are built; group types 0 (explicit) and 100
// (generation rules).
const Nw_Type_Provider* Nw_Default_Type_Provider();
// The export's provider: no parameter and verification data; every group as
// the explicit list of its collectives.
const Nw_Type_Provider* Nw_Export_Type_Provider();
// The provider in use (the default at start); a getter missing from it
// counts as the default one. Set returns the previous one (NULL: default).
const Nw_Type_Provider* Get_Nw_Type_Provider();
const Nw_Type_Provider* Set_Nw_Type_Provider(const Nw_Type_Provider* provider);
// The provider for writing (NULL normally: the records' own tables); while
// set, a missing getter or a NULL answer means no typed data is written.
const Nw_Type_Provider* Get_Nw_Write_Provider();
const Nw_Type_Provider* Set_Nw_Write_Provider(const Nw_Type_Provider* provider);
// The settable triple of default getters (NULL restores the defaults), and
// a copy of it.
void Set_Nw_Type_Defaults(const Nw_Type_Provider* defaults);
void Save_Nw_Type_Defaults(Nw_Type_Provider* out);

// The table the provider in use answers for a getter and type id.
const Nw_Type_Ops* Nw_Parameter_Type(int type_id);
const Nw_Type_Ops* Nw_Nachweis_Type(int type_id);
const Nw_Type_Ops* Nw_Gruppe_Type(int type_id);

class Nw_Provider_Guard {
 public:
  explicit Nw_Provider_Guard(const Nw_Type_Provider* provider)
      : previous_(provider ? Set_Nw_Type_Provider(provider) : Get_Nw_Type_Provider()) {}
  ~Nw_Provider_Guard() { Set_Nw_Type_Provider(previous_); }
  Nw_Provider_Guard(const Nw_Provider_Guard&) = delete;
  Nw_Provider_Guard& operator=(const Nw_Provider_Guard&) = delete;

 private:
  const Nw_Type_Provider* previous_;
};
class Nw_Write_Provider_Guard {
 public:
  explicit Nw_Write_Provider_Guard(const Nw_Type_Provider* provider)
      : previous_(provider ? Set_Nw_Write_Provider(provider) : Get_Nw_Write_Provider()) {}
  ~Nw_Write_Provider_Guard() { Set_Nw_Write_Provider(previous_); }
  Nw_Write_Provider_Guard(const Nw_Write_Provider_Guard&) = delete;
  Nw_Write_Provider_Guard& operator=(const Nw_Write_Provider_Guard&) = delete;

 private:
  const Nw_Type_Provider* previous_;
};

// --- Records ----------------------------------------------------------------

struct Nachweise {
  VUKParam head{};
  PtrArr items{};  // Nachweis, owned
  int param_type_id = 0;
  const Nw_Type_Ops* param_ops = nullptr;
  void* param = nullptr;  // owned through param_ops
};

struct Nachweis {
  VUKParam head{};  // type: kNachweis_* bits; bits 0..2 has sets / collectives / groups
  PtrArr sets{};         // Extremierung, owned
  PtrArr collectives{};  // Lastkollektiv, owned
  PtrArr groups{};       // LastkollektivGruppe, owned
  int type_id = 0;       // the verification kind in a run's input file
  const Nw_Type_Ops* ops = nullptr;
  void* nwdata = nullptr;  // owned through ops
};

struct Extremierung_Entry {
  int kind = 0;             // 1 action, 2 load case
  void* target = nullptr;   // the Einwirkung or Lastfall
  double f1 = 0.0, f2 = 0.0;  // the factor pair
  double f3 = 0.0;          // its multiplier while the entry's action is not leading
  double f4 = 0.0;          // its multiplier while it is
  Extremierung* owner = nullptr;
};

struct Extremierung {
  VUKParam head{};  // type: entry kind (low 16 bits) and kExtr_* bits
  VUKParamBlock params{};  // 10 ints, 10 doubles
  PtrArr entries{};        // Extremierung_Entry, owned
  Nachweis* verification = nullptr;
  PtrArr subsets{};  // Extremierung, owned
  Extremierung* parent = nullptr;
};

struct Lastkollektiv_Entry {
  int kind = 0;            // 1 action, 2 load case
  void* target = nullptr;  // the Einwirkung or Lastfall
  double f1 = 0.0, f2 = 0.0;  // the target enters with f1 * f2
  Lastkollektiv* owner = nullptr;
};

struct Lastkollektiv {
  VUKParam head{};  // type: entry kind (low 16 bits) and kExtr_* bits
  VUKParamBlock params{};
  PtrArr entries{};  // Lastkollektiv_Entry, owned
  Nachweis* verification = nullptr;
  LastkollektivGruppe* group = nullptr;  // for collectives a group yields
};

struct LastkollektivGruppe {
  VUKParam head{};
  Nachweis* verification = nullptr;
  int type_id = 0;  // 0 explicit group, 100 generation rules
  const Nw_Type_Ops* ops = nullptr;
  void* data = nullptr;            // owned through ops
  Extremierung* set = nullptr;     // the group's extreme set, owned
};

// --- Creation and release ---------------------------------------------------

// An empty tree with the parameter type of id 0 and data its create makes.
Nachweise* New_Nachweise();
// The same with a header; data NULL: made by the type's create.
Nachweise* Create_Nachweise(int type, int number, int id, const char* name, int param_type_id, void* param);
// Frees every verification, the parameter data, the header and the tree.
void Free_Nachweise(Nachweise* tree);
// A new verification: type | kNachweis_Gruppen, empty lists, type ops from
// getter 1, the data given or made by the type's create.
Nachweis* Create_Nachweis(int type, int number, int id, const char* name, int type_id, void* data);
void Free_Nachweis(Nachweis* verification);
// Frees all extreme sets, collectives and groups (last first) and empties
// the lists.
void Clear_Nachweis(Nachweis* verification);
// Header, parameter block sized 10/10/0, empty lists, no links.
Extremierung* Create_Extremierung(int type, int number, int id, const char* name);
void Free_Extremierung(Extremierung* set);
Lastkollektiv* Create_Lastkollektiv(int type, int number, int id, const char* name);
void Free_Lastkollektiv(Lastkollektiv* collective);
// A copy (without the comment text) with the same links, in no list; NULL
// when an entry has no target or memory runs out.
Lastkollektiv* Copy_Lastkollektiv(const Lastkollektiv* collective);
// Header, type ops from getter 2, the group's extreme set (type 0x40000,
// same number, id and name), the data given or made by the type's create.
LastkollektivGruppe* Create_LastkollektivGruppe(int type, int number, int id, const char* name, int type_id,
                                                void* data);
void Free_LastkollektivGruppe(LastkollektivGruppe* group);
// Create, append to the owner and set the owning link; NULL (nothing left)
// when either fails.
Nachweis* Create_Nachweis_In(Nachweise* tree, int type, int number, int id, const char* name, int type_id,
                             void* data);
Extremierung* Create_Extremierung_In(Nachweis* verification, int type, int number, int id, const char* name);
Lastkollektiv* Create_Lastkollektiv_In(Nachweis* verification, int type, int number, int id, const char* name);
LastkollektivGruppe* Create_LastkollektivGruppe_In(Nachweis* verification, int type, int number, int id,
                                                   const char* name, int type_id, void* data);

// --- Entries ----------------------------------------------------------------

// Appends a new entry; 1, or 0 when the owner or the target is NULL.
int Add_Extremierung_Entry(Extremierung* set, int kind, void* target, double f1, double f2, double f3, double f4);
int Add_Lastkollektiv_Entry(Lastkollektiv* collective, int kind, void* target, double f1, double f2);
// An entry owned by the set / collective but not appended; NULL when the
// owner or target is NULL.
Extremierung_Entry* New_Extremierung_Entry(Extremierung* set, int kind, void* target, double f1, double f2,
                                           double f3, double f4);
Lastkollektiv_Entry* New_Lastkollektiv_Entry(Lastkollektiv* collective, int kind, void* target, double f1,
                                             double f2);
void Free_Extremierung_Entry(Extremierung_Entry* entry);
void Free_Lastkollektiv_Entry(Lastkollektiv_Entry* entry);
int Count_Extremierung_Entries(const Extremierung* set);
Extremierung_Entry* Get_Extremierung_Entry(const Extremierung* set, int index);
int Count_Lastkollektiv_Entries(const Lastkollektiv* collective);
Lastkollektiv_Entry* Get_Lastkollektiv_Entry(const Lastkollektiv* collective, int index);
// Frees every entry whose target is the given one (from the last to the
// first).
void Remove_Extremierung_Entries_Of(Extremierung* set, const void* target);
void Remove_Lastkollektiv_Entries_Of(Lastkollektiv* collective, const void* target);
// Frees the first entry that is the given one.
void Remove_Extremierung_Entry(Extremierung* set, Extremierung_Entry* entry);
void Remove_Lastkollektiv_Entry(Lastkollektiv* collective, Lastkollektiv_Entry* entry);

// --- Sub-sets ---------------------------------------------------------------

// Appends and sets the parent link; 0 (the sub-set freed) when the append
// fails.
int Add_Unterextremierung(Extremierung* set, Extremierung* subset);
int Count_Unterextremierungen(const Extremierung* set);
Extremierung* Get_Unterextremierung(const Extremierung* set, int index);
// Takes the sub-set out and frees it.
void Remove_Unterextremierung(Extremierung* set, Extremierung* subset);

// --- Lists of a tree and a verification -------------------------------------

// As the List_* operations of the actions container; the add operations do
// not set the owning link.
int Add_Nachweis(Nachweise* tree, Nachweis* verification);
Nachweis* Remove_Nachweis_At(Nachweise* tree, int index);
int Count_Nachweise(const Nachweise* tree);
int Index_Of_Nachweis(const Nachweise* tree, const Nachweis* verification);
Nachweis* Get_Nachweis(const Nachweise* tree, int index);
int Insert_Nachweis_At(Nachweise* tree, int index, Nachweis* verification);
int Swap_Nachweise(Nachweise* tree, int i, int j);
Nachweis* Find_Nachweis_By_Number(const Nachweise* tree, int number);
Nachweis* Find_Nachweis_By_Id(const Nachweise* tree, int id);
Nachweis* Find_Nachweis_By_Name(const Nachweise* tree, const char* name);
void Sort_Nachweise(Nachweise* tree);
void Sort_Nachweise_By_Id(Nachweise* tree);

int Add_Extremierung(Nachweis* verification, Extremierung* set);
Extremierung* Remove_Extremierung_At(Nachweis* verification, int index);
int Count_Extremierungen(const Nachweis* verification);
int Index_Of_Extremierung(const Nachweis* verification, const Extremierung* set);
Extremierung* Get_Extremierung(const Nachweis* verification, int index);
int Insert_Extremierung_At(Nachweis* verification, int index, Extremierung* set);
int Swap_Extremierungen(Nachweis* verification, int i, int j);
Extremierung* Find_Extremierung_By_Number(const Nachweis* verification, int number);
Extremierung* Find_Extremierung_By_Id(const Nachweis* verification, int id);
Extremierung* Find_Extremierung_By_Name(const Nachweis* verification, const char* name);
void Sort_Extremierungen(Nachweis* verification);

int Add_Lastkollektiv(Nachweis* verification, Lastkollektiv* collective);
Lastkollektiv* Remove_Lastkollektiv_At(Nachweis* verification, int index);
int Count_Lastkollektive(const Nachweis* verification);
int Index_Of_Lastkollektiv(const Nachweis* verification, const Lastkollektiv* collective);
Lastkollektiv* Get_Lastkollektiv(const Nachweis* verification, int index);
int Insert_Lastkollektiv_At(Nachweis* verification, int index, Lastkollektiv* collective);
int Swap_Lastkollektive(Nachweis* verification, int i, int j);
Lastkollektiv* Find_Lastkollektiv_By_Number(const Nachweis* verification, int number);
Lastkollektiv* Find_Lastkollektiv_By_Id(const Nachweis* verification, int id);
Lastkollektiv* Find_Lastkollektiv_By_Name(const Nachweis* verification, const char* name);
void Sort_Lastkollektive(Nachweis* verification);

int Add_LastkollektivGruppe(Nachweis* verification, LastkollektivGruppe* group);
LastkollektivGruppe* Remove_LastkollektivGruppe_At(Nachweis* verification, int index);
int Count_LastkollektivGruppen(const Nachweis* verification);
int Index_Of_LastkollektivGruppe(const Nachweis* verification, const LastkollektivGruppe* group);
LastkollektivGruppe* Get_LastkollektivGruppe(const Nachweis* verification, int index);
int Insert_LastkollektivGruppe_At(Nachweis* verification, int index, LastkollektivGruppe* group);
int Swap_LastkollektivGruppen(Nachweis* verification, int i, int j);
LastkollektivGruppe* Find_LastkollektivGruppe_By_Number(const Nachweis* verification, int number);
LastkollektivGruppe* Find_LastkollektivGruppe_By_Id(const Nachweis* verification, int id);
LastkollektivGruppe* Find_LastkollektivGruppe_By_Name(const Nachweis* verification, const char* name);
void Sort_LastkollektivGruppen(Nachweis* verification);

// Search from the last item to the first for that very record; when found,
// take it out and free it.
void Remove_Extremierung(Nachweis* verification, Extremierung* set);
void Remove_Lastkollektiv(Nachweis* verification, Lastkollektiv* collective);
void Remove_LastkollektivGruppe(Nachweis* verification, LastkollektivGruppe* group);

// --- Collective groups ------------------------------------------------------

// The type's count; 0 without one.
int Count_Gruppe_Lastkollektive(LastkollektivGruppe* group);
// The type's get for index >= 0; NULL otherwise.
Lastkollektiv* Get_Gruppe_Lastkollektiv(LastkollektivGruppe* group, int index);
// The first collective of the group with that number; NULL when the type
// lacks count or get.
Lastkollektiv* Find_Gruppe_Lastkollektiv_By_Number(LastkollektivGruppe* group, int number);
// The type's flags; 0 without.
int Get_Gruppe_Flags(LastkollektivGruppe* group);
// The type's remove-references with the target (both not NULL).
void Gruppe_Remove_References(LastkollektivGruppe* group, void* target);
// Sums of Count_Gruppe_Lastkollektive over a verification / the tree.
int Count_Nachweis_Gruppen_Lastkollektive(const Nachweis* verification);
int Count_Nachweise_Gruppen_Lastkollektive(const Nachweise* tree);

// --- State and counts -------------------------------------------------------

// 1 when bit 0x1000 is clear; 0 when set or NULL.
int Is_Nachweis_Active(const Nachweis* verification);
// Clears bit 0x1000 for active, sets it otherwise; the previous state.
int Set_Nachweis_Active(Nachweis* verification, int active);
int Extremierung_Is_Accidental(const Extremierung* set);
int Extremierung_Is_Earthquake(const Extremierung* set);
int Lastkollektiv_Is_Accidental(const Lastkollektiv* collective);
int Lastkollektiv_Is_Earthquake(const Lastkollektiv* collective);

// Flags of Count_Nachweis_Items.
inline constexpr int kCount_Extremierungen = 0x1;
inline constexpr int kCount_Lastkollektive = 0x2;
inline constexpr int kCount_Gruppen = 0x4;
inline constexpr int kCount_Unterextremierungen = 0x1000;

// The counts the flags select: 1 extreme sets, 2 collectives, 4 groups;
// 0x1000 adds for every set with two or more sub-sets their number - 1.
int Count_Nachweis_Items(const Nachweis* verification, int flags);
// That sub-set part alone.
int Count_Nachweis_Subset_Items(const Nachweis* verification);
int Count_Nachweise_Items(const Nachweise* tree, int flags);
// Writes the numbers of the set's ancestors from the top down to the set,
// joined by "/" (1/3/2), at most size - 1 characters, never a cut number
// (the path ends before a number that does not fit whole). The empty text
// for a NULL set; nothing for a NULL buffer or a size below 1. Returns the
// length written.
int Format_Extremierung_Path(char* buffer, int size, const Extremierung* set);
// How many result points fit into 2147483640 bytes with c doubles and one
// int per point (c from the group's collective count and a, b); the
// verification and tree forms take the minimum over their groups
// (2147483640 without groups).
int Max_Points_Gruppe(LastkollektivGruppe* group, int a, int b);
int Max_Points_Nachweis(const Nachweis* verification, int a, int b);
int Max_Points_Nachweise(const Nachweise* tree, int a, int b);

// --- Walks ------------------------------------------------------------------

// callback(verification, index, user) for index 0 upward; the callback may
// change the index. 0 stops (returned); -1 takes out and frees the
// verification at the (changed) index and goes on there; else the next
// index. The last result (0 for an empty tree).
using Nachweis_Callback = int (*)(Nachweis* verification, int* index, void* user);
int For_Each_Nachweis(Nachweise* tree, Nachweis_Callback callback, void* user);
// Frees in every verification the entries of the extreme sets (first those
// of their sub-sets), then of the collectives, whose target is the action or
// load case, and lets every group drop its references to it. Call it before
// freeing an action or load case the tree may name.
void Remove_Nachweis_References(Nachweise* tree, void* target);
