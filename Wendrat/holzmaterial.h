// Characteristic values of timber materials by material kind (Holzart, see
// vmart.h) and grade index (Klasse) within the kind: density, moduli and
// strengths of solid softwood and hardwood, glued laminated timber and beech
// LVL "Baubuche GL75", and the densities of the plate materials, veneer
// products and metal sheets. The tables follow DIN 1052 in DIN 1052 mode and
// DIN EN 1995-1-1 in EC5 mode (holzmodus.h).
//
// Strengths and moduli leave the lookups in kN/m² (table value in N/mm²
// times 1000); densities in kg/m³; dimensions in mm. Every lookup returns 1
// when it knows the kind and grade and then writes the outputs it was given
// (NULL outputs are skipped); 0 otherwise, with no output written.
//
// The plate materials and veneer products (OSB, gypsum, plywood,
// particleboard, fibreboard, Fermacell, Kerto, beech boards, Steico LVL) are
// answered by thickness and stress direction (holzplatten.cpp); the plate
// thickness is the first dimension b of Get_Holz_Kennwerte. A thickness
// outside a kind's steps is no failure: the thickness-bound outputs are
// simply not written.
//
//   Holz_Benutzermaterial   the user-defined material (kinds 14 and -999)
//   Get_Holz_Rohdichte      characteristic density ρk
//   Get_Holz_Steifigkeit    E_mean, G_mean, E_05, G_05
//   Get_Holz_Kennwerte      f_m, f_t, f_c, f_v, f_c,90 and the size factor
//   Get_Holz_fc90           f_c,90,k alone
//   Get_Holz_E90, Get_Holz_ft90   E_90,mean and f_t,90,k
//   Get_Baubuche_Druckfaktor      compression factor of beech LVL
//   Get_Spanplatte_Kennwerte      the particleboard table
//   Get_Holz_kmod           modification factor k_mod
#pragma once

// Grade index that marks a user-defined material like kind -999.
inline constexpr int kHolzBenutzerKlasse = -999;

// The user-defined material that a connection carries for kinds 14 and -999:
// its name (trailing blanks allowed), ρk and kmod per service class 0 to 3
// and load-duration class 0 to 4.
struct Holz_Benutzermaterial {
  char name[64] = {};
  double rho_k = 0;
  double kmod[4][5] = {};
};
// The material record of a connection is this record.
using Holz_Materialsatz = Holz_Benutzermaterial;

// Number of grades of kinds 0, 1, 2, 3, 13 and 17 in the active code (the
// hardwood list is shorter in DIN 1052 mode); 0 for other kinds.
int Get_Holz_Klassenanzahl(int kind);
// The name of a grade of those kinds ("C24 (S10)", "GL24h"); NULL outside.
const char* Get_Holz_Tabellenname(int kind, int grade);

// ρk of the member; t is the plate thickness (particleboard and fibreboard
// densities depend on it). Kind 14, kind -999 and grade -999 take ρk of the
// user record (0 without one). Kinds 13, 15, -10 have no density.
int Get_Holz_Rohdichte(int kind, int grade, double t, double* rho_k,
                       const Holz_Benutzermaterial* benutzer);

// Moduli of kinds 0, 1, 2, 3, 13 and 17 (stress direction and thickness do
// not matter for them; E_05 and G_05 as 2/3 or 5/6 of the means) and of the
// plate kinds (E_05 a fraction of E_mean, G_05 never written).
int Get_Holz_Steifigkeit(int kind, int grade, int direction, double t, double* e_mean,
                         double* g_mean, double* e_05, double* g_05);

