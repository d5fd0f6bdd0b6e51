// Rounding to decimals, the program's one way of cutting a result to n
// decimals before it is compared, stored or printed. It lives in the tool
// library so that every folder can use it; material/ctools.h offers it with
// the other numeric helpers.
//
//   Round_Value   x to n decimals, halves towards plus infinity
#pragma once

// x rounded to n decimals as floor(x·10^n + 0.5) / 10^n, the product kept in
// extended precision (halves go up: 2.5 gives 3, -2.5 gives -2). A negative
// n counts as 0; above 13 decimals the value goes through its printed text.
double Round_Value(double x, int n);
