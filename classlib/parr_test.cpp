/*
 * Checks the ring array PArrBase from outside: stored forms, growth, the side of the ring an edit
 * moves, cursors, searches and element ownership. Elements are mostly small integers cast to
 * element words by V and read back by W, so those words must not be dereferenced. Contents gives
 * the logical order, while firstSlot and slotAt show where the elements physically lie. The binary
 * tests share the global flag binaryStreamOk: a failed read clears it, and a test or row that
 * comes after one has to set it again.
 */
#include "classlib/parr.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "classlib/objstream.h"

namespace parr_test {

// The value 0 would become a null element, which append refuses, so the test values start at 1.
CltnElem V(uintptr_t v) { return reinterpret_cast<CltnElem>(v); }
uintptr_t W(CltnElem e) { return reinterpret_cast<uintptr_t>(e); }

// Goes through at(), so the result is the logical order wherever the ring begins: a wrapped and an
// unwrapped array with equal elements give equal vectors.
std::vector<uintptr_t> Contents(PArrBase& a) {
  std::vector<uintptr_t> out;
  for (int32_t i = 0; i < a.size(); ++i) out.push_back(W(a.at(i)));
  return out;
}

// An array of the values, built by appends after reserving capacity slots,
// with `front` of them put in front by prepends (so first moves back).
void Fill(PArrBase& a, int32_t capacity, const std::vector<uintptr_t>& values, size_t front) {
  a.reserve(capacity);
  // Runs backwards because each prepend goes in front of the one before. With capacity 8, values
  // 10 to 14 and front 2, 11 lands in slot 7 and 10 in slot 6; the appends then put 12, 13 and 14
  // in slots 0, 1 and 2.
  for (size_t i = front; i-- > 0;) a.prepend(V(values[i]));
  for (size_t i = front; i < values.size(); ++i) a.append(V(values[i]));
}

TEST(PArrBaseStreams, RoundTripTextAndBinary) {
  PArrBase a;
  a.append(V(5));
  a.append(V(6));

  std::ostringstream text;
  writeObjectText(text, &a);
  EXPECT_EQ(text.str(), "PArrBase\n2 17\n5\n6\n");
  std::stringbuf bin;
  writeObjectBin(bin, &a);
  // The fields of the text form as four-byte integers, lowest byte first: class number 15 in place
  // of the name, size 2, capacity 17 (0x11), then the elements 5 and 6.
  const unsigned char expected[] = {0x0F, 0, 0, 0, 2, 0, 0, 0, 0x11, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0};
  EXPECT_EQ(bin.str(), std::string(reinterpret_cast<const char*>(expected), sizeof expected));

  std::istringstream text_in(text.str());
  Thing* from_text = readObjectText(text_in);
  Thing* from_bin = readObjectBin(bin);
  ASSERT_TRUE(text_in.good());
  ASSERT_TRUE(binaryStreamOk);
  for (Thing* read : {from_text, from_bin}) {
    auto* b = castdownChecked<PArrBase>(read);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->size(), 2);
    EXPECT_EQ(b->capacity(), 17);
    EXPECT_EQ(Contents(*b), (std::vector<uintptr_t>{5, 6}));
  }
  std::ostringstream text_again;
  writeObjectText(text_again, from_text);
  EXPECT_EQ(text_again.str(), text.str());
  std::stringbuf bin_again;
  writeObjectBin(bin_again, from_bin);
  EXPECT_EQ(bin_again.str(), std::string(reinterpret_cast<const char*>(expected), sizeof expected));
  delete from_text;
  delete from_bin;
}

