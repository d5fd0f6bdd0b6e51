/*
 * Works out six minimum distances of a fastener as multiples of its diameter, varied with the
 * angle alpha and in places held to a fixed length. Get_Mindestabstaende reads the design mode,
 * condenses alpha into a Winkel and hands it to one function per fastener family; the order of its
 * branches decides which family wins when several conditions hold. The family returns an Abstaende
 * by value, and Schreibe passes it to the caller once a rule set is settled, so a call that
 * returns 0 writes nothing. The two user-screw functions bypass this choice and share
 * Nutzerschraube.
 */
#include "Wendrat/abstaende.h"

#include <algorithm>
#include <cmath>

#include "Wendrat/holzmodus.h"
#include "Wendrat/verbindung_intern.h"

using namespace vm_intern;

namespace {

struct Abstaende {
  double a1 = 0, a2 = 0, a3t = 0, a3c = 0, a4t = 0, a4c = 0;
};

// The angle terms of one rule.
struct Winkel {
  double c;   // |cos α|
  double s;   // sin α, signed
  double as;  // |sin α|
  double A;   // α in degrees, not reduced
};

enum Bereich { kR0, kR1, kR2 };

// The borders count: 30°, 60°, 150° and 270° belong to kR0, 90° to kR1 and 210° to kR2. A is not
// reduced to one turn, so negative angles and those above 360° also land in kR0.
Bereich Bereich_Von(double A) {
  if ((A >= 90 && A < 150) || (A > 30 && A < 60)) return kR1;
  if (A >= 210 && A < 270) return kR2;
  return kR0;
}

// (1 + 6 s) d in R1, (1 + 6 |s|) d in R2, 4 d elsewhere.
double Ende_Druck_Bolzen(const Winkel& w, double d) {
  // The signed sine serves in kR1 because it is positive there; in kR2 it is negative, hence the
  // absolute value. At 30°, 150° and 210° |sin α| is 0.5, so 1 + 6 · 0.5 meets the 4 d of the
  // default case.
  switch (Bereich_Von(w.A)) {
    case kR1:
      return (1 + 6 * w.s) * d;
    case kR2:
      return (1 + 6 * w.as) * d;
    default:
      return 4 * d;
  }
}

// With the signed sine the first term exceeds 3 d only where sin α is above 0.5; for a negative
// sine the 3 d floor governs.
double Rand_Zug_Bolzen(const Winkel& w, double d) { return std::max(2 * d * (1 + w.s), 3 * d); }

// Material 10 takes the larger, more angle-dependent distances; any other material passed in gets
// the second set. The floors of 105 and 60 mm both govern below d 15, since 7 · 15 = 105 and 4 ·
// 15 = 60.
Abstaende Kerto_Stab(int art, int material, const Winkel& w, double d) {
  Abstaende a;
  const bool s_typ = material == 10;
  a.a4t = Rand_Zug_Bolzen(w, d);
  a.a4c = 3 * d;
  if (art == 29) {
    if (s_typ) {
      a.a1 = (4 + 3 * w.c) * d;
      a.a3t = std::max(7 * d, 105.0);
      // Reads a3t, so a3t has to be set first. For d 12 at 45° a3t is 105, giving 105 · 0.7071 =
      // 74.2 mm against the floor of 36.
      a.a3c = Bereich_Von(w.A) == kR0 ? 3 * d : std::max(a.a3t * w.as, 3 * d);
      a.a2 = 4 * d;
    } else {
      a.a1 = (3 + w.c) * d;
      a.a3c = (3 + w.as) * d;
      a.a2 = 3 * d;
      a.a3t = std::max(4 * d, 60.0);
    }
  } else if (s_typ) {
    a.a1 = (4 + 3 * w.c) * d;
    a.a3c = Ende_Druck_Bolzen(w, d);
    a.a2 = 4 * d;
    a.a3t = std::max(7 * d, 105.0);
  } else {
    a.a1 = 4 * d;
    a.a3c = 4 * d;
    a.a2 = 4 * d;
    a.a3t = std::max(4 * d, 60.0);
  }
  return a;
}

Abstaende Kerto_Nagel(int material, const Winkel& w, double d) {
  Abstaende a;
  if (material == 10) {
    // The slope changes at 5 mm: at α = 0 a nail of d 4 needs 10 d = 40 mm, one of d 5 needs 12 d
    // = 60 mm.
    a.a1 = d >= 5 ? (5 + 7 * w.c) * d : 5 * d * (1 + w.c);
    a.a2 = 5 * d;
    a.a3t = (10 + 5 * w.c) * d;
    a.a3c = 10 * d;
    a.a4c = 5 * d;
    a.a4t = d >= 5 ? 5 * d * (1 + w.as) : (5 + 2 * w.as) * d;
  } else {
    a.a1 = (5 + 2 * w.c) * d;
    a.a2 = 5 * d;
    a.a3t = (4 + 3 * w.c) * d;
    a.a3c = 5 * d;
    a.a4c = 3 * d;
    a.a4t = (3 + 4 * w.as) * d;
  }
  return a;
}

// Also called by Duebel with the diameter of the connector's bolt. The 80 mm floor of a3t governs
// up to about d 11.4.
Abstaende Bolzen(bool ec5, const Winkel& w, double d) {
  Abstaende a;
  a.a2 = 4 * d;
  a.a3t = std::max(7 * d, 80.0);
  a.a4c = 3 * d;
  if (ec5) {
    a.a1 = (4 + w.c) * d;
    a.a3c = Ende_Druck_Bolzen(w, d);
    a.a4t = Rand_Zug_Bolzen(w, d);
  } else {
    // The 4 d floor takes over once |cos α| drops below 0.5, that is, between 60° and 120° and in
    // the opposite sector.
    a.a1 = std::max((3 + 2 * w.c) * d, 4 * d);
    const double e = 7 * d * w.as;
    a.a3c = e > 3 * d ? e : 4 * d;
    a.a4t = 3 * d;
  }
  return a;
}

Abstaende Stabduebel(bool ec5, const Winkel& w, double d) {
  Abstaende a;
  a.a1 = (3 + 2 * w.c) * d;
  a.a2 = 3 * d;
  a.a3t = std::max(7 * d, 80.0);
  a.a4c = 3 * d;
  if (ec5) {
    // Folds angles below 90° into the opposite quadrant, so two ranges cover both directions: 45°
    // becomes 225° and counts as oblique, 10° becomes 190° and does not. The half turn leaves |sin
    // α| unchanged, so w.as still fits.
    const double A = w.A < 90 ? w.A + 180 : w.A;
    const bool schraeg = (A >= 90 && A < 150) || (A >= 210 && A < 270);
    a.a3c = schraeg ? std::max(7 * d * w.as, 3 * d) : 3 * d;
    a.a4t = Rand_Zug_Bolzen(w, d);
  } else {
    a.a3c = std::max(7 * d * w.as, 3 * d);
    a.a4t = 3 * d;
  }
  return a;
}

Abstaende Nagel_Regeln(int art, bool ec5, int vorgebohrt, int spaltregel, int material,
                       double rho, const Winkel& w, double d) {
  Abstaende a;
  // Screws take the pre-drilled rules whatever vorgebohrt says, which also exempts them from
  // spaltregel below.
  const bool vb = Schraube(art) || vorgebohrt;
  if (vb) {
    a.a1 = ec5 ? (4 + w.c) * d : (3 + 2 * w.c) * d;
    a.a2 = ec5 ? (3 + w.as) * d : 3 * d;
    a.a3t = (7 + 5 * w.c) * d;
    a.a3c = 7 * d;
    a.a4t = d >= 5 ? (3 + 4 * w.as) * d : (3 + 2 * w.as) * d;
    a.a4c = 3 * d;
  } else {
    // A density of exactly 420 still takes the lower distances. Above it, a1 in material 5 is a
    // flat 10 d, independent of the angle.
    if (rho > 420) {
      a.a1 = material == 5 ? 10 * d : (7 + 8 * w.c) * d;
      a.a2 = 7 * d;
      a.a3t = (15 + 5 * w.c) * d;
      a.a3c = 15 * d;
      // The smaller edge distance for materials 4 and 7 needs both EC5 mode and the national rules
      // switched on.
      const bool na = ec5 && !Holz_NA_Regeln_Aus();
      a.a4c = (material == 4 || material == 7) && na ? 3 * d : 7 * d;
      a.a4t = d >= 5 ? (7 + 5 * w.as) * d : (7 + 2 * w.as) * d;
    } else {
      a.a2 = 5 * d;
      a.a4c = 5 * d;
      if (d >= 5) {
        a.a1 = (5 + 7 * w.c) * d;
        a.a3t = (10 + 5 * w.c) * d;
        a.a3c = 10 * d;
        a.a4t = 5 * d * (1 + w.as);
      } else {
        a.a1 = 5 * d * (1 + w.c);
        a.a3t = ec5 ? (10 + 5 * w.c) * d : (7 + 5 * w.c) * d;
        a.a3c = ec5 ? 10 * d : 7 * d;
        a.a4t = (5 + 2 * w.as) * d;
      }
    }
    // Overrides both edge distances after either density branch, so it must stay behind them; a1,
    // a2 and the end distances keep their values.
    if (spaltregel) a.a4t = a.a4c = rho > 420 ? 14 * d : 10 * d;
  }
  if (!ec5) {
    // Spacing changes come last because they scale the finished a1 and a2; end and edge distances
    // are untouched. For d 3 at density 450 and α = 0, a1 falls from 45 to 22.5 mm, still above 5
    // d = 15.
    if (!vb && Blech(material)) a.a1 = std::max(5 * d, a.a1 / 2);
  } else if (Blech(material)) {
    if (!(Zwischen(art, 2, 10) && d > 6)) {
      a.a1 *= 0.7;
      a.a2 *= 0.7;
    }
  } else if (Platte(material)) {
    a.a1 *= 0.85;
    a.a2 *= 0.85;
  }
  return a;
}


Abstaende Klammer(bool ec5, int material, const Winkel& w, double beta, double d) {
  Abstaende a;
  const bool steil = beta >= 30 * kGrad;
  const double sb = std::sin(beta);
  a.a1 = (steil ? 10 + 5 * w.c : 15 + 5 * w.c) * d;
  // In DIN 1052 mode the two cases meet at 30°, where 5 + 10 · 0.5 gives the flat 10 d. a1 does
  // jump there, from 20 d to 15 d at α = 0.
  a.a2 = ec5 ? 15 * d : steil ? (5 + 10 * sb) * d : 10 * d;
  a.a3t = (15 + 5 * w.c) * d;
  a.a3c = 15 * d;
  a.a4t = ec5 ? (15 + 5 * w.as) * d : (10 + 5 * w.as) * d;
  a.a4c = ec5 ? 10 * d : 5 * d * (1 + sb);
  if (ec5 && Platte(material)) {
    a.a1 *= 0.85;
    a.a2 *= 0.85;
  }
  return a;
}

// Connectors: the larger of the connector's own distance and that of its
// bolt of diameter db.
Abstaende Duebel(int art, bool ec5, const Winkel& w, double d, double db) {
  const Abstaende b = Bolzen(ec5, w, db);
  // Both factors start from 1.2 at 30° (0.4 + 0.8 and 0.9 + 0.3) and reach 2.0 and 1.5 at 90°.
  const double k = w.A > 30 ? 0.4 + 1.6 * w.as : 1.2;
  const double j = w.A > 30 ? 0.9 + 0.6 * w.as : 1.2;
  const bool ring = art == 25 || art == 31 || art == 28 || art == 33;
  Abstaende a;
  // Each distance is compared on its own, so connector and bolt can govern side by side: with d 50
  // and db 12, a2 is 1.2 · 50 = 60 from the connector, a4c 3 · 12 = 36 from the bolt.
  a.a1 = std::max((1.2 + (ring ? 0.8 : 0.3) * w.c) * d, b.a1);
  a.a2 = std::max(1.2 * d, b.a2);
  const double ende = ring || (art == 27 && ec5) ? 2 : 1.5;
  a.a3t = std::max(ende * d, b.a3t);
  a.a3c = std::max((ring ? k : j) * d, b.a3c);
  a.a4t = std::max((0.6 + 0.2 * w.as) * d, b.a4t);
  a.a4c = std::max(0.6 * d, b.a4c);
  return a;
}

// Labels the result for the caller. Kinds 25 and 31 are numbered apart from 28 and 33 although
// Duebel treats the four alike.
int Duebel_Regelsatz(int art, bool ec5) {
  if (art == 25 || art == 31) return ec5 ? 7 : 18;
  if (art == 28 || art == 33) return ec5 ? 9 : 21;
  return ec5 ? 8 : 20;
}

void Schreibe(const Abstaende& a, double* a1, double* a2, double* a3t, double* a3c, double* a4t,
              double* a4c) {
  Setze(a1, a.a1);
  Setze(a2, a.a2);
  Setze(a3t, a.a3t);
  Setze(a3c, a.a3c);
  Setze(a4t, a.a4t);
  Setze(a4c, a.a4c);
}

// von is the lowest abstandsregel accepted and von + 1 the highest, so rule 2 is valid for both
// public functions. erste then selects the set of distances, not the rule number itself.
int Nutzerschraube(const Schraube_Benutzer& s, int vorgebohrt, int material, double alpha,
                   int von, bool erste, double* a1, double* a2, double* a3t, double* a3c,
                   double* a4t, double* a4c) {
  if (vorgebohrt || !Holzart(material) || s.abstandsregel < von || s.abstandsregel > von + 1)
    return 0;
  const double d = s.d, sn = std::sin(alpha);
  Abstaende a;
  a.a1 = 5 * d;
  a.a2 = erste ? (3 + std::fabs(sn)) * d : 2.5 * d;
  a.a3t = 12 * d;
  a.a3c = erste ? 12 * d : 5 * d;
  a.a4t = d >= 4.01 ? (3 + 4 * sn) * d : (3 + 2 * sn) * d;
  a.a4c = 3 * d;
  Schreibe(a, a1, a2, a3t, a3c, a4t, a4c);
  return 1;
}

}  // namespace

