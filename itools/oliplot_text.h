// Texts and labels inside output-list drawings: labels of dimensions,
// section values, loads, layer names and axis numbers.
//
// Two families: texts that follow the drawing's rotation and the writer's
// text angle (commands 3 and 10, preceded by the direction command 14), and
// labels placed at the page position of their point without any turning
// (commands 2 and 9). Commands 9 and 10 carry an alignment code that places
// the text relative to its point. While a VizeZado side file is open every
// text is also written there as a text entity. Formatted texts are cut to
// 254 characters.
//
// Placement arguments (vertical, horizontal) of the printf-style calls:
// vertical 0 text above the point, 4 centred, any other hanging below;
// horizontal 1 text ends at the point, 4 centred, any other starts there.
//
//   OliPlot_Text, OliPlot_Text_Aligned, OliPlot_Printf_Aligned   turned texts
//   OliPlot_Text_Plain, OliPlot_Label_Before, _Centred, _Vertical, _Below,
//   _Above, OliPlot_Printf_Boxed                                 page labels
//   OliPlot_Boxed_Label, OliPlot_Boxed_Number, OliPlot_Boxed_Label_Pen2
//                                                 labels in a white framed box
#pragma once

// Text starting at the turned point in the text direction (command 3).
void OliPlot_Text(double x, double y, const char* text);
// Text centred on the turned point in the text direction (command 10, 210).
void OliPlot_Text_Aligned(double x, double y, const char* text);
// Formatted text placed on the turned point by (vertical, horizontal).
void OliPlot_Printf_Aligned(double x, double y, int vertical, int horizontal, const char* fmt, ...)
    __attribute__((format(printf, 5, 6)));

// Text at the page point of (x, y), not turned (command 2).
void OliPlot_Text_Plain(double x, double y, const char* text);
// Labels at the page point, not turned (command 9): ending before the point
// and centred vertically (212), centred (210), centred and turned by 90
// degrees (466), hanging below (226), standing above (202).
void OliPlot_Label_Before(double x, double y, const char* text);
void OliPlot_Label_Centred(double x, double y, const char* text);
void OliPlot_Label_Vertical(double x, double y, const char* text);
void OliPlot_Label_Below(double x, double y, const char* text);
void OliPlot_Label_Above(double x, double y, const char* text);
// Formatted label at the page point placed by (vertical, horizontal).
void OliPlot_Printf_Boxed(double x, double y, int vertical, int horizontal, const char* fmt, ...)
    __attribute__((format(printf, 5, 6)));

// Text centred in a white box with a frame, text height h (page cm).
void OliPlot_Boxed_Label(double x, double y, double h, const char* text);
// OliPlot_Boxed_Label of the number.
void OliPlot_Boxed_Number(double x, double y, double h, int number);
// Pen 2, then the framed label without a text height, its box sized by the
// scale s instead of the y scale.
void OliPlot_Boxed_Label_Pen2(double x, double y, double h, double s, const char* text);
