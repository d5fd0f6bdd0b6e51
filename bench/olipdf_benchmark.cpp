// Speed of an output list's PDF: read, laid out and painted into a file.
//
//   BM_ExampleListToPdf   the example's printed list with its includes, as
//                         tools/run-example keeps it
//                         (build/example/0001_Pfahl2XTMP.OLI under
//                         MORA_SOURCE_DIR, or the list OLI_BENCH_LIST names);
//                         skipped when there is none
//   BM_ResultListToPdf    a list built here like the example's result list:
//                         per verification six x-y diagrams of six graphs
//                         of two curves over 400 segments and twelve result
//                         tables, and a drawing with hatched fills and 500
//                         ruled lines
// Counters: pages, and seconds per page.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/oli/olipdf.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"

namespace {

std::string Olipdf_Bench_Temp(const char* name) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp ? tmp : "/tmp") + "/" + name + std::to_string(getpid());
}

void Run(benchmark::State& state, const std::string& list) {
  const std::string pdf = Olipdf_Bench_Temp("mora-olipdf-bench.pdf");
  for (auto _ : state) {
    std::string error;
    if (!Oli_List_To_Pdf(list, pdf, "", nullptr, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  std::remove(pdf.c_str());
  const size_t pages = Oli_Lay_Out(Oli_Read_File(list)).pages.size();
  state.counters["pages"] = double(pages);
  state.counters["s_per_page"] =
      benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ExampleListToPdf(benchmark::State& state) {
  const char* named = std::getenv("OLI_BENCH_LIST");
  const char* source = std::getenv("MORA_SOURCE_DIR");
  const std::string list =
      named ? named : std::string(source ? source : ".") + "/build/example/0001_Pfahl2XTMP.OLI";
  if (!Vuk_File_Exists(Vuk_Program_Name(list).c_str())) {
    state.SkipWithError("no example list: run tools/run-example (or name one in OLI_BENCH_LIST)");
    return;
  }
  Run(state, Vuk_Program_Name(list));
}
BENCHMARK(BM_ExampleListToPdf)->Unit(benchmark::kMillisecond);

// One x-y diagram of the result views: six graphs, each a group of a
// minimum and a maximum curve over 400 segments of 5 cm.
std::string Diagram() {
  std::string s = "#SHOWXYPLOT\n 0 0 0\n0 0.00 0.00 3.00\n400 0 20\n";
  for (int i = 0; i < 400; ++i) s += Vuk_Format("0 %g 0 %g\n", i * 0.05, (i + 1) * 0.05);
  s += "0x0 6\n";
  for (int g = 0; g < 6; ++g) {
    s += " 0 1 0\n uX [mm]\n0x603d 2\n-1 7\n";
    for (int c = 0; c < 2; ++c) {
      s += " 0 0 2\n min uX = -1.00 mm\n max uX = 7.00 mm\n0x134007f\n";
      for (int i = 0; i < 400; ++i) s += Vuk_Format("%g %g\n", (c ? 7 : -1) * (1 - i / 400.0), (c ? 7 : -1) * (1 - (i + 1) / 400.0));
    }
  }
  return s + "\n";
}

// A result table of 13 columns and 14 rows.
std::string Table() {
  std::string s = "#SHOWTABLE\n 1 0 0\n Verformungen der Tr\x84gerachse\n 2 0\n -1 0 13 1 0 0 0 0 0 2 0\n";
  for (int c = 0; c < 13; ++c) s += Vuk_Format(" %f", 15.0 + 9 * c);
  s += "\n  Pkt        x   uX,min   uY,min\n           [m]     [mm]     [mm]\n";
  for (int r = 0; r < 14; ++r) {
    s += Vuk_Format(" %5d %8.3f", r ? 0 : 65, r * 1.5);
    for (int c = 0; c < 12; ++c) s += Vuk_Format(" %8.2f", c * 0.37 + r);
    s += "\n";
  }
  return s + "#END_OF_TEXT\n\n";
}

// A drawing of a pile in its soil layers: hatched and dotted fills, and 500
// thin rules.
std::string Drawing() {
  std::string s = "#SHOWGRAFIC\n 1 0 0\n Systemskizze\n 0 0 0\n-1\n-6 6 16 0\n";
  for (int l = 0; l < 8; ++l) s += Vuk_Format(" 20 %d\n 24 -6 %d 6 %d\n", l % 2 ? 27 : 2, 2 * l, 2 * l + 2);
  for (int i = 0; i < 500; ++i) s += Vuk_Format(" 1 %g 0 %g 16\n", -6 + i * 0.024, -6 + i * 0.024);
  return s + " -1\n\n";
}

void BM_ResultListToPdf(benchmark::State& state) {
  std::string list;
  for (int v = 0; v < 6; ++v) {
    list += Vuk_Format("#CONTENTS\n Nachweis %d\n\n", v + 1);
    for (int d = 0; d < 6; ++d) list += Diagram();
    for (int t = 0; t < 12; ++t) list += Table();
  }
  for (int d = 0; d < 10; ++d) list += Drawing();
  const std::string path = Olipdf_Bench_Temp("mora-olipdf-bench.oli");
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(list.data(), 1, list.size(), f) != list.size()) {
    if (f) std::fclose(f);
    state.SkipWithError("cannot write the list");
    return;
  }
  std::fclose(f);
  Run(state, Vuk_Program_Name(path));
  std::remove(path.c_str());
}
BENCHMARK(BM_ResultListToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
