/*
 * Stores a sequence of element words in a malloc'ed ring, where callers speak in indexes and Slot
 * turns each index into a physical slot. Additions call Grow once size_ reaches slots_, place the
 * word, and leave removal to hand it to Unreference later. Cursors hold indexes rather than slots,
 * so storage may be moved or reallocated without touching them; only a change of index needs a
 * pass over the iterators list. Copy_From and Adopt overwrite items_ without freeing it, so they
 * need an array that is new or has just been through Clear. Sorting passes its context to the
 * qsort callbacks through g_sort.
 */
#include "classlib/parr.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "classlib/objstream.h"

CLASSLIB_DEFINE_CLASS(PArrBase, "PArrBase", 15);

// The position lies between elements and runs from 0 to size_: at 2, next returns element 2 and
// prev returns element 1.
struct PArrBase::Cursor : CltnCursor {
  int32_t position;
};

namespace {

// Slot counts beyond this need more than 32 bits of bytes.
constexpr int32_t kMaxSlots = 0x1FFFFFFF;

PArrBase::Cursor* Parr_C(CltnCursor* c) { return static_cast<PArrBase::Cursor*>(c); }
const PArrBase::Cursor* Parr_C(const CltnCursor* c) { return static_cast<const PArrBase::Cursor*>(c); }

// The ranges overlap when a gap is opened or closed, hence memmove. A count of zero or less does
// nothing, so callers need not treat an empty part of the ring separately.
void Move_Slots(CltnElem* to, const CltnElem* from, int32_t n) {
  if (n > 0) std::memmove(to, from, static_cast<size_t>(n) * sizeof(CltnElem));
}

// Slot arrays come from malloc so that growth can use realloc, which keeps
// large arrays in place instead of copying them.
CltnElem* Alloc_Slots(int32_t n) {
  return static_cast<CltnElem*>(std::malloc(static_cast<size_t>(n) * sizeof(CltnElem)));
}

// qsort has no user argument: the comparison context of the running sort.
struct SortContext {
  const ElementOps* ops = nullptr;
  PArrBase::SortFn fn = nullptr;
};
SortContext g_sort;

// Saves the context before a sort overwrites it and puts it back at scope end, so a comparison
// that itself sorts another array doesn't leave the outer sort with the wrong record or function.
struct SortContextGuard {
  SortContext saved = g_sort;
  ~SortContextGuard() { g_sort = saved; }
};

// Only the right-hand element is acquired, as the key; the left one goes to compare as stored. The
// acquired key must live until compare has returned, and the release hook may be null while the
// acquire hook may not.
int Compare_By_Record(const void* a, const void* b) {
  CltnElem ea = *static_cast<const CltnElem*>(a);
  CltnElem eb = *static_cast<const CltnElem*>(b);
  CltnElem key = g_sort.ops->acquireForVisit(eb);
  int c = g_sort.ops->compare(ea, key);
  if (g_sort.ops->releaseAfterVisit) g_sort.ops->releaseAfterVisit(eb, key);
  return c;
}

int Compare_By_Function(const void* a, const void* b) {
  return g_sort.fn(*static_cast<const CltnElem*>(a), *static_cast<const CltnElem*>(b));
}

}  // namespace

// --- Life cycle -----------------------------------------------------------------------

PArrBase::PArrBase(const ElementOps* o) : SeqCltnBase(o) {}

PArrBase::PArrBase(const PArrBase& source) : SeqCltnBase(source.ops) { Copy_From(source); }

// Without the self test, Clear would release the elements before Copy_From could read them.
PArrBase& PArrBase::operator=(const PArrBase& source) {
  if (this == &source) return *this;
  detachAllIterators();
  Clear();
  Copy_From(source);
  return *this;
}

PArrBase::PArrBase(std::istream& in) : SeqCltnBase(nullptr) { Read_From(in); }

PArrBase::PArrBase(std::streambuf& in) : SeqCltnBase(nullptr) { Read_From(in); }

// Clear needs ops to release the elements, so it has to run here, before the base class is
// destroyed.
PArrBase::~PArrBase() {
  detachAllIterators();
  Clear();
}

