/*
 * Checks the text writer byte for byte: a lambda writes to a file, the written bytes come back as
 * one string, and that string is compared with the whole expected stream. Where only the formatted
 * text matters, a NULL file is passed and the result is read through Oli_Last_Text. The writer's
 * layout state is shared by the process, and tests leave changed fonts, levels, switches and
 * margins behind. Each test nevertheless expects the start values, such as font 7 and zero
 * margins, so the state must be reset between tests.
 */
#include "itools/ioliwrt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/testing/test_files.h"

namespace ioliwrt_test {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using testing_files::Written;

constexpr char kSquared = static_cast<char>(0xFD);
constexpr char kCubed = static_cast<char>(0xFA);

// A paragraph of the stream as the text writers leave it: one block, one
// paragraph in font, the lines.
std::string Paragraph(int font, const std::string& lines, const std::string& record = "0x0\n") {
  // Nothing is added around lines, so each line in it must bring its own leading blank and line
  // end.
  return "\n#SHOWPARA\n" + record + std::to_string(font) + "\n-1\n" + lines + "#END_OF_TEXT\n0x0\n-1\n";
}

TEST(OliWriterTest, SpecialBytesBecomeRaisedCodesAndOpenCodesAreRepeated) {
  std::string text = "╬bA";
  text += kSquared;
  text += kCubed;
  text += "B";
  // The ╬r that ends a raised digit also ends bold, so ╬b has to follow each replacement or the
  // rest of the line would lose it.
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Oli_Print_Text(f, "%s", text.c_str()), 0); }),
            Paragraph(7, " ╬bA╬/2╬r╬b╬/3╬r╬bB\n"));

  // Every open code in the fixed order; a code closed by ╬r is not repeated.
  std::string nested = "╬u╬\\x╬r╬sy";
  // Only ╬s is still open when the byte arrives, because the earlier ╬r closed ╬u and ╬\; so ╬s
  // alone is repeated.
  nested += kSquared;
  Oli_Print_Text(nullptr, "%s", nested.c_str());
  EXPECT_STREQ(Oli_Last_Text(), "╬u╬\\x╬r╬sy╬/2╬r╬s");
  std::string open_index = "╬\\i╬bj";
  open_index += kCubed;
  Oli_Print_Text(nullptr, "%s", open_index.c_str());
  EXPECT_STREQ(Oli_Last_Text(), "╬\\i╬bj╬/3╬r╬\\╬b");

  // Many replacements in one line are all kept (no cut behind the text).
  std::string many;
  // Each 4-character group "╬bm" plus byte grows to 10 characters, so 80 characters become 200,
  // which is still below the 255 limit.
  for (int i = 0; i < 20; ++i) (many += "╬bm") += kSquared;
  Oli_Print_Text(nullptr, "%s", many.c_str());
  std::string expected;
  for (int i = 0; i < 20; ++i) expected += "╬bm╬/2╬r╬b";
  EXPECT_EQ(Oli_Last_Text(), expected);
}

TEST(OliWriterTest, TrailingZerosAreDroppedOnlyWhenSwitchedOn) {
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  } cases[] = {
      {"fractions and units", "12.500 / 3.00 m / 0.0", "12.5 / 3 m / 0"},
      {"no trailing zero", "1.05 kN", "1.05 kN"},
      {"point after a letter", "Abs.500", "Abs.500"},
      {"point at the end", "5.", "5."},
      {"point before a letter", "5.a", "5.a"},
      {"exponent text", "1.500e+003", "1.5e+003"},
  };
  // Each text must pass unchanged with the switch off before it is trimmed. The point goes too
  // when no fraction digit is left ("3.00 m" to "3 m"), while the zeros of an exponent stay.
  for (const Case& c : cases) {
    Oli_Print_Text(nullptr, "%s", c.in);
    EXPECT_STREQ(Oli_Last_Text(), c.in) << c.name << " (switch off)";
    Oli_Set_Trim_Zeros(1);
    Oli_Print_Text(nullptr, "%s", c.in);
    EXPECT_STREQ(Oli_Last_Text(), c.out) << c.name;
    // The next case starts by expecting untrimmed text, so the switch must be off again here.
    Oli_Set_Trim_Zeros(0);
  }
}

