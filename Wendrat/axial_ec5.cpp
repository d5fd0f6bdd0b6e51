/*
 * Computes the axial capacity of one fastener by DIN EN 1995-1-1 with the German annex. The
 * preconditions come first and end the calculation with a code; then one branch for the fastener
 * kind fills an Axial record with the withdrawal and head shares. A common last part takes the
 * governing share, applies the group factor and writes the results. Screws may also carry by
 * thread in member 1, which competes with the head. Without a result record the function still
 * returns the capacity, but the code and the side results are lost.
 */
#include <algorithm>
#include <cmath>

#include "Wendrat/auszieh.h"
#include "Wendrat/axial.h"
#include "Wendrat/fliessmoment.h"
#include "Wendrat/holzmodus.h"
#include "Wendrat/knicken.h"
#include "Wendrat/vmart.h"
#include "Wendrat/verbindung_intern.h"

using namespace vm_intern;

namespace {

// The shares of one fastener before they are combined.
struct Axial {
  // The zeros matter: a kind that none of the branches handles ends with a capacity of 0.
  double F_ax = 0, F_head = 0, f_ax = 0, f_head = 0, l_ef = 0;
  double F_ax_1 = 0, l_shift = 0, aux = 0;
  bool knicken = false;  // full-thread screws store their buckling values
};

// Scales approval values given for a density of 350: 1 at 350 and about 1.07 at 380.
double K350(double rho) { return std::pow(rho / 350, 0.8); }

// 3 f_c,90,k on the net area of a washer of outer diameter D.
double Scheibendruck(double f_c90k, double D, double d) {
  // Negative when D is smaller than the hole d + 1; the final combination cuts a negative capacity
  // to 0.
  return 3 * f_c90k * kPi / 4 * (D * D - (d + 1) * (d + 1));
}

// A steel plate under the head acts as washer of min(12 t, 4 d).
double Blechscheibe(double f_c90k, double t1, double d) {
  // For d = 12 a 3 mm plate acts as a washer of 36 mm; from 4 mm on, 4 d = 48 is the limit.
  return Scheibendruck(f_c90k, std::min(12 * t1, 4 * d), d);
}

// Threads of the user screws in member 2 (l2) and member 1 (l1) by their
// arrangement; the thread beyond a member moves to the other side.
void Gewindeteilung(const Schraube_Benutzer& s, double lg2, double grenze2, double grenze1,
                    double* l2, double* l1, double* verschoben) {
  // Two separate threads, at the point and under the head. What does not fit on one side fills
  // only the free room on the other. With 100 in a limit of 80 and 30 in a limit of 60, 20 moves
  // over, giving 80 and 50.
  if (s.gewinde == 1) {
    const double lg1 = s.gewindelaenge_kopf;
    const double a2 = std::min(lg2, grenze2), a1 = std::min(lg1, grenze1);
    const double zu1 = std::min(lg2 - a2, grenze1 - a1), zu2 = std::min(lg1 - a1, grenze2 - a2);
    *l2 = a2 + std::max(zu2, 0.0);
    *l1 = a1 + std::max(zu1, 0.0);
    *verschoben = std::max(zu1, 0.0) + std::max(zu2, 0.0);
  } else {
    *l2 = std::min(lg2, grenze2);
    *verschoben = std::min(lg2 - *l2, grenze1);
    *l1 = *verschoben;
  }
}

// The cap depends on the panel or timber kind. Materials 10 and 11 are caught by the 590 line
// before the range test for 380 panels; kinds not listed keep their density.
double Dichte_Kopf_Vollgewinde(int m1, double rho1) {
  if (m1 == 17 || m1 == 18) return std::min(rho1, 730.0);
  if (m1 == 1 || m1 == 19 || m1 == 10 || m1 == 11) return std::min(rho1, 590.0);
  if (Zwischen(m1, -13, -10) || Zwischen(m1, 4, 9)) return std::min(rho1, 380.0);
  return rho1;
}

}  // namespace

