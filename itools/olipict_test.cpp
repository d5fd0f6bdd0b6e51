/*
 * Checks the picture, text display, formatting and key question functions of the output list,
 * mostly by comparing complete output text. Writers run inside Written, which hands them a FILE
 * and returns what they wrote, while readers get their input through Stream. The display tests go
 * one step further: they point TEMP and VUK_OUTBOX at scratch directories, then read the numbered
 * files that arrive in the outbox and the message boxes that were shown. The question tests feed
 * keys and answers in before the call and look at the result and the boxes afterwards.
 */
#include "itools/olipict.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/transcript.h"
#include "platform/vukmsg.h"

namespace olipict_test {

using namespace testing_files;

// Covers the half-open range from..to, so Hex_Pairs(0, 3) gives "000102". The buffer holds two
// digits and the terminator, which is enough for values 0 to 255.
std::string Hex_Pairs(int from, int to) {
  std::string s;
  char pair[3];
  for (int b = from; b < to; ++b) {
    std::snprintf(pair, sizeof pair, "%.2x", b);
    s += pair;
  }
  return s;
}

TEST(OliPictureTest, PictureCommand) {
  Oli_Picture_Placement all;
  // The three bits add up to 21, the second number expected for "every field". Only first[0] and
  // second[1] are set below, so the 300, the 1 after 1.5 and the 10 expected there are the
  // defaults of the placement.
  all.flags = 0x10 | 0x1 | 0x4;
  all.first[0] = 1.5;
  all.second[1] = 12.25;
  struct Case {
    const char* name;
    double x, y;
    const Oli_Picture_Placement* placement;
    std::string want;
  } cases[] = {
      {"defaults", 1, 2, nullptr, "75 0 1 2 «a.bmp»\n"},
      {"every field", 0.5, -3, &all, "75 21 0.5 -3 300 1.5 1 10 12.25 «a.bmp»\n"},
  };
  for (const Case& c : cases) {
    // Starts at a value that is neither success (0) nor failure (-1), so a call that never
    // happened cannot pass.
    int result = -2;
    EXPECT_EQ(Written([&](FILE* f) { result = Oli_Write_Picture(f, c.x, c.y, "a.bmp", c.placement); }),
              c.want)
        << c.name;
    EXPECT_EQ(result, 0) << c.name;
  }
  EXPECT_EQ(Oli_Write_Picture(nullptr, 1, 2, "a.bmp", nullptr), -1);
  // A missing name must be noticed before anything is written: the call fails and the stream stays
  // empty.
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Oli_Write_Picture(f, 1, 2, nullptr, nullptr), -1); }), "");
}

TEST(OliPictureTest, EmbeddedPictureInLinesOf64Bytes) {
  ScratchDir dir;
  std::string bytes;
  // One byte more than a 64-byte line holds, so 0x40 has to move to a second line. The first byte
  // is NUL, which shows that the data is not handled as a C string.
  for (int b = 0; b < 65; ++b) bytes += static_cast<char>(b);
  ASSERT_TRUE(Write_All(dir.File("pic.v1.bmp"), bytes));
  // A name without a dot gives an empty extension, and a byte above 0x7F must come out as "ff"
  // without sign extension.
  ASSERT_TRUE(Write_All(dir.File("roh"), "\xFF"));
  Oli_Picture_Placement embed;
  embed.flags = kOliPictureEmbedded;
  // Only the part from the last dot is written as the name: "pic.v1.bmp" becomes ".bmp", not
  // ".v1.bmp". The hex data stands in braces, with a line break after 64 bytes.
  EXPECT_EQ(Written([&](FILE* f) {
              EXPECT_EQ(Oli_Write_Picture(f, 0, 0, dir.File("pic.v1.bmp").c_str(), &embed), 0);
            }),
            "75 4096 0 0 «.bmp»\n{" + Hex_Pairs(0, 64) + "\n40}\n");
  EXPECT_EQ(Written([&](FILE* f) { Oli_Write_Picture(f, 0, 0, dir.File("roh").c_str(), &embed); }),
            "75 4096 0 0 «»\n{ff}\n");
  // A picture that cannot be read leaves nothing in the list.
  EXPECT_EQ(Written([&](FILE* f) {
              EXPECT_EQ(Oli_Write_Picture(f, 0, 0, dir.File("fehlt.bmp").c_str(), &embed), -1);
            }),
            "");
}

