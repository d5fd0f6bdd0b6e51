/*
 * Manages the editor records that hang on actions and load cases, from creation and reading to
 * writing and deletion. The type tables route the container's calls to functions here, and these
 * pass them on to the extension table kept in the record. A command makes an empty record, lets
 * the editor attach the action or load case and adds that to the container; from then on, freeing
 * the action or load case frees the record too. Before a calculation, loads are spread over
 * section load cases, and a callback hands them to the installed feeders. Extension tables,
 * feeders and record counters share one state with a registered reset.
 */
#include "bexalib/load.h"

#include <cmath>

#include "bexalib/editors.h"
#include "bexalib/framelink.h"
#include "bexalib/lload.h"
#include "bexalib/loadutil.h"
#include "bexalib/nsearch.h"
#include "bexalib/sload.h"
#include "bexalib/sysdraw.h"
#include "bexalib/system0.h"
#include "bexalib/viewsys.h"
#include "itools/ombu.h"
#include "platform/canvas.h"
#include "platform/pxrot.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadcase_prep.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

constexpr const char* kLoadSource = "bexalib/load";
constexpr int kPurgeFlags = 0;  // the frame's purge flags after a new load case

// The extension tables here apply only to records made from now on, because each record keeps the
// table it was made with. The two counters follow the records themselves: New_ raises them and
// Free_Empty lowers them.
struct Load_Types_State {
  const Einw_Type_Ops* action_ext = nullptr;
  const Einw_Type_Ops* lastfall_ext = nullptr;
  int actions = 0;
  int load_cases = 0;
  Calc_Load_Feeders feeders{};
  // Forgets tables, feeders and counts but frees no record. A record freed after a reset would
  // take its counter below zero.
  void Reset() { *this = Load_Types_State{}; }
};
Load_Types_State g_types;
const int kLoadRegistered = Register_State_Reset([] { g_types.Reset(); });

// Records depend on zeroed memory: the functions that make them set hardly any field, and the
// commands read a null action or load case as "the editor made none".
void* Alloc(size_t size) {
  void* p = Mem_Calloc(kLoadSource, __LINE__, "null", 1, size);
  if (!p) Abort_Session_No_Memory();
  return p;
}

void Release_Caption(void*& area, Pick_Item*& pick) {
  Queue_MouseArea_Free(area);
  area = nullptr;
  Free_Pick_Item(pick);
}

// Counterpart of New_Einwirkung_Data. It touches neither the extension nor the action, so a caller
// that has an extension must free it first.
void Free_Empty(Einwirkung_Data* r) {
  Release_Caption(r->caption_area, r->caption_pick);
  Mem_Free(kLoadSource, __LINE__, "null", r);
  --g_types.actions;
}

void Free_Empty(Lastfall_Data* r) {
  Release_Caption(r->caption_area, r->caption_pick);
  Mem_Free(kLoadSource, __LINE__, "null", r);
  --g_types.load_cases;
}

// --- Type slots ----------------------------------------------------------------

void* Create_Einwirkung_Data(void* action) {
  Einwirkung_Data* r = New_Einwirkung_Data();
  r->action = static_cast<Einwirkung*>(action);
  // The table is stored in the record as well as used here, so that writing and freeing later go
  // through the table that made the extension, even when another one has been installed since.
  const Einw_Type_Ops* ext = r->extension_ops = g_types.action_ext;
  if (ext && ext->create) r->extension = ext->create(action);
  return r;
}

void* Read_Einwirkung_Data(FILE* file, void* action) {
  Einwirkung_Data* r = New_Einwirkung_Data();
  r->action = static_cast<Einwirkung*>(action);
  const Einw_Type_Ops* ext = r->extension_ops = g_types.action_ext;
  // A null extension is accepted here and the record is still returned, unlike in
  // Read_Lastfall_Data.
  if (ext && ext->read) r->extension = ext->read(file, action);
  return r;
}