// Element i lands in slot i, whatever the source's wrap. The copy gets exactly as many slots as
// elements, so 5 elements out of 17 slots give a full array of 5 and the next addition grows it.
// An empty source leaves no storage at all.
void PArrBase::Copy_From(const PArrBase& source) {
  if (source.size_ == 0) return;
  items_ = Alloc_Slots(source.size_);
  if (!items_) throw std::bad_alloc();
  capacity_ = slots_ = source.size_;
  for (int32_t i = 0; i < source.size_; ++i) items_[i] = source.ops->referenceOnCopy(source.Slot(i));
  size_ = source.size_;
  first_ = 0;
}

void PArrBase::Clear() {
  if (ops->unreference) {
    // In slot order, as the elements lie.
    for (int32_t s = 0; s < slots_; ++s) {
      // Turns a slot back into its index; an index of size_ or more marks an unused slot, whose
      // stale word must not be released. With 17 slots and first_ 15, slot 15 is index 0, slot 16
      // is index 1 and slot 0 is 0 + 2 = index 2.
      int32_t i = s >= first_ ? s - first_ : s + (slots_ - first_);
      if (i < size_ && items_[s]) ops->unreference(items_[s]);
    }
  }
  std::free(items_);
  items_ = nullptr;
  size_ = capacity_ = slots_ = first_ = 0;
}

Thing* PArrBase::newInstance() const { return new PArrBase(); }

Thing* PArrBase::clone() const { return new PArrBase(*this); }

Thing* PArrBase::createFromText(std::istream& in) { return ::createFromText<PArrBase>(in); }

Thing* PArrBase::createFromBin(std::streambuf& in) { return ::createFromBin<PArrBase>(in); }

TextReaderFn PArrBase::textReader() const { return createFromText; }

BinReaderFn PArrBase::binReader() const { return createFromBin; }

// --- Streams -------------------------------------------------------------------------

void PArrBase::writeText(std::ostream& out) const {
  // Writes capacity_ and not slots_, so an array read with a large stored capacity writes the same
  // figure again even if fewer slots were allocated.
  out << size_ << ' ' << capacity_ << '\n';
  for (int32_t i = 0; i < size_; ++i) ops->writeText(Slot(i), out);
}

void PArrBase::writeBin(std::streambuf& out) const {
  writeBinInt(out, size_);
  writeBinInt(out, capacity_);
  for (int32_t i = 0; i < size_; ++i) ops->writeBin(Slot(i), out);
}

void PArrBase::readText(std::istream& in) { readTextWith(in, nullptr); }

void PArrBase::readBin(std::streambuf& in) { readBinWith(in, nullptr); }

// The order matters: Clear releases the old elements through the old record, so ops may change
// only afterwards.
void PArrBase::readTextWith(std::istream& in, const ElementOps* o) {
  detachAllIterators();
  Clear();
  ops = o ? o : defaultElementOps;
  Read_From(in);
}

void PArrBase::readBinWith(std::streambuf& in, const ElementOps* o) {
  detachAllIterators();
  Clear();
  ops = o ? o : defaultElementOps;
  Read_From(in);
}

// Takes over the elements in read. If the allocation fails they are released, last one first, the
// array stays empty and the caller marks the stream as failed. With n of 0 there are no slots, yet
// cap is still kept as the capacity.
bool PArrBase::Adopt(CltnElem* read, int32_t n, int32_t cap) {
  // Slots for what was read only: the stored capacity may name far more
  // than the stream backs.
  CltnElem* slots = nullptr;
  if (n > 0) {
    slots = Alloc_Slots(n);
    if (!slots) {
      for (int32_t i = n - 1; i >= 0; --i) Unreference(read[i]);
      return false;
    }
    Move_Slots(slots, read, n);
  }
  items_ = slots;
  size_ = slots_ = n;
  capacity_ = cap;
  first_ = 0;
  return true;
}

void PArrBase::Read_From(std::istream& in) {
  int32_t n = 0, cap = 0;
  in >> n >> cap;
  // Stricter than fail(): reaching the end of input right after the capacity counts as an error
  // too. writeText puts a newline after the two counts, so its own output passes even with no
  // elements.
  if (in.rdstate() != std::ios::goodbit) {
    in.setstate(std::ios::badbit);
    return;
  }
  // An array without storage writes "0 0"; reading that ends here with an empty array and a good
  // stream.
  if (cap <= 0) return;
  if (n < 0 || n > cap || cap > kMaxSlots) {
    in.setstate(std::ios::badbit);
    return;
  }
  // Grows with the elements that really arrive, so a huge count in a short stream fails at the
  // first missing element instead of allocating for the count.
  std::vector<CltnElem> read;
  for (int32_t i = 0; i < n; ++i) {
    CltnElem e = ops->readText(in);
    // Unlike the check on the counts, fail() ignores end of input, so a last number that ends the
    // stream is accepted. A null word counts as missing.
    if (!e || in.fail()) {
      if (e) Unreference(e);
      for (auto it = read.rbegin(); it != read.rend(); ++it) Unreference(*it);
      in.setstate(std::ios::badbit);
      return;
    }
    read.push_back(e);
  }
  if (!Adopt(read.data(), n, cap)) in.setstate(std::ios::badbit);
}

