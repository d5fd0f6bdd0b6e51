// The simple path of the thin-walled analysis: every wall is its centre line
// with constant thickness; connectivity, cells by a spanning tree, integrals,
// static moments walked from the free ends, unit shear flows with the cell
// corrections, shear centre, warping and sectorial static moments.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "itools/ombu.h"
#include "tarvextr/thinwall/dwqb_internal.h"

using namespace dwqb_internal;

namespace {

constexpr int kMaxLists = 100;
// Find_Cells stops at this count. area2 in Simple_Path has this size and c.simple_psi is cleared
// up to it, so the three have to change together.
constexpr int kMaxCirculations = 99;
// Tested before a child is appended to a node record, so the children array must hold at least
// this many.
constexpr int kMaxRecords = 50;

// ∫f ds over a line from 11 station values by Simpson's rule (10 intervals).
double Simpson(const double* f, double length) {
  // Ten intervals of length/10 turn Simpson's h/3 into length/30. The weights 1, 4, 2, … 4, 1 add
  // up to 30, so a constant f = 1 gives exactly length.
  double s = f[0] + f[10];
  for (int k = 1; k < 10; ++k) s += (k % 2 ? 4.0 : 2.0) * f[k];
  return length / 30.0 * s;
}

// Enlarges to exactly the size asked for and never shrinks. Pointer and capacity change only after
// success, so a failed call leaves the caller with its old pair.
bool Grow(void** block, size_t* cap, size_t need, size_t size) {
  if (need <= *cap) return true;
  void* p = Mem_Realloc(kSource, __LINE__, "simple", *block, need * size);
  if (!p) return false;
  *block = p;
  *cap = need;
  return true;
}

// S1: every node reached from the first one.
bool Connected() {
  Context& c = Dwqb_Ctx();
  // In this function the node index is a state: 0 not reached, 1 reached, 2 its lines followed. A
  // node reached behind the current list position waits for the next pass, hence the repetition
  // until a pass changes nothing.
  for (DWQB_Node* n = c.node_head; n; n = n->next) n->index = 0;
  for (DWQB_Line* l = c.line_head; l; l = l->next) l->mark = 0;
  c.node_head->index = 1;
  for (bool changed = true; changed;) {
    changed = false;
    for (DWQB_Node* n = c.node_head; n; n = n->next) {
      if (n->index != 1) continue;
      for (DWQB_Line* l = c.line_head; l; l = l->next) {
        if (l->mark || End_At(l, n) < 0) continue;
        DWQB_Node* o = l->start == n ? l->end : l->start;
        if (o->index == 0) o->index = 1;
        l->mark = 1;
      }
      n->index = 2;
      changed = true;
    }
  }
  for (DWQB_Node* n = c.node_head; n; n = n->next) {
    if (n->index == 0) return false;
  }
  return true;
}

// S2: one cell per line that closes a cycle of the breadth-first tree. The
// search keeps to its limits (100 lists, 99 circulations, 50 children per
// node): a section beyond them gets n_cells −1 and writes nothing further.
int Find_Cells() {
  // Gives the number of cells, −1 for an exceeded limit or a tree line that is not found, −2 when
  // memory runs out. A connected section has lines − nodes + 1 cells: a box of 4 nodes and 4 lines
  // has 3 tree lines and 1 cell.
  Context& c = Dwqb_Ctx();
  c.simple_n_cells = 0;
  c.simple_n_entries = 0;
  int n_nodes = 0;
  // The index is now the position in the record array. Walk_Static later overwrites it with line
  // counts, which does no harm to the cells because their entries hold line pointers.
  for (DWQB_Node* n = c.node_head; n; n = n->next) n->index = n_nodes++;
  if (!Grow(reinterpret_cast<void**>(&c.simple_nodes), &c.simple_nodes_cap,
            static_cast<size_t>(n_nodes), sizeof(Simple_Node_Record))) {
    return -2;
  }
  Simple_Node_Record* rec = c.simple_nodes;
  std::vector<DWQB_Node*> by_index(static_cast<size_t>(n_nodes));
  for (DWQB_Node* n = c.node_head; n; n = n->next) {
    Simple_Node_Record& r = rec[n->index];
    r = {};
    r.node = n;
    r.depth = -1;
    by_index[static_cast<size_t>(n->index)] = n;
  }
  for (DWQB_Line* l = c.line_head; l; l = l->next) l->mark = 0;
  // Breadth-first tree: parents[0] of a record is its parent, parent_lines[0] the line.
  std::vector<int> queue{0};
  rec[0].depth = 0;
  for (size_t q = 0; q < queue.size(); ++q) {
    const int i = queue[q];
    DWQB_Node* n = by_index[static_cast<size_t>(i)];
    for (DWQB_Line* l = c.line_head; l; l = l->next) {
      if (l->mark || End_At(l, n) < 0) continue;
      DWQB_Node* o = l->start == n ? l->end : l->start;
      Simple_Node_Record& ro = rec[o->index];
      if (ro.depth >= 0) continue;  // closes a cycle: handled below
      if (rec[i].n_children >= kMaxRecords) return -1;
      l->mark = 1;
      rec[i].children[rec[i].n_children++] = o->index;
      ro.depth = rec[i].depth + 1;
      ro.parents[0] = i;
      ro.parent_lines[0] = 0;
      ro.n_parents = 1;
      queue.push_back(o->index);
    }
  }
  // Tree lines are marked; every other line closes one cell.
  auto add_entry = [&](DWQB_Line* l, int dir, int cell) {
    if (!Grow(reinterpret_cast<void**>(&c.simple_entries), &c.simple_entries_cap,
              static_cast<size_t>(c.simple_n_entries + 1), sizeof(Context::Simple_Cell_Entry))) {
      return false;
    }
    c.simple_entries[c.simple_n_entries++] = {l, dir, cell};
    return true;
  };
  // The tree line from a record to its parent.
  auto parent_line = [&](int i) -> DWQB_Line* {
    // Only marked lines count here. Where two lines join the same two nodes, this finds the one in
    // the tree and not the one that closes the cell.
    DWQB_Node* n = by_index[static_cast<size_t>(i)];
    DWQB_Node* p = by_index[static_cast<size_t>(rec[i].parents[0])];
    for (DWQB_Line* l = c.line_head; l; l = l->next) {
      if (l->mark && ((l->start == n && l->end == p) || (l->start == p && l->end == n))) return l;
    }
    return nullptr;
  };
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    if (l->mark) continue;
    if (c.simple_n_cells >= kMaxCirculations || c.simple_n_cells >= kMaxLists) return -1;
    const int cell = c.simple_n_cells;
    // Cycle: start → end along l, then end up to the common record, down to start.
    if (!add_entry(l, 1, cell)) return -2;
    int a = l->end->index, b = l->start->index;
    std::vector<std::pair<DWQB_Line*, int>> down;
    while (a != b) {
      // The deeper end climbs, or a when both are equally deep, until the two meet at their common
      // ancestor. A line that starts and ends at one node skips the loop and forms a cell of a
      // single entry.
      if (rec[a].depth >= rec[b].depth) {
        DWQB_Line* pl = parent_line(a);
        if (!pl) {
          std::printf("Chaos: keine (Zell)-Linie gefunden!");
          return -1;
        }
        // Walking from a to its parent.
        if (!add_entry(pl, pl->start == by_index[static_cast<size_t>(a)] ? 1 : -1, cell)) return -2;
        a = rec[a].parents[0];
      } else {
        DWQB_Line* pl = parent_line(b);
        if (!pl) {
          std::printf("Chaos: keine (Zell)-Linie gefunden!");
          return -1;
        }
        // Walked later from the parent down to b.
        down.push_back({pl, pl->end == by_index[static_cast<size_t>(b)] ? 1 : -1});
        b = rec[b].parents[0];
      }
    }
    // The lines below the common node were collected from b upwards. Reading them backwards keeps
    // the entries of a cell in walking order, so the loop closes at l->start.
    for (auto it = down.rbegin(); it != down.rend(); ++it) {
      if (!add_entry(it->first, it->second, cell)) return -2;
    }
    ++c.simple_n_cells;
  }
  return c.simple_n_cells;
}

