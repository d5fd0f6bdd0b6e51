/*
 * Exercises the typed text format from both sides: exact bytes written, values read back, and the
 * result codes for old, newer, cut and damaged data. Writer and reader each work on a current
 * stream set by Begin_Write_Data or Begin_Read_Data, so the field calls carry no stream and depend
 * on that call coming first. A round trip writes to a temporary stream, rewinds it and reads it
 * from the start. Many tests place the integer 7 behind the field under test, because a reader
 * that took too much or too little would miss it. Near the end a small nested record is written
 * and read as a whole, then cut and damaged.
 */
#include "itools/typdata.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "itools/ombu.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace typdata_test {

using testing_files::Stream;

const std::string kMark = "\x8C";  // a blank inside a 't' field
const std::string kEsc = "\x7F";   // written before a value that starts with "#"
const char* const kNewerData = "Alte Programmversion -> kann Daten nicht lesen!";

// A temporary stream, optionally filled with bytes and rewound.
int Newer_Data_Boxes() {
  // Only boxes whose first line is the refusal text count; a box without lines is passed over
  // before lines[0] is touched.
  int n = 0;
  for (const auto& box : Shown_Message_Boxes())
    if (!box.lines.empty() && box.lines[0] == kNewerData) ++n;
  return n;
}

// --- Writer -------------------------------------------------------------------

TEST(TypedDataWrite, LineShapesAndFields) {
  Stream s;
  char c = 'x';
  double d = 1.5;
  int i = -42;
  char word[] = "wort";
  char text[] = "a b";
  char empty[] = "";
  const char* counted = "a b";
  const char* none = nullptr;
  ASSERT_EQ(Begin_Write_Data(s.f, 17), 0);
  EXPECT_EQ(Write_Record_Comment("BODEN_PROFIL"), 0);
  EXPECT_EQ(Write_Structure_Version(1.2), 0);
  EXPECT_EQ(Write_Typed_Field(&c, 'c'), 0);
  EXPECT_EQ(Write_Typed_Field(&d, 'd'), 0);
  EXPECT_EQ(Write_Typed_Field(&i, 'i'), 0);
  EXPECT_EQ(Write_Typed_Field(word, 's'), 0);
  EXPECT_EQ(Write_Typed_Field(text, 't'), 0);
  EXPECT_EQ(Write_Typed_Field(empty, 't'), 0);
  // An unknown type code must leave no trace in the stream: the expected bytes below go straight
  // from the empty text to the line end.
  EXPECT_EQ(Write_Typed_Field(&i, 'x'), 1);
  EXPECT_EQ(End_Write_Line(), 0);
  // Placeholders have the same shape as real fields, so a reader that skips or reads by type stays
  // in step over a missing value.
  for (char type : {'c', 'd', 'i', 's', 't'}) EXPECT_EQ(Write_Placeholder_Field(type), 0) << type;
  EXPECT_EQ(Write_Placeholder_Field('x'), 1);
  EXPECT_EQ(End_Write_Line(), 0);
  EXPECT_EQ(End_Write_Structure(), 0);
  EXPECT_EQ(Write_Counted_String(&counted), 0);
  EXPECT_EQ(Write_Counted_String(&none), 0);
  EXPECT_EQ(Get_Write_File(), s.f);

  // Two blanks stand between neighbouring fields because each format brings its own blank before
  // and after the value. The counted strings at the end close their own lines, so no
  // End_Write_Line follows them above.
  const std::string want = " 17.000000  # Datenversionsnummer\n"
                           "# BODEN_PROFIL\n"
                           " 1.200000 # Strukturversionsnummer\n"
                           " x  1.500000e+000  -42  wort  a" + kMark + "b  " + kMark + " \n"
                           " *  -1.000000e+000  0  ***  *** \n"
                           " 3 a b\n"
                           " 0 \n";
  EXPECT_EQ(s.Bytes(), want);
}

TEST(TypedDataWrite, NoStreamFails) {
  int i = 1;
  const char* text = "x";
  // These three calls come before Begin_Write_Data and rely on the writer having no stream when
  // the test starts.
  EXPECT_EQ(Write_Typed_Field(&i, 'i'), 1);
  EXPECT_EQ(Write_Counted_String(&text), 1);
  EXPECT_EQ(End_Write_Line(), 1);
  EXPECT_EQ(Begin_Write_Data(nullptr, 1.0), 1);
}

