/*
 * Prepares the loads of beam elements, collects them per load case and turns them into element
 * load vectors, then derives end values after a solve. A load item points to a shared load and to
 * a work copy of its own; Grb_Prepare_Load_Term cuts the load to the item's stretch, turns it into
 * element axes and keeps the result in the copy. Grb_Apply_Load adds that, times a factor, to the
 * iteration state of a column, and Grb_Element_Load_Vector later integrates what the state has
 * gathered. Attaching must therefore come first, applying before the load vector, and
 * Grb_Element_After_Solve last. Vectors are packed to the n components of the current layout,
 * while the shift routines work on 11 fixed ones.
 */
#include "bexacalc/grbload.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "bexacalc/clcbexa.h"
#include "bexacalc/grbiter.h"

namespace {

const Grb_Layout* Layout() { return Grb_Get_Layout(); }

// Place of component c in a packed n-vector, or -1 where the current layout does not carry it.
// Callers must test the sign before they index with it.
int Pos(int c) {
  const Grb_Layout* l = Layout();
  const int p = l->component_index[c];
  return (p >= 0 && p < l->n) ? p : -1;
}

Grb_Load* Work_Of(const ClcBexa_Load_Item* item) {
  return item ? static_cast<Grb_Load*>(item->work) : nullptr;
}

// Engine positions into the 11 components, times factor.
void Spread(const double* v, double factor, double* v11) {
  const Grb_Layout* l = Layout();
  // Components the layout leaves out stay zero, so the shift routines can read all 11 slots.
  Clear_Doubles(v11, 11);
  for (int p = 0; p < l->n; ++p) v11[l->position[p]] = v[p] * factor;
}

// y = M x for a 2n x 2n matrix, in place through a copy.
void Apply_2n(const double* m, bool transpose, double* x) {
  const int n2 = 2 * Grb_Dimension();
  // The product is built aside because each row needs the whole old x; writing rows straight into
  // x would feed finished results into the rows still to come.
  double tmp[kGrbMax2N];
  if (transpose)
    Mat_T_Vec_Square(m, n2, x, tmp, n2);
  else
    Mat_Vec_Square(m, n2, x, tmp, n2);
  Copy_Doubles(tmp, x, n2);
}

// The same on two n-vectors taken as one 2n vector.
void Apply_Pair(const double* m, bool transpose, double* a, double* b) {
  const int n = Grb_Dimension();
  double x[kGrbMax2N];
  // The start vector fills places 0 to n-1 and the end vector n to 2n-1, so the off-diagonal
  // blocks of m can couple the two ends.
  Copy_Doubles(a, x, n);
  Copy_Doubles(b, x + n, n);
  Apply_2n(m, transpose, x);
  Copy_Doubles(x, a, n);
  Copy_Doubles(x + n, b, n);
}

// Values at fraction t of a pre-deformation given by its two ends (start s,
// end e) over the length lp: displacements cubic, twist and axial linear.
void Predeformation_At(const double* s, const double* e, double t, double lp, double* out) {
  const int n = Grb_Dimension();
  Clear_Doubles(out, n);
  // H1 and H3 weigh the end values, H2 and H4 the end slopes; D1 to D4 are their derivatives by t.
  // At t = 0 just H1 and D2 are 1 and the rest 0, at t = 1 just H3 and D4, so both ends are met
  // exactly. Halfway, an end displacement of 10 from a start of 0 without end slopes gives H3 x 10
  // = 5.
  const double H1 = 1 - 3 * t * t + 2 * t * t * t, H2 = t * (1 - t) * (1 - t);
  const double H3 = t * t * (3 - 2 * t), H4 = t * t * (t - 1);
  const double D1 = 6 * t * (t - 1), D2 = 1 - 4 * t + 3 * t * t;
  const double D3 = 6 * t * (1 - t), D4 = t * (3 * t - 2);
  if (const int p = Pos(0); p >= 0) out[p] = (1 - t) * s[p] + t * e[p];
  if (const int p = Pos(3); p >= 0) out[p] = (1 - t) * s[p] + t * e[p];
  if (const int v = Pos(1), z = Pos(5); v >= 0 && z >= 0) {
    // Slopes are per unit of length and t runs from 0 to 1, so end slopes are multiplied by lp on
    // the way in and the derivative is divided by it on the way out.
    out[v] = H1 * s[v] + H3 * e[v] + lp * (H2 * s[z] + H4 * e[z]);
    out[z] = (D1 * s[v] + D3 * e[v]) / lp + D2 * s[z] + D4 * e[z];
  }
  if (const int w = Pos(2), y = Pos(4); w >= 0 && y >= 0) {
    // Same cubic as above, but the rotation in this plane is the negated slope of the
    // displacement, so the slope terms change sign here and the derivative is negated below.
    out[w] = H1 * s[w] + H3 * e[w] - lp * (H2 * s[y] + H4 * e[y]);
    out[y] = -((D1 * s[w] + D3 * e[w]) / lp - D2 * s[y] - D4 * e[y]);
  }
  // Twist runs linearly, so its negated rate is the same at every t. It needs the twist component
  // as well as its own place in the layout.
  if (const int f = Pos(3), p = Pos(6); f >= 0 && p >= 0) out[p] = (s[f] - e[f]) / lp;
}

}  // namespace

// ====================================================================== work copies

int Grb_Attach_Load(ClcBexa_Load_Item* item) {
  if (!item || !item->load) return 1;
  // An item attached before keeps its work copy and takes no second reference; state 0 makes
  // Grb_Prepare_Load_Term work the values out afresh.
  if (Grb_Load* work = Work_Of(item)) {
    work->state = 0;
    return 1;
  }
  auto* load = static_cast<Grb_Load*>(item->load);
  Grb_Load* work = Grb_New_Load(load->kind);
  work->references = 1;
  item->work = work;
  // Taken once per item, when the work copy is made, and given back by Grb_Release_Load.
  ++load->references;
  return 1;
}

// Gives back one reference each of the shared load and the work copy. The item's pointers stay
// set, so call it once per attached item and do not prepare the item afterwards.
int Grb_Release_Load(ClcBexa_Load_Item* item) {
  if (!item) return 1;
  Grb_Unref_Load(static_cast<Grb_Load*>(item->load));
  Grb_Unref_Load(Work_Of(item));
  return 1;
}

