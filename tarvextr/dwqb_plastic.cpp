/*
 * Builds a list with one line element for each shear entry that has a line, and sums areas, flow
 * resultants and moments over it. One pass over the groups counts the entries, a second fills the
 * array. If the resultants miss their unit targets, a correction is spread over the elements by
 * area and the totals are taken again. The caller keeps the list and may pass it back in for
 * reuse.
 */
#include "tarvextr/dwqb_plastic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tarvextr/dwqb.h"
#include "tarvextr/dwqb_steps.h"

namespace {

struct Plastic_Fill {
  DWQB_Line_Element_List* list;
  int count;
  bool failed;
};

int Plastic_Count_Entry(DWQB_Shear_Entry* e, DWQB_Tree_Node*, void* user) {
  if (e && e->line) ++static_cast<Plastic_Fill*>(user)->count;
  return 1;
}

int Plastic_Fill_Entry(DWQB_Shear_Entry* e, DWQB_Tree_Node*, void* user) {
  auto* f = static_cast<Plastic_Fill*>(user);
  if (!e || !e->line) return 1;
  // Guards the array, whose size comes from the earlier counting pass. A failed build is flagged
  // separately and does not advance count.
  if (f->count >= f->list->capacity) return 0;
  if (!Build_DWQB_Line_Element_Of(e, &f->list->elements[f->count])) {
    f->failed = true;
    return 0;
  }
  ++f->count;
  return 1;
}

// res holds pairs of y and z components, and each pair gives a moment about M. With dy = 2, dz = 1
// and a pair (3, 4) it adds 2·4 − 1·3 = 5.
void Plastic_Add(DWQB_Line_Element_List* L, const DWQB_Line_Element& el) {
  const double dy = el.y - L->yM, dz = el.z - L->zM;
  for (int k = 0; k < 6; ++k) L->sum_res[k] += el.res[k];
  for (int k = 0; k < 3; ++k) L->sum_moment[k] += dy * el.res[2 * k + 1] - dz * el.res[2 * k];
  L->sum_torsion += el.torsion_share + dy * el.qT_sin - dz * el.qT_cos;
  L->sum_area += el.A;
}

// Totals over the elements, a split element by its pieces.
void Plastic_Sum(DWQB_Line_Element_List* L) {
  std::fill(std::begin(L->sum_res), std::end(L->sum_res), 0.0);
  std::fill(std::begin(L->sum_moment), std::end(L->sum_moment), 0.0);
  L->sum_torsion = L->sum_area = 0;
  for (int i = 0; i < L->count; ++i) {
    const DWQB_Line_Element& el = L->elements[i];
    if (el.pieces && el.n_pieces > 0)
      for (int k = 0; k < el.n_pieces; ++k) Plastic_Add(L, el.pieces[k]);
    else
      Plastic_Add(L, el);
  }
}

void Plastic_Correct(DWQB_Line_Element& el, const double d[4]) {
  for (int k = 0; k < 4; ++k) el.res[k] += d[k] * el.A;
}

}  // namespace

void Free_DWQB_Line_Elements(DWQB_Line_Element_List* list) {
  if (!list) return;
  for (int i = 0; i < list->count; ++i) Free_DWQB_Line_Element_Pieces(&list->elements[i]);
  std::free(list->elements);
  std::free(list);
}

// Answers 0 without a slot, without memory or when an element cannot be built. In the last case
// the list stays in the slot with the elements made so far, but without new totals.
int Build_DWQB_Line_Elements(DWQB_Line_Element_List** slot, int min_capacity) {
  if (!slot) return 0;
  Plastic_Fill counter{nullptr, 0, false};
  DWQB_Iterator it{};
  it.shear_entry = Plastic_Count_Entry;
  it.user = &counter;
  Iterate_Groups(&it);
  const int capacity = std::max(counter.count, min_capacity);
  DWQB_Line_Element_List* L = *slot;
  if (L) {
    for (int i = 0; i < L->count; ++i) Free_DWQB_Line_Element_Pieces(&L->elements[i]);
    // The pieces are already released; with count at 0 the call to Free_DWQB_Line_Elements below
    // does not release them again.
    L->count = 0;
  }
  if (!L || L->capacity < capacity) {
    Free_DWQB_Line_Elements(L);
    *slot = nullptr;
    L = static_cast<DWQB_Line_Element_List*>(std::calloc(1, sizeof(DWQB_Line_Element_List)));
    if (!L) return 0;
    // At least one element is requested, since calloc may answer NULL for size 0, which would look
    // like a lack of memory.
    L->elements = static_cast<DWQB_Line_Element*>(
        std::calloc(static_cast<size_t>(std::max(capacity, 1)), sizeof(DWQB_Line_Element)));
    if (!L->elements) {
      std::free(L);
      return 0;
    }
    L->capacity = capacity;
    *slot = L;
  }
  Plastic_Fill fill{L, 0, false};
  it.shear_entry = Plastic_Fill_Entry;
  it.user = &fill;
  Iterate_Groups(&it);
  L->count = fill.count;
  if (fill.failed) return 0;
  const DWQB_Record& r = DWQB();
  L->n_cells = r.n_cells;
  L->yM = r.values.yM, L->zM = r.values.zM;
  Plastic_Sum(L);
  const double* s = L->sum_res;
  // The targets are 1, 0, 0, 1. If sum_res[0] is 0.98 and the area 50, each element gains 0.0004
  // per unit of area, together the missing 0.02.
  const double dev[4] = {1 - s[0], -s[1], -s[2], 1 - s[3]};
  const bool off = std::fabs(dev[0]) > 1e-5 || std::fabs(dev[1]) > 1e-5 || std::fabs(dev[2]) > 1e-5 ||
                   std::fabs(dev[3]) > 1e-5;
  if (L->sum_area > 0 && off) {
    const double d[4] = {dev[0] / L->sum_area, dev[1] / L->sum_area, dev[2] / L->sum_area, dev[3] / L->sum_area};
    for (int i = 0; i < L->count; ++i) {
      DWQB_Line_Element& el = L->elements[i];
      Plastic_Correct(el, d);
      // Plastic_Sum counts a split element by its pieces, so they need the correction as well as
      // the element.
      for (int k = 0; k < el.n_pieces && el.pieces; ++k) Plastic_Correct(el.pieces[k], d);
    }
    Plastic_Sum(L);
  }
  return 1;
}

int Sort_DWQB_Line_Elements(DWQB_Line_Element_List* list) {
  if (!list) return 0;
  // Stable, so elements with equal numbers keep the order in which they were built.
  std::stable_sort(list->elements, list->elements + list->count,
                   [](const DWQB_Line_Element& a, const DWQB_Line_Element& b) { return a.number < b.number; });
  return list->count;
}
