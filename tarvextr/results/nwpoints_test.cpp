/*
 * Exercises the run's point tables from file to lookup, together with the stores and views kept
 * beside them. Points are written through a callback source, read back into tables shared by the
 * whole process, and then queried by window index or run-wide index. The value count has to be set
 * before a load, and the number lists have to be built before ordinals are asked for. Because that
 * state outlives a call, the fixture resets it around each of its tests. Coordinates and values
 * are mostly small binary fractions, so exact float comparisons hold.
 */
#include "tarvextr/results/nwpoints.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "calcrun/calcmsg.h"
#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/resnode.h"
#include "tarvextr/testing/nw_testing.h"
#include "tarvextr/results/xtrfile.h"

namespace nwpoints_test {

using testing_files::ScratchDir;

// Points of a run: member number and s; the pairs give list numbers.
struct Points {
  // Entry i of members and of s together describe point i, so both vectors need the same length;
  // the callbacks index them without a check.
  std::vector<int> members;
  std::vector<double> s;
  // Each pair is a 0-based point index and a list number. Bit 28 in the number puts it in the EX
  // list: 0x10000005 is EX number 5, while a plain 2 is NW number 2.
  std::vector<std::array<int32_t, 2>> pairs;
  XtrPointSource Source() {
    // The source keeps a raw pointer to this object, which must therefore outlive it. The lambdas
    // capture nothing, so they convert to plain function pointers and get the object back through
    // u.
    return {static_cast<int>(members.size()), static_cast<int>(members.size()), 1, static_cast<int>(pairs.size()),
            [](void* u, int i, XtrPoint* p) {
              auto* d = static_cast<Points*>(u);
              p->member = d->members[static_cast<size_t>(i)];
              p->values[0] = d->s[static_cast<size_t>(i)];
              return 1;
            },
            [](void* u, int i, int32_t out[2]) {
              auto* d = static_cast<Points*>(u);
              out[0] = d->pairs[static_cast<size_t>(i)][0];
              out[1] = d->pairs[static_cast<size_t>(i)][1];
              return 1;
            },
            this};
  }
};

// Gives each test empty tables and a scratch directory of its own. The component id points into
// that directory, so the writer and the reader in Load meet at the same file.
class RunPoints : public ::testing::Test {
 protected:
  // The reset comes first so that the component id and the value count set after it stay in force
  // for the test.
  void SetUp() override {
    Reset_All_State();
    Set_Component_Id((dir_.path() + "/K1").c_str());
    Set_Point_Value_Count(1);
  }
  void TearDown() override { Reset_All_State(); }
  // Writes the points with the run's writer and loads them back.
  int Load(Points& p) {
    // The source refers to p, and the points are queried from the loaded tables afterwards, so a
    // test sees what went through the file and not the vectors.
    XtrPointSource s = p.Source();
    EXPECT_EQ(Write_Xtr_Points("sys2.xtr", &s), 1);
    FILE* f = Open_Component_File("sys2.xtr", "rb");
    const int ok = Load_Detail_Points(f);
    std::fclose(f);
    return ok;
  }
  ScratchDir dir_;
};

TEST_F(RunPoints, PointFileLoadsWhatTheWriterWrote) {
  // Member 3 comes back after member 1: a table entry per run of equal
  // numbers. Point 1 sits on member -3 (stored signed).
  Points p{{3, -3, 1, 3}, {0.0, 1.5, 2.0, 4.0}, {{0, 2}, {3, 0x10000005}, {9, 1}, {2, 0}}};
  // The pair for point 9 lies beyond the four points and leaves no trace: number 1 does not appear
  // in the NW list below.
  ASSERT_EQ(Load(p), 1);
  ASSERT_EQ(Run_Point_Count(), 4);
  ASSERT_EQ(Window_Point_Count(), 4);
  int member = 0;
  const float* values = nullptr;
  // This lookup gives the member number without its sign, 3 for the stored -3; Get_Point_Member
  // keeps the sign.
  ASSERT_EQ(Get_Detail_Point(1, &member, &values), 1);
  EXPECT_EQ(member, 3);
  EXPECT_EQ(values[0], 1.5F);
  EXPECT_EQ(Get_Point_Member(1), -3);
  ASSERT_EQ(Get_Detail_Point(2, &member, &values), 1);
  EXPECT_EQ(member, 1);
  EXPECT_EQ(Get_Point_NW_Number(0), 2);
  EXPECT_EQ(Get_Point_NW_Number(2), 0) << "NW number 0 counts";
  EXPECT_EQ(Get_Point_NW_Number(3), -1);
  EXPECT_EQ(Get_Point_EX_Number(3), 5);
  EXPECT_EQ(Get_Point_EX_Number(4), -1) << "outside the window";
  // Sorted lists: NW {0 (point 2, ordinal 2), 2 (point 0, ordinal 1)}, EX {5}.
  Build_Run_Number_Lists();
  // Ordinals count the numbered points in point order, not by the size of their number. Point 0
  // carries NW number 2 and gets ordinal 1; point 2 carries 0 and gets ordinal 2.
  EXPECT_EQ(Get_Point_NW_Ordinal(0), 1);
  EXPECT_EQ(Get_Point_NW_Ordinal(2), 2);
  EXPECT_EQ(Get_Point_EX_Ordinal(3), 1);
  EXPECT_EQ(Get_Point_NW_Ordinal(1), -1);
}

TEST_F(RunPoints, CountsTheFileCannotHoldAreRefused) {
  struct Case {
    const char* name;
    std::vector<int32_t> words;
  };
  // Each case is a short file whose named count is 0x7fffffff, far more than the few bytes after
  // it could supply. The load has to refuse it by comparing with the rest of the file.
  const Case cases[] = {
      {"points", {1, 0x7fffffff, 0, 0, 3}},
      {"pairs", {1, 1, 0, 0, 3, 0, 0x7fffffff, 0}},
      {"text length", {0x10000001, 1, 1, 0, 0, 3, 0, 0x7fffffff}},
      {"nodes", {1, 0, 5, 0x7fffffff, 0}},
  };
  for (const Case& c : cases) {
    std::string bytes;
    // Words go out lowest byte first whatever the host's order, so 0x7fffffff becomes FF FF FF 7F.
    for (int32_t w : c.words)
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(static_cast<uint32_t>(w) >> (8 * i)));
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Switching a stream from writing to reading needs a repositioning call in between; this one
    // also returns to the first word.
    std::rewind(f);
    EXPECT_EQ(Load_Detail_Points(f), 0) << c.name;
    std::fclose(f);
  }
}

