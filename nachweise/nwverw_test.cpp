/*
 * Tests the forwarders against the tables, the option mapping and the written blocks, then the
 * management sheet as a scripted user works it. The sheet tests mostly share one order: fill the
 * tables, build the model, name the wanted numbers in a request, start the script, open the sheet.
 * The script must be started first because the call that opens the sheet returns only after the
 * sheet has ended. What is then checked is its answer, the request, the model or the recorded
 * drawing calls.
 */
#include "nachweise/nwverw.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "nachweise/testing/nw_testing.h"
#include "nachweise/nwtab.h"
#include "nachweise/nwdef.h"
#include "nachweise/nwextr.h"
#include "nachweise/nwgenvor.h"
#include "nachweise/nwpanel.h"
#include "nachweise/nwtree.h"
#include "nachweise/nwverwaltung.h"
#include "nachweise/treecompare.h"
#include "platform/vukmsg.h"
#include "platform/treeview.h"
#include "platform/vukstate.h"

namespace nwverw_test {

using testing_files::Written;

// A Begin call sets the room of its table, and an Add call answers 0 when it takes nothing. The
// third action and the second imperfection find no room; the third folder and the third load case
// would have room but name an action position that does not exist.
TEST(NwVerwaltungTest, TheForwardersFillTheManagementsTables) {
  Begin_Nw_Einwirkungen(2);
  EXPECT_EQ(Add_Nw_Einwirkung(1, nullptr, "Eigengewicht", 1, 0, 0, 0, 1), 1);
  EXPECT_EQ(Add_Nw_Einwirkung(2, nullptr, "Wind auf die lange Seite des Gebäudes", 2, 7, 0, 3, 1), 1);
  EXPECT_EQ(Add_Nw_Einwirkung(3, nullptr, "zu viel", 99, 0, 0, 4, 0), 0);
  Begin_Nw_Ordner(3);
  EXPECT_EQ(Add_Nw_Ordner(nullptr, "oben", 0, -1, 1, 0), 1);
  EXPECT_EQ(Add_Nw_Ordner(nullptr, "unten", 0, 0, 0, 1), 1);
  EXPECT_EQ(Add_Nw_Ordner(nullptr, "fremd", 5, -1, 1, 2), 0) << "action position outside";
  Begin_Nw_Lastfaelle(3);
  // A group of -2 means the folder at own position 1, which is "unten"; the positive 3 below is an
  // alternative group and is kept as it is.
  EXPECT_EQ(Add_Nw_Lastfall(1, nullptr, "g", 0, -2), 1);
  EXPECT_EQ(Add_Nw_Lastfall(2, nullptr, "w", 1, 3), 1);
  EXPECT_EQ(Add_Nw_Lastfall(3, nullptr, "x", 2, 0), 0);
  Begin_Nw_Imperfektionen(1);
  EXPECT_EQ(Add_Nw_Imperfektion(2, nullptr, "Vorkrümmung"), 1);
  EXPECT_EQ(Add_Nw_Imperfektion(3, nullptr, "mehr"), 0);
  EXPECT_EQ(End_Nw_Einwirk_Tables(), 1);

  const Xnchw_Tabellen& t = Xnchw_Tabs();
  ASSERT_EQ(t.n_einwirkungen, 2);
  EXPECT_EQ(t.n_veraenderliche, 1);
  // The number and its separator, "2: ", take 3 of the 30 characters and leave 27 for the name.
  EXPECT_STREQ(t.einwirkungen[1].text, "2: Wind auf die lange Seite de") << "cut to 30 characters";
  ASSERT_EQ(t.n_ordner, 2);
  EXPECT_EQ(t.ordner[1].eltern, &t.ordner[0]);
  EXPECT_EQ(t.ordner[1].alternative, 11) << "inside the first group";
  EXPECT_EQ(t.n_lastfaelle, 2);
  EXPECT_EQ(t.lastfaelle[0].ordner, &t.ordner[1]);
  EXPECT_EQ(t.lastfaelle[1].alternative, 3);
  ASSERT_EQ(t.n_imperfektionen, 1);
  EXPECT_STREQ(t.imperfektionen[0].text, "-2: Vorkrümmung");
}

// Packs three id-indexed values into four option positions and back. The radio pair of id 2 takes
// two positions, so the value of id 3 moves from index 2 to index 3 and returns to index 2 on
// unpacking.
TEST(NwVerwaltungTest, ParametersGoByTheOptionsOfTheType) {
  nw_testing::Definitionen d(nw_testing::Kleine_Definitionen());
  // Type 31: options 1 (id 1), 2 and 3 (radio pair, id 2), 4 (id 3).
  const int ints[3] = {7, 5, 3};
  int out[20];
  ASSERT_EQ(Pack_Nachweis_Params(31, ints, 3, out, 20), 4);
  EXPECT_EQ(out[0], 7);
  EXPECT_EQ(out[1], 5);
  EXPECT_EQ(out[2], 0) << "the second radio button of an id takes nothing";
  EXPECT_EQ(out[3], 3);
  // Not initialised, so the 0 expected at index 3 shows that unpacking also clears a place past
  // the last id.
  int back[10];
  Unpack_Nachweis_Params(4, 31, out, back, 10);
  EXPECT_EQ(back[0], 7);
  EXPECT_EQ(back[1], 5);
  EXPECT_EQ(back[2], 3);
  EXPECT_EQ(back[3], 0);
  // An unknown type clears the target and answers 0.
  EXPECT_EQ(Pack_Nachweis_Params(77, ints, 3, out, 20), 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(Xnchw_Optionen_To_Ids(77, ints, 3, back, 10), 0);
  EXPECT_EQ(back[0], 0);
}

// A null request is written as a complete block with -1 for the numbers. Both blocks are compared
// as whole texts, so a change of the format shows here.
TEST(NwVerwaltungTest, ArgsAndStateBlocks) {
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Write_Nw_Args_Block(f, nullptr), 1); }),
            "\nNACHWEISE-ARGS 0\n0\n-1 -1 -1 -1\n-1 -1 -1 -1\n");
  Nw_State state;
  ASSERT_EQ(Get_Nw_State(&state), 1);
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Write_Nw_State_Block(f, &state), 1); }),
            "\nNACHWEISE-STATE 0\n31\n3000 3000 2000 100\n0\n0 0 0 1 1\n0\n«nachweis.def»\n«nachweis.val»\n1\n"
            "«XNCHW_GLOBAL»\n-1\n«»\n");
}

