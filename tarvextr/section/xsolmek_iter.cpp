#include "tarvextr/section/xsolmek_iter.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/vukstate.h"
#include "tarvextr/section/gleichsys.h"
#include "tarvextr/section/xsolmek_internal.h"
#include "tarvextr/section/xsolmek_iter_internal.h"

using solmek_internal::Linien_Typ;

// Defined with the start plane below, outside the shared helpers.
namespace {

void Set_Iterationsgewichte(const Querschnittswerte& w, const double F[4]);

}  // namespace

namespace xsolmek_iter_internal {

Iter_State g_it;
const int kXsolmekIterRegistered = Register_State_Reset([] { g_it.Reset(); });

void Count_Res() {
  if (g_it.zaehlen) ++g_it.n_res;
}
void Count_Jac() {
  if (g_it.zaehlen) ++g_it.n_jac;
}

// Guard of the module's target utilisation.
class U_Ziel_Guard {
 public:
  explicit U_Ziel_Guard(double u) : alt_(g_it.u_ziel) { g_it.u_ziel = u; }
  ~U_Ziel_Guard() { g_it.u_ziel = alt_; }

 private:
  double alt_;
};

const Iterationsparameter& Par(const Iterationsparameter* p) { return p ? *p : kXsolmekIterDefault; }

// The module state an equilibrium solve leaves behind besides its record,
// from the module to a kept solve or back (both have these members).
template <class Ziel, class Quelle>
void Gleichgewicht_Spur(Ziel& z, const Quelle& q) {
  z.tol2 = q.tol2;
  z.yr = q.yr;
  z.zr = q.zr;
  std::copy(q.w, q.w + 4, z.w);
  std::copy(q.ziel, q.ziel + 4, z.ziel);
  z.gg_start = q.gg_start;
  std::copy(q.gg_ziel, q.gg_ziel + 4, z.gg_ziel);
  z.gg_antwort = q.gg_antwort;
  z.gg_iterationen = q.gg_iterationen;
  z.gg_status = q.gg_status;
}

// Keeps the failed solve for (q, F, faktor, par) that has just ended. Not
// while the counters run: they must see every evaluation.
void Merke_Gescheitert(const Querschnitt* q, const Schnittgroessen& F, double faktor,
                       const Iterationsparameter& par, const Gleichgewichtsergebnis& r) {
  Gescheiterte_Loesung& g = g_it.gescheitert;
  g.da = !g_it.zaehlen;
  g.q = q;
  g.F = F;
  g.faktor = faktor;
  g.par = par;
  g.r = r;
  Gleichgewicht_Spur(g, g_it);
}

// The kept solve when (q, F, faktor, par) are its inputs to the bit: its
// record into r and the module state as the solve left it; false otherwise.
bool Wiederhole_Gescheitert(const Querschnitt* q, const Schnittgroessen& F, double faktor,
                            const Iterationsparameter& par, Gleichgewichtsergebnis* r) {
  const Gescheiterte_Loesung& g = g_it.gescheitert;
  if (!g.da || g.q != q || std::memcmp(&g.F, &F, sizeof F) != 0 ||
      std::memcmp(&g.faktor, &faktor, sizeof faktor) != 0 ||
      std::memcmp(&g.par.tol, &par.tol, sizeof par.tol) != 0 || g.par.max_iter != par.max_iter) {
    return false;
  }
  *r = g.r;
  g_it.faktor = faktor;
  Gleichgewicht_Spur(g_it, g);
  return true;
}

Dehnungsebene Ebene_Aus_X(const double* x, int n) {
  Dehnungsebene p{0.0, -x[0], std::sqrt(x[1] * x[1] + x[2] * x[2]), n > 3 ? x[3] : 0.0};
  if (p.kappa > 0.0) p.theta = std::atan2(x[2], x[1]);
  return p;
}

double Normiert(double th) {
  th = std::fmod(th, kXsolmekIterZweiPi);
  return th < 0.0 ? th + kXsolmekIterZweiPi : th;
}

Dehnungsebene Ergebnis_Ebene(const double* x, int n) {
  Dehnungsebene p = Ebene_Aus_X(x, n);
  p.theta = Normiert(p.theta);
  return p;
}

void X_Aus_Ebene(const Dehnungsebene& p, double* x, int n) {
  x[0] = -p.eps;
  x[1] = p.kappa * std::cos(p.theta);
  x[2] = p.kappa * std::sin(p.theta);
  if (n > 3) x[3] = p.psi;
}

double Norm2(const double* v, int n) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += v[i] * v[i];
  return s;
}

double Dot(const double* a, const double* b, int n) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += a[i] * b[i];
  return s;
}

// Resultants with the moments about (yr, zr).
void Referiert(const Schnittgroessen& s, double yr, double zr, double* r) {
  r[0] = s.N;
  r[1] = s.My - zr * s.N;
  r[2] = s.Mz + yr * s.N;
  r[3] = s.T;
}

// Target of a free solve: the weighted resultants about the centroid. w
// holds the section values of all groups (level 3).
void Ziel_Im_Schwerpunkt(const Querschnittswerte& w, const Schnittgroessen& F) {
  g_it.yr = w.ys;
  g_it.zr = w.zs;
  const double f4[4] = {F.N, F.My, F.Mz, F.T};
  Set_Iterationsgewichte(w, f4);
  double r[4];
  Referiert(F, g_it.yr, g_it.zr, r);
  for (int i = 0; i < 4; ++i) g_it.ziel[i] = g_it.w[i] * r[i];
  g_it.hat_ziel = true;
}

// Target of a solve along a force direction: the resultants about (yr, zr).
void Ziel_Um_Punkt(Querschnitt* q, const Schnittgroessen& F, const Iterationsparameter& par,
                   double faktor, double yr, double zr) {
  g_it.tol2 = par.tol * par.tol;
  g_it.faktor = faktor;
  g_it.q = q;
  g_it.yr = yr;
  g_it.zr = zr;
  Referiert(F, yr, zr, g_it.ziel);
  g_it.hat_ziel = true;
}

// Derivatives of (N, My, Mz, T) with respect to x_j from the tangent block.
// Its columns are the derivatives by the strain at the origin, the
// coefficients of z' and of −y', and the coefficient of +e, while the strain
// carries −ψ·e: the columns of x0 = −ε and of x3 = ψ enter negated.
void Ableitungen(const Schnittgroessen_Tangente& t, int j, double* d) {
  const double* k = t.k;
  double c[4];
  for (int i = 0; i < 4; ++i) {
    const double col[4] = {-k[4 * i + 0], -k[4 * i + 2], k[4 * i + 1], -k[4 * i + 3]};
    c[i] = col[j];
  }
  d[0] = c[0];
  d[1] = c[2];
  d[2] = -c[1];
  d[3] = -c[3];
}

double Lambda(const double* F, const Schnittgroessen& R, int n) {
  const double r[4] = {R.N, R.My, R.Mz, R.T};
  const double ff = Dot(F, F, n), fr = Dot(F, r, n);
  if (std::fabs(fr) >= 1e10 * ff) return 1e10;
  return fr / ff;
}

double Ausnutzung_Von(Querschnitt* q, const Dehnungsebene& p, bool* ok) {
  Ausnutzung a{};
  *ok = Calc_Querschnitt_Ausnutzung(q, &p, &a) != 0;
  return a.wert;
}

double Stahldehnung(Querschnitt* q, const Dehnungsebene& p) {
  Dehnungsbereich b{};
  Calc_Querschnitt_Dehnungsbereich(q, &p, &b);
  return b.stahl_max;
}

void Curvature_Mix(const Dehnungsebene& a, const Dehnungsebene& b, double t, Dehnungsebene* out) {
  const double ky = (1 - t) * a.kappa * std::cos(a.theta) + t * b.kappa * std::cos(b.theta);
  const double kz = (1 - t) * a.kappa * std::sin(a.theta) + t * b.kappa * std::sin(b.theta);
  out->eps = (1 - t) * a.eps + t * b.eps;
  out->psi = (1 - t) * a.psi + t * b.psi;
  out->kappa = std::sqrt(ky * ky + kz * kz);
  out->theta = out->kappa > 0.0 ? std::atan2(kz, ky) : 0.0;
}

Dehnungsebene Skaliert(const Dehnungsebene& p, double s) {
  return Dehnungsebene{p.theta, p.eps * s, p.kappa * s, p.psi * s};
}

// ---- Equilibrium callbacks ----

