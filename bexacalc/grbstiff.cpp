/*
 * Forms the stiffness matrix of a beam element by integrating section terms along its length.
 * Grb_Element_Stiffness sets the element up, chooses between reusing a matrix and integrating, and
 * hands a Grb_Section_Context to the integration, which calls one of the two section functions at
 * each point. These get the point's state from Point_At and let Fill_Terms enter the terms into
 * the point's work area. The layout and the run values are shared state that is read throughout.
 * Linear matrices are kept on the element and in a memo shared between elements.
 */
#include "bexacalc/grbstiff.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bexacalc/beammember.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/grbinit.h"
#include "bexacalc/grbiter.h"
#include "platform/vukstate.h"

namespace {

// The linear stiffnesses last integrated for elements whose section does
// not vary, each with what its integral reads: the length, the moduli, the
// layout (by its generation) and the section values as the points see them.
// A pile's pieces are alike but for the last bits of their lengths, which
// take a few values only; so a first solve integrates a few of them and the
// others take a kept matrix.
constexpr int kGrbstiffKey = 4 + 26;
constexpr int kGrbstiffKept = 16;
struct Linear_Stiffness_Memo {
  struct Entry {
    double key[kGrbstiffKey];
    double k[kGrbMax2N * kGrbMax2N];
  };
  Entry entries[kGrbstiffKept] = {};
  int count = 0;  // entries in use
  int next = 0;   // the entry replaced next once all are in use
  void Reset() { *this = Linear_Stiffness_Memo{}; }
};
Linear_Stiffness_Memo g_linear_memo;
// The value is not needed for itself: the initialisation registers the reset, and
// Linear_Stiffness_Of mentions the constant so that it counts as used.
const int kGrbstiffRegistered = Register_State_Reset([] { g_linear_memo.Reset(); });

int Grbstiff_Pos(int c) {
  const Grb_Layout* l = Grb_Get_Layout();
  const int p = l->component_index[c];
  return (p >= 0 && p < l->n) ? p : -1;
}

// Collects the constitutive terms of one point and the orders they use.
class Terms {
 public:
  explicit Terms(Grb_Point_Work* w) : w_(w) {}
  // Adds to the entry, so several contributions to one place sum up. A negative item means that
  // the layout does not carry it, and the term is dropped. Zero terms are dropped too, so that
  // they neither raise the orders nor cost the diagonal mark.
  void Put(int m, int o, int a, int b, double x) {
    if (a < 0 || b < 0 || x == 0.0) return;
    w_->matrix[m][o][a * kGrbMaxItems + b] += x;
    w_->matrix_flags[m][o] |= 1;
    if (a != b) coupled_[m][o] = true;
    top_ = std::max(top_, std::max(m, o) + 1);
    if (m != o) unequal_ = true;
  }
  // Enters a coupling and its mirror image, which keeps the matrix symmetric. With m == o and a ==
  // b both calls would hit the same entry and double it, so such terms go through Put.
  void Both(int m, int o, int a, int b, double x) {
    Put(m, o, a, b, x);
    Put(o, m, b, a, x);
  }
  // The orders filled; pairs without couplings of different items are
  // marked diagonal.
  int Result() const {
    for (int m = 0; m < kGrbOrders; ++m)
      for (int o = 0; o < kGrbOrders; ++o)
        if ((w_->matrix_flags[m][o] & 1) && !coupled_[m][o]) w_->matrix_flags[m][o] |= kGrbDiagonal;
    // The count is the highest order used plus one: a lone term at (2, 2) gives 3 with the
    // diagonal mark, and a further term at (1, 2) gives 3 without it.
    return top_ == 0 ? 0 : (unequal_ ? top_ : top_ | kGrbDiagonal);
  }

