/*
 * Evaluates a computed section: extremes of stress factors, shear and warping values over its
 * lines, values at single points, the summary record and the line elements. Results are read from
 * the process-wide context, so the result tree and current value records must be in place first.
 * The extreme scans walk the line-order node and merge samples into running minima and maxima.
 * Geometry is passed on as chords to callbacks that take two points, their two ξ values and a
 * context, where a return of 0 stops the walk. Elements of arcs own a heap array that the caller
 * must release.
 */
#include "tarvextr/thinwall/dwqb_more.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "itools/ombu.h"
#include "tarvextr/thinwall/dwqb_internal.h"

using namespace dwqb_internal;

namespace {

// Merges one sample of n values into the running ranges. The first sample seeds every entry, so a
// range never wrongly includes 0; started is set after the loop because all n entries need
// seeding.
void Widen(double* mn, double* mx, const double* v, int n, int* started) {
  for (int i = 0; i < n; ++i) {
    if (!*started) mn[i] = mx[i] = v[i];
    mn[i] = std::min(mn[i], v[i]);
    mx[i] = std::max(mx[i], v[i]);
  }
  *started = 1;
}

// Every line node of the tree in line order.
template <typename F>
void For_Each_Line_Node(F f) {
  const Context& c = Dwqb_Ctx();
  // Without a line-order node f is not called, and the scans report their initial records.
  if (!c.order) return;
  for (int i = 0; i < c.order->child_count; ++i) f(c.order->children[i]);
}

}  // namespace

// Merges the outline points of one line into a DWQB_Point_Extremes. Nodes without a line, or of
// kind kNodeLineType1, are skipped and still return 1.
int Sample_Line_Point_Extremes(DWQB_Tree_Node* node, void* context) {
  auto* e = static_cast<DWQB_Point_Extremes*>(context);
  if (!node || !node->line || node->kind == kNodeLineType1) return 1;
  auto sample = [&](double y, double z) {
    double f[3];
    Calc_Normal_Stress_Factors(f, y, z);
    // The sum of the three factors is tracked as its own value, because its extreme is generally
    // not the sum of the separate extremes.
    const double v[6] = {y, z, f[0], f[1], f[2], f[0] + f[1] + f[2]};
    Widen(e->min, e->max, v, 6, &e->started);
  };
  for (const DWQB_Outline_Segment& s : node->line->segments) {
    if (!Segment_Is_Set(s)) continue;
    if (!(s.flags & kSegCurved)) {
      sample(s.y1, s.z1);
      sample(s.y2, s.z2);
      continue;
    }
    // A curved segment is sampled at n + 1 points: n = 4 gives −1, −0.5, 0, 0.5 and 1. The last
    // parameter is set to exactly 1.0 so that the end is hit without rounding.
    const int n = std::max(1, s.subdivisions);
    for (int i = 0; i <= n; ++i) {
      double y, z;
      Segment_Point_At(i == n ? 1.0 : -1.0 + 2.0 * i / n, &s, &y, &z);
      sample(y, z);
    }
  }
  return 1;
}

// The two leading arguments are ignored; the number of points follows from the outline segments
// themselves.
int Scan_DWQB_Point_Extremes(int, int, double out_min[6], double out_max[6]) {
  DWQB_Point_Extremes e{};
  For_Each_Line_Node([&](DWQB_Tree_Node* n) { Sample_Line_Point_Extremes(n, &e); });
  for (int i = 0; i < 6; ++i) out_min[i] = e.min[i], out_max[i] = e.max[i];
  return 1;
}

