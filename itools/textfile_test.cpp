/*
 * Runs the readers, trimmers and writers of the text file module on small inputs and compares
 * their results exactly. The reader tests mostly loop over a table: a case opens its own stream,
 * makes one call, then checks the return value, the stored text and what is left unread, since the
 * next reader in a record starts there. Buffers filled with '?' show a write beyond the permitted
 * size. The finite number tests also depend on the note of the last refused number, which outlives
 * a call and is therefore cleared before a case.
 */
#include "itools/textfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/testing/test_files.h"

namespace textfile_test {

using testing_files::Stream;

// The delimiters must reach the streams as the bytes 0xAE and 0xAF, the ones the writer test
// expects in its output.
const std::string kOpen = "«";
const std::string kClose = "»";

// --- Lines --------------------------------------------------------------------

TEST(TextFileLines, ReadLine) {
  // The result is the stored length plus 1, so "0123456789" with size 5 stores "0123" and gives 5,
  // while the stream already stands at "next". A CR directly before the line end is neither stored
  // nor counted: "abc\r\n" gives 4 like "abc\n".
  struct Case {
    const char* name;
    std::string input;
    int size;
    const char* text;
    int result;
    const char* rest;
  } cases[] = {
      {"cut to size", "0123456789\nnext\n", 5, "0123", 5, "next\n"},
      {"fits", "abc\nnext", 10, "abc", 4, "next"},
      {"empty line", "\nnext", 10, "", 1, "next"},
      {"end of file", "", 10, "", 1, ""},
      {"last line without end", "abc", 10, "abc", 4, ""},
      {"size one", "abc\nx", 1, "", 1, "x"},
      {"CR LF from Windows", "abc\r\nnext", 10, "abc", 4, "next"},
      {"CR inside a line stays", "a\rb\nnext", 10, "a\rb", 4, "next"},
  };
  for (const auto& c : cases) {
    Stream s(c.input);
    char buf[16];
    // The fill makes buf[c.size] a sentinel: it is the first byte the reader may not touch. The
    // sizes in the table must stay below 16 for that index to exist.
    std::memset(buf, '?', sizeof buf);
    EXPECT_EQ(Read_Line(s.f, buf, c.size), c.result) << c.name;
    EXPECT_STREQ(buf, c.text) << c.name;
    EXPECT_EQ(buf[c.size], '?') << c.name << ": wrote past size";
    EXPECT_EQ(s.Rest(), c.rest) << c.name;
  }
  // The old content "xyz" proves that a NULL stream still stores the empty text instead of leaving
  // the buffer alone.
  char buf[4] = "xyz";
  EXPECT_EQ(Read_Line(nullptr, buf, 4), 1);
  EXPECT_STREQ(buf, "");
  Stream s("abc");
  EXPECT_EQ(Read_Line(s.f, nullptr, 4), -1);
  EXPECT_EQ(Read_Line(s.f, buf, 0), -1);
}

TEST(TextFileLines, ReadTextLine) {
  // With size 4 only "abc" fits, and unlike Read_Line the remainder is not read away: the next
  // call gives "def". The empty line gives "" and not NULL, so a loop that ends on NULL does not
  // stop at a blank line.
  Stream s("abcdef\nx\n\nlast");
  char buf[8];
  EXPECT_STREQ(Read_Text_Line(buf, 4, s.f), "abc");  // fgets leaves the rest
  EXPECT_STREQ(Read_Text_Line(buf, 8, s.f), "def");
  EXPECT_STREQ(Read_Text_Line(buf, 8, s.f), "x");
  EXPECT_STREQ(Read_Text_Line(buf, 8, s.f), "");
  EXPECT_STREQ(Read_Text_Line(buf, 8, s.f), "last");
  EXPECT_EQ(Read_Text_Line(buf, 8, s.f), nullptr);
  EXPECT_EQ(Read_Text_Line(buf, 0, s.f), nullptr);
  EXPECT_EQ(Read_Text_Line(nullptr, 8, s.f), nullptr);
  EXPECT_EQ(Read_Text_Line(buf, 8, nullptr), nullptr);
  Stream crlf("ab\r\ncd\r\n");
  EXPECT_STREQ(Read_Text_Line(buf, 8, crlf.f), "ab");
  EXPECT_STREQ(Read_Text_Line(buf, 8, crlf.f), "cd");
}

TEST(TextFileLines, FindKeywordLine) {
  // "KEYWOR" is one shorter than the keyword: a reader taking seven characters would swallow its
  // line end, and skipping the rest of the line would then lose the matching line. In the last
  // case the texts differ only in character 101, behind the compared 100, so the line counts as
  // found.
  struct Case {
    const char* name;
    std::string input;
    std::string keyword;
    int found;
    const char* rest;
  } cases[] = {
      {"after a line one shorter", "KEYWOR\nKEYWORD rest\nafter\n", "KEYWORD", 1, "after\n"},
      {"not at line start", "x KEYWORD\nKEYWOR", "KEYWORD", 0, ""},
      {"last line without end", "a\nKEY", "KEY", 1, ""},
      {"first line", "KEY\nb\n", "KEY", 1, "b\n"},
      {"empty keyword", "KEY\n", "", 0, "KEY\n"},
      {"compared over 100 characters", std::string(100, 'k') + "x\nnext", std::string(100, 'k') + "y", 1,
       "next"},
  };
  for (const auto& c : cases) {
    Stream s(c.input);
    EXPECT_EQ(Find_Keyword_Line(s.f, c.keyword.c_str(), 0), c.found) << c.name;
    EXPECT_EQ(s.Rest(), c.rest) << c.name;
  }
  Stream s("A\nB\nC\n");
  // Finding "B" leaves the stream behind that line, so a search for "A" from there runs to the end
  // and fails; only with from_start set is the first line seen again.
  ASSERT_EQ(Find_Keyword_Line(s.f, "B", 0), 1);
  EXPECT_EQ(Find_Keyword_Line(s.f, "A", 0), 0);
  EXPECT_EQ(Find_Keyword_Line(s.f, "A", 1), 1);
  EXPECT_EQ(Find_Keyword_Line(s.f, nullptr, 1), 0);
  EXPECT_EQ(Find_Keyword_Line(nullptr, "A", 1), 0);
}

TEST(TextFileLines, SeekKeywordValue) {
  // Finding the line and reading its number are separate: "ANZAHLx 3" is found, yet the value
  // keeps its -1. The 511 x's guard reading in pieces: a keyword that happens to begin a later
  // piece of a long line is not at the beginning of a line.
  struct Case {
    const char* name;
    std::string input;
    int found;
    int value;  // starts as -1
  } cases[] = {
      {"number behind", "a\nANZAHL 12\n", 1, 12},
      {"no number", "ANZAHLx 3\n", 1, -1},
      {"negative", "ANZAHL-4", 1, -4},
      {"missing", "a\nb ANZAHL 3\n", 0, -1},
      {"inside a long line", std::string(511, 'x') + "ANZAHL 5\n", 0, -1},
      {"after a long line", std::string(600, 'x') + "\nANZAHL 6\n", 1, 6},
  };
  for (const auto& c : cases) {
    Stream s(c.input);
    // This search finds nothing and leaves the stream at its end, so a hit below is possible only
    // after a rewind.
    Find_Keyword_Line(s.f, "zzz", 0);  // the search rewinds first
    int value = -1;
    EXPECT_EQ(Seek_Keyword_Value("ANZAHL", s.f, &value), c.found) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
  }
  Stream s("ANZAHL 1\n");
  EXPECT_EQ(Seek_Keyword_Value("ANZAHL", s.f, nullptr), 1);
}

// --- Numbers ------------------------------------------------------------------

TEST(TextFileNumbers, ReadDoubleLineAndIntLine) {
  {
    Stream s("1 2.5 x 4\n7\n");
    // The nines show that values not parsed are overwritten with 0: parsing stops at "x", so the 4
    // behind it is not picked up either.
    double v[4] = {9, 9, 9, 9};
    EXPECT_EQ(Read_Double_Line(s.f, v, 4), 1);
    EXPECT_EQ(v[0], 1.0);
    EXPECT_EQ(v[1], 2.5);
    EXPECT_EQ(v[2], 0.0);
    EXPECT_EQ(v[3], 0.0);
    EXPECT_EQ(Read_Double_Line(s.f, v, 0), 1);  // consumes the line "7"
    // At end of file the result is 0, but the values are still cleared; v[0] held 1 from the first
    // line.
    EXPECT_EQ(Read_Double_Line(s.f, v, 2), 0);
    EXPECT_EQ(v[0], 0.0);
  }
  {
    // A line longer than 199 characters: its rest is read away.
    std::string longline;
    // Makes 200 characters, just above the length at which the line is cut. If the remainder were
    // left in the stream, the second call would read it instead of -1.5.
    for (int i = 0; i < 100; ++i) longline += "3 ";
    Stream s(longline + "\n-1.5e+000\n");
    double v[2] = {};
    EXPECT_EQ(Read_Double_Line(s.f, v, 2), 1);
    EXPECT_EQ(v[0], 3.0);
    EXPECT_EQ(Read_Double_Line(s.f, v, 2), 1);
    EXPECT_EQ(v[0], -1.5);
    EXPECT_EQ(v[1], 0.0);
  }
  {
    // The prefix decides the base, as with "%i": 0x1A is 26 and 010 is octal, 8. The 9 is beyond
    // the three asked for and is ignored.
    Stream s("0x1A 010 -3 9\n");
    int v[3] = {};
    EXPECT_EQ(Read_Int_Line(s.f, v, 3), 1);
    EXPECT_EQ(v[0], 26);
    EXPECT_EQ(v[1], 8);
    EXPECT_EQ(v[2], -3);
  }
  double v[2] = {9, 9};
  EXPECT_EQ(Read_Double_Line(nullptr, v, 2), 0);
  EXPECT_EQ(v[0], 0.0);
}

TEST(TextFileNumbers, ReadDoublesAndIntsAcrossLines) {
  {
    // Unlike the line readers, this one passes over line ends and the empty line, and returns the
    // count of numbers read: 2, as "x" stops it before the 4.
    Stream s("1\n 2.5\n\n x 4");
    double v[4] = {9, 9, 9, 9};
    EXPECT_EQ(Read_Doubles(s.f, v, 4), 2);
    EXPECT_EQ(v[0], 1.0);
    EXPECT_EQ(v[1], 2.5);
    EXPECT_EQ(v[2], 0.0);
    EXPECT_EQ(v[3], 0.0);
  }
  {
    Stream s("0x10\n7 8");
    int v[2] = {};
    EXPECT_EQ(Read_Ints(s.f, v, 2), 2);
    EXPECT_EQ(v[0], 16);
    EXPECT_EQ(v[1], 7);
  }
  int v[1];
  EXPECT_EQ(Read_Ints(nullptr, v, 1), 0);
  EXPECT_EQ(Read_Ints(nullptr, nullptr, 0), 0);
}

// The C library reads "inf", "nan" and an overflowing "1e999" as numbers;
// the finite readers refuse them, and note where, while a word that is no
// number at all stays unread and unnoted.
TEST(TextFileNumbers, OnlyFiniteNumbersAreRead) {
  // A refused number is consumed, so noted_at equals rest_at: "  1e999" ends at 7. A word that is
  // no number stays unread, at 0 and without a note. "1e-999" shows that a result out of range
  // downwards is accepted, as 0 is finite.
  struct Case {
    const char* name;
    const char* input;
    int result;
    double value;   // 9 when nothing is stored
    long noted_at;  // position behind the refused number, -1 when none
    long rest_at;   // the stream's position afterwards
  } cases[] = {
      {"a number", " 2.5e+000 x", 1, 2.5, -1, 9},
      {"below the smallest double reads as 0", "1e-999 x", 1, 0.0, -1, 6},
      {"beyond the doubles", "  1e999 x", 0, 9.0, 7, 7},
      {"negative beyond", "-1e999", 0, 9.0, 6, 6},
      {"inf", "inf", 0, 9.0, 3, 3},
      {"nan", "\n nan 1", 0, 9.0, 5, 5},
      {"no number", "abc", 0, 9.0, -1, 0},
  };
  for (const Case& c : cases) {
    // The note is kept between calls; without this a refusal from an earlier case could be
    // answered for the present stream.
    Clear_Refused_Number();
    Stream s(c.input);
    double v = 9.0;
    EXPECT_EQ(Read_Finite_Double(s.f, &v), c.result) << c.name;
    EXPECT_EQ(v, c.value) << c.name;
    EXPECT_EQ(Refused_Number_Position(s.f), c.noted_at) << c.name;
    EXPECT_EQ(std::ftell(s.f), c.rest_at) << c.name;
  }
  // The line readers stop at such a number as at any word that is none.
  Stream line("1 inf 3\n");
  // Stopping at "inf" does not make the call fail: 1 only says that a line was read. The 3 behind
  // it is dropped and its place becomes 0.
  double v[3] = {9, 9, 9};
  EXPECT_EQ(Read_Double_Line(line.f, v, 3), 1);
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[1], 0.0);
  EXPECT_EQ(v[2], 0.0);
  Stream words("1 nan 3");
  EXPECT_EQ(Read_Doubles(words.f, v, 3), 1);
}

