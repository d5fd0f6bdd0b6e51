// Section constants: second moments, principal axes, elastic moduli and the
// Wagner ratios along the centre lines or over the wall thickness, plastic
// neutral axes and moduli, values of an integral block, plate strips, and the
// sums of the result tree.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "tarvextr/thinwall/dwqb_internal.h"

using namespace dwqb_internal;

namespace {

constexpr double kPi = std::numbers::pi;

// Principal angle within ±45° and the principal values, the first belonging
// to the axis nearest to y.
void Principal_Values(double Iy, double Iz, double Iyz, double* phi, double* I1, double* I2) {
  // A negligible product moment leaves the axes unturned, and I1 stays with y even if Iz is
  // larger.
  if (std::fabs(Iyz) <= (std::fabs(Iy) + std::fabs(Iz)) * 1e-6) {
    *phi = 0.0, *I1 = Iy, *I2 = Iz;
    return;
  }
  // Iy 40, Iz 80 and Iyz -34.64 give p 60° and principal values 100 and 20. As 60° is beyond 45°,
  // the angle becomes -30° and the values swap, so I1 is 20 and I2 is 100.
  double p = 0.5 * std::atan2(-2.0 * Iyz, Iy - Iz);
  const double r = std::sqrt((Iy - Iz) * (Iy - Iz) + 4.0 * Iyz * Iyz);
  const double l1 = (Iy + Iz + r) / 2.0, l2 = (Iy + Iz - r) / 2.0;
  if (p >= kPi / 2) p -= kPi;
  if (p <= -kPi / 2) p += kPi;
  if (std::fabs(p) <= kPi / 4) {
    *I1 = l1, *I2 = l2;
  } else {
    p += p > 0 ? -kPi / 2 : kPi / 2;
    *I1 = l2, *I2 = l1;
  }
  *phi = p;
}

}  // namespace

// Sums over the edges of the wall's rectangle and returns twelve times the integrals of z², yz and
// y²; the caller divides by 12. A strip of length 10 and thickness 1, centred on the origin along
// y, gives 10, 0 and 1000. A strip without length gives zeros.
void Thick_Strip_Moments(double y1, double y2, double z1, double z2, double t, double out[3]) {
  out[0] = out[1] = out[2] = 0.0;
  const double L = std::hypot(y2 - y1, z2 - z1);
  if (L <= 0.0) return;
  const double ny = -(z2 - z1) / L * t / 2, nz = (y2 - y1) / L * t / 2;
  // The corners run in one sense round the rectangle, which keeps the area positive for either
  // direction of the line.
  const double py[4] = {y1 + ny, y1 - ny, y2 - ny, y2 + ny};
  const double pz[4] = {z1 + nz, z1 - nz, z2 - nz, z2 + nz};
  for (int i = 0; i < 4; ++i) {
    const double ya = py[i], za = pz[i], yb = py[(i + 1) % 4], zb = pz[(i + 1) % 4];
    const double cr = ya * zb - yb * za;
    out[0] += cr * (za * za + za * zb + zb * zb);
    out[1] += cr * (2 * ya * za + ya * zb + yb * za + 2 * yb * zb) / 2;
    out[2] += cr * (ya * ya + ya * yb + yb * yb);
  }
}

