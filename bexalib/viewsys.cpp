/*
 * Holds the system view's drawing copies and lays out the load bands, all in one shared state that
 * other units reach through the functions here. Two stage counters drive the copies:
 * Build_Calc_System makes a section chain per variant, Build_Einwirkung_Layout two load lists per
 * variant. The result windows then pick the copies of one load case or action, collect their sizes
 * in the slot table and let Layout_Load_Slots turn sizes into axis positions. Position queries
 * afterwards depend on the current load variant. Hooks and pane have to be set before building and
 * layout, since both read them.
 */
#include "bexalib/viewsys.h"

#include <algorithm>
#include <cstdlib>

#include "bexacalc/clcbexa.h"
#include "bexacalc/clcextrem.h"
#include "bexalib/load.h"
#include "bexalib/load_fenster.h"
#include "bexalib/loaddraw.h"
#include "bexalib/loadsym.h"
#include "bexalib/loadutil.h"
#include "bexalib/lload.h"
#include "bexalib/nsearch.h"
#include "bexalib/scales.h"
#include "bexalib/sload.h"
#include "bexalib/sysdraw.h"
#include "bexalib/sysview.h"
#include "bexalib/system0.h"
#include "itools/ombu.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/libhooks.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"
#include "vuklib/ptrarr.h"

