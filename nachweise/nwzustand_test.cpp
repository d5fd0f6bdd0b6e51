/*
 * Runs the checks on small models built by hand and compares the drawn texts, the number of
 * findings and the advance of y. The fixture opens a sheet with a view area to draw into, and its
 * helpers hang verifications and collectives into the global model, which is emptied after each
 * test. The sheet itself is exercised last through a scripted user.
 */
#include "nachweise/nwzustand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nachweise/nwmodel.h"
#include "nachweise/nwtab.h"
#include "nachweise/testing/nw_testing.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace nwzustand_test {

// The type record is a member that the verifications only point to, so they are freed in TearDown
// while it still exists.
class NwZustandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Define_Prop_Sheet(10, 10, 610, 410, 1, 0, "Test", 10, 1);
    area = Add_Scrollable_View_Area(18, 50, 600, 400, 1, 1);
    typ.kennung = 31;
    std::snprintf(typ.objektart_name[0], sizeof typ.objektart_name[0], "Pfähle");
    std::snprintf(typ.objektart_name[1], sizeof typ.objektart_name[1], "Stützen");
  }
  void TearDown() override {
    View_Area_Delete(area);
    Undefine_Prop_Sheet();
    Free_All_Nachweise();
  }
  // Reads the lines back from the area's item list in drawing order, leaving out items that are
  // not text.
  std::vector<std::string> Texte() const {
    std::vector<std::string> out;
    for (const View_Area_Item* i = View_Area_Record(area)->first_item; i; i = i->next)
      if (i->kind == kVaText) out.push_back(i->text);
    return out;
  }
  Xnchw_Nachweis* Nachweis(int nummer, int flags) {
    Xnchw_Nachweis* v = Xnchw_New_Nachweis();
    v->nummer = nummer;
    v->flags = flags;
    v->typ = &typ;
    return v;
  }
  // Raises the verification's count itself, as the generator does when it creates a collective,
  // and allocates the rows with new[].
  Xnchw_Lastkollektiv* Kollektiv(Xnchw_Nachweis* v, int nummer, std::vector<int> lastfaelle) {
    Xnchw_Lastkollektiv* lk = Xnchw_New_Lastkollektiv(v);
    ++v->n_lastkollektive;
    lk->nummer = nummer;
    lk->eintraege = new Xnchw_Lkom_Eintrag[lastfaelle.size()]{};
    lk->n_eintraege = static_cast<int>(lastfaelle.size());
    for (size_t i = 0; i < lastfaelle.size(); ++i) lk->eintraege[i] = {lastfaelle[i], 1, 1, 1, 1};
    return lk;
  }
  int area = 0;
  int y = 105;
  Xnchw_Nachweistyp typ{};
};

TEST_F(NwZustandTest, ADeactivatedVerificationGivesOneLineAndMissingObjectsAreNamed) {
  Nachweis(3, 0);  // nothing in it, yet only the one line
  EXPECT_EQ(Pruefe_Nachweise(area, &y), 1);
  EXPECT_EQ(Texte(), std::vector<std::string>{"Der Nachweis 3 ist deaktiviert."});
  // One line of 15 and the gap of 5 after findings.
  EXPECT_EQ(y, 105 + 15 + 5);

  // Model and area are both emptied, otherwise the first verification and its line would show up
  // again in the second half.
  Free_All_Nachweise();
  View_Area_Clear(area);
  typ.n_objektarten = 2;
  Xnchw_Nachweis* v = Nachweis(3, 1);
  // The collective keeps the warning about missing rules and collectives out of the expected
  // texts.
  Kollektiv(v, 1, {1});
  v->objekt_modus[0] = 1;  // none
  v->objekt_modus[1] = 2;  // selected, but nothing selected
  EXPECT_EQ(Pruefe_Nachweise(area, &y), 2);
  EXPECT_EQ(Texte(), (std::vector<std::string>{"Dem Nachweis 3 sind keine Stützen zugeordnet.",
                                               "Der Nachweis 3 wird mit 0 Objekten geführt."}));
}

TEST_F(NwZustandTest, ACollectiveNamesDoubleLoadCasesAndAlternativeGroupsOnce) {
  // Load case 1 permanent; 3 variable; 4 and 5 of the alternative group A, 6 of B.
  Init_Tab_Einwirkungen(2);
  Add_Tab_Einwirkung(1, nullptr, "G", 1, 0, 0, 0, 0);
  Add_Tab_Einwirkung(2, nullptr, "Q", 2, 0, 0, 2, 0);
  Init_Tab_Lastfaelle(5);
  Add_Tab_Lastfall(1, nullptr, "G", 0, 0);
  Add_Tab_Lastfall(3, nullptr, "Q", 1, 0);
  Add_Tab_Lastfall(4, nullptr, "Q1", 1, 1);
  Add_Tab_Lastfall(5, nullptr, "Q2", 1, 1);
  Add_Tab_Lastfall(6, nullptr, "Q3", 1, 2);
  Xnchw_Nachweis* v = Nachweis(2, 1);
  // Load case 3 stands twice, and 4 and 5 share group A. Group B has only 6 and the permanent load
  // case 1 is present, so two findings remain.
  Kollektiv(v, 7, {1, 3, 3, 4, 5, 6});
  EXPECT_EQ(Pruefe_Lastkollektive(area, &y), 2);
  EXPECT_EQ(Texte(), (std::vector<std::string>{
                         "Nachweis 2 - Lastkollektiv 7:  LF:3 ist mehrfach aufgeführt.",
                         "Nachweis 2 - Lastkollektiv 7:  Es sind mehrere Lastfälle der alt. Gruppe A aufgeführt."}));
  // A missing permanent load case, an unknown one and a zero entry.
  View_Area_Clear(area);
  Kollektiv(v, 8, {3, 9, 0});
  // Collective 7 is still in the model and gives its 2 findings again. Collective 8 adds 3: load
  // case 9 is unknown, the 0 is reported, and the permanent load case 1 is missing.
  EXPECT_EQ(Pruefe_Lastkollektive(area, &y), 2 + 3);
}

TEST_F(NwZustandTest, WithoutVerificationsEveryCheckReportsItsStatus) {
  EXPECT_EQ(Zustand_Pruefen_Alle(area, &y), 0);
  EXPECT_EQ(Texte(), (std::vector<std::string>{"Nachweise \x06", "Extremierungen \x06", "Lastkollektive \x06",
                                               "Nachweisobjekte \x06"}));
  // Each of the four checks writes only its status line, which takes 20.
  EXPECT_EQ(y, 105 + 4 * 20);
  // The script is set up before the call because Zustand_Pruefen returns only after the sheet has
  // been ended, here with ESC.
  Start_Script("sheet \"Überpüfung des aktuellen Zustandes\"\n"
               "expect text \"keine auf Fehler hinweisende Datenzustände entdeckt.\"\n"
               "key ESC\n",
               "sheet");
  Zustand_Pruefen();
  Finish_Script();
}

}  // namespace nwzustand_test
