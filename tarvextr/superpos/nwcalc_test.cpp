#include "tarvextr/superpos/nwcalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/superpos/nwerror.h"
#include "tarvextr/superpos/nwnode.h"
#include "tarvextr/superpos/nwresult.h"
#include "tarvextr/testing/einw_testing.h"
#include "tarvextr/testing/nw_testing.h"

namespace nwcalc_test {

using testing_files::ScratchDir;

// A verification kind over load-case values held by number, and a tree of
// verifications of that kind. Exit_Nachweis keeps what each verification
// produced; the phase operations note their calls.
struct Kind_Fixture {
  einw_testing::Container c;
  Nw_Provider_Guard guard{nw_testing::Test_Provider()};
  int n_pnt = 1;
  int n_lf = 1;
  std::map<int, std::vector<double>> by_number;
  Value_Source source{};
  Node_Ops nodes{};
  Nachweis_Ops ops{};
  Nachweis_Kind kind{};
  Nachweise* tree = New_Nachweise();
  std::vector<std::string> calls;
  struct Kept {
    int holds = 0;
    std::vector<double> envelope;
    std::vector<std::string> labels;  // MAX then MIN slots, point by point
    std::vector<std::string> terms;   // the same without extreme-set headers
  };
  std::vector<Kept> kept;

  Kind_Fixture() {
    source.Lastfall_Values = Values;
    source.Lastfall_Row_Values = Row_Values;
    source.user = this;
    ops.user = this;
    ops.Init_Nachweis = [](NachweisDaten*, Nachweis*, void* u, int) { return Note(u, "Init_Nachweis"); };
    ops.Init_Extremierung = [](NachweisDaten*, Nachweis*, Extremierung*, void* u, int) {
      return Note(u, "Init_Extremierung");
    };
    ops.Exit_Extremierung = [](NachweisDaten*, Nachweis*, Extremierung*, Nw_Result*, void* u, int) {
      return Note(u, "Exit_Extremierung");
    };
    ops.Init_Lastkollektiv = [](NachweisDaten*, Nachweis*, Lastkollektiv*, void* u, int) {
      return Note(u, "Init_Lastkollektiv");
    };
    ops.Exit_Lastkollektiv = [](NachweisDaten*, Nachweis*, Lastkollektiv*, Nw_Result*, void* u, int) {
      return Note(u, "Exit_Lastkollektiv");
    };
    ops.Init_LastkollektivGruppe = [](NachweisDaten*, Nachweis*, LastkollektivGruppe*, void* u, int) {
      return Note(u, "Init_LastkollektivGruppe");
    };
    ops.Exit_LastkollektivGruppe = [](NachweisDaten*, Nachweis*, LastkollektivGruppe*, Nw_Result*, void* u, int) {
      return Note(u, "Exit_LastkollektivGruppe");
    };
    ops.Exit_Nachweis = [](NachweisDaten*, Nachweis*, Nw_Result* r, void* u, int) {
      auto* f = static_cast<Kind_Fixture*>(u);
      Kept k;
      if (r) {
        k.holds = r->holds_values;
        const ExtremalMatrix e = Nw_Result_Envelope(r);
        for (int i = 0; i < e.rows; ++i) {
          const double* p = Get_Extremal_Min_Rows(&e, i);
          k.envelope.insert(k.envelope.end(), p, p + 2 * r->n_lf * r->n_lf);
          for (int j = 0; j < r->n_lf && r->origins; ++j) {
            for (int which : {1, 0}) {
              const ExtrSlot* slot = Get_ExtrInfo_Slot(r->origins, i, j, which);
              char text[400];
              Format_ExtrInfo_Label_Text(text, sizeof text, slot, 0, nullptr);
              k.labels.push_back(text);
              Format_ExtrInfo_Label_Text(text, sizeof text, slot, kLabel_No_Extremierung, nullptr);
              k.terms.push_back(text);
            }
          }
        }
      }
      f->kept.push_back(k);
      return Note(u, "Exit_Nachweis");
    };
  }
  ~Kind_Fixture() { Free_Nachweise(tree); }
  Kind_Fixture(const Kind_Fixture&) = delete;
  Kind_Fixture& operator=(const Kind_Fixture&) = delete;

  static int Note(void* u, const char* what) {
    static_cast<Kind_Fixture*>(u)->calls.push_back(what);
    return 1;
  }
  static int Values(int number, int, void* u, ResultMatrix* out) {
    auto* f = static_cast<Kind_Fixture*>(u);
    auto it = f->by_number.find(number);
    if (it == f->by_number.end()) return 0;
    *out = ResultMatrix{it->second.data(), f->n_pnt, f->n_lf, f->n_lf};
    return 1;
  }
  static int Row_Values(int number, int, int row, void* u, ResultMatrix* out) {
    auto* f = static_cast<Kind_Fixture*>(u);
    auto it = f->by_number.find(number);
    if (it == f->by_number.end()) return 0;
    *out = ResultMatrix{it->second.data() + row * f->n_lf, 1, f->n_lf, f->n_lf};
    return 1;
  }

