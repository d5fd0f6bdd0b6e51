#include "frame/start.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "frame/endrequest.h"
#include "frame/complock.h"
#include "frame/framestate.h"
#include "frame/mainsheet.h"
#include "frame/inpdoc.h"
#include "frame/save.h"
#include "frame/setup.h"
#include "itools/compfile.h"
#include "outlist/resultwin.h"
#include "platform/canvas.h"
#include "platform/cp850.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"

namespace {

int g_return_flag = 1;  // handed to the sheets: set, the running sheet returns

// What --help prints after the usage line.
constexpr const char* kUsageText =
    "\n"
    "Bemisst den Pfahl eines Bauteils. Die Bauteilkennung ist der Pfad des\n"
    "Bauteils ohne \"-.INP\": das Bauteil /pfad/Pfahl1 hat die Eingabedatei\n"
    "/pfad/Pfahl1-.INP (der Name der Eingabedatei selbst geht auch). Fehlt sie,\n"
    "beginnt das Bauteil mit der Vorlage mora.inp neben dem Programm.\n"
    "\n"
    "Umgebungsvariablen:\n"
    "  DATA, EXEC, TEMP   die Verzeichnisse des Desktops (alle drei nötig)\n"
    "  ZAVI               Verzeichnis der Lastschemata, Datensätze und NADs\n"
    "  FONT               Ordner der Symbole der Ausgabeliste, den %FONT% nennt\n"
    "  VUK_SCRIPT         Skript, das die Eingaben eines Laufs ohne Fenster gibt\n"
    "  VUK_LIVE=1         ein Fenster für einen Menschen (nur mit -DMORA_LIVE=ON gebaut)\n"
    "  VUK_TRANSCRIPT     Datei, an die jede Meldung als Zeile angehängt wird\n"
    "  VUK_OUTBOX         Ordner für jede Liste an Betrachter oder Drucker\n"
    "                     (sonst \"outbox\" in TEMP)\n"
    "  VUK_OLI_PDF=0      die Listen ohne PDF daneben\n"
    "  VUK_VIEW_CMD       Programm (in EXEC), das die PDF zum Ansehen bekommt\n"
    "                     (sonst nennt das Fenster die PDF in einer Meldung)\n"
    "  VUK_PRINT_CMD      Programm (in EXEC), das die PDF zum Drucken bekommt\n"
    "  VUK_SNAPSHOT_DIR   Ordner für Bilder des Bildschirms\n"
    "  VUK_SCREEN         Größe des Bildschirms, BxH (sonst 1280x1024)\n"
    "  VUK_SPAWN_DIRS     weitere Ordner, aus denen Begleitprogramme starten\n"
    "\n"
    "Ende: 0, 1 (DATA, EXEC oder TEMP fehlt), 2 (Aufruf falsch, der Ordner des\n"
    "Bauteils fehlt, niemand gibt Eingaben, oder das Programm wartet auf eine\n"
    "Eingabe, die niemand mehr gibt), 4 (Eingabedatei\n"
    "fehlt oder ist nicht lesbar), 6 (das Bauteil ist in einem anderen Programm\n"
    "offen, oder sein Dateisystem kann es nicht sperren), 7 (eine Liste, ihre\n"
    "PDF oder ein Teil davon wurde nicht geschrieben, oder eine Hilfsdatei der\n"
    "Berechnung in TEMP).\n";

// The folder of the component's files when it does not exist (empty when
// it does, or when the component lies in the current folder).
std::string Missing_Component_Folder(const std::string& argument) {
  const std::filesystem::path folder = std::filesystem::path(argument).parent_path();
  std::error_code ec;
  if (folder.empty() || std::filesystem::is_directory(folder, ec)) return "";
  return folder.string();
}

// The document's own name ("X-.INP", any case) names its component X.
std::string Component_Of_Argument(const std::string& argument) {
  constexpr std::string_view kDocument = "-.INP";
  if (argument.size() <= kDocument.size()) return argument;
  const size_t at = argument.size() - kDocument.size();
  for (size_t i = 0; i < kDocument.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(argument[at + i])) != kDocument[i]) return argument;
  return argument.substr(0, at);
}

// Three integers from the environment variable, or the default.
void Env_Colour(const char* name, const int def[3], int out[3]) {
  out[0] = def[0];
  out[1] = def[1];
  out[2] = def[2];
  const char* text = std::getenv(name);
  int v[3];
  if (text && std::sscanf(text, "%d%d%d", &v[0], &v[1], &v[2]) == 3)
    for (int i = 0; i < 3; ++i) out[i] = v[i];
}

int Env_Int(const char* name, int def) {
  const char* text = std::getenv(name);
  int v = 0;
  return text && std::sscanf(text, "%d", &v) == 1 ? v : def;
}

