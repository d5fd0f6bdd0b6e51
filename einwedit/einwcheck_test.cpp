/*
 * Runs the state checks on small hand-built models and reads back the lines they drew. Action and
 * Load_Case add records to the one shared editor model; a Report opens a sheet with a view area,
 * lends the check its area and y, and then searches the texts in it. Because the model is shared,
 * the table test frees it before each build. The last test drives the two complete sheets by
 * script instead.
 */
#include "einwedit/einwcheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "einwedit/einwset.h"
#include "einwedit/einwsheet.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace einwcheck_test {

// The texts the checks wrote into a view area.
struct Report {
  int area = -1;
  int y = 105;
  // The sheet has to be defined before the view area, whose rectangle (110 to 890) lies inside the
  // sheet's (100 to 900).
  Report() {
    Init_Prop_Sheets();
    Define_Prop_Sheet(100, 80, 900, 680, 0, 0, "Testblatt", 10, 1);
    area = Add_Scrollable_View_Area(110, 120, 890, 670, 0, 1);
  }
  ~Report() {
    View_Area_Delete_All();
    Exit_Prop_Sheets();
  }
  // Walks the area's linked item list. The null test is needed because a std::string must not be
  // made from a null text.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const View_Area_Item* it = View_Area_Record(area)->first_item; it; it = it->next)
      if (it->kind == kVaText && it->text) texts.push_back(it->text);
    return texts;
  }
  bool Has(const std::string& text) const {
    for (const std::string& t : Texts())
      if (t == text) return true;
    return false;
  }
};

Einwirk_Model_Einwirkung* Action(int number) {
  Einwirk_Model_Einwirkung* a = New_Model_Einwirkung();
  a->number = number;
  a->id = number;
  return a;
}

Einwirk_Model_Lastfall* Load_Case(int number, Einwirk_Model_Einwirkung* action, int kind = 1, int group = 1) {
  Einwirk_Model_Lastfall* lc = New_Model_Lastfall();
  lc->number = number;
  lc->id = number;
  lc->action = action;
  lc->kind = kind;
  lc->group = group;
  return lc;
}

const char* const kActions = "Die Einwirkungsnummern sind nicht kontinuierlich mit 1 beginnend durchnumeriert.";
const char* const kLoadCases = "Die Lastfallnummern sind nicht kontinuierlich mit 1 beginnend durchnumeriert.";
const char* const kMixed = "Lastfälle der alternativen Lastgruppe A gehören zu unterschiedlichen Einwirkungen.";
const char* const kSingle = "die alternative Lastgruppe A enthält nur einen Lastfall.";

TEST(EinwirkCheckTest, FindingsOfTheChecks) {
  struct Case {
    const char* name;
    void (*build)();
    const char* finding;
    int (*check)(int, int*);
  };
  // Each build breaks one rule for its check, since the loop expects a count of exactly 1. With
  // actions 1 and 3 the load cases still run 1, 2, so the load-case line adds nothing.
  const Case cases[] = {
      {"actions 1, 3",
       [] {
         Load_Case(1, Action(1));
         Load_Case(2, Action(3));
       },
       kActions, Check_Numbering},
      {"actions 2, 1 in list order",
       [] {
         // Both numbers exist but in the wrong list order, which counts as a finding too.
         Load_Case(1, Action(2));
         Load_Case(2, Action(1));
       },
       kActions, Check_Numbering},
      {"two load cases numbered 1",
       [] {
         Einwirk_Model_Einwirkung* a = Action(1);
         Load_Case(1, a);
         Load_Case(1, a);
       },
       kLoadCases, Check_Numbering},
      {"group A over two actions",
       [] {
         // Group 1 appears as A in the text. Two members keep the finding for a single load case
         // out of the count.
         Load_Case(1, Action(1), 2, 1);
         Load_Case(2, Action(2), 2, 1);
       },
       kMixed, Check_Alternative_Groups},
      {"group A of one load case", [] { Load_Case(1, Action(1), 2, 1); }, kSingle, Check_Alternative_Groups},
      {"an action without load cases",
       [] {
         Einwirk_Model_Einwirkung* a = Action(1);
         // 25 bytes are the 24 padded characters and the terminator; the finding quotes the name
         // without the blanks.
         std::memcpy(a->name, "Wind                    ", 25);
         Load_Case(1, Action(2));
       },
       "Der Einwirkung 1: \"Wind\" sind keine Lastfälle zugeordnet.", Check_Einwirkungen_Without_Lastfall},
      {"a load case without action", [] { Load_Case(1, nullptr); },
       "Der Lastfall 1: \"\" ist keiner Einwirkung zugeordnet.", Check_Lastfall_Assignment},
  };
  for (const Case& c : cases) {
    Free_Einwirk_Model();
    c.build();
    // A new area per case, so a line from the previous check can't satisfy Has.
    Report r;
    EXPECT_EQ(c.check(r.area, &r.y), 1) << c.name;
    EXPECT_TRUE(r.Has(c.finding)) << c.name;
  }
}

TEST(EinwirkCheckTest, AlternativesInFoldersOrWithoutActionAreNotExamined) {
  Einwirk_Model_Einwirkung* a = Action(1);
  Einwirk_Model_Ordner* f = New_Model_Ordner();
  f->action = a;
  // Load case 1 is left out for its folder, 2 for its missing action; 3 to 5 form a proper group
  // under one action, so nothing is found.
  Load_Case(1, a, 2, 0)->folder = f;
  Load_Case(2, nullptr, 2, 0);
  Einwirk_Model_Lastfall* three = Load_Case(3, a, 2, 3);
  Load_Case(4, a, 2, 3);
  Load_Case(5, a, 2, 3);
  (void)three;
  Report r;
  EXPECT_EQ(Check_Alternative_Groups(r.area, &r.y), 0);
  EXPECT_TRUE(r.Has("alternative Lastfallgruppen  \x06"));
}

TEST(EinwirkCheckTest, ACleanModelGivesItsStatusLines) {
  Einwirk_Model_Einwirkung* a = Action(1);
  Load_Case(1, a);
  // With imperfection kinds 0 one status line fewer is expected, 4 instead of 5, while the sum of
  // findings stays 0.
  for (int kinds : {3, 0}) {
    Set_Einwirk_Display(0, kinds);
    Report r;
    EXPECT_EQ(Check_Einwirk_Model(r.area, &r.y), 0);
    int status = 0;
    for (const std::string& t : r.Texts()) status += t.find("  \x06") != std::string::npos ? 1 : 0;
    EXPECT_EQ(status, kinds ? 5 : 4) << "imperfection kinds " << kinds;
  }
}

TEST(EinwirkCheckTest, TheSheetEndsWithItsVerdict) {
  Load_Case(1, Action(1));
  Init_Prop_Sheets();
  // The script is loaded before the sheet is called, and its closing ESC ends the sheet.
  Start_Script("sheet \"Überpüfung des aktuellen Zustandes\"\n"
               "expect text \"keine auf Fehler hinweisende Datenzustände entdeckt.\"\n"
               "key ESC\n");
  Check_Einwirk_State_Sheet();
  Finish_Script();
  Start_Script("sheet \"Übersicht über alle definierten Lastfälle\"\nexpect text \"(DIN 1055-100)\"\nkey ESC\n");
  Lastfall_Overview_Sheet();
  Finish_Script();
  Exit_Prop_Sheets();
}

}  // namespace einwcheck_test
