/*
 * Runs the modal sheet that edits one section of a pile on seven tabs and writes the result back
 * into the member. Edit_Abschnitt_Sheet copies the member's cross-section from metres into a
 * working copy in centimetres, which the tabs reach through the shared Editbeam() state, and its
 * event loop sends each control id to the tab it belongs to. OK checks the copy, commits it and
 * fills the caller's request; the optical control commits too, because it draws from the member.
 * Eb_Close therefore holds a snapshot of the member and puts it back on every way out that is not
 * a confirmed one. The norm, close and view callbacks have to be set before the sheet opens to
 * have an effect on it.
 */
#include "vank/editbeam.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "bexacalc/beammember.h"
#include "btnfelka2/bemopseite.h"
#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/edbemop.h"
#include "btnfelka2/stbemop.h"
#include "itools/drawing.h"
#include "itools/message.h"
#include "itools/rounding.h"
#include "itools/screen.h"
#include "material/ctools_geo.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/infotext.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"
#include "vank/editbeam_intern.h"
#include "vank/qsoli.h"
#include "vank/vankbeam.h"
#include "vuklib/dataset.h"
#include "vuklib/tableslot.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace editbeam_intern {

namespace {

Editbeam_State g_editbeam;
// The callback replaces the whole state by a default one, so the remembered tab and sheet position
// and the norm and close callbacks go with it.
const int kEditbeamRegistered = Register_State_Reset([] { g_editbeam = Editbeam_State{}; });

}  // namespace

Editbeam_State& Editbeam() {
  (void)kEditbeamRegistered;
  return g_editbeam;
}

// Clears only what belongs to one opening. The sheet's centre, the last tab and the callbacks are
// left alone and carry over to the next opening.
void Editbeam_State::Reset_Opening() {
  member = nullptr;
  request = nullptr;
  h = angle = 0.0;
  linear = 0;
  height_editable = 1;
  division_allowed = 0;
  division_pending = 0;
  division_requested = false;
  division_confirmed = false;
  division_mode = 1;
  division_points = 0.0;
  distances.clear();
  measured_from = 1;
  p = 0.0;
  pending_button = 0;
  new_group_kind = -1;
  corner_reset = false;
  group_row_delete = group_row_coordinates = 0;
}

// Works on the item added last, so it must be called directly after that item. It lays a button
// without a caption over the item's hit rectangle and hangs the hint on it. Without an area, an
// item or a comment it does nothing.
void Add_Hover_Comment(int area, const char* comment) {
  const View_Area* a = View_Area_Record(area);
  if (!a || !a->last_item || !comment) return;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  View_Area_Item_Hit_Rect(*a, *a->last_item, 0, 0, a->extent_height + 100, 0, 0, &x1, &y1, &x2, &y2);
  View_Area_Add_Button(area, x1, y1, x2, y2, 0, nullptr);
  View_Area_Set_Button_Hint(area, comment, 0, BLACK_CI, 0);
}

}  // namespace editbeam_intern

using namespace editbeam_intern;

