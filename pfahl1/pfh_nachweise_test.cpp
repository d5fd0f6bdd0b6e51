#include "pfahl1/pfh_nachweise.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "itools/compfile.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_lastfaelle.h"
#include "pfahl1/pfh_lfstr.h"
#include "nachweise/nwverw.h"
#include "nachweise/testing/nw_testing.h"
#include "pfahl1/testing/pfh_chain_testing.h"
#include "pfahl1/testing/pfh_member_testing.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/lfbeiw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/exchange/nwaux.h"
#include "tarvextr/results/xtrfile.h"
#include "btnfelka2/stbemop.h"

namespace pfh_nachweise_test {

using pfh_testing::Add_Lastfall_Mit_Kopflast;
using pfh_testing::PileChain;

constexpr double kOrigin[3] = {0.0, 0.0, 0.0};
constexpr double kFoot10[3] = {0.0, 0.0, 10.0};

std::vector<int> Kinds() {
  std::vector<int> out;
  const Nachweise* t = Current_Nachweise();
  for (int i = 0; i < Count_Nachweise(t); ++i) out.push_back(Get_Nachweis(t, i)->type_id);
  return out;
}

std::vector<std::string> Group_Names(int kind) {
  std::vector<std::string> out;
  const Nachweise* t = Current_Nachweise();
  for (int i = 0; i < Count_Nachweise(t); ++i) {
    const Nachweis* v = Get_Nachweis(t, i);
    if (v->type_id != kind) continue;
    for (int g = 0; g < Count_LastkollektivGruppen(v); ++g) out.push_back(Get_LastkollektivGruppe(v, g)->head.name);
  }
  return out;
}

LastkollektivGruppe* Group(int kind, const char* name) {
  const Nachweise* t = Current_Nachweise();
  for (int i = 0; i < Count_Nachweise(t); ++i) {
    Nachweis* v = Get_Nachweis(t, i);
    if (v->type_id == kind) return Find_LastkollektivGruppe_By_Name(v, name);
  }
  return nullptr;
}

// The factor row of the load case numbered n in a group's rule.
const Lk_Faktor_Zeile* Row_Of(LastkollektivGruppe* g, int number) {
  const Lk_Generierungsregel* r = Get_Gruppe_Generierungsregel(g);
  if (!r) return nullptr;
  for (int i = 0; i < r->a + r->b + r->c; ++i)
    if (r->factors[i].word[0] == number) return &r->factors[i];
  return nullptr;
}

class PfhVerificationSets : public ::testing::Test {
 protected:
  PfhVerificationSets() : c(1.0, kOrigin, kFoot10) {}
  void SetUp() override {
    Init_Pfahl_Startwerte();
    Install_PfhLastfall_Ops();
    c.pile.d.transverse_loading = 1;
    c.pile.d.eccentricity_mode = 1;
    c.pile.param.internal_stability = 0;
    c.pile.param.external_stability = 1;
    c.pile.param.din1054_edition = 2;
    c.Make_Current();
  }
  void Case_E_Loads() { pfh_testing::Add_Case_E_Lastfaelle(); }
  PileChain c;
  pfh_testing::Member_Section section{10.0};  // the chain's pile is 10 m long
};

// The serviceability rows are admitted by the switches of the pile
// member's own design options, those of the pile's concrete code; the
// design row always, the buckling row by the pile's parameter. No row
// checks fatigue: its switch admits nothing.
TEST_F(PfhVerificationSets, ConcreteRowsByTheMembersOptions) {
  Case_E_Loads();
  c.pile.param.internal_stability = 1;
  c.pile.param.external_stability = 0;
  struct Case {
    const char* name;
    int code;
    int din_riss, din_ermuedung, din_spannung, ec2_riss, ec2_ermuedung, ec2_spannung, buckling;
    std::vector<int> kinds;
  };
  const Case cases[] = {
      {"DIN 1045-1, every check off", 1, 0, 0, 0, 1, 1, 1, 0, {31}},
      {"DIN 1045-1, crack check", 1, 1, 0, 0, 0, 0, 0, 0, {31, 32}},
      {"DIN 1045-1, stress check", 1, 0, 0, 1, 0, 0, 0, 0, {31, 34}},
      {"DIN 1045-1, fatigue only", 1, 0, 1, 0, 0, 0, 0, 0, {31}},
      {"DIN 1045-1, all and buckling", 1, 1, 1, 1, 0, 0, 0, 1, {31, 32, 34, 37}},
      {"EN 1992-1-1, every check off", 4, 1, 1, 1, 0, 0, 0, 0, {41}},
      {"EN 1992-1-1, crack and stress checks", 4, 0, 0, 0, 1, 1, 1, 0, {41, 42, 44}},
      {"EN 1992-1-1, stress check and buckling", 4, 0, 0, 0, 0, 0, 1, 1, {41, 44, 47}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.pile.param.concrete_code = k.code;
    c.pile.param.buckling_check = k.buckling;
    c.Make_Current();
    Stbemop& o = section.Options();
    o.din_rissnachweis = k.din_riss, o.din_ermuedungsnachweis = k.din_ermuedung, o.din_spannungsnachweis = k.din_spannung;
    o.ec2_rissnachweis = k.ec2_riss, o.ec2_ermuedungsnachweis = k.ec2_ermuedung, o.ec2_spannungsnachweis = k.ec2_spannung;
    ASSERT_EQ(Build_Pfahl_Nachweise(), 1);
    EXPECT_EQ(Kinds(), k.kinds);
  }
  // A pile section without design data admits the design row only.
  Set_Pfahl_Abschnitt(nullptr);
  c.pile.param.concrete_code = 1;
  c.pile.param.buckling_check = 0;
  c.Make_Current();
  ASSERT_EQ(Build_Pfahl_Nachweise(), 1);
  EXPECT_EQ(Kinds(), std::vector<int>{31});
  EXPECT_EQ(Group_Names(31), std::vector<std::string>{"standard"});
  EXPECT_EQ(Get_Pfh_Nachweis_Flags()->struktur_situation, 0);

  Set_Pfahl_Abschnitt(&section.a);
  Current_PfhParam()->buckling_check = 1;
  section.Options().din_rissnachweis = 1;
  section.Options().din_spannungsnachweis = 0;
  ASSERT_EQ(Build_Pfahl_Nachweise(), 1);
  EXPECT_EQ(Kinds(), (std::vector<int>{31, 32, 37}));
  // The buckling verification has the two imperfections as alternatives,
  // included with 0.0001, and leaves the eccentricity load cases out.
  const Lk_Generierungsregel* r = Get_Gruppe_Generierungsregel(Group(37, "standard"));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->c, 2);
  EXPECT_EQ(r->a, 4);  // LC 1, LC 2 and the two eccentricity load cases
  const Lk_Faktor_Zeile* imp = &r->factors[r->a];
  EXPECT_EQ(imp->word[1], 1);
  EXPECT_FLOAT_EQ(imp->value[0], 0.0001f);
  ASSERT_NE(Get_Pfh_Generiert()->exzentr_x, nullptr);
  const Lk_Faktor_Zeile* ex = Row_Of(Group(37, "standard"), Get_Pfh_Generiert()->exzentr_x->head.number);
  ASSERT_NE(ex, nullptr);
  EXPECT_EQ(ex->word[1], 0);
  // In the design verification they are ordinary entries included with 0.0001.
  const Lk_Faktor_Zeile* ex31 = Row_Of(Group(31, "standard"), Get_Pfh_Generiert()->exzentr_x->head.number);
  EXPECT_EQ(ex31->word[1], 1);
  EXPECT_FLOAT_EQ(ex31->value[3], 0.0001f);
}

// Every verification carries the host's verification type with its editor
// rows; the structural ones keep the pile's design factors (DIN 1045-1,
// persistent situation: gamma_c 1.5, gamma_s 1.15; accidental 1.3, 1.0),
// the geotechnical ones the type's zeros.
TEST_F(PfhVerificationSets, VerificationsCarryTheHostTypeWithTheDesignFactors) {
  Case_E_Loads();
  c.pile.param.internal_stability = 1;
  c.pile.param.concrete_code = 1;
  c.Make_Current();
  section.Options().din_rissnachweis = section.Options().din_spannungsnachweis = 0;
  ASSERT_EQ(Build_Pfahl_Nachweise(), 1);
  EXPECT_EQ(Kinds(), (std::vector<int>{31, 452, 472}));
  const Nachweise* t = Current_Nachweise();
  for (int i = 0; i < Count_Nachweise(t); ++i) {
    const Nachweis* v = Get_Nachweis(t, i);
    EXPECT_EQ(v->ops, Nw_Data_Type_Ops()) << v->type_id;
    EXPECT_NE(Nw_Aux_Table_Of(v), nullptr) << v->type_id;
    const auto* d = static_cast<const NachweisDaten*>(v->nwdata);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, v->type_id);
    const std::vector<double> values(d->values, d->values + 6);
    if (v->type_id == 31) {
      EXPECT_EQ(values, (std::vector<double>{1.0, 1.0, 1.5, 1.15, 1.3, 1.0}));
      EXPECT_EQ(d->ints[2], 0);
    } else {
      EXPECT_EQ(values, std::vector<double>(6, 0.0)) << v->type_id;
    }
  }
}

