/*
 * Works out how far a fastener's lateral capacity drops when a member is thinner than required or
 * the fastener reaches in too little, and builds R_k from it. Nails, staples and plain screws
 * share one path: the entry routine packs its arguments into an Eingabe, Rechne returns an
 * Ergebnis, and a writer copies that into the caller's record. Approved screws fill an Ergebnis
 * through other routines but use the same writer; dowels and bolts have their own path. A required
 * thickness that is not finite and positive marks the result as undetermined and makes R_k 0.
 */
#include "Wendrat/vereinfacht.h"

#include <algorithm>
#include <cmath>

#include "Wendrat/abminderung.h"
#include "Wendrat/einschlag.h"
#include "Wendrat/fliessmoment.h"
#include "Wendrat/holzmodus.h"
#include "Wendrat/lochleibung.h"
#include "Wendrat/treq.h"
#include "Wendrat/verbindung_intern.h"
#include "nad/nadec5.h"

using namespace vm_intern;

namespace {

constexpr double kVereinfachtHalbPi = kPi / 2;

enum class Form { kNagel, kKlammer, kSchraube };

// Callers fill this by position in a braced list, so the field order is part of the contract.
// Neighbours of one type, such as t1 and t2, would swap without a compile error.
struct Eingabe {
  int n;
  double d, l, fuk;
  int vorgebohrt;
  double alpha1, alpha2, t1, t2, rho1, rho2;
  int kind1, kind2, klasse1, klasse2;
  const Lochleibung_Ansatz* gesetz1;
  const Lochleibung_Ansatz* gesetz2;
};

// Starts as undetermined with k 0; ermittelt becomes true only after both required thicknesses
// have been checked.
struct Ergebnis {
  double k = 0, m = 0, fh1 = 0, fh2 = 0, beta = 0;
  bool ermittelt = false;
};

// A zero embedment strength turns the thickness formulas into infinity or NaN, which isfinite
// rejects. Zero is refused too, because the ratios t / t_req divide by it.
bool Vereinfacht_Ermittelt(double t) { return std::isfinite(t) && t > 0; }

// Length that the thickness formulas multiply by a factor of beta. M 6616.5, f_h 18.935 and d 4
// give sqrt(87.36) = 9.347 mm; times 3.926 that is 36.70 mm.
double Vereinfacht_Wurzel(double m, double fh, double d) { return std::sqrt(m / (fh * d)); }

// k of one nail, staple or plain screw by the required thicknesses of
// DIN 1052; the stored embedment strengths at the given angles.
Ergebnis Rechne(const Eingabe& e, Form form) {
  // All plain screws are calculated as kind 2, the first of the kinds 2 to 10.
  const int art = form == Form::kNagel ? 0 : form == Form::kKlammer ? 1 : 2;
  const int vb = form == Form::kKlammer ? 0 : e.vorgebohrt;
  const double d = e.d;
  const double m_voll = 0.3 * e.fuk * std::pow(d, 2.6);
  // Plain screws: 0.15 f_u,k d^2.6 in R_k, 60 d^2.6 for member 1.
  const double m_seite = form == Form::kSchraube ? 60 * std::pow(d, 2.6) : m_voll;
  Ergebnis r;
  r.m = form == Form::kSchraube ? 0.15 * e.fuk * std::pow(d, 2.6) : m_voll;
  Get_Lochleibungsfestigkeiten(&r.fh1, &r.fh2, art, d, vb, e.alpha1, e.alpha2, e.t1, e.t2, e.rho1,
                               e.rho2, e.kind1, e.kind2, e.klasse1, e.klasse2, e.gesetz1,
                               e.gesetz2);
  r.beta = r.fh2 / r.fh1;
  double fq1 = 0, fq2 = 0;
  // Second set of strengths, with both angles at 90 degrees. Only the required thicknesses use it,
  // so they do not vary with alpha1 and alpha2, while r.fh1, r.fh2 and r.beta keep the given
  // angles for R_k. The two betas must not be exchanged.
  Get_Lochleibungsfestigkeiten(&fq1, &fq2, art, d, vb, kVereinfachtHalbPi, kVereinfachtHalbPi, e.t1, e.t2, e.rho1,
                               e.rho2, e.kind1, e.kind2, e.klasse1, e.klasse2, e.gesetz1,
                               e.gesetz2);
  const double beta = fq2 / fq1;
  const bool blech1 = Blech(e.kind1);
  double p = 0;
  // The class c is used twice: 1 or 2 selects the larger treq2 factor for nails, and the final
  // reduction takes it together with p.
  const int c = Pruefe_Einschlagtiefe(e.n, d, e.l, 90, e.t1, e.t2, &p, nullptr);
  // With beta 1 the factor is 1.15 * (1.414 + 2) = 3.926. For screws m_seite does not contain
  // f_u,k, so a stronger screw does not raise the demand on member 1.
  double treq1 = 1.15 * (2 * std::sqrt(beta / (1 + beta)) + 2) * Vereinfacht_Wurzel(m_seite, fq1, d);
  double treq2;
  if (blech1) {
    // A metal plate is never too thin here, since k1 is set to 1 below. The 0.1 replaces the
    // formula value and keeps treq1 finite and positive, so the check at the end passes.
    treq1 = 0.1;
    // Behind a plate beta drops out and only the strength of member 2 counts. 4.6 is 1.15 * 4, the
    // factor of the last branch without its root.
    treq2 = form == Form::kNagel ? Blech_Einschlagfaktor(e.t1, d, Alu(e.kind1)) * d
                                 : 4.6 * Vereinfacht_Wurzel(m_voll, fq2, d);
  } else if (form == Form::kNagel && (c == 1 || c == 2)) {
    // At beta 1 this factor is 3.926 against 3.253 in the branch below, so these nails need about
    // a fifth more thickness.
    treq2 = 1.15 * (2 / std::sqrt(1 + beta) + 2) * Vereinfacht_Wurzel(m_voll, fq2, d);
  } else {
    treq2 = 1.15 * 4 / std::sqrt(1 + beta) * Vereinfacht_Wurzel(m_voll, fq2, d);
  }
  // Has to run before k1 is formed, because t1 is measured against the thickness returned here.
  if (!blech1) treq1 = Mindestdicke_Seitenholz(treq1, e.kind1, e.klasse1, art, d);
  const double k1 = blech1 || e.t1 >= treq1 ? 1 : e.t1 / treq1;
  // Combines member 1, already expressed by k1, with thickness and penetration on the side of
  // member 2. A 70 mm nail through 40 mm of timber has k1 = 1 and 30 mm of penetration; with treq2
  // 36.698 mm k becomes 0.817.
  r.k = Abminderung_Nach_Klasse(c, &p, d, k1, treq1, e.t2, treq2);
  r.ermittelt = Vereinfacht_Ermittelt(treq1) && Vereinfacht_Ermittelt(treq2);
  // With a NaN thickness the comparison for k1 is false and the quotient is NaN; setting k to 0
  // keeps that out of the record.
  if (!r.ermittelt) r.k = 0;
  return r;
}

// res must not be null; the entry routines test it first. The code is written only on failure, so
// one already in the record survives a successful result.
void Vereinfacht_Schreibe(const Ergebnis& r, double fuk, Connection_Result* res) {
  res->k_red = r.k;
  res->f_uk = fuk;
  res->M_y = r.m;
  res->f_h1 = r.fh1;
  res->f_h2 = r.fh2;
  if (!r.ermittelt) res->code = kNichtErmittelbar;
}

// R_k of the simplified formula.
double Rk(double k, double beta, double m, double fh1, double d) {
  // The first root is 1 for equal strengths and 0.816 for beta 0.5. fh1 has to be the strength of
  // member 1, because beta is fh2 / fh1.
  return k * std::sqrt(2 * beta / (1 + beta)) * std::sqrt(2 * m * fh1 * d);
}

// Adds beta and R_k to the common fields; the kRed routines call Vereinfacht_Schreibe directly and
// leave both untouched.
void Schreibe_Rk(const Ergebnis& r, double d, double fuk, Connection_Result* res) {
  Vereinfacht_Schreibe(r, fuk, res);
  res->beta_fh = r.beta;
  res->F_v_Rk = r.ermittelt ? Ermittelbar(Rk(r.k, r.beta, r.m, r.fh1, d), res) : 0;
}

// Kinds are numbered as in vmart.cpp: OSB 4, gypsum plasterboard 5, plywood 6, particleboard 7,
// fibreboard 8. Only plywood depends on its class. Other kinds, timber and Fermacell among them,
// give 0 and not 1.
double Plattenfaktor(int kind, int klasse) {
  switch (kind) {
    case 4:
    case 7:
      return 0.8;
    case 5:
      return 1.1;
    case 6:
      return klasse == 0 || klasse == 1 || klasse == 2 || klasse == 14 ||
                     klasse == kHolzBenutzerKlasse
                 ? 0.9
                 : 0.8;
    case 8:
      return 0.7;
    default:
      return 0;
  }
}

// γ_M of the failure modes 1 to 29 in DIN 1052 mode.
constexpr double kGammaModus[29] = {1.3, 1.3, 1.3, 1.2, 1.2, 1.1, 1.3, 1.3, 1.2, 1.1,
                                    1.3, 1.1, 1.3, 1.2, 1.1, 1.3, 1.2, 1.1, 1.3, 1.1,
                                    1.3, 1.1, 1.3, 1.1, 1.3, 1.1, 1.3, 1.2, 1.1};

}  // namespace

