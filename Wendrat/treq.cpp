/*
 * Computes the required thicknesses by packing each routine's long argument list into one record
 * and sending it through a shared calculation. Connector kinds 25 to 28 leave before that with a
 * thickness that depends on he alone. For the rest, the yield moment and both embedment strengths
 * go into a closed formula chosen by the routine. The routines for equal members need only the
 * second strength, because their ratio of 1 is already folded into a constant factor. An
 * undetermined strength or a non-finite result ends as 0, so callers must read 0 as "no
 * requirement".
 */
#include "Wendrat/treq.h"

#include <algorithm>
#include <cmath>

#include "Wendrat/einschlag.h"
#include "Wendrat/fliessmoment.h"
#include "Wendrat/lochleibung.h"

namespace {

// The arguments the six routines share.
struct Anschluss {
  // The record is filled by position in four places below, so swapping two fields of the same type
  // still compiles but mixes up the arguments.
  int art, vorgebohrt, variante, passbolzen, gewinde;
  double d, alpha1, alpha2, he, fuk, t1, t2, rho1, rho2;
  int kind1, kind2, klasse1, klasse2;
  const Lochleibung_Ansatz* gesetz1;
  const Lochleibung_Ansatz* gesetz2;
};

enum class Routine { kSeitenholz, kMittenholzEinschnittig, kZweischnittig };

bool Treq_Ring_Oder_Scheibe(int art) { return art >= 25 && art <= 28; }

// Metal kinds 12 and 16 fall outside these ranges and so never trigger the 1.2 d minimum.
bool Treq_Platte(int kind) {
  return (kind >= 4 && kind <= 11) || kind == 18 || kind == 19 || (kind >= -13 && kind <= -10);
}

bool Zugelassene_Schraube(int art) { return (art >= 11 && art <= 15) || art == 43 || art == 44; }

// M_y,k; the side-member routines take 60 d^2.6 for the plain screws.
double Treq_Moment(const Anschluss& a, bool seitenholz) {
  // The strength fuk plays no part here: d = 6 gives about 6329 N·mm for any steel.
  if (seitenholz && a.art >= 2 && a.art <= 10) return 60 * std::pow(a.d, 2.6);
  return Get_Fliessmoment(a.art, a.d, a.fuk, a.variante, a.gewinde);
}

// Both embedment strengths; false when one cannot be determined.
bool Lochleibung(const Anschluss& a, double* fh1, double* fh2) {
  // Only the embedment strength sees the enlarged diameter; the root in the formulas keeps a.d. A
  // 12 mm bolt embeds with 13 but is divided by 12.
  const double d = a.art == 30 && !a.passbolzen ? a.d + 1 : a.d;
  const int code = Get_Lochleibungsfestigkeiten(
      fh1, fh2, a.art, d, a.vorgebohrt, a.alpha1, a.alpha2, a.t1, a.t2, a.rho1, a.rho2, a.kind1,
      a.kind2, a.klasse1, a.klasse2, a.gesetz1, a.gesetz2);
  // Just these two codes count as failure; with any other code the strengths are used as
  // delivered.
  return code != kLochleibungSeitenholz && code != kLochleibungMittenholz;
}

// A zero strength makes this infinite or NaN, which callers must pass through Treq_Endlich.
double Wurzel(double m, double fh, double d) { return std::sqrt(m / (fh * d)); }

double Einschnittig_Mitte(double m, double fh2, double beta, double d) {
  return 1.15 * (2 / std::sqrt(1 + beta) + 2) * Wurzel(m, fh2, d);
}

// No requirement (0) rather than a value that is not finite.
double Treq_Endlich(double t) { return std::isfinite(t) ? t : 0; }

// The three nail arguments are read only in the double-shear case, so the other routines leave
// them at their defaults.
double Treq(const Anschluss& a, Routine routine, int nagel_n = 0, double nagel_l = 0,
            double nagel_eps = 0) {
  const bool seitenholz = routine == Routine::kSeitenholz;
  const double m = Treq_Moment(a, seitenholz);
  double fh1 = 0, fh2 = 0;
  if (!Lochleibung(a, &fh1, &fh2)) return 0;
  const double beta = fh2 / fh1;
  double t = 0;
  switch (routine) {
    case Routine::kSeitenholz:
      t = 1.15 * (2 * std::sqrt(beta / (1 + beta)) + 2) * Wurzel(m, fh1, a.d);
      // The order inside max matters: a NaN in first place survives and becomes 0 at the end,
      // whereas swapped arguments would turn it into 1.2 d.
      if (Treq_Platte(a.kind1) && Zugelassene_Schraube(a.art)) t = std::max(t, 1.2 * a.d);
      break;
    case Routine::kMittenholzEinschnittig:
      t = Einschnittig_Mitte(m, fh2, beta, a.d);
      // A panel on either side brings in the minimum here, while the side-member case looks at
      // member 1 alone. For d = 8 it is 9.6 mm.
      if ((Treq_Platte(a.kind1) || Treq_Platte(a.kind2)) && Zugelassene_Schraube(a.art))
        t = std::max(t, 1.2 * a.d);
      break;
    case Routine::kZweischnittig: {
      // The art test comes first, so the penetration check, which appends notes, runs for plain
      // nails only.
      const bool einschnittig = a.art == 0 && [&] {
        int k =
            Pruefe_Einschlagtiefe(nagel_n, a.d, nagel_l, nagel_eps, a.t1, a.t2, nullptr, nullptr);
        return k == 1 || k == 2;
      }();
      // For β = 1 a nail d 4 with M = 6616.5 and f_h = 18.935 needs 36.70 mm in one shear plane,
      // but 30.40 mm in two.
      t = einschnittig ? Einschnittig_Mitte(m, fh2, beta, a.d)
                       : 1.15 * 4 / std::sqrt(1 + beta) * Wurzel(m, fh2, a.d);
      break;
    }
  }
  return Treq_Endlich(t);
}

// Two members of the same material: the single- or double-shear equation
// with β = 1 on f_h,2.
double Gleich(const Anschluss& a, double faktor) {
  double fh2 = 0;
  // The first strength is not requested, since the ratio is fixed at 1 and only f_h,2 enters the
  // root.
  if (!Lochleibung(a, nullptr, &fh2)) return 0;
  return Treq_Endlich(faktor *
                 Wurzel(Get_Fliessmoment(a.art, a.d, a.fuk, a.variante, a.gewinde), fh2, a.d));
}

// Copies the single angle, thickness, density, kind and class into both member slots; the two
// embedment laws stay separate.
Anschluss Gleiche_Glieder(double d, int art, int vorgebohrt, int variante, int passbolzen,
                          int gewinde, double alpha, double he, double fuk, double t, double rho,
                          int kind, int klasse, const Lochleibung_Ansatz* gesetz1,
                          const Lochleibung_Ansatz* gesetz2) {
  return {art, vorgebohrt, variante, passbolzen, gewinde, d,    alpha,  alpha,  he,      fuk,
          t,   t,          rho,      rho,        kind,    kind, klasse, klasse, gesetz1, gesetz2};
}

}  // namespace