TEST_F(PfhVerificationSets, Din1045GivesNoCrossSectionVerification) {
  Case_E_Loads();
  c.pile.param.internal_stability = 1;
  c.pile.param.external_stability = 0;
  c.pile.param.concrete_code = 0;
  c.Make_Current();
  ASSERT_EQ(Build_Pfahl_Nachweise(), 1);
  EXPECT_TRUE(Kinds().empty());
}

TEST_F(PfhVerificationSets, GeotechnicalGroupsOnlyForOccurringSituations) {
  Case_E_Loads();
  Current_Pfahl()->eccentricity_mode = 0;
  ASSERT_EQ(Build_Pfahl_Nachweise(), 1);
  EXPECT_EQ(Kinds(), (std::vector<int>{452, 472}));
  EXPECT_EQ(Group_Names(452), std::vector<std::string>{"BS-P"});
  EXPECT_EQ(Group_Names(472), std::vector<std::string>{"BS-P"});
  EXPECT_EQ(Get_Pfh_Nachweis_Flags()->geotech_situation, 0);
  // LC 1 permanent (1.35 unfavourable) and LC 2 variable, both included.
  const Lk_Faktor_Zeile* lc1 = Row_Of(Group(452, "BS-P"), 1);
  ASSERT_NE(lc1, nullptr);
  EXPECT_EQ(lc1->word[1], 1);
  const Lk_Generierungsregel* r = Get_Gruppe_Generierungsregel(Group(452, "BS-P"));
  EXPECT_EQ(r->c, 0);
  // References in container order: LC 1 of the permanent action (mode 1),
  // then LC 2 of the variable one (mode 0).
  ASSERT_EQ(r->n_rules, 2);
  EXPECT_EQ(r->rules[0].kind, 2);
  EXPECT_EQ(r->rules[0].number, 1);
  EXPECT_EQ(r->rules[0].value[0], 3);
  EXPECT_EQ(r->rules[0].value[1], 1);
  EXPECT_EQ(r->rules[1].number, 2);
  EXPECT_EQ(r->rules[1].value[1], 0);
}