  void Shape(int points, int components) {
    n_pnt = points;
    n_lf = components;
    source.n_lf = components;
    kind.n_pnt = points;
    kind.source = &source;
    kind.ops = &ops;
  }
  Nachweis* Verification(int number) {
    NachweisDaten* data = New_NachweisDaten(1, 0, 0, nullptr);
    data->param = &kind;
    return Create_Nachweis_In(tree, 0, number, number, nullptr, 0, data);
  }
  Lastfall* Case(Einwirkung* action, int number, std::vector<double> values) {
    if (!values.empty()) by_number[number] = std::move(values);
    return c.Case(action, 1, number);
  }
};

std::string Error_List() { return testing_files::Read_All(Component_File_Name("TARVNWER.TMP")); }

TEST(NachweisCalc, StepsAndPhases) {
  Kind_Fixture f;
  f.Shape(1, 1);
  Einwirkung* g = f.c.Action(0, kKlasseStaendig, 1);
  Einwirkung* q = f.c.Action(1, kKlasseVeraenderlich, 2);
  Lastfall* lf1 = f.Case(g, 1, {10.0});
  Lastfall* lf2 = f.Case(q, 2, {4.0});
  Nachweis* v = f.Verification(1);
  Extremierung* set = Create_Extremierung_In(v, kLastkollektiv_Lastfall, 1, 1, nullptr);
  Add_Extremierung_Entry(set, 2, lf1, 1.35, 1.0, 1.0, 1.0);
  Add_Extremierung_Entry(set, 2, lf2, 1.5, 0.0, 0.7, 1.0);
  Lastkollektiv* lk = Create_Lastkollektiv_In(v, kLastkollektiv_Lastfall, 1, 1, nullptr);
  Add_Lastkollektiv_Entry(lk, 2, lf1, 1.35, 0.7);
  LastkollektivGruppe* group = nw_testing::Add_Group(v, 1, 2);
  Add_Lastkollektiv_Entry(Get_Gruppe_Lastkollektiv(group, 0), 2, lf1, 1.0, 1.0);
  Add_Lastkollektiv_Entry(Get_Gruppe_Lastkollektiv(group, 1), 2, lf2, 1.5, 1.0);

  // A second verification of nothing: it succeeds without a result block.
  f.Verification(2);
  Set_Nachweis_Origin_Switch(1);
  ASSERT_EQ(Calc_Nachweis_Result(f.tree, nullptr, -1, nullptr, nullptr), 1);
  ASSERT_EQ(f.kept.size(), 2u);
  // Set: 1.35*10 + 1.5*4 = 19.5 and 10; collective 0.945*10; group 10 and
  // 6: the verification's envelope runs from 6 to 19.5.
  EXPECT_EQ(f.kept[0].holds, 1);
  ASSERT_EQ(f.kept[0].envelope.size(), 2u);
  EXPECT_DOUBLE_EQ(f.kept[0].envelope[1], 19.5);
  EXPECT_DOUBLE_EQ(f.kept[0].envelope[0], 6.0);
  EXPECT_EQ(f.kept[0].labels, (std::vector<std::string>{"Ex1:1.35*Lf1+1.5*Lf2", "1.5*Lf2"}));
  EXPECT_EQ(f.kept[1].holds, 0);
  EXPECT_EQ(f.calls, (std::vector<std::string>{"Init_Nachweis", "Init_Extremierung", "Exit_Extremierung",
                                                "Init_Lastkollektiv", "Exit_Lastkollektiv", "Init_LastkollektivGruppe",
                                                "Exit_LastkollektivGruppe", "Exit_Nachweis", "Init_Nachweis",
                                                "Exit_Nachweis"}));
}

TEST(NachweisCalc, FailuresAreLoggedOncePerLevel) {
  ScratchDir dir;
  Set_Component_Id((dir.path() + "/K1").c_str());
  Kind_Fixture f;
  f.Shape(1, 1);
  Einwirkung* g = f.c.Action(0, kKlasseStaendig, 1);
  Lastfall* without_values = f.Case(g, 1, {});
  Lastfall* lf2 = f.Case(g, 2, {3.0});

  // Disabled at start: nothing is written.
  Nachweis* empty = f.Verification(1);
  Add_Extremierung_Entry(Create_Extremierung_In(empty, 2, 1, 1, nullptr), 2, without_values, 1, 1, 1, 1);
  Add_Lastkollektiv_Entry(Create_Lastkollektiv_In(empty, 2, 1, 1, nullptr), 2, without_values, 1, 1);
  Nachweis* later = f.Verification(2);
  Add_Lastkollektiv_Entry(Create_Lastkollektiv_In(later, 2, 1, 1, nullptr), 2, lf2, 1, 1);
  // A group whose collectives add nothing succeeds, empty.
  Add_Lastkollektiv_Entry(Get_Gruppe_Lastkollektiv(nw_testing::Add_Group(later, 1, 1), 0), 2, without_values, 1, 1);
  EXPECT_EQ(Calc_Nachweis_Result(f.tree, nullptr, -1, nullptr, nullptr), 0);
  EXPECT_EQ(Nachweis_Errors_Usable(), 0);
  EXPECT_EQ(Error_List(), "");

  // Enabled: a collective that adds nothing fails its verification, which
  // stops the calculation; the extreme set that added nothing did not fail.
  Discard_Nachweis_Errors();
  f.calls.clear();
  EXPECT_EQ(Calc_Nachweis_Result(f.tree, nullptr, -1, nullptr, nullptr), 0);
  EXPECT_EQ(Close_Nachweis_Errors(), 1);
  EXPECT_EQ(Error_List(),
            "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
            " Calc_Lastkollektiv_Nachweis_Result: Nachweis 1, Lastkollektiv 1\n"
            " _Calc_Nachweis_Result_0: Nachweis 1\n"
            " Calc_Nachweis_Result: Nachweis 1\n"
            "#END_OF_TEXT\n");
  EXPECT_EQ(std::count(f.calls.begin(), f.calls.end(), "Init_Nachweis"), 1);

  // A filter that skips the first lets the second pass.
  Discard_Nachweis_Errors();
  EXPECT_EQ(Calc_Nachweis_Result(f.tree, nullptr, -1, [](Nachweis* v, void*) { return v->head.number == 2 ? 1 : 0; },
                                 nullptr),
            1);
  EXPECT_EQ(Close_Nachweis_Errors(), 0);

  // Group steps check their arguments.
  Discard_Nachweis_Errors();
  EXPECT_EQ(Calc_LastkollektivGruppe_Nachweis_Result(nullptr, nullptr, nullptr, -1), 0);
  EXPECT_EQ(Calc_LastkollektivGruppe_Nachweis_Result(later, nullptr, nullptr, -1), 0);
  Close_Nachweis_Errors();
  EXPECT_EQ(Error_List(),
            "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
            " Calc_LastkollektivGruppe_Nachweis_Result: nachw == NULL\n"
            " Calc_LastkollektivGruppe_Nachweis_Result: Nachweis 2: lgrp == NULL\n"
            "#END_OF_TEXT\n");
}

TEST(NachweisCalc, OversizedGroupIsRefusedBeforeAllocating) {
  ScratchDir dir;
  Set_Component_Id((dir.path() + "/K1").c_str());
  Kind_Fixture f;
  f.Shape(2000, 14);
  Nachweis* v = f.Verification(1);
  LastkollektivGruppe* group = nw_testing::Add_Group(v, 1, 10000);
  Discard_Nachweis_Errors();
  // (2 * 14^2 + 10000 * 14) doubles per point at 2000 points.
  EXPECT_EQ(Create_LastkollektivGruppe_Result(group, -1), nullptr);
  Close_Nachweis_Errors();
  EXPECT_EQ(Error_List(),
            "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
            " Create_LastkollektivGruppe_Result: Nachweis 1, LastkollektivGruppe 1: VUKMalloc: n_pnt = 2000, "
            "n = 280784000\n"
            " Create_LastkollektivGruppe_Result: n_lk = 10000, n_lf = 14, n_nw = 0\n"
            "#END_OF_TEXT\n");
}

TEST(NachweisCalc, StoreIntoTheGroupResult) {
  Kind_Fixture f;
  f.Shape(2, 1);
  f.nodes.n_nw = 1;
  f.kind.node_ops = &f.nodes;
  // Point 1 belongs to member 0, which is not selected.
  const int map[2] = {-1, 0};
  f.kind.member_map = map;
  f.kind.member_count = 1;
  Nachweis* v = f.Verification(1);
  Nw_Result* group = Create_NachweisGruppe_Result(2, 1);
  static std::vector<int> merges;
  merges.clear();
  const Store_Node_Fn store = [](int merge, NachweisDaten*, int point, const double* node, double* row, ExtrInfo*,
                                 ExtrInfo*) {
    merges.push_back(merge);
    row[0] += node[0];
    return point == 0 ? 4 : 8;
  };
  for (int round = 0; round < 2; ++round) {
    Nw_Result* r = Create_Nachweis_Result(v, -1);
    ASSERT_NE(r, nullptr);
    r->holds_values = 1;
    r->flags[0] = 1;
    r->flags[1] = 2;
    const ExtremalMatrix ne = Nw_Result_Node_Envelope(r);
    Get_Extremal_Min_Rows(&ne, 0)[0] = 1.0;
    Get_Extremal_Max_Rows(&ne, 0)[0] = 2.0;
    ASSERT_EQ(Store_Nachweis_in_Gruppe_Result(Get_Nachweis_Data(v), v, r, group, store), 1);
    Free_Nachweis_Result(r);
  }
  // Two rows (MIN, MAX) of point 0 per store; the very first call merges 0.
  EXPECT_EQ(merges, (std::vector<int>{0, 1, 1, 1}));
  EXPECT_EQ(group->data[0], 6.0);
  EXPECT_EQ(group->flags[0], 5);
  EXPECT_EQ(group->flags[1], 2);
  EXPECT_EQ(group->holds_values, 1);
  Free_NachweisGruppe_Result(group);
}

// Every point's row of the group result is its own: the first row of each
// point of the first verification stored sets it (merge 0), the point's
// later rows and every row of a later verification fold into it (merge 1).
// A store that sets at 0 and keeps the larger at 1: point 1, whose rows are
// all negative (-3 and -2), keeps -2, not the 0 the row was created with.
TEST(NachweisCalc, EveryPointsGroupRowStartsWithItsOwnFirstRow) {
  Kind_Fixture f;
  f.Shape(2, 1);
  f.nodes.n_nw = 1;
  f.kind.node_ops = &f.nodes;
  Nachweis* v = f.Verification(1);
  Nw_Result* group = Create_NachweisGruppe_Result(2, 1);
  static std::vector<std::pair<int, int>> calls;
  calls.clear();
  const Store_Node_Fn store = [](int merge, NachweisDaten*, int point, const double* node, double* row, ExtrInfo*,
                                 ExtrInfo*) {
    calls.emplace_back(point, merge);
    if (!merge || node[0] > row[0]) row[0] = node[0];
    return 0;
  };
  const double values[2][2] = {{1.0, 2.0}, {-3.0, -2.0}};  // per point: MIN, MAX
  for (int round = 0; round < 2; ++round) {
    Nw_Result* r = Create_Nachweis_Result(v, -1);
    ASSERT_NE(r, nullptr);
    r->holds_values = 1;
    const ExtremalMatrix ne = Nw_Result_Node_Envelope(r);
    for (int i = 0; i < 2; ++i) {
      Get_Extremal_Min_Rows(&ne, i)[0] = values[i][0];
      Get_Extremal_Max_Rows(&ne, i)[0] = values[i][1];
    }
    ASSERT_EQ(Store_Nachweis_in_Gruppe_Result(Get_Nachweis_Data(v), v, r, group, store), 1);
    Free_Nachweis_Result(r);
    if (round == 0) {
      EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
      calls.clear();
    }
  }
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 1}, {0, 1}, {1, 1}, {1, 1}})) << "a later verification";
  EXPECT_EQ(group->data[group->rows], 2.0);
  EXPECT_EQ(group->data[group->stride + group->rows], -2.0);
  Free_NachweisGruppe_Result(group);
}

