// Crack control of the biaxial engine: the limit diameters of the table of
// EN 1992-1-1, the crack-width design of the corner or side groups by the
// code's tables and formulas, and the minimum crack reinforcement of the
// edge zones.
#include <algorithm>
#include <cmath>
#include <memory>

#include "material/ctools.h"
#include "material/stbnamen.h"
#include "nad/nadec2.h"
#include "stbnch/calc_21.h"
#include "stbnch/calc_21_gebrauch.h"
#include "stbnch/riss.h"
#include "stbnch/riss_internal.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_zustand.h"

namespace {

// Rows by wk 0.4, 0.3, 0.2, 0.1 mm; columns by the steel stress [MN/m²];
// 0 no value.
constexpr double kRissSpannung[12] = {450, 400, 360, 320, 280, 240, 200, 160, 120, 90, 60, 30};
constexpr double kRissWk[4] = {0.4, 0.3, 0.2, 0.1};
constexpr double kRissDurchmesser[4][12] = {
    {6, 8, 10, 12, 16, 20, 32, 40, 40, 40, 40, 40},
    {5, 6, 8, 10, 12, 16, 25, 32, 40, 40, 40, 40},
    {0, 4, 5, 6, 8, 12, 16, 25, 32, 40, 40, 40},
    {0, 0, 4, 5, 6, 8, 10, 12, 16, 25, 32, 40},
};

}  // namespace

int Calc21_Grenzdurchmesser_EC2(double wk, double sigma, double* ds, double* wachsen) {
  *ds = 0.0;
  *wachsen = 1.0;
  if (sigma > kRissSpannung[0]) {
    *wachsen = std::max(sigma / kRissSpannung[0], 1.001);
    return 1;
  }
  // The two rows around wk (one row when wk is on a row or beyond them).
  const double w = wk * 100.0;
  int r1 = 0, r2 = 0;
  if (w >= 40.0 - 0.01) {
    r1 = r2 = 0;
  } else if (w <= 10.0 + 0.01) {
    r1 = r2 = 3;
  } else {
    for (int r = 0; r < 4; ++r)
      if (std::fabs(w - kRissWk[r] * 100.0) <= 0.01) r1 = r2 = r;
    if (r1 == 0 && r2 == 0)
      for (int r = 0; r < 3; ++r)
        if (w < kRissWk[r] * 100.0 && w > kRissWk[r + 1] * 100.0) r1 = r, r2 = r + 1;
  }
  // The stress interval; below the last column the last value.
  int j = 10;
  for (int i = 0; i < 11; ++i)
    if (sigma <= kRissSpannung[i] && sigma > kRissSpannung[i + 1]) {
      j = i;
      break;
    }
  const double s = std::max(sigma, kRissSpannung[11]);
  for (int r : {r1, r2})
    if (kRissDurchmesser[r][j] == 0.0 || kRissDurchmesser[r][j + 1] == 0.0) {
      *wachsen = std::max(sigma / kRissSpannung[j + 1], 1.001);
      return 1;
    }
  double q = s, p = 0.0;
  if (!Interpolate_Bilinear(kRissWk[r1] * 100.0, kRissSpannung[j], kRissSpannung[j + 1], kRissDurchmesser[r1][j],
                            kRissDurchmesser[r1][j + 1], kRissWk[r2] * 100.0, kRissSpannung[j],
                            kRissSpannung[j + 1], kRissDurchmesser[r2][j], kRissDurchmesser[r2][j + 1],
                            std::clamp(w, 10.0, 40.0), &p, &q, 1))
    return 2;
  *ds = p;
  return 0;
}

