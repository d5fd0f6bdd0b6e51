/*
 * Runs the modal property sheet for one line load and writes the accepted values to the record and
 * its auxiliary record. Edit_Sheet fills a working copy from the remembered values or from the
 * record, builds the controls on it, and then loops over the control ids the sheet returns. After
 * each event the two ordinate fields are read back into q1 and q2, and after a change of kind or
 * form Redraw corrects the form, swaps stored values and repaints. The controls and the form strip
 * point straight into the working copy, so it has to stay in place until the sheet is closed.
 * Values for the next new load and one store per kind group outlive the call in a single global
 * state.
 */
#include "bexalib/lloadsheet.h"

#include <cstdint>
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
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace lloadsheet_impl {

constexpr int kEntries = 7;
constexpr int kPictureSelfWeight = 42;

struct Lload_Memory {
  // Picture 0 lies outside 23..45, so until a sheet has been closed a new load opens as entry 2,
  // form 0, with 10.0 at both ends between anchors 0 and 1.
  int picture = 0;
  int start = 0, end = 1;
  double a = 0.0, b = 0.0, q1 = 10.0, q2 = 10.0, e1 = 0.0, e2 = 0.0;
  int action_position = 0, case_position = 0;
};

// Values kept per kind group while the user switches kinds.
struct Lload_Stores {
  double line[6] = {0.0, 0.0, 10.0, 10.0, 0.0, 0.0};  // a, b, q1, q2, e1, e2
  double self_weight = 25.0;                          // q1
  double temperature[4] = {5.0, 10.0, 100.0, 100.0};  // q1, q2, both dimensions
};

struct Lload_Sheet_State {
  Lload_Memory memory;
  bool stores_made = false;
  Lload_Stores stores;
  load_sheet::Sheet_Centre centre;
  void Reset() { *this = Lload_Sheet_State{}; }
};
Lload_Sheet_State g_lload_sheet;
const int kLloadSheetRegistered = Register_State_Reset([] { g_lload_sheet.Reset(); });

enum Lload_Id {
  kKindList = 1,
  kFormStrip = 2,
  kTemperatureMode = 3,
  kStartAnchor = 11,
  kEndAnchor = 12,
  // The distance ids 13, 14, 15 and the box ids 16, 17, 18 must each stay consecutive in the order
  // a, length, b. The sheet creates them as base + i, and the event loop gets the index back as id
  // - kGivenA.
  kDistanceA = 13,
  kLength = 14,
  kDistanceB = 15,
  kGivenA = 16,
  kGivenB = 18,
  kActionList = 21,
  kCaseList = 22,
  kChooseAction = 101,
  kChooseCase = 102,
  kDelete = 31,
  kOk = 32,
  kCancel = 33,
};

// Entry and form of the pictures 23..45.
constexpr int kPictureEntry[23] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 4, 6, 5, 3};
// Both tables are indexed by picture - 23: picture 36 gives index 13, so entry 1 and form 4.
// Several pictures share a pair; 28 to 31 all open as entry 2, form 5, and Picture_Of turns that
// pair into 29.
constexpr int kPictureForm[23] = {0, 1, 2, 3, 4, 5, 5, 5, 5, 0, 1, 2, 3, 4, 5, 5, 5, 5, 5, 0, 0, 0, 5};

// Goes back from entry and form to the picture number that is stored. Only entries 1 and 2 depend
// on the form, the others have one picture each. A form outside 0..5 falls back to the uniform
// picture of its axis.
int Picture_Of(int entry, int form) {
  static const int kY[6] = {32, 33, 34, 35, 36, 38};
  static const int kX[6] = {23, 24, 25, 26, 27, 29};
  switch (entry) {
    case 0: return 41;
    case 1: return form >= 0 && form <= 5 ? kY[form] : 32;
    case 2: return form >= 0 && form <= 5 ? kX[form] : 23;
    case 3: return 45;
    case 4: return kPictureSelfWeight;
    case 5: return 44;
    case 6: return 43;
    default: return 23;
  }
}

enum Group { kGroupLine, kGroupSelf, kGroupTemperature };
// Decides which value store a picture belongs to. Everything except 42, 43 and 44 counts as a line
// picture, including numbers outside the known range.
Group Group_Of(int picture) {
  if (picture == kPictureSelfWeight) return kGroupSelf;
  if (picture == 43 || picture == 44) return kGroupTemperature;
  return kGroupLine;
}

bool Is_Temperature(int entry) { return entry == 5 || entry == 6; }

