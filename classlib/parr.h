// The pointer array: the class library's one concrete sequence, a ring
// buffer of element words, so that insertion and removal at either end cost
// nothing and inside only the shorter side moves. Geometric groups keep
// their members in one, the shared-object sessions their stacks of tables.
//
// Element i lives in slot phys(i) = first + i, wrapping at the capacity.
// Growth adds 17 slots to small arrays and 10 % to large ones, in place
// where the allocator can; reserve lays the elements out from slot 0. The
// first element put into an empty array lands in its last slot.
//
// Streams (class "PArrBase", number 15): size and capacity, then the elements
// through the element record. Text "2 17\n5\n6\n"; binary the two counts and
// the elements as 4-byte integers. A stored size above the stored capacity,
// a capacity above the slot limit or a missing element leaves the array
// empty and the stream failed. A stored capacity reads back as written, but
// slots are allocated only for the elements read; later additions grow the
// allocation toward it in the usual steps, so a short stream naming a huge
// capacity costs no memory.
//
//   PArrBase: every operation of CltnBase, OrdCltnBase and SeqCltnBase;
//   sortWith, searchWith, addSorted, removeSorted, copyToArray;
//   firstSlot, slotAt (the physical layout, for diagnostics)
#pragma once

#include "classlib/cltn.h"

class PArrBase : public SeqCltnBase {
  CLASSLIB_CLASS(PArrBase, SeqCltnBase)

 public:
  // The cursor of this collection (its layout is the class's own).
  struct Cursor;

  // Compares two elements, as qsort does.
  using SortFn = int (*)(CltnElem a, CltnElem b);
  // Compares an element with a key (negative: the element lies before it).
  using SearchFn = int (*)(CltnElem element, CltnElem key);

  explicit PArrBase(const ElementOps* ops = nullptr);
  // Same record; capacity = the source's size; every element copied by the
  // source record's referenceOnCopy.
  PArrBase(const PArrBase& source);
  PArrBase& operator=(const PArrBase& source);
  // Reading constructors (default element record).
  explicit PArrBase(std::istream& in);
  explicit PArrBase(std::streambuf& in);
  ~PArrBase() override;

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;
  // As readText and readBin, the elements read (and kept) with the element
  // record ops (null: the default one); for arrays of typed elements.
  void readTextWith(std::istream& in, const ElementOps* ops);
  void readBinWith(std::streambuf& in, const ElementOps* ops);

  CltnCursor* newCursor() override;
  void deleteCursor(CltnCursor* cursor) override;
  void copyCursor(CltnCursor* target, const CltnCursor* source) override;
  void resetCursor(CltnCursor* cursor) override;
  void cursorToEnd(CltnCursor* cursor) override;
  bool atStart(const CltnCursor* cursor) const override;
  bool atEnd(const CltnCursor* cursor) const override;
  CltnElem next(CltnCursor* cursor) override;
  CltnElem prev(CltnCursor* cursor) override;
  CltnElem current(CltnCursor* cursor) override;
  CltnElem peekPrev(CltnCursor* cursor) override;
  CltnElem removeAtCursor(CltnCursor* cursor) override;
  CltnElem removeBeforeCursor(CltnCursor* cursor) override;
  CltnElem findNext(CltnCursor* cursor, CltnElem key) override;
  CltnElem findPrev(CltnCursor* cursor, CltnElem key) override;
  CltnElem searchSortedForward(CltnCursor* cursor, CompareFn fn, void* data) override;
  CltnElem searchSortedBackward(CltnCursor* cursor, CompareFn fn, void* data) override;
  CltnElem findNextIf(CltnCursor* cursor, PredicateFn fn, void* data) override;
  CltnElem findPrevIf(CltnCursor* cursor, PredicateFn fn, void* data) override;

  int32_t size() const override { return size_; }
  int32_t capacity() const override { return capacity_; }
  CltnElem add(CltnElem element) override;
  CltnElem remove(CltnElem key) override;
  void removeAll() override;
  CltnElem find(CltnElem key) override;
  CltnElem findIf(PredicateFn fn, void* data) override;
  CltnElem findSorted(CompareFn fn, void* data) override;
  bool forEach(VisitFn fn, void* data) const override;
  // Storage for max(n, size) elements (it shrinks as well); more than
  // 0x1FFFFFFF slots throw std::bad_array_new_length.
  bool reserve(int32_t n) override;
  bool isEmpty() const override { return size_ == 0; }