namespace {

using namespace riss_internal;

constexpr double kRissGross = 3.4028234663852886e38;

// The standard kind of the crack rules: 0 DIN 1045 (7.88), 4 EN 1992-1-1
// and the bridge code, 3 ÖNORM B 4700, 1 DIN 1045-1.
int Calc21Riss_Norm(const Stbmat& m) {
  if (!m.neue_norm) return 0;
  if (m.ec2 || m.ec2_bruecke) return 4;
  return m.oenorm ? 3 : 1;
}

// The bar spacing of the old standard's row at the limit diameter f: the
// diameters rise along the row; before the first the first value, beyond
// the last the last.
double Calc21Riss_Abstand(const double* durchmesser, const double* abstand, double f) {
  if (f < durchmesser[0]) return abstand[0];
  for (int i = 0; i + 1 < 8; ++i) {
    if (f >= durchmesser[i + 1]) continue;
    if (durchmesser[i + 1] - durchmesser[i] < 1e-9) return abstand[i + 1];
    double y = 0.0;
    Interpolate_Linear(durchmesser[i], abstand[i], durchmesser[i + 1], abstand[i + 1], f, &y);
    return y;
  }
  return abstand[7];
}

// ÖNORM B 4700 table of one crack width at the ratio rho [%] and the steel
// stress sigma: linear in both between the rows and columns around them
// (below the first ratio row the line of the first two rows goes on).
double Calc21Riss_Oenorm_Tabelle(const double (*t)[8], double rho, double sigma) {
  int c = 6;
  for (int j = 0; j < 7; ++j)
    if (sigma > kOeSigma[j + 1]) {
      c = j;
      break;
    }
  int z = 5;
  for (int j = 0; j < 5; ++j)
    if (rho < kOeRho[j + 1]) {
      z = j;
      break;
    }
  const double rho2 = z == 5 ? kOeRho[5] + 1.0 : kOeRho[z + 1];
  double a = 0.0, b = 0.0, f = 0.0;
  Interpolate_Linear(kOeSigma[c], t[z][c], kOeSigma[c + 1], t[z][c + 1], sigma, &a);
  Interpolate_Linear(kOeSigma[c], t[z + 1][c], kOeSigma[c + 1], t[z + 1][c + 1], sigma, &b);
  Interpolate_Linear(kOeRho[z], a, rho2, b, rho, &f);
  return f;
}

// One crack-control design: the record, the state of the section, the
// constants of the code and the combinations, and what the passes hand on.
struct Calc21Riss_Lauf {
  Calc21_Daten* d;
  Stbmat& m;
  Calc21_Gebrauch& g;
  double* eingabe;
  Querschnitt_Zustand* z;
  int K, n, verfahren;
  double Es = 0, Ecm = 0, b = 0, h = 0;  // [cm]
  // Per group: cover, length and depth of its side; corner covers.
  double c[4] = {}, w_seite[4] = {}, v_seite[4] = {}, c_ecke[4] = {};
  int dauer = 0, verbund = 0;
  double kt = 0, k1 = 0, ktf = 0, fct_eff = 0, beta_w = 0, wk = 0;
  const EC2_Params* nad = nullptr;
  bool empfohlen = false;
  double Ac = 0;
  const Calc21_Lastfall* lf = nullptr;
  int n_lf = 0;
  double faktor = 1.0;
  bool eigene = false;  // the record's own combinations
  int schalter = 0;
  int s_erster[kC21Gruppen] = {}, s_anzahl[kC21Gruppen] = {};
  int status = 0;
  double kc = 0.0;
};

// What one pass finds: the groups' largest steel stresses, the governing
// combination, the effective tension areas and the formulas' tensile
// strengths.
struct Calc21Riss_Durchgang_Werte {
  double sigma[kC21Gruppen] = {};
  double S = -kRissGross, eps = -kRissGross;
  int massgebend = -1;
  double Aeff[4] = {}, schnitt[3] = {};
  double P = 0, fct_formel = 0, summe_A = 0;
  double F[kC21Gruppen] = {};
};

// The code's constants, the combinations and the points of every group.
void Calc21Riss_Vorbereiten(Calc21Riss_Lauf& r, const Calc21_Lastliste* lasten) {
  Calc21_Daten* d = r.d;
  Stbmat& m = r.m;
  const Stbmat_Beton& beton = m.beton[0];
  r.Es = m.bewehrung[0].es, r.Ecm = beton.ecm;
  const double b = r.b = d->form == kC21T ? std::min(d->bw, d->b_o) : d->bw;
  const double h = r.h = d->h;
  const double c[4] = {d->d_u, d->d_l, d->d_o, d->d_r};
  const double w_seite[4] = {b, h, b, h}, v_seite[4] = {h, b, h, b};
  const double c_ecke[4] = {(d->d_u + d->d_r) / 2, (d->d_u + d->d_l) / 2, (d->d_l + d->d_o) / 2,
                            (d->d_r + d->d_o) / 2};
  std::copy(c, c + 4, r.c);
  std::copy(w_seite, w_seite + 4, r.w_seite);
  std::copy(v_seite, v_seite + 4, r.v_seite);
  std::copy(c_ecke, c_ecke + 4, r.c_ecke);
  r.dauer = d->riss_lastdauer ? 1 : 0, r.verbund = d->riss_verbund ? 1 : 0;
  r.kt = kKt[r.dauer], r.k1 = kK1[r.verbund];
  // An unset factor of the tensile strength is the plain fctm.
  r.ktf = d->riss_ktf > 0.001 ? d->riss_ktf : 1.0;
  r.fct_eff = r.ktf * beton.fctm;
  r.beta_w = Get_Nennfestigkeit_Riss(&m, r.K, r.verfahren);
  r.wk = d->riss_wk;
  r.nad = m.nad_ec2;
  r.empfohlen = !r.nad || r.nad->variant == 0;
  r.Ac = d->a_brutto;
  r.lf = d->riss == 1 ? d->lastfaelle : lasten ? lasten->lastfaelle : nullptr;
  r.n_lf = d->riss == 1 ? d->n_lastfaelle : lasten ? lasten->n : 0;
  r.eigene = d->riss == 1;
  r.faktor = r.eigene ? Get_Calc21_Modul()->gebrauchsfaktor : 1.0;
  r.schalter = d->riss_iteration;
  for (int k = 0; k < r.n; ++k) Calc21_Punkte(r.g.q, Calc21_Bewehrungsgruppe(r.g, k), &r.s_erster[k], &r.s_anzahl[k]);
}

// The forces of combination i: in a serviceability-only run an own
// combination with its switch set adds its second part, and the service
// factor scales the own combinations.
void Calc21Riss_Kraefte(const Calc21Riss_Lauf& r, int i, double F[3]) {
  const Calc21_Lastfall& l = r.lf[i];
  const bool zweiter = r.eigene && r.d->art == 4 && l.w[4] > 0.001;
  for (int j = 0; j < 3; ++j) F[j] = (l.w[1 + j] + (zweiter ? l.w[5 + j] : 0.0)) * r.faktor;
}

// Step 2.2 and 2.3: the strain state of every combination, the groups'
// largest stresses and the governing combination; false when the pass ends
// the crack-width part (a failed state, or nothing in tension).
bool Calc21Riss_Spannungen(Calc21Riss_Lauf& r, Calc21Riss_Durchgang_Werte& w) {
  Calc21_Daten* d = r.d;
  const Stbmat& m = r.m;
  Calc21_Gebrauch& g = r.g;
  const Querschnitt_Zustand* z = r.z;
  const int n = r.n;
  double* sigma = w.sigma;
  std::fill(sigma, sigma + kC21Gruppen, -kRissGross);
  for (int i = 0; i < r.n_lf; ++i) {
    double F[3];
    Calc21Riss_Kraefte(r, i, F);
    if (std::fabs(F[0]) < 0.001 && std::fabs(F[1]) < 0.001 && std::fabs(F[2]) < 0.001) {
      // Not analysed: it counts with zero stresses and strains.
      w.eps = std::max(w.eps, 0.0);
      for (int k = 0; k < n; ++k) sigma[k] = std::max(sigma[k], 0.0);
      continue;
    }
    const int s = Calc21_Zustand_Suchen(g, F, r.schalter != 0, false);
    if (s != 0) {
      if (s != 1) r.status = s;
      return false;
    }
    w.eps = std::max(w.eps, z->extreme[3]);
    for (int k = 0; k < n; ++k) {
      for (int j = r.s_erster[k]; j < r.s_erster[k] + r.s_anzahl[k] && j < kZustandPunkte; ++j)
        sigma[k] = std::max(sigma[k], z->spannungen[j]);
      if (g.A[k] >= 0.001 && d->gruppen[k].ds >= 0.001 && sigma[k] > w.S) w.S = sigma[k], w.massgebend = i;
    }
  }
  for (int k = 0; k < n; ++k) {
    const double ft = m.bewehrung[std::min(k, m.n_bewehrung - 1)].ftk;
    sigma[k] = std::clamp(sigma[k] * 0.001, -ft, ft);
  }
  w.S *= 0.001;
  if (r.verfahren == 1 && r.K == 0)
    for (int e = 0; e < m.n_bewehrung; ++e) w.S = std::min(w.S, 0.8 * m.bewehrung[e].fyk);
  if (r.verfahren == 0) {
    if (w.eps < 1e-5) {
      for (int k = 0; k < n; ++k) d->gruppen_ergebnis2[k][0] = w.eps;
      return false;
    }
  } else if (w.S < 0.001 || w.massgebend < 0) {
    for (int k = 0; k < n; ++k) d->gruppen_ergebnis2[k][0] = sigma[k];
    return false;
  }
  return true;
}

// Step 2.4: tension zone of the governing combination and the effective
// areas; false when the crack-width part ends.
bool Calc21Riss_Wirksame_Flaechen(Calc21Riss_Lauf& r, int durchgang, Calc21Riss_Durchgang_Werte& w) {
  Calc21_Daten* d = r.d;
  Querschnitt_Zustand* z = r.z;
  const int n = r.n, verfahren = r.verfahren;
  const double b = r.b, h = r.h;
  double* Aeff = w.Aeff;
  if (verfahren == 1 && r.K == 3) {
    for (int k = 0; k < n; ++k) Aeff[k] = b * h / n;
    return true;
  }
  if (verfahren == 0) return true;
  double F[3];
  Calc21Riss_Kraefte(r, w.massgebend, F);
  if (std::fabs(F[0]) < 0.001 && std::fabs(F[1]) < 0.001 && std::fabs(F[2]) < 0.001) return false;
  std::copy(F, F + 3, w.schnitt);
  double* E = r.eingabe;
  E[0] = F[0], E[1] = F[1], E[2] = F[2], E[3] = E[4] = E[5] = 0.0;
  if (!Calc_Querschnitt_Zustand(2, E, z)) {
    r.status = 4;
    return false;
  }
  if (std::fabs(z->kraefte[0]) < kC21Null && std::fabs(z->kraefte[1]) < kC21Null &&
      std::fabs(z->kraefte[2]) < kC21Null) {
    r.g.A[0] = kC21MarkeZustand;
    return false;
  }
  const double emin = z->extreme[1], emax = z->extreme[2];
  bool zug = true;
  if (emin >= -kC21Null && emax > kC21Null) r.kc = 1.0;
  else if (emin < -kC21Null && emax > kC21Null) r.kc = 0.5;
  else zug = false;
  if (!zug && durchgang == 0) return false;
  const bool my = std::fabs(F[1]) >= 0.001, mz = std::fabs(F[2]) >= 0.001;
  double hyr = 2.4 * d->d_r, hyl = 2.4 * d->d_l, hzb = 2.4 * d->d_u, hzt = 2.4 * d->d_o;
  if (r.kc == 1.0) {
    hyr = std::min(hyr, b / 2), hyl = std::min(hyl, b / 2);
    hzb = std::min(hzb, h / 2), hzt = std::min(hzt, h / 2);
    if (my == mz) {
      Aeff[0] = 0.25 * (b * hzb + h * hyr), Aeff[1] = 0.25 * (b * hzb + h * hyl);
      Aeff[2] = 0.25 * (h * hyl + b * hzt), Aeff[3] = 0.25 * (h * hyr + b * hzt);
    } else if (mz) {
      Aeff[0] = Aeff[1] = h / 2 * hyr, Aeff[2] = Aeff[3] = h / 2 * hyl;
    } else {
      Aeff[0] = Aeff[1] = b / 2 * hzb, Aeff[2] = Aeff[3] = b / 2 * hzt;
    }
  } else {
    const double bq = verfahren == 2 ? b / 4 : b, hq = verfahren == 2 ? h / 4 : h;
    hyr = std::min(hyr, bq), hyl = std::min(hyl, bq);
    hzb = std::min(hzb, hq), hzt = std::min(hzt, 0.3 * h);
    if (my == mz) {
      const double rb = std::max(h / 2 - hzb, 0.0), rt = std::max(h / 2 - hzt, 0.0);
      Aeff[0] = rb * hyr + b / 2 * hzb, Aeff[1] = rb * hyl + b / 2 * hzb;
      Aeff[2] = rt * hyl + b / 2 * hzt, Aeff[3] = rt * hyr + b / 2 * hzt;
    } else if (mz) {
      Aeff[0] = Aeff[1] = h / 2 * hyr, Aeff[2] = Aeff[3] = h / 2 * hyl;
    } else {
      Aeff[0] = Aeff[1] = b / 2 * hzb, Aeff[2] = Aeff[3] = b / 2 * hzt;
    }
  }
  return true;
}

// The crack-width formulas' tensile strengths of the section.
void Calc21Riss_Formelwerte(const Calc21Riss_Lauf& r, Calc21Riss_Durchgang_Werte& w) {
  const double h = r.h, ktf = r.ktf, beta_w = r.beta_w;
  w.P = std::pow(beta_w + 5.0, 2.0 / 3.0);
  w.fct_formel = 0.0;
  if (r.verfahren == 2) {
    w.fct_formel = 0.24 * ktf * std::pow(beta_w, 2.0 / 3.0);
  } else if (r.verfahren == 3) {
    const double a20 = 6.0 * (0.24 * h + 2.6) / (0.4 * h + 1.0);
    const double hn = h * std::fabs(w.schnitt[0]) * 0.01;
    double kv = hn > 0.001 ? 0.0 : a20 / 6.0;
    if (hn > 0.001) {
      const double psi = std::hypot(w.schnitt[1], w.schnitt[2]) / hn;
      kv = (a20 * psi + 0.6) / (6.0 * psi + 1.0);
    }
    if (r.kc == 1.0) kv = 0.6;
    w.fct_formel = kv * w.P * ktf * 0.46 * std::max(0.85 - 0.002 * h, 0.65);
  }
  w.summe_A = 0.0;
  for (int k = 0; k < r.n; ++k) w.summe_A += r.g.A[k];
}

// How the limit diameter of a group ends: the next group, the end of the
// pass with a marker, or the pass started again with the group grown.
enum class Calc21Riss_Gruppe_Ende { Weiter, Abbruch, Neu_Starten };

// Step 2.5: the limit diameter of group k by the method, and its factor
// F_k.
Calc21Riss_Gruppe_Ende Calc21Riss_Grenzdurchmesser(Calc21Riss_Lauf& r, Calc21Riss_Durchgang_Werte& w, int k) {
  Calc21_Daten* d = r.d;
  Calc21_Gebrauch& g = r.g;
  const int n = r.n, verfahren = r.verfahren, K = r.K;
  const double Es = r.Es, Ecm = r.Ecm, wk = r.wk, kt = r.kt, ktf = r.ktf, fct_eff = r.fct_eff, Ac = r.Ac;
  const double* Aeff = w.Aeff;
  double* F = w.F;
  const double kc = r.kc;
  double* slot = d->gruppen_ergebnis2[k];
  const double ds = d->gruppen[k].ds, s = w.sigma[k];
  // The limit strain too asks only the groups in tension.
  const bool geht = ds > 0.0 && s >= 0.001 && (verfahren == 0 || Aeff[k] >= 0.001);
  if (!geht) {
    slot[0] = slot[1] = slot[2] = slot[3] = 0.0;
    return Calc21Riss_Gruppe_Ende::Weiter;
  }
  const int j = (k + 3) % 4;  // the previous corner or side
  const double mu = n * 0.00005 / Ac * g.A[k];  // share of the gross area per group
  double f = 0.0, breite = 0.0;
  if (verfahren == 0) {
    F[k] = d->riss_dehnung > 0.0 ? w.eps / d->riss_dehnung : 0.0;
    slot[0] = w.eps;
    return Calc21Riss_Gruppe_Ende::Weiter;
  }
  if (verfahren == 1 && K == 1) {
    d->ergebnis[kC21ErgRissFct] = fct_eff;
    f = 18.0 * wk * Es / (s * s);
    if (Aeff[k] > 0.001) f *= std::max(fct_eff, g.A[k] / Aeff[k] * (1.0 - kt) * s) / 3.0;
  } else if (verfahren == 1 && K == 4) {
    d->ergebnis[kC21ErgRissFct] = fct_eff;
    if (r.empfohlen) {
      double wachsen = 1.0;
      const int e = Calc21_Grenzdurchmesser_EC2(wk, s, &f, &wachsen);
      if (e == 2) {
        g.A[0] = kC21MarkeLinear;
        return Calc21Riss_Gruppe_Ende::Abbruch;
      }
      if (e == 1) {
        g.A[k] = std::min(g.A[k] * wachsen, d->gruppen[k].as_max);
        return Calc21Riss_Gruppe_Ende::Neu_Starten;
      }
    } else {
      f = 0.174 * (100.0 * wk) * Es / (s * s);
    }
    f *= fct_eff / 2.9;
    if (Aeff[k] > 0.001 && fct_eff > 0.0)
      f *= std::max(fct_eff, g.A[k] / Aeff[k] * (1.0 - kt) * s) / fct_eff;
  } else if (verfahren == 1 && K == 0) {
    const int zeile = std::max(D88_Zeile(d->riss_klasse), 0);
    const double* reihe = kD88[zeile];
    int i = 0;
    while (i < 8 && kD88Sigma[i] >= s) ++i;
    if (i == 0) {
      F[k] = s * 0.002;  // beyond the table
      return Calc21Riss_Gruppe_Ende::Weiter;
    }
    double ecke = 1.0;
    if (r.c[k] > 0.001 && r.c[j] > 0.001 && w.summe_A > 0.0)
      ecke = std::max(1.0, (r.v_seite[j] / r.c[j] + r.v_seite[k] / r.c[k]) * g.A[k] * 0.1 / w.summe_A);
    if (i == 8) {
      f = std::sqrt(ktf) * reihe[7] * ecke;
      if (f < ds) {
        g.A[0] = kC21MarkeLinear;
        return Calc21Riss_Gruppe_Ende::Abbruch;
      }
    } else {
      Interpolate_Linear(kD88Sigma[i - 1], reihe[i - 1], kD88Sigma[i], reihe[i], w.S, &f);
      f *= std::sqrt(ktf) * ecke;
    }
    slot[3] = Calc21Riss_Abstand(reihe, kS88[zeile], f);
  } else if (verfahren == 1 && K == 3) {
    double wo = 100.0 * wk;
    if (std::fabs(wo - 15.0) <= 0.01) wo = 15.0;
    if (std::fabs(wo - 30.0) <= 0.01) wo = 30.0;
    if (s > 380.0 || (wo != 30.0 && s > 340.0)) {
      F[k] = s / (s > 380.0 ? 380.0 : 340.0);
      return Calc21Riss_Gruppe_Ende::Weiter;
    }
    const double rho = 100.0 * g.A[k] / Aeff[k];
    if (wo == 15.0) {
      f = Calc21Riss_Oenorm_Tabelle(kOe15, rho, s);
    } else {
      f = Calc21Riss_Oenorm_Tabelle(kOe30, rho, s);
      if (wo != 30.0) Interpolate_Linear(30.0, f, 15.0, Calc21Riss_Oenorm_Tabelle(kOe15, rho, s), wo, &f);
    }
    f *= std::sqrt(ktf);
    if (r.c[k] > 0.001 && r.c[j] > 0.001)
      f *= std::max(0.5, Aeff[k] / (1.25 * (r.c[j] * r.w_seite[j] + r.c[k] * r.w_seite[k])));
  } else if (verfahren == 2) {
    d->ergebnis[kC21ErgRissFct] = w.fct_formel;
    const double Fz = w.fct_formel * (kc == 1.0 ? 0.5 : 0.2);
    const double a = 2.0 * Ac * 10000.0 / n;
    double rho = g.A[k] / a, ssr = s, q = 1.0;
    if (rho > kC21Null) {
      ssr = Fz / rho, q = a / Aeff[k];
      if (ssr > s) rho = Fz / s, ssr = s;
      if (ssr < 0.001) ssr = s, q = 1.0;
    }
    const double rr = std::min(0.6, ssr * ssr * kBeta2[r.dauer] * kBeta1[r.verbund] / (s * s));
    const double kp = Es / (1.7 * s * (1.0 - rr));
    const double dd = 0.25 * r.k1 * kc;
    f = (wk * kp - 50.0) * rho * q / dd;
    if (rho * q > kC21Null) breite = (dd * ds / (rho * q) + 50.0) / kp;
    slot[2] = ssr;
  } else if (verfahren == 3) {
    d->ergebnis[kC21ErgRissFct] = w.fct_formel;
    double ssr = mu > kC21Null ? w.fct_formel * (kc == 1.0 ? 0.5 : 0.22) / mu : kRissGross;
    double beta = 1.0;
    if (s < ssr) {
      ssr = s;
    } else {
      beta = 0.75;
      if (ssr < 0.001) ssr = s;
    }
    const double kp = Es / (4.65 * beta), delta = s - 0.56 * beta * ssr;
    const double p1 = kNoakA[r.verbund], p2 = kNoakB[r.verbund];
    if (delta > 0.001) {
      f = std::pow(ssr, -p1) * std::pow(kp * wk / delta, p2) * w.P;
      breite = delta / kp * std::pow(std::pow(ssr, p1) * ds / w.P, 1.0 / p2);
    } else {
      f = 60.0;  // the bond takes the whole stress: no crack width
    }
    slot[2] = ssr;
  } else if (verfahren == 4) {
    d->ergebnis[kC21ErgRissFct] = fct_eff;
    if (mu <= kC21Null) return Calc21Riss_Gruppe_Ende::Weiter;
    double rho = g.A[k] / Aeff[k];
    const double d1 = fct_eff / rho * kt * (rho * Es / Ecm + 1.0);
    const double dd = std::max(s - d1, (1.0 - kt) * s);
    if (K == 4) {
      const double cc = std::min(r.c_ecke[k] - 0.05 * ds, 3.0);
      const double k3 = r.nad ? r.nad->k3_crack : 3.4, k4 = r.nad ? r.nad->k4_crack : 0.425;
      if (r.empfohlen) {
        f = (wk * Es / dd - 10.0 * k3 * cc) * rho / (kc * r.k1 * k4);
      } else {
        rho = std::max(rho, fct_eff / s);
        f = (wk * Es / dd - 10.0 * k3 * cc) * rho / k4;
      }
    } else {
      rho = std::max(rho, fct_eff / s);
      f = 3.6 * rho * Es * wk / dd;
    }
    breite = ds * dd / (3.6 * rho * Es);
    slot[2] = d1 * Ecm / Es;
    slot[9] = 1000.0 * dd / Es;
    slot[10] = ds / (3.6 * rho);
  }
  f = std::clamp(f, 1.0, 60.0);
  F[k] = ds / f;
  slot[0] = s, slot[1] = f, slot[7] = breite;
  return Calc21Riss_Gruppe_Ende::Weiter;
}

// Step 2.6: growth of the groups beyond their limit diameter; false when
// the passes end.
bool Calc21Riss_Wachstum(Calc21Riss_Lauf& r, const Calc21Riss_Durchgang_Werte& w) {
  Calc21_Daten* d = r.d;
  Calc21_Gebrauch& g = r.g;
  const int n = r.n;
  bool gewachsen = false, marke = false;
  for (int k = 0; k < n && !marke; ++k) {
    if (d->gruppen[k].ds <= 0.0) continue;
    const double as_max = d->gruppen[k].as_max;
    if (g.A[k] >= as_max) {
      d->gruppen_ergebnis2[k][kC21G2RissIndex] = w.massgebend;
      if (w.F[k] > 1.0) marke = true;
      else g.A[k] = as_max;
    } else if (w.F[k] > 1.0 + kC21Null) {
      g.A[k] = std::min(Calc21_Flaeche_Wachsen(g.A[k], w.F[k], 1, r.Ac, false), as_max);
      d->gruppen_ergebnis2[k][kC21G2RissIndex] = w.massgebend;
      gewachsen = true;
    }
  }
  if (marke) {
    g.A[0] = kC21MarkeMaximum;
    return false;
  }
  if (r.schalter == 2 || !gewachsen) return false;
  if (d->verteilung <= 0) {
    double groesste = 0.0;
    for (int k = 0; k < n; ++k)
      if (g.A[k] > 0.001 && d->gruppen[k].ds > 0.0) groesste = std::max(groesste, g.A[k]);
    for (int k = 0; k < n; ++k)
      if (g.A[k] > 0.001 && d->gruppen[k].ds > 0.0) g.A[k] = groesste;
  }
  return true;
}

// One pass of step 2; false when the passes end.
bool Calc21Riss_Durchgang(Calc21Riss_Lauf& r, int durchgang) {
  Calc21_Beton_Setzen(r.g);
  Calc21_Gruppen_Setzen(r.g);
  Calc21Riss_Durchgang_Werte w;
  if (!Calc21Riss_Spannungen(r, w)) return false;
  if (!Calc21Riss_Wirksame_Flaechen(r, durchgang, w)) return false;
  Calc21Riss_Formelwerte(r, w);
  bool neu_starten = false;
  for (int k = 0; k < r.n && !neu_starten; ++k) {
    const Calc21Riss_Gruppe_Ende e = Calc21Riss_Grenzdurchmesser(r, w, k);
    if (e == Calc21Riss_Gruppe_Ende::Abbruch) break;
    if (e == Calc21Riss_Gruppe_Ende::Neu_Starten) neu_starten = true;
  }
  if (r.g.A[0] < -0.1) return false;
  if (neu_starten) return true;
  if (r.schalter == 0) return false;
  return Calc21Riss_Wachstum(r, w);
}

// Step 3.1 to 3.3: minimum crack reinforcement of the edge zones between
// each group and its neighbour.
void Calc21Riss_Mindestbewehrung(Calc21Riss_Lauf& r, double* as_min) {
  Calc21_Daten* d = r.d;
  Stbmat& m = r.m;
  const Stbmat_Beton& beton = m.beton[0];
  const int n = r.n;
  const double b = r.b, h = r.h;
  for (int k = 0; k < n; ++k) {
    as_min[k] = 0.0;
    for (int s : {4, 5, 6, 8}) d->gruppen_ergebnis2[k][s] = 0.0;
  }
  const double Act = b * h;
  const double kf = d->riss_kf < 0.001 ? 1.0 : d->riss_kf;
  double kraft = d->riss_risskraft;
  if (d->riss_mindest == 1) {
    double fct = kf * beton.fctm;
    if (r.K != 3 && d->riss_fct_min && kf > 0.999)
      fct = std::max(fct, Min_Zugfestigkeit_Riss(m.neue_norm, beton.leichtbeton));
    kraft = 1000.0 * r.Ac * fct;
  }
  for (int k = 0; k < n; ++k) {
    const int k2 = (k + 1) % n;
    const bool quer = k == 1 || k == 3;
    const double breite = quer ? h : b, tiefe = quer ? b : h;
    for (int aufruf = 0; aufruf < 2; ++aufruf) {
      const int gr = aufruf == 0 ? k : k2, p = gr / 2;
      double act[2] = {}, as[2] = {}, kc_z[2] = {}, ac_eff[2] = {};
      Mindestbewehrung_Eingabe e;
      Clear_Mindestbewehrung_Eingabe(&e);
      e.querschnittstyp = 0, e.anzahl = 2;
      e.verfahren = r.verfahren == 4 ? 1 : r.verfahren;
      e.umweltzeile = d->riss_klasse;
      e.zwang_ausserhalb = d->riss_zwang_aussen, e.zwangart = d->riss_mindest;
      e.verbund = d->riss_verbund, e.kurzfristige_last = d->riss_lastdauer;
      e.mindestzugfestigkeit = d->riss_fct_min, e.langsam_erhaertend = d->riss_langsam;
      e.zwangkraft[p] = kraft;
      e.ds[p] = d->gruppen[gr].ds;
      e.wk_gerade = e.wk_ungerade = r.wk;
      e.k_zt = kf;
      e.d_pos1 = quer ? d->d_r : d->d_o, e.d_pos0 = quer ? d->d_l : d->d_u;
      e.b = breite, e.h = tiefe, e.a_c = Act, e.i_c = Act * tiefe * tiefe / 12.0;
      e.z_s = e.h_halbe = tiefe / 2.0, e.h_z = tiefe;
      e.material = &m;
      e.act = act, e.as_min = as, e.kc = kc_z, e.ac_eff = ac_eff;
      Calc_Mindestbewehrung_Zwang(&e);
      // A failed position leaves its code in the first element.
      const double ergebnis = as[0] < -0.1 ? as[0] : as[p];
      if (ergebnis < -0.1) {
        if (as_min[gr] > -0.001) as_min[gr] = ergebnis;
      } else if (as_min[gr] > -0.001) {
        as_min[gr] = std::max(as_min[gr], 0.5 * ergebnis);
      }
      double* slot = d->gruppen_ergebnis2[gr];
      slot[5] += 0.5 * act[p], slot[4] += 0.5 * as[p], slot[8] += 0.5 * kc_z[p], slot[6] += 0.5 * ac_eff[p];
      if (aufruf == 1) d->ergebnis[kC21ErgRissExtra] += 0.25 * e.k;
    }
  }
}

// Step 3.4: the crack-width areas out, and the minimum reinforcement merged
// into the working areas.
void Calc21Riss_Zusammenfuehren(Calc21Riss_Lauf& r, double* as_min, double* as_riss) {
  Calc21_Daten* d = r.d;
  Calc21_Gebrauch& g = r.g;
  const int n = r.n;
  if (d->riss_rechnerisch && as_riss)
    for (int k = 0; k < n; ++k) as_riss[k] = g.A[k];
  if (d->riss_mindest <= 1 && as_min)
    for (int k = 0; k < n; ++k) {
      if (as_min[k] < -0.1) {
        g.A[k] = as_min[k] < -5.1 ? as_min[k] : -3.0;
        break;
      }
      if (g.A[k] > -0.1 && g.A[k] < as_min[k]) {
        g.A[k] = as_min[k];
        d->gruppen_ergebnis2[k][kC21G2RissIndex] = 0.0;
      }
    }
}

}  // namespace

