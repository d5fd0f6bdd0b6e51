// Imperfection figures: the assumed initial deformation of a stretch of the
// axis, a cubic w(x) over the figure's length. A figure is stored as a line
// load of an imperfection load case whose picture is its kind (46..63); the
// user describes it in one of several equivalent ways (shift, bow and sway;
// three displacements; end displacements and rotations; four support
// values), in millimetres and per cent or length-related (l / n, 1 / n),
// and every description converts into every other.
//
// The program keeps one current figure; the sheets and the tool copy it in
// and out, the conversion services below overwrite it.
//
// Record:     Imperfektion_Figure, Get_/Set_Imperfektion_Figure
// Kind:       Decode_Imperfektion_Kind, Imperfektion_Kind_Info,
//             Encode_Imperfektion_Kind
// Figure:     Convert_Imperfektion_Units, Compute_Imperfektion_Figure,
//             Draw_Imperfektion_Figure, Solve_Figure_System
// Services:   Calc_Imperfektion_Norm_Values, Calc_Imperfektion_Point_Values,
//             Calc_Imperfektion_Support_Values, Calc_Imperfektion_Figure
#pragma once

struct Imperfektion_Figure {
  double wc;        // chord displacement at mid-length
  double w0;        // bow: mid-length displacement relative to the chord
  double phi0;      // sway: chord inclination
  double wa, wm, we;  // displacements at start, middle, end
  double phia, phie;  // slopes at start and end
  double x[4];      // support abscissae, relative to L
  double w[4];      // displacements there
  double twist_a, twist_e;  // rotation about the member axis (plane 2)
  double length;    // m
  int kind;         // 46..63
};

// Planes of a figure.
inline constexpr int kImperfPlaneFirst = 0;   // "in der YZ-Ebene"
inline constexpr int kImperfPlaneSecond = 1;  // "in der XZ-Ebene"
inline constexpr int kImperfPlaneTwist = 2;

void Get_Imperfektion_Figure(Imperfektion_Figure* record);
void Set_Imperfektion_Figure(const Imperfektion_Figure* record);

// Plane, description class a, variant b and unit flag c (1 mm and %, 0
// length-related) of a kind; 1 when valid, else 0 with plane 1, a 0, b 0, c 1.
int Decode_Imperfektion_Kind(int kind, int* plane, int* a, int* b, int* c);
int Imperfektion_Kind_Info(int kind, int* plane, int* a, int* b, int* c);
// The kind of the choices; 46 for an impossible combination.
int Encode_Imperfektion_Kind(int plane, int a, int b, int c);

// Converts every value of the current figure to mm and % (to_mm) or to the
// length-related form; L <= 0 counts as 1.
void Convert_Imperfektion_Units(int to_mm, double length);
// Takes the current figure's values of the description (plane, a, b) in
// unit form c, computes the cubic, rewrites every description in form c
// and sets the kind. 1 with the coefficients (c3, c2, c1, c0) of w(x) in m
// when asked; -1 (figure unchanged) when L <= 0 or the description does not
// determine a cubic.
int Compute_Imperfektion_Figure(int plane, int a, int b, int c, double length, double* coefficients);
// Computes as above and draws the figure into the rectangle of the current
// sheet (the error lines when it cannot be determined); left == right only
// computes (result 0). The result of the computation otherwise.
int Draw_Imperfektion_Figure(int plane, int a, int b, int c, int left, int top, int right, int bottom,
                             double length);
// Gaussian elimination on a 4 x 4 system stored by rows; 1 with the solution
// in rhs, 0 at a zero pivot.
int Solve_Figure_System(double* matrix, double* rhs);

// From the end-value form (wa, phia, we, phie in unit form c) of plane 0 ...
// ... the shift, bow and sway;
void Calc_Imperfektion_Norm_Values(int c, double length, double wa, double phia, double we, double phie,
                                   double* wc, double* w0, double* phi0);
// ... the displacements at start, middle and end;
void Calc_Imperfektion_Point_Values(int c, double length, double wa, double phia, double we, double phie,
                                    double* out_wa, double* wm, double* out_we);
// ... the four support values at the abscissae x (reset to 0, 1/3, 2/3, 1
// when not pairwise different).
void Calc_Imperfektion_Support_Values(int c, double length, double wa, double phia, double we, double phie,
                                      double* x, double* w);
// The end-value form of a shift, bow and sway of plane 0.
void Calc_Imperfektion_Figure(int c, double length, double wc, double w0, double phi0, double* wa, double* phia,
                              double* we, double* phie);
