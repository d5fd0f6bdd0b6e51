// Collective groups: the two group types of the program. An explicit group
// (type 0) holds a list of load collectives; the run's input file writes
// every group in this form. A rule group (type 100) holds a generation rule
// (Lk_Generierungsregel) whose load collectives the verification management
// generates on first demand through the scratch file LGRP.TMP; they are then
// kept in the rule record as an explicit list.
//
// Text of an explicit group: " %d /" the count; per collective number,
// flags value (1 for action entries, +256 accidental, +512 earthquake),
// entry count, 'name' and " /"; per entry the target's number, f2 and f1.
//
//   Lk_Gruppe_Liste, Lk_Generierungsregel, Lk_Generierung_Vorlage
//   Lk_Gruppe_Liste_Type, Lk_Generierungsregel_Type, Lk_Gruppe_Type
//   New_Lk_Gruppe_Liste(_Sized), Free_Lk_Gruppe_Liste(_Op),
//   Count_/Get_Lk_Gruppe_Liste, Add_Lk_Gruppe_Lastkollektiv,
//   Read_/Write_Lk_Gruppe_Liste
//   Create_Generated_LastkollektivGruppe(_In), New_Lk_Generierungsregel_Sized,
//   Resize_/Free_Lk_Generierungsregel(_Op), Read_/Write_Lk_Generierungsregel,
//   Get_Gruppe_Generierungsregel, Get_Gruppe_Generated_Liste,
//   Generate_Gruppe_Lastkollektive, Count_/Get_Generated_Lastkollektiv(e),
//   Count_Gruppe_Lastkollektive_Present, Set_Gruppe_Generierung_Hand_Over
#pragma once

#include <cstdio>

#include "tarvextr/actions/loadnchw.h"
#include "vuklib/ptrarr.h"

inline constexpr int kGruppe_Liste = 0;
inline constexpr int kGruppe_Regel = 100;

// The data of an explicit group.
struct Lk_Gruppe_Liste {
  int type_id;      // 0: the operations check it before they touch the list
  PtrArr collectives;  // Lastkollektiv, owned
};

struct Lk_Regel_Zeile {
  int kind;    // object kind 1, 2 or 3
  int number;  // object number
  int value[2];
};

struct Lk_Faktor_Zeile {
  int word[2];
  float value[4];
};

// The data of a rule group; what the settings, rows and factor rows mean to
// the generation is the verification management's.
struct Lk_Generierungsregel {
  int type_id = kGruppe_Regel;
  int version = 4;
  int state = 0;       // bit 0: the load collectives have been generated
  int generated = 0;   // their number
  int first_setting = 0;
  int n_rules = 0;
  int superposition = -1;  // 0 DIN 1055-100 ... 5 bridges (FB101)
  int nw_type = -1;
  int combination = -1;
  int switches[5] = {0, 0, 0, 1, 0};
  Lk_Regel_Zeile* rules = nullptr;
  int a = 0, b = 0, c = 0;  // lengths of the three lists of factor rows
  int further[2] = {1, 1};
  Lk_Faktor_Zeile* factors = nullptr;  // a + b + c rows
  Lk_Gruppe_Liste* list = nullptr;     // the generated collectives
};

// What the builders of the verification sets hand to a new rule group.
struct Lk_Generierung_Vorlage {
  int options;      // switches: bit 0, bit 1, bit 3; switch 4 = bit 2 clear; switch 5 = bit 4 clear
  int rules;        // lowest of bits 0..5: the superposition rule
  int nw_types;     // 0 with bit 0, else bit 1
  int combinations;  // 0: 1; bit 0: 0, bit 1: 1, bit 2: 2, else 1
  int a, b, c;
  int further[2];
  const Lk_Faktor_Zeile* rows_a;
  const Lk_Faktor_Zeile* rows_b;
  const Lk_Faktor_Zeile* rows_c;
  int n_rules;
  const Lk_Regel_Zeile* rule_rows;
};

// The type tables, and the default provider's group getter (0 explicit,
// 100 rules, else none).
const Nw_Type_Ops* Lk_Gruppe_Liste_Type();
const Nw_Type_Ops* Lk_Generierungsregel_Type();
const Nw_Type_Ops* Lk_Gruppe_Type(int type_id);

// --- Explicit groups --------------------------------------------------------

