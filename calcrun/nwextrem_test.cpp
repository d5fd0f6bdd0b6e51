/*
 * Checks the remapped copy of an extreme list, the way back into the source and the growth of the
 * scratch buffer. Each source entry carries values derived from its position, so a copied entry
 * shows where it came from. The tests share one process-wide scratch and free it as their last
 * step.
 */
#include "calcrun/nwextrem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace nwextrem_test {

// Doubling instead of plain copying proves that the values went through the function passed in:
// 10.0 arrives as 20.0.
void Copy_Doubled(double* to, const double* from, int count) {
  for (int i = 0; i < count; ++i) to[i] = 2.0 * from[i];
}

void Copy_Plain(double* to, const double* from, int count) {
  for (int i = 0; i < count; ++i) to[i] = from[i];
}

// Owns the value arrays that its entries point into, so it has to outlive every use of the list.
// Entry i gets the arrays {10 i, 1} and {-i}, and i itself in pairs[0][0]; entry 4 thus has {40,
// 1} and {-4}.
struct Liste {
  std::vector<std::vector<double>> a, b;
  std::vector<Extrem_Entry> entries;
  Extrem_List list{};
  explicit Liste(const std::vector<int>& indices) {
    a.resize(indices.size());
    b.resize(indices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
      a[i] = {10.0 * static_cast<double>(i), 1.0};
      b[i] = {-static_cast<double>(i)};
      Extrem_Entry e{};
      e.index = indices[i];
      e.pairs[0][0] = static_cast<int>(i);
      e.values1 = a[i].data();
      e.values2 = b[i].data();
      entries.push_back(e);
    }
    // Taken only after the loop, because push_back may move the entries.
    list = Extrem_List{static_cast<int>(entries.size()), entries.data()};
  }
};

TEST(RemapExtremList, MapsKeepsMarkersAndDropsUnmapped) {
  // Entries: point 0, a marker, point 5 (beyond the map), point 2 (mapped
  // to nothing), point 3.
  Liste source({0, -7, 5, 2, 3});
  const int map[] = {4, 9, -1, 1};
  Extrem_List* copy = Remap_Extrem_List(&source.list, map, 4, &Copy_Doubled, 2, &Copy_Plain, 1);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, &source.list);
  struct Row {
    int index, from;
  };
  // New index and source position of the kept entries: source entry 4 names point 3, and map[3] is
  // 1.
  const Row rows[] = {{4, 0}, {-7, 1}, {1, 4}};
  ASSERT_EQ(copy->count, 3);
  for (int k = 0; k < 3; ++k) {
    const Extrem_Entry& e = copy->entries[k];
    EXPECT_EQ(e.index, rows[k].index) << "entry " << k;
    EXPECT_EQ(e.pairs[0][0], rows[k].from) << "entry " << k;
    EXPECT_DOUBLE_EQ(e.values1[0], 20.0 * rows[k].from) << "entry " << k;
    EXPECT_DOUBLE_EQ(e.values1[1], 2.0) << "entry " << k;
    EXPECT_DOUBLE_EQ(e.values2[0], -rows[k].from) << "entry " << k;
    // Fresh arrays of the scratch, not the source's.
    EXPECT_NE(e.values1, source.entries[static_cast<size_t>(rows[k].from)].values1);
  }

  // What the library writes into the copy goes back to the entries it came
  // from; the dropped ones and the indices stay as they were.
  for (int k = 0; k < copy->count; ++k) {
    copy->entries[k].pairs[3][1] = 100 + k;
    copy->entries[k].values1[0] = 7.0 + k;
    copy->entries[k].values2[0] = 0.5;
  }
  Remap_Extrem_List_Back(&source.list, copy, map, 4, &Copy_Plain, &Copy_Plain);
  // The three copy entries return to source positions 0, 1 and 4; positions 2 and 3 were dropped
  // and keep pair word 0 and the first values 20 and 30.
  const int back_pair[] = {100, 101, 0, 0, 102};
  const double back_value[] = {7.0, 8.0, 20.0, 30.0, 9.0};
  const int index[] = {0, -7, 5, 2, 3};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(source.entries[static_cast<size_t>(i)].pairs[3][1], back_pair[i]) << "entry " << i;
    EXPECT_DOUBLE_EQ(source.a[static_cast<size_t>(i)][0], back_value[i]) << "entry " << i;
    EXPECT_EQ(source.entries[static_cast<size_t>(i)].index, index[i]) << "entry " << i;
  }
  Free_Extrem_Scratch();
}

TEST(RemapExtremList, WithoutMapTheListItselfEmptyListNothing) {
  Liste source({0, 1});
  const int map[] = {1, 0};
  EXPECT_EQ(Remap_Extrem_List(&source.list, nullptr, 2, nullptr, 0, nullptr, 0), &source.list);
  // A map length of 0 counts as no map, even with a valid pointer.
  EXPECT_EQ(Remap_Extrem_List(&source.list, map, 0, nullptr, 0, nullptr, 0), &source.list);
  Extrem_List empty{0, nullptr};
  EXPECT_EQ(Remap_Extrem_List(&empty, map, 2, nullptr, 0, nullptr, 0), nullptr);
  // Without copy operations the arrays are there, zeroed.
  Extrem_List* copy = Remap_Extrem_List(&source.list, map, 2, nullptr, 3, nullptr, 0);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->count, 2);
  EXPECT_EQ(copy->entries[0].index, 1);
  // Three doubles per entry were asked for without a copy function, so the source's 10.0 and 1.0
  // must not show up.
  for (int j = 0; j < 3; ++j) EXPECT_EQ(copy->entries[1].values1[j], 0.0);
  Free_Extrem_Scratch();
}

TEST(ExtremScratch, GrowsAndNeverShrinks) {
  void* small = Reserve_Extrem_Scratch(64);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(Reserve_Extrem_Scratch(16), small);  // big enough already
  void* big = Reserve_Extrem_Scratch(1 << 16);
  ASSERT_NE(big, nullptr);
  // The smaller request leaves the 65536-byte buffer in place and returns the same address.
  EXPECT_EQ(Reserve_Extrem_Scratch(64), big);
  Free_Extrem_Scratch();
}

}  // namespace nwextrem_test
