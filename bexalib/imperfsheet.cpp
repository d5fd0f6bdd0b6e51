/*
 * Runs a modal sheet that edits one imperfection figure and writes it to a line load record only
 * when the user confirms non-zero values. Edit_Sheet fills an Imperf_Sheet from the record or from
 * defaults, binds the controls to its members, and then handles one control id per loop pass.
 * Values travel between this local copy and the module-wide current figure: the copy is set before
 * a conversion, calculation or drawing and fetched again afterwards. Redraw rebuilds whatever
 * depends on plane, class, variant and unit. The sheet centre and the last used action and load
 * case positions outlive the call in g_imperf_sheet.
 */
#include "bexalib/imperfsheet.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "bexalib/activies.h"
#include "bexalib/imperf.h"
#include "bexalib/imperftool.h"
#include "bexalib/loadsheet.h"
#include "bexalib/loadutil.h"
#include "bexalib/system0.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/exchange/einwlist.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace imperfsheet_impl {

// Survives between calls of the sheet. The centre is updated at every opening, but the two
// positions change only when a figure is stored, so a cancelled sheet leaves the next suggestion
// as it was.
struct Imperf_Sheet_State {
  load_sheet::Sheet_Centre centre;
  int action_position = 0;  // the imperfection action last used
  int case_position = 0;    // the imperfection load case last used
  void Reset() { *this = Imperf_Sheet_State{}; }
};
Imperf_Sheet_State g_imperf_sheet;
// The registration runs during static initialisation; the constant exists only to trigger it, and
// Edit_Sheet mentions it once so that it counts as used.
const int kImperfSheetRegistered = Register_State_Reset([] { g_imperf_sheet.Reset(); });

// The ids returned by Edit_Prop_Sheet. kDistanceA to kDistanceB and kGivenA to kGivenB must stay
// consecutive in the order a, length, b, because the sheet creates them as base + i and gets the
// index back as id - kGivenA.
enum Imperf_Id {
  kPlaneList = 1,
  kClassList = 2,
  kVariantList = 3,
  kUnitList = 4,
  kStartAnchor = 11,
  kEndAnchor = 12,
  kDistanceA = 13,
  kLength = 14,
  kDistanceB = 15,
  kGivenA = 16,
  kGivenLength = 17,
  kGivenB = 18,
  kCaseList = 22,
  kValues = 30,
  kDelete = 50,
  kOk = 51,
  kCancel = 52,
  kCompute = 59,
};

// List positions are only meaningful under one filter. Filling the list, looking up an entry and
// finding its position must therefore all use these same flags.
constexpr int kCaseFlags = kListNumbers | kListNames | kListOnlyImperfections;

// Working copy for one run of the sheet. The controls and the number fields of the values table
// hold addresses of its members, so it must stay in place until the view area and the sheet are
// gone.
struct Imperf_Sheet {
  Imperfektion_Figure f{};
  // Indices of the list entries, used directly as the bound list positions. Unit 0 is
  // length-related and 1 is mm and %, matching the order in which the unit list is filled.
  int plane = 0, klass = 0, variant = 0, unit = 1;
  int converted_unit = 1;  // the unit flag at the last conversion
  int start = 0, end = 1;
  // a is measured forward from the start anchor and b backward from the end anchor; both are in
  // metres, like length.
  double a = 0.0, b = 0.0, length = 0.0, angle = 0.0;
  // Order a, length, b, as in distance and boxes. Exactly one entry is 0, and that value is
  // calculated from the other two; at opening it is the length.
  int given[3] = {1, 0, 1};
  bool unify = false;
  bool vertical = true;  // the pile's labels: u / o
  int x1 = 0, y1 = 0;
  int variant_list = 0, class_list = 0, unit_list = 0, angle_field = 0;
  int anchors[2] = {};
  int distance[3] = {};
  int boxes[3] = {};
  int case_list = 0;
  int values_area = -1;
  int32_t field_active = 1;
  int compute = 0;
  const Imperfektion_Tool_Context* context = nullptr;
  Einwirkung* action = nullptr;
  Lastfall* load_case = nullptr;
  int case_position = 0;
};

