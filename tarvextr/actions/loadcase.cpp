/*
 * Builds, searches, walks and releases a tree of owned records: a container of actions, each
 * action with folders and load cases, each load case with its loads. The Create functions ask the
 * active provider for a type's operations, let a Make function fill the record, then attach its
 * data; the Add_New functions also append it to its owner. One set of untyped list functions does
 * the searching and sorting, and macros wrap it for each typed list. The walkers share one
 * callback loop, which the bulk removal of loads uses too. Providers, defaults and the category
 * hook live in Ctx().
 */
#include "tarvextr/actions/loadcase.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

#include "tarvextr/actions/einwirk.h"
#include "tarvextr/actions/loadcase_internal.h"
#include "tarvextr/actions/tarvctx_internal.h"

using tarvextr_internal::Ask;
using tarvextr_internal::Ctx;

namespace {

// Lists hold records that begin with their header.
template <typename T>
constexpr bool Headed() {
  // Both conditions are needed: offsetof is only dependable for standard-layout types, and offset
  // 0 lets a pointer to the record double as a pointer to its header.
  return std::is_standard_layout_v<T> && offsetof(T, head) == 0;
}
// Lastobjekt is absent because it has no header. Its lists must not go through the find or sort
// functions, which read each item as a VUKParam.
static_assert(Headed<Einwirkung>() && Headed<Lastfallordner>() && Headed<Lastfall>());

// Valid only for the record types asserted above; the cast itself checks nothing.
const VUKParam* Head(const void* item) { return static_cast<const VUKParam*>(item); }

const Einw_Type_Provider* Active() { return tarvextr_internal::Active_Provider(); }

using tarvextr_internal::Data_Or_Create;
using tarvextr_internal::Free_Data;

// Walks a list by the callback protocol: the count is taken at the start
// and lowered by every removal; `call` makes the call, `release` frees an
// item answered with -1. False when a callback answered 0.
template <typename Call, typename Release>
bool Walk_List(PtrArr* list, int* last, Call call, Release release) {
  // Taking the count once means that items a callback appends are not visited in this walk.
  int n = PtrArr_Count(list);
  for (int i = 0; i < n;) {
    void* item = PtrArr_Get(list, i);
    // An empty slot is stepped over without a call, so the last result stays as it was.
    if (!item) {
      ++i;
      continue;
    }
    const int r = call(item, i);
    *last = r;
    // The result is stored before this test, so after a stop the caller's last result is 0.
    if (r == 0) return false;
    if (r == -1) {
      // By identity: the callback may have moved things around.
      const int at = List_Index_Of(list, item);
      // A negative index means the callback has already taken the item out of the list. It is then
      // not released here, since ownership went with whoever removed it.
      if (at >= 0) {
        PtrArr_Remove(list, at);
        release(item);
      }
      // i stays put because the next item has moved into this slot. With A, B, C and -1 for A, n
      // drops from 3 to 2 and B is visited at index 0; advancing i would skip it.
      --n;
      continue;
    }
    ++i;
  }
  return true;
}

// Empty slots compare greater than any record and equal to each other, which gives a consistent
// order with the gaps at the end. Testing a before b matters: two empty slots must answer false
// both ways, as std::stable_sort requires.
template <typename Key>
void Stable_Sort(PtrArr* list, Key key) {
  if (!list || list->count < 2) return;
  std::stable_sort(list->items, list->items + list->count, [&](const void* a, const void* b) {
    if (!a) return false;
    if (!b) return true;
    return key(Head(a)) < key(Head(b));
  });
}

// Frees the loads first and clears the list afterwards, because the list is the only way to reach
// them here.
void Free_Lastobjekt_List(PtrArr* list) {
  for (int i = 0; i < PtrArr_Count(list); ++i) Free_Lastobjekt(static_cast<Lastobjekt*>(PtrArr_Get(list, i)));
  PtrArr_Clear(list);
}

}  // namespace

// --- Providers --------------------------------------------------------------

const Einw_Type_Provider* Get_Einw_Type_Provider() { return Active(); }

// Returns the provider that was in effect, so the host's table comes back rather than NULL when
// none was set. Only the pointer is stored, so the table must outlive its time as the active one.
const Einw_Type_Provider* Set_Einw_Type_Provider(const Einw_Type_Provider* provider) {
  const Einw_Type_Provider* previous = Active();
  Ctx().provider = provider;
  return previous;
}

const Einw_Type_Provider* Get_Einw_Write_Provider() { return Ctx().write_provider; }

// Unlike the type provider, the raw previous value is returned. NULL therefore survives a save and
// restore and goes on meaning that no write provider is set.
const Einw_Type_Provider* Set_Einw_Write_Provider(const Einw_Type_Provider* provider) {
  const Einw_Type_Provider* previous = Ctx().write_provider;
  Ctx().write_provider = provider;
  return previous;
}

// Copies the table by value, so later changes to the defaults don't reach the caller's copy.
void Get_Einw_Type_Defaults(Einw_Type_Provider* out) {
  if (out) *out = Ctx().defaults_set ? Ctx().defaults : *Host_Einw_Type_Provider();
}

