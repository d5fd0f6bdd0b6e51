/*
 * Checks the string helpers mostly through tables of cases, whose name is printed when a row
 * fails. Functions that write in place get a fresh buffer for each row, and strings that come from
 * malloc are freed by the test. The ring tests share one ring that keeps its position from test to
 * test within a process, so they count calls from their own first result and assume no starting
 * slot.
 */
#include "itools/ttool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace ttool_test {

TEST(TrailingBlanks, CutsOnlyBlanksAtTheEnd) {
  const struct {
    const char* name;
    const char* in;
    int removed;
    const char* out;
  } rows[] = {
      {"two blanks", "ab  ", 2, "ab"},     {"blanks only", "   ", 3, ""}, {"empty", "", 0, ""},
      {"no blank", "ab", 0, "ab"},         {"inner blank kept", "a b ", 1, "a b"},
      {"tab is no blank", "ab\t", 0, "ab\t"},
  };
  for (const auto& r : rows) {
    // A writable copy, because the function stores terminators into it. c_str() then reads up to
    // the first of them, while buf.size() keeps the old length.
    std::string buf = r.in;
    EXPECT_EQ(Cut_Trailing_Blanks(buf.data()), r.removed) << r.name;
    EXPECT_STREQ(buf.c_str(), r.out) << r.name;
  }
}

TEST(ProtectedBlanks, SurviveSplittingAndComeBack) {
  char text[] = "Holz C24 \tNadel";
  EXPECT_EQ(Protect_Blanks(text), 15);
  EXPECT_EQ(static_cast<unsigned char>(text[4]), kProtectedBlank);
  EXPECT_EQ(text[9], '\t');  // only blanks are protected
  int count = 0;
  char** tokens = nullptr;
  ASSERT_EQ(Split_Into_Tokens(text, &count, &tokens), 1);
  // The tab is the only white space left once the blanks are protected, so there are two words,
  // and the first keeps its trailing blank as a protected byte.
  ASSERT_EQ(count, 2);
  EXPECT_EQ(Restore_Blanks(tokens[0]), 9);
  EXPECT_STREQ(tokens[0], "Holz C24 ");
  EXPECT_STREQ(tokens[1], "Nadel");
  for (int i = 0; i < count; ++i) std::free(tokens[i]);
  std::free(tokens);
  // The tokens are copies, so text still holds its protected bytes here and gets both blanks back.
  EXPECT_EQ(Restore_Blanks(text), 15);
  EXPECT_STREQ(text, "Holz C24 \tNadel");
}

TEST(CollapseWhiteSpace, RunsBecomeOneBlank) {
  const std::string fuss = "Fuß Maß";  // bytes above 0x7F are no white space
  const std::string fuss_spaced = "Fuß \t Maß";
  const struct {
    const char* name;
    std::string in;
    std::string out;
  } rows[] = {
      {"mixed run with ends", " a \t b  ", " a b "},
      {"empty", "", ""},
      {"leading newlines", "\n\nx", " x"},
      {"nothing to do", "abc", "abc"},
      {"code page 850 letters", fuss_spaced, fuss},
  };
  for (const auto& r : rows) {
    std::string buf = r.in;
    char* copy = Collapse_White_Space_Copy(buf.c_str());
    EXPECT_EQ(Collapse_White_Space(buf.data()), buf.data()) << r.name;
    EXPECT_STREQ(buf.c_str(), r.out.c_str()) << r.name;
    EXPECT_STREQ(copy, r.out.c_str()) << r.name;
    std::free(copy);
  }
  EXPECT_EQ(Collapse_White_Space(nullptr), nullptr);
}

TEST(ReplaceChar, NewStringOnlyWhenTheCharacterOccurs) {
  const struct {
    const char* name;
    const char* s;
    const char* c;
    const char* text;
    int count;
    const char* out;  // NULL: the input itself comes back
  } rows[] = {
      {"semicolons", "a;b;c", ";", ", ", 2, "a, b, c"},
      {"absent", "abc", ";", ", ", 0, nullptr},
      {"empty string", "", ";", ", ", 0, nullptr},
      {"only the first character of c", "a;b,c", ";,", "+", 1, "a+b,c"},
      {"replaced by nothing, tightest buffer", ";", ";", "", 1, ""},
      {"longer text", "x;y", ";", "<->", 1, "x<->y"},
  };
  for (const auto& r : rows) {
    // Starts at -1 so that a count of 0 proves the function wrote it.
    int count = -1;
    char* got = Replace_Char_By_String(r.s, r.c, r.text, &count);
    EXPECT_EQ(count, r.count) << r.name;
    if (!r.out) {
      EXPECT_EQ(got, r.s) << r.name;
    } else {
      // Has to end the test on failure: if the input itself came back, the free below would be
      // given a string literal.
      ASSERT_NE(got, r.s) << r.name;
      EXPECT_STREQ(got, r.out) << r.name;
      std::free(got);
    }
  }
}

