/*
 * Creates, links, searches, walks and frees the tree of verifications with their extreme sets,
 * collectives and collective groups. Type-dependent data is handled through operation tables that
 * a provider in the library context supplies; a record keeps its table, so later calls and the
 * release use the one it was created with even if the provider has changed. The _In functions
 * create a record, append it to its owner and set the back link, undoing the work on failure.
 * Entries of sets and collectives point at targets they do not own, so references to a target have
 * to be removed before the target is freed.
 */
#include "tarvextr/actions/loadnchw.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>

#include "tarvextr/actions/lkgruppe.h"
#include "tarvextr/actions/loadnchw_internal.h"
#include "tarvextr/actions/nwparam.h"
#include "tarvextr/actions/tarvctx_internal.h"

using tarvextr_internal::Ctx;

namespace {

// Checks that head is the first member of a standard-layout type. The address of such a record is
// then also the address of its head, so code holding only an untyped list pointer can reach
// number, id and name. Moving head or adding virtual functions breaks the build here.
template <typename T>
constexpr bool Loadnchw_Headed() {
  return std::is_standard_layout_v<T> && offsetof(T, head) == 0;
}
static_assert(Loadnchw_Headed<Nachweis>() && Loadnchw_Headed<Extremierung>() && Loadnchw_Headed<Lastkollektiv>() &&
              Loadnchw_Headed<LastkollektivGruppe>());

// Block sizes of extreme sets and collectives.
constexpr int kBlockInts = 10;
// A new set or collective starts with 10 integers and 10 doubles; Init_Block asks for this size
// and its failure makes the creation fail.
constexpr int kBlockDoubles = 10;

// Equals 2147483640, a multiple of 8 just below the largest 32-bit int, so results of the point
// limits below can be cast to int.
constexpr long long kPointBytes = 0x7ffffff8;

const Nw_Type_Ops* Default_Parameter(int) { return Get_Nw_Allgemein_Type(); }
const Nw_Type_Ops* No_Type(int) { return nullptr; }

const Nw_Type_Ops* Export_Gruppe(int) { return Lk_Gruppe_Liste_Type(); }

// With these defaults a parameter id of any value gets the same table, verifications get none, and
// only groups are told apart by their type id.
const Nw_Type_Provider kDefault = {Default_Parameter, No_Type, Lk_Gruppe_Type};
// The first two slots answer "no type" through a function. A NULL slot would mean something else:
// Loadnchw_Ask would then use the default getter.
const Nw_Type_Provider kExport = {No_Type, No_Type, Export_Gruppe};

// The member pointer picks one of the three getters. The fallback works slot by slot, so a
// provider may fill in just the getters it wants to change and leave the others NULL.
const Nw_Type_Ops* Loadnchw_Ask(Nw_Type_Getter Nw_Type_Provider::*getter, int type_id) {
  const Nw_Type_Provider* p = Ctx().nw_provider;
  Nw_Type_Getter g = p ? p->*getter : nullptr;
  if (!g) g = kDefault.*getter;
  return g(type_id);
}

using tarvextr_internal::Data_Or_Create;
using tarvextr_internal::Free_Data;

template <typename T, typename Free>
void Free_All(PtrArr* list, Free free_item) {
  // Last item first, as the lists are cleared from the end.
  for (int i = PtrArr_Count(list) - 1; i >= 0; --i) free_item(static_cast<T*>(PtrArr_Get(list, i)));
  PtrArr_Clear(list);
}

// Frees the entries of `list` (of type Entry) whose target is `target`,
// last first.
template <typename Entry>
void Remove_Entries_Of(PtrArr* list, const void* target) {
  // Going backwards keeps the indexes still to be visited valid after a removal. With targets A,
  // B, A the entries 2 and 0 go and B remains. Only the entry is deleted, never the target.
  for (int i = PtrArr_Count(list) - 1; i >= 0; --i) {
    auto* e = static_cast<Entry*>(PtrArr_Get(list, i));
    if (e && e->target == target) delete static_cast<Entry*>(PtrArr_Remove(list, i));
  }
}

template <typename Entry>
void Remove_Entry(PtrArr* list, Entry* entry) {
  // An entry that is not in this list is left alone and not deleted, so passing one of another
  // owner does no harm to it.
  const int at = List_Index_Of(list, entry);
  if (at >= 0) delete static_cast<Entry*>(PtrArr_Remove(list, at));
}

// Searches from the last item for that very record; frees it when found.
template <typename T, typename Free>
void Remove_Last_First(PtrArr* list, T* item, Free free_item) {
  if (!item) return;
  // Compares addresses, not numbers or ids, and stops after one hit. The record leaves the list
  // before it is freed, so the list does not hold a freed pointer; a record that is not found is
  // not freed.
  for (int i = PtrArr_Count(list) - 1; i >= 0; --i) {
    if (PtrArr_Get(list, i) != item) continue;
    PtrArr_Remove(list, i);
    free_item(item);
    return;
  }
}

bool Init_Block(VUKParamBlock* block) { return Resize_VUKParamBlock(block, kBlockInts, kBlockDoubles, 0) != 0; }

}  // namespace

