/*
 * Finds how much of a fastener's lateral capacity remains when members are thin or the point sits
 * shallow, and applies that to a single nail. Both public functions take the same path: required
 * thicknesses from embedment strength and yield moment, a penetration class from
 * Pruefe_Einschlagtiefe, the panel minimum for member 1, then one factor chosen by class. A metal
 * plate as member 1 leaves this path, since the penetration is then judged by rules for the far
 * side of a plate. Zero embedment strengths can run through the arithmetic as infinity or NaN, so
 * the Ermittelt checks belong after the factor is computed.
 */
#include "Wendrat/abminderung.h"

#include <algorithm>
#include <cmath>

#include "Wendrat/einschlag.h"
#include "Wendrat/fliessmoment.h"
#include "Wendrat/lochleibung.h"
#include "Wendrat/treq.h"
#include "Wendrat/verbindung_intern.h"

using namespace vm_intern;

namespace {

constexpr double kHalbPi = kPi / 2;
// 3^(1/3): aluminium plates count as thick from this multiple of d.
constexpr double kAluFaktor = 1.4422495703074083;

// Rejects NaN and infinity as well as zero, the values that a division by a zero embedment
// strength leaves behind.
bool Ermittelt(double t) { return std::isfinite(t) && t > 0; }

// t_2,req of a fastener through a plate as member 1.
double Treq_Hinter_Blech(int art, double fuk, double d, int vorgebohrt, int variante, double t1,
                         double t2, double rho2, int kind1, int kind2, int klasse1, int klasse2,
                         const Lochleibung_Ansatz* gesetz1, const Lochleibung_Ansatz* gesetz2) {
  const bool alu = Alu(kind1);
  if (Nagel(art)) {
    // 2.8845 is twice kAluFaktor, so the 2 mm steel limit grows for aluminium by the same ratio as
    // in Blech_Einschlagfaktor. Thinner plates fall through to the graded factor.
    if (Zwischen(art, 22, 24) && t1 >= (alu ? 2.8844991406148166 : 2)) return 10 * d;
    if (art == 45 || art == 46) return 8 * d;
    return Blech_Einschlagfaktor(t1, d, alu) * d;
  }
  const double m =
      art == 1 ? 0.3 * fuk * std::pow(d, 2.6) : Get_Fliessmoment(art, d, fuk, variante, 1);
  double fh1 = 0, fh2 = 0;
  // Member 2 is passed on both sides so that the plate's kind and thickness stay out of the
  // embedment strengths; fh1 is not used afterwards.
  Get_Lochleibungsfestigkeiten(&fh1, &fh2, art, d, vorgebohrt, kHalbPi, kHalbPi, t2, t2, rho2,
                               rho2, kind2, kind2, klasse1, klasse2, gesetz1, gesetz2);
  return 4.6 * std::sqrt(m / (fh2 * d));
}

}  // namespace

namespace vm_intern {

double Blech_Einschlagfaktor(double t, double d, bool alu) {
  const double s = alu ? kAluFaktor * d : d;
  // The 0.0005 mm margin lets a plate of nominal thickness d count as thick despite rounding. The
  // slope below meets both ends: d 4 with t 3 in steel gives 9 + (6 / 4 - 1) = 9.5.
  if (t + 0.0005 >= s) return 10;
  if (t - 0.0005 <= s / 2) return 9;
  return 9 + (2 * t / s - 1);
}

double Mindestdicke_Seitenholz(double t1req, int kind1, int klasse1, int art, double d) {
  if (kind1 == 9) return 7 * d;
  if (!Zwischen(kind1, 4, 8)) return t1req;
  double m;
  if (Zwischen(art, 11, 15) || art == 43 || art == 44) {
    m = 1.2;
  } else if (kind1 == 5) {
    m = 10;
  } else if (kind1 == 8) {
    m = 6;
  } else if (kind1 == 6) {
    const bool dick = klasse1 == 0 || klasse1 == 1 || klasse1 == 2 || klasse1 == 14 ||
                      klasse1 == kHolzBenutzerKlasse;
    m = dick ? 7 : 6;
  } else {
    m = 7;
  }
  // The argument order matters: std::max returns its first argument when that is NaN, so an
  // undetermined t1req stays visible to the caller's Ermittelt check.
  return std::max(t1req, m * d);
}

// Classes 1 to 3 read p, which must not be null there, and class 3 may overwrite it. The smaller
// of the two members' factors governs; they are not multiplied.
double Abminderung_Nach_Klasse(int c, double* p, double d, double k1, double t1req, double t2,
                               double t2req) {
  switch (c) {
    case 0:
      return 0;
    case 1:
    case 2: {
      if (*p < 4 * d) return 0;
      const double k2 = *p < t2req ? *p / t2req : 1;
      return std::min(k1, k2);
    }
    case 3: {
      // Member 2 is judged here by its whole thickness t2, while a p of at least 4 d is measured
      // against t1req. With d 4, p 20 and t1req 40, k1 becomes 0.5 whatever the caller passed;
      // with p 50 the caller's k1 stands.
      const double k2 = t2 < t2req ? t2 / t2req : 1;
      if (*p >= 4 * d) {
        if (*p < t1req) k1 = *p / t1req;
      } else {
        *p = t2;
      }
      return std::min(k1, k2);
    }
    default:
      return 1;
  }
}

}  // namespace vm_intern

