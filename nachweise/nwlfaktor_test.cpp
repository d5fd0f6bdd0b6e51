/*
 * Tests factor sets from the text lines through the working rows to the editing sheet. Lies turns
 * a string into a set by way of a temporary file. The fixture builds a small table of actions,
 * folders and load cases with standard factors, since the functions work on the global table and
 * module state. Most calls consume the set they are given, so the tests keep assigning the result
 * to the same variable and free it once at the end.
 */
#include "nachweise/nwlfaktor.h"

#include <gtest/gtest.h>

#include <string>

#include "nachweise/nwtab.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"

namespace nwlfaktor_test {

// Passes alt on to Read_Lastfall_Faktoren: it is freed when the text is read completely and comes
// back as the result otherwise.
Xnchw_Lastfall_Faktoren* Lies(const std::string& text, Xnchw_Lastfall_Faktoren* alt) {
  FILE* f = std::tmpfile();
  std::fputs(text.c_str(), f);
  std::rewind(f);
  Xnchw_Lastfall_Faktoren* neu = Read_Lastfall_Faktoren(f, alt);
  std::fclose(f);
  return neu;
}

TEST(NwLfFaktorenTest, ASetReadsBackAndABrokenOneKeepsTheOld) {
  const std::string text = " 2 0\n 3 0.70 1.50\n 4 1.00 1.35\n";
  Xnchw_Lastfall_Faktoren* set = Lies(text, nullptr);
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->anzahl, 2);
  EXPECT_EQ(set->typ, 0);
  EXPECT_EQ(set->zeilen[0].nummer, 3);
  EXPECT_DOUBLE_EQ(set->zeilen[0].faktor, 0.7 * 1.5);
  // The text already has two decimals per factor, so writing gives back exactly what was read.
  EXPECT_EQ(testing_files::Written([&](FILE* f) { Write_Lastfall_Faktoren(f, set); }), text);
  // Cut rows, a negative count, one above 100 000 and no head: the old set stays.
  for (const char* kaputt : {" 2 0\n 3 0.70 1.50\n", " -1 0\n", " 100001 0\n", "x"}) {
    // The same pointer must come back; the set is still alive and serves the next broken text.
    EXPECT_EQ(Lies(kaputt, set), set) << kaputt;
    EXPECT_EQ(set->anzahl, 2) << kaputt;
  }
  // A count of 0 is valid: the old set is freed and replaced by one without rows.
  set = Lies(" 0 1\n", set);
  EXPECT_EQ(set->anzahl, 0);
  EXPECT_EQ(set->zeilen, nullptr);
  EXPECT_EQ(set->typ, 1);
  Free_Lastfall_Faktoren(set);
}

// Folders: two "Hauptspur" (116), one "Flächenüberlast einer Hauptspur"
// (117), one of category 102 whose factors give 0. Load cases 1 and 2 in
// the 117 folder, 3 in the 102 folder, 4 in none.
class NwLfStandardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Standard factors and rows left by an earlier test would otherwise carry over.
    Reset_Lf_Faktoren_Modul();
    Init_Tab_Einwirkungen(1);
    Add_Tab_Einwirkung(1, nullptr, "Verkehr", 2, 0, 0, 2, 0);
    Init_Tab_Ordner(4);
    Add_Tab_Ordner(nullptr, "Hauptspur 1", 0, -1, 116, 0);
    Add_Tab_Ordner(nullptr, "Hauptspur 2", 0, -1, 116, 1);
    Add_Tab_Ordner(nullptr, "Überlast", 0, 0, 117, 2);
    Add_Tab_Ordner(nullptr, "Null", 0, -1, 102, 3);
    Init_Tab_Lastfaelle(4);
    // The last argument names the folder as a negative position counted from 1: -3 is the third
    // folder, -4 the fourth, and 0 means none.
    Add_Tab_Lastfall(1, nullptr, "LF 1", 0, -3);
    Add_Tab_Lastfall(2, nullptr, "LF 2", 0, -3);
    Add_Tab_Lastfall(3, nullptr, "LF 3", 0, -4);
    Add_Tab_Lastfall(4, nullptr, "LF 4", 0, 0);
    Finish_Tab_Ordner();
    double psi[30] = {}, gamma[30] = {};
    // The index is the category minus 101, so 117 is at 16 and 102 at 1. The other categories stay
    // at 0.
    psi[16] = 0.8;    // category 117
    gamma[16] = 1.5;
    psi[1] = 0;       // category 102: product 0
    gamma[1] = 1.35;
    Set_Standard_Lastfall_Faktoren(30, psi, gamma);
  }
  void TearDown() override {
    Reset_Lf_Faktoren_Modul();
    // Load cases point to their folders, so they are removed before the folders.
    Init_Tab_Lastfaelle(0);
    Init_Tab_Ordner(0);
    Init_Tab_Einwirkungen(0);
  }
};

TEST_F(NwLfStandardTest, TwoMainLanesHalveTheOverloadFactorAndZeroProductsStayOut) {
  Xnchw_Lastfall_Faktoren* set = Build_Standard_Lastfall_Faktoren();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->typ, 1);
  ASSERT_EQ(set->anzahl, 2) << "load case 3 (product 0) and 4 (no folder) inactive";
  EXPECT_EQ(set->zeilen[0].nummer, 1);
  EXPECT_DOUBLE_EQ(set->zeilen[0].beiwert, 0.8);
  EXPECT_DOUBLE_EQ(set->zeilen[0].gamma_f, 0.75) << "1.5 / 2 main lanes";
  // 0.8 × 0.75, for load case 2 in the same folder.
  EXPECT_DOUBLE_EQ(set->zeilen[1].faktor, 0.6);
  Free_Lastfall_Faktoren(set);
}