TEST(PadRight, PadsOrCuts) {
  const struct {
    const char* name;
    const char* in;
    int n;
    const char* out;
  } rows[] = {
      {"padded", "ab", 4, "ab  "}, {"cut", "abcdef", 4, "abcd"}, {"exact", "abcd", 4, "abcd"}, {"to zero", "ab", 0, ""},
  };
  for (const auto& r : rows) {
    // Room for the longer of input and target width, plus the terminator: 5 bytes for "ab" at
    // width 4, 7 bytes for "abcdef" at width 4.
    std::vector<char> buf(std::max(static_cast<size_t>(r.n), std::strlen(r.in)) + 1);
    std::memcpy(buf.data(), r.in, std::strlen(r.in) + 1);
    Pad_Right(buf.data(), r.n);
    EXPECT_STREQ(buf.data(), r.out) << r.name;
  }
}

TEST(FindFrom, SearchesFromThePosition) {
  const struct {
    const char* name;
    int pos;
    const char* s;
    const char* pattern;
    int index;
  } rows[] = {
      {"second occurrence", 2, "abcabc", "bc", 4},
      {"beyond the end gives 0", 7, "abc", "a", 0},
      {"negative counts as beyond", -1, "abc", "a", 0},
      {"not found", 0, "abc", "x", -1},
      {"at the end, empty pattern", 3, "abc", "", 3},
      {"skips an earlier match", 1, "abcabc", "a", 3},
  };
  // Position 3 in "abc" is the terminator and is still searched, while 7 and -1 count as beyond
  // the end.
  for (const auto& r : rows) EXPECT_EQ(Find_From(r.pos, r.s, r.pattern), r.index) << r.name;
}

TEST(RingStrings, TakeLeftRightAndMiddleParts) {
  const struct {
    const char* name;
    // Held as std::string, so each excerpt is copied out of its ring buffer when the row is built.
    std::string got;
    const char* want;
  } rows[] = {
      {"left 3", Left_String("abcdef", 3), "abc"},
      {"left beyond", Left_String("ab", 5), "ab"},
      {"left 0", Left_String("abc", 0), ""},
      {"right 2", Right_String("abcdef", 2), "ef"},
      {"right beyond", Right_String("ab", 5), "ab"},
      {"mid to the end", Mid_String("abcdef", 2, 10), "cdef"},
      {"mid inside", Mid_String("abcdef", 1, 2), "bc"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.got, r.want) << r.name;
  EXPECT_EQ(Mid_String("abc", 3, 1), nullptr);
  EXPECT_EQ(Mid_String("abc", 4000000000u, 1), nullptr);
}

TEST(RingStrings, EightResultsStayValidTheNinthReusesTheFirst) {
  char* first = Left_String("abcdef", 4);
  EXPECT_EQ(Mid_String("abc", 3, 1), nullptr);  // does not advance the ring
  std::vector<char*> next;
  // Together with first these make eight calls, one for each slot. Had the refused Mid_String
  // taken a slot, the last of them would land on first.
  for (int i = 0; i < 7; ++i) next.push_back(Right_String("xyz", 2));
  EXPECT_STREQ(first, "abcd");
  for (char* p : next) EXPECT_NE(p, first);
  // The old text "abcd" has 4 characters, enough for the 3 bytes needed, so no resize can move the
  // buffer.
  char* ninth = Left_String("abcdef", 2);  // shorter: the buffer is reused
  EXPECT_EQ(ninth, first);
  EXPECT_STREQ(ninth, "ab");
}

TEST(RingStrings, ReleaseFreesOnlyBuffersTheLastCallAllocated) {
  char* fresh = Left_String("abcdef", 3);
  Release_Ring_String(fresh);  // freed; the slot allocates anew next time
  // Seven calls after the one for fresh complete the round, so the next call lands on the emptied
  // slot.
  for (int i = 0; i < 7; ++i) Left_String("z", 1);
  char* again = Left_String("abcdef", 5);
  EXPECT_STREQ(again, "abcde");

  for (int i = 0; i < 7; ++i) Left_String("z", 1);
  char* reused = Left_String("abcdef", 2);
  ASSERT_EQ(reused, again);
  Release_Ring_String(reused);  // reused buffer: not freed (ASan would see it)
  EXPECT_STREQ(reused, "ab");

  char own[] = "abc";
  Release_Ring_String(own);  // not a ring buffer
  Release_Ring_String(nullptr);
}

TEST(Tokens, CountAndSplitAtWhiteSpace) {
  EXPECT_EQ(Count_Words(" a  bb c "), 3);
  EXPECT_EQ(Count_Words(""), 0);
  EXPECT_EQ(Count_Words(" \t\n"), 0);
  EXPECT_EQ(Count_Words("x"), 1);

  int count = 0;
  char** tokens = nullptr;
  ASSERT_EQ(Split_Into_Tokens("  12  abc\t3.5\n", &count, &tokens), 1);
  ASSERT_EQ(count, 3);
  EXPECT_STREQ(tokens[0], "12");
  EXPECT_STREQ(tokens[1], "abc");
  EXPECT_STREQ(tokens[2], "3.5");
  for (int i = 0; i < count; ++i) std::free(tokens[i]);
  std::free(tokens);

  // Start values that a successful call would replace, so a failing call that touched either
  // output would show.
  count = -1;
  tokens = nullptr;
  EXPECT_EQ(Split_Into_Tokens("   ", &count, &tokens), 0);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(tokens, nullptr);
}

}  // namespace