void Calc_Second_Moments() {
  Context& c = Dwqb_Ctx();
  DWQB_Values& v = DWQB().values;
  const bool given = (c.options & kDwqbGivenGross) != 0;
  double Izz0 = 0, Iyy0 = 0, Iyz0 = 0, Iy = 0, Iz = 0, Iyz = 0;
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    const double y1 = l->start->y, z1 = l->start->z, y2 = l->end->y, z2 = l->end->z;
    const double A = l->t * l->length;
    // Exact integral along a straight centre line, without the wall's own bending across its
    // thickness. The sum of z² ends up in Iy0 and that of y² in Iz0, despite the local names.
    Izz0 += A * (z1 * z1 + z1 * z2 + z2 * z2) / 3;
    Iyy0 += A * (y1 * y1 + y1 * y2 + y2 * y2) / 3;
    Iyz0 += A * (2 * y1 * z1 + 2 * y2 * z2 + y1 * z2 + y2 * z1) / 6;
    const double u1 = y1 - c.yP, v1 = z1 - c.zP, u2 = y2 - c.yP, v2 = z2 - c.zP;
    Iy += A * (v1 * v1 + v1 * v2 + v2 * v2) / 3;
    Iz += A * (u1 * u1 + u1 * u2 + u2 * u2) / 3;
    Iyz += A * (2 * u1 * v1 + 2 * u2 * v2 + u1 * v2 + u2 * v1) / 6;
  }
  // The centre-line values are kept before the thickness variant may replace the local ones.
  c.Iy_line = Iy, c.Iz_line = Iz, c.Iyz_line = Iyz;
  // Given values have priority, so the rectangles are not evaluated for them.
  if (c.thick && !given) {
    double s0[3] = {0, 0, 0}, s1[3] = {0, 0, 0}, m[3];
    for (DWQB_Line* l = c.line_head; l; l = l->next) {
      Thick_Strip_Moments(l->start->y, l->end->y, l->start->z, l->end->z, l->t, m);
      for (int i = 0; i < 3; ++i) s0[i] += m[i];
      Thick_Strip_Moments(l->start->y - c.yP, l->end->y - c.yP, l->start->z - c.zP,
                          l->end->z - c.zP, l->t, m);
      for (int i = 0; i < 3; ++i) s1[i] += m[i];
    }
    Izz0 = s0[0] / 12, Iyz0 = s0[1] / 12, Iyy0 = s0[2] / 12;
    Iy = s1[0] / 12, Iyz = s1[1] / 12, Iz = s1[2] / 12;
  }
  double phi, I1, I2;
  if (!given) {
    Principal_Values(Iy, Iz, Iyz, &phi, &I1, &I2);
    v.Iy0 = Izz0, v.Iz0 = Iyy0, v.Iyz0 = Iyz0;
    v.Iy = Iy, v.Iz = Iz, v.Iyz = Iyz;
    v.alpha = phi, v.I1 = I1, v.I2 = I2;
  } else {
    // Here the principal values are the input, and the moments about y and z are derived from
    // them, the reverse of the branch above.
    phi = v.alpha, I1 = v.I1, I2 = v.I2;
    if (phi == 0 && v.ys == 0 && v.zs == 0) {
      v.Iy0 = v.Iy = I1, v.Iz0 = v.Iz = I2, v.Iyz0 = v.Iyz = 0;
    } else {
      const double s = std::sin(phi), co = std::cos(phi);
      v.Iy = I2 * s * s + I1 * co * co;
      v.Iz = I1 * s * s + I2 * co * co;
      v.Iyz = co * s * (I2 - I1);
      v.Iy0 = v.Iy + v.A * v.zs * v.zs;
      v.Iz0 = v.Iz + v.A * v.ys * v.ys;
      v.Iyz0 = v.Iyz + v.A * v.ys * v.zs;
    }
  }
  v.Ip = I1 + I2;
  const double co = std::cos(phi), s = std::sin(phi);
  const double ys = v.ys, zs = v.zs;
  double emin = 0, emax = 0, zmin = 0, zmax = 0;
  bool first = true;
  // Widens the ranges in principal axes through the centroid. The first point sets all four
  // limits, so 0 is no limit unless a point lies there.
  auto widen = [&](double y, double z) {
    const double e = co * (y - ys) + s * (z - zs), k = co * (z - zs) - s * (y - ys);
    if (first) emin = emax = e, zmin = zmax = k, first = false;
    emin = std::min(emin, e), emax = std::max(emax, e);
    zmin = std::min(zmin, k), zmax = std::max(zmax, k);
  };
  for (DWQB_Node* n = c.node_head; n; n = n->next) {
    // These principal coordinates are used again by the sums for r1 and r2 below.
    n->work[0] = co * (n->y - ys) + s * (n->z - zs);
    n->work[1] = co * (n->z - zs) - s * (n->y - ys);
    widen(n->y, n->z);
  }
  // With thick walls the corners at both faces count as well, which moves the extreme fibres
  // outwards and lowers the elastic moduli.
  if (c.thick) {
    for (DWQB_Line* l = c.line_head; l; l = l->next) {
      if (l->length <= 0) continue;
      const double ny = -(l->end->z - l->start->z) / l->length * l->t / 2;
      const double nz = (l->end->y - l->start->y) / l->length * l->t / 2;
      for (DWQB_Node* n : {l->start, l->end}) {
        widen(n->y + ny, n->z + nz);
        widen(n->y - ny, n->z - nz);
      }
    }
  }
  if (!given) {
    // The moduli keep the sign of their distance, so the one at zmin is negative when zmin is.
    // Distances up to 0.001 give 0 instead of a huge quotient.
    v.W1_pos = std::fabs(zmax) > 0.001 ? I1 / zmax : 0.0;
    v.W1_neg = std::fabs(zmin) > 0.001 ? I1 / zmin : 0.0;
    v.W2_pos = std::fabs(emax) > 0.001 ? I2 / emax : 0.0;
    v.W2_neg = std::fabs(emin) > 0.001 ? I2 / emin : 0.0;
  }
  // Only sets the status; the remaining values are still computed, with their own guards against
  // small divisors.
  if (std::fabs(I1) < 0.0001 || std::fabs(I2) < 0.0001) c.status = kDwqbSingular;
  double S1 = 0, S2 = 0;
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    const double A = l->t * l->length;
    const double e1 = l->start->work[0], k1 = l->start->work[1];
    const double e2 = l->end->work[0], k2 = l->end->work[1];
    // Twelve times the integral of k (e² + k²) over the wall, exact for coordinates that vary
    // linearly between its ends. Division by 12 I1 below gives r1; S2 is the same with e and k
    // exchanged.
    S1 += A * (2 * (k1 * e1 * e1 + k2 * e2 * e2) + (e1 + e2) * (e1 + e2) * (k1 + k2) +
               3 * (k1 * k1 + k2 * k2) * (k1 + k2));
    S2 += A * (2 * (e1 * k1 * k1 + e2 * k2 * k2) + (k1 + k2) * (k1 + k2) * (e1 + e2) +
               3 * (e1 * e1 + e2 * e2) * (e1 + e2));
  }
  v.r1 = std::fabs(I1) > 0.001 ? S1 / (12 * I1) : 0.0;
  v.r2 = std::fabs(I2) > 0.001 ? S2 / (12 * I2) : 0.0;
}

