// The thin-walled analysis driver: checks, then either the winged-edge path
// (topology, outlines, result tree, outline integrals, shear flows, warping,
// transfer into the section values) or the simple centre-line path; both
// end with the plate strips.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "itools/ombu.h"
#include "tarvextr/thinwall/dwqb_internal.h"

using namespace dwqb_internal;

namespace {

// ---- Winged-edge path: result tree ----

bool Same_Face(const DWQB_Line* a, uint32_t fa, const DWQB_Line* b, uint32_t fb) {
  // A face is identified by its representative line plus flag bits 0x30. The same line with
  // different bits there names two different faces, and the other flag bits play no part.
  return a == b && (fa & 0x30) == (fb & 0x30);
}

struct Face {
  const DWQB_Line* rep;
  uint32_t flags;
};
// Packs the sides whose flags carry 0x10000 to the front, right before left, and returns their
// number, 0 to 2. Elements at or beyond that number stay unset, and out[0] is the left side when
// only that one qualifies.
int Cell_Faces(const DWQB_Line* l, Face out[2]) {
  int k = 0;
  if (l->right_face && (l->right_flags & 0x10000)) out[k++] = {l->right_face, l->right_flags};
  if (l->left_face && (l->left_flags & 0x10000)) out[k++] = {l->left_face, l->left_flags};
  return k;
}
bool Has_Face(const Face* f, int k, const Face& x) {
  for (int i = 0; i < k; ++i) {
    if (Same_Face(f[i].rep, f[i].flags, x.rep, x.flags)) return true;
  }
  return false;
}

// Priority of an unplaced line as the start of a chain (smaller first).
long Chain_Priority(const DWQB_Line* m, DWQB_Tree_Node* part) {
  // k counts the cells at m, n the further cells next to them. In a row of five cells an end wall
  // has k 1 and n 1, giving 10 * 2 + 1 = 21; the wall between the first two cells has k 2 and n 1,
  // giving 31, so the end wall starts first.
  Face mf[2];
  const int k = Cell_Faces(m, mf);
  // A line at no cell gets more than the largest surcharge below, 2000000, so lines at cells are
  // taken before it.
  if (k == 0) return 10000001;
  int n = 0;
  for (const DWQB_Line* o = Dwqb_Ctx().line_head; o; o = o->next) {
    if (o == m) continue;
    Face of[2];
    if (Cell_Faces(o, of) != 2) continue;
    for (int s = 0; s < 2; ++s) {
      // o counts only if exactly one of its two cells lies at m. The other side can then not meet
      // this condition too, so the break below skips nothing.
      if (!Has_Face(mf, k, of[s]) || Has_Face(mf, k, of[1 - s])) continue;
      bool joined = false;
      // A neighbouring cell can share several walls with m's cells. Searching only the lines
      // before o lets the first such wall count and drops the later ones.
      for (const DWQB_Line* p = Dwqb_Ctx().line_head; p != o && !joined; p = p->next) {
        Face pf[2];
        if (p == m || Cell_Faces(p, pf) != 2) continue;
        joined = (Has_Face(pf, 2, of[1 - s]) && (Has_Face(mf, k, pf[0]) || Has_Face(mf, k, pf[1])));
      }
      if (!joined) ++n;
      break;
    }
  }
  long prio = 10L * (k + n) + 1;
  // Cells already entered by a placed line of the part come first.
  long extra = 0;
  // A cell of m that a placed line touches adds 1000000 once, however many placed lines touch it.
  // Since the smallest value wins, lines at untouched cells are taken earlier.
  bool counted[2] = {false, false};
  for (int i = 0; i < part->child_count; ++i) {
    const DWQB_Line* p = part->children[i]->line;
    if (!p || !p->mark) continue;
    Face pf[2];
    const int kp = Cell_Faces(p, pf);
    int both = 0;
    for (int s = 0; s < k; ++s) {
      if (Has_Face(pf, kp, mf[s])) {
        ++both;
        if (!counted[s]) extra += 1000000, counted[s] = true;
      }
    }
    // One placed line at both cells gives the same 2000000 as two placed lines touching one cell
    // each, so the search can end.
    if (both == 2) {
      extra = 2000000;
      break;
    }
  }
  return prio + extra;
}

void Init_Result_Buffer() {
  // Needs every node's index to hold its count of unplaced lines; Winged_Path sets it and the
  // chain walk below counts it down. If an allocation fails, the return leaves root and order
  // null, as Winged_Path set them.
  Context& c = Dwqb_Ctx();
  int n_lines = 0, n_parts = 0;
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    ++n_lines;
    if (l->part_leader == l) ++n_parts;
  }
  // Two nodes more than parts and lines, for root and order. One part with five lines takes 8
  // nodes, 6 child pointers and 5 entries.
  const size_t n_nodes = static_cast<size_t>(n_parts + n_lines + 2);
  const size_t n_children = static_cast<size_t>(n_parts + n_lines);
  // The buffers only grow and are reused by later analyses, hence the clearing further down.
  // Growing may move them, so tree pointers must not be kept from one analysis to the next.
  if (n_nodes > c.nodes_cap) {
    void* p = Mem_Realloc(kSource, __LINE__, "tree", c.nodes, n_nodes * sizeof(DWQB_Tree_Node));
    if (!p) return;
    c.nodes = static_cast<DWQB_Tree_Node*>(p);
    c.nodes_cap = n_nodes;
  }
  if (n_children > c.children_cap) {
    void* p = Mem_Realloc(kSource, __LINE__, "tree", c.children, n_children * sizeof(void*));
    if (!p) return;
    c.children = static_cast<DWQB_Tree_Node**>(p);
    c.children_cap = n_children;
  }
  if (static_cast<size_t>(n_lines) > c.entries_cap) {
    void* p = Mem_Realloc(kSource, __LINE__, "entries", c.entries,
                          static_cast<size_t>(n_lines) * sizeof(DWQB_Shear_Entry));
    if (!p) return;
    c.entries = static_cast<DWQB_Shear_Entry*>(p);
    c.entries_cap = static_cast<size_t>(n_lines);
  }
  std::memset(static_cast<void*>(c.nodes), 0, n_nodes * sizeof(DWQB_Tree_Node));
  if (n_lines) std::memset(static_cast<void*>(c.entries), 0, n_lines * sizeof(DWQB_Shear_Entry));
  DWQB_Tree_Node* root = &c.nodes[0];
  DWQB_Tree_Node* order = &c.nodes[1];
  root->kind = order->kind = kNodeSection;
  root->children = c.children;
  // The child array holds the parts first, then the lines. A part's children are a slice of the
  // order node's children, so a line pointer is stored once and seen through both.
  order->children = c.children + n_parts;
  order->entries = c.entries;
  c.root = root;
  c.order = order;
  int next_node = 2, placed_parts = 0, placed_lines = 0, n_entries = 0;
  bool stop = false;
  for (DWQB_Line* l = c.line_head; l; l = l->next) l->mark = 0, l->result = nullptr;
  for (DWQB_Line* lead = c.line_head; lead && !stop; lead = lead->next) {
    if (lead->part_leader != lead) continue;
    if (placed_parts >= n_parts) break;
    DWQB_Tree_Node* part = &c.nodes[next_node++];
    root->children[root->child_count++] = part;
    ++placed_parts;
    part->kind = kNodeSection;
    // Read before the part's lines are added, so the slice starts where the previous part ended.
    // It stays contiguous because the lines of one part are appended without a break.
    part->children = order->children + order->child_count;
    part->entries = c.entries + n_entries;
    for (DWQB_Line* m = c.line_head; m; m = m->next) {
      if (m->part_leader != lead) continue;
      if (placed_lines >= n_lines) break;
      DWQB_Tree_Node* node = &c.nodes[next_node++];
      ++placed_lines;
      node->kind = m->type == 1 ? kNodeLineType1 : kNodeLine;
      node->child_count = 1;
      node->line = m;
      m->result = node;
      part->children[part->child_count++] = node;
      order->child_count++;
    }
    // Shear groups: chains from free ends first, then into the cells.
    for (;;) {
      DWQB_Line* chosen = nullptr;
      DWQB_Node* from = nullptr;
      uint32_t start_flags = kEntryStart;
      // An index of 1 means that one unplaced line is left at the node: a true free end, or a
      // joint whose other lines are already placed.
      for (int i = 0; i < part->child_count && !chosen; ++i) {
        DWQB_Line* m = part->children[i]->line;
        if (m->mark) continue;
        if (m->start && m->start->index == 1) chosen = m, from = m->start;
        else if (m->end && m->end->index == 1) chosen = m, from = m->end;
      }
      // Without such an end the unplaced lines close into loops, and one must be opened. The
      // lowest Chain_Priority wins, and on a tie the node with fewer unplaced lines.
      if (!chosen) {
        long best = 0;
        for (int i = 0; i < part->child_count; ++i) {
          DWQB_Line* m = part->children[i]->line;
          if (m->mark) continue;
          const long prio = Chain_Priority(m, part);
          for (DWQB_Node* nd : {m->start, m->end}) {
            if (!nd || nd->index <= 0) continue;
            if (!chosen || prio < best || (prio == best && nd->index < from->index)) {
              chosen = m, from = nd, best = prio;
            }
          }
        }
        if (!chosen) break;
        // Other unplaced lines still meet at this node, so the loop is cut here and the entry is
        // flagged for it.
        start_flags = from->index > 1 ? (kEntryCut | kEntryStart) : kEntryStart;
      }
      for (DWQB_Line* cur = chosen; cur;) {
        DWQB_Node* far = cur->start == from ? cur->end : cur->start;
        if (n_entries >= n_lines || from->index < 1 || far->index < 1) {
          std::printf("_Init_Result_Buffer: Linie %d kann nicht in Schub-Gruppe eingefuegt werden\n",
                      cur->number);
          stop = true;
          break;
        }
        // Both counters drop before the walk looks ahead, so far->index is then the number of
        // lines still open at the far node.
        --from->index;
        --far->index;
        cur->mark = 1;
        DWQB_Shear_Entry& e = c.entries[n_entries++];
        e.line = cur;
        e.flags = (from == cur->start ? kEntryForward : kEntryBackward) | start_flags;
        // The entry buffer is not resized during the walk, so the line's node can keep a pointer
        // to its entry.
        cur->result->entries = &e;
        part->n_entries++;
        start_flags = 0;
        DWQB_Line* next = nullptr;
        // The chain goes on only where exactly one line is open. Where three lines meet, the first
        // to arrive lowers the count from 3 to 2 and ends; the second lowers it to 1 and runs on
        // into the third.
        if (far->index == 1) {
          for (int i = 0; i < part->child_count && !next; ++i) {
            DWQB_Line* m = part->children[i]->line;
            if (!m->mark && End_At(m, far) >= 0) next = m;
          }
        }
        if (!next) {
          e.flags |= kEntryLast;
          break;
        }
        cur = next;
        from = far;
      }
      if (stop) break;
    }
  }
  order->n_entries = n_entries;
  // A mismatch is only reported; the analysis goes on with what was placed.
  if (placed_parts != n_parts || placed_lines != n_lines || n_entries != n_lines) {
    std::printf("_Init_Result_Buffer: (%d Teile, %d Linien, %d Schub-Linien) != (%d Teile, %d Linien, %d Schub-Linien)\n",
                placed_parts, placed_lines, n_entries, n_parts, n_lines, n_lines);
  }
}

