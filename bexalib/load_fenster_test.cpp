#include "bexalib/load_fenster.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "bexacalc/clcbexa.h"
#include "bexacalc/beamhand.h"
#include "bexacalc/clcextrem.h"
#include "bexacalc/grbinit.h"
#include "bexacalc/testing/grb_test_model.h"
#include "bexalib/bexaplot.h"
#include "itools/ombu.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace load_fenster_test {

using grb_test::Model;

// A 4 m cantilever with two actions, G (load case g) and Q (load cases q1,
// q2), solved: three engine load cases and two extreme sets.
struct Solved_Cantilever {
  Model model{kGrbAxial | kGrbPlane1, 4.0};
  Lastfall* lf[3] = {};
  Einwirkung* actions[2] = {};
  explicit Solved_Cantilever(const char* long_name = "q2") {
    actions[0] = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
    actions[1] = Add_New_Einwirkung(Current_Einwirkungen(), 1, kKlasseVeraenderlich, 1, 2, 2, "Q", 0, nullptr);
    lf[0] = Add_New_Lastfall(actions[0], 1, 1, 1, "g", 0, nullptr, nullptr);
    lf[1] = Add_New_Lastfall(actions[1], 1, 2, 2, "q1", 0, nullptr, nullptr);
    lf[2] = Add_New_Lastfall(actions[1], 1, 3, 3, long_name, 0, nullptr, nullptr);
    Grb_Define_Section(0.0, 4.0, model.Member());
    model.Support_At(0.0, {{0, -1.0}, {1, -1.0}, {2, -1.0}, {3, -1.0}, {4, -1.0}, {5, -1.0}});
    for (Lastfall* l : lf) {
      double f[11] = {};
      f[2] = 10.0;
      Grb_Define_Einzellast(l, 4.0, 0, f, nullptr);
    }
    EXPECT_EQ(Check_System_and_Solve(0, 0.5), 1);
    EXPECT_EQ(Calc_ClcBexax_Extremes(), 1);
  }
  ~Solved_Cantilever() { Free_ClcBexax_Extremes(); }
};

void Use_Filter(int filter) {
  Result_Window_Sources s{};
  s.filter = filter;
  Set_Result_Window_Sources(&s);
}

std::string Long_Text(int i) {
  char buffer[200];
  Ergebnisfenster_Text(buffer, sizeof buffer, i);
  return buffer;
}

TEST(ResultWindowTable, FilterWordSelectsTheKinds) {
  Reset_All_State();
  // No set-up yet: every kind; without tree or results only the system view.
  Build_Ergebnisfenster_List();
  ASSERT_EQ(Count_Ergebnisfenster(), 1);
  EXPECT_EQ(Ergebnisfenster_Kind(0), kFensterSystem);
  EXPECT_STREQ(Ergebnisfenster_Short_Text(0), "Nachweise");
  EXPECT_EQ(Long_Text(0), "Nachweise");
  // The program's set-up without result sets lists nothing.
  Use_Filter(240);
  Build_Ergebnisfenster_List();
  EXPECT_EQ(Count_Ergebnisfenster(), 0);
  Reset_All_State();
}

TEST(ResultWindowTable, SystemThenExtremeSetsThenLoadCases) {
  Reset_All_State();
  {
    const std::string long_name(120, 'x');
    Solved_Cantilever c(long_name.c_str());
    Use_Filter(255);
    Build_Ergebnisfenster_List();
    ASSERT_EQ(Count_Ergebnisfenster(), 6);
    const struct {
      int kind, index;
      const void* object;
    } expected[] = {{1, 0, nullptr},   {3, 0, c.actions[0]}, {3, 1, c.actions[1]},
                    {2, 0, c.lf[0]},   {2, 1, c.lf[1]},      {2, 2, c.lf[2]}};
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Ergebnisfenster_Kind(i), expected[i].kind);
      EXPECT_EQ(Ergebnisfenster_Index(i), expected[i].index);
      EXPECT_EQ(Ergebnisfenster_Object(i), expected[i].object);
    }
    EXPECT_EQ(Long_Text(1), "Einwirkung 1: G");
    EXPECT_EQ(Long_Text(4), "Lastfall 2: q1");
    // "Lastfall 3: " and the name, cut at 99 characters.
    EXPECT_EQ(Long_Text(5), ("Lastfall 3: " + long_name).substr(0, 99));
    // A caller's smaller buffer takes what fits.
    char small[9];
    EXPECT_EQ(Ergebnisfenster_Text(small, sizeof small, 4), 1);
    EXPECT_STREQ(small, "Lastfall");
    EXPECT_EQ(Ergebnisfenster_Text(nullptr, 5, 0), 0);
    EXPECT_EQ(Long_Text(99), "?????");
  }
  Reset_All_State();
}

