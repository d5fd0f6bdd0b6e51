/*
 * Implements what collections share, leaving storage to the concrete classes. Elements are untyped
 * words whose hashing, comparing, reference counting and streaming go through a record of
 * functions, one for plain values and one for Things. Searches and edits make a temporary
 * iterator, whose cursor the concrete class supplies, and then call that class's cursor
 * operations. A collection links its live iterators in a list, so that it can cut them loose. Bulk
 * operations walk a snapshot of their source, which may be the collection itself.
 */
#include "classlib/cltn.h"

#include <cstring>
#include <vector>

#include "classlib/objstream.h"

CLASSLIB_DEFINE_CLASS(CltnBase, "CltnBase", 10);
CLASSLIB_DEFINE_CLASS(OrdCltnBase, "OrdCltnBase", 11);
CLASSLIB_DEFINE_CLASS(SeqCltnBase, "SeqCltnBase", 12);
CLASSLIB_DEFINE_CLASS(SortCltnBase, "SortCltnBase", 13);
CLASSLIB_DEFINE_CLASS(UnordCltnBase, "UnordCltnBase", 14);

namespace {

// Plain collections carry integers in the pointer itself. The value 0 is therefore the same word
// as nullptr, which the methods below use for "nothing found" or "failed".
uintptr_t Word(CltnElem e) { return reinterpret_cast<uintptr_t>(e); }
CltnElem Elem(uintptr_t w) { return reinterpret_cast<CltnElem>(w); }

// --- The default record: plain values ----------------------------------------------

uint32_t Plain_Hash(CltnElem e) { return static_cast<uint32_t>(Word(e)); }
// Serves as acquire, reference and reference-on-copy alike: a plain value has no count, so the
// element is its own reference.
CltnElem Plain_Same(CltnElem e) { return e; }
int Plain_Compare(CltnElem a, CltnElem b) {
  return Word(a) == Word(b) ? 0 : Word(a) < Word(b) ? -1 : 1;
}
bool Plain_Equal(CltnElem a, CltnElem b) { return a == b; }
CltnElem Plain_Read_Text(std::istream& in) {
  uint32_t value = 0;
  if (!(in >> value)) return nullptr;
  return Elem(value);
}
CltnElem Plain_Read_Bin(std::streambuf& in) {
  int32_t value = 0;
  readBinInt(in, value);
  // The step through uint32_t stops sign extension: a stored -1 comes back as 0xFFFFFFFF, not as a
  // 64-bit word of all ones.
  return binaryStreamOk ? Elem(static_cast<uint32_t>(value)) : nullptr;
}
void Plain_Write_Text(CltnElem e, std::ostream& out) {
  out << static_cast<uint32_t>(Word(e)) << '\n';
}
// Only the low 32 bits are written, as in the text form, so a wider value does not survive a round
// trip.
void Plain_Write_Bin(CltnElem e, std::streambuf& out) {
  writeBinInt(out, static_cast<int32_t>(static_cast<uint32_t>(Word(e))));
}

// Filled by position, so the order must match the fields of ElementOps. Release, unreference,
// attach and detach are null here, and callers have to test them before the call, as hash does
// with releaseAfterVisit.
constexpr ElementOps kDefaultOps = {
    Plain_Hash,      Plain_Same,     nullptr,          Plain_Same,      Plain_Same,
    nullptr,         Plain_Compare,  Plain_Equal,      nullptr,         nullptr,
    Plain_Read_Text, Plain_Read_Bin, Plain_Write_Text, Plain_Write_Bin,
};

// --- The Thing record ----------------------------------------------------------------

Thing* T(CltnElem e) { return static_cast<Thing*>(e); }

uint32_t Thing_Hash(CltnElem e) { return T(e)->hash(); }
CltnElem Thing_Acquire(CltnElem e) { return T(e)->acquireForVisit(); }
void Thing_Release(CltnElem e, CltnElem acquired) { T(e)->releaseAfterVisit(T(acquired)); }
CltnElem Thing_Reference(CltnElem e) { return T(e)->reference(); }
CltnElem Thing_Reference_On_Copy(CltnElem e) { return T(e)->referenceOnCopy(); }
void Thing_Unreference(CltnElem e) { T(e)->unreference(); }
int Thing_Compare(CltnElem a, CltnElem b) { return T(a)->compare(T(b)); }
bool Thing_Equal(CltnElem a, CltnElem b) { return T(a)->isEqual(T(b)); }
int Thing_Attach(CltnElem e) { return T(e)->attach(); }
void Thing_Detach(CltnElem e, int value) { T(e)->detach(value); }
CltnElem Thing_Read_Text(std::istream& in) { return readObjectText(in); }
CltnElem Thing_Read_Bin(std::streambuf& in) { return readObjectBin(in); }
void Thing_Write_Text(CltnElem e, std::ostream& out) { writeObjectText(out, T(e)); }
void Thing_Write_Bin(CltnElem e, std::streambuf& out) { writeObjectBin(out, T(e)); }

constexpr ElementOps kThingOps = {
    Thing_Hash,      Thing_Acquire,  Thing_Release,    Thing_Reference, Thing_Reference_On_Copy,
    Thing_Unreference, Thing_Compare, Thing_Equal,     Thing_Attach,    Thing_Detach,
    Thing_Read_Text, Thing_Read_Bin, Thing_Write_Text, Thing_Write_Bin,
};

// The elements of a collection in its forEach order, for the operations
// that change this collection while they walk another (possibly the same).
std::vector<CltnElem> Snapshot(const CltnBase* source) {
  // Copies the bare words and takes no references.
  std::vector<CltnElem> elements;
  source->forEach(
      [](CltnElem e, void* data) {
        static_cast<std::vector<CltnElem>*>(data)->push_back(e);
        return true;
      },
      &elements);
  return elements;
}

}  // namespace

