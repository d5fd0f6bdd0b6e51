/*
 * Keeps, for the cells of a grid of points and components, lists of the records a value came from.
 * The lists share one pool and link entries by index, because the pool moves when it grows; one
 * slot behind the grid heads the free entries. Adding takes entries from the free list and expands
 * references to other slots or record trees, and releasing hands a whole list back. The lists can
 * be printed as labels or written to a file, where an Extr_Refs table replaces object pointers by
 * numbers and must be built alike for writing and reading.
 */
#include "tarvextr/actions/extrinfo.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "tarvextr/actions/lkgruppe.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

// The free list sits directly behind the grid: 3 points with 4 slots each use indices 0 to 11, and
// index 12 heads the free entries.
ExtrSlot* Free_List(ExtrInfo* info) {
  return info && info->slots ? &info->slots[static_cast<size_t>(info->points) * info->per_point] : nullptr;
}

// Counts the free list too; loops that want only the grid's slots run while i + 1 < n.
int Slot_Total(const ExtrInfo* info) { return info->points * info->per_point + 1; }

bool In_Pool(const ExtrInfo* info, int index) { return index >= 0 && index < info->pool_size; }

void Empty(ExtrSlot* slot) {
  slot->count = 0;
  slot->first = -1;
  slot->last = -1;
}

// Chains entries from..to-1 of the pool in index order behind the free list.
void Chain_Free(ExtrInfo* info, int from, int to) {
  if (from >= to) return;
  ExtrSlot* fl = Free_List(info);
  // For from 4 and to 7 the chain is 4, 5, 6 with -1 behind 6. Old contents, object pointers
  // included, are wiped here.
  for (int i = from; i < to; ++i) info->pool[i] = ExtrOrigin{0, 0.0f, 0.0f, nullptr, i + 1 < to ? i + 1 : -1};
  if (fl->count == 0) {
    fl->first = from;
  } else {
    info->pool[fl->last].next = from;
  }
  fl->last = to - 1;
  fl->count += to - from;
}

// Room for at least `needed` entries; the allocation at least doubles when
// it moves, so appending n entries copies O(n) of them in all.
bool Extrinfo_Reserve(ExtrInfo* info, long long needed) {
  if (needed <= info->pool_capacity) return true;
  // Only the capacity grows here. The caller must raise pool_size and chain the new entries before
  // they can be used.
  const long long capacity = std::min<long long>(std::max(needed, 2LL * info->pool_capacity), 0x7FFFFFFF);
  // When realloc fails the old block is still valid, so info->pool is replaced only after success.
  auto* pool = static_cast<ExtrOrigin*>(std::realloc(info->pool, sizeof(ExtrOrigin) * static_cast<size_t>(capacity)));
  if (!pool) return false;
  info->pool = pool;
  info->pool_capacity = static_cast<int>(capacity);
  return true;
}

// The first free entry (the pool grown when none is left); -1 on failure.
int Take_Entry(ExtrInfo* info) {
  ExtrSlot* fl = Free_List(info);
  if (fl->count == 0) {
    // With 10 points the pool grows by 120 entries at a time: 120, 240, 360. The third step needs
    // 360 but reserves 480, so the fourth one needs no move.
    const long long grown = static_cast<long long>(info->pool_size) + 2LL * info->points + 100;
    if (grown > 0x7FFFFFFF || !Extrinfo_Reserve(info, grown)) return -1;
    const int old = info->pool_size;
    info->pool_size = static_cast<int>(grown);
    Chain_Free(info, old, info->pool_size);
  }
  const int index = fl->first;
  if (!In_Pool(info, index)) return -1;
  fl->first = info->pool[index].next;
  // Empty also clears last, which would otherwise keep the index of an entry that is now in use.
  if (--fl->count == 0) Empty(fl);
  return index;
}

// Stores one entry at the tail of the slot's list. A failure leaves the slot as it was, because
// the link and the count change only after an entry was obtained.
bool Append_Entry(ExtrSlot* slot, uint32_t flags, float factor, float second, const void* object) {
  ExtrInfo* info = slot->owner;
  if (!info || !info->slots) return false;
  if (slot->count > 0 && !In_Pool(info, slot->last)) return false;
  // May move the pool, so no pointer or reference into it may be held across this call; indices
  // stay valid.
  const int index = Take_Entry(info);
  if (index < 0) return false;
  info->pool[index] = ExtrOrigin{flags & ~kOrigin_Control, factor, second, object, -1};
  if (slot->count == 0) {
    slot->first = index;
  } else {
    info->pool[slot->last].next = index;
  }
  slot->last = index;
  ++slot->count;
  // A high-water mark: releasing a list does not lower it.
  if (slot->count > info->longest) info->longest = slot->count;
  return true;
}

// The pool indices of a slot's list; false for a broken list.
bool List_Of(const ExtrSlot* slot, std::vector<int>* out) {
  out->clear();
  if (!slot) return false;
  if (slot->count == 0) return true;
  const ExtrInfo* info = slot->owner;
  if (!info || !info->pool) return false;
  int index = slot->first;
  // Walks by count rather than up to the -1 at the tail, so a chain that loops still ends.
  for (int n = 0; n < slot->count; ++n) {
    if (!In_Pool(info, index)) return false;
    out->push_back(index);
    index = info->pool[index].next;
  }
  return true;
}

