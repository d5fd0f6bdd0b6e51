// Shear flow in open and closed cells: the group iterators, the cell table
// and its equations, unit shear flows of the principal directions, warping
// shear flows, the shear centre of an integral block and the values along a
// line at any parameter.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "itools/ombu.h"
#include "tarvextr/thinwall/dwqb_internal.h"

using namespace dwqb_internal;

namespace {

// Set in a line's side flags when the face on that side bounds a closed cell.
constexpr uint32_t kCellFlag = 0x10000;

bool Is_Cell_Side(uint32_t flags, const DWQB_Line* face) {
  return face && (flags & kCellFlag);
}

// Index of the cell with that face, or −1.
int Find_Cell(const DWQB_Line* face, uint32_t flags) {
  // A cell is identified by its face line together with the side bits 0x30, since the same line
  // can represent a different face on each side.
  const DWQB_Cell_Buffer& cb = Dwqb_Ctx().cells;
  for (int i = 0; i < cb.n; ++i) {
    if (cb.entries[i].face == face && (cb.entries[i].flags & 0x30) == (flags & 0x30)) return i;
  }
  return -1;
}

// Tangent direction (unit) of a line's centre line at xi.
void Unit_Tangent(const DWQB_Line* l, double xi, double* ty, double* tz) {
  Outline_Tangent_At(&l->outline, xi, 0.0, ty, tz);
  const double n = std::hypot(*ty, *tz);
  if (n > 0) *ty /= n, *tz /= n;
}

}  // namespace

DWQB_Cell_Buffer& DWQB_Cells() { return Dwqb_Ctx().cells; }

// Calls the hooks in a fixed order: group_before, the group's lines, its shear entries,
// group_after. A null hook is skipped, and one that returns 0 ends the walk at once, so
// group_after does not run then. Nested sections are passed over, not entered.
int Iterate_Group(DWQB_Tree_Node* g, DWQB_Iterator* it) {
  if (!g || g->kind != kNodeSection) return 0;
  if (it->group_before && !it->group_before(g, it->user)) return 0;
  for (int i = 0; i < g->child_count; ++i) {
    DWQB_Tree_Node* c = g->children[i];
    if (c->kind == kNodeSection) continue;
    if (it->line_entry && !it->line_entry(c, it->user)) return 0;
  }
  for (int i = 0; i < g->n_entries; ++i) {
    if (it->shear_entry && !it->shear_entry(&g->entries[i], g, it->user)) return 0;
  }
  if (it->group_after && !it->group_after(g, it->user)) return 0;
  return 1;
}

// Visits the root's direct children. A child that is not a section makes Iterate_Group return 0,
// which ends the walk before after_root.
int Iterate_Groups(DWQB_Iterator* it) {
  DWQB_Tree_Node* root = Dwqb_Ctx().root;
  if (!root) return 0;
  if (it->before_root && !it->before_root(root, it->user)) return 0;
  for (int i = 0; i < root->child_count; ++i) {
    if (!Iterate_Group(root->children[i], it)) return 0;
  }
  if (it->after_root && !it->after_root(root, it->user)) return 0;
  return 1;
}

// For each cell calls before, then line for each line of the group touching it, then after. A hook
// that returns 0 stops the enumeration.
int Enumerate_Cells(DWQB_Tree_Node* g, DWQB_Cell_Iterator* it) {
  for (int i = 0; i < g->child_count; ++i) {
    DWQB_Line* l = g->children[i]->line;
    if (!l) continue;
    for (int side = 0; side < 2; ++side) {
      DWQB_Line* face = side == 0 ? l->left_face : l->right_face;
      const uint32_t flags = side == 0 ? l->left_flags : l->right_flags;
      // A face is visited once, at the line that represents it.
      if (face != l || !(flags & kCellFlag)) continue;
      // The representing line must lie on the matching side: 0x20 for left, 0x10 for right.
      if ((flags & 0x30) != (side == 0 ? 0x20u : 0x10u)) continue;
      if (it->before && !it->before(face, flags, it->user)) return 0;
      for (int j = 0; j < g->child_count; ++j) {
        DWQB_Line* m = g->children[j]->line;
        if (!m) continue;
        // Both sides are tested in one condition, so a line is reported once per cell even if it
        // touches the cell on both.
        const bool on = (m->left_face == face && (m->left_flags & 0x30) == (flags & 0x30)) ||
                        (m->right_face == face && (m->right_flags & 0x30) == (flags & 0x30));
        if (on && it->line && !it->line(m, face, flags, it->user)) return 0;
      }
      if (it->after && !it->after(face, flags, it->user)) return 0;
    }
  }
  return 1;
}

