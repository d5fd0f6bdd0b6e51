// Wall line geometry: straight and circular strips of linearly varying
// thickness, their points, tangents and parameters, partial area values and
// the edge moments of closed polygons.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "tarvextr/thinwall/dwqb_internal.h"

// Sets up a strip from (y1, z1) to (y2, z2), straight when |rise| is at most tolerance times the
// chord and a circular arc otherwise. half_angle stays 0 for a straight strip, which is how the
// functions below choose their branch; half_length stays 0 for an arc. Coinciding ends return
// early with length 0 and the direction cos 1, sin 0.
void Set_Line_Geometry(double y1, double z1, double y2, double z2, double rise, double t1,
                       double t2, double tolerance, DWQB_Line_Geometry* g) {
  std::memset(g, 0, sizeof *g);
  g->cos = 1.0;
  g->tolerance = 0.001;
  g->y1 = y1, g->z1 = z1, g->y2 = y2, g->z2 = z2;
  g->rise = rise;
  // These are half thicknesses: h_mean + h_slope·ξ runs from t1/2 at ξ = −1 to t2/2 at ξ = 1.
  // Thicknesses 10 and 14 give 6 and 1, hence 5 to 7.
  g->h_mean = (t1 + t2) / 4.0;
  g->h_slope = (t2 - t1) / 4.0;
  g->cy = (y1 + y2) / 2.0;
  g->cz = (z1 + z2) / 2.0;
  const double dy = y2 - y1, dz = z2 - z1;
  const double c2 = dy * dy + dz * dz;
  const double c = std::sqrt(c2);
  g->length = c;
  if (!(c2 > 0.0)) return;
  g->direction = std::atan2(dz, dy);
  g->cos = dy / c;
  g->sin = dz / c;
  if (std::fabs(rise) <= tolerance * c) {
    g->half_length = c / 2.0;
    return;
  }
  const double r4 = 4.0 * rise * rise;
  // The half angle α follows from tan(α/2) = 2·rise/chord. Chord 2 with rise 1 gives cos_a = 0, α
  // = π/2, radius 1 and length π. A rise above half the chord makes cos_a negative, and atan2 then
  // returns an α beyond π/2.
  const double cos_a = (c2 - r4) / (c2 + r4);
  double alpha = std::atan2(std::sqrt(std::max(0.0, 1.0 - cos_a * cos_a)), cos_a);
  if (rise < 0) alpha = -alpha;
  g->half_angle = alpha;
  // Radius and half angle both carry the sign of the rise, so radius·α stays positive; the point
  // functions depend on this pairing.
  g->radius = (c2 + r4) / (8.0 * rise);
  const double k = (rise - g->radius) / c;
  // Moves (cy, cz) from the chord midpoint along the normal (−sin, cos) to the circle's centre.
  g->cy -= dz * k;
  g->cz += dy * k;
  const int n = static_cast<int>(std::lround(std::fabs(alpha) * 0.5 / std::sqrt(6.0 * tolerance)));
  g->subdivisions = n > 0 ? 2 * n : 1;
  g->length = std::fabs(2.0 * g->radius * alpha);
}

// Maps strip parameters to a point: ξ from −1 to 1 runs along the line, η = ±1 gives the two faces
// and η = 0 the centre line. A null g yields the origin.
void Outline_Point_At(const DWQB_Line_Geometry* g, double xi, double eta, double* y, double* z) {
  if (!g) {
    *y = *z = 0.0;
    return;
  }
  const double h = g->h_mean + g->h_slope * xi;
  if (g->half_angle == 0.0) {
    const double s = xi * g->half_length, r = eta * h;
    *y = g->cy + s * g->cos - r * g->sin;
    *z = g->cz + s * g->sin + r * g->cos;
    return;
  }
  // For an arc the thickness is laid off radially, and φ is measured from the arc's middle, so ξ =
  // 0 lies on the normal through the centre.
  const double r = g->radius + eta * h;
  const double phi = xi * g->half_angle;
  const double u = r * std::sin(phi), v = r * std::cos(phi);
  *y = g->cy + g->cos * u - g->sin * v;
  *z = g->cz + g->sin * u + g->cos * v;
}

void Line_Point_At(const DWQB_Line_Geometry* g, double xi, double* y, double* z) {
  Outline_Point_At(g, xi, 0.0, y, z);
}