TEST(OliPictureTest, PictureCommandsGoldenFile) {
  // Defaults; value, first and second pair; a 65-byte picture embedded.
  ScratchDir dir;
  std::string bytes;
  for (int b = 0; b < 65; ++b) bytes += static_cast<char>(b);
  ASSERT_TRUE(Write_All(dir.File("pic.bmp"), bytes));
  Oli_Picture_Placement all;
  all.flags = 0x10 | 0x1 | 0x4;
  all.first[0] = 1.5;
  all.second[1] = 12.25;
  Oli_Picture_Placement embed;
  embed.flags = kOliPictureEmbedded;
  // All three commands go into one stream, so their order here has to match the golden file.
  std::string out = Written([&](FILE* f) {
    Oli_Write_Picture(f, 1, 2, "a.bmp", nullptr);
    Oli_Write_Picture(f, 0.5, -3, "sthl\\Typisiert_I_PROFIL.bmp", &all);
    Oli_Write_Picture(f, 0, 0, dir.File("pic.bmp").c_str(), &embed);
  });
  // Without the variable the golden file is looked up from the parent of the working directory, so
  // the test then has to run one level below the source root.
  const char* root = std::getenv("MORA_SOURCE_DIR");
  EXPECT_EQ(out, Read_All(std::string(root ? root : "..") + "/itools/testdata/oli/pict_commands.oli"));
}

TEST(OliPictureTest, PictureInfoRecordRoundTrip) {
  // A null record is written as the default one, with scales in four decimals.
  const std::string defaults = "OLI_GRAPHIC_Picture_Info\n«???»\n0 0\n300\n0.0000 0.0000\n";
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Write_Picture_Info(f, nullptr), 1); }), defaults);

  const std::string record = "OLI_GRAPHIC_Picture_Info\n«Träger»\n640 480\n150\n0.5000 2.2500\n";
  Stream in(record);
  OLI_GRAPHIC_Picture_Info info;
  ASSERT_EQ(Read_Picture_Info(in.f, &info), 1);
  EXPECT_STREQ(info.name, "Träger");
  EXPECT_EQ(info.width, 640);
  EXPECT_EQ(info.resolution, 150);
  EXPECT_EQ(info.scale[1], 2.25);
  // Writing the record that was just read must reproduce the input exactly, which also covers the
  // fields not compared one by one above.
  EXPECT_EQ(Written([&](FILE* f) { Write_Picture_Info(f, &info); }), record);

  struct Case {
    const char* name;
    const char* text;
  } bad[] = {
      {"other keyword", "OLI_GRAPHIC_Info\n«a»\n1 2\n3\n0 0\n"},
      {"empty name", "OLI_GRAPHIC_Picture_Info\n«»\n1 2\n3\n0 0\n"},
      {"one size only", "OLI_GRAPHIC_Picture_Info\n«a»\n1\n"},
      {"no scale", "OLI_GRAPHIC_Picture_Info\n«a»\n1 2\n3\n"},
  };
  // Each text breaks off or goes wrong at a different point of the record, and each must be
  // refused as a whole with 0.
  for (const Case& c : bad) {
    Stream s(c.text);
    EXPECT_EQ(Read_Picture_Info(s.f, &info), 0) << c.name;
  }
  // After a refused record info holds the defaults, not the name "a" or the resolution 3 that
  // stand in the refused text.
  Stream other(bad[0].text);
  Read_Picture_Info(other.f, &info);
  EXPECT_STREQ(info.name, "???");
  EXPECT_EQ(info.resolution, 300);
  EXPECT_EQ(Write_Picture_Info(nullptr, nullptr), 0);
}

