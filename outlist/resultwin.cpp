/*
 * Builds the table of result sets and the view lists the result pane draws for them.
 * Init_Result_Windows walks the result nodes, turns admitted elements into records with a name, an
 * origin and a view list, appends the pile's tables and hands everything over as one set of
 * sources. The lists come from constant row tables, are assembled on first use and are shared by
 * the sets of one kind and type group. Before a list is drawn its prepare callback sets the
 * visible flag of each view for the set being shown. Lists, records and table state live in one
 * Window_State; the draw slots outlive it.
 */
#include "outlist/resultwin.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "bexalib/load_fenster.h"
#include "bexalib/loaddraw.h"
#include "bexalib/scales.h"
#include "bexalib/sysdraw.h"
#include "bexalib/sysview.h"
#include "bexalib/viewsys.h"
#include "calcrun/nwstab.h"
#include "calcrun/resgraph.h"
#include "outlist/resdiag.h"
#include "outlist/reslabel.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_axial.h"
#include "pfahl1/pfh_belastung.h"
#include "pfahl1/pfh_nachweise.h"
#include "pfahl1/pfh_systemgrafik.h"
#include "pfahl1/pfh_torsion.h"
#include "platform/oliview.h"
#include "platform/vukstate.h"
#include "resview/outkeys.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadlabel.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/resnode.h"

