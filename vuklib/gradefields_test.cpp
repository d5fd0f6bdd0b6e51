/*
 * Checks the grade selectors and parameter rows at two levels. SelectorTest paints straight into a
 * view area and looks through its item list for texts, positions, bitmaps and the returned
 * heights. SelectorDialogTest runs a real step dialog from a script, where the number fields
 * convert units and a link click leads to a second dialog. Its paint callbacks are plain
 * functions, so they exchange the record, the list and what they saw with the test through g_seen.
 */
#include "vuklib/gradefields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "material/guete.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "vuklib/form.h"
#include "vuklib/gradelist.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_test_sheet.h"
#include "vuklib/wizard.h"

namespace gradefields_test {

// A text item of the area at (x, y) that holds the text.
bool Has_Text_At(int area, const std::string& text, int x, int y) {
  // Text and position must both match exactly; an area without a record gives false.
  const View_Area* a = View_Area_Record(area);
  for (const View_Area_Item* it = a ? a->first_item : nullptr; it; it = it->next)
    if (it->kind == kVaText && it->text && text == it->text && it->x1 == x && it->y1 == y)
      return true;
  return false;
}

// The texts of the area's number fields as shown, in order.
std::vector<std::string> Shown_Numbers(int area) {
  std::vector<std::string> out;
  const View_Area* a = View_Area_Record(area);
  // The item list keeps the order of drawing, so the result can be compared with the rows from top
  // to bottom.
  for (const View_Area_Item* it = a ? a->first_item : nullptr; it; it = it->next)
    if (it->kind == kVaNumber) out.push_back(View_Area_Format_Number(*it));
  return out;
}

class SelectorTest : public viewarea_testing::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    area = Add_Scrollable_View_Area(viewarea_testing::kSheetX + 10, viewarea_testing::kSheetY + 40,
                                    viewarea_testing::kSheetX + 700,
                                    viewarea_testing::kSheetY + 500, 0, 1);
    // This is the C25/30 that the dialog tests use as well. The tests change its record through
    // the fields, so it is set up anew for each of them.
    Init_Betonguete(&concrete, 3, 0, 2200.0);
    Init_Betonstahl(&steel, 0);
  }
  int area = -1;
  Betonguete_Satz concrete;
  Betonstahl_Satz steel;
};

TEST_F(SelectorTest, ConcreteSelectorHeights) {
  // The selector at (100, 60): its list at x 175, the rows under it at
  // x 100 from y 83 on.
  struct Case {
    const char* name;
    // Adding 8 to the list's flags brings the α row; the cases with a plain 7 do without it.
    int flags;
    const char* entry;  // the chosen entry
    int link_mode;
    int height;
    const char* text;  // a text the rows must show at (100, text_y)
    // The selector stands at y 60, so the first row under it is at 83 and the second at 106. For
    // the free grade the same 83 comes from 60 - 34 + 57.
    int text_y;
  } cases[] = {
      {"free grade: its parameters from 34 px above", 7, "frei", 0, 183, "Rohdichte", 83},
      {"free grade behind a link", 7, "frei", 1, 23, "-> Betonparameter definieren", 83},
      {"lightweight: the density", 7, "LC20/22", 0, 23, "Rohdichte", 83},
      {"lightweight with the alpha row", 7 | 8, "LC20/22", 0, 46, "║", 106},
      {"normal grade with the alpha row", 7 | 8, "C30/37", 0, 23, "║", 83},
      {"normal grade", 7, "C30/37", 0, 0, "Betongüte", 60},
  };
  for (const Case& c : cases) {
    Grade_List* list = Concrete_Grade_List_Create(1, c.flags);
    int index = 0;
    // The entries lie one after another in blocks of entry_length characters, so the search steps
    // by that length. It relies on the list containing the name, as nothing else ends the loop.
    while (std::strncmp(list->texts + index * list->entry_length, c.entry,
                        static_cast<size_t>(list->entry_length)) != 0)
      ++index;
    Set_Free_Grade_Link_Mode(c.link_mode);
    // Without the clearing, a text from the previous case could satisfy the check of this one.
    View_Area_Clear(area);
    Form_Begin(area);
    EXPECT_EQ(Form_Concrete_Grade_Selector(area, 100, 60, &concrete, list, &index), c.height)
        << c.name;
    EXPECT_TRUE(Has_Text_At(area, c.text, 100, c.text_y)) << c.name;
    Grade_List_Free(list);
  }
}