// Range of one value of a table's set as the curve plots measure it: from 0,
// a smaller value lowers the minimum, else a larger one raises the maximum.
std::pair<double, double> Set_Range(int set, int offset, int points, const double* values, int per_point) {
  double lo = 0.0, hi = 0.0;
  for (int p = 0; p < points; ++p) {
    const double v = values[(static_cast<long>(set) * points + p) * per_point + offset];
    if (v < lo) lo = v;
    else if (v > hi) hi = v;
  }
  return {lo, hi};
}

// The plots of the current result window take the system entry's values from
// the one combined set and an extreme set's from the actions' envelopes.
TEST(ResultWindowTable, CurrentPlotsReadTheTableOfTheEntrysKind) {
  Reset_All_State();
  {
    Solved_Cantilever c;
    ASSERT_EQ(Calc_ClcBexax_Total(1.35, 1.35, 1.5, 1.0), 1);
    int current = 0;
    const Result_Pane_Binding bind = {&current, nullptr, nullptr};
    Bind_Result_Pane(&bind);
    Use_Filter(1 | 2);  // the system entry, then the two extreme sets
    Build_Ergebnisfenster_List();
    double *tx = nullptr, *total = nullptr, *ex = nullptr, *extremes = nullptr;
    int tpoints = 0, tsets = 0, tper = 0, epoints = 0, esets = 0, eper = 0;
    Get_ClcBexax_Total_Results(&tx, &total, &tpoints, &tsets, &tper);
    Get_ClcBexax_Results(&ex, &extremes, &epoints, &esets, &eper);
    ASSERT_NE(total, nullptr);
    ASSERT_NE(extremes, nullptr);
    ASSERT_EQ(tsets, 1);
    ASSERT_EQ(tper, eper);
    // A value whose combined range differs from the first action's envelope.
    int offset = -1;
    for (int o = 0; o < tper && offset < 0; ++o)
      if (Set_Range(0, o, tpoints, total, tper) != Set_Range(0, o, epoints, extremes, eper)) offset = o;
    ASSERT_GE(offset, 0);
    const int offsets[1] = {offset};
    double lo = 0.0, hi = 0.0;
    ASSERT_EQ(Current_Ergebnisfenster_Kind(), kFensterSystem);
    Calc_Current_Result_Range(1, nullptr, offsets, nullptr, 1.0, &lo, &hi);
    EXPECT_EQ(std::make_pair(lo, hi), Set_Range(0, offset, tpoints, total, tper));
    current = 1;  // the first extreme set
    ASSERT_EQ(Current_Ergebnisfenster_Kind(), kFensterExtrem);
    const int set = Current_Ergebnisfenster_Index();
    Calc_Current_Result_Range(1, nullptr, offsets, nullptr, 1.0, &lo, &hi);
    EXPECT_EQ(std::make_pair(lo, hi), Set_Range(set, offset, epoints, extremes, eper));
    Free_ClcBexax_Total();
  }
  Reset_All_State();
}

