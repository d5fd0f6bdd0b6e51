// Process-wide state of the steel section library, one record with its
// reset for tests. Not for other folders.
#pragma once

#include "tarvextr/profiles/qdescr.h"

namespace steel_internal {

struct SteelState {
  // Profile database (glue): initialised once, then its availability.
  int db_initialised = 0;
  int db_available = 0;
  // User grades registered for entered materials (kind 1 / kind 0).
  int user_grade_kind1 = -1;
  int user_grade_kind0 = -1;
  int descriptor_initialised = 0;
  Querschnitt_Descriptor descriptor{};
  // Plain mode of the markers.
  const void* plain = nullptr;
  // Stiffener switches.
  int width_outer = 1;
  int suffix_number = 0;
  // The reader's two boxes shown once.
  int box_db_missing_shown = 0;
  int box_db_new_shown = 0;
  void Reset() { *this = SteelState{}; }
};

SteelState& State();

}  // namespace steel_internal
