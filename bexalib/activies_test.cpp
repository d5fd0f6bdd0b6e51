/*
 * Tests the selection list and the editing of the section chain against real chains and loads,
 * with the frame replaced by a link that answers as each test says. The fixture installs the link,
 * registers the pick types and makes one action with one load case; a test then builds a chain,
 * places loads, selects records and runs a command. Results are read from the chain, the loads,
 * the counters and the calls noted in g_frame. Chains are given as lengths, the last record being
 * only the end point with length 0.
 */
#include "bexalib/activies.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "bexacalc/beammember.h"
#include "bexalib/framelink.h"
#include "bexalib/load.h"
#include "bexalib/loadutil.h"
#include "bexalib/lload.h"
#include "bexalib/nsearch.h"
#include "bexalib/sload.h"
#include "bexalib/system0.h"
#include "bexalib/testing/test_chain.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace activies_test {

// What the frame was asked for: the sheets answer as the test says.
struct Frame_Calls {
  // The state bits of all calls are gathered here, so a test can compare the whole set after a
  // command.
  int state = 0;
  std::vector<int> redraws;
  std::vector<double> support_sheets_at;  // x of the point of each support sheet
  // The answers follow the sheets' results: 1 confirms, -1 deletes, and 0 leaves things unchanged.
  int abschnitt_answer = 0;
  int auflager_answer = 0;
  int linienlast_answer = 0;
  int einzellast_answer = 0;
  std::vector<int> einzellast_modes;
  // Values the point-load sheet writes into the record when it confirms.
  double sheet_force = 0.0;
};
// Global because the link's functions capture nothing and have no other way to reach the test.
Frame_Calls g_frame;

Frame_Link Test_Link() {
  Frame_Link link{};
  link.set_model_state = [](int bits) { g_frame.state |= bits; };
  link.request_redraw = [](int part) { g_frame.redraws.push_back(part); };
  link.edit_abschnitt = [](int, Abschnitt*) { return g_frame.abschnitt_answer; };
  link.edit_auflager = [](int, Abschnitt* r) {
    // Brings start_x up to date before it is noted, so the recorded place does not depend on
    // whether the caller renumbered.
    Update_Abschnitt_Positions();
    g_frame.support_sheets_at.push_back(r->start_x);
    // Leaves a mark in the support that was edited; found in another record, it proves that the
    // condition was copied.
    r->member->support.values[0] = -1.0;
    return g_frame.auflager_answer;
  };
  link.edit_linienlast = [](Linienlast*, int) { return g_frame.linienlast_answer; };
  link.edit_einzellast = [](Einzellast* r, int mode) {
    g_frame.einzellast_modes.push_back(mode);
    // The value is written on a confirmed sheet only, so a refused or deleting sheet leaves the
    // load as it was.
    if (g_frame.einzellast_answer == 1) r->aux->load[0] = g_frame.sheet_force;
    return g_frame.einzellast_answer;
  };
  return link;
}

class SectionEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears calls and answers of the test before, so each test starts with sheets that change
    // nothing.
    g_frame = Frame_Calls{};
    const Frame_Link link = Test_Link();
    Set_Frame_Link(&link);
    Install_Load_Types();
    Set_Load_Convention(2);
    Register_Abschnitt_Pick_Types();
    Register_Linienlast_Pick_Types();
    Register_Einzellast_Pick_Types();
    action_ = Add_New_Einwirkung(Current_Einwirkungen(), 1, kKlasseVeraenderlich, 0, 1, 1, "Q", 0, nullptr);
    load_case_ = Add_New_Lastfall(action_, kLastfallAdditiv, 1, 1, "q", 0, nullptr, nullptr);
  }
  // Selects without the pick handler, and so without its redraws and double-click branch. Pointer
  // and counter are set together, as the commands expect.
  void Select_Section(Abschnitt* r) {
    r->section_activity = New_Activity(Abschnitt_Pick_Type(), r);
    ++Selection_Counters()->sections;
  }
  void Select_Support(Abschnitt* r) {
    r->support_activity = New_Activity(Auflager_Pick_Type(), r);
    ++Selection_Counters()->supports;
  }
  Einzellast* Single(int section, double local_x, double force) {
    auto* r = static_cast<Einzellast*>(Add_New_Lastobjekt(load_case_, kLoadTypeEinzellast, nullptr)->data);
    r->section = section;
    r->local_x = local_x;
    // Taken from the chain as it stands, so the chain has to be built before the load is made.
    r->global_x = Get_Abschnitt_Global_X(section, local_x);
    r->aux->picture = 1;
    r->aux->load[0] = force;
    return r;
  }
  Linienlast* Line(int start, int end, int form) {
    auto* r = static_cast<Linienlast*>(Add_New_Lastobjekt(load_case_, kLoadTypeLinienlast, nullptr)->data);
    r->start = start;
    r->end = end;
    r->kind = form;
    r->aux->picture = 1;
    r->aux->start[0] = r->aux->end[0] = 1.0;
    // Works out start_x and length from the fields set above. A test that changes a or b
    // afterwards has to call it again.
    Linienlast_Place(r);
    return r;
  }
  // Includes the end record, hence the trailing 0.0 in the expected lists.
  std::vector<double> Lengths() {
    std::vector<double> out;
    for (Abschnitt* r = First_Abschnitt(); r; r = r->next) out.push_back(r->length);
    return out;
  }
  test_chain::Chain chain_;
  Einwirkung* action_ = nullptr;
  Lastfall* load_case_ = nullptr;
};

TEST_F(SectionEditing, DivisionFromTheLastPoint) {
  chain_.Build({10.0, 0.0});
  // 12 lies beyond the 10 m and must be skipped; 7 and then 3 are cut, which gives 3, 4, 3.
  const double points[] = {3.0, 7.0, 12.0};
  Apply_Abschnitt_Division(First_Abschnitt(), 0.0, points, 3);
  Update_Abschnitt_Positions();
  EXPECT_EQ(Lengths(), (std::vector<double>{3.0, 4.0, 3.0, 0.0}));
  ASSERT_EQ(g_frame.support_sheets_at.size(), 1u) << "one support sheet";
  // The sheet opens for the first cut made, the one at 7 m; the point at 3 m gets its support by
  // copying.
  EXPECT_EQ(g_frame.support_sheets_at[0], 7.0);
  EXPECT_EQ(Get_Abschnitt_By_Index(1)->member->support.values[0], -1.0) << "3 m point copies the 7 m support";
}

TEST_F(SectionEditing, DeletingKeepsAtLeastOneSection) {
  chain_.Build({5.0, 0.0});
  Select_Section(First_Abschnitt());
  Delete_Selected_Objects();
  // The one section has a successor but no second one, so it stays and merely loses its selection.
  EXPECT_EQ(Count_Abschnitt_Records(), 2);
  EXPECT_EQ(First_Abschnitt()->section_activity, nullptr);
  EXPECT_EQ(Selection_Counters()->sections, 0);
  EXPECT_EQ(g_frame.state, kModelResultsStale | kModelSystemChanged);
}

TEST_F(SectionEditing, DeletingAnEndSupportResetsIt) {
  chain_.Build({5.0, 0.0});
  // Values unlike the default in type and in one entry, so that the reset shows in both.
  First_Abschnitt()->member->support.type = 3;
  First_Abschnitt()->member->support.values[2] = -1.0;
  Select_Support(First_Abschnitt());
  Delete_Selected_Objects();
  EXPECT_EQ(Count_Abschnitt_Records(), 2);
  EXPECT_EQ(First_Abschnitt()->member->support.type, 1);
  EXPECT_EQ(First_Abschnitt()->member->support.values[2], 0.0);
  EXPECT_EQ(Count_Activities(), 0);
}

