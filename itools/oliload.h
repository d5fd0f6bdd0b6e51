// Force arrows and load pictures of output-list drawings: straight arrows
// with open, outlined or filled heads (optionally labelled at the tail), an
// arrow between two points, a curved moment arrow, upright and horizontal
// point-load symbols, and line loads as rows of arrows over a base line.
//
// The load pictures of the output-list chapters draw their single and line
// loads and moments with these. Coordinates and lengths are drawing units.
// Every operation but OliPlot_Normal_Line_Load is one command group; all
// leave text angle and rotation as they found them, while the fill pattern,
// pen, line type and text height they write stay in force. Filled heads are
// drawn only while the fill switch is on.
//
// Head styles: 0 open (three lines), 1 outlined triangle, 2 filled triangle
// (fill pattern 55); any other style draws an empty group.
//
//   OliPlot_Force_Arrow, OliPlot_Force_Arrow_Text, OliPlot_Force_Arrow_To
//   OliPlot_Moment_Arrow
//   OliPlot_Vertical_Load, OliPlot_Horizontal_Load     point-load symbols
//   OliPlot_Line_Load, OliPlot_Linear_Line_Load        loads over a base line
//   OliPlot_Normal_Line_Load                           load across an inclined line
#pragma once

// Arrow with its tip at (x, y) pointing in the direction angle (radians):
// shaft length l1, head length l2 and head width w.
void OliPlot_Force_Arrow(double x, double y, double angle, double l1, double l2, double w,
                         int style);
// The arrow with the text (height h cm) at its tail, placed away from the
// arrow by the direction.
void OliPlot_Force_Arrow_Text(double x, double y, double angle, double l1, double l2, double w,
                              int style, double h, const char* text);
// Arrow from the tail (x2, y2) to the tip (x1, y1).
void OliPlot_Force_Arrow_To(double x1, double y1, double x2, double y2, double l2, double w,
                            int style);
// Arc of radius r about (xc, yc) from angle a0 to a1 (radians) with a
// labelled head at its end pointing counter-clockwise along the arc.
void OliPlot_Moment_Arrow(double xc, double yc, double r, double a0, double a1, double l2,
                          double w, int style, double h, const char* text);
// Upright point load of length l with its tip at (x, y) and the text beyond
// its tail; mirrored on a drawing whose y axis runs downwards.
void OliPlot_Vertical_Load(double x, double y, double l, const char* text);
// The same lying along x.
void OliPlot_Horizontal_Load(double x, double y, double l, const char* text);
// Uniform line load of height h over the base line (x1, y1)-(x2, y2): about
// five arrows per page cm (at least three), a top line and the text (height
// th cm) in a white box. Nothing for an upright base line.
void OliPlot_Line_Load(double x1, double y1, double x2, double y2, double h, double th,
                       const char* text);
// The same with the height running linearly from h1 to h2; the text box
// stands halfway between base line and top line at mid-span.
void OliPlot_Linear_Line_Load(double x1, double y1, double x2, double y2, double h1, double h2,
                              double th, const char* text);
// Load perpendicular to an inclined line, given in a system whose y axis
// runs downwards (every y written is negated): open arrows of the heights q1
// to q2, one per 200 units of length. Returns 1, or 0 with nothing drawn for
// a line shorter than 200 units.
int OliPlot_Normal_Line_Load(double x1, double y1, double x2, double y2, double q1, double q2);
