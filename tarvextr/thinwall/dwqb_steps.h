// The steps of the thin-walled analysis and the records they share: wall
// geometry (points, tangents, parameters, partial areas, polygon moments),
// the winged-edge topology, the wall outlines with fillets, the section
// constants, the result tree of the winged-edge path with its outline
// integrals, shear flows and warping. Chaos (dwqb.h) runs them in order;
// the point values, the conversion to the general section model and the
// section builder read their results.
//
// Geometry:   Set_Line_Geometry, Line_Point_At, Outline_Point_At,
//             Outline_Tangent_At, Outline_Param_Of_Point, Line_Partial_Values,
//             Edge_Area_Moment, Add_Polygon_Edge_Moments, Add_Segment_Length,
//             Add_Segment_Extent, Line_Swept_Area
// Topology:   _Winged_Edge_Structure, _Winged_Edge_Outline
// Outlines:   _Set_Line_Outlines, _Line_Outline, _Calc_Line_Node_Rot_Outline,
//             Solve_Outline_Intersection
// Constants:  Calc_Second_Moments, Thick_Strip_Moments, Calc_Plastic_Values,
//             Regularize_Tensor, Calc_Values_From_Integrals(_Extended),
//             Calc_Plate_Chains, Calc_Normal_Stress_Factors, Sum_Group_Values(_Short)
// Tree:       Integrate_DWQB_Outlines, Calc_Tree_Section_Values, Segment_Point_At,
//             For_Each_Segment_Chord(_Safe), Outline_Segment_Length,
//             For_Each_Tree_Segment, Calc_Entry_Static_Moments
// Shear:      Iterate_Groups, Iterate_Group, Enumerate_Cells, REALLOC_DWQB_CELLS_BUFFER,
//             Solve_Dense_3, Solve_Dense_1, Calc_Part_Shear_Flows,
//             Calc_Part_Warping_Shear_Flows, Calc_Line_Sector_Statics,
//             Calc_Part_Shear_Centre, Line_Shear_Values_At, Line_Point_Values_At,
//             Scan_Line_Extremes, Calc_Extreme_Shear_Values, Interpolate_Flow
// Warping:    Calc_Warping, _Calc_Part_Warping, Line_Warping_At, Shift_Line_Warping,
//             Normalise_Part_Warping(_Safe), Calc_Line_Warping_Integrals
#pragma once

#include <cstdint>

#include "tarvextr/thinwall/dwqb.h"

// ---- Value records ----

// Centroid and principal values from an integral block (14 doubles).
struct Section_Values_Record {
  double A, ys, zs, Sy, Sz;   // Sy = ∫y dA, Sz = ∫z dA
  double Izz0, Iyy0, Iyz0;    // ∫z² dA, ∫y² dA, ∫yz dA about the origin
  double Iy, Iz, Iyz;         // about the centroid
  double phi, I1, I2;
};
static_assert(sizeof(Section_Values_Record) == 14 * sizeof(double));

// The extended record: slots 0..13 as above, then the Wagner ratios, the
// fibre distances, two copied values, the moduli and the tree's projections.
struct Section_Values_Extended {
  double v[38];
};
enum : int {
  kSvA = 0, kSvYs = 1, kSvZs = 2, kSvIy = 8, kSvIz = 9, kSvIyz = 10, kSvPhi = 11, kSvI1 = 12,
  kSvI2 = 13, kSvR1 = 14, kSvR2 = 15, kSvDyMax = 16, kSvDyMin = 17, kSvDzMax = 18,
  kSvDzMin = 19, kSvEtaMin = 30, kSvEtaMax = 31, kSvZetaMin = 32, kSvZetaMax = 33,
  kSvW1Neg = 34, kSvW1Pos = 35, kSvW2Neg = 36, kSvW2Pos = 37
};

// Shear centre and warping terms of a part or the section.
struct DWQB_Shear_Centre_Record {
  double yM, zM, Iw, Iw_z, Iw_y, Iw_P, rw, w_min, w_max;
};

// ---- Result tree (winged-edge path) ----

// Shear-entry flags.
inline constexpr uint32_t kEntryForward = 0x1;
inline constexpr uint32_t kEntryBackward = 0x2;
inline constexpr uint32_t kEntryCut = 0x10000;
inline constexpr uint32_t kEntryStart = 0x20000;
inline constexpr uint32_t kEntryLast = 0x40000;
inline constexpr uint32_t kEntryDone = 0x100000;