// b enters with a minus sign because it points back from the end anchor. With anchors at 0 and 8 m
// and a = b = 0 the result is 8; b = 1 would give 7.
double Length_Of(const Imperf_Sheet& s) {
  return Get_Abschnitt_Global_X(s.end, -s.b) - Get_Abschnitt_Global_X(s.start, s.a);
}

// The value whose box is clear follows the two others and the anchors.
void Derive_Location(Imperf_Sheet& s) {
  // Works in global coordinates, so the anchors may lie in different sections. Example: anchors at
  // 0 and 6 m, a = 0, length 5 and the box of b clear give b = (6 - 5) - 0 = 1.
  if (!s.given[0])
    s.a = Get_Abschnitt_Global_X(s.end, -s.b) - Get_Abschnitt_Global_X(s.start, s.length);
  else if (!s.given[2])
    s.b = Get_Abschnitt_Global_X(s.end, -s.length) - Get_Abschnitt_Global_X(s.start, s.a);
  else
    s.length = Length_Of(s);
  // The figure carries its own copy of the length, which has to follow each change of location.
  s.f.length = s.length;
}

// Skips a control that was not created (handle 0) and one already in the wanted state. To show a
// changed value in an unchanged state, callers use Change_Activity_PS directly instead.
void Set_Activity(int control, int activity) {
  if (control && ActivState_of_Button_PS(control) != activity) Change_Activity_PS(control, activity);
}

// When several figures are unified, anchors, distances and boxes are all locked, since each figure
// keeps its own place. Otherwise the one derived distance is locked together with its box.
void Set_Location_Activities(Imperf_Sheet& s) {
  for (int h : s.anchors) Set_Activity(h, s.unify ? -1 : 1);
  for (int i = 0; i < 3; ++i) {
    const bool editable = s.given[i] && !s.unify;
    Set_Activity(s.distance[i], editable ? 1 : -1);
    // A box can only be cleared: that value then follows the others.
    Set_Activity(s.boxes[i], s.given[i] && !s.unify ? 1 : -1);
  }
}

const char* Plane_Text(int plane, bool vertical) {
  static const char* const kVertical[3] = {"in der YZ-Ebene", "in der XZ-Ebene", "um die Z-Achse "};
  static const char* const kHorizontal[3] = {"in der XY-Ebene", "in der XZ-Ebene", "um die X-Achse "};
  return vertical ? kVertical[plane] : kHorizontal[plane];
}

void Fill_Variants(Imperf_Sheet& s) {
  // The entries depend on plane, class and labels, so the list is emptied and filled anew each
  // time.
  Truncate_Stringlist_of_PS(s.variant_list, 0, 0);
  // Twist has a single description. The variant is put back to 0 here, before the picture, the
  // figure and the table use it, so Redraw has to call this function first.
  if (s.plane == 2) {
    s.variant = 0;
    Fill_Stringlist_of_PS(s.variant_list, BLACK_CI, s.vertical ? "░u, ░o" : "░a, ░e");
    return;
  }
  if (s.klass == 0) {
    Fill_Stringlist_of_PS(s.variant_list, BLACK_CI, "wc, w0, Ñ0");
    Fill_Stringlist_of_PS(s.variant_list, BLACK_CI, s.vertical ? "wu, wm, wo" : "wa, wm, we");
  } else {
    Fill_Stringlist_of_PS(s.variant_list, BLACK_CI, s.vertical ? "Ñu, wu, Ño, wo" : "Ña, wa, Ñe, we");
    Fill_Stringlist_of_PS(s.variant_list, BLACK_CI, "xi, w(xi); i=1..4");
  }
  Change_Activity_PS(s.variant_list, 1);
}

void Draw_Description_Picture(const Imperf_Sheet& s) {
  const int x1 = s.x1, y1 = s.y1;
  // The bitmap is a grid of tiles with a step of 215 pixels down and 257 across, starting at 2.
  // Plane 1 is in the first row, plane 0 in the second, plane 2 in the third. Plane 0 with class 1
  // and variant 0 takes the tile at column 516, row 217.
  const int row = s.plane == 1 ? 2 : s.plane == 0 ? 217 : 432;
  int column = 2;
  if (s.plane != 2) column = s.klass == 0 ? (s.variant == 0 ? 259 : 2) : (s.variant == 0 ? 516 : 773);
  Clear_Area_of_PS(x1 + 15, y1 + 149, x1 + 271, y1 + 363);
  Draw_Funny_Area_to_PS(4, x1 + 15, y1 + 149, x1 + 271, y1 + 363, 0);
  pxDrawPartialTransparentDIB("iloads.bmp", column, row, column + 255, row + 210, x1 + 17, y1 + 151, x1 + 269,
                              y1 + 361, 0, 0, 255, 251, 240);
}

