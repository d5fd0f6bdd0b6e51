// The rolled I of the thin-walled tests and benchmarks, without fillets:
// h 30, b 15, web s 0.71, flanges t 1.07 cm by default; six nodes, five
// lines, each flange two lines meeting at the web; the outer corner of the
// box at the origin.
#pragma once

#include "tarvextr/thinwall/dwqb.h"

namespace dwqb_testing {

inline void Build_I(double h = 30, double b = 15, double s = 0.71, double t = 1.07) {
  Reset_DWQB();
  Add_DWQB_Node(1, 0, t / 2 - h);
  Add_DWQB_Node(2, -b / 2, t / 2 - h);
  Add_DWQB_Node(3, -b, t / 2 - h);
  Add_DWQB_Node(4, 0, -t / 2);
  Add_DWQB_Node(5, -b / 2, -t / 2);
  Add_DWQB_Node(6, -b, -t / 2);
  Add_DWQB_Line_T(1, 1, 2, t);
  Add_DWQB_Line_T(2, 3, 2, t);
  Add_DWQB_Line_T(3, 2, 5, s);
  Add_DWQB_Line_T(4, 4, 5, t);
  Add_DWQB_Line_T(5, 6, 5, t);
}

}  // namespace dwqb_testing
