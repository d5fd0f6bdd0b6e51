// The sheet "Nationale Anwendungsdokumente": the annexes of the list with
// their flags and names, the active one framed; a click makes an entry the
// active one, and the header's picture button starts the annex editor
// (the companion Corvilt) and shows the files it wrote. Both endings
// activate the annex, so the record is loaded anew from its file.
//
//   Edit_NAD_Selection_Sheet   the sheet (installed as Edit_NAD_Selection)
//   Open_NAD_Selection, Open_NAD_Selection_Button, NAD_Selection_Hook
//   Fill_NAD_Selection_List    the list area
//   Draw_NAD_List_Flag, Draw_Active_NAD_Flag, Draw_NAD_Flag   flag pictures
//   Install_NAD_Sheets         installs the sheets into the annex library
#pragma once

// The flag pictures: cells of 26 x 19 pixels one below the other.
inline constexpr const char* kNadFlagPictures = "NAD\\EuroFlags.bmp";
inline constexpr int kNadFlagCellHeight = 19;

// Runs the sheet; the result of Activate_NAD when it closes (1 loaded, 0
// the recommended values).
int Edit_NAD_Selection_Sheet();
// The selection as the verification editor and driver open it: the result
// of Edit_NAD_Selection.
int Open_NAD_Selection();
// The same as a button action.
void Open_NAD_Selection_Button();
// Called with the driver's verification data before Open_NAD_Selection;
// has no effect.
void NAD_Selection_Hook(void* data);
// Fills the list area: a clicked entry becomes the active name first.
void Fill_NAD_Selection_List(int area);
// The flag of the list entry (data: pointer to the flag index) at (x, y).
void Draw_NAD_List_Flag(int x, int y, int right, int bottom, void* data);
// The active annex's flag at (x, y).
void Draw_Active_NAD_Flag(int x, int y);
// Flag n into the rectangle; indices outside 0 to 19 draw flag 17.
void Draw_NAD_Flag(int x1, int y1, int x2, int y2, int mode, int n);
// Makes Edit_NAD_Selection open this sheet and Edit_NAD_Parameters the
// parameter sheet (nadparam.h).
void Install_NAD_Sheets();