TEST(TypedDataText, EncodeAndDecode) {
  struct Case {
    const char* name;
    std::string plain;
    std::string encoded;
  } cases[] = {
      {"two words", "a b", "a" + kMark + "b"},
      {"empty", "", kMark},
      {"blanks only", "  ", kMark + kMark},
      {"no blank", "Pfahl", "Pfahl"},
  };
  for (const auto& c : cases) {
    // Encoding works in place and lengthens an empty text to one byte, so the buffer must hold at
    // least two characters; 16 covers the longest case, "Pfahl" with its terminator.
    char buf[16] = {};
    std::memcpy(buf, c.plain.c_str(), c.plain.size() + 1);
    EXPECT_EQ(Encode_Text_Field(buf), static_cast<int>(c.encoded.size())) << c.name;
    EXPECT_EQ(std::string(buf), c.encoded) << c.name;
    // Decoding reports the length before a lone blank is emptied, so the empty text gives 1 here
    // although the buffer ends up empty. Two blanks stay two blanks, since only a single one
    // stands for the empty text.
    EXPECT_EQ(Decode_Text_Field(buf), static_cast<int>(c.encoded.size())) << c.name;
    EXPECT_EQ(std::string(buf), c.plain) << c.name;
  }
}

// --- Round trips --------------------------------------------------------------

// Writes one field and the integer 7 behind it, reads both back; the 7 shows
// that the reader stayed in step.
std::string Round_Trip_Text(char type, const std::string& value, std::string* written) {
  // Returns what the reader delivers, and passes back through `written` the bytes after the
  // version line, which include the sentinel as " 7 ".
  Stream s;
  const int sentinel = 7;
  Begin_Write_Data(s.f, 1.0);
  EXPECT_EQ(Write_Typed_Field(value.c_str(), type), 0);
  Write_Typed_Field(&sentinel, 'i');
  *written = s.Bytes().substr(std::strlen(" 1.000000  # Datenversionsnummer\n"));
  // C requires a repositioning call between writing to a stream and reading from it; the rewind
  // also brings the reader back to the version line.
  std::rewind(s.f);
  char target[kTypedTextSize];
  EXPECT_EQ(Begin_Read_Data(s.f, 1.0), 0);
  // Passing the current version as `since` makes the field present, so the value comes from the
  // stream and not from a default.
  EXPECT_EQ(Read_Typed_Field(target, type, Get_Read_Version(), 0), 0);
  EXPECT_EQ(Read_Plain_Int_Field(), 7);
  return target;
}

// The escape byte is added before "#" and also before a run of escape bytes that ends in "#": 0x7F
// "#x" is stored with two 0x7F, and stripping one restores it. 0x7F "ab" is stored as it is,
// because no "#" follows. A blank before "#" needs no escape, as its encoded byte already comes
// first. The longest hash text takes 256 bytes in the stream, one more than its 255 characters,
// and must not lose its last one.
TEST(TypedDataRoundTrip, TextsAndWordsComeBackUnchanged) {
  struct Case {
    const char* name;
    char type;
    std::string value;
    std::string written;  // empty: not checked
  } cases[] = {
      {"two words", 't', "a b", " a" + kMark + "b "},
      {"empty text", 't', "", " " + kMark + " "},
      {"text starting with hash", 't', "#1 Pfahl", " " + kEsc + "#1" + kMark + "Pfahl "},
      {"text of one hash", 't', "#", " " + kEsc + "# "},
      {"blank before hash", 't', " #", " " + kMark + "# "},
      {"word starting with hash", 's', "#x", " " + kEsc + "#x "},
      {"word of marks and hash", 's', kEsc + "#x", " " + kEsc + kEsc + "#x "},
      {"word starting with a mark", 's', kEsc + "ab", " " + kEsc + "ab "},
      {"hash inside", 's', "a#b", " a#b "},
      {"umlauts", 't', "Lastfälle ß", ""},
      {"longest text", 't', std::string(255, 'q'), ""},
      {"longest hash text", 't', "#" + std::string(254, 'q'), ""},
  };
  for (const auto& c : cases) {
    std::string written;
    EXPECT_EQ(Round_Trip_Text(c.type, c.value, &written), c.value) << c.name;
    // Each field ends in a blank and the sentinel starts with one, hence the two blanks before the
    // 7 in the compared bytes.
    if (!c.written.empty()) {
      EXPECT_EQ(written, c.written + " 7 ") << c.name;
    }
  }
}

TEST(TypedDataRoundTrip, ControlBytesInTextsComeBackAsBlanks) {
  // A tab or another byte below the blank would end the word or be taken for
  // white space before a "#": the text would no longer read.
  struct Case {
    const char* name;
    std::string value;
    std::string read;
    std::string written;
  } cases[] = {
      {"tab inside", "Pfahl\tA", "Pfahl A", " Pfahl" + kMark + "A "},
      {"line ends inside", "a\r\nb", "a  b", " a" + kMark + kMark + "b "},
      {"control byte before hash", "\x01#1", " #1", " " + kMark + "#1 "},
      {"only a tab", "\t", "", " " + kMark + " "},
  };
  // Each control byte becomes exactly one blank, so lengths are kept: "\r\n" gives two. A lone tab
  // turns into the same single byte as an empty text and therefore reads back empty.
  for (const auto& c : cases) {
    std::string written;
    EXPECT_EQ(Round_Trip_Text('t', c.value, &written), c.read) << c.name;
    EXPECT_EQ(written, c.written + " 7 ") << c.name;
  }
}

