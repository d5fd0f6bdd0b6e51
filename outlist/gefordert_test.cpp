/*
 * Checks the chapter's exact text against verifications, rules and collectives built by hand in
 * the management's model. The fixture resets the global state around each test and offers helpers
 * that make kinds, verifications, collectives and load case tables. Most tests print the whole
 * chapter through Chapter; those on the factor tables call Write_Lastkollektiv_Faktoren directly.
 * The last groups load small definition texts instead, because the standard generation rule is to
 * be created and expanded for real kinds.
 */
#include "outlist/gefordert.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "nachweise/nwdef.h"
#include "nachweise/nwgenvor.h"
#include "nachweise/nwmodel.h"
#include "nachweise/nwtab.h"
#include "nachweise/testing/nw_testing.h"
#include "nachweise/treecompare.h"
#include "nachweise/xnchw.h"
#include "outlist/olisel.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "resview/outkeys.h"
#include "resview/testing/outsel_testing.h"

namespace gefordert_test {

using testing_files::Count;
using testing_files::Has;
using testing_files::Written;

// Runs with whatever switches are set at the moment, so a test changes the flags first and then
// asks for the text again.
std::string Chapter() {
  return Written([](FILE* f) { Write_Geforderte_Nachweise(f); });
}

class RequiredVerificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The switches, the model and the selection are global; without the reset a test would depend
    // on the one that ran before it.
    Reset_All_State();
    resview_testing::Load_Shipped_Output_Selection();
  }
  void TearDown() override {
    // The verifications point to kinds held in typen_, so they are released here, while the
    // fixture and its kinds still exist.
    Xnchw_Free_Modul();
    Unload_Output_Selection();
    Reset_All_State();
  }
  // A type of the test's own, kept for the whole test.
  Xnchw_Nachweistyp* Typ(int kennung, int rechenart = 1) {
    // The verification keeps a pointer to the element, so the container must not move it when
    // further kinds are added.
    Xnchw_Nachweistyp& t = typen_.emplace_back();
    t.kennung = kennung;
    t.rechenart = rechenart;
    // The blanks around the name are deliberate: the chapter is expected to print "Art 32"
    // trimmed.
    std::snprintf(t.bezeichnung, sizeof t.bezeichnung, "  Art %d  ", kennung);
    std::snprintf(t.beschreibung, sizeof t.beschreibung, "Beschreibung %d", kennung);
    return &t;
  }
  // Makes an active verification, since bit 1 of the flags is what the chapter looks at; tests
  // that need an inactive one clear it afterwards.
  Xnchw_Nachweis* Nachweis(int kennung, int nummer, const char* name, int rechenart = 1) {
    Xnchw_Nachweis* v = Xnchw_New_Nachweis();
    v->typ = Typ(kennung, rechenart);
    v->nummer = nummer;
    v->flags = 1;
    std::snprintf(v->name, sizeof v->name, "%s", name);
    return v;
  }
  // Takes the entries as pairs of load case and factor. A negative first number stands for an
  // imperfection.
  Xnchw_Lastkollektiv* Kollektiv(Xnchw_Nachweis* v, int nummer, const char* name,
                                 std::initializer_list<std::pair<int, double>> entries) {
    Xnchw_Lastkollektiv* lk = Xnchw_New_Lastkollektiv(v);
    lk->nummer = nummer;
    std::snprintf(lk->name, sizeof lk->name, "%s", name);
    // Count and array have to agree, because the writers loop up to n_eintraege.
    lk->n_eintraege = static_cast<int>(entries.size());
    lk->eintraege = new Xnchw_Lkom_Eintrag[entries.size()]{};
    int i = 0;
    for (const auto& [lastfall, faktor] : entries) lk->eintraege[i++] = {lastfall, 0, 1.0, faktor, faktor};
    // The creating call links the collective to the verification, while the counter is kept up by
    // the helper.
    ++v->n_lastkollektive;
    return lk;
  }
  // Load cases 1..n of a permanent action, no imperfections.
  void Lastfaelle(int n, int imperfektionen = 0) {
    Init_Tab_Einwirkungen(1);
    Add_Tab_Einwirkung(1, nullptr, "G", 1, 0, 0, 0, 0);
    Init_Tab_Ordner(0);
    Init_Tab_Lastfaelle(n);
    for (int i = 1; i <= n; ++i) Add_Tab_Lastfall(i, nullptr, "LF", 0, 0);
    Init_Tab_Imperfektionen(imperfektionen);
    // Imperfection numbers start at 4, so the first one shows up in a table as -4.
    for (int i = 1; i <= imperfektionen; ++i) Add_Tab_Imperfektion(3 + i, nullptr, "Imp");
    Finish_Tab_Ordner();
  }
  // A deque keeps its elements in place when it grows at the end; with a vector, the typ pointers
  // of earlier verifications could dangle.
  std::deque<Xnchw_Nachweistyp> typen_;
};

