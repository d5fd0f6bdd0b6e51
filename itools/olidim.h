// Dimension lines of output-list drawings: a distance labelled by a line
// with overshoot, extension lines, end marks (oblique ticks or dots) and the
// length as text, with a raised "5" for a half unit or a raised tenth.
//
// System and load pictures, member and pile drawings, earth-pressure figures
// and steel sections dimension their parts with these. Lengths are measured
// in drawing coordinates; the size r is a page size in cm (typically 0.08 to
// 0.25) of which overshoot, extension lines, ticks, text height and offsets
// are multiples, divided by the scale of the axis they run along. A label
// too wide for its gap moves off the line, alternately to two heights, so
// that neighbouring short dimensions stay readable. Every dimension is one
// command group that gives back rotation, text angle and side-file state.
// A length that rounds below 0.01 draws nothing (result 0).
//
//   OliPlot_Set_Flag                     leave out ends, dots for ticks
//   OliPlot_Dimension_Line               the core: line, marks, given label
//   OliPlot_Dimension                    cm below 1 m, m above ("1.24" with "5")
//   OliPlot_Dimension_Chain              gaps of points along one line
//   OliPlot_Dimension_Tenths(_Offset)    whole units with a raised tenth
//   OliPlot_Dimension_Units(_Guarded)    in multiples of a unit
#pragma once

// Dimension flags, kept over drawings until set again (0 at start): 1 no
// extension line and end mark at the first point, 2 none at the second, 8
// dots instead of oblique ticks.
void OliPlot_Set_Flag(int flags);

// Dimension line from (x1, y1) to (x2, y2) labelled with text and the raised
// superscript (NULL or empty: none). width is the label's width in drawing
// units; placement -1 puts the label before the first point, 1 beyond the
// second, 0 in the middle (moved off the line when wider than the gap).
// Returns the height factor of a moved label (2.0 or 3.2), else 0.
double OliPlot_Dimension_Line(double x1, double y1, double x2, double y2, double r,
                              const char* text, const char* superscript, double width,
                              int placement);

// The distance in cm below 1 m ("50"), in m from 1 m on ("2.51"), with a
// raised "5" for half a centimetre. Returns the core's result.
double OliPlot_Dimension(double x1, double y1, double x2, double y2, double r);

// One OliPlot_Dimension per gap between neighbouring points, all on the line
// through (lx1, ly1) and (lx2, ly2) and in its direction. The caller's
// points are not changed.
void OliPlot_Dimension_Chain(int n, const double* xs, const double* ys, double lx1, double ly1,
                             double lx2, double ly2, double r);

// Whole drawing units with the tenth raised (a blank when there is none).
// mode -1 or 1 places the label before or beyond the gap; -2 and 2 do so only
// when the label is wider than the gap; others in the middle.
double OliPlot_Dimension_Tenths(double x1, double y1, double x2, double y2, double r, int mode);
// OliPlot_Dimension_Tenths on the line moved by offset to the left of the
// direction from point 1 to point 2.
double OliPlot_Dimension_Tenths_Offset(double x1, double y1, double x2, double y2, double offset,
                                       double r, int mode);

// The distance in multiples of unit, a raised "5" for a half; a unit of 0 or
// less gives the raised tenth instead (its magnitude counts). Labels from 100
// on are written as hundreds with two decimals. mode as for
// OliPlot_Dimension_Tenths. A unit of 0 draws nothing and returns 0.
double OliPlot_Dimension_Units(int mode, double x1, double y1, double x2, double y2, double r,
                               double unit);
// OliPlot_Dimension_Units; a unit of magnitude below 0.00001 draws nothing
// and returns 0.
double OliPlot_Dimension_Units_Guarded(double x1, double y1, double x2, double y2, double r,
                                       double unit, int mode);