// The table passed in is ignored in favour of the record's own. The action is left alone, since
// this runs as the free slot of its type data.
void Free_Einwirkung_Data(void* data, const Einw_Type_Ops*) {
  auto* r = static_cast<Einwirkung_Data*>(data);
  if (!r) return;
  const Einw_Type_Ops* ext = r->extension_ops;
  if (ext && ext->free && r->extension) ext->free(r->extension, ext);
  r->extension = nullptr;
  Free_Empty(r);
}

int Write_Einwirkung_Data(FILE* file, void* data, const Einw_Type_Ops*) {
  auto* r = static_cast<Einwirkung_Data*>(data);
  // 0 reports a missing file or record, while having no extension writer counts as success with 1.
  // Otherwise the writer's own result is passed on, and the writer has to cope with a null
  // extension.
  if (!file || !r) return 0;
  const Einw_Type_Ops* ext = r->extension_ops;
  if (ext && ext->write) return ext->write(file, r->extension, ext);
  return 1;
}

void* Create_Lastfall_Data(void* load_case) {
  Lastfall_Data* r = New_Lastfall_Data();
  r->load_case = static_cast<Lastfall*>(load_case);
  const Einw_Type_Ops* ext = r->extension_ops = g_types.lastfall_ext;
  if (ext && ext->create) r->extension = ext->create(load_case);
  return r;
}

// A load case whose extension cannot be read has no data: the chapter fails
// rather than losing the extension silently.
void* Read_Lastfall_Data(FILE* file, void* load_case) {
  Lastfall_Data* r = New_Lastfall_Data();
  r->load_case = static_cast<Lastfall*>(load_case);
  const Einw_Type_Ops* ext = r->extension_ops = g_types.lastfall_ext;
  if (ext && ext->read) {
    r->extension = ext->read(file, load_case);
    if (!r->extension) {
      // There is no extension to free at this point, so releasing the bare record is enough and
      // brings the counter back to its earlier value.
      Free_Empty(r);
      return nullptr;
    }
  }
  return r;
}

void Free_Lastfall_Data(void* data, const Einw_Type_Ops*) {
  auto* r = static_cast<Lastfall_Data*>(data);
  if (!r) return;
  const Einw_Type_Ops* ext = r->extension_ops;
  if (ext && ext->free && r->extension) ext->free(r->extension, ext);
  r->extension = nullptr;
  Free_Empty(r);
}

int Write_Lastfall_Data(FILE* file, void* data, const Einw_Type_Ops*) {
  auto* r = static_cast<Lastfall_Data*>(data);
  if (!file || !r) return 0;
  const Einw_Type_Ops* ext = r->extension_ops;
  if (ext && ext->write) return ext->write(file, r->extension, ext);
  return 1;
}

const Einw_Type_Ops kOrdnerType = {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// The four getters of the provider: one row for every action, folder and
// load case; single and line loads by their type number.
const Einw_Type_Ops* Action_Type_Ops(int) { return &Einwirkung_Type_Ops; }
const Einw_Type_Ops* Folder_Type_Ops(int) { return &kOrdnerType; }
const Einw_Type_Ops* Load_Case_Type_Ops(int) { return &Lastfall_Type_Ops; }
// Compares the whole type number, so a number that merely contains one of the bits finds no table.
// The functions that handle loads test single bits through Type_Bits instead.
const Einw_Type_Ops* Load_Type_Ops(int kind) {
  if (kind == kLoadTypeEinzellast) return &Einzellast_Type_Ops;
  return kind == kLoadTypeLinienlast ? &Linienlast_Type_Ops : nullptr;
}

const Einw_Type_Provider kProvider = {Action_Type_Ops, Folder_Type_Ops, Load_Case_Type_Ops, Load_Type_Ops};

// Gives 0 for a missing load or table, so every bit test on the result fails. Callers may
// therefore test the type before they have checked the load for null.
int Type_Bits(const Lastobjekt* load) { return load && load->ops ? load->ops->type_id : 0; }

// As a callback result, -1 makes the iteration remove the object just visited, whereas 1 keeps it
// and goes on.
int Remove_Every_Lastobjekt(Lastobjekt*, int*, void*) { return -1; }
int Remove_Every_Lastfall(Lastfall*, int*, void*) { return -1; }
int Remove_Every_Einwirkung(Einwirkung*, int*, void*) { return -1; }

}  // namespace