// A streambuf carries no error state of its own, so success and failure travel through
// binaryStreamOk. It is never set to true here: if it is already false on entry, nothing is kept.
void PArrBase::Read_From(std::streambuf& in) {
  int32_t n = 0, cap = 0;
  readBinInt(in, n);
  readBinInt(in, cap);
  if (!binaryStreamOk || cap <= 0) return;
  if (n < 0 || n > cap || cap > kMaxSlots) {
    binaryStreamOk = false;
    return;
  }
  std::vector<CltnElem> read;
  for (int32_t i = 0; i < n; ++i) {
    CltnElem e = ops->readBin(in);
    // An element whose reader failed the stream is not kept either.
    if (!e || !binaryStreamOk) {
      if (e) Unreference(e);
      for (auto it = read.rbegin(); it != read.rend(); ++it) Unreference(*it);
      binaryStreamOk = false;
      return;
    }
    read.push_back(e);
  }
  if (!Adopt(read.data(), n, cap)) binaryStreamOk = false;
}

// --- Cursors ---------------------------------------------------------------------------

CltnCursor* PArrBase::newCursor() {
  // The new cursor isn't entered in the iterators list here, and insertions and removals adjust
  // only cursors found in that list.
  auto* c = new Cursor;
  c->collection = this;
  c->position = 0;
  return c;
}

// The cast makes delete see the type that newCursor allocated, so only cursors of this class may
// be passed in.
void PArrBase::deleteCursor(CltnCursor* cursor) { delete Parr_C(cursor); }

void PArrBase::copyCursor(CltnCursor* target, const CltnCursor* source) {
  Parr_C(target)->collection = source->collection;
  Parr_C(target)->position = Parr_C(source)->position;
}

void PArrBase::resetCursor(CltnCursor* cursor) { Parr_C(cursor)->position = 0; }

void PArrBase::cursorToEnd(CltnCursor* cursor) { Parr_C(cursor)->position = size_; }

bool PArrBase::atStart(const CltnCursor* cursor) const { return Parr_C(cursor)->position == 0; }

bool PArrBase::atEnd(const CltnCursor* cursor) const { return Parr_C(cursor)->position == size_; }

CltnElem PArrBase::next(CltnCursor* cursor) {
  int32_t& pos = Parr_C(cursor)->position;
  if (pos >= size_ || pos < 0) return nullptr;
  return Slot(pos++);
}

CltnElem PArrBase::prev(CltnCursor* cursor) {
  int32_t& pos = Parr_C(cursor)->position;
  if (pos <= 0 || pos > size_) return nullptr;
  return Slot(--pos);
}

// The qualified call bypasses virtual dispatch, so a subclass that overrides at does not change
// what cursors see. The same form is used for the other calls between operations in this class.
CltnElem PArrBase::current(CltnCursor* cursor) { return PArrBase::at(Parr_C(cursor)->position); }

CltnElem PArrBase::peekPrev(CltnCursor* cursor) { return PArrBase::at(Parr_C(cursor)->position - 1); }

// A listed cursor keeps its position and so stands in front of the element that followed the
// removed one.
CltnElem PArrBase::removeAtCursor(CltnCursor* cursor) { return PArrBase::removeAt(Parr_C(cursor)->position); }

CltnElem PArrBase::removeBeforeCursor(CltnCursor* cursor) {
  return PArrBase::removeAt(Parr_C(cursor)->position - 1);
}