// The entry index keeps its meaning for the pictures while the axis names change with the
// convention: entry 2 reads X under convention 2 and Z otherwise. The index is not checked, so
// callers must pass 0..6.
const char* Entry_Text(int entry, int convention) {
  static const char* const kPile[kEntries] = {
      "Streckenlasten in Z-Richtung", "Streckenlasten in Y-Richtung", "Streckenlasten in X-Richtung",
      "Drillmoment um die Z-Achse",   "Eigengewicht",                 "Temperatur in Y-Richtung",
      "Temperatur in X-Richtung"};
  static const char* const kBeam[kEntries] = {
      "Streckenlasten in X-Richtung", "Streckenlasten in Y-Richtung", "Streckenlasten in Z-Richtung",
      "Drillmoment um die X-Achse",   "Eigengewicht",                 "Temperatur in Y-Richtung",
      "Temperatur in Z-Richtung"};
  return convention == 2 ? kPile[entry] : kBeam[entry];
}

// What the sheet edits while it is open.
struct Lload_Work {
  int entry = 2, form = 0;
  int start = 0, end = 1;
  double a = 0.0, b = 0.0, length = 0.0;
  double q1 = 0.0, q2 = 0.0;  // temperatures: t0 and the difference
  double e1 = 0.0, e2 = 0.0, angle = 0.0;
  // One of the three flags is 0 and marks the value computed from the other two. The sheet starts
  // with the length derived.
  int given[3] = {1, 0, 1};  // a, length, b
  int temperature_mode = 1;  // 1 t0 / út, 2 t+ / t-
  // The two fields on the sheet edit these, not q1 and q2. Show_Ordinates fills them and
  // Read_Ordinates carries them back.
  double upper = 0.0, lower = 0.0;  // the ordinate fields
  // How the fields were filled, for reading them back.
  bool shown_exchanged = false;
  // Both flags describe the fields as last filled. The list and the radio buttons write entry and
  // temperature_mode directly, so by the time the fields are read those may already hold the new
  // choice and would select the wrong mapping.
  bool shown_plus_minus = false;
  int stores_picture = -1;  // -1: the stores' first call is to come
  bool unify = false;
  int convention = 2;
  int32_t strip_form = 0;
};

// The end ordinate stands in the upper field (pile convention).
bool Exchanged(const Lload_Work& w) {
  // Forms 0 and 4 have equal ordinates, so they are not exchanged and the upper field edits q1.
  // Entry 0 counts as exchanged because Fix_Form holds it at form 5.
  if (w.convention != 2) return false;
  if (w.entry == 3) return true;
  return w.entry <= 2 && (w.form == 1 || w.form == 2 || w.form == 3 || w.form == 5);
}

// Fills the two fields from q1 and q2 and records which mapping was used. For the t+ / t- display
// q1 is the mean and q2 the difference: 7 and 10 show as 12 and 2.
void Show_Ordinates(Lload_Work& w) {
  w.shown_plus_minus = Is_Temperature(w.entry) && w.temperature_mode == 2;
  w.shown_exchanged = !Is_Temperature(w.entry) && Exchanged(w);
  if (w.shown_plus_minus) {
    w.upper = w.q1 + w.q2 / 2.0;
    w.lower = w.q1 - w.q2 / 2.0;
  } else if (w.shown_exchanged) {
    w.upper = w.q2;
    w.lower = w.q1;
  } else {
    w.upper = w.q1;
    w.lower = w.q2;
  }
}

// Inverse of Show_Ordinates, steered by the recorded flags alone. With 12 and 4 in the t+ / t-
// fields, q1 becomes 8 and q2 becomes 8.
void Read_Ordinates(Lload_Work& w) {
  if (w.shown_plus_minus) {
    w.q1 = (w.upper + w.lower) / 2.0;
    w.q2 = w.upper - w.lower;
  } else if (w.shown_exchanged) {
    w.q2 = w.upper;
    w.q1 = w.lower;
  } else {
    w.q1 = w.upper;
    w.q2 = w.lower;
  }
}

// Forces the ordinates and distances to obey the form. Form 0 is uniform over the whole length, 1
// keeps both ordinates, 2 starts at zero, 3 ends at zero, 4 is uniform but keeps a and b, and 5
// leaves all values alone. Forms 0 and 4 copy q1 to q2, so q1 has to be current before the call.
void Apply_Form(Lload_Work& w) {
  switch (w.form) {
    case 0: w.q2 = w.q1; w.a = w.b = 0.0; break;
    case 1: w.a = w.b = 0.0; break;
    case 2: w.q1 = 0.0; w.a = w.b = 0.0; break;
    case 3: w.q2 = 0.0; w.a = w.b = 0.0; break;
    case 4: w.q2 = w.q1; break;
    default: break;
  }
}

// Entries 0 and 3 exist only as form 5, and entries 4 to 6 only as form 0. Only entries 1 and 2
// leave the choice to the user, and they take over whatever form the previous kind had.
void Fix_Form(Lload_Work& w) {
  if (w.entry >= 4) w.form = 0;
  else if (w.entry == 0 || w.entry == 3) w.form = 5;
}

