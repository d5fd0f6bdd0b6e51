#include "frame/hosthooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bexacalc/beambond.h"
#include "bexalib/system0.h"
#include "bexalib/sysview.h"
#include "calcrun/clcrun.h"
#include "frame/framestate.h"
#include "frame/hooks.h"
#include "frame/inpdoc.h"
#include "frame/start.h"
#include "frame/testing/started_program.h"
#include "frame/testing/state2_pile.h"
#include "itools/compfile.h"
#include "pfahl1/pfahl.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/libhooks.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "vank/bewiter.h"
#include "vank/vankbeam.h"

namespace hosthooks_test {

// D1 .. D13 with the angle D11.
struct Values {
  double d[13] = {};
  explicit Values(double angle, double d1 = 10.0, double d4 = 20.0) {
    d[0] = d1;
    d[3] = d4;
    d[6] = 2.0;  // D7
    d[7] = 3.0;  // D8
    d[10] = angle;
    d[12] = 30.0;  // D13
  }
};

TEST(HostHooksTest, SingleLoadsAreDrawnOnlyInPlanesTheyAct) {
  Load_Projection r;
  const Values at90(90.0);
  // cos 90° is 0, below 0.1: not drawn in the X-Z row (kind 0, plane 3).
  EXPECT_EQ(Project_Single_Load(&r, 1, at90.d, 0, 0), 0);
  // In the Y-Z row (kind 2, plane 5) with the sin values of D1 and D4.
  ASSERT_EQ(Project_Single_Load(&r, 1, at90.d, 2, 0), 1);
  EXPECT_DOUBLE_EQ(r.value1, 10.0);
  EXPECT_DOUBLE_EQ(r.value2, 20.0);
  EXPECT_EQ(r.drawing_kind, 0);
  // Mode 2: kind 9 is kind 3, a moment: -D1 and D7 c - D8 s at 0°.
  const Values at0(0.0);
  ASSERT_EQ(Project_Single_Load(&r, 9, at0.d, 0, 0), 1);
  EXPECT_DOUBLE_EQ(r.value1, -10.0);
  EXPECT_DOUBLE_EQ(r.value2, 2.0);
  EXPECT_EQ(r.drawing_kind, 0x200);
  EXPECT_EQ(Project_Single_Load(&r, 21, at0.d, 2, 1), -1);
  EXPECT_EQ(r.drawing_kind, 0x100);
  for (int kind : {0, 19, 23})
    EXPECT_EQ(Project_Single_Load(&r, kind, at0.d, 0, 0), 0) << kind;
  EXPECT_EQ(Project_Single_Load(&r, 1, at0.d, 1, 0), 0);  // no plane
  EXPECT_EQ(Project_Single_Load(nullptr, 1, at0.d, 0, 0), 0);
}

TEST(HostHooksTest, LineLoads) {
  Load_Projection r;
  const Values at60(60.0);
  // Kind 23 is kind 1 in mode 2: the cos values of D1 and D13 (cos 60° = 0.5).
  ASSERT_EQ(Project_Line_Load(&r, 23, at60.d, 0, 0), 1);
  EXPECT_NEAR(r.value1, 5.0, 1e-12);
  EXPECT_NEAR(r.value2, 15.0, 1e-12);
  EXPECT_EQ(r.drawing_kind, 6);
  EXPECT_DOUBLE_EQ(r.d7, 2.0);
  // Kind 21: a and b around D1 by half of D13.
  ASSERT_EQ(Project_Line_Load(&r, 21, Values(0.0).d, 0, 0), 1);
  EXPECT_DOUBLE_EQ(r.value1, -5.0);
  EXPECT_DOUBLE_EQ(r.value2, 25.0);
  EXPECT_EQ(r.drawing_kind, 0x200);
  // Kind 20 only in rows without plane.
  EXPECT_EQ(Project_Line_Load(&r, 20, Values(0.0).d, 0, 0), 0);
  ASSERT_EQ(Project_Line_Load(&r, 20, Values(0.0).d, 1, 0), 1);
  EXPECT_EQ(r.drawing_kind, 0x100);
  EXPECT_EQ(Project_Line_Load(&r, 83, Values(0.0).d, 0, 0), 0);
}

TEST(HostHooksTest, ContentFlagsAndAnalysisModes) {
  EXPECT_EQ(Check_Content_Flags(0), 1);
  Derive_Content_Flags();
  EXPECT_EQ(Check_Content_Flags(0), 1);
  EXPECT_EQ(Check_Content_Flags(1), 0);  // no members
  EXPECT_EQ(Check_Content_Flags(8), 1);
  Clear_Detail_Content_Flags(0);
  EXPECT_EQ(Check_Content_Flags(8 | 16), 0);

  EXPECT_EQ(Analysis_Mode_Of_Verification(nullptr), 3);
  struct Row {
    int kind;
    int mode;
  } rows[] = {{998, 1}, {41, 0}, {500, 3}, {7, 3}, {124, 0}, {125, 1}};
  for (const Row& row : rows) {
    NachweisDaten* data = New_NachweisDaten(row.kind, 0, 0, nullptr);
    Nachweis* v = Create_Nachweis(0, 1, 1, "NW", 0, data);
    EXPECT_EQ(Analysis_Mode_Of_Verification(v), row.mode) << row.kind;
    Free_Nachweis(v);  // a verification without type leaves its data to the caller
    Free_NachweisDaten(data);
  }
  Set_Global_Analysis_Option(1);
  NachweisDaten* data = New_NachweisDaten(47, 0, 0, nullptr);
  Nachweis* v = Create_Nachweis(0, 1, 1, "NW", 0, data);
  EXPECT_EQ(Analysis_Mode_Of_Verification(v), 1);
  // The engine asks by load collective: its verification's mode.
  Lastkollektiv collective;
  EXPECT_EQ(Calc_Iteration_Parameter(&collective), 3);
  collective.verification = v;
  EXPECT_EQ(Calc_Iteration_Parameter(&collective), 1);
  EXPECT_EQ(Calc_Iteration_Parameter(nullptr), 3);
  Free_Nachweis(v);
  Free_NachweisDaten(data);
}

// Puts the pile's plane or spatial calculation and its shadowing back.
struct Pile_Switches_Guard {
  int spatial = Current_PfhParam()->spatial;
  int shadow_x = Current_Pfahl()->shadow_x, shadow_y = Current_Pfahl()->shadow_y;
  ~Pile_Switches_Guard() {
    Current_PfhParam()->spatial = spatial;
    Current_Pfahl()->shadow_x = shadow_x;
    Current_Pfahl()->shadow_y = shadow_y;
  }
};

struct Member_Chain {
  Member_Chain() { Install_Member_Hooks(); }
  ~Member_Chain() { Free_All_Abschnitte(); }
};

// The groups of a record by their kinds: 0 bars, 1 lines.
void Set_Groups(Abschnitt* a, const std::vector<int>& kinds) {
  AbschnittQuerschnitt& q = Get_Abschnitt_Data(a)->querschnitt;
  q.group_count = 0;
  for (int kind : kinds) q.groups[q.group_count++].kind = kind;
}

constexpr int kMemberBits = kContentPointGroups | kContentLineGroups | kContentBeddings;

// The member bits follow the reinforcement groups and beddings of every
// member piece; the closing record of the chain carries no piece and does
// not count.
TEST(HostHooksTest, ContentFlagsFollowTheMembersGroupsAndBeddings) {
  Member_Chain chain;
  Pile_Switches_Guard switches;
  Current_PfhParam()->spatial = 1;
  Current_Pfahl()->shadow_x = 1;
  const struct Row {
    const char* what;
    std::vector<int> first, second, closing;
    bool bedded;
    int bits;
  } rows[] = {
      {"bars only", {0}, {0, 0}, {}, false, 0},
      {"lines only", {1}, {}, {}, false, kContentLineGroups},
      {"bars and lines on two pieces", {0}, {1}, {}, false, kContentPointGroups | kContentLineGroups},
      {"no groups, bedded", {}, {}, {}, true, kContentBeddings},
      {"lines on the closing record only", {0}, {0}, {1, 1}, false, 0},
      {"all", {1, 0}, {0}, {}, true, kMemberBits},
  };
  for (const Row& row : rows) {
    Free_All_Abschnitte();
    Abschnitt* a = New_Abschnitt(nullptr);
    Abschnitt* b = New_Abschnitt(a);
    Abschnitt* c = New_Abschnitt(b);
    Set_Groups(a, row.first);
    Set_Groups(b, row.second);
    Set_Groups(c, row.closing);
    Bond_Point_Group start{}, end{};
    start.value = end.value = 1000.0;
    if (row.bedded) ASSERT_EQ(Add_BeamBond_Bettung(b->member, 2, &start, &end, nullptr), 1);
    // The closing record's beddings never count.
    ASSERT_EQ(Add_BeamBond_Bettung(c->member, 2, &start, &end, nullptr), 1);
    Derive_Content_Flags();
    EXPECT_EQ(Get_Content_Flags() & kMemberBits, row.bits) << row.what;
    EXPECT_EQ(Check_Content_Flags(kContentSecondDirection | kContentShadowing), 1) << row.what;
  }
  // A chain of one record holds no member piece.
  Free_All_Abschnitte();
  Abschnitt* only = New_Abschnitt(nullptr);
  Set_Groups(only, {0, 1});
  Derive_Content_Flags();
  EXPECT_EQ(Get_Content_Flags() & kMemberBits, 0);
  EXPECT_EQ(Check_Content_Flags(8 | 16), 1);
}

// Results across the second direction exist only in a spatial calculation;
// a plane one takes the shadowing of the first direction for both.
TEST(HostHooksTest, ContentFlagsFollowThePilesCalculationAndShadowing) {
  Pile_Switches_Guard switches;
  const struct Row {
    int spatial, shadow_x, shadow_y;
    int bits;
  } rows[] = {
      {0, 0, 0, 0},
      {0, 1, 0, kContentShadowing},
      {0, 0, 1, 0},
      {1, 0, 0, kContentSecondDirection},
      {1, 1, 0, kContentSecondDirection | kContentShadowing},
      {1, 0, 1, kContentSecondDirection | kContentShadowing},
  };
  for (const Row& row : rows) {
    Current_PfhParam()->spatial = row.spatial;
    Current_Pfahl()->shadow_x = row.shadow_x;
    Current_Pfahl()->shadow_y = row.shadow_y;
    Derive_Content_Flags();
    EXPECT_EQ(Get_Content_Flags() & (kContentSecondDirection | kContentShadowing), row.bits)
        << row.spatial << row.shadow_x << row.shadow_y;
  }
}

// Every calculation derives the flags from the pile as it is calculated:
// the bored pile with bars around its shaft and its bedding, calculated
// plane, keeps only the bedding's bit of the member bits; made spatial and
// shadowed across y, the next calculation sets the bits of both.
TEST(HostHooksTest, ACalculationDerivesTheContentFlags) {
  const std::string doc = frame_testing::State2_Pile_Document();
  ASSERT_FALSE(doc.empty());
  Reset_All_State();
  {
    frame_testing::Started_Program program;
    ASSERT_EQ(Get_Content_Flags(), ~0) << "nothing derived before a run";
    const int run = frame_testing::Calculate_Pile_Document(program, doc, 1, [] {
      Current_PfhParam()->spatial = 0;
      Current_Pfahl()->shadow_x = Current_Pfahl()->shadow_y = 0;
    });
    ASSERT_NE(run, 0);
    EXPECT_EQ(Get_Content_Flags() & kMemberBits, kContentBeddings);
    EXPECT_EQ(Check_Content_Flags(kContentLineGroups), 0);
    EXPECT_EQ(Get_Content_Flags() & (kContentSecondDirection | kContentShadowing), 0);

    Current_PfhParam()->spatial = 1;
    Current_Pfahl()->shadow_y = 1;
    Current_Pfahl()->shadow_reduction_y = 0.2;
    ASSERT_NE(Run_Calculation(), 0);
    EXPECT_EQ(Get_Content_Flags() & (kContentSecondDirection | kContentShadowing),
              kContentSecondDirection | kContentShadowing);
    EXPECT_EQ(Get_Content_Flags() & kMemberBits, kContentBeddings);
  }
  Reset_All_State();
}

// The window's end clears the two calculation-state bits, and only them,
// unless the iteration waits for its second run.
TEST(HostHooksTest, CalcWindowEndKeepsTheStateForASecondRun) {
  Reset_All_State();
  const struct {
    int second_run, stale_after;
  } rows[] = {{1, 0x1F}, {0, 0x07}};
  for (const auto& row : rows) {
    Frame().stale = 0x1F;
    Bewiter_State().second_run = row.second_run;
    EXPECT_EQ(End_Calc_Window_Flags(), row.second_run);
    EXPECT_EQ(Frame().stale, row.stale_after) << row.second_run;
  }
  Reset_All_State();
}

TEST(HostHooksTest, AbortEndsWithItsOwnStatus) {
  try {
    Abort_With_Message("kaputt");
  } catch (const VukProcessExit& e) {
    EXPECT_EQ(e.status, kExitAbort);
  }
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Document_Replacement_Hook(), 0);
  EXPECT_EQ(Confirm_Close_Host(), 0x8000);
}

