/*
 * Collects the screen helpers of the tool library: text widths, outlines drawn and removed again,
 * one saved rectangle, buttons, the window icon, idle functions and the classes of kinds. What has
 * to last between calls sits in g_screen, which a registered reset releases and puts back to its
 * defaults. Idle functions form a stack whose top is handed to the property sheets after a push, a
 * pop or a resume. Kind classes come from a small table filled at run time, with a built-in list
 * behind it.
 */
#include "itools/screen.h"

#include <cstring>
#include <string>

#include "itools/ombu.h"
#include "platform/canvas.h"
#include "platform/canvas_frame.h"
#include "platform/canvas_mouse.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

// Both values apply at the start and again whenever Set_Zoom_Animation gets a negative step count.
constexpr int kZoomSteps = 10;
constexpr int kZoomPause = 15;

struct Kind_Pair {
  int kind;
  int cls;
};

// Owns the two arrays, which come from Tool_Realloc, and the icon handle. A copy would share them,
// so the state is kept as a single object.
struct Screen_State {
  int zoom_steps = kZoomSteps;
  int zoom_pause = kZoomPause;
  int saved_x1 = 0, saved_y1 = 0, saved_x2 = 0, saved_y2 = 0;
  bool saved = false;
  int icon = 0;  // the icon loaded last
  Idle_Function* idle = nullptr;
  int idle_count = 0;
  int idle_capacity = 0;
  bool idle_enabled = false;
  Idle_Function installed = nullptr;
  int section_program = -1;  // -1 not tested yet
  Kind_Pair* kinds = nullptr;
  int kind_count = 0;
  int kind_capacity = 0;

  void Reset() {
    // The arrays and the icon go first, because the assignment below overwrites the only pointers
    // and the only handle to them.
    Tool_Free(&idle);
    Tool_Free(&kinds);
    if (icon) Vuk_Destroy_Icon(icon);
    *this = Screen_State{};
  }
};
Screen_State g_screen;
const int kScreenRegistered = Register_State_Reset([] { g_screen.Reset(); });

// The outline of a rectangle as four one-pixel lines.
void Rectangle_Edges(int x1, int y1, int x2, int y2) {
  pxLine(x1, y1, x2, y1);
  pxLine(x2, y1, x2, y2);
  pxLine(x2, y2, x1, y2);
  pxLine(x1, y2, x1, y1);
}

// Hands the function to the property sheets and keeps it for the asking.
void Install_Idle(Idle_Function fn) {
  // Kept here as well, so that Installed_Idle_Function can answer without asking the property
  // sheets.
  g_screen.installed = fn;
  Set_CallSometimesFunc_to_PS(fn);
}

Idle_Function Idle_Top() {
  return g_screen.idle_count > 0 ? g_screen.idle[g_screen.idle_count - 1] : nullptr;
}

// The face of "optische Kontrolle": an eye, 35 x 20 pixels, 5 bytes a row.
constexpr int kEyeWidth = 35;
constexpr int kEyeHeight = 20;
// 35 pixels fill four bytes and three bits of a fifth; the other five bits of that byte stay 0.
constexpr int kEyeBytes = 5;
constexpr const char* kEyeArt[kEyeHeight] = {
    "                                   ",
    "                                   ",
    "          ###############          ",
    "       #########   #########       ",
    "     ######             ######     ",
    "    ####       #####       ####    ",
    "  ####        #######        ####  ",
    " ###         #   #####         ### ",
    "###          #   #####          ###",
    "#            #########            #",
    "###          #########          ###",
    " ###         #########         ### ",
    "  ####       #########       ####  ",
    "    ####      #######      ####    ",
    "     ######    #####    ######     ",
    "       #########   #########       ",
    "          ###############          ",
    "                                   ",
    "                                   ",
    "                                   ",
};

struct Eye_Bits {
  unsigned char rows[kEyeHeight * kEyeBytes];
};

