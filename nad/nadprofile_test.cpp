/*
 * Each test writes small APP<n>.DEF files into a scratch EXEC, reports an application number
 * through the environment and reads the table. It then asks the query functions which profile was
 * selected and which rules that profile shows. The number has to be set before the table is read,
 * because the first successful read also makes the selection. The sheet tests start from a
 * selected profile and drive the options sheet with a script.
 */
#include "nad/nadprofile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace nadprofile_test {

using testing_files::EnvGuard;
using testing_files::ScratchDir;
using testing_files::Write_All;

// EXEC with application folders; the current object's application number.
class Profiles : public ::testing::Test {
 protected:
  void Add(const std::string& folder, const std::string& file, const std::string& text) {
    std::filesystem::create_directories(exec_.File(folder));
    Write_All(exec_.File(folder + "/" + file), text);
  }
  // The number is set before the read, since the selection is made together with the first
  // successful fill. On a repeated call emplace destroys the earlier guard before it builds the
  // new one.
  void Run_As(int application) {
    app_.emplace("VUK_CUROB_APPNUMBER", std::to_string(application).c_str());
    Read_Application_Profiles();
  }
  // exec_ must stay declared before exec_env_, whose initialiser takes its path. Destruction runs
  // the other way round, so the guards end before the directory object does.
  ScratchDir exec_;
  EnvGuard exec_env_{"EXEC", exec_.path().c_str()};
  std::optional<EnvGuard> app_;
};

TEST_F(Profiles, RuleStringsOfTheSelectedProfile) {
  // The ten rule words run on over the line break, word n belonging to Eurocode part n. Words 0
  // and 3 are given, so the mask is 1 + 8 = 9.
  Add("PFAHL", "APP17.DEF",
      "#NAME \xAE" "Pfahl\xAF\n#SERVICE \xAE" "Gründung\xAF\n#NADS -1\n1111 0 0\n110 0 0 0 0 0 0\n");
  Run_As(17);
  ASSERT_EQ(Application_Profile_Count(), 1);
  EXPECT_EQ(Get_Display_Application(), 17);
  EXPECT_EQ(NAD_Part_Mask(), 9) << "bits of EN 1990 and EN 1993";
  EXPECT_EQ(NAD_Show_All_Rules(), 0);
  EXPECT_EQ(Use_Rule_Strings(), 1);
  // part, rule, shown
  const int cases[][3] = {{0, 0, 1}, {0, 3, 1}, {0, 4, 0}, {0, 40, 0}, {1, 7, 1}, {2, 99, 1},
                          {3, 0, 1}, {3, 1, 1}, {3, 2, 0}, {3, 3, 0}, {10, 0, 1}, {-1, 0, 1}};
  for (const auto& c : cases) EXPECT_EQ(Is_Rule_Shown(c[0], c[1]), c[2]) << c[0] << " " << c[1];
  const ApplicationProfile* p = Get_Application_Profile(0);
  EXPECT_EQ(p->name, "PFAHL");
  EXPECT_EQ(p->service, "Gründung");
}

TEST_F(Profiles, APartMaskGivesNoRuleStrings) {
  // A positive "#NADS" is the part mask itself: 623 = 1 + 2 + 4 + 8 + 32 + 64 + 512. The group's
  // text is the marked one, so the unmarked line before it is passed over.
  Add("STUETZE", "APP5.DEF", "#NADS 623\n#GROUP\nirgendwas\n\xAE" "Stahlbau\xAF\n");
  Run_As(5);
  EXPECT_EQ(Use_Rule_Strings(), 0);
  EXPECT_EQ(Is_Rule_Shown(2, 50), 1);
  EXPECT_EQ(NAD_Part_Mask(), 623);
  const ApplicationProfile* p = Get_Application_Profile(0);
  EXPECT_EQ(p->name, "STUETZE") << "the folder names a profile without #NAME";
  EXPECT_EQ(p->service, "Stahlbau") << "the group replaces the service";
}

// Files without a profile, with a bad number or a zero "#NADS" are no
// entries; of two with one number the first found wins.
TEST_F(Profiles, WhichFilesCountAndWhichWins) {
  // The literal is split behind \xAE because a hex escape takes in every hex digit that follows,
  // and the "e" of "erster" is one.
  Add("A", "APP7.DEF", "#NAME \xAE" "erster\xAF\n#NADS 1\n");
  Add("A", "APP0.DEF", "#NADS 5\n");
  Add("A", "APPX.DEF", "#NADS 5\n");
  Add("A", "APP8.DEF", "#NADS 0\n");
  Add("A", "APP9.DEF", "#NAME \xAE" "ohne\xAF\n");
  Add("B", "APP7.DEF", "#NAME \xAE" "zweiter\xAF\n#NADS 2\n");
  Run_As(7);
  // Both files numbered 7 become entries; a duplicate number is settled by the selection, not by
  // the filling.
  EXPECT_EQ(Application_Profile_Count(), 2);
  EXPECT_EQ(NAD_Part_Mask(), 1) << "the first file found wins";
  EXPECT_EQ(Get_Application_Profile(0)->name, "ERSTER");
}

// Fewer than ten words: the missing ones count as "0", and the next key
// line is no word.
TEST_F(Profiles, ShortRuleListsCountMissingWordsAsZero) {
  Add("A", "APP3.DEF", "#NADS -1\n1 11\n#NAME \xAE" "kurz\xAF\n");
  Run_As(3);
  // Only words 0 and 1 are there, giving 1 + 2 = 3.
  EXPECT_EQ(NAD_Part_Mask(), 3);
  EXPECT_EQ(Is_Rule_Shown(1, 1), 1);
  EXPECT_EQ(Is_Rule_Shown(2, 0), 1) << "no string: every rule";
  EXPECT_EQ(Get_Application_Profile(0)->name, "KURZ");
}

