/*
 * Computes load capacities for ring, shear-plate and toothed-plate connectors and for dowel-type
 * fasteners beside a metal plate. The connector routines multiply a basic value by factors for
 * thickness, density and, for rings and shear plates, angle. The plate routines take yield moment
 * and embedment strength, compare the timber thickness with a required one and reduce the capacity
 * in proportion when it falls short. Calc_Stahlblech_Seitenholz_DIN first classes the plate, then
 * uses the thin formula, the thick formula or a mix of both. Intermediate values go into the
 * optional result record, where several routines raise t1_req and t2_req instead of overwriting
 * them, so a reused record keeps the larger requirement.
 */
#include "Wendrat/duebel.h"

#include <algorithm>
#include <cmath>

#include "Wendrat/abminderung.h"
#include "Wendrat/fliessmoment.h"
#include "Wendrat/holzmodus.h"
#include "Wendrat/lochleibung.h"
#include "Wendrat/treq.h"
#include "Wendrat/verbindung_intern.h"

using namespace vm_intern;

namespace {

// Cube root of 3: how much thicker an aluminium plate must be than a steel one to reach the same
// class.
constexpr double kDuebelAluFaktor = 1.4422495703074083;

// k_ρ of ring and shear-plate connectors.
double K_rho_Ring(double rho) { return rho > 350 ? std::min(rho / 350, 1.75) : rho / 350; }
// k_ρ of toothed plates: capped in EC5 mode only.
double K_rho_Zahn(double rho) {
  return Holz_EC5_Modus() ? std::min(rho / 350, 1.5) : rho / 350;
}

// The worse member governs; the two shortfalls are not multiplied. With 30 of 45 mm and 60 of 75
// mm the result is min(0.667, 0.8) = 0.667.
double K_t(double t1, double t1req, double t2, double t2req) {
  if (t1 >= t1req && t2 >= t2req) return 1;
  return std::min({1.0, t1 / t1req, t2 / t2req});
}

// a3,t and k_a3 of a toothed plate in EC5 mode.
void Endabstand(int art, double dc, double db, double* a3t, double* k_a3) {
  if (!Holz_EC5_Modus()) {
    *a3t = 0;
    *k_a3 = 1;
    return;
  }
  // Example for kind 26, dc 95, db 16: a = max(112, 80) = 112, a3t = max(104.5, 112) = 112 and
  // k_a3 = 112 / 142.5 = 0.786.
  const double a = std::max(7 * db, 80.0);
  const bool gross = art == 28 || art == 33;
  *a3t = std::max((gross ? 1.5 : 1.1) * dc, a);
  *k_a3 = std::min(1.0, *a3t / ((gross ? 2 : 1.5) * dc));
}

// A kind outside these two groups yields 0, which makes the whole toothed-plate capacity 0.
double Zahnwert(int art, double dc) {
  if (art == 28 || art == 33) return 25 * std::pow(dc, 1.5);
  if (art == 26 || art == 27 || art == 32) return 18 * std::pow(dc, 1.5);
  return 0;
}

// M_y,k of the DIN 1052 plate routines; halved for plain screws.
double Moment(int art, double d, double fuk, int edelstahl, int gewinde) {
  const double m = Get_Fliessmoment(art, d, fuk, edelstahl, gewinde);
  return Zwischen(art, 2, 10) ? m / 2 : m;
}

// k90 of the timber member of the plate routines.
double K90(int kind, int art, double d) {
  // Up to 8 mm the angle has no influence in DIN mode; in EC5 mode this shortcut holds for kind 29
  // only.
  if (d <= 8 && (!Holz_EC5_Modus() || art == 29)) return 1;
  switch (kind) {
    case 1:
    case 17:
      return 0.9 + 0.015 * d;
    case -13:
    case -12:
    case -11:
    case 10:
    case 11:
    case 13:
    case 18:
    case 19:
      return 1.3 + 0.015 * d;
    case -10:
    case 0:
    case 2:
    case 3:
      return 1.35 + 0.015 * d;
    default:
      return 0;
  }
}

// f_h of a timber member beside a steel plate.
double Lochleibung_Gegen_Blech(int art, double d, int vorgebohrt, double alpha, double t,
                               double rho, int kind, int klasse, const Lochleibung_Ansatz* gesetz) {
  // Stays 0 unless the call fills it, so callers test for a value above 0 before dividing by it or
  // trusting the result. The timber is passed as member 1 and the plate, kind 12, as member 2.
  double fh = 0;
  Get_Lochleibungsfestigkeiten(&fh, nullptr, art, d, vorgebohrt, alpha, alpha, t, t, rho, rho,
                               kind, 12, klasse, 0, gesetz, nullptr);
  return fh;
}

struct Winkelwerte {
  double k90, f_h0, f_ha;
};

// Embedment strength at alpha (radians) by the Hankinson formula, from diameter, density and k90
// alone; the law in gesetz affects the callers only through the required thickness. Kind 0, d 16,
// ρ 350 at 90°: f_h0 = 0.082 · 0.84 · 350 = 24.1, k90 = 1.59, f_ha = 15.2.
Winkelwerte Winkelwert(int kind, int art, double d, double rho, double alpha) {
  Winkelwerte w;
  w.k90 = K90(kind, art, d);
  w.f_h0 = 0.082 * (1 - 0.01 * d) * rho;
  const double s = std::sin(alpha), c = std::cos(alpha);
  w.f_ha = w.f_h0 / (w.k90 * s * s + c * c);
  return w;
}

// Raises a stored requirement but never lowers it. NaN and infinity are skipped, so an
// undetermined thickness cannot spoil a value already in the record.
void Hebe(double* ziel, double wert) {
  if (std::isfinite(wert)) *ziel = std::max(*ziel, wert);
}

// R_thin of a plate as member 1.
double Duenn(int art, int n, double d, double t2, int vorgebohrt, int edelstahl,
             int ohne_lochspiel, int gewinde, double alpha2, double fuk, int kind2, int klasse2,
             double rho2, const Lochleibung_Ansatz* gesetz, Connection_Result* res) {
  // Two moments are needed: the full one sets the required thickness when n is not 2, while the
  // capacity uses the one Moment halves for plain screws.
  const double m_voll = Get_Fliessmoment(art, d, fuk, edelstahl, gewinde);
  const double m = Moment(art, d, fuk, edelstahl, gewinde);
  const double d_e = art == 30 && !ohne_lochspiel ? d + 1 : d;
  double treq;
  if (n == 2) {
    treq = Get_treq_Gleich_Mittenholz(d, art, vorgebohrt, edelstahl, ohne_lochspiel, gewinde,
                                      alpha2, 0, fuk, t2, rho2, kind2, klasse2, gesetz, gesetz);
  } else {
    const double fh =
        Lochleibung_Gegen_Blech(art, d_e, vorgebohrt, alpha2, t2, rho2, kind2, klasse2, gesetz);
    // Written as a negation so that NaN is caught as well as 0. It leaves before the record is
    // touched.
    if (!(fh > 0)) return NAN;
    treq = 3.926345596729059 * std::sqrt(m_voll / (fh * d));
  }
  const double k = t2 >= treq ? 1 : t2 / treq;
  const Winkelwerte w = Winkelwert(kind2, art, d, rho2, alpha2);
  const double r = k * std::sqrt(2 * d * m * w.f_ha);
  if (res) {
    res->f_uk = fuk;
    res->M_y = m;
    res->k_red = k;
    res->k90 = w.k90;
    res->f_h0 = w.f_h0;
    res->f_h2 = w.f_ha;
    Hebe(&res->t1_req, treq);
    Hebe(&res->t2_req, treq);
  }
  // A required thickness of 0 would have given k = 1 and a plausible capacity, so such a case is
  // reported as NaN instead. The caller passes the value through Ermittelbar.
  return treq > 0 && std::isfinite(treq) ? r : NAN;
}

// A toothed plate; a steel plate as member 1 (mit_t1 false) sets no
// requirement on it.
double Zahnplatte(int art, double dc, double db, double he, bool mit_t1, double t1, double t2,
                  double rho, Connection_Result* res) {
  const double t1req = std::max(3 * he, 24.0), t2req = std::max(5 * he, 24.0);
  double a3t = 0, k_a3 = 1;
  Endabstand(art, dc, db, &a3t, &k_a3);
  // For a steel member 1 the requirement is passed as its own thickness. That ratio is then
  // exactly 1 and only member 2 can reduce the capacity.
  const double k_t = K_t(mit_t1 ? t1 : t1req, t1req, t2, t2req);
  const double k_r = K_rho_Zahn(rho);
  const double f = Zahnwert(art, dc) * k_t * k_r;
  if (res) {
    res->k_rho = k_r;
    res->k_t = k_t;
    res->a3t_min = a3t;
    res->k_a3 = k_a3;
    if (mit_t1) res->t1_req = std::max(res->t1_req, t1req);
    res->t2_req = std::max(res->t2_req, t2req);
  }
  return f;
}

}  // namespace

