/*
 * Checks the pointer array one behaviour per test, comparing slots, count and capacity with worked
 * values. The fixture gives each of its tests a fresh array without a block and twelve named
 * values, which Fill stores in order. The array holds just addresses, so items may live in the
 * fixture or on a test's stack, and clearing the block at the end does not touch them. The last
 * test needs no fixture, as it creates and destroys its own records on the heap.
 */
#include "vuklib/ptrarr.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace ptrarr_test {

// Sorting compares the name and searching the value, so a test fills in whichever one its function
// reads.
struct Named {
  const char* name;
  int value;
};

// Gets the items themselves and dereferences both, so it relies on PtrArr_Sort keeping NULL items
// away from it.
int By_Name(const void* a, const void* b) {
  return std::strcmp(static_cast<const Named*>(a)->name, static_cast<const Named*>(b)->name);
}

// Search comparator: both arguments are addresses of item pointers.
int By_Value_At(const void* item_address, const void* key_address) {
  const auto* item = *static_cast<const Named* const*>(item_address);
  const auto* key = *static_cast<const Named* const*>(key_address);
  // Subtracting the two comparisons gives -1, 0 or 1 without the overflow a plain difference could
  // have: item 10 against key 25 gives 0 - 1 = -1.
  return (item->value > key->value) - (item->value < key->value);
}

// A NULL slot counts as no match; without that check the predicate would dereference it.
int Value_Equals(const void* item, const void* context) {
  return item && static_cast<const Named*>(item)->value == *static_cast<const int*>(context);
}

// Every slot from count to capacity - 1 must be NULL.
void Expect_Tail_Null(const PtrArr& a, const char* row) {
  // Reads items directly, because PtrArr_Get returns NULL past the count whatever the slot holds.
  for (int i = a.count; i < a.capacity; ++i) EXPECT_EQ(a.items[i], nullptr) << row << " slot " << i;
}

class PtrArrTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(PtrArr_Init(&a_, 0), 1); }
  void TearDown() override { PtrArr_Clear(&a_); }

  // n must not exceed 12, the length of items_. In an array without a block the first store makes
  // 10 slots, so Fill(10) ends exactly full.
  void Fill(int n) {
    for (int i = 0; i < n; ++i) PtrArr_Set(&a_, i, &items_[i]);
  }

  PtrArr a_{};
  Named items_[12] = {{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}, {"e", 4},  {"f", 5},
                      {"g", 6}, {"h", 7}, {"i", 8}, {"j", 9}, {"k", 10}, {"l", 11}};
};

TEST_F(PtrArrTest, SetGrowsByTheLargerOfIndexPlusOneAndTenMore) {
  struct Row {
    const char* name;
    int start_capacity;
    int index;
    int capacity;  // max(index + 1, start_capacity + 10)
    int count;
  } rows[] = {
      {"empty, index 5", 0, 5, 10, 6},
      {"capacity 10, index 25", 10, 25, 26, 26},
      {"capacity 10, index 12", 10, 12, 20, 13},
      {"capacity 10, index 9 fits", 10, 9, 10, 10},
  };
  for (const Row& r : rows) {
    // Drops the block of the previous row, so each row grows from its own start capacity. With 10
    // slots, index 25 gives max(26, 20) = 26 and index 12 gives max(13, 20) = 20.
    PtrArr_Clear(&a_);
    ASSERT_EQ(PtrArr_Set_Capacity(&a_, r.start_capacity), 1) << r.name;
    // NULL means here that the slot was at or beyond the count, not that storing failed; the
    // checks below show that the item arrived.
    EXPECT_EQ(PtrArr_Set(&a_, r.index, &items_[0]), nullptr) << r.name;
    EXPECT_EQ(PtrArr_Capacity(&a_), r.capacity) << r.name;
    EXPECT_EQ(PtrArr_Count(&a_), r.count) << r.name;
    for (int i = 0; i < r.index; ++i) EXPECT_EQ(PtrArr_Get(&a_, i), nullptr) << r.name << " slot " << i;
    EXPECT_EQ(PtrArr_Get(&a_, r.index), &items_[0]) << r.name;
    Expect_Tail_Null(a_, r.name);
  }
}

TEST_F(PtrArrTest, SetReturnsTheReplacedItemAndKeepsTheCount) {
  Fill(3);
  EXPECT_EQ(PtrArr_Set(&a_, 1, &items_[9]), &items_[1]);
  EXPECT_EQ(PtrArr_Count(&a_), 3);
  EXPECT_EQ(PtrArr_Get(&a_, 1), &items_[9]);
}

