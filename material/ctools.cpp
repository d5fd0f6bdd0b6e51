#include "material/ctools.h"

#include <cmath>

double Round_Value(double x, int n) {
  double f = std::pow(10.0, n);
  return std::floor(x * f + 0.5) / f;
}
