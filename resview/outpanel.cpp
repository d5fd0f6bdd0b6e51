/*
 * Turns the rows of an output selection into toggle texts and buttons in a view area and moves the
 * user's ticks back into the item states. Build copies each item state into a tick flag of
 * g_panel.entries and gives the area the flags' addresses; Write_Back makes the return trip. A
 * click therefore runs View_Area_Edit, Write_Back, Rebuild in that order, as a rebuild reads the
 * item states and would drop ticks not yet written back. The archive sheet works on the selection
 * itself, so it needs the write-back before it and a panel refresh after a load.
 */
#include "resview/outpanel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/keyfile.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "resview/outkeys.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kPanelFont = 0x1000;
// No button pressed yet; the button "ALLES ANZEIGEN".
constexpr int32_t kNoButton = -2;
constexpr int32_t kAllButton = -1;

// The view area holds the address of ticked and state points into a row's vector of item states.
// Entries must not be moved while the area shows them, and the panel has to be freed before the
// selection is unloaded or its item states are rebuilt.
struct Panel_Entry {
  SelectionItemState* state = nullptr;
  int32_t ticked = 0;
  const int32_t* enabling = nullptr;
};

struct Panel_Colours {
  bool made = false;
  int fill = 0, pressed = 0, dark = 0, light = 0, heading = 0;
};

struct Panel_State {
  int width = 0, top = 0, margin = 0, destination = 0;
  std::vector<Panel_Entry> entries, saved;
  // The rows that have item states, in the selection's order.
  std::vector<SelectionRow*> rowButtons;
  // kNoButton, kAllButton or an index into rowButtons. The area's buttons get this variable's
  // address along with their value.
  int32_t current = kNoButton;
  // Index 0 is print, 1 is screen. Written by Rebuild, read by Build after selectionPanelInit has
  // set current to kNoButton, so a panel opened again starts with its last row.
  int32_t remembered[2] = {kNoButton, kNoButton};
  Panel_Colours colours;
  // The archive sheet: its centre and storage mode (1 component, 2 desktop).
  bool archiveCentreSet = false;
  int archiveX = 0, archiveY = 0;
  int archiveMode = 1;
  void Reset() { *this = Panel_State{}; }
};
Panel_State g_panel;
// The registered reset replaces the whole state, including the archive sheet's centre and mode,
// which selectionPanelFree leaves alone.
const int kPanelRegistered = Register_State_Reset([] { g_panel.Reset(); });

// The constant enabling of items no heading gates.
const int32_t kAlwaysEnabled = 1;

int Destination_Index(int destination) { return destination > 0 ? 1 : 0; }

// Looks the colour indexes up on first use; they are kept until a state reset clears made.
const Panel_Colours& Colours() {
  Panel_Colours& c = g_panel.colours;
  if (!c.made) {
    c.fill = Nearest_Color_Index(183, 255, 255);
    c.pressed = Nearest_Color_Index(0, 127, 207);
    c.dark = Nearest_Color_Index(0, 67, 107);
    c.light = Nearest_Color_Index(203, 255, 255);
    c.heading = Nearest_Color_Index(0, 127, 207);
    c.made = true;
  }
  return c;
}

// An item state of -1 (unset) was loaded as ticked, so it comes back as 1: after the first
// write-back no state of the panel is unset. Without entries nothing happens.
void Write_Back() {
  for (Panel_Entry& e : g_panel.entries)
    if (e.state) e.state->state = e.ticked ? 1 : 0;
}

int Font_Height() {
  Pop_RFont(kPanelFont);
  const int h = RFONT_HEIGHT;
  Push_RFont();
  return h;
}

