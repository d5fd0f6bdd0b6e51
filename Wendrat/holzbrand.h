// Fire design factors of timber members for the reduced cross-section and
// reduced properties methods of EN 1995-1-2. Times in minutes, lengths in
// mm (Get_kmod_fi takes the section in m).
//
//   Get_kfi                 k_fi, characteristic to 20 % fractile strengths
//   Get_k0                  k_0 of the zero-strength layer
//   Get_Abbranddicke_Eff    effective charring depth d_ef
//   Get_kmod_fi             modification factor of the residual section
#pragma once

// 1.25 for solid timber (0, 1); 1.15 for glulam and panels (2 to 11); 1.1
// for the LVL products (17, 18, 19, -11 to -13); 1.0 for every other kind.
double Get_kfi(int kind);

// Protected surface with charring from t_ch >= 20 min: t / t_ch before t_ch,
// then 1; otherwise 0.05 t below 20 min, then 1.
double Get_k0(int geschuetzt, double t, double t_ch);

// d_ef for the charring rate beta (mm/min) at time t, the failure time t_f
// of the protection, the start of charring t_ch (<= 0.01: unprotected) and
// the rate factors k_a and k_b; the zero-strength layer is 7 mm.
double Get_Abbranddicke_Eff(double beta, double t, double t_f, double t_ch, double k_a, double k_b);

// 1 - U / (225 A) of the residual section of a b x h member charred d_ef
// deep: in case 0 both b and h lose 2 d_ef, in cases 1 and 3 b loses 2 d_ef
// and h loses d_ef, in cases 2 and 4 h loses 2 d_ef and b loses d_ef; U is
// the fire-exposed perimeter of the residual section (0 with A = b h for any
// other case). 0.001 when nothing of the section is left.
double Get_kmod_fi(int fall, double d_ef, double b, double h);
