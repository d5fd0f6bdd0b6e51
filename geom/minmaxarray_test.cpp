/*
 * Exercises MinMaxArray through its public interface: arrays come from the init family, are
 * changed by include, unite, intersect and setCount calls, and are then checked entry by entry or
 * with ==. Limits get as much attention as results: indices outside the count, pairs in reverse
 * order, shrinking and growing again, and streams with bad headers or cut entries. Each test
 * builds its own arrays, so the order of the tests does not matter.
 */
#include "geom/minmaxarray.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "geom/testing/geom_testing.h"

namespace minmaxarray_test {

using geom_testing::Bin_Bytes;
using geom_testing::Text_Of;

// The count is asserted first because operator[] does not check its index: with a shorter array
// the loop would read past the entries. A failed assertion leaves this helper only, and the
// calling test goes on, so name tells which call failed. Floats are compared exactly.
void Expect_Entries(const MinMaxArray& a, std::initializer_list<MinMax> entries, const char* name) {
  ASSERT_EQ(a.count(), static_cast<int32_t>(entries.size())) << name;
  int i = 0;
  for (const MinMax& e : entries) {
    EXPECT_EQ(a[i].min, e.min) << name << " entry " << i;
    EXPECT_EQ(a[i].max, e.max) << name << " entry " << i;
    EXPECT_EQ(a[i].empty, e.empty) << name << " entry " << i;
    ++i;
  }
}

TEST(RangeArrays, IncludeWidensEveryEntry) {
  MinMaxArray a = MinMaxArray::init(3, 0);
  EXPECT_TRUE(a.allEmpty());
  // Entry i sees only values[i] of each call: entry 0 gets 1 and 4 and becomes {1, 4}, entry 1
  // gets 5 and 0 and becomes {0, 5}.
  const float first[] = {1, 5, -2}, second[] = {4, 0, -1};
  a.includeAll(first);
  a.includeAll(second);
  Expect_Entries(a, {{1, 4}, {0, 5}, {-2, -1}}, "init(3, 0)");
  EXPECT_FALSE(a.allEmpty());
  // The first pair is in reverse order, 3 before 1, and must still give {1, 3}.
  const float low[] = {3, 1}, high[] = {1, 7};
  MinMaxArray pairs = MinMaxArray::initFromPairs(2, low, high, 4);
  Expect_Entries(pairs, {{1, 3}, {1, 7}}, "initFromPairs");
  EXPECT_EQ(pairs.capacity(), 4);
  EXPECT_FALSE(pairs.allEmpty());
  // Only entry 0 is touched, and high[0] = 1 already lies in {1, 3}, so nothing may change. The
  // null second array means one value per entry.
  pairs.includeN(1, high, nullptr);
  Expect_Entries(pairs, {{1, 3}, {1, 7}}, "includeN inside");
}

TEST(RangeArrays, CanonicalEmptyArray) {
  MinMaxArray a = MinMaxArray::init(0, 0);
  EXPECT_TRUE(a.sharedEntries());
  EXPECT_TRUE(a.allEmpty());
  EXPECT_EQ(a.capacity(), 0);
  a.clear();
  EXPECT_TRUE(a.sharedEntries());
  MinMaxArray copy(a);
  EXPECT_TRUE(copy.sharedEntries());
  EXPECT_EQ(copy.entries(), a.entries()) << "one shared entry";
}

TEST(RangeArrays, UniteIntersectAndIgnoredIndices) {
  MinMaxArray a = MinMaxArray::init(3);
  const float wide_values[] = {1, 2, 3, 4, 5};
  MinMaxArray wide = MinMaxArray::initFromValues(5, wide_values);
  // The shorter count decides: min(3, 5) = 3 entries are united, and 4 and 5 are left out.
  a.uniteAll(wide);
  Expect_Entries(a, {{1, 1}, {2, 2}, {3, 3}}, "unite with a longer array");
  MinMaxArray before = a;
  a.uniteAt(5, MinMax(-9, 9));
  a.uniteAt(-1, MinMax(-9, 9));
  EXPECT_TRUE(a == before);
  a.uniteAt(0, MinMax(-1, 0));
  Expect_Entries(a, {{-1, 1}, {2, 2}, {3, 3}}, "uniteAt");
  // {-1, 1} cut with {0, 5} leaves {0, 1}.
  a.intersectAt(0, MinMax(0, 5));
  Expect_Entries(a, {{0, 1}, {2, 2}, {3, 3}}, "intersectAt");
  a.intersectAll(MinMaxArray::init(3));  // every entry empty
  EXPECT_TRUE(a.allEmpty());
  MinMaxArray empty = MinMaxArray::init(3);
  empty.intersectAt(0, MinMax(0, 1));
  EXPECT_TRUE(empty[0].empty) << "an all-empty array is left alone";
}

TEST(RangeArrays, CopyOutPadsWithZero) {
  const float lo[] = {1, 2, 3}, hi[] = {4, 5, 6};
  MinMaxArray a = MinMaxArray::initFromPairs(3, lo, hi);
  // Filled with 9 so that a written 0 can be told from an element that was left alone.
  float mins[4] = {9, 9, 9, 9}, maxs[4] = {9, 9, 9, 9};
  // Starting at entry 1 of 3, k = 0 and 1 take entries 1 and 2; k = 2 and 3 would be entries 3 and
  // 4, past the count, and become 0.
  a.copyOut(mins, maxs, 4, 1);
  EXPECT_EQ(mins[0], 2);
  EXPECT_EQ(mins[1], 3);
  EXPECT_EQ(mins[2], 0);
  EXPECT_EQ(mins[3], 0);
  EXPECT_EQ(maxs[1], 6);
  EXPECT_EQ(maxs[3], 0);
  float only[2];
  a.copyMaxima(only, 2);
  EXPECT_EQ(only[0], 4);
  a.copyMins(nullptr, 2);  // nothing happens
}

TEST(RangeArrays, EqualityAndCount) {
  MinMaxArray a = MinMaxArray::init(2), b = MinMaxArray::init(2, 7);
  const float v[] = {1, 2};
  EXPECT_TRUE(a == b) << "all-empty arrays of one count are equal whatever they hold";
  a.includeAll(v);
  EXPECT_TRUE(a != b);
  b.includeAll(v);
  EXPECT_TRUE(a == b) << "capacity is not compared";
  // The capacity is 7, so 8 is refused and the count stays 2.
  EXPECT_FALSE(b.setCount(8));
  EXPECT_EQ(b.count(), 2);
  // Shrinking to 1 empties entry 1, so growing back to 2 shows an empty entry and not the old {2,
  // 2}. Entry 0 still holds {1, 1}, which keeps allEmpty false.
  EXPECT_TRUE(b.setCount(1));
  EXPECT_EQ(b.count(), 1);
  EXPECT_TRUE(b.setCount(2));
  EXPECT_TRUE(b[1].empty) << "entries beyond the count were emptied";
  EXPECT_FALSE(b.allEmpty());
}

TEST(RangeArrays, StreamsGiveBackTheArray) {
  const float lo[] = {-1.5f, 2}, hi[] = {3, 2};
  MinMaxArray a = MinMaxArray::initFromPairs(2, lo, hi, 3);
  // The header says not all-empty, count 2, capacity 3; the third entry is capacity only and is
  // not written.
  EXPECT_EQ(Text_Of(a), "0 2 3\n-1.5\n3\n0\n2\n2\n0\n");
  std::istringstream text(Text_Of(a));
  MinMaxArray* read = MinMaxArray::createFromText(text);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(*read == a);
  EXPECT_EQ(read->capacity(), 3);
  delete read;
  const std::string bytes = Bin_Bytes(a);
  EXPECT_EQ(bytes.size(), 1u + 4 + 4 + 2 * 9);
  std::stringbuf bin(bytes);
  MinMaxArray back;
  back.readBin(bin);
  EXPECT_TRUE(back == a);
  EXPECT_TRUE(binaryStreamOk);
}

TEST(RangeArrays, ReadsThatCannotBeTrustedLeaveTheEmptyArray) {
  const struct {
    const char* name;
    const char* text;
  } rows[] = {
      {"negative count", "0 -2 3\n"},
      {"capacity beyond the limit", "1 0 2000000000\n"},
      {"cut entry", "0 2 2\n1\n2\n0\n3\n"},
  };
  for (const auto& r : rows) {
    std::istringstream in(r.text);
    // Starts with two entries, so a count of 0 afterwards shows that a refused read also drops the
    // old content.
    MinMaxArray a = MinMaxArray::init(2);
    a.readText(in);
    EXPECT_TRUE(a.sharedEntries()) << r.name;
    EXPECT_EQ(a.count(), 0) << r.name;
    EXPECT_TRUE(in.fail()) << r.name;
  }
  // The explicit length, 1 + 4 + 4 header bytes, keeps the zero bytes, at the first of which a
  // plain C string would end.
  std::stringbuf huge(std::string("\x01\x00\x00\x00\x00\xFF\xFF\xFF\x7F", 9));
  EXPECT_EQ(MinMaxArray::createFromBin(huge), nullptr);
  EXPECT_FALSE(binaryStreamOk);
}

}  // namespace
