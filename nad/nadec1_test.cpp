/*
 * Checks the annex tables from three sides: the shipped sample files, record bodies held in
 * strings, and a definitions file written into a scratch directory. Shapes have to exist before
 * values can arrive, so the tests first read definitions or build tables by hand. Many
 * expectations concern what a call leaves untouched, since reading, resetting and copying work on
 * a set that already holds data.
 */
#include "nad/nadec1.h"

#include <gtest/gtest.h>

#include <string>

#include "nad/testing/nad_testing.h"
#include "platform/testing/test_files.h"

namespace nadec1_test {

using testing_files::Stream;
using testing_files::Written;

TEST(NadEc1, TheShippedSampleTables) {
  nad_testing::Nad_Files files;
  EC1_Tables s;
  EXPECT_EQ(Read_EC1_Table_Definitions(&s), 2);
  ASSERT_NE(s.table[7], nullptr);
  ASSERT_NE(s.table[8], nullptr);
  EXPECT_EQ(s.table[0], nullptr);
  EXPECT_EQ(s.table[7]->columns, 2);
  EXPECT_EQ(s.table[7]->rows, 3);
  Init_EC1_Tables(&s);
  EXPECT_EQ(s.option1, 2);
  EXPECT_EQ(s.option2, 2);
  EXPECT_EQ(s.table[7]->defined, 1);
  // Values lie row by row, so index 5 is row 3, column 2 of this table: (3 - 1) * 2 + 1.
  EXPECT_DOUBLE_EQ(s.table[7]->values[5], 0.8);

  // The variant resets the table it replaces, keeps the other.
  EXPECT_EQ(Apply_EC1_Variant(&s, 1), s.table[8].get());
  EXPECT_EQ(s.variant_selector, 2);
  EXPECT_EQ(s.table[8]->defined, 0);
  EXPECT_FALSE(s.table[8]->description.has_value());
  EXPECT_EQ(s.table[7]->defined, 1);
  // Writing goes by defined, not by whether the slot is filled: table 9 still exists here, yet
  // only table 8 gets a block.
  const std::string written = Written([&s](FILE* f) { Write_EC1_Tables(f, &s); });
  EXPECT_NE(written.find("~TAB8\n"), std::string::npos);
  EXPECT_EQ(written.find("~TAB9\n"), std::string::npos);

  EXPECT_EQ(Load_NAD_EC1_Tables(0, "DIN 1055-(4+5)", &s), 1);
  EXPECT_EQ(*s.table[8]->description, "Musterwerte, DIN 1055-5");
  Free_EC1_Tables(&s);
  for (const auto& t : s.table) EXPECT_EQ(t, nullptr);
}

TEST(NadEc1, RecordBodies) {
  EC1_Tables s;
  s.table[0] = std::make_unique<EC1_Table>();
  s.table[0]->rows = 1;
  s.table[0]->columns = 3;
  s.table[0]->values.assign(3, 9.0);
  struct Case {
    const char* name;
    const char* body;
    int option1, integer0, integer9;
    double v0, v2;
  } cases[] = {
      {"integers of a count of 12", "~TAB99\n 12 0 1 2 3 4 5 6 7 8 9 10 11 12\n 77\n", 2, 1, 10, 9, 9},
      {"no integers of a count of 0", "~TAB99\n 0 0 5\n", 2, 0, 0, 9, 9},
      {"options", "~DATA\n 1 4 5\n", 4, 0, 0, 9, 9},
      {"too few values", "~TAB1\nkurz\n 1.5 2.5\n~DATA\n 1 3 3\n", 3, 0, 0, 1.5, 9},
      {"surplus values", "~TAB1\nlang\n 1 2 3 4\n 5\n", 2, 0, 0, 1, 3},
      {"ends at the next record", "~DATA\n 1 6 6\n#NAD\n~DATA\n 1 7 7\n", 6, 0, 0, 9, 9},
  };
  // The cases share one set and a body changes only what it mentions, so the checked fields are
  // put back first. 9.0 marks a value no body supplied: two numbers for three cells leave the
  // third at 9.
  for (const Case& c : cases) {
    s.option1 = 2;
    for (int& i : s.table_integers) i = 0;
    s.table[0]->values.assign(3, 9.0);
    Stream f(c.body);
    Read_EC1_Record_Body(f.f, &s);
    EXPECT_EQ(s.option1, c.option1) << c.name;
    EXPECT_EQ(s.table_integers[0], c.integer0) << c.name;
    // Of a count of 12 only ten integers have a slot, so slot 9 ends with 10, and 11 and 12 are
    // dropped.
    EXPECT_EQ(s.table_integers[9], c.integer9) << c.name;
    EXPECT_DOUBLE_EQ(s.table[0]->values[0], c.v0) << c.name;
    EXPECT_DOUBLE_EQ(s.table[0]->values[2], c.v2) << c.name;
  }
}

TEST(NadEc1, CompareAndCopy) {
  auto make = [] {
    EC1_Tables s;
    for (int n : {1, 3}) {
      s.table[n - 1] = std::make_unique<EC1_Table>();
      s.table[n - 1]->rows = 2;
      s.table[n - 1]->columns = 1;
      s.table[n - 1]->values = {1.0, 2.0};
      s.table[n - 1]->defined = 1;
    }
    return s;
  };
  EC1_Tables a = make(), b = make();
  b.variant_selector = 2;
  b.table[0]->description = "anders";
  EXPECT_EQ(Compare_EC1_Tables(&a, &b), 0) << "selector and texts do not count";
  b.table[0]->values[1] = 2.0002;
  EXPECT_EQ(Compare_EC1_Tables(&a, &b), 1);
  b.table[2].reset();
  b.table[0]->values[1] = 2.0;
  b.table_integers[4] = 1;
  b.option2 = 1;
  Copy_EC1_Tables(&b, &a);
  EXPECT_EQ(b.table[2], nullptr) << "a slot the destination lacks is skipped";
  EXPECT_EQ(*b.table[0]->description, "benutzerdefiniert, editierbar");
  EXPECT_EQ(b.table_integers[4], 0);
  EXPECT_EQ(b.option2, 0);
  EXPECT_EQ(b.variant_selector, 2);
  // The sets agree although only a has table 3, because a table counts only when both hold it.
  EXPECT_EQ(Compare_EC1_Tables(&a, &b), 0);
}

TEST(NadEc1, DefinitionsOutsideOneToTenDefineNothing) {
  testing_files::ScratchDir data;
  testing_files::EnvGuard env("DATA", data.path().c_str());
  std::filesystem::create_directories(data.File("NAD"));
  testing_files::Write_All(data.File("NAD/WUSL-Tabs.def"),
                           "#TAB11\nT\nU\n0 0 0 0 0 0 0 0 1 1 w\n#TAB0\nT\nU\n0 0 0 0 0 0 0 0 1 1 w\n"
                           "#TAB2\nTitel\nUnter\n1 2 3 4 5 7 7 8 3 2 Wort\n#TAB3\nT\nU\n1 2 x\n");
  EC1_Tables s;
  // Four definitions are begun but one counts: 11 and 0 have no slot, and table 3 breaks off at
  // the x.
  EXPECT_EQ(Read_EC1_Table_Definitions(&s), 1);
  ASSERT_NE(s.table[1], nullptr);
  EXPECT_EQ(s.table[1]->title, "Titel");
  // The fifth and sixth numbers are stored less the first and second: 5 - 1 = 4 and 7 - 2 = 5.
  EXPECT_EQ(s.table[1]->layout_b[0], 4);
  EXPECT_EQ(s.table[1]->layout_b[1], 5);
  EXPECT_EQ(s.table[1]->values.size(), 6u);
  EXPECT_EQ(s.table[1]->word, "Wort");
  EXPECT_NE(s.table[2], nullptr) << "the table begun stays";
  EXPECT_EQ(s.table[10 - 1], nullptr);
}

}  // namespace