// Derivative of Outline_Point_At with respect to ξ at fixed η. It is not normalised: on a straight
// centre line its length is half_length. The dr terms come from the taper and tilt the faces
// against the centre line.
void Outline_Tangent_At(const DWQB_Line_Geometry* g, double xi, double eta, double* dy,
                        double* dz) {
  if (!g) {
    *dy = *dz = 0.0;
    return;
  }
  if (g->half_angle == 0.0) {
    const double dr = eta * g->h_slope;
    *dy = g->half_length * g->cos - dr * g->sin;
    *dz = g->half_length * g->sin + dr * g->cos;
    return;
  }
  const double h = g->h_mean + g->h_slope * xi;
  const double r = g->radius + eta * h, dr = eta * g->h_slope;
  const double a = g->half_angle, phi = xi * a;
  const double du = dr * std::sin(phi) + r * a * std::cos(phi);
  const double dv = dr * std::cos(phi) - r * a * std::sin(phi);
  *dy = g->cos * du - g->sin * dv;
  *dz = g->sin * du + g->cos * dv;
}

// Inverse of Outline_Point_At. ξ is found first because the half thickness that scales η depends
// on it. Neither result is clamped, so points off the strip give values beyond ±1; a zero half
// thickness leaves η at 0.
void Outline_Param_Of_Point(const DWQB_Line_Geometry* g, double y, double z, double* xi,
                            double* eta) {
  *xi = *eta = 0.0;
  if (!g) return;
  const double ry = y - g->cy, rz = z - g->cz;
  if (g->half_angle == 0.0) {
    if (g->half_length > 0) *xi = (ry * g->cos + rz * g->sin) / g->half_length;
    const double h = g->h_mean + g->h_slope * *xi;
    if (g->half_length > 0 && h != 0.0) *eta = (rz * g->cos - ry * g->sin) / h;
    return;
  }
  double rho = std::sqrt(ry * ry + rz * rz);
  double p = ry * g->cos + rz * g->sin;
  double q = rz * g->cos - ry * g->sin;
  // With a negative radius the point sits at a negative distance along its ray, so all three
  // values are flipped before the angle is taken. For chord (0,0)–(2,0) and rise −1, the start
  // point gives atan2(1, 0) = π/2, divided by −π/2 that is ξ = −1.
  if (g->radius < 0) rho = -rho, p = -p, q = -q;
  if ((p != 0.0 || q != 0.0) && g->half_angle != 0.0) *xi = std::atan2(p, q) / g->half_angle;
  const double h = g->h_mean + g->h_slope * *xi;
  if (h != 0.0) *eta = (rho - g->radius) / h;
}

