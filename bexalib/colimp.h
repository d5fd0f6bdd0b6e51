// Column imperfections: for the section chain seen as one column standing
// on its first point, the effective lengths of both directions from the
// column's end restraints (unit-moment analyses, EN 1992-1-1 5.8.3.2), the
// inclination and equivalent bow per EN 1992-1-1 5.2, DIN 1045-1 or
// EN 1995-1-1 5.4.4, the governing direction from the deflection under load
// and the ratio of the Euler loads, and the pre-deformation the solver gets
// for every load case of a collective solved again.
//
// The calculation run uses them only while its switch for column
// imperfections is on; nothing in the program sets it. What the services
// need of the frame and the calculation run comes through Column_Calc_Hooks.
//
// Records:    Column_Direction, Get_Column_Direction, Column_Calc_Hooks,
//             Set_Column_Calc_Hooks
// Lengths:    Column_Length, Column_Beta, Calc_Column_Buckling_Lengths,
//             Get_Column_Buckling_Lengths, Get_Column_Buckling_Length,
//             Column_Unit_Moment_Case
// Imperfections: Column_Direction_Imperfektion, Calc_Column_Imperfektionen,
//             Get_Column_Imperfektion_Values, Get_Column_Imperfektion_Rotations,
//             Get_Column_Imperfektion_Offset
// Direction:  Column_Imperfektion_Direction, Column_Weak_Axis_Angle,
//             Column_Euler_Ratio, Split_Column_Imperfektion,
//             Set_Column_Imperfektion_Components, Set_Column_Default_Direction
// Solver:     Column_Imperfektion_Scale, Define_Column_Imperfektion_Load,
//             Column_Imperfektion_Load_Callback,
//             Lastkollektiv_Has_Mode2_Lastfall
// Output list: Write_Imperfektion_Figures_Chapter, Write_Imperfektion_Direction_Text
#pragma once

#include <cstdio>

struct Lastfall;
struct Lastkollektiv;

struct Column_Direction {
  int id;          // 0 direction A ("Z"), 1 direction B ("Y")
  int braced;      // the translation is held rigidly at every point
  double inertia;  // m^4
  double ei;       // kNm^2
  double rotation_head, k_head;
  double rotation_foot, k_foot;
  double beta;     // l0 / l
  double l0;       // m
  double ncr;      // pi^2 EI / l0^2, kN
  double alpha_h;
  double alpha_m;
  double theta;    // rad
  double e;        // m
};

// 0: direction A, 1: direction B.
Column_Direction* Get_Column_Direction(int direction);

// What the column services ask of the frame and the calculation run.
struct Column_Calc_Hooks {
  // Runs the calculation on the current actions; 0 when it ran, non-zero
  // when it did not (among others while a calculation is in progress).
  int (*run_for_actions)();
  // The rotation of the last run's load case `unit_case` (0..3) in its
  // direction at the head or foot; 0 when there is no such result.
  int (*rotation)(int unit_case, double* value);
  int (*material_kind)();    // 1, 2: timber
  int (*design_standard)();  // 1 DIN 1045-1, 4 Eurocodes
  int (*program_variant)();
  // The timber section's second moments (m^4) of both directions; 0 when none.
  int (*timber_inertia)(double* ia, double* ib);
};
void Set_Column_Calc_Hooks(const Column_Calc_Hooks* hooks);

// The column length from the chain's first point up to the first later
// point that holds a translation, the twist or a bending rotation; the
// number of sections it spans into *sections when asked.
double Column_Length(int* sections);
// The effective-length factor of a braced (5.15) or sway (5.16) member with
// the relative flexibilities k1, k2 of its ends.
double Column_Beta(int braced, double k1, double k2);
// Name ("My Kopf", "Mx Kopf", "My Fuss", "Mx Fuss"), direction (0, 1, 0, 1)
// and end (1 head for the cases 0, 1; 0 foot) of a unit-moment case; 0 for
// another case.
int Column_Unit_Moment_Case(int unit_case, const char** name, int* direction, int* head);
// Fills both direction records from the unit-moment analyses: 0, or 1
// (records cleared) when the temporary actions cannot be made or the run
// did not go.
int Calc_Column_Buckling_Lengths(int flag);
// l0 of B and of A, the records left as they were; 0, or 1 on failure.
int Get_Column_Buckling_Lengths(double* l0_b, double* l0_a);
double Get_Column_Buckling_Length(int direction);

// Inclination and amplitude of one direction of a column of length L from
// its l0: timber (material kind 1, 2) per EN 1995-1-1 5.4.4, else DIN
// 1045-1 (standard 1) or EN 1992-1-1 with the annex's theta0 = 1/N.
void Column_Direction_Imperfektion(Column_Direction* d, double length, int material_kind, int standard,
                                   double theta0_n);
// Buckling lengths, then both directions' imperfections; the factor of fire
// collectives is kept. 0, or 1 when the buckling lengths fail.
int Calc_Column_Imperfektionen(int flag, double factor);
// (-4e/L, 4e/L, 0) of a braced direction, (theta, theta, e) of a sway one.
void Get_Column_Imperfektion_Values(int direction, double* v);
void Get_Column_Imperfektion_Rotations(int direction, double* v);
double Get_Column_Imperfektion_Offset(int direction);

// The governing direction angle in [0, 2 pi) of the deflection (a, b) and
// the Euler loads of both records; *out (when asked) becomes -999.99.
double Column_Imperfektion_Direction(double a, double b, double* out);
// The weak axis: 0 or pi (by the sign of a) when Ncr of A is the larger,
// else pi/2 or 3 pi/2 by the sign of b.
double Column_Weak_Axis_Angle(double a, double b);
// Ncr,max / Ncr,min (9999 when the smaller rounds to 0).
double Column_Euler_Ratio();
// Component A = sin(angle), B = cos(angle).
void Split_Column_Imperfektion(double angle, double* sine, double* cosine);
void Set_Column_Imperfektion_Components(double a, double b);
void Set_Column_Default_Direction(double angle);

// The scale of the imperfection loads for a verification kind: factor for
// the kinds of class 3 (fire design, Kind_Class), else 1.
double Column_Imperfektion_Scale(int kind, double factor);
// The pre-deformation of the direction over the whole column, scaled by s,
// as a solver load of the load case.
void Define_Column_Imperfektion_Load(const Column_Direction* d, Lastfall* load_case, double s);
// The solver's extra-load callback of a collective's re-solve; 1.
int Column_Imperfektion_Load_Callback(Lastkollektiv* collective, Lastfall* load_case);

// Parameter kind of a load case that carries its own parameters (the
// imperfection load cases).
inline constexpr int kLastfallParamsMode = 2;
// 1 when a load-case entry of the collective is a load case with parameter
// kind 2, else 0 (also for null).
int Lastkollektiv_Has_Mode2_Lastfall(const Lastkollektiv* collective);

// The chapter "Imperfektionsfiguren" of both directions at the heading level:
// flag 1 with heading, full sentence, Euler loads, stiffnesses and the
// direction; flag 0 the short form. Cites its standards and lists its
// symbols through the output list's references and notation.
void Write_Imperfektion_Figures_Chapter(FILE* file, int level, int flag);
// The lines on the governing direction of the imperfection; returns the
// ratio of the Euler loads (Column_Euler_Ratio).
double Write_Imperfektion_Direction_Text(FILE* file);
