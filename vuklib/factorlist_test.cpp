/*
 * Checks the column lists by drawing into a scrollable view area and reading back the items it
 * recorded. The fixture opens the area and begins the form before each test, since the drawing
 * functions work on the current form, and frees the list afterwards. Expected positions are worked
 * out by hand from origin, widths and gaps, while text widths are measured, so the tests do not
 * depend on the metrics of a particular font.
 */
#include "vuklib/factorlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "itools/ombu.h"
#include "itools/screen.h"
#include "platform/canvas.h"
#include "vuklib/form.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_test_sheet.h"

namespace factorlist_test {

using viewarea_testing::SheetTest;

// Holds the area and one list for each test. Tests that build a list of their own must free what
// it allocates themselves.
class FactorListTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    slot = Add_Scrollable_View_Area(120, 100, 620, 500, 0, 0);
    Form_Begin(slot);
  }
  void TearDown() override {
    // The list's array goes before the base class takes down its own set-up; a test that never
    // called Reset has nothing to free.
    Factor_List_Free(&list);
    SheetTest::TearDown();
  }
  // Walks the area's linked items in their stored order. The pointers belong to the area and must
  // not be used after it is cleared.
  std::vector<View_Area_Item*> Items_Of(int kind) {
    std::vector<View_Area_Item*> out;
    for (View_Area_Item* it = View_Area_Record(slot)->first_item; it; it = it->next)
      if (it->kind == kind) out.push_back(it);
    return out;
  }
  // Gives the first item whose text matches in full, or null, so callers assert on it before
  // reading fields.
  const View_Area_Item* Text(const char* text) {
    for (View_Area_Item* it : Items_Of(kVaText))
      if (std::string(it->text) == text) return it;
    return nullptr;
  }
  int slot = -1;
  Factor_List list;
};

TEST_F(FactorListTest, ColumnsFollowOneAnother) {
  Factor_List_Reset(&list, 4);
  list.origin = 0;
  const Factor_Column* a = Factor_List_Add_Column(&list, "Setzung", "└", "s", "-", 6, 63, 5);
  const Factor_Column* b = Factor_List_Add_Column(&list, "Widerstand", "└", "R", "-", 8, 79, 5);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->x, 8);
  // The second column begins where the first one's width and gap end, at 76.
  EXPECT_EQ(b->x, 8 + 63 + 5);
  EXPECT_EQ(Factor_List_Width(&list), 8 + 68 + 84);
  EXPECT_EQ(list.count, 2);
}

TEST_F(FactorListTest, MoreColumnsThanReservedAreRefused) {
  Factor_List_Reset(&list, 2);
  EXPECT_NE(Factor_List_Add_Column(&list, "a", "a", "", "", 6, 63, 5), nullptr);
  EXPECT_NE(Factor_List_Add_Column(&list, "b", "b", "", "", 6, 63, 5), nullptr);
  // The refused third column must leave count and width as they were, which the next two checks
  // confirm.
  EXPECT_EQ(Factor_List_Add_Column(&list, "c", "c", "", "", 6, 63, 5), nullptr);
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(Factor_List_Width(&list), 8 + 2 * 68);

  // A list made by Init has no array of its own to add to.
  Factor_Column* columns = nullptr;
  // Init leaves reserved at 0 here, while the array it allocates goes to the caller's pointer and
  // is freed at the end of the test.
  Factor_List other;
  Factor_List_Init(&other, 3, &columns);
  EXPECT_EQ(Factor_List_Add_Column(&other, "d", "d", "", "", 6, 63, 5), nullptr);
  ASSERT_NE(columns, nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(columns[i].x, 68 * i) << i;
    EXPECT_STREQ(columns[i].heading, "Welcher Faktor ?") << i;
    EXPECT_STREQ(columns[i].symbol, "???") << i;
    EXPECT_STREQ(columns[i].index, "") << i;
    EXPECT_STREQ(columns[i].unit, "???") << i;
    EXPECT_EQ(columns[i].width, 63) << i;
  }
  EXPECT_EQ(other.min_rule_end, -1);
  Tool_Free(&columns);
}

TEST_F(FactorListTest, TextsAreCut) {
  Factor_List_Reset(&list, 1);
  // Each text is longer than its field, so all four cuts are exercised.
  const std::string heading(150, 'h'), symbol(60, 's'), index(20, 'i'), unit(30, 'u');
  const Factor_Column* c = Factor_List_Add_Column(&list, heading.c_str(), symbol.c_str(),
                                                  index.c_str(), unit.c_str(), 6, 63, 5);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(std::string(c->heading), heading.substr(0, 100));
  EXPECT_EQ(std::string(c->symbol), symbol.substr(0, 50));
  EXPECT_EQ(std::string(c->index), index.substr(0, 10));
  EXPECT_EQ(std::string(c->unit), unit.substr(0, 20));
}

