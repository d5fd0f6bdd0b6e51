/*
 * Checks the DIN 1054:2005 factor record through its public functions: storage, an older structure
 * version, a refused factor, both reports, a restore call and samples of the standard tables.
 * Records come from Standard(), and a test then changes the cells it is interested in. For
 * storage, Written_Record and Read_Record must begin a data file first, because the nested read
 * and write functions take no file and work on the one already begun. The reports get a stream
 * directly, and the tests search the resulting text and its table rows.
 */
#include "geotech/din1054_2005.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "geotech/testing/report_lines.h"
#include "itools/typdata.h"
#include "platform/testing/test_files.h"

namespace din1054_2005_test {

using geotech_testing::Bold_Cells;
using geotech_testing::Count;
using geotech_testing::Table_Rows;
using testing_files::Stream;
using testing_files::Written;

constexpr int kHeadWithoutUnits = 4;  // the reports' tables have no unit line

// Both parts are requested from the init function, so each factor is standard and a test controls
// every deviation itself. The flags decide which groups the reports show.
Teilsicherheiten_DIN1054_2005 Standard(int flags = kDin2005PileFlags) {
  Teilsicherheiten_DIN1054_2005 r{};
  Init_Teilsicherheiten_DIN1054_2005(&r, 1, 1, flags);
  return r;
}

// The ASSERT macros return from the lambda alone; after a failure the caller still gets the bytes
// written so far, and the test goes on with them.
std::string Written_Record(const Teilsicherheiten_DIN1054_2005& r) {
  return Written([&](FILE* f) {
    ASSERT_EQ(Begin_Write_Data(f, 1.0), 0);
    ASSERT_EQ(Write_Teilsicherheiten_DIN1054_2005(&r), 0);
  });
}

// Returns -1 when the data version line cannot be read, which keeps that failure apart from the
// reader's own 0 and 1.
int Read_Record(const std::string& bytes, Teilsicherheiten_DIN1054_2005* r) {
  Stream s(bytes);
  if (Begin_Read_Data(s.f, 1.0) != 0) return -1;
  return Read_Teilsicherheiten_DIN1054_2005(r);
}

TEST(Din1054_2005, WriteAndReadBack) {
  Teilsicherheiten_DIN1054_2005 src = Standard();
  for (int lf = 0; lf < 3; ++lf) {
    // Rows step by 0.01 and load cases by 0.125, so no two actions are equal: row 10 of LF 1 is
    // 1.10, still below 1.125 for row 0 of LF 2. A swapped row or column therefore shows up after
    // reading back.
    for (int i = 0; i < kDin2005ActionRows; ++i) src.actions[i][lf] = 1.0 + 0.01 * i + 0.125 * lf;
    for (int i = 0; i < kDin2005ResistanceRows; ++i) src.resistances[i][lf] = 2.0 + 0.01 * i + 0.125 * lf;
  }
  src.sls[0] = 1.05;
  src.sls[1] = 1.15;
  const std::string bytes = Written_Record(src);
  // Per load case: 11 actions on one line, then 7 resistances, the
  // placeholder 0 and 5 resistances.
  EXPECT_NE(bytes.find(" 1.300000 # Strukturversionsnummer\n 1.050000e+000  1.150000e+000 \n"), std::string::npos)
      << bytes;
  // Resistance rows 6 and 7 of LF 1 are 2.06 and 2.07; the stored 0 between them is the
  // placeholder and belongs to no row.
  EXPECT_NE(bytes.find(" 2.060000e+000  0.000000e+000  2.070000e+000 "), std::string::npos) << bytes;

  // The target starts with other section switches than the source, so the later check can tell
  // whether reading overwrote them.
  Teilsicherheiten_DIN1054_2005 dst = Standard(0x7);
  ASSERT_EQ(Read_Record(bytes, &dst), 0);
  for (int lf = 0; lf < 3; ++lf) {
    // The sources are computed sums, which may differ from the parsed decimal in the last bit,
    // hence the tolerance. The GZ 2 pair comes from literals and is compared exactly.
    for (int i = 0; i < kDin2005ActionRows; ++i) EXPECT_NEAR(dst.actions[i][lf], src.actions[i][lf], 1e-12);
    for (int i = 0; i < kDin2005ResistanceRows; ++i)
      EXPECT_NEAR(dst.resistances[i][lf], src.resistances[i][lf], 1e-12);
  }
  EXPECT_EQ(dst.sls[1], 1.15);
  EXPECT_EQ(dst.Sektionsschalter, 0x7);  // not stored
  EXPECT_EQ(Written_Record(dst), bytes);
}

TEST(Din1054_2005, Version_1_1_TakesStandardValuesForTheFlowRows) {
  // 1.1 lacks action rows 3 and 4 (since 1.2) but holds row 7 (since 1.1).
  std::string block = " 1.0 # Datenversionsnummer\n 1.1 # Strukturversionsnummer\n 1.0 1.0 \n";
  for (int lf = 0; lf < 3; ++lf) {
    // Nine values are the 11 action rows without rows 3 and 4; value index 3 in the text therefore
    // lands in row 5.
    for (int i = 0; i < 9; ++i) block += " 2.5 ";  // rows 0-2, 5-10
    block += "\n";
    // The 0.0 at index 7 must be accepted although a factor of 0 is an error, because it is the
    // placeholder and not a factor.
    for (int i = 0; i < 13; ++i) block += i == 7 ? " 0.0 " : " 1.7 ";  // 7 rows, placeholder, 5 rows
    block += "\n";
  }
  Teilsicherheiten_DIN1054_2005 r = Standard();
  ASSERT_EQ(Read_Record(block, &r), 0);
  const double row3[] = {1.35, 1.30, 1.20};
  const double row4[] = {1.80, 1.60, 1.35};
  for (int lf = 0; lf < 3; ++lf) {
    EXPECT_EQ(r.actions[3][lf], row3[lf]) << lf;
    EXPECT_EQ(r.actions[4][lf], row4[lf]) << lf;
    // Row 7 comes from the document here; the substitute 1.0 applies to structures before 1.1.
    EXPECT_EQ(r.actions[7][lf], 2.5) << lf;
    // A value of 1.7 shows that the placeholder was consumed without being stored as row 7, which
    // would have shifted the rest.
    EXPECT_EQ(r.resistances[7][lf], 1.7) << lf;
  }
}

TEST(Din1054_2005, FactorOfZeroIsAReadError) {
  std::string bytes = Written_Record(Standard());
  // The GZ 2 pair opens the structure.
  const size_t at = bytes.find(" 1.000000e+000  1.000000e+000 \n");
  ASSERT_NE(at, std::string::npos);
  // The replaced text is the 13 characters of 1.000000e+000; starting at at + 1 keeps the
  // separating blank.
  bytes.replace(at + 1, 13, "0.0");
  Teilsicherheiten_DIN1054_2005 r = Standard();
  EXPECT_EQ(Read_Record(bytes, &r), 1);
  // The refused value must not reach the record, so the factor set before reading is still there.
  EXPECT_EQ(r.sls[0], 1.0);
}

TEST(Din1054_2005, StandardReportsAreOneParagraph) {
  const Teilsicherheiten_DIN1054_2005 r = Standard();
  const std::string actions = Written([&](FILE* f) { Print_Einwirkung_DIN1054_2005(f, 2, &r); });
  EXPECT_NE(actions.find("\n Entsprechend [1] Tab.2, inklusive der Berichtigungen 1 bis 4.\n"), std::string::npos)
      << actions;
  // Without a deviation the sentence replaces the table entirely, so its marker must be missing.
  EXPECT_EQ(actions.find("#SHOWTABLE"), std::string::npos);
  const std::string resistances = Written([&](FILE* f) { Print_Widerstand_DIN1054_2005(f, 2, &r); });
  EXPECT_NE(resistances.find("\n Entsprechend [1] Tab.3.\n"), std::string::npos) << resistances;
}

TEST(Din1054_2005, ChangedActionIsBoldInTheShownGroups) {
  Teilsicherheiten_DIN1054_2005 r = Standard();
  // Row 5 is the permanent action of GZ 1B with the standard value 1.35 in LF 1, and GZ 1B is
  // among the pile's shown groups.
  r.actions[5][0] = 1.40;
  EXPECT_EQ(Is_Standard_Einwirkung_DIN1054_2005(&r), 0);
  const std::string out = Written([&](FILE* f) { Print_Einwirkung_DIN1054_2005(f, 2, &r); });
  EXPECT_NE(out.find("Die fettgedruckten Werte entsprechen nicht [1] Tab.2, inkl. Berichtigungen 1 bis 4."),
            std::string::npos);
  const std::vector<std::string> rows = Table_Rows(out, kHeadWithoutUnits);
  // GZ 1B heading and four rows, GZ 2 heading and two lines.
  ASSERT_EQ(rows.size(), 8u) << out;
  // Index 0 is the GZ 1B heading, so index 1 is action row 5, with one of its three load cases
  // changed.
  EXPECT_EQ(Bold_Cells(rows[1]), 1) << rows[1];
  EXPECT_NE(rows[1].find("1.40"), std::string::npos);
  EXPECT_EQ(Count(out, "GZ 1A"), 0);
  Restore_Einwirkung_DIN1054_2005(&r);
  EXPECT_EQ(r.actions[5][0], 1.35);
  EXPECT_EQ(r.Sektionsschalter, kDin2005PileFlags);
}

TEST(Din1054_2005, HiddenResistanceGroups) {
  // Against the 11 rows of the full GZ 1B table, hiding the piles (0x200) removes 4 and hiding the
  // anchors (0x400) removes 3.
  struct Case {
    const char* name;
    int flags;
    size_t rows;
  } cases[] = {
      {"GZ 1B with piles and anchors", 0x2, 11},
      {"piles hidden", 0x202, 7},
      {"anchors hidden", 0x402, 8},
      {"GZ 1C", 0x4, 10},
  };
  for (const Case& c : cases) {
    Teilsicherheiten_DIN1054_2005 r = Standard(c.flags);
    // One deviation from the standard 1.10 is needed to get a table at all. It works for the GZ 1C
    // case too, although row 1 belongs to GZ 1B, because the comparison includes rows that are not
    // shown.
    r.resistances[1][2] = 1.2;
    const std::string out = Written([&](FILE* f) { Print_Widerstand_DIN1054_2005(f, 2, &r); });
    EXPECT_EQ(Table_Rows(out, kHeadWithoutUnits).size(), c.rows) << c.name << "\n" << out;
  }
}

TEST(Din1054_2005, SampleOfPublishedValues) {
  // DIN 1054:2005-01, Tabelle 2 (actions) and Tabelle 3 (resistances),
  // columns LF 1, LF 2, LF 3; only rows whose published values are not in
  // doubt.
  struct Published {
    const char* name;
    // Selects the table that row indexes: true for actions, false for resistances. The same row
    // number means different factors in the two.
    bool action;
    int row;
    double lf1, lf2, lf3;
  } published[] = {
      {"Tab. 2 GZ 1A flow force, favourable ground", true, 3, 1.35, 1.30, 1.20},
      {"Tab. 2 GZ 1A flow force, unfavourable ground", true, 4, 1.80, 1.60, 1.35},
      {"Tab. 2 GZ 1B earth pressure at rest", true, 6, 1.20, 1.10, 1.00},
      {"Tab. 2 GZ 1C permanent", true, 9, 1.00, 1.00, 1.00},
      {"Tab. 2 GZ 1C variable", true, 10, 1.30, 1.20, 1.00},
      {"Tab. 3 GZ 1B passive earth pressure, bearing capacity", false, 0, 1.40, 1.30, 1.20},
      {"Tab. 3 GZ 1B sliding", false, 1, 1.10, 1.10, 1.10},
      {"Tab. 3 GZ 1B pile compression, load test", false, 2, 1.20, 1.20, 1.20},
      {"Tab. 3 GZ 1B pile tension, load test", false, 3, 1.30, 1.30, 1.30},
      {"Tab. 3 GZ 1B piles, empirical values", false, 4, 1.40, 1.40, 1.40},
      {"Tab. 3 GZ 1B steel tendon", false, 5, 1.15, 1.15, 1.15},
      {"Tab. 3 GZ 1B grout body pull-out", false, 6, 1.10, 1.10, 1.10},
      {"Tab. 3 GZ 1C friction tan phi'", false, 7, 1.25, 1.15, 1.10},
  };
  for (const Published& v : published) {
    const double want[] = {v.lf1, v.lf2, v.lf3};
    for (int lf = 0; lf < 3; ++lf) {
      const double got = v.action ? Standard_Einwirkung_DIN1054_2005(v.row, lf) : Standard_Widerstand_DIN1054_2005(v.row, lf);
      EXPECT_DOUBLE_EQ(got, want[lf]) << v.name << " LF " << lf + 1;
    }
  }
  // GZ 1B permanent and variable in LF 1 and LF 2 (LF 3 not sampled).
  EXPECT_EQ(Standard_Einwirkung_DIN1054_2005(5, 0), 1.35);
  EXPECT_EQ(Standard_Einwirkung_DIN1054_2005(5, 1), 1.20);
  EXPECT_EQ(Standard_Einwirkung_DIN1054_2005(8, 0), 1.50);
  EXPECT_EQ(Standard_Einwirkung_DIN1054_2005(8, 1), 1.30);
}

}  // namespace
