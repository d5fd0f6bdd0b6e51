// Test helper: the result states a design driver works on, one load
// collective each (code -1), with their forces and result slots.
#pragma once

#include <utility>
#include <vector>

#include "stbem/stbfr_15.h"

namespace stbem_testing {

// Forces per state: N, Vy, Vz, T, My, Mz; an origin per state when given.
struct States {
  std::vector<StateFlags> flags;
  std::vector<std::vector<double>> forces, results;
  std::vector<ResultState> states;
  ResultStateList list{};
  explicit States(std::vector<std::vector<double>> f, std::vector<const void*> origins = {})
      : forces(std::move(f)) {
    const size_t n = forces.size();
    flags.assign(n, StateFlags{1, 0});
    results.assign(n, std::vector<double>(kStbErgebnisWerte, -2.0));
    for (size_t i = 0; i < n; ++i)
      states.push_back(ResultState{-1, 0, &flags[i], forces[i].data(), results[i].data(),
                                   i < origins.size() ? origins[i] : nullptr, 0, 0});
    list = {static_cast<int>(n), states.data()};
  }
  double At(int state, int slot) const { return results[state][slot]; }
  double Sum(int state) const { return At(state, 0) + At(state, 1) + At(state, 2) + At(state, 3); }
};

}  // namespace stbem_testing
