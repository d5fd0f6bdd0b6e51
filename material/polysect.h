// Section values of closed polygons and the numeric table helpers of the
// engineering code: area, centroid, first and second moments of a
// cross-section outline given as two arrays of x and y (closing edge implied,
// counter-clockwise positive: every value but the area carries the sign of
// the orientation), the equivalent rectangle, prismatoid volumes, polygon
// clean-up, a few 3D point and plane operations, reinforcement-bar arithmetic
// on the ten standard diameters, interpolation in an unsorted table and
// sorting of doubles, indices and value pairs. Nothing here keeps state
// except the remembered bar counts of the bar-area dialog.
//
//   Polygon_Area, Polygon_Centroid(_Rec), Polygon_Perimeter
//   Polygon_Moment_About_X/Y, Polygon_Inertia_About_X/Y,
//   Polygon_Product_Of_Inertia                       integrals over the area
//   Polygon_Equivalent_Rectangle                     b, h and angle of equal inertia
//   Prismatoid_Values                                volume and centroid height
//   Scale_About_Centroid, Grow_About_Centroid        outline changed about its centroid
//   Orient_Polygon_Clockwise, Polygon_Drop_Reflex_Points,
//   Polygon_Drop_Duplicate_Points                    clean-up in place
//   Polygon_Count_Crossings                          self-intersections of an outline
//   Distance_3D, Point_Along_Line_3D, Inclination_Angle_3D, Plane_Through_Points,
//   Rotate_Point_3D(_Rec), Line_Plane_Intersection(_Rec), Plane_Plane_Intersection
//   Rebar_Area, Bundle_Rebar_Area, Bars_Needed, Bundles_Needed, Spacing_For_Area, Area_For_Spacing,
//   Bar_Spacing_For_Area, Choose_Diameter, Choose_Bars, Standard_Diameter_Below,
//   Axis_Distance, Bar_Count_For_Length, Bars_Fitting, Chord_Length,
//   Spacing_On_Length, Count_On_Circle               reinforcement bars
//   Rebar_Area_Dialog                                the sheet "Bew.fläche Stabstahl"
//   Rebar_Dialog_*                                   what the bar-area dialog shows
//   Interpolate_Sorted_Table                         linear in an unsorted table
//   Sort_Index_By_Value(s), Sort_Index_By_Ints, Sort_Doubles, Sort_Unique_Doubles,
//   Sort_Pairs, Index_Of_Extreme, Swap_Doubles       sorting with a tolerance
#pragma once

// A point of the plane as one record.
struct Point2D {
  double x;
  double y;
};

// A point in space as one record (elsewhere three doubles x, y, z).
struct Point3D {
  double x;
  double y;
  double z;
};

// The ten standard bar diameters in metres, smallest first.
inline constexpr int kStandardDiameterCount = 10;
inline constexpr double kStandardDiameters[kStandardDiameterCount] = {
    0.006, 0.008, 0.01, 0.012, 0.014, 0.016, 0.02, 0.025, 0.028, 0.032};

// ---- Polygon section values (n points in xs, ys) ----

// |½·Σ c_i| with c_i = x_i·y_(i+1) - x_(i+1)·y_i; 0 for n < 1.
double Polygon_Area(int n, const double* xs, const double* ys);
// Centroid into *xc, *yc (both NaN for n < 1 or an outline without area);
// returns 0.
int Polygon_Centroid(int n, const double* xs, const double* ys, double* xc, double* yc);
// Polygon_Centroid as a record.
Point2D Polygon_Centroid_Rec(int n, const double* xs, const double* ys);
// Sum of the edge lengths, the closing edge included.
double Polygon_Perimeter(int n, const double* xs, const double* ys);
// ∫ y dA.
double Polygon_Moment_About_X(int n, const double* xs, const double* ys);
// ∫ x dA.
double Polygon_Moment_About_Y(int n, const double* xs, const double* ys);
// ∫ y² dA.
double Polygon_Inertia_About_X(int n, const double* xs, const double* ys);
// ∫ x² dA.
double Polygon_Inertia_About_Y(int n, const double* xs, const double* ys);
// ∫ x·y dA.
double Polygon_Product_Of_Inertia(int n, const double* xs, const double* ys);
// Moves the points so that the centroid is the origin (the caller's arrays
// change), then the rectangle b × h of the same area and the same ratio of
// principal moments, and the principal direction *angle in (-π/4, π/4]
// (0 when the moments show no direction, as for a square). Returns 0.
int Polygon_Equivalent_Rectangle(int n, double* xs, double* ys, double* b, double* h,
                                 double* angle);