int Get_Abminderung_Holzdicken(int art, double fuk, int n, double d, double l, double eps,
                               int vorgebohrt, int variante, int bolzen, int, double t1, double t2,
                               double rho1, double rho2, int kind1, int kind2, int klasse1,
                               int klasse2, const Lochleibung_Ansatz* gesetz1,
                               const Lochleibung_Ansatz* gesetz2, double* eindring, int* schnitt,
                               double* k, double* t1req, double* t2req) {
  if (art < 0 || art > 46 || Zwischen(art, 25, 33)) return 0;
  double p = 0;
  int s = 0;
  double treq1, treq2;
  int klasse;
  if (!Blech(kind1)) {
    treq1 = Get_treq_Seitenholz(art, vorgebohrt, variante, d, bolzen, 1, kHalbPi, kHalbPi, 0, fuk,
                                t1, t2, rho1, rho2, kind1, kind2, klasse1, klasse2, gesetz1,
                                gesetz2);
    klasse = Pruefe_Einschlagtiefe(n, d, l, eps, t1, t2, &p, &s);
    treq2 = Get_treq_Mittenholz(n, d, l, eps, art, vorgebohrt, variante, bolzen, 1, kHalbPi,
                                kHalbPi, 0, fuk, t1, t2, rho1, rho2, kind1, kind2, klasse1, klasse2,
                                gesetz1, gesetz2);
  } else {
    // Being positive, 0.1 passes Ermittelt; k1 is set to 1 for plates without comparing it with
    // t1.
    treq1 = 0.1;
    klasse = Pruefe_Einschlagtiefe(n, d, l, eps, t1, t2, &p, &s);
    treq2 = Treq_Hinter_Blech(art, fuk, d, vorgebohrt, variante, t1, t2, rho2, kind1, kind2,
                              klasse1, klasse2, gesetz1, gesetz2);
  }
  const double eff1 = Blech(kind1) ? treq1 : Mindestdicke_Seitenholz(treq1, kind1, klasse1, art, d);
  const double k1 = Blech(kind1) || t1 >= eff1 ? 1 : t1 / eff1;
  // Has to run before eindring is written, because class 3 can change p.
  double faktor = Abminderung_Nach_Klasse(klasse, &p, d, k1, eff1, t2, treq2);
  // A thickness that cannot be determined leaves nothing to rely on.
  if (!Ermittelt(eff1) || !Ermittelt(treq2)) faktor = 0;
  Setze(eindring, p);
  Setze(schnitt, s);
  Setze(k, faktor);
  Setze(t1req, eff1);
  Setze(t2req, treq2);
  return klasse;
}

void Calc_Nagel_Tragfaehigkeit_DIN(int n, double d, double l, double fuk, int vorgebohrt, double t1,
                                   double t2, double rho1, double rho2, double alpha1,
                                   double alpha2, int kind1, int kind2, int klasse1, int klasse2,
                                   const Lochleibung_Ansatz* gesetz1,
                                   const Lochleibung_Ansatz* gesetz2, Connection_Result* res) {
  if (!res) return;
  const double m = 0.3 * fuk * std::pow(d, 2.6);
  double fh1 = 0, fh2 = 0;
  // These strengths hold at the actual grain angles. fh1 enters R_k, and the embedment code comes
  // from this call; the result of the later call is dropped.
  res->code = Get_Lochleibungsfestigkeiten(&fh1, &fh2, 0, d, vorgebohrt, alpha1, alpha2, t1, t2,
                                           rho1, rho2, kind1, kind2, klasse1, klasse2, gesetz1,
                                           gesetz2);
  // The required thicknesses take the values across the grain.
  double fq1 = 0, fq2 = 0;
  Get_Lochleibungsfestigkeiten(&fq1, &fq2, 0, d, vorgebohrt, kHalbPi, kHalbPi, t1, t2, rho1, rho2,
                               kind1, kind2, klasse1, klasse2, gesetz1, gesetz2);
  const double beta = fq2 / fq1;
  // For equal strengths beta is 1 and the factor before the root is 1.15 (2 · 0.7071 + 2) = 3.926.
  const double treq1 = Blech(kind1) ? 0.1
                                    : 1.15 * (2 * std::sqrt(beta / (1 + beta)) + 2) *
                                          std::sqrt(m / (fq1 * d));
  double p = 0;
  const int klasse = Pruefe_Einschlagtiefe(n, d, l, 90, t1, t2, &p, nullptr);
  double treq2;
  if (Blech(kind1)) {
    treq2 = Blech_Einschlagfaktor(t1, d, Alu(kind1)) * d;
  } else if (const int c = Pruefe_Einschlagtiefe(n, d, l, 90, t1, t2, nullptr, nullptr);
             c == 1 || c == 2) {
    treq2 = 1.15 * (2 / std::sqrt(1 + beta) + 2) * std::sqrt(m / (fq2 * d));
  } else {
    treq2 = 1.15 * 4 / std::sqrt(1 + beta) * std::sqrt(m / (fq2 * d));
  }
  const double eff1 = Blech(kind1) ? treq1 : Mindestdicke_Seitenholz(treq1, kind1, klasse1, 0, d);
  const double k1 = Blech(kind1) || t1 >= eff1 ? 1 : t1 / eff1;
  const double k = Abminderung_Nach_Klasse(klasse, &p, d, k1, eff1, t2, treq2);
  // The class replaces the embedment code. Ermittelbar runs later, so an undetermined R_k can
  // still replace both.
  if (klasse == 0) res->code = 6;
  if (klasse == 4) res->code = 11;
  double r = k * std::sqrt(2 * m * fh1 * d);
  // An infinite treq2 can make k 0, and R_k would then look like a genuine zero; NaN marks it as
  // undetermined.
  if (!Ermittelt(eff1) || !Ermittelt(treq2)) r = NAN;
  res->F_v_Rk = Ermittelbar(r, res);
  res->k_red = k;
  res->f_uk = fuk;
  res->M_y = m;
  res->f_h1 = fh1;
  res->f_h2 = fh2;
}