// Goes through both early returns: first an empty list, then a verification with only the
// explanations switched on. The last step shows that the heading comes first and is followed
// directly by the first table.
TEST_F(RequiredVerificationsTest, NothingWithoutVerificationsOrSwitches) {
  EXPECT_EQ(Chapter(), "");
  Nachweis(32, 1, "Riss");
  Set_Nachweis_Output_Flags(0, 0, 0, 1);
  EXPECT_EQ(Chapter(), "");
  Set_Nachweis_Output_Flags(1, 1, 0, 0);
  // Searching backwards from position 0 can only match at the start, so this is a test for a
  // prefix.
  EXPECT_EQ(Chapter().rfind("\n#CONTENTS\n Beschreibung der geforderten Nachweise\n#SHOWTABLE\n", 0), 0u);
}

// Uses the default switches. The inactive second verification must leave no trace, not even its
// name.
TEST_F(RequiredVerificationsTest, AVerificationWithoutRulesGetsTheRemarkOnly) {
  Nachweis(32, 3, "Riss");
  Nachweis(34, 4, "inaktiv")->flags = 0;
  std::string text = Chapter();
  EXPECT_TRUE(Has(text, "#SHOWTABLE\n 1 2 0\n Nachweis 3: Riss\n \n \316H\316_Art 32:\316r Beschreibung 32\n"
                        " 0 0 0 0 0\n#END_OF_TEXT\n#SHOWTEXT\n Bemerkung:\n"
                        " der Nachweis wird nicht geführt, da ihm weder Extremalbildungsvorschriften\n"
                        " noch Lastkollektive zugeordnet sind.\n#END_OF_TEXT\n"))
      << text;
  EXPECT_FALSE(Has(text, "inaktiv"));
  EXPECT_FALSE(Has(text, "Im Nachfolgenden bedeuten")) << "no explanations";

  // Without extreme rules taking part, the remark names the collectives only,
  // also when the verification has rules.
  Set_Xnchw_Extr_Ausgeben(0);
  // The verification is taken back from the model, to give a rule to one that already exists.
  Xnchw_Nachweis* v = Xnchw().head;
  Xnchw_Extremierung* e = Xnchw_New_Extremierung(v);
  e->nummer = 1;
  // The writer takes the number of rules from this counter. Left at 0, the remark would appear
  // even with the switch on, and the check below would prove nothing about the switch.
  ++v->n_extremierungen;
  text = Chapter();
  EXPECT_TRUE(Has(text, " der Nachweis wird nicht geführt, da ihm keine Lastkollektive zugeordnet sind.\n"));
  EXPECT_FALSE(Has(text, "Extremalbildungsvorschrift"));
  Set_Xnchw_Extr_Ausgeben(1);
}

