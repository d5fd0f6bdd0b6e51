#include "nachweise/nwverw.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "nachweise/nwmodel.h"
#include "nachweise/nwtab.h"
#include "nachweise/treecompare.h"
#include "nachweise/xnchw.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

struct Nw_Extra_Button {
  std::string picture;
  std::string text;
  void (*action)();
};

struct Nwverw_State {
  std::vector<Nw_Extra_Button> buttons;
  void Reset() { *this = Nwverw_State{}; }
};
Nwverw_State g_nwverw;
const int kNwverwRegistered = Register_State_Reset([] { g_nwverw.Reset(); });

std::string Nwverw_Cut(const char* name, int room) {
  std::string text = name ? name : "";
  if (static_cast<int>(text.size()) > room) text.resize(room);
  return text;
}

void Nwverw_Copy(char* target, int size, const char* text) {
  std::strncpy(target, text ? text : "", size - 1);
  target[size - 1] = '\0';
}

}  // namespace

// --- The block --------------------------------------------------------------

int Read_Nachweise_2003(void*, FILE* file, FILE*) {
  (void)kNwverwRegistered;
  return Read_Nachweise_2003(file);
}

void Update_Nachweis_Management() { Update_All_Nachweise(); }

int Count_Managed_Nachweise() { return Xnchw_Count_Nachweise(); }

// --- Tables -----------------------------------------------------------------

int Begin_Nw_Einwirkungen(int count) {
  Init_Tab_Einwirkungen(count);
  return 1;
}

int Add_Nw_Einwirkung(int number, void* action, const char* name, int class_code, int subclass, int ec2, int kled,
                      int kled_auto) {
  return Add_Tab_Einwirkung(number, action, name, class_code, subclass, ec2, kled, kled_auto);
}

int Begin_Nw_Ordner(int count) {
  Init_Tab_Ordner(count);
  return 1;
}

int Add_Nw_Ordner(void* folder, const char* name, int action, int parent, int kind, int own) {
  return Add_Tab_Ordner(folder, name, action, parent, kind, own);
}

int Begin_Nw_Lastfaelle(int count) {
  Init_Tab_Lastfaelle(count);
  return 1;
}

int Add_Nw_Lastfall(int number, void* load_case, const char* name, int action, int group) {
  return Add_Tab_Lastfall(number, load_case, name, action, group);
}

int Begin_Nw_Imperfektionen(int count) {
  Init_Tab_Imperfektionen(count);
  return 1;
}

int Add_Nw_Imperfektion(int number, void* imperfection, const char* name) {
  return Add_Tab_Imperfektion(number, imperfection, name);
}

int End_Nw_Einwirk_Tables() {
  Finish_Tab_Ordner();
  return 1;
}

// --- Parameters -------------------------------------------------------------

int Pack_Nachweis_Params(int kind, const int* ints, int count, int* out, int size) {
  if (!out || size <= 0) return 0;
  return Xnchw_Ids_To_Optionen(kind, ints, ints ? count : 0, out, size);
}

void Unpack_Nachweis_Params(int n, int kind, const int* values, int* ints, int count) {
  if (!values || !ints) return;
  Xnchw_Optionen_To_Ids(kind, values, n, ints, count);
}

// --- Request and state ------------------------------------------------------

int Write_Nw_Args_Block(FILE* file, const Nw_Editor_Request* request) { return Write_Nachweise_Args(file, request); }

int Get_Nw_State(Nw_State* state) {
  if (!state) return 0;
  const Xnchw_Switches* s = Xnchw_Switches_State();
  *state = Nw_State{};
  state->flags = s->flags;
  Get_Lkom_Limits(&state->limits[0], &state->limits[1], &state->limits[2], &state->limits[3]);
  int* d = state->defaults;
  Get_Lkom_Defaults(&d[0], &d[1], &d[2], &d[3], &d[4]);
  state->auto_generation = s->auto_generierung;
  Nwverw_Copy(state->def_file, sizeof state->def_file, s->def_file);
  Nwverw_Copy(state->val_file, sizeof state->val_file, s->val_file);
  state->extreme_rules = s->extr_ausgeben;
  Nwverw_Copy(state->help_key, sizeof state->help_key, s->help_key);
  state->limit = s->lkom_limit;
  Nwverw_Copy(state->program_name, sizeof state->program_name, s->program_name);
  return 1;
}

int Write_Nw_State_Block(FILE* file, const Nw_State* s) {
  if (!file || !s) return 0;
  Vuk_Fprintf(file, "\nNACHWEISE-STATE %d\n%d\n%d %d %d %d\n%d\n%d %d %d %d %d\n%d\n«%s»\n«%s»\n%d\n«%s»\n%d\n«%s»\n", 0,
              s->flags, s->limits[0], s->limits[1], s->limits[2], s->limits[3], s->comment_editor, s->defaults[0],
              s->defaults[1], s->defaults[2], s->defaults[3], s->defaults[4], s->auto_generation, s->def_file,
              s->val_file, s->extreme_rules, s->help_key, s->limit, s->program_name);
  return std::ferror(file) ? 0 : 1;
}

void Set_Nw_Site_Altitude(int above_1000) { Xnchw_Settings().schnee_hoehe = above_1000 ? 1 : 0; }
int Get_Nw_Site_Altitude() { return Xnchw_Settings().schnee_hoehe > 0 ? 1 : 0; }

// --- The sheet --------------------------------------------------------------

int Edit_Nachweise_Sheet(Nw_Editor_Request*) {
  const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  const int x1 = cx - 160, x2 = cx + 160, y1 = cy - 60, y2 = cy + 60;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Verwaltung der Nachweise", 4, 1);
  Add_Single_Button_to_PS(x1 + 20, y2 - 50, kNwSheetConfirm, 1, 0, "Ende\nNachweise", 0);
  Add_Single_Button_to_PS(x2 - 120, y2 - 50, kNwSheetCancel, 1, 0, "Bearbeitung\nabbrechen", 0);
  Set_Windows_Break_Button(kNwSheetCancel);
  Activate_Prop_Sheet();
  int id = 0;
  do id = Edit_Prop_Sheet();
  while (id != kNwSheetConfirm && id != kNwSheetCancel && id != 0);
  Undefine_Prop_Sheet();
  return id == kNwSheetConfirm ? 1 : 0;
}

void Add_Nw_Extra_Button(const char* picture, const char* text, void (*action)()) {
  if (g_nwverw.buttons.size() >= 4) return;
  g_nwverw.buttons.push_back({Nwverw_Cut(picture, 50), Nwverw_Cut(text, 87), action});
}

int Count_Nw_Extra_Buttons() { return static_cast<int>(g_nwverw.buttons.size()); }
