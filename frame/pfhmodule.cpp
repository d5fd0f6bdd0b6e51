/*
 * Runs the pile module's two picture button bars from constant tables that give each button its
 * place, picture, code and enable condition. The main sheet reaches the functions through a
 * callback table; the layout has to come first, because it fills the button arrays that
 * refreshing, drawing and picking work on. One object, g_pfh_module, keeps the bars, a pending
 * command and the backup names between calls. A picked code of 0 or above is returned to the
 * caller, while a negative one is dealt with here and answered with 0. Edits don't rebuild the
 * tree themselves but leave request bits in the main window's tree_flags.
 */
#include "frame/pfhmodule.h"

#include <cstdio>
#include <string>

#include "frame/framestate.h"
#include "frame/mainsheet.h"
#include "frame/mainwin.h"
#include "frame/save.h"
#include "frame/sheets.h"
#include "bexalib/activies.h"
#include "bexalib/editors.h"
#include "bexalib/lload.h"
#include "bexalib/sload.h"
#include "itools/compfile.h"
#include "itools/message.h"
#include "outlist/outlist.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_dialoge.h"
#include "pfahl1/pfh_nwclc.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"
#include "vuklib/imagebar.h"

namespace {

constexpr const char* kPfhButtonPicture = "partbuts.bmp";
constexpr const char* kPfhTempList = "XTMP.OLI";
constexpr int kPfhInputCount = 8;
constexpr int kPfhOutputCount = 4;
constexpr int kPfhResultListWidth = 16;  // characters

// When a button is enabled.
enum Pfh_Enable { kPfhAlways, kPfhWithLoadCases, kPfhWhenChanged, kPfhWithResults };

struct Pfh_Button_Row {
  int x;
  const char* text;
  int code;
  Pfh_Enable enable;
  int column;  // in the picture strip
  int row;     // the normal image's y; hover +37, inactive +74
  int width;
};

// x counts from the bar's left edge. "Boden" covers 36 to 70, one pixel stays free, and the next
// button starts at 72. Buttons and rows are matched by index, so a new row also needs the count
// raised.
const Pfh_Button_Row kPfhInputRows[kPfhInputCount] = {
    {0, "allgemeine\nEinstellungen", kPfhAllgemein, kPfhAlways, 1, 1, 35},
    {36, "Boden", kPfhBoden, kPfhAlways, 433, 1, 35},
    {72, "Pfahlgeometrie", kPfhGeometrie, kPfhAlways, 469, 1, 35},
    {108, "Einwirkungen bearbeiten", kPfhEinwirkungen, kPfhAlways, 109, 1, 35},
    {144, "Belastung", kPfhBelastung, kPfhWithLoadCases, 505, 1, 35},
    {180, "Nachweiseparameter", kPfhNachweise, kPfhAlways, 397, 1, 35},
    {216, "Datenzustand sichern", kCmdSave, kPfhWhenChanged, 181, 1, 35},
    {262, "Berechnung\nstarten", kPfhBerechnung, kPfhWithLoadCases, 361, 112, 51},
};
const Pfh_Button_Row kPfhOutputRows[kPfhOutputCount] = {
    {0, "Druckliste\nam Bildschirm\neinsehen", kPfhDruckliste, kPfhWithResults, 217, 1, 35},
    {46, "Druckmanager\naufrufen", kPfhDruckmanager, kPfhWithResults, 253, 1, 35},
    {82, "Hilfe", kCmdHelp, kPfhAlways, 325, 1, 35},
    {118, "Ende", kCmdEnd, kPfhAlways, 361, 1, 35},
};

// The dialogs of the input bar: each reports whether it changed the input.
struct Pfh_Dialog_Row {
  int code;
  int (*edit)();
};
const Pfh_Dialog_Row kPfhDialogs[] = {
    {kPfhAllgemein, Edit_Allgemeine_Einstellungen}, {kPfhEinwirkungen, Open_Einwirkungen_Editor},
    {kPfhNachweise, Edit_Nachweisoptionen},         {kPfhBoden, Edit_Bodenkennwerte},
    {kPfhGeometrie, Edit_Pfahlgeometrie},           {kPfhBelastung, Edit_Pfahlbelastung},
};

// The bars point into the button arrays of the same object, so a copy of a laid-out state would
// still refer to the original's buttons.
struct Pfh_Module_State {
  Image_Bar_Button input_buttons[kPfhInputCount];
  Image_Bar_Button output_buttons[kPfhOutputCount];
  Image_Bar input_bar, output_bar;
  int first_refresh = 1;
  int pending = 0;
  std::string backup_name, document_name;
  void Reset() { *this = Pfh_Module_State{}; }
};
Pfh_Module_State g_pfh_module;
// Stands after g_pfh_module so that the object is constructed before its reset is registered.
const int kPfhModuleRegistered = Register_State_Reset([] { g_pfh_module.Reset(); });

// The bar keeps the pointer to the buttons, not a copy, so the array must outlive it. The buttons'
// states are not set here; Pfh_Set_States has to follow before drawing.
void Pfh_Fill_Bar(Image_Bar& bar, Image_Bar_Button* buttons, const Pfh_Button_Row* rows, int count, int left,
                  int top, int right, int bottom) {
  for (int i = 0; i < count; ++i) {
    const Pfh_Button_Row& r = rows[i];
    Image_Bar_Button& b = buttons[i];
    b.width = r.width;
    b.height = 36;
    b.normal_x = b.hover_x = b.inactive_x = b.pressed_x = r.column;
    b.normal_y = b.pressed_y = r.row;
    // The images of a button lie below each other in one column: a row of 112 gives hover at 149
    // and inactive at 186. Pressed shares the normal image.
    b.hover_y = r.row + 37;
    b.inactive_y = r.row + 74;
    b.offset_x = r.x;
    b.offset_y = 0;
    b.value = r.code;
    b.hint = r.text;
  }
  bar.count = count;
  bar.left = left;
  bar.top = top;
  bar.right = right;
  bar.bottom = bottom;
  bar.picture = kPfhButtonPicture;
  bar.buttons = buttons;
}

int Pfh_Enabled(Pfh_Enable e) {
  switch (e) {
    case kPfhWithLoadCases:
      return Count_Lastfaelle(Current_Einwirkungen()) > 0;
    case kPfhWhenChanged:
      return Frame().module_data_changed != 0;
    case kPfhWithResults:
      // Only the results bit counts; other bits set in stale don't disable the button.
      return !(Frame().stale & kStale_Results);
    case kPfhAlways:
      break;
  }
  return 1;
}

// buttons[i] takes its condition from rows[i], so both must be in the same order. The state is 1
// for enabled and -1 for disabled.
void Pfh_Set_States(Image_Bar_Button* buttons, const Pfh_Button_Row* rows, int count) {
  for (int i = 0; i < count; ++i) buttons[i].state = Pfh_Enabled(rows[i].enable) ? 1 : -1;
}

void Pfh_Draw_Bars() {
  // A bar without buttons has not been laid out yet and is skipped.
  if (g_pfh_module.input_bar.buttons) Draw_Image_Buttons(&g_pfh_module.input_bar);
  if (g_pfh_module.output_bar.buttons) Draw_Image_Buttons(&g_pfh_module.output_bar);
  pxFlsh();
}

// After a dialog: the change test against the saved document, the backup,
// and the request bits for the main sheet.
void Pfh_After_Edit(int sheet_bits) {
  // Sets the flag anew in both directions: an edit that brings back the saved values clears it
  // again.
  Frame().module_data_changed = State_Differs_From_Document();
  Write_Backup();
  // The bits are added, so requests still waiting from earlier commands are kept; 0 adds none.
  Main_Win().tree_flags |= sheet_bits;
}

void Pfh_Calculate() {
  do {
    // The input as confirmed, before the section is made from the pile: an
    // end from outside during the run keeps that.
    Pfh_Keep_Run_Input(true);
    Pfahl_Update_Querschnitt(Current_Pfahl());
    Recalc_And_Refresh();
  } while (Pfh_Repeat_Calc());
  Pfh_Keep_Run_Input(false);
  Write_Backup();
  if (!Pfh_Laenge_Angepasst()) Main_Win().tree_flags |= kTreeRebuildReselect;
}

void Pfh_Hand_Over(bool print) {
  // The result of opening goes on unchecked; the hand-over itself has to cope with a file that
  // could not be created.
  Hand_Over_Output_List(Open_Component_File(kPfhTempList, "w"), kPfhTempList, Write_Output_List, print);
}

void Pfh_Menu_State(int selected) { Pfh_Update_Bars(selected); }

const Module_Callback_Table kPfhCallbacks = {Pfh_Layout_Bars, Pfh_Menu_State, Pfh_Input_Bar, Pfh_Output_Bar};

}  // namespace