TEST(OliPictureTest, PictureToolAnswersThroughATemporaryFile) {
  ScratchDir temp, exec;
  EnvGuard temp_dir("TEMP", temp.path().c_str());
  OLI_GRAPHIC_Picture_Info info;
  {
    // With no directory given for the tool the call must fail without leaving an answer file
    // behind in TEMP.
    EnvGuard no_exec("EXEC", nullptr);
    EXPECT_EQ(Get_Picture_Info("a.bmp", &info), 0);
    EXPECT_TRUE(Entries(temp.path()).empty());
  }
  // The tool: writes a record for its picture into the file it is given.
  const std::string tool = exec.File("bolmirex.exe");
  // The script gets the picture as $1 and the answer file as $2. The doubled backslashes reach
  // printf as escapes; \256 and \257 are the bytes 0xAE and 0xAF, the quotation marks around the
  // name in code page 437. basename cuts the directory off, so "/x/b.bmp" is answered with
  // "b.bmp".
  ASSERT_TRUE(Write_All(tool,
                        "#!/bin/sh\nprintf 'OLI_GRAPHIC_Picture_Info\\n\\256%s\\257\\n8 4\\n96\\n1 1\\n'"
                        " \"$(basename \"$1\")\" > \"$2\"\n"));
  // The script can only be started as a program with the execute bit set.
  ASSERT_EQ(chmod(tool.c_str(), 0755), 0);
  EnvGuard exec_dir("EXEC", exec.path().c_str());
  EXPECT_EQ(Get_Picture_Info("/x/b.bmp", &info), 1);
  EXPECT_STREQ(info.name, "b.bmp");
  EXPECT_EQ(info.height, 4);
  EXPECT_EQ(info.resolution, 96);
  EXPECT_TRUE(Entries(temp.path()).empty()) << "the answer file is removed";
  EXPECT_EQ(Get_Picture_Info(nullptr, &info), 0);

  // A file put under the answer's name in its place is not what is read.
  ASSERT_TRUE(Write_All(tool,
                        "#!/bin/sh\nprintf 'OLI_GRAPHIC_Picture_Info\\n\\256x\\257\\n8 4\\n96\\n1 1\\n'"
                        " > \"$2.neu\" && mv -f \"$2.neu\" \"$2\"\n"));
  ASSERT_EQ(chmod(tool.c_str(), 0755), 0);
  // mv puts another file under the name, while the file that was there first never receives a
  // record. The call must therefore report failure, and the file that took the name must be gone
  // from TEMP as well.
  EXPECT_EQ(Get_Picture_Info("/x/b.bmp", &info), 0);
  EXPECT_TRUE(Entries(temp.path()).empty());
}

class OliShowTest : public testing::Test {
 protected:
  // The directories have to stay declared before the guards: members are initialised in this order
  // and the guards take their paths. Destruction runs the other way round, so the guards go first.
  ScratchDir temp, box, work;
  EnvGuard temp_dir{"TEMP", temp.path().c_str()};
  EnvGuard outbox{"VUK_OUTBOX", box.path().c_str()};
};

TEST_F(OliShowTest, TextsAndTextFilesBecomeOneColumnTables) {
  // The last line has no line feed, yet it must become a complete table row.
  ASSERT_TRUE(Write_All(work.File("notiz.txt"), "erste\nzweite"));
  Oli_Show_Text_File(work.File("notiz.txt").c_str(), "Notiz");
  Oli_Show_Text("x\ny\n", "Text");
  // A null text still produces a table, made of the head and the end line only. The three calls
  // are numbered 0001 to 0003 in the order they are made.
  Oli_Show_Text(nullptr, "Leer");
  const std::string head = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
  EXPECT_EQ(Read_All(box.File("0001_TABLE.OLI")), head + " erste\n zweite\n#END_OF_TEXT\n");
  EXPECT_EQ(Read_All(box.File("0002_TABLE.OLI")), head + " x\n y\n#END_OF_TEXT\n");
  EXPECT_EQ(Read_All(box.File("0003_TABLE.OLI")), head + "#END_OF_TEXT\n");
  EXPECT_TRUE(Transcript_Contains("TABLE: 0001_TABLE.OLI Notiz"));
  EXPECT_TRUE(Entries(temp.path()).empty()) << "temporary files are removed";
  EXPECT_TRUE(Shown_Message_Boxes().empty());
}

