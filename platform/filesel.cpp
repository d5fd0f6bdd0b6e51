/*
 * Lets the user pick a file through a sheet and turns the answer into a full name. The init call
 * stores the settings in one global state, and each later selection reads them, builds the sheet,
 * runs it and resolves what was typed against the start directory. One preparation serves several
 * selections, as nothing clears it but the state reset.
 */
#include "platform/filesel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/choice_sheet.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

constexpr int kMaxName = 4096;
constexpr int kFieldRoom = 260;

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
const int kFileselRegistered = Register_State_Reset([] { g_sel.Reset(); });

bool Drive_Letter(const std::string& name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// A directory or file name with a drive letter as it lies in HOME; other
// names as they are.
std::string Without_Drive(const std::string& name) {
  if (!Drive_Letter(name)) return name;
  // The letter itself is dropped, so C: and D: lead to the same place. "D:\daten\a.txt" becomes
  // "daten\a.txt" below HOME, and "C:\" leaves an empty rest.
  std::string rest = name.substr(2);
  while (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) rest.erase(0, 1);
  const char* home = VUKGetEnv("HOME");
  return Vuk_Join_Path(home ? home : "", rest);
}

// The full name of what the user typed: relative names lie in dir.
std::string Place(const std::string& name, const std::string& dir) {
  // Drive letters and leading separators mark a full name, which must not be joined to dir. For a
  // relative name, dir may carry a drive letter of its own and is converted first.
  if (Drive_Letter(name) || (!name.empty() && (name[0] == '/' || name[0] == '\\')))
    return Without_Drive(name);
  return Vuk_Join_Path(Without_Drive(dir), name);
}

}  // namespace

int InitVUKGetFileNameEx(int mode, const char* title, const char* start_dir,
                         const char* filter_text, const char* pattern, int name_length) {
  (void)kFileselRegistered;
  if (!start_dir) return 0;
  g_sel.ready = true;
  g_sel.mode = mode;
  g_sel.title = title ? title : "";
  g_sel.filter = filter_text ? filter_text : "";
  g_sel.pattern = pattern && *pattern ? pattern : "*.*";
  g_sel.start_dir = start_dir;
  // At least 2 leaves room for one character and the terminator.
  g_sel.name_length = std::clamp(name_length, 2, kMaxName);
  return 1;
}

const char* VUKGetFileNameEx(int /*mode*/) {
  if (!g_sel.ready) return nullptr;
  // Read from the caller's buffer now, so a directory written there since the last selection takes
  // effect.
  const std::string dir = g_sel.start_dir;
  internal::Choice_Sheet sheet{kFileSelectionTitle,
                               "Verzeichnis: " + dir,
                               g_sel.filter.c_str(),
                               FILESELECT_LIST_ID,
                               Vuk_Find_Files(Place(g_sel.pattern, dir)),
                               g_sel.title.empty() ? "Name" : g_sel.title.c_str(),
                               FILESELECT_NAME_ID,
                               kFieldRoom,
                               {{FILESELECT_CANCEL_ID, nullptr, SYMBOLIC_BREAK_RASTER, "abbrechen", 14},
                                {FILESELECT_OK_ID, nullptr, SYMBOLIC_OK_RASTER, nullptr, -44}},
                               FILESELECT_CANCEL_ID};
  std::string name;
  const int id = internal::Run_Choice_Sheet(sheet, &name);
  // Leading blanks are cut off, and a field of blanks alone counts as no answer even with OK.
  const size_t lead = name.find_first_not_of(' ');
  if (id != FILESELECT_OK_ID || lead == std::string::npos) return nullptr;
  g_sel.chosen = Place(name.substr(lead), dir);
  // The terminator counts: a room of 261 takes names of up to 260 characters.
  if (g_sel.chosen.size() + 1 > static_cast<size_t>(g_sel.name_length)) return nullptr;
  return g_sel.chosen.c_str();
}
