/*
 * Checks the entry texts, the way from list positions to records, the question asked when a load
 * case is missing, and the look of the two editor buttons. The list tests build their actions in
 * the current container under a guard that sets a null type provider; the dialog and button tests
 * read back what the platform recorded: the message box lines, the control's data and one screen
 * pixel.
 */
#include "tarvextr/exchange/einwlist.h"

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace einwlist_test {

TEST(EinwirkListTest, TextsPositionsAndTheImperfectionAction) {
  Einw_Provider_Guard plain{Einw_Null_Type_Provider()};
  Einwirkungen* c = Current_Einwirkungen();
  Einwirkung* g = Add_New_Einwirkung(c, 0, 1, 1, 1, 1, "Eigengewicht", 0, nullptr);
  Einwirkung* q = Add_New_Einwirkung(c, 1, 2, 1, 2, 2, "Nutzlast in einem sehr langen Namen", 0, nullptr);
  Einwirkung* imp = Add_New_Einwirkung(c, 1, 0, 0, 9999999, 9999999, "Imperfektionen", 0, nullptr);
  // The flag is what makes this an imperfection action; its number alone would leave it an
  // ordinary one to the list code.
  imp->flags |= kEinwirkungFlagImperfektion;
  Lastfall* li = Add_New_Lastfall(imp, 1, 50003, 50003, "Vorkrümmung", 0, nullptr, nullptr);
  Add_New_Lastfall(g, 1, 1, 1, "g", 0, nullptr, nullptr);

  EXPECT_EQ(Lastfall_List_Text(li, 0x1), "3");
  EXPECT_EQ(Lastfall_List_Text(li, 0x3), "3: Vorkrümmung");
  // The number and its colon count towards the 29 characters: 3 of them here, which leaves 26 for
  // the name.
  EXPECT_EQ(Einwirkung_List_Text(q, 0x3), "2: Nutzlast in einem sehr lan") << "cut to 29";
  EXPECT_EQ(Einwirkung_List_Text(g, 0), "?????");
  EXPECT_EQ(Einwirkung_List_Text(imp, 0x1), "Imperfektionen");

  // Without the imperfection action the list position is the container's.
  EXPECT_EQ(Index_Of_Einwirkung_In_List(c, q, 0x10003), 1);
  EXPECT_EQ(Index_Of_Einwirkung_In_List(c, imp, 0x10003), 0);
  // Hiding the imperfection action leaves positions 0 and 1, so 2 lies past the end.
  EXPECT_EQ(Einwirkung_At_List_Position(2, c, 0x10003), nullptr);
  EXPECT_EQ(Einwirkung_At_List_Position(0, c, 0x20003), imp);
  // Load case 50003 is the action's only one and is hidden as an imperfection, so even position 0
  // is empty.
  EXPECT_EQ(Lastfall_At_List_Position(0, imp, 0x10001), nullptr);
}

TEST(EinwirkListTest, ConfirmWithoutLoadCaseAsks) {
  Einw_Provider_Guard plain{Einw_Null_Type_Provider()};
  Einwirkung* a = Add_New_Einwirkung(Current_Einwirkungen(), 0, 1, 1, 1, 1, "G", 0, nullptr);
  Lastfall* lc = Add_New_Lastfall(a, 1, 1, 1, "g", 0, nullptr, nullptr);
  EXPECT_EQ(Confirm_Lastfall_Selection(a, lc), 1);
  // The answer has to be queued before the call that asks for it; 1 stands for yes.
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

// The two editor buttons carry their comment and show a small tree in
// their middle: the actions' nodes in green, the verifications' in blue.
TEST(EinwirkListTest, EditorButtonsWithCommentAndTreePicture) {
  struct Row {
    const char* comment;
    int (*add)(int, int, int, int, int, int);
    int red, green, blue;
  };
  const Row rows[] = {{"Einwirkungen und\nLastfälle bearbeiten", Add_Einwirkungen_Button, 0, 128, 0},
                      {"Nachweise und Last-\nkombinationen bearbeiten", Add_Nachweise_Button, 0, 0, 255}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.comment);
    // The reset also drops cached tree pictures, so the colour is looked up anew in each round.
    Reset_All_State();
    Init_Prop_Sheets();
    Define_Prop_Sheet(100, 100, 400, 300, 1, 1, "Knöpfe", 4, 1);
    const int button = r.add(150, 150, 40, 30, 7, 1);
    ASSERT_GE(button, 0);
    PS_Control_Info info;
    ASSERT_TRUE(PS_Control(button, &info));
    EXPECT_EQ(info.id, 7);
    EXPECT_EQ(info.activity, 1);
    EXPECT_EQ(info.label, r.comment);
    // The root node's centre: the 13 x 11 picture centred at (170, 165).
    EXPECT_EQ(Vuk_Screen_Pixel(170 - 6 + 1, 165 - 5 + 1), (r.red << 16) | (r.green << 8) | r.blue);
    Exit_Prop_Sheets();
  }
  Reset_All_State();
}

}  // namespace einwlist_test