TEST_F(OliShowTest, TextFilePiecesKeepEveryByte) {
  // A NUL byte first in a line shows as a blank and does not end the line;
  // a line of 250 characters goes as pieces of 199 and 51, each after a blank.
  ASSERT_TRUE(Write_All(work.File("roh.txt"), std::string("\0ab\n", 4) + std::string(250, 'x') + "\n"));
  Oli_Show_Text_File(work.File("roh.txt").c_str(), "Roh");
  EXPECT_EQ(Read_All(box.File("0001_TABLE.OLI")), "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n  ab\n " + std::string(199, 'x') +
                                                     " " + std::string(51, 'x') + "\n#END_OF_TEXT\n");
  EXPECT_TRUE(Shown_Message_Boxes().empty());
}

TEST_F(OliShowTest, FailuresAreShownAndLeaveNothing) {
  // The file exists but starts with another keyword than #SHOWTABLE, while the text file in the
  // next call does not exist at all. The two kinds of failure have different messages.
  ASSERT_TRUE(Write_All(work.File("kein.oli"), "#SHOWPARA\n"));
  Oli_Show_Table_File(work.File("kein.oli").c_str(), "Tabelle 1");
  Oli_Show_Text_File(work.File("fehlt.txt").c_str(), "x");
  ASSERT_EQ(Shown_Message_Boxes().size(), 2u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines.at(0), "Fehler beim Anzeigen der Tabelle \"Tabelle 1\"");
  // rfind with position 0 tests for a prefix; the rest of the message is left open because the
  // scratch path changes.
  EXPECT_EQ(Shown_Message_Boxes()[1].lines.at(0).rfind("Fehler beim Anzeigen der Datei ", 0), 0u);
  EXPECT_TRUE(Entries(box.path()).empty());
  EXPECT_TRUE(Entries(temp.path()).empty());
}

TEST(OliPictureTest, TableSheetLayout) {
  int layout[13];
  // For 1024 and 768 the expected words include both values less 21 (1003 and 747) and both halves
  // less 1 (511 and 383).
  Oli_Table_Sheet_Layout(1024, 768, layout);
  const int want[13] = {768, 20, 20, 1003, 747, 511, 383, 0, 0, 1, 0, 0, 0};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(layout[i], want[i]) << "word " << i;
}

TEST(OliPictureTest, CompareTexts) {
  EXPECT_STREQ(Oli_Compare_Text(1.0f, 2.0f), "<");
  EXPECT_STREQ(Oli_Compare_Text(2.0f, 1.0f), ">");
  // Equal values give the less-or-equal sign here and the greater-or-equal sign in the Ge variant,
  // 0xF3 and 0xF2 in code page 437.
  EXPECT_STREQ(Oli_Compare_Text(1.0f, 1.0f), "\xF3");
  EXPECT_STREQ(Oli_Compare_Text_Ge(1.0f, 1.0f), "\xF2");
  EXPECT_STREQ(Oli_Compare_Text_Ge(1.0f, 2.0f), "<");
}

TEST(OliPictureTest, FormatStatic) {
  EXPECT_STREQ(Oli_Format_Static("%d m", 12), "12 m");
  // The limit lies between 99 and 100 characters: a text that is too long gives an empty string
  // instead of a shortened one, and 99 characters still come back whole.
  const std::string long_text(100, 'x');
  EXPECT_STREQ(Oli_Format_Static("%s", long_text.c_str()), "");
  EXPECT_STREQ(Oli_Format_Static("%s", long_text.substr(1).c_str()), long_text.substr(1).c_str());
}