// A separate flag records whether defaults were set, so a table of four empty getters still counts
// as set and does not fall back to the host's.
void Set_Einw_Type_Defaults(const Einw_Type_Provider* defaults) {
  Ctx().defaults_set = defaults != nullptr;
  Ctx().defaults = defaults ? *defaults : Einw_Type_Provider{};
}

// The tables are function-local statics, so the returned pointer stays valid after the call and
// can be stored as the active provider.
const Einw_Type_Provider* Einw_Null_Type_Provider() {
  static const Einw_Type_Getter none = [](int) -> const Einw_Type_Ops* { return nullptr; };
  static const Einw_Type_Provider provider{none, none, none, none};
  return &provider;
}

// --- Creation and release ---------------------------------------------------

Einwirkungen* New_Einwirkungen() { return new (std::nothrow) Einwirkungen; }

// The sum action is held outside the actions list and needs its own release; it must not also
// stand in the list, or it would be freed twice. The NULL result lets a caller reset its pointer
// in the same statement.
Einwirkungen* Free_Einwirkungen(Einwirkungen* container) {
  if (!container) return nullptr;
  for (int i = 0; i < PtrArr_Count(&container->actions); ++i)
    Free_Einwirkung(static_cast<Einwirkung*>(PtrArr_Get(&container->actions, i)));
  PtrArr_Clear(&container->actions);
  Free_Einwirkung(container->sum);
  delete container;
  return nullptr;
}

// The data is attached last, so the type's operations are given a record whose header, class and
// ops are already filled in.
Einwirkung* Create_Einwirkung(int type, int action_class, int subclass, int number, int id, const char* name,
                              int type_id, void* data) {
  Einwirkung* action = tarvextr_internal::Make_Einwirkung(type, action_class, subclass, number, id, name,
                                                          Ask(Active()->einwirkung, type_id));
  if (action) action->data = Data_Or_Create(action->ops, data, action);
  return action;
}

// Does not take the action out of its container, so the caller must remove it from the list first,
// as Delete_Einwirkung does. Load cases go before folders because they hold pointers to the
// folders. The release can recurse: a load case may own a nested action, which comes back through
// here.
void Free_Einwirkung(Einwirkung* action) {
  if (!action) return;
  for (int i = 0; i < PtrArr_Count(&action->load_cases); ++i)
    Free_Lastfall(static_cast<Lastfall*>(PtrArr_Get(&action->load_cases, i)));
  for (int i = 0; i < PtrArr_Count(&action->folders); ++i)
    Free_Lastfallordner(static_cast<Lastfallordner*>(PtrArr_Get(&action->folders, i)));
  PtrArr_Clear(&action->load_cases);
  PtrArr_Clear(&action->folders);
  // The data is released through ops, so this has to happen while the record still exists.
  Free_Data(action->ops, action->data);
  Free_VUKParam(&action->head);
  delete action;
}

Lastfallordner* Create_Lastfallordner(int type, int subtype, int number, int id, const char* name, int type_id,
                                      void* data, Einwirkung* action, Lastfallordner* parent) {
  Lastfallordner* folder = tarvextr_internal::Make_Lastfallordner(type, subtype, number, id, name,
                                                                  Ask(Active()->ordner, type_id), action, parent);
  if (folder) folder->data = Data_Or_Create(folder->ops, data, folder);
  return folder;
}

// Releases the folder alone. Its load cases belong to the action, and parent is a plain link, so
// neither is freed here.
void Free_Lastfallordner(Lastfallordner* folder) {
  if (!folder) return;
  Free_VUKParam(&folder->head);
  Free_Data(folder->ops, folder->data);
  delete folder;
}

Lastfall* Create_Lastfall(int category, int number, int id, const char* name, int type_id, void* data,
                          Einwirkung* action, Lastfallordner* folder) {
  Lastfall* load_case = tarvextr_internal::Make_Lastfall(category, number, id, name,
                                                         Ask(Active()->lastfall, type_id), action, folder);
  if (load_case) load_case->data = Data_Or_Create(load_case->ops, data, load_case);
  return load_case;
}

// The nested action is a whole tree of its own with load cases and loads, and is released through
// Free_Einwirkung. The action and folder links are not owned and stay untouched.
void Free_Lastfall(Lastfall* load_case) {
  if (!load_case) return;
  Free_Einwirkung(load_case->nested);
  Free_Lastobjekt_List(&load_case->objects);
  Free_VUKParam(&load_case->head);
  // The block takes two steps: first what it holds, then the separately allocated block itself.
  Free_VUKParamBlock(load_case->params);
  delete load_case->params;
  Free_Data(load_case->ops, load_case->data);
  delete load_case;
}

Lastobjekt* New_Lastobjekt(int type_id, void* data, Lastfall* load_case) {
  Lastobjekt* load = tarvextr_internal::Make_Lastobjekt(Ask(Active()->lastobjekt, type_id), load_case);
  if (load) load->data = Data_Or_Create(load->ops, data, load);
  return load;
}

void Free_Lastobjekt(Lastobjekt* load) {
  if (!load) return;
  Free_Data(load->ops, load->data);
  delete load;
}

