// The steel and aluminium section check of a verification point: one set of
// design internal forces on the section record trio after DIN 18800-1 (norm
// kind 0), EN 1993-1-1 (1) or EN 1999-1-1 (2). The check mask says what runs:
// stresses, the plastic interaction and the plastic methods (falling back to
// the elastic checks when they fail), the elastic stress checks, the limit
// width-to-thickness ratios and flexural buckling. Report lines go into the
// verification protocol of the current load collective.
//
// Options:   Stahl_Nachweis_Optionen, Get_Stahl_Nachweis_Optionen(_Nw, _Typ, _Nw0),
//            Get_Stahl_Nachweis_Mask, Make_Stahlguete_Code, Make_Werkstoff_Code,
//            Get_Werkstoff_Fy, Get_Werkstoff_E_G, Get_Werkstoff_Name
// Switches:  Set/Get_Alu_Interaktion_C, Set/Get_Stahl_Bezeichnungen_EC,
//            Set/Get_DWQB_Check_Mode, Get_DWQB_Mode_For_Check,
//            Set/Get_Keep_Plastic_Results, Get_Kept_Plastic_Results
// Driver:    Run_Stahl_Nachweis, Calc_Stahl_Nachweis(_Ohne_Tw, _Record),
//            Stahl_Nachweis_Record, Stahl_Nachweis (the pile's entry)
// Steps:     Calc_Grenz_ct_Ausnutzung, Calc_Grenz_ct_Teil, Select_Knickspannungslinie
// Values:    Get_Querschnitt_Flags, Get_Profil_Zusatzblock, Set_Querschnitt_Flags_Wert,
//            Set/Get_Teil_Flags, Get_Teil_Zusatzblock, Get_Teil_Zusatzwert,
//            Calc_Teil_Ausnutzung, Scale_Schnittgroessen, Calc_Stahl_Randspannungen
//
// Forces: N (kN, compression negative), V_y, V_z (kN), T_t (kNm), M_y, M_z
// (kNm), T_w (kNm), B (kNm²). Stresses in MN/m².
#pragma once

#include <cstdint>
#include <cstdio>

#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/profiles/qdescr.h"

struct NachweisDaten;
struct Nachweis;

// ---- Options and mask ----

// Word 0: norm kind in bits 0..15, 0x10000 spatial stability handled
// elsewhere, 0x20000 no cross-section check, 0x40000 no stability bits.
// Word 1: 0x10000 fire admitted; its low 16 bits 1 for an accidental
// design situation.
struct Stahl_Nachweis_Optionen {
  int32_t word[2];
};

inline constexpr int kNormDin18800 = 0;
inline constexpr int kNormEc3 = 1;
inline constexpr int kNormEc9 = 2;

// Check mask bits.
inline constexpr int32_t kMaskInteraktion = 0x1;
inline constexpr int32_t kMaskSigma = 0x4;
inline constexpr int32_t kMaskTau = 0x8;
inline constexpr int32_t kMaskSigmaV = 0x10;
inline constexpr int32_t kMaskEl747 = 0x20;
inline constexpr int32_t kMaskEl749 = 0x40;
inline constexpr int32_t kMaskEl750 = 0x80;
inline constexpr int32_t kMaskBrand = 0x400;
inline constexpr int32_t kMaskGrenzCt = 0x1000;
inline constexpr int32_t kMaskKnickenY = 0x10000;
inline constexpr int32_t kMaskKnickenZ = 0x20000;
inline constexpr int32_t kMaskStabilitaet = 0x40000;
inline constexpr int32_t kMaskTsvBleche = 0x100000;
inline constexpr int32_t kMaskUmlagerung = 0x200000;
inline constexpr int32_t kMaskDehnung = 0x400000;
inline constexpr int32_t kMaskTsvLinien = 0x1000000;

// Both words from a verification's parameter block (zeros for null).
Stahl_Nachweis_Optionen Get_Stahl_Nachweis_Optionen(const NachweisDaten* block);
Stahl_Nachweis_Optionen Get_Stahl_Nachweis_Optionen_Nw(const Nachweis* verification);
int32_t Get_Stahl_Nachweis_Optionen_Typ(const NachweisDaten* block);
int32_t Get_Stahl_Nachweis_Optionen_Nw0(const Nachweis* verification);
// The check mask of the section for the options (null: DIN 18800 with
// nothing set); spatial 1 for forces in space.
int32_t Get_Stahl_Nachweis_Mask(const Stahl_Nachweis_Optionen* options, const Querschnitt_Kopf* kopf,
                                const Querschnitt_Name* name, const Querschnitt_Werte* werte, int spatial);
