/*
 * Stores unique elements in an open-addressed table of two parallel arrays, the element words and
 * one state byte per slot. Lookup and insertion follow the same probe walk from a start slot and a
 * step that both come from the hash. An add that meets the fill limit rebuilds the table first,
 * and the rebuild re-seats the listed cursors because elements change their slots. Removal just
 * marks slots, so cursors, which are slot positions, stay as they are. Reading replaces the whole
 * content: the text form adds its elements anew, the binary form puts them back into their stored
 * slots.
 */
#include "classlib/hashbase.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "classlib/objstream.h"

CLASSLIB_DEFINE_CLASS(HashBase, "HashBase", 18);

// The position is a slot index from 0 to slot_count_, not an element number. The cursor stands
// before the first occupied slot at or above it, so several positions can mean the same place.
struct HashBase::Cursor : CltnCursor {
  int32_t position;
};

namespace {

// Thresholds beyond this would need slot arrays beyond 32-bit byte counts.
constexpr int32_t kMaxThreshold = 0x1FFFFFFF;
// A text form names a threshold, not slots: up to this one (or the count
// read) its slots are made at once, beyond it they grow as elements come.
constexpr int32_t kEagerTextThreshold = 1 << 16;

// The cast is unchecked: the cursor must come from newCursor of a HashBase.
HashBase::Cursor* C(CltnCursor* c) { return static_cast<HashBase::Cursor*>(c); }
const HashBase::Cursor* C(const CltnCursor* c) { return static_cast<const HashBase::Cursor*>(c); }

// A slot count that every probe step (1 to 8) walks completely.
bool Probing_Covers(int32_t slots) {
  // The steps 1 to 8 have no prime factors but 2, 3, 5 and 7, so a count divisible by none of
  // these shares no factor with a step and the walk meets each slot once. With 9 slots, step 3
  // would see just 3 of them.
  return slots > 0 && slots % 2 != 0 && slots % 3 != 0 && slots % 5 != 0 && slots % 7 != 0;
}

}  // namespace

// One and a half times the threshold, then up to the next count that Probing_Covers accepts. 10
// gives 15, which 3 divides, so 17; 20 gives 30, made odd as 31. Adding 2 keeps the count odd.
int32_t HashBase::Slots_For(int32_t threshold) {
  int32_t s = threshold + threshold / 2;
  if (s % 2 == 0) ++s;
  while (s % 3 == 0 || s % 5 == 0 || s % 7 == 0) s += 2;
  return s;
}

// --- Life cycle -------------------------------------------------------------------------

HashBase::HashBase(const ElementOps* o) : UnordCltnBase(o) {}

HashBase::HashBase(const HashBase& source) : UnordCltnBase(source.ops) {
  // A table without slots has nothing to copy but its limits; the arrays stay null.
  if (source.slot_count_ == 0) {
    threshold_ = source.threshold_;
    grow_at_ = source.grow_at_;
    return;
  }
  items_ = new CltnElem[static_cast<size_t>(source.slot_count_)];
  states_ = new unsigned char[static_cast<size_t>(source.slot_count_)];
  // The states are copied with their deleted marks and the elements keep their slots, so nothing
  // is hashed again. This needs referenceOnCopy to answer an element with the same hash as the
  // source's.
  std::memcpy(states_, source.states_, static_cast<size_t>(source.slot_count_));
  for (int32_t s = 0; s < source.slot_count_; ++s) {
    items_[s] = states_[s] == kOccupied ? source.ops->referenceOnCopy(source.items_[s]) : nullptr;
  }
  slot_count_ = source.slot_count_;
  threshold_ = source.threshold_;
  grow_at_ = source.grow_at_;
  count_ = source.count_;
}

HashBase::HashBase(std::istream& in, const ElementOps* o) : UnordCltnBase(o) { Read_From(in); }

HashBase::HashBase(std::streambuf& in, const ElementOps* o) : UnordCltnBase(o) { Read_From(in); }

HashBase::~HashBase() {
  // Must happen here: once the base destructor runs, virtual calls such as deleteCursor no longer
  // reach this class.
  detachAllIterators();
  Clear();
}