// Appends one cell and lays the table out for the new count. The matrix is packed n × n, so its
// rows and columns move with each cell added and its contents mean nothing until the last one is
// in; Register_Cells clears it then.
int REALLOC_DWQB_CELLS_BUFFER(DWQB_Line* face, uint32_t flags) {
  DWQB_Cell_Buffer& cb = Dwqb_Ctx().cells;
  const int n = cb.n + 1;
  if (n > cb.capacity) {
    // Grows in steps, so most additions need no reallocation. The size covers the entries plus cap
    // × cap matrix values and three columns of cap.
    const int cap = cb.n + 11;
    const size_t bytes = static_cast<size_t>((cap) * (cap + 3)) * sizeof(double) +
                         static_cast<size_t>(cap) * sizeof(DWQB_Cell_Entry);
    void* block = Mem_Realloc(kSource, __LINE__, "cells", cb.block, bytes);
    if (!block) {
      std::printf("REALLOC_DWQB_CELLS_BUFFER: ncells = %d, Speicherfehler !!!\n", n);
      cb.n = cb.capacity;
      return 0;
    }
    cb.block = block;
    cb.capacity = cap;
  }
  // Entries first, then the matrix and the three columns of the current count.
  cb.entries = static_cast<DWQB_Cell_Entry*>(cb.block);
  cb.n = n;
  cb.entries[n - 1] = {face, flags};
  // Starts behind the full entry capacity, not behind n entries, so adding a cell does not
  // overwrite the entry list. For n = 2 the columns begin at 4, 6 and 8, in all 10 values = n(n +
  // 3).
  double* d = reinterpret_cast<double*>(cb.entries + cb.capacity);
  cb.matrix = d;
  cb.rhs[0] = d + n * n;
  cb.rhs[1] = cb.rhs[0] + n;
  cb.rhs[2] = cb.rhs[1] + n;
  return 1;
}

// Overwrites both the matrix and the right-hand sides, which hold the solutions afterwards. Mode
// is the number of columns, and anything but 2 or 3 solves one. With rows (4, −1) and (−1, 4) and
// right side (3, 3), elimination leaves 3.75·x1 = 3.75, then x0 = (3 + 1)/4 = 1.
void Solve_Dense_3(double* m, double* r1, double* r2, double* r3, int n, int mode) {
  double* r[3] = {r1, r2, r3};
  const int nr = mode == 3 ? 3 : mode == 2 ? 2 : 1;
  // Gaussian elimination without pivoting: the cell matrices are diagonally
  // dominant; a zero pivot leaves its unknown at 0.
  for (int k = 0; k < n; ++k) {
    const double p = m[k * n + k];
    if (p == 0.0) continue;
    for (int i = k + 1; i < n; ++i) {
      const double f = m[i * n + k] / p;
      if (f == 0.0) continue;
      for (int j = k; j < n; ++j) m[i * n + j] -= f * m[k * n + j];
      for (int c = 0; c < nr; ++c) r[c][i] -= f * r[c][k];
    }
  }
  for (int k = n - 1; k >= 0; --k) {
    const double p = m[k * n + k];
    for (int c = 0; c < nr; ++c) {
      if (p == 0.0) {
        r[c][k] = 0.0;
        continue;
      }
      double s = r[c][k];
      for (int j = k + 1; j < n; ++j) s -= m[k * n + j] * r[c][j];
      r[c][k] = s / p;
    }
  }
}

void Solve_Dense_1(double* m, double* r, int n) { Solve_Dense_3(m, r, nullptr, nullptr, n, 1); }

double Interpolate_Flow(const DWQB_Flow& f, double x) {
  const double lin = ((1 - x) * f.start + (1 + x) * f.end) / 2;
  const double P = -4.069010416666667 * (0.04 - x * x) * ((0.6 - x) * f.dev[0] + (0.6 + x) * f.dev[3]) +
                   8.138020833333336 * (0.36 - x * x) * ((0.2 - x) * f.dev[1] + (0.2 + x) * f.dev[2]);
  return lin + (1 - x * x) * P;
}

