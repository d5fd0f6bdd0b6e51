// Verification model: the least of the load collective that the beam
// solver reads. A load collective (one combination of a verification) is a
// list of entries, each an action (kind 1) or a load case (kind 2) with two
// factors; the solver solves it as one right-hand side with the products of
// the factors.
//
//   Lastkollektiv_Entry           kind, target, factor 1, factor 2
//   Lastkollektiv                 owner links, number, entries
//   Count_Lastkollektiv_Entries   number of entries, 0 for none
//   Get_Lastkollektiv_Entry       entry i, null outside the list
#pragma once

#include <cstdint>

inline constexpr int16_t kLastkollektiv_Einwirkung = 1;
inline constexpr int16_t kLastkollektiv_Lastfall = 2;

struct Lastkollektiv_Entry {
  int16_t kind = 0;        // 1 action, 2 load case
  void* target = nullptr;  // the Einwirkung or Lastfall
  double factor1 = 0.0;
  double factor2 = 0.0;
};

struct Lastkollektiv {
  void* owner[2] = {nullptr, nullptr};  // the verification and the collective group
  int number = 0;                       // 1-based number within its verification
  int count = 0;
  Lastkollektiv_Entry* entries = nullptr;
};

// Number of entries of the collective; 0 for a null collective.
inline int Count_Lastkollektiv_Entries(const Lastkollektiv* collective) {
  return collective && collective->entries ? collective->count : 0;
}

// Entry i of the collective, null outside 0..count-1.
inline Lastkollektiv_Entry* Get_Lastkollektiv_Entry(const Lastkollektiv* collective, int index) {
  if (index < 0 || index >= Count_Lastkollektiv_Entries(collective)) return nullptr;
  return &collective->entries[index];
}
