/*
 * Stresses of a plate under plate forces per unit width are found on both faces, at the middle
 * plane and at the depth of the largest comparison stress, then set against design strengths.
 * Calc_Blech_Nachweis runs the chain: it fills the stress record, fetches the strengths for the
 * grade and thickness, and hands both to the ratio step. That step reads only the record, the
 * strengths and the mask, so it also works on a record filled elsewhere. Nothing is kept between
 * calls.
 */
#include "tarvextr/steelcheck/stblech.h"

#include <cmath>
#include <vector>

#include "tarvextr/profiles/stguete.h"

namespace {

constexpr double kHalfDegreesPerRadian = 28.64788975654116;  // 90/π: half the angle, in degrees
constexpr double kTwoPi = 6.283185307179586;
// A stress ratio whose design strength is not positive.
constexpr double kNoStrength = 1e10;

// Face values: σx, σy, τxy, the principal stresses, the largest in-plane
// shear and the principal direction.
void Stblech_Face(double sx, double sy, double txy, double* out) {
  out[0] = sx, out[1] = sy, out[2] = txy;
  const double centre = 0.5 * (sx + sy);
  const double d = sx - sy;
  double r = 0.0, direction = 0.0;
  if (txy != 0.0 || d != 0.0) {
    // Radius of Mohr's circle. σx = 150 alone gives centre 75 and r = 75, so the principal
    // stresses are 150 and 0 and the in-plane shear is 75.
    r = 0.5 * std::sqrt(d * d + 4.0 * txy * txy);
    direction = kHalfDegreesPerRadian * std::atan2(4.0 * txy, d);
  }
  out[3] = centre + r, out[4] = centre - r, out[5] = r, out[6] = direction;
}

// Real roots of ζ³ + pζ + q = 0.
std::vector<double> Cubic_Roots(double p, double q) {
  if (p == 0.0) return {std::cbrt(-q)};
  const double disc = 4.0 * p * p * p + 27.0 * q * q;
  if (p < 0.0) {
    const double m = 2.0 * std::sqrt(-p / 3.0);
    if (disc <= 0.0) {  // three real roots
      // Rounding can push the argument just past ±1 when two roots coincide (disc = 0), and acos
      // would then return NaN; the clamp prevents this.
      const double arg = std::fmax(-1.0, std::fmin(1.0, 3.0 * q / (p * m)));
      const double phi = std::acos(arg) / 3.0;
      return {m * std::cos(phi), m * std::cos(phi - kTwoPi / 3.0), m * std::cos(phi - 2.0 * kTwoPi / 3.0)};
    }
    const double arg = -3.0 * std::fabs(q) / (p * m);  // > 1 here
    return {-std::copysign(1.0, q) * m * std::cosh(std::acosh(arg) / 3.0)};
  }
  // p > 0: one real root; the inverse hyperbolic cosine has no argument here.
  const double m = 2.0 * std::sqrt(p / 3.0);
  return {-m * std::sinh(std::asinh(3.0 * q / (p * m)) / 3.0)};
}

}  // namespace