TEST_F(RunPoints, WindowsAndNumbers) {
  Points p{{1, 1, 1, 1, 1}, {0, 1, 2, 3, 4}, {}};
  ASSERT_EQ(Load(p), 1);
  struct Case {
    int first, count, offset, window;
  };
  // With five points, {2, 10} is cut to the 3 left after offset 2, and {7, 2} is moved to the end,
  // 5, with none left. A negative first shortens the count instead: -2 + 5 = 3 from offset 0, and
  // -10 + 5 is raised to 0.
  const Case cases[] = {{2, 10, 2, 3}, {7, 2, 5, 0}, {-2, 5, 0, 3}, {-10, 5, 0, 0}, {1, -3, 1, 0}, {0, 5, 0, 5}};
  for (const Case& c : cases) {
    Select_Point_Window(c.first, c.count);
    EXPECT_EQ(Window_Point_Offset(), c.offset) << c.first << "/" << c.count;
    EXPECT_EQ(Window_Point_Count(), c.window) << c.first << "/" << c.count;
  }
  Select_Point_Window(2, 2);
  // Window index 0 is run index 2, hence the 1-based number 3. Index 2 would be run point 4, which
  // exists but lies outside the window of two.
  EXPECT_EQ(Point_Number(0), 3);
  EXPECT_EQ(Get_Point_Values(1)[0], 3.0F);
  EXPECT_EQ(Get_Point_Values(2), nullptr);
}

