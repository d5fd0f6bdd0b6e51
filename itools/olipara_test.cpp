/*
 * Checks the paragraph stream by the exact text it writes: a callback handed to Written makes the
 * calls on its stream, and the string that comes back is compared with a literal. Current format,
 * tab stops and open paragraph belong to the process, not to the FILE, so what one call sets acts
 * on later calls and can reach the next test. Sequences therefore finish with Oli_Para_End, which
 * also restores the defaults, or start from Oli_Para_Reset. The record writers are tested directly
 * as well, with structs filled by hand and no paragraph open.
 */
#include "itools/olipara.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/testing/test_files.h"

namespace olipara_test {

using testing_files::Written;

TEST(OliParaTest, BlockOpensSwitchesParagraphsAndCloses) {
  std::string out = Written([](FILE* f) {
    EXPECT_EQ(Oli_Para_Printf(f, "abc\n"), 0);
    Oli_Para_Set_Font(3);
    EXPECT_EQ(Oli_Para_Printf(f, "x\n"), 0);
    Oli_Para_Add_Space(0.3);
    EXPECT_EQ(Oli_Para_End(f), 0);
  });
  // The first record is flags 0x0 and font 4, ended by -1. The font change yields separator 0x4
  // followed by a record with font 3. The 0.3 was added after the last text, so no paragraph is
  // left to take it and it lands in the closing record: 0x1000, then kind 2 with the value.
  EXPECT_EQ(out,
            "\n#SHOWPARA\n0x0\n4\n-1\n abc\n"
            "#END_OF_TEXT\n0x4\n0x0\n3\n-1\n x\n"
            "#END_OF_TEXT\n0x1000\n2 0.3\n-1\n");

  // Nothing open: nothing written, -1; the format is back at the defaults.
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Oli_Para_End(f), -1); }), "");
  EXPECT_EQ(Oli_Para_Get_Font(), 4);
}

