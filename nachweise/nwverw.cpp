#include "nachweise/nwverw.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "itools/textfile.h"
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
  std::string block;  // from the keyword line to the end of the file
  int count = 0;
  int site = 0;
  Nw_Einwirk_Tabellen tables;
  std::vector<Nw_Extra_Button> buttons;
  void Reset() { *this = Nwverw_State{}; }
};
Nwverw_State g_nwverw;
const int kNwverwRegistered = Register_State_Reset([] { g_nwverw.Reset(); });

constexpr char kNwverwKeyword[] = "NACHWEISE-2003";

// "%d: %s" cut to `room` characters.
std::string Nwverw_Label(int number, const char* name, int room) {
  std::string label = std::to_string(number) + ": " + (name ? name : "");
  if (static_cast<int>(label.size()) > room) label.resize(room);
  return label;
}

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
  if (!file) return 0;
  int count = 0;
  if (!Seek_Keyword_Value(kNwverwKeyword, file, &count)) return 0;
  // The block runs from its keyword line, which the seek has just read.
  std::string block = "\n" + std::string(kNwverwKeyword) + " " + std::to_string(count) + "\n";
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) block.append(buffer, n);
  g_nwverw.block = std::move(block);
  g_nwverw.count = count > 0 ? count : 0;
  return 1;
}

int Write_Nachweise_2003(FILE* file) {
  if (!file) return 0;
  if (g_nwverw.block.empty()) {
    Vuk_Fprintf(file, "\n%s %d\n%d\nSnow: %d\n", kNwverwKeyword, 0, 5, g_nwverw.site);
  } else {
    std::fwrite(g_nwverw.block.data(), 1, g_nwverw.block.size(), file);
  }
  return std::ferror(file) ? 0 : 1;
}

void Update_Nachweis_Management() {}

int Count_Managed_Nachweise() { return g_nwverw.block.empty() ? 0 : g_nwverw.count; }

// --- Tables -----------------------------------------------------------------

int Begin_Nw_Einwirkungen(int count) {
  Nw_Einwirk_Tabellen& t = g_nwverw.tables;
  t.actions.clear();
  t.action_capacity = count > 0 ? count : 0;
  t.variable_actions = 0;
  t.finished = 0;
  return 1;
}

int Add_Nw_Einwirkung(int number, void* action, const char* name, int class_code, int subclass, int ec2, int kled,
                      int kled_auto) {
  Nw_Einwirk_Tabellen& t = g_nwverw.tables;
  if (static_cast<int>(t.actions.size()) >= t.action_capacity) return 0;
  t.actions.push_back({number, action, class_code, subclass, ec2, kled, kled_auto, Nwverw_Label(number, name, 30)});
  if (class_code > 1) ++t.variable_actions;
  return 1;
}

int Begin_Nw_Ordner(int count) {
  Nw_Einwirk_Tabellen& t = g_nwverw.tables;
  t.folders.clear();
  t.folder_capacity = count > 0 ? count : 0;
  return 1;
}

int Add_Nw_Ordner(void* folder, const char* name, int action, int parent, int kind, int own) {
  Nw_Einwirk_Tabellen& t = g_nwverw.tables;
  if (static_cast<int>(t.folders.size()) >= t.folder_capacity) return 0;
  if (action >= static_cast<int>(t.actions.size()) || action < -1) return 0;
  if (parent >= t.folder_capacity || parent < -1) return 0;
  t.folders.push_back({folder, action, parent, kind, own, 0, -1, Nwverw_Cut(name, 31)});
  return 1;
}

int Begin_Nw_Lastfaelle(int count) {
  Nw_Einwirk_Tabellen& t = g_nwverw.tables;
  t.load_cases.clear();
  t.load_case_capacity = count > 0 ? count : 0;
  return 1;
}

int Add_Nw_Lastfall(int number, void* load_case, int action, int group) {
  Nw_Einwirk_Tabellen& t = g_nwverw.tables;
  if (static_cast<int>(t.load_cases.size()) >= t.load_case_capacity) return 0;
  if (action < 0 || action >= static_cast<int>(t.actions.size())) return 0;
  if (group < 0 && -group - 1 >= static_cast<int>(t.folders.size())) return 0;
  t.load_cases.push_back({number, load_case, action, group});
  return 1;
}

int Begin_Nw_Imperfektionen(int count) {
  Nw_Einwirk_Tabellen& t = g_nwverw.tables;
  t.imperfections.clear();
  t.imperfection_capacity = count > 0 ? count : 0;
  return 1;
}

int Add_Nw_Imperfektion(int number, void* imperfection, const char* name) {
  Nw_Einwirk_Tabellen& t = g_nwverw.tables;
  if (static_cast<int>(t.imperfections.size()) >= t.imperfection_capacity) return 0;
  t.imperfections.push_back({number, imperfection, Nwverw_Label(-number, name, 30)});
  return 1;
}

int End_Nw_Einwirk_Tables() {
  Nw_Einwirk_Tabellen& t = g_nwverw.tables;
  int alt = 0;
  for (Nw_Tab_Ordner& f : t.folders) {
    f.parent_entry = -1;
    for (int j = 0; j < static_cast<int>(t.folders.size()); ++j)
      if (f.parent >= 0 && t.folders[j].own == f.parent) f.parent_entry = j;
    f.alt_number = f.kind == 1 ? ++alt : 0;
  }
  t.finished = 1;
  return 1;
}

const Nw_Einwirk_Tabellen* Nw_Einwirk_Tables() { return &g_nwverw.tables; }

// --- Parameters -------------------------------------------------------------

int Pack_Nachweis_Params(int, const int* ints, int count, int* out, int size) {
  if (!out || size <= 0) return 0;
  const int n = !ints || count <= 0 ? 0 : (count < size ? count : size);
  for (int j = 0; j < size; ++j) out[j] = j < n ? ints[j] : 0;
  return n;
}

void Unpack_Nachweis_Params(int n, int, const int* values, int* ints, int count) {
  if (!values || !ints) return;
  for (int i = 0; i < n && i < count; ++i) ints[i] = values[i];
}

// --- Request and state ------------------------------------------------------

Nw_Editor_Request Default_Nw_Request() { return {0, {-1, -1, -1, -1}, {-1, -1, -1, -1}, nullptr}; }

int Write_Nw_Args_Block(FILE* file, const Nw_Editor_Request* request) {
  if (!file) return 0;
  const Nw_Editor_Request r = request ? *request : Default_Nw_Request();
  Vuk_Fprintf(file, "\nNACHWEISE-ARGS %d\n%d\n%d %d %d %d\n%d %d %d %d\n", 0, r.flags, r.ids[0], r.ids[1], r.ids[2],
              r.ids[3], r.reserved[0], r.reserved[1], r.reserved[2], r.reserved[3]);
  return std::ferror(file) ? 0 : 1;
}

int Get_Nw_State(Nw_State* state) {
  if (!state) return 0;
  const Xnchw_Switches* s = Xnchw_Switches_State();
  *state = Nw_State{};
  state->flags = s->flags;
  Get_Lkom_Limits(&state->limits[0], &state->limits[1], &state->limits[2], &state->limits[3]);
  // The defaults of a new generation, until the generation keeps its own.
  const int defaults[5] = {0, 0, 0, 1, 1};
  std::memcpy(state->defaults, defaults, sizeof defaults);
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

void Set_Nw_Site_Altitude(int above_1000) { g_nwverw.site = above_1000 ? 1 : 0; }
int Get_Nw_Site_Altitude() { return g_nwverw.site; }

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
