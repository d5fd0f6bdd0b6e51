/*
 * Checks the state block, the factor file, the limit warning, the renumbering and the release, in
 * large part against literal text. The first tests use the module's setters and scratch files; the
 * fixture's tests build verifications on a small set of definitions. All of them work on global
 * module state, so what one step sets or shows is still there for the next step of the same test,
 * and the message box counts below build on that.
 */
#include "nachweise/nwstate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "nachweise/nwdef.h"
#include "nachweise/nwmodel.h"
#include "nachweise/testing/nw_testing.h"
#include "nachweise/treecompare.h"
#include "nachweise/xnchw.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace nwstate_test {

using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Written;

TEST(NwStateTest, TheBlockCarriesEverySwitchAndReadsBack) {
  Set_Xnchw_Flags(0x2d);
  Set_Lkom_Limits(500, 400, 300, 50);
  Set_Lkom_Defaults(1, 0, 1, 0, 1);
  Set_Xnchw_Auto_Generierung(0x10000);
  Set_Nachweis_Def_Datei("MORA.def");
  Set_Xnchw_Extr_Ausgeben(0);
  Set_Xnchw_Help_Key("HILFE");
  Set_Xnchw_Lkom_Limit(2000, "MORA");
  // Any non-null address will do, since the block shows a set editor as 1.
  Xnchw_Set_Anmerkung_Editor(&Xnchw());
  Xnchw_State s;
  ASSERT_EQ(Get_Nachweise_State(&s), 1);
  const std::string block = Written([&](FILE* f) { EXPECT_EQ(Write_Nachweise_State(f, &s), 1); });
  // The flags 0x2d appear as 45 and 0x10000 as 65536; the second file name was not set above, so
  // nachweis.val is what the module already had.
  EXPECT_EQ(block,
            "\nNACHWEISE-STATE 0\n45\n500 400 300 50\n1\n1 0 1 0 1\n65536\n«MORA.def»\n«nachweis.val»\n0\n«HILFE»\n"
            "2000\n«MORA»\n");

  // The editor's side: read behind leading text, set the module from it.
  Reset_All_State();
  testing_files::ScratchDir dir;
  // The line in front also starts with NACHWEISE- but is another keyword, so the reader has to get
  // past it to find its block.
  testing_files::Write_All(dir.File("x.tmp"), "NACHWEISE-2003 5\n" + block);
  FILE* f = std::fopen(dir.File("x.tmp").c_str(), "r");
  ASSERT_NE(f, nullptr);
  Xnchw_State back{};
  ASSERT_NE(Read_Nachweise_State(f, &back), 0);
  std::fclose(f);
  ASSERT_EQ(Set_Nachweise_State(&back), 1);
  Xnchw_State again;
  Get_Nachweise_State(&again);
  // The module was reset before the reading, so an equal block means that the values set at the
  // top came back through the file.
  EXPECT_EQ(Written([&](FILE* g) { Write_Nachweise_State(g, &again); }), block);

  // Texts are cut to the module's fields: 32, 49 and 43 characters.
  std::snprintf(back.def_file, sizeof back.def_file, "%s", std::string(100, 'd').c_str());
  // help_key has 50 places, so 49 characters and the terminating zero just fit and arrive uncut,
  // while the program name of the same length is cut to 43.
  std::snprintf(back.help_key, sizeof back.help_key, "%s", std::string(49, 'h').c_str());
  std::snprintf(back.program_name, sizeof back.program_name, "%s", std::string(49, 'p').c_str());
  Set_Nachweise_State(&back);
  EXPECT_EQ(std::string(Nachweis_Def_Datei()), std::string(32, 'd'));
  EXPECT_EQ(std::string(Xnchw_Switches_State()->help_key), std::string(49, 'h'));
  EXPECT_EQ(std::string(Xnchw_Switches_State()->program_name), std::string(43, 'p'));

  EXPECT_EQ(Get_Nachweise_State(nullptr), 0);
  EXPECT_EQ(Set_Nachweise_State(nullptr), 0);
  EXPECT_EQ(Write_Nachweise_State(nullptr, &s), 0);
}