namespace {

// Layout_Load_Slots writes a closing entry after the last band, so at most 31 entries can carry
// the global entry and the bands.
constexpr int kSlotEntries = 32;
constexpr int kListRoom = 50;
constexpr int kRowGap = 5;

constexpr View_Hooks kNoViewHooks = {1, 1, {0, 1, 2}, {0, 1, 2}, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr};
constexpr View_Pane kStartPane = {{0, 0, 0, 0}, {0, 0, 0, 0}, 0x1000, 0x2000, 0, 0, -1};

struct Viewsys_State {
  View_Hooks hooks = kNoViewHooks;
  View_Pane pane = kStartPane;
  int section_stage = 0;
  int load_stage = 0;
  Abschnitt* heads[kMaxViewVariants] = {};
  Abschnitt* tails[kMaxViewVariants] = {};
  PtrArr* lines[kMaxViewVariants] = {};
  PtrArr* singles[kMaxViewVariants] = {};
  int current_load_variant = 0;
  Load_Slot slots[kSlotEntries] = {};
  int depth_near[kMaxViewVariants] = {};
  int depth_far[kMaxViewVariants] = {};
  void Reset() { *this = Viewsys_State{}; }
};
Viewsys_State g_vs;
// The load copies a drawn result pane built go with the state.
const int kViewsysRegistered = Register_State_Reset([] {
  // Has to run before Reset, which overwrites both the list pointers and the hooks that are called
  // for each copy.
  for (int v = 0; v < kMaxViewVariants; ++v) Free_Load_Lists(v);
  g_vs.Reset();
});

// The clamp keeps a host's count within the fixed arrays: 0 gives 1 variant, 5 gives 3.
int Section_Count() { return std::clamp(g_vs.hooks.section_variants, 1, kMaxViewVariants); }
int Load_Count() { return std::clamp(g_vs.hooks.load_variants, 1, kMaxViewVariants); }
// One row of loads per variant in this program.
constexpr int kLoadRows = 1;

// The hook is a pointer to the host's flag and is read anew on each call, so the host can switch
// it without setting the hooks again. The flag must outlive the hooks.
bool Relayout() { return g_vs.hooks.relayout && *g_vs.hooks.relayout; }

// During a relayout the mouse areas are already gone, so the pointer is just dropped; queueing it
// then would free the area a second time.
void Give_Up_Area(void*& area) {
  if (!Relayout()) Queue_MouseArea_Free(area);
  area = nullptr;
}

// The variant's chain is made the current copy chain while its copies are freed, and an empty one
// is set at the end so that no pointer to a freed copy stays behind. The next link is read before
// its copy goes.
void Free_Section_Copies(int i) {
  Set_Abschnitt_Copy_Chain(g_vs.heads[i], g_vs.tails[i], i);
  for (Abschnitt* c = g_vs.heads[i]; c;) {
    Abschnitt* next = c->next;
    if (g_vs.hooks.free_abschnitt_copy) g_vs.hooks.free_abschnitt_copy(c);
    Free_Abschnitt(c);
    c = next;
  }
  g_vs.heads[i] = g_vs.tails[i] = nullptr;
  Set_Abschnitt_Copy_Chain(nullptr, nullptr, i);
}

// Free_Section_Copies leaves an empty current chain for the variant, the new records are linked up
// there one after the other, and head and tail are read back at the end. The input chain itself is
// only read.
void Rebuild_Section_Variants() {
  for (int i = 0; i < Section_Count(); ++i) {
    Free_Section_Copies(i);
    Abschnitt* previous = nullptr;
    for (Abschnitt* input = First_Abschnitt(); input; input = input->next) {
      Abschnitt* copy = New_Abschnitt_Record(previous, input, i);
      if (g_vs.hooks.copy_abschnitt) g_vs.hooks.copy_abschnitt(copy, input, i);
      previous = copy;
    }
    int variant = 0;
    Get_Abschnitt_Copy_Chain(&g_vs.heads[i], &g_vs.tails[i], &variant);
  }
}

// The pass over the load objects that makes the drawing copies.
struct Collect_Pass {
  // Goes into view_bits of each copy and so tells which pass made it.
  int tag;
  int variant;
  PtrArr* lines;
  PtrArr* singles;
};

// Called for each load object of a pass; appends its projected copies to the variant's lists.
// Objects without type or data are skipped, and the result is 1 on every path.
int Collect_Load_Copies(Lastobjekt* load, int* position, void* user) {
  auto* pass = static_cast<Collect_Pass*>(user);
  if (!load || !load->ops || !load->data) return 1;
  // Position 0, the first action, gives row 1; row 0 is left for a load that comes without a
  // position.
  const int row = (position ? position[0] : -1) + 1;
  if (load->ops->type_id & kLoadTypeLinienlast) {
    if (!pass->lines) return 1;
    const auto* record = static_cast<const Linienlast*>(load->data);
    // One load may need several pieces in a plane. The hook answers 0 for nothing more, a positive
    // number for the last piece, a negative one for a piece with more to follow. Answers -1, -1, 1
    // give three copies; -1, 0 gives one.
    for (int piece = 0;; ++piece) {
      Linienlast* copy = Copy_Linienlast_Object(record);
      copy->row = row;
      copy->view_bits = pass->tag;
      const int shown = Linienlast_Plane_Hook(copy, record, pass->variant, piece);
      if (!shown) {
        // This copy never got into the list, so Free_Load_Lists would not find it; it is freed
        // here.
        if (g_vs.hooks.free_linienlast_copy) g_vs.hooks.free_linienlast_copy(copy);
        Free_Linienlast_Object(copy);
        break;
      }
      PtrArr_Set(pass->lines, PtrArr_Count(pass->lines), copy);
      if (shown > 0) break;
    }
  } else if (load->ops->type_id & kLoadTypeEinzellast) {
    if (!pass->singles) return 1;
    const auto* record = static_cast<const Einzellast*>(load->data);
    // Same protocol as for line loads: a fresh copy per piece until the hook answers 0 or a
    // positive number.
    for (int piece = 0;; ++piece) {
      Einzellast* copy = Copy_Einzellast_Object(record);
      copy->row = row;
      copy->view_bits = pass->tag;
      const int shown = Einzellast_Plane_Hook(copy, record, pass->variant, piece);
      if (!shown) {
        if (g_vs.hooks.free_einzellast_copy) g_vs.hooks.free_einzellast_copy(copy);
        Free_Einzellast_Object(copy);
        break;
      }
      PtrArr_Set(pass->singles, PtrArr_Count(pass->singles), copy);
      if (shown > 0) break;
    }
  }
  return 1;
}

void Rebuild_Load_Variants() {
  for (int v = 0; v < Load_Count(); ++v) {
    Free_Load_Lists(v);
    g_vs.lines[v] = PtrArr_Create(kListRoom);
    g_vs.singles[v] = PtrArr_Create(kListRoom);
    if (!g_vs.lines[v] || !g_vs.singles[v]) Abort_Session_No_Memory();
    // Set before the passes so that code reading the current variant during projection sees the
    // one being built. Afterwards it stays at the last variant, for example 2 with three variants.
    g_vs.current_load_variant = v;
    static constexpr int kPasses[3][2] = {{5, 5}, {8, 8}, {2, 10}};
    for (const auto& p : kPasses) {
      // The first number of a pass tags the copies, the second steers the walk over the loads. A
      // load met by all three passes is copied three times, told apart by view_bits.
      Collect_Pass pass = {p[0], v, g_vs.lines[v], g_vs.singles[v]};
      For_Each_Lastobjekt(Current_Einwirkungen(), Collect_Load_Copies, &pass, p[1]);
    }
  }
}

Load_Slot& Slot_Of(int variant, int row) {
  const int r = std::clamp(row, 0, kLoadRows - 1);
  // Entry 0 is the global one, so with one row the variants 0, 1, 2 use entries 1, 2, 3.
  const int k = std::clamp((variant + 1) * kLoadRows - r, 0, kSlotEntries - 1);
  return g_vs.slots[k];
}

void Keep_Max(int& extent, int value) { extent = std::max(extent, value); }

// The category sits above the low byte: kind 0x203 is category 2.
int Category(int kind) { return kind >> 8; }

}  // namespace

