/*
 * Runs the modal sheet in which the detail points are edited, with one tab for nodes and one for
 * member points. The process's tables are copied into two sheet tables, changed there, and written
 * back only when the sheet is left with OK. A row's own 18 settings travel as one packed number in
 * a hidden column, which the row's edit button unpacks, hands to the scope editor and packs again.
 * The open sheet's tables and buttons are kept in one shared state, because the polling function
 * gets at them only through it. That state also remembers the sheet's position and tab for the
 * next opening.
 */
#include "frame/detailtab.h"

#include <vector>

#include "frame/detailpt.h"
#include "frame/oliprops.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

constexpr int kOk = 1, kCancel = 2, kStandard = 3;
// Base ids: the button in visible row k has base + k, so 101 to 108 and 201 to 208. The two ranges
// and the tab ids must stay apart, since the event loop tells them by range.
constexpr int kNodeButtons = 101, kMemberButtons = 201;
constexpr int kTabNodes = 10001, kTabMembers = 10002;
constexpr int kRows = 8;
constexpr int kFont = 0x1000;
constexpr int kHalfWidth = 237, kHalfHeight = 155;

// The index is the stored value: kScopes follows kScopeMaximal, kScopeStandard, kScopeIndividual,
// and kFrom follows from_end 0 and 1. Reordering the texts would change what is saved. The blanks
// pad them to the column widths 11 and 13.
const char* const kScopes[] = {"maximal    ", "standard   ", "individuell"};
const char* const kFrom[] = {"Anfangsknoten", "Endknoten    "};

// The edit buttons' face: a framed box with three dots.
const unsigned char kEditRows[11 * 4] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x01, 0x80, 0x00, 0x00, 0x01, 0x80, 0x00, 0x00, 0x01,
    0x80, 0x00, 0x00, 0x01, 0x80, 0x31, 0x8C, 0x01, 0x80, 0x31, 0x8C, 0x01, 0x80, 0x00, 0x00, 0x01,
    0x80, 0x00, 0x00, 0x01, 0x80, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF,
};
const PS_Raster kEditFace = {32, 11, 4, kEditRows, "bearbeiten"};

// Columns of the two tables: 0 nodes, 1 member points.
struct Table_Layout {
  int number, distance, from, scope, code;
};
// Indexes in the order in which Edit_Detail_Points_Table adds the columns, so the two must change
// together. -1 stands for a column that the table does not have.
constexpr Table_Layout kNodeColumns = {0, -1, -1, 1, 2};
constexpr Table_Layout kMemberColumns = {0, 1, 2, 3, 4};

// The centre and the tab outlive the sheet; the controls are valid only while it is open. A centre
// below 0 means that the sheet has not been placed yet.
struct Detail_Table_State {
  int centre_x = -1, centre_y = -1;
  int tab = 2;  // 1 "Knoten", 2 "Stabpunkte"
  // The open sheet's controls.
  int table[2] = {-1, -1};
  int buttons[2][kRows] = {};
  void Reset() { *this = Detail_Table_State{}; }
};
Detail_Table_State g_table;
// Registered during static initialization, so that a state reset also forgets the position, the
// tab and the controls.
const int kRegistered = Register_State_Reset([] { g_table.Reset(); });

const Table_Layout& Columns(int t) { return t == 0 ? kNodeColumns : kMemberColumns; }

// The rule of the edit buttons for table t.
void Set_Button_Activity(int t) {
  // Button k belongs to row scroll + k. A row with scope "individuell" gets 1, another existing
  // row -1, and a button below the last row 0. With 10 rows scrolled by 5, buttons 0 to 4 face
  // rows 5 to 9 and buttons 5 to 7 get 0.
  const int table = g_table.table[t];
  const int length = Inquire_Tabel_Length(table), scroll = Inquire_Tabel_Scroll(table);
  for (int k = 0; k < kRows; ++k) {
    const int r = scroll + k;
    int activity = 0;
    if (r < length) activity = SelectMenue_Text_Index(table, Columns(t).scope, r) == 2 ? 1 : -1;
    Change_Activity_PS(g_table.buttons[t][k], activity);
  }
}

int Add_Edit_Button(int x, int y, int id) {
  const int b = Add_Single_Button_to_PS(x, y, id, 0, 0, &kEditFace, 0);
  Change_Action_State_PS(b, 0);
  Reset_Button_Frame(b);
  return b;
}

// The hidden column of packed scopes, 60 pixels left of the sheet.
int Add_Code_Column(int table, int x0, const Oli_Props* standard) {
  // The packed standard is the default value, so a new row starts with a complete scope. A double
  // holds these small integers exactly, and the cast back loses nothing.
  return Add_Doub_Column_to_Tabel(table, x0 - 60, "%1.0f", 1, Pack_Oli_Props(standard));
}