void Calc_kRed_Nagel_Fermacell(double d, double l, double fuk, int vorgebohrt, double t1,
                               double t2, double rho1, double rho2, int kind1, int kind2,
                               int klasse1, int klasse2, const Lochleibung_Ansatz* gesetz1,
                               const Lochleibung_Ansatz* gesetz2, Connection_Result* res) {
  Ergebnis r = Rechne({1, d, l, fuk, vorgebohrt, 0, 0, t1, t2, rho1, rho2, kind1, kind2, klasse1,
                       klasse2, gesetz1, gesetz2},
                      Form::kNagel);
  // Applies on top of the k1 already inside r.k. For t1 12.5 and d 2.8 that is 0.638 * 0.638, and
  // the next rule multiplies by 2.5 / 2.8 = 0.893, leaving 0.363. An undetermined k stays 0.
  if (t1 < 7 * d) r.k *= t1 / (7 * d);
  if (t1 <= 12.5 && d > 2.5) r.k *= 2.5 / d;
  if (res) Vereinfacht_Schreibe(r, fuk, res);
}

void Calc_kRed_Klammer_Fermacell(double d, double l, double fuk, double t1, double t2, double rho1,
                                 double rho2, int kind1, int kind2, int klasse1, int klasse2,
                                 const Lochleibung_Ansatz* gesetz1,
                                 const Lochleibung_Ansatz* gesetz2, Connection_Result* res) {
  Ergebnis r = Rechne({1, d, l, fuk, 0, 0, 0, t1, t2, rho1, rho2, kind1, kind2, klasse1, klasse2,
                       gesetz1, gesetz2},
                      Form::kKlammer);
  if (t1 < 7 * d) r.k *= t1 / (7 * d);
  if (res) Vereinfacht_Schreibe(r, fuk, res);
}