namespace {

// Runs the line scan twice, with the stress flag 0 and then 1, and stores the five values of each
// pass at indices 0–4 and 5–9. A count below 2 means 11 stations.
int Shear_Extremes(int count, int mode, double out_min[10], double out_max[10]) {
  for (int form = 0; form < 2; ++form) {
    // A fresh record per pass keeps the ranges of the first form out of the second.
    DWQB_Sampling s{};
    s.stations = count < 2 ? 11 : count;
    s.mode = mode;
    // Mode 1 uses −φ, the same angle Line_Shear_Values_At_Angle forms for angle 0 when the type is
    // not 1.
    s.angle = mode == 1 && Dwqb_Ctx().cur_sv ? -Dwqb_Ctx().cur_sv->v[kSvPhi] : 0.0;
    s.stress = form;
    For_Each_Line_Node([&](DWQB_Tree_Node* n) { Scan_Line_Extremes(n, &s); });
    for (int i = 0; i < 5; ++i) out_min[5 * form + i] = s.min[i], out_max[5 * form + i] = s.max[i];
  }
  return 1;
}

// Same layout as Shear_Extremes, the second five values being the normalised form. pole_kind
// matters only for the first five, since the normalised form uses the shear centre in any case.
int Warping_Extremes(int count, int pole_kind, double out_min[10], double out_max[10]) {
  for (int form = 0; form < 2; ++form) {
    DWQB_Warping_Sampling s{};
    s.stations = count < 2 ? 11 : count;
    s.pole_kind = pole_kind;
    s.normalised = form;
    For_Each_Line_Node([&](DWQB_Tree_Node* n) { Scan_Line_Warping_Extremes(n->line, &s); });
    for (int i = 0; i < 5; ++i) out_min[5 * form + i] = s.min[i], out_max[5 * form + i] = s.max[i];
  }
  return 1;
}

}  // namespace

int Scan_DWQB_Shear_Extremes(int count, double mn[10], double mx[10]) {
  return Shear_Extremes(count, 0, mn, mx);
}
int Scan_DWQB_Shear_Extremes_1(int count, double mn[10], double mx[10]) {
  return Shear_Extremes(count, 1, mn, mx);
}
int Scan_DWQB_Warping_Extremes(int count, double mn[10], double mx[10]) {
  return Warping_Extremes(count, 1, mn, mx);
}
int Scan_DWQB_Warping_Extremes_1(int count, double mn[10], double mx[10]) {
  return Warping_Extremes(count, 2, mn, mx);
}

// Type 1 passes the angle on unchanged; any other type has the angle of the current values
// subtracted, so 0.5 with φ = 0.2 becomes 0.3. Without current values φ counts as 0.
int Line_Shear_Values_At_Angle(const DWQB_Line* line, double xi, int angle_type, double angle,
                               double out[5]) {
  if (!line || !out) return 0;
  const double phi = Dwqb_Ctx().cur_sv ? Dwqb_Ctx().cur_sv->v[kSvPhi] : 0.0;
  Line_Shear_Values_At(line, xi, angle_type == 1 ? angle : angle - phi, 0, 0, out);
  return 1;
}

int Line_Shear_Values_At_Angle_Stress(const DWQB_Line* line, double xi, int angle_type,
                                      double angle, double out[5]) {
  if (!Line_Shear_Values_At_Angle(line, xi, angle_type, angle, out)) return 0;
  // Only the first three values are scaled; out[3] and the factor out[4] stay as they were.
  for (int i = 0; i < 3; ++i) out[i] *= out[4];
  return 1;
}

// Resolves the pole to absolute coordinates and returns them in out[1] and out[2].
int Line_Warping_Values_At(const DWQB_Line* line, double xi, int pole_type, double pole_y,
                           double pole_z, double out[5]) {
  if (!line || !out) return 0;
  double py = pole_y, pz = pole_z;
  Reference_Point_Abs(pole_type, pole_y, pole_z, &py, &pz);
  double v[5];
  Line_Point_Values_At(line, 0, v, xi, py, pz, 0);
  // This order differs from the scan in Scan_Line_Warping_Extremes, which puts v[0] first and v[1]
  // fourth.
  out[0] = v[1], out[1] = py, out[2] = pz, out[3] = v[2], out[4] = v[0];
  return 1;
}

