/*
 * Checks the text blocks and editor buffers of txb.h against exact bytes. Most block tests put
 * bytes into a Stream, let Read_Text_Block take them and compare both the text and what is left in
 * the stream, because the place where the reader stops is part of its contract. The writer is
 * checked byte for byte and then read back. Damaged, cut and pseudo-random input covers the
 * failure paths, and the last test covers the buffers that New_Text_Buffer allocates.
 */
#include "vuklib/txb.h"

#include <gtest/gtest.h>

#include "platform/testing/test_files.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace txb_test {

using testing_files::Stream;

// Has to be the one byte 0xAE in the compiled program, and kClose 0xAF, because Write_Text_Block
// puts out single bytes. Saving the source in an encoding with two bytes per guillemet would break
// the expected blocks and lengths.
const std::string kOpen = "«";
const std::string kClose = "»";
const std::string kBreak = "\x01";  // a line break inside a chunk

// The text of a block read from bytes; "<null>" for NULL.
std::string Read_From(const std::string& bytes, std::string* rest = nullptr) {
  Stream s(bytes);
  char* text = Read_Text_Block(s.f);
  std::string got = text ? text : "<null>";
  Free_Text(text);
  // Taken after the read, so it shows exactly which bytes Read_Text_Block left unread.
  if (rest) *rest = s.Rest();
  return got;
}

// Runs through 26 consecutive characters from first and starts over, so a lost or shifted
// character shows up in a comparison: Letters(28, 'a') ends in "zab".
std::string Letters(size_t n, char first) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>(first + i % 26);
  return s;
}

TEST(TextBlock, WriteAndReadBack) {
  // 150 characters, the eleventh a line break: one chunk of 100 with 0x01 as
  // its eleventh byte, one of 50.
  const std::string a = Letters(10, 'a'), b = Letters(89, 'A'), c = Letters(50, 'a');
  // 10 + 1 + 89 fill the first chunk to exactly 100, which leaves the 50 of c for the second.
  const std::string t150 = a + "\n" + b + c;
  const std::string t100 = Letters(100, 'a');
  const std::string t101 = t100 + "z";
  struct Case {
    const char* name;
    const char* text;
    std::string bytes;
    const char* back;  // NULL: reads back as NULL
  } cases[] = {
      {"150 with a line break", t150.c_str(),
       "TXB150\n" + kOpen + a + kBreak + b + kClose + "\n" + kOpen + c + kClose + "\n", t150.c_str()},
      {"null", nullptr, "TXB0\n", nullptr},
      {"empty", "", "TXB0\n", nullptr},
      {"exactly 100", t100.c_str(), "TXB100\n" + kOpen + t100 + kClose + "\n", t100.c_str()},
      {"101", t101.c_str(), "TXB101\n" + kOpen + t100 + kClose + "\n" + kOpen + "z" + kClose + "\n", t101.c_str()},
      {"only line breaks", "\n\n", "TXB2\n" + kOpen + kBreak + kBreak + kClose + "\n", "\n\n"},
  };
  for (const auto& c : cases) {
    Stream s;
    // Positive even for a NULL text, since the head line "TXB0\n" is then the last output call.
    EXPECT_GT(Write_Text_Block(s.f, c.text), 0) << c.name;
    const std::string bytes = s.Bytes();
    EXPECT_EQ(bytes, c.bytes) << c.name;
    EXPECT_EQ(Read_From(bytes), c.back ? c.back : "<null>") << c.name;
  }
  EXPECT_LT(Write_Text_Block(nullptr, "x"), 0);
}

TEST(TextBlock, GuillemetsInTheTextDoNotEndAChunk) {
  // The two guillemets count as one character each, so the length is 9 and stays 9 after they
  // become quotation marks.
  const std::string text = "»Pfahl« 1";
  Stream s;
  Write_Text_Block(s.f, text.c_str());
  EXPECT_EQ(s.Bytes(), "TXB9\n" + kOpen + "\"Pfahl\" 1" + kClose + "\n");
  // Switching a stream from writing to reading needs a repositioning call in between, and the read
  // has to start at the head.
  std::rewind(s.f);
  char* back = Read_Text_Block(s.f);
  EXPECT_STREQ(back, "\"Pfahl\" 1");
  Free_Text(back);
  EXPECT_EQ(s.Rest(), "\n");  // the whole block was read
}