template <typename Match>
CltnElem PArrBase::Scan_Forward(CltnCursor* cursor, Match match) {
  // On a hit the position goes one past the match, so repeated calls walk through successive
  // matches; a miss leaves the cursor at the end.
  int32_t& pos = Parr_C(cursor)->position;
  for (int32_t i = pos < 0 ? 0 : pos; i < size_; ++i) {
    if (match(Slot(i))) {
      pos = i + 1;
      return Slot(i);
    }
  }
  pos = size_;
  return nullptr;
}

template <typename Match>
CltnElem PArrBase::Scan_Backward(CltnCursor* cursor, Match match) {
  // The match lies just behind the position left here: a hit at index 3 leaves 3, and the next
  // call starts at index 2.
  int32_t& pos = Parr_C(cursor)->position;
  for (int32_t i = (pos > size_ ? size_ : pos) - 1; i >= 0; --i) {
    if (match(Slot(i))) {
      pos = i;
      return Slot(i);
    }
  }
  pos = 0;
  return nullptr;
}

CltnElem PArrBase::findNext(CltnCursor* cursor, CltnElem key) {
  return Scan_Forward(cursor, [&](CltnElem e) { return ops->isEqual(e, key); });
}

CltnElem PArrBase::findPrev(CltnCursor* cursor, CltnElem key) {
  return Scan_Backward(cursor, [&](CltnElem e) { return ops->isEqual(e, key); });
}