TEST(PArrBaseStreams, BrokenStoredFormsLeaveAnEmptyArrayAndAFailedStream) {
  const struct {
    const char* name;
    const char* text;
    bool good;
  } rows[] = {
      {"element list ends early", "2 17\n5\n", false},
      {"size above capacity", "3 2\n1\n2\n3\n", false},
      {"negative size", "-1 5\n", false},
      {"capacity beyond the slot limit", "1 536870912\n1\n", false},
      {"element read as null", "2 17\n5\n0\n", false},
      {"no numbers", "x y\n", false},
      {"no capacity is an empty array", "2 0\n5\n6\n", true},
  };
  // A failed read must not leave elements it had already taken: the first row offers a valid 5
  // before the list ends, yet size and capacity are 0. 536870912 is 0x20000000, the capacity that
  // reserve refuses too. In the last row capacity 0 wins over size 2 and the stream stays good.
  for (const auto& r : rows) {
    std::istringstream in(r.text);
    PArrBase a(in);
    EXPECT_EQ(a.size(), 0) << r.name;
    EXPECT_EQ(a.capacity(), 0) << r.name;
    EXPECT_EQ(in.good(), r.good) << r.name;
  }
  // Builds the stored form without a class number, since the constructor that takes a stream
  // starts at the size. The substr(0, 3) in the last row leaves three of the four bytes of the
  // size.
  auto bytes = [](std::initializer_list<int32_t> ints) {
    std::stringbuf buf;
    for (int32_t i : ints) writeBinInt(buf, i);
    return buf.str();
  };
  const struct {
    const char* name;
    std::string bytes;
  } bin_rows[] = {
      {"element list ends early", bytes({2, 17, 5})},
      {"size above capacity", bytes({3, 2, 1, 2, 3})},
      {"element read as null", bytes({2, 17, 5, 0})},
      {"counts cut short", bytes({2}).substr(0, 3)},
  };
  for (const auto& r : bin_rows) {
    // The row before has left the flag false, so without this reset the check below could pass on
    // that earlier failure.
    binaryStreamOk = true;
    std::stringbuf buf(r.bytes);
    PArrBase a(buf);
    EXPECT_EQ(a.size(), 0) << r.name;
    EXPECT_FALSE(binaryStreamOk) << r.name;
  }
}

TEST(PArrBaseStreams, AStoredCapacityReadsBackWithoutBeingAllocated) {
  // Twenty bytes naming 0x06000011 slots (800 MB of element words) must
  // not allocate them; the capacity still reads back and is written again.
  const unsigned char stored[] = {0x0F, 0, 0, 0, 2, 0, 0, 0, 0x11, 0, 0, 0x06, 5, 0, 0, 0, 6, 0, 0, 0};
  const std::string bytes(reinterpret_cast<const char*>(stored), sizeof stored);
  binaryStreamOk = true;
  std::stringbuf in(bytes);
  auto* a = castdownChecked<PArrBase>(readObjectBin(in));
  ASSERT_TRUE(binaryStreamOk);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->size(), 2);
  EXPECT_EQ(a->capacity(), 0x06000011);
  // capacity() answers the stored number, allocatedSlots() the slots that really exist: here just
  // the two elements read.
  EXPECT_EQ(a->allocatedSlots(), 2);
  std::stringbuf out;
  writeObjectBin(out, a);
  EXPECT_EQ(out.str(), bytes);

  // Additions below the capacity keep it and allocate in the usual steps
  // (2 + 1 + 16 = 19, then 19 + 17 = 36).
  for (uintptr_t v = 7; v <= 26; ++v) a->append(V(v));
  // Twenty appends make 22 elements: the third outgrows the 2 slots and the twentieth the 19.
  // Value v sits at index v - 5, so 26 is at index 21.
  EXPECT_EQ(a->capacity(), 0x06000011);
  EXPECT_EQ(a->allocatedSlots(), 36);
  EXPECT_EQ(a->at(0), V(5));
  EXPECT_EQ(a->at(21), V(26));
  delete a;

  // Small stored capacities: the layout is that of the whole capacity
  // allocated (the first prepend lands in the last slot), and a full
  // array grows its capacity by the usual rule (2 -> 2 + 1 + 16).
  const struct {
    const char* name;
    const char* text;
    int32_t capacity_after_prepend;
    int32_t first_slot;
  } rows[] = {
      {"capacity above the size", "2 17\n5\n6\n", 17, 16},
      {"capacity equal to the size", "2 2\n5\n6\n", 19, 18},
      {"empty with a capacity", "0 17\n", 17, 16},
  };
  for (const auto& r : rows) {
    std::istringstream text(r.text);
    PArrBase b(text);
    ASSERT_TRUE(text.good()) << r.name;
    b.prepend(V(4));
    EXPECT_EQ(b.capacity(), r.capacity_after_prepend) << r.name;
    EXPECT_EQ(b.firstSlot(), r.first_slot) << r.name;
    EXPECT_EQ(b.at(0), V(4)) << r.name;
  }
}