TEST_F(FactorListTest, HeaderCentresSymbolsAndRulesUnderThem) {
  Factor_List_Reset(&list, 3);
  Factor_List_Add_Column(&list, "Setzung", "S", "", "m", 6, 63, 5);
  Factor_List_Add_Column(&list, "Widerstand", "R", "", "", 8, 79, 5);
  // Passes count rather than the reserve of 3, so the unused default column is not drawn.
  Factor_List_Header(100, 200, 0, list.count, list.columns);
  // Column 1 at x 8, width 63: centre 100 + 8 + 32; "S" in the bold font
  // shifted by half of (text width + 5).
  const int ws = Text_Width_In_Font("S", 4096) + 5;
  // The 5 added above is the allowance for a font with a style flag; without one it would be 3.
  const View_Area_Item* s = Text("S");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->x1, 140 - (ws + 1) / 2);
  EXPECT_EQ(s->y1, 169);
  EXPECT_EQ(s->x2, 1) << "bold";
  const View_Area_Item* m = Text("m");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->y1, 185);
  // 160, 160, 164 written as hex.
  EXPECT_EQ(Vuk_Colour_Rgb(m->colour), 0xA0A0A4);
  const std::vector<View_Area_Item*> rule = Items_Of(kVaLine);
  ASSERT_EQ(rule.size(), 1u);
  EXPECT_EQ(rule[0]->x1, 100);
  // The second column starts at 76 and adds its width 79 and gap 5, so the rule ends at 260.
  EXPECT_EQ(rule[0]->x2, 100 + 76 + 79 + 5);
  EXPECT_EQ(rule[0]->y1, 191);
}

TEST_F(FactorListTest, HeaderOfAListRulesToItsWidth) {
  Factor_List_Reset(&list, 2);
  Factor_List_Add_Column(&list, "a", "A", "d", "", 6, 63, 5);
  // The colour only has to differ from what the header sets itself, so that putting it back can be
  // seen.
  const int font = Form_Get_Font(), colour = 5;
  Form_Set_Text_Colour(colour);
  const struct Case {
    const char* name;
    int min_rule_end;
    int end;
  } cases[] = {
      {"to the width", -1, 8 + 68}, {"shorter minimum", 50, 76}, {"longer minimum", 300, 300}};
  for (const Case& c : cases) {
    // Without clearing, the rules of earlier cases would pile up and the count of one would fail.
    View_Area_Clear(slot);
    Form_Begin(slot);
    Form_Set_Text_Colour(colour);
    list.min_rule_end = c.min_rule_end;
    Factor_List_Header_Of(40, 100, &list);
    const std::vector<View_Area_Item*> rule = Items_Of(kVaLine);
    ASSERT_EQ(rule.size(), 1u) << c.name;
    EXPECT_EQ(rule[0]->x1, 40) << c.name;
    EXPECT_EQ(rule[0]->x2, c.end) << c.name << ": x is not added";
    EXPECT_EQ(Form_Get_Font(), font) << c.name;
    EXPECT_EQ(Form_Get_Text_Colour(), colour) << c.name;
  }
  // Counts the last case only, as each pass clears the area first.
  EXPECT_EQ(Items_Of(kVaText).size(), 2u) << "symbol and index, no units row";
}

TEST_F(FactorListTest, LegendRowsForColumnsWithHeadings) {
  Factor_List_Reset(&list, 3);
  Factor_List_Add_Column(&list, "", "A", "", "", 6, 63, 5);
  EXPECT_EQ(Factor_List_Legend(10, 50, list.count, list.columns), 0);
  // The area is still empty after this call, so the next legend can be checked without clearing.
  EXPECT_TRUE(Items_Of(kVaText).empty()) << "no heading, no row";
  Factor_List_Add_Column(&list, "Setzung", "└", "s", "", 6, 63, 5);
  Factor_List_Add_Column(&list, "Widerstand langer Name", "Faktor", "R,d", "", 6, 63, 5);
  Factor_List_Legend(10, 50, list.count, list.columns);
  // d = max(50, 8 · 6 + 6 · 3 + 5 = 71).
  const View_Area_Item* a = Text("Setzung");
  const View_Area_Item* b = Text("Widerstand langer Name");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->x1, 10 + 71);
  // The column without a heading took no row, so the second column stands at the starting y and
  // the third 18 below.
  EXPECT_EQ(a->y1, 50);
  EXPECT_EQ(b->y1, 68);
  EXPECT_EQ(Vuk_Colour_Rgb(a->colour), 0x808080);
}

}  // namespace