// --- Providers --------------------------------------------------------------

const Nw_Type_Provider* Nw_Default_Type_Provider() { return &kDefault; }
const Nw_Type_Provider* Nw_Export_Type_Provider() { return &kExport; }

// Never answers NULL: an unset provider is reported as the default one.
const Nw_Type_Provider* Get_Nw_Type_Provider() { return Ctx().nw_provider ? Ctx().nw_provider : &kDefault; }

const Nw_Type_Provider* Set_Nw_Type_Provider(const Nw_Type_Provider* provider) {
  const Nw_Type_Provider* previous = Get_Nw_Type_Provider();
  // The default is stored as NULL. The previous provider is returned, so a caller can switch for a
  // while and restore by passing the result back.
  Ctx().nw_provider = provider == &kDefault ? nullptr : provider;
  return previous;
}

const Nw_Type_Provider* Get_Nw_Write_Provider() { return Ctx().nw_write_provider; }

const Nw_Type_Provider* Set_Nw_Write_Provider(const Nw_Type_Provider* provider) {
  // Unlike the type provider, an unset write provider is reported as NULL and not replaced by the
  // default.
  const Nw_Type_Provider* previous = Ctx().nw_write_provider;
  Ctx().nw_write_provider = provider;
  return previous;
}

void Set_Nw_Type_Defaults(const Nw_Type_Provider* defaults) {
  Ctx().nw_defaults = defaults ? *defaults : kDefault;
  Ctx().nw_defaults_set = defaults != nullptr;
}

void Save_Nw_Type_Defaults(Nw_Type_Provider* out) {
  if (out) *out = Ctx().nw_defaults_set ? Ctx().nw_defaults : kDefault;
}

const Nw_Type_Ops* Nw_Parameter_Type(int type_id) { return Loadnchw_Ask(&Nw_Type_Provider::parameter, type_id); }
const Nw_Type_Ops* Nw_Nachweis_Type(int type_id) { return Loadnchw_Ask(&Nw_Type_Provider::nachweis, type_id); }
const Nw_Type_Ops* Nw_Gruppe_Type(int type_id) { return Loadnchw_Ask(&Nw_Type_Provider::gruppe, type_id); }

// --- Creation and release ---------------------------------------------------

Nachweise* New_Nachweise() { return Create_Nachweise(0, 0, 0, nullptr, 0, nullptr); }

Nachweise* Create_Nachweise(int type, int number, int id, const char* name, int param_type_id, void* param) {
  auto* tree = new (std::nothrow) Nachweise;
  if (!tree) return nullptr;
  if (!Set_VUKParam(type, number, id, name, &tree->head)) {
    delete tree;
    return nullptr;
  }
  tree->param_type_id = param_type_id;
  // The table is looked up once and kept in the tree, because Free_Nachweise must release param
  // with the same table that handled it at creation.
  tree->param_ops = Nw_Parameter_Type(param_type_id);
  tree->param = Data_Or_Create(tree->param_ops, param, tree);
  return tree;
}

void Free_Nachweise(Nachweise* tree) {
  if (!tree) return;
  // The verifications go first, and the list is cleared before the tree's own parameter data and
  // head are released.
  for (int i = 0; i < PtrArr_Count(&tree->items); ++i) Free_Nachweis(Get_Nachweis(tree, i));
  PtrArr_Clear(&tree->items);
  Free_Data(tree->param_ops, tree->param);
  Free_VUKParam(&tree->head);
  delete tree;
}

Nachweis* Create_Nachweis(int type, int number, int id, const char* name, int type_id, void* data) {
  // The kNachweis_Gruppen bit is added to whatever type the caller passes, so every verification
  // made through this function carries it.
  Nachweis* verification = tarvextr_internal::Make_Nachweis(type | kNachweis_Gruppen, number, id, name, type_id,
                                                             Nw_Nachweis_Type(type_id));
  if (verification) verification->nwdata = Data_Or_Create(verification->ops, data, verification);
  return verification;
}

