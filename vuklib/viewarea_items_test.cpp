/*
 * Checks what the view area adders and setters store in an item, how the content extent grows, and
 * what cutting and clearing the list leave behind. A test adds items to the scrollable area made
 * in SetUp, then reads the raw fields of the last item or asks for the extent. Item fields are
 * shared between kinds, so the same field means different things from test to test: x2 is the
 * style of a text, y2 the visible length of a text field or the direction of a rotated text.
 * Expected widths are measured at run time, because they depend on the fonts.
 */
#include "vuklib/viewarea_items.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "itools/ombu.h"
#include "itools/screen.h"
#include "platform/canvas.h"
#include "vuklib/viewarea_test_sheet.h"

namespace viewarea_items_test {

using viewarea_testing::SheetTest;

// Gives the tests one area and short ways into its record. Last() is null while the list is empty,
// so a test may read through it only after an adder has run.
class ViewAreaItems : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    slot = Add_Scrollable_View_Area(120, 100, 420, 300, 1, 1);
    // A fatal failure here keeps the test body from running; Area() would otherwise be looked up
    // with an invalid slot and then read through.
    ASSERT_GE(slot, 0);
  }
  View_Area* Area() { return View_Area_Record(slot); }
  View_Area_Item* Last() { return Area()->last_item; }
  // Walks the next pointers instead of trusting a counter, so it also shows that the chain is
  // still linked and ends in null after a cut.
  int Count() {
    int n = 0;
    for (View_Area_Item* it = Area()->first_item; it; it = it->next) ++n;
    return n;
  }
  void Expect_Extent(int w, int h, const char* name) {
    // Starts at -1, which no test expects, so outputs left unwritten cannot pass as an extent of 0
    // x 0.
    int32_t ew = -1, eh = -1;
    View_Area_Get_Extent(slot, &ew, &eh);
    EXPECT_EQ(ew, w) << name;
    EXPECT_EQ(eh, h) << name;
  }
  int slot = -1;
};

TEST_F(ViewAreaItems, RightAlignedTextEndsAtItsPointAndGrowsTheExtent) {
  // Whatever the font's width w of the text: stored at 200 - w, so the
  // extent reaches 200 - w + w + 10 = 210.
  const char* text = "Länge";
  const int w = Text_Width_In_Font(text, 4096);
  ASSERT_GT(w, 0);
  View_Area_Add_Text(slot, 200, 40, text, 4096, 1, 1);
  EXPECT_EQ(Last()->kind, kVaText);
  EXPECT_EQ(Last()->x1, 200 - w);
  // The height follows from the base point plus the same margin: 40 + 10 = 50.
  Expect_Extent(210, 50, "right aligned");
  EXPECT_NE(Last()->text, text) << "copied";
  EXPECT_STREQ(Last()->text, text);
}

// The style lands in x2, and the stored font keeps just the code without the flags. Flags do not
// add up: 5 | 0x10000 | 0x40000 is stored as font 5 with style 3, not as bold's 1.
TEST_F(ViewAreaItems, TextStyleComesFromTheFontFlags) {
  struct Case {
    const char* name;
    int font;
    int stored_font, style;
  } cases[] = {
      {"plain", 5, 5, 0},
      {"bold", 5 | 0x10000, 5, 1},
      {"halo 35", 4096 | 0x20000, 4096, 2},
      {"halo 10 wins over bold", 5 | 0x10000 | 0x40000, 5, 3},
      {"halo 35 wins over halo 10", 5 | 0x20000 | 0x40000 | 0x10000, 5, 2},
  };
  for (const Case& c : cases) {
    View_Area_Add_Text(slot, 10, 20, "Text", c.font, 1, 0);
    EXPECT_EQ(Last()->font, c.stored_font) << c.name;
    EXPECT_EQ(Last()->x2, c.style) << c.name;
  }
}

TEST_F(ViewAreaItems, ListIndexOutsideTheEntriesIsSetToZero) {
  static const View_Area_List_Entry entries[5] = {
      {1, "C20/25"}, {1, "C25/30"}, {1, "C30/37"}, {1, "C35/45"}, {1, "C40/50"}};
  struct Case {
    const char* name;
    int32_t index, kept;
  } cases[] = {{"7 of 5", 7, 0}, {"5 of 5", 5, 0}, {"-1", -1, 0}, {"4 of 5", 4, 4}, {"0", 0, 0}};
  for (const Case& c : cases) {
    // Two variables, since the adders write the corrected index back to the caller. With a shared
    // one, the string list would already have set 7 to 0 and the picture list's own check would go
    // untested.
    int32_t index = c.index, picture = c.index;
    View_Area_Add_List_Field(slot, 20, 30, entries, 4096, 10, 5, &index, nullptr);
    View_Area_Add_Picture_List(slot, 20, 60, "bilder.bmp", 40, 30, 5, 0, &picture, nullptr);
    EXPECT_EQ(index, c.kept) << c.name;
    EXPECT_EQ(picture, c.kept) << c.name << " (picture list)";
  }
}

