/*
 * Classifies steel cross-sections by the slenderness c/t of their plates and reports local and
 * shear buckling checks. Calc_Alpha_Beiwerte derives the compressed share and the decisive stress
 * of flanges and web from an elastic stress plane, Plates_Of combines them with the c/t ratios
 * into a short table, and Calc_Ct_Klasse rates one row at a time. The section takes the worst
 * class of its plates. Outside the stress plane compression is positive; inside it is negative,
 * and the sign changes on the way in and out. A stream is optional throughout, and the results do
 * not depend on it.
 */
#include "steel/stklasse.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "itools/olipara.h"
#include "itools/olipict.h"
#include "nad/nadec3.h"
#include "steel/sttext.h"

namespace {

// The internal stress function σ = σ0 + ky·y + kz·z about the centroid
// (compression negative).
struct Stress {
  double s0 = 0, ky = 0, kz = 0;
  double At(double y, double z) const { return s0 + ky * y + kz * z; }
};

// Intersection of the line through (a1, a2) with the line through (b1, b2);
// false when parallel.
bool Intersect(double ay1, double az1, double ay2, double az2, double by1, double bz1, double by2, double bz2,
               double* y, double* z) {
  const double d1y = ay2 - ay1, d1z = az2 - az1, d2y = by2 - by1, d2z = bz2 - bz1;
  // The determinant is the cross product of the two directions and vanishes for parallel lines. In
  // that case y and z stay unset, so callers must test the result before using them.
  const double det = d1y * d2z - d1z * d2y;
  if (std::fabs(det) < 1e-6) return false;
  const double t = ((by1 - ay1) * d2z - (bz1 - az1) * d2y) / det;
  *y = ay1 + t * d1y, *z = az1 + t * d1z;
  return true;
}

struct Plate_Result {
  // alpha is the compressed share of the plate, and a negative value marks an outstand whose root
  // is compressed while its tip is in tension. sigma is the decisive stress, still with
  // compression negative.
  double alpha = 0, sigma = 0;
  bool message = false;
};

// An outstand along z = zl from its root at y = root to its tip at y = tip
// with clear width c, cut by the neutral axis at yi.
Plate_Result Outstand(const Stress& S, double zl, double root, double tip, double c, double yi) {
  Plate_Result r;
  const double s_root = S.At(root, zl), s_tip = S.At(tip, zl);
  const double dir = tip >= root ? 1.0 : -1.0;
  // Distance of the neutral axis from the root, counted positive towards the tip, so that left and
  // right outstands share the same formulas.
  const double dist = (yi - root) * dir;
  if (dist < 0.001) {
    // Within the web zone.
    r.alpha = 1, r.sigma = std::min(s_root, s_tip);
  } else if (s_tip < 0 && s_root > 0) {
    // Compression at the tip: with c = 100 and the axis 40 from the root, the outer 60 are
    // compressed and alpha is 0.6.
    r.alpha = 1 - (c > 0 ? dist / c : 0.0), r.sigma = s_tip;
  } else if (s_tip > 0 && s_root < 0) {
    // Compression at the root: the same axis position gives -0.4. The sign later selects the
    // milder limits for a tip in tension.
    r.alpha = -(c > 0 ? dist / c : 0.0), r.sigma = s_root;
  } else if (s_tip < 0 && s_root < 0) {
    // The axis cuts the plate's line beyond its tip: fully compressed.
    r.alpha = 1, r.sigma = std::min(s_root, s_tip);
  }
  if (r.alpha > 1) r.alpha = 1;
  if (r.alpha < -1) r.alpha = -1;
  if (std::fabs(r.alpha - 1) > 0.01) r.message = true;
  return r;
}

const char* Support_Text(int kind) { return kind == kCtInnen || kind > 4 || kind < 0 ? "beidseitig" : "einseitig"; }

}  // namespace

// Scales the slenderness limits to the yield strength: fy = 235 gives 1, fy = 355 gives 0.81. The
// 0 for a missing strength is a marker that callers test before dividing by it.
double Calc_Epsilon(double fy) { return fy < 0.001 ? 0.0 : std::sqrt(235.0 / fy); }

