/*
 * Fills, copies, compares and checks the EN 1992 parameter set. Init_EC2_Params clears a set and
 * writes the recommended values, while Set_German_Values overwrites fields in place and so leaves
 * some as they were. The set of the built-in German annex is loaded once into g_germany and copied
 * out from there. Comparison and check walk the parameters as one array of doubles starting at
 * c_min_dur, so both depend on the field order of EC2_Params.
 */
#include "nad/nadec2.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "nad/nadfile.h"
#include "nad/nadscan.h"
#include "nad/normflag.h"
#include "platform/vukstate.h"

// Callers index the set as doubles: γc must start at entry 49, γs at 53.
static_assert(offsetof(EC2_Params, gamma_c) == 49 * sizeof(double));
// With 4-byte ints, the two ints and three name arrays take 8 + 60 + 44 + 84 = 196 bytes, padded
// to 200, or 25 doubles. Two arrays of 12 then bring γc to entry 49, and its four values bring γs
// to 53. A longer name or a new field ahead of them can shift both.
static_assert(offsetof(EC2_Params, gamma_s) == 53 * sizeof(double));

namespace {

// The parameters from c_min_dur to r_inf_post lie back to back.
constexpr int kParameterCount =
    static_cast<int>((offsetof(EC2_Params, r_inf_post) - offsetof(EC2_Params, c_min_dur)) /
                         sizeof(double) +
                     1);
// A double added to or taken from the run stops the build here, a reminder that the loops over
// kParameterCount and the entry numbers depend on it.
static_assert(kParameterCount == 134);

// The built-in annex "Deutschland" as read once for Init_EC2_Params_Deutschland.
struct Ec2_Germany_State {
  bool loaded = false;
  EC2_Params set;
  void Reset() { *this = Ec2_Germany_State{}; }
} g_germany;

// Lets a state reset drop the cached annex; the next Init_EC2_Params_Deutschland then loads it
// again.
const int kNadec2Registered = Register_State_Reset([] { g_germany.Reset(); });

// N is deduced from both arguments, so a braced list whose length differs from the array does not
// compile, instead of leaving the tail unset.
template <int N>
void Set(double (&to)[N], const double (&from)[N]) {
  for (int i = 0; i < N; ++i) to[i] = from[i];
}

void Set_Situation_Names(EC2_Params* set) {
  static const char* const kSituations[4] = {"ständig/veränderlich", "Ermüdung", "Erdbeben",
                                             "außergewöhnlich"};
  for (int i = 0; i < 4; ++i) std::strcpy(set->situation_names[i], kSituations[i]);
}

void Set_Names(EC2_Params* set) {
  static const char* const kExposure[12] = {"---", "X0 ", "XC1", "XC2", "XC3", "XC4",
                                            "XD1", "XD2", "XD3", "XS1", "XS2", "XS3"};
  static const char* const kJoints[4] = {"verzahnt", "rau", "glatt", "sehr glatt"};
  for (int i = 0; i < 12; ++i) std::strcpy(set->exposure_names[i], kExposure[i]);
  for (int i = 0; i < 4; ++i) std::strcpy(set->joint_names[i], kJoints[i]);
  Set_Situation_Names(set);
}

// The German annex's values (DIN EN 1992-1-1/NA, DIN EN 1992-2/NA); the
// prestress scatter factors and the bridge stress limits stay as they are.
void Set_German_Values(EC2_Params* s) {
  Set_Names(s);
  Set(s->c_min_dur, {0, 0, 1, 2, 2, 2.5, 4, 4, 4, 4, 4, 4});
  Set(s->dc_dur_gamma, {0, 0, 0, 0, 0, 0, 1, 0.5, 0, 1, 0.5, 0});
  Set(s->gamma_c, {1.5, 1.5, 1.5, 1.3});
  Set(s->gamma_s, {1.15, 1.15, 1.15, 1.0});
  Set(s->gamma_c_br, {1.5, 1.5, 1.5, 1.3});
  Set(s->gamma_s_br, {1.15, 1.15, 1.15, 1.0});
  s->gamma_c_sls = 1;
  s->gamma_s_sls = 1;
  s->dc_dev = 1.5;
  s->dc_dur_st = 0;
  s->dc_dur_add = 0;
  s->alpha_cc = 0.85;
  s->alpha_ct = 1;
  // NA 12.3.1(1); 0.85 and 1 would be less safe than the annex.
  s->alpha_cc_pl = 0.7;
  s->alpha_ct_pl = 0.7;
  s->alpha_lcc = 0.75;
  s->alpha_lct = 1;
  s->gamma_ce = 1.5;
  s->as_min_beam = 1;
  s->as_min_col = 0.15;
  s->as_vmin_wall = 0.0015;
  s->as_min_beam_low = 0;
  s->as_min_col_low = 0;
  s->redis_k1 = 0.64;
  s->redis_k2 = 0.8;
  s->redis_k3 = 0.72;
  s->redis_k4 = 0.8;
  s->redis_k5 = 0.7;
  s->redis_k6 = 0.85;
  s->param_v12 = 0.8;
  s->c_rdc = 0.15;
  // NA 6.2.2(1): κ1 depends on the depth (0.0525 up to 600 mm, 0.0375 above
  // 800 mm); the shear design applies that rule itself under the German
  // rules, so the set holds no coefficient.
  s->v_min_coef = 0;
  s->k1_shear = 0.12;
  // NA 6.2.2(6) and 6.3.2(4): fixed factors (ν2 for high strengths is the
  // shear design's), so their mode is 1.
  s->nu_v = 0.675;
  s->nu_t = 0.525;
  s->c_lrdc = 0.15;
  s->v_lmin_coef = 0;  // NA 11.6.1(1): as for normal concrete
  s->k_l1 = 0.12;
  s->nu_l_v = 0.75;
  s->nu_l_t = 0.75;
  // NA 6.2.3(2): cot θ ≥ 1 for vertical stirrups (0.58 only for inclined
  // ones, which the shear design knows); NA 6.2.3(3): ν1 = 0.75·ν2.
  s->cot_min = 1;
  s->cot_max = 3;
  s->nu1 = 0.75;
  s->nu1_l = 0.75;
  s->alpha_cw = 1;
  s->k_flange = 0;
  // The flag is read at the moment of filling: a set filled earlier keeps its joint coefficients
  // when the edition changes later.
  if (Get_Norm_Edition_Flag() == 1) {
    // The older edition of the joint rules.
    Set(s->joint_c, {2.4, 2, 1.4, 0});
    Set(s->joint_mu, {1, 0.7, 0.6, 0.5});
    Set(s->joint_nu, {0.75, 0.75, 0.75, 0.75});
  } else {
    Set(s->joint_c, {0.5, 0.4, 0.2, 0});
    Set(s->joint_mu, {0.9, 0.7, 0.6, 0.5});
    Set(s->joint_nu, {0.7, 0.5, 0.2, 0});
  }
  s->rho_w_min_coef = 0.16;
  s->cot_tf_tens = 1;
  s->cot_tf_comp = 1.2;
  s->k_p = 1;
  s->k3_crack = 0;
  s->k4_crack = 1.0 / 3.6;
  s->k1_fat = 1;
  s->gamma_f_fat = 1;
  Set(s->k_span, {1, 0.8, 0.6, 0.7, 2.4});
  s->k1_spacing = 1;
  s->beta1 = 0.25;
  s->beta2 = 0.25;
  s->theta0_inv = 200;
  s->conductivity_x = 0;
  s->k_fi_col = 1;
  s->k_fi_beam = 1;
  s->lambda_lim_coef = 16;
  // A mode decides how its coefficient is used, so the two change together: redis_k2 = 0.8 is the
  // final value under mode 1, but under mode 2 it would be multiplied by 0.6 + 0.0014/εcu2.
  s->mode_as_min_beam = 2;
  s->mode_as_min_col = 2;
  s->mode_as_vmin_wall = 2;
  s->mode_redis_k2 = 1;
  s->mode_redis_k4 = 1;
  s->mode_v_min = 2;
  s->mode_nu_v = 1;
  s->mode_v_lmin = 2;
  s->mode_nu_l = 2;
  s->mode_nu1 = 1;
  s->mode_nu1_l = 2;
  s->mode_rho_w_min = 2;
  s->conductivity_mode = 1;
  s->steel_class_fi = 0;
  s->hsc_class_fi = 1;
  s->mode_lambda_lim = 2;
  // The bridge values follow the building values.
  s->alpha_cc_br = s->alpha_cc;
  s->alpha_ct_br = s->alpha_ct;
  s->c_rdc_br = s->c_rdc;
  s->v_min_coef_br = s->v_min_coef;
  s->k1_shear_br = s->k1_shear;
  s->cot_min_br = s->cot_min;
  s->cot_max_br = s->cot_max;
  s->alpha_cw_br = s->alpha_cw;
  s->nu1_br = s->nu1;
  s->k1_fat_br = 1;
  s->as_min_col_br = s->as_min_col;
  s->as_min_col_low_br = s->as_min_col_low;
  s->mode_as_min_col_br = s->mode_as_min_col;
  s->mode_v_min_br = s->mode_v_min;
  s->mode_nu1_br = s->mode_nu1;
}

const double* Parameters(const EC2_Params* s) { return &s->c_min_dur[0]; }

// One code of the check: counted when outside [low, low + span), reset with
// repair.
int Check_Code(int* code, int low, int span, int reset, int repair) {
  // The unsigned cast folds both bounds into one test. With low 1 and span 2, code 0 gives -1, a
  // huge unsigned number, and code 3 gives 2; both fail, while 1 and 2 pass.
  if (static_cast<unsigned>(*code - low) < static_cast<unsigned>(span)) return 0;
  if (repair) *code = reset;
  return 1;
}

}  // namespace