// Grade code of an index: 0x10000 added for EN 1993 and without options,
// the index alone for aluminium and DIN 18800.
int Make_Stahlguete_Code(const Stahl_Nachweis_Optionen* options, int index);
int Make_Werkstoff_Code(int norm_kind, int index);
// Material values by norm kind (aluminium f0, E, name); without options
// 235, 210000 and "?????".
double Get_Werkstoff_Fy(const Stahl_Nachweis_Optionen* options, int code, double t);
double Get_Werkstoff_E_G(const Stahl_Nachweis_Optionen* options, int code, double* g);
const char* Get_Werkstoff_Name(const Stahl_Nachweis_Optionen* options, int code);

// ---- Switches ----

// Limit C of the aluminium comparison stress (1.2; C ≤ 0 stores 1.2);
// the setter returns the previous value.
double Set_Alu_Interaktion_C(double c);
double Get_Alu_Interaktion_C();
// Bit 0: DIN 18800 reports use the Eurocode symbols.
int Set_Stahl_Bezeichnungen_EC(int flag);
int Get_Stahl_Bezeichnungen_EC();
// Stress mode of the section builder; 4096 automatic. A change forgets the
// builder's cached section.
int Set_DWQB_Check_Mode(int mode);
int Get_DWQB_Check_Mode();
// Automatic: 4 plane, 7 for a round bar (12), else 1.
int Get_DWQB_Mode_For_Check(int shape_code, int spatial);
// Keep the plastic methods' result handles (any non-zero flag stores 1).
int Set_Keep_Plastic_Results(int flag);
int Get_Keep_Plastic_Results();
// The two kept handles (strain iteration, thin-walled lines); null when
// not kept.
void** Get_Kept_Plastic_Results();

// ---- Driver ----

// One extreme stress point of the record: coordinates relative to the
// centroid and σ, τ, σ_v there (kN/cm²).
struct Stahl_Nachweis_Punkt {
  float y, z, sigma, tau, sigma_v;
};

// Optional result record of a check (260 words).
struct Stahl_Nachweis_Record {
  int32_t mask;
  int32_t flags;
  int32_t class_word;  // 2 − level
  int32_t option[2];   // -1, 0 until a check stores them
  int32_t tsv[78];
  int32_t tsv_linien[38];
  int32_t plo[40];
  // σ min, σ max, |σ| max, τ min, τ max, |τ| max, σ_v max.
  Stahl_Nachweis_Punkt punkte[7];
  float f_yd, tau_Rd, sigma_v_Rd;  // kN/cm²
  float r_sigma, r_tau, r_v;
  float U_el, U_ct_outstand, U_ct_internal, U_ct;
  float U, U_knick, U_max;
  int32_t reserve[51];
};
static_assert(sizeof(Stahl_Nachweis_Record) == 260 * 4);

// Result flags.
inline constexpr int32_t kStahlFehlerQuerschnitt = 0x1F008000;
inline constexpr int32_t kStahlFehlerPlastisch = 0x11008000;

// Verifies the section for one set of forces; gamma_0 divides the yield
// strength in the section checks, gamma_1 in the buckling checks; method
// flags bit 2 admits fully plastic reserves; files go to the section
// builder. Outputs are zeroed first. Returns the result flags;
// 0x1F008000 (outputs 0) when the section cannot be built or a partial
// factor is not positive.
int32_t Run_Stahl_Nachweis(const Stahl_Nachweis_Optionen* options, double N, double Vy, double Vz, double Tt,
                           double My, double Mz, double Tw, double B, const Querschnitt_Kopf* kopf,
                           const Querschnitt_Name* name, const Querschnitt_Werte* werte, double gamma_0,
                           double* sigma_o, double* sigma_u, double* tau, double* sigma_v, double* sigma_gov,
                           double* M_gr, double* U_ct_internal, double* U_ct_outstand, double* U, double gamma_1,
                           double* U_knick, int method_flags, int spatial, FILE* file_1, FILE* file_2,
                           Stahl_Nachweis_Record* record);
// The calculation run's entry: gamma for both factors, no record.
int32_t Calc_Stahl_Nachweis(const Stahl_Nachweis_Optionen* options, double N, double Vy, double Vz, double Tt,
                            double My, double Mz, double Tw, double B, const Querschnitt_Kopf* kopf,
                            const Querschnitt_Name* name, const Querschnitt_Werte* werte, double gamma,
                            double* sigma_o, double* sigma_u, double* tau, double* sigma_v, double* sigma_gov,
                            double* M_gr, double* U_ct_internal, double* U_ct_outstand, double* U, int method_flags,
                            int spatial, FILE* file_1, FILE* file_2);
int32_t Calc_Stahl_Nachweis_Ohne_Tw(const Stahl_Nachweis_Optionen* options, double N, double Vy, double Vz,
                                    double Tt, double My, double Mz, double B, const Querschnitt_Kopf* kopf,
                                    const Querschnitt_Name* name, const Querschnitt_Werte* werte, double gamma,
                                    double* sigma_o, double* sigma_u, double* tau, double* sigma_v,
                                    double* sigma_gov, double* M_gr, double* U_ct_internal,
                                    double* U_ct_outstand, double* U, int method_flags, int spatial, FILE* file_1,
                                    FILE* file_2);
