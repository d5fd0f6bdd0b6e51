/*
 * Checks the form controls by placing them in a view area and reading back what they left there:
 * the return value, the recorded items and the state of the last control. A shared fixture creates
 * one area and begins a form on it, so its tests start with an active form, and its helpers read
 * that area's item list. Many checks run down tables of named cases and clear the area between
 * cases where the number or position of items matters. Expected text widths are measured at run
 * time, so they follow the font in use. The tests on integer fields and value bands need no area.
 */
#include "vuklib/form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "itools/screen.h"
#include "platform/canvas.h"
#include "vuklib/stepdlg.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_test_sheet.h"

namespace form_test {

using viewarea_testing::SheetTest;

// The area runs from (120, 100) to (520, 400), so it is 400 wide. Items keep coordinates relative
// to the area, not to the screen: a label placed at x = 100 is stored with x1 = 100.
class FormTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    slot = Add_Scrollable_View_Area(120, 100, 520, 400, 0, 0);
    // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with a
    // negative slot.
    ASSERT_GE(slot, 0);
    Form_Begin(slot);
  }
  // Walks the linked list from first_item, so the vector has the order in which the controls added
  // their items. The pointers lead to the area's own items and are to be read before the next
  // View_Area_Clear.
  std::vector<View_Area_Item*> Items() {
    std::vector<View_Area_Item*> out;
    for (View_Area_Item* it = View_Area_Record(slot)->first_item; it; it = it->next)
      out.push_back(it);
    return out;
  }
  View_Area_Item* Last() { return View_Area_Record(slot)->last_item; }
  int slot = -1;
};

// 0xCE is 206 and does not fit a signed char, hence the explicit cast.
const char kCode = static_cast<char>(0xCE);

TEST_F(FormTest, WithoutAFormEveryControlReturnsZeroAndAddsNothing) {
  // Takes the form away but leaves the area of SetUp in place, so an item added by mistake would
  // still show up under slot. The picture controls get slot as an argument and must nevertheless
  // return 0.
  Form_Begin(-1);
  int active = 1, target = 0, value = 0;
  char buffer[16] = "abc";
  const struct Case {
    const char* name;
    std::function<int()> call;
  } cases[] = {
      {"Form_Label", [&] { return Form_Label(10, 20, "Text", &active); }},
      {"Form_Label_Printf", [&] { return Form_Label_Printf(10, 20, "%d", 5); }},
      {"Form_Label_Aligned", [&] { return Form_Label_Aligned(10, 20, "Text", 0, 4, &active); }},
      {"Form_Label_Value_Aligned",
       [&] { return Form_Label_Value_Aligned(10, 20, "q", "x", 0, 1, &active); }},
      {"Form_Label_Halo", [&] { return Form_Label_Halo(10, 20, "Text", &active); }},
      {"Form_Label_Halo_Printf", [&] { return Form_Label_Halo_Printf(10, 20, "%s", "a"); }},
      {"Form_Label_Second_Font", [&] { return Form_Label_Second_Font(10, 20, "T", &active); }},
      {"Form_Label_Second_Font_Bold",
       [&] { return Form_Label_Second_Font_Bold(10, 20, "T", &active); }},
      {"Form_Label_Centred", [&] { return Form_Label_Centred(20, "Titel", &active); }},
      {"Form_Label_Button", [&] { return Form_Label_Button(10, 20, "T", 3, &target, &active); }},
      {"Form_Symbol_Index", [&] { return Form_Symbol_Index(10, 20, "q", "x", &active); }},
      {"Form_Symbol_Index_Bold", [&] { return Form_Symbol_Index_Bold(10, 20, "q", "x", &active); }},
      {"Form_Label_Value_Unit",
       [&] { return Form_Label_Value_Unit(10, 20, "f", "ck", "2", &active); }},
      {"Form_Text_Input", [&] { return Form_Text_Input(10, 20, buffer, 1); }},
      {"Form_Text_Input_Padded", [&] { return Form_Text_Input_Padded(10, 20, buffer, 8, 1); }},
      {"Form_Text_Input_Limited", [&] { return Form_Text_Input_Limited(10, 20, buffer, 8, 4, 1); }},
      {"Form_Radio_Button", [&] { return Form_Radio_Button(10, 20, "a", 1, &target, &active); }},
      {"Form_Radio_Picture",
       [&] { return Form_Radio_Picture(slot, 10, 20, 1, &target, "1", "2", "3", "4", &active); }},
      {"Form_Check_Button",
       [&] { return Form_Check_Button(slot, 10, 20, &value, "1", "2", "3", "4", &active); }},
      {"Form_Picture_Button",
       [&] {
         return Form_Picture_Button(slot, 10, 20, 16, 16, 0, 0, "a", "b", 1, 2, &target, &active);
       }},
  };
  // The list is looked at after each single call, so that a failure carries the name of the
  // control that caused it.
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(), 0) << c.name;
    EXPECT_EQ(View_Area_Record(slot)->first_item, nullptr) << c.name;
  }
  // With a form, the padded input would have filled "abc" with blanks up to 8 characters; here the
  // text must stay as it was.
  EXPECT_STREQ(buffer, "abc") << "the buffer is left alone without a form";
}