// Static moments, shear flows, torsion, warping and shear centre over the tree.
void Torsion_And_Shear_Centre() {
  Context& c = Dwqb_Ctx();
  DWQB_Tree_Node* root = c.root;
  if (!root) return;
  root->slot[kSlotItClosed] = 0.0;
  root->kappa[0] = root->kappa[1] = 0.0;
  root->n_cells = 0;
  // Within a part the order matters: section values first, then the static moments of its entries,
  // then the shear flows. The closed torsion term and the kappa values are summed into the root,
  // which is why they are zeroed above.
  for (int p = 0; p < root->child_count; ++p) {
    DWQB_Tree_Node* g = root->children[p];
    g->slot[kSlotItClosed] = 0.0;
    Calc_Values_From_Integrals(&g->slot[kSlotCentre], &g->sv);
    for (int i = 0; i < g->n_entries; ++i) Calc_Entry_Static_Moments(&g->entries[i], g);
    Calc_Part_Shear_Flows(g);
    root->slot[kSlotItClosed] += g->slot[kSlotItClosed];
    root->kappa[0] += g->kappa[0];
    root->kappa[1] += g->kappa[1];
  }
  // J needs the closed term of all parts, so q_T can only be formed after the loop over them.
  const double J = root->slot[kSlotItOpen] + root->slot[kSlotItClosed];
  for (int i = 0; i < c.order->child_count; ++i) {
    DWQB_Tree_Node* r = c.order->children[i];
    r->q_T = J > 0 ? r->psi / J : 0.0;
  }
  Calc_Line_Warping_Integrals();
  // Warping shear flows about the shear centre.
  const double yM = c.cur_sc->yM, zM = c.cur_sc->zM;
  for (DWQB_Node* n = c.node_head; n; n = n->next) n->s_w = 0.0;
  double wmin = 0, wmax = 0;
  bool first = true;
  for (int p = 0; p < root->child_count; ++p) {
    DWQB_Tree_Node* g = root->children[p];
    for (int i = 0; i < g->n_entries; ++i) Calc_Line_Sector_Statics(&g->entries[i], yM, zM);
    Calc_Part_Warping_Shear_Flows(g);
    for (int i = 0; i < g->child_count; ++i) {
      const DWQB_Line* l = g->children[i]->line;
      for (int k = 0; k < kDwqbStations; ++k) {
        double out[5];
        // The station coordinate runs from -1 for k 0 through 0 for k 5 to 1 for k 10. The
        // extremes are therefore those at the stations.
        Line_Point_Values_At(l, 0, out, 0.2 * k - 1.0, yM, zM, 0);
        // Starting from the first value keeps 0 from becoming a false limit when all values have
        // one sign.
        if (first) wmin = wmax = out[0], first = false;
        wmin = std::min(wmin, out[0]);
        wmax = std::max(wmax, out[0]);
      }
    }
  }
  c.cur_sc->w_min = wmin;
  c.cur_sc->w_max = wmax;
}

