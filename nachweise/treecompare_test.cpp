#include "nachweise/treecompare.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "nachweise/nwblock.h"
#include "nachweise/nwdef.h"
#include "nachweise/nwgenvor.h"
#include "nachweise/nwmanage.h"
#include "nachweise/nwtab.h"
#include "nachweise/nwtree.h"
#include "nachweise/testing/nw_testing.h"
#include "nachweise/xnchw.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace treecompare_test {

// 41 Eurocode design (rule 2, class 1, linear), 42 the same nonlinear.
const char kDefinitionen[] =
    "«»\n"
    "41 1 1 1 1 1 7 1 2 2 1 «EC» «» «» 0 0 0 -1 0 1.0\n"
    "42 1 1 1 1 1 7 1 2 2 2 «EC nichtlinear» «» «» 0 0 0 -1 0 1.0\n"
    "#COLORS\n#STRUCTURE\n#\n";

struct Collective {
  std::string name;
  int hk;
  std::vector<int> lastfall;
  std::vector<double> faktor_1, faktor_2;
};

std::vector<Collective> Generated() {
  std::vector<Collective> out;
  for (const Xnchw_Lastkollektiv* lk = Lkom_Auto_Nachweis()->lkom_head; lk; lk = lk->next) {
    Collective c{lk->name, lk->hk, {}, {}, {}};
    for (int i = 0; i < lk->n_eintraege; ++i) {
      c.lastfall.push_back(lk->eintraege[i].lastfall);
      c.faktor_1.push_back(lk->eintraege[i].faktor_1);
      c.faktor_2.push_back(lk->eintraege[i].faktor_2);
    }
    out.push_back(c);
  }
  return out;
}

// Load cases 1..n of one variable action (category A), no folders.
void Lastfaelle(int n) {
  Init_Tab_Einwirkungen(1);
  Add_Tab_Einwirkung(1, nullptr, "Q", 2, 0, 0, 2, 0);
  Init_Tab_Ordner(0);
  Init_Tab_Lastfaelle(n);
  for (int i = 1; i <= n; ++i) Add_Tab_Lastfall(i, nullptr, "LF", 0, 0);
  Init_Tab_Imperfektionen(0);
  Finish_Tab_Ordner();
}

// "charakteristisch" with the user's factors per action: γsup 1.5, γinf `inf`.
void Charakteristisch(double inf) {
  Load_Generierungsvorschrift(nullptr);
  Lkom_Gen_Einstellungen& e = Lkom_Generierung().einst;
  e.gen_regel = 3;
  e.gen_klasse = 0;
  Build_Faktor_Tabellen();
  Lkom_Faktoren& f = Lkom_Faktor_Tabellen();
  f.faktor_definition = 2;
  f.faktor_basis = 1;
  for (Lkom_Faktorzeile& r : f.einwirkungen) r = {r.nummer, 1, "", 1.0, 1.0, 1.5, inf};
  for (Lkom_Faktorzeile& r : f.imperfektionen) r = {r.nummer, 1, "", 1.0, 1.0, 1.0, 1.0};
}

// A permanent action G and a variable action Q with one load case each,
// and the standard rule of v over them (the variable action may lead).
Xnchw_Generierungsvorschrift* Standardregel_G_Q(Xnchw_Nachweis* v) {
  nw_testing::Tabellen_G_Q();
  Load_Generierungsvorschrift(nullptr);
  Xnchw_Generierungsvorschrift* g = Create_Standard_Generierungsvorschrift(v);
  if (g) ++v->n_generierungen;
  return g;
}

class TreeCompareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    defs_ = std::make_unique<nw_testing::Definitionen>(kDefinitionen);
    ASSERT_EQ(Xnchw_Ensure_Definitions(), 1);
  }
  void TearDown() override {
    defs_.reset();
    Reset_All_State();
  }
  Xnchw_Nachweis* Nachweis(int kennung) {
    Xnchw_Nachweis* v = Xnchw_New_Nachweis();
    v->typ = Xnchw_Find_Typ(kennung);
    v->nummer = 1;
    v->flags = 1;
    return v;
  }
  std::unique_ptr<nw_testing::Definitionen> defs_;
};

