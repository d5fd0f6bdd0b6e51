/*
 * Computes the capacities of one timber connection: lateral, axial and connector shares, plus
 * minimum spacings and stiffness. Calc_Verbindung works on its own copy of the record, checks it,
 * fills densities, spacings and kmod, and then hands over to one routine per fastener family.
 * These routines pass data on through the result and the copy, whose lengths and steel strength
 * they may change. The axial part therefore runs twice, before the lateral routines and after them
 * with the changed lengths. Rope effect, design values and the unit change come last and rely on
 * this order.
 */
#include "Wendrat/vmbemessung.h"

#include <algorithm>
#include <cmath>

#include "Wendrat/abminderung.h"
#include "Wendrat/abstaende.h"
#include "Wendrat/axial.h"
#include "Wendrat/duebel.h"
#include "Wendrat/einschlag.h"
#include "Wendrat/holzmodus.h"
#include "Wendrat/johansen.h"
#include "Wendrat/knicken.h"
#include "Wendrat/seilwirkung.h"
#include "Wendrat/steifigkeit.h"
#include "Wendrat/verbindung_intern.h"
#include "Wendrat/vereinfacht.h"
#include "Wendrat/vmart.h"
#include "Wendrat/vmcheck.h"
#include "Wendrat/vmtabelle.h"
#include "nad/nadec3.h"
#include "nad/nadec5.h"

using namespace vm_intern;

