/*
 * Checks crack control of a reinforced-concrete section and, in design mode, enlarges the steel
 * areas until the bars fit. Calc_Rissnachweis fills a working record from material and geometry.
 * Iteration then finds strains and steel stresses, picks effective tension areas for tension or
 * bending, and lets the rule of the chosen method set a limit diameter per layer; bars that are
 * too thick lead to more steel and another pass. Minimum reinforcement against restraint follows
 * separately. Errors travel as negative codes in as_unten, which Abschluss turns into cleared
 * results and return value 1.
 */
#include "stbnch/riss.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "material/ctools.h"
#include "material/stbmat.h"
#include "material/stbwerte.h"
#include "nad/nadec2.h"
#include "stbnch/epskappa.h"
#include "stbnch/nachweis_internal.h"
#include "stbnch/qwerte.h"
#include "stbnch/riss_internal.h"
#include "stbnch/schicht.h"

namespace riss_internal {

// Folds the environment rows into the four rows of the DIN 1045 tables: 2 gives row 1, 4 gives row
// 2, 5 and above row 3. A negative input stays -1, which Din88 reports as an error.
int D88_Zeile(int umweltzeile) {
  if (umweltzeile < 0) return -1;
  if (umweltzeile == 0) return 0;
  if (umweltzeile <= 3) return 1;
  if (umweltzeile == 4) return 2;
  return 3;
}

// Tells whether x may be used as a divisor; NaN fails too, because its comparison with 0 is false.
bool Teiler(double x) { return x > 0 && std::isfinite(x); }

}  // namespace riss_internal