// Copies the points into the sheet tables column by column. Each column of a table gets the same
// number of values, so that index r means the same point in all of them.
void Fill_Tables(const Detail_Points& points) {
  const int nodes = g_table.table[0], members = g_table.table[1];
  std::vector<double> number, distance, code;
  std::vector<const char*> scope, from;
  for (const Detail_Node_Point& p : points.nodes) {
    number.push_back(p.node);
    // A kind outside 0 to 2 is shown as "standard" and, after OK, is also stored as that.
    scope.push_back(kScopes[p.kind >= 0 && p.kind <= 2 ? p.kind : 1]);
    code.push_back(Pack_Oli_Props(&p.settings));
  }
  const int n = static_cast<int>(number.size());
  Fill_Doub_Column_of_Tabel(nodes, kNodeColumns.number, number.data(), n);
  Fill_Text_Column_of_Tabel(nodes, kNodeColumns.scope, scope.data(), n);
  Fill_Doub_Column_of_Tabel(nodes, kNodeColumns.code, code.data(), n);
  // The vectors are used again for the member points; without clearing, the node rows would come
  // first in the member table.
  number.clear();
  scope.clear();
  code.clear();
  for (const Detail_Member_Point& p : points.members) {
    number.push_back(p.member);
    distance.push_back(p.s);
    from.push_back(kFrom[p.from_end ? 1 : 0]);
    scope.push_back(kScopes[p.kind >= 0 && p.kind <= 2 ? p.kind : 1]);
    code.push_back(Pack_Oli_Props(&p.settings));
  }
  const int m = static_cast<int>(number.size());
  Fill_Doub_Column_of_Tabel(members, kMemberColumns.number, number.data(), m);
  Fill_Doub_Column_of_Tabel(members, kMemberColumns.distance, distance.data(), m);
  Fill_Text_Column_of_Tabel(members, kMemberColumns.from, from.data(), m);
  Fill_Text_Column_of_Tabel(members, kMemberColumns.scope, scope.data(), m);
  Fill_Doub_Column_of_Tabel(members, kMemberColumns.code, code.data(), m);
}

std::vector<double> Column_Values(int table, int column) {
  std::vector<double> values(static_cast<size_t>(Inquire_Tabel_Length(table)));
  Get_Doub_Column_of_Tabel(table, column, values.data(), static_cast<int>(values.size()));
  return values;
}

// A scope or from-text index of the row; fallback when it is none of them.
int Index_Or(int table, int column, int row, int fallback) {
  // The text lookup gives a negative index when the cell holds none of the menu texts.
  const int i = SelectMenue_Text_Index(table, column, row);
  return i < 0 ? fallback : i;
}

// Reverse of Fill_Tables: one point for each row, in row order, whatever its number. Whether the
// node or member exists is left to Check_Detail_Points. It reads the live sheet tables, so it must
// run before the sheet is undefined.
Detail_Points Points_Of_Tables() {
  Detail_Points points;
  const int nodes = g_table.table[0], members = g_table.table[1];
  const std::vector<double> node_numbers = Column_Values(nodes, kNodeColumns.number);
  const std::vector<double> node_codes = Column_Values(nodes, kNodeColumns.code);
  for (size_t r = 0; r < node_numbers.size(); ++r) {
    Detail_Node_Point p;
    p.node = static_cast<int>(node_numbers[r]);
    p.kind = Index_Or(nodes, kNodeColumns.scope, static_cast<int>(r), kScopeStandard);
    // Unpacked for each kind, not just for "individuell", so a row switched to "standard" keeps
    // its own settings for a later switch back.
    Unpack_Oli_Props(&p.settings, static_cast<int>(node_codes[r]));
    points.nodes.push_back(p);
  }
  const std::vector<double> numbers = Column_Values(members, kMemberColumns.number);
  const std::vector<double> distances = Column_Values(members, kMemberColumns.distance);
  const std::vector<double> codes = Column_Values(members, kMemberColumns.code);
  for (size_t r = 0; r < numbers.size(); ++r) {
    Detail_Member_Point p;
    p.member = static_cast<int>(numbers[r]);
    p.s = distances[r];
    p.from_end = Index_Or(members, kMemberColumns.from, static_cast<int>(r), 0);
    p.kind = Index_Or(members, kMemberColumns.scope, static_cast<int>(r), kScopeStandard);
    Unpack_Oli_Props(&p.settings, static_cast<int>(codes[r]));
    points.members.push_back(p);
  }
  return points;
}