namespace {

// Filter_Result_Views tests the options word against the complement of this value, which is 0x4,
// so a view with it needs exactly that bit: options 0x3 hide it, 0x5 show it.
constexpr uint32_t kTorsionOnly = 0xFFFFFFFBu;
constexpr int kNameChars = 20;
constexpr int kAll = -1;
constexpr int kSame = -2;  // a content column that follows the default

// ---------------------------------------------------------------- view rows

// One view of a piece. Envelopes bind main = the lower (minimum) and second
// = the upper descriptor. For a load collective (kind 11) the counterpart
// draws lc_main (an envelope with lc_second when lc_env).
struct View_Row {
  // The view's part of the output-selection key: Row_Filter adds the kind times 1000, so code 701
  // becomes 7701 in a list of kind 7 and 11701 in one of kind 11.
  int code;
  bool env;
  int main, second;
  const char* title;        // envelope title with spatial loading
  const char* plain_title;  // without it (null: the same)
  bool lc_env;
  int lc_main, lc_second;
  // Result flag bits of which the element must have at least one. The load case and action lists
  // ignore it, because they are filtered without a result node.
  int mask;
  bool torsion;
  int content;
  // Replaces content in lists of kind 11; content_15 does the same for kinds 15 and 2. A 0 here is
  // a real value meaning no condition, which is why the default is a separate marker.
  int content_11 = kSame;
  int content_15 = kSame;
  // Keeps the title as written, whatever the spatial loading or the program variant.
  bool fixed_title = false;
};

// A row with a single value. index is the component in a set's value table, lc the one used by the
// collective, load case and action modes.
View_Row V(int code, int index, int lc, int mask, int content = 0, bool torsion = false) {
  return {code, false, index, 0, nullptr, nullptr, false, lc, 0, mask, torsion, content};
}
// An envelope row. The arguments come upper first but are stored lower first: E(701, 60, 18, ...)
// gives main 18 and second 60. lc_env stays false, so a load collective draws the one value
// lc_main instead of a span.
View_Row E(int code, int upper, int lower, const char* title, int lc, int mask, int content = 0, bool torsion = false,
           const char* plain = nullptr) {
  return {code, true, lower, upper, title, plain, false, lc, 0, mask, torsion, content};
}
// An envelope that stays one for a load collective too, hence a pair of collective indices, again
// given upper first and stored lower first.
View_Row Fixed_E(int code, int upper, int lower, const char* title, int lc_upper, int lc_lower, int mask,
                 int content = 0) {
  View_Row r{code, true, lower, upper, title, nullptr, true, lc_lower, lc_upper, mask, false, content};
  r.fixed_title = true;
  return r;
}

// The 31 rows every group begins with. Positions matter as well as contents: the three patches
// below and Fixed_Group address rows by index, so a row inserted in the middle shifts them. The
// vector must also stay unchanged once built, since draw bindings keep pointers to its rows.
const std::vector<View_Row>& Envelope_Rows() {
  static const std::vector<View_Row> rows = [] {
    std::vector<View_Row> r = {
        E(701, 60, 18, "extr uX", 18, kAll),
        E(702, 61, 19, "extr uY", 19, kAll, 0x10000),
        E(703, 62, 20, "extr uZ", 20, kAll),
        E(704, 63, 21, "extr \332X", 21, kAll, 0x10000),
        E(705, 64, 22, "extr \332Y", 22, kAll),
        E(706, 65, 23, "extr \332Z", 23, kAll, 0, true),
        E(708, 70, 28, "extr MX", 28, kAll, 0x10000),
        E(709, 71, 29, "extr MY", 29, kAll),
        E(710, 72, 30, "extr MZ", 30, kAll, 0, true),
        E(712, 67, 25, "extr FX", 25, kAll),
        E(713, 68, 26, "extr FY", 26, kAll, 0x10000),
        E(714, 69, 27, "extr FZ", 27, kAll),
        E(721, 42, 0, "extr ux", 0, kAll),
        E(722, 43, 1, "extr ux", 1, kAll, 0, false, "extr u"),
        E(723, 44, 2, "extr uy", 2, kAll, 0x10000),
        E(724, 45, 3, "extr \332x", 3, kAll, 0, true),
        E(725, 46, 4, "extr \332y", 4, kAll, 0x10000),
        E(726, 47, 5, "extr \332z", 5, kAll),
        E(728, 52, 10, "extr T", 10, kAll, 0, true),
        E(729, 53, 11, "extr Mx", 11, kAll, 0x10000),
        E(730, 54, 12, "extr My", 12, kAll, 0, false, "extr M"),
        E(732, 49, 7, "extr N", 7, kAll),
        E(733, 50, 8, "extr Vx", 8, kAll, 0, false, "extr V"),
        E(734, 51, 9, "extr Vy", 9, kAll, 0x10000),
        E(741, 74, 32, "extr bfx", 32, kAll, 0x4),
        E(742, 75, 33, "extr \314bx", 33, kAll, 0x4, false, "extr \314b"),
        E(743, 76, 34, "extr \314by", 34, kAll, 0x30004),
        E(744, 77, 35, "extr bmx", 35, kAll, 0x4, true),
        E(745, 81, 39, "extr ksx", 39, kAll, 0x4, false, "extr ks"),
        E(746, 82, 40, "extr ksy", 40, kAll, 0x4),
        E(747, 83, 41, "extr ks(u)", 41, kAll, 0x4),
    };
    // Row 26 is code 743, rows 29 and 30 are codes 746 and 747. For 743 a collective needs fewer
    // content bits than the default 0x30004; for the other two, kinds 11, 15 and 2 need more than
    // the default 0x4.
    r[26].content_11 = 0x10004;
    r[29].content_11 = r[29].content_15 = 0x30004;
    r[30].content_11 = r[30].content_15 = 0x30004;
    return r;
  }();
  return rows;
}

// Derives the collective index for tables in which it lies a constant 42 below the set's index,
// for example 91 gives 49. The lc argument of such rows is therefore a dummy 0. Rows with a
// collective envelope keep the pair they were given.
std::vector<View_Row> Minus_42(std::vector<View_Row> rows) {
  for (View_Row& r : rows) {
    if (r.lc_env) continue;
    r.lc_main = r.main - 42;
  }
  return rows;
}

const std::vector<View_Row>& Reinforcement_Rows() {
  static const std::vector<View_Row> rows = Minus_42({
      V(758, 91, 0, 0x3d, 0x10), V(759, 92, 0, 0x3d, 0x11), V(760, 93, 0, 0x3d, 0x12),
      V(755, 88, 0, 0x3d, 0x8),  V(756, 89, 0, 0x3d, 0x9),  V(757, 90, 0, 0x3d, 0xa),
      V(751, 84, 0, 0x3d),       V(752, 85, 0, 0x3d, 0x1),  V(753, 86, 0, 0x3d, 0x2),
      V(754, 87, 0, 0x3d),
  });
  return rows;
}

// Two verification groups show the same six values under different output codes, so only the codes
// are passed in. codes[0] goes with value 95, codes[3] with 101; the last two rows are for
// torsion.
std::vector<View_Row> Design_Rows(const int codes[6]) {
  return Minus_42({
      V(codes[0], 95, 0, 0x1), V(codes[1], 96, 0, 0x1, 0x1), V(codes[2], 97, 0, 0x1, 0x2),
      V(codes[3], 101, 0, 0x2), V(codes[4], 102, 0, 0x2, 0, true), V(codes[5], 103, 0, 0x2, 0, true),
  });
}

const std::vector<View_Row>& Design_Type1_Rows() {
  static const int codes[6] = {771, 772, 773, 777, 781, 782};
  static const std::vector<View_Row> rows = Design_Rows(codes);
  return rows;
}

const std::vector<View_Row>& Design_Rows() {
  static const int codes[6] = {801, 802, 803, 807, 812, 813};
  static const std::vector<View_Row> rows = Design_Rows(codes);
  return rows;
}

const std::vector<View_Row>& Shear_Rows() {
  static const std::vector<View_Row> rows =
      Minus_42({V(778, 106, 0, 0x2), V(779, 105, 0, 0x2), V(780, 104, 0, 0x2), V(783, 107, 0, 0x2, 0, true)});
  return rows;
}

const std::vector<View_Row>& Min_Reinforcement_Rows() {
  static const std::vector<View_Row> rows =
      Minus_42({V(791, 95, 0, 0x4), V(792, 96, 0, 0x4, 0x1), V(793, 97, 0, 0x4, 0x2)});
  return rows;
}

// The collective indices are written out because the distance is not constant here: 101 goes with
// 59, but 108 with 60. Minus_42 would give wrong values for the last three rows.
const std::vector<View_Row>& State_II_Rows() {
  static const std::vector<View_Row> rows = {
      V(851, 94, 52, 0x10),
      V(841, 95, 53, 0),  // mask 0: never shown for a set with a node
      E(842, 102, 96, "extr \2760", 54, 0x10),
      E(843, 103, 97, "extr \325\301", 55, 0x10),
      E(844, 104, 98, "extr \325\323", 56, 0x10),
      V(845, 99, 57, 0x10),
      V(846, 100, 58, 0x10),
      V(847, 101, 59, 0x10),
      V(848, 108, 60, 0x1),
      V(849, 109, 61, 0x1, 0x1),
      V(850, 110, 62, 0x1, 0x2),
  };
  return rows;
}

const std::vector<View_Row>& Steel_Rows() {
  static const std::vector<View_Row> rows = [] {
    std::vector<View_Row> r = Minus_42({
        V(883, 87, 0, 0x200), V(884, 88, 0, 0x400), V(882, 86, 0, 0x2000), V(885, 89, 0, 0x2000),
        V(889, 90, 0, 0x4000), V(886, 91, 0, 0x1000), V(887, 92, 0, 0x1000), V(888, 93, 0, 0x100),
    });
    // Put in front so that this view comes first in the list. Its collective pair 43 and 42
    // follows the same shift of 42 from 85 and 84, but has to be given in full because Minus_42
    // leaves such rows alone.
    r.insert(r.begin(), Fixed_E(881, 85, 84, "extr \345", 43, 42, 0x100));
    return r;
  }();
  return rows;
}

// Written out in full as well: the shift of 42 holds up to 110 with 68, while the last row pairs
// 112 with 69.
const std::vector<View_Row>& Shear_Design_Rows() {
  static const std::vector<View_Row> rows = {
      V(818, 94, 52, 0x4000), V(808, 104, 62, 0x2), V(809, 105, 63, 0x2),
      V(810, 106, 64, 0x2),   V(811, 107, 65, 0x2), V(814, 108, 66, 0x2, 0, true),
      V(815, 109, 67, 0x2, 0, true), V(816, 110, 68, 0x2), V(817, 112, 69, 0x2),
  };
  return rows;
}

const std::vector<View_Row>& Crack_Rows() {
  static const std::vector<View_Row> rows = Minus_42({
      V(821, 95, 0, 0x200), V(822, 96, 0, 0x200, 0x1), V(823, 97, 0, 0x200, 0x2),
      V(824, 98, 0, 0x400), V(825, 99, 0, 0x400, 0x1), V(826, 100, 0, 0x400, 0x2),
  });
  return rows;
}

const std::vector<View_Row>& Stress_Rows() {
  static const std::vector<View_Row> rows = {
      Fixed_E(831, 99, 95, "extr \345s", 57, 53, 0x20),
      Fixed_E(832, 100, 96, "extr \345sp", 58, 54, 0x20, 0x1),
      Fixed_E(833, 101, 97, "extr \345sl", 59, 55, 0x20, 0x2),
      V(834, 98, 56, 0x20),
  };
  return rows;
}

const std::vector<View_Row>& Fatigue_Rows() {
  static const std::vector<View_Row> rows = {
      V(861, 95, 0, 0x200),
      V(862, 96, 0, 0x200, 0x1),
      V(863, 97, 0, 0x200, 0x2),
      E(865, 103, 99, "extr \345s", 0, 0x200),
      E(866, 104, 100, "extr \345sp", 0, 0x200, 0x1),
      E(867, 105, 101, "extr \345sl", 0, 0x200, 0x2),
      E(868, 106, 102, "extr \345c", 0, 0x400),
      V(864, 98, 0, 0x400),
      V(869, 110, 0, 0x2),
      V(872, 109, 0, 0x2),
      V(871, 108, 0, 0x2),
      V(870, 107, 0, 0x2),
  };
  return rows;
}

// The summary sets (kind 5): component = index.
const std::vector<View_Row>& Steel_Summary_Rows() {
  static const std::vector<View_Row> rows = {
      V(228, 0, 0, 0x100), V(225, 1, 0, 0x2000), V(229, 2, 0, 0x4000), V(226, 3, 0, 0x1000), V(227, 4, 0, 0x1000),
  };
  return rows;
}

const std::vector<View_Row>& Reinforcement_Summary_Rows() {
  static const std::vector<View_Row> rows = {
      V(202, 0, 0, 0x3d, 0x10), V(203, 1, 0, 0x3d, 0x11), V(204, 2, 0, 0x3d, 0x12), V(205, 3, 0, 0x3d),
      V(206, 4, 0, 0x3d, 0x1),  V(207, 5, 0, 0x3d, 0x2),  V(208, 6, 0, 0x3d),       V(209, 7, 0, 0x2),
      V(210, 8, 0, 0x2, 0, true), V(211, 9, 0, 0x2, 0, true), V(201, 10, 0, 0x4010),
  };
  return rows;
}

// ---------------------------------------------------------------- titles

bool Spatial_Loading() {
  const PfhParam* p = Current_PfhParam();
  return p && p->spatial;
}

bool Bedding_Shadowing() {
  const PfahlDaten* pile = Current_Pfahl();
  return pile && (pile->shadow_x || pile->shadow_y);
}

// Exact comparison of the title already chosen for spatial or plane loading. Both forms are
// therefore listed and lead to the same text: \"extr Vx\" and \"extr V\" both become \"extr. Qy\".
const char* Other_Variant_Title(const char* title) {
  static const std::pair<const char*, const char*> kMap[] = {
      {"extr Mx", "extr. My"}, {"extr My", "extr. Mz"}, {"extr M", "extr. Mz"},  {"extr N", "extr. N"},
      {"extr Vx", "extr. Qy"}, {"extr V", "extr. Qy"},  {"extr Vy", "extr. Qz"}, {"extr ux", "extr. uy"},
      {"extr u", "extr. uy"},  {"extr uy", "extr. uz"},
  };
  for (const auto& [from, to] : kMap)
    if (std::strcmp(title, from) == 0) return to;
  return "???";
}

// Evaluated at each draw, not when the list is built, so a change of the loading or the variant
// shows without a rebuild. First the spatial or plain form is chosen, then variants 2 to 4
// translate the result; the order matters because the translation is keyed by the final form.
const char* Envelope_Title(const View_Row& r) {
  if (r.fixed_title) return r.title;
  const char* title = r.title;
  if (r.plain_title) {
    // Code 745 needs more than spatial loading: it keeps \"extr ksx\" only when the pile also has
    // shadowing in x or y, and otherwise falls back to \"extr ks\".
    const bool spatial = Spatial_Loading() && (r.code != 745 || Bedding_Shadowing());
    if (!spatial) title = r.plain_title;
  }
  const int variant = Result_Program_Variant();
  if (variant >= 2 && variant <= 4) return Other_Variant_Title(title);
  return title;
}

// ---------------------------------------------------------------- bound draws

enum Draw_Mode { kSetMode, kCollectiveMode, kLoadcaseMode, kActionMode };

// The mode decides which index of the row counts. Sets use main and second, the other three modes
// lc_main, because their value tables are numbered differently. With row 701 a set draws the span
// 18 to 60, while a collective draws value 18 alone.
void Draw_Row(int x0, int y0, int x1, int y1, const View_Row* r, int mode) {
  switch (mode) {
    case kSetMode:
      if (r->env) Draw_Result_Envelope(x0, y0, x1, y1, r->main, r->second, Envelope_Title(*r));
      else Draw_Result_Value(x0, y0, x1, y1, r->main);
      break;
    case kCollectiveMode:
      if (r->lc_env) Draw_Result_Envelope(x0, y0, x1, y1, r->lc_main, r->lc_second, r->title);
      else Draw_Result_Value(x0, y0, x1, y1, r->lc_main);
      break;
    case kLoadcaseMode:
      Draw_Loadcase_Value(x0, y0, x1, y1, r->lc_main);
      break;
    case kActionMode:
      Draw_Action_Envelope(x0, y0, x1, y1, r->lc_main);
      break;
    default:
      break;
  }
}

// Draw callbacks take no argument: every (row, mode) gets a slot of its
// own, the same slot for as long as the process runs.
constexpr int kDrawSlots = 512;
struct Draw_Binding {
  // Not owned. The row must live in one of the static tables, since the slot refers to it until
  // the process ends.
  const View_Row* row = nullptr;
  int mode = 0;
};
Draw_Binding g_bindings[kDrawSlots];
// Only grows. A reset of the window state leaves the bindings alone, so lists built afterwards
// find their old slots again instead of using up new ones.
int g_bindings_used = 0;

// One function per index: the template argument stands in for the context pointer that the
// callback type lacks. An unbound slot draws nothing.
template <int I>
void Draw_Slot(int x0, int y0, int x1, int y1) {
  if (g_bindings[I].row) Draw_Row(x0, y0, x1, y1, g_bindings[I].row, g_bindings[I].mode);
}

// Expands the index sequence into a table of the slot functions' addresses, so that entry i is the
// function reading g_bindings[i].
template <size_t... I>
constexpr std::array<void (*)(int, int, int, int), sizeof...(I)> Make_Slots(std::index_sequence<I...>) {
  return {&Draw_Slot<static_cast<int>(I)>...};
}
constexpr auto kSlots = Make_Slots(std::make_index_sequence<kDrawSlots>{});

// Returns the slot already bound to this row and mode, or binds the next free one. Identity is the
// row's address, not its contents. When all 512 slots are taken the result is null and the view
// gets no draw callback.
void (*Bind_Draw(const View_Row* row, int mode))(int, int, int, int) {
  for (int i = 0; i < g_bindings_used; ++i)
    if (g_bindings[i].row == row && g_bindings[i].mode == mode) return kSlots[static_cast<size_t>(i)];
  if (g_bindings_used >= kDrawSlots) return nullptr;
  g_bindings[g_bindings_used] = {row, mode};
  return kSlots[static_cast<size_t>(g_bindings_used++)];
}

// Reaction views: component 7..12 of a source.
template <int S, int C>
int Reaction_Height(int, int) {
  return Reaction_Bars_Height(static_cast<Reaction_Source>(S), C);
}
template <int S, int C>
void Reaction_Draw(int x0, int y0, int x1, int y1) {
  Draw_Reaction_Bars(x0, y0, x1, y1, static_cast<Reaction_Source>(S), C);
}

// The component is turned into a template argument through the tables below, again because the
// callbacks take no context. It must be 7 to 12 and is not checked: 9 picks entry 2.
template <int S>
ResultView Reaction_View(int component) {
  using H = int (*)(int, int);
  using D = void (*)(int, int, int, int);
  static const H heights[] = {Reaction_Height<S, 7>,  Reaction_Height<S, 8>,  Reaction_Height<S, 9>,
                              Reaction_Height<S, 10>, Reaction_Height<S, 11>, Reaction_Height<S, 12>};
  static const D draws[] = {Reaction_Draw<S, 7>,  Reaction_Draw<S, 8>,  Reaction_Draw<S, 9>,
                            Reaction_Draw<S, 10>, Reaction_Draw<S, 11>, Reaction_Draw<S, 12>};
  ResultView v;
  v.key = 1;
  v.size = 80;
  v.draw = draws[component - 7];
  v.size_fct = heights[component - 7];
  return v;
}

// The template numbers are cast back to Reaction_Source inside the callbacks, so 0 to 3 here must
// equal the enumerators' values.
ResultView Reaction_View_Of(Reaction_Source source, int component) {
  switch (source) {
    case Reaction_Source::Loadcases: return Reaction_View<0>(component);
    case Reaction_Source::Actions: return Reaction_View<1>(component);
    case Reaction_Source::ResultSets: return Reaction_View<2>(component);
    case Reaction_Source::Collectives: {
      ResultView v = Reaction_View<3>(component);
      // Only the drawing is replaced; the height still comes from the bars of component 7.
      if (component == 7) v.draw = Draw_Support_Reaction_Panel;
      return v;
    }
  }
  return {};
}

// The key is the kind times 1000 plus 11 to 16, for example 11011 for component 7 of a collective.
// That stays below the row codes, which start at 201, so the two never collide within a kind.
ResultViewFilter Reaction_Filter(int kind, int component) {
  const int content = component == 8 || component == 10 ? 0x10000 : 0;
  return {kind * 1000 + component + 4, kAll, component == 12 ? kTorsionOnly : 0u, content};
}

// The size of 90 is only a starting value beside the height callback, which follows the display
// scale.
ResultView Diagram_View(void (*draw)(int, int, int, int)) {
  ResultView v;
  v.key = 1;
  v.size = 90;
  v.draw = draw;
  v.size_fct = Result_View_Height;
  return v;
}

// Resolves the content column for the kind and builds the key. Row 746 gives key 7746 with content
// 0x4 for kind 7, but 15746 with 0x30004 for kind 15. With result_mask false the row's mask is
// dropped and the view is independent of the element's result flags.
ResultViewFilter Row_Filter(const View_Row& r, int kind, bool result_mask) {
  int content = r.content;
  if (kind == 11 && r.content_11 != kSame) content = r.content_11;
  if ((kind == 15 || kind == 2) && r.content_15 != kSame) content = r.content_15;
  return {kind * 1000 + r.code, result_mask ? r.mask : kAll, r.torsion ? kTorsionOnly : 0u, content};
}

// ---------------------------------------------------------------- lists

struct View_Group {
  ResultViewList list{};
  std::vector<ResultView> views;
  std::vector<ResultViewFilter> filters;
  std::vector<ResultValueDescriptor> values;
  // Number of values, and at the same time the mark for a finished group: -1 means not yet
  // assembled, while 0 is a valid finished state.
  int count = -1;
};

constexpr int kKinds[4] = {7, 11, 15, 21};

int Kind_Slot(int kind) {
  for (int i = 0; i < 4; ++i)
    if (kKinds[i] == kind) return i;
  return -1;
}

struct Table_View_State {
  int record[13] = {};
};

// The sets from nodes by (element object, element): open addressing over
// set indices (the key is read back from the set's origin), sized once per
// rebuild for every element of the nodes, so no rehash and no allocation per
// set. The second node family mostly lists the elements in the order the
// first one did: the set after the last one found is tried before hashing.
struct Set_Index {
  std::vector<int> slots;  // set index, -1 free
  size_t mask = 0;
  int next = 0;

