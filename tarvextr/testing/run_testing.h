// The test driver of a verification run (in place of the calculation run):
// load-case values held by number, one verification kind with the
// result-tree writer's phase operations, the points written to "sys4.xtr"
// and loaded back, the tree made current, one window of all points.
// With detail nodes (nodes > 0) the file holds them too, the kind gets a
// variant 0 over the nodes whose load-case values are held by number in
// node_by_number, and the node window is all nodes.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/apphooks.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/superpos/nwcalc.h"
#include "tarvextr/results/nwpoints.h"
#include "tarvextr/results/nwrun.h"
#include "tarvextr/results/pvw.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/testing/einw_testing.h"
#include "tarvextr/testing/nw_testing.h"
#include "tarvextr/results/xtrfile.h"

namespace run_testing {

struct Driver {
  // Before the providers below are installed (a reset would take them away).
  struct Reset_First {
    Reset_First() { Reset_All_State(); }
  } reset_first;
  testing_files::ScratchDir dir;
  einw_testing::Container c;
  Nw_Provider_Guard guard{nw_testing::Test_Provider()};
  std::map<int, std::vector<double>> by_number;
  std::vector<int> members;  // per point
  std::vector<std::array<int32_t, 2>> pairs;  // {point, number}: NW, or EX + 0x10000000
  std::vector<float> positions;              // per point its s (default: its index)
  int n_lf = 1;
  Value_Source source{};
  Nachweis_Kind kind{};
  // Detail nodes: their count, their load-case values (nodes x n_lf) and
  // numbers {node, number}: NW, or EX + 0x10000000.
  int nodes = 0;
  std::map<int, std::vector<double>> node_by_number;
  std::vector<std::array<int32_t, 2>> node_pairs;
  Value_Source node_source{};
  Nachweis_Kind_Variant variant{};
  Nachweise* tree = New_Nachweise();

  Driver() {
    Set_Component_Id((dir.path() + "/K1").c_str());
    source.Lastfall_Values = [](int number, int, void* u, ResultMatrix* out) {
      auto* d = static_cast<Driver*>(u);
      auto it = d->by_number.find(number);
      if (it == d->by_number.end()) return 0;
      *out = ResultMatrix{it->second.data(), static_cast<int>(d->members.size()), d->n_lf, d->n_lf};
      return 1;
    };
    source.user = this;
    source.n_lf = n_lf;
    node_source.Lastfall_Values = [](int number, int, void* u, ResultMatrix* out) {
      auto* d = static_cast<Driver*>(u);
      auto it = d->node_by_number.find(number);
      if (it == d->node_by_number.end()) return 0;
      *out = ResultMatrix{it->second.data(), d->nodes, d->n_lf, d->n_lf};
      return 1;
    };
    node_source.user = this;
    kind.source = &source;
    kind.ops = const_cast<Nachweis_Ops*>(&Pvw_Default_Ops);
    Reset_App_Hooks();
    Reset_Pvw_Output(1);
  }
  ~Driver() {
    Set_Current_Nachweise(nullptr);
    Free_Nachweise(tree);
    Reset_All_State();
  }
  Nachweis* Verification(int number, const char* name = nullptr) {
    NachweisDaten* data = New_NachweisDaten(1, 0, 0, nullptr);
    data->param = &kind;
    return Create_Nachweis_In(tree, 0, number, number, name, 0, data);
  }
  // Writes and loads the points, the tree made current.
  void Load() {
    kind.n_pnt = static_cast<int>(members.size());
    XtrPointSource s{static_cast<int>(members.size()), static_cast<int>(members.size()), 1,
                     static_cast<int>(pairs.size()),
                     [](void* u, int i, XtrPoint* p) {
                       p->member = static_cast<Driver*>(u)->members[static_cast<size_t>(i)];
                       auto* d = static_cast<Driver*>(u);
                       p->values[0] = d->positions.empty() ? static_cast<float>(i) : d->positions[static_cast<size_t>(i)];
                       return 1;
                     },
                     [](void* u, int i, int32_t out[2]) {
                       out[0] = static_cast<Driver*>(u)->pairs[static_cast<size_t>(i)][0];
                       out[1] = static_cast<Driver*>(u)->pairs[static_cast<size_t>(i)][1];
                       return 1;
                     },
                     this};
    EXPECT_EQ(Write_Xtr_Points("sys4.xtr", &s), 1);
    if (nodes > 0) Add_Nodes();
    Set_Point_Value_Count(1);
    Set_Node_Value_Count(0);
    FILE* f = Open_Component_File("sys4.xtr", "rb");
    EXPECT_EQ(Load_Detail_Points(f), 1);
    std::fclose(f);
    Set_Current_Nachweise(tree);
  }
  // The node table behind the points: counts in the header, node i numbered
  // i + 1 without values, then the NW and EX numbers.
  void Add_Nodes() {
    node_source.n_lf = n_lf;
    variant = Nachweis_Kind_Variant{nodes, &node_source};
    kind.variant_count = 1;
    kind.variants = &variant;
    FILE* f = Open_Component_File("sys4.xtr", "r+b");
    ASSERT_NE(f, nullptr);
    // The file's words are little-endian.
    auto put = [f](int32_t v) {
      const auto u = static_cast<uint32_t>(v);
      const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                  static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
      std::fwrite(b, 1, 4, f);
    };
    std::fseek(f, 8, SEEK_SET);
    put(nodes);
    put(nodes);
    std::fseek(f, 0, SEEK_END);
    for (int32_t i = 1; i <= nodes; ++i) put(i);
    put(static_cast<int32_t>(node_pairs.size()));
    for (const auto& p : node_pairs) {
      put(p[0]);
      put(p[1]);
    }
    EXPECT_EQ(std::fclose(f), 0);
  }
  // Loads, then one window of all points.
  int Run() {
    Load();
    EXPECT_EQ(Begin_Nachweis_Run(1), 1);
    Select_Point_Window(0, Run_Point_Count());
    const int ok = Calc_NachweisGruppe_Result();
    End_Nachweis_Run();
    return ok;
  }
  std::string File(const char* suffix) { return testing_files::Read_All(Component_File_Name(suffix)); }
};

}  // namespace run_testing
