/*
 * Finds the lateral capacity per shear plane of a dowel-type fastener between two timber or panel
 * members by evaluating the possible failure modes and taking the lowest. Embedment strengths,
 * yield moment and shear geometry are gathered first, then Gleichung is evaluated for modes 1 to 6
 * or 7 to 10. The characteristic routine ranks the modes after applying factors and coefficients,
 * while the design routine puts reduced strengths into the same equations. Both write to the
 * caller's result record, and the characteristic one also reads dF_rope from it, so that must be
 * set beforehand. The vm_intern helpers also serve the plate routines.
 */
#include "Wendrat/johansen.h"

#include <cmath>

#include "Wendrat/einschlag.h"
#include "Wendrat/fliessmoment.h"
#include "Wendrat/holzmodus.h"
#include "Wendrat/lochleibung.h"
#include "Wendrat/verbindung_intern.h"
#include "Wendrat/vereinfacht.h"
#include "Wendrat/vmart.h"
#include "nad/nadec5.h"

using namespace vm_intern;

namespace {

// The Johansen value of a mode 1 to 10 (EN 1995-1-1 (8.6), (8.7)).
double Gleichung(int modus, double fh1, double fh2, double t1, double t2, double d, double m) {
  // For fh1 = fh2 = 20, t1 = t2 = 40, d = 10 and m = 50000 both ratios are 1. Modes 1 and 2 give
  // 8000, mode 3 about 3314, modes 4 and 5 about 3797 and mode 6 about 4472, so mode 3 governs.
  const double b = fh2 / fh1;
  const double r = t2 / t1;
  switch (modus) {
    case 1:
    case 7:
      return fh1 * t1 * d;
    case 2:
      return fh2 * t2 * d;
    case 8:
      return 0.5 * fh2 * t2 * d;
    case 3:
      return fh1 * t1 * d / (1 + b) *
             (std::sqrt(b + 2 * b * b * (1 + r + r * r) + b * b * b * r * r) - b * (1 + r));
    case 4:
    case 9:
      return fh1 * t1 * d / (2 + b) *
             (std::sqrt(2 * b * (1 + b) + 4 * b * (2 + b) * m / (fh1 * d * t1 * t1)) - b);
    case 5:
      return fh1 * t2 * d / (1 + 2 * b) *
             (std::sqrt(2 * b * b * (1 + b) + 4 * b * (1 + 2 * b) * m / (fh1 * d * t2 * t2)) - b);
    default:  // 6, 10
      return std::sqrt(2 * b / (1 + b)) * std::sqrt(2 * m * fh1 * d);
  }
}

double Klammer_Fermacell(int art, int kind1, double d) {
  // The reduction starts smoothly at d = 1.5; d = 1.8 gives 0.83.
  return art == 1 && kind1 == 9 && d > 1.5 ? 1.5 / d : 1;
}

}  // namespace

