/*
 * Fills the fixture's area with small display lists and checks how many faults the layout check
 * reports and which text their lines hold. One test runs a table of cases, clearing the area
 * before each; the other puts the same text into an area with a slider and one without. Positions
 * that depend on a label's length are measured with Text_Width_In_Font, so they follow the font in
 * use.
 */
#include "vuklib/viewarea_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "itools/screen.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_test_sheet.h"

namespace viewarea_layout_test {

constexpr int kNormal = 0x1000;

// An area 400 pixels wide without sliders.
using ViewAreaLayout = viewarea_testing::AreaTest;

TEST_F(ViewAreaLayout, TextsAndControlsOverEachOtherOrPastTheEdgeAreFaults) {
  // The lambdas capture these by reference and the items keep their addresses, so they are
  // declared before the table and outlive each check.
  double number = 0.0;
  int32_t value = 0;
  const int label = Text_Width_In_Font("Pfahllänge", kNormal);
  struct Case {
    const char* name;
    std::function<void(int)> add;
    size_t faults;
    const char* names;  // a text every fault line holds
  } cases[] = {
      {"a label, its field three pixels behind it and a unit",
       [&](int s) {
         View_Area_Add_Text(s, 10, 50, "Pfahllänge", kNormal, 1, 0);
         // The form puts a field at the label's end + 3, its value 7 further.
         View_Area_Add_Number_Field(s, 10 + label + 3 + 7, 50, &number, "%6.2f", kNormal, 1, nullptr);
         View_Area_Add_Text(s, 10 + label + 3 + 7 + 60, 50, "m", kNormal, 1, 0);
       },
       0, ""},
      {"lines 16 pixels apart",
       [&](int s) {
         View_Area_Add_Text(s, 10, 50, "erste Zeile", kNormal, 1, 0);
         View_Area_Add_Text(s, 10, 66, "zweite Zeile", kNormal, 1, 0);
       },
       0, ""},
      {"a text over a filled box and a line is no fault",
       [&](int s) {
         View_Area_Add_Frame(s, 5, 30, 300, 60, 2);
         View_Area_Add_Line(s, 5, 45, 300, 45, 3);
         View_Area_Add_Text(s, 10, 50, "im Kasten", kNormal, 1, 0);
       },
       0, ""},
      {"a field running into the radio button beside it",
       [&](int s) {
         View_Area_Add_Number_Field(s, 200, 50, &number, "%6.2f", kNormal, 1, nullptr);
         View_Area_Add_Choice_Field(s, 260, 50, "mit Schutzhülse", kNormal, 1, 1, &value, nullptr);
       },
       1, "mit Schutzh"},
      {"a table row over the line above it",
       [&](int s) {
         View_Area_Add_Text(s, 10, 50, "Spitzenwiderstand", kNormal, 1, 0);
         View_Area_Add_Number_Field(s, 40, 58, &number, "%6.2f", kNormal, 1, nullptr);
       },
       1, "Spitzenwiderstand"},
      {"a unit ending past the visible width",
       [&](int s) { View_Area_Add_Text(s, 390, 50, "cm", kNormal, 1, 0); },
       1, "visible width 400"},
      {"an index in the blanks a check box's text leaves for it",
       [&](int s) {
         // The index starts one pixel behind "a/", in the blanks, so it touches no word although
         // it lies within the label's rectangle.
         View_Area_Add_Check_Box(s, 30, 50, "a/        b", kNormal, 1, &value, nullptr);
         View_Area_Add_Text(s, 30 + Text_Width_In_Font("a/", kNormal) + 1, 50, "x", kNormal, 1, 0);
       },
       0, ""},
      {"a text over a word of a check box's text, and one over its box",
       [&](int s) {
         View_Area_Add_Check_Box(s, 30, 50, "a/        b", kNormal, 1, &value, nullptr);
         View_Area_Add_Text(s, 30, 50, "x", kNormal, 1, 0);
         // The label starts at x = 30 and its box lies left of that, so a text at 12 meets the
         // box; with the one at 30 that makes two faults, both naming the check box.
         View_Area_Add_Text(s, 30 - 18, 50, "y", kNormal, 1, 0);
       },
       2, "a/"},
      {"a locked check box drawn with its label again",
       [&](int s) {
         // The same words at the same position count as one drawing, not as an overlap.
         View_Area_Add_Check_Box(s, 30, 50, "Füllmuster", kNormal, 1, &value, nullptr);
         View_Area_Add_Text(s, 30, 50, "Füllmuster", kNormal, 1, 0);
       },
       0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View_Area_Clear(slot);
    c.add(slot);
    const std::vector<std::string> faults = View_Area_Layout_Faults(slot);
    ASSERT_EQ(faults.size(), c.faults) << (faults.empty() ? "" : faults.front());
    for (const std::string& f : faults) EXPECT_NE(f.find(c.names), std::string::npos) << f;
  }
}

// A unit ending at 395 of 400 pixels: cut once a slider takes 17 of them.
TEST_F(ViewAreaLayout, AVerticalSliderTakesItsWidthFromThePage) {
  // The 400 pixels between 150 and 550, less 17 for the vertical slider, leave 383 visible, so a
  // text ending at 395 is cut here but fits the fixture's 400.
  const int with_slider = Add_Scrollable_View_Area(150, 120, 550, 420, 0, 1);
  ASSERT_GE(with_slider, 0);
  for (int s : {slot, with_slider}) View_Area_Add_Text(s, 395 - Text_Width_In_Font("cm", kNormal), 50, "cm", kNormal, 1, 0);
  EXPECT_TRUE(View_Area_Layout_Faults(slot).empty());
  EXPECT_EQ(View_Area_Layout_Faults(with_slider).size(), 1u);
  EXPECT_TRUE(View_Area_Layout_Faults(-1).empty());
  EXPECT_TRUE(View_Area_Layout_Faults(19).empty()) << "a free slot";
}

}  // namespace viewarea_layout_test
