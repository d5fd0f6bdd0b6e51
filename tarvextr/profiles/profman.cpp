/*
 * Starts the companion profile manager as a separate program, waits while its window is open and
 * fetches the chosen name from a text file in TEMP. Whether the profile database is in use decides
 * which program is started, which window title is watched and whether default and filter are
 * passed on. Both must therefore be set before the start and stay in force for later ones. They
 * share g_profman_state with the answer buffer and the modeller test, and the registered reset
 * clears them all.
 */
#include "tarvextr/profiles/profman.h"

#include <cstring>
#include <string>
#include <vector>

#include "itools/textfile.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"
#include "tarvextr/profiles/profildb.h"

namespace {

constexpr const char* kNewTitle = "VUK - Profilmanager 2.0";
constexpr const char* kOldTitle = "VUK - Profilmanager";
constexpr int kAnswerSize = 101;
constexpr int kFrames = 18;

// The has_ flags keep "none set" apart from an empty text. The answer buffer lives here because
// its address is returned to the caller.
struct Profman_State {
  std::string default_name;
  bool has_default = false;
  std::string filter;
  bool has_filter = false;
  char answer[kAnswerSize] = {};
  int modeller_present = -1;
  void Reset() { *this = Profman_State{}; }
};
Profman_State g_profman_state;
const int kProfmanRegistered = Register_State_Reset([] { g_profman_state.Reset(); });

bool Window_Open(const char* title) { return FindVUKWindow(title, static_cast<int>(std::strlen(title))) != 0; }

// The wait box in the middle of the screen while the manager's window is
// open; the screen under it is put back afterwards.
void Wait_For_Manager(const char* title) {
  const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  // The saved rectangle reaches 10 pixels beyond the box on the right and below; the restore at
  // the end must name the same one.
  Save_Screen_Rectangle(cx - 120, cy - 45, cx + 130, cy + 55);
  Draw_Prop_Sheet_Box(cx - 120, cy - 45, cx + 120, cy + 45);
  pxFgc(Nearest_Color_Index(192, 192, 192));
  pxRect(cx - 118, cy - 43, cx + 118, cy + 43);
  pxFgc(BLACK_CI);
  Pop_RFont(4096);
  pxText(cx - 25, cy - 5, "Warte auf Antwort", -1);
  pxText(cx - 25, cy + 13, "des Profilmanagers", -1);
  Push_RFont();
  // The window does not appear at once after the start, and without this wait the next loop could
  // end before it opens. After 30 tries the wait is given up; the next loop then ends at once if
  // there is still no window.
  for (int test = 0; test < 30 && !Window_Open(title); ++test) VUKSleep(100);
  // Each of the 18 frames is 63 pixels wide in the picture strip: frame 2 covers columns 126 to
  // 188.
  for (int frame = 0; Window_Open(title); frame = (frame + 1) % kFrames) {
    pxDrawPartialTransparentDIB("Anima1.bmp", 63 * frame, 0, 63 * frame + 62, 62, cx - 100, cy - 30, cx - 38,
                                cy + 32, 201, -1, -1, -1, -1);
    pxFlsh();
    VUKSleep(60);
  }
  Restore_Screen_Rectangle(cx - 120, cy - 45, cx + 130, cy + 55);
}

}  // namespace

// "HE 100 A" is kept as "HE~100~A". The empty text stands in for null because a std::string must
// not be assigned a null pointer.
void Set_Profile_Manager_Default(const char* text) {
  (void)kProfmanRegistered;
  g_profman_state.has_default = text != nullptr;
  g_profman_state.default_name = text ? text : "";
  for (char& c : g_profman_state.default_name)
    if (c == ' ') c = '~';
}

void Set_Profile_Manager_Filter(const char* text) {
  (void)kProfmanRegistered;
  g_profman_state.has_filter = text != nullptr;
  g_profman_state.filter = text ? text : "";
}

// The pointer leads into the kept string, so it holds only until the default is set again or the
// state is reset.
const char* Get_Profile_Manager_Default() { return g_profman_state.has_default ? g_profman_state.default_name.c_str() : nullptr; }
const char* Get_Profile_Manager_Filter() { return g_profman_state.has_filter ? g_profman_state.filter.c_str() : nullptr; }