// The edit button in row k of table t: the row's own scope.
void Edit_Row_Scope(int t, int k) {
  const int table = g_table.table[t];
  const Table_Layout& c = Columns(t);
  // The button knows only its place on screen. With the table scrolled by 3, button 106 has k 5
  // and means row 8.
  const int r = Inquire_Tabel_Scroll(table) + k;
  // Guards the column indexing below: a table shorter than eight rows leaves buttons without a
  // row.
  if (r >= Inquire_Tabel_Length(table)) {
    Init_Message();
    Fill_Message("Der Editierbutton hat keine");
    Fill_Message("korrespondierende Tabellenzeile!");
    Draw_Message();
    return;
  }
  std::vector<double> codes = Column_Values(table, c.code);
  Oli_Props props;
  Unpack_Oli_Props(&props, static_cast<int>(codes[static_cast<size_t>(r)]));
  const int number = static_cast<int>(Column_Values(table, c.number)[static_cast<size_t>(r)]);
  // Node rows have no distance or reference end, so zeros go in their place; a member row passes
  // both along with its number.
  const int done = t == 0 ? Edit_Oli_Props(1, &props, number, 0.0, 0)
                          : Edit_Oli_Props(2, &props, number, Column_Values(table, c.distance)[static_cast<size_t>(r)],
                                           Index_Or(table, c.from, r, 0));
  // Any other result leaves the code column as it was, which drops the changes made to props.
  if (done != 1) return;
  codes[static_cast<size_t>(r)] = Pack_Oli_Props(&props);
  Fill_Doub_Column_of_Tabel(table, c.code, codes.data(), static_cast<int>(codes.size()));
}

// Switches the sheet to the tab in g_table.tab; x and y are the sheet's upper left corner. The
// other table and its buttons are turned off first, because both tabs share the same area.
void Show_Tab(int x, int y) {
  auto text = [&](int px, int py, const char* s) { Draw_Funny_Text_to_PS(x + px, y + py, s, kFont, 2); };
  text(225, 57, "\"standard\"-Umfangseinstellungen");
  const int shown = g_table.tab == 1 ? 0 : 1, hidden = 1 - shown;
  Set_Activity_of_Tabel(g_table.table[hidden], 0);
  for (int b : g_table.buttons[hidden]) Change_Activity_PS(b, 0);
  if (shown == 0) {
    text(41, 99, "KnotenNr.");
    text(67, 113, "-");
    text(139, 99, "Umfang");
    text(158, 113, "-");
    Re_Check_Tabel(g_table.table[0]);
    // The strip of this tab's edit buttons: they start at x + 226, and the eighth one at y + 125 +
    // 98 still lies inside.
    Draw_Funny_Area_to_PS(1, x + 221, y + 121, x + 266, y + 242, 0);
  } else {
    text(35, 99, "StabNr.");
    text(54, 114, "-");
    text(100, 99, "Abstand");
    text(120, 114, "m");
    text(183, 99, "gemessen vom");
    text(222, 114, "-");
    text(323, 99, "Umfang");
    text(342, 114, "-");
    Re_Check_Tabel(g_table.table[1]);
    Draw_Funny_Area_to_PS(1, x + 404, y + 121, x + 449, y + 242, 0);
  }
  // Comes after the strip is drawn, so that the buttons are set on top of it and match the rows
  // now visible.
  Set_Button_Activity(shown);
}

}  // namespace

// Polling function of both tables: it ignores its argument and goes by the current tab. It keeps
// the buttons in step when a table is scrolled, gets longer or shorter, or has a scope changed.
void Update_Detail_Edit_Buttons(PS_Tabel_Poll*) { Set_Button_Activity(g_table.tab == 1 ? 0 : 1); }

// Gives 1 whether the sheet was left with OK or cancelled.
int Open_Detail_Points_Table() {
  Edit_Detail_Points_Table();
  return 1;
}

