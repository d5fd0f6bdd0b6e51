/*
 * Runs the sheet on which the user picks the active annex, and draws the flag pictures. Clicks do
 * not act at once: a list button stores its index in the shared state, and the next fill of the
 * list turns it into the active name and redraws the rows. The active name thus changes while the
 * sheet is still open, and leaving without OK puts the remembered name back. The state also keeps
 * the sheet's centre between openings and the flag indices the list items point to.
 */
#include "nadsheet/nadlist.h"

#include <string>
#include <vector>

#include "itools/screen.h"
#include "nad/nadactive.h"
#include "nad/nadedit.h"
#include "nad/nadselect.h"
#include "nadsheet/nadparam.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukspawn.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kNadlistIdList = 1;
constexpr int kNadlistIdOk = 2;
constexpr int kNadlistIdBreak = 3;
constexpr int kNadlistIdHeader = 4;
constexpr int kNadlistRowHeight = 25;
constexpr int kNadlistNameWidth = 180;

struct Nad_List_Sheet_State {
  bool placed = false;  // the centre is the screen's until the sheet first closed
  int cx = 0, cy = 0;
  // Written by the row buttons with the row's index; -1 means that no click is waiting.
  int32_t pending = -1;  // the entry clicked last
  int32_t edit_request = 0;
  // Items hold pointers to the elements, so the vector may change its size only while the list
  // area has no items.
  std::vector<int> flags;  // the custom items' data
  void Reset() { *this = Nad_List_Sheet_State{}; }
} g_nadlist;

const int kNadlistRegistered = Register_State_Reset([] { g_nadlist.Reset(); });

int32_t g_nadlist_never = 0;
int32_t g_nadlist_always = 1;

// Cut with "..." to the width the list has for names.
std::string Nadlist_Shortened(const std::string& name) {
  // A name that fits is returned unchanged, without dots.
  if (Text_Width_In_Font(name.c_str(), 0x1000) <= kNadlistNameWidth) return name;
  // One character goes at once, then more until the rest fits together with the dots. If nothing
  // fits, the result is the dots alone.
  std::string base = name.substr(0, name.size() - 1);
  while (!base.empty() && Text_Width_In_Font((base + "...").c_str(), 0x1000) > kNadlistNameWidth) base.pop_back();
  return base + "...";
}

void Nadlist_Draw_Cell(const char* file, int x1, int y1, int x2, int y2, int mode, int n) {
  // Cells lie one below the other, 19 rows apart: cell 2 is taken from row 38 to 56.
  pxDrawPartialTransparentDIB(file, 0, kNadFlagCellHeight * n, 25, kNadFlagCellHeight * n + 18, x1, y1, x2, y2,
                              mode, -1, 255, 251, 240);
}

// The flag pictures in the DATA directory; nothing without it.
void Nadlist_Draw_Data_Flag(int x, int y, int n) {
  const char* data = VUKGetEnv("DATA");
  if (!data) return;
  const std::string file = std::string(data) + "\\" + kNadFlagPictures;
  Nadlist_Draw_Cell(file.c_str(), x, y, x + 24, y + 18, 201, n);
}

void Nadlist_Start_Editor() {
  const char* exec = VUKGetEnv("EXEC");
  // Without EXEC the editor's place is unknown and nothing is started.
  if (!exec) return;
  const std::string program = std::string(exec) + "\\Corvilt";
  // Kept in a local string, because argv holds a pointer to its characters that must stay valid
  // through the call.
  const std::string active = Get_Active_NAD_Name();
  const char* argv[] = {program.c_str(), active.c_str(), nullptr};
  VUKSpawnv(0, program.c_str(), argv);
}

}  // namespace

void Draw_NAD_List_Flag(int x, int y, int, int, void* data) {
  if (data) Nadlist_Draw_Data_Flag(x, y, *static_cast<const int*>(data));
}

void Draw_Active_NAD_Flag(int x, int y) { Nadlist_Draw_Data_Flag(x, y, Get_Active_NAD_Flag()); }