// Relies on the load's own link to find the list. A load fresh from New_Lastobjekt has the link
// but is not in the list yet, so the index is -1 and the load stays alive.
void Remove_Lastobjekt(Lastobjekt* load) {
  if (!load || !load->load_case) return;
  const int at = List_Index_Of(&load->load_case->objects, load);
  if (at < 0) return;
  PtrArr_Remove(&load->load_case->objects, at);
  Free_Lastobjekt(load);
}

// Checking the container before creating anything avoids making a record that would have no owner.
Einwirkung* Add_New_Einwirkung(Einwirkungen* container, int type, int action_class, int subclass, int number,
                               int id, const char* name, int type_id, void* data) {
  if (!container) return nullptr;
  Einwirkung* action = Create_Einwirkung(type, action_class, subclass, number, id, name, type_id, data);
  // A failed append leaves the record with no list to own it, so it is released here before NULL
  // is returned.
  if (action && !Add_Einwirkung(container, action)) {
    Free_Einwirkung(action);
    return nullptr;
  }
  return action;
}

// The folder gets its action link at creation, before the append, so it is complete by the time it
// appears in the list.
Lastfallordner* Add_New_Lastfallordner(Einwirkung* action, int type, int subtype, int number, int id,
                                       const char* name, int type_id, void* data, Lastfallordner* parent) {
  if (!action) return nullptr;
  Lastfallordner* folder = Create_Lastfallordner(type, subtype, number, id, name, type_id, data, action, parent);
  if (folder && !Add_Lastfallordner(action, folder)) {
    Free_Lastfallordner(folder);
    return nullptr;
  }
  return folder;
}

Lastfall* Add_New_Lastfall(Einwirkung* action, int category, int number, int id, const char* name, int type_id,
                           void* data, Lastfallordner* folder) {
  if (!action) return nullptr;
  Lastfall* load_case = Create_Lastfall(category, number, id, name, type_id, data, action, folder);
  if (load_case && !Add_Lastfall(action, load_case)) {
    Free_Lastfall(load_case);
    return nullptr;
  }
  return load_case;
}

Lastobjekt* Add_New_Lastobjekt(Lastfall* load_case, int type_id, void* data) {
  if (!load_case) return nullptr;
  Lastobjekt* load = New_Lastobjekt(type_id, data, load_case);
  if (load && !Add_Lastobjekt(load_case, load)) {
    Free_Lastobjekt(load);
    return nullptr;
  }
  return load;
}

// The old block is released before the new one is copied, so block must not point to the load
// case's own params.
int Set_Lastfall_Params(Lastfall* load_case, int kind, const VUKParamBlock* block) {
  if (!load_case) return 1;
  load_case->param_kind = kind;
  Free_VUKParamBlock(load_case->params);
  delete load_case->params;
  // Cleared before the early returns below, so that no path leaves a pointer to the deleted block.
  load_case->params = nullptr;
  if (!block) return 1;
  // The braces zero the new block, so the copy starts from an empty target.
  load_case->params = new (std::nothrow) VUKParamBlock{};
  if (!load_case->params) return 0;
  if (Copy_VUKParamBlock(load_case->params, block)) return 1;
  delete load_case->params;
  load_case->params = nullptr;
  return 0;
}

// --- Lists of header records ------------------------------------------------

int List_Append(PtrArr* list, void* item) {
  if (!list || !item) return 0;
  // The old count is the index of the new slot: with 3 items the new one goes to index 3. Reading
  // that slot back is how a failed store is noticed.
  const int n = PtrArr_Count(list);
  PtrArr_Set(list, n, item);
  return PtrArr_Get(list, n) == item ? 1 : 0;
}

// Ownership passes to the caller, who must free the returned item or put it in another list.
void* List_Remove_At(PtrArr* list, int index) { return PtrArr_Remove(list, index); }

int List_Count(const PtrArr* list) { return PtrArr_Count(list); }

// Compares addresses and does not look inside the item. A NULL item gives -1 even if the list has
// empty slots.
int List_Index_Of(const PtrArr* list, const void* item) {
  if (!list || !item) return -1;
  for (int i = 0; i < list->count; ++i)
    if (list->items[i] == item) return i;
  return -1;
}

void* List_Get(const PtrArr* list, int index) { return PtrArr_Get(list, index); }

// An index equal to the count is allowed and appends; one beyond it is refused, so no gap can
// arise.
int List_Insert_At(PtrArr* list, int index, void* item) {
  if (!list || !item || index < 0 || index > PtrArr_Count(list)) return 0;
  return PtrArr_Insert(list, index, item) ? 1 : 0;
}

// There is no separate test for a NULL list: with a count of 0 every index fails the range check
// before items is touched.
int List_Swap(PtrArr* list, int i, int j) {
  const int n = PtrArr_Count(list);
  if (i < 0 || j < 0 || i >= n || j >= n) return 0;
  std::swap(list->items[i], list->items[j]);
  return 1;
}

// A linear search that passes over empty slots. When numbers repeat, the one earliest in list
// order wins, so sorting or swapping can change the answer.
void* List_Find_By_Number(const PtrArr* list, int number) {
  for (int i = 0; i < PtrArr_Count(list); ++i) {
    void* item = PtrArr_Get(list, i);
    if (item && Head(item)->number == number) return item;
  }
  return nullptr;
}

