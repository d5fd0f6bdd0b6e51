/*
 * Drives the sorted tree, the string map and the fixed-block pool through their public calls and
 * compares the results with hand-worked orders or with a std::set as reference. Small integers
 * stand in for elements: they are cast to element words, so no memory hangs behind them and the
 * order of the numbers is the order of the tree. The shape tests walk the nodes from root() and
 * recompute heights instead of trusting the stored balance bytes. The string maps share one pool
 * with each other, so tests that count its slots depend on which maps are alive at that moment.
 */
#include "classlib/tree.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "classlib/objstream.h"
#include "platform/vukstate.h"

namespace tree_test {

CltnElem V(uintptr_t v) { return reinterpret_cast<CltnElem>(v); }
uintptr_t W(CltnElem e) { return reinterpret_cast<uintptr_t>(e); }

// forEach takes a plain function pointer and a data word, so the lambda captures nothing and gets
// the vector through d. Answering true keeps the walk going to the last element.
std::vector<uintptr_t> In_Order(const TreeBase& t) {
  std::vector<uintptr_t> out;
  t.forEach(
      [](CltnElem e, void* d) {
        static_cast<std::vector<uintptr_t>*>(d)->push_back(W(e));
        return true;
      },
      &out);
  return out;
}

// Checks the AVL invariants below n: order, parent links, balance bytes and
// heights; answers the height.
int Check_Subtree(const TreeBaseNode* n, const TreeBaseNode* parent, bool* ok) {
  // An empty subtree has height 0, so a leaf comes out as 1 and height() of a one-element tree
  // must agree with that.
  if (!n) return 0;
  if (n->parent != parent) *ok = false;
  // Each node is compared with its direct children only. A misplaced deeper descendant would show
  // up in the In_Order comparisons, not here.
  if (n->left && W(n->left->element) >= W(n->element)) *ok = false;
  if (n->right && W(n->right->element) <= W(n->element)) *ok = false;
  int l = Check_Subtree(n->left, n, ok);
  int r = Check_Subtree(n->right, n, ok);
  unsigned char expected = l == r ? TreeBase::kEven : l > r ? TreeBase::kLeftHigh : TreeBase::kRightHigh;
  // The byte and the height difference are tested apart: with l = 3 and r = 1 a byte of kLeftHigh
  // matches the expected one, yet the node breaks the AVL rule.
  if (n->balance != expected || l - r > 1 || r - l > 1) *ok = false;
  return 1 + (l > r ? l : r);
}

bool Is_Avl(const TreeBase& t) {
  bool ok = true;
  Check_Subtree(t.root(), nullptr, &ok);
  return ok;
}

// Global because the counting compare must convert to a plain function pointer and so cannot
// capture a local counter.
int g_compares = 0;

TEST(TreeBaseShape, AscendingAddsBalance) {
  ElementOps counting;
  makeElementOps(&counting, nullptr, {{kOpsCompare, +[](CltnElem a, CltnElem b) {
                                         ++g_compares;
                                         return defaultElementOps->compare(a, b);
                                       }}});
  TreeBase t(&counting);
  // The first element goes in before the loop, because an add to an empty tree has no smallest and
  // greatest to compare with.
  t.add(V(1));
  for (uintptr_t v = 2; v <= 7; ++v) {
    g_compares = 0;
    ASSERT_EQ(t.add(V(v)), V(v));
    EXPECT_EQ(g_compares, 2) << v;  // the smallest, then the greatest
  }
  ASSERT_NE(t.root(), nullptr);
  // Seven ascending adds must rotate into the full tree of three levels: 4 on top, 2 and 6 below
  // it, then 1, 3, 5 and 7. Without rebalancing, 1 would stay the root and the height would be 7.
  EXPECT_EQ(W(t.root()->element), 4u);
  EXPECT_EQ(t.height(), 3);
  EXPECT_TRUE(Is_Avl(t));
  EXPECT_EQ(t.first(), V(1));
  EXPECT_EQ(t.last(), V(7));
}

TEST(TreeBaseShape, RandomAddsAndRemovesMatchASet) {
  std::mt19937 rng(1967);
  TreeBase t;
  std::set<uintptr_t> ref;
  for (int step = 0; step < 5000; ++step) {
    // Values run from 1 to 300. Zero is left out because it would be the null element, which the
    // tree refuses but the set would accept. With 5000 steps on so few values, duplicates and
    // misses are frequent.
    uintptr_t v = 1 + rng() % 300;
    if (rng() % 3 == 0) {
      EXPECT_EQ(t.remove(V(v)) != nullptr, ref.erase(v) == 1) << step;
    } else {
      EXPECT_EQ(t.add(V(v)) != nullptr, ref.insert(v).second) << step;
    }
    // The full walk is costly, so it runs at steps 0, 97, 194 and so on, and once more after the
    // loop.
    if (step % 97 == 0) {
      ASSERT_TRUE(Is_Avl(t)) << "step " << step;
    }
  }
  EXPECT_TRUE(Is_Avl(t));
  EXPECT_EQ(In_Order(t), std::vector<uintptr_t>(ref.begin(), ref.end()));
  EXPECT_EQ(t.size(), static_cast<int32_t>(ref.size()));
  while (!ref.empty()) {
    EXPECT_EQ(W(t.removeFirst()), *ref.begin());
    ref.erase(ref.begin());
    // The removal from the front may have taken the last value, and rbegin() of an empty set must
    // not be read.
    if (!ref.empty()) {
      EXPECT_EQ(W(t.removeLast()), *ref.rbegin());
      ref.erase(std::prev(ref.end()));
    }
  }
  EXPECT_TRUE(t.isEmpty());
  EXPECT_EQ(t.root(), nullptr);
}

TEST(TreeBaseElements, DuplicateForgetsPreviousNodesOnly) {
  TreeBase t;
  for (uintptr_t v : {10, 20, 30}) t.add(V(v));
  CltnIterator it(&t);
  EXPECT_EQ(t.next(it.cursor), V(10));
  // The cursor stands between 10 and 20 when the duplicate is refused. It must still answer 20
  // ahead and 10 behind afterwards, and the count stays 3.
  EXPECT_EQ(t.add(V(20)), nullptr);
  EXPECT_EQ(t.add(nullptr), nullptr);
  EXPECT_EQ(t.size(), 3);
  EXPECT_EQ(t.current(it.cursor), V(20));
  EXPECT_EQ(t.prev(it.cursor), V(10));  // worked out again
}

TEST(TreeBaseCursors, EarlierCursorGetsTheFirstElement) {
  TreeBase t;
  CltnIterator it(&t);
  EXPECT_TRUE(t.atEnd(it.cursor));
  t.add(V(5));
  EXPECT_EQ(t.current(it.cursor), V(5));
}

TEST(TreeBaseCursors, RemovalMovesCursorsOn) {
  TreeBase t;
  for (uintptr_t v : {1, 2, 3}) t.add(V(v));
  CltnIterator it(&t);
  CltnIterator watcher(&t);
  t.next(it.cursor);  // before 2
  t.next(watcher.cursor);
  EXPECT_EQ(t.removeAtCursor(it.cursor), V(2));
  EXPECT_EQ(t.current(it.cursor), V(3));
  // Both cursors stood before 2, but the removal went through only one of them. The other must be
  // moved to 3 as well and not keep the removed node.
  EXPECT_EQ(t.current(watcher.cursor), V(3));
  EXPECT_EQ(t.peekPrev(it.cursor), V(1));
  EXPECT_EQ(t.removeBeforeCursor(it.cursor), V(1));
  EXPECT_EQ(t.current(it.cursor), V(3));
  EXPECT_TRUE(t.atStart(it.cursor));
  EXPECT_EQ(t.removeAtCursor(it.cursor), V(3));
  EXPECT_TRUE(t.atEnd(watcher.cursor));
  EXPECT_EQ(t.peekPrev(watcher.cursor), nullptr);
}

TEST(TreeBaseCursors, OrderedSearches) {
  TreeBase t;
  for (uintptr_t v = 10; v <= 100; v += 10) t.add(V(v));
  CltnIterator it(&t);
  t.next(it.cursor);
  t.next(it.cursor);  // before 30
  EXPECT_EQ(t.findNext(it.cursor, V(15)), nullptr);  // lies before the cursor
  EXPECT_EQ(t.current(it.cursor), V(30));
  // A hit leaves the cursor behind the found element when searching forward, hence 80 next, while
  // findPrev below leaves it in front of its hit, hence 40.
  EXPECT_EQ(t.findNext(it.cursor, V(70)), V(70));
  EXPECT_EQ(t.current(it.cursor), V(80));
  EXPECT_EQ(t.findNext(it.cursor, V(85)), nullptr);  // cursor at the insertion point
  EXPECT_EQ(t.current(it.cursor), V(90));
  EXPECT_EQ(t.findNext(it.cursor, V(500)), nullptr);
  EXPECT_TRUE(t.atEnd(it.cursor));
  EXPECT_EQ(t.findPrev(it.cursor, V(40)), V(40));
  EXPECT_EQ(t.current(it.cursor), V(40));
  EXPECT_EQ(t.findPrev(it.cursor, V(5)), nullptr);
  EXPECT_TRUE(t.atStart(it.cursor));
  EXPECT_EQ(t.findNextIf(it.cursor, [](CltnElem e, void*) { return W(e) % 30 == 0; }, nullptr), V(30));
  EXPECT_EQ(t.findSorted([](CltnElem e, void*) { return W(e) < 60 ? -1 : W(e) > 60 ? 1 : 0; }, nullptr),
            V(60));
}

TEST(TreeBaseWhole, ForEachStopsAndCloneKeepsTheShape) {
  TreeBase t;
  for (uintptr_t v : {5, 3, 8, 1, 4}) t.add(V(v));
  int visited = 0;
  EXPECT_FALSE(t.forEach(
      [](CltnElem e, void* d) {
        ++*static_cast<int*>(d);
        return W(e) < 4;
      },
      &visited));
  // The walk sees 1, 3 and 4. The visitor counts 4 before it answers false, so the stopping
  // element is included.
  EXPECT_EQ(visited, 3);
  Thing* copy = t.clone();
  auto* c = castdownChecked<TreeBase>(copy);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(In_Order(*c), In_Order(t));
  EXPECT_EQ(W(c->root()->element), W(t.root()->element));
  EXPECT_TRUE(Is_Avl(*c));
  delete copy;
}

TEST(TreeBaseStreams, EveryTransferFails) {
  TreeBase t;
  t.add(V(1));
  std::ostringstream text;
  t.writeText(text);
  EXPECT_TRUE(text.bad());
  EXPECT_EQ(text.str(), "");
  std::stringbuf bin;
  t.writeBin(bin);
  EXPECT_FALSE(binaryStreamOk);
  // A streambuf carries no failure bits, so the failure sits in this global flag. It is set back
  // here so that later tests start with a good stream.
  binaryStreamOk = true;
  std::istringstream in("TreeBase\n");
  EXPECT_EQ(readObjectText(in), nullptr);
  EXPECT_TRUE(in.bad());
  std::istringstream again("");
  t.readText(again);
  EXPECT_TRUE(t.isEmpty());
  EXPECT_TRUE(again.bad());
}

TEST(StrMap, CaseSensitiveKeysInByteOrder) {
  StrMap map;
  int a = 1, b = 2, c = 3;
  EXPECT_EQ(map.insert("a", &a), 1);
  EXPECT_EQ(map.insert("A", &b), 1);
  EXPECT_EQ(map.insert("A", &c), 0);  // the first value stays
  EXPECT_EQ(map.size(), 2);
  EXPECT_EQ(map.lookup("A"), &b);
  EXPECT_EQ(map.find("a"), &a);
  EXPECT_EQ(map.lookup("B"), nullptr);
  std::string keys;
  map.forEachPair(
      [](const char* key, void*, void* d) {
        *static_cast<std::string*>(d) += key;
        return true;
      },
      &keys);
  // Byte order puts "A" (0x41) before "a" (0x61), although "a" was inserted first.
  EXPECT_EQ(keys, "Aa");
  EXPECT_EQ(map.take("x"), nullptr);
  EXPECT_EQ(map.take("a"), &a);
  EXPECT_EQ(map.size(), 1);
  std::ostringstream out;
  map.writeText(out);
  EXPECT_TRUE(out.bad());
  EXPECT_EQ(out.str(), "");
}

TEST(StrMap, EntriesComeFromThePool) {
  FixedBlockPool& pool = strMapEntryPool();
  // The pool is common to all string maps, so this holds only while no other map has entries.
  ASSERT_EQ(pool.usedCount(), 0);
  {
    StrMap map;
    for (int i = 0; i < 31; ++i) map.insert(std::to_string(i).c_str(), nullptr);
    // With 30 slots per block the 31st entry opens a second block. The clone takes entries of its
    // own, which doubles the count to 62. The inner scope destroys the map before the pool is
    // checked for being empty.
    EXPECT_EQ(pool.usedCount(), 31);
    EXPECT_EQ(pool.blockCount(), 2);
    Thing* copy = map.clone();
    EXPECT_EQ(pool.usedCount(), 62);
    delete copy;
  }
  EXPECT_EQ(pool.usedCount(), 0);
  EXPECT_EQ(pool.blockCount(), 0);
}

TEST(StrMap, ResetEmptiesLiveMaps) {
  static StrMap standing;
  standing.insert("Format", nullptr);
  Reset_All_State();
  EXPECT_TRUE(standing.isEmpty());
  EXPECT_EQ(strMapEntryPool().usedCount(), 0);
  // The map must be usable again after the reset. Being static, it keeps this entry, and so one
  // slot of the shared pool, after the test ends; EntriesComeFromThePool therefore has to run
  // before it.
  EXPECT_EQ(standing.insert("Format", nullptr), 1);
}

TEST(FixedBlockPool, SlotsAndBlocks) {
  FixedBlockPool pool(5, 3);
  // A requested size of 5 is held as 8 bytes. A block of three slots then takes 24 bytes plus the
  // link word.
  EXPECT_EQ(pool.slotSize(), 8u);
  EXPECT_EQ(pool.blockBytes(), 8u * 3 + sizeof(void*));
  void* s1 = pool.allocate();
  void* s2 = pool.allocate();
  void* s3 = pool.allocate();
  void* s4 = pool.allocate();
  EXPECT_EQ(pool.blockCount(), 2);
  std::set<void*> distinct = {s1, s2, s3, s4};
  EXPECT_EQ(distinct.size(), 4u);
  pool.release(s2);
  // The slot released last is handed out first.
  EXPECT_EQ(pool.allocate(), s2);
  for (void* s : {s1, s2, s3, s4}) pool.release(s);
  EXPECT_EQ(pool.blockCount(), 0);
  EXPECT_EQ(pool.usedCount(), 0);
}

}  // namespace
