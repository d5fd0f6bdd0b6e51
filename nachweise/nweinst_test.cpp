/*
 * Drives the settings sheet with scripted user input and checks which module-wide settings change
 * after cancel, after OK and with the flags word 0. Each test sets the flags word first, since it
 * decides what the sheet shows, then reads the shared settings and the count of updates.
 */
#include "nachweise/nweinst.h"

#include <gtest/gtest.h>

#include "nachweise/nwmodel.h"
#include "nachweise/xnchw.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "vuklib/dropdown.h"

namespace nweinst_test {

void Run_Sheet(const char* script) {
  Init_Prop_Sheets();
  Install_View_Area_Field_Editors();
  Start_Script(script);
  Edit_Nachweis_Einstellungen();
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  Exit_Prop_Sheets();
}

TEST(NwEinstellungenTest, WithoutVerificationsTheEurocodeRulesAreSetUpAtOnce) {
  Set_Xnchw_Flags(0x21);
  Xnchw_Settings().schnee_hoehe = -1;
  Run_Sheet("sheet \"Allgemeine Nachweiseinstellungen\"\n"
            "expect text \"Sonderfall: Norddeutsche Tiefebene\"\n"
            "key ESC\n");
  // 11 is 1 + 2 + 8, so three rules are on although ESC closed the sheet; the fourth box below
  // adds the 4 that makes 15.
  EXPECT_EQ(Xnchw_Settings().auto_extr, 11) << "also after cancel";
  EXPECT_EQ(Xnchw_Settings().schnee_hoehe, -1) << "cancel keeps the rest";
  EXPECT_EQ(Xnchw().aktualisierungen, 0);
  Run_Sheet("check \"ständige und vorübergeh. Bemessungssituation\" on\n"
            "check \"außergewöhnliche Bemessungssituation\" on\n"
            "check \"Erdbeben\" on\n"
            "check \"Sonderfall: Norddeutsche Tiefebene\" on\n"
            "click OK\n");
  EXPECT_EQ(Xnchw_Settings().auto_extr, 15);
  EXPECT_EQ(Xnchw_Settings().schnee_hoehe, 0) << "never chosen: up to NN + 1000 m";
  EXPECT_EQ(Xnchw().aktualisierungen, 1);
}

TEST(NwEinstellungenTest, ServiceClassThreeTakesTheStandardKmodAndKdef) {
  // EN 1995-1-1 Table 3.1 (solid timber, service class 3) and Table 3.2.
  Set_Xnchw_Flags(0x10);
  Run_Sheet("select \"Nutzungsklasse des Bauwerks\" \"Nutzungsklasse 3\"\n"
            "click OK\n");
  const Xnchw_Einstellungen& s = Xnchw_Settings();
  // The stored class counts from 0, so class 3 is held as 2.
  EXPECT_EQ(s.nutzungsklasse, 2);
  const double kmod3[5] = {0.5, 0.55, 0.65, 0.7, 0.9};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(s.k_mod[i], kmod3[i]) << i;
  EXPECT_DOUBLE_EQ(s.k_def, 2.0);
  Set_Xnchw_Flags(0);
  // An empty script suffices because no sheet opens, and no update is added.
  Run_Sheet("");
  EXPECT_EQ(Xnchw().aktualisierungen, 1) << "flags 0: no sheet";
}

}  // namespace nweinst_test