void Add_Button(int area, int y, int height, int32_t value, const char* text) {
  const Panel_Colours& c = Colours();
  const bool pressed = g_panel.current == value;
  // With margin 20, width 260 and height 12 the button spans x 16 to 287 and y to y + 19. Callers
  // step by height + 8, so the next button starts one pixel below this one.
  const int x0 = g_panel.margin - 4, x1 = g_panel.margin + g_panel.width + 7, y1 = y + height + 7;
  // Swapping the light and dark edges makes the pressed button look sunken.
  const int upper = pressed ? c.dark : c.light, lower = pressed ? c.light : c.dark;
  View_Area_Add_Frame(area, x0, y, x1, y1, pressed ? c.pressed : c.fill);
  View_Area_Add_Line(area, x0, y, x1, y, upper);
  View_Area_Add_Line(area, x0, y, x0, y1, upper);
  View_Area_Add_Line(area, x0, y1, x1, y1, lower);
  View_Area_Add_Line(area, x1, y, x1, y1, lower);
  // The text's base line sits 4 pixels above the button's lower edge.
  View_Area_Add_Text(area, g_panel.margin, y + 4 + height - 1, text, kPanelFont, BLACK_CI, 0);
  View_Area_Add_Button(area, x0, y, x1, y1, value, &g_panel.current);
  View_Area_Set_Label(area, text);
}

// The panel into the area; the height used.
int Build(int area) {
  OutputSelection* selection = outputSelection(g_panel.destination);
  if (!selection) return 0;
  g_panel.rowButtons.clear();
  size_t states = 0;
  for (const auto& row : selection->rows) {
    if (row->states.empty()) continue;
    g_panel.rowButtons.push_back(row.get());
    states += row->states.size();
  }
  // Every entry is made before any pointer to a tick flag is handed out.
  g_panel.entries.assign(states, Panel_Entry{});
  if (g_panel.current == kNoButton) {
    const int32_t remembered = g_panel.remembered[Destination_Index(g_panel.destination)];
    g_panel.current = remembered == kNoButton ? kAllButton : remembered;
  }
  // A remembered index may exceed the rows now present: with 3 row buttons, index 3 falls back to
  // showing all rows.
  if (g_panel.current >= static_cast<int32_t>(g_panel.rowButtons.size())) g_panel.current = kAllButton;

  const int h = Font_Height();
  int y = g_panel.top;
  Add_Button(area, y, h, kAllButton, "ALLES ANZEIGEN");
  y += h + 8;
  for (size_t b = 0; b < g_panel.rowButtons.size(); ++b) {
    Add_Button(area, y, h, static_cast<int32_t>(b), g_panel.rowButtons[b]->name.c_str());
    y += h + 8;
  }
  y += 20;

  const Panel_Colours& c = Colours();
  // Runs over the states in the same order as the count above. It must advance for rows and items
  // that are not drawn too, or later entries would be tied to the wrong states.
  size_t next = 0;
  for (size_t b = 0; b < g_panel.rowButtons.size(); ++b) {
    SelectionRow* row = g_panel.rowButtons[b];
    const bool shown = g_panel.current == kAllButton || g_panel.current == static_cast<int32_t>(b);
    if (shown) {
      y += h;
      View_Area_Add_Text(area, g_panel.margin, y, row->name.c_str(), kPanelFont, BLACK_CI, 0);
      const int w = g_panel.width;
      View_Area_Add_Line(area, g_panel.margin, y + 2, g_panel.margin + w, y + 2, c.heading);
      View_Area_Add_Line(area, g_panel.margin, y + 3, g_panel.margin + w, y + 3, c.heading);
      y += 3 + 9;
    }
    int indent = 24;
    const int32_t* enabling = &kAlwaysEnabled;
    bool hidden = false;
    for (SelectionItemState& st : row->states) {
      Panel_Entry& e = g_panel.entries[next++];
      e.state = &st;
      // Anything but 0 counts as on, including the unset -1.
      e.ticked = st.state != 0 ? 1 : 0;
      e.enabling = &kAlwaysEnabled;
      // The entry is already filled here, so an item that is not drawn still keeps its value in
      // Write_Back.
      if (!shown || !st.item) continue;
      const SelectionItem& item = *st.item;
      // A heading ends the reach of the one before it: hiding, indent and gating start afresh.
      const bool heading = item.type < 0;
      if (heading) {
        hidden = false;
        indent = 24;
        enabling = &kAlwaysEnabled;
      } else if (hidden) {
        continue;
      }
      // Type -2 is a heading without text. It can indent and gate its items but never hides them.
      if (item.type != -2) {
        const int font = kPanelFont | (e.ticked ? kVaBold : 0);
        View_Area_Add_Text_Field(area, g_panel.margin + indent, y + h, item.name.c_str(), font, BLACK_CI,
                                 &e.ticked, const_cast<int32_t*>(heading ? &kAlwaysEnabled : enabling));
        y += h + 3;
      }
      if (heading) {
        // An unticked heading with text hides its items up to the next heading, even when its
        // indent level is 0.
        hidden = item.type != -2 && !e.ticked;
        // Bits 24 to 27 of the mask give the indent level. Mask 0x100FFFF gives 1, so the items
        // below move to 24 + 16 = 40 and take the heading's tick as their enabling flag; level 0
        // leaves them at 24 and always enabled.
        const int n = static_cast<int>((item.mask >> 24) & 0xF);
        if (n != 0) {
          indent = 24 + 16 * n;
          enabling = &e.ticked;
        }
      }
    }
    if (shown) y += 10;
  }
  return y;
}

