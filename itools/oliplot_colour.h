// Colours of output-list drawings and the packed colour of the drawing code.
//
// Output-list drawings are black and white unless colour output is switched
// on; then the graphics writer adds the colour commands 50 (drawing colour)
// and 51 (second colour) and the block markers 59 to 62. Every colour written
// passes through a lightness change in the hue-lightness-saturation model;
// the stored colours keep their unchanged values. A packed colour is one int
// red | green << 8 | blue << 16, each 0 to 255.
//
//   Pack_Rgb, Unpack_Rgb, Adjust_Rgb_Lightness       packed colours
//   OliPlot_Set_Colour_Output, OliPlot_Colour_Output the colour switch
//   OliPlot_Set_Colour(_Rgb), OliPlot_Set_Lightness  drawing colour (50)
//   OliPlot_Set_Colour2(_Rgb), OliPlot_Set_Lightness2  second colour (51)
//   OliPlot_Colour_Cmd_61/_59/_60, OliPlot_Colour_Pattern_Block  block markers
//   Lighter_Screen_Colour, Darker_Screen_Colour      screen palette colours
#pragma once

// A colour as three components 0 to 255.
struct Oli_Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

// The packed colour; each component is clamped to 0 .. 255 first.
int Pack_Rgb(int r, int g, int b);
// Low, middle and high byte of colour; NULL pointers are skipped.
void Unpack_Rgb(int colour, int* r, int* g, int* b);
// Lightness of the colour times (1 + percent/100), in place. Black stays
// black; results may exceed 255 when lightening strongly.
void Adjust_Rgb_Lightness(int* r, int* g, int* b, double percent);

// Colour output switch (0 at start): colour commands only while not 0.
void OliPlot_Set_Colour_Output(int on);
int OliPlot_Colour_Output();

// Drawing colour := colour; with colour output "50 r g b" adjusted by the
// drawing lightness.
void OliPlot_Set_Colour(int colour);
void OliPlot_Set_Colour_Rgb(Oli_Rgb colour);
// Drawing lightness := percent; with colour output the drawing colour again.
void OliPlot_Set_Lightness(double percent);
// The same for the second colour (command 51).
void OliPlot_Set_Colour2(int colour);
void OliPlot_Set_Colour2_Rgb(Oli_Rgb colour);
void OliPlot_Set_Lightness2(double percent);

// "61", "59", "60" while colour output is on.
void OliPlot_Colour_Cmd_61();
void OliPlot_Colour_Cmd_59();
void OliPlot_Colour_Cmd_60();
// With colour output: "61", "62 value", "59", the fill pattern, "60"; while
// the fill switch is off only "20 0".
void OliPlot_Colour_Pattern_Block(int value, int pattern);

// Palette index nearest to the packed colour made lighter (darker) by percent.
int Lighter_Screen_Colour(int colour, double percent);
int Darker_Screen_Colour(int colour, double percent);