namespace {

using namespace riss_internal;

// Float machine epsilon, the threshold below which ratios and strains count as zero.
constexpr double kKlein = 1.1920928955078125e-07;
// The largest float, taken for M/(N·h) when the normal force practically vanishes.
constexpr double kGross = 3.4028234663852886e+38;

// The fields of one layer: 0 bottom (circle: outer bars), 1 top (inner bars).
struct Feld {
  double Riss_Eingabe::*u;
  double Riss_Eingabe::*o;
  // Returns a reference into the record, so kDs(r, i) = x writes the layer's field and one rule
  // serves both layers.
  double& operator()(Riss_Eingabe* r, int i) const { return i == 0 ? r->*u : r->*o; }
};
constexpr Feld kAs{&Riss_Eingabe::as_unten, &Riss_Eingabe::as_oben};
constexpr Feld kDs{&Riss_Eingabe::ds_unten, &Riss_Eingabe::ds_oben};
constexpr Feld kSlim{&Riss_Eingabe::s_lim_unten, &Riss_Eingabe::s_lim_oben};
constexpr Feld kSigma{&Riss_Eingabe::sigma_s_unten, &Riss_Eingabe::sigma_s_oben};
constexpr Feld kSigmaSr{&Riss_Eingabe::sigma_sr_unten, &Riss_Eingabe::sigma_sr_oben};
constexpr Feld kWkCal{&Riss_Eingabe::wk_cal_unten, &Riss_Eingabe::wk_cal_oben};
constexpr Feld kEpsDiff{&Riss_Eingabe::eps_diff_unten, &Riss_Eingabe::eps_diff_oben};
constexpr Feld kSr{&Riss_Eingabe::sr_max_unten, &Riss_Eingabe::sr_max_oben};
constexpr Feld kAct{&Riss_Eingabe::act_unten, &Riss_Eingabe::act_oben};
constexpr Feld kWk{&Riss_Eingabe::wk_unten, &Riss_Eingabe::wk_oben};

using Riss = Riss_Arbeitsdaten;

// Weiter: go on with the next layer. Neu: an area was raised, so strains must be recomputed in a
// new pass. Ende: stop, with a code in as_unten.
enum class Regel { Weiter, Neu, Ende };

// Raising: the area times the ratio (at least 1.001); the next pass starts.
Regel Erhoehen(Riss& s, int i, double faktor) {
  // The steel stress falls roughly as the area grows, hence the stress ratio as factor: 400
  // against a limit of 380 gives 1.053. The floor of 1.001 keeps a ratio close to 1 from stalling
  // the passes.
  kAs(s.r, i) *= std::max(faktor, 1.001);
  return Regel::Neu;
}

// as_unten doubles as the error channel, so codes must lie below -0.1 to be told apart from areas.
Regel Fehler(Riss& s, double code) {
  s.r->as_unten = code;
  return Regel::Ende;
}

// Keeps computed limits within 1 to 60 mm. A plain 0, set without this clamp, means that the layer
// has no limit.
double Grenzdurchmesser(double ds) { return std::clamp(ds, 1.0, 60.0); }

// Width of the concrete at the face next to layer i: for a T-section the web at the bottom and the
// flange at the top.
double Breite_Neben(const Riss& s, int i) {
  const Riss_Eingabe* r = s.r;
  if (s.kreis) return s.d_eq;
  if (s.typ == 2) return i == 0 ? r->bf_unten : r->bf;
  if (s.typ == 1) return i == 0 ? r->bw : r->bf;
  return r->bw;
}

// Linear interpolation in a row of x ascending (duplicates allowed) at x.
double Zeile_Interpolieren(const double* xs, const double* ys, int n, double x) {
  // Values outside the row take the end value. The strict comparison below skips intervals of zero
  // width: in 10, 10, 20 the value 10 lands in the second interval, so no division by a zero step
  // arises.
  if (x < xs[0]) return ys[0];
  if (x >= xs[n - 1]) return ys[n - 1];
  for (int j = 0; j + 1 < n; ++j) {
    if (x < xs[j + 1]) {
      double y;
      Interpolate_Linear(xs[j], ys[j], xs[j + 1], ys[j + 1], x, &y);
      return y;
    }
  }
  return ys[n - 1];
}

// ÖNORM B 4700, method 1.
Regel Oenorm(Riss& s, int i, double sigma) {
  Riss_Eingabe* r = s.r;
  double w = 100 * kWk(r, i);
  // Snaps the width to the two tabulated values, since the branches below compare with ==.
  if (std::fabs(w - 15) <= 0.01) w = 15;
  if (std::fabs(w - 30) <= 0.01) w = 30;
  if (sigma > 380) return Erhoehen(s, i, sigma / 380);
  // Widths other than 30 allow less stress, approached in stages: 360 is raised by 360/340, and a
  // later pass with 320 by 320/300.
  if (w != 30) {
    if (sigma > 340) return Erhoehen(s, i, sigma / 340);
    if (sigma > 300) return Erhoehen(s, i, sigma / 300);
  }
  // kOeSigma descends, so the first entry below sigma closes the column pair; if none is found,
  // the last pair 6, 7 applies.
  int c = 6;  // column pair c, c + 1
  for (int j = 0; j < 6; ++j) {
    if (sigma > kOeSigma[j + 1]) {
      c = j;
      break;
    }
  }
  // Steel ratio in percent of the effective area: 9 cm² in 900 cm² gives 1 when k_zt0 is 1.
  const double rho = 100 * kAs(r, i) / s.ac_eff[i] / std::sqrt(r->k_zt0);
  int z = 5;
  for (int j = 0; j < 5; ++j) {
    if (rho < kOeRho[j + 1]) {
      z = j;
      break;
    }
  }
  // Interpolates along the stress in the rows z and z + 1 first, then between the two results
  // along rho.
  auto aus_tabelle = [&](const double (*t)[8]) {
    double a, b, ds;
    Interpolate_Linear(kOeSigma[c], t[z][c], kOeSigma[c + 1], t[z][c + 1], sigma, &a);
    Interpolate_Linear(kOeSigma[c], t[z + 1][c], kOeSigma[c + 1], t[z + 1][c + 1], sigma, &b);
    Interpolate_Linear(kOeRho[z], a, kOeRho[z + 1], b, rho, &ds);
    return ds;
  };
  double ds;
  if (w == 15) {
    ds = aus_tabelle(kOe15);
  } else if (w == 30) {
    ds = aus_tabelle(kOe30);
  } else {
    // Other widths are interpolated between the two tables: w 20 takes two thirds from kOe15 and
    // one third from kOe30.
    Interpolate_Linear(30, aus_tabelle(kOe30), 15, aus_tabelle(kOe15), w, &ds);
  }
  const double d = i == 0 ? r->d1 : r->d2;
  if (d > 0.001) {
    const double a = d * Breite_Neben(s, i);
    // A tension area equal to the whole section marks the tension state, which may also reduce the
    // diameter, down to half. Otherwise the factor can only enlarge it. For 30 x 60 with d 5, half
    // the section gives 900/(5·150) = 1.2.
    ds *= s.ac_eff[i] >= s.A - 0.001 ? std::max(0.5, s.A / (10 * a)) : std::max(1.0, s.ac_eff[i] / (5 * a));
  }
  kDs(r, i) = Grenzdurchmesser(ds);
  return Regel::Weiter;
}

// DIN 1045 (1988), method 1.
Regel Din88(Riss& s, int i, double sigma) {
  Riss_Eingabe* r = s.r;
  // Without an environment row the code has no table: no check.
  if (s.zeile < 0) return Fehler(s, -1);
  // The stress is capped at 80 % of the yield strength and written back, so the record shows the
  // value used: fy 500 turns 450 into 400. The raising below is therefore reached only with fy
  // above 625.
  sigma = std::min(sigma, 0.8 * s.fy[i]);
  kSigma(r, i) = sigma;
  if (sigma > 500) return Erhoehen(s, i, sigma / 500);
  const double* row = kD88[s.zeile];
  double ds;
  if (sigma <= 160) {
    ds = row[7];
  } else {
    // kD88Sigma descends; the loop stops at the pair that encloses sigma, at the latest at columns
    // 6 and 7.
    int j = 0;
    while (j < 6 && sigma <= kD88Sigma[j + 1]) ++j;
    Interpolate_Linear(kD88Sigma[j], row[j], kD88Sigma[j + 1], row[j + 1], sigma, &ds);
  }
  ds *= std::sqrt(r->k_zt0);
  const double d = i == 0 ? r->d1 : r->d2;
  if (d > 0.001) {
    // Correction for the edge distance, applied only where it enlarges the diameter: depth 60 with
    // d 5 gives 1.2. Circles use the relative radius of the bars instead: R 50 with d1 5 has x 0.9
    // and a factor of 1.11.
    double f = s.d_eq / (10 * d);
    if (s.kreis) {
      const double x = (r->h - r->d1) / r->h;
      f = 0.1 / ((1 - x) * x);
    }
    ds *= std::max(1.0, f);
  }
  // Up to 160 the limit diameter no longer depends on the stress, so more steel could not help and
  // the check ends with -6.
  if (sigma <= 160 && ds < s.ds_vorh[i]) return Fehler(s, -6);
  // The row of diameters serves as the x axis here and must therefore ascend. The unclamped ds is
  // looked up.
  kSlim(r, i) = Zeile_Interpolieren(row, kS88[s.zeile], 8, ds);
  kDs(r, i) = Grenzdurchmesser(ds);
  return Regel::Weiter;
}

// EN 1992-1-1, method 1.
Regel En_Tabelle(Riss& s, int i, double sigma) {
  Riss_Eingabe* r = s.r;
  r->fct_eff = r->k_zt0 * s.fctm;
  const double fct = r->fct_eff;
  if (!Teiler(fct)) return Fehler(s, -1);
  double phi;
  if (s.empfohlen) {
    const double w = 100 * kWk(r, i);
    // Two equal rows mean a tabulated width, or one beyond the table's ends; two different rows
    // enclose the width. 0.25 mm gives w 25 and the rows 1 and 2.
    int za = -1, zb = -1;  // rows: 0.4, 0.3, 0.2, 0.1
    if (w > 40) {
      za = zb = 0;
    } else if (w < 10) {
      za = zb = 3;
    } else {
      for (int j = 0; j < 4; ++j) {
        if (std::fabs(w - kEcWk[j]) <= 0.01) za = zb = j;
      }
      if (za < 0) {
        for (int j = 0; j < 3; ++j) {
          if (w < kEcWk[j] && w > kEcWk[j + 1]) za = j, zb = j + 1;
        }
      }
    }
    if (sigma > 450) return Erhoehen(s, i, sigma / 450);
    // The lookup starts at 30, so smaller stresses are read at the end of the table instead of
    // being extrapolated.
    const double sg = std::max(sigma, 30.0);
    int c = 10;
    for (int j = 0; j < 11; ++j) {
      if (sg > kEcSigma[j + 1]) {
        c = j;
        break;
      }
    }
    // A cell near zero holds no permitted diameter. The steel is raised by the ratio to the next
    // lower tabulated stress, which moves the following pass towards a filled column.
    if (kEc[za][c] < 0.001 || kEc[za][c + 1] < 0.001 || kEc[zb][c] < 0.001 || kEc[zb][c + 1] < 0.001) {
      return Erhoehen(s, i, sigma / kEcSigma[c + 1]);
    }
    if (za == zb) {
      Interpolate_Linear(kEcSigma[c], kEc[za][c], kEcSigma[c + 1], kEc[za][c + 1], sg, &phi);
    } else {
      double sp = sg;
      if (!Interpolate_Bilinear(kEcWk[za], kEc[za][c], kEc[za][c + 1], kEcSigma[c], kEcSigma[c + 1],
                                kEcWk[zb], kEc[zb][c], kEc[zb][c + 1], kEcSigma[c], kEcSigma[c + 1], w,
                                &sp, &phi, 0)) {
        return Fehler(s, -6);
      }
    }
  } else {
    // Closed formula in place of the table. The diameter falls with the square of the stress: es
    // 200000, wk 0.3 and sigma 200 give 26.1.
    phi = 0.174 * s.es[i] * (100 * kWk(r, i)) / (sigma * sigma);
  }
  double ds = phi * fct / 2.9;
  if (s.ac_eff[i] > 0.001) {
    // The product phi · fct / 2.9 was formed with the concrete strength. This factor swaps in the
    // steel term where that is larger, so it can raise the limit but not lower it.
    ds *= std::max(1.0, kAs(r, i) / s.ac_eff[i] * (1 - kKt[r->kurzfristige_last != 0]) * sigma / fct);
  }
  kDs(r, i) = Grenzdurchmesser(ds);
  return Regel::Weiter;
}

// Sends the layer to the table or formula of the code family. Without an effective tension area
// the diameter is set to 0, which later prevents any raising for this layer.
Regel Methode1(Riss& s, int i, double sigma) {
  Riss_Eingabe* r = s.r;
  if (s.ac_eff[i] < 0.001) {
    kDs(r, i) = 0;
    return Regel::Weiter;
  }
  kAct(r, i) = s.ac_eff[i];
  switch (s.fam) {
    case 3:
      return Oenorm(s, i, sigma);
    case 0:
      return Din88(s, i, sigma);
    case 4:
      return En_Tabelle(s, i, sigma);
    default: {
      r->fct_eff = r->k_zt0 * s.fctm;
      // Remaining families use a formula without tables: es 200000, wk 0.3 and sigma 200 give 27,
      // scaled by the larger of fct_eff and the steel term over 3.0. With 2.9 decisive this
      // becomes 26.1.
      double ds = 18 * s.es[i] * kWk(r, i) / (sigma * sigma);
      ds *= std::max(r->fct_eff, kAs(r, i) / s.ac_eff[i] * (1 - kKt[r->kurzfristige_last != 0]) * sigma) / 3.0;
      kDs(r, i) = Grenzdurchmesser(ds);
      return Regel::Weiter;
    }
  }
}

// P. Schießl.
Regel Schiessl(Riss& s, int i, double sigma) {
  Riss_Eingabe* r = s.r;
  if (s.k2[i] < 0.001 || s.ac_eff[i] < 0.001) {
    kDs(r, i) = 0;
    return Regel::Weiter;
  }
  kAct(r, i) = s.ac_eff[i];
  double rho = kAs(r, i) / s.A;
  if (!(s.ac_eff[i] > 0.001 && rho > kKlein)) return Regel::Weiter;
  // c / rho is the steel stress when the section cracks. The share 0.5 belongs to uniform tension
  // (k2 near 1), 0.2 to the other states.
  const double c = r->fct_eff * s.kc * (s.k2[i] > 0.99 ? 0.5 : 0.2);
  // q converts the ratio for the whole section into one for the effective area: rho · q is As over
  // ac_eff.
  double sigma_sr = c / rho, q = s.A / s.ac_eff[i];
  if (sigma_sr <= sigma) {
    if (sigma_sr < 0.001) q = 1, sigma_sr = sigma;
  } else {
    // The cracking stress may not exceed the present stress, so the ratio is lifted to match. With
    // c 0.5, rho 0.002 would crack at 250; for sigma 200 the rule goes on with rho 0.0025.
    rho = c / sigma, sigma_sr = sigma;
  }
  kSigmaSr(r, i) = sigma_sr;
  const int v = r->verbund != 0, kurz = r->kurzfristige_last != 0;
  // Share of the strain taken off for the concrete between cracks. The cap of 0.6 keeps 1 - t at
  // 0.4 or more, so the division below stays defined.
  const double t = std::min(0.6, kBeta1[v] * kBeta2[kurz] * sigma_sr * sigma_sr / (sigma * sigma));
  const double e = s.es[i] / (1.7 * sigma * (1 - t));
  // This line and the next solve one crack equation, once for the diameter at the permitted width
  // and once for the width at the present diameter. Change both together, or a bar exactly at the
  // limit no longer yields the permitted width.
  const double ds = (e * kWk(r, i) - 50) * rho * q / (0.25 * kK1[v] * s.k2[i]);
  kWkCal(r, i) = ((0.25 * kK1[v] * s.k2[i] * s.ds_vorh[i]) / (rho * q) + 50) / e;
  kDs(r, i) = Grenzdurchmesser(ds);
  return Regel::Weiter;
}

// P. Noakowski: k of the layer stands in k2.
Regel Noakowski(Riss& s, int i, double sigma) {
  Riss_Eingabe* r = s.r;
  const double k = s.k2[i];
  // At k near -1/6 the denominator of sigma_ct vanishes, so the layer is left without a limit.
  if (std::fabs(1 + 6 * k) <= 0.001) {
    kDs(r, i) = 0;
    return Regel::Weiter;
  }
  const double kh = 6 * (0.24 * s.d_eq + 2.6) / (0.4 * s.d_eq + 1);
  // Size factor that falls linearly and stays at 0.65 from a depth of 100 on; a depth of 50 gives
  // 0.75.
  const double kd = 0.002 * s.d_eq <= 0.19999999999999996 ? 0.85 - 0.002 * s.d_eq : 0.65;
  const double F = 0.46 * r->k_zt0 * kd;
  const double P = std::pow(s.fc + 5, 2.0 / 3.0);
  const double sigma_ct = (0.6 + k * kh) / (1 + 6 * k) * P * F;
  // One field serves both layers: the bottom layer sets it and the top layer may only lower it.
  if (i == 0 || sigma_ct < r->fct_eff) r->fct_eff = sigma_ct;
  const double rho = kAs(r, i) / s.A;
  if (rho <= kKlein) return Regel::Weiter;
  const double g = k < 0.01 ? 0.5 : 0.22;
  // If cracking happens below the present stress, 75 % of the cracking stress enters the mean
  // value; otherwise the present stress stands for both. The constant c is scaled alike, 3.4875
  // being 0.75 · 4.65.
  double sigma_sr = g * s.kc * sigma_ct / rho, sigma_m, c;
  if (sigma_sr <= sigma) {
    sigma_m = 0.75 * sigma_sr, c = 3.4875;
    if (sigma_sr < 0.001) sigma_sr = sigma, sigma_m = 0.75 * sigma;
  } else {
    sigma_sr = sigma, sigma_m = sigma, c = 4.65;
  }
  kSigmaSr(r, i) = sigma_sr;
  const double dsigma = sigma - 0.56 * sigma_m;
  if (dsigma > 0.001) {
    const int v = r->verbund != 0;
    const double a = kNoakA[v], b = kNoakB[v];
    const double e = s.es[i] / c;
    // The diameter for the permitted width and, in the next line, the same power law solved for
    // the width of the present bars. The two must stay inverse to each other.
    const double ds = std::pow(kWk(r, i) * e / dsigma, b) * std::pow(sigma_sr, -a) * P;
    kWkCal(r, i) = dsigma / e * std::pow(std::pow(sigma_sr, a) / P * s.ds_vorh[i], 1 / b);
    kDs(r, i) = Grenzdurchmesser(ds);
  }
  return Regel::Weiter;
}

// Direct calculation of crack spacing and width.
Regel Direkt(Riss& s, int i, double sigma) {
  Riss_Eingabe* r = s.r;
  if (s.ac_eff[i] < 0.001) {
    kDs(r, i) = 0;
    return Regel::Weiter;
  }
  kAct(r, i) = s.ac_eff[i];
  // Without steel in the layer ds keeps the 0 from the start of the pass, and the division by rho
  // below is avoided.
  if (kAs(r, i) / s.A <= kKlein) return Regel::Weiter;
  if (!Teiler(s.ecm)) return Fehler(s, -1);
  const double fct = r->fct_eff;
  const double kt = kKt[r->kurzfristige_last != 0];
  const double k1 = kK1[r->verbund != 0];
  // Strain distribution factor: 0.5 in bending, up to 1 in uniform tension. Edge strains of 1.0
  // and 0.5 give 1.5/2 = 0.75.
  const double k2e = s.eps_o > 0 && s.eps_u > 0 ? (s.eps_o + s.eps_u) / (2 * std::max(s.eps_o, s.eps_u)) : 0.5;
  double rho = kAs(r, i) / s.ac_eff[i];
  // Except under the recommended EN values, the ratio is lifted so that the steel stress at
  // cracking does not exceed sigma: fct 3 and sigma 200 need at least 0.015.
  if (!(s.fam == 4 && s.empfohlen) && sigma * rho < fct) rho = fct / sigma;
  // Stress left after the concrete's share between cracks, but at least 60 % of sigma. For sigma
  // 200, kt · fct 1.2, rho 0.02 and es/ecm 6 this is 200 - 1.2 · 56 = 132.8, above the floor of
  // 120.
  const double dsigma = std::max(sigma - kt * fct * (1 / rho + s.es[i] / s.ecm), 0.6 * sigma);
  const double wk = kWk(r, i), es = s.es[i], vorh = s.ds_vorh[i];
  double ds, sr;
  if (s.glas) {
    const double kg = vorh >= 31.9 ? 2.1 : 2.8;
    ds = wk * es / dsigma * rho * kg;
    sr = vorh / (kg * rho);
  } else if (s.fam == 4) {
    const double c = i == 0 ? r->c_unten : r->c_oben;
    const double c_mm = c > 0.001 ? 10 * c : 0.0;
    if (s.empfohlen) {
      // wk · es / dsigma is the permitted crack spacing: 0.2 · 200000 / 200 = 200 mm. The cover
      // part is taken off before solving for the diameter. If it uses up the whole spacing, ds
      // turns zero or negative and the clamp makes it 1.
      ds = (wk * es / dsigma - s.k3 * c_mm) * rho / (s.k4 * k1 * k2e);
      sr = s.k4 * k1 * k2e * vorh / rho + s.k3 * c_mm;
    } else {
      ds = (wk * es / dsigma - s.k3 * c_mm) * rho / s.k4;
      sr = vorh / (3.6 * rho);
    }
  } else {
    ds = 3.6 * es * wk * rho / dsigma;
    sr = vorh / (3.6 * rho);
  }
  // Strain difference in per mille, hence the 0.001 in the width below: 1.0 with a spacing of 200
  // mm gives 0.2 mm.
  kEpsDiff(r, i) = 1000 * dsigma / es;
  kSigmaSr(r, i) = s.ecm * (sigma - dsigma) / es;
  kWkCal(r, i) = kEpsDiff(r, i) * 0.001 * sr;
  kSr(r, i) = sr;
  kDs(r, i) = Grenzdurchmesser(ds);
  return Regel::Weiter;
}

// The rule of the method for every checked layer (circles: the outer bars).
Regel Regel_Anwenden(Riss& s) {
  Riss_Eingabe* r = s.r;
  const int v = r->verfahren;
  // Schiessl and Direkt read fct_eff without setting it, so it must be ready before the loop; the
  // methods 1 and 3 set it themselves.
  if (v == 2) r->fct_eff = 0.24 * r->k_zt0 * std::pow(s.fc, 2.0 / 3.0);
  if (v == 4) r->fct_eff = r->k_zt0 * s.fctm;
  const int lagen = s.kreis ? 1 : 2;
  for (int i = 0; i < lagen; ++i) {
    const double sigma = kSigma(r, i);
    // A layer that is compressed or has no bars gets no limit.
    if (sigma < 0.001) {
      kDs(r, i) = 0;
      continue;
    }
    // The rules divide by Es (and method 0 by it alone): none, no check.
    if (!Teiler(s.es[i])) return Fehler(s, -1);
    Regel e = Regel::Weiter;
    switch (v) {
      case 0:
        // Method 0 puts the steel strain in per mille into ds, not a diameter: 400 at es 200000
        // gives 2. Schritt_Erhoehen therefore forms its ratio the other way round.
        kDs(r, i) = 1000 * sigma / s.es[i];
        break;
      case 1:
        e = Methode1(s, i, sigma);
        break;
      case 2:
        e = Schiessl(s, i, sigma);
        break;
      case 3:
        e = Noakowski(s, i, sigma);
        break;
      case 4:
        e = Direkt(s, i, sigma);
        break;
      default:
        break;
    }
    // Leaves at once on Neu as well: the remaining layer would be judged with strains that the
    // raised area has made obsolete.
    if (e != Regel::Weiter) return e;
  }
  return Regel::Weiter;
}

// Circles: the share of the area around the outer bars at x = (R - d1)/R.
double Ringanteil(double x) { return 2.5 * (1 - x) * (2.5 * (x - 1) + 2); }

// Circles: k2 by the eccentricity of N.
double K2_Kreis(const Riss_Eingabe* r, double x) {
  // Gives 1 for tension without moment and 0.5 without a tensile force. In between the ratio N·h/M
  // decides: x 0.9 with a ratio of 2 gives q -0.069 and k2 0.931.
  if (std::fabs(r->m) < 0.001) return 1;
  if (r->n <= 0.001) return 0.5;
  const double q = 2.5 * (x - 1) / (x * x * (0.01 * r->n * r->h / r->m) + 2);
  return q > 0 ? 1 : (q < -0.999 ? 0.5 : 1 + q);
}

// Effective tension areas and k2 of the tension state.
void Zugzustand(Riss& s) {
  Riss_Eingabe* r = s.r;
  const int v = r->verfahren;
  // The Austrian tables relate the steel to the whole section in tension; Oenorm recognises this
  // state by that very area.
  if (v == 1 && s.fam == 3) {
    s.ac_eff[0] = s.ac_eff[1] = s.A;
    return;
  }
  // With an edge not in tension the areas keep the zeros from the start of the pass, so the rules
  // that need them set no limit.
  if (std::min(s.eps_o, s.eps_u) <= 0) return;
  if (v == 3) {
    // Forms k = M/(N·h), with 0.01 turning cm into m: N 100, depth 50 and M 25 give 0.5. No normal
    // force yields kGross, no moment yields 0.
    const double e0 = 0.01 * r->n * s.d_eq;
    double k = std::fabs(e0) <= kKlein ? kGross : r->m / e0;
    if (std::fabs(r->m) < 0.001) k = 0;
    s.k2[0] = s.k2[1] = k;
    if (s.kreis) s.kc = 2.2;
    return;
  }
  if (v == 1 || v == 2 || v == 4) {
    if (s.kreis) {
      const double x = (r->h - r->d1) / r->h;
      const double r_f = Ringanteil(x);
      // The ring around the bars is 2.5 · d1 wide: R 50 with d1 5 has x 0.9 and a share of 0.4375
      // of the area.
      s.ac_eff[0] = std::min(v == 2 ? 8.0 / 9.0 : 1.0, r_f) * s.A;
      s.kc = 2.2;
      s.k2[0] = s.k2[1] = K2_Kreis(r, x);
      return;
    }
    // Each layer activates a strip 2.5 times its edge distance deep, limited to half the depth so
    // that the two strips cannot overlap, and to the thickness of its own flange or web. A
    // rectangle 30 wide and 60 deep with d1 5 gives 30 · 12.5 = 375.
    const double hh = s.h_ges / 2;
    if (s.typ == 0) {
      s.ac_eff[0] = r->bw * std::min(2.5 * r->d1, hh);
      s.ac_eff[1] = r->bw * std::min(2.5 * r->d2, hh);
    } else if (s.typ == 1) {
      s.ac_eff[0] = r->bw * std::min({2.5 * r->d1, r->h - r->hf, hh});
      s.ac_eff[1] = r->bf * std::min({2.5 * r->d2, r->hf, hh});
    } else {
      s.ac_eff[0] = r->bf_unten * std::min({2.5 * r->d1, r->hf_unten, hh});
      s.ac_eff[1] = r->bf * std::min({2.5 * r->d2, r->hf, hh});
    }
  }
  s.k2[0] = s.k2[1] = 1;
}

// Effective tension areas and k2 (Noakowski: its k) of the bending state.
void Biegezustand(Riss& s) {
  Riss_Eingabe* r = s.r;
  const int v = r->verfahren;
  if (v == 3) {
    // Noakowski's bending value of k.
    const double e0 = 0.01 * r->n * s.h_ges;
    auto k_von = [&] { return std::fabs(e0) <= kKlein ? kGross : r->m / e0; };
    // Only a layer whose edge is in tension gets the ratio of M to N·h; the other one gets 0.
    if (s.eps_o <= 0) {
      s.k2[1] = 0;
      s.k2[0] = s.eps_u <= 0 || std::fabs(r->m) < 0.001 ? 0 : k_von();
    } else if (std::fabs(r->m) >= 0.001) {
      s.k2[1] = k_von();
      s.k2[0] = s.eps_u > 0 ? s.k2[1] : 0;
    } else {
      s.k2[0] = s.k2[1] = 0;
    }
    if (s.kreis) s.kc = 2.0;
    return;
  }
  if (v == 1 && s.fam == 3) {
    // Here the area is half the section, or for flanged shapes the web width times the depth on
    // each side of the centroid.
    if (s.kreis) {
      s.ac_eff[0] = s.A / 2;
    } else if (s.typ == 0) {
      s.ac_eff[0] = s.ac_eff[1] = r->h * r->bw / 2;
    } else {
      s.ac_eff[0] = (r->h - s.z_s) * r->bw;
      s.ac_eff[1] = r->bw * s.z_s;
    }
    return;
  }
  if (v != 1 && v != 2 && v != 4) return;
  // Start values for when no neutral axis is computed: the full depth does not restrict the
  // strips, and the tension zone counts as three quarters of the depth.
  double h_eff = s.h_ges, zugtiefe = 0.75 * s.h_ges;
  if (v == 2 || (v == 4 && r->heff_nulllinie)) {
    // nenner is the top stress minus the bottom stress of the uncracked section, and z0 the depth
    // at which the stress passes zero. A rectangle 60 deep in pure bending has z0 30 and a tension
    // zone of 30, so h_eff becomes 15 or 10. Without a moment there is no such point, hence the
    // test before dividing.
    const double nenner = -1000 * r->m * s.h_ges / s.I;
    if (std::fabs(1000 * r->m * s.h_ges / s.I) > kKlein) {
      const double z0 = (10 * r->n / s.A - 1000 * r->m * s.z_s / s.I) / nenner * s.h_ges;
      zugtiefe = z0 > s.h_ges ? 0 : s.h_ges - std::max(z0, 0.0);
    }
    const bool halb = v == 4 && (s.fam == 1 || (s.fam == 4 && !s.empfohlen));
    h_eff = halb ? zugtiefe / 2 : zugtiefe / 3;
  }
  if (s.kreis) {
    const double x = (r->h - r->d1) / r->h;
    const double r_f = Ringanteil(x);
    const double t = zugtiefe / r->h;
    // Method 2 reduces the share by the depth of the tension zone relative to the radius: 1 gives
    // 5/9, and 0 gives the 8/9 that Zugzustand uses as its cap.
    const double f = v == 2 ? (2 - t) * (t + 4) / 9 : 1.0;
    s.ac_eff[0] = std::min(f, r_f) * s.A;
    s.kc = 2.0;
    s.k2[0] = s.k2[1] = K2_Kreis(r, x);
  } else {
    if (s.typ == 0) {
      s.ac_eff[0] = r->bw * std::min(2.5 * r->d1, h_eff);
      s.ac_eff[1] = r->bw * std::min(2.5 * r->d2, h_eff);
    } else if (s.typ == 1) {
      s.ac_eff[0] = r->bw * std::min({r->h - r->hf, 2.5 * r->d1, h_eff});
      s.ac_eff[1] = r->bf * std::min({2.5 * r->d2, r->hf, h_eff});
    } else {
      s.ac_eff[0] = r->bf_unten * std::min({2.5 * r->d1, r->hf_unten, h_eff});
      s.ac_eff[1] = r->bf * std::min({2.5 * r->d2, r->hf, h_eff});
    }
    s.k2[0] = s.k2[1] = 0.5;
  }
  // An edge without tension loses its k2, which makes Schiessl skip that layer.
  if (!(s.eps_o > 0)) s.k2[1] = 0;
  if (!(s.eps_u > 0)) s.k2[0] = 0;
}

// The raising of one layer in a design step: true when raised.
bool Schritt_Erhoehen(Riss& s, int i, int p) {
  Riss_Eingabe* r = s.r;
  const double ds = kDs(r, i);
  if (ds <= 0.001) return false;
  if (r->verfahren != 0 && ds < 1.0) {
    r->as_unten = -1;
    return false;
  }
  // Ratio of demand to limit. For method 0 ds_vorh holds the permitted strain and ds the present
  // one; otherwise bars of 20 against a limit of 16 give 1.25. Layers with ds_vorh near 0 left
  // above with ds 0, so neither division meets a zero.
  const double q = r->verfahren == 0 ? ds / s.ds_vorh[i] : s.ds_vorh[i] / ds;
  // Written as a negation so that NaN does not raise the area either; the margin absorbs rounding
  // at a ratio of 1.
  if (!(q > 1.0000001192092896)) return false;
  double& as = kAs(r, i);
  as = nachweis_internal::Wachsen(as, q, s.dAs, p, s.A);
  return true;
}

// Step 8: the passes. Ends with the results in the record or a code in as_unten.
void Iteration(Riss& s, Schichtenquerschnitt* q) {
  Riss_Eingabe* r = s.r;
  double A[nachweis_internal::kMaxStaebe], z[nachweis_internal::kMaxStaebe];
  // The steel areas are what carries over from pass to pass. If 1000 passes do not settle them,
  // the code -2 after the loop reports it.
  for (int p = 0; p < 1000; ++p) {
    // Clears the results of the previous pass, because several rules return without writing their
    // fields.
    r->sigma_s_unten = r->sigma_s_oben = r->sigma_sr_unten = r->sigma_sr_oben = 0;
    r->ds_unten = r->ds_oben = r->fct_eff = 0;
    s.ac_eff[0] = s.ac_eff[1] = 0;
    s.k2[0] = s.k2[1] = 0.4;
    s.kc = 1.0;
    // Steel filling the whole gross area means that the design has run away.
    if (r->as_unten + r->as_oben >= s.A) {
      r->as_unten = -2;
      return;
    }
    // Without tension and moment nothing cracks, so the areas stay as given.
    if (r->n <= 0.001 && std::fabs(r->m) <= 0.001) return;
    double eps_su = 0, eps_so = 0;
    if (r->as_unten + r->as_oben < 0.001) {
      // Without steel the edge stresses come from the uncracked gross section, top edge first.
      const double so = 10 * r->n / s.A - 1000 * r->m * s.z_s / s.I;
      const double su = 10 * r->n / s.A + 1000 * r->m * (s.h_ges - s.z_s) / s.I;
      // A true result starts the next pass, which reads the areas again; otherwise the concrete
      // edge stresses stand in the steel stress fields.
      if (nachweis_internal::Erster_Schritt(r->n, r->m, s.A, s.I, s.z_s, s.h_ges, s.kreis, s.dAs,
                                            &r->as_unten, &r->as_oben)) {
        continue;
      }
      r->sigma_s_unten = su, r->sigma_s_oben = so;
      s.eps_o = 1000 * so / s.ecm, s.eps_u = 1000 * su / s.ecm;
      eps_su = s.eps_u, eps_so = s.eps_o;
    } else {
      const int n = nachweis_internal::Stabliste(q, s.kreis, s.n_innen, r->as_unten, r->as_oben, A, z);
      double eo = 0, eu = 0;
      // A positive result means that no usable strain state came back. A pure check ends with -1;
      // a design adds one step of steel at the edges whose returned strain is tensile, and gives
      // up if neither is. Circles have a single adjustable area and use as_unten.
      if (Get_Eps_Kappa(q, A, z, n, r->n, r->m, 0, &eo, &eu) > 0) {
        if (r->bemessen == 0) {
          r->as_unten = -1;
          return;
        }
        if (eo > 0.001 && !s.kreis) {
          r->as_oben += s.dAs;
          if (eu <= 0.001) continue;
        }
        if (eo <= 0.001 && eu <= 0.001) {
          r->as_unten = -1;
          return;
        }
        r->as_unten += s.dAs;
        continue;
      }
      s.eps_o = eo, s.eps_u = eu;
      // Plane strain profile over the depth: -1 at the top and 2 at the bottom of 60 give 1.5 at
      // depth 50.
      auto dehnung = [&](double zz) { return eo + (eu - eo) * zz / q->hoehe; };
      if (!s.kreis) {
        eps_su = dehnung(z[0]), eps_so = dehnung(z[1]);
        if (r->as_unten > 0.001) r->sigma_s_unten = Get_Stahlspannung(&q->stahl_unten, &q->beton, eps_su) / 1000;
        if (r->as_oben > 0.001) r->sigma_s_oben = Get_Stahlspannung(&q->stahl_oben, &q->beton, eps_so) / 1000;
      } else {
        // Only the last 32 entries of the list enter the stress for circles, so this number must
        // agree with the list that Stabliste builds.
        const int erster = n - 32;
        double z_tief = -1e300, z_flach = 1e300, e_max = -1e300, sz = 0, sze = 0;
        for (int k = erster; k < n; ++k) {
          const double e = dehnung(z[k]);
          if (z[k] > z_tief) z_tief = z[k], eps_su = e;
          if (z[k] < z_flach) z_flach = z[k], eps_so = e;
          e_max = std::max(e_max, e);
          if (e > 0) sz += z[k], sze += z[k] * e;
        }
        if (e_max > 0) {
          // Mean strain of the tensioned bars weighted by their depth: strains 1 and 2 at depths
          // 40 and 80 give 200/120 = 1.67. The bars near the far edge thus count more.
          const double e_m = sz > 0 ? sze / sz : e_max;
          r->sigma_s_unten = Get_Stahlspannung(&q->stahl_stab, &q->beton, std::min(e_m, e_max)) / 1000;
        }
      }
    }
    // Sub-step 5: layers without bars are not checked.
    if (s.ds_vorh[0] < 0.001) r->sigma_s_unten = 0;
    if (s.ds_vorh[1] < 0.001) r->sigma_s_oben = 0;
    if (r->sigma_s_unten < 0.001 && r->sigma_s_oben < 0.001) return;
    auto null = [](double& e) {
      // Sets rounding noise to an exact 0, since the signs decide between bending and tension
      // right below.
      if (std::fabs(e) < kKlein) e = 0;
    };
    null(s.eps_o), null(s.eps_u), null(eps_su), null(eps_so);
    // Bending means that one layer is not compressed while the opposite edge is. Everything else
    // goes to Zugzustand, including full compression, for which it mostly leaves the areas at
    // zero.
    const bool biegung = (eps_su >= 0 && s.eps_o < 0) || (eps_so >= 0 && s.eps_u < 0);
    if (r->verfahren != 0) biegung ? Biegezustand(s) : Zugzustand(s);
    const Regel e = Regel_Anwenden(s);
    if (e == Regel::Ende) return;
    if (e == Regel::Neu) continue;
    if (r->bemessen == 0) return;
    bool erhoeht = false;
    for (int i = 0; i < (s.kreis ? 1 : 2); ++i) {
      // The call stands before || on purpose: the other order would skip the second layer once the
      // first had been raised.
      erhoeht = Schritt_Erhoehen(s, i, p) || erhoeht;
      if (r->as_unten < -0.1) return;
    }
    if (!s.kreis && r->bewehrung_symmetrisch && r->as_unten > -0.1) {
      r->as_unten = r->as_oben = std::max(r->as_unten, r->as_oben);
    }
    // Mode 2 stops after the first pass that gets this far; otherwise the design repeats until no
    // layer needs more steel.
    if (r->bemessen == 2 || !erhoeht) return;
  }
  r->as_unten = -2;
}

// Step 9: minimum reinforcement against restraint.
void Mindestbewehrung(Riss& s) {
  Riss_Eingabe* r = s.r;
  Mindestbewehrung_Eingabe e;
  Clear_Mindestbewehrung_Eingabe(&e);
  // The arrays belong to this function and e merely points to them, so the results must be copied
  // into the record before returning.
  double act[2] = {0, 0}, as_min[2] = {0, 0}, kc[2] = {0, 0}, ac_eff[2] = {0, 0};
  e.querschnittstyp = s.kreis ? 0 : (r->querschnittstyp >= 5 ? 0 : s.typ);
  e.anzahl = 2;
  e.verfahren = r->verfahren_mindestbewehrung;
  e.umweltzeile = r->umweltzeile;
  e.zwang_ausserhalb = r->zwang_ausserhalb;
  e.zwangart = r->zwangart;
  e.verbund = r->verbund;
  e.kurzfristige_last = r->kurzfristige_last;
  e.heff_nulllinie = r->heff_nulllinie;
  e.mindestzugfestigkeit = r->mindestzugfestigkeit;
  e.langsam_erhaertend = r->langsam_erhaertend;
  e.zwangkraft[0] = e.zwangkraft[1] = r->zwangkraft;
  // Index 0 is the bottom layer and 1 the top; in the fields below even positions take the bottom
  // values and odd ones the top values.
  e.ds[0] = s.ds_vorh[0], e.ds[1] = s.ds_vorh[1];
  e.wk_gerade = r->wk_unten, e.wk_ungerade = r->wk_oben;
  e.k_zt = r->k_zt;
  e.d_pos0 = e.d_pos2 = r->d1;
  e.d_pos1 = e.d_pos3 = s.kreis ? r->d1 : r->d2;
  if (s.kreis) {
    // A circle is replaced by the square of equal area: R 50 gives a side of 88.6.
    e.b = e.h = e.h_z = s.d_eq;
    e.a_c = s.d_eq * s.d_eq;
    e.i_c = std::pow(s.d_eq, 4) / 12;
    e.z_s = s.d_eq / 2;
  } else {
    e.b = s.b, e.h = s.d_eq, e.a_c = s.A, e.i_c = s.I, e.z_s = s.z_s, e.h_z = r->h;
  }
  e.h_halbe = s.d_eq / 2;
  e.material = r->material;
  e.act = act, e.as_min = as_min, e.kc = kc, e.ac_eff = ac_eff;
  Calc_Mindestbewehrung_Zwang(&e);
  r->as_min_unten = as_min[0], r->as_min_oben = as_min[1];
  r->act_zwang_unten = act[0], r->act_zwang_oben = act[1];
  r->ac_eff_zwang_unten = ac_eff[0], r->ac_eff_zwang_oben = ac_eff[1];
  r->kc_zwang_unten = kc[0], r->kc_zwang_oben = kc[1];
  if (s.kreis) {
    // Circles report one total. A failure of either part makes the whole -1, so that a code is not
    // added to an area.
    r->as_min_unten = as_min[0] < -0.001 || as_min[1] < -0.001 ? -1 : as_min[0] + as_min[1];
    r->as_min_oben = 0;
  } else if (r->bewehrung_symmetrisch && r->as_min_unten > -0.1) {
    r->as_min_unten = r->as_min_oben = std::max(r->as_min_unten, r->as_min_oben);
  }
  r->k_zwang = e.k;
  r->fct_eff_zwang = e.fct_eff;
}

// Step 10: the result and the cleared fields of a failure.
int Abschluss(Riss_Eingabe* r) {
  // Failures of the two parts are kept apart: a negative minimum clears the restraint fields
  // alone, while the return value depends on as_unten, which keeps its code for the caller.
  if (r->as_min_unten < -0.1) {
    r->act_zwang_unten = r->act_zwang_oben = r->ac_eff_zwang_unten = r->ac_eff_zwang_oben = 0;
    r->kc_zwang_unten = r->kc_zwang_oben = r->k_zwang = 0;
  }
  if (r->as_unten >= -0.1) return 0;
  r->ds_unten = r->ds_oben = r->s_lim_unten = r->s_lim_oben = 0;
  r->sigma_s_unten = r->sigma_s_oben = r->sigma_sr_unten = r->sigma_sr_oben = 0;
  r->wk_cal_unten = r->wk_cal_oben = 0;
  return 1;
}

}  // namespace