// EN 1990 (6.10) with the recommended factors: γG 1.35/1.0 per permanent
// load case, γQ 1.5 with ψ 1.0 for the leading action, no favourable
// variable part; the leading action is table row 1.
TEST_F(TreeCompareTest, EurocodeUltimateLimitStateGivesTheFourCombinationsOfTwoPermanentLoadCases) {
  Nachweis(41);
  Init_Tab_Einwirkungen(2);
  Add_Tab_Einwirkung(1, nullptr, "G", 1, 0, 0, 0, 0);
  Add_Tab_Einwirkung(2, nullptr, "Q", 2, 0, 0, 2, 0);
  Init_Tab_Ordner(0);
  Init_Tab_Lastfaelle(3);
  Add_Tab_Lastfall(1, nullptr, "G1", 0, 0);
  Add_Tab_Lastfall(2, nullptr, "G2", 0, 0);
  Add_Tab_Lastfall(3, nullptr, "Q", 1, 0);
  Init_Tab_Imperfektionen(0);
  Finish_Tab_Ordner();
  Load_Generierungsvorschrift(nullptr);
  Lkom_Gen_Einstellungen& e = Lkom_Generierung().einst;
  e.gen_regel = 1;
  e.gen_klasse = 0;
  Build_Faktor_Tabellen();
  Set_Standard_Faktoren();
  Do_Generate_Lkoms();
  ASSERT_EQ(N_Generated_Lkoms(), 4);
  const std::vector<Collective> c = Generated();
  ASSERT_EQ(c.size(), 4u);
  const double g2[4][3] = {{1.0, 1.0, 1.5}, {1.35, 1.0, 1.5}, {1.0, 1.35, 1.5}, {1.35, 1.35, 1.5}};
  for (int k = 0; k < 4; ++k) {
    char name[31];
    std::snprintf(name, sizeof name, "%-30s", ("Lastkollektiv Auto #" + std::to_string(k + 1)).c_str());
    EXPECT_EQ(c[k].name, name);
    EXPECT_EQ(c[k].hk, 1);
    ASSERT_EQ(c[k].lastfall, (std::vector<int>{1, 2, 3}));
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(c[k].faktor_1[i], 1.0);
      EXPECT_DOUBLE_EQ(c[k].faktor_2[i], g2[k][i]) << k << " " << i;
    }
  }
  const Xnchw_Lastkollektiv* lk = Lkom_Auto_Nachweis()->lkom_head;
  EXPECT_EQ(lk->regel, 2);
  EXPECT_EQ(lk->klasse, 1);
  EXPECT_EQ(Lkom_Auto_Nachweis()->n_lastkollektive, 4);
  // Afterwards every action may lead again.
  EXPECT_EQ(Xnchw_Tabs().einwirkungen[0].auswahl, 1);
}

TEST_F(TreeCompareTest, RolesKeepALoadCaseFavourableOrUnfavourable) {
  Nachweis(41);
  Lastfaelle(2);
  Charakteristisch(1.0);
  Xnchw_Tabs().lastfaelle[0].rolle = 1;
  Xnchw_Tabs().lastfaelle[1].rolle = 2;
  Do_Generate_Lkoms();
  const std::vector<Collective> c = Generated();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].lastfall, (std::vector<int>{1, 2}));
  EXPECT_EQ(c[0].faktor_2, (std::vector<double>{1.0, 1.5}));
  EXPECT_EQ(c[0].hk, 0);
}

// A case whose only product is 0 is dropped; the next kept one is #1.
TEST_F(TreeCompareTest, AnEmptyCollectiveIsDroppedAndTheNextTakesItsNumber) {
  Nachweis(41);
  Lastfaelle(1);
  Charakteristisch(0.0);
  Do_Generate_Lkoms();
  const std::vector<Collective> c = Generated();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].name.substr(0, 22), "Lastkollektiv Auto #1 ");
  EXPECT_EQ(c[0].faktor_2, std::vector<double>{1.5});
  EXPECT_EQ(Lkom_Auto_Nachweis()->lkom_head->nummer, 1);
}