bool Gleiche_Ebene(const Dehnungsebene& a, const Dehnungsebene& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The section evaluated at p by calc (resultants or tangent), from the
// search's start values when kept there.
template <class Wert>
bool Am_Startwert(Gemerkte_Auswertung<Wert>& m, const Dehnungsebene& p, Wert* out,
                  int (*calc)(Querschnitt*, const Dehnungsebene*, double, Wert*)) {
  const Startwerte& sw = g_it.startwerte;
  if (sw.an && m.da && Gleiche_Ebene(p, m.ebene)) {
    *out = m.wert;
    return m.ok;
  }
  const bool ok = calc(g_it.q, &p, g_it.faktor, out) != 0;
  if (sw.an && !m.da && Gleiche_Ebene(p, sw.start)) m = Gemerkte_Auswertung<Wert>{true, ok, p, *out};
  return ok;
}

// Keeps the start values for the running load-factor search.
class Startwerte_Guard {
 public:
  Startwerte_Guard() : alt_(g_it.startwerte) {
    g_it.startwerte = Startwerte{};
    g_it.startwerte.an = !g_it.zaehlen;
  }
  ~Startwerte_Guard() { g_it.startwerte = alt_; }

 private:
  Startwerte alt_;
};

void Gleichgewicht_Residuen(const double* x, int n, double* f, bool* ok) {
  Count_Res();
  const Dehnungsebene p = Ebene_Aus_X(x, n);
  Schnittgroessen s{};
  *ok = Am_Startwert(g_it.startwerte.s, p, &s, Calc_Querschnitt_Schnittgroessen);
  if (!*ok) {
    for (int i = 0; i < n; ++i) f[i] = 0.0;
    return;
  }
  double r[4];
  Referiert(s, g_it.yr, g_it.zr, r);
  for (int i = 0; i < n; ++i) {
    if (r[i] != 0.0) g_it.gg_antwort = true;
    f[i] = g_it.w[i] * r[i] - g_it.ziel[i];
  }
}

void Fcn_Gleichgewicht(int* n, double* x, double* fvec, double* fjac, int* ld, int* iflag) {
  if (*iflag == 1) {
    bool ok;
    Gleichgewicht_Residuen(x, *n, fvec, &ok);
    if (ok && Norm2(fvec, *n) <= g_it.tol2) *iflag = -1;
  } else if (*iflag == 2) {
    Count_Jac();
    const Dehnungsebene p = Ebene_Aus_X(x, *n);
    Schnittgroessen_Tangente t{};
    const bool ok = Am_Startwert(g_it.startwerte.t, p, &t, Calc_Querschnitt_Tangente);
    for (int j = 0; j < *n; ++j) {
      double d[4] = {};
      if (ok) Ableitungen(t, j, d);
      const double dr[4] = {d[0], d[1] - g_it.zr * d[0], d[2] + g_it.yr * d[0], d[3]};
      for (int i = 0; i < *n; ++i) {
        if (ok && dr[i] != 0.0) g_it.gg_antwort = true;
        fjac[i + j * *ld] = ok ? g_it.w[i] * dr[i] : 0.0;
      }
    }
  }
}

// Runs the solver on n unknowns; returns the termination code.
int Solve(Gleichungssystem_Fcn fcn, int n, double* x, double* fvec, double tol, int max_iter,
          int* iterationen) {
  double fjac[16], wa[64];
  int nn = n, ld = n, maxit = max_iter, info = 0, lwa = Gleichungssystem_Arbeitslaenge(n);
  double xtol = tol * 0.001;
  Solve_Gleichungssystem(fcn, &nn, x, fvec, fjac, &ld, &xtol, &maxit, &info, wa, &lwa, iterationen);
  return info;
}

// ---- Direction basis ----

void Build_Richtungsbasis(const double* F) {
  double d[4];
  const double len = std::sqrt(Norm2(F, 4));
  if (len > 0.0) {
    for (int i = 0; i < 4; ++i) d[i] = F[i] / len;
  } else {
    d[0] = 1.0, d[1] = d[2] = d[3] = 0.0;
  }
  double w[4];
  for (int i = 0; i < 4; ++i) w[i] = 1.0 - d[i] * d[i];
  int weg = 2;
  if (std::fabs(w[3]) <= std::fabs(w[weg])) weg = 3;
  if (std::fabs(w[1]) < std::fabs(w[weg])) weg = 1;
  if (std::fabs(w[0]) < std::fabs(w[weg])) weg = 0;
  double b[3][4];
  int m = 0;
  auto orthonormal = [&](double* v) {
    const double pd = Dot(v, d, 4);
    for (int i = 0; i < 4; ++i) v[i] -= pd * d[i];
    for (int k = 0; k < m; ++k) {
      const double pk = Dot(v, b[k], 4);
      for (int i = 0; i < 4; ++i) v[i] -= pk * b[k][i];
    }
    const double l = std::sqrt(Norm2(v, 4));
    if (l < 1e-12) return false;
    for (int i = 0; i < 4; ++i) v[i] /= l;
    return true;
  };
  for (int a = 0; a < 4 && m < 3; ++a) {
    if (a == weg) continue;
    double v[4] = {};
    v[a] = 1.0;
    if (!orthonormal(v)) {
      // A vanishing vector: take the first coordinate axis that still helps.
      bool found = false;
      for (int c = 0; c < 4 && !found; ++c) {
        double u[4] = {};
        u[c] = 1.0;
        if (orthonormal(u)) {
          std::copy(u, u + 4, v);
          found = true;
        }
      }
    }
    std::copy(v, v + 4, b[m++]);
  }
  std::copy(d, d + 4, g_it.d);
  std::copy(b[0], b[0] + 4, g_it.e3);
  std::copy(b[1], b[1] + 4, g_it.e2);
  std::copy(b[2], b[2] + 4, g_it.e1);
  g_it.basis = true;
}

// ---- Ultimate plane along a direction: callbacks ----

// Residuals of the free-plane solve; false when the integration failed.
bool Richtung_Residuen(const double* x, int n, double* f) {
  Count_Res();
  if (!g_it.basis) Build_Richtungsbasis(g_it.ziel);
  const Dehnungsebene p = Ebene_Aus_X(x, n);
  bool u_ok;
  double u = Ausnutzung_Von(g_it.q, p, &u_ok);
  if (!u_ok) u = g_it.u_ziel;
  Schnittgroessen s{};
  if (!Calc_Querschnitt_Schnittgroessen(g_it.q, &p, g_it.faktor, &s)) {
    for (int i = 0; i < n; ++i) f[i] = 0.0;
    return false;
  }
  double r[4];
  Referiert(s, g_it.yr, g_it.zr, r);
  const int m = n == 3 ? 3 : 4;
  const double len = std::sqrt(Norm2(r, m));
  double rh[4] = {0, 0, 0, 0};
  if (len > 0.0) {
    for (int i = 0; i < m; ++i) rh[i] = r[i] / len;
  } else {
    rh[0] = p.eps >= 0.0 ? 1.0 : -1.0;
  }
  f[0] = Dot(g_it.e3, rh, m);
  f[1] = Dot(g_it.e2, rh, m);
  if (n == 3) {
    f[2] = g_it.u_ziel - u;
  } else {
    f[2] = Dot(g_it.e1, rh, m);
    f[3] = g_it.u_ziel - u;
  }
  return true;
}

void Fcn_Grenzzustand_Richtung(int* n, double* x, double* fvec, double* fjac, int* ld, int* iflag) {
  const int nn = *n;
  if (*iflag == 1) {
    if (Richtung_Residuen(x, nn, fvec) && Norm2(fvec, nn) <= g_it.tol2) *iflag = -1;
    return;
  }
  if (*iflag != 2) return;
  Count_Jac();
  const Dehnungsebene p = Ebene_Aus_X(x, nn);
  Schnittgroessen_Tangente t{};
  const bool ok = Calc_Querschnitt_Tangente(g_it.q, &p, g_it.faktor, &t) != 0;
  for (int i = 0; i < nn * nn; ++i) fjac[i % nn + (i / nn) * *ld] = 0.0;
  if (!ok) return;
  const int m = nn == 3 ? 3 : 4;
  double r[4];
  Referiert(Schnittgroessen{t.N, t.My, t.Mz, t.T}, g_it.yr, g_it.zr, r);
  const double len = std::sqrt(Norm2(r, m));
  double rh[4] = {0, 0, 0, 0};
  if (len > 0.0) {
    for (int i = 0; i < m; ++i) rh[i] = r[i] / len;
  }
  const double* basis[3] = {g_it.e3, g_it.e2, g_it.e1};
  const int n_proj = nn - 1;
  for (int j = 0; j < nn; ++j) {
    double d[4];
    Ableitungen(t, j, d);
    const double dr[4] = {d[0], d[1] - g_it.zr * d[0], d[2] + g_it.yr * d[0], d[3]};
    const double rd = Dot(rh, dr, m);
    for (int i = 0; i < n_proj; ++i) {
      const double e_r = Dot(basis[i], rh, m), e_d = Dot(basis[i], dr, m);
      fjac[i + j * *ld] = len > 0.0 ? (e_d - e_r * rd) / len : 0.0;
    }
    // The utilisation row by central differences.
    double xp[4], xm[4];
    std::copy(x, x + nn, xp);
    std::copy(x, x + nn, xm);
    xp[j] += 0.001;
    xm[j] -= 0.001;
    bool a, b;
    const double up = Ausnutzung_Von(g_it.q, Ebene_Aus_X(xp, nn), &a);
    const double um = Ausnutzung_Von(g_it.q, Ebene_Aus_X(xm, nn), &b);
    fjac[n_proj + j * *ld] = -(a ? up : g_it.u_ziel) * 500.0 + (b ? um : g_it.u_ziel) * 500.0;
  }
}

// ---- Solve over the ultimate planes ----

// The resultants of the ultimate plane (p, theta) about the reference point;
// false when the plane cannot be integrated.
bool Grenzebene_Referiert(double p, double theta, double r[4]) {
  Count_Res();
  const Grenzdehnungsebene g{theta, p};
  Schnittgroessen s{};
  if (!Calc_Grenzdehnungsebene_Schnittgroessen(g_it.q, &g, g_it.faktor, &s)) return false;
  Referiert(s, g_it.yr, g_it.zr, r);
  return true;
}

bool Calc_Richtungsresiduum(double p, double theta, double* f) {
  double r[4];
  if (!Grenzebene_Referiert(p, theta, r)) {
    f[0] = f[1] = 0.0;
    return false;
  }
  const double len = std::sqrt(Norm2(r, 3));
  double rh[3] = {p >= 16.0 ? 1.0 : -1.0, 0.0, 0.0};
  if (len > 0.0) {
    for (int i = 0; i < 3; ++i) rh[i] = r[i] / len;
  }
  f[0] = Dot(g_it.e3, rh, 3);
  f[1] = Dot(g_it.e2, rh, 3);
  return true;
}

// The weights of the two angles of the angle residual.
constexpr double kWinkelGewicht[2] = {1.0, 1.0};

bool Calc_Winkelresiduum(double p, double theta, double* f) {
  double r[4];
  if (!Grenzebene_Referiert(p, theta, r)) {
    f[0] = f[1] = 0.0;
    return false;
  }
  const double* t = g_it.ziel;
  const double wN = g_it.w[0], wM = g_it.w[1];
  const double mr = std::hypot(r[1], r[2]), mt = std::hypot(t[1], t[2]);
  // In the N-|M| plane, then between the moment vectors (none without a
  // moment on either side).
  f[0] = kWinkelGewicht[0] * (std::atan2(wM * mr, wN * r[0]) - std::atan2(wM * mt, wN * t[0]));
  f[1] = mr > 0.0 && mt > 0.0
             ? kWinkelGewicht[1] * std::atan2(r[1] * t[2] - r[2] * t[1], r[1] * t[1] + r[2] * t[2])
             : 0.0;
  return true;
}

// Keeps a step (dp, dθ) of the solves over the ultimate planes inside an
// ellipse: p by L, θ by 0.35 rad.
void Grenzdehnung_Schrittgrenze(double p, double* schritt) {
  double L = p <= 3.0 ? std::fabs(p) / 2.0 : (p < 30.0 ? 2.0 : std::fabs(33.0 - p) / 2.0);
  L = std::clamp(L, 0.5, 2.0);
  const double s = (schritt[0] / L) * (schritt[0] / L) + (schritt[1] / 0.35) * (schritt[1] / 0.35);
  if (s > 1.0) {
    const double r = std::sqrt(s);
    schritt[0] /= r;
    schritt[1] /= r;
  }
}

void Fcn_Grenzdehnung_Richtung(int*, double* x, double* fvec, double* fjac, int* ld, int* iflag) {
  if (*iflag == 1) {
    if (Calc_Richtungsresiduum(x[0], x[1], fvec) && Norm2(fvec, 2) <= g_it.tol2) *iflag = -1;
  } else if (*iflag == 2) {
    Count_Jac();
    double f0[2], fa[2], fb[2];
    fjac[0] = fjac[1] = fjac[*ld] = fjac[*ld + 1] = 0.0;
    if (!Calc_Richtungsresiduum(x[0], x[1], f0) || !Calc_Richtungsresiduum(x[0] - 0.001, x[1], fa)) return;
    fjac[0] = (f0[0] - fa[0]) * 1000.0;
    fjac[1] = (f0[1] - fa[1]) * 1000.0;
    if (!Calc_Richtungsresiduum(x[0], x[1] + 0.001, fa) || !Calc_Richtungsresiduum(x[0], x[1] - 0.001, fb)) return;
    fjac[*ld] = (fa[0] - fb[0]) * 500.0;
    fjac[*ld + 1] = (fa[1] - fb[1]) * 500.0;
  } else if (*iflag == 3) {
    Grenzdehnung_Schrittgrenze(x[0], fvec);
  }
}

void Fcn_Grenzdehnung_Winkel(int*, double* x, double* fvec, double* fjac, int* ld, int* iflag) {
  if (*iflag == 1) {
    if (Calc_Winkelresiduum(x[0], x[1], fvec) && Norm2(fvec, 2) <= g_it.tol2) *iflag = -1;
  } else if (*iflag == 2) {
    Count_Jac();
    double f0[2], fa[2];
    fjac[0] = fjac[1] = fjac[*ld] = fjac[*ld + 1] = 0.0;
    if (!Calc_Winkelresiduum(x[0], x[1], f0)) return;
    for (int j = 0; j < 2; ++j) {
      double xs[2] = {x[0], x[1]};
      xs[j] += 1e-4;
      if (!Calc_Winkelresiduum(xs[0], xs[1], fa)) return;
      fjac[j * *ld] = (fa[0] - f0[0]) * 10000.0;
      fjac[j * *ld + 1] = (fa[1] - f0[1]) * 10000.0;
    }
  } else if (*iflag == 3) {
    Grenzdehnung_Schrittgrenze(x[0], fvec);
  }
}

}  // namespace xsolmek_iter_internal