Riss_Eingabe* Clear_Riss_Eingabe(Riss_Eingabe* r) {
  if (!r) return r;
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  // The one default that is not zero: design with repeated passes instead of a pure check.
  r->bemessen = 1;
  return r;
}

void Clear_Mindestbewehrung_Eingabe(Mindestbewehrung_Eingabe* e) {
  if (e) std::memset(static_cast<void*>(e), 0, sizeof *e);
}

// The tests run by priority: without neue_norm the other flags do not matter, and the Eurocode
// flags win over oenorm. The value 2 is not returned.
int Get_Normfamilie(const Stbmat* m) {
  if (!m->neue_norm) return 0;
  if (m->ec2 || m->ec2_bruecke) return 4;
  if (m->oenorm) return 3;
  return 1;
}

// Families 0 and 3 and the methods of Schiessl and Noakowski calculate with the nominal strength
// of the grade, the rest with fck.
double Get_Nennfestigkeit_Riss(const Stbmat* m, int familie, int verfahren) {
  const Stbmat_Beton& b = m->beton[0];
  if (familie == 0 || familie == 3 || verfahren == 2 || verfahren == 3) {
    return Get_Wuerfelfestigkeit(familie, b.guete, b.leichtbeton, b.fck);
  }
  return b.fck;
}

