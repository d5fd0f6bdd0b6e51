// The two small command sheets of the main window that grow out of their
// buttons: "ERZEUGEN" creates a line load, a single load or an
// imperfection; "AUSGEWÄHLTE OBJEKTE BEARBEITEN" edits the selected
// sections, supports, line and single loads or imperfections, deselects
// everything or deletes the selection after asking. Each closes after one
// choice (a click beside the buttons chooses nothing) and remembers where
// the mouse cursor was inside it.
//
//   Create_Objects_Sheet, Edit_Selection_Sheet
#pragma once

// The sheet grows from the pressed button (left, top, right, bottom) to its
// place at (x, y). 0 when an object was created, 1 otherwise.
int Create_Objects_Sheet(int left, int top, int right, int bottom, int x, int y);
// Carries out the chosen command; the result carries no meaning (0).
int Edit_Selection_Sheet(int left, int top, int right, int bottom, int x, int y);
