#include "outlist/summary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "itools/drawing.h"
#include "itools/olimsg.h"
#include "platform/canvas.h"

namespace summary_test {

int Y_Of(const char* text) {
  const Screen_Text* t = Find_Screen_Text(text);
  return t ? t->y : -1;
}

TEST(SummaryPanel, FailedVerificationsThenTheVerdict) {
  Oli_Open_Message_List(7);
  Oli_Add_Message(7, "Nachweis 1 nicht erfüllt");
  Oli_Add_Message(7, "Nachweis 2 nicht erfüllt");
  Draw_Summary_Panel(10, 100, 400, 400);
  EXPECT_EQ(Y_Of("Nachweis 1 nicht"), 140);
  EXPECT_EQ(Y_Of("Nachweis 2 nicht"), 155);
  EXPECT_EQ(Y_Of("Berechnung NICHT erfolgreich!"), 170);
  EXPECT_EQ(Find_Screen_Text("Alle Nachweise"), nullptr);
  EXPECT_EQ(Find_Screen_Text("Kopflager"), nullptr);  // no reaction cells
}

TEST(SummaryPanel, AllPassed) {
  Oli_Open_Message_List(7);
  Oli_Open_Message_List(8);
  Draw_Summary_Panel(10, 100, 400, 400);
  EXPECT_EQ(Y_Of("Alle Nachweise erfolgreich"), 140);
  EXPECT_NE(Find_Screen_Text("Grundbewehrung A,s0 = 0.00 cm"), nullptr);
}

// The panel's texts stand at their pixel points whatever drawing transform
// the system pane left set, and that transform is still set afterwards.
TEST(SummaryPanel, TextsStandAtTheirPixelsWhateverTransformWasLeft) {
  Oli_Open_Message_List(7);
  Oli_Open_Message_List(8);
  Set_Drawing_Transform(-3.0, 2.0, 0.4, 25.0, -25.0);
  Draw_Summary_Panel(10, 100, 400, 400);
  const Screen_Text* verdict = Find_Screen_Text("Alle Nachweise erfolgreich");
  ASSERT_NE(verdict, nullptr);
  EXPECT_EQ(verdict->x, 15);
  EXPECT_EQ(verdict->y, 140);
  double x = 1.0, y = 1.0;
  Transform_To_Drawing(&x, &y);
  // (1 + 3, 1 - 2) turned by 0.4 and scaled by 25 and -25.
  EXPECT_NEAR(x, (4.0 * std::cos(0.4) - 1.0 * std::sin(0.4)) * 25.0, 1e-9);
  EXPECT_NEAR(y, (-1.0 * std::cos(0.4) - 4.0 * std::sin(0.4)) * -25.0, 1e-9);
}

}  // namespace summary_test