bool Append_Expanded(const ExtrOrigin& t, float scale, ExtrSlot* slot, int depth);

// The entries of a slot (of any record), each scaled; bounded by the count
// at the start, so a slot may be appended to itself.
bool Append_Slot_Entries(const ExtrSlot* source, float scale, ExtrSlot* target, int depth) {
  if (!source || source->count == 0) return true;
  const ExtrInfo* from = source->owner;
  if (!from || !from->pool) return false;
  int index = source->first;
  // Appending a list of two to itself hangs the copy of the first entry behind the second; the
  // fixed count then stops the walk before it reaches that copy.
  const int n = source->count;
  for (int k = 0; k < n; ++k) {
    if (!In_Pool(from, index)) return false;
    const ExtrOrigin e = from->pool[index];  // a copy: the pool may move
    if (!Append_Expanded(e, scale, target, depth + 1)) return false;
    index = e.next;
  }
  return true;
}

// Only the first factor takes the scale: f1 = 1.5 and f2 = 0.7 with scale 2 store 3.0 and 0.7.
// Entries that are neither an action nor a load case are skipped without an error.
bool Append_Lk_Entries(const Lastkollektiv* collective, float scale, ExtrSlot* slot) {
  const int n = Count_Lastkollektiv_Entries(collective);
  for (int i = 0; i < n; ++i) {
    const Lastkollektiv_Entry* e = Get_Lastkollektiv_Entry(collective, i);
    if (!e) continue;
    uint32_t kind = 0;
    if (e->kind == kLastkollektiv_Einwirkung) kind = kOrigin_Einwirkung;
    if (e->kind == kLastkollektiv_Lastfall) kind = kOrigin_Lastfall;
    if (!kind) continue;
    if (!Append_Entry(slot, kind, static_cast<float>(e->f1) * scale, static_cast<float>(e->f2), e->target))
      return false;
  }
  return true;
}

bool Append_Tree(const Nachweis* v, const Extremierung* set, const Lastkollektiv* lk, const LastkollektivGruppe* g,
                 int n1, int n2, uint32_t flags, float scale, ExtrSlot* slot) {
  if (v && !Append_Entry(slot, kOrigin_Nachweis, 1.0f, 1.0f, v)) return false;
  if (set && !Append_Entry(slot, kOrigin_Extremierung, static_cast<float>(n1), static_cast<float>(n2), set))
    return false;
  // The flag drops the collective's header and, if there is a collective, the group as well; a
  // group without a collective is still stored. The collective's entries depend on
  // kOrigin_Tree_Entries alone.
  const bool no_lk = (flags & kOrigin_Tree_No_Lk) != 0;
  if (g && !(lk && no_lk) &&
      !Append_Entry(slot, kOrigin_Gruppe, static_cast<float>(n1), static_cast<float>(n2), g))
    return false;
  if (lk && !no_lk && !Append_Entry(slot, kOrigin_Lk_Header, 1.0f, 1.0f, lk)) return false;
  if (lk && (flags & kOrigin_Tree_Entries) && !Append_Lk_Entries(lk, scale, slot)) return false;
  return true;
}

// Turns one origin into stored entries. A slot reference is replaced by that slot's list, a tree
// by its header entries followed by the list of its slot, and anything else is stored directly.
// Factors multiply on the way down: a reference with 1.5 to an entry with 2 stores 3, while the
// entry's second value passes unchanged.
bool Append_Expanded(const ExtrOrigin& t, float scale, ExtrSlot* slot, int depth) {
  if (depth > 64) return false;  // a slot reference that refers back to itself
  const float factor = t.factor * scale;
  if (t.flags & kOrigin_Slot_Ref)
    return Append_Slot_Entries(static_cast<const ExtrSlot*>(t.object), factor, slot, depth);
  if (t.flags & kOrigin_Tree) {
    const auto* tree = static_cast<const ExtrTreeOrigin*>(t.object);
    // A tree origin without a tree adds nothing and counts as success, as does a reference to an
    // empty slot.
    if (!tree) return true;
    if (!Append_Tree(tree->verification, tree->set, tree->collective, tree->group, tree->number1, tree->number2,
                     t.flags, factor, slot))
      return false;
    return Append_Slot_Entries(tree->slot, factor, slot, depth);
  }
  return Append_Entry(slot, t.flags, factor, t.second, t.object);
}

// Puts the slot's list in front of the free list.
bool Release(ExtrSlot* slot) {
  if (!slot) return false;
  if (slot->count == 0) return true;
  ExtrInfo* info = slot->owner;
  // Only the two ends are checked, because the whole chain is spliced in one step without walking
  // it.
  if (!info || !In_Pool(info, slot->first) || !In_Pool(info, slot->last)) return false;
  ExtrSlot* fl = Free_List(info);
  if (fl->count == 0) {
    // The released tail becomes the tail of the free list and has to end the chain.
    info->pool[slot->last].next = -1;
    fl->last = slot->last;
  } else {
    info->pool[slot->last].next = fl->first;
  }
  fl->first = slot->first;
  fl->count += slot->count;
  // The entries keep their flags and object pointers until they are taken again; only the slot
  // forgets them.
  Empty(slot);
  return true;
}

}  // namespace