TEST_F(SectionEditing, DeletingAnInnerSectionShortensTheSystem) {
  chain_.Build({2.0, 3.0, 4.0, 0.0});
  Select_Section(Get_Abschnitt_By_Index(1));
  Delete_Selected_Objects();
  // The 3 m are lost, not added to a neighbour: 2 + 4 = 6.
  EXPECT_EQ(Lengths(), (std::vector<double>{2.0, 4.0, 0.0}));
  EXPECT_DOUBLE_EQ(Abschnitt_Total_Length(), 6.0);
}

// The entry points nothing calls: a section deleted with its loads' index,
// a support condition copied.
TEST_F(SectionEditing, DeletingAGivenSectionAndCopyingASupport) {
  chain_.Build({2.0, 3.0, 4.0, 0.0});
  Delete_Abschnitt_With_Loads(Get_Abschnitt_By_Index(1));
  EXPECT_EQ(Lengths(), (std::vector<double>{2.0, 4.0, 0.0}));
  EXPECT_DOUBLE_EQ(Abschnitt_Total_Length(), 6.0);
  EXPECT_EQ(g_frame.state, kModelResultsStale | kModelSystemChanged);

  // Cleared so that the second comparison sees only what the copy reports.
  g_frame.state = 0;
  Get_Abschnitt_By_Index(0)->member->support.values[1] = -1.0;
  Copy_Auflager_Condition(Get_Abschnitt_By_Index(0), Get_Abschnitt_By_Index(2));
  EXPECT_EQ(Get_Abschnitt_By_Index(2)->member->support.values[1], -1.0);
  EXPECT_EQ(g_frame.state, kModelResultsStale | kModelSystemChanged);
}

TEST_F(SectionEditing, RemovedInnerSupportKeepsTheLoadsWhereTheyAre) {
  // A-B-C-D of 5 m each; a single load at 12 m (2 m behind C) and line loads
  // over C..D, B..C and a partial one from 1 m behind C to 1 m before D.
  for (int pass = 0; pass < 2; ++pass) {
    // The second pass needs a fresh chain and fresh loads, as the first has removed a record and
    // moved the loads.
    Free_All_Abschnitte();
    Remove_All_Lastobjekte(Current_Einwirkungen(), kLastobjektOwnToo);
    chain_.Build({5.0, 5.0, 5.0, 0.0});
    Einzellast* s = Single(2, 2.0, 10.0);
    Linienlast* cd = Line(2, 3, 1);
    Linienlast* bc = Line(1, 2, kFormPartial);
    Linienlast* part = Line(2, 3, kFormPartial);
    part->a = part->b = 1.0;
    // Placed again because a and b were set after Line had placed it: now from 11 to 14 m.
    Linienlast_Place(part);
    Abschnitt* c = Get_Abschnitt_By_Index(2);
    // Both ways of removing the support, by its sheet and by deleting the selection, have to give
    // the same result.
    if (pass == 0) {
      g_frame.auflager_answer = -1;
      ASSERT_EQ(Edit_Auflager(c), -1);
    } else {
      Select_Support(c);
      Delete_Selected_Objects();
    }
    ASSERT_EQ(Count_Abschnitt_Records(), 3) << pass;
    // B takes over the 5 m of C; the total stays 15.
    EXPECT_EQ(Lengths(), (std::vector<double>{5.0, 10.0, 0.0})) << pass;
    // From section 2 at 2 m to section 1 at 7 m: 5 + 7 = 12.
    EXPECT_DOUBLE_EQ(s->global_x, 12.0) << pass;
    ASSERT_EQ(Count_Lastobjekte(load_case_), 4) << "no load lost " << pass;
    // The load over C..D now starts at B with a = 5, so it still begins at 10 m and runs to D.
    EXPECT_DOUBLE_EQ(cd->start_x, 10.0) << pass;
    EXPECT_DOUBLE_EQ(cd->length, 5.0) << pass;
    // Its end moved from C to D with b = 5, so it still ends at 15 - 5 = 10 m.
    EXPECT_DOUBLE_EQ(bc->start_x, 5.0) << pass;
    EXPECT_DOUBLE_EQ(bc->length, 5.0) << pass;
    // a grew from 1 to 6 and b stayed 1: from 5 + 6 = 11 to 15 - 1 = 14, a length of 3.
    EXPECT_DOUBLE_EQ(part->start_x, 11.0) << pass;
    EXPECT_DOUBLE_EQ(part->length, 3.0) << pass;
  }
}

