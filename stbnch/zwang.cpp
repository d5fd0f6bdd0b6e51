// Minimum reinforcement against restraint cracking, up to four positions.
#include <algorithm>
#include <cmath>

#include "material/ctools.h"
#include "material/stbmat.h"
#include "material/stbwerte.h"
#include "nad/nadec2.h"
#include "nad/normflag.h"
#include "stbnch/riss.h"
#include "stbnch/riss_internal.h"

namespace {

using namespace riss_internal;

constexpr double kZwangKlein = 1.1920929e-07;
constexpr double kGS[2] = {0.2, 0.5};   // Schießl g by restraint
constexpr double kKcS[2] = {0.5, 1.0};  // Schießl kc
constexpr double kGN[2] = {0.22, 0.5};  // Noakowski g
constexpr double kK0[2] = {0.4, 1.0};   // kc of DIN 1045 (1988)

// ÖNORM B 4700: ratio (%) by bar diameter for wk 0.30 and 0.15 mm.
constexpr double kZ30Ds[10] = {3, 6, 8, 10, 12, 14, 16, 20, 24, 32};
constexpr double kZ30[10] = {0.18, 0.24, 0.27, 0.30, 0.32, 0.34, 0.36, 0.40, 0.44, 0.50};
constexpr double kZ15Ds[10] = {2, 4, 6, 8, 10, 12, 14, 16, 20, 24};
constexpr double kZ15[10] = {0.25, 0.31, 0.36, 0.40, 0.44, 0.48, 0.51, 0.54, 0.59, 0.64};

// One position's values.
struct Position {
  double ds, es, fy, d, wk, sigma_n;
  double rho = 0, act = 0, kc = 0, ac_eff = 0;
  bool berechnet = false;
};

// Linear between (x1, y1) and (x2, y2) at x.
double Linear(double x1, double y1, double x2, double y2, double x) {
  double y;
  Interpolate_Linear(x1, y1, x2, y2, x, &y);
  return y;
}

// Interpolation in a row of ascending diameters; false at or above the last.
bool Tabelle_Z(const double* ds_werte, const double* rho_werte, double ds, double* rho) {
  if (ds >= ds_werte[9]) return false;
  if (ds < ds_werte[0]) {
    *rho = rho_werte[0];
    return true;
  }
  for (int j = 0; j < 9; ++j) {
    if (ds < ds_werte[j + 1]) {
      *rho = Linear(ds_werte[j], rho_werte[j], ds_werte[j + 1], rho_werte[j + 1], ds);
      return true;
    }
  }
  return false;
}

// The factor r_f of the effective tension depth by r = h/d of the annex.
double Rf(double r) {
  if (r > 60) return 5.0;
  if (r > 10) return (r - 10) * 0.05 + 2.5;
  return 0.25 * r;
}

// The column pair of an EN table row bracketing the diameter: index of the
// first column; -1 at or above the row's last value.
int Spalte_Fuer_Durchmesser(const double* zeile, double ds) {
  if (ds >= zeile[11]) return -1;
  if (ds < zeile[1]) return 0;
  for (int j = 1; j < 11; ++j) {
    if (ds < zeile[j + 1]) return j;
  }
  return -1;
}

// Admissible steel stress of table EC for the diameter; false when none.
bool En_Stahlspannung(double w, double ds, double* sigma) {
  int za, zb;
  if (w > 40) {
    za = zb = 0;
  } else if (w < 10) {
    za = zb = 3;
  } else {
    za = zb = -1;
    for (int j = 0; j < 4; ++j) {
      if (std::fabs(w - kEcWk[j]) <= 0.01) za = zb = j;
    }
    for (int j = 0; za < 0 && j < 3; ++j) {
      if (w < kEcWk[j] && w > kEcWk[j + 1]) za = j, zb = j + 1;
    }
  }
  const int ca = Spalte_Fuer_Durchmesser(kEc[za], ds), cb = Spalte_Fuer_Durchmesser(kEc[zb], ds);
  if (ca < 0 || cb < 0) return false;
  if (za == zb) {
    *sigma = Linear(kEc[za][ca], kEcSigma[ca], kEc[za][ca + 1], kEcSigma[ca + 1], ds);
    return true;
  }
  double y = ds;
  return Interpolate_Bilinear(kEcWk[za], kEc[za][ca], kEc[za][ca + 1], kEcSigma[ca], kEcSigma[ca + 1],
                              kEcWk[zb], kEc[zb][cb], kEc[zb][cb + 1], kEcSigma[cb], kEcSigma[cb + 1], w,
                              sigma, &y, 1) != 0;
}

// Depth of the tension zone of a face under bending restraint by the older
// codes: the zero of the stress from f at the face through σN at the
// centroid (distance a from the face), limited to the depth. A force at or
// above the cracking force stretches the whole depth, the limit from below.
double Zwang_Zugtiefe(double f, double sigma_n, double a, double h) {
  if (sigma_n >= f) return h;
  return std::clamp(f / (f - sigma_n) * a, 0.0, h);
}

// Tension zone of the newer codes (families 1 and 4): depth, A_ct and kc.
void Zugzone(const Mindestbewehrung_Eingabe* e, int i, double fct, Position& p, double* t) {
  const bool oben = i % 2 == 1;
  double sm;
  if (oben) {
    *t = p.sigma_n >= fct ? e->h_z : fct / (fct - p.sigma_n) * e->z_s;
    sm = fct + (p.sigma_n - fct) * e->h_halbe / e->z_s;
  } else {
    *t = p.sigma_n >= fct ? e->h_z : fct / (fct - p.sigma_n) * (e->h_z - e->z_s);
    sm = fct + (e->h_z - e->h_halbe) * (fct - p.sigma_n) / (e->z_s - e->h_z);
  }
  *t = std::min(*t, e->h);
  if (e->zwangart == 1) {
    p.kc = 1.0;
  } else {
    const double k_1 = sm < 0 ? 1.5 * e->h / std::min(e->h, 100.0) : 2.0 / 3.0;
    p.kc = std::min(0.4 * (1 + sm / (k_1 * fct)), 1.0);
  }
  p.act = e->b * *t;
  if (p.sigma_n > fct - 0.001) p.act /= 2;
}

// The rules divide by Es·wk, fy, fct and σs: a position with a divisor that
// is not positive fails with -1.
bool Zwang_Teiler_Fehlt(Position& p, double x) {
  if (Teiler(x)) return false;
  p.rho = -1, p.berechnet = true;
  return true;
}

// One computation: the record, what every method reads of it, and the
// positions.
struct Zwang_Lauf {
  Mindestbewehrung_Eingabe* e;
  const Stbmat* m;
  int n, fam, v;
  int art = 0;  // 0 or 1 once the method runs
  bool zentrisch = false;
  double fc = 0, fctm = 0, kt = 0, k1 = 0, A_ct0 = 0;
  int verbund = 0;
  bool empfohlen = false;
  double k4 = 0;
  Position pos[4] = {};
};

// Nominal strength, the positions' bars, depths, crack widths and normal
// stresses, and the annex parameters.
void Zwang_Vorbereiten(Zwang_Lauf& z) {
  Mindestbewehrung_Eingabe* e = z.e;
  const Stbmat* m = z.m;
  z.art = e->zwangart;
  z.zentrisch = z.art == 1;
  if (z.v == 2 || z.v == 3 || z.fam == 0 || z.fam == 3) {
    z.fc = Get_Nennfestigkeit_Riss(m, z.fam, z.v);
    if (z.fam != 3 && e->mindestzugfestigkeit && e->k_zt > 0.999 && z.fc < 35) z.fc = 35;
  }
  z.fctm = m->beton[0].fctm;
  const int kurz = e->kurzfristige_last != 0;
  z.verbund = e->verbund != 0;
  z.kt = kKt[kurz], z.k1 = kK1[z.verbund];
  const double d_pos[4] = {e->d_pos0, e->d_pos1, e->d_pos2, e->d_pos3};
  z.A_ct0 = e->b * e->h;
  for (int i = 0; i < z.n; ++i) {
    const int eintrag = e->querschnittstyp >= 5 && e->querschnittstyp <= 7 && i % 2 == 1 && m->n_bewehrung > 1 ? 1 : 0;
    Position& p = z.pos[i];
    p.ds = e->ds[i];
    p.es = m->bewehrung[eintrag].es;
    p.fy = m->bewehrung[eintrag].fyk;
    p.d = d_pos[i];
    p.wk = i % 2 == 0 ? e->wk_gerade : e->wk_ungerade;
    p.sigma_n = e->a_c > 0 ? 10 * e->zwangkraft[i] / e->a_c : 0.0;
  }
  EC2_Params standard;
  const EC2_Params* params = m->nad_ec2;
  if (!params) {
    Init_EC2_Params(&standard);
    params = &standard;
  }
  z.empfohlen = params->variant == 0;
  z.k4 = params->k4_crack;
}

// Method 2 (Schießl).
void Zwang_Schiessl(Zwang_Lauf& z) {
  Mindestbewehrung_Eingabe* e = z.e;
  const int art = z.art;
  double k = 1.0;
  if (!e->zwang_ausserhalb) {
    const double t = std::min(e->b, e->h);
    k = t <= 30 ? 0.8 : (t >= 80 ? 0.6 : (30 - t) * 0.004 + 0.8);
  }
  const double fct = 0.3 * e->k_zt * std::pow(z.fc, 2.0 / 3.0) * k;
  const double g = kGS[art];
  const double u = -25 * g * fct;
  const double A_ct0 = z.A_ct0;
  for (int i = 0; i < z.n; ++i) {
    Position& p = z.pos[i];
    if (p.ds < 0.001) continue;
    if (Zwang_Teiler_Fehlt(p, p.es * p.wk) || Zwang_Teiler_Fehlt(p, A_ct0)) continue;
    const double h_e = std::min(0.5 * e->h, 2.5 * p.d);
    p.act = A_ct0;
    const double D = u * u - p.ds * (k / A_ct0) * (-5.0 / 17.0) * kKcS[art] * z.k1 * g * fct * p.wk * p.es * h_e * e->b;
    if (D >= 0) {
      p.rho = (std::sqrt(D) - u) * 0.85 / (p.wk * p.es);
      if (z.fam == 0 && p.rho > kZwangKlein && 0.8 / g * p.fy < fct / p.rho) {
        if (Zwang_Teiler_Fehlt(p, p.fy)) continue;
        p.rho = fct / (0.8 / g * p.fy);
      }
      p.kc = kKcS[art];
    }
    p.berechnet = true;
  }
  e->fct_eff = fct, e->k = k;
}

// Method 3 (Noakowski).
void Zwang_Noakowski(Zwang_Lauf& z) {
  Mindestbewehrung_Eingabe* e = z.e;
  const double a = kNoakA[z.verbund], b = kNoakB[z.verbund];
  const double P = std::pow(z.fc + 5, 2.0 / 3.0);
  double kd = 1.0;
  if (!e->zwang_ausserhalb) kd = 0.002 * e->h <= 0.19999999999999996 ? 0.85 - 0.002 * e->h : 0.65;
  const double K = z.zentrisch ? 0.6 : (2.6 + 0.24 * e->h) / (0.4 * e->h + 1);
  const double sigma_ct = K * kd * P * 0.46 * e->k_zt;
  for (int i = 0; i < z.n; ++i) {
    Position& p = z.pos[i];
    if (p.ds < 0.001) continue;
    if (Zwang_Teiler_Fehlt(p, p.es * p.wk)) continue;
    p.act = z.A_ct0;
    const double X = std::pow(2.046 / (p.wk * p.es), b);
    p.rho = sigma_ct * kGN[z.art] * std::pow(p.ds * X / P, 1 / (a + b));
    p.kc = kGN[z.art];
    p.berechnet = true;
  }
  e->fct_eff = sigma_ct, e->k = kd;
}

// ÖNORM B 4700 (family 3): the ratio from table Z.
void Zwang_Oenorm(Zwang_Lauf& z) {
  Mindestbewehrung_Eingabe* e = z.e;
  const bool zentrisch = z.zentrisch;
  const double fct = e->k_zt * z.fctm;
  double k = 1.0;
  if (!e->zwang_ausserhalb) k = e->h <= 30 ? 0.8 : (e->h >= 80 ? 0.6 : (30 - e->h) * 0.004 + 0.8);
  for (int i = 0; i < z.n; ++i) {
    Position& p = z.pos[i];
    if (p.ds < 0.001) continue;
    double w = 100 * p.wk;
    if (std::fabs(w - 15) <= 0.01) w = 15;
    if (std::fabs(w - 30) <= 0.01) w = 30;
    double f = 1;
    if (!zentrisch) {
      if (Zwang_Teiler_Fehlt(p, fct)) continue;
      const double t = Zwang_Zugtiefe(fct, p.sigma_n, i % 2 ? e->z_s : e->h_z - e->z_s, e->h);
      p.act = e->b * t;
      if (p.d > 0.001) f = std::max(1.0, t / (5 * p.d));
    } else {
      p.act = z.A_ct0 / 2;
      if (p.d > 0.001) f = std::max(0.5, e->h / (10 * p.d));
    }
    double ds = p.ds / f;
    if (z.fc > 30) ds *= z.fc / 30;
    p.kc = f;
    double r30 = 0, r15 = 0, ratio;
    const bool ok30 = w == 15 || Tabelle_Z(kZ30Ds, kZ30, ds, &r30);
    const bool ok15 = w == 30 || Tabelle_Z(kZ15Ds, kZ15, ds, &r15);
    p.berechnet = true;
    if (!ok30 || !ok15) {
      p.rho = -6;
      continue;
    }
    ratio = w == 30 ? r30 : (w == 15 ? r15 : Linear(30, r30, 15, r15, w));
    p.rho = ratio * std::sqrt(e->k_zt) * (zentrisch ? 2 : 1) * k / 100;
  }
  e->fct_eff = fct, e->k = k;
}

// One position of the newer codes (families 1 and 4) after its tension zone
// of depth t: the ratio by the code's rule.
void Zwang_Neu_Position(Zwang_Lauf& z, Position& p, double fct, double k, double t, int ausgabe) {
  Mindestbewehrung_Eingabe* e = z.e;
  const int fam = z.fam, v = z.v;
  const bool zentrisch = z.zentrisch, empfohlen = z.empfohlen;
  const double kt = z.kt, k1 = z.k1;
  const double w = 100 * p.wk;
  // r_f by h/d (twice for central restraint).
  auto rf_von = [&](double d) {
    if (d <= 0.001) return 2.5;
    return Rf((zentrisch ? 2 : 1) * e->h / d);
  };
  if (fam == 4 && v == 1) {
    double ds = p.ds * 2.9 / fct;
    if (e->b * p.d > 0.001) {
      const double r_f = empfohlen ? 2.5 : rf_von(p.d);
      double ac = r_f * e->b * p.d;
      const double h_s = zentrisch ? t / 2 : t / 3;
      if (h_s > 0.001 && h_s < 2.5 * p.d) ac = e->b * h_s;
      if (ac > 0) ds /= std::max(1.0, (1 - kt) * k * p.kc * p.act / ac);
      p.ac_eff = ac;
    }
    double sigma;
    if (empfohlen) {
      if (!En_Stahlspannung(w, ds, &sigma)) {
        p.rho = -6;
        return;
      }
    } else {
      sigma = std::sqrt(0.174 * p.es * w / ds);
    }
    if (Zwang_Teiler_Fehlt(p, sigma)) return;
    p.rho = p.kc * k * fct / sigma;
    if (!empfohlen && zentrisch && p.d > 0.001 && p.act > 0.001) {
      if (Zwang_Teiler_Fehlt(p, p.fy)) return;
      const double ac = rf_von(p.d) * e->b * p.d;
      const double as1 = fct * ac / std::sqrt(0.174 * p.es * w * fct / (2.9 * p.ds));
      const double as2 = k * fct * p.act / p.fy;
      p.rho = std::min(p.rho * p.act, std::max(as1, as2)) / p.act;
      p.ac_eff = ac;
    }
  } else if (fam == 4) {
    const double h_s = zentrisch ? t / 2 : t / 3;
    const double k2 = empfohlen ? (zentrisch ? k1 : 0.5 * k1) : 1.0;
    const double r_f = empfohlen ? 2.5 : rf_von(p.d);
    double ac = r_f * e->b * p.d;
    if (h_s > 0.001 && h_s < 2.5 * p.d) ac = e->b * h_s;
    if (!zentrisch) ac = std::min(ac, p.act / 2);
    const double as2 = k2 * z.k4 * fct * ac * p.ds * (p.kc * fct * p.act - kt * fct * ac) / (fct * p.es * p.wk);
    p.rho = p.act > 0 ? (as2 > 0 ? std::sqrt(as2) : 0.0) / p.act : 0.0;
    p.ac_eff = ac;
  } else if (v == 1) {
    double ds = p.ds * 3.0 / fct;
    double ac = 0;
    if (e->b * p.d > 0.001) {
      const double r_f = rf_von(p.d);
      double h_e = r_f * p.d;
      if (t / 2 > 0.001 && t / 2 < r_f * p.d) h_e = t / 2;
      ac = e->b * h_e;
      if (ac > 0) ds /= std::max(1.0, (1 - kt) * k * p.kc * p.act / ac);
    }
    p.rho = p.kc * k * fct * std::sqrt(ds / (18 * p.es * p.wk));
    if (ausgabe == 0 && zentrisch && p.act > 0.001) {
      if (Zwang_Teiler_Fehlt(p, p.fy)) return;
      const double as1 = ac * fct / std::sqrt(18 * p.es * p.wk * fct / (3.0 * p.ds));
      const double as2 = k * fct * p.act / p.fy;
      p.rho = std::min(p.rho * p.act, std::max(as1, as2)) / p.act;
    }
    p.ac_eff = ac;
  } else {
    const double r_f = p.d > 0.001 ? rf_von(p.d) : 2.5;
    double ac = t / 2 > 0.001 ? e->b * std::min(r_f * p.d, t / 2) : r_f * e->b * p.d;
    if (!zentrisch) ac = std::min(ac, p.act / 2);
    const double f_cr = p.kc * k * fct * p.act, f_e = std::min(f_cr, fct * ac);
    const double as2 = (f_cr - kt * f_e) * f_e * p.ds / (3.6 * fct * p.es * p.wk);
    p.rho = p.act > 0 ? (as2 > 0 ? std::sqrt(as2) : 0.0) / p.act : 0.0;
    p.ac_eff = ac;
  }
  if (e->langsam_erhaertend && (fam == 4 || ausgabe == 0)) p.rho *= 0.85;
}

// The newer codes (families 4 and 1): fct, k, then per position its
// tension zone and ratio.
void Zwang_Neu(Zwang_Lauf& z) {
  Mindestbewehrung_Eingabe* e = z.e;
  const Stbmat* m = z.m;
  const int fam = z.fam;
  double fct = e->k_zt * z.fctm;
  if (e->mindestzugfestigkeit && e->k_zt > 0.999) {
    fct = std::max(fct, Get_Betonbeiwert_k(m->neue_norm, m->beton[0].leichtbeton));
  }
  const double t_k = e->heff_nulllinie == 0 ? std::min(e->b, e->h) : e->h;
  double k;
  if (fam == 4 && z.empfohlen) {
    k = e->h <= 30 ? 1.0 : (e->h >= 80 ? 0.65 : (30 - e->h) * 0.007 + 1.0);
  } else if (e->zwang_ausserhalb) {
    k = 1.0;
  } else if (fam == 4) {
    k = 0.8 * (t_k <= 30 ? 1.0 : (t_k >= 80 ? 0.65 : (30 - t_k) * 0.007 + 1.0));
  } else {
    k = t_k <= 30 ? 0.8 : (t_k >= 80 ? 0.5 : (30 - t_k) * 0.006 + 0.8);
  }
  const int ausgabe = Get_Norm_Edition_Flag();
  for (int i = 0; i < z.n; ++i) {
    Position& p = z.pos[i];
    if (p.ds < 0.001) continue;
    if (Zwang_Teiler_Fehlt(p, fct) || Zwang_Teiler_Fehlt(p, p.es * p.wk)) continue;
    // fct − σN divides only while the force leaves part of the section
    // without tension; a force at or above the cracking force stretches
    // all of it.
    if (p.sigma_n < fct && Zwang_Teiler_Fehlt(p, fct - p.sigma_n)) continue;
    double t;
    Zugzone(e, i, fct, p, &t);
    p.berechnet = true;
    Zwang_Neu_Position(z, p, fct, k, t, ausgabe);
  }
  e->fct_eff = fct, e->k = k;
}

// DIN 1045 (1988); without an environment row the code has no table.
void Zwang_Din88(Zwang_Lauf& z) {
  Mindestbewehrung_Eingabe* e = z.e;
  const int zeile = D88_Zeile(e->umweltzeile);
  const double fc23 = std::pow(z.fc, 2.0 / 3.0);
  const double beta = e->k_zt * fc23 * 0.25;
  for (int i = 0; i < z.n; ++i) {
    Position& p = z.pos[i];
    if (p.ds < 0.001) continue;
    p.berechnet = true;
    if (zeile < 0) {
      p.rho = -6;
      continue;
    }
    if (!z.zentrisch) {
      if (Zwang_Teiler_Fehlt(p, beta)) continue;
      p.act = e->b * Zwang_Zugtiefe(beta, p.sigma_n, i % 2 ? e->z_s : e->h_z - e->z_s, e->h);
    } else {
      p.act = z.A_ct0 / 2;
    }
    double ds = p.ds;
    if (beta < 2.1) {
      if (Zwang_Teiler_Fehlt(p, e->k_zt * fc23)) continue;
      ds *= 8.4 / (e->k_zt * fc23);
    }
    if (p.d > 0.001) ds /= std::max(1.0, e->h / (10 * p.d));
    const double* row = kD88[zeile];
    double sigma;
    if (ds >= row[7]) {
      p.rho = -6;
      continue;
    }
    if (ds < row[0]) {
      sigma = 500;
    } else {
      int j = 0;
      while (j < 6 && ds >= row[j + 1]) ++j;
      sigma = Linear(row[j], kD88Sigma[j], row[j + 1], kD88Sigma[j + 1], ds);
    }
    p.rho = kK0[z.art] * beta / sigma;
    p.kc = kK0[z.art];
  }
  e->fct_eff = beta, e->k = 0.83;
}

// The positions' areas into the record; a failed position's code ends it
// in as_min[0].
void Zwang_Ergebnis(const Zwang_Lauf& z) {
  Mindestbewehrung_Eingabe* e = z.e;
  for (int i = 0; i < z.n; ++i) {
    const Position& p = z.pos[i];
    if (!p.berechnet) continue;
    if (p.rho < -kZwangKlein) {
      e->as_min[0] = p.rho;
      return;
    }
    e->as_min[i] = p.act > 0.001 ? p.act * p.rho : 0.0;
    if (z.v != 2 && z.v != 3) {
      e->act[i] = p.act;
      e->ac_eff[i] = p.ac_eff;
    }
    e->kc[i] = p.kc;
  }
}

}  // namespace

