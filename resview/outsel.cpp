/*
 * Holds a fixed list of six switches per medium and shows one list at a time as check boxes. The
 * boxes work on a separate array of states: Write_States carries it into the selection, and a
 * redraw fills it from there. Begin chooses the medium and must come before Snapshot, which copies
 * the states that Begin has just filled; End closes the list by setting the medium to -1.
 */
#include "resview/outsel.h"

#include <cstring>

#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kEntries = 6;
constexpr int kRowHeight = 16;
constexpr int kFont = 0x1000;

constexpr Output_Selection_Entry kDefault[kEntries] = {
    {"System", 1},     {"Lasten", 1},         {"Schnittgrößen", 1},
    {"Verformungen", 1}, {"Auflagerkräfte", 1}, {"Bettung", 1},
};

struct Selection_State {
  Output_Selection_Entry selection[2][kEntries];
  // The open list: its states, the remembered ones, where it draws.
  int medium = -1;
  int32_t states[kEntries] = {};
  int32_t snapshot[kEntries] = {};
  int32_t active = 1;
  int x = 0, y = 0;

  Selection_State() {
    for (auto& s : selection) std::memcpy(s, kDefault, sizeof kDefault);
  }
  // Assigns in place, so pointers handed out by Output_Selection stay valid and see the defaults
  // again.
  void Reset() { *this = Selection_State{}; }
};
Selection_State g_sel;
const int kOutselRegistered = Register_State_Reset([] { g_sel.Reset(); });

// Through the entries' pointer: GCC 12 at -O1 dropped the stores of the
// loop written as g_sel.selection[g_sel.medium][i].
void Write_States() {
  Output_Selection_Entry* entries = Output_Selection(g_sel.medium);
  // Without an open list the medium is -1 and nothing is written, which makes a second End
  // harmless.
  if (!entries) return;
  for (int i = 0; i < kEntries; ++i) entries[i].on = g_sel.states[i] != 0;
}

}  // namespace

Output_Selection_Entry* Output_Selection(int medium) {
  (void)kOutselRegistered;
  return medium == 0 || medium == 1 ? g_sel.selection[medium] : nullptr;
}

int Output_Selection_Count() { return kEntries; }

int Output_Selection_List_Begin(int area, int medium, int x, int y, void* data) {
  if (!Output_Selection(medium)) return 0;
  g_sel.medium = medium;
  g_sel.x = x;
  g_sel.y = y;
  Output_Selection_List_Redraw(area, data);
  return 1;
}

void Output_Selection_List_Snapshot() { std::memcpy(g_sel.snapshot, g_sel.states, sizeof g_sel.states); }

int Output_Selection_List_Click(int area, void* data) {
  if (g_sel.medium < 0) return 0;
  // The check boxes write directly into the states, so a change shows only by comparison with a
  // copy made beforehand.
  int32_t before[kEntries];
  std::memcpy(before, g_sel.states, sizeof before);
  View_Area_Edit(area);
  Write_States();
  Output_Selection_List_Redraw(area, data);
  return std::memcmp(before, g_sel.states, sizeof before) != 0;
}

void Output_Selection_List_Redraw(int area, void*) {
  if (g_sel.medium < 0) return;
  // Without the clear, each redraw would add another six boxes. With y = 10 the third box is
  // placed at 10 + 12 + 2 * 16 = 54.
  View_Area_Clear(area);
  for (int i = 0; i < kEntries; ++i) {
    const Output_Selection_Entry& e = g_sel.selection[g_sel.medium][i];
    g_sel.states[i] = e.on;
    View_Area_Add_Check_Box(area, g_sel.x, g_sel.y + 12 + i * kRowHeight, e.name, kFont, BLACK_CI,
                            &g_sel.states[i], &g_sel.active);
  }
  View_Area_Refresh(area);
}

// Does not redraw. With no snapshot taken since the start or a reset, the remembered states are
// zeros and all switches go off.
void Output_Selection_List_Restore() {
  std::memcpy(g_sel.states, g_sel.snapshot, sizeof g_sel.states);
  Write_States();
}

void Output_Selection_List_End() {
  Write_States();
  g_sel.medium = -1;
}

int Output_Selection_Save_Load(int) { return 0; }
