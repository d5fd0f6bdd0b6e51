// Thin-walled sections: a steel cross-section as a plane graph of nodes and
// wall lines (straight or circular, thickness varying linearly), one model in
// the process. Callers build it (Reset_DWQB, Add_DWQB_Node, Add_DWQB_Line),
// run the analysis Chaos and read the 49 section values of DWQB_Record, the
// stress factors at any point of a wall and the stress points and plates of
// DWQB_Platten. Units: cm, cm², cm⁴, cm⁶, radians.
//
// Two analyses: the winged-edge path (dwqb_extended, set at start-up, or
// option 0x1000) orders the lines at the nodes, finds cells and parts, gives
// every wall its true outline with corners and fillets and integrates over
// those outlines; the simple path treats every wall as its centre line.
//
// Model:      Reset_DWQB, Free_DWQB_Model, Add_DWQB_Node, Add_DWQB_Line(_T),
//             Store_DWQB_Arrays, Compare/Copy/Free_DWQB_Profile_Key
// Analysis:   Chaos, Run_DWQB_Analysis, Transform_DWQB, Get_DWQB_Extent
// Points:     Find_DWQB_Line(_Segments), Get_DWQB_Line_Warping (and
//             Get_DWQB_Line_End_Values), Outline_Face_Point, Reference_Point_Abs,
//             Reference_Angle_Abs, Calc_Point_Normal_Factors,
//             Calc_DWQB_Point_Values, Calc_DWQB_Stress_At_Point,
//             Calc_DWQB_Stress_Points, Store_DWQB_Plates
// Switches:   dwqb_extended, dwqb_thick_walls, dwqb_builder_options,
//             Invalidate_DWQB_Profile_Cache
// The geometry, topology, outline, constants, shear and warping steps are in
// dwqb_steps.h; further read services in dwqb_more.h.
#pragma once

#include <cstdint>

// ---- Switches ----

// Winged-edge path with real outlines (the program's start-up sets it).
extern int dwqb_extended;
// Walls integrated over their thickness in the second moments.
extern int dwqb_thick_walls;
// Option word of the section builder (0x1e at start).
extern int dwqb_builder_options;

// The builder's key shape code that no request carries: nothing cached.
inline constexpr int kDwqbNoProfile = 99999;

// Forgets the last built section: the next build is done in full.
void Invalidate_DWQB_Profile_Cache();

// ---- Records ----

inline constexpr int kDwqbMaxArray = 100;  // nodes and lines of the fixed arrays
inline constexpr int kDwqbStations = 11;   // stations 0, 0.1, …, 1.0 of a line

// Option bits of DWQB_Record::options.
inline constexpr uint32_t kDwqbThickWalls = 0x1;
inline constexpr uint32_t kDwqbGivenGross = 0x2;
inline constexpr uint32_t kDwqbGivenIt = 0x4;
inline constexpr uint32_t kDwqbGivenIw = 0x8;
inline constexpr uint32_t kDwqbGivenWpl = 0x10;
inline constexpr uint32_t kDwqbGivenShearCentre = 0x20;
inline constexpr uint32_t kDwqbWinged = 0x1000;

// Geometry of a wall strip: straight or circular arc, half thickness
// h(ξ) = h_mean + h_slope·ξ; ξ −1 start, +1 end; η −1 right, +1 left face.
struct DWQB_Line_Geometry {
  double y1, z1, y2, z2;
  double rise;        // signed sagitta at mid-chord
  double h_mean;      // (t1 + t2)/4
  double h_slope;     // (t2 − t1)/4
  double length;      // chord or arc length
  double half_length; // half chord (straight), 0 (arc)
  double cy, cz;      // chord midpoint (straight) or circle centre (arc)
  double radius;      // signed, 0 straight
  double direction;   // atan2 of the chord
  double half_angle;  // signed half opening angle, 0 straight
  double cos, sin;    // of the direction
  double tolerance;   // 0.001
  int32_t subdivisions;  // chords of an arc, 0 straight
};

// Segment flags.
inline constexpr uint32_t kSegSet = 0x10000000;
inline constexpr uint32_t kSegCurved = 0x20000000;
inline constexpr uint32_t kSegLinked = 0x40000000;
inline constexpr uint32_t kSegNotSet = 0x80000000;

