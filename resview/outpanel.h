// The output selection on screen: the panel "ALLES ANZEIGEN" inside the
// display option sheets, one toggle text per item state of every row with a
// button per row that shows only that row, and the sheet "SPEICHERN / LADEN"
// that stores a selection under a name in a keyed archive (the component's
// "DATA" or the desktop's in "ZAVI") or loads one from it.
//
// The panel works on tick flags, its copy of the item states: they go back
// into the item states on every click, before the archive sheet, on save,
// restore and free. One panel at a time.
//
//   selectionPanelInit, selectionPanelRefresh, selectionPanelClick,
//   selectionPanelSave, selectionPanelRestore, selectionPanelFree,
//   openSelectionArchive, selectionArchiveSheet
#pragma once

struct OutputSelection;

// The destinations the display option sheets pass.
inline constexpr int kOutputMediumPrinter = 0;
inline constexpr int kOutputMediumScreen = 1;

// Builds the panel of the destination's selection (0 or less print, above
// 0 screen) in the view area: buttons from top on, items at margin.
void selectionPanelInit(int area, int destination, int top, int margin);
// Builds the panel anew in the area (keeping the scroll position and the
// pressed button).
void selectionPanelRefresh(int area);
// Hands the click to the view area; when something changed, the ticks go
// into the item states and the panel is refreshed. 1 then, else 0.
int selectionPanelClick(int area);
// Ticks into the item states; keeps a copy of them for restore.
void selectionPanelSave();
// Ticks as saved, and into the item states.
void selectionPanelRestore();
// Ticks into the item states; forgets the panel and the pressed buttons.
void selectionPanelFree();

// The sheet "SPEICHERN / LADEN" of the destination's selection; 0 when that
// selection is not loaded, else 1.
int openSelectionArchive(int destination);
// 1 after a save, 2 after a load (also a failed one, with its message), 0
// when cancelled or nothing was chosen.
int selectionArchiveSheet(OutputSelection* selection, int recordKey);

// Tests: the archive sheet's storage mode, 1 component, 2 desktop.
int selectionArchiveMode();
