// Further read services of an analysed thin-walled section, without a caller
// in the pile program: extremes over the result tree, values of a line at any
// parameter (turned, with any pole), the clipped outline of a line, the plate
// data of a line, a summary of the whole section, and the small sampling and
// lookup routines (line type, warping extremes, chord walks with a clip, the
// code of a line in the shear groups, the shear-constant chord sums, the line
// elements of the plastic analyses).
//
//   Scan_DWQB_Point_Extremes, Sample_Line_Point_Extremes
//   Scan_DWQB_Shear_Extremes(_1), Scan_DWQB_Warping_Extremes(_1)
//   Line_Shear_Values_At_Angle(_Stress), Line_Warping_Values_At(_Origin)
//   For_Each_Clipped_Outline_Edge, Line_Point_At_Safe, Outline_Param_Of_Point_Safe
//   Get_DWQB_Line_Plate, Get_DWQB_Summary
//   Get_DWQB_Line_Type, Scan_Line_Warping_Extremes, Iterate_Line_Chords,
//   Clip_Segment_At, Find_DWQB_Line_Code, Apply_Init_Line_Shear_Constants,
//   Build_DWQB_Line_Element_Of, Free_DWQB_Line_Element_Pieces
//   Get_DWQB_Part_List, Get_DWQB_Part(_Kind), Get_DWQB_Part_Outline,
//   Get_DWQB_Outline_Point, Get_DWQB_Part_Point
#pragma once

#include <cstdint>

#include "tarvextr/thinwall/dwqb_steps.h"

// Extremes of six point quantities over all outline sample points: y, z, and
// the normal-stress factors of N, Ma, Mb and of their sum. count below 2
// samples every segment at its subdivisions; 1.
int Scan_DWQB_Point_Extremes(int count, int flag, double out_min[6], double out_max[6]);
// Widens the extremes record (DWQB_Point_Extremes) with a line node's samples; 1.
struct DWQB_Point_Extremes {
  double min[6], max[6];
  int started;
};
int Sample_Line_Point_Extremes(DWQB_Tree_Node* node, void* context);

// Extremes of the shear values (Line_Shear_Values_At) over all lines: [0..4]
// as flows, [5..9] per unit thickness; the first form takes the angle 0 in
// the principal frame (mode 0), the second the reference axes (mode 1 with
// the angle −alpha). count below 2 samples 11 stations; 1.
int Scan_DWQB_Shear_Extremes(int count, double out_min[10], double out_max[10]);
int Scan_DWQB_Shear_Extremes_1(int count, double out_min[10], double out_max[10]);
// Extremes of the warping values (Scan_Line_Warping_Extremes) over all lines:
// [0..4] plain, [5..9] normalised; pole the centroid (first form) or the
// shear centre (second form); 1.
int Scan_DWQB_Warping_Extremes(int count, double out_min[10], double out_max[10]);
int Scan_DWQB_Warping_Extremes_1(int count, double out_min[10], double out_max[10]);

// q1, q2 turned by the angle (type 1: plus alpha), q_T, the open torsion
// share per length, 1/t; 0 for a null line or output.
int Line_Shear_Values_At_Angle(const DWQB_Line* line, double xi, int angle_type, double angle,
                               double out[5]);
// The same with q1, q2 and q_T divided by t.
int Line_Shear_Values_At_Angle_Stress(const DWQB_Line* line, double xi, int angle_type,
                                      double angle, double out[5]);
// Sω, the absolute pole (y, z), 1/t and ω about that pole; 0 for null.
int Line_Warping_Values_At(const DWQB_Line* line, double xi, int pole_type, double pole_y,
                           double pole_z, double out[5]);
// The same about the origin.
int Line_Warping_Values_At_Origin(const DWQB_Line* line, double xi, double out[5]);

// Feeds the callback with the edges of the line's outline where the line
// parameter is at most x, the clipped polygon closed; 0 when the callback
// stops, else 1.
int For_Each_Clipped_Outline_Edge(const DWQB_Line* line, double x, DWQB_Chord_Fn fn,
                                  void* context);
void Line_Point_At_Safe(const DWQB_Line* line, double xi, double* y, double* z);
void Outline_Param_Of_Point_Safe(const DWQB_Line* line, double y, double z, double* xi,
                                 double* eta);
// Plate data of a line; 1, or 0 when the line does not exist.
int Get_DWQB_Line_Plate(int32_t line_no, int* support, int* first, int* start_orient,
                        double* cut_start, int* last, int* end_orient, double* cut_end,
                        double* c, double* t);

