#include "calcrun/calcmsg.h"

#include <gtest/gtest.h>

#include "platform/vukstate.h"

TEST(CalcMessages, EachTextOnceAndResetEmpties) {
  Reset_All_State();
  Add_Calc_Message(0, kCalcFehler, "Fehler beim Lesen der Lastfallergebnisse (LF %d) !!!", 3);
  Add_Calc_Message(0, kCalcFehler, "Fehler beim Lesen der Lastfallergebnisse (LF %d) !!!", 3);
  Add_Calc_Message(6999, kCalcWarnung, "%d %s %d %d %d", 1, "Stab", 2, 3, 4);
  ASSERT_EQ(Calc_Messages().size(), 2u);
  EXPECT_EQ(Calc_Messages()[0].text, "Fehler beim Lesen der Lastfallergebnisse (LF 3) !!!");
  EXPECT_EQ(Calc_Messages()[1].number, 6999);
  EXPECT_EQ(Calc_Messages()[1].text, "1 Stab 2 3 4");
  Reset_All_State();
  EXPECT_TRUE(Calc_Messages().empty());
}