void Draw_NAD_Flag(int x1, int y1, int x2, int y2, int mode, int n) {
  // Replacing the index first keeps the source rectangle within the cells 0 to 19.
  if (n < 0 || n >= 20) n = 17;
  Nadlist_Draw_Cell(kNadFlagPictures, x1, y1, x2, y2, mode, n);
}

void Fill_NAD_Selection_List(int area) {
  (void)kNadlistRegistered;
  // Handled before the rows are built, so that the frame below already goes to the entry just
  // clicked.
  if (g_nadlist.pending >= 0) {
    // The list may have been read again since the click, so an index without an entry is passed
    // over.
    if (const NAD_List_Entry* e = NAD_List_Entry_At(g_nadlist.pending)) Name_Active_NAD(e->name.c_str());
    // Cleared, or a later refill would make the same entry active again.
    g_nadlist.pending = -1;
  }
  View_Area_Clear(area);
  const int count = NAD_List_Count();
  // Sized in full before the loop and after the clear: the pointers given to the custom items stay
  // valid because the vector does not grow while rows are added.
  g_nadlist.flags.assign(static_cast<size_t>(count), 0);
  const std::string active = Get_Active_NAD_Name();
  const int white = Nearest_RGB_Color(255, 255, 255), built_in = Nearest_RGB_Color(0, 100, 150);
  int active_top = -1;
  for (int i = 0; i < count; ++i) {
    const NAD_List_Entry* e = NAD_List_Entry_At(i);
    // Rows are 25 apart: entry 3 starts at 80 and its button covers 79 to 103.
    const int y = 5 + kNadlistRowHeight * i;
    if (e->name == active) {
      // A black frame with a white one drawn one pixel inside it leaves a thin black border around
      // the active row.
      View_Area_Add_Frame(area, 2, y - 1, 240, y + 23, BLACK_CI);
      View_Area_Add_Frame(area, 3, y, 239, y + 22, white);
      // Keeps the first match if a name occurs twice, so the list scrolls to the upper one.
      if (active_top < 0) active_top = y;
    }
    g_nadlist.flags[static_cast<size_t>(i)] = e->flag;
    View_Area_Add_Custom_Item(area, 5, y + 2, 220, y + 27, &g_nadlist.flags[static_cast<size_t>(i)], Draw_NAD_List_Flag);
    // The first two entries get a colour of their own; longer names are cut so that they stay
    // inside the row.
    View_Area_Add_Text(area, 37, y + 14, Nadlist_Shortened(e->name).c_str(), 0x11000, i < 2 ? built_in : BLACK_CI, 0);
    View_Area_Add_Button(area, 2, y - 1, 220, y + 23, i, &g_nadlist.pending);
  }
  // An active entry at 130 asks for 120 to 190 to be visible, which shows some of its neighbours
  // too. Without one the list goes to its top.
  if (active_top >= 0)
    View_Area_Scroll_Into_View(area, 0, active_top - 10, 100, active_top + 60);
  else
    View_Area_Scroll_Into_View(area, 0, -35, 100, 35);
  View_Area_Refresh(area);
}