TEST(OliWriterTest, TextLinesInTheParagraphForm) {
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Text(f, "%s", ""); }), Paragraph(7, " \n"));
  // A line end inside the text starts a new line with its own blank; the one at the end adds no
  // empty third line.
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Text(f, "zwei\nZeilen\n"); }), Paragraph(7, " zwei\n Zeilen\n"));
  // Font 8 shows up in the flagged text and the tab paragraph below, while table lines keep font 3
  // and titles font 5.
  Oli_Set_Text_Font(8);
  // The text is written as it is: a '%' in it stays.
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Oli_Print_Text_Flagged(f, "100 %d", 1), 1); }),
            Paragraph(8, " 100 %d\n"));
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Table_Line(f, "T%d", 1); }), Paragraph(3, " T1\n"));
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Title_Line(f, "Titel\n"); }), Paragraph(5, " Titel\n"));
  // The record in front of the text carries the tab stop 4.5, so this stream is spelled out
  // instead of built by Paragraph.
  EXPECT_EQ(Written([](FILE* f) { Oli_Printf_At_Tab(f, 4.5, "%d:", 3); }),
            "\n#SHOWPARA\n0x40\n8\n0x0 1\n2 4.5\n-1\n 3:\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST(OliWriterTest, SwitchesAndNullFiles) {
  Oli_Switches().text = 0;
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Oli_Print_Text(f, "x = %.2f", 1.5), 0); }), "");
  // The text is formatted even though the switch kept it out of the file.
  EXPECT_STREQ(Oli_Last_Text(), "x = 1.50");

  Oli_Switches().table_line = 0;
  // With nothing written, the result is the formatted length, here 4 for "abcd".
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Oli_Print_Table_Line(f, "%s", "abcd"), 4); }), "");
  EXPECT_EQ(Oli_Print_Table_Line(nullptr, "abc"), 3);
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Table_Line_Forced(f, "F"); }), Paragraph(3, " F\n"));
  // The forced call turned the switch on only for itself and put the 0 back.
  EXPECT_EQ(Oli_Switches().table_line, 0);
  // Titles are written regardless of the switches.
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Title_Line(f, "T"); }), Paragraph(5, " T\n"));

  // The formatted text is cut to 255 characters.
  std::string long_text(300, 'x');
  Oli_Print_Text(nullptr, "%s", long_text.c_str());
  EXPECT_EQ(std::string(Oli_Last_Text()), std::string(255, 'x'));
}

TEST(OliWriterTest, OlderBlockForms) {
  Oli_Set_Format_Level(334);
  // A text without a line end gets an extra blank line in the block and an extra move of -0.38,
  // one line height; the next case, ending in a line end, gets neither.
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Text(f, "a╬_b"); }),
            "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n a╬_b\n \n#END_OF_TEXT\n"
            "#SETYPOS\n1 -0.38\n#SETYPOS\n1 -0.601133\n");
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Text(f, "c\n"); }),
            "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n c\n#END_OF_TEXT\n#SETYPOS\n1 -0.601133\n");
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Table_Line(f, "abc"); }),
            "#SHOWTABLE\n 0 0 1\n abc\n 0 0 0 0\n#SETYPOS\n1 -0.85\n");
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Title_Line(f, "T"); }),
            "#SHOWTABLE\n 1 0 0\n T\n 0 0 0 0\n#SETYPOS\n1 -0.9\n");
}

TEST(OliWriterTest, FailedCheckMarkStandsAtTheRightEdge) {
  // A NULL file changes the kept margin without writing a record.
  Oli_Set_Left_Margin(nullptr, 1.25);
  std::string out = Written([](FILE* f) { EXPECT_EQ(Oli_Print_Text_Flagged(f, "Nachweis", 0), 0); });
  // The mark is a second paragraph on the same line: one line up (-0.38), left margin at the page
  // width 17, mark, then the old margin 1.25 again.
  EXPECT_EQ(out, Paragraph(7, " Nachweis\n") + "#SETYPOS\n1 -0.38\n#SETMARGINS\n1 17.000000 0.000000\n" +
                     Paragraph(7, " ╬b!!\n") + "#SETMARGINS\n1 1.250000 0.000000\n");
  EXPECT_EQ(Oli_Get_Left_Margin(), 1.25);
}