// Both pointers are constant-initialised, so collections built by static initialisers in other
// units can already use them.
const ElementOps* const defaultElementOps = &kDefaultOps;
const ElementOps* const thingElementOps = &kThingOps;

// Starts from a full copy of base (the default record when base is null) and overwrites single
// functions, so functions not named in pairs keep the base's behaviour. A null target is handed
// back untouched.
ElementOps* makeElementOps(ElementOps* target, const ElementOps* base,
                           std::initializer_list<ElementOpsEntry> pairs) {
  if (!target) return target;
  *target = base ? *base : kDefaultOps;
  for (const ElementOpsEntry& p : pairs) {
    // The first entry with a key out of range or a null function ends the list; entries after it
    // are ignored.
    if (p.key <= 0 || p.key > kOpsWriteBin || !p.fn) break;
    switch (p.key) {
      case kOpsAcquireForVisit:
        // Each function is stored under one generic pointer type and cast back to its field's
        // type. The compiler cannot check this, so the signature must match the field exactly.
        target->acquireForVisit = reinterpret_cast<decltype(target->acquireForVisit)>(p.fn);
        break;
      case kOpsReleaseAfterVisit:
        target->releaseAfterVisit = reinterpret_cast<decltype(target->releaseAfterVisit)>(p.fn);
        break;
      case kOpsReference:
        target->reference = reinterpret_cast<decltype(target->reference)>(p.fn);
        break;
      case kOpsReferenceOnCopy:
        target->referenceOnCopy = reinterpret_cast<decltype(target->referenceOnCopy)>(p.fn);
        break;
      case kOpsUnreference:
        target->unreference = reinterpret_cast<decltype(target->unreference)>(p.fn);
        break;
      case kOpsCompare:
        target->compare = reinterpret_cast<decltype(target->compare)>(p.fn);
        break;
      case kOpsIsEqual:
        target->isEqual = reinterpret_cast<decltype(target->isEqual)>(p.fn);
        break;
      case kOpsAttach:
        target->attach = reinterpret_cast<decltype(target->attach)>(p.fn);
        break;
      case kOpsDetach:
        target->detach = reinterpret_cast<decltype(target->detach)>(p.fn);
        break;
      case kOpsReadText:
        target->readText = reinterpret_cast<decltype(target->readText)>(p.fn);
        break;
      case kOpsReadBin:
        target->readBin = reinterpret_cast<decltype(target->readBin)>(p.fn);
        break;
      case kOpsWriteText:
        target->writeText = reinterpret_cast<decltype(target->writeText)>(p.fn);
        break;
      case kOpsWriteBin:
        target->writeBin = reinterpret_cast<decltype(target->writeBin)>(p.fn);
        break;
    }
  }
  return target;
}

// Seeds with the length, then mixes in one byte from the front and one from the back per round,
// wrapping modulo 2^32. "ab" gives (2*27 + 97)*27 + 98 = 4175. With an odd length the middle byte
// enters twice. Null text gives 0 whatever the length.
int32_t hashText(const char* text, int32_t length) {
  uint32_t h = static_cast<uint32_t>(length);
  if (!text) return 0;
  const auto* c = reinterpret_cast<const unsigned char*>(text);
  for (int32_t i = 0; i < (length + 1) / 2; ++i) {
    h = (h * 27u + c[i]) * 27u + c[length - 1 - i];
  }
  return static_cast<int32_t>(h);
}