// Unreferences the elements and frees both arrays. With grow_at_ at 0 the next add grows first and
// so gets slots again. Cursors are not touched; callers detach them or set them back.
void HashBase::Clear() {
  for (int32_t s = 0; s < slot_count_; ++s) {
    if (states_[s] == kOccupied) Unreference(items_[s]);
  }
  delete[] items_;
  delete[] states_;
  items_ = nullptr;
  states_ = nullptr;
  count_ = slot_count_ = threshold_ = grow_at_ = 0;
}

Thing* HashBase::newInstance() const { return new HashBase(); }

Thing* HashBase::clone() const { return new HashBase(*this); }

Thing* HashBase::createFromText(std::istream& in) { return new HashBase(in, nullptr); }

Thing* HashBase::createFromBin(std::streambuf& in) { return new HashBase(in, nullptr); }

Thing* HashBase::createFromTextOrNull(std::istream& in) { return ::createFromText<HashBase>(in); }

Thing* HashBase::createFromBinOrNull(std::streambuf& in) { return ::createFromBin<HashBase>(in); }

TextReaderFn HashBase::textReader() const { return createFromText; }

BinReaderFn HashBase::binReader() const { return createFromBin; }

// --- Probing -----------------------------------------------------------------------------

int32_t HashBase::Find_Slot(CltnElem key) const {
  // Also keeps the modulo below from dividing by zero.
  if (slot_count_ <= 0) return -1;
  uint32_t h = ops->hash(key);
  auto n = static_cast<uint32_t>(slot_count_);
  uint32_t s = h % n;
  // With 17 slots and hash 20 the walk starts at 20 % 17 = 3 with step 20 % 8 + 1 = 5 and visits
  // 3, 8, 13, 1 and so on.
  uint32_t step = h % 8 + 1;
  for (int32_t probe = 0; probe < slot_count_; ++probe) {
    // An empty slot ends the search, since Insert would have used it. A deleted slot does not: the
    // key may have been placed further on while that slot was occupied.
    if (states_[s] == kEmpty) return -1;
    if (states_[s] == kOccupied && ops->isEqual(items_[s], key)) return static_cast<int32_t>(s);
    s = (s + step) % n;
  }
  return -1;
}

// Answers 1 when stored, 0 when an equal element is already there and -1 when the walk found no
// free slot. The table must have slots. The element is stored as it is, without a reference being
// taken, which lets Rebuild use this to move elements.
int HashBase::Insert(CltnElem element) {
  CltnElem key = ops->acquireForVisit(element);
  uint32_t h = ops->hash(key);
  auto n = static_cast<uint32_t>(slot_count_);
  uint32_t s = h % n;
  uint32_t step = h % 8 + 1;
  int64_t target = -1;
  bool duplicate = false;
  for (int32_t probe = 0; probe < slot_count_; ++probe) {
    if (states_[s] == kEmpty) {
      if (target < 0) target = s;
      break;
    }
    if (states_[s] == kDeleted) {
      // The first deleted slot is remembered for reuse, but the walk goes on to an empty slot or
      // the end, because an equal element may still follow.
      if (target < 0) target = s;
    } else if (ops->isEqual(items_[s], key)) {
      duplicate = true;
      break;
    }
    s = (s + step) % n;
  }
  if (ops->releaseAfterVisit) ops->releaseAfterVisit(element, key);
  if (duplicate) return 0;
  if (target < 0) return -1;
  items_[target] = element;
  states_[target] = kOccupied;
  ++count_;
  return 1;
}

// --- Whole table ----------------------------------------------------------------------------

void HashBase::Grow() {
  // The limit is tested before doubling, so count_ * 2 cannot overflow. An empty table gives 0,
  // which both branches below raise to 10.
  int32_t next = count_ > kMaxThreshold / 2 ? kMaxThreshold : count_ * 2;
  if (grow_at_ < threshold_) {
    // Slots below the threshold (a table read from a stream): they grow
    // toward it, the threshold stays.
    Rebuild(std::min(threshold_, std::max(next, 10)));
  } else {
    reserve(next);
  }
}