// Packs the drawing into bits at compile time, leftmost pixel in the highest bit. The first mark
// of row 2 stands at x = 10, so it goes to byte 2 * 5 + 1 = 11 with the mask 0x80 >> 2 = 0x20.
constexpr Eye_Bits Make_Eye_Bits() {
  Eye_Bits bits{};
  for (int y = 0; y < kEyeHeight; ++y) {
    for (int x = 0; x < kEyeWidth; ++x) {
      if (kEyeArt[y][x] == '#')
        bits.rows[y * kEyeBytes + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    }
  }
  return bits;
}
constexpr Eye_Bits kEyeBits = Make_Eye_Bits();
// Points into kEyeBits, which therefore has to be a lasting object and not a temporary result of
// Make_Eye_Bits.
const PS_Raster kEyeFace = {kEyeWidth, kEyeHeight, kEyeBytes, kEyeBits.rows,
                            "optische Kontrolle"};

// The classes used when Set_Kind_Class has stored nothing for the kind. A kind not listed gets 4,
// which both class questions below answer with 0.
int Builtin_Kind_Class(int kind) {
  switch (kind) {
    case 1:
    case 31:
    case 41:
    case 121:
    case 221:
      return 0;
    case 7:
    case 37:
    case 47:
    case 125:
    case 212:
    case 213:
    case 225:
      return 1;
    case 71:
    case 81:
    case 124:
    case 224:
      return 2;
    case 72:
    case 82:
      return 3;
    default:
      return 4;
  }
}


}  // namespace

int Text_Width_Pixels(const char* text) {
  (void)kScreenRegistered;
  if (!text) return 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pxQTxX(text, static_cast<int>(std::strlen(text)), &x1, &y1, &x2, &y2);
  return x2 - x1;
}

// The measuring has to stay between the two font calls. NULL returns before the first of them, so
// they remain paired.
int Text_Width_In_Font(const char* text, int font) {
  if (!text) return 0;
  Pop_RFont(font);
  const int width = Text_Width_Pixels(text);
  Push_RFont();
  return width;
}

// Runs until the left button is up, so it keeps control for the whole drag. x1 and y1 may be NULL;
// otherwise they follow the free corner, while x0 and y0 stay fixed.
void Drag_Rubber_Rectangle(int x0, int y0, int* x1, int* y1) {
  Get_Mouse_Event();
  int cx = M_XPOS, cy = M_YPOS;
  if (x1) *x1 = cx;
  if (y1) *y1 = cy;
  pxFgc(2);
  msVisi(-1);
  // The loop relies on this mode: drawing an outline a second time takes it off the screen again.
  pxSBop(3);
  Rectangle_Edges(x0, y0, cx, cy);
  while (M_LEFT) {
    Get_Mouse_Event();
    // The position that comes with the release is not taken over; the result is the last one read
    // while the button was down.
    if (!M_LEFT) break;
    if (x1) *x1 = M_XPOS;
    if (y1) *y1 = M_YPOS;
    if (M_XPOS != cx || M_YPOS != cy) {
      // cx and cy still hold the corner drawn last, so this removes exactly the old outline. They
      // may change only after it.
      Rectangle_Edges(x0, y0, cx, cy);
      cx = M_XPOS;
      cy = M_YPOS;
      Rectangle_Edges(x0, y0, cx, cy);
    }
  }
  // Takes off the last outline before the drawing mode goes back to 0.
  Rectangle_Edges(x0, y0, cx, cy);
  pxSBop(0);
  msVisi(0);
}

void Save_And_Clear_Rectangle(int x1, int y1, int x2, int y2) {
  g_screen.saved_x1 = x1;
  g_screen.saved_y1 = y1;
  g_screen.saved_x2 = x2;
  g_screen.saved_y2 = y2;
  g_screen.saved = true;
  // Has to come before the fill, or the cleared area would be saved instead of its contents. Only
  // one set of corners is remembered, so a second call replaces the first.
  Save_Screen_Rectangle(x1, y1, x2, y2);
  pxFgc(GetVUKColor(-1));
  pxRect(x1, y1, x2, y2);
}

void Restore_Saved_Rectangle() {
  // Does nothing before the first save. The flag stays set afterwards, so another call passes the
  // same corners again.
  if (!g_screen.saved) return;
  Restore_Screen_Rectangle(g_screen.saved_x1, g_screen.saved_y1, g_screen.saved_x2,
                           g_screen.saved_y2);
}