// A control byte read inside a word (a file made elsewhere) is taken as the
// blank the writer would write for it: a text of one such byte reads as the
// empty text, as it reads again once written.
TEST(TypedDataRoundTrip, ControlBytesReadAreTakenAsBlanks) {
  // The literal is split after \x01 because a hex escape takes in all hex digits that follow:
  // "\x01b" would be the single byte 0x1B.
  const std::pair<std::string, std::string> cases[] = {
      {" \x01 ", ""}, {" a\x01" "b ", "a b"}, {" \x1A" "on ", " on"}};
  for (const auto& [file, text] : cases) {
    Stream s(" 1.000000\n" + file + " 7 ");
    ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0);
    char got[kTypedTextSize] = {};
    // With `since` 0 the field is present in data of version 1.0.
    ASSERT_EQ(Read_Typed_Field(got, 't', 0, 0), 0) << file;
    EXPECT_EQ(std::string(got), text) << file;
  }
}

TEST(TypedDataRoundTrip, CharactersAndNumbers) {
  struct Case {
    const char* name;
    char value;
  } chars[] = {{"letter", 'x'}, {"hash", '#'}, {"mark", '\x7F'}, {"umlaut", 'ä'}};
  // '#' and 0x7F are the two characters the escape could confuse: the first is stored behind the
  // escape byte, the second must come back as itself although it equals that byte.
  for (const auto& c : chars) {
    Stream s;
    const int sentinel = 7;
    Begin_Write_Data(s.f, 1.0);
    Write_Typed_Field(&c.value, 'c');
    Write_Typed_Field(&sentinel, 'i');
    std::rewind(s.f);
    char got = 0;
    ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0) << c.name;
    EXPECT_EQ(Read_Typed_Field(&got, 'c', 1.0, 0), 0) << c.name;
    EXPECT_EQ(got, c.value) << c.name;
    EXPECT_EQ(Read_Plain_Int_Field(), 7) << c.name;
  }

  // " %e " keeps six decimals: 1.2345678 comes back as 1.234568.
  struct Number {
    const char* name;
    double value;
    double back;
  } numbers[] = {{"one and a half", 1.5, 1.5},
                 {"tiny", -1e-300, -1e-300},
                 {"huge", 1e300, 1e300},
                 {"six decimals", 1.2345678, 1.234568}};
  for (const auto& n : numbers) {
    Stream s;
    Begin_Write_Data(s.f, 1.0);
    Write_Typed_Field(&n.value, 'd');
    std::rewind(s.f);
    double got = 0;
    ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0) << n.name;
    EXPECT_EQ(Read_Typed_Field(&got, 'd', 1.0, 0), 0) << n.name;
    // Exact comparison holds because both sides are the double nearest to the same decimal number;
    // -1e-300, for instance, is written without loss in six decimals.
    EXPECT_EQ(got, n.back) << n.name;
  }
}

TEST(TypedDataRoundTrip, CountedStrings) {
  struct Case {
    const char* name;
    const char* value;
    std::string written;
    const char* back;
  } cases[] = {
      {"blank inside", "a b", " 3 a b\n", "a b"},
      {"leading blank", " ab", " 3  ab\n", " ab"},
      {"hash and line end", "#1\nx", " 4 #1\nx\n", "#1\nx"},
      {"empty", "", " 0 \n", nullptr},
      {"null", nullptr, " 0 \n", nullptr},
  };
  for (const auto& c : cases) {
    Stream s;
    Begin_Write_Data(s.f, 1.0);
    // The stream already holds the version line; its length is remembered so that only the counted
    // string's bytes are compared.
    const std::string head = s.Bytes();
    ASSERT_EQ(Write_Counted_String(&c.value), 0) << c.name;
    // The length makes an escape needless: "#1\nx" is stored raw as 4 characters, line end
    // included. Exactly one blank separates the length from the text, so in " 3  ab" the second
    // blank already belongs to the string. NULL and the empty text are stored alike, and both come
    // back as NULL.
    EXPECT_EQ(s.Bytes().substr(head.size()), c.written) << c.name;
    std::rewind(s.f);
    char* got = Tool_Strdup("alt");  // the old text is freed first
    ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0) << c.name;
    EXPECT_EQ(Read_Counted_String(&got, 1.0, nullptr), 0) << c.name;
    if (c.back)
      EXPECT_STREQ(got, c.back) << c.name;
    else
      EXPECT_EQ(got, nullptr) << c.name;
    Tool_Free(&got);
  }
  // No guarded block may be left, which covers the old text "alt" that the reader had to free as
  // well as the strings it allocated.
  EXPECT_EQ(Tool_Block_Count(), 0);
}