// Builds the elastic stress plane from N, My and Mz, finds its zero line and cuts that line with
// the axes of the flanges and the web. The outputs are cleared first, so a plate that the shape
// lacks, or one in tension, keeps 0. Returns -1 only when the note cannot be written.
int Calc_Alpha_Beiwerte(const Querschnittsbeschreibung* d, double N, double My, double Mz, double* a_top,
                        double* a_bottom, double* a_web, double* s_top, double* s_bottom, double* s_web,
                        FILE* stream) {
  for (double* p : {a_top, a_bottom, a_web, s_top, s_bottom, s_web})
    if (p) *p = 0.0;
  if (!d) return 0;
  if (std::fabs(N) < 0.1 && std::fabs(My) < 0.1 && std::fabs(Mz) < 0.1) return 0;
  if (std::fabs(My) < 0.1 && std::fabs(Mz) < 0.1) {
    // Pure compression puts N/A on the three plates with alpha 1. Pure tension leaves the zeros,
    // which later means no classification.
    if (N > 0.001) {
      const double s = d->A > 0 ? N / d->A : 0.0;
      for (double* p : {a_top, a_bottom, a_web})
        if (p) *p = 1;
      for (double* p : {s_top, s_bottom, s_web})
        if (p) *p = s;
    }
    return 0;
  }
  Stress S;
  S.s0 = d->A != 0 ? -N / d->A : 0.0;
  const double D = d->Iy * d->Iz - d->Iyz * d->Iyz;
  if (D != 0) {
    // General bending about axes that need not be principal. Without Iyz this reduces to ky =
    // Mz/Iz and kz = -My/Iy. If D is zero the gradients stay zero.
    S.ky = (My * d->Iyz + Mz * d->Iy) / D;
    S.kz = -(My * d->Iz + Mz * d->Iyz) / D;
  }
  // Two points of the neutral axis (relative to the centroid).
  double y1, z1, y2, z2;
  const double zs = d->zs, ys = d->ys;
  const double b = d->bo > 0.001 ? d->bo : d->tw;
  // The zero line is fixed by two points, solved for y or for z depending on which gradient can
  // serve as divisor. With s0 = -50, ky = 0 and kz = 0.5 both points lie at z = 100.
  if (std::fabs(S.ky) > 0.001) {
    z1 = -zs, z2 = zs;
    y1 = -(S.s0 + S.kz * z1) / S.ky, y2 = -(S.s0 + S.kz * z2) / S.ky;
  } else if (std::fabs(S.kz) > 0.001) {
    y1 = -b / 2, y2 = b / 2;
    z1 = -(S.s0 + S.ky * y1) / S.kz, z2 = -(S.s0 + S.ky * y2) / S.kz;
  } else {
    // Without a usable gradient there is no zero line. The plates count as fully compressed, and
    // their stresses stay 0, so the class 3 limit is not raised for them later.
    for (double* p : {a_top, a_bottom, a_web})
      if (p) *p = 1;
    return 0;
  }
  double top, bottom;
  Get_Querschnitt_Ausrundungen(d, &top, &bottom, nullptr);
  const uint32_t s = d->shape;
  const bool I = Is_I_Querschnitt(s);
  bool message = false;
  // The web's axis and the flanges' lines relative to the centroid.
  const double widest = std::max(d->bo + 2 * d->ueo, d->bu + 2 * d->ueu);
  double y_web_abs = -d->tw / 2;
  if (I || s == kQfT || s == kQfHalbI) y_web_abs = -std::max(d->bo, d->bu) / 2;
  if (s == kQfHohlkasten) y_web_abs = -widest / 2 + (d->bo - d->tw) / 2;
  const double y_web = y_web_abs - ys;
  auto flange = [&](bool upper, double* a_out, double* s_out) {
    // The angle's second leg lies at its foot.
    const double zl = upper && s != kQfL ? -zs : d->h - zs;
    const double width = upper ? d->bo : d->bu;
    const double corner = upper ? top : bottom;
    const double clear = upper ? d->cfo : d->cfu;
    const bool one_sided = s == kQfL || s == kQfC || s == kQfU;
    double axis = y_web, start = d->tw / 2 + corner, half = width / 2;
    // A box flange is held by both webs, so it is followed from its middle to the inner web face
    // and not from a web outwards.
    if (s == kQfHohlkasten) axis = -widest / 2 - ys, start = 0, half = (width - 2 * d->tw) / 2;
    double yl1 = axis - half, yl2 = axis + half;
    if (one_sided) yl1 = -width - ys, yl2 = -ys;
    Plate_Result r;
    double yi, zi;
    // When the zero line runs parallel to the flange, the stress is the same along it and one
    // point decides. In tension the result stays at alpha 0.
    if (!Intersect(y1, z1, y2, z2, yl1, zl, yl2, zl, &yi, &zi)) {
      const double st = one_sided ? S.At(-d->tw - corner - ys, zl) : S.At(axis + start, zl);
      if (st < 0) r.alpha = 1, r.sigma = st;
    } else if (one_sided) {
      r = Outstand(S, zl, -d->tw - corner - ys, -width - ys, clear, yi);
    } else {
      // The flange is examined on the side where the zero line cuts it, since that is where the
      // stress changes sign.
      const double side = yi >= axis ? 1.0 : -1.0;
      r = Outstand(S, zl, axis + side * start, axis + side * half, s == kQfHohlkasten ? half : clear, yi);
    }
    if (std::fabs(r.alpha - 1) > 0.01) message = true;
    if (a_out) *a_out = r.alpha;
    // Callers expect compression positive, so the internal sign is turned back here.
    if (s_out) *s_out = -r.sigma;
  };
  if (s == 3 || s == 4 || s == 5 || s == 6 || s == 7 || s == 11 || s == 12 || s == 15 || s == 16)
    flange(true, a_top, s_top);
  if (s == 4 || s == 5 || s == 7 || s == 10 || s == 13 || s == 16) flange(false, a_bottom, s_bottom);
  if (s >= 1 && s <= 16 && s != 2 && s != 8 && s != 9 && s != 14) {
    // The web's clear depth starts below the flange and its corner zone, or at the top edge for a
    // flat bar and an angle, and extends over dw.
    const double z_top = (s == kQfFlach || s == kQfL ? 0.0 : d->to + top) - zs;
    const double z_bot = z_top + d->dw;
    Plate_Result r;
    double yi, zi;
    const double st = S.At(y_web, z_top), sb = S.At(y_web, z_bot);
    if (!Intersect(y1, z1, y2, z2, y_web, -zs, y_web, d->h - zs, &yi, &zi)) {
      double stress = st;
      // A box has a web on either side, so with bending about the vertical axis one of the two is
      // compressed whatever the sign at the web looked at.
      if (s == kQfHohlkasten) stress = std::fabs(st) > 0.001 ? -std::fabs(st) : 0.0;
      if (stress < 0) r.alpha = 1, r.sigma = stress;
    } else {
      // Share of the clear depth above the zero line. With z_top = -100, dw = 200 and zi = 20 it
      // is 0.6: a compressed upper edge gives alpha 0.6, a compressed lower edge 0.4.
      const double f = d->dw > 0 ? (zi - z_top) / d->dw : 0.0;
      if (st < 0 && sb > 0)
        r.alpha = f, r.sigma = st;
      else if (st > 0 && sb < 0)
        r.alpha = 1 - f, r.sigma = sb;
      else if (st < 0 && sb < 0)
        r.alpha = 1, r.sigma = std::min(st, sb);
    }
    // The zero line may cut the web's axis outside the clear depth, in the flange or corner zone,
    // which would put the share below 0 or above 1.
    r.alpha = std::clamp(r.alpha, 0.0, 1.0);
    if (std::fabs(r.alpha - 1) > 0.01) message = true;
    if (a_web) *a_web = r.alpha;
    if (s_web) *s_web = -r.sigma;
  }
  if (message && stream &&
      Oli_Para_Printf(stream, "%sDer Beiwert ║ wird elastisch ermittelt.\n", Get_Stahl_Zeilenanfang()) < 0)
    return -1;
  return 0;
}