int Line_Warping_Values_At_Origin(const DWQB_Line* line, double xi, double out[5]) {
  return Line_Warping_Values_At(line, xi, 0, 0.0, 0.0, out);
}

// Passes the edges of the line's outline, cut off at ξ ≤ x, to fn as a closed polygon. The set
// segments must follow each other around the outline. Returns 0 for null arguments or as soon as
// fn returns 0; if nothing lies within the limit, fn is not called and the result is 1.
int For_Each_Clipped_Outline_Edge(const DWQB_Line* line, double x, DWQB_Chord_Fn fn,
                                  void* context) {
  if (!line || !fn) return 0;
  struct P {
    double y, z, xi;
  };
  std::vector<P> poly;
  auto add = [&](double y, double z) {
    double xi, eta;
    Outline_Param_Of_Point(&line->outline, y, z, &xi, &eta);
    poly.push_back({y, z, xi});
  };
  for (const DWQB_Outline_Segment& s : line->segments) {
    if (!Segment_Is_Set(s)) continue;
    const int n = (s.flags & kSegCurved) ? 2 * std::max(1, s.subdivisions) : 1;
    // Only the start of each piece is stored, since its end is the start of the next and the last
    // one closes on the first. A curved segment with 3 subdivisions adds 6 points.
    for (int i = 0; i < n; ++i) {
      double y, z;
      Segment_Point_At(-1.0 + 2.0 * i / n, &s, &y, &z);
      add(y, z);
    }
  }
  // Clip the closed polygon against ξ ≤ x.
  std::vector<P> out;
  for (size_t i = 0; i < poly.size(); ++i) {
    const P& a = poly[i];
    const P& b = poly[(i + 1) % poly.size()];
    const bool ina = a.xi <= x, inb = b.xi <= x;
    if (ina) out.push_back(a);
    if (ina != inb) {
      // One end is inside and the other is not, so the ξ values differ and the division is
      // defined. From ξ = −0.5 to 1 with x = 0, t = 1/3. The new point lies on the chord and gets
      // ξ = x exactly.
      const double t = (x - a.xi) / (b.xi - a.xi);
      out.push_back({a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), x});
    }
  }
  for (size_t i = 0; i < out.size(); ++i) {
    const P& a = out[i];
    const P& b = out[(i + 1) % out.size()];
    if (!fn(a.y, a.z, b.y, b.z, a.xi, b.xi, context)) return 0;
  }
  return 1;
}

// The null test belongs here, because taking the address of the outline already needs a valid
// line.
void Line_Point_At_Safe(const DWQB_Line* line, double xi, double* y, double* z) {
  if (!line) {
    *y = *z = 0.0;
    return;
  }
  Line_Point_At(&line->outline, xi, y, z);
}

void Outline_Param_Of_Point_Safe(const DWQB_Line* line, double y, double z, double* xi,
                                 double* eta) {
  if (!line) {
    *xi = *eta = 0.0;
    return;
  }
  Outline_Param_Of_Point(&line->outline, y, z, xi, eta);
}

// Copies the line's plate strip into whichever outputs are not null. An unknown number returns 0
// and leaves them untouched.
int Get_DWQB_Line_Plate(int32_t line_no, int* support, int* first, int* start_orient,
                        double* cut_start, int* last, int* end_orient, double* cut_end,
                        double* c, double* t) {
  const DWQB_Line* l = Find_DWQB_Line(line_no);
  if (!l) return 0;
  const DWQB_Plate_Strip& p = l->plate;
  if (support) *support = p.support;
  if (first) *first = p.first;
  if (start_orient) *start_orient = p.start_orient;
  if (cut_start) *cut_start = p.cut_start;
  if (last) *last = p.last;
  if (end_orient) *end_orient = p.end_orient;
  if (cut_end) *cut_end = p.cut_end;
  if (c) *c = p.c;
  if (t) *t = p.t;
  return 1;
}