// Load cases only in BS-T: each geotechnical verification gets the one group
// "BS-T", a situation other than the first, so the result labels carry the
// group's name.
TEST_F(PfhVerificationSets, OnlyTheSecondSituationStillNamesItsGroups) {
  Case_E_Loads();
  Current_Pfahl()->eccentricity_mode = 0;
  Current_Situation_Optionen()->situation_auto = 1;
  Current_Situation_Optionen()->situation_default = 1;
  ASSERT_EQ(Build_Pfahl_Nachweise(), 1);
  EXPECT_EQ(Group_Names(452), std::vector<std::string>{"BS-T"});
  EXPECT_EQ(Group_Names(472), std::vector<std::string>{"BS-T"});
  EXPECT_EQ(Get_Pfh_Nachweis_Flags()->geotech_situation, 1);
}

// The factor request names the folder of the load case: the folder's kind
// word, plus 101 for a bridge folder; -1 outside a folder.
TEST_F(PfhVerificationSets, FactorRequestCarriesTheFolderCode) {
  Case_E_Loads();
  Current_Pfahl()->eccentricity_mode = 0;
  Einwirkung* variable = Get_Lastfall_By_Index(Current_Einwirkungen(), 1)->action;
  Lastfallordner* bridge = Add_New_Lastfallordner(variable, kOrdnerBruecke, 5, 1, 1, "LM1", 0, nullptr, nullptr);
  Lastfallordner* plain = Add_New_Lastfallordner(variable, 0, 7, 2, 2, "F", 0, nullptr, nullptr);
  Add_New_Lastfall(variable, kLastfallAdditiv, 3, 3, "q3", 0, nullptr, bridge);
  Add_New_Lastfall(variable, kLastfallAdditiv, 4, 4, "q4", 0, nullptr, plain);
  static std::vector<std::pair<int, int>> seen;  // {verification kind, folder code} of every request
  seen.clear();
  struct Hook_Guard {
    Lastfall_Beiwerte_Hook_Fn before = Get_Lastfall_Beiwerte_Hook();
    ~Hook_Guard() { Set_Lastfall_Beiwerte_Hook(before); }
  } guard;
  Set_Lastfall_Beiwerte_Hook([](const Lastfall_Beiwert_Anfrage* q, double* f1, double* f2, double* f3, double* f4) {
    seen.emplace_back(q->kind, q->factor_set);
    return Pfh_Lastfall_Beiwerte_Hook(q, f1, f2, f3, f4);
  });
  ASSERT_EQ(Build_Pfahl_Nachweise(), 1);
  // 452 then 472 (BS-P each), load cases 1 to 4 in container order.
  const std::vector<std::pair<int, int>> want = {{452, -1}, {452, -1}, {452, 106}, {452, 7},
                                                 {472, -1}, {472, -1}, {472, 106}, {472, 7}};
  EXPECT_EQ(seen, want);
}