// Divides c/t by epsilon, picks the three limits for the support kind and the compressed share,
// and returns the class 1 to 4. The result is 0 when there is nothing to classify: no slenderness,
// no strength or no compressed share. U receives the ratio to the limit of the required class, or
// 0 when none is required.
int Calc_Ct_Klasse(int kind, int required, double* U, double ct, double fy, double alpha, double sigma_com,
                   double gamma_M0, FILE* stream, int level, const char* name) {
  if (U) *U = 0.0;
  const double eps = Calc_Epsilon(fy);
  double lambda = eps > 0 ? ct / eps : 0.0;
  if (lambda < 0.001 || std::fabs(alpha) < 0.01) return 0;
  // Edge stress ratio from the compressed share: alpha 0.5 gives -1, 0.8 gives -0.25, and shares
  // below 0.25 are held at -3.
  double psi = 1.0 / alpha > 4 ? -3.0 : 1 - 1.0 / alpha;
  if (alpha < 0) psi = 1;
  double L1, L2, L3;
  char load[120] = "";
  if (kind == kCtRohr) {
    if (alpha < 0.01) return 0;
    std::snprintf(load, sizeof load, "Biegung/Druck");
    L1 = 50, L2 = 70, L3 = 90;
    // Limits of round tubes scale with the square of epsilon, hence the second division. For fy =
    // 355 a ratio of 40 becomes 40 / 0.662 = 60.4, which lies between 50 and 70 and so gives class
    // 2.
    lambda /= eps;
  } else if (kind == kCtAussen || kind == kCtKnickstab || kind == kCtWinkel) {
    if (std::fabs(std::fabs(alpha) - 1) < 0.01) {
      std::snprintf(load, sizeof load, "Druck");
      L1 = 9, L2 = 10, L3 = 14;
    } else {
      double ks;
      if (alpha > 0) {
        // Compressed tip. For alpha 0.5 the ratio is -1 and ks = 0.57 + 0.21 + 0.07 = 0.85, so the
        // limits are 18, 20 and 21 · √0.85 = 19.4.
        ks = 0.57 - 0.21 * psi + 0.07 * psi * psi;
        L1 = 9 / alpha, L2 = 10 / alpha;
      } else {
        const double a = std::fabs(alpha);
        ks = 1.7 - 5 * psi + 17.1 * psi * psi;
        // A tip in tension helps the plate, so the limits grow faster as the compressed share
        // shrinks: a share of 0.5 gives L1 = 9 / 0.354 = 25.5.
        L1 = 9 / (a * std::sqrt(a)), L2 = 10 / (a * std::sqrt(a));
      }
      ks = std::max(ks, 0.43);
      L3 = 21 * std::sqrt(ks);
      std::snprintf(load, sizeof load, "Druck+Biegung (Ê = %.2lf, k╬\\╠╬r = %.2lf)", psi, ks);
    }
    // These two kinds keep the class 1 and 2 limits found above and replace only the class 3
    // limit.
    if (kind == kCtKnickstab) L3 = 15;
    if (kind == kCtWinkel) L3 = 11.5;
  } else {
    if (alpha < 0.01) return 0;
    if (std::fabs(alpha - 1) < 0.01) {
      std::snprintf(load, sizeof load, "Druck");
      L1 = 33, L2 = 38, L3 = 42;
    } else if (std::fabs(alpha - 0.5) < 0.01) {
      std::snprintf(load, sizeof load, "Biegung");
      L1 = 72, L2 = 83, L3 = 124;
    } else {
      std::snprintf(load, sizeof load, "Druck+Biegung (Ê = %.2lf)", psi);
      // Mixed stress in a plate held on both sides. For alpha 0.8 the ratio is -0.25, which gives
      // L3 = 126 / 1.75 = 72, L1 = 396 / 9.4 = 42.1 and L2 = 456 / 9.4 = 48.5.
      L3 = psi <= -1 ? 62 * (1 - psi) * std::sqrt(-psi) : 126 / (psi + 2);
      if (alpha <= 0.5)
        L1 = 36 / alpha, L2 = 41.5 / alpha;
      else
        L1 = 396 / (13 * alpha - 1), L2 = 456 / (13 * alpha - 1);
    }
  }
  const char* dot = Get_Stahl_Malpunkt();
  std::string note;
  if (sigma_com > 0.1 && gamma_M0 > 0.001) {
    // A plate stressed below its design strength may be more slender before it falls into class 4.
    // With fy = 235, γM0 = 1 and 100 N/mm² the factor is √2.35 = 1.53, which lifts 42 to 64.4.
    // Only L3 changes, and k up to 1 never lowers it.
    const double k = fy / (gamma_M0 * sigma_com);
    if (k > 1) {
      const double old = L3;
      L3 *= std::sqrt(k);
      char buf[300];
      std::snprintf(buf, sizeof buf, "╠╬\\com,Ed╬r = %.2lf N/mm²:  max c/t = %.2f %s %.2lf%s¥ = %.2lf%s¥", sigma_com,
                    std::sqrt(k), dot, old, dot, L3, dot);
      note = buf;
    }
  }
  const int cls = L3 < lambda ? 4 : L2 < lambda ? 3 : L1 < lambda ? 2 : 1;
  // The limit shown in the report: the one that the class still meets, or for class 4 the class 3
  // limit that is exceeded.
  const double Lc = cls == 1 ? L1 : cls == 2 ? L2 : L3;
  double u = 0;
  if (required >= 1) {
    // Class 4 has no upper limit, so a requirement above 3 is measured against the class 3 limit.
    const int r = std::min(required, 3);
    u = lambda / (r == 1 ? L1 : r == 2 ? L2 : L3);
    // An excess below one thousandth is treated as rounding, so that the check does not fail on
    // it.
    if (u > 1 && u < 1.001) u = 1;
  }
  if (U) *U = u;
  if (stream && level >= 1) {
    const char* lp = Get_Stahl_Zeilenanfang();
    // Multiplying a limit by this factor turns it back into a plain c/t that can be compared with
    // the ratio printed before it.
    const double ef = kind == kCtRohr ? eps * eps : eps;
    const char* sq = kind == kCtRohr ? "²" : "";
    Oli_Para_Printf(stream, "%s", lp);
    if (level == 1) {
      if (name && *name) Oli_Para_Printf(stream, "%s: ", name);
      Oli_Para_Printf(stream, "Q-Klasse %d", cls);
      if (u > 0.001) Oli_Para_Printf(stream, ",  Ausnutzung U╬\\c/t╬r = %.3lf", u);
    } else {
      if (name && *name) Oli_Para_Printf(stream, "%s\n%s  ", name, lp);
      Oli_Para_Printf(stream, "Q-Klasse %d für", cls);
      if (kind == kCtKnickstab) {
        Oli_Para_Printf(stream, " c/t = %.2lf (knickstabähnl. Verhalten)", ct);
      } else if (kind == kCtRohr) {
        Oli_Para_Printf(stream, " c/t = %.2lf (runder Hohlquerschnitt)", ct);
      } else {
        if (std::fabs(alpha - 1) > 0.01) Oli_Para_Printf(stream, " ║ = %.3lf, ", alpha);
        Oli_Para_Printf(stream, " c/t = %.2lf (%s gestützt", ct, Support_Text(kind));
        // The length test drops the bare word "Druck" with its five letters and prints the longer
        // descriptions.
        if (std::strlen(load) > 5) Oli_Para_Printf(stream, ", %s", load);
        Oli_Para_Printf(stream, ")");
      }
      Oli_Para_Printf(stream, " %s %.2lf%s¥%s = %.2lf", Oli_Compare_Text(static_cast<float>(lambda),
                                                                        static_cast<float>(Lc)),
                      Lc, dot, sq, Lc * ef);
      if (cls >= 3 && !note.empty()) Oli_Para_Printf(stream, "\n%s  %s", lp, note.c_str());
      if (u > 0.001) {
        const int r = std::min(required, 3);
        const double Lr = r == 1 ? L1 : r == 2 ? L2 : L3;
        Oli_Para_Printf(stream, "\n%s  Ausnutzung U╬\\c/t╬r = (c/t) / (max c/t) = %.3lf,  max c/t = %.2lf%s¥%s = %.2lf",
                        lp, u, Lr, dot, sq, Lr * ef);
      }
    }
  }
  return cls;
}

