#include "tarvextr/results/pvw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "itools/compfile.h"
#include "tarvextr/actions/apphooks.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/nwpoints.h"
#include "tarvextr/superpos/nwresult.h"
#include "tarvextr/testing/nw_testing.h"
#include "tarvextr/testing/run_testing.h"

namespace pvw_test {

using run_testing::Driver;

// One call of a node hook: which, node, component, state, the row's first
// value and the object.
struct Call {
  std::string hook;
  int node, component, state;
  double value;
  const void* object;
  bool operator==(const Call&) const = default;
};

std::vector<Call>& Calls() {
  static std::vector<Call> calls;
  return calls;
}

// The hook calls made, in order, against those expected (values to 1e-12).
void Expect_Calls(const std::vector<Call>& expected) {
  ASSERT_EQ(Calls().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Calls()[i].hook, expected[i].hook) << i;
    EXPECT_EQ(Calls()[i].node, expected[i].node) << i;
    EXPECT_EQ(Calls()[i].state, expected[i].state) << i;
    EXPECT_NEAR(Calls()[i].value, expected[i].value, 1e-12) << i;
    EXPECT_EQ(Calls()[i].object, expected[i].object) << i;
  }
}

void Install_Node_Hooks() {
  Calls().clear();
  App_Hooks& h = Get_App_Hooks();
  h.Lastkollektiv_Node_NW = [](int node, const double* row, Lastkollektiv* k, const ExtrSlot*) {
    Calls().push_back({"Lk_NW", node, -1, -1, row ? row[0] : -99.0, k});
    return 1;
  };
  h.Lastkollektiv_Node_EX = [](int node, const double* row, Lastkollektiv* k, const ExtrSlot*) {
    Calls().push_back({"Lk_EX", node, -1, -1, row ? row[0] : -99.0, k});
    return 1;
  };
  h.Gruppe_Row_NW_Default = [](int node, int component, int state, const double* row, Extremierung* set,
                               const ExtrSlot*) {
    Calls().push_back({"NW_Default", node, component, state, row ? row[0] : -99.0, set});
    return 1;
  };
  h.Gruppe_Row_EX_Default = [](int node, int component, int state, const double* row, Extremierung* set,
                               const ExtrSlot*) {
    Calls().push_back({"EX_Default", node, component, state, row ? row[0] : -99.0, set});
    return 1;
  };
}

// The node value lists: the collective's value 0 (any type) and the
// envelopes' MAX and MIN of component 0.
const PvwValueSel kNodeLk[1] = {{7, 0}};
const PvwValueSel kNodeEnv[2] = {{3, 0}, {2, 0}};
void Node_Lists(int code, int, int* count, const PvwValueSel** list) {
  *count = code == 6 ? 1 : 2;
  *list = code == 6 ? kNodeLk : kNodeEnv;
}

// One point, two detail nodes: node 0 with NW number 7, node 1 with EX
// number 9. Load case 1 gives 2 at node 0 and -4 at node 1.
struct Two_Nodes {
  Driver d;
  Einwirkung* g = d.c.Action(0, kKlasseStaendig, 1);
  Lastfall* lf1 = d.c.Case(g, 1, 1);
  Nachweis* v = d.Verification(1, "B");
  Two_Nodes() {
    d.members = {-1};
    d.by_number = {{1, {1.0}}};
    d.nodes = 2;
    d.node_by_number = {{1, {2.0, -4.0}}};
    d.node_pairs = {{0, 7}, {1, 9 | 0x10000000}};
    Get_App_Hooks().Node_Value_Names = Node_Lists;
    Install_Node_Hooks();
  }
};

TEST(PvwDetailNodes, CollectiveWritesNodeRowsCallsHooksAndFillsTheNodeEnvelope) {
  Two_Nodes t;
  // Collective 3: 1.5 x load case 1: node 0 3.0, node 1 -6.0.
  Lastkollektiv* k = Create_Lastkollektiv_In(t.v, kLastkollektiv_Lastfall, 3, 13, nullptr);
  Add_Lastkollektiv_Entry(k, kLastkollektiv_Lastfall, t.lf1, 1.5, 1.0);
  ASSERT_EQ(t.d.Run(), 1);
  EXPECT_EQ(Run_Node_Count(), 2);
  // Header, the point's two rows (empty value list), then one node row per
  // node on its own line whatever the type.
  EXPECT_EQ(t.d.File("N000.PVW"),
            "DIZODOZO 200\n«3»\n« »\n« »\n 1 0\n 3.00000e+000\n -6.00000e+000\n");
  const std::vector<Call> expected = {{"Lk_NW", 0, -1, -1, 3.0, k}, {"Lk_EX", 1, -1, -1, -6.0, k}};
  EXPECT_EQ(Calls(), expected);
  // The verification summary: MAX and MIN of the node envelope, which
  // holds the one collective.
  EXPECT_EQ(t.d.File("T000.PVW"),
            "DIZODOZO 200\n«0»\n«Zusammenfassung»\n« »\n 1 0\n"
            " 3.00000e+000 3.00000e+000\n -6.00000e+000 -6.00000e+000\n");
}