void Transfer_Values() {
  Context& c = Dwqb_Ctx();
  DWQB_Record& rec = DWQB();
  DWQB_Values& v = rec.values;
  const DWQB_Values& g = c.given;
  Store_DWQB_Arrays();
  rec.n_cells = 0;
  // Works on a copy, so that given values can replace integrated ones without changing the source.
  // Later readers of cur_sv see the copy with the replacements.
  c.sv_private = c.cur_sv ? *c.cur_sv : Section_Values_Extended{};
  double* p = c.sv_private.v;
  if (c.options & kDwqbGivenGross) {
    p[kSvA] = g.A, p[kSvYs] = g.ys, p[kSvZs] = g.zs, p[3] = g.A * g.ys, p[4] = g.A * g.zs;
    p[kSvPhi] = g.alpha, p[kSvI1] = g.I1, p[kSvI2] = g.I2;
    p[kSvW1Pos] = g.W1_pos, p[kSvW1Neg] = g.W1_neg, p[kSvW2Pos] = g.W2_pos, p[kSvW2Neg] = g.W2_neg;
    // With all three zero the integrated moments stay. Otherwise they are turned back from the
    // principal axes: I1 100, I2 20 and alpha 30° give Iy 80, Iz 40 and Iyz -34.6. The origin
    // moments then follow by the parallel axis terms.
    if (g.alpha != 0 || g.I1 != 0 || g.I2 != 0) {
      const double co = std::cos(g.alpha), s = std::sin(g.alpha);
      p[kSvIy] = g.I1 * co * co + g.I2 * s * s;
      p[kSvIz] = g.I1 * s * s + g.I2 * co * co;
      p[kSvIyz] = (g.I2 - g.I1) * s * co;
      p[5] = p[kSvIy] + g.A * g.zs * g.zs;
      p[6] = p[kSvIz] + g.A * g.ys * g.ys;
      p[7] = p[kSvIyz] + g.A * g.ys * g.zs;
    }
  }
  c.cur_sv = &c.sv_private;
  const DWQB_Tree_Node* root = c.root;
  const DWQB_Shear_Centre_Record sc = c.cur_sc ? *c.cur_sc : DWQB_Shear_Centre_Record{};
  if (root) {
    v.y_min = root->slot[kSlotBox], v.y_max = root->slot[kSlotBox + 1];
    v.z_min = root->slot[kSlotBox + 2], v.z_max = root->slot[kSlotBox + 3];
    v.t_max = root->slot[kSlotTMax];
    rec.n_cells = root->n_cells;
    // It excludes the fillet corrections of the open term.
    v.It = root->slot[kSlotItOpen] + root->slot[kSlotItClosed];
    // The first value of the integral block is the area, as Calc_Values_From_Integrals reads it,
    // so the summed kappa values are scaled by the area of the whole section.
    v.kappa_y = root->slot[kSlotCentre] * root->kappa[0];
    v.kappa_z = root->slot[kSlotCentre] * root->kappa[1];
  }
  if ((c.options & kDwqbGivenIt) && g.It > 0) v.It = g.It;
  v.A = p[kSvA];
  v.ys = Zero_Small(p[kSvYs]), v.zs = Zero_Small(p[kSvZs]);
  v.Iy0 = p[5], v.Iz0 = p[6], v.Iyz0 = p[7];
  v.Iy = p[kSvIy], v.Iz = p[kSvIz], v.Iyz = p[kSvIyz];
  v.alpha = p[kSvPhi], v.I1 = p[kSvI1], v.I2 = p[kSvI2];
  v.W1_pos = p[kSvW1Pos], v.W1_neg = p[kSvW1Neg], v.W2_pos = p[kSvW2Pos], v.W2_neg = p[kSvW2Neg];
  v.A_ys = v.A * v.ys, v.A_zs = v.A * v.zs;
  v.Ip = v.I1 + v.I2;
  v.yM = Zero_Small(sc.yM), v.zM = Zero_Small(sc.zM);
  v.Iw_z = sc.Iw_z, v.Iw_y = sc.Iw_y, v.Iw_P = sc.Iw_P, v.Iw = sc.Iw;
  // A given Iw replaces only the value about the shear centre; Iw_P is then derived from it again.
  // This needs yM, zM, ys and zs to be set already.
  if ((c.options & kDwqbGivenIw) && g.Iw > 0) {
    v.Iw = g.Iw;
    v.Iw_P = v.Iw + (v.yM - v.ys) * sc.Iw_z + (v.zs - v.zM) * sc.Iw_y;
  }
  v.r1 = p[kSvR1], v.r2 = p[kSvR2], v.rw = sc.rw;
  // Comes after the Iw step so that a given Iw_P overrides the derived one.
  if (c.options & kDwqbGivenShearCentre) {
    v.Iw_P = g.Iw_P, v.yM = g.yM, v.zM = g.zM, v.rw = g.rw, v.Iw_z = g.Iw_z, v.Iw_y = g.Iw_y;
  }
  v.ip2 = std::fabs(v.A) > 0.001 ? (v.I1 + v.I2) / v.A : 0.0;
  v.w_min = sc.w_min, v.w_max = sc.w_max;
  double mn[5], mx[5];
  Calc_Extreme_Shear_Values(0, 11, mn, 0.0, mx, 1);
  // The sign is reversed, so minimum and maximum change places: values from -5 to 3 are stored as
  // tau_min -3 and tau_max 5.
  v.tau_min = -std::max(mx[0], mx[1]);
  v.tau_max = -std::min(mn[0], mn[1]);
  v.qt_min = mn[2], v.qt_max = mx[2];
  Calc_Extreme_Shear_Values(0, 11, mn, 0.0, mx, 0);
  v.q_min = -std::max(mx[0], mx[1]);
  v.q_max = -std::min(mn[0], mn[1]);
  // Writes the plastic axes and moduli into the record, so given moduli may replace them only
  // afterwards. Both must be nonzero.
  Calc_Plastic_Values(v.A, v.ys, v.zs);
  if ((c.options & kDwqbGivenWpl) && g.Wpl1 != 0 && g.Wpl2 != 0) v.Wpl1 = g.Wpl1, v.Wpl2 = g.Wpl2;
}