// Area, ∫y, ∫z, ∫y², ∫z² and ∫yz of the strip between ξ = −1 and the given ξ, with the area
// concentrated on the centre line. Moments are formed in a local tangent/normal frame, then
// rotated and shifted. A null line gives zeros, and null outputs are skipped.
void Line_Partial_Values(const DWQB_Line* line, double xi, double* A_out, double* Sy_out,
                         double* Sz_out, double* Iyy_out, double* Izz_out, double* Iyz_out) {
  double res[6] = {0, 0, 0, 0, 0, 0};
  if (line) {
    const DWQB_Line_Geometry& g = line->outline;
    const double s = (xi + 1.0) / 2.0;
    const double t1 = 2.0 * (g.h_mean - g.h_slope);
    const double tx = 2.0 * (g.h_mean + g.h_slope * xi);
    const double L = g.length;
    const double tm = (t1 + tx) / 2.0;
    const double A = tm * s * L;
    // Relative taper of the covered part. Thickness 10 to 14 over length 100 at ξ = 0 gives tx =
    // 12, tm = 11, A = 550 and delta = 1/11.
    const double delta = tm != 0.0 ? (tx - t1) / 2.0 / tm : 0.0;
    double Py, Pz, psi, Mt, Mn, Mtt, Mnn, Mtn;
    if (g.half_angle == 0.0) {
      // The straight branch refers its moments to the middle of the covered part, the arc branch
      // to the circle's centre.
      Py = g.cy + g.half_length * (s - 1.0) * g.cos;
      Pz = g.cz + g.half_length * (s - 1.0) * g.sin;
      psi = g.direction;
      Mt = A * s * L * delta / 6.0;
      Mn = 0.0;
      Mtt = A * (s * L) * (s * L) / 12.0;
      Mnn = Mtn = 0.0;
    } else {
      const double th = s * g.half_angle;
      double k1, c2, f1, f3;
      // Series expansions replace the quotients near th = 0, where they would become 0/0, as at ξ
      // = −1.
      if (std::fabs(th) >= 1e-6) {
        k1 = std::sin(th) / th;
        c2 = std::sin(2 * th) / (2 * th);
        f1 = (k1 - std::cos(th)) / th;
        f3 = (c2 - std::cos(2 * th)) / (2 * th);
      } else {
        k1 = 1 - th * th / 6;
        c2 = 1 - 2 * th * th / 3;
        f1 = th / 3 * (1 - th * th / 10);
        f3 = 2 * th / 3 * (1 - 0.4 * th * th);
      }
      const double R = g.radius;
      Py = g.cy, Pz = g.cz;
      // Tangent direction at the middle of the covered sector; the tangent turns by −φ along the
      // arc.
      psi = g.direction + g.half_angle - th;
      Mt = delta * A * R * f1;
      Mn = A * R * k1;
      Mtt = A * R * R / 2 * (1 - c2);
      Mnn = A * R * R / 2 * (1 + c2);
      Mtn = A * R * R / 2 * delta * f3;
    }
    const double c = std::cos(psi), sp = std::sin(psi);
    const double Sy = c * Mt - sp * Mn, Sz = sp * Mt + c * Mn;
    res[0] = A;
    res[1] = Sy + Py * A;
    res[2] = Sz + Pz * A;
    res[3] = c * c * Mtt + sp * sp * Mnn - 2 * c * sp * Mtn + (2 * Sy + Py * A) * Py;
    res[4] = sp * sp * Mtt + c * c * Mnn + 2 * c * sp * Mtn + (2 * Sz + Pz * A) * Pz;
    res[5] = c * sp * (Mtt - Mnn) + (c * c - sp * sp) * Mtn + Py * (Sz + Pz * A) + Pz * Sy;
  }
  if (A_out) *A_out = res[0];
  if (Sy_out) *Sy_out = res[1];
  if (Sz_out) *Sz_out = res[2];
  if (Iyy_out) *Iyy_out = res[3];
  if (Izz_out) *Izz_out = res[4];
  if (Iyz_out) *Iyz_out = res[5];
}

