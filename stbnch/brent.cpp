/*
 * Finds a minimum or a root of a callback function inside an interval without derivatives. Both
 * searches try a fast interpolated step first and fall back to a sure one, golden section for the
 * minimum and bisection for the root, when the interpolation leaves the bracket or shrinks too
 * slowly. They keep their whole state in local variables, and the data pointer is passed to the
 * callback untouched. Results come with a status that the caller has to read before using the
 * value.
 */
#include "stbnch/brent.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kGold = 0.3819660112501051;
// Square root of the double precision 2^-52. Near a minimum f changes only with the square of the
// distance, so x cannot be resolved more finely than this.
constexpr double kWurzelEps = 1.4901161193847656e-8;

}  // namespace

int Brent_Minimum(Brent_Funktion f, void* daten, double a, double b, double tol, int max_schritte,
                  double* x_out, double* fx_out, double* breite_out, int* schritte_out,
                  int* status_out) {
  if (a > b) std::swap(a, b);
  auto melde = [&](double x, double fx, double breite, int schritte, int status) {
    if (x_out) *x_out = x;
    if (fx_out) *fx_out = fx;
    if (breite_out) *breite_out = breite;
    if (schritte_out) *schritte_out = schritte;
    if (status_out) *status_out = status;
    return status == 0 ? 1 : 0;
  };
  if (!f) return melde((a + b) / 2.0, 0.0, std::fabs(b - a), 0, 1);
  if (tol <= 0.0) tol = 1e-6;

  // Start bracket with its best (x), second (w) and third (v) point.
  const double m = (a + b) / 2.0;
  const double fm = f(m, daten), fa = f(a, daten);
  double x, fx, w, fw, v, fv;
  // f falls towards a, so the left half becomes the bracket and f(b) is never needed. On [0, 1]
  // the probe lies at 0.5 − 0.191 = 0.309.
  if (fa < fm) {
    const double p = m + kGold * (a - m), fp = f(p, daten);
    b = m;
    x = p, fx = fp, w = a, fw = fa, v = m, fv = fm;
    // Keeps the rule fx ≤ fw on which the interpolation and the updates below rely; x may then be
    // the end a itself.
    if (fa < fp) std::swap(x, w), std::swap(fx, fw);
  } else {
    const double fb = f(b, daten);
    if (fb >= fm) {
      x = m, fx = fm;
      if (fa <= fb) w = a, fw = fa, v = b, fv = fb;
      else w = b, fw = fb, v = a, fv = fa;
    } else {
      const double p = m + kGold * (b - m), fp = f(p, daten);
      a = m;
      x = p, fx = fp, w = b, fw = fb, v = m, fv = fm;
      if (fb < fp) std::swap(x, w), std::swap(fx, fw);
    }
  }

  // d is the last step and e the one before it. Zero makes the first pass a golden section step.
  double d = 0.0, e = 0.0;
  for (int it = 0; it < max_schritte; ++it) {
    const double xm = (a + b) / 2.0;
    const double tol1 = tol / 3.0 + kWurzelEps * std::fabs(x);
    const double tol2 = 2.0 * tol1;
    // Equivalent to the farther bracket end lying within tol2 of x. With tol 1e-6 and x near 0
    // that is about 6.7e-7.
    if (2.0 * std::fabs(x - xm) + (b - a) <= 2.0 * tol2) return melde(x, fx, b - a, it, 0);
    bool gold = true;
    if (std::fabs(e) > tol1) {
      double r = (x - w) * (fx - fv);
      double q = (x - v) * (fx - fw);
      double p = (x - v) * q - (x - w) * r;
      q = 2.0 * (q - r);
      if (q > 0.0) p = -p;
      q = std::fabs(q);
      const double e_alt = e;
      e = d;
      // The parabola's step p / q must be under half the step before last and land inside the
      // bracket. The strict comparison also refuses q = 0, so the division is never reached with
      // it.
      if (std::fabs(p) < std::fabs(0.5 * q * e_alt) && p > q * (a - x) && p < q * (b - x)) {
        d = p / q;
        const double u = x + d;
        if (u - a < tol2 || b - u < tol2) d = xm >= x ? tol1 : -tol1;
        gold = false;
      }
    }
    if (gold) {
      // Steps into the larger part: for x = 0.309 in [0, 0.5] that is towards a, to 0.191.
      e = (x >= xm ? a : b) - x;
      d = kGold * e;
    }
    // Moves at least tol1, since closer values of f would differ by rounding only.
    const double u = x + (std::fabs(d) >= tol1 ? d : (d > 0.0 ? tol1 : -tol1));
    const double fu = f(u, daten);
    if (fu <= fx) {
      (u >= x ? a : b) = x;
      // The order matters: each point is handed down before it is overwritten.
      v = w, fv = fw, w = x, fw = fx, x = u, fx = fu;
    } else {
      (u < x ? a : b) = u;
      if (fu <= fw || w == x) {
        v = w, fv = fw, w = u, fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u, fv = fu;
      }
    }
  }
  return melde(x, fx, b - a, max_schritte > 0 ? max_schritte : 0, 2);
}

