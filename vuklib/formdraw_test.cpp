/*
 * These tests draw shapes, labels, buttons and hints on a form and then read back what arrived in
 * the view area's item list or in the hover service's tables. A shared fixture sets up one
 * scrollable area with a begun form, and the tests filter that area's items by kind to check
 * counts, corners, colours and texts. Table-driven tests clear the area and begin the form again
 * before each case, so that counts start from zero. Hover buttons and hints need the hover service
 * installed first, and two tests check that nothing is produced before that.
 */
#include "vuklib/formdraw.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "itools/screen.h"
#include "platform/canvas.h"
#include "vuklib/form.h"
#include "vuklib/stepdlg.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_layout.h"
#include "vuklib/viewarea_test_sheet.h"

namespace formdraw_test {

using viewarea_testing::SheetTest;
constexpr double kPi = std::numbers::pi;

// Holds one view area for the whole test. Every drawing call goes to the form begun on it, so a
// test can draw without naming the area, except for the hover buttons, which take slot as their
// first argument.
class FormDrawTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // The area must exist before Form_Begin can use its number. If the assertion fails, SetUp
    // returns early and gtest skips the test body, so no test looks up a record with a bad slot.
    slot = Add_Scrollable_View_Area(120, 100, 620, 500, 0, 0);
    ASSERT_GE(slot, 0);
    Form_Begin(slot);
  }
  // Walks the area's linked list and keeps its order, which lets tests address items by position,
  // for example the main dimension line before its ticks. The pointers refer to the area's own
  // items, not to copies, so collect them again after a Restart.
  std::vector<View_Area_Item*> Items_Of(int kind) {
    std::vector<View_Area_Item*> out;
    for (View_Area_Item* it = View_Area_Record(slot)->first_item; it; it = it->next)
      if (it->kind == kind) out.push_back(it);
    return out;
  }
  // Used between cases of one test: without the clearing, the items of earlier cases would be
  // counted again. It also leaves the hover button table empty, while an installed hover service
  // stays installed.
  void Restart() {
    View_Area_Clear(slot);
    Form_Begin(slot);
  }
  // Installs the hover service with the area as its one hover area.
  void Install_Hover() { Hover_Register_Area(7, slot, 120, 100, 620, 500, nullptr, nullptr); }
  // Stays negative until SetUp succeeds; the check there accepts 0 and above as an area number.
  int slot = -1;
};

TEST_F(FormDrawTest, TransformAndItsInverse) {
  // x0 = 10, y0 = 20, a = 90°, s = 2: u = 2x − 10, v = 2y − 20, X = v, Y = −u.
  Form_Set_Transform(10.0, 20.0, kPi / 2, 2.0);
  const struct Case {
    const char* name;
    double x, y;
    double X, Y;
  } cases[] = {{"origin", 5.0, 10.0, 0.0, 0.0},
               {"along x", 10.0, 10.0, 0.0, -10.0},
               {"along y", 5.0, 13.0, 6.0, 0.0}};
  for (const Case& c : cases) {
    // Both calls work in place, so each case needs its own copies. The way back starts from the
    // result of the way forward, and the small tolerance is needed because the cosine of a quarter
    // turn is not exactly 0 in double arithmetic.
    double x = c.x, y = c.y;
    Form_To_Local(&x, &y);
    EXPECT_NEAR(x, c.X, 1e-12) << c.name;
    EXPECT_NEAR(y, c.Y, 1e-12) << c.name;
    Form_From_Local(&x, &y);
    EXPECT_NEAR(x, c.x, 1e-12) << c.name;
    EXPECT_NEAR(y, c.y, 1e-12) << c.name;
  }
  EXPECT_DOUBLE_EQ(Form_Get_Scale(), 2.0);
  EXPECT_NEAR(Form_Local_Distance(0, 0, 3, 4), 10.0, 1e-12) << "scale 2 doubles 5";
}

