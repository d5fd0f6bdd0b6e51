// Walks of the verification tree with a visitor table, and the small
// operations that the readers of the run's input file and of the exchange
// blocks and the verification editor hand to their iterators.
//
// A walk calls, per verification, begin, each extreme set, each load
// collective, per group begin, each collective it yields and end, and end;
// an operation left NULL is skipped, one answering 0 stops the walk with 0.
//
//   Nw_Visitor, Walk_Nachweise, Walk_Nachweis, Walk_LastkollektivGruppe
//   Mark_Object, Mark_Word, Mark_Entry, Is_Marked, Remove_Marked_Object,
//   Remove_Marked_Word                      the unconfirmed-record mark
//   Nw_Match, Match_By_Number, Match_By_Number_Or_Imperfektion, Match_By_Id
//   Set_Detailpunkte_Editor_Hook, Edit_Detailpoints_Button,
//   Set_NAD_Available_Hook, Edit_NAD_Button  the editors' buttons
//   Make_Index_List, Free_Index_List, Make_Index_Lists, Free_Index_Lists
//   Link_Lastfall_Folder                    a load case into its folder
//   Narrow_To_Row, Narrow_To_Row_Checked    a value view cut to one row
#pragma once

#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/extrmat.h"

struct Nw_Visitor {
  int (*begin_nachweis)(Nachweise* tree, Nachweis* verification, void* user);
  int (*extremierung)(Nachweise* tree, Nachweis* verification, Extremierung* set, void* user);
  int (*lastkollektiv)(Nachweise* tree, Nachweis* verification, Lastkollektiv* collective, void* user);
  int (*begin_gruppe)(Nachweise* tree, Nachweis* verification, LastkollektivGruppe* group, void* user);
  int (*gruppe_lastkollektiv)(Nachweise* tree, Nachweis* verification, Lastkollektiv* collective, void* user);
  int (*end_gruppe)(Nachweise* tree, Nachweis* verification, LastkollektivGruppe* group, void* user);
  int (*end_nachweis)(Nachweise* tree, Nachweis* verification, void* user);
  void* user;
};

using Nachweis_Filter = int (*)(Nachweis* verification, void* data);

// Walks every verification for which the filter (if any) answers nonzero;
// 1, or 0 when an operation stopped the walk (or for a NULL tree or visitor).
int Walk_Nachweise(Nachweise* tree, const Nw_Visitor* visitor, Nachweis_Filter filter, void* filter_data);
int Walk_Nachweis(Nachweise* tree, Nachweis* verification, const Nw_Visitor* visitor);
int Walk_LastkollektivGruppe(Nachweise* tree, Nachweis* verification, LastkollektivGruppe* group,
                             const Nw_Visitor* visitor);

// Sets bit 28 (0x10000000) of a header record's type word, of a word, or of
// an entry's first word (its kind); 1.
int Mark_Object(void* record);
int Mark_Word(int* word);
int Mark_Entry(void* entry);
// -1 when bit 28 of the record's first word is set, else 1 (as an iterator
// answer: -1 removes the record).
int Is_Marked(const void* record);
// When bit 28 is set: removes every reference to the record (the word form:
// the record that the word begins) from the current verification tree and
// answers -1; else 1.
int Remove_Marked_Object(void* record);
int Remove_Marked_Word(int* word);

// What a match callback looks for and finds.
struct Nw_Match {
  int wanted;     // number or id; -n: imperfection n (Match_By_Number_Or_Imperfektion)
  int found;      // 1 after a match
  int index[3];   // the iterator's indices of the match (-1: unused)
  void* object;   // the matching record
  void* action;   // its action (Match_By_Number_Or_Imperfektion)
};
// Callbacks of the iterators of the actions container (position: the
// iterator's indices; match: an Nw_Match): on a match fill the result and
// answer 0 (stop), else 1. The imperfection form takes the first two
// indices, the others the first.
int Match_By_Number(void* object, const int* position, Nw_Match* match);
int Match_By_Number_Or_Imperfektion(Lastfall* load_case, const int* position, Nw_Match* match);
int Match_By_Id(void* object, const int* position, Nw_Match* match);

// The application's detail-point editor (NULL: none) and its button: the
// hook's answer, or NULL without hook.
using Detailpunkte_Editor_Fn = void* (*)();
void Set_Detailpunkte_Editor_Hook(Detailpunkte_Editor_Fn hook);
void* Edit_Detailpoints_Button();
// Whether national-annex parameters are offered (NULL: not), and the
// button that opens them: their sheet's answer, or 0 without hook.
using NAD_Available_Fn = int (*)();
void Set_NAD_Available_Hook(NAD_Available_Fn hook);
int Edit_NAD_Button();

// An int list 1 ... n; NULL for n < 1 or when memory runs out.
int* Make_Index_List(int n);
void Free_Index_List(int* list);
// Lists 1 ... n and 0 ... n-1 and `count` cleared ints; 1, or 0 (nothing
// left) when memory runs out or n < 1.
int Make_Index_Lists(int n, int count, int** one_based, int** zero_based, int** cleared);
void Free_Index_Lists(int* one_based, int* zero_based, int* cleared);

// The folder of a load case from a row of folder ids, one column per load
// case: when the load case has an action and the row's value in its column
// (1-based; the load case keeps no column of its own here, the caller names
// it) is above 0, the action's folder of that id becomes the load case's
// folder (none when the action has no such folder). 1.
int Link_Lastfall_Folder(Lastfall* load_case, int column, const int* values);

// A value view filled by get (user, a, b, view) and cut to one row (one
// row, the data moved to that row). 1; 0 with the view cleared when get is
// missing or fails, or the row lies outside the view's rows (a negative row
// included).
using Row_View_Get = int (*)(void* user, int a, int b, ResultMatrix* view);
int Narrow_To_Row(Row_View_Get get, void* user, int a, int row, int b, ResultMatrix* view);
int Narrow_To_Row_Checked(Row_View_Get get, void* user, int a, int row, int b, ResultMatrix* view);