CltnElem HashBase::add(CltnElem element) {
  if (!element) return nullptr;
  // Growing comes first because a new or cleared table has no slots for Insert to probe. It
  // happens even if the element then turns out to be a duplicate.
  if (count_ >= grow_at_) Grow();
  int r = Insert(element);
  if (r < 0) {
    // No free slot within reach: rebuild for more and try once more.
    Grow();
    r = Insert(element);
  }
  return r > 0 ? element : nullptr;
}

// Nothing moves, so a cursor on the vacated slot simply stands before the next occupied one. The
// word left in items_ has no meaning once the state is not kOccupied.
CltnElem HashBase::Remove_Slot(int32_t s) {
  CltnElem element = items_[s];
  Unreference(element);
  --count_;
  if (count_ <= 0) {
    // With the last element gone no probe walk needs the deleted marks, and wiping them makes
    // searches end at the first slot again.
    std::memset(states_, kEmpty, static_cast<size_t>(slot_count_));
  } else {
    states_[s] = kDeleted;
  }
  return element;
}

CltnElem HashBase::remove(CltnElem key) {
  int32_t s = Find_Slot(key);
  return s < 0 ? nullptr : Remove_Slot(s);
}

// The slots are freed as well, so a size reserved earlier is forgotten and the cursors go back to
// position 0.
void HashBase::removeAll() {
  Clear();
  for (CltnIterator* it = iterators; it; it = it->next) C(it->cursor)->position = 0;
}

CltnElem HashBase::find(CltnElem key) {
  int32_t s = Find_Slot(key);
  return s < 0 ? nullptr : items_[s];
}

// Insert refuses an equal element, so one hit is the whole count.
int32_t HashBase::occurrencesOf(CltnElem key) { return find(key) ? 1 : 0; }

// Visits in slot order. A callback that adds can trigger a rebuild, which rearranges the slots
// under this loop.
bool HashBase::forEach(VisitFn fn, void* data) const {
  for (int32_t s = 0; s < slot_count_; ++s) {
    if (states_[s] == kOccupied && !fn(items_[s], data)) return false;
  }
  return true;
}

// The request is raised to at least 10 and to the present count, so it may shrink the table but
// not drop elements: reserve(3) with 12 elements gives threshold 12 and 19 slots. Even an
// unchanged threshold rebuilds, which clears out the deleted marks.
bool HashBase::reserve(int32_t n) {
  int32_t t = n < 10 ? 10 : n;
  if (t < count_) t = count_;
  if (t > kMaxThreshold) throw std::bad_array_new_length();
  Rebuild(t);
  // Set after Rebuild, so a failed allocation leaves the old threshold.
  threshold_ = t;
  return true;
}

// Moves the elements into new arrays sized for t, which must not lie below the count. Slot order
// changes, so a walk that continues after a rebuild may repeat or miss elements even though its
// cursor keeps its place before the same one.
void HashBase::Rebuild(int32_t t) {
  int32_t slots = Slots_For(t);

  // Each listed cursor keeps the element it stands before.
  std::vector<std::pair<CltnIterator*, CltnElem>> marks;
  for (CltnIterator* it = iterators; it; it = it->next) {
    // Stays null for a cursor at the end, which is put at the new end below.
    CltnElem before = nullptr;
    for (int32_t s = C(it->cursor)->position; s >= 0 && s < slot_count_; ++s) {
      if (states_[s] == kOccupied) {
        before = items_[s];
        break;
      }
    }
    marks.emplace_back(it, before);
  }

  auto* new_items = new CltnElem[static_cast<size_t>(slots)];
  auto* new_states = new unsigned char[static_cast<size_t>(slots)];
  std::memset(new_states, kEmpty, static_cast<size_t>(slots));
  CltnElem* old_items = items_;
  unsigned char* old_states = states_;
  int32_t old_slots = slot_count_;
  items_ = new_items;
  states_ = new_states;
  slot_count_ = slots;
  grow_at_ = t;
  // Insert counts the elements up again as they move over.
  count_ = 0;
  for (int32_t s = 0; s < old_slots; ++s) {
    if (old_states[s] == kOccupied) Insert(old_items[s]);
  }
  delete[] old_items;
  delete[] old_states;

  for (auto& [it, before] : marks) {
    int32_t s = -1;
    if (before) {
      // Find_Slot takes a key, not an element, so the visiting form is acquired first, as Insert
      // does.
      CltnElem key = ops->acquireForVisit(before);
      s = Find_Slot(key);
      if (ops->releaseAfterVisit) ops->releaseAfterVisit(before, key);
    }
    C(it->cursor)->position = s >= 0 ? s : slot_count_;
  }
}