const Einw_Type_Ops Einwirkung_Type_Ops = {0, Create_Einwirkung_Data, Free_Einwirkung_Data, Read_Einwirkung_Data,
                                           Write_Einwirkung_Data, Copy_Lastobjekt_To_Lastfall, nullptr};
const Einw_Type_Ops Lastfall_Type_Ops = {0, Create_Lastfall_Data, Free_Lastfall_Data, Read_Lastfall_Data,
                                         Write_Lastfall_Data, nullptr, Build_Section_Lastfaelle};

// --- Records ------------------------------------------------------------------------

Einwirkung_Data* Get_Einwirkung_Data(const Einwirkung* action) {
  // The table's address identifies the type. Without this comparison the cast would read another
  // type's data as an Einwirkung_Data.
  if (!action || action->ops != &Einwirkung_Type_Ops) return nullptr;
  return static_cast<Einwirkung_Data*>(action->data);
}

Lastfall_Data* Get_Lastfall_Data(const Lastfall* load_case) {
  if (!load_case || load_case->ops != &Lastfall_Type_Ops) return nullptr;
  return static_cast<Lastfall_Data*>(load_case->data);
}

Einwirkung_Data* New_Einwirkung_Data() {
  (void)kLoadRegistered;
  auto* r = static_cast<Einwirkung_Data*>(Alloc(sizeof(Einwirkung_Data)));
  ++g_types.actions;
  return r;
}

Lastfall_Data* New_Lastfall_Data() {
  (void)kLoadRegistered;
  auto* r = static_cast<Lastfall_Data*>(Alloc(sizeof(Lastfall_Data)));
  // The one field whose empty value is not zero.
  r->word = -1;
  ++g_types.load_cases;
  return r;
}

int Einwirkung_Data_Count() { return g_types.actions; }
int Lastfall_Data_Count() { return g_types.load_cases; }

// --- Types ----------------------------------------------------------------------------

const Einw_Type_Provider* Load_Type_Provider() { return &kProvider; }

void Install_Load_Types() {
  Set_Einw_Type_Provider(&kProvider);
  Set_Einw_Type_Defaults(&kProvider);
}

void Set_Einwirkung_Ext_Ops(const Einw_Type_Ops* ops) {
  (void)kLoadRegistered;
  // Records that already exist keep their previous table, so that table has to stay valid until
  // the last of them is freed.
  g_types.action_ext = ops;
}
const Einw_Type_Ops* Get_Einwirkung_Ext_Ops() { return g_types.action_ext; }
void Set_Lastfall_Ext_Ops(const Einw_Type_Ops* ops) {
  (void)kLoadRegistered;
  g_types.lastfall_ext = ops;
}
const Einw_Type_Ops* Get_Lastfall_Ext_Ops() { return g_types.lastfall_ext; }

