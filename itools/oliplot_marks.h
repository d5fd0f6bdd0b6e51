// Ready-made marks of output-list drawings: the axis cross of system and
// section drawings, the level marker of layer boundaries (a triangle on its
// tip with the level text), the water-level marker, and round bubbles with a
// text or a number that name objects in system pictures.
//
// Every mark is one command group (oliplot.h) that leaves text angle,
// rotation and the VizeZado attributes as it found them. A size is a page
// size in cm; offsets along x are divided by the x scale and along y by the
// y scale, so a mark looks the same at every drawing scale.
//
//   OliPlot_Arrow_Labelled    axis cross with two axis names
//   OliPlot_Arrow             level marker with its text
//   OliPlot_Arrow_Marked      water-level marker
//   OliPlot_Text_Bubble, OliPlot_Number_Bubble   text in a circle
#pragma once

// Two arrows at right angles from (x, y), the first along angle (radians),
// size cm long, with the names label1 and label2 beside their tips.
void OliPlot_Arrow_Labelled(double x, double y, const char* label1, const char* label2,
                            double size, double angle);
// Level marker with its tip at (x, y) and text above it; the triangle is
// filled black when filled is not 0.
void OliPlot_Arrow(double x, double y, const char* text, int filled, double size);
// The filled level marker with two short lines under its tip.
void OliPlot_Arrow_Marked(double x, double y, const char* text, double size);
// Text centred in a white circle sized by the text length and the text height
// h (page cm) divided by scale; the current text height applies to the text.
void OliPlot_Text_Bubble(double x, double y, double h, double scale, const char* text);
// OliPlot_Text_Bubble of the number.
void OliPlot_Number_Bubble(double x, double y, double h, double scale, int number);