int Calc21_Rissbemessung(Calc21_Daten* d, const Calc21_Lastliste* lasten, int n_weitere, int hat_letzte,
                         Querschnittsgruppe* const* tabelle, double* flaechen, double* as_min, double* as_riss,
                         double* eingabe, Querschnitt_Zustand* z) {
  if (!d || !tabelle || !flaechen || !eingabe || !z || d->mat.n_beton < 1 || d->mat.n_bewehrung < 1) return 0;
  Stbmat& m = d->mat;
  const int K = Calc21Riss_Norm(m);
  auto g = Calc21_Gebrauch_Neu(d, Get_Querschnitt_Berechnung(), tabelle, n_weitere, hat_letzte, flaechen, eingabe, z);
  const int n = g->n;
  // Step 1: working areas.
  for (int k = 0; k < n; ++k) {
    g->A[k] = std::min(flaechen[k], d->gruppen[k].as_max);
    for (int s = 0; s <= 10; ++s) d->gruppen_ergebnis2[k][s] = 0.0;
  }
  d->ergebnis[kC21ErgRissFct] = d->ergebnis[kC21ErgRissExtra] = 0.0;
  if ((K == 0 || K == 3) && d->riss_verfahren > 3) d->riss_verfahren = 1;
  if (d->form == kC21Polygon || d->layout == kC21Ecken || n > 4 || !g->q) return 0;
  Calc21Riss_Lauf r{d, m, *g, eingabe, z, K, n, d->riss_verfahren};
  const bool mindest = d->riss_mindest <= 1 && r.verfahren >= 1;
  Calc21Riss_Vorbereiten(r, lasten);

  // Step 2: the passes of the crack-width design.
  if (d->riss_rechnerisch && r.lf && r.n_lf > 0) {
    for (int durchgang = 0;; ++durchgang) {
      if (Calc21_Wachstum_Am_Ende(*g, durchgang, r.Ac)) break;
      if (!Calc21Riss_Durchgang(r, durchgang)) break;
    }
  }
  if (r.status != 0) {
    for (int k = 0; k < n; ++k) flaechen[k] = g->A[k];
    return r.status;
  }

  // Step 3: minimum crack reinforcement of the edge zones; after a failed
  // state or a group at its maximum only the caller's values are merged.
  const bool nur_zusammenfuehren = n > 0 && (g->A[0] == kC21MarkeZustand || g->A[0] == kC21MarkeMaximum);
  if (mindest && as_min && !nur_zusammenfuehren) Calc21Riss_Mindestbewehrung(r, as_min);
  Calc21Riss_Zusammenfuehren(r, as_min, as_riss);
  // Step 4.
  for (int k = 0; k < n; ++k) flaechen[k] = g->A[k];
  return n > 0 && g->A[0] < -0.1 ? 1 : 0;
}