// The leading blank belongs to the start of a line, not to a call: "ab" and "c\n" join to " abc",
// while the single call "d\ne\n" gets two blanks.
TEST(OliParaTest, TextPiecesMakeLinesWithOneLeadingBlank) {
  std::string out = Written([](FILE* f) {
    Oli_Para_Printf(f, "ab");
    Oli_Para_Printf(f, "c\n");
    Oli_Para_Printf(f, "d\ne\n");
    Oli_Para_Printf(f, "%s", "");  // writes nothing
    Oli_Para_Printf(f, "\n");      // an empty line
    Oli_Para_Printf(f, "offen");   // the end closes the open line
    Oli_Para_End(f);
  });
  EXPECT_EQ(out, "\n#SHOWPARA\n0x0\n4\n-1\n abc\n d\n e\n \n offen\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST(OliParaTest, FormatChangeInsideALineEndsTheLineFirst) {
  std::string out = Written([](FILE* f) {
    Oli_Para_Printf(f, "a");
    Oli_Para_Set_Indent(0.3);
    Oli_Para_Printf(f, "b\n");
    Oli_Para_End(f);
  });
  // The unfinished line "a" receives its line feed before #END_OF_TEXT, so the directive starts on
  // its own line. Flag 0x20 comes from the non-zero indent, and its line holds both indents, each
  // preceded by its kind.
  EXPECT_EQ(out,
            "\n#SHOWPARA\n0x0\n4\n-1\n a\n"
            "#END_OF_TEXT\n0x4\n0x20\n4\n2 0.3 2 0\n-1\n b\n"
            "#END_OF_TEXT\n0x0\n-1\n");
}

TEST(OliParaTest, TabRecords) {
  struct Case {
    const char* name;
    void (*set)();
    const char* record;  // format record of the paragraph after the change
  } cases[] = {
      {"two stops, kind flags 50",
       [] {
         const double pos[] = {5, 10};
         Oli_Para_Set_Tabs(50, nullptr, pos, 2);
       },
       "0x40\n4\n0x0 2\n2 5\n2 10\n"},
      {"own kinds 1 and 8",
       [] {
         const double pos[] = {1.5, 2.25};
         // Kind flags are turned into codes, not copied: 8 is written as 4 and 1 stays 1, just as
         // 50 (0x32) in the case above is written as 2.
         const int kinds[] = {1, 8};
         Oli_Para_Set_Tabs(2, kinds, pos, 2);
       },
       "0x40\n4\n0x0 2\n1 1.5\n4 2.25\n"},
      {"regular spacing", [] { Oli_Para_Set_Tab_Spacing(1, 2.5); }, "0x40\n4\n0x2\n1 2.5\n"},
      {"indent with tabs",
       [] {
         const double pos[] = {4};
         Oli_Para_Set_Tabs(2, nullptr, pos, 1);
         Oli_Para_Set_Indent(0.3);
       },
       "0x60\n4\n2 0.3 2 0\n0x0 1\n2 4\n"},
      {"cleared stops leave an empty list",
       [] {
         const double pos[] = {4};
         Oli_Para_Set_Tabs(2, nullptr, pos, 1);
         // Clearing differs from never having set stops: the record keeps 0x40 and lists a count
         // of 0, where the default record has neither.
         Oli_Para_Clear_Tabs();
       },
       "0x40\n4\n0x0 0\n"},
  };
  for (const Case& c : cases) {
    Oli_Para_Reset();
    std::string out = Written([&](FILE* f) {
      // Opens the paragraph with the default record first, so that the stops set next meet a
      // started stream and force a separator with a new record.
      Oli_Para_Printf(f, "a\n");
      c.set();
      Oli_Para_Printf(f, "b\n");
      Oli_Para_End(f);
    });
    std::string expected = std::string("\n#SHOWPARA\n0x0\n4\n-1\n a\n#END_OF_TEXT\n0x4\n") + c.record +
                           "-1\n b\n#END_OF_TEXT\n0x0\n-1\n";
    EXPECT_EQ(out, expected) << c.name;
  }
}

TEST(OliParaTest, AtMostHundredStopsAndStopsBeforeFirstUseAreLost) {
  double pos[150];
  for (int i = 0; i < 150; ++i) pos[i] = i + 1;
  // Before the stream's first use: discarded when it starts.
  Oli_Para_Set_Tabs(2, nullptr, pos, 3);
  std::string first = Written([](FILE* f) {
    Oli_Para_Printf(f, "a\n");
    Oli_Para_End(f);
  });
  EXPECT_EQ(first, "\n#SHOWPARA\n0x0\n4\n-1\n a\n#END_OF_TEXT\n0x0\n-1\n");

  // By now the stream has been used, so these stops are kept. Positions 1 to 150 are offered and 1
  // to 100 are written.
  Oli_Para_Set_Tabs(2, nullptr, pos, 150);
  std::string out = Written([](FILE* f) {
    Oli_Para_Printf(f, "a\n");
    Oli_Para_End(f);
  });
  std::string expected = "\n#SHOWPARA\n0x40\n4\n0x0 100\n";
  for (int i = 1; i <= 100; ++i) expected += "2 " + std::to_string(i) + "\n";
  expected += "-1\n a\n#END_OF_TEXT\n0x0\n-1\n";
  EXPECT_EQ(out, expected);
}

TEST(OliParaTest, SpaceBeforeIsWrittenOnceAndSeparatorsCarryIt) {
  std::string out = Written([](FILE* f) {
    Oli_Para_Add_Space(0.5);
    Oli_Para_Printf(f, "a\n");
    Oli_Para_Add_Space(0.25);
    Oli_Para_Printf(f, "b\n");
    Oli_Para_Printf(f, "c\n");
    Oli_Para_End(f);
  });
  // No separator precedes the first paragraph, so its own record carries the 0.5 under flag 0x10.
  // The 0.25 goes into the separator, 0x1000 + 0x4, and the record after it stays 0x0. "b" uses
  // that space up, so "c" continues the same paragraph.
  EXPECT_EQ(out,
            "\n#SHOWPARA\n0x10\n4\n2 0.5\n-1\n a\n"
            "#END_OF_TEXT\n0x1004\n2 0.25\n0x0\n4\n-1\n b\n c\n"
            "#END_OF_TEXT\n0x0\n-1\n");
}

TEST(OliParaTest, BreakMarkAndKeepTogetherBitsReachTheRecords) {
  std::string out = Written([](FILE* f) {
    Oli_Para_Set_Align_Flags(0x080 | 0x008 | 0x001);  // only 0x008 and 0x080 are taken
    Oli_Para_Printf(f, "a\n");
    // The mark shows up in the separator after "a", 0x2104 = 0x2000 + 0x100 + 0x4, and in neither
    // format record.
    Oli_Para_Mark_Break();
    Oli_Para_Set_Align_Flags(0x080);
    Oli_Para_Printf(f, "b\n");
    // Sets the value already in force. The closing record has 0x100 because paragraph "b" and the
    // current format both carry 0x080.
    Oli_Para_Set_Align_Flags(0x080);
    Oli_Para_End(f);
  });
  // The mark makes the written format differ: a new paragraph whose separator
  // has 0x2000 (mark) and 0x100 (both formats keep together).
  EXPECT_EQ(out,
            "\n#SHOWPARA\n0x88\n4\n-1\n a\n"
            "#END_OF_TEXT\n0x2104\n0x80\n4\n-1\n b\n"
            "#END_OF_TEXT\n0x100\n-1\n");
}

TEST(OliParaTest, FormatRecordLinesInOrder) {
  Oli_Para_Format format;
  format.first_writer = [](FILE* s, void* u) {
    return std::fprintf(s, "W1 %s\n", static_cast<char*>(u)) > 0 ? 1 : 0;
  };
  format.second_writer = [](FILE* s, void*) { return std::fprintf(s, "W2\n") > 0 ? 1 : 0; };
  format.font = 9;
  format.space_before = 0.1;
  format.space_kind = 1;
  format.indent2 = -0.5;
  // Kind 0 is written as code 4. The zero first indent is still written, because one non-zero
  // indent brings out the whole line.
  format.indent1_kind = 0;
  format.factor = 1.25;
  format.spacing2 = 3;
  format.spacing2_kind = 4;
  format.int_a = 7;
  format.flags = 0x1000 | 0x40 | 0x1;  // derived bits are set or cleared from the fields
  char user[] = "u";
  format.user_data = user;
  // 0x1e33 is the caller's 0x1000 and 0x1, plus 0x2 for the second writer, 0x10 for the space,
  // 0x20 for the indents, and 0x200, 0x400 and 0x800 for factor, spacing2 and the integers. The
  // caller's 0x40 is dropped because tab_writer is null.
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Oli_Para_Write_Header(f, &format), 0); }),
            "\n#SHOWPARA\n0x1e33\nW1 u\nW2\n9\n1 0.1\n4 0 2 -0.5\n1.25\n4 3\n7 0\n");
  EXPECT_EQ(Written([](FILE* f) { Oli_Para_Write_Format(f, nullptr, 0); }), "0x0\n4\n");
  EXPECT_EQ(Oli_Para_Write_Format(nullptr, nullptr, 1), -1);
}