// Where a line reader stops at a number that is not finite, and where a
// reader's scanf of an integer failed at one, the number is noted like one
// Read_Finite_Double refuses, behind the word on its own line; a shorter
// line, a word that is no number and numbers beyond those asked for are not.
TEST(TextFileNumbers, ANumberThatIsNotFiniteWhereOneWasToBeReadIsNoted) {
  // The line "x" in front makes positions count from the start of the file, not of the line: two
  // bytes for "x\n" and five for "1 inf" give 7. In "x\n1\ninf\n" the reader must not look into
  // the following line for its missing integers.
  struct Case {
    const char* name;
    const char* input;  // the second line is read
    // Lambdas without captures convert to this plain function pointer. Each must return 1 to suit
    // the common check, which is why the float case returns 1 minus its result: 1e39 is refused
    // with 0, being beyond the floats though an ordinary double.
    int (*read)(FILE* f);
    long noted_at;  // -1 when none
  } cases[] = {
      {"an integer line", "x\n1 inf 3\n", [](FILE* f) { int v[3]; return Read_Int_Line(f, v, 3); }, 7},
      {"a hexadecimal, then -nan", "x\n0x1A -nan\n", [](FILE* f) { int v[2]; return Read_Int_Line(f, v, 2); }, 11},
      {"a double line", "x\n1.5 1e999\n", [](FILE* f) { double v[2]; return Read_Double_Line(f, v, 2); }, 11},
      {"a word", "x\n1 abc 3\n", [](FILE* f) { int v[3]; return Read_Int_Line(f, v, 3); }, -1},
      {"a word that begins like inf", "x\n1 info\n", [](FILE* f) { int v[2]; return Read_Int_Line(f, v, 2); }, -1},
      {"a short line", "x\n1\ninf\n", [](FILE* f) { int v[3]; return Read_Int_Line(f, v, 3); }, -1},
      {"beyond those asked for", "x\n1 inf\n", [](FILE* f) { int v[1]; return Read_Int_Line(f, v, 1); }, -1},
      {"a float beyond the floats", "x\n 1e39\n", [](FILE* f) { float v; return 1 - Read_Finite_Float(f, &v); }, 7},
  };
  for (const Case& c : cases) {
    Clear_Refused_Number();
    Stream s(c.input);
    Skip_Line(s.f);
    EXPECT_EQ(c.read(s.f), 1) << c.name;
    EXPECT_EQ(Refused_Number_Position(s.f), c.noted_at) << c.name;
  }
  // The peek of a reader whose scanf failed leaves the stream where it was.
  for (const char* word : {"inf", "nan", "-inf", "abc"}) {
    Clear_Refused_Number();
    Stream s(std::string("7 ") + word + " 9");
    int v = 0;
    ASSERT_EQ(std::fscanf(s.f, " %d", &v), 1);
    ASSERT_NE(std::fscanf(s.f, " %d", &v), 1) << word;
    // The position is taken after the failed scanf, not assumed, since "%d" may already have
    // consumed the sign of "-inf".
    const long at = std::ftell(s.f);
    const bool number = std::string(word) != "abc";
    EXPECT_EQ(Note_Non_Finite_Word(s.f), number ? 1 : 0) << word;
    EXPECT_EQ(std::ftell(s.f), at) << word;
    // The 2 stands for "7 " in front of the word, so "inf" is noted at 5 and "-inf" at 6.
    EXPECT_EQ(Refused_Number_Position(s.f), number ? static_cast<long>(2 + std::strlen(word)) : -1L) << word;
  }
}