void* List_Find_By_Id(const PtrArr* list, int id) {
  for (int i = 0; i < PtrArr_Count(list); ++i) {
    void* item = PtrArr_Get(list, i);
    if (item && Head(item)->id == id) return item;
  }
  return nullptr;
}

// Records without a name are skipped before strcmp, which must not be given NULL. The comparison
// is case-sensitive.
void* List_Find_By_Name(const PtrArr* list, const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < PtrArr_Count(list); ++i) {
    void* item = PtrArr_Get(list, i);
    if (item && Head(item)->name && std::strcmp(Head(item)->name, name) == 0) return item;
  }
  return nullptr;
}

void List_Sort_By_Number(PtrArr* list) {
  Stable_Sort(list, [](const VUKParam* h) { return h->number; });
}

void List_Sort_By_Id(PtrArr* list) {
  Stable_Sort(list, [](const VUKParam* h) { return h->id; });
}

// The per-list forms: the owner's list, or none for a NULL owner.
#define EINW_LIST_OPS(Owner, owner_list, T, Add, RemoveAt, Count, IndexOf, Get, InsertAt, Swap)          \
  int Add(Owner* o, T* item) { return o ? List_Append(&o->owner_list, item) : 0; }                     \
  T* RemoveAt(Owner* o, int i) { return o ? static_cast<T*>(List_Remove_At(&o->owner_list, i)) : nullptr; } \
  int Count(const Owner* o) { return o ? List_Count(&o->owner_list) : 0; }                             \
  int IndexOf(const Owner* o, const T* item) { return o ? List_Index_Of(&o->owner_list, item) : -1; }  \
  T* Get(const Owner* o, int i) { return o ? static_cast<T*>(List_Get(&o->owner_list, i)) : nullptr; } \
  int InsertAt(Owner* o, int i, T* item) { return o ? List_Insert_At(&o->owner_list, i, item) : 0; }   \
  int Swap(Owner* o, int i, int j) { return o ? List_Swap(&o->owner_list, i, j) : 0; }

// These forms read headers, so T must be one of the record types asserted at the top. The
// generated Sort goes by number; sorting by id is available only through List_Sort_By_Id.
#define EINW_FIND_OPS(Owner, owner_list, T, ByNumber, ById, ByName, Sort)                                  \
  T* ByNumber(const Owner* o, int n) { return o ? static_cast<T*>(List_Find_By_Number(&o->owner_list, n)) : nullptr; } \
  T* ById(const Owner* o, int id) { return o ? static_cast<T*>(List_Find_By_Id(&o->owner_list, id)) : nullptr; }      \
  T* ByName(const Owner* o, const char* name) {                                                         \
    return o ? static_cast<T*>(List_Find_By_Name(&o->owner_list, name)) : nullptr;                     \
  }                                                                                                     \
  void Sort(Owner* o) {                                                                                 \
    if (o) List_Sort_By_Number(&o->owner_list);                                                         \
  }

// Loads get the list operations but no find or sort ones, since a Lastobjekt begins with a pointer
// and not with a header.
EINW_LIST_OPS(Einwirkungen, actions, Einwirkung, Add_Einwirkung, Remove_Einwirkung_At, Count_Einwirkungen,
              Index_Of_Einwirkung, Get_Einwirkung, Insert_Einwirkung_At, Swap_Einwirkungen)
EINW_FIND_OPS(Einwirkungen, actions, Einwirkung, Find_Einwirkung_By_Number, Find_Einwirkung_By_Id,
              Find_Einwirkung_By_Name, Sort_Einwirkungen)
EINW_LIST_OPS(Einwirkung, load_cases, Lastfall, Add_Lastfall, Remove_Lastfall_At, Count_Lastfaelle_Of_Einwirkung,
              Index_Of_Lastfall, Get_Lastfall, Insert_Lastfall_At, Swap_Lastfaelle)
EINW_FIND_OPS(Einwirkung, load_cases, Lastfall, Find_Lastfall_Of_Einwirkung_By_Number,
              Find_Lastfall_Of_Einwirkung_By_Id, Find_Lastfall_Of_Einwirkung_By_Name, Sort_Lastfaelle)
EINW_LIST_OPS(Einwirkung, folders, Lastfallordner, Add_Lastfallordner, Remove_Lastfallordner_At,
              Count_Lastfallordner, Index_Of_Lastfallordner, Get_Lastfallordner, Insert_Lastfallordner_At,
              Swap_Lastfallordner)
EINW_FIND_OPS(Einwirkung, folders, Lastfallordner, Find_Lastfallordner_By_Number, Find_Lastfallordner_By_Id,
              Find_Lastfallordner_By_Name, Sort_Lastfallordner)
EINW_LIST_OPS(Lastfall, objects, Lastobjekt, Add_Lastobjekt, Remove_Lastobjekt_At, Count_Lastobjekte,
              Index_Of_Lastobjekt, Get_Lastobjekt, Insert_Lastobjekt_At, Swap_Lastobjekte)

#undef EINW_LIST_OPS
#undef EINW_FIND_OPS

// --- Lookups over the whole container ---------------------------------------