// --- Versions -----------------------------------------------------------------

TEST(TypedDataVersions, BeginReadData) {
  struct Case {
    const char* name;
    std::string stored;
    double newest;
    int result;
    bool message;
  } cases[] = {
      {"older", " 16.000000  # Datenversionsnummer\n", 17, 0, false},
      {"same", " 17.000000  # Datenversionsnummer\n", 17, 0, false},
      {"newer", " 18.000000  # Datenversionsnummer\n", 17, 2, true},
      {"no data", " -1.000000  # Datenversionsnummer\n", 17, -1, false},
      {"after comments", "# Kopf\n\n\t 17.000000\n", 17, 0, false},
      {"no number", " abc\n", 17, 1, false},
      {"empty", "", 17, 1, false},
      {"comments only", "# 17\n", 17, 1, false},
  };
  for (const auto& c : cases) {
    // Starting each case from a fresh state keeps the box count to that case: "newer" expects one
    // box, the cases after it none.
    Reset_All_State();
    Stream s(c.stored);
    // In "comments only" the 17 stands behind "#" and is skipped as a comment, so no number
    // remains and the result is 1.
    EXPECT_EQ(Begin_Read_Data(s.f, c.newest), c.result) << c.name;
    EXPECT_EQ(Newer_Data_Boxes(), c.message ? 1 : 0) << c.name;
    // The stream is set even when the version is refused or unreadable.
    EXPECT_EQ(Get_Read_File(), s.f) << c.name;
  }
}

TEST(TypedDataVersions, NewerStructureIsRefusedButStillPaired) {
  Stream s(" 2.000000  # Datenversionsnummer\n# REC\n 1.300000 # Strukturversionsnummer\n");
  ASSERT_EQ(Begin_Read_Data(s.f, 2.0), 0);
  EXPECT_EQ(Begin_Read_Structure(1.2), 2);
  EXPECT_EQ(Newer_Data_Boxes(), 1);
  // The refused version is still stored in the raised level, which is why the refusal must also be
  // paired with End_Read_Structure: that brings back the data version 2.0.
  EXPECT_DOUBLE_EQ(Get_Read_Version(), 1.3);
  End_Read_Structure();
  EXPECT_DOUBLE_EQ(Get_Read_Version(), 2.0);
  // Replaces the version at the current level, here the data version itself, and so moves the
  // limit against which later `since` values are compared.
  Set_Read_Version(1.5);
  EXPECT_DOUBLE_EQ(Get_Read_Version(), 1.5);
}

// A failed read names the record it lay in by the comment line before the
// record's version; a nested structure without one lies in its parent; the
// name stays after the reader closed its structures.
TEST(TypedDataVersions, AFailedReadNamesItsRecord) {
  Stream s(" 2.000000  # Datenversionsnummer\n# PFAHL\n 1.000000 # Strukturversionsnummer\n 1\n"
           " 1.000000 # Strukturversionsnummer\n x\n");
  ASSERT_EQ(Begin_Read_Data(s.f, 2.0), 0);
  ASSERT_EQ(Begin_Read_Structure(2.0), 0);
  int value = 0;
  ASSERT_EQ(Read_Typed_Field(&value, 'i', 0.0, 0.0), 0);
  // No comment line stands before this second version, so the inner structure has no name of its
  // own and the failure below must be reported under "PFAHL".
  ASSERT_EQ(Begin_Read_Structure(2.0), 0);
  EXPECT_EQ(Read_Failure_Record(), "") << "nothing failed yet";
  // The "x" where an integer is due makes this the failed read whose record is kept.
  EXPECT_EQ(Read_Typed_Field(&value, 'i', 0.0, 0.0), 1);
  End_Read_Structure();
  End_Read_Structure();
  EXPECT_EQ(Read_Failure_Record(), "PFAHL");
  // The next data start afresh.
  Stream next(" 1.000000\n");
  ASSERT_EQ(Begin_Read_Data(next.f, 2.0), 0);
  EXPECT_EQ(Read_Failure_Record(), "");
}

