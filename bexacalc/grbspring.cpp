#include "bexacalc/grbspring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "bexacalc/beambond.h"
#include "bexacalc/beammember.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/grbiter.h"
#include "bexacalc/grbstiff.h"
#include "platform/vukstate.h"
#include "itools/ombu.h"

namespace {

static_assert(sizeof(Bond_Point_Group) == 72);

// Whether two point groups are the same apart from their values.
bool Same_Group_But_Value(const void* a, const void* b) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  typedef uint64_t Word_Pair __attribute__((vector_size(16)));
  Word_Pair differ = {0, 0};
  for (int i = 0; i < 4; ++i) {
    Word_Pair u, v;
    std::memcpy(&u, x + 8 + 16 * i, sizeof u);
    std::memcpy(&v, y + 8 + 16 * i, sizeof v);
    differ |= u ^ v;
  }
  return (differ[0] | differ[1]) == 0;
}

// Whether two point groups are the same: the first word (the value, which
// the bedding adaptation changes) on its own, the other eight two at a time
// with one test at the end.
bool Same_Group(const void* a, const void* b) {
  uint64_t u0, v0;
  std::memcpy(&u0, a, sizeof u0);
  std::memcpy(&v0, b, sizeof v0);
  return u0 == v0 && Same_Group_But_Value(a, b);
}

// The two points of the bedding last read: every element of a bedding reads
// the same two, so they are read once per solve (and again when the
// bedding's values changed or an element was set up anew, as after a change
// of the member).
struct Bedding_Ends_Cache {
  bool valid = false;
  unsigned solve = 0;
  unsigned setups = 0;
  const BeamMember* member = nullptr;
  const Bettung_Item* item = nullptr;
  int type = 0;
  Bond_Point_Group start{}, end{};
  Bettung_End_Values ends{};
};
Bedding_Ends_Cache g_bedding_ends;
const int kGrbspringRegistered = Register_State_Reset([] { g_bedding_ends = Bedding_Ends_Cache{}; });

const Bettung_End_Values& Bedding_Ends(const BeamMember* m, const Bettung_Item* b) {
  (void)kGrbspringRegistered;
  Bedding_Ends_Cache& c = g_bedding_ends;
  const unsigned solve = Grb_Solve_Number();
  const unsigned setups = Grb_Setup_Count();
  if (!c.valid || c.solve != solve || c.setups != setups || c.member != m || c.item != b || c.type != b->type ||
      !Same_Group(&c.start, &b->start) || !Same_Group(&c.end, &b->end)) {
    Get_Bettung_End_Values(m, b, &c.ends);
    c.valid = true;
    c.solve = solve;
    c.setups = setups;
    c.member = m;
    c.item = b;
    c.type = b->type;
    c.start = b->start;
    c.end = b->end;
  }
  return c.ends;
}

// Whether the count doubles at a and b are the same to the bit (memcmp
// without the call; the lists are short).
bool Same_Bits(const double* a, const double* b, int count) {
  for (int i = 0; i < count; ++i) {
    uint64_t x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    if (x != y) return false;
  }
  return true;
}

// Whether count 8-byte words at a and b are the same (memcmp without the
// call).
bool Same_Words(const void* a, const void* b, int count) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (int i = 0; i < count; ++i) {
    uint64_t u, v;
    std::memcpy(&u, x + 8 * i, sizeof u);
    std::memcpy(&v, y + 8 * i, sizeof v);
    if (u != v) return false;
  }
  return true;
}

static_assert(2 * sizeof(Bond_Point_Group) == kGrbSpringGroupWords * 8);
constexpr int kGroupWords = kGrbSpringGroupWords / 2;


// Whether a bedding reads what its last preparation read. Its points come
// from the member, which the engine reads only at an element's set-up
// (as the element's stiffness), so the set-up count stands for it.
bool Same_Bedding_Inputs(const Grb_Spring* w, const ClcBexa_Spring_Item* item, const Bettung_Item* b) {
  return w->inputs_valid && w->inputs_item == b && w->inputs_interval == item->interval &&
         w->inputs_member == item->interval->member && w->inputs_type == b->type &&
         w->inputs_setups == Grb_Setup_Count() && w->inputs_layout == Grb_Layout_Generation() &&
         Same_Words(&w->inputs_ra, &item->ra, 1) && Same_Words(&w->inputs_re, &item->re, 1) &&
         Same_Group(w->inputs_groups, &b->start) && Same_Group(w->inputs_groups + kGroupWords, &b->end);
}

// Whether a bedding reads what its last preparation read apart from the
// values of its two points: its geometry (positions, directions, fractions,
// whether the points could be placed) is then what that one formed, as
// only the stiffness reads the values.
bool Only_Bedding_Values_Differ(const Grb_Spring* w, const ClcBexa_Spring_Item* item, const Bettung_Item* b) {
  return w->inputs_valid && w->transform_valid && w->geometry_valid && w->inputs_item == b &&
         w->inputs_interval == item->interval && w->inputs_member == item->interval->member &&
         w->inputs_type == b->type && w->inputs_setups == Grb_Setup_Count() &&
         w->geometry_setups == w->inputs_setups && w->inputs_layout == Grb_Layout_Generation() &&
         w->geometry_layout == w->inputs_layout && Same_Words(&w->inputs_ra, &item->ra, 1) &&
         Same_Words(&w->inputs_re, &item->re, 1) && Same_Group_But_Value(w->inputs_groups, &b->start) &&
         Same_Group_But_Value(w->inputs_groups + kGroupWords, &b->end);
}

// values_only: the record differs from b in the two points' values alone.
void Record_Bedding_Inputs(Grb_Spring* w, const ClcBexa_Spring_Item* item, const Bettung_Item* b,
                           bool values_only) {
  if (values_only) {
    std::memcpy(w->inputs_groups, &b->start.value, sizeof(double));
    std::memcpy(w->inputs_groups + kGroupWords, &b->end.value, sizeof(double));
    w->inputs_valid = 1;
    return;
  }
  w->inputs_item = b;
  w->inputs_interval = item->interval;
  w->inputs_member = item->interval->member;
  w->inputs_type = b->type;
  w->inputs_setups = Grb_Setup_Count();
  w->inputs_layout = Grb_Layout_Generation();
  w->inputs_ra = item->ra;
  w->inputs_re = item->re;
  std::memcpy(w->inputs_groups, &b->start, sizeof b->start);
  std::memcpy(w->inputs_groups + kGroupWords, &b->end, sizeof b->end);
  w->inputs_valid = 1;
}

