// The exact lateral capacity of one dowel-type fastener per shear plane
// (check variants 1 and 2, "Genauer Nachweis"): the Johansen equations of
// EN 1995-1-1 (8.6) and (8.7) for timber and panel members, (8.9) to (8.13)
// for steel and aluminium plates, with the governing failure mode.
//
// Failure modes: 1 to 6 single shear, 7 to 10 double shear (timber);
// 11, 12 thin plate, 13 to 15 thick plate, 27 to 29 intermediate plate as
// member 1 in single shear; 16 to 18 plate as member 2; 19 to 24 two outer
// thin, thick or intermediate plates. Each mode is divided by its partial
// factor (DIN 1052 mode: Get_GammaM_Tabelle; EC5 mode: the annex's γ_M of
// connections, with the coefficients 1.05 and 1.15 of EN 1995-1-1), the
// smallest governs (ties as noted at each routine) and is multiplied back;
// check variant 2 compares the plain values. The rope-effect share dF_rope
// already in the record is taken off the pure embedment modes, as the run
// adds it to every mode afterwards. A plate is thick from d (aluminium
// 3^(1/3) d), thin up to half of that, interpolated between.
//
// The design-value twins use f_h,d = k_mod f_h,k / γ_M and M_y,d =
// M_y,k / γ_M,steel without partial factors or coefficients. An embedment
// strength of 0 gives the capacity 0 with code 157.
//
//   Calc_Johansen_Holz, Calc_Johansen_Holz_Bemessung
//   Calc_Johansen_Blech_Aussen, Calc_Johansen_Blech_Aussen_Bemessung
//   Calc_Johansen_Blech_Mitte
#pragma once

#include "Wendrat/verbindung.h"

// Timber or panel members: writes F_v_Rk, gamma_M (1.0 for variant 2),
// mode_Rk, k_red 1.0, M_y, f_uk, f_h1, f_h2, beta_fh and the embedment code.
// Nails, staples and screws act with their effective penetration in member
// 2 (eps: the fastener's angle to the grain in degrees, l its length); a
// bolt with hole clearance embeds with d + 1. Equal values report the lower
// mode. Returns 0.
int Calc_Johansen_Holz(int v, int n, double d, double l, double eps, int vorgebohrt, int variante,
                       int passbolzen, int gewinde, int art, double alpha1, double alpha2,
                       double t1, double t2, double rho1, double rho2, int kind1, int kind2,
                       int klasse1, int klasse2, double fuk, const Lochleibung_Ansatz* gesetz,
                       Connection_Result* res);
// The design value: writes F_v_Rd, mode_Rd, k_red 1.0, M_yd, f_uk, f_hd,
// f_hd_2 and beta_fh. Returns 0.
int Calc_Johansen_Holz_Bemessung(double gammaM1, double gammaM2, double gammaM_stahl,
                                 double kmod1, double kmod2, int v, int n, double d, double l,
                                 double eps, int vorgebohrt, int variante, int passbolzen,
                                 int gewinde, int art, double alpha1, double alpha2, double t1,
                                 double t2, double rho1, double rho2, int kind1, int kind2,
                                 int klasse1, int klasse2, double fuk,
                                 const Lochleibung_Ansatz* gesetz, Connection_Result* res);

// Member 1 a plate (in double shear both outer members): writes F_v_Rk, the
// governing value divided by its factor (F_v_Rd), gamma_M, mode_Rk, M_y,
// f_uk, f_h1 and f_h2 (of the timber member), the embedment code,
// plate_class and k_thin_thick. The bolts of disc connectors act with
// d_bolzen. The yield mode wins ties of the thin and outer pairs, the mixed
// mode those of the thick set. Returns 0.
int Calc_Johansen_Blech_Aussen(Connection_Data c, Connection_Result* res);
// The design value with k_mod of the record and γ_M of the connection:
// F_v_Rd, mode_Rd, M_yd, f_hd_2. Returns 0.
int Calc_Johansen_Blech_Aussen_Bemessung(Connection_Data c, Connection_Result* res);

// Member 2 a plate, timber member 1 of thickness t1 (alpha in radians;
// variante and gewinde as for the timber routine): modes 16 to 18; writes F_v_Rk, F_v_Rd (the governing value divided by its
// factor), gamma_M, mode_Rk, M_y, f_uk, f_h1. Returns 0.
int Calc_Johansen_Blech_Mitte(int v, int art, double d, int passbolzen, int vorgebohrt,
                              int variante, int gewinde, double alpha, double t1, double rho,
                              int kind, int klasse, double fuk, const Lochleibung_Ansatz* gesetz,
                              Connection_Result* res);

namespace vm_intern {

// The shear form of a fastener and the thickness member 2 lends it: nails,
// staples and screws act with their effective penetration and in one shear
// plane when their point reaches only one; n other than 1 or 2 is invalid.
struct Geometrie {
  bool zweischnittig = false;
  bool gueltig = true;
  double t2 = 0;
};
Geometrie Schnitte(int n, int art, double d, double l, double eps, double t1, double t2);

// Keeps the message-code lists as they were: a design value repeats a
// classification whose notes the characteristic value has given.
class Listen_Schutz {
 public:
  Listen_Schutz();
  ~Listen_Schutz();
  Listen_Schutz(const Listen_Schutz&) = delete;
  Listen_Schutz& operator=(const Listen_Schutz&) = delete;

 private:
  int meldungen_, fehler_;
};

// M_y,k of the Johansen equations: 0.15 f_u,k d^2.6 for the plain screws,
// Get_Fliessmoment for every other kind.
double Johansen_Moment(int art, double d, double fuk, int variante, int gewinde);

// The partial factor that divides a mode's value (1.0 for variant 2) and
// the EN 1995-1-1 coefficient that multiplies it (1.05 mixed, 1.15 yield
// moment modes in EC5 mode).
double Johansen_Gamma(int v, int modus);
double Johansen_Koeffizient(int v, int modus);

}  // namespace vm_intern