TEST(PvwDetailNodes, ExtremeSetCallsTheDefaultRowHooksPerComponentAndState) {
  Two_Nodes t;
  // Set 4: load case 1 permanent with 1.35 / 1.0: node 0 MAX 2.7 MIN 2.0,
  // node 1 MAX -4.0 MIN -5.4.
  Extremierung* set = Create_Extremierung_In(t.v, kLastkollektiv_Lastfall, 4, 4, "Ex");
  Add_Extremierung_Entry(set, 2, t.lf1, 1.35, 1.0, 1.0, 1.0);
  ASSERT_EQ(t.d.Run(), 1);
  EXPECT_EQ(t.d.File("X000.PVW"),
            "DIZODOZO 200\n«4»\n«Ex»\n« »\n 1 0\n"
            " 2.70000e+000 2.00000e+000\n -4.00000e+000 -5.40000e+000\n");
  // Node 0 only on the NW side, node 1 only on the EX side; MIN then MAX.
  const std::vector<Call> expected = {{"NW_Default", 0, 0, 0, 2.0, set},
                                      {"NW_Default", 0, 0, 1, 2.7, set},
                                      {"EX_Default", 1, 0, 0, -5.4, set},
                                      {"EX_Default", 1, 0, 1, -4.0, set}};
  Expect_Calls(expected);
  EXPECT_EQ(t.d.File("T000.PVW"),
            "DIZODOZO 200\n«0»\n«Zusammenfassung»\n« »\n 1 0\n"
            " 2.70000e+000 2.00000e+000\n -4.00000e+000 -5.40000e+000\n");
}

// A group over two collectives (1.0 and 1.5 x load case 1): node 0 MIN
// 2.0 MAX 3.0, node 1 MIN -6.0 MAX -4.0. Its own NW hook takes the NW
// side; without an EX hook of its own the EX side goes to the default
// with the group's extreme set.
TEST(PvwDetailNodes, GroupCallsItsOwnRowHookElseTheDefaultWithItsSet) {
  Two_Nodes t;
  LastkollektivGruppe* group = nw_testing::Add_Group(t.v, 5, 2);
  Add_Lastkollektiv_Entry(Get_Gruppe_Lastkollektiv(group, 0), kLastkollektiv_Lastfall, t.lf1, 1.0, 1.0);
  Add_Lastkollektiv_Entry(Get_Gruppe_Lastkollektiv(group, 1), kLastkollektiv_Lastfall, t.lf1, 1.5, 1.0);
  Get_App_Hooks().Gruppe_Row_NW = [](int node, int component, int state, const double* row,
                                     LastkollektivGruppe* g, const ExtrSlot*) {
    Calls().push_back({"NW", node, component, state, row ? row[0] : -99.0, g});
    return 1;
  };
  ASSERT_EQ(t.d.Run(), 1);
  EXPECT_EQ(t.d.File("G000.PVW"),
            "DIZODOZO 200\n«5»\n« »\n« »\n 1 0\n"
            " 3.00000e+000 2.00000e+000\n -4.00000e+000 -6.00000e+000\n");
  std::vector<Call> envelope_calls;
  for (const Call& c : Calls())
    if (c.component >= 0) envelope_calls.push_back(c);
  const std::vector<Call> expected = {{"NW", 0, 0, 0, 2.0, group},
                                      {"NW", 0, 0, 1, 3.0, group},
                                      {"EX_Default", 1, 0, 0, -6.0, group->set},
                                      {"EX_Default", 1, 0, 1, -4.0, group->set}};
  EXPECT_EQ(envelope_calls, expected);
  EXPECT_EQ(t.d.File("T000.PVW"),
            "DIZODOZO 200\n«0»\n«Zusammenfassung»\n« »\n 1 0\n"
            " 3.00000e+000 2.00000e+000\n -4.00000e+000 -6.00000e+000\n");
}