// Whether the n x n blocks of the 2n x 2n transform a at both ends are
// identity matrices (zeros of either sign).
bool Identity_End_Blocks(const double* a, int n) {
  const int n2 = 2 * n;
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < n; ++k) {
      const double want = i == k ? 1.0 : 0.0;
      if (a[i * n2 + k] != want || a[(n + i) * n2 + n + k] != want) return false;
    }
  return true;
}

// Congruence_ADAt with an identity transform, the same to the bit for
// finite d: every product with a zero entry is a zero, so each sum from 0.0
// comes out as d[i] + 0.0 on the diagonal and 0.0 elsewhere.
bool Diagonal_Congruence(const double* d, double* r, int n) {
  if (n == 2) {
    if (!std::isfinite(d[0]) || !std::isfinite(d[1])) return false;
    r[0] = d[0] + 0.0;
    r[1] = r[2] = 0.0;
    r[3] = d[1] + 0.0;
    return true;
  }
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(d[i])) return false;
  for (int i = 0; i < n; ++i)
    for (int l = 0; l < n; ++l) r[i * n + l] = i == l ? d[i] + 0.0 : 0.0;
  return true;
}

Grb_Spring* Grbspring_Work_Of(const ClcBexa_Spring_Item* item) {
  return item ? static_cast<Grb_Spring*>(item->work) : nullptr;
}

// Entries of types 3 and 5 act at the interval's end.
bool At_End(const ClcBexa_Spring_Item* item) { return item->type == 3 || item->type == 5; }

// Fraction t of the bedding for a fraction of its range along the axis; an
// item stored end first runs the other way.
double Bedding_Fraction(const Bettung_Item* b, double t) {
  return b->start.position > 1.0 - b->end.position ? 1.0 - t : t;
}

// The item's position (cm), direction and 11 stiffness values.
bool Item_Values(const ClcBexa_Spring_Item* item, const BeamMember* m, double t, double* pos,
                 double* dir, double* k) {
  const auto* s = static_cast<const Grb_Spring*>(item->spring);
  if (!s || !s->item) return false;
  if (item->type == 1) {
    const auto* b = static_cast<const Bettung_Item*>(s->item);
    Get_Bettung_Values_At(m, b, Bedding_Fraction(b, t), pos, dir, k);
  } else if (item->type == 4 || item->type == 5) {
    Get_Kopplungsfeder_Values(m, static_cast<const Kopplungsfeder_Item*>(s->item), pos, dir, k);
  } else {
    Get_Punktfeder_Values(m, static_cast<const Punktfeder_Item*>(s->item), pos, dir, k);
  }
  return true;
}

void To_Engine(const double* k11, double* out) {
  const Grb_Layout* l = Grb_Get_Layout();
  for (int p = 0; p < l->n; ++p) out[p] = k11[l->position[p]];
}

// Congruence of an n x n matrix with a block of a 2n x 2n matrix, in place.
void Turn_By_Block(const double* big, int block, double* k) {
  const int n = Grb_Dimension();
  const int n2 = 2 * n;
  double r[kGrbMaxN * kGrbMaxN], work[kGrbMaxN];
  Congruence_ABAt(big + (block ? n * n2 + n : 0), n2, k, r, n, work);
  Copy_Doubles(r, k, n * n);
}

void Turn_2n(const double* t, double* k) {
  const int n2 = 2 * Grb_Dimension();
  double r[kGrbMax2N * kGrbMax2N], work[kGrbMax2N];
  Congruence_ABAt(t, n2, k, r, n2, work);
  Copy_Doubles(r, k, n2 * n2);
}

// The position pairs of the bedding matrix, in the order in which the
// general integration meets their items and orders, with what each reads:
// they depend on the engine's layout only, so they are listed once per
// layout. Pairs without a shape table on either side add nothing.
struct Spring_Term {
  int at;            // entry of the n x n spring matrices
  int order_sum;     // m + o: the power of the length
  double sign;
  int f_functions, h_functions;
  int f_dofs[4], h_dofs[4];
  const double* f_values;  // shape table of the row item at order m, by point
  const double* h_values;
  int f_columns, h_columns;
  bool h_straight;  // four column functions on four neighbouring dofs
  // Plane bending: sum over the points of weight * (1 - xi) * f[a] * h[b]
  // (start) and weight * xi * f[a] * h[b] (end); the entry varies linearly.
  double linear[2][16];
};
struct Spring_Terms {
  int generation = -1;
  int count = 0;
  bool four = false;  // 2n = 4 and every term on the four dofs in order
  Spring_Term terms[kGrbMaxN * kGrbMaxN];
};

