/*
 * Keeps a sheet's action list and load case list in step with the selected pair, and places sheets
 * around a remembered centre. User events arrive as list positions, are turned into pointers and
 * end in Fill, which rebuilds both lists and derives the positions again. Add has to run first,
 * because it creates the controls and binds the two position fields to them.
 */
#include "bexalib/loadsheet.h"

#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "tarvextr/exchange/einwedit.h"
#include "tarvextr/exchange/einwlist.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace load_sheet {

namespace {

// A small tree as the chooser buttons' face.
constexpr unsigned char kTreeRows[16 * 2] = {
    0x00, 0x00, 0x7E, 0x00, 0x42, 0x00, 0x7E, 0x00, 0x10, 0x00, 0x10, 0x00, 0x13, 0xF0, 0x12, 0x10,
    0x13, 0xF0, 0x10, 0x00, 0x10, 0x00, 0x13, 0xF0, 0x12, 0x10, 0x13, 0xF0, 0x00, 0x00, 0x00, 0x00};
const PS_Raster kChooseActionFace = {16, 16, 2, kTreeRows, "Einwirkung wählen"};
const PS_Raster kChooseCaseFace = {16, 16, 2, kTreeRows, "Lastfall wählen"};

}  // namespace

// Walks the filtered list until it ends. The result 0 means either the first entry or not found.
int Action_Position(const Einwirkung* action, int flags) {
  const Einwirkungen* c = Current_Einwirkungen();
  for (int p = 0;; ++p) {
    const Einwirkung* a = Einwirkung_At_List_Position(p, c, flags);
    if (!a) return 0;
    if (a == action) return p;
  }
}

int Case_Position(const Einwirkung* action, const Lastfall* load_case, int flags) {
  for (int p = 0;; ++p) {
    const Lastfall* lc = Lastfall_At_List_Position(p, action, flags);
    if (!lc) return 0;
    if (lc == load_case) return p;
  }
}

void Load_Case_Lists::Add(int action_x, int action_y, int action_id, int case_x, int case_y, int case_id,
                          int activity) {
  // The list keeps the address of action_position, so the struct must stay in place while the
  // sheet is open.
  action_list = Add_Stringlist_to_PS(action_x, action_y, 0, action_id, 16, 5, 50, &action_position);
  case_list = Add_Stringlist_to_PS(case_x, case_y, 0, case_id, 10, 5, 50, &case_position);
  choose_action = Add_Single_Button_to_PS(action_x - 28, action_y - 2, 101, activity, 0, &kChooseActionFace, 0);
  choose_case = Add_Single_Button_to_PS(case_x - 28, case_y - 2, 102, activity, 0, &kChooseCaseFace, 0);
  Fill();
  Set_Activity(activity);
}

void Load_Case_Lists::From_Positions(int a_position, int c_position) {
  const Einwirkungen* c = Current_Einwirkungen();
  action = Einwirkung_At_List_Position(a_position, c, flags);
  // The action is settled before the load case, which is looked up among that action's cases.
  if (!action) action = Einwirkung_At_List_Position(0, c, flags);
  load_case = Lastfall_At_List_Position(c_position, action, flags);
  if (!load_case) load_case = Lastfall_At_List_Position(0, action, flags);
}

void Load_Case_Lists::Fill() {
  // When the two disagree, the load case wins and the action follows it.
  if (load_case && load_case->action && load_case->action != action) action = load_case->action;
  if (action_list >= 0) Fill_Einwirkung_List(action_list, Current_Einwirkungen(), action, flags);
  action_position = Action_Position(action, flags);
  if (case_list >= 0) Fill_Lastfall_List(case_list, action, load_case, flags);
  case_position = Case_Position(action, load_case, flags);
}

void Load_Case_Lists::Action_Chosen() {
  action = Einwirkung_At_List_Position(action_position, Current_Einwirkungen(), flags);
  // The old load case must be replaced before Fill, which would otherwise switch the action back
  // to the one that case belongs to.
  if (!load_case || load_case->action != action) load_case = Lastfall_At_List_Position(0, action, flags);
  Fill();
  if (case_list >= 0) Change_Activity_PS(case_list, 1);
}

void Load_Case_Lists::Case_Chosen() { load_case = Lastfall_At_List_Position(case_position, action, flags); }

void Load_Case_Lists::Choose() {
  // The editor receives the addresses of both pointers and can change them, hence the refill.
  Edit_Einwirkungen_From_Lists(-1, -1, &action, &load_case, nullptr, nullptr);
  Fill();
}

void Load_Case_Lists::Set_Activity(int activity) {
  for (int h : {action_list, case_list, choose_action, choose_case})
    if (h >= 0) Change_Activity_PS(h, activity);
}

void Sheet_Centre::Place(int width, int height, int* x1, int* y1, int* x2, int* y2) {
  if (!placed) {
    placed = true;
    // With a screen 1024 wide and a sheet 301 wide, x is 512 and the sheet runs from 362 to 663.
    x = NPIXEL_X / 2;
    y = NPIXEL_Y / 2;
  }
  *x1 = x - width / 2;
  *y1 = y - height / 2;
  *x2 = *x1 + width;
  *y2 = *y1 + height;
  // Can shift the rectangle, but the stored centre stays as it is.
  Check_Prop_Sheet_Frames(x1, y1, x2, y2);
}

}  // namespace load_sheet
