/*
 * Checks the signs, the composed texts and the printed check lines against exact expected strings.
 * The first three tests run through tables whose case names appear in a failure message. The check
 * lines are captured with Written, which passes a FILE* to a callback and returns what was
 * written, so paragraph commands around the text are compared too. Null files, null texts and
 * unknown relations are covered by return value or output.
 */
#include "itools/olicheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "itools/ioliwrt.h"
#include "platform/testing/test_files.h"

namespace olicheck_test {

using testing_files::Written;

// The tolerance cases depend on order: 2.0 and 2.0004 differ by 0.0004, which is 0 at 3 decimals,
// so '=' comes before the tolerance of 0.5 is looked at. With a = 0 only the ratio to b counts,
// and 1 is not below 0.5.
TEST(OliCheckTest, SignsCompareAtThePrintedDecimals) {
  struct Case {
    const char* name;
    double a, b;
    int n;
    double tol;  // below 0: Oli_Compare_Sign
    char sign;
  } cases[] = {
      {"1.004 shows as 1.00", 1.004, 1.0, 2, -1, '='},
      {"1.006 shows as 1.01", 1.006, 1.0, 2, -1, '>'},
      {"0.994 shows as 0.99", 0.994, 1.0, 2, -1, '<'},
      {"equal at 0 decimals", 7.4, 7.0, 0, -1, '='},
      {"3 % apart within 5 %", 100, 103, 0, 0.05, kOliSignAlmostEqual},
      {"3 % apart, b first", 103, 100, 0, 0.05, kOliSignAlmostEqual},
      {"10 % apart beyond 5 %", 100, 110, 0, 0.05, '<'},
      {"a is 0: only b's ratio, |1 - 0/0.01| = 1", 0, 0.01, 3, 0.5, '<'},
      {"equal before the tolerance", 2.0, 2.0004, 3, 0.5, '='},
  };
  for (const Case& c : cases) {
    // A negative tol selects the function without tolerance; a tol of 0 would still go to the
    // other one.
    char sign = c.tol < 0 ? Oli_Compare_Sign(c.a, c.b, c.n) : Oli_Compare_Sign_Tol(c.a, c.b, c.n, c.tol);
    EXPECT_EQ(sign, c.sign) << c.name;
  }
}

// All cases use 2 decimals and a tolerance of 0, so the almost-equal sign cannot appear. Type 0
// takes the same default branch as type 1.
TEST(OliCheckTest, CompareTextWithGoverningValue) {
  struct Case {
    const char* name;
    double a, b;
    int type;
    const char* label;
    const char* unit;
    // As a std::string this makes EXPECT_EQ compare characters; with two char pointers it would
    // compare addresses.
    std::string text;
  } cases[] = {
      {"type 1, a below b shows a", 5, 6, 1, "N", "kN", "5.00 kN < 6.00 kN  ê N = 5.00 kN"},
      {"type 1, a above b", 7, 6, 1, "N", "kN", "7.00 kN > 6.00 kN"},
      {"type 2, a above b shows a", 7, 6, 2, "N", "kN", "7.00 kN > 6.00 kN  ê N = 7.00 kN"},
      {"type 3, a below b shows b", 5, 6, 3, "N", "kN", "5.00 kN < 6.00 kN  ê N = 6.00 kN"},
      {"type 4, a above b shows b", 7, 6, 4, "N", "kN", "7.00 kN > 6.00 kN  ê N = 6.00 kN"},
      {"no unit", 5, 6, 0, "N", nullptr, "5.00 < 6.00  ê N = 5.00 "},
      {"no name", 5, 6, 0, nullptr, nullptr, "5.00 < 6.00"},
      // Unit and name are printed as they are, never read as a format.
      {"percent unit", 1, 2, 2, nullptr, "%", "1.00 % < 2.00 %"},
      {"conversion in the name", 5, 6, 0, "s%d", "%s", "5.00 %s < 6.00 %s  ê s%d = 5.00 %s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Oli_Format_Compare(c.a, c.b, 2, 0.0, c.type, c.label, c.unit), c.text) << c.name;
  }
}

// The limit is 5 at 2 decimals throughout. 5.001 differs from it by 0.001, which rounds to 0, so
// "<=" holds and nothing is appended.
TEST(OliCheckTest, FormatCheckAppendsTheLimitOfAViolatedRelation) {
  struct Case {
    const char* name;
    double a;
    const char* relation;
    std::string text;
  } cases[] = {
      {"<= equal after rounding", 5.001, "<=", "5.00 = 5.00"},
      {"<= violated", 6, "<=", "6.00 > 5.00  ê  N = 5.00"},
      {"=< violated", 6, "=<", "6.00 > 5.00  ê  N = 5.00"},
      {">= violated", 4, ">=", "4.00 < 5.00  ê  N = 5.00"},
      {"=> holds", 6, "=>", "6.00 > 5.00"},
      {"< violated by equality", 5, "<", "5.00 = 5.00  ê  N = 5.00"},
      {"> violated by equality", 5, ">", "5.00 = 5.00  ê  N = 5.00"},
      {"unknown relation holds", 9, "~", "9.00 > 5.00"},
  };
  for (const Case& c : cases) {
    char buffer[100];
    EXPECT_EQ(Oli_Format_Check("N", c.a, c.relation, 5, 2, buffer, sizeof buffer), c.text) << c.name;
  }
  // A short buffer is cut and terminated.
  char small[8];
  // Eight bytes leave room for seven characters and the terminator, so the cut falls after the
  // blank behind the sign.
  EXPECT_STREQ(Oli_Format_Check("N", 6, "<=", 5, 2, small, sizeof small), "6.00 > ");
}

TEST(OliCheckTest, CheckLines) {
  const std::string ok = "erfüllt";
  const std::string failed = "nicht erfüllt";
  // The leading blank is not part of the line that Oli_Print_Check composes, which starts with the
  // name; it comes from the text output.
  const std::string failed_line = " N ╬b5.00 = 5.00╬r ist ╬bnicht erfüllt\n";
  // This block is expected after the end of the paragraph, and only for a failed check that has a
  // failed text.
  const std::string mark =
      "#SETYPOS\n1 -0.38\n#SETMARGINS\n1 17.000000 0.000000\n"
      "\n#SHOWPARA\n0x0\n7\n-1\n ╬b!!\n#END_OF_TEXT\n0x0\n-1\n"
      "#SETMARGINS\n1 0.000000 0.000000\n";
  const std::string head = "\n#SHOWPARA\n0x0\n7\n-1\n";
  const std::string tail = "#END_OF_TEXT\n0x0\n-1\n";
  // Equality fails a strict ">". The return value is checked inside the callback, so one call
  // serves both the result and the output.
  EXPECT_EQ(Written([&](FILE* f) {
              EXPECT_EQ(Oli_Print_Check(f, "N", 5, ">", 5, 2, "ist", ok.c_str(), failed.c_str()), 0);
            }),
            head + failed_line + tail + mark);
  EXPECT_EQ(Written([&](FILE* f) {
              EXPECT_EQ(Oli_Print_Check(f, "N", 4, "<", 5, 2, "ist", ok.c_str(), failed.c_str()), 1);
            }),
            head + " N 4.00 < 5.00╬r ist erfüllt\n" + tail);
  // Failed without a failed text: emphasised, but no mark.
  EXPECT_EQ(Written([&](FILE* f) {
              // The null text leaves its two surrounding blanks side by side, and the second
              // emphasis code stands with nothing behind it.
              EXPECT_EQ(Oli_Print_Check(f, "N", 6, "<=", 5, 1, nullptr, ok.c_str(), nullptr), 0);
            }),
            head + " N ╬b6.0 > 5.0╬r  ╬b\n" + tail);
  // The verdict is returned even without a file. "=>" holds for equal values, while "==" is not a
  // known relation and fails although the values are equal.
  EXPECT_EQ(Oli_Print_Check(nullptr, "N", 1, "=>", 1, 2, "", "", ""), 1);
  EXPECT_EQ(Oli_Print_Check(nullptr, "N", 1, "==", 1, 2, "", "", ""), 0);
}

// Leading and inner blanks count, so " a b" keeps its length of 4.
TEST(OliCheckTest, TrimmedLength) {
  EXPECT_EQ(Oli_Trimmed_Length("ab  "), 2);
  EXPECT_EQ(Oli_Trimmed_Length(" a b"), 4);
  EXPECT_EQ(Oli_Trimmed_Length("   "), 0);
  EXPECT_EQ(Oli_Trimmed_Length(""), 0);
  EXPECT_EQ(Oli_Trimmed_Length(nullptr), 0);
}

}  // namespace