TEST_F(RunPoints, NearestPointTakesTheEarlierOnEqualDistance) {
  // Member 2: NW points at s = 1.0 and 2.0, an unnumbered one at 1.5.
  Points p{{1, 2, 2, 2}, {1.5, 1.0, 1.5, 2.0}, {{0, 1}, {1, 2}, {3, 3}, {2, 0x10000001}}};
  ASSERT_EQ(Load(p), 1);
  const double at[1] = {1.5};
  // Both NW points are 0.5 away, so the lower index wins. Point 0 lies exactly at 1.5 with an NW
  // number, but on member 1, so it must not match.
  EXPECT_EQ(Find_NW_Point_Nearest(2, at), 1) << "1.0 and 2.0 are equally far";
  EXPECT_EQ(Find_Point_Nearest(2, at), 2) << "the EX point sits there";
  // The only EX point is on member 2; the search does not fall back to another member or list.
  EXPECT_EQ(Find_EX_Point_Nearest(1, at), -1);
  EXPECT_EQ(Find_NW_Point_Nearest(7, at), -1);
}

TEST_F(RunPoints, LoadCaseResultViewsAndCollectiveReferences) {
  // A node of three load cases (rows 5, 6, 1200007) with 2 points, 3 values.
  ResultNode* node = Create_Result_Node(2, 1002, 2, 0, 0, 3, 3);
  ASSERT_NE(node, nullptr);
  node->row_numbers[0] = 5;
  node->row_numbers[1] = 6;
  node->row_numbers[2] = 1200007;
  // Three load cases of 2 points by 3 values make 18 numbers. As each value equals its index, a
  // view's first value tells where it starts.
  for (int i = 0; i < 18; ++i) node->row_values[i] = i;
  Result_Node_Window w{};
  ASSERT_EQ(Open_Result_Node_Window(node, &w), 1);
  ASSERT_EQ(Select_Result_Node_Window(3, 0, 2, &w), 1);
  ResultMatrix view{};
  // Entries count from 1, so entry 3 starts at 2 * 6 = 12. Its row number 1200007 leaves 7 modulo
  // 100000.
  ASSERT_EQ(Get_Lastfall_Result_View(7, 3, &w, 2, 3, &view), 1) << "the number mod 100000";
  EXPECT_EQ(view.data[0], 12.0);
  // Load case 6 starts at 6, and its row 1 lies 3 values further, at 9.
  ASSERT_EQ(Get_Lastfall_Result_Row_View(6, 2, 1, &w, 2, 3, &view), 1);
  EXPECT_EQ(view.data[0], 9.0) << "row 1 of load case 6";
  EXPECT_EQ(view.rows, 1);
  Clear_Calc_Message_List();
  // Entry 0 is below the 1-based range, and entry 2 holds load case 6 instead of 5. Both fail with
  // the same text.
  EXPECT_EQ(Get_Lastfall_Result_View(5, 0, &w, 2, 3, &view), 0);
  EXPECT_EQ(Get_Lastfall_Result_View(5, 2, &w, 2, 3, &view), 0);
  ASSERT_EQ(Calc_Messages().size(), 1u) << "the same message once";
  EXPECT_EQ(Calc_Messages()[0].text, "Fehler beim Lesen der Lastfallergebnisse (LF 5) !!!");
  EXPECT_EQ(Calc_Messages()[0].kind, kCalcFehler);
  Close_Result_Node_Window(&w);

  int g = -1, k = -1;
  // Group 3 and collective 7 pack into 0x800C0007: bit 31, 3 shifted left by 18, and 7. A plain 7
  // has no bit 31 and so decodes as a collective with group 0.
  EXPECT_EQ(Decode_Lastkollektiv_Ref(Encode_Lastkollektiv_Ref(3, 7), &g, &k), 1);
  EXPECT_EQ(g, 3);
  EXPECT_EQ(k, 7);
  EXPECT_EQ(Decode_Lastkollektiv_Ref(7, &g, &k), 0);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(k, 7);
  EXPECT_STREQ(Format_Run_Lastfall_Action(99), " --");
}

