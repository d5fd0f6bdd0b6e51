/*
 * Determines the embedment strength of the members under a fastener. Beginne first settles
 * pre-drilling and the regime, then Wert picks the formula by the member's kind, and afterwards
 * the plate rule, a user law and the check for unusable values are applied in that order. The
 * two-member function also couples the members through a shared density or class, while the
 * one-member function has no partner to look at. Results depend on the active timber mode, which
 * Holz_EC5_Modus reports at the time of the call.
 */
#include "Wendrat/lochleibung.h"

#include <algorithm>
#include <cmath>

#include "Wendrat/holzmodus.h"
#include "Wendrat/vmart.h"

namespace {

enum class Regime { kNagel, kStab };

// State of one calculation. The code holds a single message, so a later one replaces an earlier
// one.
struct Rechnung {
  double d;
  bool vorgebohrt;
  Regime regime;
  int code = 0;
};

// What one member brings into the rule.
struct Glied {
  int kind;
  int klasse;
  double t;
  double alpha;
  double rho;
  double k90_grenze;  // d up to which DIN 1052 sets k90 = 1
};

bool Ist_Blech(int kind) { return kind == 12 || kind == 16; }

double Sin2(double a) { return std::sin(a) * std::sin(a); }
double Cos2(double a) { return std::cos(a) * std::cos(a); }

// Gypsum fibreboard ("Fermacell").
double Fermacell(double d, double t) { return 7 * std::pow(d, -0.7) * std::pow(t, 0.9); }

// Passes on the pre-drilling decided by Beginne, which can be true although the caller gave 0.
double Nagelwert(const Rechnung& r, double rho) {
  return Lochleibung_Nagel(r.d, rho, r.vorgebohrt);
}

// f_h,0 reduced by the angle: k90 of the kind, or 1 in DIN 1052 mode for
// thin fasteners, which the message code reports.
double Lochleibung_Winkelwert(Rechnung& r, double f_h0, const Glied& g, bool melden) {
  // Along the grain the divisor is 1, across it k90: for kind 0 with d 10, f_h,0 is divided by 1.5
  // at 90°. The limit of the member is tested again because it may lie slightly above the 8 mm
  // used in Get_k90.
  double k90 = Get_k90(r.d, g.kind);
  if (!Holz_EC5_Modus() && r.d <= g.k90_grenze) {
    k90 = 1;
    if (melden) r.code = kLochleibungK90Eins;
  }
  return f_h0 / (k90 * Sin2(g.alpha) + Cos2(g.alpha));
}

double Kertowert(Rechnung& r, const Glied& g, bool melden) {
  // Works on a copy with the limit 8, so the slightly higher limit of member 2 does not reach
  // these kinds. The density does not enter either.
  Glied kerto = g;
  kerto.k90_grenze = 8;
  return Lochleibung_Winkelwert(r, Lochleibung_Kerto(r.d), kerto, melden);
}

// The member's value by its kind; the plate kinds and the special pair of
// solid timber are settled by the callers.
double Wert(Rechnung& r, const Glied& g, bool partner_vollholz) {
  // A result of 0 means that there is no rule for this kind in this regime; the callers turn it
  // into a message code.
  const double d = r.d, t = g.t, rho = g.rho;
  if (r.regime == Regime::kStab) {
    switch (g.kind) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 17:
      case 18:
      case 19:
      case -11:
      case -12:
      case -13:
        return Lochleibung_Winkelwert(r, Lochleibung_Vorgebohrt(d, rho), g, true);
      case 4:
      case 7:
        // The dowel regime takes the pre-drilled formula whatever the flag says.
        return Lochleibung_Span_OSB(d, t, 1);
      case 6:
        return 0.11 * (1 - 0.01 * d) * rho;
      case 9:
        return Fermacell(d, t);
      case 10:
      case 11:
        return Kertowert(r, g, true);
      default:
        return 0;
    }
  }
  switch (g.kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 18:
      return Nagelwert(r, rho);
    case -10:
      // Counts only beside solid timber; any other partner leaves the value undetermined.
      return partner_vollholz ? Nagelwert(r, rho) : 0;
    case 17:
      return Nagelwert(r, rho) * (g.klasse == 1 && d > 7.9 ? 0.8 : 1);
    case 19:
    case -11:
      return Nagelwert(r, rho) * (r.vorgebohrt ? 0.8 : 1);
    case -12:
    case -13: {
      double f = Nagelwert(r, rho);
      // Thin members of a class other than 0 keep a third, and pre-drilling takes a further 0.8.
      // For d 4, ρ 480 and t 3 pre-drilled: 37.79 / 3 · 0.8 = 10.08 N/mm².
      if (g.klasse != 0 && t < 3.1) f /= 3;
      return r.vorgebohrt ? 0.8 * f : f;
    }
    case 4:
    case 7:
      return Lochleibung_Span_OSB(d, t, r.vorgebohrt);
    case 5:
      return Lochleibung_Gipskarton(d, t);
    case 6:
      return Lochleibung_Sperrholz(d, rho, r.vorgebohrt);
    case 8:
      return Lochleibung_Faserplatte(d, t);
    case 9:
      return Fermacell(d, t);
    case 10:
    case 11:
      return Kertowert(r, g, true);
    default:
      return 0;
  }
}