int Get_DWQB_Summary(DWQB_Summary* out) {
  if (!out) return 0;
  // Cleared before the checks, so a call that fails for lack of results leaves zeros in the
  // record.
  std::memset(out, 0, sizeof *out);
  const Context& c = Dwqb_Ctx();
  if (!c.root || !c.cur_sv || !c.cur_sc) return 0;
  const DWQB_Tree_Node* r = c.root;
  const double* v = c.cur_sv->v;
  const DWQB_Shear_Centre_Record& sc = *c.cur_sc;
  DWQB_Summary& s = *out;
  s.n_parts = r->child_count;
  s.n_cells = r->n_cells;
  for (int i = 0; i < 4; ++i) s.box[i] = r->slot[kSlotBox + i];
  s.width_y = s.box[1] - s.box[0];
  s.width_z = s.box[3] - s.box[2];
  // Each pair is stored in reverse order in v, hence the swapped indices.
  s.fibre_ref[0] = v[17], s.fibre_ref[1] = v[16], s.fibre_ref[2] = v[19], s.fibre_ref[3] = v[18];
  for (int i = 0; i < 4; ++i) s.fibre_principal[i] = v[kSvEtaMin + i];
  s.width_eta = v[kSvEtaMax] - v[kSvEtaMin];
  s.width_zeta = v[kSvZetaMax] - v[kSvZetaMin];
  s.t_min = r->slot[kSlotTMin], s.t_max = r->slot[kSlotTMax];
  s.len_open = r->slot[kSlotLenOpen], s.len_cell = r->slot[kSlotLenCell];
  s.len_total = s.len_open + s.len_cell;
  const double A = v[kSvA];
  // An area of at most 0.001 in magnitude gives 0 here, so the radii of gyration become 0 instead
  // of huge.
  const double inv_A = std::fabs(A) > 0.001 ? 1.0 / A : 0.0;
  s.A = A, s.ys = v[kSvYs], s.zs = v[kSvZs];
  s.Iy0 = v[5], s.Iz0 = v[6], s.Iyz0 = v[7];
  s.iy0 = std::sqrt(std::fabs(s.Iy0 * inv_A)), s.iz0 = std::sqrt(std::fabs(s.Iz0 * inv_A));
  s.Iy = v[kSvIy], s.Iz = v[kSvIz], s.Iyz = v[kSvIyz];
  s.iy = std::sqrt(std::fabs(s.Iy * inv_A)), s.iz = std::sqrt(std::fabs(s.Iz * inv_A));
  // Moduli are taken by magnitude, since the smaller of the two governs whichever sign each side
  // carries.
  s.Wy[0] = std::fabs(v[22]), s.Wy[1] = std::fabs(v[23]);
  s.Wz[0] = std::fabs(v[24]), s.Wz[1] = std::fabs(v[25]);
  s.Wy_min = std::min(s.Wy[0], s.Wy[1]), s.Wz_min = std::min(s.Wz[0], s.Wz[1]);
  s.I1 = v[kSvI1], s.I2 = v[kSvI2], s.Ip = s.I1 + s.I2;
  s.i1 = std::sqrt(std::fabs(s.I1 * inv_A)), s.i2 = std::sqrt(std::fabs(s.I2 * inv_A));
  s.ip = std::sqrt(std::fabs(s.Ip * inv_A));
  s.W1[0] = std::fabs(v[kSvW1Pos]), s.W1[1] = std::fabs(v[kSvW1Neg]);
  s.W2[0] = std::fabs(v[kSvW2Pos]), s.W2[1] = std::fabs(v[kSvW2Neg]);
  s.W1_min = std::min(s.W1[0], s.W1[1]), s.W2_min = std::min(s.W2[0], s.W2[1]);
  s.yM = sc.yM, s.zM = sc.zM, s.dyM = sc.yM - s.ys, s.dzM = sc.zM - s.zs;
  const double co = std::cos(v[kSvPhi]), si = std::sin(v[kSvPhi]);
  // Turns the offset from centroid to shear centre into the principal axes: at φ = 90° an offset
  // of 3 along y becomes (0, −3).
  s.dM_eta = co * s.dyM + si * s.dzM;
  s.dM_zeta = co * s.dzM - si * s.dyM;
  s.Iw = sc.Iw, s.Iw_z = sc.Iw_z, s.Iw_y = sc.Iw_y, s.Iw_P = sc.Iw_P, s.rw = sc.rw;
  s.It_open = r->slot[kSlotItOpen], s.It_closed = r->slot[kSlotItClosed];
  s.It = s.It_open + s.It_closed;
  const double Ac = r->slot[kSlotCentre];
  s.kappa_y = Ac * r->kappa[0], s.kappa_z = Ac * r->kappa[1];
  s.inv_kappa_y = Safe_Div(1.0, s.kappa_y), s.inv_kappa_z = Safe_Div(1.0, s.kappa_z);
  // The off-diagonal term is left out; at φ = 0 kappa_1 equals kappa_y and kappa_2 equals kappa_z.
  s.kappa_1 = co * co * s.kappa_y + si * si * s.kappa_z;
  s.kappa_2 = si * si * s.kappa_y + co * co * s.kappa_z;
  s.r1_M = v[kSvR1] - 2 * s.dM_zeta;
  s.r2_M = v[kSvR2] - 2 * s.dM_eta;
  // Parallel-axis shift to the shear centre: Ip = 100, A = 2 and offsets 3 and 4 give 100 + 2·25 =
  // 150.
  s.Ip_M = s.Ip + A * (s.dyM * s.dyM + s.dzM * s.dzM);
  s.ip_M = std::sqrt(std::fabs(s.Ip_M * inv_A));
  s.Iw_section = sc.Iw;
  return 1;
}