namespace vm_intern {

Listen_Schutz::Listen_Schutz()
    : meldungen_(Holz_Meldungen().anzahl), fehler_(Holz_Fehler().anzahl) {}

Listen_Schutz::~Listen_Schutz() {
  // Only the counts are put back, which drops whatever was appended during the object's lifetime.
  // The object must therefore live in a block around just the calls whose notes are to vanish.
  Holz_Meldungen().anzahl = meldungen_;
  Holz_Fehler().anzahl = fehler_;
}

Geometrie Schnitte(int n, int art, double d, double l, double eps, double t1, double t2) {
  Geometrie g;
  g.t2 = t2;
  int s = n;
  if (Is_Nagelartig(art)) {
    double p = 0;
    Pruefe_Einschlagtiefe(n, d, l, eps, t1, t2, &p, &s);
    // The full thickness of member 2 counts only when both planes of a double-shear joint are
    // reached. Otherwise the penetration p replaces it, and with s = 1 the joint is calculated as
    // single shear.
    if (!(s == 2 && n == 2)) g.t2 = p;
  }
  g.gueltig = n == 1 || n == 2;
  g.zweischnittig = n == 2 && s != 1;
  return g;
}

double Johansen_Moment(int art, double d, double fuk, int variante, int gewinde) {
  // For fuk = 600 and d = 8 this gives about 20060. The variant and thread arguments have no
  // influence here.
  if (Is_Schraube(art)) return 0.15 * fuk * std::pow(d, 2.6);
  return Get_Fliessmoment(art, d, fuk, variante, gewinde);
}

double Johansen_Gamma(int v, int modus) {
  if (v == 2) return 1.0;
  // An active parameter set gives all modes the same factor, so only the coefficients shift their
  // ranking. The table can give a different factor per mode. Non-positive entries become 1.0,
  // because callers divide by the result.
  if (const EC5_Params* nad = Aktiver_EC5_Parametersatz())
    return nad->gamma_m_connections > 0 ? nad->gamma_m_connections : 1.0;
  const double g = Get_GammaM_Tabelle(modus, 0);
  return g > 0 ? g : 1.0;
}

double Johansen_Koeffizient(int v, int modus) {
  if (v == 2 || !Holz_EC5_Modus()) return 1;
  // The mixed plate modes 14 and 17 fall to the default and keep 1, unlike the mixed timber modes
  // 4, 5 and 9.
  switch (modus) {
    case 4:
    case 5:
    case 9:
      return 1.05;
    case 6:
    case 10:
    case 12:
    case 15:
    case 18:
    case 20:
    case 22:
    case 24:
    case 29:
      return 1.15;
    default:
      return 1;
  }
}

}  // namespace vm_intern

int Calc_Johansen_Holz(int v, int n, double d, double l, double eps, int vorgebohrt, int variante,
                       int passbolzen, int gewinde, int art, double alpha1, double alpha2,
                       double t1, double t2, double rho1, double rho2, int kind1, int kind2,
                       int klasse1, int klasse2, double fuk, const Lochleibung_Ansatz* gesetz,
                       Connection_Result* res) {
  if (!res) return 0;
  // The enlarged diameter is used for the embedment strength only; the equations and the yield
  // moment keep d.
  const double d_e = art == 30 && !passbolzen ? d + 1 : d;
  double fh1 = 0, fh2 = 0;
  res->code = Get_Lochleibungsfestigkeiten(&fh1, &fh2, art, d_e, vorgebohrt, alpha1, alpha2, t1,
                                           t2, rho1, rho2, kind1, kind2, klasse1, klasse2, gesetz,
                                           gesetz);
  const double m = Johansen_Moment(art, d, fuk, variante, gewinde);
  const Geometrie g = Schnitte(n, art, d, l, eps, t1, t2);
  // An invalid number of shear planes skips the loop and reports mode 7 with the value 0.
  int modus = 7;
  double f = 0;
  if (g.gueltig) {
    const int erster = g.zweischnittig ? 7 : 1, letzter = g.zweischnittig ? 10 : 6;
    double bester = 0;
    for (int i = erster; i <= letzter; ++i) {
      double wert = Gleichung(i, fh1, fh2, t1, g.t2, d, m);
      if (i == 1 || i == 2 || i == 7 || i == 8) wert -= res->dF_rope;
      const double geteilt = wert * Johansen_Koeffizient(v, i) / Johansen_Gamma(v, i);
      // The first mode seeds the minimum, and the strict comparison keeps the lower mode number on
      // ties.
      if (i == erster || geteilt < bester) {
        bester = geteilt;
        modus = i;
      }
    }
    // Only the partial factor is multiplied back. The coefficient 1.05 or 1.15 belongs to the
    // resistance and stays in.
    f = bester * Johansen_Gamma(v, modus) * Klammer_Fermacell(art, kind1, d);
  }
  // Without both embedment strengths the equations have no meaning, so NAN replaces whatever the
  // loop left and Ermittelbar handles it.
  if (!(fh1 > 0 && fh2 > 0)) f = NAN;
  res->F_v_Rk = Ermittelbar(f, res);
  res->gamma_M = Johansen_Gamma(v, modus);
  res->mode_Rk = modus;
  res->k_red = 1.0;
  res->M_y = m;
  res->f_uk = fuk;
  res->f_h1 = fh1;
  res->f_h2 = fh2;
  res->beta_fh = fh2 / fh1;
  return 0;
}

