/*
 * Fills the tables with a small fixed model and checks the numbers and texts derived from it.
 * Build is called at the start of each test and keeps the required order: actions, folders, load
 * cases, imperfections, then Finish_Tab_Ordner. The first test looks at groups and labels, the
 * second at the search for accidental and earthquake actions.
 */
#include "nachweise/nwtab.h"

#include <gtest/gtest.h>

#include <string>

#include "nachweise/nwmodel.h"

namespace nwtab_test {

// Actions 1 (permanent), 2 (accidental, long-term kmod class), 3 (earthquake);
// folders: 0 "Gruppe" (kind 1), 1 "zweite" (kind 1), 2 "innen" (kind 0 in
// folder 0), 3 "Brücke" (kind 119, a bridge group); load cases 10 (group C
// outside folders), 11 (second group folder), 12 (in "innen"), 13 (accidental).
void Build() {
  Init_Tab_Einwirkungen(3);
  Add_Tab_Einwirkung(1, nullptr, "  Eigengewicht  ", 1, 0, 0, 0, 0);
  Add_Tab_Einwirkung(2, nullptr, "Anprall", 99, 10, 0, 1, 0);
  Add_Tab_Einwirkung(3, nullptr, "Beben", 100, 10, 0, 4, 0);
  Init_Tab_Ordner(4);
  Add_Tab_Ordner(nullptr, "Gruppe", 0, -1, 1, 0);
  Add_Tab_Ordner(nullptr, "zweite", 0, -1, 1, 1);
  Add_Tab_Ordner(nullptr, "innen mit einem sehr langen Namen", 0, 0, 0, 2);
  // Kind 119 makes this the third group after 11 and 12, so the numbering ends at 13.
  Add_Tab_Ordner(nullptr, "Brücke", 0, -1, 119, 3);
  Init_Tab_Lastfaelle(4);
  Add_Tab_Lastfall(10, nullptr, "C", 0, 3);
  // c = -2 names folder index 1 and, below, -3 names index 2.
  Add_Tab_Lastfall(11, nullptr, "zweite", 0, -2);
  Add_Tab_Lastfall(12, nullptr, "innen", 0, -3);
  Add_Tab_Lastfall(13, nullptr, "Anprall", 1, 0);
  Init_Tab_Imperfektionen(1);
  Add_Tab_Imperfektion(4, nullptr, "Schiefstellung");
  Finish_Tab_Ordner();
}

TEST(NwTabTest, AlternativeGroupsOfLoadCasesAndFolders) {
  Build();
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  EXPECT_STREQ(t.einwirkungen[0].text, "1: Eigengewicht");
  EXPECT_EQ(Find_Tab_Lastfall(10)->alternative, 3) << "group C outside folders";
  EXPECT_EQ(Find_Tab_Lastfall(11)->alternative, 12) << "the second numbered folder";
  EXPECT_EQ(Find_Tab_Lastfall(12)->alternative, 0) << "a plain folder forms no group";
  EXPECT_EQ(t.ordner[2].alternative, 11) << "a plain folder inside group 11";
  EXPECT_EQ(t.ordner[2].aktiv, 11);
  EXPECT_EQ(t.ordner[0].alternative, 0) << "no parent";
  EXPECT_STREQ(t.ordner[2].text, "innen mit einem sehr langen Nam") << "31 characters";
  EXPECT_EQ(t.n_alternativen, 13) << "the bridge folder of kind 119 is a group too";
  EXPECT_STREQ(Find_Tab_Imperfektion(4)->text, "-4: Schiefstellung");
  EXPECT_EQ(Find_Tab_Einwirkung(9), nullptr);
}

TEST(NwTabTest, AccidentalAndEarthquakeEntries) {
  Build();
  // Action 2 has class 1, so this entry is the factor the search must return.
  Xnchw_Settings().k_mod[1] = 0.7;
  Xnchw_Extremierung on_cases{};
  on_cases.basis = 1;
  // Load case 10 belongs to a permanent action, so the hit comes from the second entry and the
  // loop has to go past the first.
  Xnchw_Extr_Eintrag entries[2] = {{10, {}}, {13, {}}};
  on_cases.eintraege = entries;
  on_cases.n_eintraege = 2;
  ASSERT_EQ(Extremierung_Has_Sonderlast(&on_cases), 1);
  EXPECT_EQ(Xnchw_Tabs().gefunden, Find_Tab_Einwirkung(2)) << "the row of the load case's action";
  EXPECT_DOUBLE_EQ(Xnchw_Tabs().kmod_sonderlast, 0.7);
  EXPECT_EQ(Extremierung_Has_Erdbeben(&on_cases), 0);
  // basis stays 0, so the entry's number 3 is read as an action; its class 4 picks k_mod[4].
  Xnchw_Extremierung on_actions{};
  Xnchw_Extr_Eintrag action[1] = {{3, {}}};
  on_actions.eintraege = action;
  on_actions.n_eintraege = 1;
  EXPECT_EQ(Extremierung_Has_Erdbeben(&on_actions), 1);
  EXPECT_DOUBLE_EQ(Xnchw_Tabs().kmod_erdbeben, 1.1);
  EXPECT_EQ(Extremierung_Has_Sonderlast(nullptr), 0);

  Xnchw_Lastkollektiv lk{};
  // The entry with -2 is skipped and the search goes on to load case 13.
  Xnchw_Lkom_Eintrag lk_entries[2] = {{-2, 0, 1, 1, 1}, {13, 0, 1, 1, 1}};
  lk.eintraege = lk_entries;
  lk.n_eintraege = 2;
  EXPECT_EQ(Lastkollektiv_Has_Sonderlast(&lk), 1);
  EXPECT_EQ(Lastkollektiv_Has_Erdbeben(&lk), 0);
}

}  // namespace nwtab_test