int Calc_Mindestbewehrung_Zwang(Mindestbewehrung_Eingabe* e) {
  const int n = std::clamp(e->anzahl, 0, 4);
  const Stbmat* m = e->material;
  auto leeren = [&] {
    for (int i = 0; i < n; ++i) e->act[i] = e->kc[i] = e->ac_eff[i] = 0;
    e->fct_eff = e->k = 0;
  };
  if (!m || !m->beton || m->n_beton < 1 || !m->bewehrung || m->n_bewehrung < 1) {
    leeren();
    if (n > 0) e->as_min[0] = -1;
    return 0;
  }
  const int fam = Get_Normfamilie(m);
  const int v = e->verfahren;
  if (m->bewehrung[0].art == kStahlGFK && v == 1) {
    leeren();
    e->as_min[0] = -1;
    return 0;
  }
  if (e->zwangart > 1 || v == 0) {
    leeren();
    return 1;
  }
  if (v < 0 || v > 4) {
    for (int i = 0; i < n; ++i) e->as_min[i] = 0;
    return 1;
  }
  leeren();
  for (int i = 0; i < n; ++i) e->as_min[i] = 0;
  Zwang_Lauf z{e, m, n, fam, v};
  Zwang_Vorbereiten(z);
  if (v == 2)
    Zwang_Schiessl(z);
  else if (v == 3)
    Zwang_Noakowski(z);
  else if (fam == 3)
    Zwang_Oenorm(z);
  else if (fam == 4 || fam == 1)
    Zwang_Neu(z);
  else
    Zwang_Din88(z);
  Zwang_Ergebnis(z);
  return 1;
}