// --- Hooks and pane -------------------------------------------------------------

void Set_View_Hooks(const View_Hooks* hooks) {
  (void)kViewsysRegistered;
  // Copies already built stay as they are; later releases go through the hooks and counts set
  // here.
  g_vs.hooks = hooks ? *hooks : kNoViewHooks;
}
const View_Hooks* Get_View_Hooks() { return &g_vs.hooks; }
void Set_View_Pane(const View_Pane& pane) { g_vs.pane = pane; }
const View_Pane& Get_View_Pane() { return g_vs.pane; }

// --- Stages ---------------------------------------------------------------------

void Build_Calc_System(int target) {
  // Works in both directions, one stage at a time, and does nothing when the target is already
  // reached. To pick up changed input, go down to 1 and up to 2 again.
  target = std::clamp(target, 0, 2);
  while (g_vs.section_stage < target) {
    if (g_vs.section_stage == 0) {
      for (int i = 0; i < kMaxViewVariants; ++i) g_vs.heads[i] = g_vs.tails[i] = nullptr;
    } else {
      Rebuild_Section_Variants();
      // Needs the finished copies, and still sees stage 1, because the counter rises only after it
      // returns.
      Call_Calc_System();
    }
    ++g_vs.section_stage;
  }
  while (g_vs.section_stage > target) {
    // Leaving stage 2 gives up just the mouse areas and pick items. The copies stay readable until
    // stage 0 or the next rebuild, which frees them first.
    if (g_vs.section_stage == 2) {
      for (int i = 0; i < Section_Count(); ++i)
        for (Abschnitt* c = g_vs.heads[i]; c; c = c->next) Release_Abschnitt_View_Items(c);
    } else {
      for (int i = 0; i < Section_Count(); ++i) Free_Section_Copies(i);
    }
    --g_vs.section_stage;
  }
}

