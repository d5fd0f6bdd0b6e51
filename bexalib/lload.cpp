/*
 * Manages line loads and imperfection figures, which share one record type, from creation through
 * selection, editing and placement to their split over per-section load cases. A record is either
 * an input record, which is counted and has its own auxiliary data, or a drawing copy whose source
 * points back to it; editing and picking go to the input record first. Once appended to a load
 * case, a record is released through its load object. Start x and length are derived from the
 * section indices, a and b, so they are stale after a change to these until Linienlast_Place runs.
 * Pick types must be registered before anything is selected.
 */
#include "bexalib/lload.h"

#include <algorithm>
#include <cstddef>

#include "bexalib/activies.h"
#include "bexalib/framelink.h"
#include "bexalib/load.h"
#include "bexalib/load_internal.h"
#include "bexalib/loadsym.h"
#include "bexalib/loadutil.h"
#include "bexalib/nsearch.h"
#include "bexalib/system0.h"
#include "bexalib/viewsys.h"
#include "itools/ombu.h"
#include "platform/events.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

constexpr const char* kLloadSource = "bexalib/lload";
// Lengths up to this value count as zero, both when a load is placed and when a trapezoid is cut
// up.
constexpr double kTiny = 0.002;

struct Lload_State {
  int count = 0;
  int label_type = 0;
  int symbol_type = 0;
  void Reset() { *this = Lload_State{}; }
};
Lload_State g_lload;
// The initializer is run for its side effect: it hooks Reset into the program's state reset, which
// puts the count and both pick types back to zero.
const int kLloadRegistered = Register_State_Reset([] { g_lload.Reset(); });

// The form is the low byte of kind. The higher bits carry other information, so code that changes
// the form must keep them, as the masks with ~0xFF below do.
int Form(const Linienlast* r) { return r->kind & 0xFF; }

// Line loads and imperfection figures have separate selection counters. Selecting and dropping
// must reach the same one, so a selected record must not change between the two families.
int* Selected_Counter(const Linienlast* r) {
  Selection_Counts* sel = Selection_Counters();
  return Is_Imperfection_Load(r) ? &sel->imperfections : &sel->line_loads;
}

void Drop_Selection(Linienlast* r) {
  if (!r->activity) return;
  // A selection reset in the meantime has already forgotten it.
  if (Free_Activity(r->activity)) --*Selected_Counter(r);
  r->activity = nullptr;
}

// Input records own the auxiliary record and take part in the count; a drawing copy, whose source
// is another record, does neither.
bool Is_Input(const Linienlast* r) { return !r->source || r->source == r; }

// Returns null for loads of other types, which lets the visitors below pass over them in a walk
// through mixed loads.
Linienlast* Payload(Lastobjekt* load) {
  if (!load || !load->data || !load->ops || !(load->ops->type_id & kLoadTypeLinienlast)) return nullptr;
  return static_cast<Linienlast*>(load->data);
}

// Wraps the record in a new load object appended to the load case. The
// record is discarded when that fails.
bool Append_To_Lastfall(Linienlast* r, Lastfall* load_case) {
  // The load object receives the destroy function along with the record and so becomes its owner.
  // After a false return the record is gone and the caller must not touch it.
  Lastobjekt* object = load_internal::Append_Load(
      r, &Linienlast_Type_Ops, load_case, [](void* p) { Destroy_Linienlast_Object(static_cast<Linienlast*>(p)); });
  if (!object) return false;
  r->object = object;
  r->load_case = load_case;
  r->action = load_case->action;
  return true;
}