  // Takes the smallest power of two, at least 16, that is not below twice the number of elements:
  // 100 elements give 256 slots. At least half of the slots stay free, which is what ends the
  // probing loops in Find_Set and Index_Set.
  void Reset(int elements) {
    size_t n = 16;
    while (n < 2 * static_cast<size_t>(std::max(elements, 1))) n <<= 1;
    slots.assign(n, -1);
    mask = n - 1;
    next = 0;
  }
  size_t Home(const void* object, int element) const {
    uint64_t h = reinterpret_cast<uintptr_t>(object) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(static_cast<uint32_t>(element)) * 0xC2B2AE3D27D4EB4Full;
    // The mask keeps only low bits, and those of an aligned address remain zero after the
    // multiplication. Folding the upper bits down lets them take part in the choice of the slot.
    return static_cast<size_t>(h ^ (h >> 29)) & mask;
  }
};

// Everything that is rebuilt for a calculation. The records hold pointers into the neighbouring
// vectors and to default_list, and the lists point into their own views, so the state stays on the
// heap at one address and must not be copied.
struct Window_State {
  View_Group groups[4][kResultGroupCount];
  View_Group steel_summary, reinforcement_summary;
  View_Group loadcases, actions;
  ResultViewList empty{};
  ResultViewList table_lists[4]{};
  ResultView table_views[4]{};
  Table_View_State tables[4];
  // The table of result sets: the records only grow.
  int capacity = 0;
  // Records from 0 up to used are valid; those between used and capacity exist but carry old or
  // blank contents. sets, origins, names and pointers all share the same index.
  int used = 0;
  std::vector<Result_Set_Record> sets;
  std::vector<ResultSetOrigin> origins;
  std::vector<std::array<char, kNameChars>> names;
  std::vector<Result_Set_Record*> pointers;
  Set_Index by_object;  // of the sets from nodes
  ResultViewList default_list{};
  void Reset() { *this = Window_State{}; }
};
Window_State* g_win_ptr = nullptr;
// Deletes the whole state. The next call of W builds an empty one, so lists, records and
// references taken from it must not be kept across a reset.
const int kWindowsRegistered = Register_State_Reset([] {
  delete g_win_ptr;
  g_win_ptr = nullptr;
});

Window_State& W() {
  (void)kWindowsRegistered;
  if (!g_win_ptr) g_win_ptr = new Window_State;
  return *g_win_ptr;
}

// Takes the rows by reference and passes their addresses to Bind_Draw, so the vector has to be one
// of the static tables, never a temporary. Each row adds one view and one filter, which keeps the
// two in step.
void Add_Rows(View_Group& g, const std::vector<View_Row>& rows, int kind, int mode) {
  for (const View_Row& r : rows) {
    g.views.push_back(Diagram_View(Bind_Draw(&r, mode)));
    g.filters.push_back(Row_Filter(r, kind, true));
  }
}

void Add_Reactions(View_Group& g, int kind) {
  const Reaction_Source source = kind == 11 ? Reaction_Source::Collectives : Reaction_Source::ResultSets;
  for (int c = 7; c <= 12; ++c) {
    g.views.push_back(Reaction_View_Of(source, c));
    g.filters.push_back(Reaction_Filter(kind, c));
  }
}

// Has to be the last step of an assembly: strips takes the address of the views' storage, and a
// later push_back could move it.
void Finish_List(View_Group& g, int (*prepare)(Pane_Object*, int, const int*)) {
  g.list.strips = g.views.data();
  g.list.count = static_cast<int>(g.views.size());
  g.list.before_draw = prepare;
  g.list.after_draw = nullptr;
}

// Fills a group in the order in which the views appear in the pane: envelopes first, then the
// tables of the verification, last the six support reactions. Value table and draw mode both
// depend on kind 11 and must agree, as the collective indices fit only the collective table.
void Assemble_Group(View_Group& g, int kind, Result_Group group) {
  using G = Result_Group;
  g.count = Assemble_Result_Values(group, kind == 11, &g.values);
  const int mode = kind == 11 ? kCollectiveMode : kSetMode;
  Add_Rows(g, Envelope_Rows(), kind, mode);
  switch (group) {
    case G::Type1:
      Add_Rows(g, Reinforcement_Rows(), kind, mode);
      Add_Rows(g, Design_Type1_Rows(), kind, mode);
      Add_Rows(g, Shear_Rows(), kind, mode);
      break;
    case G::Type2:
      Add_Rows(g, Reinforcement_Rows(), kind, mode);
      Add_Rows(g, Min_Reinforcement_Rows(), kind, mode);
      break;
    case G::StateII:
    case G::StateII_8:
      Add_Rows(g, Reinforcement_Rows(), kind, mode);
      Add_Rows(g, State_II_Rows(), kind, mode);
      break;
    case G::Steel:
      Add_Rows(g, Steel_Rows(), kind, mode);
      break;
    case G::Design:
      Add_Rows(g, Reinforcement_Rows(), kind, mode);
      Add_Rows(g, Design_Rows(), kind, mode);
      Add_Rows(g, Shear_Design_Rows(), kind, mode);
      break;
    case G::Cracks:
      Add_Rows(g, Reinforcement_Rows(), kind, mode);
      Add_Rows(g, Crack_Rows(), kind, mode);
      break;
    case G::Stresses:
      Add_Rows(g, Reinforcement_Rows(), kind, mode);
      Add_Rows(g, Stress_Rows(), kind, mode);
      break;
    case G::Fatigue:
      Add_Rows(g, Reinforcement_Rows(), kind, mode);
      Add_Rows(g, Fatigue_Rows(), kind, mode);
      break;
    // Other groups get just the envelopes and the reactions.
    default:
      break;
  }
  Add_Reactions(g, kind);
  Finish_List(g, Prepare_Result_Set_Views);
}

// Assembles the group when it is first asked for. Kinds other than 7, 11, 15 and 21 have no groups
// and give null.
View_Group* Group_Of(int kind, Result_Group group) {
  const int k = Kind_Slot(kind);
  if (k < 0) return nullptr;
  View_Group& g = W().groups[k][static_cast<int>(group)];
  if (g.count < 0) Assemble_Group(g, kind, group);
  return &g;
}

// The summary of kind 5, one list for steel profiles and one for reinforced piles, each built
// once. It has neither envelopes nor reactions.
View_Group& Summary_Group(bool steel) {
  View_Group& g = steel ? W().steel_summary : W().reinforcement_summary;
  if (g.count >= 0) return g;
  int count = 0;
  const ResultValueDescriptor* d =
      steel ? Steel_Summary_Descriptors(&count) : Reinforcement_Summary_Descriptors(&count);
  g.values.assign(d, d + count);
  g.count = count;
  Add_Rows(g, steel ? Steel_Summary_Rows() : Reinforcement_Summary_Rows(), 5, kSetMode);
  Finish_List(g, Prepare_Result_Set_Views);
  return g;
}

// Finds the filters by the address of the list, since the prepare callback receives nothing else.
// The load case and action lists are not searched: they have prepare callbacks of their own.
const std::vector<ResultViewFilter>* Filters_Of(const Pane_Object* list) {
  Window_State& w = W();
  for (auto& kind : w.groups)
    for (View_Group& g : kind)
      if (&g.list == list) return &g.filters;
  if (list == &w.steel_summary.list) return &w.steel_summary.filters;
  if (list == &w.reinforcement_summary.list) return &w.reinforcement_summary.filters;
  return nullptr;
}

int Loadcase_Picture_Height(int, int) {
  Load_Drawing_Factor();  // the load copies in place
  return Layout_Loadcase_Window();
}

int Action_Picture_Height(int, int) {
  Load_Drawing_Factor();
  return Layout_Extreme_Window();
}

// The list of a load case (kind 2) or an action (kind 6). The picture comes first under the bare
// key 2000 or 6000, then the diagrams, then the reactions. A load case has 1 + 31 + 6 = 38 views,
// an action 1 + 24 + 1 + 6 = 32.
View_Group& Fixed_Group(bool actions) {
  View_Group& g = actions ? W().actions : W().loadcases;
  if (g.count >= 0) return g;
  const int kind = actions ? 6 : 2;
  ResultView picture;
  picture.key = 1;
  picture.size = 65;
  picture.draw = actions ? Draw_Extreme_Window : Draw_Loadcase_Window;
  picture.size_fct = actions ? Action_Picture_Height : Loadcase_Picture_Height;
  g.views.push_back(picture);
  g.filters.push_back({kind * 1000, kAll, 0u, 0});
  const std::vector<View_Row>& rows = Envelope_Rows();
  // An action takes rows 0 to 23, codes 701 to 734, and from the bedding rows only number 27, code
  // 744, which is added after the loop.
  const size_t n = actions ? 24 : rows.size();
  for (size_t i = 0; i < n; ++i) {
    g.views.push_back(Diagram_View(Bind_Draw(&rows[i], actions ? kActionMode : kLoadcaseMode)));
    g.filters.push_back(Row_Filter(rows[i], kind, false));
  }
  if (actions) {
    const View_Row& bmx = rows[27];
    g.views.push_back(Diagram_View(Bind_Draw(&bmx, kActionMode)));
    g.filters.push_back(Row_Filter(bmx, kind, false));
  }
  const Reaction_Source source = actions ? Reaction_Source::Actions : Reaction_Source::Loadcases;
  for (int c = 7; c <= 12; ++c) {
    g.views.push_back(Reaction_View_Of(source, c));
    g.filters.push_back(Reaction_Filter(kind, c));
  }
  // These lists carry no value table; the 0 just marks the group as built.
  g.count = 0;
  Finish_List(g, actions ? Prepare_Action_Views : Prepare_Loadcase_Views);
  return g;
}

// Without a content callback only views that ask for no content are shown.
int Content_Present(int mask) {
  const auto has = Get_Result_Graphics_Settings().has_content;
  return has ? has(mask) : mask == 0;
}

// ---------------------------------------------------------------- the pile's tables

const OLITable* Pile_Table(int table) {
  switch (table) {
    case 0: return Pfh_Axial_Tabelle_ULS();
    case 1: return Pfh_Torsion_Tabelle();
    case 2: return Pfh_Axial_Tabelle_SLS();
    case 3: return Pfh_Kopfdrehung_Tabelle();
    default: return nullptr;
  }
}

template <int T>
int Table_Prepare(Pane_Object* list, int, const int*) {
  return Init_Screen_Table_View(T, list);
}
template <int T>
int Table_Height(int, int) {
  return Screen_Table_View_Height(T);
}
template <int T>
void Table_Draw(int x0, int y0, int x1, int y1) {
  Draw_Screen_Table_View(T, x0, y0, x1, y1);
}

// Rewrites view and list on each call, so an earlier visible flag or height does not survive. The
// returned list belongs to the window state. table must be 0 to 3, because it indexes the arrays
// unchecked.
ResultViewList* Table_List(int table) {
  using P = int (*)(Pane_Object*, int, const int*);
  using H = int (*)(int, int);
  using D = void (*)(int, int, int, int);
  static const P prepares[] = {Table_Prepare<0>, Table_Prepare<1>, Table_Prepare<2>, Table_Prepare<3>};
  static const H heights[] = {Table_Height<0>, Table_Height<1>, Table_Height<2>, Table_Height<3>};
  static const D draws[] = {Table_Draw<0>, Table_Draw<1>, Table_Draw<2>, Table_Draw<3>};
  Window_State& w = W();
  ResultView& v = w.table_views[table];
  v = ResultView{};
  v.key = 1;
  v.size = 500;
  v.draw = draws[table];
  v.size_fct = heights[table];
  ResultViewList& l = w.table_lists[table];
  l = ResultViewList{&v, 1, prepares[table], nullptr};
  return &l;
}

// ---------------------------------------------------------------- set names

// The whole field is cleared first: a store of fixed size, cheaper than a
// call for the rest.
void Copy_Name(char* field, const char* name) {
  std::memset(field, 0, kNameChars);
  for (int n = 0; n < kNameChars - 1 && name[n]; ++n) field[n] = name[n];
}

// Appends to a name being built, cut at the end of its buffer.
struct Name_Builder {
  char* at;
  char* end;  // the place of the terminating zero
  void Text(const char* s) {
    while (*s && at < end) *at++ = *s++;
  }
  void Number(int v) {
    char digits[12];
    int n = 0;
    // The magnitude is formed in unsigned arithmetic, because negating the smallest int would
    // overflow. The digits come out backwards, 305 as 5, 0, 3, and are written from the end.
    unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    do digits[n++] = static_cast<char>('0' + u % 10); while (u /= 10);
    if (v < 0 && at < end) *at++ = '-';
    while (n > 0 && at < end) *at++ = digits[--n];
  }
};

// The forms of a load collective's set name by its verification's type.
struct Collective_Form {
  std::initializer_list<int> types;
  const char* prefix;
  int flag;  // with the group: 1 structural, 2 geotechnical, 0 never
};
// Types that share a prefix can still differ in the flag: 405 may carry its group's name, 406
// never does. A type must appear only once, since the search takes the first match.
const Collective_Form kCollectiveForms[] = {
    {{7, 37, 47, 67}, "Knick./", 1}, {{11, 12, 211, 212}, "Tragf./", 1}, {{31, 41, 61}, "Bem./", 1},
    {{32, 42, 62}, "Riss./", 0},     {{34, 44, 64}, "Spann./", 0},      {{405}, "DIN1054/", 2},
    {{406}, "DIN1054/", 0},          {{435}, "GZ 1B/", 2},              {{436}, "GZ 2/", 0},
    {{452}, "GEO-2/", 2},            {{472}, "SLS/", 0},
};

// What the names of one node's collectives share: the situation flags, and
// the form of the last type met (a node's collectives mostly share it).
struct Collective_Naming {
  bool structural = Get_Pfh_Nachweis_Flags()->struktur_situation != 0;
  bool geotechnical = Get_Pfh_Nachweis_Flags()->geotech_situation != 0;
  int type = -1;
  const Collective_Form* form = nullptr;  // null: none ("??? ")

