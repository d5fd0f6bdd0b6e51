// The sheet "Detailnachweispunkte": the detail verification points as two
// tables on the tabs "Knoten" and "Stabpunkte", each row with its scope
// ("maximal", "standard", "individuell") and, for "individuell", an edit
// button opening the row's own output scope; a further button edits the two
// standard scopes. The point tables change only when the sheet ends with
// OK; the standard scopes change at once.
//
//   Open_Detail_Points_Table, Edit_Detail_Points_Table, Update_Detail_Edit_Buttons
#pragma once

struct PS_Tabel_Poll;

// Runs the sheet. 1.
int Open_Detail_Points_Table();
// The sheet; OK replaces the point tables by the rows of its two tables.
void Edit_Detail_Points_Table();
// Sets the activity of the eight edit buttons of the tab shown: 1 for a row
// of scope "individuell", -1 for another row, 0 below the last row. The
// tables call it after scrolling and editing.
void Update_Detail_Edit_Buttons(PS_Tabel_Poll* poll);