TEST(PArrBaseStreams, ElementsReadWithTheGivenRecord) {
  // Objects as elements: the record reads them and stays with the array;
  // plain readText goes back to the default record.
  std::istringstream in("1 17\nPArrBase\n2 17\n5\n6\n");
  PArrBase a;
  a.readTextWith(in, thingElementOps);
  ASSERT_EQ(a.size(), 1);
  EXPECT_EQ(a.elementOps(), thingElementOps);
  // removeFirst takes the element out without destroying it, so the test deletes it below.
  auto* inner = static_cast<PArrBase*>(a.removeFirst());
  EXPECT_EQ(inner->size(), 2);
  delete inner;
  std::stringbuf bin;
  writeBinInt(bin, 1);
  writeBinInt(bin, 17);
  // A null object is stored as class number 0, so the array announces one element and then gets
  // none.
  writeObjectBin(bin, nullptr);
  a.readBinWith(bin, thingElementOps);
  EXPECT_EQ(a.size(), 0) << "a null object is a missing element";
  EXPECT_FALSE(binaryStreamOk);
  std::istringstream plain("1 17\n5\n");
  // With the default record 5 is a plain word; the object record would expect a class name in its
  // place.
  a.readText(plain);
  EXPECT_EQ(a.elementOps(), defaultElementOps);
  EXPECT_EQ(a.at(0), reinterpret_cast<CltnElem>(5));
}

TEST(PArrBaseGrowth, SeventeenSlotsThenTenPercent) {
  PArrBase a;
  a.append(V(1));
  EXPECT_EQ(a.capacity(), 17);
  // Even an append puts the first element into the last slot of a fresh allocation, so the ring is
  // wrapped from the second element on.
  EXPECT_EQ(a.firstSlot(), 16);
  a.append(V(2));
  EXPECT_EQ(a.slotAt(0), V(2));  // wraps to the array's start
  for (uintptr_t v = 3; v <= 17; ++v) a.append(V(v));
  EXPECT_EQ(a.capacity(), 17);
  // All 17 slots are taken, so the capacity grows by 17 to 34. The elements lie wrapped in the old
  // storage and must keep their logical order in the new one.
  a.append(V(18));
  EXPECT_EQ(a.capacity(), 34);
  std::vector<uintptr_t> expected;
  for (uintptr_t v = 1; v <= 18; ++v) expected.push_back(v);
  EXPECT_EQ(Contents(a), expected);

  PArrBase p;
  p.prepend(V(9));
  EXPECT_EQ(p.firstSlot(), 16);
  EXPECT_TRUE(p.reserve(0));
  EXPECT_EQ(p.capacity(), 1);
}

TEST(PArrBaseGrowth, ReserveShrinksToTheSize) {
  PArrBase a;
  for (uintptr_t v = 1; v <= 5; ++v) a.append(V(v));
  // A request below the size is raised to it, so 0 gives capacity 5 and no element is lost.
  EXPECT_TRUE(a.reserve(0));
  EXPECT_EQ(a.capacity(), 5);
  EXPECT_EQ(Contents(a), (std::vector<uintptr_t>{1, 2, 3, 4, 5}));
  EXPECT_THROW(a.reserve(0x20000000), std::bad_array_new_length);
}

