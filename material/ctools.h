// Numeric helpers: rounding and interpolation.
#pragma once

// x rounded to n decimals as floor(x * 10^n + 0.5) / 10^n (halves go up).
double Round_Value(double x, int n);
