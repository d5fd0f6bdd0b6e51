// The reinforced-concrete material record: every reinforced-concrete check
// (design drivers, section engines, serviceability and fire checks, design
// options) describes its concrete layers and reinforcement entries in one
// Stbmat, fills the code flags, factors and grade indices and lets
// Calc_Stbmat_Werte (material/stbcalc.h) compute the values.
//
// Units: strengths and moduli in MN/m², strains in per mille (compression
// negative), density in kg/m³.
//
// Material norm index of the value functions: 0 DIN 1045 (7.88), 1 DIN
// 1045-1 and DIN-Fb 102, 3 ÖNORM B 4700, 4 EN 1992 (negative counts as 4).
//
//   Stbmat, Stbmat_Beton, Stbmat_Bewehrung    the record
//   New_Stbmat, Free_Stbmat, Reset_Stbmat, Clear_Stbmat    lifecycle
//   Copy_Stbmat, Copy_Stbmat_Bewehrung         copies
//   Set_Stbmat_Werte                           user-given values
//   Check_Stbmat                               consistency before computing
//   Set_Stbmat_Norm, Get_Stbmat_Norm           process-wide norm index
#pragma once

struct EC2_Params;

// Sizes of the grade lists; their sums are the free indices.
inline constexpr int N_BETON_ALT = 5;
inline constexpr int N_BETON_NEU = 25;
inline constexpr int N_STAHL_ALT = 3;
inline constexpr int N_STAHL_NEU = 10;
inline constexpr int kBetonFrei = N_BETON_ALT + N_BETON_NEU;  // 30
inline constexpr int kStahlFrei = N_STAHL_ALT + N_STAHL_NEU;  // 13

// Reinforcement kinds with rules of their own.
inline constexpr int kStahlB500A = 3;
inline constexpr int kStahlB500B = 4;
inline constexpr int kStahlGFK = 5;
inline constexpr int kStahlGittertraeger = 6;

// One concrete layer.
struct Stbmat_Beton {
  int guete = 0;
  int leichtbeton = 0;
  double fck = 0;
  double alpha_vorgabe = 0;
  double eps_c2 = 0, eps_cu2 = 0;
  double n_exponent = 0;
  double ecm = 0;
  double rho = 0;
  double fctm = 0;
  double fcm = 0;
  double wert_a = 0, wert_b = 0, wert_c = 0;
  double phi = 0;
  double eps_cs = 0;
  // Creep and shrinkage asked of the section engines: switches, cement
  // class (kriechen.h), relative humidity [%], the given area [cm²],
  // perimeter [cm] and notional size h0 [cm] (below -0.001: from the given
  // area and perimeter; near 0: from the section), age at loading [days] and
  // the factor on the creep coefficient. Results go to phi and eps_cs.
  int kriechen = 0, schwinden = 0, zementklasse = 0;
  double rh = 0, flaeche = 0, umfang = 0, h0 = 0, t0 = 0, kriech_faktor = 0;
  char name[24] = {};
  double fcd = 0;
  double eta1 = 0;
  double fctk005 = 0;
  double wert_j = 0, wert_k = 0;
  double alpha_cc = 0;
  int nichtlineares_gesetz = 0;
  // Tension branch of the concrete law of the section analyses: tensile
  // strength and the strains (per mille, positive) at which the curve
  // reaches it and beyond which the concrete carries nothing. Given by the
  // caller and kept by the computation of values; eps_ctu 0 = no tension.
  double fct_gesetz = 0;
  double eps_ct1 = 0, eps_ctu = 0;
};

// One reinforcement entry.
struct Stbmat_Bewehrung {
  int art = 0;
  double fyk2 = 0;
  double fyk = 0;
  double ftk = 0;
  double wert_20 = 0;
  double eps_su = 0;
  double eps_s_grenz = 0;
  double es = 0;
  double wert_40 = 0;
  char name[24] = {};
  double fyd = 0, ftd = 0;
};

struct Stbmat {
  int neue_norm = 0;
  int din_fb_102 = 0;
  int oenorm = 0;
  int ec2 = 0;
  int ec2_bruecke = 0;
  int situation = 0;  // 0 persistent/transient, 1 accidental, 2 factors given
  int reserve1 = 0, reserve2 = 0;
  double gamma_c = 0, gamma_s = 0;
  int sdl_typ = 0;
  double n_es_ec = 0;
  int n_beton = 0, n_bewehrung = 0;
  Stbmat_Beton* beton = nullptr;           // owned, n_beton entries
  Stbmat_Bewehrung* bewehrung = nullptr;   // owned, n_bewehrung entries
  EC2_Params* nad_ec2 = nullptr;           // owned copy of an annex set
  int nichtlinear = 0;
  double xd_grenze = 0;
  // 1 = the bars displace concrete: the section analyses deduct the concrete
  // stress at a bar's strain from its steel stress.
  int netto = 0;
  // 1 = the fatigue checks take alpha_cc from the annex (or the code's own
  // value) instead of the concrete's.
  int alpha_cc_nad = 0;
};

// Frees what the record holds, allocates n_beton zeroed layers, n_bewehrung
// zeroed entries and a parameter set with the DIN 1045-1 defaults, then
// resets. 0 on success, 1 for a null record or a failed allocation.
int New_Stbmat(Stbmat* record, int n_beton, int n_bewehrung);
// Frees the three owned blocks (pointers null, counts stay). Null: nothing.
void Free_Stbmat(Stbmat* record);
// Zeroes every field but the counts and pointers, and every layer and entry.
// Returns the record (null for null).
Stbmat* Reset_Stbmat(Stbmat* record);
// Forgets the blocks without freeing (they belong to another record), then
// resets.
void Clear_Stbmat(Stbmat* record);
// Makes target an independent copy of source (own blocks). On a failed
// allocation only the scalar fields are copied. Null arguments: nothing.
void Copy_Stbmat(const Stbmat* source, Stbmat* target);
void Copy_Stbmat_Bewehrung(const Stbmat_Bewehrung* source, Stbmat_Bewehrung* target);
// User values: what 0 writes layer 0 (fck a, alpha_cc b/a, eps_c2 c, eps_cu2
// d, n e, Ecm f, fctm g; fcd and fcm to be computed); what 1 writes entry
// index (fyk = fyk2 a, ftk b, eps_su d, Es e). Anything else: nothing.
void Set_Stbmat_Werte(Stbmat* record, int what, int index, double a, double b, double c,
                      double d, double e, double f, double g);
// Makes flags, densities, grades, kinds and factors consistent; returns 0.
int Check_Stbmat(Stbmat* record);

// The process-wide norm index read by the strength development (1 at start).
void Set_Stbmat_Norm(int norm);
int Get_Stbmat_Norm();