  // A type without a form is remembered too, so a run of unknown types does not search the table
  // again. The starting type -1 goes with a null form, which is what a search for it would give.
  const Collective_Form* Form_Of(int t) {
    if (t == type) return form;
    type = t;
    form = nullptr;
    for (const Collective_Form& f : kCollectiveForms)
      if (std::find(f.types.begin(), f.types.end(), t) != f.types.end()) {
        form = &f;
        break;
      }
    return form;
  }
};

// The name field of a load collective's set: "<form>LK<number>", with the
// group "/<group>" where the situation flag asks for it.
void Collective_Name(char* field, const Lastkollektiv* lk, Collective_Naming& naming) {
  const Nachweis* v = lk->verification;
  const Collective_Form* f = naming.Form_Of(v ? v->type_id : 0);
  std::memset(field, 0, kNameChars);
  Name_Builder b{field, field + kNameChars - 1};
  if (!f) {
    b.Text("??? ");
  } else {
    b.Text(f->prefix);
    b.Text("LK");
    b.Number(lk->head.number);
    if ((f->flag == 1 && naming.structural) || (f->flag == 2 && naming.geotechnical)) {
      b.Text("/");
      b.Text(lk->group && lk->group->head.name ? lk->group->head.name : "");
    }
  }
}

const char* Verification_Name(int type) {
  switch (type) {
    case 31: case 41: case 61: return "Bemessung";
    case 34: case 44: case 64: return "Spannungsnachw.";
    case 32: case 42: case 62: return "Rissnachweis";
    case 7: case 37: case 47: case 67: return "Knicknachw.";
    case 11: case 211: return "Tragfähigkeit";
    case 12: case 212: return "Tragf. Th.II.O.";
    case 405: case 406: return "DIN1054 (11.76)";
    case 435: return "GZ 1B";
    case 436: return "GZ 2";
    case 452: return "GEO-2";
    case 472: return "SLS";
    default: return "???";
  }
}

// The fallback format has no placeholder, so the group's name is then ignored. Types 12 and 212
// have a prefix of their own here, while collective names share one with 11. The caller cuts the
// result to the name field.
std::string Group_Name(const LastkollektivGruppe* g) {
  const int type = g->verification ? g->verification->type_id : 0;
  const char* format = "??? ";
  switch (type) {
    case 31: case 41: case 61: format = "Bem./%s"; break;
    case 34: case 44: case 64: format = "Spann./%s"; break;
    case 12: case 212: format = "Tragf.II/%s"; break;
    case 32: case 42: case 62: format = "Riss./%s"; break;
    case 7: case 37: case 47: case 67: format = "Knick./%s"; break;
    case 11: case 211: format = "Tragf./%s"; break;
    case 405: format = "DIN1054/%s"; break;
    case 435: format = "GZ 1B/%s"; break;
    case 436: format = "GZ 2/%s"; break;
    case 452: format = "GEO-2/%s"; break;
    case 472: format = "SLS/%s"; break;
    default: break;
  }
  char buffer[100];
  std::snprintf(buffer, sizeof buffer, format, g->head.name ? g->head.name : "");
  return buffer;
}

// Decides by type whether a collective group gets a set at all. The structural types follow one
// situation flag, the geotechnical ones the other; a type listed in neither case, such as 32, gets
// none.
bool Group_Admitted(int type) {
  const Pfh_Nachweis_Flags* f = Get_Pfh_Nachweis_Flags();
  switch (type) {
    case 7: case 31: case 37: case 41: case 47: case 61: case 67: return f->struktur_situation != 0;
    case 405: case 435: case 452: return f->geotech_situation != 0;
    default: return false;
  }
}

// ---------------------------------------------------------------- the table

void Grow_Sets(int needed) {
  Window_State& w = W();
  if (needed <= w.capacity) return;
  w.sets.resize(static_cast<size_t>(needed));
  w.origins.resize(static_cast<size_t>(needed));
  w.names.resize(static_cast<size_t>(needed));
  w.pointers.resize(static_cast<size_t>(needed));
  w.capacity = needed;
  w.default_list = ResultViewList{nullptr, 0, Prepare_Default_Views, nullptr};
  for (int i = 0; i < needed; ++i) {
    w.names[static_cast<size_t>(i)].fill('\0');
    w.origins[static_cast<size_t>(i)] = ResultSetOrigin{};
    w.sets[static_cast<size_t>(i)] = Result_Set_Record{kFensterErgebnis, 0, w.names[static_cast<size_t>(i)].data(),
                                               &w.origins[static_cast<size_t>(i)], &w.default_list};
    w.pointers[static_cast<size_t>(i)] = &w.sets[static_cast<size_t>(i)];
  }
}

// Without a group the set keeps the default list and no values. The values are shared, not copied,
// and stay valid because a group is not changed after its assembly.
void Give_Group(Result_Set_Record& set, ResultSetOrigin& origin, View_Group* g) {
  if (!g) return;
  set.window = &g->list;
  origin.value_count = g->count;
  origin.values = g->values.data();
}

// Does not test the capacity; the caller must have room for it. Origin type 1 has no nodes, and
// its object points to the record's own name field. The set is not entered in by_object, which
// holds only sets from nodes.
void Append_Table_Set(int table, const char* name) {
  Window_State& w = W();
  const int i = w.used++;
  Result_Set_Record& set = w.sets[static_cast<size_t>(i)];
  ResultSetOrigin& o = w.origins[static_cast<size_t>(i)];
  char* field = w.names[static_cast<size_t>(i)].data();
  Copy_Name(field, name);
  o = ResultSetOrigin{1, nullptr, nullptr, 0, 0, nullptr, field};
  set.index = 0;
  set.window = Table_List(table);
}

bool Set_Has_Key(const Window_State& w, int set, const void* object, int element) {
  const ResultSetOrigin& o = w.origins[static_cast<size_t>(set)];
  return o.object == object && o.element == element;
}

// The set of a node element, or -1.
int Find_Set(Window_State& w, const void* object, int element) {
  Set_Index& x = w.by_object;
  if (x.next < w.used && Set_Has_Key(w, x.next, object, element)) return x.next++;
  if (x.slots.empty()) return -1;
  for (size_t i = x.Home(object, element);; i = (i + 1) & x.mask) {
    const int set = x.slots[i];
    if (set < 0) return -1;
    if (Set_Has_Key(w, set, object, element)) {
      x.next = set + 1;
      return set;
    }
  }
}

// The origin must already hold object and element, because the key is read from there. It does not
// look for duplicates: call it only after Find_Set has returned -1.
void Index_Set(Window_State& w, int set) {
  Set_Index& x = w.by_object;
  const ResultSetOrigin& o = w.origins[static_cast<size_t>(set)];
  size_t i = x.Home(o.object, o.element);
  while (x.slots[i] >= 0) i = (i + 1) & x.mask;
  x.slots[i] = set;
}

void Title_Of_Set(char* buffer, int size, int mask, const void* source) {
  Label_Result_Set_Origin(buffer, size, mask, static_cast<const ResultSetOrigin*>(source));
}

}  // namespace