// --- Records ----------------------------------------------------------------

int Init_ExtrInfo(int points, int components, int extra, ExtrInfo* info) {
  if (!info) return 0;
  // Negative dimensions count as 0, and the record then holds just the free list. Earlier contents
  // of *info are overwritten without being freed, so a record in use has to go through
  // Clear_ExtrInfo first.
  if (points < 0) points = 0;
  if (components < 0) components = 0;
  if (extra < 0) extra = 0;
  *info = ExtrInfo{points, components, extra, extra + 2 * components, 0, 0, nullptr, nullptr, 0};
  const long long n = static_cast<long long>(points) * info->per_point + 1;
  info->slots = static_cast<ExtrSlot*>(std::malloc(sizeof(ExtrSlot) * static_cast<size_t>(n)));
  if (!info->slots) {
    *info = ExtrInfo{};
    return 0;
  }
  // Each slot points back at its record, so the ExtrInfo must stay at its address: a copy of the
  // struct would have slots that still name the original.
  for (long long i = 0; i < n; ++i) info->slots[i] = ExtrSlot{0, -1, -1, info};
  return 1;
}

ExtrInfo* Create_ExtrInfo(int points, int components, int extra) {
  auto* info = static_cast<ExtrInfo*>(std::malloc(sizeof(ExtrInfo)));
  if (!info) return nullptr;
  if (!Init_ExtrInfo(points, components, extra, info)) {
    std::free(info);
    return nullptr;
  }
  return info;
}

void Clear_ExtrInfo(ExtrInfo* info) {
  if (!info) return;
  std::free(info->slots);
  std::free(info->pool);
  *info = ExtrInfo{};
}

// For records from Create_ExtrInfo only, since the struct itself is freed; one set up in the
// caller's storage with Init_ExtrInfo takes Clear_ExtrInfo.
void Free_ExtrInfo(ExtrInfo* info) {
  if (!info) return;
  Clear_ExtrInfo(info);
  std::free(info);
}

int Reset_ExtrInfo(ExtrInfo* info) {
  if (!info || !info->slots) return 0;
  // The pool keeps its memory. The loop empties the free list as well, which must happen before
  // Chain_Free; otherwise entry 0 would be linked behind the old tail and the chain would run in a
  // circle.
  const int n = Slot_Total(info);
  for (int i = 0; i < n; ++i) info->slots[i] = ExtrSlot{0, -1, -1, info};
  info->longest = 0;
  Chain_Free(info, 0, info->pool_size);
  return 1;
}

ExtrSlot* Get_ExtrInfo_Slot(ExtrInfo* info, int i, int k, int which) {
  if (!info || !info->slots || i < 0 || i >= info->points || k < 0 || k >= info->components) return nullptr;
  // A point's slots are its components for which other than 1, then its components for which = 1,
  // then the extra ones. With 3 components and 2 extra slots a point has 8, so i = 2, k = 1, which
  // = 1 gives 16 + 3 + 1 = 20.
  const int offset = which == 1 ? info->components + k : k;
  return &info->slots[static_cast<size_t>(i) * info->per_point + offset];
}

ExtrSlot* Get_ExtrInfo_Extra_Slot(ExtrInfo* info, int i, int k) {
  if (!info || !info->slots || i < 0 || i >= info->points || k < 0 || k >= info->extra) return nullptr;
  // With the same 3 components and 2 extra slots, i = 2 and k = 1 give 16 + 6 + 1 = 23, the
  // point's last slot.
  return &info->slots[static_cast<size_t>(i) * info->per_point + 2 * info->components + k];
}

// --- Entries ----------------------------------------------------------------

int Add_ExtrInfo_Origin(const ExtrOrigin* origin, ExtrSlot* slot) {
  if (!origin || !slot || !slot->owner) return 0;
  // If the expansion fails midway the result is 0, but the entries appended until then stay in the
  // list.
  return Append_Expanded(*origin, 1.0f, slot, 0) ? 1 : 0;
}

int Insert_ExtrInfo_Origin(const ExtrOrigin* origin, ExtrSlot* slot) {
  if (!origin || !slot || !slot->owner) return 0;
  // The old list is set aside and the slot filled as if it were empty, so several expanded entries
  // keep their order in front of the old ones. The old list is attached again even when the
  // expansion failed.
  const ExtrSlot old = *slot;
  Empty(slot);
  const bool ok = Append_Expanded(*origin, 1.0f, slot, 0);
  if (old.count > 0) {
    if (slot->count == 0) {
      *slot = old;
    } else {
      slot->owner->pool[slot->last].next = old.first;
      slot->last = old.last;
      slot->count += old.count;
      // Append_Entry has seen only the new part: 2 entries put in front of 3 give a list of 5 that
      // still has to be compared.
      if (slot->count > slot->owner->longest) slot->owner->longest = slot->count;
    }
  }
  return ok ? 1 : 0;
}

