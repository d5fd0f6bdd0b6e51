// Speed of the line table over a long beam view: 100 000 edges along a
// smooth curve with a kink every 5 000 stations, written with the options
// of a line table (numbered rows, extremes, intermediate rows by a 10 %
// deviation). Beside it, in the same run, the yardstick: every value of the
// same view asked once (both ends of every edge, every component), the
// least any table over the view must do. The ratio is a counter; the goal is
// at most 8.
//
//   BM_LineTable   writeLineTable into a temporary file
//   BM_AskEveryValue   the yardstick
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bexalib/system0.h"
#include "feview/bexa3dfile.h"
#include "feview/festate.h"
#include "geom/segment.h"
#include "resview/tableformat.h"
#include "viewer/linetable.h"
#include "viewer/tablewalk.h"

namespace {

constexpr int kEdges = 100000;
Abschnitt g_section{};
std::vector<double> g_x;

long double Curve(int, int index, int* status, int selector) {
  *status = 1;
  const double x = g_x[static_cast<size_t>(index)];
  // A kink every 5 000 stations on a smooth wave.
  const double kink = std::fabs(std::fmod(x, 5000.0) - 2500.0);
  return 100 * std::sin(x * 0.001 * selector) + 0.01 * kink;
}

Abschnitt* Axis(int i, double* x, double* rel, int*) {
  *x = g_x[static_cast<size_t>(i)];
  *rel = *x / kEdges;
  return &g_section;
}

BEXA3DView* Build_View() {
  g_section.number = 1;
  g_x.resize(kEdges + 1);
  for (int i = 0; i <= kEdges; ++i) g_x[static_cast<size_t>(i)] = i;
  Bexa3DViewProvider p;
  p.title = "Pfahl";
  p.valueFunction = Curve;
  p.axisPointCount = kEdges + 1;
  p.axisLocator = Axis;
  p.sectionNumber = [](const Abschnitt* s) { return s ? s->number : -1; };
  p.mergeTolerance = 1e-6;
  return buildBexa3DView(&p);
}

TableFormat* Format() {
  static TableFormat* format = [] {
    FILE* f = std::tmpfile();
    std::fputs(
        "#BENCHLINE\n0 0 0\n0 0\n0 2\n Min\x03\x03 %g %g %g\n Max\x03\x03 %g %g %g\n0\n"
        "0 0 1 0 0 0 0 2\n %d %g %g %g\n %g %g %g\n",
        f);
    std::rewind(f);
    addOneTableFormat(f);
    std::fclose(f);
    return findTableFormat("BENCHLINE");
  }();
  return format;
}

const int32_t kComponents[2] = {3, 4};

double g_lineTableSeconds = 0;
double g_yardstickSeconds = 0;

void BM_AskEveryValue(benchmark::State& state) {
  BEXA3DView* view = Build_View();
  Geometric* group = feviewGlobals.currentBexa3DBeamGroup;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    double sum = 0;
    viewer_internal::Walk_Elements(group, [&](Geometric* g) {
      if (!g->isKindOf(&LineSegment::staticClassDesc)) return true;
      auto* edge = static_cast<LineSegment*>(g->castdown(&LineSegment::staticClassDesc));
      for (Point* p : {edge->fromPoint(), edge->toPoint()})
        for (int32_t c : kComponents) {
          int status = 0;
          sum += static_cast<double>(p->valueAt(&status, c, 0));
        }
      return true;
    });
    benchmark::DoNotOptimize(sum);
    g_yardstickSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  deleteBexa3DView(view);
}
BENCHMARK(BM_AskEveryValue)->Unit(benchmark::kMillisecond);

void BM_LineTable(benchmark::State& state) {
  BEXA3DView* view = Build_View();
  LineTableOptions options;
  options.selectFlags = 0x107;
  options.relativeDeviation = 10;
  for (auto _ : state) {
    FILE* file = std::tmpfile();
    auto start = std::chrono::steady_clock::now();
    writeLineTable(file, Format(), {kComponents, 2}, feviewGlobals.currentBexa3DBeamGroup, pointValueSource,
                   &options, nullptr, nullptr);
    g_lineTableSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fclose(file);
  }
  if (g_yardstickSeconds > 0) state.counters["ratio_to_asking_every_value"] = g_lineTableSeconds / g_yardstickSeconds;
  deleteBexa3DView(view);
}
BENCHMARK(BM_LineTable)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
