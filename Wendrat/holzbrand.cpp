/*
 * Computes member fire factors with stateless functions. Get_Abbranddicke_Eff calls Get_k0 for its
 * zero-strength layer, and the depth it returns in mm has to be divided by 1000 before it goes
 * into Get_kmod_fi.
 */
#include "Wendrat/holzbrand.h"

double Get_kfi(int kind) {
  switch (kind) {
    case 0:
    case 1:
      return 1.25;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
      return 1.15;
    case 17:
    case 18:
    case 19:
    case -11:
    case -12:
    case -13:
      return 1.1;
    default:
      return 1.0;
  }
}

double Get_k0(int geschuetzt, double t, double t_ch) {
  if (geschuetzt && t_ch >= 20) return t < t_ch ? t / t_ch : 1;
  return t < 20 ? 0.05 * t : 1;
}

double Get_Abbranddicke_Eff(double beta, double t, double t_f, double t_ch, double k_a,
                            double k_b) {
  constexpr double kNullfestigkeitsschicht = 7;
  const double k0 = Get_k0(1, t, t_ch);
  // This branch writes out the 7 mm layer itself instead of using k0. 0.35 is 0.05 * 7, so beta =
  // 0.65 and t = 10 give 6.5 + 3.5 = 10 mm.
  if (t_ch <= 0.01) return t < 20 ? beta * t + 0.35 * t : beta * t + kNullfestigkeitsschicht;
  if (t_ch < t_f - 0.001) {
    return k0 * kNullfestigkeitsschicht +
           beta * ((k_a * beta * (t_ch - t_f) + 25) / (k_b * beta) + (t_f - t_ch));
  }
  return k0 * kNullfestigkeitsschicht + 25;
}

double Get_kmod_fi(int fall, double d_ef, double b, double h) {
  const double g = h - 2 * d_ef, w = b - 2 * d_ef;
  // These start values stay for an unlisted case, where u = 0 makes the factor exactly 1.
  double u = 0, a = b * h;
  switch (fall) {
    case 0:
      u = 2 * (g + w);
      a = w * g;
      break;
    case 1:
    case 3:
      u = w + 2 * (h - d_ef);
      a = w * (h - d_ef);
      break;
    case 2:
    case 4:
      u = g + 2 * (b - d_ef);
      a = (b - d_ef) * g;
      break;
    default:
      break;
  }
  return a > 0 ? 1 - u / (225 * a) : 0.001;
}
