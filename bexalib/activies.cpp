/*
 * Keeps the selection as one doubly linked list of activity records, and runs the edits of the
 * section chain that start from a pick, a sheet or a delete command. A pick handler toggles an
 * object's record and its counter, and on a double click goes on to the edit. List walks share a
 * single cursor that stands behind the object last handed out, so that object may be freed during
 * a walk, but two walks cannot be nested. Chain edits move or drop the loads while the old record
 * still exists, free it, and then run the upkeep. Work on members, supports and sheets goes out
 * through the hooks and the frame link.
 */
#include "bexalib/activies.h"

#include <vector>

#include "bexacalc/beammember.h"
#include "bexalib/editors.h"
#include "bexalib/framelink.h"
#include "bexalib/load.h"
#include "bexalib/loadutil.h"
#include "bexalib/lload.h"
#include "bexalib/nsearch.h"
#include "bexalib/sload.h"
#include "bexalib/sysdraw.h"
#include "bexalib/system0.h"
#include "itools/ombu.h"
#include "platform/events.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

constexpr const char* kActiviesSource = "bexalib/activies";

// The one selection of the program. head and tail are both null or both set. cursor is the record
// the next step of a walk looks at, and cursor_type is the type a typed walk looks for.
struct Activity_State {
  Activity* head = nullptr;
  Activity* tail = nullptr;
  Activity* cursor = nullptr;
  int cursor_type = 0;
  Selection_Counts counts{};
  int section_type = 0;
  int support_type = 0;
  void Reset() {
    // Records left by a finished test are released; their objects are not touched.
    for (Activity* a = head; a;) {
      // Read before the free, because a may not be read afterwards.
      Activity* next = a->next;
      Mem_Free(kActiviesSource, __LINE__, "null", a);
      a = next;
    }
    *this = Activity_State{};
  }
};
Activity_State g_activities;
const int kActiviesRegistered = Register_State_Reset([] { g_activities.Reset(); });

// The search begins with from itself, so a matching start record is returned at once. Null in
// gives null out.
Activity* Next_Of_Type(Activity* from, int type) {
  while (from && from->type != type) from = from->next;
  return from;
}

// field is the object's own pointer to its activity, taken by reference: it decides the direction,
// and it changes together with the counter so that the two stay in step.
void Toggle(Activity*& field, int type, void* object, int& counter) {
  if (field) {
    Free_Activity(field);
    field = nullptr;
    --counter;
  } else {
    field = New_Activity(type, object);
    ++counter;
  }
}

// Follows source a single step, so the handlers and commands act on the input record even when a
// derived one was picked. Null passes through.
Abschnitt* Input_Of(void* object) {
  auto* r = static_cast<Abschnitt*>(object);
  return r && r->source ? r->source : r;
}

// The old condition is released before the default is set up. A missing hook leaves out just its
// own half.
int Reset_Auflager(Abschnitt* record) {
  const Abschnitt_Hooks* h = Get_Abschnitt_Hooks();
  if (h && h->free_auflager) h->free_auflager(record);
  if (h && h->init_auflager) h->init_auflager(record);
  return 1;
}

// A single load placed at the record's point keeps its model position when
// the record goes and its predecessor grows over it.
int Reanchor_Einzellast(Lastobjekt* load, int*, void* user) {
  if (!load || !load->data || !load->ops || !(load->ops->type_id & kLoadTypeEinzellast)) return 1;
  auto* r = static_cast<Einzellast*>(load->data);
  const int k = *static_cast<int*>(user);
  // local_x counts from the start of the load's section, so the predecessor's length is added, and
  // it must still be the old one. With sections of 5, 5 and 5 m, a load at 2 m in section 2
  // becomes 7 m in section 1: 5 + 7 = 12 m, as before.
  if (r->section == k) {
    r->section = k - 1;
    r->local_x += Get_Abschnitt_By_Index(k - 1)->length;
  }
  return 1;
}

