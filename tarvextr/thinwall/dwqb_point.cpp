// Results of the analysed section at points: the line lookup, points on the
// real outline, stress factors at any point of a wall and the stresses of
// given forces, and the stress-point and plate tables of the section builder.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "tarvextr/thinwall/dwqb_internal.h"

using namespace dwqb_internal;

namespace {

// Line parameter of a segment end (its point projected on the line).
double Line_Param(const DWQB_Line* l, double y, double z) {
  double xi, eta;
  Outline_Param_Of_Point(&l->outline, y, z, &xi, &eta);
  return xi;
}

// The point of face (0: segments 1..3, 1: segments 8..6) at line parameter xi.
bool Face_Point(const DWQB_Line* l, int face, double xi, double* y, double* z) {
  // The faces run in opposite directions round the outline, so face 1 lists its segments as 8, 7,
  // 6. Index 0 is then at the line's start and index 2 at its end for both faces, which the range
  // and the search below rely on.
  const int seg[3] = {face == 0 ? 1 : 8, face == 0 ? 2 : 7, face == 0 ? 3 : 6};
  double a[3], b[3];
  for (int i = 0; i < 3; ++i) {
    const DWQB_Outline_Segment& s = l->segments[seg[i]];
    // One unset segment rejects the whole face; the callers then fall back to the outline point at
    // eta −1 or +1.
    if (!Segment_Is_Set(s)) return false;
    a[i] = Line_Param(l, s.y1, s.z1);
    b[i] = Line_Param(l, s.y2, s.z2);
  }
  // Map xi from [−1, 1] onto the range the face covers, from the line's start.
  const double lo = face == 0 ? a[0] : b[0];
  // Segment 6 is traversed backwards, so its first point is the far end of face 1. The real
  // outline may be offset against the centre line: with lo = −1.1 and hi = 0.9, xi = 0 maps to x =
  // −0.1.
  const double hi = face == 0 ? b[2] : a[2];
  const double x = lo + (hi - lo) * (xi + 1) / 2;
  // The last segment stays selected when x falls into none of the three projected ranges; p may
  // then leave −1..1.
  int k = 2;
  for (int i = 0; i < 3; ++i) {
    const double s0 = std::min(a[i], b[i]), s1 = std::max(a[i], b[i]);
    if (x >= s0 - 1e-12 && x <= s1 + 1e-12) {
      k = i;
      break;
    }
  }
  const double d = b[k] - a[k];
  // Converts x to the segment's own parameter and keeps its direction: a = 0.5, b = 0.1 and x =
  // 0.2 give p = 0.5. A segment square to the line projects to a single xi, so d is 0 and its
  // first point is taken.
  const double p = d != 0.0 ? -1.0 + 2.0 * (x - a[k]) / d : -1.0;
  Segment_Point_At(p, &l->segments[seg[k]], y, z);
  return true;
}

}  // namespace

// Walks the linked list, but remembers the last hit because the table builders ask for the same
// line repeatedly. The cached pointer is returned without looking at the list, so code that
// deletes or renumbers a line has to reset cache_line. A miss leaves the cache as it was.
DWQB_Line* Find_DWQB_Line(int32_t line_no) {
  Context& c = Dwqb_Ctx();
  if (c.cache_line && c.cache_no == line_no) return c.cache_line;
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    if (l->number == line_no) {
      c.cache_no = line_no;
      c.cache_line = l;
      return l;
    }
  }
  return nullptr;
}

// No copy is made: writing through the pointer changes the line's own segments.
DWQB_Outline_Segment* Find_DWQB_Line_Segments(int32_t line_no) {
  DWQB_Line* l = Find_DWQB_Line(line_no);
  return l ? l->segments : nullptr;
}