// Needs [from, to) sorted by fn. The two ends are tried first, so a key beyond the last element
// costs one comparison. For key 25 in 10 20 30 40, the ends don't settle it; 30 sets hi to 2, 20
// sets lo to 2, and 2 is the insertion point. Among equal elements it may return any one, so
// callers that want the first or last step on from there.
CltnElem PArrBase::Range_Search(int32_t from, int32_t to, CompareFn fn, void* data,
                                int32_t* index) const {
  if (from >= to) {
    *index = to;
    return nullptr;
  }
  int c = fn(Slot(to - 1), data);
  if (c == 0) {
    *index = to - 1;
    return Slot(to - 1);
  }
  if (c < 0) {
    *index = to;
    return nullptr;
  }
  int d = fn(Slot(from), data);
  if (d == 0) {
    *index = from;
    return Slot(from);
  }
  if (d > 0) {
    *index = from;
    return nullptr;
  }
  int32_t lo = from, hi = to;
  // Elements in the range below lo sort before the key, those from hi on sort after it; the loop
  // ends when the two meet at the insertion point.
  while (lo < hi) {
    int32_t mid = lo + (hi - lo) / 2;
    int r = fn(Slot(mid), data);
    if (r == 0) {
      *index = mid;
      return Slot(mid);
    }
    if (r < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  *index = lo;
  return nullptr;
}

// Steps back to the first equal element, but not past the cursor's starting position, and leaves
// the cursor behind it. A miss leaves the cursor at the insertion point.
CltnElem PArrBase::searchSortedForward(CltnCursor* cursor, CompareFn fn, void* data) {
  int32_t& pos = Parr_C(cursor)->position;
  int32_t from = pos < 0 ? 0 : pos > size_ ? size_ : pos;
  int32_t i = 0;
  CltnElem hit = Range_Search(from, size_, fn, data, &i);
  if (!hit) {
    pos = i;
    return nullptr;
  }
  while (i > from && fn(Slot(i - 1), data) == 0) --i;
  pos = i + 1;
  return Slot(i);
}

// Mirror of the forward search: takes the last equal element before the cursor and leaves the
// cursor in front of it. In 10 20 20 30 from the end, key 20 gives index 2 and position 2.
CltnElem PArrBase::searchSortedBackward(CltnCursor* cursor, CompareFn fn, void* data) {
  int32_t& pos = Parr_C(cursor)->position;
  int32_t to = pos < 0 ? 0 : pos > size_ ? size_ : pos;
  int32_t i = 0;
  CltnElem hit = Range_Search(0, to, fn, data, &i);
  if (!hit) {
    pos = i;
    return nullptr;
  }
  while (i + 1 < to && fn(Slot(i + 1), data) == 0) ++i;
  pos = i;
  return Slot(i);
}

CltnElem PArrBase::findNextIf(CltnCursor* cursor, PredicateFn fn, void* data) {
  return Scan_Forward(cursor, [&](CltnElem e) { return fn(e, data); });
}

CltnElem PArrBase::findPrevIf(CltnCursor* cursor, PredicateFn fn, void* data) {
  return Scan_Backward(cursor, [&](CltnElem e) { return fn(e, data); });
}

// After an insertion at 2, a cursor at 3 moves to 4 while one at 2 stays and now faces the new
// element. After a removal at 2, a cursor at 3 moves to 2.
void PArrBase::Shift_Cursors(int32_t index, int32_t delta, bool at_too) {
  for (CltnIterator* it = iterators; it; it = it->next) {
    int32_t& pos = Parr_C(it->cursor)->position;
    if (pos > index || (at_too && pos == index)) pos += delta;
  }
}

void PArrBase::Cursors_To_Start() {
  for (CltnIterator* it = iterators; it; it = it->next) Parr_C(it->cursor)->position = 0;
}

// --- Whole collection -------------------------------------------------------------------

CltnElem PArrBase::add(CltnElem element) { return PArrBase::append(element); }

CltnElem PArrBase::remove(CltnElem key) {
  for (int32_t i = 0; i < size_; ++i) {
    if (ops->isEqual(Slot(i), key)) return PArrBase::removeAt(i);
  }
  return nullptr;
}

// Frees the slots as well, so the capacity drops to 0. Iterators stay attached and restart at 0,
// whereas assignment and reading detach them.
void PArrBase::removeAll() {
  Clear();
  Cursors_To_Start();
}

CltnElem PArrBase::find(CltnElem key) {
  for (int32_t i = 0; i < size_; ++i) {
    if (ops->isEqual(Slot(i), key)) return Slot(i);
  }
  return nullptr;
}

CltnElem PArrBase::findIf(PredicateFn fn, void* data) {
  for (int32_t i = 0; i < size_; ++i) {
    if (fn(Slot(i), data)) return Slot(i);
  }
  return nullptr;
}

CltnElem PArrBase::findSorted(CompareFn fn, void* data) {
  int32_t i = 0;
  if (!Range_Search(0, size_, fn, data, &i)) return nullptr;
  while (i > 0 && fn(Slot(i - 1), data) == 0) --i;
  return Slot(i);
}

bool PArrBase::forEach(VisitFn fn, void* data) const {
  for (int32_t i = 0; i < size_; ++i) {
    if (!fn(Slot(i), data)) return false;
  }
  return true;
}

// Needs n of at least size_. With 17 slots, first_ 15 and 5 elements, slots 15 and 16 go to 0 and
// 1, then slots 0 to 2 go to 2 to 4. The old block is freed only after the new one exists, so a
// failed allocation leaves the array as it was.
void PArrBase::Reallocate(int32_t n) {
  CltnElem* slots = nullptr;
  if (n > 0) {
    slots = Alloc_Slots(n);
    if (!slots) throw std::bad_alloc();
  }
  if (size_ > 0) {
    int32_t tail = std::min(size_, slots_ - first_);  // from first to the array's end
    Move_Slots(slots, items_ + first_, tail);
    Move_Slots(slots + tail, items_, size_ - tail);
  }
  std::free(items_);
  items_ = slots;
  capacity_ = slots_ = n;
  first_ = 0;
}

void PArrBase::Grow() {
  // Below the capacity (an array read from a stream) only the allocation
  // grows, in the usual steps; at it the capacity grows as well.
  bool full = slots_ >= capacity_;
  int32_t n = full ? growCapacity(size_, 1) : std::min(capacity_, growCapacity(slots_, 1));
  if (n > kMaxSlots) throw std::bad_array_new_length();
  // With no storage yet, realloc of null acts as malloc. On failure the old block stays valid and
  // items_ still points to it, so the array is unchanged when the exception leaves.
  auto* slots = static_cast<CltnElem*>(std::realloc(items_, static_cast<size_t>(n) * sizeof(CltnElem)));
  if (!slots) throw std::bad_alloc();
  items_ = slots;
  int32_t old = slots_;
  slots_ = n;
  if (full) capacity_ = n;
  // Elements in one run keep their slots. A wrapped ring can't stay as it is, because wrapping now
  // happens at the new end.
  if (first_ + size_ <= old) return;
  // A wrapped ring: the part at the old end or the part at the start moves
  // into the new room, whichever is smaller.
  int32_t tail = old - first_;
  int32_t head = size_ - tail;
  // Going from 17 to 34 slots with first_ 3, the 3 words at the start move to slots 17 to 19,
  // right behind the old end. With first_ 15, the 2 words at the old end move to slots 32 and 33
  // instead, and first_ becomes 32.
  if (head <= n - old && head < tail) {
    Move_Slots(items_ + old, items_, head);
  } else {
    Move_Slots(items_ + n - tail, items_ + first_, tail);
    first_ = n - tail;
  }
}

bool PArrBase::reserve(int32_t n) {
  if (n < size_) n = size_;
  // Both counts must match: after reading a stream the capacity may exceed the slots, and
  // reserving that same capacity then really allocates it.
  if (n == capacity_ && n == slots_) return true;
  if (n > kMaxSlots) throw std::bad_array_new_length();
  Reallocate(n);
  return true;
}

CltnElem PArrBase::first() { return PArrBase::at(0); }

// On an empty array the index is -1, which the range check in at turns into null.
CltnElem PArrBase::last() { return PArrBase::at(size_ - 1); }

CltnElem PArrBase::removeFirst() { return PArrBase::removeAt(0); }

CltnElem PArrBase::removeLast() { return PArrBase::removeAt(size_ - 1); }

// Makes one run but not index order: with 17 slots, first_ 15 and 5 elements, slots 0 to 4 end up
// holding the former elements 2, 3, 4, 0, 1. That is enough only because a sort follows at once.
void PArrBase::Make_Contiguous() {
  if (!Wrapped()) return;
  int32_t tail = slots_ - first_;  // elements at the array's end
  int32_t head = size_ - tail;        // elements wrapped to its start
  Move_Slots(items_ + head, items_ + first_, tail);
  first_ = 0;
}

// qsort promises no order among equal elements. Cursors go to the start even when there was
// nothing to sort.
void PArrBase::sort() {
  if (size_ > 1) {
    Make_Contiguous();
    SortContextGuard guard;
    g_sort.ops = ops;
    std::qsort(items_ + first_, static_cast<size_t>(size_), sizeof(CltnElem), Compare_By_Record);
  }
  Cursors_To_Start();
}

void PArrBase::sortWith(SortFn fn) {
  if (size_ > 1 && fn) {
    Make_Contiguous();
    SortContextGuard guard;
    g_sort.fn = fn;
    std::qsort(items_ + first_, static_cast<size_t>(size_), sizeof(CltnElem), Compare_By_Function);
  }
  Cursors_To_Start();
}

// --- Sequence operations ------------------------------------------------------------------

CltnElem PArrBase::insertAtCursor(CltnCursor* cursor, CltnElem element) {
  return PArrBase::insertAt(Parr_C(cursor)->position, element);
}

// insertAt leaves cursors standing at the index in front of the new element, so they are stepped
// over it here, the other listed ones included. A cursor not in the list gets its own step;
// without the flag a listed one would move twice.
CltnElem PArrBase::insertBeforeCursor(CltnCursor* cursor, CltnElem element) {
  int32_t index = Parr_C(cursor)->position;
  if (!PArrBase::insertAt(index, element)) return nullptr;
  bool listed = false;
  for (CltnIterator* it = iterators; it; it = it->next) {
    if (it->cursor == cursor) listed = true;
    if (Parr_C(it->cursor)->position == index) ++Parr_C(it->cursor)->position;
  }
  if (!listed) ++Parr_C(cursor)->position;
  return element;
}

CltnElem PArrBase::replaceAtCursor(CltnCursor* cursor, CltnElem element) {
  return Replace_Slot(Parr_C(cursor)->position, element);
}

CltnElem PArrBase::replaceBeforeCursor(CltnCursor* cursor, CltnElem element) {
  return Replace_Slot(Parr_C(cursor)->position - 1, element);
}

// Clamps and reports: with 5 elements, index 7 puts the cursor at 5 and returns false, while 5
// itself is a valid position.
bool PArrBase::setCursorPosition(CltnCursor* cursor, int32_t index) {
  int32_t& pos = Parr_C(cursor)->position;
  if (index <= 0) {
    pos = 0;
    return index == 0;
  }
  if (index >= size_) {
    pos = size_;
    return index == size_;
  }
  pos = index;
  return true;
}

int32_t PArrBase::cursorPosition(const CltnCursor* cursor) const { return Parr_C(cursor)->position; }

// Differs from insertAt(0) in its cursors: here one at 0 moves to 1 and keeps facing the same
// element, there it stays and faces the new one.
CltnElem PArrBase::prepend(CltnElem element) {
  if (!element) return nullptr;
  if (size_ >= slots_) Grow();
  first_ = first_ == 0 ? slots_ - 1 : first_ - 1;
  items_[first_] = element;
  ++size_;
  // Every listed cursor moves, those at the start too.
  for (CltnIterator* it = iterators; it; it = it->next) ++Parr_C(it->cursor)->position;
  return element;
}

// The word is stored as given, with no call to the element record, yet removal unreferences it, so
// the caller hands over a reference. In an empty ring of 17 with first_ 0, the first element takes
// slot 16 and the second slot 0. A cursor at the old end now faces the new element.
CltnElem PArrBase::append(CltnElem element) {
  if (!element) return nullptr;
  if (size_ >= slots_) Grow();
  if (size_ == 0) {
    // As at index 0: the first element goes to the last slot.
    first_ = first_ == 0 ? slots_ - 1 : first_ - 1;
    items_[first_] = element;
  } else {
    items_[Phys(size_)] = element;
  }
  ++size_;
  return element;
}

CltnElem PArrBase::insertAt(int32_t index, CltnElem element) {
  if (!element || index < 0 || index > size_) return nullptr;
  if (size_ >= slots_) Grow();
  if (index == 0) {
    first_ = first_ == 0 ? slots_ - 1 : first_ - 1;
    items_[first_] = element;
  } else if (index == size_) {
    items_[Phys(size_)] = element;
  } else {
    int32_t p = Phys(index);
    // In a wrapped ring the free slots lie between the wrapped part and first_, so only the part
    // containing p can shift into them: the wrapped part moves up, the part at the array's end
    // moves down.
    if (Wrapped()) {
      if (p < first_) {
        Move_Slots(items_ + p + 1, items_ + p, Phys(size_ - 1) - p + 1);
        items_[p] = element;
      } else {
        Move_Slots(items_ + first_ - 1, items_ + first_, p - first_);
        --first_;
        items_[p - 1] = element;
      }
    } else if (index < size_ - index) {
      if (first_ == 0) {
        // The front half moves down one slot, and its first word wraps to the free last slot.
        // Inserting at 2 into a b c d e in slots 0 to 4 of 17 puts a in slot 16, b in 0 and the
        // new word in 1; c stays in 2.
        items_[slots_ - 1] = items_[0];
        Move_Slots(items_, items_ + 1, p - 1);
        first_ = slots_ - 1;
      } else {
        Move_Slots(items_ + first_ - 1, items_ + first_, p - first_);
        --first_;
      }
      items_[p - 1] = element;
    } else {
      int32_t last = first_ + size_ - 1;
      if (last == slots_ - 1) {
        // The back half moves up and its last word wraps to slot 0, which is free because the run
        // ends at the last slot and the ring isn't full. It must be copied first, since the move
        // overwrites it.
        items_[0] = items_[last];
        Move_Slots(items_ + p + 1, items_ + p, last - 1 - p + 1);
      } else {
        Move_Slots(items_ + p + 1, items_ + p, last - p + 1);
      }
      items_[p] = element;
    }
  }
  ++size_;
  Shift_Cursors(index, 1, false);
  return element;
}

// Closes the gap from the shorter side where the ring isn't wrapped: with 10 elements, removing
// index 3 moves three words up instead of six down. The storage never shrinks here.
CltnElem PArrBase::removeAt(int32_t index) {
  if (index < 0 || index >= size_) return nullptr;
  CltnElem element;
  if (index == 0) {
    element = items_[first_];
    first_ = first_ + 1 == slots_ ? 0 : first_ + 1;
  } else if (index == size_ - 1) {
    element = Slot(index);
  } else {
    int32_t p = Phys(index);
    element = items_[p];
    if (Wrapped()) {
      if (p < first_) {
        Move_Slots(items_ + p, items_ + p + 1, Phys(size_ - 1) - p);
      } else {
        Move_Slots(items_ + first_ + 1, items_ + first_, p - first_);
        ++first_;
      }
    } else if (index < size_ - index) {
      Move_Slots(items_ + first_ + 1, items_ + first_, p - first_);
      ++first_;
    } else {
      Move_Slots(items_ + p, items_ + p + 1, first_ + size_ - 1 - p);
    }
  }
  --size_;
  Shift_Cursors(index, -1, false);
  // Comes last, when size and cursors already agree with the removal. The word returned has thus
  // given up the array's reference; a caller who goes on using the element needs a reference of
  // its own.
  Unreference(element);
  return element;
}

// The new word is in place before the old one is released. Cursors keep their positions, as no
// index changes.
CltnElem PArrBase::Replace_Slot(int32_t index, CltnElem element) {
  if (!element || index < 0 || index >= size_) return nullptr;
  CltnElem old = Slot(index);
  Slot(index) = element;
  Unreference(old);
  return old;
}

CltnElem PArrBase::replace(CltnElem key, CltnElem element) {
  if (!element) return nullptr;
  for (int32_t i = 0; i < size_; ++i) {
    if (ops->isEqual(Slot(i), key)) return Replace_Slot(i, element);
  }
  return nullptr;
}

CltnElem PArrBase::replaceFirst(CltnElem element) { return Replace_Slot(0, element); }

CltnElem PArrBase::replaceLast(CltnElem element) { return Replace_Slot(size_ - 1, element); }

CltnElem PArrBase::replaceAt(int32_t index, CltnElem element) { return Replace_Slot(index, element); }

CltnElem PArrBase::at(int32_t index) {
  if (index < 0 || index >= size_) return nullptr;
  return Slot(index);
}

// An absent key gives size_, not -1.
int32_t PArrBase::indexOf(CltnElem key) {
  for (int32_t i = 0; i < size_; ++i) {
    if (ops->isEqual(Slot(i), key)) return i;
  }
  return size_;
}

bool PArrBase::swap(int32_t i, int32_t j) {
  if (i < 0 || i >= size_ || j < 0 || j >= size_) return false;
  CltnElem t = Slot(i);
  Slot(i) = Slot(j);
  Slot(j) = t;
  return true;
}

// The index to is where the element ends up: move(0, 2) turns a b c d into b c a d. Words are
// shifted one by one through Slot because the span may wrap. Cursors stay at their indexes.
bool PArrBase::move(int32_t from, int32_t to) {
  if (from < 0 || from >= size_ || to < 0 || to >= size_) return false;
  if (from == to) return true;
  CltnElem moving = Slot(from);
  if (from < to) {
    for (int32_t i = from; i < to; ++i) Slot(i) = Slot(i + 1);
  } else {
    for (int32_t i = from; i > to; --i) Slot(i) = Slot(i - 1);
  }
  Slot(to) = moving;
  return true;
}

// With no index pointer, the hit may be any of several equal elements, since stepping back to the
// first is skipped.
CltnElem PArrBase::searchWith(CltnElem key, SearchFn fn, int32_t* index) {
  int32_t i = 0;
  CltnElem hit = Range_Search(0, size_, fn, key, &i);
  if (hit && index) {
    while (i > 0 && fn(Slot(i - 1), key) == 0) --i;
    hit = Slot(i);
  }
  if (index) *index = i;
  return hit;
}

CltnElem PArrBase::addSorted(CltnElem element) {
  if (!element) return nullptr;
  int32_t lo = 0, hi = size_;
  while (lo < hi) {
    int32_t mid = lo + (hi - lo) / 2;
    // Treating equal as "before" leads past the equal elements: 20 added to 10 20 20 30 goes to
    // index 3, so equal elements keep the order in which they were added.
    if (ops->compare(Slot(mid), element) <= 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return PArrBase::insertAt(lo, element);
}

CltnElem PArrBase::removeSorted(CltnElem key) {
  int32_t lo = 0, hi = size_;
  while (lo < hi) {
    int32_t mid = lo + (hi - lo) / 2;
    // Strictly less stops at the first equal element, index 1 for key 20 in 10 20 20 30. Since lo
    // may also be size_ or point to a larger element, equality is tested again after the loop.
    if (ops->compare(Slot(mid), key) < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo < size_ && ops->compare(Slot(lo), key) == 0) return PArrBase::removeAt(lo);
  return nullptr;
}

// An empty array gives null with a count of 0. Where the record's referenceOnCopy takes a
// reference, delete[] on the result does not give it back.
CltnElem* PArrBase::copyToArray(int32_t* count) const {
  if (count) *count = size_;
  if (size_ == 0) return nullptr;
  auto* copy = new CltnElem[static_cast<size_t>(size_)];
  for (int32_t i = 0; i < size_; ++i) copy[i] = ops->referenceOnCopy(Slot(i));
  return copy;
}