// The same for line loads that begin or end at the record's point: their
// start moves to the predecessor's point and their end to the successor's,
// measured as partial loads.
int Reanchor_Linienlast(Lastobjekt* load, int*, void* user) {
  if (!load || !load->data || !load->ops || !(load->ops->type_id & kLoadTypeLinienlast)) return 1;
  auto* r = static_cast<Linienlast*>(load->data);
  const int k = *static_cast<int*>(user);
  if (r->start != k && r->end != k) return 1;
  // The form is the low byte of kind; the higher bits have to survive a change of form.
  const int form = r->kind & 0xFF;
  if (form == kFormTrapez) {
    // Rise and fall are lengths from the points: the range grows to them.
    if (r->start == k) r->start = k - 1;
    if (r->end == k) r->end = k + 1;
    return 1;
  }
  // These forms run from point to point. They turn into partial loads with zero distances, to
  // which the lengths below are added.
  if (form < kFormTrapez) {
    r->a = r->b = 0.0;
    r->kind = (r->kind & ~0xFF) | kFormPartial;
  }
  // Example with 5 m sections and k = 2: a partial load starting 1 m behind point 2 gets start 1
  // and a = 1 + 5 = 6, which is still 11 m from the beginning.
  if (r->start == k) {
    r->start = k - 1;
    r->a += Get_Abschnitt_By_Index(k - 1)->length;
  }
  // b counts back from the end point. Moving the end to the successor therefore adds the length of
  // the record's own section, which is still in the chain at this time.
  if (r->end == k) {
    r->end = k + 1;
    r->b += Get_Abschnitt_By_Index(k)->length;
  }
  return 1;
}

void Reanchor_Loads(Abschnitt* record) {
  int k = Get_Abschnitt_Index(record);
  // Needs a neighbour on both sides: index k - 1 for the starts and k + 1 for the ends. A record
  // not found or at either end of the chain leaves the loads alone.
  if (k < 1 || !record->next) return;
  Einwirkungen* actions = Current_Einwirkungen();
  const int flags = kLastobjektOwnToo | kLastobjektPermanentToo;
  For_Each_Lastobjekt(actions, Reanchor_Einzellast, &k, flags);
  For_Each_Lastobjekt(actions, Reanchor_Linienlast, &k, flags);
}

// To be called while the record still exists, as both load kinds are given the record itself.
void Loads_Drop(Abschnitt* record) {
  Einzellasten_Section_Removed(record);
  Linienlasten_Section_Removed(record);
}

void Loads_Insert(Abschnitt* record) {
  Einzellasten_Section_Inserted(record);
  Linienlasten_Section_Inserted(record);
}

// An inner support goes: the loads move to the neighbouring points, the
// predecessor grows over the record's section and the record is freed.
void Remove_Inner_Auflager(Abschnitt* record) {
  const Abschnitt_Hooks* h = Get_Abschnitt_Hooks();
  if (h && h->free_auflager) h->free_auflager(record);
  // Has to come before the predecessor grows, since the re-anchoring adds the predecessor's old
  // length to the distances.
  Reanchor_Loads(record);
  record->previous->length += record->length;
  // Run once with the grown predecessor, so that the moved loads are clamped against its new
  // length, and again below when the record has left the chain.
  Abschnitt_Upkeep();
  Loads_Drop(record);
  Free_Abschnitt(record);
  Abschnitt_Upkeep();
}

// Unlike the removal of an inner support, no neighbour takes over the length: sections of 2, 3 and
// 4 m without the middle one make a system of 6 m. The record must not be used after this.
void Remove_Section(Abschnitt* record) {
  Loads_Drop(record);
  Free_Abschnitt(record);
  Abschnitt_Upkeep();
}

// Inserts a new record of length `rest` behind the record, which keeps
// `piece`; the member is split between the two and the loads learn the new index.
Abschnitt* Insert_Behind(Abschnitt* record, double piece, double rest) {
  // Both lengths are set before the member is split. The shift of the load indices is left to the
  // callers, which do it with Loads_Insert once the new point has its support.
  record->length = piece;
  Abschnitt* next = New_Abschnitt(record);
  next->length = rest;
  const Abschnitt_Hooks* h = Get_Abschnitt_Hooks();
  if (h && h->split_member) h->split_member(record, next);
  Update_Abschnitt_Positions();
  return next;
}

}  // namespace