// The management sheet over the small definitions; actions and load cases
// as the test sets them.
class NwSheetTest : public ::testing::Test {
 protected:
  // The reset comes first, so that state of an earlier test does not reach this one; the
  // definitions are loaded after it.
  void SetUp() override {
    Reset_All_State();
    ASSERT_EQ(Xnchw_Ensure_Definitions(), 1);
    Init_Prop_Sheets();
  }
  // Runs after a fatal failure too, so a script or a sheet left over by a broken test ends here.
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
    Reset_All_State();
  }
  static void Tabellen(int einwirkungen, int lastfaelle) {
    Begin_Nw_Einwirkungen(einwirkungen);
    for (int i = 0; i < einwirkungen; ++i) Add_Nw_Einwirkung(i + 1, nullptr, "Eigengewicht", 1, 0, 0, 0, 1);
    Begin_Nw_Ordner(0);
    Begin_Nw_Lastfaelle(lastfaelle);
    for (int i = 0; i < lastfaelle; ++i) Add_Nw_Lastfall(i + 1, nullptr, "g", 0, 0);
    Begin_Nw_Imperfektionen(0);
    End_Nw_Einwirk_Tables();
  }
  // Adds an active verification of type 31 to the model; with flags 0 it would count as
  // deactivated, which a later test uses. The name is padded with blanks to 50 characters.
  static Xnchw_Nachweis* Nachweis(int nummer) {
    Xnchw_Nachweis* v = Xnchw_New_Nachweis();
    v->typ = Xnchw_Find_Typ(31);
    v->nummer = nummer;
    v->flags = 1;
    v->tree_state = 2;
    std::snprintf(v->name, sizeof v->name, "%-50s", "Pfahl");
    return v;
  }
  // Made with the fixture object and so before SetUp, which needs the definitions, and released
  // after TearDown.
  nw_testing::Definitionen defs_{nw_testing::Kleine_Definitionen()};
};