// Prismatoid of height H between two sections of n points each (outline 1 and
// 2), each less a hole of m points: *volume = (A1 + A2 + √(A1·A2))·H/3 and
// *centroid_height, the centroid's distance from section 2.
void Prismatoid_Values(int n, const double* x1, const double* y1, const double* x2,
                       const double* y2, int m, const double* hole_x1, const double* hole_y1,
                       const double* hole_x2, const double* hole_y2, double height,
                       double* centroid_height, double* volume);

// Every point moved to c + f·(p - c), c the centroid; returns 0.
int Scale_About_Centroid(int n, double* x, double* y, double f);
// Coordinates left of (below) the centroid move out by dx (dy), those right
// of (above) it by dx (dy) the other way; within 5e-5 of the centroid they
// stay. The outline grows by dx at the left and right and by dy at the bottom
// and top. Returns 0.
int Grow_About_Centroid(int n, double* x, double* y, double dx, double dy);

// ---- Clean-up in place; each returns the new count ----

// Turns the points clockwise.
int Orient_Polygon_Clockwise(int n, double* xs, double* ys);
// Drops every point where the outline turns clockwise (reflex for a
// counter-clockwise outline), judged against its original neighbours.
int Polygon_Drop_Reflex_Points(int n, double* xs, double* ys);
// Drops every point that equals its successor (the last point's successor is
// the first) at 5 decimals; when none would be left, nothing changes and 0 is
// returned.
int Polygon_Drop_Duplicate_Points(int n, double* xs, double* ys);
// Number of crossing points between an edge and a later edge (closed != 0:
// the closing edge counts too) that lie within both edges and are not end
// points of the earlier edge (5 decimals).
int Polygon_Count_Crossings(int n, const double* xs, const double* ys, int closed);

// ---- 3D points (three doubles x, y, z) and planes ----

double Distance_3D(const double* a, const double* b);
// The point at distance d from a towards b (a and b distinct).
void Point_Along_Line_3D(double* result, const double* a, const double* b, double d);
// The angle of the segment a-b to the vertical (radians, 0 to pi/2),
// acos(|z_a - z_b| / length); 0 when the length is 0 at 5 decimals.
double Inclination_Angle_3D(const double* a, const double* b);
// Unit normal of (b - a) × (c - a) and *distance = normal · a, the plane being
// normal · p = distance. Returns 0; 1 for three points on one line (normal
// and distance 0).
int Plane_Through_Points(const double* a, const double* b, const double* c, double* normal,
                         double* distance);
// The point turned about z by az, then about y by ay, then about x by ax;
// null outputs are not written.
void Rotate_Point_3D(double x, double y, double z, double ax, double ay, double az, double* xr,
                     double* yr, double* zr);
void Rotate_Point_3D_Rec(const Point3D* p, double ax, double ay, double az, Point3D* result);
// Crossing of the line p-q with the plane through r, s, t: returns 0 with the
// point, 1 for a line parallel to the plane (nothing written).
int Line_Plane_Intersection(const double* p, const double* q, const double* r, const double* s,
                            const double* t, double* x, double* y, double* z);
// The same without the parallel test, for lines known to cross the plane.
void Line_Plane_Intersection_Rec(Point3D* result, const Point3D line[2], const Point3D plane[3]);
// Line common to the planes a1-a2-a3 and b1-b2-b3: a point of it in *point and
// that point plus the unit direction in *second; returns 1, or 0 (both
// results 0) for parallel planes.
int Plane_Plane_Intersection(const double* a1, const double* a2, const double* a3, const double* b1,
                             const double* b2, const double* b3, double* point, double* second);

// ---- Reinforcement bars (metres, m²) ----

// n·π/4·d², 6 decimals.
double Rebar_Area(double n, double d);
// n bundles of k bars: n·π/4·(√k·d)², never negative, not rounded.
double Bundle_Rebar_Area(double n, double k, double d);
// Bars of diameter d needed for area: ceil(area / (π/4·d²)).
int Bars_Needed(double area, double d);
// Bundles of |k| bars needed for area.
int Bundles_Needed(double area, double d, double k);
// Spacing of bars d giving area per metre, 6 decimals; 0 for |area| < 1e-8.
double Spacing_For_Area(double area, double d);
// Area per metre of bars d at spacing s (the inverse of Spacing_For_Area);
// 0 for a spacing below 1e-8.
double Area_For_Spacing(double s, double d);
// The same cut down to whole or half centimetres (a remainder above 0.4999 cm
// gives the half); 0 for |area| < 1e-8.
double Bar_Spacing_For_Area(double area, double d);
// Lowest diameter index whose n bars (times k) reach area; -1 when none does.
int Choose_Diameter(double area, double n, double k);
// The first count from start_count upwards and, per count, the first index
// from first to last whose bars (times k) reach area. Returns 0 with *count
// and *index; 1 (nothing written) when no pair can reach it: k <= 0, area not
// finite, an index range outside 0..9 or empty, or more than 10^9 bars.
int Choose_Bars(double area, int start_count, int first, int last, double k, int* count,
                int* index);