// Folder "Alternativ" (group 11) holds load cases 1 and 2 and the
// sub-folder "innen" with load case 3: three choices.
TEST_F(TreeCompareTest, AnAlternativeFolderWithTwoLoadCasesAndASubFolderGivesThreeChoices) {
  Nachweis(41);
  Init_Tab_Einwirkungen(1);
  Add_Tab_Einwirkung(1, nullptr, "Q", 2, 0, 0, 2, 0);
  Init_Tab_Ordner(2);
  Add_Tab_Ordner(nullptr, "Alternativ", 0, -1, 1, 0);
  Add_Tab_Ordner(nullptr, "innen", 0, 0, 0, 1);
  Init_Tab_Lastfaelle(3);
  Add_Tab_Lastfall(1, nullptr, "a", 0, -1);
  Add_Tab_Lastfall(2, nullptr, "b", 0, -1);
  Add_Tab_Lastfall(3, nullptr, "c", 0, -2);
  Init_Tab_Imperfektionen(0);
  Finish_Tab_Ordner();
  Charakteristisch(1.0);
  for (int i = 0; i < 3; ++i) Xnchw_Tabs().lastfaelle[i].rolle = 2;
  Do_Generate_Lkoms();
  const std::vector<Collective> c = Generated();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].lastfall, std::vector<int>{1});
  EXPECT_EQ(c[1].lastfall, std::vector<int>{2});
  EXPECT_EQ(c[2].lastfall, std::vector<int>{3});
}

// Imperfections A (10) and B (20) with ±: one alone, then both with the
// signs (+,+), (-,+), (+,-), (-,-); none alone is not allowed.
TEST_F(TreeCompareTest, ImperfectionSignsRunBeforeTheSelectionMoves) {
  Nachweis(42);
  Init_Tab_Einwirkungen(1);
  Add_Tab_Einwirkung(1, nullptr, "G", 1, 0, 0, 0, 0);
  Init_Tab_Ordner(0);
  Init_Tab_Lastfaelle(1);
  Add_Tab_Lastfall(1, nullptr, "G", 0, 0);
  Init_Tab_Imperfektionen(2);
  Add_Tab_Imperfektion(10, nullptr, "A");
  Add_Tab_Imperfektion(20, nullptr, "B");
  Finish_Tab_Ordner();
  Charakteristisch(1.0);
  Xnchw_Tabs().lastfaelle[0].rolle = 2;
  Lkom_Gen_Einstellungen& e = Lkom_Generierung().einst;
  e.imperfektion_plusminus = 1;
  e.mehrere_imperfektionen = 1;
  e.auch_ohne_imperfektion = 0;
  Do_Generate_Lkoms();
  const std::vector<Collective> c = Generated();
  ASSERT_EQ(c.size(), 8u);
  const std::vector<std::vector<int>> numbers = {{1, -10}, {1, -10}, {1, -20}, {1, -20},
                                                 {1, -10, -20}, {1, -10, -20}, {1, -10, -20}, {1, -10, -20}};
  const std::vector<std::vector<double>> signs = {{1.5, 1},     {1.5, -1},     {1.5, 1},      {1.5, -1},
                                                  {1.5, 1, 1}, {1.5, -1, 1}, {1.5, 1, -1}, {1.5, -1, -1}};
  for (size_t k = 0; k < c.size(); ++k) {
    EXPECT_EQ(c[k].lastfall, numbers[k]) << k;
    EXPECT_EQ(c[k].faktor_2, signs[k]) << k;
  }
}