int Edit_NAD_Selection_Sheet() {
  (void)kNadlistRegistered;
  Read_NAD_List();
  // Remembered before the first fill, as clicks change the active name while the sheet is open.
  const std::string remembered = Get_Active_NAD_Name();
  if (!g_nadlist.placed) {
    g_nadlist.cx = NPIXEL_X / 2;
    g_nadlist.cy = NPIXEL_Y / 2;
  }
  // The sheet reaches 145 to either side of its centre: a centre at x 640 gives 495 to 785.
  int x1 = g_nadlist.cx - 145, x2 = g_nadlist.cx + 145, y1 = g_nadlist.cy - 145, y2 = g_nadlist.cy + 144;
  // Receives the corners by address and may change them, so the buttons and areas below are placed
  // relative to x1, y1 and y2 afterwards.
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Nationale Anwendungsdokumente", 10, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  const int cancel = Add_Single_Button_to_PS(x1 + 16, y1 + 261, kNadlistIdBreak, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Help_to_PS(x1 + 133, y1 + 261, "NAD_SELECTION_SHEET");
  Add_Single_Button_to_PS(x1 + 250, y1 + 261, kNadlistIdOk, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 237, y1 + 113, kNadlistIdHeader, 0, 0, SYMBOLIC_MORE_RASTER, 0);
  Add_Escape_Area_to_PS(x1 + 12, y1 + 60, x1 + 260, y2 - 37, 1, kNadlistIdList);
  const int list = Add_Scrollable_View_Area(x1 + 12, y1 + 60, x1 + 275, y2 - 37, 0, 1);
  const int strip = Add_Escape_Area_to_PS(x1 + 12, y1 + 35, x1 + 275, y1 + 50, 1, kNadlistIdHeader);
  Set_Escape_Area_to_MouseMoveEvent(strip);
  const int header = Add_Scrollable_View_Area(x1 + 12, y1 + 35, x1 + 275, y1 + 50, 0, 0);
  View_Area_Set_Frame(header, 0);
  View_Area_Set_Colour(header, GetVUKColor(-1));
  const int paper = Nearest_RGB_Color(212, 208, 200);
  View_Area_Add_Text(header, 3, 13, "Auswahl:", 0x1000, BLACK_CI, 0);
  View_Area_Add_Image_Button(header, 206, 6, 42, 8, "NAD\\Buttons.bmp", 577, paper, 0, nullptr, 0, nullptr,
                             &g_nadlist_never);
  View_Area_Add_Image_Button(header, 251, 7, 9, 7, "NAD\\Buttons.bmp", 587, paper, 0,
                             "Anwendungs-\ndokumente\nbearbeiten", 1, &g_nadlist.edit_request, &g_nadlist_always);
  Activate_Prop_Sheet();
  View_Area_Refresh(header);
  Fill_NAD_Selection_List(list);
  Move_Mouse_Cursor_to_Button_of_PS(cancel);
  int id = 0;
  for (;;) {
    id = Edit_Prop_Sheet();
    if (id == kNadlistIdList) {
      // The refill is what carries out the click that View_Area_Edit has stored in pending.
      if (View_Area_Edit(list)) Fill_NAD_Selection_List(list);
    } else if (id == kNadlistIdHeader) {
      if (View_Area_Edit(header) && g_nadlist.edit_request == 1) {
        Nadlist_Start_Editor();
        // The editor may have written annex files, so the list is read again before it is shown.
        Read_NAD_List();
        Fill_NAD_Selection_List(list);
        // Cleared after use, or the next event in the header would start the editor once more.
        g_nadlist.edit_request = 0;
      }
    } else if (id == kNadlistIdOk || id == kNadlistIdBreak || id == 0) {
      break;
    }
  }
  if (id != kNadlistIdOk) Name_Active_NAD(remembered.c_str());
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  // The distance the sheet was moved goes into the centre, so the next opening appears where this
  // one was left.
  g_nadlist.cx += dx;
  g_nadlist.cy += dy;
  g_nadlist.placed = true;
  // Drops a click that no fill has carried out, which would otherwise change the name when the
  // sheet next opens.
  g_nadlist.pending = -1;
  View_Area_Delete(list);
  View_Area_Delete(header);
  Undefine_Prop_Sheet();
  return Activate_NAD();
}

// Goes through the annex library and not straight to the sheet above, so whichever selection sheet
// is installed there is used.
int Open_NAD_Selection() { return Edit_NAD_Selection(); }

void Open_NAD_Selection_Button() { Open_NAD_Selection(); }

void NAD_Selection_Hook(void*) {}

void Install_NAD_Sheets() {
  Install_NAD_Selection_Sheet(Edit_NAD_Selection_Sheet);
  Install_NAD_Parameter_Sheet(Edit_NAD_Parameter_Sheet);
}