namespace {

constexpr int kEbOk = 1, kEbAbbrechen = 2, kEbHilfe = 3, kEbDatensaetze = 4;
constexpr int kEbTab = 10000;
// Ids of the tabs' click areas, indexed by tab minus one. The 0 of the last tab means that no
// click area is created for it.
constexpr int kEbFlaeche[7] = {91, 101, 102, 201, 301, 401, 0};
// The ids must stay consecutive: the six buttons are created as kEbAnfang + k.
constexpr int kEbPosition = 501, kEbAnfang = 502, kEbZurueck = 503, kEbStop = 504, kEbVor = 505, kEbEnde = 506,
              kEbStart = 507;

const char* const kTabTitel[7] = {"Höhe", "Querschnitt", "Bemessung", "Ausrichtung", "Punktfedern",
                                  "Linienfedern", "optische Kontrolle"};
const char* const kTabHilfe[7] = {"FELKA_MATERIAL_1", "FELKA_MATERIAL_2", "vank_nw_beam_2_din", "FELKA_MATERIAL_4",
                                  "FELKA_MATERIAL_5", "FELKA_MATERIAL_6", "FELKA_MATERIAL_7"};

// Positions count in pairs, and an odd one left over counts as a line of its own: 4 give (4 - 1) /
// 2 + 1 = 2, 5 give 3, 1 gives 1.
int Count_Linien(int n) { return n > 0 ? (n - 1) / 2 + 1 : 0; }

// The sheet of one opening: controls, areas and the info text.
struct Eb_Sheet {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;  // the content
  // In these arrays -1 stands for a control that was not created; the code tests for it before
  // switching or deleting one.
  int area[7] = {-1, -1, -1, -1, -1, -1, -1};
  int escape[7] = {-1, -1, -1, -1, -1, -1, -1};
  int data_sets = -1;
  int movie[7] = {-1, -1, -1, -1, -1, -1, -1};  // 501 .. 507
  InfoText* info = nullptr;
  // The tab built last. It differs from every valid tab at first, so the event loop builds the
  // first tab on its first pass.
  int shown = -1;
  bool movie_running = false;
};

// Relative position for drawing, 0 at the bottom and 1 at the top. With no height p itself is the
// relative value, which is why the callers then limit p to 1.
double Movie_T(const Editbeam_State& s) { return s.h > 0.0 ? s.p / s.h : s.p; }

// The view of the optical control: the section at t with its springs, the
// marker on the height scale.
struct Eb_View {
  BeamMember* member = nullptr;
  double t = 0.0;
};
// Draw_View is registered without user data and reads what to draw from here. Redraw_View fills
// it, and closing empties it so that no pointer to the member stays behind.
Eb_View g_eb_view;

void (*g_eb_view_hook)(BeamMember*, const BeamBond*, double, int, int, int, int) = nullptr;

// Draws the background, then the section through the hook or alone, and the height scale last so
// that it lies on top. Without a member only the background appears.
void Draw_View(int left, int top, int right, int bottom, void*) {
  const Eb_View& v = g_eb_view;
  pxFgc(WHITE_CI);
  pxRect(left, top, right, bottom);
  if (!v.member) return;
  const int scale_x = left + 10, scale_top = top + 20, scale_h = 230;
  if (g_eb_view_hook) {
    g_eb_view_hook(v.member, v.member->attachment, v.t, scale_x + 40, top, right, bottom);
  } else if (v.member->data) {
    // Without the system view: the section alone, centred.
    const int cx = (scale_x + 40 + right) / 2, cy = (top + bottom) / 2;
    // The centre is divided by the same 200 that serves as scale, which turns pixels into drawing
    // units; the negative vertical scale lets the section's axis point up while pixels count down.
    Set_Drawing_Transform(-cx / 200.0, cy / 200.0, 0.0, 200.0, -200.0);
    Draw_Querschnitt_At(v.member->data, v.t);
  }
  // The scale with its marker (t = 1 at the top).
  pxFgc(BLACK_CI);
  pxLine(scale_x + 20, scale_top, scale_x + 20, scale_top + scale_h);
  // The clamp keeps the marker on the scale. t = 1 gives scale_top + 1, t = 0 gives scale_top +
  // 231, and t = 0.25 gives scale_top + 1 + 172.
  const int my = scale_top + 1 + static_cast<int>((1.0 - std::clamp(v.t, 0.0, 1.0)) * scale_h);
  int xs[3] = {scale_x + 19, scale_x + 10, scale_x + 10}, ys[3] = {my, my - 5, my + 5};
  pxFill(3, xs, ys);
}

// While the movie runs only "Stop" is active. At rest the backward buttons need t > 0 and the
// forward ones t < 1, so neither direction is offered at its own end.
void Movie_Activities(Eb_Sheet& sh, const Editbeam_State& s, bool running) {
  const double t = Movie_T(s);
  auto Set = [&](int k, bool on) {
    if (sh.movie[k] >= 0) Change_Activity_PS(sh.movie[k], on ? 1 : -1);
  };
  Set(0, !running);
  Set(1, !running && t > 0.0);
  Set(2, !running && t > 0.0);
  Set(3, running);
  Set(4, !running && t < 1.0);
  Set(5, !running && t < 1.0);
  Set(6, !running);
}

void Redraw_View(Eb_Sheet& sh, Editbeam_State& s, bool running) {
  g_eb_view.member = s.member;
  g_eb_view.t = Movie_T(s);
  Movie_Activities(sh, s, running);
  View_Area_Refresh(sh.area[6]);
}

// The drawing and the info text read the member, not the working copy, so the edits made so far
// have to be committed before anything is shown.
void Build_Tab7(Eb_Sheet& sh, Editbeam_State& s) {
  double length = s.h;
  int32_t count = 0;
  // Length and count go to local variables, so this commit changes the member but not the caller's
  // request. The member itself is put back from the snapshot if the user cancels later.
  Commit_Abschnitt_Edit(s.member, &length, &count, s.work, s.h, s.angle);
  const int a = sh.area[6];
  View_Area_Clear(a);
  View_Area_Add_Custom_Item(a, 0, 0, 560, 300, nullptr, Draw_View);
  View_Area_Add_Text(a, 4, 320, "\243x", 0x1000, BLACK_CI, 0);
  char hoehe[40];
  std::snprintf(hoehe, sizeof hoehe, "h=%.3fm", s.h);
  View_Area_Add_Text(a, 60, 12, hoehe, 0x1000, BLACK_CI, 0);
  const int grau = Nearest_RGB_Color(90, 90, 90);
  static const char* const kHinweise[] = {
      "HINWEISE ZUR DARSTELLUNG:",
      "In der Grafik können über die Länge des Abschnittes",
      "Querschnittsänderungen und Lage von Punkt- und Linien-",
      "federn kontrolliert werden.",
      "Die dargestellten Koordinatenachsen (rechts und unten)",
      "zeigen die X/Y-Ebene das globalen Koordinatensystems.",
      "Die angezeigte Höhe beginnt unten mit \243x = 0.000 m bis",
      "oben bei \243x = Abschnittöhe (lokales Koordinatensystem)",
      "Die farbigen Achsen durch den Schwerpunkt S zeigen die ",
      "Ausrichtung der Hauptachsen \301/\323"};
  int y = 350;
  for (const char* line : kHinweise) {
    View_Area_Add_Text(a, 10, y, line, 0x1000, grau, 0);
    y += 15;
  }
  if (sh.info) {
    // The old rows go first; otherwise each visit to the tab would add the information again.
    truncateInfoTextRows(sh.info, 0);
    Fill_Abschnitt_Info(sh.info, s.member, s.request, s.h);
    changeActivityInfoText(sh.info, 1);
    redrawInfoText(sh.info);
  }
  Redraw_View(sh, s, false);
}

// The movie: t from p/h to 1 in steps of 0.01 on the 50 ms ticks; any other
// message ends it.
void Run_Movie(Eb_Sheet& sh, Editbeam_State& s) {
  // Starts at the current position. From the bottom it takes about 100 ticks of 50 ms, some five
  // seconds.
  double t = Movie_T(s);
  Movie_Activities(sh, s, true);
  for (;;) {
    // Tests against 0.99 and then sets the end exactly, so the rounding of the summed steps of
    // 0.01 can't leave p just below or above the height.
    if (t > 0.99) {
      s.p = s.h > 0.0 ? s.h : 1.0;
      break;
    }
    VUK_MESSAGE msg;
    InitVUKMessage(&msg);
    msg.entry[6] = 50;
    const int got = GetVUKMessage(VUK_MSG_TIMED | VUK_MSG_LEFT_DOWN | VUK_MSG_KEY | VUK_MSG_RIGHT_DOWN, &msg);
    // A click or key ends the movie with p at the last step shown. The click on "Stop" works this
    // way, too.
    if (got != VUK_MSG_TIMED) break;
    t += 0.01;
    s.p = t * (s.h > 0.0 ? s.h : 1.0);
    Redraw_View(sh, s, true);
  }
  // Needed after both ways out of the loop: it draws the final position and makes the buttons
  // active again.
  Redraw_View(sh, s, false);
}

void Build_Design_Tab(int area, AbschnittData* data, Editbeam_State& s) {
  View_Area_Clear(area);
  // Without a norm callback the value is 4, which selects the EC2 page; every other value selects
  // DIN 1045-1.
  const int norm = s.norm ? s.norm() : 4;
  if (norm == 4)
    Define_Bemop_Seite_EC2(area, s.typecode);
  else
    Define_Bemop_Seite_DIN1045_1(area, s.typecode);
  // The scroll position saved when the sheet was last closed is applied once and then cleared, so
  // a later rebuild of the tab doesn't jump back to it.
  if (data && (data->view_offset[0] > 0 || data->view_offset[1] > 0)) {
    if (View_Area* r = View_Area_Record(area)) {
      r->scroll_x = data->view_offset[0];
      r->scroll_y = data->view_offset[1];
    }
    data->view_offset[0] = data->view_offset[1] = 0;
  }
  View_Area_Refresh(area);
}

void Build_Tab(Eb_Sheet& sh, Editbeam_State& s, int tab) {
  // The areas lie over one another in the same part of the sheet, so exactly one may be active,
  // and the click areas of the others shrink to nothing.
  for (int k = 0; k < 7; ++k) {
    View_Area_Set_Activity(sh.area[k], k + 1 == tab ? 1 : 0);
    if (sh.escape[k] < 0) continue;
    // Only the current tab's click area covers the content.
    Change_Activity_PS(sh.escape[k], k + 1 == tab ? 1 : -1);
    if (k + 1 == tab)
      Resize_Escape_Area_of_PS(sh.escape[k], sh.cx1, sh.cy1, sh.cx2, sh.cy2);
    else
      Resize_Escape_Area_of_PS(sh.escape[k], 0, 0, 0, 0);
  }
  // Only switches the movie controls off. On the last tab Build_Tab7 switches them on according to
  // the position.
  for (int k = 0; k < 7; ++k)
    if (sh.movie[k] >= 0 && tab != 7) Change_Activity_PS(sh.movie[k], -1);
  if (sh.info && tab != 7) changeActivityInfoText(sh.info, 0);
  if (sh.data_sets >= 0) Change_Activity_PS(sh.data_sets, tab == 3 ? 1 : -1);
  switch (tab) {
    case 1: Show_Hoehe_Tab(sh.area[0]); break;
    case 2: Show_Querschnitt_Tab(sh.area[1], 1); break;
    case 3: Build_Design_Tab(sh.area[2], s.member->data, s); break;
    case 4: Show_Ausrichtung_Tab(sh.area[3], s.member); break;
    case 5:
    // Both spring tabs share one function: tab 5 passes 1 and tab 6 passes 2, the same numbers
    // Feder_Table takes.
    case 6: Show_Feder_Tab(sh.area[tab - 1], tab - 4); break;
    case 7: Build_Tab7(sh, s); break;
    default: break;
  }
  sh.shown = tab;
}

// Closes the sheet on every way out (an exception too): the member back
// from the snapshot unless confirmed, the timer, areas, tables, info text,
// the working copy.
struct Eb_Close {
  BeamMember* member = nullptr;
  BeamMember snapshot{};
  bool snapshot_taken = false;
  int previous_timer = 0;
  bool timer = false;
  bool sheet_defined = false;
  Eb_Sheet sh;
  // Lives here and not in the function so that it still exists when the destructor releases it.
  AbschnittQuerschnitt work_copy;
  // Stays null until the copy has been initialised, so an earlier exit doesn't release an
  // untouched structure.
  AbschnittQuerschnitt* work = nullptr;  // work_copy once set up
  // Starts as cancelled: an exception before the end of the loop puts the member back as
  // "abbrechen" does.
  int result = 0;
  ~Eb_Close() {
    Editbeam_State& s = Editbeam();
    // The distance the user has moved the sheet is added to the remembered centre, so the next
    // opening appears there. It has to be asked for while the sheet is still defined.
    if (sheet_defined) {
      int dx = 0, dy = 0;
      Inquire_Prop_Sheet_Displacement(&dx, &dy);
      s.centre_x += dx;
      s.centre_y += dy;
    }
    if (snapshot_taken) {
      if (result != 1) Copy_BeamMember(member, &snapshot, kCopyMemberAll);
      Free_BeamMember(&snapshot);
    }
    if (s.close) s.close();
    if (timer) VUKSetTimer(previous_timer);
    // Comes after the snapshot was copied back, which would otherwise overwrite the offsets; the
    // scroll position of the design tab is thus kept on cancel as well. It also needs the area, so
    // it stands before the deletion below.
    if (member && member->data && sh.area[2] >= 0) {
      int32_t sx = 0, sy = 0;
      View_Area_Inquire(sh.area[2], &sx, &sy);
      member->data->view_offset[0] = sx;
      member->data->view_offset[1] = sy;
    }
    // The tables were set up on the view areas and are freed before them.
    Free_Bewehrungsgruppen_Table();
    Free_Feder_Tables();
    for (int k = 0; k < 7; ++k)
      if (sh.area[k] >= 0) View_Area_Delete(sh.area[k]);
    if (sh.info) {
      deactivateInfoText(sh.info);
      deleteInfoText(sh.info);
    }
    if (sheet_defined) Undefine_Prop_Sheet();
    // The shared pointer is cleared before the copy it points to is released, so
    // Get_Edit_Abschnitt can't return a released section.
    Set_Edit_Abschnitt(nullptr);
    if (work) Release_Querschnitt(work);
    g_eb_view = Eb_View{};
  }
};

// Only the result 1 counts as inside, and an outline of fewer than three points contains nothing.
bool Ist_Innen(int n, const double* y, const double* z, double py, double pz) {
  return n >= 3 && Point_In_Polygon(n, y, z, py, pz) == 1;
}

}  // namespace