TEST_F(RunPoints, MaximaLiveThroughTheWindowsOfARun) {
  // Points on negative members pair up into groups: 0 and 1 form group 0,
  // 2 joins it, 3 starts group 1.
  Points p{{-1, -1, 1, -2, -2}, {0, 1, 2, 3, 4}, {}};
  ASSERT_EQ(Load(p), 1);
  Setup_Point_Maxima(5, 2);
  const double a[2] = {1.0, -4.0}, b[2] = {0.5, 2.0};
  // The maximum is taken value by value, not by whole rows: 1.0 survives from a, and 2.0 comes
  // from b.
  EXPECT_EQ(Raise_Point_Maxima(3, a, 2), 1);
  EXPECT_EQ(Raise_Point_Maxima(3, b, 2), 1);
  double out[3] = {9, 9, 9};
  EXPECT_EQ(Get_Point_Maxima(3, out, 3), 1);
  EXPECT_EQ(out[0], 1.0);
  EXPECT_EQ(out[1], 2.0);
  EXPECT_EQ(out[2], 0.0) << "beyond the values zeroed";
  double rows[4] = {};
  int n = 0;
  // The result counts all three points of the group, while n counts the rows written, limited to 2
  // by max_rows; rows has room for just those.
  EXPECT_EQ(Get_Group_Maxima(0, rows, 2, 2, &n), 3);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(Get_Group_Maxima(1, rows, 2, 2, &n), 2);
  EXPECT_EQ(rows[0], 1.0);
  // The twins taking their numbers by pointer answer alike.
  const int point = 3, count = 2, group = 1, max_rows = 2;
  double at[2] = {};
  EXPECT_EQ(Get_Point_Maxima_At(&point, at, &count), 1);
  EXPECT_EQ(at[1], 2.0);
  EXPECT_EQ(Get_Point_Maxima_At(nullptr, at, &count), 0);
  double group_rows[4] = {};
  EXPECT_EQ(Get_Group_Maxima_At(&group, group_rows, &count, &max_rows, &n), 2);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(group_rows[0], 1.0);
  // A snapshot carries the values into a fresh store of the next window.
  Point_Maxima_Snapshot* snap = Snapshot_Point_Maxima();
  // Setup works once per run, so the store is reset before it is set up again. It is still sized
  // for the run's 5 points, not the window's 2, because the maxima are kept by run point.
  Reset_Point_Maxima();
  Select_Point_Window(3, 2);
  Setup_Point_Maxima(5, 2);
  EXPECT_EQ(Merge_Point_Maxima(snap), 1);
  EXPECT_EQ(Get_Point_Maxima(0, out, 2), 1) << "window point 0 is run point 3";
  EXPECT_EQ(out[1], 2.0);
  Free_Point_Maxima_Snapshot(snap);
  EXPECT_EQ(Merge_Point_Maxima(nullptr), 0);
}

TEST_F(RunPoints, KeyListOfTheExport) {
  Reset_Key_List(0);
  EXPECT_EQ(Add_Key(-3, 0, 100, 1), 0) << "disabled";
  Reset_Key_List(1);
  // No capacity is reserved here, so adding has to grow the list by itself.
  for (int i = 0; i < 25; ++i) ASSERT_EQ(Add_Key(i, 0, 100, 0), 1);
  EXPECT_EQ(Add_Key(4, 0, 100, 1), 1);
  EXPECT_EQ(Key_List_Count(), 25) << "present: not added again";
  int key[3];
  ASSERT_EQ(Get_Key(24, key), 1);
  EXPECT_EQ(key[0], 24);
  EXPECT_EQ(Get_Key(25, key), 0);
}

TEST_F(RunPoints, SeveralStatesOfAVerification) {
  Nw_Provider_Guard guard{nw_testing::Test_Provider()};
  Nachweise* tree = New_Nachweise();
  Nachweis* one = Create_Nachweis_In(tree, 0, 1, 1, nullptr, 0, nullptr);
  Create_Extremierung_In(one, kLastkollektiv_Lastfall, 1, 1, nullptr);
  Nachweis* grouped = Create_Nachweis_In(tree, 0, 2, 2, nullptr, 0, nullptr);
  nw_testing::Add_Group(grouped, 1, 2);  // one group, two collectives
  // A single extreme set with one load case is one state. The second verification counts as
  // several because its group generates two collectives.
  EXPECT_EQ(Nachweis_Has_Several_States(0, 0, one), 0);
  EXPECT_EQ(Nachweis_Has_Several_States(1, 0, one), 1) << "kind 1 always";
  EXPECT_EQ(Nachweis_Has_Several_States(0, 0, grouped), 1);
  EXPECT_EQ(Nachweis_Has_Several_States(0, 0, nullptr), 0);
  Free_Nachweise(tree);
}