void Calc_kRed_Nagel_Platte(int n, double d, double l, double fuk, int vorgebohrt, double alpha1,
                            double alpha2, double t1, double t2, double rho1, double rho2,
                            int kind1, int kind2, int klasse1, int klasse2,
                            const Lochleibung_Ansatz* gesetz1, const Lochleibung_Ansatz* gesetz2,
                            Connection_Result* res) {
  const Ergebnis r = Rechne({n, d, l, fuk, vorgebohrt, alpha1, alpha2, t1, t2, rho1, rho2, kind1,
                             kind2, klasse1, klasse2, gesetz1, gesetz2},
                            Form::kNagel);
  // Rechne has already run, so the penetration check takes place even without a record.
  if (!res) return;
  Vereinfacht_Schreibe(r, fuk, res);
  // Member 2 is asked first; member 1 supplies the factor only if member 2 is no panel.
  res->k_panel = Platte(kind2) ? Plattenfaktor(kind2, klasse2) : Plattenfaktor(kind1, klasse1);
}

void Calc_kRed_Klammer(int n, double d, double l, double fuk, double t1, double t2, double rho1,
                       double rho2, int kind1, int kind2, int klasse1, int klasse2,
                       const Lochleibung_Ansatz* gesetz1, const Lochleibung_Ansatz* gesetz2,
                       Connection_Result* res) {
  const Ergebnis r = Rechne({n, d, l, fuk, 0, 0, 0, t1, t2, rho1, rho2, kind1, kind2, klasse1,
                             klasse2, gesetz1, gesetz2},
                            Form::kKlammer);
  if (!res) return;
  Vereinfacht_Schreibe(r, fuk, res);
  // Only member 1 is looked up, so a staple through timber into a panel stores 0.
  res->k_panel = Plattenfaktor(kind1, klasse1);
}