int32_t Calc_Stahl_Nachweis_Record(const Stahl_Nachweis_Optionen* options, double N, double Vy, double Vz,
                                   double Tt, double My, double Mz, double Tw, double B,
                                   const Querschnitt_Kopf* kopf, const Querschnitt_Name* name,
                                   const Querschnitt_Werte* werte, double gamma, double* sigma_o, double* sigma_u,
                                   double* tau, double* sigma_v, double* sigma_gov, double* M_gr,
                                   double* U_ct_internal, double* U_ct_outstand, double* U, int method_flags,
                                   int spatial, FILE* file_1, FILE* file_2, Stahl_Nachweis_Record* record);

// The pile's steel check: the verification's options, the grade code's
// index as the header's grade, the accidental flag in option word 1, gamma =
// the factor; plane forces. Outputs: σ_o, σ_u, τ, σ_v, σ_gov, M_gr, the two
// c/t utilisations (internal, outstand) and U. Returns the result flags.
int32_t Stahl_Nachweis(const Nachweis* verification, int grade_code, int accidental, const double forces[8],
                       const Querschnitt_Kopf* kopf, const Querschnitt_Werte* werte, const Querschnitt_Name* name,
                       double factor, FILE* liro_file, FILE* error_file, double out[9]);

// ---- Steps ----

// Input of the limit ratios.
struct Grenz_ct_Eingabe {
  int32_t options;  // option word 0 (norm kind in the low 16 bits)
  int32_t flags;    // 1 modified epsilon, 2 exact compressed fraction, 4 fire factor,
                    // 0x1000 aluminium class B, 0x2000 aluminium treated as welded
  double f_y, E, f_yd, factor;
  const DWQB_Platten* plates;  // null: the builder's
};
// [0..2] outstand parts by class, [3..5] internal parts and tubes, [6..8]
// all parts, [11] squared class-3 maximum, [12..14] their epsilon.
struct Grenz_ct_Ergebnis {
  double v[15];
};
int Calc_Grenz_ct_Ausnutzung(const Grenz_ct_Eingabe* input, Grenz_ct_Ergebnis* result);
struct Grenz_ct_Teil_Eingabe {
  int32_t options, flags, kind;
  double f_y, E, f_yd, s1, s2, factor;
};
// epsilon, class-3 epsilon, alpha, psi, k_sigma, three limits.
struct Grenz_ct_Teil_Ergebnis {
  double epsilon, epsilon3, alpha, psi, k_sigma, limit[3];
};
int Calc_Grenz_ct_Teil(const Grenz_ct_Teil_Eingabe* input, Grenz_ct_Teil_Ergebnis* result);

// Buckling curve index 0..4 (a0, a, b, c, d) of EN 1993-1-1 Table 6.2, −1
// when the table has none; axis 0 is y-y, t in mm.
int Select_Knickspannungslinie(int axis, int code, int form, double h_b, double t, int profile_index);

// ---- Section values ----

int32_t Get_Querschnitt_Flags(const Querschnitt_Kopf* kopf, const Querschnitt_Werte* werte);
float* Get_Profil_Zusatzblock(const Querschnitt_Kopf* kopf, Querschnitt_Werte* werte);
void Set_Querschnitt_Flags_Wert(const Querschnitt_Kopf* kopf, Querschnitt_Werte* werte, int32_t value);
// Part records of the plastic analysis share the values record's layout.
void Set_Teil_Flags(const void* owner, Querschnitt_Werte* part, int32_t value);
int32_t Get_Teil_Flags(const void* owner, const Querschnitt_Werte* part);
float* Get_Teil_Zusatzblock(const void* owner, Querschnitt_Werte* part);
int32_t Get_Teil_Zusatzwert(const void* owner, const Querschnitt_Werte* part);

// Sub-part of the partial-section analysis.
struct Teil_Spannung {
  int32_t number;
  double copied[3];
  double c[9];  // c1..c9
  double unused;
  double s_sigma, s_tau, w;
};
// out: number, three copied values, σ, τ, T, the comparison value and its
// utilisation (·√3/x, when x ≠ 0). 1; 0 for a null pointer.
int Calc_Teil_Ausnutzung(const double forces[8], const Teil_Spannung* part, double x, double out[9]);
// Each of the eight values times the factor; the record, null for null.
double* Scale_Schnittgroessen(double record[8], double factor);
// The four corner stresses (MN/m²) of the section for N, M_y, M_z; 1 when
// computed (header states 2, 5 and 8), else 0.
int Calc_Stahl_Randspannungen(const void* unused, double N, double My, double Mz, const Querschnitt_Kopf* kopf,
                              const Querschnitt_Name* name, const Querschnitt_Werte* werte, double out[4],
                              int spatial, FILE* file_1, FILE* file_2);

namespace stnachw_internal {
// Tests hand the report stream in place of the verification protocol (null:
// the protocol again).
void Set_Protocol_Stream(FILE* stream);
}  // namespace stnachw_internal