TEST_F(NwLfStandardTest, PreparingDropsLoadCasesThatNoLongerExist) {
  // Load case 9 is not in the table and has to disappear; 4 exists and keeps its values, although
  // it has no folder.
  Xnchw_Lastfall_Faktoren* set = Lies(" 2 0\n 4 0.50 1.00\n 9 0.70 1.50\n", nullptr);
  set = Prepare_Lastfall_Faktoren(set);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(Xnchw_Lf_Faktoren().faktor_typ, 0);
  ASSERT_EQ(set->anzahl, 1);
  EXPECT_EQ(set->zeilen[0].nummer, 4);
  // A stored standard set is rebuilt; an unknown type is dropped.
  set->typ = 1;
  set = Prepare_Lastfall_Faktoren(set);
  ASSERT_NE(set, nullptr);
  // The stored row for load case 4 plays no part any more: the rebuilt set has load cases 1 and 2
  // from their folder.
  EXPECT_EQ(set->anzahl, 2);
  set->typ = 5;
  // The set is freed inside the call, so the test must not free it again.
  EXPECT_EQ(Prepare_Lastfall_Faktoren(set), nullptr);
  Reset_Lf_Faktoren_Modul();
  EXPECT_EQ(Prepare_Lastfall_Faktoren(nullptr), nullptr) << "no standard factors";
}

TEST_F(NwLfStandardTest, EditedValuesAreMadeConsistentInBothModes) {
  // Gives the module one cleared row per load case. The reference z taken below is valid only as
  // long as the rows are not loaded again.
  Load_Lastfall_Faktoren_Rows(nullptr);
  Xnchw_Tabs().lastfaelle[0].auswahl = 1;
  Xnchw_Lastfall_Faktor& z = Xnchw_Lf_Faktoren().zeilen[0];
  struct Fall {
    int modus;
    double beiwert, gamma_f, faktor;  // as typed
    double psi, gf, prod;             // expected
  };
  // In mode 1 the typed product alone counts: 0.75 goes to ψ, 1.35 to γF, and 0 becomes 1
  // throughout. In mode 0 a missing ψ or γF becomes 1 and the product follows, as 0.7 with no γF
  // gives 0.70.
  const Fall faelle[] = {
      {1, 0, 0, 0.75, 0.75, 1.00, 0.75}, {1, 0, 0, 1.35, 1.00, 1.35, 1.35}, {1, 0, 0, 0, 1, 1, 1},
      {0, 0, 1.5, 0, 1.00, 1.50, 1.50},  {0, 0.7, 0, 0, 0.70, 1.00, 0.70},
  };
  for (const Fall& f : faelle) {
    Xnchw_Lf_Faktoren().editiermodus = f.modus;
    // Writes the whole row, so nothing remains from the case before.
    z = {1, f.beiwert, f.gamma_f, f.faktor};
    Normalise_Lastfall_Faktoren();
    EXPECT_DOUBLE_EQ(z.beiwert, f.psi) << f.modus << " " << f.faktor;
    EXPECT_DOUBLE_EQ(z.gamma_f, f.gf) << f.modus << " " << f.faktor;
    EXPECT_DOUBLE_EQ(z.faktor, f.prod) << f.modus << " " << f.faktor;
  }
  // All deactivated: a set without rows.
  Xnchw_Tabs().lastfaelle[0].auswahl = 0;
  Xnchw_Lastfall_Faktoren* set = Make_Lastfall_Faktoren(nullptr);
  EXPECT_EQ(set->anzahl, 0);
  EXPECT_EQ(set->zeilen, nullptr);
  Free_Lastfall_Faktoren(set);
}

// The sheet: no load cases, cancel, and "alle Lastfälle deaktivieren" with OK.
TEST_F(NwLfStandardTest, TheSheetDeactivatesAllOrGivesThePreparedSetBack) {
  // Both numbers exist in the table, so preparing keeps both rows and cancelling returns two.
  Xnchw_Lastfall_Faktoren* set = Lies(" 2 0\n 1 0.50 1.00\n 4 1.00 1.35\n", nullptr);
  Start_Script("sheet \"Lastfallfaktoren\"\nexpect text \"Typ: benutzerdefiniert\"\nclick \"abbrechen\"\n", "cancel");
  set = Edit_Lastfall_Faktoren("Lastfallfaktoren", set);
  Finish_Script();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->anzahl, 2);
  Start_Script("click \"Auswahl\"\nmenu \"alle Lastfälle deaktivieren\"\nclick OK\n", "none");
  set = Edit_Lastfall_Faktoren("Lastfallfaktoren", set);
  Finish_Script();
  ASSERT_NE(set, nullptr);
  // OK with nothing active returns an empty set, not null.
  EXPECT_EQ(set->anzahl, 0);
  EXPECT_EQ(set->zeilen, nullptr);
  // "standard" after the question: the standard set of the folders.
  Start_Script("click \"Typ\"\nmenu \"standard\"\nanswer yes\nclick OK\n", "standard");
  set = Edit_Lastfall_Faktoren("Lastfallfaktoren", set);
  Finish_Script();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->typ, 1);
  // Load cases 1 and 2 again; the user-defined values are replaced by those of the folders.
  EXPECT_EQ(set->anzahl, 2);
  Free_Lastfall_Faktoren(set);
  Init_Tab_Lastfaelle(0);
  // Without load cases a message appears in place of the sheet. The result may be null, which
  // freeing accepts.
  Free_Lastfall_Faktoren(Edit_Lastfall_Faktoren("Lastfallfaktoren", nullptr));
  EXPECT_EQ(Shown_Message_Boxes().back().lines[0], "Es sind zur Zeit keine Lastfälle definiert!");
}

}  // namespace nwlfaktor_test
