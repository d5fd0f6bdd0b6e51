// Stress resultants of a general cross-section for a plane of strain, their
// tangent (the Jacobian of the equilibrium and capacity iterations) and the
// geometric section values, all by one set of integration kernels per group
// kind: bars, polygon areas (counterclockwise edges add, clockwise subtract),
// full circles (negative radius: a hole) and thin walls along edges.
//
// Signs: tension positive; N = ∫σ dA, My = ∫σ·z dA, Mz = −∫σ·y dA in the
// section's reference system. With the predefined laws and metres: kN, kNm,
// strains in per mille, curvature in per mille per metre.
//
// The drivers turn the section by the plane's angle once per call and put the
// reference system back before they return; they allocate nothing.
//
// Module state (one instance, reset with the process state): the
// analysis-option word (0x10000 switches the groups' strain fields on), the
// four component factors and the pre-strain scale.
//
//   Get/Set_Querschnitt_Rechenoptionen, Check_Querschnitt_Dehnungsfelder,
//   Check_Gruppe_Dehnungsfeld, Calc_Gruppe_Dehnungsfeld
//   Set/Get_Querschnitt_Materialfaktoren, Scale_Schnittgroessen,
//   Apply_Querschnitt_Materialfaktoren, Set/Get_Vordehnungsskalierung
//   Dehnungsebene_from/to_Kartesisch, Dehnungsebene_from_Feld, Add_Dehnungsebenen,
//   Add_Schnittgroessen, Add_Schnittgroessen_Tangente
//   Calc_Querschnitt_Schnittgroessen, Calc_Querschnitt_Tangente   section drivers
//   Calc_Gruppe_Schnittgroessen, Calc_Gruppe_Spannung              one group
//   Calc_Punktgruppe/Flaechengruppe/Kreisgruppe/Liniengruppe_Integral  kernels
//   Calc_Querschnittswerte, Calc_Querschnitt_Mittlere_Vordehnung    section values
#pragma once

#include "tarvextr/section/xsolmek.h"

// Strain plane, Cartesian form: ε + ky·y + kz·z; ψ as in the polar form.
struct Dehnungsebene_Kartesisch {
  double eps, ky, kz, psi;
};

// N, My, Mz and T = ∫σ·e dA over the groups whose strain field takes part.
struct Schnittgroessen {
  double N, My, Mz, T;
};

// The resultants and the 4 x 4 block K(i, j) at k[4·i + j]: rows are the
// derivatives of N, ∫σy' dA (−Mz), ∫σz' dA (My) and −T with respect to the
// strain at the origin, the coefficient of z', the coefficient of −y' and ψ.
struct Schnittgroessen_Tangente {
  double N, My, Mz, T;
  double k[16];
};

// Ten section values; moments of area about the origin of the reference
// system, principal values about the centroid.
struct Querschnittswerte {
  double A, ys, zs, Iyy0, Izz0, Iyz0, I1, I2, phi, Ie;
};

// Kind masks of Calc_Querschnittswerte.
inline constexpr int kQwBeton = 0x1;             // concrete-like laws
inline constexpr int kQwStahlBemessen = 0x2;     // steel-like, option word non-zero
inline constexpr int kQwStahl = 0x4;             // steel-like, option word 0
inline constexpr int kQwAndere = 0x10000;        // any other law type
inline constexpr int kQwAlle = 0x10007;

// Kernel flags: bit 1 resultants, bit 2 tangent terms.
inline constexpr int kIntegralKraefte = 1;
inline constexpr int kIntegralTangente = 2;

// ---- Module state ----

int Get_Querschnitt_Rechenoptionen();
void Set_Querschnitt_Rechenoptionen(int optionen);
// 1 when the option bit 0x10000 is on and some group of the section has an
// active strain field (status 0x20000).
int Check_Querschnitt_Dehnungsfelder(const Querschnitt* q);
// 1 when the option bit is on, the field is active and not all zero.
int Check_Gruppe_Dehnungsfeld(const Gruppen_Dehnungsfeld* f);
// c0 + cy·y + cz·z under the conditions of Check_Gruppe_Dehnungsfeld, else 0.
double Calc_Gruppe_Dehnungsfeld(const Gruppen_Dehnungsfeld* f, double y, double z);
// Four factors F0..F3 on N, My, Mz, T (null: all 1, switched off); 1.
int Set_Querschnitt_Materialfaktoren(const double* faktoren);
// The factors into out (returned), or the module's own with out null; null
// while they are switched off.
const double* Get_Querschnitt_Materialfaktoren(double* out);
int Scale_Schnittgroessen(Schnittgroessen* s, const double* faktoren);
int Apply_Querschnitt_Materialfaktoren(Schnittgroessen* s);
// Scale of the laws' pre-strains during integration (1.0 normally).
double Get_Vordehnungsskalierung();
void Set_Vordehnungsskalierung(double s);

