/*
 * Hands the beam library a table of routines through which its edits mark the frame's model stale,
 * ask for redraws and open the sheets for sections, supports and loads. The sheet routines for
 * sections and supports check the record, build the title, pass the data on and return the sheet's
 * answer. The point-support sheet is called through a pointer in g_loadlink_frame, so after a
 * state reset supports cannot be edited until that pointer is set again.
 */
#include "frame/loadlink.h"

#include <string>

#include "bexacalc/beammember.h"
#include "bexalib/activies.h"
#include "bexalib/framelink.h"
#include "bexalib/imperfsheet.h"
#include "bexalib/lload.h"
#include "bexalib/lloadsheet.h"
#include "bexalib/loadutil.h"
#include "bexalib/scales.h"
#include "bexalib/sloadsheet.h"
#include "bexalib/system0.h"
#include "bexalib/viewsys.h"
#include "frame/framestate.h"
#include "frame/hooks.h"
#include "frame/mainwin.h"
#include "frame/objtree.h"
#include "frame/sheets.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "vank/editbeam.h"
#include "vank/vankbeam.h"

namespace {

constexpr int kPileConvention = 2;
constexpr unsigned kPileSupportSheetFlags = 0x40001;

struct Frame_State {
  Point_Support_Sheet point_support_sheet = nullptr;
  void Reset() { *this = Frame_State{}; }
};
Frame_State g_loadlink_frame;
const int kLoadlinkRegistered = Register_State_Reset([] { g_loadlink_frame.Reset(); });

void Set_Model_State(int bits) { Frame().stale |= bits; }
void Request_Redraw_Part(int part) { Request_Redraw(part); }
void Update_Edit_Button() { Update_Edit_Selected_Button(0); }

// The self-weight setting is kept in the global data (saved with the
// document, shown by the global options and the output list).
int Get_Frame_Self_Weight(double direction[3]) {
  const Global_Data& g = Frame().global;
  for (int i = 0; i < 3; ++i) direction[i] = g.direction[i];
  return g.orientation;
}
void Set_Frame_Self_Weight(int mode, const double direction[3]) {
  Global_Data& g = Frame().global;
  g.orientation = mode;
  for (int i = 0; i < 3; ++i) g.direction[i] = direction[i];
}

}  // namespace

void Install_Frame_Load_Link() {
  (void)kLoadlinkRegistered;
  Set_Load_Convention(kPileConvention);
  // Filled by position: the first two routines have the same signature, so swapping them would
  // still compile and send stale bits to the redraw request.
  const Frame_Link link = {Set_Model_State,      Request_Redraw_Part, Update_Edit_Button,    Detach_Tree_Item,
                           Edit_Section,         Edit_Support,        Edit_Line_Load,        Edit_Single_Load,
                           Global_Options_Sheet, Get_Frame_Self_Weight, Set_Frame_Self_Weight};
  Set_Frame_Link(&link);
  Set_Point_Support_Sheet(Edit_Punktlager);
  Set_Display_Scales_Redraw_Hook(Request_Redraw_Part);
}

int* Model_State_Word() { return &Frame().stale; }
int* Redraw_Request_Parts() { return &Main_Win().redraw; }

int Edit_Section(int count, Abschnitt* record) {
  if (!record || !record->member) return 0;
  const std::string title = count < 2 ? Vuk_Format("Abschnitt %d", record->number)
                                      : Vuk_Format("%d Abschnitte vereinheitlichen", count);
  // Capacity and result share one field: division_count goes in as 99, the size of this array, and
  // is read back below as the count to apply.
  double points[99];
  AbschnittEditRequest request;
  request.start = record->start_x;
  request.length = record->length;
  request.division = points;
  request.division_count = 99;
  request.number = record->number;
  request.flags = count < 2 ? 7 : 0;
  // The member's edit operation, then its update and eccentricities.
  const int result = Edit_BeamMember(title.c_str(), record->member, &request);
  // Cancel (0) and delete (-1) change nothing here and go back to the caller. A unified edit
  // updates the extents but applies no division.
  if (result > 0) {
    Update_Section_Extents(record);
    if (count < 2) Apply_Abschnitt_Division(record, request.length, points, request.division_count);
  }
  return result;
}

void Set_Point_Support_Sheet(Point_Support_Sheet sheet) { g_loadlink_frame.point_support_sheet = sheet; }

int Edit_Support(int unify, Abschnitt* record) {
  if (!record || !record->member) return 0;
  // With sections of length 0.5, the third starts at 1.0 and passes reference 1.0 and number 3. A
  // unified edit passes number 0 but keeps this record's start.
  const Punktlager_Options options = {record->start_x, unify ? 0 : record->number, kPileSupportSheetFlags};
  std::string title;
  if (unify) {
    title = Vuk_Format("%d Auflager vereinheitlichen", Selection_Counters()->supports);
  } else {
    char letter[16];
    title = std::string("Auflager ") + Format_Auflager_Letter(record->number, letter, sizeof letter);
  }
  if (!g_loadlink_frame.point_support_sheet) return 0;
  return g_loadlink_frame.point_support_sheet(title.c_str(), &record->member->support, &options);
}
// Line loads of imperfection load cases, and the command "Imperfektion
// erzeugen" (mode 2), are imperfection figures with their own sheet.
int Edit_Line_Load(Linienlast* record, int mode) {
  if (!record) return 0;
  // The imperfection tool offers the DIN 1045-1 and EN 1992-1-1 methods.
  static const int kMethods[4] = {0, 1, 2, 3};
  const Imperfektion_Tool_Context context = {kMethods, 4};
  // Tested before the load case, so the command opens the figure sheet even for an ordinary line
  // load; the sheet itself then gets mode 1.
  if (mode == 2) return Imperfektion_Figure_Sheet(record, 1, &context);
  if (Is_Imperfection_Load(record)) return Imperfektion_Figure_Sheet(record, mode, &context);
  return Edit_Linienlast_Sheet(record, mode);
}
int Edit_Single_Load(Einzellast* record, int mode) { return Edit_Einzellast_Sheet(record, mode); }
