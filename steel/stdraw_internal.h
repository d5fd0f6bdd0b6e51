// Process-wide state of the section drawings: the colour sets, the drawing
// buffer and the print drawing height, one record with its reset for tests.
// Not for other folders.
#pragma once

#include "steel/stdraw.h"

namespace stdraw_internal {

struct DrawState {
  Steel_Screen_Colour_Set screen{};
  Steel_Print_Colour_Set print{};
  int buffer[1000] = {};
  int buffer_last = -1;
  int print_height = 5;
  // The bolt group values of the last calculation.
  double group_ys = 0, group_zs = 0, group_a = 0, group_szz = 0, group_syy = 0, group_ip = 0;
  void Reset();
};

DrawState& State();

}  // namespace stdraw_internal