using namespace xsolmek_iter_internal;

// ---- Counters ----

void Reset_Iterationszaehler() { g_it.n_res = g_it.n_jac = 0; }
void Get_Iterationszaehler(int* residuen, int* jacobi) {
  if (residuen) *residuen = g_it.n_res;
  if (jacobi) *jacobi = g_it.n_jac;
}
int Set_Iterationszaehlung(int an) {
  const int alt = g_it.zaehlen ? 1 : 0;
  g_it.zaehlen = an != 0;
  return alt;
}

// ---- Weights and start plane ----

namespace {

// The weights and the elastic start plane from the section values; the
// first, third and second level of the values agree in what they share, so
// one evaluation at level 3 serves both.
void Set_Iterationsgewichte(const Querschnittswerte& w, const double F[4]) {
  const double a = w.A > 0 ? 1.0 / w.A : 1.0;
  const double i2 = std::sqrt(w.I1 * w.I1 + w.I2 * w.I2);
  const double b = i2 > 0 ? 1.0 / i2 : 1.0;
  const double c = w.Ie > 0 ? 1.0 / w.Ie : 1.0;
  const double my = F[1] - w.zs * F[0], mz = F[2] + w.ys * F[0];
  const double s = c * F[3] * F[3] + b * (my * my + mz * mz) + a * F[0] * F[0];
  if (s > 0.0) {
    g_it.w[0] = std::sqrt(a / s);
    g_it.w[1] = g_it.w[2] = std::sqrt(b / s);
    g_it.w[3] = std::sqrt(c / s);
  } else {
    g_it.w[0] = g_it.w[1] = g_it.w[2] = g_it.w[3] = 1.0;
  }
}

void Estimate_Dehnungsebene(const Querschnittswerte& w, const double F[4], Dehnungsebene* result) {
  double lo = 0, hi = 0;
  bool any = false;
  for (int i = 0; g_it.q && i < PtrArr_Count(g_it.q->gruppen); ++i) {
    auto* g = static_cast<const Querschnittsgruppe*>(g_it.q->gruppen->items[i]);
    if (!g || !g->linie) continue;
    const int typ = Linien_Typ(g->linie);
    if (typ != 1 && typ != 2) continue;
    const double e = g->linie->vordehnung.eps;
    lo = any ? std::min(lo, e) : e;
    hi = any ? std::max(hi, e) : e;
    any = true;
  }
  const double ec = -0.0001 - (lo + hi) / 2.0;
  const double my = F[1] - w.zs * F[0], mz = F[2] + w.ys * F[0];
  const double c = std::cos(w.phi), s = std::sin(w.phi);
  const double k1 = (my * c + mz * s) / (w.I1 > 0 ? w.I1 : 1.0);
  const double k2 = (mz * c - my * s) / (w.I2 > 0 ? w.I2 : 1.0);
  Dehnungsebene p{0.0, ec, 0.0, 0.0};
  if (k1 != 0.0 || k2 != 0.0) {
    p.theta = std::atan2(k2, k1) + w.phi;
    const double r = std::sqrt(w.I1 * w.I1 + w.I2 * w.I2) / (w.A > 0 ? w.A : 1.0);
    p.kappa = r < 0.0001 ? 1.0 : 0.01 / std::sqrt(r);
  }
  p.eps = ec - p.kappa * (w.ys * std::cos(p.theta) + w.zs * std::sin(p.theta));
  *result = p;
}

}  // namespace

void Set_Iterationsgewichte(const double F[4]) {
  Querschnittswerte w{};
  Calc_Querschnittswerte(g_it.q, kQwAlle, 3, &w);
  Set_Iterationsgewichte(w, F);
}

