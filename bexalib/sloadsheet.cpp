/*
 * Runs the dialog in which a point load is created, edited or used as the pattern for several.
 * Edit_Sheet fills a local Sload_Sheet from the remembered values or from the record, ties the
 * controls to its fields and handles events until OK, cancel or delete ends the loop. The record
 * and its auxiliary record are written only after a confirmed result, so the earlier exits leave
 * them as they were. Small tables translate between the row in the kind list and the picture
 * number that is stored. The remembered values and the two value stores in g_sload_sheet outlive
 * the single call.
 */
#include "bexalib/sloadsheet.h"

#include <string>

#include "bexalib/activies.h"
#include "bexalib/loadsheet.h"
#include "bexalib/loadutil.h"
#include "bexalib/system0.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/exchange/einwlist.h"
#include "tarvextr/actions/loadcase.h"

namespace sloadsheet_impl {

// Rows 0 to 2 are forces and moments, 3 to 5 imposed deformations, 6 to 8 deformation jumps. The
// tables indexed by kind depend on this order.
constexpr int kKinds = 9;

// Prefills a new load. The angle is not among the fields, so a new load starts with angle 0. The
// initial picture 0 is in no table and leads to kind 2.
struct Sload_Memory {
  int picture = 0;
  int section = 0;
  int side = 0;  // list position: 0 the first (left) picture
  double local_x = 0.0, value1 = 5.0, value2 = 0.0, e1 = 0.0, e2 = 0.0;
  int action_position = 0, case_position = 0;
};

struct Sload_Sheet_State {
  Sload_Memory memory;
  double load_store[2] = {5.0, 0.0};
  double deformation_store[2] = {5.0, 0.0};
  load_sheet::Sheet_Centre centre;
  void Reset() { *this = Sload_Sheet_State{}; }
};
Sload_Sheet_State g_sload_sheet;
// Registers the reset that puts memory, value stores and sheet centre back to their initial
// values.
const int kSloadSheetRegistered = Register_State_Reset([] { g_sload_sheet.Reset(); });

enum Sload_Id {
  kKindList = 1,
  kActionList = 2,
  kCaseList = 3,
  kDelete = 10,
  kOk = 11,
  kCancel = 12,
  kChooseAction = 101,
  kChooseCase = 102,
};

// Turns a list row into the stored picture number: row 0 gives 9, row 5 gives 10. The numbers fall
// within each group of three, so they cannot be computed from the row by adding an offset.
constexpr int kPictureOfKind[kKinds] = {9, 8, 7, 12, 11, 10, 18, 17, 16};

int Kind_Of_Picture(int picture) {
  for (int k = 0; k < kKinds; ++k)
    if (kPictureOfKind[k] == picture) return k;
  // An unknown picture becomes kind 2, which is picture 7, the same fallback that Picture_Of_Kind
  // uses.
  return 2;
}
int Picture_Of_Kind(int kind) { return kind >= 0 && kind < kKinds ? kPictureOfKind[kind] : 7; }
// The two ranges are exactly the pictures of kinds 3 to 8.
bool Is_Deformation(int picture) { return (picture >= 10 && picture <= 12) || (picture >= 16 && picture <= 18); }

// Convention 2 selects the pile names, any other value the beam names. The kind is not checked and
// must lie in 0 to 8.
const char* Kind_Text(int kind, int convention) {
  static const char* const kPile[kKinds] = {
      "Lasten FZ, MZ", "Lasten FY, MX", "Lasten FX, MY",
      "Zwangsverformung úuZ, ú┌Z", "Zwangsverformung úuY, ú┌X", "Zwangsverformung úuX, ú┌Y",
      "Verformungssprung úuZ, ú┌Z", "Verformungssprung úuY, ú┌X", "Verformungssprung úuX, ú┌Y"};
  static const char* const kBeam[kKinds] = {
      "Lasten FX, MX", "Lasten FY, MZ", "Lasten FZ, MY",
      "Zwangsverformung úuX, ú┌X", "Zwangsverformung úuY, ú┌Z", "Zwangsverformung úuZ, ú┌Y",
      "Verformungssprung úuX, ú┌X", "Verformungssprung úuY, ú┌Z", "Verformungssprung úuZ, ú┌Y"};
  return convention == 2 ? kPile[kind] : kBeam[kind];
}

struct Value_Labels {
  const char* first;
  const char* second;
};
// Imposed deformations and jumps share their labels, so the remainder picks the axis: kind 7 gives
// row 1, as kind 4 does.
Value_Labels Labels_Of(int kind, int convention) {
  static const Value_Labels kPile[3] = {{"FZ", "MZ"}, {"FY", "MX"}, {"FX", "MY"}};
  static const Value_Labels kBeam[3] = {{"FX", "MX"}, {"FY", "MZ"}, {"FZ", "MY"}};
  static const Value_Labels kPileDeform[3] = {{"úuZ", "ú┌Z"}, {"úuY", "ú┌X"}, {"úuX", "ú┌Y"}};
  static const Value_Labels kBeamDeform[3] = {{"úuX", "ú┌X"}, {"úuY", "ú┌Z"}, {"úuZ", "ú┌Y"}};
  const bool pile = convention == 2;
  if (kind < 3) return pile ? kPile[kind] : kBeam[kind];
  return pile ? kPileDeform[kind % 3] : kBeamDeform[kind % 3];
}

// The side pictures: a point load left of and right of the point.
constexpr unsigned char kLeftRows[16 * 2] = {
    0x00, 0x00, 0x00, 0x00, 0x10, 0x80, 0x10, 0x80, 0x10, 0x80, 0x54, 0x80, 0x38, 0x80, 0x10, 0x80,
    0x00, 0x80, 0xFF, 0xFF, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00};
constexpr unsigned char kRightRows[16 * 2] = {
    0x00, 0x00, 0x00, 0x00, 0x01, 0x08, 0x01, 0x08, 0x01, 0x08, 0x01, 0x2A, 0x01, 0x1C, 0x01, 0x08,
    0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
const PS_Raster kLeftSide = {16, 16, 2, kLeftRows, "links"};
const PS_Raster kRightSide = {16, 16, 2, kRightRows, "rechts"};

// Working copy behind the open sheet. Controls receive the addresses of its fields, so it has to
// stay in place until the sheet is closed, and a cancelled edit never reaches the record.
struct Sload_Sheet {
  int kind = 2;
  int section = 0, side = 0;
  double local_x = 0.0, value1 = 0.0, value2 = 0.0, e1 = 0.0, e2 = 0.0, angle = 0.0;
  int stores_picture = 0;
  bool unify = false;
  int convention = 2;
  int x1 = 0, y1 = 0;
  int anchor = 0, distance = 0, angle_field = 0, first = 0, second = 0;
  load_sheet::Load_Case_Lists lists;
};

// The value stores follow a change of the kind.
void Switch_Stores(Sload_Sheet& s, Sload_Sheet_State& st) {
  const int picture = Picture_Of_Kind(s.kind);
  // Choosing the same row again must not exchange the values.
  if (picture == s.stores_picture) return;
  if (Is_Deformation(s.stores_picture)) {
    st.deformation_store[0] = s.value1, st.deformation_store[1] = s.value2;
  } else {
    st.memory.local_x = s.local_x;
    st.load_store[0] = s.value1, st.load_store[1] = s.value2;
  }
  if (picture >= 10 && picture <= 12) s.local_x = 0.0;
  // By now the old values are in the store of their own group. Going from a load with 7 and 2 to a
  // deformation saves 7 and 2 and shows the last deformation values; going back brings 7 and 2
  // again. Between two load kinds the same store is written and read, so the numbers stay.
  const double* from = Is_Deformation(picture) ? st.deformation_store : st.load_store;
  s.value1 = from[0], s.value2 = from[1];
  s.stores_picture = picture;
}

void Draw_Kind(const Sload_Sheet& s) {
  const int x1 = s.x1, y1 = s.y1;
  // Corner of each kind's picture in a bitmap grid with cells 218 by 159 apart. The first grid row
  // begins with kind 2, the others follow the list order: kind 0 lies at (218, 0), kind 3 at (0,
  // 159).
  static const int kCellX[kKinds] = {218, 436, 0, 0, 218, 436, 0, 218, 436};
  static const int kCellY[kKinds] = {0, 0, 0, 159, 159, 159, 318, 318, 318};
  // The picture is drawn with a transparent colour, so the previous one would show through if the
  // area were not cleared first.
  Clear_Area_of_PS(x1 + 18, y1 + 101, x1 + 238, y1 + 277);
  Draw_Funny_Area_to_PS(4, x1 + 18, y1 + 101, x1 + 238, y1 + 277, 0);
  const int px = kCellX[s.kind], py = kCellY[s.kind];
  pxDrawPartialTransparentDIB("sloads.bmp", px, py, px + 214, py + 155, x1 + 21, y1 + 111, x1 + 235, y1 + 266, 0,
                              0, 255, 251, 240);
  Clear_Area_of_PS(x1 + 240, y1 + 160, x1 + 468, y1 + 222);
  const Value_Labels l = Labels_Of(s.kind, s.convention);
  const bool deformation = s.kind >= 3;
  PS_Control_Info info;
  // Labels and units are placed relative to where the control really lies, and are left out if it
  // cannot be found.
  if (PS_Control(s.first, &info)) {
    Draw_Funny_Text_to_PS(info.x1 - 40, y1 + 181, l.first, 0, 2);
    Draw_Funny_Text_to_PS(info.x2 + 4, y1 + 181, deformation ? "mm" : "kN", 0, 2);
  }
  if (PS_Control(s.second, &info)) {
    Draw_Funny_Text_to_PS(info.x1 - 40, y1 + 209, l.second, 0, 2);
    Draw_Funny_Text_to_PS(info.x2 + 4, y1 + 209, deformation ? "ë" : "kNm", 0, 2);
  }
  Draw_Funny_Text_to_PS(x1 + 462, y1 + 181, "┌", 0, 2);
  // Kinds 0, 3 and 6 act along the one axis that the angle heading does not name, so their angle
  // field is switched off. The state is changed only when it differs.
  const int angle_activity = s.kind % 3 == 0 ? -1 : 1;
  if (ActivState_of_Button_PS(s.angle_field) != angle_activity) Change_Activity_PS(s.angle_field, angle_activity);
}

// Mode 1 and above starts from memory, 0 and below from the record. Result 1 means that the record
// was written, 0 that nothing was stored, and -1 leaves the deletion to the caller.
int Edit_Sheet(Einzellast* record, int mode) {
  (void)kSloadSheetRegistered;
  if (!record) return 0;
  if (!record->aux) {
    PrintMessage("Fehler in der Laststruktur !!!\n Die Punktlast wird gelöscht.");
    return -1;
  }
  Sload_Sheet_State& st = g_sload_sheet;
  Sload_Sheet s;
  s.convention = Get_Load_Convention();
  const int selected = Selection_Counters()->single_loads;
  // A negative mode with a single selected load is treated as an ordinary edit, including its
  // title and its unlocked position fields.
  s.unify = mode < 0 && selected >= 2;
  s.lists.flags = kListNumbers | kListNames | kListNoImperfections;
  int picture = 0;
  if (mode >= 1) {
    const Sload_Memory& m = st.memory;
    picture = m.picture;
    s.section = m.section, s.side = m.side, s.local_x = m.local_x;
    s.value1 = m.value1, s.value2 = m.value2, s.e1 = m.e1, s.e2 = m.e2;
    s.lists.From_Positions(m.action_position, m.case_position);
  } else {
    const SingleLoad_Aux* x = record->aux;
    picture = x->picture;
    s.section = record->section, s.local_x = record->local_x;
    // The auxiliary record holds 1 for the left side, whereas the list has left at position 0. The
    // same swap is made in reverse when the record is written.
    s.side = x->side == 1 ? 0 : 1;
    s.value1 = x->load[0], s.value2 = x->load[3];
    // Stored in metres, shown in centimetres: 0.25 appears as 25, and the division by 100 after OK
    // turns it back. The step through float cuts the value to single precision.
    s.e1 = static_cast<double>(static_cast<float>(x->geometry[0])) * 100.0;
    s.e2 = static_cast<double>(static_cast<float>(x->geometry[1])) * 100.0;
    s.angle = x->geometry[4];
    s.lists.load_case = record->load_case;
    // The action of the load case takes precedence; the record's own action counts only if the
    // case is missing or has none.
    s.lists.action = record->load_case && record->load_case->action ? record->load_case->action : record->action;
  }
  s.kind = Kind_Of_Picture(picture);
  // Taken through the kind, so that an unknown picture already counts as 7 and the first event
  // does not look like a change of kind.
  s.stores_picture = Picture_Of_Kind(s.kind);

  std::string title;
  if (mode >= 1) title = "Punktlast neu erzeugen";
  else if (s.unify) title = Vuk_Format("%d Punktlasten vereinheitlichen", selected);
  else title = "Individuelle Bearbeitung einer Punktlast";

  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  st.centre.Place(612, 326, &x1, &y1, &x2, &y2);
  s.x1 = x1, s.y1 = y1;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, title.c_str(), 19, 1);
  int dx = 0, dy = 0;
  // Both are passed by address here and read after the sheet has closed, when the remembered
  // centre is shifted by them.
  Prop_Sheet_Displacement(&dx, &dy);
  const bool conv2 = s.convention == 2;
  // Two passes one pixel apart make the headings look bold.
  for (int k = 0; k < 2; ++k) {
    Draw_Funny_Text_to_PS(x1 + 19 + k, y1 + 62, "Lastart", 0, 1);
    Draw_Funny_Text_to_PS(x1 + 261 + k, y1 + 62, "Ort und Ausmitten", 0, 1);
    const char* heading =
        conv2 ? "Lastordinaten und Drehwinkel um (úX, úY)" : "Lastordinaten und Drehwinkel um (úY, úZ)";
    Draw_Funny_Text_to_PS(x1 + 261 + k, y1 + 155, heading, 0, 1);
    Draw_Funny_Text_to_PS(x1 + 264 + k, y1 + 245, "Lastfallzuordnung", 0, 1);
  }
  Draw_Funny_Text_to_PS(x1 + 261, y1 + 87, "Anker", 0, 2);

  const int kinds = Add_Stringlist_to_PS(x1 + 18, y1 + 73, 0, kKindList, 22, 9, 9, &s.kind);
  // Rows must be added in kind order, because the selected row number is used directly as the
  // kind.
  for (int k = 0; k < kKinds; ++k) Fill_Stringlist_of_PS(kinds, BLACK_CI, Kind_Text(k, s.convention));
  Add_SingleStep_to_Stringlist(kinds);
  // When unifying, anchor, distance and load case lists are locked, as Unify_Selected_Einzellasten
  // does not pass these on to the other loads.
  const int location = s.unify ? -1 : 1;
  s.anchor = Add_Stringlist_to_PS(x1 + 305, y1 + 73, 0, 0, 2, 10, 26, &s.section);
  Fill_Auflager_Letter_List(s.anchor);
  Set_Comment_to_Button_PS(s.anchor, "Anker");
  s.distance = Add_Float_to_PS(x1 + 273, y1 + 102, 0, location, &s.local_x, "%8.3f", 8);
  Draw_Funny_Text_to_PS(x1 + 261, y1 + 116, conv2 ? "u" : "a", 0, 2);
  PS_Control_Info info;
  if (PS_Control(s.distance, &info)) Draw_Funny_Text_to_PS(info.x2 + 4, y1 + 116, "m", 0, 2);
  const int sides = Add_Symbollist_to_PS(x1 + 379, y1 + 73, 0, 1, &s.side, 16, 16);
  // The order of the two pictures fixes the meaning of s.side: left is 0, right is 1.
  Fill_Symbollist_of_PS(sides, &kLeftSide);
  Fill_Symbollist_of_PS(sides, &kRightSide);
  Set_Comment_to_Button_PS(sides, "Seite");
  const int ecc1 = Add_Float_to_PS(x1 + 496, y1 + 73, 0, 1, &s.e1, "%8.3f", 8);
  const int ecc2 = Add_Float_to_PS(x1 + 496, y1 + 102, 0, 1, &s.e2, "%8.3f", 8);
  Draw_Funny_Text_to_PS(x1 + 470, y1 + 87, conv2 ? "úX" : "úY", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 470, y1 + 116, conv2 ? "úY" : "úZ", 0, 2);
  if (PS_Control(ecc1, &info)) Draw_Funny_Text_to_PS(info.x2 + 4, y1 + 87, "cm", 0, 2);
  if (PS_Control(ecc2, &info)) Draw_Funny_Text_to_PS(info.x2 + 4, y1 + 116, "cm", 0, 2);
  s.first = Add_Float_to_PS(x1 + 288, y1 + 167, 0, 1, &s.value1, "%11.3f", 11);
  s.second = Add_Float_to_PS(x1 + 288, y1 + 195, 0, 1, &s.value2, "%11.3f", 11);
  s.angle_field = Add_Float_to_PS(x1 + 476, y1 + 167, 0, 1, &s.angle, "%7.2f", 7);
  if (PS_Control(s.angle_field, &info)) Draw_Funny_Text_to_PS(info.x2 + 4, y1 + 181, "°", 0, 2);
  s.lists.Add(x1 + 288, y1 + 257, kActionList, x1 + 482, y1 + 257, kCaseList, location);

  const int cancel = Add_Single_Button_to_PS(x1 + 16, y1 + 298, kCancel, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Help_to_PS(x1 + 386, y1 + 298, "BXS_PLOADS");
  Add_Single_Button_to_PS(x1 + 201, y1 + 298, kDelete, 1, 0, SYMBOLIC_REMOVE_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 571, y1 + 298, kOk, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Activate_Prop_Sheet();
  // Lists filled after they were added show their entries once redrawn.
  s.lists.Set_Activity(location);
  Change_Activity_PS(s.lists.choose_action, 1);
  Change_Activity_PS(s.lists.choose_case, 1);
  Change_Activity_PS(s.anchor, location);
  Draw_Kind(s);
  Move_Mouse_Cursor_to_Button_of_PS(cancel);

  int result = 0;
  for (bool open = true; open;) {
    // The list writes straight into s.kind during Edit_Prop_Sheet, so the last valid row is kept
    // here to undo a choice outside 0 to 8, which would index beyond the tables.
    const int kind_before = s.kind;
    switch (Edit_Prop_Sheet()) {
      case kKindList:
        if (s.kind < 0 || s.kind >= kKinds) s.kind = kind_before;
        Switch_Stores(s, st);
        Draw_Kind(s);
        // The variables changed without the fields knowing; setting each field to the state it
        // already has makes it show the new number.
        for (int h : {s.first, s.second, s.distance}) Change_Activity_PS(h, ActivState_of_Button_PS(h));
        break;
      case kActionList: s.lists.Action_Chosen(); break;
      case kCaseList: s.lists.Case_Chosen(); break;
      case kChooseAction:
      case kChooseCase: s.lists.Choose(); break;
      case kDelete:
        Init_Message();
        Fill_Message("       Die ausgewählte ");
        Fill_Message("       Einzellast soll ");
        Fill_Message("       gelöscht werden?");
        Set_Message_Symbol(2, 1, 2, 3);
        // Any answer but yes leaves the sheet open with its entries intact.
        if (Answer_is_Yes(1)) result = -1, open = false;
        break;
      case kCancel: result = 0, open = false; break;
      case kOk: {
        const int check = Confirm_Lastfall_Selection(s.lists.action, s.lists.load_case);
        // A negative check keeps the sheet open for another choice. Otherwise the check becomes
        // the result, and only 1 leads on to storing.
        if (check >= 0) result = check, open = false;
        break;
      }
      default: break;
    }
  }
  Undefine_Prop_Sheet();
  st.centre.Moved(dx, dy);
  Sload_Memory& m = st.memory;
  // Reached by every way out of the loop, so even cancelled entries prefill the next new load.
  m.picture = Picture_Of_Kind(s.kind);
  m.value1 = s.value1, m.value2 = s.value2;
  m.section = s.section, m.side = s.side, m.local_x = s.local_x;
  m.e1 = s.e1, m.e2 = s.e2;
  // After a cancel the load case positions remain those of the last sheet that ended with OK or
  // delete.
  if (result != 0) m.action_position = s.lists.action_position, m.case_position = s.lists.case_position;
  if (result != 1) return result;
  // Both values must be exactly 0 for the question to appear; 0 with a moment of 3 is stored at
  // once. Yes returns -1 for deletion, and no returns 0, which drops all entries of this sheet.
  if (s.value1 == 0.0 && s.value2 == 0.0) {
    Init_Message();
    Fill_Message("Sie haben die Lastordinaten");
    Fill_Message("auf den Wert 0 gesetzt!");
    Fill_Message(" ");
    Fill_Message("Soll die Punktlast gelöscht werden?");
    Set_Message_Symbol(2, 1, 2, 3);
    return Answer_is_Yes(1) ? -1 : 0;
  }
  // The chosen kind does not go here: it is kept as the picture number in the auxiliary record,
  // and this field is 0 for all nine.
  record->kind = 0;
  record->value1 = s.value1;
  record->value2 = s.value2;
  record->section = s.section;
  record->local_x = s.local_x;
  // Derived from section and distance, and must be renewed with them, since placing a load in a
  // section's load case goes by the global position alone.
  record->global_x = Get_Abschnitt_Global_X(s.section, s.local_x);
  // Only names the choice. Appending a new load or moving an existing one to this case is left to
  // the caller.
  record->load_case = s.lists.load_case;
  record->action = s.lists.action;
  SingleLoad_Aux* x = record->aux;
  x->picture = Picture_Of_Kind(s.kind);
  x->side = s.side == 0 ? 1 : 0;
  // Just entries 0 and 3 belong to this sheet; the other load entries keep what they held.
  x->load[0] = s.value1;
  x->load[3] = s.value2;
  x->geometry[0] = s.e1 / 100.0;
  x->geometry[1] = s.e2 / 100.0;
  x->geometry[4] = s.angle;
  return 1;
}

}  // namespace sloadsheet_impl

int Edit_Einzellast_Sheet(Einzellast* record, int mode) { return sloadsheet_impl::Edit_Sheet(record, mode); }