// Actions are asked for before load cases: with neither, the box names Einwirkungen; with one
// action and no load case, Lastfälle. No script is started.
TEST_F(NwSheetTest, WithoutActionsOrLoadCasesTheSheetEndsAtOnce) {
  for (const auto& [einwirkungen, lastfaelle, was] :
       {std::tuple{0, 0, "Einwirkungen"}, std::tuple{1, 0, "Lastfälle"}}) {
    Tabellen(einwirkungen, lastfaelle);
    Nw_Editor_Request request = Default_Nw_Request();
    EXPECT_EQ(Edit_Nachweise_Verwaltung(&request), 0);
    EXPECT_EQ(Shown_Message_Boxes().back().lines,
              (std::vector<std::string>{"Es sind aktuell", "(noch) keine", was, "definiert!"}));
    // Behind it the panel's hint with its picture.
    bool spot = false, text = false;
    for (const Px_Call& c : Px_Calls()) {
      spot = spot || (c.op == "pxDrawTransparentDIB" && c.text == "infospot.bmp");
      text = text || c.text == "zunächst Einwirkungen und Lastfälle komplett";
    }
    EXPECT_TRUE(spot) << was;
    EXPECT_TRUE(text) << was;
    EXPECT_EQ(PS_Sheet_Count(), 0);
  }
}

// With no verification in the model the general settings come up by themselves. Cancelling them
// does not end the management sheet; it shows the hint, and confirming with nothing selected hands
// back -1 for the numbers.
TEST_F(NwSheetTest, AnEmptyComponentGetsTheSettingsFirstAndTheHint) {
  Tabellen(1, 1);
  Nw_Editor_Request request = Default_Nw_Request();
  Start_Script("sheet \"Allgemeine Nachweiseinstellungen\"\nclick \"abbrechen\"\n"
               "sheet \"Verwaltung der Nachweise\"\nexpect text \"neuen Nachweis zu erzeugen.\"\n"
               "click #11\n",
               "empty");
  EXPECT_EQ(Edit_Nachweise_Verwaltung(&request), 1);
  Finish_Script();
  EXPECT_EQ(request.ids[0], -1);
  EXPECT_EQ(request.ids[2], -1);
  EXPECT_EQ(PS_Sheet_Count(), 0);
  EXPECT_EQ(Xnchw_Tree().aktiv, 0);
}

TEST_F(NwSheetTest, NumbersAndNamesAreStoredCancelKeepsTheRequest) {
  Tabellen(1, 1);
  Xnchw_Nachweis* v = Nachweis(3);
  Nw_Editor_Request request = Default_Nw_Request();
  request.ids[0] = 3;
  // Field 13 holds the number and field 15 the name; both go into the model while the sheet is
  // open, so ESC leaves them changed there and spares only the request.
  Start_Script("expect value #13 3\nset #13 0\nset #15 \"Pfahl 'oben'\"\nkey ESC\n", "edit, cancel");
  EXPECT_EQ(Edit_Nachweise_Verwaltung(&request), 0);
  Finish_Script();
  EXPECT_EQ(v->nummer, 1) << "0 is stored as 1";
  EXPECT_EQ(std::string(v->name).substr(0, 12), "Pfahl `oben`");
  EXPECT_EQ(request.ids[0], 3) << "a cancelled sheet leaves the request alone";

  // The close box cancels too; "Ende Nachweise" hands back the numbers.
  request.ids[0] = 1;
  // The request names 1, since the part above renumbered the verification from 3.
  Start_Script("click \"schließen\"\n", "close box");
  EXPECT_EQ(Edit_Nachweise_Verwaltung(&request), 0);
  Finish_Script();
  Start_Script("set #13 4\nclick #11\n", "end");
  EXPECT_EQ(Edit_Nachweise_Verwaltung(&request), 1);
  Finish_Script();
  EXPECT_EQ(request.ids[0], 4);
  EXPECT_EQ(request.ids[1], -1);
}