// Start x and length after clamping or removal; `slack` is what the rise and
// fall of a trapezoid leave free of its length.
void Replace(Linienlast* r, double slack) {
  // Placing comes first because the checks below need the current length.
  Linienlast_Place(r);
  if (Form(r) > kFormTrapez) {
    if (r->length <= kTiny) {
      // The offsets a and b have used up the span between the two points. Dropping them and
      // placing again lets the load cover the whole span.
      r->a = r->b = 0.0;
      Linienlast_Place(r);
    }
  } else if (Form(r) == kFormTrapez) {
    if (r->length <= kTiny) {
      r->a = r->b = 0.0;
    } else {
      // Rise and fall shrink in proportion until they fit. With length 4, a 3, b 2 and slack
      // 0.002, m is 5 / 3.998 = 1.2506, giving a 2.3988 and b 1.5992, together 3.998. The divisor
      // stays positive because length is above kTiny here and the callers' slack is at most 0.002.
      const double m = (r->a + r->b) / (r->length - slack);
      if (m > 1.0) {
        r->a /= m;
        r->b /= m;
      }
    }
  }
}

int Clamp_One(Lastobjekt* load, int*, void*) {
  Linienlast* r = Payload(load);
  if (!r) return 1;
  const int n = Count_Abschnitt_Records();
  // The inner max keeps the upper bound at 0 for an empty chain; std::clamp is undefined when the
  // upper bound is below the lower one.
  r->start = std::clamp(r->start, 0, std::max(n - 1, 0));
  r->end = std::clamp(r->end, 0, std::max(n - 1, 0));
  Replace(r, 0.001);
  return 1;
}

// With k = 2 a load from 1 to 3 becomes 1 to 4 and one from 2 to 3 becomes 3 to 4. Start x and
// length are left as they were.
int Inserted_One(Lastobjekt* load, int*, void* user) {
  Linienlast* r = Payload(load);
  if (!r) return 1;
  const int k = *static_cast<int*>(user);
  if (r->start >= k) ++r->start;
  if (r->end >= k) ++r->end;
  return 1;
}

int Removed_One(Lastobjekt* load, int*, void* user) {
  Linienlast* r = Payload(load);
  if (!r) return 1;
  const int k = *static_cast<int*>(user);
  // An index equal to k stays, since the next record moves into that position. With k = 2 a load
  // from 1 to 3 becomes 1 to 2, while one from 2 to 3 becomes 2 to 2, covers nothing and is given
  // up with -1.
  if (r->start > k) --r->start;
  if (r->end > k) --r->end;
  if (r->start >= r->end) return -1;
  Replace(r, 0.002);
  return 1;
}

// The leader and the others of a unify: line loads or imperfection figures.
void Unify(bool imperfections) {
  Selection_Counts* sel = Selection_Counters();
  const int selected = imperfections ? sel->imperfections : sel->line_loads;
  if (selected < 1) return;
  Linienlast* leader = nullptr;
  // The walk's position is kept outside this function, so the search ends before the sheet opens
  // and the second pass starts afresh.
  for (void* o = First_Activity_Object(g_lload.symbol_type); o; o = Next_Activity_Object()) {
    Linienlast* r = Input_Linienlast(static_cast<Linienlast*>(o));
    if (Is_Imperfection_Load(r) == imperfections) {
      leader = r;
      break;
    }
  }
  if (!leader) return;
  // Mode -1 opens the sheet for a unify. A result of -1 means the leader has been freed, so it
  // must not be read afterwards.
  const int result = Edit_Linienlast_Object(leader, -1);
  if (result == 0) return;
  // A leader its sheet deleted has no values to hand on: the others stay.
  if (result != -1 && selected > 1) {
    for (void* o = First_Activity_Object(g_lload.symbol_type); o; o = Next_Activity_Object()) {
      Linienlast* r = Input_Linienlast(static_cast<Linienlast*>(o));
      if (r == leader || Is_Imperfection_Load(r) != imperfections) continue;
      // The kind is copied first, so the form test below already sees the leader's form. Start,
      // end and load case are not copied: each load keeps its own place.
      r->kind = leader->kind;
      r->slot = leader->slot;
      r->flags = leader->flags;
      r->q1 = leader->q1;
      r->q2 = leader->q2;
      r->a = leader->a;
      r->b = leader->b;
      if (!imperfections && Form(r) <= kFormTrapez) {
        r->start_x = Get_Abschnitt_Global_X(r->start, 0.0);
        r->length = Get_Abschnitt_Global_X(r->end, 0.0) - r->start_x;
      } else {
        // The leader's a and b are now measured from this load's own points, so its length can
        // differ from the leader's.
        r->start_x = Get_Abschnitt_Global_X(r->start, r->a);
        r->length = Get_Abschnitt_Global_X(r->end, -r->b) - r->start_x;
      }
      Copy_LineLoad_Aux(leader, r);
    }
  }
  Normalize_Linienlasten();
  Frame_Request_Redraw(kRedrawAll);
}

