// Working values of one shear design, shared by the web design, the torsion
// and the joint and flange checks. Lengths mm, forces N, moments Nmm unless
// named otherwise. Not for other folders.
#pragma once

#include "stbnch/querkraft.h"

struct EC2_Params;
struct Stbmat_Beton;
struct Stbmat_Bewehrung;

namespace querkraft_internal {

struct Schub {
  Nachweis_Eingabe* e = nullptr;
  const Stbmat* m = nullptr;
  const Stbmat_Beton* beton = nullptr;
  const Stbmat_Bewehrung* stahl = nullptr;  // longitudinal reinforcement
  const EC2_Params* p = nullptr;

  // Code: en EN 1992 (either variant), oen ÖNORM, din DIN 1045-1 / DIN-Fb 102.
  bool en = false, variante = false, oen = false, din = false, fb = false;
  bool din_na = false;  // German annex rules
  bool din_art = false;  // DIN 1045-1, DIN-Fb 102 or EN with the German rules
  int ausgabe = 0;       // edition flag of DIN 1045-1
  double fck = 0, fcd = 0, fctm = 0, eta1 = 1, gamma_c = 1.5, gamma_s = 1.15;
  double r1 = 0, r2 = 0, f_max = 0, tau_rd = 0;
  double c_rdc = 0, vmin_koeff = 0, k1 = 0, nu = 0, nu_t = 0, nu1 = 0, alpha_cw = 1;
  int vmin_art = 0, nu_art = 0, nu1_art = 0;
  double cot_min = 1, cot_max = 2.5;
  double fctd = 0, fctd_max = 0, s_lim = 0, nu2 = 1;

  double alpha = 90, cot_a = 0, sin_a = 1, cos_a = 0;
  double fyk = 0, fywd = 0;
  bool gitter = false;

  int n_teile = 1;
  double A = 0;        // cm²
  double w = 0;        // width, mm
  double k_v = 1, k_t = 1, k_kreis = 1;
  double b_m = 0;      // cm
  double R = 0, Ri = 0, h_s = 0;  // cm (h_s the height in use)
  double V = 0, V_red = 0, V_max = 0, T = 0, d_mm = 0;
  double sigma_cd = 0, x = 0, asl_mm = 0, z_ref = 0;
  bool ungerissen = false, zug = false, druck = false, z_begrenzt = false;
  double z = 0;

  double t = 0, A_k = 0, u_k = 0, z_k = 0, V_w = 0;
  double cot_t = 1, tan_t = 1;
  double nu_v = 0, f = 0, V_rd_max0 = 0, V_rd_max = 0;
  double V_rd_ct = 0, vergleich = 0.001;
  bool normalweg = true, ohne_bemessung = false, reine_torsion = false;
  double T_rd_max0 = 0, T_rd_max = 0;
  int status = 0;
};

// The joint and flange checks of a design (after the stirrups).
void Fuge_Und_Gurte(Schub& s);
// Box or trapezoid: the web width into e->b (both webs of a box, the width
// at the compression zone's depth of a trapezoid, whose wall thicknesses
// become 0) and the mean width into b_m (cm). false when no width is left.
bool Kastenbreite(Nachweis_Eingabe* e, double* b_m);
// κ1 of v_min of the German rules by the effective depth (mm).
double Kappa1_Vmin(double d_mm);
// fyk of a stirrup steel index 0..12 other than 5, else 0.
double Buegel_fyk(int index);

}  // namespace querkraft_internal