// A separator cannot stay chosen: the selector moves the index to the entry before it, 21 to 20
// and 6 to 5, and the caller's variable shows it. The height 0 confirms that the rows follow the
// entry reached, a normal grade without extra rows.
TEST_F(SelectorTest, SeparatorsStepBack) {
  Grade_List* concretes = Concrete_Grade_List_Create(1, 7);
  int index = 21;  // the separator before the lightweight grades
  Form_Begin(area);
  EXPECT_EQ(Form_Concrete_Selector(area, 175, 60, &concrete, concretes, &index), 0);
  EXPECT_EQ(index, 20) << "C100/115";
  Grade_List_Free(concretes);

  Grade_List* steels = Steel_Grade_List_Create(2);
  index = 6;  // the separator before "frei"
  EXPECT_EQ(Form_Steel_Grade_Selector(area, 100, 60, &steel, steels, &index), 0);
  EXPECT_EQ(index, 5) << "B500B";
  Grade_List_Free(steels);
}

// The same entry "frei" is painted twice, first with its parameters and then, after the link mode
// is switched on, with the link alone.
TEST_F(SelectorTest, SteelSelectorHeights) {
  Grade_List* steels = Steel_Grade_List_Create(2);
  int index = 7;  // "frei"
  Form_Begin(area);
  EXPECT_EQ(Form_Steel_Grade_Selector(area, 100, 60, &steel, steels, &index), 107);
  EXPECT_TRUE(Has_Text_At(area, "Stahlgüte", 100, 60));
  EXPECT_TRUE(Has_Text_At(area, "f", 100, 83)) << "fyk row under the list";
  Set_Free_Grade_Link_Mode(1);
  View_Area_Clear(area);
  Form_Begin(area);
  EXPECT_EQ(Form_Steel_Grade_Selector(area, 100, 60, &steel, steels, &index), 23);
  EXPECT_TRUE(Has_Text_At(area, "-> Stahlparameter definieren", 100, 83));
  Grade_List_Free(steels);
}

TEST_F(SelectorTest, ConcreteRowsShowStrainsBehindADash) {
  Form_Begin(area);
  EXPECT_EQ(Concrete_Parameter_Fields(area, 20, 0, &concrete), 183);
  // With x 20 the dashes are at 20 + 65 = 85 and 20 + 68 = 88, and the second strain row follows
  // 23 px under the first, at 149.
  for (int y : {126, 149}) {
    EXPECT_TRUE(Has_Text_At(area, "-", 85, y)) << y;
    EXPECT_TRUE(Has_Text_At(area, "-", 88, y)) << y;
  }
  const View_Area* a = View_Area_Record(area);
  int bitmaps = 0;
  bool automatic_e = false;
  for (const View_Area_Item* it = a->first_item; it; it = it->next) {
    // The check box on the automatic-E flag stands on the Ecm row.
    if (it->kind == kVaCheckBox && it->text &&
        std::string(it->text) == "E-Modul automatisch ermitteln")
      automatic_e = it->y1 == 207 && it->value == &concrete.kennung;
    if (it->kind == kVaBitmap) {
      ++bitmaps;
      EXPECT_STREQ(it->text, "tools\\bemop_fcd.bmp");
      EXPECT_EQ(it->x1, 220);
      EXPECT_EQ(it->y2, 192);
    }
  }
  EXPECT_EQ(bitmaps, 1);
  EXPECT_TRUE(automatic_e);
}

// The rows inside a step dialog, where the fields show display units.
struct Dialog_Seen {
  Betonguete_Satz* concrete = nullptr;
  Grade_List* list = nullptr;
  int index = 0;
  std::vector<std::string> numbers;  // of the last paint
  int height = -1;
  bool form_kept = true;
  int paints = 0;
} g_seen;