namespace {

// Sets up the cell table of a group; the count of cells.
int Register_Cells(DWQB_Tree_Node* g) {
  DWQB_Cell_Buffer& cb = Dwqb_Ctx().cells;
  // The cell buffer is shared by all groups, so the solution for one group has to be used before
  // the next registration.
  cb.n = 0;
  DWQB_Cell_Iterator it{[](DWQB_Line* face, uint32_t flags, void*) {
                          return REALLOC_DWQB_CELLS_BUFFER(face, flags);
                        },
                        nullptr, nullptr, nullptr};
  Enumerate_Cells(g, &it);
  if (cb.n > 0) std::memset(cb.matrix, 0, sizeof(double) * cb.n * (cb.n + 3));
  return cb.n;
}

// How a line enters the cell equations: the cell index on each side or −1, the sign with which the
// line is run through in that cell, the opposite sign for applying the solved flow, and c, the
// product of the two s signs.
struct Cell_Sides {
  int right, left;
  double s_right, s_left, w_right, w_left, c;
};
Cell_Sides Sides_Of(const DWQB_Line* l) {
  Cell_Sides s{};
  s.right = Is_Cell_Side(l->right_flags, l->right_face) ? Find_Cell(l->right_face, l->right_flags) : -1;
  s.left = Is_Cell_Side(l->left_flags, l->left_face) ? Find_Cell(l->left_face, l->left_flags) : -1;
  s.s_right = (l->right_flags & 0x2) ? 1.0 : -1.0;
  s.s_left = (l->left_flags & 0x2) ? 1.0 : -1.0;
  s.w_right = -s.s_right;
  s.w_left = -s.s_left;
  // Two neighbouring cells that run through their shared line in opposite directions get a
  // negative coupling.
  s.c = ((l->right_flags ^ l->left_flags) & 0x2) ? -1.0 : 1.0;
  return s;
}

// Adds a line's terms to the cell system (k columns of the given values).
void Assemble(const DWQB_Line* l, const double* col, int k) {
  DWQB_Cell_Buffer& cb = Dwqb_Ctx().cells;
  const Cell_Sides s = Sides_Of(l);
  // The line's ∫ds/t must be set before this; it goes on the diagonal of each adjoining cell and,
  // times c, on both coupling places if there are two. The matrix stays symmetric.
  const double f = l->result->f_ds_t;
  const int n = cb.n;
  if (s.right >= 0) {
    for (int c = 0; c < k; ++c) cb.rhs[c][s.right] += s.s_right * col[c];
    cb.matrix[s.right * n + s.right] += f;
    if (s.left >= 0) {
      cb.matrix[s.right * n + s.left] += s.c * f;
      cb.matrix[s.left * n + s.right] += s.c * f;
    }
  }
  if (s.left >= 0) {
    for (int c = 0; c < k; ++c) cb.rhs[c][s.left] += s.s_left * col[c];
    cb.matrix[s.left * n + s.left] += f;
  }
}

double Part_I(const DWQB_Tree_Node* g, int which) {
  const double I1 = g->sv.I1, I2 = g->sv.I2;
  const double I = which == 1 ? I1 : I2;
  // A moment of inertia that is negligible beside the other counts as 0, so rounding noise does
  // not turn into a huge unit flow. With I1 = 1000 the limit for I2 is about 0.0001.
  return std::fabs(I) > 1e-7 * (std::fabs(I1) + std::fabs(I2)) ? I : 0.0;
}

// ∫q·dy, ∫q·dz and the moment about the origin of a sampled flow.
void Flow_Resultants(const DWQB_Line* l, const DWQB_Flow& q, double* ry, double* rz, double* m) {
  *ry = *rz = *m = 0.0;
  For_Each_Gauss_Point(l, 1.0, [&](double xi, double w) {
    double ty, tz, y, z;
    Unit_Tangent(l, xi, &ty, &tz);
    Line_Point_At(&l->outline, xi, &y, &z);
    const double f = w * Interpolate_Flow(q, xi);
    *ry += f * ty;
    *rz += f * tz;
    *m += f * (y * tz - z * ty);
  });
}

// Integrates q/t, q²/t for power 2, or 1/t when q is null. Places without thickness add nothing.
double Flow_Over_T(const DWQB_Line* l, const DWQB_Flow* q, int power) {
  return Integrate_Line(l, 1.0, [&](double xi) {
    const double t = Line_Thickness_At(l, xi);
    if (t == 0.0) return 0.0;
    const double v = q ? Interpolate_Flow(*q, xi) : 1.0;
    return (power == 2 ? v * v : v) / t;
  });
}

}  // namespace

