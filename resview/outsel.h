// Output selection: which parts of the output the result views show, one
// selection for printing (medium 0) and one for the screen (medium 1), each
// a list of named switches. The display-option sheets show a selection as a
// list of check boxes in a view area, keep its states while the user
// clicks, and give them back on cancel. So far a least form: a fixed list of
// switches, and a save and load that does nothing.
//
//   Output_Selection_Entry, Output_Selection, Output_Selection_Count
//   Output_Selection_List_Begin, Output_Selection_List_Snapshot,
//   Output_Selection_List_Click, Output_Selection_List_Redraw,
//   Output_Selection_List_Restore, Output_Selection_List_End
//   Output_Selection_Save_Load
#pragma once

inline constexpr int kOutputMediumPrinter = 0;
inline constexpr int kOutputMediumScreen = 1;

struct Output_Selection_Entry {
  const char* name;
  int on;
};

// The selection of the medium (0 or 1; others give null) and its length.
Output_Selection_Entry* Output_Selection(int medium);
int Output_Selection_Count();

// Sets up the list of the medium's selection in the view area, its check
// boxes from (x, y) on; 1, 0 for an unknown medium. One list at a time.
int Output_Selection_List_Begin(int area, int medium, int x, int y, void* data);
// Remembers the list's states (for Restore).
void Output_Selection_List_Snapshot();
// Switches the entry under the mouse, writes the states into the selection
// and redraws. 1 when an entry changed.
int Output_Selection_List_Click(int area, void* data);
// Fills the view area anew from the selection as it now stands.
void Output_Selection_List_Redraw(int area, void* data);
// Puts back the remembered states.
void Output_Selection_List_Restore();
// Writes the states into the selection and frees the list.
void Output_Selection_List_End();

// The dialog "SPEICHERN / LADEN" of the medium's selection: nothing to save
// or load yet. 0.
int Output_Selection_Save_Load(int medium);