const char* Start_Profile_Manager(int transfer) {
  (void)kProfmanRegistered;
  const char* exec = VUKGetEnv("EXEC");
  if (!exec) return nullptr;
  const std::string exec_dir = exec;
  const bool newer = Profile_Database_In_Use() != 0;
  // Window titles are compared in code page 1252; both are plain ASCII.
  const char* title = newer ? kNewTitle : kOldTitle;
  // Checked before anything is started or removed, so the answer file of a manager still open is
  // left alone.
  if (Window_Open(title)) {
    Init_Message();
    Fill_Message("Der Profilmanager ist bereits aktiv.");
    Fill_Message("Bitte schließen Sie das Fenster");
    Fill_Message("und versuchen es erneut.");
    Draw_Message();
    return nullptr;
  }
  const std::string old_manager = Vuk_Join_Path(exec_dir, "PROFILE");
  // Without transfer there is no wait and no answer; the call returns right after the start.
  if (transfer == 0) {
    const char* argv[] = {old_manager.c_str(), nullptr};
    VUKSpawnv(1, old_manager.c_str(), argv);
    return nullptr;
  }
  const std::string program = newer ? Vuk_Join_Path(exec_dir, "Tilvorn") : old_manager;
  std::vector<std::string> args = {program, "TRANSFER"};
  // The older manager gets TRANSFER alone, even when a default or filter is kept.
  if (newer) {
    if (g_profman_state.has_default) args.push_back("DEFAULT=" + g_profman_state.default_name);
    if (g_profman_state.has_filter) args.push_back("FILTER=" + g_profman_state.filter);
  }
  // The pointers lead into the strings of args, so they are collected only once args is complete;
  // a later push_back could move the strings.
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  // An answer left from an earlier start must not pass for this one's.
  const char* temp = VUKGetEnv("TEMP");
  const std::string answer_file = temp ? Vuk_Join_Path(temp, "PROFIL") : std::string();
  if (!answer_file.empty()) Vuk_Remove(answer_file.c_str());
  // Leaving here on a failed start avoids the wait box and its 30 tries.
  if (VUKSpawnv(1, program.c_str(), argv.data()) < 0) return nullptr;
  Wait_For_Manager(title);
  // Without TEMP the manager still runs and is waited for, but its choice cannot be fetched.
  if (answer_file.empty()) return nullptr;
  FILE* f = Vuk_Fopen(answer_file.c_str(), "r");
  if (!f) return nullptr;
  g_profman_state.answer[0] = '\0';
  const bool read = std::fgets(g_profman_state.answer, kAnswerSize, f) != nullptr;
  std::fclose(f);
  Vuk_Remove(answer_file.c_str());
  if (!read) return nullptr;
  // Only a line end is cut: a name on a last line without one stays whole.
  g_profman_state.answer[std::strcspn(g_profman_state.answer, "\r\n")] = '\0';
  // The copy keeps source and target apart while the trimmed name is written back into the same
  // buffer. A line of blanks ends up empty and gives null.
  const std::string trimmed = Trim_Blanks_Static(g_profman_state.answer);
  Copy_String_Fixed(trimmed.c_str(), g_profman_state.answer, kAnswerSize, 0);
  return g_profman_state.answer[0] ? g_profman_state.answer : nullptr;
}

int Test_Modeller_Present() {
  if (g_profman_state.modeller_present < 0) {
    // Set before EXEC is asked for, so that a missing EXEC also counts as tested and gives 0 from
    // then on.
    g_profman_state.modeller_present = 0;
    if (const char* exec = VUKGetEnv("EXEC")) {
      const std::string file = Vuk_Join_Path(Vuk_Join_Path(exec, "KX-Liro"), "Trapzel.exe");
      g_profman_state.modeller_present = Vuk_File_Exists(file.c_str()) ? 1 : 0;
    }
  }
  return g_profman_state.modeller_present;
}