void Calc_Plastic_Values(double A, double y0, double z0) {
  Context& c = Dwqb_Ctx();
  DWQB_Values& v = DWQB().values;
  if (!c.line_head) {
    v.Wpl1 = v.Wpl2 = 0;
    return;
  }
  double box[4] = {0, 0, 0, 0};
  bool first = true;
  for (DWQB_Node* n = c.node_head; n; n = n->next) {
    if (first) box[0] = box[1] = n->y, box[2] = box[3] = n->z, first = false;
    box[0] = std::min(box[0], n->y), box[1] = std::max(box[1], n->y);
    box[2] = std::min(box[2], n->z), box[3] = std::max(box[3], n->z);
  }
  auto coord = [](const DWQB_Node* n, int axis) { return axis == 0 ? n->y : n->z; };
  double pna[2];
  for (int axis = 0; axis < 2; ++axis) {
    // Searches for the position with equal areas on both sides. At the lower limit the whole area
    // A counts as above and at the upper limit as below, hence the starting balances A and -A.
    double lo = box[2 * axis], hi = box[2 * axis + 1];
    double flo = A, fhi = -A;
    double p = axis == 0 ? y0 : z0;
    for (int it = 0; it < 50; ++it) {
      double above = 0, below = 0;
      for (DWQB_Line* l = c.line_head; l; l = l->next) {
        const double c1 = coord(l->start, axis), c2 = coord(l->end, axis);
        const double h = l->t / 2, L = l->length, Al = l->t * L;
        // A wall lying along the axis is split across its thickness. With t 1 and d 0.2 it gives
        // 0.7 L above and 0.3 L below, so the balance changes gradually while p crosses a flange
        // instead of jumping.
        if (std::fabs(c1 - p) < h && std::fabs(c2 - p) < h) {
          const double d = (c1 + c2) / 2 - p;
          above += (h + d) * L;
          below += (h - d) * L;
        } else if (c1 >= p && c2 >= p) {
          above += Al;
        } else if (c1 <= p && c2 <= p) {
          below += Al;
        } else {
          // A wall crossing the axis is divided in proportion to the coordinate; the ends differ
          // here, so the divisor is not 0.
          const double f = (std::max(c1, c2) - p) / std::fabs(c2 - c1);
          above += Al * f;
          below += Al * (1 - f);
        }
      }
      const double f = above - below;
      // Ends once the areas agree within 0.0001 A or the bracket is narrower than 0.001; otherwise
      // after 50 steps.
      if (std::fabs(f) < 0.0001 * A || hi - lo < 0.001) break;
      if (above <= below) hi = p, fhi = f;
      if (below <= above) lo = p, flo = f;
      // Averages linear interpolation with bisection. The factor stays between 0.25 and 0.75, so
      // at least a quarter of the bracket goes at each step: balances 30 and -10 give 0.375 + 0.25
      // = 0.625.
      p = lo + (hi - lo) * (flo * 0.5 / (flo - fhi) + 0.25);
    }
    pna[axis] = p;
  }
  v.pna1 = pna[0], v.pna2 = pna[1];
  // Plastic moduli: |distance| of each wall part from the axis times its area.
  double W[2] = {0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    const double p = pna[axis];
    for (DWQB_Line* l = c.line_head; l; l = l->next) {
      const double c1 = coord(l->start, axis), c2 = coord(l->end, axis);
      const double L = l->length;
      // Parallel to the axis, the whole area acts at the distance of the centre line. This case
      // also keeps hi - lo from being 0 below.
      if (c1 == c2) {
        W[axis] += std::fabs(c1 - p) * L * l->t;
        continue;
      }
      // Parts below and above p, clipped linearly.
      const double lo = std::min(c1, c2), hi = std::max(c1, c2);
      // Wall length per unit of coordinate. With ends at 0 and 10, p 4, L 10 and t 1, the lower
      // part gives 2 * 4 = 8 and the upper 3 * 6 = 18, together 26.
      const double per = L / (hi - lo);
      if (lo < p) {
        const double e = std::min(hi, p);
        W[axis] += (p - (lo + e) / 2) * (e - lo) * per * l->t;
      }
      if (hi > p) {
        const double b = std::max(lo, p);
        W[axis] += ((b + hi) / 2 - p) * (hi - b) * per * l->t;
      }
    }
  }
  v.Wpl2 = W[0];  // about the z axis, from distances in y
  v.Wpl1 = W[1];  // about the y axis, from distances in z
}

