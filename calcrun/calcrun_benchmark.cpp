// Speed of a whole pile run without the window's sheet: a bored pile of
// D 0.88 m and 20 m in sand with a head load and a verification of ten load
// collectives, through the pre-check, the guarded run (engine set-up,
// feeding, load-case solve and results, the collective pass) and the
// clean-up; counters give the seconds of each phase per run (the collective
// pass as the difference to the same run with the nonlinear switch off, a
// run of the verification library over the results on its own).
// The reference is the beam engine alone on the same model: set up, fed,
// the load case solved and one solve per collective. The bedding adaptation
// is measured per solution it makes, against a plain solve.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bexacalc/beamhand.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/grbcalc.h"
#include "bexacalc/grbcallback.h"
#include "bexacalc/grbinit.h"
#include "bexalib/bondutil.h"
#include "bexalib/load.h"
#include "bexalib/loadutil.h"
#include "bexalib/sload.h"
#include "bexalib/testing/test_chain.h"
#include "calcrun/calcload.h"
#include "calcrun/calcmsg.h"
#include "calcrun/clcrun.h"
#include "calcrun/nwlauf.h"
#include "calcrun/testing/pile_run_testing.h"
#include "itools/compfile.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_lauf.h"
#include "pfahl1/pfh_nwclc.h"
#include "platform/vukstate.h"
#include "vank/bewiter.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/superpos/nwinput.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

constexpr int kCollectives = 10;

// The pile with a head load of 100 kN across and 1000 kN along its axis,
// without the hint windows of the pre-check, and a verification of kind
// 452 whose collectives take the load case 0.5, 0.6, ... times.
// The run's files go into a folder of the benchmark's own, not into the
// current directory.
struct Bench_Folder {
  Bench_Folder() {
    std::filesystem::create_directories(path);
    Set_Component_Id((path / "P001").string().c_str());
  }
  ~Bench_Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("mora_calcrun_bench_" + std::to_string(::getpid()));
};

struct Pile_Model : calcrun_testing::Pile_Model {
  // count collectives taking the load case first + step, first + 2 step, ...
  Pile_Model(double x = 100.0, int count = kCollectives, double first = 0.4, double step = 0.1)
      : calcrun_testing::Pile_Model(x, 1000.0) {
    folder.emplace();
    // Room for the section-axis values and the bedding stresses in every
    // result point, as the program's set-up reserves it.
    ClcBexa_Set_Host_Axis_Values(21);
    Pfh_Hinweis_Flags()[12] = 0;
    Nachweise* tree = New_Nachweise();
    Set_Current_Nachweise(tree);
    Nachweis* v = Create_Nachweis_In(tree, 0, 1, 1, "GZ 1B", 452, New_NachweisDaten(452, count, count, nullptr));
    Lastfall* lc = Get_Lastfall_By_Index(Current_Einwirkungen(), 0);
    for (int i = 1; i <= count; ++i) {
      collectives.push_back(Create_Lastkollektiv_In(v, 0, i, 100 + i, ""));
      Add_Lastkollektiv_Entry(collectives.back(), kLastkollektiv_Lastfall, lc, 1.0, first + step * i);
    }
  }
  // The verification's data has no type that owns it.
  ~Pile_Model() { Free_Nachweis_Param_Data(Current_Nachweise()); }
  std::optional<Bench_Folder> folder;
  std::vector<Lastkollektiv*> collectives;
};

double Seconds_Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The process's CPU seconds so far: steadier than the wall clock on a
// loaded machine, where the ratio of two wall-clock phases swings.
double Cpu_Seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_PileCalculationRun(benchmark::State& state) {
  Pile_Model model;
  double precheck = 0, run = 0, linear = 0, library = 0, cleanup = 0;
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    Prepare_Pile_Calculation();
    precheck += Seconds_Since(t);
    // The same run without the collective pass.
    Set_Bewiter_Switch(kNichtlineareBerechnung, 0);
    t = std::chrono::steady_clock::now();
    New_Calc_Texts();
    benchmark::DoNotOptimize(Start_Calc_Run(0, 0));
    linear += Seconds_Since(t);
    Set_Bewiter_Switch(kNichtlineareBerechnung, 1);
    t = std::chrono::steady_clock::now();
    New_Calc_Texts();
    benchmark::DoNotOptimize(Start_Calc_Run(0, 0));
    run += Seconds_Since(t);
    // The verification library once more over the run's results (the
    // run itself ran it after the load cases and after the collectives).
    t = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Run_Nachweis_Library(0x2 | 0x10000));
    library += Seconds_Since(t);
    t = std::chrono::steady_clock::now();
    Offer_Detail_Point();
    cleanup += Seconds_Since(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["precheck_s"] = precheck / n;
  state.counters["loadcase_solve_s"] = linear / n;
  state.counters["collective_pass_s"] = (run - linear) / n;
  state.counters["run_s"] = run / n;
  state.counters["library_run_s"] = library / n;
  state.counters["cleanup_s"] = cleanup / n;
}
BENCHMARK(BM_PileCalculationRun)->Unit(benchmark::kMillisecond);