// --- Cursors ----------------------------------------------------------------------------------

CltnCursor* HashBase::newCursor() {
  auto* c = new Cursor;
  c->collection = this;
  c->position = 0;
  return c;
}

void HashBase::deleteCursor(CltnCursor* cursor) { delete C(cursor); }

void HashBase::copyCursor(CltnCursor* target, const CltnCursor* source) {
  C(target)->collection = source->collection;
  C(target)->position = C(source)->position;
}

void HashBase::resetCursor(CltnCursor* cursor) { C(cursor)->position = 0; }

void HashBase::cursorToEnd(CltnCursor* cursor) { C(cursor)->position = slot_count_; }

namespace {

// The first occupied slot at or above from, or -1.
int32_t Occupied_From(const unsigned char* states, int32_t slots, int32_t from) {
  for (int32_t s = from < 0 ? 0 : from; s < slots; ++s) {
    if (states[s] == HashBase::kOccupied) return s;
  }
  return -1;
}

// The last occupied slot below to, or -1.
int32_t Occupied_Below(const unsigned char* states, int32_t slots, int32_t to) {
  // A position beyond the slots is cut to the slot count, so the scan starts inside the array.
  for (int32_t s = (to > slots ? slots : to) - 1; s >= 0; --s) {
    if (states[s] == HashBase::kOccupied) return s;
  }
  return -1;
}

}  // namespace

// True whenever no element lies before the cursor, not just at position 0: if the first element is
// in slot 6, positions 0 to 6 all count as the start.
bool HashBase::atStart(const CltnCursor* cursor) const {
  return Occupied_Below(states_, slot_count_, C(cursor)->position) < 0;
}

bool HashBase::atEnd(const CltnCursor* cursor) const {
  return Occupied_From(states_, slot_count_, C(cursor)->position) < 0;
}

CltnElem HashBase::next(CltnCursor* cursor) {
  int32_t s = Occupied_From(states_, slot_count_, C(cursor)->position);
  if (s < 0) {
    C(cursor)->position = slot_count_;
    return nullptr;
  }
  C(cursor)->position = s + 1;
  return items_[s];
}

CltnElem HashBase::prev(CltnCursor* cursor) {
  int32_t s = Occupied_Below(states_, slot_count_, C(cursor)->position);
  if (s < 0) {
    C(cursor)->position = 0;
    return nullptr;
  }
  C(cursor)->position = s;
  return items_[s];
}

CltnElem HashBase::current(CltnCursor* cursor) {
  int32_t s = Occupied_From(states_, slot_count_, C(cursor)->position);
  return s < 0 ? nullptr : items_[s];
}

CltnElem HashBase::peekPrev(CltnCursor* cursor) {
  int32_t s = Occupied_Below(states_, slot_count_, C(cursor)->position);
  return s < 0 ? nullptr : items_[s];
}

CltnElem HashBase::removeAtCursor(CltnCursor* cursor) {
  int32_t s = Occupied_From(states_, slot_count_, C(cursor)->position);
  if (s < 0) {
    C(cursor)->position = slot_count_;
    return nullptr;
  }
  // The cursor stays on the vacated slot, so next goes on with the element that followed.
  C(cursor)->position = s;
  return Remove_Slot(s);
}

CltnElem HashBase::removeBeforeCursor(CltnCursor* cursor) {
  int32_t s = Occupied_Below(states_, slot_count_, C(cursor)->position);
  if (s < 0) {
    C(cursor)->position = 0;
    return nullptr;
  }
  C(cursor)->position = s + 1;
  return Remove_Slot(s);
}