// The rest tells how far a bad head was consumed. In "TXA3" the reader takes T, X and the A that
// does not fit, which leaves "3\n". A tab is not among the skipped blanks, so it is itself the
// character that fails. Without a number the scan skips the line break and stops before the
// opening guillemet.
TEST(TextBlock, ReadHeads) {
  struct Case {
    const char* name;
    std::string input;
    const char* text;
    std::string rest;
  } cases[] = {
      {"blank lines and blanks before", "\n\n  TXB3\n" + kOpen + "abc" + kClose + "\nx", "abc", "\nx"},
      {"tab before", "\tTXB3\n", "<null>", "TXB3\n"},
      {"wrong letter", "TXA3\n", "<null>", "3\n"},
      {"no number", "TXB\n" + kOpen + "a" + kClose, "<null>", kOpen + "a" + kClose},
      {"negative length", "TXB-2\n", "<null>", "\n"},
      {"empty file", "", "<null>", ""},
      {"no chunk", "TXB5\nx", "<null>", ""},
      {"CR LF line ends", "\r\nTXB3\r\n" + kOpen + "abc" + kClose + "\r\nx", "abc", "\r\nx"},
  };
  for (const auto& c : cases) {
    std::string rest;
    EXPECT_EQ(Read_From(c.input, &rest), c.text) << c.name;
    EXPECT_EQ(rest, c.rest) << c.name;
  }
}

// With "TXB4" and the chunks "ab" and "cdef", two characters remain after the first chunk, so only
// "cd" is taken from the second. The reader still consumes that chunk up to its closing guillemet,
// which leaves "x". An empty chunk takes nothing off the remaining length and reading goes on.
TEST(TextBlock, ChunksDisagreeingWithTheLength) {
  struct Case {
    const char* name;
    std::string input;
    const char* text;
    std::string rest;
  } cases[] = {
      // Never more than the length line declares, and nothing behind the
      // chunk that completed the text is read.
      {"chunk longer than declared", "TXB3\n" + kOpen + "abcdef" + kClose + "\n" + kOpen + "next" + kClose,
       "abc", "\n" + kOpen + "next" + kClose},
      {"second chunk too long", "TXB4\n" + kOpen + "ab" + kClose + kOpen + "cdef" + kClose + "x", "abcd", "x"},
      {"truncated", "TXB10\n" + kOpen + "abc" + kClose + "\n", "abc", ""},
      {"end of file inside a chunk", "TXB10\n" + kOpen + "abc", "abc", ""},
      {"empty chunks", "TXB2\n" + kOpen + kClose + kOpen + "ab" + kClose, "ab", ""},
  };
  for (const auto& c : cases) {
    std::string rest;
    EXPECT_EQ(Read_From(c.input, &rest), c.text) << c.name;
    EXPECT_EQ(rest, c.rest) << c.name;
  }
}