 private:
  Grb_Point_Work* w_;
  bool coupled_[kGrbOrders][kGrbOrders] = {};
  int top_ = 0;
  bool unequal_ = false;
};

// The constitutive and second-order terms with the moduli, section values
// and internal forces of the point; returns the matrix orders.
int Fill_Terms(Grb_Point_Work* w, int mode, double E, double G, const Grb_Section_Values& sv,
               const double* f, double coupling, const double* M) {
  const Grb_Layout* l = Grb_Get_Layout();
  const int flags = l->flags;
  const int n = l->n;
  const int ia = l->item_axial, i1 = l->item_plane1, i2 = l->item_plane2, it = l->item_torsion;
  Terms t(w);
  if (!(mode & kGrbGeometricOnly)) {
    if (flags & kGrbAxial) t.Put(1, 1, ia, ia, E * sv.area);
    if (flags & kGrbPlane1) t.Put(2, 2, i1, i1, E * sv.iyy);
    if (flags & kGrbPlane2) t.Put(2, 2, i2, i2, E * sv.izz);
    if ((flags & kGrbPlane1) && (flags & kGrbPlane2)) t.Both(2, 2, i1, i2, E * sv.iyz);
    // Static moments tie the axial strain (order 1) to the curvatures (order 2). A nonzero one
    // therefore takes the diagonal mark from the result.
    if ((flags & kGrbAxial) && (flags & kGrbPlane1)) t.Both(1, 2, ia, i1, -E * sv.sz);
    if ((flags & kGrbAxial) && (flags & kGrbPlane2)) t.Both(1, 2, ia, i2, -E * sv.sy);
    if (flags & (kGrbStVenant | kGrbWarping)) t.Put(1, 1, it, it, G * sv.it);
    if (flags & kGrbWarping) {
      const double lr = Grb_Reference_Length();
      // The least warping resistance accepted, in proportion to the torsional stiffness. With G /
      // E = 0.4, it = 5 and a reference length of 100 it is 0.4 * 5 * 10000 * 1e-6 = 0.02. E = 0
      // gives 0 instead of a division by zero.
      const double r = E > 0.0 ? G * sv.it * lr * lr * 1e-6 / E : 0.0;
      if (r <= sv.iw) {
        t.Put(2, 2, it, it, E * sv.i_omega);
        if (flags & kGrbPlane1) t.Both(2, 2, it, i1, E * sv.s_omega_z);
        if (flags & kGrbPlane2) t.Both(2, 2, it, i2, E * sv.s_omega_y);
        if (flags & kGrbAxial) t.Both(1, 2, ia, it, -E * sv.s_omega);
      } else {
        // A section without warping resistance gets a fictitious one.
        t.Put(2, 2, it, it, E * r);
      }
    }
  }
  if (mode & kGrbRunSecondOrder) {
    const double N = f[0], My = f[4], Mz = f[5];
    if (flags & kGrbAxial) {
      t.Put(1, 1, i1, i1, N);
      t.Put(1, 1, i2, i2, N);
    }
    // Gives 0 for components outside the layout, which Put then drops, so the terms below need no
    // checks of their own.
    auto mat = [&](int a, int b) {
      const int pa = Grbstiff_Pos(a), pb = Grbstiff_Pos(b);
      return (M && pa >= 0 && pb >= 0) ? M[pa * n + pb] : 0.0;
    };
    if (M) {
      t.Put(1, 1, i1, i1, mat(4, 4));
      t.Put(1, 1, i2, i2, mat(5, 5));
      t.Both(1, 1, i1, i2, -mat(4, 5));
    }
    if (flags & (kGrbStVenant | kGrbWarping)) {
      if (flags & kGrbTorsionCoupling) t.Put(1, 1, it, it, coupling);
      t.Both(0, 2, it, i1, Mz);
      t.Both(0, 2, it, i2, My);
      if (M) {
        t.Both(0, 1, it, i1, -mat(3, 4));
        t.Both(0, 1, it, i2, mat(3, 5));
        t.Put(0, 0, it, it, mat(3, 3));
      }
    }
  }
  return t.Result();
}

// Section values at xi (turned by the inclination), the internal forces,
// derivatives and torsion split from the field values, and the load
// companion matrix at xi. False when the context is incomplete.
struct Point_State {
  Grb_Section_Values sv;
  double d[7] = {}, deriv[7] = {}, f[7] = {}, torsion[4] = {};
  double M[kGrbMaxN * kGrbMaxN] = {};
  bool has_m = false;
};

bool Point_At(const Grb_Section_Context* c, double xi, const Grb_Point_Work* w, Point_State* p) {
  if (!c || !c->element) return false;
  const Grb_Element* e = c->element;
  Grb_Get_Section_Values(c->data, &p->sv, xi, 1);
  if (e->flags & kGrbElemInclination) Grb_Turn_Section_Values(e, &p->sv);
  // In a linear run the forces, the torsion split and M stay zero; Fill_Terms reads them for
  // second-order terms only.
  if (c->mode & (kGrbRunSecondOrder | kGrbRunNonlinear)) {
    const int n = Grb_Dimension();
    // Without both end matrices has_m stays false, and the callers pass null for M.
    if (c->m_start && c->m_end) {
      Interpolate_Rows(xi, c->m_start, c->m_end, p->M, n, n, n);
      p->has_m = true;
    }
    Grb_Local_Results(Grb_Get_Flags(), e->element_length, e->G, p->d, p->deriv, p->f, p->torsion,
                      &p->sv, w->field);
  }
  return true;
}

// The linear stiffness of an element whose section does not vary (kl,
// 2n x 2n, slope-scaled): the memo's when its key matches, bit for bit the
// same as integrating, which is what happens otherwise.
void Linear_Stiffness_Of(Grb_Element* e, Grb_Section_Context* c, double* kl) {
  (void)kGrbstiffRegistered;
  Linear_Stiffness_Memo& memo = g_linear_memo;
  const int n2 = 2 * Grb_Dimension();
  double key[kGrbstiffKey];
  key[0] = e->element_length;
  key[1] = e->E;
  key[2] = e->G;
  // A changed layout changes the size and meaning of the kept matrices, so its generation must be
  // part of the key.
  key[3] = Grb_Layout_Generation();
  // The start section stands for the whole element, which holds only because the caller comes here
  // when nothing varies.
  Grb_Section_Values sv = e->start;
  if (e->flags & kGrbElemInclination) Grb_Turn_Section_Values(e, &sv);
  // The section values must fill the key exactly (4 + 26 = 30 entries). A member added to them
  // stops the build here instead of silently staying out of the comparison.
  static_assert(sizeof sv == 26 * sizeof(double));
  std::memcpy(key + 4, &sv, sizeof sv);
  for (int i = 0; i < memo.count; ++i)
    if (std::memcmp(key, memo.entries[i].key, sizeof key) == 0) {
      Copy_Doubles(memo.entries[i].k, kl, n2 * n2);
      return;
    }
  Grb_Slope_Scale_Matrix(e, Grb_Section_Stiffness, c, nullptr, kl);
  Linear_Stiffness_Memo::Entry* slot;
  if (memo.count < kGrbstiffKept) {
    slot = &memo.entries[memo.count++];
  } else {
    // Once full, the entries are replaced in turn: the 17th distinct key overwrites entry 0, the
    // 18th entry 1, and after entry 15 it starts again at 0.
    slot = &memo.entries[memo.next];
    memo.next = (memo.next + 1) % kGrbstiffKept;
  }
  std::memcpy(slot->key, key, sizeof key);
  Copy_Doubles(kl, slot->k, n2 * n2);
}

}  // namespace

