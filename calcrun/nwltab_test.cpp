/*
 * Checks the support tables by writing them to a temporary file and comparing the text. The
 * fixture resets the process-wide state, sets two points and a selection and installs callbacks
 * that read them; each test then calls writers directly and reads the file back through Text.
 * Point 0 mixes springs, fixed and free directions, point 1 has no support, and between them they
 * cover which columns and rows appear.
 */
#include "calcrun/nwltab.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/vukstate.h"
#include "tarvextr/actions/extrmat.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/superpos/nwresult.h"

namespace nwltab_test {

struct TestPoint {
  int id;
  double v[9];
};
std::vector<TestPoint> points;
// Shared with Selection_Of, so a test can change a switch after SetUp, as long as it does so
// before the point's table state is set up.
Nwl_Auswahl selection;

int Point_Of(int i, int* id, double values[9]) {
  if (i < 0 || i >= static_cast<int>(points.size())) return 0;
  *id = points[i].id;
  for (int k = 0; k < 9; ++k) values[k] = points[i].v[k];
  return 1;
}
int Selection_Of(int, Nwl_Auswahl* out) {
  *out = selection;
  return 1;
}

// The written text without the detail block key lines.
std::string Text(FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string all, line;
  int c;
  // Reading to the end of the file also leaves the position there, so a test may go on writing
  // afterwards and call Text again for the whole content.
  while ((c = std::fgetc(f)) != EOF) {
    line += static_cast<char>(c);
    if (c == '\n') {
      if (line.rfind("#{", 0) != 0 && line.rfind("#}", 0) != 0) all += line;
      line.clear();
    }
  }
  // A last line without a line break is added unfiltered.
  return all + line;
}

class SupportTables : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first, since it clears the run that is filled below; callbacks a previous test
    // installed are gone as well.
    Reset_All_State();
    points = {
        {-1, {0.0, 0, 0, 5000.0, -1.0, 0.0, 0.0, -1.0, 12.5}},  // spring r, fixed s, free t
        {-2, {11.0, 0, 0, 0, 0, 0, 0, 0, 0}},                   // no support at all
    };
    selection = Lager_Default_Auswahl();
    file = std::tmpfile();
    Nwl_Lager_Run& run = Get_Nwl_Lager_Run();
    run.file = file;
    run.point = Point_Of;
    run.selection = Selection_Of;
  }
  // The fixture owns the file. The run still holds the closed pointer until the next SetUp
  // replaces it.
  void TearDown() override { std::fclose(file); }
  FILE* file = nullptr;
};

TEST_F(SupportTables, PointNamesByLetterAndSupport) {
  char buf[64];
  EXPECT_STREQ(Format_Lager_Point_Name(buf, sizeof buf, 1, 0), "Auflager A bei x = 0.00 m");
  EXPECT_STREQ(Format_Lager_Point_Name(buf, sizeof buf, 2, 1), "Punkt B bei x = 11.00 m");
  // Only two points exist, so index 5 makes the callback return 0 and the buffer must come back
  // empty.
  EXPECT_STREQ(Format_Lager_Point_Name(buf, sizeof buf, 1, 5), "") << "no such point";
  EXPECT_EQ(Lager_Component_Name(5), std::string("┌╬\\t╬r"));
  EXPECT_EQ(Lager_Component_Name(14), nullptr);
}

TEST_F(SupportTables, LagerangabenSpringFixedFree) {
  ASSERT_EQ(Write_Lagerangaben(0), 1);
  // Shows all three outcomes: 5000 and 12.5 print as numbers, -1 as "fest" and 0 as "----".
  EXPECT_EQ(Text(file),
            "\n#SHOWTABLE\n1 0 0\n Lagerangaben\n0 0 -1 -1\n"
            "   r-Verschiebung: C╬\\P,r╬r = 5000.00 kN/m,  s-Verschiebung: fest,  t-Verschiebung: ----\n"
            "   r-Verdrehung: ----,  s-Verdrehung: fest,  t-Verdrehung: C╬\\M,t╬r = 12.50 kNm\n#END_OF_TEXT\n");
  // Bytes, not characters: the format lead byte of the output list.
  EXPECT_NE(Text(file).find("C\xCE\\P,r\xCEr"), std::string::npos);
}

TEST_F(SupportTables, NoLagerangabenWithoutSupportValues) {
  EXPECT_EQ(Write_Lagerangaben(1), 1);
  EXPECT_EQ(Write_Lagerangaben(-1), 1);
  // Not even the heading may appear, neither for the free point nor for -1.
  EXPECT_EQ(Text(file), "");
}