// Here d follows variante, while the sibling routines take it first or right after n. Because int
// and double convert silently, a call copied from one to another can compile with shifted values.
double Get_treq_Seitenholz(int art, int vorgebohrt, int variante, double d, int passbolzen,
                           int gewinde, double alpha1, double alpha2, double he, double fuk,
                           double t1, double t2, double rho1, double rho2, int kind1, int kind2,
                           int klasse1, int klasse2, const Lochleibung_Ansatz* gesetz1,
                           const Lochleibung_Ansatz* gesetz2) {
  if (Treq_Ring_Oder_Scheibe(art)) return Get_Mindestdicke_3(he);
  return Treq(
      {art, vorgebohrt, variante, passbolzen, gewinde, d,     alpha1,  alpha2,  he,      fuk,
       t1,  t2,         rho1,     rho2,       kind1,   kind2, klasse1, klasse2, gesetz1, gesetz2},
      Routine::kSeitenholz);
}

double Get_treq_Seitenholz_Platte(double d, int art, int vorgebohrt, int variante, int passbolzen,
                                  int gewinde, double alpha1, double alpha2, double he, double fuk,
                                  double t1, double t2, double rho1, double rho2, int kind1,
                                  int kind2, int klasse1, int klasse2,
                                  const Lochleibung_Ansatz* gesetz1,
                                  const Lochleibung_Ansatz* gesetz2) {
  if (Treq_Ring_Oder_Scheibe(art)) return Get_Mindestdicke_3(he);
  // Comes after the connector test, so a connector on a metal plate still gets its own thickness.
  // No strength is looked up on this path.
  if (kind1 == 12 || kind1 == 16) return 0.1;
  return Get_treq_Seitenholz(art, vorgebohrt, variante, d, passbolzen, gewinde, alpha1, alpha2, he,
                             fuk, t1, t2, rho1, rho2, kind1, kind2, klasse1, klasse2, gesetz1,
                             gesetz2);
}

