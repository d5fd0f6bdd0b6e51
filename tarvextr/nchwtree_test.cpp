/*
 * Tests the visitor over a verification tree (going on, stopping, removing), the null handling of
 * its small accessors, and the profile functions: trimming blanks, the default name and the answer
 * file. The visitor records the numbers it sees, so each test compares the order of visits.
 */
#include "tarvextr/nchwtree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_files.h"
#include "tarvextr/profil.h"

namespace {

using namespace testing_files;

// The default -1 matches none of the numbers 1 to 4, so an untouched field means no stop and no
// removal.
struct Visit {
  std::vector<int> seen;
  int stop_at = -1;
  int remove = -1;
};

int Visitor(Nachweis* n, Nachweise*, void* context) {
  auto* v = static_cast<Visit*>(context);
  v->seen.push_back(n->number);
  if (n->number == v->remove) return -1;
  return n->number == v->stop_at ? 0 : 1;
}

TEST(NachweisTreeTest, VisitStopAndRemove) {
  Nachweise* tree = New_Nachweise();
  for (int i = 1; i <= 4; ++i) {
    auto* n = new Nachweis;
    n->number = i;
    tree->nachweise.push_back(n);
  }
  Visit all;
  For_Each_Nachweis(tree, Visitor, &all);
  EXPECT_EQ(all.seen, (std::vector<int>{1, 2, 3, 4}));
  Visit stop;
  stop.stop_at = 2;
  For_Each_Nachweis(tree, Visitor, &stop);
  EXPECT_EQ(stop.seen, (std::vector<int>{1, 2}));
  Visit remove;
  remove.remove = 2;
  For_Each_Nachweis(tree, Visitor, &remove);
  EXPECT_EQ(remove.seen, (std::vector<int>{1, 2, 3, 4})) << "goes on after removing";
  ASSERT_EQ(tree->nachweise.size(), 3u);
  // Removing 2 moves 3 to its place; the walk must not step on after a removal, or 3 would be left
  // out.
  EXPECT_EQ(tree->nachweise[1]->number, 3);
  For_Each_Nachweis(nullptr, Visitor, &all);
  EXPECT_EQ(Get_LastkollektivGruppe(tree->nachweise[0], 0), nullptr);
  EXPECT_EQ(Count_Gruppe_Lastkollektive(nullptr), 0);
  EXPECT_FALSE(Is_Nachweis_Active(nullptr));
  Free_Nachweise(tree);
}

TEST(ProfileManagerTest, TrimmingAndTheAnswerFile) {
  // Text of blanks alone trims to empty with result 1, while text that was empty already gives 0.
  struct Case {
    const char* in;
    const char* out;
    int result;
  } cases[] = {{"  HEB 200  ", "HEB 200", 1}, {"IPE", "IPE", 1}, {"   ", "", 1}, {"", "", 0}};
  for (const Case& c : cases) {
    char text[32];
    std::snprintf(text, sizeof text, "%s", c.in);
    EXPECT_EQ(Trim_Blanks_Both(text), c.result) << "'" << c.in << "'";
    EXPECT_STREQ(text, c.out) << "'" << c.in << "'";
  }
  EXPECT_EQ(Trim_Blanks_Both(nullptr), 0);

  ScratchDir dir;
  // The answer file is looked for under TEMP, so the variable must point to the scratch directory
  // before the manager runs.
  EnvGuard temp("TEMP", dir.path().c_str());
  Set_Profile_Default("HEB 200");
  EXPECT_EQ(Profile_Default(), "HEB~200");
  Set_Profile_Filter(nullptr);
  EXPECT_EQ(Profile_Filter(), nullptr);
  ASSERT_TRUE(Write_All(dir.File("PROFIL"), "IPE 300\n"));
  EXPECT_EQ(Run_Profile_Manager(0), nullptr) << "only the transfer mode answers";
  ASSERT_TRUE(Write_All(dir.File("PROFIL"), std::string(150, 'X') + "\n"));
  const char* chosen = Run_Profile_Manager(1);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(std::string(chosen), std::string(100, 'X')) << "one line of at most 100";
  EXPECT_EQ(Run_Profile_Manager(1), nullptr) << "the file is gone";
}

}  // namespace