TEST(NachweisCalc, NodeDataPathGivesTheGenericEnvelopes) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::vector<Kind_Fixture::Kept> kept[2];
    for (int path = 0; path < 2; ++path) {
      Kind_Fixture f;
      f.Shape(3, 2);
      f.kind.node_ops = &f.nodes;
      // The node-data path with a Node_Data that adds nothing.
      if (path == 1) f.nodes.Node_Data = [](NachweisDaten*, int, Nachweis_Layout*) { return 0; };
      std::mt19937 rng(seed);
      const auto value = [&rng] { return static_cast<double>(static_cast<int>(rng() % 2001) - 1000) / 100.0; };
      const auto values = [&] {
        std::vector<double> v;
        for (int i = 0; i < 6; ++i) v.push_back(value());
        return v;
      };
      Einwirkung* g = f.c.Action(0, kKlasseStaendig, 1);
      Einwirkung* q1 = f.c.Action(1, kKlasseVeraenderlich, 2);
      Einwirkung* q2 = f.c.Action(1, kKlasseVeraenderlich, 3);
      std::vector<Lastfall*> lf;
      Einwirkung* owners[] = {g, g, q1, q1, q2};
      for (int i = 0; i < 5; ++i) lf.push_back(f.Case(owners[i], i + 1, values()));
      Set_Nachweis_Origin_Switch(1);
      Nachweis* v = f.Verification(1);
      Extremierung* set = Create_Extremierung_In(v, kLastkollektiv_Einwirkung, 1, 1, nullptr);
      Add_Extremierung_Entry(set, 1, g, 1.35, 1.0, 1.0, 1.0);
      Add_Extremierung_Entry(set, 1, q1, 1.5, 0.0, 0.7, 1.0);
      Add_Extremierung_Entry(set, 1, q2, 1.5, 0.0, 0.6, 1.0);
      Extremierung* with_subsets = Create_Extremierung_In(v, kLastkollektiv_Lastfall, 2, 2, nullptr);
      for (int s = 0; s < 2; ++s) {
        Extremierung* sub = Create_Extremierung(kLastkollektiv_Lastfall, s + 1, s + 1, nullptr);
        Add_Extremierung_Entry(sub, 2, lf[0], 1.35, 1.0, 1.0, 1.0);
        Add_Extremierung_Entry(sub, 2, lf[static_cast<size_t>(2 + s)], 1.5, 0.0, 1.0, 1.0);
        Add_Unterextremierung(with_subsets, sub);
      }
      Lastkollektiv* lk = Create_Lastkollektiv_In(v, kLastkollektiv_Lastfall, 1, 1, nullptr);
      Add_Lastkollektiv_Entry(lk, 2, lf[1], 1.35, 1.0);
      Add_Lastkollektiv_Entry(lk, 2, lf[4], 1.5, 0.7);
      LastkollektivGruppe* group = nw_testing::Add_Group(v, 1, 3);
      for (int k = 0; k < 3; ++k) {
        Add_Lastkollektiv_Entry(Get_Gruppe_Lastkollektiv(group, k), 2, lf[static_cast<size_t>(k)], 1.0, 1.0);
        Add_Lastkollektiv_Entry(Get_Gruppe_Lastkollektiv(group, k), 2, lf[4], 1.5, 0.5 * k);
      }
      ASSERT_EQ(Calc_Nachweis_Result(f.tree, nullptr, -1, nullptr, nullptr), 1) << seed << " path " << path;
      kept[path] = f.kept;
    }
    ASSERT_EQ(kept[0].size(), 1u);
    ASSERT_EQ(kept[1].size(), 1u);
    EXPECT_EQ(kept[1][0].envelope, kept[0][0].envelope) << seed;
    // The path names the sets, not their sub-sets: the terms agree.
    EXPECT_EQ(kept[1][0].terms, kept[0][0].terms) << seed;
  }
}

}  // namespace

