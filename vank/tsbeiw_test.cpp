/*
 * Exercises the ten-factor record and the 17-switch record from their defaults through a write and
 * read in memory, and the sheet part through a scripted user. Text written through a FILE is
 * caught as a string and parsed again, so the layout and the reader are checked together. The
 * sheet tests pass their record through the shared g_host, because the paint callback receives no
 * pointer of its own. An edit begins before the dialog paints and ends after it, and the record is
 * checked after that end.
 */
#include "vank/tsbeiw.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "itools/typdata.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "vuklib/wizard.h"

namespace tsbeiw_test {

using testing_files::Stream;
using testing_files::Written;

TEST(Teilsicherheitsbeiwerte, DefaultsByStandard) {
  Teilsicherheitsbeiwerte din{}, ec{};
  Init_Teilsicherheitsbeiwerte(1, &din);
  Init_Teilsicherheitsbeiwerte(4, &ec);
  EXPECT_EQ(din.values[0], 0.0);  // automatic
  EXPECT_EQ(din.values[1], 1.75);
  EXPECT_EQ(din.values[3], 1.3);  // γc accidental, DIN
  EXPECT_EQ(ec.values[3], 1.2);   // γc accidental, EC
  EXPECT_EQ(ec.values[6], 1.15);
}

// The factors are doubles: 1.15 must come back as 1.15.
TEST(Teilsicherheitsbeiwerte, WrittenAndReadBack) {
  Teilsicherheitsbeiwerte src{};
  Init_Teilsicherheitsbeiwerte(4, &src);
  src.values[0] = 2.05;
  const std::string bytes = Written([&](FILE* f) {
    Begin_Write_Data(f, 1.0);
    ASSERT_EQ(Write_Teilsicherheitsbeiwerte(&src), 0);
  });
  // The nested version line must stand directly before the values. The exponent has three digits,
  // so a plain two-digit "e+00" would not match.
  EXPECT_NE(bytes.find(" 1.000000 # Strukturversionsnummer\n 2.050000e+000  1.750000e+000 "), std::string::npos)
      << bytes;
  Stream s(bytes);
  ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0);
  // The target starts zeroed, so a nonzero factor found in it must have come through the text.
  Teilsicherheitsbeiwerte back{};
  ASSERT_EQ(Read_Teilsicherheitsbeiwerte(&back), 0);
  // Exact equality is possible because short decimals survive the six places of the format; a
  // factor with more digits would come back rounded.
  for (int i = 0; i < kTeilsicherheitsbeiwerte; ++i) EXPECT_EQ(back.values[i], src.values[i]) << i;
}

TEST(Teilsicherheitsbeiwerte, IntegerFieldsAndDamage) {
  Teilsicherheitsbeiwerte r{};
  {
    // The first line is the version of the surrounding data, taken by Begin_Read_Data; the second
    // belongs to the nested structure. Integers must be accepted as doubles.
    Stream s(" 1.0 # x\n 1.0 # y\n 0 2 1 1 1 1 1 1 1 1\n");
    ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0);
    ASSERT_EQ(Read_Teilsicherheitsbeiwerte(&r), 0);
    EXPECT_EQ(r.values[1], 2.0);
  }
  {
    // The outer version stays at 1.0, so the refusal comes from the nested 1.1.
    Stream s(" 1.0 # x\n 1.1 # newer\n");
    ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0);
    EXPECT_EQ(Read_Teilsicherheitsbeiwerte(&r), 1);
  }
  {
    // The third value is no number, so the read fails after two good ones.
    Stream s(" 1.0 # x\n 1.0 # y\n 0 2 x");
    ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0);
    EXPECT_EQ(Read_Teilsicherheitsbeiwerte(&r), 1);
  }
}

}  // namespace

