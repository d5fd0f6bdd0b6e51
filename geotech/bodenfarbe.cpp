/*
 * Turns phi, b and cu of a layer into a fill colour and a hatch pattern. Key reduces them to one
 * number and chooses between cohesive and friction tables; colours are interpolated between rows,
 * whereas a pattern is taken whole from one row. Patterns also depend on the row chosen by the
 * previous call, so with the change rule on the order of calls matters.
 */
#include "geotech/bodenfarbe.h"

#include <algorithm>
#include <cmath>

#include "itools/rounding.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"

namespace {

// Keys must rise strictly within a table, since interpolation divides by their difference.
struct Colour_Entry {
  double key;
  int rgb[3];
};

constexpr Colour_Entry kScreenCohesive[] = {{1, {230, 230, 0}}, {15, {244, 181, 244}}, {25, {213, 120, 80}}};
constexpr Colour_Entry kScreenFriction[] = {
    {30, {255, 255, 170}}, {35, {255, 225, 170}}, {40, {215, 215, 215}}, {45, {140, 140, 140}}};
constexpr Colour_Entry kOliCohesive[] = {{1, {128, 128, 0}}, {15, {238, 130, 238}}, {25, {165, 62, 42}}};
constexpr Colour_Entry kOliFriction[] = {
    {30, {255, 255, 0}}, {35, {255, 166, 0}}, {40, {210, 210, 210}}, {45, {128, 128, 128}}};

// The key is the upper limit of its row; the last row takes everything above the one before, and
// its key is not compared.
struct Hatch_Entry {
  double key;
  int pattern;
};

constexpr int kHatchEntries = 8;
constexpr Hatch_Entry kHatchCohesive[kHatchEntries] = {{3, 26},  {6, 29},  {9, 59},  {12, 15},
                                                       {15, 31}, {18, 23}, {21, 32}, {24, 53}};
constexpr Hatch_Entry kHatchFriction[kHatchEntries] = {{30, 2},   {31.5, 3}, {33, 4},   {34.4, 5},
                                                       {36, 6},   {37.5, 7}, {39, 8},   {41.5, 25}};

// The last row is shared by both tables, so a cohesive layer followed by a friction layer in the
// same row counts as a repeat.
struct Hatch_State {
  int change_rule = 0;
  int last_position = -1;  // none chosen yet
  void Reset() { *this = Hatch_State{}; }
} g_hatch;

const int kBodenfarbeRegistered = Register_State_Reset([] { g_hatch.Reset(); });

// The strength index and whether the cohesive tables apply.
double Key(double phi, double b, double cu, bool* cohesive) {
  // The factor is 1/7.6: cu = 60 gives 0 and cu = 250 gives 25, the last cohesive colour key.
  double index = std::max((cu - 60.0) * 0.13157894736842105, b);
  // Without this floor a cu of 40 would give -2.6 and, with b = 0, count as friction soil.
  if (Round_Value(cu, 2) > 0.0) index = std::max(index, 1.0);
  *cohesive = Round_Value(index, 2) > 0.0;
  return *cohesive ? index : phi;
}

int Round_Half_Away(double x) { return static_cast<int>(std::lround(x)); }

template <size_t N>
void Lookup_Colour(const Colour_Entry (&table)[N], double m, int* rgb) {
  const Colour_Entry* hit = nullptr;
  if (Round_Value(m - table[0].key, 2) <= 0.0) hit = &table[0];
  else if (Round_Value(m - table[N - 1].key, 2) >= 0.0) hit = &table[N - 1];
  if (hit) {
    for (int c = 0; c < 3; ++c) rgb[c] = hit->rgb[c];
    return;
  }
  size_t i = 0;
  while (i + 2 < N && Round_Value(m - table[i + 1].key, 2) > 0.0) ++i;
  const Colour_Entry& lo = table[i];
  const Colour_Entry& hi = table[i + 1];
  // For m = 20 on the screen, f is 0.5 between keys 15 and 25, giving 229, 151, 162.
  const double f = (m - lo.key) / (hi.key - lo.key);
  for (int c = 0; c < 3; ++c) rgb[c] = Round_Half_Away(lo.rgb[c] + f * (hi.rgb[c] - lo.rgb[c]));
}

int Pack(const int* rgb) {
  int p[3];
  // Keeps a channel from spilling into its neighbour's byte; red is the lowest byte.
  for (int c = 0; c < 3; ++c) p[c] = std::clamp(rgb[c], 0, 255);
  return p[0] | p[1] << 8 | p[2] << 16;
}

}  // namespace

void Get_Schicht_RGB(double phi, double b, double cu, int output_list, int* red, int* green, int* blue) {
  bool cohesive = false;
  const double m = Key(phi, b, cu, &cohesive);
  int rgb[3];
  if (output_list)
    cohesive ? Lookup_Colour(kOliCohesive, m, rgb) : Lookup_Colour(kOliFriction, m, rgb);
  else
    cohesive ? Lookup_Colour(kScreenCohesive, m, rgb) : Lookup_Colour(kScreenFriction, m, rgb);
  if (red) *red = rgb[0];
  if (green) *green = rgb[1];
  if (blue) *blue = rgb[2];
}

int Get_Schicht_Farbe(double phi, double b, double cu) {
  int rgb[3];
  Get_Schicht_RGB(phi, b, cu, 0, &rgb[0], &rgb[1], &rgb[2]);
  return Nearest_RGB_Color(rgb[0], rgb[1], rgb[2]);
}

int Get_Schicht_Farbe_OLI(double phi, double b, double cu) {
  int rgb[3];
  Get_Schicht_RGB(phi, b, cu, 1, &rgb[0], &rgb[1], &rgb[2]);
  return Pack(rgb);
}

int Get_Schicht_Muster(double phi, double b, double cu) {
  (void)kBodenfarbeRegistered;
  bool cohesive = false;
  const double m = Key(phi, b, cu, &cohesive);
  const Hatch_Entry* table = cohesive ? kHatchCohesive : kHatchFriction;
  int position = kHatchEntries - 1;
  for (int i = 0; i < kHatchEntries - 1; ++i) {
    if (Round_Value(m - table[i].key, 2) <= 0.0) {
      position = i;
      break;
    }
  }
  // With the rule on, repeated calls for phi = 32 without cohesion alternate between patterns 4
  // and 5. The last row has no successor and repeats.
  if (g_hatch.change_rule && position == g_hatch.last_position)
    position = std::min(position + 1, kHatchEntries - 1);
  g_hatch.last_position = position;
  return table[position].pattern;
}

// Leaves the last row as it is, so the next call may already shift.
void Set_Schicht_Muster_Wechsel(int on) { g_hatch.change_rule = on; }
