/*
 * Checks the five display scales at two levels. The lookup, text reading, writing and storing
 * functions are called directly, while the edit sheet is driven by the script of a simulated user.
 * A script has to be started before Edit_Display_Scales is called and finished after it returns.
 * Redraw requests reach g_redraws through a hook, and each sheet case clears that list first.
 */
#include "bexalib/scales.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"

namespace scales_test {

using testing_files::Stream;
using testing_files::Written;

TEST(DisplayScales, DefaultsAndIndices) {
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Get_Display_Scale(i), 1.0) << i;
  // Indices on either side of 0 to 4 give the neutral 1.0 instead of reading beyond the array.
  EXPECT_EQ(Get_Display_Scale(5), 1.0);
  EXPECT_EQ(Get_Display_Scale(-1), 1.0);
  Current_Display_Scales()->scale[4] = 0.7;
  EXPECT_EQ(Get_Display_Scale(4), 0.7);
  EXPECT_EQ(Get_Scale_Of_Record(nullptr, 0), 1.0);
}

// The low and high cases show the limits: 0 to 1 for the first scale, 0.2 to 2 for the next three,
// 0.5 to 1.5 for the last. A count of six is refused before the mode is touched, so it stays 9. A
// bad value fails later: "3 2 0.5 x" has by then stored mode 2 and the first scale.
TEST(DisplayScales, ReadClampsAndKeepsWhatIsNotStored) {
  struct Case {
    const char* name;
    const char* text;
    int result;
    int mode;
    double scale[5];
  } cases[] = {
      {"three stored", "3 1 5.0 0.1 1.0", 1, 1, {1.0, 0.2, 1.0, 0.6, 0.6}},
      {"none stored", "0 4", 1, 4, {0.6, 0.6, 0.6, 0.6, 0.6}},
      {"negative count", "-2 3", 1, 3, {0.6, 0.6, 0.6, 0.6, 0.6}},
      {"all five, low", "5 0 -1 0 0 0 0", 1, 0, {0.0, 0.2, 0.2, 0.2, 0.5}},
      {"all five, high", "5 0 9 9 9 9 9", 1, 0, {1.0, 2.0, 2.0, 2.0, 1.5}},
      {"six stored", "6 1 1 1 1 1 1 1", 0, 9, {0.6, 0.6, 0.6, 0.6, 0.6}},
      {"mode missing", "3", 0, 9, {0.6, 0.6, 0.6, 0.6, 0.6}},
      {"value missing", "3 2 0.5 x", 0, 2, {0.5, 0.6, 0.6, 0.6, 0.6}},
  };
  for (const Case& c : cases) {
    // Mode 9 and scale 0.6 mark entries the reader left alone; 0.6 lies within every limit, so
    // clamping cannot alter it either.
    Display_Scales r{9, {0.6, 0.6, 0.6, 0.6, 0.6}};
    Stream in(c.text);
    EXPECT_EQ(Read_Display_Scales(in.f, &r), c.result) << c.name;
    EXPECT_EQ(r.mode, c.mode) << c.name;
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(r.scale[i], c.scale[i]) << c.name << " " << i;
  }
}

TEST(DisplayScales, WriteAndReadBack) {
  Display_Scales r{2, {0.5, 0.25, 1.75, 2.0, 1.25}};
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_Display_Scales(f, &r), 1); });
  EXPECT_EQ(text, "5 2\n 0.500000 0.250000 1.750000 2.000000 1.250000\n");
  Display_Scales back{};
  Stream in(text);
  ASSERT_EQ(Read_Display_Scales(in.f, &back), 1);
  // Comparing a second write with the first text covers the mode and all five scales at once.
  EXPECT_EQ(Written([&](FILE* f) { Write_Display_Scales(f, &back); }), text);
}

TEST(DisplayScales, StoringClampsEveryValue) {
  Display_Scales r{};
  const double values[5] = {1.5, 0.1, 3.0, 1.0, 0.4};
  ASSERT_EQ(Store_Display_Scales(&r, values), 1);
  const double expected[5] = {1.0, 0.2, 2.0, 1.0, 0.5};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(r.scale[i], expected[i]) << i;
  EXPECT_EQ(Store_Display_Scales(nullptr, values), 0);
}

std::vector<int> g_redraws;
void Record_Redraw(int part) { g_redraws.push_back(part); }

struct SheetCase {
  const char* name;
  const char* script;
  int result;
  double want[5];      // the record afterwards
  size_t redraws;      // requests of both panes (2)
};

TEST(DisplayScalesSheet, ConfirmStoresClampedValuesAndCancelLeavesThem) {
  const SheetCase cases[] = {
      {"values set and confirmed",
       "sheet \"Skalierungen\"\n"
       "expect value \"Querschnittshöhen\" 1\n"  // 3.0 shown inside 0..1
       "slide \"Einzellasten\" to 1.5\n"
       "slide \"Kräfte\" down 12\n"  // 1.1 down to its end 0.2 after 9 steps
       "expect value \"Kräfte\" 0.2\n"
       "slide \"Grenzlinien\" to 9\n"
       "expect value \"Grenzlinien\" 1.5\n"
       "slide \"Linienlasten\" up 2\n"
       "snapshot \"display-scales\"\n"
       "click OK\n",
       1,
       {1.0, 1.5, 0.9, 0.2, 1.5},
       1},
      {"confirmed unchanged still clamps", "click OK\n", 1, {1.0, 0.3, 0.7, 1.1, 0.9}, 1},
      {"values set and cancelled",
       "slide \"Linienlasten\" to 2\n"
       "slide \"Querschnittshöhen\" down\n"
       "click abbrechen\n",
       0,
       {3.0, 0.3, 0.7, 1.1, 0.9},
       0},
  };
  for (const SheetCase& c : cases) {
    g_redraws.clear();
    Set_Display_Scales_Redraw_Hook(Record_Redraw);
    // The 3.0 exceeds the first scale's limit of 1, so OK without any edit gives 1.0 while cancel
    // must leave 3.0. Mode 7 has to survive both.
    Display_Scales r{7, {3.0, 0.3, 0.7, 1.1, 0.9}};
    Start_Script(c.script);
    EXPECT_EQ(Edit_Display_Scales(&r), c.result) << c.name;
    Finish_Script();
    EXPECT_EQ(PS_Sheet_Count(), 0) << c.name;
    EXPECT_EQ(r.mode, 7) << c.name;
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(r.scale[i], c.want[i]) << c.name << " " << i;
    // One confirmed sheet gives the list {2}; a cancelled one gives an empty list.
    EXPECT_EQ(g_redraws, std::vector<int>(c.redraws, 2)) << c.name;
  }
}

// Help must not end the sheet: the OK after it has to find the sheet still open for the result to
// be 1.
TEST(DisplayScalesSheet, HelpKeepsTheSheetOpenAndANullRecordIsRefused) {
  Display_Scales r{0, {1.0, 1.0, 1.0, 1.0, 1.0}};
  Start_Script(
      "click Hilfe\n"
      "click OK\n");
  EXPECT_EQ(Edit_Display_Scales(&r), 1);
  Finish_Script();
  ASSERT_EQ(Shown_Help_Keys().size(), 1u);
  EXPECT_EQ(Shown_Help_Keys()[0], "BEXA_SCALE");
  EXPECT_EQ(Edit_Display_Scales(nullptr), 0);
}

}  // namespace