void Clear_Nachweis(Nachweis* verification) {
  if (!verification) return;
  // Empties the three lists but keeps head, type and data, so the verification can be filled
  // again. Free_Nachweis uses it as its first step.
  Free_All<Extremierung>(&verification->sets, Free_Extremierung);
  Free_All<Lastkollektiv>(&verification->collectives, Free_Lastkollektiv);
  Free_All<LastkollektivGruppe>(&verification->groups, Free_LastkollektivGruppe);
}

void Free_Nachweis(Nachweis* verification) {
  if (!verification) return;
  Clear_Nachweis(verification);
  Free_Data(verification->ops, verification->nwdata);
  Free_VUKParam(&verification->head);
  delete verification;
}

Extremierung* Create_Extremierung(int type, int number, int id, const char* name) {
  auto* set = new (std::nothrow) Extremierung;
  if (!set) return nullptr;
  // Either step can fail. The set is then released by the ordinary free function, which works on
  // the still empty lists as well.
  if (!Set_VUKParam(type, number, id, name, &set->head) || !Init_Block(&set->params)) {
    Free_Extremierung(set);
    return nullptr;
  }
  return set;
}

void Free_Extremierung(Extremierung* set) {
  if (!set) return;
  Free_All<Extremierung_Entry>(&set->entries, Free_Extremierung_Entry);
  // Sub-sets belong to their parent set, so freeing a set frees the whole branch below it
  // recursively.
  Free_All<Extremierung>(&set->subsets, Free_Extremierung);
  Free_VUKParamBlock(&set->params);
  Free_VUKParam(&set->head);
  delete set;
}

Lastkollektiv* Create_Lastkollektiv(int type, int number, int id, const char* name) {
  auto* collective = new (std::nothrow) Lastkollektiv;
  if (!collective) return nullptr;
  if (!Set_VUKParam(type, number, id, name, &collective->head) || !Init_Block(&collective->params)) {
    Free_Lastkollektiv(collective);
    return nullptr;
  }
  return collective;
}

void Free_Lastkollektiv(Lastkollektiv* collective) {
  if (!collective) return;
  Free_All<Lastkollektiv_Entry>(&collective->entries, Free_Lastkollektiv_Entry);
  Free_VUKParamBlock(&collective->params);
  Free_VUKParam(&collective->head);
  delete collective;
}

Lastkollektiv* Copy_Lastkollektiv(const Lastkollektiv* collective) {
  if (!collective) return nullptr;
  const VUKParam& h = collective->head;
  // The copy has the same number and id as its source and points to the same verification and
  // group, but it is not appended to any list: the caller owns it.
  Lastkollektiv* copy = Create_Lastkollektiv(h.type, h.number, h.id, h.name);
  if (!copy) return nullptr;
  copy->verification = collective->verification;
  copy->group = collective->group;
  bool ok = Copy_VUKParamBlock(&copy->params, &collective->params) != 0;
  // Entries are created anew with the copy as their owner, while their targets are shared. One
  // failing entry gives up the whole copy, so a caller never gets a collective with some of its
  // entries missing.
  for (int i = 0; ok && i < Count_Lastkollektiv_Entries(collective); ++i) {
    const Lastkollektiv_Entry* e = Get_Lastkollektiv_Entry(collective, i);
    ok = e && Add_Lastkollektiv_Entry(copy, e->kind, e->target, e->f1, e->f2);
  }
  if (ok) return copy;
  Free_Lastkollektiv(copy);
  return nullptr;
}

LastkollektivGruppe* Create_LastkollektivGruppe(int type, int number, int id, const char* name, int type_id,
                                                void* data) {
  const Nw_Type_Ops* ops = Nw_Gruppe_Type(type_id);
  LastkollektivGruppe* group = tarvextr_internal::Make_LastkollektivGruppe(type, number, id, name, type_id, ops);
  if (!group) {
    // The caller hands over data with the call, whatever its outcome: if the group cannot be made,
    // data is released here with the table looked up above. The caller must not free it after a
    // NULL answer.
    Free_Data(ops, data);
    return nullptr;
  }
  group->data = Data_Or_Create(ops, data, group);
  return group;
}

void Free_LastkollektivGruppe(LastkollektivGruppe* group) {
  if (!group) return;
  Free_Data(group->ops, group->data);
  // The group owns the extreme set made together with it, so the set goes with the group; it must
  // not be freed on its own.
  Free_Extremierung(group->set);
  Free_VUKParam(&group->head);
  delete group;
}