int Grb_Section_Stiffness(int, double xi, void* context, Grb_Point_Work* work, int, int*, int*) {
  const auto* c = static_cast<const Grb_Section_Context*>(context);
  Point_State p;
  if (!Point_At(c, xi, work, &p)) return 0;
  return Fill_Terms(work, c->mode, c->element->E, c->element->G, p.sv, p.f, p.torsion[3],
                    p.has_m ? p.M : nullptr);
}

// Asks the member's calc for moduli, section values, forces and a residual vector at the point's
// strains, then enters matrix and vector terms. Without a calc, or when it returns 0, the
// element's own moduli and section values are used and the vector stays empty.
int Grb_Section_Stiffness_Nonlinear(int, double xi, void* context, Grb_Point_Work* work, int,
                                    int* matrix_orders, int* vector_orders) {
  const auto* c = static_cast<const Grb_Section_Context*>(context);
  Point_State p;
  if (!Point_At(c, xi, work, &p)) return 0;
  const Grb_Element* e = c->element;
  // Read afresh because p.sv may already be turned by the inclination. These values, or those from
  // calc, are turned once further down.
  Grb_Section_Values sv;
  Grb_Get_Section_Values(c->data, &sv, xi, 1);
  double E = e->E, G = e->G;
  double forces[7];
  Copy_Doubles(p.f, forces, 7);
  double res[7] = {};
  auto* member = static_cast<BeamMember*>(c->data->member);
  if (member && member->ops && member->ops->calc) {
    // Position along the member: local_a = 2, local_e = 6 and xi = 0.25 give 3.
    const double s = (1.0 - xi) * c->data->local_a + xi * c->data->local_e;
    const double strain[7] = {p.deriv[0], -p.deriv[5], p.deriv[4], 0.0, 0.0, p.deriv[3], p.deriv[6]};
    MemberStiffness moduli{};
    MemberProps props{};
    // Taken over as the forces only when calc succeeds, so a failed call leaves those from
    // Point_At in place.
    double copy[7];
    Copy_Doubles(p.f, copy, 7);
    if (member->ops->calc(member, s, nullptr, Grb_Run_Values().iteration, strain, p.f, 0xffff,
                          &moduli, &props, res, copy)) {
      const double ref = moduli.divisor > 0.0 ? moduli.divisor : 1.0;
      E = moduli.e_modulus / ref;
      G = moduli.g_modulus / ref;
      Grb_Props_To_Section_Values(&props, xi, &sv);
      Copy_Doubles(copy, forces, 7);
    } else {
      Clear_Doubles(res, 7);
    }
  }
  if (e->flags & kGrbElemInclination) {
    Grb_Turn_Section_Values(e, &sv);
    double tmp[3];
    // Turns the two triples 0..2 and 3..5; the seventh value is not a vector component and stays
    // as it is.
    for (int b = 0; b < 6; b += 3) {
      Mat_T_Vec_Square(e->inclination, 3, res + b, tmp, 3);
      Copy_Doubles(tmp, res + b, 3);
    }
  }
  const Grb_Layout* l = Grb_Get_Layout();
  const int ia = l->item_axial, i1 = l->item_plane1, i2 = l->item_plane2, it = l->item_torsion;
  int top = 0;
  auto add = [&](int order, int item, double x) {
    if (item < 0 || x == 0.0) return;
    work->vector[order][item] += x;
    work->vector_flags[order] |= 1;
    top = std::max(top, order + 1);
  };
  // Entries 0 to 3 act on first derivatives, 4 to 6 on second ones. Entry 1 belongs to plane 2 and
  // entry 2 to plane 1, while 4 and 5 go to planes 1 and 2.
  add(1, ia, res[0]);
  add(1, i2, res[1]);
  add(1, i1, res[2]);
  add(1, it, res[3]);
  add(2, i1, -res[4]);
  add(2, i2, res[5]);
  if (l->flags & kGrbWarping) add(2, it, -res[6]);
  const int m = Fill_Terms(work, c->mode, E, G, sv, forces, p.torsion[3], p.has_m ? p.M : nullptr);
  if (matrix_orders) *matrix_orders = m;
  if (vector_orders) *vector_orders = top;
  return (m != 0 || top != 0) ? 1 : 0;
}