TEST(PArrBaseRing, OnlyTheShorterSideMoves) {
  // Capacity 8, first 6: elements 10..14 in slots 6, 7, 0, 1, 2.
  const std::vector<uintptr_t> ring = {10, 11, 12, 13, 14};
  {
    PArrBase a;
    Fill(a, 8, ring, 2);
    ASSERT_EQ(a.firstSlot(), 6);
    // Three elements lie before index 3 and one behind it, so just 14 moves and the first slot
    // stays.
    EXPECT_EQ(a.removeAt(3), V(13));
    EXPECT_EQ(a.firstSlot(), 6);
    EXPECT_EQ(a.slotAt(1), V(14));  // slot 2 moved down
    EXPECT_EQ(a.slotAt(0), V(12));
    EXPECT_EQ(a.slotAt(7), V(11));
  }
  {
    PArrBase a;
    Fill(a, 8, ring, 2);
    // One element lies before index 1 and three behind it, so 10 moves from slot 6 to slot 7 and
    // the first slot follows it.
    EXPECT_EQ(a.removeAt(1), V(11));
    EXPECT_EQ(a.firstSlot(), 7);  // slot 6 moved up
    EXPECT_EQ(a.slotAt(7), V(10));
    EXPECT_EQ(a.slotAt(0), V(12));
    EXPECT_EQ(Contents(a), (std::vector<uintptr_t>{10, 12, 13, 14}));
  }
  // Five unwrapped elements 20..24 in 10 slots, from slot 0 (appends, then
  // reserve) or from slot 5 (prepends); x = 99 inserted at index 2 or 3.
  const struct {
    const char* name;
    bool from_zero;
    int32_t index;
    int32_t first;
    std::vector<std::pair<int32_t, uintptr_t>> slots;
  } rows[] = {
      {"front moves, wraps to the last slot", true, 2, 9, {{9, 20}, {0, 21}, {1, 99}, {2, 22}}},
      {"back moves up", true, 3, 0, {{2, 22}, {3, 99}, {4, 23}, {5, 24}}},
      {"front moves down", false, 2, 4, {{4, 20}, {5, 21}, {6, 99}, {7, 22}}},
      {"back moves, the last wraps to slot 0", false, 3, 5, {{7, 22}, {8, 99}, {9, 23}, {0, 24}}},
  };
  // Index 2 has two elements before it and three from it on, so the front moves and the first slot
  // steps back by one, from 0 round to 9 or from 5 to 4. Index 3 has three before it and two from
  // it on, so the back moves and the first slot stays.
  for (const auto& r : rows) {
    PArrBase a;
    // Appends alone would start at the last slot; the reserve after them lays the elements out
    // again from slot 0. In the other branch the prepends fill slots 9 down to 5.
    if (r.from_zero) {
      for (uintptr_t v = 20; v <= 24; ++v) a.append(V(v));
      a.reserve(10);
    } else {
      a.reserve(10);
      for (uintptr_t v = 24; v >= 20; --v) a.prepend(V(v));
    }
    a.insertAt(r.index, V(99));
    EXPECT_EQ(a.firstSlot(), r.first) << r.name;
    for (const auto& [slot, value] : r.slots) EXPECT_EQ(a.slotAt(slot), V(value)) << r.name << " slot " << slot;
    std::vector<uintptr_t> expected = {20, 21, 22, 23, 24};
    expected.insert(expected.begin() + r.index, 99);
    EXPECT_EQ(Contents(a), expected) << r.name;
  }
}