// Grows by a tenth or by k + 16, whichever is more, so small collections do not reallocate on each
// add. With k = 1, n = 100 gives 117, since 110 is not above 116, and n = 1000 gives 1100.
int32_t growCapacity(int32_t n, int32_t k) {
  const float kFactor = 1.1f;
  long double product = static_cast<long double>(n) * static_cast<long double>(kFactor);
  auto c = static_cast<int64_t>(product);
  if (c > static_cast<int64_t>(n) + k + 15) return static_cast<int32_t>(c);
  return n + k + 16;
}

// --- Iterators ---------------------------------------------------------------------

CltnIterator::CltnIterator(CltnBase* c) : collection(c), cursor(nullptr), next(nullptr) {
  // Without a collection the iterator stays unattached, with no cursor to free.
  if (!collection) return;
  cursor = collection->newCursor();
  next = collection->iterators;
  collection->iterators = this;
}

CltnIterator::CltnIterator(const CltnIterator& other) : CltnIterator(other.collection) {
  if (collection) collection->copyCursor(cursor, other.cursor);
}

CltnIterator& CltnIterator::operator=(const CltnIterator& other) {
  if (this == &other) return *this;
  // Within the same collection the existing cursor is reused and only its position is copied.
  // Otherwise the iterator must leave first, since the old cursor has to be freed by the
  // collection that made it.
  if (collection != other.collection) {
    Leave();
    if (other.collection) {
      collection = other.collection;
      cursor = collection->newCursor();
      next = collection->iterators;
      collection->iterators = this;
    }
  }
  if (collection) collection->copyCursor(cursor, other.cursor);
  return *this;
}

CltnIterator::~CltnIterator() { Leave(); }

// Unlinks the iterator and frees its cursor. It does nothing once detachAllIterators has cleared
// the collection pointer, so an iterator may outlive its collection if that was called in time.
void CltnIterator::Leave() {
  if (!collection) return;
  for (CltnIterator** link = &collection->iterators; *link; link = &(*link)->next) {
    if (*link == this) {
      *link = next;
      break;
    }
  }
  collection->deleteCursor(cursor);
  collection = nullptr;
  cursor = nullptr;
  next = nullptr;
}

// --- CltnBase ------------------------------------------------------------------------

CltnBase::CltnBase(const ElementOps* o) : ops(o ? o : defaultElementOps), iterators(nullptr) {}

// Does not detach iterators. Virtual calls no longer reach a derived class at this point, so a
// class with cursors of its own has to detach them in its own destructor.
CltnBase::~CltnBase() = default;

void CltnBase::detachAllIterators() {
  CltnIterator* it = iterators;
  iterators = nullptr;
  while (it) {
    // Read before the iterator is cleared, or the rest of the list would be lost.
    CltnIterator* following = it->next;
    deleteCursor(it->cursor);
    it->collection = nullptr;
    it->cursor = nullptr;
    it->next = nullptr;
    it = following;
  }
}

// XORs the element hashes into the size, so the order of the elements does not matter. Plain
// values 5 and 9 give 2 ^ 5 ^ 9 = 14 in either order; two equal elements cancel out and leave
// their mark only in the size.
uint32_t CltnBase::hash() const {
  struct Ctx {
    const ElementOps* ops;
    uint32_t h;
  } ctx{ops, static_cast<uint32_t>(size())};
  forEach(
      [](CltnElem e, void* data) {
        auto* c = static_cast<Ctx*>(data);
        CltnElem key = c->ops->acquireForVisit(e);
        c->h ^= c->ops->hash(key);
        if (c->ops->releaseAfterVisit) c->ops->releaseAfterVisit(e, key);
        return true;
      },
      &ctx);
  return ctx.h;
}

int CltnBase::attach() { return 1; }

int CltnBase::spareProbe() { return 0; }

int32_t CltnBase::capacity() const { return size(); }

// The temporary iterator starts before the first element, so this finds the first match in cursor
// order.
CltnElem CltnBase::find(CltnElem key) {
  CltnIterator it(this);
  return findNext(it.cursor, key);
}

CltnElem CltnBase::findIf(PredicateFn fn, void* data) {
  CltnIterator it(this);
  return findNextIf(it.cursor, fn, data);
}