TEST(TypedDataVersions, AbsentFieldsTakeDefaultsAndConsumeNothing) {
  // Structure 1.2; every field below exists since 1.3 except the final 7.
  Stream s(" 1.000000  # Datenversionsnummer\n 1.200000 # Strukturversionsnummer\n 7 \n");
  ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0);
  ASSERT_EQ(Begin_Read_Structure(1.3), 0);

  struct IntCase {
    const char* name;
    double def;
    int want;  // half away from zero
  } ints[] = {{"2.5", 2.5, 3}, {"-2.5", -2.5, -3}, {"2.4", 2.4, 2}, {"-2.4", -2.4, -2}, {"0.5", 0.5, 1}};
  for (const auto& c : ints) {
    int got = 99;
    // The structure is 1.2 and the field dates from 1.3, so the default applies and the stream is
    // not touched.
    EXPECT_EQ(Read_Typed_Field(&got, 'i', 1.3, c.def), 0) << c.name;
    EXPECT_EQ(got, c.want) << c.name;
    EXPECT_EQ(Read_Int_Field(1.3, c.def), c.want) << c.name;
  }
  double d = 0;
  char ch = 'x';
  char word[kTypedTextSize] = "alt";
  char text[kTypedTextSize] = "alt";
  char* counted = nullptr;
  EXPECT_EQ(Read_Typed_Field(&d, 'd', 1.3, 4.25), 0);
  EXPECT_EQ(d, 4.25);
  EXPECT_EQ(Read_Typed_Field(&ch, 'c', 1.3, 0), 0);
  EXPECT_EQ(ch, '\0');
  EXPECT_EQ(Read_Typed_Field(word, 's', 1.3, 0), 0);
  EXPECT_STREQ(word, "");
  EXPECT_EQ(Read_Typed_Field(text, 't', 1.3, 0), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(Read_Text_Field(text, 1.3, "vorgabe"), 0);
  EXPECT_STREQ(text, "vorgabe");
  EXPECT_EQ(Read_Text_Field(text, 1.3, nullptr), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(Read_Counted_String(&counted, 1.3, "abc"), 0);
  EXPECT_STREQ(counted, "abc");
  // Absent again, now without a default: the copy of "abc" made by the call before is freed and
  // the pointer set to NULL, so nothing is left to release.
  EXPECT_EQ(Read_Counted_String(&counted, 1.3, nullptr), 0);
  EXPECT_EQ(counted, nullptr);
  EXPECT_EQ(Skip_Typed_Field('d', 1.3), 0);
  EXPECT_EQ(Skip_Typed_Field('x', 1.0), 1);

  // Version 1.2 is not below `since` 1.2, so this field is present; reading 7 proves that none of
  // the absent fields above moved the stream.
  EXPECT_EQ(Read_Int_Field(1.2, 0), 7);
  End_Read_Structure();
}

TEST(TypedDataVersions, TextFieldsCompareAtTwoDecimals) {
  // Structure 1.29, field since 1.293: 1.29 - 1.293 = -0.003, which is 0.00
  // at two decimals, so Read_Text_Field reads it; Read_Typed_Field compares
  // exactly and takes the default.
  const std::string data = " 1.000000  # Datenversionsnummer\n 1.290000 # Strukturversionsnummer\n a" +
                           kMark + "b \n";
  {
    Stream s(data);
    Begin_Read_Data(s.f, 1.0);
    ASSERT_EQ(Begin_Read_Structure(2.0), 0);
    char text[kTypedTextSize] = {};
    EXPECT_EQ(Read_Text_Field(text, 1.293, "vorgabe"), 0);
    EXPECT_STREQ(text, "a b");
  }
  {
    Stream s(data);
    Begin_Read_Data(s.f, 1.0);
    ASSERT_EQ(Begin_Read_Structure(2.0), 0);
    char text[kTypedTextSize] = {};
    EXPECT_EQ(Read_Typed_Field(text, 't', 1.293, 0), 0);
    EXPECT_STREQ(text, "");
    // 1.29 - 1.296 = -0.006 is -0.01 at two decimals: absent.
    EXPECT_EQ(Read_Text_Field(text, 1.296, "vorgabe"), 0);
    EXPECT_STREQ(text, "vorgabe");
  }
}

TEST(TypedDataVersions, NestingBeyondTwentyLevelsFailsSafely) {
  // The structure versions run from 1 to 25 and are read with 100 as the newest, so a failure can
  // come only from the depth.
  std::string data = " 1.000000  # Datenversionsnummer\n";
  for (int i = 1; i <= 25; ++i) data += " " + std::to_string(i) + ".000000 # Strukturversionsnummer\n";
  Stream s(data);
  ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0);
  for (int level = 1; level <= 25; ++level)
    EXPECT_EQ(Begin_Read_Structure(100), level < kMaxReadLevels ? 0 : 1) << level;
  // A level is raised even by the calls that failed, so all 25 need their End_Read_Structure.
  // Level 0 holds the data version, which leaves 19 nested levels that succeed; the 20th call is
  // the first to return 1.
  for (int level = 1; level <= 25; ++level) End_Read_Structure();
  EXPECT_DOUBLE_EQ(Get_Read_Version(), 1.0);
}

