// Test helper: member design data as the point designs find them.
#pragma once

#include <gtest/gtest.h>

#include "vank/vankbeam.h"

namespace vank_testing {

// Initialises data with two shown, valid message entries (verifications 0
// and 1); the entries are copied in.
inline void Init_Data_With_Two_Messages(AbschnittData* data) {
  EXPECT_EQ(Init_AbschnittData(data), 1);
  Punktmeldungen entries[2];
  AbschnittData source{};
  source.messages = entries;
  source.saved_messages = entries;
  source.message_count = 2;
  for (Punktmeldungen& p : entries) {
    Init_Punktmeldungen(&p);
    p.shown = p.valid = 1;
  }
  Assign_AbschnittData(data, &source);
}

}  // namespace vank_testing