// Starts from the flows of the cut, open section and then adds a constant flow round each cell so
// that ∮q/t vanishes. The closed torsion term, the kappa sums and the root's cell count are added
// to what is already there, so the caller has to start them from 0 and run each group once.
int Calc_Part_Shear_Flows(DWQB_Tree_Node* g) {
  Context& c = Dwqb_Ctx();
  const double I1 = Part_I(g, 1), I2 = Part_I(g, 2);
  for (int i = 0; i < g->child_count; ++i) {
    DWQB_Tree_Node* r = g->children[i];
    if (!r->line) continue;
    const double* s = r->slot;
    // Unit force along η: q = −S_η/I2; along ζ: q = −S_ζ/I1.
    const double f1 = I2 != 0 ? -1.0 / I2 : 0.0, f2 = I1 != 0 ? -1.0 / I1 : 0.0;
    r->q1 = {f1 * s[kSlotEtaStart], f1 * s[kSlotEtaEnd], {}};
    r->q2 = {f2 * s[kSlotZetaStart], f2 * s[kSlotZetaEnd], {}};
    for (int k = 0; k < 4; ++k) {
      r->q1.dev[k] = f1 * s[kSlotEtaDev + k];
      r->q2.dev[k] = f2 * s[kSlotZetaDev + k];
    }
    r->int_q1_t = Flow_Over_T(r->line, &r->q1, 1);
    r->int_q2_t = Flow_Over_T(r->line, &r->q2, 1);
    r->f_ds_t = Flow_Over_T(r->line, nullptr, 1);
    r->psi = r->q_T = 0.0;
  }
  // Needed before the cell equations, whose third column is the warping difference over each line.
  _Calc_Part_Warping(g);
  const int n = Register_Cells(g);
  if (n > 0) {
    DWQB_Cell_Buffer& cb = c.cells;
    for (int i = 0; i < g->child_count; ++i) {
      DWQB_Tree_Node* r = g->children[i];
      if (!r->line) continue;
      // Three problems share one matrix: the closing flows of the two principal directions and the
      // torsional flux psi.
      const double col[3] = {r->int_q1_t, r->int_q2_t, r->line->w_start - r->line->w_end};
      Assemble(r->line, col, 3);
    }
    Solve_Dense_3(cb.matrix, cb.rhs[0], cb.rhs[1], cb.rhs[2], n, 3);
    for (int i = 0; i < g->child_count; ++i) {
      DWQB_Tree_Node* r = g->children[i];
      if (!r->line) continue;
      const Cell_Sides s = Sides_Of(r->line);
      for (int side = 0; side < 2; ++side) {
        const int cell = side == 0 ? s.right : s.left;
        if (cell < 0) continue;
        const double w = side == 0 ? s.w_right : s.w_left;
        // Both ends shift by the same amount and dev stays as it is, since it measures the
        // distance from the straight line between them. If a single cell has ∮q/t = 8 and ∮ds/t =
        // 40, the solved flow is 0.2 and removes 40 · 0.2 = 8.
        r->q1.start += w * cb.rhs[0][cell], r->q1.end += w * cb.rhs[0][cell];
        r->q2.start += w * cb.rhs[1][cell], r->q2.end += w * cb.rhs[1][cell];
        r->psi += w * cb.rhs[2][cell];
        // Each line's end warping is corrected by the flux along it, and the warping is then
        // calculated again from the changed values.
        r->line->w_end -= w * cb.rhs[2][cell] * r->f_ds_t;
      }
    }
    _Calc_Part_Warping(g);
  }
  g->n_cells = n;
  if (c.root) c.root->n_cells += n;
  for (int i = 0; i < g->child_count; ++i) {
    DWQB_Tree_Node* r = g->children[i];
    if (!r->line) continue;
    // Bredt's term of the line: its flux times its share of the enclosed area.
    r->slot[kSlotItClosed] = r->psi * r->slot[kSlotSwept];
    Flow_Resultants(r->line, r->q1, &r->res[0], &r->res[1], &r->res_m[0]);
    Flow_Resultants(r->line, r->q2, &r->res[2], &r->res[3], &r->res_m[1]);
    r->qsq_t[0] = Flow_Over_T(r->line, &r->q1, 2);
    r->qsq_t[1] = Flow_Over_T(r->line, &r->q2, 2);
    g->slot[kSlotItClosed] += r->slot[kSlotItClosed];
    g->kappa[0] += r->qsq_t[0];
    g->kappa[1] += r->qsq_t[1];
  }
  return 1;
}

