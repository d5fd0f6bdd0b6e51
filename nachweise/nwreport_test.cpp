/*
 * Builds small verifications by hand, writes them through the output list functions and compares
 * the text with literal excerpts; the last test measures the width of the overview sheet. The
 * fixture supplies one type, the report switches and helpers that hang verifications, collectives
 * and load cases into the module's global lists. Because those lists are global, TearDown empties
 * them, and a test that rebuilds a load case table clears the old one with a count of 0 first.
 */
#include "nachweise/nwreport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nachweise/nwlkomliste.h"
#include "nachweise/nwmodel.h"
#include "nachweise/nwtab.h"
#include "nachweise/xnchw.h"
#include "nad/nadactive.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"

namespace nwreport_test {

using testing_files::Written;

int Zaehle(const std::string& text, const std::string& teil) {
  int n = 0;
  for (size_t p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1)) ++n;
  return n;
}

class NwReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::snprintf(typ.bezeichnung, sizeof typ.bezeichnung, "%-50s", "  DIN 1045-1 Bemessung");
    std::snprintf(typ.beschreibung, sizeof typ.beschreibung, "Biegung");
    typ.kennung = 31;
    Xnchw_Set_Report_Switches(1, 1, 1);
    Xnchw_Set_Report_Tabellen(0);
  }
  void TearDown() override {
    // The verifications point to typ, a member of this fixture, so they are released here while it
    // still exists.
    Free_All_Nachweise();
    Init_Tab_Lastfaelle(0);
    Init_Tab_Einwirkungen(0);
  }
  Xnchw_Nachweis* Nachweis(int nummer, int flags, const char* name) {
    Xnchw_Nachweis* v = Xnchw_New_Nachweis();
    v->nummer = nummer;
    v->flags = flags;
    v->typ = &typ;
    std::snprintf(v->name, sizeof v->name, "%s", name);
    return v;
  }
  Xnchw_Lastkollektiv* Kollektiv(Xnchw_Nachweis* v, int nummer, std::vector<Xnchw_Lkom_Eintrag> e) {
    Xnchw_Lastkollektiv* lk = Xnchw_New_Lastkollektiv(v);
    ++v->n_lastkollektive;
    lk->nummer = nummer;
    lk->regel = 1;
    lk->eintraege = new Xnchw_Lkom_Eintrag[e.size()];
    for (size_t i = 0; i < e.size(); ++i) lk->eintraege[i] = e[i];
    lk->n_eintraege = static_cast<int>(e.size());
    return lk;
  }
  // Load cases 1..n of action 1 (permanent); 90 accidental, 91 earthquake.
  void Lastfaelle(int n) {
    Init_Tab_Einwirkungen(3);
    Add_Tab_Einwirkung(1, nullptr, "G", 1, 0, 0, 0, 0);
    Add_Tab_Einwirkung(2, nullptr, "A", 99, 10, 0, 4, 0);
    Add_Tab_Einwirkung(3, nullptr, "E", 100, 10, 0, 4, 0);
    Init_Tab_Lastfaelle(n + 2);
    // The fourth argument is the zero-based place of the action in the table above: 0 is G, 1 is A
    // and 2 is E, though the actions are numbered 1 to 3.
    for (int i = 1; i <= n; ++i) Add_Tab_Lastfall(i, nullptr, "LF", 0, 0);
    Add_Tab_Lastfall(90, nullptr, "A", 1, 0);
    Add_Tab_Lastfall(91, nullptr, "E", 2, 0);
    Finish_Tab_Ordner();
  }
  Xnchw_Nachweistyp typ{};
};

TEST_F(NwReportTest, NothingWithoutVerificationsOrWithEverySwitchOff) {
  EXPECT_EQ(Written([](FILE* f) { Write_Nachweise_Report(f); }), "");
  Nachweis(1, 1, "A");
  Xnchw_Set_Report_Switches(0, 0, 0);
  EXPECT_EQ(Written([](FILE* f) { Write_Nachweise_Report(f); }), "");
}

TEST_F(NwReportTest, HeadingsCountActiveVerificationsOnlyAndEmptyOnesGetTheRemark) {
  Set_Active_NAD("Deutschland");
  // With the prefix "4." the running number follows the active verifications: number 2 becomes 4.1
  // and number 3 becomes 4.2, because number 1 has flags 0 and takes no place.
  Xnchw_Set_Report_Nummern(1, "4.");
  Nachweis(1, 0, "aus");
  Nachweis(2, 1, "zwei");
  Kollektiv(Nachweis(3, 1, "drei"), 1, {{1, 1, 1.0, 1.35, 1.35}});
  const std::string text = Written([](FILE* f) { Write_Nachweise_Report(f); });
  EXPECT_NE(text.find("  Der nationale Anhang \"Deutschland\" wird berücksichtigt.\n"), std::string::npos);
  EXPECT_NE(text.find(" 4.1 Nachweis 2: zwei\n"), std::string::npos);
  EXPECT_NE(text.find(" 4.2 Nachweis 3: drei\n"), std::string::npos);
  EXPECT_EQ(text.find("Nachweis 1: aus"), std::string::npos);
  EXPECT_NE(text.find(" ╬H╬_DIN 1045-1 Bemessung:╬r Biegung\n"), std::string::npos);
  EXPECT_EQ(Zaehle(text, " Bemerkung:\n der Nachweis wird nicht geführt, da ihm weder Extremalbildungsvorschriften\n"
                         " noch Lastkollektive zugeordnet sind.\n"),
            1)
      << "verification 2 only";
  EXPECT_EQ(Zaehle(text, "#SETBOOKMARK\n17\n"), 2);
}

