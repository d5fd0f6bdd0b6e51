// The pile in its soil as a drawing: the view geometry shared by the system
// pane and the output list (view angle, projection of the pile's axis
// points into the view plane, drawing range) and the scaled system drawing
// of the input protocol, whose size and scale the later result graphics
// take over (pfh_extrem.h, Set_/Get_Systemgrafik_Masse).
//
// A point (X, Y, Z) is shown at x = sin θ·X - cos θ·Y, z = Z (z downwards).
//
//   Get_Pfahl_Sichtwinkel, Get_View_Angle      view angles (degrees)
//   Pfh_Projektion, Project_Pfahl               the five axis points in a view
//   Get_Pfahl_Neigungswinkel                    the axis's direction in a view
//   Get_Pfahl_Grafik_Bereich, Get_Pfahl_Sicht_Bereich   drawing ranges
//   kPfhMassstaebe                              the scale table (1:n)
//   Print_Pfahl_System_Grafik, Print_Pfahl_Ansicht     the output-list drawing
//   Draw_Pfahl_System                           the system pane's drawing
#pragma once

#include <cstdio>

// Denominators of the 18 scales 1:n.
inline constexpr double kPfhMassstaebe[18] = {5,   10,  25,  50,  75,  100, 125, 150, 175,
                                              200, 250, 300, 350, 400, 500, 750, 1000, 1500};

// The angle showing the pile's inclination in true length: 0 for a pile
// whose head and foot coincide in plan, else the plan direction head to
// foot plus 90° reduced into [0, 180).
double Get_Pfahl_Sichtwinkel();
// The view angle of every drawing by the view mode of the parameters.
double Get_View_Angle();

// Axis points 0 head, 1 foot, 2 start of the foot enlargement, 3 and 4 the
// ends of the protective sleeve, projected; w the shaft width in the view,
// wf the foot width.
struct Pfh_Projektion {
  double x[5], z[5];
  double w, wf;
};
Pfh_Projektion Project_Pfahl(double theta);
// The direction in degrees (0 to 360) of the pile's axis from head to foot
// in the view at theta, taken from the z axis towards the view's abscissa:
// 0 for an axis that runs straight down in the view.
double Get_Pfahl_Neigungswinkel(double theta);
// The drawing range (given, or the pile with a quarter of its length L
// around it and room below the foot).
void Get_Pfahl_Grafik_Bereich(const Pfh_Projektion& p, double L, double* xmin, double* xmax, double* ztop,
                              double* zbottom);
// The horizontal range of the view for the result plots.
void Get_Pfahl_Sicht_Bereich(double* xmin, double* xmax);

// The system drawing with its scale line; 0 when written, 1 when not (no
// file, no scale fits, too large for the page: the message is shown).
int Print_Pfahl_System_Grafik(FILE* file);
// One view (kind 0 X-Z, 1 Y-Z, 2 at the pile's own angle) at scale index;
// annotate adds names, level marks and thicknesses of the layers. 0.
int Print_Pfahl_Ansicht(FILE* file, int kind, int sleeve, double L, const Pfh_Projektion& p, int scale_index,
                        int annotate);

// Draws the pile in its soil into the pane's pixel rectangle (x0, y0) -
// (x1, y1): background, fill, layers with their names, ground water, the
// pile (grey, a steel profile blue) with enlargement and sleeve, and its
// dimensions; centred horizontally, from the pane's top.
void Draw_Pfahl_System(int x0, int y0, int x1, int y1);