// Takes degrees, unlike the plate routines. Along the grain the factor is 1; for dc 80 at 90° it
// is 1 / 1.38 = 0.725.
double Get_k_alpha(double dc, double alpha) {
  const double s = std::sin(alpha * kGrad), c = std::cos(alpha * kGrad);
  return 1 / ((1.3 + 0.001 * dc) * s * s + c * c);
}

double Calc_Ringduebel_A1(double dc, double he, double alpha, double t1, double t2, double rho,
                          Connection_Result* res) {
  const double t1req = std::max(3 * he, 24.0), t2req = std::max(5 * he, 24.0);
  const double k_t = K_t(t1, t1req, t2, t2req);
  const double k_a = Get_k_alpha(dc, alpha), k_r = K_rho_Ring(rho);
  // The second term governs for shallow connectors, when he is below √dc / 0.9. For dc 100 that
  // limit is 11.1 mm.
  const double f = std::min(35 * std::pow(dc, 1.5), 31.5 * dc * he) * k_a * k_r * k_t;
  if (res) {
    res->k_red = 1.0;
    res->k_alpha = k_a;
    res->k_rho = k_r;
    res->k_t = k_t;
    res->t1_req = std::max(res->t1_req, t1req);
    res->t2_req = std::max(res->t2_req, t2req);
  }
  return f;
}

