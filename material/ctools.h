// Numeric helpers of the engineering code. Round_Value is the program's one
// way of cutting a result to n decimals before it is compared, stored or
// printed; the rest are small arithmetic helpers, the choice of a drawing
// scale, Simpson's rule, and linear interpolation between two points and in
// the numeric tables (empirical pile resistances, earth-pressure
// coefficients) that are stored as plain arrays of doubles. All functions are
// pure, allocate nothing and report no errors: degenerate input is answered by
// value as described at each function.
//
//   Round_Value               x to n decimals, halves towards plus infinity
//   Round_To_Step             |a| to a multiple of step, 4/9 of a step rounds up
//   Sign_Of, Square, Cube, Mirror_Value, Power_Positive
//   Distance_2D, Swap_Values
//   Digit_Count               decimal digits of an int
//   Select_Drawing_Scale      100/step for the smallest step that fits a drawing
//   Quadratic_Roots           real roots of x² + p·x + q
//   Simpson_Integral          integral of equally spaced samples
//   Trapezoid_From_Resultant  end ordinates of a linear load with given resultant
//   Index_Of_Min_Max, Min_Value_Index, Max_Value_Index
//   Interpolate_Linear(_Alt)  value on a line through two points, inside flag
//   Interpolate_Bilinear      between two segments that depend on a parameter
//   Interpolate_Table_Column  one column against another in a row table
//   Interpolate_Table_2D      two-way table with a row of column keys
#pragma once

#include "itools/rounding.h"  // Round_Value

// The value the table lookups return (with the sign of the key) at a step in
// the table, where two equal keys carry different values.
inline constexpr double kTableStepMarker = 1e100;


// |a| rounded to a multiple of step (step 0: to a whole number), sign kept; a
// remainder of 4/9 of the step or more rounds up.
double Round_To_Step(double a, double step);

// -1 below -1e-6, 1 above 1e-6, else 0.
double Sign_Of(double x);
// x·x.
double Square(double x);
// x·x·x.
double Cube(double x);
// a reflected at b: 2b - a.
double Mirror_Value(double a, double b);
// Distance of (x1, y1) and (x2, y2).
double Distance_2D(double x1, double y1, double x2, double y2);
// Exchanges *a and *b.
void Swap_Values(double* a, double* b);
// 0 for x <= 0, x·x for y exactly 2, else x to the power y.
double Power_Positive(double x, double y);

// Number of decimal digits of a: 0 to 9 give 1, 10 to 99 give 2; 0 and every
// negative number give 1.
int Digit_Count(int a);

// Drawing scale for extents a, b in rooms c, d (a room of 0.999 or less does
// not count): 100/s for the first step s of 1, 2, 3, 4, 5, 10, 15, 20, 25, 30,
// 35, 40, ... that is at least the needed percentage m; exact != 0 gives
// 100/m. An empty drawing (m below 1) gives 100.
double Select_Drawing_Scale(double a, double b, double c, double d, int exact);

// Roots of x² + p·x + q = 0: returns 0 with the two real roots in *x1 >= *x2,
// or 1 without real roots (both set to 0).
int Quadratic_Roots(double p, double q, double* x1, double* x2);

// Integral over [a, b] of n values sampled at equal steps from a to b:
// Simpson's rule, with the 3/8 rule on the last three steps when the number of
// steps is odd and the trapezoid for two values (exact for cubics from three
// values on). One value counts as constant; 0 when b equals a or n < 1.
double Simpson_Integral(double a, double b, int n, const double* f);

// End ordinates q1 (at 0) and q2 (at L) of the linear distribution over L
// whose resultant R acts at the distance e from the start; both 0 for
// |L| < 1e-5.
void Trapezoid_From_Resultant(double* q1, double* q2, double R, double e, double L);

// Indices of the first smallest and first largest of v[0..n-1]; null imin or
// imax skips that search. An index is written only by a value below 1e200
// (above -1e200), so it stays as it was for n <= 0.
void Index_Of_Min_Max(int n, const double* v, int* imin, int* imax);
// The smallest of v[0..n-1] (first occurrence), its index in *index; values
// of 1e31 and more do not count: then 1e31 and index 0.
double Min_Value_Index(const double* v, int n, int* index);
// The largest of v[0..n-1] (first occurrence), its index in *index; values
// of -1e31 and less do not count: then -1e31 and index 0.
double Max_Value_Index(const double* v, int n, int* index);

// *y = the value at x on the line through (x1, y1) and (x2, y2), also beyond
// the points. Returns 1 when x lies in [x1, x2] (tolerance 1e-4·|*y|), else 0.
// Points closer than 1e-6 in x: the mean of y1 and y2 at x1, y1 + (x - x1)
// when y1 and y2 agree, otherwise *y = 0 and result 0.
int Interpolate_Linear(double x1, double y1, double x2, double y2, double x, double* y);
// The same as Interpolate_Linear.
int Interpolate_Linear_Alt(double x1, double y1, double x2, double y2, double x, double* y);

// Two segments relating Q and P, the left one at the parameter value left_at
// from (left_q1, left_p1) to (left_q2, left_p2), the right one at right_at
// likewise; at is the parameter value wanted. Mode 1 reads Q from *q and
// writes P to *p; any other mode reads P from *p and writes Q to *q. Returns 1
// when the known value lies on both segments and at between the two
// parameter values (each with the tolerance of Interpolate_Linear); 0 without
// writing when the known value lies off a segment or a segment is degenerate.
int Interpolate_Bilinear(double left_at, double left_q1, double left_q2, double left_p1,
                         double left_p2, double right_at, double right_q1, double right_q2,
                         double right_p1, double right_p2, double at, double* p, double* q,
                         int mode);

// Value in column ycol at key x in column xcol of n rows of stride doubles;
// keys ascending or descending. Beyond the end keys by more than 1e-5 the end
// value, or with extrapolate != 0 the end interval continued. Values that
// differ by less than 1e-5 count as equal; two equal keys with different
// values give ±kTableStepMarker by the sign of x. A single row gives its
// value, no rows 0.
double Interpolate_Table_Column(const double* table, int n, int stride, double x, int xcol,
                                int ycol, int extrapolate);

// Value at row key x and column key y in a two-way table of r rows and m
// columns: element 0 unused, then the m column keys, then r rows of the row key
// and m values. Column by column as Interpolate_Table_Column, then between the
// two columns the same way. No rows or columns give 0.
double Interpolate_Table_2D(const double* table, int r, int m, double x, double y,
                            int extrapolate);