int Regularize_Tensor(double* a, double* b, double* c, double* out) {
  // Returns 1 with the tensor unchanged if both principal values count, and 0 after replacing a
  // vanishing one. out receives the inverse of the determinant, or the determinant itself when it
  // is not positive.
  const double r = std::sqrt((*a - *b) * (*a - *b) + 4 * *c * *c);
  double l1 = (*a + *b + r) / 2, l2 = (*a + *b - r) / 2;
  const bool small1 = std::fabs(l1) < 1e-6 * std::fabs(l2);
  const bool small2 = std::fabs(l2) < 1e-6 * std::fabs(l1);
  if (!small1 && !small2 && !(l1 == 0 && l2 == 0)) {
    const double p = l1 * l2;
    *out = p > 0 ? 1.0 / p : p;
    return 1;
  }
  // A single straight wall: the vanishing principal value becomes 1e-6 of the other.
  if (small2 || (l1 == 0 && l2 == 0)) {
    // Values 100, 0 and 0 give l2 = 0.0001, a determinant of 0.01 and out = 100. A tensor of zeros
    // stays zero, and out is 0.
    l2 = (l2 < 0 ? -1e-6 : 1e-6) * std::fabs(l1);
  } else {
    l1 = (l1 < 0 ? -1e-6 : 1e-6) * std::fabs(l2);
  }
  const double p = l1 * l2;
  *out = p > 0 ? 1.0 / p : p;
  // The angle must be taken before the three components are overwritten.
  const double th = 0.5 * std::atan2(-2 * *c, *a - *b);
  const double co = std::cos(th), s = std::sin(th);
  *a = l1 * co * co + l2 * s * s;
  *b = l1 * s * s + l2 * co * co;
  *c = co * s * (l2 - l1);
  return 0;
}