// The new number is the highest plus one: with 1, 3 and 7 the copy of 3 becomes 8, not 4 and not
// the free 2. The copy goes to the end of the list.
TEST_F(NwSheetTest, DuplicatingACollectiveTakesTheNextNumber) {
  Tabellen(1, 1);
  Xnchw_Nachweis* v = Nachweis(3);
  for (int n : {1, 3, 7}) {
    Xnchw_Lastkollektiv* lk = Xnchw_New_Lastkollektiv(v);
    // Xnchw_New_Lastkollektiv does not raise the count, so the caller does; otherwise the 4
    // expected below would not come out.
    ++v->n_lastkollektive;
    lk->nummer = n;
    lk->regel = 2;
    std::snprintf(lk->name, sizeof lk->name, "LK %d", n);
    lk->eintraege = new Xnchw_Lkom_Eintrag[1]{{1, 1, 1.35, 1.0, 1.35}};
    lk->n_eintraege = 1;
  }
  Nw_Editor_Request request = Default_Nw_Request();
  request.ids[0] = 3;
  request.ids[2] = 3;
  // "Lastkollektiv duplizieren", the hint of the picture button.
  Start_Script("click \"Lastkollektiv duplizieren\"\nclick #11\n", "duplicate");
  EXPECT_EQ(Edit_Nachweise_Verwaltung(&request), 1);
  Finish_Script();
  ASSERT_EQ(v->n_lastkollektive, 4);
  const Xnchw_Lastkollektiv* neu = v->lkom_tail;
  EXPECT_EQ(neu->nummer, 8);
  // The name is made anew from the number and padded with blanks; rule and entries come from the
  // source.
  EXPECT_EQ(std::string(neu->name), "Lastkollektiv 8               ");
  EXPECT_EQ(neu->regel, 2);
  ASSERT_EQ(neu->n_eintraege, 1);
  EXPECT_DOUBLE_EQ(neu->eintraege[0].faktor_1, 1.35);
  EXPECT_EQ(request.ids[0], 3);
  EXPECT_EQ(request.ids[2], 8) << "the copy is the current collective";
}

// The top buttons "Lastkollektive generieren" and "aktuellen Zustand
// überprüfen" and the collective panel's overview open their sheets.
TEST_F(NwSheetTest, TheGenerationStateCheckAndOverviewSheetsOpenFromTheSheet) {
  Tabellen(1, 1);
  Xnchw_Nachweis* v = Nachweis(3);
  v->flags = 0;
  Xnchw_Lastkollektiv* lk = Xnchw_New_Lastkollektiv(v);
  ++v->n_lastkollektive;
  lk->nummer = 1;
  Nw_Editor_Request request = Default_Nw_Request();
  request.ids[0] = 3;
  request.ids[2] = 1;
  Start_Script("click #7\nsheet \"Überpüfung des aktuellen Zustandes\"\n"
               "expect text \"Der Nachweis 3 ist deaktiviert.\"\nkey ESC\n"
               "mouse sheet 645 241 click\nsheet \"Übersicht über alle Lastkollektive zum Nachweis: Pfahl\"\nkey ESC\n"
               "click #5\nsheet \"Generierung von Lastkollektiven\"\nclick \"abbrechen\"\n"
               "sheet \"Verwaltung der Nachweise\"\nclick #11\n",
               "sheets");
  EXPECT_EQ(Edit_Nachweise_Verwaltung(&request), 1);
  Finish_Script();
  EXPECT_EQ(v->n_lastkollektive, 1);
}

// A generation started from the management's sheet shows its bar, 477
// pixels wide, in the generation sheet (20 right of its edge, 385 below its
// top) and fills it as the collectives come; 2^12 cases pass the search
// limit of 3000.
TEST_F(NwSheetTest, TheGenerationStartedInTheSheetShowsItsBarThere) {
  Begin_Nw_Einwirkungen(1);
  Add_Nw_Einwirkung(1, nullptr, "Verkehr", 2, 0, 0, 2, 1);
  Begin_Nw_Ordner(0);
  Begin_Nw_Lastfaelle(12);
  // Each of the 12 load cases can be in or out, which gives 4096 combinations, more than the 3000
  // at which the search stops and asks.
  for (int i = 0; i < 12; ++i) Add_Nw_Lastfall(i + 1, nullptr, "q", 0, 0);
  Begin_Nw_Imperfektionen(0);
  End_Nw_Einwirk_Tables();
  Nachweis(3);
  Nw_Editor_Request request = Default_Nw_Request();
  request.ids[0] = 3;
  Start_Script("click #5\nsheet \"Generierung von Lastkollektiven\"\nclick #2\n"
               "sheet \"Übernahmemodus\"\nexpect text \"über 3000 Lastkollektive.\"\nclick \"abbrechen\"\n"
               "sheet \"Generierung von Lastkollektiven\"\nclick \"abbrechen\"\n"
               "sheet \"Verwaltung der Nachweise\"\nclick #11\n",
               "generation");
  Clear_Px_Calls();
  EXPECT_EQ(Edit_Nachweise_Verwaltung(&request), 1);
  Finish_Script();
  const Lkom_Gen& gen = Lkom_Generierung();
  EXPECT_EQ(gen.status_x, 0) << "the place is the sheet's only while it generates";
  // The empty bar, 8 pixels high; the filling ends in a black line, last
  // at the full width (past the limit).
  std::vector<std::vector<double>> leer, ende;
  // A rectangle 8 pixels high has edges 7 apart. Exactly one may match, or another rectangle could
  // be taken for the bar.
  for (const Px_Call& c : Px_Calls_Named("pxRect"))
    if (c.args.size() == 4 && c.args[3] - c.args[1] == 7) leer.push_back(c.args);
  ASSERT_EQ(leer.size(), 1u);
  const double x = leer[0][0], y = leer[0][1];
  EXPECT_EQ(leer[0][2] - x, 477);
  // End lines of the filling are vertical, start at the bar's top and are as high as the bar; x
  // alone moves on with the progress.
  for (const Px_Call& c : Px_Calls_Named("pxLine"))
    if (c.args.size() == 4 && c.args[0] == c.args[2] && c.args[1] == y && c.args[3] == y + 7) ende.push_back(c.args);
  ASSERT_GE(ende.size(), 2u) << "filled step by step";
  EXPECT_EQ(ende.back()[0], x + 477);
  EXPECT_EQ(Xnchw_Tree().aktiv, 0) << "the sheet is closed";
}