CltnElem CltnBase::findSorted(CompareFn fn, void* data) {
  CltnIterator it(this);
  return searchSortedForward(it.cursor, fn, data);
}

bool CltnBase::contains(CltnElem key) { return find(key) != nullptr; }

// findNext leaves the cursor behind its match, so repeating it counts each match once and ends at
// the first null.
int32_t CltnBase::occurrencesOf(CltnElem key) {
  CltnIterator it(this);
  int32_t n = 0;
  while (findNext(it.cursor, key)) ++n;
  return n;
}

// The base cannot set room aside, so it agrees only to the size it already has.
bool CltnBase::reserve(int32_t n) { return n == size(); }

bool CltnBase::isEmpty() const { return size() == 0; }

// The collection holds the new reference only if add accepts it; otherwise the reference is given
// back here. The answer is the referenced element, not what add returned.
CltnElem CltnBase::addReferenced(CltnElem element) {
  CltnElem r = ops->reference(element);
  if (!r) return nullptr;
  if (add(r)) return r;
  Unreference(r);
  return nullptr;
}

CltnBase* CltnBase::addAll(const CltnBase* source) { return addAllIf(source, nullptr, nullptr); }

CltnBase* CltnBase::addAllIf(const CltnBase* source, PredicateFn fn, void* data) {
  if (!source) return this;
  // The snapshot keeps the walk finite when source is this collection: appending a sequence 1, 2
  // to itself ends at 1, 2, 1, 2.
  for (CltnElem e : Snapshot(source)) {
    if (fn && !fn(e, data)) continue;
    // This collection's record makes the copy, not the source's. A null copy skips the element,
    // and one that add refuses is released again, while the loop goes on with the rest.
    CltnElem copy = ops->referenceOnCopy(e);
    if (copy && !add(copy)) Unreference(copy);
  }
  return this;
}

CltnBase* CltnBase::removeAllOf(const CltnBase* source) {
  return removeAllOfIf(source, nullptr, nullptr);
}

CltnBase* CltnBase::removeAllOfIf(const CltnBase* source, PredicateFn fn, void* data) {
  if (!source) return this;
  for (CltnElem e : Snapshot(source)) {
    if (fn && !fn(e, data)) continue;
    // The key is held across remove and released with its original element, as releaseAfterVisit
    // needs both.
    CltnElem key = ops->acquireForVisit(e);
    remove(key);
    if (ops->releaseAfterVisit) ops->releaseAfterVisit(e, key);
  }
  return this;
}

// Fills a fresh instance of this object's own class with the accepted elements; a null fn accepts
// them all. The new collection is the caller's to delete, and null comes back if the instance is
// not a collection.
CltnBase* CltnBase::select(PredicateFn fn, void* data) const {
  Thing* instance = newInstance();
  auto* result = castdownChecked<CltnBase>(instance);
  if (!result) {
    delete instance;
    return nullptr;
  }
  return result->addAllIf(this, fn, data);
}

// --- OrdCltnBase ----------------------------------------------------------------------

CltnElem OrdCltnBase::first() {
  CltnIterator it(this);
  return current(it.cursor);
}

// Cursors stand between elements: with three elements the end position is 3, behind the last one,
// so the element is read backwards from there. removeLast relies on the same rule.
CltnElem OrdCltnBase::last() {
  CltnIterator it(this);
  cursorToEnd(it.cursor);
  return peekPrev(it.cursor);
}

CltnElem OrdCltnBase::removeFirst() {
  CltnIterator it(this);
  return removeAtCursor(it.cursor);
}

CltnElem OrdCltnBase::removeLast() {
  CltnIterator it(this);
  cursorToEnd(it.cursor);
  return removeBeforeCursor(it.cursor);
}

// --- SeqCltnBase ----------------------------------------------------------------------

CltnElem SeqCltnBase::add(CltnElem element) { return append(element); }

// Common frame of the ...Referenced methods. It takes a reference first and runs op with it; a
// null answer means op did not store the element, so the reference is dropped again. A failed call
// thus leaves the count as it was.
template <typename Op>
CltnElem SeqCltnBase::Referenced(CltnElem element, Op op) {
  CltnElem r = ops->reference(element);
  if (!r) return nullptr;
  CltnElem answer = op(r);
  if (!answer) Unreference(r);
  return answer;
}

CltnElem SeqCltnBase::prepend(CltnElem element) {
  CltnIterator it(this);
  return insertBeforeCursor(it.cursor, element);
}