int Calc_Values_From_Integrals(const double* block, Section_Values_Record* out) {
  // The block holds the area, the integrals of y and z, then those of y², yz and z². Iy therefore
  // comes from element 5 and Iz from element 3.
  std::memset(out, 0, sizeof *out);
  const double A = block[0];
  out->A = A;
  out->Sy = block[1], out->Sz = block[2];
  out->Iyy0 = block[3], out->Iyz0 = block[4], out->Izz0 = block[5];
  if (A > 0) {
    out->ys = block[1] / A, out->zs = block[2] / A;
    out->Iy = block[5] - A * out->zs * out->zs;
    out->Iz = block[3] - A * out->ys * out->ys;
    out->Iyz = block[4] - A * out->ys * out->zs;
  } else {
    // Without a positive area there is no centroid: ys and zs stay 0 and the moments remain those
    // about the origin.
    out->Iy = block[5], out->Iz = block[3], out->Iyz = block[4];
  }
  Principal_Values(out->Iy, out->Iz, out->Iyz, &out->phi, &out->I1, &out->I2);
  return 0;
}

int Calc_Values_From_Integrals_Extended(const double* block, Section_Values_Extended* out) {
  std::memset(out, 0, sizeof *out);
  Section_Values_Record r;
  Calc_Values_From_Integrals(block, &r);
  // The record fills the leading elements of v, so its field order must agree with the kSv indices
  // that read them.
  std::memcpy(out->v, &r, sizeof r);
  const double ys = r.ys, zs = r.zs;
  double U, V;  // ∫u r², ∫v r²
  Central_Third(block, block + 6, ys, zs, &U, &V);
  const double co = std::cos(r.phi), s = std::sin(r.phi);
  // The third moments about the centroid are turned into the principal axes before the division,
  // matching the definition of r1 and r2 in Calc_Second_Moments.
  out->v[kSvR1] = r.I1 > 0 ? (co * V - s * U) / r.I1 : 0.0;
  out->v[kSvR2] = r.I2 > 0 ? (co * U + s * V) / r.I2 : 0.0;
  // The four limits become distances from the centroid. The moduli below divide by them the
  // moments about the axes parallel to y and z, not the principal ones.
  out->v[16] = block[11] - ys, out->v[17] = block[10] - ys;
  out->v[18] = block[13] - zs, out->v[19] = block[12] - zs;
  out->v[20] = block[14], out->v[21] = block[15];
  out->v[22] = Safe_Div(r.Iy, out->v[18]);
  out->v[23] = Safe_Div(r.Iy, out->v[19]);
  out->v[24] = Safe_Div(r.Iz, out->v[16]);
  out->v[25] = Safe_Div(r.Iz, out->v[17]);
  return 0;
}

int Calc_Normal_Stress_Factors(double out[3], double y, double z) {
  // The factors multiply the axial force and the moments about the two principal axes: 1/A,
  // zeta/I1 and -eta/I2. Without current section values they stay zero, and the return value is 1
  // either way.
  out[0] = out[1] = out[2] = 0.0;
  const Section_Values_Extended* sv = Dwqb_Ctx().cur_sv;
  if (!sv) return 1;
  const double* v = sv->v;
  const double dy = y - v[kSvYs], dz = z - v[kSvZs];
  const double co = std::cos(v[kSvPhi]), s = std::sin(v[kSvPhi]);
  const double eta = co * dy + s * dz, zeta = co * dz - s * dy;
  out[0] = Safe_Div(1.0, v[kSvA]);
  out[1] = Safe_Div(zeta, v[kSvI1]);
  out[2] = -Safe_Div(eta, v[kSvI2]);
  return 1;
}