// --- Quoted and delimited strings -----------------------------------------------

TEST(TextFileQuoted, ReadQuotedName) {
  std::string name;
  // Running digits make a lost or repeated character visible. Of the 120 characters 99 are kept
  // and number 100 is consumed and dropped, so the rest begins with name.substr(100).
  for (int i = 0; i < 120; ++i) name += static_cast<char>('0' + i % 10);
  struct Case {
    const char* name;
    std::string input;
    int result;
    std::string text;
    std::string rest;
  } cases[] = {
      {"simple", " \t\n" + kOpen + "Pfahl 1" + kClose + "x", 7, "Pfahl 1", "x"},
      {"99 characters", kOpen + name.substr(0, 99) + kClose + "x", 99, name.substr(0, 99), "x"},
      // The first 99 are kept, the hundredth dropped, the next read starts
      // inside the name.
      {"too long", kOpen + name + kClose, 99, name.substr(0, 99), name.substr(100) + kClose},
      {"no quote", "  x" + kOpen + "a" + kClose, 0, "", kOpen + "a" + kClose},
      {"end of file inside", kOpen + "ab", 2, "ab", ""},
      {"end of file", "  ", 0, "", ""},
  };
  for (const auto& c : cases) {
    Stream s(c.input);
    // The eight extra bytes keep the sentinel at index kQuotedNameSize inside the array, so an
    // overrun by one is detected and not undefined behaviour.
    char buf[kQuotedNameSize + 8];
    std::memset(buf, '?', sizeof buf);
    EXPECT_EQ(Read_Quoted_Name(s.f, buf), c.result) << c.name;
    EXPECT_EQ(std::string(buf), c.text) << c.name;
    EXPECT_EQ(buf[kQuotedNameSize], '?') << c.name << ": wrote past the buffer";
    EXPECT_EQ(s.Rest(), c.rest) << c.name;
  }
}

