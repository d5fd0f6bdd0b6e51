/*
 * Keeps untyped pointers in one heap block that grows on demand. Set and Insert make room through
 * Grow_To_Fit, which leaves the allocation to Resize_Block. The array owns its block but not the
 * items: clearing, shrinking, replacing or removing frees none of them. Slots from count up to the
 * capacity are kept NULL, so storing past the end leaves NULL gaps, and sorting moves such gaps to
 * the end.
 */
#include "vuklib/ptrarr.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "itools/ombu.h"
#include "platform/vukstate.h"

namespace {

constexpr const char* kFile = "vuklib/ptrarr";
constexpr int kGrowth = 10;

// qsort has no context argument, so the item comparator travels through here.
struct PtrArrState {
  PtrArr_Item_Compare sort_compare = nullptr;
  void Reset() { *this = PtrArrState{}; }
} g_ptrarr_state;

// Registered during start-up, so that a state reset also drops the comparator.
const int kPtrarrRegistered = Register_State_Reset([] { g_ptrarr_state.Reset(); });

// Puts the previous comparator back when a sort ends, however it ends.
class SortCompareGuard {
 public:
  // Saving the old value allows nesting: if a comparator sorts another array, the outer sort gets
  // its own comparator back afterwards.
  explicit SortCompareGuard(PtrArr_Item_Compare compare) : saved_(g_ptrarr_state.sort_compare) {
    g_ptrarr_state.sort_compare = compare;
  }
  ~SortCompareGuard() { g_ptrarr_state.sort_compare = saved_; }
  SortCompareGuard(const SortCompareGuard&) = delete;
  SortCompareGuard& operator=(const SortCompareGuard&) = delete;

 private:
  PtrArr_Item_Compare saved_;
};

int Compare_Slots(const void* a, const void* b) {
  // qsort passes the addresses of two slots, so one step of indirection gives the items. NULL
  // counts as larger than any item and goes to the end; the caller's comparator is not called with
  // NULL.
  const void* item_a = *static_cast<void* const*>(a);
  const void* item_b = *static_cast<void* const*>(b);
  if (!item_a) return item_b ? 1 : 0;
  if (!item_b) return -1;
  return g_ptrarr_state.sort_compare(item_a, item_b);
}

// Widened before multiplying, so the product is not computed in int.
size_t Slot_Bytes(int slots) { return static_cast<size_t>(slots) * sizeof(void*); }

// Resizes the block to exactly capacity (> 0) slots, NULL in the new ones.
// 0 when memory runs out; the array is then unchanged.
int Resize_Block(PtrArr* array, int capacity) {
  void* block = array->items ? Mem_Realloc(kFile, __LINE__, "null", array->items, Slot_Bytes(capacity))
                             : Mem_Alloc(kFile, __LINE__, "null", Slot_Bytes(capacity));
  if (!block) return 0;
  auto** items = static_cast<void**>(block);
  if (capacity > array->capacity) {
    // Only the added slots are cleared: from 10 to 20 these are slots 10 to 19.
    std::memset(items + array->capacity, 0, Slot_Bytes(capacity - array->capacity));
  }
  array->items = items;
  array->capacity = capacity;
  // Shrinking cuts off the items at the end without freeing them.
  if (array->count > capacity) array->count = capacity;
  return 1;
}

// Makes room for slot `needed` (an index or a count that must fit): the new
// capacity is the larger of needed + 1 and the old capacity + 10.
int Grow_To_Fit(PtrArr* array, int needed) {
  if (needed < array->capacity) return 1;
  // Keeps both needed + 1 and capacity + 10 within int.
  if (needed >= INT_MAX - kGrowth || array->capacity >= INT_MAX - kGrowth) return 0;
  // With capacity 10, index 10 gives 20 slots (11 would do), while index 50 gives 51.
  int capacity = needed + 1;
  if (array->capacity + kGrowth > capacity) capacity = array->capacity + kGrowth;
  return Resize_Block(array, capacity);
}

void Store_Index(int* index, int value) {
  if (index) *index = value;
}

}  // namespace

PtrArr* PtrArr_Create(int capacity) {
  auto* array = static_cast<PtrArr*>(Mem_Alloc(kFile, __LINE__, "null", sizeof(PtrArr)));
  if (!array) return nullptr;
  if (!PtrArr_Init(array, capacity)) {
    Mem_Free(kFile, __LINE__, "null", array);
    return nullptr;
  }
  return array;
}

// Treats the array as raw memory and does not free an earlier block, so one in use must be cleared
// first. Capacity 0 or less succeeds without a block; the first stored item allocates it.
int PtrArr_Init(PtrArr* array, int capacity) {
  (void)kPtrarrRegistered;
  if (!array) return 0;
  *array = PtrArr{nullptr, 0, 0};
  if (capacity <= 0) return 1;
  return Resize_Block(array, capacity);
}

void PtrArr_Clear(PtrArr* array) {
  if (!array) return;
  if (array->items) Mem_Free(kFile, __LINE__, "null", array->items);
  *array = PtrArr{nullptr, 0, 0};
}

// Frees the PtrArr itself too, so it is meant for arrays from PtrArr_Create; one that lives inside
// another object is emptied with PtrArr_Clear.
void PtrArr_Destroy(PtrArr* array) {
  if (!array) return;
  PtrArr_Clear(array);
  Mem_Free(kFile, __LINE__, "null", array);
}