void Build_Einwirkung_Layout(int target) {
  target = std::clamp(target, 0, 2);
  while (g_vs.load_stage < target) {
    if (g_vs.load_stage == 0) {
      for (int v = 0; v < kMaxViewVariants; ++v) g_vs.lines[v] = g_vs.singles[v] = nullptr;
      // Each branch sets the stage itself, because the other one has to do so before its last
      // call.
      g_vs.load_stage = 1;
    } else {
      Rebuild_Load_Variants();
      // Built: the glyph layout's scale finds the copies in place.
      g_vs.load_stage = 2;
      Layout_Load_Glyphs();
    }
  }
  while (g_vs.load_stage > target) {
    // Falling from 2 to 1 frees nothing: the old lists stay valid until stage 0 or the next
    // rebuild.
    if (g_vs.load_stage == 1)
      for (int v = 0; v < kMaxViewVariants; ++v) Free_Load_Lists(v);
    --g_vs.load_stage;
  }
}

// These return the stage number, not a yes or no: stage 1 is non-zero too, though nothing needs to
// be built then.
int Calc_System_Built() { return g_vs.section_stage; }
int Einwirkung_Layout_Built() { return g_vs.load_stage; }
int Calc_System_Stage() { return g_vs.section_stage; }
int Einwirkung_Layout_Stage() { return g_vs.load_stage; }

Abschnitt* Section_Variant_Chain(int variant) {
  return variant >= 0 && variant < kMaxViewVariants ? g_vs.heads[variant] : nullptr;
}

// The lists stay owned here; a pointer kept by a caller dies with the next rebuild or at stage 0.
PtrArr* Load_Variant_Lists(int variant, int single) {
  if (variant < 0 || variant >= kMaxViewVariants) return nullptr;
  return single ? g_vs.singles[variant] : g_vs.lines[variant];
}

int Current_Load_Variant() { return g_vs.current_load_variant; }
void Set_Current_Load_Variant(int variant) { g_vs.current_load_variant = variant; }

// The hook sees each copy before it is freed, and the list goes last. The pointers end as null, so
// a second call for the same variant does nothing.
void Free_Load_Lists(int variant) {
  if (variant < 0 || variant >= kMaxViewVariants) return;
  if (PtrArr* lines = g_vs.lines[variant]) {
    for (int i = 0; i < PtrArr_Count(lines); ++i) {
      auto* copy = static_cast<Linienlast*>(PtrArr_Get(lines, i));
      if (g_vs.hooks.free_linienlast_copy) g_vs.hooks.free_linienlast_copy(copy);
      Free_Linienlast_Object(copy);
    }
    PtrArr_Destroy(lines);
  }
  if (PtrArr* singles = g_vs.singles[variant]) {
    for (int i = 0; i < PtrArr_Count(singles); ++i) {
      auto* copy = static_cast<Einzellast*>(PtrArr_Get(singles, i));
      if (g_vs.hooks.free_einzellast_copy) g_vs.hooks.free_einzellast_copy(copy);
      Free_Einzellast_Object(copy);
    }
    PtrArr_Destroy(singles);
  }
  g_vs.lines[variant] = g_vs.singles[variant] = nullptr;
}

// From stage 0 this rises to 1, from stage 2 it falls to 1; in both cases no view items of
// sections remain.
void Release_System_View() {
  Build_Calc_System(1);
  Build_Einwirkung_Layout(1);
  Release_All_Linienlast_Pick_Areas();
  Release_All_Einzellast_Pick_Areas();
  Release_Einwirkung_Pick_Areas(Relayout() ? 1 : 0);
}

void Release_Abschnitt_View_Items(Abschnitt* copy) {
  if (!copy) return;
  Give_Up_Area(copy->support_mouse_area);
  Free_Pick_Item(copy->support_pick);
  // The last copy in a chain is the end point of the system: it has a support but no section after
  // it.
  if (copy->next) {
    Give_Up_Area(copy->section_mouse_area);
    Free_Pick_Item(copy->section_pick);
  }
}

// A record counts as input when it names no source or names itself; null does not.
bool Is_Input_Einzellast(const Einzellast* copy) { return copy && (!copy->source || copy->source == copy); }
bool Is_Input_Linienlast(const Linienlast* copy) { return copy && (!copy->source || copy->source == copy); }
bool Is_Imperfection_Load(const Linienlast* load) {
  return load && load->load_case && Is_Imperfektion_Lastfall(load->load_case);
}

