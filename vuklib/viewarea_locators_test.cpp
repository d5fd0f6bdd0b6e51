/*
 * Checks which label a view area's control gets, and then that a script can use such labels in a
 * running dialog. The fixture tests build a display list and ask for the label directly. The last
 * test sets up a whole sheet, registers the controls through a refresh and lets a script drive the
 * edit loop, then reads the result from the variables the fields are bound to.
 */
#include "vuklib/viewarea_locators.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_test_sheet.h"

namespace viewarea_locators_test {

using ViewAreaLabels = viewarea_testing::AreaTest;

TEST_F(ViewAreaLabels, ControlsAreFoundByTheirOwnTextOrTheTextBesideThem) {
  double number = 0.0;
  int32_t value = 0;
  char buffer[] = "Pfahl";
  struct Case {
    const char* name;
    std::function<void(int)> add;  // adds texts, then the control last
    std::string label;
  } cases[] = {
      {"own label of a check box",
       [&](int s) { View_Area_Add_Check_Box(s, 40, 50, " Eigengewicht ", 4096, 1, &value, nullptr); },
       "Eigengewicht"},
      {"text left on the same line, '=' dropped",
       [&](int s) {
         // Both texts stand on the control's line; the one ending nearer to it wins.
         View_Area_Add_Text(s, 10, 50, "weit links", 4096, 1, 0);
         View_Area_Add_Text(s, 90, 50, "qX =", 4096, 1, 1);
         View_Area_Add_Number_Field(s, 100, 50, &number, "%8.2f", 4096, 1, nullptr);
       },
       "qX"},
      {"text just above",
       [&](int s) {
         View_Area_Add_Text(s, 40, 30, "Bezeichnung:", 4096, 1, 0);
         View_Area_Add_Text_Entry(s, 40, 50, buffer, 4096, 1, nullptr);
       },
       "Bezeichnung"},
      {"text right of the field is no label",
       [&](int s) {
         View_Area_Add_Text(s, 200, 50, "kN", 4096, 1, 0);
         View_Area_Add_Number_Field(s, 100, 50, &number, "%8.2f", 4096, 1, nullptr);
       },
       ""},
      {"a label set for the field wins over the text around it",
       [&](int s) {
         View_Area_Add_Text(s, 40, 30, "Bezeichnung:", 4096, 1, 0);
         View_Area_Add_Number_Field(s, 40, 50, &number, "%3.0f", 4096, 1, nullptr);
         // Names no item, so it has to follow the control it is meant for.
         View_Area_Set_Label(s, "Eigengewicht");
       },
       "Eigengewicht"},
      {"hint of an image button",
       [&](int s) {
         View_Area_Add_Image_Button(s, 40, 50, 20, 20, "b.bmp", 0, 1, 0, "Drucken", 1, &value,
                                    nullptr);
       },
       "Drucken"},
      {"text inside an invisible button",
       [&](int s) {
         // The text starts within the button's rectangle; it is added first because the check
         // below asks for the label of the last item.
         View_Area_Add_Text(s, 45, 65, "Schicht 2", 4096, 1, 0);
         View_Area_Add_Button(s, 40, 50, 200, 70, 2, &value);
       },
       "Schicht 2"},
  };
  for (const Case& c : cases) {
    View_Area_Clear(slot);
    c.add(slot);
    const View_Area* a = View_Area_Record(slot);
    EXPECT_EQ(View_Area_Control_Label(*a, *a->last_item), c.label) << c.name;
  }
}

TEST_F(ViewAreaLabels, TextsAndGraphicsAreNoControls) {
  View_Area_Add_Text(slot, 10, 50, "Titel", 4096, 1, 0);
  View_Area_Add_Line(slot, 10, 55, 200, 55, 1);
  const View_Area* a = View_Area_Record(slot);
  EXPECT_EQ(View_Area_Control_Label(*a, *a->first_item), "");
  EXPECT_EQ(View_Area_Control_Label(*a, *a->last_item), "");
}

// A dialog as the program runs it: the sheet returns the escape area's id
// for a click over the view area, which then goes to View_Area_Edit.
TEST(ViewAreaScript, ScriptSetsAndChecksFieldsOfAViewAreaByLabel) {
  Init_Prop_Sheets();
  Define_Prop_Sheet(100, 80, 700, 500, 0, 0, "Lasten", 20, 1);
  const int slot = Add_Scrollable_View_Area(120, 120, 520, 400, 0, 0);
  double qx = 1.0;
  int32_t eigen = 0;
  View_Area_Add_Text(slot, 10, 30, "qX =", 4096, 1, 0);
  View_Area_Add_Number_Field(slot, 80, 30, &qx, "%8.2f", 4096, 1, nullptr);
  View_Area_Add_Check_Box(slot, 30, 60, "Eigengewicht", 4096, 1, &eigen, nullptr);
  // Covers the same rectangle as the view area, so a click there returns id 100 from
  // Edit_Prop_Sheet; the OK button has id 1.
  Add_Escape_Area_to_PS(120, 120, 520, 400, 1, 100);
  Add_Single_Button_to_PS(600, 450, 1, 1, 0, "OK", 0);
  Activate_Prop_Sheet();
  // The refresh registers the locators, so it has to come before the script looks for a label.
  View_Area_Refresh(slot);
  Start_Script(
      "sheet \"Lasten\"\n"
      "set \"qX\" 10\n"
      "check \"Eigengewicht\" on\n"
      "expect value \"qX\" 10\n"
      "expect value \"Eigengewicht\" on\n"
      "click \"OK\"\n");
  // The limit ends the loop even when the script does not get as far as OK.
  for (int turns = 0; turns < 20; ++turns) {
    const int id = Edit_Prop_Sheet();
    if (id == 100) View_Area_Edit(slot);
    if (id == 1) break;
  }
  // The sheet ends on the press of OK; its release is still queued.
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  // The script's own expectations read the fields through the locators; these two look at the
  // bound variables themselves.
  EXPECT_DOUBLE_EQ(qx, 10.0);
  EXPECT_EQ(eigen, 1);
  View_Area_Delete(slot);
  Undefine_Prop_Sheet();
}

}  // namespace