namespace nwcalc_test {

// The node data see each row's own object: a drivers' state header names
// the collective of a generated row and the group's set of its extreme
// rows (a group is neither).
std::vector<const void*> g_owners;

TEST(NachweisCalc, NodeDataRowsBelongToTheirObjects) {
  Kind_Fixture f;
  f.Shape(1, 1);
  f.kind.node_ops = &f.nodes;
  f.nodes.Node_Data = [](NachweisDaten*, int, Nachweis_Layout* l) {
    g_owners.clear();
    for (const Layout_Row& r : l->rows) g_owners.push_back(r.owner);
    return 0;
  };
  Einwirkung* g = f.c.Action(0, kKlasseStaendig, 1);
  Lastfall* lf = f.Case(g, 1, {2.0});
  Nachweis* v = f.Verification(1);
  Extremierung* set = Create_Extremierung_In(v, kLastkollektiv_Einwirkung, 1, 1, nullptr);
  Add_Extremierung_Entry(set, 1, g, 1.35, 1.0, 1.0, 1.0);
  Lastkollektiv* lk = Create_Lastkollektiv_In(v, kLastkollektiv_Lastfall, 1, 1, nullptr);
  Add_Lastkollektiv_Entry(lk, 2, lf, 1.35, 1.0);
  LastkollektivGruppe* group = nw_testing::Add_Group(v, 1, 2);
  for (int k = 0; k < 2; ++k) Add_Lastkollektiv_Entry(Get_Gruppe_Lastkollektiv(group, k), 2, lf, 1.0 + k, 1.0);
  g_owners.clear();
  ASSERT_EQ(Calc_Nachweis_Result(f.tree, nullptr, -1, nullptr, nullptr), 1);
  // Set: MIN and MAX of its one component; the collective; the group's
  // MIN, MAX and its two generated collectives.
  const std::vector<const void*> expected{set, set, lk, group->set, group->set, Get_Gruppe_Lastkollektiv(group, 0),
                                          Get_Gruppe_Lastkollektiv(group, 1)};
  EXPECT_EQ(g_owners, expected);
}

}  // namespace nwcalc_test

