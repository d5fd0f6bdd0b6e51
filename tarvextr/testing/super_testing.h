// Test helpers of the superposition: load-case values held per load case
// (points x components, row by row) and the getter that hands them out,
// and envelope targets of a given shape.
#pragma once

#include <map>
#include <vector>

#include "tarvextr/actions/extrmat.h"
#include "tarvextr/superpos/nwsuper.h"

namespace super_testing {

struct Values {
  int points = 1;
  int components = 1;
  std::map<const void*, std::vector<double>> of;  // load case -> values
  int asked = 0;

  void Set(const void* load_case, std::vector<double> values) { of[load_case] = std::move(values); }
  double At(const void* load_case, int point, int component) const {
    return of.at(load_case)[static_cast<size_t>(point * components + component)];
  }
};

inline int Get_Values(Lastfall* load_case, void* source, ResultMatrix* out) {
  auto* v = static_cast<Values*>(source);
  ++v->asked;
  auto it = v->of.find(load_case);
  if (it == v->of.end()) return 0;
  *out = ResultMatrix{it->second.data(), v->points, v->components, v->components};
  return 1;
}

// An extreme-set context over the values with a target it owns.
struct Context {
  Contribution_Context c;
  explicit Context(Values* values, ExtrInfo* origins = nullptr)
      : c{0, Get_Values, nullptr, values, ExtremalMatrix{nullptr, values->points, values->components, 0, 0, 0},
          origins, nullptr} {}
  ~Context() { Release_Context_Targets(&c); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  int n() const { return c.target.components; }
  double Max(int point, int k, int j = -1) const {
    return c.target.data[point * c.target.stride + c.target.max_offset + k * n() + (j < 0 ? k : j)];
  }
  double Min(int point, int k, int j = -1) const {
    return c.target.data[point * c.target.stride + c.target.min_offset + k * n() + (j < 0 ? k : j)];
  }
};

}  // namespace super_testing
