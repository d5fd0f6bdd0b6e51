// Helpers the table writers share; not for callers outside viewer/.
#pragma once

#include <functional>

#include "geom/geogroup.h"
#include "geom/minmaxarray.h"
#include "viewer/tablerow.h"

namespace viewer_internal {

// fn on the object, then on every member, descending into groups, in order;
// false when fn stopped the walk.
inline bool Walk_Elements(Geometric* object, const std::function<bool(Geometric*)>& fn) {
  if (!object) return true;
  GeoGroup* group = object->asGroup();
  if (!group) return fn(object);
  struct Data {
    const std::function<bool(Geometric*)>* fn;
  } data{&fn};
  return group->forEachRecursive([](Geometric* m, void* d) { return (*static_cast<Data*>(d)->fn)(m); }, &data,
                                 true, true);
}

// Value ranges: n components, m ranges; component k widens range k mod m
// with its valid values.
inline void Widen_Ranges(MinMaxArray& ranges, int m, const float* values, const int* statuses, int n) {
  if (m <= 0) return;
  for (int k = 0; k < n; ++k)
    if (statuses[k] & kValueValid) ranges.uniteAt(k % m, MinMax(values[k], values[k]));
}

// Minima and maxima of the ranges into out (0 for ranges never met).
inline void Range_Ends(const MinMaxArray& ranges, int m, float* minima, float* maxima) {
  for (int k = 0; k < m; ++k) {
    const bool met = k < ranges.count() && !ranges[k].empty;
    minima[k] = met ? ranges[k].min : 0;
    maxima[k] = met ? ranges[k].max : 0;
  }
}

// beginWait on construction, endWait when it goes.
struct WaitScope {
  WaitScope() { beginWait("", 20); }
  ~WaitScope() { endWait(); }
  WaitScope(const WaitScope&) = delete;
  WaitScope& operator=(const WaitScope&) = delete;
};

}  // namespace viewer_internal