double Calc_Fax_Rk_EC5(Connection_Data c, double t_pen, double f_c90k, Connection_Result* res) {
  // Every failed rule leaves through here, so only the code changes in the record and the forces
  // keep their earlier values. A null record is allowed.
  auto fehler = [res](int code) {
    if (res) res->code = code;
    return 0.0;
  };
  const int art = c.art;
  const double d = c.d;
  const int m1 = c.material1, m2 = c.material2;
  const double alpha = c.epsilon;
  const double s = Sin_Grad(alpha), cs = std::cos(alpha * kGrad);
  // Reduces the thread resistance at an angle: 1 at 90°, 1.1 at 45°, 1.15 at 30°.
  const double den = 1.2 * cs * cs + s * s;
  // The densities are worked out from material, class and thickness, not read from the record as
  // in Calc_Rax_DIN; the record receives them at the end.
  const double rho1 = Rohdichte(m1, c.klasse1, c.t1, c.material);
  const double rho2 = Rohdichte(m2, c.klasse2, c.t2, c.material);
  const bool mit_nad = Holz_EC5_Modus();
  const bool na = mit_nad && !Holz_NA_Regeln_Aus();
  // Resin-coated staples with both grain angles from about 30° up are treated like special nails
  // with a higher withdrawal value, so this flag later selects the branch.
  const bool klammer_flag = art == 1 && c.klammer_harz && c.beta1 > 29.9 && c.beta2 > 29.9 && na;
  const bool spitz_winkel = std::min(c.beta1, c.beta2) < 30;

  // 3. Preconditions.
  if (art == 0 && c.vorgebohrt && na) return fehler(148);
  const bool gewinde = Schraube(art) || Sondernagel(art);
  double l_ef = 0;
  if (gewinde) {
    // Has to stand before the division by s in the next line.
    if (Sinus_Null(s)) return fehler(kNichtErmittelbar);
    l_ef = std::min(t_pen / s, c.gewindelaenge);
  }
  if (Is_Schraube(art) && t_pen < 6 * d) return fehler(152);
  // The first rule that fails decides the code, so the order is visible to the user: thickness
  // comes before angle.
  if (Is_Zulassungsschraube(art)) {
    if ((m1 == 6 && c.t1 < 6) || (m2 == 6 && c.t2 < 6)) return fehler(144);
    if ((Platte(m1) && c.t1 < 8) || (Platte(m2) && c.t2 < 8)) return fehler(145);
    if (!Blech(m1) && c.t1 < 1.2 * d) return fehler(146);
    if (c.t2 < 1.2 * d) return fehler(147);
    // The stricter angle test needs to come first, or code 1013 would hide 1014.
    if (alpha < 15 && (Holzart(m1) || Holzart(m2))) return fehler(1014);
    if (alpha < 30) return fehler(1013);
  }
  if (Is_Vollgewindeschraube(art)) {
    if ((m1 == 6 || m2 == 6) && (c.t1 < 6 || c.t2 < 6)) return fehler(142);
    if ((Platte(m1) || Platte(m2)) && (c.t1 < 8 || c.t2 < 8)) return fehler(143);
    if (!Blech(m1) && c.t1 < 1.2 * d) return fehler(146);
    if (c.t2 < 1.2 * d) return fehler(147);
    if (alpha < 30) return fehler(1015);
  }
  double l = 0;
  if (art == 1 && na) {
    l = std::min(t_pen, 20 * d);
    if (t_pen < 12 * d) return fehler(151);
    // These thin panels give 0 without a code, so the record stays as it was.
    if (((m1 == 6 || m1 == 8 || m1 == 10 || m1 == 11) && c.t1 < 6) || (m1 == 4 && c.t1 < 8))
      return 0;
  }
  // A warning, unlike a failure, is held back until the result is known and does not stop the
  // calculation.
  int warnung = 0;
  if (Zwischen(art, 16, 24) || Zwischen(art, 34, 42)) {
    // t_pen / s is never shorter than t_pen, so this amounts to the smaller of thread length and
    // penetration, without the gain from a slanted axis.
    l = std::min(l_ef, t_pen);
    if (t_pen < 6 * d) warnung = 150;
  }

  // 4. to 7. The shares by kind.
  Axial a;
  const double dh = c.dk, dw = c.d_scheibe;
  if (Zwischen(art, 16, 24) || Zwischen(art, 34, 42) || klammer_flag) {
    a.f_ax = klammer_flag ? 40e-6 * std::pow(std::min(rho2, 500.0), 2)
                          : Get_Ausziehparameter_Nagel(art, c.holzfeuchte, c.vorgebohrt,
                                                       c.bohrloch_reduziert, rho2);
    a.f_head = Get_Kopfdurchziehparameter_Nagel(art, c.kopfform, rho1);
    const double flaeche = art == 1 ? dh * d : dh * dh;
    bool fest = false;
    if (m1 == 4 || m1 == 6 || m1 == 7 || m1 == 10 || m1 == 11) {
      if (c.t1 <= 11.99) {
        // Thin panels carry 400 N whatever the head size. The parameter is worked back from it
        // only for display: a head of 8 mm gives 400 / 64 = 6.25.
        a.F_head = 400;
        a.f_head = 400 / (dh * dh);
        fest = true;
      } else if (c.t1 <= 19.99) {
        a.f_head = 8;
      } else if (Zwischen(art, 34, 42)) {
        // 14.44 is 100 · 380² · 10^-6, the panel density put into the head formula; a head type
        // other than 0 takes two thirds of it.
        a.f_head = !mit_nad ? 14.44 : !na ? 0 : c.kopfform == 0 ? 14.44 : 14.44 * 2 / 3;
      } else {
        a.f_head = Get_Kopfdurchziehparameter_Nagel(art, c.kopfform, 380);
      }
    }
    if (!fest) a.F_head = a.f_head * flaeche;
    a.F_ax = a.f_ax * l * d;
    // A straight line from 1 at 8 d to 0 at 6 d: l = 7 d keeps half. Shorter anchorage would turn
    // negative, hence the lower bound.
    if (l < 8 * d) a.F_ax = std::max(a.F_ax * (l / (2 * d) - 3), 0.0);
    if (art == 1) {
      // Two legs; the shortening above was applied to one leg, which gives the same result because
      // it is a factor.
      a.F_ax *= 2;
      if (spitz_winkel && na) {
        a.F_ax *= 0.7;
        a.F_head *= 0.7;
      }
    }
    a.l_ef = l;
  } else if (art == 1) {
    // With the annex rules off, or outside EC5 mode, both shares stay 0 and so does the capacity
    // of the staple.
    if (na) {
      a.f_ax =
          Get_Ausziehparameter_Nagel(1, c.holzfeuchte, c.vorgebohrt, c.bohrloch_reduziert, rho2);
      a.f_head = Get_Kopfdurchziehparameter_Nagel(1, c.kopfform, rho1);
      a.F_ax = a.f_ax * l * 2 * d;
      a.F_head = dh * d * a.f_head;
      double faktor = l < 12 * d ? l / (4 * d) - 2 : 1;
      if (spitz_winkel) faktor *= 0.7;
      a.F_ax *= faktor;
      a.F_head *= faktor;
    }
    a.l_ef = l;
  } else if (art == 0) {
    if (t_pen < 8 * d) return fehler(149);
    a.f_ax = (mit_nad ? 20e-6 : 18e-6) * std::pow(std::min(rho2, 500.0), 2);
    a.f_head = Get_Kopfdurchziehparameter_Nagel(0, c.kopfform, rho1);
    a.F_ax = a.f_ax * t_pen * d;
    a.F_head = a.f_head * dh * dh;
    // Both shares grow from 0 at 8 d to the full value at 12 d; a penetration of 10 d gives one
    // half. The test for 8 d above keeps the factor from going negative.
    if (t_pen < 12 * d) {
      a.F_ax *= t_pen / (4 * d) - 2;
      a.F_head *= t_pen / (4 * d) - 2;
    }
    a.l_ef = t_pen;
  } else if (art == 45 || art == 46) {
    l = std::min(t_pen, c.gewindelaenge);
    if (art == 45) {
      // 102400 is 320², so the first term is the same density ratio that
      // Stahl_Begrenzt_Sondernagel uses in axial_din.cpp.
      a.f_ax = std::min(rho2 * rho2 * (10.92 - 0.0158 * d - 0.0968 * l) / 102400,
                        0.0175 * rho2 * (1.5 * d / l + 1));
    } else {
      a.f_ax = d >= 4.1 ? 15.0 : 13.8;
    }
    a.F_ax = a.f_ax * l * d;
    // These nails count only under a steel plate. For another member 1 the head share is 0, and
    // the combination below then gives 0.
    a.F_head = Blech(m1) ? Blechscheibe(f_c90k, c.t1, d) : 0;
    const double grenze = art == 46 ? (d >= 4.1 ? 4900 : 3500)
                          : d < 3.2 ? 4500
                          : d < 3.8 ? 6500
                          : d < 4.1 ? 7500
                                    : 17000;
    a.F_head = std::min(a.F_head, grenze);
    a.l_ef = l;
  } else if (Is_Schraube(art)) {
    // A washer wider than the head replaces head pull-through by bearing pressure, and f_head
    // stays 0.
    if (dw > dh) {
      a.F_head = Scheibendruck(f_c90k, dw, d);
    } else {
      a.f_head =
          Get_Kopfdurchziehparameter_Schraube(art, m1, rho1, c.t1, dh, dw < dh ? 1 : 0);
      a.F_head = a.f_head * dh * dh;
    }
    if (std::fabs(den) < 1e-5) return 0;
    // Falls with diameter and length: d = 8, l_ef = 80 and a density of 350 give about 12.9 N/mm².
    a.f_ax = 0.52 * std::pow(d, -0.5) * std::pow(l_ef, -0.1) * std::pow(rho2, 0.8);
    const double verhaeltnis = c.d1 / d;
    a.aux = 1;
    // The reduction d / 8 holds only for a core of 0.6 to 0.75 d and diameters from 6 to 12 mm,
    // with small tolerances. d = 6 gives 0.75, and from 8 mm on the factor is 1.
    if (verhaeltnis >= 0.6 && verhaeltnis <= 0.751 && d > 5.9 && d < 12.1)
      a.aux = std::min(d / 8, 1.0);
    a.F_ax = a.f_ax * d * l_ef * a.aux / den;
    a.l_ef = l_ef;
  } else if (Is_Zulassungsschraube(art)) {
    // The larger of head and washer counts, at most 32 mm.
    const double kopf = std::min(std::max(dh, dw), 32.0);
    const double f_tens = c.edelstahl ? Get_Zugtragfaehigkeit_Schraube_Variante(d)
                                      : Get_Zugtragfaehigkeit_Schraube(d);
    const double rho_kopf = Platte(m1) ? std::min(rho1, 380.0) : rho1;
    a.f_ax = art == 44 ? Get_Ausziehparameter_Tabelle_B(d)
                       : Get_Ausziehparameter_Schraube(art, c.vorgebohrt, 0, rho2, d);
    a.f_head = Get_Kopfdurchziehparameter_Schraube(art, m1, rho_kopf, c.t1, std::max(dh, dw),
                                                   dh > dw ? 1 : 0);
    double l2 = l_ef, l1 = 0;
    if (art == 44) {
      // The limits are the lengths of the screw axis inside each member, so the member thicknesses
      // are divided by the sine as well.
      Gewindeteilung(c.schraube44, c.gewindelaenge, t_pen / s, c.t1 / s, &l2, &l1, &a.l_shift);
    } else if (art == 13) {
      // The thread left beyond member 2 works in member 1.
      l1 = std::min(std::max(c.gewindelaenge - l_ef, 0.0), c.t1 / s);
    }
    // Tensile strength limits only the share in member 2. The capacity can never exceed this
    // share, so the limit reaches the result.
    a.F_ax = std::min(f_tens, K350(rho2) * a.f_ax * d * l2 / den);
    a.F_ax_1 = K350(rho1) * a.f_ax * d * l1 / den;
    // Thick members hold the head better: a head of 16 mm gets the factor 1.3 from a thickness of
    // 48 mm on.
    const double k_h = c.t1 >= 3 * kopf ? 1.3 : 1.0;
    a.F_head = a.f_head * k_h * K350(rho_kopf) * kopf * kopf;
    if (c.t1 < 12 && Platte(m1)) a.F_head = std::min(a.F_head, 400.0);
    if (dh < 1.8 * c.d1) a.F_head = 0;
    if (art == 13 && res) Calc_Schraube_Knicken(c, t_pen, res);
    // Comes after the head share may have been set to 0, so that a screw with too small a head can
    // still hold by its thread in member 1.
    a.F_head = Blech(m1) ? Blechscheibe(f_c90k, c.t1, d) : std::max(a.F_head, a.F_ax_1);
    a.l_ef = l2;
    // Kept for the record only; unlike for plain screws it does not enter the force.
    a.aux = std::min(d / 8, 1.0);
  } else if (Is_Vollgewindeschraube(art)) {
    const double kopf = std::min(std::max(dh, dw), 32.0);
    const double f_tens = c.edelstahl ? Get_Zugtragfaehigkeit_Vollgewinde_Variante(d)
                          : art == 43 ? Get_Zugtragfaehigkeit_Vollgewinde(d, c.schraube43.gewinde == 2)
                                      : Get_Zugtragfaehigkeit_Vollgewinde(d, 1);
    const double rho_kopf = Dichte_Kopf_Vollgewinde(m1, rho1);
    a.f_ax = Get_Ausziehparameter_Tabelle_A(d);
    a.f_head = Get_fhead_A(kopf, dw, c.d1, c.t1, m1);
    // Takes the place of den for these screws: 1 from 45° up, and 0.3 + 0.7 · 30 / 45 = 0.77 at
    // 30°.
    const double k_alpha = alpha < 45 ? 0.3 + 0.7 * alpha / 45 : 1;
    double l2 = l_ef, l1 = 0;
    if (art == 43)
      Gewindeteilung(c.schraube43, c.gewindelaenge, t_pen / s, c.t1 / s, &l2, &l1, &a.l_shift);
    // K350 uses the density of the member the thread sits in: rho2 here, rho1 for the part in the
    // next line.
    a.F_ax = std::min(f_tens, K350(rho2) * a.f_ax * d * k_alpha * l2);
    a.F_ax_1 = K350(rho1) * a.f_ax * d * k_alpha * l1;
    a.F_head = a.f_head * kopf * kopf * K350(rho_kopf);
    if (c.t1 < 12 && Platte(m1)) a.F_head = std::min(a.F_head, 400.0);
    // Kind 43 is exempt from the least head size.
    if (art != 43 && dh < 1.8 * c.d1) a.F_head = 0;
    a.F_head = Blech(m1) ? Blechscheibe(f_c90k, c.t1, d) : std::max(a.F_head, a.F_ax_1);
    a.l_ef = l2;
    a.aux = std::min(d / 8, 1.0);
    a.knicken = true;
  } else if (art == 30) {
    double flaeche = kPi / 4 * (dw * dw - (d + 1) * (d + 1));
    if (Blech(m1) || Blech(m2)) {
      const double D = std::min(12 * c.t1, 4 * d);
      const double platte = kPi / 4 * (D * D - (d + 1) * (d + 1));
      // With one shear plane the washer and the plate both occur, so the smaller area governs;
      // otherwise only the plate area is used.
      flaeche = c.scherfugen == 1 ? std::min(flaeche, platte) : platte;
    }
    const double fu = c.stahlguete >= 0 ? 0.8 * Stahl_fu(c.stahlguete, c.fuk) : c.fuk;
    // Both shares get the same value, so the combination below gives this force with or without a
    // steel plate.
    a.F_ax = a.F_head = std::min(3 * f_c90k * flaeche, fu * kPi * d * d / 4);
  } else if (Zwischen(art, 26, 28) || art == 32 || art == 33) {
    a.F_ax = a.F_head = Scheibendruck(f_c90k, dw, c.d_bolzen);
  }

  // 8. Combination.
  double f = Blech(m1) ? a.F_ax : std::min(a.F_ax, a.F_head);
  double k_n = 1;
  // The effective number n^0.9 is spread over n screws, so the capacity stays that of one: n = 4
  // gives 0.87. The test for at least 1 guards the division.
  if (Schraube(art) && c.gruppe && c.anzahl_reihe >= 1)
    k_n = std::pow(c.anzahl_reihe, 0.9) / c.anzahl_reihe;
  f = std::max(f * k_n, 0.0);
  // A thread length of 0 makes the plain screw formula infinite times 0, which is NaN. With this
  // order of arguments std::min and std::max above pass the NaN on, so it is caught here instead
  // of passing as 0.
  if (!std::isfinite(f)) return fehler(kNichtErmittelbar);
  if (art == 1 && c.holzfeuchte > 20) warnung = 1009;
  if (!res) return f;
  // Without a warning the code already in the record is left alone.
  if (warnung) res->code = warnung;

  // 9. Results.
  res->rho_1 = rho1;
  res->rho_2 = rho2;
  // The separate shares are stored before the group factor and F_ax_Rk after it, so the smaller
  // share can exceed the stored capacity.
  res->F_ax_w = a.F_ax;
  res->F_head = a.F_head;
  res->f_ax_k = a.f_ax;
  res->f_head_k = a.f_head;
  res->f2_head = a.f_head;
  res->l_ef_ax = a.l_ef;
  res->k_n = k_n;
  const bool benutzer = art == 43 || art == 44;
  res->F_ax_head = benutzer ? a.F_ax_1 : 0;
  res->l_shift = benutzer ? a.l_shift : 0;
  res->k_ax = 1.0;
  res->ax_aux = a.aux;
  res->F_ax_Rk = f;
  res->F_ax_Rk_2 = f;
  res->f1_ax = art == 45 || art == 46
                   ? a.f_ax
                   : Get_Ausziehparameter_Nagel(art, c.holzfeuchte, c.vorgebohrt,
                                                c.bohrloch_reduziert, rho2);
  res->ax_flag = 0;
  // Needs the k_mod values that the caller has placed in the record beforehand.
  res->F_ax_Rd = Bemessungswert(f, res->kmod_1, res->kmod_2, c.gammaM1, c.gammaM2);
  if (a.knicken) {
    const double f_ax_k = Get_Ausziehparameter_Tabelle_A(d);
    const double f_ax_d = Bemessungswert(f_ax_k, res->kmod_1, res->kmod_2, c.gammaM1, c.gammaM2);
    // The buckling values use the anchored thread without the density factor and without k_alpha,
    // unlike the force above.
    const double lk = std::min(c.gewindelaenge, t_pen / s);
    Knickwerte_Schreiben(d, c.d1, rho1, alpha, c.edelstahl, f_ax_k, f_ax_d, f_ax_k * lk * d,
                         f_ax_d * lk * d, res);
  }
  return f;
}
