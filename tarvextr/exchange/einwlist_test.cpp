#include "tarvextr/exchange/einwlist.h"

#include <gtest/gtest.h>

#include "platform/vukmsg.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace einwlist_test {

TEST(EinwirkListTest, TextsPositionsAndTheImperfectionAction) {
  Einw_Provider_Guard plain{Einw_Null_Type_Provider()};
  Einwirkungen* c = Current_Einwirkungen();
  Einwirkung* g = Add_New_Einwirkung(c, 0, 1, 1, 1, 1, "Eigengewicht", 0, nullptr);
  Einwirkung* q = Add_New_Einwirkung(c, 1, 2, 1, 2, 2, "Nutzlast in einem sehr langen Namen", 0, nullptr);
  Einwirkung* imp = Add_New_Einwirkung(c, 1, 0, 0, 9999999, 9999999, "Imperfektionen", 0, nullptr);
  imp->flags |= kEinwirkungFlagImperfektion;
  Lastfall* li = Add_New_Lastfall(imp, 1, 50003, 50003, "Vorkrümmung", 0, nullptr, nullptr);
  Add_New_Lastfall(g, 1, 1, 1, "g", 0, nullptr, nullptr);

  EXPECT_EQ(Lastfall_List_Text(li, 0x1), "3");
  EXPECT_EQ(Lastfall_List_Text(li, 0x3), "3: Vorkrümmung");
  EXPECT_EQ(Einwirkung_List_Text(q, 0x3), "2: Nutzlast in einem sehr lan") << "cut to 29";
  EXPECT_EQ(Einwirkung_List_Text(g, 0), "?????");
  EXPECT_EQ(Einwirkung_List_Text(imp, 0x1), "Imperfektionen");

  // Without the imperfection action the list position is the container's.
  EXPECT_EQ(Index_Of_Einwirkung_In_List(c, q, 0x10003), 1);
  EXPECT_EQ(Index_Of_Einwirkung_In_List(c, imp, 0x10003), 0);
  EXPECT_EQ(Einwirkung_At_List_Position(2, c, 0x10003), nullptr);
  EXPECT_EQ(Einwirkung_At_List_Position(0, c, 0x20003), imp);
  EXPECT_EQ(Lastfall_At_List_Position(0, imp, 0x10001), nullptr);
}

TEST(EinwirkListTest, ConfirmWithoutLoadCaseAsks) {
  Einw_Provider_Guard plain{Einw_Null_Type_Provider()};
  Einwirkung* a = Add_New_Einwirkung(Current_Einwirkungen(), 0, 1, 1, 1, 1, "G", 0, nullptr);
  Lastfall* lc = Add_New_Lastfall(a, 1, 1, 1, "g", 0, nullptr, nullptr);
  EXPECT_EQ(Confirm_Lastfall_Selection(a, lc), 1);
  Queue_Message_Answer(1);
  EXPECT_EQ(Confirm_Lastfall_Selection(a, nullptr), -1);
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  const Shown_Message_Box& box = Shown_Message_Boxes().back();
  ASSERT_EQ(box.lines.size(), 2u);
  EXPECT_EQ(box.lines[0], "      Unzulässiger Lastfall!");
  EXPECT_EQ(box.lines[1], "      Eingabe fortsetzen?");
  Queue_Message_Answer(0);
  EXPECT_EQ(Confirm_Lastfall_Selection(a, nullptr), 0);
}

}  // namespace einwlist_test