void Set_Zoom_Animation(int steps, int pause) {
  // A negative count brings back both defaults and ignores the pause passed with it. A count of 0
  // is valid and shows a single outline.
  if (steps < 0) {
    g_screen.zoom_steps = kZoomSteps;
    g_screen.zoom_pause = kZoomPause;
    return;
  }
  g_screen.zoom_steps = steps;
  g_screen.zoom_pause = pause;
}

void Animate_Zoom_Rectangle(int fx1, int fy1, int fx2, int fy2, int tx1, int ty1, int tx2,
                            int ty2) {
  int colour = 0;
  // The colour is read before it is changed, so that it can be put back at the end; the drawing
  // mode is not read and simply ends at 0.
  pxQFgc(&colour);
  pxFgc(100);
  pxSBop(3);
  const int steps = g_screen.zoom_steps;
  if (steps >= 0) {
    for (int i = 0; i <= steps; ++i) {
      // Dividing by steps + 1 stops short of the target rectangle. With 3 steps t runs 0, 0.25,
      // 0.5, 0.75, so an edge going from 0 to 100 is shown at 0, 25, 50 and 75.
      const double t = static_cast<double>(i) / (steps + 1);
      const int x1 = static_cast<int>(fx1 + (tx1 - fx1) * t);
      const int y1 = static_cast<int>(fy1 + (ty1 - fy1) * t);
      const int x2 = static_cast<int>(fx2 + (tx2 - fx2) * t);
      const int y2 = static_cast<int>(fy2 + (ty2 - fy2) * t);
      Rectangle_Edges(x1, y1, x2, y2);
      pxFlsh();
      VUKSleep(g_screen.zoom_pause);
      // The same outline again, which removes it before the next one is drawn.
      Rectangle_Edges(x1, y1, x2, y2);
    }
  }
  pxFgc(colour);
  pxSBop(0);
}

void Reset_Button_PS(int button, int coloured, const char* comment) {
  Reset_Button_Frame(button);
  Change_Action_State_PS(button, 0);
  if (coloured) Snap_Colored_Layout_of_Single_Button(button);
  // Without a comment the call is left out, so NULL does not pass an empty text to the button.
  if (comment) Set_Comment_to_Button_PS(button, comment);
}

int Add_Visual_Check_Button(int x, int y, int id) {
  const int button = Add_Single_Button_to_PS(x, y, id, 1, 0, &kEyeFace, 0);
  // A negative result means that there is no button to dress, so it goes back to the caller
  // unchanged.
  if (button < 0) return button;
  Reset_Button_Frame(button);
  Set_Comment_to_Button_PS(button, "optische Kontrolle");
  return button;
}

// Zero counts as positive, negative zero included; a NaN fails the comparison and gives -1.
int Sign_Plus_Minus(double x) { return x >= 0.0 ? 1 : -1; }

// Returns 1 once the new icon is in place and 0 when name is NULL, no file name is found or the
// icon does not load. The handle stays in g_screen, which destroys it at the next change or reset.
int Set_Window_Icon(const char* name) {
  if (!name) return 0;
  char file[260];
  if (!VUK_Data_File_Name(name, file, sizeof file)) return 0;
  // The icon shown so far goes only when the new one could be loaded, so
  // that a file that is no icon leaves the frame as it was.
  const int icon = Vuk_Load_Icon_File(file);
  if (!icon) return 0;
  if (g_screen.icon) Vuk_Destroy_Icon(g_screen.icon);
  g_screen.icon = icon;
  Vuk_Set_Frame_Icon(0, icon);
  Vuk_Set_Frame_Icon(1, icon);
  return 1;
}

// The table is copied on the first call only. It is static because its address is handed over and
// has to stay valid after the return.
void Install_Stdio_Functions() {
  // The program's own table: the standard one of the platform (the C
  // library's functions, with the program's file names and number format).
  static Vuk_Stdio_Table table = *Vuk_Standard_Stdio_Table();
  VUKSetStdioFctPtr(&table);
}