Nachweis* Create_Nachweis_In(Nachweise* tree, int type, int number, int id, const char* name, int type_id,
                             void* data) {
  if (!tree) return nullptr;
  Nachweis* verification = Create_Nachweis(type, number, id, name, type_id, data);
  // If appending fails, the new verification is freed with its data, so the answer is either a
  // record that the tree owns or NULL.
  if (verification && !Add_Nachweis(tree, verification)) {
    Free_Nachweis(verification);
    return nullptr;
  }
  return verification;
}

Extremierung* Create_Extremierung_In(Nachweis* verification, int type, int number, int id, const char* name) {
  if (!verification) return nullptr;
  Extremierung* set = Create_Extremierung(type, number, id, name);
  if (!set) return nullptr;
  if (!Add_Extremierung(verification, set)) {
    Free_Extremierung(set);
    return nullptr;
  }
  // The back link is set after the append has worked. Plain Add_Extremierung does not set it, so
  // code using that function has to do so itself.
  set->verification = verification;
  return set;
}

Lastkollektiv* Create_Lastkollektiv_In(Nachweis* verification, int type, int number, int id, const char* name) {
  if (!verification) return nullptr;
  Lastkollektiv* collective = Create_Lastkollektiv(type, number, id, name);
  if (!collective) return nullptr;
  if (!Add_Lastkollektiv(verification, collective)) {
    Free_Lastkollektiv(collective);
    return nullptr;
  }
  collective->verification = verification;
  return collective;
}

LastkollektivGruppe* Create_LastkollektivGruppe_In(Nachweis* verification, int type, int number, int id,
                                                   const char* name, int type_id, void* data) {
  if (!verification) return nullptr;
  LastkollektivGruppe* group = Create_LastkollektivGruppe(type, number, id, name, type_id, data);
  if (!group) return nullptr;
  if (!Add_LastkollektivGruppe(verification, group)) {
    Free_LastkollektivGruppe(group);
    return nullptr;
  }
  group->verification = verification;
  // The group's own set gets the same back link. It can be used without a test because a group is
  // not created without its set.
  group->set->verification = verification;
  return group;
}

// --- Entries ----------------------------------------------------------------

Extremierung_Entry* New_Extremierung_Entry(Extremierung* set, int kind, void* target, double f1, double f2,
                                           double f3, double f4) {
  if (!set || !target) return nullptr;
  // The values are given by position, with the owner last, so the order of the members matters.
  // The entry knows its owner but is not yet in its list; Add_Extremierung_Entry does that step.
  return new (std::nothrow) Extremierung_Entry{kind, target, f1, f2, f3, f4, set};
}

Lastkollektiv_Entry* New_Lastkollektiv_Entry(Lastkollektiv* collective, int kind, void* target, double f1,
                                             double f2) {
  if (!collective || !target) return nullptr;
  return new (std::nothrow) Lastkollektiv_Entry{kind, target, f1, f2, collective};
}

void Free_Extremierung_Entry(Extremierung_Entry* entry) { delete entry; }
void Free_Lastkollektiv_Entry(Lastkollektiv_Entry* entry) { delete entry; }

int Add_Extremierung_Entry(Extremierung* set, int kind, void* target, double f1, double f2, double f3, double f4) {
  Extremierung_Entry* e = New_Extremierung_Entry(set, kind, target, f1, f2, f3, f4);
  if (!e) return 0;
  if (List_Append(&set->entries, e)) return 1;
  // An entry that could not be appended has no owner and is deleted here; the set is unchanged
  // when the answer is 0.
  delete e;
  return 0;
}

int Add_Lastkollektiv_Entry(Lastkollektiv* collective, int kind, void* target, double f1, double f2) {
  Lastkollektiv_Entry* e = New_Lastkollektiv_Entry(collective, kind, target, f1, f2);
  if (!e) return 0;
  if (List_Append(&collective->entries, e)) return 1;
  delete e;
  return 0;
}

int Count_Extremierung_Entries(const Extremierung* set) { return set ? PtrArr_Count(&set->entries) : 0; }

Extremierung_Entry* Get_Extremierung_Entry(const Extremierung* set, int index) {
  return set ? static_cast<Extremierung_Entry*>(PtrArr_Get(&set->entries, index)) : nullptr;
}

int Count_Lastkollektiv_Entries(const Lastkollektiv* collective) {
  return collective ? PtrArr_Count(&collective->entries) : 0;
}

Lastkollektiv_Entry* Get_Lastkollektiv_Entry(const Lastkollektiv* collective, int index) {
  return collective ? static_cast<Lastkollektiv_Entry*>(PtrArr_Get(&collective->entries, index)) : nullptr;
}

void Remove_Extremierung_Entries_Of(Extremierung* set, const void* target) {
  if (set) Remove_Entries_Of<Extremierung_Entry>(&set->entries, target);
}

