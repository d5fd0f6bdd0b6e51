// The data of a timber section that the verification result lists hand
// over (through the application hook: its descriptor and its timber
// parameter block) and the texts written from them: material, section,
// section values and the permissible stresses of DIN 1052 (1988), and the
// verification texts of DIN 1052:2008 and DIN EN 1995.
//
// The texts go with formatted output into the current output-list file of
// the verification texts (line prefix two blanks); the stress and
// deflection checks (holzspannung.h) write into the design-output file
// (three blanks) while it is open. A hook that yields no section records
// writes nothing.
//
//   Holz_Deskriptor, Holz_Parameterblock, Holz_Normblock, Holz_Nachweis
//   Holz_Nachweis_Datei, Holz_Protokoll_Datei, Set_Holz_Ausgabedateien
//   Get_Zulaessige_Spannungen, Print_Holz_Kennwerte, Print_Holz_Querschnitt,
//   Print_Holz_Querschnitt_Kerbe, Print_Holz_Material_Querschnitt_1988,
//   Print_Holz_Material_Querschnitt, Print_Holz_Bemessung,
//   Print_Holz_Bemessung_Basis, Print_Holz_Bemessung_Auswahl,
//   Print_Holz_Nachweis, Print_Holz_Brand_EN, Calc_Holz_Kerbe_Brand,
//   Calc_Holz_Kerbe_Brand_2
#pragma once

#include <cstdio>

// Symbol bytes of the output list, passed into the texts' %s places.
inline constexpr char kHolzGamma[] = "\xC0";
inline constexpr char kHolzEta[] = "\xC1";
inline constexpr char kHolzSigma[] = "\xCC";
inline constexpr char kHolzOmega[] = "\xD0";
inline constexpr char kHolzZeta[] = "\xD3";
inline constexpr char kHolzTau[] = "\xD6";
inline constexpr char kHolzLe[] = "\xF3";
inline constexpr char kHolzPfeil[] = "\x88";

// Section shapes of the descriptor.
inline constexpr int kHolzRechteck = 1;
inline constexpr int kHolzPlattenbalken = 2;
inline constexpr int kHolzDoppelT = 3;
inline constexpr int kHolzKreis = 4;
inline constexpr int kHolzImport = 99;

struct Holz_Deskriptor {
  int satzart = 1;   // record kind (1: timber section)
  int klasse88 = 0;  // DIN 1052 (1988) class index 0 .. 15
  int feuchte = 0;   // 0 dry, 1 exposed on all sides, 2 permanently wet
  int form = kHolzRechteck;
};

// The fire results of one method (DIN EN 1995).
struct Holz_Brandmethode {
  float kc_eta, kc_zeta, kcrit_eta, kcrit_zeta;
  float tiefe, breite;  // fire section: depth (or diameter) and width, cm
  float e_1, e_2;       // eccentricities, cm
  float fm_eta_d, fm_zeta_d, ft0_d, fc0_d;
};

// The values of one newer code (index 0 DIN 1052:2008, 1 DIN EN 1995).
struct Holz_Normblock {
  float gzt, brand;                      // ultimate limit state, fire verified
  float knick_eta, knick_zeta, kippen;   // buckling, lateral torsional buckling
  float verf_selten, verf_quasi, verf;   // deformation checks (rare, quasi-permanent, EN)
  float kc_eta, kc_zeta, kcrit_eta, kcrit_zeta;
  float kc_eta_fi, kc_zeta_fi, kcrit_eta_fi, kcrit_zeta_fi;
  float k_red;                                        // DIN 1052:2008
  float k_m, kh_eta, kh_zeta, kh_t, kcr_eta, kcr_zeta, k_shape;  // DIN EN 1995
  float fm_eta_k, fm_zeta_k, ft0_k, fc0_k, fv_k;      // MN/m²
  float brand_t, brand_code, brand_layout;            // charring depth (cm), exposure, layout
  Holz_Brandmethode brand_methode[2];                 // methods 1 and 2
  float gamma_emod, lv_m, lv_n;                       // L_v in m
  // Limit divisors of the parts A, B and C (DIN 1052:2008: A, B of the rare
  // combination and the quasi-permanent one) per direction.
  float teil_m[3], teil_n[3];
  float ueberh_code, ueberh_v;  // precamber direction code 1 .. 4, value in cm
};