void Init_EC2_Params(EC2_Params* s) {
  (void)kNadec2Registered;
  if (!s) return;
  *s = EC2_Params{};
  Set_Names(s);
  // Entries follow the order of exposure_names: index 2 is XC1 with 1.5 cm.
  Set(s->c_min_dur, {0, 1, 1.5, 2.5, 2.5, 3, 3.5, 4, 4.5, 3.5, 4, 4.5});
  Set(s->gamma_c, {1.5, 1.5, 1.5, 1.2});
  Set(s->gamma_s, {1.15, 1.15, 1.15, 1.0});
  Set(s->gamma_c_br, {1.5, 1.5, 1.5, 1.2});
  Set(s->gamma_s_br, {1.15, 1.15, 1.15, 1.0});
  s->gamma_c_sls = 1;
  s->gamma_s_sls = 1;
  s->dc_dev = 1;
  s->alpha_cc = 1;
  s->alpha_ct = 1;
  s->alpha_cc_pl = 0.8;
  s->alpha_ct_pl = 0.8;
  s->alpha_lcc = 0.85;
  s->alpha_lct = 0.85;
  s->gamma_ce = 1.2;
  s->as_min_beam = 0.26;
  s->as_min_col = 0.1;
  s->as_vmin_wall = 0.002;
  s->as_min_beam_low = 0.0013;
  s->as_min_col_low = 0.002;
  s->redis_k1 = 0.44;
  s->redis_k2 = 1.25;
  s->redis_k3 = 0.54;
  s->redis_k4 = 1.25;
  s->redis_k5 = 0.7;
  s->redis_k6 = 0.8;
  s->param_v12 = 0.7;
  s->c_rdc = 0.18;
  s->v_min_coef = 0.0525;
  s->k1_shear = 0.15;
  s->nu_v = 0.6;
  s->nu_t = 0.6;
  s->c_lrdc = 0.15;
  s->v_lmin_coef = 0.042;
  s->k_l1 = 0.15;
  s->nu_l_v = 0.5;
  s->nu_l_t = 0.5;
  s->cot_min = 1;
  s->cot_max = 2.5;
  s->nu1 = 0.6;
  s->nu1_l = 0.5;
  s->alpha_cw = 1;
  s->k_flange = 0.4;
  Set(s->joint_c, {0.5, 0.4, 0.2, 0.05});
  Set(s->joint_mu, {0.9, 0.7, 0.6, 0.5});
  Set(s->joint_nu, {0.6, 0.6, 0.6, 0.6});
  s->rho_w_min_coef = 0.08;
  s->cot_tf_tens = 1;
  s->cot_tf_comp = 1.2;
  s->k_p = 1.5;
  s->k3_crack = 3.4;
  s->k4_crack = 0.425;
  s->k1_fat = 0.85;
  s->gamma_f_fat = 1;
  Set(s->k_span, {1, 1.3, 1.5, 1.2, 0.4});
  s->k1_spacing = 1;
  s->beta1 = 0.15;
  s->beta2 = 0.25;
  s->theta0_inv = 200;
  s->conductivity_x = 0.5;
  s->k_fi_col = 1.1;
  s->k_fi_beam = 0.95;
  s->lambda_lim_coef = 10.78;
  s->alpha_cc_br = 0.85;
  s->alpha_ct_br = 1;
  s->c_rdc_br = 0.18;
  s->v_min_coef_br = 0.0525;
  s->k1_shear_br = 0.15;
  s->cot_min_br = 1;
  s->cot_max_br = 2.5;
  s->alpha_cw_br = 1;
  s->nu1_br = 0.6;
  s->k1_fat_br = 0.85;
  // The five stress limits and the four r_ factors below are not touched by Set_German_Values, so
  // a set filled by that function keeps whatever it held in them.
  s->stress_k1 = 0.6;
  s->stress_k2 = 0.45;
  s->stress_k3 = 0.8;
  s->stress_k4 = 1;
  s->stress_k5 = 0.65;
  s->as_min_col_br = 0.1;
  s->as_min_col_low_br = 0.002;
  s->r_sup_pre = 1.05;
  s->r_sup_post = 1.1;
  s->r_inf_pre = 0.95;
  s->r_inf_post = 0.9;
  s->mode_as_min_beam = s->mode_as_min_col = s->mode_as_vmin_wall = 2;
  s->mode_redis_k2 = s->mode_redis_k4 = s->mode_v_min = s->mode_nu_v = 2;
  s->mode_v_lmin = s->mode_nu_l = s->mode_nu1 = s->mode_nu1_l = s->mode_rho_w_min = 2;
  s->conductivity_mode = 1;
  s->steel_class_fi = 0;
  s->hsc_class_fi = 1;
  s->mode_lambda_lim = 2;
  s->mode_as_min_col_br = s->mode_v_min_br = s->mode_nu1_br = 2;
}