// The value stores learn the current picture.
void Tell_Stores(Lload_Work& w, Lload_Stores& s) {
  // Compares pictures rather than entries, so a change of form within one kind also passes through
  // the stores and gets the new form's rule.
  const int picture = Picture_Of(w.entry, w.form);
  if (picture == w.stores_picture) return;
  const Group to = Group_Of(picture);
  // On the first call there is no earlier picture whose values could be saved. The record's own
  // values stay, the stores are not touched, and only what the kind does not use is cleared.
  if (w.stores_picture < 0) {
    w.stores_picture = picture;
    if (to == kGroupSelf) w.a = w.b = w.angle = w.q2 = w.e1 = w.e2 = 0.0;
    else if (to == kGroupTemperature) w.a = w.b = 0.0;
    else Apply_Form(w);
    return;
  }
  // The values on the sheet still belong to the previous picture, so they must be saved under its
  // group before anything is loaded for the new one.
  switch (Group_Of(w.stores_picture)) {
    case kGroupLine: {
      const double v[6] = {w.a, w.b, w.q1, w.q2, w.e1, w.e2};
      for (int i = 0; i < 6; ++i) s.line[i] = v[i];
      break;
    }
    case kGroupSelf: s.self_weight = w.q1; break;
    case kGroupTemperature: {
      const double v[4] = {w.q1, w.q2, w.e1, w.e2};
      for (int i = 0; i < 4; ++i) s.temperature[i] = v[i];
      break;
    }
  }
  w.stores_picture = picture;
  // The line values are loaded first and then overwritten for the other two groups. A switch
  // between the two temperature kinds saves and reloads the same store, so t0, the difference and
  // both dimensions carry over.
  w.q1 = s.line[2];
  w.q2 = s.line[3];
  w.e1 = s.line[4];
  w.e2 = s.line[5];
  if (to == kGroupSelf) {
    w.q1 = s.self_weight;
    w.q2 = w.a = w.b = w.e1 = w.e2 = w.angle = 0.0;
  } else if (to == kGroupTemperature) {
    w.q1 = s.temperature[0];
    w.q2 = s.temperature[1];
    w.e1 = s.temperature[2];
    w.e2 = s.temperature[3];
    w.a = w.b = 0.0;
  } else {
    Apply_Form(w);
  }
}

// Distance between the two load ends: a is measured forward from the start anchor, b backward from
// the end anchor. With anchors at 0 and 6 m, a = 0.5 and b = 0.25 the result is 5.75 - 0.5 = 5.25.
// It is zero or negative when the end does not lie beyond the start, which is tested on OK.
double Length_Of(const Lload_Work& w) {
  return Get_Abschnitt_Global_X(w.end, -w.b) - Get_Abschnitt_Global_X(w.start, w.a);
}

// The one value of a, length and b whose box is clear follows the others.
void Derive_Distance(Lload_Work& w) {
  // With anchors at 0 and 6 m, a = 0.5 and length 3, a clear b box gives b = (6 - 3) - 0.5 = 2.5.
  // When neither a nor b is clear the length follows.
  if (!w.given[0])
    w.a = Get_Abschnitt_Global_X(w.end, -w.b) - Get_Abschnitt_Global_X(w.start, w.length);
  else if (!w.given[2])
    w.b = Get_Abschnitt_Global_X(w.end, -w.length) - Get_Abschnitt_Global_X(w.start, w.a);
  else
    w.length = Length_Of(w);
}

struct Ordinate_Labels {
  const char* upper;
  const char* lower;
  const char* unit;
};

// Chooses the texts beside the two ordinate fields, in field order and not in q1, q2 order. An
// empty lower text means that the second field has no label. The temperature kinds leave the
// switch and are labelled by the chosen input mode.
Ordinate_Labels Labels_Of(const Lload_Work& w) {
  const bool sloped = w.form == 1 || w.form == 3 || w.form == 5;
  if (w.convention == 2) {
    switch (w.entry) {
      case 0: return {"qZo", "qZu", "kN/m"};
      case 1: return {sloped || w.form == 2 ? "qYo" : "qY", sloped ? "qYu" : "", "kN/m"};
      case 2: return {sloped || w.form == 2 ? "qXo" : "qX", sloped ? "qXu" : "", "kN/m"};
      case 3: return {"mZo", "mZu", "kNm/m"};
      case 4: return {"└", "", "kN/m·"};
      default: break;
    }
  } else {
    const bool both = w.form != 0 && w.form != 4;
    switch (w.entry) {
      case 0: return {"qxa", "qxe", "kN/m"};
      case 1: return {both ? "qya" : "qy", both ? "qye" : "", "kN/m"};
      case 2: return {both ? "qza" : "qz", both ? "qze" : "", "kN/m"};
      case 3: return {"mxa", "mxe", "kNm/m"};
      case 4: return {"└", "", "kN/m·"};
      default: break;
    }
  }
  if (w.temperature_mode == 2) return {"t+", "t-", "K"};
  return {w.convention == 2 ? "t0" : "to", "út", "K"};
}