int Count_Lastfaelle(const Einwirkungen* container) {
  // Counts the load cases of listed actions only; those of the sum action and of nested actions
  // are left out. Empty action slots add 0.
  int n = 0;
  for (int a = 0; a < Count_Einwirkungen(container); ++a)
    n += Count_Lastfaelle_Of_Einwirkung(Get_Einwirkung(container, a));
  return n;
}

// Subtracts each action's count until the index falls inside one. With 2, 0 and 3 load cases,
// index 3 becomes 1 after the first action, stays 1 after the empty one and picks the second load
// case of the third.
Lastfall* Get_Lastfall_By_Index(const Einwirkungen* container, int index) {
  if (index < 0) return nullptr;
  for (int a = 0; a < Count_Einwirkungen(container); ++a) {
    const Einwirkung* action = Get_Einwirkung(container, a);
    const int n = Count_Lastfaelle_Of_Einwirkung(action);
    if (index < n) return Get_Lastfall(action, index);
    index -= n;
  }
  return nullptr;
}

// Adds up the counts of the actions passed so far. In an arrangement of 2, 0 and 3 load cases, the
// second one of the third action gives 2 + 0 + 1 = 3.
int Overall_Index_Of_Lastfall(const Einwirkungen* container, const Lastfall* load_case) {
  if (!load_case) return -1;
  int before = 0;
  for (int a = 0; a < Count_Einwirkungen(container); ++a) {
    const Einwirkung* action = Get_Einwirkung(container, a);
    const int i = Index_Of_Lastfall(action, load_case);
    if (i >= 0) return before + i;
    before += Count_Lastfaelle_Of_Einwirkung(action);
  }
  return -1;
}

// The first action holding a match ends the search, so for a repeated number the order of the
// actions decides.
Lastfall* Find_Lastfall_By_Number(const Einwirkungen* container, int number) {
  for (int a = 0; a < Count_Einwirkungen(container); ++a)
    if (Lastfall* lf = Find_Lastfall_Of_Einwirkung_By_Number(Get_Einwirkung(container, a), number)) return lf;
  return nullptr;
}

Lastfall* Find_Lastfall_By_Id(const Einwirkungen* container, int id) {
  for (int a = 0; a < Count_Einwirkungen(container); ++a)
    if (Lastfall* lf = Find_Lastfall_Of_Einwirkung_By_Id(Get_Einwirkung(container, a), id)) return lf;
  return nullptr;
}

namespace {

bool Is_Imperfection_Action(const Einwirkung* action) {
  return action && (action->flags & kEinwirkungFlagImperfektion);
}

// 50000 itself is still ordinary; 50001 is the first imperfection. For an existing load case this
// is the exact opposite of Is_Imperfektion_Lastfall, and the two must change together.
bool Ordinary(const Lastfall* lf) { return lf && lf->head.number <= kImperfektionBase; }

// Starting from 0 is what keeps negative values out of the result and gives 0 for an empty or NULL
// container.
template <typename Value>
int Max_Over_Actions(const Einwirkungen* container, Value value) {
  int best = 0;
  for (int a = 0; a < Count_Einwirkungen(container); ++a) {
    const Einwirkung* action = Get_Einwirkung(container, a);
    if (action && !Is_Imperfection_Action(action)) best = std::max(best, value(action));
  }
  return best;
}

// The filter looks at the number even when value reads the id, so an imperfection's id is left out
// because of its number.
template <typename Value>
int Max_Over_Load_Cases(const Einwirkung* action, Value value) {
  int best = 0;
  for (int i = 0; i < Count_Lastfaelle_Of_Einwirkung(action); ++i) {
    const Lastfall* lf = Get_Lastfall(action, i);
    if (Ordinary(lf)) best = std::max(best, value(lf));
  }
  return best;
}

}  // namespace

int Max_Einwirkung_Number(const Einwirkungen* container) {
  return Max_Over_Actions(container, [](const Einwirkung* a) { return a->head.number; });
}

int Max_Einwirkung_Id(const Einwirkungen* container) {
  return Max_Over_Actions(container, [](const Einwirkung* a) { return a->head.id; });
}

// Goes through every action, the flagged one included, and relies on the number filter alone.
// Max_Lastfall_Id skips the flagged action altogether, so an ordinary load case placed there
// counts for the number but not for the id.
int Max_Lastfall_Number(const Einwirkungen* container) {
  int best = 0;
  for (int a = 0; a < Count_Einwirkungen(container); ++a)
    best = std::max(best, Max_Lastfall_Number_Of_Einwirkung(Get_Einwirkung(container, a)));
  return best;
}

int Max_Lastfall_Id(const Einwirkungen* container) {
  return Max_Over_Actions(container, [](const Einwirkung* a) { return Max_Lastfall_Id_Of_Einwirkung(a); });
}

int Max_Lastfall_Number_Of_Einwirkung(const Einwirkung* action) {
  return Max_Over_Load_Cases(action, [](const Lastfall* lf) { return lf->head.number; });
}

int Max_Lastfall_Id_Of_Einwirkung(const Einwirkung* action) {
  return Max_Over_Load_Cases(action, [](const Lastfall* lf) { return lf->head.id; });
}

// --- Imperfections ----------------------------------------------------------

bool Is_Imperfektion_Lastfall(const Lastfall* load_case) {
  return load_case && load_case->head.number > kImperfektionBase;
}