// Keeps the pointer only: the caller owns the section and must clear the pointer before the
// section goes away.
void Set_Edit_Abschnitt(AbschnittQuerschnitt* q) { Editbeam().work = q; }
AbschnittQuerschnitt* Get_Edit_Abschnitt() { return Editbeam().work; }

void Set_Abschnitt_Editor_Norm(int (*standard)()) { Editbeam().norm = standard; }
void Set_Abschnitt_Editor_Close(void (*close)()) { Editbeam().close = close; }

void Set_Abschnitt_Editor_View(void (*view)(BeamMember*, const BeamBond*, double, int, int, int, int)) {
  g_eb_view_hook = view;
}

// The group table gets the event first. If it didn't take it, or a button is pending, the tab's
// own click handling runs; the tab is redrawn after a change from either side.
void Querschnitt_Tab_Event(int area, int full) {
  Editbeam_State& s = Editbeam();
  Show_Querschnitt_Tab(area, full);
  const int slot = s.group_table;
  const int handled = slot >= 0 ? Table_Slot_Handle_Event(slot) : 0;
  if (handled == 0 || s.pending_button) {
    if (Querschnitt_Tab_Click(area) || s.pending_button) Show_Querschnitt_Tab(area, full);
  } else {
    Show_Querschnitt_Tab(area, full);
  }
}