// Strengths of kinds 0, 1, 2, 3, 13 and 17 and of the plate kinds. Stress direction 6 or 8 gives
// the tension and compression strengths along the grain, 7 or 9 across it;
// other directions leave f_t and f_c unwritten. With a k_h output the size
// factor is computed where the code has one and multiplies f_m and f_t.
// Beech LVL reads b and h (its strengths depend on the depth) and the
// service class (class 1 raises its compression strengths); a depth that is
// not positive fails it.
int Get_Holz_Kennwerte(int kind, int grade, int service_class, int direction, double b, double h,
                       double* f_m, double* f_t, double* f_c, double* f_v, double* f_c90,
                       double* k_h);

// f_c,90,k in kN/m² of kinds 0, 1, 2, 3, 13 and 17 (beech LVL 14 800 in
// service class 1, else 12 300) and of the plate kinds (the selector picks
// the values of plywood F50/25 and Steico LVL); 0 for other kinds and grades
// out of bounds.
double Get_Holz_fc90(int kind, int grade, int service_class, int selector);

// E_90,mean in kN/m² of kinds 0, 1, 2, 3, 13, 17; a NULL output returns 1.
int Get_Holz_E90(int kind, int grade, double* e_90);
// f_t,90,k in N/mm² by kind (beech LVL and Steico LVL by the edgewise
// switch); 0 for other kinds.
double Get_Holz_ft90(int kind, int hochkant);
// 0.892 + 0.0009 x, at most 1.0, times 1.2 in service class 1.
double Get_Baubuche_Druckfaktor(int service_class, double x);

// Particleboard P4 to P7 (grades 0 to 3): 0 when the thickness lies outside
// the steps of a plate (0, 1, 4, 9) or in-plane (5, 8) code, else 1 (also
// for codes and grades without values, which write nothing).
int Get_Spanplatte_Kennwerte(int grade, int direction, double* f_m, double t, double* f_t,
                             double* f_c, double* f_v, double* f_5);

// k_mod of the kind in service class 1 to 3 (0: 1.0 for every kind) and
// load-duration class 0 ("ständig") to 4 ("sehr kurz"), 5 (short and very
// short together) and 6, 7 (the very-short value), by EN 1995-1-1 Table 3.1
// and DIN 1052 Table F.1. User materials (kind 14, kind or grade -999) take
// the record's values (5: the mean of 3 and 4; 6 and 7: the value of 4), 0.2
// without a record; the I-joist series their webs' values. Returns 1 when a
// value was written, 0 when the kind has none in that class.
int Get_Holz_kmod(int kind, int grade, int service_class, int kled, double* kmod,
                  const Holz_Benutzermaterial* benutzer);

// k_def by kind in service class 1 to 3 (EN 1995-1-1 Table 3.2); 0 for
// kinds without a value and for other classes. Always 1; kdef may be NULL.
int Get_Holz_kdef(int kind, int grade, int service_class, double* kdef);
// k_mod of the flanges (row of solid timber in service classes 1, 2) and
// of the webs (A1 in class 1, W2 in class 2) of the I-joist series; 0 for
// other classes and load-duration classes outside 0 to 7.
double Get_Serie_kmod_Gurt(int service_class, int kled);
double Get_Serie_kmod_Gurt_2(int service_class, int kled);
double Get_Serie_kmod_Steg(int service_class, int kled);
// Length factor of LVL in tension: min((3000 / l)^0.06, 1.1).
double Get_LVL_kl(double l);
// k_cr of the kind: 1.0 in DIN 1052 mode; with the active set of variant 2
// its k_cr of solid timber for hardwood, 2.0 / f_v,k for softwood (0, -10),
// 2.5 / f_v,k for glulam and beech LVL (2, 3, 17) and its k_cr of other
// materials for every other kind; with any other variant its k_cr of solid
// timber for kinds 0, 1, -10, 2, 3, 17 and of other materials else. A shear
// strength that cannot be found takes the set's k_cr of solid timber.
double Get_kcr_Holzart(int kind, int grade, double t, double h);

// The I-joist series profiles (Get_Serie_Profil, Get_Serie_Stegdicke).
#include "Wendrat/holzserie.h"
