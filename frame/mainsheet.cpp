/*
 * Runs the main window as an endless cycle: lay out, build the sheet, then work off pending flags,
 * recalculate, redraw, wait for a command and carry it out. Many commands do no drawing or
 * calculating themselves; they leave bits in tree_flags, redraw and stale, which the next turn
 * works off in that order. A pending relayout makes the wait answer 0 at once, which tears the
 * sheet down and lets the outer loop build it anew.
 */
#include "frame/mainsheet.h"

#include "bexalib/activies.h"
#include "bexalib/load.h"
#include "bexalib/load_fenster.h"
#include "bexalib/sysview.h"
#include "calcrun/clcrun.h"
#include "frame/detailtab.h"
#include "frame/framestate.h"
#include "frame/mainwin.h"
#include "frame/objtree.h"
#include "frame/pfhmodule.h"
#include "frame/save.h"
#include "frame/sheets.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"
#include "vank/objsheets.h"

namespace {

constexpr int kPaneExtent = 3000;
constexpr double kSliderSpeed = 0.2;

struct Main_Sheet_State {
  const Module_Callback_Table* module = nullptr;
  int cursor_x = -1, cursor_y = -1;  // remembered between builds
  int last_stale = 0;
  void Reset() { *this = Main_Sheet_State{}; }
};
Main_Sheet_State g_sheet;
const int kMainsheetRegistered = Register_State_Reset([] { g_sheet.Reset(); });

int Results_Valid() { return !(Frame().stale & kStale_Results); }

// The list is active (1) only while its pane is shown, the results are valid and it has entries;
// otherwise it gets -1. Without a list control there is nothing to do.
void Set_Result_List_Activity() {
  Main_Window& w = Main_Win();
  if (w.result_list < 0) return;
  Show_Ergebnisfenster_List();
  Change_Activity_PS(w.result_list,
                     Frame().result_pane_shown && Results_Valid() && Count_Ergebnisfenster() > 0 ? 1 : -1);
}

// Clears the system bit alone, so stale results stay marked until a calculation succeeds.
void Rebuild_System() {
  Build_Calc_System(1);
  Build_Einwirkung_Layout(1);
  Frame().stale &= ~kStale_System;
}

// Rebuilds a changed system and calculates stale results, whatever
// automatic calculation says.
void Recalculate_When_Stale() {
  Frame_Values& fr = Frame();
  if (fr.stale & kStale_System) Rebuild_System();
  // A calculation that answers 0 leaves the results marked stale, so the next call tries again.
  if ((fr.stale & kStale_Results) && Run_Calculation()) fr.stale &= ~kStale_Results;
  Main_Win().redraw |= kRedrawResultBit;
}

void Tear_Down() {
  Build_Calc_System(0);
  Build_Einwirkung_Layout(0);
  // The cursor is read before the sheet goes and set again afterwards, so the mouse keeps its
  // place across a rebuild.
  msStat(&g_sheet.cursor_x, &g_sheet.cursor_y);
  Undefine_Prop_Sheet();
  msStCu(g_sheet.cursor_x, g_sheet.cursor_y);
  Main_Window& w = Main_Win();
  // With -1 the handles count as absent; Set_Result_List_Activity, for one, tests result_list for
  // this.
  w.system_area = w.result_area = w.system_slider = w.result_slider = -1;
  w.system_escape = w.result_escape = w.divider_escape = w.result_list = -1;
  w.divider_mouse = -1;
}

void Build_Main_Sheet() {
  Frame_Values& fr = Frame();
  Main_Window& w = Main_Win();
  Build_Calc_System(1);
  Build_Einwirkung_Layout(1);
  const int buffer = pxBuff(-1);
  // A negative position means that none has been remembered yet, so the first build starts at the
  // centre: a width of 1024 gives x = 511.
  if (g_sheet.cursor_x < 0) {
    g_sheet.cursor_x = (NPIXEL_X - 1) / 2;
    g_sheet.cursor_y = (NPIXEL_Y - 1) / 2;
  }
  Set_NoFrameFlag_to_Next_PropSheet();
  Init_Mouse_Move_Restriction(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  pxFgc(GetVUKColor(-1));
  pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  Define_Prop_Sheet(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1, 0, 0, "", 100, -2);
  const Pane_Rect& s = w.system;
  const Pane_Rect& r = w.result;
  w.system_escape = Add_Escape_Area_to_PS(s.left, s.top, s.right, s.bottom, 1, kCmdSystemPane);
  w.result_escape = Add_Escape_Area_to_PS(r.left, r.top, r.right, r.bottom, 1, kCmdResultPane);
  // The divider's strip straddles the left edge of the result pane: with r.left = 500 it runs from
  // 491 to 501.
  w.divider_escape = Add_Escape_Area_to_PS(r.left - 9, r.top, r.left + 1, r.bottom, 1, kCmdDivider);
  w.system_area = Add_Scrollable_Area_to_PS(s.left, s.top, s.right, s.bottom, kPaneExtent, s.bottom - s.top, 1, 1,
                                            System_Pane_Scroll, nullptr, 0);
  w.result_area = Add_Scrollable_Area_to_PS(r.left, r.top, r.right, r.bottom, kPaneExtent, r.bottom - r.top, 1, 1,
                                            Result_Pane_Scroll, nullptr, 0);
  w.system_slider = Add_HSlider_to_Scrollable_Area(w.system_area, 5, 5, fr.system_pane_shown ? 1 : 0, 0);
  w.result_slider = Add_HSlider_to_Scrollable_Area(w.result_area, 5, 5, fr.result_pane_shown ? 1 : 0, 0);
  Set_HSlider_Speed(w.system_slider, kSliderSpeed, 0);
  Set_HSlider_Speed(w.result_slider, kSliderSpeed, 0);
  Set_Scrollable_Area_PS(w.system_area, fr.system_scroll, 0);
  // The module's start must run after the sheet is defined and before it is activated; result_list
  // is tested right after it.
  Module_Callbacks()->start(0, 0);
  if (w.result_list >= 0) Add_SingleStep_to_Stringlist(w.result_list);
  Build_Ergebnisfenster_List();
  Show_Ergebnisfenster_List();
  w.selected_state = 0;
  const Selection_Counts* c = Selection_Counters();
  if (c->sections || c->supports || c->line_loads || c->single_loads || c->imperfections) {
    w.selected_state = 1;
    w.selected_request = 1;
  }
  if (!fr.result_pane_shown && w.result_list >= 0) Change_Activity_PS(w.result_list, -1);
  Activate_Prop_Sheet();
  Draw_Divider(0);
  Normalize_Linienlasten();
  Redraw_Main_Window(0xFFFF);
  Set_Result_List_Activity();
  // The full redraw above covers earlier requests, so they are dropped.
  w.redraw = 0;
  pxBuff(buffer);
  msStCu(g_sheet.cursor_x, g_sheet.cursor_y);
  // Must be cleared before the first wait, or Edit_Main_Sheet would answer 0 at once and the sheet
  // would be torn down again.
  fr.relayout = 0;
  g_sheet.last_stale = fr.stale;
}

// The steps feed each other, so their order matters: a rebuild sets kTreeChanged, which then marks
// system and results stale and requests both panes. A kTreeRebuildReselect on its own rebuilds the
// tree and restores the selection without marking the model changed.
void Work_Off_Tree_Flags() {
  Main_Window& w = Main_Win();
  Frame_Values& fr = Frame();
  if ((w.tree_flags & kTreeRebuild) || (w.redraw & kRedrawTreeBit)) {
    Build_Object_Tree();
    w.tree_flags = (w.tree_flags & ~(kTreeRebuild | kTreeRebuildReselect)) | kTreeChanged;
    w.redraw &= ~kRedrawTreeBit;
  } else if (w.tree_flags & kTreeRebuildReselect) {
    Build_Object_Tree();
    w.tree_flags = (w.tree_flags & ~kTreeRebuildReselect) | kTreeReselect;
  }
  if (w.tree_flags & kTreeChanged) {
    fr.stale |= kStale_Results | kStale_System;
    w.redraw |= kRedrawSystemBit | kRedrawResultBit;
    w.tree_flags &= ~kTreeChanged;
  }
  if (w.tree_flags & kTreeReselect) {
    Select_Tree_From_Activities(Current_Object_Tree());
    w.tree_flags &= ~kTreeReselect;
  }
}

void Tree_Event() { Update_Edit_Selected_Button(0); }

}  // namespace

void Set_Module_Callbacks(const Module_Callback_Table* table) {
  (void)kMainsheetRegistered;
  // Only the pointer is kept, so the table must outlive its use here.
  g_sheet.module = table;
}

const Module_Callback_Table* Module_Callbacks() { return g_sheet.module ? g_sheet.module : Pfh_Module_Callbacks(); }

// Calculates without looking at the stale flags and does not clear them itself; the caller gets
// the calculation's answer.
int Recalc_And_Refresh() {
  const int result = Calculate_Now();
  Build_Calc_System(1);
  Build_Einwirkung_Layout(1);
  Main_Win().redraw |= kRedrawResultBit;
  return result;
}

int Edit_Main_Sheet() {
  if (Frame().relayout) return 0;
  return Edit_Prop_Sheet();
}

// Answers 1 only after a teardown, which tells Run_Main_Sheet to return. Id 0 has two meanings: a
// pending relayout, or else an event that just updates the edit button.
int Carry_Out_Command(int id) {
  Frame_Values& fr = Frame();
  Main_Window& w = Main_Win();
  switch (id) {
    case 0:
      if (!fr.relayout) {
        Tree_Event();
        return 0;
      }
      Tear_Down();
      return 1;
    case kCmdGlobales:
      if (Globales_Popup(7, 5, 38, 34, 0, 42)) w.tree_flags |= kTreeChanged | kTreeRebuild | kTreeReselect;
      return 0;
    case kCmdSonstiges:
      if (Sonstiges_Popup(118, 5, 149, 34, 111, 42)) {
        w.tree_flags |= kTreeChanged;
        Update_Edit_Selected_Button(0);
      }
      return 0;
    case kCmdEditSelected:
      Edit_Selection_Sheet(81, 5, 112, 34, 74, 42);
      // Set whatever the sheet answers, so even a cancelled edit rebuilds the tree and marks the
      // results stale.
      w.tree_flags |= kTreeRebuild | kTreeReselect;
      return 0;
    case kCmdCreate:
      // Here 0 is the answer that calls for a rebuild, the reverse of the two popups above.
      if (Create_Objects_Sheet(44, 5, 75, 34, 37, 42) == 0) w.tree_flags |= kTreeRebuild;
      return 0;
    case kCmdViewList:
      Recalculate_When_Stale();
      View_Output_List();
      return 0;
    case kCmdScreenOptions:
      Screen_Display_Options_Sheet();
      w.redraw |= kRedrawResultBit;
      return 0;
    case kCmdPrint: {
      Recalculate_When_Stale();
      const int n = Print_Options_Hook();
      if (n) Print_Output_List(n);
      return 0;
    }
    case kCmdHelp:
      Show_Global_Help();
      return 0;
    case kCmdEnd:
      End_Program();
      return 0;
    case kCmdAutoCalc:
      // 0xB asks for both panes and the tree. The tree bit makes the next turn rebuild the tree
      // and mark the model stale, so with automatic calculation on it calculates straight away.
      w.redraw |= 0xB;
      return 0;
    case kCmdCalculate:
      Recalculate_When_Stale();
      return 0;
    case kCmdResultWindow:
      w.redraw |= kRedrawResultBit;
      return 0;
    case kCmdSystemPane:
      System_Pane_Mouse();
      return 0;
    case kCmdResultPane:
      Result_Pane_Mouse();
      return 0;
    case kCmdDivider:
      Drag_Divider_By_Arrangement();
      return 0;
    case kCmdSave:
      Save_Input_Document();
      return 0;
    case kCmdTreeBorder:
      return 0;  // no tree pane in this program
    case kCmdInputMenu:
      // The chosen entry is carried out like a direct command. An answer of 0 means no command, so
      // a menu cannot trigger the teardown under id 0.
      if (const int next = Module_Callbacks()->input_menu()) return Carry_Out_Command(next);
      return 0;
    case kCmdOutputMenu:
      if (const int next = Module_Callbacks()->output_menu()) return Carry_Out_Command(next);
      return 0;
    case kCmdSaveAs:
      Save_As();
      return 0;
    case kCmdDetailPoints:
      Open_Detail_Points_Table();
      return 0;
    default:
      Tree_Event();
      return 0;
  }
}

void Run_Main_Sheet() {
  Frame_Values& fr = Frame();
  Main_Window& w = Main_Win();
  Build_Main_Sheet();
  for (;;) {
    Work_Off_Tree_Flags();
    if (fr.auto_calc && fr.stale) {
      // Copied first because Rebuild_System changes the flags. If the calculation fails, its bit
      // stays set and the next turn tries again.
      const int stale = fr.stale;
      if (stale & kStale_System) Rebuild_System();
      if ((stale & kStale_Results) && Run_Calculation()) fr.stale &= ~kStale_Results;
      w.redraw |= kRedrawResultBit;
    }
    int id = -1;
    for (;;) {
      Update_System_Mouse_Areas();
      if (w.redraw) {
        Set_Result_List_Activity();
        Redraw_Main_Window(w.redraw);
        w.redraw = 0;
      }
      Module_Callbacks()->menu_state(w.selected_state);
      w.selected_request = 0;
      // The window may change size only while the sheet waits; afterwards minimum and maximum are
      // both set to the current size, so it stays fixed while a command runs.
      VUKSetMinMaxSize(fr.min_width, fr.min_height, fr.max_width, fr.max_height);
      id = Edit_Main_Sheet();
      VUKSetMinMaxSize(NPIXEL_X, NPIXEL_Y, NPIXEL_X, NPIXEL_Y);
      if (id != kCmdDivider) break;
      // After the divider the panes are drawn anew at once.
      Drag_Divider_By_Arrangement();
    }
    if (Carry_Out_Command(id)) return;
    // A command that changed the stale flags, say from 0 to results stale, also needs the result
    // pane redrawn, since its validity may have changed.
    if (fr.stale != g_sheet.last_stale) w.redraw |= kRedrawResultBit;
    g_sheet.last_stale = fr.stale;
  }
}

// Never returns by itself: each return of Run_Main_Sheet means a relayout, so the panes are laid
// out before the sheet is built on them.
void Run_Main_Loop() {
  Build_Object_Tree();
  for (;;) {
    Layout_Main_Window();
    Run_Main_Sheet();
  }
}
