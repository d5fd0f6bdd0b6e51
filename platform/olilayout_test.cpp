/*
 * Checks the layout calls, the visible-length count and the number helpers against tables of
 * literal expected results. The directive cases go through Written, which lets a call write into a
 * temporary stream and reads the bytes back, so blanks and line ends are compared too. The other
 * tests call the helpers directly, and the formatNumber table gives each call a buffer cut to the
 * exact room its flags and width promise. The tests share no data of their own; the formatNumber
 * calls without a buffer use storage inside the tested code.
 */
#include "platform/olilayout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace olilayout_test {

// What fn writes into a fresh stream.
std::string Written(const std::function<int(FILE*)>& fn, int* result = nullptr) {
  FILE* f = std::tmpfile();
  // The marker text matches no expected directive, so a missing temporary file shows up as a
  // failed case with a readable reason.
  if (!f) return "<no tmpfile>";
  int r = fn(f);
  if (result) *result = r;
  std::fflush(f);
  // A stream opened for update needs a flush or a reposition between writing and reading; the
  // rewind also brings the read back to the first byte.
  std::rewind(f);
  std::string s;
  // An int, because a char could not tell the byte 0xFF from EOF.
  int c;
  while ((c = std::fgetc(f)) != EOF) s += static_cast<char>(c);
  // Closing also deletes the temporary file.
  std::fclose(f);
  return s;
}

// One layout call with its arguments bound in, and the full content the stream must hold
// afterwards.
struct DirectiveCase {
  const char* name;
  std::function<int(FILE*)> call;
  const char* bytes;
};

TEST(OliLayoutTest, EachCallWritesItsDirective) {
  const DirectiveCase cases[] = {
      // The forms report writers also write directly: "#SETFLAGS\n", " %d\n\n".
      {"flags 896", [](FILE* f) { return OLI_setFlags(f, 896); }, "#SETFLAGS\n 896\n\n"},
      {"frame flags 0x380", [](FILE* f) { return OLI_setFlags(f, 0x380); }, "#SETFLAGS\n 896\n\n"},
      {"layout 0x1013", [](FILE* f) { return OLI_setLayout(f, 0x1013); }, "#SETLAYOUT\n 4115\n\n"},
      {"relative move", [](FILE* f) { return OLI_setYPositionCM(f, 1, -0.5f); }, "#SETYPOS\n1 -0.5\n"},
      {"new page", [](FILE* f) { return OLI_setYPositionCM(f, 4, 0.0f); }, "#SETYPOS\n4 0\n"},
      // Single precision: %g's six digits hide the float's tail.
      {"text block step", [](FILE* f) { return OLI_setYPositionCM(f, 1, -0.60113335f); },
       "#SETYPOS\n1 -0.601133\n"},
      {"two lines", [](FILE* f) { return OLI_setYPositionCM(f, 1, 2 * 0.38f); }, "#SETYPOS\n1 0.76\n"},
      // Exponents have three digits in every file the program writes.
      {"tiny move", [](FILE* f) { return OLI_setYPositionCM(f, 1, 1e-5f); }, "#SETYPOS\n1 1e-005\n"},
      {"text margins", [](FILE* f) { return OLI_setMarginsCM(f, 1, 0.3f, 0.0f); },
       "#SETMARGINS\n1 0.300000 0.000000\n"},
      {"margins mode 65537", [](FILE* f) { return OLI_setMarginsCM(f, 65537, 9.5f, 0.0f); },
       "#SETMARGINS\n65537 9.500000 0.000000\n"},
      {"margins in characters beside a table",
       [](FILE* f) { return OLI_setMarginsChar(f, 0x80001, 1.5f, 7, 0.0f, 7); },
       "#SETMARGINSCHAR\n524289 1.5 7 0 7\n"},
      {"forget the widest margin", [](FILE* f) { return OLI_resetMaxMargin(f); }, "#RESETMAXMARGIN\n"},
      {"reserve 3 lines", [](FILE* f) { return OLI_reserveSpaceCM(f, 1.944f); }, "#RESERVESPACE\n1.944\n"},
      {"bookmark", [](FILE* f) { return OLI_setBookmark(f, 16, "3.2 Belastung"); },
       "#SETBOOKMARK\n16 3.2 Belastung\n"},
      {"bookmark empty text", [](FILE* f) { return OLI_setBookmark(f, 15, ""); }, "#SETBOOKMARK\n15 \n"},
      {"bookmark no text", [](FILE* f) { return OLI_setBookmark(f, 17, nullptr); }, "#SETBOOKMARK\n17\n"},
      {"bookmark line ends", [](FILE* f) { return OLI_setBookmark(f, 0, "a\nb\r\n"); },
       "#SETBOOKMARK\n0 a b  \n"},
      {"store slot 4", [](FILE* f) { return OLI_storeYPosition(f, 4); }, "#STOREYPOS\n4\n"},
      {"restore slot 4", [](FILE* f) { return OLI_restoreYPosition(f, 4); }, "#RESTOREYPOS\n4\n"},
      {"keep margins", [](FILE* f) { return OLI_pushMargins(f); }, "#PUSHMARGINS\n"},
      {"margins back", [](FILE* f) { return OLI_popMargins(f, 0x100000); }, "#POPMARGINS\n1048576\n"},
  };
  for (const auto& c : cases) {
    // Neither 0 nor -1, so a result that was never stored cannot pass for success.
    int result = 99;
    EXPECT_EQ(Written(c.call, &result), c.bytes) << c.name;
    EXPECT_EQ(result, 0) << c.name;
  }
}