int Calc_Blech_Spannungen(const Blech_Daten* plate, const Blech_Schnittgroessen* f, double out[kBlechSpannungen]) {
  if (!plate || !f || !out) return 0;
  for (int i = 0; i < kBlechSpannungen; ++i) out[i] = 0.0;
  // With t = 0 the factors stay 0, so the stresses come out as 0, while the place slots still
  // receive their defaults -1, -1, 0 and -1.
  double a = 0.0, b = 0.0, c = 0.0;
  if (plate->t != 0.0) {
    // For t = 2 cm: h = 50, a = 0.05 and b = 15, so 1000 kN/m gives 50 N/mm² and 10 kNm/m gives
    // 150 N/mm².
    const double h = 100.0 / plate->t;  // 1/m
    a = 0.001 * h;                      // kN/m -> N/mm²
    b = 0.006 * h * h;                  // kNm/m -> N/mm² at the face
    c = 1.5 * a;                        // peak of the parabolic transverse shear
  }
  const double sx = a * f->n_x, sy = a * f->n_y, sxy = a * f->n_xy;
  const double wx = b * f->m_x, wy = b * f->m_y, wxy = b * f->m_xy;
  const double tx = c * f->q_x, ty = c * f->q_y;
  double* lower = out + kBlechUnten;
  double* upper = out + kBlechOben;
  Stblech_Face(sx - wx, sy - wy, sxy - wxy, lower);
  Stblech_Face(sx + wx, sy + wy, sxy + wxy, upper);
  out[kBlechTauXz] = tx;
  out[kBlechTauYz] = ty;

  double* place = out + kBlechStellen;  // place[k] belongs to slot 16 + k
  out[kBlechSigmaMax] = lower[3], place[0] = -1.0;
  if (upper[3] > lower[3]) out[kBlechSigmaMax] = upper[3], place[0] = 1.0;
  out[kBlechSigmaMin] = lower[4], place[1] = -1.0;
  if (upper[4] < lower[4]) out[kBlechSigmaMin] = upper[4], place[1] = 1.0;
  // The search starts at the middle plane, and the strict comparisons below leave the place at 0
  // when a face only equals that value.
  out[kBlechTauMax] = std::sqrt(tx * tx + ty * ty), place[2] = 0.0;
  if (lower[5] > out[kBlechTauMax]) out[kBlechTauMax] = lower[5], place[2] = -1.0;
  if (upper[5] > out[kBlechTauMax]) out[kBlechTauMax] = upper[5], place[2] = 1.0;

  // σv²(ζ) = a2ζ² + a1ζ + a0 + 3T²(1 − ζ²)²
  const double a2 = wx * wx + wy * wy - wx * wy + 3.0 * wxy * wxy;
  const double a1 = 2.0 * sx * wx + 2.0 * sy * wy - sx * wy - sy * wx + 6.0 * sxy * wxy;
  const double a0 = sx * sx + sy * sy - sx * sy + 3.0 * sxy * sxy;
  const double t2 = 3.0 * (tx * tx + ty * ty);
  auto squared = [&](double z) {
    const double s = 1.0 - z * z;
    return a2 * z * z + a1 * z + a0 + t2 * s * s;
  };
  // A maximum on a closed interval lies at an end or at an inner stationary point, so both faces
  // are taken first and inner points must beat them.
  double best = squared(-1.0), zeta = -1.0;
  if (squared(1.0) > best) best = squared(1.0), zeta = 1.0;
  std::vector<double> stationary;
  auto curvature = [&](double z) { return 2.0 * a2 + t2 * (12.0 * z * z - 4.0); };
  // The cubic divides by t2, so a shear share that is negligible beside the other coefficients is
  // dropped and the parabola's vertex is used instead.
  if (t2 > 1e-6 * (std::fabs(a0) + std::fabs(a1) + std::fabs(a2))) {
    // d/dζ: 4T²'ζ³ + 2(a2 − 2T²')ζ + a1 = 0 with T²' = 3T²
    stationary = Cubic_Roots((a2 - 2.0 * t2) / (2.0 * t2), a1 / (4.0 * t2));
  } else if (a2 != 0.0) {
    stationary = {-a1 / (2.0 * a2)};
  }
  for (double z : stationary) {
    // Points on or outside the faces add nothing, and a second derivative that is not negative
    // does not mark a maximum.
    if (std::fabs(z) >= 1.0 || curvature(z) >= 0.0) continue;
    const double v = squared(z);
    if (v > best) best = v, zeta = z;
  }
  out[kBlechSigmaV] = std::sqrt(std::fmax(best, 0.0));
  place[3] = zeta;
  return 1;
}

int Calc_Spannungs_Ausnutzung(int mask, const double strengths[4], const double s[kBlechSpannungen],
                              double out[kBlechAusnutzungen]) {
  if (!strengths || !s || !out) return 0;
  for (int i = 0; i < kBlechAusnutzungen; ++i) out[i] = 0.0;
  // A stress without a positive strength yields 1e10, which fails the check without dividing by
  // zero; no stress and no strength yields 0.
  auto ratio = [](double stress, double strength) {
    if (strength > 0.0) return stress / strength;
    return stress == 0.0 ? 0.0 : kNoStrength;
  };
  const double fd = strengths[0], taud = strengths[2];
  // Either bit of 0x104 turns the check on. The stress must really be compressive; a smallest
  // principal stress of +20 leaves the slot at 0. The tension check mirrors this.
  if ((mask & 0x104) && s[kBlechSigmaMin] < 0.0) out[kBlechDruck] = ratio(-s[kBlechSigmaMin], fd);
  if ((mask & 0x204) && s[kBlechSigmaMax] > 0.0) out[kBlechZug] = ratio(s[kBlechSigmaMax], fd);
  if (mask & 0x8) out[kBlechSchub] = ratio(s[kBlechTauMax], taud);
  if (mask & 0x10) out[kBlechVergleich] = ratio(s[kBlechSigmaV], fd);
  // Places of the four ratios: the faces of σmin and σmax, the shear's place, the ζ of σv.
  const double places[4] = {s[kBlechStellen + 1], s[kBlechStellen], s[kBlechStellen + 2], s[kBlechStellen + 3]};
  int k = 0;
  // The strict comparison keeps the first of equal ratios, so with an empty mask the place
  // reported is that of σmin.
  for (int i = 1; i < 4; ++i)
    if (out[i] > out[k]) k = i;
  out[kBlechMaximum] = out[k];
  out[kBlechMaxStelle] = places[k];
  out[kBlechNormal] = std::fmax(out[kBlechDruck], out[kBlechZug]);
  return 1;
}

int Calc_Blech_Nachweis(const Blech_Daten* plate, const Blech_Schnittgroessen* forces,
                        double stresses[kBlechSpannungen], double out[kBlechAusnutzungen]) {
  if (!plate || !forces || !stresses || !out) return 0;
  Calc_Blech_Spannungen(plate, forces, stresses);
  double strengths[4];
  // The thickness goes in as mm, 10 times the cm of the plate record.
  Get_Stahlguete_Bemessungswerte(plate->grade, 10.0 * plate->t, plate->gamma, strengths);
  return Calc_Spannungs_Ausnutzung(plate->mask, strengths, stresses, out);
}