TEST_F(TreeCompareTest, KeyOrderComparesCountsNumbersThenFactorsWithinATolerance) {
  Xnchw_Lkom_Eintrag ea[2] = {{1, 0, 1, 1.5, 1.5}, {2, 0, 1, 1.0, 1.0}};
  Xnchw_Lkom_Eintrag eb[2] = {{1, 0, 1, 1.5, 1.5}, {2, 0, 1, 1.0, 1.0}};
  Xnchw_Lastkollektiv a{}, b{};
  a.n_eintraege = b.n_eintraege = 2;
  a.eintraege = ea;
  b.eintraege = eb;
  const struct {
    double delta;
    int sign;
  } cases[] = {{0.0005, 0}, {-0.0005, 0}, {0.002, -1}, {-0.002, 1}};
  for (const auto& k : cases) {
    eb[1].faktor = 1.0 + k.delta;
    const int c = Compare_Lkom_Key(&a, &b);
    EXPECT_EQ(c < 0 ? -1 : c > 0 ? 1 : 0, k.sign) << k.delta;
  }
  eb[1].faktor = 1.0;
  eb[1].lastfall = 3;
  EXPECT_LT(Compare_Lkom_Key(&a, &b), 0);
  b.n_eintraege = 1;  // a zero product dropped in one of them
  EXPECT_GT(Compare_Lkom_Key(&a, &b), 0);
}

// 4 load cases of both roles: 16 distinct collectives; the search stops at
// the limit + 1 and the stored rule keeps the count negated.
TEST_F(TreeCompareTest, TheSearchStopsAboveItsLimit) {
  Xnchw_Nachweis* v = Nachweis(41);
  Lastfaelle(4);
  Charakteristisch(1.0);
  Set_Lkom_Limits(10, 10, 10, 10);
  Do_Generate_Lkoms();
  EXPECT_EQ(N_Generated_Lkoms(), 11);
  EXPECT_EQ(Lkom_Auto_Nachweis()->n_lastkollektive, 11);
  Xnchw_Generierungsvorschrift* g = Save_Generierungsvorschrift(v, nullptr);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->n_gefunden, -11);
  Set_Lkom_Limits(3000, 3000, 2000, 100);
  Do_Generate_Lkoms();
  EXPECT_EQ(N_Generated_Lkoms(), 16);
}

TEST_F(TreeCompareTest, RulesStoreEveryRowAndReloadItsRolesAndGroupings) {
  Xnchw_Nachweis* v = Nachweis(42);
  Init_Tab_Einwirkungen(3);
  Add_Tab_Einwirkung(1, nullptr, "G", 1, 0, 0, 0, 0);
  Add_Tab_Einwirkung(2, nullptr, "Q", 2, 0, 0, 2, 0);
  Add_Tab_Einwirkung(3, nullptr, "W", 2, 0, 0, 2, 0);
  Init_Tab_Ordner(0);
  Init_Tab_Lastfaelle(5);
  for (int i = 1; i <= 5; ++i) Add_Tab_Lastfall(i, nullptr, "LF", (i - 1) % 3, 0);
  Init_Tab_Imperfektionen(1);
  Add_Tab_Imperfektion(7, nullptr, "I");
  Finish_Tab_Ordner();
  Load_Generierungsvorschrift(nullptr);
  Build_Faktor_Tabellen();
  Lkom_Gen& gen = Lkom_Generierung();
  Xnchw_Tabs().lastfaelle[3].rolle = 1;
  gen.gruppierung[1].wirkung = 1;
  gen.gruppierung[1].glieder.push_back({2, 3});
  Xnchw_Generierungsvorschrift* g = Save_Generierungsvorschrift(v, nullptr);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(v->n_generierungen, 1);
  ASSERT_EQ(g->n_eintraege, 9);
  const int arts[9] = {1, 1, 1, 2, 2, 2, 2, 2, 3};
  const int nummern[9] = {1, 2, 3, 1, 2, 3, 4, 5, 7};
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(g->eintraege[k].art, arts[k]) << k;
    EXPECT_EQ(g->eintraege[k].nummer, nummern[k]) << k;
  }
  EXPECT_EQ(g->eintraege[6].rolle, 1);
  EXPECT_EQ(g->eintraege[6].gruppe, 2);
  EXPECT_EQ(std::string(g->name), "Generierungsvorschrift 1      ");
  // Reloaded into tables without load case 5: its entry is skipped, the
  // grouping comes back in the window "... immer günstig".
  Init_Tab_Lastfaelle(5);
  for (int i = 1; i <= 4; ++i) Add_Tab_Lastfall(i, nullptr, "LF", 0, 0);
  Add_Tab_Lastfall(6, nullptr, "neu", 0, 0);
  Load_Generierungsvorschrift(g);
  EXPECT_EQ(Xnchw_Tabs().lastfaelle[3].rolle, 1);
  EXPECT_EQ(Xnchw_Tabs().lastfaelle[3].gruppe, 2);
  EXPECT_EQ(Xnchw_Tabs().lastfaelle[4].rolle, 3);
  EXPECT_EQ(Xnchw_Tabs().lastfaelle[4].gruppe, 0);
  EXPECT_EQ(gen.gruppierung[1].wirkung, 1);
  ASSERT_EQ(gen.gruppierung[1].glieder.size(), 1);
  EXPECT_EQ(gen.gruppierung[1].glieder[0].index, 3);
  ASSERT_EQ(gen.fenster[0].size(), 1);
  EXPECT_EQ(gen.fenster[0][0].art, 1) << "the grouping stands as one item";
  EXPECT_EQ(gen.fenster[0][0].index, 1);
  EXPECT_EQ(gen.fenster[2].size(), 5);  // four load cases and the imperfection
}

