// A small dialog as every dialog of the program is built: a number, a check
// box, a list and OK / abbrechen, driven by the scripted user.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/transcript.h"

namespace propsheet_demo_test {

// The defaults are what the tests start from. grade is a zero-based index into kGrades, so 1 means
// C25/30.
struct Pile_Values {
  double length = 2.5;
  int reinforced = 0;
  int grade = 1;
};

// The position in this array is the number stored in grade, so reordering the entries changes the
// meaning of stored values.
const char* const kGrades[] = {"C20/25", "C25/30", "C30/37", "C35/45", "C40/50"};

// The sheet edits a copy; OK (id 1) stores it, abbrechen (id 2) and the close
// box drop it. Returns the id that ended it.
int Edit_Pile_Values(Pile_Values* values) {
  // The controls below get the addresses of this local's members, so the sheet has to be undefined
  // before the function returns.
  Pile_Values edit = *values;
  const int x = 300, y = 200;
  Define_Prop_Sheet(x, y, x + 330, y + 210, 1, 1, "Pfahlangaben", 10, 1);
  Draw_Funny_Text_to_PS(x + 20, y + 55, "Länge", 0, 2);
  Add_Float_to_PS(x + 130, y + 40, 0, 1, &edit.length, "%8.3f", 8);
  Draw_Funny_Text_to_PS(x + 225, y + 55, "m", 0, 2);
  Add_Logical_Button_to_PS(x + 20, y + 80, 0, 1, &edit.reinforced, "bewehrt");
  Draw_Funny_Text_to_PS(x + 20, y + 125, "Betongüte", 0, 2);
  const int list = Add_Stringlist_to_PS(x + 130, y + 110, 1, 0, 10, 4, 5, &edit.grade);
  for (const char* g : kGrades) Fill_Stringlist_of_PS(list, BLACK_CI, g);
  const int cancel = Add_Single_Button_to_PS(x + 14, y + 175, 2, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Set_Comment_to_Button_PS(cancel, "abbrechen");
  Add_Help_to_PS(x + 150, y + 175, "DEMO_HELP");
  Add_Single_Button_to_PS(x + 288, y + 175, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
  // This is the id of the abbrechen button as well, so closing the sheet this way ends the loop
  // below and leaves *values alone.
  Set_Windows_Break_Button(2);
  Activate_Prop_Sheet();
  int id = 0;
  // Any other id just starts another round; only the two closing ids lead to the teardown.
  do {
    id = Edit_Prop_Sheet();
  } while (id != 1 && id != 2);
  Undefine_Prop_Sheet();
  if (id == 1) *values = edit;
  return id;
}

std::string Testdata(const char* name) {
  // Without the variable the path is relative, so the test then has to run one directory below the
  // source root.
  const char* root = std::getenv("MORA_SOURCE_DIR");
  return std::string(root ? root : "..") + "/platform/testdata/" + name;
}

TEST(DemoSheet, OkStoresTheValuesAndTheScreenComesBack) {
  pxFgc(-1);
  pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  // The point lies inside the sheet, which covers 300..630 by 200..410, and must be read before
  // the sheet opens.
  const int before = Vuk_Screen_Pixel(400, 300);
  ASSERT_EQ(Start_Script_File(Testdata("demo_sheet.script").c_str()), 1);
  // Every default differs from the value expected after OK (2.5 and 12.5, 0 and 1, 1 and 2), so
  // each check proves a store.
  Pile_Values v;
  EXPECT_EQ(Edit_Pile_Values(&v), 1);
  Finish_Script();
  EXPECT_DOUBLE_EQ(v.length, 12.5);
  EXPECT_EQ(v.reinforced, 1);
  EXPECT_EQ(v.grade, 2);
  EXPECT_EQ(Vuk_Screen_Pixel(400, 300), before) << "the pixels under the sheet are restored";
  bool written = false;
  // The prefix is 10 characters long, hence substr(10). The last snapshot line decides, and a
  // transcript without one fails the test.
  for (const std::string& l : Transcript_Lines())
    if (l.rfind("snapshot: ", 0) == 0) written = std::filesystem::exists(l.substr(10));
  EXPECT_TRUE(written) << "the snapshot names a PNG that exists";
}

TEST(DemoSheet, AbbrechenLeavesTheValues) {
  // All three fields are changed first, so unchanged values at the end show that the edited copy
  // was dropped.
  Start_Script(
      "set \"Länge\" 99\n"
      "check \"bewehrt\" on\n"
      "select \"Betongüte\" \"C40/50\"\n"
      "click \"abbrechen\"\n");
  Pile_Values v;
  EXPECT_EQ(Edit_Pile_Values(&v), 2);
  Finish_Script();
  EXPECT_DOUBLE_EQ(v.length, 2.5);
  EXPECT_EQ(v.reinforced, 0);
  EXPECT_EQ(v.grade, 1);
}

TEST(DemoSheet, HelpIsShownWithoutEndingTheSheetAndEscCloses) {
  Start_Script(
      "click Hilfe\n"
      "expect sheets 1\n"
      "key ESC\n");
  Pile_Values v;
  EXPECT_EQ(Edit_Pile_Values(&v), 2);
  Finish_Script();
  // ASSERT stops the test here if the list is empty, before element 0 is read.
  ASSERT_EQ(Shown_Help_Keys().size(), 1u);
  EXPECT_EQ(Shown_Help_Keys()[0], "DEMO_HELP");
}

}  // namespace