int Get_Mindestabstaende(Fastener_Kind art, int vorgebohrt, int passbolzen, int /*douglasie*/,
                         int spaltregel, int material, double rho, double d, double db,
                         double alpha, double beta, double /*t1*/, double /*t2*/, double* a1,
                         double* a2, double* a3t, double* a3c, double* a4t, double* a4c) {
  if (art < 0 || art > 46) return 0;
  const bool ec5 = Holz_EC5_Modus();
  const Winkel w{std::fabs(std::cos(alpha)), std::sin(alpha), std::fabs(std::sin(alpha)),
                 alpha * 57.29577951307855};
  // The limits lie a little above 6, so a nominal 6 mm screw stays with the nail rules. Kinds 11
  // to 15, 43 and 44 count as bolts in materials 10 and 11 alone; elsewhere they go to
  // Nagel_Regeln at any diameter.
  const bool stab_schraube = (Zwischen(art, 2, 10) && d > 6.01) ||
                             ((Zwischen(art, 11, 15) || art == 43 || art == 44) && d > 6.1);
  Abstaende a;
  int satz;
  // Tested before the material, so a connector in material 10 or 11 keeps the connector rules.
  if (Ring_Oder_Scheibe(art)) {
    a = Duebel(art, ec5, w, d, db);
    satz = Duebel_Regelsatz(art, ec5);
  } else if (material == 10 || material == 11) {
    if (art == 1) {
      a = Klammer(ec5, material, w, beta, d);
      satz = ec5 ? 3 : 13;
    } else if (art == 29 || art == 30 || stab_schraube) {
      // passbolzen has no influence in these materials: kind 30 takes the same distances with or
      // without it.
      a = Kerto_Stab(art, material, w, d);
      satz = ec5 ? 4 : 9;
    } else if ((art == 43 || art == 44) && d <= 6.1) {
      return 0;
    } else {
      const double dn = art == 46 && d > 4.1 && d < 5.1 ? 4 : d;
      a = Kerto_Nagel(material, w, dn);
      satz = ec5 ? 2 : 10;
    }
  } else if (art == 30 && !passbolzen) {
    a = Bolzen(ec5, w, d);
    satz = ec5 ? 4 : 9;
  } else if (art == 29 || art == 30) {
    a = Stabduebel(ec5, w, d);
    satz = ec5 ? 5 : 8;
  } else if (Zwischen(art, 2, 10) && d > 6.01) {
    a = Bolzen(ec5, w, d);
    satz = ec5 ? 4 : 9;
  } else if (art == 1) {
    a = Klammer(ec5, material, w, beta, d);
    satz = ec5 ? 3 : 13;
  } else {
    // Kind 46 between 4.1 and 5.1 mm is calculated as 4 mm, which also keeps a 5 mm one on the
    // formulas for d below 5.
    const double dn = art == 46 && d > 4.1 && d < 5.1 ? 4 : d;
    a = Nagel_Regeln(art, ec5, vorgebohrt, spaltregel, material, rho, w, dn);
    satz = ec5 ? 2 : 10;
  }
  Schreibe(a, a1, a2, a3t, a3c, a4t, a4c);
  return satz;
}

int Get_Mindestabstaende_Nutzerschraube(Schraube_Benutzer s, int vorgebohrt, int material,
                                        double alpha, double* a1, double* a2, double* a3t,
                                        double* a3c, double* a4t, double* a4c) {
  return Nutzerschraube(s, vorgebohrt, material, alpha, 1, true, a1, a2, a3t, a3c, a4t, a4c);
}

int Get_Mindestabstaende_Nutzerschraube_2(Schraube_Benutzer s, int vorgebohrt, int material,
                                          double alpha, double* a1, double* a2, double* a3t,
                                          double* a3c, double* a4t, double* a4c) {
  return Nutzerschraube(s, vorgebohrt, material, alpha, 2, false, a1, a2, a3t, a3c, a4t, a4c);
}