namespace tsbeiw_test {

TEST(Teilsicherheitsbeiwerte, EditAndColours) {
  Teilsicherheitsbeiwerte r{};
  Init_Teilsicherheitsbeiwerte(1, &r);
  // A bending safety of 0.000005 counts as automatic; leaving the sheet with
  // the switch on stores exactly 0.
  r.values[0] = 0.000005;
  EXPECT_EQ(Begin_Edit_Teilsicherheitsbeiwerte(&r), 1);
  EXPECT_EQ(End_Edit_Teilsicherheitsbeiwerte(), 0);
  EXPECT_EQ(r.values[0], 0.0);
  r.values[0] = 2.0;
  EXPECT_EQ(Begin_Edit_Teilsicherheitsbeiwerte(&r), 0);
  End_Edit_Teilsicherheitsbeiwerte();
  EXPECT_EQ(r.values[0], 2.0);
  // Global safeties: bending from 1.75 to 2.1 black, shear 1.75 black.
  struct Row {
    // Index 3 shows the dependence on the norm: 1.2 is black for norm 4 and red for norm 1, and
    // 1.3 the other way round.
    int norm, index;
    double value;
    bool red;
  } rows[] = {
      {0, 0, 2.1, false}, {0, 0, 2.11, true}, {0, 0, 1.75, false}, {0, 0, 1.74, true},
      {0, 1, 1.75, false}, {0, 1, 1.8, true}, {4, 3, 1.2, false},  {4, 3, 1.3, true},
      {1, 3, 1.3, false}, {1, 3, 1.2, true},  {2, 7, 1.0, false},  {4, 9, 1.15, false},
  };
  for (const Row& x : rows)
    EXPECT_EQ(Teilsicherheitsbeiwert_Farbe(x.norm, x.index, x.value), x.red ? RED_CI : BLACK_CI)
        << x.norm << " " << x.index << " " << x.value;
}

TEST(Schalterfeld, DefaultsAndBlock) {
  Schalterfeld s{};
  Init_Schalterfeld(&s);
  const int want[kSchalterfeld] = {1, 2, 1, 0, 0, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 2};
  for (int i = 0; i < kSchalterfeld; ++i) EXPECT_EQ(s.values[i], want[i]) << i;
  // The default here is 2, so a 7 read back proves that the last field is written and read.
  s.values[16] = 7;
  const std::string bytes = Written([&](FILE* f) {
    Begin_Write_Data(f, 1.0);
    ASSERT_EQ(Write_Schalterfeld(&s), 0);
  });
  Stream in(bytes);
  ASSERT_EQ(Begin_Read_Data(in.f, 1.0), 0);
  Schalterfeld back{};
  ASSERT_EQ(Read_Schalterfeld(&back), 0);
  EXPECT_EQ(back.values[16], 7);
  Schalterfeld copy{};
  Copy_Schalterfeld(&copy, &back);
  EXPECT_EQ(copy.values[1], 2);
}

}  // namespace tsbeiw_test

namespace tsbeiw_test {

// The sheet part on a page of a step dialog, driven by the scripted user.
struct SheetHost {
  Teilsicherheitsbeiwerte record{};
  int norm = 1, rows = 0, height = 0;
} g_host;

void Paint_Host(int area, int) {
  // The low word is the height; the mask drops the last field's result in the high word.
  g_host.height = Sheet_Teilsicherheitsbeiwerte(area, 20, 30, g_host.norm, g_host.rows, &g_host.record) & 0xFFFF;
}

int Run_Host(const std::string& script) {
  Wizard_Descriptor d;
  Wizard_Init(&d);
  Wizard_Page page[1];
  Wizard_Init_Pages(1, page);
  std::snprintf(d.title, sizeof d.title, "%s", "Material");
  d.width = 400;
  d.height = 220;
  page[0].paint = Paint_Host;
  Begin_Edit_Teilsicherheitsbeiwerte(&g_host.record);
  // The script names the sheet by the dialog title set above, so the two texts must agree.
  Start_Script("sheet \"Material\"\n" + script, "tsbeiw");
  const int result = Wizard_Dialog(&d, 1, page);
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  // Events still queued are drained first, so that none of them reaches the next run.
  Finish_Script();
  End_Edit_Teilsicherheitsbeiwerte();
  return result;
}

TEST(Teilsicherheitsbeiwerte, SheetPartThroughTheUser) {
  Init_Prop_Sheets();
  g_host = SheetHost{};
  Init_Teilsicherheitsbeiwerte(1, &g_host.record);
  // Global safeties: the bending safety automatic, the shear safety typed.
  g_host.norm = 0;
  g_host.record.values[0] = 0.000005;
  EXPECT_EQ(Run_Host("expect text \"Globale Sicherheiten\"\nset \"Schubbemessung\" 2\nclick \"bestätigen\"\n"), 1);
  EXPECT_EQ(g_host.record.values[0], 0.0);
  EXPECT_EQ(g_host.record.values[1], 2.0);
  EXPECT_EQ(g_host.height, 69);
  // Partial factors: the rows by the flags, the height by the last row.
  g_host.norm = 4;
  struct Row {
    // Without flags the height is 82 + 24 = 106; the fatigue row makes it 127 and the earthquake
    // row adds 21 more, giving 148.
    int rows, height;
  } rows[] = {{0, 82 + 24}, {1, 103 + 24}, {3, 103 + 21 + 24}};
  for (const Row& r : rows) {
    g_host.rows = r.rows;
    EXPECT_EQ(Run_Host("expect text \"Außwergewöhnlich\"\nclick \"abbrechen\"\n"), 0);
    EXPECT_EQ(g_host.height, r.height) << r.rows;
  }
  // The host still holds rows = 3 from the last pass of the loop, so both optional rows are on the
  // sheet.
  EXPECT_EQ(Run_Host("expect text \"Erdbeben\"\nexpect text \"Ermüdung\"\nclick \"abbrechen\"\n"), 0);
  Stop_Script();
  Exit_Prop_Sheets();
}

}  // namespace tsbeiw_test