// The controls whose activity changes with the kind, form and distances.
struct Lload_Controls {
  // Zero means that a control has not been created; the text and activity helpers skip it.
  // strip_area is the slot of a view area, not a control handle, hence its different start value.
  int strip_area = -1, strip_escape = 0;
  int start_list = 0, end_list = 0;
  int distance[3] = {};
  int given[3] = {};
  int eccentricity[2] = {};
  int upper = 0, lower = 0, angle = 0;
  int radio[2] = {};
  int remove = 0;
};

// Address matters here: the controls keep pointers into w and the strip's custom item keeps a
// pointer to the whole object. It must not be copied or moved while the sheet is defined.
struct Lload_Sheet {
  Lload_Work w;
  Lload_Controls c;
  load_sheet::Load_Case_Lists lists;
  int x1 = 0, y1 = 0;
};

void Draw_Strip(int left, int top, int, int, void* data) {
  const auto* s = static_cast<const Lload_Sheet*>(data);
  const int entry = s->w.entry;
  // The bitmap holds three strips 37 rows apart: the first for entries 4 to 6, the second for 0
  // and 3, the last for 1 and 2.
  const int row = entry >= 4 ? 0 : entry == 0 || entry == 3 ? 37 : 74;
  pxDrawPartialTransparentDIB("lload_slct.bmp", 0, row, 255, row + 35, left, top, left + 255, top + 35, 0, 0, 255,
                              251, 240);
  // The marker moves 41 pixels per form. Form 3 lands at 6 + 123 = 129, the left edge of its cell
  // in Build_Strip, so the two have to change together.
  const int x = left + 6 + 41 * s->w.form;
  pxDrawPartialTransparentDIB("lload_slct.bmp", 258, 0, 298, 35, x, top, x + 40, top + 35, 0, 0, 255, 251, 240);
}

void Build_Strip(Lload_Sheet& s) {
  const int slot = s.c.strip_area;
  // The strip is rebuilt from nothing on each redraw; without clearing, items would pile up. Each
  // button stores its form number in strip_form and leaves form alone until the event loop accepts
  // it.
  View_Area_Clear(slot);
  View_Area_Add_Custom_Item(slot, 0, 0, 256, 35, &s, Draw_Strip);
  static const int kCells[6][2] = {{6, 46}, {47, 87}, {88, 128}, {129, 169}, {170, 210}, {211, 251}};
  for (int f = 0; f < 6; ++f) View_Area_Add_Button(slot, kCells[f][0], 0, kCells[f][1], 35, f, &s.w.strip_form);
  View_Area_Refresh(slot);
}

void Draw_Picture(const Lload_Sheet& s) {
  const int x1 = s.x1, y1 = s.y1;
  // The bitmap is a grid of tiles 258 wide and 196 high. Entry 2 with form 3 is cut out at 774, 0.
  // Entries 3 to 6 have a fixed tile each.
  int px = 0, py = 0;
  switch (s.w.entry) {
    case 0: px = s.w.form * 258, py = 392; break;
    case 1: px = s.w.form * 258, py = 196; break;
    case 2: px = s.w.form * 258, py = 0; break;
    case 3: px = 1032, py = 392; break;
    case 4: px = 516, py = 588; break;
    case 5: px = 258, py = 588; break;
    default: px = 0, py = 588; break;
  }
  Clear_Area_of_PS(x1 + 19, y1 + 149, x1 + 276, y1 + 347);
  Draw_Funny_Area_to_PS(4, x1 + 19, y1 + 149, x1 + 276, y1 + 347, 0);
  pxDrawPartialTransparentDIB("lloads.bmp", px, py, px + 255, py + 193, x1 + 20, y1 + 151, x1 + 275, y1 + 344, 0,
                              0, 255, 251, 240);
}

void Text_After(int control, int y, const char* text) {
  PS_Control_Info info;
  if (control && *text && PS_Control(control, &info)) Draw_Funny_Text_to_PS(info.x2 + 4, y, text, 0, 2);
}
void Text_Before(int control, int y, const char* text) {
  PS_Control_Info info;
  // The text has to end just left of the control, so its width is estimated as 8 pixels per
  // character plus a gap of 6: "qXo" starts 30 pixels before the control.
  if (control && *text && PS_Control(control, &info))
    Draw_Funny_Text_to_PS(info.x1 - 6 - 8 * static_cast<int>(std::string(text).size()), y, text, 0, 2);
}