// One piece of a wall outline: 0..4 right face start → end (corner, fillet,
// middle, fillet, corner), 5..9 left face end → start.
struct DWQB_Outline_Segment {
  uint32_t flags;
  int32_t subdivisions;
  double y1, z1, y2, z2;
  double rise;        // arc without owner strip
  double xi1, xi2;    // range on the owner strip
  double eta1, eta2;  // cross parameter on the owner strip
  const DWQB_Line_Geometry* owner;
  DWQB_Line_Geometry arc;  // the fillet strip when the segment owns one
};

struct DWQB_Tree_Node;

struct DWQB_Node {
  int32_t number;
  int32_t line_count;
  int32_t index;
  double y, z;
  double y_rel, z_rel;
  double s_y, s_z;
  double s_w;
  DWQB_Node* prev;
  DWQB_Node* next;
  int32_t flag;
  double work[4];
};

// Plate strip of a wall (c/t data), set by Calc_Plate_Chains.
struct DWQB_Plate_Strip {
  int32_t chain;        // 1-based chain number, 0 none
  int32_t support;      // 0 none, 1 start, 2 far end, 3 both; negated on followers; −2 excluded
  int32_t start_orient, end_orient;  // 1 when the chain's end is the line's end node
  int32_t first, last;  // list index of the chain's first and last line
  double t, c;
  double cut_start, cut_end;  // fractions of the chain length hidden by corners
};

struct DWQB_Line {
  int32_t number;
  DWQB_Node* start;
  DWQB_Node* end;
  int32_t type;
  double t_start, t_end;
  double shape[6];
  int32_t mark;
  int32_t work_i[5];
  double t;
  double work_d[2];
  double length;
  double area;
  double w_start, w_end;
  double torsion_acc;
  double s_y[kDwqbStations], s_z[kDwqbStations], s_w[kDwqbStations];
  double q_z[kDwqbStations], q_y[kDwqbStations], q_w[kDwqbStations];
  DWQB_Line* prev;
  DWQB_Line* next;
  uint32_t left_flags, right_flags;
  DWQB_Line* wings[4];  // previous/next at the start node, previous/next at the end node
  DWQB_Line* left_face;
  DWQB_Line* right_face;
  DWQB_Line* part_leader;
  DWQB_Line_Geometry outline;
  DWQB_Outline_Segment segments[10];
  DWQB_Tree_Node* result;
  double work_e[2];
  double outline_param;  // outline parameter handed by the caller (the rise)
  double face_xi[2][2];  // [start, end][right, left]: where each face meets its corner or fillet
  DWQB_Plate_Strip plate;
};

inline constexpr int kWingStartPrev = 0, kWingStartNext = 1, kWingEndPrev = 2, kWingEndNext = 3;

// An outside provider of a model of the analysed section (none is
// registered in this program; the callers then use their own computation).
struct DWQB_External_Ops {
  void* (*create)(double key, void* context);  // null: the model cannot be made
  void (*release)(void* handle, void* context);
  double (*evaluate)(void* handle, double p, double q, double r, double s, double t, void* context);
  void* context;
};

// The nine doubles handed to Add_DWQB_Line.
struct DWQB_Line_Properties {
  double t_start, t_end;
  double outline_param;  // rise of the wall's arc
  double shape[6];       // cut angle start/end, fillet radii left/right start, left/right end
};

// The 49 section values (y, z reference axes; 1, 2 principal axes).
struct DWQB_Values {
  double A, ys, zs, A_ys, A_zs, Iy0, Iz0, Iyz0, It, Iy, Iz, Iyz, Ip, alpha, I1, I2;
  double W1_pos, W1_neg, W2_pos, W2_neg, r1, r2, yM, zM, ip2, rw, Iw_z, Iw_y, Iw_P, Iw;
  double pna1, pna2, kappa_y, kappa_z, Wpl1, Wpl2, w_min, w_max, qt_min, qt_max;
  double q_min, q_max, tau_min, tau_max, y_min, y_max, z_min, z_max, t_max;
};
static_assert(sizeof(DWQB_Values) == 49 * sizeof(double));

