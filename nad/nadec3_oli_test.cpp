/*
 * Checks the steel chapter by writing it to a stream and searching the text for rows, counts and
 * order. The fixture resets the program state before each test; a test then picks the rules by a
 * rule string, by an application number or by leaving the reset state as it is. Chapter produces
 * the whole text anew at each call, so a test can change the profile or the active set and compare
 * again.
 */
#include "nad/nadec3_oli.h"

#include <gtest/gtest.h>

#include <string>

#include "nad/nadactive.h"
#include "nad/nadec3.h"
#include "nad/testing/nad_testing.h"
#include "nad/testing/profile_testing.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace nadec3_oli_test {

std::string Chapter() {
  testing_files::Stream s;
  Write_NAD_EC3_Oli(s.f);
  // C requires a flush or a repositioning between writing and reading the same stream.
  std::fflush(s.f);
  std::rewind(s.f);
  std::string out;
  for (int c = std::fgetc(s.f); c != EOF; c = std::fgetc(s.f)) out += static_cast<char>(c);
  return out;
}

// Each table head writes this line once, so its count is the number of tables printed.
const std::string kColumns = " Kapitel      Wert                          Bedeutung\n";

class Ec3Chapter : public ::testing::Test {
 protected:
  // Runs after the two members are constructed and before the test body.
  void SetUp() override { Reset_All_State(); }
  nad_testing::Nad_Files files_;
  nad_testing::Profile_Exec exec_;
};

TEST_F(Ec3Chapter, NoRulesLeaveTheHeadAndAnEmptyTable) {
  exec_.Run_As(5, nad_testing::Profile_Exec::Rule_String(3, "0000000000"));
  const std::string text = Chapter();
  EXPECT_NE(text.find(" Ausgewählte Bemessungsparameter des nationalen Anhangs\n Deutschland\n"), std::string::npos);
  // With ten zeros only the EN 1993-1-1 writer still prints a head; the other writers return
  // before theirs.
  EXPECT_EQ(testing_files::Count(text, kColumns), 1) << text;
  EXPECT_NE(text.find(kColumns + "#END_OF_TEXT\n"), std::string::npos) << "the column head only";
  EXPECT_NE(text.find(", NA Deutschland\n"), std::string::npos);

  // Partial factors and connections without flag 2: the EN 1993-1-8 table
  // (the sheet needs flag 2 for its section).
  Reset_All_State();
  // Sets flags 0 and 3. With flag 2 clear, the 6.1(1) row also names the design situation.
  exec_.Run_As(6, nad_testing::Profile_Exec::Rule_String(3, "1001"));
  const std::string connections = Chapter();
  EXPECT_NE(connections.find(" 2.2(2)                                     Teilsicherheitsbeiwerte für Anschlüsse\n"),
            std::string::npos);
  EXPECT_NE(connections.find(" 6.1(1)       ständige/vorüberg. Situation"), std::string::npos);
}

// Application 151: the German annex's γM0 1.00, γM1 1.10, γM2 1.25 and the
// accidental γM2 1.15 (DIN EN 1993-1-1/NA), lateral-torsional buckling with
// λLT,0 0.4 and β 0.75 (6.3.2.3(1)); no connections table.
TEST_F(Ec3Chapter, SteelFramesApplication) {
  exec_.Run_As(151, "623");
  const std::string text = Chapter();
  EXPECT_NE(text.find(" 6.1(1)       ständige/vorüberg. Situation  Teilsicherheitsbeiwerte für Baustahl\n"
                      "              └╬\\M0╬r     = 1.00                Querschnittsversagen"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("└╬\\M1╬r     = 1.10 "), std::string::npos);
  EXPECT_NE(text.find("              außergewöhnliche Situation    Teilsicherheitsbeiwerte für Baustahl\n"),
            std::string::npos);
  // The value identifies the row: 1.15 is the accidental γM2, as the permanent one is 1.25.
  EXPECT_NE(text.find("└╬\\M2╬r     = 1.15                Bruchversagen infolge Zug"), std::string::npos);
  EXPECT_EQ(text.find("bzw. Beanspruchbarkeit"), std::string::npos) << "flag 2 clear";
  EXPECT_NE(text.find(" 6.3.2.3(1)   ┼╬\\LT,0╬r = 0.40  "), std::string::npos);
  EXPECT_NE(text.find("              ╗ = 0.75 "), std::string::npos);
  EXPECT_NE(text.find(" 6.3.2.3(2)   Beiwert k╬\\c╬r aus Tabelle 6.6 "), std::string::npos);
  EXPECT_EQ(text.find(" 2.2(2) "), std::string::npos) << "no EN 1993-1-8 table";
  EXPECT_EQ(testing_files::Count(text, kColumns), 1);

  // Changes the active set in place; the next Chapter call reads it again. kc_from_table is left
  // alone, which shows that a given f wins over it.
  Get_NAD_EC3()->ec3_1.f_given = 1;
  Get_NAD_EC3()->ec3_1.f_value = 0.95;
  const std::string f = Chapter();
  EXPECT_NE(f.find(" 6.3.2.3(2)   Faktor f = 0.95 "), std::string::npos);
  EXPECT_EQ(f.find("k╬\\c╬r"), std::string::npos) << "no kc line with f given";
}

// Every rule: the five tables with the EN 1993-1-2 table after the first.
TEST_F(Ec3Chapter, EveryRuleGivesEveryTable) {
  const std::string text = Chapter();
  // Five writers give six tables, because the first also prints the fire table.
  EXPECT_EQ(testing_files::Count(text, kColumns), 6);
  const char* in_order[] = {" 6.1(1)    ", " 2.3(1)       Brandfall", " 2.2(2)  ", " 3.3(1)       Anmerkung 3 ",
                            " 3(7)   ", " 7.5(1)       └╬\\M,ser╬r  = 1.00 "};
  size_t at = 0;
  for (const char* row : in_order) {
    // Each search starts at the previous hit, so the rows must come in this order. A miss ends the
    // test, since npos is no useful start for the next search.
    const size_t next = text.find(row, at);
    ASSERT_NE(next, std::string::npos) << row;
    at = next;
  }
  EXPECT_NE(text.find("└╬\\M3,ser╬r = 1.10 "), std::string::npos) << "the label fills its 11 bytes";
}

}  // namespace nadec3_oli_test