// --- Band layout -------------------------------------------------------------------

void Clear_Load_Slots(int count) {
  for (int k = 0; k < std::min(count, kSlotEntries); ++k) g_vs.slots[k] = Load_Slot{};
}

void Add_Einzellast_To_Slot_Layout(const Einzellast* copy, int variant) {
  if (!copy) return;
  Load_Slot& s = Slot_Of(variant, copy->slot);
  const int c = Category(copy->kind);
  // Bit 0 swaps the sides: a size of 20 goes to the near side without it and to the far side with
  // it.
  const bool other_side = copy->layout[4] & 1;
  if (c == 1) {
    s.flags |= kSlotDeformation;
  } else if (c == 2 || c == 3) {
    s.flags |= kSlotShown;
    const int size = copy->layout[0];
    if ((size > 0 && !other_side) || (size <= 0 && other_side)) Keep_Max(s.near_extent, std::abs(size));
    else Keep_Max(s.far_extent, std::abs(size));
  } else {
    // The drawn length plus 4 pixels: from 10 to -30 takes 44.
    const int extent = std::abs(copy->layout[3] - copy->layout[2]) + 4;
    Keep_Max(other_side ? s.near_load : s.far_load, extent);
  }
}

void Add_Linienlast_To_Slot_Layout(const Linienlast* copy, int variant) {
  if (!copy) return;
  Load_Slot& s = Slot_Of(variant, copy->slot);
  const int c = Category(copy->kind);
  const bool other_side = copy->layout[7] & 1;
  const int h0 = copy->layout[4], h1 = copy->layout[5], h2 = copy->layout[6];
  if (c == 1 || c == 6) {
    s.flags |= kSlotSelfWeight;
  } else if (c == 2) {
    s.flags |= kSlotTemperature;
  } else if (c == 3) {
    s.flags |= kSlotShown;
    // A load with two different end values counts with its mean, so 20 and 30 take 25.
    const int m = (h1 + h2) / 2;
    if ((m > 0 && !other_side) || (m <= 0 && other_side)) Keep_Max(s.near_extent, std::abs(m));
    else Keep_Max(s.far_extent, std::abs(m));
  } else {
    // Measured from the base to the smaller end value: base 0 with ends -20 and -35 takes 35.
    Keep_Max(other_side ? s.near_load : s.far_load, std::abs(h0 - std::min(h1, h2)));
  }
}