namespace {

// Angles are in degrees in the record; the spacing and Johansen routines take radians, whereas the
// connector routines in Ringduebel get the degrees unchanged.
double Rad(double grad) { return grad * kGrad; }

// Nails, staples and screws: the kinds whose penetration is classified.
bool Vmbemessung_Stiftartig(int art) { return Zwischen(art, 0, 24) || Zwischen(art, 34, 46); }

// γ_M2 of the steel set (the aluminium and steel checks); 1.1 without one.
double Gamma_M2() {
  // A missing set and a factor of zero or less both lead to 1.1, so the divisions by this value
  // are sound.
  const EC3_1_Params* stahl = Aktive_Stahlparameter(1);
  return stahl && stahl->gamma_m2 > 0 ? stahl->gamma_m2 : 1.1;
}

// Writes six values, so a needs room for six. A hole of 13 mm gives 31.2 for the first two and
// 15.6 for the other four.
void Blechabstaende(double d0, double* a) {
  a[0] = a[1] = 2.4 * d0;
  for (int i = 2; i < 6; ++i) a[i] = 1.2 * d0;
}

// Minimum spacings of one member (1 or 2).
void Abstaende(const Connection_Data& c, Connection_Result* res, int glied) {
  const bool erstes = glied == 1;
  const int kind = erstes ? c.material1 : c.material2;
  double* a = erstes ? res->a_min_1 : res->a_min_2;
  const bool duebel = Ring_Oder_Scheibe(c.art);
  // A plate as member 2 of a ring or disc connection does not take this branch but goes on to the
  // general rule.
  if (Blech(kind) && (erstes || !duebel)) {
    double d0 = c.d;
    // The hole in the plate is not the connector's diameter: kind 31 takes it from its table row,
    // the other connectors use the bolt's.
    if (erstes && duebel) d0 = c.art == 31 ? Get_Duebel_Wert(31, c.zeile, "d3") : c.d_bolzen;
    // One millimetre of clearance is added unless the fastener fits tightly; a bolt flagged with
    // bolzen_blechloch gets it even then. A 16 mm bolt thus counts with 17 mm, giving 40.8 and
    // 20.4.
    if (!c.ohne_lochspiel || (c.art == 30 && c.bolzen_blechloch)) d0 += 1;
    Blechabstaende(d0, a);
    return;
  }
  const double alpha = Rad(erstes ? c.alpha1 : c.alpha2);
  // Timber behind a plate is passed as kind 12, so the rule sees a steel-to-timber joint, while
  // density and angles remain those of member 2.
  const int material = !erstes && Blech(c.material1) ? 12 : kind;
  // A user-defined screw brings its own spacings, but only in timber that is not predrilled and
  // with rule 1 or 2 chosen. This path returns without setting a spacing code.
  if (c.art == 44 && !c.vorgebohrt && Holzart(kind) &&
      (c.schraube44.abstandsregel == 1 || c.schraube44.abstandsregel == 2)) {
    Get_Mindestabstaende_Nutzerschraube(c.schraube44, 0, kind, alpha, &a[0], &a[1], &a[2], &a[3],
                                        &a[4], &a[5]);
    return;
  }
  const int code = Get_Mindestabstaende(
      c.art, c.vorgebohrt, c.ohne_lochspiel, c.douglasie, c.spaltregel_7d, material,
      erstes ? res->rho_1 : res->rho_2, c.d, duebel ? c.d_bolzen : c.d, alpha,
      Rad(erstes ? c.beta1 : c.beta2), c.t1, c.t2, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
  (erstes ? res->code_spacing_1 : res->code_spacing_2) = code;
}

// f_c,90,k (N/mm²) under the head or washer.
double Querdruck(const Connection_Data& c) {
  const bool blech1 = Blech(c.material1), blech2 = Blech(c.material2);
  const bool benutzer = c.klasse1 == kHolzBenutzerKlasse || c.klasse1 == 14;
  // The 0 for a plate is never used, since both choices below take member 2 when member 1 is a
  // plate. The user's value is multiplied by 1000 to cancel the factor 0.001 at the end.
  const double f1 = blech1     ? 0
                    : benutzer ? c.e_benutzer * 1000
                               : Get_Holz_fc90(c.material1, c.klasse1, c.nkl1, 1);
  const double f2 = Get_Holz_fc90(c.material2, c.klasse2, c.nkl2, 1);
  double f;
  // A single-shear bolt presses on both outer faces, so the weaker member governs and a plate
  // drops out. Otherwise the member under the head counts, or member 2 behind a plate.
  if (c.scherfugen == 1 && c.art == 30) {
    f = blech1 ? f2 : blech2 ? f1 : std::min(f1, f2);
  } else {
    f = blech1 ? f2 : f1;
  }
  return 0.001 * f;
}

// Kinds whose penetration is not classified count with the full t2. For the others only the
// penetration is taken from the routine; the null arguments drop its other results.
double Eindringtiefe(const Connection_Data& c, const Connection_Result& res) {
  if (!Vmbemessung_Stiftartig(c.art)) return c.t2;
  double t_pen = c.t2;
  Get_Abminderung_Holzdicken(c.art, c.fuk, c.scherfugen, c.d, c.laenge, c.epsilon, c.vorgebohrt,
                             c.edelstahl, c.ohne_lochspiel, 0, c.t1, c.t2, res.rho_1, res.rho_2,
                             c.material1, c.material2, c.klasse1, c.klasse2, &c.gesetz, &c.gesetz,
                             &t_pen, nullptr, nullptr, nullptr, nullptr);
  return t_pen;
}

// Axial capacity and the rope-effect share when the record asks for it,
// limited to its percentage of *F_ref (null: of the axial capacity).
void Axial_Und_Seil(const Connection_Data& c, Connection_Result* res, double t_pen,
                    double f_c90k, const double* F_ref) {
  // The active code mode, not the variant, decides between the two axial routines. Both use the
  // lengths now in c, so a call after these were shortened gives another value.
  res->F_ax_Rk = Holz_EC5_Modus() ? Calc_Fax_Rk_EC5(c, t_pen, f_c90k, res)
                                  : Calc_Rax_DIN(c, t_pen, f_c90k, res);
  // Without the rope effect dF_rope keeps the value it had, it is not set to 0 here.
  if (c.seilwirkung != 1) return;
  res->dF_rope = Darf_Einhaengeeffekt(c.art, c.klammer_harz, c.vorgebohrt, c.ohne_lochspiel,
                                      c.material1, c.material2, c.scherfugen, res->mode_Rk)
                     ? Calc_Seilwirkung(c, F_ref ? *F_ref : res->F_ax_Rk, t_pen, f_c90k, res)
                     : 0;
}

// The Johansen modes that carry no rope effect (embedment alone): the
// lateral routines took the first share off their value, so that adding it
// back leaves them as they are.
bool Vmbemessung_Ohne_Seil(int mode) {
  switch (mode) {
    case 1: case 2: case 7: case 8: case 11: case 13: case 16: case 19: case 21: case 23: return true;
    default: return false;
  }
}

// Bearing of the fastener in an aluminium plate of thickness t; at a
// connector its bolt bears.
void Alu_Pruefung(const Connection_Data& c, Connection_Result* res, int klasse, double t) {
  // Needs F_v_Rk and mode_Rk of the fastener first, because it only lowers them. Mode 30 marks
  // plate bearing as governing.
  res->gamma_M_alu = Gamma_M2();
  res->f_u_alu = Alu_fu(klasse);
  const double d = Scheibenduebel(c.art) ? c.d_bolzen : c.d;
  const double k =
      Get_Lochleibung_Blech_Faktor(d, c.ohne_lochspiel, res->f_u_alu, &res->alu_1, &res->alu_2);
  res->F_b_alu = k * d * t;
  res->F_b_alu_d = res->F_b_alu / res->gamma_M_alu;
  // Characteristic and design values are compared separately, so the plate may govern one and not
  // the other. With F_b_alu = 4000 against F_v_Rk = 5000 the result drops to 4000 and gamma_M
  // becomes that of the plate.
  if (res->F_b_alu < res->F_v_Rk) {
    res->F_v_Rk = res->F_b_alu;
    res->mode_Rk = 30;
    res->gamma_M = res->gamma_M_alu;
  }
  if (res->F_b_alu_d < res->F_v_Rd) {
    res->F_v_Rd = res->F_b_alu_d;
    res->mode_Rd = 30;
  }
}

void Alu_Falls(const Connection_Data& c, Connection_Result* res, int glied) {
  // Does nothing unless the named member is aluminium, so callers need not test for it. Member 1
  // bears with t1, member 2 with t2.
  if (glied == 1 && Alu(c.material1)) Alu_Pruefung(c, res, c.klasse1, c.t1);
  if (glied == 2 && Alu(c.material2)) Alu_Pruefung(c, res, c.klasse2, c.t2);
}

// γ_M after a routine of the simplified branches.
void Gamma_Vereinfacht(const Connection_Data& c, Connection_Result* res) {
  // Reads the mode the capacity routine has just set. Running Alu_Falls before or after gives the
  // same gamma_M, as both take it from Gamma_M2 once the aluminium governs.
  if (res->mode_Rk == 30) {
    res->gamma_M = Gamma_M2();
  } else if (c.variante != 0) {
    const EC5_Params* nad = Aktiver_EC5_Parametersatz();
    res->gamma_M = nad ? nad->gamma_m_connections : 1.3;
  } else {
    res->gamma_M = 1.1;
  }
}

bool Exakte_Variante(const Connection_Data& c) { return c.variante == 1 || c.variante == 2; }

// The Johansen pair for timber members with the given fastener.
void Exakt_Holz(const Connection_Data& c, Connection_Result* res, int art, double d,
                int passbolzen) {
  // Kind and diameter are separate arguments because a toothed plate has its bolt calculated here,
  // as kind 30 with d_bolzen. The design call needs kmod_1 and kmod_2 in the result already.
  Calc_Johansen_Holz(c.variante, c.scherfugen, d, c.laenge, c.epsilon, c.vorgebohrt, c.edelstahl,
                     passbolzen, c.bolzen_tabelle, art, Rad(c.alpha1), Rad(c.alpha2), c.t1, c.t2,
                     res->rho_1, res->rho_2, c.material1, c.material2, c.klasse1, c.klasse2,
                     c.fuk, &c.gesetz, res);
  Calc_Johansen_Holz_Bemessung(c.gammaM1, c.gammaM2, c.gammaM_stahl, res->kmod_1, res->kmod_2,
                               c.variante, c.scherfugen, d, c.laenge, c.epsilon, c.vorgebohrt,
                               c.edelstahl, passbolzen, c.bolzen_tabelle, art, Rad(c.alpha1),
                               Rad(c.alpha2), c.t1, c.t2, res->rho_1, res->rho_2, c.material1,
                               c.material2, c.klasse1, c.klasse2, c.fuk, &c.gesetz, res);
}

void Exakt_Blech_Aussen(const Connection_Data& c, Connection_Result* res) {
  Calc_Johansen_Blech_Aussen(c, res);
  Calc_Johansen_Blech_Aussen_Bemessung(c, res);
}

void Exakt_Blech_Mitte(const Connection_Data& c, Connection_Result* res, int passbolzen) {
  Calc_Johansen_Blech_Mitte(c.variante, c.art, c.d, passbolzen, c.vorgebohrt, c.edelstahl,
                            c.bolzen_tabelle, Rad(c.alpha1), c.t1, res->rho_1, c.material1,
                            c.klasse1, c.fuk, &c.gesetz, res);
  Calc_Johansen_Blech_Mitte_Bemessung(c.gammaM1, c.gammaM2, c.gammaM_stahl, res->kmod_1, c.d,
                                      c.art, c.vorgebohrt, c.edelstahl, c.bolzen_tabelle,
                                      passbolzen, Rad(c.alpha1), c.t1, res->rho_1, c.material1,
                                      c.klasse1, c.fuk, &c.gesetz, res);
}

double Seitenholz_DIN(const Connection_Data& c, Connection_Result* res, int art, double d,
                      int passbolzen) {
  // Member 1 is the plate here, so angle, thickness and density of the timber come from member 2.
  return Calc_Stahlblech_Seitenholz_DIN(art, c.scherfugen, d, d, c.t2, c.vorgebohrt, c.edelstahl,
                                        passbolzen, c.bolzen_tabelle, c.t1, Rad(c.alpha2), c.fuk,
                                        c.material1, c.material2, c.klasse1, c.klasse2,
                                        res->rho_2, &c.gesetz, res);
}

double Mittenholz_DIN(const Connection_Data& c, Connection_Result* res, int passbolzen) {
  // The plate lies in the middle as member 2, so only the timber data of member 1 enter.
  return Calc_Stahlblech_Mittenholz_DIN(c.art, c.d, c.t1, c.vorgebohrt, c.edelstahl, passbolzen,
                                        c.bolzen_tabelle, Rad(c.alpha1), c.fuk, c.material1,
                                        c.klasse1, res->rho_1, &c.gesetz, res);
}

// Anything but 2 counts as one shear plane.
int N_Shear(const Connection_Data& c) { return c.scherfugen == 2 ? 2 : 1; }

void Ringduebel(const Connection_Data& c, Connection_Result* res) {
  const double he = Get_Duebel_Wert(c.art, c.zeile, "he");
  // Kind 25 sits in both members and takes the smaller density; the other kind handled here, 31,
  // uses only the density and angle of member 2.
  const double rho = std::min(res->rho_1, res->rho_2);
  if (c.art == 25) {
    // The angle with the smaller factor governs; member 2 on equal factors.
    const double a = Get_k_alpha(c.d, c.alpha1) < Get_k_alpha(c.d, c.alpha2) ? c.alpha1 : c.alpha2;
    res->F_c_Rk = Calc_Ringduebel_A1(c.d, he, a, c.t1, c.t2, rho, res);
  } else {
    res->F_c_Rk = Calc_Scheibenduebel_B1(c.d, he, c.alpha2, c.t1, c.t2, res->rho_2, res);
  }
  res->gamma_M_c = c.gammaM1;
  res->n_shear = N_Shear(c);
}

void Vmbemessung_Zahnplatte(const Connection_Data& c, Connection_Result* res) {
  // Two shares arise here: the bolt's in F_v_Rk and the plate's in F_c_Rk. They have separate
  // partial factors and are added in Calc_Verbindung.
  const double db = c.d_bolzen;
  if (!Blech(c.material1)) {
    if (Exakte_Variante(c)) {
      Exakt_Holz(c, res, 30, db, c.ohne_lochspiel);
    } else {
      res->F_v_Rk = Calc_Rk_Stift_Vereinfacht(
          30, c.scherfugen, db, c.fuk, c.vorgebohrt, c.ohne_lochspiel, c.bolzen_tabelle,
          Rad(c.alpha1), Rad(c.alpha2), c.t1, c.t2, res->rho_1, res->rho_2, c.material1,
          c.material2, c.klasse1, c.klasse2, &c.gesetz, &c.gesetz, res);
      Gamma_Vereinfacht(c, res);
    }
  } else {
    if (Exakte_Variante(c)) {
      Exakt_Blech_Aussen(c, res);
    } else {
      res->F_v_Rk = Seitenholz_DIN(c, res, 30, db, c.ohne_lochspiel);
      Gamma_Vereinfacht(c, res);
    }
    Alu_Falls(c, res, 1);
  }
  res->n_shear = N_Shear(c);
  const double he = Get_Duebel_Wert(c.art, c.zeile, "he");
  // Against steel only member 2 holds the teeth, so t2 and rho_2 are enough; between two timbers
  // the smaller density counts.
  res->F_c_Rk = Blech(c.material1)
                    ? Calc_Zahnplatte_Stahlblech(c.art, c.d, db, he, c.t2, res->rho_2, res)
                    : Calc_Zahnplatte(c.art, c.d, db, he, c.t1, c.t2,
                                      std::min(res->rho_1, res->rho_2), res);
  // The larger factor of the two members is used, which gives the lower design value.
  res->gamma_M_c = std::max(c.gammaM1, c.gammaM2);
}

void Stabduebel_Bolzen(Connection_Data& c, Connection_Result* res) {
  c.ds = c.d;
  // Dowels sit in their holes without clearance.
  const int passbolzen = c.art == 29 ? 1 : c.ohne_lochspiel;
  const bool exakt = Exakte_Variante(c);
  // A plate as member 2 is tested first and decides the method whatever member 1 is.
  if (Blech(c.material2)) {
    if (exakt) {
      Exakt_Blech_Mitte(c, res, passbolzen);
    } else {
      res->F_v_Rk = Mittenholz_DIN(c, res, passbolzen);
      // Has to follow the capacity call, whose mode it reads, and precede the aluminium check,
      // which may replace gamma_M.
      Gamma_Vereinfacht(c, res);
    }
    Alu_Falls(c, res, 2);
  } else if (Blech(c.material1)) {
    if (exakt) {
      Exakt_Blech_Aussen(c, res);
    } else {
      res->F_v_Rk = Seitenholz_DIN(c, res, c.art, c.d, passbolzen);
      Gamma_Vereinfacht(c, res);
    }
    Alu_Falls(c, res, 1);
  } else if (exakt) {
    Exakt_Holz(c, res, c.art, c.d, passbolzen);
  } else {
    res->F_v_Rk = Calc_Rk_Stift_Vereinfacht(
        c.art, c.scherfugen, c.d, c.fuk, c.vorgebohrt, passbolzen, c.bolzen_tabelle,
        Rad(c.alpha1), Rad(c.alpha2), c.t1, c.t2, res->rho_1, res->rho_2, c.material1,
        c.material2, c.klasse1, c.klasse2, &c.gesetz, &c.gesetz, res);
    Gamma_Vereinfacht(c, res);
  }
  res->n_shear = N_Shear(c);
}

// The routines of staples, of a Fermacell side member and of a nail in a
// panel give k, M_y,k and the embedment strengths but no capacity; without
// one the fastener would carry nothing. The capacity is the simplified one,
// a staple counting as two nails of its diameter (as in the exact method).
void Vmbemessung_Rk_Aus_Abminderung(double d, int schenkel, Connection_Result* res) {
  // Needs the embedment strengths, M_y and k_red that a reduction routine has just written. With
  // f_h1 = f_h2 = 20, M_y = 2000, d = 3 and k_red = 1, beta is 1 and one shank gives sqrt(240000),
  // about 490; a staple with two gives about 980.
  const double beta = res->f_h2 / res->f_h1;
  const double r = schenkel * res->k_red * std::sqrt(2 * beta / (1 + beta)) *
                   std::sqrt(2 * res->M_y * res->f_h1 * d);
  res->beta_fh = beta;
  res->F_v_Rk = Ermittelbar(r, res);
}

// Nails, staples and screws: the penetration first, then the lateral
// capacity of the variant. Returns a blocking code or 0.
int Stiftfoermig(Connection_Data& c, Connection_Result* res) {
  const int art = c.art;
  // Staple wire counts with at least 800 N/mm², even if the record or the steel grade gives less.
  if (art == 1) c.fuk = std::max(c.fuk, 800.0);
  // Without a diameter or length nothing can be classified, so the blocking codes 6 to 8 are
  // skipped as well.
  if (c.d > 0 && c.laenge > 0) {
    const int klasse = Get_Abminderung_Holzdicken(
        art, c.fuk, c.scherfugen, c.d, c.laenge, c.epsilon, c.vorgebohrt, c.edelstahl,
        c.ohne_lochspiel, 0, c.t1, c.t2, res->rho_1, res->rho_2, c.material1, c.material2,
        c.klasse1, c.klasse2, &c.gesetz, &c.gesetz, &res->t_pen, &res->n_shear, nullptr,
        &res->t1_req, &res->t2_req);
    const bool kurz = res->t_pen < 4 * c.d;
    // In single shear a short penetration blocks only when no shear plane is effective. With d = 4
    // the limit is 16 mm.
    if (c.scherfugen == 1 && res->n_shear == 0 && kurz) return 8;
    // In double shear, one effective plane with a short tip gives 8; any other count below two
    // gives 7, also when the tip is short.
    if (c.scherfugen == 2) {
      if (res->n_shear == 1 && kurz) return 8;
      if (res->n_shear < 2) return 7;
    }
    // Tested last, so that the more specific codes 7 and 8 win.
    if (klasse == 0) return 6;
  }
  c.ds = c.d;
  c.dk = std::max(c.dk, c.d);
  const double s = Sin_Grad(c.epsilon);
  // The sine divides lengths below, so a screw lying in the joint's plane has to stop here.
  // Fasteners other than screws have 90 degrees and a sine of 1.
  if (Sinus_Null(s)) {
    res->code = kNichtErmittelbar;
    return kNichtErmittelbar;
  }
  const double l = c.laenge;
  const bool sondernagel = Sondernagel(art);
  double t2_wirk = c.t2;
  if (c.scherfugen == 1) {
    t2_wirk = std::min(c.t2, res->t_pen);
    // Cuts the length to what lies within the effective thicknesses: t1 = 24, t2_wirk = 40 and a
    // sine of 1 leave 64 of an 80 mm nail. A special nail whose effective thickness exceeds its
    // length stays uncut.
    if (!(sondernagel && t2_wirk > l) && c.t1 + t2_wirk < l * s) c.laenge = (c.t1 + t2_wirk) / s;
  } else if (!sondernagel || c.t2 <= l) {
    // In double shear the length loses what the side member exceeds the penetration by: l = 100,
    // t1 = 40 and t_pen = 30 give 90.
    if (c.t1 / s > res->t_pen) c.laenge = res->t_pen + l - c.t1 / s;
  }
  // The thread cannot be longer than the shortened fastener; both values go into the second axial
  // pass.
  c.gewindelaenge = std::min(c.gewindelaenge, c.laenge);

  const bool blech1 = Blech(c.material1), blech2 = Blech(c.material2);
  const double a1 = Rad(c.alpha1), a2 = Rad(c.alpha2);
  if (!Exakte_Variante(c)) {
    // Fermacell as member 1 comes before the plate tests, so it decides the routine even if member
    // 2 is steel.
    if (c.material1 == 9) {
      if (art == 1) {
        Calc_kRed_Klammer_Fermacell(c.d, c.laenge, c.fuk, c.t1, c.t2, res->rho_1, res->rho_2,
                                    c.material1, c.material2, c.klasse1, c.klasse2, &c.gesetz,
                                    &c.gesetz, res);
      } else {
        Calc_kRed_Nagel_Fermacell(c.d, c.laenge, c.fuk, c.vorgebohrt, c.t1, c.t2, res->rho_1,
                                  res->rho_2, c.material1, c.material2, c.klasse1, c.klasse2,
                                  &c.gesetz, &c.gesetz, res);
      }
      Vmbemessung_Rk_Aus_Abminderung(c.d, art == 1 ? 2 : 1, res);
    } else if (!blech1 && !blech2) {
      if (art == 1) {
        Calc_kRed_Klammer(c.scherfugen, c.d, c.laenge, c.fuk, c.t1, c.t2, res->rho_1, res->rho_2,
                          c.material1, c.material2, c.klasse1, c.klasse2, &c.gesetz, &c.gesetz,
                          res);
        Vmbemessung_Rk_Aus_Abminderung(c.d, 2, res);
      } else if (Is_Schraube(art)) {
        Calc_Rk_Schraube_Vereinfacht(c.scherfugen, c.d, c.laenge, c.fuk, c.vorgebohrt, a1, a2,
                                     c.t1, c.t2, res->rho_1, res->rho_2, c.material1, c.material2,
                                     c.klasse1, c.klasse2, &c.gesetz, &c.gesetz, res);
      } else if (Schraube(art)) {
        Calc_Rk_Schraube_Zulassung_Vereinfacht(
            art, c.edelstahl, c.scherfugen, c.d, c.laenge, c.epsilon, c.vorgebohrt, a1, a2, c.t1,
            c.t2, res->rho_1, res->rho_2, c.material1, c.material2, c.klasse1, c.klasse2,
            &c.gesetz, &c.gesetz, res);
      } else if (Platte(c.material1) != Platte(c.material2)) {
        Calc_kRed_Nagel_Platte(c.scherfugen, c.d, c.laenge, c.fuk, c.vorgebohrt, a1, a2, c.t1,
                               c.t2, res->rho_1, res->rho_2, c.material1, c.material2, c.klasse1,
                               c.klasse2, &c.gesetz, &c.gesetz, res);
        Vmbemessung_Rk_Aus_Abminderung(c.d, 1, res);
      } else {
        Calc_Nagel_Tragfaehigkeit_DIN(c.scherfugen, c.d, c.laenge * s, c.fuk, c.vorgebohrt, c.t1,
                                      c.t2, res->rho_1, res->rho_2, a1, a2, c.material1,
                                      c.material2, c.klasse1, c.klasse2, &c.gesetz, &c.gesetz,
                                      res);
      }
    } else if (blech2) {
      res->F_v_Rk = Mittenholz_DIN(c, res, c.ohne_lochspiel);
      Alu_Falls(c, res, 2);
    } else {
      res->F_v_Rk = Calc_Nagel_Stahlblech_DIN(
          art, c.scherfugen, c.d, c.laenge, c.epsilon, t2_wirk, c.vorgebohrt, c.edelstahl, c.t1,
          a2, c.fuk, c.material1, c.material2, c.klasse1, c.klasse2, res->rho_2, &c.gesetz, res);
      Alu_Falls(c, res, 1);
    }
    // Shared by all simplified cases and placed after the aluminium checks, so that mode 30 leads
    // to the steel factor.
    Gamma_Vereinfacht(c, res);
    return 0;
  }
  // Both legs of a staple carry, so each capacity is doubled after its routine. Staples leave
  // here, before the plate branches.
  if (art == 1) {
    Calc_Johansen_Holz(c.variante, c.scherfugen, c.d, c.laenge, c.epsilon, c.vorgebohrt,
                       c.edelstahl, c.ohne_lochspiel, c.bolzen_tabelle, art, a1, a2, c.t1, c.t2,
                       res->rho_1, res->rho_2, c.material1, c.material2, c.klasse1, c.klasse2,
                       c.fuk, &c.gesetz, res);
    res->F_v_Rk *= 2;
    Calc_Johansen_Holz_Bemessung(c.gammaM1, c.gammaM2, c.gammaM_stahl, res->kmod_1, res->kmod_2,
                                 c.variante, c.scherfugen, c.d, c.laenge, c.epsilon,
                                 c.vorgebohrt, c.edelstahl, c.ohne_lochspiel, c.bolzen_tabelle,
                                 art, a1, a2, c.t1, c.t2, res->rho_1, res->rho_2, c.material1,
                                 c.material2, c.klasse1, c.klasse2, c.fuk, &c.gesetz, res);
    res->F_v_Rd *= 2;
    return 0;
  }
  if (blech1) {
    Exakt_Blech_Aussen(c, res);
  } else if (blech2) {
    Exakt_Blech_Mitte(c, res, c.ohne_lochspiel);
    Alu_Falls(c, res, 2);
  } else {
    Exakt_Holz(c, res, art, c.d, c.ohne_lochspiel);
  }
  // Covers aluminium as member 1 for all branches above and has no effect for other materials.
  Alu_Falls(c, res, 1);
  return 0;
}

}  // namespace

int Calc_Verbindung(Connection_Data c, Connection_Result* res) {
  if (!res) return -1;
  // Both take-overs change only the local copy and run before the check, so that the check sees
  // the adopted values.
  Uebernehme_Schraube43(&c);
  Uebernehme_Schraube44(&c);
  // Returns before the result is reset, so a rejected record leaves the caller's old result as it
  // was.
  if (const int code = Check_Verbindung(c)) return code;
  *res = Connection_Result{};
  Holz_Listen_Leeren();
  // The densities come first because the spacings and the capacity routines read them from the
  // result.
  res->rho_1 = Rohdichte(c.material1, c.klasse1, c.t1, c.material);
  res->rho_2 = Rohdichte(c.material2, c.klasse2, c.t2, c.material);
  // These two nails are calculated by the exact method with 600 N/mm², whatever variant and
  // strength the record asks for.
  if (c.art == 45 || c.art == 46) {
    c.variante = 1;
    c.fuk = 600;
  }
  Abstaende(c, res, 1);
  Abstaende(c, res, 2);
  res->K_ser = Get_Kser(c.art, c.vorgebohrt, c.d, c.material1, c.klasse1, c.t1, c.material2,
                        c.klasse2, c.t2, &c.material);
  Setze_Kmod(c, res);
  if (!Schraube(c.art)) c.epsilon = 90;

  // First pass with the lengths as entered. No lateral capacity exists yet, hence the null
  // reference. Its dF_rope must be there before the lateral routines run, as they take it off in
  // modes without rope effect.
  double f_c90k = Querdruck(c);
  double t_pen = Eindringtiefe(c, *res);
  Axial_Und_Seil(c, res, t_pen, f_c90k, nullptr);

  // The steel of bolts, dowels, connector bolts and nails; the approved
  // special nails keep their 600 N/mm².
  if (c.stahlguete >= 0 && c.art != 45 && c.art != 46) c.fuk = Stahl_fu(c.stahlguete, c.fuk);
  // Kinds 25 and 31 are split off first; they get a connector share only, without a separate bolt
  // capacity.
  if (c.art == 25 || c.art == 31) {
    Ringduebel(c, res);
  } else if (Scheibenduebel(c.art)) {
    Vmbemessung_Zahnplatte(c, res);
  } else if (c.art == 29 || c.art == 30) {
    Stabduebel_Bolzen(c, res);
  } else if (Vmbemessung_Stiftartig(c.art)) {
    // On a blocking code the result keeps what was computed so far, such as spacings and
    // stiffness, with no totals and no change to kN.
    if (const int code = Stiftfoermig(c, res)) return code;
  }

  const bool nagelartig = Vmbemessung_Stiftartig(c.art);
  // Applied once even if both members set the flag, and before the reference value for the rope
  // effect is taken, which therefore includes it.
  if ((c.faktor12_1 || c.faktor12_2) && nagelartig && c.material1 != 9) {
    res->F_v_Rk *= 1.2;
    res->F_v_Rd *= 1.2;
  }

  // Axial capacity and rope effect once more with the effective lengths.
  // The rope effect is limited to its percentage of the Johansen part, the
  // lateral capacity without it (EN 1995-1-1 8.2.2(2)); a mode without rope
  // effect keeps the share taken off it.
  f_c90k = Querdruck(c);
  t_pen = Eindringtiefe(c, *res);
  // Taken before the staple reduction: the rope share is limited by the unreduced value and then
  // scaled by the same 0.7. A capacity of 1000 with a share of 250 ends as 700 + 175 = 875.
  const double johansen = res->F_v_Rk, abgezogen = res->dF_rope;
  const bool spitz = c.art == 1 && std::min(c.beta1, c.beta2) < 30;
  if (spitz) {
    res->F_v_Rk *= 0.7;
    res->F_v_Rd *= 0.7;
  }
  Axial_Und_Seil(c, res, t_pen, f_c90k, &johansen);
  if (Vmbemessung_Ohne_Seil(res->mode_Rk)) res->dF_rope = abgezogen;
  if (spitz) res->dF_rope *= 0.7;

  res->F_v_Rk += res->dF_rope;
  res->F_Rk_total = res->F_v_Rk + res->F_c_Rk;
  // Geometric mean of the two members: 0.9 and 0.6 give about 0.735.
  const double kmod = std::sqrt(res->kmod_1 * res->kmod_2);
  // Variants 0 and 1 derive the design value from the characteristic one, rope effect included:
  // 0.8 * 5000 / 1.3 is about 3077. Variant 2 keeps the value of its own design routine and only
  // adds the rope share.
  if (c.variante == 0 || c.variante == 1) {
    res->F_v_Rd = res->gamma_M > 0 ? kmod * res->F_v_Rk / res->gamma_M : kmod * res->F_v_Rd;
  } else if (c.variante == 2 && res->gamma_M > 0) {
    res->F_v_Rd += kmod * res->dF_rope / res->gamma_M;
  }
  // A factor of 0 means that no connector routine ran, so there is no connector share and no
  // division.
  res->F_c_Rd = res->gamma_M_c > 0 ? kmod * res->F_c_Rk / res->gamma_M_c : 0;
  res->F_Rd_total = res->F_v_Rd + res->F_c_Rd;
  // Comes last because all sums above are in N; only the forces listed here are converted.
  if (c.ausgabe_kN) {
    for (double* f : {&res->F_c_Rk, &res->F_c_Rd, &res->F_v_Rk, &res->F_v_Rd, &res->F_Rk_total,
                      &res->F_Rd_total, &res->F_ax_Rk, &res->F_ax_Rd, &res->dF_rope})
      *f *= 0.001;
  }
  return 0;
}
