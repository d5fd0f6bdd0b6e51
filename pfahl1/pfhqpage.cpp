#include "pfahl1/pfhqpage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pfahl1/pfahl.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/formfields.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/wizard.h"

namespace {

// Where the picture of a shape kind puts the field of a dimension.
struct Field_Place {
  int index;
  int x, y;
};
struct Kind_Page {
  int kind;
  const char* picture;
  Field_Place fields[4];
  int count;
};
constexpr Kind_Page kKindPages[] = {
    {0,
     "sthl\\Typisiert_I_PROFIL.bmp",
     {{0, 63, 134}, {1, 151, 49}, {5, 246, 163}, {6, 199, 217}},
     4},
    {1,
     "sthl\\Typisiert_MSH_PROFIL.bmp",
     {{0, 14, 164}, {1, 168, 54}, {5, 51, 86}, {6, 162, 80}},
     4},
    {6, "sthl\\Typisiert_R_PROFIL.bmp", {{0, 30, 172}, {5, 224, 72}}, 2},
};

const Kind_Page* Page_Of(int kind) {
  for (const Kind_Page& p : kKindPages)
    if (p.kind == kind) return &p;
  return nullptr;
}

// Dimensions [0] and [1] are outer sizes, [5] and [6] plate thicknesses (mm).
bool Is_Thickness(int index) { return index >= 5; }

constexpr double kMinDimension = 10.0;
constexpr double kMinThickness = 4.3;
constexpr double kNoMaximum = 1e100;
constexpr int kWidthChars = 6;
constexpr int kDecimals = 1;

struct Page_State {
  bool ready = false;
  Wizard_Descriptor descriptor;
  Wizard_Page page;
  const Kind_Page* shown = nullptr;
  double work[kPfhStahlDimensionen] = {};

  void Reset() { *this = Page_State{}; }
};
Page_State g_pfhqpage_state;
const int kPfhqpageRegistered = Register_State_Reset([] { g_pfhqpage_state.Reset(); });

void Paint_Typquerschnitt(int area, int) {
  const Kind_Page* p = g_pfhqpage_state.shown;
  if (!p) return;
  View_Area_Add_Bitmap(area, p->picture, 0, 5, 350, 5 + 283, WHITE_CI);
  for (int i = 0; i < p->count; ++i) {
    const Field_Place& f = p->fields[i];
    const bool thickness = Is_Thickness(f.index);
    double* value = &g_pfhqpage_state.work[f.index];
    // "nan" or "inf" typed into a field is no dimension: it goes below every
    // limit, so that the field reports it and puts the lower limit in its place.
    if (!std::isfinite(*value)) *value = -HUGE_VAL;
    static int editable = 1;
    Form_Number_Field_Limited(
        f.x, f.y, value, 1.0, kWidthChars, kDecimals, thickness ? kMinThickness : kMinDimension,
        kNoMaximum, thickness ? "Die Blechdicken des Querschnitts" : "Die Querschnittsabmessungen",
        &editable);
  }
}

// On confirmation: no size below 1 mm, no plate below 0.1 mm.
int Check_Typquerschnitt(int) {
  double* w = g_pfhqpage_state.work;
  w[0] = std::max(w[0], 1.0);
  w[1] = std::max(w[1], 1.0);
  w[5] = std::max(w[5], 0.1);
  w[6] = std::max(w[6], 0.1);
  return 0;
}

}  // namespace

int Run_Typquerschnitt_Page(int kind, double* dimensions) {
  (void)kPfhqpageRegistered;
  const Kind_Page* p = Page_Of(kind);
  if (!p || !dimensions) return 0;
  Page_State& s = g_pfhqpage_state;
  if (!s.ready) {
    Wizard_Init(&s.descriptor);
    Wizard_Init_Pages(1, &s.page);
    std::snprintf(s.descriptor.title, sizeof s.descriptor.title, "%s", "Querschnittswerte");
    std::snprintf(s.page.name, sizeof s.page.name, "%s", "Typquerschnitte");
    s.descriptor.height = 278;
    s.descriptor.width = 350;
    s.page.paint = Paint_Typquerschnitt;
    s.page.check = Check_Typquerschnitt;
    s.ready = true;
  }
  // The page edits a copy, so that "abbrechen" leaves the section as it was.
  std::copy(dimensions, dimensions + kPfhStahlDimensionen, s.work);
  s.shown = p;
  const int result = Wizard_Dialog(&s.descriptor, 1, &s.page);
  s.shown = nullptr;
  if (result) {
    for (int i = 0; i < p->count; ++i) dimensions[p->fields[i].index] = s.work[p->fields[i].index];
  }
  return result;
}
