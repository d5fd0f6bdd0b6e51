// An array of value ranges, one MinMax per selected result component: what
// valueRanges answers, what groups and segments unite, what a box-grid cell
// keeps, and what the result viewer widens per sample and copies out into
// the float arrays of its table columns and contour legend. The capacity is
// fixed once made; count entries are in use.
//
// The canonical empty array points at one shared empty entry that is never
// released: count 0, capacity 0, allEmpty and sharedEntries set. Every
// operation that ends with capacity <= 0 ends in it. The array releases its
// entries when it goes (clear does it at once).
//
//   init, initFromValues, initFromPairs (also fromArrays), copy, assignment,
//   clear, setCount
//   includeAll, includeAllPairs, includeN, uniteAll, uniteN, uniteAt,
//   intersectAll, intersectN, intersectAt
//   copyMins, copyMaxs, copyOut (also copyMinima, copyMaxima), ==, !=
//   writeText, readText, writeBin, readBin, createFromText, createFromBin
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <streambuf>

#include "geom/box.h"

class MinMaxArray {
 public:
  // The canonical empty array.
  MinMaxArray();
  // count, capacity and allEmpty copied; capacity entries, the first count
  // copied; a source of capacity <= 0 gives the canonical empty array.
  MinMaxArray(const MinMaxArray& other);
  MinMaxArray& operator=(const MinMaxArray& other);
  MinMaxArray(MinMaxArray&& other) noexcept;
  MinMaxArray& operator=(MinMaxArray&& other) noexcept;
  ~MinMaxArray();

  // max(capacity, count) entries, all empty; allEmpty set.
  static MinMaxArray init(int32_t count, int32_t capacity = 0);
  // As init; with values, entry i = {values[i], values[i]} for i < count.
  static MinMaxArray initFromValues(int32_t count, const float* values, int32_t capacity = 0);
  // As initFromValues; with values2, entry i = {min, max} of the two.
  static MinMaxArray initFromPairs(int32_t count, const float* values, const float* values2,
                                   int32_t capacity = 0);
  static MinMaxArray fromArrays(int32_t count, const float* values, const float* values2,
                                int32_t capacity = 0) {
    return initFromPairs(count, values, values2, capacity);
  }

  // Releases the entries (unless shared): the canonical empty array.
  void clear();
  // false (no change) when n > capacity; else count = max(n, 0), the entries
  // from there to the capacity emptied, allEmpty recomputed.
  bool setCount(int32_t n);

  // Entry i includes values[i] (and values2[i]) for i < count.
  void includeAll(const float* values);
  void includeAllPairs(const float* values, const float* values2);
  // The same for i < min(n, count).
  void includeN(int32_t n, const float* values, const float* values2);
  // Entry i unites other's entry i for i < min(count, other's count);
  // nothing when other is all-empty or has no entries.
  void uniteAll(const MinMaxArray& other);
  void uniteN(int32_t n, const MinMax* ranges);
  // Nothing unless 0 <= i < count.
  void uniteAt(int32_t i, const MinMax& range);
  // Nothing when this array is all-empty.
  void intersectAll(const MinMaxArray& other);
  void intersectN(int32_t n, const MinMax* ranges);
  void intersectAt(int32_t i, const MinMax& range);

  // dst[k] = min (max) of entry start + k while that is below count; the
  // rest of the n values 0. Nothing for a null dst.
  void copyMins(float* dst, int32_t n, int32_t start = 0) const;
  void copyMaxs(float* dst, int32_t n, int32_t start = 0) const;
  void copyOut(float* mins, float* maxs, int32_t n, int32_t start = 0) const;
  void copyMinima(float* dst, int32_t n, int32_t start = 0) const { copyMins(dst, n, start); }
  void copyMaxima(float* dst, int32_t n, int32_t start = 0) const { copyMaxs(dst, n, start); }

  // allEmpty and count equal and, unless all-empty or count 0, every entry
  // equal (exactly); the capacity is not compared.
  bool operator==(const MinMaxArray& other) const;
  bool operator!=(const MinMaxArray& other) const { return !(*this == other); }

  // Text: "allEmpty count capacity\n", then per entry "min\nmax\nflag\n".
  // Binary: allEmpty (1 byte), count, capacity (4 bytes), then per entry
  // min, max (floats) and the flag (1 byte). Reading replaces the array; a
  // failed stream, a negative count or more than kMaxEntries entries leave
  // the canonical empty array (the stream marked failed).
  void writeText(std::ostream& out) const;
  void readText(std::istream& in);
  void writeBin(std::streambuf& out) const;
  void readBin(std::streambuf& in);
  static MinMaxArray* createFromText(std::istream& in);
  static MinMaxArray* createFromBin(std::streambuf& in);

  static constexpr int32_t kMaxEntries = 1 << 20;

  const MinMax* entries() const { return entries_; }
  const MinMax& operator[](int32_t i) const { return entries_[i]; }
  int32_t count() const { return count_; }
  int32_t capacity() const { return capacity_; }
  bool allEmpty() const { return allEmpty_; }
  bool sharedEntries() const { return sharedEntries_; }

 private:
  void Allocate(int32_t count, int32_t capacity);
  void Copy_From(const MinMaxArray& other);
  void Recompute_All_Empty();
  // Reads the header (flag, count, capacity) already taken: allocates and
  // reads the entries with read_entry; false when refused.
  template <typename ReadEntry>
  bool Read_Entries(bool all_empty, int32_t count, int32_t capacity, ReadEntry read_entry);

  MinMax* entries_;
  int32_t count_ = 0;
  int32_t capacity_ = 0;
  bool allEmpty_ = true;
  bool sharedEntries_ = true;
};