TEST(TextFileQuoted, ReadQuotedText) {
  const std::string text(300, 't');
  // Here -1 tells a missing « from an empty text, which Read_Quoted_Name cannot do with its 0. Of
  // 300 characters 255 are stored and one is dropped, leaving 44 and the ».
  struct Case {
    const char* name;
    std::string input;
    int result;
    std::string text;
    std::string rest;
  } cases[] = {
      {"simple", "\n" + kOpen + "a b" + kClose + "\n", 3, "a b", "\n"},
      {"too long", kOpen + text + kClose, 255, text.substr(0, 255), text.substr(256) + kClose},
      {"no quote", "x" + kOpen, -1, "", kOpen},
      {"end of file", "", -1, "", ""},
      {"end of file inside", kOpen + "abc", 3, "abc", ""},
  };
  for (const auto& c : cases) {
    Stream s(c.input);
    char buf[kQuotedTextSize + 8];
    std::memset(buf, '?', sizeof buf);
    EXPECT_EQ(Read_Quoted_Text(s.f, buf), c.result) << c.name;
    EXPECT_EQ(std::string(buf), c.text) << c.name;
    EXPECT_EQ(buf[kQuotedTextSize], '?') << c.name << ": wrote past the buffer";
    EXPECT_EQ(s.Rest(), c.rest) << c.name;
  }
}

