/*
 * Checks the form fields at two levels. The FieldsTest cases call the functions on a form over a
 * real view area and then inspect the display list, the form state and the message boxes shown.
 * The FieldsDialogTest cases open a step dialog whose page paints two fields, and a script types
 * into them, so that scaling, rounding and the return to the record are covered over several
 * paints. Cases that reuse the area clear it and begin the form again, because items and the
 * form's settings would otherwise carry over.
 */
#include "vuklib/formfields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "itools/numwords.h"
#include "platform/canvas.h"
#include "platform/canvas_mouse.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/vukmsg.h"
#include "vuklib/form.h"
#include "vuklib/gradelist.h"
#include "vuklib/stepdlg.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_test_sheet.h"
#include "vuklib/wizard.h"

namespace formfields_test {

using viewarea_testing::SheetTest;

// Gives each test an area of its own with a form begun on it. Tests look at fields through the
// area's linked display list, where the newest item is the last one.
class FieldsTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    slot = Add_Scrollable_View_Area(120, 100, 520, 400, 0, 0);
    ASSERT_GE(slot, 0);
    Form_Begin(slot);
  }
  // Copies the pointers in display order. They are valid only until the area is cleared.
  std::vector<View_Area_Item*> Items() {
    std::vector<View_Area_Item*> out;
    for (View_Area_Item* it = View_Area_Record(slot)->first_item; it; it = it->next)
      out.push_back(it);
    return out;
  }
  std::vector<View_Area_Item*> Items_Of(int kind) {
    std::vector<View_Area_Item*> out;
    for (View_Area_Item* it : Items())
      if (it->kind == kind) out.push_back(it);
    return out;
  }
  View_Area_Item* Last() { return View_Area_Record(slot)->last_item; }
  int slot = -1;
};

// A refused call must leave no trace: no item, no registration and no changed value. The cases
// cover both reasons for refusal, a missing form and a size that leaves nothing to show.
TEST_F(FieldsTest, WithoutRoomOrFormNothingIsAddedOrRegistered) {
  double v = 1.0;
  int i = 3, index = 0, state = 1;
  const char texts[] = "a\0b\0";
  const struct Case {
    const char* name;
    bool form;
    std::function<int()> call;
  } cases[] = {
      {"number field without form", false,
       [&] { return Form_Number_Field(10, 30, &v, 100.0, 8, 2, &state); }},
      {"number field of 0 characters", true,
       [&] { return Form_Number_Field(10, 30, &v, 100.0, 0, 2, &state); }},
      {"limited field without form", false,
       [&] { return Form_Number_Field_Limited(10, 30, &v, 1.0, 8, 2, 5.0, 6.0, "Wert", &state); }},
      {"integer field without form", false,
       [&] { return Form_Integer_Field(10, 30, &i, 5, &state); }},
      {"list field of 0 entries", true,
       [&] { return Form_List_Field(10, 30, texts, nullptr, 2, 0, &index, &state); }},
      {"list field of stride 1", true,
       [&] { return Form_List_Field(10, 30, texts, nullptr, 1, 2, &index, &state); }},
      {"choice without form", false, [&] { return Form_Choice(10, 30, "x", &i, &state); }},
  };
  // A dialog is open on purpose. Without one nothing could be registered anyway, and the two
  // checks for empty field lists would prove nothing.
  Wizard_Descriptor d;
  Wizard_Page page;
  ASSERT_EQ(Step_Dialog_Push(&d, &page, 1), 0);
  for (const Case& c : cases) {
    // Area -1 stands for no form.
    Form_Begin(c.form ? slot : -1);
    EXPECT_EQ(c.call(), 0) << c.name;
    EXPECT_EQ(View_Area_Record(slot)->first_item, nullptr) << c.name;
    EXPECT_TRUE(Step_Dialog_Scaled_Fields(0).empty()) << c.name;
    EXPECT_TRUE(Step_Dialog_Integer_Fields(0).empty()) << c.name;
  }
  // The limited case has the range 5 .. 6, so a clamp despite the missing field would have turned
  // 1 into 5; a factor applied by the first two cases would have made it 100.
  EXPECT_DOUBLE_EQ(v, 1.0) << "an unlimited value is not clamped without a field";
  Step_Dialog_Pop();
}

