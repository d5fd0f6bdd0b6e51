// Result curves and bar diagrams along the beam axis.
//
// Curves: up to five curves of result values over the x positions of the
// result points, as a simple x-y plot (platform/xyplot.h) into a result
// window on screen or into an output list. The curves come from caller
// arrays (pointer, offset, stride; null pointers skipped, at most the first
// five entries), from one layer of a result node, or from the current
// result window's table of the beam engine. The value range always holds
// zero with at least 0.1 on either side and is widened by the caller's
// bounds; the plot's ticks mark the section boundaries. Once the system
// pane has placed the beam's axis on the screen (a pile drawn down the
// pane), a screen plot runs down its rectangle beside it: the axis at the
// same heights, the values across, the largest and the smallest value
// written at their depths and the captions under the plot.
//
// Bars: values at single positions (support reactions and the like) as
// vertical bars on a zero line, each labelled with its value. The provider
// fills a ResultBarDiagram, lays it out (height, zero line, scale) and
// draws it with the same scale. Beside a placed axis the bars stand across
// the rectangle at their positions' depths, as the curves do.
//
//   Set_Result_Axis_Pixels, Get_Result_Axis_Pixels
//   XYPlotSimple (platform), Get_XYPlot_Segment_Values,
//   Update_Section_Boundary_Numbers, Section_Boundary_Number
//   Draw_Result_Node_Curves, Calc_Result_Node_Range
//   Draw_Result_Curves(_Ex), Draw_Current_Result_Curves(_Ex), Calc_Current_Result_Range
//   Calc_Curve_Range, Calc_Curve_Range_Compact, Fill_XYPlot_Simple(_Screen)
//   Print_Result_Plot_Header, Print_Current_Result_Plot_Header,
//   Print_Result_Curves(_Ex), Print_Current_Result_Curves(_Ex)
//   ResultBarDiagram, Calc_Result_Bars_Layout, Draw_Result_Bars, Draw_Result_Bar,
//   Sum_Result_Bar_Row
#pragma once

#include <cstdio>

#include "platform/xyplot.h"

struct ResultNode;

// Margins of the plot area inside a result window (pixels).
inline constexpr int kPlotMarginLeft = 30;
inline constexpr int kPlotMarginRight = 30;
// The caption is built in 50 characters: a longer unit is cut.
inline constexpr int kPlotCaptionChars = 50;

// ---------------------------------------------------------------- curves

// The screen heights of the start and the end of the beam's axis as the
// system pane drew it; equal heights take the placement back (the plots
// then follow the rotation of the view).
void Set_Result_Axis_Pixels(int start_y, int end_y);
// The placement: 1 with the two heights (start above end), 0 without one.
int Get_Result_Axis_Pixels(int* start_y, int* end_y);

int Get_XYPlot_Segment_Values(int row, int segment, XYPlotSimple* record, double* first, double* second);

// Rebuilds the boundary numbers for x unless the engine's generation and
// the key (not negative) are those of the last build.
void Update_Section_Boundary_Numbers(int key, int points, const double* x);
// Point i's number (-1 inside a section or without numbers).
int Section_Boundary_Number(int i);

// Screen plot of components of one layer of the node (the layer's element):
// nothing (0) without a node or a value table.
int Draw_Result_Node_Curves(const ResultNode* node, int layer, int x0, int y0, int x1, int y1, int flags,
                            const char* title, const char* unit, int count, const int* offsets, double factor,
                            double lower, double upper);
// The range of those curves from 0 and 0 (0 and 0 without a node).
void Calc_Result_Node_Range(const ResultNode* node, int layer, int count, const int* offsets, double factor,
                            double* minimum, double* maximum);

int Draw_Result_Curves_Ex(int x0, int y0, int x1, int y1, int flags, const char* title, const char* unit, int count,
                          int points, const double* x, const double* const* values, const int* offsets,
                          const int* strides, double factor, double lower, double upper);
int Draw_Result_Curves(int x0, int y0, int x1, int y1, int flags, const char* title, const char* unit, int count,
                       int points, const double* x, const double* const* values, const int* offsets,
                       const int* strides, double factor);
int Draw_Current_Result_Curves_Ex(int x0, int y0, int x1, int y1, int flags, const char* title, const char* unit,
                                  int count, const double* const* values, const int* offsets, const int* strides,
                                  double factor, double lower, double upper);
int Draw_Current_Result_Curves(int x0, int y0, int x1, int y1, int flags, const char* title, const char* unit,
                               int count, const double* const* values, const int* offsets, const int* strides,
                               double factor);
void Calc_Current_Result_Range(int count, const double* const* values, const int* offsets, const int* strides,
                               double factor, double* minimum, double* maximum);
// Over all count curves (no skipping); every array required.
void Calc_Curve_Range(int count, int points, const int* strides, const int* offsets, const void* ignored,
                      const double* const* values, double factor, double* minimum, double* maximum);
void Calc_Curve_Range_Compact(int count, int points, const void* ignored, const double* const* values,
                              const int* offsets, const int* strides, double factor, double* minimum,
                              double* maximum);
void Fill_XYPlot_Simple(int x0, int y0, int x1, int y1, int flags, int count, int points, const int* strides,
                        const int* offsets, const double* x, const double* const* values, double factor,
                        XYPlotSimple* record);
void Fill_XYPlot_Simple_Screen(int x0, int y0, int x1, int y1, int flags, int count, int points,
                               const int* strides, const int* offsets, const double* x,
                               const double* const* values, double factor, XYPlotSimple* record);

int Print_Result_Plot_Header(FILE* target, int flags, int points, const double* x, int a, int b);
int Print_Current_Result_Plot_Header(FILE* target, int flags, int a, int b);
int Print_Result_Curves(FILE* target, int flags, int c, int count, int points, const double* x,
                        const double* const* values, const int* offsets, const int* strides, double factor);
int Print_Result_Curves_Ex(FILE* target, int flags, int c, int count, int points, const double* x,
                           const double* const* values, const int* offsets, const int* strides, double factor,
                           double lower, double upper);
int Print_Current_Result_Curves(FILE* target, int flags, int c, int count, const double* const* values,
                                const int* offsets, const int* strides, double factor);
int Print_Current_Result_Curves_Ex(FILE* target, int flags, int c, int count, const double* const* values,
                                   const int* offsets, const int* strides, double factor, double lower,
                                   double upper);

// ---------------------------------------------------------------- bars

inline constexpr int kBarStacked = 0x1000;
inline constexpr int kBarFixedScale = 0x2000;
inline constexpr int kBarPrecision = 0x4000;

// (position, row, user, out x, out values[2]) -> nonzero when the entry exists.
using Result_Bar_Fn = int (*)(int position, int row, void* user, double* x, double* values);

struct ResultBarDiagram {
  int flags = 0;  // bits 0..11 kind (2 pairs, 3 grey, else by sign), kBar* bits
  int positions = 0;
  int rows = 0;
  Result_Bar_Fn callback = nullptr;
  const char* title = nullptr;
  const char* unit = nullptr;
  void* user = nullptr;
  int precision = 3;
};

// The height in pixels; zero offset (top to zero line) and scale (pixels
// per unit; in with kBarFixedScale) are optional.
int Calc_Result_Bars_Layout(const ResultBarDiagram* diagram, int* zero_offset, double* scale);
void Draw_Result_Bars(int x0, int y0, int x1, int y1, const ResultBarDiagram* diagram, int zero_offset,
                      double scale);
void Draw_Result_Bar(int kind, int x, int zero_y, const double* values, double scale, int precision);
void Sum_Result_Bar_Row(const ResultBarDiagram* diagram, int row, double* sums);