const Module_Callback_Table* Pfh_Module_Callbacks() { return &kPfhCallbacks; }

void Pfh_Layout_Bars(int x, int y) {
  (void)kPfhModuleRegistered;
  Pfh_Module_State& s = g_pfh_module;
  pxDrawTransparentDIB("startbuts.bmp", x + 257, y + 4, x + 539, y + 39, 0, 0, 192, 192, 192);
  // The bars run as soon as the mouse comes onto them.
  Set_Escape_Area_to_MouseMoveEvent(Add_Escape_Area_to_PS(x + 5, y + 5, x + 323, y + 45, 1, kCmdInputMenu));
  Pfh_Fill_Bar(s.input_bar, s.input_buttons, kPfhInputRows, kPfhInputCount, x + 5, y + 5, x + 323, y + 45);
  Frame().auto_calc = 0;
  // Narrow enough to end before the output bar.
  Main_Win().result_list = Add_Stringlist_to_PS(x + 319, y + 16, 0, kCmdResultWindow, kPfhResultListWidth, 10, 10,
                                                &Frame().current_result_window);
  Set_Escape_Area_to_MouseMoveEvent(Add_Escape_Area_to_PS(x + 492, y + 5, x + 676, y + 45, 1, kCmdOutputMenu));
  Pfh_Fill_Bar(s.output_bar, s.output_buttons, kPfhOutputRows, kPfhOutputCount, x + 492, y + 5, x + 712, y + 45);
  // The states must be set before the first drawing, since filling the bars leaves them out.
  Pfh_Set_States(s.input_buttons, kPfhInputRows, kPfhInputCount);
  Pfh_Set_States(s.output_buttons, kPfhOutputRows, kPfhOutputCount);
  Pfh_Draw_Bars();
  // The change test compares with the document as saved.
  s.backup_name = std::string(Get_Component_Id()) + "-pfh";
  const char* document = Component_File_Name("-.INP");
  // A std::string must not be assigned a null pointer, so a missing name becomes an empty one.
  s.document_name = document ? document : "";
  // Passes pointers into strings of the module state, not of locals, so they remain valid after
  // this function returns.
  Set_Backup_Names(Write_Document_Copy, nullptr, s.backup_name.c_str(), s.document_name.c_str(), nullptr);
}