// Covers the three states with the same field at x = 30, y = 40. Six characters give a width of
// 63, so the box runs from 30 to 92, and from y = 45 up to 27.
TEST_F(FieldsTest, StateChoosesColourActivityAndGreyBox) {
  // Read before the loop, while the form is still as SetUp began it, since the display-only colour
  // is derived from this one.
  const int text = Form_Get_Text_Colour();
  const struct Case {
    const char* name;
    int state;
    int colour;
    int activity;
    bool grey_box;
  } cases[] = {
      {"editable", 1, text, 1, false},
      {"inactive", 0, Nearest_RGB_Color(198, 195, 198), 0, false},
      {"display only", -1, Change_Colour_Lightness(text, 40.0), 0, true},
  };
  for (const Case& c : cases) {
    // The display list must be empty here, as the test counts the rectangles of one case alone.
    View_Area_Clear(slot);
    Form_Begin(slot);
    double v = 2.0;
    int s = c.state;
    EXPECT_EQ(Form_Number_Field(30, 40, &v, 1.0, 6, 1, &s), 6 * 8 + 15) << c.name;
    View_Area_Item* field = Last();
    ASSERT_EQ(field->kind, kVaNumber) << c.name;
    // The control starts at 30 and its item 7 pixels further in.
    EXPECT_EQ(field->x1, 37) << c.name;
    EXPECT_EQ(field->colour, c.colour) << c.name;
    EXPECT_EQ(*field->activity, c.activity) << c.name;
    EXPECT_STREQ(field->text, "%6.1f") << c.name;
    const std::vector<View_Area_Item*> boxes = Items_Of(kVaRectangle);
    EXPECT_EQ(boxes.size(), c.grey_box ? 1u : 0u) << c.name;
    if (c.grey_box) {
      EXPECT_EQ(boxes[0]->x1, 30) << c.name;
      EXPECT_EQ(boxes[0]->y1, 45) << c.name;
      EXPECT_EQ(boxes[0]->x2, 30 + 63 - 1) << c.name;
      EXPECT_EQ(boxes[0]->y2, 27) << c.name;
      // 220 in each channel is DC in hexadecimal.
      EXPECT_EQ(Vuk_Colour_Rgb(Form_Get_Background()), 0xDCDCDC) << c.name << ": stays grey";
    }
    const Form_State& f = Form_Current();
    EXPECT_EQ(f.last_x1, 30) << c.name;
    // The last control ends at x + width = 93, one pixel beyond the grey box.
    EXPECT_EQ(f.last_x2, 93) << c.name;
    EXPECT_EQ(f.last_y1, 27) << c.name;
    EXPECT_EQ(f.last_y2, 45) << c.name;
    EXPECT_EQ(f.last_activity, c.state) << c.name;
  }
}

// The range is 0 .. 10 with 2 decimals. 10.004 is stored as 10 silently, while 10.006 also brings
// the hint; an empty name suppresses the hint but not the clamp.
TEST_F(FieldsTest, LimitedFieldReportsOnlyBeyondTheShownDecimalsAndClamps) {
  const struct Case {
    const char* name;
    double value;
    const char* field_name;
    double stored;
    const char* message;  // "" none
  } cases[] = {
      {"inside", 5.0, "Wert", 5.0, ""},
      {"above only beyond 2 decimals", 10.004, "Wert", 10.0, ""},
      {"above", 10.006, "Wert", 10.0, "HINWEIS: Wert darf den Wert 10.00 nicht überschreiten."},
      {"below", -0.006, "Wert", 0.0, "HINWEIS: Wert darf den Wert 0.00 nicht unterschreiten."},
      {"below without a name", -3.0, "", 0.0, ""},
      {"a name is text, not a format", 11.0, "50%s", 10.0,
       "HINWEIS: 50%s darf den Wert 10.00 nicht überschreiten."},
  };
  int state = 1;
  for (const Case& c : cases) {
    // The list of shown boxes keeps growing over the cases, so each case compares with the number
    // before its own call.
    const size_t before = Shown_Message_Boxes().size();
    double v = c.value;
    // 8 characters give 8 × 8 + 15 = 79.
    EXPECT_EQ(Form_Number_Field_Limited(10, 30, &v, 1.0, 8, 2, 0.0, 10.0, c.field_name, &state), 79)
        << c.name;
    EXPECT_DOUBLE_EQ(v, c.stored) << c.name;
    const auto& boxes = Shown_Message_Boxes();
    if (*c.message) {
      ASSERT_EQ(boxes.size(), before + 1) << c.name;
      ASSERT_FALSE(boxes.back().lines.empty()) << c.name;
      EXPECT_EQ(boxes.back().lines[0], c.message) << c.name;
    } else {
      EXPECT_EQ(boxes.size(), before) << c.name;
    }
  }
}