struct DWQB_Shear_Entry {
  uint32_t flags;
  DWQB_Line* line;
};

// A sampled quantity along a line: end values and the deviations from the
// linear interpolation at ξ = −0.6, −0.2, 0.2, 0.6.
struct DWQB_Flow {
  double start, end, dev[4];
};

// Slots of the integral block of a tree node.
enum : int {
  kSlotMoments = 3,   // 3..12: ∫∫y^a z^b dA (0,0) (1,0) (0,1) (2,0) (1,1) (0,2) (3,0) (2,1) (1,2) (0,3)
  kSlotBox = 13,      // 13..16: y min, y max, z min, z max of the outline
  kSlotTMin = 17, kSlotTMax = 18,
  kSlotCentre = 21,   // 21..26: centre-line A, ∫y, ∫z, ∫y², ∫yz, ∫z²
  kSlotCentre3 = 27,  // 27..30: ∫t y³ ds, ∫t y²z ds, ∫t y z² ds, ∫t z³ ds
  kSlotItOpen = 48, kSlotItClosed = 49, kSlotItFillet = 50,
  kSlotLenOpen = 51, kSlotLenCell = 52,
  kSlotStations = 53,  // 53..80 station block of a line node
  kSlotSwept = 54,
  kSlotEtaStart = 57, kSlotEtaEnd = 58, kSlotEtaDev = 59,
  kSlotZetaStart = 63, kSlotZetaEnd = 64, kSlotZetaDev = 65,
  kTreeSlots = 81
};

inline constexpr int kNodeSection = 3;  // group kind
inline constexpr int kNodeLine = 1;
inline constexpr int kNodeLineType1 = 2;

struct DWQB_Tree_Node {
  int32_t kind;
  int32_t child_count;
  int32_t n_entries;
  int32_t reserved;
  DWQB_Tree_Node** children;
  DWQB_Shear_Entry* entries;
  DWQB_Line* line;
  double slot[kTreeSlots];
  // Line values of the shear and warping steps.
  DWQB_Flow q1, q2, qw;   // unit shear in the first/second principal direction, warping
  DWQB_Flow s_w;          // sectorial static moment
  double q_T;             // torsion flow of unit twist (closed cells)
  double psi;             // cell flux of the line
  double f_ds_t;          // ∫ds/t
  double int_q1_t, int_q2_t, int_qw_t;  // ∫q/t ds
  double res[6];          // ∫q1 dy, ∫q1 dz, ∫q2 dy, ∫q2 dz, ∫qw dy, ∫qw dz
  double res_m[3];        // moments of the three flows about the origin
  double qsq_t[3];        // ∫q1²/t, ∫q2²/t, ∫qw²/t ds
  double w_int[7];        // ∫ω, ∫ωy, ∫ωz, ∫ω², ∫ωy², ∫ωyz, ∫ωz² dA
  double pole_y, pole_z;  // reference point of the ordinates
  // Group values.
  int32_t n_cells;
  double kappa[2];
  DWQB_Shear_Centre_Record sc;
  Section_Values_Record sv;
};

// ---- Geometry ----

void Set_Line_Geometry(double y1, double z1, double y2, double z2, double rise, double t1,
                       double t2, double tolerance, DWQB_Line_Geometry* g);
void Line_Point_At(const DWQB_Line_Geometry* g, double xi, double* y, double* z);
void Outline_Point_At(const DWQB_Line_Geometry* g, double xi, double eta, double* y, double* z);
void Outline_Tangent_At(const DWQB_Line_Geometry* g, double xi, double eta, double* dy, double* dz);
void Outline_Param_Of_Point(const DWQB_Line_Geometry* g, double y, double z, double* xi,
                            double* eta);
// Area properties of the part of the line from its start to xi (any out may be null).
void Line_Partial_Values(const DWQB_Line* line, double xi, double* A, double* Sy, double* Sz,
                         double* Iyy, double* Izz, double* Iyz);