// --- List ---------------------------------------------------------------------------

Activity* New_Activity(int type, void* object) {
  (void)kActiviesRegistered;
  // The memory comes zeroed, so next is already null, as the tail needs it.
  auto* a = static_cast<Activity*>(Mem_Calloc(kActiviesSource, __LINE__, "null", 1, sizeof(Activity)));
  if (!a) Abort_Session_No_Memory();
  // The type is stored in 16 bits, so it has to fit that range to be found again by the walks.
  a->type = static_cast<int16_t>(type);
  a->object = object;
  a->previous = g_activities.tail;
  if (g_activities.tail) g_activities.tail->next = a; else g_activities.head = a;
  g_activities.tail = a;
  return a;
}

int Free_Activity(Activity* record) {
  if (!record) return 0;
  // A record the list no longer holds (the selection was reset while the
  // object kept its pointer) is not touched.
  const Activity* a = g_activities.head;
  while (a && a != record) a = a->next;
  // Up to here only the address was compared, so a stale pointer has not been read. The object's
  // own pointer and the counters are left to the caller.
  if (!a) return 0;
  // Keeps a running walk valid when the record it would visit next is freed.
  if (g_activities.cursor == record) g_activities.cursor = record->next;
  if (record->previous) record->previous->next = record->next;
  else g_activities.head = record->next;
  if (record->next) record->next->previous = record->previous;
  else g_activities.tail = record->previous;
  Mem_Free(kActiviesSource, __LINE__, "null", record);
  return 1;
}

// Starts a typed walk and sets the cursor behind the hit, so the caller may free the object's
// record before asking for the next. A null result ends the usual loop, so a record whose object
// is null would end it too.
void* First_Activity_Object(int type) {
  g_activities.cursor_type = type;
  Activity* a = Next_Of_Type(g_activities.head, type);
  g_activities.cursor = a ? a->next : nullptr;
  return a ? a->object : nullptr;
}

void* Next_Activity_Object() {
  Activity* a = Next_Of_Type(g_activities.cursor, g_activities.cursor_type);
  g_activities.cursor = a ? a->next : nullptr;
  return a ? a->object : nullptr;
}

// Uses the same cursor as the typed walk, so starting one walk ends the other.
void* First_Activity(int* type) {
  g_activities.cursor = g_activities.head;
  return Next_Activity(type);
}

void* Next_Activity(int* type) {
  Activity* a = g_activities.cursor;
  if (!a) return nullptr;
  // Moved on before the object is handed out, so the caller may free this record. type is written
  // only when a record was found.
  g_activities.cursor = a->next;
  if (type) *type = a->type;
  return a->object;
}

void Refire_Activity_Handlers() {
  for (const Pick_Handler* h = First_Pick_Handler(); h; h = h->next) {
    // Handlers set to be ignored, and types without a handler, get nothing offered.
    if (h->state != 0 || !h->handler) continue;
    // Handlers toggle selections and so free and make activities: the
    // objects are taken first.
    std::vector<void*> objects;
    for (void* o = First_Activity_Object(h->type); o; o = Next_Activity_Object()) objects.push_back(o);
    for (void* o : objects) {
      // The bit is added to the word, so requests already waiting in it are kept.
      if (h->handler(o, -1, -1)) Set_Redraw_Request_Word(Get_Redraw_Request_Word() | kRedrawSystemPane);
    }
  }
}

// The counters, the registered types and the objects' own pointers stay as they are; Free_Activity
// looks a record up in the list before touching it because of such pointers.
void Reset_Activities() {
  g_activities.head = g_activities.tail = g_activities.cursor = nullptr;
}

void Set_Activity_Object(Activity* record, void* object) {
  if (record) record->object = object;
}

int Count_Activities() {
  int n = 0;
  for (const Activity* a = g_activities.head; a; a = a->next) ++n;
  return n;
}