// The start puts the program's own progress and trace hooks into the
// libraries' slots; they do nothing, and the one with an answer gives 0.
TEST(HostHooksTest, StartInstallsTheLibrariesProgressAndTraceHooks) {
  frame_testing::Started_Program program;
  const Library_Host_Hooks& h = Get_Library_Host_Hooks();
  EXPECT_EQ(h.progress_count, &Progress_Count_Hook);
  EXPECT_EQ(h.progress_text, &Progress_Text_Hook);
  EXPECT_EQ(h.progress_refresh, &Progress_Refresh_Hook);
  EXPECT_EQ(h.progress_step, &Progress_Step_Hook);
  EXPECT_EQ(h.progress_busy, &Progress_Busy_Hook);
  EXPECT_EQ(h.progress_start, &Progress_Start_Hook);
  EXPECT_EQ(h.progress_end, &Progress_End_Hook);
  EXPECT_EQ(h.object_trace, &Object_Trace_Hook);
  EXPECT_EQ(h.calc_system, &Calc_System_Hook);
  EXPECT_EQ(h.zero, &Zero_Hook);
  EXPECT_EQ(Call_Zero_Hook(), 0);
}

// What the libraries call, in order, recorded by doubles in the hook slots.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}
void Record(const std::string& call) { Calls().push_back(call); }

