// Ready-made symbols of structural drawings in the output list: a direction
// arrow, a level line with two texts, the hinged and the fixed support, a
// measuring line with open arrowheads, the label of a reinforcement layer,
// and the marker of a section cut; and the record of an axis diagram (values
// plotted along an axis line, drawn by olidiag.h) with its initialisation.
//
// Every symbol is one command group that gives back text angle, rotation
// and the side-file attributes. Sizes are page sizes in cm; offsets along x
// are divided by the x scale and along y by the y scale, so a symbol looks
// the same at every drawing scale, and mirrored with a reversed axis where a
// symbol says so.
//
//   OliPlot_Direction_Arrow        labelled arrow with a cross stroke at its foot
//   OliPlot_Level_Line             level triangle, line, upper and lower text
//   OliPlot_Hinged_Support         triangle, ground line, hinge circle
//   OliPlot_Fixed_Support          base line with six hatch strokes
//   OliPlot_Measure_Line           line with open arrowheads and two texts
//   OliPlot_Bar_Label              reinforcement layer: area, bars, cover, grade
//   OliPlot_Section_Cut            dash-dot cut line with end legs and labels
//   Oli_Axis_Diagram, Init_Oli_Axis_Diagram
#pragma once

// Values plotted along an axis line (olidiag.h). stations and values (n each)
// are owned by the record: Init_Oli_Axis_Diagram allocates them,
// Free_Oli_Axis_Diagram releases them.
struct Oli_Axis_Diagram {
  char name[12];
  int hatch;           // fill pattern of the area; negative: keep the current one
  double x1, y1;       // axis start
  double x2, y2;       // axis end
  int reference_line;  // not 0: a dashed line 0.1 cm beside the axis
  int option;          // 2 after the initialisation; not read by the drawing
  int n;               // number of stations
  double* stations;    // distances from the axis start along the axis
  double* values;
  double value_scale;   // drawing units per value unit
  double label_offset;  // page cm between a value point and its number
  int decimals;         // of the numbers
  int side;             // 1: positive values right of the axis direction, 0: left
};

// Arrow from its foot (x, y) size cm long in the direction angle (radians),
// the text centred beyond its tip.
void OliPlot_Direction_Arrow(double x, double y, double size, double angle, const char* text);
// Level triangle on its tip at (x, y), a level line length sizes long, the
// upper text above and the lower text below; the triangle in fill pattern.
void OliPlot_Level_Line(double x, double y, double length, const char* upper, const char* lower,
                        int pattern, double size);
// Hinged support with its hinge at (x, y), turned clockwise by angle
// degrees: triangle in fill pattern, ground line (ground not 0) and hinge
// circle (hinge not 0).
void OliPlot_Hinged_Support(double x, double y, double angle, int pattern, int hinge, int ground,
                            double size);
// Fixed support: base line centred at (x, y), turned clockwise by angle
// degrees, with six hatch strokes.
void OliPlot_Fixed_Support(double x, double y, double angle, double size);
// Line from (x1, y1) to (x2, y2) with open arrowheads at both ends, the text
// above and the text below it; an empty text above puts the text below into
// a gap of the line.
void OliPlot_Measure_Line(double x1, double y1, double x2, double y2, const char* above,
                          const char* below);
// Label of a reinforcement layer on a dimension-like line of size r: area
// (cm²), bar diameter (index into 6, 8, 12 ... 28 mm) and spacing, cover (m)
// and V, steel grade (index into BSt 220/340, BSt 420S, BSt 500S) with the
// number when it is 1 or more. Returns 1, or 0 (nothing written) for a line
// shorter than 5 drawing units.
int OliPlot_Bar_Label(double x1, double y1, double x2, double y2, double r, int grade,
                      int diameter, double spacing, double area, double cover, double v,
                      int number);
// Section cut from (x1, y1) to (x2, y2); a start or end label (NULL: none)
// adds an end leg of length 2 t (left of the cut for t > 0) with an arrowhead
// and the label.
void OliPlot_Section_Cut(double x1, double y1, double x2, double y2, double t,
                         const char* start_label, const char* end_label);

// Fills the record with its defaults: hatch 11, reference line on, n
// stations and values allocated and 0 (none for n <= 0), value scale 1,
// label offset 0.3 cm, 2 decimals, positive values on the right.
void Init_Oli_Axis_Diagram(Oli_Axis_Diagram* record, int n);
