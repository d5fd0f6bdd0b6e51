/*
 * Checks the text form of a Stbemop record by passing it through temporary files: write, read,
 * then compare with the original or with expected values. Blocks come from the current writer,
 * from a writer that imitates older versions, or from literal text, so both unchanged round trips
 * and the reader's corrections for old versions are covered. The last test checks the separate
 * fixed-layout export. The tests own the records they create or read and delete them themselves,
 * and the fixture sets the norm level before each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/stbemop.h"
#include "btnfelka2/testing/stbemop_testing.h"
#include "platform/vukmsg.h"

namespace stbemop_block_test {

using stbemop_testing::AppGuard;
using stbemop_testing::Differences;
using stbemop_testing::Record;



// A temporary file holding the text, positioned at its start.
FILE* With_Text(const std::string& text) {
  FILE* f = std::tmpfile();
  std::fputs(text.c_str(), f);
  std::rewind(f);
  return f;
}

std::string Content(FILE* f) {
  // Starts from the beginning wherever the stream stood, and leaves it at the end, so a caller
  // must rewind before reading the file again.
  std::rewind(f);
  std::string s;
  // The character stays an int until after the comparison, since a byte of 0xFF stored in a char
  // could be mistaken for EOF.
  for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
  return s;
}

// Counts only text closed by a newline: "a\nb" yields just "a", and a missing final newline would
// show as a line too few.
std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> out;
  size_t a = 0;
  for (size_t b; (b = s.find('\n', a)) != std::string::npos; a = b + 1) out.push_back(s.substr(a, b - a));
  return out;
}

Stbemop* Read_Text(const std::string& text, int* key = nullptr) {
  FILE* f = With_Text(text);
  // The preset -99 reaches the caller if the reader leaves the key untouched.
  int k = -99;
  Stbemop* r = Read_Stbemop(&k, f);
  std::fclose(f);
  if (key) *key = k;
  return r;
}

// The block of the record as the given version held it.
std::string Old_Block(const Stbemop* r, int version, const char* wort52 = nullptr) {
  FILE* f = std::tmpfile();
  stbemop_internal::Write_Block_Version(r, 0, version, f, wort52);
  std::string s = Content(f);
  std::fclose(f);
  return s;
}

class Block : public ::testing::Test {
 protected:
  // Needed before each test because FixedLayoutExport ends with level 1 set.
  void SetUp() override { Set_Bemop_Normstufe(2); }
};

TEST_F(Block, NewRecordWrittenAndReadBack) {
  Stbemop* r = New_Stbemop();
  FILE* f = std::tmpfile();
  ASSERT_GT(Write_Stbemop(r, 0, f), 0);
  const std::string text = Content(f);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 48u);
  EXPECT_EQ(lines[0], "0 58");
  EXPECT_EQ(lines[1], "1 1 0 1 2 2 1 1 0 1 0 1 0 1 1");
  EXPECT_EQ(lines[2], "1 0 8 2 2 1 1 0 1 1 1 -1 0");
  EXPECT_EQ(lines[22], "0");
  // Four values of eight characters, each with its blank, make 36.
  EXPECT_EQ(lines[23].substr(0, 36), "5.000000 5.000000 5.000000 5.000000 ");

  // Content left the stream at its end.
  std::rewind(f);
  int key = -1;
  Stbemop* back = Read_Stbemop(&key, f);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(Differences(*r, *back), "");
  // Written again, the same bytes.
  FILE* g = std::tmpfile();
  Write_Stbemop(back, 0, g);
  EXPECT_EQ(Content(g), text);
  EXPECT_TRUE(Shown_Message_Boxes().empty());
  std::fclose(f);
  std::fclose(g);
  Delete_Stbemop(r);
  Delete_Stbemop(back);
  EXPECT_EQ(Write_Stbemop(nullptr, 0, nullptr), 0);
}

TEST_F(Block, ChangedValuesSurviveAndTheReaderRepairs) {
  Stbemop* r = New_Stbemop();
  r->din_betonguete = 34;  // free grade: its values stay
  r->din_fck = 37.5;
  r->achsabstand_links = 4.25;
  r->bewehrungsanordnung = 2;
  r->reserve_real_3 = 1.5;
  r->auswahlmaske = 0x18;
  FILE* f = std::tmpfile();
  Write_Stbemop(r, 7, f);
  std::rewind(f);
  int key = 0;
  Stbemop* back = Read_Stbemop(&key, f);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(key, 7);
  EXPECT_DOUBLE_EQ(back->din_fck, 37.5);
  EXPECT_DOUBLE_EQ(back->achsabstand_links, 4.25);
  EXPECT_EQ(back->bewehrungsanordnung, 2);
  EXPECT_DOUBLE_EQ(back->reserve_real_3, 1.5);
  // The mask is the exception among the changed fields: 0x18 goes in, yet a freshly read record
  // holds 0.
  EXPECT_EQ(back->auswahlmaske, 0);
  std::fclose(f);
  Delete_Stbemop(back);
  Delete_Stbemop(r);
}

TEST_F(Block, NegativeVersionGivesTheAdjustedDefaults) {
  int key = 0;
  // Key 3 and version -1 with no value lines at all; the result must equal a new record after
  // Set_Stbemop_Normwerte.
  Stbemop* r = Read_Text("3 -1\n", &key);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(key, 3);
  Stbemop* d = New_Stbemop();
  Set_Stbemop_Normwerte(d);
  EXPECT_EQ(Differences(*r, *d), "");
  Delete_Stbemop(r);
  Delete_Stbemop(d);
}

TEST_F(Block, BadBlocksAreRefused) {
  Stbemop* r = New_Stbemop();
  const std::string good = Old_Block(r, 58);
  // The offsets rely on the block starting with "0 58\n1 1 0": the header takes five characters
  // and the third value sits at index 9. 4294967297 is 2^32 + 1, which would pass as a plausible 1
  // if it were cut to 32 bits.
  const std::string cases[] = {
      "0 59\n" + good.substr(5),                      // newer version
      good.substr(0, good.size() / 2),                // ends early
      "",                                             // nothing
      "0\n",                                          // no version
      "0 58\n1 1 x" + good.substr(10),                // not a number
      "0 58\n1 1 4294967297" + good.substr(8),        // beyond 32 bits
      "0 58\n1 1 1.5" + good.substr(9),               // no whole number
      "0 2\n" + std::string(5000, '7') + "\n",        // any length, still no int32
  };
  for (const std::string& c : cases) {
    Stbemop* x = Read_Text(c);
    EXPECT_EQ(x, nullptr) << c.substr(0, 40);
    Delete_Stbemop(x);
  }
  // A real that is no finite number.
  std::string nan = good;
  // C number parsing accepts "nan" as a real, so a successful conversion alone is not enough to
  // accept the value.
  nan.replace(nan.find("5.000000"), 8, "nan");
  EXPECT_EQ(Read_Text(nan), nullptr);
  Delete_Stbemop(r);
}

TEST_F(Block, Version2HoldsTheFirstLinesOnly) {
  // Lines 2, 3, 24 (ten values), 25, 26 and 27 of the table.
  const char* v2 =
      "0 2\n"
      "1 5 0 1 2 2 1 1 0 1 0 1 0 1 1\n"
      "1 0 10 2 2 1 1 0 1 1 1 0 0\n"
      "4.5 5 5 5 0.7 0 1.1 0 0 0\n"
      "0 0 0 0 16 16 16 16 0.25 180\n"
      "2200 175 -12 400 0.3 16 16 16 16\n"
      "30 0.85 -2 -3.5 2 500 525 25 200000 500 525 25 200000\n";
  Stbemop* r = Read_Text(v2);
  ASSERT_NE(r, nullptr);
  // 0.2 occurs nowhere in the text, so it has to be supplied by the reader.
  EXPECT_DOUBLE_EQ(r->querbewehrung_verhaeltnis, 0.2);
  EXPECT_EQ(r->bewehrungsanordnung, 0);  // 5 is no arrangement
  EXPECT_DOUBLE_EQ(r->achsabstand_oben, 4.5);
  EXPECT_DOUBLE_EQ(r->grundbewehrung_or, 1.1);
  EXPECT_EQ(r->din_betonguete, 10);
  EXPECT_DOUBLE_EQ(r->din_fck, 30.0);
  EXPECT_EQ(r->din_zug_senkrecht_fuge, 1);  // before version 56
  Delete_Stbemop(r);
}

TEST_F(Block, Version52SkipsItsWords) {
  Stbemop* w = New_Stbemop();
  w->din_k_zt0 = 0.4;
  w->din_druckstrebe_vereinfacht = 1;
  w->achsabstand_rechts = 6.0;
  // The words include one that starts like a number and one that is very long. Neither 0.4 nor 1
  // comes back, but the 6.0 does, which shows the reader is still in step with the values around
  // the words.
  for (const char* word : {"xyz", "-", "0.5e", "ein-sehr-langes-wort-ohne-jede-bedeutung-das-weit-ueber-"
                                             "jeden-puffer-hinausgeht-und-immer-weiter-geht"}) {
    const std::string text = Old_Block(w, 52, word);
    Stbemop* r = Read_Text(text);
    ASSERT_NE(r, nullptr) << word;
    EXPECT_DOUBLE_EQ(r->din_k_zt0, 1.0);
    EXPECT_DOUBLE_EQ(r->ec2_k_zt0, 1.0);
    EXPECT_EQ(r->din_druckstrebe_vereinfacht, 0);
    EXPECT_DOUBLE_EQ(r->achsabstand_rechts, 6.0);
    Delete_Stbemop(r);
  }
  Delete_Stbemop(w);
}

TEST_F(Block, AustrianSteelPositionsMoveInOlderBlocks) {
  AppGuard app(32);
  Stbemop* w = New_Stbemop();
  w->din_stahlguete_laengs = 7;
  w->ec2_stahlguete_laengs = 3;
  Stbemop* r = Read_Text(Old_Block(w, 54));
  ASSERT_NE(r, nullptr);
  // Position 7 becomes 12 in a version 54 block but stays 7 in version 55, which pins the boundary
  // between the two.
  EXPECT_EQ(r->din_stahlguete_laengs, 12);
  EXPECT_EQ(r->ec2_stahlguete_laengs, 3);
  Delete_Stbemop(r);
  r = Read_Text(Old_Block(w, 55));
  EXPECT_EQ(r->din_stahlguete_laengs, 7);
  Delete_Stbemop(r);
  Delete_Stbemop(w);
}

TEST_F(Block, PlateWidthQuestionOncePerProcess) {
  AppGuard app(105);
  Stbemop* w = New_Stbemop();
  const std::string v57 = Old_Block(w, 57);
  // One queued answer serves both passes: the second read gives the same widths without another
  // box.
  Queue_Message_Answer(1);
  for (int k = 0; k < 2; ++k) {
    Stbemop* r = Read_Text(v57);
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->plattenbreite_anfang, 100.0);
    EXPECT_DOUBLE_EQ(r->plattenbreite_zuwachs, 0.0);
    Delete_Stbemop(r);
  }
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines.size(), 6u);
  // A version-58 block is not asked about.
  Stbemop* r = Read_Text(Old_Block(w, 58));
  EXPECT_DOUBLE_EQ(r->plattenbreite_anfang, 0.0);
  Delete_Stbemop(r);
  Delete_Stbemop(w);
}

// The numbers of an export after its header line, as words.
std::vector<std::string> Export_Words(Stbemop* r, double b0, double b1, int umgekehrt,
                                      std::string* header) {
  FILE* f = std::tmpfile();
  EXPECT_GT(Export_Stbemop_Festformat(f, r, b0, b1, umgekehrt), 0);
  const std::string text = Content(f);
  std::fclose(f);
  *header = text.substr(0, text.find('\n'));
  std::vector<std::string> words;
  std::string w;
  // The added blank closes the last word even without a final newline; runs of padding blanks
  // yield no empty words.
  for (char c : text.substr(text.find('\n') + 1) + " ") {
    if (c == ' ' || c == '\n') {
      if (!w.empty()) words.push_back(w);
      w.clear();
    } else {
      w.push_back(c);
    }
  }
  return words;
}

TEST_F(Block, FixedLayoutExport) {
  Stbemop* r = New_Stbemop();
  std::string header;
  std::vector<std::string> words = Export_Words(r, 40.0, 60.0, 0, &header);
  EXPECT_EQ(header, "   70 116");
  // The header gives the sizes of the two groups, 70 + 116 = 186, so words[70] is the first value
  // of the second group.
  ASSERT_EQ(words.size(), 186u);
  EXPECT_EQ(words[0], "1");
  EXPECT_EQ(words[70], "5.000000");
  EXPECT_EQ(words[75], "40.000000");  // plate width at the start
  // The export changes the record it is given: the increase is stored as 60 - 40 = 20.
  EXPECT_DOUBLE_EQ(r->plattenbreite_zuwachs, 20.0);
  // Reversed: the width at the end and the increase negated.
  words = Export_Words(r, 40.0, 60.0, 1, &header);
  EXPECT_EQ(words[75], "60.000000");
  // The sum skips 42 values of the second group and takes the third after them, words[114]; 40 -
  // 60 gives -20.
  EXPECT_EQ(words[70 + 7 + 7 + 6 + 5 + 4 + 13 + 2], "-20.000000");

  Set_Bemop_Normstufe(1);
  // Level 1 has a shorter layout, 34 + 49 = 83 words.
  words = Export_Words(r, 40.0, 60.0, 0, &header);
  EXPECT_EQ(header, "   34 49");
  EXPECT_EQ(words.size(), 83u);
  Delete_Stbemop(r);
}

}  // namespace stbemop_block_test