double Calc_Scheibenduebel_B1(double dc, double he, double alpha, double /*t1*/, double t2,
                              double rho, Connection_Result* res) {
  const double t2req = 0.1 * std::max(5 * he, 24.0);
  const double k_t = std::min(1.0, t2 / t2req);
  const double k_a = Get_k_alpha(dc, alpha), k_r = K_rho_Ring(rho);
  // Multiplies only the dc^1.5 term, so the mode makes no difference where the term with he
  // governs.
  const double faktor = Holz_EC5_Modus() ? 1.1 : 1.0;
  const double f =
      std::min(35 * std::pow(dc, 1.5) * faktor, 31.5 * dc * he) * k_t * k_a * k_r;
  if (res) {
    res->k_red = 1.0;
    res->k_alpha = k_a;
    res->k_rho = k_r;
    res->k_t = k_t;
    res->t2_req = t2req;
  }
  return f;
}

double Calc_Zahnplatte(int art, double dc, double db, double he, double t1, double t2, double rho,
                       Connection_Result* res) {
  return Zahnplatte(art, dc, db, he, true, t1, t2, rho, res);
}

double Calc_Zahnplatte_Stahlblech(int art, double dc, double db, double he, double t2, double rho,
                                  Connection_Result* res) {
  return Zahnplatte(art, dc, db, he, false, 0, t2, rho, res);
}

// The order of the tests matters, as the special kinds must be settled before the general
// thickness limits. For d 8 a steel plate of 6 mm is intermediate with 2 · 6 / 8 - 1 = 0.5; in
// aluminium g is 11.54 and the factor only 0.04.
int Get_Blechklasse(int art, int blech, double d, double ts, double* faktor) {
  const bool alu = blech == 16;
  const double g = d * (alu ? kDuebelAluFaktor : 1);
  int klasse;
  double f;
  // Thinner plates with these kinds fall through to the general tests below. The aluminium limit
  // is 2 mm times the cube root of 3.
  if (Zwischen(art, 22, 24) && ts >= (alu ? 2.8844991406148166 : 2)) {
    klasse = 2;
    f = 1;
  } else if (art == 45 || art == 46) {
    klasse = 2;
    f = -1;
  } else if (ts + 0.0005 >= g) {
    // The tolerance of 0.0005 mm lets a plate that meets a limit apart from rounding count as
    // reaching it.
    klasse = 2;
    f = 1;
  } else if (ts - 0.0005 <= g / 2) {
    klasse = 0;
    f = 0;
  } else {
    klasse = 1;
    f = 2 * ts / g - 1;
  }
  Setze(faktor, f);
  return klasse;
}