// ---------------------------------------------------------------- public

int Count_Result_Node_Elements() {
  int n = 0;
  for (ResultNode* node = First_Result_Node(); node; node = node->next) n += node->rows;
  return n;
}

int Result_Set_Count() { return W().used; }

// Checks against used, not capacity, so leftover records of a longer earlier table are not handed
// out.
Result_Set_Record* Result_Set_At(int i) {
  Window_State& w = W();
  return i >= 0 && i < w.used ? w.pointers[static_cast<size_t>(i)] : nullptr;
}

// Adds a node's elements to the table, or joins the node to sets that exist already. Grow_Sets and
// the index reset must have run before. The result is 1 in every case, also for a node that is
// passed over.
int Add_Result_Node_Windows(ResultNode* node, void*) {
  Window_State& w = W();
  if (!Get_Pfahl_Abschnitt()) return 1;  // no cross-section to verify
  if (node->kind != 1 && node->kind != 2) return 1;
  // The node number is type times 100 plus kind: 3111 is kind 11, a collective, of type 31.
  const int kind = node->number % 100;
  const int type = node->number / 100;
  static const int kKindsTaken[] = {2, 5, 6, 7, 11, 15, 21};
  if (std::find(std::begin(kKindsTaken), std::end(kKindsTaken), kind) == std::end(kKindsTaken)) return 1;
  // A node that might not fit is left out as a whole, which lets the loop below write records
  // without a bounds test.
  if (node->rows <= 0 || !node->row_objects || w.used + node->rows > w.capacity) return 1;
  const PfhParam* param = Current_PfhParam();
  // One list per kind and type: looked up once for the node (when its
  // first set is added), not per set.
  View_Group* group_found = nullptr;
  Collective_Naming naming;
  // Delays the assembly until a set really needs it: a node whose elements are all refused builds
  // no list.
  const auto group = [&] {
    if (!group_found) group_found = Group_Of(kind, Result_Type_Group(kind, type));
    return group_found;
  };
  for (int b = 0; b < node->rows; ++b) {
    void* obj = node->row_objects[b];
    if (!obj) continue;
    if (node->number == 6 && (static_cast<const Einwirkung*>(obj)->flags & kEinwirkungFlagImperfektion)) continue;
    // Points and supports of the same element share one set. Whichever family comes first creates
    // it; the other only enters its node in the origin, and name, list and values stay as they
    // are.
    const int found = Find_Set(w, obj, b);
    if (found >= 0) {
      ResultSetOrigin& o = w.origins[static_cast<size_t>(found)];
      (node->kind == 1 ? o.first_node : o.second_node) = node;
      continue;
    }
    // The record is filled before it is known whether the element is admitted. As long as used is
    // not advanced it does not count, and the next element simply overwrites it.
    const int i = w.used;
    Result_Set_Record& set = w.sets[static_cast<size_t>(i)];
    ResultSetOrigin& o = w.origins[static_cast<size_t>(i)];
    char* field = w.names[static_cast<size_t>(i)].data();
    set.index = b;
    set.window = &w.default_list;
    o = ResultSetOrigin{0, nullptr, nullptr, b, 0, nullptr, obj};
    (node->kind == 1 ? o.first_node : o.second_node) = node;
    field[0] = '\0';
    bool added = false;
    switch (kind) {
      case 5: {
        // The summary exists only when internal stability is to be verified; without a parameter
        // record there is none.
        if (!param || !param->internal_stability) break;
        const bool steel = Pfahl_Stahlprofil_Flag() == 1;
        View_Group& g = Summary_Group(steel);
        Copy_Name(field, steel ? "Zusammenfassung" : "Bewehrung");
        o.value_count = g.count;
        o.values = g.values.data();
        set.window = &g.list;
        added = true;
        break;
      }
      case 7: {
        char label[64];
        Short_Label_Extremierung(label, sizeof label, static_cast<const Extremierung*>(obj));
        Copy_Name(field, label);
        Give_Group(set, o, group());
        added = true;
        break;
      }
      case 11:
        Collective_Name(field, static_cast<const Lastkollektiv*>(obj), naming);
        Give_Group(set, o, group());
        added = true;
        break;
      case 15:
        Copy_Name(field, Verification_Name(static_cast<const Nachweis*>(obj)->type_id));
        Give_Group(set, o, group());
        added = true;
        break;
      case 21:
        if (!Group_Admitted(type)) break;
        Copy_Name(field, Group_Name(static_cast<const LastkollektivGruppe*>(obj)).c_str());
        Give_Group(set, o, group());
        added = true;
        break;
      default:
        break;
    }
    if (added) {
      // Indexed first and counted after, with the same number i, so that a later node finds the
      // set by the object and element stored in its origin.
      Index_Set(w, i);
      ++w.used;
    }
  }
  return 1;
}