namespace nwcalc_test {

// The node values of a generated collective: the sum and the product of
// its two components; bit 1 when the sum is positive.
int Node_Of_Row(const double* row, double* node) {
  node[0] = row[0] + row[1];
  node[1] = row[0] * row[1];
  return node[0] > 0.0 ? 1 : 0;
}

// The node function of the generated collectives of Collective_Node_Kind.
int (*g_collective_node)(const double* row, double* node) = nullptr;

// A kind of `points` points and two components whose generated collectives
// give two node values by `node` each, as they are superposed or, on the
// node path, through Node_Data.
void Collective_Node_Kind(Kind_Fixture& f, int points, int (*node)(const double*, double*), bool node_path) {
  g_collective_node = node;
  f.Shape(points, 2);
  f.nodes.n_nw = 2;
  f.kind.node_ops = &f.nodes;
  f.nodes.Lastkollektiv_Node = [](NachweisDaten*, int, const double* row, double* out, Lastkollektiv*,
                                  const ExtrSlot*) { return g_collective_node(row, out); };
  if (node_path)
    f.nodes.Node_Data = [](NachweisDaten*, int, Nachweis_Layout* l) {
      for (Layout_Row& r : l->rows)
        if (r.state < 0 && r.pair && r.pair[0]) r.pair[1] = g_collective_node(r.values, r.node);
      return 0;
    };
}

struct Group_Seen {
  int holds = 0;
  std::vector<double> envelope, node_envelope;
  std::vector<int> flags;
};
Group_Seen g_group_seen;

// A group's envelopes and flags come out the same whether per-collective
// phases make it keep every generated collective's rows or it folds each
// collective as it is read: on the superposition path and on the node-data
// path alike.
TEST(NachweisCalc, GroupFoldedWithoutRowsGivesTheSameEnvelopes) {
  for (const bool node_path : {false, true}) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      Group_Seen seen[2];
      for (int keep = 0; keep < 2; ++keep) {
        Kind_Fixture f;
        Collective_Node_Kind(f, 3, &Node_Of_Row, node_path);
        // Per-collective phases (the test group has flag bit 28) keep the rows.
        if (keep)
          f.ops.Exit_LastkollektivGruppenLastkollektiv = [](NachweisDaten*, Nachweis*, LastkollektivGruppe*,
                                                            Lastkollektiv*, Nw_Result*, void*, int) { return 1; };
        f.ops.Exit_LastkollektivGruppe = [](NachweisDaten*, Nachweis*, LastkollektivGruppe*, Nw_Result* r, void*,
                                            int) {
          g_group_seen = Group_Seen{};
          if (!r) return 1;
          g_group_seen.holds = r->holds_values;
          const ExtremalMatrix e = Nw_Result_Envelope(r);
          const ExtremalMatrix n = Nw_Result_Node_Envelope(r);
          for (int i = 0; i < r->n_pnt; ++i) {
            const double* p = Get_Extremal_Min_Rows(&e, i);
            g_group_seen.envelope.insert(g_group_seen.envelope.end(), p, p + 2 * r->n_lf * r->n_lf);
            const double* q = Get_Extremal_Min_Rows(&n, i);
            g_group_seen.node_envelope.insert(g_group_seen.node_envelope.end(), q, q + 2 * r->n_nw * r->n_nw);
            g_group_seen.flags.push_back(r->flags[i]);
          }
          return 1;
        };
        std::mt19937 rng(seed);
        const auto values = [&rng] {
          std::vector<double> v;
          for (int i = 0; i < 6; ++i) v.push_back(static_cast<double>(static_cast<int>(rng() % 2001) - 1000) / 100.0);
          return v;
        };
        Einwirkung* g = f.c.Action(0, kKlasseStaendig, 1);
        Einwirkung* q = f.c.Action(1, kKlasseVeraenderlich, 2);
        std::vector<Lastfall*> lf;
        for (int i = 0; i < 4; ++i) lf.push_back(f.Case(i == 0 ? g : q, i + 1, values()));
        Nachweis* v = f.Verification(1);
        LastkollektivGruppe* group = nw_testing::Add_Group(v, 1, 5);
        // Collective 3 stays empty: it contributes nothing.
        for (int k = 0; k < 5; ++k) {
          if (k == 3) continue;
          Lastkollektiv* c = Get_Gruppe_Lastkollektiv(group, k);
          Add_Lastkollektiv_Entry(c, 2, lf[0], 1.35, 1.0);
          Add_Lastkollektiv_Entry(c, 2, lf[static_cast<size_t>(1 + k % 3)], 1.5, 0.3 * k);
        }
        ASSERT_EQ(Calc_Nachweis_Result(f.tree, nullptr, -1, nullptr, nullptr), 1) << seed;
        seen[keep] = g_group_seen;
        ASSERT_EQ(f.kept.size(), 1u);
        // The group is the verification's only contribution: its result is
        // the group's envelope, whether taken over or added into.
        EXPECT_EQ(f.kept[0].holds, 1) << seed;
        EXPECT_EQ(f.kept[0].envelope, g_group_seen.envelope) << seed;
      }
      const std::string row = (node_path ? "node path, seed " : "superposition, seed ") + std::to_string(seed);
      EXPECT_EQ(seen[0].holds, 1) << row;
      EXPECT_EQ(seen[0].holds, seen[1].holds) << row;
      EXPECT_EQ(seen[0].envelope, seen[1].envelope) << row;
      EXPECT_EQ(seen[0].node_envelope, seen[1].node_envelope) << row;
      EXPECT_EQ(seen[0].flags, seen[1].flags) << row;
      EXPECT_NE(seen[0].node_envelope, std::vector<double>(seen[0].node_envelope.size(), 0.0)) << row;
    }
  }
}