TEST(TextFileQuoted, ReadDelimitedString) {
  // In contrast to the quoted readers, a text that is too long is read away up to its closing
  // character: "(abcdef)x" with size 3 stores "ab" and leaves "x".
  struct Case {
    const char* name;
    std::string input;
    int size;
    int result;
    const char* text;
    const char* rest;
  } cases[] = {
      {"fits", " \n(abc) rest", 10, 3, "abc", " rest"},
      {"cut, rest read away", "(abcdef)x", 3, 2, "ab", "x"},
      {"other character", " x(abc)", 10, 0, "", "(abc)"},
      {"end of file inside", "(ab", 10, 2, "ab", ""},
      {"end of file", "  ", 10, 0, "", ""},
  };
  for (const auto& c : cases) {
    Stream s(c.input);
    char buf[16];
    std::memset(buf, '?', sizeof buf);
    EXPECT_EQ(Read_Delimited_String(s.f, buf, c.size, '(', ')'), c.result) << c.name;
    EXPECT_STREQ(buf, c.text) << c.name;
    EXPECT_EQ(buf[c.size], '?') << c.name << ": wrote past size";
    EXPECT_EQ(s.Rest(), c.rest) << c.name;
  }
  Stream s(kOpen + "ä" + kClose);
  char buf[4];
  // As a plain char '«' is negative where char is signed, while a byte read from a stream comes as
  // 0 to 255; the delimiter matches only when both are brought to the same form. The result 1 also
  // requires "ä" to be a single byte.
  EXPECT_EQ(Read_Delimited_String(s.f, buf, 4, '«', '»'), 1);
  EXPECT_EQ(Read_Delimited_String(nullptr, buf, 4, '(', ')'), -1);
  EXPECT_EQ(Read_Delimited_String(s.f, buf, 0, '(', ')'), -1);
}

