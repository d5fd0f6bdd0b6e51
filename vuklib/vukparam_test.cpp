/*
 * Checks parameter headers and parameter blocks against literal text, by writing a value,
 * comparing the bytes and reading those bytes back. Written collects what a writer puts into a
 * FILE, and Stream offers given bytes as a FILE whose unread rest shows where a reader stopped.
 * The headers come first, with tolerant and failing input, then the blocks with their sizing,
 * indexes, defaults and copies. The test cases hold their records in two small owners, so an
 * ASSERT that leaves a test early still frees them.
 */
#include "vuklib/vukparam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "vuklib/txb.h"

namespace vukparam_test {

using testing_files::Stream;
using testing_files::Written;

// The header is zeroed on construction, which Set_VUKParam and Read_VUKParam need because both
// free the old name. The destructor frees whatever the test left in it.
struct Head {
  VUKParam h{};
  ~Head() { Free_VUKParam(&h); }
};

// Starts as an empty block, a valid state to resize, put into or read into, and frees arrays and
// strings at the end of the scope.
struct Block {
  VUKParamBlock b{};
  ~Block() { Free_VUKParamBlock(&b); }
};

// The table pairs each header with its exact bytes. Type 30 is written as 0x1e, and the line break
// in "a\nb" becomes the byte 1 inside the text block, whose count 3 is the length of the text with
// the break as one character.
TEST(VUKParam, WriteAndReadBack) {
  struct Case {
    const char* name;
    int type, number, id;
    const char* head_name;
    const char* text;
    std::string bytes;
  } cases[] = {
      {"plain", 30, 3, 7, "Wind", nullptr, "0x1e 3 «Wind» 7 0\n"},
      {"the head of a pile", 2, 1, 0, "Kopf", nullptr, "0x2 1 «Kopf» 0 0\n"},
      {"a text with a line break", 1, 1, 1, "T", "a\nb", "0x1 1 «T» 1 1\nTXB3\n«a\x01" "b»\n#EOC\n"},
      {"no name", 0, -1, 0, nullptr, nullptr, "0x0 -1 «» 0 0\n"},
      {"with a comment", 0x10000000, 1, 2, "G", "erste\nzweite", "0x10000000 1 «G» 2 1\nTXB12\n«erste\x01zweite»\n#EOC\n"},
  };
  for (const Case& c : cases) {
    Head w;
    ASSERT_EQ(Set_VUKParam(c.type, c.number, c.id, c.head_name, &w.h), 1) << c.name;
    if (c.text) Set_VUKParam_Text(New_Text_Buffer(c.text, static_cast<int>(std::strlen(c.text))), &w.h);
    const std::string bytes = Written([&](FILE* f) { EXPECT_EQ(Write_VUKParam(f, &w.h), 1); });
    EXPECT_EQ(bytes, c.bytes) << c.name;
    // The extra "next" stands directly behind the header, so a reader that takes one character too
    // many or leaves part of the "#EOC" line changes what Rest returns.
    Stream s(bytes + "next");
    Head r;
    ASSERT_EQ(Read_VUKParam(s.f, &r.h), 1) << c.name;
    EXPECT_EQ(r.h.type, c.type) << c.name;
    EXPECT_EQ(r.h.number, c.number) << c.name;
    EXPECT_EQ(r.h.id, c.id) << c.name;
    // A NULL name is written as «» and comes back as an empty string, so this one value differs
    // after the round trip.
    EXPECT_STREQ(r.h.name, c.head_name ? c.head_name : "") << c.name;
    // EXPECT_STREQ takes two NULL pointers as equal, so a header without a text must read back
    // with NULL and not with "".
    EXPECT_STREQ(r.h.text, c.text) << c.name;
    EXPECT_EQ(s.Rest(), "next") << c.name << ": the reader stops behind the header";
  }
}

// An empty text is written as none (its block would read back as none), and
// a text block cut short fails the header instead of losing the text.
TEST(VUKParam, EmptyAndCutTexts) {
  Head w;
  ASSERT_EQ(Set_VUKParam(1, 1, 1, "T", &w.h), 1);
  Set_VUKParam_Text(New_Text_Buffer("", 0), &w.h);
  const std::string bytes = Written([&](FILE* f) { EXPECT_EQ(Write_VUKParam(f, &w.h), 1); });
  EXPECT_EQ(bytes, "0x1 1 «T» 1 0\n");
  // The block announces 12 characters but its » comes after the 5 of "erste".
  Stream cut("0x1 1 «T» 1 1\nTXB12\n«erste»\n#EOC\n");
  Head r;
  EXPECT_EQ(Read_VUKParam(cut.f, &r.h), 0);
}

// Covers the number bases and the damaged lines that still give a header. "036" is octal, 3 * 8 +
// 6 = 30. In "0x1 9 B 3 0" the B is consumed where « was expected, so the name is empty and 3 and
// 0 still arrive as id and flag.
TEST(VUKParam, ReaderTolerance) {
  const std::string long_name(250, 'x');
  struct Case {
    const char* name;
    std::string bytes;
    int result, type, number, id;
    std::string head_name;
    std::string rest;
  } cases[] = {
      {"octal type", "036 2 «A» 5 0\nX", 1, 30, 2, 5, "A", "X"},
      {"decimal type", "12 2 «A» 5 0\n", 1, 12, 2, 5, "A", ""},
      {"hexadecimal type", "0x1f 2 «A» 5 0\n", 1, 31, 2, 5, "A", ""},
      {"plain 31", "31 2 «A» 0x10 0\n", 1, 31, 2, 16, "A", ""},
      {"250 characters keep 199", "0x1 1 «" + long_name + "» 4 0\nX", 1, 1, 1, 4, std::string(199, 'x'), "X"},
      {"id and flag missing", "0x1 9 «B»\nX", 1, 1, 9, 0, "B", "X"},
      {"name over two lines", "0x1 9 «B\nC» 3 0\n", 1, 1, 9, 3, "B\nC", ""},
      {"no opening guillemet: empty name", "0x1 9 B 3 0\nX", 1, 1, 9, 3, "", "X"},
      {"no number", "0x1 «B» 3 0\n", 0, 0, 0, 0, "", ""},
      {"empty", "", 0, 0, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    Stream s(c.bytes);
    Head r;
    ASSERT_EQ(Read_VUKParam(s.f, &r.h), c.result) << c.name;
    if (!c.result) {
      // These inputs fail at type or number, before a name is reached, so the header still has
      // none.
      EXPECT_EQ(r.h.name, nullptr) << c.name;
      continue;
    }
    EXPECT_EQ(r.h.type, c.type) << c.name;
    EXPECT_EQ(r.h.number, c.number) << c.name;
    EXPECT_EQ(r.h.id, c.id) << c.name;
    EXPECT_EQ(std::string(r.h.name), c.head_name) << c.name;
    EXPECT_EQ(s.Rest(), c.rest) << c.name;
  }
  // The name cut is said, once, with its length.
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  // Only the 250-character case exceeds the 199 that are kept, so the whole table gives one box.
  // It quotes the first 40 characters and gives the full length, which means the reader counts the
  // characters it drops.
  EXPECT_EQ(Shown_Message_Boxes()[0].lines,
            (std::vector<std::string>{"Der Name", "«" + std::string(40, 'x') + "...»",
                                      "hat 250 Zeichen; gelesen werden die ersten 199."}));
}

// Written as it stands, the name would end after "a", and b» would stand where the id is expected.
// The replacement is one-way: the name reads back with the quote.
TEST(VUKParam, ClosingGuillemetInANameSurvivesTheRoundTrip) {
  Head w;
  Set_VUKParam(1, 2, 3, "a»b", &w.h);
  const std::string bytes = Written([&](FILE* f) { Write_VUKParam(f, &w.h); });
  EXPECT_EQ(bytes, "0x1 2 «a\"b» 3 0\n");
  Stream s(bytes);
  Head r;
  ASSERT_EQ(Read_VUKParam(s.f, &r.h), 1);
  EXPECT_STREQ(r.h.name, "a\"b");
  EXPECT_EQ(r.h.id, 3) << "the id is not lost behind the name";
}

TEST(VUKParam, OpeningGuillemetInANameIsWrittenAsAQuote) {
  Head w;
  Set_VUKParam(1, 2, 3, "x«y", &w.h);
  EXPECT_EQ(Written([&](FILE* f) { Write_VUKParam(f, &w.h); }), "0x1 2 «x\"y» 3 0\n");
}

// One header goes through set, free, free again and read. This works because the first free leaves
// NULL in both pointers.
TEST(VUKParam, FreeTwiceAndReadAfterFreeAreSafe) {
  Head h;
  Set_VUKParam(1, 2, 3, "n", &h.h);
  Set_VUKParam_Text(New_Text_Buffer("t", 1), &h.h);
  Free_VUKParam(&h.h);
  EXPECT_EQ(h.h.name, nullptr);
  EXPECT_EQ(h.h.text, nullptr);
  Free_VUKParam(&h.h);
  Stream s("0x1 1 «m» 0 0\n");
  ASSERT_EQ(Read_VUKParam(s.f, &h.h), 1);
  EXPECT_STREQ(h.h.name, "m");
}

// Setting a NULL name must drop "alt" and still store the three numbers.
TEST(VUKParam, SetReplacesTheNameAndNullArgumentsFail) {
  Head h;
  Set_VUKParam(1, 2, 3, "alt", &h.h);
  Set_VUKParam(4, 5, 6, nullptr, &h.h);
  EXPECT_EQ(h.h.name, nullptr);
  EXPECT_EQ(h.h.type, 4);
  EXPECT_EQ(Set_VUKParam(1, 1, 1, "x", nullptr), 0);
  EXPECT_EQ(Write_VUKParam(nullptr, &h.h), 0);
  EXPECT_EQ(Read_VUKParam(nullptr, &h.h), 0);
}

// The doubles are expected with a three-digit exponent, 1.500000e+000. The C standard asks printf
// only for at least two digits, so these bytes check more than the " %.6e" format.
TEST(VUKParamBlock, WriteAndReadBack) {
  Block w;
  ASSERT_EQ(Resize_VUKParamBlock(&w.b, 2, 1, 2), 1);
  w.b.ints[0] = 3;
  w.b.ints[1] = -4;
  w.b.doubles[0] = 1.5;
  // The block frees its strings, so it is given a heap copy and not a literal.
  w.b.strings[0] = strdup("ab");
  const std::string bytes = Written([&](FILE* f) { EXPECT_EQ(Write_VUKParamBlock(f, &w.b), 1); });
  EXPECT_EQ(bytes, "2 1 2\n 3 -4\n 1.500000e+000\n«ab»\n«»\n");
  {
    Stream s(bytes);
    Block r;
    // Flag bit 0 is set, so the sizes 0, 0, 0 passed here are ignored.
    ASSERT_EQ(Read_VUKParamBlock(s.f, 0, 0, 0, &r.b, 1), 1) << "sized from the text";
    ASSERT_EQ(r.b.n_ints, 2);
    EXPECT_EQ(r.b.ints[1], -4);
    EXPECT_EQ(r.b.doubles[0], 1.5);
    EXPECT_STREQ(r.b.strings[0], "ab");
    // strings[1] was NULL when written; the text form has only «» for both, so NULL turns into an
    // empty string.
    EXPECT_STREQ(r.b.strings[1], "") << "an empty string reads back as one";
  }
  {
    // Sized by the caller: the second int and the strings are read and dropped.
    Stream s(bytes + "7");
    Block r;
    // The text counts 2, 1, 2 and the caller asks for 1, 3, 0: the 3 is kept and -4 dropped, 1.5
    // is followed by two zeros, and both strings are dropped.
    ASSERT_EQ(Read_VUKParamBlock(s.f, 1, 3, 0, &r.b, 0), 1);
    EXPECT_EQ(r.b.n_ints, 1);
    EXPECT_EQ(r.b.ints[0], 3);
    ASSERT_EQ(r.b.n_doubles, 3);
    EXPECT_EQ(r.b.doubles[0], 1.5);
    EXPECT_EQ(r.b.doubles[2], 0.0);
    EXPECT_EQ(r.b.n_strings, 0);
    int next = 0;
    EXPECT_EQ(std::fscanf(s.f, " %d", &next), 1);
    EXPECT_EQ(next, 7) << "the dropped values are read away";
  }
}

TEST(VUKParamBlock, TextFormAndCallerSizes) {
  Block w;
  const int ints[] = {1, 7};
  const double doubles[] = {0.5};
  const char* strings[] = {"abc", nullptr};
  // Without index arrays value i goes to entry i, and the empty block grows to 2, 1, 2 by itself.
  // The NULL string stays NULL and is written as «».
  ASSERT_EQ(Put_VUKParamBlock_Values(&w.b, ints, nullptr, 2, nullptr, doubles, nullptr, 1, nullptr, strings, nullptr,
                                     2, nullptr),
            1);
  const std::string bytes = Written([&](FILE* f) { EXPECT_EQ(Write_VUKParamBlock(f, &w.b), 1); });
  EXPECT_EQ(bytes, "2 1 2\n 1 7\n 5.000000e-001\n«abc»\n«»\n");
  Stream s(bytes);
  Block r;
  // Mixes both directions: 3 ints asked for where the text has 2, no doubles where it has 1, and 1
  // string where it has 2.
  ASSERT_EQ(Read_VUKParamBlock(s.f, 3, 0, 1, &r.b, 0), 1);
  ASSERT_EQ(r.b.n_ints, 3);
  EXPECT_EQ(r.b.ints[0], 1);
  EXPECT_EQ(r.b.ints[1], 7);
  EXPECT_EQ(r.b.ints[2], 0) << "what the file lacks stays 0";
  EXPECT_EQ(r.b.n_doubles, 0);
  EXPECT_EQ(r.b.doubles, nullptr);
  ASSERT_EQ(r.b.n_strings, 1);
  EXPECT_STREQ(r.b.strings[0], "abc");
}

TEST(VUKParamBlock, LongStringsReadWholeAndTheNextStillReads) {
  const std::string long_string(150, 's');
  Stream s("0 0 2\n«" + long_string + "»\n«x»\n 42");
  Block r;
  ASSERT_EQ(Read_VUKParamBlock(s.f, 0, 0, 0, &r.b, 1), 1);
  ASSERT_EQ(r.b.n_strings, 2);
  EXPECT_EQ(std::string(r.b.strings[0]), long_string);
  EXPECT_STREQ(r.b.strings[1], "x");
  int next = 0;
  EXPECT_EQ(std::fscanf(s.f, " %d", &next), 1);
  EXPECT_EQ(next, 42);
}

TEST(VUKParamBlock, CountWithoutArrayWritesZero) {
  // A bare block and not the owner type: its count of 5 has no array behind it, and there is
  // nothing to free.
  VUKParamBlock b{};
  b.n_ints = 5;
  EXPECT_EQ(Written([&](FILE* f) { Write_VUKParamBlock(f, &b); }), "0 0 0\n");
}

TEST(VUKParamBlock, GettersOutOfRange) {
  Block b;
  Resize_VUKParamBlock(&b.b, 1, 1, 2);
  b.b.ints[0] = 4;
  b.b.doubles[0] = 2.5;
  b.b.strings[0] = strdup("s");
  EXPECT_EQ(Get_VUKParamBlock_Int(&b.b, 0), 4);
  EXPECT_EQ(Get_VUKParamBlock_Int(&b.b, 1), 0);
  EXPECT_EQ(Get_VUKParamBlock_Double(&b.b, -1), 0.0);
  EXPECT_EQ(Get_VUKParamBlock_Double(nullptr, 0), 0.0);
  EXPECT_STREQ(Get_VUKParamBlock_String(&b.b, 0), "s");
  EXPECT_EQ(Get_VUKParamBlock_String(&b.b, 1), nullptr) << "an in-range empty entry";
  // Compares pointers and not characters: out of range the getter must hand out the shared string
  // itself, whereas the NULL entry in range above stays NULL.
  EXPECT_EQ(Get_VUKParamBlock_String(&b.b, -1), VUKParamBlock_Empty_String());
  EXPECT_STREQ(Get_VUKParamBlock_String(nullptr, 0), "");
}

TEST(VUKParamBlock, PutAndGetWithIndexesAndDefaults) {
  Block b;
  const int v[] = {9, 8};
  // 9 goes to entry 4, so the block needs 5 ints; 8 has a negative destination and is dropped
  // without changing the size.
  const int dst[] = {4, -1};
  ASSERT_EQ(Put_VUKParamBlock_Values(&b.b, v, nullptr, 2, dst, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0,
                                     nullptr),
            1);
  ASSERT_EQ(b.b.n_ints, 5) << "grown to the largest destination";
  EXPECT_EQ(b.b.ints[4], 9);
  EXPECT_EQ(b.b.ints[0], 0);
  EXPECT_EQ(b.b.n_doubles, 0);
  // A source index picks the value; a negative source empties a string.
  const char* texts[] = {"a", "b"};
  const int src[] = {1, -1};
  const int sdst[] = {0, 1};
  // Makes room for two strings and keeps the 5 ints, which are read back further down.
  ASSERT_EQ(Resize_VUKParamBlock(&b.b, 5, 0, 2), 1);
  b.b.strings[1] = strdup("old");
  // For i = 0 the source index 1 picks "b" for entry 0. For i = 1 the source is -1, so entry 1 is
  // emptied and "old" is freed.
  ASSERT_EQ(Put_VUKParamBlock_Values(&b.b, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, texts, src, 2,
                                     sdst),
            1);
  EXPECT_STREQ(b.b.strings[0], "b");
  EXPECT_EQ(b.b.strings[1], nullptr);
  // Reading back into caller arrays: beyond the block the defaults, else 0.
  int ints[7];
  const int int_defaults[7] = {-1, -1, -1, -1, -1, -1, 77};
  const char* strs[3];
  // Of the 7 ints, entries 0 to 4 come from the block, 5 gets the default -1 and 6 the default 77.
  // The NULL string at 1 is in range and therefore stays NULL.
  ASSERT_EQ(Get_VUKParamBlock_Values(&b.b, ints, int_defaults, 7, nullptr, nullptr, 0, strs, nullptr, 3), 1);
  EXPECT_EQ(ints[4], 9);
  EXPECT_EQ(ints[6], 77);
  EXPECT_STREQ(strs[0], "b");
  EXPECT_EQ(strs[1], nullptr);
  EXPECT_STREQ(strs[2], "") << "beyond the block without defaults: the empty string";
  EXPECT_EQ(Get_VUKParamBlock_Values(nullptr, ints, nullptr, 7, nullptr, nullptr, 0, nullptr, nullptr, 0), 0);
}

TEST(VUKParamBlock, NaNCountsAsZero) {
  Block b;
  Resize_VUKParamBlock(&b.b, 0, 1, 1);
  // NaN compares unequal to 0, so a plain test against 0 would report a value here.
  b.b.doubles[0] = std::nan("");
  EXPECT_EQ(Has_VUKParamBlock_Values(&b.b), 0);
  b.b.strings[0] = strdup("");
  EXPECT_EQ(Has_VUKParamBlock_Values(&b.b), 1) << "an empty string is a value";
}

// Sizes are the caller's, flags 1 takes them from the text. In "string without guillemet" the a is
// consumed in place of « and the read still succeeds. The size -1 in the last case says that the
// counts line has two numbers only, so the 5 is read as the int and not as a string count.
TEST(VUKParamBlock, ReaderFailures) {
  struct Case {
    const char* name;
    const char* bytes;
    int sizes[3];
    int flags;
    int result;
  } cases[] = {
      {"fewer values than counted", "2 0 0\n 1", {10, 10, 0}, 0, 0},
      {"a count missing", "2 0", {10, 10, 0}, 0, 0},
      {"huge count without values", "2000000000 0 0\n 1 2", {0, 0, 0}, 1, 0},
      {"string without guillemet reads empty", "0 0 1\nab", {0, 0, 5}, 0, 1},
      {"file ends before a counted string", "0 0 2\n«a»\n", {0, 0, 5}, 0, 0},
      {"huge string count without strings", "0 0 2000000000\n«a»", {0, 0, 0}, 1, 0},
      {"no string count asked for", "1 0\n 5\n", {10, 10, -1}, 0, 1},
  };
  for (const Case& c : cases) {
    Stream s(c.bytes);
    Block r;
    EXPECT_EQ(Read_VUKParamBlock(s.f, c.sizes[0], c.sizes[1], c.sizes[2], &r.b, c.flags), c.result) << c.name;
    if (!c.result) {
      EXPECT_EQ(r.b.n_ints, 0) << c.name << ": a failed read leaves the block empty";
      EXPECT_EQ(r.b.ints, nullptr) << c.name;
    }
  }
}

// Follows one block through growing, copying, reading out, clearing and shrinking to nothing.
TEST(VUKParamBlock, ValuesCopiesAndResizing) {
  Block a;
  ASSERT_EQ(Resize_VUKParamBlock(&a.b, 10, 10, 0), 1);
  EXPECT_EQ(VUKParamBlock_Has_Values(&a.b), 0) << "fresh entries are 0";
  a.b.doubles[9] = 2.5;
  EXPECT_EQ(VUKParamBlock_Has_Values(&a.b), 1);
  // Cuts the ints from 10 to 3 and adds a string, while the doubles keep their size and must keep
  // their values.
  ASSERT_EQ(Resize_VUKParamBlock(&a.b, 3, 10, 1), 1);
  EXPECT_EQ(a.b.doubles[9], 2.5) << "kept through a resize";
  a.b.strings[0] = strdup("s");
  Block b;
  ASSERT_EQ(Copy_VUKParamBlock(&b.b, &a.b), 1);
  EXPECT_STREQ(b.b.strings[0], "s");
  // Both owners free their strings at the end, so a shared pointer would be freed twice.
  EXPECT_NE(b.b.strings[0], a.b.strings[0]) << "a deep copy";
  a.b.ints[1] = 8;
  int ints[5] = {-1, -1, -1, -1, -1};
  double doubles[2] = {-1, -1};
  // The short form has no defaults: the block has 3 ints, so entries 3 and 4 keep the -1 set
  // above. Both doubles are in range and become 0.0.
  Get_VUKParamBlock_Values(&a.b, ints, 5, doubles, 2);
  EXPECT_EQ(ints[1], 8);
  EXPECT_EQ(ints[3], -1) << "beyond the block's count the caller's default stays";
  EXPECT_EQ(doubles[1], 0.0);
  Clear_VUKParamBlock(&a.b);
  EXPECT_EQ(VUKParamBlock_Has_Values(&a.b), 0);
  EXPECT_EQ(a.b.n_ints, 3) << "clearing keeps the sizes";
  // Size 0 leaves NULL and not an empty allocation, as the next line checks.
  ASSERT_EQ(Resize_VUKParamBlock(&a.b, 0, 0, 0), 1);
  EXPECT_EQ(a.b.ints, nullptr);
}

}  // namespace