// The fixed interface record: field order and widths are the exchange form.
struct DWQB_Record {
  char name[28];
  int32_t kind;
  int32_t ref_a, ref_b;
  uint32_t options;
  int32_t n_lines;
  int32_t n_nodes;
  int32_t node_no[kDwqbMaxArray];
  int32_t line_no[kDwqbMaxArray];
  int32_t line_start[kDwqbMaxArray];
  int32_t line_end[kDwqbMaxArray];
  float node_y[kDwqbMaxArray];
  float node_z[kDwqbMaxArray];
  float line_t[kDwqbMaxArray];
  int32_t n_cells;
  DWQB_Values values;
};

// Key of a built section: 228 bytes, then the payload.
struct DWQB_Profile_Key {
  unsigned char bytes[228];
  int32_t payload_length;
  int32_t payload_capacity;
  unsigned char* payload;
};

inline constexpr int kDwqbMaxPoints = 33 * kDwqbMaxArray;
inline constexpr int kDwqbMaxStations = kDwqbStations * kDwqbMaxArray;

// The section builder's plate and stress-point record. Stress point
// 33·i + 3·k + j: line i, station k (ξ = 0.2k − 1), position j (0 centre,
// 1 right face, 2 left face).
struct DWQB_Platten {
  int32_t mode;
  int32_t plate_count;
  int32_t values_only;
  int32_t point_count;
  int32_t plate_type[kDwqbMaxArray];   // 2 both ends, 1 start, 0 far end, −2 none
  int32_t plate_points[kDwqbMaxArray][2];
  double plate_ct[kDwqbMaxArray];
  double plate_pos[kDwqbMaxArray][2];
  double alpha, ys, zs, yM, zM;
  double line_torsion[kDwqbMaxArray];
  double line_w_start[kDwqbMaxArray], line_w_end[kDwqbMaxArray];
  double point_y[kDwqbMaxPoints], point_z[kDwqbMaxPoints];
  double point_w[kDwqbMaxPoints], point_t[kDwqbMaxPoints];
  double station_q1[kDwqbMaxStations], station_q2[kDwqbMaxStations],
      station_qw[kDwqbMaxStations];
  // Normal-stress factors of N, Ma, Mb, B; shear-stress factors of Va, Vb, T, Tw.
  double f_N[kDwqbMaxPoints], f_Ma[kDwqbMaxPoints], f_Mb[kDwqbMaxPoints], f_B[kDwqbMaxPoints];
  double f_Va[kDwqbMaxPoints], f_Vb[kDwqbMaxPoints], f_T[kDwqbMaxPoints], f_Tw[kDwqbMaxPoints];
  double cos_a, sin_a;
  double sigma[kDwqbMaxPoints], tau[kDwqbMaxPoints], sigma_v[kDwqbMaxPoints];
  // Extremes of the last evaluation with the index of their stress point.
  double sigma_min, sigma_max, tau_min, tau_max, sv_min, sv_max;
  int32_t i_sigma_min, i_sigma_max, i_tau_min, i_tau_max, i_sv_min, i_sv_max;
  double sigma_abs, tau_abs, sv_abs;
  int32_t i_sigma_abs, i_tau_abs, i_sv_abs;
};

// Stress factors at one point of a wall.
struct DWQB_Point_Values {
  int32_t flags;  // 0x1 no normal, 0x2 no shear, 0x4 no warping factors
  int32_t line_no;
  double y, z;
  double xi, eta;
  int32_t ref_type, angle_type, shear_ref_type;
  double ref_y, ref_z;
  double angle;
  double shear_y, shear_z;
  double ref_abs_y, ref_abs_z;
  double shear_abs_y, shear_abs_z;
  double t, inv_t;
  double w;
  double f_N, f_Ma, f_Mb;
  double f_Va, f_Vb, f_T;
  double f_B;
  double f_Tw;
};

// Status codes of the model.
inline constexpr int kDwqbOk = 0;
inline constexpr int kDwqbNoLines = 1;
inline constexpr int kDwqbZeroLength = 2;
inline constexpr int kDwqbZeroThickness = 3;
inline constexpr int kDwqbNotConnected = 4;
inline constexpr int kDwqbSingular = 5;
inline constexpr int kDwqbUnknownNode = 6;

// The one fixed record and the builder's plate record.
DWQB_Record& DWQB();
DWQB_Platten& DWQB_Plates();
// The model's status code.
int Get_DWQB_Status();
// Grows with every analysis of a model (Chaos).
int DWQB_Model_Serial();
// First node and first line of the lists (null when empty).
DWQB_Node* First_DWQB_Node();
DWQB_Line* First_DWQB_Line();