double Calc_Stahlblech_Mittenholz_DIN(int art, double d, double t, int vorgebohrt, int edelstahl,
                                      int ohne_lochspiel, int gewinde, double alpha, double fuk,
                                      int kind, int klasse, double rho,
                                      const Lochleibung_Ansatz* gesetz, Connection_Result* res) {
  const double m = Moment(art, d, fuk, edelstahl, gewinde);
  const double d_e = art == 30 && !ohne_lochspiel ? d + 1 : d;
  const double fh =
      Lochleibung_Gegen_Blech(art, d_e, vorgebohrt, alpha, t, rho, kind, klasse, gesetz);
  const double treq = 4.6 * std::sqrt(m / (fh * d));
  const Winkelwerte w = Winkelwert(kind, art, d, rho, alpha);
  const double k = t >= treq ? 1 : t / treq;
  // The leading √2 is the gain over the thin-plate value in Duenn, which has the same form without
  // it.
  double r = std::sqrt(2.0) * k * std::sqrt(2 * m * w.f_ha * d);
  // With fh 0 the required thickness is infinite and k becomes 0, which would pass as a real
  // capacity of 0. NaN marks it as undetermined.
  if (!(fh > 0)) r = NAN;
  r = Ermittelbar(r, res);
  if (res) {
    res->f_uk = fuk;
    res->M_y = m;
    res->k_red = k;
    res->k90 = w.k90;
    res->f_h0 = w.f_h0;
    res->f_h1 = res->f_h2 = w.f_ha;
    Hebe(&res->t1_req, treq);
    Hebe(&res->t2_req, treq);
  }
  return r;
}

double Calc_Stahlblech_Seitenholz_DIN(int art, int n, double d, double d_blech, double t2,
                                      int vorgebohrt, int edelstahl, int ohne_lochspiel,
                                      int gewinde, double ts, double alpha2, double fuk, int blech,
                                      int kind2, int klasse1, int klasse2, double rho2,
                                      const Lochleibung_Ansatz* gesetz, Connection_Result* res) {
  (void)klasse1;
  double f = 0;
  // The class depends on d_blech, whereas the capacities below use d; the two may differ.
  const int klasse = Get_Blechklasse(art, blech, d_blech, ts, &f);
  auto dick = [&] {
    return Calc_Stahlblech_Mittenholz_DIN(art, d, t2, vorgebohrt, edelstahl, ohne_lochspiel,
                                          gewinde, alpha2, fuk, kind2, klasse2, rho2, gesetz, res);
  };
  auto duenn = [&] {
    return Ermittelbar(Duenn(art, n, d, t2, vorgebohrt, edelstahl, ohne_lochspiel, gewinde, alpha2,
                             fuk, kind2, klasse2, rho2, gesetz, res),
                       res);
  };
  double r;
  if (klasse == 2) {
    r = dick();
  } else if (klasse == 0) {
    r = duenn();
  } else {
    // The thin case runs first in its own statement because both lambdas write the same record
    // fields. This fixes the order, so M_y, k_red and the strengths left behind are those of the
    // thick case.
    const double r_duenn = duenn();
    r = f * dick() + (1 - f) * r_duenn;
  }
  if (res) {
    res->F_v_Rk = r;
    res->plate_class = klasse;
    res->k_thin_thick = f;
  }
  return r;
}

