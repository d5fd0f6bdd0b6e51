// The spring tabs of the section editor, the event positions of its optical
// control and the info text that sums the section up.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "bexacalc/beambond.h"
#include "bexacalc/beammember.h"
#include "platform/canvas.h"
#include "platform/infotext.h"
#include "vank/editbeam_intern.h"
#include "vank/vankbeam.h"
#include "vuklib/tableslot.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

using namespace editbeam_intern;

namespace {

// Holds the springs of the edited section as rows of two table slots and writes the info text
// about the member. The initialiser turns the member's springs into row records, and the row
// callbacks draw input fields bound to those records, so what is typed lands in the table and not
// in the member. The event positions are gathered from the same rows, and the stepping function
// picks the next stop from them. The info text reads the member itself, and its blocks share one
// buffer for number texts. The tables must be initialised before a tab shows rows, and freeing
// them ends the life of the records.
constexpr int kFtFont = 0x1000;

// One row of the point spring table, in the units shown to the engineer: position in m from the
// section's start, dy and dz in cm, winkel in degrees. art counts from 0 as the list field does,
// one less than the type in the member's item.
struct Punktfeder_Zeile {
  int32_t y_bezug, z_bezug, art;
  double position, dy, dz, konstante, winkel;
};

// One row of the line spring table. anfang and ende are both measured in m from the section's
// start, unlike the member's item, which measures its end from the other side. The suffixes _a and
// _e separate the references at the two ends; konstante and winkel exist once for the whole
// spring.
struct Linienfeder_Zeile {
  int32_t y_bezug_a, z_bezug_a, y_bezug_e, z_bezug_e, art, veraenderlich;
  double dy_a, dz_a, dy_e, dz_e, anfang, ende, konstante, winkel;
};

// The list index is stored unchanged as the member's reference kind, so the order of the entries
// must not change.
const View_Area_List_Entry kYBezug[4] = {{0, "Nullpunkt"}, {0, "rechts"}, {0, "links"}, {0, "Schwerpkt."}};
const View_Area_List_Entry kZBezug[4] = {{0, "Nullpunkt"}, {0, "oben"}, {0, "unten"}, {0, "Schwerpkt."}};
const View_Area_List_Entry kArt[4] = {{0, "x-Feder"}, {0, "y-Feder"}, {0, "z-Feder"}, {0, "Drehfeder"}};

// Slot of the point springs at 0 and of the line springs at 1; -1 means there is no table. Callers
// number them 1 and 2, hence the which - 1 below.
int g_feder_table[2] = {-1, -1};

// Table callback that answers draw requests only; other modes and a null record do nothing. The
// fields receive the addresses of the record's members, so the record has to stay valid as long as
// the fields are in the area.
int Punktfeder_Row(int mode, int area, int x, int y, void* record) {
  if (mode != kTableRowDraw || !record) return 0;
  auto* r = static_cast<Punktfeder_Zeile*>(record);
  View_Area_Add_Number_Field(area, x + 20, y + 15, &r->position, "%6.2f", kFtFont, BLACK_CI, Aktiv());
  View_Area_Add_List_Field(area, x + 90, y + 15, kYBezug, kFtFont, 7, 4, &r->y_bezug, Aktiv());
  View_Area_Add_Text(area, x + 170, y + 15, "+", kFtFont, BLACK_CI, 0);
  View_Area_Add_Number_Field(area, x + 180, y + 15, &r->dy, "%6.2f", kFtFont, BLACK_CI, Aktiv());
  View_Area_Add_Text(area, x + 240, y + 15, "cm", kFtFont, BLACK_CI, 0);
  View_Area_Add_List_Field(area, x + 90, y + 35, kZBezug, kFtFont, 7, 4, &r->z_bezug, Aktiv());
  View_Area_Add_Text(area, x + 170, y + 35, "+", kFtFont, BLACK_CI, 0);
  View_Area_Add_Number_Field(area, x + 180, y + 35, &r->dz, "%6.2f", kFtFont, BLACK_CI, Aktiv());
  View_Area_Add_Text(area, x + 240, y + 35, "cm", kFtFont, BLACK_CI, 0);
  View_Area_Add_List_Field(area, x + 280, y + 15, kArt, kFtFont, 9, 4, &r->art, Aktiv());
  View_Area_Add_Number_Field(area, x + 280, y + 35, &r->konstante, "%9.2f", kFtFont, BLACK_CI, Aktiv());
  View_Area_Add_Number_Field(area, x + 400, y + 15, &r->winkel, "%6.2f", kFtFont, BLACK_CI, Aktiv());
  View_Area_Add_Line(area, x + 85, y + 2, x + 85, y + 50, BLACK_CI);
  View_Area_Add_Line(area, x + 275, y + 2, x + 275, y + 50, BLACK_CI);
  return 0;
}

// Works like the point spring callback, with a background bitmap and a second set of references
// for the upper end.
int Linienfeder_Row(int mode, int area, int x, int y, void* record) {
  if (mode != kTableRowDraw || !record) return 0;
  auto* r = static_cast<Linienfeder_Zeile*>(record);
  View_Area_Add_Bitmap(area, "edt_linf_row.bmp", x, y, x + 600, y + 86, -1);
  View_Area_Add_Number_Field(area, x + 20, y + 15, &r->anfang, "%6.2f", kFtFont, BLACK_CI, Aktiv());
  View_Area_Add_Number_Field(area, x + 20, y + 35, &r->ende, "%6.2f", kFtFont, BLACK_CI, Aktiv());
  auto Bezug = [&](int bx, int32_t* yb, double* dy, int32_t* zb, double* dz, int32_t* activity) {
    View_Area_Add_List_Field(area, bx, y + 15, kYBezug, kFtFont, 7, 4, yb, activity);
    View_Area_Add_Number_Field(area, bx + 90, y + 15, dy, "%6.2f", kFtFont, BLACK_CI, activity);
    View_Area_Add_List_Field(area, bx, y + 35, kZBezug, kFtFont, 7, 4, zb, activity);
    View_Area_Add_Number_Field(area, bx + 90, y + 35, dz, "%6.2f", kFtFont, BLACK_CI, activity);
  };
  Bezug(x + 90, &r->y_bezug_a, &r->dy_a, &r->z_bezug_a, &r->dz_a, Aktiv());
  // The end references accept input only while the row is marked variable. The choice is made at
  // drawing time, so a changed tick takes effect with the next drawing of the row.
  Bezug(x + 260, &r->y_bezug_e, &r->dy_e, &r->z_bezug_e, &r->dz_e, r->veraenderlich ? Aktiv() : Fest());
  View_Area_Add_Check_Box(area, x + 430, y + 15, nullptr, kFtFont, BLACK_CI, &r->veraenderlich, Aktiv());
  View_Area_Add_List_Field(area, x + 90, y + 60, kArt, kFtFont, 9, 4, &r->art, Aktiv());
  View_Area_Add_Number_Field(area, x + 200, y + 60, &r->konstante, "%9.2f", kFtFont, BLACK_CI, Aktiv());
  View_Area_Add_Number_Field(area, x + 320, y + 60, &r->winkel, "%6.2f", kFtFont, BLACK_CI, Aktiv());
  // The product is formed before the halving, so the separators stand 85 pixels apart, at x + 85,
  // 170, 255 and 340.
  for (int k = 0; k < 4; ++k) View_Area_Add_Line(area, x + 85 + 170 * k / 2, y + 2, x + 85 + 170 * k / 2, y + 84, BLACK_CI);
  return 0;
}

// The number texts of the info text: the frame installs the output list's
// rotating slots; without them plain printf.
struct Editbeam_Number_Texts {
  void (*set_buffer)(char* buffer, int size) = nullptr;
  const char* (*text)(double value, int decimals) = nullptr;
  // Counts the guards alive; only the change between 0 and 1 hands the buffer over or takes it
  // back.
  int depth = 0;  // nested info blocks share the outermost block's buffer
  // Ten slots of 20 characters, the layout promised to set_buffer.
  char slots[200] = {};
};
Editbeam_Number_Texts g_editbeam_number_texts;

// Gives the slots a buffer of ten texts for one info block and takes it
// back at its end.
class Editbeam_Number_Buffer_Guard {
 public:
  // An inner block only raises the depth: when the section info calls the shift info, depth goes
  // from 1 to 2 and back, and the outer block keeps its buffer.
  Editbeam_Number_Buffer_Guard() {
    Editbeam_Number_Texts& n = g_editbeam_number_texts;
    if (n.depth++ == 0 && n.set_buffer) n.set_buffer(n.slots, static_cast<int>(sizeof n.slots));
  }
  ~Editbeam_Number_Buffer_Guard() {
    Editbeam_Number_Texts& n = g_editbeam_number_texts;
    if (--n.depth == 0 && n.set_buffer) n.set_buffer(nullptr, 0);
  }
  // A copy would lower the depth a second time and withdraw the buffer too early.
  Editbeam_Number_Buffer_Guard(const Editbeam_Number_Buffer_Guard&) = delete;
  Editbeam_Number_Buffer_Guard& operator=(const Editbeam_Number_Buffer_Guard&) = delete;
};

// A number of the info text with the given decimals.
std::string Format_Number_Text(double v, int decimals) {
  if (g_editbeam_number_texts.text) return g_editbeam_number_texts.text(v, decimals);
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", decimals, v);
  return b;
}

}  // namespace