void Sum_Group_Values(DWQB_Tree_Node* g) {
  if (!g || g->kind != kNodeSection) return;
  double* s = g->slot;
  // Clearing first makes a repeated call give the same sums; slots below kSlotMoments keep their
  // contents.
  for (int i = kSlotMoments; i < kTreeSlots; ++i) s[i] = 0.0;
  bool first = true;
  for (int m = 0; m < g->child_count; ++m) {
    DWQB_Tree_Node* c = g->children[m];
    // A nested section must be summed before its slots are read.
    if (c->kind == kNodeSection) Sum_Group_Values(c);
    const double* v = c->slot;
    // Lines of type 1 are left out of slots 3 to 12 and of the extents, but they do count in slots
    // 21 to 30 and in the torsion and length slots.
    const bool outline = c->kind != kNodeLineType1;
    if (outline) {
      for (int i = 3; i <= 12; ++i) s[i] += v[i];
      for (int p = 0; p < 3; ++p) {
        const int lo = 13 + 2 * p;
        if (first) {
          // Three pairs of minimum and maximum; the first contributing child sets them, so the
          // cleared zeros do not act as limits.
          s[lo] = v[lo], s[lo + 1] = v[lo + 1];
        } else {
          s[lo] = std::min(s[lo], v[lo]);
          s[lo + 1] = std::max(s[lo + 1], v[lo + 1]);
        }
      }
      first = false;
    }
    for (int i = 21; i <= 30; ++i) s[i] += v[i];
    for (int i : {kSlotItOpen, kSlotItFillet, kSlotLenOpen, kSlotLenCell}) s[i] += v[i];
  }
}

void Sum_Group_Values_Short(DWQB_Tree_Node* g) {
  if (!g || g->kind != kNodeSection) return;
  for (double& w : g->w_int) w = 0.0;
  for (int m = 0; m < g->child_count; ++m) {
    DWQB_Tree_Node* c = g->children[m];
    if (c->kind == kNodeSection) Sum_Group_Values_Short(c);
    // Unlike Sum_Group_Values, this takes in lines of type 1 too.
    for (int i = 0; i < 7; ++i) g->w_int[i] += c->w_int[i];
  }
}

