// What every collection of the class library shares. Elements are untyped
// pointer-sized words (a pointer or a plain value); what they are is known
// only to the collection's element record (ElementOps): hash, key, equality,
// order, copying, releasing, reading and writing one element. The
// collections refuse null elements.
//
// All traversal, search and positional editing runs through cursors.
// A cursor held by a CltnIterator is listed with its collection and moved
// when elements are inserted or removed, so it keeps standing before the
// same element; a bare cursor from newCursor is not adjusted.
//
//   ElementOps, defaultElementOps, thingElementOps, makeElementOps
//   CltnCursor, CltnIterator, detachAllIterators
//   CltnBase, OrdCltnBase, SeqCltnBase, SortCltnBase, UnordCltnBase
//   hashText, growCapacity
#pragma once

#include <cstdint>
#include <initializer_list>
#include <istream>
#include <ostream>
#include <streambuf>

#include "classlib/thing.h"

using CltnElem = void*;

// The element record: 14 entries in this order. releaseAfterVisit,
// unreference, attach and detach may be null; the others are always set.
struct ElementOps {
  uint32_t (*hash)(CltnElem key);
  CltnElem (*acquireForVisit)(CltnElem element);
  void (*releaseAfterVisit)(CltnElem element, CltnElem acquired);
  CltnElem (*reference)(CltnElem element);
  CltnElem (*referenceOnCopy)(CltnElem element);
  void (*unreference)(CltnElem element);
  int (*compare)(CltnElem element, CltnElem key);
  bool (*isEqual)(CltnElem element, CltnElem key);
  int (*attach)(CltnElem element);
  void (*detach)(CltnElem element, int value);
  CltnElem (*readText)(std::istream& in);
  CltnElem (*readBin)(std::streambuf& in);
  void (*writeText)(CltnElem element, std::ostream& out);
  void (*writeBin)(CltnElem element, std::streambuf& out);
};

// Plain values: hash is the low 32 bits of the word, compare orders the
// words unsigned, and the stream forms hold the low 32 bits (text: unsigned
// decimal and a newline; binary: a 4-byte integer).
extern const ElementOps* const defaultElementOps;
// Thing elements: entries 0 to 9 call the element's Thing operations, the
// stream entries read and write the element as an object.
extern const ElementOps* const thingElementOps;

// Entry positions of the record, the keys of makeElementOps.
enum ElementOpsKey {
  kOpsEnd = -1,
  kOpsHash = 0,
  kOpsAcquireForVisit,
  kOpsReleaseAfterVisit,
  kOpsReference,
  kOpsReferenceOnCopy,
  kOpsUnreference,
  kOpsCompare,
  kOpsIsEqual,
  kOpsAttach,
  kOpsDetach,
  kOpsReadText,
  kOpsReadBin,
  kOpsWriteText,
  kOpsWriteBin,
};

// One pair of makeElementOps: the key and a function of that entry's type.
struct ElementOpsEntry {
  int key;
  void (*fn)();
  template <typename F>
  ElementOpsEntry(int k, F* f) : key(k), fn(reinterpret_cast<void (*)()>(f)) {}
  ElementOpsEntry(int k, std::nullptr_t) : key(k), fn(nullptr) {}
};

// Copies the base record (the default one when null) into target, then sets
// the entry of each pair's key. The pairs end at key -1, at a null function,
// at key 0 and at a key above 13, so the hash always comes from the base.
// Returns target; a null target is left alone.
ElementOps* makeElementOps(ElementOps* target, const ElementOps* base,
                           std::initializer_list<ElementOpsEntry> pairs);

// "abc" gives 3578489, "a" 3445, "" 0 (32-bit arithmetic that wraps).
int32_t hashText(const char* text, int32_t length);
// The next capacity of a collection of n elements that must take k more:
// n x 1.1 (single-precision factor, truncated) when that exceeds n + k + 15,
// else n + k + 16. 0 -> 17, 170 -> 187, 200 -> 220.
int32_t growCapacity(int32_t n, int32_t k);

class CltnBase;

// A position in one collection; its layout belongs to the collection's class.
struct CltnCursor {
  CltnBase* collection;
};

// Walks a collection: takes a cursor that the collection keeps valid while
// it changes. Outliving its collection leaves it inert.
class CltnIterator {
 public:
  explicit CltnIterator(CltnBase* collection);
  CltnIterator(const CltnIterator& other);
  CltnIterator& operator=(const CltnIterator& other);
  ~CltnIterator();

