// Speed of the solver core: a chain of 1000 axial bars, fixed at x = 0, with
// one end load per load case, checked and solved for 100 load cases at once.
#include <benchmark/benchmark.h>

#include <vector>

#include "bexacalc/clcbexa.h"
#include "bexacalc/grbcallback.h"

namespace {

constexpr int kBars = 1000;
constexpr int kLoadcases = 100;

struct Bar {
  double k;
};
struct Force {
  double value;
};
struct Fixing {
  double value;
};

// Per interval: the loads of every column at both ends.
struct Element {
  std::vector<double> f;
};

// Begin_Iteration stores this count and Prepare_Iteration sizes the load buffers from it, so
// Begin_Iteration has to run first.
int g_columns = 0;

// local_a and local_e are fractions of the whole section, so dividing by their difference scales k
// to the piece: an unsplit bar gives 1000 / 1 = 1000, half of one gives 1000 / 0.5 = 2000. Without
// a member or a positive length the result is 0, which Element_Stiffness passes on as a return
// value of 0.
double Stiffness(const ClcBexa_Interval_Data* d) {
  const double f = d->local_e - d->local_a;
  return d->member && f > 0.0 ? static_cast<Bar*>(d->member)->k / f : 0.0;
}

int Init_Element(ClcBexa_Interval_Data* d) {
  if (!d->element) d->element = new Element;
  return 1;
}

int Free_Element(ClcBexa_Interval_Data* d) {
  delete static_cast<Element*>(d->element);
  d->element = nullptr;
  return 1;
}

// Zeroes two slots per column, start then end. Apply_Load adds to these slots, so sums left from
// an earlier iteration would otherwise be counted again.
int Prepare_Iteration(ClcBexa_Interval_Data* d) {
  static_cast<Element*>(d->element)->f.assign(2 * g_columns, 0.0);
  return 1;
}

int Begin_Iteration(int, int columns) {
  g_columns = columns;
  return 1;
}

int Apply_Load(ClcBexa_Load_Item* item, int column, double factor) {
  auto* e = static_cast<Element*>(item->interval->element);
  // Column 3 uses slot 6 for the start of the interval and slot 7 for its end (side 2).
  e->f[2 * column + (item->side == 2 ? 1 : 0)] += factor * static_cast<Force*>(item->load)->value;
  return 1;
}

int Element_Stiffness(ClcBexa_Interval_Data* d, double* k) {
  const double s = Stiffness(d);
  k[0] = k[3] = s;
  k[1] = k[2] = -s;
  return s != 0.0;
}

int Element_Load_Vector(ClcBexa_Interval_Data* d, int column, double* out) {
  auto* e = static_cast<Element*>(d->element);
  if (d->end_flag == -1 || !e || e->f.empty()) return 0;
  out[0] = e->f[2 * column];
  out[1] = e->f[2 * column + 1];
  return 1;
}

int Support_Matrix(ClcBexa_Interval_Data* d, double* values, double*) {
  values[0] = static_cast<Fixing*>(d->support)->value;
  return 1;
}

void BM_SolveChain(benchmark::State& state) {
  Grb_Callback_Table cb{};
  cb.init_element = Init_Element;
  cb.free_element = Free_Element;
  cb.prepare_iteration = Prepare_Iteration;
  cb.begin_iteration = Begin_Iteration;
  cb.apply_load = Apply_Load;
  cb.element_stiffness = Element_Stiffness;
  cb.element_load_vector = Element_Load_Vector;
  cb.support_matrix = Support_Matrix;
  std::vector<Bar> bars(kBars, Bar{1000.0});
  std::vector<Force> loads(kLoadcases);
  // Load cases are told apart by the addresses of these ints, not by their values, so the vector
  // must not reallocate while the problem exists.
  std::vector<int> loadcases(kLoadcases);
  for (int l = 0; l < kLoadcases; ++l) loads[l].value = l + 1.0;
  Fixing fix{-1.0};
  static const int components[] = {0};
  const ClcBexa_Problem_Description description{1, 0, components, static_cast<double>(kBars)};
  for (auto _ : state) {
    ClcBexa_Set_Tolerance_Length(0.0);
    ClcBexa_DefineProblem(&description, &cb);
    for (int i = 0; i < kBars; ++i) ClcBexa_DefineSection_Ex(i, i + 1.0, &bars[i]);
    ClcBexa_DefineBoundCond(0.0, &fix);
    // The point x = kBars has no interval after it, so ClcBexa_DefineLoad turns side 1 into side 2
    // of the last bar.
    for (int l = 0; l < kLoadcases; ++l) ClcBexa_DefinePointLoad(&loadcases[l], kBars, 1, &loads[l]);
    if (Get_ClcBexa_Refused_Definitions() != 0) state.SkipWithError("definitions refused");
    benchmark::DoNotOptimize(Check_System_and_Solve(0, 1.0));
    ClcBexa_FreeProblem();
  }
}
BENCHMARK(BM_SolveChain)->Unit(benchmark::kMillisecond);

}  // namespace