TEST(ResultWindowTable, CurrentIndexIsKeptInsideTheTable) {
  Reset_All_State();
  {
    Solved_Cantilever c;
    int current = 7;
    const Result_Pane_Binding bind = {&current, nullptr, nullptr};
    Bind_Result_Pane(&bind);
    Use_Filter(6);  // the two extreme sets and the three load cases
    Build_Ergebnisfenster_List();
    ASSERT_EQ(Count_Ergebnisfenster(), 5);
    EXPECT_EQ(Current_Ergebnisfenster_Kind(), kFensterExtrem);
    EXPECT_EQ(current, 0);
    current = 4;
    EXPECT_EQ(Current_Ergebnisfenster_Index(), 2);
    EXPECT_EQ(Current_Ergebnisfenster_Object(), c.lf[2]);
    for (int i : {-1, 5}) {
      EXPECT_EQ(Ergebnisfenster_Kind(i), 0);
      EXPECT_EQ(Ergebnisfenster_Index(i), 0);
      EXPECT_EQ(Ergebnisfenster_Object(i), nullptr);
    }
    // No entries: the current entry is the first free row.
    Use_Filter(240);
    Build_Ergebnisfenster_List();
    EXPECT_EQ(Current_Ergebnisfenster_Kind(), -1);
    EXPECT_EQ(Current_Ergebnisfenster_Index(), -1);
    EXPECT_EQ(Current_Ergebnisfenster_Object(), nullptr);
    EXPECT_EQ(Current_Ergebnisfenster_Window(), nullptr);
  }
  // Before any build the table has no row at all: the same answers.
  Reset_All_State();
  EXPECT_EQ(Current_Ergebnisfenster_Kind(), -1);
  EXPECT_EQ(Current_Ergebnisfenster_Index(), -1);
  Reset_All_State();
}

TEST(ResultWindowTable, ListControlShowsTheEntriesAndFollowsThePane) {
  Reset_All_State();
  {
    Solved_Cantilever c;
    Define_Prop_Sheet(0, 0, 600, 400, 1, 1, "Haupt", 4, 1);
    int current = 9, active = 1;
    int list = Add_Stringlist_to_PS(20, 40, 1, 3, 12, 5, 2, &current);
    const Result_Pane_Binding bind = {&current, &list, &active};
    Bind_Result_Pane(&bind);
    Activate_Prop_Sheet();
    // No entry: the control goes off.
    Use_Filter(240);
    Build_Ergebnisfenster_List();
    Show_Ergebnisfenster_List();
    PS_Control_Info info;
    ASSERT_TRUE(PS_Control(list, &info));
    EXPECT_EQ(info.activity, -1);
    EXPECT_TRUE(info.entries.empty());
    // Five entries: index 9 becomes the last one, the control goes on.
    Use_Filter(6);
    Build_Ergebnisfenster_List();
    Show_Ergebnisfenster_List();
    ASSERT_TRUE(PS_Control(list, &info));
    EXPECT_EQ(info.activity, 1);
    EXPECT_EQ(info.entries.size(), 5u);
    EXPECT_EQ(current, 4);
    Undefine_Prop_Sheet();
  }
  Reset_All_State();
  // The text store cannot grow on a fresh table: entries show "?????".
  Define_Prop_Sheet(0, 0, 600, 400, 1, 1, "Haupt", 4, 1);
  int current = 0, active = 1;
  int list = Add_Stringlist_to_PS(20, 40, 1, 3, 12, 5, 2, &current);
  const Result_Pane_Binding bind = {&current, &list, &active};
  Bind_Result_Pane(&bind);
  Activate_Prop_Sheet();
  Mem_Fail_Allocation(3);  // rows, descriptors, then the text store
  Build_Ergebnisfenster_List();
  Show_Ergebnisfenster_List();
  PS_Control_Info info;
  ASSERT_TRUE(PS_Control(list, &info));
  ASSERT_EQ(info.entries.size(), 1u);
  EXPECT_EQ(info.entries[0], "?????");
  EXPECT_EQ(Long_Text(0), "?????");
  Undefine_Prop_Sheet();
  Reset_All_State();
}

}  // namespace load_fenster_test