void Calc_Rk_Nagel_Vereinfacht(int n, double d, double l, double fuk, int vorgebohrt, double t1,
                               double t2, double rho1, double rho2, int kind1, int kind2,
                               int klasse1, int klasse2, const Lochleibung_Ansatz* gesetz1,
                               const Lochleibung_Ansatz* gesetz2, Connection_Result* res) {
  const Ergebnis r = Rechne({n, d, l, fuk, vorgebohrt, 0, 0, t1, t2, rho1, rho2, kind1, kind2,
                             klasse1, klasse2, gesetz1, gesetz2},
                            Form::kNagel);
  if (res) Schreibe_Rk(r, d, fuk, res);
}

void Calc_Rk_Schraube_Vereinfacht(int n, double d, double l, double fuk, int vorgebohrt,
                                  double alpha1, double alpha2, double t1, double t2, double rho1,
                                  double rho2, int kind1, int kind2, int klasse1, int klasse2,
                                  const Lochleibung_Ansatz* gesetz1,
                                  const Lochleibung_Ansatz* gesetz2, Connection_Result* res) {
  const Ergebnis r = Rechne({n, d, l, fuk, vorgebohrt, alpha1, alpha2, t1, t2, rho1, rho2, kind1,
                             kind2, klasse1, klasse2, gesetz1, gesetz2},
                            Form::kSchraube);
  if (res) Schreibe_Rk(r, d, fuk, res);
}

void Calc_Rk_Schraube_Zulassung_Vereinfacht(int art, int variante, int n, double d, double l,
                                            double eps, int vorgebohrt, double alpha1,
                                            double alpha2, double t1, double t2, double rho1,
                                            double rho2, int kind1, int kind2, int klasse1,
                                            int klasse2, const Lochleibung_Ansatz* gesetz1,
                                            const Lochleibung_Ansatz* gesetz2,
                                            Connection_Result* res) {
  // Used for the yield moment and the reduction and also recorded as f_u,k; the caller cannot
  // choose it.
  constexpr double kFuk = 400;
  Ergebnis r;
  r.m = Get_Fliessmoment(art, d, kFuk, variante, 0);
  Get_Lochleibungsfestigkeiten(&r.fh1, &r.fh2, art, d, vorgebohrt, alpha1, alpha2, t1, t2, rho1,
                               rho2, kind1, kind2, klasse1, klasse2, gesetz1, gesetz2);
  r.beta = r.fh2 / r.fh1;
  // Zero counts as undetermined, so a thickness that the call below leaves unset leads to R_k 0.
  double p = 0, treq1 = 0, treq2 = 0;
  int schnitt = 0;
  Get_Abminderung_Holzdicken(art, kFuk, n, d, l, eps, vorgebohrt, variante, 0, 0, t1, t2, rho1,
                             rho2, kind1, kind2, klasse1, klasse2, gesetz1, gesetz2, &p, &schnitt,
                             &r.k, &treq1, &treq2);
  r.ermittelt = Vereinfacht_Ermittelt(treq1) && Vereinfacht_Ermittelt(treq2);
  if (!res) return;
  Schreibe_Rk(r, d, kFuk, res);
  res->t_pen = p;
  res->n_shear = schnitt;
}