namespace editbeam_intern {

// Builds both tables anew and fills them from the member's attachment. Old tables are released
// first, so a repeated call does not leave slots behind. Without a member or an attachment the
// tables still exist, empty, and rows can be appended.
void Init_Feder_Tables(int area5, int area6, const BeamMember* member, double h) {
  Free_Feder_Tables();
  g_feder_table[0] = Table_Slot_Create(area5, 40, 10, 550, 52, sizeof(Punktfeder_Zeile), Punktfeder_Row);
  g_feder_table[1] = Table_Slot_Create(area6, 40, 10, 630, 86, sizeof(Linienfeder_Zeile), Linienfeder_Row);
  for (int t : g_feder_table) {
    // A slot that could not be created stays negative and gets no options.
    if (t < 0) continue;
    Table_Slot_Set_Option(t, kTableDeleteButtons, 500, 2);
    Table_Slot_Set_Option(t, kTableDuplicateButtons, 520, 2);
    Table_Slot_Set_Option(t, kTableAppendButton, 20, 2);
    Table_Slot_Set_Option(t, kTableRowNumbers, 0, 15);
  }
  const BeamBond* b = member ? member->attachment : nullptr;
  if (!b) return;
  // The number of springs is not asked for; the first null item ends the loop.
  for (int i = 0;; ++i) {
    const Punktfeder_Item* it = Get_BeamBond_Punktfeder(member, i);
    if (!it) break;
    Punktfeder_Zeile r{};
    r.y_bezug = it->group.kind_y;
    r.z_bezug = it->group.kind_z;
    // Types 1 to 4 become list indices 0 to 3. Values outside are drawn to the nearest end, so
    // type 0 gives 0 and type 7 gives 3, and the index stays inside kArt.
    r.art = std::clamp(it->type - 1, 0, 3);
    // The item holds a fraction of the height: with h = 3 m, position 0.5 becomes 1.5 m. The rows
    // therefore belong to the h passed here.
    r.position = h * it->group.position;
    r.dy = it->group.y;
    r.dz = it->group.z;
    r.konstante = it->group.value;
    r.winkel = it->group.angle * 180.0 / std::numbers::pi;
    Table_Slot_Append_Row(g_feder_table[0], &r);
  }
  for (int i = 0;; ++i) {
    const Bettung_Item* it = Get_BeamBond_Bettung(member, i);
    if (!it) break;
    Linienfeder_Zeile r{};
    r.y_bezug_a = it->start.kind_y;
    r.z_bezug_a = it->start.kind_z;
    r.y_bezug_e = it->end.kind_y;
    r.z_bezug_e = it->end.kind_z;
    r.art = std::clamp(it->type - 1, 0, 3);
    r.dy_a = it->start.y;
    r.dz_a = it->start.z;
    r.dy_e = it->end.y;
    r.dz_e = it->end.z;
    // The mark is derived, not read from the item: one differing reference or offset between the
    // two ends sets it. The comparison is exact, without a tolerance.
    r.veraenderlich = (r.y_bezug_a != r.y_bezug_e || r.z_bezug_a != r.z_bezug_e || r.dy_a != r.dy_e || r.dz_a != r.dz_e);
    r.anfang = h * it->start.position;
    // The end fraction counts back from the upper end. With h = 3 m and 0.25 at both ends, the
    // spring runs from 0.75 m to 2.25 m.
    r.ende = h * (1.0 - it->end.position);
    r.konstante = it->start.value;
    r.winkel = it->start.angle * 180.0 / std::numbers::pi;
    Table_Slot_Append_Row(g_feder_table[1], &r);
  }
}

// which must be 1 or 2, because it indexes the table array unchecked. The area is cleared before
// the head bitmap and the rows are added again; without a table only the head appears.
void Show_Feder_Tab(int area, int which) {
  View_Area_Clear(area);
  View_Area_Add_Bitmap(area, which == 1 ? "edt_pktf.bmp" : "edt_linf.bmp", 10, 0, which == 1 ? 550 : 630, 38, -1);
  if (g_feder_table[which - 1] >= 0) Table_Slot_Draw(g_feder_table[which - 1]);
  View_Area_Refresh(area);
}

// The slot number for 1 or 2, and -1 for another number or a table that does not exist.
int Feder_Table(int which) { return which == 1 || which == 2 ? g_feder_table[which - 1] : -1; }

// Resets each entry to -1, so calling it twice, or before the first initialisation, does nothing.
void Free_Feder_Tables() {
  for (int& t : g_feder_table) {
    if (t >= 0) Table_Slot_Free(t);
    t = -1;
  }
}

// Collects from the table rows, so edits count before they reach the member. The result is
// unsorted and may hold duplicates, which the stepping function tolerates: point positions first,
// then start and end of each line spring.
std::vector<double> Feder_Event_Positions() {
  std::vector<double> events;
  if (g_feder_table[0] >= 0)
    for (void* p = Table_Slot_First_Row(g_feder_table[0]); p; p = Table_Slot_Next_Row(g_feder_table[0]))
      events.push_back(static_cast<Punktfeder_Zeile*>(p)->position);
  if (g_feder_table[1] >= 0)
    for (void* p = Table_Slot_First_Row(g_feder_table[1]); p; p = Table_Slot_Next_Row(g_feder_table[1])) {
      events.push_back(static_cast<Linienfeder_Zeile*>(p)->anfang);
      events.push_back(static_cast<Linienfeder_Zeile*>(p)->ende);
    }
  return events;
}

}  // namespace editbeam_intern