// A missing section counts as a rectangle, and kinds other than rectangle, circle and ring give
// 99. The kind is returned as well when asked for.
int Get_Bemop_Typecode(const AbschnittQuerschnitt* q, int* kind) {
  const int k = q ? q->kind : kQuerschnittRechteck;
  if (kind) *kind = k;
  switch (k) {
    case kQuerschnittRechteck: return 3;
    case kQuerschnittKreis: return 4;
    case kQuerschnittKreisring: return 5;
    default: return 99;
  }
}

// Nonzero means refused. Expects the working copy in centimetres. Most findings are reported and
// the check goes on, so the user sees several at once; missing groups and too many positions end
// it immediately.
int Check_Abschnitt_Querschnitt(const AbschnittQuerschnitt* q) {
  if (!q) return 1;
  bool refused = false;
  if ((q->kind == kQuerschnittRechteck || q->kind == kQuerschnittKreis) && q->layout != 9) {
    // The smallest width over both ends has to hold the axis distance plus 1 cm on each side. With
    // a = 4 the limit is 2 * (4 + 1) = 10: a width of 9 is refused, 10 passes. A circle has only
    // its first dimension to test.
    double smallest = std::min(q->start.dimension1, q->end.dimension1);
    if (q->kind == kQuerschnittRechteck)
      smallest = std::min({smallest, q->start.dimension2, q->end.dimension2});
    if (smallest < 2.0 * (q->a + 1.0)) {
      Show_Error_Message(0, "Der Stahlachsabstand ist zu groß\n(maximal halbe Breite)");
      refused = true;
    }
  }
  const int groups = std::clamp(q->group_count, 0, kMostGroups);
  if (groups == 0) {
    Show_Error_Message(0, "Für den Querschnitt ist keine Bewehrungsposition angelegt");
    return 1;
  }
  bool variable = false;
  // One group that may be raised is enough.
  for (int k = 0; k < groups; ++k) variable |= q->groups[k].variable != 0;
  if (!variable) {
    Show_Error_Message(0, "Mindestens eine Bewehrungsgruppe des Querschnittes muss zur Erhöhung freigebeben sein");
    refused = true;
  }
  const int n = std::clamp(q->outline_count, 0, kMostOutlinePoints);
  for (int k = 0; k < groups; ++k) {
    const Bewehrungsgruppe& g = q->groups[k];
    for (int i = 0; i < std::clamp(g.count, 0, kMostGroupPositions); ++i) {
      // Every position must lie inside the outline at the start and at the end of the section,
      // since both may differ along the height.
      if (!Ist_Innen(n, q->start.y, q->start.z, g.y_start[i], g.z_start[i]) ||
          !Ist_Innen(n, q->end.y, q->end.z, g.y_end[i], g.z_end[i])) {
        Show_Error_Message(0, "Die Bewehrungsgruppe '%s' liegt nicht eindeutig innerhalb des Querschnittes", g.name);
        refused = true;
        // One message per group is enough; the next group is still checked.
        break;
      }
    }
  }
  // Line and point reinforcement have separate limits, summed over all groups. Line groups with 20
  // and 14 positions make 10 + 7 = 17 lines and are refused, though each alone would pass.
  int lines = 0, points = 0;
  for (int k = 0; k < groups; ++k) {
    const Bewehrungsgruppe& g = q->groups[k];
    if (g.kind == 1) {
      lines += Count_Linien(g.count);
      if (lines > 16) {
        Show_Error_Message(0,
                           "Für den Querschnitt sind %d Positionen für Linienbewehrungen definiert.\n\nVom Programm "
                           "können aber nur %d Positionen verarbeitet werden.\nBitte reduzieren Sie die Anzahl",
                           lines, 16);
        return 1;
      }
    } else {
      points += std::max(g.count, 0);
      if (points > 64) {
        Show_Error_Message(0,
                           "Für den Querschnitt sind %d Positionen für Punktbewehrungen definiert.\n\nVom Programm "
                           "können aber nur %d Positionen verarbeitet werden.\nBitte reduzieren Sie die Anzahl",
                           points, 64);
        return 1;
      }
    }
  }
  return refused ? 1 : 0;
}