// Computes the figure in the chosen description and draws it.
void Draw_Figure(Imperf_Sheet& s) {
  const int x1 = s.x1, y1 = s.y1;
  // The drawing works on the current figure, so the local values and the length have to be handed
  // over first.
  s.f.length = s.length;
  Set_Imperfektion_Figure(&s.f);
  Clear_Area_of_PS(x1 + 292, y1 + 296, x1 + 624, y1 + 363);
  Draw_Imperfektion_Figure(s.plane, s.klass, s.variant, s.unit, x1 + 292, y1 + 296, x1 + 624, y1 + 363, s.length);
  // Fetches the values derived while drawing. That is how an entered w0 reaches the end values
  // that are stored later: l/400 over 8 m gives phia = 100 and phie = -100, meaning slopes of
  // 1/100.
  Get_Imperfektion_Figure(&s.f);
}

// One line of the values table. The value pointer is bound to the number field, so an edit writes
// straight into the figure; label is null where the row already starts with something else.
struct Value_Row {
  const char* label;
  const char* symbol;
  double* value;
  bool angle;  // "%" (or "1/") rather than "mm" (or "l/")
};

// In unit 1 the number is the value itself, with its unit behind it. Otherwise it is a denominator
// with "l/" or "1/" in front: 20 mm over 6 m appears as l/300. A unit_override forces the first
// layout whatever the unit is.
void Add_Value_Row(const Imperf_Sheet& s, int y, const Value_Row& r, const char* unit_override = nullptr) {
  const int slot = s.values_area;
  if (r.label) View_Area_Add_Text(slot, 20, y, r.label, 0x1000, BLACK_CI, 0);
  View_Area_Add_Text(slot, 170, y, r.symbol, 0x1000, BLACK_CI, 0);
  int32_t* active = const_cast<int32_t*>(&s.field_active);
  if (s.unit == 1 || unit_override) {
    View_Area_Add_Number_Field(slot, 210, y, r.value, "%7.3f", 0x1000, BLACK_CI, active);
    View_Area_Set_Label(slot, r.symbol);
    View_Area_Add_Text(slot, 280, y, unit_override ? unit_override : r.angle ? "%" : "mm", 0x1000, BLACK_CI, 0);
  } else {
    View_Area_Add_Text(slot, 208, y, r.angle ? "1/" : "l/", 0x1000, BLACK_CI, 2);
    View_Area_Add_Number_Field(slot, 230, y, r.value, "%6.0f", 0x1000, BLACK_CI, active);
    View_Area_Set_Label(slot, r.symbol);
  }
}

