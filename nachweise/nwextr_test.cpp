/*
 * Checks factor rows against given ψ and γ values on a small model of actions and load cases, and
 * the warnings by counting the message boxes shown. The fixture loads the definitions before it
 * fills the tables; a test then sets the selection, builds through a verification of the wanted
 * kennung and compares rows. Table comparison and the bridge rules are tested outside the fixture,
 * the latter with definitions and folders of its own.
 */
#include "nachweise/nwextr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "nachweise/nwbruecke.h"
#include "nachweise/nwdef.h"
#include "nachweise/nwtab.h"
#include "nachweise/testing/nw_testing.h"
#include "platform/vukmsg.h"

namespace nwextr_test {

// Types: 31 DIN 1045-1 design with kombination_std 2 (not the fatigue
// tables), 41 Eurocode standard (rule 2, class 1), 43 Eurocode fatigue,
// 34 DIN serviceability (rule 1, class 2, rare), 8 the old rule.
const char kDefinitionen[] =
    "«»\n"
    "31 1 1 1 1 1 7 2 1 1 1 «DIN» «» «» 0 0 0 -1 0 1.0\n"
    "41 1 1 1 1 1 7 1 2 2 1 «EC» «» «» 0 0 0 -1 0 1.0\n"
    "43 1 1 1 1 1 7 1 2 2 1 «EC Ermüdung» «» «» 0 0 0 -1 0 1.0\n"
    "34 1 1 1 2 2 7 1 1 1 1 «DIN GZG» «» «» 0 0 0 -1 0 1.0\n"
    "8 1 1 1 1 1 7 1 8 8 1 «alt» «» «» 0 0 0 -1 0 1.0\n"
    "#COLORS\n#STRUCTURE\n#\n";

// Actions 1 permanent, 2 variable of category A (index 0), 3 snow (index 6),
// 4 and 5 accidental, 6 earthquake; 7 variable of category A marked for
// fatigue. Load cases 11..16 of the actions 1..6.
void Actions() {
  Init_Tab_Einwirkungen(7);
  Add_Tab_Einwirkung(1, nullptr, "G", 1, 0, 0, 0, 0);
  Add_Tab_Einwirkung(2, nullptr, "Q", 2, 0, 0, 2, 0);
  Add_Tab_Einwirkung(3, nullptr, "S", 2, 6, 0, 3, 0);
  Add_Tab_Einwirkung(4, nullptr, "A1", 99, 10, 0, 4, 0);
  Add_Tab_Einwirkung(5, nullptr, "A2", 99, 10, 0, 4, 0);
  Add_Tab_Einwirkung(6, nullptr, "E", 100, 10, 0, 4, 0);
  Add_Tab_Einwirkung(7, nullptr, "F", 2, 0, 1, 2, 0);
  Init_Tab_Lastfaelle(6);
  // The fourth argument is the action's index from 0, so load case 14 belongs to index 3, the
  // accidental action 4.
  for (int i = 0; i < 6; ++i) Add_Tab_Lastfall(11 + i, nullptr, "LF", i, 0);
  Finish_Tab_Ordner();
}

// Clears the action flags before setting the given ones and leaves load-case flags alone. Each
// number must exist, as the found row is written to directly.
void Select(std::initializer_list<int> numbers) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  for (int i = 0; i < t.n_einwirkungen; ++i) t.einwirkungen[i].auswahl = 0;
  for (int n : numbers) Find_Tab_Einwirkung(n)->auswahl = 1;
}

// Takes over a builder's array; the array form of unique_ptr releases it with delete[], as the
// builders require.
struct Rows {
  std::unique_ptr<Xnchw_Extr_Eintrag[]> rows;
  int count = 0;
};

class NwExtrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The member d is constructed before SetUp runs, so its definitions are in place when they are
    // asked for here.
    ASSERT_EQ(Xnchw_Ensure_Definitions(), 1);
    Actions();
  }
  Xnchw_Nachweis* Of(int kennung) {
    Xnchw_Nachweis* v = Xnchw_New_Nachweis();
    v->typ = Xnchw_Find_Typ(kennung);
    return v;
  }
  Rows Build(int kennung, int regel, int basis, int klasse, int kombination, int gamma_satz) {
    Rows r;
    r.rows.reset(Build_Extremierung_Faktoren(Of(kennung), &r.count, regel, basis, klasse, kombination, gamma_satz));
    return r;
  }
  nw_testing::Definitionen d{kDefinitionen};
};

// The four values follow the order in the row: ψ leading, ψ accompanying, γ unfavourable, γ
// favourable.
void Expect_Row(const Xnchw_Extr_Eintrag& r, int nummer, double a, double b, double c, double e, const char* what) {
  EXPECT_EQ(r.nummer, nummer) << what;
  EXPECT_DOUBLE_EQ(r.faktor[0], a) << what;
  EXPECT_DOUBLE_EQ(r.faktor[1], b) << what;
  EXPECT_DOUBLE_EQ(r.faktor[2], c) << what;
  EXPECT_DOUBLE_EQ(r.faktor[3], e) << what;
}