TEST_F(SectionEditing, UnifySingleLoads) {
  chain_.Build({10.0, 0.0});
  Einzellast* a = Single(0, 2.0, 1.0);
  Einzellast* b = Single(0, 5.0, 2.0);
  Lastfall* other = Add_New_Lastfall(action_, kLastfallAdditiv, 2, 2, "q2", 0, nullptr, nullptr);
  Edit_Einzellast_Object(b, 0);  // nothing changes: the sheet answers 0
  // a is selected first and so leads the unification.
  for (Einzellast* r : {a, b}) {
    r->activity = New_Activity(Einzellast_Pick_Type(), r);
    ++Selection_Counters()->single_loads;
  }
  // The leader's sheet deletes it: the other load stays as it was.
  g_frame.einzellast_answer = -1;
  Unify_Selected_Einzellasten();
  EXPECT_EQ(g_frame.einzellast_modes.back(), -1);
  ASSERT_EQ(Count_Lastobjekte(load_case_), 1);
  EXPECT_EQ(Get_Lastobjekt(load_case_, 0)->data, b);
  EXPECT_EQ(b->aux->load[0], 2.0);
  // Two were selected; the deleted leader takes its own count with it.
  EXPECT_EQ(Selection_Counters()->single_loads, 1);

  // Confirmed: the others take kind, values and auxiliary values, keep
  // their place and load case.
  Einzellast* c = Single(0, 8.0, 3.0);
  // b is now the older selection and leads, c follows it.
  b->load_case = other;  // the sheet moves the leader
  c->activity = New_Activity(Einzellast_Pick_Type(), c);
  ++Selection_Counters()->single_loads;
  g_frame.einzellast_answer = 1;
  g_frame.sheet_force = 9.0;
  Unify_Selected_Einzellasten();
  EXPECT_EQ(Count_Lastobjekte(other), 1) << "the leader moved";
  EXPECT_EQ(c->aux->load[0], 9.0);
  EXPECT_DOUBLE_EQ(c->global_x, 8.0);
  EXPECT_EQ(c->load_case, load_case_);
  // The auxiliary values are copied from the leader, but the owner must still be the load that
  // holds them.
  EXPECT_EQ(c->aux->owner, c);
}

TEST_F(SectionEditing, SectionSheetDeletesTheSection) {
  chain_.Build({2.0, 3.0, 0.0});
  Single(1, 1.0, 1.0);
  g_frame.abschnitt_answer = -1;
  EXPECT_EQ(Edit_Abschnitt(First_Abschnitt()), -1);
  // The first of two sections may go; the second moves up to index 0.
  EXPECT_EQ(Lengths(), (std::vector<double>{3.0, 0.0}));
  // The load stood on the section that stays, so it has to survive the shift of its index.
  EXPECT_EQ(Count_Lastobjekte(load_case_), 1);
}

