// Profile outlines for drawing and output: a profile's outline (from the
// database, from parametric dimensions or set point by point) entered into
// the thin-walled model, whose wall-outline step gives each wall its true
// contour; the contours are sampled into polygons and drawn filled and
// edged on the screen or written as graphic commands into an output list.
// Seams between adjoining walls are not edged.
//
//   New_Profil_Outline, Set_Outline_Point, Set_Outline_Segment,
//   Build_Outline_Polygons
//   Set_Outline_Colors, Draw_Profil_Outline(_Checked), Draw_Profil_DB,
//   Draw_Profil_DB_Bar
//   Set_Outline_OLI_Style, Write_Profil_Outline_OLI, Write_Profil_DB_OLI
//   New_Outline_I, _T, _Channel, _Angle, _Z, _Hollow_Rect, _Tube, _Flat, _Box,
//   _Box_Flanges, _Box_Variants
#pragma once

#include <cstdio>
#include <vector>

#include "tarvextr/profiles/dwqb_dbout.h"

// An outline of that many points and segments, all fields 0; null when
// memory runs out.
Profil_Outline* New_Profil_Outline(int points, int segments);
// 1, or 0 for a null outline or an index outside the points.
int Set_Outline_Point(Profil_Outline* outline, int index, double y, double z);
// Cuts in degrees; raises the kind of both end points. 1, or 0 for a null
// outline, an index outside the segments or an end outside the points.
int Set_Outline_Segment(Profil_Outline* outline, int index, int start, int end, double rise, double t_start,
                        double t_end, double cut_start, double cut_end, double f1_start, double f1_end,
                        double f2_start, double f2_end);
// One wall's contour: points in order and their marks (1 marked, else 0).
struct Outline_Wall_Samples {
  std::vector<double> y, z, mark;
};
// Replaces the thin-walled model by the outline's walls, analyses it and
// samples every wall's contour, one entry per segment (empty when the wall
// has none). Curved parts give their subdivisions' points; the two middle
// parts twice as many (mode 0), six with every second marked (mode 1) or as
// many (mode 2). 0 for a null outline, else 1.
int Sample_Outline_Walls(Profil_Outline* outline, int mode, std::vector<Outline_Wall_Samples>* walls);
// Replaces the thin-walled model by the outline's walls, analyses it and
// samples every wall's contour into its segment's polygon; sets the extent.
// 0 for a null outline, else 1.
int Build_Outline_Polygons(Profil_Outline* outline);

// Screen colours (colour codes; 0x40000000 for the default: fill the colour
// nearest (129, 157, 186), lines code 0, rulers (237, 228, 203) and
// (168, 137, 57)) and whether the pictures get rulers.
void Set_Outline_Colors(int fill, int lines, int rulers_on, int ruler_colour_1, int ruler_colour_2);
// The outline fitted into the pixel box, filled and edged; with rulers on,
// the desktop's ruler in a 20-pixel margin around it.
void Draw_Profil_Outline(Profil_Outline* outline, int x1, int y1, int x2, int y2);
void Draw_Profil_Outline_Checked(Profil_Outline* outline, int x1, int y1, int x2, int y2);
// The database profile of that name (a round bar as a 60-point polygon);
// nothing when the database lacks it.
void Draw_Profil_DB(const char* name, int x1, int y1, int x2, int y2);
// A flat (F: D0 by D1) or round bar (O: diameter D0) record without outline.
void Draw_Profil_DB_Bar(const Profil_DB_Record* record, int x1, int y1, int x2, int y2);
// The ruler's conversions between model y, z and the last picture's pixels.
double Ruler_Model_To_X(double y);
double Ruler_Model_To_Y(double z);
double Ruler_X_To_Model(double x);
double Ruler_Y_To_Model(double y);

// Output-list colours and the two style numbers of the pictures.
void Set_Outline_OLI_Style(int fill_r, int fill_g, int fill_b, int line_r, int line_g, int line_b, int style_a,
                           int style_b);
// The same pictures as graphic commands, the box in the list's units.
void Write_Profil_Outline_OLI(FILE* file, Profil_Outline* outline, double x1, double y1, double x2, double y2);
void Write_Profil_DB_OLI(FILE* file, const char* name, double x1, double y1, double x2, double y2);

// Parametric outlines on the walls' centre lines (y from 0 at one side, z
// from 0 at the top); null when memory runs out.
// I with flanges of their own widths, the web on the axis of the wider one.
Profil_Outline* New_Outline_I(double h, double b_top, double b_bottom, double t_top, double t_bottom, double s);
Profil_Outline* New_Outline_T(double h, double b, double t, double s);
// Web at y = b − s/2, flanges towards y = 0.
Profil_Outline* New_Outline_Channel(double h, double b, double t, double s);
// Vertical leg (thickness tv) at y = b − tv/2, horizontal leg (th) at z = h − th/2.
Profil_Outline* New_Outline_Angle(double h, double b, double th, double tv);
// Z of overall width b, web at y = b/2.
Profil_Outline* New_Outline_Z(double h, double b, double t, double s);
// Flanges t, webs s.
Profil_Outline* New_Outline_Hollow_Rect(double h, double b, double t, double s);
// Circular (h = b: two arcs) or elliptical tube (four arcs).
Profil_Outline* New_Outline_Tube(double h, double b, double t);
// Flat bar standing upright: one wall of thickness t from (t/2, 0) to (t/2, h).
Profil_Outline* New_Outline_Flat(double h, double t);
// Box of width b, flanges t, two webs s with their centre lines at e from
// the edges: flanges overhanging when e > s/2 (8 points, 8 segments), else
// webs flush with the edges (4, 4).
Profil_Outline* New_Outline_Box(double h, double b, double t, double s, double e);
// Box of width b over the webs' outer faces with flanges of their own; a
// flange overhangs the webs by its overhang when that exceeds half its
// thickness.
Profil_Outline* New_Outline_Box_Flanges(double h, double b, double s, double t_top, double t_bottom,
                                        double overhang_bottom, double overhang_top);
// The general box: widths over the webs' outer faces at the top and at the
// bottom (inclined webs when they differ), flanges with overhangs as above;
// a flange of thickness ≤ 0 is left out (an open trough: 4 points, 3
// segments). Null when both flanges are missing or the sizes give no box.
Profil_Outline* New_Outline_Box_Variants(double h, double b_top, double b_bottom, double s, double t_top,
                                         double t_bottom, double overhang_top, double overhang_bottom);