void Remove_Lastkollektiv_Entries_Of(Lastkollektiv* collective, const void* target) {
  if (collective) Remove_Entries_Of<Lastkollektiv_Entry>(&collective->entries, target);
}

void Remove_Extremierung_Entry(Extremierung* set, Extremierung_Entry* entry) {
  if (set && entry) Remove_Entry(&set->entries, entry);
}

void Remove_Lastkollektiv_Entry(Lastkollektiv* collective, Lastkollektiv_Entry* entry) {
  if (collective && entry) Remove_Entry(&collective->entries, entry);
}

// --- Sub-sets ---------------------------------------------------------------

int Add_Unterextremierung(Extremierung* set, Extremierung* subset) {
  if (!set || !subset) return 0;
  if (!List_Append(&set->subsets, subset)) {
    // Takes over the sub-set in either case: on a failed append it is freed, so the caller must
    // not use it after answer 0. Add_Extremierung, in contrast, leaves the record to its caller on
    // failure.
    Free_Extremierung(subset);
    return 0;
  }
  subset->parent = set;
  return 1;
}

int Count_Unterextremierungen(const Extremierung* set) { return set ? PtrArr_Count(&set->subsets) : 0; }

Extremierung* Get_Unterextremierung(const Extremierung* set, int index) {
  return set ? static_cast<Extremierung*>(PtrArr_Get(&set->subsets, index)) : nullptr;
}

void Remove_Unterextremierung(Extremierung* set, Extremierung* subset) {
  if (set) Remove_Last_First(&set->subsets, subset, Free_Extremierung);
}

// --- Lists ------------------------------------------------------------------

#define NW_LIST_OPS(Owner, list, T, Add, RemoveAt, Count, IndexOf, Get, InsertAt, Swap, ByNumber, ById, ByName,  \
                    Sort)                                                                                         \
  int Add(Owner* o, T* item) { return o ? List_Append(&o->list, item) : 0; }                                     \
  T* RemoveAt(Owner* o, int i) { return o ? static_cast<T*>(List_Remove_At(&o->list, i)) : nullptr; }            \
  int Count(const Owner* o) { return o ? List_Count(&o->list) : 0; }                                             \
  int IndexOf(const Owner* o, const T* item) { return o ? List_Index_Of(&o->list, item) : -1; }                  \
  T* Get(const Owner* o, int i) { return o ? static_cast<T*>(List_Get(&o->list, i)) : nullptr; }                 \
  int InsertAt(Owner* o, int i, T* item) { return o ? List_Insert_At(&o->list, i, item) : 0; }                   \
  int Swap(Owner* o, int i, int j) { return o ? List_Swap(&o->list, i, j) : 0; }                                 \
  T* ByNumber(const Owner* o, int n) { return o ? static_cast<T*>(List_Find_By_Number(&o->list, n)) : nullptr; } \
  T* ById(const Owner* o, int id) { return o ? static_cast<T*>(List_Find_By_Id(&o->list, id)) : nullptr; }       \
  T* ByName(const Owner* o, const char* name) {                                                                 \
    return o ? static_cast<T*>(List_Find_By_Name(&o->list, name)) : nullptr;                                    \
  }                                                                                                              \
  void Sort(Owner* o) {                                                                                          \
    if (o) List_Sort_By_Number(&o->list);                                                                        \
  }

// Expands to the typed list functions for each owner and list. They accept a NULL owner and then
// answer 0, NULL or -1 (for an index). Those that remove by position hand the record back unfreed,
// so the caller owns it afterwards; the Remove_ functions that take a record free it.
NW_LIST_OPS(Nachweise, items, Nachweis, Add_Nachweis, Remove_Nachweis_At, Count_Nachweise, Index_Of_Nachweis,
            Get_Nachweis, Insert_Nachweis_At, Swap_Nachweise, Find_Nachweis_By_Number, Find_Nachweis_By_Id,
            Find_Nachweis_By_Name, Sort_Nachweise)
NW_LIST_OPS(Nachweis, sets, Extremierung, Add_Extremierung, Remove_Extremierung_At, Count_Extremierungen,
            Index_Of_Extremierung, Get_Extremierung, Insert_Extremierung_At, Swap_Extremierungen,
            Find_Extremierung_By_Number, Find_Extremierung_By_Id, Find_Extremierung_By_Name, Sort_Extremierungen)