// Sets the engine up on the pile's model as the pre-check leaves it and
// solves the load case.
void Engine_Set_Up() {
  Grb_Callback_Table table = Grb_Default_Callback_Table();
  table.support_matrix = [](ClcBexa_Interval_Data* data, double* values, double* matrix) {
    return BondCond_Node_Stiffness(data, Grb_Component_Index(), Grb_Dimension(), values, matrix);
  };
  Abschnitt* pile = First_Abschnitt();
  Grb_Init(kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbStVenant, pile->length, &table);
  Grb_Define_Section(0.0, pile->length, pile->member);
  for (Abschnitt* a = pile; a; a = a->next) BondCond_To_Solver(&a->member->support, a->start_x, 0);
  for (int i = 0; i < Get_Bettung_Kopie_Count(); ++i) Grb_Define_Bettung(Get_Bettung_Kopie(i), 0.0, pile->length);
  For_Each_Lastobjekt(Current_Einwirkungen(), Feed_Lastobjekt_To_Calc, nullptr, 10);
  benchmark::DoNotOptimize(Check_System_and_Solve(0, 0.1));
  benchmark::DoNotOptimize(ClcBexa_Prepare_Combinations(0.1));
}

// The engine alone on the pile's model: set up, fed, the load case solved
// and one solve per collective.
void BM_PileCalculationEngineAlone(benchmark::State& state) {
  Pile_Model model;
  Prepare_Pile_Calculation();
  for (auto _ : state) {
    Engine_Set_Up();
    for (Lastkollektiv* c : model.collectives) benchmark::DoNotOptimize(Solve_ClcBexa_Loadcase(c));
    ClcBexa_FreeProblem();
  }
  Offer_Detail_Point();
}
BENCHMARK(BM_PileCalculationEngineAlone)->Unit(benchmark::kMillisecond);

// The bedding adaptation of 50 collectives whose head loads of 200 to
// 1200 kN across press the bedding beyond the sand's passive resistance
// near the head: the CPU seconds of the run with the adaptation minus the
// same run without it, per solution the adaptation made, over one plain
// solve of a collective in the engine. A solution of the run costs more
// than the plain solve: the run assembles the pile with the sections'
// nonlinear stiffness (a section built and designed at every integration
// point, here failing and saying so each time), and the adaptation adds the
// characteristic copy of the collective, its stored results and the earth
// resistance at every result point of every pass (goal: at most 5; 3.4 to
// 4.5 measured).
void BM_PileBeddingAdaptation(benchmark::State& state) {
  constexpr int kCount = 50;
  Pile_Model model(100.0, kCount, 1.8, 0.2);
  Prepare_Pile_Calculation();
  Engine_Set_Up();
  double plain = 0.0;
  int plain_solves = 0;
  for (int round = 0; round < 5; ++round) {
    const double t = Cpu_Seconds();
    for (Lastkollektiv* c : model.collectives) benchmark::DoNotOptimize(Solve_ClcBexa_Loadcase(c));
    plain += Cpu_Seconds() - t;
    plain_solves += kCount;
  }
  ClcBexa_FreeProblem();
  double with = 0.0, without = 0.0;
  long adaptation_solves = 0;
  for (auto _ : state) {
    for (int on : {0, 1}) {
      Current_PfhParam()->bedding_adaptation = on;
      Prepare_Pile_Calculation();
      const long before = Pfh_Lauf_Solves();
      const double t = Cpu_Seconds();
      New_Calc_Texts();
      benchmark::DoNotOptimize(Start_Calc_Run(0, 0));
      (on ? with : without) += Cpu_Seconds() - t;
      if (on) adaptation_solves += Pfh_Lauf_Solves() - before;
    }
  }
  Offer_Detail_Point();
  const double n = static_cast<double>(state.iterations());
  const double per_solve = adaptation_solves > 0 ? (with - without) / static_cast<double>(adaptation_solves) : 0.0;
  state.counters["adaptation_solves"] = static_cast<double>(adaptation_solves) / n;
  state.counters["adaptation_s"] = (with - without) / n;
  state.counters["plain_solve_s"] = plain / plain_solves;
  state.counters["ratio"] = per_solve / (plain / plain_solves);
}
BENCHMARK(BM_PileBeddingAdaptation)->Unit(benchmark::kMillisecond);

}  // namespace