const Spring_Terms& Terms_For_Layout(const Grb_Integration* g, const Grb_Layout* l) {
  static Spring_Terms cache;
  const int generation = Grb_Layout_Generation();
  if (cache.generation == generation) return cache;
  cache.count = 0;
  const int n = l->n;
  const int orders = std::min(g->orders, kGrbOrders);
  for (int m = 0; m < orders; ++m)
    for (int o = 0; o < orders; ++o)
      for (int fi = 0; fi < g->item_count; ++fi)
        for (int gi = 0; gi < g->item_count; ++gi)
          for (int i = 0; i < n; ++i) {
            if (l->item_of[i] != fi || l->order_of[i] != m) continue;
            for (int j = 0; j < n; ++j) {
              if (l->item_of[j] != gi || l->order_of[j] != o) continue;
              const Grb_Field_Item& f = g->items[fi];
              const Grb_Field_Item& h = g->items[gi];
              const Grb_Const_Table* nf = f.table[m];
              const Grb_Const_Table* ng = h.table[o];
              if (!nf || !ng) continue;
              Spring_Term& t = cache.terms[cache.count++];
              t.at = i * n + j;
              t.order_sum = m + o;
              t.sign = l->sign_of[i] * l->sign_of[j];
              t.f_functions = f.functions;
              t.h_functions = h.functions;
              std::copy_n(f.dofs, 4, t.f_dofs);
              std::copy_n(h.dofs, 4, t.h_dofs);
              t.f_values = nf->values;
              t.h_values = ng->values;
              t.f_columns = nf->columns;
              t.h_columns = ng->columns;
              t.h_straight = h.functions == 4 && h.dofs[1] == h.dofs[0] + 1 && h.dofs[2] == h.dofs[0] + 2 &&
                             h.dofs[3] == h.dofs[0] + 3;
            }
          }
  cache.four = g->dimension == 4 && cache.count > 0;
  for (int c = 0; c < cache.count; ++c) {
    const Spring_Term& t = cache.terms[c];
    if (t.f_functions != 4 || !t.h_straight || t.h_dofs[0] != 0 || t.f_dofs[0] != 0 || t.f_dofs[1] != 1 ||
        t.f_dofs[2] != 2 || t.f_dofs[3] != 3)
      cache.four = false;
  }
  for (int c = 0; cache.four && c < cache.count; ++c) {
    Spring_Term& t = cache.terms[c];
    for (int i = 0; i < 16; ++i) t.linear[0][i] = t.linear[1][i] = 0.0;
    for (int p = 0; p < g->points; ++p) {
      const double* rf = t.f_values + p * t.f_columns;
      const double* rg = t.h_values + p * t.h_columns;
      for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) {
          const double f = g->weights[p] * rf[a] * rg[b];
          t.linear[0][4 * a + b] += (1.0 - g->xi[p]) * f;
          t.linear[1][4 * a + b] += g->xi[p] * f;
        }
    }
  }
  cache.generation = generation;
  return cache;
}

// The same for four column functions on neighbouring dofs, two entries of
// a row at a time; each entry gets what the scalar expression gives.
typedef double Spring_Pair __attribute__((vector_size(2 * sizeof(double))));

// The slope scaling of a plane 4 x 4 held as eight row pairs, before it is
// stored: each entry times d[i] * d[j], as Grb_Slope_Scale_Apply_Matrix.
inline void Slope_Scale_Pairs(double length, Spring_Pair* acc) {
  double d[kGrbMax2N];
  Grb_Slope_Diagonal(length, d);
  // Read one by one: a pair load across the diagonal's differently sized
  // stores would wait for them to reach the cache.
  double d0 = d[0], d1 = d[1], d2 = d[2], d3 = d[3];
  __asm__("" : "+x"(d0), "+x"(d1), "+x"(d2), "+x"(d3));
  const Spring_Pair j0 = {d0, d1}, j1 = {d2, d3};
  const double di[4] = {d0, d1, d2, d3};
  for (int i = 0; i < 4; ++i) {
    const Spring_Pair p = {di[i], di[i]};
    acc[2 * i] *= p * j0;
    acc[2 * i + 1] *= p * j1;
  }
}

// Sums that start at +0.0, set by stores the compiler cannot merge into a
// `rep stos` clear (whose start-up costs more than the integral's sums).
inline void Zero_Pairs(Spring_Pair* acc, int count) {
  Spring_Pair z = {0.0, 0.0};
  __asm__("" : "+x"(z));
  for (int c = 0; c < count; ++c) acc[c] = z;
}

// The integral of Grb_Point_Spring_Matrix over the element with the slope
// scaling (Grb_Slope_Scale_Matrix). Plane bending works it out directly,
// without the integration's work areas: the terms the general integration
// adds, in its order (points, orders m and o, items f and g, shape
// functions), so that the matrix is the same to the bit; with `linear` the
// point sums of the shape products, formed once per layout, times the
// entries at the two ends (the same integral, summed in another order).
// Every other layout runs the integration itself.
void Integrate_Spring(const Grb_Element* e, const Grb_Spring* w, double* k, bool linear) {
  const Grb_Integration* g = Grb_Get_Integration();
  const Grb_Layout* l = Grb_Get_Layout();
  Grb_Count_Formation();
  const Spring_Terms& st = Terms_For_Layout(g, l);
  if (!st.four || !Grb_Fixed_Paths()) {
    Grb_Spring_Source source{w};
    Grb_Slope_Scale_Matrix(e, Grb_Point_Spring_Matrix, &source, nullptr, k);
    return;
  }
  const double L = e->element_length;
  const double inverse = L != 0.0 ? 1.0 / L : 0.0;
  const double power[2 * kGrbOrders - 1] = {L, 1.0, inverse, inverse * inverse, inverse * inverse * inverse};
  // Terms whose entry is zero at both ends add nothing at any point.
  int active[kGrbMaxN * kGrbMaxN];
  int active_count = 0;
  for (int c = 0; c < st.count; ++c)
    if (w->start_matrix[st.terms[c].at] != 0.0 || w->end_matrix[st.terms[c].at] != 0.0) active[active_count++] = c;
  if (linear) {
    Spring_Pair acc[8];
    Zero_Pairs(acc, 8);
    for (int i = 0; i < active_count; ++i) {
      const Spring_Term& term = st.terms[active[i]];
      const double f = power[term.order_sum] * term.sign;
      const Spring_Pair s = {f * w->start_matrix[term.at], f * w->start_matrix[term.at]};
      const Spring_Pair x = {f * w->end_matrix[term.at], f * w->end_matrix[term.at]};
      for (int c = 0; c < 8; ++c) {
        Spring_Pair a, b;
        __builtin_memcpy(&a, term.linear[0] + 2 * c, sizeof a);
        __builtin_memcpy(&b, term.linear[1] + 2 * c, sizeof b);
        acc[c] += s * a + x * b;
      }
    }
    Slope_Scale_Pairs(L, acc);
    __builtin_memcpy(k, acc, sizeof acc);
    return;
  }
  // The sixteen sums stay in registers; each gets the terms of the
  // integration in its order.
  Spring_Pair acc[8];
  Zero_Pairs(acc, 8);
  for (int p = 0; p < g->points; ++p) {
    const double t = g->xi[p];
    const double weight = g->weights[p];
    for (int i = 0; i < active_count; ++i) {
      const Spring_Term& term = st.terms[active[i]];
      const double x = (1.0 - t) * w->start_matrix[term.at] + t * w->end_matrix[term.at];
      if (x == 0.0) continue;
      const double fac_d = (weight * power[term.order_sum]) * (term.sign * x);
      const double* rf = term.f_values + p * term.f_columns;
      const double* rg = term.h_values + p * term.h_columns;
      Spring_Pair g0, g1;
      __builtin_memcpy(&g0, rg, sizeof g0);
      __builtin_memcpy(&g1, rg + 2, sizeof g1);
      for (int a = 0; a < 4; ++a) {
        const double x2 = fac_d * rf[a];
        const Spring_Pair xx = {x2, x2};
        acc[2 * a] += xx * g0;
        acc[2 * a + 1] += xx * g1;
      }
    }
  }
  Slope_Scale_Pairs(L, acc);
  __builtin_memcpy(k, acc, sizeof acc);
}