// A verification with a standard and a user's extreme rule, a collective
// and a generation rule, the sheet confirmed without a change: the block
// written afterwards is the one written before, byte for byte.
TEST_F(NwSheetTest, ConfirmedWithoutAChangeTheBlockStaysAsItWas) {
  Begin_Nw_Einwirkungen(2);
  Add_Nw_Einwirkung(1, nullptr, "Eigengewicht", 1, 0, 0, 0, 1);
  Add_Nw_Einwirkung(2, nullptr, "Verkehr", 2, 0, 0, 2, 1);
  Begin_Nw_Ordner(0);
  Begin_Nw_Lastfaelle(2);
  Add_Nw_Lastfall(1, nullptr, "g", 0, 0);
  Add_Nw_Lastfall(2, nullptr, "q", 1, 0);
  Begin_Nw_Imperfektionen(0);
  End_Nw_Einwirk_Tables();
  Xnchw_Nachweis* v = Nachweis(3);
  Xnchw_Extremierung* standard = Xnchw_New_Extremierung(v);
  std::snprintf(standard->name, sizeof standard->name, "%-30s", "Standardkombination");
  standard->nummer = 1;
  standard->art = 1;
  int count = 0;
  // The builder returns the entries and writes their number and four settings through pointers, so
  // the count goes into the rule after the call.
  standard->eintraege = Build_Standard_Extremierung(v, &count, &standard->regel, &standard->basis, &standard->klasse,
                                                    &standard->kombination);
  standard->n_eintraege = count;
  standard->regel_std = standard->regel;
  standard->basis_std = standard->basis;
  standard->klasse_std = standard->klasse;
  standard->kombination_std = standard->kombination;
  Xnchw_Extremierung* eigen = Xnchw_New_Extremierung(v);
  std::snprintf(eigen->name, sizeof eigen->name, "%-30s", "eigene");
  eigen->nummer = 2;
  eigen->art = 2;
  eigen->regel = eigen->regel_std = 1;
  eigen->klasse = eigen->klasse_std = 1;
  eigen->kombination = eigen->kombination_std = 1;
  eigen->eintraege = new Xnchw_Extr_Eintrag[1]{{2, {0.7, 0.5, 1.4, 0.1}}};
  eigen->n_eintraege = 1;
  v->n_extremierungen = 2;
  Xnchw_Lastkollektiv* lk = Xnchw_New_Lastkollektiv(v);
  std::snprintf(lk->name, sizeof lk->name, "%-30s", "LK 1");
  lk->nummer = 1;
  lk->regel = lk->regel_std = 1;
  lk->klasse = lk->klasse_std = 1;
  // In both entries the last factor is the product of the two before it: 1.0 by 1.35 and 1.0 by
  // 1.5.
  lk->eintraege = new Xnchw_Lkom_Eintrag[2]{{1, 0, 1.0, 1.35, 1.35}, {2, 0, 1.0, 1.5, 1.5}};
  lk->n_eintraege = 2;
  v->n_lastkollektive = 1;
  Xnchw_Generierungsvorschrift* g = Create_Standard_Generierungsvorschrift(v);
  ASSERT_NE(g, nullptr);
  ++v->n_generierungen;
  Expand_Generierungsvorschrift(g);
  Save_Generierungsvorschrift(v, g);
  Select_Generation_Nachweis();
  // Makes sure that the rule has found collectives, so that the blocks compared below do not
  // merely contain an empty rule.
  ASSERT_GT(g->n_gefunden, 0);
  const std::string before = Written([](FILE* f) { Write_Nachweise_2003(f); });
  Nw_Editor_Request request = Default_Nw_Request();
  request.ids[0] = 3;
  Start_Script("sheet \"Verwaltung der Nachweise\"\nclick #11\n", "confirm");
  EXPECT_EQ(Edit_Nachweise_Verwaltung(&request), 1);
  Finish_Script();
  EXPECT_EQ(Written([](FILE* f) { Write_Nachweise_2003(f); }), before);
}

