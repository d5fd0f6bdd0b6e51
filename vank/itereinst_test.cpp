#include "vank/itereinst.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"

namespace itereinst_test {

using testing_files::Stream;
using testing_files::Written;

// A block of the given version: the nine ints, seven doubles (7.0 .. 7.6),
// max_steps and rho_max 0.05, written as a program of that version would
// (all fields, whatever the version; the reader decides what is present).
std::string Block(const char* version, int max_steps) {
  return std::string(" ") + version +
         "  # Datenversionsnummer\n 0  1  1  3  8  1  1  1  1  7.0 7.1 7.2 7.3 7.4 7.5 7.6 " +
         std::to_string(max_steps) + " 0.05\n";
}

TEST(IterationSettingsTest, WriteReadWriteKeepsTheBytes) {
  IterationSettings s{};
  Init_Iteration_Settings(&s);
  s.max_steps = 12;
  s.rho_max = 0.04;
  const std::string first = Written([&](FILE* f) { EXPECT_EQ(Write_Iteration_Settings(f, &s), 0); });
  EXPECT_EQ(first.rfind(" 1.900000  # Datenversionsnummer\n", 0), 0u) << first;
  Stream in(first);
  IterationSettings back{};
  ASSERT_EQ(Read_Iteration_Settings(in.f, &back), 0);
  EXPECT_EQ(Written([&](FILE* f) { Write_Iteration_Settings(f, &back); }), first);
}

TEST(IterationSettingsTest, OlderBlocksTakeTheDefaultsOfTheirTime) {
  struct Row {
    const char* name;
    const char* version;
    int stored_steps;
    int steps;
    double acc_start, acc_step, fak_z2, rho_max;
    int auto_adapt;
  };
  // A field newer than the block is not in the text: the reader takes the
  // next value for the next present field. So each row's fixture only
  // lists the present ones; build them by hand below.
  const Row rows[] = {
      {"1.5: no fak_z2, acc_start, acc_step", "1.5", 25, 25, 0.1, 0.3, 1.03, 0.05, 1},
      {"1.55 with ten steps raised to 25", "1.55", 10, 25, 0.1, 0.3, 1.03, 0.05, 1},
      {"1.55 with twelve steps kept", "1.55", 12, 12, 0.1, 0.3, 1.03, 0.05, 1},
      {"1.6 with ten steps kept", "1.6", 10, 10, 0.1, 0.3, 1.03, 0.05, 1},
      {"1.3: no auto_adapt, rho_max 1.0", "1.3", 25, 25, 0.1, 0.3, 1.03, 1.0, 0},
  };
  for (const Row& r : rows) {
    const double v = std::stod(r.version);
    std::string text = std::string(" ") + r.version + "  # Datenversionsnummer\n 1 ";
    if (v >= 1.5) text += " 1 ";
    text += " 0  3  8  1  0  0  1  0.05 0.1 0.0002 0.0008 ";
    text += std::to_string(r.stored_steps);
    if (v >= 1.4) text += " 0.05";
    text += "\n";
    Stream in(text);
    IterationSettings s{};
    ASSERT_EQ(Read_Iteration_Settings(in.f, &s), 0) << r.name;
    EXPECT_EQ(s.max_steps, r.steps) << r.name;
    EXPECT_DOUBLE_EQ(s.acc_start, r.acc_start) << r.name;
    EXPECT_DOUBLE_EQ(s.acc_step, r.acc_step) << r.name;
    EXPECT_DOUBLE_EQ(s.fak_z2_mult, r.fak_z2) << r.name;
    EXPECT_DOUBLE_EQ(s.rho_max, r.rho_max) << r.name;
    EXPECT_EQ(s.auto_adapt, r.auto_adapt) << r.name;
    EXPECT_EQ(s.dia_max, 8) << r.name;
  }
}

TEST(IterationSettingsTest, RefusesNewerBlocksAndMissingFields) {
  IterationSettings s{};
  Init_Iteration_Settings(&s);
  s.ungenau = 1;
  Stream newer(Block("2.0", 25));
  EXPECT_EQ(Read_Iteration_Settings(newer.f, &s), 1);
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines.at(0), "Alte Programmversion -> kann Daten nicht lesen!");
  Stream cut(" 1.9  # Datenversionsnummer\n 1 0 0 2\n");
  EXPECT_EQ(Read_Iteration_Settings(cut.f, &s), 1);
  Stream none(" -1  # Datenversionsnummer\n");
  EXPECT_EQ(Read_Iteration_Settings(none.f, &s), 1);
  // Fields that are not stored keep their values.
  Stream full(Block("1.9", 25));
  ASSERT_EQ(Read_Iteration_Settings(full.f, &s), 0);
  EXPECT_EQ(s.ungenau, 1);
  EXPECT_DOUBLE_EQ(s.acc_step, 7.6);
}

}  // namespace
