// Speed of the result-tree files of a verification.
//
// One verification with 200 load collectives at 1000 points, 14 values per
// point (row flags 6: a line with row number and status, then the values
// broken after ten): the tree file, 200 collective files and the summary,
// written to disk. Reference: the same 200 x 1000 rows formatted into
// memory by the program's formatter (Vuk_Snprintf, three exponent digits).
// Goal: the files within 2x of the reference.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "platform/vukfmt.h"
#include "tarvextr/actions/apphooks.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/superpos/nwcalc.h"
#include "tarvextr/results/nwpoints.h"
#include "tarvextr/superpos/nwresult.h"
#include "tarvextr/results/pvw.h"
#include "tarvextr/results/xtrfile.h"

namespace {

constexpr int kPoints = 1000;
constexpr int kValues = 14;
// The files get counters 0 to 199, so the last is N05J.PVW, as 199 = 5 * 36 + 19 and J is digit
// 19.
constexpr int kCollectives = 200;

// Value_List hands out a pointer to this array rather than a copy, so it has to outlive the
// writers' use of it.
PvwValueSel g_list[kValues];

void Value_List(int, int, int* count, const PvwValueSel** list) {
  *count = kValues;
  *list = g_list;
}

// The constructor changes process-wide state (component id, point tables, value hook) that the
// destructor partly undoes, so two fixtures must not be alive at once.
struct Tree_Fixture {
  std::string dir;
  Value_Source source{};
  Nachweis_Kind kind{};
  Nachweise* tree = New_Nachweise();
  Nachweis* v = nullptr;
  std::vector<Lastkollektiv*> collectives;
  Nw_Result* result = nullptr;

  Tree_Fixture() {
    char path[] = "/tmp/mora-pvw-XXXXXX";
    // mkdtemp fills in the X's of path in place. If it fails, the files go straight into /tmp,
    // which the destructor must then leave alone.
    dir = mkdtemp(path) ? path : "/tmp";
    Set_Component_Id((dir + "/K1").c_str());
    // Points off the members: one row each.
    XtrPointSource points{kPoints, kPoints, 1, 0,
                          [](void*, int, XtrPoint* p) {
                            p->member = -1;
                            return 1;
                          },
                          nullptr, nullptr};
    Set_Point_Value_Count(1);
    Load_Detail_Points_From_Source(&points);
    source.n_lf = kValues;
    kind.n_pnt = kPoints;
    kind.source = &source;
    // The cast only satisfies the pointer's type: the table is a const object, so writing through
    // kind.ops would be undefined behaviour.
    kind.ops = const_cast<Nachweis_Ops*>(&Pvw_Default_Ops);
    NachweisDaten* data = New_NachweisDaten(1, 0, 0, nullptr);
    data->param = &kind;
    v = Create_Nachweis_In(tree, 0, 1, 1, "Bench", 0, data);
    for (int k = 0; k < kCollectives; ++k)
      collectives.push_back(Create_Lastkollektiv_In(v, kLastkollektiv_Lastfall, k + 1, k + 1, "LK"));
    result = Create_Lastkollektiv_Result(v, -1);
    // The fixed seed gives both benchmarks the same numbers, and so the same text lengths to
    // format.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> value(-1e4, 1e4);
    const ResultMatrix rows = Nw_Result_Rows(result);
    for (int i = 0; i < kPoints; ++i) {
      double* row = Get_Result_Row(&rows, i);
      for (int j = 0; j < kValues; ++j) row[j] = value(rng);
    }
    // Type 0 with index j picks value j of the first row; as no index is negative, all 14 columns
    // are real values.
    for (int j = 0; j < kValues; ++j) g_list[j] = {0, j};
    Get_App_Hooks().Point_Value_Names = Value_List;
  }
  ~Tree_Fixture() {
    Free_Lastkollektiv_Result(result);
    Free_Nachweise(tree);
    Get_App_Hooks().Point_Value_Names = nullptr;
    Free_Detail_Point_Tables();
    std::string rm = "rm -rf '" + dir + "'";
    if (dir != "/tmp" && std::system(rm.c_str()) != 0) std::abort();
  }
};

void BM_ResultTreeFiles(benchmark::State& state) {
  Tree_Fixture f;
  NachweisDaten* data = Get_Nachweis_Data(f.v);
  for (auto _ : state) {
    // Restarting the counters makes each iteration write the same file names; otherwise the
    // directory would grow with the iteration count.
    Reset_Pvw_Output(1);
    Pvw_Init_Nachweis(data, f.v, nullptr, -1);
    // All collectives share one result, so only the writing is timed, not a calculation.
    for (Lastkollektiv* k : f.collectives) Pvw_Exit_Lastkollektiv(data, f.v, k, f.result, nullptr, -1);
    Pvw_Exit_Nachweis(data, f.v, nullptr, nullptr, -1);
  }
  state.SetItemsProcessed(state.iterations() * kCollectives * kPoints * kValues);
}
BENCHMARK(BM_ResultTreeFiles)->Unit(benchmark::kMillisecond);

// The layout is hard-coded for row flags 6 and has to follow if the default flags change.
void BM_ResultRowsIntoMemory(benchmark::State& state) {
  Tree_Fixture f;
  const ResultMatrix rows = Nw_Result_Rows(f.result);
  std::string out;
  char buf[64];
  for (auto _ : state) {
    out.clear();
    for (int k = 0; k < kCollectives; ++k) {
      for (int i = 0; i < kPoints; ++i) {
        // The formatting finishes before append reads buf. The returned length is used unchecked,
        // so each piece must fit into 64 bytes; a value such as " -9.99999e+003" takes 14.
        out.append(buf, static_cast<size_t>(Vuk_Snprintf(buf, sizeof buf, " %d %d\n", i + 1, 0)));
        const double* row = Get_Result_Row(&rows, i);
        for (int j = 0; j < kValues; ++j) {
          out.append(buf, static_cast<size_t>(Vuk_Snprintf(buf, sizeof buf, " %.5le", row[j])));
          // Breaks after j = 9 and j = 13, giving lines of ten and four values.
          if (j == 9 || j == kValues - 1) out.push_back('\n');
        }
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kCollectives * kPoints * kValues);
}
BENCHMARK(BM_ResultRowsIntoMemory)->Unit(benchmark::kMillisecond);

}  // namespace