CltnElem HashBase::findNext(CltnCursor* cursor, CltnElem key) {
  int32_t& pos = C(cursor)->position;
  if (pos >= slot_count_) {
    pos = slot_count_;
    return nullptr;
  }
  // Elements are unique, so one probe replaces the walk and the slot found just has to lie on the
  // right side. With the cursor at 5 and the key in slot 3 the answer is null and the cursor goes
  // to the end.
  int32_t s = Find_Slot(key);
  if (s >= 0 && s >= pos) {
    pos = s + 1;
    return items_[s];
  }
  pos = slot_count_;
  return nullptr;
}

CltnElem HashBase::findPrev(CltnCursor* cursor, CltnElem key) {
  int32_t& pos = C(cursor)->position;
  if (pos <= 0) {
    pos = 0;
    return nullptr;
  }
  int32_t s = Find_Slot(key);
  // Strictly below: the element at the cursor's own position lies after it.
  if (s >= 0 && s < pos) {
    pos = s;
    return items_[s];
  }
  pos = 0;
  return nullptr;
}

CltnElem HashBase::searchSortedForward(CltnCursor* cursor, CompareFn fn, void* data) {
  // Slot order says nothing about the sort order, so a non-zero compare cannot end the search
  // early.
  while (CltnElem e = next(cursor)) {
    if (fn(e, data) == 0) return e;
  }
  return nullptr;
}

CltnElem HashBase::searchSortedBackward(CltnCursor* cursor, CompareFn fn, void* data) {
  while (CltnElem e = prev(cursor)) {
    if (fn(e, data) == 0) return e;
  }
  return nullptr;
}

CltnElem HashBase::findNextIf(CltnCursor* cursor, PredicateFn fn, void* data) {
  while (CltnElem e = next(cursor)) {
    if (fn(e, data)) return e;
  }
  return nullptr;
}

CltnElem HashBase::findPrevIf(CltnCursor* cursor, PredicateFn fn, void* data) {
  while (CltnElem e = prev(cursor)) {
    if (fn(e, data)) return e;
  }
  return nullptr;
}

// --- Streams ------------------------------------------------------------------------------------

void HashBase::writeText(std::ostream& out) const {
  // The slot count is left out because reading adds each element anew and picks its own.
  out << count_ << ' ' << threshold_ << '\n';
  for (int32_t s = 0; s < slot_count_; ++s) {
    if (states_[s] == kOccupied) ops->writeText(items_[s], out);
  }
}

void HashBase::writeBin(std::streambuf& out) const {
  writeBinInt(out, count_);
  writeBinInt(out, slot_count_);
  writeBinInt(out, threshold_);
  // The state bytes go out before the elements, deleted marks included, as the reader needs them
  // to know which slots take an element. An empty slot array ends the form after its three
  // integers.
  if (slot_count_ > 0) writeBinBytes(out, reinterpret_cast<const char*>(states_), slot_count_);
  for (int32_t s = 0; s < slot_count_; ++s) {
    if (states_[s] == kOccupied) ops->writeBin(items_[s], out);
  }
}

void HashBase::Reread(std::istream& in, const ElementOps* record) {
  detachAllIterators();
  Clear();
  // The record changes only after Clear, since the old elements must be unreferenced by the record
  // that they came in with.
  ops = record ? record : defaultElementOps;
  Read_From(in);
}

void HashBase::Reread(std::streambuf& in, const ElementOps* record) {
  detachAllIterators();
  Clear();
  ops = record ? record : defaultElementOps;
  Read_From(in);
}

// The null record switches the table to the default one, whatever it used before.
void HashBase::readText(std::istream& in) { Reread(in, nullptr); }

void HashBase::readBin(std::streambuf& in) { Reread(in, nullptr); }

void HashBase::Fail_Read() {
  Clear();
  for (CltnIterator* it = iterators; it; it = it->next) C(it->cursor)->position = 0;
}

