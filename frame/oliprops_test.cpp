#include "frame/oliprops.h"

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"

namespace oliprops_test {

// Runs the sheet under the script; the sheet's result.
int Run_Sheet(const char* script, int mode, Oli_Props* record) {
  Init_Prop_Sheets();
  Start_Script(script);
  const int result = Edit_Oli_Props(mode, record, 3, 0.5, 1);
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  return result;
}

// Either picture closes the sheet and keeps what was ticked in it; the
// fields not touched keep their values.
TEST(OliPropsSheetTest, CancelAndOkBothKeepTheChangesMadeInTheSheet) {
  Oli_Props record = *Oli_Props_Member_Standard();
  const Oli_Props before = record;
  EXPECT_EQ(Run_Sheet("sheet \"Umfangseinstellungen für Stabpunkte\"\n"
                "expect text \"Stab 3 [0.500m vom Endknoten gemessen]\"\n"
                "check \"Bezeichnungen\" off\n"
                "click \"abbrechen\"\n",
                2, &record),
            1);
  for (int i = 0; i < kOliPropsFields; ++i) EXPECT_EQ(record.v[i], i == 4 ? 0 : before.v[i]) << i;
  EXPECT_EQ(Run_Sheet("check \"Faktorisierung der Kombinationen\" off\n"
                "click OK\n",
                2, &record),
            1);
  EXPECT_EQ(record.v[4], 0);
  EXPECT_EQ(record.v[8], 0);
  EXPECT_EQ(record.v[1], 1);
  // A standard record edited through the menu keeps a cancelled change too.
  EXPECT_EQ(Run_Sheet("menu \"für Stabpunkte\"\n"
                "check \"Querschnittsinformationen\" off\n"
                "click \"abbrechen\"\n",
                0, nullptr),
            1);
  EXPECT_EQ(Oli_Props_Member_Standard()->v[0], 0);
}

TEST(OliPropsSheetTest, NodeLayoutAndTheStandardsMenu) {
  Oli_Props record = *Oli_Props_Maximal();
  EXPECT_EQ(Run_Sheet("sheet \"Umfangseinstellungen für Knoten\"\n"
                "check \"Lastfallergebnisse\" off\n"
                "click OK\n",
                1, &record),
            1);
  EXPECT_EQ(record.v[1], 0);
  // Fields the node layout does not show keep their values.
  for (int i : {0, 10, 11, 12, 13, 14, 17}) EXPECT_EQ(record.v[i], 1) << i;
  EXPECT_EQ(Run_Sheet("menu \"für Knoten\"\n"
                "expect text \"Standard-Einstellungen\"\n"
                "check \"Bezeichnungen\" off\n"
                "click OK\n",
                0, nullptr),
            1);
  EXPECT_EQ(Oli_Props_Node_Standard()->v[4], 0);
  EXPECT_EQ(Run_Sheet("key ESC\n", 0, nullptr), 0);
}

}  // namespace