  CltnBase* collection;
  CltnCursor* cursor;
  CltnIterator* next;

 private:
  // Unlinks from the collection and deletes the cursor.
  void Leave();
};

class CltnBase : public Thing {
  CLASSLIB_CLASS(CltnBase, Thing)

 public:
  using VisitFn = bool (*)(CltnElem element, void* data);
  using PredicateFn = bool (*)(CltnElem element, void* data);
  // Negative: the element lies before the sought place.
  using CompareFn = int (*)(CltnElem element, void* data);

  // A null record means the default one.
  explicit CltnBase(const ElementOps* ops);
  ~CltnBase() override;

  const ElementOps* elementOps() const { return ops; }
  CltnIterator* openIterators() const { return iterators; }

  // size xor the element hashes of the acquired elements.
  uint32_t hash() const override;
  // Non-zero: the collection itself is what gets attached.
  int attach() override;

  // --- Cursor operations ------------------------------------------------------
  virtual CltnCursor* newCursor() = 0;
  virtual void deleteCursor(CltnCursor* cursor) = 0;
  virtual void copyCursor(CltnCursor* target, const CltnCursor* source) = 0;
  virtual void resetCursor(CltnCursor* cursor) = 0;
  virtual void cursorToEnd(CltnCursor* cursor) = 0;
  virtual bool atStart(const CltnCursor* cursor) const = 0;
  virtual bool atEnd(const CltnCursor* cursor) const = 0;
  // The element after the cursor, moving past it; null at the end.
  virtual CltnElem next(CltnCursor* cursor) = 0;
  // Moves back one and answers the element now after the cursor; null at the start.
  virtual CltnElem prev(CltnCursor* cursor) = 0;
  virtual CltnElem current(CltnCursor* cursor) = 0;
  virtual CltnElem peekPrev(CltnCursor* cursor) = 0;
  virtual CltnElem removeAtCursor(CltnCursor* cursor) = 0;
  virtual CltnElem removeBeforeCursor(CltnCursor* cursor) = 0;
  // From the cursor forward: the first element equal to key; cursor behind it.
  virtual CltnElem findNext(CltnCursor* cursor, CltnElem key) = 0;
  // From the cursor backward; cursor in front of the match.
  virtual CltnElem findPrev(CltnCursor* cursor, CltnElem key) = 0;
  virtual CltnElem searchSortedForward(CltnCursor* cursor, CompareFn fn, void* data) = 0;
  virtual CltnElem searchSortedBackward(CltnCursor* cursor, CompareFn fn, void* data) = 0;
  virtual CltnElem findNextIf(CltnCursor* cursor, PredicateFn fn, void* data) = 0;
  virtual CltnElem findPrevIf(CltnCursor* cursor, PredicateFn fn, void* data) = 0;
  virtual int spareProbe();

  // --- Whole collection ---------------------------------------------------------
  virtual int32_t size() const = 0;
  virtual int32_t capacity() const;
  // Stores the element unchanged; answers it, or null when refused.
  virtual CltnElem add(CltnElem element) = 0;
  // Removes the first element equal to key; answers it after its unreference.
  virtual CltnElem remove(CltnElem key) = 0;
  virtual void removeAll() = 0;
  virtual CltnElem find(CltnElem key);
  virtual CltnElem findIf(PredicateFn fn, void* data);
  virtual CltnElem findSorted(CompareFn fn, void* data);
  virtual bool contains(CltnElem key);
  virtual int32_t occurrencesOf(CltnElem key);
  // fn for every element until it answers false; true when all were visited.
  virtual bool forEach(VisitFn fn, void* data) const = 0;
  virtual bool reserve(int32_t n);
  virtual bool isEmpty() const;

  // reference, then add; unreference when add refuses.
  CltnElem addReferenced(CltnElem element);
  // Every element of source (as referenceOnCopy of this record) is added.
  CltnBase* addAll(const CltnBase* source);
  CltnBase* addAllIf(const CltnBase* source, PredicateFn fn, void* data);
  // Every element of source is removed from this collection.
  CltnBase* removeAllOf(const CltnBase* source);
  CltnBase* removeAllOfIf(const CltnBase* source, PredicateFn fn, void* data);
  // A new collection of this class holding the copies of the elements that
  // pass; null when the new instance is no collection (after error 0x2004).
  CltnBase* select(PredicateFn fn, void* data) const;