int PtrArr_Set_Capacity(PtrArr* array, int capacity) {
  if (!array) return 0;
  if (capacity <= 0) {
    PtrArr_Clear(array);
    return 1;
  }
  if (capacity == array->capacity) return 1;
  return Resize_Block(array, capacity);
}

int PtrArr_Count(const PtrArr* array) { return array ? array->count : 0; }

int PtrArr_Capacity(const PtrArr* array) { return array ? array->capacity : 0; }

void* PtrArr_Get(const PtrArr* array, int index) {
  if (!array || index < 0 || index >= array->count) return nullptr;
  return array->items[index];
}

// Returns the item that was replaced. NULL is therefore ambiguous: the slot was empty, it lay past
// the end, or the call failed.
void* PtrArr_Set(PtrArr* array, int index, void* item) {
  if (!array || index < 0) return nullptr;
  if (!Grow_To_Fit(array, index)) return nullptr;
  void* replaced = nullptr;
  if (index < array->count) {
    replaced = array->items[index];
  } else {
    // With count 3, storing at index 7 makes the count 8 and leaves slots 3 to 6 NULL.
    array->count = index + 1;
  }
  array->items[index] = item;
  return replaced;
}

// Returns the item on success, so inserting a NULL item cannot be told from a failure.
void* PtrArr_Insert(PtrArr* array, int index, void* item) {
  if (!array || index < 0) return nullptr;
  if (index >= array->count) {
    // Room is made first, so the PtrArr_Set that follows cannot fail.
    if (!Grow_To_Fit(array, index)) return nullptr;
    PtrArr_Set(array, index, item);
    return item;
  }
  if (!Grow_To_Fit(array, array->count)) return nullptr;
  // The ranges overlap, hence memmove. Inserting at index 2 of 5 items shifts three of them up by
  // one.
  std::memmove(array->items + index + 1, array->items + index, Slot_Bytes(array->count - index));
  array->items[index] = item;
  ++array->count;
  return item;
}

void* PtrArr_Remove(PtrArr* array, int index) {
  if (!array || index < 0 || index >= array->count) return nullptr;
  void* removed = array->items[index];
  std::memmove(array->items + index, array->items + index + 1, Slot_Bytes(array->count - index - 1));
  --array->count;
  // The last slot still holds its old pointer after the shift; clearing it keeps the free slots
  // NULL.
  array->items[array->count] = nullptr;
  return removed;
}

PtrArr* PtrArr_Sort(PtrArr* array, PtrArr_Item_Compare compare) {
  if (!array || !compare || array->count < 2) return array;
  SortCompareGuard guard(compare);
  // qsort does not promise to keep the order of equal items.
  std::qsort(array->items, static_cast<size_t>(array->count), sizeof(void*), Compare_Slots);
  return array;
}

void* PtrArr_Find(const PtrArr* array, const void* key, PtrArr_Key_Compare compare, int* index) {
  int n = PtrArr_Count(array);
  if (compare) {
    for (int i = 0; i < n; ++i) {
      // The comparator gets two slot addresses, the item's first and the key's second, unlike the
      // one for PtrArr_Sort, which gets the items themselves. NULL items are passed on too.
      // Without a match the index becomes the count.
      if (compare(&array->items[i], &key) == 0) {
        Store_Index(index, i);
        return array->items[i];
      }
    }
  }
  Store_Index(index, n);
  return nullptr;
}

void* PtrArr_Find_If(const PtrArr* array, const void* context, PtrArr_Predicate predicate, int* index) {
  int n = PtrArr_Count(array);
  if (predicate) {
    for (int i = 0; i < n; ++i) {
      // The predicate gets the item itself, not the address of its slot, and may be given NULL.
      if (predicate(array->items[i], context)) {
        Store_Index(index, i);
        return array->items[i];
      }
    }
  }
  Store_Index(index, n);
  return nullptr;
}

// Needs the items in ascending order under compare. On a miss, index is the place where the key
// would have to be inserted to keep that order. Among equal items any one may be found.
void* PtrArr_Bsearch(const PtrArr* array, const void* key, PtrArr_Key_Compare compare, int* index) {
  int n = PtrArr_Count(array);
  if (n == 0 || !compare) {
    Store_Index(index, 0);
    return nullptr;
  }
  void** items = array->items;
  // The last item is tried first, so a key beyond the end is settled with one comparison.
  int c = compare(&items[n - 1], &key);
  if (c == 0) {
    Store_Index(index, n - 1);
    return items[n - 1];
  }
  if (c < 0) {
    Store_Index(index, n);
    return nullptr;
  }
  c = compare(&items[0], &key);
  if (c == 0) {
    Store_Index(index, 0);
    return items[0];
  }
  if (c > 0) {
    Store_Index(index, 0);
    return nullptr;
  }
  int low = 0;
  int high = n;
  // Items below low are smaller than the key, those from high on larger. For 10, 20, 30 and key
  // 25: middle 1 (20) sets low to 2, middle 2 (30) sets high to 2, and the miss reports index 2.
  while (low < high) {
    int middle = low + (high - low) / 2;
    c = compare(&items[middle], &key);
    if (c == 0) {
      Store_Index(index, middle);
      return items[middle];
    }
    if (c < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  Store_Index(index, low);
  return nullptr;
}