double Get_treq_Mittenholz_Einschnittig(double d, int art, int vorgebohrt, int variante,
                                        int passbolzen, int gewinde, double alpha1, double alpha2,
                                        double he, double fuk, double t1, double t2, double rho1,
                                        double rho2, int kind1, int kind2, int klasse1, int klasse2,
                                        const Lochleibung_Ansatz* gesetz1,
                                        const Lochleibung_Ansatz* gesetz2) {
  if (Treq_Ring_Oder_Scheibe(art)) return Get_Mindestdicke_3(he);
  return Treq(
      {art, vorgebohrt, variante, passbolzen, gewinde, d,     alpha1,  alpha2,  he,      fuk,
       t1,  t2,         rho1,     rho2,       kind1,   kind2, klasse1, klasse2, gesetz1, gesetz2},
      Routine::kMittenholzEinschnittig);
}

double Get_treq_Mittenholz(int n, double d, double l, double eps, int art, int vorgebohrt,
                           int variante, int passbolzen, int gewinde, double alpha1, double alpha2,
                           double he, double fuk, double t1, double t2, double rho1, double rho2,
                           int kind1, int kind2, int klasse1, int klasse2,
                           const Lochleibung_Ansatz* gesetz1, const Lochleibung_Ansatz* gesetz2) {
  // Double shear uses the factor 5: he = 6 gives 30, where the single-shear routine above gives
  // 24.
  if (Treq_Ring_Oder_Scheibe(art)) return Get_Mindestdicke_5(he);
  return Treq(
      {art, vorgebohrt, variante, passbolzen, gewinde, d,     alpha1,  alpha2,  he,      fuk,
       t1,  t2,         rho1,     rho2,       kind1,   kind2, klasse1, klasse2, gesetz1, gesetz2},
      Routine::kZweischnittig, n, l, eps);
}

double Get_treq_Gleich_Mittenholz(double d, int art, int vorgebohrt, int variante, int passbolzen,
                                  int gewinde, double alpha, double he, double fuk, double t,
                                  double rho, int kind, int klasse,
                                  const Lochleibung_Ansatz* gesetz1,
                                  const Lochleibung_Ansatz* gesetz2) {
  if (Treq_Ring_Oder_Scheibe(art)) return Get_Mindestdicke_5(he);
  // The constant is 1.15 · 4 / √2. No nail length is passed in, so nails get the full double-shear
  // value without a penetration check.
  return Gleich(Gleiche_Glieder(d, art, vorgebohrt, variante, passbolzen, gewinde, alpha, he, fuk,
                                t, rho, kind, klasse, gesetz1, gesetz2),
                3.2526911934581184);
}

double Get_treq_Gleich_Seitenholz(double d, int art, int vorgebohrt, int variante, int passbolzen,
                                  int gewinde, double alpha, double he, double fuk, double t,
                                  double rho, int kind, int klasse,
                                  const Lochleibung_Ansatz* gesetz1,
                                  const Lochleibung_Ansatz* gesetz2) {
  if (Treq_Ring_Oder_Scheibe(art)) return Get_Mindestdicke_5(he);
  // The constant is 1.15 · (√2 + 2), the single-shear factor at β = 1.
  return Gleich(Gleiche_Glieder(d, art, vorgebohrt, variante, passbolzen, gewinde, alpha, he, fuk,
                                t, rho, kind, klasse, gesetz1, gesetz2),
                3.926345596729059);
}

// The floor of 24 governs up to x = 8; with the factor 5 below, up to 4.8.
double Get_Mindestdicke_3(double x) { return std::max(3 * x, 24.0); }
double Get_Mindestdicke_5(double x) { return std::max(5 * x, 24.0); }
