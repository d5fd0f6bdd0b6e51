#include "frame/hints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"

namespace {

using testing_files::Stream;
using testing_files::Written;

std::vector<int> Switches() {
  const int* s = Program_Hints().switches;
  return std::vector<int>(s, s + kProgramHintCount);
}

TEST(ProgramHints, BlockWrittenAndReadBack) {
  Program_Hints().switches[3] = 0;
  Program_Hints().switches[17] = 0;
  const std::string bytes = Written([](FILE* f) { ASSERT_EQ(Write_Program_Hints(f), 0); });
  EXPECT_EQ(bytes,
            " 2.500000  # Datenversionsnummer\n"
            " 1  1  1  0  1  1  1  1  1  1  1  1  1  1  1  1  1  0 \n");
  Init_Program_Hints();
  Stream in(bytes);
  ASSERT_EQ(Read_Program_Hints(in.f), 0);
  std::vector<int> expected(kProgramHintCount, 1);
  expected[3] = expected[17] = 0;
  EXPECT_EQ(Switches(), expected);
  EXPECT_EQ(Written([](FILE* f) { Write_Program_Hints(f); }), bytes);
}

TEST(ProgramHints, OlderBlocksDefaultTheLaterSwitches) {
  // Version 1.2 holds switches 6, 7, 8 and 9 (in switch order).
  Stream in(" 1.200000  # Datenversionsnummer\n 0 0 0 0\n");
  ASSERT_EQ(Read_Program_Hints(in.f), 0);
  std::vector<int> expected(kProgramHintCount, 1);
  expected[6] = expected[7] = expected[8] = expected[9] = 0;
  EXPECT_EQ(Switches(), expected);
}

TEST(ProgramHints, NewerBlockIsRefusedAndLeavesTheSwitches) {
  Program_Hints().switches[0] = 0;
  Stream in(" 2.600000  # Datenversionsnummer\n 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n");
  EXPECT_EQ(Read_Program_Hints(in.f), 1);
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines.at(0), "Alte Programmversion -> kann Daten nicht lesen!");
  std::vector<int> expected(kProgramHintCount, 1);
  expected[0] = 0;
  EXPECT_EQ(Switches(), expected);
  // A block cut short leaves them too.
  Stream cut(" 2.500000  # Datenversionsnummer\n 0 0 0\n");
  EXPECT_EQ(Read_Program_Hints(cut.f), 1);
  EXPECT_EQ(Switches(), expected);
}

}  // namespace