int Imperfektion_Index_Of_Number(const Lastfall* load_case) {
  return Is_Imperfektion_Lastfall(load_case) ? load_case->head.number - kImperfektionBase : -1;
}

// The number decides whether this is an imperfection, not the id: number 12 with id 50007 gives
// -1, while number 50003 with id 50003 gives 3.
int Imperfektion_Index_Of_Id(const Lastfall* load_case) {
  return Is_Imperfektion_Lastfall(load_case) ? load_case->head.id - kImperfektionBase : -1;
}

// Inverse of Imperfektion_Index_Of_Number for n from 1 up: 3 becomes 50003 and back. n = 0 gives
// 50000, which counts as an ordinary load case.
int Imperfektion_Number(int n) { return n + kImperfektionBase; }
int Imperfektion_Id(int n) { return n + kImperfektionBase; }

// --- Iteration --------------------------------------------------------------

int For_Each_Einwirkung(Einwirkungen* container, Einwirkung_Callback callback, void* user) {
  // The sum action is not visited, as it is not part of the actions list.
  if (!container || !callback) return 0;
  int last = 0;
  int position[1] = {0};
  Walk_List(
      &container->actions, &last,
      [&](void* item, int i) {
        // The index is the item's place at the time of the call. After the action at 0 is removed,
        // its successor is reported as 0 as well.
        position[0] = i;
        return callback(static_cast<Einwirkung*>(item), position, user);
      },
      [](void* item) { Free_Einwirkung(static_cast<Einwirkung*>(item)); });
  return last;
}

namespace {

// Walks one list of every action (folders or load cases) by the callback
// protocol; position {action index, item index}.
template <typename T, typename Callback>
int Walk_Action_Lists(Einwirkungen* container, PtrArr Einwirkung::*list, Callback callback, void* user,
                      void (*release)(T*)) {
  // The member pointer picks the folders or the load cases, so both walks share this loop. last is
  // kept across actions, so trailing actions with empty lists don't reset the result.
  if (!container || !callback) return 0;
  int last = 0;
  int position[2] = {0, 0};
  for (int a = 0; a < Count_Einwirkungen(container); ++a) {
    Einwirkung* action = Get_Einwirkung(container, a);
    if (!action) continue;
    const bool go_on = Walk_List(
        &(action->*list), &last,
        [&](void* item, int i) {
          position[0] = a;
          position[1] = i;
          return callback(static_cast<T*>(item), position, user);
        },
        [&](void* item) { release(static_cast<T*>(item)); });
    // Walk_List ends only the current list; this return carries the stop through to the remaining
    // actions.
    if (!go_on) return 0;
  }
  return last;
}

}  // namespace

int For_Each_Lastfallordner(Einwirkungen* container, Lastfallordner_Callback callback, void* user) {
  return Walk_Action_Lists<Lastfallordner>(container, &Einwirkung::folders, callback, user, Free_Lastfallordner);
}

int For_Each_Lastfall(Einwirkungen* container, Lastfall_Callback callback, void* user) {
  return Walk_Action_Lists<Lastfall>(container, &Einwirkung::load_cases, callback, user, Free_Lastfall);
}

namespace {

// State shared by the nested load walkers. Walk_Action fills position 0 and 1, Walk_Loads fills 2
// to 4, and last carries the latest result from one list to the next.
struct Load_Walk {
  Lastobjekt_Callback callback;
  void* user;
  int position[5];
  int last;
};

void Release_Load(void* item) { Free_Lastobjekt(static_cast<Lastobjekt*>(item)); }

// The loads of one list; false when a callback answered 0.
bool Walk_Loads(Load_Walk& w, PtrArr* loads, int nested_case) {
  return Walk_List(
      loads, &w.last,
      [&](void* item, int o) {
        // A negative nested_case marks a load case's own loads. Either way the unused indices are
        // set to -1, because the array is reused and would otherwise show values from an earlier
        // list.
        if (nested_case < 0) {
          w.position[2] = o;
          w.position[3] = w.position[4] = -1;
        } else {
          w.position[2] = -1;
          w.position[3] = nested_case;
          w.position[4] = o;
        }
        return w.callback(static_cast<Lastobjekt*>(item), w.position, w.user);
      },
      Release_Load);
}

// Chooses which loads are visited. Without kLastobjektNested, or when there is no nested action,
// they are the own loads; with it, the nested ones; with kLastobjektOwnToo added (flags 3), the
// nested ones and then the own. Only one level is followed: a nested action inside a nested load
// case is not entered.
bool Walk_Load_Case(Load_Walk& w, Lastfall* lf, int flags) {
  if ((flags & kLastobjektNested) && lf->nested) {
    Einwirkung* nested = lf->nested;
    for (int n = 0; n < Count_Lastfaelle_Of_Einwirkung(nested); ++n) {
      Lastfall* part = Get_Lastfall(nested, n);
      if (part && !Walk_Loads(w, &part->objects, n)) return false;
    }
    if (!(flags & kLastobjektOwnToo)) return true;
  }
  return Walk_Loads(w, &lf->objects, -1);
}

// action_index is only reported to the callback, which is how the sum action can appear as -1.
// Both indices are set before the loads are walked, since the callback reads them from w.
bool Walk_Action(Load_Walk& w, Einwirkung* action, int action_index, int flags) {
  for (int l = 0; l < Count_Lastfaelle_Of_Einwirkung(action); ++l) {
    Lastfall* lf = Get_Lastfall(action, l);
    if (!lf) continue;
    w.position[0] = action_index;
    w.position[1] = l;
    if (!Walk_Load_Case(w, lf, flags)) return false;
  }
  return true;
}

}  // namespace