struct Holz_Parameterblock {
  float bem_zdb, bem_schub;  // design switches tension/compression/bending, shear
  float omega_schalter, omega;
  float d[6];  // section dimensions D0 .. D5, cm
  float neue_normen;
  float kerbe_pos, kerbe_e;  // notch 1 top, 2 left, 3 bottom, 4 right; depth cm
  float klasse_2008, klasse_en;  // Holzklasse_Id of both codes
  Holz_Normblock norm[2];
};

// What the texts read of a verification.
struct Holz_Nachweis {
  int art = 0;                // verification kind (21 .. 25, 121 .. 125, 221 .. 225)
  double spannungsfaktor = 1;  // multiplies the permissible stresses
  int text_art = 0;           // kind of its text record (2: reduced cross-section)
};

// The output-list file of the verification texts and the design-output
// file (NULL while it is not open); the engine's unless set.
FILE* Holz_Nachweis_Datei();
FILE* Holz_Protokoll_Datei();
// Redirects both (NULL: the engine's again).
void Set_Holz_Ausgabedateien(FILE* texte, FILE* protokoll);
// Fills the descriptor and block of the section at the point through the
// application hook; 0 when it yields none.
int Holz_Hole_Abschnitt(int punkt, Holz_Deskriptor* d, Holz_Parameterblock* b);

// Permissible stresses of DIN 1052 (1988) in MN/m².
struct Holz_Zulaessig {
  double sigma_d, sigma_z, sigma_b, tau_q, tau_t, m;
};
bool Get_Zulaessige_Spannungen(int klasse, int feuchte, Holz_Zulaessig* out);

void Print_Holz_Kennwerte(int form, const float* dims, int hauptachsen);
void Print_Holz_Querschnitt(const Holz_Deskriptor* d, const Holz_Parameterblock* b, int hauptachsen);
void Print_Holz_Querschnitt_Kerbe(const Holz_Deskriptor* d, const Holz_Parameterblock* b,
                                  int hauptachsen);
void Print_Holz_Material_Querschnitt_1988(int punkt, int hauptachsen);
void Print_Holz_Material_Querschnitt(int punkt, int hauptachsen);
void Print_Holz_Bemessung(int punkt, const Holz_Nachweis* nw, void* kontext, int detail);
void Print_Holz_Bemessung_Basis(int punkt, const Holz_Nachweis* nw, int detail);
// Leaves out 1 tension/compression/bending, 2 shear, 4 torsion, 8 the ω line.
void Print_Holz_Bemessung_Auswahl(int punkt, const Holz_Nachweis* nw, int detail, int ohne);

// Flags of the verification texts.
inline constexpr int kHolzOhneKnickEta = 0x8;
inline constexpr int kHolzOhneKippen = 0x10;
inline constexpr int kHolzOhneKnickZeta = 0x20;
inline constexpr int kHolzBrand = 0x10000;
inline constexpr int kHolzReduzierterQuerschnitt = 0x20000;
inline constexpr int kHolzNormalkraftGetrennt = 1 << 20;
inline constexpr int kHolzEN = 1 << 21;

void Print_Holz_Nachweis(int punkt, const Holz_Nachweis* nw, int detail, int flags);
void Print_Holz_Brand_EN(int stabil, int form, int methode, int hauptachsen, int kerbe_pos,
                         double kerbe_e, const Holz_Parameterblock* b);
// Changes (negative) of both dimensions of a rectangle by a notch and by
// charring, the eccentricities and the exposed sides (1 top, 2 left,
// 4 bottom, 8 right); 1 when anything applies. Lengths in cm.
int Calc_Holz_Kerbe_Brand(int anwenden, int kerbe_pos, double kerbe_e, int code, int methode,
                          double t, double oben, double links, double unten, double rechts,
                          double* d_1, double* d_2, double* e_1, double* e_2, int* seiten);
int Calc_Holz_Kerbe_Brand_2(int anwenden, int kerbe_pos, double kerbe_e, int code, int methode,
                            double t, double* d_1, double* d_2, double* e_1, double* e_2);
