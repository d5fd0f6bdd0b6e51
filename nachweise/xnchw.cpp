/*
 * Keeps the module switches and the load-collective limits in one process-wide state that the
 * setters write and the getters read. Text switches pass through Copy_Cut, so an overlong name is
 * shortened, not refused. Set_Lkom_Limits adjusts its values before storing them, so
 * Get_Lkom_Limits may return other numbers than were passed in.
 */
#include "nachweise/xnchw.h"

#include <algorithm>
#include <cstring>

#include "nachweise/nwmodel.h"
#include "platform/vukstate.h"

namespace {

struct Lkom_Limits {
  int speichern = 3000;
  int suche = 3000;
  int mittel = 2000;
  int sofort = 100;
};

struct XnchwState {
  Xnchw_Switches switches;
  Lkom_Limits limits;
  void Reset() { *this = XnchwState{}; }
};
XnchwState g_xnchw_state;
const int kXnchwRegistered = Register_State_Reset([] { g_xnchw_state.Reset(); });

// Copies at most size - 1 characters and terminates.
void Copy_Cut(char* target, int size, const char* text) {
  // strncpy writes no terminator when the text has size - 1 characters or more, so the next line
  // must set it.
  std::strncpy(target, text, size - 1);
  target[size - 1] = '\0';
}

}  // namespace

const Xnchw_Switches* Xnchw_Switches_State() {
  (void)kXnchwRegistered;
  // Points at the live state, so later setter calls show through a pointer the caller has kept.
  return &g_xnchw_state.switches;
}

void Set_Xnchw_Flags(int flags) { g_xnchw_state.switches.flags = flags; }
int Get_Xnchw_Flags() { return g_xnchw_state.switches.flags; }

void Set_Nachweis_Def_Datei(const char* name) {
  Copy_Cut(g_xnchw_state.switches.def_file, kXnchwFileNameSize, name ? name : "nachweis.def");
}
void Set_Nachweis_Val_Datei(const char* name) {
  Copy_Cut(g_xnchw_state.switches.val_file, kXnchwFileNameSize, name ? name : "nachweis.val");
}
const char* Nachweis_Def_Datei() { return g_xnchw_state.switches.def_file; }
const char* Nachweis_Val_Datei() { return g_xnchw_state.switches.val_file; }

void Set_Xnchw_Extr_Ausgeben(int on) { g_xnchw_state.switches.extr_ausgeben = on; }
void Set_Xnchw_Help_Key(const char* key) { Copy_Cut(g_xnchw_state.switches.help_key, kXnchwHelpKeySize, key ? key : ""); }
void Set_Xnchw_Auto_Generierung(int on) { g_xnchw_state.switches.auto_generierung = on; }

void Set_Xnchw_Lkom_Limit(int limit, const char* program_name) {
  g_xnchw_state.switches.lkom_limit = limit;
  Copy_Cut(g_xnchw_state.switches.program_name, kXnchwProgramNameSize, program_name ? program_name : "");
}

void Set_Lkom_Limits(int save, int search, int middle, int immediate) {
  Lkom_Limits& l = g_xnchw_state.limits;
  l.suche = search;
  // The immediate limit needs the new middle one and save needs the new immediate one, so the
  // order matters. Save 20, search 500, middle 900, immediate 600 gives 500 for all four.
  l.mittel = std::min(search, middle);
  l.sofort = std::min(l.mittel, immediate);
  l.speichern = save > 0 && save < l.sofort ? l.sofort : save;
}

void Get_Lkom_Limits(int* save, int* search, int* middle, int* immediate) {
  const Lkom_Limits& l = g_xnchw_state.limits;
  if (save) *save = l.speichern;
  if (search) *search = l.suche;
  if (middle) *middle = l.mittel;
  if (immediate) *immediate = l.sofort;
}

int Count_Nachweise_Of_Kind(int kennung) {
  int n = 0;
  // An entry without a type is passed over before its kennung would be read.
  for (const Xnchw_Nachweis* v = Xnchw().head; v; v = v->next)
    if ((v->flags & 1) && v->typ && v->typ->kennung == kennung) ++n;
  return n;
}