// A check box, a group of two choices whose value lives at the group's
// first, and a label two items (19 extra lines = 0.45 cm) further down:
// H = 0.5 + 4 × 0.45 + 0.45 − 0.25 = 2.5.
TEST_F(RequiredVerificationsTest, OptionsGraphicMarksBoxesAndTheChosenChoice) {
  // Traces the layout from item to item. The boxes stand at y = 0.50, 0.95 and 1.40; the label
  // follows at 1.40 + 0.45 + 0.45 = 2.30, and its text is set 0.1 higher at 2.20.
  Xnchw_Nachweis* v = Nachweis(32, 2, "Riss");
  // The verification sees its kind as constant, but the object itself is the fixture's own and may
  // be changed.
  Xnchw_Nachweistyp* t = const_cast<Xnchw_Nachweistyp*>(v->typ);
  t->n_optionen = 4;
  t->optionen[0] = {1, 1, 0, 0, 0, 0, 0, 0, 0, "Mindestbewehrung"};
  // The value 30 is the item's x and moves it in by 30 / 30 = 1.0, so the box stands at 1.1 and
  // the text at 1.7. The third and fourth values are the group and the value within it.
  t->optionen[1] = {2, 2, 1, 0, 0, 0, 0, 30, 0, "Verfahren A"};
  t->optionen[2] = {2, 2, 1, 1, 0, 0, 0, 30, 0, "Verfahren B"};
  // The 19 is the extra distance above the label, one full line step.
  t->optionen[3] = {3, 3, 0, 0, 0, 0, 0, 0, 19, "Hinweis"};
  v->optionen[0] = 1;
  v->optionen[1] = 1;  // the group's value: choice B
  const std::string text = Chapter();
  EXPECT_TRUE(Has(text, "#SHOWGRAFIC\n 0 1 0\n \316H\316_Nachweisoptionen zum Nachweis 2:\316r\n 0 0 0\n -1\n"
                        " 0 16.3 2.500000 0\n 7 4\n"
                        "34 0.100000 0.500000 Okay_Box\n2 0.700000 0.400000 «Mindestbewehrung»\n"
                        "34 1.100000 0.950000 Empty_Box\n2 1.700000 0.850000 «Verfahren A»\n"
                        "34 1.100000 1.400000 Okay_Box\n2 1.700000 1.300000 «Verfahren B»\n"
                        "2 0.100000 2.200000 «Hinweis»\n0\n"))
      << text;
  // Switching off the options alone removes the graphic, while the rest of the chapter is still
  // written.
  Set_Nachweis_Output_Flags(0, 1, 0, 0);
  EXPECT_FALSE(Has(Chapter(), "#SHOWGRAFIC"));
}