int Init_EC2_Params_By_Norm(int norm, EC2_Params* set) {
  if (!set) return 0;
  if (norm == 4 || norm == 21) {
    Init_EC2_Params(set);
    return 1;
  }
  // The variant stays 0 although the values are German, so Check_EC2_Params does not force the
  // fire factors; Set_German_Values makes them 1 itself.
  set->option_v7 = 0;
  set->variant = 0;
  set->version = 1;
  set->param_v1 = 0;
  set->param_v0 = 0;
  Set_German_Values(set);
  return 1;
}

void Init_EC2_Params_Deutschland(EC2_Params* set) {
  if (!set) return;
  if (!g_germany.loaded) {
    Init_EC2_Params(set);
    NadRecord germany;
    Init_NAD_Record_Sets(&germany);
    Load_NAD(0, "Deutschland", &germany);
    g_germany.set = germany.ec2;
    // Set whatever Load_NAD returns, so the file is tried once and not again until a state reset.
    g_germany.loaded = true;
  }
  Copy_EC2_Params(set, &g_germany.set);
}

void Set_EC2_Params_Variant(EC2_Params* set, int variant) {
  if (set) set->variant = variant;
}

void Copy_EC2_Params(EC2_Params* to, const EC2_Params* from) {
  if (!to || !from || to == from) return;
  // The struct assignment overwrites everything, so the three fields that stay with the
  // destination are saved first. A destination of version 0 therefore remains at 0 after the copy,
  // and Compare_EC2_Params still takes it as equal to any set.
  const int version = to->version;
  const double v1 = to->param_v1, v0 = to->param_v0;
  *to = *from;
  to->version = version;
  to->param_v1 = v1;
  to->param_v0 = v0;
}