// ---- Line sampling and lookup ----

int Get_DWQB_Line_Type(const DWQB_Line* line) { return line ? line->type : 0; }

// Samples one line at evenly spaced stations, both ends included. Lines without a result are
// skipped. For pole kinds 1 and 2 the record's py and pz are offsets from the centroid or the
// shear centre; otherwise they are used as given.
void Scan_Line_Warping_Extremes(const DWQB_Line* line, DWQB_Warping_Sampling* s) {
  if (!line || !line->result) return;
  const Context& c = Dwqb_Ctx();
  const int n = std::max(2, s->stations);
  double py = s->py, pz = s->pz;
  if (s->normalised) {
    // Without a positive warping constant the division below is impossible, so a zero sample is
    // merged instead and the ranges then include 0.
    if (!c.cur_sc || c.cur_sc->Iw <= 0) {
      const double zero[5] = {0, 0, 0, 0, 0};
      Widen(s->min, s->max, zero, 5, &s->started);
      return;
    }
    py = c.cur_sc->yM, pz = c.cur_sc->zM;
  } else if (s->pole_kind == 1 && c.cur_sv) {
    py += c.cur_sv->v[kSvYs], pz += c.cur_sv->v[kSvZs];
  } else if (s->pole_kind == 2 && c.cur_sc) {
    py += c.cur_sc->yM, pz += c.cur_sc->zM;
  }
  for (int i = 0; i < n; ++i) {
    // At least two stations keep n − 1 above zero; 11 stations give steps of 0.2.
    const double xi = -1.0 + 2.0 * i / (n - 1);
    double v[5];
    Line_Point_Values_At(line, 0, v, xi, py, pz, 0);
    double w = v[0], sw = v[1];
    if (s->normalised) w /= c.cur_sc->Iw, sw *= v[2];
    const double vals[5] = {w, py, pz, sw, v[2]};
    Widen(s->min, s->max, vals, 5, &s->started);
  }
}