// ---- Planes and records ----

int Dehnungsebene_from_Kartesisch(const Dehnungsebene_Kartesisch* in, Dehnungsebene* out);
int Dehnungsebene_to_Kartesisch(const Dehnungsebene* in, Dehnungsebene_Kartesisch* out);
// The first three values of a Cartesian plane times −s in polar form, ψ 0.
int Dehnungsebene_from_Feld(const Gruppen_Dehnungsfeld* f, double s, Dehnungsebene* out);
// Sum of two planes (null counts as zero); θ in (−π, π]. 0 for a null out.
int Add_Dehnungsebenen(const Dehnungsebene* a, const Dehnungsebene* b, Dehnungsebene* out);
int Add_Schnittgroessen(const Schnittgroessen* a, const Schnittgroessen* b, Schnittgroessen* out);
int Add_Schnittgroessen_Tangente(const Schnittgroessen_Tangente* a,
                                 const Schnittgroessen_Tangente* b, Schnittgroessen_Tangente* out);

// ---- Section drivers ----

// Resultants of the plane. F multiplies the steel-like groups whose option
// word is non-zero (the design-scaled ones); pass 1.0 otherwise. 1, or 0 on
// failure (a cleared record for a null section or plane; null out: nothing).
int Calc_Querschnitt_Schnittgroessen(Querschnitt* q, const Dehnungsebene* ebene, double F,
                                     Schnittgroessen* out);
// The same with the tangent block.
int Calc_Querschnitt_Tangente(Querschnitt* q, const Dehnungsebene* ebene, double F,
                              Schnittgroessen_Tangente* out);
// One group with a law (ε, κ, ψ of the plane; the section already turned by
// its θ) added to rec with factor and kernel flags; factor 0 returns 1.
int Calc_Gruppe_Schnittgroessen(Querschnitt* q, const Spannungsdehnungslinie* linie,
                                const Dehnungsebene* ebene, const Querschnittsgruppe* g,
                                double faktor, Schnittgroessen_Tangente* rec, int flags);
// Strain and stress at (y, z) of the group's material (either output may be
// null); the stress is 0 for a group without law. 1.
int Calc_Gruppe_Spannung(const Querschnittsgruppe* g, const Dehnungsebene* ebene, double y,
                         double z, double* dehnung, double* spannung);

// ---- Kernels: strain ε + κ·y' in the section's turned coordinates ----

int Calc_Punktgruppe_Integral(const Spannungsdehnungslinie* linie, const Dehnungsebene* ebene,
                              const PtrArr* punkte, double f, Schnittgroessen_Tangente* rec,
                              int flags, const Gruppen_Dehnungsfeld* feld);
int Calc_Flaechengruppe_Integral(const Spannungsdehnungslinie* linie, const Dehnungsebene* ebene,
                                 const PtrArr* kanten, double f, Schnittgroessen_Tangente* rec,
                                 int flags, const Gruppen_Dehnungsfeld* feld);
int Calc_Kreisgruppe_Integral(const Spannungsdehnungslinie* linie, const Dehnungsebene* ebene,
                              const Querschnittsknoten* mitte, double radius, double f,
                              Schnittgroessen_Tangente* rec, int flags);
int Calc_Liniengruppe_Integral(const Spannungsdehnungslinie* linie, const Dehnungsebene* ebene,
                               const PtrArr* linien, double f, Schnittgroessen_Tangente* rec,
                               int flags);

// ---- Section values ----

// Over the groups the kind mask selects (each weighted with its setting's
// factor); level 1 area and centroid, 2 adds the second moments, other
// values (≤ 0: all) also Ie. 1, or 0 when a group kind is unknown (the others
// still count); null section: zeros and 0.
int Calc_Querschnittswerte(Querschnitt* q, int mask, int level, Querschnittswerte* out);
// Mean pre-strain plane of the selected groups' laws; 1.
int Calc_Querschnitt_Mittlere_Vordehnung(Querschnitt* q, int mask, Dehnungsebene* out);