// The labels that follow the kind: eccentricities, ordinates, angle.
void Draw_Labels(const Lload_Sheet& s) {
  const int x1 = s.x1, y1 = s.y1;
  const Lload_Work& w = s.w;
  // The labels of the previous kind are wiped first, since the new ones may be shorter or absent.
  Clear_Area_of_PS(x1 + 282, y1 + 138, x1 + 640, y1 + 164);
  Clear_Area_of_PS(x1 + 282, y1 + 196, x1 + 640, y1 + 276);
  const bool conv2 = w.convention == 2;
  const char* e1 = conv2 ? "úX" : "úY";
  const char* e2 = conv2 ? "úY" : "úZ";
  if (w.entry == 5) e1 = conv2 ? "bu" : "ba", e2 = conv2 ? "bo" : "be";
  if (w.entry == 6) e1 = conv2 ? "hu" : "ha", e2 = conv2 ? "ho" : "he";
  if (w.entry != 4) {
    Text_Before(s.c.eccentricity[0], y1 + 156, e1);
    Text_After(s.c.eccentricity[0], y1 + 156, "cm");
    Text_Before(s.c.eccentricity[1], y1 + 156, e2);
    Text_After(s.c.eccentricity[1], y1 + 156, "cm");
  }
  // Drawing the heading twice, one pixel apart, makes it look bold.
  Draw_Funny_Text_to_PS(x1 + 291, y1 + 209, "Lastordinaten", 0, 1);
  Draw_Funny_Text_to_PS(x1 + 292, y1 + 209, "Lastordinaten", 0, 1);
  const Ordinate_Labels l = Labels_Of(w);
  Text_Before(s.c.upper, y1 + 235, l.upper);
  Text_After(s.c.upper, y1 + 235, l.unit);
  if (*l.lower) {
    Text_Before(s.c.lower, y1 + 263, l.lower);
    Text_After(s.c.lower, y1 + 263, l.unit);
  }
  if (w.entry == 1 || w.entry == 2) {
    Text_Before(s.c.angle, y1 + 235, "┌");
    Text_After(s.c.angle, y1 + 235, "°");
  }
  if (Is_Temperature(w.entry)) {
    Draw_Funny_Text_to_PS(x1 + 382, y1 + 209, "(bzgl. der Einbautemperatur)", 0, 2);
    Draw_Funny_Text_to_PS(x1 + 501, y1 + 229, "Eingabe von", 0, 2);
  }
}

// Redraws a control only when its activity changes (a hidden control's
// rectangle would wipe the texts drawn over it).
void Set_Activity(int control, int activity) {
  if (control && ActivState_of_Button_PS(control) != activity) Change_Activity_PS(control, activity);
}

void Set_Activities(Lload_Sheet& s) {
  const Lload_Work& w = s.w;
  const bool partial = w.form == 4 || w.form == 5;
  const bool conv2 = w.convention == 2;
  // Activity 1 is usable, -1 is visible but inactive, and 0 is hidden.
  auto act = [](bool on) { return on ? 1 : -1; };
  Set_Activity(s.c.strip_escape, act(w.entry == 1 || w.entry == 2));
  Set_Activity(s.c.start_list, act(!w.unify));
  Set_Activity(s.c.end_list, act(!w.unify));
  for (int i = 0; i < 3; ++i) {
    // A distance can be typed only in the partial and spread forms and only while its box is
    // ticked; the derived one is shown but locked. When unifying, places stay locked altogether.
    Set_Activity(s.c.distance[i], act(partial && w.given[i] && !w.unify));
    Set_Activity(s.c.given[i], act(partial && !w.unify));
  }
  for (int h : s.c.eccentricity) Set_Activity(h, act(w.entry != 4));
  // The field holding the ordinate that the form fixes at zero is locked. Under convention 2 the
  // upper field shows the end value, which is zero for form 3; otherwise it shows the start value,
  // which is zero for form 2.
  Set_Activity(s.c.upper, act(w.form != (conv2 ? 3 : 2)));
  const bool sloped = w.form == 1 || w.form == 5 || w.form == (conv2 ? 3 : 2);
  Set_Activity(s.c.lower, act(Is_Temperature(w.entry) || (w.entry <= 4 && sloped)));
  // Hidden for temperatures, whose "Eingabe von" stands there.
  Set_Activity(s.c.angle, Is_Temperature(w.entry) ? 0 : act(w.entry == 1 || w.entry == 2));
  for (int h : s.c.radio) Set_Activity(h, Is_Temperature(w.entry) ? 1 : 0);
}

// After the kind or the form changed, and at opening.
void Redraw(Lload_Sheet& s, Lload_Stores& stores) {
  // The order matters. The form must be valid before the picture is worked out for the stores, the
  // stores may change a and b and so come before the length, and the ordinates are shown from the
  // final q1 and q2. Labels come last because redrawn controls would cover them.
  Fix_Form(s.w);
  Tell_Stores(s.w, stores);
  s.w.length = Length_Of(s.w);
  Show_Ordinates(s.w);
  Build_Strip(s);
  Draw_Picture(s);
  Set_Activities(s);
  Draw_Labels(s);
}

int Ask_Delete(const char* const (&lines)[3]) {
  Init_Message();
  for (const char* l : lines) Fill_Message("%s", l);
  Set_Message_Symbol(2, 1, 2, 3);
  return Answer_is_Yes(1);
}


