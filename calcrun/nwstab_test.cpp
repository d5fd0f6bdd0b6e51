/*
 * Checks the text that the list writers produce for one axis point: names, table heads, rows,
 * headings and the timber texts. The fixture puts a temporary file and a one-point callback into
 * the global run record; most tests then call a writer and compare what Text reads back from that
 * file. The run record is shared state, so a test that changes the file has to enter the new one
 * there before the next writer call.
 */
#include "calcrun/nwstab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "Wendrat/holznachweis.h"
#include "Wendrat/testing/holz_abschnitt.h"
#include "pfahl1/pfahl.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "platform/vukstate.h"

namespace nwstab_test {

// A plain global outside the state reset, so SetUp puts it back to 5.0 itself.
double point_x = 5.0;
// Only index 0 exists; for another index the callback returns 0 and leaves id and x untouched.
int One_Point(int i, int* id, double* x) {
  if (i != 0) return 0;
  *id = 1;
  *x = point_x;
  return 1;
}

// Returns the whole file from its start, not just what was added since the last call. Reading runs
// to the end of the file, so a writer may append afterwards without a seek.
std::string Text(FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string all, line;
  // An int, since EOF must stay distinct from every byte value.
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    line += static_cast<char>(c);
    if (c == '\n') {
      // Marker lines are dropped once their newline is read, so expected texts leave them out; an
      // unfinished last line is kept as it is.
      if (line.rfind("#{", 0) != 0 && line.rfind("#}", 0) != 0) all += line;
      line.clear();
    }
  }
  return all + line;
}

class SectionTables : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first so that it cannot undo the run fields set below.
    Reset_All_State();
    point_x = 5.0;
    file = std::tmpfile();
    Get_Nws_Achs_Run().file = file;
    Get_Nws_Achs_Run().point = One_Point;
  }
  // Closes whatever file holds at the end, so a test that replaces it must close the old stream
  // and leave an open one.
  void TearDown() override { std::fclose(file); }
  FILE* file = nullptr;
};

TEST_F(SectionTables, PointNameGivesLevelAndAxisPositionOfAnInclinedPile) {
  PfahlDaten* pile = Current_Pfahl();
  struct Row {
    const char* name;
    double foot[3];
    const char* expected;
  } rows[] = {
      {"vertical", {0, 0, 10}, "Detailnachweispunkt bei z = 5.00 m"},
      // 30 degrees from the vertical: z = 5 cos 30 = 4.330.
      {"inclined", {10 * 0.5, 0, 10 * std::sqrt(3.0) / 2}, "Detailnachweispunkt bei z = 4.33 bzw. s = 5.00 m"},
  };
  for (const Row& r : rows) {
    // With the head at the origin the foot alone gives the direction; both piles are 10 m long, so
    // x = 5 is halfway down.
    for (int k = 0; k < 3; ++k) {
      pile->head[k] = 0;
      pile->foot[k] = r.foot[k];
    }
    char buf[80];
    EXPECT_STREQ(Format_Detail_Point_Name(buf, sizeof buf, 0), r.expected) << r.name;
  }
}

TEST_F(SectionTables, BimomentColumnOnlyWithWarpingTorsion) {
  struct Row {
    const char* name;
    int option;
    // Six force columns of 9 make 54; the bimoment column adds 9 more, 63.
    int end;
    const char* boundaries;
  } rows[] = {
      {"plain", 0, 57 + 54, "1 1 -1 -1 2 0 0 0 0 0 0 0 2\n 8.50 57.00\n"},
      {"warping", kOption_Woelbkraft, 57 + 63, "1 1 -1 -1 2 0 0 0 0 0 0 0 2\n 8.50 57.00\n"},
  };
  for (const Row& r : rows) {
    // Clears the option word of the previous row, so file and point have to be entered again.
    Reset_All_State();
    FILE* f = std::tmpfile();
    Get_Nws_Achs_Run().file = f;
    Get_Nws_Achs_Run().point = One_Point;
    Get_Nws_Achs_Run().option_word = r.option;
    const Nwl_Table_State& s = Setup_Achs_Table_State(0);
    EXPECT_EQ(s.flags, 3) << r.name << ": origin switch off, no labels";
    EXPECT_EQ(s.end, r.end) << r.name;
    Write_Achs_Kombination_Table_Head(f, nullptr, &s);
    Nwl_Table_Arg arg{0, 3};
    Write_Achs_Lastfall_Table_Head(f, &arg);
    double v[42] = {};
    v[13] = 1.5;
    Write_Achs_Lastfall_Row(f, &arg, 1, nullptr, v);
    const std::string text = Text(f);
    std::fclose(f);
    EXPECT_NE(text.find(r.boundaries), std::string::npos) << r.name << text;
    EXPECT_EQ(text.find("ð") != std::string::npos, r.option != 0) << r.name;
    // The newline in the pattern pins the value to the last column, with three decimals.
    EXPECT_EQ(text.find("    1.500\n") != std::string::npos, r.option != 0) << r.name << ": component 13";
    // f is closed by now, so this row goes to the fixture's file; only the return value matters.
    EXPECT_EQ(Write_Achs_Kombination_Row(file, &s, 13, 1, 0, v, nullptr), r.option ? 1 : 0) << r.name;
  }
}

TEST_F(SectionTables, LoadCaseRowPrecisionPerForce) {
  double v[42] = {};
  // One value for all six forces, so the columns differ only by their format: 1.2, 1.23 or 1.235.
  for (int k = 7; k <= 12; ++k) v[k] = 1.23456;
  Nwl_Table_Arg arg{0, 2};
  Write_Achs_Lastfall_Row(file, &arg, 3, "x", v);
  EXPECT_EQ(Text(file), "    3       1.2     1.23     1.23    1.235     1.23     1.23\n");
}

