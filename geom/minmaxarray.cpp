/*
 * Keeps an array of min/max ranges with a count in use, a capacity and a flag telling whether all
 * ranges in use are empty. An array without capacity points at one shared entry instead of owning
 * memory, and sharedEntries_ decides whether clear() may delete. Allocation goes through
 * Allocate(), and the mutators keep the flag up to date, because union, intersection and
 * comparison use it to skip work. The stream readers share Read_Entries and leave an empty array
 * behind on failure.
 */
#include "geom/minmaxarray.h"

#include <algorithm>
#include <new>
#include <utility>

#include "classlib/objstream.h"
#include "geom/geom_internal.h"

using namespace geom_internal;

namespace {

// Where the canonical empty array points; never written to, never released.
MinMax g_shared_empty_entry;

}  // namespace

MinMaxArray::MinMaxArray() : entries_(&g_shared_empty_entry) {}

MinMaxArray::MinMaxArray(const MinMaxArray& other) : entries_(&g_shared_empty_entry) { Copy_From(other); }

MinMaxArray& MinMaxArray::operator=(const MinMaxArray& other) {
  // Without this test clear() would destroy the entries about to be copied.
  if (this == &other) return *this;
  clear();
  Copy_From(other);
  return *this;
}

MinMaxArray::MinMaxArray(MinMaxArray&& other) noexcept
    : entries_(other.entries_),
      count_(other.count_),
      capacity_(other.capacity_),
      allEmpty_(other.allEmpty_),
      sharedEntries_(other.sharedEntries_) {
  // The source must give up the pointer, or both destructors would delete the same entries.
  other.entries_ = &g_shared_empty_entry;
  other.count_ = other.capacity_ = 0;
  other.allEmpty_ = other.sharedEntries_ = true;
}

MinMaxArray& MinMaxArray::operator=(MinMaxArray&& other) noexcept {
  if (this == &other) return *this;
  clear();
  // After clear() this object holds the canonical empty state, and the swaps hand exactly that to
  // the source.
  std::swap(entries_, other.entries_);
  std::swap(count_, other.count_);
  std::swap(capacity_, other.capacity_);
  std::swap(allEmpty_, other.allEmpty_);
  std::swap(sharedEntries_, other.sharedEntries_);
  return *this;
}

MinMaxArray::~MinMaxArray() { clear(); }

void MinMaxArray::clear() {
  if (!sharedEntries_) delete[] entries_;
  entries_ = &g_shared_empty_entry;
  count_ = capacity_ = 0;
  allEmpty_ = sharedEntries_ = true;
}

void MinMaxArray::Allocate(int32_t count, int32_t capacity) {
  // Starts from the empty state and changes the members only after new has succeeded, so the array
  // stays consistent if new throws. The capacity is raised to the count when smaller: count 3 with
  // capacity 0 allocates 3.
  clear();
  capacity = std::max(capacity, count);
  if (capacity <= 0) return;
  entries_ = new MinMax[static_cast<size_t>(capacity)];
  sharedEntries_ = false;
  count_ = std::max(count, 0);
  capacity_ = capacity;
}

void MinMaxArray::Copy_From(const MinMaxArray& other) {
  if (other.capacity_ <= 0) return;
  Allocate(other.count_, other.capacity_);
  // Only the entries in use are copied; the spare ones keep their default value.
  std::copy_n(other.entries_, other.count_, entries_);
  allEmpty_ = other.allEmpty_;
}

void MinMaxArray::Recompute_All_Empty() {
  allEmpty_ = true;
  for (int32_t i = 0; i < count_; ++i) {
    if (!entries_[i].empty) {
      allEmpty_ = false;
      return;
    }
  }
}

MinMaxArray MinMaxArray::init(int32_t count, int32_t capacity) {
  MinMaxArray a;
  a.Allocate(count, capacity);
  return a;
}

MinMaxArray MinMaxArray::initFromValues(int32_t count, const float* values, int32_t capacity) {
  return initFromPairs(count, values, nullptr, capacity);
}