TEST(TextFileQuoted, WriteQuotedAndDelimited) {
  Stream s;
  EXPECT_EQ(Write_Quoted_String(s.f, nullptr), 0);
  EXPECT_EQ(Write_Quoted_String(s.f, "Pfahl"), 0);
  EXPECT_EQ(Write_Delimited_String(s.f, "x", '[', ']'), 0);
  EXPECT_EQ(Write_Delimited_String(s.f, nullptr, '(', ')'), 0);
  // The first pair of quotes comes from the NULL text and the closing "()" from the NULL passed
  // with parentheses: NULL writes the delimiters alone and counts as success.
  EXPECT_EQ(s.Bytes(), "\xAE\xAF\xAE" "Pfahl\xAF[x]()");
  EXPECT_EQ(Write_Quoted_String(nullptr, "x"), 1);
  EXPECT_EQ(Write_Delimited_String(nullptr, "x", '(', ')'), 1);

  Stream t(" \t\nx");
  EXPECT_EQ(Skip_Blanks(t.f), 'x');
  EXPECT_EQ(Skip_Blanks(t.f), EOF);
}

// --- Trimming, filling and copying -----------------------------------------------

TEST(TextFileStrings, TrimString) {
  struct Case {
    const char* name;
    const char* input;
    int flags;
    const char* text;
    int result;
  } cases[] = {
      {"both", " \t ab c \n", 3, "ab c", 4},
      {"trailing only", "  ab  ", 2, "  ab", 4},
      {"leading only", "  ab  ", 1, "ab  ", 4},
      {"none", " ab ", 0, " ab ", 4},
      {"all white", " \t\n", 3, "", 0},
      {"empty", "", 3, "", 0},
  };
  for (const auto& c : cases) {
    char buf[32];
    // Trim_String works in place, so it needs a writable copy and not the literal itself.
    std::strcpy(buf, c.input);
    EXPECT_EQ(Trim_String(buf, c.flags), c.result) << c.name;
    EXPECT_STREQ(buf, c.text) << c.name;
  }
  EXPECT_EQ(Trim_String(nullptr, 3), 0);
}

TEST(TextFileStrings, CopyStringFixed) {
  // The order is cut, trim, pad. "ab cd" with size 4 is first cut to "ab ", and only then does
  // flag 2 remove the blank, giving 2. With flags 7 and size 8, "  ab " becomes "ab" and is filled
  // to 7 characters.
  struct Case {
    const char* name;
    const char* src;
    int size;
    int flags;
    const char* text;
    int result;
  } cases[] = {
      {"trim and pad", "  ab ", 8, 7, "ab     ", 7},
      {"cut before trimming", "abcdefghij", 4, 3, "abc", 3},
      {"cut then trailing blank trimmed", "ab cd", 4, 2, "ab", 2},
      {"no flags", " a ", 8, 0, " a ", 3},
      {"null source padded", nullptr, 4, 4, "   ", 3},
      {"size one", "abc", 1, 4, "", 0},
  };
  for (const auto& c : cases) {
    char buf[16];
    std::memset(buf, '?', sizeof buf);
    EXPECT_EQ(Copy_String_Fixed(c.src, buf, c.size, c.flags), c.result) << c.name;
    EXPECT_STREQ(buf, c.text) << c.name;
    EXPECT_EQ(buf[c.size], '?') << c.name << ": wrote past size";
  }
  EXPECT_EQ(Copy_String_Fixed("a", nullptr, 4, 0), 0);
}

