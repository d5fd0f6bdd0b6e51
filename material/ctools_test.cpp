// Checks of the numeric helpers against hand calculations and closed forms.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "material/ctools.h"

namespace ctools_test {

struct RoundCase {
  const char* name;
  double x;
  int n;
  double want;
};

// Exact comparison throughout: the result must be the very double the
// compiler makes of the decimal literal.
TEST(CtoolsRoundValue, Cases) {
  const RoundCase cases[] = {
      // 0.125 and 2.5 are exact in binary, so the half really is a half and
      // floor(x·10^n + 0.5) takes it towards plus infinity.
      {"exact half up", 0.125, 2, 0.13},
      {"negative exact half towards plus infinity", -0.125, 2, -0.12},
      {"2.5 to whole", 2.5, 0, 3.0},
      {"-2.5 to whole", -2.5, 0, -2.0},
      // 0.15 is stored as 0.149999999999999994449, so 1.5 - 5.6e-17 times 10:
      // with a 64-bit mantissa the product stays below 1.5 and floors to 1.
      // (A double product would round to exactly 1.5 and give 0.2.)
      {"0.15 is stored below the half", 0.15, 1, 0.1},
      // 1.005 is 1.00499999999999989342 in binary: the exact product
      // 100.4999999999999893 lies below the half.
      {"1.005 is stored below the half", 1.005, 2, 1.0},
      // -0.45 is -0.450000000000000011102, just past the half: down to -0.5,
      // where an exact -0.45 would go up to -0.4.
      {"-0.45 is stored beyond the half", -0.45, 1, -0.5},
      {"whole number unchanged", 123456789.0, 0, 123456789.0},
      {"negative whole number unchanged", -7.0, 0, -7.0},
      {"large whole number at 5 decimals", 1e15, 5, 1e15},
      {"plain rounding down", 3.14159, 3, 3.142},
      {"negative plain rounding", -3.14159, 2, -3.14},
      // 14 decimals go through the printed text: 0.12345678901234|5678.
      {"14 decimals up", 0.123456789012345678, 14, 0.12345678901235},
      {"14 decimals down", -1.000000000000004, 14, -1.0},
      {"too long to print stays", 1e200, 14, 1e200},
      {"negative decimals count as 0", 2.5, -1, 3.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Round_Value(c.x, c.n), c.want) << c.name;
  }
}

// A value printed with n decimals and read back must come out of Round_Value
// as the same double, also when nudged by 0.4 of the last decimal either way.
// The texts are built from integers, independent of any floating arithmetic.
TEST(CtoolsRoundValue, AgreesWithDecimalText) {
  for (int n = 0; n <= 6; ++n) {
    long long unit = 1;
    for (int i = 0; i < n; ++i) unit *= 10;
    const double nudge = 0.4 / static_cast<double>(unit);
    for (long long k = -40000; k <= 40000; k += 3) {
      const long long a = k < 0 ? -k : k;
      char text[64];
      if (n == 0) {
        std::snprintf(text, sizeof text, "%s%lld", k < 0 ? "-" : "", a);
      } else {
        std::snprintf(text, sizeof text, "%s%lld.%0*lld", k < 0 ? "-" : "", a / unit, n,
                      a % unit);
      }
      const double x = std::strtod(text, nullptr);
      ASSERT_EQ(Round_Value(x, n), x) << text << " at " << n;
      ASSERT_EQ(Round_Value(x + nudge, n), x) << text << " + 0.4 unit at " << n;
      ASSERT_EQ(Round_Value(x - nudge, n), x) << text << " - 0.4 unit at " << n;
    }
  }
}

struct StepCase {
  const char* name;
  double a;
  double step;
  double want;
};

TEST(CtoolsRoundToStep, Cases) {
  // |a|/step + 5/9 truncated: a remainder of 4/9 = 0.444.. of a step or more
  // rounds up. 1.445 and 1.444 are not exact in binary, but their errors
  // (about 1e-16) are far below their distance from the 4/9 threshold
  // (0.0056 and 0.0044 of a step), so the stored values round as written.
  const StepCase cases[] = {
      {"remainder 0.45 rounds up", 1.445, 0.1, 1.5},
      {"remainder 0.44 rounds down", 1.444, 0.1, 1.4},
      {"negative keeps its sign", -1.45, 0.1, -1.5},
      {"step 0 to whole, 0.45 up", 7.45, 0.0, 8.0},
      {"step 0 to whole, 0.3 down", 7.3, 0.0, 7.0},
      {"just below 4/9 down", 7.444, 0.0, 7.0},
      {"just above 4/9 up", 7.4445, 0.0, 8.0},
      {"step 0.5 down", 1.2, 0.5, 1.0},
      {"step 0.5 up", 1.23, 0.5, 1.5},
      {"zero", 0.0, 0.1, 0.0},
      {"beyond 32-bit steps", 3e9 + 0.5, 0.0, 3e9 + 1.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(Round_To_Step(c.a, c.step), c.want) << c.name;
  }
}

TEST(CtoolsSmallHelpers, ThresholdsAndZeroCases) {
  EXPECT_EQ(Sign_Of(5e-7), 0.0);
  EXPECT_EQ(Sign_Of(-5e-7), 0.0);
  EXPECT_EQ(Sign_Of(2e-6), 1.0);
  EXPECT_EQ(Sign_Of(-2e-6), -1.0);
  EXPECT_EQ(Mirror_Value(1.0, 3.0), 5.0);
  EXPECT_EQ(Cube(-2.0), -8.0);
  EXPECT_EQ(Distance_2D(1.0, 1.0, 4.0, 5.0), 5.0);  // 3-4-5 triangle
  EXPECT_EQ(Distance_2D(2.0, 2.0, 2.0, 2.0), 0.0);
  EXPECT_EQ(Power_Positive(-2.0, 2.0), 0.0);
  EXPECT_EQ(Power_Positive(0.0, 0.5), 0.0);
  EXPECT_EQ(Power_Positive(3.0, 2.0), 9.0);
  EXPECT_DOUBLE_EQ(Power_Positive(8.0, 1.0 / 3.0), 2.0);
  double a = 1.0, b = 2.0;
  Swap_Values(&a, &b);
  EXPECT_EQ(a, 2.0);
  EXPECT_EQ(b, 1.0);
}

TEST(CtoolsDigitCount, Cases) {
  const struct {
    const char* name;
    int a;
    int want;
  } cases[] = {
      {"zero", 0, 1},           {"nine", 9, 1},
      {"ten", 10, 2},           {"99", 99, 2},
      {"100", 100, 3},          {"999", 999, 3},
      {"1000", 1000, 4},        {"largest 9 digits", 999999999, 9},
      {"9 digits near the top", 999999995, 9},
      {"1e9", 1000000000, 10},  {"largest int", INT_MAX, 10},
      {"negative counts 1", -250, 1}, {"smallest int", INT_MIN, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Digit_Count(c.a), c.want) << c.name;
  }
}

TEST(CtoolsSelectDrawingScale, Cases) {
  const struct {
    const char* name;
    double a, b, c, d;
    int exact;
    double want;
  } cases[] = {
      {"250 % needs step 250", 250, 0, 100, 0, 0, 0.4},
      {"250 % exact", 250, 0, 100, 0, 1, 0.4},
      {"31 % takes the next five", 31, 0, 100, 0, 0, 100.0 / 35},
      {"2.5 % rounds up to step 3", 2.5, 0, 100, 0, 0, 100.0 / 3},
      {"12 % takes step 15", 12, 0, 100, 0, 0, 100.0 / 15},
      {"12 % exact", 12, 0, 100, 0, 1, 100.0 / 12},
      {"an excess of 0.0005 does not count", 12.0005, 0, 100, 0, 1, 100.0 / 12},
      {"an excess of 0.002 counts", 12.002, 0, 100, 0, 1, 100.0 / 13},
      {"the larger of both directions", 10, 30, 100, 100, 0, 100.0 / 30},
      {"second direction alone", 0, 5, 1, 100, 0, 100.0 / 5},
      {"small rooms do not count", 5, 5, 0.999, 0.5, 0, 100.0},
      {"empty drawing", 0, 0, 100, 100, 0, 100.0},
      {"empty drawing exact is full size", 0, 0, 100, 100, 1, 100.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(Select_Drawing_Scale(c.a, c.b, c.c, c.d, c.exact), c.want) << c.name;
  }
}

TEST(CtoolsQuadraticRoots, Cases) {
  const struct {
    const char* name;
    double p, q;
    int want;
    double x1, x2;
  } cases[] = {
      {"x² - 3x + 2 = (x-1)(x-2)", -3, 2, 0, 2, 1},
      {"x² + 2x + 1 double root", 2, 1, 0, -1, -1},
      {"x² - 4", 0, -4, 0, 2, -2},
      {"x² + 1 has none", 0, 1, 1, 0, 0},
  };
  for (const auto& c : cases) {
    double x1 = 99, x2 = 99;
    EXPECT_EQ(Quadratic_Roots(c.p, c.q, &x1, &x2), c.want) << c.name;
    EXPECT_DOUBLE_EQ(x1, c.x1) << c.name;
    EXPECT_DOUBLE_EQ(x2, c.x2) << c.name;
  }
}

TEST(CtoolsSimpsonIntegral, Cases) {
  const double ones[] = {1, 1, 1};
  const double cube3[] = {0, 1, 8};                  // x³ at 0, 1, 2
  const double cube5[] = {0, 0.125, 1, 3.375, 8};    // x³ at 0, 0.5, .. 2
  const double cube4[] = {0, 1, 8, 27};              // x³ at 0, 1, 2, 3
  const double cube6[] = {0, 1, 8, 27, 64, 125};     // x³ at 0 .. 5
  const double line2[] = {1, 3};                     // 1 + x at 0 and 2
  const double five[] = {5};
  const struct {
    const char* name;
    double a, b;
    int n;
    const double* f;
    double want;
  } cases[] = {
      {"constant 1 over [0, 2]", 0, 2, 3, ones, 2},
      // Simpson is exact for cubics: ∫0..2 x³ dx = 2⁴/4 = 4.
      {"cubic, two steps", 0, 2, 3, cube3, 4},
      {"cubic, four steps", 0, 2, 5, cube5, 4},
      // Odd number of steps: the 3/8 rule, also exact: ∫0..3 x³ = 81/4.
      {"cubic, three steps", 0, 3, 4, cube4, 20.25},
      // Simpson on two steps plus 3/8 on three: ∫0..5 x³ = 625/4.
      {"cubic, five steps", 0, 5, 6, cube6, 156.25},
      // Two values: the trapezoid, exact for a line: ∫0..2 (1 + x) = 4.
      {"line from two values", 0, 2, 2, line2, 4},
      {"one value counts as constant", 1, 3, 1, five, 10},
      {"reversed limits change the sign", 2, 0, 3, ones, -2},
      {"empty interval", 1, 1, 3, ones, 0},
      {"no values", 0, 2, 0, ones, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Simpson_Integral(c.a, c.b, c.n, c.f), c.want, 1e-12) << c.name;
  }
}

// A constant c integrates to c·(b - a) whatever the number of samples.
TEST(CtoolsSimpsonIntegral, ConstantForEverySampleCount) {
  const std::vector<double> f(12, 2.5);
  for (int n = 1; n <= 12; ++n) {
    EXPECT_NEAR(Simpson_Integral(-1.0, 3.0, n, f.data()), 10.0, 1e-12) << n << " values";
  }
}

TEST(CtoolsTrapezoidFromResultant, ReproducesResultantAndPosition) {
  const struct {
    const char* name;
    double R, e, L;
    double q1, q2;  // by hand
  } cases[] = {
      {"centre gives uniform load", 12, 3, 6, 2, 2},
      {"third point gives triangle falling", 12, 2, 6, 4, 0},
      {"two thirds gives triangle rising", 12, 4, 6, 0, 4},
      {"outside the kern changes sign", 12, 1, 6, 6, -2},
  };
  for (const auto& c : cases) {
    double q1 = 0, q2 = 0;
    Trapezoid_From_Resultant(&q1, &q2, c.R, c.e, c.L);
    EXPECT_NEAR(q1, c.q1, 1e-12) << c.name;
    EXPECT_NEAR(q2, c.q2, 1e-12) << c.name;
    // Resultant (q1 + q2)·L/2 and its moment about the start L²(q1/6 + q2/3).
    EXPECT_NEAR((q1 + q2) * c.L / 2, c.R, 1e-12) << c.name;
    EXPECT_NEAR(c.L * c.L * (q1 / 6 + q2 / 3), c.R * c.e, 1e-12) << c.name;
  }
  double q1 = 7, q2 = 7;
  Trapezoid_From_Resultant(&q1, &q2, 12, 1, 5e-6);
  EXPECT_EQ(q1, 0.0);
  EXPECT_EQ(q2, 0.0);
}

TEST(CtoolsExtremes, FirstOccurrenceAndUntouchedIndices) {
  const double v[] = {3, 1, 4, 1, 5, 9, 2, 6, 9};
  int imin = -7, imax = -7;
  Index_Of_Min_Max(9, v, &imin, &imax);
  EXPECT_EQ(imin, 1);
  EXPECT_EQ(imax, 5);

  imin = -7;
  Index_Of_Min_Max(9, v, &imin, nullptr);
  EXPECT_EQ(imin, 1);

  imin = imax = -7;
  Index_Of_Min_Max(0, v, &imin, &imax);
  EXPECT_EQ(imin, -7);
  EXPECT_EQ(imax, -7);

  const double huge[] = {1e201, 2e201};
  imin = imax = -7;
  Index_Of_Min_Max(2, huge, &imin, &imax);
  EXPECT_EQ(imin, -7) << "no value below the start value";
  EXPECT_EQ(imax, 1);

  int index = -1;
  EXPECT_EQ(Min_Value_Index(v, 9, &index), 1.0);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(Max_Value_Index(v, 9, &index), 9.0);
  EXPECT_EQ(index, 5);
  EXPECT_EQ(Min_Value_Index(v, 0, &index), 1e31);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(Max_Value_Index(v, 0, &index), -1e31);
}

struct LinearCase {
  const char* name;
  double x1, y1, x2, y2, x;
  double want_y;
  int want_inside;
};

TEST(CtoolsInterpolateLinear, Cases) {
  const LinearCase cases[] = {
      // y = x/2 on [0, 10].
      {"inside", 0, 0, 10, 5, 4, 2, 1},
      {"beyond the end, still extrapolated", 0, 0, 10, 5, 12, 6, 0},
      {"before the start", 0, 0, 10, 5, -2, -1, 0},
      {"at the end point", 0, 0, 10, 5, 10, 5, 1},
      {"points given right to left", 10, 5, 0, 0, 4, 2, 1},
      // (x - x1)(x2 - x) = -1e-5 against -1e-4·1000: still inside.
      {"just beyond within tolerance", 0, 0, 10, 1000, 10.000001, 1000.0001, 1},
      {"coinciding x at the point: the mean", 3, 1, 3, 5, 3, 3, 1},
      {"coinciding points elsewhere: slope one", 0, 2, 0, 2, 5, 7, 0},
      {"coinciding x, different y, elsewhere", 0, 1, 0, 2, 5, 0, 0},
  };
  for (const auto& c : cases) {
    double y = -99;
    EXPECT_EQ(Interpolate_Linear(c.x1, c.y1, c.x2, c.y2, c.x, &y), c.want_inside) << c.name;
    EXPECT_NEAR(y, c.want_y, 1e-9) << c.name;
    double y_alt = -99;
    EXPECT_EQ(Interpolate_Linear_Alt(c.x1, c.y1, c.x2, c.y2, c.x, &y_alt), c.want_inside)
        << c.name;
    EXPECT_EQ(y_alt, y) << c.name;
  }
}

// Left segment at parameter 0: P = 10·Q for Q in [0, 10]; right segment at
// parameter 1: P = 20·Q for Q in [0, 20].
TEST(CtoolsInterpolateBilinear, BothDirections) {
  const struct {
    const char* name;
    int mode;
    double known;
    double at;
    int want;
    double want_value;  // -99: not written
  } cases[] = {
      // Q = 5: P 50 and 100, at 0.5 the mean 75.
      {"P from Q inside", 1, 5, 0.5, 1, 75},
      // P = 75: Q 7.5 and 3.75, at 0.5 the mean 5.625.
      {"Q from P inside", 0, 75, 0.5, 1, 5.625},
      // Q = 5: P 50 and 100, at 2 continued: 50 + 2·50.
      {"parameter beyond the right side", 1, 5, 2, 0, 150},
      {"Q off the left segment", 1, 12, 0.5, 0, -99},
      {"Q off both segments", 1, 25, 0.5, 0, -99},
      {"P off the left segment", 0, 150, 0.5, 0, -99},
  };
  for (const auto& c : cases) {
    double p = -99, q = -99;
    double& known = c.mode == 1 ? q : p;
    double& wanted = c.mode == 1 ? p : q;
    known = c.known;
    EXPECT_EQ(Interpolate_Bilinear(0, 0, 10, 0, 100, 1, 0, 20, 0, 400, c.at, &p, &q, c.mode),
              c.want)
        << c.name;
    EXPECT_NEAR(wanted, c.want_value, 1e-12) << c.name;
    EXPECT_EQ(known, c.known) << c.name;
  }
}

TEST(CtoolsInterpolateBilinear, DegenerateRightSegmentFails) {
  double p = -99, q = 5;
  // Right segment: Q from 3 to 3 with different P.
  EXPECT_EQ(Interpolate_Bilinear(0, 0, 10, 0, 100, 1, 3, 3, 0, 400, 0.5, &p, &q, 1), 0);
  EXPECT_EQ(p, -99);
}

struct ColumnCase {
  const char* name;
  double x;
  int extrapolate;
  double want;
};

// Rows {key, value, other}: keys 1, 2, 3 with values 10, 20, 30 (y = 10x).
TEST(CtoolsInterpolateTableColumn, AscendingAndDescendingAgree) {
  const double ascending[] = {1, 10, 100, 2, 20, 200, 3, 30, 300};
  const double descending[] = {3, 30, 300, 2, 20, 200, 1, 10, 100};
  const ColumnCase cases[] = {
      {"inside", 2.5, 0, 25},
      {"at a key", 2, 0, 20},
      {"below the start, end value", 0.5, 0, 10},
      {"below the start, extrapolated", 0.5, 1, 5},
      {"above the end, end value", 3.5, 0, 30},
      {"above the end, extrapolated", 3.5, 1, 35},
      {"within 1e-5 above the end extends", 3.000005, 0, 30.00005},
      {"within 1e-5 below the start extends", 0.999995, 0, 9.99995},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Interpolate_Table_Column(ascending, 3, 3, c.x, 0, 1, c.extrapolate), c.want,
                1e-9)
        << "ascending: " << c.name;
    EXPECT_NEAR(Interpolate_Table_Column(descending, 3, 3, c.x, 0, 1, c.extrapolate), c.want,
                1e-9)
        << "descending: " << c.name;
  }
  EXPECT_NEAR(Interpolate_Table_Column(ascending, 3, 3, 2.5, 0, 2, 0), 250, 1e-9);
  // Keyed by the third column: 150 lies halfway between 100 and 200.
  EXPECT_NEAR(Interpolate_Table_Column(ascending, 3, 3, 150, 2, 0, 0), 1.5, 1e-12);
}

TEST(CtoolsInterpolateTableColumn, StepsAndDegenerateTables) {
  const double step_at_end[] = {1, 10, 2, 20, 2, 30};
  const double two_equal_keys[] = {2, 5, 2, 7};
  const double nearly_equal_values[] = {1, 10, 2, 10.000001};
  const double single[] = {4, 40};
  const struct {
    const char* name;
    const double* table;
    int n;
    double x;
    int extrapolate;
    double want;
  } cases[] = {
      {"step, extrapolated", step_at_end, 3, 2.5, 1, kTableStepMarker},
      {"step, end value", step_at_end, 3, 2.5, 0, 30},
      {"at the step key the interval before it", step_at_end, 3, 2, 1, 20},
      {"equal keys, negative x", two_equal_keys, 2, -2.5, 1, -kTableStepMarker},
      {"equal keys, positive x", two_equal_keys, 2, 2.5, 1, kTableStepMarker},
      {"equal keys, end value", two_equal_keys, 2, -2.5, 0, 7},
      {"values within 1e-5 give the first", nearly_equal_values, 2, 1.5, 0, 10},
      {"single row", single, 1, 9, 1, 40},
      {"no rows", single, 0, 9, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Interpolate_Table_Column(c.table, c.n, 2, c.x, 0, 1, c.extrapolate), c.want)
        << c.name;
  }
}

// f(x, y) = 1 + 2x + 3y + 0.5xy is linear in x for fixed y and in y for fixed
// x, so interpolating first along x and then along y reproduces it exactly,
// also when the end intervals are continued.
double Bilinear_F(double x, double y) { return 1 + 2 * x + 3 * y + 0.5 * x * y; }

std::vector<double> Two_Way_Table(const std::vector<double>& rows,
                                  const std::vector<double>& columns) {
  std::vector<double> t{99};
  t.insert(t.end(), columns.begin(), columns.end());
  for (double x : rows) {
    t.push_back(x);
    for (double y : columns) t.push_back(Bilinear_F(x, y));
  }
  return t;
}

TEST(CtoolsInterpolateTable2D, ReproducesBilinearFunction) {
  const std::vector<double> rows = {0, 1, 3};
  const std::vector<double> columns = {0, 10, 20, 40};
  const struct {
    const char* name;
    std::vector<double> table;
  } tables[] = {
      {"ascending", Two_Way_Table(rows, columns)},
      {"descending columns", Two_Way_Table(rows, {40, 20, 10, 0})},
      {"descending rows", Two_Way_Table({3, 1, 0}, columns)},
  };
  const struct {
    const char* name;
    double x, y;
    int extrapolate;
    double want;
  } cases[] = {
      {"inside", 2, 15, 0, Bilinear_F(2, 15)},
      {"on the keys", 1, 20, 0, Bilinear_F(1, 20)},
      {"last column interval", 0.5, 33, 0, Bilinear_F(0.5, 33)},
      {"beyond both, end values", 5, 50, 0, Bilinear_F(3, 40)},
      {"before both, end values", -1, -5, 0, Bilinear_F(0, 0)},
      {"beyond both, extrapolated", 5, 50, 1, Bilinear_F(5, 50)},
      {"before both, extrapolated", -1, -5, 1, Bilinear_F(-1, -5)},
  };
  for (const auto& t : tables) {
    for (const auto& c : cases) {
      EXPECT_NEAR(Interpolate_Table_2D(t.table.data(), 3, 4, c.x, c.y, c.extrapolate), c.want,
                  1e-9)
          << t.name << ": " << c.name;
    }
  }
}

TEST(CtoolsInterpolateTable2D, EndColumnAndStep) {
  // Two column keys 0 and 10; y = 20 without extrapolation uses only the
  // column of key 10.
  const std::vector<double> t = Two_Way_Table({0, 1, 3}, {0, 10});
  EXPECT_NEAR(Interpolate_Table_2D(t.data(), 3, 2, 2, 20, 0), Bilinear_F(2, 10), 1e-9);
  EXPECT_NEAR(Interpolate_Table_2D(t.data(), 3, 2, 2, 20, 1), Bilinear_F(2, 20), 1e-9);

  // Equal column keys with different columns: the step marker by sign of y.
  const double step[] = {99, 5, 5, 0, 1, 2, 1, 1, 2};
  EXPECT_EQ(Interpolate_Table_2D(step, 2, 2, 0.5, 1, 1), kTableStepMarker);
  EXPECT_EQ(Interpolate_Table_2D(step, 2, 2, 0.5, -1, 1), -kTableStepMarker);
  EXPECT_EQ(Interpolate_Table_2D(step, 0, 2, 0.5, 1, 1), 0.0);
}

}  // namespace