TEST(NwStateTest, AMissingKeywordOrNumberFailsTheReading) {
  ScratchDir dir;
  // The cases fail at three points: at the keyword, at the fourth limit, and at the program name,
  // which the otherwise complete third block lacks.
  const char* cases[] = {
      "NACHWEISE-ARGS 0\n0\n",
      "NACHWEISE-STATE 0\n31\n3000 3000 2000\n",
      "NACHWEISE-STATE 0\n31\n3000 3000 2000 100\n0\n0 0 0 1 1\n0\n«a»\n«b»\n1\n«c»\n-1\n",
  };
  for (const char* text : cases) {
    testing_files::Write_All(dir.File("s.tmp"), text);
    FILE* f = std::fopen(dir.File("s.tmp").c_str(), "r");
    ASSERT_NE(f, nullptr);
    Xnchw_State s{};
    EXPECT_EQ(Read_Nachweise_State(f, &s), 0) << text;
    std::fclose(f);
  }
}

// The factor file of the run: "V2" and the eight DIN 1045-1 factors of the
// settings (γc, γs of the basic, accidental, fatigue and earthquake cases).
TEST(NwStateTest, TheRunsFactorFileTakesTheWholeIdentifier) {
  ScratchDir dir;
  const std::string id = dir.path() + "/Pfahl12";
  EXPECT_EQ(Write_Bop_Faktoren(id.c_str()), 1);
  EXPECT_EQ(Read_All(id + "_BOP.EIN"), "V2\n 1.50  1.15  1.30  1.00  1.50  1.15  1.50  1.15\n");
  Xnchw_Settings().gamma_c_grund = 1.6;
  EXPECT_EQ(Write_Bop_Faktoren(id.c_str()), 1);
  EXPECT_EQ(Read_All(id + "_BOP.EIN"), "V2\n 1.60  1.15  1.30  1.00  1.50  1.15  1.50  1.15\n");
  // Not asked for: nothing written, a file of the user's stays.
  Set_Xnchw_Flags(0x2b);
  testing_files::Write_All(id + "_BOP.EIN", "V2 1.4\n");
  // 0x2b lacks the bit 0x4, so the function leaves before it removes anything.
  EXPECT_EQ(Write_Bop_Faktoren(id.c_str()), -1);
  EXPECT_EQ(Read_All(id + "_BOP.EIN"), "V2 1.4\n");
  Set_Xnchw_Flags(0x4);
  EXPECT_EQ(Write_Bop_Faktoren((dir.path() + "/fehlt/Pfahl12").c_str()), 0);
  EXPECT_EQ(Write_Bop_Faktoren(nullptr), 0);
  // 300 characters and the 8 of _BOP.EIN make 308, more than the name buffer holds, so no file is
  // removed or opened.
  EXPECT_EQ(Write_Bop_Faktoren(std::string(300, 'x').c_str()), 0) << "name over 260 characters";
}

// d_ is built with the fixture and so before SetUp, which resets the state and then loads the
// definitions that Xnchw_Find_Typ searches. TearDown resets again so that no verification is left
// for the next test.
class NwStateModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    ASSERT_EQ(Xnchw_Ensure_Definitions(), 1);
  }
  void TearDown() override { Reset_All_State(); }
  Xnchw_Nachweis* Nachweis(int kennung, int collectives) {
    Xnchw_Nachweis* v = Xnchw_New_Nachweis();
    v->typ = Xnchw_Find_Typ(kennung);
    v->flags = 1;
    for (int i = 0; i < collectives; ++i) Xnchw_New_Lastkollektiv(v);
    // The count is set directly, because Check_Lkom_Limit adds up this field and does not walk the
    // list of collectives.
    v->n_lastkollektive = collectives;
    return v;
  }
  nw_testing::Definitionen d_{nw_testing::Kleine_Definitionen()};
};

