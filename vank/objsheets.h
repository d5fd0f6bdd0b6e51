// The member editor's sheets the main window opens from its command bar:
// "ERZEUGEN" (new line loads, single loads, imperfections) and
// "AUSGEWÄHLTE OBJEKTE BEARBEITEN". Until the member editor is built both
// answer as if the user had cancelled.
//
//   Create_Objects_Sheet, Edit_Selected_Objects_Sheet
#pragma once

// The sheet next to the command's button (left, top, right, bottom) at the
// anchor. The creator's result; 1 when cancelled.
int Create_Objects_Sheet(int left, int top, int right, int bottom, int x, int y);
// 1 when cancelled.
int Edit_Selected_Objects_Sheet(int left, int top, int right, int bottom, int x, int y);
