// Stress and deflection checks of timber sections for the verification
// result lists, each writing its paragraph into the design-output file
// while it is open (holznachweis.h). Internal forces: N (kN, tension
// positive), shear forces (kN), T and moments (kNm); stresses in MN/m²;
// section dimensions in cm.
//
// DIN 1052 (1988), permissible stresses and the ω method:
//   Calc_Holz_Spannungen_1988, Calc_Holz_Spannungen_1988_ohne_Omega,
//   Calc_Holz_Eckspannungen, Holz_Interaktion_Schub_Torsion
// DIN 1052:2008 and DIN EN 1995 (corners, buckling, lateral torsional
// buckling, fire):
//   Holz_Bemessungsdaten, Holz_Branddaten_Ec, Holz_Spannungsergebnis,
//   Init_Holz_Bemessungsdaten, Calc_Holz_Spannungsnachweis,
//   Calc_Holz_Spannungsnachweis_kalt, Calc_Holz_Brandwerte,
//   Print_Holz_Spannungen_EC, Print_Holz_Spannungen_EC_Eintrag
// Deflections:
//   Calc_Holz_Durchbiegung_2008, Calc_Holz_Durchbiegung_EN,
//   Holz_Durchbiegungsdaten, Holz_Durchbiegungsergebnis,
//   Calc_Holz_Durchbiegungsnachweis
#pragma once

#include "Wendrat/holznachweis.h"

// --- DIN 1052 (1988) ---------------------------------------------------------------

// Result flags.
inline constexpr int kHolz88Normal = 1 << 20;
inline constexpr int kHolz88Schub = 1 << 21;
inline constexpr int kHolz88Torsion = 1 << 22;

// Check switches: 1 no tension/compression/bending, 2 no shear, 4 no
// torsion, 8 no ω method, 1 << 20 the axial stress verified separately.
int Calc_Holz_Spannungen_1988(double n, double q_eta, double q_zeta, double t, double m_eta,
                              double m_zeta, const Holz_Deskriptor* d,
                              const Holz_Parameterblock* b, double faktor, double* sigma_1,
                              double* sigma_2, double* tau_q, double* sigma_d, double* sigma_z,
                              double* tau_t, double* u, int zweiachsig, int schalter);
int Calc_Holz_Spannungen_1988_ohne_Omega(double n, double q_eta, double q_zeta, double t,
                                         double m_eta, double m_zeta, const Holz_Deskriptor* d,
                                         const Holz_Parameterblock* b, double faktor,
                                         double* sigma_1, double* sigma_2, double* tau_q,
                                         double* sigma_d, double* sigma_z, double* tau_t, double* u,
                                         int zweiachsig);
// The four corner stresses; 0 with all four 0 unless the record kind is 1.
int Calc_Holz_Eckspannungen(double n, double m_eta, double m_zeta, const Holz_Deskriptor* d,
                            const Holz_Parameterblock* b, double* s1, double* s2, double* s3,
                            double* s4);
// The root W of a/W + (b/W)^m = 1 (interaction of torsion a and shear b).
double Holz_Interaktion_Schub_Torsion(double a, double b, double m);

// --- DIN 1052:2008 and DIN EN 1995 ----------------------------------------------

// Flags of the design record and bits of the check code.
inline constexpr int kHolzKnickEta = 1;
inline constexpr int kHolzKnickZeta = 2;
inline constexpr int kHolzKipp = 4;
inline constexpr int kHolzGetrennt = 0x400;
inline constexpr int kHolzFeuer = 0x800;
inline constexpr int kHolzEinachsig = 1 << 25;
inline constexpr int kHolzNormEN = 1 << 26;

inline constexpr int kHolzCodeEta = 0x1, kHolzCodeZeta = 0x2;
inline constexpr int kHolzCodeDruck = 0x10, kHolzCodeZug = 0x20, kHolzCodeSchub = 0x40;
inline constexpr int kHolzCodeOben = 0x100, kHolzCodeUnten = 0x200;
inline constexpr int kHolzCodeLinks = 0x400, kHolzCodeRechts = 0x800, kHolzCodeMitte = 0x1000;
inline constexpr int kHolzCodeKnick = 0x2000, kHolzCodeKipp = 0x4000;

struct Holz_Bemessungsdaten {
  int flags = 0;
  int kerbe_pos = 0;
  int brand_code = -1;  // 0 .. 4 or 1000 (charring per side)
  int brand_methode = 1;  // 1 reduced properties, 2 reduced cross-section
  int kfi_index = 0;
  int reserve = 0;
  double gamma_m = 1.0, k_mod = 1.0, k_m = 1.0;  // k_m: k_red of DIN 1052:2008
  double kh_eta = 1.0, kh_zeta = 1.0, kh_t = 1.0;
  double kcr_eta = 1.0, kcr_zeta = 1.0, k_shape = 1.0;
  double fm_eta_k = 16, fm_zeta_k = 16, ft0_k = 10, fc0_k = 17, fv_k = 2.7;
  double kerbe_e = 0, brand_t = 0;  // cm
  double kc_eta = 1.0, kc_zeta = 1.0, kcrit_eta = 1.0, kcrit_zeta = 1.0;
  const double* werte = nullptr;  // user section values replacing those whose mask bit is set
  int werte_anzahl = 0;
  int werte_maske = 0;
  double brand_oben = 0, brand_links = 0, brand_unten = 0, brand_rechts = 0;  // cm
};
void Init_Holz_Bemessungsdaten(Holz_Bemessungsdaten* d);