namespace {

// Limits and class of a plate in compression (Table 5.2, 5.5.2(9)).
int Druck_Klasse(int kind, double c, double t, double fy, double N, double gamma_M0, double* lambda_out,
                 double* Lc_out, std::string* note, double* L3_out) {
  const double eps = Calc_Epsilon(fy);
  // Divides by t without a test, so callers must have ruled out a zero thickness and a zero width
  // before.
  double lambda = eps > 0 ? c / (t * eps) : 0.0;
  double L1 = 33, L2 = 38, L3 = 42;
  if (kind == kCtRohr) L1 = 50, L2 = 70, L3 = 90, lambda = eps > 0 ? lambda / eps : 0.0;
  if (kind == kCtAussen) L1 = 9, L2 = 10, L3 = 14;
  if (kind == kCtKnickstab) L1 = 9, L2 = 10, L3 = 15;
  if (kind == kCtWinkel) L1 = 9, L2 = 10, L3 = 11.5;
  // The whole force N is taken to act on this one plate: 50000 N on 100 x 10 mm give 50 N/mm². As
  // in Calc_Ct_Klasse, a low stress raises only the class 3 limit.
  const double sigma = N / (c * t);
  if (sigma > 0.1 && gamma_M0 > 0.001) {
    const double k = fy / (gamma_M0 * sigma);
    if (k > 1) {
      const double old = L3;
      L3 *= std::sqrt(k);
      const char* dot = Get_Stahl_Malpunkt();
      char buf[300];
      std::snprintf(buf, sizeof buf, "╠╬\\com,Ed╬r = %.2lf N/mm²:  max c/t = %.2f %s %.2lf%s¥ = %.2lf%s¥", sigma,
                    std::sqrt(k), dot, old, dot, L3, dot);
      *note = buf;
    }
  }
  const int cls = lambda > L3 ? 4 : lambda > L2 ? 3 : lambda > L1 ? 2 : 1;
  *lambda_out = lambda;
  *Lc_out = cls == 1 ? L1 : cls == 2 ? L2 : L3;
  if (L3_out) *L3_out = L3;
  return cls;
}

// Continues a line that already holds the class and writes no final line break, which is left to
// the caller. The note on the raised limit appears only from class 3 on, where that limit matters.
void Druck_Figures(FILE* s, int kind, double c, double t, double fy, double lambda, double Lc, int cls,
                   const std::string& note) {
  const char* lp = Get_Stahl_Zeilenanfang();
  const char* dot = Get_Stahl_Malpunkt();
  const double eps = Calc_Epsilon(fy);
  Oli_Para_Printf(s, " für");
  if (kind == kCtKnickstab)
    Oli_Para_Printf(s, " c/t = %.2lf (knickstabähnl. Verhalten)", c / t);
  else if (kind == kCtRohr)
    Oli_Para_Printf(s, " c/t = %.2lf (runder Hohlquerschnitt)", c / t);
  else
    Oli_Para_Printf(s, " c/t = %.2lf (%s gestützt)", c / t, Support_Text(kind));
  Oli_Para_Printf(s, " %s %.2lf%s¥%s = %.2lf", Oli_Compare_Text(static_cast<float>(lambda), static_cast<float>(Lc)),
                  Lc, dot, kind == kCtRohr ? "²" : "", Lc * (kind == kCtRohr ? eps * eps : eps));
  if (cls >= 3 && !note.empty()) Oli_Para_Printf(s, "\n%s  %s", lp, note.c_str());
}

}  // namespace

