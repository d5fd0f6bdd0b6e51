// The selection and the editing of the section chain. The selection is one
// list of activity records in selection order, each naming a selected object
// and its object type (the pick type under which the object's kind is
// registered); selected sections, supports and loads point to their activity
// record, and the counters say how many objects of each kind are selected.
//
// The commands act on the selection: edit the selected sections or supports,
// deselect all, delete the selected objects; a double click on a section or
// support edits it at once. Every edit of the chain ends with the load upkeep
// (positions renumbered, loads clamped, partial line loads normalised) and
// marks the model changed.
//
// List:      Activity, New_Activity, Free_Activity, First_Activity_Object,
//            Next_Activity_Object, First_Activity, Next_Activity,
//            Refire_Activity_Handlers, Reset_Activities, Set_Activity_Object,
//            Count_Activities,
//            Selection_Counters
// Picking:   Register_Abschnitt_Pick_Types, Abschnitt_Pick_Type,
//            Auflager_Pick_Type, Abschnitt_Picked, Auflager_Picked,
//            Einwirkung_Label_Picked
// Commands:  Edit_Selected_Abschnitte, Edit_Selected_Auflager, Edit_Abschnitt,
//            Edit_Auflager, Deselect_All_Objects, Delete_Selected_Objects,
//            Apply_Abschnitt_Division, Split_Abschnitt, Edit_Global_Options,
//            Init_New_Abschnitt_Member, Abschnitt_Upkeep,
//            Delete_Abschnitt_With_Loads, Copy_Auflager_Condition
#pragma once

#include <cstdint>

struct Abschnitt;

struct Activity {
  int16_t type;
  void* object;
  Activity* previous;
  Activity* next;
};

// Numbers of selected objects per kind.
struct Selection_Counts {
  int sections;
  int supports;
  int imperfections;
  int line_loads;
  int single_loads;
};

// --- List ----------------------------------------------------------------------

// A new record appended at the tail of the list. Out of memory ends the
// program with the out-of-memory message.
Activity* New_Activity(int type, void* object);
// Unlinks and frees the record (the iteration cursor moves on to its
// successor first); 1, or 0 for null or a record not in the list.
int Free_Activity(Activity* record);
// The object of the first activity of the type (remembered) and of the next
// one from the cursor; null at the end.
void* First_Activity_Object(int type);
void* Next_Activity_Object();
// All activities in list order with their type; null at the end.
void* First_Activity(int* type);
void* Next_Activity(int* type);
// Offers the object of every activity again to the pick handler of its type
// (as a rectangle search does, at -1, -1), types set to be ignored left
// out; a handler that reports a change sets the system pane's bit of the
// redraw request word.
void Refire_Activity_Handlers();
// Forgets every record without freeing it.
void Reset_Activities();
// Sets the record's object (null record ignored).
void Set_Activity_Object(Activity* record, void* object);
// Records in the list.
int Count_Activities();
// The selection counters.
Selection_Counts* Selection_Counters();

// --- Picking ------------------------------------------------------------------------

// Registers the section and the support handler; once at start.
void Register_Abschnitt_Pick_Types();
int Abschnitt_Pick_Type();
int Auflager_Pick_Type();
// Toggle the selection of the input record; a double click edits it.
int Abschnitt_Picked(void* record, int x, int y);
int Auflager_Picked(void* record, int x, int y);
// A double click on an action's caption opens the actions editor at it.
int Einwirkung_Label_Picked(void* record, int x, int y);

// --- Commands -------------------------------------------------------------------------

// Edits the first selected section (several: unified); 0 with none selected,
// else the sheet's result.
int Edit_Selected_Abschnitte();
// The support sheet for the selected supports, unified; 0 with none.
int Edit_Selected_Auflager();
// The sheet of one section; -1 deletes it. The sheet's result.
int Edit_Abschnitt(Abschnitt* record);
// The sheet of one support; -1 removes an inner support (its two sections
// become one, the loads keep their model positions) or resets the first
// or last to the default. The sheet's result.
int Edit_Auflager(Abschnitt* record);
// Frees every activity and sets the counters to 0.
void Deselect_All_Objects();
// Deletes the selected loads, sections and supports (the chain keeps at
// least one section; the first and last support are reset instead).
void Delete_Selected_Objects();
// After a confirmed section sheet: the new length (when > 0) and the
// division points (distances from the section's start, ascending) each
// starting a new section behind it.
void Apply_Abschnitt_Division(Abschnitt* record, double length, const double* points, int count);
// With 0 < b < a: the record gets length b and a new record of a - b follows.
void Split_Abschnitt(Abschnitt* record, double a, double b);
// The global options sheet; a change marks the model changed.
void Edit_Global_Options();
// Member defaults and the default support of a new record.
void Init_New_Abschnitt_Member(Abschnitt* record);
// The section of the record deleted: the loads drop its index, the record
// is freed, the upkeep runs and the model is marked changed. Nothing calls it.
void Delete_Abschnitt_With_Loads(Abschnitt* record);
// from's support condition copied into to's, the model marked changed.
// Nothing calls it.
void Copy_Auflager_Condition(const Abschnitt* from, Abschnitt* to);
// Positions renumbered, single and line loads clamped, partial line loads
// normalised, the model marked changed.
void Abschnitt_Upkeep();