int Set_ExtrInfo_Origin(const ExtrOrigin* origin, ExtrSlot* slot) {
  // The old list is gone even when the origin is null. As the slot is emptied before the
  // expansion, the origin must not refer to this same slot.
  if (!slot || !Release(slot) || !origin) return 0;
  return Append_Expanded(*origin, 1.0f, slot, 0) && slot->count > 0 ? 1 : 0;
}

void Clear_ExtrInfo_Slot(ExtrSlot* slot) { Release(slot); }

int Copy_ExtrInfo_Slot(const ExtrSlot* source, ExtrSlot* target, double x) {
  if (!target) return 0;
  if (source == target) {
    // In place: the copy of a list over itself is the list scaled.
    std::vector<int> list;
    if (!List_Of(target, &list)) return 0;
    for (int i : list) target->owner->pool[i].factor *= static_cast<float>(x);
    return 1;
  }
  // The target is emptied before the source is looked at, so a null source returns 0 and leaves an
  // empty list.
  if (!Release(target) || !source) return 0;
  return Append_Slot_Entries(source, static_cast<float>(x), target, 0) ? 1 : 0;
}

int Append_ExtrInfo_Slot(const ExtrSlot* source, ExtrSlot* target, double x) {
  if (!source || !target || !target->owner) return 0;
  return Append_Slot_Entries(source, static_cast<float>(x), target, 0) ? 1 : 0;
}

int Add_Tree_Origin(const Nachweis* verification, const Extremierung* set, const Lastkollektiv* collective,
                    const LastkollektivGruppe* group, int number1, int number2, uint32_t flags, ExtrSlot* slot) {
  if (!slot || !slot->owner) return 0;
  return Append_Tree(verification, set, collective, group, number1, number2, flags, 1.0f, slot) ? 1 : 0;
}

int Add_Lastkollektiv_Origins(const Lastkollektiv* collective, ExtrSlot* slot, double x) {
  if (!collective || !slot || !slot->owner) return 0;
  return Append_Lk_Entries(collective, static_cast<float>(x), slot) ? 1 : 0;
}

// --- Object references ------------------------------------------------------

namespace {

// The kind of record behind an object pointer, kept so that reading can compare it with what an
// entry's flags claim.
enum Ref_Tag : int { kTagNone = 0, kTagAction, kTagLastfall, kTagNachweis, kTagSet, kTagCollective, kTagGroup };

int Tag_Of_Kind(uint32_t flags) {
  if (flags & kOrigin_Nachweis) return kTagNachweis;
  if (flags & kOrigin_Extremierung) return kTagSet;
  if (flags & kOrigin_Gruppe) return kTagGroup;
  // Both flags stand for a pointer to the same type of record, a collective, and so share one tag.
  if (flags & (kOrigin_Lk_Header | kOrigin_Lastkollektiv)) return kTagCollective;
  if (flags & kOrigin_Lastfall) return kTagLastfall;
  if (flags & kOrigin_Einwirkung) return kTagAction;
  return kTagNone;
}

}  // namespace

// Numbers the records that entries may point at. A record's number is its position in items, which
// follows from the order of adding, and index finds it by address. Changing the order in which the
// methods below add records changes the numbers, so files written before would no longer match.
struct Extr_Refs {
  struct Item {
    const void* object;
    int tag;
    int id;
  };
  std::vector<Item> items;
  std::unordered_map<const void*, int> index;

