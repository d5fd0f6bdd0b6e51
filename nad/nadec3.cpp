#include "nad/nadec3.h"

EC3_1_Params* Init_EC3_1_Params(EC3_1_Params* set) {
  if (set) *set = EC3_1_Params{};
  return set;
}

EC3_1_Params* Init_EC3_1_Params_Variant1(EC3_1_Params* set) {
  if (set) *set = EC3_1_Params{1.0, 1.1, 1.25};
  return set;
}