// A code is the marker and the byte after it; with an opening brace it reaches to the closing
// brace, or to the end of the line or text if there is none, and the line feed stays. So "a╬bb"
// loses two characters and becomes "ab". Some expected literals are split because a hex escape
// takes in every hex digit that follows, such as the b after \xDC.
TEST(OliPictureTest, StripCodes) {
  struct Case {
    const char* name;
    std::string in;
    int strip, convert;
    std::string want;
  } cases[] = {
      {"codes and a brace group", "a╬bb╬{╬L 0 -1 -1 1 1 }c", 1, 0, "abc"},
      {"open group ends at the line", "x╬{╬L 0\ny╬rz", 1, 0, "x\nyz"},
      {"open group ends with the text", "x╬{abc", 1, 0, "x"},
      {"lone format byte at the end", "x╬", 1, 0, "x"},
      {"no strip keeps codes", "a╬bb", 0, 0, "a╬bb"},
      {"umlauts to 1252", "Übergröße", 0, 1, "\xDC" "bergr\xF6\xDF" "e"},
      {"lines to ASCII", "┌─┐│░", 0, 1, "+-+\xA6_"},
      {"both", "╬bÄ═╬r", 1, 1, "\xC4-"},
  };
  for (const Case& c : cases) {
    // The function gets a writable buffer, so it works on a copy and the table stays unchanged.
    std::string text = c.in;
    EXPECT_EQ(std::string(Oli_Strip_Codes(text.data(), c.strip, c.convert)), c.want) << c.name;
  }
  EXPECT_EQ(Oli_Strip_Codes(nullptr, 1, 1), nullptr);
}

TEST(OliAskOnKeyTest, AsksOncePerMatchingKeyAndTakesEveryWaitingKey) {
  const char* question = "Soll die Temperaturermittlung abgebrochen werden?";
  struct Case {
    const char* name;
    std::vector<int> keys;
    std::vector<int> answers;
    int want;
    size_t asked;
  };
  const Case cases[] = {
      {"nothing typed", {}, {}, -1, 0},
      {"other keys only", {'a', VUK_KEY_ENTER}, {}, -1, 0},
      {"Esc answered yes", {'a', VUK_KEY_ESC, 'b'}, {1}, 1, 1},
      {"Esc answered no", {VUK_KEY_ESC}, {0}, 0, 1},
      {"the last answer counts", {VUK_KEY_ESC, 'x', VUK_KEY_ESC}, {1, 0}, 0, 2},
  };
  for (const Case& c : cases) {
    Vuk_Clear_Events();
    // Boxes of earlier cases are still in the list, so only the growth since this point is
    // compared.
    const size_t before = Shown_Message_Boxes().size();
    // Keys and answers are all queued before the call. With Esc, x, Esc and the answers 1, 0 two
    // questions appear and the result is 0; -1 means that no question was asked.
    for (int k : c.keys) Vuk_Post_Key(k);
    for (int a : c.answers) Queue_Message_Answer(a);
    EXPECT_EQ(Ask_On_Key(question, VUK_KEY_ESC), c.want) << c.name;
    EXPECT_EQ(hitkey(), -1) << c.name << ": every waiting key is taken";
    ASSERT_EQ(Shown_Message_Boxes().size() - before, c.asked) << c.name;
    if (c.asked) {
      const Shown_Message_Box& box = Shown_Message_Boxes().back();
      EXPECT_EQ(box.kind, "question") << c.name;
      ASSERT_EQ(box.lines.size(), 1u) << c.name;
      EXPECT_EQ(box.lines[0], question) << c.name;
      // The answer must have come from the queue and not from the default of the box.
      EXPECT_FALSE(box.answer_was_default) << c.name;
    }
  }
}

TEST(OliAskOnKeyTest, TheScriptedUserAnswersAndAPercentSignIsText) {
  Start_Script("answer yes\n");
  Vuk_Post_Key(VUK_KEY_ESC);
  // The question must not be used as a format string: "% a" in it would be a conversion that asks
  // for an argument nobody passed.
  EXPECT_EQ(Ask_On_Key("100% abbrechen?", VUK_KEY_ESC), 1);
  Finish_Script();
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines.at(0), "100% abbrechen?");
}

}  // namespace