// One piece per section the record covers, into the action's load case of
// that section. With `interpolate` the pieces take the ordinates and values
// of their own ends; `linear` is the picture a trapezoid's pieces take.
void Distribute_Pieces(const Linienlast* r, Einwirkung* action, bool interpolate, int linear) {
  // The running sums e and g are the start and end of section i. Sections of 4 and 5 with a load
  // at x0 = 3, length 4, values 10 to 20, give a piece of length 1 with 10 to 12.5 in section 0
  // and one of length 3 with 12.5 to 20 in section 1.
  const double length = r->length, x0 = r->start_x;
  if (length <= 0.0) return;
  double e = 0.0;
  int i = 0;
  // The last chain record only closes the chain and has no section of its own, hence the test on
  // s->next.
  for (Abschnitt* s = First_Abschnitt(); s && s->next; s = s->next, ++i) {
    const double g = e + s->length;
    if (g > x0) {
      // A section without a load case gets no piece, but the walk goes on so that later sections
      // keep their index.
      Lastfall* lc = Get_Lastfall(action, i);
      if (lc) {
        Linienlast* p = Create_Linienlast_Object();
        p->slot = r->slot;
        p->flags = r->flags;
        p->start = i;
        p->end = i + 1;
        const double m = std::max(e, x0);
        const double piece = std::min(g - m, x0 + length - m);
        // a and b become the free distances at the two ends of the section. In the example section
        // 1 runs from 4 to 9 and its piece from 4 to 7, so a is 0 and b is 2.
        p->a = m - s->start_x;
        p->b = (g - m) - piece;
        p->start_x = m;
        p->length = piece;
        double t1 = 0.0, t2 = 1.0;
        if (interpolate) {
          p->kind = (r->kind & ~0xFF) | kFormPiece;
          // t1 and t2 are the piece's ends as fractions of the whole load, 0.25 and 1 for section
          // 1 in the example. They serve the values here and the auxiliary record below.
          t1 = (m - x0) / length;
          t2 = (m - x0 + piece) / length;
          p->q1 = (1.0 - t1) * r->q1 + t1 * r->q2;
          p->q2 = (1.0 - t2) * r->q1 + t2 * r->q2;
        } else {
          // Without interpolation the piece keeps the full form and values, and t1 = 0, t2 = 1
          // hand on the whole auxiliary range.
          p->kind = r->kind;
          p->q1 = r->q1;
          p->q2 = r->q2;
        }
        p->load_case = lc;
        p->action = lc->action;
        if (Append_To_Lastfall(p, lc)) {
          Copy_LineLoad_Aux_Part(r, p, t1, t2);
          // Must follow the auxiliary copy, which would otherwise overwrite the picture and the
          // piece's own end values.
          if (linear && p->aux) {
            p->aux->picture = linear;
            p->aux->start[0] = p->q1;
            p->aux->end[0] = p->q2;
          }
        }
      }
    }
    e = g;
    if (g >= x0 + length) break;
  }
}

}  // namespace

// --- Records ------------------------------------------------------------------

Linienlast* Create_Linienlast_Object() {
  (void)kLloadRegistered;
  auto* r = static_cast<Linienlast*>(Mem_Calloc(kLloadSource, __LINE__, "null", 1, sizeof(Linienlast)));
  if (!r) Abort_Session_No_Memory();
  r->reserved = -1;
  Create_LineLoad_Aux(r);
  Reset_LineLoad_Aux(r);
  ++g_lload.count;
  return r;
}