// Either output may be null. Stress_Points_Winged overwrites both stored values with the warping
// it finds at stations 0 and 10, so the result depends on whether that table has been built.
int Get_DWQB_Line_Warping(int32_t line_no, double* w_start, double* w_end) {
  const DWQB_Line* l = Find_DWQB_Line(line_no);
  if (!l) return 0;
  if (w_start) *w_start = l->w_start;
  if (w_end) *w_end = l->w_end;
  return 1;
}

int Get_DWQB_Line_End_Values(int32_t line_no, double* w_start, double* w_end) {
  return Get_DWQB_Line_Warping(line_no, w_start, w_end);
}

// Blends linearly from the centre line to the face on eta's side: eta = −0.5 lies halfway to face
// 0, and eta = 0 gives the centre point because its weight e is 0. Values beyond ±1 extrapolate
// past the face. A null line yields the origin.
void Outline_Face_Point(const DWQB_Line* line, double xi, double eta, double* y, double* z) {
  *y = *z = 0.0;
  if (!line) return;
  double cy, cz, fy, fz;
  Line_Point_At(&line->outline, xi, &cy, &cz);
  if (!Face_Point(line, eta <= 0 ? 0 : 1, xi, &fy, &fz)) {
    Outline_Point_At(&line->outline, xi, eta <= 0 ? -1.0 : 1.0, &fy, &fz);
  }
  const double e = std::fabs(eta);
  *y = cy + e * (fy - cy);
  *z = cz + e * (fz - cz);
}

// Type 0 takes the coordinates as absolute, 1 as relative to the centroid, 2 as relative to the
// shear centre. If the current record for type 1 or 2 is not set, the offset is 0 and the call
// still succeeds. An unknown type returns false and leaves the outputs untouched.
bool Reference_Point_Abs(int type, double y, double z, double* ya, double* za) {
  const Context& c = Dwqb_Ctx();
  double oy = 0, oz = 0;
  if (type == 1 && c.cur_sv) oy = c.cur_sv->v[kSvYs], oz = c.cur_sv->v[kSvZs];
  else if (type == 2 && c.cur_sc) oy = c.cur_sc->yM, oz = c.cur_sc->zM;
  else if (type != 0 && type != 1 && type != 2) return false;
  *ya = y + oy, *za = z + oz;
  return true;
}

// Type 0 is an absolute angle, type 1 one measured from the principal axis; without section values
// the latter is taken as absolute.
bool Reference_Angle_Abs(int type, double angle, double* abs) {
  if (type != 0 && type != 1) return false;
  const Context& c = Dwqb_Ctx();
  *abs = angle + (type == 1 && c.cur_sv ? c.cur_sv->v[kSvPhi] : 0.0);
  return true;
}

// Works in principal axes, where bending uncouples into zeta/I1 and −eta/I2, and turns the two
// moment factors to the requested axes at the end. Without current section values the factors stay
// 0 and the call still returns 1; 0 is returned only for a null output.
int Calc_Point_Normal_Factors(double y, double z, int ref_type, double ref_y, double ref_z,
                              int angle_type, double angle, double* f_N, double* f_Ma,
                              double* f_Mb) {
  if (!f_N || !f_Ma || !f_Mb) return 0;
  *f_N = *f_Ma = *f_Mb = 0.0;
  const Section_Values_Extended* sv = Dwqb_Ctx().cur_sv;
  if (!sv) return 1;
  const double* v = sv->v;
  double ry = 0, rz = 0, abs_angle = 0;
  // The result is not checked: an unknown type leaves ry and rz at 0, which means the global
  // origin.
  Reference_Point_Abs(ref_type, ref_y, ref_z, &ry, &rz);
  Reference_Angle_Abs(angle_type, angle, &abs_angle);
  const double a = v[kSvPhi], turn = abs_angle - a;
  const double co = std::cos(a), si = std::sin(a);
  auto eta = [&](double py, double pz) { return co * (py - v[kSvYs]) + si * (pz - v[kSvZs]); };
  auto zeta = [&](double py, double pz) { return co * (pz - v[kSvZs]) - si * (py - v[kSvYs]); };
  const double eP = eta(y, z), zP = zeta(y, z), eR = eta(ry, rz), zR = zeta(ry, rz);
  *f_N = Safe_Div(1.0, v[kSvA]);
  // A vanishing moment of inertia drops its bending term instead of dividing by zero. The
  // reference-point term added to f_N is 0 when the reference is the centroid.
  if (v[kSvI1] != 0.0) {
    *f_Ma = zP / v[kSvI1];
    *f_N -= zR * zP / v[kSvI1];
  }
  if (v[kSvI2] != 0.0) {
    *f_Mb = -eP / v[kSvI2];
    *f_N += eR * *f_Mb;
  }
  // Must follow the f_N terms, which need the factors still in principal axes. A quarter turn
  // gives f_Ma = mb and f_Mb = −ma.
  if (turn != 0.0) {
    const double ma = *f_Ma, mb = *f_Mb;
    *f_Ma = ma * std::cos(turn) + mb * std::sin(turn);
    *f_Mb = -ma * std::sin(turn) + mb * std::cos(turn);
  }
  return 1;
}

