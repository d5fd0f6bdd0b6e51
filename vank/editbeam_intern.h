// What the files of the section editor share: the one state of the sheet
// and its tabs. Only vank/editbeam*.cpp include it.
#pragma once

#include <cstdint>
#include <vector>

#include "vank/editbeam.h"
#include "vank/querschnitt.h"

struct BeamMember;
struct InfoText;

namespace editbeam_intern {

// Pending image buttons of the cross-section tab.
inline constexpr int kKnopfLiro = 1, kKnopfNeuLinie = 2, kKnopfNeuPunkt = 3;

struct Editbeam_State {
  // Kept between openings.
  int tab = 1;
  int centre_x = -1, centre_y = -1;
  int liro = -1;  // -1 not asked yet
  int (*norm)() = nullptr;
  void (*close)() = nullptr;

  // One opening.
  AbschnittQuerschnitt* work = nullptr;
  BeamMember* member = nullptr;
  AbschnittEditRequest* request = nullptr;
  double h = 0.0;
  double angle = 0.0;  // degrees
  int32_t linear = 0;
  int32_t height_editable = 1;
  int32_t division_allowed = 0;
  int32_t division_pending = 0;
  bool division_requested = false;
  bool division_confirmed = false;  // the sub-sheet was just confirmed
  int32_t division_mode = 1;
  double division_points = 0.0;
  std::vector<double> distances;
  int32_t measured_from = 1;
  int typecode = 3;
  double p = 0.0;  // position of the optical control, m

  // Cross-section tab and group table.
  int32_t pending_button = 0;
  int new_group_kind = -1;
  bool corner_reset = false;
  int variable_groups = 0;
  int group_table = -1;
  int32_t group_row_delete = 0;  // 1-based row whose delete button was pressed
  int32_t group_row_coordinates = 0;
  int32_t corners_before = 0;

  void Reset_Opening();
};

Editbeam_State& Editbeam();

// The comment shown while the mouse rests on the area's last item, for the
// items that carry none of their own (check boxes, number fields): an
// invisible button over the item's click rectangle. The item was added
// first, so it still takes the clicks.
void Add_Hover_Comment(int area, const char* comment);

// The three activities of the dialog toolkit.
inline int32_t* Aktiv() {
  static int32_t one = 1;
  return &one;
}
inline int32_t* Inaktiv() {
  static int32_t zero = 0;
  return &zero;
}
inline int32_t* Fest() {
  static int32_t minus = -1;
  return &minus;
}

// Tabs 1 and 4 (Höhe, Ausrichtung).
void Show_Hoehe_Tab(int area);
void Show_Ausrichtung_Tab(int area, BeamMember* member);
// The division sub-sheet; true when confirmed.
bool Run_Unterteilung();

// Tabs 5 to 7.
void Init_Feder_Tables(int area5, int area6, const BeamMember* member, double h);
void Show_Feder_Tab(int area, int which);
int Feder_Table(int which);
void Free_Feder_Tables();
std::vector<double> Feder_Event_Positions();

}  // namespace editbeam_intern