// Kind 31 shows the design situation: a rule on actions with the accidental
// action 2 gets the accidental material factors; a rule of the old standard
// on load cases has the two γ columns only.
TEST_F(RequiredVerificationsTest, ExtremeRulesWithTheirSituationAndFactors) {
  // The action table must hold the accidental action, since the rule refers to it by number only
  // and gets its situation from there.
  Init_Tab_Einwirkungen(2);
  Add_Tab_Einwirkung(1, nullptr, "G", 1, 0, 0, 0, 0);
  Add_Tab_Einwirkung(2, nullptr, "Anprall", 99, 10, 0, 1, 0);
  Xnchw_Nachweis* v = Nachweis(31, 5, "Bemessung");
  Xnchw_Extremierung* a = Xnchw_New_Extremierung(v);
  a->nummer = 1;
  std::snprintf(a->name, sizeof a->name, "Anprall");
  // The value 1 is printed as the standard type, the 2 of the second rule as user-defined.
  a->art = 1;
  a->regel = 2;
  a->n_eintraege = 1;
  // One entry for action 2: the first two factors go to the combination columns, the last two to
  // the partial safety columns.
  a->eintraege = new Xnchw_Extr_Eintrag[1]{{2, {0.7, 0.5, 1.0, 1.0}}};
  Xnchw_Extremierung* b = Xnchw_New_Extremierung(v);
  b->nummer = 2;
  std::snprintf(b->name, sizeof b->name, "alt");
  b->art = 2;
  b->regel = 8;
  b->basis = 1;
  b->n_eintraege = 1;
  // The two leading values of 1.0 must not appear in the output, because the old standard's table
  // drops these columns.
  b->eintraege = new Xnchw_Extr_Eintrag[1]{{11, {1.0, 1.0, 1.35, 1.0}}};
  // Set by hand to match the two rules; a lower number would cut off the list when it is printed.
  v->n_extremierungen = 2;
  Set_Nachweis_Output_Flags(1, 1, 0, 1);
  const std::string text = Chapter();
  EXPECT_TRUE(Has(text, "\n#SHOWTABLE\n 0 1 0\n Im Nachfolgenden bedeuten:\n 0 0 -1 -1 0\n"));
  EXPECT_TRUE(Has(text, "Beschreibung 31\n 0 0 0 0 0\n#END_OF_TEXT\n"));
  // The 3 in the head is one line for the material factors plus two for the explanation, the first
  // of which is blank.
  EXPECT_TRUE(Has(text, "#SHOWTABLE\n0 1 3\n \316H1: Anprall\316r\n \n"
                        " Extremalbildungsvorschrift zum Nachweis 5\316r, Typ: standard, Überlagerungsregel: Eurocode\n"
                        " Materialsicherheitsbeiwerte: \300\316\\C\316r = 1.30, \300\316\\S\316r = 1.00 "
                        "(außergewöhnliche Bemessungssituation)\n"
                        "1 0 -1 -1 2\n6.0 18.5\n Einw.  \270\316Tdom\316r  \270\316Tsub\316r   \300\316Tsup\316r  "
                        "\300\316Tinf\316r\n   2    0.70  0.50   1.00  1.00\n#END_OF_TEXT\n"))
      << text;
  // This rule touches no accidental or earthquake load, so it keeps the permanent factors 1.50 and
  // 1.15 without a situation name, although it belongs to the same verification.
  EXPECT_TRUE(Has(text, " Extremalbildungsvorschrift zum Nachweis 5\316r, Typ: benutzerdefiniert, "
                        "Überlagerungsregel: alte Norm\n"
                        " Materialsicherheitsbeiwerte: \300\316\\C\316r = 1.50, \300\316\\S\316r = 1.15\n"
                        "1 0 -1 -1 2\n6.0 18.5\n  LF     \300\316Tsup\316r  \300\316Tinf\316r\n  11    1.35  1.00\n"));
  EXPECT_FALSE(Has(text, "Bemerkung"));
}

// A fatigue kind with a collective names the fatigue material factors.
TEST_F(RequiredVerificationsTest, FatigueKindsNameTheirMaterialFactors) {
  Lastfaelle(1);
  // Differs from the permanent factor of 1.50, so that the printed 1.40 can only come from the
  // fatigue setting.
  Xnchw_Settings().gamma_c_ermued = 1.4;
  Xnchw_Nachweis* v = Nachweis(43, 6, "Ermüdung");
  // Something has to be assigned; otherwise the remark would take the place of the material
  // factors.
  Kollektiv(v, 1, "LK", {{1, 1.0}});
  EXPECT_TRUE(Has(Chapter(), "#SETYPOS\n1 -0.5\n#SHOWTABLE\n 0 1 0\n"
                             " Materialsicherheitsbeiwerte: \300\316\\C\316r = 1.40, \300\316\\S\316r = 1.15\n"
                             " 0 0 0 0 0\n#END_OF_TEXT\n"));
}