void Pfh_Update_Bars(int) {
  Pfh_Module_State& s = g_pfh_module;
  // The first refresh after a reset skips the comparison. Later ones compare only while the flag
  // is 0, so a flag once set stays until a save command or an edit sets it anew.
  if (s.first_refresh) s.first_refresh = 0;
  else if (!Frame().module_data_changed) Frame().module_data_changed = State_Differs_From_Document();
  Pfh_Set_States(s.input_buttons, kPfhInputRows, kPfhInputCount);
  Pfh_Set_States(s.output_buttons, kPfhOutputRows, kPfhOutputCount);
  Pfh_Draw_Bars();
  Write_Backup();
}

namespace {

// A selection command: the tree bits it leaves, or -1 for another code.
int Pfh_Selection_Command(int code) {
  // The callers add these bits to tree_flags. 0 means handled with nothing to mark, which must
  // stay distinct from the -1 for an unknown code.
  constexpr int kChanged = kTreeChanged | kTreeRebuild | kTreeReselect;
  switch (code) {
    case kPfhAbschnitteBearbeiten:
      Edit_Selected_Abschnitte();
      return kChanged;
    case kPfhAuflagerBearbeiten:
      Edit_Selected_Auflager();
      return kChanged;
    case kPfhLinienlastenAngleichen:
      Unify_Selected_Linienlasten();
      return kChanged;
    case kPfhEinzellastenAngleichen:
      Unify_Selected_Einzellasten();
      return kChanged;
    case kPfhImperfektionenAngleichen:
      Unify_Selected_Imperfektionen();
      return kChanged;
    case kPfhAuswahlAufheben:
      Deselect_All_Objects();
      return kTreeReselect;
    case kPfhAuswahlLoeschen:
      Init_Message();
      Fill_Message("       Die ausgewählten");
      Fill_Message("       Objekte sollen");
      Fill_Message("       gelöscht werden?");
      Set_Message_Symbol(2, 1, 2, 3);
      // A no returns 0 before anything is deleted, so the command counts as handled and the tree
      // is left unmarked.
      if (!Answer_is_Yes(1)) return 0;
      Delete_Selected_Objects();
      return kChanged;
    default:
      return -1;
  }
}

}  // namespace

