/*
 * Exercises the hash table through its public interface, using plain numbers as elements so that
 * the slot of each can be worked out by hand. Growth tests compare slot count and threshold after
 * a run of adds, while element and cursor tests look at the state bytes that removal leaves
 * behind. Stream tests write a table, read it back and compare slots or bytes, then feed in stored
 * forms that contradict themselves. The flag binaryStreamOk is shared by the binary reads, so the
 * tests that expect failures set it to true before reading.
 */
#include "classlib/hashbase.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "classlib/objstream.h"

namespace hashbase_test {

// Turns a number into an element word. Nothing is allocated for an element, so the tests have none
// to free, and 0 is the null element.
CltnElem V(uintptr_t v) { return reinterpret_cast<CltnElem>(v); }
uintptr_t W(CltnElem e) { return reinterpret_cast<uintptr_t>(e); }

// Collects into a set, so that two tables with different slot orders still compare equal. The
// lambda captures nothing, as it must convert to a plain function pointer; the set travels through
// the data argument.
std::set<uintptr_t> Elements(const HashBase& h) {
  std::set<uintptr_t> out;
  h.forEach(
      [](CltnElem e, void* d) {
        static_cast<std::set<uintptr_t>*>(d)->insert(W(e));
        return true;
      },
      &out);
  return out;
}

// Character s of the result is the state of slot s, so a position in the string is a slot number.
std::string States(const HashBase& h) {
  std::string out;
  for (int32_t s = 0; s < h.slotCount(); ++s) out += static_cast<char>(h.slotState(s));
  return out;
}

// The rows continue on one table, with adds as the running total. Ten elements fit 17 slots; the
// eleventh doubles the threshold to 20, and 20 + 10 made odd gives 31 slots.
TEST(HashBaseGrowth, SlotCountsFollowTheThreshold) {
  HashBase h;
  EXPECT_EQ(h.slotCount(), 0);
  const struct {
    int32_t adds, slots, threshold;
  } rows[] = {{1, 17, 10}, {10, 17, 10}, {11, 31, 20}, {20, 31, 20}, {21, 61, 40}};
  int32_t added = 0;
  for (const auto& r : rows) {
    while (added < r.adds) h.add(V(static_cast<uintptr_t>(++added)));
    EXPECT_EQ(h.slotCount(), r.slots) << r.adds;
    EXPECT_EQ(h.capacity(), r.threshold) << r.adds;
    EXPECT_EQ(h.size(), r.adds);
  }
  std::set<uintptr_t> all;
  for (uintptr_t v = 1; v <= 21; ++v) all.insert(v);
  EXPECT_EQ(Elements(h), all);
}

// 228 takes the longest path: 228 + 114 = 342, made odd 343, which 7 divides, then 345, which 3
// and 5 divide, then 347.
TEST(HashBaseGrowth, SizeRule) {
  const struct {
    int32_t threshold, slots;
  } rows[] = {{10, 17}, {20, 31}, {40, 61}, {80, 121}, {160, 241}, {225, 337}, {228, 347}, {320, 481}};
  for (const auto& r : rows) {
    EXPECT_EQ(HashBase::Slots_For(r.threshold), r.slots) << r.threshold;
    HashBase h;
    EXPECT_TRUE(h.reserve(r.threshold));
    EXPECT_EQ(h.slotCount(), r.slots) << r.threshold;
  }
  HashBase h;
  for (uintptr_t v = 1; v <= 15; ++v) h.add(V(v));
  // The larger of 3, 10 and the 15 elements held wins, so the threshold becomes 15 and the
  // sixteenth element doubles it to 30.
  h.reserve(3);  // sized for the count
  EXPECT_EQ(h.capacity(), 15);
  h.add(V(16));
  EXPECT_EQ(h.capacity(), 30);
}

TEST(HashBaseElements, DuplicatesAndNullAreRefused) {
  HashBase h;
  EXPECT_EQ(h.add(V(7)), V(7));
  EXPECT_EQ(h.add(V(7)), nullptr);
  EXPECT_EQ(h.add(nullptr), nullptr);
  EXPECT_EQ(h.size(), 1);
  EXPECT_EQ(h.find(V(7)), V(7));
  EXPECT_EQ(h.occurrencesOf(V(7)), 1);
  EXPECT_EQ(h.remove(V(7)), V(7));
  EXPECT_EQ(h.remove(V(7)), nullptr);
}

// The first removal must leave a D, since a probe sequence may run on past that slot. Once the
// table holds nothing no sequence needs the marks, and all 17 slots return to E.
TEST(HashBaseElements, RemovingTheLastEmptiesEverySlotButKeepsTheArrays) {
  HashBase h;
  h.add(V(1));
  h.add(V(2));
  h.remove(V(1));
  EXPECT_NE(States(h).find('D'), std::string::npos);
  h.remove(V(2));
  EXPECT_EQ(States(h), std::string(17, 'E'));
  EXPECT_EQ(h.capacity(), 10);
}

TEST(HashBaseElements, AbsentKeyEndsWhenNoSlotIsEmpty) {
  // Value v starts its probe at slot v mod 17: one element stays, every
  // other slot is used once and emptied again, so no slot is empty.
  HashBase h;
  // This element has to stay: if the count fell to 0 in the loop, the deleted marks would be
  // cleared and empty slots would come back.
  h.add(V(17));  // slot 0
  for (uintptr_t s = 1; s < 17; ++s) {
    ASSERT_EQ(h.add(V(s)), V(s));
    ASSERT_EQ(h.remove(V(s)), V(s));
  }
  EXPECT_EQ(States(h).find('E'), std::string::npos);
  // 35 mod 17 is 1, so the search starts on a deleted slot and meets no empty one; only the bound
  // on probes ends it.
  EXPECT_EQ(h.find(V(35)), nullptr);
  EXPECT_EQ(h.remove(V(35)), nullptr);
  EXPECT_EQ(h.add(V(35)), V(35));  // reuses a deleted slot
  EXPECT_EQ(h.find(V(35)), V(35));
  EXPECT_EQ(h.size(), 2);
}

// A cursor stands between slots. After next has passed slot 3, a forward search for 3 misses it
// and runs to the end, from where the backward search finds it and stops in front of it.
TEST(HashBaseCursors, OnlySlotsOnTheRightSideAreFound) {
  HashBase h;
  h.add(V(3));  // slot 3
  h.add(V(9));  // slot 9
  CltnIterator it(&h);
  EXPECT_EQ(h.next(it.cursor), V(3));
  EXPECT_EQ(h.findNext(it.cursor, V(3)), nullptr);
  EXPECT_TRUE(h.atEnd(it.cursor));
  EXPECT_EQ(h.findPrev(it.cursor, V(3)), V(3));
  EXPECT_EQ(h.current(it.cursor), V(3));
  EXPECT_TRUE(h.atStart(it.cursor));
  EXPECT_EQ(h.removeAtCursor(it.cursor), V(3));
  // Removal at the cursor leaves the cursor where it was, so the element in slot 9 is now the
  // current one.
  EXPECT_EQ(h.current(it.cursor), V(9));
}

// A rebuild moves elements to other slots, so a cursor has to follow its element and not its slot
// number. For 200 the slot count passes 301, 303 and 305, divisible by 7, 3 and 5, and stops at
// 307.
TEST(HashBaseCursors, RebuildKeepsEachCursorBeforeItsElement) {
  HashBase h;
  for (uintptr_t v = 1; v <= 9; ++v) h.add(V(v * 7));
  CltnIterator middle(&h);
  h.next(middle.cursor);
  h.next(middle.cursor);
  CltnElem before = h.current(middle.cursor);
  ASSERT_NE(before, nullptr);
  CltnIterator end(&h);
  h.cursorToEnd(end.cursor);
  h.reserve(200);
  EXPECT_EQ(h.slotCount(), 307);
  EXPECT_EQ(h.current(middle.cursor), before);
  EXPECT_TRUE(h.atEnd(end.cursor));
}

TEST(HashBaseCopies, CloneKeepsTheSlotLayout) {
  HashBase h;
  for (uintptr_t v = 1; v <= 3; ++v) h.add(V(v));
  // Leaves a deleted mark in slot 2. A clone made by adding the elements again would lack it, and
  // the state strings would differ.
  h.remove(V(2));
  Thing* copy = h.clone();
  auto* c = castdownChecked<HashBase>(copy);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(States(*c), States(h));
  EXPECT_EQ(Elements(*c), Elements(h));
  EXPECT_EQ(c->capacity(), h.capacity());
  delete copy;
}

// Builds the integer part of a binary stored form with the library's own writer, so the bytes
// match what the reader expects.
std::string Ints(std::initializer_list<int32_t> ints) {
  std::stringbuf buf;
  for (int32_t i : ints) writeBinInt(buf, i);
  return buf.str();
}

TEST(HashBaseStreams, RoundTripRestoresTheSlots) {
  HashBase h;
  for (uintptr_t v : {4, 21, 38}) h.add(V(v));  // all start at slot 4
  h.remove(V(21));

  std::ostringstream text;
  h.writeText(text);
  std::stringbuf bin;
  h.writeBin(bin);
  // Three integers of 4 bytes, one state byte for each of 17 slots, and the two remaining elements
  // at 4 bytes each.
  EXPECT_EQ(bin.str().size(), 12u + 17u + 8u);

  std::istringstream text_in(text.str());
  HashBase from_text(text_in);
  EXPECT_TRUE(text_in.good());
  EXPECT_EQ(Elements(from_text), Elements(h));
  HashBase from_bin(bin);
  EXPECT_TRUE(binaryStreamOk);
  EXPECT_EQ(States(from_bin), States(h));  // deleted marks too
  std::stringbuf again;
  from_bin.writeBin(again);
  EXPECT_EQ(again.str(), bin.str());
}

// The two forms differ here: reading text makes slots for the minimum threshold of 10, while
// binary restores the stored slot count, even 0.
TEST(HashBaseStreams, EmptyTables) {
  HashBase never_filled;
  std::ostringstream text;
  never_filled.writeText(text);
  EXPECT_EQ(text.str(), "0 0\n");
  std::istringstream in(text.str());
  HashBase read(in);
  EXPECT_EQ(read.size(), 0);
  EXPECT_EQ(read.slotCount(), 17);
  EXPECT_EQ(read.capacity(), 10);

  std::stringbuf bin;
  never_filled.writeBin(bin);
  EXPECT_EQ(bin.str(), Ints({0, 0, 0}));
  HashBase read_bin(bin);
  EXPECT_EQ(read_bin.slotCount(), 0);
  EXPECT_TRUE(binaryStreamOk);
}

TEST(HashBaseStreams, AStoredThresholdReadsBackWithoutItsSlots) {
  // Twelve bytes of text naming the largest threshold (805 306 367 slots
  // if made at once) must not allocate them; the threshold reads back and
  // is written again.
  std::istringstream in("0 536870911\n");
  HashBase h(in);
  ASSERT_TRUE(in.good());
  EXPECT_EQ(h.capacity(), 536870911);
  EXPECT_EQ(h.slotCount(), HashBase::Slots_For(65536));
  std::ostringstream out;
  h.writeText(out);
  EXPECT_EQ(out.str(), "0 536870911\n");

  // Adding grows the slots toward the threshold and keeps it; what was
  // added is found. 70 000 elements pass the first 65 536.
  std::set<uintptr_t> added;
  for (uintptr_t v = 1; v <= 70000; ++v) {
    ASSERT_EQ(h.add(V(v * 7)), V(v * 7)) << v;
    added.insert(v * 7);
  }
  EXPECT_EQ(h.capacity(), 536870911);
  EXPECT_EQ(h.slotCount(), HashBase::Slots_For(131072));
  EXPECT_EQ(Elements(h), added);
  // The first, middle and last of the added multiples of 7; 8 is no multiple and has to be absent.
  for (uintptr_t v : {7u, 245000u, 490000u}) EXPECT_EQ(h.find(V(v)), V(v)) << v;
  EXPECT_EQ(h.find(V(8)), nullptr);

  // Written in binary, the fewer slots read back and still grow before
  // they fill.
  std::stringbuf bin;
  h.writeBin(bin);
  binaryStreamOk = true;
  HashBase from_bin(bin);
  ASSERT_TRUE(binaryStreamOk);
  EXPECT_EQ(from_bin.capacity(), 536870911);
  EXPECT_EQ(from_bin.slotCount(), h.slotCount());
  // 131 076 = (2 * 196 613 + 2) / 3 of its slots: one more grows them.
  for (uintptr_t v = 70001; v <= 131077; ++v) ASSERT_EQ(from_bin.add(V(v * 7)), V(v * 7)) << v;
  EXPECT_EQ(from_bin.size(), 131077);
  EXPECT_EQ(from_bin.capacity(), 536870911);
  EXPECT_GT(from_bin.slotCount(), h.slotCount());

  // Ordinary stored thresholds get their slots at once, so the elements
  // are written again in the stored order (20: 31 slots, 40 before 12).
  std::istringstream small("2 20\n40\n12\n");
  HashBase s(small);
  EXPECT_EQ(s.slotCount(), 31);
  std::ostringstream small_out;
  s.writeText(small_out);
  // 40 mod 31 is 9 and 12 stays 12, so slot order puts 40 first, as it was stored.
  EXPECT_EQ(small_out.str(), "2 20\n40\n12\n");
}

// Each binary row starts with count, slot count and threshold. In the fourth, 15 slots share the
// factors 3 and 5 with possible probe steps, so a sequence could miss slots.
TEST(HashBaseStreams, StoredFormsThatDoNotFitAreRefused) {
  const std::string e17(17, 'E');
  std::string one_at_4 = e17;
  one_at_4[4] = 'O';
  const struct {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"count above the threshold", Ints({11, 17, 10}) + std::string(17, 'O')},
      {"count above the occupied slots", Ints({2, 17, 10}) + one_at_4 + Ints({4, 5})},
      {"unknown state byte", Ints({1, 17, 10}) + std::string(16, 'E') + "X" + Ints({4})},
      {"slot count the probes cannot cover", Ints({0, 15, 10}) + std::string(15, 'E')},
      {"state bytes cut short", Ints({0, 17, 10}) + std::string(5, 'E')},
      {"element missing", Ints({1, 17, 10}) + one_at_4},
      {"element read as null", Ints({1, 17, 10}) + one_at_4 + Ints({0})},
  };
  for (const auto& r : rows) {
    // Set again for each row, so that a false flag afterwards comes from this row's read and not
    // from the one before.
    binaryStreamOk = true;
    std::stringbuf buf(r.bytes);
    HashBase h(buf);
    EXPECT_EQ(h.size(), 0) << r.name;
    EXPECT_EQ(h.slotCount(), 0) << r.name;
    EXPECT_FALSE(binaryStreamOk) << r.name;
  }
  const struct {
    const char* name;
    const char* text;
  } text_rows[] = {
      {"count above the threshold", "2 1\n5\n6\n"},
      {"duplicate element", "2 10\n5\n5\n"},
      {"element read as null", "1 10\n0\n"},
      {"list ends early", "2 10\n5\n"},
  };
  for (const auto& r : text_rows) {
    std::istringstream in(r.text);
    HashBase h(in);
    EXPECT_EQ(h.size(), 0) << r.name;
    // Running out of input sets the fail and end bits but not the bad bit, so this checks that the
    // table itself marks the stream.
    EXPECT_TRUE(in.bad()) << r.name;
  }
}

}  // namespace