TEST_F(SupportTables, LoadCaseHeadBoundaries) {
  // Columns: numbers from 5.5 (lowered to 5.0), displacements to 53.5,
  // forces to 116.5 (raised to 117.0 before the labels), labels 20 wide.
  struct Row {
    const char* name;
    int flags;
    const char* count_line;
  } rows[] = {
      {"all", 7, "1 1 -1 -1 3 0 0 0 0 0 0 0 2\n 5.00 53.50 117.00\n   Nr "},
      {"no labels", 3, "1 1 -1 -1 2 0 0 0 0 0 0 0 2\n 5.00 53.50\n   Nr "},
      {"forces only", 2, "1 1 -1 -1 1 0 0 0 0 0 0 0 1\n 5.00\n   Nr "},
      {"displacements, labels", 5, "1 1 -1 -1 2 0 0 0 0 0 0 0 1\n 5.00 54.00\n   Nr "},
  };
  // Each count line leaves out the closing edge: without labels 116.5 is not printed, yet it
  // exceeds 107 and gives the final 2, while forces alone close at 68.5 and give 1.
  for (const Row& r : rows) {
    FILE* f = std::tmpfile();
    Nwl_Table_Arg arg{0, r.flags};
    Write_Lastfall_Table_Head(f, &arg);
    const std::string text = Text(f);
    std::fclose(f);
    EXPECT_EQ(text.rfind("\n#SHOWTABLE\n1 0 0\n Lastfallergebnisse\n", 0), 0u) << r.name;
    EXPECT_NE(text.find(r.count_line), std::string::npos) << r.name << ": " << text;
  }
  FILE* f = std::tmpfile();
  Nwl_Table_Arg none{0, 0};
  // No flags is a normal case with result 1, not an error, and writes nothing.
  EXPECT_EQ(Write_Lastfall_Table_Head(f, &none), 1);
  EXPECT_EQ(Text(f), "");
  std::fclose(f);
}

TEST_F(SupportTables, LoadCaseRowSkipsComponentSix) {
  double v[14];
  // Each value names its own index, so the missing 6.25 shows that component 6 was skipped and
  // nothing has shifted. Quarters are exact in binary and print without rounding.
  for (int k = 0; k < 14; ++k) v[k] = k + 0.25;
  Nwl_Table_Arg arg{0, 7};
  Write_Lastfall_Row(file, &arg, 12, "Eigengewicht", v);
  EXPECT_EQ(Text(file),
            "   12 "
            "    0.25    1.25    2.25    3.25    4.25    5.25"
            "     7.25     8.25     9.25    10.25    11.25    12.25    13.25"
            "  Eigengewicht\n");
}

int Two_Cases() { return 2; }
int Case_Values(int j, int, int* number, const char** label, double values[14]) {
  *number = j + 1;
  *label = j == 0 ? "G" : "";
  for (int k = 0; k < 14; ++k) values[k] = 0;
  // A force that would be visible if the free point had force columns.
  values[9] = 100.0 * (j + 1);
  return 1;
}

TEST_F(SupportTables, LoadCaseTableOfAFreePointHasNoForceColumns) {
  Get_Nwl_Lager_Run().lastfall_count = Two_Cases;
  Get_Nwl_Lager_Run().lastfall = Case_Values;
  Write_Lager_Lastfall_Table(1);
  const std::string text = Text(file);
  EXPECT_EQ(text.find("AP"), std::string::npos) << text;
  EXPECT_NE(text.find("\n    1     0.00    0.00    0.00    0.00    0.00    0.00  G\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n    2     0.00    0.00    0.00    0.00    0.00    0.00\n"), std::string::npos) << text;
}

TEST_F(SupportTables, NoLoadCaseTableWithoutLoadCases) {
  Write_Lager_Lastfall_Table(0);
  EXPECT_EQ(Text(file), "");
}

TEST_F(SupportTables, CombinationTableStateAndHead) {
  selection.s[8] = 1;  // origin labels wanted
  // The label flag needs this switch and the point's own selection switch together; either one
  // alone leaves flags at 3.
  Set_Nachweis_Origin_Switch(1);
  const Nwl_Table_State& s = Setup_Lager_Table_State(0);
  EXPECT_EQ(s.flags, 7);
  EXPECT_EQ(s.first_width, 129 - 121);
  EXPECT_EQ(s.continuation_width, 117);
  EXPECT_EQ(s.end, 131);
  Nachweis nw;
  nw.head.number = 3;
  char name[] = "Tragfähigkeit";
  nw.head.name = name;
  Write_Kombination_Table_Head(file, &nw, &s);
  // The name is a local array, so it is taken out again before nw is destroyed.
  nw.head.name = nullptr;
  EXPECT_EQ(Text(file).rfind("\n#SHOWTABLE\n1 2 0\n Nachweis 3:  Tragfähigkeit\n \n"
                             " ╬b╬_Ergebnisse der Lastkombinationen╬r\n"
                             "1 1 -1 -1 3 0 0 0 0 0 0 0 2\n 9.50 58.00 121.50\n   ╬bTyp╬r    ",
                             0),
            0u)
      << Text(file);
  // The free point: no forces, its end column that of the displacements.
  const Nwl_Table_State& free = Setup_Lager_Table_State(1);
  EXPECT_EQ(free.flags, 5);
  EXPECT_EQ(free.first_width, 129 - 58);
}

