// The system pane's drawing: the pane layout with its rotation, the drawing
// helpers the load symbols and the result windows share (rotated texts and
// masks, captions, mouse areas clipped to a pane), the two result windows
// that show the loads of a load case or an action in their bands, and the
// section chain's own drawing (section bands with depths, axis, dimension
// marks, supports and the actions' bands), which nothing in this program
// calls.
//
//   Pane_Drawing, Get_Pane_Drawing, Layout_System_Pane, Register_Pick_Handlers
//   Draw_Rotated_Mask, Draw_Outlined_Mask, Draw_Rotated_Text, Draw_Aligned_Text_At,
//   Draw_Window_Captions, Create_Rotated_Mouse_Area, Create_Clipped_Mouse_Area
//   Loadcase_Window_Caption, Extreme_Window_Caption, Draw_Loadcase_Window,
//   Draw_Extreme_Window
//   Draw_System_Pane, Layout_All_Einwirkungen, Draw_Section_Depths,
//   Draw_Chain_Axis, Draw_System_Ruler, Draw_Axes_Cross, Draw_Abschnitt_Line, Redraw_Abschnitt,
//   Draw_Auflager_Symbol, Draw_Auflager_At, Redraw_Auflager, Mark_Abschnitt_Edited,
//   Draw_Plain_Text, Draw_Text_Chars, Draw_Number_Box, Is_Within_Tolerance,
//   Section_Pick_Type, Support_Pick_Type, Caption_Pick_Type
#pragma once

struct Abschnitt;
struct Band_Label;
struct Einwirkung;
struct Lastfall;

// What Layout_System_Pane computed.
struct Pane_Drawing {
  int origin_x;          // drawing origin (pixels)
  int width;             // drawing width along the axis
  int text_margin[2];    // of the two window captions
  int text_align[2];     // 210, 209
  int caption_margin;
  int quarter_turn;      // captions exchanged
  int rotation_flags;    // of the descriptor
};
const Pane_Drawing& Get_Pane_Drawing();

// From the frame's pane values (bexalib/viewsys.h View_Pane): margins,
// origin, width, pixels per metre and the rotation.
void Layout_System_Pane();
// The pick handlers of sections, supports and action captions, then those
// of single and line loads; once at start.
void Register_Pick_Handlers();
int Section_Pick_Type();
int Support_Pick_Type();
int Caption_Pick_Type();

// A w x h mask at the drawing point: orientation bits 0x100/0x200/0x400
// (turns), or with aligned set an alignment code.
void Draw_Rotated_Mask(int x, int y, int w, int h, const unsigned char* bits, int orientation, int aligned);
// The same with a one-pixel white halo around it.
void Draw_Outlined_Mask(int x, int y, int w, int h, const unsigned char* bits, int orientation, int colour);
// A text at the drawing point with an alignment code, in font and colour;
// nothing for null.
void Draw_Rotated_Text(int x, int y, const char* text, int font, int colour, int code);
// The same through the screen point and code turned by the rotation, on a
// box in the background colour (none for a negative colour).
void Draw_Aligned_Text_At(int x, int y, const char* text, int code, int font, int background, int colour);
// Two captions of a window rectangle (drawing coordinates), black, font 4098.
void Draw_Window_Captions(int x1, int y1, int x2, int y2, const char* first, const char* second);
// A mouse-layout area over the drawing rectangle, clipped to the pane (0
// system, 1 result); null when wholly outside.
void* Create_Rotated_Mouse_Area(int x1, int y1, int x2, int y2, int pane);
void* Create_Clipped_Mouse_Area(int x1, int y1, int x2, int y2, int pane);

// Captions of the result windows.
void Loadcase_Window_Caption(const Lastfall* load_case, char* buffer, int size);
void Extreme_Window_Caption(const Einwirkung* action, char* buffer, int size);
// The result windows' drawings (screen rectangle).
void Draw_Loadcase_Window(int left, int top, int right, int bottom);
void Draw_Extreme_Window(int left, int top, int right, int bottom);

// The section chain's drawing into the system pane (screen rectangle).
void Draw_System_Pane(int left, int top, int right, int bottom);
// The bands of all actions for the drawing above; the number of bands.
int Layout_All_Einwirkungen();
int Get_Action_Band_Count();
// The axis y of the load variant's band of the action (clamped to the laid
// out actions) with its extents and flags.
int Action_Band_Pos(int action, int variant, int* far_extent, int* near_extent, int* flags);
void Draw_Section_Depths(int y, int variant, int mirrored, double scale);
void Draw_Chain_Axis(int y, int mirror_flag, int axis_flags);
// A height scale beside a drawing of the chain whose axis runs from x1 (0) to
// x2 (the chain's length): a line at x1 + dx from y1 to y2 with `count` equal
// steps, ticks `tick` pixels long, each labelled with its height above y2 in
// metres plus `start`, in the alignment `code`. Nothing for an empty chain.
void Draw_System_Ruler(int x1, int y1, int x2, int y2, int dx, int tick, double start, int count, int code);
void Draw_Axes_Cross(int x1, int y1, int x2, int y2, int dx, int dy, double size, int kind, int mirror);
void Draw_Abschnitt_Line(Abschnitt* copy);
void Redraw_Abschnitt(Abschnitt* record);
void Draw_Auflager_Symbol(Abschnitt* copy);
// The copy's support symbol at a drawing point of the caller's.
void Draw_Auflager_At(Abschnitt* copy, int x, int y);
// The record's support symbol in every section variant, each copy taking the
// record's selection.
void Redraw_Auflager(Abschnitt* record);
// Marks the record's copies while the sheet of its section (support 0) or of
// its support (1) is open: they are drawn in the edit colour.
void Mark_Abschnitt_Edited(Abschnitt* record, int support, int on);

// Small helpers of the drawing, which nothing in this program calls: a
// bold text at the screen point (not turned), a text character by character
// 6 pixels apart along the drawing's x, a number in a framed white box, and
// |a - b| below a tolerance.
void Draw_Plain_Text(int x, int y, const char* text, int font, int colour, int code);
void Draw_Text_Chars(int x, int y, const char* text, int font, int colour, int code);
void Draw_Number_Box(int x, int y, int number, int font, int code);
bool Is_Within_Tolerance(double a, double b, double tolerance);
