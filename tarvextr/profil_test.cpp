/*
 * Checks blank trimming against a small table, then plays the profile manager's part by leaving an
 * answer file in a scratch TEMP directory.
 */
#include "tarvextr/profil.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_files.h"

namespace {

using namespace testing_files;

TEST(ProfileManagerTest, TrimmingAndTheAnswerFile) {
  struct Case {
    const char* in;
    const char* out;
    // Three blanks give 1 although nothing remains: 0 is kept for a text that was null or empty
    // from the start.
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
  EnvGuard temp("TEMP", dir.path().c_str());
  Set_Profile_Default("HEB 200");
  EXPECT_EQ(Profile_Default(), "HEB~200");
  Set_Profile_Filter(nullptr);
  EXPECT_EQ(Profile_Filter(), nullptr);
  ASSERT_TRUE(Write_All(dir.File("PROFIL"), "IPE 300\n"));
  EXPECT_EQ(Run_Profile_Manager(0), nullptr) << "only the transfer mode answers";
  // The 150 characters overrun the 101-byte line buffer, so fgets stops after 100 and the rest
  // goes with the removed file.
  ASSERT_TRUE(Write_All(dir.File("PROFIL"), std::string(150, 'X') + "\n"));
  const char* chosen = Run_Profile_Manager(1);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(std::string(chosen), std::string(100, 'X')) << "one line of at most 100";
  EXPECT_EQ(Run_Profile_Manager(1), nullptr) << "the file is gone";
}

}  // namespace
