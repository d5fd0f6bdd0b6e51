// Test helpers of the pile sections: a steel section record of a given shape
// and dimensions, and how often a text stands in written bytes.
#pragma once

#include <string>

#include "pfahl1/pfahl.h"
#include "pfahl1/pfhquer.h"

namespace pfh_testing {

// A parametric steel section: shape kind, height, width and the thicknesses
// in dimensions 5 and 6 (mm), optionally with a closed foot.
inline PfhStahlProfil Section(int kind, double h, double b, double t5, double t6, int closed = 0) {
  PfhStahlProfil s{};
  Init_Pfh_Stahlprofil(&s);
  s.typed = 0;
  s.shape_kind = kind;
  s.dimensions[0] = h;
  s.dimensions[1] = b;
  s.dimensions[5] = t5;
  s.dimensions[6] = t6;
  s.closed_foot = closed;
  return s;
}

// How often text stands in bytes (overlapping places count).
inline int Count(const std::string& bytes, const std::string& text) {
  int n = 0;
  for (size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + 1)) ++n;
  return n;
}

}  // namespace pfh_testing
