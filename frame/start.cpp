#include "frame/start.h"

#include <cstdio>
#include <cstdlib>

#include "frame/endrequest.h"
#include "frame/framestate.h"
#include "frame/mainsheet.h"
#include "frame/inpdoc.h"
#include "frame/setup.h"
#include "itools/compfile.h"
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
  if (argc < 2) {
    std::printf("usage: %s Bauteilkennung\n", argv[0]);
    VUK_Exit(0);
  }
  // The shell hands UTF-8; the program's texts are code page 850.
  Set_Component_Id(Utf8_To_Cp850(argv[1]).c_str());
  Enable_Mouse_Wheel();
  VUKSetSizeFct(On_Window_Resize);
  VUKSetCloseFct(Confirm_Close_Without_Saving);
  Vuk_Handle_Termination(Keep_Changes_At_Termination);
  Init_RFont();
  Init_Mouse_Move_Restriction(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  Init_Prop_Sheets();
  Set_Menu_Colours();
  Check_Environment();
  if (!Load_Input_Document()) VUK_Exit(kExitDocument);
  const char* title = CurOb_Basicname();
  VUKSetFrameTitle(title ? title : "");
  Run_Main_Loop();
}
