// The system view and the result windows as the main window sees them: the
// objects whose strips fill the system pane and the result pane, the
// calculation system and the action layout built before the panes draw, and
// the table of result windows behind the main sheet's result-window list.
//
// So far the least the main window needs: the system view has no strips and
// its before-draw answers 0 (the pane is filled with its background), the
// calculation system and the action layout are only marked built, and the
// result-window table is empty. The beam system's drawing and the result
// presentation replace these in place.
//
//   Pane_Strip, Pane_Object                      what a pane shows
//   System_View_Object                           the system pane's object
//   Build_Calc_System, Build_Einwirkung_Layout   build (1) or tear down (0)
//   Calc_System_Built, Einwirkung_Layout_Built
//   Set_Drawing_Area, Get_Drawing_Area, After_Layout_Hook,
//   Update_System_Mouse_Areas, System_Pane_Hidden, Result_Pane_Hidden
//   Build_Ergebnisfenster_List, Result_Window_Count, Refresh_Result_Window_List,
//   Result_Window_Name, Result_Window_Object
#pragma once

// One strip of a pane's vertical list.
struct Pane_Strip {
  int key = 0;    // 0 unused; positive drawn when visible; negative always drawn
  int size = 0;   // extent along the scroll direction
  int start = 0;  // offset of its first pixel in the pane's content
  int end = 0;    // start + size
  void (*draw)(int left, int top, int right, int bottom) = nullptr;
  int (*size_fct)(int offset, int key) = nullptr;  // optional
};

// What a pane shows. before_draw answers 0 to leave the pane empty.
struct Pane_Object {
  Pane_Strip* strips = nullptr;
  int count = 0;
  int (*before_draw)(Pane_Object* object, int scroll, const int rect[4]) = nullptr;
  int (*after_draw)(Pane_Object* object, int scroll, const int rect[4]) = nullptr;
};

// The system pane's object (never null).
Pane_Object* System_View_Object();

// Build (1) or tear down (0) the calculation system and the actions' layout.
void Build_Calc_System(int build);
void Build_Einwirkung_Layout(int build);
// 1 while built.
int Calc_System_Built();
int Einwirkung_Layout_Built();

// The rectangle the system view picks and scales in, after each layout.
void Set_Drawing_Area(int left, int top, int right, int bottom);
void Get_Drawing_Area(int* left, int* top, int* right, int* bottom);
void After_Layout_Hook();
// Before each wait of the main sheet.
void Update_System_Mouse_Areas();
// Which pane the divider hid (1 hidden, 0 shown again).
void System_Pane_Hidden(int hidden);
void Result_Pane_Hidden(int hidden);
int System_Pane_Is_Hidden();
int Result_Pane_Is_Hidden();

// Rebuilds the table of result windows (none so far).
void Build_Ergebnisfenster_List();
int Result_Window_Count();
// Fills the string list control with the windows' names; keeps *current
// inside the table (0 when it is empty).
void Refresh_Result_Window_List(int control, int* current);
// The name of window index into buffer ("" past the end).
void Result_Window_Name(char* buffer, int size, int index);
// The object the result pane shows for window index; null past the end.
Pane_Object* Result_Window_Object(int index);