void Set_Palette(int index, int* variable, const char* env, int r, int g, int b) {
  const int def[3] = {r, g, b};
  int rgb[3];
  if (env)
    Env_Colour(env, def, rgb);
  else
    rgb[0] = r, rgb[1] = g, rgb[2] = b;
  pxSCR(index, rgb[0], rgb[1], rgb[2]);
  if (variable) *variable = index;
}

void Copy_Env(const char* value, std::string* out) { *out = value ? value : ""; }

// 1 when one of the four is missing; the first missing one stops the chain.
int Take_Directories() {
  Frame_Values& fr = Frame();
  const char* values[4] = {CurOb_Privat_Datapath(), nullptr, nullptr, nullptr};
  const char* names[3] = {"DATA", "EXEC", "TEMP"};
  std::string* targets[4] = {&fr.private_path, &fr.data_dir, &fr.exec_dir, &fr.temp_dir};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) values[i] = VUKGetEnv(names[i - 1]);
    if (!values[i]) return 1;
    Copy_Env(values[i], targets[i]);
  }
  return 0;
}

void Show_Not_Installed() {
  Init_Message();
  Fill_Message("ABBRUCH");
  Fill_Message("VUK ist nicht korrekt installiert");
  Fill_Message("(DATA, EXEC oder/und TEMP unbekannt)");
  Draw_Message();
}

// The values the program set-up and the document then override.
void Set_Start_Values() {
  Frame_Values& fr = Frame();
  fr.auto_calc = 1;
  fr.current_result_window = 0;
  fr.system_pane_width = 180;
  fr.tree_pane_width = 0;
  fr.result_pane_shown = 1;
  fr.system_pane_shown = 1;
  fr.stale = kStale_Results | kStale_System;
  fr.relayout = 0;
  fr.min_width = 700;
  fr.min_height = 480;
  fr.max_width = fr.max_height = -1;
}

}  // namespace

int On_Window_Resize(int width, int height) {
  Frame().relayout = 1;
  NPIXEL_X = width;
  NPIXEL_Y = height;
  g_return_flag = 1;
  Set_Prop_Sheet_ReturnFlag(&g_return_flag);
  return 0;
}

int Confirm_Close_Without_Saving() {
  Init_Message();
  Fill_Message("      Ende der Eingabe ");
  Fill_Message("       ohne vorherige  ");
  Fill_Message("        Datensicherung?");
  Set_Message_Symbol(2, 1, 5, 5);
  return Answer_is_Yes(1) ? 0x8000 : 0;
}

void Set_Menu_Colours() {
  Frame_Values& fr = Frame();
  Set_Palette(11, &MENUE_CI, "MENUE.CI", 148, 116, 79);
  Pop_RFont(0);
  Set_Palette(0, &BLACK_CI, nullptr, 0, 0, 0);
  Set_Palette(1, &WHITE_CI, nullptr, 255, 255, 255);
  Set_Palette(2, &fr.pane_background, nullptr, 255, 251, 240);
  Set_Palette(3, &DGREY_CI, nullptr, 129, 129, 129);
  Set_Palette(4, &fr.light_grey, nullptr, 194, 194, 194);
  Set_Palette(5, &YELLOW_CI, nullptr, 255, 255, 0);
  Set_Palette(6, &RED_CI, nullptr, 255, 0, 0);
  Set_Palette(7, &BLUE_CI, nullptr, 0, 0, 129);
  Set_Palette(8, &GREEN_CI, nullptr, 0, 139, 0);
  fr.dark_red = Nearest_Color_Index(150, 0, 0);
  Set_Palette(10, &BUTTON_CI, "BUTTON.CI", 177, 139, 95);
  Set_Palette(12, &MENUE_SHAD_CI, "SHADOW.CI", 97, 76, 52);
  Set_Palette(13, &MENUE_SUN_CI, "SUNNY.CI", 229, 175, 113);
  Set_Palette(14, &MENUE_LIN_CI, "DARK.CI", 46, 36, 24);

  Set_Menue_Colours(MENUE_CI, MENUE_SHAD_CI, MENUE_SUN_CI, MENUE_LIN_CI, BLACK_CI, BUTTON_CI);
  Set_Menue_Shadow(7, 7, 14, 28);
  Set_Menue_Spaces(7, 5, 9, 7, Env_Int("MENUE.SPACE", 9));
  Set_Menue_Font(Env_Int("MENUE.FONT", 0));
  Set_Prop_Sheet_Colours(MENUE_CI, MENUE_SUN_CI, MENUE_LIN_CI, BUTTON_CI, MENUE_LIN_CI, MENUE_SHAD_CI,
                         BLACK_CI, Nearest_Color_Index(190, 190, 155), MENUE_LIN_CI, BUTTON_CI,
                         MENUE_SHAD_CI, BLACK_CI, BLACK_CI, BLACK_CI);
  Set_Prop_Sheet_Shadow(4, 4, MENUE_SHAD_CI, 28);
  Set_Prop_Sheet_Screen_Base(1, 1, NPIXEL_X - 8, NPIXEL_Y - 8);
  // From here on the menu colours follow the desktop's scheme.
  BUTTON_CI = GetVUKColor(-4);
  MENUE_CI = GetVUKColor(-1);
  MENUE_SHAD_CI = GetVUKColor(-15);
  MENUE_LIN_CI = GetVUKColor(-3);
  MENUE_SUN_CI = GetVUKColor(-2);
  fr.draw_black = 0;
  fr.cyan = Nearest_Color_Index(0, 255, 255);
  fr.green = Nearest_Color_Index(0, 128, 0);
}