void Estimate_Dehnungsebene(const double F[4], Dehnungsebene* result) {
  if (!result) return;
  Querschnittswerte w{};
  Calc_Querschnittswerte(g_it.q, kQwAlle, 2, &w);
  Estimate_Dehnungsebene(w, F, result);
}

// ---- Strain state ----

int Calc_Gleichgewicht(Querschnitt* q, const Schnittgroessen* F, const Iterationsparameter* par_in,
                       double faktor, Gleichgewichtsergebnis* result, int flags) {
  if (!q || !F || !result) return 0;
  Solve_Guard guard;
  Update_Querschnitt(q, nullptr);
  const int n = Check_Querschnitt_Dehnungsfelder(q) ? 4 : 3;
  const Iterationsparameter& par = Par(par_in);
  g_it.tol2 = par.tol * par.tol;
  g_it.faktor = faktor;
  g_it.q = q;
  const double f4[4] = {F->N, F->My, F->Mz, F->T};
  Querschnittswerte w{};
  Calc_Querschnittswerte(q, kQwAlle, 3, &w);
  Ziel_Im_Schwerpunkt(w, *F);
  Dehnungsebene start = result->ebene;
  if (!(flags & 1)) Estimate_Dehnungsebene(w, f4, &start);
  g_it.gg_start = start;
  std::copy(g_it.ziel, g_it.ziel + 4, g_it.gg_ziel);
  g_it.gg_antwort = false;
  double x[4], fvec[4];
  X_Aus_Ebene(start, x, n);
  g_it.startwerte.start = Ebene_Aus_X(x, n);
  int its = 0;
  const int code = Solve(Fcn_Gleichgewicht, n, x, fvec, par.tol, par.max_iter, &its);
  result->ebene = Ergebnis_Ebene(x, n);
  result->residual = std::sqrt(Norm2(fvec, n));
  result->iterations = its;
  result->status = code + 1;
  g_it.gg_iterationen = its;
  g_it.gg_status = result->status;
  return code == -1 ? 1 : 0;
}

int Calc_Dehnungszustand_Iterativ(Querschnitt* q, const Schnittgroessen* F, double faktor,
                                  const Iterationsparameter* par, Gleichgewichtsergebnis* result,
                                  int flags) {
  if (!result) return 0;
  result->status = 1;
  if (!q || !F) return 0;
  if (Calc_Gleichgewicht(q, F, par, faktor, result, flags)) return 1;
  if (flags & 2) return 0;
  int summe = result->iterations;
  Grenzlastergebnis g{};
  int ok = 0;
  {
    // The search's first level may be this very solve.
    struct Vergessen {
      ~Vergessen() { g_it.gescheitert.da = false; }
    } vergessen;
    if (!(flags & 1)) Merke_Gescheitert(q, *F, faktor, Par(par), *result);
    ok = Calc_Grenzlastfaktor(q, F, faktor, par, &g, 0, 1.0);
  }
  summe += g.iterations;
  if (!ok || g.lambda == 0.0) {
    result->iterations = summe;
    return 0;
  }
  int last = 0;
  for (double c : {8.0, 4.0, 2.0, 1.0}) {
    const double s = 1.0 / (g.lambda * c);
    result->ebene = Dehnungsebene{g.ebene.theta, g.ebene.eps * s, g.ebene.kappa * s, g.ebene.psi * s};
    result->status = 1;
    Set_Vordehnungsskalierung(s);
    last = Calc_Gleichgewicht(q, F, par, faktor, result, 1);
    Set_Vordehnungsskalierung(1.0);
    summe += result->iterations;
    if (last) break;
  }
  result->iterations = summe;
  return last;
}

int Calc_Dehnungszustand_Fein(Querschnitt* q, const double kraefte[4], Dehnungsebene* ebene) {
  if (!kraefte || !ebene) return 0;
  const Schnittgroessen F{kraefte[0], kraefte[1], kraefte[2], kraefte[3]};
  const Iterationsparameter par{1e-6, 100};
  Gleichgewichtsergebnis r{};
  if (!Calc_Dehnungszustand_Iterativ(q, &F, 1.0, &par, &r, 0)) return 0;
  *ebene = r.ebene;
  return 1;
}

// ---- Ultimate plane along a direction ----

int Find_Grenzdehnung_Startwert(Querschnitt* q, const Schnittgroessen* F, Grenzdehnungsebene* out,
                                double faktor, double yr, double zr) {
  if (!q || !F || !out) return 0;
  const double N = F->N, myr = F->My - zr * F->N, mzr = F->Mz + yr * F->N;
  const double mr = std::hypot(myr, mzr);
  double p0 = 16.0;
  if (N != 0.0 || mr != 0.0) {
    const double alpha = std::atan2(N, mr) * 30.0 / kXsolmekIterPi;
    p0 = 16.0 + alpha;
    if (alpha > 4.0) p0 = 20.0;
    if (alpha < -15.0) p0 = 1.0;
  }
  // Two probes give the map from the curvature components to the moments.
  auto probe = [&](double th, double* col, bool cosinus) {
    const Grenzdehnungsebene g{th, p0};
    Dehnungsebene e{};
    Schnittgroessen s{};
    const double c = cosinus ? std::cos(th) : std::sin(th);
    if (!Calc_Grenzdehnungsebene(q, &g, &e) ||
        !Calc_Querschnitt_Schnittgroessen(q, &e, faktor, &s) || e.kappa * c == 0.0) {
      return false;
    }
    col[0] = (s.My - zr * s.N) / (e.kappa * c);
    col[1] = (s.Mz + yr * s.N) / (e.kappa * c);
    return true;
  };
  double a[2] = {1.0, 0.0}, b[2] = {0.0, 1.0};
  if (!probe(mzr < 0.0 ? 0.0 : kXsolmekIterPi, a, true)) a[0] = 1.0, a[1] = 0.0;
  if (!probe(myr < 0.0 ? -kXsolmekIterPi / 2 : kXsolmekIterPi / 2, b, false)) b[0] = 0.0, b[1] = 1.0;
  const double det = a[0] * b[1] - b[0] * a[1];
  double th0 = 0.0;
  if (det != 0.0) {
    const double ky = (myr * b[1] - b[0] * mzr) / det;
    const double kz = (a[0] * mzr - a[1] * myr) / det;
    th0 = std::atan2(kz, ky);
  } else if (mr != 0.0) {
    th0 = std::atan2(mzr, myr) + kXsolmekIterPi / 2;
  }
  auto cosinus = [&](double p) {
    const Grenzdehnungsebene g{th0, p};
    Schnittgroessen s{};
    if (!Calc_Grenzdehnungsebene_Schnittgroessen(q, &g, faktor, &s)) return -2.0;
    const double r[3] = {s.N, s.My, s.Mz}, f[3] = {F->N, F->My, F->Mz};
    const double l = std::sqrt(Norm2(r, 3) * Norm2(f, 3));
    return l > 0.0 ? Dot(r, f, 3) / l : -2.0;
  };
  double best = cosinus(p0), p = p0;
  if (best < 0.5) {
    const double step = N > 0.0 ? 0.5 : -0.5;
    const double up = p0 + step, down = p0 - step;
    const double cu = up >= 0.0 && up <= 33.0 ? cosinus(up) : -3.0;
    const double cd = down >= 0.0 && down <= 33.0 ? cosinus(down) : -3.0;
    double dir = 0.0, c = best;
    if (cu >= cd && cu > best) dir = step, c = cu;
    if (cd > cu && cd > best) dir = -step, c = cd;
    if (dir != 0.0) {
      p = p0 + dir;
      best = c;
      for (;;) {
        const double next = p + dir;
        if (next < 0.0 || next > 33.0) break;
        const double cn = cosinus(next);
        if (!(cn > best)) break;
        p = next;
        best = cn;
      }
    }
  }
  *out = Grenzdehnungsebene{th0, p};
  return 1;
}

int Calc_Grenzzustand_Richtung(Querschnitt* q, const Schnittgroessen* F,
                               const Iterationsparameter* par_in, double faktor, double yr,
                               double zr, Grenzlastergebnis* result, int flags, double u_ziel) {
  if (!q || !F || !result) return 0;
  result->status = 1;
  Update_Querschnitt(q, nullptr);
  const int n = Check_Querschnitt_Dehnungsfelder(q) ? 4 : 3;
  const Iterationsparameter& par = Par(par_in);
  U_Ziel_Guard u_guard(u_ziel);
  Dehnungsebene start = result->ebene;
  if (!(flags & 1)) {
    // The ψ adjustment of the start is left out: any start near the direction
    // of F serves the solve.
    start = Dehnungsebene{};
    Grenzdehnungsebene g{};
    Find_Grenzdehnung_Startwert(q, F, &g, faktor, yr, zr);
    Calc_Grenzdehnungsebene(q, &g, &start);
    start.psi = 0.0;
  }
  Solve_Guard guard;
  Ziel_Um_Punkt(q, *F, par, faktor, yr, zr);
  g_it.basis = false;
  double x[4], fvec[4];
  X_Aus_Ebene(start, x, n);
  int its = 0;
  const int code = Solve(Fcn_Grenzzustand_Richtung, n, x, fvec, par.tol, par.max_iter, &its);
  result->ebene = Ergebnis_Ebene(x, n);
  result->status = code + 1;
  Calc_Querschnitt_Schnittgroessen(q, &result->ebene, faktor, &result->R);
  const double f4[4] = {F->N, F->My, F->Mz, F->T};
  result->lambda = Lambda(f4, result->R, 4);
  result->residual = std::sqrt(Norm2(fvec, n));
  result->iterations = its;
  result->utilisation = g_it.u_ziel;
  return code == -1 ? 1 : 0;
}