// Random insertions and removals at both ends and inside (and, with
// shrinking, now and then a reserve to the size), checked against a deque
// holding what the array held at the start.
void Random_Edits_Match_A_Deque(PArrBase& a, std::deque<uintptr_t> ref, unsigned seed, bool shrinking) {
  std::mt19937 rng(seed);
  // Fresh numbers from 1000 on keep the elements distinct, also from the 5, 6 and 7 of the second
  // caller, so two mixed-up elements show as a difference.
  uintptr_t next = 1000;
  for (int step = 0; step < 4000; ++step) {
    int op = static_cast<int>(rng() % 7);
    int32_t n = static_cast<int32_t>(ref.size());
    // Ranges over 0 to n inclusive: n is a valid place to insert, at the end, but names no
    // element, so the removal case skips it. On an empty array both are 0 and removals do nothing.
    int32_t index = n == 0 ? 0 : static_cast<int32_t>(rng() % static_cast<uint32_t>(n + 1));
    // Four of the seven cases insert and two remove, so the array tends to grow during the run and
    // passes through several growth steps.
    switch (op) {
      case 0:
        a.prepend(V(next));
        ref.push_front(next++);
        break;
      case 1:
        a.append(V(next));
        ref.push_back(next++);
        break;
      case 2:
      case 3:
        a.insertAt(index, V(next));
        ref.insert(ref.begin() + index, next++);
        break;
      case 4:
      case 5:
        if (index < n) {
          EXPECT_EQ(W(a.removeAt(index)), ref[static_cast<size_t>(index)]);
          ref.erase(ref.begin() + index);
        }
        break;
      case 6:
        if (shrinking && rng() % 50 == 0) a.reserve(0);
        break;
    }
    // Size and storage bounds are checked after each step, the whole contents just once at the
    // end; in between, a misplaced element shows when removeAt answers it.
    ASSERT_EQ(a.size(), static_cast<int32_t>(ref.size())) << "step " << step;
    ASSERT_LE(a.size(), a.allocatedSlots());
    ASSERT_LE(a.allocatedSlots(), a.capacity());
  }
  EXPECT_EQ(Contents(a), std::vector<uintptr_t>(ref.begin(), ref.end()));
}

TEST(PArrBaseRing, RandomEditsMatchADeque) {
  PArrBase a;
  Random_Edits_Match_A_Deque(a, {}, 67, true);
}

TEST(PArrBaseRing, RandomEditsOnAnArrayReadWithAHugeCapacity) {
  // Storage grows lazily toward the stored capacity; the ring must behave
  // as with the whole capacity allocated.
  std::istringstream in("3 100000000\n5\n6\n7\n");
  PArrBase a(in);
  ASSERT_TRUE(in.good());
  // Shrinking is off because reserve(0) would cut the capacity to the size, and the stored
  // 100000000 has to last until the check below.
  Random_Edits_Match_A_Deque(a, {5, 6, 7}, 68, false);
  EXPECT_EQ(a.capacity(), 100000000);
  // The 4000 steps add at most 4000 elements to the 3 read, so the storage must stay tiny beside
  // the stored capacity.
  EXPECT_LT(a.allocatedSlots(), 10000);
}

TEST(PArrBaseCursors, ListedCursorsKeepTheirElements) {
  PArrBase a;
  for (uintptr_t v = 1; v <= 5; ++v) a.append(V(v));
  CltnIterator watched(&a);
  CltnIterator other(&a);
  a.setCursorPosition(watched.cursor, 3);

  // Position 3 stands in front of the value 4. The insertion at 2 shifts that value to index 4,
  // and the cursor follows it.
  a.insertAt(2, V(50));
  EXPECT_EQ(a.cursorPosition(watched.cursor), 4);
  a.setCursorPosition(watched.cursor, 3);
  a.setCursorPosition(other.cursor, 3);
  // Inserting at a cursor leaves cursors at that position in front of the new element, so both
  // stay at 3. insertBeforeCursor below puts its element before them instead, and both go to 4.
  a.insertAtCursor(other.cursor, V(51));
  EXPECT_EQ(a.cursorPosition(watched.cursor), 3);
  a.insertBeforeCursor(watched.cursor, V(52));
  EXPECT_EQ(a.cursorPosition(watched.cursor), 4);
  EXPECT_EQ(a.cursorPosition(other.cursor), 4);

  a.prepend(V(53));  // every listed cursor moves, those at 0 too
  a.setCursorPosition(other.cursor, 0);
  a.prepend(V(54));
  EXPECT_EQ(a.cursorPosition(other.cursor), 1);
  EXPECT_EQ(a.current(other.cursor), V(53));

  a.removeAt(0);
  EXPECT_EQ(a.cursorPosition(other.cursor), 0);
  // watched stands at 5 by now: 4, plus two prepends, less one removal. Sorting gives the
  // positions new elements, so the cursor goes back to 0.
  a.sort();
  EXPECT_EQ(a.cursorPosition(watched.cursor), 0);
}

