// Outlines of the profile manager's database profiles: the centre lines of
// a record's plates as points and wall segments with their thicknesses at
// both ends, end cuts of inclined flanges, fillet radii on both faces and,
// for round and elliptical hollow sections, circular arcs. The section
// builder enters them into the thin-walled model; the profile graphics
// sample their outlines.
//
//   Profil_Outline, Outline_Point, Outline_Segment
//   Build_Profil_DB_Outline, Free_Profil_Outline, Solve_Ellipse_Arcs
#pragma once

#include <cstdint>

#include "tarvextr/profiles/profildb.h"

// kind: the number of segments meeting at the point (1 free end, 2 corner,
// 3 junction). y to the right, z downwards, database units.
struct Outline_Point {
  int32_t kind;
  double y, z;
};

// Side one lies to the right of a walker from start to end (y right, z
// down); cuts in degrees against the centre line's normal; rise signed
// (negative: the arc on side two).
struct Outline_Segment {
  int32_t start, end;
  int32_t polygon_count;
  double t_start, t_end;
  double cut_start, cut_end;
  double f1_start, f1_end;
  double f2_start, f2_end;
  double rise;
  double* polygon_y;
  double* polygon_z;
};

struct Profil_Outline {
  int32_t point_count;
  int32_t segment_count;
  double y_min, y_max, z_min, z_max;  // set by the drawing
  Outline_Point* points;
  Outline_Segment* segments;
};

// The outline of a record of type D, E, F, K, L, R, T, U or Z; null for a
// null record, another letter or when memory runs out. Free it with
// Free_Profil_Outline.
Profil_Outline* Build_Profil_DB_Outline(const Profil_DB_Record* record);
void Free_Profil_Outline(Profil_Outline* outline);
// The transition point (x, zr) of the four-arc ellipse with vertical
// semi-axis A and horizontal B (from the centre), and B − x, A − zr; at most
// 100 secant steps, the last x standing.
void Solve_Ellipse_Arcs(double A, double B, double* x, double* zr, double* b_minus_x, double* a_minus_zr);
