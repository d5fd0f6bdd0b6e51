/*
 * Lays out the load factors as number fields at fixed coordinates over label pictures. Each build
 * clears the area, adds the title of each half whose rule is shown and, if it is unfolded, its
 * pictures and fields, then refreshes. The fields hold pointers into the caller's set and the
 * title boxes pointers to the fold flags kept here, so the set must live as long as the area shows
 * it, and a changed fold flag alters the layout only at the next build.
 */
#include "nadsheet/nadec0_view.h"

#include <cstdint>

#include "nad/nadec0.h"
#include "nad/nadprofile.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace {

// Static because the area's items point at these members; Reset assigns in place and keeps the
// addresses. The fold flags thus survive a rebuild. toggles stays 1 and keeps the title boxes
// active even when editable is 0.
struct Ec0ViewState {
  int32_t building_open = 1;
  int32_t bridge_open = 1;
  int32_t toggles = 1;
  int32_t editable = 0;
  void Reset() { *this = Ec0ViewState{}; }
} g_ec0view;

const int kNadec0ViewRegistered = Register_State_Reset([] { g_ec0view.Reset(); });

constexpr int kEc0ViewTitleFont = 69636;

void Ec0view_Picture(int area, const char* name, int y1, int x2, int y2) {
  View_Area_Add_Bitmap(area, name, 0, y1, x2, y2, WHITE_CI);
}

void Ec0view_Field(int area, int x, int y, double* value, const char* format) {
  View_Area_Add_Number_Field(area, x, y, value, format, 0, BLACK_CI, &g_ec0view.editable);
}

void Ec0view_Gamma(int area, int y, double* pair) {
  Ec0view_Field(area, 262, y, &pair[0], "%5.2f");
  Ec0view_Field(area, 321, y, &pair[1], "%5.2f");
}

// Leaving out psi[1] does not shift the others: psi[0] and psi[2] keep their columns at 231 and
// 331.
void Ec0view_Psi(int area, int y, double* psi, int count, bool skip_psi1 = false) {
  static constexpr int kX[4] = {231, 281, 331, 381};
  for (int i = 0; i < count; ++i)
    if (!(skip_psi1 && i == 1)) Ec0view_Field(area, kX[i], y, &psi[i], "%4.2f");
}

// Title frame, fold box and title of a half at the shift d.
void Ec0view_Title(int area, int d, int frame, int32_t* open, const char* title) {
  View_Area_Add_Frame(area, 10, 14 + d, 350, 33 + d, frame);
  View_Area_Add_Check_Box(area, 35, 28 + d, "                         ", 0, BLACK_CI, open, &g_ec0view.toggles);
  View_Area_Add_Text(area, 35, 29 + d, title, kEc0ViewTitleFont, BLACK_CI, 0);
}

void Ec0view_Building(int area, EC0_Params* s) {
  Ec0view_Picture(area, "NAD\\NAD-Kbws.bmp", 30, 519, 1530);
  for (int k = 0; k <= 4; ++k) Ec0view_Gamma(area, 124 + 22 * k, s->building_gamma[kEc0Persistent][k]);
  for (int k = 0; k <= 5; ++k) Ec0view_Gamma(area, 369 + 22 * k, s->building_gamma[kEc0Accidental][k]);
  // Index 5 is left out, and 6 keeps its own row at 613 + 132 = 745.
  for (int k : {0, 1, 2, 3, 4, 6}) Ec0view_Gamma(area, 613 + 22 * k, s->building_gamma[kEc0Seismic][k]);
  for (int k = 0; k <= 4; ++k) Ec0view_Gamma(area, 861 + 22 * k, s->building_gamma[kEc0Serviceability][k]);
  for (int r = 0; r < kEc0Categories; ++r) {
    // One row of 22 stays free after category 2 and after 5: category 2 lies at 1157, 3 at 1201, 6
    // at 1289.
    const int g = r < 3 ? 0 : r < 6 ? 1 : 2;
    Ec0view_Psi(area, 1113 + 22 * (r + g), s->building_psi[r], 4);
  }
}

