// The generic array: a counted block of elements of one type, instantiated
// per element type and named "GArray(" + type name + ")" in its error
// reports. The result viewer keeps diagram segments, menu items and entries,
// selection-list rows and information rows in such arrays. The count is also
// the capacity.
//
// An index outside 0..count-1 reports 0x2002 "[GENCLASS] Fehler in Klasse
// GArray(<type>); Unzulaessiger Index" with severity 3; a failed allocation
// empties the array and reports 0x2003. When a handler returns, the access
// lands on a scratch element, never outside the block.
//
//   GArray<T, "TypeName">: construct, copy, assign, resize, sort, operator[]
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <type_traits>

#include "classlib/thing.h"
#include "classlib/toolerr.h"

// The element type's name as a template argument.
template <size_t N>
struct GArrayName {
  constexpr GArrayName(const char (&s)[N]) { std::copy_n(s, N, text); }
  char text[N];
};

template <typename T, GArrayName Name>
class GArray {
  static_assert(std::is_trivially_copyable_v<T>, "GArray sorts its block with qsort");

 public:
  // Three-way compare of two elements with the caller's value.
  using CompareFn = int (*)(const T* a, const T* b, void* user);

  explicit GArray(int count = 0, const T& value = T()) {
    if (Allocate(count)) std::fill_n(items_, count_, value);
  }
  GArray(const GArray& other) { Copy_From(other.items_, other.count_); }
  GArray& operator=(const GArray& other) {
    if (this == &other) return *this;
    delete[] items_;
    items_ = nullptr;
    Copy_From(other.items_, other.count_);
    return *this;
  }
  ~GArray() { delete[] items_; }

  int count() const { return count_; }
  T* items() { return items_; }
  const T* items() const { return items_; }

  T& operator[](int i) {
    if (i < 0 || i >= count_) return Index_Error();
    return items_[i];
  }
  const T& operator[](int i) const { return const_cast<GArray&>(*this)[i]; }

  // A block of n elements keeping the first min(old, n); the ones beyond the
  // old count are the caller's to set. The same count keeps the block.
  void resize(int n) {
    if (n == count_) return;
    T* old = items_;
    int keep = std::min(count_, n < 0 ? 0 : n);
    items_ = nullptr;
    if (Allocate(n)) std::copy_n(old, keep, items_);
    delete[] old;
  }

  // Sorts the first min(n, count) elements when compare is given and n > 1;
  // answers n. Sorts of one instance must not nest.
  int sort(int n, CompareFn compare, void* user) {
    if (!compare || n <= 1) return n;
    s_compare = compare;
    s_user = user;
    std::qsort(items_, static_cast<size_t>(std::min(n, count_)), sizeof(T), [](const void* a, const void* b) {
      return s_compare(static_cast<const T*>(a), static_cast<const T*>(b), s_user);
    });
    return n;
  }

  // "GArray(<type name>)".
  static const char* name() {
    static char text[sizeof Name.text + 8];
    std::snprintf(text, sizeof text, "GArray(%s)", Name.text);
    return text;
  }

 private:
  // A block of n elements; a failure leaves count 0, reports and answers false.
  bool Allocate(int n) {
    items_ = n >= 0 ? new (std::nothrow) T[static_cast<size_t>(n)] : nullptr;
    if (!items_) {
      count_ = 0;
      reportToolError(kToolErrNoMemory, kToolErrorFatal);
      return false;
    }
    count_ = n;
    return true;
  }

  void Copy_From(const T* from, int n) {
    if (Allocate(n)) std::copy_n(from, n, items_);
  }

  T& Index_Error() {
    reportToolError(kToolErrClass, kToolErrorFatal, name(), "Unzulaessiger Index");
    static T scratch;
    scratch = T();
    return scratch;
  }

  int count_ = 0;
  T* items_ = nullptr;
  static inline CompareFn s_compare = nullptr;
  static inline void* s_user = nullptr;
};
