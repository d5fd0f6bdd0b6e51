/*
 * Checks a timber section against permissible stresses. The main routine turns forces and section
 * values into stresses, compares them with limits scaled by the caller's factor, hands the results
 * out through pointers and only then writes the same numbers to the log, if one is open. The
 * variant without the ω method is the same routine with one more switch. The corner stresses are
 * worked out on their own from the same section values and are not logged. Nothing is kept between
 * calls.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Wendrat/holzspannung.h"
#include "tarvextr/section/stdquer.h"

namespace {

constexpr char kH88Prefix[] = "   ";

// A zero divisor gives 0, so a missing section modulus drops its stress term instead of carrying
// infinity into the sums.
double H88_Durch(double a, double b) { return b != 0 ? a / b : 0; }

}  // namespace

// For m = 1, or with a or b practically 0, the root is a + b. For m = 2 the equation becomes W² −
// a·W − b² = 0 and is solved directly: a = 0.6, b = 0.4 gives (0.6 + 1.0) / 2 = 0.8. Other
// exponents use Newton steps on W^m − a·W^(m−1) − b^m = 0.
double Holz_Interaktion_Schub_Torsion(double a, double b, double m) {
  if (a < 0.0001 || b < 0.0001 || m < 1.0001) return a + b;
  if (std::fabs(m - 2) < 0.0001) return (a + std::sqrt(a * a + 4 * b * b)) / 2;
  const double bm = std::pow(b, m);
  // With m > 1 the root cannot exceed a + b, and it cannot exceed 1 either when a + b^m ≤ 1. The
  // fallback thus errs on the high side if the iteration does not settle.
  double rueckfall = a + b;
  if (a + bm <= 1) rueckfall = std::min(a + b, 1.0);
  double w = std::max(a, b);
  for (int i = 0; i < 50; ++i) {
    // An iterate whose left side is at most 1 lies at or above the root, so it may tighten the
    // fallback.
    if (w > 0 && a / w + std::pow(b / w, m) <= 1) rueckfall = std::min(rueckfall, w);
    const double f = (w - a) * std::pow(w, m - 1) - bm;
    const double df = std::pow(w, m - 2) * (m * w + (1 - m) * a);
    if (std::fabs(f) < 0.0001 * std::fabs(df)) return w;
    if (df == 0) break;
    w -= f / df;
  }
  return rueckfall;
}

int Calc_Holz_Spannungen_1988(double n, double q_eta, double q_zeta, double t, double m_eta,
                              double m_zeta, const Holz_Deskriptor* d,
                              const Holz_Parameterblock* b, double faktor, double* sigma_1,
                              double* sigma_2, double* tau_q_out, double* sigma_d_out,
                              double* sigma_z_out, double* tau_t_out, double* u_out,
                              int zweiachsig, int schalter) {
  // Cleared before the argument check, so the caller reads zeros even when the call is refused.
  for (double* p : {sigma_1, sigma_2, tau_q_out, sigma_d_out, sigma_z_out, tau_t_out, u_out})
    if (p) *p = 0;
  if (!d || !b) return 0;
  bool zdb = b->bem_zdb != 0 && !(schalter & 1);
  bool schub = b->bem_schub != 0 && !(schalter & 2);
  bool torsion = b->bem_schub != 0 && !(schalter & 4);
  const bool getrennt = (schalter & (1 << 20)) != 0;
  // ω raises the force in compression only, and a factor below 1 counts as 1 so that it cannot
  // lower it. N = −50 kN with ω = 1.4 gives −70 kN.
  const bool omega = n <= 0 && b->omega_schalter != 0 && !(schalter & 8);
  const double n_omega = omega ? n * std::max(1.0, static_cast<double>(b->omega)) : n;
  FILE* f = Holz_Protokoll_Datei();
  const char* p = kH88Prefix;
  if (f) {
    if (zweiachsig)
      std::fprintf(f, "%sSchnittkräfte:  N = %.2f kN,  Q╬\\%s╬r = %.2f kN,  Q╬\\%s╬r = %.2f kN", p, n,
                   kHolzEta, q_eta, kHolzZeta, q_zeta);
    else
      std::fprintf(f, "%sSchnittgrößen:  N = %.2f kN,  Q = %.2f kN,  M = %.2f kNm", p, n, q_zeta,
                   m_eta);
    if (omega) std::fprintf(f, ",  N * %s = %.2f kN", kHolzOmega, n_omega);
    std::fprintf(f, "\n");
    if (zweiachsig)
      std::fprintf(f, "%sMomente:  T = %.2f kNm,  M╬\\%s╬r = %.2f kNm,  M╬\\%s╬r = %.2f kNm\n", p, t,
                   kHolzEta, m_eta, kHolzZeta, m_zeta);
  }
  float dims[6];
  for (int i = 0; i < 6; ++i) dims[i] = b->d[i];
  double v[10] = {};
  Calc_Standard_Querschnittswerte(d->form, dims, v, 10);
  // Order of the values as used here: area, torsion modulus, two moduli for M_eta, two for M_zeta,
  // shear area. Amounts are taken because the stress formulas set the signs themselves.
  const double a = v[0], w_t = v[1];
  const double w1p = std::fabs(v[2]), w1m = std::fabs(v[3]);
  const double w2p = std::fabs(v[4]), w2m = std::fabs(v[5]);
  const double a_q = v[6];
  // kN/cm² to MN/m²: 10; kNm/cm³ to MN/m²: 1000.
  const double sigma_n = a != 0 ? 10 * n / a : 0;
  // The utilisation uses this stress from the raised force; the edge stresses handed out keep the
  // plain N.
  const double sigma_nw = a != 0 ? 10 * n_omega / a : 0;
  Holz_Zulaessig z;
  Get_Zulaessige_Spannungen(d->klasse88, d->feuchte, &z);
  z.sigma_d *= faktor;
  z.sigma_z *= faktor;
  z.sigma_b *= faktor;
  z.tau_q *= faktor;
  z.tau_t *= faktor;
  double s1, s2, tau_q = 0, tau_t = 0;
  int flags = 0;
  if (!zweiachsig) {
    // For one axis s1 is the upper and s2 the lower edge. M = 10 kNm with W = 1000 cm³ gives −10
    // and +10 MN/m².
    s1 = -1000 * H88_Durch(m_eta, w1m);
    s2 = 1000 * H88_Durch(m_eta, w1p);
    if (a_q > 0) {
      tau_q = std::fabs(10 * q_zeta / a_q);
      flags |= kHolz88Schub;
    } else {
      schub = false;
    }
    torsion = false;
  } else {
    if (w_t != 0) tau_t = std::fabs(1000 * t / w_t);
    double me = m_eta, mz = m_zeta;
    // A circle has no corners, so adding the edge stresses of both axes would overstate the
    // maximum. Moments of 3 and 4 kNm act as 5 kNm, not 7.
    if (d->form == kHolzKreis) me = std::hypot(m_eta, m_zeta), mz = 0;
    const double c[4] = {
        -1000 * (H88_Durch(me, w1m) + H88_Durch(mz, w2p)),
        1000 * (H88_Durch(me, w1p) - H88_Durch(mz, w2p)),
        1000 * (H88_Durch(me, w1p) + H88_Durch(mz, w2m)),
        1000 * (H88_Durch(mz, w2m) - H88_Durch(me, w1m)),
    };
    // For two axes s1 and s2 are the largest and smallest corner value, no longer upper and lower
    // edge.
    s1 = *std::max_element(c, c + 4);
    s2 = *std::min_element(c, c + 4);
    if (a > 0) {
      // Full area with the parabolic peak factor 1.5: 3 and 4 kN on 100 cm² give 10 · 1.5 · 5 /
      // 100 = 0.75 MN/m².
      tau_q = 10 * 1.5 * std::hypot(q_eta, q_zeta) / a;
      flags |= kHolz88Schub;
    } else {
      schub = false;
    }
    if (w_t > 0 && torsion)
      flags |= kHolz88Torsion;
    else
      torsion = false;
  }
  const double sigma_o = sigma_n + s1, sigma_u = sigma_n + s2;
  // Both are true when the force is practically 0, so pure bending is checked against the tension
  // and the compression limit.
  const bool zug = n_omega > -1e-6, druck = n_omega < 1e-6;
  double sigma_z = 0, sigma_d = 0;
  if (zug) {
    // Scaling bending to the axial limit lets one division give the sum of both ratios. With
    // limits 7 and 10, axial stress 2 and bending stress 5: (2 + 0.7 · 5) / 7 = 0.786 = 2/7 +
    // 5/10. In separate mode the unscaled sum is set against the bending limit instead.
    const double k = getrennt ? 1.0 : H88_Durch(z.sigma_z, z.sigma_b);
    sigma_z = std::max(std::fabs(sigma_nw + k * s1), std::fabs(sigma_nw + k * s2));
  }
  if (druck) {
    const double k = getrennt ? 1.0 : H88_Durch(z.sigma_d, z.sigma_b);
    sigma_d = std::max(std::fabs(sigma_nw + k * s1), std::fabs(sigma_nw + k * s2));
  }
  const bool zug_pruefen = zdb && zug, druck_pruefen = zdb && druck;
  double u = 0;
  const double rn_d = H88_Durch(std::fabs(sigma_nw), z.sigma_d);
  const double rn_z = H88_Durch(std::fabs(sigma_nw), z.sigma_z);
  const double r_d = H88_Durch(sigma_d, getrennt ? z.sigma_b : z.sigma_d);
  const double r_z = H88_Durch(sigma_z, getrennt ? z.sigma_b : z.sigma_z);
  if (druck_pruefen) u = getrennt ? std::max(rn_d, r_d) : r_d;
  if (zug_pruefen) u = std::max(u, getrennt ? std::max(rn_z, r_z) : r_z);
  if (zdb || schub) flags |= kHolz88Normal;
  // rb is 0 with shear switched off, so the interaction below then returns the torsion ratio
  // alone.
  const double ra = H88_Durch(tau_t, z.tau_t), rb = schub ? H88_Durch(tau_q, z.tau_q) : 0;
  double w_int = 0;
  if (!torsion) {
    if (schub) u = std::max(u, rb);
  } else {
    w_int = Holz_Interaktion_Schub_Torsion(ra, rb, z.m);
    u = std::max({u, ra, rb, w_int});
  }
  if (sigma_1) *sigma_1 = sigma_o;
  if (sigma_2) *sigma_2 = sigma_u;
  if (tau_q_out) *tau_q_out = tau_q;
  if (sigma_d_out) *sigma_d_out = sigma_d;
  if (sigma_z_out) *sigma_z_out = sigma_z;
  if (tau_t_out) *tau_t_out = tau_t;
  if (u_out) *u_out = u;
  if (!f) return flags;
  const char* S = kHolzSigma;
  const char* T = kHolzTau;
  if (getrennt) std::fprintf(f, "%sSpannung aus Normalkraft:  %s╬\\N╬r = %.2f MN/m╬/2╬r\n", p, S, sigma_nw);
  if (!zweiachsig) {
    std::fprintf(f, "%sSpannungen:  %s╬\\o╬r = %.2f MN/m╬/2╬r,  %s╬\\u╬r = %.2f MN/m╬/2╬r", p, S,
                 sigma_o, S, sigma_u);
    if (schub) std::fprintf(f, ",  %s╬\\Q╬r = %.2f MN/m╬/2╬r", T, tau_q);
    std::fprintf(f, "\n");
  } else {
    std::fprintf(f, "%sNormalspannungen:  %s╬\\max╬r = %.2f MN/m╬/2╬r,  %s╬\\min╬r = %.2f MN/m╬/2╬r\n",
                 p, S, sigma_o, S, sigma_u);
    if (schub && torsion)
      std::fprintf(f, "%sSchubspannungen:  %s╬\\Q╬r = %.2f MN/m╬/2╬r,  %s╬\\T╬r = %.2f MN/m╬/2╬r\n", p,
                   T, tau_q, T, tau_t);
    else if (schub)
      std::fprintf(f, "%sSchubspannung:  %s╬\\Q╬r = %.2f MN/m╬/2╬r\n", p, T, tau_q);
    else if (torsion)
      std::fprintf(f, "%sSchubspannung:  %s╬\\T╬r = %.2f MN/m╬/2╬r\n", p, T, tau_t);
  }
  if (!(zug_pruefen || druck_pruefen || schub || torsion)) return flags;
  std::fprintf(f, "%s", p);
  const char* sep = "";
  // sep stays empty until a first item is written; the combined torsion branch reads it to decide
  // on a line break.
  auto item = [&](const char* index, const char* zul, double wert, double grenze) {
    std::fprintf(f, "%s%s╬\\%s╬r/zul %s╬\\%s╬r = %.2f/%.2f = %.3f", sep, S, index, S, zul, wert, grenze,
                 H88_Durch(wert, grenze));
    sep = ",  ";
  };
  if (zug_pruefen) {
    if (getrennt) item("N", "Z", std::fabs(sigma_nw), z.sigma_z);
    item("Z", "Z", sigma_z, getrennt ? z.sigma_b : z.sigma_z);
  }
  if (druck_pruefen) {
    if (getrennt) item("N", "D", std::fabs(sigma_nw), z.sigma_d);
    item("D", "D", sigma_d, getrennt ? z.sigma_b : z.sigma_d);
  }
  if (schub && !torsion) {
    std::fprintf(f, "%s%s╬\\Q╬r/zul %s╬\\Q╬r = %.2f/%.2f = %.3f", sep, T, T, tau_q, z.tau_q, rb);
  } else if (torsion && !schub) {
    std::fprintf(f, "%s%s╬\\T╬r/zul %s╬\\T╬r = %.2f/%.2f = %.3f", sep, T, T, tau_t, z.tau_t, ra);
  } else if (torsion && schub) {
    if (*sep) std::fprintf(f, "\n%s", p);
    std::fprintf(f, "%s╬\\T╬r/zul %s╬\\T╬r = %.2f/%.2f = %.3f%s%s╬\\Q╬r/zul %s╬\\Q╬r = %.2f/%.2f = %.3f",
                 T, T, tau_t, z.tau_t, ra, ",  ", T, T, tau_q, z.tau_q, rb);
    std::fprintf(f,
                 "\n%s(%s╬\\T╬r/U╬\\%s╬r)/zul %s╬\\T╬r + ((%s╬\\Q╬r/U╬\\%s╬r)/zul %s╬\\Q╬r)╬/m╬r = 1  %s  "
                 "U╬\\%s╬r = %.3f",
                 p, T, T, T, T, T, T, kHolzPfeil, T, w_int);
  }
  std::fprintf(f, "\n");
  return flags;
}

int Calc_Holz_Spannungen_1988_ohne_Omega(double n, double q_eta, double q_zeta, double t,
                                         double m_eta, double m_zeta, const Holz_Deskriptor* d,
                                         const Holz_Parameterblock* b, double faktor,
                                         double* sigma_1, double* sigma_2, double* tau_q,
                                         double* sigma_d, double* sigma_z, double* tau_t, double* u,
                                         int zweiachsig) {
  return Calc_Holz_Spannungen_1988(n, q_eta, q_zeta, t, m_eta, m_zeta, d, b, faktor, sigma_1,
                                   sigma_2, tau_q, sigma_d, sigma_z, tau_t, u, zweiachsig, 8);
}

// Takes N without ω and keeps the corners apart instead of reducing them to extremes. With 1 from
// N, 6 from M_eta and 2 from M_zeta the results are 5, 9, −3 and −7.
int Calc_Holz_Eckspannungen(double n, double m_eta, double m_zeta, const Holz_Deskriptor* d,
                            const Holz_Parameterblock* b, double* s1, double* s2, double* s3,
                            double* s4) {
  for (double* p : {s1, s2, s3, s4})
    if (p) *p = 0;
  if (!d || !b || d->satzart != 1) return 0;
  float dims[6];
  for (int i = 0; i < 6; ++i) dims[i] = b->d[i];
  double v[10] = {};
  Calc_Standard_Querschnittswerte(d->form, dims, v, 10);
  const double sn = v[0] != 0 ? 10 * n / v[0] : 0;
  const double pp = 1000 * H88_Durch(m_eta, std::fabs(v[2]));
  const double pm = 1000 * H88_Durch(m_eta, std::fabs(v[3]));
  const double qp = 1000 * H88_Durch(m_zeta, std::fabs(v[4]));
  const double qm = 1000 * H88_Durch(m_zeta, std::fabs(v[5]));
  if (s1) *s1 = sn + pp - qp;
  if (s2) *s2 = sn + pp + qm;
  if (s3) *s3 = sn + qm - pm;
  if (s4) *s4 = sn - pm - qp;
  return 1;
}