// Splits the centre line into chords and calls fn for each in order of ξ. A negative count takes
// the line's own subdivisions, and at least one chord is used, as for straight lines whose
// subdivisions are 0. The optional frame rotates first and then shifts. Returns 0 when fn stops
// the walk.
int Iterate_Line_Chords(const DWQB_Line_Geometry* g, int count, DWQB_Chord_Fn fn, void* user,
                        const DWQB_Chord_Frame* frame) {
  if (!g || !fn) return 0;
  const int n = std::max(1, count < 0 ? g->subdivisions : count);
  auto map = [&](double y, double z, double* oy, double* oz) {
    if (!frame) {
      *oy = y, *oz = z;
      return;
    }
    *oy = frame->cos * y - frame->sin * z + frame->dy;
    *oz = frame->sin * y + frame->cos * z + frame->dz;
  };
  double py, pz;
  map(g->y1, g->z1, &py, &pz);
  double pxi = -1.0;
  for (int i = 1; i <= n; ++i) {
    const double xi = i == n ? 1.0 : 2.0 * i / n - 1.0;
    // The last point is the stored end, not a computed one, so lines that share an end meet
    // exactly.
    double y = g->y2, z = g->z2;
    if (i < n) Line_Point_At(g, xi, &y, &z);
    double my, mz;
    map(y, z, &my, &mz);
    if (!fn(py, pz, my, mz, pxi, xi, user)) return 0;
    py = my, pz = mz, pxi = xi;
  }
  return 1;
}

// Chord callback that forwards only the part with ξ up to the limit to the wrapped fn. state
// records the case: 1 fully inside, 2 outside, 3 entering, 4 leaving. An outside chord returns 1
// so that the walk goes on.
int Clip_Segment_At(double y1, double z1, double y2, double z2, double xi1, double xi2,
                    void* record) {
  auto* c = static_cast<DWQB_Clip*>(record);
  const bool in1 = xi1 <= c->limit, in2 = xi2 <= c->limit;
  if (in1 && in2) {
    c->state = 1;
    return c->result = c->fn(y1, z1, y2, z2, xi1, xi2, c->user);
  }
  if (!in1 && !in2) {
    c->state = 2;
    return c->result = 1;
  }
  // Crossing the limit: the point on the chord, or on the owner strip.
  const double t = (c->limit - xi1) / (xi2 - xi1);
  double y = y1 + t * (y2 - y1), z = z1 + t * (z2 - z1);
  // With an owner the cut lies on the arc itself rather than on the chord. The point comes in the
  // owner's coordinates, so the incoming chords must not have been moved by a frame.
  if (c->owner) Line_Point_At(c->owner, std::clamp(c->limit, -1.0, 1.0), &y, &z);
  if (in1) {
    c->state = 4;
    return c->result = c->fn(y1, z1, y, z, xi1, c->limit, c->user);
  }
  c->state = 3;
  return c->result = c->fn(y, z, y2, z2, c->limit, xi2, c->user);
}

// Returns the line's 1-based position, counted across the entries of all parts, with flags added
// in decimal and a negative sign for a backward run. A seventh entry that is a start and runs
// backward gives −1007. The first match wins; 0 means not found.
int Find_DWQB_Line_Code(int32_t line_no, int* found) {
  if (found) *found = 0;
  const DWQB_Line* l = Find_DWQB_Line(line_no);
  const Context& c = Dwqb_Ctx();
  if (!l || !c.root) return 0;
  int pos = 0;
  for (int p = 0; p < c.root->child_count; ++p) {
    const DWQB_Tree_Node* g = c.root->children[p];
    for (int i = 0; i < g->n_entries; ++i) {
      ++pos;
      const DWQB_Shear_Entry& e = g->entries[i];
      if (e.line != l) continue;
      int code = pos;
      if (e.flags & kEntryStart) code += 1000;
      if (e.flags & kEntryLast) code += 2000;
      if (e.flags & kEntryCut) code += 10000;
      if (e.flags & kEntryBackward) code = -code;
      if (found) *found = 1;
      return code;
    }
  }
  return 0;
}