TEST(PArrBaseCursors, StepAndFind) {
  PArrBase a;
  for (uintptr_t v : {7, 8, 7, 9}) a.append(V(v));
  CltnIterator it(&a);
  EXPECT_EQ(a.prev(it.cursor), nullptr);
  // A cursor stands between elements: a find forwards stops behind its match, a find backwards in
  // front of it. The 7 at index 0 gives position 1, the 7 at index 2 gives 3, and a miss runs on
  // to the end, 4.
  EXPECT_EQ(a.findNext(it.cursor, V(7)), V(7));
  EXPECT_EQ(a.cursorPosition(it.cursor), 1);
  EXPECT_EQ(a.findNext(it.cursor, V(7)), V(7));
  EXPECT_EQ(a.cursorPosition(it.cursor), 3);
  EXPECT_EQ(a.findNext(it.cursor, V(7)), nullptr);
  EXPECT_EQ(a.cursorPosition(it.cursor), 4);
  EXPECT_EQ(a.findPrev(it.cursor, V(8)), V(8));
  EXPECT_EQ(a.cursorPosition(it.cursor), 1);
  EXPECT_EQ(a.peekPrev(it.cursor), V(7));
  EXPECT_EQ(a.removeBeforeCursor(it.cursor), V(7));
  EXPECT_EQ(a.cursorPosition(it.cursor), 0);
  EXPECT_EQ(a.indexOf(V(9)), 2);
  // A missing element answers the size, which is 3 after the removal, and not a negative index.
  EXPECT_EQ(a.indexOf(V(5)), 3);
  EXPECT_EQ(a.occurrencesOf(V(7)), 1);
}

// Compares an element word with the value in data (negative: before it).
int By_Value(CltnElem e, void* data) {
  uintptr_t a = W(e), b = *static_cast<uintptr_t*>(data);
  // Compares instead of subtracting, since an unsigned difference would wrap and might not fit an
  // int.
  return a < b ? -1 : a > b ? 1 : 0;
}

TEST(PArrBaseSearch, SortedSearchesFromTheCursor) {
  PArrBase a;
  for (uintptr_t v : {1, 3, 3, 3, 5, 8}) a.append(V(v));
  CltnIterator it(&a);
  uintptr_t three = 3;

  a.setCursorPosition(it.cursor, 4);  // right behind the run of 3
  EXPECT_EQ(a.searchSortedBackward(it.cursor, By_Value, &three), V(3));
  EXPECT_EQ(a.cursorPosition(it.cursor), 3);  // in front of the last of the run

  // The run of 3 fills indices 1 to 3. Starting at 2, the search takes the match at index 2 and
  // stops behind it.
  a.setCursorPosition(it.cursor, 2);
  EXPECT_EQ(a.searchSortedForward(it.cursor, By_Value, &three), V(3));
  EXPECT_EQ(a.cursorPosition(it.cursor), 3);  // not back below the old position

  uintptr_t four = 4;
  a.resetCursor(it.cursor);
  EXPECT_EQ(a.searchSortedForward(it.cursor, By_Value, &four), nullptr);
  EXPECT_EQ(a.cursorPosition(it.cursor), 4);  // the insertion point
  EXPECT_EQ(a.findSorted(By_Value, &three), V(3));

  int32_t index = -1;
  // This search has no cursor to start from and gives the first of the equal elements, index 1.
  // For the missing 6 it gives 5, the place in front of 8.
  EXPECT_EQ(a.searchWith(V(3), [](CltnElem e, CltnElem key) { return By_Value(e, &key); }, &index), V(3));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(a.searchWith(V(6), [](CltnElem e, CltnElem key) { return By_Value(e, &key); }, &index), nullptr);
  EXPECT_EQ(index, 5);
}