// Works in three steps: drop the old nested action, make one empty load case per section, then
// distribute the loads over them. The loads come last because the distribution receives the nested
// action with its section load cases already in place.
int Build_Section_Lastfaelle(Lastfall* load_case) {
  if (!load_case) return 0;
  Einwirkung* owner = load_case->action;
  // The pointer is cleared at once, so that a failure to create the new action leaves no link to
  // the freed one.
  if (load_case->nested) {
    Free_Einwirkung(load_case->nested);
    load_case->nested = nullptr;
  }
  // A load case without an action is treated as if its action had type 1.
  const int type = owner ? owner->head.type : 1;
  Einwirkung* nested = Create_Einwirkung(type, type != 0 ? 2 : 1, 1, 0, 0, nullptr, 0, nullptr);
  if (!nested) return 0;
  // Attached before it is filled: if a later step returns 0, the load case still owns the partly
  // built action, and the next build frees it.
  load_case->nested = nested;
  if (Count_Abschnitt_Records() >= 2) {
    int i = 1;
    // The loop stops at the record without a successor, so n records give n - 1 load cases. Four
    // records give "#1", "#2" and "#3"; a single record gives none.
    for (Abschnitt* s = First_Abschnitt(); s && s->next; s = s->next, ++i) {
      const std::string name = Vuk_Format("#%d", i);
      Lastfall* part = Create_Lastfall(kLastfallAbschnitt, load_case->head.number, 0, name.c_str(), 0, nullptr,
                                       nullptr, load_case->folder);
      if (!part) return 0;
      // Until the nested action has accepted the part, it belongs to this function and must be
      // freed here.
      if (!Add_Lastfall(nested, part)) {
        Free_Lastfall(part);
        return 0;
      }
      // Points to the real action of the divided load case, not to the nested one that holds the
      // part; it is null when there is no owner.
      part->action = owner;
    }
  }
  for (int k = 0; k < Count_Lastobjekte(load_case); ++k) {
    Lastobjekt* load = Get_Lastobjekt(load_case, k);
    if (!load || !load->data || !load->ops) continue;
    if (Type_Bits(load) & kLoadTypeEinzellast)
      Distribute_Einzellast_To_Section_Lastfall(static_cast<Einzellast*>(load->data), nested);
    else if (Type_Bits(load) & kLoadTypeLinienlast)
      Distribute_Linienlast_To_Section_Lastfaelle(static_cast<Linienlast*>(load->data), nested);
  }
  return 1;
}

int Copy_Lastobjekt_To_Lastfall(Lastobjekt* load, Lastfall* load_case) {
  if (!load_case) return 0;
  // An object without data or table has nothing to copy and counts as success; only a missing load
  // case is a failure.
  if (!load || !load->data || !load->ops) return 1;
  if (Type_Bits(load) & kLoadTypeEinzellast)
    Copy_Einzellast_To_Lastfall(static_cast<Einzellast*>(load->data), load_case);
  else if (Type_Bits(load) & kLoadTypeLinienlast)
    Copy_Linienlast_To_Lastfall(static_cast<Linienlast*>(load->data), load_case);
  return 1;
}

// --- Commands ------------------------------------------------------------------------------

Einwirkung_Data* New_Einwirkung_Record() {
  Einwirkung_Data* r = New_Einwirkung_Data();
  // The editor may confirm without having attached an action, so both are checked. Up to here
  // nothing else refers to the record, and it can be freed alone.
  if (!Open_Einwirkung_Editor(r) || !r->action) {
    Free_Empty(r);
    return nullptr;
  }
  Mark_Model_Changed();
  Einwirkung* action = r->action;
  Einwirkungen* actions = Current_Einwirkungen();
  if (!Add_Einwirkung(actions, action)) {
    // Frees the record as well through the type's free slot. Calling Free_Empty here too would
    // free it twice.
    Free_Einwirkung(action);
    return nullptr;
  }
  // An action is not kept without a first load case, so cancelling this second editor undoes the
  // whole command. The undo runs from the outside in: references in the tree, then the place in
  // the container, then the action itself.
  if (!New_Lastfall_Record(action)) {
    if (Current_Nachweise()) Remove_Nachweis_References(Current_Nachweise(), action);
    Remove_Einwirkung_At(actions, Index_Of_Einwirkung(actions, action));
    Free_Einwirkung(action);
    return nullptr;
  }
  return r;
}

Lastfall_Data* New_Lastfall_Record(Einwirkung* action) {
  Lastfall_Data* r = New_Lastfall_Data();
  if (!Open_Lastfall_Editor(r) || !r->load_case) {
    Free_Empty(r);
    return nullptr;
  }
  Mark_Model_Changed();
  Lastfall* load_case = r->load_case;
  if (!Add_Lastfall(action, load_case)) {
    // The load case owns the record by now, so freeing it releases both.
    Free_Lastfall(load_case);
    return nullptr;
  }
  // Delete_Lastfall_Record finds the owner through this link; without it, it would free the record
  // and leave the load case in the action.
  load_case->action = action;
  Purge_Einwirkungen(Current_Einwirkungen(), kPurgeFlags);
  return r;
}

