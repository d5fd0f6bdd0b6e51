// The system view as the main window sees it: the objects whose strips fill
// the system pane and the result pane (the result windows' objects come
// from their table, bexalib/load_fenster.h), the calculation system and the
// action layout built before the panes draw.
//
// The system pane shows one strip, the width of the pane, drawn by the
// drawing the result module installs (Set_System_View_Drawing); without one
// its before-draw answers 0 and the pane is filled with its background. The
// calculation system and the action layout are the drawing model of
// bexalib/viewsys.h.
//
//   Pane_Strip, Pane_Object                      what a pane shows
//   System_View_Object, Set_System_View_Drawing  the system pane's object
//   Build_Calc_System, Build_Einwirkung_Layout   build (1) or tear down (0)
//   Calc_System_Built, Einwirkung_Layout_Built
//   Set_Drawing_Area, Get_Drawing_Area, After_Layout_Hook,
//   Update_System_Mouse_Areas, System_Pane_Hidden, Result_Pane_Hidden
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
// The drawing of the system pane, called with the pane's rectangle; null
// leaves the pane empty.
void Set_System_View_Drawing(void (*draw)(int left, int top, int right, int bottom));

// Move the drawing model's section variants (the calculation system) and
// load variants (the actions' layout) stage by stage to the target: 0
// nothing, 1 cleared or kept, 2 built (bexalib/viewsys.h).
void Build_Calc_System(int stage);
void Build_Einwirkung_Layout(int stage);
// The stages.
int Calc_System_Built();
int Einwirkung_Layout_Built();

// The rectangle the system view picks and scales in, after each layout.
void Set_Drawing_Area(int left, int top, int right, int bottom);
void Get_Drawing_Area(int* left, int* top, int* right, int* bottom);
void After_Layout_Hook();
// Before each wait of the main sheet: gives back the queued mouse areas.
void Update_System_Mouse_Areas();
// Which pane the divider hid (1 hidden, 0 shown again).
void System_Pane_Hidden(int hidden);
void Result_Pane_Hidden(int hidden);
int System_Pane_Is_Hidden();
int Result_Pane_Is_Hidden();