int Calc_Ct_Klasse_Druck(int kind, double c, double t, double fy, double N, double gamma_M0, FILE* s, int level) {
  if (t < 0.001 || c < 0.001) return 0;
  double lambda, Lc;
  std::string note;
  const double eps = Calc_Epsilon(fy);
  // Tests the slenderness before anything is written, so a plate without strength gives class 0
  // and no output.
  if ((eps > 0 ? c / (t * eps) : 0.0) < 0.001) return 0;
  const int cls = Druck_Klasse(kind, c, t, fy, N, gamma_M0, &lambda, &Lc, &note, nullptr);
  if (s && level >= 1) {
    Oli_Para_Printf(s, "%sQ-Klasse %d", Get_Stahl_Zeilenanfang(), cls);
    if (level >= 2) Druck_Figures(s, kind, c, t, fy, lambda, Lc, cls, note);
  }
  return cls;
}

// Checks a stiffener as an outstand in pure compression and returns 1 when it falls into class 4,
// otherwise 0. The return value is thus a failure flag and not the class, unlike in
// Calc_Ct_Klasse_Druck.
int Calc_Ct_Klasse_Steife(double c, double t, double fy, double N, double gamma_M0, FILE* s, int level) {
  const char* lp = Get_Stahl_Zeilenanfang();
  if (s && level >= 1) {
    Oli_Para_Printf(s, "%sVoraussetzung: Steifen nicht beulgefährdet:", lp);
    if (level == 1)
      Oli_Para_Printf(s, "  ");
    else
      Oli_Para_Printf(s, "\n%s", lp);
  }
  const double eps = Calc_Epsilon(fy);
  const double lambda0 = eps > 0 && t >= 0.001 ? c / (t * eps) : 0.0;
  if (t < 0.001 || c < 0.001 || fy < 0.001 || lambda0 < 0.001) {
    if (s) {
      if (level == 0)
        Oli_Para_Printf(s, "%sQ-Klasse der Steifen %d", lp, 0);
      else
        Oli_Para_Printf(s, " ¾ %d", 3);
      Oli_Para_Printf(s, "  %s\n", Get_Marke_Ok());
    }
    return 0;
  }
  double lambda, Lc;
  std::string note;
  const int cls = Druck_Klasse(kCtAussen, c, t, fy, N, gamma_M0, &lambda, &Lc, &note, nullptr);
  if (!s) return cls == 4 ? 1 : 0;
  if (level == 0) {
    Oli_Para_Printf(s, "%sQ-Klasse der Steifen %d", lp, cls);
  } else {
    Oli_Para_Printf(s, "%sQ-Klasse %d", lp, cls);
    if (level >= 2) Druck_Figures(s, kCtAussen, c, t, fy, lambda, Lc, cls, note);
  }
  if (cls == 4) {
    Oli_Para_Printf(s, " %s╬H>╬r%s %d  %s\n", Get_Farbcode_Rot(), Get_Farbcode_Aus(), 3, Get_Marke_Fehler());
    return 1;
  }
  if (level >= 1) Oli_Para_Printf(s, " ¾ %d", 3);
  Oli_Para_Printf(s, "  %s\n", Get_Marke_Ok());
  return 0;
}