// A non-empty text is its raw width plus 3, and a style flag (0x10000 or 0x20000) adds 2 more. An
// empty text gets no 3 but still gets the 2 of its flag, so an empty bold label is 2 wide, not 5.
TEST_F(FormTest, LabelWidthsAddThreeAndTwoMoreWithAStyleFlag) {
  // 4096 is 0x1000, the font of the table below without its flags, so w is the raw width for each
  // of its texts.
  const int w = Text_Width_In_Font("Länge", 4096);
  ASSERT_GT(w, 0);
  struct Case {
    const char* name;
    const char* text;
    int font;
    int width;
  } cases[] = {
      {"plain", "Länge", 0x1000, w + 3}, {"bold", "Länge", 0x11000, w + 5},
      {"halo", "Länge", 0x21000, w + 5}, {"empty", "", 0x1000, 0},
      {"empty bold", "", 0x11000, 2},    {"null", nullptr, 0x1000, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Form_Text_Width(c.text, c.font), c.width) << c.name;
}

TEST_F(FormTest, CodedTextsCountOnlyWhatIsShown) {
  // Pop_RFont is the call that takes the font and Push_RFont the one that ends the pair. The
  // expected widths are measured between the two, and so are the coded ones further down; both
  // must use 0x1000 or the sums do not match.
  Pop_RFont(0x1000);
  const int ab = Text_Width_Pixels("ab"), cd = Text_Width_Pixels("cd");
  const int xy = Text_Width_Pixels("xy"), c = Text_Width_Pixels("c");
  const int tail = Text_Width_Pixels("zz");
  Push_RFont();
  const std::string k(1, kCode);
  // A segment opens with the code byte and a letter and closes with the code byte and the
  // lower-case letter. In the bold case "ab", code, "Bcd", code, "b" only "ab" and "cd" count. In
  // the colour case "c12 xy" the word "c12" and the blank after it are left out, which leaves
  // "xy".
  struct Case {
    const char* name;
    std::string text;
    int width;
  } cases[] = {
      {"no code", "ab", ab},
      {"bold segment", "ab" + k + "Bcd" + k + "b", ab + cd},
      {"bold segment, text after it", "ab" + k + "bcd" + k + "bzz", ab + cd + tail},
      {"one-character bold segment adds nothing", "ab" + k + "Bc" + k + "b", ab},
      {"colour segment counts the text after its word", k + "c12 xy" + k + "c", xy},
      {"colour segment without text", k + "C12" + k + "c", 0},
      {"other letters add nothing", "ab" + k + "rcd" + k + "r", ab},
      {"unclosed bold segment runs to the end", "ab" + k + "Bcd", ab + cd},
      {"code byte at the end", "ab" + k, ab},
  };
  (void)c;
  // Form_Coded_Text_Width takes no font argument, so the font has to be set again around the
  // calls.
  Pop_RFont(0x1000);
  for (const Case& cs : cases)
    EXPECT_EQ(Form_Coded_Text_Width(cs.text.c_str()), cs.width) << cs.name;
  Push_RFont();
}

TEST_F(FormTest, AlignedLabelsArePlacedByTheirModes) {
  const char* text = "Tiefe";
  const int w = Form_Text_Width(text, 0x1000);
  const int half = (w + 1) / 2;  // half away from zero
  struct Case {
    const char* name;
    int vertical, horizontal;
    int x, y;
  } cases[] = {
      {"start at x, base at y + 9", 0, 0, 100, 59},
      {"end at x, base at y + 5", 4, 1, 100 - w, 55},
      {"centred on x, base at y", 2, 4, 100 - half, 50},
  };
  // The return value is the plain label width w in each mode; the alignment moves the item but
  // does not change what the caller adds to its x.
  for (const Case& c : cases) {
    EXPECT_EQ(Form_Label_Aligned(100, 50, text, c.vertical, c.horizontal, nullptr), w) << c.name;
    // For a text item x1 is the start of the text and y1 its base line, not a corner of a box.
    EXPECT_EQ(Last()->x1, c.x) << c.name;
    EXPECT_EQ(Last()->y1, c.y) << c.name;
  }
}

TEST_F(FormTest, CentringAnOddWidthRoundsHalfAwayFromZero) {
  // A bold empty label is 2 wide, so look for a text that is 7 wide (raw
  // width 4): 7 / 2 = 3.5 starts at x - 4.
  std::string text;
  // The loop runs through all candidates, so the last one that is 7 wide is used.
  for (const char* candidate : {"i", "l", "!", ".", ",", "'", "|", "j", "ii", "il", "r", "t"})
    if (Form_Text_Width(candidate, 0x1000) == 7) text = candidate;
  // Whether such a text exists depends on the font of the machine, so its absence skips the test
  // and does not fail it.
  if (text.empty()) GTEST_SKIP() << "no one-letter text of width 7 in this font";
  Form_Label_Aligned(100, 50, text.c_str(), 2, 4, nullptr);
  // 100 - 4. Truncating 3.5 would give 97.
  EXPECT_EQ(Last()->x1, 96);
}

// The caption and its index are two label items with a gap of 1 px between them. The index is
// measured in font 0x1002 and counts wi + 3 for itself and 1 for the gap, hence wi + 4. A bold
// form font adds 2 to each part. An empty index adds no item, but the 1 px gap stays in the width.
TEST_F(FormTest, SymbolWithIndexPutsTheIndexBehindTheCaption) {
  const int wc = Text_Width_In_Font("f", 0x1000);
  const int wi = Text_Width_In_Font("ck", 0x1002);
  struct Case {
    const char* name;
    int form_font;
    const char* index;
    int width;
    int caption_font;
  } cases[] = {
      {"plain", 0x1000, "ck", (wc + 3) + (wi + 4), 0x1000},
      {"bold form font", 0x11000, "ck", (wc + 5) + (wi + 6), 0x1000},
      {"empty index", 0x1000, "", (wc + 3) + 1, 0x1000},
  };
  for (const Case& c : cases) {
    // Without clearing, the items of earlier cases would be counted too, and items[0] would be the
    // caption of the first case.
    View_Area_Clear(slot);
    Form_Set_Font(c.form_font);
    EXPECT_EQ(Form_Symbol_Index(10, 40, "f", c.index, nullptr), c.width) << c.name;
    const std::vector<View_Area_Item*> items = Items();
    ASSERT_EQ(items.size(), c.index[0] ? 2u : 1u) << c.name;
    EXPECT_EQ(items[0]->font, c.caption_font) << c.name << ": flags stripped in the item";
    if (c.index[0]) {
      // The index starts where the caption's full width ends, including the 2 px of a bold form
      // font, and then 1 px further. With wc = 6 that is x1 = 10 + 9 + 1 = 20 in plain and 22 in
      // bold.
      const int caption_part = wc + 3 + (c.form_font & 0x10000 ? 2 : 0);
      EXPECT_EQ(items[1]->x1, 10 + caption_part + 1) << c.name;
      EXPECT_EQ(items[1]->y1, 41) << c.name;
      EXPECT_EQ(items[1]->font, 0x1002) << c.name;
    }
  }
  // The bold variant restores the form font.
  Form_Set_Font(0x1000);
  Form_Symbol_Index_Bold(10, 40, "f", "ck", nullptr);
  EXPECT_EQ(Form_Get_Font(), 0x1000);
}

// The state of a text input has three meanings: 1 can be edited, -1 only shows the text in its
// normal colour, 0 is inactive and grey.
TEST_F(FormTest, InactiveControlsAreGreyAndTextInputsLinkToTheEditFlags) {
  int off = 0, on = 1;
  Form_Label(10, 20, "aus", &off);
  EXPECT_EQ(Last()->colour, Form_Inactive_Colour());
  Form_Label(10, 40, "an", &on);
  EXPECT_EQ(Last()->colour, Form_Get_Text_Colour());
  EXPECT_EQ(Vuk_Colour_Rgb(Form_Inactive_Colour()), 0xC6C3C6);

  char text[8] = "abc";
  struct Case {
    const char* name;
    int state;
    bool editable;
    bool grey;
  } cases[] = {
      {"editable", 1, true, false},
      {"display only", -1, false, false},
      {"inactive", 0, false, true},
  };
  for (const Case& c : cases) {
    const int width = Form_Text_Input(30, 60, text, c.state);
    // The field is measured in font 0 and adds 16 px for its surround, 7 of them in front of the
    // text, which is why the item starts at 37 for x = 30.
    EXPECT_EQ(width, Text_Width_In_Font("abc", 0) + 16) << c.name;
    EXPECT_EQ(Last()->kind, kVaTextField) << c.name;
    EXPECT_EQ(Last()->x1, 37) << c.name;
    // The item holds a pointer to a flag, not a number, so the test follows it to see whether the
    // field accepts input.
    EXPECT_EQ(*Last()->activity != 0, c.editable) << c.name;
    EXPECT_EQ(Last()->colour == Form_Inactive_Colour(), c.grey) << c.name;
    const Form_State& f = Form_Current();
    EXPECT_EQ(f.last_x1, 30) << c.name;
    // The control's box is kept apart from the item: it reaches from y - 13 to y + 5, for y = 60
    // from 47 to 65, and starts at the x that was passed in, not at the text.
    EXPECT_EQ(f.last_y1, 47) << c.name;
    EXPECT_EQ(f.last_x2, 30 + width) << c.name;
    EXPECT_EQ(f.last_y2, 65) << c.name;
  }
  char empty[4] = "";
  // An empty text does not follow the rule of raw width plus 16; its field is 13 wide.
  EXPECT_EQ(Form_Text_Input(30, 60, empty, 1), 13);
}

TEST_F(FormTest, PaddedAndLimitedInputsNeverWritePastTheBuffer) {
  // Two char arrays follow each other without padding, so the first byte written past text lands
  // in guard and changes one of its '#'.
  struct Guarded {
    char text[9];
    char guard[8];
  };
  Guarded g;
  std::memset(&g, '#', sizeof g);
  std::strcpy(g.text, "Pfahl");
  // 8 characters fit the 9 bytes; an editable length of 20 must not pad
  // the text to 20.
  EXPECT_EQ(Form_Text_Input_Limited(10, 20, g.text, 8, 20, 1), 20 * 8 + 19);
  // "Pfahl" has 5 characters and gets 3 blanks, which with the terminator fills the 9 bytes
  // exactly. The 20 only widens the field.
  EXPECT_STREQ(g.text, "Pfahl   ");
  EXPECT_EQ(std::string(g.guard, sizeof g.guard), std::string(8, '#'));
  EXPECT_EQ(std::strlen(Last()->text), 8u) << "the item edits the 8 characters";

  char longer[12] = "Bohrpfahl12";
  Form_Text_Input_Padded(10, 40, longer, 5, 1);
  EXPECT_STREQ(longer, "Bohrp") << "cut to exactly n";
}

TEST_F(FormTest, RadioButtonIsBoldWhileChosenAndActive) {
  int choice = 2, on = 1, off = 0;
  // This is the label width, which already has the 3 px on top of the raw width. The radio button
  // adds 20 for the space before its caption, so the caption starts at 40 + 20 = 60.
  const int w = Form_Text_Width("zwei", 0x1000);
  struct Case {
    const char* name;
    int value;
    int* active;
    bool bold;
  } cases[] = {
      {"chosen and active", 2, &on, true},
      {"not chosen", 1, &on, false},
      {"chosen but inactive", 2, &off, false},
  };
  for (const Case& c : cases) {
    View_Area_Clear(slot);
    EXPECT_EQ(Form_Radio_Button(40, 30, "zwei", c.value, &choice, c.active), w + 20) << c.name;
    EXPECT_EQ(Last()->kind, kVaRadio) << c.name;
    EXPECT_EQ(Last()->x2 == 1, c.bold) << c.name << ": the item keeps bold as its style";
    EXPECT_EQ(Last()->x1, 60) << c.name;
    EXPECT_EQ(Form_Current().last_activity, *c.active) << c.name;
  }
  // Without a caption only the button itself counts, 13 px and not the 20 px up to a caption.
  EXPECT_EQ(Form_Radio_Button(40, 30, nullptr, 1, &choice, &on), 13);
}

TEST_F(FormTest, PicturesFollowChoiceAndActivity) {
  int target = 1, on = 1, off = 0;
  struct Case {
    const char* name;
    int value;
    int* active;
    const char* picture;
  } cases[] = {
      {"chosen active", 1, &on, "p1"},
      {"free active", 2, &on, "p2"},
      {"chosen inactive", 1, &off, "p3"},
      {"free inactive", 2, &off, "p4"},
  };
  for (const Case& c : cases) {
    View_Area_Clear(slot);
    // The return value is the value of the activity flag, not a width.
    EXPECT_EQ(
        Form_Radio_Picture(slot, 50.7, 80.2, c.value, &target, "p1", "p2", "p3", "p4", c.active),
        *c.active)
        << c.name;
    ASSERT_EQ(Last()->kind, kVaBitmap) << c.name;
    EXPECT_STREQ(Last()->text, c.picture) << c.name;
    // The coordinates are cut to whole pixels, not rounded: 50.7 becomes 50. The picture's top
    // lies 10 above the given y, so 80.2 gives 80 - 10 = 70.
    EXPECT_EQ(Last()->x1, 50) << c.name;
    EXPECT_EQ(Last()->y1, 70) << c.name;
  }
  int box = 0;
  // box is 0 and the control is active, so the second of the four pictures is due, as for a free
  // radio picture.
  Form_Check_Button(slot, 10, 20, &box, "p1", "p2", "p3", "p4", &on);
  EXPECT_STREQ(Last()->text, "p2");
}

TEST_F(FormTest, PictureButtonPlacement) {
  int target = 0, on = 1, off = 0;
  // The size is passed as height 15, then width 25. The right edge at x gives 100 - 25 = 75 and
  // the bottom at y gives 50 - 15 = 35. Centring takes 25 / 2 = 12 and 15 / 2 = 7 in integers,
  // hence 88 and 43.
  struct Case {
    const char* name;
    int vertical, horizontal;
    int* active;
    int x1, y1;
    size_t items;
  } cases[] = {
      {"top left at the point", 0, 0, &on, 100, 50, 2},
      {"right edge and bottom at the point", 2, 1, &on, 75, 35, 2},
      {"centred, halves truncated", 4, 4, &on, 88, 43, 2},
      {"inactive: only its picture", 0, 0, &off, 100, 50, 1},
  };
  for (const Case& c : cases) {
    View_Area_Clear(slot);
    EXPECT_EQ(Form_Picture_Button(slot, 100, 50, 15, 25, c.vertical, c.horizontal, "a.bmp", "i.bmp",
                                  1, 7, &target, c.active),
              25)
        << c.name;
    const std::vector<View_Area_Item*> items = Items();
    ASSERT_EQ(items.size(), c.items) << c.name;
    EXPECT_EQ(items[0]->x1, c.x1) << c.name;
    EXPECT_EQ(items[0]->y1, c.y1) << c.name;
    EXPECT_STREQ(items[0]->text, *c.active ? "a.bmp" : "i.bmp") << c.name;
    // An active button consists of its picture followed by a click area that carries the value 7;
    // an inactive one has no click area.
    if (c.items == 2) {
      EXPECT_EQ(items[1]->kind, kVaButton) << c.name;
      EXPECT_EQ(items[1]->object, 7) << c.name;
      EXPECT_EQ(items[1]->aux, 18) << c.name << ": hand cursor";
    }
  }
}

TEST_F(FormTest, FormBeginTakesTheAreasHoverEntry) {
  int dx = 3, dy = 4;
  Form_Begin(slot);
  EXPECT_EQ(Form_Current().origin_x, -1000) << "not registered";
  Hover_Register_Area(77, slot, 120, 100, 520, 400, &dx, &dy);
  Form_Set_Font(0x1002);
  // Form_Begin looks up the hover entry when it is called, so an area registered after the first
  // call takes a second one to be seen. That call also puts back the font changed just before it.
  Form_Begin(slot);
  const Form_State& f = Form_Current();
  EXPECT_EQ(f.area, slot);
  EXPECT_EQ(f.font, 0x1000);
  EXPECT_EQ(f.escape_id, 77);
  EXPECT_EQ(f.origin_x, 120);
  EXPECT_EQ(f.origin_y, 100);
  // The form keeps the address of dx, not the value 3, so later changes of the displacement are
  // seen through it.
  EXPECT_EQ(f.displacement_x, &dx);
  EXPECT_EQ(Vuk_Colour_Rgb(f.text_colour), 0x000000);
  EXPECT_EQ(Vuk_Colour_Rgb(f.background), 0xFFFFFF);
}

TEST_F(FormTest, CentredLabelUsesTheAreasWidth) {
  const int w = Form_Text_Width("Titel", 0x1000);
  Form_Label_Centred(30, "Titel", nullptr);
  // The area is 400 wide: centre 200.
  EXPECT_EQ(Last()->x1, 200 - (w + 1) / 2);
}

TEST(FormIntFields, UnregisteredIntegerReadsAsNoField) {
  int x = 5;
  EXPECT_EQ(Form_Get_Int_Field(&x), kFormNoIntField);
  // The write must be dropped without touching x, since the address does not belong to a
  // registered integer field.
  Form_Set_Int_Field(&x, 9);
  EXPECT_EQ(x, 5) << "not a field: left alone";
}

TEST(ValueBands, ColourByBandAndPosition) {
  // Each colour is its own band number, with 10 added in palette B, so a returned colour tells
  // both the band and the palette it came from.
  for (int i = 0; i < 3; ++i) {
    Value_Band_Set_Colour_A(i, i);
    Value_Band_Set_Colour_B(i, 10 + i);
  }
  // Base 10, step 20: band 1 from 30, band 2 from 50.
  struct Case {
    const char* name;
    int v;
    int band;
  } cases[] = {{"50", 50, 2}, {"49", 49, 1}, {"30", 30, 1}, {"29", 29, 0}, {"-5", -5, 0}};
  // A limit belongs to the band above it: 50 is in band 2 and 49 in band 1. Values below the base,
  // negative ones included, fall into band 0.
  for (const Case& c : cases) {
    EXPECT_EQ(Value_Band_Colour_A(c.v), c.band) << c.name;
    EXPECT_EQ(Value_Band_Colour_B(c.v), 10 + c.band) << c.name;
  }
  EXPECT_EQ(Value_Band_Position(2), 50);
  // Position 1 is base plus one step, 1.5 - 2.0 = -0.5. Rounding down would give -1.
  Value_Band_Set_Base(1.5);
  Value_Band_Set_Step(-2.0);
  EXPECT_EQ(Value_Band_Position(1), 0) << "-0.5 truncated toward zero";
  Value_Band_Reset();
  EXPECT_EQ(Value_Band_Position(1), 30);
  // Indexes outside 0 to 2 are moved to the nearest end: 7 sets colour 2, -3 sets colour 0. The
  // values 50 and 0 read these two back, as the reset has restored base 10 and step 20.
  Value_Band_Set_Colour_A(7, 99);
  Value_Band_Set_Colour_A(-3, 98);
  EXPECT_EQ(Value_Band_Colour_A(50), 99) << "index above 2 sets colour 2";
  EXPECT_EQ(Value_Band_Colour_A(0), 98) << "a negative index stays in the palette";
}

// Expects the colours the palettes hold before a Value_Band_Set_Colour call. The values 0, 30 and
// 50 pick bands 0, 1 and 2 with base 10 and step 20.
TEST(ValueBands, StartPalettes) {
  EXPECT_EQ(Vuk_Colour_Rgb(Value_Band_Colour_A(0)), 0x000000);
  EXPECT_EQ(Vuk_Colour_Rgb(Value_Band_Colour_A(30)), 0x846142);
  EXPECT_EQ(Vuk_Colour_Rgb(Value_Band_Colour_A(50)), 0x4080C0);
  EXPECT_EQ(Vuk_Colour_Rgb(Value_Band_Colour_B(30)), 0x644831);
  EXPECT_EQ(Vuk_Colour_Rgb(Value_Band_Colour_B(50)), 0x000096);
}

}  // namespace
