// Drawing on forms: lines, rectangles, circles, arcs, polygons, filled
// shapes and dimension lines in a form coordinate system that may be moved,
// turned and scaled onto the view area; framed and underlined labels; the
// picture buttons that import values from other components or files; the
// hover buttons that light up under the mouse and the hint boxes that the
// hover service shows when the mouse rests on a control. (The hover areas
// themselves are registered with Hover_Register_Area of stepdlg.h.)
//
// Lines, circles, arcs and polygons take the form's text colour and are
// added only while the line switch is 1; filled shapes take the form's
// background colour.
//
//   Form_Set_Transform, Form_Get_Scale, Form_To_Local, Form_From_Local,
//   Form_Local_Distance, Form_Set_Line_Switch        the form transform
//   Form_Line, _Rectangle, _Filled_Rectangle, _Circle, _Arc, _Polygon,
//   _Filled_Circle, _Filled_Polygon, _Dimension_Line    shapes
//   Form_Underlined_Label, _Boxed_Label, _Framed_Label  labels
//   Form_Import_Component_Button, Form_Import_File_Button,
//   Form_Explorer_Button, Form_Delete_Collectives_Button   picture buttons
//   Hover_Picture_Button, Hover_Box_Button, Text_Button, Form_Hint   hover
#pragma once

// --- The form transform ----------------------------------------------------------

// A form point (x, y) goes to X = (x·s − x0)·cos a + (y·s − y0)·sin a,
// Y = (y·s − y0)·cos a − (x·s − x0)·sin a (rounded for drawing).
void Form_Set_Transform(double x0, double y0, double angle, double scale);
double Form_Get_Scale();
// Applies the transform in place, without rounding.
void Form_To_Local(double* x, double* y);
// The inverse of Form_To_Local.
void Form_From_Local(double* x, double* y);
// Distance of the two points after the transform.
double Form_Local_Distance(double x1, double y1, double x2, double y2);
// Lines, circles, arcs and polygons are added only while the switch is 1.
void Form_Set_Line_Switch(int on);

// --- Shapes in form coordinates --------------------------------------------------

void Form_Line(double x1, double y1, double x2, double y2);
void Form_Rectangle(double x1, double y1, double x2, double y2);
// A filled rectangle in the background colour, whatever the line switch.
void Form_Filled_Rectangle(double x1, double y1, double x2, double y2);
// 72 segments.
void Form_Circle(double cx, double cy, double r);
// Segments in 5° steps from start while below end (radians); at most 73
// points.
void Form_Arc(double cx, double cy, double r, double start, double end);
// Closed outline through the n points.
void Form_Polygon(int n, const double* xs, const double* ys);
// Horizontal strips in the background colour.
void Form_Filled_Circle(double cx, double cy, double r);
// Fills the polygon in the background colour (one polygon store for the
// whole process: the latest call replaces it).
void Form_Filled_Polygon(int n, const double* xs, const double* ys);
// A dimension line from (x1, y1) to (x2, y2), 5 px longer at both ends,
// with ticks from 5 px on one side to tick px on the other. Mode 0 takes
// y1, y2 in view-area pixels, mode 1 x1, x2, mode 3 all four; others take
// form coordinates.
void Form_Dimension_Line(int mode, double x1, double y1, double x2, double y2, double tick);

// --- Labels (0 and nothing without a form) ------------------------------------

// The label with a line under it; returns the label's width + 4.
int Form_Underlined_Label(int x, int y, const char* text, int* state);
// The label on a box in the background colour; returns the label's width + 6.
int Form_Boxed_Label(int x, int y, const char* text, int* state);
// The box and the text with a halo, grey when *state is 0; returns the
// text width + 11 (8 for an empty text).
int Form_Framed_Label(int x, int y, const char* text, int* state);

// --- Picture buttons (the width taken; a click writes value into *target) --

// "Lagergrößen importieren aus KX-Programmen ..." (or the caller's text
// before "KX-Programmen ...") and the import button.
int Form_Import_Component_Button(int x, int y, const char* text, int value, int* target,
                                 int* state);
// "<kind> Datei ..." and the import button (default kind "Lastkollektive
// importieren aus").
int Form_Import_File_Button(int x, int y, const char* kind, int value, int* target, int* state);
// The explorer button 38 × 38 at (x, y); returns 38.
int Form_Explorer_Button(int x, int y, int value, int* target, int* state);
// The delete button with the caller's hint and ".... alle Lastkollektive
// löschen"; returns the label's width.
int Form_Delete_Collectives_Button(int x, int y, const char* hint, int value, int* target,
                                   int* state);

// --- Hover buttons and hints (nothing while the hover service is off) --------

// A picture button with a picture under the mouse. Alignment: horizontal 1
// right edge at x, 4 centred, else left edge; vertical 2 bottom at y,
// 4 centred, else top. Returns the width (0 while the service is off).
int Hover_Picture_Button(int area, int x, int y, int height, int width, int vertical,
                         int horizontal, const char* picture, const char* inactive_picture,
                         const char* hover_picture, const char* inactive_hover_picture,
                         int transparent, int value, int* target, int active);
// A framed box 18 px high with a centred caption, bold under the mouse.
int Hover_Box_Button(int area, int x, int y, int width, int vertical, int horizontal,
                     int caption_colour, int frame_colour, int unused, const char* caption,
                     int value, int* target, int active);
// A text button 18 px high on the text-button picture.
int Text_Button(int area, int x, int y, int width, int vertical, int horizontal,
                const char* caption, int value, int* target, int active);
// Attaches a hint (at most 5 lines of 99 characters) to the last control
// while it is not inactive; returns the number of hints, 0 while the
// service is off or the control inactive.
int Form_Hint(const char* text, int placement, int alignment);