Linienlast* Create_Linienlast_For_Lastobjekt(Lastobjekt* object) {
  Linienlast* r = Create_Linienlast_Object();
  r->object = object;
  if (object) r->load_case = object->load_case;
  if (r->load_case) r->action = r->load_case->action;
  return r;
}

// The copy shares the auxiliary record, so it must not be used after its input record is
// destroyed. Input_Linienlast follows a single link; take copies from input records, not from
// other copies.
Linienlast* Copy_Linienlast_Object(const Linienlast* record) {
  auto* r = static_cast<Linienlast*>(Mem_Calloc(kLloadSource, __LINE__, "null", 1, sizeof(Linienlast)));
  if (!r) Abort_Session_No_Memory();
  if (!record) {
    r->reserved = -1;
    ++g_lload.count;
    return r;
  }
  *r = *record;
  r->source = const_cast<Linienlast*>(record);
  // Selection, mouse areas and pick items stay with the input record. Were they kept here,
  // destroying the copy would release them a second time.
  r->activity = nullptr;
  r->label_area = r->symbol_area = nullptr;
  r->label_pick = r->symbol_pick = nullptr;
  return r;
}

void Destroy_Linienlast_Object(Linienlast* record) {
  if (!record) return;
  // A drawing copy skips this block, since the tree item, selection, auxiliary record and count
  // belong to its input record.
  if (Is_Input(record)) {
    Frame_Detach_Tree_Item(record);
    Drop_Selection(record);
    Free_LineLoad_Aux(record);
    --g_lload.count;
  }
  Queue_MouseArea_Free(record->label_area);
  Queue_MouseArea_Free(record->symbol_area);
  Free_Pick_Item(record->label_pick);
  Free_Pick_Item(record->symbol_pick);
  Mem_Free(kLloadSource, __LINE__, "null", record);
}

void Free_Linienlast_Object(Linienlast* record) {
  if (!record) return;
  Lastobjekt* object = record->object;
  // A linked record goes with its load object, so it is not destroyed again here. The pointer is
  // dead for the caller in either case.
  if (Is_Input(record) && object) {
    // One that is in no list is freed by itself.
    if (Index_Of_Lastobjekt(object->load_case, object) >= 0) Remove_Lastobjekt(object);
    else Free_Lastobjekt(object);
    return;
  }
  Destroy_Linienlast_Object(record);
}

int Copy_Linienlast_To_Lastfall(const Linienlast* source, Lastfall* load_case) {
  if (!source || !load_case) return 1;
  // Values are taken over one by one into a fresh record, which thus has its own auxiliary record
  // and starts unselected and without pick items.
  Linienlast* r = Create_Linienlast_Object();
  r->kind = source->kind;
  r->slot = source->slot;
  r->flags = source->flags;
  r->start = source->start;
  r->end = source->end;
  r->a = source->a;
  r->b = source->b;
  r->q1 = source->q1;
  r->q2 = source->q2;
  r->start_x = source->start_x;
  r->length = source->length;
  r->load_case = load_case;
  r->action = load_case->action;
  // The auxiliary values follow the append because a failed append has already destroyed r.
  if (Append_To_Lastfall(r, load_case)) Copy_LineLoad_Aux(source, r);
  return 1;
}

int Duplicate_Linienlast(const Linienlast* source) {
  if (!source || !source->load_case) return 0;
  // The copy function returns 1 even when nothing was added, so success is read from the number of
  // loads in the load case.
  const int before = Count_Lastobjekte(source->load_case);
  Copy_Linienlast_To_Lastfall(source, source->load_case);
  if (Count_Lastobjekte(source->load_case) == before) return 0;
  Normalize_Linienlasten();
  Mark_Model_Changed();
  return 1;
}