void Edit_Detail_Points_Table() {
  (void)kRegistered;
  if (g_table.centre_x < 0) {
    g_table.centre_x = NPIXEL_X / 2;
    g_table.centre_y = NPIXEL_Y / 2;
  }
  int x1 = g_table.centre_x - kHalfWidth, y1 = g_table.centre_y - kHalfHeight;
  int x2 = g_table.centre_x + kHalfWidth, y2 = g_table.centre_y + kHalfHeight - 1;
  // The check may shift the corners, so the centre is derived again from the corrected ones. A
  // centre of 512, 384 gives corners 275, 229 and 749, 538.
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  g_table.centre_x = x1 + kHalfWidth;
  g_table.centre_y = y1 + kHalfHeight;
  const int x = x1, y = y1;

  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Detailnachweispunkte", 40, 1);
  Draw_Funny_Text_to_PS(x + 36, y + 60, "Knoten", kFont, 2);
  Draw_Funny_Text_to_PS(x + 119, y + 60, "Stabpunkte", kFont, 2);
  const int reg = Add_Register_to_PS(x + 13, y + 46, x + 461, y + 261, y + 70);
  Add_Member_to_Register(reg, kTabNodes, x + 13, x + 102);
  Add_Member_to_Register(reg, kTabMembers, x + 103, x + 202);
  Set_Selected_Register_Member(reg, g_table.tab == 1 ? kTabNodes : kTabMembers);

  const int cancel = Add_Single_Button_to_PS(x + 14, y + 281, kCancel, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x + 436, y + 281, kOk, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Add_Help_to_PS(x + 225, y + 281, "SPECIALPOINTS");
  const int standard = Add_Edit_Button(x + 428, y + 47, kStandard);

  // New rows take the standard scopes as they are now, for this opening.
  const int nodes = g_table.table[0] = Add_Tabel_to_PS(x + 41, y + 121, kRows, -1);
  Add_Doub_Column_to_Tabel(nodes, x + 41, "%5.0f", 5, 0.0);
  const int node_scope = Add_Text_Column_to_Tabel(nodes, x + 108, 11);
  Connect_SelectMenue_to_TabelColumn(nodes, node_scope, kScopes, 3);
  Set_Text_Column_Defaultstring(nodes, node_scope, kScopes[1]);
  Add_Code_Column(nodes, x, Oli_Props_Node_Standard());
  // The 14 pixel step must equal the row height of the table, or the buttons drift away from their
  // rows.
  for (int k = 0; k < kRows; ++k) g_table.buttons[0][k] = Add_Edit_Button(x + 226, y + 125 + 14 * k, kNodeButtons + k);

  const int members = g_table.table[1] = Add_Tabel_to_PS(x + 28, y + 121, kRows, -1);
  Add_Doub_Column_to_Tabel(members, x + 28, "%5.0f", 5, 0.0);
  Add_Doub_Column_to_Tabel(members, x + 92, "%6.3f", 6, 0.0);
  const int from = Add_Text_Column_to_Tabel(members, x + 164, 13);
  Connect_SelectMenue_to_TabelColumn(members, from, kFrom, 2);
  // A new row measures from the start node; its text is one of the menu's, so it reads back as
  // from_end 0.
  Set_Text_Column_Defaultstring(members, from, kFrom[0]);
  const int member_scope = Add_Text_Column_to_Tabel(members, x + 292, 11);
  Connect_SelectMenue_to_TabelColumn(members, member_scope, kScopes, 3);
  Set_Text_Column_Defaultstring(members, member_scope, kScopes[1]);
  Add_Code_Column(members, x, Oli_Props_Member_Standard());
  for (int k = 0; k < kRows; ++k)
    g_table.buttons[1][k] = Add_Edit_Button(x + 409, y + 125 + 14 * k, kMemberButtons + k);
  // Both tables stay off until Show_Tab turns on the one belonging to the current tab.
  Set_Activity_of_Tabel(nodes, 0);
  Set_Activity_of_Tabel(members, 0);

  Fill_Tables(Detail_Point_Tables());
  msStCu(x + 22, y + 289);
  Move_Mouse_Cursor_to_Button_of_PS(cancel);
  Activate_Prop_Sheet();
  Change_Activity_PS(standard, 1);
  Show_Tab(x, y);
  // Installed only now, when the tables are filled and g_table holds the buttons that the function
  // changes.
  Set_Tabel_Polling_InfoFunc(nodes, Update_Detail_Edit_Buttons);
  Set_Tabel_Polling_InfoFunc(members, Update_Detail_Edit_Buttons);

  int id;
  // The sheet ends with OK, cancel or 0; other ids are handled here and the loop goes on.
  while ((id = Edit_Prop_Sheet()) != kOk && id != kCancel && id != 0) {
    if (id == kStandard) {
      Edit_Oli_Props(0, nullptr, 0, 0.0, 0);
    } else if (id >= kNodeButtons && id < kNodeButtons + kRows) {
      Edit_Row_Scope(0, id - kNodeButtons);
    } else if (id >= kMemberButtons && id < kMemberButtons + kRows) {
      Edit_Row_Scope(1, id - kMemberButtons);
    } else if (id == kTabNodes || id == kTabMembers) {
      g_table.tab = id == kTabNodes ? 1 : 2;
      Show_Tab(x, y);
    }
  }
  if (id == kOk) {
    // The rows are collected completely before the old tables are freed. On cancel or 0 this is
    // skipped and the process's tables stay as they were.
    Detail_Points points = Points_Of_Tables();
    Free_Detail_Points();
    Detail_Point_Tables() = std::move(points);
  }
  int dx = 0, dy = 0;
  // Asked while the sheet still exists: how far it was moved, added to the centre so that the next
  // opening appears there.
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  g_table.centre_x += dx;
  g_table.centre_y += dy;
  // Taken off before the sheet goes, so that no polling call reaches tables that are already gone.
  Set_Tabel_Polling_InfoFunc(nodes, nullptr);
  Set_Tabel_Polling_InfoFunc(members, nullptr);
  Undefine_Prop_Sheet();
  g_table.table[0] = g_table.table[1] = -1;
}
