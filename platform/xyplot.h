// The desktop's simple x-y plots: up to five curves over the positions of a
// beam axis, drawn on screen into a frame or written into an output list as
// a graphic. The caller fills an XYPlotSimple and supplies its values
// through the record's callback, row by row and segment by segment:
//   row -1   section boundary numbers of the segment's two points (>= 1 at
//            a boundary, -1 elsewhere); a tick marks every boundary
//   row 0    the x positions of the two points
//   row 1..5 the values of curve 1..5 at the two points
// The value axis runs from lower (bottom) to upper (top) and always shows
// the zero line; the x axis from 0 (left) to length (right).
//
// Output list: "#SHOWGRAFIC" with empty captions, window 0..14.5 by
// 0..2.5 page cm for the virtual frame 600 x 100 (y down), then command
// lines " 1 x1 y1 x2 y2" (page cm, six decimals) for the frame, the zero
// line, the boundary ticks and every curve segment, closed by " -1". The
// header has no curves: frame, zero line and ticks only.
//
//   XYPlotSimple, XYPlot_Values_Fn
//   drawXYPlotSimpleFrame, printXYPlotSimpleFrame, printXYPlotSimpleHeader
//   Last_XYPlotSimple, XYPlot_Call_Count (what the desktop was handed)
#pragma once

#include <cstdint>
#include <cstdio>

struct XYPlotSimple;

// Delivers the segment's two values of a row; the result is not used.
using XYPlot_Values_Fn = int (*)(int row, int segment, XYPlotSimple* record, double* first, double* second);

struct XYPlotSimple {
  int32_t reserved0 = 0;
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // the plot area (pixels)
  int32_t segments = 0;  // points - 1
  int32_t curves = 0;    // 0..5
  XYPlot_Values_Fn values = nullptr;
  void* user = nullptr;
  int32_t reserved1 = 0;
  float length = 0.0f;  // of the beam axis
  float lower = 0.0f, upper = 0.0f;
  int32_t flags = 0;  // 0x20: boundary ticks from row -1
  const double* x = nullptr;
  const double* curve[5] = {};
  double factor = 1.0;
  int32_t stride[5] = {};
};

// Draws frame, zero line, ticks and curves in drawing coordinates (through
// the rotation, platform/pxrot.h). 1, or 0 without a record or callback.
int drawXYPlotSimpleFrame(XYPlotSimple* record);
// Writes the plot as a graphic into target (c is the caller's, unused).
// 1, or 0 without target, record or callback.
int printXYPlotSimpleFrame(FILE* target, XYPlotSimple* record, int c);
// Writes the header graphic; page width and height in cm from width and
// height (<= 0: 14.5 and 2.5); mode, offset, a and b are the caller's.
int printXYPlotSimpleHeader(FILE* target, XYPlotSimple* record, int mode, float offset, float width, float height,
                            int a, int b);

// A copy of the record of the last call (its pointers only valid during
// that call) and the number of calls since the last state reset.
XYPlotSimple Last_XYPlotSimple();
int XYPlot_Call_Count();