// Returns the division points as heights from the start, in ascending order, at most capacity of
// them, which protects the caller's buffer.
std::vector<double> Compute_Abschnitt_Teilung(int mode, int points, const std::vector<double>& distances,
                                              int measured_from, double h, int capacity) {
  std::vector<double> out;
  if (capacity <= 0) return out;
  if (mode == 1) {
    // Equal parts: h = 3 with 2 points gives 1.0 and 2.0. No points give an empty result.
    for (int i = 1; i <= points && static_cast<int>(out.size()) < capacity; ++i) out.push_back(h / (points + 1) * i);
    return out;
  }
  // Distances add up from one point to the next. Zero and negative ones are skipped, and a point
  // at or beyond h is dropped because it would not divide anything.
  double sum = 0.0;
  for (double d : distances) {
    if (d <= 0.0) continue;
    sum += d;
    if (sum < h && static_cast<int>(out.size()) < capacity) out.push_back(sum);
  }
  // Measured from the other end, each point is mirrored, and the reversal keeps the order
  // ascending: distances 1.0 and 0.5 with h = 3 give 1.0, 1.5 and then 1.5, 2.0.
  if (measured_from == 2) {
    std::reverse(out.begin(), out.end());
    for (double& x : out) x = h - x;
  }
  return out;
}