TEST_F(SectionEditing, SelectionIteration) {
  int objects[4];
  // Types no pick handler has, so that nothing takes the ints for records.
  Activity* first = New_Activity(101, &objects[0]);
  New_Activity(102, &objects[1]);
  Activity* third = New_Activity(101, &objects[2]);
  New_Activity(101, &objects[3]);
  EXPECT_EQ(First_Activity_Object(101), &objects[0]);
  // Freeing the record the cursor stands on moves the cursor on.
  Free_Activity(third);
  // The cursor stood on the third record when that was freed, so the walk goes on with the fourth.
  EXPECT_EQ(Next_Activity_Object(), &objects[3]);
  EXPECT_EQ(Next_Activity_Object(), nullptr);
  Free_Activity(first);
  int type = 0;
  // The head was freed, so the list now begins with the second record, and the untyped walk
  // reports its type.
  EXPECT_EQ(First_Activity(&type), &objects[1]);
  EXPECT_EQ(type, 102);
  Deselect_All_Objects();
  EXPECT_EQ(Count_Activities(), 0);
}

struct Refire_Call {
  int handler;
  void* object;
  int x, y;
};
std::vector<Refire_Call> g_refired;
// Pairs of object and activity, through which the toggling handler finds the record to free.
// Global, as the handlers capture nothing.
std::vector<std::pair<void*, Activity*>> g_refire_activities;

TEST_F(SectionEditing, RefiringOffersEveryActivityToItsActiveHandler) {
  g_refired.clear();
  Set_Redraw_Request_Word(0);
  // The first handler deselects (frees the activity of) what it is offered
  // and reports a change; the second reports none; the third is ignored.
  const int toggling = Register_Pick_Handler(
      [](void* o, int x, int y) {
        g_refired.push_back({1, o, x, y});
        for (auto& [object, activity] : g_refire_activities) {
          if (object == o && activity) {
            Free_Activity(activity);
            // Cleared so that the same activity is not freed again if the object is offered once
            // more.
            activity = nullptr;
          }
        }
        return 1;
      },
      0);
  const int quiet = Register_Pick_Handler(
      [](void* o, int x, int y) {
        g_refired.push_back({2, o, x, y});
        return 0;
      },
      0);
  const int ignored = Register_Pick_Handler(
      [](void* o, int x, int y) {
        g_refired.push_back({3, o, x, y});
        return 1;
      },
      0);
  Set_Ignore_Pickstate(ignored, 1);
  int objects[4];
  // The list order is toggling, quiet, ignored, toggling, so the order of the calls shows whether
  // they go by handler or by list.
  g_refire_activities = {{&objects[0], New_Activity(toggling, &objects[0])}};
  New_Activity(quiet, &objects[1]);
  New_Activity(ignored, &objects[2]);
  g_refire_activities.emplace_back(&objects[3], New_Activity(toggling, &objects[3]));

  Refire_Activity_Handlers();
  ASSERT_EQ(g_refired.size(), 3u);
  EXPECT_EQ(g_refired[0].handler, 1);
  EXPECT_EQ(g_refired[0].object, &objects[0]);
  EXPECT_EQ(g_refired[0].x, -1);
  EXPECT_EQ(g_refired[0].y, -1);
  // Both objects of the first handler come before the second handler's, although the list has them
  // apart. It also shows that freeing the first activity does not cut the pass short.
  EXPECT_EQ(g_refired[1].object, &objects[3]);
  EXPECT_EQ(g_refired[2].handler, 2);
  EXPECT_EQ(g_refired[2].object, &objects[1]);
  EXPECT_EQ(Get_Redraw_Request_Word() & kRedrawSystemPane, kRedrawSystemPane);
  EXPECT_EQ(Count_Activities(), 2) << "the toggling handler deselected its two";

  // Only a handler that reports a change asks for the redraw.
  g_refired.clear();
  Set_Redraw_Request_Word(0);
  // With the toggling handler ignored, only the quiet one is called, and it reports no change.
  Set_Ignore_Pickstate(toggling, 1);
  Refire_Activity_Handlers();
  ASSERT_EQ(g_refired.size(), 1u);
  EXPECT_EQ(g_refired[0].handler, 2);
  EXPECT_EQ(Get_Redraw_Request_Word(), 0);
  // The two records left name elements of the local array, so they are dropped before it goes out
  // of scope.
  Deselect_All_Objects();
}

}  // namespace