Riss_Arbeitsdaten* Clear_Riss_Arbeitsdaten(Riss_Arbeitsdaten* w) {
  if (w) std::memset(static_cast<void*>(w), 0, sizeof *w);
  return w;
}

int Calc_Rissnachweis(int /*norm_flag*/, Riss_Eingabe* r) {
  Riss s;
  Clear_Riss_Arbeitsdaten(&s);
  // The start values the rules rely on until they set their own.
  s.fam = 1, s.zeile = -1;
  s.k2[0] = s.k2[1] = 0.4, s.kc = 1.0;
  s.dAs = nachweis_internal::kFlaechenschritt;
  s.empfohlen = true;
  s.r = r;
  s.m = r->material;
  if (!s.m || !s.m->beton || s.m->n_beton < 1 || !s.m->bewehrung || s.m->n_bewehrung < 1) {
    r->as_unten = -1;
    return Abschluss(r);
  }
  // Step 1.
  s.fam = Get_Normfamilie(s.m);
  // Methods above 3 are not offered for these two families; the replacement is written into the
  // caller's record.
  if ((s.fam == 0 || s.fam == 3) && r->verfahren > 3) r->verfahren = 1;
  // Step 2.
  s.ds_vorh[0] = r->ds_unten, s.ds_vorh[1] = r->ds_oben;
  // The diameter fields are input and output at once, so they may be cleared only after the
  // present bars have been saved in ds_vorh.
  r->ds_unten = r->ds_oben = 0;
  r->as_min_unten = r->as_min_oben = 0;
  r->sigma_s_unten = r->sigma_s_oben = r->sigma_sr_unten = r->sigma_sr_oben = 0;
  r->act_unten = r->act_oben = 0;
  // Step 3.
  s.typ = r->querschnittstyp >= 5 && r->querschnittstyp <= 7 ? 0 : r->querschnittstyp;
  switch (s.typ) {
    case 0:
      s.b = r->bw, s.h_ges = s.d_eq = r->h;
      break;
    case 1:
      s.b = std::min(r->bw, r->bf), s.h_ges = s.d_eq = r->h;
      break;
    case 2:
      s.b = r->bw, s.h_ges = s.d_eq = r->h;
      break;
    case 3:
      s.kreis = true;
      // For circles h is the radius. Width and d_eq come from the square of equal area, and the
      // steel grows in steps ten times as large.
      s.h_ges = 2 * r->h;
      s.d_eq = s.b = std::sqrt(std::numbers::pi * r->h * r->h);
      s.dAs = 10 * nachweis_internal::kFlaechenschritt;
      break;
    default:
      r->as_unten = -1;
      return Abschluss(r);
  }
  double Iz, Iyz;
  Calc_Bruttoquerschnittswerte(s.typ, r->h, r->bw, r->hf, r->bf, r->hf_unten, r->bf_unten, &s.A, &s.I,
                               &s.z_s, &Iz, &Iyz);
  // Step 4.
  if (r->n < 0.001 && std::fabs(r->m) < 0.001) {
    if (r->zwangart < 2) Mindestbewehrung(s);
    return Abschluss(r);
  }
  // Step 5.
  s.glas = s.m->bewehrung[0].art == kStahlGFK;
  if (s.glas && r->verfahren == 1) {
    r->as_unten = -1;
    return Abschluss(r);
  }
  // Step 6.
  s.fc = Get_Nennfestigkeit_Riss(s.m, s.fam, r->verfahren);
  s.ecm = s.m->beton[0].ecm;
  s.fctm = s.m->beton[0].fctm;
  // A separate steel for the top layer is used for the types 5 to 7 if the material has a second
  // one; otherwise both layers share the first.
  const int oben = r->querschnittstyp >= 5 && r->querschnittstyp <= 7 && s.m->n_bewehrung > 1 ? 1 : 0;
  s.es[0] = s.m->bewehrung[0].es, s.fy[0] = s.m->bewehrung[0].fyk;
  s.es[1] = s.m->bewehrung[oben].es, s.fy[1] = s.m->bewehrung[oben].fyk;
  if (s.fam == 0 && r->verfahren == 1) s.zeile = D88_Zeile(r->umweltzeile);
  EC2_Params standard;
  const EC2_Params* p = s.m->nad_ec2;
  if (!p) {
    // Default parameters live in a local object, so p must not outlast this call.
    Init_EC2_Params(&standard);
    p = &standard;
  }
  s.empfohlen = p->variant == 0;
  s.k3 = p->k3_crack, s.k4 = p->k4_crack;
  // Step 7.
  if (s.typ == 1 || s.typ == 2) {
    if (r->bf > r->bw + 3 * r->d2) {
      r->bf = r->bw + 3 * r->d2;
    } else if (r->bw > r->bf + 3 * r->d1) {
      r->bw = r->bf + 3 * r->d1;
    }
    if (s.typ == 2) r->bf_unten = std::min(r->bf_unten, r->bw + 3 * r->d1);
  }
  // The section belongs to this function from here on; any new early exit after the null test must
  // release it first.
  Schichtenquerschnitt* q = nachweis_internal::Querschnitt_Anlegen(
      s.typ, r->h, r->bw, r->hf, r->bf, r->hf_unten, r->bf_unten, r->d2, r->d1, s.m);
  if (!q) {
    r->as_unten = -1;
    return Abschluss(r);
  }
  s.n_innen = nachweis_internal::Stablage(q, s.kreis, s.z_s, r->hf, r->as_unten, r->as_oben);
  // Steps 8 and 9.
  Iteration(s, q);
  // Runs even after a failed iteration, since the restraint minimum does not depend on the steel
  // areas found there.
  if (r->zwangart < 2) Mindestbewehrung(s);
  nachweis_internal::Querschnitt_Freigeben(q);
  return Abschluss(r);
}
