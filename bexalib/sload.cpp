/*
 * Keeps single loads alive, editable and selectable in the editor. An input record, whose source
 * is null or itself, owns its auxiliary record, selection and tree item and is counted in g_sload;
 * a copy points to its original through source and owns just its mouse areas and pick items.
 * Commands and pick handlers first go from a copy to its input record, so edits and selections
 * land there. Once appended to a load case, a record is destroyed through its load object. The
 * pick types must be registered before loads are picked or unified, because selections are filed
 * under the symbol type.
 */
#include "bexalib/sload.h"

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
#include "itools/ombu.h"
#include "platform/events.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

constexpr const char* kSloadSource = "bexalib/sload";

struct Sload_State {
  int count = 0;
  int label_type = 0;
  int symbol_type = 0;
  void Reset() { *this = Sload_State{}; }
};
Sload_State g_sload;
// The initialiser is run for its side effect, which registers the reset of g_sload.
const int kSloadRegistered = Register_State_Reset([] { g_sload.Reset(); });

// Decides ownership: what Destroy_Einzellast_Object releases beyond areas and pick items depends
// on this test.
bool Sload_Is_Input(const Einzellast* r) { return !r->source || r->source == r; }

void Sload_Drop_Selection(Einzellast* r) {
  if (!r->activity) return;
  // A selection reset in the meantime has already forgotten it.
  if (Free_Activity(r->activity)) --Selection_Counters()->single_loads;
  // Cleared even if the activity was already forgotten, so a second call returns early and cannot
  // lower the counter again.
  r->activity = nullptr;
}

// The data pointer is untyped, so the type bit is tested before the cast. Null tells the section
// visitors below to skip a load of another type.
Einzellast* Sload_Payload(Lastobjekt* load) {
  if (!load || !load->data || !load->ops || !(load->ops->type_id & kLoadTypeEinzellast)) return nullptr;
  return static_cast<Einzellast*>(load->data);
}

bool Sload_Append_To_Lastfall(Einzellast* r, Lastfall* load_case) {
  // The callback lets the load object destroy the record with the cleanup of this module. The
  // record's links are set only once the append has succeeded.
  Lastobjekt* object = load_internal::Append_Load(
      r, &Einzellast_Type_Ops, load_case, [](void* p) { Destroy_Einzellast_Object(static_cast<Einzellast*>(p)); });
  if (!object) return false;
  r->object = object;
  r->load_case = load_case;
  r->action = load_case->action;
  return true;
}

int Sload_Inserted_One(Lastobjekt* load, int*, void* user) {
  Einzellast* r = Sload_Payload(load);
  // With a new section at position 2, loads on 2 and 3 move to 3 and 4, while a load on 1 stays.
  if (r && r->section >= *static_cast<int*>(user)) ++r->section;
  return 1;
}

int Sload_Clamp_One(Lastobjekt* load, int*, void*) {
  Einzellast* r = Sload_Payload(load);
  if (!r) return 1;
  const int n = Count_Abschnitt_Records();
  // With no sections n - 1 is -1; the inner max keeps the upper bound at 0, as clamp needs a bound
  // not below the lower one.
  r->section = std::clamp(r->section, 0, std::max(n - 1, 0));
  // The global position must be taken from the old local one before that is overwritten. If a
  // section starts at 4.0 and local 3.0 is limited to global 6.0, the local value becomes 2.0.
  r->global_x = Get_Abschnitt_Global_X(r->section, r->local_x);
  r->local_x = r->global_x - Get_Abschnitt_Global_X(r->section, 0.0);
  return 1;
}

int Sload_Removed_One(Lastobjekt* load, int*, void* user) {
  Einzellast* r = Sload_Payload(load);
  if (!r) return 1;
  const int k = *static_cast<int*>(user);
  if (r->section > k) --r->section;
  if (r->section == k) {
    r->section = 0;
    r->local_x = r->global_x;
  }
  return 1;
}

}  // namespace

Einzellast* Create_Einzellast_Object() {
  (void)kSloadRegistered;
  // Zeroed memory leaves source null, which makes the new record an input record; hence it gets
  // its own auxiliary record and is counted.
  auto* r = static_cast<Einzellast*>(Mem_Calloc(kSloadSource, __LINE__, "null", 1, sizeof(Einzellast)));
  if (!r) Abort_Session_No_Memory();
  r->reserved = -1;
  Create_SingleLoad_Aux(r);
  Reset_SingleLoad_Aux(r);
  ++g_sload.count;
  return r;
}

// Load case and action come from the object and stay null where the object, its load case or that
// case's action is missing. The object itself is not changed here.
Einzellast* Create_Einzellast_For_Lastobjekt(Lastobjekt* object) {
  Einzellast* r = Create_Einzellast_Object();
  r->object = object;
  if (object) r->load_case = object->load_case;
  if (r->load_case) r->action = r->load_case->action;
  return r;
}

