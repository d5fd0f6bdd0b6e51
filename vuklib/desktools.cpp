/*
 * Starts the desktop's external programs and shows a picture in a sheet. The selection and plan
 * tools share one path: a start is refused while a window with the tool's title is open, else the
 * program is spawned and a box is animated until that window is gone. The selection then reads its
 * result from a file in TEMP. The viewer is not waited for but remembered by its process number,
 * and the extractor is judged by its status.
 */
#include "vuklib/desktools.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "itools/textfile.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukspawn.h"
#include "platform/vukstate.h"
#include "vuklib/textconv.h"

namespace {

// Kept between calls: viewer_pid is -1 until a viewer is started, and selection is the record
// whose address Select_Component returns, so an older pointer sees the next selection's values.
struct Desktools_State {
  int viewer_pid = -1;
  ComponentSelection selection{};
};
Desktools_State g_desktools;
const int kDesktoolsRegistered = Register_State_Reset([] { g_desktools = Desktools_State{}; });

constexpr const char* kSelectTitle = "VUK - Bauteilauswahl";
constexpr const char* kPlanTitle = "VUK - Planbearbeitung";

// Titles are compared in the Windows code page: "ö" and the like differ.
bool Desktools_Window_Open(const char* title) {
  return FindVUKWindow(Dos850_To_Ansi(title), static_cast<int>(std::string(title).size())) != 0;
}

void Desktools_Box(const char* title, std::initializer_list<const char*> lines) {
  Init_Message();
  if (title) Set_Message_Title(title);
  for (const char* line : lines) Fill_Message("%s", line);
  Draw_Message();
}

// The square measures 15 by 15 pixels, both edges included. A negative fill leaves its inside
// untouched, and the foreground colour stays at frame afterwards.
void Desktools_Square(int x, int y, int fill, int frame) {
  if (fill >= 0) {
    pxFgc(fill);
    pxRect(x, y, x + 14, y + 14);
  }
  pxFgc(frame);
  const int xs[] = {x, x + 14, x + 14, x, x};
  const int ys[] = {y, y, y + 14, y + 14, y};
  for (int i = 0; i < 4; ++i) pxLine(xs[i], ys[i], xs[i + 1], ys[i + 1]);
}

// The waiting box: the text at (x, y) and one pixel further right, ten
// squares whose blue one walks along while the tool's window is open.
void Desktools_Wait_For(const char* window_title, const char* text, int x, int y) {
  const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  const int left = cx - 130, top = cy - 30, right = cx + 130, bottom = cy + 30;
  int saved = 0;
  pxQFgc(&saved);
  Save_Screen_Rectangle(left, top, right, bottom);
  const int white = Nearest_RGB_Color(255, 255, 255), black = Nearest_RGB_Color(0, 0, 0);
  const int blue = Nearest_Color_Index(0, 128, 255);
  pxFgc(white);
  pxRect(left, top, right, bottom);
  pxFgc(black);
  pxLine(left, top, right, top);
  pxLine(right, top, right, bottom);
  pxLine(right, bottom, left, bottom);
  pxLine(left, bottom, left, top);
  Pop_RFont(4096);
  const int length = static_cast<int>(std::string(text).size());
  pxText(x, y, text, length);
  pxText(x + 1, y, text, length);
  Push_RFont();
  // Ten outlines at a pitch of 23 leave gaps of 8 pixels; the last spans left + 227 to left + 241,
  // short of the edge at left + 260.
  for (int k = 0; k < 10; ++k) Desktools_Square(left + 20 + 23 * k, cy, -1, blue);
  pxFlsh();
  setMouseCursor(6);
  // The window gets 30 polls of 100 ms, 3 s in all, to appear. If it never does, the next loop is
  // skipped and the box is taken down.
  for (int i = 0; i < 30 && !Desktools_Window_Open(window_title); ++i) VUKSleep(100);
  int current = 0;
  while (Desktools_Window_Open(window_title)) {
    // The old square turns white before the index moves, so one square at a time is blue. The
    // first pass fills square 1, not 0; after square 9 the remainder leads back to 0.
    Desktools_Square(left + 20 + 23 * current, cy, white, blue);
    current = (current + 1) % 10;
    Desktools_Square(left + 20 + 23 * current, cy, blue, black);
    pxFlsh();
    VUKSleep(120);
  }
  setMouseCursor(0);
  Restore_Screen_Rectangle(left, top, right, bottom);
  pxFgc(saved);
  pxFlsh();
}

// Starts a waiting tool unless its window is open already; false then, or
// without EXEC.
bool Desktools_Run_Waiting(const char* window_title, std::initializer_list<const char*> busy_lines,
                           const char* program, const std::vector<std::string>& arguments, const char* text,
                           int text_x) {
  // Checked before the start, because the wait knows the tool only by its title and could not tell
  // two windows apart.
  if (Desktools_Window_Open(window_title)) {
    Desktools_Box(nullptr, busy_lines);
    return false;
  }
  const char* exec = VUKGetEnv("EXEC");
  if (!exec) return false;
  const std::string path = std::string(exec) + "\\" + program;
  std::vector<const char*> argv{path.c_str()};
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  VUKSpawnv(1, path.c_str(), argv.data());
  Desktools_Wait_For(window_title, text, NPIXEL_X / 2 + text_x, NPIXEL_Y / 2 - 10);
  // True says that the wait is over, not that the tool ran: the spawn's result is not looked at,
  // and without a window this point comes after 3 s.
  return true;
}

// The next «…» text of the answer file, cut to its field; nothing taken
// when no « follows.
void Desktools_Read_Text(FILE* f, char* field, int size) {
  field[0] = '\0';
  if (Skip_Blanks(f) != 0xAE) return;
  int n = 0;
  // Characters beyond the field are read and dropped up to the closing 0xAF, so the next read
  // starts behind this text. A size of 41 keeps 40 characters and the terminator.
  for (int c; (c = std::getc(f)) != EOF && c != 0xAF;)
    if (n < size - 1) field[n++] = static_cast<char>(c);
  field[n] = '\0';
}

}  // namespace

