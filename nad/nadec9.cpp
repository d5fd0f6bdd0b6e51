#include "nad/nadec9.h"

EC9_Params* Init_EC9_Params(EC9_Params* set) {
  if (set) *set = EC9_Params{};
  return set;
}

EC9_Params* Init_EC9_Params_Variant1(EC9_Params* set) {
  if (set) {
    *set = EC9_Params{};
    set->variant = 1;
  }
  return set;
}

void Set_EC9_Params_Variant(EC9_Params* set, int variant) {
  if (set) set->variant = variant;
}

int Write_EC9_Params(FILE* f, const EC9_Params* set) {
  if (!f || !set) return 0;
  return std::ferror(f) ? -1 : 0;
}

void Read_EC9_Params(FILE*, EC9_Params*) {}