TEST_F(TreeCompareTest, UserFactorsAreWrittenActionsFirstAndReadBackEqual) {
  Xnchw_Nachweis* v = Nachweis(41);
  Init_Tab_Einwirkungen(2);
  Add_Tab_Einwirkung(1, nullptr, "G", 1, 0, 0, 0, 0);
  Add_Tab_Einwirkung(2, nullptr, "Q", 2, 0, 0, 2, 0);
  Init_Tab_Ordner(0);
  Init_Tab_Lastfaelle(4);
  for (int i = 1; i <= 4; ++i) Add_Tab_Lastfall(10 + i, nullptr, "LF", i % 2, 0);
  Init_Tab_Imperfektionen(0);
  Finish_Tab_Ordner();
  Charakteristisch(0.9);
  Lkom_Faktor_Tabellen().lastfaelle[2] = {13, 1, "", 0.7, 0.5, 1.4, 0.8};
  Xnchw_Generierungsvorschrift* g = Save_Generierungsvorschrift(v, nullptr);
  ASSERT_NE(g, nullptr);
  testing_files::ScratchDir dir;
  const std::string path = dir.File("f.txt");
  FILE* f = std::fopen(path.c_str(), "w+b");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(Write_Vorschrift_Faktoren(f, g), 1);
  std::rewind(f);
  char line[128];
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "4 2 2 1 0\n");
  int records = 0, first = 0;
  while (std::fgets(line, sizeof line, f)) {
    if (records++ == 0) std::sscanf(line, "%d", &first);
  }
  EXPECT_EQ(records, 6);
  EXPECT_EQ(first, 1);  // the action records come first
  std::rewind(f);
  Xnchw_Generierungsvorschrift back{};
  ASSERT_EQ(Read_Vorschrift_Faktoren(f, &back), 1);
  std::fclose(f);
  ASSERT_EQ(back.n_lf_faktoren, 4);
  ASSERT_EQ(back.n_einw_faktoren, 2);
  EXPECT_EQ(back.faktor_definition, 2);
  EXPECT_EQ(back.basis_oder_situation, 1);
  EXPECT_EQ(back.lf_faktoren[2].nummer, 13);
  EXPECT_DOUBLE_EQ(back.lf_faktoren[2].gamma_sup, 1.4);
  EXPECT_DOUBLE_EQ(back.einw_faktoren[1].gamma_inf, 0.9);
  delete[] back.lf_faktoren;
  delete[] back.einw_faktoren;
  delete[] back.imp_faktoren;
}