// Turns centimetres and degrees of the editor into metres and radians of the member. Missing input
// returns false before anything is written; length and count may be null.
bool Commit_Abschnitt_Edit(BeamMember* member, double* length, int32_t* count, const AbschnittQuerschnitt* q,
                           double h, double angle_degrees) {
  if (!member || !member->data || !q) return false;
  if (length) *length = h;
  if (count) *count = 0;
  member->angle = angle_degrees * std::numbers::pi / 180.0;
  AbschnittQuerschnitt& m = member->data->querschnitt;
  Copy_Querschnitt_Skaliert(&m, q, 0.01);
  // The copy keeps the destination's exchange values: a polygon taken from
  // the cross-section program brings its own.
  m.exchange[0] = q->exchange[0];
  m.exchange[1] = q->exchange[1];
  const int groups = std::clamp(q->group_count, 0, kMostGroups);
  for (int k = 0; k < groups; ++k) Notify_Bewehrungsgruppen_Changed();
  m.group_count = groups;
  // The scaled section copy is followed by the groups one by one, each into a freshly initialised
  // slot.
  for (int k = 0; k < groups; ++k) {
    Init_Bewehrungsgruppe(&m.groups[k]);
    Copy_Bewehrungsgruppe(&m.groups[k], &q->groups[k], 0.01);
  }
  m.a = q->a * 0.01;
  int typecode = 0;
  // A ring with layout 4 has its ai set to 0. Otherwise ai is kept at 0.1 cm or more, so an entry
  // of 0 arrives in the member as 0.001 m.
  if (q->kind == kQuerschnittKreisring && q->layout == 4) {
    typecode = 5;
    m.ai = 0.0;
  } else {
    m.ai = std::max(q->ai, 0.1) * 0.01;
    typecode = Get_Bemop_Typecode(q, nullptr);
  }
  // The design pages are stored under the type code of the section as it is now, which may differ
  // from the one at opening.
  if (member->data->bemop) Store_Bemop_Seiten(member->data->bemop, typecode);
  return Update_BeamMember(member) != 0;
}