// Adds to target the load's start values in thousandths, the scale Grb_Apply_Load uses for this
// kind: a value of 5 adds 0.005. The end values are not read. Another kind of load leaves target
// alone and answers 0.
int Grb_Add_Stuev(int, void* load, double* target) {
  auto* g = static_cast<Grb_Load*>(load);
  if (!g || !target || g->kind != kGrbLoadStuev) return 0;
  const int n = Grb_Dimension();
  for (int i = 0; i < n; ++i) target[i] += 0.001 * g->start[i];
  return 1;
}

// Applies the transpose of the row-major 3 x 3 matrix m to components 0 to 2 and again to 3 to 5.
// With out_offset, the point o is turned the same way and then counted from e; o must not be null
// in that case.
void Grb_Turn_Load_Vector(const double* m, const double* e, const double* v, const double* o,
                          double* out, double* out_offset, int n) {
  // Components outside the two triples pass through unturned. Each triple is read into x before it
  // is written, so out may be v itself.
  if (out != v) Copy_Doubles(v, out, n);
  for (int base = 0; base <= 3; base += 3) {
    int pos[3];
    double x[3];
    bool any = false;
    for (int i = 0; i < 3; ++i) {
      pos[i] = Pos(base + i);
      // A component missing from the layout counts as zero going in, and its share of the turned
      // vector is dropped coming out.
      x[i] = pos[i] >= 0 ? v[pos[i]] : 0.0;
      any = any || pos[i] >= 0;
    }
    if (!any) continue;
    for (int i = 0; i < 3; ++i) {
      if (pos[i] < 0) continue;
      out[pos[i]] = m[0 * 3 + i] * x[0] + m[1 * 3 + i] * x[1] + m[2 * 3 + i] * x[2];
    }
  }
  if (out_offset) {
    // Turned into a local array first, so that out_offset may be the same array as o.
    double turned[3];
    for (int i = 0; i < 3; ++i) turned[i] = m[0 * 3 + i] * o[0] + m[1 * 3 + i] * o[1] + m[2 * 3 + i] * o[2];
    for (int i = 0; i < 3; ++i) out_offset[i] = turned[i] - (e ? e[i] : 0.0);
  }
}

// Answers 0 without a member, and 1 with an ordinate of zero when the layout has no warping. The
// result is cleared before either test, so callers may ignore the return value. The unnamed
// position argument has no influence.
int Grb_Warping_Ordinate(ClcBexa_Interval_Data* data, const Grb_Section_Values* s, double* out,
                         double, double y, double z) {
  *out = 0.0;
  if (!data || !data->member) return 0;
  if (!(Grb_Get_Flags() & kGrbWarping)) return 1;
  // No provider of the section's own warping ordinate exists here; the
  // ordinate is that of the point about the shear centre.
  *out = (s->rz - s->mz) * (y - s->cy) + (s->ry - s->my) * (s->cz - z);
  return 1;
}

// Fills the item's work copy with the load's values at the two ends of the item's stretch, in
// element axes, and returns it. Null means the item has no work copy, interval, load, element or
// member.
Grb_Load* Grb_Prepare_Load_Term(ClcBexa_Load_Item* item) {
  Grb_Load* work = Work_Of(item);
  if (!work || !item->interval || !item->load) return nullptr;
  Grb_Element* e = Grb_Setup_Element(item->interval);
  if (!e || !item->interval->member) return nullptr;
  // Values prepared earlier are handed out as they are, so a changed load or stretch shows up only
  // after Grb_Attach_Load has set the state back to 0.
  if (work->state == 1) return work;
  const auto* g = static_cast<const Grb_Load*>(item->load);
  const int n = Grb_Dimension();
  // Distributed values are integrated over element_length, so they are scaled to keep the total of
  // the load over length. With length 4 and element_length 5 a value of 10 becomes 8, and 8 x 5
  // equals 10 x 4.
  const double f = e->element_length != 0.0 ? e->length / e->element_length : 1.0;
  double s[kGrbMaxN], en[kGrbMaxN];
  work->kind = g->kind;
  switch (g->kind) {
    case kGrbLoadPredeformation: {
      double x[kGrbMax2N] = {};
      const double span = item->re - item->ra;
      // An empty stretch has no length to divide by; x then stays zero and the pre-deformation has
      // no effect.
      if (span != 0.0) {
        // Length of the whole pre-deformation, of which this element covers the part from ra to
        // re: a length of 2 over the fractions 0.25 to 0.75 gives 4.
        const double lp = e->length / span;
        Predeformation_At(g->start, g->end, item->ra, lp, x);
        Predeformation_At(g->start, g->end, item->re, lp, x + n);
        // Forces leave the element through T in Grb_Element_Load_Vector, so displacements enter it
        // through the transpose.
        Apply_2n(e->T, true, x);
      }
      Copy_Doubles(x, work->start, n);
      Copy_Doubles(x + n, work->end, n);
      Clear_Doubles(work->start_offset, 3);
      Clear_Doubles(work->end_offset, 3);
      break;
    }
    case kGrbLoadSelfWeight: {
      const double ta = item->ra, te = item->re;
      for (int k = 0; k < n; ++k) {
        // The load value is taken at the item's fraction, the area at the element's own end. With
        // ta = 0.25, values 8 and 4, area 2 and f = 1 this gives 2 x (6 + 1) = 14.
        s[k] = f * e->start.area * ((1 - ta) * g->start[k] + ta * g->end[k]);
        en[k] = f * e->end.area * ((1 - te) * g->start[k] + te * g->end[k]);
      }
      Grb_Turn_Load_Vector(e->axis_matrix, nullptr, s, nullptr, work->start, nullptr, n);
      Grb_Turn_Load_Vector(e->axis_matrix, nullptr, en, nullptr, work->end, nullptr, n);
      // From here on it is an ordinary distributed load; Grb_Apply_Load has no case for self
      // weight and would answer 0.
      work->kind = kGrbLoadLinear;
      // Self weight acts at the centroid.
      const double so[3] = {0.0, e->start.cy - e->start.ry, e->start.cz - e->start.rz};
      const double eo[3] = {0.0, e->end.cy - e->end.ry, e->end.cz - e->end.rz};
      Copy_Doubles(so, work->start_offset, 3);
      Copy_Doubles(eo, work->end_offset, 3);
      break;
    }
    default: {
      double ta = item->ra, te = item->re, factor = f;
      if (g->kind == kGrbLoadSingle || g->kind == kGrbLoadStuev || g->kind == kGrbLoadJump) {
        // A load at a point has no stretch: side 2 takes the load's end values, any other side its
        // start values. Both ends of the work copy get the same values, and Grb_Apply_Load later
        // picks the end that belongs to the side.
        ta = te = item->side == 2 ? 1.0 : 0.0;
        factor = 1.0;
      } else if (g->kind == kGrbLoadTemperature) {
        // Temperatures are not spread per length, so the length ratio must not touch them.
        factor = 1.0;
      }
      double so[3], eo[3];
      for (int k = 0; k < n; ++k) {
        s[k] = factor * ((1 - ta) * g->start[k] + ta * g->end[k]);
        en[k] = factor * ((1 - te) * g->start[k] + te * g->end[k]);
      }
      for (int i = 0; i < 3; ++i) {
        so[i] = (1 - ta) * g->start_offset[i] + ta * g->end_offset[i];
        eo[i] = (1 - te) * g->start_offset[i] + te * g->end_offset[i];
      }
      // The load's point is turned with its vector and then counted from the element's own offset,
      // so work->start_offset is the arm from the element point to the load.
      Grb_Turn_Load_Vector(e->axis_matrix, e->start_offset, s, so, work->start, work->start_offset, n);
      Grb_Turn_Load_Vector(e->axis_matrix, e->end_offset, en, eo, work->end, work->end_offset, n);
      break;
    }
  }
  // The work copy is used again after a reset, so extras of an earlier preparation must not
  // survive for kinds that set none.
  work->start_extra = work->end_extra = 0.0;
  if (g->kind == kGrbLoadSingle || g->kind == kGrbLoadLinear) {
    // The ordinate is taken in section coordinates, so the element offset that
    // Grb_Turn_Load_Vector took off is added back first.
    Grb_Warping_Ordinate(item->interval, &e->start, &work->start_extra, 0.0,
                         work->start_offset[1] + e->start_offset[1],
                         work->start_offset[2] + e->start_offset[2]);
    Grb_Warping_Ordinate(item->interval, &e->end, &work->end_extra, 1.0,
                         work->end_offset[1] + e->end_offset[1],
                         work->end_offset[2] + e->end_offset[2]);
  }
  // Set last, once every field of the copy is filled; the early returns above leave the state
  // untouched.
  work->state = 1;
  return work;
}