void Rebuild(int area) {
  g_panel.remembered[Destination_Index(g_panel.destination)] = g_panel.current;
  View_Area_Save_Scroll(area);
  // The clearing has to precede Build, which reassigns the entries whose tick flags the old fields
  // point to.
  View_Area_Clear(area);
  Build(area);
  View_Area_Refresh(area);
}

// The keyed archive of the mode: the component's "DATA", or the desktop's
// in "ZAVI"; its title. -1 when there is none.
int Open_Archive(int mode, std::string* title) {
  // The title stays empty when ZAVI is not set, and the sheet then passes null for it.
  title->clear();
  if (mode == 1) {
    *title = "Bauteil";
    const char* name = Component_File_Name("DATA");
    return name ? VUKKeyFileOpen(name) : -1;
  }
  const char* zavi = std::getenv("ZAVI");
  if (!zavi) return -1;
  const char* program = CurOb_Programname();
  *title = program ? program : "";
  char path[600];
  const int n = std::snprintf(path, sizeof path, "%s\\%s", zavi, title->c_str());
  // A path of 600 or more characters would be cut off, so it is refused instead of opening another
  // name.
  if (n <= 0 || n >= static_cast<int>(sizeof path)) return -1;
  return VUKKeyFileOpen(path);
}

}  // namespace

void selectionPanelInit(int area, int destination, int top, int margin) {
  (void)kPanelRegistered;
  int32_t w = 0, h = 0;
  View_Area_Get_Size(area, &w, &h);
  g_panel.width = w - 2 * margin;
  g_panel.top = top;
  g_panel.margin = margin;
  g_panel.destination = destination;
  g_panel.current = kNoButton;
  Build(area);
}

void selectionPanelRefresh(int area) { Rebuild(area); }

int selectionPanelClick(int area) {
  if (!View_Area_Edit(area)) return 0;
  Write_Back();
  Rebuild(area);
  return 1;
}

void selectionPanelSave() {
  Write_Back();
  g_panel.saved = g_panel.entries;
}

void selectionPanelRestore() {
  // Ticks are matched by position, so the panel must show the same selection as at the save. The
  // shorter list sets the limit: 5 saved and 3 present restore the first 3. The drawing changes
  // only with the next refresh.
  const size_t n = std::min(g_panel.saved.size(), g_panel.entries.size());
  for (size_t i = 0; i < n; ++i) g_panel.entries[i].ticked = g_panel.saved[i].ticked;
  Write_Back();
}

void selectionPanelFree() {
  Write_Back();
  g_panel.entries.clear();
  g_panel.saved.clear();
  g_panel.rowButtons.clear();
  g_panel.current = kNoButton;
  g_panel.remembered[0] = g_panel.remembered[1] = kNoButton;
}

int openSelectionArchive(int destination) {
  OutputSelection* selection = outputSelection(destination);
  if (!selection) return 0;
  Write_Back();
  // Application number 2 gives 0x20000 for print and 0x30000 for screen.
  const int key = (CurOb_Application_Number() + (destination > 0 ? 1 : 0)) << 16;
  selectionArchiveSheet(selection, key);
  return 1;
}

int selectionArchiveMode() { return g_panel.archiveMode; }