MinMaxArray MinMaxArray::initFromPairs(int32_t count, const float* values, const float* values2,
                                       int32_t capacity) {
  MinMaxArray a = init(count, capacity);
  if (count <= 0 || !values) return a;
  for (int32_t i = 0; i < a.count_; ++i) {
    // The two values of a pair may come in either order; without values2 the range is a single
    // value.
    float lo = values[i], hi = values2 ? values2[i] : values[i];
    a.entries_[i] = MinMax(std::min(lo, hi), std::max(lo, hi));
  }
  a.allEmpty_ = false;
  return a;
}

bool MinMaxArray::setCount(int32_t n) {
  if (n > capacity_) return false;
  n = std::max(n, 0);
  // Clears everything behind the new count, so growing again shows no old ranges. With capacity 4
  // and count 3, setCount(1) and then setCount(3) leaves entries 1 and 2 empty. The array never
  // grows beyond its capacity.
  for (int32_t i = n; i < capacity_; ++i) entries_[i] = MinMax();
  count_ = n;
  Recompute_All_Empty();
  return true;
}

void MinMaxArray::includeAll(const float* values) { includeN(count_, values, nullptr); }

void MinMaxArray::includeAllPairs(const float* values, const float* values2) {
  includeN(count_, values, values2);
}

void MinMaxArray::includeN(int32_t n, const float* values, const float* values2) {
  if (n <= 0 || !values) return;
  // Surplus input is ignored, and with fewer values than entries the remaining entries stay
  // unchanged.
  n = std::min(n, count_);
  for (int32_t i = 0; i < n; ++i) {
    entries_[i].include(values[i]);
    if (values2) entries_[i].include(values2[i]);
  }
  if (n > 0) allEmpty_ = false;
}

void MinMaxArray::uniteAll(const MinMaxArray& other) {
  if (other.allEmpty_ || other.count_ <= 0 || !other.entries_) return;
  uniteN(other.count_, other.entries_);
}

void MinMaxArray::uniteN(int32_t n, const MinMax* ranges) {
  if (n <= 0 || !ranges) return;
  n = std::min(n, count_);
  for (int32_t i = 0; i < n; ++i) entries_[i].unite(ranges[i]);
  // The given ranges may be empty themselves, so the flag needs a scan here, unlike in includeN.
  Recompute_All_Empty();
}

void MinMaxArray::uniteAt(int32_t i, const MinMax& range) {
  if (i < 0 || i >= count_) return;
  entries_[i].unite(range);
  // A union takes nothing away, so the flag can only change from true to false and no scan is
  // needed.
  if (allEmpty_ && !range.empty) allEmpty_ = false;
}

void MinMaxArray::intersectAll(const MinMaxArray& other) {
  // Unlike uniteAll, this does not skip an all-empty other: empty ranges change nothing in a union
  // but matter in an intersection.
  if (other.count_ <= 0 || !other.entries_) return;
  intersectN(other.count_, other.entries_);
}

void MinMaxArray::intersectN(int32_t n, const MinMax* ranges) {
  if (allEmpty_ || n <= 0 || !ranges) return;
  n = std::min(n, count_);
  for (int32_t i = 0; i < n; ++i) entries_[i].intersect(ranges[i]);
  Recompute_All_Empty();
}

void MinMaxArray::intersectAt(int32_t i, const MinMax& range) {
  if (allEmpty_ || i < 0 || i >= count_) return;
  entries_[i].intersect(range);
  // The entry just cut may have been the last one that was not empty.
  Recompute_All_Empty();
}

void MinMaxArray::copyOut(float* mins, float* maxs, int32_t n, int32_t start) const {
  for (int32_t k = 0; k < n; ++k) {
    // The sum is formed in 64 bits because start + k could overflow int32_t. Positions outside the
    // entries in use give 0: with count 3, start 2 and n 3, only the first output is a stored
    // value.
    const int64_t i = static_cast<int64_t>(start) + k;
    const bool in_use = i >= 0 && i < count_;
    if (mins) mins[k] = in_use ? entries_[i].min : 0;
    if (maxs) maxs[k] = in_use ? entries_[i].max : 0;
  }
}

void MinMaxArray::copyMins(float* dst, int32_t n, int32_t start) const { copyOut(dst, nullptr, n, start); }