  void Add(const void* object, int tag, int id) {
    // The first visit wins: a load case reached again through a collective keeps its number.
    if (!object || index.count(object)) return;
    index.emplace(object, static_cast<int>(items.size()));
    items.push_back({object, tag, id});
  }
  void Add_Action(const Einwirkung* action, int depth) {
    // Load cases may hold a nested action with load cases of its own. The depth limit ends the
    // descent at level 8, also when a nesting leads back to itself.
    if (!action || depth > 8) return;
    Add(action, kTagAction, action->head.id);
    for (int i = 0; i < Count_Lastfaelle_Of_Einwirkung(action); ++i) {
      const Lastfall* lf = Get_Lastfall(action, i);
      if (!lf) continue;
      Add(lf, kTagLastfall, lf->head.id);
      Add_Action(lf->nested, depth + 1);
    }
  }
  void Add_Set(const Extremierung* set, int depth) {
    if (!set || depth > 64) return;
    Add(set, kTagSet, set->head.id);
    for (int i = 0; i < Count_Unterextremierungen(set); ++i) Add_Set(Get_Unterextremierung(set, i), depth + 1);
  }
  void Add_Collective(const Lastkollektiv* lk) {
    if (lk) Add(lk, kTagCollective, lk->head.id);
  }
  void Add_Target(int kind, void* target) {
    if (kind == kLastkollektiv_Einwirkung) Add_Action(static_cast<const Einwirkung*>(target), 0);
    if (kind != kLastkollektiv_Lastfall || !target) return;
    // The entry's kind alone tells which type the untyped target has, so the cast depends on the
    // test above.
    const auto* lf = static_cast<const Lastfall*>(target);
    Add(lf, kTagLastfall, lf->head.id);
    Add_Action(lf->nested, 1);
  }
  void Add_Set_Entries(const Extremierung* set, int depth) {
    if (!set || depth > 64) return;
    for (int i = 0; i < Count_Extremierung_Entries(set); ++i) {
      const Extremierung_Entry* e = Get_Extremierung_Entry(set, i);
      Add_Target(e->kind, e->target);
    }
    for (int i = 0; i < Count_Unterextremierungen(set); ++i) Add_Set_Entries(Get_Unterextremierung(set, i), depth + 1);
  }
  void Add_Collective_Entries(const Lastkollektiv* lk) {
    for (int i = 0; i < Count_Lastkollektiv_Entries(lk); ++i) {
      const Lastkollektiv_Entry* e = Get_Lastkollektiv_Entry(lk, i);
      Add_Target(e->kind, e->target);
    }
  }
  // The verification's records; with entries also what they name.
  void Add_Nachweis(const Nachweis* v, bool entries) {
    if (!v) return;
    Add(v, kTagNachweis, v->head.id);
    for (int j = 0; j < Count_Extremierungen(v); ++j) {
      Add_Set(Get_Extremierung(v, j), 0);
      if (entries) Add_Set_Entries(Get_Extremierung(v, j), 0);
    }
    for (int j = 0; j < Count_Lastkollektive(v); ++j) {
      Add_Collective(Get_Lastkollektiv(v, j));
      if (entries) Add_Collective_Entries(Get_Lastkollektiv(v, j));
    }
    for (int j = 0; j < Count_LastkollektivGruppen(v); ++j) {
      LastkollektivGruppe* g = Get_LastkollektivGruppe(v, j);
      if (!g) continue;
      Add(g, kTagGroup, g->head.id);
      // The set goes in before the group's collectives; a group without a set is fine, as Add_Set
      // ignores null.
      Add_Set(g->set, 0);
      const int n = Count_Gruppe_Lastkollektive_Present(g);
      for (int k = 0; k < n; ++k) {
        Add_Collective(Get_Gruppe_Lastkollektiv(g, k));
        if (entries) Add_Collective_Entries(Get_Gruppe_Lastkollektiv(g, k));
      }
    }
  }
};

Extr_Refs* Make_Extr_Refs(const Nachweise* tree, const Einwirkungen* actions) {
  auto* refs = new (std::nothrow) Extr_Refs;
  if (!refs) return nullptr;
  if (actions) {
    // Actions with their load cases get the lowest numbers, then the sum action, then the
    // verifications. The verifications are added without the targets of their entries.
    for (int i = 0; i < Count_Einwirkungen(actions); ++i) refs->Add_Action(Get_Einwirkung(actions, i), 0);
    refs->Add_Action(actions->sum, 0);
  }
  for (int i = 0; i < Count_Nachweise(tree); ++i) refs->Add_Nachweis(Get_Nachweis(tree, i), false);
  return refs;
}

Extr_Refs* Make_Nachweis_Refs(const Nachweis* verification) {
  auto* refs = new (std::nothrow) Extr_Refs;
  // No actions container is given here, so the actions and load cases are gathered from the
  // entries of the verification's sets and collectives.
  if (refs) refs->Add_Nachweis(verification, true);
  return refs;
}

void Free_Extr_Refs(Extr_Refs* refs) { delete refs; }

// --- Scratch form -----------------------------------------------------------

namespace {

// Writes the low byte first by shifting, so the file does not depend on the machine's byte order:
// 0x01020304 becomes 04 03 02 01.
bool Put(FILE* f, uint32_t w) {
  unsigned char b[4] = {static_cast<unsigned char>(w), static_cast<unsigned char>(w >> 8),
                        static_cast<unsigned char>(w >> 16), static_cast<unsigned char>(w >> 24)};
  return std::fwrite(b, 1, 4, f) == 4;
}
bool Put_Int(FILE* f, int32_t v) { return Put(f, static_cast<uint32_t>(v)); }
bool Put_Float(FILE* f, float v) {
  uint32_t w;
  // Copies the bit pattern, so a factor comes back exactly as it was stored.
  std::memcpy(&w, &v, 4);
  return Put(f, w);
}
bool Get(FILE* f, uint32_t* w) {
  unsigned char b[4];
  if (std::fread(b, 1, 4, f) != 4) return false;
  *w = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
       static_cast<uint32_t>(b[3]) << 24;
  return true;
}
bool Get_Int(FILE* f, int32_t* v) {
  uint32_t w;
  if (!Get(f, &w)) return false;
  *v = static_cast<int32_t>(w);
  return true;
}
bool Get_Float(FILE* f, float* v) {
  uint32_t w;
  if (!Get(f, &w)) return false;
  std::memcpy(v, &w, 4);
  return true;
}

// Each list of the stored slots runs inside the pool, ends at its last
// entry and shares no entry with another list.
bool Lists_Sound(const std::vector<ExtrSlot>& slots, const std::vector<ExtrOrigin>& pool) {
  std::vector<char> used(pool.size(), 0);
  const int m = static_cast<int>(pool.size());
  for (const ExtrSlot& s : slots) {
    if (s.count < 0) return false;
    if (s.count == 0) {
      // An empty list must have both ends at -1, the form Empty gives it.
      if (s.first != -1 || s.last != -1) return false;
      continue;
    }
    int index = s.first;
    int previous = -1;
    for (int n = 0; n < s.count; ++n) {
      // The used marks catch an entry shared by two lists and equally a chain that loops. The free
      // list is checked along with the others, since it is the last slot.
      if (index < 0 || index >= m || used[static_cast<size_t>(index)]) return false;
      used[static_cast<size_t>(index)] = 1;
      previous = index;
      index = pool[static_cast<size_t>(index)].next;
    }
    if (previous != s.last) return false;
  }
  return true;
}

}  // namespace

