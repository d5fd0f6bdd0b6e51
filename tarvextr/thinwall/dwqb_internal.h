// The process-wide state of the thin-walled analysis (one model, its free
// lists, the fixed records, the run's working records, the result tree, the
// cell buffers and the line cache) and small helpers the steps share. Only
// the dwqb files include this.
#pragma once

#include <cstddef>

#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/thinwall/dwqb_steps.h"

struct Querschnitt;

namespace dwqb_internal {

inline constexpr const char* kSource = "tarvextr/dwqb";

// One record of the simple path's cell search (one per node).
struct Simple_Node_Record {
  DWQB_Node* node;
  int n_parents, n_children;
  int parents[50];
  int parent_lines[50];
  int children[50];
  int depth;
};

struct Context {
  DWQB_Node* node_head = nullptr;
  DWQB_Node* node_tail = nullptr;
  DWQB_Node* node_free = nullptr;
  DWQB_Line* line_head = nullptr;
  DWQB_Line* line_tail = nullptr;
  DWQB_Line* line_free = nullptr;
  int status = 0;

  // Run flags and the given values of the run.
  uint32_t options = 0;
  int thick = 0;
  int winged = 0;
  DWQB_Values given{};
  uint32_t given_options = 0;  // options of the last run
  double yP = 0, zP = 0, A_thin = 0;
  double Iw_model = 0;
  // Centre-line second moments of the simple path (before thick walls or given values).
  double Iy_line = 0, Iz_line = 0, Iyz_line = 0;

  // Current value records of the point functions.
  Section_Values_Extended* cur_sv = nullptr;
  Section_Values_Record* cur_int = nullptr;
  DWQB_Shear_Centre_Record* cur_sc = nullptr;
  Section_Values_Extended sv_default{}, sv_tree{}, sv_private{};
  Section_Values_Record int_default{}, int_tree{};
  DWQB_Shear_Centre_Record sc_default{}, sc_tree{};

  // Result tree.
  DWQB_Tree_Node* nodes = nullptr;
  size_t nodes_cap = 0;
  DWQB_Tree_Node** children = nullptr;
  size_t children_cap = 0;
  DWQB_Shear_Entry* entries = nullptr;
  size_t entries_cap = 0;
  DWQB_Tree_Node* root = nullptr;   // section node
  DWQB_Tree_Node* order = nullptr;  // line-order node

  DWQB_Cell_Buffer cells{};

  // Simple path.
  Simple_Node_Record* simple_nodes = nullptr;
  size_t simple_nodes_cap = 0;
  double* work_matrix = nullptr;
  size_t work_matrix_cap = 0;
  // Cells of the simple path: their line lists (line, direction, cell) and circulations.
  struct Simple_Cell_Entry {
    DWQB_Line* line;
    int dir;   // +1 the cell runs from the line's start to its end, −1 back
    int cell;
  };
  Simple_Cell_Entry* simple_entries = nullptr;
  size_t simple_entries_cap = 0;
  int simple_n_entries = 0;
  int simple_n_cells = 0;
  double simple_psi[99] = {};

  // Line cache of the point functions.
  int cache_no = 0;
  DWQB_Line* cache_line = nullptr;

  // General sections built from the model and the external handle.
  Querschnitt* solmek[2] = {nullptr, nullptr};
  int solmek_built[2] = {0, 0};
  const DWQB_External_Ops* ext_ops = nullptr;
  void* ext_handle = nullptr;
  int ext_flag = 0;  // a creation was asked for ext_key (the handle null when it failed)
  double ext_key = 0;
  void (*ext_release)(void* handle, void* context) = nullptr;
  void* ext_context = nullptr;

  int builder_shape_code = kDwqbNoProfile;
};

Context& Dwqb_Ctx();

// Direction in which simple cell j runs through line l (first occurrence), 0
// when the line does not bound it.
int Simple_Cell_Direction(int j, const DWQB_Line* l);

// An outline segment that the outline step has set.
inline bool Segment_Is_Set(const DWQB_Outline_Segment& s) {
  return (s.flags & kSegSet) && !(s.flags & kSegNotSet);
}

// a/b, 0 for b = 0.
inline double Safe_Div(double a, double b) { return b != 0.0 ? a / b : 0.0; }

// Values whose magnitude is below 1e-10 are stored as 0.
inline double Zero_Small(double x) { return x < 1e-10 && x > -1e-10 ? 0.0 : x; }

// U = ∫u·r² dA and V = ∫v·r² dA about (ys, zs) (u = y − ys, v = z − zs) from
// the block A, ∫y, ∫z, ∫y², ∫yz, ∫z² and the third moments ∫y³, ∫y²z, ∫yz², ∫z³.
inline void Central_Third(const double* b6, const double* b4, double ys, double zs, double* U,
                          double* V) {
  const double A = b6[0], m10 = b6[1], m01 = b6[2], m20 = b6[3], m11 = b6[4], m02 = b6[5];
  const double m30 = b4[0], m21 = b4[1], m12 = b4[2], m03 = b4[3];
  const double M30 = m30 - 3 * ys * m20 + 3 * ys * ys * m10 - ys * ys * ys * A;
  const double M21 = m21 - 2 * ys * m11 - zs * m20 + ys * ys * m01 + 2 * ys * zs * m10 -
                     ys * ys * zs * A;
  const double M12 = m12 - 2 * zs * m11 - ys * m02 + zs * zs * m10 + 2 * ys * zs * m01 -
                     ys * zs * zs * A;
  const double M03 = m03 - 3 * zs * m02 + 3 * zs * zs * m01 - zs * zs * zs * A;
  *U = M30 + M12;
  *V = M21 + M03;
}

// Nodes of a line's ends at a node: 0 start, 1 end, −1 neither.
inline int End_At(const DWQB_Line* l, const DWQB_Node* n) {
  if (l->start == n) return 0;
  if (l->end == n) return 1;
  return -1;
}

// Five-point Gauss-Legendre abscissae and weights on [−1, 1] (halved weights).
inline constexpr double kGaussX[5] = {0.0, -0.538469310105683, 0.538469310105683,
                                      -0.906179845938664, 0.906179845938664};
inline constexpr double kGaussW[5] = {0.2844444444444445, 0.239314335249683, 0.239314335249683,
                                      0.1184634425280945, 0.1184634425280945};

// Calls f(ξ, w) at the Gauss points of [−1, xi_end] of the line, w the
// weight of ds = L/2 dξ, in m equal intervals, m = min(4, max(1, subdivisions)).
template <typename F>
void For_Each_Gauss_Point(const DWQB_Line* line, double xi_end, F f) {
  int m = line->outline.subdivisions;
  if (m < 1) m = 1;
  if (m > 4) m = 4;
  const double span = (xi_end + 1.0);
  const double scale = line->length * span / (2.0 * m);
  for (int k = 0; k < m; ++k) {
    const double c = -1.0 + span * (2.0 * k + 1.0) / (2.0 * m);
    for (int i = 0; i < 5; ++i) f(c + kGaussX[i] * span / (2.0 * m), kGaussW[i] * scale);
  }
}

// ∫ f(ξ) ds over [−1, xi_end] of the line.
template <typename F>
double Integrate_Line(const DWQB_Line* line, double xi_end, F f) {
  double sum = 0.0;
  For_Each_Gauss_Point(line, xi_end, [&](double xi, double w) { sum += w * f(xi); });
  return sum;
}

}  // namespace dwqb_internal