TEST_F(SectionTables, SummaryOpensWithFlagsExceptForExcludedKinds) {
  // The excluded kind goes first: the file is still empty after it, so the second comparison sees
  // kind 31 alone.
  Begin_Nachweis_Zusammenfassung(0, 452);
  EXPECT_EQ(Text(file), "");
  Begin_Nachweis_Zusammenfassung(0, 31);
  EXPECT_EQ(Text(file),
            "#SETFLAGS\n 256\n\n"
            "\n#SHOWTABLE\n0 1 1\n ╬b╬_Nachweis der Lastkombinationen╬r\n \n0 0 -1 -1\n");
}

TEST_F(SectionTables, CombinationHeadingNamesTheGroup) {
  Nachweis nw;
  LastkollektivGruppe group;
  group.head.number = 2;
  Lastkollektiv lk;
  lk.verification = &nw;
  lk.group = &group;
  lk.head.number = 7;
  double v[42] = {};
  Achs_Kombination_Row(0, v, &lk, nullptr);
  // A search limited to position 0 compares the beginning only; the rest of the row stays open.
  EXPECT_EQ(Text(file).rfind(" ╬{╬R0xf00} ╬bLastkollektivgruppe 2 Lastkollektiv 7╬r\n   ----  ", 0), 0u)
      << Text(file);
}

int Module_Parameters(FILE* f, int, void*, Nachweis*, int, int) {
  std::fputs("  module\n", f);
  return 1;
}
// Writes nothing and returns 0; the laws of kind 37 are expected all the same.
int No_Module_Parameters(FILE*, int, void*, Nachweis*, int, int) { return 0; }

// The heading of a verification carries its calculation parameters by kind:
// a concrete kind the design driver's text of the verification, then those
// of the laws with the record's material factors (γc, γs of the persistent
// situation after the two factors of the internal forces); a geotechnical
// kind none.
TEST_F(SectionTables, HeadingParametersByKind) {
  // Places 2 and 3 give the printed 1.50 and 1.15; the next pair, 1.3 and 1.0, would show up as a
  // wrong choice.
  double factors[10] = {1.0, 1.0, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};
  NachweisDaten data{};
  data.n = 10;
  data.values = factors;
  Nachweis nw;
  nw.head.name = const_cast<char*>("Knicksicherheit");
  struct Row {
    const char* name;
    int kind;
    int (*module)(FILE*, int, void*, Nachweis*, int, int);
    const char* body;
  } rows[] = {
      {"the design driver's text, then the laws of kind 37", 37, &Module_Parameters,
       "  module\n"
       "   Spannungsdehnungslinienparameter für die ständige/vorübergehende Bemessungssituation:\n"
       "   Materialsicherheitsbeiwerte:  └╬\\c╬r = 1.50,  └╬\\s╬r = 1.15\n"},
      {"laws of kind 37", 37, &No_Module_Parameters,
       "   Spannungsdehnungslinienparameter für die ständige/vorübergehende Bemessungssituation:\n"
       "   Materialsicherheitsbeiwerte:  └╬\\c╬r = 1.50,  └╬\\s╬r = 1.15\n"},
      {"steel", 212, &Module_Parameters, "  module\n"},
      {"geotechnical", 452, &Module_Parameters, ""},
  };
  for (const Row& r : rows) {
    // A new file per row, as Text would otherwise return the earlier headings too.
    std::fclose(file);
    file = std::tmpfile();
    Get_Nws_Achs_Run().file = file;
    Get_Nws_Achs_Run().parameter_text = r.module;
    Write_Nachweis_Heading(0, r.kind, &data, &nw, 0, 0);
    EXPECT_EQ(Text(file), std::string("\n#SHOWTABLE\n1 0 0\n Knicksicherheit\n0 0 -1 -1\n") + r.body + "#END_OF_TEXT\n")
        << r.name;
  }
}

TEST_F(SectionTables, TimberPointWritesItsSectionAndVerificationTexts) {
  // A C24 rectangle 10/20 cm checked by DIN 1052:2008.
  holz_testing::Abschnitt& a = holz_testing::Installiere_Abschnitt();
  holz_testing::Rechteck(&a, 10, 20);
  holz_testing::C24_2008(&a);
  // The timber texts go to the library's own output file, so it must be the run's file for both to
  // land in one text; it is unset again before TearDown closes the stream.
  Set_Holz_Ausgabedateien(file, nullptr);
  NachweisDaten data{};
  Nachweis nw;
  nw.head.name = const_cast<char*>("Holz");
  Write_Nachweis_Heading(0, 121, &data, &nw, 0, 0);
  Write_Querschnittsbeschreibung(0);
  Set_Holz_Ausgabedateien(nullptr, nullptr);
  const std::string t = Text(file);
  EXPECT_NE(t.find(" Holz\n0 0 -1 -1\n   Nachweis der Tragfähigkeit\n"), std::string::npos) << t;
  EXPECT_NE(t.find("Querschnittsbeschreibung\n0 0 -1 -1\n   Material:  Holz "), std::string::npos) << t;
  EXPECT_NE(t.find("   Rechteck:  b = 10.0 cm,  d = 20.0 cm\n"), std::string::npos) << t;
  // The search starts at the section description, behind the heading's own copy of the phrase, so
  // a hit would mean a second one.
  EXPECT_EQ(t.find("Nachweis der Tragfähigkeit", t.find("Querschnittsbeschreibung")), std::string::npos)
      << "the section text comes once, after the heading";
}

}  // namespace