// ====================================================================== load terms

int Grb_Load_Term_Force(const double* values, const double* e, double* out, double w,
                        double factor, double* m, int stride, int mode) {
  // Adds to out and m instead of setting them, so that several loads of one load case sum up.
  // Either may be null. Mode 1 treats the values as displacements, any other mode as forces.
  const Grb_Layout* l = Layout();
  const int n = l->n;
  // The companion matrix only when one is asked for (a linear run's
  // distributed loads, twice per element and collective, ask none).
  double v11[11], p11[11] = {}, k11[121];
  if (m) std::fill_n(k11, 121, 0.0);
  Spread(values, factor, v11);
  const double zero[3] = {0.0, 0.0, 0.0};
  // Without an arm the load acts at the element point itself.
  if (!e) e = zero;
  if (mode == 1) {
    // Displacements at the element point from those at the point given.
    Shift_Displacement_Vector(e, w, v11, p11);
  } else {
    // The shift routine moves a force to the point at +lever from its point
    // of application; the element point lies at -e from it.
    const double lever[3] = {-e[0], -e[1], -e[2]};
    Shift_Force_Vector(lever, -w, v11, p11, m ? k11 : nullptr, 11);
  }
  // The shift routines answer the moved vector with its sign turned, and
  // their second-order terms for the lever they were given: by the lever -e
  // they come with the sign turned as well. Turned back, the companion is
  // that of the load on its arm e, which turns with the element point (a
  // compression on an arm along the axis softens, as a post under a load).
  if (out)
    for (int p = 0; p < n; ++p) out[p] -= p11[l->position[p]];
  if (m)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) m[i * stride + j] -= k11[l->position[i] * 11 + l->position[j]];
  return 1;
}

// Stores both ends as displacements (mode 1). They do not enter the load sums directly: the flag
// set here makes Grb_Element_Load_Vector turn the other loads and refresh the deformed shape.
int Grb_Load_Term_Predeformation(const Grb_Load* work, Grb_Iteration_State* s, double factor) {
  Grb_Mark_State(s, kGrbStatePredef);
  Grb_Load_Term_Force(work->start, work->start_offset, s->v[kGrbPredefStart], work->start_extra,
                      factor, nullptr, 0, 1);
  Grb_Load_Term_Force(work->end, work->end_offset, s->v[kGrbPredefEnd], work->end_extra, factor,
                      nullptr, 0, 1);
  // A deformed shape worked out before this load was added no longer fits and must not count as
  // current.
  s->flags &= ~kGrbStateDeformedCurrent;
  return 1;
}

