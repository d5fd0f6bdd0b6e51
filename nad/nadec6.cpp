#include "nad/nadec6.h"

EC6_Params* Init_EC6_Params(EC6_Params* set) {
  if (set) *set = EC6_Params{};
  return set;
}

EC6_Params* Init_EC6_Params_Variant1(EC6_Params* set) {
  if (set) *set = EC6_Params{1, 1.5, 1.3, 1.2, 1.0};
  return set;
}

void Set_EC6_Params_Variant(EC6_Params* set, int variant) {
  if (set) set->variant = variant;
}

void Write_EC6_Params(FILE*, const EC6_Params*) {}

void Read_EC6_Params(FILE*, EC6_Params*) {}
