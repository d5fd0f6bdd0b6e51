// Triangles over the real outline of every wall (part) of the current
// thin-walled model, so that stresses can be stated as extremes over the
// whole wall area rather than along the wall lines only. Each node keeps its
// position, wall coordinates and the eight stress factors of the point
// evaluation there.
//
//   DWQB_Tri_Node, DWQB_Tri_Triangle, DWQB_Outline_Triangulation,
//   DWQB_Triangulation_Options, DWQB_Point_Params
//   Calc_DWQB_OUTLINE_TRIANGULATION, Free_DWQB_OUTLINE_TRIANGULATION
//   Add_Triangulation_Node_On_Curve, Add_Triangulation_Node_At,
//   Add_Triangulation_Triangle, Mesh_Triangulation_Strip
//   Match_Node_Part, Match_Node_Line
//   Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(_MinMax),
//   Calc_DWQB_OUTLINE_TRIANGULATION_PART_Stresses_MinMax,
//   Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_Stresses_MinMax
#pragma once

#include <cstdint>

#include "tarvextr/thinwall/dwqb.h"

struct DWQB_Tri_Node {
  int32_t index;    // position in the node array
  int32_t part;     // ordinal of the part in the model, from 0
  int32_t part_no;  // the part's (wall line's) number
  double y, z;
  double w;     // warping ordinate of the point evaluation
  double s, t;  // wall coordinates along and across
  // Stress factors of N, Ma, Mb, Va, Vb, T, B, Tw.
  double c[8];
};

struct DWQB_Tri_Triangle {
  int32_t index, part, part_no;
  int32_t a, b, c;
};

struct DWQB_Outline_Triangulation {
  int32_t node_count, triangle_count;
  DWQB_Tri_Node* nodes;
  DWQB_Tri_Triangle* triangles;
  int32_t node_capacity, triangle_capacity;
};

struct DWQB_Triangulation_Options {
  int32_t middle_count = 10, middle_limit = 20;  // segments of the middle strip
  int32_t end_count = 1, end_limit = 10;         // of the strips at the wall's ends
  int32_t level = 1;                             // 1 none, 2 four, 3 nine triangles of one
  int32_t flags = 0;                             // 0x1: weld seams too
};
inline constexpr int32_t kTriWeldSeams = 0x1;

// The reference settings handed to every point evaluation.
struct DWQB_Point_Params {
  int32_t ref_type;
  double ref_y, ref_z;
  int32_t angle_type;
  double angle;
  int32_t shear_ref_type;
  double shear_y, shear_z;
};

// The triangulation of the current model's outlines; null without the
// extended analysis, when memory runs out or a part has no outline.
DWQB_Outline_Triangulation* Calc_DWQB_OUTLINE_TRIANGULATION(int32_t ref_type, double ref_y, double ref_z,
                                                            int32_t angle_type, double angle,
                                                            int32_t shear_ref_type, double shear_y,
                                                            double shear_z,
                                                            const DWQB_Triangulation_Options* options);
void Free_DWQB_OUTLINE_TRIANGULATION(DWQB_Outline_Triangulation* tri);

// A node on the curve at parameter p (−1 … 1), or at the part's wall
// coordinates (s, t); its index, −1 when the arrays cannot grow.
int Add_Triangulation_Node_On_Curve(DWQB_Outline_Triangulation* tri, int part, int part_no,
                                    const DWQB_Outline_Segment* curve, double p, const DWQB_Point_Params* pp);
int Add_Triangulation_Node_At(DWQB_Outline_Triangulation* tri, int part, int part_no, const DWQB_Line* line,
                              double s, double t, const DWQB_Point_Params* pp);
// Triangle (a, b, c), refined at level 2 into four, at 3 into nine with new
// nodes; 1, 0 when the arrays cannot grow.
int Add_Triangulation_Triangle(DWQB_Outline_Triangulation* tri, int part, int part_no, int a, int b, int c,
                               int level, const DWQB_Point_Params* pp);
// The strip between curve A and curve B (either may be null), from the
// cross line slots {a1, m0, b1} to {a2, m1, b2}; slots holding −1 are made
// here and handed back. 1, 0 when the arrays cannot grow.
int Mesh_Triangulation_Strip(const DWQB_Line* line, int part, int part_no, DWQB_Outline_Triangulation* tri,
                             const DWQB_Point_Params* pp, int slots[6], const DWQB_Outline_Segment* A,
                             const DWQB_Outline_Segment* B, int count, int limit, int level);

int Match_Node_Part(const DWQB_Tri_Node* node, int key);
int Match_Node_Line(const DWQB_Tri_Node* node, int key);

// σ, τ, σv at the node for forces {N, Ma, Mb, Va, Vb, T, B, Tw}; 1, 0 for
// a missing argument.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(const DWQB_Tri_Node* node, const double forces[8],
                                                  double out[3]);
// Smallest and largest σ, τ, σv over all nodes, the nodes of a part ordinal
// or of a line number; zeros when no node is visited. 1, 0 for a missing
// argument.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses_MinMax(const DWQB_Outline_Triangulation* tri,
                                                         const double forces[8], double min[3], double max[3]);
int Calc_DWQB_OUTLINE_TRIANGULATION_PART_Stresses_MinMax(const DWQB_Outline_Triangulation* tri, int part,
                                                         const double forces[8], double min[3], double max[3]);
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_Stresses_MinMax(const DWQB_Outline_Triangulation* tri, int line_no,
                                                            const double forces[8], double min[3],
                                                            double max[3]);
