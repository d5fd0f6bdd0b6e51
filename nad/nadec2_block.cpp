// The "#EC2" block: a head every version has (it dates from before the block
// was versioned), the version, then the parts in the order they were added.
#include <cmath>
#include <cstdio>

#include "nad/nadec2.h"
#include "nad/nadscan.h"

using nad_internal::Nad_Scan;

namespace {

// Bridge values of the German annex for blocks written before bridges had
// their own.
void Set_German_Bridge_Values(EC2_Params* s) {
  // Read_Block calls this for blocks before version 15 whose variant is not 0. With variant 0 the
  // bridge values of Init_EC2_Params stay, and from version 15 on the same fifteen fields come
  // from the file.
  s->alpha_cc_br = 0.85;
  s->alpha_ct_br = 1.0;
  s->c_rdc_br = 0.15;
  s->v_min_coef_br = 0.0525;
  s->k1_shear_br = 0.12;
  s->cot_min_br = 1.0;
  s->cot_max_br = 1.75;
  s->alpha_cw_br = 1.0;
  s->nu1_br = 0.75;
  s->k1_fat_br = 1.0;
  s->as_min_col_br = 0.15;
  s->as_min_col_low_br = 0.003;
  // Mode 2 makes a value the factor of a formula, mode 1 leaves it as it is. As the list prints
  // them, as_min_col_br is 0.15 N_Ed/f_yd with 0.003 A_c as its lower limit, while nu1_br is a
  // plain 0.75.
  s->mode_as_min_col_br = 2;
  s->mode_v_min_br = 2;
  s->mode_nu1_br = 1;
}

// Reads the block; false when a value could not be read (the read ends
// there). *version receives the version read.
bool Read_Block(FILE* f, EC2_Params* s, int* version) {
  Nad_Scan in(f);
  // These limits hold for the values read without a range of their own and are used again for the
  // held-back word.
  in.low = 0;
  in.high = kEc2Parameter_Max;
  // A parameter within its own range (the reduction factors α and the
  // material partial factors γ have narrower ones).
  const auto D = [&](double* d) {
    // The range is looked up by the address of the field, so d has to point into *s, not to a
    // local copy.
    double low, high;
    EC2_Parameter_Range(s, d, &low, &high);
    return in.D(d, low, high);
  };
  // Head (74 values); the fourth value of its fourth line is held back as
  // a word, since blocks of version 12 hold a placeholder there.
  in.I(&s->mode_redis_k2);
  in.I(&s->mode_redis_k4);
  in.I(&s->mode_as_min_beam);
  in.I(&s->mode_v_min);
  in.I(&s->mode_nu_v);
  in.I(&s->mode_v_lmin);
  in.I(&s->mode_nu_l);
  in.I(&s->mode_nu1);
  in.I(&s->mode_rho_w_min);
  // The list is in file order. A new parameter cannot be put in here, since the values after it
  // would move by one place against the blocks already written; it needs a part of its own at the
  // end, under a new version.
  for (double* d : {&s->dc_dev, &s->dc_dur_st, &s->dc_dur_add, &s->gamma_f_fat, &s->alpha_ct,
                    &s->as_min_beam, &s->rho_w_min_coef, &s->cot_tf_tens, &s->cot_tf_comp,
                    &s->redis_k1, &s->redis_k2, &s->redis_k3, &s->redis_k4, &s->redis_k5,
                    &s->redis_k6, &s->nu_t, &s->c_rdc, &s->v_min_coef, &s->k1_shear, &s->nu_v,
                    &s->c_lrdc, &s->v_lmin_coef, &s->k_l1, &s->nu_l_v, &s->cot_min, &s->cot_max})
    D(d);
  // The version that decides how this word is to be taken stands 38 values further on, so the word
  // is kept as text until then.
  char held_back[64] = {};
  in.Word(held_back);
  for (double* d : {&s->nu1, &s->alpha_cw, &s->k_flange, &s->k1_fat, &s->k3_crack, &s->k4_crack})
    in.D(d);
  for (int i = 0; i < 4; ++i) {
    in.D(&s->joint_c[i]);
    in.D(&s->joint_mu[i]);
  }
  in.D(s->c_min_dur, 12);
  in.D(s->dc_dur_gamma, 12);
  int v = 0;
  if (!in.I(&v)) return false;
  *version = v;
  // Parsed by hand, the value needs its own tests. isfinite is needed besides the limits because
  // %lf also accepts "nan", which is neither below low nor above high and would pass. In version
  // 12 param_v0 keeps what Init_EC2_Params gave it.
  if (v != 12) {
    double v0;
    if (std::sscanf(held_back, "%lf", &v0) != 1 || !std::isfinite(v0) || v0 < in.low || v0 > in.high) return false;
    s->param_v0 = v0;
  }

  char skipped[64];
  // The parts add up: version 3 reads parts 1, 2 and 3 and stops before k_span, version 0 has the
  // head alone. What a block lacks keeps its value from Init_EC2_Params unless it is derived
  // further down.
  if (v >= 1) {
    in.I(&s->mode_nu1_l);
    in.D(&s->nu1_l);
    // The placeholder has to be consumed though it is not used, or the next read would take it for
    // its own value.
    if (v == 12)
      in.Word(skipped);
    else
      in.D(&s->param_v1);
  }
  if (v >= 2) {
    in.I(&s->mode_as_min_col);
    in.D(&s->as_min_col);
    in.I(&s->mode_as_vmin_wall);
    in.D(&s->as_vmin_wall);
  }
  if (v >= 3) {
    in.I(&s->conductivity_mode);
    in.D(&s->conductivity_x);
    in.I(&s->steel_class_fi);
  }
  if (v >= 4) in.D(s->k_span, 5);
  if (v >= 5) {
    D(&s->alpha_cc);
    D(&s->alpha_cc_pl);
    D(&s->alpha_ct_pl);
  }
  if (v >= 6) in.D(&s->k_p);
  // The results of the single reads are not looked at; in.ok tells of a failure among them. It is
  // tested here before the factor 1.5 is applied, and further down before the variant decides
  // about defaults.
  if (!in.ok) return false;

  // A stored 0.035 becomes 0.035 * 1.5 = 0.0525. From version 7 on the file holds the value in
  // this form, so the factor must not be applied there.
  if (v <= 6) {
    // Older blocks stored v_min without the factor γc and had one ν for
    // shear and torsion.
    s->v_min_coef *= 1.5;
    // Replaces the nu_t that was read with the head.
    s->nu_t = s->nu_v;
    s->nu_l_t = s->nu_l_v;
  } else {
    in.D(&s->beta1);
    in.D(&s->nu_l_t);
    in.D(&s->k1_spacing);
    in.D(&s->beta2);
    if (v == 12) {
      in.Word(skipped);
      in.Word(skipped);
    } else {
      D(&s->gamma_c_sls);
      D(&s->gamma_s_sls);
    }
    in.D(&s->as_min_col_low);
    in.D(&s->as_min_beam_low);
    for (int i = 0; i < 4; ++i) {
      D(&s->gamma_c[i]);
      D(&s->gamma_s[i]);
    }
    in.I(&s->option_v7);
    in.I(&s->variant);
    in.D(s->joint_nu, 4);
    D(&s->alpha_lcc);
    D(&s->alpha_lct);
  }
  if (v >= 8) {
    in.I(&s->hsc_class_fi);
    in.D(&s->k_fi_col);
  }
  if (v >= 9) D(&s->gamma_ce);
  if (v >= 10) in.D(&s->k_fi_beam);
  if (v >= 11) {
    in.I(&s->mode_lambda_lim);
    in.D(&s->lambda_lim_coef);
  }
  if (v >= 12) in.D(&s->param_v12);
  if (!in.ok) return false;
  // Version 13 has read the two factors above and still gets 1.0, so version 14 is the first whose
  // own values count. Neither of the two versions adds a part.
  if (v <= 13) {
    s->gamma_c_sls = 1.0;
    s->gamma_s_sls = 1.0;
  }

  if (v >= 15) {
    for (double* d : {&s->alpha_cc_br, &s->alpha_ct_br, &s->c_rdc_br, &s->v_min_coef_br,
                      &s->k1_shear_br, &s->cot_min_br, &s->cot_max_br, &s->alpha_cw_br,
                      &s->nu1_br, &s->k1_fat_br, &s->as_min_col_br, &s->as_min_col_low_br})
      D(d);
    in.I(&s->mode_as_min_col_br);
    in.I(&s->mode_v_min_br);
    in.I(&s->mode_nu1_br);
  } else if (s->variant != 0) {
    Set_German_Bridge_Values(s);
  }
  if (!in.ok) return false;

  if (v >= 16) {
    for (double* d : {&s->stress_k1, &s->stress_k2, &s->stress_k3, &s->stress_k4, &s->stress_k5})
      in.D(d);
  } else if (s->variant != 0) {
    s->stress_k1 = 0.6;
    s->stress_k2 = 0.45;
    s->stress_k3 = 0.8;
    s->stress_k4 = 1.0;
    s->stress_k5 = 0.65;
  }
  if (!in.ok) return false;

  if (v >= 17) {
    for (int i = 0; i < 4; ++i) {
      D(&s->gamma_c_br[i]);
      D(&s->gamma_s_br[i]);
    }
    for (double* d : {&s->r_sup_pre, &s->r_inf_pre, &s->r_sup_post, &s->r_inf_post}) in.D(d);
  } else {
    // The index is the design situation: permanent, fatigue, earthquake, accidental, the order in
    // which the list names them. Only the last one differs by variant, 1.3 against 1.2 for
    // concrete.
    const double accidental = s->variant != 0 ? 1.3 : 1.2;
    const double gc[4] = {1.5, 1.5, 1.5, accidental};
    const double gs[4] = {1.15, 1.15, 1.15, 1.0};
    for (int i = 0; i < 4; ++i) {
      s->gamma_c_br[i] = gc[i];
      s->gamma_s_br[i] = gs[i];
    }
    // Blocks before the scatter factors carried none for the recommended
    // rules.
    const bool german = s->variant != 0;
    // 1.0 means no scatter. Under the German rules a prestressing force of 1000 kN with subsequent
    // bond ranges from 900 to 1100 kN.
    s->r_sup_pre = german ? 1.05 : 1.0;
    s->r_sup_post = german ? 1.10 : 1.0;
    s->r_inf_pre = german ? 0.95 : 1.0;
    s->r_inf_post = german ? 0.90 : 1.0;
  }
  if (v >= 18) in.D(&s->theta0_inv);
  return in.ok;
}

}  // namespace

