/*
 * Checks which automatic rules a verification gets, and what an update pass changes, against a
 * small table of types written out as text. The fixture resets the global module state, loads the
 * types, sets the flag word and asks for all four situations. A test then fills the action and
 * load-case tables, creates verifications by type number, runs the function and compares rule
 * names, list order and factor rows. Types must be loaded before a verification looks its type up,
 * and the actions must stand before rules are generated, because the rows come from them.
 */
#include "nachweise/nwauto.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nachweise/nwdef.h"
#include "nachweise/nwfaktor.h"
#include "nachweise/nwgenvor.h"
#include "nachweise/nwobjekt.h"
#include "nachweise/nwtab.h"
#include "nachweise/testing/nw_testing.h"
#include "nachweise/treecompare.h"
#include "nachweise/xnchw.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace nwauto_test {

// 41 Eurocode ultimate limit state, linear (takes automatic rules); 81 the
// same kind of type for fire (never); 42 nonlinear only (never); 31 DIN
// 1045-1 (standard tables); 44 Eurocode with the object kind 7 selected.
const char kDefinitionen[] =
    "«»\n"
    "41 1 1 1 1 1 7 1 2 2 1 «EC» «» «» 0 0 0 -1 0 1.0\n"
    "81 1 1 1 1 1 7 1 2 2 1 «EC Brand» «» «» 0 0 0 -1 0 1.0\n"
    "42 1 1 1 1 1 7 1 2 2 2 «EC nichtlinear» «» «» 0 0 0 -1 0 1.0\n"
    "31 1 1 1 1 1 7 2 1 1 1 «DIN» «» «» 0 0 0 -1 0 1.0\n"
    "44 1 1 1 1 1 7 1 2 2 1 «EC Objekte» «» «» 0 0 0 -1 1 7 2 «Stützen» 1.0\n"
    "#COLORS\n#STRUCTURE\n#\n";

// In the expectations below, kind 1 gets the factors of a permanent action and kind 2 those of a
// variable one. Category 6 is snow and category 0 the one with ψ 0.7/0.5/0.3.
struct Art {
  int art, kategorie;
};

// Actions numbered 1.. of the given kinds, one load case 11.. each.
void Actions(const std::vector<Art>& arts) {
  Init_Tab_Einwirkungen(static_cast<int>(arts.size()));
  for (size_t i = 0; i < arts.size(); ++i)
    Add_Tab_Einwirkung(static_cast<int>(i) + 1, nullptr, "E", arts[i].art, arts[i].kategorie, 0, 0, 0);
  Init_Tab_Ordner(0);
  Init_Tab_Lastfaelle(static_cast<int>(arts.size()));
  // Load case 11 + i is entered with the zero-based i, while its action carries the number i + 1:
  // the first pair is load case 11 and action 1.
  for (size_t i = 0; i < arts.size(); ++i) Add_Tab_Lastfall(11 + static_cast<int>(i), nullptr, "LF", static_cast<int>(i), 0);
  Init_Tab_Imperfektionen(0);
  Finish_Tab_Ordner();
}

// Rule names are stored padded with blanks to 30 characters, so an expected name needs the same
// width to compare equal.
std::string Padded(const char* text) {
  std::string s = text;
  s.resize(30, ' ');
  return s;
}

// One expected row: the action's number, then ψ as leading action, ψ as accompanying action, γ
// unfavourable, γ favourable.
struct Factors {
  int nummer;
  double f[4];
};

void Expect_Rows(const Xnchw_Extremierung* e, const std::vector<Factors>& want) {
  // A wrong row count leaves this helper at once, so the loop cannot read past the rule's entries;
  // the calling test itself goes on.
  ASSERT_EQ(e->n_eintraege, static_cast<int>(want.size())) << e->name;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(e->eintraege[i].nummer, want[i].nummer) << e->name;
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(e->eintraege[i].faktor[k], want[i].f[k]) << e->name << " row " << i;
  }
}

class NwAutoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    defs_ = std::make_unique<nw_testing::Definitionen>(kDefinitionen);
    ASSERT_EQ(Xnchw_Ensure_Definitions(), 1);
    Set_Xnchw_Flags(0x2d);
    // 15 = 1 + 2 + 4 + 8 asks for every situation, so a missing rule is due to the actions and not
    // to the settings.
    Xnchw_Settings().auto_extr = 15;
  }
  void TearDown() override {
    defs_.reset();
    Reset_All_State();
  }
  // The module's list owns the new verification; the tests never delete one, and the next reset
  // clears them.
  Xnchw_Nachweis* Nachweis(int kennung) {
    Xnchw_Nachweis* v = Xnchw_New_Nachweis();
    v->typ = Xnchw_Find_Typ(kennung);
    v->nummer = 1;
    v->flags = 1;
    return v;
  }
  // A user-defined rule (art 2) with one entry.
  Xnchw_Extremierung* User_Rule(Xnchw_Nachweis* v, int nummer) {
    Xnchw_Extremierung* e = Xnchw_New_Extremierung(v);
    // Creating a rule links it but does not count it, so the counter is raised by hand, as the
    // block reader does too.
    ++v->n_extremierungen;
    std::snprintf(e->name, sizeof e->name, "%-30s", "eigene");
    e->nummer = nummer;
    e->art = 2;
    e->n_eintraege = 1;
    e->eintraege = new Xnchw_Extr_Eintrag[1]{{1, {1, 1, 1, 1}}};
    return e;
  }
  // Follows the list from its head, so comparing the result checks the order of the rules as well
  // as their names.
  std::vector<std::string> Names(const Xnchw_Nachweis* v) {
    std::vector<std::string> out;
    for (const Xnchw_Extremierung* e = v->extr_head; e; e = e->next) out.push_back(e->name);
    return out;
  }
  std::unique_ptr<nw_testing::Definitionen> defs_;
};

// EN 1990 with the recommended values: Table A1.2(B) for "suv Bs" (6.10),
// (6.11b) with ψ1/ψ2 of Table A1.1 for "ag Bs"; category A ψ 0.7/0.5/0.3,
// snow below 1000 m ψ 0.5/0.2/0.
TEST_F(NwAutoTest, EveryRelevantSituationGetsItsRuleBeforeTheUsersOwn) {
  // By number: 1 permanent, 2 snow, 3 category A, 4 of kind 99 (accidental), 5 of kind 100
  // (earthquake).
  Actions({{1, 0}, {2, 6}, {2, 0}, {99, 10}, {100, 10}});
  Xnchw_Nachweis* v = Nachweis(41);
  Xnchw_Extremierung* standard = Xnchw_New_Extremierung(v);
  ++v->n_extremierungen;
  standard->art = 1;
  User_Rule(v, 7);
  ASSERT_EQ(Uses_Auto_Extremierungen(v), 1);
  Regenerate_Auto_Extremierungen(v);
  // Two rules before, less the standard one, plus four automatic ones gives 5.
  ASSERT_EQ(v->n_extremierungen, 5) << "the old standard rule went";
  EXPECT_EQ(Names(v), (std::vector<std::string>{Padded("automatisch (suv Bs)"), Padded("automatisch (ag Bs)"),
                                                 Padded("automatisch (NdT)"), Padded("automatisch (Erdbeben)"),
                                                 Padded("eigene")}));
  int nummer = 0;
  // The values are the same bits as in auto_extr; 0 marks the user's own rule.
  const int auto_art[5] = {1, 2, 4, 8, 0};
  for (const Xnchw_Extremierung* e = v->extr_head; e; e = e->next, ++nummer) {
    EXPECT_EQ(e->nummer, nummer + 1);
    EXPECT_EQ(e->auto_art, auto_art[nummer]);
    EXPECT_EQ(e->nachweis, v);
  }
  const Xnchw_Extremierung* suv = v->extr_head;
  EXPECT_EQ(suv->art, 1);
  EXPECT_EQ(suv->regel, 2);
  EXPECT_EQ(suv->regel_std, 2);
  EXPECT_EQ(suv->basis, 0);
  EXPECT_EQ(suv->klasse, 1);
  // Actions 4 and 5 have no row here. Snow as leading action counts 1 · 1.5, as accompanying
  // action 0.5 · 1.5 = 0.75, and nothing where it is favourable.
  Expect_Rows(suv, {{1, {1, 1, 1.35, 1.0}}, {2, {1, 0.5, 1.5, 0}}, {3, {1, 0.7, 1.5, 0}}});
  Expect_Rows(suv->next, {{1, {1, 1, 1, 1}}, {2, {0.2, 0, 1, 0}}, {3, {0.5, 0.3, 1, 0}}, {4, {1, 1, 1, 1}}});
  // Lowlands: the accidental tables without an accidental action, snow
  // 2.3-fold as leading and accompanying.
  Expect_Rows(suv->next->next, {{1, {1, 1, 1, 1}}, {2, {1, 1, 2.3, 0}}, {3, {0.5, 0.3, 1, 0}}});
  const Xnchw_Extremierung* quake = suv->next->next->next;
  ASSERT_EQ(quake->n_eintraege, 4);
  // The fourth row belongs to action 5: row positions and action numbers need not agree, so rows
  // must be matched by number.
  EXPECT_EQ(quake->eintraege[3].nummer, 5);
  EXPECT_TRUE(Shown_Message_Boxes().empty()) << "no warnings of the situations";
  // Both switches must be back at 0 afterwards, or later work would run with them still set.
  EXPECT_EQ(Xnchw().meldungen_aus, 0);
  EXPECT_EQ(Xnchw().sonderlast_erzwingen, 0);

  // Again: the same rules, the user's rule still last.
  std::vector<std::string> before = Names(v);
  Regenerate_Auto_Extremierungen(v);
  EXPECT_EQ(Names(v), before);
  EXPECT_EQ(v->n_extremierungen, 5);
  Expect_Rows(v->extr_head, {{1, {1, 1, 1.35, 1.0}}, {2, {1, 0.5, 1.5, 0}}, {3, {1, 0.7, 1.5, 0}}});
}