// The live counters, not a copy. Whoever makes or frees a record outside Toggle has to adjust them
// as well.
Selection_Counts* Selection_Counters() { return &g_activities.counts; }

// --- Picking -----------------------------------------------------------------------------

void Register_Abschnitt_Pick_Types() {
  // Both types are 0 until this has run. Each handler is registered with the offset of its own
  // field, so one record can be picked as a section and as a support independently.
  g_activities.section_type = Register_Pick_Handler(Abschnitt_Picked, offsetof(Abschnitt, section_pick));
  g_activities.support_type = Register_Pick_Handler(Auflager_Picked, offsetof(Abschnitt, support_pick));
}
int Abschnitt_Pick_Type() { return g_activities.section_type; }
int Auflager_Pick_Type() { return g_activities.support_type; }

int Abschnitt_Picked(void* object, int, int) {
  Abschnitt* r = Input_Of(object);
  // An object already collected is turned away before the toggle; a second report would otherwise
  // undo the first.
  if (!r || Is_Picked_Object(r)) return 0;
  Collect_Picked_Object(r);
  Toggle(r->section_activity, g_activities.section_type, r, g_activities.counts.sections);
  Redraw_Abschnitt(r);
  Frame_Update_Edit_Button();
  if (DOUBLE_CLICK) {
    // The section stands out while its sheet is open; a deleted one is gone.
    Mark_Abschnitt_Edited(r, 0, 1);
    Redraw_Abschnitt(r);
    GetVUKMessage(VUK_MSG_LEFT_UP, nullptr);
    if (Edit_Abschnitt(r) != -1) {
      Mark_Abschnitt_Edited(r, 0, 0);
      Redraw_Abschnitt(r);
    }
  }
  return 1;
}

int Auflager_Picked(void* object, int, int) {
  Abschnitt* r = Input_Of(object);
  if (!r || Is_Picked_Object(r)) return 0;
  Collect_Picked_Object(r);
  Toggle(r->support_activity, g_activities.support_type, r, g_activities.counts.supports);
  Redraw_Auflager(r);
  Frame_Update_Edit_Button();
  if (DOUBLE_CLICK) {
    Mark_Abschnitt_Edited(r, 1, 1);
    Redraw_Auflager(r);
    GetVUKMessage(VUK_MSG_LEFT_UP, nullptr);
    // An inner support removed is gone; the first or last is only reset.
    if (Edit_Auflager(r) != -1 || Get_Abschnitt_Index(r) >= 0) {
      Mark_Abschnitt_Edited(r, 1, 0);
      Redraw_Auflager(r);
    }
  }
  return 1;
}

int Einwirkung_Label_Picked(void* object, int, int) {
  Frame_Update_Edit_Button();
  // A single click only refreshes the edit button. The object is used on a double click alone.
  if (!DOUBLE_CLICK) return 1;
  GetVUKMessage(VUK_MSG_LEFT_UP, nullptr);
  if (Open_Einwirkung_Editor(static_cast<Einwirkung_Data*>(object))) Mark_Model_Changed();
  return 1;
}

// --- Commands ------------------------------------------------------------------------------

void Abschnitt_Upkeep() {
  // Comes first, so that the load steps below work with the current positions.
  Update_Abschnitt_Positions();
  Einzellasten_Clamp_Sections();
  Linienlasten_Clamp_Sections();
  Normalize_Linienlasten();
  Mark_Model_Changed();
}

void Delete_Abschnitt_With_Loads(Abschnitt* record) {
  record = Input_Of(record);
  if (!record) return;
  Remove_Section(record);
}

void Copy_Auflager_Condition(const Abschnitt* from, Abschnitt* to) {
  const Abschnitt_Hooks* h = Get_Abschnitt_Hooks();
  // Without a copy hook nothing is copied, and then the model is not marked as changed either.
  if (!from || !to || from == to || !h || !h->copy_auflager) return;
  h->copy_auflager(from, to);
  Mark_Model_Changed();
}