// The length comes from formatting 0.0, not the current value: "%.2f" gives "0.00", so 4, although
// 12345.678 would need 8 characters. "%10.3e" gives 10 because the nine characters of 0.000e+00
// are padded to the format's width.
TEST_F(ViewAreaItems, NumberFieldShowsAsManyCharactersAsTheFormatGivesForZero) {
  struct Case {
    const char* format;
    int length;
  } cases[] = {{"%8.2f", 8}, {"%.2f", 4}, {"%10.3e", 10}, {"%.0f", 1}};
  double value = 12345.678;
  int32_t active = 1;
  for (const Case& c : cases) {
    View_Area_Add_Number_Field(slot, 10, 20, &value, c.format, 4096 | 0x10000, 1, &active);
    EXPECT_EQ(Last()->aux, c.length) << c.format;
    // 4096 is the style bit 0x1000, so with the bold flag removed as well nothing is left but font
    // 0; the boldness moves to x2.
    EXPECT_EQ(Last()->font, 0) << c.format << ": bold flag and style bit stripped";
    EXPECT_EQ(Last()->x2, 1) << c.format;
  }
}

// Pins the margin of each kind in the table. A line from (300, 40) to (100, 80) takes the larger
// coordinates plus 10, giving 310 x 90; a frame adds nothing; a picture adds its size and 9, so 50
// + 30 + 9 = 89.
TEST_F(ViewAreaItems, ExtentGrowsByTheRulesOfEachKind) {
  static const View_Area_Picture picture{30, 20, 4, nullptr};
  char buffer[] = "abc";
  int32_t value = 0;
  static const View_Area_List_Entry entries[1] = {{1, "a"}};
  // Measured in font 0 although the text field is added with 4096, because the field strips that
  // style bit before it stores the font.
  const int wide = Text_Width_In_Font(buffer, 0);
  Pop_RFont(0);
  // The cell width is read between the two font calls so that it belongs to font 0, the one the
  // string list's width of 6 characters is reckoned in.
  const int cell = RFONT_SPACE + RFONT_WIDTH;
  Push_RFont();
  struct Case {
    const char* name;
    std::function<void(int)> add;
    int width, height;
  } cases[] = {
      {"line", [](int s) { View_Area_Add_Line(s, 300, 40, 100, 80, 1); }, 310, 90},
      {"frame (no margin)", [](int s) { View_Area_Add_Frame(s, 10, 20, 300, 200, 1); }, 300, 200},
      {"invisible button: top counts, bottom does not",
       [](int s) { View_Area_Add_Button(s, 10, 10, 200, 300, 1, nullptr); }, 210, 20},
      {"picture", [](int s) { View_Area_Add_Picture(s, 50, 60, &picture, 1); }, 89, 89},
      {"check box without label",
       [&](int s) { View_Area_Add_Check_Box(s, 40, 50, nullptr, 4096, 1, &value, nullptr); }, 50,
       60},
      {"text field", [&](int s) { View_Area_Add_Text_Entry(s, 40, 50, buffer, 4096, 1, nullptr); },
       40 + wide + 10, 60},
      {"string list",
       [&](int s) { View_Area_Add_List_Field(s, 40, 50, entries, 4096, 6, 1, &value, nullptr); },
       40 + 6 * cell + 10, 60},
      {"picture list",
       [&](int s) {
         // The height counts one entry, not the three stacked in the bitmap: 50 + 32 + 16 = 98.
         View_Area_Add_Picture_List(s, 40, 50, "p.bmp", 64, 32, 3, 0, &value, nullptr);
       },
       40 + 64 + 31, 50 + 32 + 16},
      {"image button",
       [&](int s) {
         // No margin here: 40 + 24 = 64 and 50 + 22 = 72.
         View_Area_Add_Image_Button(s, 40, 50, 24, 22, "b.bmp", 0, 1, 0, nullptr, 1, &value,
                                    nullptr);
       },
       64, 72},
      {"rotated 270 runs downwards",
       [&](int s) { View_Area_Add_Rotated_Text(s, 40, 50, "abc", 0, 1, 270); }, 50, 50 + wide + 10},
      {"rotated 0", [&](int s) { View_Area_Add_Rotated_Text(s, 40, 50, "abc", 0, 1, 0); },
       40 + wide + 10, 60},
      {"marker", [](int s) { View_Area_Add_Marker(s, 3); }, 0, 0},
  };
  for (const Case& c : cases) {
    // The extent only grows while items are added, so without clearing, a large case would hide
    // the result of the smaller ones after it. The marker's 0 x 0 also relies on this reset.
    View_Area_Clear(slot);
    c.add(slot);
    Expect_Extent(c.width, c.height, c.name);
  }
}