// The run section expands a stored standard rule into its collectives.
TEST_F(TreeCompareTest, TheRunSectionWritesTheCollectivesOfAStandardRule) {
  Xnchw_Nachweis* v = Nachweis(41);
  Xnchw_Generierungsvorschrift* g = Standardregel_G_Q(v);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->regel, 1);
  EXPECT_EQ(std::string(g->name), "Standardgenerierungsvorschrift");
  testing_files::ScratchDir dir;
  const std::string path = dir.File("run.txt");
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(Write_Nachweise_Run_Default(f, 1, 1), 1);
  std::fclose(f);
  const std::string text = testing_files::Read_All(path);
  const std::string expected =
      "    1 0 0 'Standardgenerierungsvorschrift' /\n"
      " 2 /\n"
      "    1 0 2 'Lastkollektiv Auto #1         ' /\n"
      "        1 1.000000 1.000000 /\n"
      "        2 1.000000 1.500000 /\n"
      "    2 0 2 'Lastkollektiv Auto #2         ' /\n"
      "        1 1.000000 1.350000 /\n"
      "        2 1.000000 1.500000 /\n";
  EXPECT_NE(text.find(expected), std::string::npos) << text;
  EXPECT_EQ(Lkom_Auto_Nachweis()->lkom_head, nullptr);
}

// The verification tree fetches a rule's collectives by position; the
// management's generation answers when no writer stands in for it.
TEST_F(TreeCompareTest, CollectivesOfARuleAreWrittenByItsPosition) {
  Xnchw_Nachweis* v = Nachweis(41);
  ASSERT_NE(Standardregel_G_Q(v), nullptr);
  testing_files::ScratchDir dir;
  const std::string path = dir.File("g.txt");
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Write_Gen_Lkoms_By_Index(0, 1, f), 0);
  EXPECT_EQ(Write_Gen_Lkoms_By_Index(1, 0, f), 0);
  EXPECT_EQ(Write_Gen_Lkoms_By_Index(-1, 0, f), 0);
  EXPECT_EQ(Write_Gen_Lkoms_By_Index(0, 0, nullptr), 0);
  EXPECT_EQ(Write_Gruppe_Lastkollektive_File(0, 0, f), 2);
  std::fclose(f);
  const std::string text = testing_files::Read_All(path);
  EXPECT_EQ(text.rfind(" 2 /\n    1 0 2 'Lastkollektiv Auto #1         ' /\n", 0), 0u) << text;
}

// Esc ends the management's own generation with the collectives found so
// far; a calculation's collectives are all written and the key stays for
// the calculation, which asks whether to stop.
TEST_F(TreeCompareTest, EscEndsTheSheetsGenerationButNotTheCollectivesOfACalculation) {
  Xnchw_Nachweis* v = Nachweis(41);
  Xnchw_Generierungsvorschrift* g = Standardregel_G_Q(v);
  ASSERT_NE(g, nullptr);
  Vuk_Post_Key(VUK_KEY_ESC);
  EXPECT_EQ(Expand_Generierungsvorschrift(g), 0) << "ended before the first collective";
  EXPECT_EQ(Lkom_Generierung().abgebrochen, 1);
  EXPECT_EQ(hitkey(), -1) << "the generation took the key";
  testing_files::ScratchDir dir;
  const std::string path = dir.File("g.txt");
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  Vuk_Post_Key(VUK_KEY_ESC);
  EXPECT_EQ(Write_Gruppe_Lastkollektive_File(0, 0, f), 2) << "all collectives, Esc or not";
  std::fclose(f);
  EXPECT_EQ(hitkey(), VUK_KEY_ESC) << "left for the calculation";
  EXPECT_EQ(getkey(), VUK_KEY_ESC);
  EXPECT_EQ(Lkom_Generierung().fuer_berechnung, 0) << "put back after the writer";
}

// 20 load cases of Q in one grouping: 2^20 = 1 048 576 cases, of which
// only the last, "all unfavourable", gives a collective (Eurocode, Q leads
// and has no favourable part).
void Zwanzig_Gleichwirkend() {
  Lastfaelle(20);
  Load_Generierungsvorschrift(nullptr);
  Lkom_Generierung().einst.gen_regel = 1;
  Build_Faktor_Tabellen();
  Set_Standard_Faktoren();
  for (int i = 0; i < 20; ++i) Lkom_Generierung().gruppierung[0].glieder.push_back({2, i});
}

// The count calls of a generation: (millions, n) each.
std::vector<std::pair<int, int>> g_gezaehlt;
void Zaehlen(int millionen, int n) { g_gezaehlt.emplace_back(millionen, n); }