// Integrates t·w along the line and carries the sum from node to node. The entries must come in an
// order in which the node a line starts from has already received the contributions of the lines
// leading to it.
void Calc_Line_Sector_Statics(DWQB_Shear_Entry* e, double pole_y, double pole_z) {
  DWQB_Line* l = e->line;
  DWQB_Tree_Node* r = l->result;
  auto integrand = [&](double xi) {
    double out[5];
    Line_Point_Values_At(l, 0, out, xi, pole_y, pole_z, 0);
    return Line_Thickness_At(l, xi) * out[0];
  };
  const double M = Integrate_Line(l, 1.0, integrand);
  static const double kXi[4] = {-0.6, -0.2, 0.2, 0.6};
  for (int k = 0; k < 4; ++k) {
    // Stored as the difference from the straight line between the ends, the form Interpolate_Flow
    // expects.
    r->s_w.dev[k] = Integrate_Line(l, kXi[k], integrand) - (kXi[k] + 1) / 2 * M;
  }
  // At a cut the sum starts from 0 instead of the value gathered at the node.
  const bool cut = (e->flags & kEntryCut) != 0;
  if (!(e->flags & kEntryBackward)) {
    const double a = cut ? 0.0 : l->start->s_w;
    r->s_w.start = a, r->s_w.end = a + M;
    l->end->s_w += a + M;
  } else {
    const double a = cut ? 0.0 : l->end->s_w;
    // Running from end to start reverses the sign, but end minus start is still M, so dev holds
    // for both directions. With a = 2 and M = 3, forward gives 2 and 5, backward −5 and −2; the
    // node reached gains 5 either way.
    r->s_w.start = -(a + M), r->s_w.end = -a;
    l->start->s_w += a + M;
  }
}

// The same closing procedure as for the principal shear flows, with one column. It needs s_w from
// Calc_Line_Sector_Statics, f_ds_t from Calc_Part_Shear_Flows and Iw of the current shear centre;
// with Iw = 0 the warping flows are 0.
int Calc_Part_Warping_Shear_Flows(DWQB_Tree_Node* g) {
  Context& c = Dwqb_Ctx();
  const double Iw = c.cur_sc ? c.cur_sc->Iw : 0.0;
  const double f = Iw != 0.0 ? -1.0 / Iw : 0.0;
  for (int i = 0; i < g->child_count; ++i) {
    DWQB_Tree_Node* r = g->children[i];
    if (!r->line) continue;
    r->qw = {f * r->s_w.start, f * r->s_w.end, {}};
    for (int k = 0; k < 4; ++k) r->qw.dev[k] = f * r->s_w.dev[k];
    r->int_qw_t = Flow_Over_T(r->line, &r->qw, 1);
  }
  const int n = Register_Cells(g);
  if (n > 0) {
    DWQB_Cell_Buffer& cb = c.cells;
    for (int i = 0; i < g->child_count; ++i) {
      DWQB_Tree_Node* r = g->children[i];
      if (r->line) Assemble(r->line, &r->int_qw_t, 1);
    }
    Solve_Dense_1(cb.matrix, cb.rhs[0], n);
    for (int i = 0; i < g->child_count; ++i) {
      DWQB_Tree_Node* r = g->children[i];
      if (!r->line) continue;
      const Cell_Sides s = Sides_Of(r->line);
      if (s.right >= 0) r->qw.start += s.w_right * cb.rhs[0][s.right], r->qw.end += s.w_right * cb.rhs[0][s.right];
      if (s.left >= 0) r->qw.start += s.w_left * cb.rhs[0][s.left], r->qw.end += s.w_left * cb.rhs[0][s.left];
    }
  }
  for (int i = 0; i < g->child_count; ++i) {
    DWQB_Tree_Node* r = g->children[i];
    if (!r->line) continue;
    Flow_Resultants(r->line, r->qw, &r->res[4], &r->res[5], &r->res_m[2]);
    r->qsq_t[2] = Flow_Over_T(r->line, &r->qw, 2);
  }
  return 1;
}