  CltnElem first() override;
  CltnElem last() override;
  CltnElem removeFirst() override;
  CltnElem removeLast() override;
  // By the record's compare; every listed cursor goes to position 0.
  void sort() override;

  CltnElem insertAtCursor(CltnCursor* cursor, CltnElem element) override;
  CltnElem insertBeforeCursor(CltnCursor* cursor, CltnElem element) override;
  CltnElem replaceAtCursor(CltnCursor* cursor, CltnElem element) override;
  CltnElem replaceBeforeCursor(CltnCursor* cursor, CltnElem element) override;
  bool setCursorPosition(CltnCursor* cursor, int32_t index) override;
  int32_t cursorPosition(const CltnCursor* cursor) const override;
  CltnElem prepend(CltnElem element) override;
  CltnElem append(CltnElem element) override;
  CltnElem insertAt(int32_t index, CltnElem element) override;
  CltnElem removeAt(int32_t index) override;
  CltnElem replace(CltnElem key, CltnElem element) override;
  CltnElem replaceFirst(CltnElem element) override;
  CltnElem replaceLast(CltnElem element) override;
  CltnElem replaceAt(int32_t index, CltnElem element) override;
  CltnElem at(int32_t index) override;
  int32_t indexOf(CltnElem key) override;
  bool swap(int32_t i, int32_t j) override;
  bool move(int32_t from, int32_t to) override;

  // As sort, ordering by fn.
  void sortWith(SortFn fn);
  // Binary search of a sequence sorted by fn(element, key) over the whole
  // array; with index set, the first of equal elements and the index found
  // or the insertion point.
  CltnElem searchWith(CltnElem key, SearchFn fn, int32_t* index);
  // Inserted behind the last element comparing equal (record's compare), or
  // at the insertion point.
  CltnElem addSorted(CltnElem element);
  // Removes the first element comparing equal to key.
  CltnElem removeSorted(CltnElem key);
  // A new array (delete[]) of the referenceOnCopy of every element; count set.
  CltnElem* copyToArray(int32_t* count) const;

  // The slot of element 0, the word in slot s and the slots allocated
  // (diagnostics of the ring).
  int32_t firstSlot() const { return first_; }
  int32_t allocatedSlots() const { return slots_; }
  CltnElem slotAt(int32_t s) const { return s >= 0 && s < slots_ ? items_[s] : nullptr; }

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

 private:

  int32_t Phys(int32_t i) const { return i < slots_ - first_ ? first_ + i : i - (slots_ - first_); }
  bool Wrapped() const { return slots_ - size_ < first_; }
  CltnElem& Slot(int32_t i) { return items_[Phys(i)]; }
  CltnElem Slot(int32_t i) const { return items_[Phys(i)]; }
  // Listed cursors with a position above (or at, when at_too) index move by delta.
  void Shift_Cursors(int32_t index, int32_t delta, bool at_too);
  void Cursors_To_Start();
  // Unreferences every element and frees the slots.
  void Clear();
  void Copy_From(const PArrBase& source);
  // Storage for n slots, elements in index order from slot 0.
  void Reallocate(int32_t n);
  // The next capacity for an insertion into a full array; the elements keep
  // their slots as far as the ring allows.
  void Grow();
  void Read_From(std::istream& in);
  void Read_From(std::streambuf& in);
  // Takes the elements read (size of them) into capacity slots.
  bool Adopt(CltnElem* read, int32_t size, int32_t capacity);
  // From the cursor forward (backward) to the first element that matches;
  // the cursor behind (in front of) it, else at the end (start).
  template <typename Match>
  CltnElem Scan_Forward(CltnCursor* cursor, Match match);
  template <typename Match>
  CltnElem Scan_Backward(CltnCursor* cursor, Match match);
  // Range search on [from, to); the index found or the insertion point.
  CltnElem Range_Search(int32_t from, int32_t to, CompareFn fn, void* data, int32_t* index) const;
  CltnElem Replace_Slot(int32_t index, CltnElem element);
  void Make_Contiguous();

  CltnElem* items_ = nullptr;
  int32_t size_ = 0;
  // The capacity as set by growth, reserve or a stream, and the slots
  // allocated (the ring's size): fewer only after reading a stream whose
  // capacity exceeds its elements, until additions fill what is allocated.
  int32_t capacity_ = 0;
  int32_t slots_ = 0;
  int32_t first_ = 0;
};
