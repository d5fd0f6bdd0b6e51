/*
 * Checks the counting of load collectives by kind, the search for an active kind, and the choice
 * of a profile. The first test builds a tree by hand and queries it before and after making it the
 * current one. The second runs a substitute profile manager in scratch folders.
 */
#include "tarvextr/actions/nwkind.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/testing/test_files.h"
#include "platform/vukpath.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/testing/nw_testing.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/testing/profil_testing.h"

namespace nwkind_test {

using namespace testing_files;

TEST(NwKindTest, CollectivesAndActiveKindsOfTheTree) {
  Nw_Provider_Guard guard(nw_testing::Test_Provider());
  Nachweise* tree = New_Nachweise();
  // Adds a verification with `own` collectives of its own and one group per entry of `groups`, the
  // entry being the number of collectives that group yields.
  auto add = [&](int kind, int own, std::vector<int> groups, bool active) {
    Nachweis* n = Create_Nachweis_In(tree, active ? 0 : kNachweis_Inactive, 1, 1, nullptr, kind, nullptr);
    for (int i = 0; i < own; ++i) Create_Lastkollektiv_In(n, 2, i + 1, i + 1, nullptr);
    for (int g : groups) nw_testing::Add_Group(n, 1, g);
  };
  add(47, 2, {3, 4}, true);  // 9
  add(41, 5, {}, true);
  add(47, 1, {}, false);  // 1, counted though inactive
  add(82, 0, {}, false);
  // 2 + 3 + 4 from the active verification and 1 from the inactive one.
  EXPECT_EQ(Count_Kind_Collectives(tree, 47), 10);
  EXPECT_EQ(Count_Kind_Collectives(tree, 41), 5);
  EXPECT_EQ(Count_Kind_Collectives(tree, 82), 0);
  EXPECT_EQ(Has_Kind_Collectives(tree, 82), 0);
  EXPECT_EQ(Has_Kind_Collectives(tree, 47), 1);
  EXPECT_EQ(Count_Kind_Collectives(nullptr, 47), 0);
  EXPECT_EQ(Count_Kind_Collectives(tree, -1), 0);
  EXPECT_EQ(Any_Active_Kind(47), 0) << "no current tree";
  Set_Current_Nachweise(tree);
  // Any_Active_Kind takes no tree, so the same tree is found only once it is the current one.
  EXPECT_EQ(Any_Active_Kind(47), 1);
  EXPECT_EQ(Any_Active_Kind(82), 0) << "only an inactive one";
  EXPECT_EQ(Any_Active_Kind(7), 0);
}

TEST(NwKindTest, PickProfileThroughTheProfileManager) {
  ScratchDir temp_dir, exec_dir;
  EnvGuard temp("TEMP", temp_dir.path().c_str());
  EnvGuard exec("EXEC", exec_dir.path().c_str());
  const std::string manager = exec_dir.File("PROFILE");
  profil_testing::Write_Manager(manager);
  ASSERT_TRUE(Write_All(manager + ".answer", "  HEB 200  \r\n"));
  // The three leading blanks use up part of the 36 characters: 3 + 33 reach exactly to the end of
  // "des", and " Programms" is cut off.
  const char* chosen = Pick_Profile("   IPE 300 aus der Profiltabelle des Programms", "I*");
  ASSERT_NE(chosen, nullptr);
  EXPECT_STREQ(chosen, "HEB 200");
  // 36 characters, trimmed, blanks shown as "~".
  EXPECT_EQ(Profile_Default(), "IPE~300~aus~der~Profiltabelle~des");
  EXPECT_STREQ(Profile_Filter(), "I*");
  EXPECT_FALSE(Vuk_File_Exists(temp_dir.File("PROFIL").c_str())) << "the answer file is removed";
  // Without the prepared answer the manager yields no choice, yet the new default must still be
  // passed on.
  std::remove((manager + ".answer").c_str());
  EXPECT_EQ(Pick_Profile("HEA 100", nullptr), nullptr) << "nothing chosen";
  EXPECT_EQ(Profile_Default(), "HEA~100");
  EXPECT_STREQ(Profile_Filter(), "I*") << "no filter given: the last one stays";
}

}  // namespace