int Pfh_Input_Bar() {
  Pfh_Module_State& s = g_pfh_module;
  int code = s.pending;
  // Cleared before the command runs, so a pending code is used once and one set meanwhile waits
  // for the next call.
  s.pending = 0;
  if (!code) code = Run_Image_Button_Bar(&s.input_bar);
  if (code == kCmdEnd) {
    Tool_Message_On_Channel(1, "FinalQuestion");
    return code;
  }
  if (code == kCmdSave) {
    // Cleared before the caller acts on the returned code; the saving itself is not done here.
    Frame().module_data_changed = 0;
    return code;
  }
  if (code >= 0) return code;
  // Keeps the state from before the command; the calculation and the edits write the backup again
  // afterwards.
  Write_Backup();
  if (code == kPfhBerechnung) {
    Pfh_Calculate();
    return 0;
  }
  // The selection commands of other component programs have no button
  // here; any other code only leaves the backup.
  const int selection = Pfh_Selection_Command(code);
  // Includes 0, so a declined deletion ends here too instead of going on to the dialog table.
  if (selection >= 0) {
    Pfh_After_Edit(selection);
    return 0;
  }
  for (const Pfh_Dialog_Row& d : kPfhDialogs) {
    if (d.code != code) continue;
    const int changed = d.edit();
    // Runs after a cancelled dialog as well, then with no bits: the change flag and backup are
    // renewed, but the tree is not marked.
    Pfh_After_Edit(changed ? kTreeChanged | kTreeRebuild | kTreeReselect : 0);
  }
  return 0;
}

int Pfh_Output_Bar() {
  // Unlike the input bar, this one takes no pending command; the code always comes from the bar.
  const int code = Run_Image_Button_Bar(&g_pfh_module.output_bar);
  if (code >= 0) return code;
  switch (code) {
    case kPfhDruckliste:
      Pfh_View_Output();
      break;
    case kPfhDruckmanager:
      Pfh_Print_Output();
      break;
    case kPfhDruckOptionen:
      Printer_Display_Options_Sheet();
      break;
    default:
      break;
  }
  return 0;
}

void Pfh_View_Output() { Pfh_Hand_Over(false); }
void Pfh_Print_Output() { Pfh_Hand_Over(true); }

// Points to the live bar, so its contents change with each later layout or refresh.
const Image_Bar* Pfh_Input_Buttons() { return &g_pfh_module.input_bar; }
const Image_Bar* Pfh_Output_Buttons() { return &g_pfh_module.output_bar; }
// There is one slot, no queue: a second code set before the input bar runs replaces the first.
void Pfh_Set_Pending_Command(int code) { g_pfh_module.pending = code; }
