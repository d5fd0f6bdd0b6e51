/*
 * Checks the rows built for a load collective against worked factors of the design rules, along
 * with the zero-factor message and the settings that give no table. The fixture fills the global
 * action, load-case and imperfection tables before each test. Selection and dialog mode are global
 * state too, so a test sets them first, then builds and compares the rows.
 */
#include "nachweise/nwlkomtab.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nachweise/nwauswahl.h"
#include "nachweise/nwtab.h"
#include "platform/vukmsg.h"

namespace nwlkomtab_test {

// Actions: 1 permanent, 2 and 3 imposed loads of category A (index 0), 4 a
// roof load (index 5). Load cases 11..14 of the actions 1..4; imperfection 2.
class NwLkomTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Init calls announce the number of rows that the Add calls then fill, and
    // Finish_Tab_Ordner follows the last row. Load cases name their action by 0-based index, so 11
    // + i belongs to action 1 + i.
    Init_Tab_Einwirkungen(4);
    Add_Tab_Einwirkung(1, nullptr, "G", 1, 0, 0, 0, 0);
    Add_Tab_Einwirkung(2, nullptr, "Q", 2, 0, 0, 2, 0);
    Add_Tab_Einwirkung(3, nullptr, "Q2", 2, 0, 0, 2, 0);
    Add_Tab_Einwirkung(4, nullptr, "Dach", 2, 5, 0, 3, 0);
    Init_Tab_Lastfaelle(4);
    for (int i = 0; i < 4; ++i) Add_Tab_Lastfall(11 + i, nullptr, "LF", i, 0);
    Init_Tab_Imperfektionen(1);
    Add_Tab_Imperfektion(2, nullptr, "Schiefstellung");
    Finish_Tab_Ordner();
    typ.kennung = 31;
    typ.kombination_std = 2;
    typ.generierungsfaktor = 1.5;
  }
  // Clears the whole selection first, so a call replaces the earlier choice; unguenstig goes to
  // all load cases, selected or not. The numbers must be among 11 to 14, since the lookup result
  // is dereferenced.
  void Waehle(std::initializer_list<int> lastfaelle, int unguenstig = 1) {
    Xnchw_Tabellen& t = Xnchw_Tabs();
    for (int i = 0; i < t.n_lastfaelle; ++i) {
      t.lastfaelle[i].auswahl = 0;
      t.lastfaelle[i].unguenstig = unguenstig;
    }
    for (int n : lastfaelle) Find_Tab_Lastfall(n)->auswahl = 1;
  }
  // Builds with class 1, combination 1 and factor set 0. The returned array is released here once
  // its rows are copied; NULL becomes an empty vector whatever the count.
  std::vector<Xnchw_Lkom_Eintrag> Baue(int regel, int hk = 1) {
    int n = -1;
    std::unique_ptr<Xnchw_Lkom_Eintrag[]> rows(Build_Lkom_Tabelle(&typ, &n, regel, hk, 1, 1, 0));
    return std::vector<Xnchw_Lkom_Eintrag>(rows.get(), rows.get() + (rows ? n : 0));
  }
  Xnchw_Nachweistyp typ{};
};

// DIN 1055-100 Table A.2: γG,sup 1.35, γG,inf 1.0, γQ 1.5; Table A.3: ψ0 of
// category A 0.7, of roofs 0. The leading action (position 1) takes ψ 1.0.
TEST_F(NwLkomTabTest, DinUltimateLimitStateTakesTheTabulatedFactors) {
  Waehle({11}, 0);
  std::vector<Xnchw_Lkom_Eintrag> r = Baue(1);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].art, 0) << "favourable";
  EXPECT_DOUBLE_EQ(r[0].faktor_1, 1.0);
  EXPECT_DOUBLE_EQ(r[0].faktor_2, 1.0);

  Waehle({11, 12, 13});
  r = Baue(1);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].art, 1);
  EXPECT_DOUBLE_EQ(r[0].faktor_2, 1.35);
  EXPECT_DOUBLE_EQ(r[1].faktor_1, 1.0) << "leading";
  EXPECT_DOUBLE_EQ(r[1].faktor_2, 1.5);
  EXPECT_DOUBLE_EQ(r[2].faktor_1, 0.7) << "accompanying";
  EXPECT_DOUBLE_EQ(r[2].faktor, 0.7 * 1.5);
  EXPECT_TRUE(Shown_Message_Boxes().empty());
}

TEST_F(NwLkomTabTest, AZeroFactorIsReportedButKept) {
  // Load case 14 lies on the roof, whose ψ0 is 0, so its product is 0 x 1.5 = 0.
  Waehle({12, 14});
  std::vector<Xnchw_Lkom_Eintrag> r = Baue(1);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1].faktor, 0.0);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines,
            (std::vector<std::string>{"Gemäß Anwendung der aktuellen Norm", "ergeben sich einige Faktoren zu 0!", " ",
                                      "Bitte überprüfen Sie die entsprechenden Zeilen."}));
}

TEST_F(NwLkomTabTest, TheOldRuleScalesAndImperfectionsGetUnitEntries) {
  Waehle({11});
  std::vector<Xnchw_Lkom_Eintrag> r = Baue(8);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_DOUBLE_EQ(r[0].faktor_2, 1.5 * 1.0) << "generierungsfaktor times the old rule's gamma";
  EXPECT_DOUBLE_EQ(r[0].faktor, 1.5);

  Xnchw_Auswahl().dialog_modus = 2;
  Xnchw_Tabs().imperfektionen[0].auswahl = 1;
  r = Baue(1);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1].lastfall, -2);
  EXPECT_DOUBLE_EQ(r[1].faktor_1, 1.0);
  EXPECT_DOUBLE_EQ(r[1].faktor_2, 1.0);
  EXPECT_DOUBLE_EQ(r[1].faktor, 1.0);
  // The imperfection is still selected; the change of dialog mode alone drops its row and leaves
  // load case 11.
  Xnchw_Auswahl().dialog_modus = 0;
  EXPECT_EQ(Baue(1).size(), 1u) << "imperfections only in the nonlinear dialog";
}

TEST_F(NwLkomTabTest, NoTableForUnknownSettings) {
  Waehle({11, 12});
  EXPECT_TRUE(Baue(64).empty());
  // Starts away from 0 so that the check below proves the builder wrote the count.
  int n = 5;
  EXPECT_EQ(Build_Lkom_Tabelle(&typ, &n, 1, 1, 2, 8, 0), nullptr) << "serviceability without a combination";
  EXPECT_EQ(n, 0);
  typ.lkom_modes = 0;
  EXPECT_EQ(Build_Lkom_Tabelle_Modus(&typ, &n, 1, 1, 1, 1, 0), nullptr);
  Waehle({});
  EXPECT_TRUE(Baue(1).empty());
}

}  // namespace nwlkomtab_test