// One pass without sorting. With events 0.5 and 2, p = 1 and h = 3, back gives 0.5 and forward
// gives 2. The comparisons with p are strict, so a step from 2 moves on to 3 instead of staying at
// 2. Events at or below 0, or at or above the upper limit, are never chosen themselves. A
// direction of 0 counts as forward.
double Movie_Event_Position(const std::vector<double>& events, double p, double h, int direction) {
  if (direction < 0) {
    double best = 0.0;
    for (double e : events)
      if (e < p && e > best) best = e;
    return best;
  }
  double best = h > 0.0 ? h : 1.0;
  for (double e : events)
    if (e > p && e < best) best = e;
  return best;
}

// kinds, offsets and shifts hold two values each, y first and z second, and must not be null. One
// row per direction names the reference, the offset and the resulting shift in cm; suffix may be
// null.
void Add_Verschiebung_Info(InfoText* info, const char* suffix, const int* kinds, const double* offsets,
                           const double* shifts, double angle) {
  if (!info) return;
  const Editbeam_Number_Buffer_Guard number_buffer;
  static const char* const kY[5] = {"Nullpunkt", "rechter Rand", "linker Rand", "Schwerpunkt", "Schubmittelpunkt"};
  static const char* const kZ[5] = {"Nullpunkt", "oberer Rand", "unterer Rand", "Schwerpunkt", "Schubmittelpunkt"};
  char row[300];
  std::snprintf(row, sizeof row, "\316bVERSCHIEBUNG IN DER XY-EBENE%s\316r", suffix ? suffix : "");
  addInfoTextRow(info, row, 0);
  for (int k = 0; k < 2; ++k) {
    // A kind outside 0 to 4 is printed as question marks instead of reading past the name table.
    const char* name = kinds[k] >= 0 && kinds[k] <= 4 ? (k == 0 ? kY : kZ)[kinds[k]] : "?????";
    const char* dir = k == 0 ? "y" : "z";
    // Without an offset the row leaves out the "+ 0.00 cm" term. Otherwise the sign is printed
    // apart from the absolute value, so -2.5 reads "- 2.50".
    if (offsets[k] == 0.0)
      std::snprintf(row, sizeof row, "%s-Richtung:  %s  %s  %s%s = %s cm", dir, name, "\210", "\243", dir,
                    Format_Number_Text(shifts[k], 2).c_str());
    else
      std::snprintf(row, sizeof row, "%s-Richtung:  %s %c %s cm  %s  %s%s = %s cm", dir, name,
                    offsets[k] < 0 ? '-' : '+', Format_Number_Text(std::fabs(offsets[k]), 2).c_str(), "\210", "\243",
                    dir, Format_Number_Text(shifts[k], 2).c_str());
    addInfoTextRow(info, row, 0);
  }
  if (angle != 0.0) {
    // Turns the y and z shifts into the X and Y components of the rotated member. At 90° shifts of
    // 3 and 1 give X = 3 and Y = -1. The row is left out when the angle is exactly 0.
    const double x = std::sin(angle) * shifts[0] + std::cos(angle) * shifts[1];
    const double y = std::cos(angle) * shifts[0] - std::sin(angle) * shifts[1];
    std::snprintf(row, sizeof row, "XY-Richtung:  %s = %s °  %s  %sX = %s cm, %sY = %s cm", "\332",
                  Format_Number_Text(angle * 180.0 / std::numbers::pi, 2).c_str(), "\210", "\243",
                  Format_Number_Text(x, 2).c_str(), "\243", Format_Number_Text(y, 2).c_str());
    addInfoTextRow(info, row, 0);
  }
}

