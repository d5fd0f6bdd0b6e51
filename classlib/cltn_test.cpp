/*
 * Exercises the behaviour the collections share, through a pointer array, a hash table and a tree
 * whose elements are small integers cast to pointers. The helpers and element records are tested
 * alone first, then hashing, empty collections, iterators and bulk operations. DefaultSeq sends an
 * array through the cursor-based defaults so that its answers can be compared with the array's
 * own. The last test counts reference and unreference calls in two global counters, which it
 * resets at its start.
 */
#include "classlib/cltn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "classlib/hashbase.h"
#include "classlib/parr.h"
#include "classlib/tree.h"

namespace cltn_test {

CltnElem V(uintptr_t v) { return reinterpret_cast<CltnElem>(v); }
uintptr_t W(CltnElem e) { return reinterpret_cast<uintptr_t>(e); }

// The rows lie around the switch between the two rules: 17 takes the fixed step, 17 + 1 + 16 = 34,
// while at 170 the factor gives 187, more than 170 + 1 + 15 = 186.
TEST(CollectionHelpers, GrowCapacity) {
  const struct {
    int32_t n, grown;
  } rows[] = {{0, 17}, {17, 34}, {170, 187}, {171, 188}, {200, 220}, {1000, 1100}};
  for (const auto& r : rows) EXPECT_EQ(growCapacity(r.n, 1), r.grown) << r.n;
}

TEST(CollectionHelpers, HashText) {
  // h = length, then per pair of ends h = (h * 27 + first) * 27 + last:
  // "abc": (3*27+97)*27+99 = 4905, (4905*27+98)*27+98 = 3578489.
  const struct {
    const char* text;
    int32_t hash;
  } rows[] = {{"abc", 3578489}, {"a", 3445}, {"", 0}};
  // A single byte is both ends of its pair, so "a" gives (1*27+97)*27+97 = 3445; the empty text
  // has no pair and keeps its length, 0.
  for (const auto& r : rows) {
    EXPECT_EQ(hashText(r.text, static_cast<int32_t>(std::strlen(r.text))), r.hash) << r.text;
  }
  // Bytes above 0x7F count unsigned: "\xE4" gives (1*27+228)*27+228 = 7113.
  EXPECT_EQ(hashText("\xE4", 1), 7113);
}

int Reverse_Compare(CltnElem a, CltnElem b) { return W(a) < W(b) ? 1 : W(a) > W(b) ? -1 : 0; }
uint32_t Zero_Hash(CltnElem) { return 0; }

TEST(ElementOpsRecord, MakeReplacesEntriesUntilTheListEnds) {
  ElementOps ops;
  makeElementOps(&ops, nullptr, {{kOpsCompare, Reverse_Compare}, {kOpsEnd, nullptr}});
  EXPECT_EQ(ops.compare, Reverse_Compare);
  EXPECT_EQ(ops.hash, defaultElementOps->hash);
  EXPECT_EQ(ops.isEqual, defaultElementOps->isEqual);

  ElementOps stopped;
  // kOpsHash is key 0 and ends the list at once, so the compare pair behind it is not taken over
  // either.
  makeElementOps(&stopped, thingElementOps, {{kOpsHash, Zero_Hash}, {kOpsCompare, Reverse_Compare}});
  EXPECT_EQ(stopped.hash, thingElementOps->hash);
  EXPECT_EQ(stopped.compare, thingElementOps->compare);
  EXPECT_EQ(makeElementOps(nullptr, nullptr, {}), nullptr);
}

TEST(CollectionBase, HashOfTheElements) {
  PArrBase a;
  EXPECT_EQ(a.hash(), 0u);
  a.append(V(5));
  a.append(V(6));
  // Each word is its own hash here: 2 ^ 5 = 7 and 7 ^ 6 = 1.
  EXPECT_EQ(a.hash(), 2u ^ 5u ^ 6u);
  EXPECT_NE(a.attach(), 0);
}

TEST(CollectionBase, EmptyCollectionsAnswerNothing) {
  PArrBase array;
  HashBase table;
  TreeBase tree;
  // The table is unordered and has no first or last, so it is left out of this loop.
  for (OrdCltnBase* c : std::vector<OrdCltnBase*>{&array, &tree}) {
    EXPECT_EQ(c->first(), nullptr);
    EXPECT_EQ(c->last(), nullptr);
    EXPECT_EQ(c->removeFirst(), nullptr);
    EXPECT_EQ(c->removeLast(), nullptr);
  }
  for (CltnBase* c : std::vector<CltnBase*>{&array, &table, &tree}) {
    EXPECT_EQ(c->find(V(1)), nullptr);
    EXPECT_EQ(c->occurrencesOf(V(1)), 0);
    EXPECT_FALSE(c->contains(V(1)));
    EXPECT_TRUE(c->isEmpty());
    // The callback answers false, so true proves that it was not called.
    EXPECT_TRUE(c->forEach([](CltnElem, void*) { return false; }, nullptr));
  }
  // Not found is answered as the size, here 0, and not as -1.
  EXPECT_EQ(array.indexOf(V(1)), 0);
}

TEST(CollectionBase, IteratorOutlivingItsCollection) {
  auto* a = new PArrBase();
  a->append(V(1));
  CltnIterator it(a);
  CltnIterator copy(it);
  EXPECT_EQ(a->next(copy.cursor), V(1));
  // Both iterators are destroyed after the array, so by then they must no longer refer to it.
  delete a;
  EXPECT_EQ(it.collection, nullptr);
  EXPECT_EQ(copy.cursor, nullptr);
}

TEST(CollectionBase, IteratorAssignmentMovesBetweenCollections) {
  PArrBase a, b;
  a.append(V(1));
  a.append(V(2));
  CltnIterator on_a(&a);
  a.next(on_a.cursor);
  CltnIterator on_b(&b);
  on_b = on_a;
  EXPECT_EQ(on_b.collection, &a);
  // The assignment has taken on_b off the list of b, which would otherwise go on adjusting a
  // cursor of a.
  EXPECT_EQ(b.openIterators(), nullptr);
  EXPECT_EQ(a.current(on_b.cursor), V(2));
  a.prepend(V(0));
  EXPECT_EQ(a.current(on_b.cursor), V(2));
}

// The sequence defaults through cursors, on a pointer array that hands the
// positional operations back to them.
class DefaultSeq : public PArrBase {
 public:
  // The class-qualified calls switch off virtual dispatch; an unqualified call would come back to
  // the same override and recurse without end.
  CltnElem prepend(CltnElem e) override { return SeqCltnBase::prepend(e); }
  CltnElem append(CltnElem e) override { return SeqCltnBase::append(e); }
  CltnElem insertAt(int32_t i, CltnElem e) override { return SeqCltnBase::insertAt(i, e); }
  CltnElem removeAt(int32_t i) override { return SeqCltnBase::removeAt(i); }
  CltnElem replaceAt(int32_t i, CltnElem e) override { return SeqCltnBase::replaceAt(i, e); }
  CltnElem at(int32_t i) override { return SeqCltnBase::at(i); }
  int32_t indexOf(CltnElem key) override { return SeqCltnBase::indexOf(key); }
  CltnElem replace(CltnElem key, CltnElem e) override { return SeqCltnBase::replace(key, e); }
  CltnElem find(CltnElem key) override { return CltnBase::find(key); }
  CltnElem first() override { return OrdCltnBase::first(); }
  CltnElem last() override { return OrdCltnBase::last(); }
  CltnElem removeFirst() override { return OrdCltnBase::removeFirst(); }
  CltnElem removeLast() override { return OrdCltnBase::removeLast(); }
};

TEST(SequenceDefaults, AgreeWithThePointerArray) {
  PArrBase own;
  DefaultSeq through_cursors;
  std::vector<SeqCltnBase*> both = {&own, &through_cursors};
  for (SeqCltnBase* s : both) {
    for (uintptr_t v = 1; v <= 4; ++v) s->append(V(v));
    s->prepend(V(9));
  }
  // Both arrays start as 9, 1, 2, 3, 4, so the range includes indexes before the first and beyond
  // the last element. Each round makes the same edits on both, and a differing answer shows at the
  // index where it arises.
  for (int32_t i = -1; i <= 6; ++i) {
    EXPECT_EQ(through_cursors.at(i), own.at(i)) << "at " << i;
    EXPECT_EQ(through_cursors.insertAt(i, V(100 + i)), own.insertAt(i, V(100 + i))) << "insertAt " << i;
    EXPECT_EQ(through_cursors.replaceAt(i, V(200 + i)), own.replaceAt(i, V(200 + i))) << "replaceAt " << i;
    EXPECT_EQ(through_cursors.removeAt(i + 1), own.removeAt(i + 1)) << "removeAt " << i + 1;
  }
  EXPECT_EQ(through_cursors.indexOf(V(3)), own.indexOf(V(3)));
  EXPECT_EQ(through_cursors.indexOf(V(77)), own.indexOf(V(77)));
  EXPECT_EQ(through_cursors.replace(V(3), V(33)), own.replace(V(3), V(33)));
  EXPECT_EQ(through_cursors.first(), own.first());
  EXPECT_EQ(through_cursors.last(), own.last());
  EXPECT_EQ(through_cursors.removeFirst(), own.removeFirst());
  EXPECT_EQ(through_cursors.removeLast(), own.removeLast());
  ASSERT_EQ(through_cursors.size(), own.size());
  for (int32_t i = 0; i < own.size(); ++i) EXPECT_EQ(through_cursors.at(i), own.at(i)) << i;
}

bool Even(CltnElem e, void*) { return W(e) % 2 == 0; }

TEST(CollectionBase, AddAllRemoveAllSelect) {
  PArrBase a;
  for (uintptr_t v = 1; v <= 6; ++v) a.append(V(v));
  HashBase h;
  h.addAll(&a);
  EXPECT_EQ(h.size(), 6);
  h.removeAllOfIf(&a, Even, nullptr);
  EXPECT_EQ(h.size(), 3);
  EXPECT_FALSE(h.contains(V(2)));
  a.addAll(&a);  // the source is walked as it was
  EXPECT_EQ(a.size(), 12);
  // Source and target are one array again, so the walk must outlast the removal of the elements it
  // visits.
  a.removeAllOf(&a);
  EXPECT_EQ(a.size(), 0);
  for (uintptr_t v = 1; v <= 6; ++v) a.append(V(v));
  CltnBase* evens = a.select(Even, nullptr);
  ASSERT_NE(evens, nullptr);
  EXPECT_EQ(evens->classDesc(), &PArrBase::staticClassDesc);
  EXPECT_EQ(evens->size(), 3);
  delete evens;
}

int g_references = 0;
int g_unreferences = 0;

TEST(SequenceReferenced, ReferenceFirstAndUndoOnRefusal) {
  g_references = g_unreferences = 0;
  ElementOps ops;
  // The unary plus turns each lambda into a plain function pointer, since ElementOpsEntry cannot
  // deduce its F* from a lambda object.
  makeElementOps(&ops, nullptr,
                 {{kOpsReference, +[](CltnElem e) {
                     ++g_references;
                     return e;
                   }},
                  {kOpsUnreference, +[](CltnElem) { ++g_unreferences; }}});
  {
    PArrBase a(&ops);
    EXPECT_EQ(a.appendReferenced(V(1)), V(1));
    EXPECT_EQ(a.prependReferenced(V(2)), V(2));
    EXPECT_EQ(a.insertReferencedAt(5, V(3)), nullptr);  // refused: undone
    EXPECT_EQ(g_unreferences, 1);
    EXPECT_EQ(a.replaceAtReferenced(0, V(4)), V(2));  // the old one answered
    EXPECT_EQ(a.addReferenced(V(5)), V(5));
    // One reference each for append, prepend, the refused insert, replace and add.
    EXPECT_EQ(g_references, 5);
    EXPECT_EQ(g_unreferences, 2);
  }
  // The destructor unreferences the three elements left, V(4), V(1) and V(5), on top of the
  // refused V(3) and the replaced V(2).
  EXPECT_EQ(g_unreferences, 5);
}

}  // namespace