NW_LIST_OPS(Nachweis, collectives, Lastkollektiv, Add_Lastkollektiv, Remove_Lastkollektiv_At,
            Count_Lastkollektive, Index_Of_Lastkollektiv, Get_Lastkollektiv, Insert_Lastkollektiv_At,
            Swap_Lastkollektive, Find_Lastkollektiv_By_Number, Find_Lastkollektiv_By_Id, Find_Lastkollektiv_By_Name,
            Sort_Lastkollektive)
NW_LIST_OPS(Nachweis, groups, LastkollektivGruppe, Add_LastkollektivGruppe, Remove_LastkollektivGruppe_At,
            Count_LastkollektivGruppen, Index_Of_LastkollektivGruppe, Get_LastkollektivGruppe,
            Insert_LastkollektivGruppe_At, Swap_LastkollektivGruppen, Find_LastkollektivGruppe_By_Number,
            Find_LastkollektivGruppe_By_Id, Find_LastkollektivGruppe_By_Name, Sort_LastkollektivGruppen)

#undef NW_LIST_OPS

void Sort_Nachweise_By_Id(Nachweise* tree) {
  // Separate from the generated functions because only the tree's list offers sorting by id.
  if (tree) List_Sort_By_Id(&tree->items);
}

void Remove_Extremierung(Nachweis* verification, Extremierung* set) {
  if (verification) Remove_Last_First(&verification->sets, set, Free_Extremierung);
}

void Remove_Lastkollektiv(Nachweis* verification, Lastkollektiv* collective) {
  if (verification) Remove_Last_First(&verification->collectives, collective, Free_Lastkollektiv);
}

void Remove_LastkollektivGruppe(Nachweis* verification, LastkollektivGruppe* group) {
  if (verification) Remove_Last_First(&verification->groups, group, Free_LastkollektivGruppe);
}

// --- Collective groups ------------------------------------------------------

int Count_Gruppe_Lastkollektive(LastkollektivGruppe* group) {
  // A group counts its collectives through its table. A missing table or a table without count
  // means 0, so such a group simply adds nothing to the totals.
  return group && group->ops && group->ops->count ? group->ops->count(group, group->ops) : 0;
}

Lastkollektiv* Get_Gruppe_Lastkollektiv(LastkollektivGruppe* group, int index) {
  // Negative indexes are refused here; the upper end is left to the table's function, which gets
  // the index unchanged.
  if (!group || index < 0 || !group->ops || !group->ops->get) return nullptr;
  return group->ops->get(group, index, group->ops);
}

Lastkollektiv* Find_Gruppe_Lastkollektiv_By_Number(LastkollektivGruppe* group, int number) {
  if (!group || !group->ops || !group->ops->count || !group->ops->get) return nullptr;
  const int n = group->ops->count(group, group->ops);
  for (int i = 0; i < n; ++i) {
    Lastkollektiv* collective = group->ops->get(group, i, group->ops);
    // The first match wins when numbers repeat. Gaps for which the table answers NULL are passed
    // over.
    if (collective && collective->head.number == number) return collective;
  }
  return nullptr;
}

int Get_Gruppe_Flags(LastkollektivGruppe* group) {
  return group && group->ops && group->ops->flags ? group->ops->flags(group, group->ops) : 0;
}

void Gruppe_Remove_References(LastkollektivGruppe* group, void* target) {
  // How references are stored depends on the group's type, so the table's function removes them; a
  // group without that function is left as it is.
  if (group && target && group->ops && group->ops->remove_references)
    group->ops->remove_references(group, target, group->ops);
}

int Count_Nachweis_Gruppen_Lastkollektive(const Nachweis* verification) {
  // Counts what the groups report, not the verification's own collectives; those are counted by
  // Count_Lastkollektive.
  int n = 0;
  for (int i = 0; i < Count_LastkollektivGruppen(verification); ++i)
    n += Count_Gruppe_Lastkollektive(Get_LastkollektivGruppe(verification, i));
  return n;
}

int Count_Nachweise_Gruppen_Lastkollektive(const Nachweise* tree) {
  int n = 0;
  for (int i = 0; i < Count_Nachweise(tree); ++i) n += Count_Nachweis_Gruppen_Lastkollektive(Get_Nachweis(tree, i));
  return n;
}

// --- State and counts -------------------------------------------------------

int Is_Nachweis_Active(const Nachweis* verification) {
  // The bit marks the inactive state, so a record whose type has no such bit is active. NULL
  // answers 0.
  return verification && !(verification->head.type & kNachweis_Inactive) ? 1 : 0;
}

