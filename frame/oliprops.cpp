/*
 * Keeps the editable standard records for nodes and member points, converts records to and from a
 * packed integer, and runs the sheet that edits them. The editor works on a local copy of a
 * record: the view area's check boxes and choice fields point straight into it, and the whole copy
 * is written back once the sheet has closed. Both standards, the last menu choice and the sheet's
 * remembered centre live in one state object, which a registered callback sets back to its
 * defaults.
 */
#include "frame/oliprops.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace {

// Fields 9 and 13 hold choices, not flags, so their 1 selects the long form here.
constexpr Oli_Props kMaximal = {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
constexpr Oli_Props kNodeStandard = {{1, 1, 0, 1, 1, 1, 0, 1, 1, 2, 1, 0, 1, 2, 1, 0, 0, 0}};
constexpr Oli_Props kMemberStandard = {{1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1}};
constexpr Oli_Props kPilePoint = {{0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1}};

// Field of each packed bit 0..18; -1 marks the bits of fields 9 and 13.
constexpr int kBitField[19] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 14, -1, -1, -1, 15, 16, 17};

struct OliPropsState {
  Oli_Props node_standard = kNodeStandard;
  Oli_Props member_standard = kMemberStandard;
  int menu_choice = 0;
  bool centre_set = false;
  int centre_x = 0, centre_y = 0;
};
OliPropsState g_oli;
// The reset assigns into the same object, so pointers handed out for the standards stay valid but
// then show the default values. It also forgets the sheet's centre.
const int kOlipropsRegistered = Register_State_Reset([] { g_oli = OliPropsState{}; });

}  // namespace

const Oli_Props* Oli_Props_Maximal() { return &kMaximal; }
Oli_Props* Oli_Props_Node_Standard() {
  (void)kOlipropsRegistered;
  return &g_oli.node_standard;
}
Oli_Props* Oli_Props_Member_Standard() { return &g_oli.member_standard; }

// Returns a changed copy, so the constant record stays as it is; a nonzero flag is stored as 1.
Oli_Props Oli_Props_Pile_Point(int steel_profile_flag) {
  Oli_Props p = kPilePoint;
  p.v[0] = steel_profile_flag ? 1 : 0;
  return p;
}

// Any nonzero flag sets its bit, so a flag of 5 comes back as 1. The node standard packs to
// 0x7BBB: its flags give 0x1BBB, field 9 = 2 adds 1 << 13 and field 13 = 2 adds 1 << 14. A null
// record gives 0, the same code as a record with all flags off and both choices at 1.
int Pack_Oli_Props(const Oli_Props* props) {
  if (!props) return 0;
  int code = 0;
  for (int bit = 0; bit < 19; ++bit)
    if (kBitField[bit] >= 0 && props->v[kBitField[bit]]) code |= 1 << bit;
  code |= ((props->v[9] - 1) & 1) << 13;
  code |= ((props->v[13] - 1) & 3) << 14;
  return code;
}

void Unpack_Oli_Props(Oli_Props* props, int code) {
  if (!props) return;
  // Bits above 18 reach no field, whatever the code holds there.
  code &= 0xFFFFFF;
  for (int bit = 0; bit < 19; ++bit)
    if (kBitField[bit] >= 0) props->v[kBitField[bit]] = (code >> bit) & 1;
  props->v[9] = ((code >> 13) & 1) + 1;
  props->v[13] = ((code >> 14) & 3) + 1;
}

void Copy_Oli_Props(const Oli_Props* src, Oli_Props* dst) {
  if (src && dst) *dst = *src;
}

namespace {

constexpr int kIdArea = 1, kIdOk = 2, kIdCancel = 3;
// Activity flag for items without a parent. It is not const because the same int32_t pointer
// otherwise leads into the edited copy.
int32_t kAlways = 1;

// One item of the sheet: field, position in the member and node layouts
// (x < 0: not shown there), and the field it stands under (-1: none).
struct Sheet_Item {
  const char* label;         // node label after '|' where they differ
  int field;
  int mx, my, nx, ny;
  int parent;
  int own;                   // radio buttons: their value, else 0
  bool heading;
};

// Rows sharing a field, such as the three for field 13, are radio buttons that write their own
// value into the same variable. A parent is a field number, not a row index.
const Sheet_Item kItems[] = {
    {"Querschnittsinformationen", 0, 35, 44, -1, 0, -1, 0, true},
    {"Lastfallergebnisse", 1, 35, 64, 35, 44, -1, 0, true},
    {"Verformungen", 2, 56, 82, 56, 62, 1, 0, false},
    {"Schnittgrößen|Lagerreaktionen", 3, 56, 98, 56, 78, 1, 0, false},
    {"Bezeichnungen", 4, 56, 114, 56, 94, 1, 0, false},
    {"Lastkombinationen (zugehörige Größen)", 5, 35, 134, 35, 114, -1, 0, true},
    {"Verformungen", 6, 56, 152, 56, 132, 5, 0, false},
    {"Schnittgrößen|Lagerreaktionen", 7, 56, 168, 56, 148, 5, 0, false},
    {"Faktorisierung der Kombinationen", 8, 56, 184, 56, 164, 5, 0, false},
    {"ausführlich", 9, 56, 201, 56, 181, 5, 1, false},
    {"zusammenfassend", 9, 156, 201, 156, 181, 5, 2, false},
    {"Nachweisprotokoll", 10, 35, 221, -1, 0, -1, 0, true},
    {"lastkombinationsweise", 11, 56, 239, -1, 0, 10, 0, false},
    {"zusammenfassend", 12, 56, 255, -1, 0, 10, 0, false},
    {"Faktorisierung der Nachweisergebnisse", 17, 56, 271, -1, 0, 5, 0, false},
    {"lang", 13, 56, 288, -1, 0, 10, 1, false},
    {"mittel", 13, 122, 288, -1, 0, 10, 2, false},
    {"kurz", 13, 192, 288, -1, 0, 10, 3, false},
    {"Zusammenfassung", 14, 35, 308, -1, 0, -1, 0, true},
};

// "Schnittgrößen|Lagerreaktionen" gives "Schnittgrößen" for members and "Lagerreaktionen" for
// nodes; a label without a bar serves both.
std::string Label_Of(const char* label, bool node) {
  const std::string l = label;
  const size_t bar = l.find('|');
  if (bar == std::string::npos) return l;
  return node ? l.substr(bar + 1) : l.substr(0, bar);
}

}  // namespace