int Edit_Selected_Abschnitte() {
  const int count = g_activities.counts.sections;
  if (count < 1) return 0;
  auto* first = static_cast<Abschnitt*>(First_Activity_Object(g_activities.section_type));
  if (!first) return 0;
  const int result = Frame_Edit_Abschnitt(count, first);
  // On 1 the member of the first selected section is copied to the others; their lengths are not
  // touched here. On -1 nothing is copied, but the upkeep still runs. Other results leave the
  // chain alone.
  if (result == 1) {
    const Abschnitt_Hooks* h = Get_Abschnitt_Hooks();
    for (void* o = First_Activity_Object(g_activities.section_type); o; o = Next_Activity_Object())
      if (o != first && h && h->copy_member) h->copy_member(first, static_cast<Abschnitt*>(o));
  }
  if (result == 1 || result == -1) Abschnitt_Upkeep();
  return result;
}

int Edit_Selected_Auflager() {
  if (g_activities.counts.supports < 1) return 0;
  auto* first = static_cast<Abschnitt*>(First_Activity_Object(g_activities.support_type));
  if (!first) return 0;
  const int result = Frame_Edit_Auflager(1, first);
  if (result == 1) {
    const Abschnitt_Hooks* h = Get_Abschnitt_Hooks();
    for (void* o = First_Activity_Object(g_activities.support_type); o; o = Next_Activity_Object())
      if (o != first && h && h->copy_auflager) h->copy_auflager(first, static_cast<Abschnitt*>(o));
  }
  // Lighter than the section case: positions are renumbered and the model is marked, but the loads
  // are not clamped.
  if (result == 1 || result == -1) {
    Update_Abschnitt_Positions();
    Mark_Model_Changed();
  }
  return result;
}

int Edit_Abschnitt(Abschnitt* record) {
  record = Input_Of(record);
  if (!record) return 0;
  const int result = Frame_Edit_Abschnitt(1, record);
  // The same steps as Remove_Section, with the upkeep shared with the confirmed case below. After
  // -1 the caller's pointer is dead.
  if (result == -1) {
    Loads_Drop(record);
    Free_Abschnitt(record);
  }
  if (result == 1 || result == -1) Abschnitt_Upkeep();
  return result;
}

int Edit_Auflager(Abschnitt* record) {
  record = Input_Of(record);
  if (!record) return 0;
  const int result = Frame_Edit_Auflager(0, record);
  if (result == -1) {
    // Only a support with sections on both sides can go. At the ends the record stays and gets the
    // default condition, although the result is -1 too.
    if (record->previous && record->next) Remove_Inner_Auflager(record);
    else Reset_Auflager(record);
  }
  if (result == 1 || result == -1) Mark_Model_Changed();
  return result;
}

void Deselect_All_Objects() {
  int type = 0;
  // First the objects' pointers are cleared while the list can still be walked, then the records
  // are freed from the head. Records of a type not listed here are freed without touching their
  // object.
  for (void* o = First_Activity(&type); o; o = Next_Activity(&type)) {
    if (type == g_activities.section_type) static_cast<Abschnitt*>(o)->section_activity = nullptr;
    else if (type == g_activities.support_type) static_cast<Abschnitt*>(o)->support_activity = nullptr;
    else if (type == Linienlast_Pick_Type()) static_cast<Linienlast*>(o)->activity = nullptr;
    else if (type == Einzellast_Pick_Type()) static_cast<Einzellast*>(o)->activity = nullptr;
  }
  while (g_activities.head) Free_Activity(g_activities.head);
  g_activities.counts = Selection_Counts{};
  Frame_Update_Edit_Button();
  Frame_Request_Redraw(kRedrawSystem);
}