TEST_F(NwAutoTest, SituationsWithoutTheirActionsGetNoRule) {
  Actions({{1, 0}, {2, 0}});
  Xnchw_Nachweis* v = Nachweis(41);
  Regenerate_Auto_Extremierungen(v);
  EXPECT_EQ(Names(v), std::vector<std::string>{Padded("automatisch (suv Bs)")});
  // Snow alone adds the lowlands rule.
  Actions({{1, 0}, {2, 6}});
  Regenerate_Auto_Extremierungen(v);
  EXPECT_EQ(Names(v), (std::vector<std::string>{Padded("automatisch (suv Bs)"), Padded("automatisch (NdT)")}));
  // Only the situations asked for.
  Xnchw_Settings().auto_extr = 4;
  // Bit 4 alone is the lowlands rule; the "suv Bs" rule of the previous run has to go although its
  // actions are still there.
  Regenerate_Auto_Extremierungen(v);
  EXPECT_EQ(Names(v), std::vector<std::string>{Padded("automatisch (NdT)")});
}

TEST_F(NwAutoTest, WhichVerificationsTakeAutomaticRules) {
  Actions({{1, 0}});
  EXPECT_EQ(Uses_Auto_Extremierungen(Nachweis(41)), 1);
  EXPECT_EQ(Uses_Auto_Extremierungen(Nachweis(81)), 0) << "fire";
  EXPECT_EQ(Uses_Auto_Extremierungen(Nachweis(42)), 0) << "nonlinear only";
  EXPECT_EQ(Uses_Auto_Extremierungen(Nachweis(31)), 0) << "DIN rules";
  Xnchw_Nachweis* untyped = Xnchw_New_Nachweis();
  EXPECT_EQ(Uses_Auto_Extremierungen(untyped), 0);
  EXPECT_EQ(Uses_Auto_Extremierungen(nullptr), 0);
  Xnchw_Settings().auto_extr = 0;
  EXPECT_EQ(Uses_Auto_Extremierungen(Nachweis(41)), 0);
  Xnchw_Settings().auto_extr = 1;
  // 0x1f sets every bit below 0x20, so the missing Eurocode bit alone explains the 0.
  Set_Xnchw_Flags(0x1f);
  EXPECT_EQ(Uses_Auto_Extremierungen(Nachweis(41)), 0) << "without the Eurocode bit";
}