// Edge contribution to ∫∫y^a z^b dA of a closed polygon (counter-clockwise positive).
double Edge_Area_Moment(int a, int b, double y1, double z1, double y2, double z2);
// Ten running moments (slot order) followed by a box y min, y max, z min, z max.
struct DWQB_Polygon_Moments {
  double m[10];
  double box[4];
  int first_done;
};
void Add_Polygon_Edge_Moments(DWQB_Polygon_Moments* pm, double y1, double z1, double y2,
                              double z2);
int Add_Polygon_Edge_Moments_Cb(double y1, double z1, double y2, double z2, double p1, double p2,
                                void* context);
int Add_Segment_Length(double y1, double z1, double y2, double z2, double p1, double p2,
                       void* sum);
// Frame of four projections: origin, a first direction pair, a second pair
// optionally rotated; eight min/max values.
struct DWQB_Extent_Frame {
  double y0, z0;
  double d1[2][2];
  double d2[2][2];
  int rotate;
  double cos, sin;
  double min[4], max[4];
  int started;
};
int Add_Segment_Extent(double y1, double z1, double y2, double z2, double p1, double p2,
                       void* frame);
// ∫(y dz − z dy) along the centre line from the start to xi.
double Line_Swept_Area(const DWQB_Line_Geometry* g, double xi);

// ---- Topology ----

int _Winged_Edge_Structure();
void _Winged_Edge_Outline(DWQB_Line* line, uint32_t code);

// ---- Outlines ----

void _Set_Line_Outlines();
int _Calc_Line_Node_Rot_Outline(const DWQB_Node* node, const DWQB_Line* line, double rot,
                                double eta, double* xi);
// Intersection of face eta_a of a with face eta_b of b from (xa, xb); 1 found.
int Solve_Outline_Intersection(double* xa, double* xb, double eta_a, double eta_b,
                               const DWQB_Line_Geometry* a, const DWQB_Line_Geometry* b,
                               double residual_limit);

// ---- Constants ----

void Calc_Second_Moments();
void Thick_Strip_Moments(double y1, double y2, double z1, double z2, double t, double out[3]);
void Calc_Plastic_Values(double A, double y0, double z0);
int Regularize_Tensor(double* a, double* b, double* c, double* out);
int Calc_Values_From_Integrals(const double* block, Section_Values_Record* out);
// block: A, ∫y, ∫z, ∫y², ∫yz, ∫z², four third moments, box (4), two values.
int Calc_Values_From_Integrals_Extended(const double* block, Section_Values_Extended* out);
int Calc_Plate_Chains(int fillet_flag, int minimum_flag);
int Calc_Normal_Stress_Factors(double out[3], double y, double z);
void Sum_Group_Values(DWQB_Tree_Node* group);
void Sum_Group_Values_Short(DWQB_Tree_Node* group);

// ---- Tree ----

// The section node of the last winged-edge run (null without one).
DWQB_Tree_Node* DWQB_Result_Root();
int Integrate_DWQB_Outlines();
int Calc_Tree_Section_Values(DWQB_Tree_Node* node, const double* block,
                             Section_Values_Extended* out);
void Segment_Point_At(double p, const DWQB_Outline_Segment* seg, double* y, double* z);
using DWQB_Chord_Fn = int (*)(double y1, double z1, double y2, double z2, double p1, double p2,
                              void* context);
int For_Each_Segment_Chord(const DWQB_Outline_Segment* seg, int n, DWQB_Chord_Fn fn,
                           void* context);
int For_Each_Segment_Chord_Safe(const DWQB_Outline_Segment* seg, int n, DWQB_Chord_Fn fn,
                                void* context);
double Outline_Segment_Length(const DWQB_Outline_Segment* seg);
void For_Each_Tree_Segment(DWQB_Tree_Node* node, DWQB_Extent_Frame* frame);
int Calc_Entry_Static_Moments(DWQB_Shear_Entry* entry, DWQB_Tree_Node* part);

// ---- Shear ----

