/*
 * Adds up the shear of a section's wall lines and measures how far the sum misses the applied
 * forces. A wall line may be split into pieces that are split again, so counting and lookup walk
 * the same tree by recursion and must agree on what a leaf is. Calc_DWQB_TSG_Result sizes the
 * record from the count, fetches each line by its running index and lets the steel library fill
 * its entry. The caller keeps the record between calls and hands it to Free_DWQB_TSG_Result at the
 * end.
 */
#include "tarvextr/steelcheck/tsg.h"

#include <algorithm>
#include <cstdlib>

#include "tarvextr/steelcheck/plastik.h"

namespace {

int Tsg_Item_Leaves(const DWQB_Line_Element& item) {
  return Count_TSG_Leaves(item.pieces, item.n_pieces);
}

bool Tsg_Has_Parts(const DWQB_Line_Element& item) {
  return item.pieces && item.n_pieces >= 2;
}

}  // namespace

int Count_TSG_Leaves(const DWQB_Line_Element* items, int count) {
  // A null or one-piece sub-list stands for the line itself, hence 1 and not 0; this also ends the
  // recursion with Tsg_Item_Leaves.
  if (!items || count < 2) return 1;
  int n = 0;
  for (int i = 0; i < count; ++i) n += Tsg_Item_Leaves(items[i]);
  return n;
}

int Count_TSG_Lines(const DWQB_Line_Element_List* list, int leaf) {
  if (!list || !list->elements) return 0;
  if (!leaf) return list->count;
  // The list itself is no item: an empty list has no leaves.
  int n = 0;
  for (int i = 0; i < list->count; ++i) n += Tsg_Item_Leaves(list->elements[i]);
  return n;
}

int Count_TSG_Lines_Ex(const DWQB_Line_Element_List* list, int leaf) {
  return Count_TSG_Lines(list, leaf);
}

const DWQB_Line_Element* Find_TSG_Leaf(const DWQB_Line_Element* item, int index, int* before) {
  if (before) *before = 0;
  if (!item || !Tsg_Has_Parts(*item) || index < 0) return item;
  int passed = 0;
  for (int i = 0; i < item->n_pieces; ++i) {
    const DWQB_Line_Element& sub = item->pieces[i];
    const int n = Tsg_Item_Leaves(sub);
    // With sub-parts of 1, 2 and 1 leaves, index 2 skips the first (index 1, passed 1) and
    // descends into the second, which reports inner 1, so *before becomes 2.
    if (index < n) {
      int inner = 0;
      const DWQB_Line_Element* found = Find_TSG_Leaf(&sub, index, &inner);
      if (before) *before = passed + inner;
      return found;
    }
    index -= n;
    passed += n;
  }
  return item;
}

const DWQB_Line_Element* Get_TSG_Line(const DWQB_Line_Element_List* list, int index, int leaf, int* top,
                                      int* sub) {
  if (top) *top = -1;
  if (sub) *sub = -1;
  if (!list || !list->elements || index < 0) return nullptr;
  if (!leaf) {
    if (index >= list->count) return nullptr;
    if (top) *top = index;
    return &list->elements[index];
  }
  for (int i = 0; i < list->count; ++i) {
    const DWQB_Line_Element& item = list->elements[i];
    const int n = Tsg_Item_Leaves(item);
    if (index < n) {
      if (top) *top = i;
      int before = 0;
      const DWQB_Line_Element* found = Find_TSG_Leaf(&item, index, &before);
      if (sub && Tsg_Has_Parts(item)) *sub = before;
      return found;
    }
    index -= n;
  }
  return nullptr;
}

const DWQB_Line_Element* Get_TSG_Line_Ex(const DWQB_Line_Element_List* list, int index, int leaf, int* top,
                                         int* sub) {
  return Get_TSG_Line(list, index, leaf, top, sub);
}

int Calc_TSG_Line_Shear(const double forces[8], const DWQB_Line_Element* line, double fy, TSG_Line* item) {
  return Calc_Stahl_Linie_Schub(forces, line, fy, item);
}

void Free_DWQB_TSG_Result(TSG_Result* result) {
  if (!result) return;
  std::free(result->items);
  std::free(result);
}

int Calc_DWQB_TSG_Result(const double forces[8], const DWQB_Line_Element_List* list, double fy,
                         TSG_Result** result, int min_capacity, int leaf) {
  if (!result) return 0;
  if (!forces || !list) return 0;
  const int count = Count_TSG_Lines(list, leaf);
  const int need = std::max(min_capacity, count);
  // The old pointer is read here, so the caller must start with null or with a record made by this
  // function.
  TSG_Result* r = *result;
  if (!r || r->capacity < need) {
    Free_DWQB_TSG_Result(r);
    *result = nullptr;
    r = static_cast<TSG_Result*>(std::calloc(1, sizeof(TSG_Result)));
    if (!r) return 0;
    // At least one entry is requested, because calloc of zero entries may return null and would
    // look like a lack of memory.
    r->items = static_cast<TSG_Line*>(std::calloc(static_cast<size_t>(std::max(need, 1)), sizeof(TSG_Line)));
    if (!r->items) {
      std::free(r);
      return 0;
    }
    r->capacity = need;
    *result = r;
  }
  r->model_word = list->n_cells;
  r->count = count;
  const double Vy = forces[1], Vz = forces[2];
  const double y0 = list->yM, z0 = list->zM;
  double umax = 0, sVy = 0, sVz = 0, sT = 0;
  for (int i = 0; i < count; ++i) {
    const DWQB_Line_Element* line = Get_TSG_Line(list, i, leaf, nullptr, nullptr);
    if (!line) return 0;
    TSG_Line& it = r->items[i];
    Calc_TSG_Line_Shear(forces, line, fy, &it);
    umax = std::max(umax, it.u);
    sVy += it.Vy;
    sVz += it.Vz;
    // Moment of the line's shear about (yM, zM) plus its own torsion: Vz 10 acting 3 beyond yM,
    // with Vy 0, adds 30 + T.
    sT += it.Vz * (it.y - y0) - it.Vy * (it.z - z0) + it.T;
  }
  r->umax = umax;
  r->rVy = sVy - Vy;
  r->rVz = sVz - Vz;
  r->zero = 0;
  r->rT = sT - (forces[3] + forces[6]);
  return 1;
}