int Set_Nachweis_Active(Nachweis* verification, int active) {
  // The old state is read before the bit changes, and the answer allows a caller to restore it.
  // Only this one bit is touched; the other type bits stay.
  const int previous = Is_Nachweis_Active(verification);
  if (!verification) return previous;
  if (active)
    verification->head.type &= ~kNachweis_Inactive;
  else
    verification->head.type |= kNachweis_Inactive;
  return previous;
}

// This and the three functions below answer the masked bit itself, not 1, so the result should be
// tested against 0 and not compared with 1.
int Extremierung_Is_Accidental(const Extremierung* set) { return set ? set->head.type & kExtr_Accidental : 0; }
int Extremierung_Is_Earthquake(const Extremierung* set) { return set ? set->head.type & kExtr_Earthquake : 0; }
int Lastkollektiv_Is_Accidental(const Lastkollektiv* c) { return c ? c->head.type & kExtr_Accidental : 0; }
int Lastkollektiv_Is_Earthquake(const Lastkollektiv* c) { return c ? c->head.type & kExtr_Earthquake : 0; }

int Count_Nachweis_Subset_Items(const Nachweis* verification) {
  int n = 0;
  for (int i = 0; i < Count_Extremierungen(verification); ++i) {
    const int subsets = Count_Unterextremierungen(Get_Extremierung(verification, i));
    // A set with n sub-sets adds n - 1, and a set with none or one adds nothing: sets with 0, 1
    // and 3 sub-sets give 0 + 0 + 2 = 2.
    if (subsets >= 2) n += subsets - 1;
  }
  return n;
}

int Count_Nachweis_Items(const Nachweis* verification, int flags) {
  // The flags are independent bits whose counts are added. Sub-set items come on top of the sets,
  // so asking for both gives the sets plus the extra sub-sets.
  int n = 0;
  if (flags & kCount_Extremierungen) n += Count_Extremierungen(verification);
  if (flags & kCount_Lastkollektive) n += Count_Lastkollektive(verification);
  if (flags & kCount_Gruppen) n += Count_LastkollektivGruppen(verification);
  if (flags & kCount_Unterextremierungen) n += Count_Nachweis_Subset_Items(verification);
  return n;
}

int Count_Nachweise_Items(const Nachweise* tree, int flags) {
  int n = 0;
  for (int i = 0; i < Count_Nachweise(tree); ++i) n += Count_Nachweis_Items(Get_Nachweis(tree, i), flags);
  return n;
}