int Winged_Path() {
  Context& c = Dwqb_Ctx();
  _Winged_Edge_Structure();
  _Set_Line_Outlines();
  c.sv_default = {};
  c.int_default = {};
  c.sc_default = {};
  c.cur_sv = &c.sv_default;
  c.cur_int = &c.int_default;
  c.cur_sc = &c.sc_default;
  c.root = c.order = nullptr;
  for (DWQB_Node* n = c.node_head; n; n = n->next) {
    n->flag = 0;
    for (double& w : n->work) w = 0.0;
    n->s_y = n->s_z = n->s_w = 0.0;
    // Init_Result_Buffer uses up this counter, so it is refilled from line_count for each
    // analysis.
    n->index = n->line_count;
  }
  Init_Result_Buffer();
  Integrate_DWQB_Outlines();
  Torsion_And_Shear_Centre();
  Transfer_Values();
  const int chains = Calc_Plate_Chains(1, 0);
  // One part with exactly two chains is evaluated again with the smaller face cut at its ends. The
  // second call clears and rewrites the strips of the first.
  if (chains == 2 && c.root && c.root->child_count == 1) Calc_Plate_Chains(1, 1);
  return 0;
}

}  // namespace

int Simple_Path();

namespace {
// Counts the analyses, so that caches built from a model can tell a new one.
int g_dwqb_chaos_serial = 0;
}  // namespace

