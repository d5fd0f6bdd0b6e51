#include "geotech/din1054page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/vukmsg.h"
#include "vuklib/form.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace din1054page_test {

constexpr int kRed = 0xFF0000;
constexpr int kBlack = 0x000000;
constexpr int kGrey = 0xC6C3C6;  // inactive controls, RGB 198, 195, 198
constexpr int kBlue = 0x0000A0;  // the active restore button, RGB 0, 0, 160

const std::string kRestore = ">> Standardwerte wieder herstellen <<";

// --- Pages built on a view area of a plain sheet -----------------------------------------

class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Prop_Sheets();
    Define_Prop_Sheet(100, 80, 900, 780, 0, 0, "Testblatt", 40, 1);
    area = Add_Scrollable_View_Area(110, 90, 890, 770, 0, 1);
    ASSERT_GE(area, 0);
  }
  void TearDown() override {
    View_Area_Delete_All();
    Exit_Prop_Sheets();
  }
  // Builds a page afresh, as the step dialog does after every edit.
  int Build(const std::function<int()>& page) {
    View_Area_Clear(area);
    Form_Begin(area);
    return page();
  }
  std::vector<View_Area_Item*> Items(int kind) const {
    std::vector<View_Area_Item*> out;
    for (View_Area_Item* it = View_Area_Record(area)->first_item; it; it = it->next)
      if (it->kind == kind) out.push_back(it);
    return out;
  }
  // The field showing the double; null when the page shows none.
  View_Area_Item* Field(const double* value) const {
    for (View_Area_Item* it : Items(kVaNumber))
      if (it->number == value) return it;
    return nullptr;
  }
  std::set<const double*> Shown_Fields() const {
    std::set<const double*> out;
    for (View_Area_Item* it : Items(kVaNumber)) out.insert(it->number);
    return out;
  }
  int Text_Rgb(const std::string& text) const {
    for (View_Area_Item* it : Items(kVaText))
      if (it->text && text == it->text) return Vuk_Colour_Rgb(it->colour);
    return -1;
  }
  bool Has_Text(const std::string& text) const { return Text_Rgb(text) != -1; }
  // The restore button as the user presses it; false when it is inactive.
  bool Press_Restore() const {
    std::vector<View_Area_Item*> buttons = Items(kVaButton);
    if (buttons.empty()) return false;
    *buttons[0]->target = buttons[0]->object;
    return true;
  }
  int area = -1;
};