int selectionArchiveSheet(OutputSelection* selection, int recordKey) {
  enum { kCopy = 1, kCancel = 3, kDesktop = 4, kComponent = 5 };
  if (!g_panel.archiveCentreSet) {
    g_panel.archiveX = NPIXEL_X / 2;
    g_panel.archiveY = NPIXEL_Y / 2;
    g_panel.archiveCentreSet = true;
  }
  int x0 = g_panel.archiveX - 112, y0 = g_panel.archiveY - 67;
  int x1 = g_panel.archiveX + 111, y1 = g_panel.archiveY + 67;
  Check_Prop_Sheet_Frames(&x0, &y0, &x1, &y1);
  // The centre is taken again from the corner, since the frame check may have shifted the sheet.
  g_panel.archiveX = x0 + 112;
  g_panel.archiveY = y0 + 67;
  Define_Prop_Sheet(x0, y0, x1, y1, 1, 1, "SPEICHERN / LADEN", 5, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  Draw_Funny_Text_to_PS(x0 + 44, y0 + 82, "schreibtisch-global", kPanelFont, 2);
  Draw_Funny_Text_to_PS(x0 + 44, y0 + 58, "bauteil-spezifisch", kPanelFont, 2);
  Add_Single_Button_to_PS(x0 + 174, y0 + 106, kCopy, 1, 0, SYMBOLIC_COPY_RASTER, 0);
  Add_Help_to_PS(x0 + 92, y0 + 106, "PSL:SPEICHERN");
  Add_Single_Button_to_PS(x0 + 14, y0 + 106, kCancel, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  int mode = g_panel.archiveMode;
  int desktop = mode != 1 ? 1 : 0, component = mode == 1 ? 1 : 0;
  const int desktopButton =
      Add_Logical_Button_to_PS(x0 + 18, y0 + 71, kDesktop, 1, &desktop, SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
  const int componentButton = Add_Logical_Button_to_PS(x0 + 18, y0 + 47, kComponent, 1, &component,
                                                       SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
  // The scripted user finds the switches by the texts beside them.
  Set_Comment_to_Button_PS(desktopButton, "schreibtisch-global");
  Set_Comment_to_Button_PS(componentButton, "bauteil-spezifisch");
  msStCu(x0 + 191, y0 + 114);
  Activate_Prop_Sheet();
  int result = 0;
  for (;;) {
    const int id = Edit_Prop_Sheet();
    if (id == kDesktop || id == kComponent) {
      const bool on = id == kDesktop ? desktop != 0 : component != 0;
      // The two switches exclude each other, and turning one off turns the other on. Desktop on
      // gives true == true, mode 2; component off gives false == false, also mode 2; component on
      // gives false == true, mode 1.
      mode = (id == kDesktop) == on ? 2 : 1;
      desktop = mode == 2 ? 1 : 0;
      component = mode == 1 ? 1 : 0;
      Change_Activity_PS(desktopButton, 1);
      Change_Activity_PS(componentButton, 1);
      continue;
    }
    if (id != kCancel && id != kCopy) continue;
    // Done for cancel and copy alike, so the next sheet opens where this one was left. The chosen
    // mode, in contrast, is kept only after copy.
    g_panel.archiveX += dx;
    g_panel.archiveY += dy;
    if (id == kCancel) {
      Undefine_Prop_Sheet();
      return 0;
    }
    std::string title;
    const int archive = Open_Archive(mode, &title);
    char entry[VUK_KEYFILE_NAME_SIZE] = {};
    // The desktop archive uses the compact form, the component's the full one. Saving and loading
    // must agree on this, because the two forms write object choices differently.
    const int compact = mode == 2 ? 1 : 0;
    result = Edit_CopyAction_of_PS(archive, recordKey, entry, title.empty() ? nullptr : title.c_str());
    if (result == 1) {
      // A failed save shows its message but still returns 1.
      if (!saveSelectionToArchive(archive, recordKey, entry, selection, compact))
        PrintMessage("%s", "Fehler beim Speichern !!!");
    } else if (result == 2) {
      if (!loadSelectionFromArchive(archive, recordKey, entry, selection, compact))
        PrintMessage("%s", "Fehler beim Laden !!!");
    } else {
      result = 0;
    }
    if (archive >= 0) VUKKeyFileClose(archive);
    g_panel.archiveMode = mode;
    Undefine_Prop_Sheet();
    return result;
  }
}