int Compare_EC2_Params(const EC2_Params* a, const EC2_Params* b) {
  if (!a || !b) return 1;
  // Has to precede the other tests: a set of version 0 counts as equal even when its variant
  // differs.
  if (a->version < 1 || b->version < 1) return 0;
  if (a->variant != b->variant) return 1;
  // The codes from mode_as_min_beam to mode_nu1_br are walked as one array of ints. A code outside
  // that run needs its own comparison, as option_v7 has below.
  const int* ia = &a->mode_as_min_beam;
  const int* ib = &b->mode_as_min_beam;
  constexpr int kCodes =
      static_cast<int>((offsetof(EC2_Params, mode_nu1_br) - offsetof(EC2_Params, mode_as_min_beam)) /
                           sizeof(int) +
                       1);
  for (int i = 0; i < kCodes; ++i)
    if (ia[i] != ib[i]) return 1;
  if (a->option_v7 != b->option_v7) return 1;
  const double* da = Parameters(a);
  const double* db = Parameters(b);
  // The tolerance is absolute: 1.5 and 1.50005 agree, 1.5 and 1.5002 differ.
  for (int i = 0; i < kParameterCount; ++i)
    if (std::fabs(da[i] - db[i]) > 0.0001) return 1;
  return 0;
}

// Compares addresses, not values, so d must point into this very set. A pointer into a copy gives
// false, and EC2_Parameter_Range would then return the general range.
bool Is_EC2_Alpha(const EC2_Params* s, const double* d) {
  for (const double* a : {&s->alpha_cc, &s->alpha_ct, &s->alpha_cc_pl, &s->alpha_ct_pl, &s->alpha_lcc,
                          &s->alpha_lct, &s->alpha_cc_br, &s->alpha_ct_br})
    if (d == a) return true;
  return false;
}