// Walks the lines from the free ends inwards and fills 11 stations per line
// with acc(x) = a0 + area·x·(v0 + (v1 − v0)·x/2) of node values v; the
// node accumulator is chosen by which (0 s_y with z, 1 s_z with y, 2 s_w).
void Walk_Static(int which) {
  Context& c = Dwqb_Ctx();
  for (DWQB_Node* n = c.node_head; n; n = n->next) {
    // The index counts the lines at the node that are not placed yet. At 1, everything that flows
    // in there is already summed and the remaining line can take it over. Where three plates meet,
    // the two with free ends are walked first and the third starts with the sum of both.
    n->index = n->line_count;
    if (which < 2) n->s_y = n->s_z = 0.0;
    else n->s_w = 0.0;
  }
  for (DWQB_Line* l = c.line_head; l; l = l->next) l->mark = 0;
  for (;;) {
    DWQB_Line* line = nullptr;
    DWQB_Node* from = nullptr;
    for (DWQB_Node* n = c.node_head; n && !line; n = n->next) {
      if (n->index != 1) continue;
      for (DWQB_Line* l = c.line_head; l; l = l->next) {
        if (!l->mark && End_At(l, n) >= 0) {
          line = l, from = n;
          break;
        }
      }
    }
    bool cut = false;
    if (!line) {
      // A cell is cut open at the first unplaced line.
      for (DWQB_Line* l = c.line_head; l; l = l->next) {
        if (!l->mark) {
          // At a cut the walk starts from zero. Whatever other lines have brought to this node
          // stays in its accumulator for the line that leaves it last. The assumed zero is made
          // good by the cell corrections in Simple_Path.
          line = l, from = l->start, cut = true;
          break;
        }
      }
    }
    if (!line) break;
    const int dir = line->start == from ? 1 : -1;
    DWQB_Node* far = dir > 0 ? line->end : line->start;
    line->mark = dir;
    const bool one = from->index == 1 && !cut;
    --from->index;
    --far->index;
    double a0[2] = {0, 0}, v0[2], v1[2];
    if (which < 2) {
      if (one) a0[0] = from->s_y, a0[1] = from->s_z;
      v0[0] = from->z_rel, v1[0] = far->z_rel;
      v0[1] = from->y_rel, v1[1] = far->y_rel;
    } else {
      if (one) a0[0] = from->s_w;
      v0[0] = dir > 0 ? line->w_start : line->w_end;
      v1[0] = dir > 0 ? line->w_end : line->w_start;
    }
    const int nv = which < 2 ? 2 : 1;
    for (int k = 0; k < nv; ++k) {
      double* st = which < 2 ? (k == 0 ? line->s_y : line->s_z) : line->s_w;
      for (int s = 0; s <= 10; ++s) {
        const double x = s / 10.0;
        // The node values vary linearly along the wall, so the static moment is quadratic. With
        // area 2, a0 = 0 and values from 0 to 4 it is 1 at mid-length and 4 at the end.
        const double val = a0[k] + line->area * x * (v0[k] + (v1[k] - v0[k]) * x / 2);
        if (dir > 0) st[s] = val;
        else st[10 - s] = -val;
      }
      const double end = a0[k] + line->area * (v0[k] + v1[k]) / 2;
      if (which < 2) (k == 0 ? far->s_y : far->s_z) += end;
      else far->s_w += end;
    }
  }
}