void Push_Idle_Function(Idle_Function fn) {
  if (g_screen.idle_count >= g_screen.idle_capacity) {
    // Room is added ten entries at a time; the first push starts from a NULL array, which
    // Tool_Realloc takes as a new block.
    g_screen.idle_capacity += 10;
    g_screen.idle = static_cast<Idle_Function*>(Tool_Realloc(
        g_screen.idle, static_cast<long>(sizeof(Idle_Function)) * g_screen.idle_capacity, 0));
  }
  g_screen.idle[g_screen.idle_count++] = fn;
  g_screen.idle_enabled = true;
  Install_Idle(fn);
}

// Popping the last entry, or an empty stack, installs NULL.
void Pop_Idle_Function() {
  if (g_screen.idle_count > 0) --g_screen.idle_count;
  g_screen.idle_enabled = true;
  Install_Idle(Idle_Top());
}

// The stack is kept, so Resume_Idle_Function can install its top again. A push or pop in between
// also installs a function and so ends the pause.
void Suspend_Idle_Function() {
  g_screen.idle_enabled = false;
  Install_Idle(nullptr);
}

void Resume_Idle_Function() {
  g_screen.idle_enabled = true;
  Install_Idle(Idle_Top());
}

// Forgets the entries but keeps the array, which later pushes fill again.
void Clear_Idle_Functions() {
  g_screen.idle_count = 0;
  Install_Idle(nullptr);
}

Idle_Function Installed_Idle_Function() { return g_screen.installed; }

int Idle_Function_Count() { return g_screen.idle_count; }

int Section_Program_Installed() {
  if (g_screen.section_program < 0) {
    // Stored before the look-up, so a missing EXEC is remembered as 0 too. The test runs once;
    // later changes are noticed only after a reset.
    g_screen.section_program = 0;
    if (const char* exec = VUKGetEnv("EXEC")) {
      const std::string file = std::string(exec) + "\\KX-LIRO\\L.exe";
      g_screen.section_program = Vuk_File_Exists(file.c_str()) ? 1 : 0;
    }
  }
  return g_screen.section_program;
}


// An entry made by Set_Kind_Class wins over the built-in list.
int Kind_Class(int kind) {
  for (int i = 0; i < g_screen.kind_count; ++i) {
    if (g_screen.kinds[i].kind == kind) return g_screen.kinds[i].cls;
  }
  return Builtin_Kind_Class(kind);
}

// Class 3 counts here and in the next question as well. By the built-in list, kind 7 is yes only
// here, kind 71 only there, and kind 72 in both.
int Kind_Is_Class_1_Or_3(int kind) {
  const int cls = Kind_Class(kind);
  return cls == 1 || cls == 3 ? 1 : 0;
}

int Kind_Is_Class_2_Or_3(int kind) {
  const int cls = Kind_Class(kind);
  return cls == 2 || cls == 3 ? 1 : 0;
}

void Set_Kind_Class(int kind, int cls) {
  for (int i = 0; i < g_screen.kind_count; ++i) {
    if (g_screen.kinds[i].kind == kind) {
      // Changing the entry in place keeps one per kind, so the search in Kind_Class cannot meet an
      // outdated one.
      g_screen.kinds[i].cls = cls;
      return;
    }
  }
  if (g_screen.kind_count >= g_screen.kind_capacity) {
    g_screen.kind_capacity += 10;
    g_screen.kinds = static_cast<Kind_Pair*>(Tool_Realloc(
        g_screen.kinds, static_cast<long>(sizeof(Kind_Pair)) * g_screen.kind_capacity, 0));
  }
  g_screen.kinds[g_screen.kind_count++] = Kind_Pair{kind, cls};
}


// offset is read and written: it places the pointer relative to x1, y1 and takes back where it
// ended. With x1 = 100 and an offset of 20 the pointer starts at 120; if it ends at 135, offset[0]
// becomes 35 and the next call starts there.
int Edit_Popup_Sheet_At(int x1, int y1, int offset[2]) {
  msStCu(x1 + offset[0], y1 + offset[1]);
  Activate_Prop_Sheet();
  const int id = Edit_Prop_Sheet();
  // Asks for the release of the left button before the position is read, so the offset belongs to
  // the finished click.
  GetVUKMessage(VUK_MSG_LEFT_UP, nullptr);
  int cx = 0, cy = 0;
  msStat(&cx, &cy);
  offset[0] = cx - x1;
  offset[1] = cy - y1;
  return id;
}