void Add_Querschnittswerte_Info(InfoText* info, const MemberProps* p) {
  if (!info || !p) return;
  const Editbeam_Number_Buffer_Guard number_buffer;
  char row[300];
  addInfoTextRow(info, "Abmessungen", 0);
  std::snprintf(row, sizeof row,
                "y\316\\min\316r = %s cm,  y\316\\max\316r = %s cm,  z\316\\min\316r = %s cm,  z\316\\max\316r = %s cm",
                Format_Number_Text(p->y_min, 2).c_str(), Format_Number_Text(p->y_max, 2).c_str(),
                Format_Number_Text(p->z_min, 2).c_str(), Format_Number_Text(p->z_max, 2).c_str());
  addInfoTextRow(info, row, 0);
  std::snprintf(row, sizeof row, "A = %s cm\316/2\316r,  b\316\\y\316r = %s cm,  b\316\\z\316r = %s cm",
                Format_Number_Text(p->area, 2).c_str(), Format_Number_Text(p->y_max - p->y_min, 2).c_str(),
                Format_Number_Text(p->z_max - p->z_min, 2).c_str());
  addInfoTextRow(info, row, 0);
  addInfoTextRow(info, "Schwerpunkt und Trägheitsmomente", 0);
  const double alpha = p->alpha * 180.0 / std::numbers::pi;
  std::snprintf(row, sizeof row, "y\316\\S\316r = %s cm,  z\316\\S\316r = %s cm,  %s = %s °",
                Format_Number_Text(p->ys, 2).c_str(), Format_Number_Text(p->zs, 2).c_str(), "\272",
                Format_Number_Text(alpha, 2).c_str());
  addInfoTextRow(info, row, 0);
  // alpha is already in degrees here, so the limit is a millionth of a degree; below it the row
  // with Iyy, Izz and Iyz is left out.
  if (std::fabs(alpha) >= 1e-6) {
    std::snprintf(
        row, sizeof row,
        "I\316\\yy\316r = %s cm\316/4\316r,  I\316\\zz\316r = %s cm\316/4\316r,  I\316\\yz\316r = %s cm\316/4\316r",
        Format_Number_Text(p->iyy, 2).c_str(), Format_Number_Text(p->izz, 2).c_str(),
        Format_Number_Text(p->iyz, 2).c_str());
    addInfoTextRow(info, row, 0);
  }
  std::snprintf(row, sizeof row, "I\316\\%s\316r = %s cm\316/4\316r,  I\316\\%s\316r = %s cm\316/4\316r", "\301",
                Format_Number_Text(p->i1, 2).c_str(), "\323", Format_Number_Text(p->i2, 2).c_str());
  addInfoTextRow(info, row, 0);
}