int Layout_Load_Slots(int n) {
  // Leaves room for the closing entry n, which is written at the end.
  n = std::clamp(n, 1, kSlotEntries - 1);
  const View_Pane& pane = g_vs.pane;
  Load_Slot& global = g_vs.slots[0];
  global.flags |= kSlotShown | pane.orientation;
  const int caption_bit = pane.caption_word;
  bool any = false;
  for (int v = 0; v < Load_Count(); ++v) {
    for (int r = kLoadRows - 1; r >= 0; --r) {
      const int k = (v + 1) * kLoadRows - r;
      if (k >= n) continue;
      Load_Slot& s = g_vs.slots[k];
      // The extents need no test of their own, because whatever sets them also sets kSlotShown.
      if (!s.flags && !s.near_load && !s.far_load) continue;
      // Up to here the extents hold sizes of loads drawn on the axis. They are taken out, as the
      // fields now get the section's own extents, and come back below as load room.
      const int N = s.near_extent, F = s.far_extent;
      s.near_extent = s.far_extent = 0;
      if (s.near_load > 0) s.near_load += kRowGap;
      if (s.far_load > 0) s.far_load += kRowGap;
      Band_Label label;
      Init_Load_Band_Label(v, r, &label);
      // The section variant is a valid index here, since Init_Load_Band_Label drops this flag
      // otherwise.
      if (label.flags & kLabelSection) {
        const int sv = label.section_variant;
        const double scale = Get_Display_Scale(0);
        s.near_extent = static_cast<int>(scale * g_vs.depth_near[sv]);
        s.far_extent = static_cast<int>(scale * g_vs.depth_far[sv]);
      }
      const bool mirrored = label.flags & kLabelMirrored;
      Keep_Max(s.far_extent, mirrored ? 13 : 5);
      Keep_Max(s.near_extent, mirrored ? 5 : 13);
      int& deformation_row = mirrored ? s.far_load : s.near_load;
      int& pictogram_row = mirrored ? s.near_load : s.far_load;
      if (s.flags & kSlotDeformation) deformation_row += kRowGap + 25;
      if (s.flags & kSlotSelfWeight) pictogram_row += kRowGap + 24;
      if (s.flags & kSlotTemperature) pictogram_row += kRowGap + 17;
      // N and F count from the axis, so only what sticks out past the section needs load room: F
      // 40 with a far extent of 5 asks for 35. This has to come before the 4 pixels of margin are
      // added.
      Keep_Max(s.far_load, F - s.far_extent);
      Keep_Max(s.near_load, N - s.near_extent);
      s.far_load += mirrored ? label.extra_near : label.extra_far;
      s.near_load += mirrored ? label.extra_far : label.extra_near;
      s.near_extent += 4;
      s.far_extent += 4;
      const int sum = s.near_extent + s.far_extent + s.near_load + s.far_load;
      if (sum < label.min_height) {
        // Rounds up so that the band never stays below the minimum: a sum of 60 with minimum 75
        // grows by 8 on each side to 76.
        const int grow = (label.min_height + 1 - sum) / 2;
        s.near_load += grow;
        s.far_load += grow;
      }
      if (label.flags & kLabelCaptionAbove) s.flags |= kSlotCaptionAbove;
      if (label.text) s.flags |= caption_bit;
      s.flags |= kSlotShown;
      if (any) s.flags |= kSlotNotFirst;
      if (mirrored) s.flags |= kSlotMirrored;
      any = true;
    }
  }
  // Without a band the global entry falls back to the bit that costs 8 pixels below, so an empty
  // layout is 16 high.
  if (!any && (global.flags & 0x10000)) global.flags = (global.flags & ~0x10000) | 0x1000;
  // The offset runs upwards, hence negative. After a first gap of 8, a band with a 0x2000 caption,
  // near side 17 + 10 and far side 9 + 20 has its axis at -51 and ends at -80; the closing entry
  // is at -88 and the height 88.
  int d = 0;
  for (int k = 0; k < n; ++k) {
    Load_Slot& s = g_vs.slots[k];
    if (!(s.flags & kSlotShown)) {
      // A hidden slot takes no room but gets the running offset, so that a position query does not
      // return a stale value.
      s.axis = d;
      continue;
    }
    for (int bit : {0x40000, 0x80000, 0x1000})
      if (s.flags & bit) d -= 8;
    if (s.flags & 0x2000) d -= 16;
    d -= s.near_extent + s.near_load;
    s.axis = d;
    d -= s.far_extent + s.far_load;
  }
  g_vs.slots[n].axis = d - 8;
  return 8 - d;
}

const Load_Slot* Load_Slot_Entry(int k) { return k >= 0 && k < kSlotEntries ? &g_vs.slots[k] : nullptr; }

namespace {

// Lays out the copies that the test lets through.
int Layout_Window_Of(bool (*take_line)(const Linienlast*, const void*),
                     bool (*take_single)(const Einzellast*, const void*), const void* object) {
  // The global entry plus one per band; one more is cleared for the closing entry.
  const int n = Load_Count() * kLoadRows + 1;
  Clear_Load_Slots(n + 1);
  for (int v = 0; v < Load_Count(); ++v) {
    for (int i = 0; i < PtrArr_Count(g_vs.lines[v]); ++i) {
      const auto* c = static_cast<const Linienlast*>(PtrArr_Get(g_vs.lines[v], i));
      if (take_line(c, object)) Add_Linienlast_To_Slot_Layout(c, v);
    }
    for (int i = 0; i < PtrArr_Count(g_vs.singles[v]); ++i) {
      const auto* c = static_cast<const Einzellast*>(PtrArr_Get(g_vs.singles[v], i));
      if (take_single(c, object)) Add_Einzellast_To_Slot_Layout(c, v);
    }
  }
  return Layout_Load_Slots(n);
}

}  // namespace