// The sets are brought in line through the verification management, which
// numbers every verification's collectives from its own start: GZ 1B and
// GZ 2 share their ids, and each collective still has a row of its own.
TEST_F(PfhVerificationSets, SetsAreBroughtInLineAndEachCollectiveKeepsItsRow) {
  testing_files::ScratchDir dir;
  Set_Component_Id((dir.path() + "/K1").c_str());
  nw_testing::Beispiel_Definitionen definitions;
  Case_E_Loads();
  Current_Pfahl()->eccentricity_mode = 0;
  ASSERT_EQ(Build_Pfahl_Nachweise(), 1);
  EXPECT_EQ(Count_Managed_Nachweise(), 2) << "the management holds both";
  const Nachweise* tree = Current_Nachweise();
  std::vector<const Lastkollektiv*> all;
  for (int kind : {452, 472}) {
    LastkollektivGruppe* g = Group(kind, "BS-P");
    ASSERT_NE(g, nullptr) << kind;
    const int n = Count_Gruppe_Lastkollektive(g);
    ASSERT_GT(n, 0) << kind;
    for (int j = 0; j < n; ++j) all.push_back(Get_Gruppe_Lastkollektiv(g, j));
  }
  EXPECT_EQ(all.front()->head.id, Get_Gruppe_Lastkollektiv(Group(472, "BS-P"), 0)->head.id) << "renumbered";
  for (size_t i = 0; i < all.size(); ++i)
    EXPECT_EQ(Index_Of_Lastkollektiv_Global(tree, nullptr, all[i]), static_cast<int>(i));
}

