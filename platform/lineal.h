// The desktop's ruler: scales drawn in the margins of a picture, labelled in
// the picture's model units. A caller sets the type (which edges carry a
// scale), the colours, the viewport (the picture with its margins) and the
// four conversions between model values and screen pixels, then draws it.
//
// Type bits: 0x1 top, 0x2 bottom, 0x4 left, 0x8 right edge. A scale is a
// band of kLinealBand pixels inside that edge of the viewport, filled in
// colour 1, edged in colour 3, with ticks and numbers in colour 2 at round
// model values (1, 2, 2.5 or 5 times a power of ten, at least about 50
// pixels apart).
//
//   Set_Lineal_Type, Set_Lineal_Color, Set_Lineal_Viewport,
//   Set_Lineal_Transform, Draw_Lineal, Lineal_State, Current_Lineal
#pragma once

constexpr int kLinealBand = 16;

using Lineal_Conversion = double (*)(double);

void Set_Lineal_Type(int type);
void Set_Lineal_Color(int colour_1, int colour_2, int colour_3);
// id names the viewport for the desktop; the rectangle is in pixels.
void Set_Lineal_Viewport(int id, int x1, int y1, int x2, int y2);
// Model value to screen x and y, screen x and y to model value.
void Set_Lineal_Transform(Lineal_Conversion model_to_x, Lineal_Conversion model_to_y, Lineal_Conversion x_to_model,
                          Lineal_Conversion y_to_model);
// Draws the scales of the type's edges; nothing without the four
// conversions or with an empty viewport. Leaves colour and clip as found.
void Draw_Lineal();

// What the ruler holds (for tests and the desktop's own use).
struct Lineal_State {
  int type = 0;
  int colour[3] = {0, 0, 0};
  int viewport_id = 0;
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  Lineal_Conversion model_to_x = nullptr, model_to_y = nullptr, x_to_model = nullptr, y_to_model = nullptr;
};
const Lineal_State& Current_Lineal();