// --- Reading existing files -----------------------------------------------------

TEST(TypedDataRead, CommentLinesAndWhiteSpaceBetweenFields) {
  // As older files look: comment lines and any white space between fields, a
  // comment behind a field, a comment line of 400 characters.
  const std::string data = " 17.000000  # Datenversionsnummer\n"
                           "# BODEN_PROFIL\n"
                           " 1.200000 # Strukturversionsnummer\n"
                           "# Kommentar zwischen Feldern\n"
                           " x \n"
                           "#" + std::string(400, 'k') + "\n"
                           "\t 1.500000e+000 \r\n   -42\n"
                           "#\n"
                           " wort" + kMark + "zwei  " + kMark + "  3 abc\n"
                           " 5 # Rest der Zeile 6\n"
                           " Sand \n";
  Stream s(data);
  ASSERT_EQ(Begin_Read_Data(s.f, 17), 0);
  ASSERT_EQ(Begin_Read_Structure(1.2), 0);
  char c = 0;
  double d = 0;
  int i = 0;
  char t1[kTypedTextSize] = {};
  char t2[kTypedTextSize] = {};
  char word[kTypedTextSize] = {};
  char* counted = nullptr;
  // Reading with the current version as `since` makes every field present, so each call below must
  // find its value in the stream.
  const double v = Get_Read_Version();
  EXPECT_EQ(Read_Typed_Field(&c, 'c', v, 0), 0);
  EXPECT_EQ(Read_Typed_Field(&d, 'd', v, 0), 0);
  EXPECT_EQ(Read_Typed_Field(&i, 'i', v, 0), 0);
  EXPECT_EQ(Read_Typed_Field(t1, 't', v, 0), 0);
  EXPECT_EQ(Read_Typed_Field(t2, 't', v, 0), 0);
  EXPECT_EQ(Read_Counted_String(&counted, v, nullptr), 0);
  // Discards the 5; the 6 behind it is part of the comment that runs to the line end, so the next
  // field is "Sand".
  EXPECT_EQ(Skip_Current_Field('i'), 0);
  EXPECT_EQ(Read_Typed_Field(word, 's', v, 0), 0);
  EXPECT_EQ(c, 'x');
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(i, -42);
  EXPECT_STREQ(t1, "wort zwei");
  EXPECT_STREQ(t2, "");
  EXPECT_STREQ(counted, "abc");
  EXPECT_STREQ(word, "Sand");
  EXPECT_EQ(Read_Typed_Field(&i, 'i', v, 0), 1);  // end of data
  Tool_Free(&counted);
}

TEST(TypedDataRead, OnlyBlanksTabsAndLineEndsAreSkippedBeforeAField) {
  // A control byte belongs to the word, as "%s" reads it; the "#" after it
  // does not start a comment.
  Stream s(" 1.000000  # Datenversionsnummer\n \x01#x \v\f 7\n");
  ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0);
  char word[kTypedTextSize] = {};
  EXPECT_EQ(Read_Typed_Field(word, 's', 1.0, 0), 0);
  EXPECT_STREQ(word, "\x01#x");
  // The vertical tab and form feed before the 7 are skipped as white space, unlike the byte 0x01
  // above.
  EXPECT_EQ(Read_Plain_Int_Field(), 7);
}

TEST(TypedDataRead, LongWordIsCutAndTheNextFieldStillReads) {
  const std::string data = " 1.000000\n " + std::string(300, 'w') + " 7 ";
  Stream s(data);
  ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0);
  char word[kTypedTextSize];
  EXPECT_EQ(Read_Typed_Field(word, 's', 1.0, 0), 0);
  EXPECT_EQ(std::string(word), std::string(255, 'w'));
  // The 45 characters cut from the word must be consumed too, otherwise they would stand where the
  // integer is expected.
  EXPECT_EQ(Read_Plain_Int_Field(), 7);
}