TEST_F(PtrArrTest, SetRefusesIndicesThatCannotBeStored) {
  Fill(2);
  EXPECT_EQ(PtrArr_Set(&a_, -1, &items_[5]), nullptr);
  // Index + 1 would overflow the count: refused before any allocation.
  EXPECT_EQ(PtrArr_Set(&a_, INT_MAX, &items_[5]), nullptr);
  EXPECT_EQ(PtrArr_Insert(&a_, INT_MAX, &items_[5]), nullptr);
  // Count and capacity are as Fill left them, so none of the three refused calls changed the
  // array.
  EXPECT_EQ(PtrArr_Count(&a_), 2);
  EXPECT_EQ(PtrArr_Capacity(&a_), 10);
}

TEST_F(PtrArrTest, InsertIntoAFullArrayGrowsAndShiftsUp) {
  Fill(10);
  ASSERT_EQ(PtrArr_Capacity(&a_), 10);
  EXPECT_EQ(PtrArr_Insert(&a_, 0, &items_[11]), &items_[11]);
  EXPECT_EQ(PtrArr_Capacity(&a_), 20);
  EXPECT_EQ(PtrArr_Count(&a_), 11);
  EXPECT_EQ(PtrArr_Get(&a_, 0), &items_[11]);
  // The last old item ends up in slot 10, which exists only since the growth from 10 to 20.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(PtrArr_Get(&a_, i + 1), &items_[i]) << "old item " << i;
  Expect_Tail_Null(a_, "after insert");
}

TEST_F(PtrArrTest, InsertAtOrBeyondTheCountActsAsSet) {
  Fill(2);
  EXPECT_EQ(PtrArr_Insert(&a_, 2, &items_[7]), &items_[7]);
  // Index 5 with a count of 3 leaves slots 3 and 4 as NULL gaps and makes the count 6. Unlike
  // PtrArr_Set, the result is the stored item.
  EXPECT_EQ(PtrArr_Insert(&a_, 5, &items_[8]), &items_[8]);
  EXPECT_EQ(PtrArr_Count(&a_), 6);
  EXPECT_EQ(PtrArr_Get(&a_, 2), &items_[7]);
  EXPECT_EQ(PtrArr_Get(&a_, 3), nullptr);
  EXPECT_EQ(PtrArr_Get(&a_, 5), &items_[8]);
  EXPECT_EQ(PtrArr_Insert(&a_, -1, &items_[9]), nullptr);
}

TEST_F(PtrArrTest, RemoveShiftsDownAndNullsTheFreedSlot) {
  Fill(1);
  EXPECT_EQ(PtrArr_Remove(&a_, 0), &items_[0]);
  EXPECT_EQ(PtrArr_Count(&a_), 0);
  // The block outlives its last item, so the freed slot can still be read directly.
  EXPECT_EQ(a_.items[0], nullptr);

  Fill(4);
  EXPECT_EQ(PtrArr_Remove(&a_, 1), &items_[1]);
  EXPECT_EQ(PtrArr_Count(&a_), 3);
  EXPECT_EQ(PtrArr_Get(&a_, 1), &items_[2]);
  EXPECT_EQ(PtrArr_Get(&a_, 2), &items_[3]);
  Expect_Tail_Null(a_, "after remove");
  // Index 3 was valid before the removal but now equals the count.
  EXPECT_EQ(PtrArr_Remove(&a_, 3), nullptr);
  EXPECT_EQ(PtrArr_Remove(&a_, -1), nullptr);
  EXPECT_EQ(PtrArr_Count(&a_), 3);
}

TEST_F(PtrArrTest, GetIsRangeChecked) {
  Fill(3);
  EXPECT_EQ(PtrArr_Get(&a_, -1), nullptr);
  EXPECT_EQ(PtrArr_Get(&a_, 3), nullptr);  // inside the capacity, past the count
  EXPECT_EQ(PtrArr_Get(&a_, 2), &items_[2]);
  EXPECT_EQ(PtrArr_Get(nullptr, 0), nullptr);
  EXPECT_EQ(PtrArr_Count(nullptr), 0);
}

TEST_F(PtrArrTest, SortPlacesNullItemsLast) {
  Named a{"A", 0}, b{"B", 0}, c{"C", 0};
  PtrArr_Set(&a_, 0, &b);
  // A stored NULL still takes a slot: the count is 2 after this line.
  PtrArr_Set(&a_, 1, nullptr);
  PtrArr_Set(&a_, 2, &a);
  EXPECT_EQ(PtrArr_Sort(&a_, By_Name), &a_);
  EXPECT_EQ(PtrArr_Get(&a_, 0), &a);
  EXPECT_EQ(PtrArr_Get(&a_, 1), &b);
  EXPECT_EQ(PtrArr_Get(&a_, 2), nullptr);

  // Several NULLs among several items; the comparator never sees a NULL.
  PtrArr_Clear(&a_);
  void* mixed[] = {nullptr, &c, nullptr, &a, nullptr, &b};
  for (int i = 0; i < 6; ++i) PtrArr_Set(&a_, i, mixed[i]);
  PtrArr_Sort(&a_, By_Name);
  void* want[] = {&a, &b, &c, nullptr, nullptr, nullptr};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PtrArr_Get(&a_, i), want[i]) << "slot " << i;
}

