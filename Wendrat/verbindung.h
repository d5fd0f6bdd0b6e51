// The records of one fastener connection between two members of timber,
// wood-based panels or metal plates: the connection record that every check
// and capacity rule takes by value, the user-defined embedment law and the
// user-described screws it carries, and the result record of a design run.
//
// Member 1 is the member on the side of the head, member 2 the one on the
// side of the point (in double shear the middle member). Lengths in mm,
// angles in degrees, strengths in N/mm², forces in N.
//
//   Lochleibung_Ansatz       user law f_h = c d^e_d t^e_t ρ^e_ρ
//   Schraube_Benutzer        a screw described in the record (kinds 43, 44)
//   Connection_Data          the connection
//   Connection_Result        the result of a design run
//   Init_Schraube_Benutzer   defaults of the user screws
#pragma once

#include "Wendrat/holzmaterial.h"

// User-defined embedment law of a member of kind -999.
struct Lochleibung_Ansatz {
  double faktor = 0;        // c
  double exponent_d = 0;    // e_d
  double exponent_t = 0;    // e_t
  double exponent_rho = 0;  // e_ρ
  int aktiv = 0;            // used only when not 0
};

// Length of the product name of a user screw (text without the end zero).
inline constexpr int kSchraubenNameLaenge = 26;

struct Schraube_Benutzer {
  char name[kSchraubenNameLaenge + 1] = {};
  int einstellung1 = 0;   // first catalogue setting
  int kopf = 0;           // head choice in the head catalogue
  int gewinde = 0;        // thread choice; also the thread arrangement
  int abstandsregel = 0;  // spacing rule
  int edelstahl = 0;      // stainless steel
  int scheibe = 0;        // 1 with a washer
  int einstellung4 = 0;   // fourth catalogue setting
  double d = 0;           // nominal diameter
  double dk = 0;          // head diameter
  double d1 = 0;          // core diameter
  double laenge = 0;
  double gewindelaenge_kopf = 0;  // thread on the head side
  double gewindelaenge = 0;       // thread on the point side
  double d_scheibe = 0;           // washer diameter
  double winkel = 0;              // screw axis to grain
};

struct Connection_Data {
  int art = 0;                  // Fastener_Kind; -1 and -2 pass the checks untested
  int zeile = 0;                // product table row; dowels and bolts: diameter index
  int vorgebohrt = 0;           // 1: pre-drilled holes
  int ohne_lochspiel = 0;       // 1: bolt without hole clearance (dowel rules)
  int bolzen_tabelle = 0;       // 1: threaded bolt, yield moment of the thread
  int anzahl_reihe = 0;         // fasteners in a row (group factor of screws)
  int fichte_tanne_kiefer = 0;  // 1: spruce, fir or pine
  int douglasie = 0;            // 1: Douglas fir
  int spaltregel_7d = 0;        // splitting rule of nails: 0 14 d, 1 7 d
  int stahlguete = -1;          // steel grade code of bolt or dowel; negative: fuk
  int nkl1 = 1, nkl2 = 1;       // service classes of the members
  int kled = 0;                 // load-duration class
  int bohrloch_reduziert = 0;   // special nail in a hole not wider than its core
  int bolzen_blechloch = 0;     // bolt hole 1 mm larger in steel plates
  double d = 0;                 // nominal diameter; connectors: d_c
  double d1 = 0;                // core diameter of the thread
  double ds = 0;                // shank diameter
  double dk = 0;                // head diameter
  double laenge = 0;
  double gewindelaenge = 0;  // thread on the point side
  double d_bolzen = 0;       // bolt diameter of a connector
  int scherfugen = 1;        // 1 single shear, 2 double shear
  int variante = 0;          // 0 simplified, 1 exact, 2 design-value method
  int faktor12_1 = 0;        // switches of the factor 1.2 on nails, staples, screws
  int seilwirkung = 0;       // 1: add the rope-effect share
  int faktor12_2 = 0;
  int material1 = 0, material2 = 0;  // material kinds
  int klasse1 = 0, klasse2 = 0;      // grade indices; -999 (or kind 14): user values
  int klammer_harz = 0;              // 1: resin-coated staples
  int kopfform = 0;                  // head type of the head pull-through
  int edelstahl = 0;                 // 1: stainless-steel screws
  double t1 = 0, t2 = 0;             // member thicknesses
  double alpha1 = 0, alpha2 = 0;     // force to grain
  double beta1 = 0, beta2 = 0;       // staple crown to grain
  double epsilon = 0;                // fastener axis to grain
  double holzfeuchte = 0;            // moisture content at fixing, percent
  double gammaM1 = 0, gammaM2 = 0;   // partial factors of the members
  double gammaM_stahl = 0;           // partial factor of steel parts
  double d_scheibe = -1;             // washer or head bearing diameter; -1: none
  double fuk = 0;                    // tensile strength of the fastener steel
  double kmod_benutzer = 0;          // user kmod (below 1e-7: none)
  int ausgabe_kN = 0;                // 1: forces of the result in kN
  int kmod_tabelle = 0;              // 1: kmod from the tables despite a user value
  int scheibe_blechseite = 0;        // bolt with a washer on the plate side
  int gruppe = 0;                    // 1: group factor n^-0.1 on axially loaded screws
  Schraube_Benutzer schraube43;
  Schraube_Benutzer schraube44;
  Holz_Materialsatz material;  // user material of kinds 14 and -999
  double e_benutzer = 0;       // user modulus of member 1 in kN/mm²
  Lochleibung_Ansatz gesetz;   // user embedment law
};