// Rebuilds the table from the current nodes and publishes it. The origins keep plain pointers to
// nodes and elements, so it has to run again whenever those are replaced. Sizing comes first, then
// emptying table and index, then the walk over the nodes, and the publishing last, when count and
// addresses are final.
void Init_Result_Windows() {
  Window_State& w = W();
  Set_System_View_Drawing(Draw_Pfahl_System);
  Clear_Reaction_Cell_Views();
  const int elements = Count_Result_Node_Elements();
  // The 4 extra places are for the pile's tables. Since each node row adds at most one set, the
  // room asked for below is there even if every row became a set.
  Grow_Sets(elements + 4);
  w.used = 0;
  w.by_object.Reset(elements);
  For_Each_Result_Node(Add_Result_Node_Windows, nullptr);
  const PfhParam* param = Current_PfhParam();
  if (param && param->external_stability && w.used + 4 <= w.capacity) {
    const bool torsion = Has_Torsion_Head_Load(Current_Pfahl()) != 0;
    // The edition changes only the names; the table numbers stay the same, so 0 is the axial table
    // as \"GEO-2\" or as \"GZ 1B\".
    const bool en = param->din1054_edition == 2;
    Append_Table_Set(0, en ? "Axial GEO-2" : "Axial GZ 1B");
    if (torsion) Append_Table_Set(1, en ? "Torsion GEO-2" : "Torsion GZ 1B");
    Append_Table_Set(2, en ? "Axial SLS" : "Axial GZ 2");
    if (torsion) Append_Table_Set(3, en ? "Torsion SLS" : "Torsion GZ 2");
  }
  Result_Window_Sources sources{};
  sources.filter = Result_Window_Filter_Of(w.used);
  sources.system_view = Empty_View_List();
  sources.loadcase_window = Loadcase_View_List();
  sources.extreme_window = Action_View_List();
  sources.set_count = w.used;
  sources.sets = w.pointers.data();
  sources.set_title = Title_Of_Set;
  Set_Result_Window_Sources(&sources);
}