int Calc_Grenzdehnung_Richtung(Querschnitt* q, const Schnittgroessen* F,
                               const Iterationsparameter* par_in, double faktor, double yr,
                               double zr, Grenzdehnungsergebnis* result, int flags) {
  if (!q || !F || !result) return 0;
  result->status = 1;
  const Iterationsparameter& par = Par(par_in);
  Grenzdehnungsebene start{result->theta, result->p};
  if (!(flags & 1)) Find_Grenzdehnung_Startwert(q, F, &start, faktor, yr, zr);
  Solve_Guard guard;
  Ziel_Um_Punkt(q, *F, par, faktor, yr, zr);
  Build_Richtungsbasis(g_it.ziel);
  double x[2] = {start.p, start.theta}, fvec[2];
  int its = 0;
  const int code = Solve(Fcn_Grenzdehnung_Richtung, 2, x, fvec, par.tol, par.max_iter, &its);
  result->p = x[0];
  result->theta = Normiert(x[1]);
  const Grenzdehnungsebene g{result->theta, result->p};
  Calc_Grenzdehnungsebene_Schnittgroessen(q, &g, faktor, &result->R);
  const double f3[4] = {F->N, F->My, F->Mz, 0.0};
  result->lambda = Lambda(f3, Schnittgroessen{result->R.N, result->R.My, result->R.Mz, 0.0}, 3);
  result->residual = std::sqrt(Norm2(fvec, 2));
  result->iterations = its;
  result->status = code + 1;
  return code == -1 ? 1 : 0;
}

// ---- Safety factor ----