TEST_F(Profiles, NoProfileShowsEveryRule) {
  Add("A", "APP3.DEF", "#NADS -1\n1\n");
  // The table does hold a profile, but not for number 4, so the selection stays empty.
  Run_As(4);
  EXPECT_EQ(Get_Display_Application(), 0);
  EXPECT_EQ(NAD_Show_All_Rules(), 1);
  EXPECT_EQ(NAD_Part_Mask(), 623);
  EXPECT_EQ(Use_Rule_Strings(), 1);
  EXPECT_EQ(Is_Rule_Shown(0, 5), 1);
}

// A desktop that reports no application (0) selects the profile named as the
// program; a number the desktop reports goes first, and a program without a
// profile of its name shows every rule.
TEST_F(Profiles, WithoutANumberTheProgramsOwnProfile) {
  Add("KX-MORA", "APP12.DEF", "#NAME \xAE" "Mora\xAF\n#NADS -1\n10\n");
  Add("A", "APP3.DEF", "#NAME \xAE" "Pfahl\xAF\n#NADS 4\n");
  struct Row {
    const char* name;
    const char* program;
    int number, application, show_all, bridges_shown;
  };
  // Profile 12 has "10" for part 0, which hides rule 1. Profile 3 has only a mask, so rule 1 is
  // shown although a profile is selected.
  const Row rows[] = {{"no number, own profile", "mora", 0, 12, 0, 0},
                      {"a number the desktop reports", "mora", 3, 3, 0, 1},
                      {"no profile of the program's name", "andere", 0, 0, 1, 1}};
  for (const Row& r : rows) {
    // The table and the selection outlast a call, so without the reset the later rows would still
    // see the first row's profile.
    Reset_All_State();
    EnvGuard program("VUK_CUROB_PROGRAMNAME", r.program);
    Run_As(r.number);
    EXPECT_EQ(Get_Display_Application(), r.application) << r.name;
    EXPECT_EQ(NAD_Show_All_Rules(), r.show_all) << r.name;
    EXPECT_EQ(Is_Rule_Shown(0, 1), r.bridges_shown) << r.name;
  }
}

// EXEC without folders: nothing is filled, a later call reads the table.
TEST_F(Profiles, AnEmptyExecIsTriedAgain) {
  Run_As(3);
  EXPECT_EQ(Application_Profile_Count(), 0);
  EXPECT_EQ(Get_Display_Application(), 0);
  Add("A", "APP3.DEF", "#NADS 4\n");
  // The guard set by Run_As is still in place, so this direct call selects for number 3.
  Read_Application_Profiles();
  EXPECT_EQ(Application_Profile_Count(), 1);
  EXPECT_EQ(NAD_Part_Mask(), 4);
}

TEST_F(Profiles, TheTableStopsAtItsSize) {
  std::filesystem::create_directories(exec_.File("A"));
  for (int i = 1; i <= kMaxApplicationProfiles + 5; ++i) {
    Write_All(exec_.File("A/APP" + std::to_string(i) + ".DEF"), "#NADS 1\n");
  }
  Run_As(1);
  EXPECT_EQ(Application_Profile_Count(), kMaxApplicationProfiles);
}

class DisplayOptions : public Profiles {
 protected:
  void SetUp() override {
    // Neither file has a "#SERVICE" or "#GROUP", which is why the sheet shows "(Bauteil)" for
    // them.
    Add("A", "APP1.DEF", "#NAME \xAE" "Pfahl\xAF\n#NADS -1\n1111 0 0 110 0 0 0 0 0 0\n");
    Add("B", "APP2.DEF", "#NAME \xAE" "Stütze\xAF\n#NADS 623\n");
    Run_As(1);
  }
  int Edit(const char* script) {
    Start_Script(script, "options");
    const int result = Edit_NAD_Display_Options();
    Finish_Script();
    return result;
  }
};

TEST_F(DisplayOptions, CancellingKeepsTheSelection) {
  // Both the profile and the display mode are changed before cancelling, so both have to be taken
  // back.
  EXPECT_EQ(Edit("sheet \"Darstellungsoptionen\"\nexpect text \"(Bauteil)\"\n"
                 "click \"STÜTZE\"\nclick \"alle Regeln darstellen\"\nclick \"abbrechen\"\n"),
            0);
  // Rule 4 lies behind the end of "1111"; it would be shown if either the second profile or the
  // display of all rules had stayed.
  EXPECT_EQ(Is_Rule_Shown(0, 4), 0) << "still the first profile, optimised";
  EXPECT_EQ(Get_Display_Application(), 1);
}

TEST_F(DisplayOptions, OkTakesTheChoice) {
  EXPECT_EQ(Edit("click \"STÜTZE\"\nclick \"ok\"\n"), 1);
  EXPECT_EQ(Get_Display_Application(), 2);
  EXPECT_EQ(NAD_Part_Mask(), 623);
  EXPECT_EQ(Use_Rule_Strings(), 0);
  // The second edit starts from the profile confirmed by the first, and showing all rules drops
  // that selection back to 0.
  EXPECT_EQ(Edit("click \"alle Regeln darstellen\"\nclick \"ok\"\n"), 1);
  EXPECT_EQ(Get_Display_Application(), 0);
  EXPECT_EQ(NAD_Show_All_Rules(), 1);
  EXPECT_EQ(Is_Rule_Shown(0, 4), 1);
}

}  // namespace