Einzellast* Copy_Einzellast_Object(const Einzellast* record) {
  auto* r = static_cast<Einzellast*>(Mem_Calloc(kSloadSource, __LINE__, "null", 1, sizeof(Einzellast)));
  if (!r) Abort_Session_No_Memory();
  // Without an original the result has a null source and therefore counts as an input record. It
  // is added to the count here because its destruction will subtract it again.
  if (!record) {
    r->reserved = -1;
    ++g_sload.count;
    return r;
  }
  *r = *record;
  // The assignment above also copied the auxiliary pointer, which still belongs to the original.
  // Setting source marks the copy as no owner, so destroying it leaves the auxiliary record alone.
  // Selection, areas and pick items are cleared because sharing them would release them twice.
  r->source = const_cast<Einzellast*>(record);
  r->activity = nullptr;
  r->label_area = r->symbol_area = nullptr;
  r->label_pick = r->symbol_pick = nullptr;
  return r;
}

void Destroy_Einzellast_Object(Einzellast* record) {
  if (!record) return;
  // A copy skips this block: its original still needs the tree item, selection and auxiliary
  // record, and copies with a source were never counted.
  if (Sload_Is_Input(record)) {
    Frame_Detach_Tree_Item(record);
    Sload_Drop_Selection(record);
    Free_SingleLoad_Aux(record);
    --g_sload.count;
  }
  Queue_MouseArea_Free(record->symbol_area);
  Queue_MouseArea_Free(record->label_area);
  Free_Pick_Item(record->symbol_pick);
  Free_Pick_Item(record->label_pick);
  Mem_Free(kSloadSource, __LINE__, "null", record);
}

void Free_Einzellast_Object(Einzellast* record) {
  if (!record) return;
  Lastobjekt* object = record->object;
  if (Sload_Is_Input(record) && object) {
    // The object's own load case is asked, not the record's, since the sheet may already have
    // written another choice into the record. Listed or not, the object is what gets released, and
    // the return keeps the record from being destroyed a second time here.
    if (Index_Of_Lastobjekt(object->load_case, object) >= 0) Remove_Lastobjekt(object);
    else Free_Lastobjekt(object);
    return;
  }
  Destroy_Einzellast_Object(record);
}

int Copy_Einzellast_To_Lastfall(const Einzellast* source, Lastfall* load_case) {
  if (!source || !load_case) return 1;
  // Fields are copied one by one into a fresh input record, so that object, source, selection and
  // pick items of the original are not taken over. The auxiliary values follow only if the append
  // worked; the result is 1 either way.
  Einzellast* r = Create_Einzellast_Object();
  r->kind = source->kind;
  r->slot = source->slot;
  r->flags = source->flags;
  r->section = source->section;
  r->local_x = source->local_x;
  r->value1 = source->value1;
  r->value2 = source->value2;
  r->global_x = source->global_x;
  if (Sload_Append_To_Lastfall(r, load_case)) Copy_SingleLoad_Aux(source, r);
  return 1;
}

int Einzellast_Count() {
  (void)kSloadRegistered;
  return g_sload.count;
}

Einzellast* Input_Einzellast(Einzellast* record) {
  return record && record->source ? record->source : record;
}

// --- Commands ---------------------------------------------------------------------

int New_Einzellast() {
  Einzellast* r = Create_Einzellast_Object();
  const int result = Frame_Edit_Einzellast(r, 1);
  // The record has no load object yet, so after cancel or delete it is destroyed directly.
  if (result == 0 || result == -1) {
    Destroy_Einzellast_Object(r);
    return 1;
  }
  Mark_Model_Changed();
  if (!r->load_case) {
    Destroy_Einzellast_Object(r);
    return 1;
  }
  if (!Sload_Append_To_Lastfall(r, r->load_case)) return 1;
  Normalize_Linienlasten();
  Frame_Request_Redraw(kRedrawAll);
  return 0;
}

int Edit_Einzellast_Object(Einzellast* record, int mode) {
  record = Input_Einzellast(record);
  if (!record) return 0;
  const int result = Frame_Edit_Einzellast(record, mode);
  if (result == 0) return 0;
  if (result == -1) {
    // After -1 the record is gone, and callers must not use it again.
    Free_Einzellast_Object(record);
  } else if (result == 1) {
    // The sheet has put the chosen load case into the record while the object still belongs to the
    // former one; both are handed over so that the load can be moved.
    load_internal::Move_Edited_Load(record->object, &record->load_case, &record->action);
  }
  Mark_Model_Changed();
  return result;
}

