// The hash table: the class library's unordered collection with lookup by
// key in constant expected time, an open-addressing table of element words
// with double hashing (step 1 to 8 from the low bits of the hash over a slot
// count free of the factors 2, 3, 5 and 7). The element record gives the
// hash of a key, the key of an element (acquireForVisit) and equality of an
// element with a key. The class tables and the object-identity tables derive
// from it and differ only in their element records.
//
// Every search is bounded to slotCount probes: after removals and additions
// below the threshold a table may have no empty slot left, and a search for
// an absent key still ends.
//
// Streams (class "HashBase", number 18): text "count threshold\n" then the
// elements in slot order; binary count, slotCount, threshold, one state byte
// per slot (E empty, O occupied, D deleted) and the elements, restoring the
// slots exactly. Stored counts that do not fit together (a count above the
// threshold or the occupied slots, a slot count the probing cannot cover)
// or that cannot be allocated leave the table empty and the stream failed.
// A text threshold reads back as stored, but slots are made for at most the
// elements read or 65 536, whichever is more, and grow toward it as elements
// are added, so a short text naming a huge threshold costs no memory.
//
//   HashBase: the CltnBase operations; clone copies the slot layout.
#pragma once

#include "classlib/cltn.h"

class HashBase : public UnordCltnBase {
  CLASSLIB_CLASS(HashBase, UnordCltnBase)

 public:
  // The cursor of this collection (its layout is the class's own).
  struct Cursor;

  static constexpr unsigned char kEmpty = 0x45;     // 'E'
  static constexpr unsigned char kOccupied = 0x4F;  // 'O'
  static constexpr unsigned char kDeleted = 0x44;   // 'D'

  // A null record means the default one.
  explicit HashBase(const ElementOps* ops = nullptr);
  // A copy of the slot layout; every element by the source's referenceOnCopy.
  HashBase(const HashBase& source);
  HashBase& operator=(const HashBase&) = delete;
  // Reading constructors with the record given (null: the default one); a
  // failed read leaves the table empty and the stream failed.
  explicit HashBase(std::istream& in, const ElementOps* ops = nullptr);
  explicit HashBase(std::streambuf& in, const ElementOps* ops = nullptr);
  ~HashBase() override;

  Thing* newInstance() const override;
  Thing* clone() const override;
  // The readers answer the new table also when reading failed (empty).
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;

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
  // Only a match in a slot at or above (below) the cursor is found.
  CltnElem findNext(CltnCursor* cursor, CltnElem key) override;
  CltnElem findPrev(CltnCursor* cursor, CltnElem key) override;
  // Linear scans: the table is unordered.
  CltnElem searchSortedForward(CltnCursor* cursor, CompareFn fn, void* data) override;
  CltnElem searchSortedBackward(CltnCursor* cursor, CompareFn fn, void* data) override;
  CltnElem findNextIf(CltnCursor* cursor, PredicateFn fn, void* data) override;
  CltnElem findPrevIf(CltnCursor* cursor, PredicateFn fn, void* data) override;

  int32_t size() const override { return count_; }
  // The threshold: the count at which the next add grows the table.
  int32_t capacity() const override { return threshold_; }
  // Refuses null and an element whose key is present (answers null).
  CltnElem add(CltnElem element) override;
  CltnElem remove(CltnElem key) override;
  void removeAll() override;
  CltnElem find(CltnElem key) override;
  int32_t occurrencesOf(CltnElem key) override;
  bool forEach(VisitFn fn, void* data) const override;
  // Rebuilds the table for at least max(n, 10, size) elements; true.
  bool reserve(int32_t n) override;
  bool isEmpty() const override { return count_ == 0; }

  int32_t slotCount() const { return slot_count_; }
  // The state byte of slot s (kEmpty outside the table).
  unsigned char slotState(int32_t s) const {
    return s >= 0 && s < slot_count_ ? states_[s] : kEmpty;
  }
  CltnElem slotElement(int32_t s) const { return slotState(s) == kOccupied ? items_[s] : nullptr; }

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);
  // As those, but answering null (the table deleted) when reading failed.
  static Thing* createFromTextOrNull(std::istream& in);
  static Thing* createFromBinOrNull(std::streambuf& in);

  // The slot count for a threshold: t + t/2, made odd, then raised by 2
  // while divisible by 3, 5 or 7. 10 -> 17, 225 -> 337.
  static int32_t Slots_For(int32_t threshold);

 protected:
  // Empties the table (elements unreferenced, arrays freed, counters and
  // listed cursors 0) and reads it again with the record given.
  void Reread(std::istream& in, const ElementOps* record);
  void Reread(std::streambuf& in, const ElementOps* record);

 private:

  // The slot holding an element equal to key, or -1.
  int32_t Find_Slot(CltnElem key) const;
  // Inserts by the probe sequence: 1 stored, 0 duplicate, -1 no free slot.
  int Insert(CltnElem element);
  CltnElem Remove_Slot(int32_t s);
  void Clear();
  void Read_From(std::istream& in);
  void Read_From(std::streambuf& in);
  bool Allocate(int32_t slots);
  void Fail_Read();
  // New slots for threshold t, the elements added again in slot order;
  // the threshold stays.
  void Rebuild(int32_t t);
  // More slots for the next add: toward the threshold while below it, else
  // a doubled threshold.
  void Grow();

  CltnElem* items_ = nullptr;
  unsigned char* states_ = nullptr;
  int32_t count_ = 0;
  int32_t slot_count_ = 0;
  int32_t threshold_ = 0;
  // The count at which the slots are rebuilt: the threshold, or less while
  // the slots grow toward it.
  int32_t grow_at_ = 0;
};