// A null stream counts as success with 0, while a stream that exists but cannot be written gives
// -1; callers can tell a list that is switched off from a lost one.
TEST(OliLayoutTest, NullStreamWritesNothingAndRefusedWriteGivesMinusOne) {
  EXPECT_EQ(OLI_setFlags(nullptr, 640), 0);
  EXPECT_EQ(OLI_setLayout(nullptr, 1), 0);
  EXPECT_EQ(OLI_setYPositionCM(nullptr, 1, 0.19f), 0);
  EXPECT_EQ(OLI_setMarginsCM(nullptr, 1, 0, 0), 0);
  EXPECT_EQ(OLI_reserveSpaceCM(nullptr, 6.0f), 0);
  EXPECT_EQ(OLI_setBookmark(nullptr, 17, nullptr), 0);
  EXPECT_EQ(OLI_storeYPosition(nullptr, 0), 0);
  EXPECT_EQ(OLI_restoreYPosition(nullptr, 0), 0);
  EXPECT_EQ(OLI_pushMargins(nullptr), 0);
  EXPECT_EQ(OLI_popMargins(nullptr, 0), 0);

  // Opened for reading only, so the write fails in the stream itself and needs no full disk.
  FILE* read_only = std::fopen("/dev/null", "r");
  ASSERT_NE(read_only, nullptr);
  EXPECT_EQ(OLI_setFlags(read_only, 640), -1);
  EXPECT_EQ(OLI_setYPositionCM(read_only, 1, 0.19f), -1);
  std::fclose(read_only);
}

// The expected count is in bytes of the one-byte code page, with text allowed to be null.
struct LengthCase {
  const char* name;
  const char* text;
  int visible;
};