int Desktop_Tool_Window_Open(const char* title) { return title && Desktools_Window_Open(title) ? 1 : 0; }

void Wait_For_Desktop_Tool(const char* title, const char* text, int text_x) {
  Desktools_Wait_For(title, text, NPIXEL_X / 2 + text_x, NPIXEL_Y / 2 - 10);
}

void Start_Picture_Viewer(const char* argument) {
  (void)kDesktoolsRegistered;
  // A check result of 1 counts as ended and lets a new viewer start; with -1 no process is known
  // and the check is not made.
  if (g_desktools.viewer_pid != -1 && CheckVUKProcess(g_desktools.viewer_pid) != 1) {
    ShowVUKProcessWindow(g_desktools.viewer_pid, 4);
    return;
  }
  const char* exec = VUKGetEnv("EXEC");
  if (!exec) {
    Desktools_Box("Installationsfehler", {"Das EXEC-Verzeichnis", "ist nicht ermittelbar!"});
    return;
  }
  const std::string path = std::string(exec) + "\\VIDARNOX.EXE";
  if (::access(Vuk_Find_Path(path).c_str(), X_OK) != 0) {
    Desktools_Box("Installationsproblem", {"Das VUK-Werkzeug", "- VIDARNOX -", "ist nicht installiert!"});
    return;
  }
  // A null argument becomes an empty one, since a null here would end the list early.
  const char* argv[] = {path.c_str(), argument ? argument : "", nullptr};
  g_desktools.viewer_pid = VUKSpawnv(2, path.c_str(), argv);
}

const ComponentSelection* Select_Component(int application_number) {
  if (!Desktools_Run_Waiting(kSelectTitle,
                             {"Das VUK-Werkzeug zur Auswahl von Bauteilen", "ist bereits aktiv. Bitte schließen Sie",
                              "das Fenster und versuchen es erneut."},
                             "Kelmoran.exe", {Vuk_Format("%d", application_number)}, "Bitte wählen Sie ein Bauteil aus",
                             -110))
    return nullptr;
  const char* temp = VUKGetEnv("TEMP");
  if (!temp) return nullptr;
  const std::string answer = std::string(temp) + "\\Kelmoran.tmp";
  FILE* f = Vuk_Fopen(answer.c_str(), "r");
  if (!f) return nullptr;
  ComponentSelection& s = g_desktools.selection;
  // Cleared only once the answer file is open: a call that returns NULL leaves the last record
  // standing, and a short file gives empty fields instead of old ones.
  s = ComponentSelection{};
  // The reads follow the file's order, not the struct's: the archive flag comes after the six
  // texts. Without the two leading numbers the emptied record is still returned.
  if (std::fscanf(f, "%d%d", &s.first, &s.second) == 2) {
    Desktools_Read_Text(f, s.name, sizeof s.name);
    Desktools_Read_Text(f, s.text2, sizeof s.text2);
    Desktools_Read_Text(f, s.text3, sizeof s.text3);
    Desktools_Read_Text(f, s.file_base, sizeof s.file_base);
    Desktools_Read_Text(f, s.text5, sizeof s.text5);
    Desktools_Read_Text(f, s.text6, sizeof s.text6);
    if (std::fscanf(f, "%d", &s.archive_flag) != 1) s.archive_flag = 0;
    if (s.archive_flag) Desktools_Read_Text(f, s.archive_path, sizeof s.archive_path);
  }
  std::fclose(f);
  // Deleted so that a later selection that ends without an answer does not pick up this one.
  std::remove(Vuk_Find_Path(answer).c_str());
  return &s;
}