double Brent_Nullstelle_Werte(double a, double fa, double b, double fb, Brent_Funktion f,
                              int max_schritte, double tol_x, double tol_f, void* daten,
                              int* status) {
  if ((fa > 0.0 && fb > 0.0) || (fa < 0.0 && fb < 0.0)) {
    *status = -3;
    return 0.0;
  }
  double c = a, fc = fa, d = b - a, e = d;
  for (int it = 1; it <= max_schritte; ++it) {
    // Restores the rule that the root lies between b and c: after a step without a sign change,
    // the previous point a takes over as c.
    if ((fb > 0.0 && fc > 0.0) || (fb < 0.0 && fc < 0.0)) {
      c = a, fc = fa, d = b - a, e = d;
    }
    // Makes b the end with the smaller |f|, as b is the estimate returned.
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b, b = c, c = a;
      fa = fb, fb = fc, fc = fa;
    }
    // Tested before any step, so a root at a given end returns status 1 without calling f.
    if (std::fabs(fb) <= tol_f) {
      *status = it;
      return b;
    }
    const double tol1 = 2e-12 * std::fabs(b) + tol_x / 2.0;
    const double xm = (c - b) / 2.0;
    if (std::fabs(xm) <= tol1) {
      *status = -1;
      return b;
    }
    if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
      double p, q;
      const double s = fb / fa;
      // Only two distinct points: a secant step. From b = 1 (f = 1) and c = 3 (f = −2), p / q
      // gives 0.667 and b moves to 1.667. Three points use inverse quadratic interpolation.
      if (a == c) {
        p = 2.0 * xm * s;
        q = 1.0 - s;
      } else {
        const double qq = fa / fc, r = fb / fc;
        p = s * (2.0 * xm * qq * (qq - r) - (b - a) * (r - 1.0));
        q = (qq - 1.0) * (r - 1.0) * (s - 1.0);
      }
      if (p > 0.0) q = -q;
      p = std::fabs(p);
      // Accepts a step shorter than three quarters of the way to c and than half the step before
      // last; otherwise the bracket is halved.
      if (2.0 * p < std::fmin(3.0 * xm * q - std::fabs(tol1 * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = xm, e = d;
      }
    } else {
      d = xm, e = d;
    }
    a = b, fa = fb;
    b += std::fabs(d) > tol1 ? d : (xm > 0.0 ? tol1 : -tol1);
    fb = f(b, daten);
  }
  *status = -2;
  // 0 can also be a genuine root, so only the status tells the two apart.
  return 0.0;
}

double Brent_Nullstelle(double a, double b, Brent_Funktion f, int max_schritte, double tol_x,
                        double tol_f, void* daten, int* status) {
  // C++ does not fix which end is evaluated first, so a callback with state must not depend on it.
  return Brent_Nullstelle_Werte(a, f(a, daten), b, f(b, daten), f, max_schritte, tol_x, tol_f,
                                daten, status);
}