// The counts rely on this source keeping its one-byte encoding: as UTF-8 the umlaut word would
// count 7, and the format byte would no longer be 0xCE. In the bold case FEHLER gives 6 and ": x"
// gives 3, together 9.
TEST(OliLayoutTest, StringLengthCountsVisibleCharactersOnly) {
  const LengthCase cases[] = {
      {"plain", "Lastfall 1", 10},
      {"umlaut is one byte", "Größe", 5},
      {"bold and reset", "╬bFEHLER╬r: x", 9},
      {"index code", "N╬\\Ed╬r", 3},
      {"row rule", " ╬{╬L 0 -1 -1 0.500000 0.500000 }", 1},
      {"colour group", "╬{C 1 40 140 255}rot╬{C 768}", 3},
      {"unclosed group hides the rest", "ab╬{L 0", 2},
      {"format byte at the end", "abc╬", 3},
      {"line end", "Zeile\n", 5},
      {"empty", "", 0},
      {"null", nullptr, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(MT_String_Length(c.text), c.visible) << c.name;
}

struct NumberCase {
  const char* name;
  double value;
  int flags, width, fourth, decimals;
  const char* text;
};

// Each row is a call the program makes; the buffer has exactly the room the
// caller gives (width + 1 for a field, width for running text), so the
// sanitizer catches any write past it.
TEST(OliLayoutTest, FormatNumberFlagWordsOfTheCallers) {
  const NumberCase cases[] = {
      {"table cell", 12.3456, 0, 8, 0, 2, "   12.35"},
      {"table cell negative", -1.5, 0, 7, 0, 3, " -1.500"},
      {"column without decimals", 7.6, 16, 5, 0, 0, "    8"},
      {"flag 16 drops passed decimals", 7.6, 16, 5, 0, 2, "    8"},
      {"row number", 3, 16, 3, 0, 0, "  3"},
      {"n_c column", 2.0, 0, 5, 2, 2, " 2.00"},
      {"exponent column", 1.5, 0, 6, 2, 2, "  1.50"},
      {"load text 306", 12.5, 306, 20, 0, 3, "12.500"},
      {"load text angle", -30, 306, 20, 0, 2, "-30.00"},
      {"number slot 818", 0.125, 818, 20, 4, 3, "0.125"},
      {"factor label 882", 1.35, 882, 20, 5, 2, "1.35"},
      // 0x372 is 882; labels read like 1.35·(Lf1+Lf2)+1.50·Lf3, two decimals kept.
      {"factor label 0x372", 1.5, 0x372, 20, 5, 2, "1.50"},
      {"field too narrow", 123456.0, 0, 5, 0, 1, "*****"},
      {"slot full: 19 characters fit", 1234567890123456.0, 818, 20, 4, 2, "1234567890123456.00"},
      {"slot overflow", 1e20, 818, 20, 4, 2, "*******************"},
      {"negative zero field", -0.001, 0, 6, 0, 2, "  0.00"},
      {"negative zero text", -0.0004, 306, 20, 0, 3, "0.000"},
  };
  for (const auto& c : cases) {
    bool running = (c.flags & 0x100) != 0;
    // Filled with X instead of zeros, so a missing terminator is not hidden by the buffer's own
    // content.
    std::vector<char> buffer(static_cast<size_t>(running ? c.width : c.width + 1), 'X');
    char* text = formatNumber(c.value, c.flags, c.width, c.fourth, c.decimals, buffer.data());
    // A wrong pointer ends the whole test here; the later rows do not run.
    ASSERT_EQ(text, buffer.data()) << c.name;
    EXPECT_STREQ(text, c.text) << c.name;
  }
}

TEST(OliLayoutTest, FormatNumberWithoutBufferOrRoom) {
  // The n_c text is asked for without a buffer.
  EXPECT_STREQ(formatNumber(2.5, 0, 5, 2, 2, nullptr), " 2.50");
  // Width -3 gives a room of -2, which is raised to 1 for the module buffer: only the terminator
  // fits.
  EXPECT_STREQ(formatNumber(2.5, 0, -3, 2, 2, nullptr), "");
  char one[1] = {'X'};
  // Running width 0 and field width -1 both come to a room of 0, so the call must return before it
  // writes even a terminator.
  EXPECT_EQ(formatNumber(1.0, 818, 0, 4, 2, one), nullptr);
  EXPECT_EQ(formatNumber(1.0, 0, -1, 0, 2, one), nullptr);
  EXPECT_EQ(one[0], 'X');
  // A room of 1 is enough for the terminator; the overflow stars are cut to none as well.
  EXPECT_STREQ(formatNumber(1.0, 818, 1, 4, 2, one), "");
}

// The case names give the raw step and the result: 11 / 10 = 1.1 passes over 1 and stops at 2, and
// 60 / 10 = 6 passes over 5 and stops at 10.
TEST(OliLayoutTest, CalcNumberStepIsTheNextRoundStep) {
  struct Case {
    const char* name;
    double lo, hi;
    int n;
    double step;
  };
  // (hi - lo) / n, raised to 1, 2, 2.5 or 5 times a power of ten.
  const Case cases[] = {
      {"exact 1", 0, 1, 1, 1},      {"0.7 -> 1", 0, 0.7, 1, 1},     {"1.1 -> 2", 0, 11, 10, 2},
      {"2.2 -> 2.5", 0, 2.2, 1, 2.5}, {"3 -> 5", 0, 3, 1, 5},         {"6 -> 10", 0, 60, 10, 10},
      {"0.0213 -> 0.025", 1, 1.0213, 1, 0.025}, {"n 0 as 1", 0, 4, 0, 5},
      {"empty", 0, 0, 1, 0},        {"reversed", 1, 0, 1, 0},
  };
  // Compares with a tolerance of a few units in the last place, since a step is a product with a
  // power from pow.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(calcNumberStep(c.lo, c.hi, c.n), c.step) << c.name;
}

// Checks the format text and then what it prints. For 1.5e7 the fixed form needs a sign column and
// 8 digits, 9 in all, so width 7 forces the exponent form; 12345 needs only 6 and stays fixed.
TEST(OliLayoutTest, NumberFormatFitsTheRangeIntoTheWidth) {
  struct Case {
    const char* name;
    double lo, hi;
    int width, digits;
    const char* format;
    double sample;
    const char* shown;
  };
  // Three significant digits at the larger magnitude, width 7.
  const Case cases[] = {
      {"units", -1.5, 9.87, 7, 3, "% 7.2f", 9.87, "   9.87"},
      {"hundreds", -250, 120, 7, 3, "% 7.0f", -250, "   -250"},
      {"thousands: no decimals", 0, 12345, 7, 3, "% 7.0f", 12345, "  12345"},
      {"small: too wide fixed", 0, 0.00123, 7, 3, "% 7.2E", 0.00123, " 1.23E-03"},
      {"large: too wide fixed", 0, 1.5e7, 7, 3, "% 7.2E", 1.5e7, " 1.50E+07"},
      {"no width: fixed", 0, 0.00123, 0, 3, "% .5f", 0.00123, " 0.00123"},
      {"empty range", 0, 0, 7, 3, "% 7.2f", 0, "   0.00"},
      {"digits below 1", 0, 5, 7, 0, "% 7.0f", 5, "      5"},
  };
  for (const Case& c : cases) {
    // The 30 bytes are the limit numberFormat itself writes to.
    char format[30];
    // The one digit count serves both forms: 3 gives "% 7.2f" for 9.87 and "% 7.2E" for 0.00123.
    EXPECT_STREQ(numberFormat(c.lo, c.hi, 0, c.width, c.digits, c.digits, format), c.format) << c.name;
    char text[40];
    // Printed with the standard snprintf, so the exponents here have two digits, unlike the three
    // in the directive cases.
    std::snprintf(text, sizeof text, format, c.sample);
    EXPECT_STREQ(text, c.shown) << c.name;
  }
}

}  // namespace