// Composes the blocks in a fixed order: position, shifts, cross-section, reinforcement, then the
// member's own lines. The height comes from h and not from request->length, which only receives
// the confirmed value. A null request drops the section heading.
void Fill_Abschnitt_Info(InfoText* info, const BeamMember* m, const AbschnittEditRequest* request, double h) {
  if (!info || !m) return;
  const Editbeam_Number_Buffer_Guard number_buffer;
  char row[300];
  const double ea = m->start_ecc[0], ee = m->end_ecc[0];
  if (request && (request->flags & 1)) {
    std::snprintf(row, sizeof row, "\316bABSCHNITT %d\316r", request->number);
    addInfoTextRow(info, row, 0);
    // With start = 3 m and h = 2.5 m the row shows 3.000, 5.500 and 2.500.
    std::snprintf(row, sizeof row, "x\316\\u\316r = %s m,  x\316\\o\316r = %s m,  l = %s m",
                  Format_Number_Text(request->start, 3).c_str(), Format_Number_Text(request->start + h, 3).c_str(),
                  Format_Number_Text(h, 3).c_str());
    addInfoTextRow(info, row, 0);
    if (ea != 0.0 || ee != 0.0) {
      std::snprintf(row, sizeof row, ",  %sx\316\\a\316r = %s cm,  %sx\316\\e\316r = %s cm", "\243",
                    Format_Number_Text(ea, 2).c_str(), "\243", Format_Number_Text(ee, 2).c_str());
      // Continues the row just written, hence the leading comma; without a section heading the
      // same values get a heading and a row of their own.
      appendInfoText(info, row);
    }
  } else if (ea != 0.0 || ee != 0.0) {
    addInfoTextRow(info, "\316bEXZENTRIZITÄT IN X-RICHTUNG\316r", 0);
    std::snprintf(row, sizeof row, "%sx\316\\a\316r = %s cm,  %sx\316\\e\316r = %s cm", "\243",
                  Format_Number_Text(ea, 2).c_str(), "\243", Format_Number_Text(ee, 2).c_str());
    addInfoTextRow(info, row, 0);
  }
  // The eccentricities hold x at index 0, so y and z are taken from 1 and 2, while the kinds start
  // directly with y.
  const int ka[2] = {m->start_kinds[0], m->start_kinds[1]}, ke[2] = {m->end_kinds[0], m->end_kinds[1]};
  const double oa[2] = {m->start_ecc[1], m->start_ecc[2]}, oe[2] = {m->end_ecc[1], m->end_ecc[2]};
  const double sa[2] = {m->eff_start_ecc[1], m->eff_start_ecc[2]}, se[2] = {m->eff_end_ecc[1], m->eff_end_ecc[2]};
  // Every value the shift block prints for an end takes part in this comparison, so a single block
  // appears only when both ends would read the same.
  if (ka[0] != ke[0] || ka[1] != ke[1] || oa[0] != oe[0] || oa[1] != oe[1] || sa[0] != se[0] || sa[1] != se[1]) {
    Add_Verschiebung_Info(info, " (unteres Abschnittsende)", ka, oa, sa, m->angle);
    Add_Verschiebung_Info(info, " (oberes Abschnittsende) ", ke, oe, se, m->angle);
  } else {
    Add_Verschiebung_Info(info, "", ka, oa, sa, m->angle);
  }
  if (m->data) {
    const AbschnittQuerschnitt& q = m->data->querschnitt;
    addInfoTextRow(info, "\316bQUERSCHNITT", 0);
    static const char* const kArten[4] = {"Rechteck", "Kreis", "Kreisring", "KX-Liro"};
    const int kind = q.kind == kQuerschnittRechteck    ? 0
                     : q.kind == kQuerschnittKreis     ? 1
                     : q.kind == kQuerschnittKreisring ? 2
                                                       : 3;
    addInfoTextRow(info, kArten[kind], 0);
    addInfoTextRow(info, q.tapered ? "\316bQUERSCHNITTSWERTE (unteres Abschnittsende)" : "\316bQUERSCHNITTSWERTE", 0);
    MemberProps p{};
    // When the properties cannot be determined, the heading stays without values below it.
    if (Get_BeamMember_Properties_At(m, 0.0, nullptr, &p)) Add_Querschnittswerte_Info(info, &p);
    if (q.tapered) {
      addInfoTextRow(info, "\316bQUERSCHNITTSWERTE (oberes Abschnittsende)", 0);
      if (Get_BeamMember_Properties_At(m, 1.0, nullptr, &p)) Add_Querschnittswerte_Info(info, &p);
    }
    addInfoTextRow(info, "\316bBEWEHRUNG", 0);
    // The clamp keeps a wrong group count from reading outside the groups array.
    for (int k = 0; k < std::clamp(q.group_count, 0, kMostGroups); ++k) {
      const Bewehrungsgruppe& g = q.groups[k];
      // For kind 1 the count is halved to give lines: 6 becomes 3. An odd count rounds up, as 5 /
      // 2 = 2.5 becomes 3.
      const int n = g.kind == 1 ? static_cast<int>(std::lround(g.count / 2.0)) : g.count;
      // The factor turns m² into cm²: 0.001257 is shown as 12.57.
      std::snprintf(row, sizeof row, "%s, %d %s, A\316\\s,gew\316r = %.2f cm²", g.name, n,
                    g.kind == 1 ? "Linien" : "Punkte", g.selected_area * 1e4);
      addInfoTextRow(info, row, 0);
    }
  }
  // Runs while the guard is still alive, so the member's own lines find the number buffer in
  // place.
  if (m->ops && m->ops->info) m->ops->info(info, m);
}

// Either pointer may be null on its own: without text the numbers come from printf, without
// set_buffer no buffer is handed out. Install them outside an info block, since a set_buffer
// exchanged in the middle would be told of the end but not of the start.
void Set_Abschnitt_Editor_Number_Texts(void (*set_buffer)(char* buffer, int size),
                                       const char* (*text)(double value, int decimals)) {
  g_editbeam_number_texts.set_buffer = set_buffer;
  g_editbeam_number_texts.text = text;
}