// The largest standard diameter below d; -1 for 0.006 or less.
double Standard_Diameter_Below(double d);
// Cover + stirrup + d/2, or + d for bundles of 2 bars or more.
double Axis_Distance(double cover, double stirrup, int bars_per_bundle, double d);
// length / spacing + 1 truncated, at least 2 (at most INT_MAX).
int Bar_Count_For_Length(double length, double spacing);
// Bars d at spacing that fit into width less two covers; 0 when none fits.
int Bars_Fitting(double width, double cover, double spacing, double d);
// Chord between n points on a circle of radius r: 2·r·sin(π/n); 1e100 for n < 1.
double Chord_Length(int n, double r);
// length / (n - 1); 1e100 for n < 2.
double Spacing_On_Length(int n, double length);
// π / asin(spacing / 2r) truncated: bars at that spacing on the circle; 1 when
// the spacing exceeds the diameter, 0 for a spacing or radius that is not
// positive.
int Count_On_Circle(double spacing, double r);

// ---- Bar-area dialog: the rows it shows and the counts it keeps ----

// Nine rows, one per diameter 6, 8, 10, 12, 14, 16, 20, 25 and 28 mm.
inline constexpr int kRebarDialogRows = 9;
// Diameter of the row in metres.
double Rebar_Dialog_Diameter(int row);
// Row label: the diameter sign (byte 0x8C) and "  6 =" ... " 28 =".
const char* Rebar_Dialog_Label(int row);
// The nine bar counts the dialog keeps for the whole run (0 to 99 each).
double* Rebar_Dialog_Counts();
// The row's area in cm² for its kept count.
double Rebar_Dialog_Row_Area_Cm2(int row);
// Sum of the rows' areas in m², what "übernehmen" returns.
double Rebar_Dialog_Total();
// The sheet "Bew.fläche Stabstahl": a bar count per row (whole bars, 0 to
// 99), the rows' areas and their total shown anew after every edit. Returns
// the total in m² on "übernehmen", which keeps the counts for the next call;
// -1 on "abbrechen", which leaves the kept counts as they were. The sheet
// opens centred on the screen, later where the user last left it.
double Rebar_Area_Dialog();

// ---- Tables and sorting (tolerance 1e-5) ----

// Linear interpolation at x in the points (xs, ys) taken in ascending x,
// extrapolated on the end segments; points with equal x keep their table
// order. 0 for n < 1, ys[0] for n = 1; two points with equal x and different
// y give ±1e100 by the sign of x.
double Interpolate_Sorted_Table(int n, const double* xs, const double* ys, double x);
// index = 0 .. n-1 ordered so that the values they refer to ascend; values
// closer than 1e-5 have no promised order.
void Sort_Index_By_Value(const double* values, int* index, int n);
// The same, ascending for non-zero ascending, else descending.
void Sort_Index_By_Values(int n, const double* values, int* index, int ascending);
// The same for integers.
void Sort_Index_By_Ints(int n, const int* values, int* index, int ascending);
// Sorts the values in place.
void Sort_Doubles(int n, double* values, int ascending);
// Sorts, then keeps the first value and every value whose distance to its
// sorted predecessor is not 0 at decimals; returns the number kept (at the
// start of the array), 0 for n < 1.
int Sort_Unique_Doubles(int n, double* values, int ascending, int decimals);
// Sorts the pairs (values[i], second[i]) by the first value; group > 0 then
// sorts every run of equal first values (at decimals) by the second value
// ascending.
void Sort_Pairs(int n, double* values, int ascending, double* second, int group, int decimals);
// Index of the first largest (largest != 0) or first smallest value; 0 for n < 2.
int Index_Of_Extreme(int n, const double* values, int largest);
// Exchanges *a and *b.
void Swap_Doubles(double* a, double* b);