int DWQB_Model_Serial() { return g_dwqb_chaos_serial; }

int Chaos() {
  // Counted before the checks, so a failed analysis also yields a new serial.
  ++g_dwqb_chaos_serial;
  Context& c = Dwqb_Ctx();
  DWQB_Record& rec = DWQB();
  c.options = rec.options;
  c.thick = (c.options & kDwqbThickWalls) || dwqb_thick_walls ? 1 : 0;
  c.winged = dwqb_extended ? 1 : ((c.options & kDwqbWinged) ? 1 : 0);
  // The given values are saved here because the results are written into the same record fields.
  c.given = rec.values;
  c.given_options = c.options;
  // A status set by a failed check stays in the context, and further calls return it until it is
  // reset.
  if (c.status != 0) return c.status;
  if (!c.node_head || !c.line_head) return c.status = kDwqbNoLines;
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    // The chord is used only to reject coinciding ends. The length kept for the analysis is the
    // one of the outline, which also takes in the rise of a curved wall.
    l->length = std::hypot(l->end->y - l->start->y, l->end->z - l->start->z);
    if (l->length == 0.0) return c.status = kDwqbZeroLength;
    if (l->t <= 0.0) return c.status = kDwqbZeroThickness;
    l->length = l->outline.length;
    l->area = l->t * l->length;
  }
  return c.winged ? Winged_Path() : Simple_Path();
}