namespace {

// Scaling steps of the safety search: the reference point (yr, zr) and k.
double Skalierung(Querschnitt* q, const Schnittgroessen* F, double faktor, double* yr, double* zr) {
  const double N = F->N, T = F->T;
  double Ns = std::fabs(N), Ts = std::fabs(T);
  double y = 0.0, z = 0.0;
  Schnittgroessen R0{};
  const Grenzdehnungsebene g0{0.0, N > 0.0 ? 33.0 : 0.0};
  if (Calc_Grenzdehnungsebene_Schnittgroessen(q, &g0, faktor, &R0)) {
    if (std::fabs(R0.N) > 1e-6 * std::hypot(R0.My, R0.Mz)) {
      y = -R0.Mz / R0.N;
      z = R0.My / R0.N;
    }
    Ns = std::max(Ns, std::fabs(R0.N));
    Ts = std::max(Ts, std::fabs(R0.T));
  }
  if (Check_Querschnitt_Dehnungsfelder(q)) {
    Dehnungsebene p{0.0, 0.0, 0.0, T < 0.0 ? 10.0 : -10.0};
    Ausnutzung a{};
    if (Calc_Querschnitt_Ausnutzung(q, &p, &a) && a.wert > 0.0) p.psi /= a.wert;
    Schnittgroessen s{};
    Calc_Querschnitt_Schnittgroessen(q, &p, faktor, &s);
    Ts = std::max(Ts, std::fabs(s.T));
  }
  const double myr = F->My - z * N, mzr = F->Mz + y * N;
  double Mys = std::fabs(myr), Mzs = std::fabs(mzr);
  Schnittgroessen s{};
  const Grenzdehnungsebene gy{myr < 0.0 ? -kXsolmekIterPi / 2 : kXsolmekIterPi / 2, 12.0};
  if (Calc_Grenzdehnungsebene_Schnittgroessen(q, &gy, faktor, &s)) {
    Mys = std::max(Mys, std::fabs(s.My - z * s.N));
  }
  const Grenzdehnungsebene gz{mzr < 0.0 ? 0.0 : kXsolmekIterPi, 12.0};
  if (Calc_Grenzdehnungsebene_Schnittgroessen(q, &gz, faktor, &s)) {
    Mzs = std::max(Mzs, std::fabs(s.Mz + y * s.N));
  }
  *yr = y;
  *zr = z;
  const double S = 0.001 * std::sqrt(Ns * Ns + Mys * Mys + Mzs * Mzs + Ts * Ts);
  const double f = std::sqrt(N * N + F->My * F->My + F->Mz * F->Mz + T * T);
  if (S <= f) return 1.0;
  if (f * 1e6 <= S) return 1e6;
  return S / f;
}

// Passes of the load-factor search.
constexpr int kXsolmekIterPasses = 100;

// The range [ta, tb] of a segment's variable t = (e − d0)·d6 over the strains
// from `unten` (−∞ for the first segment) to its bound; infinite ends stay
// infinite.
void Abschnitt_T(const Linienabschnitt& s, double unten, double* ta, double* tb) {
  double a = s.d6 == 0.0 ? 0.0 : (unten - s.d0) * s.d6;
  double b = (s.d1 - s.d0) * s.d6;
  if (a > b) std::swap(a, b);
  *ta = a, *tb = b;
}

// The segment's shape g at t, as the kernels evaluate it (σ = d4 + d5·g).
double Form_Wert(const Linienabschnitt& s, double t) {
  Linienabschnitt e = s;
  e.d0 = 0.0, e.d4 = 0.0, e.d5 = 1.0, e.d6 = 1.0;
  return solmek_internal::Spannung(&e, t, nullptr);
}

// The least and the greatest value of the shape over t in [ta, tb]; false
// where it is unbounded or undefined there (a pole, a root of a negative
// number) or of a kind not known here. Below t = 1 the shaped forms rise
// (the power law for n > 0, the third-degree one up to its pole at −∛2) or
// turn once (the rational one where (n − 2)·t + n = 0, the arc at 0); from
// t = 1 on they are 1.
bool Form_Bereich(const Linienabschnitt& s, double ta, double tb, double* gmin, double* gmax) {
  if (!(ta <= tb)) return false;
  if (s.form == -1 || s.form == 0) {
    *gmin = *gmax = 0.0;
    return true;
  }
  if (s.form == 1) {
    *gmin = ta, *gmax = tb;
    return true;
  }
  if (!std::isfinite(ta) || !std::isfinite(tb)) return false;
  const double n = s.d7;
  // The shaped forms are 1 from t = 1 on; the parabola goes on.
  const double te = s.form == 2 ? tb : std::min(tb, 1.0);
  const double ga = Form_Wert(s, ta), ge = Form_Wert(s, te);
  double lo = std::min(ga, ge), hi = std::max(ga, ge);
  if (s.form == 2) {
    if (ta < 1.0 && 1.0 < tb) hi = 1.0;  // (2 − t)·t at its top
  } else if (ta < 1.0) {
    if (s.form == 4) {
      // No pole: 1 + (n − 2)·t of one sign over the range, positive at 1.
      if (!(1.0 + (n - 2.0) * ta > 0.0 && 1.0 + (n - 2.0) * te > 0.0)) return false;
      const double tc = n == 2.0 ? 1.0 : -n / (n - 2.0);
      if (ta < tc && tc < te) lo = std::min(lo, Form_Wert(s, tc)), hi = std::max(hi, Form_Wert(s, tc));
    } else if (s.form == 5) {
      if (!(ta > -std::cbrt(2.0))) return false;
    } else if (s.form == 6) {
      if (!(ta >= -1.0)) return false;
      if (ta < 0.0 && 0.0 < te) lo = std::min(lo, 0.0);
    } else if (!(n > 0.0)) {
      return false;  // the power law falls for n <= 0
    }
  }
  if (!std::isfinite(lo) || !std::isfinite(hi)) return false;
  *gmin = lo, *gmax = hi;
  return true;
}

// True when the law gives no tension at any strain: every segment that is
// not empty lies at or below strain 0 and its stress d4 + d5·g stays at or
// below 0 over the strains it covers (from the largest bound before it),
// taken from the least or greatest value of its shape there.
bool Nur_Druck(const Spannungsdehnungslinie* l) {
  double unten = -std::numeric_limits<double>::infinity();
  for (int k = 0; k < l->anzahl; ++k) {
    const Linienabschnitt& s = l->abschnitte[k];
    if (s.form != -1 && unten < s.d1) {
      if (!(s.d1 <= 0.0)) return false;
      double ta, tb, gmin, gmax;
      Abschnitt_T(s, unten, &ta, &tb);
      if (!Form_Bereich(s, ta, tb, &gmin, &gmax)) return false;
      const double oben = s.d5 == 0.0 ? s.d4 : s.d4 + s.d5 * (s.d5 > 0.0 ? gmax : gmin);
      if (!(oben <= 0.0)) return false;
    }
    unten = std::max(unten, s.d1);
  }
  return true;
}

// The largest distance from (ys, zs) of the places where the group can have
// stress, or -1 when it has none (zero bar areas and thicknesses); -2 when
// the group is of a kind that could subtract stress (a hole, a negative
// area).
double Gruppe_Reichweite(const Querschnittsgruppe* g, const solmek_internal::Knoten_Lage& lage, double ys,
                         double zs) {
  double r = -1.0;
  auto weit = [&](const Querschnittsknoten* k, double zu) {
    if (!k) return;
    double y, z;
    lage.Punkt(k, &y, &z);
    r = std::max(r, std::hypot(y - ys, z - zs) + zu);
  };
  const int n = PtrArr_Count(g->elemente);
  switch (g->art) {
    case kPunktgruppe:
      for (int i = 0; i < n; ++i) {
        auto* b = static_cast<const Punktgruppe_Eintrag*>(g->elemente->items[i]);
        if (!b) continue;
        if (b->flaeche < 0.0 || std::isnan(b->flaeche)) return -2.0;
        if (b->flaeche > 0.0) weit(b->knoten, 0.0);
      }
      return r;
    case kLiniengruppe:
      for (int i = 0; i < n; ++i) {
        auto* e = static_cast<const Liniengruppe_Eintrag*>(g->elemente->items[i]);
        if (!e || !e->kante) continue;
        if (e->dicke < 0.0 || std::isnan(e->dicke)) return -2.0;
        if (e->dicke > 0.0) weit(e->kante->anf, 0.0), weit(e->kante->end, 0.0);
      }
      return r;
    case kFlaechengruppe:
      for (int i = 0; i < n; ++i) {
        auto* e = static_cast<const Querschnittskante*>(g->elemente->items[i]);
        if (e) weit(e->anf, 0.0), weit(e->end, 0.0);
      }
      return r;
    case kKreisgruppe:
      if (!(g->radius > 0.0)) return -2.0;
      weit(g->mitte, g->radius);
      return r;
    default:
      return -2.0;
  }
}

// Whether the three-point rule of the area kernel integrates the segment's
// stress exactly over the strains it covers, from `unten` to its bound: a
// polynomial of at most second degree there (the kernel weights it with at
// most cubics, which the rule takes exactly up to fifth degree), or the
// plateau that the shaped segments give from t = 1 on.
bool Abschnitt_Exakt(const Linienabschnitt& s, double unten) {
  if (!(unten < s.d1)) return true;  // covers nothing
  if (s.form == -1 || s.form == 0 || s.form == 1 || s.form == 2) return true;
  const double ta = (unten - s.d0) * s.d6, tb = (s.d1 - s.d0) * s.d6;
  if (ta >= 1.0 && tb >= 1.0) return true;
  if (!(ta <= 1.0 && tb <= 1.0)) return false;  // the bend at t = 1 inside
  const double n = s.d7;
  if (s.form == 4) return n == 2.0;
  if (s.form == 5 || s.form == 6) return false;
  return n == 0.0 || n == 1.0 || n == 2.0;  // the power law
}

// Whether the area kernel integrates the law exactly over every strain: a
// chord meets each segment from the largest bound before it (strains below
// the first one fall into it).
bool Linie_Exakt(const Spannungsdehnungslinie* l) {
  double unten = -std::numeric_limits<double>::infinity();
  for (int k = 0; k < l->anzahl; ++k) {
    if (!Abschnitt_Exakt(l->abschnitte[k], unten)) return false;
    unten = std::max(unten, l->abschnitte[k].d1);
  }
  return true;
}

// Whether the compressive stress s = −σ of a segment the rule does not take
// exactly is concave over the strains it covers (from `unten` to its
// bound), a finite range: the rising shapes concave below t = 1 (the power
// law for n >= 1, the rational one for n > 1 without its pole, the
// third-degree one above its pole) with d5 <= 0, which meet the plateau
// from t = 1 on without a kink upwards; the convex arc with d5 >= 0 short of
// its plateau.
bool Abschnitt_Konkav(const Linienabschnitt& s, double unten) {
  double ta, tb;
  Abschnitt_T(s, unten, &ta, &tb);
  if (!std::isfinite(ta) || !std::isfinite(tb)) return false;
  const double n = s.d7;
  switch (s.form) {
    case 4:
      return s.d5 <= 0.0 && n > 1.0 && 1.0 + (n - 2.0) * ta > 0.0 && 1.0 + (n - 2.0) * std::min(tb, 1.0) > 0.0;
    case 5:
      return s.d5 <= 0.0 && ta > -std::cbrt(2.0);
    case 6:
      return s.d5 >= 0.0 && ta >= -1.0 && tb <= 1.0;
    case -1:
    case 0:
    case 1:
    case 2:
      return true;  // exact
    default:
      return s.d5 <= 0.0 && n >= 1.0;
  }
}

// Whether every segment of the law the rule does not take exactly has a
// concave compressive stress (Abschnitt_Konkav).
bool Linie_Konkav(const Spannungsdehnungslinie* l) {
  double unten = -std::numeric_limits<double>::infinity();
  for (int k = 0; k < l->anzahl; ++k) {
    const Linienabschnitt& s = l->abschnitte[k];
    if (!Abschnitt_Exakt(s, unten) && !Abschnitt_Konkav(s, unten)) return false;
    unten = std::max(unten, s.d1);
  }
  return true;
}

// Whether the edges of an area group count every place of the plane once,
// more often or not at all, never negatively, whatever the system they are
// integrated in: they close up (every point starts as many edges as end
// there), and across each strip between the abscissae of the points and of
// the edges' crossings, the edges above a place add up to no less than 0
// (an edge to smaller y counts +1, one to larger y -1).
bool Flaeche_Nicht_Negativ(const Querschnittsgruppe* g, const solmek_internal::Knoten_Lage& lage) {
  struct Strecke {
    double ya, za, yb, zb;
  };
  std::vector<Strecke> s;
  std::vector<std::pair<double, double>> anf, end;
  for (int i = 0; i < PtrArr_Count(g->elemente); ++i) {
    auto* e = static_cast<const Querschnittskante*>(g->elemente->items[i]);
    if (!e || !e->anf || !e->end) continue;
    Strecke k;
    lage.Punkt(e->anf, &k.ya, &k.za);
    lage.Punkt(e->end, &k.yb, &k.zb);
    if (!std::isfinite(k.ya) || !std::isfinite(k.za) || !std::isfinite(k.yb) || !std::isfinite(k.zb)) {
      return false;
    }
    s.push_back(k);
    anf.emplace_back(k.ya, k.za);
    end.emplace_back(k.yb, k.zb);
  }
  std::sort(anf.begin(), anf.end());
  std::sort(end.begin(), end.end());
  if (anf != end) return false;
  auto h = [](const Strecke& k, double y) { return k.za + (k.zb - k.za) * (y - k.ya) / (k.yb - k.ya); };
  std::vector<double> ys;
  for (const Strecke& k : s) ys.push_back(k.ya), ys.push_back(k.yb);
  for (size_t i = 0; i < s.size(); ++i) {
    for (size_t j = i + 1; j < s.size(); ++j) {
      const Strecke &a = s[i], &b = s[j];
      if (a.ya == a.yb || b.ya == b.yb) continue;
      const double lo = std::max(std::min(a.ya, a.yb), std::min(b.ya, b.yb));
      const double hi = std::min(std::max(a.ya, a.yb), std::max(b.ya, b.yb));
      if (!(lo < hi)) continue;
      const double d_lo = h(a, lo) - h(b, lo), d_hi = h(a, hi) - h(b, hi);
      if ((d_lo < 0.0 && d_hi > 0.0) || (d_lo > 0.0 && d_hi < 0.0)) {
        ys.push_back(lo + (hi - lo) * (d_lo / (d_lo - d_hi)));
      }
    }
  }
  std::sort(ys.begin(), ys.end());
  std::vector<std::pair<double, int>> quer;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const double ym = ys[i] + (ys[i + 1] - ys[i]) / 2.0;
    if (!(ys[i] < ym && ym < ys[i + 1])) continue;
    quer.clear();
    for (const Strecke& k : s) {
      if (std::min(k.ya, k.yb) < ym && ym < std::max(k.ya, k.yb)) quer.emplace_back(h(k, ym), k.yb < k.ya ? 1 : -1);
    }
    std::sort(quer.begin(), quer.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    int summe = 0;
    for (size_t k = 0; k < quer.size(); ++k) {
      summe += quer[k].second;
      // Edges on one line count together.
      if (k + 1 < quer.size() && quer[k + 1].first == quer[k].first) continue;
      if (summe < 0) return false;
    }
  }
  return true;
}

// Whether the edges of an area group run once counterclockwise around a
// convex region that holds the system's origin inside (the point the area
// kernel hangs its trapezoids from, and turns the plane's direction about):
// then they count every place of the region once.
bool Konvex_Um_Ursprung(const Querschnittsgruppe* g, const solmek_internal::Knoten_Lage& lage) {
  const int n = PtrArr_Count(g->elemente);
  if (n < 3) return false;
  double ya0 = 0.0, za0 = 0.0, yv = 0.0, zv = 0.0, dy0 = 0.0, dz0 = 0.0, dyv = 0.0, dzv = 0.0;
  int ueber_achse = 0;
  for (int i = 0; i < n; ++i) {
    auto* e = static_cast<const Querschnittskante*>(g->elemente->items[i]);
    if (!e || !e->anf || !e->end) return false;
    double ya, za, yb, zb;
    lage.Punkt(e->anf, &ya, &za);
    lage.Punkt(e->end, &yb, &zb);
    const double dy = yb - ya, dz = zb - za;
    // The origin strictly left of every edge (so no edge is empty either).
    if (!(dy * -za - dz * -ya > 0.0)) return false;
    if (za <= 0.0 && zb > 0.0) ++ueber_achse;
    if (i == 0) {
      ya0 = ya, za0 = za, dy0 = dy, dz0 = dz;
    } else if (ya != yv || za != zv || !(dyv * dz - dzv * dy >= 0.0)) {
      return false;  // not one chain, edge after edge, turning left
    }
    yv = yb, zv = zb, dyv = dy, dzv = dz;
  }
  // Closed, and once around the origin: with the origin left of every edge
  // the chain crosses the axis upwards as often as it winds around it.
  return yv == ya0 && zv == za0 && dyv * dz0 - dzv * dy0 >= 0.0 && ueber_achse == 1;
}

// The reach about (ys, zs) of the resultants of an area group whose edges
// run once counterclockwise around a regular polygon of n >= 8 corners about
// the system's origin (radii and steps equal to 1e-12), for laws that give
// compression only with a concave compressive stress s on every segment the
// rule does not take exactly: R + |(ys, zs)|, R the circumradius; -1 for any
// other group. A Gauss point stands for s at its abscissa times the chord
// from the axis (through the origin along the plane's direction) to its
// edge, acting at the chord's middle, which lies within the circumcircle as
// the chord's end does. Where the axis crosses the region every point is
// compression; points of an upper and a lower edge that share a piece add
// up to chords of the region. Beyond the point X where the axis leaves the
// polygon lies only the corner V (all lie on one circle), and unshared there
// are only the last pieces of V's edges: of the one VU the axis crosses only
// the first point may be tension T, its chord at most (1/2 − g1)/(1/2)·|zV|
// as X lies at most halfway from V (g1 = 1/2 − √15/10). The piece of the
// other, VL, starts with it and is longer, its chords at least |zV|, and a
// concave s >= 0 keeps at its first two points at least s at T's abscissa
// times the share of the piece left: they give C >= 2.45·T. The sum acts
// where each of those two points moves by τ times its way from T's point,
// τ = T/(C − T) < 1: inwards along the axis and out to at most (1 + τ)/2 of
// its edge's depth, within the circle.
double Regelmaessig_Reichweite(const Querschnittsgruppe* g, const solmek_internal::Knoten_Lage& lage, double ys,
                               double zs) {
  const int n = PtrArr_Count(g->elemente);
  if (n < 8 || !Konvex_Um_Ursprung(g, lage)) return -1.0;
  const double schritt = kXsolmekIterZweiPi / n;
  double R = 0.0, r0 = 0.0;
  for (int i = 0; i < n; ++i) {
    auto* e = static_cast<const Querschnittskante*>(g->elemente->items[i]);
    double ya, za, yb, zb;
    lage.Punkt(e->anf, &ya, &za);
    lage.Punkt(e->end, &yb, &zb);
    const double r = std::hypot(ya, za);
    if (i == 0) r0 = r;
    if (!(std::fabs(r - r0) <= 1e-12 * r0)) return -1.0;
    if (!(std::fabs(std::atan2(ya * zb - za * yb, ya * yb + za * zb) - schritt) <= 1e-12)) return -1.0;
    R = std::max(R, r);
  }
  return R + std::hypot(ys, zs);
}

// A failed pass without a start plane in which the section answered nowhere
// (every resultant and tangent it met was zero): its iterate depends on its
// start plane and its target alone, not on the level.
struct Stumme_Passe {
  bool da = false;
  Dehnungsebene start{};
  double ziel[4] = {};
  int iterationen = 0, status = 0;
};

// After a failed pass without a start plane: true when it and the pass
// before were silent alike (same start plane, target, iterations and code).
// Every later pass only divides the level by 4 again, which leaves the
// elastic start plane and the weighted target unchanged as long as the
// loads stay normal numbers, so each would fail alike.
bool Stumm_Wiederholt(Stumme_Passe& stumm, int pass, double f, const Schnittgroessen& Fs) {
  if (g_it.gg_antwort) {
    stumm.da = false;
    return false;
  }
  const bool gleich = stumm.da && std::memcmp(&stumm.start, &g_it.gg_start, sizeof stumm.start) == 0 &&
                      std::memcmp(stumm.ziel, g_it.gg_ziel, sizeof stumm.ziel) == 0 &&
                      stumm.iterationen == g_it.gg_iterationen && stumm.status == g_it.gg_status;
  stumm.da = true;
  stumm.start = g_it.gg_start;
  std::copy(g_it.gg_ziel, g_it.gg_ziel + 4, stumm.ziel);
  stumm.iterationen = g_it.gg_iterationen;
  stumm.status = g_it.gg_status;
  if (!gleich) return false;
  const double f_letzt = std::ldexp(f, -2 * (kXsolmekIterPasses - 1 - pass));
  for (double c : {Fs.N, Fs.My, Fs.Mz, Fs.T})
    if (c != 0.0 && !(std::fabs(c) * f_letzt > 1e-100)) return false;
  return true;
}

}  // namespace

