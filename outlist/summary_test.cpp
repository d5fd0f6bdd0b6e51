#include "outlist/summary.h"

#include <gtest/gtest.h>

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

}  // namespace summary_test