// The spring transform into a: element form for beddings, node form for
// points.
void Build_Spring_Transform(const Grb_Element* e, const Grb_Section_Values* const* sec, const double (*pos)[3],
                            const double (*dir)[3], bool distributed, double* a) {
  const Grb_Layout* l = Grb_Get_Layout();
  const int n = l->n;
  const bool warping = (l->flags & kGrbWarping) != 0;
  OffsetTransform s{};
  s.length = e->length;
  s.component_index = l->component_index;
  s.dimension = n;
  bool started = false;
  auto build = [&](uint32_t flags) {
    s.flags = flags | (started ? 0u : kOffsetIdentity);
    started = true;
    if (distributed)
      Build_Element_Transform(&s, a, nullptr);
    else
      Build_Node_Transform(&s, a);
  };
  if (e->flags & kGrbElemOffsetsDiffer) {
    for (int i = 0; i < 4; ++i) {
      s.start_offsets[i] = -e->start_offset[i];
      s.end_offsets[i] = -e->end_offset[i];
    }
    s.flags = kOffsetIdentity | kOffsetIncline;
    if (distributed)
      Build_Element_Transform(&s, a, nullptr);
    else
      Build_Axis_Transform(&s, a, nullptr);
    started = true;
  }
  for (int i = 0; i < 2; ++i) {
    double* o = i == 0 ? s.start_offsets : s.end_offsets;
    const Grb_Section_Values& sv = *sec[i];
    o[0] = pos[i][0];
    o[1] = pos[i][1] - sv.ry;
    o[2] = pos[i][2] - sv.rz;
    o[3] = warping ? (sv.cz - pos[i][2]) * o[1] + (pos[i][1] - sv.cy) * o[2] : 0.0;
  }
  build(kOffsetRigid);
  s.start_offsets[0] = s.start_offsets[1] = s.start_offsets[2] = s.start_offsets[3] = 0.0;
  s.end_offsets[0] = s.end_offsets[1] = s.end_offsets[2] = s.end_offsets[3] = 0.0;
  const uint32_t axes[3] = {kOffsetRotateZ, kOffsetRotateY, kOffsetRotateAxis};
  const int angle_of[3] = {2, 1, 0};
  for (int r = 0; r < 3; ++r) {
    const int j = angle_of[r];
    if (dir[0][j] == 0.0 && dir[1][j] == 0.0) continue;
    s.start_angle = dir[0][j];
    s.end_angle = dir[1][j];
    build(axes[r]);
  }
  s.start_angle = s.end_angle = 0.0;
  if (warping) {
    double w0[2];
    for (int i = 0; i < 2; ++i) {
      const Grb_Section_Values& sv = *sec[i];
      const double y = pos[i][1], z = pos[i][2];
      w0[i] = (y - sv.my) * (sv.cz - z) + (y - sv.cy) * (z - sv.mz);
    }
    if (w0[0] != 0.0 || w0[1] != 0.0) {
      s.start_offsets[3] = w0[0];
      s.end_offsets[3] = w0[1];
      build(kOffsetWarpingAxial);
    }
  }
}

// Whether the transform of w was built from these inputs; records them
// when not, so that the caller builds it.
bool Same_Transform(Grb_Spring* w, const Grb_Element* e, const Grb_Section_Values* const* sec,
                    const double (*pos)[3], const double (*dir)[3], int form) {
  double key[kGrbSpringTransformKey];
  int k = 0;
  key[k++] = Grb_Layout_Generation();
  key[k++] = form;
  key[k++] = e->length;
  key[k++] = e->element_length;
  key[k++] = (e->flags & kGrbElemOffsetsDiffer) ? 1.0 : 0.0;
  for (int i = 0; i < 4; ++i) {
    key[k++] = e->start_offset[i];
    key[k++] = e->end_offset[i];
  }
  for (int i = 0; i < 2; ++i) {
    const Grb_Section_Values& sv = *sec[i];
    for (double v : {sv.ry, sv.rz, sv.cy, sv.cz, sv.my, sv.mz}) key[k++] = v;
    for (int j = 0; j < 3; ++j) {
      key[k++] = pos[i][j];
      key[k++] = dir[i][j];
    }
  }
  static_assert(5 + 8 + 2 * 12 <= kGrbSpringTransformKey);
  // The key always has k values; the rest of the record's key is never read.
  const size_t used = sizeof(double) * static_cast<size_t>(k);
  if (w->transform_valid && std::memcmp(key, w->transform_key, used) == 0) return true;
  std::memcpy(w->transform_key, key, used);
  w->transform_valid = 1;
  return false;
}
}  // namespace

