// Growable arrays of untyped pointers: the children of the actions container,
// the verification tree, the section chain and the cross-section model.
//
// A PtrArr owns only its slot block, never the items: whoever stores an item
// frees it. Slots from count to capacity - 1 are always NULL; slots below the
// count may hold NULL too. The array grows by at least ten slots at a time.
// Out of memory is reported by the results (NULL or 0), never by a half-changed
// array.
//
//   PtrArr_Create / PtrArr_Init          new array on the heap / in place
//   PtrArr_Clear / PtrArr_Destroy        free the slot block / and the record
//   PtrArr_Set_Capacity                  resize the slot block exactly
//   PtrArr_Count / PtrArr_Capacity       the two sizes
//   PtrArr_Get / PtrArr_Set              positional access (Set grows)
//   PtrArr_Insert / PtrArr_Remove        insertion and removal with shifting
//   PtrArr_Sort                          qsort with NULL items placed last
//   PtrArr_Find / PtrArr_Find_If         linear search by comparator / predicate
//   PtrArr_Bsearch                       binary search, also the insert position
#pragma once

struct PtrArr {
  void** items;  // the slots, NULL without a block
  int count;     // slots in use, 0 .. capacity
  int capacity;  // slots in the block
};

// Sorting comparator: gets two items (not their addresses); negative, 0 or
// positive as for qsort. NULL items never reach it.
using PtrArr_Item_Compare = int (*)(const void* a, const void* b);
// Search comparator in the form of bsearch comparators: the address of an item
// slot and the address of the key pointer; 0 for a match, negative when the
// item is smaller than the key.
using PtrArr_Key_Compare = int (*)(const void* item_address, const void* key_address);
// Search predicate: the item and the caller's context; non-zero for a match.
using PtrArr_Predicate = int (*)(const void* item, const void* context);

// A new array on the heap with count 0 and capacity slots, all NULL (no block
// for a capacity of 0 or less). NULL when memory runs out; nothing is left.
PtrArr* PtrArr_Create(int capacity);
// The same in place: 1, or 0 when the block cannot be had (array then empty).
int PtrArr_Init(PtrArr* array, int capacity);
// Frees the slot block (not the items); items NULL, count and capacity 0.
void PtrArr_Clear(PtrArr* array);
// PtrArr_Clear, then frees the record itself. NULL is ignored.
void PtrArr_Destroy(PtrArr* array);

// Capacity 0 or less frees the block (count 0), result 1. Otherwise resizes
// the block to exactly capacity slots, new ones NULL, and cuts the count to
// it: 1, or 0 when memory runs out (the array unchanged).
int PtrArr_Set_Capacity(PtrArr* array, int capacity);

// Number of slots in use; 0 for a NULL array.
int PtrArr_Count(const PtrArr* array);
// Number of slots in the block; 0 for a NULL array.
int PtrArr_Capacity(const PtrArr* array);

// The item at index; NULL for an index outside 0 .. count - 1.
void* PtrArr_Get(const PtrArr* array, int index);
// Stores item at index and returns the item it replaced (NULL for a slot at or
// beyond the count, after which the count is index + 1). Grows the array when
// index is at or beyond the capacity. NULL for a negative index or when growing
// fails; then nothing is stored.
void* PtrArr_Set(PtrArr* array, int index, void* item);
// Below the count: moves the items from index on one slot up (growing a full
// array) and stores item; at or beyond the count: as PtrArr_Set. Returns item
// when stored, NULL for a negative index or when growing failed.
void* PtrArr_Insert(PtrArr* array, int index, void* item);
// Removes and returns the item at index, moving the following items down; the
// freed last slot becomes NULL. NULL for an index outside 0 .. count - 1.
void* PtrArr_Remove(PtrArr* array, int index);

// Sorts the first count items ascending by compare, NULL items behind all
// others; fewer than two items are left alone. Returns array.
PtrArr* PtrArr_Sort(PtrArr* array, PtrArr_Item_Compare compare);
// The first item (from index 0) for which compare(&item, &key) is 0, its index
// stored in *index; else NULL and the count stored. index may be NULL.
void* PtrArr_Find(const PtrArr* array, const void* key, PtrArr_Key_Compare compare, int* index);
// The first item for which predicate(item, context) is non-zero, its index
// stored in *index; else NULL and the count stored. index may be NULL.
void* PtrArr_Find_If(const PtrArr* array, const void* context, PtrArr_Predicate predicate, int* index);
// Binary search in an array sorted ascending by compare (form as PtrArr_Find):
// the matching item with its index, or NULL with the index at which key would
// have to be inserted to keep the order. index may be NULL.
void* PtrArr_Bsearch(const PtrArr* array, const void* key, PtrArr_Key_Compare compare, int* index);