TEST(OliWriterTest, PositionSlots) {
  std::string out = Written([](FILE* f) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Oli_Store_Position(f), i);
    // Capturing starts only now, so the console text checked below comes from the eleventh store
    // alone.
    CaptureStdout();
    EXPECT_EQ(Oli_Store_Position(f), -1);
    EXPECT_EQ(GetCapturedStdout(), "Fehler in 'ioliwrt': Kein Positionierungsindex mehr frei!\n");
    Oli_Restore_Position(f, 3);
    Oli_Restore_Position(f, 3);   // free already: no move
    Oli_Restore_Position(f, -1);  // the result of a failed store
    Oli_Return_To_Position(f, 5);
    Oli_Return_To_Position(f, 5);  // stays taken
    // Slot 3 is the only free one: restoring freed it, while returning to 5 left that slot taken.
    EXPECT_EQ(Oli_Store_Position(f), 3);
    Oli_Free_Position(7);
    EXPECT_EQ(Oli_Store_Position(f), 7);
  });
  std::string expected;
  for (int i = 0; i < 10; ++i) expected += "#STOREYPOS\n" + std::to_string(i) + "\n";
  // Slot 3 is restored once although it was called twice, and freeing slot 7 leaves no record.
  expected += "#RESTOREYPOS\n3\n#RESTOREYPOS\n5\n#RESTOREYPOS\n5\n#STOREYPOS\n3\n#STOREYPOS\n7\n";
  EXPECT_EQ(out, expected);

  EXPECT_EQ(Oli_Store_Position(nullptr), -1);
  Oli_Reset_Positions();
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Oli_Store_Position(f), 0); }), "#STOREYPOS\n0\n");
}

TEST(OliWriterTest, CharactersPerLine) {
  struct Case {
    const char* name;
    int font;
    double left_margin;
    int chars;
  } cases[] = {
      {"font 4 full width", 4, 0.0, 96},
      {"font 4 half width", 4, 8.5, 48},
      {"unknown font 11", 11, 0.0, 96},
      {"font -1", -1, 0.0, 96},
      {"font 2", 2, 0.0, 165},
      {"font 0 at 1.7 cm: 95.4", 0, 1.7, 95},
      {"font 10 at 8.5 cm: 82.5 rounds up", 10, 8.5, 83},
  };
  // The margin scales the full-width count: at 1.7 of 17 cm, 0.9 x 106 = 95.4 gives 95, and at 8.5
  // cm, 0.5 x 165 = 82.5 gives 83.
  for (const Case& c : cases) {
    Oli_Set_Left_Margin(nullptr, c.left_margin);
    EXPECT_EQ(Oli_Chars_Per_Line(c.font), c.chars) << c.name;
  }
  // The last case left 8.5 cm behind, which would halve the count for the text font.
  Oli_Set_Left_Margin(nullptr, 0.0);
  EXPECT_EQ(Oli_Text_Chars_Per_Line(), 106);  // font 7
  Oli_Set_Page_Width(19.0);
  Oli_Set_Left_Margin(nullptr, 9.5);
  EXPECT_EQ(Oli_Chars_Per_Line(3), 63);  // 125 x 9.5 / 19 = 62.5
}