// A set with two sub-sets: each sub-set calls the default row hooks with
// itself and writes no file; the total writes the set's file with the node
// envelope over both and calls no hook.
// Sub-set 1 (1.35 / 1.0): node 0 2.0..2.7, node 1 -5.4..-4.0;
// sub-set 2 (2.0 / 0.5): node 0 1.0..4.0, node 1 -8.0..-2.0.
TEST(PvwDetailNodes, SubSetsCallTheHooksTheTotalOnlyWritesAndMerges) {
  Two_Nodes t;
  Extremierung* set = Create_Extremierung_In(t.v, kLastkollektiv_Lastfall, 2, 2, "S");
  const double factors[2][2] = {{1.35, 1.0}, {2.0, 0.5}};
  Extremierung* subs[2];
  for (int i = 0; i < 2; ++i) {
    subs[i] = Create_Extremierung(kLastkollektiv_Lastfall, i + 1, i + 1, nullptr);
    Add_Extremierung_Entry(subs[i], 2, t.lf1, factors[i][0], factors[i][1], 1.0, 1.0);
    Add_Unterextremierung(set, subs[i]);
  }
  ASSERT_EQ(t.d.Run(), 1);
  const std::vector<Call> expected = {
      {"NW_Default", 0, 0, 0, 2.0, subs[0]},  {"NW_Default", 0, 0, 1, 2.7, subs[0]},
      {"EX_Default", 1, 0, 0, -5.4, subs[0]}, {"EX_Default", 1, 0, 1, -4.0, subs[0]},
      {"NW_Default", 0, 0, 0, 1.0, subs[1]},  {"NW_Default", 0, 0, 1, 4.0, subs[1]},
      {"EX_Default", 1, 0, 0, -8.0, subs[1]}, {"EX_Default", 1, 0, 1, -2.0, subs[1]}};
  Expect_Calls(expected);
  EXPECT_EQ(t.d.File("X000.PVW"),
            "DIZODOZO 200\n«2»\n«S»\n« »\n 1 0\n"
            " 4.00000e+000 1.00000e+000\n -2.00000e+000 -8.00000e+000\n");
  EXPECT_EQ(Component_File_Exists("X001.PVW"), 0);
  EXPECT_EQ(t.d.File("T000.PVW"),
            "DIZODOZO 200\n«0»\n«Zusammenfassung»\n« »\n 1 0\n"
            " 4.00000e+000 1.00000e+000\n -2.00000e+000 -8.00000e+000\n");
}

// A collective generated by a group writes no file but gives its node
// values to the collective hooks.
TEST(PvwDetailNodes, GeneratedCollectiveCallsTheCollectiveHooks) {
  Two_Nodes t;
  LastkollektivGruppe* group = nw_testing::Add_Group(t.v, 5, 1);
  Lastkollektiv* k = Get_Gruppe_Lastkollektiv(group, 0);
  Add_Lastkollektiv_Entry(k, kLastkollektiv_Lastfall, t.lf1, 0.5, 1.0);
  t.d.Load();
  Calls().clear();
  NachweisDaten* data = Get_Nachweis_Data(t.v);
  ASSERT_EQ(Pvw_Exit_LastkollektivGruppenLastkollektiv(data, t.v, group, k, nullptr, nullptr, -1), 1);
  const std::vector<Call> expected = {{"Lk_NW", 0, -1, -1, 1.0, k}, {"Lk_EX", 1, -1, -1, -2.0, k}};
  EXPECT_EQ(Calls(), expected);
  EXPECT_EQ(Component_File_Exists("N000.PVW"), 0);
}

// The result list's node results take the verification's node envelope
// (one per node with an NW number); with the origin switch on, the hooks
// get each node's origin and the envelope carries origins too.
TEST(PvwDetailNodes, ResultListGetsTheNodeEnvelopeWithOrigins) {
  Two_Nodes t;
  Lastkollektiv* k = Create_Lastkollektiv_In(t.v, kLastkollektiv_Lastfall, 3, 13, nullptr);
  Add_Lastkollektiv_Entry(k, kLastkollektiv_Lastfall, t.lf1, 1.5, 1.0);
  static std::vector<std::string> seen;
  seen.clear();
  App_Hooks& h = Get_App_Hooks();
  h.Lastkollektiv_Node_NW = [](int node, const double*, Lastkollektiv*, const ExtrSlot* origin) {
    seen.push_back("Lk_NW " + std::to_string(node) + (origin && origin->count > 0 ? " origin" : " none"));
    return 1;
  };
  h.Node_Result_NW = [](int node, const ExtremalMatrix* env, Nachweis*, ExtrInfo* origins) {
    const double* max = Get_Extremal_Max_Rows(env, node);
    seen.push_back("Result_NW " + std::to_string(node) + " " + std::to_string(max ? max[0] : -99.0) +
                   (origins ? " origins" : " none"));
    return 1;
  };
  Set_Nachweis_Origin_Switch(1);
  ASSERT_EQ(t.d.Run(), 1);
  Set_Nachweis_Origin_Switch(0);
  const std::vector<std::string> expected = {"Lk_NW 0 origin", "Result_NW 0 3.000000 origins"};
  EXPECT_EQ(seen, expected);
}