int Linienlast_Count() {
  (void)kLloadRegistered;
  return g_lload.count;
}

Linienlast* Input_Linienlast(Linienlast* record) {
  return record && record->source ? record->source : record;
}

// --- Commands -------------------------------------------------------------------

namespace {

int New_Load(int mode) {
  // While the sheet is open the record belongs to no load object, so the early exits must destroy
  // it directly.
  Linienlast* r = Create_Linienlast_Object();
  const int result = Frame_Edit_Linienlast(r, mode);
  if (result == 0 || result == -1) {
    Destroy_Linienlast_Object(r);
    return 1;
  }
  Mark_Model_Changed();
  if (!r->load_case) {
    Destroy_Linienlast_Object(r);
    return 1;
  }
  // No destroy here: the failed append has already done it.
  if (!Append_To_Lastfall(r, r->load_case)) return 1;
  Normalize_Linienlasten();
  Frame_Request_Redraw(kRedrawAll);
  return 0;
}

}  // namespace

// Mode 2 opens the imperfection sheet for a new figure.
int New_Linienlast() { return New_Load(1); }
int New_Imperfektion() { return New_Load(2); }

int Edit_Linienlast_Object(Linienlast* record, int mode) {
  record = Input_Linienlast(record);
  if (!record) return 0;
  const int result = Frame_Edit_Linienlast(record, mode);
  if (result == 0) return 0;
  if (result == -1) {
    // The record is freed here, so callers must not use it after a result of -1.
    Free_Linienlast_Object(record);
  } else if (result == 1) {
    load_internal::Move_Edited_Load(record->object, &record->load_case, &record->action);
  }
  Mark_Model_Changed();
  return result;
}

void Unify_Selected_Linienlasten() { Unify(false); }
void Unify_Selected_Imperfektionen() { Unify(true); }

// --- Picking -------------------------------------------------------------------

void Register_Linienlast_Pick_Types() {
  g_lload.label_type = Register_Pick_Handler(Linienlast_Label_Picked, offsetof(Linienlast, label_pick));
  g_lload.symbol_type = Register_Pick_Handler(Linienlast_Picked, offsetof(Linienlast, symbol_pick));
}
int Linienlast_Label_Pick_Type() { return g_lload.label_type; }
int Linienlast_Pick_Type() { return g_lload.symbol_type; }

// A single click is accepted without effect; a double click acts on the load case, not on the
// load.
int Linienlast_Label_Picked(void* object, int, int) {
  auto* r = Input_Linienlast(static_cast<Linienlast*>(object));
  if (!DOUBLE_CLICK || !r || !r->load_case) return 1;
  return load_internal::Label_Double_Clicked(r->load_case);
}

int Linienlast_Picked(void* object, int, int) {
  auto* r = Input_Linienlast(static_cast<Linienlast*>(object));
  if (!r) return 0;
  // Refuses a load already collected in this pick, so that its selection is not toggled twice.
  if (Is_Picked_Object(r)) return 0;
  Collect_Picked_Object(r);
  if (r->activity) {
    Drop_Selection(r);
  } else {
    // The activity and the counter change together, as they do in Drop_Selection; Unify relies on
    // the counter to know whether there is anything to do.
    r->activity = New_Activity(g_lload.symbol_type, r);
    ++*Selected_Counter(r);
  }
  Redraw_Linienlast(r);
  Frame_Update_Edit_Button();
  if (DOUBLE_CLICK) {
    Flash_Linienlast(r);
    GetVUKMessage(VUK_MSG_LEFT_UP, nullptr);
    // After a nonzero result the load may have been deleted, so r is used again only in the other
    // branch.
    if (Edit_Linienlast_Object(r, 0)) {
      Normalize_Linienlasten();
      Frame_Request_Redraw(kRedrawAll);
    } else {
      Redraw_Linienlast(r);
    }
  }
  return 1;
}

// --- Section upkeep ---------------------------------------------------------------