int Edit_Einwirkung_Record(Einwirkung_Data* record) {
  if (!Open_Einwirkung_Editor(record)) return 0;
  Mark_Model_Changed();
  return 1;
}

int Edit_Einwirkung_Record_Redraw(Einwirkung_Data* record) {
  const int changed = Edit_Einwirkung_Record(record);
  // Requested even when the editor changed nothing.
  Frame_Request_Redraw(kRedrawAll);
  return changed;
}

int Edit_Lastfall_Record(Lastfall_Data* record) {
  if (!Open_Lastfall_Editor(record)) return 0;
  Mark_Model_Changed();
  return 1;
}

void Delete_Einwirkung_Record(Einwirkung_Data* record) {
  if (!record) return;
  Einwirkung* action = record->action;
  if (!action) {
    Free_Empty(record);
    return;
  }
  // The action's load cases go with it: no entry may keep a link to one.
  if (Nachweise* tree = Current_Nachweise()) {
    for (int i = 0; i < Count_Lastfaelle_Of_Einwirkung(action); ++i)
      Remove_Nachweis_References(tree, Get_Lastfall(action, i));
    Remove_Nachweis_References(tree, action);
  }
  // The action leaves the container before it is freed, so that the container never holds a dead
  // pointer. With no place in the current actions, neither the action nor the record is freed.
  Einwirkungen* actions = Current_Einwirkungen();
  const int index = Index_Of_Einwirkung(actions, action);
  if (index < 0) return;
  Remove_Einwirkung_At(actions, index);
  Free_Einwirkung(action);  // frees this record through the type
}

void Delete_Lastfall_Record(Lastfall_Data* record) {
  if (!record) return;
  Lastfall* load_case = record->load_case;
  if (!load_case || !load_case->action) {
    // The load case must not keep a pointer to the freed record.
    if (load_case && load_case->data == record) load_case->data = nullptr;
    Free_Empty(record);
    return;
  }
  // References go first, while the load case still exists, then its place in the action, and the
  // object last. Freeing the load case takes the record with it.
  if (Current_Nachweise()) Remove_Nachweis_References(Current_Nachweise(), load_case);
  Einwirkung* action = load_case->action;
  const int index = Index_Of_Lastfall(action, load_case);
  if (index < 0) return;
  Remove_Lastfall_At(action, index);
  Free_Lastfall(load_case);
}

// Works from the inside out: loads, then load cases, then actions, so that each pass still finds
// the containers it has to walk through.
void Clear_Einwirkungen(Einwirkungen* container) {
  For_Each_Lastobjekt(container, Remove_Every_Lastobjekt, nullptr, kLastobjektOwnToo);
  For_Each_Lastfall(container, Remove_Every_Lastfall, nullptr);
  For_Each_Einwirkung(container, Remove_Every_Einwirkung, nullptr);
}

void Release_Einwirkung_Pick_Areas(int relayout) {
  Einwirkungen* actions = Current_Einwirkungen();
  // The area pointer is cleared in both modes. A later release of the record therefore cannot
  // queue the same area a second time.
  const auto release = [relayout](void*& area, Pick_Item*& pick) {
    if (!relayout) Queue_MouseArea_Free(area);
    area = nullptr;
    Free_Pick_Item(pick);
  };
  for (int i = 0; i < Count_Einwirkungen(actions); ++i) {
    Einwirkung* action = Get_Einwirkung(actions, i);
    for (int k = 0; k < Count_Lastfaelle_Of_Einwirkung(action); ++k) {
      if (Lastfall_Data* d = Get_Lastfall_Data(Get_Lastfall(action, k))) release(d->caption_area, d->caption_pick);
    }
    if (Einwirkung_Data* d = Get_Einwirkung_Data(action)) release(d->caption_area, d->caption_pick);
  }
}

// --- Calculation ---------------------------------------------------------------------------------