TEST_F(SupportTables, CombinationRowColumnMarks) {
  const Nwl_Table_State& s = Setup_Lager_Table_State(0);
  double v[14] = {};
  v[9] = -250.0;
  // AP_Z of a table with displacements: c = 57 + 9 * 2 = 75, w = 9.
  ASSERT_EQ(Write_Kombination_Row(file, &s, 9, 0, v, nullptr), 1);
  EXPECT_EQ(Text(file).rfind("  ╬{U75.7 84.3}min AP╬\\Z╬r "
                             "    0.00    0.00    0.00    0.00    0.00    0.00"
                             "     0.00     0.00  -250.00     0.00",
                             0),
            0u)
      << Text(file);
  // 6 lies inside 0..13, so it does not fall back to the dash row but is refused with 0.
  EXPECT_EQ(Write_Kombination_Row(file, &s, 6, 1, v, nullptr), 0) << "component 6 has no column";
}

TEST_F(SupportTables, ExtremesLeaveOutFixedAndUnsupportedDirections) {
  // One point, 14 components: MIN block then MAX block of 14 x 14.
  std::vector<double> data(2 * 14 * 14, 1.0);
  ExtremalMatrix env{data.data(), 1, 14, 2 * 14 * 14, 0, 14 * 14};
  // All entries are equal because only the presence of rows is tested. The null origins are
  // harmless here, since labels are off by default.
  Write_Lager_Kombination_Extremes(0, &env, nullptr, nullptr);
  const std::string text = Text(file);
  EXPECT_EQ(text.rfind(" ╬{╬R0xf00} ╬bExtremierung der Lastkombinationen╬r\n", 0), 0u);
  // The leading space keeps a name from matching inside a longer one: the tail of each AM name
  // would otherwise count as an M name.
  auto rows_of = [&](const char* name) {
    int n = 0;
    for (size_t p = text.find(std::string(" ") + name); p != std::string::npos;
         p = text.find(std::string(" ") + name, p + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(rows_of("u╬\\X╬r"), 2) << "spring: MAX and MIN";
  EXPECT_EQ(rows_of("u╬\\Y╬r"), 0) << "fixed direction";
  EXPECT_EQ(rows_of("u╬\\Z╬r"), 2) << "free direction";
  // A reaction has rows where its own direction is supported.
  EXPECT_EQ(rows_of("AP╬\\X╬r"), 2) << "spring in r";
  EXPECT_EQ(rows_of("AP╬\\Y╬r"), 2) << "fixed in s";
  EXPECT_EQ(rows_of("AP╬\\Z╬r"), 0) << "no support value in t";
  EXPECT_EQ(rows_of("AM╬\\X╬r"), 0) << "free rotation about r";
  EXPECT_EQ(rows_of("AM╬\\Y╬r"), 2) << "fixed rotation about s";
  EXPECT_EQ(rows_of("AM╬\\Z╬r"), 2);
  EXPECT_EQ(rows_of("M╬\\Â╬r"), 2);
  EXPECT_EQ(rows_of("Ê"), 0);
}

TEST_F(SupportTables, CombinationHeadingOncePerCombinationAndPoint) {
  Nachweis nw;
  Lastkollektiv lk;
  lk.verification = &nw;
  lk.head.number = 4;
  double v[14] = {};
  Begin_Lager_Kombination_Table(0, nullptr, &nw);
  std::string head = Text(file);
  Lager_Kombination_Row(0, v, &lk, nullptr);
  Lager_Kombination_Row(0, v, &lk, nullptr);
  // The file still contains the head, so its length is cut off to leave just the rows.
  const std::string rows = Text(file).substr(head.size());
  EXPECT_EQ(rows.find(" ╬{╬R0xf00} ╬bLastkollektiv 4╬r\n   ----   "), 0u) << rows;
  // Starts behind the beginning of the first heading, so any hit would be a second one.
  EXPECT_EQ(rows.find("Lastkollektiv", 20), std::string::npos) << "heading written once";
}

}  // namespace
