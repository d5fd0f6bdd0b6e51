/*
 * Works out how much a fastener's axial resistance adds to its lateral capacity, and the axial
 * capacity on its own. Both paths end in the same pair of axial routines, one for EC5 mode and one
 * for DIN 1052, chosen by the active mode. The rope share takes penetration and cross-grain
 * strength from its caller. The axial entry derives them itself: densities and k_mod first, then
 * the penetration, a trimmed length, and the penetration again for that length. The connection is
 * passed by value, so the trimming stays local.
 */
#include "Wendrat/seilwirkung.h"

#include <algorithm>
#include <cmath>

#include "Wendrat/abminderung.h"
#include "Wendrat/axial.h"
#include "Wendrat/einschlag.h"
#include "Wendrat/holzmodus.h"
#include "Wendrat/verbindung_intern.h"

using namespace vm_intern;

namespace {

// Share of the reference capacity by kind: EC5 mode, DIN 1052 mode.
double Anteil(int art, bool ec5) {
  if (art == 0 || art == 1) return ec5 ? 0.15 : 0.5;
  if (Zwischen(art, 2, 15) || art == 43 || art == 44) return 1.0;
  if (art == 46) return ec5 ? 0.4 : 0.5;
  if (art == 26 || art == 27 || art == 28 || art == 30 || art == 32 || art == 33) return 0.25;
  return 0.5;
}

// The DIN routine is handed a record in either case; without one from the caller, a local record
// takes its output and is dropped.
double Axial(const Connection_Data& c, double t_pen, double f_c90k, Connection_Result* res) {
  if (Holz_EC5_Modus()) return Calc_Fax_Rk_EC5(c, t_pen, f_c90k, res);
  if (res) return Calc_Rax_DIN(c, t_pen, f_c90k, res);
  Connection_Result eigen;
  return Calc_Rax_DIN(c, t_pen, f_c90k, &eigen);
}

// Selector of the strength across the grain by material kind.
int Wertauswahl(int kind) {
  if (Zwischen(kind, 0, 3) || kind == 17) return 7;
  if (Zwischen(kind, 4, 6) || kind == 10 || kind == 11 || kind == 18 || kind == 19 || kind == -11)
    return 1;
  if (Zwischen(kind, 7, 9)) return 4;
  return 0;
}

double Fc90(int kind, int klasse, int nkl, double t) {
  double f = 0;
  Get_Holz_Kennwerte(kind, klasse, nkl, Wertauswahl(kind), t, t, nullptr, nullptr, nullptr,
                     nullptr, &f, nullptr);
  return f;
}

// f_c,90,k (N/mm²) of the member the washer or head bears on.
double Druckfestigkeit_Quer(const Connection_Data& c) {
  // A user-defined class skips the table. Its value is multiplied by 1000 here so that the common
  // factor 0.001 at the end gives it back unchanged.
  const bool benutzer = c.klasse1 == kHolzBenutzerKlasse || c.klasse1 == 14;
  const double f1 = benutzer ? c.e_benutzer * 1000 : Fc90(c.material1, c.klasse1, c.nkl1, c.t1);
  const double f2 = Fc90(c.material2, c.klasse2, c.nkl2, c.t2);
  double f;
  if (Blech(c.material1)) {
    f = f2;
  } else {
    // With one shear plane the weaker member governs; with more, member 1 alone counts.
    f = c.scherfugen == 1 ? std::min(f1, f2) : f1;
  }
  return 0.001 * f;
}

// Kinds for which the penetration is computed; the others keep t2 as their penetration.
bool Stiftartig(int art) { return Schraube(art) || art == 1 || Nagel(art); }

}  // namespace

namespace vm_intern {

void Setze_Kmod(const Connection_Data& c, Connection_Result* res) {
  if (c.kmod_tabelle || c.kmod_benutzer < 1e-7) {
    double k1 = 0, k2 = 0;
    if (!Blech(c.material1))
      Get_Holz_kmod(c.material1, c.klasse1, c.nkl1, c.kled, &k1, &c.material);
    if (!Blech(c.material2))
      Get_Holz_kmod(c.material2, c.klasse2, c.nkl2, c.kled, &k2, &c.material);
    // A plate has no k_mod of its own and copies the timber's. If both members are plates, both
    // values stay 0.
    if (Blech(c.material1)) k1 = k2;
    if (Blech(c.material2)) k2 = k1;
    res->kmod_1 = k1;
    res->kmod_2 = k2;
  } else {
    res->kmod_1 = res->kmod_2 = c.kmod_benutzer;
  }
}

}  // namespace vm_intern