TEST_F(FieldsTest, ListFieldsCopyTheirEntriesAndMeasureTheWidest) {
  // Entries that fill their 4 bytes have no terminator.
  const char texts[] = {'A', 'B', 'C', 'D', 'E', 'F', 0, 0, 'G', 0, 0, 0};
  const int colours[] = {3, 4, 5};
  int index = 1, state = 1;
  // Stride 4 and 3 entries: the first fills its 4 bytes, so reading on to a terminator would run
  // into "EF".
  const int w = Form_List_Field(10, 30, texts, colours, 4, 3, &index, &state);
  const int widest = Form_Text_Width("ABCD", Form_Get_Font());
  EXPECT_EQ(w, 8 * (widest / 8) + 33);
  View_Area_Item* first = Last();
  ASSERT_EQ(first->kind, kVaStringList);
  EXPECT_EQ(first->x1, 17);
  EXPECT_EQ(first->extra, 3);
  // A second list on the same form must not disturb the first one's table.
  int other = 0;
  // Starts at byte 8, the entry "G". Adding this list also clears out unused tables, which must
  // spare that of the first list because its item is still in the area.
  Form_List_Field(10, 60, texts + 8, nullptr, 4, 1, &other, &state);
  EXPECT_STREQ(first->entries[0].text, "ABCD");
  EXPECT_STREQ(first->entries[1].text, "EF");
  EXPECT_EQ(first->entries[2].colour, 5);
  EXPECT_EQ(Last()->entries[0].colour, Form_Get_Text_Colour()) << "no colours: the state's";
  // After the area was cleared, new fields still get valid tables.
  View_Area_Clear(slot);
  Form_Begin(slot);
  Form_List_Field(10, 30, texts, nullptr, 4, 2, &index, &state);
  EXPECT_STREQ(Last()->entries[1].text, "EF");
}

// The index must come to rest on a grade where there is one above. From 3 the entries 3 and 2 are
// separators, so it stops at 1, "C20/25"; from 0 there is nowhere to go.
TEST_F(FieldsTest, GradeListFieldStepsBackOverSeparators) {
  char texts[5][9] = {"-------", "C20/25", "-------", "-------", "C30/37"};
  int colours[5] = {1, 2, 3, 4, 5};
  int flags[5] = {kGradeSeparator, 0, kGradeSeparator, kGradeSeparator, 0};
  int ids[5] = {-1, 7, -1, -1, 9};
  Grade_List list;
  list.count = 5;
  // The stride is the full row of 9 bytes, including the unused bytes behind the shorter texts.
  list.entry_length = 9;
  list.texts = &texts[0][0];
  list.colours = colours;
  list.flags = flags;
  list.ids = ids;
  const struct Case {
    const char* name;
    int index;
    int expected;
  } cases[] = {
      {"a grade stays", 4, 4},
      {"two separators back to the grade", 3, 1},
      {"one separator", 2, 1},
      {"a separator at the top ends at 0", 0, 0},
  };
  int state = 1;
  for (const Case& c : cases) {
    int index = c.index;
    Form_Grade_List_Field(10, 30, &list, &index, &state);
    EXPECT_EQ(index, c.expected) << c.name;
  }
  // The labelled grade field: black label with halo, list 75 px on, always active.
  int index = 1;
  state = 0;
  // This function takes no state, so the 0 set above has no influence and the field is expected to
  // be active.
  const int w = Form_Concrete_Grade_Field(10, 60, &list, &index);
  View_Area_Item* field = Last();
  // Form position 10, label offset 75 and the inset of 7 give 92.
  EXPECT_EQ(field->x1, 10 + 75 + 7);
  EXPECT_EQ(*field->activity, 1);
  int widest = 0;
  // Separators count too, as the list field measures every entry.
  for (const char* t : texts) widest = std::max(widest, Form_Text_Width(t, Form_Get_Font()));
  EXPECT_EQ(w, 75 + 8 * (widest / 8) + 33);
  const std::string label = "Betongüte";
  bool found = false;
  for (View_Area_Item* it : Items_Of(kVaText))
    if (it->text == label && it->x1 == 10 && it->y1 == 60 && it->colour == BLACK_CI) found = true;
  EXPECT_TRUE(found);
}