TEST_F(PfhVerificationSets, NegativeSkinFrictionByLimitState) {
  Case_E_Loads();
  Current_PfhParam()->din1054_edition = 1;
  Create_Enk_Lastfaelle(0.0, 12.5);
  ASSERT_EQ(Build_Pfahl_Nachweise(), 1);
  const int enk2 = Get_Pfh_Generiert()->enk2->head.number;
  const Lk_Faktor_Zeile* uls = Row_Of(Group(435, "LF1"), enk2);
  ASSERT_NE(uls, nullptr);
  EXPECT_EQ(uls->word[1], 0);
  for (float f : uls->value) EXPECT_EQ(f, 0.0f);
  const Lk_Faktor_Zeile* sls = Row_Of(Group(436, "LF1"), enk2);
  ASSERT_NE(sls, nullptr);
  EXPECT_EQ(sls->word[1], 1);
}

TEST_F(PfhVerificationSets, EarthquakeUnder2005LeavesWindOut) {
  Case_E_Loads();
  Current_PfhParam()->din1054_edition = 1;
  Einwirkungen* con = Current_Einwirkungen();
  Einwirkung* quake = Add_New_Einwirkung(con, 1, kKlasseErdbeben, 0, 7, 7, "AE", 0, nullptr);
  Add_New_Lastfall(quake, kLastfallAdditiv, 3, 3, "E", 0, nullptr, nullptr);
  Einwirkung* wind = Add_New_Einwirkung(con, 1, kKlasseVeraenderlich, 7, 8, 8, "W", 0, nullptr);
  Lastfall* w = Add_New_Lastfall(wind, kLastfallAdditiv, 4, 4, "W", 0, nullptr, nullptr);
  // The wind load case also in LF 3, as the engineer may mark it.
  Get_PfhLastfall(w)->situations |= kSituationBsA;
  ASSERT_EQ(Build_Pfahl_Nachweise(), 1);
  LastkollektivGruppe* lf3e = Group(435, "LF3E");
  ASSERT_NE(lf3e, nullptr) << testing::PrintToString(Group_Names(435));
  const Lk_Faktor_Zeile* row = Row_Of(lf3e, 4);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->word[1], 0);
  EXPECT_EQ(Get_Pfh_Nachweis_Flags()->erdbeben_hinweis, 1);
  EXPECT_EQ(Get_Pfh_Nachweis_Flags()->geotech_situation, 1);
  const std::string text = testing_files::Written([](FILE* f) { Write_Erdbeben_Hinweis(f); });
  EXPECT_NE(text.find("ohne"), std::string::npos) << text;
}

TEST_F(PfhVerificationSets, ALoadCaseBeyondTheCountedOnesEndsThePass) {
  Case_E_Loads();
  Pfh_Nachweis_Kontext ctx{};
  ctx.n = 0;
  const Pfh_Nachweis_Zeile row{452, "x", 1, 2, 0, 27};
  ctx.row = &row;
  EXPECT_EQ(For_Each_Lastfall(Current_Einwirkungen(), Add_Lastfall_Entry, &ctx), 0);
  NachweisDaten* d = New_Pfahl_NachweisDaten(37);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->ints[0], 1);
  Free_NachweisDaten(d);
}

