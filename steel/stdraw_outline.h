// Outlines of a steel section drawing: the outline, fill and inner point
// lists of every shape with rounded rolled corners (welded corners sharp),
// the extent of a shape and its origin, quarter-arc points, and the outline
// of a section placed in a frame and turned.
//
// Coordinates are offsets from the origin O of the shape, x to the right, y
// from the top flange towards the bottom flange. The lists keep a fixed
// numbering that welds and marks refer to (the I-family has 44 points, the
// first root corner at the top flange is 6 to 10, and so on).
//
//   Section_Outline, Outline_Units, Build_Outline_Lists, Mirror_Outline,
//   Get_Section_Extent, Calc_Quarter_Arc_Points, Build_Section_Outline
#pragma once

#include "steel/stbeschr.h"

// The lists of one section. Round bars and tubes have none (circle 1 or 2).
struct Section_Outline {
  int n = 0;  // outline points
  double x[56], y[56];
  int n_fill = 0;  // fill points (the ring of a hollow section)
  double fx[56], fy[56];
  int n_inner = 0;  // inner outline of "Rechteck" and "Hohlkasten"
  double ix[30], iy[30];
  int circle = 0;
};

// Model lengths to drawing units: with pixels every length becomes
// Round_Pixel(length·scale) on its own, else it stays as it is.
struct Outline_Units {
  int pixels = 0;
  double scale = 1.0;
};

// The lists of the shape about O = (ox, oy) with the corner sizes r1, r2, r3;
// 0 when the shape has none (codes 0, 18 and above).
int Build_Outline_Lists(const Querschnittsbeschreibung& s, double r1, double r2, double r3, double ox, double oy,
                        const Outline_Units& u, Section_Outline* out);
// Mirrors all lists about the vertical (x) or horizontal (y) line through O.
void Mirror_Outline(Section_Outline* o, double ox, double oy, int about_vertical, int about_horizontal);
// Width W and height H of the shape and its origin (ox, oy) in the box from
// (0, 0) to (W, H); 0 for a shape without extent.
int Get_Section_Extent(const Querschnittsbeschreibung& s, int mirror_y, int mirror_x, double* W, double* H,
                       double* ox, double* oy);

// n points of the quarter arc about (cx, cy) after `start` steps of
// (π/2)/(n + 1) from the top point; reversed for a negative order.
void Calc_Quarter_Arc_Points(double cx, double cy, double rx, double ry, double* xs, double* ys, int start, int n,
                             int order);
// The outline of the section with its frame corner at (*ox, *oy) (origin
// when null), mirrored and turned by angle_deg about the shape's origin, into
// xs, ys (room for 44) and *count; the given points (*ox, *oy) and (*qx, *qy)
// are turned with it.
void Build_Section_Outline(const Querschnittsbeschreibung* section, int mirror_y, int mirror_x, int inner,
                           double* ox, double* oy, double angle_deg, int* count, double* xs, double* ys, double* qx,
                           double* qy);