// No equilibrium solve of the load-factor search can converge at
// any level: the section gives compression only (every law without tension,
// one area or circle group at most, nothing that subtracts), so its
// resultants about the centroid satisfy |M| <= rho |N| with N <= 0; and the
// weighted target lies farther than ten times the tolerance from that cone.
// The weights scale with 1/f, so this distance is the same at every level f.
// The cone holds for the resultants as the kernels integrate them: bars,
// walls and circles sum stresses at points of the section with positive
// weights. An area group sums trapezoids hung from the system's axis, which
// add up to the region counted as its edges wind around it where the rule
// integrates the law exactly: its laws must be ones it integrates exactly,
// and its edges bound a region counted nowhere negatively (a convex one
// around the origin counts every place once). With other laws the
// trapezoids' errors need not cancel beyond the points where the axis leaves
// the region, and only a regular polygon about the origin with laws of
// concave compressive stress is kept, as Regelmaessig_Reichweite shows.
bool Gleichgewicht_Unerreichbar(Querschnitt* q, const Schnittgroessen& Fs, double faktor,
                                const Iterationsparameter& par) {
  if (g_it.zaehlen || Get_Querschnitt_Materialfaktoren(nullptr) || Check_Querschnitt_Dehnungsfelder(q)) {
    return false;
  }
  Querschnittswerte w{};
  if (!Calc_Querschnittswerte(q, kQwAlle, 3, &w) || !(w.A > 0.0)) return false;
  const solmek_internal::Knoten_Lage lage(q);
  double rho = 0.0;
  int flaechen = 0;
  const Querschnittsgruppe* streifen = nullptr;  // exact, its counting for the strips to show
  for (int i = 0; i < PtrArr_Count(q->gruppen); ++i) {
    auto* g = static_cast<const Querschnittsgruppe*>(q->gruppen->items[i]);
    if (!g || !g->linie) continue;
    const Spannungsdehnungslinie* l = g->linie;
    double fk = Linien_Typ(l) == 2 && g->auswertung.optionen != 0 ? faktor : 1.0;
    fk *= g->auswertung.faktor;
    if (fk == 0.0) continue;
    double r = Gruppe_Reichweite(g, lage, w.ys, w.zs);
    if (r == -1.0) continue;
    if (r < 0.0 || !(fk > 0.0) || !Nur_Druck(l)) return false;
    const bool mit_bezug = l->bezug && l->bezug != l && l->bezugswert != 0.0;
    if (mit_bezug && (!(fk * l->bezugswert > 0.0) || !Nur_Druck(l->bezug))) return false;
    if (g->art == kFlaechengruppe || g->art == kKreisgruppe) ++flaechen;
    if (g->art == kFlaechengruppe) {
      if (Linie_Exakt(l) && (!mit_bezug || Linie_Exakt(l->bezug))) {
        if (!Konvex_Um_Ursprung(g, lage)) streifen = g;
      } else {
        r = Regelmaessig_Reichweite(g, lage, w.ys, w.zs);
        if (r < 0.0 || !Linie_Konkav(l) || (mit_bezug && !Linie_Konkav(l->bezug))) return false;
      }
    }
    rho = std::max(rho, r);
  }
  if (flaechen > 1 || !std::isfinite(rho)) return false;
  // The weights the level's solve gives its target (the module's own are
  // left as they are).
  double gewichte[4];
  std::copy(g_it.w, g_it.w + 4, gewichte);
  const double f4[4] = {Fs.N, Fs.My, Fs.Mz, Fs.T};
  Set_Iterationsgewichte(w, f4);
  const double wn = g_it.w[0], wm = g_it.w[1];
  std::copy(gewichte, gewichte + 4, g_it.w);
  double r[4];
  Referiert(Fs, w.ys, w.zs, r);
  // In the plane of N and |M|, weighted: the cone is the wedge between the
  // rays (-1, 0) and (-1, c).
  const double u = wn * r[0], v = wm * std::hypot(r[1], r[2]);
  const double c = rho * wm / wn;
  if (!std::isfinite(u) || !std::isfinite(v) || !std::isfinite(c)) return false;
  if (u <= 0.0 && v <= -c * u) return false;
  const double n = std::hypot(1.0, c);
  const double dy = -1.0 / n, dz = c / n;
  const double t = u * dy + v * dz;
  const double d = t > 0.0 ? std::hypot(u - t * dy, v - t * dz) : std::hypot(u, v);
  if (!(d > 10.0 * par.tol)) return false;
  return !streifen || Flaeche_Nicht_Negativ(streifen, lage);
}

