#include "geotech/din1054rep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geotech/testing/report_lines.h"
#include "itools/olinotat.h"
#include "platform/testing/test_files.h"

namespace din1054rep_test {

using geotech_testing::Bold_Cells;
using geotech_testing::Count;
using geotech_testing::Table_Rows;
using testing_files::Written;

// Head lines of the tables: counts, bounds, heading and unit line.
constexpr int kHead = 5;

Teilsicherheiten_DIN1054_2010 Standard(int flags) {
  Teilsicherheiten_DIN1054_2010 r{};
  Init_Teilsicherheiten_DIN1054_2010(&r, 1, 1, flags);
  return r;
}

TEST(Din1054Report, StandardValuesGiveOneLine) {
  const Teilsicherheiten_DIN1054_2010 r = Standard(kDin1054PileFlags);
  const std::string actions = Written([&](FILE* f) { Print_Einwirkung_DIN1054_2010(f, 1, &r); });
  EXPECT_NE(actions.find("Teilsicherheitsbeiwerte auf der Einwirkungsseite"), std::string::npos);
  EXPECT_NE(actions.find("\n Entsprechend [1] Tabelle A 2.1\n"), std::string::npos) << actions;
  EXPECT_EQ(actions.find("#SHOWTABLE"), std::string::npos);
  EXPECT_EQ(actions.find("fettgedruckt"), std::string::npos);

  // The same reference keeps its number; a negative level names the side.
  const std::string resistances = Written([&](FILE* f) { Print_Widerstand_DIN1054_2010(f, -1, &r); });
  EXPECT_NE(resistances.find(" Teilsicherheitsbeiwerte auf der Widerstandsseite entsprechen [1] Tabellen A 2.2 und "
                             "A 2.3\n"),
            std::string::npos)
      << resistances;

  // The 2021 report cites its own edition.
  Teilsicherheiten_DIN1054_2010 r2021{};
  Init_Teilsicherheiten_DIN1054_2021(&r2021, 1, 1, kDin1054PileFlags);
  const std::string later = Written([&](FILE* f) { Print_Einwirkung_DIN1054_2021(f, 1, &r2021); });
  EXPECT_NE(later.find("Entsprechend [2] Tabelle A 2.1"), std::string::npos) << later;
}

TEST(Din1054Report, OneChangedActionOfThePileFlags) {
  // Flags 0x414: the GEO-2 heading and its four rows, the SLS heading and
  // its two lines; only the changed cell is bold.
  Teilsicherheiten_DIN1054_2010 r = Standard(kDin1054PileFlags);
  r.actions[3][1] = 1.25;
  const std::string out = Written([&](FILE* f) { Print_Einwirkung_DIN1054_2010(f, 1, &r); });
  EXPECT_NE(out.find("Die fettgedruckten Werte entsprechen nicht [1] Tabelle A 2.1"), std::string::npos) << out;
  const std::vector<std::string> rows = Table_Rows(out, kHead);
  ASSERT_EQ(rows.size(), 8u) << out;
  int bold = 0;
  for (const std::string& row : rows) bold += Bold_Cells(row);
  EXPECT_EQ(bold, 1);
  EXPECT_EQ(Bold_Cells(rows[1]), 1) << rows[1];
  EXPECT_NE(rows[1].find("1.25"), std::string::npos) << rows[1];
  EXPECT_NE(rows[0].find("---"), std::string::npos) << "heading rows print dashes";
  EXPECT_EQ(rows[5].find("---"), std::string::npos) << "SLS rows print empty cells";
  EXPECT_NE(rows[6].find(" = 1.000 f"), std::string::npos) << rows[6];
}

TEST(Din1054Report, EverySectionAndPullOutRowFits) {
  // GEO-2 and GEO-3 with all six pull-out rows: 19 + 10 = 29 rows, more than
  // a table of 25 rows could hold.
  Teilsicherheiten_DIN1054_2010 r = Standard(0x41C);
  r.resistances[15][3] = 1.30;
  const std::string out = Written([&](FILE* f) { Print_Widerstand_DIN1054_2010(f, 1, &r); });
  const std::vector<std::string> rows = Table_Rows(out, kHead);
  ASSERT_EQ(rows.size(), 29u) << out;
  EXPECT_EQ(Bold_Cells(rows.back()), 1) << rows.back();
  EXPECT_EQ(Count(out, "Herauszieh-Widerst"), 2);
}

TEST(Din1054Report, HiddenRowsStayOut) {
  struct Case {
    const char* name;
    int flags;
    int switch_off;  // row switch counted from 1, 0 for none
    size_t rows;
  } cases[] = {
      {"GEO-2 with piles", 0x414, 0, 19},
      {"GEO-2 without piles", 0x614, 0, 13},
      {"GEO-2, one pull-out row off", 0x414, 23, 18},
  };
  for (const Case& c : cases) {
    Teilsicherheiten_DIN1054_2010 r = Standard(c.flags);
    if (c.switch_off) r.Zeilenschalter[c.switch_off - 1] = 0;
    // Differences in the pile rows alone do not count under 0x200.
    r.resistances[6][0] = 1.3;
    r.resistances[4][0] = 1.5;
    const std::string out = Written([&](FILE* f) { Print_Widerstand_DIN1054_2010(f, 1, &r); });
    EXPECT_EQ(Table_Rows(out, kHead).size(), c.rows) << c.name << "\n" << out;
    EXPECT_EQ(Count(out, "Probebelastung"), c.flags & 0x200 ? 0 : 1) << c.name;
  }
}

}  // namespace