// Returns 1 when confirmed and 0 when cancelled or when the member, its data or the request is
// missing. In the request, division_count is the buffer's capacity on entry and the number of
// points found on OK.
int Edit_Abschnitt_Sheet(const char* title, BeamMember* member, AbschnittEditRequest* request) {
  if (!member || !member->data || !request) return 0;
  Editbeam_State& s = Editbeam();
  // A negative centre means that the sheet has no remembered position yet; it then starts in the
  // middle of the screen.
  if (s.centre_x < 0) {
    s.centre_x = NPIXEL_X / 2;
    s.centre_y = NPIXEL_Y / 2;
  }
  s.Reset_Opening();
  s.member = member;
  s.request = request;
  s.h = request->length;
  // The height may be edited if this is the only section or the caller sets bit 0 of the flags.
  // Dividing needs bit 1 and a buffer with room for at least one point.
  s.height_editable = (Count_Abschnitte() == 1 || (request->flags & 1)) ? 1 : -1;
  s.division_allowed = ((request->flags & 2) && request->division && request->division_count > 0) ? 1 : 0;
  // Read now, because OK overwrites the field with the number of points.
  const int capacity = request->division_count;

  // The snapshot for cancel.
  Eb_Close close;
  // From here on every exit runs through Eb_Close. Each resource is noted in it as soon as it
  // exists, so the destructor undoes just what was set up.
  close.member = member;
  close.snapshot_taken = Init_BeamMember_From(&close.snapshot, member, member->owner, kCopyMemberAll) != 0;
  if (!close.snapshot_taken) Free_BeamMember(&close.snapshot);
  close.previous_timer = VUKSetTimer(1);
  close.timer = true;
  Eb_Sheet& sh = close.sh;

  // At most 900 pixels high, and 80 less than the screen on smaller ones: 768 gives 688.
  const int w = 734, h = std::min(NPIXEL_Y, 980) - 80;
  sh.x1 = s.centre_x - w / 2;
  sh.y1 = s.centre_y - h / 2;
  sh.x2 = sh.x1 + w;
  sh.y2 = sh.y1 + h;
  // Can change the frame, so all positions below are taken from sh and not from the centre.
  Check_Prop_Sheet_Frames(&sh.x1, &sh.y1, &sh.x2, &sh.y2);
  Define_Prop_Sheet(sh.x1, sh.y1, sh.x2, sh.y2, 1, 1, title ? title : "Abschnitt", 80, 1);
  close.sheet_defined = true;
  const int by = sh.y2 - 34;
  const int abbrechen = Add_Single_Button_to_PS(sh.x1 + 12, by, kEbAbbrechen, 1, 0, "abbrechen", 0);
  // Created inactive; Build_Tab switches it on for the design tab alone.
  sh.data_sets = Add_Single_Button_to_PS(sh.x1 + w / 2 - 130, by, kEbDatensaetze, -1, 0, "Datensätze", 0);
  Set_Comment_to_Button_PS(sh.data_sets, "Bemessungsoptionen sichern/laden");
  Add_Single_Button_to_PS(sh.x1 + w / 2 + 30, by, kEbHilfe, 1, 0, "Hilfe", 0);
  Add_Single_Button_to_PS(sh.x2 - 72, by, kEbOk, 1, 0, "OK", 0);
  const int top = sh.y1 + 56, bottom = by - 10;
  sh.cx1 = sh.x1 + 10;
  sh.cy1 = top;
  sh.cx2 = sh.x2 - 10;
  sh.cy2 = bottom;
  const int reg = Add_Register_to_PS(sh.x1 + 8, sh.y1 + 30, sh.x2 - 8, bottom + 4, sh.y1 + 52);
  for (int i = 0; i < 7; ++i) {
    const int tx = sh.x1 + 8 + 102 * i;
    Add_Member_to_Register(reg, kEbTab + 1 + i, tx, tx + 101);
  }

  // Decided once while the value is still negative; later openings keep what is set.
  if (s.liro < 0) s.liro = Section_Program_Installed() ? 1 : 0;

  // The working copy in cm.
  AbschnittQuerschnitt& work = close.work_copy;
  Init_Querschnitt(&work);
  close.work = &work;
  const AbschnittQuerschnitt& mq = member->data->querschnitt;
  Copy_Querschnitt_Skaliert(&work, &mq, 100.0);
  // The exchange values are carried over by hand because the scaled copy leaves those of its
  // destination in place.
  work.exchange[0] = mq.exchange[0];
  work.exchange[1] = mq.exchange[1];
  // All slots are initialised, not only the used ones, so those beyond group_count have defined
  // contents.
  for (int k = 0; k < kMostGroups; ++k) Init_Bewehrungsgruppe(&work.groups[k]);
  work.group_count = std::clamp(mq.group_count, 0, kMostGroups);
  for (int k = 0; k < work.group_count; ++k) Copy_Bewehrungsgruppe(&work.groups[k], &mq.groups[k], 100.0);
  work.a = mq.a * 100.0;
  work.ai = mq.ai * 100.0;
  // Must happen before a tab is built or a commit is made: both use the section through the shared
  // state.
  Set_Edit_Abschnitt(&work);
  s.typecode = Get_Bemop_Typecode(&work, nullptr);

  Stbemop* bemop = member->data->bemop;
  if (bemop) {
    Set_Stbemop_Normwerte(bemop);
    Load_Bemop_Seiten(bemop, s.typecode);
  }
  // The design tab lays its pages out for this sheet, whatever another
  // dialog set before; its grade lists take their entries' colours from here.
  Set_Bemop_Seitenhoehe(650);
  Init_Bemop_Farben();
  s.angle = member->angle * 180.0 / std::numbers::pi;
  // The section counts as linear as soon as one of the two kinds or one of the two eccentricities
  // differs between start and end.
  s.linear = (member->start_kinds[0] != member->end_kinds[0] || member->start_kinds[1] != member->end_kinds[1] ||
              member->start_ecc[1] != member->end_ecc[1] || member->start_ecc[2] != member->end_ecc[2])
                 ? 1
                 : 0;

  // Areas of the tabs; tab 7 keeps its controls on the left.
  for (int k = 0; k < 7; ++k) {
    const int ax1 = k == 6 ? sh.x1 + 120 : sh.x1 + 10;
    const int ay2 = k == 6 ? top + 300 + 200 : bottom;
    // The click area first: it takes the clicks in the view area.
    if (kEbFlaeche[k]) sh.escape[k] = Add_Escape_Area_to_PS(0, 0, 0, 0, -1, kEbFlaeche[k]);
    sh.area[k] = Add_Scrollable_View_Area(ax1, top, sh.x2 - 10, std::min(ay2, bottom), 0, k == 6 ? 0 : 1);
    View_Area_Set_Activity(sh.area[k], 0);
  }
  Init_Bewehrungsgruppen_Table(sh.area[1]);
  Init_Feder_Tables(sh.area[4], sh.area[5], member, s.h);
  {
    int y = top + 10;
    // The field edits s.p directly. The event loop limits the value afterwards, since anything can
    // be typed.
    sh.movie[0] = Add_Float_to_PS(sh.x1 + 20, y, kEbPosition, -1, &s.p, "%7.3f", 8);
    static const char* const kKnoepfe[6] = {"Anfang", "zurück", "Stop", "vor", "Ende", "Start"};
    for (int k = 0; k < 6; ++k) {
      y += 30;
      sh.movie[k + 1] = Add_Single_Button_to_PS(sh.x1 + 20, y, kEbAnfang + k, -1, 0, kKnoepfe[k], 0);
    }
  }
  sh.info = newEmptyInfoText();
  Move_Mouse_Cursor_to_Button_of_PS(abbrechen);
  Activate_Prop_Sheet();
  for (int i = 0; i < 7; ++i) Draw_Funny_Text_to_PS(sh.x1 + 16 + 102 * i, sh.y1 + 46, kTabTitel[i], 0, 0);
  // The tab of the last opening is shown again; a value outside 1 to 7 falls back to the first.
  if (s.tab < 1 || s.tab > 7) s.tab = 1;
  Set_Selected_Register_Member(reg, kEbTab + s.tab);
  if (sh.info) {
    // Takes the space below the drawing, but at least 40 pixels, so that a low sheet doesn't lead
    // to a negative height.
    activateInfoText(sh.info, sh.x1 + 120, top + 510, w - 130, std::max(bottom - top - 515, 40), 600);
    changeActivityInfoText(sh.info, 0);
  }

  // Returns false when the check refuses the section; the editor then stays open with the working
  // copy as it is.
  auto Try_Ok = [&]() {
    if (Check_Abschnitt_Querschnitt(&work) != 0) return false;
    if (s.tab == 2) Sync_Bewehrungsgruppen_Table(sh.area[1]);
    Commit_Abschnitt_Edit(member, &request->length, nullptr, &work, s.h, s.angle);
    // Zero tells the caller that no division was asked for. The count is set again only if one was
    // requested.
    request->division_count = 0;
    if (s.division_requested && request->division) {
      const std::vector<double> points =
          Compute_Abschnitt_Teilung(s.division_mode, static_cast<int>(s.division_points), s.distances,
                                    s.measured_from, s.h, capacity);
      // Fits the buffer because the computation was limited to the capacity read at opening.
      std::copy(points.begin(), points.end(), request->division);
      request->division_count = static_cast<int32_t>(points.size());
    }
    return true;
  };
  int result = -1;
  while (result < 0) {
    // Rebuilds only after a change of tab; events inside a tab refresh it themselves below.
    if (sh.shown != s.tab) Build_Tab(sh, s, s.tab);
    const int id = Edit_Prop_Sheet();
    if (id > kEbTab && id <= kEbTab + 7) {
      s.tab = id - kEbTab;
    } else if (id == kEbFlaeche[0]) {
      // Cleared before every event of this tab, so only a confirmation made in this very event can
      // close the editor.
      s.division_confirmed = false;
      if (View_Area_Edit(sh.area[0]) || s.division_pending) Show_Hoehe_Tab(sh.area[0]);
      // Confirming the division finishes the editor as OK does; a later
      // click on the tab (the height, say) does not.
      if (s.division_confirmed && Try_Ok()) result = 1;
    } else if (id == kEbFlaeche[1]) {
      Querschnitt_Tab_Event(sh.area[1], 1);
      // The kind may have changed, and the design tab builds its page from this code.
      s.typecode = Get_Bemop_Typecode(&work, nullptr);
    } else if (id == kEbFlaeche[2]) {
      if (View_Area_Edit(sh.area[2])) Build_Design_Tab(sh.area[2], member->data, s);
    } else if (id == kEbFlaeche[3]) {
      if (View_Area_Edit(sh.area[3])) Show_Ausrichtung_Tab(sh.area[3], member);
    } else if (id == kEbFlaeche[4] || id == kEbFlaeche[5]) {
      const int which = id == kEbFlaeche[4] ? 1 : 2;
      // The table is asked first. An event it doesn't own goes to the view area beneath it, and
      // changed rows need the tab laid out anew.
      const int r = Table_Slot_Handle_Event(Feder_Table(which));
      if (r == kTableEventNotMine) View_Area_Edit(sh.area[which + 3]);
      if (r == kTableEventRowsChanged) Show_Feder_Tab(sh.area[which + 3], which);
    } else if (id == kEbHilfe) {
      Helpview(kTabHilfe[s.tab - 1]);
    } else if (id == kEbDatensaetze && s.tab == 3) {
      if (Data_Set_Dialog("STBEM_DATA", "Bemessungsoptionen", &s.typecode, Load_Stbem_Data, Save_Stbem_Data))
        Build_Design_Tab(sh.area[2], member->data, s);
    } else if (id == kEbAbbrechen || id == 0) {
      result = 0;
    } else if (id == kEbOk) {
      if (Try_Ok()) result = 1;
    } else if (id == kEbPosition || id == kEbAnfang || id == kEbEnde) {
      if (id == kEbAnfang) s.p = 0.0;
      if (id == kEbEnde) s.p = s.h > 0.0 ? s.h : 1.0;
      // Limits a typed position to the section: with h = 3 an entry of 5 becomes 3.
      s.p = std::clamp(s.p, 0.0, s.h > 0.0 ? s.h : 1.0);
      Redraw_View(sh, s, false);
    } else if (id == kEbZurueck || id == kEbVor) {
      // Steps to a neighbouring position from the list the springs supply, upwards with 1 and
      // downwards with -1.
      s.p = Movie_Event_Position(Feder_Event_Positions(), s.p, s.h, id == kEbVor ? 1 : -1);
      Redraw_View(sh, s, false);
    } else if (id == kEbStart) {
      Run_Movie(sh, s);
    } else if (id == kEbStop) {
      // The movie has already ended by the time this id arrives, so only the view and the buttons
      // are refreshed.
      Redraw_View(sh, s, false);
    }
  }
  // Has to be set before returning: the destructor runs afterwards and would otherwise put the old
  // member back over a confirmed edit.
  close.result = result;
  return result;
}
