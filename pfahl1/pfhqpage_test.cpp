#include "pfahl1/pfhqpage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pfahl1/pfahl.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/vukmsg.h"

namespace pfhqpage_test {

// The page's view area starts 8 px right of and 41 px below the sheet's
// corner (margin 8; title row 33 and margin 8; one page has no register). A
// field at (x, y) of the page is clicked 10 px into its box, 4 px above its
// base line.
std::string Click_Field(int x, int y) {
  return "mouse sheet " + std::to_string(8 + x + 7 + 10) + " " + std::to_string(41 + y - 4) +
         " click\n";
}

class TypquerschnittTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Prop_Sheets();
    std::fill(std::begin(dims), std::end(dims), 0.0);
    dims[0] = 300.0;  // h
    dims[1] = 150.0;  // b
    dims[5] = 10.7;   // t_f
    dims[6] = 7.1;    // t_w
    dims[2] = 42.0;   // not on the page
  }
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
  }
  int Run(const std::string& script, int kind) {
    Start_Script(script, "typquerschnitt");
    const int result = Run_Typquerschnitt_Page(kind, dims);
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
    return result;
  }
  double dims[kPfhStahlDimensionen];
};

// The last message box's first line; "" when none was shown.
std::string Last_Message() {
  const auto& boxes = Shown_Message_Boxes();
  return boxes.empty() || boxes.back().lines.empty() ? "" : boxes.back().lines[0];
}

// Field positions of the I-profile page: [0] the height, [5] the flange.
constexpr int kHeightX = 63, kHeightY = 134;
constexpr int kFlangeX = 246, kFlangeY = 163;

TEST_F(TypquerschnittTest, CancelLeavesTheDimensionsAndConfirmTakesThem) {
  const std::string edit = Click_Field(kHeightX, kHeightY) + "type \"400\"\nkey ENTER\n";
  EXPECT_EQ(Run(edit + "click \"abbrechen\"\n", 0), 0);
  EXPECT_DOUBLE_EQ(dims[0], 300.0);
  EXPECT_EQ(PS_Sheet_Count(), 0);

  EXPECT_EQ(Run("sheet \"Querschnittswerte\"\n" + edit + "click \"bestätigen\"\n", 0), 1);
  EXPECT_DOUBLE_EQ(dims[0], 400.0);
  EXPECT_DOUBLE_EQ(dims[1], 150.0);
  EXPECT_DOUBLE_EQ(dims[5], 10.7);
  EXPECT_DOUBLE_EQ(dims[6], 7.1);
  EXPECT_DOUBLE_EQ(dims[2], 42.0) << "a dimension the page does not show";
}

// Below the lower limit a value is reported and set to the limit when the
// page is built again, before the dialog can end.
TEST_F(TypquerschnittTest, ValuesBelowTheirLimitsAreRaised) {
  struct Case {
    const char* name;
    int x, y, index;
    const char* typed;
    double kept;
    const char* message;
    size_t boxes = 1;
  };
  const Case cases[] = {
      {"negative height", kHeightX, kHeightY, 0, "-5", 10.0,
       "HINWEIS: Die Querschnittsabmessungen darf den Wert 10.0 nicht unterschreiten."},
      {"thin flange", kFlangeX, kFlangeY, 5, "2", 4.3,
       "HINWEIS: Die Blechdicken des Querschnitts darf den Wert 4.3 nicht unterschreiten."},
      // 4.26 rounds to the shown 4.3: no message, but the value is still raised.
      {"just below the shown limit", kFlangeX, kFlangeY, 5, "4.26", 4.3, ""},
      {"at the limit", kFlangeX, kFlangeY, 5, "4.3", 4.3, ""},
      // strtod reads these, but neither is a dimension: the field refuses
      // them at Enter and again when the click on "bestätigen" drops them,
      // and the height keeps its 10.
      {"not a number", kHeightX, kHeightY, 0, "nan", 10.0, "FEHLER: Die Eingabe 'nan' ist keine gültige Zahl!", 2},
      {"infinite", kHeightX, kHeightY, 0, "inf", 10.0, "FEHLER: Die Eingabe 'inf' ist keine gültige Zahl!", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = Shown_Message_Boxes().size();
    EXPECT_EQ(Run(Click_Field(c.x, c.y) + "type \"" + c.typed + "\"\nkey ENTER\n" +
                      "click \"bestätigen\"\n",
                  0),
              1);
    EXPECT_DOUBLE_EQ(dims[c.index], c.kept);
    if (*c.message) {
      ASSERT_EQ(Shown_Message_Boxes().size(), before + c.boxes);
      EXPECT_EQ(Last_Message(), c.message);
    } else {
      EXPECT_EQ(Shown_Message_Boxes().size(), before);
    }
  }
}

TEST_F(TypquerschnittTest, EachShapeShowsItsPictureAndItsDimensions) {
  struct Case {
    const char* name;
    int kind;
    const char* picture;
    std::vector<std::string> fields;  // the values shown
  };
  const Case cases[] = {
      {"I-profile", 0, "sthl\\Typisiert_I_PROFIL.bmp", {"300.0", "150.0", "10.7", "7.1"}},
      {"rectangular hollow section",
       1,
       "sthl\\Typisiert_MSH_PROFIL.bmp",
       {"300.0", "150.0", "10.7", "7.1"}},
      {"tube", 6, "sthl\\Typisiert_R_PROFIL.bmp", {"300.0", "10.7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear_Px_Calls();
    EXPECT_EQ(Run("click \"abbrechen\"\n", c.kind), 0);
    std::vector<std::string> pictures, shown;
    for (const Px_Call& call : Px_Calls()) {
      if (call.op == "pxDrawTransparentDIB") pictures.push_back(call.text);
      const size_t b = call.text.find_first_not_of(' ');
      const std::string t = b == std::string::npos ? "" : call.text.substr(b);
      for (const char* v : {"300.0", "150.0", "10.7", "7.1", "42.0"})
        if (t == v && std::find(shown.begin(), shown.end(), t) == shown.end()) shown.push_back(t);
    }
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), c.picture), pictures.end());
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> expected = c.fields;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(TypquerschnittTest, OtherShapesOpenNothing) {
  Start_Script("", "nothing");  // a dialog would wait for input the script has not got
  EXPECT_EQ(Run_Typquerschnitt_Page(2, dims), 0);
  EXPECT_EQ(Run_Typquerschnitt_Page(-1, dims), 0);
  EXPECT_EQ(Run_Typquerschnitt_Page(0, nullptr), 0);
  Finish_Script();
  EXPECT_DOUBLE_EQ(dims[0], 300.0);
}

}  // namespace