int Write_ExtrInfo(FILE* file, const ExtrInfo* info, const Extr_Refs* refs) {
  if (!file || !info || !info->slots) return 0;
  // The file holds the slot count, four words per slot (the last one 0 in place of the owner
  // pointer), the pool size and six words per entry. With 13 slots and 20 entries that is 1 + 52 +
  // 1 + 120 = 174 words, or 696 bytes.
  const int n = Slot_Total(info);
  if (!Put_Int(file, n)) return 0;
  for (int i = 0; i < n; ++i) {
    const ExtrSlot& s = info->slots[i];
    if (!Put_Int(file, s.count) || !Put_Int(file, s.first) || !Put_Int(file, s.last) || !Put_Int(file, 0))
      return 0;
  }
  if (!Put_Int(file, info->pool_size)) return 0;
  // Free entries may still name records released since: their objects are
  // not written.
  std::vector<char> used(static_cast<size_t>(info->pool_size), 0);
  std::vector<int> list;
  // Stops before the free list, so that its entries stay unmarked.
  for (int i = 0; i + 1 < n; ++i) {
    if (!List_Of(&info->slots[i], &list)) return 0;
    for (int j : list) used[static_cast<size_t>(j)] = 1;
  }
  for (int i = 0; i < info->pool_size; ++i) {
    const ExtrOrigin& e = info->pool[i];
    int number = -1;
    int id = 0;
    if (e.object && used[static_cast<size_t>(i)]) {
      if (!refs) return 0;
      const auto it = refs->index.find(e.object);
      // An entry in a list whose object has no number makes the whole write fail; with -1 it would
      // come back without its object.
      if (it == refs->index.end()) return 0;
      number = it->second;
      id = refs->items[static_cast<size_t>(number)].id;
    }
    if (!Put(file, e.flags) || !Put_Float(file, e.factor) || !Put_Float(file, e.second) || !Put_Int(file, number) ||
        !Put_Int(file, id) || !Put_Int(file, e.next))
      return 0;
  }
  return 1;
}

int Read_ExtrInfo(FILE* file, ExtrInfo* info, const Extr_Refs* refs) {
  // The record must already be set up with the dimensions it was written with, as only the total
  // number of slots is compared. Everything is read and checked in local vectors first, and after
  // a failure the record is empty but usable.
  if (!Reset_ExtrInfo(info)) return 0;
  const auto fail = [info] {
    Reset_ExtrInfo(info);
    return 0;
  };
  if (!file) return fail();
  int32_t n = 0;
  if (!Get_Int(file, &n) || n != Slot_Total(info)) return fail();
  std::vector<ExtrSlot> slots(static_cast<size_t>(n));
  for (ExtrSlot& s : slots) {
    int32_t owner = 0;
    if (!Get_Int(file, &s.count) || !Get_Int(file, &s.first) || !Get_Int(file, &s.last) || !Get_Int(file, &owner))
      return fail();
    s.owner = info;
  }
  int32_t m = 0;
  if (!Get_Int(file, &m) || m < 0 || m > (1 << 28)) return fail();
  // Grows entry by entry, so a wrong count in the file ends at the end of the data instead of
  // reserving memory for it.
  std::vector<ExtrOrigin> pool;
  for (int32_t i = 0; i < m; ++i) {
    ExtrOrigin e{};
    int32_t number = 0;
    int32_t id = 0;
    if (!Get(file, &e.flags) || !Get_Float(file, &e.factor) || !Get_Float(file, &e.second) ||
        !Get_Int(file, &number) || !Get_Int(file, &id) || !Get_Int(file, &e.next))
      return fail();
    if (number >= 0) {
      if (!refs || number >= static_cast<int32_t>(refs->items.size())) return fail();
      const Extr_Refs::Item& item = refs->items[static_cast<size_t>(number)];
      const int tag = Tag_Of_Kind(e.flags);
      // The number alone could hit a different record if the tree has changed since writing, so
      // the id and, where the flags name a kind, the tag have to agree too.
      if (item.id != id || (tag != kTagNone && tag != item.tag)) return fail();
      e.object = item.object;
    } else if (number != -1) {
      return fail();
    }
    pool.push_back(e);
  }
  if (!Lists_Sound(slots, pool)) return fail();
  // A pool that is already larger keeps its size; the entries from m on become free further down.
  if (info->pool_size < m) {
    if (!Extrinfo_Reserve(info, m)) return fail();
    info->pool_size = m;
  }
  if (m > 0) std::memcpy(info->pool, pool.data(), sizeof(ExtrOrigin) * static_cast<size_t>(m));
  std::memcpy(info->slots, slots.data(), sizeof(ExtrSlot) * slots.size());
  info->longest = 0;
  // The maximum is not in the file and is found again from the lists, leaving out the free list.
  for (int i = 0; i + 1 < n; ++i)
    if (info->slots[i].count > info->longest) info->longest = info->slots[i].count;
  // The stored slots have replaced the free list made by the reset, so the surplus entries must be
  // added to it: with 120 stored entries and a pool of 220, entries 120 to 219 go behind the
  // stored free ones.
  Chain_Free(info, m, info->pool_size);
  return 1;
}