// Bits 0x1, 0x2 and 0x4 of flags leave out the normal, shear and warping factors. The record is
// cleared first, so what is left out reads 0, and the inputs are stored so that
// Calc_DWQB_Stress_At_Point can test the same flags.
int Calc_DWQB_Point_Values(int32_t line_no, double y, double z, int32_t flags, int32_t ref_type,
                           double ref_y, double ref_z, int32_t angle_type, double angle,
                           int32_t shear_ref_type, double shear_y, double shear_z,
                           DWQB_Point_Values* out) {
  if (!out) return 0;
  const Context& c = Dwqb_Ctx();
  const DWQB_Line* l = Find_DWQB_Line(line_no);
  std::memset(out, 0, sizeof *out);
  out->flags = flags, out->line_no = line_no, out->y = y, out->z = z;
  out->ref_type = ref_type, out->angle_type = angle_type, out->shear_ref_type = shear_ref_type;
  out->ref_y = ref_y, out->ref_z = ref_z, out->angle = angle;
  out->shear_y = shear_y, out->shear_z = shear_z;
  Reference_Point_Abs(ref_type, ref_y, ref_z, &out->ref_abs_y, &out->ref_abs_z);
  Reference_Point_Abs(shear_ref_type, shear_y, shear_z, &out->shear_abs_y, &out->shear_abs_z);
  if (!(flags & 0x1) && !(l && l->result && l->result->kind == kNodeLineType1)) {
    Calc_Point_Normal_Factors(y, z, ref_type, ref_y, ref_z, angle_type, angle, &out->f_N,
                              &out->f_Ma, &out->f_Mb);
  }
  // Normal factors need no line, so a request for them alone succeeds with an unknown line number.
  // Beyond this point a missing line returns 0, with the normal factors already filled in.
  if ((flags & 0x6) == 0x6) return 1;
  if (!l) return 0;
  Outline_Param_Of_Point(&l->outline, y, z, &out->xi, &out->eta);
  out->eta = std::clamp(out->eta, -1.0, 1.0);
  // Linear between the line's ends: t_start = 10 and t_end = 20 give 15 at xi = 0. Unlike eta, xi
  // is not clamped, so a point past an end extrapolates.
  out->t = ((out->xi + 1) * l->t_end + (1 - out->xi) * l->t_start) / 2;
  out->inv_t = Safe_Div(1.0, out->t);
  const bool given_It = (c.given_options & kDwqbGivenIt) && c.given.It > 0;
  const bool given_Iw = (c.given_options & kDwqbGivenIw) && c.given.Iw > 0;
  if (!(flags & 0x2)) {
    double abs_angle = 0.0, v[5];
    Reference_Angle_Abs(angle_type, angle, &abs_angle);
    const double phi = c.cur_sv ? c.cur_sv->v[kSvPhi] : 0.0;
    // Line_Shear_Values_At expects the angle from the principal axes in mode 0, so phi is taken
    // off the absolute angle again.
    Line_Shear_Values_At(l, out->xi, abs_angle - phi, 0, 1, v);
    out->f_Va = v[0], out->f_Vb = v[1];
    // v[4] is 1/t, so a given It yields t/It in place of the computed t/J in v[3].
    const double slope = given_It ? Safe_Div(1.0, c.given.It * v[4]) : v[3];
    out->f_T = v[2] - out->eta * slope;
  }
  if (!(flags & 0x4)) {
    double v[5];
    Line_Point_Values_At(l, shear_ref_type, v, out->xi, shear_y, shear_z, 1);
    // These must be read before the second call reuses v. The normalised call works about the
    // shear centre; the second one supplies w about the requested pole.
    out->f_B = v[0], out->f_Tw = v[3];
    Line_Point_Values_At(l, shear_ref_type, v, out->xi, shear_y, shear_z, 0);
    out->w = v[0];
    if (given_Iw) out->f_B = out->w / c.given.Iw;
  }
  return 1;
}

