#include "nachweise/nwverw.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "nachweise/nwmodel.h"
#include "nachweise/nwtab.h"
#include "nachweise/xnchw.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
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

int Get_Nw_State(Nw_State* state) { return Get_Nachweise_State(state); }

int Write_Nw_State_Block(FILE* file, const Nw_State* state) { return Write_Nachweise_State(file, state); }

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