struct Holz_Branddaten_Ec {
  double e_1 = 0, e_2 = 0;  // cm
  double fm_eta_d = 0, fm_zeta_d = 0, fc0_d = 0, ft0_d = 0, fv_d = 0;
  double kc_eta = 1, kc_zeta = 1, kcrit_eta = 1, kcrit_zeta = 1;
  int seiten = 0;
  int form = 1;
  double dims[6] = {};
};

struct Holz_Spannungsergebnis {
  int code = 0;
  double fm_eta_d = 0, fm_zeta_d = 0, ft0_d = 0, fc0_d = 0, fv_d = 0, ftor_d = 0;
  double sigma_n = 0, sigma_eta_minus = 0, sigma_eta_plus = 0, sigma_zeta_plus = 0,
         sigma_zeta_minus = 0, sigma_min = 0, sigma_max = 0, tau_tor = 0, tau_d = 0;
  double u_c = 0, u_t = 0, u_v = 0, u = 0;
};

// Forces {N, V_η, V_ζ, T, M_η, M_ζ}. 1, or 0 without a result record.
int Calc_Holz_Spannungsnachweis(const double forces[6], const Holz_Bemessungsdaten* d,
                                const Holz_Branddaten_Ec* brand, int form, const float* dims,
                                Holz_Spannungsergebnis* r);
int Calc_Holz_Spannungsnachweis_kalt(const double forces[6], const Holz_Bemessungsdaten* d,
                                     int form, const float* dims, Holz_Spannungsergebnis* r);
// The fire record of a rectangle b × d (dims) reduced by notch and charring;
// 1 when it holds usable strengths and a section.
int Calc_Holz_Brandwerte(const Holz_Bemessungsdaten* d, int anwenden, const float* dims,
                         Holz_Branddaten_Ec* out);
// Flags of holznachweis.h (kHolzEN, kHolzBrand, kHolzReduzierterQuerschnitt,
// kHolzOhneKnickEta, kHolzOhneKnickZeta, kHolzOhneKippen,
// kHolzNormalkraftGetrennt). 0 when the block's switches are not set or the
// check fails, else the check code with bit 20.
int Print_Holz_Spannungen_EC(const double forces[6], const Holz_Deskriptor* d,
                             const Holz_Parameterblock* b, double gamma_m, double k_mod,
                             double* sigma_max, double* sigma_min, double* tau_d, double* tau_tor,
                             double* u_c, double* u_t, double* u_v, double* u, int zweiachsig,
                             int flags, int layout);
int Print_Holz_Spannungen_EC_Eintrag(const double forces[6], const Holz_Deskriptor* d,
                                     const Holz_Parameterblock* b, double gamma_m, double k_mod,
                                     double* sigma_max, double* sigma_min, double* tau_d,
                                     double* tau_tor, double* u_c, double* u_t, double* u_v,
                                     double* u, int zweiachsig, int flags);

// --- Deflections ---------------------------------------------------------------------

// Positions of u_m and u_n among the six deflection components of a point.
inline constexpr int kHolzUm = 1;
inline constexpr int kHolzUn = 2;
inline constexpr int kHolzTeilA = 0x1000, kHolzTeilB = 0x2000, kHolzTeilC = 0x4000;

struct Holz_Durchbiegungswerte {
  double w0_m = 0, w_m = 0, grenze_m = 0, verh_m = 0;
  double w0_n = 0, w_n = 0, grenze_n = 0, verh_n = 0;
  double max = 0;
};
// Kinds 122 (parts 1, 2) and 123: bit 20 plus the part flag (0x400, 0x800,
// 0x2000), 0 with all values 0 when the kind, part or switch does not apply.
int Calc_Holz_Durchbiegung_2008(const double u[6], const Holz_Deskriptor* d,
                                const Holz_Parameterblock* b, int art, int teil,
                                Holz_Durchbiegungswerte* w, int zweiachsig);
// Kind 222 (parts 1 to 3 with the caller's switches); line code: the part
// bit plus 2, plus 1 when biaxial.
int Calc_Holz_Durchbiegung_EN(const double u[6], const Holz_Deskriptor* d,
                              const Holz_Parameterblock* b, int art, int teil, int schalter,
                              Holz_Durchbiegungswerte* w, int zweiachsig, int* zeilencode);

struct Holz_Durchbiegungsdaten {
  int flags = 0;  // part bit 0x1000/0x2000/0x4000; bit 25: one axis
  double lv_m = 0, teil_m[3] = {}, ueberh_m = 0;
  double lv_n = 0, teil_n[3] = {}, ueberh_n = 0;
};
struct Holz_Durchbiegungsergebnis {
  int code = 0, zeilencode = 0;
  Holz_Durchbiegungswerte w;
};
int Calc_Holz_Durchbiegungsnachweis(double w_m, double w_n, const Holz_Durchbiegungsdaten* d,
                                    Holz_Durchbiegungsergebnis* r);