// k is cleared first, so a failed set-up returns 0 with a zero matrix.
int Grb_Element_Stiffness(ClcBexa_Interval_Data* data, double* k) {
  const int n = Grb_Dimension();
  const int n2 = 2 * n;
  if (k) Clear_Doubles(k, n2 * n2);
  Grb_Element* e = Grb_Setup_Element(data);
  if (!e || !k) return 0;
  const Grb_Run& run = Grb_Run_Values();
  const bool second = (run.flags & kGrbRunSecondOrder) != 0;
  const bool nonlinear = (run.flags & kGrbRunNonlinear) != 0;
  Grb_Section_Context c{data, e, run.flags, nullptr, nullptr, nullptr, nullptr};
  const double* nodal = nullptr;
  Grb_Iteration_State* s = nullptr;
  if (second || nonlinear) {
    // An iterating run takes its field values, companion matrices and deformed position from the
    // record of load case 0 alone.
    s = Grb_Element_State(e, 0);
    if (s) {
      nodal = s->end_states;
      if (s->flags & kGrbStateDist) {
        c.q_start = s->v[kGrbDistStart];
        c.q_end = s->v[kGrbDistEnd];
        if (second && s->m[0]) {
          c.m_start = s->m[0];
          c.m_end = s->m[1];
        }
      }
    }
  }
  const bool deformed = second && s && Grb_Refresh_Deformed(s, e->element_length);
  if (second) {
    Grb_Section_Context g = c;
    // The geometric part is kept separately in e->geometric. It is not added to kl, since the
    // integration below runs with the full flags and already contains it.
    g.mode = kGrbRunSecondOrder | kGrbGeometricOnly;
    Grb_Slope_Scale_Matrix(e, Grb_Section_Stiffness, &g, nodal, e->geometric);
  }
  Clear_Doubles(e->internal, n2);
  double kl[kGrbMax2N * kGrbMax2N];
  if (nonlinear) {
    Grb_Integrate_Matrix_Vector(Grb_Get_Integration(), Grb_Section_Stiffness_Nonlinear, &c,
                                e->element_length, nodal, kl, e->internal);
    Grb_Slope_Scale_Apply_Matrix(e->element_length, kl);
    Grb_Slope_Scale_Apply_Vector(e->element_length, e->internal);
  } else if (!second && e->stiffness_linear) {
    // Linear theory: the integral depends on the set-up alone.
    Copy_Doubles(e->stiffness, kl, n2 * n2);
  } else if (!second && !e->varies) {
    Linear_Stiffness_Of(e, &c, kl);
  } else {
    Grb_Slope_Scale_Matrix(e, Grb_Section_Stiffness, &c, nodal, kl);
  }
  // Must come before stiffness_linear is set anew below, as it asks whether the element's own
  // matrix was reused. A matrix taken from the memo still counts.
  if (!(!second && !nonlinear && e->stiffness_linear)) Grb_Count_Formation();
  // Stored before the point matrices and the transforms go in, so that a later linear solve can
  // start from it and apply e->T again without turning it twice.
  Copy_Doubles(kl, e->stiffness, n2 * n2);
  e->stiffness_linear = !second && !nonlinear;
  if (second && s && (s->flags & kGrbStatePoint) && s->m[2]) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        // The start matrix goes to the upper left block, the end matrix to the lower right one:
        // with n = 6 its first entry lands at 6 * 12 + 6 = 78.
        kl[i * n2 + j] += s->m[2][i * n + j];
        kl[(n + i) * n2 + n + j] += s->m[3][i * n + j];
      }
  }
  double work[kGrbMax2N], r[kGrbMax2N * kGrbMax2N];
  // The deformed position is applied first, in element axes, and e->T afterwards; matrix products
  // do not commute, so the order matters.
  if (deformed) {
    Congruence_ABAt(s->td, n2, kl, r, n2, work);
    Copy_Doubles(r, kl, n2 * n2);
  }
  if (e->flags & kGrbElemTransform) {
    Congruence_ABAt(e->T, n2, kl, r, n2, work);
    Copy_Doubles(r, kl, n2 * n2);
  }
  Copy_Doubles(kl, k, n2 * n2);
  return 1;
}