// Callbacks return the ok flag (0 stops the iteration).
struct DWQB_Iterator {
  int (*before_root)(DWQB_Tree_Node* root, void* user);
  int (*group_before)(DWQB_Tree_Node* group, void* user);
  int (*line_entry)(DWQB_Tree_Node* line_node, void* user);
  int (*shear_entry)(DWQB_Shear_Entry* entry, DWQB_Tree_Node* group, void* user);
  int (*group_after)(DWQB_Tree_Node* group, void* user);
  int (*after_root)(DWQB_Tree_Node* root, void* user);
  void* user;
};
int Iterate_Groups(DWQB_Iterator* it);
int Iterate_Group(DWQB_Tree_Node* group, DWQB_Iterator* it);
struct DWQB_Cell_Iterator {
  int (*before)(DWQB_Line* face, uint32_t flags, void* user);
  int (*line)(DWQB_Line* line, DWQB_Line* face, uint32_t flags, void* user);
  int (*after)(DWQB_Line* face, uint32_t flags, void* user);
  void* user;
};
int Enumerate_Cells(DWQB_Tree_Node* group, DWQB_Cell_Iterator* it);
int REALLOC_DWQB_CELLS_BUFFER(DWQB_Line* face, uint32_t flags);
// The cell table: count, capacity, entries, matrix (n×n by rows), three columns.
struct DWQB_Cell_Entry {
  DWQB_Line* face;
  uint32_t flags;
};
struct DWQB_Cell_Buffer {
  int n, capacity;
  DWQB_Cell_Entry* entries;
  double* matrix;
  double* rhs[3];
  void* block;
};
DWQB_Cell_Buffer& DWQB_Cells();
void Solve_Dense_3(double* m, double* r1, double* r2, double* r3, int n, int mode);
void Solve_Dense_1(double* m, double* r, int n);
int Calc_Part_Shear_Flows(DWQB_Tree_Node* group);
int Calc_Part_Warping_Shear_Flows(DWQB_Tree_Node* group);
void Calc_Line_Sector_Statics(DWQB_Shear_Entry* entry, double pole_y, double pole_z);
void Calc_Part_Shear_Centre(const DWQB_Tree_Node* block, DWQB_Shear_Centre_Record* out);
// A sampled quantity at xi.
double Interpolate_Flow(const DWQB_Flow& f, double xi);
// out: q1, q2, q_T, torsion factor, 1/t.
void Line_Shear_Values_At(const DWQB_Line* line, double xi, double angle, int mode,
                          int stress, double out[5]);
// out: ω, Sω, 1/t, the stress-form Sω (normalised: the shear form), and the pole.
void Line_Point_Values_At(const DWQB_Line* line, int pole_kind, double out[5], double xi,
                          double py, double pz, int normalised);
struct DWQB_Sampling {
  int stations;
  double angle;
  int mode, stress;
  double min[5], max[5];
  int started;
};
void Scan_Line_Extremes(DWQB_Tree_Node* line_node, DWQB_Sampling* s);
void Calc_Extreme_Shear_Values(int angle_mode, int stations, double out_min[5], double angle,
                               double out_max[5], int stress);

// ---- Warping ----

void Calc_Warping();
int _Calc_Part_Warping(DWQB_Tree_Node* part);
double Line_Warping_At(const DWQB_Line* line, double xi);
struct DWQB_Warping_Shift {
  double a, py, pz;
};
int Shift_Line_Warping(DWQB_Tree_Node* line_node, const DWQB_Warping_Shift* shift);
// The normalisation walk over the parts: the section node whose warping
// sums follow the parts', the pass (0: each part's mean goes; 1: besides,
// the constant of a common twist about the shear centre (c2, c1) = (yM, zM)),
// the number of parts, the shift of the part at hand, and the sums pass 0
// collects over the parts when there is more than one: ∫y·y_p, ∫y·z_p and
// ∫z·z_p with (y_p, z_p) the part's centroid.
struct DWQB_Warping_Walk {
  DWQB_Tree_Node* parent;
  int mode;
  int members;
  double c1, c2;
  DWQB_Warping_Shift shift;
  double sums[3];
};
// The part's ordinates less f, its mean (pass 1: plus c1·(y_p − yP) +
// c2·(zP − z_p), P the parent's centroid): the part's and the parent's
// warping integrals change alike; f and P's centroid become the walk's
// shift. 1. The safe form, the walk's group callback, does nothing unless
// both are given.
int Normalise_Part_Warping(DWQB_Tree_Node* part, DWQB_Warping_Walk* walk);
int Normalise_Part_Warping_Safe(DWQB_Tree_Node* part, void* walk);
void Calc_Line_Warping_Integrals();

// Thickness of a line at xi and its reciprocal (0 for zero thickness).
double Line_Thickness_At(const DWQB_Line* line, double xi);
