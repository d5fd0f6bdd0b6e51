// The EN 1992 (concrete) parameter set of a national annex: the nationally
// determined parameters of EN 1992-1-1 (buildings), EN 1992-1-2 (fire) and
// EN 1992-2 (bridges) that the reinforced-concrete checks read. The active
// annex holds one set (Get_NAD_EC2); design drivers and material records
// keep private copies. Covers are in cm, everything else is a factor.
// Callers that treat the set as an array of doubles find γc at entries 49
// to 52 and γs at 53 to 56.
//
// Many parameters are a function of a coefficient x of the standard (for
// instance k2 = x·(0.6 + 0.0014/εcu2)); for each the set holds x and a mode:
// 1 the parameter is x itself, 2 it is the function evaluated with x.
//
//   EC2_Params                  the set
//   Init_EC2_Params             the recommended values
//   Init_EC2_Params_By_Norm     the defaults of a design standard (EN 1992
//                               recommended, else the German annex)
//   Init_EC2_Params_Deutschland the set of the built-in annex "Deutschland"
//   Set_EC2_Params_Variant, Copy_EC2_Params, Compare_EC2_Params,
//   Check_EC2_Params
//   Write_EC2_Params, Read_EC2_Params   the "#EC2" block (version 18)
#pragma once

#include <cstdio>

#include "nad/nadactive.h"  // the getter of the active annex's set

// Design situations of the factor arrays, in the set's order.
inline constexpr int kEc2Persistent = 0;
inline constexpr int kEc2Fatigue = 1;
inline constexpr int kEc2Seismic = 2;
inline constexpr int kEc2Accidental = 3;

// The block version this program writes.
inline constexpr int kEc2BlockVersion = 18;

struct EC2_Params {
  int variant = 0;  // 0 recommended rules, else the rules of the German annex
  int version = 1;  // 1 initialised, 0 while read, then the block's version
  char exposure_names[12][5] = {};  // "---", "X0 ", "XC1" ... "XS3"
  char joint_names[4][11] = {};     // "verzahnt", "rau", "glatt", "sehr glatt"
  char situation_names[4][21] = {};
  double c_min_dur[12] = {};     // 4.4.1.2(5) c_min,dur per exposure class
  double dc_dur_gamma[12] = {};  // 4.4.1.2(6) Δc_dur,γ per exposure class
  double gamma_c[4] = {};        // 2.4.2.4(1) per design situation
  double gamma_s[4] = {};
  double gamma_c_br[4] = {};  // EN 1992-2 2.4.2.4(1)
  double gamma_s_br[4] = {};
  double gamma_c_sls = 0;  // 2.4.2.4(2)
  double gamma_s_sls = 0;
  double dc_dev = 0;      // 4.4.1.3(1)P Δc_dev
  double dc_dur_st = 0;   // 4.4.1.2(7)
  double dc_dur_add = 0;  // 4.4.1.2(8)
  double alpha_cc = 0;    // 3.1.6(1)P
  double alpha_ct = 0;    // 3.1.6(2)P
  double alpha_cc_pl = 0;  // 12.3.1(1)
  double alpha_ct_pl = 0;
  double alpha_lcc = 0;  // 11.3.5(1)
  double alpha_lct = 0;  // 11.3.5(2)
  double gamma_ce = 0;   // 5.8.6(3)
  double as_min_beam = 0;   // 9.2.1.1(1) x of x·f_ctm/f_yk·b_t·d
  double as_min_col = 0;    // 9.5.2(2) x of x·N_Ed/f_yd
  double as_vmin_wall = 0;  // 9.6.2(1) x of x·A_c
  double as_min_beam_low = 0;
  double as_min_col_low = 0;
  double redis_k1 = 0;  // 5.5(4)
  double redis_k2 = 0;
  double redis_k3 = 0;
  double redis_k4 = 0;
  double redis_k5 = 0;
  double redis_k6 = 0;
  double param_v12 = 0;
  double c_rdc = 0;       // 6.2.2(1) C_Rd,c
  double v_min_coef = 0;  // 6.2.2(1) x of x/γc·k^3/2·f_ck^1/2
  double k1_shear = 0;
  double nu_v = 0;  // 6.2.2(6) x of x·(1 - f_ck/250)
  double nu_t = 0;  // 6.3.2(4)
  double c_lrdc = 0;  // 11.6.1(1)
  double v_lmin_coef = 0;
  double k_l1 = 0;
  double nu_l_v = 0;  // 11.6.1(2)
  double nu_l_t = 0;
  double cot_min = 0;  // 6.2.3(2)
  double cot_max = 0;
  double nu1 = 0;    // 6.2.3(3)
  double nu1_l = 0;  // 11.6.2(1)
  double alpha_cw = 0;
  double k_flange = 0;    // 6.2.4(6)
  double joint_c[4] = {};   // 6.2.5(1) per joint surface category
  double joint_mu[4] = {};
  double joint_nu[4] = {};
  double rho_w_min_coef = 0;  // 9.2.2(5)
  double cot_tf_tens = 0;     // 6.2.4(4)
  double cot_tf_comp = 0;
  double k_p = 0;       // 12.6.3(2)
  double k3_crack = 0;  // 7.3.4(3)
  double k4_crack = 0;
  double k1_fat = 0;       // 6.8.7(1)
  double gamma_f_fat = 0;  // 6.8.4(1)
  double k_span[5] = {};   // 7.4.2(2) per structural system
  double k1_spacing = 0;   // 8.2(2)
  double beta1 = 0;        // 9.2.1.2(1)
  double beta2 = 0;        // 9.2.1.4(1)
  double theta0_inv = 0;   // 5.2(5) θ0 = 1/x
  double conductivity_x = 0;  // EN 1992-1-2 3.3.3(1)
  double k_fi_col = 0;        // EN 1992-1-2 6.4.2.1(3)
  double k_fi_beam = 0;       // EN 1992-1-2 6.4.2.2(2)
  double lambda_lim_coef = 0;  // 5.8.3.1(1) x of x/n^1/2
  double alpha_cc_br = 0;      // EN 1992-2 from here on
  double alpha_ct_br = 0;
  double c_rdc_br = 0;
  double v_min_coef_br = 0;
  double k1_shear_br = 0;
  double cot_min_br = 0;
  double cot_max_br = 0;
  double alpha_cw_br = 0;
  double nu1_br = 0;
  double k1_fat_br = 0;
  double stress_k1 = 0;  // 7.2
  double stress_k2 = 0;
  double stress_k3 = 0;
  double stress_k4 = 0;
  double stress_k5 = 0;
  double as_min_col_br = 0;
  double as_min_col_low_br = 0;
  double r_sup_pre = 0;  // 5.10.9(1)P
  double r_sup_post = 0;
  double r_inf_pre = 0;
  double r_inf_post = 0;
  int mode_as_min_beam = 0;
  int mode_as_min_col = 0;
  int mode_as_vmin_wall = 0;
  int mode_redis_k2 = 0;
  int mode_redis_k4 = 0;
  int mode_v_min = 0;
  int mode_nu_v = 0;  // also of nu_t
  int mode_v_lmin = 0;
  int mode_nu_l = 0;  // of nu_l_v and nu_l_t
  int mode_nu1 = 0;
  int mode_nu1_l = 0;
  int mode_rho_w_min = 0;
  int conductivity_mode = 0;  // 1 a limit value, else interpolated
  int steel_class_fi = 0;     // EN 1992-1-2 3.2.3(5): 0 class N, 1 class X
  int hsc_class_fi = 0;       // EN 1992-1-2 6.1(5): class 1, 2 or 3
  int mode_lambda_lim = 0;
  int mode_as_min_col_br = 0;
  int mode_v_min_br = 0;
  int mode_nu1_br = 0;
  double param_v1 = 0;
  double param_v0 = 0;
  int option_v7 = 0;  // 0, 1 or 2
};