TEST(TypedDataRead, BrokenValuesFail) {
  struct Case {
    const char* name;
    std::string field;
    char type;
  } cases[] = {
      {"int out of range", " 4294967296 ", 'i'},
      {"word for int", " abc ", 'i'},
      {"word for double", " abc ", 'd'},
      {"end of data", "", 'c'},
      {"end of data word", " ", 's'},
  };
  // 4294967296 is 2 to the power 32, which would wrap to 0 in a 32-bit integer; the reader must
  // report it as a failure instead.
  for (const auto& c : cases) {
    Stream s(" 1.000000\n" + c.field);
    ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0) << c.name;
    // One buffer serves as char, int, double and text target, so it needs the alignment of a
    // double.
    alignas(double) char target[kTypedTextSize];
    EXPECT_EQ(Read_Typed_Field(target, c.type, 1.0, 0), 1) << c.name;
  }
  struct CountedCase {
    const char* name;
    std::string field;
    const char* kept;
  } counted_cases[] = {
      {"cut short", " 10 abc", "abc"},
      {"negative", " -5 abc", nullptr},
      {"huge length", " 2000000000 x", "x"},
      {"no length", " x", nullptr},
  };
  // Characters read before the data ended are kept: a length of 10 with only "abc" behind it fails
  // but leaves "abc". A length of 2000000000 fails the same way with "x" kept, while a negative or
  // missing length leaves NULL.
  for (const auto& c : counted_cases) {
    Stream s(" 1.000000\n" + c.field);
    ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0) << c.name;
    char* got = nullptr;
    EXPECT_EQ(Read_Counted_String(&got, 1.0, nullptr), 1) << c.name;
    if (c.kept)
      EXPECT_STREQ(got, c.kept) << c.name;
    else
      EXPECT_EQ(got, nullptr) << c.name;
    Tool_Free(&got);
  }
}

TEST(TypedDataRead, TellAndSeek) {
  Stream s(" 1.000000\n 5  6 ");
  ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0);
  // Taken after the version was read, so seeking back repeats the 5 and the version of the level
  // stays valid.
  long at = Tell_Read_Position();
  EXPECT_EQ(Read_Plain_Int_Field(), 5);
  EXPECT_EQ(Seek_Read_Position(at), 0);
  EXPECT_EQ(Read_Plain_Int_Field(), 5);
  EXPECT_EQ(Read_Plain_Int_Field(), 6);
}

// --- A nested record as an owner writes and reads it ---------------------------

struct Layer {
  double thickness;
  char kind;
};

// Owns `note`, a guarded block that the destructor frees. A member-wise copy would share that
// pointer and free it twice, so piles are handed on by reference or pointer.
struct Pile {
  int number = 0;
  double diameter = 0;
  char name[kTypedTextSize] = {};
  std::vector<Layer> layers;
  char* note = nullptr;
  ~Pile() { Tool_Free(&note); }
};

// Writes the soil record inside the pile record, with the note after it as the pile's last field.
// The order and types must match Read_Pile and Read_Soil, since the stream holds no field names
// that the reader could go by. Results are collected with |=, so writing goes on after a failure
// and one failed call is enough for a nonzero result.
int Write_Pile(FILE* f, const Pile& p) {
  int r = Begin_Write_Data(f, 2.0);
  r |= Write_Record_Comment("PFAHL");
  r |= Write_Structure_Version(1.3);
  r |= Write_Typed_Field(&p.number, 'i');
  r |= Write_Typed_Field(&p.diameter, 'd');
  r |= Write_Typed_Field(p.name, 't');
  r |= End_Write_Line();
  r |= Write_Record_Comment("BODEN_PROFIL");
  r |= Write_Structure_Version(1.1);
  // An 'i' field is read through the pointer as a 32-bit integer, so the size is first copied into
  // an int.
  int count = static_cast<int>(p.layers.size());
  r |= Write_Typed_Field(&count, 'i');
  for (const Layer& l : p.layers) {
    r |= Write_Typed_Field(&l.thickness, 'd');
    r |= Write_Typed_Field(&l.kind, 'c');
  }
  r |= End_Write_Line();
  r |= End_Write_Structure();
  r |= Write_Counted_String(&p.note);
  r |= End_Write_Structure();
  return r;
}

// Opens the soil structure but does not close it; Read_Pile lowers the level after the call.
// Layers read before a failure stay in the pile.
int Read_Soil(Pile* p) {
  if (Begin_Read_Structure(1.1) != 0) return 1;
  int count = 0;
  // The count comes from the data, so it is limited to 0 to 10 before it drives the loop; a
  // damaged count of 500 fails here.
  if (Read_Typed_Field(&count, 'i', 1.0, 0) != 0 || count < 0 || count > 10) return 1;
  for (int i = 0; i < count; ++i) {
    Layer l{};
    if (Read_Typed_Field(&l.thickness, 'd', 1.0, 0) != 0) return 1;
    // The kind exists only since 1.1: a soil record of version 1.0 gives the character 0 and the
    // next thickness is read directly.
    if (Read_Typed_Field(&l.kind, 'c', 1.1, 0) != 0) return 1;
    p->layers.push_back(l);
  }
  return 0;
}