int Format_Extremierung_Path(char* buffer, int size, const Extremierung* set) {
  if (!buffer || size < 1) return 0;
  std::string path;
  // Top first; a cycle of parent links cannot hold the loop.
  int depth = 0;
  // Climbs from the set to the top and puts each parent's number in front, so set 45 below 3 below
  // 12 gives "12/3/45". At most 1000 levels are taken.
  for (const Extremierung* s = set; s && depth < 1000; s = s->parent, ++depth) {
    std::string number = std::to_string(s->head.number);
    path = path.empty() ? number : number + "/" + path;
  }
  // Whole numbers only: the path ends before one that does not fit.
  size_t n = path.size();
  // "12/3/45" has 7 characters. With size 6 the limit is 5, so the end moves back to the last
  // slash and leaves "12/3"; with size 4 it moves once more and leaves "12". When even the first
  // number does not fit, the text is empty and the answer 0.
  while (n > static_cast<size_t>(size - 1)) {
    const size_t slash = path.rfind('/', n - 1);
    n = slash == std::string::npos ? 0 : slash;
  }
  path.copy(buffer, n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

int Max_Points_Gruppe(LastkollektivGruppe* group, int a, int b) {
  // Calculated in 64 bits because the square of an int no longer fits an int from 46341 on.
  const long long la = a;
  const long long lb = b;
  long long c = la * la * 2 + lb * lb * 2;
  // With bit 1 the last term grows with the number of collectives, otherwise with a. For a = 6, b
  // = 2 and 10 collectives, c is 72 + 8 + 8 * 10 = 160.
  if (Get_Gruppe_Flags(group) & 1)
    c += (la + lb) * Count_Gruppe_Lastkollektive(group);
  else
    c += (la + lb) * la * 2;
  // Continuing that example, one point needs 160 * 8 + 4 = 1284, and 2147483640 / 1284 gives
  // 1672495, rounded down.
  const long long per_point = c * 8 + 4;
  return per_point > 0 ? static_cast<int>(kPointBytes / per_point) : static_cast<int>(kPointBytes);
}

int Max_Points_Nachweis(const Nachweis* verification, int a, int b) {
  // The smallest limit among the groups counts, since all of them have to fit. A verification
  // without groups keeps the full starting value.
  int best = static_cast<int>(kPointBytes);
  for (int i = 0; i < Count_LastkollektivGruppen(verification); ++i)
    best = std::min(best, Max_Points_Gruppe(Get_LastkollektivGruppe(verification, i), a, b));
  return best;
}

int Max_Points_Nachweise(const Nachweise* tree, int a, int b) {
  int best = static_cast<int>(kPointBytes);
  for (int i = 0; i < Count_Nachweise(tree); ++i) best = std::min(best, Max_Points_Nachweis(Get_Nachweis(tree, i), a, b));
  return best;
}

// --- Walks ------------------------------------------------------------------

int For_Each_Nachweis(Nachweise* tree, Nachweis_Callback callback, void* user) {
  if (!tree || !callback) return 0;
  // The count is taken once and lowered only for removals made here, so a callback must not add or
  // remove verifications itself; it asks for a removal by answering -1.
  int n = Count_Nachweise(tree);
  int last = 0;
  for (int i = 0; i < n;) {
    Nachweis* verification = Get_Nachweis(tree, i);
    if (!verification) {
      ++i;
      continue;
    }
    // The callback gets the address of a copy of the index and may change it; both the removal and
    // the next step go by the value it leaves there.
    int index = i;
    last = callback(verification, &index, user);
    // Answer 0 ends the walk at once, and an empty tree answers 0 as well, so the two cannot be
    // told apart by the result.
    if (last == 0) return 0;
    if (last == -1) {
      // The next record moves into the freed place, so the index is not advanced. If the second of
      // three is removed, n becomes 2 and index 1 now names the former third. When the last one
      // examined is removed, the walk answers -1.
      Free_Nachweis(Remove_Nachweis_At(tree, index));
      --n;
      i = index;
      continue;
    }
    i = index + 1;
  }
  return last;
}

void Remove_Nachweis_References(Nachweise* tree, void* target) {
  if (!tree || !target) return;
  for (int v = 0; v < Count_Nachweise(tree); ++v) {
    Nachweis* verification = Get_Nachweis(tree, v);
    for (int s = 0; s < Count_Extremierungen(verification); ++s) {
      Extremierung* set = Get_Extremierung(verification, s);
      // Removes the entries from the sub-sets and then from the set itself. Only entries are
      // deleted; target is used as an address to compare and is itself left untouched, so it must
      // be freed by its owner afterwards.
      for (int u = 0; u < Count_Unterextremierungen(set); ++u)
        Remove_Extremierung_Entries_Of(Get_Unterextremierung(set, u), target);
      Remove_Extremierung_Entries_Of(set, target);
    }
    for (int c = 0; c < Count_Lastkollektive(verification); ++c)
      Remove_Lastkollektiv_Entries_Of(Get_Lastkollektiv(verification, c), target);
    for (int g = 0; g < Count_LastkollektivGruppen(verification); ++g)
      Gruppe_Remove_References(Get_LastkollektivGruppe(verification, g), target);
  }
}

// --- Internal makers --------------------------------------------------------

namespace tarvextr_internal {

// Creates the tree without setting its head or asking a provider, unlike Create_Nachweise; the
// caller fills in these parts.
Nachweise* Make_Nachweise() { return new (std::nothrow) Nachweise; }

// Takes the table as an argument instead of asking the provider, and leaves nwdata to the caller.
// Create_Nachweis uses it and then attaches the data.
Nachweis* Make_Nachweis(int type, int number, int id, const char* name, int type_id, const Nw_Type_Ops* ops) {
  auto* verification = new (std::nothrow) Nachweis;
  if (!verification) return nullptr;
  if (!Set_VUKParam(type, number, id, name, &verification->head)) {
    delete verification;
    return nullptr;
  }
  verification->type_id = type_id;
  verification->ops = ops;
  return verification;
}

LastkollektivGruppe* Make_LastkollektivGruppe(int type, int number, int id, const char* name, int type_id,
                                              const Nw_Type_Ops* ops) {
  auto* group = new (std::nothrow) LastkollektivGruppe;
  if (!group) return nullptr;
  // Group and set share number, id and name. The table is stored only after both exist; if either
  // step fails, the head is released, the group deleted and NULL answered. The data that was meant
  // for the group is not touched here, so Create_LastkollektivGruppe releases it.
  if (Set_VUKParam(type, number, id, name, &group->head)) {
    group->set = Create_Extremierung(kExtr_Gruppe, number, id, name);
    if (group->set) {
      group->type_id = type_id;
      group->ops = ops;
      return group;
    }
  }
  Free_VUKParam(&group->head);
  delete group;
  return nullptr;
}

}  // namespace tarvextr_internal