// The result of one design run: the run fills it once the connection has
// passed the admissibility check; the capacity routines write their fields
// when they are given a result record.
struct Connection_Result {
  double F_v_Rk = 0;  // lateral capacity per fastener and shear plane
  double F_c_Rk = 0;  // capacity of one connector
  double F_c_Rd = 0;
  double F_v_Rd = 0;
  double gamma_M = 1.0;    // partial factor of the lateral capacity
  double gamma_M_c = 1.0;  // partial factor of the connector capacity
  double k_red = 0;        // reduction for thickness or penetration
  double f_uk = 0;         // tensile strength of the fastener steel used
  double beta_fh = 0;      // f_h,2 / f_h,1
  double t_pen = 0;        // point-side penetration
  double F_Rk_total = 0;
  double F_Rd_total = 0;
  double f_head_k = 0;
  double F_ax_head = 0;  // head-side thread share of kinds 43 and 44
  double F_ax_w = 0;     // withdrawal share before the head combination
  double F_head = 0;
  double l_shift = 0;  // moved thread length of kinds 43 and 44
  double l_ef_ax = 0;
  double F_ax_Rk_2 = 0;
  double F_ax_Rk = 0;
  double F_ax_Rd = 0;
  double f1_ax = 0;
  double f2_head = 0;
  double dF_rope = 0;  // rope-effect share
  double ax_aux = 0;
  double f_ax_k = 0;
  double k_ax = 0;
  double k_panel = 0;
  double k_plate = 0;
  double rho_1 = 0, rho_2 = 0;
  double k_n = 0;      // group factor n^0.9 / n
  double k_alpha = 0;  // connector factors
  double k_rho = 0;
  double k_t = 0;
  double k_a3 = 0;
  double a3t_min = 0;
  double k90 = 0;
  double f_h0 = 0;
  double M_y = 0;
  double f_h1 = 0, f_h2 = 0;
  double M_yd = 0;
  double f_hd = 0;
  double f_hd_2 = 0;
  double t1_req = 0, t2_req = 0;
  double k_thin_thick = 0;  // steel-plate interpolation factor
  double kmod_1 = 0, kmod_2 = 0;
  int mode_Rd = 0;  // governing failure mode (30: plate bearing)
  int mode_Rk = 0;
  int code_spacing_1 = 0;
  int code_spacing_2 = 0;
  int n_shear = 0;  // shear planes taken
  int ax_flag = 0;
  double a_min_1[6] = {};  // minimum spacings and edge distances
  double a_min_2[6] = {};
  double K_ser = 0;    // slip modulus per shear plane
  double kappa_c = 0;  // screw buckling under compression
  double lambda_k = 0;
  double k_c_aux = 0;
  double N_ki_k = 0;
  double N_pl_k = 0;
  double N_pl_d = 0;
  double f_y_k = 0;
  double c_h = 0;
  double E_s = 0;
  double I_s = 0;
  double gamma_M1_s = 0;
  double F_ki_k = 0;
  double F_ci_k = 0;
  double F_ki_d = 0;
  double F_ci_d = 0;
  double f_ax_k_c = 0;
  double f_ax_d_c = 0;
  double F_c_k = 0;
  double F_c_d = 0;
  int buckling_k = 0;
  int buckling_d = 0;
  int plate_class = 0;  // 0 thin, 1 between, 2 thick
  double f_u_alu = 0;
  double gamma_M_alu = 0;
  double alu_1 = 0;
  double alu_2 = 0;
  double F_b_alu = 0;
  double F_b_alu_d = 0;
  int code = 0;  // message code of the run
};

// Fills a user screw with the defaults of kind 43 ("Assy") or 44 ("Spax"):
// the name padded with blanks to 26 characters, 8 mm thread, 10 mm head,
// 5 mm core, 100 mm long, 20 mm thread at either end, 28 mm washer, screwed
// at 90°. Returns 1; 0 with nothing written for other kinds or a NULL record.
int Init_Schraube_Benutzer(int kind, Schraube_Benutzer* schraube);