int Edit_Plan(const char* argument1, const char* argument2) {
  std::vector<std::string> arguments{argument1 ? argument1 : ""};
  if (argument2) arguments.emplace_back(argument2);
  return Desktools_Run_Waiting(kPlanTitle,
                               {"Das VUK-Werkzeug zur Planbearbeitung", "ist bereits aktiv. Bitte schließen Sie",
                                "das Fenster und versuchen es erneut."},
                               "Vesplint.exe", arguments, "Warte auf Ende des Planerstellungsmoduls", -130)
             ? 1
             : 0;
}

int Edit_Plan_Default(const char* argument1) { return Edit_Plan(argument1, nullptr); }

void Show_Picture_Sheet(const char* title, const char* picture, int width, int height) {
  const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  // The sheet adds 2 pixels left and right, 32 above the picture and 34 below it, hence height +
  // 66.
  const int w = width + 4, h = height + 66;
  const int x1 = cx - w / 2, y1 = cy - h / 2;
  Define_Prop_Sheet(x1, y1, x1 + w - 1, y1 + h - 1, 0, 0, title ? title : "", 1, 1);
  if (picture) pxDrawTransparentDIB(picture, x1 + 2, y1 + 32, x1 + 2 + width - 1, y1 + 32 + height - 1, 0, 0, -1, -1, -1);
  // The button below the picture, inside the sheet's lower 29 pixels.
  const int button = Add_Single_Button_to_PS(cx - 18, y1 + height + 37, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Reset_Button_Frame(button);
  Change_Action_State_PS(button, 0);
  Set_Windows_Break_Button(1);
  Activate_Prop_Sheet();
  Move_Mouse_Cursor_to_Button_of_PS(button);
  Edit_Prop_Sheet();
  Undefine_Prop_Sheet();
}

int Extract_Archive(const char* archive, const char* file_names, const char* target) {
  if (!archive || ::access(Vuk_Find_Path(archive).c_str(), R_OK) != 0) return 1;
  if (!target || ::access(Vuk_Find_Path(target).c_str(), W_OK) != 0) return 2;
  // The process environment, not the desktop's keys.
  const char* exec = std::getenv("EXEC");
  if (!exec || !exec[0]) return 3;
  const char* temp = std::getenv("TEMP");
  if (!temp || !temp[0]) return 4;
  // Each name goes to the extractor as an argument of its own; a name that
  // is no plain file name (a path, a wildcard, a quote) is refused.
  std::vector<std::string> names;
  // Null or empty file_names gives no name arguments, and 7-Zip then extracts the whole archive.
  // Names split at white space, so none can contain a blank.
  std::istringstream words(file_names ? file_names : "");
  for (std::string name; words >> name;) {
    if (!Check_File_Name(name.c_str(), 0)) return 5;
    names.push_back(name);
  }
  const std::string program = Vuk_Program_Name(exec) + "\\7za";
  const std::string output = Vuk_Program_Name(temp) + "\\7zprot.txt";
  const std::string to = std::string("-o") + target;
  // The "e" command drops the directories stored in the archive, and "-y" answers the extractor's
  // questions, overwriting included. From here on names must not change, as argv points into its
  // strings.
  std::vector<const char*> argv{program.c_str(), "e", archive};
  for (const std::string& n : names) argv.push_back(n.c_str());
  argv.push_back(to.c_str());
  argv.push_back("-y");
  argv.push_back(nullptr);
  const int cursor = Vuk_Mouse_Cursor();
  setMouseCursor(6);
  const int status = VUKSpawnv_Output(0, program.c_str(), argv.data(), output.c_str());
  setMouseCursor(cursor);
  return status == 0 ? 0 : 5;
}