std::vector<Px_Call> Texte(const std::string& text) {
  std::vector<Px_Call> out;
  for (const Px_Call& c : Px_Calls_Named("pxText"))
    if (c.text == text) out.push_back(c);
  return out;
}

// Bars are the empty bar's fill, 8 pixels high: (x, y, width) of each.
std::vector<std::vector<int>> Balken() {
  std::vector<std::vector<int>> out;
  for (const Px_Call& c : Px_Calls_Named("pxRect"))
    if (c.args.size() == 4 && c.args[3] - c.args[1] == 7 && c.colour != BLACK_CI)
      out.push_back({static_cast<int>(c.args[0]), static_cast<int>(c.args[1]),
                     static_cast<int>(c.args[2] - c.args[0])});
  return out;
}

// While the management shows its tree the generation draws its bar where
// the sheet asked (centred and framed without a place) and, per million
// cases, the count line there, which it takes away at the end; without
// the tree neither shows.
TEST_F(TreeCompareTest, TheManagementsTreeShowsTheBarAndTheMillionCountLine) {
  Nachweis(41);
  Zwanzig_Gleichwirkend();
  const std::string zeile = "1 Millionen Fälle untersucht / 0 Kollektive gefunden / abbrechen mit [Esc]";
  struct Fall {
    const char* name;
    int baum, x, y;
    std::vector<std::vector<int>> balken;
    size_t zeilen;
  };
  const Fall faelle[] = {
      {"management, sheet's place", 1, 60, 400, {{60, 400, 477}}, 2},
      {"management, no place", 1, 0, 0, {{NPIXEL_X / 2 - 100, NPIXEL_Y / 2 - 4, 200}}, 0},
      {"no management", 0, 60, 400, {}, 0},
  };
  for (const Fall& f : faelle) {
    Xnchw_Tree().aktiv = f.baum;
    Lkom_Generierung().status_x = f.x;
    Lkom_Generierung().status_y = f.y;
    Clear_Px_Calls();
    Do_Generate_Lkoms();
    EXPECT_EQ(N_Generated_Lkoms(), 1) << f.name;
    std::vector<std::vector<int>> balken = Balken();
    if (!balken.empty()) balken.resize(1);
    EXPECT_EQ(balken, f.balken) << f.name;
    const std::vector<Px_Call> texte = Texte(zeile);
    ASSERT_EQ(texte.size(), f.zeilen) << f.name;
    if (f.zeilen == 2) {
      EXPECT_EQ(texte[0].args, (std::vector<double>{60, 400, -1})) << f.name;
      EXPECT_EQ(texte[0].colour, BLACK_CI) << f.name;
      EXPECT_EQ(texte[1].colour, GetVUKColor(-1)) << "overdrawn at the end";
    }
  }
  Xnchw_Tree().aktiv = 0;
}

// A generation tells its count only once it has run its period, then
// once more at its end; a short one tells nothing.
TEST_F(TreeCompareTest, ALongGenerationTellsItsCountAndItsEnd) {
  Nachweis(41);
  Zwanzig_Gleichwirkend();
  Lkom_Generierung().zaehler = Zaehlen;
  Lkom_Generierung().zaehler_takt = 0.0;
  g_gezaehlt.clear();
  Do_Generate_Lkoms();
  ASSERT_EQ(g_gezaehlt.size(), 16u + 1 + 1) << "each 65 536 cases, the collective, the end";
  EXPECT_EQ(g_gezaehlt.front(), std::make_pair(0, 0));
  EXPECT_EQ(g_gezaehlt[15], std::make_pair(1, 0)) << "the last case, before its collective";
  EXPECT_EQ(g_gezaehlt.back(), std::make_pair(1, 1)) << "the total";
  for (size_t i = 1; i < g_gezaehlt.size(); ++i) EXPECT_LE(g_gezaehlt[i - 1], g_gezaehlt[i]) << i;

  Lkom_Generierung().zaehler_takt = 1e9;
  g_gezaehlt.clear();
  Do_Generate_Lkoms();
  EXPECT_EQ(N_Generated_Lkoms(), 1);
  EXPECT_TRUE(g_gezaehlt.empty()) << "not even its end";
}

}  // namespace treecompare_test