// The 900 x 800 comes from the frame behind the marker. Cutting frees that frame, the line and the
// marker, leaving the first frame of 500 x 400, yet the extent stays.
TEST_F(ViewAreaItems, ExtentNeverShrinksWhileItemsAreAddedOrCut) {
  View_Area_Add_Frame(slot, 0, 0, 500, 400, 1);
  View_Area_Add_Marker(slot, 1);
  View_Area_Add_Frame(slot, 0, 0, 900, 800, 1);
  View_Area_Add_Line(slot, 0, 0, 10, 10, 1);
  Expect_Extent(900, 800, "grown");
  View_Area_Cut_At_Marker(slot, 1);
  Expect_Extent(900, 800, "after the cut");
  EXPECT_EQ(Count(), 1);
}

// Six items are built, with key 2 used twice. Cutting at 2 must stop at the fourth item and leave
// three; cutting at the last marker would leave five. Key 1 sits on the first item, so that cut
// empties the list and both end pointers must become null.
TEST_F(ViewAreaItems, CutAtMarkerDropsTheFirstMatchingMarkerAndWhatFollows) {
  struct Case {
    const char* name;
    int key;
    int left;
  } cases[] = {{"no such marker", 9, 6}, {"first marker", 1, 0}, {"second marker", 2, 3}};
  for (const Case& c : cases) {
    View_Area_Clear(slot);
    View_Area_Add_Marker(slot, 1);  // first item
    View_Area_Add_Text(slot, 10, 20, "a", 4096, 1, 0);
    View_Area_Add_Text(slot, 10, 40, "b", 4096, 1, 0);
    View_Area_Add_Marker(slot, 2);
    View_Area_Add_Text(slot, 10, 60, "c", 4096, 1, 0);
    View_Area_Add_Marker(slot, 2);
    View_Area_Cut_At_Marker(slot, c.key);
    EXPECT_EQ(Count(), c.left) << c.name;
    if (c.left == 0) {
      EXPECT_EQ(Area()->first_item, nullptr) << c.name;
      EXPECT_EQ(Area()->last_item, nullptr) << c.name;
    } else {
      // A stale next pointer here would lead later walks into freed items.
      EXPECT_EQ(Last()->next, nullptr) << c.name;
    }
  }
  // Continues from the last table row, which left three items, so the order of the rows matters.
  // The count of 4 shows that last_item was moved back to the item before the cut.
  View_Area_Add_Text(slot, 10, 20, "d", 4096, 1, 0);
  EXPECT_EQ(Count(), 4) << "the list goes on after the cut";
}

// Because kinds share fields, a setter that skipped the kind check would change a value with
// another meaning. The check box must therefore keep y2 and aux at 0, and refuse the number
// callback while taking the value callback.
TEST_F(ViewAreaItems, SettersActOnlyOnTheLastItemOfTheirKind) {
  int32_t value = 0, active = 1;
  double number = 1.5;
  char buffer[] = "abcdef";
  View_Area_Add_Check_Box(slot, 40, 50, "an", 4096, 1, &value, &active);
  View_Area_Set_Input_Width(slot, 3);           // not a text field
  View_Area_Set_Button_Cursor(slot, 5);         // not a button
  View_Area_Set_Item_Callback(slot, static_cast<View_Area_Number_Fn>([](double*) {}));
  EXPECT_EQ(Last()->y2, 0);
  EXPECT_EQ(Last()->aux, 0);
  EXPECT_EQ(Last()->change_number, nullptr);
  View_Area_Set_Item_Callback(slot, static_cast<View_Area_Value_Fn>([](int32_t) {}));
  EXPECT_NE(Last()->change_value, nullptr);

  View_Area_Add_Text_Entry(slot, 40, 80, buffer, 4096, 1, &active);
  EXPECT_EQ(Last()->text, buffer) << "the caller's buffer, not a copy";
  // aux holds the maximum length, taken from the six characters now in the buffer; y2 holds the
  // visible length and is capped by it, so 50 becomes 6.
  EXPECT_EQ(Last()->aux, 6);
  View_Area_Set_Input_Width(slot, 3);
  EXPECT_EQ(Last()->y2, 3);
  View_Area_Set_Input_Width(slot, 50);
  EXPECT_EQ(Last()->y2, 6) << "at most the maximum length";
  View_Area_Set_Text_Copy(slot, "gesperrt");
  // Set twice to show that the second copy replaces the first.
  View_Area_Set_Text_Copy(slot, "gesperrt!");
  EXPECT_STREQ(Last()->text2, "gesperrt!");

  View_Area_Add_Number_Field(slot, 40, 110, &number, "%.2f", 4096, 1, &active);
  View_Area_Set_Item_Callback(slot, static_cast<View_Area_Number_Fn>([](double*) {}));
  EXPECT_NE(Last()->change_number, nullptr);

  View_Area_Add_Button(slot, 0, 0, 10, 10, 4, &value);
  // For a button, the bold flag goes into the low bits of extra rather than into x2, which is the
  // button's right edge.
  View_Area_Set_Button_Hint(slot, "Hinweis", 4098 | 0x10000, 3, 1);
  EXPECT_STREQ(Last()->text, "Hinweis");
  EXPECT_EQ(Last()->font, 4098);
  EXPECT_EQ(Last()->colour, 3);
  EXPECT_EQ(Last()->extra, 17) << "bold 1 plus 16 for the flag";
  View_Area_Add_Bitmap(slot, "bild.bmp", 0, 0, 10, 10, 1);
  View_Area_Fix_Bitmap(slot);
  EXPECT_EQ(Last()->aux, 1);
}