namespace {

// One row of the classification table. Besides the three slots named below, 3 and 4 stand for the
// upper and lower overhang of a box, whose classes are merged into top and bottom afterwards.
struct Platte {
  const char* name;
  int kind;
  double ct, alpha, sigma;
  int slot;  // 0 top, 1 bottom, 2 web
};

// The plates of a shape in the order of classification.
int Plates_Of(const Querschnittsbeschreibung* d, double N, double My, double Mz, FILE* stream, Platte* p) {
  double at, ab, aw, st, sb, sw;
  Calc_Alpha_Beiwerte(d, N, My, Mz, &at, &ab, &aw, &st, &sb, &sw, stream);
  // A missing thickness gives ratio 0, which Calc_Ct_Klasse answers with class 0.
  auto ratio = [](double c, double t) { return t > 0 ? c / t : 0.0; };
  int n = 0;
  const uint32_t s = d->shape;
  switch (s) {
    case kQfFlach: p[n++] = {"", kCtInnen, ratio(d->h, d->tw), aw, sw, 2}; break;
    case kQfL:
      // An angle compressed over both legs has to meet two conditions: the larger leg ratio and
      // the mean of both. Legs of 100 and 50 mm, 10 mm thick, give 10 and 7.5. Otherwise the legs
      // are rated as separate outstands.
      if (std::fabs(at) > 0.99 && std::fabs(aw) > 0.99) {
        p[n++] = {"Bedingung 1", kCtKnickstab, std::max(ratio(d->h, d->tw), ratio(d->bo, d->to)), at, st, 0};
        p[n++] = {"Bedingung 2", kCtWinkel, (ratio(d->h, d->tw) + ratio(d->bo, d->to)) / 2, aw, sw, 2};
      } else {
        p[n++] = {"Schenkel 2", kCtAussen, ratio(d->cfo, d->to), at, st, 0};
        p[n++] = {"Schenkel 1", kCtAussen, ratio(d->dw, d->tw), aw, sw, 2};
      }
      break;
    case kQfC:
    case kQfU:
      p[n++] = {"Flansche", kCtAussen, ratio(d->cfo, d->tw), at, st, 0};
      p[n++] = {"Steg", kCtInnen, ratio(d->dw, d->tw), aw, sw, 2};
      break;
    case kQfRechteck:
      // Here the plates are taken as fully compressed whatever the forces are, and the stress 0
      // keeps the class 3 limit from being raised.
      p[n++] = {"Flansche", kCtInnen, ratio(d->cfo, d->to), 1, 0, 0};
      p[n++] = {"Stege", kCtInnen, ratio(d->dw, d->tw), 1, 0, 2};
      break;
    case kQfRohr: p[n++] = {"", kCtRohr, ratio(d->h, d->tw), 1, 0, 2}; break;
    case kQfT:
    case kQfHalbI:
      p[n++] = {"Flansch", kCtAussen, ratio(d->cfo, d->to), at, st, 0};
      p[n++] = {"Steg", kCtAussen, ratio(d->dw, d->tw), aw, sw, 2};
      break;
    case kQfZ:
      p[n++] = {"Flansche", kCtAussen, ratio(d->cfo, d->to), 1, 0, 0};
      p[n++] = {"Steg", kCtInnen, ratio(d->dw, d->tw), 1, 0, 2};
      break;
    case kQfHohlkasten:
      p[n++] = {"Flansch oben", kCtInnen, ratio(d->cfo, d->to), at, st, 0};
      // An overhang has to follow its flange in the table, because the classification looks at the
      // flange's class before deciding whether to rate it.
      p[n++] = {"Überstand oben", kCtAussen, ratio(d->ueo, d->to), 1, st, 3};
      p[n++] = {"Flansch unten", kCtInnen, ratio(d->cfu, d->tu), ab, sb, 1};
      p[n++] = {"Überstand unten", kCtAussen, ratio(d->ueu, d->tu), 1, sb, 4};
      // The web row must stay last for each shape, since Write_Plattenbeulen_Stegblech picks the
      // last row as the web. Five rows are also the size of the callers' arrays.
      p[n++] = {"Stege", kCtInnen, ratio(d->dw, d->tw), aw, sw, 2};
      break;
    default:
      if (Is_I_Querschnitt(s)) {
        p[n++] = {"Flansch oben", kCtAussen, ratio(d->cfo, d->to), at, st, 0};
        p[n++] = {"Flansch unten", kCtAussen, ratio(d->cfu, d->tu), ab, sb, 1};
        p[n++] = {"Steg", kCtInnen, ratio(d->dw, d->tw), aw, sw, 2};
      }
      break;
  }
  return n;
}

bool Zero_Forces(double N, double My, double Mz) {
  // N is compared with its sign, so tension without bending counts as no load: there is no
  // compressed plate to classify.
  return N <= 0.01 && std::fabs(My) <= 0.0001 && std::fabs(Mz) <= 0.0001;
}

}  // namespace