void Delete_Selected_Objects() {
  Selection_Counts& sel = g_activities.counts;
  // Loads go before sections and supports, so no selected load is re-anchored or clamped just to
  // be deleted afterwards.
  for (void* o = First_Activity_Object(Linienlast_Pick_Type()); o; o = Next_Activity_Object())
    Free_Linienlast_Object(Input_Linienlast(static_cast<Linienlast*>(o)));
  // Imperfections and line loads share one pick type, so the loop above covered both.
  sel.imperfections = sel.line_loads = 0;
  for (void* o = First_Activity_Object(Einzellast_Pick_Type()); o; o = Next_Activity_Object())
    Free_Einzellast_Object(Input_Einzellast(static_cast<Einzellast*>(o)));
  sel.single_loads = 0;
  if (sel.sections > 0 || sel.supports > 0) {
    int type = 0;
    for (void* o = First_Activity(&type); o; o = Next_Activity(&type)) {
      auto* r = static_cast<Abschnitt*>(o);
      if (type == g_activities.section_type) {
        // Judged anew for each record, as earlier deletions shorten the chain. In 2, 3, 0 with
        // both sections selected, the first has two successors and goes; the second is then first
        // with one successor and stays.
        const bool removable = (r->previous && r->next) || (!r->previous && r->next && r->next->next);
        if (removable) {
          Remove_Section(r);
        } else {
          // The section survives, so its selection has to be taken off by hand.
          Free_Activity(r->section_activity);
          r->section_activity = nullptr;
        }
      } else if (type == g_activities.support_type) {
        if (r->previous && r->next) {
          Remove_Inner_Auflager(r);
        } else {
          Reset_Auflager(r);
          Free_Activity(r->support_activity);
          r->support_activity = nullptr;
        }
      }
    }
    sel.sections = sel.supports = 0;
  }
  Mark_Model_Changed();
  Frame_Update_Edit_Button();
}

void Apply_Abschnitt_Division(Abschnitt* record, double length, const double* points, int count) {
  if (!record) return;
  // The record is deselected before it is cut, with its counter, as its section will no longer be
  // the one that was selected.
  if (record->section_activity) {
    Free_Activity(record->section_activity);
    record->section_activity = nullptr;
    --g_activities.counts.sections;
  }
  if (length > 0.0) record->length = length;
  Abschnitt* first_piece = nullptr;
  const Abschnitt_Hooks* h = Get_Abschnitt_Hooks();
  // From the last point to the first: the points count from the record's start, and each cut
  // leaves the record as the front piece, so the smaller points stay valid. 10 m with points 3, 7
  // and 12 skips 12, cuts at 7 into 7 + 3, then at 3 into 3 + 4, giving 3, 4, 3.
  for (int i = count - 1; i >= 0; --i) {
    const double total = record->length;
    const double p = points[i];
    // Leaves out points at or behind the current end. A repeated point falls out too, since after
    // the first cut the record is exactly that long.
    if (!(p < total)) continue;
    Abschnitt* next = Insert_Behind(record, p, total - p);
    // The first cut opens the support sheet for its new point; later cuts copy that support, so
    // the user is asked once.
    if (!first_piece) {
      first_piece = next;
      Frame_Edit_Auflager(0, next);
    } else if (h && h->copy_auflager) {
      h->copy_auflager(first_piece, next);
    }
    Loads_Insert(next);
  }
}

void Split_Abschnitt(Abschnitt* record, double a, double b) {
  // Written with negations so that a NaN is refused as well.
  if (!record || !(b > 0.0) || !(b < a)) return;
  if (record->section_activity) {
    Free_Activity(record->section_activity);
    record->section_activity = nullptr;
    --g_activities.counts.sections;
  }
  // The lengths come from a and b, not from the record: a = 10 and b = 4 give 4 and 6, whatever
  // length it had before.
  Abschnitt* next = Insert_Behind(record, b, a - b);
  Frame_Edit_Auflager(0, next);
  Loads_Insert(next);
}

void Edit_Global_Options() {
  if (Frame_Global_Options()) Mark_Model_Changed();
}

void Init_New_Abschnitt_Member(Abschnitt* record) {
  const Abschnitt_Hooks* h = Get_Abschnitt_Hooks();
  if (!record || !h) return;
  // The member comes first, because the support condition is held in it.
  if (h->init_member) h->init_member(record);
  if (h->init_auflager) h->init_auflager(record);
}