void Paint_Parameters(int area, int) {
  g_seen.height = Concrete_Parameter_Fields(area, 20, 0, g_seen.concrete);
  // The numbers are read after the rows are drawn, when the modulus has already been recalculated
  // from fck.
  g_seen.numbers = Shown_Numbers(area);
}

void Paint_Selector(int area, int) {
  ++g_seen.paints;
  g_seen.height =
      Form_Concrete_Grade_Selector(area, 100, 40, g_seen.concrete, g_seen.list, &g_seen.index);
  // A free definition opened from here must leave this page's form.
  if (Form_Get_Area() != area) g_seen.form_kept = false;
}

class SelectorDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // g_seen outlives a test, so it is set back before the record's address goes in; otherwise
    // heights and counts of an earlier test could pass for new ones.
    g_seen = Dialog_Seen{};
    Init_Prop_Sheets();
    Wizard_Init(&d);
    Wizard_Init_Pages(1, &page);
    std::strcpy(d.title, "Optionen");
    d.height = 260;
    d.width = 470;
    Init_Betonguete(&concrete, 3, 0, 2200.0);
    g_seen.concrete = &concrete;
  }
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
  }
  int Run(const char* script) {
    Start_Script(script, "selector test");
    // Events still queued when the dialog closes are taken out before the script is finished, so
    // they do not reach a later dialog.
    const int result = Wizard_Dialog_Single(&d, &page);
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
    return result;
  }
  Wizard_Descriptor d;
  Wizard_Page page;
  Betonguete_Satz concrete;
};

TEST_F(SelectorDialogTest, FieldsShowDisplayUnitsAndStoreRecordUnits) {
  page.paint = Paint_Parameters;
  EXPECT_EQ(Run("sheet \"Optionen\"\nclick \"bestätigen\"\n"), 1);
  EXPECT_EQ(g_seen.height, 183);
  // Rohdichte, αc, fck in MN/m², εc2 and εc2u in per mille (positive), nc,
  // Ecm in MN/m²: C25/30 with Ecm = (0.8 + 33/440) · 9500 · 33^(1/3) =
  // 26662.6 MN/m².
  const std::vector<std::string> expected = {"  2200.0", "   0.850", "   25.00", "   2.000",
                                             "   3.500", "    2.00", " 26662.6"};
  EXPECT_EQ(g_seen.numbers, expected);
  // After confirming, the record is back in kN/m² and plain ratios. The values have been scaled
  // there and back, hence the small tolerances instead of exact equality.
  EXPECT_NEAR(concrete.fck, 25000.0, 1e-9);
  EXPECT_NEAR(concrete.eps_c2, -0.002, 1e-15);
  EXPECT_NEAR(concrete.ecm, Calc_Ecm_DIN1045_1(25000.0), 1e-6);
}

// The first paint draws the link and the click sets its marker; a later paint of the same page
// finds the marker and opens the definition, so at least two paints are needed. The 40 entered in
// MN/m² arrives in the record as 40000 kN/m², and the height of 23 shows that the page is back to
// the link.
TEST_F(SelectorDialogTest, TheLinkOpensTheFreeDefinition) {
  Set_Free_Grade_Link_Mode(1);
  g_seen.list = Concrete_Grade_List_Create(1, 7);
  g_seen.index = Grade_List_Find(g_seen.list, kFreeConcreteId, 0);
  page.paint = Paint_Selector;
  EXPECT_EQ(Run("sheet \"Optionen\"\n"
                "click \"-> Betonparameter definieren\"\n"
                "sheet \"Freie Definition des Betons\"\n"
                "set \"ck\" 40\n"
                "click \"bestätigen\"\n"
                "sheet \"Optionen\"\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_DOUBLE_EQ(concrete.fck, 40000.0);
  EXPECT_EQ(g_seen.height, 23);
  EXPECT_TRUE(g_seen.form_kept);
  EXPECT_GE(g_seen.paints, 2);
  Grade_List_Free(g_seen.list);
}

}  // namespace