// Columns c = load cases; the list form from 26 columns, or 25 with the
// situation column; the name closes a matrix row up to 20 columns.
TEST_F(RequiredVerificationsTest, FactorTablesSwitchFromMatrixToList) {
  struct Row {
    int load_cases, kind;
    bool list, named;
  };
  // The rows lie on both sides of each limit: 25 columns with and without a situation, 26 without
  // one, 20 and 21 for the name, and 24 as the widest matrix with a situation.
  const Row rows[] = {{25, 41, true, false},  {25, 32, false, false}, {26, 32, true, false},
                      {20, 32, false, true},  {21, 32, false, false}, {24, 41, false, false}};
  for (const Row& r : rows) {
    // Clears the previous row's verification and tables, so the number of load cases is exactly
    // that of this row.
    Xnchw_Free_Modul();
    Lastfaelle(r.load_cases);
    Xnchw_Nachweis* v = Nachweis(r.kind, 7, "NW");
    // Load case 2 is left out on purpose, to get an empty cell between two filled ones.
    Kollektiv(v, 7, "Wind", {{1, 1.35}, {3, 1.5}});
    const std::string text = Written([v](FILE* f) { Write_Lastkollektiv_Faktoren(v, nullptr, f); });
    const std::string where = std::to_string(r.load_cases) + " / " + std::to_string(r.kind);
    EXPECT_EQ(text.rfind("#SHOWTABLE\n0 1 0\n \316HLastkollektive zum Nachweis 7\316r\n", 0), 0u) << where;
    EXPECT_EQ(Has(text, "1 0 -1 -1 3\n0.0 4.0 10.0\n  LF  Fakt.\n"), r.list) << where;
    if (r.list) {
      const std::string head = r.kind == 41 ? "LK 7: (SV) Wind" : "LK 7: Wind";
      // The list form prints the entries the collective has and nothing for load case 2, unlike
      // the matrix.
      EXPECT_TRUE(Has(text, " \316{\316R0xf00} \316b" + head + "\316r\n   1  1.35\n   3  1.50\n#END_OF_TEXT\n")) << text;
      continue;
    }
    // Shows the cells for load cases 1 to 4: two factors with a dash after each. The matrix rows
    // have at least 20 load cases, so the fourth cell is always there.
    EXPECT_TRUE(Has(text, "\n    7   1.35  -   1.50  -  ")) << where;
    EXPECT_EQ(Has(text, "  Wind\n"), r.named) << where;
  }
  // 20 columns: a second line of the column head, one width (5 × 20 + 6.7).
  Xnchw_Free_Modul();
  Lastfaelle(20);
  Xnchw_Nachweis* v = Nachweis(32, 7, "NW");
  Kollektiv(v, 7, "Wind", {{1, 1.35}});
  EXPECT_TRUE(Has(Written([v](FILE* f) { Write_Lastkollektiv_Faktoren(v, nullptr, f); }),
                  "\n1 0 -1 -1 2 0 0 0 0 0 0 0 2\n6.0 106.7\n  LK     1    2 "));
}

// A nonlinear kind with a situation: the imperfection columns follow the
// load cases as negative numbers; widths 5 × 2 + 6.7, 5 × 3 + 8, + 4.
TEST_F(RequiredVerificationsTest, ImperfectionColumnsOfANonlinearKind) {
  // Two load cases and the imperfection with number 4, three factor columns in all.
  Lastfaelle(2, 1);
  Xnchw_Nachweis* v = Nachweis(39, 1, "Th. II. O.", 2);
  // Load case 2 has no entry and gives the dash; the -4 refers to the imperfection and must end up
  // in its column.
  Kollektiv(v, 1, "Imp", {{1, 1.0}, {-4, 1.0}});
  // With the explanations on, the head has to announce two extra lines, as the kind also shows a
  // situation.
  Set_Nachweis_Output_Flags(1, 1, 0, 1);
  const std::string text = Written([v](FILE* f) { Write_Lastkollektiv_Faktoren(v, nullptr, f); });
  EXPECT_EQ(text, "#SHOWTABLE\n0 1 2\n \316HLastkollektive zum Nachweis 1\316r\n"
                  " Faktorisierung der Lastfälle. Negative Lastfallnummern beziehen sich auf Imperfektionen\n"
                  " BS=Bemessungssituation, SV=ständig und vorübergehend, A=außergewöhnlich, E=Erdbeben\n"
                  "1 0 -1 -1 4\n6.0 16.7 23.0 27.0\n  LK     1    2    -4    BS\n"
                  "    1   1.00  -    1.00  SV  Imp\n#END_OF_TEXT\n");
  // A linear kind leaves the imperfections out.
  Xnchw_Nachweis* linear = Nachweis(41, 2, "linear", 1);
  // The entry for -4 is the same as before, so only the kind's rechenart can be the reason why it
  // is not printed.
  Kollektiv(linear, 1, "Imp", {{1, 1.0}, {-4, 1.0}});
  EXPECT_FALSE(Has(Written([linear](FILE* f) { Write_Lastkollektiv_Faktoren(linear, nullptr, f); }), "-4"));
}