// Summary of the analysed section (cleared first).
struct DWQB_Summary {
  int32_t n_parts, n_cells;
  double box[4], width_y, width_z;
  double fibre_ref[4], fibre_principal[4], width_eta, width_zeta;
  double t_min, t_max;
  double len_open, len_cell, len_total;
  double A, ys, zs;
  double Iy0, Iz0, Iyz0, iy0, iz0;
  double Iy, Iz, Iyz, iy, iz;
  double Wy[2], Wz[2], Wy_min, Wz_min;
  double I1, I2, Ip, i1, i2, ip;
  double W1[2], W2[2], W1_min, W2_min;
  double yM, zM, dyM, dzM, dM_eta, dM_zeta;
  double Iw, Iw_z, Iw_y, Iw_P, rw;
  double It, It_open, It_closed;
  double kappa_y, kappa_z, inv_kappa_y, inv_kappa_z, kappa_1, kappa_2;
  double r1_M, r2_M;
  double Ip_M, ip_M;
  double Iw_section;
};
// 1, or 0 (record cleared) without a result tree or current records.
int Get_DWQB_Summary(DWQB_Summary* out);

// ---- Line sampling and lookup ----

int Get_DWQB_Line_Type(const DWQB_Line* line);
// Warping values at N stations: ω, py, pz, Sω, 1/t widen the record's extremes.
struct DWQB_Warping_Sampling {
  int stations;
  int pole_kind;  // 1 centroid, 2 shear centre (plus the point)
  double py, pz;
  int normalised;
  double min[5], max[5];
  int started;
};
void Scan_Line_Warping_Extremes(const DWQB_Line* line, DWQB_Warping_Sampling* s);
// Chords of a strip in a frame (y', z') = rotation·(y, z) + offset.
struct DWQB_Chord_Frame {
  double cos, sin, dy, dz;
};
int Iterate_Line_Chords(const DWQB_Line_Geometry* g, int count, DWQB_Chord_Fn fn, void* user,
                        const DWQB_Chord_Frame* frame);
// Clips chords at a parameter limit and forwards the pieces at or below it.
struct DWQB_Clip {
  double limit;
  const DWQB_Line_Geometry* owner;  // crossing points recomputed on it (may be null)
  DWQB_Chord_Fn fn;
  void* user;
  int state;  // 1 before the limit, 2 beyond it, 3 and 4 while crossing
  int result;
};
int Clip_Segment_At(double y1, double z1, double y2, double z2, double xi1, double xi2,
                    void* clip);
// Position of the line among the shear entries with the flag offsets; 0 and
// found 0 when not met.
int Find_DWQB_Line_Code(int32_t line_no, int* found);
// Area and first moments of chords with a jump check between them.
struct DWQB_Shear_Constants {
  int line_no;
  double value;
  double A, Sy, Sz;
  double prev_y, prev_z, prev_xi;
  int has_prev;
};
int Apply_Init_Line_Shear_Constants(double y1, double z1, double y2, double z2, double xi1,
                                    double xi2, void* record);

// Wall-line element of the plastic analyses (one per shear entry).
struct DWQB_Line_Element {
  int32_t number, type;
  double y, z, angle;
  double res[6];  // ∫q1 dy, ∫q1 dz, ∫q2 dy, ∫q2 dz and the warping flow's two
  double torsion_share;
  double qT_cos, qT_sin;
  double A, inv_A_y, inv_A_z, torsion_flex;
  double w_mean;
  double t_mean, L;
  DWQB_Line_Element* pieces;
  int32_t n_pieces;
};
// Builds the element of the entry's line (arcs of more than one subdivision
// split into pieces); 1, or 0 for a missing entry or when pieces cannot be made.
int Build_DWQB_Line_Element_Of(const DWQB_Shear_Entry* entry, DWQB_Line_Element* element);
void Free_DWQB_Line_Element_Pieces(DWQB_Line_Element* element);

// ---- Parts (the wall lines in model order) with their outlines ----

// The part numbers in model order into numbers (at most capacity of them);
// returns the part count.
int Get_DWQB_Part_List(int32_t* numbers, int capacity);
DWQB_Line* Get_DWQB_Part(int32_t number);
// 1 weld seam; 0 for null.
int Get_DWQB_Part_Kind(const DWQB_Line* part);
// The part's ten outline curves (0..4 right face start → end, 5..9 left
// face end → start); null when the part is missing.
const DWQB_Outline_Segment* Get_DWQB_Part_Outline(int32_t number);
// A curve is there when the outline step set it.
bool DWQB_Outline_Curve_Present(const DWQB_Outline_Segment* curve);
// The curve's point at parameter −1 (start) … 1 (end).
void Get_DWQB_Outline_Point(double p, const DWQB_Outline_Segment* curve, double* y, double* z);
// The part's point at wall coordinates s (along, −1 … 1) and t (across,
// −1 right face … 1 left face): the inverse of the point values' ξ, η.
void Get_DWQB_Part_Point(const DWQB_Line* part, double s, double t, double* y, double* z);