void Linienlast_Place(Linienlast* r) {
  if (!r) return;
  if (Form(r) > kFormTrapez) {
    // Here a counts inward from the start point and b inward from the end point. Points at 0 and
    // 10 with a = 2 and b = 3 give start x 2 and length 5.
    r->start_x = Get_Abschnitt_Global_X(r->start, r->a);
    r->length = Get_Abschnitt_Global_X(r->end, -r->b) - r->start_x;
  } else {
    // For the other forms the load runs from point to point; a trapezoid's a and b are its rise
    // and fall within that length.
    r->start_x = Get_Abschnitt_Global_X(r->start, 0.0);
    r->length = Get_Abschnitt_Global_X(r->end, 0.0) - r->start_x;
  }
}

void Linienlasten_Section_Inserted(Abschnitt* record) {
  // The position is looked up in the chain, so the record must already be linked in; for a removal
  // it must still be linked.
  int k = load_internal::Chain_Position(record);
  For_Each_Lastobjekt(Current_Einwirkungen(), Inserted_One, &k, kLastobjektOwnToo | kLastobjektPermanentToo);
}

void Linienlasten_Clamp_Sections() {
  For_Each_Lastobjekt(Current_Einwirkungen(), Clamp_One, nullptr, kLastobjektOwnToo | kLastobjektPermanentToo);
}

void Linienlasten_Section_Removed(Abschnitt* record) {
  int k = load_internal::Chain_Position(record);
  For_Each_Lastobjekt(Current_Einwirkungen(), Removed_One, &k, kLastobjektOwnToo | kLastobjektPermanentToo);
}

// --- Per-section load cases ----------------------------------------------------------

int Distribute_Linienlast_To_Section_Lastfaelle(Linienlast* r, Einwirkung* action) {
  if (!r || r->length <= 0.0) return 1;
  if (Form(r) != kFormTrapez) {
    const int form = Form(r);
    // Form 0 and the partial form are split with values interpolated at the section borders; other
    // forms give each section the full values.
    Distribute_Pieces(r, action, form == 0 || form == kFormPartial, 0);
    return 1;
  }
  // The rise, plateau and fall of a trapezoid go over one by one, each as a
  // linear load of the trapezoid's family with its own ordinates.
  const Linienlast saved = *r;
  const int p = r->aux ? Map_Linienlast_Picture(r->aux->picture) : 0;
  // Picture 5 becomes 2 and 14 becomes 11 on the pieces; with 0 they keep the picture copied from
  // the load.
  const int linear = p == 5 ? 2 : p == 14 ? 11 : 0;
  const double q1 = r->aux ? r->aux->start[0] : r->q1;
  const double q2 = r->aux ? r->aux->end[0] : r->q2;
  const double length = saved.length, x0 = saved.start_x, a = saved.a, b = saved.b;
  // The record itself serves as scratch space for each part, so nothing else may read it until the
  // saved values are put back at the end.
  const auto cut = [&](double start, double len, double v1, double v2) {
    r->kind = (saved.kind & ~0xFF) | kFormPiece;
    r->start_x = start;
    r->length = len;
    r->q1 = v1;
    r->q2 = v2;
    Distribute_Pieces(r, action, true, linear);
  };
  // rest is the length not yet handed out. With length 10, a = 2, b = 3 and both ordinates 5, the
  // rise covers 0 to 2, the plateau 2 to 7 and the fall 7 to 10.
  double rest = length, offset = 0.0;
  if (a > kTiny) {
    cut(x0, a, 0.0, q2);
    rest = length - a;
    offset = a;
  }
  if (rest - b > kTiny) {
    cut(x0 + offset, rest - b, q1, q2);
    rest = b;
  }
  // If the plateau was too short to be cut, rest still holds what the rise left over, so the fall
  // reaches the load's end without a gap.
  if (b > kTiny) cut(x0 + length - rest, rest, q1, 0.0);
  *r = saved;
  return 1;
}