TEST_F(NwExtrTest, TheEurocodeStandardTableIsEn1990s610) {
  // EN 1990 (6.10) with Table A1.2(B): G 1.35/1.00, Q 1.5/0 with ψ0 0.7.
  Rows r;
  // The start values of regel, basis and klasse differ from the expected ones, so a match shows
  // that they were written.
  int regel = 0, basis = -1, klasse = 0, kombination = 0;
  r.rows.reset(Build_Standard_Extremierung(Of(41), &r.count, &regel, &basis, &klasse, &kombination));
  // Actions 1, 2, 3 and 7 remain, in the order of the action table.
  ASSERT_EQ(r.count, 4) << "the accidental and earthquake actions are left out";
  Expect_Row(r.rows[0], 1, 1.0, 1.0, 1.35, 1.0, "permanent");
  Expect_Row(r.rows[1], 2, 1.0, 0.7, 1.5, 0.0, "category A");
  Expect_Row(r.rows[2], 3, 1.0, 0.5, 1.5, 0.0, "snow");
  EXPECT_EQ(regel, 2);
  EXPECT_EQ(basis, 0);
  EXPECT_EQ(klasse, 1);
  // Under the old rule every action stays.
  Rows old;
  old.rows.reset(Build_Standard_Extremierung(Of(8), &old.count, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(old.count, 7);
}

TEST_F(NwExtrTest, DinRulesSnowAndTheAccidentalWarning) {
  Select({2});
  Rows q = Build(31, 1, 0, 1, 0, 0);
  ASSERT_EQ(q.count, 1);
  Expect_Row(q.rows[0], 2, 1.0, 0.7, 1.5, 0.0, "DIN 1055-100 standard combination");
  Select({3});
  // A value above 0 selects the snow variant, whose ψ0 is 0.7 instead of the 0.5 expected after
  // the switch back.
  Xnchw_Settings().schnee_hoehe = 1;
  Rows high = Build(31, 1, 0, 1, 0, 0);
  ASSERT_EQ(high.count, 1);
  EXPECT_DOUBLE_EQ(high.rows[0].faktor[1], 0.7) << "snow above NN + 1000 m";
  Xnchw_Settings().schnee_hoehe = 0;
  Rows low = Build(31, 1, 0, 1, 0, 0);
  EXPECT_DOUBLE_EQ(low.rows[0].faktor[1], 0.5);

  // Two accidental actions give the long warning of eight lines. Index 5 tells the wording of rule
  // 1 from that of rule 2, which has "Sonderlasteinwirkung" there.
  Select({2, 4, 5});
  const size_t boxes = Shown_Message_Boxes().size();
  Rows acc = Build(31, 1, 0, 1, 0, 0);
  ASSERT_EQ(Shown_Message_Boxes().size(), boxes + 1);
  const Shown_Message_Box& w1 = Shown_Message_Boxes().back();
  ASSERT_EQ(w1.lines.size(), 8u);
  EXPECT_EQ(w1.lines[0], "Einwirkungen vom Typ \"Sonderlast\" bewirken");
  EXPECT_EQ(w1.lines[5], "Sonderlastfälle");
  ASSERT_EQ(acc.count, 3);
  // The variable action now leads with ψ1 0.5 instead of 1.0, and its γ falls from 1.5 to 1.0.
  Expect_Row(acc.rows[0], 2, 0.5, 0.3, 1.0, 0.0, "psi1/psi2 of the accidental situation");
  Expect_Row(acc.rows[1], 4, 1.0, 1.0, 1.0, 1.0, "accidental action");
  // The same on load cases; an earthquake in a serviceability rule warns of nothing.
  Select({6});
  const size_t before = Shown_Message_Boxes().size();
  // Class 2 of rule 1 warns only of accidental actions, so the earthquake action simply yields its
  // row.
  Rows gzg = Build(34, 1, 0, 2, 1, 0);
  EXPECT_EQ(Shown_Message_Boxes().size(), before);
  EXPECT_EQ(gzg.count, 1);
  // Action 4 alone would otherwise raise the short warning, so the unchanged count shows the
  // effect of the switch.
  Xnchw().meldungen_aus = 1;
  Select({4});
  Build(31, 1, 0, 1, 0, 0);
  EXPECT_EQ(Shown_Message_Boxes().size(), before) << "no warnings while switched off";
}

TEST_F(NwExtrTest, EurocodeFatigueAndSituations) {
  // Both actions have category A and would get 0.5 and 0.3; the fatigue mark alone lifts action 7
  // to 1.0 twice.
  Select({2, 7});
  Rows fat = Build(43, 2, 0, 1, 0, 0);
  ASSERT_EQ(fat.count, 2);
  Expect_Row(fat.rows[0], 2, 0.5, 0.3, 1.0, 0.0, "psi1/psi2");
  Expect_Row(fat.rows[1], 7, 1.0, 1.0, 1.0, 0.0, "marked for fatigue");
  Select({2, 6});
  const size_t boxes = Shown_Message_Boxes().size();
  Rows quake = Build(41, 2, 0, 1, 0, 0);
  ASSERT_EQ(Shown_Message_Boxes().size(), boxes + 1);
  EXPECT_EQ(Shown_Message_Boxes().back().lines.size(), 2u) << "one earthquake action";
  ASSERT_EQ(quake.count, 2);
  Expect_Row(quake.rows[0], 2, 0.3, 0.3, 1.0, 0.0, "psi2 of the earthquake situation");
  // On load cases: the load case's action counts.
  Xnchw_Tabs().einwirkungen[5].auswahl = 0;
  // Index 3 is load case 14, whose action is accidental, so basis 1 reaches the accidental tables
  // through it. The row carries the load case's number, not the action's.
  for (int i = 0; i < Xnchw_Tabs().n_lastfaelle; ++i) Xnchw_Tabs().lastfaelle[i].auswahl = i == 3;
  Rows on_cases = Build(41, 2, 1, 1, 0, 0);
  ASSERT_EQ(on_cases.count, 1);
  Expect_Row(on_cases.rows[0], 14, 1.0, 1.0, 1.0, 1.0, "accidental load case");
  EXPECT_EQ(Build(41, 2, 0, 3, 0, 0).count, 0) << "no such class";
}

TEST(NwExtrCompare, EqualOnlyRowByRow) {
  Xnchw_Extr_Eintrag a[2] = {{1, {1, 0.7, 1.5, 0}}, {2, {1, 1, 1.35, 1}}};
  Xnchw_Extr_Eintrag b[2] = {{1, {1, 0.7, 1.5, 0}}, {2, {1, 1, 1.35, 1}}};
  EXPECT_EQ(Compare_Faktorzeilen(a, 2, a, 2), 0);
  EXPECT_EQ(Compare_Faktorzeilen(a, 2, b, 2), 0);
  b[1].faktor[2] += 0.0001;
  EXPECT_EQ(Compare_Faktorzeilen(a, 2, b, 2), 1);
  EXPECT_EQ(Compare_Faktorzeilen(a, 2, b, 1), 1);
  // Unequal counts decide before anything else, even when neither table has rows.
  EXPECT_EQ(Compare_Faktorzeilen(nullptr, 0, nullptr, -1), 1);
  EXPECT_EQ(Compare_Faktorzeilen(nullptr, 0, nullptr, 0), 0);
}

}  // namespace nwextr_test

namespace nwextr_test {

// A railway bridge: two load cases of category 122 (two loaded tracks), one
// of 123 (UIC71), one accidental (120) and one outside bridge folders.
TEST(NwExtrBruecke, BridgeRowsPerLoadCase) {
  nw_testing::Definitionen d("«»\n62 16 1 1 2 2 2 2 32 32 1 «Brücke» «» «» 0 0 0 -1 0 1.0\n#COLORS\n#STRUCTURE\n#\n");
  ASSERT_EQ(Xnchw_Ensure_Definitions(), 1);
  Brueckenbeiwerte b = Get_Brueckenbeiwerte();
  b.brueckentyp = 2;
  Set_Brueckenbeiwerte(b);
  Init_Tab_Einwirkungen(1);
  Add_Tab_Einwirkung(1, nullptr, "Q", 2, 10, 0, 2, 0);
  Init_Tab_Ordner(3);
  Add_Tab_Ordner(nullptr, "Gleise", 0, -1, 122, 0);
  Add_Tab_Ordner(nullptr, "UIC71", 0, -1, 123, 1);
  Add_Tab_Ordner(nullptr, "Anprall", 0, -1, 120, 2);
  Init_Tab_Lastfaelle(5);
  // The last argument names the folder as a negative position, -1 for the first and -3 for the
  // third; 0 means no folder.
  Add_Tab_Lastfall(1, nullptr, "G1", 0, -1);
  Add_Tab_Lastfall(2, nullptr, "G2", 0, -1);
  Add_Tab_Lastfall(3, nullptr, "UIC", 0, -2);
  Add_Tab_Lastfall(4, nullptr, "A", 0, -3);
  Add_Tab_Lastfall(5, nullptr, "frei", 0, 0);
  Finish_Tab_Ordner();
  Xnchw_Nachweis* v = Xnchw_New_Nachweis();
  v->typ = Xnchw_Find_Typ(62);
  Rows standard;
  int basis = 0;
  standard.rows.reset(Build_Standard_Extremierung(v, &standard.count, nullptr, &basis, nullptr, nullptr));
  EXPECT_EQ(basis, 1);
  // Load case 4 is deselected as accidental and 5 lies outside the bridge folders, so neither can
  // give a row without `alle`.
  ASSERT_EQ(standard.count, 1) << "only the UIC71 load case takes part";
  Expect_Row(standard.rows[0], 3, 0.7, 0.0, 1.0, 0.0, "alpha of two tracks");
  EXPECT_EQ(Find_Tab_Lastfall(4)->auswahl, 0) << "the accidental load case is deselected";

  // The flags are set anew because building the standard table changed them. Load case 4 now
  // counts and raises the box.
  for (int n = 1; n <= 5; ++n) Find_Tab_Lastfall(n)->auswahl = n != 2;
  const size_t boxes = Shown_Message_Boxes().size();
  Rows all;
  // The definition's rule 32 leads to the bridge routine, which receives none of the five settings
  // passed here.
  all.rows.reset(Build_Extremierung_Faktoren(v, &all.count, 32, 1, 2, 2, 0));
  ASSERT_EQ(Shown_Message_Boxes().size(), boxes + 1);
  EXPECT_EQ(Shown_Message_Boxes().back().lines.back(), "außergewöhnliche Bemessungssituation.");
  ASSERT_EQ(all.count, 4) << "every selected load case";
  Expect_Row(all.rows[3], 5, 0, 0, 0, 0, "outside bridge folders");
}

}  // namespace nwextr_test
