#include "nad/nadec2.h"

#include <cstddef>
#include <cstring>

#include "nad/nadactive.h"
#include "platform/vukstate.h"

// Callers index the set as doubles: γc must start at entry 49, γs at 53.
static_assert(offsetof(EC2_Params, gamma_c) == 49 * sizeof(double));
static_assert(offsetof(EC2_Params, gamma_s) == 53 * sizeof(double));

namespace {

struct Nad_Ec2_State {
  EC2_Params active;
  void Reset() { active = EC2_Params{}; }
} g_ec2;

const int kRegistered = Register_State_Reset([] { g_ec2.Reset(); });

void Copy_Values(double* to, const double* from, int n) {
  for (int i = 0; i < n; ++i) to[i] = from[i];
}

// The values the German annex sets where they differ from the recommended.
void Apply_German_Annex(EC2_Params* set) {
  static const double kCMinDur[12] = {0, 0, 1, 2, 2, 2.5, 4, 4, 4, 4, 4, 4};
  static const double kDcDurGamma[12] = {0, 0, 0, 0, 0, 0, 1, 0.5, 0, 1, 0.5, 0};
  static const double kGammaC[4] = {1.5, 1.5, 1.5, 1.3};
  Copy_Values(set->c_min_dur, kCMinDur, 12);
  Copy_Values(set->dc_dur_gamma, kDcDurGamma, 12);
  Copy_Values(set->gamma_c, kGammaC, 4);
}

}  // namespace

void Init_EC2_Params(EC2_Params* set) {
  (void)kRegistered;
  if (!set) return;
  static const char* const kExposure[12] = {"---", "X0 ", "XC1", "XC2", "XC3", "XC4",
                                            "XD1", "XD2", "XD3", "XS1", "XS2", "XS3"};
  static const char* const kJoints[4] = {"verzahnt", "rau", "glatt", "sehr glatt"};
  static const char* const kSituations[4] = {"ständig/veränderlich", "Ermüdung", "Erdbeben",
                                             "außergewöhnlich"};
  static const double kCMinDur[12] = {0, 1, 1.5, 2.5, 2.5, 3, 3.5, 4, 4.5, 3.5, 4, 4.5};
  static const double kGammaC[4] = {1.5, 1.5, 1.5, 1.2};
  static const double kGammaS[4] = {1.15, 1.15, 1.15, 1.0};
  *set = EC2_Params{};
  for (int i = 0; i < 12; ++i) std::strcpy(set->exposure_names[i], kExposure[i]);
  for (int i = 0; i < 4; ++i) std::strcpy(set->joint_names[i], kJoints[i]);
  for (int i = 0; i < 4; ++i) std::strcpy(set->situation_names[i], kSituations[i]);
  Copy_Values(set->c_min_dur, kCMinDur, 12);
  Copy_Values(set->gamma_c, kGammaC, 4);
  Copy_Values(set->gamma_s, kGammaS, 4);
}

EC2_Params* Get_NAD_EC2() {
  Init_EC2_Params(&g_ec2.active);
  if (std::strcmp(Get_Active_NAD_Name(), "Deutschland") == 0) Apply_German_Annex(&g_ec2.active);
  return &g_ec2.active;
}