// Rates the plates from Plates_Of one by one and returns the worst class, with the largest c/t
// utilisation in U. It gives 0 when there is nothing to classify and -1 for a null description or
// a shape number out of range; in the latter cases the outputs are not written.
int Calc_Querschnittsklasse(const Querschnittsbeschreibung* d, double N, double My, double Mz, double gamma_M0,
                            int* top, int* bottom, int* web, int required, double* U, FILE* stream, int level,
                            const char* group) {
  if (!d) return -1;
  if (Zero_Forces(N, My, Mz) || d->kind == 2) {
    for (int* p : {top, bottom, web})
      if (p) *p = 0;
    if (U) *U = 0;
    return 0;
  }
  const uint32_t s = d->shape;
  const char* lp = Get_Stahl_Zeilenanfang();
  if (stream && level > 1) {
    Oli_Para_Printf(stream, "%sQuerschnittsklasse", lp);
    if (group) Oli_Para_Printf(stream, "%s", group);
    Oli_Para_Printf(stream, " (¥ = %.2lf)", Calc_Epsilon(d->material.fy));
    if (required > 0) Oli_Para_Printf(stream, ",  c/t-Ausnutzung (zul. Q-Klasse %d)", required);
    Oli_Para_Printf(stream, ": ");
    if (s != kQfRund) Oli_Para_Printf(stream, "\n");
  }
  if (s == 0 || s > kQfMax) return -1;
  int cls[3] = {0, 0, 0};
  double u_max = 0;
  int section = 0;
  if (s == kQfRund) {
    // A solid round bar has no slender plates and is class 1 without a calculation.
    cls[2] = 1, section = 1;
  } else if (s != kQfTrapez) {
    Platte p[5];
    const int n = Plates_Of(d, N, My, Mz, level > 1 ? stream : nullptr, p);
    int over[2] = {0, 0};
    for (int i = 0; i < n; ++i) {
      // An overhang is skipped when its flange got class 0, so is not compressed, or when it has
      // practically no width.
      if (p[i].slot >= 3 && (cls[p[i].slot - 3] <= 0 || (p[i].slot == 3 ? d->ueo : d->ueu) <= 0.001)) continue;
      double u = 0;
      int c = Calc_Ct_Klasse(p[i].kind, required, &u, p[i].ct, d->material.fy, p[i].alpha, p[i].sigma, gamma_M0,
                             stream, level, p[i].name);
      if (stream && level > 0) Oli_Para_Printf(stream, "\n");
      if (c < 0) c = 0;
      if (u < 0) u = 0;
      if (p[i].slot >= 3)
        over[p[i].slot - 3] = c;
      else
        cls[p[i].slot] = std::max(cls[p[i].slot], c);
      section = std::max(section, c);
      u_max = std::max(u_max, u);
    }
    cls[0] = std::max(cls[0], over[0]);
    cls[1] = std::max(cls[1], over[1]);
  }
  if (u_max > 1 && u_max <= 1.001) u_max = 1;
  // The total line needs a classified flange. Sections with only a web row, such as a flat bar or
  // a tube, have their single plate line instead.
  if (stream && section >= 1 && (cls[0] >= 1 || cls[1] >= 1)) {
    Oli_Para_Printf(stream, "%s", lp);
    if (level == 0)
      Oli_Para_Printf(stream, "Q-Klasse %d", section);
    else
      Oli_Para_Printf(stream, "Gesamt: Q-Klasse %d", section);
    if (u_max > 0.001) {
      Oli_Para_Printf(stream, ",  %sU╬\\c/t╬r = %.3lf", level > 0 ? "c/t-Ausnutzung " : "", u_max);
      Oli_Para_Printf(stream, "  %s  1  %s╬r", Oli_Compare_Text(static_cast<float>(u_max), 1.0f),
                      u_max <= 1 ? Get_Marke_Ok() : Get_Marke_Fehler());
    }
    Oli_Para_Printf(stream, "\n");
  }
  if (top) *top = cls[0];
  if (bottom) *bottom = cls[1];
  if (web) *web = cls[2];
  if (U) *U = u_max;
  return section;
}

double Get_Ct_Ausnutzung(const Querschnittsbeschreibung* d, int method, double N, double My, double Mz,
                         double gamma_M0, FILE* stream, int level) {
  if (method < 0 || !d || d->kind == 2) return 0.0;
  double U = 0;
  // Method 0, the elastic check, allows class 3; other methods use plastic resistance and need
  // class 2.
  Calc_Querschnittsklasse(d, N, My, Mz, gamma_M0, nullptr, nullptr, nullptr, method == 0 ? 3 : 2, &U, stream, level,
                          "");
  return U;
}