TEST_F(FormDrawTest, CircleSegmentsLieOnTheCircle) {
  Form_Circle(50.0, 60.0, 10.0);
  const std::vector<View_Area_Item*> lines = Items_Of(kVaLine);
  ASSERT_EQ(lines.size(), 72u);
  for (const View_Area_Item* l : lines) {
    // Rounding to whole pixels moves an end point by at most √0.5 ≈ 0.71 px
    // off the exact point, which lies on the circle.
    EXPECT_NEAR(std::hypot(l->x1 - 50.0, l->y1 - 60.0), 10.0, 0.71);
    EXPECT_NEAR(std::hypot(l->x2 - 50.0, l->y2 - 60.0), 10.0, 0.71);
  }
  // The end of segment 72 has to meet the start of segment 1 on the same whole pixel, so this
  // comparison needs no tolerance, unlike the radius checks.
  EXPECT_EQ(lines.front()->x1, lines.back()->x2) << "closed";
  EXPECT_EQ(lines.front()->y1, lines.back()->y2) << "closed";
}

TEST_F(FormDrawTest, LineSwitchAndSegmentCounts) {
  const struct Case {
    const char* name;
    // The drawing is stored as a function because it may run only after the area has been cleared
    // and the switch set for its case.
    std::function<void()> draw;
    size_t lines;
    size_t frames;
  } cases[] = {
      {"switch off: no line",
       [] {
         Form_Set_Line_Switch(0);
         Form_Line(0, 0, 10, 10);
       },
       0, 0},
      {"switch off: frame all the same",
       [] {
         Form_Set_Line_Switch(0);
         Form_Filled_Rectangle(0, 0, 10, 10);
       },
       0, 1},
      {"rectangle", [] { Form_Rectangle(0, 0, 10, 10); }, 4, 0},
      // Points at 0°, 5°, … 85°: 18 points, 17 segments.
      {"quarter arc", [] { Form_Arc(50, 50, 20, 0, kPi / 2); }, 17, 0},
      {"arc beyond a full turn stops at 73 points", [] { Form_Arc(50, 50, 20, 0, 10 * kPi); }, 72,
       0},
      {"triangle",
       [] {
         const double xs[] = {0, 10, 0}, ys[] = {0, 0, 10};
         Form_Polygon(3, xs, ys);
       },
       3, 0},
      // d = π/32: t = 0 … 15d, 15d + d = π/2.
      {"small filled circle", [] { Form_Filled_Circle(50, 50, 5); }, 0, 16},
      {"filled circle r 50", [] { Form_Filled_Circle(50, 50, 50); }, 0, 32},
      {"filled circle r 100", [] { Form_Filled_Circle(150, 150, 100); }, 0, 64},
  };
  for (const Case& c : cases) {
    Restart();
    // The first two cases leave the switch at 0, so it is turned on again before each drawing; a
    // case that needs it off does so itself.
    Form_Set_Line_Switch(1);
    c.draw();
    EXPECT_EQ(Items_Of(kVaLine).size(), c.lines) << c.name;
    EXPECT_EQ(Items_Of(kVaRectangle).size(), c.frames) << c.name;
  }
}

TEST_F(FormDrawTest, FilledCircleStripsSpanTheDiameter) {
  Form_Set_Background(9);
  Form_Filled_Circle(50, 50, 5);
  const std::vector<View_Area_Item*> f = Items_Of(kVaRectangle);
  ASSERT_FALSE(f.empty());
  // t = 0: a vertical strip from (50, 55) to (50, 45).
  EXPECT_EQ(f.front()->x1, 50);
  // y1 carries the larger value: 50 + 5 = 55, and y2 is 50 − 5 = 45.
  EXPECT_EQ(f.front()->y1, 55);
  EXPECT_EQ(f.front()->y2, 45);
  EXPECT_EQ(f.front()->colour, 9);
}