// Integration callback: the section forces that belong to the imposed strains at t. Axial and
// torsional ones go to derivative order 1, bending to order 2. It returns the number of orders to
// look at: 3 with bending, 2 with order 1 alone, 0 for nothing.
int Grb_Point_Imposed_Strain(int, double t, void* context, Grb_Point_Work* work, int, int*,
                             int*) {
  const auto* src = static_cast<const Grb_Strain_Source*>(context);
  const Grb_Element* e = src ? src->element : nullptr;
  if (!e) return 0;
  const Grb_Layout* l = Layout();
  const int flags = l->flags;
  const double as = 1.0 - t, ae = t;
  const Grb_Section_Values& S = e->start;
  const Grb_Section_Values& En = e->end;
  double* first = work->vector[1];
  double* second = work->vector[2];
  bool touched1 = false, touched2 = false;
  // Start part plus end part of value x modulus x section value.
  auto term = [&](int p, double sign, double modulus, double Grb_Section_Values::*field) {
    // The products are interpolated, not their factors. Values 2 and 4 on areas 1 and 3 give at t
    // = 0.5 and modulus 1 the sum 1 + 6 = 7, whereas the mean value times the mean area would be
    // 6.
    return sign * modulus * (as * src->start[p] * (S.*field) + ae * src->end[p] * (En.*field));
  };
  auto add = [&](double* v, int item, double x, bool& touched) {
    // A negative item is one the layout does not have. Zeros are passed over so that an order with
    // nothing in it stays unflagged.
    if (item < 0 || x == 0.0) return;
    // Added, since axial strain and both curvatures can meet in the same item through the coupling
    // terms below.
    v[item] += x;
    touched = true;
  };
  const int ia = l->item_axial, i1 = l->item_plane1, i2 = l->item_plane2, it = l->item_torsion;
  const double E = e->E, G = e->G;
  if ((flags & kGrbPlane1) && Pos(4) >= 0) {
    const int p = Pos(4);
    add(second, i1, term(p, -1.0, E, &Grb_Section_Values::iyy), touched2);
    // A curvature also causes axial force through the static moment and bending in the other plane
    // through iyz. These terms vanish where the section values are zero, and each needs its
    // partner field in the layout.
    if (flags & kGrbAxial) add(first, ia, -term(p, -1.0, E, &Grb_Section_Values::sz), touched1);
    if (flags & kGrbPlane2) add(second, i2, term(p, -1.0, E, &Grb_Section_Values::iyz), touched2);
  }
  if ((flags & kGrbPlane2) && Pos(5) >= 0) {
    const int p = Pos(5);
    add(second, i2, term(p, -1.0, E, &Grb_Section_Values::izz), touched2);
    if (flags & kGrbAxial) add(first, ia, -term(p, -1.0, E, &Grb_Section_Values::sy), touched1);
    if (flags & kGrbPlane1) add(second, i1, term(p, -1.0, E, &Grb_Section_Values::iyz), touched2);
  }
  if ((flags & kGrbAxial) && Pos(0) >= 0) {
    const int p = Pos(0);
    add(first, ia, term(p, 1.0, E, &Grb_Section_Values::area), touched1);
    // Counterpart of the coupling in the two curvature blocks, with the same static moments;
    // change the signs here and there together.
    if (flags & kGrbPlane2) add(second, i2, -term(p, 1.0, E, &Grb_Section_Values::sy), touched2);
    if (flags & kGrbPlane1) add(second, i1, -term(p, 1.0, E, &Grb_Section_Values::sz), touched2);
  }
  if ((flags & (kGrbStVenant | kGrbWarping)) && Pos(3) >= 0)
    add(first, it, term(Pos(3), -1.0, G, &Grb_Section_Values::it), touched1);
  if (touched1) work->vector_flags[1] |= 1;
  if (touched2) work->vector_flags[2] |= 1;
  if (touched2) return 3;
  return touched1 ? 2 : 0;
}

// Integration callback for distributed loads: forces and the torsional moment go to order 0,
// bending moments and the warping value to order 1, since they work on slopes. It returns 2, 1 or
// 0 orders in use. Axis_Load_Terms_For lists the same assignments, so a change here must be made
// there too.
int Grb_Point_Load_Displaced(int, double t, void* context, Grb_Point_Work* work, int, int*, int*) {
  const auto* src = static_cast<const Grb_Load_Source*>(context);
  if (!src) return 0;
  const Grb_Layout* l = Layout();
  const int n = l->n;
  double q[kGrbMaxN];
  Interpolate_Vector(t, src->start, src->end, q, n);
  // Both end states are needed to interpolate the displaced point; with either one null the load
  // stays on the axis.
  if (src->u_start && src->u_end) {
    // The load follows the displaced point: moved back to the axis point.
    double d[kGrbMaxN], q11[11], p11[11] = {};
    Grb_Interpolate_State(src->u_start, src->u_end, d, src->length, t);
    const double lever[3] = {-(Pos(0) >= 0 ? d[Pos(0)] : 0.0), -(Pos(1) >= 0 ? d[Pos(1)] : 0.0),
                             -(Pos(2) >= 0 ? d[Pos(2)] : 0.0)};
    Spread(q, 1.0, q11);
    Shift_Force_Vector(lever, 0.0, q11, p11, nullptr, 11);
    // The shift routine answers with the sign turned, as in Grb_Load_Term_Force, so it is turned
    // back here.
    for (int p = 0; p < n; ++p) q[p] = -p11[l->position[p]];
  }
  double* first = work->vector[0];
  double* second = work->vector[1];
  bool touched1 = false, touched2 = false;
  auto put = [](double* v, int item, double x, bool& touched) {
    if (item < 0 || x == 0.0) return;
    v[item] = x;
    touched = true;
  };
  auto at = [&](int c) { return Pos(c) >= 0 ? q[Pos(c)] : 0.0; };
  if (l->flags & kGrbPlane1) {
    put(first, l->item_plane1, at(2), touched1);
    // The rotation in this plane is the negated slope of the displacement, so its moment is
    // negated to work on the slope.
    put(second, l->item_plane1, -at(4), touched2);
  }
  if (l->flags & kGrbPlane2) {
    put(first, l->item_plane2, at(1), touched1);
    put(second, l->item_plane2, at(5), touched2);
  }
  if (l->flags & kGrbWarping) {
    put(first, l->item_torsion, at(3), touched1);
    // The warping value is the negated rate of twist, as the rotation about y.
    put(second, l->item_torsion, -at(6), touched2);
  } else if (l->flags & kGrbStVenant) {
    put(first, l->item_torsion, at(3), touched1);
  }
  if (l->flags & kGrbAxial) put(first, l->item_axial, at(0), touched1);
  if (touched1) work->vector_flags[0] |= 1;
  if (touched2) work->vector_flags[1] |= 1;
  if (touched2) return 2;
  return touched1 ? 1 : 0;
}

// ====================================================================== per solve

