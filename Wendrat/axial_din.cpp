/*
 * Computes the axial capacity of one fastener by DIN 1052 and decides whether the rope effect may
 * be counted. Calc_Rax_DIN first finds the anchorage length, then tests the preconditions, then
 * takes the smallest of the withdrawal, head and steel resistances that apply to the kind, and
 * finally stores the result. The densities and k_mod values must already be in the record. Some
 * rules end the calculation with a code, while others only leave a code and go on with a changed
 * value.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "Wendrat/auszieh.h"
#include "Wendrat/axial.h"
#include "Wendrat/fliessmoment.h"
#include "Wendrat/holzmodus.h"
#include "Wendrat/vmart.h"
#include "Wendrat/verbindung_intern.h"

using namespace vm_intern;

namespace {

// Infinity stands for a limit that does not apply, so std::min passes over it without a special
// case.
constexpr double kOhne = std::numeric_limits<double>::infinity();

// Writes nothing but the code. The force fields keep what they held before, so a reader of the
// record has to look at the code first.
double Fehler(Connection_Result* res, int code) {
  res->code = code;
  return 0;
}

// Washer area of a bolt of diameter d with the outer diameter D.
double Scheibe(double d, double D) {
  // The net area can be 0 or negative when the washer is hardly larger than its hole. The second
  // formula then takes over; for D = 0 it gives 0.
  const double a = Get_Scheibenflaeche_Norm(d, D);
  return a > 0 ? a : D * std::min(4 * d, D + 60 - d);
}

// Approved special nails: the value of the approval and whether the nail's
// steel limit lies below it.
bool Stahl_Begrenzt_Sondernagel(int art, double d, double m, double rho2) {
  // Only answers which limit governs; the caller does not take v from here. Kind 46 with d = 4 and
  // m = 70 gives 13.8 · 4 · 70 = 3864, above 3500, so steel governs; m = 60 gives 3312 and it does
  // not.
  double v, grenze;
  if (art == 45) {
    const double r = rho2 / 320;
    v = d * m * std::min((10.92 - 0.0158 * d - 0.0968 * m) * r * r, 0.0175 * rho2 * (1.5 * d / m + 1));
    grenze = d < 3.2 ? 4500 : d < 3.8 ? 6500 : d < 4.1 ? 7500 : 17000;
  } else {
    v = (d < 4.1 ? 13.8 : 15) * d * m;
    grenze = d < 4.1 ? 3500 : 4900;
  }
  return v > grenze;
}

}  // namespace

double Calc_Rax_DIN(Connection_Data c, double p, double f_w, Connection_Result* res) {
  if (!res) return 0;
  const int art = c.art;
  const bool ec5 = Holz_EC5_Modus();
  const bool blech1 = Blech(c.material1);
  double d = c.d;
  double rho1 = res->rho_1;
  const double rho2 = res->rho_2;
  const double s = Sin_Grad(c.epsilon);
  const double cs = std::cos(c.epsilon * kGrad);

  // 1. Anchorage length along the fastener.
  const bool durch_sinus = Sondernagel(art) || Is_Schraube(art) || Zwischen(art, 11, 15);
  // Must come before the lengths below, which divide by the sine for these kinds.
  if (durch_sinus && Sinus_Null(s)) {
    if (c.epsilon < 30 && Zwischen(art, 11, 13)) return Fehler(res, 1013);
    if (c.epsilon < 30 && (art == 14 || art == 15)) return Fehler(res, 1015);
    return Fehler(res, kNichtErmittelbar);
  }
  // Kinds 13 to 15 keep the full thread length here, because it is limited by the thickness of
  // member 1 further down.
  double l = c.gewindelaenge;
  if (art == 0) {
    l = p;
  } else if (Sondernagel(art) || Is_Schraube(art) || art == 11 || art == 12) {
    // p is measured square to the member and becomes a length along the axis: at 30° a p of 60 is
    // 120 of screw.
    l = std::min(c.gewindelaenge, p / s);
  }

  // 2. and 3. Preconditions.
  if (ec5 && Is_Schraube(art)) {
    if (p < 6 * d) return Fehler(res, 152);
    if (c.t1 < 12 * d && !blech1) return Fehler(res, 140);
    if (c.t2 < 12 * d && !Blech(c.material2)) return Fehler(res, 141);
  }
  if (!ec5) {
    // From here on every use of d means the bolt, since a disc connector is held axially by its
    // bolt and washer.
    if (Scheibenduebel(art)) d = c.d_bolzen;
    if (Nagel(art) && c.vorgebohrt) return Fehler(res, 1007);
    if (art == 1 && !c.klammer_harz) return Fehler(res, 153);
    if (art == 0 || art == 1 || Zwischen(art, 16, 18)) {
      if (p < 12 * d) return Fehler(res, 154);
      if ((art == 0 || art == 1) && p > 20 * d) {
        // Not a failure: penetration beyond 20 d is just not counted, and the calculation goes on
        // with the code set. A later staple rule may replace this code.
        res->code = 156;
        p = 20 * d;
      }
    }
    if (Zwischen(art, 19, 24) && p < 8 * d) return Fehler(res, 155);
  }

  // 4. Withdrawal and head resistances.
  const double a = s * s + 4.0 / 3.0 * cs * cs;
  double rw = 0, rh = kOhne, ft = kOhne, f2 = 0, r = 0;
  bool stahl = false;
  if (Nagel(art) || art == 1) {
    // l was taken before p was cut to 20 d, so the minimum is needed to bring the cap into effect.
    // For d = 4 and p = 100, l is 100 but m is 80.
    const double m = std::min(l, p);
    const double f1 =
        Get_Ausziehparameter_Nagel(art, c.holzfeuchte, c.vorgebohrt, c.bohrloch_reduziert, rho2);
    // A staple has two legs, each with its own shank in the wood.
    rw = (art == 1 ? 2 : 1) * f1 * d * m;
    if (art == 45 || art == 46) stahl = Stahl_Begrenzt_Sondernagel(art, d, m, rho2);
    const int m1 = c.material1;
    bool fest = false;
    if (m1 == 4 || m1 == 6 || m1 == 7) {
      if (c.t1 >= 20) {
        rho1 = std::min(rho1, 380.0);
        // The lowered density goes back into the record, so later readers see 380 instead of the
        // original value.
        res->rho_1 = rho1;
        f2 = Get_Kopfdurchziehparameter_Nagel(art, c.kopfform, rho1);
      } else if (c.t1 >= 12) {
        f2 = 8;
      } else {
        // Below 12 mm the resistance is 400 N whatever the head size, and the flag keeps the area
        // formula below from overwriting it.
        rh = 400;
        fest = true;
      }
    } else if (m1 == 9) {
      f2 = 15;
    } else {
      f2 = Get_Kopfdurchziehparameter_Nagel(art, c.kopfform, rho1);
    }
    // The crown of a staple bears on its width times the wire diameter, a nail on the square of
    // its head.
    if (!fest) rh = art == 1 ? f2 * c.dk * d : f2 * c.dk * c.dk;
    r = blech1 ? rw : std::min(rw, rh);
  } else if (Is_Schraube(art)) {
    const double f1 = Get_Ausziehparameter_Schraube(art, c.vorgebohrt, 0, rho2, d);
    rw = f1 * d * std::min(l, p) / a;
    if (!blech1) {
      f2 = Get_Kopfdurchziehparameter_Schraube(art, c.material1, rho1, c.t1, c.dk,
                                               d < c.d_scheibe ? 1 : 0);
      rh = f2 * c.dk * c.dk;
    }
    r = blech1 ? rw : std::min(rw, rh);
  } else if (Zwischen(art, 11, 15)) {
    const bool platte_mittel = Platte(c.material1) && c.t1 >= 12 && c.t1 <= 20;
    const double kopf = std::min(c.dk, 35.0);
    if (art <= 12) {
      ft = c.edelstahl ? Get_Zugtragfaehigkeit_Schraube_Variante(d) : Get_Zugtragfaehigkeit_Schraube(d);
      rw = Get_Ausziehparameter_Schraube(art, 0, 0, rho2, d) * d * l / a;
      if (!blech1) {
        f2 = platte_mittel ? 8 : 10;
        rh = kopf * kopf * f2;
      }
      r = std::min(rw, rh);
    } else if (art == 13) {
      ft = c.edelstahl ? Get_Zugtragfaehigkeit_Schraube_Variante(d) : Get_Zugtragfaehigkeit_Schraube(d);
      const double f1 = Holz_NA_Regeln_Aus() ? 0 : Get_Ausziehparameter_Tabelle_B(d);
      const double r2 = p / s * d * f1 / a;
      f2 = ec5 ? 0 : platte_mittel ? 8 : 10;
      r = r2;
      if (!blech1) {
        double r1 = std::min(l, c.t1) / s * d * Get_Ausziehparameter_Schraube(13, 0, 0, rho1, d) / a;
        // In member 1 head and thread are not added; the larger one counts. The weaker of the two
        // members then decides.
        r1 = std::max(r1, kopf * kopf * f2);
        r = std::min(r2, r1);
      }
    } else {
      ft = c.edelstahl ? Get_Zugtragfaehigkeit_Vollgewinde_Variante(d)
                       : Get_Zugtragfaehigkeit_Vollgewinde(d, 1);
      double x = art == 14 ? std::max(c.d_scheibe, 0.0) : c.dk;
      x = std::min(x, ec5 ? 32.0 : 35.0);
      if (Platte(c.material1)) {
        rho1 = 380;
        res->rho_1 = rho1;
      }
      const double r2 = p / s * d * Get_Ausziehparameter_Schraube(art, c.vorgebohrt, 0, rho2, d) / a;
      r = r2;
      if (!blech1) {
        double r1 =
            std::min(l, c.t1) / s * d * Get_Ausziehparameter_Schraube(art, c.vorgebohrt, 0, rho1, d) / a;
        // With the panel density of 380 the head part is 11.55 x². In panels of 12 to 20 mm the
        // next line limits the larger of thread and head to 8 x².
        r1 = std::max(r1, 0.00008 * rho1 * rho1 * x * x);
        if (platte_mittel) r1 = std::min(r1, 8 * x * x);
        r = std::min(r2, r1);
      }
    }
    // When steel governs, the flag also changes the way the design value is formed at the end.
    if (ft < r) {
      r = ft;
      stahl = true;
    }
    if (!blech1 && c.t1 < 1.2 * d) r = 0;
  } else if (art == 30) {
    const double rwash = f_w * Scheibe(d, c.d_scheibe);
    // A negative grade means that fuk is the user's own strength and is used without the factor
    // 0.8.
    const double f_t = c.stahlguete < 0 ? c.fuk : 0.8 * Stahl_fu(c.stahlguete, c.fuk);
    const double fb = kPi / 4 * d * d * f_t;
    // With a steel plate and no washer on its side nothing presses into wood, so the bolt alone
    // decides.
    r = blech1 && !c.scheibe_blechseite ? fb : std::min(rwash, fb);
  } else if (Scheibenduebel(art)) {
    r = f_w * Scheibe(d, c.d_scheibe);
  }

  // 6. Angle and staple rules.
  if (c.epsilon < 30) {
    if (Is_Zulassungsschraube(art)) {
      res->code = 1013;
      r = 0;
    } else if (Is_Vollgewindeschraube(art)) {
      res->code = 1015;
      r = 0;
    }
  }
  if (art == 1) {
    if (c.holzfeuchte > 20) res->code = 1009;
    // Comes after the moisture rule, so when both apply code 1010 replaces 1009 and the value is
    // cut to 70 %.
    if (std::min(c.beta1, c.beta2) < 30) {
      res->code = 1010;
      r *= 0.7;
    }
  }
  r = std::max(r, 0.0);

  // 7. Storing.
  res->F_ax_Rk = r;
  res->f1_ax = art == 45 || art == 46
                   ? f2
                   : Get_Ausziehparameter_Nagel(art, c.holzfeuchte, c.vorgebohrt,
                                                c.bohrloch_reduziert, rho2);
  res->f2_head = f2;
  // The steel limit does not depend on load duration, hence 0.8 without k_mod; the other cases use
  // the k_mod and gamma values of both members.
  res->F_ax_Rd = stahl ? 0.8 * r : Bemessungswert(r, res->kmod_1, res->kmod_2, c.gammaM1, c.gammaM2);
  return r;
}

int Darf_Einhaengeeffekt(int k, int harz, int vorgebohrt, int, int kind1, int kind2, int, int) {
  // Excluded material pairs come first and override every permission below, whatever the fastener.
  if (((kind1 == 10 || kind1 == 11) && kind2 == 12) ||
      ((kind2 == 10 || kind2 == 11) && kind1 == 12) || kind1 == 5)
    return 0;
  // Staples are settled here by the resin flag alone, in both code modes.
  if (k == 1) return harz ? 1 : 0;
  const bool nagel = Nagel(k);
  if (nagel && vorgebohrt) return 0;
  int darf = 0;
  if (Holz_EC5_Modus()) {
    if (Holz_NA_Regeln_Aus()) {
      darf = nagel ? 1 : 0;
    } else if (nagel) {
      // Returns at once, so the later exceptions for nails cannot grant the share to a member kind
      // refused here.
      if (!(Holzart(kind1) || Platte(kind1) || Blech(kind1))) return 0;
      darf = 1;
    }
  }
  if (Schraube(k) || k == 30 || Scheibenduebel(k)) darf = 1;
  // In DIN 1052 mode a nail gets the share only through this line or the next.
  if (Zwischen(k, 22, 24) && (Platte(kind1) || Blech(kind1))) darf = 1;
  if (kind1 == 9 && nagel) darf = 1;
  return darf;
}