void Store_Menu_Choice() {
  if (MENUE_EXEC_DATA) g_oli.menu_choice = MENUE_EXEC_DATA->entryValue;
}

int Edit_Oli_Props(int mode, Oli_Props* record, int number, double s, int from_end) {
  char subtitle[100];
  bool node = mode == 1;
  if (mode == 0) {
    // Cleared first, so leaving the menu without executing an entry reads as 0 and not as the
    // choice of an earlier call.
    g_oli.menu_choice = 0;
    char node_text[] = "für Knoten", member_text[] = "für Stabpunkte";
    MEN_TEXT_t entries[2] = {{node_text, 1, nullptr, nullptr, 1, Store_Menu_Choice},
                             {member_text, 1, nullptr, nullptr, 2, Store_Menu_Choice}};
    MEN_HEAD_t menu{2, 14, 0, 0, 0, entries};
    Menue_Manager(&menu);
    if (g_oli.menu_choice != 1 && g_oli.menu_choice != 2) return 0;
    node = g_oli.menu_choice == 1;
    record = node ? &g_oli.node_standard : &g_oli.member_standard;
    std::snprintf(subtitle, sizeof subtitle, "Standard-Einstellungen");
  } else if (node) {
    std::snprintf(subtitle, sizeof subtitle, "Knoten %d", number);
  } else {
    std::snprintf(subtitle, sizeof subtitle, "Stab %d [%.3fm vom %s gemessen]", number, s,
                  from_end ? "Endknoten" : "Anf.-knoten");
  }
  // Tested only here because mode 0 ignores the caller's pointer and has just set its own.
  if (!record) return 0;
  Oli_Props copy = *record;
  // The first opening centres the sheet on the canvas; later ones start from where the user left
  // it.
  if (!g_oli.centre_set) {
    g_oli.centre_set = true;
    g_oli.centre_x = NPIXEL_X / 2;
    g_oli.centre_y = NPIXEL_Y / 2;
  }
  // The frame spans 336 by 290 pixels around the centre: a centre x of 512 gives 344 to 679.
  int x1 = g_oli.centre_x - 168, y1 = g_oli.centre_y - 145;
  int x2 = g_oli.centre_x + 167, y2 = g_oli.centre_y + 144;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1,
                    node ? "Umfangseinstellungen für Knoten" : "Umfangseinstellungen für Stabpunkte", 5, 1);
  Add_Single_Button_to_PS(x1 + 14, y2 - 28, kIdCancel, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Help_to_PS((x1 + x2) / 2 - 10, y2 - 28, "SYSTEM_OLIPROPS");
  Add_Single_Button_to_PS(x2 - 40, y2 - 28, kIdOk, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Add_Escape_Area_to_PS(x1 + 10, y1 + 42, x2 - 30, y2 - 45, 1, kIdArea);
  const int area = Add_Scrollable_View_Area(x1 + 10, y1 + 42, x2 - 10, y2 - 45, 0, 0);
  // Looked up once and kept across calls; the state reset does not touch it.
  static int frame_colour = -1;
  if (frame_colour < 0) frame_colour = Nearest_RGB_Color(0, 127, 207);
  View_Area_Add_Frame(area, 8, 9, 290, 25, frame_colour);
  View_Area_Add_Text(area, 10, 21, subtitle, 0x11000, WHITE_CI, 0);
  for (const Sheet_Item& item : kItems) {
    const int x = node ? item.nx : item.mx, y = node ? item.ny : item.my;
    if (x < 0) continue;
    const std::string label = Label_Of(item.label, node);
    // A child's activity points at its parent's flag in the copy, so "Bezeichnungen" depends on
    // field 1 as currently ticked. Nothing here clears the child's own value when the parent is
    // off.
    int32_t* activity = item.parent < 0 ? &kAlways : &copy.v[item.parent];
    const int font = item.heading ? 0x11000 : 0x1000;
    if (item.own)
      View_Area_Add_Choice_Field(area, x, y, label.c_str(), font, frame_colour, item.own, &copy.v[item.field],
                                 activity);
    else
      View_Area_Add_Check_Box(area, x, y, label.c_str(), font, BLACK_CI, &copy.v[item.field], activity);
  }
  Activate_Prop_Sheet();
  View_Area_Refresh(area);
  msStCu(x1 + 22, y2 - 18);
  int id = 0;
  // The view area's id only hands control to its items and the loop goes on; OK or cancel ends it.
  while (id != kIdOk && id != kIdCancel) {
    id = Edit_Prop_Sheet();
    if (id == kIdArea) View_Area_Edit(area);
  }
  // The displacement is read while the sheet still exists and added to the centre, so the next
  // sheet, whatever its mode, opens at the moved position.
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  g_oli.centre_x += dx;
  g_oli.centre_y += dy;
  // The items hold pointers into the local copy, so area and sheet must be gone before the
  // function returns.
  View_Area_Delete(area);
  Undefine_Prop_Sheet();
  // Either picture closes the sheet; what was ticked in it stays.
  *record = copy;
  return 1;
}