// The cell matrix for the current cells; false when it cannot grow.
bool Cell_Matrix(double** m, int rhs) {
  Context& c = Dwqb_Ctx();
  const int n = c.simple_n_cells;
  // Room for four right-hand columns is reserved whatever rhs is, so rhs must not exceed 4. The
  // columns lie directly behind the n·n matrix and are zeroed with it because the callers add into
  // them.
  if (!Grow(reinterpret_cast<void**>(&c.work_matrix), &c.work_matrix_cap,
            static_cast<size_t>(n * (n + 4)), sizeof(double))) {
    return false;
  }
  *m = c.work_matrix;
  std::memset(*m, 0, sizeof(double) * static_cast<size_t>(n * (n + rhs)));
  for (int i = 0; i < c.simple_n_entries; ++i) {
    const auto& e = c.simple_entries[i];
    // The diagonal collects length/t of the cell's own walls. A wall shared by two cells also
    // couples them, with a minus sign if they walk it in opposite senses: length 10 and t 0.5 then
    // give −20.
    const double f = e.line->length / e.line->t;
    (*m)[e.cell * n + e.cell] += f;
    for (int j = 0; j < c.simple_n_entries; ++j) {
      const auto& o = c.simple_entries[j];
      if (o.line == e.line && o.cell != e.cell) (*m)[e.cell * n + o.cell] += e.dir * o.dir * f;
    }
  }
  return true;
}

}  // namespace