double Calc_Seilwirkung(Connection_Data c, double F_ref, double t_pen, double f_c90k,
                        Connection_Result* res) {
  if (!Darf_Einhaengeeffekt(c.art, c.klammer_harz, c.vorgebohrt, c.ohne_lochspiel, c.material1,
                            c.material2, c.scherfugen, res ? res->mode_Rk : 0))
    return 0;
  const bool ec5 = Holz_EC5_Modus();
  const double f_ax = Axial(c, t_pen, f_c90k, res);
  // In EC5 mode kind 45 skips both the F_ref share and the quarter limit. For a nail with F_ref
  // 1000 and f_ax 2000, EC5 gives min(150, 500) = 150.
  const double anteil =
      ec5 && c.art == 45 ? 0.6 * f_ax : std::min(Anteil(c.art, ec5) * F_ref, f_ax / 4);
  if (res) res->dF_rope = anteil;
  return anteil;
}

int Calc_Verbindung_Axial(Connection_Data c, Connection_Result* res) {
  if (!res) return 0;
  *res = Connection_Result{};
  Holz_Listen_Leeren();
  res->rho_1 = Rohdichte(c.material1, c.klasse1, c.t1, c.material);
  res->rho_2 = Rohdichte(c.material2, c.klasse2, c.t2, c.material);
  Setze_Kmod(c, res);

  const bool stiftartig = Stiftartig(c.art);
  double t_pen = c.t2;
  if (stiftartig && c.d > 0 && c.laenge > 0) {
    // Only screws may be inclined; for the rest the sine becomes 1 and the length corrections
    // below work on the plain length.
    if (!Schraube(c.art)) c.epsilon = 90;
    const double s = Sin_Grad(c.epsilon);
    // The length corrections divide by s, so a fastener along the grain ends here with a message
    // code.
    if (Sinus_Null(s)) {
      res->code = kNichtErmittelbar;
      return 0;
    }
    Get_Abminderung_Holzdicken(c.art, c.fuk, c.scherfugen, c.d, c.laenge, c.epsilon, c.vorgebohrt,
                               c.edelstahl, c.ohne_lochspiel, 0, c.t1, c.t2, res->rho_1,
                               res->rho_2, c.material1, c.material2, c.klasse1, c.klasse2,
                               &c.gesetz, &c.gesetz, &res->t_pen, &res->n_shear, nullptr,
                               &res->t1_req, &res->t2_req);
    c.dk = std::max(c.dk, c.d);
    const bool sondernagel = Sondernagel(c.art);
    if (c.scherfugen == 1) {
      const double t2 = std::min(res->t_pen, c.t2);
      // Cuts the length to the part lying inside the members, measured along the axis. With t1 =
      // 40, t2 = 80, a penetration of at least 80 and s = 1, a length of 140 becomes 120. A
      // special nail longer than t2 keeps its length.
      if (!(sondernagel && c.laenge > t2) && c.t1 + t2 < c.laenge * s) c.laenge = (c.t1 + t2) / s;
    } else {
      // With several shear planes the length shrinks by what the penetration lacks against t1 / s:
      // 30 against 40 takes off 10.
      if (!(sondernagel && c.laenge > c.t2) && res->t_pen < c.t1 / s)
        c.laenge = c.laenge + res->t_pen - c.t1 / s;
    }
    // Must follow the trimming, since the thread cannot be longer than the shortened fastener.
    c.gewindelaenge = std::min(c.gewindelaenge, c.laenge);
  }
  const double f_c90k = Druckfestigkeit_Quer(c);
  if (stiftartig) {
    // Repeats the classification with the trimmed length, and only the local penetration is taken.
    // The record keeps the values of the first call.
    Get_Abminderung_Holzdicken(c.art, c.fuk, c.scherfugen, c.d, c.laenge, c.epsilon, c.vorgebohrt,
                               c.edelstahl, c.ohne_lochspiel, 0, c.t1, c.t2, res->rho_1,
                               res->rho_2, c.material1, c.material2, c.klasse1, c.klasse2,
                               &c.gesetz, &c.gesetz, &t_pen, nullptr, nullptr, nullptr, nullptr);
  }
  res->F_ax_Rk = Holz_EC5_Modus() ? Calc_Fax_Rk_EC5(c, t_pen, f_c90k, res)
                                  : Calc_Rax_DIN(c, t_pen, f_c90k, res);
  if (c.ausgabe_kN) {
    res->F_ax_Rk *= 0.001;
    res->F_ax_Rd *= 0.001;
  }
  return 0;
}