int Grb_Apply_Load(ClcBexa_Load_Item* item, int column, double f) {
  const Grb_Run& run = Grb_Run_Values();
  // Loads are gathered in the first pass alone. The states keep them for later iterations, and
  // applying them again would add them a second time.
  if (run.iteration > 0 || !item || !item->interval) return 0;
  Grb_Element* e = Grb_Setup_Element(item->interval);
  if (!e || column < 0 || column >= e->state_count || !e->records) return 0;
  Grb_Load* w = Grb_Prepare_Load_Term(item);
  if (!w) return 0;
  // Loads at a point need to know their end. The test comes before the state is fetched, so a
  // wrong side leaves the column untouched.
  if ((w->kind == kGrbLoadSingle || w->kind == kGrbLoadStuev || w->kind == kGrbLoadJump) &&
      item->side != 1 && item->side != 2)
    return 0;
  Grb_Iteration_State* s = Grb_Element_State(e, column);
  if (!s) return 0;
  const int n = Grb_Dimension();
  const bool start = item->side == 1;
  switch (w->kind) {
    case kGrbLoadSingle:
      if (item->side != 1 && item->side != 2) return 0;
      Grb_Mark_State(s, kGrbStatePoint);
      // Just the item's own end is loaded. The companion matrices of point loads go to m[2] and
      // m[3], those of distributed loads to m[0] and m[1].
      if (start)
        Grb_Load_Term_Force(w->start, w->start_offset, s->v[kGrbPointStart], w->start_extra, f,
                            s->m[2], n, 0);
      else
        Grb_Load_Term_Force(w->end, w->end_offset, s->v[kGrbPointEnd], w->end_extra, f, s->m[3],
                            n, 0);
      return 1;
    case kGrbLoadLinear:
      Grb_Mark_State(s, kGrbStateDist);
      Grb_Load_Term_Force(w->start, w->start_offset, s->v[kGrbDistStart], w->start_extra, f,
                          s->m[0], n, 0);
      Grb_Load_Term_Force(w->end, w->end_offset, s->v[kGrbDistEnd], w->end_extra, f, s->m[1], n, 0);
      return 1;
    case kGrbLoadTemperature: {
      const Grb_Layout* l = Layout();
      Grb_Mark_State(s, kGrbStateTemp);
      for (int end = 0; end < 2; ++end) {
        const double* v = end ? w->end : w->start;
        const double* o = end ? w->end_offset : w->start_offset;
        double t11[11];
        Spread(v, f * e->alpha_t, t11);
        // The axial value holds at the load's point; the two gradients times the arm bring it to
        // the element point. With an axial value of 20, gradients 2 and 1 and arms 3 and 4, it
        // becomes 20 - (2 x 3 + 1 x 4) = 10.
        t11[0] -= t11[4] * o[2] + t11[5] * o[1];
        double* target = s->v[end ? kGrbTempEnd : kGrbTempStart];
        for (int p = 0; p < n; ++p) target[p] += t11[l->position[p]];
      }
      return 1;
    }
    case kGrbLoadStuev:
    case kGrbLoadJump:
      if (item->side != 1 && item->side != 2) return 0;
      Grb_Mark_State(s, kGrbStateImposed);
      if (start) {
        Grb_Load_Term_Force(w->start, w->start_offset, s->v[kGrbImposedStart], w->start_extra,
                            f * 0.001, nullptr, 0, 1);
      } else {
        // At the end side a jump enters with the opposite sign, the other kind with its own: f = 2
        // gives a factor of -0.002 for the jump and 0.002 otherwise. At the start side both are
        // positive.
        const double g = w->kind == kGrbLoadJump ? -f * 0.001 : f * 0.001;
        Grb_Load_Term_Force(w->end, w->end_offset, s->v[kGrbImposedEnd], w->end_extra, g, nullptr,
                            0, 1);
      }
      return 1;
    case kGrbLoadPredeformation:
      return Grb_Load_Term_Predeformation(w, s, f * 0.001);
    default:
      return 0;
  }
}

void Grb_Deform_State_Loads(Grb_Iteration_State* s, double length) {
  // The vectors are turned in place, so this may happen once per state; the flag set at the end
  // keeps a later iteration from turning them again.
  if (!s || (s->flags & kGrbStateLoadsTurned)) return;
  const Grb_Layout* l = Layout();
  const int n = l->n;
  auto value = [&](const double* v, int c) { return Pos(c) >= 0 ? v[Pos(c)] : 0.0; };
  const double* ps = s->v[kGrbPredefStart];
  const double* pe = s->v[kGrbPredefEnd];
  OffsetTransform spec{};
  spec.length = length;
  spec.component_index = l->component_index;
  spec.dimension = n;
  spec.start_offsets[1] = -value(ps, 1);
  spec.start_offsets[2] = -value(ps, 2);
  spec.end_offsets[1] = -value(pe, 1);
  spec.end_offsets[2] = -value(pe, 2);
  double t[kGrbMax2N * kGrbMax2N];
  if (l->flags & (kGrbStVenant | kGrbWarping)) {
    OffsetTransform r = spec;
    r.flags = kOffsetIdentity | kOffsetRotateAxis;
    // One angle serves both ends, the negated mean of the two twists: 0.02 and 0.04 give -0.03.
    r.start_angle = r.end_angle = -0.5 * (value(ps, 3) + value(pe, 3));
    Build_Element_Transform(&r, t, nullptr);
    // Both calls work on the same t. The identity is asked for in the first one alone, so that the
    // incline comes on top of the rotation instead of replacing it.
    spec.flags = kOffsetIncline;
  } else {
    spec.flags = kOffsetIdentity | kOffsetIncline;
  }
  Build_Element_Transform(&spec, t, nullptr);
  // Forces go through t, imposed displacements below through its transpose. States without a given
  // kind of load are left alone.
  if (s->flags & kGrbStateDist) Apply_Pair(t, false, s->v[kGrbDistStart], s->v[kGrbDistEnd]);
  if (s->flags & kGrbStatePoint) Apply_Pair(t, false, s->v[kGrbPointStart], s->v[kGrbPointEnd]);
  if (s->flags & kGrbStateImposed)
    Apply_Pair(t, true, s->v[kGrbImposedStart], s->v[kGrbImposedEnd]);
  s->flags |= kGrbStateLoadsTurned;
}

// The vector comes back zero in every case: a pre-deformation acts through the deformed shape
// refreshed here, not through load values of its own.
void Grb_Predeformation_Vector(Grb_Iteration_State* s, double* out, double length) {
  Clear_Doubles(out, 2 * Grb_Dimension());
  if (s && (s->flags & kGrbStatePredef)) Grb_Refresh_Deformed(s, length);
}