// The definitions of the generation tests: 41 Eurocode design, linear.
const char kDefinitionen[] =
    "«»\n"
    "41 1 1 1 1 1 7 1 2 2 1 «EC 2 Bemessung» «Biegung mit Längskraft» «» 0 0 0 -1 0 1.0\n"
    "#COLORS\n#STRUCTURE\n#\n";

// The standard rule on G (permanent) and Q (leading): (6.10) gives
// 1.0 G + 1.5 Q and 1.35 G + 1.5 Q.
TEST_F(RequiredVerificationsTest, GenerationRulesListTheirGeneratedCollectives) {
  // The definitions have to be in place before the next line loads them, and they supply the kind
  // 41 looked up below.
  nw_testing::Definitionen defs(kDefinitionen);
  ASSERT_EQ(Xnchw_Ensure_Definitions(), 1);
  Xnchw_Nachweis* v = Xnchw_New_Nachweis();
  v->typ = Xnchw_Find_Typ(41);
  v->nummer = 1;
  v->flags = 1;
  std::snprintf(v->name, sizeof v->name, "EC 2");
  nw_testing::Tabellen_G_Q();
  Load_Generierungsvorschrift(nullptr);
  ASSERT_NE(Create_Standard_Generierungsvorschrift(v), nullptr);
  // As with the other helpers, the counter is raised by the test; the chapter itself follows the
  // list of rules.
  ++v->n_generierungen;
  std::string text = Chapter();
  // The rule's own block comes first. Its head announces one extra line, the material factors,
  // because the explanations are off.
  EXPECT_TRUE(Has(text, "#SHOWTABLE\n0 1 1\n \316H1: Standardgenerierungsvorschrift\316r\n"
                        " Materialsicherheitsbeiwerte: \300\316\\C\316r = 1.50, \300\316\\S\316r = 1.15\n0 0 0 0 0\n"
                        "#END_OF_TEXT\n"))
      << text;
  // Three positions are announced: 5 × 2 + 6.7 = 16.7 after the load cases and 20.7 for the name.
  // The number 1 in the title is the one copied from the described verification.
  EXPECT_TRUE(Has(text, "#SHOWTABLE\n0 1 0\n \316HLastkollektive der Generierungsvorschrift 1 zum Nachweis 1\316r\n"
                        "1 0 -1 -1 3\n6.0 16.7 20.7\n  LK     1    2    BS\n"
                        "    1   1.00 1.50  SV  Lastkollektiv Auto #1         \n"
                        "    2   1.35 1.50  SV  Lastkollektiv Auto #2         \n#END_OF_TEXT\n"))
      << text;
  EXPECT_EQ(Lkom_Auto_Nachweis()->lkom_head, nullptr) << "the generated collectives are released";
  // Compares all openings of tables and texts with the closings. An unclosed title table would put
  // the following block inside it and make the counts differ.
  EXPECT_EQ(Count(text, "#SHOWTABLE") + Count(text, "#SHOWTEXT"), Count(text, "#END_OF_TEXT")) << "every table closed";

  // Without the factor tables selected only their number.
  Set_Output_Selected(kSelFaktortabellen, 0);
  text = Chapter();
  EXPECT_TRUE(Has(text, "(insgesamt 2 Lastkollektive)")) << text;
  EXPECT_FALSE(Has(text, "Lastkollektive der Generierungsvorschrift"));
  EXPECT_EQ(Count(text, "Lastkollektiv Auto"), 0);
}

// Two kinds that differ in what matters here: 41 has a situation column, 42 has none.
const char kZweiArten[] =
    "«»\n"
    "41 1 1 1 1 1 7 1 2 2 1 «EC 2 Bemessung» «Biegung mit Längskraft» «» 0 0 0 -1 0 1.0\n"
    "42 1 1 1 1 1 7 1 2 2 1 «EC 2 Rissnachweis» «Rissbreite» «» 0 0 0 -1 0 1.0\n"
    "#COLORS\n#STRUCTURE\n#\n";