TEST_F(FormDrawTest, FilledPolygonStoresItsPointsAndMinima) {
  const double xs[] = {-5, 20, 20}, ys[] = {3, -7, 30};
  Form_Filled_Polygon(3, xs, ys);
  const std::vector<View_Area_Item*> c = Items_Of(kVaCustom);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0]->x1, 0);
  EXPECT_EQ(c[0]->y1, 0);
  // For a polygon item the second corner holds the smallest x and the smallest y of the points,
  // here −5 and −7, which come from two different points.
  EXPECT_EQ(c[0]->x2, -5);
  EXPECT_EQ(c[0]->y2, -7);
  EXPECT_EQ(c[0]->draw, Hover_Polygon_Callback);
}

TEST_F(FormDrawTest, EveryFilledPolygonKeepsItsOwnPoints) {
  // Two polygons on one form: drawing the first must not fill the second.
  const double ax[] = {0, 10, 10}, ay[] = {0, 0, 10};
  const double bx[] = {50, 60, 60, 50}, by[] = {50, 50, 60, 60};
  Form_Filled_Polygon(3, ax, ay);
  Form_Filled_Polygon(4, bx, by);
  const std::vector<View_Area_Item*> c = Items_Of(kVaCustom);
  ASSERT_EQ(c.size(), 2u);
  using Points = std::pair<std::vector<int>, std::vector<int>>;
  // data is untyped and the cast is unchecked, so Points must match exactly the type that the
  // drawing code stores behind it.
  const auto* a = static_cast<const Points*>(c[0]->data);
  const auto* b = static_cast<const Points*>(c[1]->data);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Three and four points make a mix-up visible: if both items shared one store, the sizes would
  // agree and one of these checks would fail.
  EXPECT_EQ(a->first.size(), 3u);
  EXPECT_EQ(b->first.size(), 4u);
  EXPECT_NE(a->first, b->first);
}

TEST_F(FormDrawTest, DimensionLineIsLongerAndTicked) {
  const struct Case {
    const char* name;
    int mode;
    double scale;
    double x1, y1, x2, y2;
    // One row each for the main line, the tick at the first point and the tick at the second, as
    // x1, y1, x2, y2. In the horizontal case the line runs from 10 − 5 = 5 to 110 + 5 = 115, and
    // the ticks from 20 + 5 = 25 to 20 − 10 = 10.
    int expected[3][4];
  } cases[] = {
      {"horizontal, form units",
       9,
       1.0,
       10,
       20,
       110,
       20,
       {{5, 20, 115, 20}, {10, 25, 10, 10}, {110, 25, 110, 10}}},
      // Scale 2, mode 3: pixels (10, 20)-(110, 20) are form (5, 10)-(55, 10);
      // 5 px and 10 px stay 5 and 10 px on the screen.
      {"mode 3 from pixels",
       3,
       2.0,
       10,
       20,
       110,
       20,
       {{5, 20, 115, 20}, {10, 25, 10, 10}, {110, 25, 110, 10}}},
      // Upwards: the line's frame is turned by 90°.
      {"vertical", 9, 1.0, 50, 0, 50, 40, {{50, -5, 50, 45}, {45, 0, 60, 0}, {45, 40, 60, 40}}},
  };
  for (const Case& c : cases) {
    Restart();
    Form_Set_Transform(0, 0, 0, c.scale);
    Form_Set_Line_Switch(0);  // dimension lines ignore it
    Form_Dimension_Line(c.mode, c.x1, c.y1, c.x2, c.y2, 10.0);
    const std::vector<View_Area_Item*> lines = Items_Of(kVaLine);
    ASSERT_EQ(lines.size(), 3u) << c.name;
    for (size_t i = 0; i < 3; ++i) {
      const int* e = c.expected[i];
      EXPECT_EQ(lines[i]->x1, e[0]) << c.name << " line " << i;
      EXPECT_EQ(lines[i]->y1, e[1]) << c.name << " line " << i;
      EXPECT_EQ(lines[i]->x2, e[2]) << c.name << " line " << i;
      EXPECT_EQ(lines[i]->y2, e[3]) << c.name << " line " << i;
    }
  }
}