int Calc_Johansen_Holz_Bemessung(double gammaM1, double gammaM2, double gammaM_stahl,
                                 double kmod1, double kmod2, int v, int n, double d, double l,
                                 double eps, int vorgebohrt, int variante, int passbolzen,
                                 int gewinde, int art, double alpha1, double alpha2, double t1,
                                 double t2, double rho1, double rho2, int kind1, int kind2,
                                 int klasse1, int klasse2, double fuk,
                                 const Lochleibung_Ansatz* gesetz, Connection_Result* res) {
  if (!res) return 0;
  (void)v;
  const double d_e = art == 30 && !passbolzen ? d + 1 : d;
  double fh1 = 0, fh2 = 0;
  Get_Lochleibungsfestigkeiten(&fh1, &fh2, art, d_e, vorgebohrt, alpha1, alpha2, t1, t2, rho1,
                               rho2, kind1, kind2, klasse1, klasse2, gesetz, gesetz);
  // If a partial factor is missing, all design strengths become 0 and the result is mode 7 with
  // the value 0, without dividing by zero.
  const bool faktoren = gammaM1 > 0 && gammaM2 > 0 && gammaM_stahl > 0;
  // For example, k_mod = 0.8, f_h = 20 and γ_M = 1.3 give 12.3.
  const double fh1d = faktoren ? kmod1 * fh1 / gammaM1 : 0;
  const double fh2d = faktoren ? kmod2 * fh2 / gammaM2 : 0;
  const double m = Johansen_Moment(art, d, fuk, variante, gewinde);
  const double md = faktoren ? m / gammaM_stahl : 0;
  Geometrie g;
  {
    Listen_Schutz schutz;
    g = Schnitte(n, art, d, l, eps, t1, t2);
  }
  // Starts with mode 8 or 2, the embedment of member 2, which the first mode then replaces if it
  // is equal or smaller.
  int modus = g.zweischnittig ? 8 : 2;
  double f = 0;
  if (!g.gueltig || !faktoren) {
    modus = 7;
  } else if (std::fabs(fh1d) < 1e-5 || std::fabs(fh2d) < 1e-5) {
    res->code = kNichtErmittelbar;
  } else {
    // The point-side embedment mode first; the member-1 mode on equal values.
    const int erster = g.zweischnittig ? 7 : 1, letzter = g.zweischnittig ? 10 : 6;
    // Neither the rope share nor the EN coefficients enter here, unlike in the characteristic
    // routine.
    auto wert = [&](int i) { return Gleichung(i, fh1d, fh2d, t1, g.t2, d, md); };
    f = wert(modus);
    if (wert(erster) <= f) {
      modus = erster;
      f = wert(erster);
    }
    // The first two modes are already compared, so the search goes on from the third, and a later
    // mode must be strictly smaller to win.
    for (int i = erster + 2; i <= letzter; ++i) {
      if (wert(i) < f) {
        modus = i;
        f = wert(i);
      }
    }
    f *= Klammer_Fermacell(art, kind1, d);
  }
  res->F_v_Rd = Ermittelbar(f, res);
  res->mode_Rd = modus;
  res->k_red = 1.0;
  res->M_yd = md;
  res->f_uk = fuk;
  res->f_hd = fh1d;
  res->f_hd_2 = fh2d;
  res->beta_fh = fh1d != 0 ? fh2d / fh1d : 0;
  return 0;
}