void MinMaxArray::copyMaxs(float* dst, int32_t n, int32_t start) const { copyOut(nullptr, dst, n, start); }

bool MinMaxArray::operator==(const MinMaxArray& other) const {
  if (allEmpty_ != other.allEmpty_ || count_ != other.count_) return false;
  // Two all-empty arrays of equal count are equal whatever numbers their entries hold. Capacity is
  // not compared.
  if (allEmpty_ || count_ == 0) return true;
  for (int32_t i = 0; i < count_; ++i) {
    const MinMax &a = entries_[i], &b = other.entries_[i];
    if (a.empty != b.empty || a.min != b.min || a.max != b.max) return false;
  }
  return true;
}

// --- Streams -------------------------------------------------------------------

void MinMaxArray::writeText(std::ostream& out) const {
  // The readers expect this order: flag, count, capacity, then min, max and empty flag per entry.
  out << (allEmpty_ ? 1 : 0) << ' ' << count_ << ' ' << capacity_ << '\n';
  for (int32_t i = 0; i < count_; ++i) {
    Write_Line(out, {entries_[i].min});
    Write_Line(out, {entries_[i].max});
    out << (entries_[i].empty ? 1 : 0) << '\n';
  }
}

void MinMaxArray::writeBin(std::streambuf& out) const {
  writeBinValue<uint8_t>(out, allEmpty_ ? 1 : 0);
  writeBinInt(out, count_);
  writeBinInt(out, capacity_);
  for (int32_t i = 0; i < count_; ++i) {
    writeBinFloat(out, entries_[i].min);
    writeBinFloat(out, entries_[i].max);
    writeBinValue<uint8_t>(out, entries_[i].empty ? 1 : 0);
  }
}

template <typename ReadEntry>
bool MinMaxArray::Read_Entries(bool all_empty, int32_t count, int32_t capacity, ReadEntry read_entry) {
  clear();
  // The limits are checked before Allocate(), so a damaged header cannot ask for a huge block. A
  // negative capacity passes, since Allocate() raises it to the count.
  if (count < 0 || count > kMaxEntries || capacity > kMaxEntries) return false;
  if (std::max(count, capacity) <= 0) return true;
  Allocate(count, capacity);
  allEmpty_ = all_empty;
  for (int32_t i = 0; i < count_; ++i) {
    // Stops with the array partly filled; both callers clear it on false.
    if (!read_entry(entries_[i])) return false;
  }
  return true;
}

void MinMaxArray::readText(std::istream& in) {
  int32_t flag = 0, count = 0, capacity = 0;
  in >> flag >> count >> capacity;
  bool ok = in.good() && Read_Entries(flag != 0, count, capacity, [&](MinMax& e) {
    int32_t empty = 0;
    in >> e.min >> e.max >> empty;
    e.empty = empty != 0;
    return in.good();
  });
  // good() is also false at end of file, so the text needs a character after its last number. The
  // line break that writeText puts there serves for this.
  if (!ok || !in.good()) {
    clear();
    in.setstate(std::ios::failbit);
  }
}

void MinMaxArray::readBin(std::streambuf& in) {
  uint8_t flag = 0;
  int32_t count = 0, capacity = 0;
  readBinValue<uint8_t>(in, flag);
  readBinInt(in, count);
  readBinInt(in, capacity);
  bool ok = binaryStreamOk && Read_Entries(flag != 0, count, capacity, [&](MinMax& e) {
    uint8_t empty = 0;
    readBinFloat(in, e.min);
    readBinFloat(in, e.max);
    readBinValue<uint8_t>(in, empty);
    e.empty = empty != 0;
    return binaryStreamOk;
  });
  // Failure is passed on through binaryStreamOk, the counterpart of failbit in readText, and no
  // partly read array remains.
  if (!ok || !binaryStreamOk) {
    clear();
    binaryStreamOk = false;
  }
}

MinMaxArray* MinMaxArray::createFromText(std::istream& in) { return Create_Value_From_Text<MinMaxArray>(in); }
MinMaxArray* MinMaxArray::createFromBin(std::streambuf& in) { return Create_Value_From_Bin<MinMaxArray>(in); }