int For_Each_Lastobjekt(Einwirkungen* container, Lastobjekt_Callback callback, void* user, int flags) {
  if (!container || !callback) return 0;
  Load_Walk w{callback, user, {0, 0, 0, -1, -1}, 0};
  bool skip_permanent = false;
  // Permanent actions are left out only if a sum action exists and was walked. With
  // kLastobjektSumFirst but no sum action they are visited as usual, so their loads are not lost;
  // adding kLastobjektPermanentToo (flags 12) visits both.
  if ((flags & kLastobjektSumFirst) && container->sum) {
    if (!Walk_Action(w, container->sum, -1, flags)) return 0;
    skip_permanent = !(flags & kLastobjektPermanentToo);
  }
  for (int a = 0; a < Count_Einwirkungen(container); ++a) {
    Einwirkung* action = Get_Einwirkung(container, a);
    // Header type 0 marks a permanent action.
    if (!action || (skip_permanent && action->head.type == 0)) continue;
    if (!Walk_Action(w, action, a, flags)) return 0;
  }
  return w.last;
}

// --- Deletion ---------------------------------------------------------------

int Delete_Einwirkung(Einwirkungen* container, Einwirkung* action) {
  const int at = Index_Of_Einwirkung(container, action);
  // An action that is not in this container is neither freed nor read; its address was only
  // compared.
  if (at < 0) return 0;
  Remove_Einwirkung_At(container, at);
  Free_Einwirkung(action);
  return 1;
}

// Searches every action instead of trusting the folder's action link, so a folder is found
// wherever it is listed. It leaves the list before it is freed, so the list does not hold a dead
// pointer.
int Delete_Lastfallordner(Einwirkungen* container, Lastfallordner* folder) {
  for (int a = 0; a < Count_Einwirkungen(container); ++a) {
    Einwirkung* action = Get_Einwirkung(container, a);
    const int at = Index_Of_Lastfallordner(action, folder);
    if (at < 0) continue;
    Remove_Lastfallordner_At(action, at);
    Free_Lastfallordner(folder);
    return 1;
  }
  return 0;
}

// Load cases of the sum action or of nested actions are not searched, so passing one returns 0 and
// leaves it alive.
int Delete_Lastfall(Einwirkungen* container, Lastfall* load_case) {
  for (int a = 0; a < Count_Einwirkungen(container); ++a) {
    Einwirkung* action = Get_Einwirkung(container, a);
    const int at = Index_Of_Lastfall(action, load_case);
    if (at < 0) continue;
    Remove_Lastfall_At(action, at);
    Free_Lastfall(load_case);
    return 1;
  }
  return 0;
}

// Goes by the load's own links, not by the list it was found in, and looks no further than its
// load case and that one's action. As 0 is not among the answers, a removal walk runs to the end.
int Lastobjekt_Matches_Key(Lastobjekt* load, int*, void* key) {
  const auto* k = static_cast<const Lastobjekt_Key*>(key);
  if (!load || !k) return 1;
  // Tested before the load case link, so that loads without one are matched too.
  if (k->all) return -1;
  const Lastfall* lf = load->load_case;
  if (!lf) return 1;
  if (k->load_case && lf == k->load_case) return -1;
  if (k->action && lf->action == k->action) return -1;
  return 1;
}

// The NULL check keeps an empty key from starting a walk that could match nothing. The key lives
// on the stack, which is enough because the walk finishes before the return.
int Remove_Lastobjekte_Of_Lastfall(Einwirkungen* container, const Lastfall* load_case, int flags) {
  Lastobjekt_Key key{load_case, nullptr, 0};
  return load_case ? For_Each_Lastobjekt(container, Lastobjekt_Matches_Key, &key, flags) : 0;
}

int Remove_Lastobjekte_Of_Einwirkung(Einwirkungen* container, const Einwirkung* action, int flags) {
  Lastobjekt_Key key{nullptr, action, 0};
  return action ? For_Each_Lastobjekt(container, Lastobjekt_Matches_Key, &key, flags) : 0;
}

// flags still limits what is reached: 0 removes own loads of the listed actions and leaves nested
// and sum loads in place. Flags 15 covers own and nested loads of the sum action and of all listed
// actions.
int Remove_All_Lastobjekte(Einwirkungen* container, int flags) {
  Lastobjekt_Key key{nullptr, nullptr, 1};
  return For_Each_Lastobjekt(container, Lastobjekt_Matches_Key, &key, flags);
}

// --- Categories -------------------------------------------------------------