// Works in four stages: load the working copy, build the sheet, handle events until one closes it,
// then write back. The record is not written before the sheet has been closed with an accepted
// result.
int Edit_Sheet(Linienlast* record, int mode) {
  (void)kLloadSheetRegistered;
  if (!record) return 0;
  if (!record->aux) {
    PrintMessage("Fehler in der Laststruktur !!!\n Die Linienlast wird gelöscht.");
    return -1;
  }
  Lload_Sheet_State& st = g_lload_sheet;
  // The stores are set up once and then survive from one sheet to the next, until the registered
  // reset clears the flag.
  if (!st.stores_made) {
    st.stores_made = true;
    st.stores = Lload_Stores{};
  }
  Lload_Sheet s;
  Lload_Work& w = s.w;
  w.convention = Get_Load_Convention();
  const int selected = Selection_Counters()->line_loads;
  // A negative mode with fewer than two selected line loads is handled as an ordinary edit, but
  // Delete stays inactive because it needs mode 0.
  w.unify = mode < 0 && selected >= 2;
  s.lists.flags = kListNumbers | kListNames | kListNoImperfections;

  int picture = 0;
  if (mode >= 1) {
    const Lload_Memory& m = st.memory;
    picture = m.picture;
    w.start = m.start, w.end = m.end;
    w.a = m.a, w.b = m.b, w.q1 = m.q1, w.q2 = m.q2, w.e1 = m.e1, w.e2 = m.e2;
    w.angle = 0.0;
    s.lists.From_Positions(m.action_position, m.case_position);
  } else {
    const LineLoad_Aux* x = record->aux;
    picture = x->picture;
    w.start = record->start, w.end = record->end;
    w.a = record->a, w.b = record->b;
    w.q1 = x->start[0], w.q2 = x->end[0];
    // The record holds metres and the sheet shows centimetres: 0.125 appears as 12.5. The detour
    // through float limits the value to float precision before scaling.
    w.e1 = static_cast<double>(static_cast<float>(x->start[6])) * 100.0;
    w.e2 = static_cast<double>(static_cast<float>(x->start[7])) * 100.0;
    w.angle = x->start[10];
    s.lists.load_case = record->load_case;
    // The action of the load case takes precedence; the record's own action is used only if there
    // is no load case or the case has none.
    s.lists.action = record->load_case && record->load_case->action ? record->load_case->action : record->action;
  }
  const int p = picture - 23;
  // A picture number outside 23..45 opens as entry 2, form 0 and does not index the tables.
  w.entry = p >= 0 && p < 23 ? kPictureEntry[p] : 2;
  w.form = p >= 0 && p < 23 ? kPictureForm[p] : 0;
  Fix_Form(w);
  // A new load keeps its values; an edited one gets the form's rule at the
  // first redraw.
  if (mode >= 1) w.stores_picture = Picture_Of(w.entry, w.form);

  std::string title;
  if (mode >= 1) title = "Neue Linienlast erzeugen";
  else if (w.unify) title = Vuk_Format("%d Linienlasten vereinheitlichen", selected);
  else title = "individuelle Bearbeitung einer Linienlast";

  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  st.centre.Place(644, 401, &x1, &y1, &x2, &y2);
  s.x1 = x1, s.y1 = y1;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, title.c_str(), 35, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);

  for (int k = 0; k < 2; ++k) {
    Draw_Funny_Text_to_PS(x1 + 17 + k, y1 + 57, "Lastart", 0, 1);
    Draw_Funny_Text_to_PS(x1 + 291 + k, y1 + 79, "Ort und Ausmitten", 0, 1);
    Draw_Funny_Text_to_PS(x1 + 291 + k, y1 + 316, "Lastfallzuordnung", 0, 1);
  }
  Draw_Funny_Text_to_PS(x1 + 299, y1 + 100, "Anker", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 583, y1 + 100, "Anker", 0, 2);

  const int kinds = Add_Stringlist_to_PS(x1 + 16, y1 + 68, 0, kKindList, 27, 7, 7, &w.entry);
  for (int e = 0; e < kEntries; ++e) Fill_Stringlist_of_PS(kinds, BLACK_CI, Entry_Text(e, w.convention));
  Add_SingleStep_to_Stringlist(kinds);

  // The escape area and the view area cover the same rectangle. The first ends Edit_Prop_Sheet
  // with kFormStrip, after which the second finds out which cell was hit.
  s.c.strip_escape = Add_Escape_Area_to_PS(x1 + 18, y1 + 98, x1 + 276, y1 + 133, 1, kFormStrip);
  s.c.strip_area = Add_Scrollable_View_Area(x1 + 18, y1 + 98, x1 + 276, y1 + 133, 0, 0);
  View_Area_Set_Colour(s.c.strip_area, Nearest_RGB_Color(255, 255, 225));

  s.c.start_list = Add_Stringlist_to_PS(x1 + 292, y1 + 108, 0, kStartAnchor, 2, 10, 26, &w.start);
  Fill_Auflager_Letter_List(s.c.start_list);
  s.c.end_list = Add_Stringlist_to_PS(x1 + 576, y1 + 108, 0, kEndAnchor, 2, 10, 26, &w.end);
  Fill_Auflager_Letter_List(s.c.end_list);
  const bool conv2 = w.convention == 2;
  const char* const distance_labels[3] = {conv2 ? "u[m]" : "a[m]", "l[m]", conv2 ? "o[m]" : "e[m]"};
  double* const distances[3] = {&w.a, &w.length, &w.b};
  static const int kDistanceX[3] = {345, 422, 499};
  for (int i = 0; i < 3; ++i) {
    s.c.given[i] = Add_Logical_Button_to_PS(x1 + kDistanceX[i], y1 + 89, kGivenA + i, 1, &w.given[i],
                                            distance_labels[i]);
    s.c.distance[i] = Add_Float_to_PS(x1 + kDistanceX[i], y1 + 108, kDistanceA + i, 1, distances[i], "%7.3f", 7);
  }
  s.c.eccentricity[0] = Add_Float_to_PS(x1 + 337, y1 + 142, 0, 1, &w.e1, "%8.3f", 8);
  s.c.eccentricity[1] = Add_Float_to_PS(x1 + 499, y1 + 142, 0, 1, &w.e2, "%8.3f", 8);
  s.c.upper = Add_Float_to_PS(x1 + 324, y1 + 221, 0, 1, &w.upper, "%11.3f", 11);
  s.c.lower = Add_Float_to_PS(x1 + 324, y1 + 249, 0, 1, &w.lower, "%11.3f", 11);
  s.c.angle = Add_Float_to_PS(x1 + 506, y1 + 221, 0, 1, &w.angle, "%7.2f", 7);
  s.c.radio[0] = Add_Alternativ_Button_to_PS(x1 + 499, y1 + 238, kTemperatureMode, 1, &w.temperature_mode, 1,
                                             "to / út");
  s.c.radio[1] = Add_Alternativ_Button_to_PS(x1 + 499, y1 + 257, kTemperatureMode, 1, &w.temperature_mode, 2,
                                             "t+ / t-");
  s.lists.Add(x1 + 318, y1 + 328, kActionList, x1 + 512, y1 + 328, kCaseList, 1);

  const int cancel = Add_Single_Button_to_PS(x1 + 17, y1 + 373, kCancel, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Help_to_PS(x1 + 407, y1 + 373, "BXS_LLOADS");
  s.c.remove = Add_Single_Button_to_PS(x1 + 212, y1 + 373, kDelete, mode == 0 ? 1 : -1, 0, SYMBOLIC_REMOVE_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 602, y1 + 373, kOk, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Set_Prop_Sheet_Edit_Float_Auto_Mode(1);
  Activate_Prop_Sheet();
  // Lists filled after they were added show their entries once redrawn.
  s.lists.Set_Activity(1);
  Change_Activity_PS(s.c.start_list, 1);
  Change_Activity_PS(s.c.end_list, 1);
  Redraw(s, st.stores);
  Move_Mouse_Cursor_to_Button_of_PS(cancel);

  int result = 0;
  for (bool open = true; open;) {
    // The list writes its choice straight into w.entry, so the old value is kept to restore it if
    // the new one is out of range.
    const int entry_before = w.entry;
    const int id = Edit_Prop_Sheet();
    // This has to come before any event is handled, because handlers work on q1 and q2 and
    // Show_Ordinates would otherwise overwrite what the user typed.
    Read_Ordinates(w);
    switch (id) {
      case kKindList:
        if (w.entry < 0 || w.entry >= kEntries) w.entry = entry_before;
        Redraw(s, st.stores);
        // Redraw has already refilled the fields and set the activities, so the common end of the
        // loop is skipped.
        continue;
      case kFormStrip:
        // Starting from the current form makes a difference afterwards mean that another cell was
        // chosen.
        w.strip_form = w.form;
        if (View_Area_Edit(s.c.strip_area) && w.strip_form != w.form && (w.entry == 1 || w.entry == 2)) {
          w.form = w.strip_form;
          Redraw(s, st.stores);
          continue;
        }
        break;
      case kTemperatureMode:
        Show_Ordinates(w);
        Draw_Labels(s);
        break;
      case kStartAnchor:
      case kEndAnchor:
      case kDistanceA:
      case kLength:
      case kDistanceB:
        Derive_Distance(w);
        break;
      case kGivenA:
      case kGivenA + 1:
      case kGivenB: {
        const int i = id - kGivenA;
        // The box has already toggled when the event arrives. Ticking the derived value's box is
        // undone; clearing another box makes that value the derived one and ticks the other two.
        // So exactly one box stays clear.
        if (w.given[i]) {
          // The derived value stays derived: one of the three follows.
          w.given[i] = 0;
        } else {
          for (int k = 0; k < 3; ++k) w.given[k] = k != i;
          Derive_Distance(w);
        }
        break;
      }
      case kActionList: s.lists.Action_Chosen(); break;
      case kCaseList: s.lists.Case_Chosen(); break;
      case kChooseAction:
      case kChooseCase: s.lists.Choose(); break;
      case kDelete:
        if (mode == 0 && Ask_Delete({"       Die ausgewählte ", "       Linienlast soll ", "       gelöscht werden?"})) {
          result = -1;
          open = false;
        }
        break;
      case kCancel:
        result = 0;
        open = false;
        break;
      case kOk: {
        // The checks below need values that obey the form. If OK is refused, the loop shows the
        // adjusted values.
        Apply_Form(w);
        if (w.form == 4) w.length = Length_Of(w);
        const double length = w.form == 4 || w.form == 5 ? Get_Abschnitt_Global_X(w.end, -w.b) -
                                                               Get_Abschnitt_Global_X(w.start, w.a)
                                                         : Length_Of(w);
        if (length <= 0.0) {
          Init_Message();
          Fill_Message("Die Länge der Lastausbreitung");
          Fill_Message("muss größer als 0 sein!");
          Draw_Message();
          break;
        }
        // Only a true change of sign is refused; zero at one end passes, so 0 and 4 is accepted
        // while 3 and -2 is not.
        if ((w.form == 1 || w.form == 5) && ((w.q1 < 0.0 && w.q2 > 0.0) || (w.q1 > 0.0 && w.q2 < 0.0))) {
          Init_Message();
          Fill_Message("Bei Linienlasten müssen");
          Fill_Message("die beiden Lastordinaten");
          Fill_Message("das gleiche Vorzeichen haben!");
          Draw_Message();
          break;
        }
        const int check = Confirm_Lastfall_Selection(s.lists.action, s.lists.load_case);
        // A negative answer keeps the sheet open. Any other becomes the result, and 0 closes the
        // sheet without storing.
        if (check < 0) break;
        result = check;
        open = false;
        break;
      }
      default:
        break;
    }
    if (!open) break;
    Show_Ordinates(w);
    Set_Activities(s);
  }

  View_Area_Delete(s.c.strip_area);
  Undefine_Prop_Sheet();
  st.centre.Moved(dx, dy);
  // Reading the fields again undoes what Apply_Form did on OK, so the rule is applied once more
  // below. In form 0, with 12 typed above an old lower value of 10, reading gives q2 = 10 and
  // Apply_Form makes it 12 again.
  Read_Ordinates(w);
  Fix_Form(w);
  picture = Picture_Of(w.entry, w.form);
  Apply_Form(w);
  Lload_Memory& m = st.memory;
  // The memory is filled whatever the result, so values from a cancelled sheet also prefill the
  // next new load. The positions in the load case lists are remembered only when the load is
  // stored.
  m.picture = picture;
  m.start = w.start, m.end = w.end;
  m.a = w.a, m.b = w.b, m.q1 = w.q1, m.q2 = w.q2, m.e1 = w.e1, m.e2 = w.e2;
  if (result == 0 || result == -1) return result;

  // One ordinate other than zero is enough to store the load. With both at zero the record stays
  // as it was.
  if (w.q1 != 0.0 || w.q2 != 0.0) {
    record->start = w.start;
    record->end = w.end;
    record->a = w.a;
    record->b = w.b;
    record->load_case = s.lists.load_case;
    record->action = s.lists.action;
    const bool spread = w.form == 4;
    // A spread load is measured from anchor to anchor, while a and b are kept in the record
    // separately. Otherwise they shorten the load: anchors at 0 and 6 m with a = 0.5 and b = 2.5
    // give start_x 0.5 and length 3.5 - 0.5 = 3.
    record->start_x = Get_Abschnitt_Global_X(w.start, spread ? 0.0 : w.a);
    record->length = Get_Abschnitt_Global_X(w.end, spread ? 0.0 : -w.b) - record->start_x;
    record->kind = (w.entry == 1 || w.entry == 2) && spread ? kFormTrapez : kFormPartial;
    LineLoad_Aux* x = record->aux;
    x->picture = picture;
    x->start[0] = w.q1;
    x->end[0] = w.q2;
    x->start[6] = w.e1 / 100.0;
    x->start[7] = w.e2 / 100.0;
    x->start[10] = w.angle;
    m.action_position = s.lists.action_position;
    m.case_position = s.lists.case_position;
    return result;
  }
  // A new load without ordinates is dropped silently. For an existing one the user decides: yes
  // returns -1 for deletion, no returns 0 and leaves the record unchanged.
  if (mode >= 1) return 0;
  Init_Message();
  Fill_Message("Sie haben die Lastordinaten");
  Fill_Message("auf den Wert 0 gesetzt!");
  Fill_Message(" ");
  Fill_Message("Soll die Linienlast gelöscht werden?");
  Set_Message_Symbol(2, 1, 2, 3);
  return Answer_is_Yes(1) ? -1 : 0;
}

}  // namespace lloadsheet_impl

int Edit_Linienlast_Sheet(Linienlast* record, int mode) { return lloadsheet_impl::Edit_Sheet(record, mode); }