// Uses the block's summed area and warping integrals. The shear centre is the pole for which the
// products of warping with y and z about the centroid vanish. A block without area leaves the
// record all 0.
void Calc_Part_Shear_Centre(const DWQB_Tree_Node* b, DWQB_Shear_Centre_Record* out) {
  std::memset(out, 0, sizeof *out);
  const double* s = &b->slot[kSlotCentre];
  const double A = s[0];
  if (A == 0.0) return;
  const double ys = s[1] / A, zs = s[2] / A;
  // Moves the second moments from the origin to the centroid; the warping products below are moved
  // likewise.
  double Iy = s[5] - A * zs * zs, Iz = s[3] - A * ys * ys, Iyz = s[4] - A * ys * zs;
  const double* w = b->w_int;
  const double wm = w[0] / A;
  const double Iwz = w[2] - zs * w[0], Iwy = w[1] - ys * w[0];
  double a = Iy, bb = Iz, c = -Iyz, inv = 0;
  const int regular = Regularize_Tensor(&a, &bb, &c, &inv);
  // If the inertia tensor is not regular, as the helper reports it, the centroid serves as shear
  // centre.
  double yM = ys, zM = zs;
  if (regular) {
    yM = (Iwz * Iz - Iwy * Iyz) * inv;
    zM = (Iwz * Iyz - Iwy * Iy) * inv;
  }
  double Iw = w[3] - A * wm * wm - yM * Iwz + zM * Iwy;
  const double torsion = b->slot[kSlotItOpen] + b->slot[kSlotItClosed];
  // Removes the rounding remainder of sections that hardly warp. Later code divides by Iw or tests
  // it for > 0, so an exact 0 switches the warping terms off. The root has a second limit,
  // relative to A³: for A = 10 it is 0.001.
  if (Iw < A * 1e-6 * torsion) Iw = 0.0;
  if (b == Dwqb_Ctx().root && std::fabs(Iw) < 1e-6 * std::fabs(A * A * A)) Iw = 0.0;
  out->yM = yM, out->zM = zM, out->Iw = Iw;
  // Warping products with the centroid as pole.
  out->Iw_z = Iwz - ys * Iy + zs * Iyz;
  out->Iw_y = Iwy - ys * Iyz + zs * Iz;
  out->Iw_P = Iw + out->Iw_z * (yM - ys) + out->Iw_y * (zs - zM);
  if (Iw > 0) {
    double U, V;
    Central_Third(s, &b->slot[kSlotCentre3], ys, zs, &U, &V);
    // Integral of w times the squared distance from the centroid, expanded from the integrals
    // about the origin.
    const double r2 = w[4] + w[6] - 2 * ys * w[1] - 2 * zs * w[2] + (ys * ys + zs * zs) * w[0];
    const double e = r2 - wm * (Iy + Iz) - yM * V + zM * U;
    out->rw = e / Iw;
  }
}

// Fills the flows along the turned axes a and b, the torsional flow, the open-section torsion
// value and 1/t. The angle counts from the principal axes; mode 1 adds their own angle to it. A
// line without a result gives zeros.
void Line_Shear_Values_At(const DWQB_Line* line, double xi, double angle, int mode, int stress,
                          double out[5]) {
  for (int i = 0; i < 5; ++i) out[i] = 0.0;
  if (!line || !line->result) return;
  const Context& c = Dwqb_Ctx();
  const DWQB_Tree_Node* r = line->result;
  double q1 = Interpolate_Flow(r->q1, xi), q2 = Interpolate_Flow(r->q2, xi);
  if (mode == 1 && c.cur_sv) angle += c.cur_sv->v[kSvPhi];
  const double co = angle != 0.0 ? std::cos(angle) : 1.0, si = angle != 0.0 ? std::sin(angle) : 0.0;
  const double a = co * q1 + si * q2, b = -si * q1 + co * q2;
  const double t = Line_Thickness_At(line, xi);
  const double inv_t = t != 0.0 ? 1.0 / t : 0.0;
  out[0] = a, out[1] = b, out[2] = r->q_T, out[4] = inv_t;
  const double J = c.root ? c.root->slot[kSlotItOpen] + c.root->slot[kSlotItClosed] : 0.0;
  if (J > 0) {
    // With stress set this is t/J, for example 10/5000 = 0.002; otherwise the line's share of J
    // per unit length. It is not divided by t below, unlike the first three values.
    out[3] = stress ? t / J : (line->length > 0 ? r->slot[kSlotItOpen] / (J * line->length) : 0.0);
  }
  if (stress) out[0] *= inv_t, out[1] *= inv_t, out[2] *= inv_t;
}