TEST_F(FormDrawTest, LabelsWithLinesAndBoxes) {
  // The two widths are kept apart because they serve different results: the returned width of the
  // underlined and boxed labels builds on Form_Text_Width, while the right ends of line and box
  // build on the width in the font.
  const int tw = Text_Width_In_Font("Boden", Form_Get_Font());
  const int label = Form_Text_Width("Boden", Form_Get_Font());
  EXPECT_EQ(Form_Underlined_Label(10, 30, "Boden", nullptr), label + 4);
  const View_Area_Item* line = Items_Of(kVaLine).at(0);
  EXPECT_EQ(line->x1, 8);
  EXPECT_EQ(line->y1, 33);
  EXPECT_EQ(line->x2, 10 + tw + 5);
  Restart();
  EXPECT_EQ(Form_Boxed_Label(10, 30, "Boden", nullptr), label + 6);
  const View_Area_Item* box = Items_Of(kVaRectangle).at(0);
  EXPECT_EQ(box->x1, 7);
  // y1 is the lower edge, 30 + 5 = 35, and y2 the upper one, 30 − 12 = 18.
  EXPECT_EQ(box->y1, 35);
  EXPECT_EQ(box->x2, 10 + tw + 6);
  EXPECT_EQ(box->y2, 18);
  Restart();
  int inactive = 0;
  EXPECT_EQ(Form_Framed_Label(10, 30, "Boden", &inactive), tw + 11);
  const View_Area_Item* text = Items_Of(kVaText).at(0);
  EXPECT_EQ(text->x2, 2) << "halo";
  EXPECT_EQ(text->colour, Form_Inactive_Colour());
  EXPECT_EQ(Form_Framed_Label(10, 30, "", nullptr), 8);
}

TEST_F(FormDrawTest, ImportButtonNeedsTheSelectionTool) {
  // Without an EXEC directory holding the tool every item is inactive.
  const char* old = std::getenv("EXEC");
  // Copied at once, because the pointer from getenv may no longer be valid after the environment
  // is changed.
  const std::string saved = old ? old : "";
  // Restores EXEC in its destructor, so the variable is put back even when an ASSERT leaves the
  // test early. It keeps a reference to saved, which therefore has to be declared first and so is
  // destroyed last.
  struct Put_Back {
    const std::string& value;
    bool had;
    ~Put_Back() { had ? setenv("EXEC", value.c_str(), 1) : unsetenv("EXEC"); }
  } put_back{saved, old != nullptr};
  unsetenv("EXEC");
  int state = 1, target = 0;
  const int w = Form_Import_Component_Button(10, 40, nullptr, 5, &target, &state);
  const std::vector<View_Area_Item*> b = Items_Of(kVaImageButton);
  ASSERT_EQ(b.size(), 1u);
  // The caller's state is 1, yet the button is inactive: the missing tool overrides it.
  EXPECT_EQ(*b[0]->activity, 0);
  EXPECT_STREQ(b[0]->text2, "Werte aus VUK-Bauteil\nimportieren");
  // The result counts from x = 10 and not from the area's edge. With the button at x1 = 113 it
  // would be 113 − 3 − 10 + 54 = 154.
  EXPECT_EQ(w, b[0]->x1 - 3 - 10 + 54);
  EXPECT_TRUE(Items_Of(kVaBitmap).empty());

  // With the tool: the KX picture instead of the text "KX-".
  const std::string dir = testing::TempDir() + "h24exec";
  mkdir(dir.c_str(), 0755);
  const std::string tool = dir + "/Tresnopa.exe";
  // An empty file with execute permission is enough to make the button active; the test never runs
  // it.
  if (FILE* f = std::fopen(tool.c_str(), "w")) std::fclose(f);
  chmod(tool.c_str(), 0755);
  setenv("EXEC", dir.c_str(), 1);
  Restart();
  Form_Import_Component_Button(10, 40, "Lager aus ", 5, &target, &state);
  ASSERT_EQ(Items_Of(kVaBitmap).size(), 1u);
  EXPECT_STREQ(Items_Of(kVaBitmap)[0]->text, "SniKX.bmp");
  EXPECT_EQ(*Items_Of(kVaImageButton).at(0)->activity, 1);
  for (const View_Area_Item* t : Items_Of(kVaText)) EXPECT_STRNE(t->text, "KX-");
}