Rechnung Beginne(int art, double d, int vorgebohrt) {
  // Screws of 8 mm and more always sit in pre-drilled holes.
  const bool schraube = art >= 2 && art <= 10;
  const bool vb = vorgebohrt != 0 || (schraube && d >= 8);
  // A wider group than the screws above: kinds 11 to 15, 43 and 44 are not pre-drilled by diameter
  // alone, so they reach the dowel regime only when the caller sets the flag.
  const bool gewindeschraube = (art >= 2 && art <= 15) || art == 43 || art == 44;
  // In EC5 mode a screw above 6.01 mm takes the dowel regime even without pre-drilling. Kinds
  // outside the known range take it too.
  const bool stab = (d > 8.01 && vb && gewindeschraube) ||
                    (Holz_EC5_Modus() && d > 6.01 && schraube) || (art >= 25 && art <= 33) ||
                    art < 0 || art >= kVmArten;
  return {d, vb, stab ? Regime::kStab : Regime::kNagel};
}

double Gesetz(const Lochleibung_Ansatz& l, double d, double t, double rho) {
  return l.faktor * std::pow(d, l.exponent_d) * std::pow(t, l.exponent_t) *
         std::pow(rho, l.exponent_rho);
}

// Without an active law kind -999 has no formula and ends with the value 0.
bool Gesetz_Gilt(int kind, const Lochleibung_Ansatz* l) {
  return kind == -999 && l && l->aktiv != 0;
}

// Unusable inputs (a zero diameter) must not leave the kernel as infinities.
double Endlich(double x) { return std::isfinite(x) ? x : 0; }

}  // namespace

int Get_Lochleibungsfestigkeiten(double* fh1, double* fh2, int art, double d, int vorgebohrt,
                                 double alpha1, double alpha2, double t1, double t2, double rho1,
                                 double rho2, int kind1, int kind2, int klasse1, int klasse2,
                                 const Lochleibung_Ansatz* gesetz1,
                                 const Lochleibung_Ansatz* gesetz2) {
  Rechnung r = Beginne(art, d, vorgebohrt);
  Glied g1{kind1, klasse1, t1, alpha1, rho1, 8};
  // Member 2 keeps k90 = 1 up to a hair above 8 mm, member 1 does not.
  Glied g2{kind2, klasse2, t2, alpha2, rho2, 8.00001};
  const bool vollholz1 = Is_Vollholz_Material(kind1), vollholz2 = Is_Vollholz_Material(kind2);
  double f1 = 0, f2 = 0;
  if (r.regime == Regime::kNagel && vollholz1 && vollholz2) {
    // The weaker timber decides for both: densities 350 and 430 give both members the value for
    // 350.
    f1 = f2 = Nagelwert(r, std::min(rho1, rho2));
  } else if (r.regime == Regime::kNagel && kind1 == kind2) {
    // One density for both; for kind 17 the class of member 1 decides.
    const double rho = kind1 == 6 ? rho2 : rho1;
    g1.rho = g2.rho = rho;
    g2.klasse = kind1 == 17 ? klasse1 : klasse2;
    f2 = Wert(r, g2, false);
    f1 = Wert(r, g1, false);
  } else {
    // Each member is told whether the other one is solid timber, hence the crossed flags.
    f2 = Wert(r, g2, vollholz1);
    f1 = Wert(r, g1, vollholz2);
  }
  // Two plates have no timber value to borrow, so both stay 0, and the checks below leave them
  // without a message.
  if (Ist_Blech(kind1) && Ist_Blech(kind2)) {
    f1 = f2 = 0;
  } else if (Ist_Blech(kind1)) {
    f1 = f2;
  } else if (Ist_Blech(kind2)) {
    f2 = f1;
  }
  if (Gesetz_Gilt(kind1, gesetz1)) f1 = Gesetz(*gesetz1, d, t1, rho1);
  if (Gesetz_Gilt(kind2, gesetz2)) f2 = Gesetz(*gesetz2, d, t2, rho2);
  f1 = Endlich(f1);
  f2 = Endlich(f2);
  // The order ranks the messages: 159 replaces 158, and both replace 1008.
  if (!Ist_Blech(kind1) && f1 <= 0.001) r.code = kLochleibungSeitenholz;
  if (!Ist_Blech(kind2) && f2 <= 0.001) r.code = kLochleibungMittenholz;
  if (fh1) *fh1 = f1;
  if (fh2) *fh2 = f2;
  return r.code;
}