TEST(PArrBaseSearch, SortedInsertAndSort) {
  PArrBase a;
  for (uintptr_t v : {40, 10, 30, 20}) a.addSorted(V(v));
  EXPECT_EQ(Contents(a), (std::vector<uintptr_t>{10, 20, 30, 40}));
  EXPECT_EQ(a.removeSorted(V(30)), V(30));
  EXPECT_EQ(a.removeSorted(V(31)), nullptr);

  PArrBase ring;
  // The elements lie in slots 6, 7, 0, 1 and 2, so the sort has to follow the ring and not the raw
  // slot order.
  Fill(ring, 8, {50, 40, 30, 20, 10}, 2);
  ring.sort();
  EXPECT_EQ(Contents(ring), (std::vector<uintptr_t>{10, 20, 30, 40, 50}));
  ring.sortWith([](CltnElem x, CltnElem y) { return W(x) > W(y) ? -1 : W(x) < W(y) ? 1 : 0; });
  EXPECT_EQ(Contents(ring), (std::vector<uintptr_t>{50, 40, 30, 20, 10}));
}

TEST(PArrBaseEdits, ReplaceSwapMove) {
  PArrBase a;
  for (uintptr_t v = 1; v <= 5; ++v) a.append(V(v));
  EXPECT_EQ(a.replaceAt(1, V(20)), V(2));
  EXPECT_EQ(a.replaceFirst(V(10)), V(1));
  EXPECT_EQ(a.replaceLast(V(50)), V(5));
  EXPECT_EQ(a.replace(V(3), V(30)), V(3));
  EXPECT_EQ(a.replaceAt(5, V(1)), nullptr);
  EXPECT_EQ(a.replaceAt(0, nullptr), nullptr);
  // The array is 10, 20, 30, 4, 50 at this point, and the swap makes it 50, 20, 30, 4, 10.
  EXPECT_TRUE(a.swap(0, 4));
  EXPECT_FALSE(a.swap(0, 5));
  // The target is the index the element has afterwards: 50 leaves the front and ends at index 3,
  // while 20, 30 and 4 move down by one.
  EXPECT_TRUE(a.move(0, 3));
  EXPECT_EQ(Contents(a), (std::vector<uintptr_t>{20, 30, 4, 50, 10}));
  EXPECT_TRUE(a.move(4, 1));
  EXPECT_EQ(Contents(a), (std::vector<uintptr_t>{20, 10, 30, 4, 50}));
  EXPECT_EQ(a.insertAt(6, V(1)), nullptr);
  EXPECT_EQ(a.append(nullptr), nullptr);
  int32_t n = 0;
  CltnElem* copy = a.copyToArray(&n);
  ASSERT_EQ(n, 5);
  EXPECT_EQ(copy[1], V(10));
  delete[] copy;
}

// An element record that counts what enters and leaves, to find leaks and
// double releases.
int g_copies = 0;
int g_released = 0;
// The counters are globals because the record holds plain function pointers, which carry no state;
// the unary plus turns each lambda into one.
ElementOps Counting_Ops() {
  ElementOps ops;
  makeElementOps(&ops, nullptr,
                 {{kOpsReferenceOnCopy, +[](CltnElem e) {
                     ++g_copies;
                     return e;
                   }},
                  {kOpsUnreference, +[](CltnElem) { ++g_released; }}});
  return ops;
}

TEST(PArrBaseCopies, EveryCopyIsReleasedOnce) {
  g_copies = g_released = 0;
  // Static, because the arrays keep the pointer to the record and need it until they are
  // destroyed.
  static const ElementOps ops = Counting_Ops();
  {
    PArrBase a(&ops);
    Fill(a, 8, {1, 2, 3, 4, 5}, 2);
    PArrBase b(a);
    // A copy gets room for its size, 5, and not the capacity 8 of its source.
    EXPECT_EQ(b.capacity(), 5);
    EXPECT_EQ(Contents(b), Contents(a));
    PArrBase c(&ops);
    c.append(V(9));
    c = a;
    Thing* d = a.clone();
    EXPECT_EQ(Contents(*static_cast<PArrBase*>(d)), Contents(a));
    delete d;
    // Of the five elements put into a, removeAt releases one and removeAll the other four.
    a.removeAt(2);
    a.removeAll();
    EXPECT_EQ(a.capacity(), 0);
  }
  // 5 elements of a, 15 copies, 1 element of c.
  EXPECT_EQ(g_copies, 15);
  EXPECT_EQ(g_released, 5 + 15 + 1);
}

}  // namespace