TEST_F(FormDrawTest, HoverButtonsArePlacedByTheirAlignment) {
  int target = 0;
  // Has to come before Install_Hover, since it checks that the call returns 0 and adds no item at
  // all.
  EXPECT_EQ(Hover_Box_Button(slot, 100, 50, 60, 2, 1, 1, 2, 0, "OK", 3, &target, 1), 0)
      << "nothing while the service is not installed";
  EXPECT_EQ(View_Area_Record(slot)->first_item, nullptr);
  Install_Hover();
  const struct Case {
    const char* name;
    int vertical, horizontal;
    // Expected top left corner for the point (100, 50) and a button 60 × 18: right and bottom give
    // 100 − 60 = 40 and 50 − 18 = 32, centred gives 100 − 30 = 70 and 50 − 9 = 41.
    int x1, y1;
  } cases[] = {{"right edge, bottom", 2, 1, 40, 32},
               {"centred both", 4, 4, 70, 41},
               {"left edge, top", 0, 0, 100, 50}};
  for (const Case& c : cases) {
    Restart();
    Text_Button(slot, 100, 50, 60, c.vertical, c.horizontal, "Weiter", 3, &target, 1);
    ASSERT_EQ(Hover_Buttons().size(), 1u) << c.name;
    const Hover_Button& b = Hover_Buttons()[0];
    EXPECT_EQ(b.x1, c.x1) << c.name;
    EXPECT_EQ(b.y1, c.y1) << c.name;
    // The corners are inclusive, so 60 px of width end at x1 + 59 and 18 px of height at y1 + 17.
    EXPECT_EQ(b.x2, c.x1 + 59) << c.name;
    EXPECT_EQ(b.y2, c.y1 + 17) << c.name;
    EXPECT_EQ(b.hover_picture, "TextButtonBg_ro.bmp") << c.name;
    EXPECT_EQ(b.font, kVaBold) << c.name;
    EXPECT_EQ(b.text_y, c.y1 + 14) << c.name;
    EXPECT_EQ(Items_Of(kVaButton).size(), 1u) << c.name;
  }
  Restart();
  Text_Button(slot, 100, 50, 60, 0, 0, "Weiter", 3, &target, 0);
  // An inactive button still enters the hover table, with a picture of its own; only the clickable
  // item is left out.
  EXPECT_EQ(Hover_Buttons().at(0).hover_picture, "TextButtonBgInaktive_ro.bmp");
  EXPECT_TRUE(Items_Of(kVaButton).empty()) << "inactive: no button to click";
  Restart();
  Hover_Picture_Button(slot, 10, 10, 20, 20, 0, 0, "a.bmp", "b.bmp", nullptr, nullptr, 4, 1,
                       &target, 1);
  EXPECT_TRUE(Hover_Buttons().empty()) << "without a hover picture it does not count";
  // No Restart is needed here, because the call before left the table empty. With active 0, both
  // the normal and the hover picture come from the inactive pair.
  Hover_Picture_Button(slot, 10, 10, 20, 20, 0, 0, "a.bmp", "b.bmp", "c.bmp", "d.bmp", 4, 1,
                       &target, 0);
  ASSERT_EQ(Hover_Buttons().size(), 1u);
  EXPECT_EQ(Hover_Buttons()[0].picture, "b.bmp");
  EXPECT_EQ(Hover_Buttons()[0].hover_picture, "d.bmp");
}