// Sets the visible flag of the first n views and returns 1 if at least one is shown. A view must
// pass all tests. Views beyond the shorter of list and filters keep their flag.
int Filter_Result_Views(ResultViewList* list, const ResultViewFilter* filters, int n, const ResultNode* node,
                        int element) {
  if (!list || !filters) return 0;
  n = std::min(n, list->count);
  if (n <= 0) return 0;
  // The flags are the first integer of the element's row: with 3 integer columns, element 4 reads
  // entry 12. If the node has none, they stay 0 and only views with mask -1 can pass.
  int flags = 0;
  if (node && node->combined_flags && node->int_columns > 0 && element >= 0 && element < node->rows)
    flags = node->combined_flags[static_cast<long>(element) * node->int_columns];
  const uint32_t options = static_cast<uint32_t>(Global_Option_Word());
  int any = 0;
  for (int i = 0; i < n; ++i) {
    const ResultViewFilter& f = filters[i];
    ResultView& v = list->strips[i];
    // Cleared before the tests, because the list is shared and still holds the flags of the set
    // drawn before.
    v.key = 0;
    // With excluded 0 any set bit in the options word is enough, but a word of 0 hides every view.
    if (!(options & ~f.excluded)) continue;
    if (!Content_Present(f.content)) continue;
    if (f.key < 0) continue;
    if (!isSelectedForOutput(1, f.key)) continue;
    // Mask 0x3d passes with flags 0x10 and fails with 0x2. Without a node the mask is not looked
    // at.
    if (node && f.result_mask != -1 && !(f.result_mask & flags)) continue;
    v.key = 1;
    any = 1;
  }
  return any;
}

