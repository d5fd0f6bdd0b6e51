/*
 * Drives both sheets with scripted clicks and checks the row marks, the stored settings and the
 * tables built. The fixture fills the shared action and load case tables and a rule with one
 * entry, which each test then changes through the sheet. A script has to be started before the
 * sheet function is called, since that call returns only when the script has ended the sheet. One
 * test draws the selection area directly, without a sheet, to check its column layout.
 */
#include "nachweise/nwregeldlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "nachweise/nwauswahl.h"
#include "nachweise/nwlkomtab.h"
#include "nachweise/nwtab.h"
#include "platform/canvas.h"
#include "platform/scripted_user.h"
#include "platform/vukmsg.h"

namespace nwregeldlg_test {

// Actions 1 permanent, 2 imposed (category A), 3 wind, 4 accidental,
// 5 earthquake; load cases 11..25, three per action.
class NwRegelDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Tab_Einwirkungen(5);
    Add_Tab_Einwirkung(1, nullptr, "G", 1, 0, 0, 0, 0);
    Add_Tab_Einwirkung(2, nullptr, "Q", 2, 0, 0, 2, 0);
    Add_Tab_Einwirkung(3, nullptr, "W", 2, 7, 0, 3, 0);
    Add_Tab_Einwirkung(4, nullptr, "A", 99, 10, 0, 4, 0);
    Add_Tab_Einwirkung(5, nullptr, "E", 100, 10, 0, 4, 0);
    Init_Tab_Lastfaelle(15);
    // i / 3 is the index of the action: load cases 11 to 13 belong to action 1, 14 to 16 to action
    // 2, and so on up to 25.
    for (int i = 0; i < 15; ++i) Add_Tab_Lastfall(11 + i, nullptr, ("LF " + std::to_string(11 + i)).c_str(), i / 3, 0);
    Finish_Tab_Ordner();
    // Padded with blanks on both sides on purpose: the message test expects the name without them.
    std::snprintf(typ.bezeichnung, sizeof typ.bezeichnung, "%-50s", "  EC 2 Bemessung");
    typ.kennung = 41;
    typ.regeln = 0x3;  // DIN 1055-100 and Eurocode
    typ.regel_std = 2;
    typ.klassen = 0x3;
    typ.kombinationen = 0x7;
    typ.lkom_modes = 0x7;
    v.typ = &typ;
    v.nummer = 3;
    e.nachweis = &v;
    e.regel = 2;
    e.klasse = e.klasse_std = 1;
    e.kombination = e.kombination_std = 1;
    // Allocated with new[] because the sheet frees a replaced table with delete[].
    e.eintraege = new Xnchw_Extr_Eintrag[1]{{2, {1, 0.7, 1.5, 0}}};
    e.n_eintraege = 1;
  }
  // Frees whichever table the rule holds at the end, the one from SetUp or one built by the sheet.
  void TearDown() override { delete[] e.eintraege; }
  std::vector<int> Gewaehlte_Einwirkungen() const {
    std::vector<int> out;
    const Xnchw_Tabellen& t = Xnchw_Tabs();
    for (int i = 0; i < t.n_einwirkungen; ++i)
      if (t.einwirkungen[i].auswahl) out.push_back(t.einwirkungen[i].nummer);
    return out;
  }
  Xnchw_Nachweistyp typ{};
  Xnchw_Nachweis v{};
  Xnchw_Extremierung e{};
};

