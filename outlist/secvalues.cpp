/*
 * Turns a thin-walled section model into a record of section values, or into the field value at
 * one point. Both lookups rebuild the shared DWQB record for the given x and then read from it, so
 * its contents belong to the latest build. When no model can be built, the first falls back to
 * fixed default values and the second to a field value of 0.
 */
#include "outlist/secvalues.h"

#include <cmath>

#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/profiles/dwqb_builder.h"

namespace {

MemberProps Make_Default() {
  // Value-initialised, so fields not set below are 0, among them centroid and shear centre.
  MemberProps p{};
  p.y_min = -10.0;
  p.y_max = 10.0;
  p.z_min = -20.0;
  p.z_max = 20.0;
  p.area = 100.0;
  p.i1 = 2000.0;
  p.i2 = 1000.0;
  p.it = 2.2;
  p.iw = 100000.0;
  p.iyy = 2000.0;
  p.izz = 1000.0;
  p.i_omega = 100000.0;
  return p;
}

// Gauss-Legendre rule of 7 points on [0, 1].
constexpr double kGaussXi[7] = {0.025446043828620736, 0.12923440720030277, 0.29707742431130141, 0.5,
                                0.70292257568869859,  0.87076559279969723, 0.97455395617137926};
// The weights add up to 1, so a sum times L stands for the whole wall.
constexpr double kGaussW[7] = {0.064742483084434851, 0.13985269574463833, 0.19091502525255947, 0.20897959183673470,
                               0.19091502525255947,  0.13985269574463833, 0.064742483084434851};

}  // namespace

const MemberProps& Default_Section_Values() {
  static const MemberProps kDefault = Make_Default();
  return kDefault;
}

int Get_Section_Values_At(const Querschnitt_Descriptor* descriptor, double x, const double* placement,
                          MemberProps* out) {
  if (!out) return 0;
  if (!descriptor || !Build_DWQB_From_Descriptor(descriptor, x, placement, 1)) {
    *out = Default_Section_Values();
    return 0;
  }
  const DWQB_Values& v = DWQB().values;
  *out = MemberProps{};
  out->y_min = v.y_min;
  out->y_max = v.y_max;
  out->z_min = v.z_min;
  out->z_max = v.z_max;
  out->alpha = v.alpha;
  out->ys = v.ys;
  out->zs = v.zs;
  out->ym = v.yM;
  out->zm = v.zM;
  out->area = v.A;
  out->i1 = v.I1;
  out->i2 = v.I2;
  out->it = v.It;
  out->iw = v.Iw;
  // The shear centre's offset from the centroid in the principal axes.
  const double dy = v.yM - v.ys, dz = v.zM - v.zs;
  double ay = dy, az = dz;
  if (v.alpha != 0.0) {
    // Turns the offset by alpha: (3, 0) at 90 degrees gives ay = 0, az = -3.
    const double c = std::cos(v.alpha), s = std::sin(v.alpha);
    ay = dy * c + dz * s;
    az = dz * c - dy * s;
  }
  out->further[0] = v.ip2 + ay * ay + az * az;  // polar radius about the shear centre
  out->further[1] = v.r1 - 2 * ay;
  out->further[2] = v.r2 - 2 * az;
  out->further[3] = v.rw;
  out->alpha0 = 0.0;
  out->y0 = v.yM;
  out->z0 = v.zM;
  // Receives nothing but out, so the fields above have to be set first.
  Calc_Querschnitt_Bezugswerte(out);
  return 1;
}

int Get_Section_Field_Value_At(const Querschnitt_Descriptor* descriptor, double x, const double* placement, double y,
                               double z, double out[3]) {
  if (!out) return 0;
  // Set before the build, so a failed one still leaves a defined result.
  out[0] = y;
  out[1] = z;
  out[2] = 0.0;
  if (!descriptor || !Build_DWQB_From_Descriptor(descriptor, x, placement, 1)) return 0;
  const DWQB_Record& r = DWQB();
  const double py = y - r.values.yM, pz = z - r.values.zM;
  bool hit = false;
  double best = 0.0, value = 0.0, weights = 0.0, weighted = 0.0;
  for (int i = 0; i < r.n_lines; ++i) {
    const DWQB_Line* line = Find_DWQB_Line(r.line_no[i]);
    if (!line || !line->start || !line->end || line->t <= 0.0) continue;
    const double ay = line->start->y - r.values.yM, az = line->start->z - r.values.zM;
    const double by = line->end->y - r.values.yM, bz = line->end->z - r.values.zM;
    const double ly = by - ay, lz = bz - az;
    const double L = std::hypot(ly, lz);
    if (L <= 0.0) continue;
    double w_start = 0.0, w_end = 0.0;
    if (!Get_DWQB_Line_End_Values(r.line_no[i], &w_start, &w_end)) return 0;
    const double t = line->t;
    // u runs from 0 at the wall's start to 1 at its end; w is the signed distance from its axis as
    // a fraction of L. With t = 1 and L = 30 the margin n is 0.025, that is 0.75 units.
    const double u = ((py - ay) * ly + (pz - az) * lz) / (L * L);
    const double w = ((pz - az) * ly - (py - ay) * lz) / (L * L);
    const double n = 0.75 * t / L;
    if (u >= -n && u <= 1 + n && w >= -n && w <= n) {
      if (!hit || std::fabs(w) < best) {
        value = (1 - u) * w_start + u * w_end;
        best = std::fabs(w);
      }
      hit = true;
    } else if (!hit) {
      // These sums count only if no wall contains the point; a later hit overrides them.
      for (int g = 0; g < 7; ++g) {
        const double xi = kGaussXi[g];
        const double v = (1 - xi) * w_start + xi * w_end;
        const double r2 = std::pow(ay + xi * ly - py, 2) + std::pow(az + xi * lz - pz, 2);
        // Falls with the squared distance measured in thicknesses: doubling r from 10 t to 20 t
        // cuts the weight to about a quarter.
        const double weight = t * L * kGaussW[g] / (r2 / (t * t) + 0.0001);
        weights += weight;
        weighted += weight * v;
      }
    }
  }
  if (hit) out[2] = value;
  else if (weights != 0.0) out[2] = weighted / weights;
  // Without a usable wall the value stays 0 and the call still succeeds.
  return 1;
}
