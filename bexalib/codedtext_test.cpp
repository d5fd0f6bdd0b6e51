/*
 * Renders coded texts into a real view area and reads its item list back, so text, font, position
 * and bold flag are checked as stored. Expected pen positions come from measuring the same strings
 * in the same font, which keeps pixel widths out of the tests.
 */
#include "bexalib/codedtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/rfont.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace codedtext_test {

// style holds the item's x2, which for a text item is 1 when it is bold.
struct Item {
  int kind, x, y, font, style;
  std::string text;
};

// A sheet with one view area to render into.
struct Area {
  // The sheet is defined before the area and the area deleted before the sheet.
  int slot = -1;
  Area() {
    Define_Prop_Sheet(100, 100, 600, 400, 1, 1, "Texte", 4, 1);
    slot = Add_Scrollable_View_Area(110, 140, 590, 390, 0, 0);
  }
  ~Area() {
    View_Area_Delete(slot);
    Undefine_Prop_Sheet();
  }
  std::vector<Item> Items() const {
    std::vector<Item> items;
    for (const View_Area_Item* it = View_Area_Record(slot)->first_item; it; it = it->next)
      items.push_back({it->kind, it->x1, it->y1, it->font, it->x2, it->text ? it->text : ""});
    return items;
  }
  void Clear() { View_Area_Clear(slot); }
};

int Width(int font, const std::string& text) {
  Set_RFont(font);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pxQTxX(text.c_str(), static_cast<int>(text.size()), &x1, &y1, &x2, &y2);
  return x2 - x1;
}

TEST(CodedText, SubscriptInTheIndexFontThenBackOnTheBaseLine) {
  Area area;
  const int pen = View_Area_Printf(area.slot, 10, 40, 0, BLACK_CI, 0, "Ersatzlänge:  l\xCE\\0\xCEr = %.2f m", 6.0);
  const auto items = area.Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].text, "Ersatzlänge:  l");
  EXPECT_EQ(items[0].font, 4096);
  EXPECT_EQ(items[0].y, 40);
  EXPECT_EQ(items[1].text, "0");
  EXPECT_EQ(items[1].font, 4098);
  EXPECT_EQ(items[1].x, 10 + Width(4096, "Ersatzlänge:  l"));
  EXPECT_EQ(items[2].text, " = 6.00 m");
  EXPECT_EQ(items[2].font, 4096);
  EXPECT_EQ(items[2].y, 40) << "base line again";
  EXPECT_EQ(pen, items[2].x + Width(4096, " = 6.00 m"));
  // A subscript ends with the bottom of the text line, a superscript starts
  // with its top; the index font is visibly smaller.
  Set_RFont(4096);
  // The metrics are copied at once, because the next Set_RFont replaces them.
  const int normal = RFONT_HEIGHT, normal_y0 = RFONT_Y0;
  Set_RFont(4098);
  const int index = RFONT_HEIGHT, index_y0 = RFONT_Y0;
  EXPECT_GE(items[1].y, 40) << "never raised";
  EXPECT_EQ(items[1].y - index_y0 + index, 40 - normal_y0 + normal) << "bottoms meet";
  EXPECT_LE(index + 2, normal);
  Set_RFont(4097);
  EXPECT_GT(RFONT_HEIGHT, normal);
  area.Clear();
  View_Area_Printf(area.slot, 10, 40, 0, BLACK_CI, 0, "m\xCE/2");
  const auto raised = area.Items();
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[1].y - index_y0, 40 - normal_y0) << "tops meet";
  EXPECT_LT(raised[1].y, 40);
}

TEST(CodedText, RightAlignedLabelEndsAtX) {
  Area area;
  // The second label contains a subscript, so ending exactly at 200 requires the measuring pass to
  // use the index font's width and to leave the codes out.
  for (const char* label : {"\xBB", "h\xCE\\ges\xCEr", "Anzahl n"}) {
    area.Clear();
    EXPECT_EQ(View_Area_Printf(area.slot, 200, 30, 0, BLACK_CI, 1, "%s =", label), 200) << label;
    const auto items = area.Items();
    ASSERT_FALSE(items.empty());
    EXPECT_LT(items.front().x, 200);
  }
}

TEST(CodedText, StackSlotsAndBold) {
  Area area;
  // Some literals are split after \xCE because the "b" that follows is a hex digit and would
  // become part of the escape. In the slot case, slot 3 stores the plain state, "{< 12}" is
  // ignored so "b" stays bold, and "{< 3}" makes "c" plain again.
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::pair<std::string, int>> items;  // text and font, + 1 when bold
  } cases[] = {
      // Nine states fill the stack; the tenth push (of a bold state) is
      // ignored, so the pop brings back the ninth, not bold.
      {"tenth push",
       "\xCE(\xCE(\xCE(\xCE(\xCE(\xCE(\xCE(\xCE(\xCE(\xCE" "bx\xCE(\xCE)y",
       {{"x", 4097}, {"y", 4096}}},
      {"unmatched pop", "a\xCE)b", {{"a", 4096}, {"b", 4096}}},
      {"slot above 9", "\xCE{> 3}\xCE" "ba\xCE{< 12}b\xCE{< 3}c", {{"a", 4097}, {"b", 4097}, {"c", 4096}}},
      {"superscript and reset", "m\xCE/2\xCEr!", {{"m", 4096}, {"2", 4098}, {"!", 4096}}},
  };
  for (const Case& c : cases) {
    area.Clear();
    View_Area_Printf(area.slot, 10, 30, 0, BLACK_CI, 0, "%s", c.text);
    std::vector<std::pair<std::string, int>> got;
    // Items of other kinds are skipped; a bold text in 4096 is listed as 4097.
    for (const Item& it : area.Items())
      if (it.kind == kVaText) got.emplace_back(it.text, it.font + (it.style == 1 ? 1 : 0));
    EXPECT_EQ(got, c.items) << c.name;
  }
}

}  // namespace codedtext_test
