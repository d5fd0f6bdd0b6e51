/*
 * Plays scripted input against the acceptance sheet and the generation sheet and checks what comes
 * back: return codes, message boxes, the colours of the choices and the collectives left in the
 * verification. The fixture loads two verification types and fixed limits, and installs a hook
 * that copies the list's state while the sheet is open, because the sheet is gone once the call
 * returns. A script has to be started before the sheet is opened, since the call comes back with
 * the answer the script gave.
 */
#include "nachweise/nwgensheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nachweise/nwdef.h"
#include "nachweise/nwgenvor.h"
#include "nachweise/nwtab.h"
#include "nachweise/testing/nw_testing.h"
#include "nachweise/treecompare.h"
#include "nachweise/xnchw.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/propsheet_ids.h"
#include "platform/scripted_user.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace nwgensheet_test {

// 41 Eurocode ultimate limit state with collectives; 43 without.
const char kDefinitionen[] =
    "«»\n"
    "41 1 1 1 1 1 7 1 2 2 1 «EC» «» «» 0 0 0 -1 0 1.0\n"
    "43 1 1 0 1 1 7 1 2 2 1 «EC ohne» «» «» 0 0 0 -1 0 1.0\n"
    "#COLORS\n#STRUCTURE\n#\n";

// The list of the acceptance sheet: its entries' colours and its value.
std::vector<int> g_farben;
std::string g_wert;
// Installed by SetUp as the call-always function, so it can run repeatedly for one sheet; the
// tests compare the copy left by the last run that found the list.
void Liste_Ansehen() {
  for (const PS_Control_Info& c : PS_Sheet_Controls(PS_Top_Sheet()))
    if (c.id == 1 && c.kind_name == std::string("list")) {
      // Without this the colours of repeated runs would pile up and no longer equal the two
      // expected entries.
      g_farben.clear();
      for (size_t i = 0; i < c.entries.size(); ++i) g_farben.push_back(PS_Stringlist_Entry_Colour(c.handle, static_cast<int>(i)));
      g_wert = c.value;
    }
}

class NwGensheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    defs_ = std::make_unique<nw_testing::Definitionen>(kDefinitionen);
    ASSERT_EQ(Xnchw_Ensure_Definitions(), 1);
    // With these limits 40 collectives allow both choices, 150 allow storing but not generating at
    // once, and 6000 allow neither.
    Set_Lkom_Limits(5000, 5000, 1000, 100);
    g_farben.clear();
    g_wert.clear();
    Define_Call_Allways_Function(Liste_Ansehen);
    Activate_Call_Allways_Function(1);
  }
  void TearDown() override {
    Activate_Call_Allways_Function(0);
    defs_.reset();
  }
  int Uebernahme(int n, const char* script, int hat_lkoms = 0, int* loeschen = nullptr) {
    Start_Script(script, "acceptance");
    const int r = Edit_Lkom_Uebernahme(n, 0, 1, hat_lkoms, loeschen);
    Finish_Script();
    return r;
  }
  Xnchw_Nachweis* Nachweis(int kennung, int nummer) {
    Xnchw_Nachweis* v = Xnchw_New_Nachweis();
    v->typ = Xnchw_Find_Typ(kennung);
    v->nummer = nummer;
    v->flags = 1;
    return v;
  }
  // A permanent and a variable action, one load case each.
  void Lastfaelle() {
    Init_Tab_Einwirkungen(2);
    Add_Tab_Einwirkung(1, nullptr, "G", 1, 0, 0, 0, 0);
    Add_Tab_Einwirkung(2, nullptr, "Q", 2, 0, 0, 2, 0);
    Init_Tab_Ordner(0);
    Init_Tab_Lastfaelle(2);
    Add_Tab_Lastfall(11, nullptr, "G", 0, 0);
    Add_Tab_Lastfall(12, nullptr, "Q", 1, 0);
    Init_Tab_Imperfektionen(0);
    Finish_Tab_Ordner();
    // Copies numbers and labels from the tables just filled, so it has to come last.
    Build_Faktor_Tabellen();
  }
  std::unique_ptr<nw_testing::Definitionen> defs_;
};