// Adds one edge to the area and first moments. Edges must arrive in sequence, and the sums are
// meaningful only after the whole closed outline has passed.
int Apply_Init_Line_Shear_Constants(double y1, double z1, double y2, double z2, double xi1,
                                    double xi2, void* record) {
  auto* r = static_cast<DWQB_Shear_Constants*>(record);
  r->A += Edge_Area_Moment(0, 0, y1, z1, y2, z2);
  r->Sy += Edge_Area_Moment(1, 0, y1, z1, y2, z2);
  r->Sz += Edge_Area_Moment(0, 1, y1, z1, y2, z2);
  if (r->has_prev) {
    const double jump = std::fabs(y1 - r->prev_y) + std::fabs(z1 - r->prev_z);
    // A gap between the previous end and this start is only reported; the edge has already been
    // added and the walk continues.
    if (jump > 1e-6) {
      std::printf("Apply_Init_Line_Shear_Constants(%d, %.2f): Sprung (%.2e)\n    vor (%.2f: %.2f,%.2f) --> (%.2f: %.2f,%.2f)\n",
                  r->line_no, r->value, jump, xi1, y1, z1, xi2, y2, z2);
    }
  }
  r->prev_y = y2, r->prev_z = z2, r->prev_xi = xi2;
  r->has_prev = 1;
  return 1;
}

namespace {

// Expects a zeroed element. A line without a result gets only its number, type and angle.
void Fill_Element(const DWQB_Line* l, DWQB_Line_Element* el) {
  const Context& c = Dwqb_Ctx();
  const DWQB_Tree_Node* r = l->result;
  el->number = l->number;
  el->type = l->type;
  el->angle = l->outline.direction;
  if (!r) return;
  const double A = r->slot[kSlotCentre];
  el->A = A;
  el->y = Safe_Div(r->slot[kSlotCentre + 1], A);
  el->z = Safe_Div(r->slot[kSlotCentre + 2], A);
  for (int i = 0; i < 6; ++i) el->res[i] = r->res[i];
  const double J = c.root ? c.root->slot[kSlotItOpen] + c.root->slot[kSlotItClosed] : 0.0;
  el->torsion_share = J > 0 ? r->slot[kSlotItOpen] / J : 0.0;
  el->qT_cos = r->q_T * l->length * l->outline.cos;
  el->qT_sin = r->q_T * l->length * l->outline.sin;
  el->inv_A_y = el->inv_A_z = Safe_Div(1.0, A);
  // Treats the line as a rectangle of area A with one side t and takes the shorter side f. For t =
  // 2 and A = 20, f = 2, flex = 2·(40 − 4) = 72 and torsion_flex = 4/72.
  const double f = std::min(l->t, Safe_Div(A, l->t));
  const double flex = f * (2 * A - f * f);
  el->torsion_flex = flex > 0 ? 4.0 / flex : 0.0;
  const double ys = c.cur_sv ? c.cur_sv->v[kSvYs] : 0.0, zs = c.cur_sv ? c.cur_sv->v[kSvZs] : 0.0;
  const double yM = c.cur_sc ? c.cur_sc->yM : 0.0, zM = c.cur_sc ? c.cur_sc->zM : 0.0;
  // Mean of the stored integral plus a shift linear in the centroid's offset from the section's
  // centroid; the shift vanishes when the shear centre is at the origin.
  el->w_mean = Safe_Div(r->w_int[0], A) + (zs - el->z) * yM + (el->y - ys) * zM;
  el->L = l->length;
  el->t_mean = Safe_Div(A, l->length);
}

}  // namespace