// The list does not know its set, so the set is taken from the result window being shown. Both the
// node and the element's flags come from the first family: a set that only has supports shows
// nothing.
int Prepare_Result_Set_Views(Pane_Object* list, int, const int*) {
  if (Current_Ergebnisfenster_Kind() != kFensterErgebnis) return 0;
  const ResultSetOrigin* o = Result_Set_Origin_Of(static_cast<const Result_Set_Record*>(Current_Ergebnisfenster_Object()));
  if (!o || !o->first_node) return 0;
  const std::vector<ResultViewFilter>* filters = Filters_Of(list);
  if (!filters) return 0;
  return Filter_Result_Views(list, filters->data(), static_cast<int>(filters->size()), o->first_node, o->element);
}

// Filtered without a node, so only options, content and output selection decide. The limit of 38
// is the full length of the list.
int Prepare_Loadcase_Views(Pane_Object* list, int, const int*) {
  const View_Group& g = Fixed_Group(false);
  return Filter_Result_Views(list, g.filters.data(), std::min(38, static_cast<int>(g.filters.size())), nullptr, 0);
}

int Prepare_Action_Views(Pane_Object* list, int, const int*) {
  const View_Group& g = Fixed_Group(true);
  return Filter_Result_Views(list, g.filters.data(), std::min(35, static_cast<int>(g.filters.size())), nullptr, 0);
}

int Prepare_Default_Views(Pane_Object*, int, const int*) { return 0; }

int Result_View_Height(int, int) {
  const int h = static_cast<int>(90 * Get_Display_Scale(4));
  return std::max(h, 60);
}

ResultViewList* Loadcase_View_List() { return &Fixed_Group(false).list; }
ResultViewList* Action_View_List() { return &Fixed_Group(true).list; }

// Emptied at each call, so anything a user of the list wrote into it is gone the next time.
ResultViewList* Empty_View_List() {
  W().empty = ResultViewList{};
  return &W().empty;
}

ResultViewList* Result_Group_List(int kind, Result_Group group) {
  View_Group* g = Group_Of(kind, group);
  return g ? &g->list : nullptr;
}

// Assembles the group if needed. A kind without groups gives a shared empty vector, so the caller
// can use the reference without a test.
const std::vector<ResultValueDescriptor>& Result_Group_Values(int kind, Result_Group group) {
  static const std::vector<ResultValueDescriptor> kNone;
  View_Group* g = Group_Of(kind, group);
  return g ? g->values : kNone;
}

const std::vector<ResultViewFilter>& Result_Group_Filters(int kind, Result_Group group) {
  static const std::vector<ResultViewFilter> kNone;
  View_Group* g = Group_Of(kind, group);
  return g ? g->filters : kNone;
}

// Puts the table's record back to its start before the view is shown. Entries 1 to 4 receive the
// rectangle when drawing; until then 3 and 4 hold -1.
int Init_Screen_Table_View(int table, Pane_Object*) {
  if (table < 0 || table > 3) return 0;
  int* r = W().tables[table].record;
  std::fill(r, r + 13, 0);
  r[0] = 516;
  r[3] = -1;
  r[4] = -1;
  return 1;
}

// Always 500: the table scrolls inside its view.
int Screen_Table_View_Height(int table) {
  if (table < 0 || table > 3) return 500;
  if (const OLITable* t = Pile_Table(table)) {
    OLITableInfo info;
    getOLITableInfo(t, W().tables[table].record, &info);
  }
  return 500;
}

// Stores the view's rectangle in the record, then activates the table with it and deactivates it
// at once, so no table stays active between two draws. The record itself is kept for the next
// draw. A table that is not available draws nothing.
void Draw_Screen_Table_View(int table, int x0, int y0, int x1, int y1) {
  if (table < 0 || table > 3) return;
  const OLITable* t = Pile_Table(table);
  if (!t) return;
  int* r = W().tables[table].record;
  r[1] = x0;
  r[2] = y0;
  r[3] = x1;
  r[4] = y1;
  activateOLITable(t, r);
  deactivateOLITable(t);
}

// Gives the live record, not a copy: its contents change with each preparation and draw.
const int* Screen_Table_Record(int table) { return table >= 0 && table <= 3 ? W().tables[table].record : nullptr; }
