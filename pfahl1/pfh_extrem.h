// Extreme results along the pile for the result list: the height of the
// pile graphics, the resultant extremes of a component pair over the load
// collectives, the table of extremes and the values of the extreme
// diagrams, and the sections of the bending design, the crack check and the
// stress check. Values come from the run's result nodes through
// Get_Pfh_Ergebnis_Zugriff (pfh_liste.h); component k of point p of a node
// is data[k + p·stride].
//
//   Pfh_Systemgrafik_Masse, Set_/Get_/Reset_ Systemgrafik_Masse
//   Pfh_Grafikhoehe, Pfh_Diagrammhoehe
//   Calc_Resultant_Extremes, Pfh_Extrem_Spalte, Print_Extreme_Table
//   ExtremDiagramm, Build_Extreme_Diagram, Draw_Three_Extreme_Diagrams,
//   Draw_Extreme_Diagrams
//   Print_Extrem_Biegung, Print_Extrem_Riss, Print_Extrem_Spannung,
//   Print_Extrem_Knicken, Print_Extrem_Schub, Print_Anfangsbewehrung
//   Pfh_Write_Bettungsreaktionen        bedding reactions and displacements
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The size of the last system drawing of the list; scale index 0 to 16 into
// the scale list, above 16 a free scale (the height then counts).
struct Pfh_Systemgrafik_Masse {
  double width = 0;   // cm
  double height = 0;  // cm
  int scale_index = -1;  // -1: no drawing in this list
};
void Set_Systemgrafik_Masse(const Pfh_Systemgrafik_Masse& m);
const Pfh_Systemgrafik_Masse& Get_Systemgrafik_Masse();
// At the start of every list: no drawing.
void Reset_Systemgrafik_Masse();

// Height (cm) of a pile graphic: automatic (factor times the system
// drawing's height, or the 4 to 7.5 cm rule without a drawing in this list)
// or the given height.
double Pfh_Grafikhoehe();
// The same height clamped to 4 .. 7.5 cm, the height, and the pile's head
// and foot levels.
void Pfh_Diagrammhoehe(double* clamped, double* height, double* z_head, double* z_foot);

// Smallest and largest resultant sqrt(a² + b²) per point of the kind's
// envelope node over collectives 1..n (stops at the first one missing);
// angle (optional) the direction of the largest. The vectors take the
// number of points.
void Calc_Resultant_Extremes(int kind, int n, int a, int b, std::vector<double>* smallest,
                             std::vector<double>* largest, std::vector<double>* angle);

// One column of the table of extremes: with a component >= 0 its values
// come from the envelope node times factor (a unit's scale: kN/m³ shown in
// MN/m³ take 0.001), else from values as given.
struct Pfh_Extrem_Spalte {
  std::string title;  // group title, "=" continues the left one
  std::string symbol;
  std::string unit;
  int width = 7;
  int decimals = 2;
  int component = -1;
  int mark = 0;  // -1 smallest, +1 largest, 0 none
  std::vector<double> values;
  double factor = 1.0;
};
// The table (when "extremale Ergebnisse tabellarische" is on); 1 when the
// kind has no envelope node, else 0.
int Print_Extreme_Table(FILE* file, int kind, std::vector<Pfh_Extrem_Spalte> columns);

// One extreme diagram.
struct ExtremDiagramm {
  const double* extra[4] = {nullptr, nullptr, nullptr, nullptr};
  int component[4] = {-1, -1, -1, -1};
  int partner[4] = {-1, -1, -1, -1};
  std::string symbol, subscript;
  double factor = 1.0;
  int options[4] = {1, -1, -1, 1};
  double marker = -1e100;
};
// The upper and lower values per point (lower only with more than one
// source; empty when the diagram has no source) and whether a point carries
// the marker. Invalid component indices become -1 in d.
struct Extrem_Werte {
  std::vector<double> upper, lower;
  bool marked = false;
};
Extrem_Werte Build_Extreme_Diagram(ExtremDiagramm* d, const double* data, int points, int components, int stride);
// The diagrams of the kind side by side; *marked as above for any diagram.
// 1 when the kind has no envelope node, else 0.
int Draw_Three_Extreme_Diagrams(FILE* file, int kind, ExtremDiagramm d[3], double width, int* marked);
int Draw_Extreme_Diagrams(FILE* file, int kind, int n, ExtremDiagramm* d, double width, int* marked);

// A new run: the envelope nodes are the run's own again (the crack and stress
// sections take the torsion reinforcement off component 88 once per run).
void Reset_Pfh_Extrem_Lauf();

// The sections of the extreme results (kind, number of collectives).
void Print_Extrem_Biegung(FILE* file, int kind, int n);
void Print_Extrem_Riss(FILE* file, int kind, int n);
void Print_Extrem_Spannung(FILE* file, int kind, int n);
// Buckling: raises the pile's required reinforcement to the largest a
// point needs, its initial reinforcement (as the iteration left it) plus
// its addition.
void Print_Extrem_Knicken(FILE* file, int kind, int n);
// Shear design, with torsion when the pile takes torsion.
void Print_Extrem_Schub(FILE* file, int kind, int n);
// The initial reinforcement of the buckling and serviceability chapters.
void Print_Anfangsbewehrung(FILE* file, int kind);

// Extreme bedding reactions and displacements of the kind's n collectives:
// mode 0 reactions and displacements, 1 displacements only, 2 the
// utilisation of the characteristic earth resistance with its check
// (nothing under DIN 1054:1976). Nothing when "extremale
// Bettungsreaktionen und Verschiebungen" is off or no point has a bedding
// stress. suffix (may be null) follows the heading.
void Pfh_Write_Bettungsreaktionen(FILE* file, int level, int kind, int n, int mode, const char* suffix);
