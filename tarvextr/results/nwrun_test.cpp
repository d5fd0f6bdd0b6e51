#include "tarvextr/results/nwrun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukpath.h"
#include "platform/transcript.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/apphooks.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/nwdp.h"
#include "tarvextr/superpos/nwerror.h"
#include "tarvextr/results/nwpoints.h"
#include "tarvextr/superpos/nwresult.h"
#include "tarvextr/results/pvw.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/testing/einw_testing.h"
#include "tarvextr/testing/nw_testing.h"
#include "tarvextr/testing/run_testing.h"
#include "tarvextr/results/xtrfile.h"

namespace nwrun_test {

using testing_files::Read_All;
using testing_files::ScratchDir;

using run_testing::Driver;

// Value lists by kind code: MAX and MIN of component 0.
const PvwValueSel kMaxMin[2] = {{3, 0}, {2, 0}};
void Max_Min_List(int, int, int* count, const PvwValueSel** list) {
  *count = 2;
  *list = kMaxMin;
}

TEST(NachweisRun, ExtremeSetAtTwoPointsWritesItsRowsAndTree) {
  Driver d;
  // G = 10 (1.35), Q1 = 4 and Q2 = 6 (1.5, 0.7 accompanying):
  // MAX 1.35*10 + 0.7*1.5*4 + 1.5*6 = 26.7, MIN 10.
  Einwirkung* g = d.c.Action(0, kKlasseStaendig, 1);
  Einwirkung* q1 = d.c.Action(1, kKlasseVeraenderlich, 2);
  Einwirkung* q2 = d.c.Action(1, kKlasseVeraenderlich, 3);
  d.by_number = {{1, {10.0, 10.0}}, {2, {4.0, 4.0}}, {3, {6.0, 6.0}}};
  Nachweis* v = d.Verification(1, "B");
  Extremierung* set = Create_Extremierung_In(v, kLastkollektiv_Lastfall, 4, 4, "Ex");
  Add_Extremierung_Entry(set, 2, d.c.Case(g, 1, 1), 1.35, 1.0, 1.0, 1.0);
  Add_Extremierung_Entry(set, 2, d.c.Case(q1, 1, 2), 1.5, 0.0, 0.7, 1.0);
  Add_Extremierung_Entry(set, 2, d.c.Case(q2, 1, 3), 1.5, 0.0, 0.7, 1.0);
  d.members = {-1, -1};
  Get_App_Hooks().Point_Value_Names = Max_Min_List;
  const int previous = Set_Pvw_Row_Flags(0);
  EXPECT_EQ(previous, 6);
  ASSERT_EQ(d.Run(), 1);
  EXPECT_EQ(d.File("X000.PVW"),
            "DIZODOZO 200\n«4»\n«Ex»\n« »\n 2.67000e+001 1.00000e+001\n 2.67000e+001 1.00000e+001\n");
  const std::string tree = d.File("A000.PVW");
  EXPECT_NE(tree.find("1\n0 «Extremierung»\n0 «X000.PVW»\n-1\n"), std::string::npos) << tree;
}

// Verification 1 "B" with the collectives 1 and 2, whose result tree the
// phase operations write.
struct Two_Collectives {
  Driver d;
  Nachweis* v = d.Verification(1, "B");
  NachweisDaten* data = Get_Nachweis_Data(v);
  Lastkollektiv* k1 = Create_Lastkollektiv_In(v, kLastkollektiv_Lastfall, 1, 11, nullptr);
  Lastkollektiv* k2 = Create_Lastkollektiv_In(v, kLastkollektiv_Lastfall, 2, 12, nullptr);