// Writes the values in the order in which Read_Block takes them; a change to one needs the same
// change in the other. The "#EC2" mark itself is not written here. %lf keeps six decimals, so
// anything finer is lost.
void Write_EC2_Params(FILE* f, const EC2_Params* s) {
  if (!f || !s) return;
  std::fprintf(f, " %d %d %d %d %d %d %d %d %d %lf %lf %lf %lf %lf\n", s->mode_redis_k2,
               s->mode_redis_k4, s->mode_as_min_beam, s->mode_v_min, s->mode_nu_v, s->mode_v_lmin,
               s->mode_nu_l, s->mode_nu1, s->mode_rho_w_min, s->dc_dev, s->dc_dur_st,
               s->dc_dur_add, s->gamma_f_fat, s->alpha_ct);
  std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf\n", s->as_min_beam, s->rho_w_min_coef,
               s->cot_tf_tens, s->cot_tf_comp, s->redis_k1, s->redis_k2, s->redis_k3, s->redis_k4);
  std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", s->redis_k5, s->redis_k6, s->nu_t,
               s->c_rdc, s->v_min_coef, s->k1_shear, s->nu_v, s->c_lrdc, s->v_lmin_coef, s->k_l1);
  std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", s->nu_l_v, s->cot_min, s->cot_max,
               s->param_v0, s->nu1, s->alpha_cw, s->k_flange, s->k1_fat, s->k3_crack, s->k4_crack);
  for (int i = 0; i < 4; ++i) std::fprintf(f, " %lf %lf", s->joint_c[i], s->joint_mu[i]);
  std::fprintf(f, "\n");
  for (double d : s->c_min_dur) std::fprintf(f, " %lf", d);
  std::fprintf(f, "\n");
  for (double d : s->dc_dur_gamma) std::fprintf(f, " %lf", d);
  std::fprintf(f, "\n");
  // The number must stand for a version that has all the parts written below. It must also be
  // above 6: v_min_coef already contains the factor 1.5 in memory and would be multiplied again on
  // the next read.
  std::fprintf(f, " %d\n", kEc2BlockVersion);
  std::fprintf(f, " %d %lf %lf\n", s->mode_nu1_l, s->nu1_l, s->param_v1);
  std::fprintf(f, " %d %lf %d %lf\n", s->mode_as_min_col, s->as_min_col, s->mode_as_vmin_wall,
               s->as_vmin_wall);
  std::fprintf(f, " %d %lf %d\n", s->conductivity_mode, s->conductivity_x, s->steel_class_fi);
  for (double d : s->k_span) std::fprintf(f, " %lf", d);
  std::fprintf(f, "\n");
  std::fprintf(f, " %lf %lf %lf\n", s->alpha_cc, s->alpha_cc_pl, s->alpha_ct_pl);
  std::fprintf(f, " %lf\n", s->k_p);
  std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf\n", s->beta1, s->nu_l_t, s->k1_spacing,
               s->beta2, s->gamma_c_sls, s->gamma_s_sls, s->as_min_col_low, s->as_min_beam_low);
  for (int i = 0; i < 4; ++i) std::fprintf(f, " %lf %lf", s->gamma_c[i], s->gamma_s[i]);
  std::fprintf(f, "\n");
  std::fprintf(f, " %d %d\n", s->option_v7, s->variant);
  for (double d : s->joint_nu) std::fprintf(f, " %lf", d);
  std::fprintf(f, "\n");
  std::fprintf(f, " %lf %lf\n", s->alpha_lcc, s->alpha_lct);
  std::fprintf(f, " %d %lf\n", s->hsc_class_fi, s->k_fi_col);
  std::fprintf(f, " %lf\n", s->gamma_ce);
  std::fprintf(f, " %lf\n", s->k_fi_beam);
  std::fprintf(f, " %d %lf\n", s->mode_lambda_lim, s->lambda_lim_coef);
  std::fprintf(f, " %lf\n", s->param_v12);
  std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", s->alpha_cc_br,
               s->alpha_ct_br, s->c_rdc_br, s->v_min_coef_br, s->k1_shear_br, s->cot_min_br,
               s->cot_max_br, s->alpha_cw_br, s->nu1_br, s->k1_fat_br, s->as_min_col_br,
               s->as_min_col_low_br);
  std::fprintf(f, " %d %d %d\n", s->mode_as_min_col_br, s->mode_v_min_br, s->mode_nu1_br);
  std::fprintf(f, " %lf  %lf  %lf  %lf %lf\n", s->stress_k1, s->stress_k2, s->stress_k3,
               s->stress_k4, s->stress_k5);
  for (int i = 0; i < 4; ++i) std::fprintf(f, " %lf %lf", s->gamma_c_br[i], s->gamma_s_br[i]);
  std::fprintf(f, "\n");
  std::fprintf(f, " %lf %lf %lf %lf\n", s->r_sup_pre, s->r_inf_pre, s->r_sup_post, s->r_inf_post);
  std::fprintf(f, " %lf\n", s->theta0_inv);
}

// The defaults go in first because Read_Block fills only what the block's version has. After a
// failed read version is 0, Check_EC2_Params is not run, and the values stored before the failure
// remain. Without a file or a set nothing is touched.
void Read_EC2_Params(FILE* f, EC2_Params* s) {
  if (!f || !s) return;
  Init_EC2_Params(s);
  s->version = 0;
  int v = 0;
  if (!Read_Block(f, s, &v)) {
    s->version = 0;
    return;
  }
  if (v != 0) s->version = v;
  Check_EC2_Params(s, 0);
}