void HashBase::Read_From(std::istream& in) {
  int32_t n = 0, t = 0;
  in >> n >> t;
  // End of input right after the second number also stops here; the newline from writeText
  // prevents that for a table without elements.
  if (!in.good()) return;
  if (n > t || t > kMaxThreshold) {
    in.setstate(std::ios::badbit);
    return;
  }
  try {
    // Slots for the elements the stream holds (or a generous number); the
    // threshold reads back as stored and the slots grow toward it.
    Rebuild(std::max(std::min(t, std::max(n, kEagerTextThreshold)), 10));
    // With 3 elements and a stored threshold of 1000000, slots are made for 65536 while threshold_
    // becomes 1000000; the lower grow_at_ then steers Grow into its first branch.
    threshold_ = std::max(t, 10);
  } catch (const std::bad_alloc&) {
    in.setstate(std::ios::badbit);
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    CltnElem e = ops->readText(in);
    bool stored = false;
    if (e) {
      try {
        // add also answers null for a duplicate, so a text holding equal elements fails as a
        // whole.
        stored = add(e) != nullptr;
      } catch (const std::bad_alloc&) {
        stored = false;
      }
      // Until it is stored, the element just read belongs to this loop and has to be given back
      // here; Fail_Read releases the stored ones.
      if (!stored) Unreference(e);
    }
    if (!stored) {
      Fail_Read();
      in.setstate(std::ios::badbit);
      return;
    }
  }
}

// Makes both arrays or neither, and answers false instead of throwing, so that the binary reader
// can fail the stream.
bool HashBase::Allocate(int32_t slots) {
  items_ = new (std::nothrow) CltnElem[static_cast<size_t>(slots)];
  states_ = new (std::nothrow) unsigned char[static_cast<size_t>(slots)];
  if (items_ && states_) return true;
  delete[] items_;
  delete[] states_;
  items_ = nullptr;
  states_ = nullptr;
  return false;
}

void HashBase::Read_From(std::streambuf& in) {
  int32_t n = 0, slots = 0, t = 0;
  readBinInt(in, n);
  readBinInt(in, slots);
  readBinInt(in, t);
  // A stored table without slots reads back as empty with the stream still good; its threshold is
  // not kept.
  if (!binaryStreamOk || slots <= 0) return;
  // The slot count is used as stored, so it must be one that the probe steps cover, or lookups
  // could miss free slots.
  if (n < 0 || n > t || n > slots || !Probing_Covers(slots)) {
    binaryStreamOk = false;
    return;
  }
  // The state bytes first: what is allocated follows what the stream holds.
  std::string states;
  if (!Read_Bin_Bytes_Growing(in, static_cast<uint32_t>(slots), states)) return;
  int32_t occupied = 0;
  for (unsigned char c : states) {
    if (c == kOccupied) {
      ++occupied;
    } else if (c != kEmpty && c != kDeleted) {
      occupied = -1;
      break;
    }
  }
  if (occupied != n || !Allocate(slots)) {
    binaryStreamOk = false;
    return;
  }
  std::memcpy(states_, states.data(), static_cast<size_t>(slots));
  slot_count_ = slots;
  // With 17 slots and t = 100, grow_at_ becomes min(100, (34 + 2) / 3) = 12, so the table grows at
  // about two thirds full.
  threshold_ = t;
  // Stored slots fewer than the threshold needs (a table read from a text
  // with a large one) grow before they fill.
  grow_at_ = std::min(t, static_cast<int32_t>((2 * static_cast<int64_t>(slots) + 2) / 3));
  // Lists the slots filled so far. states_ already shows all stored slots as occupied, so on a
  // failure Clear would unreference words that were not read yet.
  std::vector<int32_t> read;
  for (int32_t s = 0; s < slots; ++s) {
    if (states_[s] != kOccupied) {
      items_[s] = nullptr;
      continue;
    }
    CltnElem e = ops->readBin(in);
    // An element whose reader failed the stream is not kept either.
    if (!e || !binaryStreamOk) {
      if (e) Unreference(e);
      for (auto it = read.rbegin(); it != read.rend(); ++it) Unreference(items_[*it]);
      std::memset(states_, kEmpty, static_cast<size_t>(slots));
      delete[] items_;
      delete[] states_;
      items_ = nullptr;
      states_ = nullptr;
      slot_count_ = threshold_ = grow_at_ = 0;
      binaryStreamOk = false;
      return;
    }
    items_[s] = e;
    read.push_back(s);
  }
  // Set last, so count_ stays 0 on the failing paths above.
  count_ = n;
}