// Which cells of the 2010 record a page shows, by flags and row switches.
TEST_F(PageTest, SectionsOfThe2010PagesFollowFlagsAndSwitches) {
  struct Case {
    const char* name;
    bool resistance;
    int flags;
    std::vector<int> switches_off;  // counted from 1
    std::vector<int> rows;          // rows shown with four fields each
    bool sls;
  };
  const Case cases[] = {
      {"pile flags, actions", false, 0x414, {}, {3, 4, 5, 6}, true},
      {"all sections, actions", false, 0x41E, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, true},
      {"pile flags, resistances", true, 0x414, {}, {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false},
      {"no pile rows", true, 0x614, {}, {0, 1, 4, 5, 10, 11, 12}, false},
      {"GEO-3, some pull-out rows off",
       true,
       0x40C,
       {22, 24, 26},
       {0, 1, 4, 5, 6, 7, 8, 9, 11, 2, 3, 13, 15},
       false},
      {"no pull-out rows", true, 0x408, {25, 26, 27}, {2, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Teilsicherheiten_DIN1054_2010 r;
    Init_Teilsicherheiten_DIN1054_2010(&r, 1, 1, c.flags);
    for (int s : c.switches_off) r.Zeilenschalter[s - 1] = 0;
    Build([&] {
      return c.resistance ? Sheet_Widerstand_DIN1054_2010(area, 10, 30, &r)
                          : Sheet_Einwirkung_DIN1054_2010(area, 10, 30, &r);
    });
    std::set<const double*> expected;
    for (int row : c.rows)
      for (int s = 0; s < kDin1054Situations; ++s)
        expected.insert(c.resistance ? &r.resistances[row][s] : &r.actions[row][s]);
    if (c.sls) expected.insert({&r.gamma_G_SLS, &r.gamma_Q_SLS});
    EXPECT_EQ(Shown_Fields(), expected);
  }
}

TEST_F(PageTest, HeightIsTheOffsetOfTheLastRow) {
  Teilsicherheiten_DIN1054_2010 r;
  Init_Teilsicherheiten_DIN1054_2010(&r, 1, 1, 0x414);
  // 74 + 28 (GEO-2) + 21 (A3) + 21 (A4) + 31 (A5) + 21 (A6) + 28 (SLS) + 21 + 21.
  EXPECT_EQ(Build([&] { return Sheet_Einwirkung_DIN1054_2010(area, 10, 30, &r); }), 266);
  Teilsicherheiten_DIN1054_2005 q;
  Init_Teilsicherheiten_DIN1054_2005(&q, 1, 1, 0x40A);
  // 74 + 28 (GZ 1B) + 21 (Bodenwiderstände) + 21 + 21 + 24 (Pfahlwiderstände)
  // + 21 + 21 + 21 + 16 (second line of row 4); the anchors are hidden.
  EXPECT_EQ(Build([&] { return Sheet_Widerstand_DIN1054_2005(10, 30, &q); }), 268);
  q.Sektionsschalter = 0;
  EXPECT_EQ(Build([&] { return Sheet_Einwirkung_DIN1054_2005(10, 30, &q); }), 74);
  Sicherheiten_DIN1054_1976 g;
  Init_Sicherheiten_DIN1054_1976(&g);
  EXPECT_EQ(Build([&] { return Sheet_Sicherheiten_DIN1054_1976(10, 30, &g); }), 323);
  EXPECT_EQ(Shown_Fields().size(), 27u);
}

// Red compares exactly; the button compares at two decimals.
TEST_F(PageTest, ColoursAndTheRestoreButton) {
  struct Case {
    const char* name;
    double a3_bsp;  // action row A3, BS-P (standard 1.35)
    double r6_bsp;  // resistance row R6, BS-P (standard 1.10)
    int flags;
    int a3_rgb;          // colour of the A3 field
    bool action_active;  // restore button of the action page
    bool resist_active;  // restore button of the resistance page
  };
  const Case cases[] = {
      {"standard", 1.35, 1.10, 0x414, kBlack, false, false},
      {"1.351 is red, button grey", 1.351, 1.10, 0x414, kRed, false, false},
      {"1.36 makes the button active", 1.36, 1.10, 0x414, kRed, true, false},
      {"changed pile row counts", 1.35, 1.50, 0x414, kBlack, false, true},
      {"changed pile row ignored under 0x200", 1.35, 1.50, 0x614, kBlack, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Teilsicherheiten_DIN1054_2010 r;
    Init_Teilsicherheiten_DIN1054_2010(&r, 1, 1, c.flags);
    r.actions[3][0] = c.a3_bsp;
    r.resistances[6][0] = c.r6_bsp;
    Build([&] { return Sheet_Einwirkung_DIN1054_2010(area, 10, 30, &r); });
    ASSERT_NE(Field(&r.actions[3][0]), nullptr);
    EXPECT_EQ(Vuk_Colour_Rgb(Field(&r.actions[3][0])->colour), c.a3_rgb);
    EXPECT_EQ(Vuk_Colour_Rgb(Field(&r.actions[3][1])->colour), kBlack);
    EXPECT_EQ(Items(kVaButton).size(), c.action_active ? 1u : 0u);
    EXPECT_EQ(Text_Rgb(kRestore), c.action_active ? kBlue : kGrey);
    EXPECT_EQ(Text_Rgb("(entspr. DIN 1054:2010 Tab.A 2.1)"), c.action_active ? kBlue : kGrey);
    Build([&] { return Sheet_Widerstand_DIN1054_2010(area, 10, 30, &r); });
    EXPECT_EQ(Items(kVaButton).size(), c.resist_active ? 1u : 0u);
  }
}

TEST_F(PageTest, The2021PagesCompareWithThe2021Values) {
  Teilsicherheiten_DIN1054_2010 r;
  Init_Teilsicherheiten_DIN1054_2021(&r, 1, 1, 0x414);  // A3 BS-E is 1.10 in 2021
  Build([&] { return Sheet_Einwirkung_DIN1054_2021(area, 10, 30, &r); });
  EXPECT_EQ(Vuk_Colour_Rgb(Field(&r.actions[3][3])->colour), kBlack);
  EXPECT_TRUE(Has_Text("(entspr. DIN 1054:2021 Tab.A 2.1)"));
  Build([&] { return Sheet_Einwirkung_DIN1054_2010(area, 10, 30, &r); });
  EXPECT_EQ(Vuk_Colour_Rgb(Field(&r.actions[3][3])->colour), kRed);
}

// A press of the restore button takes effect when the page is built next,
// on that page's values only.
TEST_F(PageTest, RestoreButtonsPutThePageBack) {
  Teilsicherheiten_DIN1054_2010 r;
  Init_Teilsicherheiten_DIN1054_2010(&r, 1, 1, 0x414);
  r.actions[3][0] = 1.50;
  r.resistances[4][2] = 2.0;
  r.Zeilenschalter[21] = 0;  // R10 hidden
  auto action = [&] { return Sheet_Einwirkung_DIN1054_2010(area, 10, 30, &r); };
  auto resistance = [&] { return Sheet_Widerstand_DIN1054_2010(area, 10, 30, &r); };
  Build(resistance);
  EXPECT_EQ(Field(&r.resistances[10][0]), nullptr);
  Build(action);
  ASSERT_TRUE(Press_Restore());
  Build(action);
  EXPECT_DOUBLE_EQ(r.actions[3][0], 1.35);
  EXPECT_DOUBLE_EQ(r.resistances[4][2], 2.0) << "the resistance page is not the action page";
  EXPECT_EQ(r.Zeilenschalter[21], 1) << "the action page's restore shows the pull-out rows again";
  EXPECT_EQ(r.flags, 0x414);
  EXPECT_TRUE(Items(kVaButton).empty());
  Build(resistance);
  EXPECT_NE(Field(&r.resistances[10][0]), nullptr);
  ASSERT_TRUE(Press_Restore());
  Build(resistance);
  EXPECT_DOUBLE_EQ(r.resistances[4][2], 1.20);

  // 2005: LF 1 of action row 5 at 1.40 is red and restored to 1.35.
  Teilsicherheiten_DIN1054_2005 q;
  Init_Teilsicherheiten_DIN1054_2005(&q, 1, 1, 0x40A);
  q.actions[5][0] = 1.40;
  Build([&] { return Sheet_Einwirkung_DIN1054_2005(10, 30, &q); });
  EXPECT_EQ(Vuk_Colour_Rgb(Field(&q.actions[5][0])->colour), kRed);
  EXPECT_EQ(Field(&q.actions[0][0]), nullptr) << "GZ 1A is not shown under 0x40A";
  ASSERT_TRUE(Press_Restore());
  Build([&] { return Sheet_Einwirkung_DIN1054_2005(10, 30, &q); });
  EXPECT_DOUBLE_EQ(q.actions[5][0], 1.35);
  EXPECT_EQ(Vuk_Colour_Rgb(Field(&q.actions[5][0])->colour), kBlack);
}

TEST_F(PageTest, The2005GroupsFollowTheSectionSwitches) {
  struct Case {
    const char* name;
    int switches;
    std::vector<int> resistance_rows;
  };
  const Case cases[] = {
      {"pile parameters: no anchors", 0x40A, {0, 1, 2, 3, 4}},
      {"no piles", 0x20A, {0, 1, 5, 6}},
      {"GZ 1C only", 0x004, {7, 8, 9, 10, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Teilsicherheiten_DIN1054_2005 q;
    Init_Teilsicherheiten_DIN1054_2005(&q, 1, 1, c.switches);
    Build([&] { return Sheet_Widerstand_DIN1054_2005(10, 30, &q); });
    std::set<const double*> expected;
    for (int row : c.resistance_rows)
      for (int lf = 0; lf < kDin2005LoadCases; ++lf) expected.insert(&q.resistances[row][lf]);
    EXPECT_EQ(Shown_Fields(), expected);
  }
}

TEST_F(PageTest, The1976PageMarksChangedFactors) {
  Sicherheiten_DIN1054_1976 g;
  Init_Sicherheiten_DIN1054_1976(&g);
  g.factors[0][0] = 2.5;
  Build([&] { return Sheet_Sicherheiten_DIN1054_1976(10, 30, &g); });
  EXPECT_EQ(Vuk_Colour_Rgb(Field(&g.factors[0][0])->colour), kRed);
  EXPECT_EQ(Vuk_Colour_Rgb(Field(&g.factors[8][2])->colour), kBlack);
  EXPECT_TRUE(Items(kVaButton).empty()) << "the 1976 page has no restore button";
}

// A factor is a divisor: 0, negative and non-numbers go back to the value
// the field held, with a message; usable values stay.
TEST_F(PageTest, UnusableFactorsAreRefused) {
  Teilsicherheiten_DIN1054_2010 r;
  Init_Teilsicherheiten_DIN1054_2010(&r, 1, 1, 0x414);
  Build([&] { return Sheet_Einwirkung_DIN1054_2010(area, 10, 30, &r); });
  View_Area_Item* field = Field(&r.actions[3][0]);
  ASSERT_NE(field, nullptr);
  ASSERT_NE(field->change_number, nullptr);
  auto type = [&](double v) {
    *field->number = v;
    field->change_number(field->number);
    return *field->number;
  };
  struct Entry {
    const char* name;
    double typed;
    double kept;
    bool refused;
  };
  const Entry entries[] = {
      {"zero", 0.0, 1.35, true},
      {"usable value", 1.5, 1.5, false},
      {"negative goes back to the last usable", -1.2, 1.5, true},
      {"not a number", std::nan(""), 1.5, true},
      {"infinite", INFINITY, 1.5, true},
      {"small but above 0", 0.01, 0.01, false},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    const size_t before = Shown_Message_Boxes().size();
    EXPECT_DOUBLE_EQ(type(e.typed), e.kept);
    ASSERT_EQ(Shown_Message_Boxes().size(), before + (e.refused ? 1 : 0));
    if (e.refused) {
      EXPECT_EQ(Shown_Message_Boxes().back().lines.at(0),
                "FEHLER: Ein Sicherheitsbeiwert muss größer als 0 sein.");
    }
  }
}

TEST(Din1054DialogHeight, FromTheFlagsOfTheRecord) {
  struct Case {
    const char* name;
    int edition;
    int flags;
    int height;
  };
  const Case cases[] = {
      // max(430, -130 + 365 + 70)
      {"2010 pile flags", kDin1054Edition2010, 0x414, 430},
      // max(290 + 170, 0 + 365 + 70 + 70)
      {"2010 all without piles", kDin1054Edition2010, 0x61E, 505},
      // max(190, -130 + 250)
      {"2010 nothing", kDin1054Edition2021, 0, 190},
      // g = 380 - 70, h = 235 + 70
      {"2005 pile switches", kDin1054Edition2005, 0x40A, 310},
      // g = 380 + 170, h = 365 + 70 + 70
      {"2005 all groups", kDin1054Edition2005, 0x00F, 550},
      {"1976", kDin1054Edition1976, 0, 350},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Din1054_Dialog_Page_Height(c.edition, c.flags), c.height) << c.name;
}

// --- The dialog, driven by the scripted user --------------------------------------------

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Prop_Sheets();
    Init_Teilsicherheiten_DIN1054_2010(&r2010, 1, 1, 0x414);
    Init_Teilsicherheiten_DIN1054_2005(&r2005, 1, 1, 0x40A);
  }
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
  }
  int Run(const std::string& script, int edition) {
    Start_Script(script, "din1054 dialog");
    const int result = Edit_Sicherheitsbeiwerte_DIN1054(nullptr, &r2005, &r2010, nullptr, edition);
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
    return result;
  }
  // The colours in which a text was drawn while the dialog was open.
  static std::set<int> Drawn_Rgb(const std::string& text) {
    std::set<int> out;
    for (const Px_Call& c : Px_Calls())
      if (c.text == text) out.insert(Vuk_Colour_Rgb(c.colour));
    return out;
  }
  Teilsicherheiten_DIN1054_2010 r2010;
  Teilsicherheiten_DIN1054_2005 r2005;
};

TEST_F(DialogTest, StoredValueJustOffTheStandardIsDrawnRed) {
  r2010.actions[3][0] = 1.351;  // as read from a document; the standard is 1.35
  Clear_Px_Calls();
  EXPECT_EQ(Run("sheet \"Sicherheitsbeiwerte DIN 1054:2010-12\"\n"
                "expect text \"BS-E\"\n"
                "click \"abbrechen\"\n",
                kDin1054Edition2010),
            kDin1054DialogAbgebrochen);
  EXPECT_EQ(Drawn_Rgb("1.35"), std::set<int>{kRed}) << "A3 BS-P is the only 1.35 of the page";
  EXPECT_EQ(Drawn_Rgb(kRestore), std::set<int>{kGrey});
}

TEST_F(DialogTest, RestoreTakesEffectOnlyWhenConfirmed) {
  struct Case {
    const char* name;
    const char* end;
    int result;
    double a3;
  };
  const Case cases[] = {
      {"cancelled", "click \"abbrechen\"\n", kDin1054DialogAbgebrochen, 1.40},
      {"confirmed", "click \"bestätigen\"\n", kDin1054DialogBestaetigt, 1.35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Init_Teilsicherheiten_DIN1054_2010(&r2010, 1, 1, 0x414);
    r2010.actions[3][0] = 1.40;
    EXPECT_EQ(Run("click \"" + kRestore + "\"\n" + c.end, kDin1054Edition2010), c.result);
    EXPECT_DOUBLE_EQ(r2010.actions[3][0], c.a3);
    EXPECT_EQ(PS_Sheet_Count(), 0);
  }
}

// The A3 row of the action page: the view area starts 18 px right of and
// 81 px below the sheet's corner (margin 8, register inset 10; title row 33,
// margin 8, tab row 30, inset 10); the page sits at (10, 30) in it, the row
// 123 px below, the BS-P field 350 px right and its item 7 px further.
constexpr int kA3BspX = 18 + 10 + 350 + 7 + 10;
constexpr int kA3BspY = 81 + 30 + 123 - 4;

TEST_F(DialogTest, ZeroTypedIntoAFactorIsRefused) {
  const std::string click =
      "mouse sheet " + std::to_string(kA3BspX) + " " + std::to_string(kA3BspY) + " click\n";
  EXPECT_EQ(
      Run(click + "type \"0\"\nkey TAB\n"  // BS-P: refused; Tab moves on to BS-T
                  "type \"2\"\nkey ENTER\n"
                  "expect message \"FEHLER: Ein Sicherheitsbeiwert muss größer als 0 sein.\"\n"
                  "click \"bestätigen\"\n",
          kDin1054Edition2010),
      kDin1054DialogBestaetigt);
  EXPECT_DOUBLE_EQ(r2010.actions[3][0], 1.35);
  EXPECT_DOUBLE_EQ(r2010.actions[3][1], 2.0);
}

// A factor beyond what its field shows (4 characters, 2 decimals: 9.99),
// typed or held by a document, is reported at the field and clamped: 1e200
// was stored as typed.
TEST_F(DialogTest, AFactorBeyondItsFieldIsClampedWithTheFieldsMessage) {
  const std::string click =
      "mouse sheet " + std::to_string(kA3BspX) + " " + std::to_string(kA3BspY) + " click\n";
  struct Case {
    const char* name;
    int edition;
    const char* typed;  // into A3 BS-P; null: the record holds the value
    double* stored;
  } cases[] = {
      {"typed as A3", kDin1054Edition2010, "1e200", &r2010.actions[3][0]},
      {"held as the SLS factor of Q", kDin1054Edition2010, nullptr, &r2010.gamma_Q_SLS},
      {"held as the 2005 SLS factor of G", kDin1054Edition2005, nullptr, &r2005.sls[0]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Init_Teilsicherheiten_DIN1054_2010(&r2010, 1, 1, 0x414);
    Init_Teilsicherheiten_DIN1054_2005(&r2005, 1, 1, 0x40A);
    if (!c.typed) *c.stored = 1e200;
    const std::string edit = c.typed ? click + "type \"" + c.typed + "\"\nkey ENTER\n" : "";
    EXPECT_EQ(Run(edit +
                      "expect message \"HINWEIS: Der Sicherheitsbeiwert darf den Wert 9.99 nicht "
                      "überschreiten.\"\n"
                      "click \"bestätigen\"\n",
                  c.edition),
              kDin1054DialogBestaetigt);
    EXPECT_DOUBLE_EQ(*c.stored, 9.99);
  }
}

TEST_F(DialogTest, OnlyTheChosenEditionIsShownAndWritten) {
  // Both records given, edition 2005: the LF columns, and the 2010 record
  // stays as it is even after a confirmation.
  r2010.actions[3][0] = 1.40;
  r2005.actions[5][0] = 1.40;
  EXPECT_EQ(Run("sheet \"Sicherheitsbeiwerte DIN 1054:2005-01\"\n"
                "expect text \"LF 3\"\n"
                "click \"" +
                    kRestore +
                    "\"\n"
                    "click \"bestätigen\"\n",
                kDin1054Edition2005),
            kDin1054DialogBestaetigt);
  EXPECT_DOUBLE_EQ(r2005.actions[5][0], 1.35);
  EXPECT_DOUBLE_EQ(r2010.actions[3][0], 1.40);
}

TEST_F(DialogTest, NothingToEditShowsNothing) {
  Start_Script("", "nothing");  // a dialog would wait for input the script has not got
  EXPECT_EQ(
      Edit_Sicherheitsbeiwerte_DIN1054(nullptr, &r2005, nullptr, nullptr, kDin1054Edition2010),
      kDin1054DialogBestaetigt);
  EXPECT_EQ(Edit_Sicherheitsbeiwerte_DIN1054(nullptr, &r2005, &r2010, nullptr, 7),
            kDin1054DialogBestaetigt);
  Finish_Script();
  EXPECT_EQ(PS_Sheet_Count(), 0);
}

}  // namespace