// The collectives a rule generates are listed as its own verification's:
// the crack check after a design check has no situation column, the design
// check after a crack check has one.
TEST_F(RequiredVerificationsTest, GeneratedCollectivesTakeTheKindOfTheirVerification) {
  nw_testing::Definitionen defs(kZweiArten);
  ASSERT_EQ(Xnchw_Ensure_Definitions(), 1);
  nw_testing::Tabellen_G_Q();
  // Both orders are needed: a kind left over from the verification before would add the column in
  // one order and lose it in the other.
  const int orders[2][2] = {{41, 42}, {42, 41}};
  for (const int* order : orders) {
    // Starts each order with an empty list, so that the numbers 1 and 2 are unique in the text.
    Free_All_Nachweise();
    for (int i = 0; i < 2; ++i) {
      Xnchw_Nachweis* v = Xnchw_New_Nachweis();
      v->typ = Xnchw_Find_Typ(order[i]);
      ASSERT_NE(v->typ, nullptr);
      // The number follows the position, not the kind, so the tables can be found by the same
      // titles in both orders.
      v->nummer = i + 1;
      v->flags = 1;
      std::snprintf(v->name, sizeof v->name, "NW %d", order[i]);
      Load_Generierungsvorschrift(nullptr);
      ASSERT_NE(Create_Standard_Generierungsvorschrift(v), nullptr);
      ++v->n_generierungen;
    }
    const std::string text = Chapter();
    for (int i = 0; i < 2; ++i) {
      char head[96];
      std::snprintf(head, sizeof head, "Lastkollektive der Generierungsvorschrift 1 zum Nachweis %d\316r\n", i + 1);
      const size_t at = text.find(head);
      ASSERT_NE(at, std::string::npos) << text;
      // Cuts out just this table, up to its closing line; a search in the whole chapter would also
      // find the other verification's column.
      const std::string table = text.substr(at, text.find("#END_OF_TEXT", at) - at);
      EXPECT_EQ(Has(table, "   BS\n"), order[i] == 41) << order[i] << "\n" << table;
    }
  }
}

// A rule's collectives without key 1011: only their number, no table.
TEST_F(RequiredVerificationsTest, WithoutFactorTablesARuleShowsTheNumberOfItsCollectives) {
  Lastfaelle(2);
  Xnchw_Nachweis* v = Nachweis(32, 1, "NW");
  // The collectives are the verification's own, but passing a rule along is enough to have them
  // treated as generated.
  for (int k = 1; k <= 3; ++k) Kollektiv(v, k, "LK", {{1, 1.0}});
  // Needs no more than a number, because the writer uses the rule only as a mark and for the
  // title.
  Xnchw_Generierungsvorschrift rule{};
  rule.nummer = 1;
  Set_Output_Selected(kSelFaktortabellen, 0);
  // The result is 1 on the short path as well, checked inside the lambda since the return value is
  // not passed out.
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_Lastkollektiv_Faktoren(v, &rule, f), 1); });
  EXPECT_TRUE(Has(text, "(insgesamt 3 Lastkollektive)")) << text;
  EXPECT_FALSE(Has(text, "#SHOWTABLE"));
  // The verification's own collectives always get their table.
  EXPECT_TRUE(Has(Written([&](FILE* f) { Write_Lastkollektiv_Faktoren(v, nullptr, f); }),
                  " \316HLastkollektive zum Nachweis 1\316r\n"));
}

// The second verification is cleared after it is made, so it is neither printed nor counted.
// Comparing the complete output also proves that no SOLL line follows.
TEST_F(RequiredVerificationsTest, TestPrintNamesTheActiveVerifications) {
  Nachweis(32, 1, "eins");
  Nachweis(34, 2, "zwei")->flags = 0;
  testing::internal::CaptureStdout();
  EXPECT_EQ(Print_Nachweise_Soll_Ist(Xnchw().head), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " IST:  eins\n");
}

}  // namespace gefordert_test