double Calc_Nagel_Stahlblech_DIN(int art, int n, double d, double l, double eps, double t2,
                                 int vorgebohrt, int edelstahl, double ts, double alpha2,
                                 double fuk, int blech, int kind2, int klasse1, int klasse2,
                                 double rho2, const Lochleibung_Ansatz* gesetz,
                                 Connection_Result* res) {
  double f = 0;
  const int klasse = Get_Blechklasse(art, blech, d, ts, &f);
  double a, mal;
  // Must precede the class test, since Get_Blechklasse reports these kinds as thick, with a factor
  // of -1 that is unfit for interpolation.
  if (art == 45 || art == 46) {
    a = 0.6;
    mal = 8;
  } else if (klasse == 2) {
    a = 1.4;
    mal = 10;
  } else if (klasse == 0) {
    a = 1.0;
    mal = 9;
  } else {
    // Linear between thin and thick: a factor of 0.5 gives a = 1.2 and a required thickness of 9.5
    // d.
    a = 1.4 * f + (1 - f);
    mal = 10 * f + 9 * (1 - f);
  }
  const double m = Moment(art, d, fuk, edelstahl, 0);
  double k = 1;
  // The reduction k comes from this call. The multiple in mal is only reported as t2_req and does
  // not enter the capacity.
  Get_Abminderung_Holzdicken(art, 600, n, d, l, eps, vorgebohrt, edelstahl, 0, 0, ts, t2, rho2,
                             rho2, 12, kind2, klasse1, klasse2, gesetz, gesetz, nullptr, nullptr,
                             &k, nullptr, nullptr);
  double fh2 = 0;
  Get_Lochleibungsfestigkeiten(nullptr, &fh2, art, d, vorgebohrt, alpha2, alpha2, ts, t2, rho2,
                               rho2, 12, kind2, klasse1, klasse2, gesetz, gesetz);
  const double r = Ermittelbar(fh2 > 0 ? std::sqrt(2 * fh2 * m * d) * a * k : NAN, res);
  if (res) {
    res->plate_class = klasse;
    res->f_uk = fuk;
    res->M_y = m;
    res->k_red = k;
    res->k_plate = a;
    res->f_h2 = fh2;
    res->F_v_Rk = r;
    res->k_thin_thick = f;
    res->t2_req = mal * d;
  }
  return r;
}

int Calc_Johansen_Blech_Mitte_Bemessung(double gammaM1, double /*gammaM2*/, double gammaM_stahl,
                                        double kmod1, double d, int art, int vorgebohrt,
                                        int edelstahl, int gewinde, int ohne_lochspiel,
                                        double alpha1, double t1, double rho1, int kind1,
                                        int klasse1, double fuk, const Lochleibung_Ansatz* gesetz,
                                        Connection_Result* res) {
  // The outcome is delivered only through the record, so without one there is nothing to do.
  if (!res) return 0;
  const double d_e = art == 30 && !ohne_lochspiel ? d + 1 : d;
  double m;
  if (art == 30 && gewinde) {
    m = 0.3 * fuk * std::pow(Get_Gewinde_Durchmesser(d), 2.6);
  } else if (Zwischen(art, 2, 10)) {
    // The plain screw's own yield moment, as in its characteristic value;
    // without one the design value would be nothing.
    m = 0.15 * fuk * std::pow(d, 2.6);
  } else {
    m = Get_Fliessmoment(art, d, fuk, edelstahl, gewinde);
  }
  // Without positive partial factors both design values are set to 0 rather than divided by zero.
  // The result is then 0 with mode 16, because fc becomes NaN and both comparisons fail.
  const bool faktoren = gammaM1 > 0 && gammaM_stahl > 0;
  const double md = faktoren ? m / gammaM_stahl : 0;
  const double fhk =
      Lochleibung_Gegen_Blech(art, d_e, vorgebohrt, alpha1, t1, rho1, kind1, klasse1, gesetz);
  const double fhd = faktoren ? kmod1 / gammaM1 * fhk : 0;
  const double fa = 2 * std::sqrt(md * fhd * d);
  const double fb = fhd * t1 * d;
  const double fc = fb * (std::sqrt(2 + 4 * md / (fhd * d * t1 * t1)) - 1);
  // With q = md / (fhd · d · t1²), fa / fb is 2√q and fc / fb is √(2 + 4q) - 1. Mode 18 therefore
  // governs for q below 1/16, 17 up to 1/2 and 16 from there on. For q = 0.04 the ratios are 0.4
  // and 0.47, hence mode 18.
  const int modus = fa < fb && fa < fc ? 18 : fb > fc ? 17 : 16;
  double f = faktoren ? std::min({fa, fb, fc}) : 0;
  // Separates an embedment strength that could not be found from the deliberate 0 for absent
  // partial factors.
  if (faktoren && !(fhd > 0)) f = NAN;
  res->F_v_Rd = Ermittelbar(f, res);
  res->mode_Rd = modus;
  res->M_yd = md;
  res->f_uk = fuk;
  res->f_hd = fhd;
  return 0;
}