TEST_F(NwGensheetTest, FewCollectivesOfferBothWaysAndProposeStoring) {
  EXPECT_EQ(Uebernahme(40, "sheet \"Übernahmemodus\"\nexpect text \"40 Lastkollektive.\"\nclick #10\n"), 2);
  EXPECT_EQ(g_farben, (std::vector<int>{BLACK_CI, BLACK_CI}));
  EXPECT_EQ(g_wert, "Generierungsvorschrift speichern");
  EXPECT_EQ(Uebernahme(40, "select #1 \"Generierung jetzt durchführen\"\nclick #10\n"), 1);
}

TEST_F(NwGensheetTest, TooManyForAtOnceRefusesThatChoice) {
  EXPECT_EQ(Uebernahme(150, "select #1 \"Generierung jetzt durchführen\"\n"
                            "expect message \"Es ergeben sich zu viele\"\nclick #10\n"),
            2);
  // The refused entry is red, and the choice has gone back to storing, which is why OK returned 2.
  EXPECT_EQ(g_farben, (std::vector<int>{RED_CI, BLACK_CI}));
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes()[0].lines,
            (std::vector<std::string>{"Es ergeben sich zu viele", "Lastkollektive für die", "ausgewählte Methode!"}));
}

TEST_F(NwGensheetTest, AboveEveryLimitOnlyCancelRemains) {
  EXPECT_EQ(Uebernahme(6000, "expect text \"über 5000 Lastkollektive.\"\n"
                             "expect text \"Verringern Sie die Anzahl der Lastkollektive!\"\n"
                             "click \"abbrechen\"\n"),
            0);
  // The script error is thrown out of the open sheet, which therefore stays on the stack; the loop
  // below removes it so that later tests start without sheets.
  Start_Script("click #10\n", "inactive OK");
  EXPECT_THROW(Edit_Lkom_Uebernahme(6000, 0, 1, 0, nullptr), Script_Error);
  Stop_Script();
  while (PS_Sheet_Count() > 0) Undefine_Prop_Sheet();
}

TEST_F(NwGensheetTest, WithoutAVerificationForCollectivesNothingOpens) {
  Nachweis(43, 1);
  Edit_Lkom_Generation(nullptr);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines,
            (std::vector<std::string>{"Es existiert zur Zeit kein Nachweis,", "dem im aktuellen Rechenmodus ein",
                                      "Lastkollektiv zugeordnet werden kann."}));
  EXPECT_EQ(PS_Sheet_Count(), 0);
}

TEST_F(NwGensheetTest, CancelKeepsTheCollectivesAndGeneratingARuleReplacesIt) {
  Lastfaelle();
  Xnchw_Nachweis* v = Nachweis(41, 2);
  Xnchw_Lastkollektiv* alt = Xnchw_New_Lastkollektiv(v);
  // Creating a collective does not raise the count, so the test does it; the 1 expected after
  // cancelling relies on this.
  ++v->n_lastkollektive;
  alt->nummer = 5;
  Start_Script("sheet \"Generierung von Lastkollektiven\"\nclick \"abbrechen\"\n", "cancel");
  Edit_Lkom_Generation(nullptr);
  Finish_Script();
  EXPECT_EQ(v->n_lastkollektive, 1);
  EXPECT_EQ(v->lkom_head, alt);

  Xnchw_Generierungsvorschrift* g = Create_Standard_Generierungsvorschrift(v);
  // Create_Standard_Generierungsvorschrift leaves raising this count to its caller.
  ++v->n_generierungen;
  Start_Script("click #2\n"
               "sheet \"Übernahmemodus\"\n"
               "select #1 \"Generierung jetzt durchführen\"\n"
               "expect message \"Die Lastkollektive ergeben sich aus einer bereits\"\n"
               "click #10\n",
               "rule");
  Edit_Lkom_Generation(g);
  Finish_Script();
  EXPECT_EQ(v->gen_head, nullptr) << "the rule is given up";
  EXPECT_EQ(v->n_generierungen, 0);
  ASSERT_EQ(v->n_lastkollektive, 3) << "the old one and G favourable or not, Q leading";
  // The old collective carried number 5; the list must now run 1, 2, 3, so accepting renumbers it
  // as well.
  int nr = 0;
  for (const Xnchw_Lastkollektiv* lk = v->lkom_head; lk; lk = lk->next) {
    EXPECT_EQ(lk->nummer, ++nr);
    EXPECT_EQ(lk->nachweis, v);
  }
  // The generated collectives now belong to v, so none may remain in the list they were taken
  // from.
  EXPECT_EQ(Lkom_Auto_Nachweis()->lkom_head, nullptr);
}

}  // namespace nwgensheet_test