// A reader with a failure path learns whether the block was whole.
TEST(TextBlock, WholeTellsACutOrDamagedBlock) {
  struct Case {
    const char* name;
    std::string input;
    bool whole;
  } cases[] = {
      {"a text", "TXB3\n" + kOpen + "abc" + kClose + "\n", true},
      {"no text", "TXB0\n", true},
      {"chunk longer than declared", "TXB2\n" + kOpen + "abc" + kClose + "\n", true},
      {"bad head", "TXA3\n", false},
      {"negative length", "TXB-1\n", false},
      {"no chunk", "TXB5\nx", false},
      {"truncated", "TXB10\n" + kOpen + "abc" + kClose + "\n", false},
      {"end of file inside a chunk", "TXB10\n" + kOpen + "abc", false},
      {"a NUL byte in a chunk", "TXB3\n" + kOpen + std::string("a\0c", 3) + kClose + "\n", false},
  };
  for (const Case& c : cases) {
    Stream s(c.input);
    // Starts as the opposite of the expected value, so the test also fails if Read_Text_Block
    // leaves the flag unset.
    bool whole = !c.whole;
    Free_Text(Read_Text_Block(s.f, &whole));
    EXPECT_EQ(whole, c.whole) << c.name;
  }
  // The text ends at a NUL byte; one that leads the chunk leaves no text, not
  // an empty one.
  EXPECT_EQ(Read_From("TXB3\n" + kOpen + std::string("a\0c", 3) + kClose + "\n"), "a");
  EXPECT_EQ(Read_From("TXB2\n" + kOpen + std::string("\0b", 2) + kClose + "\n"), "<null>");
}

// Cut and damaged blocks give NULL or a text no longer than declared, never
// a crash (the tests run under AddressSanitizer).
TEST(TextBlock, CutAndGarbageInput) {
  const std::string t150 = Letters(150, 'a');
  Stream s;
  Write_Text_Block(s.f, t150.c_str());
  const std::string block = s.Bytes();
  // Stops one short of the full block. A cut inside the length line can still give a valid but
  // smaller number: "TXB15" declares 15 characters, finds no chunk and gives NULL.
  for (size_t n = 0; n < block.size(); ++n) {
    std::string got = Read_From(block.substr(0, n));
    EXPECT_TRUE(got == "<null>" || t150.compare(0, got.size(), got) == 0) << "cut at " << n;
  }
  const std::string alphabet = "TXB0123456789-\n \t" + kOpen + kClose + kBreak + "ab";
  // A fixed seed makes each run produce the same 300 inputs, so a failure can be repeated. The
  // unsigned arithmetic wraps around by definition.
  uint32_t seed = 99;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 300; ++round) {
    // Declared lengths run from 0 to 299 and bodies from 0 to 399 pieces, independently of each
    // other, so both too short and too long bodies occur.
    const size_t declared = next() % 300;
    std::string bytes = "TXB" + std::to_string(declared) + "\n";
    size_t length = next() % 400;
    for (size_t i = 0; i < length; ++i) bytes += alphabet[next() % alphabet.size()];
    Stream g(bytes);
    char* text = Read_Text_Block(g.f);
    if (text) {
      EXPECT_LE(std::strlen(text), declared) << bytes;
    }
    Free_Text(text);
  }
}

TEST(TextBuffer, NewTextBufferSizeAndFree) {
  char* empty = New_Text_Buffer(nullptr, 10);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], '\n');
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(empty[i], '\0') << i;
  EXPECT_EQ(Free_Text(empty), nullptr);

  // Only two of the three characters fit. The terminator comes from the extra zeroed byte that n
  // does not count.
  char* part = New_Text_Buffer("abc", 2);
  ASSERT_NE(part, nullptr);
  EXPECT_STREQ(part, "ab");
  Free_Text(part);

  char* room = New_Text_Buffer("ab", 5);
  // Compares all n + 1 = 6 bytes, not just the string, since the unused room must be zero as well.
  EXPECT_EQ(std::string(room, 6), std::string("ab\0\0\0\0", 6));
  Free_Text(room);

  char* none = New_Text_Buffer(nullptr, 0);  // no room for the line break
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none[0], '\0');
  Free_Text(none);
  // A negative n has to be refused before the size is formed: -1 plus the terminator would ask for
  // 0 bytes.
  EXPECT_EQ(New_Text_Buffer("x", -1), nullptr);

  EXPECT_EQ(Text_Size(nullptr), 0);
  EXPECT_EQ(Text_Size(""), 1);
  EXPECT_EQ(Text_Size("abc"), 4);
  EXPECT_EQ(Free_Text(nullptr), nullptr);
}

}  // namespace
