// The compiler turns UTF-8 literals into code page 850; these bytes are what
// every text of the program relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/cp1252.h"
#include "platform/cp850.h"
#include "platform/vukfmt.h"

namespace encoding_test {

struct SymbolCase {
  const char* name;
  const char* literal;
  unsigned char byte;
};

TEST(Encoding, LiteralsAreCodePage850) {
  const SymbolCase cases[] = {
      {"a-umlaut", "ä", 0x84}, {"o-umlaut", "ö", 0x94}, {"u-umlaut", "ü", 0x81},
      {"A-umlaut", "Ä", 0x8E}, {"O-umlaut", "Ö", 0x99}, {"U-umlaut", "Ü", 0x9A},
      {"sharp s", "ß", 0xE1},  {"format code", "╬", 0xCE}, {"open quote", "«", 0xAE},
      {"close quote", "»", 0xAF}, {"gamma", "└", 0xC0}, {"E-circumflex", "Ê", 0xD2},
      {"epsilon", "¥", 0xBE},  {"per mille", "ë", 0x89}, {"alpha", "║", 0xBA},
      {"rho", "╦", 0xCB},      {"degree", "°", 0xF8},    {"blank mark", "î", 0x8C},
  };
  for (const auto& c : cases) {
    std::string s = c.literal;
    ASSERT_EQ(s.size(), 1u) << c.name;
    EXPECT_EQ(static_cast<unsigned char>(s[0]), c.byte) << c.name;
  }
  EXPECT_EQ(std::string("Lastfälle ╬b«x»"), std::string("Lastf\x84lle \xCE" "b\xAEx\xAF"));
}

TEST(Encoding, RoundTripThroughUtf8) {
  std::string all;
  for (int b = 0x20; b < 0x100; ++b) all += static_cast<char>(b);
  std::string utf8 = Cp850_To_Utf8(all);
  EXPECT_EQ(Utf8_To_Cp850(utf8), all);
  // Kept out of the assertion macros: they stringise their arguments into
  // narrow literals, which cannot hold characters outside code page 850.
  const std::string a_umlaut = reinterpret_cast<const char*>(u8"ä");
  const std::string euro = reinterpret_cast<const char*>(u8"\u20AC");
  EXPECT_EQ(Cp850_To_Utf8("\x84"), a_umlaut);
  EXPECT_EQ(Utf8_To_Cp850(euro), "?");
  EXPECT_EQ(Utf8_To_Cp850("\xC3"), "?");  // cut sequence
}

TEST(Encoding, Cp1252TextsAreConvertedAtCompileTime) {
  constexpr Cp1252_Text text{u8"Lastfälle für Größe"};
  EXPECT_EQ(std::string(text.c_str()), std::string("Lastf\xE4lle f\xFCr Gr\xF6\xDF" "e"));
  EXPECT_EQ(text.size, 19u);
}

struct FormatCase {
  const char* name;
  std::string got;
  const char* want;
};

TEST(Format, ExponentHasThreeDigits) {
  const FormatCase cases[] = {
      {"plain e", Vuk_Format(" %e ", 1.5), " 1.500000e+000 "},
      {"negative", Vuk_Format("%e", -1.0), "-1.000000e+000"},
      {"zero", Vuk_Format("%e", 0.0), "0.000000e+000"},
      {"big exponent", Vuk_Format("%E", 1e123), "1.000000E+123"},
      {"small", Vuk_Format("%.2e", 2.5e-7), "2.50e-007"},
      {"width right", Vuk_Format("%15e", 1.5), "  1.500000e+000"},
      {"width left", Vuk_Format("%-15e|", 1.5), "1.500000e+000  |"},
      {"zero pad", Vuk_Format("%015e", -1.5), "-01.500000e+000"},
      {"star width", Vuk_Format("%*.*e", 12, 1, 3.0), "    3.0e+000"},
      {"negative star width", Vuk_Format("%*s|%*d|%*.1f|", -4, "ab", -3, 7, -6, 2.5), "ab  |7  |2.5   |"},
      {"g with exponent", Vuk_Format("%g", 1e-5), "1e-005"},
      {"g without exponent", Vuk_Format("%g", 0.25), "0.25"},
      {"fixed untouched", Vuk_Format("%lf", 17.0), "17.000000"},
      {"ints and text", Vuk_Format("%3d|%-4s|%c|%%", 7, "ab", 'x'), "  7|ab  |x|%"},
      {"long long", Vuk_Format("%lld", 1234567890123LL), "1234567890123"},
      {"nan", Vuk_Format("%e", __builtin_nan("")), "nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

// The C library's text with its exponent widened to three digits (for
// formats without a width: the library pads before the widening).
std::string Library_Text(const char* fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  std::string s = buf;
  const size_t e = s.find_first_of("eE");
  if (e != std::string::npos && e + 4 <= s.size() && (s[e + 1] == '+' || s[e + 1] == '-') &&
      (e + 4 == s.size() || s[e + 4] == ' '))
    s.insert(e + 2, "0");
  return s;
}

// The codes formatted without the C library give the library's bytes.
TEST(Format, NumbersAndTextsAsTheCLibraryPrintsThem) {
  const double inf = __builtin_inf(), nan = __builtin_nan("");
  const double doubles[] = {0.0,   -0.0,      1.5,    -2.25,    0.125, 1e-7,  123456.789, -9.995,
                            2.5,   0.5,       1.005,  1e20,     1e300, -1e-300, inf,      -inf,
                            nan,   -nan,      1e123,  -2.5e-150, 0.0001, 100000.0, 0.25,  99999.95,
                            0.000123456};
  const char* formats[] = {"%f",   "%.0f",    "%.3f",    "%12.4f", "%-12.4f|", "%+.2f", "% .2f",  "%012.3f",
                           "%+012.3f", "%lf", "%.10f",  "%F",     "%.1f",     "%- 9.2f|", "%.80f", "%e",
                           "%.3e", "%g",      "%.0g",    "%.10g",  "%G",       "%E",    "%+g",   "%.3g"};
  for (const char* fmt : formats)
    for (double v : doubles) EXPECT_EQ(Vuk_Format(fmt, v), Library_Text(fmt, v)) << fmt << " of " << v;
  for (const char* fmt : {"%d", "%5d", "%-5d|", "%+d", "% d", "%05d", "%i", "%+05i", "%.3d"})
    for (int v : {0, 7, -7, 2147483647, -2147483647 - 1})
      EXPECT_EQ(Vuk_Format(fmt, v), Library_Text(fmt, v)) << fmt << " of " << v;
  for (const char* fmt : {"%ld", "%12ld", "%lu"})
    for (long v : {0L, -5L, 9000000000L}) EXPECT_EQ(Vuk_Format(fmt, v), Library_Text(fmt, v)) << fmt << " of " << v;
  for (const char* fmt : {"%u", "%4u", "%+u"})
    for (unsigned v : {0u, 42u, 4294967295u})
      EXPECT_EQ(Vuk_Format(fmt, v), Library_Text(fmt, v)) << fmt << " of " << v;
  for (const char* fmt : {"%s", "%8s|", "%-8s|", "%.2s|", "%6.3s|"})
    for (const char* v : {"", "ab", "Pfahlfu\xe1", "(null)"})
      EXPECT_EQ(Vuk_Format(fmt, v), Library_Text(fmt, v)) << fmt << " of " << v;
  // Widths of %e and %g count the widened exponent.
  EXPECT_EQ(Vuk_Format("%10g|%-10G|%012.3e", 1e-5, 2.5e20, -1.5), "    1e-005|2.5E+020  |-01.500e+000");
}

// Fixed-point numbers of up to nine decimals, which the lists write by the
// hundred thousand, as the C library prints them: exact halves (0.125 to two
// decimals is a tie, printed to the even digit), values just either side of
// a last digit, negatives that print as zero, the largest and smallest
// magnitudes, and numbers spread over every binary exponent from 2^-40 to
// 2^40.
TEST(Format, FixedDecimalsAsTheCLibraryRoundsThem) {
  std::vector<double> values = {0.0,    -0.0,      0.5,        1.5,         2.5,          -0.5,   0.125,
                                0.375,  -0.625,    1.0 / 1024, 3.0 / 2048,  1e-9,         -1e-9,  -4e-7,
                                5e-7,   0.9999995, 99999.9999995,           8589934591.9999995,   8589934592.0,
                                -8589934591.5,     1e-300,     4.9e-324,    -4.9e-324,    123456.789,
                                -9.995, 1.005,     0.045,      2.675,       1e9 + 0.5};
  for (int k = 1; k < 4096; k += 7) values.push_back(k / 4096.0), values.push_back(-k / 256.0);
  std::mt19937_64 random(20261216);
  for (int i = 0; i < 4000; ++i) {
    const double m = 1.0 + double(random() >> 11) / 9007199254740992.0;
    values.push_back(std::ldexp(i % 2 ? -m : m, int(random() % 81) - 40));
  }
  for (double v : values)
    for (int p = 0; p <= 9; ++p) {
      char want[400], got[kVukDoubleRoom + 16];
      std::snprintf(want, sizeof want, "%.*f", p, v);
      ASSERT_EQ(std::string(got, Vuk_Put_Double(got, v, 'f', p)), want) << p << " decimals of " << v;
    }
}

// Numbers of up to ten significant digits as the C library prints them:
// either side of each power of ten and of its rounding point, exact halves,
// and numbers spread over every binary exponent from 2^-20 to 2^40.
TEST(Format, SignificantDigitsAsTheCLibraryRoundsThem) {
  std::vector<double> values = {0.0, -0.0, 0.5, 2.5, -0.125, 1.0 / 1024, 0.1, 0.3, 1e-5, 4.9e-324, 1e300};
  for (int e = -6; e <= 11; ++e) {
    const double ten = std::pow(10.0, e);
    for (double f : {1.0, 0.9999995, 0.99999995, 0.999999995, 0.9999999995, 1.0000005, 0.99999949999})
      values.push_back(ten * f), values.push_back(std::nextafter(ten * f, 0.0)), values.push_back(-ten * f);
  }
  std::mt19937_64 random(20261217);
  for (int i = 0; i < 3000; ++i) {
    const double m = 1.0 + double(random() >> 11) / 9007199254740992.0;
    values.push_back(std::ldexp(i % 2 ? -m : m, int(random() % 61) - 20));
    values.push_back(float(values.back()));
  }
  for (double v : values)
    for (int p = 0; p <= 11; ++p) {
      char want[400], got[64];
      std::snprintf(want, sizeof want, "%.*g", p, v);
      ASSERT_EQ(std::string(got, Vuk_Put_Double(got, v, 'g', p)), want) << p << " digits of " << v;
    }
}

// Every way a number is formatted counts one that is not finite, and only
// such a one: the input document's writer refuses a save on that count.
TEST(Format, NumbersThatAreNotFiniteAreCounted) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    std::string (*format)(double);
  } cases[] = {
      {"%e", [](double v) { return Vuk_Format(" %e ", v); }},
      {"%.4lf", [](double v) { return Vuk_Format("%.4lf", v); }},
      {"%10.2f", [](double v) { return Vuk_Format("%10.2f", v); }},
      {"%g", [](double v) { return Vuk_Format("%g", v); }},
      {"%#g (the library's way)", [](double v) { return Vuk_Format("%#g", v); }},
      {"%a", [](double v) { return Vuk_Format("%a", v); }},
      {"%.80f (beyond the short way)", [](double v) { return Vuk_Format("%.80f", v); }},
      {"%Le", [](double v) { return Vuk_Format("%Le", static_cast<long double>(v)); }},
  };
  for (const auto& c : cases) {
    for (double v : {inf, -inf, nan}) {
      const long long before = Vuk_Non_Finite_Numbers();
      c.format(v);
      EXPECT_EQ(Vuk_Non_Finite_Numbers() - before, 1) << c.name << " of " << v;
    }
    const long long before = Vuk_Non_Finite_Numbers();
    c.format(1e308);
    c.format(-0.0);
    EXPECT_EQ(Vuk_Non_Finite_Numbers(), before) << c.name;
  }
  const long long before = Vuk_Non_Finite_Numbers();
  Vuk_Format("%s %d", "inf", 3);
  EXPECT_EQ(Vuk_Non_Finite_Numbers(), before) << "a text reading inf is no number";
}

TEST(Format, BufferIsCutAndTerminated) {
  char buf[8];
  int n = Vuk_Snprintf(buf, sizeof buf, "%e", 1.5);
  EXPECT_EQ(n, 13);
  EXPECT_STREQ(buf, "1.50000");
}

}  // namespace