int Run_DWQB_Analysis() {
  const int r = Chaos();
  // Done on failure too, so no profile cached before this call outlives it.
  Invalidate_DWQB_Profile_Cache();
  return r;
}

int Transform_DWQB(const double placement[3]) {
  const double dy = placement[0], dz = placement[1], a = placement[2];
  const double co = std::cos(a), s = std::sin(a);
  // Shifts first, then turns about the origin: a placement of 10, 0 and 90° takes the point (0, 0)
  // to (0, 10). The nodes move before the lines, whose outlines are rebuilt from them.
  for (DWQB_Node* n = Dwqb_Ctx().node_head; n; n = n->next) {
    const double y = n->y + dy, z = n->z + dz;
    n->y = co * y - s * z;
    n->z = s * y + co * z;
  }
  for (DWQB_Line* l = Dwqb_Ctx().line_head; l; l = l->next) {
    if (!l->start || !l->end) continue;
    const DWQB_Line_Geometry& g = l->outline;
    // Recovers the end thicknesses from the half thicknesses: h_mean 0.5 and h_slope 0.1 give 0.8
    // at the start and 1.2 at the end.
    const double t1 = 2 * (g.h_mean - g.h_slope), t2 = 2 * (g.h_mean + g.h_slope);
    Set_Line_Geometry(l->start->y, l->start->z, l->end->y, l->end->z, g.rise, t1, t2, 0.001,
                      &l->outline);
  }
  return 1;
}

