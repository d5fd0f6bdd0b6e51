#include "calcrun/res3d.h"

namespace {
constexpr int kNoValue = 8;
}  // namespace

long double Get_3D_Result_Value(int, int, int* state, int) {
  if (state) *state = kNoValue;
  return 0.0L;
}

int Write_3D_Result_Tables(FILE* file, int) { return file ? 1 : 0; }