int Calc_Grenzlastfaktor(Querschnitt* q, const Schnittgroessen* F, double faktor,
                         const Iterationsparameter* par, Grenzlastergebnis* result, int flags,
                         double u_ziel) {
  if (!q || !F || !result) return 0;
  result->lambda = -1.0;
  double yr = 0.0, zr = 0.0;
  const double k = Skalierung(q, F, faktor, &yr, &zr);
  const Schnittgroessen Fs{k * F->N, k * F->My, k * F->Mz, k * F->T};
  int summe = 0;
  int ok = 0;
  auto fertig = [&](int r) {
    result->iterations = summe;
    result->lambda *= k;
    return r;
  };

  // Direct solve on the free plane.
  ok = Calc_Grenzzustand_Richtung(q, &Fs, par, faktor, yr, zr, result, flags, u_ziel);
  summe += result->iterations;
  if (ok && result->lambda >= 0.0) return fertig(1);
  double f = 1.0, r_lim = 0.1;
  if (!ok && result->lambda > 0.0 && result->residual < 0.1) {
    f = result->lambda / 2.0;
    r_lim = result->residual;
  }

  // Over the ultimate planes.
  if (!(flags & 6)) {
    U_Ziel_Guard u_guard(u_ziel);
    Grenzdehnungsergebnis gd{};
    const int gok = Calc_Grenzdehnung_Richtung(q, &Fs, par, faktor, yr, zr, &gd, flags & ~1);
    summe += gd.iterations;
    if (gok && gd.lambda >= 0.0) {
      const Grenzdehnungsebene g{gd.theta, gd.p};
      Dehnungsebene S{};
      Calc_Grenzdehnungsebene(q, &g, &S);
      bool u_ok;
      const double u = Ausnutzung_Von(q, S, &u_ok);
      if (u_ok && std::fabs(u - 1.0) <= 0.001) {
        result->ebene = S;
        result->R = gd.R;
        result->residual = gd.residual;
        result->lambda = gd.lambda;
        result->status = 0;
        result->utilisation = u;
        return fertig(1);
      }
    } else if (!gok && gd.lambda > 0.0 && gd.residual < r_lim) {
      f = gd.lambda / 2.0;
    }
  }

  if (flags & 2) return fertig(0);
  // A section that gives compression only cannot balance forces outside its
  // cone at any level: every pass would fail.
  if (Gleichgewicht_Unerreichbar(q, Fs, faktor, Par(par))) return fertig(0);
  // Load-factor search with one equilibrium solve per level.
  double f_lo = -1, f_hi = -1, u_lo = -1, u_hi = -1, r_lo = 0;
  Dehnungsebene S_lo{}, S_hi{};
  bool nah = false;
  Stumme_Passe stumm;
  Startwerte_Guard startwerte;
  for (int pass = 0; pass < kXsolmekIterPasses; ++pass) {
    Gleichgewichtsergebnis ge{};
    int sflags = 0;
    if (f_lo > 0 && f_hi > 0) {
      Curvature_Mix(S_lo, S_hi, (f - f_lo) / (f_hi - f_lo), &ge.ebene);
      sflags = 1;
    } else if (f_lo > 0) {
      ge.ebene = Skaliert(S_lo, f / f_lo);
      sflags = 1;
    } else if (f_hi > 0) {
      ge.ebene = Skaliert(S_hi, f / f_hi);
      sflags = 1;
    }
    const Schnittgroessen Ff{f * Fs.N, f * Fs.My, f * Fs.Mz, f * Fs.T};
    const int gok = sflags == 0 && Wiederhole_Gescheitert(q, Ff, faktor, Par(par), &ge)
                        ? 0
                        : Calc_Gleichgewicht(q, &Ff, par, faktor, &ge, sflags);
    summe += ge.iterations;
    if (!gok) {
      if (sflags == 0 && Stumm_Wiederholt(stumm, pass, f, Fs)) {
        // The remaining passes would repeat this one: count their iterations.
        summe += (kXsolmekIterPasses - 1 - pass) * ge.iterations;
        break;
      }
      f = f_lo > 0 ? f / 4.0 + 0.75 * f_lo : f / 4.0;
      continue;
    }
    bool u_ok;
    const double u = Ausnutzung_Von(q, ge.ebene, &u_ok);
    if (u_ok) {
      if (std::fabs(u_ziel - u) <= 3.0 * u_ziel) nah = true;
      if (u <= u_ziel) {
        f_lo = f, S_lo = ge.ebene, u_lo = u, r_lo = ge.residual;
      } else {
        f_hi = f, S_hi = ge.ebene, u_hi = u;
      }
    }
    if (nah) {
      result->ebene = ge.ebene;
      const int dok = Calc_Grenzzustand_Richtung(q, &Fs, par, faktor, yr, zr, result, flags | 1, u_ziel);
      summe += result->iterations;
      if (dok && result->lambda >= 0.0) return fertig(1);
    }
    if (!u_ok) continue;
    if (f_hi < 0) {
      if (f_lo < 0 || u_lo <= 0.0) {
        f = 2.0 * f;
      } else {
        const double neu = f_lo * u_ziel / u_lo;
        f = neu > f ? neu : 1.25 * f;
      }
    } else if (f_lo < 0) {
      const double neu = f_hi * u_ziel / u_hi;
      f = neu < f ? neu : 0.75 * f;
    } else {
      if (f_hi - f_lo < 0.01 * f_lo || u_ziel - u_lo < 0.01 * u_ziel) break;
      f = f_lo + (u_ziel - u_lo) / (u_hi - u_lo) * (f_hi - f_lo);
    }
  }
  if (f_lo < 0) return fertig(0);
  result->ebene = S_lo;
  Calc_Querschnitt_Schnittgroessen(q, &S_lo, faktor, &result->R);
  const double f4[4] = {Fs.N, Fs.My, Fs.Mz, Fs.T};
  const double r4[4] = {result->R.N, result->R.My, result->R.Mz, result->R.T};
  const double ff = Dot(f4, f4, 4);
  result->lambda = ff > 0 ? Dot(f4, r4, 4) / ff : 0.0;
  result->status = 0;
  result->residual = r_lo;
  result->utilisation = u_lo;
  return fertig(1);
}

int Calc_Sicherheit(Querschnitt* q, const Schnittgroessen* F, double faktor,
                    const Iterationsparameter* par, Grenzlastergebnis* result, int flags) {
  return Calc_Grenzlastfaktor(q, F, faktor, par, result, flags, 1.0);
}

int Calc_Grenzdehnung_Skaliert(Querschnitt* q, const Schnittgroessen* F, double faktor,
                               const Iterationsparameter* par, Grenzdehnungsergebnis* result,
                               int flags) {
  if (!q || !F || !result) return 0;
  double yr = 0.0, zr = 0.0;
  const double k = Skalierung(q, F, faktor, &yr, &zr);
  const Schnittgroessen Fs{k * F->N, k * F->My, k * F->Mz, k * F->T};
  const int ok = Calc_Grenzdehnung_Richtung(q, &Fs, par, faktor, yr, zr, result, flags);
  result->lambda *= k;
  return ok;
}

double Sicherheitsbeiwert_DIN1045(double es) {
  const double b = es * 0.11666666666666665;
  if (b > 0.35) return 1.75;
  if (b < 0.0) return 2.1;
  return 2.1 - b;
}

int Calc_Sicherheitsbeiwert_DIN1045(Querschnitt* q, const Dehnungsebene* ebene, double gamma,
                                    double* gamma_out, Dehnungsbereich* bereich) {
  if (!q || !ebene) {
    if (gamma_out) *gamma_out = gamma;
    return 0;
  }
  Dehnungsbereich b{};
  if (gamma <= 0.0 || bereich) Calc_Querschnitt_Dehnungsbereich(q, ebene, &b);
  if (bereich) *bereich = b;
  if (gamma_out) *gamma_out = gamma > 0.0 ? gamma : Sicherheitsbeiwert_DIN1045(b.stahl_max);
  return 1;
}