namespace {

// The terms of Grb_Point_Load_Displaced's values for a load on the axis in
// the integration of a vector (Grb_Integrate_Vector): per derivative order k
// and field item, in the order the integration adds them, the load
// component the callback puts there (negated where it puts the negated one)
// and the item's shape table. They depend on the layout alone. `usable` is
// false where two puts meet in one place (the later one would win) or an
// item does not fit the work area.
struct Axis_Load_Term {
  int order, pos;
  bool negate;
  int functions;
  int dofs[4];
  const double* values;  // shape table of the order, by point
  int columns;
};
struct Axis_Load_Terms {
  int generation = -1;
  // Axis_Load_Vector does not pass a null integration, so an empty cache cannot match and the
  // first call fills it.
  const Grb_Integration* g = nullptr;
  bool usable = false;
  int count = 0;
  // Room for one term per field item in each of the two orders.
  Axis_Load_Term terms[2 * kGrbMaxItems];
};

const Axis_Load_Terms& Axis_Load_Terms_For(const Grb_Integration* g) {
  // One cache serves all elements, keyed by layout generation and integration. The reference
  // returned is good until a call with another key overwrites it.
  static Axis_Load_Terms cache;
  const int generation = Grb_Layout_Generation();
  if (cache.generation == generation && cache.g == g) return cache;
  // Resets usable to false, so each early return below also stores the refusal and the next call
  // with the same key answers at once.
  cache = Axis_Load_Terms{};
  cache.generation = generation;
  cache.g = g;
  const Grb_Layout* l = Layout();
  // The callback's puts: (order, item) <- component, negated or not.
  struct Put {
    int order, item, component;
    bool negate;
  };
  // The branches below make at most seven puts: two for each plane, two for torsion with warping,
  // one axial.
  Put puts[8];
  int count = 0;
  auto put = [&](int order, int item, int c, bool negate) { puts[count++] = {order, item, c, negate}; };
  if (l->flags & kGrbPlane1) {
    put(0, l->item_plane1, 2, false);
    put(1, l->item_plane1, 4, true);
  }
  if (l->flags & kGrbPlane2) {
    put(0, l->item_plane2, 1, false);
    put(1, l->item_plane2, 5, false);
  }
  if (l->flags & kGrbWarping) {
    put(0, l->item_torsion, 3, false);
    put(1, l->item_torsion, 6, true);
  } else if (l->flags & kGrbStVenant) {
    put(0, l->item_torsion, 3, false);
  }
  if (l->flags & kGrbAxial) put(0, l->item_axial, 0, false);
  for (int a = 0; a < count; ++a) {
    if (puts[a].item >= kGrbMaxItems) return cache;
    for (int b = a + 1; b < count; ++b)
      if (puts[a].item >= 0 && puts[a].order == puts[b].order && puts[a].item == puts[b].item) return cache;
  }
  // The callback fills orders 0 and 1, so higher orders of the integration have nothing to add.
  const int orders = std::min(g->orders, 2);
  for (int k = 0; k < orders; ++k)
    for (int fi = 0; fi < g->item_count; ++fi) {
      const Put* found = nullptr;
      for (int a = 0; a < count; ++a)
        if (puts[a].order == k && puts[a].item == fi) found = &puts[a];
      const Grb_Field_Item& f = g->items[fi];
      if (!found || !f.table[k]) continue;
      // dofs has room for four functions; larger items are left to the general integration.
      if (f.functions > 4) return cache;
      Axis_Load_Term& t = cache.terms[cache.count++];
      t.order = k;
      // May be -1 for a component outside the layout; Axis_Load_Vector skips such a term.
      t.pos = Pos(found->component);
      t.negate = found->negate;
      t.functions = f.functions;
      for (int j = 0; j < f.functions; ++j) t.dofs[j] = f.dofs[j];
      t.values = f.table[k]->values;
      t.columns = f.table[k]->columns;
    }
  cache.usable = true;
  return cache;
}

// Grb_Slope_Scale_Vector of Grb_Point_Load_Displaced for a load on the axis
// (no displaced point) into w (2n): the callback's values and the
// integration's sums worked out directly, each term in its order (a value
// the callback does not put, or puts as zero, adds nothing), so that the
// vector is the same to the bit, without the work area, the callback and
// its look-ups (this runs for every loaded element of every collective).
// False, with nothing written, where the terms cannot be listed.
bool Axis_Load_Vector(const Grb_Element* e, const double* qs, const double* qe, double* w) {
  const Grb_Integration* g = Grb_Get_Integration();
  // The refusals here and just below come before w is cleared, so the caller can go on to the
  // general integration.
  if (!g || !qs || !qe) return false;
  const Axis_Load_Terms& lt = Axis_Load_Terms_For(g);
  if (!lt.usable) return false;
  // L^(1 - k) for the orders k = 0, 1 the callback fills.
  const double length = e->element_length;
  const double power[2] = {length, 1.0};
  Clear_Doubles(w, g->dimension);
  for (int i = 0; i < g->points; ++i) {
    const double t = g->xi[i];
    // With a length of 4 and a weight of 0.5, order 0 gets the factor 2 and order 1 gets 0.5.
    const double factor[2] = {g->weights[i] * power[0], g->weights[i] * power[1]};
    for (int c = 0; c < lt.count; ++c) {
      const Axis_Load_Term& term = lt.terms[c];
      if (term.pos < 0) continue;
      // Interpolate_Vector's value at t.
      double d = (1.0 - t) * qs[term.pos] + t * qe[term.pos];
      if (term.negate) d = -d;
      if (d == 0.0) continue;
      const double fd = factor[term.order] * d;
      // Row i of the shape table holds the functions' values at integration point i.
      const double* rf = term.values + i * term.columns;
      if (term.functions == 4) {
        w[term.dofs[0]] += fd * rf[0];
        w[term.dofs[1]] += fd * rf[1];
        w[term.dofs[2]] += fd * rf[2];
        w[term.dofs[3]] += fd * rf[3];
      } else {
        for (int j = 0; j < term.functions; ++j) w[term.dofs[j]] += fd * rf[j];
      }
    }
  }
  Grb_Slope_Scale_Apply_Vector(length, w);
  return true;
}

}  // namespace