// Forces 0..2 go with f_N, f_Ma, f_Mb, forces 3..5 with f_Va, f_Vb, f_T, and 6 and 7 with f_B and
// f_Tw. The outputs are normal stress, shear stress and the von Mises equivalent: s = 10 and t =
// 10 give 20.
int Calc_DWQB_Stress_At_Point(const DWQB_Point_Values* p, const double forces[8], double out[3]) {
  if (!p || !forces || !out) return 0;
  out[0] = out[1] = out[2] = 0.0;
  double s = (p->flags & 0x1) ? 0.0 : p->f_N * forces[0] + p->f_Ma * forces[1] + p->f_Mb * forces[2];
  double t = (p->flags & 0x2) ? 0.0 : p->f_Va * forces[3] + p->f_Vb * forces[4] + p->f_T * forces[5];
  if (!(p->flags & 0x4)) {
    s += p->f_B * forces[6];
    t += p->f_Tw * forces[7];
  }
  out[0] = s, out[1] = t;
  out[2] = std::sqrt(s * s + 3 * t * t);
  return 1;
}

namespace {

int Stress_Points_Winged() {
  Context& c = Dwqb_Ctx();
  const DWQB_Record& rec = DWQB();
  DWQB_Platten& pl = DWQB_Plates();
  // The helpers below read the section values through cur_sv, so it is pointed at the private set
  // for the loop and has to be restored on every way out, the error return included.
  Section_Values_Extended* saved = c.cur_sv;
  c.cur_sv = &c.sv_private;
  const bool given_It = (c.given_options & kDwqbGivenIt) && c.given.It > 0;
  const bool given_Iw = (c.given_options & kDwqbGivenIw) && c.given.Iw > 0;
  for (int i = 0; i < rec.n_lines; ++i) {
    DWQB_Line* l = Find_DWQB_Line(rec.line_no[i]);
    if (!l) {
      c.cur_sv = saved;
      return 10;
    }
    const bool type1 = l->result && l->result->kind == kNodeLineType1;
    for (int k = 0; k < kDwqbStations; ++k) {
      const double xi = 0.2 * k - 1.0;
      const int p0 = 33 * i + 3 * k;
      Line_Point_At(&l->outline, xi, &pl.point_y[p0], &pl.point_z[p0]);
      for (int j = 1; j <= 2; ++j) {
        if (!Face_Point(l, j - 1, xi, &pl.point_y[p0 + j], &pl.point_z[p0 + j])) {
          Outline_Point_At(&l->outline, xi, j == 1 ? -1.0 : 1.0, &pl.point_y[p0 + j],
                           &pl.point_z[p0 + j]);
        }
      }
      for (int j = 0; j < 3; ++j) {
        double f[3] = {0, 0, 0};
        if (!type1) Calc_Normal_Stress_Factors(f, pl.point_y[p0 + j], pl.point_z[p0 + j]);
        pl.f_N[p0 + j] = f[0], pl.f_Ma[p0 + j] = f[1], pl.f_Mb[p0 + j] = f[2];
      }
      double v[5];
      // First pass with stress = 0: the station tables hold flows, not yet divided by thickness.
      // The torsional flow is constant along a line, so station 0 is enough for it.
      Line_Shear_Values_At(l, xi, 0.0, 0, 0, v);
      pl.station_q1[11 * i + k] = v[0];
      pl.station_q2[11 * i + k] = v[1];
      if (k == 0) pl.line_torsion[i] = v[2];
      Line_Shear_Values_At(l, xi, 0.0, 0, 1, v);
      const double slope = given_It ? Safe_Div(1.0, c.given.It * v[4]) : v[3];
      for (int j = 0; j < 3; ++j) {
        pl.f_Va[p0 + j] = v[0];
        pl.f_Vb[p0 + j] = v[1];
        pl.f_T[p0 + j] = v[2] + (j == 1 ? -slope : j == 2 ? slope : 0.0);
      }
      Line_Point_Values_At(l, 0, v, xi, 0.0, 0.0, 0);
      pl.station_qw[11 * i + k] = v[3];
      const double w = v[0], t = Safe_Div(1.0, v[2]);
      // The end values are also written back to the line, where Get_DWQB_Line_Warping reads them.
      if (k == 0) pl.line_w_start[i] = w, l->w_start = w;
      if (k == 10) pl.line_w_end[i] = w, l->w_end = w;
      Line_Point_Values_At(l, 0, v, xi, 0.0, 0.0, 1);
      for (int j = 0; j < 3; ++j) {
        pl.point_w[p0 + j] = w;
        pl.point_t[p0 + j] = t;
        pl.f_B[p0 + j] = given_Iw ? w / c.given.Iw : v[0];
        pl.f_Tw[p0 + j] = v[3];
      }
    }
  }
  c.cur_sv = saved;
  return 0;
}

int Stress_Points_Simple() {
  const DWQB_Record& rec = DWQB();
  const DWQB_Values& v = rec.values;
  DWQB_Platten& pl = DWQB_Plates();
  const double co = std::cos(v.alpha), si = std::sin(v.alpha);
  const double iA = Safe_Div(1.0, v.A), iI1 = Safe_Div(1.0, v.I1), iI2 = Safe_Div(1.0, v.I2), iIt = Safe_Div(1.0, v.It);
  // A tiny Iw counts as no warping stiffness, which makes f_B zero rather than huge.
  const double iIw = std::fabs(v.Iw) > 1e-10 ? 1.0 / v.Iw : 0.0;
  for (int i = 0; i < rec.n_lines; ++i) {
    const DWQB_Line* l = Find_DWQB_Line(rec.line_no[i]);
    if (!l) return 10;
    const int a = rec.line_start[i], b = rec.line_end[i];
    // A negative node index means the end has no node; its coordinates are then taken as 0.
    const double y0 = a >= 0 ? rec.node_y[a] : 0, z0 = a >= 0 ? rec.node_z[a] : 0;
    const double y1 = b >= 0 ? rec.node_y[b] : 0, z1 = b >= 0 ? rec.node_z[b] : 0;
    const double t = rec.line_t[i], it = t > 0 ? 1.0 / t : 0.0;
    const double L = std::hypot(y1 - y0, z1 - z0);
    // Unit normal of the straight line, 0 for one without length. A line along +y has normal (0,
    // 1), so with t = 2 point j = 1 lies at z + 1 and j = 2 at z − 1.
    const double ny = L > 0 ? -(z1 - z0) / L : 0.0, nz = L > 0 ? (y1 - y0) / L : 0.0;
    pl.line_torsion[i] = l->torsion_acc;
    pl.line_w_start[i] = l->w_start;
    pl.line_w_end[i] = l->w_end;
    for (int k = 0; k < kDwqbStations; ++k) {
      const double x = k / 10.0;
      const double sq1 = -l->q_y[k], sq2 = -l->q_z[k], sqw = -l->q_w[k];
      pl.station_q1[11 * i + k] = sq1;
      pl.station_q2[11 * i + k] = sq2;
      pl.station_qw[11 * i + k] = sqw;
      const double cy = y0 + (y1 - y0) * x, cz = z0 + (z1 - z0) * x;
      const double w = l->w_start + (l->w_end - l->w_start) * x;
      for (int j = 0; j < 3; ++j) {
        const int p = 33 * i + 3 * k + j;
        const double off = j == 0 ? 0.0 : (j == 1 ? t / 2 : -t / 2);
        pl.point_y[p] = cy + off * ny;
        pl.point_z[p] = cz + off * nz;
        pl.point_w[p] = w;
        pl.point_t[p] = t;
        const double dy = pl.point_y[p] - v.ys, dz = pl.point_z[p] - v.zs;
        const double eta = co * dy + si * dz, zeta = co * dz - si * dy;
        pl.f_N[p] = iA;
        pl.f_Ma[p] = zeta * iI1;
        pl.f_Mb[p] = -eta * iI2;
        pl.f_B[p] = w * iIw;
        // The stored flows belong to the y and z directions; they are turned by alpha into the
        // principal ones and divided by t. A line without thickness gets 0 through it.
        pl.f_Va[p] = (si * sq2 + co * sq1) * it;
        pl.f_Vb[p] = (co * sq2 - si * sq1) * it;
        pl.f_T[p] = l->torsion_acc * it + (j == 1 ? -t * iIt : j == 2 ? t * iIt : 0.0);
        pl.f_Tw[p] = sqw * it;
      }
    }
  }
  return 0;
}

}  // namespace