// One origin entry as a comparable row: kind, factors and object.
struct Entry_Seen {
  uint32_t flags;
  float factor, second;
  const void* object;
  bool operator==(const Entry_Seen&) const = default;
};

std::vector<std::vector<Entry_Seen>> Entries_Of(const ExtrInfo* info) {
  std::vector<std::vector<Entry_Seen>> out;
  if (!info) return out;
  for (int s = 0; s < info->points * info->per_point; ++s) {
    const ExtrSlot& slot = info->slots[s];
    std::vector<Entry_Seen> list;
    for (int n = 0, i = slot.first; n < slot.count; ++n, i = info->pool[i].next)
      list.push_back({info->pool[i].flags, info->pool[i].factor, info->pool[i].second, info->pool[i].object});
    out.push_back(list);
  }
  return out;
}

// A group block filled with values, flags and origins that depend only on
// their place; node envelopes of points with a 0 flags word hold values
// and origins too, as a group's post phase may leave them.
Nw_Result* Filled_Group(LastkollektivGruppe* group, bool rows, const Lastfall* lf) {
  Nw_Result* r = rows ? Create_LastkollektivGruppe_Result(group, -1) : Create_LastkollektivGruppe_Envelope(group, -1);
  if (!r) return nullptr;
  for (long long k = 0; k < static_cast<long long>(r->stride) * r->n_pnt; ++k)
    r->data[k] = static_cast<double>(k * 7 % 13) - 6.25;
  const int flags[] = {0, 1, 0, 5};
  for (int i = 0; i < r->n_pnt; ++i) r->flags[i] = flags[i % 4];
  for (ExtrInfo* info : {r->origins, r->node_origins}) {
    for (int s = 0; info && s < info->points * info->per_point; ++s) {
      const ExtrOrigin e{kOrigin_Lastfall, 1.0f + 0.5f * static_cast<float>(s), 0.7f, lf, -1};
      Set_ExtrInfo_Origin(&e, &info->slots[s]);
      if (s % 3 == 0) Add_ExtrInfo_Origin(&e, &info->slots[s]);
    }
  }
  r->holds_values = 1;
  return r;
}

// A group block taken over as the verification's first result equals the
// group added into an empty result, field by field: the node envelope of a
// point with a 0 flags word comes out zero and without origins. A block
// with the collectives' rows is added and stays the caller's.
TEST(NachweisCalc, GroupTakenAsResultEqualsTheAddedOne) {
  Kind_Fixture f;
  f.Shape(6, 2);
  f.nodes.n_nw = 3;
  f.kind.node_ops = &f.nodes;
  const int switch_before = Get_Nachweis_Origin_Switch();
  Set_Nachweis_Origin_Switch(1);
  const Lastfall* lf = f.Case(f.c.Action(0, kKlasseStaendig, 1), 1, {});
  Nachweis* v = f.Verification(1);
  LastkollektivGruppe* group = nw_testing::Add_Group(v, 1, 3);
  for (const bool rows : {false, true}) {
    SCOPED_TRACE(rows ? "with rows" : "without rows");
    Nw_Result* added_from = Filled_Group(group, rows, lf);
    Nw_Result* taken_from = Filled_Group(group, rows, lf);
    Nw_Result* added = Create_Nachweis_Result(v, -1);
    ASSERT_TRUE(added_from && taken_from && added);
    ASSERT_EQ(Add_LastkollektivGruppe_to_Nachweis_Result(added_from, added), 1);
    Nw_Result* const block = taken_from;
    Nw_Result* taken = Take_LastkollektivGruppe_as_Nachweis_Result(v, -1, &taken_from);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken == block, !rows);
    EXPECT_EQ(taken_from == nullptr, !rows);

    const auto fields = [](const Nw_Result* r) {
      return std::vector<int>{r->kind,         r->n_pnt, r->n_lf,     r->n_nw,     r->n_lk,     r->holds_values,
                              r->group_flags,  r->stride, r->rows,    r->envelope, r->node_rows, r->node_envelope};
    };
    EXPECT_EQ(fields(taken), fields(added));
    const size_t n = static_cast<size_t>(added->stride) * static_cast<size_t>(added->n_pnt);
    EXPECT_EQ(std::vector<double>(taken->data, taken->data + n), std::vector<double>(added->data, added->data + n));
    EXPECT_EQ(std::vector<int>(taken->flags, taken->flags + taken->n_pnt),
              std::vector<int>(added->flags, added->flags + added->n_pnt));
    EXPECT_EQ(Entries_Of(taken->origins), Entries_Of(added->origins));
    EXPECT_EQ(Entries_Of(taken->node_origins), Entries_Of(added->node_origins));
    // Not vacuous: the add left point 0's node envelope empty and point 1's
    // filled.
    const ExtremalMatrix ne = Nw_Result_Node_Envelope(added);
    EXPECT_EQ(Get_Extremal_Min_Rows(&ne, 0)[0], 0.0);
    EXPECT_NE(Get_Extremal_Min_Rows(&ne, 1)[0], 0.0);
    EXPECT_EQ(Get_ExtrInfo_Slot(added->node_origins, 0, 0, 1)->count, 0);
    EXPECT_GT(Get_ExtrInfo_Slot(added->node_origins, 1, 0, 1)->count, 0);
    EXPECT_GT(Get_ExtrInfo_Slot(added->origins, 0, 0, 1)->count, 0);

    Free_LastkollektivGruppe_Result(added_from);
    Free_LastkollektivGruppe_Result(taken_from);
    Free_Nachweis_Result(added);
    Free_Nachweis_Result(taken);
  }
  Set_Nachweis_Origin_Switch(switch_before);
}

}  // namespace nwcalc_test