// Rebuilds the table from nothing, with the rows of the chosen description. It has to follow
// Draw_Figure, because only then do all the fields of the figure agree with the last edit.
void Build_Values(Imperf_Sheet& s) {
  const int slot = s.values_area;
  View_Area_Clear(slot);
  Imperfektion_Figure& f = s.f;
  const bool v = s.vertical;
  if (s.plane == 2) {
    const int top = s.klass == 1 ? 39 : 34;
    Add_Value_Row(s, top, {"Anfangsverdrehung", v ? "░u =" : "░a =", &f.twist_a, true}, "°");
    Add_Value_Row(s, top + 20, {"Endverdrehung", v ? "░o =" : "░e =", &f.twist_e, true}, "°");
  } else if (s.klass == 0 && s.variant == 0) {
    Add_Value_Row(s, 24, {"konst. Verschiebung", "wc =", &f.wc, false});
    Add_Value_Row(s, 50, {"Vorkrümmung", "w0 =", &f.w0, false});
    Add_Value_Row(s, 76, {"Schiefstellung", "Ñ0 =", &f.phi0, true});
  } else if (s.klass == 0) {
    Add_Value_Row(s, 24, {"am Anfang", v ? "wu =" : "wa =", &f.wa, false});
    Add_Value_Row(s, 50, {"in der Mitte", "wm =", &f.wm, false});
    Add_Value_Row(s, 76, {"am Ende", v ? "wo =" : "we =", &f.we, false});
  } else if (s.variant == 0) {
    Add_Value_Row(s, 19, {"Anfangsverdrehung", v ? "Ñu =" : "Ña =", &f.phia, true});
    Add_Value_Row(s, 39, {"Anfangsverschiebung", v ? "wu =" : "wa =", &f.wa, false});
    Add_Value_Row(s, 59, {"Endverdrehung", v ? "Ño =" : "Ñe =", &f.phie, true});
    Add_Value_Row(s, 79, {"Endverschiebung", v ? "wo =" : "we =", &f.we, false});
  } else {
    static const char* const kX[4] = {"x1 =", "x2 =", "x3 =", "x4 ="};
    static const char* const kW[4] = {"w1 =", "w2 =", "w3 =", "w4 ="};
    // Each line pairs a position, entered as a fraction of the length, with the ordinate at that
    // position; the ordinate's row is added without a label at the same height.
    for (int i = 0; i < 4; ++i) {
      const int y = 19 + 20 * i;
      View_Area_Add_Text(slot, 20, y, kX[i], 0x1000, BLACK_CI, 0);
      View_Area_Add_Number_Field(slot, 60, y, &f.x[i], "%6.4f", 0x1000, BLACK_CI, &s.field_active);
      View_Area_Set_Label(slot, kX[i]);
      View_Area_Add_Text(slot, 125, y, "*l", 0x1000, BLACK_CI, 0);
      Add_Value_Row(s, y, {nullptr, kW[i], &f.w[i], false});
    }
  }
  View_Area_Refresh(slot);
}

// After opening and after the lists, the units and the tool.
void Redraw(Imperf_Sheet& s) {
  const int planar = s.plane == 2 ? -1 : 1;
  if (s.plane == 2 && s.unit != 1) {
    // Twists are edited in degrees: the figure goes to mm and % with them.
    s.unit = 1;
    // The conversion acts on the current figure, hence the set before it and the get after it.
    // Recording converted_unit keeps a later choice in the unit list from converting the same
    // values again.
    Set_Imperfektion_Figure(&s.f);
    Convert_Imperfektion_Units(1, s.length);
    Get_Imperfektion_Figure(&s.f);
    s.converted_unit = 1;
    // Draws the list once in the active state so that it shows the new unit; a few lines further
    // on it is locked for the twist plane.
    Change_Activity_PS(s.unit_list, 1);
  }
  Set_Activity(s.class_list, planar);
  Set_Activity(s.unit_list, planar);
  Set_Activity(s.angle_field, planar);
  Fill_Variants(s);
  Draw_Description_Picture(s);
  Draw_Figure(s);
  Build_Values(s);
  // "berechnen" while the tool has a method for this figure; the tool then
  // opens with an offered one.
  int first = -1;
  bool remembered_offered = false;
  // Finds the first valid method in the caller's list and checks whether the remembered one is
  // among them. Entries outside 0 to kImperfektionMethods - 1 are passed over, and without a
  // context nothing is offered.
  if (Method_Is_Applicable(s.plane, s.klass, s.variant, s.unit) && s.context)
    for (int i = 0; i < s.context->count; ++i) {
      const int m = s.context->methods[i];
      if (m < 0 || m >= kImperfektionMethods) continue;
      if (first < 0) first = m;
      if (m == *Imperfektion_Remembered_Method()) remembered_offered = true;
    }
  // Replaces the remembered method only if it is not on offer. With methods 2 and 3 offered and 0
  // remembered, 2 becomes the preset; with 3 remembered, 3 stays.
  if (first >= 0 && !remembered_offered) *Imperfektion_Remembered_Method() = first;
  Set_Activity(s.compute, first >= 0 ? 1 : -1);
}

// Looks at the end values only. Mid-length values need no test, because drawing has already turned
// them into end values: a pure bow has wa = we = 0 but end slopes other than zero. The positions x
// are no ordinates and do not count.
bool All_Zero(const Imperfektion_Figure& f) {
  return f.wa == 0.0 && f.phia == 0.0 && f.we == 0.0 && f.phie == 0.0 && f.twist_a == 0.0 && f.twist_e == 0.0;
}