  // Detaches every iterator: their cursors are deleted and they go inert.
  void detachAllIterators();

 protected:
  // Unreferences the element when the record says so.
  void Unreference(CltnElem element) const {
    if (element && ops->unreference) ops->unreference(element);
  }

  const ElementOps* ops;
  CltnIterator* iterators;

  friend class CltnIterator;
};

class OrdCltnBase : public CltnBase {
  CLASSLIB_CLASS(OrdCltnBase, CltnBase)

 public:
  using CltnBase::CltnBase;
  virtual CltnElem first();
  virtual CltnElem last();
  virtual CltnElem removeFirst();
  virtual CltnElem removeLast();
  virtual void sort() = 0;
};

class SeqCltnBase : public OrdCltnBase {
  CLASSLIB_CLASS(SeqCltnBase, OrdCltnBase)

 public:
  using OrdCltnBase::OrdCltnBase;
  CltnElem add(CltnElem element) override;

  // Inserts at the cursor; the new element is what next then answers.
  virtual CltnElem insertAtCursor(CltnCursor* cursor, CltnElem element) = 0;
  // Inserts at the cursor and moves every cursor there behind the new element.
  virtual CltnElem insertBeforeCursor(CltnCursor* cursor, CltnElem element) = 0;
  // Replace the element after (before) the cursor; answer the old one.
  virtual CltnElem replaceAtCursor(CltnCursor* cursor, CltnElem element) = 0;
  virtual CltnElem replaceBeforeCursor(CltnCursor* cursor, CltnElem element) = 0;
  // Before the element with that index, clamped; whether it lay in 0..size.
  virtual bool setCursorPosition(CltnCursor* cursor, int32_t index) = 0;
  virtual int32_t cursorPosition(const CltnCursor* cursor) const = 0;
  virtual CltnElem prepend(CltnElem element);
  virtual CltnElem append(CltnElem element);
  virtual CltnElem insertReferencedAt(int32_t index, CltnElem element);
  virtual CltnElem insertAt(int32_t index, CltnElem element);
  virtual CltnElem removeAt(int32_t index);
  virtual CltnElem replace(CltnElem key, CltnElem element);
  virtual CltnElem replaceFirst(CltnElem element);
  virtual CltnElem replaceLast(CltnElem element);
  virtual CltnElem replaceAt(int32_t index, CltnElem element);
  virtual CltnElem at(int32_t index);
  // The index of the first element equal to key; size when none.
  virtual int32_t indexOf(CltnElem key);
  virtual bool swap(int32_t i, int32_t j) = 0;
  virtual bool move(int32_t from, int32_t to) = 0;

  // The referenced forms: reference first (null answers null), then the
  // plain operation; when that answers null the referenced value is
  // unreferenced and null answered.
  CltnElem prependReferenced(CltnElem element);
  CltnElem appendReferenced(CltnElem element);
  CltnElem replaceReferenced(CltnElem key, CltnElem element);
  CltnElem replaceFirstReferenced(CltnElem element);
  CltnElem replaceLastReferenced(CltnElem element);
  CltnElem replaceAtReferenced(int32_t index, CltnElem element);
  CltnElem insertAtCursorReferenced(CltnIterator& it, CltnElem element);
  CltnElem insertBeforeCursorReferenced(CltnIterator& it, CltnElem element);
  CltnElem replaceAtCursorReferenced(CltnIterator& it, CltnElem element);
  CltnElem replaceBeforeCursorReferenced(CltnIterator& it, CltnElem element);

 private:
  template <typename Op>
  CltnElem Referenced(CltnElem element, Op op);
  // op on a temporary iterator placed before the element with that index;
  // null when the index lies outside 0..size.
  template <typename Op>
  CltnElem At_Position(int32_t index, Op op);
};

class SortCltnBase : public OrdCltnBase {
  CLASSLIB_CLASS(SortCltnBase, OrdCltnBase)

 public:
  using OrdCltnBase::OrdCltnBase;
  // The elements are always in order.
  void sort() override {}
};

class UnordCltnBase : public CltnBase {
  CLASSLIB_CLASS(UnordCltnBase, CltnBase)

 public:
  using CltnBase::CltnBase;
};