int Grb_Attach_Spring(ClcBexa_Spring_Item* item) {
  if (!item || !item->spring) return 1;
  if (Grb_Spring* w = Grbspring_Work_Of(item)) {
    w->state = 0;
    return 1;
  }
  auto* s = static_cast<Grb_Spring*>(item->spring);
  Grb_Spring* w = Grb_New_Spring(s->kind, s->item);
  w->references = 1;
  item->work = w;
  ++s->references;
  return 1;
}

int Grb_Reset_Spring(ClcBexa_Spring_Item* item) {
  Grb_Spring* w = Grbspring_Work_Of(item);
  if (w && w->state == 1) w->state = 2;
  return 1;
}

int Grb_Release_Spring(ClcBexa_Spring_Item* item) {
  if (!item) return 1;
  Grb_Unref_Spring(static_cast<Grb_Spring*>(item->spring));
  Grb_Unref_Spring(Grbspring_Work_Of(item));
  return 1;
}

Grb_Spring* Grb_Setup_Spring(ClcBexa_Spring_Item* item) {
  Grb_Spring* w = Grbspring_Work_Of(item);
  if (!w || !item->spring) return nullptr;
  if (w->state == 1) return w;
  ClcBexa_Interval_Data* data = item->interval;
  if (!data || !data->member) return nullptr;
  Grb_Element* e = Grb_Setup_Element(data);
  if (!e) return nullptr;
  const auto* m = static_cast<const BeamMember*>(data->member);
  const Grb_Layout* l = Grb_Get_Layout();
  const int n = l->n;
  const bool distributed = item->type == 1;
  const auto* bedding =
      distributed ? static_cast<const Bettung_Item*>(static_cast<const Grb_Spring*>(item->spring)->item) : nullptr;
  // A bedding that reads what its last preparation read keeps what that
  // one formed (the bedding adaptation lowers the beddings near the head
  // only).
  if (bedding && Same_Bedding_Inputs(w, item, bedding)) {
    w->state = 1;
    return w;
  }
  const bool values_only = bedding && Only_Bedding_Values_Differ(w, item, bedding);
  w->inputs_valid = 0;

  // Values at both ends of the entry (a point spring has one set).
  double pos[2][3] = {}, dir[2][3] = {};
  double values[2][kGrbMaxN];
  // A bedding whose element, layout and geometry are those its transform
  // was built from keeps it without forming the key (the bedding adaptation
  // changes stiffness values only).
  bool geometry_same = false;
  double geometry[kGrbSpringGeometry];
  if (values_only) {
    // The stiffness values of the two points as their lookup forms them
    // (the type's component alone), mixed as along the bedding.
    const Bettung_Item* b = bedding;
    const double t[2] = {Bedding_Fraction(b, item->ra), Bedding_Fraction(b, item->re)};
    const int at = b->type >= 1 && b->type <= 7 ? b->type - 1 : -1;
    const double k0 = b->start.value < 0.0 ? kClcBexa_Rigid_Stiffness : b->start.value;
    const double k1 = b->end.value < 0.0 ? kClcBexa_Rigid_Stiffness : b->end.value;
    for (int i = 0; i < 2; ++i) {
      const double s0 = 1.0 - t[i];
      for (int p = 0; p < n; ++p) {
        const bool carried = l->position[p] == at;
        values[i][p] = s0 * (carried ? k0 : 0.0) + t[i] * (carried ? k1 : 0.0);
      }
    }
    geometry_same = true;
  } else if (bedding) {
    // Both ends of the element from one reading of the bedding's points.
    const Bettung_Item* b = bedding;
    const double t[2] = {Bedding_Fraction(b, item->ra), Bedding_Fraction(b, item->re)};
    const Bettung_End_Values& ends = Bedding_Ends(m, b);
    for (int j = 0; j < 3; ++j) {
      geometry[j] = ends.p0[j];
      geometry[3 + j] = ends.p1[j];
      geometry[6 + j] = ends.d0[j];
      geometry[9 + j] = ends.d1[j];
    }
    geometry[12] = t[0];
    geometry[13] = t[1];
    geometry[14] = ends.ok;
    geometry_same = w->transform_valid && w->geometry_valid && w->geometry_setups == Grb_Setup_Count() &&
                    w->geometry_layout == Grb_Layout_Generation() &&
                    Same_Bits(geometry, w->geometry, kGrbSpringGeometry);
    // Of the stiffness values only those the engine carries are read.
    for (int i = 0; i < 2; ++i) {
      if (!geometry_same) Bettung_Values_From_Ends(&ends, t[i], pos[i], dir[i], nullptr);
      const double s0 = 1.0 - t[i];
      for (int p = 0; p < n; ++p) {
        const int c = l->position[p];
        values[i][p] = s0 * ends.k0[c] + t[i] * ends.k1[c];
      }
    }
  } else if (distributed) {
    Clear_Doubles(values[0], n);
    Clear_Doubles(values[1], n);
  } else {
    double k11[11] = {};
    Item_Values(item, m, 0.0, pos[0], dir[0], k11);
    std::memcpy(pos[1], pos[0], sizeof pos[0]);
    std::memcpy(dir[1], dir[0], sizeof dir[0]);
    To_Engine(k11, values[0]);
    To_Engine(k11, values[1]);
  }
  // Geometry and values as before: the matrices (and the integral) stand.
  if (geometry_same && Same_Bits(values[0], w->start_values, n) && Same_Bits(values[1], w->end_values, n)) {
    w->state = 1;
    Record_Bedding_Inputs(w, item, bedding, values_only);
    return w;
  }
  if (n == 2) {
    // Fixed size: the loop would become two library calls.
    w->start_values[0] = values[0][0];
    w->start_values[1] = values[0][1];
    w->end_values[0] = values[1][0];
    w->end_values[1] = values[1][1];
  } else {
    Copy_Doubles(values[0], w->start_values, n);
    Copy_Doubles(values[1], w->end_values, n);
  }
  if (!geometry_same)
    for (int i = 0; i < 2; ++i)
      for (double& x : pos[i]) x *= 0.01;

  const Grb_Section_Values* sec[2] = {&e->start, &e->end};
  if (!distributed && At_End(item)) sec[0] = &e->end;
  double* a = w->point_transform;
  const bool same = geometry_same || Same_Transform(w, e, sec, pos, dir, distributed ? 1 : At_End(item) ? 2 : 3);
  if (!same) {
    Build_Spring_Transform(e, sec, pos, dir, distributed, a);
    w->transform_identity = distributed && Identity_End_Blocks(a, n);
  }
  if (bedding && !geometry_same) {
    std::memcpy(w->geometry, geometry, sizeof geometry);
    w->geometry_setups = Grb_Setup_Count();
    w->geometry_layout = Grb_Layout_Generation();
    w->geometry_valid = 1;
  }
  // The plane bedding on the identity transform: the diagonal of its two
  // values (as Diagonal_Congruence forms it), compared in place.
  if (distributed && n == 2 && w->transform_identity && Grb_Fixed_Paths() &&
      !(e->flags & kGrbElemOffsetsDiffer) && std::isfinite(values[0][0]) && std::isfinite(values[0][1]) &&
      std::isfinite(values[1][0]) && std::isfinite(values[1][1])) {
    const double m0[4] = {values[0][0] + 0.0, 0.0, 0.0, values[0][1] + 0.0};
    const double m1[4] = {values[1][0] + 0.0, 0.0, 0.0, values[1][1] + 0.0};
    if (!same || !w->integrated || !Same_Bits(m0, w->start_matrix, 4) || !Same_Bits(m1, w->end_matrix, 4))
      w->integrated = 0;
    for (int i = 0; i < 4; ++i) {
      w->start_matrix[i] = m0[i];
      w->end_matrix[i] = m1[i];
    }
    w->state = 1;
    if (bedding) Record_Bedding_Inputs(w, item, bedding, values_only);
    return w;
  }
  // The integral stays when neither the geometry nor the stiffness changed
  // (the bedding adaptation changes some elements only).
  double before[2 * kGrbMaxN * kGrbMaxN];
  const int nn = n * n;
  const bool keep = same && w->integrated != 0;
  if (keep) {
    Copy_Doubles(w->start_matrix, before, nn);
    Copy_Doubles(w->end_matrix, before + nn, nn);
  }

  double work[kGrbMax2N];
  if (distributed) {
    const int n2 = 2 * n;
    if (!w->transform_identity || !Grb_Fixed_Paths() || !Diagonal_Congruence(w->start_values, w->start_matrix, n) ||
        !Diagonal_Congruence(w->end_values, w->end_matrix, n)) {
      Congruence_ADAt(a, n2, w->start_values, w->start_matrix, n, work);
      Congruence_ADAt(a + n * n2 + n, n2, w->end_values, w->end_matrix, n, work);
    }
    if ((e->flags & kGrbElemOffsetsDiffer) && e->element_length != 0.0) {
      const double f = e->length / e->element_length;
      Scale_Doubles(f, w->start_matrix, nn);
      Scale_Doubles(f, w->end_matrix, nn);
    }
  } else {
    Congruence_ADAt(a, n, w->start_values, w->start_matrix, n, work);
    Copy_Doubles(w->start_matrix, w->end_matrix, nn);
  }
  w->state = 1;
  if (!keep || !Same_Bits(before, w->start_matrix, nn) || !Same_Bits(before + nn, w->end_matrix, nn))
    w->integrated = 0;
  if (bedding) Record_Bedding_Inputs(w, item, bedding, values_only);
  return w;
}

