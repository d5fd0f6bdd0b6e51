/*
 * Checks the kind list against kinds inside and outside it, then fills the entries, summary and
 * factors and clears them again. The state is shared by the whole process, so the second test
 * resets it before it starts and when it ends.
 */
#include "calcrun/lkpass.h"

#include <gtest/gtest.h>

#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"

namespace lkpass_test {

TEST(LkPass, KindsWithCollectiveResults) {
  struct Row {
    int kind;
    int expected;
  };
  // Both ends of each run of the list, and neighbours outside it.
  const Row rows[] = {{6, 0},   {7, 1},   {9, 1},   {10, 0},  {12, 1},  {13, 0},  {33, 0},  {37, 1},
                      {40, 0},  {49, 1},  {50, 0},  {66, 0},  {69, 1},  {70, 0},  {72, 1},  {82, 1},
                      {125, 1}, {224, 0}, {225, 1}, {452, 1}, {472, 1}, {500, 0}, {998, 1}, {999, 0}};
  for (const Row& r : rows) EXPECT_EQ(Is_Lk_Nachweistyp(r.kind), r.expected) << r.kind;
  Nachweis nw;
  nw.type_id = 452;
  EXPECT_EQ(Is_Lk_Record(&nw), 1);
  EXPECT_EQ(Is_Lk_Record(nullptr), 0);
}

TEST(LkPass, EntriesSummaryAndFactorsClearedForTheNextRun) {
  Reset_All_State();
  Lk_Entry* e = Begin_Lk_Entry(31, 3);
  e->values[0] = 1.5;
  EXPECT_TRUE(Lk_Entries().empty()) << "counts once committed";
  Commit_Lk_Entry();
  Begin_Lk_Entry(31, 4);  // stopped before it was committed
  // An assertion that ends the test, because the next lines index element 0.
  ASSERT_EQ(Lk_Entries().size(), 1u);
  EXPECT_EQ(Lk_Entries()[0].number, 3);
  EXPECT_EQ(Lk_Entries()[0].values[0], 1.5);

  int* words = Find_Lk_Summary(31, 7);
  words[9] = 42;
  // Ids 0 to 39 of kind 32 add 40 blocks to the one of (31, 7), hence 41 below; (32, 7) is a
  // separate block because the kind is part of the key.
  for (int i = 0; i < 40; ++i) Find_Lk_Summary(32, i);  // growing keeps the words in place
  EXPECT_EQ(Find_Lk_Summary(31, 7), words);
  EXPECT_EQ(words[9], 42);
  EXPECT_EQ(Lk_Summary_Count(), 41);

  Set_Lk_Factors(2.0, 0.5);
  Clear_Lk_Pass();
  EXPECT_TRUE(Lk_Entries().empty());
  EXPECT_EQ(Lk_Summary_Count(), 0);
  EXPECT_EQ(Lk_Result_Factor(), 1.0);
  EXPECT_EQ(Lk_Load_Factor(), 1.0);
  Reset_All_State();
}

}  // namespace