double Calc_Rk_Stift_Vereinfacht(int art, int n, double d, double fuk, int vorgebohrt,
                                 int passbolzen, int gewinde, double alpha1, double alpha2,
                                 double t1, double t2, double rho1, double rho2, int kind1,
                                 int kind2, int klasse1, int klasse2,
                                 const Lochleibung_Ansatz* gesetz1,
                                 const Lochleibung_Ansatz* gesetz2, Connection_Result* res) {
  // The power 2.6 makes the diameter count strongly: a thread 10 % thinner than the shank lowers M
  // to about 76 %.
  const double m = gewinde ? 0.3 * fuk * std::pow(Get_Gewinde_Durchmesser(d), 2.6)
                           : 0.3 * fuk * std::pow(d, 2.6);
  double fh1 = 0, fh2 = 0;
  // A bolt that is not a fitted one gets its embedment strength for a hole 1 mm wider, for example
  // 17 for d 16. R_k itself keeps d.
  const double d_loch = art == 30 && !passbolzen ? d + 1 : d;
  const int code =
      Get_Lochleibungsfestigkeiten(&fh1, &fh2, art, d_loch, vorgebohrt, alpha1, alpha2, t1, t2,
                                   rho1, rho2, kind1, kind2, klasse1, klasse2, gesetz1, gesetz2);
  const double beta = fh2 / fh1;
  const double treq1 =
      Blech(kind1) ? 0.1
                   : Get_treq_Seitenholz(art, vorgebohrt, 0, d, passbolzen, gewinde, alpha1,
                                         alpha2, 0, fuk, t1, t2, rho1, rho2, kind1, kind2, klasse1,
                                         klasse2, gesetz1, gesetz2);
  const double treq2 =
      n == 1 ? Get_treq_Mittenholz_Einschnittig(d, 29, vorgebohrt, 0, passbolzen, gewinde, alpha1,
                                                alpha2, 0, fuk, t1, t2, rho1, rho2, kind1, kind2,
                                                klasse1, klasse2, gesetz1, gesetz2)
             : 1.15 * 4 / std::sqrt(1 + beta) * Vereinfacht_Wurzel(0.3 * fuk * std::pow(d, 2.6), fh2, d);
  const bool ermittelt = Vereinfacht_Ermittelt(treq1) && Vereinfacht_Ermittelt(treq2);
  // The ratios are not multiplied; the worse member decides. With 59.274 mm required on both
  // sides, 50 and 60 mm give 0.844 and 1.012, so k is 0.844.
  const double k = !ermittelt                          ? 0
                   : t1 >= treq1 && t2 >= treq2 ? 1
                                                : std::min(t1 / treq1, t2 / treq2);
  double r = ermittelt ? Rk(k, beta, m, fh1, d) : 0;
  if (res) {
    // Set before Ermittelbar receives the record, so a code written by that call is not
    // overwritten here.
    res->code = ermittelt ? code : kNichtErmittelbar;
    r = Ermittelbar(r, res);
    res->k_red = k;
    res->f_uk = fuk;
    res->M_y = m;
    res->f_h1 = fh1;
    res->f_h2 = fh2;
    res->beta_fh = beta;
    res->F_v_Rk = r;
    if (ermittelt) {
      // These two accumulate over calls while the other fields are replaced. Clear them before
      // reusing the record for another connection.
      res->t1_req = std::max(res->t1_req, treq1);
      res->t2_req = std::max(res->t2_req, treq2);
    }
  } else if (!std::isfinite(r)) {
    // Without a record Ermittelbar is not called, so a non-finite capacity is turned into 0 here.
    r = 0;
  }
  return r;
}

double Get_Klammer_Kennwert(double x, int material) {
  if (material != 5) return 800;
  // 1.25 belongs to this interval and the next one starts just above it. Values below 1.0, and
  // NaN, fall through to 0.
  if (x >= 1.0 && x <= 1.25) return 950;
  if (x > 1.25 && x <= 1.6) return 680;
  return 0;
}

// The order of the tests decides: situation 2 wins in both modes, and an active parameter set
// answers even for modes outside 1 to 29. Mode 30 gives -1 only when the table is reached.
double Get_GammaM_Tabelle(int modus, int situation) {
  if (situation == 2) return 1.0;
  if (const EC5_Params* nad = Aktiver_EC5_Parametersatz()) return nad->gamma_m_connections;
  return modus >= 1 && modus <= 29 ? kGammaModus[modus - 1] : -1;
}