// A caption wider than the button asked for, or of two lines, stays inside
// the button's frame, also one pixel wider in bold as the mouse shows it.
TEST_F(FormDrawTest, TextButtonCaptionsStayInsideTheirFrame) {
  Install_Hover();
  int target = 0;
  const struct Case {
    const char* caption;
    int width;
    size_t lines;
  } cases[] = {{"Sicherheitsbeiwerte editieren", 200, 1},
               {"Parameter der nationalen\nAnwendungsdokumente", 220, 2},
               {"Weiter", 60, 1}};
  for (const Case& c : cases) {
    Restart();
    Text_Button(slot, 100, 50, c.width, 0, 0, c.caption, 3, &target, 1);
    ASSERT_EQ(Hover_Buttons().size(), 1u) << c.caption;
    const Hover_Button& b = Hover_Buttons()[0];
    const std::vector<View_Area_Item*> texts = Items_Of(kVaText);
    ASSERT_EQ(texts.size(), c.lines) << c.caption;
    for (const View_Area_Item* t : texts) {
      // Each line of the caption becomes a text item of its own, so the line break must not remain
      // in any of them.
      EXPECT_EQ(std::strchr(t->text, '\n'), nullptr) << c.caption;
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      ASSERT_TRUE(View_Area_Item_Drawn_Rect(*t, &x1, &y1, &x2, &y2)) << c.caption;
      EXPECT_GT(x1, b.x1) << t->text;
      EXPECT_LT(x2 + 1, b.x2) << t->text << " in bold";
      EXPECT_GT(y1, b.y1) << t->text;
      EXPECT_LE(y2, b.y2) << t->text;
    }
  }
}

TEST_F(FormDrawTest, HintsKeepFiveLinesOf99Characters) {
  EXPECT_EQ(Form_Hint("früh", 0, 0), 0) << "service not installed";
  Install_Hover();
  Form_Set_Last_Control(10, 20, 50, 38, 0);
  // The inactive control adds no hint, which is why the next successful call returns 1.
  EXPECT_EQ(Form_Hint("inaktiv", 0, 0), 0);
  Form_Set_Last_Control(10, 20, 50, 38, 1);
  // Six lines are given and the sixth is dropped, so the last one kept is "5" and the height is 12
  // · 5 + 6 = 66.
  EXPECT_EQ(Form_Hint("1\n2\n3\n4\n5\n6", 1, 3), 1);
  const Hover_Hint& h = Hover_Hints()[0];
  EXPECT_EQ(h.line_count, 5);
  EXPECT_STREQ(h.lines[4], "5");
  EXPECT_EQ(h.height, 12 * 5 + 6);
  EXPECT_EQ(h.x1, 10);
  EXPECT_EQ(h.y2, 38);
  EXPECT_EQ(h.placement, 1);
  EXPECT_EQ(h.alignment, 3);
  // A line over 99 characters is continued on the next one instead of being cut: 120 letters give
  // 99 and 21, and "b" follows as the third line.
  const std::string long_line = std::string(120, 'a') + "\nb";
  EXPECT_EQ(Form_Hint(long_line.c_str(), 0, 0), 2);
  const Hover_Hint& g = Hover_Hints()[1];
  ASSERT_EQ(g.line_count, 3);
  EXPECT_EQ(std::string(g.lines[0]).size(), 99u);
  EXPECT_EQ(std::string(g.lines[1]), std::string(21, 'a'));
  EXPECT_STREQ(g.lines[2], "b");
  // The width follows the longest line, here the first with its 99 letters, plus 3 + 6 px.
  EXPECT_EQ(g.width, Text_Width_In_Font(g.lines[0], 4096) + 3 + 6);
}

}  // namespace