void Install_Recorder() {
  Calls().clear();
  Library_Host_Hooks& h = Get_Library_Host_Hooks();
  h.progress_count = [](int bar, int value, double range) {
    Record("count " + std::to_string(bar) + " " + std::to_string(value) + " " + std::to_string(static_cast<int>(range)));
  };
  h.progress_text = [](int phase, const char* caption) {
    Record("text " + std::to_string(phase) + " " + (caption ? caption : ""));
  };
  h.progress_refresh = [] { Record("refresh"); };
  h.progress_step = [] { Record("step"); };
  h.progress_busy = [](int state) { Record("busy " + std::to_string(state)); };
  h.progress_start = [](const char* title) { Record(std::string("start ") + (title ? title : "-")); };
  h.progress_end = [] { Record("end"); };
  h.object_trace = [](int object) { Record("trace " + std::to_string(object)); };
  h.calc_system = [] { Record("system"); };
}

int Count_Calls(const std::string& prefix) {
  int n = 0;
  for (const std::string& c : Calls())
    if (c.rfind(prefix, 0) == 0) ++n;
  return n;
}

// The bundled example calculated with the doubles in place: the system
// view's build of the calculation system, the solve between the two busy
// calls, the verification library's progress opened and closed around its
// results with its ranges set (4 verifications + 1, one window), the pass
// over the load collectives counted 0, then each collective, then the total
// twice under its caption, and the point driver's trace of every point it
// leaves.
TEST(HostHooksTest, ACalculationCallsTheProgressAndTraceHooks) {
  frame_testing::Started_Program program;
  ASSERT_TRUE(testing_files::Write_All(program.dir.File("Pfahl2-.INP"),
                                       testing_files::Source_File("examples/Pfahl2-.INP")));
  Set_Component_Id((program.dir.path() + "/Pfahl2").c_str());
  ASSERT_EQ(Load_Input_Document(), 1);
  Install_Recorder();
  // The copies of the section chain go again at the end.
  struct System_Guard {
    ~System_Guard() { Build_Calc_System(0); }
  } system;
  Build_Calc_System(0);
  Build_Calc_System(2);
  EXPECT_EQ(Calls(), std::vector<std::string>{"system"});

  Calls().clear();
  ASSERT_NE(Run_Calculation(), 0);
  const std::vector<std::string>& calls = Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "busy 0");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "busy 0"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "busy 1"), 1);

  // Every opening of the verification library's progress is closed.
  const int starts = Count_Calls("start -");
  EXPECT_GE(starts, 1);
  EXPECT_EQ(Count_Calls("end"), starts);
  const int verifications = Count_Nachweise(Current_Nachweise());
  ASSERT_GT(verifications, 0);
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i] != "start -") continue;
    ASSERT_LT(i + 3, calls.size());
    EXPECT_EQ(calls[i + 1], "count 0 0 " + std::to_string(verifications + 1));
    EXPECT_EQ(calls[i + 2], "count 1 0 1");
    EXPECT_EQ(calls[i + 3], "count 2 0 1");
  }

  // The pass over the collectives.
  const auto begin = std::find(calls.begin(), calls.end(), "text 0 Berechnung der Lastkollektivergebnisse");
  ASSERT_NE(begin, calls.end());
  const auto done = std::find(begin, calls.end(), "text 2 Berechnung der Lastkollektivergebnisse");
  ASSERT_NE(done, calls.end());
  std::vector<std::string> pass;
  for (auto c = begin; c != done; ++c)
    if (c->rfind("count", 0) == 0 || *c == "step" || *c == "refresh") pass.push_back(*c);
  ASSERT_GE(pass.size(), 2u);
  const int n = static_cast<int>((pass.size() - 2) / 3);
  EXPECT_GT(n, 0);
  std::vector<std::string> expected{"count 0 0 0"};
  for (int i = 1; i <= n; ++i) {
    expected.push_back("count 1 " + std::to_string(i) + " " + std::to_string(n));
    expected.push_back("step");
    expected.push_back("refresh");
  }
  expected.push_back("count 2 " + std::to_string(n) + " " + std::to_string(n));
  EXPECT_EQ(pass, expected);

  // The point driver traces each point it leaves.
  EXPECT_GT(Count_Calls("trace "), 0);
  for (const std::string& c : calls)
    if (c.rfind("trace ", 0) == 0) EXPECT_GE(std::stoi(c.substr(6)), 0) << c;
}

}  // namespace
