/*
 * Tests the object tables, the filtering of a stored selection against them and the selection
 * sheet, which a script of clicks and mouse moves operates. Tables, message boxes and script
 * belong to the whole program, so the fixture resets the state before and after a test. Lists are
 * owned arrays that change hands between test and tested function, so the tests watch who has to
 * free them. The last test goes through the verification panel and checks when its stored
 * selection is replaced and when it stays.
 */
#include "nachweise/nwobjekt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "nachweise/nwmodel.h"
#include "nachweise/nwpanel.h"
#include "nachweise/testing/nw_testing.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace nwobjekt_test {

// The first element is the count, so {2, 7, 3} becomes 7, 3; NULL becomes an empty vector.
std::vector<int> Liste(const int* l) { return l ? std::vector<int>(l + 1, l + 1 + l[0]) : std::vector<int>{}; }

class NwObjektTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    Init_Prop_Sheets();
  }
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
    Reset_All_State();
  }
  // Objects 1..n of kind 2, named "Objekt k".
  static void Objekte(int n) {
    Init_Objekte(2, n);
    // The blanks around the name must be trimmed: the labels are looked up below as "1: Objekt 1".
    for (int k = 1; k <= n; ++k) Add_Objekt(2, k, ("  Objekt " + std::to_string(k) + " ").c_str());
  }
};

TEST_F(NwObjektTest, TheTablesKeepRegisteredObjectsOnly) {
  Init_Objekte(3, 2);
  Add_Objekt(3, 3, "  Stütze A  ");
  Add_Objekt(3, 8, "Stütze B");
  Add_Objekt(3, 9, "zu viel");  // full
  Init_Objekte(9, 4);             // index 9 has no table
  Add_Objekt(9, 1, "x");
  EXPECT_EQ(Xnchw().objekt_anzahl[3], 2);
  EXPECT_STREQ(Xnchw().objekte[3][0].text, "3: Stütze A");
  EXPECT_EQ(Is_Objekt_Vorhanden(8, 3), 1);
  EXPECT_EQ(Is_Objekt_Vorhanden(9, 3), 0);
  EXPECT_EQ(Is_Objekt_Vorhanden(1, 9), 0);
  // {2: 7, 3} with object 3 only: {1: 3}; nothing left gives NULL.
  int* drei = Pruefe_Objektliste(new int[3]{2, 7, 3}, 3);
  EXPECT_EQ(Liste(drei), std::vector<int>{3});
  delete[] drei;
  EXPECT_EQ(Pruefe_Objektliste(new int[2]{1, 7}, 3), nullptr);
  // The input order 8, 3 differs from the table's 3, 8, so a mere copy of the list would fail.
  int* both = Pruefe_Objektliste(new int[3]{2, 8, 3}, 3);
  EXPECT_EQ(Liste(both), (std::vector<int>{3, 8})) << "in table order";
  delete[] both;
}

TEST_F(NwObjektTest, WithoutObjectsTheSheetOnlySaysSo) {
  // An array on the stack will do here because the list is neither freed nor handed back on this
  // path.
  int liste[3] = {2, 4, 5};
  EXPECT_EQ(Edit_Objekt_Auswahl(4, "Stützen", liste), nullptr);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines,
            (std::vector<std::string>{"Es existieren aktuell keine", "Nachweisobjekte vom Typ", "Stützen"}));
  EXPECT_EQ(PS_Sheet_Count(), 0);
  EXPECT_EQ(liste[1], 4) << "left alone";
}

