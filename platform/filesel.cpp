#include "platform/filesel.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

constexpr int kMaxName = 4096;
constexpr int kFieldSize = 261;

struct Selection_State {
  bool ready = false;
  int mode = 0;
  std::string title, filter, pattern;
  const char* start_dir = nullptr;
  int name_length = 0;
  std::string chosen;
  void Reset() { *this = Selection_State{}; }
};
Selection_State g_sel;
const int kRegistered = Register_State_Reset([] { g_sel.Reset(); });

bool Drive_Letter(const std::string& name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// A directory or file name with a drive letter as it lies in HOME; other
// names as they are.
std::string Without_Drive(const std::string& name) {
  if (!Drive_Letter(name)) return name;
  std::string rest = name.substr(2);
  while (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) rest.erase(0, 1);
  const char* home = VUKGetEnv("HOME");
  return Vuk_Join_Path(home ? home : "", rest);
}

// The full name of what the user typed: relative names lie in dir.
std::string Place(const std::string& name, const std::string& dir) {
  if (Drive_Letter(name) || (!name.empty() && (name[0] == '/' || name[0] == '\\')))
    return Without_Drive(name);
  return Vuk_Join_Path(Without_Drive(dir), name);
}

std::string Trimmed(const char* text) {
  std::string s = text;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a);
}

}  // namespace

int InitVUKGetFileNameEx(int mode, const char* title, const char* start_dir,
                         const char* filter_text, const char* pattern, int name_length) {
  (void)kRegistered;
  if (!start_dir) return 0;
  g_sel.ready = true;
  g_sel.mode = mode;
  g_sel.title = title ? title : "";
  g_sel.filter = filter_text ? filter_text : "";
  g_sel.pattern = pattern && *pattern ? pattern : "*.*";
  g_sel.start_dir = start_dir;
  g_sel.name_length = std::clamp(name_length, 2, kMaxName);
  return 1;
}

const char* VUKGetFileNameEx(int /*mode*/) {
  if (!g_sel.ready) return nullptr;
  const std::string dir = g_sel.start_dir;
  const std::vector<std::string> files = Vuk_Find_Files(Place(g_sel.pattern, dir));
  char field[kFieldSize] = {};
  int chosen = -1;
  const int w = 440, h = 210;
  int x1 = (NPIXEL_X - w) / 2, y1 = (NPIXEL_Y - h) / 2, x2 = x1 + w - 1, y2 = y1 + h - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, kFileSelectionTitle, 6, 1);
  Draw_Funny_Text_to_PS(x1 + 16, y1 + 48, ("Verzeichnis: " + dir).c_str(), 0, 2);
  Draw_Funny_Text_to_PS(x1 + 16, y1 + 78, g_sel.filter.c_str(), 0, 2);
  const int list = Add_Stringlist_to_PS(x1 + 170, y1 + 64, 1, FILESELECT_LIST_ID, 30, 8,
                                        static_cast<int>(files.size()) + 1, &chosen);
  for (const std::string& f : files) Fill_Stringlist_of_PS(list, BLACK_CI, f.c_str());
  Draw_Funny_Text_to_PS(x1 + 16, y1 + 112, g_sel.title.empty() ? "Name" : g_sel.title.c_str(), 0,
                        2);
  Add_Text_to_PS(x1 + 170, y1 + 98, FILESELECT_NAME_ID, 1, field, 30, kFieldSize - 1);
  const int cancel =
      Add_Single_Button_to_PS(x1 + 14, y2 - 36, FILESELECT_CANCEL_ID, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Set_Comment_to_Button_PS(cancel, "abbrechen");
  Add_Single_Button_to_PS(x2 - 44, y2 - 36, FILESELECT_OK_ID, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Set_Windows_Break_Button(FILESELECT_CANCEL_ID);
  Activate_Prop_Sheet();
  int id = 0;
  for (;;) {
    id = Edit_Prop_Sheet();
    if (id == FILESELECT_OK_ID || id == FILESELECT_CANCEL_ID || id == 0) break;
    if (id == FILESELECT_LIST_ID && chosen >= 0 && chosen < static_cast<int>(files.size())) {
      std::strncpy(field, files[static_cast<size_t>(chosen)].c_str(), sizeof field - 1);
      PS_Redraw_All_Sheets();
    }
  }
  Undefine_Prop_Sheet();
  const std::string name = Trimmed(field);
  if (id != FILESELECT_OK_ID || name.empty()) return nullptr;
  g_sel.chosen = Place(name, dir);
  if (g_sel.chosen.size() + 1 > static_cast<size_t>(g_sel.name_length)) return nullptr;
  return g_sel.chosen.c_str();
}