namespace dwqb_internal {
// Gives 0 when the wall is not part of cell j. Simple_Path empties the entry list when it
// finishes, so this answers usefully only before that point.
int Simple_Cell_Direction(int j, const DWQB_Line* l) {
  const Context& c = Dwqb_Ctx();
  for (int i = 0; i < c.simple_n_entries; ++i) {
    if (c.simple_entries[i].cell == j && c.simple_entries[i].line == l) return c.simple_entries[i].dir;
  }
  return 0;
}
}  // namespace dwqb_internal

int Simple_Path() {
  Context& c = Dwqb_Ctx();
  DWQB_Record& rec = DWQB();
  DWQB_Values& v = rec.values;
  if (!Connected()) return c.status = kDwqbNotConnected;
  const int cells = Find_Cells();
  rec.n_cells = cells;
  // A failed cell search does not end the analysis. The negative code stays in rec.n_cells, while
  // the inner count of 0 makes the steps below skip the cell corrections and treat the section as
  // cut open.
  if (cells < 0) c.simple_n_cells = 0;
  // S3.
  double A = 0, Ays = 0, Azs = 0, tmax = 0;
  double ext[4] = {c.line_head->start->y, c.line_head->start->y, c.line_head->start->z,
                   c.line_head->start->z};
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    l->length = std::hypot(l->end->y - l->start->y, l->end->z - l->start->z);
    l->area = l->t * l->length;
    A += l->area;
    Ays += l->area * (l->start->y + l->end->y) / 2;
    Azs += l->area * (l->start->z + l->end->z) / 2;
    tmax = std::max(tmax, l->t);
    const double L = l->length;
    // Half the thickness is projected from the wall's normal onto the axes. For a wall with t = 1
    // running 3 in y and 4 in z, hy is 0.4 and hz 0.3. A wall of no length has no normal and takes
    // t/2 both ways.
    const double hy = L > 0 ? std::fabs(l->t / 2 * (l->end->z - l->start->z) / L) : l->t / 2;
    const double hz = L > 0 ? std::fabs(l->t / 2 * (l->end->y - l->start->y) / L) : l->t / 2;
    for (const DWQB_Node* n : {l->start, l->end}) {
      ext[0] = std::min(ext[0], n->y - hy), ext[1] = std::max(ext[1], n->y + hy);
      ext[2] = std::min(ext[2], n->z - hz), ext[3] = std::max(ext[3], n->z + hz);
    }
  }
  const double ys = A != 0 ? Ays / A : 0.0, zs = A != 0 ? Azs / A : 0.0;
  if (!(c.options & kDwqbGivenGross)) {
    v.A = A;
    v.ys = Zero_Small(ys), v.A_ys = v.ys == 0 ? 0.0 : Ays;
    v.zs = Zero_Small(zs), v.A_zs = v.zs == 0 ? 0.0 : Azs;
  } else {
    v.A_ys = v.ys * v.A, v.A_zs = v.A * v.zs;
  }
  v.y_min = ext[0], v.y_max = ext[1], v.z_min = ext[2], v.z_max = ext[3];
  v.t_max = tmax;
  // The wall integrals refer to the centroid of the centre-line model, even when given gross
  // values are kept in v.
  c.yP = ys, c.zP = zs, c.A_thin = A;
  // S4, S5.
  Calc_Second_Moments();
  for (DWQB_Node* n = c.node_head; n; n = n->next) {
    // Walk_Static(0) multiplies the wall areas by these coordinates, so they must be in place
    // first. Measured from the centroid, the static moments of the whole section balance to zero.
    n->y_rel = n->y - c.yP, n->z_rel = n->z - c.zP;
  }
  // S6, S7.
  Walk_Static(0);
  // Regularize_Tensor works on copies, so the moments in the context keep their values.
  double Iy = c.Iy_line, Iz = c.Iz_line, Iyz = c.Iyz_line, f = 0.0;
  Regularize_Tensor(&Iy, &Iz, &Iyz, &f);
  double It_open = 0.0;
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    for (int k = 0; k < kDwqbStations; ++k) {
      l->q_z[k] = f * (Iz * l->s_y[k] - Iyz * l->s_z[k]);
      l->q_y[k] = f * (Iy * l->s_z[k] - Iyz * l->s_y[k]);
    }
    It_open += l->t * l->t * l->t * l->length / 3;
    l->torsion_acc = 0.0;
  }
  double It = It_open;
  bool store_It = true;
  for (int j = 0; j < kMaxCirculations; ++j) c.simple_psi[j] = 0.0;
  const int n = c.simple_n_cells;
  if (n > 0) {
    double* m = nullptr;
    if (!Cell_Matrix(&m, 3)) {
      // Without the matrix the open part alone would omit the cells, so It is not stored at all.
      // The shear flows then stay those of the section cut open.
      store_It = false;
    } else {
      double* r1 = m + n * n;
      double* r2 = r1 + n;
      double* r3 = r2 + n;
      for (int i = 0; i < c.simple_n_entries; ++i) {
        const auto& e = c.simple_entries[i];
        double fz[11], fy[11];
        // Cutting a cell left an arbitrary zero in its flow. The right-hand side is the integral
        // of q/t round the cell, and the constant flow solved for below makes that integral
        // vanish.
        for (int k = 0; k < 11; ++k) fz[k] = e.line->q_z[k] / e.line->t, fy[k] = e.line->q_y[k] / e.line->t;
        r1[e.cell] += e.dir * Simpson(fz, e.line->length);
        r2[e.cell] += e.dir * Simpson(fy, e.line->length);
        const DWQB_Node* a = e.dir > 0 ? e.line->start : e.line->end;
        const DWQB_Node* b = e.dir > 0 ? e.line->end : e.line->start;
        // The cross products add up to twice the enclosed area, signed by the walking sense. They
        // use centroidal coordinates, but round a closed loop the origin cancels out.
        r3[e.cell] += a->y_rel * b->z_rel - b->y_rel * a->z_rel;
      }
      double area2[kMaxCirculations];
      // Solve_Dense_3 leaves its solutions in the right-hand columns, so the areas are saved
      // before r3 is overwritten.
      for (int j = 0; j < n; ++j) area2[j] = r3[j];
      Solve_Dense_3(m, r1, r2, r3, n, 3);
      for (int j = 0; j < n; ++j) {
        c.simple_psi[j] = r3[j];
        // Bredt's part. A 10 × 10 box with t = 1 has area2 = 200 and a sum of length/t of 40, so
        // psi = 5 and It grows by 1000, which is 4·100²/40.
        It += area2[j] * r3[j];
      }
      for (int i = 0; i < c.simple_n_entries; ++i) {
        const auto& e = c.simple_entries[i];
        for (int k = 0; k < 11; ++k) {
          // A wall shared by two cells has an entry in each and so receives both corrections, each
          // with its own sign.
          e.line->q_z[k] -= e.dir * r1[e.cell];
          e.line->q_y[k] -= e.dir * r2[e.cell];
        }
      }
    }
  }
  // A given It is kept only when it is positive; otherwise the computed one replaces it.
  if (store_It && (!(c.options & kDwqbGivenIt) || c.given.It <= 0)) v.It = It;
  // S9.
  if (A != 0) {
    double ky = 0, kz = 0;
    for (DWQB_Line* l = c.line_head; l; l = l->next) {
      double qy2[11], qz2[11];
      for (int k = 0; k < 11; ++k) qy2[k] = l->q_y[k] * l->q_y[k], qz2[k] = l->q_z[k] * l->q_z[k];
      ky += Simpson(qy2, l->length) / l->t;
      kz += Simpson(qz2, l->length) / l->t;
    }
    // A is the centre-line area here, matching the walls that were integrated, even if v.A was
    // given.
    v.kappa_y = A * ky, v.kappa_z = A * kz;
  }
  // S10.
  double sy = 0, sz = 0;
  bool first = true;
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    const double y0 = l->start->y, z0 = l->start->z, y1 = l->end->y, z1 = l->end->z;
    // Signed distance of the centroid from the wall's line, the lever arm of its shear flow. A
    // wall along +y lying 5 below the centroid in z gives r = 5. The flows already contain the
    // cell corrections, so closed sections get their true moment.
    const double r = ((c.zP - z0) * (y1 - y0) - (c.yP - y0) * (z1 - z0)) / l->length;
    sy += r * Simpson(l->q_z, l->length);
    sz += r * Simpson(l->q_y, l->length);
    for (int k = 0; k < 11; ++k) {
      const double tt = l->t > 0 ? l->t : 1.0;
      for (double q : {l->q_y[k], l->q_z[k]}) {
        // The first value seeds all four extremes, so results of an earlier run cannot survive in
        // them.
        if (first) v.q_min = v.q_max = q, v.tau_min = v.tau_max = q / tt, first = false;
        v.q_min = std::min(v.q_min, q), v.q_max = std::max(v.q_max, q);
        v.tau_min = std::min(v.tau_min, q / tt), v.tau_max = std::max(v.tau_max, q / tt);
      }
    }
  }
  if (!(c.options & kDwqbGivenShearCentre)) {
    v.yM = Zero_Small(c.yP - sy);
    v.zM = Zero_Small(c.zP + sz);
  }
  // S11, S12.
  Calc_Warping();
  // This walk reads w_start and w_end of the lines, so the warping ordinates have to be ready
  // before it.
  Walk_Static(2);
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    for (int k = 0; k < 11; ++k) l->q_w[k] = v.Iw != 0 ? l->s_w[k] / v.Iw : 0.0;
  }
  if (n > 0) {
    double* m = nullptr;
    // Same closing condition as for the shear flows, with one right-hand side. If the matrix
    // cannot grow, q_w keeps the values of the section cut open.
    if (Cell_Matrix(&m, 1)) {
      double* r = m + n * n;
      for (int i = 0; i < c.simple_n_entries; ++i) {
        const auto& e = c.simple_entries[i];
        double fw[11];
        for (int k = 0; k < 11; ++k) fw[k] = e.line->q_w[k] / e.line->t;
        r[e.cell] += e.dir * Simpson(fw, e.line->length);
      }
      Solve_Dense_1(m, r, n);
      for (int i = 0; i < c.simple_n_entries; ++i) {
        const auto& e = c.simple_entries[i];
        for (int k = 0; k < 11; ++k) e.line->q_w[k] -= e.dir * r[e.cell];
      }
    }
  }
  c.simple_n_entries = 0;
  // S13.
  if (!((c.options & kDwqbGivenWpl) && v.Wpl1 != 0 && v.Wpl2 != 0)) {
    Calc_Plastic_Values(c.A_thin, c.yP, c.zP);
  }
  Calc_Plate_Chains(0, 0);
  return 0;
}