TEST(OliParaTest, SeparatorAndClosingRecords) {
  // Bit 0x1000 follows the value, not the caller: 0.7 turns 0x2100 into 0x3100, and 0.0 turns
  // 0x1104 into 0x104. Bit 4 is likewise forced on in a separator and off in a closing record,
  // hence 0x104 against 0x100.
  const Oli_Para_Separator with_space{0x2100, 0.7, 1};
  const Oli_Para_Separator without_space{0x1104, 0.0, 2};
  struct Case {
    const char* name;
    const Oli_Para_Separator* separator;
    const char* separator_out;
    const char* close_out;
  } cases[] = {
      {"space", &with_space, "0x3104\n1 0.7\n0x0\n4\n", "0x3100\n1 0.7\n-1\n"},
      {"no space", &without_space, "0x104\n0x0\n4\n", "0x100\n-1\n"},
      {"none", nullptr, "0x4\n0x0\n4\n", "0x0\n-1\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written([&](FILE* f) { Oli_Para_Write_Separator(f, c.separator, nullptr); }), c.separator_out)
        << c.name;
    EXPECT_EQ(Written([&](FILE* f) { Oli_Para_Write_Close(f, c.separator); }), c.close_out) << c.name;
  }
}

TEST(OliParaTest, StreamGraphicHead) {
  EXPECT_EQ(Written([](FILE* f) { Oli_Stream_Graphic_Begin(f, nullptr); }),
            "\n\n#SHOWGRAFIC\n0 0 0\n0 0 0\n1\n0 10 0 5\n");
  Oli_Stream_Graphic_Head head;
  head.flags = 0x10000;
  head.mode = 3;
  // The writer's output replaces the second "0 0 0" line, which stands for an absent caption.
  head.second_caption = [](FILE* s, void*) { return std::fprintf(s, "1 0 0\n Titel\n") > 0 ? 1 : 0; };
  head.window[1] = 20;
  head.frame[0] = 0.5;
  head.extra = 2.5;
  // With these fields the bare mode line becomes -999, the flags in decimal (0x10000 is 65536) and
  // the mode. The frame comes before the window, the extra value after it.
  EXPECT_EQ(Written([&](FILE* f) {
              Oli_Stream_Graphic_Begin(f, &head);
              Oli_Stream_Graphic_End(f);
            }),
            "\n\n#SHOWGRAFIC\n0 0 0\n1 0 0\n Titel\n-999 65536 3\n0.5 0 0 0\n0 20 0 5\n2.5\n0\n\n");
}

TEST(OliParaTest, FailuresReturnMinusOne) {
  EXPECT_EQ(Oli_Para_Printf(nullptr, "a\n"), -1);
  // 1000 characters do not fit: nothing written, the stream stays closed.
  std::string long_text(1000, 'x');
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Oli_Para_Printf(f, "%s", long_text.c_str()), -1); }), "");
  std::string fits(999, 'x');
  // Compares sizes only: the literal is the block around an empty line, and the 999 characters are
  // added to its length.
  EXPECT_EQ(Written([&](FILE* f) {
              EXPECT_EQ(Oli_Para_Printf(f, "%s", fits.c_str()), 0);
              Oli_Para_End(f);
            }).size(),
            std::string("\n#SHOWPARA\n0x0\n4\n-1\n \n#END_OF_TEXT\n0x0\n-1\n").size() + 999);

  // A stream that refuses writes.
  testing_files::ScratchDir dir;
  std::string name = dir.File("ro.oli");
  // The file must exist beforehand, since fopen with "r" does not create it.
  ASSERT_TRUE(testing_files::Write_All(name, ""));
  FILE* ro = std::fopen(name.c_str(), "r");
  ASSERT_NE(ro, nullptr);
  EXPECT_EQ(Oli_Para_Printf(ro, "a\n"), -1);
  // Tab record writers follow the Oli_Record_Writer convention and report failure as 0, unlike the
  // -1 of the calls around it.
  EXPECT_EQ(Oli_Para_Write_Tab_Spacing(ro, 2, 1.0), 0);
  EXPECT_EQ(Oli_Stream_Write_End_Text(ro), -1);
  std::fclose(ro);
}

TEST(OliParaTest, FormatLevelAndSetters) {
  // Has to come before the setter, because 338 is only the starting value.
  EXPECT_EQ(Oli_Format_Level(), 338);
  Oli_Set_Format_Level(334);
  EXPECT_EQ(Oli_Format_Level(), 334);
  Oli_Para_Set_Indent2(1.5);
  Oli_Para_Set_Spacing2(0.2);
  Oli_Para_Set_Factor(2.0);
  EXPECT_EQ(Oli_Para_Get_Indent2(), 1.5);
  // 0.2 has no exact binary form, so this equality requires the value to be kept as an unrounded
  // double.
  EXPECT_EQ(Oli_Para_Get_Spacing2(), 0.2);
  EXPECT_EQ(Oli_Para_Get_Factor(), 2.0);
  Oli_Para_Reset();
  EXPECT_EQ(Oli_Para_Get_Factor(), 1.0);
  EXPECT_EQ(Oli_Para_Get_Indent(), 0.0);
}

}  // namespace