void Unify_Selected_Einzellasten() {
  // Read before the edit, because deleting the leader lowers the counter.
  const int selected = Selection_Counters()->single_loads;
  if (selected < 1) return;
  Einzellast* leader = Input_Einzellast(static_cast<Einzellast*>(First_Activity_Object(g_sload.symbol_type)));
  if (!leader) return;
  const int result = Edit_Einzellast_Object(leader, -1);
  if (result == 0) return;
  // A leader its sheet deleted has no values to hand on: the others stay.
  if (result != -1 && selected > 1) {
    for (void* o = First_Activity_Object(g_sload.symbol_type); o; o = Next_Activity_Object()) {
      Einzellast* r = Input_Einzellast(static_cast<Einzellast*>(o));
      if (r == leader) continue;
      // Section, position and load case are left out, so each load stays where it is and takes
      // over just the leader's kind, flags and values.
      r->kind = leader->kind;
      r->slot = leader->slot;
      r->flags = leader->flags;
      r->value1 = leader->value1;
      r->value2 = leader->value2;
      Copy_SingleLoad_Aux(leader, r);
    }
  }
  Normalize_Linienlasten();
  Frame_Request_Redraw(kRedrawAll);
}

// --- Picking ------------------------------------------------------------------------

void Register_Einzellast_Pick_Types() {
  // Each type is tied to the offset of its own pick member, so label and symbol of one record are
  // told apart.
  g_sload.label_type = Register_Pick_Handler(Einzellast_Label_Picked, offsetof(Einzellast, label_pick));
  g_sload.symbol_type = Register_Pick_Handler(Einzellast_Picked, offsetof(Einzellast, symbol_pick));
}
int Einzellast_Label_Pick_Type() { return g_sload.label_type; }
int Einzellast_Pick_Type() { return g_sload.symbol_type; }

int Einzellast_Label_Picked(void* object, int, int) {
  auto* r = Input_Einzellast(static_cast<Einzellast*>(object));
  if (!DOUBLE_CLICK || !r || !r->load_case) return 1;
  return load_internal::Label_Double_Clicked(r->load_case);
}

int Einzellast_Picked(void* object, int, int) {
  auto* r = Input_Einzellast(static_cast<Einzellast*>(object));
  if (!r) return 0;
  // Several copies can lead to the same input record. Without this test a second hit in one pick
  // would toggle the selection straight back.
  if (Is_Picked_Object(r)) return 0;
  Collect_Picked_Object(r);
  if (r->activity) {
    Sload_Drop_Selection(r);
  } else {
    r->activity = New_Activity(g_sload.symbol_type, r);
    ++Selection_Counters()->single_loads;
  }
  Redraw_Einzellast(r);
  Frame_Update_Edit_Button();
  if (DOUBLE_CLICK) {
    Flash_Einzellast(r);
    GetVUKMessage(VUK_MSG_LEFT_UP, nullptr);
    // A nonzero result may mean that the load was deleted, so r is not touched and everything is
    // redrawn. Only after 0 is r certain to exist still.
    if (Edit_Einzellast_Object(r, 0)) {
      Normalize_Linienlasten();
      Frame_Request_Redraw(kRedrawAll);
    } else {
      Redraw_Einzellast(r);
    }
  }
  return 1;
}

// --- Section upkeep ------------------------------------------------------------------

void Einzellasten_Section_Inserted(Abschnitt* record) {
  // The position is that of the new record itself, so it must already be linked into the chain.
  int k = load_internal::Chain_Position(record);
  For_Each_Lastobjekt(Current_Einwirkungen(), Sload_Inserted_One, &k, kLastobjektOwnToo | kLastobjektPermanentToo);
}

void Einzellasten_Clamp_Sections() {
  For_Each_Lastobjekt(Current_Einwirkungen(), Sload_Clamp_One, nullptr, kLastobjektOwnToo | kLastobjektPermanentToo);
}

void Einzellasten_Section_Removed(Abschnitt* record) {
  int k = load_internal::Chain_Position(record);
  For_Each_Lastobjekt(Current_Einwirkungen(), Sload_Removed_One, &k, kLastobjektOwnToo | kLastobjektPermanentToo);
}

int Distribute_Einzellast_To_Section_Lastfall(Einzellast* r, Einwirkung* action) {
  Abschnitt* s = First_Abschnitt();
  if (!s || !r) return 1;
  int i = 0;
  // With sections of 3 and 4 and a load at 5, the sum 3 is too small, the walk moves on to index 1
  // and stops at 7. A load at exactly 3 stays in section 0.
  double sum = s->length;
  // The closing record has no section: a load beyond the last goes to it.
  while (sum < r->global_x && s->next && s->next->next) {
    s = s->next;
    ++i;
    sum += s->length;
  }
  Lastfall* lc = Get_Lastfall(action, i);
  // If the action has no load case for this section, nothing is placed, and the result is still 1.
  if (lc) Copy_Einzellast_To_Lastfall(r, lc);
  return 1;
}
