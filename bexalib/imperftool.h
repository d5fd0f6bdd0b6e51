// The imperfection tool: computes an imperfection figure from a design
// standard. The user picks a method (pre-curvature or sway after DIN 1045-1,
// EN 1992-1-1 or EN 1993-1-1), sets its parameters in a panel that shows the
// standard's formulas with their intermediate results, and on OK the
// method's amplitude becomes a parabola (bow) or a straight line (sway) in
// the description and unit form of the figure being edited.
//
//   Imperfektion_Tool_Parameters, Imperfektion_Parameters,
//   Imperfektion_Method_Count, Imperfektion_Method_Name, Method_Is_Applicable,
//   Imperfektion_Method_Amplitude, Apply_Imperfektion_Method,
//   Imperfektion_Tool, Run_Imperfektion_Tool_For, Calc_Imperfektion_By_Method
#pragma once

#include "bexalib/imperf.h"
#include "bexalib/imperfsheet.h"

// The methods' parameters, kept for the whole run.
struct Imperfektion_Tool_Parameters {
  int curve = 1;             // 0..4: a0, a, b, c, d (EN 1993-1-1 Table 6.2)
  int analysis = 1;          // 1 elastic, 2 plastic
  double reduction = 1.0;    // alpha_n (DIN 1045-1) or alpha_m
  double inclination = 1.0;  // alpha_a1 (DIN 1045-1) or 0.005 alpha_h
  double count = 1.0;        // n or m
  double height = 1.0;       // m
  double effective_length = 1.0;  // l0 = beta L, m
  double beta = 1.0;
  double length = 1.0;       // the figure's length, m
  int direction = 1;         // 1 positive, 2 negative
  int restraint = 1;         // 1 the sway is zero at the start, 2 at the end
  double amplitude = 0.0;    // m, signed
};
Imperfektion_Tool_Parameters* Imperfektion_Parameters();

inline constexpr int kImperfektionMethods = 6;
// The method names in table order ("Schiefstellung nach DIN 1045-1, ...").
const char* Imperfektion_Method_Name(int index);
// Class 0 ("normenkonform") in plane 0 or 1.
bool Method_Is_Applicable(int plane, int a, int b, int c);
// Runs the method's defaults for the length (index 0..5).
void Init_Imperfektion_Method(int index, double length);
// The method's amplitude (m, signed) from the parameters; also stores it.
double Imperfektion_Method_Amplitude(int index);
// Puts the method's figure into the record in its own kind: a parabola of
// the amplitude for a bow, a straight line for a sway. A length <= 0 or a
// figure that cannot be solved leaves the record unchanged (0), else 1.
int Apply_Imperfektion_Method(int index, Imperfektion_Figure* figure);

// The method the tool opens with (the one last accepted); the figure sheet
// moves it to an offered one.
int* Imperfektion_Remembered_Method();
// The tool on the current figure: 1 after OK (the current figure holds the
// computed figure), 0 after cancel (the current figure as before).
int Imperfektion_Tool(const Imperfektion_Tool_Context* context);
// For the member editor's wizard: runs the tool on a zero figure of the kind
// and length; wc, w0, phi0 of the result (zeros after cancel).
void Run_Imperfektion_Tool_For(int kind, double length, const Imperfektion_Tool_Context* context, double* wc,
                               double* w0, double* phi0);
// The method's defaults and figure without a sheet; 0 and zeros for an
// index outside 0..5.
int Calc_Imperfektion_By_Method(int index, int kind, double length, double* wc, double* w0, double* phi0);