void Ec0view_Bridges(int area, EC0_Params* s, int d) {
  Ec0view_Picture(area, "NAD\\NAD_bridge_str_b.bmp", 29 + d, 381, 404 + d);
  Ec0view_Picture(area, "NAD\\NAD_bridge_ausser.bmp", 415 + d, 381, 815 + d);
  Ec0view_Picture(area, "NAD\\NAD_bridge_erdbeben.bmp", 823 + d, 381, 1223 + d);
  Ec0view_Picture(area, "NAD\\NAD_bridge_gebrauch.bmp", 1231 + d, 381, 1606 + d);
  Ec0view_Picture(area, "NAD\\NAD_bridge_str_psi.bmp", 1617 + d, 381, 2017 + d);
  Ec0view_Picture(area, "NAD\\NAD_bridge_fuss_psi.bmp", 2005 + d, 381, 2246 + d);
  Ec0view_Picture(area, "NAD\\NAD_bridge_bahn_psi.bmp", 2239 + d, 381, 3103 + d);
  // Execution (kind 11) has no field; accidental actions (13) only in the
  // accidental block, earthquake (14) only in the seismic one.
  for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) {
    // The row follows the index, so the place of kind 11 stays empty and kind 12 lies at 387 + d.
    Ec0view_Gamma(area, 123 + 22 * k + d, s->bridge_gamma[kEc0Persistent][k]);
    Ec0view_Gamma(area, 917 + 22 * k + d, s->bridge_gamma[kEc0Seismic][k]);
    Ec0view_Gamma(area, 1325 + 22 * k + d, s->bridge_gamma[kEc0Serviceability][k]);
  }
  for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13})
    Ec0view_Gamma(area, 509 + 22 * k + d, s->bridge_gamma[kEc0Accidental][k]);
  // Kind 14 takes row 13 here: 917 + 286 = 1203, plus d.
  Ec0view_Gamma(area, 917 + 22 * 13 + d, s->bridge_gamma[kEc0Seismic][14]);
  for (int r = 0; r < kEc0RoadRows; ++r) Ec0view_Psi(area, 1692 + 22 * r + d, s->road_psi[r], 3);
  for (int r = 0; r < kEc0FootRows; ++r) Ec0view_Psi(area, 2080 + 22 * r + d, s->foot_psi[r], 3);
  // LM 71, SW/0 and the earth pressure take α of the loaded tracks as ψ1.
  for (int r = 0; r <= 8; ++r) Ec0view_Psi(area, 2314 + 22 * r + d, s->rail_psi[r], 3, r == 0 || r == 1 || r == 8);
  // The spacing widens once before row 9: row 8 lies at 2490, row 9 at 2530 rather than 2512.
  for (int r = 9; r < kEc0RailRows; ++r) Ec0view_Psi(area, 2530 + 22 * (r - 9) + d, s->rail_psi[r], 3);
  for (int t = 0; t < 3; ++t) Ec0view_Field(area, 281, 3044 + 22 * t + d, &s->alpha[t], "%4.2f");
}

}  // namespace

int Build_EC0_Params_View(int area, EC0_Params* set, int editable) {
  (void)kNadec0ViewRegistered;
  g_ec0view.editable = editable ? 1 : 0;
  const int frame = Nearest_RGB_Color(83, 217, 190);
  View_Area_Clear(area);
  if (!set) return View_Area_Refresh(area);
  const bool building = Is_Rule_Shown(0, 0) != 0, bridges = Is_Rule_Shown(0, 1) != 0;
  if (building) {
    Ec0view_Title(area, 0, frame, &g_ec0view.building_open, "Faktoren für den Hochbau");
    if (g_ec0view.building_open) Ec0view_Building(area, set);
  }
  // Shift of the bridge half: 0 without the building half, 1541 when that is unfolded, 30 when
  // only its title stands above.
  const int d = !building ? 0 : g_ec0view.building_open ? 1541 : 30;
  if (bridges) {
    Ec0view_Title(area, d, frame, &g_ec0view.bridge_open, "Faktoren für den Brückenbau");
    if (g_ec0view.bridge_open) Ec0view_Bridges(area, set, d);
  }
  return View_Area_Refresh(area);
}
