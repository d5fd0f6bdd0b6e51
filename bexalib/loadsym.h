// Load symbols in the system view and the result windows: each drawing copy
// of a line load or single load (laid out by bexalib/loaddraw.h) as a
// symbol in the colour of its selection, with the tag of its load case and
// two pick areas (symbol and tag). Loads in result windows are always blue.
//
//   Draw_Vertical_Arrow, Draw_Horizontal_Arrow, Draw_Moment_Arc
//   Draw_Linienlast_Symbol, Draw_Einzellast_Symbol
//   Linienlast_Base_Line, Einzellast_Base_Line
//   Draw_All_Linienlasten, Draw_All_Einzellasten, Redraw_Linienlast, Redraw_Einzellast,
//   Flash_Linienlast, Flash_Einzellast
//   Draw_Linienlasten_Of_Result_Loadcase, Draw_Einzellasten_Of_Result_Loadcase,
//   Draw_Linienlasten_Of_Result_Extreme, Draw_Einzellasten_Of_Result_Extreme
//   Place_All_Linienlast_Pick_Areas, Place_All_Einzellast_Pick_Areas,
//   Release_All_Linienlast_Pick_Areas, Release_All_Einzellast_Pick_Areas
#pragma once

struct Einzellast;
struct Linienlast;

void Draw_Vertical_Arrow(int x, int y1, int y2, int direction, int colour);
void Draw_Horizontal_Arrow(int x1, int x2, int y, int direction, int colour);
void Draw_Moment_Arc(int x, int y, int r, int sense, int colour);

void Draw_Linienlast_Symbol(Linienlast* copy, int y, int colour);
void Draw_Einzellast_Symbol(Einzellast* copy, int y, int colour);

// The copy's base line in its band of the system pane, or (result set) in
// its slot of the result window.
int Linienlast_Base_Line(const Linienlast* copy, int band, int result);
int Einzellast_Base_Line(const Einzellast* copy, int band, int result);

// The walks (each answers 1 to go on).
void Draw_All_Linienlasten();
void Draw_All_Einzellasten();
void Redraw_Linienlast(Linienlast* record);
void Redraw_Einzellast(Einzellast* record);
// The copies of the input record once in the highlight colour (0, 255, 255),
// the double-click flash before its sheet opens.
void Flash_Linienlast(Linienlast* record);
void Flash_Einzellast(Einzellast* record);
void Draw_Linienlasten_Of_Result_Loadcase();
void Draw_Einzellasten_Of_Result_Loadcase();
void Draw_Linienlasten_Of_Result_Extreme();
void Draw_Einzellasten_Of_Result_Extreme();
void Place_All_Linienlast_Pick_Areas();
void Place_All_Einzellast_Pick_Areas();
void Release_All_Linienlast_Pick_Areas();
void Release_All_Einzellast_Pick_Areas();