int Prepare_Lastfall_For_Calc(Lastfall* load_case) {
  Prepare_Lastfall(load_case);
  return 1;
}

void Prepare_All_Lastfaelle() {
  For_Each_Lastfall(
      Current_Einwirkungen(), [](Lastfall* load_case, int*, void*) { return Prepare_Lastfall_For_Calc(load_case); },
      nullptr);
}

// The type test comes first and also covers a null load, so load->data is read only for a real
// object.
int Normalize_Linienlast(Lastobjekt* load, int*, void*) {
  if (!(Type_Bits(load) & kLoadTypeLinienlast) || !load->data) return 1;
  auto* r = static_cast<Linienlast*>(load->data);
  if (r->kind != kFormTrapez) return 1;
  // Signs are dropped before the comparison: an entered a of -3 counts as 3.
  r->a = std::fabs(r->a);
  r->b = std::fabs(r->b);
  // e1 is where the rise ends and e2 where the fall begins. With start_x 2, length 10, a 7 and b 5
  // they are 9 and 7 and overlap; the middle is 8, so a becomes 6 and b becomes 4. After such a
  // correction a + b equals the length.
  const double e1 = r->start_x + r->a, e2 = r->start_x + r->length - r->b;
  if (e2 < e1) {
    const double m = (e1 + e2) / 2.0;
    r->a = m - r->start_x;
    r->b = r->start_x + r->length - m;
  }
  return 1;
}

void Normalize_Linienlasten() {
  // Written as a negated comparison so that a NaN length also returns here.
  if (!(Abschnitt_Total_Length() > 0.0)) return;
  For_Each_Lastobjekt(Current_Einwirkungen(), Normalize_Linienlast, nullptr,
                      kLastobjektOwnToo | kLastobjektNested | kLastobjektPermanentToo | kLastobjektSumFirst);
}

void Set_Calc_Load_Feeders(const Calc_Load_Feeders* feeders) {
  (void)kLoadRegistered;
  // The structure is copied, so the caller's may go away afterwards. NULL clears both feeders, and
  // loads are then passed over silently.
  g_types.feeders = feeders ? *feeders : Calc_Load_Feeders{};
}

int Feed_Lastobjekt_To_Calc(Lastobjekt* load, int*, void* filter) {
  if (!load || !load->data) return 1;
  const auto* f = static_cast<const Calc_Feed_Filter*>(filter);
  // Load cases are compared by address, so a section load case with the same number as the
  // filtered one does not match.
  if (f && f->load_case && f->load_case != load->load_case) return 1;
  const Calc_Load_Feeders& feed = g_types.feeders;
  if (Type_Bits(load) & kLoadTypeLinienlast) {
    // The feeder's result is ignored; a failure there does not stop the iteration over the
    // remaining loads.
    if (feed.line) feed.line(static_cast<const Linienlast*>(load->data), load->load_case);
  } else if (Type_Bits(load) & kLoadTypeEinzellast) {
    if (feed.single) feed.single(static_cast<const Einzellast*>(load->data), load->load_case);
  }
  return 1;
}

// --- Tags ------------------------------------------------------------------------------------------

void Lastfall_Tag(const Lastobjekt* load, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  const Lastfall* lc = load ? load->load_case : nullptr;
  if (!lc) {
    Vuk_Snprintf(buffer, size, "?");
    return;
  }
  const int number = lc->head.number;
  const int category = Lastfall_Category(lc);
  // Imperfections are tested before the category and show their own index instead of the load case
  // number. For number 7 the category then decides between "A7", "#7" and plain "7", with "?7" for
  // an unknown one. In the lettered range the category plus 35 is the character code: 31 gives 66,
  // which is 'B'.
  if (Is_Imperfektion_Lastfall(lc)) Vuk_Snprintf(buffer, size, "I%d", Imperfektion_Index_Of_Number(lc));
  else if (category == kLastfallImAlternativOrdner) Vuk_Snprintf(buffer, size, "A%d", number);
  else if (category == kLastfallGeteilt) Vuk_Snprintf(buffer, size, "#%d", number);
  else if (category == kLastfallAdditiv || category == kLastfallAbschnitt) Vuk_Snprintf(buffer, size, "%d", number);
  else if (category == kLastfallSumme) Vuk_Snprintf(buffer, size, "%s", lc->head.name ? lc->head.name : "");
  else if (category >= kLastfallAlternativA && category <= kLastfallAlternativZ)
    Vuk_Snprintf(buffer, size, "%c%d", static_cast<char>(category + 35), number);
  else Vuk_Snprintf(buffer, size, "?%d", number);
}