// Fills the element for an entry's line and, for arcs, an array of equal pieces as well. The
// record is cleared without releasing anything, so an element that still holds pieces must go
// through Free_DWQB_Line_Element_Pieces first. If the allocation fails it returns 0 with the
// whole-line values already set.
int Build_DWQB_Line_Element_Of(const DWQB_Shear_Entry* entry, DWQB_Line_Element* el) {
  if (!entry || !entry->line || !el) return 0;
  std::memset(el, 0, sizeof *el);
  const DWQB_Line* l = entry->line;
  Fill_Element(l, el);
  const DWQB_Line_Geometry& g = l->outline;
  if (g.subdivisions <= 1) return 1;
  // An arc is split into pieces of at most 1/16·π of half angle per piece.
  const int h = static_cast<int>(std::floor(std::fabs(g.half_angle) * 5.092958178940651 + 0.5));
  if (h < 2) return 1;
  auto* pieces = static_cast<DWQB_Line_Element*>(
      Mem_Alloc(kSource, __LINE__, "pieces", sizeof(DWQB_Line_Element) * static_cast<size_t>(h)));
  if (!pieces) return 0;
  double prev[3] = {0, 0, 0};
  for (int k = 0; k < h; ++k) {
    DWQB_Line_Element& p = pieces[k];
    p = *el;
    p.pieces = nullptr;
    const double xi = -1.0 + 2.0 * (k + 1) / h;
    double a, sy, sz;
    Line_Partial_Values(l, xi, &a, &sy, &sz, nullptr, nullptr, nullptr);
    // Line_Partial_Values is cumulative from the line's start, so each piece is the difference
    // between successive calls.
    p.A = a - prev[0];
    p.y = Safe_Div(sy - prev[1], p.A);
    p.z = Safe_Div(sz - prev[2], p.A);
    prev[0] = a, prev[1] = sy, prev[2] = sz;
    const double xm = -1.0 + (2.0 * k + 1) / h;
    // Tangent direction at the piece's middle: with two pieces the first has xm = −0.5 and the
    // angle direction + half_angle/2.
    p.angle = g.direction - xm * g.half_angle;
    for (double& r : p.res) r /= h;
    p.torsion_share /= h;
    p.qT_cos /= h, p.qT_sin /= h;
    // Flexibilities grow with the number of pieces, because each piece has 1/h of the area, while
    // the shares above are divided by h.
    p.inv_A_y *= h, p.inv_A_z *= h, p.torsion_flex *= h;
    p.L = el->L / h;
  }
  el->pieces = pieces;
  el->n_pieces = h;
  return 1;
}

// Pointer and count are reset so that the element no longer refers to released memory.
void Free_DWQB_Line_Element_Pieces(DWQB_Line_Element* el) {
  if (!el) return;
  Mem_Free(kSource, __LINE__, "pieces", el->pieces);
  el->pieces = nullptr;
  el->n_pieces = 0;
}

// Returns the total number of lines even when fewer were written: 12 lines with capacity 5 write 5
// and return 12. A null array can therefore be used to ask for the size.
int Get_DWQB_Part_List(int32_t* numbers, int capacity) {
  int n = 0;
  for (const DWQB_Line* l = First_DWQB_Line(); l; l = l->next, ++n)
    if (numbers && n < capacity) numbers[n] = l->number;
  return n;
}

DWQB_Line* Get_DWQB_Part(int32_t number) { return Find_DWQB_Line(number); }

int Get_DWQB_Part_Kind(const DWQB_Line* part) { return Get_DWQB_Line_Type(part); }

const DWQB_Outline_Segment* Get_DWQB_Part_Outline(int32_t number) { return Find_DWQB_Line_Segments(number); }

bool DWQB_Outline_Curve_Present(const DWQB_Outline_Segment* curve) { return curve && Segment_Is_Set(*curve); }

void Get_DWQB_Outline_Point(double p, const DWQB_Outline_Segment* curve, double* y, double* z) {
  Segment_Point_At(p, curve, y, z);
}

// Local variables take the result because Outline_Point_At writes both coordinates, while either
// pointer may be null here. A null part gives (0, 0).
void Get_DWQB_Part_Point(const DWQB_Line* part, double s, double t, double* y, double* z) {
  double yy = 0, zz = 0;
  if (part) Outline_Point_At(&part->outline, s, t, &yy, &zz);
  if (y) *y = yy;
  if (z) *z = zz;
}
