// Internal to the graphics writer (oliplot*.cpp, vizezado.cpp): the one
// drawing state of the process and the small writers the figure files share.
// No file outside the graphics writer includes this.
//
//   oliplot_internal::Drawing                 the drawing state (reset with all state)
//   oliplot_internal::Plot_Printf             one command line on the drawing's stream
//   oliplot_internal::Plot_Line               the same for the many lines of curves:
//                                              integers and "%lf" numbers, one write
//   oliplot_internal::Widen_Bounds            the bounding box
//   oliplot_internal::Turn, Turn_Points       drawing points by the rotation
//   oliplot_internal::Page_X, Page_Y          turned values to page values
//   oliplot_internal::Normalise_Arc_Angles    start and end of an arc
//   oliplot_internal::Write_Line_Turned       command 1 and the VizeZado line
//   oliplot_internal::Write_Fill_Pattern      " 20  %d" obeying the fill switch
//   oliplot_internal::Solid_Line_Type         " 38 0   0"
//   oliplot_internal::Vz_*                    VizeZado entity records
#pragma once

#include <cstdio>
#include <string>

namespace oliplot_internal {

// The drawing writer proper.
struct Plot_State {
  FILE* stream = nullptr;
  FILE* saved_stream = nullptr;
  double x_scale = 0.0;
  double y_scale = 0.0;
  double max_scale = 0.0;  // the larger of the two scales
  double rotation = 0.0;   // radians
  double text_angle = 0.0;
  double direction_sign = 1.0;  // -1 when one window axis is reversed
  int x_orientation = 0;        // 1 increasing, 3 decreasing
  int y_orientation = 0;        // 0 increasing, 2 decreasing
  int y_reversed = 0;
  double mirror_ref = 0.0;  // y start + y end of the window
  int label_alternation = 0;
  int dimension_flags = 0;  // kept over drawings until set again
  double min_x = 1e100, min_y = 1e100, max_x = -1e100, max_y = -1e100;
  int fill = 1;
  double saved_text_angle = 0.0;
  double saved_rotation = 0.0;
  int saved_pen = 0, saved_area = 0, saved_line_type = 0, saved_font = 0;
};

// The VizeZado side file.
struct Vz_State {
  FILE* stream = nullptr;
  double plot_scale = 0.0;
  int colour_count = 5;
  int pen = 0;
  int line_type = 0;
  int font = 0;
  int area_attribute = 0;  // -1: no areas
  int entity = 1;          // number of the next entity or vertex
  int point = 1;           // number of the next point
};

// Colours of the drawing (written only while output is not 0).
struct Colour_State {
  int output = 0;
  int rgb[3] = {0, 0, 0};
  double lightness = 0.0;
  int rgb2[3] = {0, 0, 0};
  double lightness2 = 0.0;
  int block_value = 0;
};

struct Drawing_State {
  Plot_State plot;
  Vz_State vz;
  Colour_State colour;
  int diagram_open = 1;  // x-y diagram begun (0: refused)
  void Reset() { *this = Drawing_State{}; }
};

// The drawing state of the process.
Drawing_State& Drawing();
inline Plot_State& Plot() { return Drawing().plot; }
inline Vz_State& Vz() { return Drawing().vz; }

// printf onto the drawing's stream (through Vuk formatting); 0 and nothing
// written without a stream.
int Plot_Printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A command line built without the format parser (the drawings write tens
// of thousands): Int and Fixed append " %d" and " %lf" as Plot_Printf
// writes them; Write puts the line on the stream and empties it.
class Plot_Line {
 public:
  Plot_Line& Text(const char* text) {
    line_ += text;
    return *this;
  }
  Plot_Line& Int(int v);
  Plot_Line& Fixed(double v);
  void Write();

 private:
  std::string line_;
};

// Bounding box widened by the point (drawing coordinates).
void Widen_Bounds(double x, double y);
// The point turned by minus the rotation (x' = x cos r + y sin r,
// y' = -x sin r + y cos r).
void Turn(double* x, double* y);
// n points turned in place by angle (the rotation, or minus it to undo).
void Turn_Points(double* xs, double* ys, int n, double angle);
// Turned values to page values.
inline double Page_X(double turned_x) { return turned_x * Plot().x_scale; }
inline double Page_Y(double turned_y) { return turned_y * Plot().y_scale; }

// Arc angles (radians) made ready for the chord grid: a0 into [0, 2 pi),
// then a1 raised by whole turns until it is not below a0.
void Normalise_Arc_Angles(double* a0, double* a1);

// Command 1 with the turned points (scaled here) and its VizeZado line; the
// bounding box is not touched.
void Write_Line_Turned(double x1, double y1, double x2, double y2);
// " 20  %d\n" with pattern while the fill switch is on, else " 20  0\n".
void Write_Fill_Pattern(int pattern);
// " 38 0   0\n": the solid line type.
void Solid_Line_Type();

// --- VizeZado records (written only while the side file is open) ---------

// Whether the side file is open.
bool Vz_Open();
// printf onto the side file; nothing while it is closed.
int Vz_Printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// y as written to the side file: mirror reference - y while the y
// orientation is 2.
double Vz_Y(double turned_y);
// Line entity between two turned points (mirrored here) with the current
// pen and line type; entity +1, point +2.
void Vz_Line(double x1, double y1, double x2, double y2);
// Vertex record forms.
enum Vz_Vertex_Form {
  kVzPlain,      // " 0 ( @e ( @p x y ) #n pen 0 0 0.0 )"
  kVzPolygon,    // ... "0 1 0.0" (polygons of OliPlot_Write_Polygon)
  kVzRectangle,  // plain, the last vertex with %.4f coordinates
};
// One closed contour of n vertices at the given side-file coordinates
// (already mirrored), the last linking back to the first; entity and point
// +1 per vertex.
void Vz_Contour(int n, const double* xs, const double* ys, Vz_Vertex_Form form);
// The two arc vertices of a circle of radius r about (x, y_mirrored):
// (x, y + r) and (x, y - r); entity and point +2.
void Vz_Circle(double x, double y, double r);
// Text entity: "-text / 1 len+1 font 2 1 anchor x y <direction> 1.2 0. 0."
// and the text line; direction is the text written in the direction field
// ("%lf" of degrees, "0." or "90."). x and y are written as given.
void Vz_Text(const char* text, int anchor, double x, double y, const char* direction);

}  // namespace oliplot_internal
