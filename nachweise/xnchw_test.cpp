/*
 * Checks the limit ordering, the initial switches with the cutting of long texts, and the count of
 * active verifications. The tests work on the module's process-wide state, so values set in one
 * stay there until something resets them.
 */
#include "nachweise/xnchw.h"

#include <gtest/gtest.h>

#include <string>

#include "nachweise/testing/nw_testing.h"

namespace xnchw_test {

TEST(XnchwTest, LimitsAreOrderedWhenSet) {
  struct Row {
    const char* name;
    int in[4];
    int out[4];
  };
  // Each row holds save, search, middle, immediate. In the third, middle is min(300, 200) = 200
  // and immediate min(200, 400) = 200, while save 0 is not raised.
  const Row rows[] = {
      {"program start", {5000, 5000, 1000, 100}, {5000, 5000, 1000, 100}},
      // middle = min(800, 1000); immediate = min(800, 100); save 50 < 100 raised.
      {"save below immediate", {50, 800, 1000, 100}, {100, 800, 800, 100}},
      {"immediate above middle", {0, 300, 200, 400}, {0, 300, 200, 200}},
      {"negative save kept", {-1, 10, 20, 30}, {-1, 10, 10, 10}},
  };
  for (const Row& r : rows) {
    Set_Lkom_Limits(r.in[0], r.in[1], r.in[2], r.in[3]);
    int got[4];
    Get_Lkom_Limits(&got[0], &got[1], &got[2], &got[3]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], r.out[i]) << r.name << " value " << i;
  }
  // The last row left search at 10; the null pointers must be skipped.
  int search = 0;
  Get_Lkom_Limits(nullptr, &search, nullptr, nullptr);
  EXPECT_EQ(search, 10);
}

TEST(XnchwTest, InitialSwitchesAndFileNames) {
  int l[4];
  // The limits test ends with save -1, so expecting 3000 here needs the state back at its initial
  // values.
  Get_Lkom_Limits(&l[0], &l[1], &l[2], &l[3]);
  EXPECT_EQ(l[0], 3000);
  EXPECT_EQ(l[2], 2000);
  EXPECT_EQ(Get_Xnchw_Flags(), 31);
  Set_Xnchw_Flags(45);
  EXPECT_EQ(Get_Xnchw_Flags(), 45);
  Set_Nachweis_Def_Datei(std::string(40, 'd').c_str());
  EXPECT_EQ(std::string(Nachweis_Def_Datei()), std::string(32, 'd'));
  Set_Nachweis_Def_Datei(nullptr);
  EXPECT_STREQ(Nachweis_Def_Datei(), "nachweis.def");
  Set_Xnchw_Lkom_Limit(500, std::string(50, 'p').c_str());
  EXPECT_EQ(Xnchw_Switches_State()->lkom_limit, 500);
  EXPECT_EQ(std::string(Xnchw_Switches_State()->program_name), std::string(43, 'p'));
}

TEST(XnchwTest, CountsOnlyActiveVerificationsOfTheKind) {
  EXPECT_EQ(Count_Nachweise_Of_Kind(41), 0);
  nw_testing::Nachweis_Der_Art(41, 1);
  nw_testing::Nachweis_Der_Art(41, 0);  // switched off
  nw_testing::Nachweis_Der_Art(41, 0x11);
  nw_testing::Nachweis_Der_Art(41, 0x10);  // other bits only
  nw_testing::Nachweis_Der_Art(31, 1);
  // Of the four entries of kind 41, 1 and 0x11 have bit 0 set.
  EXPECT_EQ(Count_Nachweise_Of_Kind(41), 2);
  EXPECT_EQ(Count_Nachweise_Of_Kind(31), 1);
  EXPECT_EQ(Count_Nachweise_Of_Kind(47), 0);
}

}  // namespace