namespace {

const char* Method_Name(int method) { return method == 0 ? "Elastisch-Elastisch" : "Elastisch-Plastisch"; }

int Buckling_Line(FILE* s, const char* what, int c, int k) {
  const char* lp = Get_Stahl_Zeilenanfang();
  // Returns 1 when the class exceeds the allowed k and a detailed check is needed. The result is
  // the same without a stream.
  if (c > k) {
    if (s) {
      Oli_Para_Printf(s, "%sPlattenbeulen: Q-Klasse des %s %d", lp, what, c);
      Oli_Para_Printf(s, " %s╬H>╬r%s %d  ê  genauer Nachweis erforderlich %s\n", Get_Farbcode_Rot(),
                      Get_Farbcode_Aus(), k, Get_Marke_Rot());
    }
    return 1;
  }
  if (s) Oli_Para_Printf(s, "%sPlattenbeulen: Q-Klasse des %s %d ¾ %d  %s\n", lp, what, c, k, Get_Marke_Ok());
  return 0;
}

}  // namespace

int Write_Plattenbeulen_Profil(const Querschnittsbeschreibung* d, int method, double N, double My, double Mz,
                               double gamma_M0, FILE* s, int level) {
  if (method < 0 || !d || d->kind == 2) return 0;
  const int k = method == 0 ? 3 : 2;
  if (s && level > 1)
    Oli_Para_Printf(s, "%sNachweisverfahren '%s' ê zul. Q-Klasse %d\n", Get_Stahl_Zeilenanfang(), Method_Name(method), k);
  // The classification runs without a stream, so the report shows only the verdict line and not
  // the single plates.
  const int c = Calc_Querschnittsklasse(d, N, My, Mz, gamma_M0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, level, "");
  return Buckling_Line(s, "Profils", c, k);
}

int Write_Plattenbeulen_Stegblech(const Querschnittsbeschreibung* d, int method, double N, double My, double Mz,
                                  double, FILE* s, int level) {
  if (method < 0) return 0;
  const int k = method == 0 ? 3 : 2;
  if (s && level > 1)
    Oli_Para_Printf(s, "%sNachweisverfahren '%s' ê zul. Q-Klasse %d\n", Get_Stahl_Zeilenanfang(), Method_Name(method), k);
  int c = 0;
  // Repeats the case distinction of Calc_Querschnittsklasse, because here only the web counts and
  // not the worst plate of the section.
  if (d && d->kind != 2 && !Zero_Forces(N, My, Mz)) {
    if (d->shape == 0 || d->shape > kQfMax) {
      c = -1;
    } else if (d->shape == kQfRund) {
      c = 1;
    } else if (d->shape != kQfTrapez) {
      Platte p[5];
      const int n = Plates_Of(d, N, My, Mz, nullptr, p);
      double u;
      // The last plate of the table: the web; no raised limit (γM0 0).
      if (n > 0)
        c = Calc_Ct_Klasse(p[n - 1].kind, 0, &u, p[n - 1].ct, d->material.fy, p[n - 1].alpha, p[n - 1].sigma, 0,
                           nullptr, 0, "");
    }
  }
  return Buckling_Line(s, "Stegblechs", c, k);
}

// Compares the web's depth to thickness ratio with 72 · ε / η and returns 1 when a detailed shear
// buckling check is needed. With fy = 235 and η = 1.2 the limit is 60, so a web of 600 x 8 mm with
// ratio 75 exceeds it. Without an annex set η is 1.0.
int Write_Schubbeulen(double hw, double tw, double fy, FILE* s, int level) {
  const EC3_Params* nad = Get_NAD_EC3();
  const double eta = nad ? nad->ec3_8.eta : 1.0;
  const double eps = Calc_Epsilon(fy);
  const double L = fy < 0.001 ? 0.0 : 72 * eps / eta;
  const double q = tw > 0 ? hw / tw : 0.0;
  // The small margin keeps a ratio that equals the limit from failing through rounding.
  const bool over = q > L + 0.001;
  if (s) {
    const char* lp = Get_Stahl_Zeilenanfang();
    Oli_Para_Printf(s, "%sSchubbeulen: h╬\\p╬r/t╬\\p╬r = %.2lf", lp, q);
    if (over)
      Oli_Para_Printf(s, " %s╬H>╬r%s ", Get_Farbcode_Rot(), Get_Farbcode_Aus());
    else
      Oli_Para_Printf(s, " ¾ ");
    Oli_Para_Printf(s, "72%s¥/┴ = %.2lf", Get_Stahl_Malpunkt(), L);
    if (level > 1) Oli_Para_Printf(s, ",  h╬\\p╬r = %.1lf mm,  t╬\\p╬r = %.1lf mm", hw, tw);
    if (over)
      Oli_Para_Printf(s, "  ê  genauer Nachweis erforderlich %s\n", Get_Marke_Rot());
    else
      Oli_Para_Printf(s, "  %s\n", Get_Marke_Ok());
  }
  return over ? 1 : 0;
}