int Grb_Prepare_Spring(ClcBexa_Spring_Item* item, int* first) {
  if (!item || !first) return 0;
  Grb_Element* e = Grb_Setup_Element(item->interval);
  if (!e || !item->interval->member) return 0;
  if (*first) {
    const int n = Grb_Dimension();
    if (e->springs && e->springs->n != std::clamp(n, 1, kGrbMaxN)) {
      Mem_Free("bexacalc/grbcalc", __LINE__, "null", e->springs);
      e->springs = nullptr;
    }
    if (!e->springs) {
      e->springs = Grb_New_Spring_Block(n);
      if (!e->springs) Grb_Abort_No_Memory();
    } else {
      e->springs->flags = 0;
      Grb_Owe_Spring_Clear(e->springs);
    }
    *first = 0;
  } else if (!e->springs) {
    return 0;
  }
  if (Grb_Spring* w = Grb_Setup_Spring(item)) {
    if (item->type == 1)
      e->springs->flags |= 4;
    else
      e->springs->flags |= w->kind == kGrbSpringAtEnd ? 2 : 1;
  }
  return 1;
}

int Grb_Point_Spring_Matrix(int, double t, void* context, Grb_Point_Work* work, int, int*,
                            int*) {
  const auto* src = static_cast<const Grb_Spring_Source*>(context);
  const Grb_Layout* l = Grb_Get_Layout();
  const int n = l->n;
  if (n < 1 || !src || !src->spring) return 0;
  double k[kGrbMaxN * kGrbMaxN];
  Interpolate_Rows(t, src->spring->start_matrix, src->spring->end_matrix, k, n, n, n);
  int orders = 0;
  for (int i = 0; i < n; ++i) {
    const int fi = l->item_of[i];
    if (fi < 0 || fi >= kGrbMaxItems) continue;
    for (int j = 0; j < n; ++j) {
      const double x = k[i * n + j];
      const int fj = l->item_of[j];
      if (x == 0.0 || fj < 0 || fj >= kGrbMaxItems) continue;
      const int oi = l->order_of[i], oj = l->order_of[j];
      work->matrix[oi][oj][fi * kGrbMaxItems + fj] += l->sign_of[i] * l->sign_of[j] * x;
      work->matrix_flags[oi][oj] |= 1;
      orders = std::max(orders, std::max(oi, oj) + 1);
    }
  }
  return orders;
}

namespace {
// The bedding's part of the element's sums that the results read, as
// slot 20 adds it.
void Add_Bedding_Sums(Grb_Element* e, const Grb_Spring* w, int n) {
  if (Grb_Spring_Block* sums = Grb_Spring_Sums_To_Add(e->springs)) {
    Add_Doubles(w->element_stiffness, sums->k, 4 * n * n);
    Add_Doubles(w->start_matrix, sums->m[0], n * n);
    Add_Doubles(w->end_matrix, sums->m[1], n * n);
  }
}
}  // namespace