int Get_Lochleibungsfestigkeit(double* fh, double d, int art, int vorgebohrt, double alpha,
                               double t, double rho, int kind, int klasse,
                               const Lochleibung_Ansatz* gesetz) {
  if (!fh) return 0;
  Rechnung r = Beginne(art, d, vorgebohrt);
  Glied g{kind, klasse, t, alpha, rho, 8};
  double f = 0;
  if (Ist_Blech(kind)) {
    f = 0;
  } else if (r.regime == Regime::kNagel && (kind == 10 || kind == 11)) {
    // Same value as through Wert, but without message 1008: for d up to 8 mm in DIN 1052 mode
    // Get_k90 already returns 1.
    f = Lochleibung_Kerto(d) / (Get_k90(d, kind) * Sin2(alpha) + Cos2(alpha));
  } else {
    // The flag stands in for a solid partner, so kind -10 gets a value here from its own density.
    f = Wert(r, g, true);
  }
  if (Gesetz_Gilt(kind, gesetz)) f = Gesetz(*gesetz, d, t, rho);
  f = Endlich(f);
  if (!Ist_Blech(kind) && f <= 0.001) r.code = kLochleibungSeitenholz;
  *fh = f;
  return r.code;
}

double Get_k90(double d, int kind) {
  // Comes before the choice by kind, so even kinds without a k90 rule get 1 here.
  if (!Holz_EC5_Modus() && d <= 8) return 1;
  switch (kind) {
    case 0:
    case 2:
    case 3:
    case -10:
      return 1.35 + 0.015 * d;
    case 1:
    case 17:
      return 0.90 + 0.015 * d;
    case 10:
    case 11:
    case 13:
    case 18:
    case 19:
    case -13:
    case -12:
    case -11:
      return 1.30 + 0.015 * d;
    default:
      // Marks a kind without a rule. The kernel itself asks only for kinds listed above, so it
      // does not divide by this 0.
      return 0;
  }
}

double Lochleibung_Nagel(double d, double rho, int vorgebohrt) {
  return vorgebohrt ? Lochleibung_Vorgebohrt(d, rho) : 0.082 * rho * std::pow(d, -0.3);
}

double Lochleibung_Sperrholz(double d, double rho, int vorgebohrt) {
  return vorgebohrt ? 0.11 * (1 - 0.01 * d) * rho : 0.11 * rho * std::pow(d, -0.3);
}

double Lochleibung_Span_OSB(double d, double t, int vorgebohrt) {
  // For d 4 and t 15 this gives about 37.4 N/mm² pre-drilled and 32.3 without.
  return vorgebohrt ? 50 * std::pow(d, -0.6) * std::pow(t, 0.2)
                    : 65 * std::pow(d, -0.7) * std::pow(t, 0.1);
}

double Lochleibung_Faserplatte(double d, double t) {
  return 30 * std::pow(d, -0.3) * std::pow(t, 0.6);
}

double Lochleibung_Gipskarton(double d, double t) {
  return 3.9 * std::pow(d, -0.6) * std::pow(t, 0.7);
}

double Lochleibung_Kerto(double d) { return 37 * (1 - 0.01 * d); }

double Lochleibung_Vorgebohrt(double d, double rho) { return 0.082 * (1 - 0.01 * d) * rho; }

double Lochleibung_Winkel(double d, double rho, double alpha, double beta, double epsilon) {
  // Each of the three terms is 1 in its favourable direction: α = 0, β = 90° and ε = 90°.
  return 0.082 * rho * std::pow(d, -0.15) /
         (((0.5 + 0.024 * d) * Sin2(alpha) + Cos2(alpha)) * (1.2 * Cos2(beta) + Sin2(beta)) *
          (2.5 * Cos2(epsilon) + Sin2(epsilon)));
}
