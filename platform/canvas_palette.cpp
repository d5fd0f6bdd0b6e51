// The palette of 256 colours and the desktop's colour scheme. Entries 0..15
// hold the 16 standard colours until the program sets its own; the rest are
// free until Nearest_RGB_Color hands them out (a free entry still draws in
// a grey of its own, so that a colour number used without a lookup shows).
#include <cstdint>

#include "platform/canvas_internal.h"

int BLACK_CI = 0, WHITE_CI = 15, DGREY_CI = 8, YELLOW_CI = 14, RED_CI = 12, BLUE_CI = 9,
    GREEN_CI = 10;
int MENUE_CI = 7, BUTTON_CI = 7, MENUE_SHAD_CI = 8, MENUE_SUN_CI = 15, MENUE_LIN_CI = 0;

namespace canvas_internal {
namespace {

constexpr uint32_t kStandard16[16] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// The desktop's colour scheme: the negative codes the program passes to
// pxFgc and GetVUKColor. Codes not listed show as the desktop background.
struct Scheme_Colour {
  int code;
  uint32_t rgb;
};
constexpr Scheme_Colour kScheme[] = {
    {-1, 0xD4D0C8},   // desktop and sheet background
    {-2, 0xFFFFFF},   // lit edge
    {-3, 0x404040},   // dark edge
    {-4, 0xD4D0C8},   // button face
    {-5, 0xECE9D8},   // text button face
    {-6, 0x808080},   // greyed text
    {-7, 0x0A246A},   // highlighted text
    {-9, 0x000000},   // normal text
    {-15, 0x808080},  // shadow
    {-24, 0xC8DCF0},  // marked text background
};

uint32_t Scheme_Rgb(int code) {
  for (const Scheme_Colour& c : kScheme) {
    if (c.code == code) return c.rgb;
  }
  return kScheme[0].rgb;
}

long Distance2(uint32_t a, uint32_t b) {
  long d = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const long x = static_cast<long>((a >> shift) & 0xFF) - static_cast<long>((b >> shift) & 0xFF);
    d += x * x;
  }
  return d;
}

uint32_t Pack(int r, int g, int b) {
  return static_cast<uint32_t>(Clamp(r, 0, 255)) << 16 |
         static_cast<uint32_t>(Clamp(g, 0, 255)) << 8 | static_cast<uint32_t>(Clamp(b, 0, 255));
}

}  // namespace

void Reset_Palette(Canvas_State& s) {
  for (int i = 0; i < 256; ++i) {
    if (i < 16) {
      s.palette[i] = kStandard16[i];
      s.taken[i] = true;
    } else {
      const uint32_t grey = static_cast<uint32_t>(i);
      s.palette[i] = grey << 16 | grey << 8 | grey;
      s.taken[i] = false;
    }
  }
  BLACK_CI = 0;
  WHITE_CI = 15;
  DGREY_CI = 8;
  YELLOW_CI = 14;
  RED_CI = 12;
  BLUE_CI = 9;
  GREEN_CI = 10;
  MENUE_CI = 7;
  BUTTON_CI = 7;
  MENUE_SHAD_CI = 8;
  MENUE_SUN_CI = 15;
  MENUE_LIN_CI = 0;
}

uint32_t Colour_Rgb(int colour) {
  if (colour < 0) return Scheme_Rgb(colour);
  if (colour > 255) return 0;
  return State().palette[colour];
}

}  // namespace canvas_internal

using namespace canvas_internal;

void pxSCR(int index, int red, int green, int blue) {
  const Screen_Lock lock;
  Record("pxSCR", {double(index), double(red), double(green), double(blue)});
  if (index < 0 || index > 255) return;
  Canvas_State& s = State();
  s.palette[index] = Pack(red, green, blue);
  s.taken[index] = true;
}

void pxQCR(int colour, int* red, int* green, int* blue) {
  const Screen_Lock lock;
  const uint32_t rgb = Colour_Rgb(colour);
  if (red) *red = static_cast<int>((rgb >> 16) & 0xFF);
  if (green) *green = static_cast<int>((rgb >> 8) & 0xFF);
  if (blue) *blue = static_cast<int>(rgb & 0xFF);
}

int Nearest_RGB_Color(int red, int green, int blue) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  const uint32_t want = Pack(red, green, blue);
  int free_entry = -1;
  for (int i = 0; i < 256; ++i) {
    if (s.taken[i] && s.palette[i] == want) return i;
    if (!s.taken[i] && free_entry < 0) free_entry = i;
  }
  if (free_entry >= 0) {
    s.palette[free_entry] = want;
    s.taken[free_entry] = true;
    return free_entry;
  }
  int best = 0;
  long best_d = Distance2(s.palette[0], want);
  for (int i = 1; i < 256; ++i) {
    const long d = Distance2(s.palette[i], want);
    if (d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return best;
}

int Nearest_Color_Index(int red, int green, int blue) {
  const Screen_Lock lock;
  return Nearest_RGB_Color(red, green, blue);
}

int GetVUKColor(int scheme) {
  const Screen_Lock lock;
  if (scheme >= 0) return scheme;
  const uint32_t rgb = Colour_Rgb(scheme);
  return Nearest_RGB_Color(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                           static_cast<int>(rgb & 0xFF));
}