// Contribution of one edge to ∫∫ y^a z^b dA, that is, of the triangle it spans with the origin.
// Only the sum over a closed polygon is the polygon's moment, positive when counterclockwise. Edge
// (1,0)–(1,1) with a = b = 0 gives 0.5. Exponents outside 0 to 3 return 0.
double Edge_Area_Moment(int a, int b, double y1, double z1, double y2, double z2) {
  static const double kBinom[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
  if (a < 0 || b < 0 || a > 3 || b > 3) return 0.0;
  const double ym = (y1 + y2) / 2, zm = (z1 + z2) / 2;
  const double hy = (y2 - y1) / 2, hz = (z2 - z1) / 2;
  // y^a = Σ C(a,i) ym^(a−i) hy^i τ^i, likewise z^b; even powers of τ give 1/(k + 1).
  const double pym[4] = {1, ym, ym * ym, ym * ym * ym}, phy[4] = {1, hy, hy * hy, hy * hy * hy};
  const double pzm[4] = {1, zm, zm * zm, zm * zm * zm}, phz[4] = {1, hz, hz * hz, hz * hz * hz};
  double py[4], pz[4];
  for (int i = 0; i <= a; ++i) py[i] = kBinom[a][i] * pym[a - i] * phy[i];
  for (int j = 0; j <= b; ++j) pz[j] = kBinom[b][j] * pzm[b - j] * phz[j];
  double sum = 0.0;
  for (int i = 0; i <= a; ++i) {
    for (int j = 0; j <= b; ++j) {
      const int k = i + j;
      if (k % 2 == 0) sum += py[i] * pz[j] / (k + 1);
    }
  }
  // Along the edge y dz − z dy is constant, and ∫∫f dA = ∮f (y dz − z dy)/(a + b + 2).
  return sum * 2.0 * (hz * ym - hy * zm) / (a + b + 2);
}

// Adds to m in the order 1, y, z, y², yz, z², y³, y²z, yz², z³, and widens the box (y min, y max,
// z min, z max). Edges of a clockwise loop subtract.
void Add_Polygon_Edge_Moments(DWQB_Polygon_Moments* pm, double y1, double z1, double y2,
                              double z2) {
  // The ten edge moments in closed form (the same as Edge_Area_Moment).
  const double c = y1 * z2 - y2 * z1;
  const double y11 = y1 * y1, y12 = y1 * y2, y22 = y2 * y2;
  const double z11 = z1 * z1, z12 = z1 * z2, z22 = z2 * z2;
  double* m = pm->m;
  m[0] += c / 2;
  m[1] += c * (y1 + y2) / 6;
  m[2] += c * (z1 + z2) / 6;
  m[3] += c * (y11 + y12 + y22) / 12;
  m[4] += c * (2 * y1 * z1 + y1 * z2 + y2 * z1 + 2 * y2 * z2) / 24;
  m[5] += c * (z11 + z12 + z22) / 12;
  m[6] += c * (y1 + y2) * (y11 + y22) / 20;
  m[7] += c * (z1 * (3 * y11 + 2 * y12 + y22) + z2 * (y11 + 2 * y12 + 3 * y22)) / 60;
  m[8] += c * (y1 * (3 * z11 + 2 * z12 + z22) + y2 * (z11 + 2 * z12 + 3 * z22)) / 60;
  m[9] += c * (z1 + z2) * (z11 + z22) / 20;
  if (!pm->first_done) {
    pm->first_done = 1;
    // The seed may be in the wrong order when y1 > y2; the loops below put it right.
    pm->box[0] = y1, pm->box[1] = y2, pm->box[2] = z1, pm->box[3] = z2;
  }
  for (double y : {y1, y2}) {
    pm->box[0] = std::min(pm->box[0], y);
    pm->box[1] = std::max(pm->box[1], y);
  }
  for (double z : {z1, z2}) {
    pm->box[2] = std::min(pm->box[2], z);
    pm->box[3] = std::max(pm->box[3], z);
  }
}

int Add_Polygon_Edge_Moments_Cb(double y1, double z1, double y2, double z2, double, double,
                                void* context) {
  Add_Polygon_Edge_Moments(static_cast<DWQB_Polygon_Moments*>(context), y1, z1, y2, z2);
  return 1;
}

int Add_Segment_Length(double y1, double z1, double y2, double z2, double, double, void* sum) {
  *static_cast<double*>(sum) += std::hypot(y2 - y1, z2 - z1);
  return 1;
}

// Widens four projections of both segment ends: two along d1 on the plain offset from (y0, z0),
// two along d2 on the offset after the optional rotation.
int Add_Segment_Extent(double y1, double z1, double y2, double z2, double, double, void* ctx) {
  auto* f = static_cast<DWQB_Extent_Frame*>(ctx);
  for (int e = 0; e < 2; ++e) {
    const double dy = (e ? y2 : y1) - f->y0, dz = (e ? z2 : z1) - f->z0;
    double v[4];
    v[0] = f->d1[0][0] * dy + f->d1[0][1] * dz;
    v[1] = f->d1[1][0] * dy + f->d1[1][1] * dz;
    double ry = dy, rz = dz;
    if (f->rotate) {
      ry = f->cos * dy - f->sin * dz;
      rz = f->sin * dy + f->cos * dz;
    }
    v[2] = f->d2[0][0] * ry + f->d2[0][1] * rz;
    v[3] = f->d2[1][0] * ry + f->d2[1][1] * rz;
    for (int i = 0; i < 4; ++i) {
      if (!f->started) {
        f->min[i] = f->max[i] = v[i];
      } else {
        f->min[i] = std::min(f->min[i], v[i]);
        f->max[i] = std::max(f->max[i], v[i]);
      }
    }
    // Set only after all four values, so that each of them is seeded by the first point.
    f->started = 1;
  }
  return 1;
}

// Twice the signed area swept by the ray from the origin as the point runs from the line's start
// to ξ, the integral of y dz − z dy.
double Line_Swept_Area(const DWQB_Line_Geometry* g, double xi) {
  double y, z;
  Line_Point_At(g, xi, &y, &z);
  if (g->half_angle == 0.0) return g->y1 * (z - g->z1) - g->z1 * (y - g->y1);
  // The arc's sweep about its own centre is negative for positive R·α travel because φ runs
  // clockwise. Chord (0,0)–(2,0) with rise 1 gives −π at ξ = 1, twice the half disc.
  return g->cy * (z - g->z1) - g->cz * (y - g->y1) -
         (xi + 1.0) * g->half_angle * g->radius * g->radius;
}
