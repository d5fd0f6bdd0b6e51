// The design factor of the steel groups marked for design scaling that gives a
// required safety (declared in xsolmek_iter.h).
#include "tarvextr/section/xsolmek_iter.h"
#include <algorithm>
#include <cmath>

#include "platform/vukstate.h"
#include "tarvextr/section/gleichsys.h"
#include "tarvextr/section/xsolmek_internal.h"
#include "tarvextr/section/xsolmek_iter_internal.h"

using namespace xsolmek_iter_internal;

namespace {

// ---- Design factor: final solve ----

double Gamma_Von(const Dehnungsebene& p) {
  // A positive prescribed γ wins. Otherwise γ follows the steel strain and so changes with the
  // plane from iterate to iterate.
  return g_it.gamma > 0.0 ? g_it.gamma : Sicherheitsbeiwert_DIN1045(Stahldehnung(g_it.q, p));
}

// Four residuals for four unknowns: x[0..2] describe the plane, xd is the factor already converted
// from x[3]. Rows 0 to 2 compare the weighted resultants, referred to (yr, zr), with γ times the
// target; row 3 vanishes when the utilisation is exactly 1.
bool Bewehrung_Residuen(const double* x, double xd, double* f) {
  Count_Res();
  const Dehnungsebene p = Ebene_Aus_X(x, 3);
  const double ge = Gamma_Von(p);
  bool ok;
  double u = Ausnutzung_Von(g_it.q, p, &ok);
  if (!ok) u = 1.0;
  Schnittgroessen s{};
  if (!Calc_Querschnitt_Schnittgroessen(g_it.q, &p, xd, &s)) {
    // These zeros would pass the norm test in Fcn_Bewehrungsfaktor; the false return keeps that
    // test from being reached.
    for (int i = 0; i < 4; ++i) f[i] = 0.0;
    return false;
  }
  double r[4];
  Referiert(s, g_it.yr, g_it.zr, r);
  for (int i = 0; i < 3; ++i) f[i] = g_it.w[i] * r[i] - ge * g_it.ziel[i];
  f[3] = 1.0 - u;
  return true;
}

// Solving for t = ln x keeps the factor positive, and the clamp holds it within its limits however
// far the solver steps.
double Faktor_Aus_T(double t) { return std::exp(std::clamp(t, g_it.ln_min, g_it.ln_max)); }

// Solver callback: iflag 1 asks for residuals, 2 for the Jacobian, stored by columns with leading
// dimension ld. Setting iflag to -1 stops the solver as converged.
void Fcn_Bewehrungsfaktor(int*, double* x, double* fvec, double* fjac, int* ld, int* iflag) {
  const double xd = Faktor_Aus_T(x[3]);
  if (*iflag == 1) {
    if (Bewehrung_Residuen(x, xd, fvec) && Norm2(fvec, 4) <= g_it.tol2) *iflag = -1;
    return;
  }
  if (*iflag != 2) return;
  Count_Jac();
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) fjac[i + j * *ld] = 0.0;
  }
  const Dehnungsebene p = Ebene_Aus_X(x, 3);
  Schnittgroessen_Tangente t{};
  if (!Calc_Querschnitt_Tangente(g_it.q, &p, xd, &t)) return;
  for (int j = 0; j < 3; ++j) {
    double d[4];
    Ableitungen(t, j, d);
    // The moments refer to (yr, zr), so their derivatives carry the lever arm of the derivative of
    // N as well.
    const double dr[3] = {d[0], d[1] - g_it.zr * d[0], d[2] + g_it.yr * d[0]};
    for (int i = 0; i < 3; ++i) fjac[i + j * *ld] = g_it.w[i] * dr[i];
    double xp[3], xm[3];
    std::copy(x, x + 3, xp);
    std::copy(x, x + 3, xm);
    xp[j] += 0.001;
    xm[j] -= 0.001;
    bool a, b;
    const double up = Ausnutzung_Von(g_it.q, Ebene_Aus_X(xp, 3), &a);
    const double um = Ausnutzung_Von(g_it.q, Ebene_Aus_X(xm, 3), &b);
    // Central difference of 1 − u over 2·0.001, hence the factor 500 and the order minus before
    // plus. The last column of this row stays 0 because the utilisation does not depend on the
    // factor.
    fjac[3 + j * *ld] = ((b ? um : 1.0) - (a ? up : 1.0)) * 500.0;
  }
  // Column of t = ln x by a forward difference with the factor raised by 10 %.
  double f1[4], f2[4];
  // Both calls use the same plane, so the γ term cancels. The raised factor bypasses the clamp of
  // Faktor_Aus_T; otherwise this column would vanish at the upper limit.
  if (Bewehrung_Residuen(x, xd, f1) && Bewehrung_Residuen(x, 1.1 * xd, f2)) {
    for (int i = 0; i < 3; ++i) fjac[i + 3 * *ld] = (f2[i] - f1[i]) / std::log(1.1);
  }
}