TEST_F(RunPoints, DetailSetsMapLocalToGlobal) {
  struct Seen {
    int mode = -1, element = -1;
    float c[2] = {};
  };
  // Static storage lets the operation below reach the record without a capture, which it could not
  // have as a plain function pointer.
  static Seen seen;
  const Detail_Set_Template t[1] = {{7, 2,
                                     [](int mode, int element, const float* c, void*, void*, void*, void*) {
                                       seen.mode = mode;
                                       seen.element = element;
                                       seen.c[0] = c ? c[0] : 0;
                                       seen.c[1] = c ? c[1] : 0;
                                       return 1;
                                     },
                                     nullptr, 0}};
  ASSERT_EQ(Define_Detail_Sets(1, t), 1);
  const float offset[2] = {1, 2}, scale[2] = {2, 3}, local[2] = {0.5F, 1.0F};
  // Set point 3 ties the mapping to element 12; detail point 5 takes its element from there, as
  // the recorded call shows.
  ASSERT_EQ(Set_Set_Point(7, 3, 12, offset, scale, nullptr), 1);
  EXPECT_EQ(Add_Detailpoint(7, 4, 5, local, nullptr), 0) << "no set point there";
  ASSERT_EQ(Add_Detailpoint(7, 3, 5, local, nullptr), 1);
  // Global = local * scale + offset: 0.5 * 2 + 1 = 2, 1 * 3 + 2 = 5.
  ASSERT_EQ(Call_Current_Detailpoint(5, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(seen.mode, 2);
  EXPECT_EQ(seen.element, 12);
  EXPECT_EQ(seen.c[0], 2.0F);
  EXPECT_EQ(seen.c[1], 5.0F);
  EXPECT_EQ(Get_Detailpoint(7, 6, nullptr, nullptr, nullptr), 0) << "an empty detail point";
  EXPECT_EQ(Call_Detailpoint(8, 5, nullptr, nullptr, nullptr), 0) << "no such set";
}


TEST(FixedRecords, CopiedClippedAndZeroFilled) {
  std::vector<int32_t> many(300);
  for (size_t i = 0; i < many.size(); ++i) many[i] = static_cast<int32_t>(i + 1);
  const char text[] = "Querschnitt am Pfahlkopf, Bereich 1 bis 3";
  Fixed_Record_100_130_20 a;
  // The fill pattern makes any byte the copy leaves untouched show up as nonzero.
  std::memset(&a, 0x5A, sizeof a);
  ASSERT_EQ(Copy_Fixed_Record_100_130_20(&a, many.data(), 300, many.data(), 3, text, -4), 1);
  EXPECT_EQ(a.first[99], 100) << "at most 100";
  EXPECT_EQ(a.second[2], 3);
  EXPECT_EQ(a.second[3], 0) << "the rest zero-filled";
  EXPECT_EQ(a.second[129], 0);
  for (char c : a.bytes) EXPECT_EQ(c, 0) << "a negative count copies nothing";
  Fixed_Record_10_230_40 b;
  std::memset(&b, 0x5A, sizeof b);
  // The text array has 42 bytes with its terminator, so the count of 100 must be clipped to 40
  // before reading. The 40 bytes fill the field without a terminator, which is why the comparison
  // gives the length.
  ASSERT_EQ(Copy_Fixed_Record_10_230_40(&b, nullptr, 5, many.data(), 300, text, 100), 1);
  EXPECT_EQ(b.first[0], 0) << "a NULL source is empty";
  EXPECT_EQ(b.second[229], 230);
  EXPECT_EQ(std::string(b.bytes, 40), std::string(text, 40));
  EXPECT_EQ(Copy_Fixed_Record_10_230_40(nullptr, nullptr, 0, nullptr, 0, nullptr, 0), 0);
}

}  // namespace
