// The graphics writer of the output list: drawings as #SHOWGRAFIC blocks of
// numbered graphic commands.
//
// Every picture of an output list (section drawings, soil profiles, pile
// sketches, load pictures, diagrams, framed message boxes) is opened here on
// the output-list stream with a window in the caller's drawing coordinates,
// an x and a y scale (page cm per drawing unit) and a rotation. A drawing
// point is turned by minus the rotation about the origin and then scaled per
// axis; page values are written with six decimals. The owner of a drawing
// closes it with the line " -1\n". While a VizeZado side file is open
// (vizezado.h) every line and area is written there a second time. The writer
// widens a bounding box, in drawing coordinates, by everything it draws.
// One drawing at a time per process; a NULL stream writes nothing but the
// bounding box still grows.
//
//   OliPlot_Begin, OliPlot_Begin_Uniform, OliPlot_Begin_Plain   open a drawing
//   OliPlot_Redirect, OliPlot_Restore_Stream      write into another stream
//   OliPlot_Line, OliPlot_Rectangle               lines
//   OliPlot_Filled_Rectangle, OliPlot_Write_Polygon, OliPlot_Write_Triangle
//   OliPlot_Arc                                   circular arc as chords
//   OliPlot_Begin_Group, OliPlot_End_Group        command groups " 30"/" 31"
//   OliPlot_Set_Fill, OliPlot_Set_Hatch, OliPlot_Hatch_Off   fill patterns
//   OliPlot_Set_Line_Type                         dash patterns (command 38)
//   OliPlot_Set_Text_Angle, OliPlot_Text_Angle    direction of later texts
//   OliPlot_Reset_Bounds, OliPlot_Get_Bounds      the bounding box
//   OliPlot_Page_To_Drawing_Length, OliPlot_Page_Point   unit changes
#pragma once

#include <cstdio>

// Optional caption of a drawing: two groups of three texts (79 characters
// each); an empty text is left out.
inline constexpr int kOliCaptionChars = 80;
struct OliPlot_Caption {
  char text[6][kOliCaptionChars];
};

// Opens a drawing on stream with the window (x1, y1)-(x2, y2) in drawing
// coordinates, the scales and the rotation (radians), and writes the block
// head; caption may be NULL. Switches, bounding box and saved group values
// are kept from before.
void OliPlot_Begin(FILE* stream, double x1, double y1, double x2, double y2, double x_scale,
                   double y_scale, double rotation, const OliPlot_Caption* caption);
// OliPlot_Begin with one scale for both axes.
void OliPlot_Begin_Uniform(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                           double rotation, const OliPlot_Caption* caption);
// OliPlot_Begin without rotation and caption.
void OliPlot_Begin_Plain(FILE* stream, double x1, double y1, double x2, double y2, double x_scale,
                         double y_scale);

// Remembers the current stream and writes into stream from now on (one
// remembered stream, no nesting).
void OliPlot_Redirect(FILE* stream);
// Makes the remembered stream current again.
void OliPlot_Restore_Stream();
// The file the drawing commands go to now (null before any drawing).
FILE* OliPlot_Current_Stream();

// Line from (x1, y1) to (x2, y2): command 1 and a VizeZado line.
void OliPlot_Line(double x1, double y1, double x2, double y2);
// Outline of the rectangle with the opposite corners (x1, y1), (x2, y2) as
// four lines.
void OliPlot_Rectangle(double x1, double y1, double x2, double y2);
// Filled rectangle (command 24) and a VizeZado area.
void OliPlot_Filled_Rectangle(double x1, double y1, double x2, double y2);
// Filled polygon of n points (command 18) and a VizeZado area, whatever the
// fill switch; n < 1 writes the count alone. The caller's arrays are not
// changed.
void OliPlot_Write_Polygon(int n, const double* xs, const double* ys);
// OliPlot_Write_Polygon of three points.
void OliPlot_Write_Triangle(const double* xs, const double* ys);
// Arc about (xc, yc) of diameter d from start_deg counter-clockwise over
// sweep_deg, as chords on a grid of pi/32 (pi/16 above 180 degrees).
void OliPlot_Arc(double xc, double yc, double d, double start_deg, double sweep_deg);

// " 30" (and " 52" with colour output); saves text angle, rotation and, with a
// VizeZado file, its pen, area attribute, line type and font (one saved set).
void OliPlot_Begin_Group();
// " 31" (and " 53"); restores what the last OliPlot_Begin_Group saved.
void OliPlot_End_Group();

// Fill switch (1 at start); while 0 every fill pattern is written as 0.
void OliPlot_Set_Fill(int on);
// Fill pattern for the following filled figures (0 while the fill switch is 0).
void OliPlot_Set_Hatch(int pattern);
// Fill pattern 0.
void OliPlot_Hatch_Off();
// Line type 1 to 4 (dashed, fine dashed, dash-dot, dotted); others solid.
void OliPlot_Set_Line_Type(int type);

// Text angle := angle x direction sign, above 2 pi reduced by whole turns.
void OliPlot_Set_Text_Angle(double angle);
double OliPlot_Text_Angle();

// Bounding box := (1e100, 1e100, -1e100, -1e100).
void OliPlot_Reset_Bounds();
// Min x, min y, max x, max y of everything drawn; NULL pointers are skipped.
void OliPlot_Get_Bounds(double* min_x, double* min_y, double* max_x, double* max_y);
// A page length as drawing lengths along x and along y.
void OliPlot_Page_To_Drawing_Length(double page, double* along_x, double* along_y);
// Page coordinates of a drawing point; NULL pointers are skipped.
void OliPlot_Page_Point(double x, double y, double* page_x, double* page_y);