int Layout_Loadcase_Window() {
  const void* load_case = Get_ClcBexa_Loadcase(Current_Ergebnisfenster_Index());
  // The test for null keeps a window without a load case from collecting the copies that have none
  // either.
  return Layout_Window_Of([](const Linienlast* c, const void* o) { return o && c->load_case == o; },
                          [](const Einzellast* c, const void* o) { return o && c->load_case == o; }, load_case);
}

int Layout_Extreme_Window() {
  const void* action = Get_ClcBexax_Loadcase(Current_Ergebnisfenster_Index());
  return Layout_Window_Of([](const Linienlast* c, const void* o) { return o && c->action == o; },
                          [](const Einzellast* c, const void* o) { return o && c->action == o; }, action);
}

int Get_Load_Slot_Pos(int row, int* far_extent, int* near_extent) {
  // The caller chooses the band through Set_Current_Load_Variant first. With base 400 and axis -51
  // the result is 349.
  const Load_Slot& s = Slot_Of(g_vs.current_load_variant, row);
  if (far_extent) *far_extent = s.far_extent;
  if (near_extent) *near_extent = s.near_extent;
  return g_vs.pane.result_base_y + s.axis;
}

int Get_Load_Slot_Flags(int row) { return Slot_Of(g_vs.current_load_variant, row).flags; }

int Get_Load_Band_Pos(int action, int, int* far_extent, int* near_extent) {
  if (Get_Action_Band_Count() > 0)
    return Action_Band_Pos(action, g_vs.current_load_variant, far_extent, near_extent, nullptr);
  if (far_extent) *far_extent = 0;
  if (near_extent) *near_extent = 0;
  return g_vs.pane.result_base_y;
}

int Get_Load_Band_Flags(int action, int) {
  int flags = 0;
  if (Get_Action_Band_Count() > 0) Action_Band_Pos(action, g_vs.current_load_variant, nullptr, nullptr, &flags);
  return flags;
}

void Set_Section_Depth_Extents(int variant, int near_extent, int far_extent) {
  if (variant < 0 || variant >= kMaxViewVariants) return;
  // Kept unscaled; Layout_Load_Slots multiplies by the display scale and cuts off the fraction.
  g_vs.depth_near[variant] = near_extent;
  g_vs.depth_far[variant] = far_extent;
}

// --- Labels ---------------------------------------------------------------------

namespace {

Band_Label Label_Template() {
  Band_Label l{};
  l.axis_flags = 71;
  l.section_variant = -1;
  return l;
}

}  // namespace

// The template overwrites the whole record first, so the hook sets just what differs and earlier
// contents are lost. Without a hook the band has no caption.
int Init_Section_Band_Label(int variant, Band_Label* label) {
  *label = Label_Template();
  if (g_vs.hooks.fill_section_label) g_vs.hooks.fill_section_label(variant, label);
  return label->flags;
}

int Init_Load_Band_Label(int variant, int row, Band_Label* label) {
  *label = Label_Template();
  if (g_vs.hooks.fill_load_label) g_vs.hooks.fill_load_label(variant, row, label);
  // Only section variants that exist have depths to show.
  if (label->section_variant < 0 || label->section_variant >= Section_Count()) label->flags &= ~kLabelSection;
  return label->flags;
}

void Fill_Row_Name_List(int list) {
  // The rows of a load variant carry no names here: each row shows empty.
  Truncate_Stringlist_of_PS(list, 0, 10);
  for (int r = 0; r < kLoadRows; ++r) Fill_Stringlist_of_PS(list, BLACK_CI, "");
}