int Grb_Element_Load_Vector(ClcBexa_Interval_Data* data, int a, double* out) {
  const int n = Grb_Dimension();
  // Cleared before anything can fail, so a return of 0 leaves a zero vector and not old values.
  if (out) Clear_Doubles(out, 2 * n);
  Grb_Element* e = Grb_Setup_Element(data);
  Grb_Iteration_State* s = Grb_Find_State(e, a);
  if (!s || !out) return 0;
  const Grb_Run& run = Grb_Run_Values();
  const bool second = (run.flags & kGrbRunSecondOrder) != 0;
  const bool nonlinear = (run.flags & kGrbRunNonlinear) != 0;
  const int n2 = 2 * n;
  if (!(s->flags & kGrbStateLoadFlags) && !nonlinear) return 0;  // r stays 0 from the layout
  double v[kGrbMax2N] = {};
  // r gathers just the loads integrated over the length; imposed displacements, point loads and
  // internal forces go into v alone.
  Clear_Doubles(s->r, n2);
  if (s->flags & kGrbStateLoadFlags) {
    double w[kGrbMax2N];
    // Must come before any vector of the state is read below, since it turns distributed, point
    // and imposed values in place.
    if (s->flags & kGrbStatePredef) Grb_Deform_State_Loads(s, e->element_length);
    if (s->flags & kGrbStateDist) {
      // The direct sum is tried first when fixed paths are on; if it is off or refuses, w is
      // filled by the callback and the general integration.
      if (!Grb_Fixed_Paths() || !Axis_Load_Vector(e, s->v[kGrbDistStart], s->v[kGrbDistEnd], w)) {
        Grb_Load_Source src{e->element_length, s->v[kGrbDistStart], s->v[kGrbDistEnd], nullptr,
                            nullptr};
        Grb_Slope_Scale_Vector(e, Grb_Point_Load_Displaced, &src, nullptr, w);
      }
      Add_Doubles(w, s->r, n2);
    }
    if (s->flags & kGrbStateTemp) {
      Grb_Strain_Source src{e, s->v[kGrbTempStart], s->v[kGrbTempEnd]};
      Grb_Slope_Scale_Vector(e, Grb_Point_Imposed_Strain, &src, nullptr, w);
      Add_Doubles(w, s->r, n2);
    }
    if (s->flags & kGrbStatePredef) Grb_Refresh_Deformed(s, e->element_length);
    Copy_Doubles(s->r, v, n2);
    if (s->flags & kGrbStateImposed) {
      double u0[kGrbMax2N];
      Copy_Doubles(s->v[kGrbImposedStart], u0, n);
      Copy_Doubles(s->v[kGrbImposedEnd], u0 + n, n);
      Mat_Vec_Square(e->stiffness, n2, u0, w, n2);
      // Imposed end displacements load the element with the negated forces that its stiffness sets
      // against them.
      Sub_Doubles(w, v, n2);
    }
    if (s->flags & kGrbStatePoint) {
      Add_Doubles(s->v[kGrbPointStart], v, n);
      Add_Doubles(s->v[kGrbPointEnd], v + n, n);
    }
    // In a nonlinear run the vector is what remains out of balance, loads less the internal
    // forces. The branch below does the same for an element without loads.
    if (nonlinear) Sub_Doubles(e->internal, v, n2);
  } else if (nonlinear) {
    Sub_Doubles(e->internal, v, n2);
  } else {
    return 0;
  }
  // The order matters: td first takes the vector out of the deformed position, and T then takes
  // the result out of the element axes.
  if (second && Grb_Refresh_Deformed(s, e->element_length)) Apply_2n(s->td, false, v);
  if (e->flags & kGrbElemTransform) Apply_2n(e->T, false, v);
  Copy_Doubles(v, out, n2);
  return 1;
}

// Fills four groups of seven values each: 0 to 6 displacements, 7 to 13 section forces, 14 to 20
// the displacements again, 21 to 27 slopes of the section forces. Fields the layout does not have
// stay zero.
void Grb_End_State_Values(const Grb_Element* e, const Grb_Section_Values& sv, const double* u,
                          double sign, const double* f, double* extra, const double* q,
                          const double* strain, int run_flags, double* out) {
  std::fill(out, out + kGrbEndStateValues, 0.0);
  const Grb_Layout* l = Layout();
  const int flags = l->flags;
  const double L = e->element_length;
  const bool second = (run_flags & kGrbRunSecondOrder) != 0;
  auto at = [](const double* v, int p) { return p >= 0 ? v[p] : 0.0; };
  auto pos = [l](int c) {
    const int p = l->component_index[c];
    return (p >= 0 && p < l->n) ? p : -1;
  };
  const int pu = pos(0), pv = pos(1), pw = pos(2), pt = pos(3), py = pos(4), pz = pos(5),
            pq = pos(6);
  // Group 1: displacements, rotations as slopes per unit of the element.
  if (flags & kGrbAxial) out[0] = at(u, pu);
  if (flags & kGrbPlane2) {
    out[1] = at(u, pv);
    // Slopes are per unit of the element, not of length, hence the factor L: a rotation of 0.01 on
    // a length of 5 gives 0.05. The other plane and the warping value also change sign.
    out[5] = L * at(u, pz);
  }
  if (flags & kGrbPlane1) {
    out[2] = at(u, pw);
    out[4] = -L * at(u, py);
  }
  if (flags & (kGrbStVenant | kGrbWarping)) out[3] = at(u, pt);
  if (flags & kGrbWarping) out[6] = -L * at(u, pq);
  // Group 2: section forces.
  for (int c = 0; c < 7; ++c) {
    const int p = pos(c);
    if (p >= 0) out[7 + c] = sign * f[p];
  }
  // Group 3: the displacements again.
  std::copy_n(out, 7, out + 14);
  // Group 4: slopes of the section forces.
  const double N = out[7], Vy = out[8], Vz = out[9], Mx = out[10];
  const double phy = at(u, py), phz = at(u, pz), theta = at(u, pq);
  // Equilibrium: the axial force falls by the load per length, times L for the whole element. The
  // shear forces below follow the same rule.
  if (flags & kGrbAxial) out[21] = -at(q, pu) * L;
  if (flags & kGrbPlane2) {
    out[22] = -at(q, pv) * L;
    // The moment changes with the shear force and the distributed moment; in second order the
    // axial force adds its part through the rotation.
    double slope = -(Vy + at(q, pz));
    if (second) slope += N * phz;
    out[26] = slope * L;
  }
  if (flags & kGrbPlane1) {
    out[23] = -at(q, pw) * L;
    double slope = Vz - at(q, py);
    if (second) slope += N * phy;
    out[25] = slope * L;
  }
  if (flags & (kGrbStVenant | kGrbWarping)) {
    double slope = -at(q, pt);
    if (second) slope += -phy * Vy - phz * Vz;
    out[24] = slope * L;
  }
  const bool coupling = second && (flags & kGrbTorsionCoupling);
  if (flags & kGrbWarping) {
    double T = e->G * sv.it;
    // The value handed in through extra is used here, before the block below replaces it with the
    // one from the present section forces. Swapping the two would change the result.
    if (coupling && extra) T += *extra;
    out[27] = (Mx - at(q, pq) + T * (theta - at(strain, pt))) * L;
  }
  if (coupling && extra && (flags & (kGrbStVenant | kGrbWarping))) {
    double w = 0.0;
    if (flags & kGrbWarping) w += out[13] * sv.v25;
    if (flags & kGrbAxial) w += N * sv.v22;
    if (flags & (kGrbPlane1 | kGrbPlane2)) w += out[11] * sv.v24 - out[12] * sv.v23;
    *extra = w;
  }
}