// Returns w, S_w, 1/t and the warping flow in out[0..3]. Only w depends on the pole; the other
// values come from what is stored for the line.
void Line_Point_Values_At(const DWQB_Line* line, int pole_kind, double out[5], double xi,
                          double py, double pz, int normalised) {
  for (int i = 0; i < 5; ++i) out[i] = 0.0;
  if (!line || !line->result) return;
  const Context& c = Dwqb_Ctx();
  const DWQB_Tree_Node* r = line->result;
  const double t = Line_Thickness_At(line, xi);
  const double inv_t = t != 0.0 ? 1.0 / t : 0.0;
  const double Iw = c.cur_sc ? c.cur_sc->Iw : 0.0;
  double y, z;
  Line_Point_At(&line->outline, xi, &y, &z);
  // Normalising needs a positive Iw; without it the raw values about the requested pole are
  // returned. When it applies, the shear centre replaces the pole passed in.
  const bool norm = normalised && Iw > 0;
  if (norm) {
    py = c.cur_sc->yM, pz = c.cur_sc->zM;
  } else if (pole_kind == 1 && c.cur_sv) {
    py += c.cur_sv->v[kSvYs], pz += c.cur_sv->v[kSvZs];
  } else if (pole_kind == 2 && c.cur_sc) {
    py += c.cur_sc->yM, pz += c.cur_sc->zM;
  }
  // Transfers the warping to the new pole without integrating again. It stays unchanged at the
  // line's reference point (pole_y, pole_z); a point 3 in y and 1 in z away from it, with pole (4,
  // 2), gains 3 · 2 − 1 · 4 = 2.
  const double w = Line_Warping_At(line, xi) + (y - r->pole_y) * pz - (z - r->pole_z) * py;
  const double sw = Interpolate_Flow(r->s_w, xi);
  const double qw = Interpolate_Flow(r->qw, xi);
  out[2] = inv_t;
  out[4] = 0.0;
  if (norm) {
    out[0] = w / Iw;
    out[1] = sw * inv_t;
    out[3] = qw * inv_t;
  } else {
    out[0] = w;
    out[1] = sw;
    out[3] = qw;
  }
}

void Scan_Line_Extremes(DWQB_Tree_Node* node, DWQB_Sampling* s) {
  if (!node || !node->line) return;
  // At least two stations, as the step divides by n − 1.
  const int n = std::max(2, s->stations);
  for (int i = 0; i < n; ++i) {
    const double xi = -1.0 + 2.0 * i / (n - 1);
    double v[5];
    Line_Shear_Values_At(node->line, xi, s->angle, s->mode, s->stress, v);
    for (int k = 0; k < 5; ++k) {
      // The first sample of the scan seeds both limits, so the zeros of a fresh record do not pass
      // for an extreme. The flag lives in the sampling record, which lets one scan run over many
      // lines.
      if (!s->started) s->min[k] = s->max[k] = v[k];
      s->min[k] = std::min(s->min[k], v[k]);
      s->max[k] = std::max(s->max[k], v[k]);
    }
    s->started = 1;
  }
}

void Calc_Extreme_Shear_Values(int angle_mode, int stations, double out_min[5], double angle,
                               double out_max[5], int stress) {
  DWQB_Sampling s{};
  // Fewer than two stations means the default of 11. If there are no lines to scan, the
  // zero-initialised record makes all limits 0.
  s.stations = stations < 2 ? 11 : stations;
  s.angle = angle, s.mode = angle_mode, s.stress = stress;
  const Context& c = Dwqb_Ctx();
  if (c.order) {
    for (int i = 0; i < c.order->child_count; ++i) Scan_Line_Extremes(c.order->children[i], &s);
  }
  for (int k = 0; k < 5; ++k) out_min[k] = s.min[k], out_max[k] = s.max[k];
}
