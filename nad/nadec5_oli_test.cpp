/*
 * Runs the chapter writer into a stream and checks the resulting text for blocks that must be
 * present, absent, repeated or in a certain order. Each test first fixes the application, the rule
 * string or the active annex, since these decide the flags, and then calls Chapter for the whole
 * output as one string. State is global, so it is reset before each test and again between cases
 * inside a test.
 */
#include "nad/nadec5_oli.h"

#include <gtest/gtest.h>

#include <string>

#include "nad/nadactive.h"
#include "nad/nadec5.h"
#include "nad/testing/nad_testing.h"
#include "nad/testing/profile_testing.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace nadec5_oli_test {

using testing_files::Count;

// The stream is written and then read back, so it has to be flushed and rewound in between. The
// character is kept as an int until the EOF test, because a text byte of 0xFF could otherwise be
// taken for the end.
std::string Chapter() {
  testing_files::Stream s;
  Write_NAD_EC5_Oli(s.f);
  std::fflush(s.f);
  std::rewind(s.f);
  std::string out;
  for (int c = std::fgetc(s.f); c != EOF; c = std::fgetc(s.f)) out += static_cast<char>(c);
  return out;
}

const std::string kHead = " Ausgewählte Nachweisparameter des nationalen Anhangs\n";
const std::string kCrack = " Rissfaktor k╬\\cr╬r zur Festlegung";
const std::string kColumns = " Kapitel      Wert                          Bedeutung\n";
const std::string kGermanCrack = " k╬\\cr╬r = 2.0/fv,k   für Nadelholz\n";

// The reset in SetUp drops flags and annex choices left by an earlier test.
class Ec5Chapter : public ::testing::Test {
 protected:
  void SetUp() override { Reset_All_State(); }
  nad_testing::Nad_Files files_;
  nad_testing::Profile_Exec exec_;
};

// Application 74 (German annex, crack-factor rule 2): the head, the chapter
// table and the NA-DE crack factors after it.
TEST_F(Ec5Chapter, ColumnApplicationPrintsTheChapterTable) {
  exec_.Run_As(74, "623");
  ASSERT_EQ(Get_NAD_EC5()->crack_rule, 2);
  const std::string text = Chapter();
  EXPECT_NE(text.find(kHead + " Deutschland\n \n DIN EN 1995-1-1 und DIN EN 1995-1-2 (EC5)\n"), std::string::npos);
  // The table titles are searched together with their "0 1 0" line, because the word
  // Modifikationsbeiwerte also occurs in row 3.1.3 of the chapter table, which is present here.
  for (const char* absent : {"0 1 0\n Materialsicherheitsbeiwerte\n", "0 1 0\n Modifikationsbeiwerte\n", "Torsionsspannungen",
                             "Netto-Enddurchbiegung", "Kippschlankheit"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  // Application 74 leaves only flag 7 set, so the one block comes from the chapter table.
  EXPECT_EQ(Count(text, kCrack), 1);
  const size_t table = text.find(kColumns), crack = text.find(kCrack);
  ASSERT_NE(table, std::string::npos);
  EXPECT_GT(crack, table) << "the crack factors follow the table";
  EXPECT_NE(text.find(kGermanCrack), std::string::npos);
  // γM 1.3 of solid timber (Table 2.3); the NA switches of the German set.
  EXPECT_NE(text.find(" Tab. 2.3     └╬\\M╬r = 1.30                     Vollholz\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" 9.2.4.2      Abminderung der Tragf.        bei hor. Stoß und kurzen Tafeln\n (NA.20)  \n"),
            std::string::npos);
  EXPECT_NE(text.find(" Gipskarton, etc.\n"), std::string::npos);
}

// Recommended values, every rule: the crack-factor block twice, first by the
// rule, then after the table (with a leading blank).
TEST_F(Ec5Chapter, RecommendedValuesWriteTheCrackBlockTwice) {
  Set_Active_NAD(kNadStandard);
  const std::string text = Chapter();
  EXPECT_EQ(Count(text, kCrack), 2);
  // The two searches differ only in the blank before the factor: the flag 5 block has none, the
  // one written after the table has one.
  EXPECT_NE(text.find("0 0 -1 -1 0\nk╬\\cr╬r = 0.67   für Voll- und Brettschichtholz\n"), std::string::npos);
  EXPECT_NE(text.find("0 0 -1 -1 0\n k╬\\cr╬r = 0.67   für Voll- und Brettschichtholz\n"), std::string::npos);
  EXPECT_GT(text.rfind(kCrack), text.find(kColumns));
  EXPECT_EQ(text.find("Gipskarton"), std::string::npos) << "the NA rows belong to the German variant";
  // kmod of solid timber, Table 3.1: permanent 0.60 0.60 0.50.
  EXPECT_NE(text.find(" ständig    0.60  0.60  0.50\n"), std::string::npos);
  EXPECT_NE(text.find(" w╬\\net,fin╬r      l/300    l/150\n"), std::string::npos);
  EXPECT_NE(text.find(" k╬\\shape╬r = 1 + 0.15 h/b, jedoch maximal 2.00\n"), std::string::npos);
}

// The third case sets flag 8 alone, which does not count for the head, so torsion appears without
// it.
TEST_F(Ec5Chapter, BlocksByApplicationAndRuleString) {
  struct Case {
    int application;
    const char* nads;
    bool head, torsion, table;
  } cases[] = {
      {242, "623", true, true, false},
      {220, "623", true, false, false},
      {9, nullptr, false, true, false},  // rule string "000000001"
  };
  for (const Case& c : cases) {
    Reset_All_State();
    exec_.Run_As(c.application, c.nads ? c.nads : nad_testing::Profile_Exec::Rule_String(5, "000000001"));
    const std::string text = Chapter();
    EXPECT_EQ(text.find(kHead) != std::string::npos, c.head) << c.application;
    EXPECT_EQ(text.find("Torsionsspannungen:") != std::string::npos, c.torsion) << c.application;
    EXPECT_EQ(text.find(kColumns) != std::string::npos, c.table) << c.application;
  }
  // Variant 1, rule 2, flag 5 clear: the NA-DE lines follow the table.
  Reset_All_State();
  // Only flag 7 is set, so crack_written stays false and the chapter table has to supply the
  // block.
  exec_.Run_As(10, nad_testing::Profile_Exec::Rule_String(5, "000000010"));
  const std::string text = Chapter();
  EXPECT_EQ(Count(text, kCrack), 1);
  EXPECT_GT(text.find(kGermanCrack), text.find(kColumns));
}

}  // namespace nadec5_oli_test