CltnElem SeqCltnBase::append(CltnElem element) {
  CltnIterator it(this);
  cursorToEnd(it.cursor);
  return insertAtCursor(it.cursor, element);
}

CltnElem SeqCltnBase::insertReferencedAt(int32_t index, CltnElem element) {
  return Referenced(element, [&](CltnElem r) { return insertAt(index, r); });
}

// Runs op on a temporary cursor set to index. If the position is refused, op is not called and the
// answer is null, which the referenced variants treat as failure.
template <typename Op>
CltnElem SeqCltnBase::At_Position(int32_t index, Op op) {
  CltnIterator it(this);
  if (!setCursorPosition(it.cursor, index)) return nullptr;
  return op(it.cursor);
}

CltnElem SeqCltnBase::insertAt(int32_t index, CltnElem element) {
  return At_Position(index, [&](CltnCursor* c) { return insertAtCursor(c, element); });
}

CltnElem SeqCltnBase::removeAt(int32_t index) {
  return At_Position(index, [&](CltnCursor* c) { return removeAtCursor(c); });
}

CltnElem SeqCltnBase::replace(CltnElem key, CltnElem element) {
  CltnIterator it(this);
  // The match now lies before the cursor, hence the replacement before it. A missing key changes
  // nothing and answers null.
  if (!findNext(it.cursor, key)) return nullptr;
  return replaceBeforeCursor(it.cursor, element);
}

CltnElem SeqCltnBase::replaceFirst(CltnElem element) {
  CltnIterator it(this);
  return replaceAtCursor(it.cursor, element);
}

CltnElem SeqCltnBase::replaceLast(CltnElem element) {
  CltnIterator it(this);
  cursorToEnd(it.cursor);
  return replaceBeforeCursor(it.cursor, element);
}

CltnElem SeqCltnBase::replaceAt(int32_t index, CltnElem element) {
  return At_Position(index, [&](CltnCursor* c) { return replaceAtCursor(c, element); });
}

CltnElem SeqCltnBase::at(int32_t index) {
  return At_Position(index, [&](CltnCursor* c) { return current(c); });
}

// A missing key answers size(), one past the last index, not -1. A match in third place leaves the
// cursor at 3 and answers 2.
int32_t SeqCltnBase::indexOf(CltnElem key) {
  CltnIterator it(this);
  if (!findNext(it.cursor, key)) return size();
  return cursorPosition(it.cursor) - 1;
}

CltnElem SeqCltnBase::prependReferenced(CltnElem element) {
  return Referenced(element, [&](CltnElem r) { return prepend(r); });
}
CltnElem SeqCltnBase::appendReferenced(CltnElem element) {
  return Referenced(element, [&](CltnElem r) { return append(r); });
}
// Only the new element is referenced; key serves for the search alone.
CltnElem SeqCltnBase::replaceReferenced(CltnElem key, CltnElem element) {
  return Referenced(element, [&](CltnElem r) { return replace(key, r); });
}
CltnElem SeqCltnBase::replaceFirstReferenced(CltnElem element) {
  return Referenced(element, [&](CltnElem r) { return replaceFirst(r); });
}
CltnElem SeqCltnBase::replaceLastReferenced(CltnElem element) {
  return Referenced(element, [&](CltnElem r) { return replaceLast(r); });
}
CltnElem SeqCltnBase::replaceAtReferenced(int32_t index, CltnElem element) {
  return Referenced(element, [&](CltnElem r) { return replaceAt(index, r); });
}
// This and the next three work at the caller's own iterator instead of a temporary one. It must be
// attached to this collection, because its cursor is passed on unchecked.
CltnElem SeqCltnBase::insertAtCursorReferenced(CltnIterator& it, CltnElem element) {
  return Referenced(element, [&](CltnElem r) { return insertAtCursor(it.cursor, r); });
}
CltnElem SeqCltnBase::insertBeforeCursorReferenced(CltnIterator& it, CltnElem element) {
  return Referenced(element, [&](CltnElem r) { return insertBeforeCursor(it.cursor, r); });
}
CltnElem SeqCltnBase::replaceAtCursorReferenced(CltnIterator& it, CltnElem element) {
  return Referenced(element, [&](CltnElem r) { return replaceAtCursor(it.cursor, r); });
}
CltnElem SeqCltnBase::replaceBeforeCursorReferenced(CltnIterator& it, CltnElem element) {
  return Referenced(element, [&](CltnElem r) { return replaceBeforeCursor(it.cursor, r); });
}
