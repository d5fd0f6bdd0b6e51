/*
 * Runs the parameter sheet through the installed Edit_NAD_Parameters entry with scripted clicks
 * and checks the shown texts, the answer and the active annex. SetUp installs the sheets anew for
 * each test, which matters because the last test takes the parameter sheet out again.
 */
#include "nadsheet/nadparam.h"

#include <gtest/gtest.h>

#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "nad/nadedit.h"
#include "nad/testing/nad_testing.h"
#include "nad/testing/profile_testing.h"
#include "nadsheet/nadlist.h"
#include "platform/scripted_user.h"
#include "platform/vukstate.h"

namespace nadparam_test {

class ParameterSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    Install_NAD_Sheets();
  }
  int Edit(const char* script) {
    Start_Script(script, "parameters");
    const int result = Edit_NAD_Parameters();
    Finish_Script();
    return result;
  }
  nad_testing::Nad_Files files_;
  nad_testing::Profile_Exec exec_;
};

TEST_F(ParameterSheet, ShowsEveryPartOfTheActiveAnnexAndLeavesItUnchanged) {
  ASSERT_EQ(Set_Active_NAD(kNadGermany), 0);
  // A copy, not the pointer: comparing the live record with itself would find no difference
  // whatever the sheet did.
  const EC2_Params before = *Get_NAD_EC2();
  EXPECT_EQ(Edit("sheet \"Parameter der nationalen Anwendungsdokumente\"\n"
                 "expect text \"Anwendungsdokument:  Deutschland\"\n"
                 "expect text \"EN 1992-1-1 (Eurocode 2, Hochbau)\"\n"
                 "click \"EN 1995\"\n"
                 "expect text \"Materialsicherheitsbeiwerte\"\n"
                 "click \"EN 1993\"\n"
                 "expect text \"EN 1993-1-1 (Eurocode 3, Grundnorm)\"\n"
                 "click \"EN 1990\"\n"
                 "expect text \"Faktoren für den Hochbau\"\n"
                 "click #2\n"
                 "expect sheets 0\n"),
            0)
      << "no annex chosen";
  EXPECT_STREQ(Get_Active_NAD_Name(), kNadGermany);
  EXPECT_EQ(Compare_EC2_Params(&before, Get_NAD_EC2()), 0) << "the sheet shows, it does not edit";
}

TEST_F(ParameterSheet, ChoosingAnotherAnnexShowsItsValues) {
  files_.Add_User_Annex(1, "Österreich", 1);
  ASSERT_EQ(Set_Active_NAD(kNadGermany), 0);
  // The first #2 closes the selection, the second the parameter sheet. The header text expected in
  // between shows that the sheet was refilled without being reopened, and the 1 travels from the
  // selection through the parameter sheet's result.
  EXPECT_EQ(Edit("click \"Anwendungsdokument auswählen\"\n"
                 "sheet \"Nationale Anwendungsdokumente\"\n"
                 "click \"Österreich\"\n"
                 "click #2\n"
                 "sheet \"Parameter der nationalen Anwendungsdokumente\"\n"
                 "expect text \"Anwendungsdokument:  Österreich\"\n"
                 "click #2\n"),
            1)
      << "the selection's answer: the annex file was loaded";
  EXPECT_STREQ(Get_Active_NAD_Name(), "Österreich");
}

TEST_F(ParameterSheet, PagesOutsideTheFourFillNothing) {
  // Page 7 reaches the default branch, which returns without using the area, so the -1 is not
  // looked up.
  EXPECT_EQ(Fill_NAD_Parameter_Page(-1, 7), 0);
  Install_NAD_Parameter_Sheet(nullptr);
  EXPECT_EQ(Edit_NAD_Parameters(), 0) << "no sheet installed: nothing opens";
}

}  // namespace nadparam_test