// Each read runs only while all before it succeeded, because after a failed field the stream is no
// longer in step with the record.
int Read_Pile(FILE* f, Pile* p) {
  if (Begin_Read_Data(f, 2.0) != 0) return 1;
  int r = Begin_Read_Structure(1.3);
  if (r == 0) r = Read_Typed_Field(&p->number, 'i', 1.0, 0);
  // Present in structures from 1.0 on; an older one would get 0.5 as the diameter.
  if (r == 0) r = Read_Typed_Field(&p->diameter, 'd', 1.0, 0.5);
  // A pile record of version 1.2 has no name field, so the name becomes empty and the soil record
  // follows at once.
  if (r == 0) r = Read_Typed_Field(p->name, 't', 1.3, 0);
  if (r == 0) r = Read_Soil(p);
  End_Read_Structure();
  // The note belongs to the pile record, so its `since` is compared with the pile's version and
  // not with the soil's.
  if (r == 0) r = Read_Counted_String(&p->note, 1.0, nullptr);
  End_Read_Structure();
  return r;
}

// Without MORA_SOURCE_DIR the path starts at "..", which resolves only when the working directory
// lies directly below the source root.
std::string Fixture(const char* name) {
  const char* root = std::getenv("MORA_SOURCE_DIR");
  return testing_files::Read_All(std::string(root ? root : "..") + "/itools/testdata/" + name);
}

TEST(TypedDataNested, WriteReadWriteGivesTheSameBytes) {
  const std::string fixture = Fixture("typdata_nested.txt");
  ASSERT_FALSE(fixture.empty());

  Pile p;
  Stream in(fixture);
  ASSERT_EQ(Read_Pile(in.f, &p), 0);
  EXPECT_EQ(p.number, 7);
  // The stored decimal and the literal convert to the same double, so an exact comparison is right
  // here.
  EXPECT_EQ(p.diameter, 0.8);
  EXPECT_STREQ(p.name, "Pfahl eins");
  ASSERT_EQ(p.layers.size(), 2u);
  EXPECT_EQ(p.layers[0].thickness, 1.5);
  EXPECT_EQ(p.layers[0].kind, 'S');
  EXPECT_EQ(p.layers[1].thickness, 3.25);
  EXPECT_EQ(p.layers[1].kind, 'T');
  EXPECT_STREQ(p.note, "Notiz: #1 ok");

  Stream first;
  ASSERT_EQ(Write_Pile(first.f, p), 0);
  // The fixture must hold exactly what Write_Pile produces, blanks and exponents included, so a
  // change in any written format shows here.
  EXPECT_EQ(first.Bytes(), fixture);

  // The second pass reads the program's own output into an empty pile, which shows that its own
  // data survive a further round and not just the fixture.
  Pile again;
  std::rewind(first.f);
  ASSERT_EQ(Read_Pile(first.f, &again), 0);
  Stream second;
  ASSERT_EQ(Write_Pile(second.f, again), 0);
  EXPECT_EQ(second.Bytes(), fixture);
}

// Cut and damaged input gives failure results, never a crash (the tests run
// under AddressSanitizer).
TEST(TypedDataNested, CutAndGarbageInputFails) {
  const std::string fixture = Fixture("typdata_nested.txt");
  // An empty fixture would let the cut loop pass without a single case and make the % bytes.size()
  // below divide by zero.
  ASSERT_FALSE(fixture.empty());
  // Without its last line end the note is still complete; any shorter cut
  // loses a field.
  for (size_t n = 0; n + 1 < fixture.size(); ++n) {
    Pile p;
    Stream s(fixture.substr(0, n));
    EXPECT_NE(Read_Pile(s.f, &p), 0) << "cut at " << n;
  }
  // Characters that mean something to the reader, such as separators, "#", digits, signs and both
  // special bytes; they reach deeper paths than random bytes do.
  const std::string alphabet = std::string(" \n\t#0123456789.-+eE") + kEsc + kMark + "abc";
  uint32_t seed = 12345;
  // The fixed seed and the wrap of 32-bit arithmetic give the same 300 damaged inputs in each run,
  // so a failure can be repeated.
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 300; ++round) {
    std::string bytes = fixture;
    for (int k = 0; k < 4; ++k) {
      size_t at = next() % bytes.size();
      // Odd rounds draw from the alphabet, even rounds take any byte value. The four changes of a
      // round may hit the same place.
      if (round % 2)
        bytes[at] = alphabet[next() % alphabet.size()];
      else
        bytes[at] = static_cast<char>(next() & 0xFF);
    }
    Pile p;
    Stream s(bytes);
    // The result is not checked, because damage inside a comment or to a single digit can leave
    // the data readable; the call only has to return without a memory error.
    Read_Pile(s.f, &p);
  }
}

}  // namespace