TEST_F(NwSheetTest, AtMostFourExtraButtonsCallTheirActions) {
  // Static because the button takes a plain function pointer, to which a lambda with a capture
  // does not convert; set to 0 again for a repeated run.
  static int gerufen = 0;
  gerufen = 0;
  for (int i = 0; i < 5; ++i) Add_Nw_Extra_Button("dtlnchwb.bmp", "Kontrollpunkte\nbearbeiten", [] { ++gerufen; });
  EXPECT_EQ(Count_Nw_Extra_Buttons(), 4);
  Tabellen(1, 1);
  Nachweis(1);
  Start_Script("click #50\nexpect sheets 1\nkey ESC\n", "extra");
  EXPECT_EQ(Edit_Nachweise_Sheet(nullptr), 0);
  Finish_Script();
  EXPECT_EQ(gerufen, 1);
}

// Every kind of item is drawn with its own picture in its own colour set:
// the fill at the picture's centre is light green for a verification, blue
// for an extreme rule, red for a collective, yellow for a generation rule.
TEST_F(NwSheetTest, TreeItemsShowThePictureColourOfTheirKind) {
  // The colours are read by an extra button's action, because the tree is on the screen only while
  // the sheet is open. Static for the same reason as the counter in the test above.
  static std::vector<std::pair<std::string, int>> gesehen;
  gesehen.clear();
  Add_Nw_Extra_Button("dtlnchwb.bmp", "Farben", [] {
    for (const TreeView_Row& r : TreeView_Rows()) gesehen.emplace_back(r.text, Vuk_Screen_Pixel(r.text_x - 10, r.centre_y));
  });
  Tabellen(1, 1);
  Xnchw_Nachweis* v = Nachweis(3);
  // The three items under the verification get no number here, so their labels start with 0.
  std::snprintf(Xnchw_New_Extremierung(v)->name, 31, "%s", "Standard");
  ++v->n_extremierungen;
  std::snprintf(Xnchw_New_Lastkollektiv(v)->name, 31, "%s", "LK");
  ++v->n_lastkollektive;
  std::snprintf(Xnchw_New_Generierungsvorschrift(v)->name, 31, "%s", "Regel");
  ++v->n_generierungen;
  Nw_Editor_Request request = Default_Nw_Request();
  request.ids[0] = 3;
  Start_Script("click \"Farben\"\nkey ESC\n", "looks");
  Edit_Nachweise_Verwaltung(&request);
  Finish_Script();
  // The expected colours go through the nearest palette entry as the colour sets do, since an
  // exact RGB value need not exist in the palette.
  auto farbe = [](int r, int g, int b) { return Vuk_Colour_Rgb(Nearest_Color_Index(r, g, b)); };
  const std::vector<std::pair<std::string, int>> erwartet{{"Nachweise", farbe(0x80, 0xE0, 0x80)},
                                                          {"3: Pfahl", farbe(0x80, 0xE0, 0x80)},
                                                          {"0: Standard", farbe(0, 0, 0xC0)},
                                                          {"0: LK", farbe(0xFF, 0, 0)},
                                                          {"0: Regel", farbe(0xFF, 0xFF, 0)}};
  EXPECT_EQ(gesehen, erwartet);
  EXPECT_EQ(Xnchw_Farben(0)[3], -1) << "the fourth colour of the first set is none";
}

}  // namespace nwverw_test