// Step 3 of the design loop (final solve); true when it converged.
bool Bewehrung_Endloesung(Querschnitt* q, const Schnittgroessen* F, const Iterationsparameter& par,
                          const Dehnungsebene& start, double x_n, Bewehrungsergebnis* result,
                          int* summe) {
  Solve_Guard guard;
  result->factor = x_n;
  result->grenz.status = 1;
  g_it.q = q;
  // Norm2 gives the sum of squares, so the tolerance is squared too.
  g_it.tol2 = par.tol * par.tol;
  Querschnittswerte w{};
  Calc_Querschnittswerte(q, kQwAlle, 3, &w);
  Ziel_Im_Schwerpunkt(w, *F);
  double x[4], fvec[4];
  X_Aus_Ebene(start, x, 3);
  x[3] = std::log(std::clamp(x_n, std::max(g_it.x_min, 1e-10), std::max(g_it.x_max, 1e-10)));
  int its = 0;
  const int code = Solve(Fcn_Bewehrungsfaktor, 4, x, fvec, par.tol, par.max_iter, &its);
  *summe += its;
  result->factor = Faktor_Aus_T(x[3]);
  result->grenz.ebene = Ergebnis_Ebene(x, 3);
  // The converged code -1 becomes status 0, which is what the caller's return value tests.
  result->grenz.status = code + 1;
  Calc_Querschnitt_Schnittgroessen(q, &result->grenz.ebene, result->factor, &result->grenz.R);
  const double F3[3] = {F->N, F->My, F->Mz};
  const double ff = Dot(F3, F3, 3);
  // λ is the projection of R on F, F·R/F·F: with F = (−100, 0, 0) and R = (−175, 0, 0) it is 1.75.
  result->grenz.lambda =
      ff > 0 ? (F3[0] * result->grenz.R.N + F3[1] * result->grenz.R.My + F3[2] * result->grenz.R.Mz) / ff
             : 0.0;
  result->grenz.residual = std::sqrt(Norm2(fvec, 4));
  result->grenz.iterations = *summe;
  result->outcome = 0;
  return code == -1;
}

}  // namespace

// ---- Design factor ----