// An empty list record (NULL for a NULL group / when memory runs out).
void* New_Lk_Gruppe_Liste(void* group);
Lk_Gruppe_Liste* New_Lk_Gruppe_Liste_Sized(int capacity);
// Frees every collective (last first), the list and the record.
void Free_Lk_Gruppe_Liste(Lk_Gruppe_Liste* data);
// The same when the type ids match; else only the record.
void Free_Lk_Gruppe_Liste_Op(void* data, const Nw_Type_Ops* ops);
int Count_Lk_Gruppe_Liste(const Lk_Gruppe_Liste* data);
Lastkollektiv* Get_Lk_Gruppe_Liste(const Lk_Gruppe_Liste* data, int index);
// Appends to an explicit group with data and links the collective to the
// group's verification and the group; 1, or 0.
int Add_Lk_Gruppe_Lastkollektiv(LastkollektivGruppe* group, Lastkollektiv* collective);
// Reads the text of an explicit group; the collectives get the ids group id
// + i and are linked to the group. NULL (with a message, nothing left) on
// any failure.
void* Read_Lk_Gruppe_Liste(FILE* file, void* group, Einwirkungen* actions);
// Writes the group's collectives (Count_/Get_Gruppe_Lastkollektiv); 1, or 0
// on a write error or an entry without target (its number would make the
// text unreadable).
int Write_Lk_Gruppe_Liste(FILE* file, LastkollektivGruppe* group);

// --- Rule groups ------------------------------------------------------------

// A rule record made from the template (NULL: the built-in one) in a new
// group of type 100; NULL and nothing left on failure.
LastkollektivGruppe* Create_Generated_LastkollektivGruppe(int type, int number, int id, const char* name,
                                                          const Lk_Generierung_Vorlage* vorlage);
// The same, added to the verification (its owner set); NULL, the group freed,
// on failure.
LastkollektivGruppe* Create_Generated_LastkollektivGruppe_In(Nachweis* verification, int type, int number, int id,
                                                             const char* name, const Lk_Generierung_Vorlage* vorlage);
// A record with the default values and arrays of the sizes (negative: 0).
Lk_Generierungsregel* New_Lk_Generierungsregel_Sized(int rules, int a, int b, int c);
// Resizes the rule rows and the factor rows, keeping the leading rows of
// each list; 1, or 0 when memory runs out.
int Resize_Lk_Generierungsregel(Lk_Generierungsregel* record, int rules, int a, int b, int c);
void Free_Lk_Generierungsregel(Lk_Generierungsregel* record);
void Free_Lk_Generierungsregel_Op(void* data, const Nw_Type_Ops* ops);
// The text of a rule record; reading accepts versions 0 to 4 and gives a
// version-4 record, ungenerated; NULL on failure.
void* Read_Lk_Generierungsregel(FILE* file, void* group, Einwirkungen* actions);
int Write_Lk_Generierungsregel(FILE* file, const Lk_Generierungsregel* record);
// The rule record of a type-100 group, its generated list; NULL otherwise.
Lk_Generierungsregel* Get_Gruppe_Generierungsregel(LastkollektivGruppe* group);
Lk_Gruppe_Liste* Get_Gruppe_Generated_Liste(LastkollektivGruppe* group);
// The generation round trip through LGRP.TMP (with all: also every other
// ungenerated rule group of the current tree): the current actions and tree
// are handed to the management first, then it writes the group's
// collectives. 1, or 0 when the group's verification is not in the current
// tree, the hand-over or a file fails.
int Generate_Gruppe_Lastkollektive(LastkollektivGruppe* group, Lk_Generierungsregel* record, int all);
// The hand-over of the current actions and tree to the management through
// LGRP.TMP (the exchange library installs it; NULL: none, the management
// writes from what it was last given). It answers 1, or 0 on failure.
using Gruppe_Generierung_Hand_Over = int (*)();
void Set_Gruppe_Generierung_Hand_Over(Gruppe_Generierung_Hand_Over hand_over);
// Generate when not yet done, then the generated count / collective.
int Count_Generated_Lastkollektive(LastkollektivGruppe* group, const Nw_Type_Ops* ops);
Lastkollektiv* Get_Generated_Lastkollektiv(LastkollektivGruppe* group, int index, const Nw_Type_Ops* ops);

// The number of load collectives the group holds without generating any: 0
// for a rule group not yet generated, else Count_Gruppe_Lastkollektive.
int Count_Gruppe_Lastkollektive_Present(LastkollektivGruppe* group);