// The white box belongs to cream backgrounds with a state other than 0, and bold to a set value
// under the same condition on the state. The display-only case adds one plain text to the check
// box item.
TEST_F(FieldsTest, ChoiceBoldWhenSetBoxOnlyOnCream) {
  const int cream = Nearest_RGB_Color(255, 251, 240);
  const struct Case {
    const char* name;
    // A negative value keeps the background that Form_Begin left.
    int background;
    int value;
    int state;
    bool box;
    bool bold;
    int plain_texts;
  } cases[] = {
      {"white background, off", -1, 0, 1, false, false, 0},
      {"cream, on", cream, 1, 1, true, true, 0},
      {"cream, on, inactive", cream, 1, 0, false, false, 0},
      {"display only also as text", -1, 1, -1, false, true, 1},
  };
  for (const Case& c : cases) {
    View_Area_Clear(slot);
    Form_Begin(slot);
    if (c.background >= 0) Form_Set_Background(c.background);
    const int background = Form_Get_Background();
    int value = c.value, state = c.state;
    const int w = Form_Choice(40, 50, "Wahl", &value, &state);
    // The expected width uses the form's plain font even in the bold cases.
    EXPECT_EQ(w, Form_Text_Width("Wahl", Form_Get_Font()) + 20) << c.name;
    EXPECT_EQ(Items_Of(kVaRectangle).size(), c.box ? 1u : 0u) << c.name;
    const std::vector<View_Area_Item*> boxes = Items_Of(kVaCheckBox);
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxes[0]->x1, 60) << c.name;
    // For check boxes the bold flag is read from x2.
    EXPECT_EQ(boxes[0]->x2, c.bold ? 1 : 0) << c.name << ": bold flag";
    EXPECT_EQ(Items_Of(kVaText).size(), static_cast<size_t>(c.plain_texts)) << c.name;
    EXPECT_EQ(Form_Get_Background(), background) << c.name;
  }
  int value = 0, state = 1;
  EXPECT_EQ(Form_Choice(40, 50, "", &value, &state), 13);
}

// Follows one copy through several paints: 7.5 typed becomes 8 in the int, and 40 typed into the
// limited field reaches the int first as 40 and one paint later as 20. Both functions find the
// same copy, since it is kept by the address of the int.
TEST_F(FieldsTest, IntegerFieldWithoutDialogKeepsOneCopyPerInt) {
  int value = 7, state = 1;
  Form_Integer_Field(10, 30, &value, 5, &state);
  double* copy = Last()->number;
  EXPECT_EQ(View_Area_Format_Number(*Last()), "    7");
  *copy = 7.5;  // what the user typed
  Form_Integer_Field(10, 30, &value, 5, &state);
  EXPECT_EQ(Last()->number, copy) << "repainting reuses the copy";
  EXPECT_EQ(value, 8);
  *copy = 40.0;
  Form_Integer_Field_Limited(10, 30, &value, 5, 1, 20, &state);
  EXPECT_EQ(value, 40) << "set from the copy before the clamp";
  EXPECT_DOUBLE_EQ(*copy, 20.0);
  Form_Integer_Field_Limited(10, 30, &value, 5, 1, 20, &state);
  EXPECT_EQ(value, 20);
}