  void Write_Tree() {
    ASSERT_EQ(Pvw_Init_Nachweis(data, v, nullptr, -1), 1);
    ASSERT_EQ(Pvw_Exit_Lastkollektiv(data, v, k1, nullptr, nullptr, -1), 1);
    ASSERT_EQ(Pvw_Exit_Lastkollektiv(data, v, k2, nullptr, nullptr, -1), 1);
    ASSERT_EQ(Pvw_Exit_Nachweis(data, v, nullptr, nullptr, -1), 1);
  }
};

TEST(NachweisRun, TreeOfTwoCollectives) {
  Two_Collectives t;
  Driver& d = t.d;
  t.Write_Tree();
  EXPECT_EQ(d.File("A000.PVW"),
            "DIZODOZO 200\n0\n1 «Nachweis 1» «B»\n1\n0 «Lastkollektiv»\n0 «N000.PVW»\n0 «N001.PVW»\n-1\n"
            "1\n0 «Zusammenfassung Nachweis»\n0 «T000.PVW»\n-1\n-1\n");
  EXPECT_EQ(d.File("N001.PVW"), "DIZODOZO 200\n«2»\n« »\n« »\n");
  EXPECT_EQ(d.File("T000.PVW"), "DIZODOZO 200\n«0»\n«Zusammenfassung»\n« »\n");
}

// The collectives' text blocks: each file takes the lines of every block
// with its collective's number, without the markers; a negative number
// takes none.
TEST(NachweisRun, CollectiveFilesTakeTheirTextBlocks) {
  Two_Collectives t;
  FILE* texts = std::tmpfile();
  ASSERT_NE(texts, nullptr);
  std::fputs("#{0000001001\n a 1\n0\n#}0000001001\n#{0000001002\n b\n#}0000001002\n"
             "#{0000001001\n c 3\n#}0000001001\n",
             texts);
  Set_Pvw_Lastkollektiv_Texts(texts);
  Get_App_Hooks().Lastkollektiv_Block_Number = [](Lastkollektiv* k) {
    return k->head.number == 1 ? 1001 : -1002;
  };
  t.Write_Tree();
  Set_Pvw_Lastkollektiv_Texts(nullptr);
  std::fclose(texts);
  EXPECT_EQ(t.d.File("N000.PVW"), "DIZODOZO 200\n«1»\n« »\n« »\n a 1\n0\n c 3\n");
  EXPECT_EQ(t.d.File("N001.PVW"), "DIZODOZO 200\n«2»\n« »\n« »\n");
}

// The boxes that named a list not written, by the file they named.
std::vector<std::string> Lists_Not_Written() {
  std::vector<std::string> named;
  for (const Shown_Message_Box& b : Shown_Message_Boxes())
    if (b.lines.size() == 2 && b.lines[0] == "Die Druckliste wurde nicht geschrieben:") named.push_back(b.lines[1]);
  return named;
}

// A full disk cuts the collectives' files short: each is removed and left
// out of the tree, the first of a run is named in a box, and the end's
// status says output was lost.
TEST(NachweisRun, ResultTreeFilesCutShortAreRemovedAndLeftOutOfTheTree) {
  Two_Collectives t;
  Vuk_Set_File_Fault({"K1N00", 0});
  t.Write_Tree();
  EXPECT_EQ(t.d.File("A000.PVW"),
            "DIZODOZO 200\n0\n1 «Nachweis 1» «B»\n"
            "1\n0 «Zusammenfassung Nachweis»\n0 «T000.PVW»\n-1\n-1\n");
  EXPECT_FALSE(Component_File_Exists("N000.PVW"));
  EXPECT_FALSE(Component_File_Exists("N001.PVW"));
  const std::string n000 = Component_File_Name("N000.PVW");
  EXPECT_EQ(Lists_Not_Written(), std::vector<std::string>{n000 + ": kein Platz mehr auf dem Datenträger"});
  EXPECT_TRUE(Vuk_Output_Lost());
  // The next run names its first cut file again.
  Reset_Pvw_Output(1);
  t.Write_Tree();
  Vuk_Set_File_Fault({});
  EXPECT_EQ(Lists_Not_Written().size(), 2u);
}

TEST(NachweisRun, FileNamesCountInBase36) {
  const std::pair<int, const char*> cases[] = {
      {0, "N000.PVW"}, {35, "N00Z.PVW"}, {36, "N010.PVW"}, {46655, "NZZZ.PVW"}, {46656, "N_46656.PVW"}};
  for (const auto& [counter, name] : cases) {
    char out[24];
    Format_Pvw_Name('N', counter, out);
    EXPECT_STREQ(out, name) << counter;
  }
}

// Twelve values, the third left out: row flags 6 at the third point of a
// run whose first point takes two rows (member 5) and the second one.
TEST(NachweisRun, CollectiveRowsBreakAfterTenValues) {
  Driver d;
  d.members = {5, -5, -5};
  d.n_lf = d.source.n_lf = 12;
  Nachweis* v = d.Verification(1);
  NachweisDaten* data = Get_Nachweis_Data(v);
  Lastkollektiv* k = Create_Lastkollektiv_In(v, kLastkollektiv_Lastfall, 1, 11, nullptr);
  d.Run();
  Select_Point_Window(2, 1);
  d.kind.n_pnt = 1;
  Nw_Result* r = Create_Lastkollektiv_Result(v, -1);
  ASSERT_NE(r, nullptr);
  const ResultMatrix rows = Nw_Result_Rows(r);
  double* row = Get_Result_Row(&rows, 0);
  const double values[12] = {2e30, -3e31, 7.0, -5e-31, 4, 5, 6, 7, 8, 9, 10, 11};
  std::copy(values, values + 12, row);
  static PvwValueSel list[12];
  for (int i = 0; i < 12; ++i) list[i] = {0, i == 2 ? -1 : i};
  Get_App_Hooks().Point_Value_Names = [](int, int, int* count, const PvwValueSel** l) {
    *count = 12;
    *l = list;
  };
  struct Case {
    int flags;
    const char* rows;
  };
  const Case cases[] = {
      {6,
       " 4 0\n 1.00000e+030 -1.00000e+030 0 0.00000e+000 4.00000e+000 5.00000e+000 6.00000e+000 7.00000e+000"
       " 8.00000e+000 9.00000e+000 1.00000e+001\n 1.10000e+001\n"},
      {6 | kPvwRowOneLine,
       " 4 0 1.00000e+030 -1.00000e+030 0 0.00000e+000 4.00000e+000 5.00000e+000 6.00000e+000 7.00000e+000"
       " 8.00000e+000 9.00000e+000 1.00000e+001 1.10000e+001\n"},
  };
  for (const Case& c : cases) {
    Remove_Component_File("N000.PVW");
    Reset_Pvw_Output(1);
    Set_Pvw_Row_Flags(c.flags);
    ASSERT_EQ(Pvw_Exit_Lastkollektiv(data, v, k, r, nullptr, -1), 1);
    EXPECT_EQ(d.File("N000.PVW"), c.rows) << "a later window appends rows without header; flags " << c.flags;
  }
  Free_Lastkollektiv_Result(r);
}

TEST(NachweisRun, ResultListTakesTheBlocksInAscendingNumbers) {
  Driver d;
  d.members = {-1, -1, -1};
  d.pairs = {{0, 5}, {1, 2}};  // point 2 carries no number
  d.Verification(1);
  Get_App_Hooks().Point_Title = [](char* text, int, int, int, int, const float*) {
    text[0] = 0;  // no title
    return 0;
  };
  Get_App_Hooks().Point_Block_NW = [](int point) {
    return std::fprintf(Current_NWDP_File(), "Punkt %d\n", point) > 0 ? 1 : 0;
  };
  ASSERT_EQ(d.Run(), 1);
  EXPECT_FALSE(Current_NWDP_File()) << "closed at the end of the run";
  const std::string list = d.File("NWLB.OLI");
  // Each point: the hook's text, then the flag reset of the verification's
  // protocol; no table was opened in either block, so the verification
  // ends none (an end would stand outside any block).
  const std::string end = "#SETFLAGS\n 0\n\n";
  EXPECT_EQ(list, "Punkt 1\n" + end + "Punkt 0\n" + end);
}

TEST(NachweisRun, FailuresAndTheFilter) {
  Driver d;
  d.members = {-1};
  Nachweis* v = d.Verification(1);
  // A collective whose walk adds nothing fails the verification.
  Create_Lastkollektiv_In(v, kLastkollektiv_Lastfall, 1, 11, nullptr);
  EXPECT_EQ(d.Run(), 0);
  int boxes = 0;
  for (const Shown_Message_Box& b : Shown_Message_Boxes())
    for (const std::string& line : b.lines)
      if (line == "Calc_NachweisGruppe_Result: Fehler beim Berechnen der Nachweisergebnisse !!!") ++boxes;
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(Transcript_Contains("Calc_Lastkollektiv_Nachweis_Result: Nachweis 1, Lastkollektiv 1"))
      << "the disabled error list still reaches the transcript";
  // A filter that computes nothing: success, no files.
  Get_App_Hooks().Nachweis_Filter = [](Nachweis*) { return 0; };
  Remove_Component_File("A000.PVW");
  EXPECT_EQ(Calc_NachweisGruppe_Result(), 1);
  EXPECT_FALSE(Component_File_Exists("A000.PVW"));
  EXPECT_FALSE(Component_File_Exists("BEMS.PVW"));
}

TEST(NachweisRun, HooksResetKeepsThePointValueSlots) {
  App_Hooks& h = Get_App_Hooks();
  h.Point_Values_NW = [](int, int, const double*, ExtrInfo*) { return 1; };
  h.Nachweis_Filter = [](Nachweis*) { return 0; };
  h.App_Context = [](int which, void*, void*, void**) { return which + 1; };
  EXPECT_EQ(Call_App_Hook(4, nullptr, nullptr, nullptr), 5);
  Reset_App_Hooks();
  EXPECT_NE(h.Point_Values_NW, nullptr);
  EXPECT_EQ(h.Nachweis_Filter, nullptr);
  EXPECT_EQ(Call_App_Hook(4, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(Call_Nachweis_Filter(nullptr), 1);
  Reset_All_State();
}

}  // namespace