int Calc_Bewehrungsfaktor(Querschnitt* q, const Schnittgroessen* F, const Bewehrungsgrenzen* gr,
                          const Iterationsparameter* par_in, Bewehrungsergebnis* result) {
  if (!result) return 0;
  // Set before the argument check so that an early return also leaves a failure status.
  result->grenz.status = 1;
  if (!q || !F || !gr) return 0;
  const Iterationsparameter& par = Par(par_in);
  const double x_min = std::max(gr->x_min, 0.0);
  const double x_max = std::max(gr->x_max, x_min);
  g_it.x_min = x_min;
  g_it.x_max = x_max;
  // The floor of 1e-10 keeps the logarithm finite when a limit is 0.
  g_it.ln_min = std::log(std::max(x_min, 1e-10));
  g_it.ln_max = std::log(std::max(x_max, 1e-10));
  g_it.gamma = gr->gamma;
  int summe = 0;
  auto ende = [&](int outcome, double factor) {
    result->outcome = outcome;
    result->factor = factor;
    result->grenz.iterations = summe;
    return result->grenz.status == 0 ? 1 : 0;
  };
  auto gamma_von = [&](const Dehnungsebene& p) {
    return gr->gamma > 0.0 ? gr->gamma : Sicherheitsbeiwert_DIN1045(Stahldehnung(q, p));
  };
  // Tries the plane already in g as the start, then repeats without it if that fails. The
  // iterations of both attempts count.
  auto sicherheit = [&](double x, Grenzlastergebnis* g, bool mit_start) {
    int ok = 0;
    if (mit_start) {
      ok = Calc_Grenzlastfaktor(q, F, x, par_in, g, 1, 1.0);
      summe += g->iterations;
    }
    if (!ok) {
      ok = Calc_Grenzlastfaktor(q, F, x, par_in, g, 0, 1.0);
      summe += g->iterations;
    }
    return ok;
  };

  if (!Calc_Grenzlastfaktor(q, F, x_max, par_in, &result->grenz, 0, 1.0)) {
    summe += result->grenz.iterations;
    return ende(kBewehrungFehler, x_max);
  }
  summe += result->grenz.iterations;
  // Ratio of reached to required safety at the largest factor. Below 0.999 even x_max is not
  // enough (outcome 2); above 1.001 a smaller factor is sought.
  const double q0 = result->grenz.lambda / gamma_von(result->grenz.ebene);
  if (q0 < 0.999) return ende(2, x_max);
  if (q0 <= 1.001) return ende(0, x_max);

  // Safeguarded regula falsi on g(x) = λ(x)/γ − 1, starting from zero
  // reinforcement taken as zero safety.
  double x_c = x_max, g_c = q0 - 1.0, x_l = 0.0, g_l = -1.0, g_p = -1.0, L = 3.0;
  // No plane exists for zero reinforcement, so the first mix uses the plane at x_max for both
  // ends.
  Grenzlastergebnis P_c = result->grenz, P_l = P_c;
  double bottom = 0.0, top = x_max;
  for (int pass = 0; pass < 200; ++pass) {
    const double tol = 0.001 * (bottom + 1.0);
    if (top - bottom <= tol) break;
    // Once the upper end of the bracket reaches x_min, the minimum governs (outcome 1). If it lies
    // clearly below, the state is solved again at x_min.
    if (top <= x_min + tol) {
      Grenzlastergebnis& P = x_l == top ? P_l : P_c;
      result->grenz = P;
      if (top < x_min - tol) {
        Grenzlastergebnis g = P;
        if (sicherheit(x_min, &g, true)) {
          result->grenz = g;
          return ende(1, x_min);
        }
        return ende(1, top);
      }
      return ende(1, top);
    }
    // g_c and g_l have opposite signs, so t lies between 0 and 1. With q0 = 1.2, t = 0.2/1.2 = 1/6
    // and x_n = 5/6·x_max.
    const double t = g_c / (g_c - g_l);
    const double x_n = t * x_l + (1.0 - t) * x_c;
    Dehnungsebene start{};
    Curvature_Mix(P_c.ebene, P_l.ebene, t, &start);
    start.psi = 0.0;
    // The coupled solve is tried only while g has changed by less than L since the last sign
    // change; each refusal halves L. If it fails, the bracketing step below continues from the
    // same start plane.
    if (std::fabs(g_c - g_p) < L) {
      Bewehrungsergebnis fin{};
      fin.grenz = result->grenz;
      if (Bewehrung_Endloesung(q, F, par, start, x_n, &fin, &summe)) {
        *result = fin;
        return ende(0, fin.factor);
      }
    } else {
      L /= 2.0;
    }
    Grenzlastergebnis P_n{};
    P_n.ebene = start;
    if (!sicherheit(x_n, &P_n, true)) {
      result->grenz = P_n;
      return ende(kBewehrungFehler, x_n);
    }
    const double g_n = P_n.lambda / gamma_von(P_n.ebene) - 1.0;
    if (std::fabs(g_n) <= 0.001) {
      result->grenz = P_n;
      return ende(0, x_n);
    }
    if ((g_n < 0.0) != (g_c < 0.0)) {
      x_l = x_c, P_l = P_c, g_l = g_c;
      g_p = g_c;
    } else {
      // The same end was replaced again, so the value kept at the other end is reduced to draw the
      // next guess towards it. From g_c = 0.2 to g_n = 0.05, r = 0.25 and g_l = −1 becomes −0.75.
      const double r = g_n / g_c;
      g_l = r < 1.0 ? g_l * (1.0 - r) : g_l / 2.0;
    }
    x_c = x_n, g_c = g_n, P_c = P_n;
    top = std::max(x_c, x_l);
    bottom = std::min(x_c, x_l);
  }
  // The bracket has closed; its larger factor is returned with the plane that belongs to it.
  result->grenz = x_c < x_l ? P_l : P_c;
  return ende(0, std::max(x_c, x_l));
}