// Prepares the working copy, builds the sheet, runs the event loop and stores the outcome. Apart
// from a newly created aux block, the record is untouched until OK is pressed with values that are
// not all zero.
int Edit_Sheet(Linienlast* record, int mode, const Imperfektion_Tool_Context* context) {
  (void)kImperfSheetRegistered;
  if (!record) return 0;
  // Location and load case are in the record itself, but kind, end values and angle are in the aux
  // block, so the sheet cannot work without one.
  if (!record->aux) Create_LineLoad_Aux(record);
  if (!record->aux) return 0;
  Imperf_Sheet_State& st = g_imperf_sheet;
  Imperf_Sheet s;
  s.context = context;
  s.vertical = Get_Load_Convention() == 2;
  const int selected = Selection_Counters()->imperfections;
  s.unify = mode < 0 && selected > 1;
  // Loads the current figure first, so a new figure inherits the kind used last. An existing
  // record overwrites kind and end values below.
  Get_Imperfektion_Figure(&s.f);
  const Einwirkungen* container = Current_Einwirkungen();
  if (mode > 0) {
    s.start = 0;
    // A new figure spans the chain: from the first to the last record.
    const int records = Count_Abschnitt_Records();
    // Anchors are record indices from 0: four records give anchors 0 and 3. With fewer than two
    // records the end falls back to 1 to stay behind the start.
    s.end = records >= 2 ? records - 1 : 1;
    s.a = s.b = s.angle = 0.0;
    Imperfektion_Figure& f = s.f;
    // Clearing the end values and positions is enough; the remaining values are recalculated from
    // them before the first drawing.
    f.wa = f.phia = f.we = f.phie = f.twist_a = f.twist_e = 0.0;
    for (double& x : f.x) x = 0.0;
    // A load case already set in the record takes precedence. Otherwise the last used positions
    // are tried, and if one no longer yields an entry, the first in the list is taken.
    if (record->load_case) {
      s.load_case = record->load_case;
      s.action = record->load_case->action;
    } else {
      s.action = Einwirkung_At_List_Position(st.action_position, container, kCaseFlags);
      if (!s.action) s.action = Einwirkung_At_List_Position(0, container, kCaseFlags);
      s.load_case = Lastfall_At_List_Position(st.case_position, s.action, kCaseFlags);
      if (!s.load_case) s.load_case = Lastfall_At_List_Position(0, s.action, kCaseFlags);
    }
  } else {
    const LineLoad_Aux* x = record->aux;
    s.start = record->start, s.end = record->end;
    s.a = record->a, s.b = record->b;
    s.f.kind = x->picture;
    s.angle = x->start[10];
    Imperfektion_Figure& f = s.f;
    // Slot layout of the aux block: 0 displacement, 1 twist, 3 slope, 4 and 5 two of the four
    // positions x. Storing after OK uses the same slots, so both places must change together.
    f.wa = x->start[0], f.twist_a = x->start[1], f.phia = x->start[3], f.x[0] = x->start[4], f.x[1] = x->start[5];
    f.we = x->end[0], f.twist_e = x->end[1], f.phie = x->end[3], f.x[2] = x->end[4], f.x[3] = x->end[5];
    s.load_case = record->load_case;
    // The load case's own action wins over the one noted in the record, which serves only when the
    // load case or its action is absent.
    s.action = record->load_case && record->load_case->action ? record->load_case->action : record->action;
  }
  // Splits the kind number into the four list indices. Kind 54, for example, is plane 0 with "wc,
  // w0" in mm and %; kind 56 is the same description length-related.
  Decode_Imperfektion_Kind(s.f.kind, &s.plane, &s.klass, &s.variant, &s.unit);
  s.converted_unit = s.unit;
  s.length = Length_Of(s);
  s.f.length = s.length;

  std::string title;
  if (mode > 0) title = "Neues Imperfektionsbild erzeugen";
  else if (s.unify) title = Vuk_Format("%d Imperfektionsbilder vereinheitlichen", selected);
  else title = "individuelle Bearbeitung eines Imperfektionsbildes";
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  st.centre.Place(644, 460, &x1, &y1, &x2, &y2);
  st.centre.x = (x1 + x2) / 2, st.centre.y = (y1 + y2) / 2;
  s.x1 = x1, s.y1 = y1;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, title.c_str(), 40, 1);
  int dx = 0, dy = 0;
  // The displacement at opening is kept for st.centre.Moved, which receives it after the sheet has
  // closed.
  Prop_Sheet_Displacement(&dx, &dy);

  // Drawing the headings twice, one pixel apart, makes them look bold.
  for (int k = 0; k < 2; ++k) {
    Draw_Funny_Text_to_PS(x1 + 17 + k, y1 + 57, "Imperfektion", 0, 1);
    Draw_Funny_Text_to_PS(x1 + 291 + k, y1 + 59, "Ort und Ausdehnung", 0, 1);
    Draw_Funny_Text_to_PS(x1 + 448 + k, y1 + 80, "l [m]", 0, 2);
    Draw_Funny_Text_to_PS(x1 + 291 + k, y1 + 137, "Stützwerte", 0, 1);
    Draw_Funny_Text_to_PS(x1 + 326 + k, y1 + 403, "Imperfektionszuordnung", 0, 1);
  }
  Draw_Funny_Text_to_PS(x1 + 155, y1 + 57, "Beschreibungsart", 0, 1);
  Draw_Funny_Text_to_PS(x1 + 299, y1 + 80, "Anker", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 583, y1 + 80, "Anker", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 369, y1 + 80, s.vertical ? "u [m]" : "a [m]", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 523, y1 + 80, s.vertical ? "o [m]" : "e [m]", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 16, y1 + 107, "Stützwerte", 0, 1);
  Draw_Funny_Text_to_PS(x1 + 290, y1 + 285, "Ergebnis (qualitativ)", 0, 1);
  Draw_Funny_Text_to_PS(x1 + 21, y1 + 383, "Einheiten", 0, 1);
  Draw_Funny_Text_to_PS(x1 + 211, y1 + 383, "Drehwinkel", 0, 1);
  Draw_Funny_Text_to_PS(x1 + 200, y1 + 401, "┌", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 278, y1 + 401, "°", 0, 2);

  const int planes = Add_Stringlist_to_PS(x1 + 15, y1 + 68, 0, kPlaneList, 15, 3, 3, &s.plane);
  for (int p = 0; p < 3; ++p) Fill_Stringlist_of_PS(planes, BLACK_CI, Plane_Text(p, s.vertical));
  s.class_list = Add_Stringlist_to_PS(x1 + 151, y1 + 68, 0, kClassList, 15, 2, 2, &s.klass);
  Fill_Stringlist_of_PS(s.class_list, BLACK_CI, "normenkonform  ");
  Fill_Stringlist_of_PS(s.class_list, BLACK_CI, "allgemein      ");
  s.variant_list = Add_Stringlist_to_PS(x1 + 15, y1 + 114, 0, kVariantList, 17, 2, 2, &s.variant);
  s.unit_list = Add_Stringlist_to_PS(x1 + 16, y1 + 388, 0, kUnitList, 13, 2, 2, &s.unit);
  Fill_Stringlist_of_PS(s.unit_list, BLACK_CI, "längenbezogen");
  Fill_Stringlist_of_PS(s.unit_list, BLACK_CI, "mm, %");
  s.angle_field = Add_Float_to_PS(x1 + 215, y1 + 388, 0, 1, &s.angle, "%5.2f", 5);
  s.anchors[0] = Add_Stringlist_to_PS(x1 + 292, y1 + 88, 0, kStartAnchor, 2, 10, 26, &s.start);
  s.anchors[1] = Add_Stringlist_to_PS(x1 + 576, y1 + 88, 0, kEndAnchor, 2, 10, 26, &s.end);
  for (int h : s.anchors) Fill_Auflager_Letter_List(h);
  // The order a, length, b has to match given, boxes, distance and the consecutive ids.
  double* const distances[3] = {&s.a, &s.length, &s.b};
  static const int kX[3] = {345, 422, 499};
  for (int i = 0; i < 3; ++i) {
    s.boxes[i] = Add_Logical_Button_to_PS(x1 + kX[i], y1 + 69, kGivenA + i, 1, &s.given[i], "");
    s.distance[i] = Add_Float_to_PS(x1 + kX[i], y1 + 88, kDistanceA + i, 1, distances[i], "%7.3f", 7);
  }
  s.case_list = Add_Stringlist_to_PS(x1 + 472, y1 + 390, 0, kCaseList, 14, 5, 50, &s.case_position);
  // Starts locked; Redraw releases it once a method is available for the figure.
  s.compute = Add_Single_Button_to_PS(x1 + 362, y1 + 122, kCompute, -1, 0, "berechnen", 0);
  Set_Comment_to_Button_PS(s.compute, "Stützwerte berechnen");
  Set_TextStyle_of_Button_PS(s.compute, BLUE_CI, WHITE_CI);
  const int cancel = Add_Single_Button_to_PS(x1 + 18, y1 + 432, kCancel, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 213, y1 + 432, kDelete, mode > 0 ? -1 : 1, 0, SYMBOLIC_REMOVE_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 603, y1 + 432, kOk, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Add_Help_to_PS(x1 + 410, y1 + 432, "BXS_ILOADS");
  // The escape area covers the same rectangle as the view area. It makes the sheet return kValues,
  // upon which the loop passes control to View_Area_Edit.
  Add_Escape_Area_to_PS(x1 + 292, y1 + 152, x1 + 624, y1 + 261, 1, kValues);
  s.values_area = Add_Scrollable_View_Area(x1 + 292, y1 + 152, x1 + 624, y1 + 261, 0, 0);
  Set_Prop_Sheet_Edit_Float_Auto_Mode(1);
  Activate_Prop_Sheet();
  // The entries must be in the list and the position must be set before the list is activated
  // below, since activation is what displays the selected entry.
  Fill_Lastfall_List(s.case_list, s.action, s.load_case, kCaseFlags);
  s.case_position = load_sheet::Case_Position(s.action, s.load_case, kCaseFlags);
  // Lists show their entry once they are drawn active.
  for (int h : {planes, s.class_list, s.unit_list, s.case_list}) Change_Activity_PS(h, 1);
  for (int h : s.anchors) Change_Activity_PS(h, 1);
  Set_Location_Activities(s);
  msStCu(x1 + 26, y1 + 440);
  (void)cancel;
  // Every description of the figure from its stored end values.
  Set_Imperfektion_Figure(&s.f);
  // Only end values and positions are stored in a record, so the other descriptions, such as wc
  // and w0, have to be calculated before the table can show them.
  Compute_Imperfektion_Figure(0, 1, 0, s.unit, s.length, nullptr);
  Get_Imperfektion_Figure(&s.f);
  Redraw(s);

  int result = 0;
  for (bool open = true; open;) {
    const int id = Edit_Prop_Sheet();
    switch (id) {
      case kPlaneList:
      case kClassList:
      case kVariantList:
        Redraw(s);
        break;
      case kUnitList:
        // Choosing the entry that is already set must not convert again: 20 mm over 6 m becomes
        // 300 once, and a second pass would treat that 300 as millimetres.
        if (s.unit != s.converted_unit) {
          Set_Imperfektion_Figure(&s.f);
          Convert_Imperfektion_Units(s.unit, s.length);
          Get_Imperfektion_Figure(&s.f);
          s.converted_unit = s.unit;
        }
        Redraw(s);
        break;
      case kStartAnchor:
      case kEndAnchor:
        // The start anchor must lie before the end anchor. Normally the start gives way: start 2
        // and end 2 become 1 and 2. With the end at 0 there is no room before it, so the pair
        // becomes 0 and 1.
        if (s.start >= s.end) {
          Init_Message();
          Fill_Message("Die Anker der Imperfektion sind unzulässig!");
          Draw_Message();
          if (s.end - 1 < 0) s.start = 0, s.end = 1;
          else s.start = s.end - 1;
          for (int h : s.anchors) Change_Activity_PS(h, ActivState_of_Button_PS(h));
        }
        [[fallthrough]];
      case kDistanceA:
      case kLength:
      case kDistanceB:
        Derive_Location(s);
        // Setting each field to the state it already has redraws it with its new value, including
        // the derived one.
        for (int h : s.distance) Change_Activity_PS(h, ActivState_of_Button_PS(h));
        Draw_Figure(s);
        break;
      case kGivenA:
      case kGivenLength:
      case kGivenB: {
        const int i = id - kGivenA;
        // Clearing one box ticks the other two, which keeps exactly one value derived.
        for (int k = 0; k < 3; ++k)
          if (k != i) s.given[k] = 1;
        if (!s.given[i]) Derive_Location(s);
        Set_Location_Activities(s);
        for (int h : s.distance) Change_Activity_PS(h, ActivState_of_Button_PS(h));
        Draw_Figure(s);
        break;
      }
      case kCaseList:
        s.load_case = Lastfall_At_List_Position(s.case_position, s.action, kCaseFlags);
        break;
      case kValues:
        // Figure first, then table: one edited number changes others, and the rebuilt rows should
        // show the recalculated values.
        if (View_Area_Edit(s.values_area)) {
          Draw_Figure(s);
          Build_Values(s);
        }
        break;
      case kDelete:
        Init_Message();
        Fill_Message("       Das ausgewählte ");
        Fill_Message("       Imperfektionsbild soll ");
        Fill_Message("       gelöscht werden?");
        Set_Message_Symbol(2, 1, 2, 3);
        // A refusal leaves the sheet open with everything entered so far.
        if (Answer_is_Yes(1)) result = -1, open = false;
        break;
      case kCompute:
        // The tool calculates on the current figure, so it needs the present length and values. If
        // it returns 0, the local copy stays as it was.
        s.f.length = s.length;
        Set_Imperfektion_Figure(&s.f);
        if (Imperfektion_Tool(s.context)) {
          Get_Imperfektion_Figure(&s.f);
          Redraw(s);
        }
        break;
      case kOk: result = 1, open = false; break;
      case kCancel: result = 0, open = false; break;
      default: break;
    }
  }
  // The view area goes first, while the sheet it lies in still exists.
  View_Area_Delete(s.values_area);
  Undefine_Prop_Sheet();
  st.centre.Moved(dx, dy);
  // Placed ahead of the early returns so that the current figure is updated whichever way the
  // sheet was closed.
  Set_Imperfektion_Figure(&s.f);
  if (result == 0) return 0;
  if (result == -1) return -1;
  if (!All_Zero(s.f)) {
    record->start = s.start;
    record->end = s.end;
    record->a = s.a;
    record->b = s.b;
    // Start and length are also stored as global measures, taken from the final anchors and
    // distances and not from the displayed length.
    record->start_x = Get_Abschnitt_Global_X(s.start, s.a);
    record->length = Get_Abschnitt_Global_X(s.end, -s.b) - record->start_x;
    LineLoad_Aux* x = record->aux;
    const Imperfektion_Figure& f = s.f;
    x->picture = f.kind;
    x->start[10] = s.angle;
    // Mirrors the slots read at opening. Slots 2 and 6 to 9 are not written here.
    x->start[0] = f.wa, x->start[1] = f.twist_a, x->start[3] = f.phia, x->start[4] = f.x[0], x->start[5] = f.x[1];
    x->end[0] = f.we, x->end[1] = f.twist_e, x->end[3] = f.phie, x->end[4] = f.x[2], x->end[5] = f.x[3];
    record->load_case = s.load_case;
    record->action = s.action;
    // Remembers the choice for the next new figure, which looks up the action first and then the
    // load case within it.
    st.case_position = s.case_position;
    st.action_position = load_sheet::Action_Position(s.action, kCaseFlags);
    return 1;
  }
  // All values are zero here and the record is unchanged. A new figure is simply dropped; for an
  // existing one the user decides between deleting it and keeping it as it was.
  if (mode > 0) return 0;
  Init_Message();
  Fill_Message("Sie haben die Ordinaten");
  Fill_Message("auf den Wert 0 gesetzt!");
  Fill_Message(" ");
  Fill_Message("Soll das Imperfektionsbild gelöscht werden?");
  Set_Message_Symbol(2, 1, 2, 3);
  return Answer_is_Yes(1) ? -1 : 0;
}

}  // namespace imperfsheet_impl

int Imperfektion_Figure_Sheet(Linienlast* record, int mode, const Imperfektion_Tool_Context* context) {
  return imperfsheet_impl::Edit_Sheet(record, mode, context);
}