TEST_F(PtrArrTest, BsearchFindsOrGivesTheInsertPosition) {
  Named sorted[5] = {{"", 10}, {"", 20}, {"", 30}, {"", 40}, {"", 50}};
  for (int i = 0; i < 5; ++i) PtrArr_Set(&a_, i, &sorted[i]);
  struct Row {
    const char* name;
    int key;
    int found;  // index of the match, -1 for none
    int index;
  } rows[] = {
      {"between 2nd and 3rd", 25, -1, 2}, {"above the last", 60, -1, 5}, {"below the first", 5, -1, 0},
      {"the first", 10, 0, 0},           {"the last", 50, 4, 4},       {"inner, left", 20, 1, 1},
      {"inner, middle", 30, 2, 2},       {"inner, right", 40, 3, 3},   {"between 4th and 5th", 45, -1, 4},
  };
  for (const Row& r : rows) {
    Named key{"", r.key};
    // The search cannot give -99, so an index left unwritten fails the check.
    int index = -99;
    // By_Value_At receives the address of the key pointer, not the key itself. Key 25 lies behind
    // 10 and 20 but before 30, hence insert position 2.
    void* got = PtrArr_Bsearch(&a_, &key, By_Value_At, &index);
    EXPECT_EQ(got, r.found < 0 ? nullptr : &sorted[r.found]) << r.name;
    EXPECT_EQ(index, r.index) << r.name;
  }
  PtrArr empty{};
  Named key{"", 1};
  int index = -99;
  EXPECT_EQ(PtrArr_Bsearch(&empty, &key, By_Value_At, &index), nullptr);
  EXPECT_EQ(index, 0);
}

TEST_F(PtrArrTest, LinearSearchesGiveTheFirstMatchOrTheCount) {
  Fill(5);
  PtrArr_Set(&a_, 4, &items_[2]);  // a second item with value 2
  Named key{"", 2};
  int index = -1;
  EXPECT_EQ(PtrArr_Find(&a_, &key, By_Value_At, &index), &items_[2]);
  EXPECT_EQ(index, 2);
  int wanted = 3;
  EXPECT_EQ(PtrArr_Find_If(&a_, &wanted, Value_Equals, &index), &items_[3]);
  EXPECT_EQ(index, 3);

  key.value = 99;
  wanted = 99;
  EXPECT_EQ(PtrArr_Find(&a_, &key, By_Value_At, &index), nullptr);
  EXPECT_EQ(index, 5);
  // Reset, because the 5 left by the search before would hide an index that was not written.
  index = -1;
  EXPECT_EQ(PtrArr_Find_If(&a_, &wanted, Value_Equals, &index), nullptr);
  EXPECT_EQ(index, 5);
}

TEST_F(PtrArrTest, SetCapacityResizesExactlyAndCutsTheCount) {
  Fill(8);
  // Items 5 to 7 leave the array but live on in items_, as the array never owned them.
  ASSERT_EQ(PtrArr_Set_Capacity(&a_, 5), 1);
  EXPECT_EQ(PtrArr_Capacity(&a_), 5);
  EXPECT_EQ(PtrArr_Count(&a_), 5);
  EXPECT_EQ(PtrArr_Get(&a_, 4), &items_[4]);
  ASSERT_EQ(PtrArr_Set_Capacity(&a_, 15), 1);
  EXPECT_EQ(PtrArr_Count(&a_), 5);
  Expect_Tail_Null(a_, "after growing");
  ASSERT_EQ(PtrArr_Set_Capacity(&a_, 0), 1);
  EXPECT_EQ(a_.items, nullptr);
  EXPECT_EQ(PtrArr_Count(&a_), 0);
  EXPECT_EQ(PtrArr_Capacity(&a_), 0);
}

TEST(PtrArrCreate, CreatesWithNullSlotsOrNoBlock) {
  PtrArr* none = PtrArr_Create(0);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->items, nullptr);
  EXPECT_EQ(PtrArr_Capacity(none), 0);
  PtrArr_Destroy(none);

  PtrArr* five = PtrArr_Create(5);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(PtrArr_Capacity(five), 5);
  // Capacity is room, not content: the count stays 0 until something is stored.
  EXPECT_EQ(PtrArr_Count(five), 0);
  Expect_Tail_Null(*five, "created");
  PtrArr_Destroy(five);
}

}  // namespace