// The mask 0x3 allows rule indexes 0 and 1, so "DIN 18800" at index 2 is refused and the list
// returns to "Eurocode", index 1 of the stored code 2. Button 20 then resets the settings and
// marks, and button 32 builds the table.
TEST_F(NwRegelDlgTest, AForbiddenRuleKeepsThePreviousAndStandardTakesAllButAccidentalActions) {
  Start_Script("sheet \"Generierung benutzerdefinierter Extremierungsvorschriften\"\n"
               "select \"Überlagerungsregel:\" \"DIN 18800\"\n"
               "expect message \"Rot dargestellte Listenelemente\"\n"
               "expect value \"Überlagerungsregel:\" \"Eurocode\"\n"
               "click #20\n"
               "click #32\n",
               "rule");
  EXPECT_EQ(Edit_Benutzer_Extremierung(&v, &e), 0);
  Finish_Script();
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes()[0].lines, (std::vector<std::string>{"Rot dargestellte Listenelemente",
                                                                        "sind im aktuellen Nachweis", "EC 2 Bemessung",
                                                                        "nicht erlaubt!"}));
  // Actions 4 and 5 have the kinds 99 and 100, which the standard selection leaves out.
  EXPECT_EQ(Gewaehlte_Einwirkungen(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(e.regel, 2);
  EXPECT_EQ(e.basis, 0);
  ASSERT_EQ(e.n_eintraege, 3);
  EXPECT_EQ(e.eintraege[2].nummer, 3);
  EXPECT_DOUBLE_EQ(e.eintraege[0].faktor[2], 1.35) << "EN 1990 Table A1.2(B): gamma G,sup";
}

// The first drag moves 5 pixels each way and toggles the single row under it; the second covers 25
// pixels down and marks both rows it touches.
TEST_F(NwRegelDlgTest, ASmallDragIsAClickAndCancelKeepsTheRule) {
  // Action k: text from sheet x 223, baseline y 89 + 16 (k - 1).
  Start_Script("mouse sheet 225 100 press\nmouse sheet 230 105 move\nmouse sheet 230 105 release\n"  // 2 off
               "mouse sheet 225 100 press\nmouse sheet 225 125 move\nmouse sheet 225 125 release\n"  // 2, 3 on
               "click \"abbrechen\"\n",
               "drag");
  Edit_Benutzer_Extremierung(&v, &e);
  Finish_Script();
  // The marks survive the cancel because they live in the shared tables, while the rule keeps its
  // entry.
  EXPECT_EQ(Gewaehlte_Einwirkungen(), (std::vector<int>{2, 3}));
  EXPECT_EQ(e.n_eintraege, 1) << "unchanged";
  EXPECT_EQ(e.eintraege[0].nummer, 2);
  // The sheet's menu (right button) inverts the listed rows.
  Start_Script("mouse sheet 300 200 right\nmenu \"invertieren\"\nclick \"abbrechen\"\n", "menu");
  // Reopening marks the rows afresh from the rule, so only action 2 is on before the inversion,
  // not the 2 and 3 left by the first run.
  Edit_Benutzer_Extremierung(&v, &e);
  Finish_Script();
  EXPECT_EQ(Gewaehlte_Einwirkungen(), (std::vector<int>{1, 3, 4, 5})) << "the rule's action 2 was selected";
}

// Load case 25 is the 15th row; with 14 rows to a column it moves one column width of 100 to the
// right, from x 30 to 130, on the same baseline 21 as load case 11.
TEST_F(NwRegelDlgTest, FifteenLoadCasesPutTheLastAtopTheSecondColumn) {
  Xnchw_Auswahl_Bereich& a = Xnchw_Auswahl();
  a.liste_modus = 1;
  a.zeilen_je_spalte = 14;
  a.spaltenbreite = 100;
  Draw_Auswahl(0, 0, 130, 15, 130, 15);  // a click on the first row of column 2
  std::vector<double> lf25, lf11;
  for (const Px_Call& c : Px_Calls_Named("pxText")) {
    if (c.text == "25: LF 25") lf25 = c.args;
    if (c.text == "11: LF 11") lf11 = c.args;
  }
  // The vectors stay empty if a text was never drawn, so their size is asserted before they are
  // indexed.
  ASSERT_GE(lf25.size(), 2u);
  ASSERT_GE(lf11.size(), 2u);
  EXPECT_EQ(lf11[0], 30);
  EXPECT_EQ(lf11[1], 21);
  EXPECT_EQ(lf25[0], 130);
  EXPECT_EQ(lf25[1], 21);
  EXPECT_EQ(Find_Tab_Lastfall(25)->auswahl, 1);
  EXPECT_EQ(Find_Tab_Lastfall(11)->auswahl, 0);
}

// The collective sheet: a dead load switched to favourable by a click on its
// symbol, the table built on "erzeugen"; cancel reports itself.
TEST_F(NwRegelDlgTest, TheCollectiveSheetBuildsTheTableOrReportsCancel) {
  Xnchw_Lastkollektiv lk{};
  lk.nachweis = &v;
  lk.regel = 1;
  lk.klasse = lk.klasse_std = 1;
  lk.kombination = lk.kombination_std = 1;
  // Table position 1 becomes index 0 among the actions that can lead, as the permanent one is not
  // listed, and has to come back as 1 after the sheet.
  lk.hk = 1;  // action Q
  lk.eintraege = new Xnchw_Lkom_Eintrag[2]{{11, 1, 1, 1.35, 1.35}, {14, 1, 1, 1.5, 1.5}};
  lk.n_eintraege = 2;
  typ.regeln = 0x7;
  Start_Script("click \"abbrechen\"\n", "cancel");
  Lkom_Tabelle_Ergebnis r = Edit_Lkom_Tabelle(&typ, &lk);
  Finish_Script();
  EXPECT_EQ(r.abgebrochen, 1);
  EXPECT_EQ(lk.n_eintraege, 2);

  // Load case 11 (first row, text from 223, baseline 89): its symbol zone
  // lies 5 to 16 pixels right of the label.
  int x1, y1, breite, y2;
  // The label is measured in the font set here, so that the click lands at the right distance
  // whatever the text width is; 10 pixels lie inside the 5 to 16 zone.
  Pop_RFont(4096);
  pxQTxX("11: LF 11", -1, &x1, &y1, &breite, &y2);
  Push_RFont();
  const std::string klick = "mouse sheet " + std::to_string(223 + breite + 10) + " 85 click\n";
  Start_Script((klick + "click #32\n").c_str(), "create");
  r = Edit_Lkom_Tabelle(&typ, &lk);
  Finish_Script();
  EXPECT_EQ(r.abgebrochen, 0);
  ASSERT_EQ(r.anzahl, 2);
  EXPECT_EQ(r.eintraege, lk.eintraege);
  EXPECT_EQ(lk.hk, 1) << "the leading action kept";
  EXPECT_EQ(r.eintraege[0].lastfall, 11);
  EXPECT_EQ(r.eintraege[0].art, 0) << "switched to favourable";
  EXPECT_DOUBLE_EQ(r.eintraege[0].faktor_2, 1.0);
  EXPECT_EQ(r.eintraege[1].lastfall, 14);
  EXPECT_DOUBLE_EQ(r.eintraege[1].faktor_1, 1.0) << "leading";
  EXPECT_DOUBLE_EQ(r.eintraege[1].faktor_2, 1.5);
  // The result points to the same array, so it is deleted once, through the collective.
  delete[] lk.eintraege;
}

}  // namespace nwregeldlg_test