namespace nwcalc_test {

// Node values of a collective as a design would give them: value 0 the
// stirrups (the same minimum for every collective), value 1 the shear, the
// collective's component 1.
int Stirrups_And_Shear(const double* row, double* node) {
  node[0] = 6.22;
  node[1] = std::fabs(row[1]);
  return 1;
}

struct Tie_Seen {
  double shear_of_stirrups = -1.0;  // MAX row 0, value 1
  int row_checks = -1;
};
Tie_Seen g_tie_seen;
int g_row_checks = 0;

// The generated collectives seen by an init phase, and the rows a group
// kept for them.
std::vector<int> g_inits;
int g_kept_rows = -1;

// An init phase alone asks for no rows: it is called for each generated
// collective in order, on the superposition path and on the node path, and
// the group still folds its collectives as they are read. On the
// superposition path a 0 leaves that collective's node values out: a =
// (1, 2) and b = (0.5, 0.5) make the collectives a, a + 2b and a + b with
// the sums 3, 5 and 4, so 5 is the largest, 4 without the second.
TEST(NachweisCalc, InitPhaseOfGeneratedCollectivesKeepsNoRows) {
  struct Way {
    const char* name;
    bool node_path;
    int refused;  // the collective whose init answers 0 (0: none)
    double largest_sum;
  } ways[] = {{"superposition", false, 0, 5.0}, {"superposition, second refused", false, 2, 4.0},
              {"node path", true, 0, 5.0}};
  for (const Way& way : ways) {
    Kind_Fixture f;
    Collective_Node_Kind(f, 1, &Node_Of_Row, way.node_path);
    static int refused;
    refused = way.refused;
    f.ops.Init_LastkollektivGruppenLastkollektiv = [](NachweisDaten*, Nachweis*, LastkollektivGruppe*,
                                                      Lastkollektiv* k, void*, int) {
      g_inits.push_back(k->head.number);
      return k->head.number == refused ? 0 : 1;
    };
    f.ops.Exit_LastkollektivGruppe = [](NachweisDaten*, Nachweis*, LastkollektivGruppe*, Nw_Result* r, void*,
                                        int) {
      g_kept_rows = r ? r->n_lk : -1;
      g_group_seen = Group_Seen{};
      if (r) {
        const ExtremalMatrix n = Nw_Result_Node_Envelope(r);
        g_group_seen.node_envelope.push_back(Get_Extremal_Max_Rows(&n, 0)[0]);
      }
      return 1;
    };
    g_inits.clear();
    g_kept_rows = -1;
    Lastfall* a = f.Case(f.c.Action(0, kKlasseStaendig, 1), 1, {1.0, 2.0});
    Lastfall* b = f.Case(f.c.Action(1, kKlasseVeraenderlich, 2), 2, {0.5, 0.5});
    Nachweis* v = f.Verification(1);
    LastkollektivGruppe* group = nw_testing::Add_Group(v, 1, 3);
    const double factors[3][2] = {{1.0, 0.0}, {1.0, 2.0}, {1.0, 1.0}};
    for (int k = 0; k < 3; ++k) {
      Add_Lastkollektiv_Entry(Get_Gruppe_Lastkollektiv(group, k), 2, a, factors[k][0], 1.0);
      if (factors[k][1] != 0.0) Add_Lastkollektiv_Entry(Get_Gruppe_Lastkollektiv(group, k), 2, b, factors[k][1], 1.0);
    }
    ASSERT_EQ(Calc_Nachweis_Result(f.tree, nullptr, -1, nullptr, nullptr), 1) << way.name;
    EXPECT_EQ(g_inits, (std::vector<int>{1, 2, 3})) << way.name;
    EXPECT_EQ(g_kept_rows, 0) << way.name << ": no rows kept";
    ASSERT_EQ(g_group_seen.node_envelope.size(), 1u) << way.name;
    EXPECT_DOUBLE_EQ(g_group_seen.node_envelope[0], way.largest_sum) << way.name;
  }
}

// A generated group's node envelope is settled by the kind's point check
// like every other envelope, once its collectives are all in; the rows are
// not checked again. Two collectives need the same stirrups: G alone (no
// shear) comes first and keeps the row of the largest stirrups, G + Q
// carries 1.5 x 100 = 150 kN; the kind's check (here: the stirrups' row
// takes the largest shear among equal stirrups) makes the group show 150
// on the superposition path, folded or with kept rows, and on the node path.
TEST(NachweisCalc, GeneratedGroupEnvelopeTakesTheKindsPointCheck) {
  struct Way {
    const char* name;
    bool node_path, keep;
    int row_checks;
  } ways[] = {{"folded", false, false, 2}, {"kept rows", false, true, 2}, {"node path", true, false, 0}};
  for (const Way& way : ways) {
    Kind_Fixture f;
    Collective_Node_Kind(f, 1, &Stirrups_And_Shear, way.node_path);
    if (way.keep)
      f.ops.Exit_LastkollektivGruppenLastkollektiv = [](NachweisDaten*, Nachweis*, LastkollektivGruppe*,
                                                        Lastkollektiv*, Nw_Result*, void*, int) { return 1; };
    g_row_checks = 0;
    f.nodes.Check_Row = [](NachweisDaten*, int, int*, double*) {
      ++g_row_checks;
      return 0;
    };
    f.nodes.Check_Point = [](NachweisDaten*, int, int*, int n, double*, double* mx) {
      for (int r = 0; r < n; ++r)
        if (mx[r * n] == mx[0] && mx[r * n + 1] > mx[1]) mx[1] = mx[r * n + 1];
      return 0;
    };
    f.ops.Exit_LastkollektivGruppe = [](NachweisDaten*, Nachweis*, LastkollektivGruppe*, Nw_Result* r, void*, int) {
      const ExtremalMatrix n = Nw_Result_Node_Envelope(r);
      g_tie_seen = {Get_Extremal_Max_Rows(&n, 0)[1], g_row_checks};
      return 1;
    };
    g_tie_seen = Tie_Seen{};
    Lastfall* g = f.Case(f.c.Action(0, kKlasseStaendig, 1), 1, {1000.0, 0.0});
    Lastfall* q = f.Case(f.c.Action(1, kKlasseVeraenderlich, 2), 2, {200.0, 100.0});
    Nachweis* v = f.Verification(1);
    LastkollektivGruppe* group = nw_testing::Add_Group(v, 1, 2);
    Add_Lastkollektiv_Entry(Get_Gruppe_Lastkollektiv(group, 0), 2, g, 1.0, 1.0);
    Add_Lastkollektiv_Entry(Get_Gruppe_Lastkollektiv(group, 1), 2, g, 1.35, 1.0);
    Add_Lastkollektiv_Entry(Get_Gruppe_Lastkollektiv(group, 1), 2, q, 1.5, 1.0);
    ASSERT_EQ(Calc_Nachweis_Result(f.tree, nullptr, -1, nullptr, nullptr), 1) << way.name;
    EXPECT_DOUBLE_EQ(g_tie_seen.shear_of_stirrups, 150.0) << way.name;
    EXPECT_EQ(g_tie_seen.row_checks, way.row_checks) << way.name;
  }
}


// Each point's row visited in turn, its bits ORed into the point's flags.
int Visit_Double_First(double* block, int point, double* row, int word, void* user) {
  if (!block || word != kResult_NachweisGruppe) return 0;
  row[0] *= 2.0;
  ++*static_cast<int*>(user);
  return point == 1 ? 0x4 : 0x1;
}

// The pair's values summed into the other block's row.
int Visit_Sum(double* row, double* other_row, int point, int other_point, ExtrInfo*, ExtrInfo*) {
  other_row[0] += row[0];
  return point == other_point + 1 ? 0x10 : 0;
}

TEST(NachweisRows, VisitsOrIntoTheFlagsWords) {
  Nw_Result* block = Create_NachweisGruppe_Result(3, 2);
  Nw_Result* other = Create_NachweisGruppe_Result(4, 2);
  ASSERT_NE(block, nullptr);
  ASSERT_NE(other, nullptr);
  for (int i = 0; i < 3; ++i) block->data[static_cast<long long>(i) * block->stride] = i + 1.0;
  block->flags[1] = 0x2;
  int visits = 0;
  EXPECT_EQ(Visit_Rows(block, &Visit_Double_First, &visits), 1);
  EXPECT_EQ(visits, 3);
  EXPECT_EQ(block->holds_values, 1);
  const int flags[] = {0x1, 0x6, 0x1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(block->flags[i], flags[i]) << i;
    EXPECT_EQ(block->data[static_cast<long long>(i) * block->stride], 2.0 * (i + 1)) << i;
  }
  // From point 1 on: two pairs fit (block points 1, 2 beside other 0, 1).
  EXPECT_EQ(Visit_Row_Pairs(block, other, 1, &Visit_Sum), 1);
  const double sums[] = {4.0, 6.0, 0.0, 0.0};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(other->data[static_cast<long long>(k) * other->stride], sums[k]) << k;
    EXPECT_EQ(other->flags[k], k < 2 ? 0x10 : 0) << k;
  }
  EXPECT_EQ(Visit_Row_Pairs(block, other, -1, &Visit_Sum), 0);
  EXPECT_EQ(Visit_Rows(nullptr, &Visit_Double_First, &visits), 0);
  Free_NachweisGruppe_Result(block);
  Free_NachweisGruppe_Result(other);
}

}  // namespace nwcalc_test