int Calc_Plate_Chains(int fillet_flag, int minimum_flag) {
  Context& c = Dwqb_Ctx();
  int index = 0;
  for (DWQB_Line* l = c.line_head; l; l = l->next, ++index) {
    // A chain number of 0 marks a line as not yet assigned, so the strips must be cleared before
    // the search.
    std::memset(&l->plate, 0, sizeof l->plate);
    l->work_i[0] = index;  // list index
  }
  auto collinear = [](const DWQB_Line* a, const DWQB_Line* b) {
    // Directions may differ by up to 0.1 rad, about 5.7°. Lines drawn in opposite directions also
    // match, since a difference near pi is accepted.
    double d = std::fabs(std::remainder(a->outline.direction - b->outline.direction, 2 * kPi));
    return d < 0.1 || std::fabs(d - kPi) < 0.1;
  };
  int chains = 0;
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    if (l->plate.chain) continue;
    if (fillet_flag && l->result && l->result->kind == kNodeLineType1) {
      // Takes the line out of the numbering; the nonzero chain also stops later walks from
      // entering it.
      l->plate.support = -2;
      l->plate.chain = -1;
      continue;
    }
    ++chains;
    // The chain in l's direction: [0] runs back from l's start, [1] on from its end.
    struct Link {
      DWQB_Line* line;
      int far_end;  // the end of the line away from the chain's inside
    };
    Link ends[2] = {{l, 0}, {l, 1}};
    DWQB_Line* members[kDwqbMaxArray * 4];
    int n_members = 0;
    members[n_members++] = l;
    l->plate.chain = chains;
    for (int side = 0; side < 2; ++side) {
      for (;;) {
        DWQB_Line* cur = ends[side].line;
        const DWQB_Node* node = ends[side].far_end == 0 ? cur->start : cur->end;
        // A chain passes only through nodes where exactly two lines meet; a free end or a branch
        // ends it.
        if (!node || node->line_count != 2) break;
        DWQB_Line* next = nullptr;
        for (DWQB_Line* m = c.line_head; m; m = m->next) {
          if (m != cur && End_At(m, node) >= 0) next = m;
        }
        // The chain test also ends the walk round a closed ring, because l already carries its
        // number.
        if (!next || next->plate.chain || !collinear(cur, next) || n_members >= 400) break;
        next->plate.chain = chains;
        members[n_members++] = next;
        // The walk leaves next at the end opposite to the shared node, whichever way that line was
        // drawn.
        ends[side] = {next, End_At(next, node) == 0 ? 1 : 0};
      }
    }
    double length = 0, area = 0;
    for (int i = 0; i < n_members; ++i) {
      length += members[i]->length;
      area += members[i]->t * members[i]->length;
    }
    int support = 0;
    double cut[2] = {0, 0};
    double c_len = length;
    for (int side = 0; side < 2; ++side) {
      DWQB_Line* m = ends[side].line;
      const int e = ends[side].far_end;
      const DWQB_Node* node = e == 0 ? m->start : m->end;
      if (!node || node->line_count <= 1) continue;
      // Bit 1 stands for a support at the start side and bit 2 for one at the end side, so 3 is
      // supported at both and 0 at neither. A free end adds no bit and is not shortened.
      support |= side == 0 ? 1 : 2;
      if (!fillet_flag) continue;
      double G[2];
      for (int f = 0; f < 2; ++f) {
        const double xi = m->face_xi[e][f];
        // Turns the face coordinate, -1 to 1 along the line, into a fraction measured from this
        // end: -0.8 at the start and 0.8 at the end both give 0.1.
        G[f] = e == 0 ? (xi + 1) / 2 : (1 - xi) / 2;
      }
      const double g = minimum_flag ? std::min(G[0], G[1]) : std::max(G[0], G[1]);
      const double K = g * m->length;
      const double t_here = e == 0 ? m->t_start : m->t_end;
      const double t_other = e == 0 ? m->t_end : m->t_start;
      c_len -= K;
      // Takes off the cut piece with its mean thickness on a linear taper. With K 1, g 0.1 and
      // thicknesses 1 here and 2 at the other end, this is (1.9 + 0.2) / 2 = 1.05.
      area -= K * (t_here * (2 - g) + g * t_other) / 2;
      // The cut is relative to the length of the whole chain, not to that of its end line.
      cut[side] = length > 0 ? K / length : 0.0;
    }
    DWQB_Plate_Strip p{};
    p.chain = chains;
    p.support = support;
    p.first = ends[0].line->work_i[0];
    p.last = ends[1].line->work_i[0];
    // An orientation of 1 means that the outer end of that line is its end node; a single line
    // gives 0 and 1.
    p.start_orient = ends[0].far_end == 1 ? 1 : 0;
    p.end_orient = ends[1].far_end == 1 ? 1 : 0;
    p.c = fillet_flag ? c_len : length;
    // The thickness is the mean over the strip, area by length. The lower limit that follows keeps
    // it positive when the cuts use up the whole length.
    p.t = fillet_flag ? (c_len > 0 ? area / c_len : 0.0) : (length > 0 ? area / length : 0.0);
    p.t = std::max(p.t, 1e-6);
    p.cut_start = cut[0], p.cut_end = cut[1];
    for (int i = 0; i < n_members; ++i) {
      members[i]->plate = p;
      // The members share one strip, but only the first keeps the support positive; the others
      // carry the negative value.
      if (i > 0) members[i]->plate.support = -support;
    }
  }
  return chains;
}