bool Is_EC2_Material_Factor(const EC2_Params* s, const double* d) {
  for (int i = 0; i < 4; ++i)
    if (d == &s->gamma_c[i] || d == &s->gamma_s[i] || d == &s->gamma_c_br[i] || d == &s->gamma_s_br[i]) return true;
  return d == &s->gamma_c_sls || d == &s->gamma_s_sls || d == &s->gamma_ce;
}

// Only the α values are capped at 1; material factors share the general upper limit. A zero
// alpha_cc is out of range because its lower bound is 1e-9, while a zero v_min_coef is allowed.
void EC2_Parameter_Range(const EC2_Params* s, const double* d, double* low, double* high) {
  *low = Is_EC2_Alpha(s, d) ? kEc2Alpha_Min : Is_EC2_Material_Factor(s, d) ? kNadMaterialFactorMin : 0.0;
  *high = Is_EC2_Alpha(s, d) ? 1.0 : kEc2Parameter_Max;
}

int Check_EC2_Params(EC2_Params* s, int repair) {
  if (!s) return 0;
  int bad = 0;
  // Same layout as s, so index i finds the matching recommended value. The annex in s plays no
  // part: a bad alpha_cc is repaired to 1, not to the German 0.85.
  EC2_Params recommended;
  Init_EC2_Params(&recommended);
  double* values = &s->c_min_dur[0];
  for (int i = 0; i < kParameterCount; ++i) {
    double& v = values[i];
    double low, high;
    EC2_Parameter_Range(s, &v, &low, &high);
    if (std::isfinite(v) && v >= low && v <= high) continue;
    ++bad;
    if (repair) v = Parameters(&recommended)[i];
  }
  // Happens without repair too and after the range loop, so a k_fi_col of 1.1 becomes 1 without
  // adding to the count.
  if (s->variant != 0) {
    s->k_fi_col = 1.0;
    s->k_fi_beam = 1.0;
  }
  int* const modes[] = {&s->mode_redis_k2,    &s->mode_redis_k4, &s->mode_as_min_beam,
                        &s->mode_as_min_col,  &s->mode_as_min_col_br, &s->mode_as_vmin_wall,
                        &s->mode_v_min,       &s->mode_v_min_br, &s->mode_nu_v,
                        &s->mode_v_lmin,      &s->mode_nu_l,     &s->mode_nu1_br,
                        &s->mode_nu1,         &s->mode_nu1_l,    &s->mode_rho_w_min};
  // Each of these must be 1 or 2, so a set that was only zero-initialised adds fifteen here.
  for (int* m : modes) bad += Check_Code(m, 1, 2, 2, repair);
  bad += Check_Code(&s->steel_class_fi, 0, 2, 0, repair);
  // The third argument is a number of codes, not an upper bound: 0 and 3 accept 0 to 2, while 1
  // and 3 in the next call accept 1 to 3.
  bad += Check_Code(&s->option_v7, 0, 3, 1, repair);
  bad += Check_Code(&s->hsc_class_fi, 1, 3, 1, repair);
  bad += Check_Code(&s->mode_lambda_lim, 1, 2, 2, repair);
  return bad;
}
