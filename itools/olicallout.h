// Callouts and further symbols of output-list drawings: a leader line with a
// shoulder and a text (optionally with a small triangle mark), a bold text
// made of four offset copies, eight small construction symbols, and a
// hatched strip along a line. The dimension chains over collected points
// are in vuklib/olichain.h.
//
// Every figure but the bold text is one command group that gives back text
// angle, rotation and the side-file attributes. Filled areas are drawn only
// while the fill switch is on.
//
//   OliPlot_Text_Bold                   text written four times, offset by 0.01 cm
//   OliPlot_Callout, OliPlot_Callout_Marked   leader, shoulder and text
//   OliPlot_Symbol                      construction symbols of kinds 0 to 7
//   OliPlot_Hatched_Strip               hatched strip of width w beside a line
#pragma once

// The text at the page point of (x, y), not turned, written four times 0.01
// cm apart so that it prints bold.
void OliPlot_Text_Bold(double x, double y, const char* text);
// Leader from the target (x1, y1) to the shoulder starting at (x2, y2) (or
// to its far end when that is nearer), a shoulder as long as the text and
// the formatted text (trailing blanks cut) on it in the current text height
// h (cm).
void OliPlot_Callout(double x1, double y1, double x2, double y2, double h, const char* fmt, ...)
    __attribute__((format(printf, 6, 7)));
// The same in text height h with a small filled triangle after the text
// when mark is 0.
void OliPlot_Callout_Marked(double x1, double y1, double x2, double y2, int mark, double h,
                            const char* fmt, ...) __attribute__((format(printf, 7, 8)));
// Construction symbol kind (0 to 7) of size s at (x, y); e is the length of
// kinds 4 and 5. Other kinds draw an empty group. The first argument is not
// read.
void OliPlot_Symbol(int unused, int kind, double s, double x, double y, double e);
// Strip of width w beside the line (x1, y1)-(x2, y2), filled with pattern 45;
// side 0 below or left, 1 above or right (for level and upright lines), 2 to
// the right and 3 to the left of the direction. The side file gets hatch
// lines instead of the area. Another side draws nothing.
void OliPlot_Hatched_Strip(double x1, double y1, double x2, double y2, double w, int side);