TEST(TextFileStrings, StaticBuffersAndTrailingBlanks) {
  // Only blanks are trimmed, not all white space as in Trim_String: the last blank goes, then the
  // tab stops the trimming.
  EXPECT_STREQ(Trim_Blanks_Static("  a b \t "), "a b \t");
  EXPECT_STREQ(Trim_Blanks_Static(nullptr), "");
  // The result lies in the static buffer, not in the temporary string, and must be used before the
  // next call overwrites it.
  EXPECT_EQ(std::strlen(Trim_Blanks_Static(std::string(600, 'x').c_str())), 511u);

  EXPECT_STREQ(Pad_Text_Static("ab", 5), "ab   ");
  EXPECT_STREQ(Pad_Text_Static("abcdef", 3), "abc");
  EXPECT_STREQ(Pad_Text_Static("ab", -2), "");
  EXPECT_EQ(std::strlen(Pad_Text_Static("ab", 2000)), 511u);

  EXPECT_EQ(Text_Length_Trimmed("ab  "), 2);
  EXPECT_EQ(Text_Length_Trimmed("ab\t "), 3);
  EXPECT_EQ(Text_Length_Trimmed(nullptr), 0);

  // The result is the index of the last remaining character, not a length. In "ab \n" the line end
  // is passed over and the cut at the blank removes both, giving "ab" and 1; in "ab\n" no blank is
  // cut, so the line end stays, still with 1.
  struct Case {
    const char* name;
    const char* input;
    const char* text;
    int result;
  } cases[] = {
      {"blank before line end", "ab \n", "ab", 1},
      {"line end kept", "ab\n", "ab\n", 1},
      {"blanks", "a b  ", "a b", 2},
      {"only blanks", "   ", "", -1},
      {"only line end", "\n", "\n", -1},
      {"empty", "", "", -1},
  };
  for (const auto& c : cases) {
    char buf[16];
    std::strcpy(buf, c.input);
    EXPECT_EQ(Trim_Trailing_Blanks(buf), c.result) << c.name;
    EXPECT_STREQ(buf, c.text) << c.name;
  }
}

// --- Output -----------------------------------------------------------------------

TEST(TextFileOutput, PrintToFile) {
  EXPECT_EQ(Print_To_File(nullptr, "%d", 5), 0);
  Stream s;
  // Sixteen counts the three-digit exponent: " 1.500000e+000" has 14 characters and " 7" two more.
  // With the two-digit exponent of a standard printf it would be 15.
  EXPECT_EQ(Print_To_File(s.f, " %e %d", 1.5, 7), 16);
  EXPECT_EQ(s.Bytes(), " 1.500000e+000 7");
}

TEST(TextFileOutput, ReplaceInFile) {
  testing_files::ScratchDir dir;
  const std::string name = dir.File("a.txt");
  // PFAHL occupies offsets 250 to 254, so reading the line in pieces of 254 characters would split
  // the match between two pieces.
  const std::string long_line = std::string(250, 'x') + "PFAHL" + std::string(50, 'y') + "\n";
  // The table holds only a pointer into this string, so it must live as long as the cases.
  const std::string twenty_p(20, 'P');
  // Replacing "ab" by "xaby" must give 2: the search goes on behind the inserted text, otherwise
  // it would find its own replacement again without end.
  struct Case {
    const char* name;
    std::string before;
    const char* pattern;
    const char* replacement;
    int count;
    std::string after;
  } cases[] = {
      {"every occurrence", "ab ab\nxab\n", "ab", "c", 3, "c c\nxc\n"},
      {"replacement holds the pattern", "ab ab\n", "ab", "xaby", 2, "xaby xaby\n"},
      {"line grows past 254", long_line, "PFAHL", twenty_p.c_str(), 1,
       std::string(250, 'x') + twenty_p + std::string(50, 'y') + "\n"},
      {"last line without end", "q ab", "ab", "", 1, "q "},
      {"nothing to replace", "abc\n", "zz", "y", 0, "abc\n"},
      {"empty pattern", "abc\n", "", "y", 0, "abc\n"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(testing_files::Write_All(name, c.before)) << c.name;
    EXPECT_EQ(Replace_In_File(name.c_str(), c.pattern, c.replacement), c.count) << c.name;
    EXPECT_EQ(testing_files::Read_All(name), c.after) << c.name;
    // The intermediate file must have taken the old name or be gone, also when nothing was
    // replaced.
    EXPECT_FALSE(std::filesystem::exists(dir.File("_a.txt"))) << c.name;
  }
  EXPECT_EQ(Replace_In_File(dir.File("missing.txt").c_str(), "a", "b"), 0);

  // The new file cannot be created: the old one stays as it was.
  std::filesystem::create_directory(dir.File("_a.txt"));
  // A directory now occupies the name of the intermediate file, so that file cannot be opened for
  // writing. The result is 0 although the pattern occurs, and the content must still be "ab".
  ASSERT_TRUE(testing_files::Write_All(name, "ab\n"));
  EXPECT_EQ(Replace_In_File(name.c_str(), "ab", "c"), 0);
  EXPECT_EQ(testing_files::Read_All(name), "ab\n");
}

}  // namespace
