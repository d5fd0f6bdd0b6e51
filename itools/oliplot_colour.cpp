/*
 * Keeps two colours, each with its own lightness, in the shared drawing state and writes them as
 * commands 50 and 51 while colour output is on. A change of colour or of lightness stores the new
 * part and writes it combined with the other stored part. The screen colour functions use the same
 * lightness change but neither read nor alter that state.
 */
#include "itools/oliplot_colour.h"

#include <algorithm>

#include "itools/numwords.h"
#include "itools/oliplot_internal.h"
#include "platform/canvas.h"

using namespace oliplot_internal;

namespace {

Colour_State& Colours() { return Drawing().colour; }

// "50 r g b" or "51 r g b" with a copy of rgb adjusted by percent.
void Write_Colour(int command, const int* rgb, double percent) {
  if (!Colours().output) return;
  int r = rgb[0], g = rgb[1], b = rgb[2];
  Adjust_Rgb_Lightness(&r, &g, &b, percent);
  Plot_Line line;
  line.Text(command == 50 ? "50" : "51").Int(r).Int(g).Int(b).Text("\n").Write();
}

void Store(int* rgb, int r, int g, int b) {
  rgb[0] = r;
  rgb[1] = g;
  rgb[2] = b;
}

int Screen_Colour(int colour, double percent) {
  int r, g, b;
  Unpack_Rgb(colour, &r, &g, &b);
  Adjust_Rgb_Lightness(&r, &g, &b, percent);
  return Nearest_RGB_Color(r, g, b);
}

}  // namespace

int Pack_Rgb(int r, int g, int b) {
  // Red takes the lowest byte, and values are limited first so that none spills into its
  // neighbour: 255, 128, 300 gives 0xFF80FF.
  return std::clamp(r, 0, 255) | std::clamp(g, 0, 255) << 8 | std::clamp(b, 0, 255) << 16;
}

void Unpack_Rgb(int colour, int* r, int* g, int* b) {
  if (r) *r = colour & 0xFF;
  if (g) *g = (colour >> 8) & 0xFF;
  if (b) *b = (colour >> 16) & 0xFF;
}

// The hue-lightness-saturation change of the tool library is this model.
void Adjust_Rgb_Lightness(int* r, int* g, int* b, double percent) {
  Change_RGB_Lightness(r, g, b, percent);
}

void OliPlot_Set_Colour_Output(int on) { Colours().output = on; }

int OliPlot_Colour_Output() { return Colours().output; }

void OliPlot_Set_Colour(int colour) {
  int r, g, b;
  Unpack_Rgb(colour, &r, &g, &b);
  OliPlot_Set_Colour_Rgb({r, g, b});
}

void OliPlot_Set_Colour_Rgb(Oli_Rgb colour) {
  // Stored even while output is off, so a later lightness change still starts from this colour.
  Store(Colours().rgb, colour.r, colour.g, colour.b);
  Write_Colour(50, Colours().rgb, Colours().lightness);
}

void OliPlot_Set_Lightness(double percent) {
  // The stored colour remains unadjusted, so 20 followed by 10 means 10 and not 30.
  Colours().lightness = percent;
  Write_Colour(50, Colours().rgb, percent);
}

void OliPlot_Set_Colour2(int colour) {
  int r, g, b;
  Unpack_Rgb(colour, &r, &g, &b);
  OliPlot_Set_Colour2_Rgb({r, g, b});
}

void OliPlot_Set_Colour2_Rgb(Oli_Rgb colour) {
  Store(Colours().rgb2, colour.r, colour.g, colour.b);
  Write_Colour(51, Colours().rgb2, Colours().lightness2);
}

void OliPlot_Set_Lightness2(double percent) {
  Colours().lightness2 = percent;
  Write_Colour(51, Colours().rgb2, percent);
}

void OliPlot_Colour_Cmd_61() {
  if (Colours().output) Plot_Printf("61\n");
}

void OliPlot_Colour_Cmd_59() {
  if (Colours().output) Plot_Printf("59\n");
}

void OliPlot_Colour_Cmd_60() {
  if (Colours().output) Plot_Printf("60\n");
}

void OliPlot_Colour_Pattern_Block(int value, int pattern) {
  if (!Colours().output) return;
  // Remembered even when the fill switch is off and only pattern 0 is written.
  Colours().block_value = value;
  if (!Plot().fill) {
    Plot_Printf("20 0\n");
    return;
  }
  Plot_Printf("61\n62 %d\n59\n 20  %d\n60\n", value, pattern);
}

int Lighter_Screen_Colour(int colour, double percent) { return Screen_Colour(colour, percent); }

// The same change with the sign reversed.
int Darker_Screen_Colour(int colour, double percent) { return Screen_Colour(colour, -percent); }
