/*
 * Checks the 1976 record through the typed data format, through the report and against literal
 * table values. The first two cases start from a record filled with the standard values and change
 * a single factor, so that the effect looked for can come from that cell only.
 */
#include "geotech/din1054_1976.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geotech/testing/report_lines.h"
#include "itools/typdata.h"
#include "platform/testing/test_files.h"

namespace din1054_1976_test {

using geotech_testing::Bold_Cells;
using geotech_testing::Table_Rows;
using testing_files::Stream;
using testing_files::Written;

Sicherheiten_DIN1054_1976 Standard() {
  Sicherheiten_DIN1054_1976 r{};
  Init_Sicherheiten_DIN1054_1976(&r);
  return r;
}

TEST(Din1054_1976, WriteAndReadBack) {
  Sicherheiten_DIN1054_1976 src = Standard();
  // This cell is the last value in the file, and 2.25 does not occur in the standard table. The
  // text search further down can therefore hit no other factor.
  src.factors[8][2] = 2.25;
  const std::string bytes = Written([&](FILE* f) {
    ASSERT_EQ(Begin_Write_Data(f, 1.0), 0);
    ASSERT_EQ(Write_Sicherheiten_DIN1054_1976(&src), 0);
  });
  // LF 1 first: its nine factors open the line.
  EXPECT_NE(bytes.find(" 1.000000 # Strukturversionsnummer\n 2.000000e+000  1.250000e+000 "), std::string::npos)
      << bytes;
  Sicherheiten_DIN1054_1976 dst{};
  Stream s(bytes);
  ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0);
  ASSERT_EQ(Read_Sicherheiten_DIN1054_1976(&dst), 0);
  // Exact comparison works because the factors have at most two decimals and the file keeps six.
  for (int i = 0; i < kDin1976Rows; ++i)
    for (int lf = 0; lf < kDin1976LoadCases; ++lf) EXPECT_EQ(dst.factors[i][lf], src.factors[i][lf]) << i << "/" << lf;

  // A factor of 0 in the document is a read error.
  std::string damaged = bytes;
  // Both texts are 13 characters long, so the layout stays as it was. The 26 factors before the
  // damaged one still read without error.
  damaged.replace(damaged.find("2.250000e+000"), 13, "0.000000e+000");
  Stream d(damaged);
  ASSERT_EQ(Begin_Read_Data(d.f, 1.0), 0);
  EXPECT_EQ(Read_Sicherheiten_DIN1054_1976(&dst), 1);
}

TEST(Din1054_1976, Report) {
  const Sicherheiten_DIN1054_1976 standard = Standard();
  EXPECT_EQ(Written([&](FILE* f) { Print_Sicherheiten_DIN1054_1976(f, 2, &standard); }), "");

  Sicherheiten_DIN1054_1976 r = Standard();
  // One deviating cell out of 27 is enough to bring the whole table of nine rows.
  r.factors[0][0] = 2.5;
  EXPECT_EQ(Is_Standard_Sicherheiten_DIN1054_1976(&r), 0);
  const std::string out = Written([&](FILE* f) { Print_Sicherheiten_DIN1054_1976(f, 2, &r); });
  EXPECT_NE(out.find("Erforderlich Sicherheiten"), std::string::npos);
  EXPECT_NE(out.find("Die fettgedruckten Werte entsprechen nicht dem Standard nach [1]."), std::string::npos) << out;
  const std::vector<std::string> rows = Table_Rows(out, 4);
  ASSERT_EQ(rows.size(), 9u) << out;
  EXPECT_EQ(Bold_Cells(rows[0]), 1) << rows[0];
  EXPECT_NE(rows[0].find("2.50"), std::string::npos);
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(Bold_Cells(rows[i]), 0) << rows[i];
}

TEST(Din1054_1976, SampleOfPublishedValues) {
  // DIN 1054:1976-11: bearing capacity η_p 2.0 / 1.5 / 1.3, sliding
  // η_g 1.5 / 1.35 / 1.2 for the load cases 1, 2, 3.
  const double bearing[] = {2.0, 1.5, 1.3};
  // Literals are used here so that a slip in the table can't confirm itself.
  const double sliding[] = {1.5, 1.35, 1.2};
  for (int lf = 0; lf < 3; ++lf) {
    EXPECT_DOUBLE_EQ(Standard_Sicherheit_DIN1054_1976(0, lf), bearing[lf]) << lf;
    EXPECT_DOUBLE_EQ(Standard_Sicherheit_DIN1054_1976(3, lf), sliding[lf]) << lf;
  }
}

}  // namespace