TEST_F(NwAutoTest, UpdateRenewsStandardTablesRulesAndObjectLists) {
  Xnchw_Nachweis* din = Nachweis(31);
  Xnchw_Extremierung* standard = Xnchw_New_Extremierung(din);
  ++din->n_extremierungen;
  standard->art = 1;
  // A rule number the update must replace; 1 is expected further down.
  standard->regel = 8;
  Xnchw_Extremierung* own = User_Rule(din, 2);
  Xnchw_Nachweis* fire = Nachweis(81);
  User_Rule(fire, 1);
  // No load cases: nothing at all.
  EXPECT_EQ(Update_All_Nachweise(), 0);
  EXPECT_EQ(standard->n_eintraege, 0);

  Actions({{1, 0}, {2, 0}});
  EXPECT_EQ(Update_All_Nachweise(), 1) << "the standard table changed";
  // DIN 1055-100 Table A.3 and A.2: G 1.35/1.0, Q 1.5/0 with ψ0 0.7.
  Expect_Rows(standard, {{1, {1, 1, 1.35, 1.0}}, {2, {1, 0.7, 1.5, 0}}});
  EXPECT_EQ(standard->regel, 1);
  EXPECT_EQ(own->n_eintraege, 1) << "user-defined rules stay";
  EXPECT_EQ(Names(fire), std::vector<std::string>{Padded("eigene")});
  EXPECT_EQ(Update_All_Nachweise(), 0) << "nothing changed";

  // A generation rule is regenerated, and counts as a change.
  Xnchw_Nachweis* ec = Nachweis(41);
  Xnchw_Generierungsvorschrift* g = Create_Standard_Generierungsvorschrift(ec);
  ++ec->n_generierungen;
  EXPECT_EQ(Update_All_Nachweise(), 1);
  // One permanent and one variable action give two combinations: 1.35 G + 1.5 Q and 1.0 G + 1.5 Q.
  EXPECT_EQ(g->n_gefunden, 2) << "G favourable or not, Q leading";
  EXPECT_EQ(g->n_eintraege, 4);
  EXPECT_EQ(Names(ec), std::vector<std::string>{Padded("automatisch (suv Bs)")});
  EXPECT_EQ(Lkom_Auto_Nachweis()->n_lastkollektive, 0) << "the generation's collectives released";

  // A selected-objects list keeps only the objects that exist.
  Xnchw_Nachweis* with_objects = Nachweis(44);
  with_objects->objekt_modus[0] = 2;
  // The first element is the count, so this selects the objects 3 and 7. With 3 and 5 existing the
  // list shrinks to {1, 3}; once 3 is gone too, the list itself is dropped and the pointer becomes
  // null.
  with_objects->objekt_liste[0] = new int[3]{2, 3, 7};
  Init_Objekte(7, 2);
  Add_Objekt(7, 3, "Stütze");
  Add_Objekt(7, 5, "Wand");
  Update_All_Nachweise();
  ASSERT_NE(with_objects->objekt_liste[0], nullptr);
  EXPECT_EQ(with_objects->objekt_liste[0][0], 1);
  EXPECT_EQ(with_objects->objekt_liste[0][1], 3);
  Init_Objekte(7, 2);
  Add_Objekt(7, 4, "Stütze");
  Add_Objekt(7, 5, "Wand");
  Update_All_Nachweise();
  EXPECT_EQ(with_objects->objekt_liste[0], nullptr);
}

TEST_F(NwAutoTest, TheNationalAnnexBringsTheVerificationsUpToDate) {
  Actions({{1, 0}, {2, 0}});
  Xnchw_Nachweis* v = Nachweis(41);
  EXPECT_EQ(v->n_extremierungen, 0);
  // No update is called here: applying the annex factors has to trigger it by itself.
  Xnchw_Apply_NAD_Factors();
  EXPECT_EQ(Names(v), std::vector<std::string>{Padded("automatisch (suv Bs)")});
}

}  // namespace nwauto_test