// The total must equal the sum of the parts: label, gap of 3, field of 63, gap of 3, unit. Empty
// texts drop out together with their gaps, which leaves 63.
TEST_F(FieldsTest, LabelledNumbersAddUpTheirParts) {
  double v = 1.0;
  int state = 1;
  const int label = Form_Text_Width("Länge", Form_Get_Font());
  const int unit = Form_Text_Width("m", Form_Get_Font());
  EXPECT_EQ(Form_Labelled_Number_1(10, 30, "Länge", &v, 6, 2, "m", &state),
            label + 3 + 63 + 3 + unit);
  EXPECT_EQ(Last()->kind, kVaText);
  EXPECT_EQ(Last()->x1, 10 + label + 3 + 63 + 3);
  EXPECT_EQ(Form_Labelled_Number_1(10, 30, "", &v, 6, 2, "", &state), 63);
  // This call is made for its width only, but it also draws, so the area is cleared before the
  // real check.
  const int symbol = Form_Symbol_Index(0, 0, "f", "ck", nullptr);
  View_Area_Clear(slot);
  Form_Begin(slot);
  EXPECT_EQ(Form_Labelled_Number(10, 30, "f", "ck", &v, 1.0, 6, 2, "", &state), symbol + 3 + 63);
}

// --- In a step dialog, driven by the scripted user -------------------------------

struct Record {
  double strain = 0.0025;  // shown in per mille
  int bars = 7;
  int paints = 0;
} g_record;

// Called for every repaint of the page, so the factor of 1000 is requested repeatedly and must
// take effect once per dialog. The labels carry the names by which the script addresses the fields
// beside them.
void Paint_Record(int area, int) {
  static int editable = 1;
  ++g_record.paints;
  Form_Label(10, 30, "Dehnung", nullptr);
  Form_Number_Field(80, 30, &g_record.strain, 1000.0, 8, 3, &editable);
  Form_Label(10, 60, "Anzahl", nullptr);
  Form_Integer_Field(80, 60, &g_record.bars, 5, &editable);
  (void)area;
}

// Runs the dialog under a script. The script is stopped before the property sheets are shut down,
// also when a test has failed.
class FieldsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { Init_Prop_Sheets(); }
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
  }
  // The script has to be started first, because the dialog call returns only when the dialog has
  // ended. The result is 1 after "bestätigen" and 0 after "abbrechen".
  int Run(const char* script) {
    Wizard_Descriptor d;
    Wizard_Init(&d);
    std::strcpy(d.title, "Felder");
    Wizard_Page page;
    Wizard_Init_Pages(1, &page);
    page.paint = Paint_Record;
    Start_Script(script, "fields");
    const int result = Wizard_Dialog_Single(&d, &page);
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
    return result;
  }
};

TEST_F(FieldsDialogTest, FactorFieldShowsDisplayUnitsAndLeavesTheRecordUnchanged) {
  g_record = Record{};
  // Each set ends an edit and repaints the page.
  EXPECT_EQ(Run("expect text \"2.500\"\n"
                "set \"Anzahl\" 7\n"
                "set \"Anzahl\" 7\n"
                "expect value \"Dehnung\" 2.5\n"
                "click \"abbrechen\"\n"),
            0);
  // Guards the test itself: with fewer paints the repeated registration would not have been
  // exercised.
  EXPECT_GE(g_record.paints, 3);
  EXPECT_DOUBLE_EQ(g_record.strain, 0.0025);
  EXPECT_EQ(Step_Dialog_Depth(), 0);

  g_record = Record{};
  EXPECT_EQ(Run("set \"Dehnung\" 3.5\nclick \"bestätigen\"\n"), 1);
  EXPECT_DOUBLE_EQ(g_record.strain, 0.0035);
}

// The typed text lands in the double copy, and the int in the record receives the rounded value.
// The negative case shows that halves move away from zero and not simply upwards: -7.5 becomes -8.
TEST_F(FieldsDialogTest, IntegerFieldRoundsTypedHalvesAwayFromZero) {
  const struct Case {
    const char* name;
    const char* typed;
    int stored;
  } cases[] = {
      {"shown as it is", "7", 7},
      {"7.5", "7.5", 8},
      {"-7.5", "-7.5", -8},
      {"7.4", "7.4", 7},
  };
  for (const Case& c : cases) {
    g_record = Record{};
    // Each script first confirms that the field starts at 7, so that no copy left over from the
    // previous run is shown.
    const std::string script = std::string("expect value \"Anzahl\" 7\nset \"Anzahl\" ") + c.typed +
                               "\nclick \"bestätigen\"\n";
    EXPECT_EQ(Run(script.c_str()), 1) << c.name;
    EXPECT_EQ(g_record.bars, c.stored) << c.name;
  }
}

}  // namespace