int Grb_Distributed_Spring_Stiffness(ClcBexa_Spring_Item* item, double* k) {
  const int n2 = 2 * Grb_Dimension();
  if (k) Clear_Doubles(k, n2 * n2);
  if (!item || !k || !item->interval) return 0;
  Grb_Element* e = Grb_Setup_Element(item->interval);
  Grb_Spring* w = Grbspring_Work_Of(item);
  if (!e || !w) return 0;
  if (w->state != 1 && !Grb_Setup_Spring(item)) return 0;
  // The integral changes only with a new preparation of the work copy.
  // The solve of all load cases takes the point sums (1); a combination's
  // re-solve takes either and forms the quicker one (2) when it must
  // integrate, so the bedding adaptation's re-solves differ from the point
  // sums by rounding only.
  const bool combination = Get_ClcBexa_Current_Loadcase() != nullptr;
  if (w->integrated == 0 || (!combination && w->integrated != 1)) {
    Integrate_Spring(e, w, w->element_stiffness, combination);
    w->integrated = combination ? 2 : 1;
  }
  Add_Bedding_Sums(e, w, n2 / 2);
  Copy_Doubles(w->element_stiffness, k, n2 * n2);
  if (Grb_Run_Values().flags & kGrbRunSecondOrder) {
    Grb_Iteration_State* s = Grb_Element_State(e, 0);
    if (s && Grb_Refresh_Deformed(s, e->element_length)) Turn_2n(s->td, k);
  }
  if (e->flags & kGrbElemTransform) Turn_2n(e->T, k);
  return 1;
}

int Grb_Point_Spring_Stiffness(ClcBexa_Spring_Item* item, double* k) {
  const int n = Grb_Dimension();
  if (k) Clear_Doubles(k, n * n);
  if (!item || !k || !item->interval) return 0;
  Grb_Element* e = Grb_Setup_Element(item->interval);
  if (!e) return 0;
  Grb_Spring* w = Grb_Setup_Spring(item);
  if (!w) return 0;
  Copy_Doubles(w->start_matrix, k, n * n);
  const int block = At_End(item) ? 1 : 0;
  if (Grb_Run_Values().flags & kGrbRunSecondOrder) {
    Grb_Iteration_State* s = Grb_Element_State(e, 0);
    if (s && Grb_Refresh_Deformed(s, e->element_length)) Turn_By_Block(s->td, block, k);
  }
  if (e->flags & kGrbElemTransform) Turn_By_Block(e->T, block, k);
  return 1;
}

int Grb_Bedding_Summary(ClcBexa_Spring_Item* item, Grb_Bedding_Sum* sum) {
  if (!item || !sum || item->type != 1 || !sum->sums) return 1;
  const auto* s = static_cast<const Grb_Spring*>(item->spring);
  if (!s || !s->item || !item->interval) return 1;
  const auto* m = static_cast<const BeamMember*>(item->interval->member);
  const auto* b = static_cast<const Bettung_Item*>(s->item);
  double pos[3], dir[3], k[11];
  Get_Bettung_Values_At(m, b, Bedding_Fraction(b, 0.5 * (item->ra + item->re)), pos, dir, k);
  double y = 0.01 * pos[1], z = 0.01 * pos[2];
  double my = sum->section ? sum->section->my : 0.0;
  double mz = sum->section ? sum->section->mz : 0.0;
  const double a = dir[0];
  double c = 1.0, sn = 0.0;
  if (std::fabs(a) >= 1e-5) {
    c = std::cos(a);
    sn = std::sin(a);
    auto turn = [&](double& py, double& pz) {
      const double y0 = py, z0 = pz;
      py = y0 * c + z0 * sn;
      pz = z0 * c - y0 * sn;
    };
    turn(y, z);
    turn(my, mz);
  }
  const double dy = y - my, dz = z - mz;
  double* r = sum->sums;
  r[0] += k[0];
  r[1] += k[1] * c * c + k[2] * sn * sn;
  r[2] += k[1] * sn * sn + k[2] * c * c;
  r[3] += (k[2] - k[1]) * sn * c;
  r[4] += k[1] * dz * dz + k[2] * dy * dy + k[3];
  r[5] += k[4] * c * c + k[5] * sn * sn;
  r[6] += k[4] * sn * sn + k[5] * c * c;
  r[7] += (k[5] - k[4]) * sn * c;
  r[8] += k[4] * dy * dy + k[5] * dz * dz + k[6];
  sum->flag = 1;
  return 1;
}

namespace {
// b[i] += a[i] for a count known to the compiler, two entries at a time
// (each the scalar sum; runs per element and pass).
template <int Count>
inline void Add_Pairs(const double* a, double* b) {
  static_assert(Count % 2 == 0);
  for (int i = 0; i < Count; i += 2) {
    Spring_Pair x, y;
    __builtin_memcpy(&x, a + i, sizeof x);
    __builtin_memcpy(&y, b + i, sizeof y);
    y += x;
    __builtin_memcpy(b + i, &y, sizeof y);
  }
}

// b[i] = 0.0 + a[i]: a sum into cleared values, without clearing them.
template <int Count>
inline void Start_Pairs(const double* a, double* b) {
  static_assert(Count % 2 == 0);
  for (int i = 0; i < Count; i += 2) {
    Spring_Pair x, y = {0.0, 0.0};
    __builtin_memcpy(&x, a + i, sizeof x);
    y += x;
    __builtin_memcpy(b + i, &y, sizeof y);
  }
}

// The plane beddings' sums that the results read, as slot 20 adds them;
// an owed clear is folded into the first bedding's sums. They are whole
// when they started from zero.
void Plane_Spring_Sums(ClcBexa_Spring_Item* springs, Grb_Spring_Block* sums) {
  const bool owed = (sums->sums & kGrbSumsOwed) != 0;
  ClcBexa_Spring_Item* s = springs;
  if (owed) {
    if (!s) {
      Grb_Clear_Spring_Sums(sums);
    } else {
      const Grb_Spring* w = Grbspring_Work_Of(s);
      Start_Pairs<16>(w->element_stiffness, sums->k);
      Start_Pairs<4>(w->start_matrix, sums->m[0]);
      Start_Pairs<4>(w->end_matrix, sums->m[1]);
      s = s->next;
    }
  }
  for (; s; s = s->next) {
    const Grb_Spring* w = Grbspring_Work_Of(s);
    Add_Pairs<16>(w->element_stiffness, sums->k);
    Add_Pairs<4>(w->start_matrix, sums->m[0]);
    Add_Pairs<4>(w->end_matrix, sums->m[1]);
  }
  sums->sums = owed ? kGrbSumsWhole : 0;
}
}  // namespace