// The range of the parameters: none is negative, none is above the largest
// cover or factor an annex gives (200) by far, the reduction factors α of
// the strengths (αcc, αct, their plain, lightweight and bridge values) lie
// in (0, 1], and the material partial factors (γc, γs per design situation,
// for bridges and at serviceability, γcE) are not below 1: they divide a
// strength or a modulus, and below 1 they would raise it.
inline constexpr double kEc2Parameter_Max = 1000.0;
inline constexpr double kEc2Alpha_Min = 1e-9;
// True when d is one of the set's reduction factors α.
bool Is_EC2_Alpha(const EC2_Params* set, const double* d);
// True when d is one of the set's material partial factors.
bool Is_EC2_Material_Factor(const EC2_Params* set, const double* d);
// The range [*low, *high] the set's parameter d lies in.
void EC2_Parameter_Range(const EC2_Params* set, const double* d, double* low, double* high);

// Sets every field to the recommended value (variant 0, version 1).
void Init_EC2_Params(EC2_Params* set);
// The defaults of a design standard: norm 4 (EN 1992-1-1) and 21 (EN 1992-2)
// the recommended values, any other (the DIN 1045-1 family) the values of
// the German annex; there the joint coefficients follow the norm-edition
// flag and the prestress scatter factors and the bridge stress limits keep
// what they held. Variant 0, version 1. Returns 0 for NULL, else 1.
int Init_EC2_Params_By_Norm(int norm, EC2_Params* set);
// The EN 1992 set of the built-in annex "Deutschland" (its file is read once
// per process); the recommended values when that file cannot be read.
// version, param_v1 and param_v0 keep what they held after the first call.
void Init_EC2_Params_Deutschland(EC2_Params* set);
void Set_EC2_Params_Variant(EC2_Params* set, int variant);
// Copies every field but version, param_v1 and param_v0. NULL: nothing.
void Copy_EC2_Params(EC2_Params* to, const EC2_Params* from);
// 1 when the sets differ, 0 when equal: a set of version below 1 (never read
// or a failed read) counts as equal to any; else variant and codes exactly,
// the parameters within 0.0001. Names are not compared. NULL: 1.
int Compare_EC2_Params(const EC2_Params* a, const EC2_Params* b);
// Counts the mode and class codes and the parameters out of range (not
// finite, or outside the range above); with repair not 0 resets them (a
// parameter to its recommended value). Under a variant other than 0 the fire factors k_fi_col and
// k_fi_beam become 1 in any case. 0 for NULL.
int Check_EC2_Params(EC2_Params* set, int repair);

// Writes the block (version 18, 30 lines) at the current position.
void Write_EC2_Params(FILE* f, const EC2_Params* set);
// Sets the recommended values with version 0, then reads a block of any
// version; what an older block lacks gets the defaults of its variant. A
// value that cannot be read, is not finite or lies outside its range ends
// the read with version 0: callers see the failure in the version.
void Read_EC2_Params(FILE* f, EC2_Params* set);
