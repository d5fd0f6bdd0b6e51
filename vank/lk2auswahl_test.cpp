#include "vank/lk2auswahl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vank/bewiter.h"

namespace lk2auswahl_test {

std::vector<int> Selected() {
  std::vector<int> s;
  for (int i = 0; i < static_cast<int>(Bewiter_State().entries.size()); ++i)
    if (Is_LK_Selected(i)) s.push_back(i);
  return s;
}

TEST(Lastkollektivauswahl, HeaviestCombinationsByCount) {
  struct Case {
    int count, marked;
  } cases[] = {{1, 1}, {9, 2}, {10, 5}, {99, 5}, {100, 8}, {999, 8}, {1000, 10}};
  for (const Case& c : cases) {
    Reset_All_State();
    Init_LK2INFO(c.count + 3);
    // Loads rising with the index: the last ones are the heaviest.
    std::vector<double> loads(static_cast<size_t>(c.count));
    for (int i = 0; i < c.count; ++i) loads[static_cast<size_t>(i)] = 1.0 + i;
    EXPECT_EQ(Rank_Lastkollektiv_Lasten(loads.data(), c.count, 3), c.marked) << c.count;
    const std::vector<int> s = Selected();
    ASSERT_EQ(static_cast<int>(s.size()), c.marked) << c.count;
    EXPECT_EQ(s.back(), c.count + 2) << c.count;
    EXPECT_EQ(s.front(), c.count + 3 - c.marked) << c.count;
  }
  // Equal loads: the earlier combination stays in front.
  Reset_All_State();
  Init_LK2INFO(5);
  const double loads[5] = {2.0, 3.0, 3.0, 3.0, 1.0};
  EXPECT_EQ(Rank_Lastkollektiv_Lasten(loads, 5, 0), 2);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
  Reset_All_State();
}

TEST(Lastkollektivauswahl, UnstableAndFailingCollectives) {
  Reset_All_State();
  Init_LK2INFO(12);
  auto& e = Bewiter_State().entries;
  // Twelve unstable ones: the five with the smallest status value.
  for (int i = 0; i < 12; ++i) {
    e[static_cast<size_t>(i)].unstable = 1;
    e[static_cast<size_t>(i)].status_value = 12.0 - i;
  }
  ASSERT_EQ(Select_Unstable_Lastkollektive(), 1);
  EXPECT_EQ(Selected(), (std::vector<int>{7, 8, 9, 10, 11}));
  // Three: all of them.
  for (int i = 3; i < 12; ++i) e[static_cast<size_t>(i)].unstable = 0;
  ASSERT_EQ(Select_Unstable_Lastkollektive(), 1);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
  // None: the selection goes, every collective is computed.
  for (auto& x : e) x.unstable = 0;
  EXPECT_EQ(Select_Unstable_Lastkollektive(), 0);
  EXPECT_EQ(Has_LK_Selection(), 0);
  EXPECT_EQ(Selected().size(), 12u);
  // Failing: 1.0004 is 1.000 at 3 decimals, no candidate; of three
  // candidates two, the smallest.
  e[0].inv_safety_max = 1.0004;
  e[1].inv_safety_max = 1.5;
  e[2].inv_safety_max = 1.2;
  e[3].inv_safety_max = 1.3;
  ASSERT_EQ(Select_Failed_Lastkollektive(), 1);
  EXPECT_EQ(Selected(), (std::vector<int>{2, 3}));
  for (auto& x : e) x.inv_safety_max = 0.0;
  e[0].inv_safety_max = 1.0004;
  EXPECT_EQ(Select_Failed_Lastkollektive(), 0);
  Reset_All_State();
}

TEST(Lastkollektivauswahl, SelectionFlagsAndCompleteness) {
  Reset_All_State();
  Init_LK2INFO(3);
  for (auto& x : Bewiter_State().entries) x.set = 1;
  EXPECT_EQ(Check_LK2INFO_Complete(), 1) << "no selection";
  EXPECT_EQ(Is_LK_Selected(2), 1);
  Unmark_LK_Compute(1);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
  EXPECT_EQ(Check_LK2INFO_Complete(), 0) << "a collective left out";
  Release_LK_Selection();
  Mark_LK_Compute(2);
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  Mark_All_LK_Compute();
  EXPECT_EQ(Check_LK2INFO_Complete(), 1);
  Reset_All_State();
}

// The table knows a collective only by the place the run's service gives
// it; here a collective stands for the int it points to, its place.
int Place_Of(const Lastkollektiv* collective) { return *reinterpret_cast<const int*>(collective); }
const Lastkollektiv* Collective_At(const int& place) { return reinterpret_cast<const Lastkollektiv*>(&place); }

TEST(Lastkollektivauswahl, CollectiveOutsideTheTableStopsTheRun) {
  Reset_All_State();
  Init_LK2INFO(2);
  static int aborts = 0;
  aborts = 0;
  Set_LK2INFO_Abort_Hook([] { ++aborts; });
  const int places[] = {1, -1, 2};
  EXPECT_EQ(Find_LK2INFO_Index(Collective_At(places[0])), -1) << "no service, no place";
  Bewiter_Dienste d;
  d.collective_index = &Place_Of;
  Set_Bewiter_Dienste(d);
  EXPECT_EQ(Find_LK2INFO_Index(Collective_At(places[0])), 1);
  EXPECT_EQ(Find_LK2INFO_Index(Collective_At(places[1])), -1) << "not among the table's kinds";
  EXPECT_EQ(aborts, 0);
  Find_LK2INFO_Index(Collective_At(places[2]));
  EXPECT_EQ(aborts, 1);
  int shown = 0;
  for (const Shown_Message_Box& b : Shown_Message_Boxes())
    for (const std::string& line : b.lines)
      if (line == "Fehler bei Ermittlung des Indices fuer LK2INFO -> Programmabbruch!") ++shown;
  EXPECT_EQ(shown, 1);
  Reset_All_State();
}

// A new pass starts every entry again but for the two values kept from
// pass to pass; a new iteration (or another number of collectives) clears
// those too. An entry not yet filled belongs to no collective, not to 0.
TEST(Lastkollektivauswahl, EntriesForANewPassAndANewIteration) {
  Reset_All_State();
  Init_LK2INFO(2);
  LK2INFO& e = Bewiter_State().entries[0];
  EXPECT_EQ(e.collective, -1);
  EXPECT_EQ(e.bedding_factor, 1.0);
  EXPECT_EQ(e.solution_factor, 1.0);
  EXPECT_EQ(e.stiffness_factor, 1.0);
  EXPECT_EQ(e.safety_min, 1e100);
  EXPECT_EQ(e.kept[0], -1.0);
  EXPECT_EQ(e.kept[1], -1.0);
  e.collective = 4, e.unstable = 1, e.inv_safety_max = 1.2, e.kept[0] = 0.5, e.kept[1] = 0.25;
  Init_LK2INFO(2);  // the next pass
  EXPECT_EQ(e.collective, -1);
  EXPECT_EQ(e.unstable, 0);
  EXPECT_EQ(e.inv_safety_max, 0.0);
  EXPECT_EQ(e.kept[0], 0.5);
  EXPECT_EQ(e.kept[1], 0.25);
  Init_LK2INFO_Entry_Full(&e);
  EXPECT_EQ(e.kept[0], -1.0);
  Bewiter_State().entries[1].kept[0] = 3.0;
  Init_LK2INFO(3);
  EXPECT_EQ(Bewiter_State().entries[1].kept[0], -1.0) << "another table";
  Factor_Pair f{{1, 2, 3, 4}, 0.0, 9};
  Init_Factor_Pair(&f);
  EXPECT_EQ(f.factor, 1.0);
  EXPECT_EQ(f.words[3] + f.flag, 0);
  Reset_All_State();
}

}  // namespace lk2auswahl_test