int Check_Environment_Quiet() {
  if (!Take_Directories()) return 0;
  Show_Not_Installed();
  return 1;
}

void Check_Environment() {
  if (Take_Directories()) {
    Show_Not_Installed();
    VUK_Exit(1);
  }
  Set_Start_Values();
  Setup_Program();
  Append_Helpfile("EINWNCHW.HLP");
}

int Start_Program(int argc, char** argv) {
  const char* program = argc > 0 && argv[0] ? argv[0] : "mora";
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s Bauteilkennung\n", program);
    VUK_Exit(kExitUsage);
  }
  const std::string argument = argv[1];
  if (argument == "--help" || argument == "-h") {
    std::printf("usage: %s Bauteilkennung\n%s", program, Cp850_To_Utf8(kUsageText).c_str());
    VUK_Exit(0);
  }
  // No option is known; a name that begins with '-' would make a component
  // of the current folder.
  if (argument.empty() || argument[0] == '-') {
    const std::string what = argument.empty() ? "leere Bauteilkennung" : "unbekannte Option " + argument;
    std::fprintf(stderr, "%s: %s\nusage: %s Bauteilkennung (mehr mit %s --help)\n", program, what.c_str(),
                 program, program);
    VUK_Exit(kExitUsage);
  }
  // Every name the program makes is code page 850: a character outside it
  // would become '?', another component beside the one meant.
  if (Cp850_To_Utf8(Utf8_To_Cp850(argument)) != argument) {
    std::fprintf(stderr, "%s: die Bauteilkennung %s %s\n", program, argument.c_str(),
                 Cp850_To_Utf8("enthält Zeichen außerhalb der Codepage 850, "
                               "die das Programm in Dateinamen nicht schreiben kann")
                     .c_str());
    VUK_Exit(kExitUsage);
  }
  // Nothing of the component can be written where its folder is missing.
  if (const std::string folder = Missing_Component_Folder(argument); !folder.empty()) {
    std::fprintf(stderr, "%s: der Ordner %s des Bauteils existiert nicht\n", program, folder.c_str());
    VUK_Exit(kExitUsage);
  }
  // The shell hands UTF-8; the program's texts are code page 850.
  Set_Component_Id(Component_Of_Argument(Utf8_To_Cp850(argument)).c_str());
  Enable_Mouse_Wheel();
  VUKSetSizeFct(On_Window_Resize);
  VUKSetCloseFct(Confirm_Close_Without_Saving);
  Vuk_Handle_Termination(Keep_Changes_At_Termination);
  Init_RFont();
  Init_Mouse_Move_Restriction(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  Init_Prop_Sheets();
  Set_Menu_Colours();
  Check_Environment();
  // Nobody to give input: said before anything of the component is made.
  if (!VUK_Test_Mode() && !Vuk_Input_Source()) {
    std::fprintf(stderr, "%s: %s\n", program, Vuk_No_Input_Source_Text().c_str());
    VUK_Exit(kExitUsage);
  }
  // Before the document is read: a second program would read the state the
  // first one is about to overwrite.
  const int lock = Lock_Component();
  if (lock == kLock_Taken) {
    Show_Component_Locked();
    VUK_Exit(kExitLocked);
  }
  // A lock that fails keeps a second program out no better than none: the
  // component is not opened, as when another program holds it.
  if (lock == kLock_Failed) {
    Show_Component_Lock_Failed();
    VUK_Exit(kExitLocked);
  }
  Remove_Stale_Temp_Files();
  if (!Load_Input_Document()) VUK_Exit(kExitDocument);
  // Before the main window writes its working copy.
  if (!Offer_Kept_Edits()) VUK_Exit(kExitDocument);
  // The result sets were named at set-up, before the document said which
  // edition of DIN 1054 the pile is checked to.
  Init_Result_Windows();
  const char* title = CurOb_Basicname();
  VUKSetFrameTitle(title ? title : "");
  Run_Main_Loop();
}