void Draw_Lastfall_Tag(int x, int y, const Lastobjekt* load, int code) {
  if (!load || !load->load_case) return;
  char tag[40];
  Lastfall_Tag(load, tag, sizeof tag);
  Draw_Aligned_Text_At(x, y, tag, code, 2, Get_View_Pane().background, BLACK_CI);
}

void Lastfall_Tag_Box(int x, int y, const Lastobjekt* load, int code, int* left, int* right, int* top,
                      int* bottom) {
  // Starts as an empty rectangle at the point, which is the result when there is no tag to
  // measure.
  int l = x, t = y, r = x, b = y;
  if (load && load->load_case) {
    char tag[40];
    Lastfall_Tag(load, tag, sizeof tag);
    // The font has to match the one Draw_Lastfall_Tag draws with, or the rectangle would not fit
    // the drawn text.
    Pop_RFont(2);
    pxRotBTxX(x, y, x, y, tag, -1, code, &l, &t, &r, &b);
    Push_RFont();
    l -= 4;
    t -= 4;
    r += 4;
    b += 4;
  }
  if (left) *left = l;
  if (right) *right = r;
  if (top) *top = t;
  if (bottom) *bottom = b;
}

// --- Shared by the editor objects ------------------------------------------------------------

namespace load_internal {

// A record the chain does not know is placed behind the last one: with four records, an index of
// -1 becomes 4. An empty chain gives 0.
int Chain_Position(Abschnitt* record) {
  if (!First_Abschnitt() || record == First_Abschnitt()) return 0;
  const int k = Get_Abschnitt_Index(record);
  return k < 0 ? Count_Abschnitt_Records() : k;
}

// Takes over the record: on failure it is gone and the caller must not use it again. Before the
// object exists destroy frees it; afterwards only the object is freed.
Lastobjekt* Append_Load(void* record, const Einw_Type_Ops* ops, Lastfall* load_case, void (*destroy)(void*)) {
  Lastobjekt* object = New_Lastobjekt(ops->type_id, record, load_case);
  if (!object) {
    destroy(record);
    return nullptr;
  }
  // The record is of this load type whatever the active provider knows.
  if (!object->ops) object->ops = ops;
  if (!Add_Lastobjekt(load_case, object)) {
    Free_Lastobjekt(object);
    return nullptr;
  }
  object->load_case = load_case;
  return object;
}

void Move_Edited_Load(Lastobjekt* object, Lastfall** load_case, Einwirkung** action) {
  Lastfall* target = *load_case;
  if (!object || !object->load_case || !target || target == object->load_case) return;
  Lastfall* old = object->load_case;
  // The two load cases differ here, so adding to the target cannot shift this index in the old
  // one.
  const int index = Index_Of_Lastobjekt(old, object);
  // The load is added to the target before it leaves the old load case, so a failed add loses
  // nothing. In that case the caller's load case is set back to the one that still holds the load,
  // and its action stays as it was.
  if (index >= 0 && Add_Lastobjekt(target, object)) {
    Remove_Lastobjekt_At(old, index);
    object->load_case = target;
    *action = target->action;
  } else {
    *load_case = old;
  }
}

int Label_Double_Clicked(Lastfall* load_case) {
  Lastfall_Data* data = Get_Lastfall_Data(load_case);
  if (data && Edit_Lastfall_Record(data)) {
    Normalize_Linienlasten();
    Frame_Request_Redraw(kRedrawAll);
  }
  return 1;
}

}  // namespace load_internal