int Write_ExtrInfo(FILE* file, const ExtrInfo* info) {
  // The numbers come from the current trees, so reading succeeds only while these hold the same
  // records in the same order.
  Extr_Refs* refs = Make_Extr_Refs(Current_Nachweise(), Current_Einwirkungen());
  const int r = refs ? Write_ExtrInfo(file, info, refs) : 0;
  Free_Extr_Refs(refs);
  return r;
}

int Read_ExtrInfo(FILE* file, ExtrInfo* info) {
  Extr_Refs* refs = Make_Extr_Refs(Current_Nachweise(), Current_Einwirkungen());
  // Without a table the record is still reset, so a failure leaves it empty here too.
  const int r = refs ? Read_ExtrInfo(file, info, refs) : (Reset_ExtrInfo(info), 0);
  Free_Extr_Refs(refs);
  return r;
}

// --- Labels -----------------------------------------------------------------

namespace {

// "%.3f" without trailing zeros and point.
std::string Extrinfo_Number(float v) {
  char text[64];
  // 1.350 becomes 1.35 and 100.000 becomes 100: the zeros are stripped only as far as the decimal
  // point, which then goes as well.
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// The cast needs every header record to begin with its VUKParam.
int Header_Number(const void* object) { return object ? static_cast<const VUKParam*>(object)->number : 0; }

bool Is_Header(uint32_t flags) {
  return (flags & (kOrigin_Nachweis | kOrigin_Extremierung | kOrigin_Gruppe | kOrigin_Lk_Header)) != 0;
}

std::string Term_Name(const ExtrOrigin& e) {
  if (!e.object) return "??";
  if (e.flags & kOrigin_Lastfall) {
    const int n = static_cast<const Lastfall*>(e.object)->head.number;
    // Numbers above kImperfektionBase are shown relative to it: base + 3 gives Ip3, while the base
    // itself still gives an Lf name.
    return n > kImperfektionBase ? "Ip" + std::to_string(n - kImperfektionBase) : "Lf" + std::to_string(n);
  }
  if (e.flags & kOrigin_Einwirkung) return "Ew" + std::to_string(static_cast<const Einwirkung*>(e.object)->head.number);
  if (e.flags & kOrigin_Lastkollektiv)
    return "Lk" + std::to_string(static_cast<const Lastkollektiv*>(e.object)->head.number);
  return "??";
}

std::string State_Text(float factor, float second, const char* const* names) {
  // In set and group headers the two floats are no factors but a component index and a min/max
  // switch: 2 and 1 give "[max " followed by names[2]. The names array must reach that far.
  const int component = static_cast<int>(factor + 0.5f);
  return std::string("[") + (static_cast<int>(second + 0.5f) != 0 ? "max" : "min") + " " +
         (names[component] ? names[component] : "") + "]";
}

// The label into out (at most `limit` characters, cut with "..."); false for
// a broken list.
bool Build_Label(const ExtrSlot* slot, int flags, const char* const* names, int limit, std::string* out) {
  out->clear();
  std::vector<int> list;
  if (!List_Of(slot, &list)) return false;
  flags &= 0xFF;
  // Without names the component text has to be switched off, since State_Text indexes the array
  // unconditionally.
  if (!names) flags &= ~kLabel_Component;
  const ExtrOrigin* pool = slot->count ? slot->owner->pool : nullptr;
  std::vector<std::string> pieces;
  bool term_before = false;
  for (size_t i = 0; i < list.size(); ++i) {
    const ExtrOrigin& e = pool[list[i]];
    if (Is_Header(e.flags)) {
      // A header restarts the sum, so the term that follows it gets no plus sign.
      term_before = false;
      std::string piece;
      if (e.flags & kOrigin_Nachweis) {
        if (!(flags & kLabel_No_Nachweis)) piece = "Nw" + std::to_string(Header_Number(e.object)) + ":";
      } else if (e.flags & kOrigin_Extremierung) {
        if (!(flags & kLabel_No_Extremierung)) {
          char path[200] = "";
          Format_Extremierung_Path(path, sizeof path, static_cast<const Extremierung*>(e.object));
          piece = std::string("Ex") + path;
          if (flags & kLabel_Component) piece += State_Text(e.factor, e.second, names);
          piece += ":";
        }
      } else if (e.flags & kOrigin_Gruppe) {
        if (!(flags & kLabel_No_Gruppe)) {
          piece = "Gr" + std::to_string(Header_Number(e.object));
          // A negative second value marks the first one as a zero-based index, printed from 1: 2
          // gives "[3]".
          if (e.second < 0.0f)
            piece += "[" + std::to_string(static_cast<int>(e.factor + 0.5f) + 1) + "]";
          else if (flags & kLabel_Component)
            piece += State_Text(e.factor, e.second, names);
          piece += ":";
        }
      } else if (!(flags & kLabel_No_Lastkollektiv)) {
        piece = "Lk" + std::to_string(Header_Number(e.object)) + ":";
      }
      if (!piece.empty()) pieces.push_back(piece);
      continue;
    }
    // A term with second value 0 is left out and does not count as a preceding term, so no stray
    // plus sign appears.
    if (e.second == 0.0f) continue;
    std::string term = term_before ? "+" : "";
    const bool with_second = e.second != 1.0f;
    const bool with_factor = e.factor != 1.0f;
    if (with_second) term += Extrinfo_Number(e.second) + "*";
    if (with_factor) term += Extrinfo_Number(e.factor) + "*";
    size_t j = i + 1;
    // Neighbours with equal factors share one bracket: Lf1 and Lf2 with 1.5 and then Lf3 with 1
    // give "1.5*(Lf1+Lf2)+Lf3". Terms whose values are both 1 have nothing to factor out and stay
    // single.
    if (with_second || with_factor) {
      while (j < list.size()) {
        const ExtrOrigin& next = pool[list[j]];
        if (Is_Header(next.flags) || next.factor != e.factor || next.second != e.second) break;
        ++j;
      }
    }
    if (j > i + 1) {
      term += "(" + Term_Name(e);
      for (size_t k = i + 1; k < j; ++k) term += "+" + Term_Name(pool[list[k]]);
      term += ")";
      // The loop's own increment then moves on to the first term behind the bracket.
      i = j - 1;
    } else {
      term += Term_Name(e);
    }
    pieces.push_back(term);
    term_before = true;
  }
  for (const std::string& piece : pieces) {
    if (static_cast<int>(out->size() + piece.size()) > limit) {
      // The piece that does not fit is dropped whole and room is made for the dots: with limit 10,
      // "Nw12:Lf3" followed by "+Lf4" becomes "Nw12:Lf...". Below a limit of 3 only as many dots
      // are written as fit.
      const int keep = limit - 3 > 0 ? limit - 3 : 0;
      if (static_cast<int>(out->size()) > keep) out->resize(static_cast<size_t>(keep));
      *out += std::string("...").substr(0, static_cast<size_t>(limit - static_cast<int>(out->size())));
      break;
    }
    *out += piece;
  }
  return true;
}

bool Write_Text(FILE* f, const std::string& s) { return s.empty() || std::fwrite(s.data(), 1, s.size(), f) == s.size(); }

}  // namespace

int Format_ExtrInfo_Label_Text(char* buffer, int size, const ExtrSlot* slot, int flags, const char* const* names) {
  if (!buffer || size < 1) return -1;
  buffer[0] = '\0';
  std::string label;
  // One character of the buffer is kept for the terminator, which std::string::copy does not
  // write.
  if (!slot || !Build_Label(slot, flags, names, size - 1, &label)) return -1;
  label.copy(buffer, label.size());
  buffer[label.size()] = '\0';
  return static_cast<int>(label.size());
}

int Format_ExtrInfo_Label(FILE* file, const ExtrSlot* slot, int flags, const char* lead, int first_width,
                          const char* continuation, int continuation_width, char fill,
                          const char* const* names) {
  std::string label;
  if (!file || !slot || !Build_Label(slot, flags, names, 999, &label)) return 0;
  // An empty label counts as success and writes nothing, not even the lead.
  if (label.empty()) return 1;
  const std::string next_line = std::string("\n") + (continuation ? continuation : "");
  bool ok = !lead || Write_Text(file, lead);
  int width = first_width;
  // No room behind the lead, so the label starts on a continuation line; if that has no width
  // either, the lead is all that is written.
  if (width <= 0) {
    if (continuation_width <= 0) return ok ? 1 : 0;
    ok = ok && Write_Text(file, next_line);
    width = continuation_width;
  }
  std::string rest = label;
  while (static_cast<int>(rest.size()) > width) {
    // Breaks in front of the last plus sign that lies within the width: "Lf1+Lf2+Lf3+Lf4" at width
    // 10 gives "Lf1+Lf2", and the next line starts with "+Lf3". A plus at position 0 must not
    // count, as the cut would then be empty and the loop would not end; such a line is cut hard at
    // the width.
    const size_t plus = rest.rfind('+', static_cast<size_t>(width - 1));
    const bool at_plus = plus != std::string::npos && plus != 0;
    const size_t cut = at_plus ? plus : static_cast<size_t>(width);
    std::string line = rest.substr(0, cut);
    // Pads a line broken early up to the full width, 3 characters in the example above; the last
    // line is not padded.
    if (at_plus && fill) line.append(static_cast<size_t>(width) - cut, fill);
    ok = ok && Write_Text(file, line);
    rest.erase(0, cut);
    // Without a continuation width the rest of the label is dropped, and this still counts as
    // success.
    if (continuation_width <= 0) return ok ? 1 : 0;
    ok = ok && Write_Text(file, next_line);
    width = continuation_width;
  }
  ok = ok && Write_Text(file, rest);
  return ok && !std::ferror(file) ? 1 : 0;
}