TEST_F(NwReportTest, AnOldRuleCollectivePrintsTheProductOnly) {
  // The last three values of an entry are two factors and their product, which rule 1 prints as
  // 1.00, 1.50 and 1.50. Under rule 8 the product column is the one that stays.
  Xnchw_Lastkollektiv* lk = Kollektiv(Nachweis(3, 1, "drei"), 4, {{1, 1, 1.0, 1.5, 1.5}, {-2, 1, 1, 1, 1}});
  lk->regel = 8;
  const std::string text = Written([](FILE* f) { Write_Nachweise_Report(f); });
  EXPECT_NE(text.find("1 0 -1 -1 1\n6.0\n  LF      └\n   1    1.50\n  -2    1.00\n#END_OF_TEXT\n"), std::string::npos)
      << text;
  lk->regel = 1;
  EXPECT_NE(Written([](FILE* f) { Write_Nachweise_Report(f); })
                .find("  LF     ©  *  └ = Faktor\n   1    1.00  1.50  1.50\n"),
            std::string::npos);
}

TEST_F(NwReportTest, TheCollectiveTableIsAMatrixUpToItsColumnLimit) {
  Lastfaelle(0);
  Xnchw_Nachweis* v = Nachweis(5, 1, "fuenf");
  // Load case 90 is in the collective and gets its factor 1.35; 91 is in the table but not in the
  // collective, so its column shows a dash.
  Kollektiv(v, 1, {{90, 1, 1, 1.35, 1.35}});
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Write_Lkom_Tabelle_OLI(v, nullptr, f), 1); }),
            "#SHOWTABLE\n0 1 2\n ╬HLastkollektive zum Nachweis 5╬r\n"
            " Faktorisierung der Lastfälle. Negative Lastfallnummern beziehen sich auf Imperfektionen\n"
            " BS=Bemessungssituation, SV=ständig und vorübergehend, A=außergewöhnlich, E=Erdbeben\n"
            "1 0 -1 -1 2\n6.0 16.7\n"  // 5 n + 6.7 with n = 2
            "  LK    90   91    BS\n"
            "    1   1.35  -    A \n"
            "#END_OF_TEXT\n\n");
  // Accidental and earthquake together: accidental.
  Free_All_Nachweise();
  v = Nachweis(5, 1, "fuenf");
  // The earthquake case 91 is put first so that the result "A " cannot come from the order of the
  // entries.
  Kollektiv(v, 1, {{91, 1, 1, 1, 1}, {90, 1, 1, 1, 1}});
  EXPECT_STREQ(Lkom_Bemessungssituation(v->lkom_head), "A ");
  Init_Tab_Lastfaelle(0);
  Lastfaelle(22);  // 24 columns
  EXPECT_NE(Written([&](FILE* f) { Write_Lkom_Tabelle_OLI(v, nullptr, f); }).find("1 0 -1 -1 2 0 0 0 0 0 0 0 2\n"),
            std::string::npos);
  Init_Tab_Lastfaelle(0);
  Lastfaelle(23);  // 25 columns
  // With 23 + 2 = 25 load cases the layout changes from one column per load case to one line per
  // entry.
  EXPECT_NE(Written([&](FILE* f) { Write_Lkom_Tabelle_OLI(v, nullptr, f); })
                .find("1 0 -1 -1 3\n0.0 4.0 10.0\n  LF  Fakt.\n ╬{╬R0xf00} ╬bLK 1: (A )╬r\n  91  1.00\n"),
            std::string::npos);
}

// The callback takes no arguments and returns nothing, so the width leaves it through this global;
// 0 means no sheet was measured.
int g_breite = 0;
void Miss_Breite() {
  int x1, y1, x2, y2;
  if (PS_Sheet_Rect(PS_Top_Sheet(), &x1, &y1, &x2, &y2)) g_breite = x2 - x1;
}

TEST_F(NwReportTest, TheOverviewIsAtLeast550PixelsWide) {
  // The pairs lie on both sides of a step: 6 + 2 = 8 load cases give a width of 550, 7 + 2 = 9
  // give 465.
  for (const auto& [lastfaelle, breite] : std::vector<std::pair<int, int>>{{6, 550}, {7, 465}}) {
    Free_All_Nachweise();
    Init_Tab_Lastfaelle(0);
    Lastfaelle(lastfaelle);  // two more: 8 and 9 columns
    Xnchw_Nachweis* v = Nachweis(5, 1, "fuenf");
    Xnchw().akt_lastkollektiv = Kollektiv(v, 1, {{1, 1, 1, 1.35, 1.35}});
    g_breite = 0;
    Define_Call_Allways_Function(Miss_Breite);
    Activate_Call_Allways_Function(1);
    // The script has to be started before the sheet opens, because it checks the title and the
    // factor and then closes the sheet with ESC.
    Start_Script("sheet \"Übersicht über alle Lastkollektive zum Nachweis: fuenf\"\n"
                 "expect text \"1.35\"\nkey ESC\n",
                 "overview");
    Show_Lkom_Uebersicht();
    Finish_Script();
    Activate_Call_Allways_Function(0);
    // The collective belongs to a verification that is freed in the next round or in TearDown, so
    // the pointer to it must not stay behind.
    Xnchw().akt_lastkollektiv = nullptr;
    EXPECT_EQ(g_breite, breite) << lastfaelle + 2 << " load cases";
  }
}

}  // namespace nwreport_test