// Copies the axes and reference points from the record before filling the points. Returns 0 on
// success and 10 if a line number of the record is not found.
int Calc_DWQB_Stress_Points() {
  const DWQB_Record& rec = DWQB();
  DWQB_Platten& pl = DWQB_Plates();
  pl.plate_count = rec.n_lines;
  pl.point_count = 33 * rec.n_lines;
  const DWQB_Values& v = rec.values;
  pl.cos_a = std::cos(v.alpha), pl.sin_a = std::sin(v.alpha);
  pl.alpha = v.alpha, pl.ys = v.ys, pl.zs = v.zs, pl.yM = v.yM, pl.zM = v.zM;
  if (dwqb_extended || (rec.options & kDwqbWinged)) return Stress_Points_Winged();
  return Stress_Points_Simple();
}

int Store_DWQB_Plates() {
  const DWQB_Record& rec = DWQB();
  DWQB_Platten& pl = DWQB_Plates();
  for (int i = 0; i < rec.n_lines; ++i) {
    pl.plate_type[i] = -2;
    pl.plate_ct[i] = 0.0;
    const DWQB_Line* l = Find_DWQB_Line(rec.line_no[i]);
    if (!l) return 11;
    const DWQB_Plate_Strip& p = l->plate;
    // Recodes the support kind; an unlisted one keeps plate type −2 and c/t 0, and its points and
    // cuts are not written.
    const int type = p.support == 1 ? 1 : p.support == 2 ? 0 : p.support == 3 ? 2 : -3;
    if (type == -3) continue;
    pl.plate_type[i] = type;
    pl.plate_ct[i] = p.t != 0.0 ? std::fabs(p.c / p.t) : 0.0;
    pl.plate_points[i][0] = 33 * p.first + (p.start_orient == 1 ? 30 : 0);
    pl.plate_points[i][1] = 33 * p.last + (p.end_orient == 1 ? 30 : 0);
    pl.plate_pos[i][0] = p.cut_start;
    pl.plate_pos[i][1] = p.cut_end;
  }
  return 0;
}
