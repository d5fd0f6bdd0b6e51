// Look-ups in the editor model of actions for a host's own dialogs: counts
// of folders and load cases by folder kind, string lists of the numbers or
// labels of the load cases or imperfections, translations between ids,
// numbers, positions and records, the properties and labels of a load case
// or an imperfection, the ordinals of folders, the tree's colour palettes,
// and the support of a host's import button (load cases marked as
// imported, kept or dropped afterwards).
//
// "type" selects the load cases (1) or the imperfections (2); any other
// type yields nothing. A folder's kind code is its kind for the kinds 0
// and 1, else 101 + its subtype.
//
//   Count_Ordner_Of_Kind, Count_Lastfaelle_Of_Ordnertyp
//   Fill_Model_Number_List, Fill_Model_Label_List
//   Model_Position_Of_Id, Model_Id_At_Position, Model_Id_Of_Number,
//   Model_Number_Of_Id, Model_Record_Of_Id, Model_Count, Model_Counts
//   Model_Lastfall_Props, Model_Lastfall_Label, Model_Imperfektion_Label
//   Model_Lastfall_Payload, Model_Imperfektion_Payload
//   Ordner_Ordinal, Ordner_By_Ordinal
//   Model_Tree_Palette, Model_Tree_Palette_Table
//   New_Import_Lastfall, Mark_Import_Lastfall, Drop_Import_Lastfall
#pragma once

#include "einwedit/einwmodel.h"

inline constexpr int kModelLastfaelle = 1;
inline constexpr int kModelImperfektionen = 2;

// The kind code of a folder (0, 1, or 101 + subtype); -1 for none.
int Ordner_Kind_Code(const Einwirk_Model_Ordner* folder);
// Folders with the kind code; load cases lying in a folder with it.
int Count_Ordner_Of_Kind(int kind_code);
int Count_Lastfaelle_Of_Ordnertyp(int kind_code);

// Fills the list control with the numbers ("%3d") of the load cases or
// imperfections, with with_new a last entry "neu" in red, and sets the
// control's activity; the number of records listed.
int Fill_Model_Number_List(int type, int control, int activity, int with_new);
// The same with the labels "%d: %s" (number, name without its blanks).
int Fill_Model_Label_List(int type, int control, int activity);

// 0-based position of the record with the id; -1 when absent.
int Model_Position_Of_Id(int type, int id);
// The id at the position; -1 past the end.
int Model_Id_At_Position(int type, int position);
// The id of the number, the number of the id; 0 when absent.
int Model_Id_Of_Number(int type, int number);
int Model_Number_Of_Id(int type, int id);
// The record (Einwirk_Model_Lastfall or Einwirk_Model_Imperfektion); NULL.
void* Model_Record_Of_Id(int type, int id);
// The number of records; the numbers of actions, load cases, imperfections.
int Model_Count(int type);
void Model_Counts(int* actions, int* load_cases, int* imperfections);

// What a host shows of a load case.
struct Model_Lastfall_Info {
  int number = 0;
  const char* name = "";  // without its blanks
  int kind = 0;           // in a folder: the folder's kind + 1
  int group = 0;          // in a folder: 99
  int action_number = 0;
  const char* action_name = "";  // "keine Zuordnung" without action
  const char* class_text = "";   // "wird bei den Nachweisen nicht berücksichtigt" without action
};
// 1 and the load case's properties; 0 when no load case has the id. The
// texts live until the next call.
int Model_Lastfall_Props(int id, Model_Lastfall_Info* out);
// The label "%d: %s" (kept in the record), its number, and the folder's
// kind with its subtype (kind 2, else 0) or the load case's kind and group;
// NULL when no load case has the id.
const char* Model_Lastfall_Label(int id, int* number, int* a, int* b);
// The label "%d: %s", number and kind; " ??? " and zeros when absent.
const char* Model_Imperfektion_Label(int id, int* number, int* kind);
void* Model_Lastfall_Payload(int id);
void* Model_Imperfektion_Payload(int id);

// The folder's 1-based position in the folder list (its ordinal, set
// anew); 0 for none. The folder at a 1-based ordinal; NULL.
int Ordner_Ordinal(Einwirk_Model_Ordner* folder);
Einwirk_Model_Ordner* Ordner_By_Ordinal(int ordinal);

// The colour palette of tree image 0..9 (NULL outside) and the table of
// all ten, made on first use.
const int* Model_Tree_Palette(int image);
const int (*Model_Tree_Palette_Table())[12];

// Appends a load case marked as imported: id and number one above the
// largest, kind 1, group 1, no folder, the action at the 0-based position
// (none outside the list), the name padded to 24, the load count given.
// Its id; -1 when it cannot be made (after the allocation box).
int New_Import_Lastfall(int action_position, const char* name, int load_count);
// Marks the load case as imported; 0 when no load case has the id.
int Mark_Import_Lastfall(int id);
// keep 1: clears the mark; else removes and frees the load case (the
// current load case no longer when it was this one). 0 when absent.
int Drop_Import_Lastfall(int id, int keep);