namespace {

// The section values of an end, turned by the inclination.
Grb_Section_Values End_Section(ClcBexa_Interval_Data* data, const Grb_Element* e, double position) {
  Grb_Section_Values sv;
  Grb_Get_Section_Values(data, &sv, position, 1);
  if (e->flags & kGrbElemInclination) Grb_Turn_Section_Values(e, &sv);
  return sv;
}

}  // namespace

void Grb_End_Section_State(ClcBexa_Interval_Data* data, const double* u, double position,
                           double sign, const double* f, double* extra, const double* q,
                           const double* strain, int run_flags, double* out) {
  // Without an element the output is all zero and extra is left as it came.
  const Grb_Element* e = Grb_Element_Of(data);
  if (!e) {
    Clear_Doubles(out, kGrbEndStateValues);
    return;
  }
  Grb_End_State_Values(e, End_Section(data, e, position), u, sign, f, extra, q, strain, run_flags, out);
}

int Grb_Element_After_Solve(ClcBexa_Interval_Data* data, int count, const double* p,
                            const double* q, int stride, int) {
  Grb_Element* e = Grb_Setup_Element(data);
  if (!e || !e->records || !p || !q) return 0;
  // The node values of all load cases are stored before anything is derived, since the loop below
  // reads them back through Grb_Node_Values_Of.
  if (!Grb_Store_Node_Values(e, count, p, q, stride)) return 0;
  // A linear solve derives end forces and end section states when they are
  // asked for; an iterating one keeps them for the next pass.
  if (e->compact) return 1;
  const int n2 = 2 * Grb_Dimension();
  const Grb_Run& run = Grb_Run_Values();
  const bool iterating = (run.flags & (kGrbRunSecondOrder | kGrbRunNonlinear)) != 0;
  const bool second = (run.flags & kGrbRunSecondOrder) != 0;
  double u0[kGrbMax2N];
  for (int i = 0; i < count; ++i) {
    Grb_Iteration_State* s = Grb_Find_State(e, i);
    if (!s) continue;
    // The last pass's displacements and forces are saved before Grb_Derive_One writes the new ones
    // over them. States without room for them skip this.
    if (iterating && s->u_prev) {
      std::copy_n(s->u, n2, s->u_prev);
      std::copy_n(s->f, n2, s->f_prev);
    }
    const bool deformed = second && Grb_Refresh_Deformed(s, e->element_length);
    Grb_Node_Values_Of(e, i, u0);
    Grb_Derive_One(data, e, s, u0, deformed, s->u, s->f, s->end_states);
  }
  return 1;
}

int Grb_Results_At(ClcBexa_Interval_Data* data, double x, double* out, int count, int stride,
                   int values_per_case) {
  if (!data) return 0;
  return Grb_Axis_Results(data, x, out, count, stride, values_per_case);
}

// ====================================================================== supports

int Grb_Support_Matrix(ClcBexa_Interval_Data* data, int flags, double* values, double* matrix) {
  // Bit 1 of flags says that values holds spring stiffnesses for the diagonal, bit 2 that matrix
  // holds a full matrix. With neither, or outside second order, both arrays and the flags go back
  // unchanged.
  if (!(flags & 3) || !matrix || !data) return flags;
  if (!(Grb_Run_Values().flags & kGrbRunSecondOrder)) return flags;
  ClcBexa_Interval_Data* before = nullptr;
  ClcBexa_Interval_Data* after = nullptr;
  ClcBexa_GetNeighbours(data, &before, &after);
  Grb_Element* eb = Grb_Setup_Element(before);
  // An end_flag of -1 marks an interval with no element of its own after the support, so just the
  // one before it counts.
  Grb_Element* ea = data->end_flag == -1 ? nullptr : Grb_Setup_Element(data);
  if (!eb && !ea) return flags;
  const int n = Grb_Dimension();
  const int n2 = 2 * n;
  double m[kGrbMaxN * kGrbMaxN] = {};
  if (flags & 2) Copy_Doubles(matrix, m, n * n);
  if ((flags & 1) && values) {
    for (int k = 0; k < n; ++k) {
      // A negative stiffness stands for a rigid support and is replaced by the rigid value: -1 and
      // 50 put the rigid stiffness and 50 on the diagonal. The entry is zeroed afterwards, as it
      // now lives in the matrix and would otherwise count twice.
      m[k * n + k] += values[k] < 0.0 ? Get_ClcBexa_Rigid_Stiffness() : values[k];
      values[k] = 0.0;
    }
  }
  flags &= ~1;

  double sum[kGrbMaxN * kGrbMaxN] = {};
  int sides = 0;
  auto carry = [&](Grb_Element* e, int side) {
    if (!e) return;
    // Counted even if the element has no pre-deformation; it then contributes the matrix as it is.
    ++sides;
    Grb_Iteration_State* s = Grb_Element_State(e, 0);
    double r[kGrbMaxN * kGrbMaxN];
    Copy_Doubles(m, r, n * n);
    if (s && (s->flags & kGrbStatePredef)) {
      double work[kGrbMaxN], a[kGrbMaxN * kGrbMaxN], b[kGrbMaxN * kGrbMaxN],
          node[kGrbMaxN * kGrbMaxN];
      // Matrices are 2n x 2n by rows, so the end block begins at row n, column n: for n = 7 that
      // is 7 x 14 + 7 = 105.
      const int off = side > 0 ? n * n2 + n : 0;  // end block or start block
      if (e->flags & kGrbElemTransform) {
        // The support matrix is first brought into element axes; the product of node and T below
        // then carries it back by way of the deformed node.
        Congruence_ABAt(e->T_inv + off, n2, m, a, n, work);
      } else {
        Copy_Doubles(m, a, n * n);
      }
      Grb_Deformed_Node_Transform(s, node, side);
      if (e->flags & kGrbElemTransform) {
        Mat_Mul(node, n, n, n, e->T + off, n2, n, b, n);
      } else {
        Copy_Doubles(node, b, n * n);
      }
      Congruence_ABAt(b, n, a, r, n, work);
    }
    Add_Doubles(r, sum, n * n);
  };
  carry(eb, 1);
  carry(ea, 0);
  // Two neighbours can turn the support differently, so their results are averaged: entries of 100
  // and 104 become 102. A single neighbour counts in full.
  if (sides == 2) Scale_Doubles(0.5, sum, n * n);
  Copy_Doubles(sum, matrix, n * n);
  // The springs are now part of the matrix, so bit 1 stays cleared and bit 2 tells the caller to
  // use the matrix.
  return flags | 2;
}