// The option words: the type's defaults, then the pile's own changes.
TEST_F(PfhVerificationSets, OptionWordsOfTheConcreteKinds) {
  struct Row {
    int kind;
    int words[7];
  } rows[] = {
      {31, {1, 1, 0, 0, 0, 2, 0}}, {42, {4, 1, 1, 1, 1, 2, 0}}, {33, {1, 1, 1, 1, 0, 2, 0}},
      {44, {1, 2, 0, 1, 0, 0, 0}}, {47, {1, 1, 0, 0, 0, 0, 0}}, {38, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    NachweisDaten* d = New_Pfahl_NachweisDaten(r.kind);
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(d->ints[i], r.words[i]) << r.kind << " word " << i;
    Free_NachweisDaten(d);
  }
}

// The factors of a new record are the library's for its kind: the pair
// 0/1.75 leads for kinds 1 and 9 and the other eight stay 1.0; above 30 the
// material factors follow the pair 1.0/1.0 (no factor file here).
TEST_F(PfhVerificationSets, FactorsOfANewRecordByKind) {
  const std::vector<double> ones(10, 1.0);
  const std::vector<double> din1045{0.0, 1.75, 1, 1, 1, 1, 1, 1, 1, 1};
  struct Row {
    int kind;
    std::vector<double> factors;
  } rows[] = {
      {1, din1045},
      {9, din1045},
      {12, ones},
      {41, {1.0, 1.0, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}},
  };
  for (const Row& r : rows) {
    NachweisDaten* d = New_Pfahl_NachweisDaten(r.kind);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::vector<double>(d->values, d->values + 10), r.factors) << r.kind;
    Free_NachweisDaten(d);
  }
}

}  // namespace