// ---- Model ----

// Frees the model, then resets the fixed record (name " ", kind and refs −1,
// counts, options and values 0); the arrays keep their contents.
void Reset_DWQB();
// Status 0; every node and line back to its free list; cached general
// sections destroyed; the external handle released.
void Free_DWQB_Model();
// Appends a node; returns it.
DWQB_Node* Add_DWQB_Node(int32_t number, double y, double z);
// Appends a line between the nodes of those numbers (props null: all zero).
// A missing node sets status 6; the line stays in the list.
DWQB_Line* Add_DWQB_Line(int32_t number, int32_t type, int32_t start_no, int32_t end_no,
                         const DWQB_Line_Properties* props);
// A line of type 0 and constant thickness t.
DWQB_Line* Add_DWQB_Line_T(int32_t number, int32_t start_no, int32_t end_no, double t);
// Copies nodes and lines into the fixed arrays; 1 when a list held more than
// 100 entries (the first 100 are kept; with too many nodes no line is stored).
int Store_DWQB_Arrays();

// Null sorts first; then the 228 bytes; then the payloads over a's length.
int Compare_DWQB_Profile_Key(const DWQB_Profile_Key* a, const DWQB_Profile_Key* b);
// 1 on success; 0 for a null argument or when the payload cannot grow.
int Copy_DWQB_Profile_Key(DWQB_Profile_Key* dst, const DWQB_Profile_Key* src);
void Free_DWQB_Profile_Key(DWQB_Profile_Key* key);

// ---- Analysis ----

// Runs the analysis; returns the status (a status set before returns at once).
int Chaos();
// Chaos, then Invalidate_DWQB_Profile_Cache.
int Run_DWQB_Analysis();
// Moves every node by (dy, dz), turns it about the origin by angle and
// recomputes the wall geometry. Returns 1.
int Transform_DWQB(const double placement[3]);
// The extent of the walls: the stored one (result 0) when proper, else
// computed (result 1).
int Get_DWQB_Extent(double* y_min, double* y_max, double* z_min, double* z_max);

// ---- Points ----

// The line of that number (last hit cached), null when unknown.
DWQB_Line* Find_DWQB_Line(int32_t line_no);
// Its ten outline segments, null when unknown.
DWQB_Outline_Segment* Find_DWQB_Line_Segments(int32_t line_no);
// Warping ordinates at the line's ends; 1 when the line exists, else 0.
int Get_DWQB_Line_Warping(int32_t line_no, double* w_start, double* w_end);
// The same under the name the result values use.
int Get_DWQB_Line_End_Values(int32_t line_no, double* w_start, double* w_end);
// The point at (xi, eta) on the real outline; (0, 0) for a null line.
void Outline_Face_Point(const DWQB_Line* line, double xi, double eta, double* y, double* z);
// A reference point / angle made absolute; false for an unknown type.
bool Reference_Point_Abs(int type, double y, double z, double* y_abs, double* z_abs);
bool Reference_Angle_Abs(int type, double angle, double* angle_abs);
// Normal stress per unit N and the two moments at (y, z); 0 for null out.
int Calc_Point_Normal_Factors(double y, double z, int ref_type, double ref_y, double ref_z,
                              int angle_type, double angle, double* f_N, double* f_Ma,
                              double* f_Mb);
// The stress factors at a point of a wall; 0 for null out or, when the line
// parameters are needed, an unknown line.
int Calc_DWQB_Point_Values(int32_t line_no, double y, double z, int32_t flags, int32_t ref_type,
                           double ref_y, double ref_z, int32_t angle_type, double angle,
                           int32_t shear_ref_type, double shear_y, double shear_z,
                           DWQB_Point_Values* out);
// σ, τ, σ_v from forces {N, Ma, Mb, Va, Vb, T, B, Tw}; 0 for a null argument.
int Calc_DWQB_Stress_At_Point(const DWQB_Point_Values* p, const double forces[8], double out[3]);
// Stress points of the analysed section into DWQB_Platten; 10 for a line of
// the fixed arrays that the model does not hold.
int Calc_DWQB_Stress_Points();
// Plate types and ratios into DWQB_Platten; 11 for an unknown line.
int Store_DWQB_Plates();