TEST(OliWriterTest, MovesSpaceAndMargins) {
  std::string out = Written([](FILE* f) {
    Oli_Advance_Lines(f, 2);
    Oli_Move_Y(f, -0.5);
    Oli_Reserve_Lines(f, 2);
    Oli_Reserve_Small_Lines(f, 3);
    Oli_New_Page(f);
    // Each margin call writes both margins, so the right margin 1.5 appears again in the record of
    // the left one.
    Oli_Set_Right_Margin(f, 1.5);
    Oli_Set_Left_Margin(f, 2);
  });
  EXPECT_EQ(out,
            "#SETYPOS\n1 0.76\n#SETYPOS\n1 -0.5\n#RESERVESPACE\n0.76\n#RESERVESPACE\n0.858\n"
            "#SETYPOS\n4 0\n#SETMARGINS\n1 0.000000 1.500000\n#SETMARGINS\n1 2.000000 1.500000\n");
  EXPECT_EQ(Oli_Get_Right_Margin(), 1.5);
}

TEST(OliWriterTest, VersionLineIsRightAligned) {
  // The reader is a plain function pointer, so the lambda cannot capture; static variables let it
  // report the folder and take its answer.
  static std::string seen;
  static const char* answer = nullptr;
  Oli_Set_Version_Reader([](const char* folder) {
    seen = folder;
    return answer;
  });
  Oli_Set_Left_Margin(nullptr, 0.5);
  // "KX-VANK Version: ???" has 20 characters: 0.5 + 17 + 1 - 0.13333 x 20 = 15.8334.
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Version_Line(f, "kx-vank"); }),
            "#SETMARGINS\n1 15.833400 0.000000\n" + Paragraph(3, " KX-VANK Version: ???\n") +
                "#SETMARGINS\n1 0.500000 0.000000\n");
  // The reader gets the name as passed in; only the printed line is in capitals.
  EXPECT_EQ(seen, "kx-vank");

  answer = "2.10a";  // 22 characters: 18.5 - 2.93326 = 15.56674
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Version_Line(f, "kx-vank"); }),
            "#SETMARGINS\n1 15.566740 0.000000\n" + Paragraph(3, " KX-VANK Version: 2.10a\n") +
                "#SETMARGINS\n1 0.500000 0.000000\n");

  answer = "";
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Oli_Print_Version_Line(f, "kx-vank"), 0); }), "");
  std::string long_name(120, 'n');
  Oli_Print_Version_Line(nullptr, long_name.c_str());
  // The reader is asked even for a NULL file, and it sees the 120-character name cut to 99.
  EXPECT_EQ(seen.size(), 99u);

  // Without a reader every folder has no version text.
  Oli_Set_Version_Reader(nullptr);
  Oli_Set_Left_Margin(nullptr, 0.0);
  EXPECT_NE(Written([](FILE* f) { Oli_Print_Version_Line(f, "a"); }).find(" A Version: ???\n"),
            std::string::npos);
}

TEST(OliWriterTest, SymbolPictures) {
  Oli_Set_Symbol_Folder("sym\\");
  // Folder and name are joined without a separator, so the folder has to end in its own backslash.
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Symbol_Picture(f, 2, 1.5, "a.ocm"); }),
            "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 2.0 0 1.5\n 27 0 1.5 %FONT%\\sym\\a.ocm\n-1\n"
            "#SETYPOS\n1 -0.3\n");
  // The symbol folder is left out of this path, and four lines run round the 2 x 1 cm area back to
  // the origin as the frame.
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Symbol_Framed(f, 2, 1, "p.ocm"); }),
            "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 2.0 0 1.0\n 27 0 1.0 %FONT%\\p.ocm\n"
            " 1  0.000000 0.000000 0.000000 1.000000\n"
            " 1  0.000000 1.000000 2.000000 1.000000\n"
            " 1  2.000000 1.000000 2.000000 0.000000\n"
            " 1  2.000000 0.000000 0.000000 0.000000\n"
            "-1\n#SETYPOS\n1 -0.3\n");
  std::string long_folder(150, 'd');
  Oli_Set_Symbol_Folder(long_folder.c_str());
  std::string out = Written([](FILE* f) { Oli_Print_Symbol_Picture(f, 1, 1, "x"); });
  // The name follows directly after the 99 kept folder characters, so the cut shortens the folder
  // and not the name.
  EXPECT_NE(out.find("%FONT%\\" + std::string(99, 'd') + "x\n"), std::string::npos);
}

}  // namespace