TEST_F(NwStateModelTest, TheLimitWarningCountsOneMorePerVerification) {
  Set_Xnchw_Lkom_Limit(10, "MORA");
  Check_Lkom_Limit();
  EXPECT_TRUE(Shown_Message_Boxes().empty()) << "no verifications";
  Nachweis(31, 4);
  Xnchw_Nachweis* second = Nachweis(31, 5);
  Check_Lkom_Limit();
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  const Shown_Message_Box& box = Shown_Message_Boxes()[0];
  EXPECT_EQ(box.title, "Warnung");
  EXPECT_EQ(box.symbol, 2);
  EXPECT_EQ(box.lines, (std::vector<std::string>{
                           "Das Programm MORA beschränkt die mögliche Anzahl der Lastkollektive",
                           "auf insgesamt 10. Es sind aktuell 11 Lastkollektive definiert.",
                           "Bitte reduzieren Sie die Anzahl der Lastkollektive, um einen",
                           "konfliktfreien nachfolgenden Rechenlauf zu gewährleisten."}));
  Set_Xnchw_Lkom_Limit(11, "MORA");
  Check_Lkom_Limit();
  EXPECT_EQ(Shown_Message_Boxes().size(), 1u) << "exactly the limit is accepted";
  Set_Xnchw_Lkom_Limit(-1, "MORA");
  Check_Lkom_Limit();
  EXPECT_EQ(Shown_Message_Boxes().size(), 1u) << "no limit";
  // A rule that found more than the search limit stores the count negated;
  // it still counts.
  Set_Xnchw_Lkom_Limit(3000, "MORA");
  Xnchw_Generierungsvorschrift* g = Xnchw_New_Generierungsvorschrift(second);
  ++second->n_generierungen;
  g->n_gefunden = -3001;
  // -3001 counts as 3001, and with the 4 + 1 + 5 + 1 = 11 from before that makes 3012, over the
  // limit of 3000.
  Check_Lkom_Limit();
  ASSERT_EQ(Shown_Message_Boxes().size(), 2u);
  EXPECT_EQ(Shown_Message_Boxes()[1].lines[1], "auf insgesamt 3000. Es sind aktuell 3012 Lastkollektive definiert.");
}

TEST_F(NwStateModelTest, ObjectsRenumberedWithoutCollisionsAndCountsOfAKind) {
  // Objects 1 and 2 of kind 7 change places.
  Xnchw_Nachweis* v = Nachweis(31, 0);
  v->objekt_modus[0] = 2;
  v->objekt_liste[0] = new int[4]{3, 1, 2, 5};
  Xnchw_Nachweis* all = Nachweis(31, 0);
  all->objekt_modus[0] = 0;
  all->objekt_liste[0] = new int[2]{1, 1};
  // The first call leaves -2, 2, 5 and the second -2, -1, 5, because the negative entry no longer
  // matches 2. The third call turns the signs back and takes no notice of the two zeros.
  Renumber_Nachweis_Objekte(1, 2, 0, 7);
  Renumber_Nachweis_Objekte(2, 1, 0, 7);
  Renumber_Nachweis_Objekte(0, 0, 1, 7);
  EXPECT_EQ(std::vector<int>(v->objekt_liste[0], v->objekt_liste[0] + 4), (std::vector<int>{3, 2, 1, 5}));
  EXPECT_EQ(all->objekt_liste[0][1], 1) << "not a selection";
  Renumber_Nachweis_Objekte(5, 6, 0, 8);
  EXPECT_EQ(v->objekt_liste[0][3], 5) << "another kind";
  // No restoring pass follows, so the new number still carries its mark and reads -6.
  Renumber_Nachweis_Objekte(5, 6, 0, -1);
  EXPECT_EQ(v->objekt_liste[0][3], -6) << "every kind";

  Nachweis(41, 0)->flags = 0;
  Nachweis(41, 0);
  EXPECT_EQ(Count_Nachweise_Of_Kind(41), 1) << "the inactive one is not counted";
  EXPECT_EQ(Count_Nachweise_Of_Kind(31), 2);
}

TEST_F(NwStateModelTest, ReleaseFreesVerificationsAndDefinitionsButKeepsTheSettings) {
  Nachweis(31, 2);
  Xnchw_Settings().auto_extr = 5;
  Free_Nachweis_Verwaltung();
  EXPECT_EQ(Xnchw().head, nullptr);
  EXPECT_EQ(Xnchw().typen_head, nullptr);
  EXPECT_EQ(Xnchw().typen_anzahl, 0);
  EXPECT_EQ(Xnchw().typen_geladen, 0);
  EXPECT_EQ(Xnchw_Settings().auto_extr, 5);
  // The type list was just seen empty, so finding type 41 afterwards shows that the definitions
  // were really loaded a second time.
  ASSERT_EQ(Xnchw_Ensure_Definitions(), 1) << "loaded again on the next use";
  EXPECT_NE(Xnchw_Find_Typ(41), nullptr);
}

}  // namespace nwstate_test