int Grb_Element_Bedding_Kept(ClcBexa_Interval_Data* data, ClcBexa_Spring_Item* springs) {
  constexpr int N = 2;
  constexpr int N2 = 2 * N;
  if (!data) return 0;
  // A bedding prepared anew with other values has lost its integral (asked
  // first: when every bedding changed, every element answers here).
  for (ClcBexa_Spring_Item* s = springs; s; s = s->next) {
    if (!(s->type == 1 || s->type > 5) || s->interval != data) return 0;
    const Grb_Spring* w = Grbspring_Work_Of(s);
    if (!w || w->state != 1 || w->integrated == 0) return 0;
  }
  if (!Grb_Fixed_Paths() || Grb_Dimension() != N) return 0;
  if (Grb_Run_Values().flags & (kGrbRunSecondOrder | kGrbRunNonlinear)) return 0;
  if (!Get_ClcBexa_Current_Loadcase()) return 0;
  Grb_Element* e = Grb_Setup_Element(data);
  if (!e || (e->flags & kGrbElemTransform) || !e->stiffness_linear) return 0;
  Clear_Doubles(e->internal, N2);
  // Sums taken together from these beddings at the last assembly stand.
  if (Grb_Spring_Block* sums = e->springs) {
    if (sums->sums == (kGrbSumsOwed | kGrbSumsWhole))
      sums->sums = kGrbSumsWhole;
    else
      Plane_Spring_Sums(springs, sums);
  }
  return 1;
}

int Grb_Element_Bedding_Stiffness(ClcBexa_Interval_Data* data, ClcBexa_Spring_Item* springs,
                                  double* k_element, double* k_total) {
  constexpr int N = 2;
  constexpr int N2 = 2 * N;
  if (!data || !k_element || !k_total || !Grb_Fixed_Paths() || Grb_Dimension() != N) return 0;
  if (Grb_Run_Values().flags & (kGrbRunSecondOrder | kGrbRunNonlinear)) return 0;
  Grb_Element* e = Grb_Setup_Element(data);
  if (!e || (e->flags & kGrbElemTransform)) return 0;
  for (ClcBexa_Spring_Item* s = springs; s; s = s->next) {
    if (!(s->type == 1 || s->type > 5) || s->interval != data) return 0;
    Grb_Spring* w = Grbspring_Work_Of(s);
    if (!w || (w->state != 1 && !Grb_Setup_Spring(s))) return 0;
  }
  // Slot 8; a linear set-up keeps its integral.
  if (e->stiffness_linear) {
    Clear_Doubles(e->internal, N2);
    Copy_Doubles(e->stiffness, k_element, N2 * N2);
  } else if (!Grb_Element_Stiffness(data, k_element)) {
    return 0;
  }
  Copy_Doubles(e->stiffness, k_total, N2 * N2);
  const bool combination = Get_ClcBexa_Current_Loadcase() != nullptr;
  for (ClcBexa_Spring_Item* s = springs; s; s = s->next) {
    Grb_Spring* w = Grbspring_Work_Of(s);
    if (w->integrated == 0 || (!combination && w->integrated != 1)) {
      Integrate_Spring(e, w, w->element_stiffness, combination);
      w->integrated = combination ? 2 : 1;
    }
    Add_Pairs<N2 * N2>(w->element_stiffness, k_total);
  }
  if (e->springs) Plane_Spring_Sums(springs, e->springs);
  return 1;
}

bool Grb_Element_Matrices_Stand(const ClcBexa_Interval_Data* data, const ClcBexa_Spring_Item* springs) {
  if (!data || !data->member) return false;
  if (Grb_Run_Values().flags & (kGrbRunSecondOrder | kGrbRunNonlinear)) return false;
  const Grb_Element* e = Grb_Element_Of(data);
  if (!e || e->state != 1 || !e->stiffness_linear) return false;
  const bool combination = Get_ClcBexa_Current_Loadcase() != nullptr;
  for (const ClcBexa_Spring_Item* s = springs; s; s = s->next) {
    if (!(s->type == 1 || s->type > 5) || s->interval != data) return false;
    const Grb_Spring* w = Grbspring_Work_Of(s);
    // Slot 20 would prepare or integrate these anew.
    if (!w || w->state != 1 || w->integrated == 0 || (!combination && w->integrated != 1)) return false;
  }
  return true;
}

void Grb_Element_Matrices_Again(ClcBexa_Interval_Data* data, ClcBexa_Spring_Item* springs) {
  Grb_Element* e = Grb_Element_Of(data);
  if (!e) return;
  const int n = Grb_Dimension();
  Clear_Doubles(e->internal, 2 * n);
  Grb_Spring_Block* sums = e->springs;
  // Sums this call took whole from these standing beddings last time stand
  // (a slot 20 of its own clears the mark).
  if (sums && springs && sums->sums == (kGrbSumsOwed | kGrbSumsWhole)) {
    sums->sums = kGrbSumsWhole;
    return;
  }
  const bool from_zero = sums && springs && (sums->sums & kGrbSumsOwed);
  for (ClcBexa_Spring_Item* s = springs; s; s = s->next) Add_Bedding_Sums(e, Grbspring_Work_Of(s), n);
  if (from_zero) sums->sums = kGrbSumsWhole;
}