int Get_DWQB_Extent(double* y_min, double* y_max, double* z_min, double* z_max) {
  Context& c = Dwqb_Ctx();
  const DWQB_Values& v = DWQB().values;
  // Returns 0 when the box comes from the stored values and 1 when it is computed here or there
  // are no lines. A box without width or height counts as not stored.
  if (v.y_min < v.y_max && v.z_min < v.z_max) {
    *y_min = v.y_min, *y_max = v.y_max, *z_min = v.z_min, *z_max = v.z_max;
    return 0;
  }
  *y_min = *y_max = *z_min = *z_max = 0.0;
  if (!c.line_head) return 1;
  const bool winged = dwqb_extended || (DWQB().options & kDwqbWinged);
  DWQB_Extent_Frame f{};
  f.d1[0][0] = f.d1[1][1] = f.d2[0][0] = f.d2[1][1] = 1.0;
  if (winged) {
    // The segments read below come from the outlines, and those from the topology, so both are
    // built first in this order.
    _Winged_Edge_Structure();
    _Set_Line_Outlines();
    for (DWQB_Line* l = c.line_head; l; l = l->next) {
      for (const DWQB_Outline_Segment& s : l->segments) {
        if (!Segment_Is_Set(s)) continue;
        if (s.flags & kSegCurved) For_Each_Segment_Chord(&s, -1, Add_Segment_Extent, &f);
        else Add_Segment_Extent(s.y1, s.z1, s.y2, s.z2, -1, 1, &f);
      }
    }
  } else {
    for (DWQB_Line* l = c.line_head; l; l = l->next) {
      if (!l->start || !l->end) continue;
      const double L = std::hypot(l->end->y - l->start->y, l->end->z - l->start->z);
      // Half the thickness projected on the axes: a wall along y with t 1 gives hy 0 and hz 0.5. A
      // line without length is taken as a square of side t.
      const double hy = L > 0 ? std::fabs(l->t / 2 * (l->end->z - l->start->z) / L) : l->t / 2;
      const double hz = L > 0 ? std::fabs(l->t / 2 * (l->end->y - l->start->y) / L) : l->t / 2;
      for (const DWQB_Node* n : {l->start, l->end}) {
        Add_Segment_Extent(n->y - hy, n->z - hz, n->y + hy, n->z + hz, -1, 1, &f);
      }
    }
  }
  *y_min = f.min[0], *y_max = f.max[0], *z_min = f.min[1], *z_max = f.max[1];
  return 1;
}