// Twelve entries, the third a placeholder: an envelope's node row breaks
// after ten written values (not with bit 20), a collective's never.
TEST(PvwDetailNodes, NodeRowsBreakAfterTenValuesOnlyForEnvelopes) {
  static PvwValueSel list[12];
  for (int i = 0; i < 12; ++i) list[i] = {i < 2 ? 3 : 2, i == 2 ? -1 : 0};
  struct Case {
    int flags;
    const char* set_rows;  // node 0: MAX 2.7, MIN 2.0
  };
  const std::string mins8 = " 2.00000e+000 2.00000e+000 2.00000e+000 2.00000e+000 2.00000e+000 2.00000e+000"
                            " 2.00000e+000 2.00000e+000";
  const std::string head = " 2.70000e+000 2.70000e+000 0";
  const std::string broken = head + mins8 + "\n 2.00000e+000\n";
  const std::string one_line = head + mins8 + " 2.00000e+000\n";
  const Case cases[] = {{6, broken.c_str()}, {6 | kPvwRowOneLine, one_line.c_str()}};
  for (const Case& c : cases) {
    Two_Nodes t;
    t.d.nodes = 1;
    t.d.node_by_number = {{1, {2.0}}};
    t.d.node_pairs = {};
    Get_App_Hooks().Node_Value_Names = [](int, int, int* count, const PvwValueSel** l) {
      *count = 12;
      *l = list;
    };
    Extremierung* set = Create_Extremierung_In(t.v, kLastkollektiv_Lastfall, 4, 4, "Ex");
    Add_Extremierung_Entry(set, 2, t.lf1, 1.35, 1.0, 1.0, 1.0);
    Lastkollektiv* k = Create_Lastkollektiv_In(t.v, kLastkollektiv_Lastfall, 3, 13, nullptr);
    Add_Lastkollektiv_Entry(k, kLastkollektiv_Lastfall, t.lf1, 1.0, 1.0);
    Set_Pvw_Row_Flags(c.flags);
    ASSERT_EQ(t.d.Run(), 1);
    const std::string x = t.d.File("X000.PVW");
    EXPECT_EQ(x.substr(x.size() - std::string(c.set_rows).size()), c.set_rows) << c.flags;
    // The collective's row: index 0 of its value row whatever the type.
    const std::string lk = " 2.00000e+000 2.00000e+000 0" + mins8 + " 2.00000e+000\n";
    const std::string n = t.d.File("N000.PVW");
    EXPECT_EQ(n.substr(n.size() - lk.size()), lk) << c.flags;
  }
}

// A collective whose file is left out still gives its node results to the
// hooks and to the node envelope; a run without nodes writes no node rows
// and calls no node hook.
TEST(PvwDetailNodes, LeftOutFileStillGivesNodeResults) {
  Two_Nodes t;
  Lastkollektiv* k = Create_Lastkollektiv_In(t.v, kLastkollektiv_Lastfall, 3, 13, nullptr);
  Add_Lastkollektiv_Entry(k, kLastkollektiv_Lastfall, t.lf1, 1.5, 1.0);
  Get_App_Hooks().Object_Flags = [](Nachweis*, int kind, int) { return kind == 2 ? 1 : 0; };
  ASSERT_EQ(t.d.Run(), 1);
  EXPECT_EQ(Component_File_Exists("N000.PVW"), 0);
  EXPECT_EQ(Calls().size(), 2u);
  EXPECT_EQ(t.d.File("T000.PVW"),
            "DIZODOZO 200\n«0»\n«Zusammenfassung»\n« »\n 1 0\n"
            " 3.00000e+000 3.00000e+000\n -6.00000e+000 -6.00000e+000\n");
}

TEST(PvwDetailNodes, RunWithoutNodesWritesNoNodeRows) {
  Two_Nodes t;
  t.d.nodes = 0;
  Lastkollektiv* k = Create_Lastkollektiv_In(t.v, kLastkollektiv_Lastfall, 3, 13, nullptr);
  Add_Lastkollektiv_Entry(k, kLastkollektiv_Lastfall, t.lf1, 1.5, 1.0);
  ASSERT_EQ(t.d.Run(), 1);
  EXPECT_EQ(t.d.File("N000.PVW"), "DIZODOZO 200\n«3»\n« »\n« »\n 1 0\n");
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(t.d.File("T000.PVW"), "DIZODOZO 200\n«0»\n«Zusammenfassung»\n« »\n 1 0\n");
}

}  // namespace pvw_test