namespace pfh_nachweise_test {

// A verification of the kind with explicit groups of hand-made collectives,
// as the verification management will generate them.
struct Hand_Tree {
  Nachweis* v;
  explicit Hand_Tree(int kind) {
    Free_Pfahl_Nachweise();
    Set_Current_Nachweise(New_Nachweise());
    v = Create_Nachweis(kHeader, 1, 1, "V", kind, nullptr);
    Add_Nachweis(Current_Nachweise(), v);
  }
  static constexpr int kHeader = 268435463;
  // A group with the situation code and one collective per factor list
  // {load case, f1, f2}.
  void Group(int code, const char* name, const std::vector<std::vector<std::tuple<Lastfall*, double, double>>>& lks,
             int flags = 0) {
    LastkollektivGruppe* g = Create_LastkollektivGruppe(0, code, code, name, kGruppe_Liste, nullptr);
    Add_LastkollektivGruppe(v, g);
    g->verification = v;
    for (const auto& entries : lks) {
      ++ids;
      Lastkollektiv* lk = Create_Lastkollektiv(kLastkollektiv_Lastfall | flags, ids, ids, "LK");
      for (const auto& [lf, f1, f2] : entries) Add_Lastkollektiv_Entry(lk, kLastkollektiv_Lastfall, lf, f1, f2);
      Add_Lk_Gruppe_Lastkollektiv(g, lk);
    }
  }
  int ids = 100;
};

class PfhHeadLoads : public PfhVerificationSets {
 protected:
  void SetUp() override {
    PfhVerificationSets::SetUp();
    c.pile.d.eccentricity_mode = 1;
    c.Make_Current();
    Case_E_Loads();
    lf1 = Get_Lastfall_By_Index(Current_Einwirkungen(), 0);
    lf2 = Get_Lastfall_By_Index(Current_Einwirkungen(), 1);
    Create_Kopflasten();
    Create_Exzentrizitaet_Lastfaelle();
    int counter = 0;  // temporary ids 1..n in container order, as a preparation gives them
    For_Each_Lastfall(Current_Einwirkungen(), Renumber_Lastfall_Ids, &counter);
    Current_PfhParam()->print_collective_factors = 1;
    Current_PfhParam()->print_design_loads = 1;
  }
  Lastfall* lf1 = nullptr;
  Lastfall* lf2 = nullptr;
};

TEST_F(PfhHeadLoads, CaseEDesignAndCharacteristicRows) {
  Hand_Tree t(452);
  const Pfh_Generiert* gen = Get_Pfh_Generiert();
  t.Group(1, "BS-P", {{{lf1, 1.35, 1.0}, {lf2, 1.5, 1.0}, {gen->exzentr_x, -1.0, 153.0}, {gen->exzentr_y, 0.0, 153.0}}});
  Fill_Pfahl_Kopflasten();
  const Kopflast_Record* gz1b = Bemessungslasten_Tabelle(5);
  const Kopflast_Record* k = Bemessungslasten_Tabelle(6);
  ASSERT_EQ(gz1b->count, 1);
  // N = 1.35·800 + 1.5·300, H = 1.35·40 + 1.5·20; the eccentricity cases
  // add nothing to the sums.
  EXPECT_DOUBLE_EQ(gz1b->rows[0].loads[2], 1530.0);
  EXPECT_DOUBLE_EQ(gz1b->rows[0].loads[0], 84.0);
  EXPECT_DOUBLE_EQ(gz1b->rows[0].loads[4], 0.0);
  ASSERT_EQ(k->count, 1);
  EXPECT_DOUBLE_EQ(k->rows[0].loads[2], 1100.0);
  EXPECT_DOUBLE_EQ(k->rows[0].loads[0], 60.0);
  EXPECT_EQ(Kopflast_Faktorisierung(&gz1b->rows[0]), "1.35╬/.╬rLf1+1.50╬/.╬rLf2");
  const std::string text = testing_files::Written(
      [&](FILE* f) { Write_Bemessungswerte_Pfahlkopflast(f, 2, "d", gz1b, k, nullptr); });
  EXPECT_NE(text.find("Faktorisierung der Lastfallkombinationen"), std::string::npos);
  EXPECT_NE(text.find("BS-P"), std::string::npos);
  EXPECT_NE(text.find("1530.00"), std::string::npos) << text;
  EXPECT_NE(text.find("Zugehörige charakteristische Werte"), std::string::npos);
  EXPECT_NE(text.find("1100.00"), std::string::npos);
}

TEST_F(PfhHeadLoads, GroupedTermsAndZeroFactors) {
  // Equal factors share a term in parentheses; a second factor 0 drops the
  // load case from both sums.
  Hand_Tree t(452);
  t.Group(1, "BS-P", {{{lf1, 1.35, 1.0}, {lf2, 1.35, 1.0}}, {{lf1, 1.35, 0.0}, {lf2, 1.5, 0.7}}});
  Fill_Pfahl_Kopflasten();
  const Kopflast_Record* gz1b = Bemessungslasten_Tabelle(5);
  ASSERT_EQ(gz1b->count, 2);
  EXPECT_EQ(Kopflast_Faktorisierung(&gz1b->rows[0]), "1.35╬/.╬r(Lf1+Lf2)");
  EXPECT_EQ(Kopflast_Faktorisierung(&gz1b->rows[1]), "0.70╬/.╬r1.50╬/.╬rLf2");
  EXPECT_NEAR(gz1b->rows[1].loads[2], 1.5 * 0.7 * 300.0, 1e-9);
  EXPECT_NEAR(Bemessungslasten_Tabelle(6)->rows[1].loads[2], 300.0, 1e-9);
}

TEST_F(PfhHeadLoads, SituationsOfGeotechnicalGroupsAndForeignIds) {
  Hand_Tree t(452);
  t.Group(4, "BS-E", {{{lf1, 1.0, 1.0}}}, kExtr_Earthquake);
  t.Group(3, "BS-A", {{{lf1, 1.0, 1.0}}}, kExtr_Accidental);
  t.Group(2, "BS-T", {{{lf1, 1.0, 1.0}}});
  lf2->head.id = 99;  // not a temporary id: skipped, nothing written past the rows
  t.Group(1, "BS-P", {{{lf2, 1.0, 1.0}}});
  Fill_Pfahl_Kopflasten();
  const Kopflast_Record* gz1b = Bemessungslasten_Tabelle(5);
  ASSERT_EQ(gz1b->count, 4);
  // The earthquake group keeps its own situation, the accidental one its.
  EXPECT_EQ(gz1b->rows[0].situation, 3);
  EXPECT_EQ(gz1b->rows[1].situation, 2);
  EXPECT_EQ(gz1b->rows[2].situation, 1);
  EXPECT_EQ(gz1b->rows[3].loads[2], 0.0);
  const std::string text = testing_files::Written(
      [&](FILE* f) { Write_Bemessungswerte_Pfahlkopflast(f, 2, "d", gz1b, nullptr, nullptr); });
  testing_files::In_Order o{text};
  for (const char* label : {"BS-E", "BS-A", "BS-T", "BS-P"}) EXPECT_TRUE(o.Next(label)) << label << "\n" << text;
  // Under DIN 1054:2005 both are load case 3.
  Current_PfhParam()->din1054_edition = 1;
  const std::string old = testing_files::Written(
      [&](FILE* f) { Write_Bemessungswerte_Pfahlkopflast(f, 2, "d", gz1b, nullptr, nullptr); });
  testing_files::In_Order p{old};
  for (const char* label : {"LF 3", "LF 3", "LF 2", "LF 1"}) EXPECT_TRUE(p.Next(label)) << label << "\n" << old;
  // Another code's verification fills nothing.
  Fill_Pfahl_Kopflasten();
  EXPECT_EQ(Bemessungslasten_Tabelle(5)->count, 4);
}

TEST_F(PfhHeadLoads, ColumnsByCalculationModeAndLongTables) {
  struct Case {
    const char* name;
    int transverse, spatial, torsion;
    const char* suffix;
    std::vector<const char*> present, absent;
  } cases[] = {
      {"plane", 1, 0, 0, "d", {"N╬\\d", "H╬\\d", "M╬\\d"}, {"Q╬\\x"}},
      {"spatial", 1, 1, 1, "d", {"Q╬\\x,d", "Q╬\\y,d", "M╬\\x,d", "M╬\\y,d", "T╬\\d"}, {"H╬\\d"}},
      {"axial", 0, 1, 1, "d", {"N╬\\d"}, {"Q╬\\x", "H╬\\d", "T╬\\d"}},
      // The oldest code's loads carry no subscript: no empty index and no
      // comma left hanging after the axis.
      {"spatial, no subscript", 1, 1, 1, "", {"Q╬\\x", "Q╬\\y", "M╬\\x", "M╬\\y"}, {"x,", "y,", "N╬\\", "T╬\\"}},
  };
  std::vector<Kopflast_Zeile> rows(12);
  for (Kopflast_Zeile& r : rows) r.loads[2] = 5.0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Current_Pfahl()->transverse_loading = k.transverse;
    Current_Pfahl()->torsion = k.torsion;
    Current_PfhParam()->spatial = k.spatial;
    const std::string text = testing_files::Written([&](FILE* f) { Write_Kopflast_Tabelle(f, 12, rows.data(), k.suffix); });
    for (const char* h : k.present) EXPECT_NE(text.find(h), std::string::npos) << h;
    for (const char* h : k.absent) EXPECT_EQ(text.find(h), std::string::npos) << h;
  }
  Kopflast_Record many{};
  many.count = 12;
  many.rows = rows.data();
  Current_PfhParam()->print_design_loads = 0;
  const std::string text = testing_files::Written(
      [&](FILE* f) { Write_Bemessungswerte_Pfahlkopflast(f, 2, "d", &many, nullptr, nullptr); });
  const size_t flags = text.find("#SETFLAGS\n 640");
  ASSERT_NE(flags, std::string::npos) << text;
  EXPECT_LT(flags, text.find("#SHOWTABLE"));
}

}  // namespace