int Lastfall_Category(const Lastfall* load_case) {
  if (!load_case) return kLastfallAdditiv;
  const Lastfallordner* folder = load_case->folder;
  if (!folder) return load_case->head.type;
  // The folder's kind overrides the load case's own code: a load case of code 30 in a folder of
  // kind 1 comes out as 1. Bridge folders (1000) take the default branch.
  switch (folder->head.type) {
    case kOrdnerGeteilt:
      return kLastfallGeteilt;
    case kOrdnerAlternativ:
      return kLastfallImAlternativOrdner;
    default:
      return kLastfallAdditiv;
  }
}

// The hook is asked only when there is a folder to classify; otherwise the plain category applies.
// Its answer stands in for the folder's kind: 30 gives 56, anything else 1.
int Lastfall_Category_For(const Lastfall* load_case, const int* key) {
  const Ordner_Category_Hook hook = Ctx().ordner_hook;
  if (!hook || !load_case || !load_case->folder) return Lastfall_Category(load_case);
  return hook(load_case->folder, key ? *key : 0) == kOrdnerAlternativ ? kLastfallImAlternativOrdner
                                                                      : kLastfallAdditiv;
}

// With a hook installed its answer is returned unchanged, so a caller may see values other than 30
// and 1.
int Lastfallordner_Category(const Lastfallordner* folder, int key) {
  if (!folder) return kLastfallAdditiv;
  if (Ctx().ordner_hook) return Ctx().ordner_hook(folder, key);
  return folder->head.type == kOrdnerAlternativ ? kLastfallAlternativA : kLastfallAdditiv;
}

// Looks at the immediate parent only; folders further up have no influence.
int Lastfallordner_Parent_Category(const Lastfallordner* folder) {
  if (!folder || !folder->parent) return kLastfallAdditiv;
  int kind = folder->parent->head.type;
  if (Ctx().ordner_hook) {
    kind = Ctx().ordner_hook(folder->parent, 0);
    // A hook answer of 0 is passed on as it is, whereas a parent whose own kind is 0 gives 1 when
    // no hook is installed.
    if (kind == 0) return 0;
  }
  return kind == kOrdnerAlternativ ? kLastfallImAlternativOrdner : kLastfallAdditiv;
}

// Only one hook is held at a time. A caller that installs one for a while should keep the returned
// value and set it again afterwards.
Ordner_Category_Hook Set_Ordner_Category_Hook(Ordner_Category_Hook hook) {
  const Ordner_Category_Hook previous = Ctx().ordner_hook;
  Ctx().ordner_hook = hook;
  return previous;
}

Ordner_Category_Hook Get_Ordner_Category_Hook() { return Ctx().ordner_hook; }

// --- Internal makers --------------------------------------------------------

namespace tarvextr_internal {

// Resolved at each call, so setting the provider to NULL brings the host's back at once.
const Einw_Type_Provider* Active_Provider() {
  return Ctx().provider ? Ctx().provider : Host_Einw_Type_Provider();
}

// A missing getter and a getter that knows no such type look the same to the caller: the record
// gets no operations.
const Einw_Type_Ops* Ask(Einw_Type_Getter getter, int type_id) { return getter ? getter(type_id) : nullptr; }

// Takes the operations directly, so a record can be made without consulting a provider. Fields not
// set here, such as code_word, data and the lists, keep their member defaults; Create_Einwirkung
// adds the data.
Einwirkung* Make_Einwirkung(int type, int action_class, int subclass, int number, int id, const char* name,
                            const Einw_Type_Ops* ops) {
  auto* action = new (std::nothrow) Einwirkung;
  if (!action) return nullptr;
  if (!Set_VUKParam(type, number, id, name, &action->head)) {
    delete action;
    return nullptr;
  }
  action->flags = kEinwirkungFlagOrdner;
  action->action_class = action_class;
  action->subclass = subclass;
  action->ops = ops;
  return action;
}

// action and parent are stored as plain links; the folder is not entered in the action's list
// here.
Lastfallordner* Make_Lastfallordner(int type, int subtype, int number, int id, const char* name,
                                    const Einw_Type_Ops* ops, Einwirkung* action, Lastfallordner* parent) {
  auto* folder = new (std::nothrow) Lastfallordner;
  if (!folder) return nullptr;
  if (!Set_VUKParam(type, number, id, name, &folder->head)) {
    delete folder;
    return nullptr;
  }
  folder->subtype = subtype;
  folder->action = action;
  folder->parent = parent;
  folder->ops = ops;
  return folder;
}

// The category is stored as the header's type, which is where Lastfall_Category reads it for a
// load case without a folder.
Lastfall* Make_Lastfall(int category, int number, int id, const char* name, const Einw_Type_Ops* ops,
                        Einwirkung* action, Lastfallordner* folder) {
  auto* load_case = new (std::nothrow) Lastfall;
  if (!load_case) return nullptr;
  if (!Set_VUKParam(category, number, id, name, &load_case->head)) {
    delete load_case;
    return nullptr;
  }
  load_case->action = action;
  load_case->folder = folder;
  load_case->ops = ops;
  return load_case;
}

// With no header to fill, running out of memory is the only way this can fail.
Lastobjekt* Make_Lastobjekt(const Einw_Type_Ops* ops, Lastfall* load_case) {
  auto* load = new (std::nothrow) Lastobjekt;
  if (!load) return nullptr;
  load->load_case = load_case;
  load->ops = ops;
  return load;
}

}  // namespace tarvextr_internal
