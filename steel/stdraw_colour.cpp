/*
 * Keeps the screen and print colours of the section drawings in one process-wide DrawState and
 * hands them out by const reference. The Init functions fill the two sets and the background
 * setters then change single values, so a background set before its Init call is overwritten.
 * Print colours are looked up by index through Get_Print_Colour_Rgb, which Select_Print_Colour
 * calls before it passes a colour on. The same record holds the drawing buffer and the print
 * height.
 */
#include <cstring>

#include "itools/oliplot_colour.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "steel/stdraw.h"
#include "steel/stdraw_internal.h"

namespace stdraw_internal {

void DrawState::Reset() {
  *this = DrawState{};
  // -1 marks a row as undefined, which Get_Print_Colour_Rgb reports by returning 1; zeros would
  // read as black.
  for (auto& e : print.table) e[0] = e[1] = e[2] = -1;
}

DrawState& State() {
  // Built on the first call, so other static initialisers may use it, and put through Reset so
  // that the first state equals the one after a later reset.
  static DrawState s = [] {
    DrawState d;
    d.Reset();
    return d;
  }();
  return s;
}

}  // namespace stdraw_internal

namespace {

const int kStdrawColourRegistered = Register_State_Reset([] { stdraw_internal::State().Reset(); });

}  // namespace

void Init_Screen_Colours() {
  (void)kStdrawColourRegistered;
  Steel_Screen_Colour_Set& c = stdraw_internal::State().screen;
  c.black = Nearest_RGB_Color(0, 0, 0);
  c.white = Nearest_RGB_Color(255, 255, 255);
  c.grey_130 = Nearest_RGB_Color(130, 130, 130);
  c.background = GetVUKColor(-21);
  static constexpr int kOther[][3] = {{192, 192, 192}, {128, 64, 0},    {4, 2, 252},     {128, 64, 0},
                                      {255, 0, 0},     {255, 128, 0},   {177, 99, 99},   {213, 213, 255},
                                      {196, 196, 255}, {196, 217, 196}, {125, 172, 125}, {219, 232, 219},
                                      {255, 231, 206}, {255, 196, 196}, {255, 231, 231}, {255, 100, 100},
                                      {255, 255, 196}, {228, 228, 196}, {224, 224, 224}, {180, 180, 180},
                                      {192, 192, 214}, {255, 219, 183}, {160, 160, 160}};
  // In the set's order: rows 5 to 9, green, 11 to 25, grey 233, 27 to 29.
  int k = 0;
  // k runs on through the three loops, 5 + 15 + 3 = 23 rows, so a row inserted in kOther shifts
  // the entries after it. The second loop starts at k = 5 with {255, 128, 0}.
  for (int i = 0; i < 5; ++i, ++k) c.other[k] = Nearest_RGB_Color(kOther[k][0], kOther[k][1], kOther[k][2]);
  c.green = Nearest_RGB_Color(0, 128, 0);
  for (int i = 0; i < 15; ++i, ++k) c.other[k] = Nearest_RGB_Color(kOther[k][0], kOther[k][1], kOther[k][2]);
  c.grey_233 = Nearest_RGB_Color(233, 233, 233);
  for (int i = 0; i < 3; ++i, ++k) c.other[k] = Nearest_RGB_Color(kOther[k][0], kOther[k][1], kOther[k][2]);
}

void Set_Screen_Background(int colour) { stdraw_internal::State().screen.background = colour; }

const Steel_Screen_Colour_Set& Steel_Screen_Colours() { return stdraw_internal::State().screen; }

void Init_Print_Colours() {
  static constexpr int kTable[20][3] = {
      {0, 0, 0},       {255, 255, 255}, {110, 110, 110}, {255, 100, 100}, {255, 50, 50},
      {125, 125, 255}, {30, 30, 255},   {30, 30, 150},   {100, 255, 100}, {0, 98, 0},
      {30, 150, 30},   {255, 255, 100}, {255, 255, 50},  {128, 64, 0},    {128, 128, 0},
      {224, 224, 224}, {72, 69, 126},   {233, 233, 233}, {165, 75, 165},  {171, 12, 36}};
  Steel_Print_Colour_Set& p = stdraw_internal::State().print;
  // Rows 20 to 29 stay at -1: their index is in range, yet looking them up fails.
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 3; ++j) p.table[i][j] = i < 20 ? kTable[i][j] : -1;
  for (int i = 0; i < 20; ++i) p.cell[i] = i;
  // These are row numbers of the table, not RGB values: brown 13 is {128, 64, 0}.
  p.black = 0, p.grey_110 = 2, p.green = 10, p.brown = 13, p.grey_224 = 15, p.grey_233 = 17;
  p.hatch_34 = 34, p.hatch_59 = 59, p.hatch_43 = 43, p.hatch_26 = 26;
  p.background_colour = 1, p.background_hatch = 0;
}

void Set_Print_Background(int colour, int hatch) {
  Steel_Print_Colour_Set& p = stdraw_internal::State().print;
  p.background_colour = colour;
  p.background_hatch = hatch;
}

const Steel_Print_Colour_Set& Steel_Print_Colours() { return stdraw_internal::State().print; }

int Get_Print_Colour_Rgb(unsigned index, int* r, int* g, int* b) {
  // Zeroed first, so a failed lookup leaves black instead of stale values; each pointer may be
  // null.
  if (r) *r = 0;
  if (g) *g = 0;
  if (b) *b = 0;
  if (index >= 30) return 1;
  const int* e = stdraw_internal::State().print.table[index];
  if (e[0] < 0 || e[1] < 0 || e[2] < 0) return 1;
  if (r) *r = e[0];
  if (g) *g = e[1];
  if (b) *b = e[2];
  return 0;
}

void Select_Print_Colour(unsigned index) {
  int r, g, b;
  // An undefined index leaves the plot colour as it was.
  if (Get_Print_Colour_Rgb(index, &r, &g, &b)) return;
  OliPlot_Set_Colour_Rgb(Oli_Rgb{r, g, b});
}

void Clear_Drawing_Buffer() {
  stdraw_internal::DrawState& s = stdraw_internal::State();
  std::memset(s.buffer, 0, sizeof s.buffer);
  s.buffer_last = -1;
}

Section_View_Params* Init_Section_View_Params(Section_View_Params* p) {
  if (!p) return p;
  *p = Section_View_Params{};
  p->fill_colour = p->line_colour = p->hole_colour = -1;
  return p;
}

Section_Print_Params* Init_Section_Print_Params(Section_Print_Params* p) {
  if (p) *p = Section_Print_Params{};
  return p;
}

void Set_Print_Drawing_Height(double height_cm) {
  // The cast cuts off the fraction: 12.9 becomes 12.
  stdraw_internal::State().print_height = static_cast<int>(height_cm);
}