TEST_F(NwObjektTest, TheUserTogglesByButtonsClickAndRubberBand) {
  Objekte(41);
  int* liste = new int[3]{2, 9, 40};
  // Entry k (1-based) of column 1: text from x 41, baseline 92 + 16 (k - 1)
  // (sheet-relative: area at 11, 71; text 30 right, baseline 21 down).
  Start_Script("sheet \"Auswahl der Stützen\"\n"
               "click \"invertieren\"\n"
               "click \"alle abwählen\"\n"
               "mouse sheet 45 104 click\n"  // object 2
               "mouse sheet 30 150 press\nmouse sheet 60 190 move\nmouse sheet 60 190 release\n"  // 5, 6, 7
               "click OK\n",
               "objects");
  // Deselecting wipes what the inversion chose, so the result comes from the click on object 2 and
  // the band from y 150 to 190, which covers the baselines 156, 172 and 188 of objects 5 to 7.
  liste = Edit_Objekt_Auswahl(2, "Stützen", liste);
  std::unique_ptr<int[]> owner(liste);
  Finish_Script();
  EXPECT_EQ(Liste(liste), (std::vector<int>{2, 5, 6, 7}));
  // Forty-one objects are three columns: object 41 tops the third.
  std::vector<double> erstes, letztes;
  for (const Px_Call& c : Px_Calls_Named("pxText")) {
    if (c.text == "1: Objekt 1") erstes = c.args;
    if (c.text == "41: Objekt 41") letztes = c.args;
  }
  ASSERT_GE(erstes.size(), 2u);
  ASSERT_GE(letztes.size(), 2u);
  int x1, y1, breite, y2;
  Pop_RFont(4096);
  pxQTxX("41: Objekt 41", -1, &x1, &y1, &breite, &y2);  // the widest label
  Push_RFont();
  // With 20 entries to a column, object 41 stands two columns right of object 1; a column is as
  // wide as the widest label plus 30.
  EXPECT_EQ(letztes[0] - erstes[0], 2 * (breite + 30));
  EXPECT_EQ(letztes[1], erstes[1]);

  // Cancel gives the list back; OK with nothing chosen frees it.
  Start_Script("click \"alle auswählen\"\nclick \"abbrechen\"\n", "cancel");
  EXPECT_EQ(Edit_Objekt_Auswahl(2, "Stützen", liste), liste);
  Finish_Script();
  EXPECT_EQ(Liste(liste), (std::vector<int>{2, 5, 6, 7}));
  Start_Script("click \"alle abwählen\"\nclick OK\n", "none");
  // The sheet frees the list on OK, so the unique_ptr must give it up first or it would be freed
  // twice.
  EXPECT_EQ(Edit_Objekt_Auswahl(2, "Stützen", owner.release()), nullptr);
  Finish_Script();
}

// The verification panel's selection button keeps a selection that the
// sheet could not show.
class NwObjektPanelTest : public NwObjektTest {
 protected:
  void SetUp() override {
    NwObjektTest::SetUp();
    ASSERT_EQ(Xnchw_Ensure_Definitions(), 1);
    // The panels add their controls to the sheet being defined, so they come after its definition
    // and before its activation.
    Define_Prop_Sheet(10, 10, 710, 450, 1, 1, "Testblatt", 120, 1);
    Xnchw_Panels_Define(10, 10);
    Activate_Prop_Sheet();
  }
  nw_testing::Definitionen d_{nw_testing::Kleine_Definitionen()};
};

TEST_F(NwObjektPanelTest, TheSelectionButtonStoresWhatTheSheetReturns) {
  Xnchw_Nachweis* v = Xnchw_New_Nachweis();
  v->typ = Xnchw_Find_Typ(31);  // one object kind: 7 "Stützen"
  v->nummer = 1;
  v->flags = 1;
  v->objekt_modus[0] = 2;
  int* alt = new int[2]{1, 3};
  v->objekt_liste[0] = alt;
  Xnchw_Show_Nachweis(v);
  // One kind uses the bottom list, whose button is 24: 24 - 22 - (3 - 1) = index 0.
  Xnchw_Objekt_Auswahl(24);
  EXPECT_EQ(v->objekt_liste[0], alt) << "no objects: the selection stays";
  EXPECT_EQ(Shown_Message_Boxes().back().lines[2], "Stützen");
  Init_Objekte(7, 2);
  Add_Objekt(7, 3, "links");
  Add_Objekt(7, 4, "rechts");
  Start_Script("click \"4: rechts\"\nclick OK\n", "select");
  Xnchw_Objekt_Auswahl(24);
  Finish_Script();
  // Object 3 was already chosen in the old list; the click added 4.
  EXPECT_EQ(Liste(v->objekt_liste[0]), (std::vector<int>{3, 4}));
}

}  // namespace nwobjekt_test
