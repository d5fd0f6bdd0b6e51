#include "itools/rounding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

// Round_Value keeps x·10^n + 0.5 in at least 64 mantissa bits, so that a
// stored value just below a half (0.15 is 0.14999999999999999445) is not
// pushed onto the half by the rounding of the product.
static_assert(std::numeric_limits<long double>::digits >= 64,
              "Round_Value needs an extended-precision long double");

namespace {

constexpr double kPowersOfTen[19] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                     1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
constexpr int kMaxTableDecimals = 13;

// More than 13 decimals: print with n decimals and read the text back. The
// small addition lifts values that lie just below a printed half.
double Round_Value_By_Text(double x, int n) {
  char format[56];
  char number[200];
  std::snprintf(format, sizeof format, "%%.%dlf", n);
  const int length = std::snprintf(number, sizeof number, format, x + std::pow(10.0, -n - 6));
  // Too long to print means too large to have anything left to cut at n
  // decimals (about 1e183 at n = 14).
  if (length < 0 || length >= static_cast<int>(sizeof number)) return x;
  return std::strtod(number, nullptr);
}

}  // namespace

double Round_Value(double x, int n) {
  if (n < 0) n = 0;
  if (n > kMaxTableDecimals) return Round_Value_By_Text(x, n);
  const long double power = kPowersOfTen[n];
  const long double whole = std::floor(static_cast<long double>(x) * power + 0.5L);
  // Dividing two exact doubles gives the double nearest to the decimal, the
  // same one the compiler makes of the literal; a long double quotient
  // rounded again to double would miss it now and then.
  if (std::fabs(whole) <= 9007199254740992.0L) {
    return static_cast<double>(whole) / kPowersOfTen[n];
  }
  return static_cast<double>(whole / power);
}