TEST_F(ViewAreaItems, RotatedTextDirections) {
  struct Case {
    int angle, direction;
  } cases[] = {{90, 256}, {180, 512}, {270, 1024}, {0, 0}, {45, 0}};
  for (const Case& c : cases) {
    View_Area_Add_Rotated_Text(slot, 10, 20, "Achse", 4096 | 0x10000, 1, c.angle);
    EXPECT_EQ(Last()->y2, c.direction) << c.angle;
    EXPECT_EQ(Last()->x2, 1) << c.angle;
  }
}

// Compares the count of allocated blocks before and after, so a copy or editor state left behind
// by the clearing shows up as a difference.
TEST_F(ViewAreaItems, TextEditorGetsItsStateAndFreeingReleasesOnlyTheCopies) {
  const int before = Tool_Block_Count();
  char buffer[101] = "Bemerkung\n";
  char field[] = "Pfahl 1";
  int32_t value = 0;
  double number = 0.0;
  View_Area_Add_Text_Editor(slot, 10, 10, 300, 200, buffer, 100, 1, 2, 1, nullptr);
  const Text_Editor_State* e = Last()->editor;
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->line_capacity, 50);
  EXPECT_EQ(e->line_count, 0);
  EXPECT_EQ(e->font, 4099);
  EXPECT_EQ(e->max_length, 100);
  // Nine letters and the newline.
  EXPECT_EQ(e->current_length, 10);
  EXPECT_EQ(e->text, buffer);
  EXPECT_EQ(e->item, Last());
  // e was fetched before this call, so the check also shows that the existing state is changed,
  // not replaced.
  View_Area_Set_Editor_Font(slot, 0);
  EXPECT_EQ(e->font, 0);
  View_Area_Add_Text_Entry(slot, 40, 250, field, 4096, 1, nullptr);
  View_Area_Set_Text_Copy(slot, "-");
  View_Area_Add_Number_Field(slot, 40, 280, &number, "%.2f", 4096, 1, nullptr);
  View_Area_Set_Text_Copy(slot, "-");
  View_Area_Add_Check_Box(slot, 40, 310, "an", 4096, 1, &value, nullptr);
  View_Area_Add_Image_Button(slot, 40, 330, 20, 20, "b.bmp", 0, 1, 0, "Tipp", 1, &value, nullptr);
  // Makes sure the counter sees these allocations; otherwise the equality after the clearing would
  // prove nothing.
  EXPECT_GT(Tool_Block_Count(), before);
  View_Area_Clear(slot);
  EXPECT_EQ(Tool_Block_Count(), before);
  EXPECT_STREQ(buffer, "Bemerkung\n") << "the caller's buffers stay";
  EXPECT_STREQ(field, "Pfahl 1");
}

// The index 9 is outside the two entries, so an adder that got past the slot check would set it to
// 0. The final count of 1 shows that neither call put an item into the fixture's area.
TEST_F(ViewAreaItems, AddersWithoutAnAreaTouchNothing) {
  int32_t index = 9;
  static const View_Area_List_Entry entries[2] = {{1, "a"}, {1, "b"}};
  View_Area_Add_List_Field(-1, 0, 0, entries, 4096, 5, 2, &index, nullptr);
  View_Area_Add_List_Field(20, 0, 0, entries, 4096, 5, 2, &index, nullptr);
  EXPECT_EQ(index, 9);
  View_Area_Append_Item(Area())->kind = kVaMarker;
  EXPECT_EQ(Count(), 1);
}

}  // namespace
