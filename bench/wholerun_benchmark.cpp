// The whole program on the bundled example, as tools/run-example runs it:
// the scripted user calculates the pile, prints the output list (and its
// PDF) and ends. The program runs as a child process of the build tree's
// frame/mora; its CPU seconds (user + sys, and each apart: the system's
// share follows the host's page faults, not the program) and its peak
// memory are the counters. The goals: under 1 s CPU, under 300 MB.
// The same run on variants of the example's document, written from it:
// more additive load cases of the variable action (each acts or not, so
// the collectives grow as 2^n) and the pile 40 m long instead of 20 m; and
// the variable action with many load cases of one alternative group (one
// of them acts at a time, so the collectives grow as n). The load cases are
// either identical copies of the example's one, which the design answers
// from what it kept, or differ as a user's would: load case k (2 .. n + 1)
// has the example's loads times 1 - 0.001·(k - 2) when additive, and times
// 1 + 0.001·(k - 2) for even k, 1 - 0.001·(k - 2) for odd k when alternative.
//
//   BM_WholeRunExample                 one run per iteration; counters cpu_s, user_s, sys_s, max_rss_mb
//   BM_WholeRunAdditiveCopies/n        n identical additive load cases (6, 8)
//   BM_WholeRunAdditiveDiffering/n     n differing additive load cases (6, 8)
//   BM_WholeRunAlternativeCopies/n     n identical load cases of alternative group A (200)
//   BM_WholeRunAlternativeDiffering/n  n differing load cases of alternative group A (200)
//   BM_WholeRunPile40                  the 40 m pile
//   BM_WholeRunSecondOrder             second order without imperfection
//   BM_WholeRunSecondOrderBedding      the same with the bedding adapted
// All with the same counters.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Copies what the program reads from its DATA directory into dir, as
// tools/run-example lays it out; false when a part is missing.
bool Wholerun_Lay_Out(const fs::path& src, const fs::path& build, const fs::path& dir) {
  std::error_code ec;
  const auto opts = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  fs::copy(src / "examples", dir, opts, ec);
  if (ec) return false;
  fs::copy(src / "nad/data/NAD", dir / "NAD", opts, ec);
  if (ec) return false;
  for (const char* f : {"vuklib/data/animsandclock.bmp", "vuklib/data/Anima2.bmp"}) {
    fs::copy(src / f, dir, opts, ec);
    if (ec) return false;
  }
  fs::copy(src / "btnfelka2/data/tools", dir / "tools", opts, ec);
  if (ec) return false;
  for (const char* folder : {"btnfelka2/data", "bexalib/data"})
    for (const fs::directory_entry& e : fs::directory_iterator(src / folder, ec))
      if (e.path().extension() == ".bmp") fs::copy(e.path(), dir, opts, ec);
  fs::copy(build / "data", dir, opts, ec);
  if (ec) return false;
  fs::create_directories(dir / "temp", ec);
  fs::create_directories(dir / "zavi", ec);
  fs::create_directories(dir / "out", ec);
  return !ec;
}

// The example's document, read whole; "" when it cannot be read.
std::string Wholerun_Document(const fs::path& src) {
  std::ifstream in(src / "examples/Pfahl2-.INP", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the first `from` in text by `to`; false when there is none.
bool Wholerun_Replace(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  return true;
}

// The load line of a load-case record (its sixth line: " %.6e" values
// two blanks apart, exponents of three digits) with every value times f;
// "" when it holds no value.
std::string Wholerun_Scaled_Loads(const std::string& line, double f) {
  std::string out;
  const char* p = line.c_str();
  for (;;) {
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    if (end == p) break;
    p = end;
    char text[32];
    std::snprintf(text, sizeof text, "%.6e", v * f + 0.0);
    std::string t = text;
    const size_t e = t.find('e');
    if (e != std::string::npos && t.size() - e == 4) t = t.substr(0, e + 2) + "0" + t.substr(e + 2);
    out += (out.empty() ? " " : "  ") + t;
  }
  return out.empty() ? "" : out + " \n";
}

// The example's variable action Q with n load cases instead of its one:
// load case 2 numbered 2 .. n + 1 (a load-case record is seven lines), its
// loads times faktor(k), of the kind `kind` (the header's first word, read
// as hex: 0x1 additive, 0x1e = 30 alternative group A). "" when the
// document does not hold the action as expected.
std::string Wholerun_Load_Cases(const std::string& doc, int n, const std::string& kind,
                                double (*faktor)(int k)) {
  const std::string count_line = "0x1 2 «Q» 2 0\n0 2 1 1 0\n0\n";
  const std::string head = count_line + "1\n";
  const size_t at = doc.find(head);
  if (at == std::string::npos) return "";
  const size_t from = at + head.size();
  size_t to = from;
  for (int line = 0; line < 7 && to != std::string::npos; ++line) {
    to = doc.find('\n', to);
    if (to != std::string::npos) ++to;
  }
  if (to == std::string::npos) return "";
  const std::string record = doc.substr(from, to - from);
  const std::string first = "0x1 2 «LF 2» 2 0";
  if (record.rfind(first, 0) != 0) return "";
  // Where the load line lies in the record.
  size_t loads = 0;
  for (int line = 0; line < 5; ++line) loads = record.find('\n', loads) + 1;
  const size_t loads_end = record.find('\n', loads) + 1;
  std::string out = doc.substr(0, at) + count_line + std::to_string(n) + "\n";
  for (int k = 2; k <= n + 1; ++k) {
    std::string copy = record;
    const std::string scaled = Wholerun_Scaled_Loads(record.substr(loads, loads_end - loads), faktor(k));
    if (scaled.empty()) return "";
    copy.replace(loads, loads_end - loads, scaled);
    const std::string number = std::to_string(k);
    copy.replace(0, first.size(), kind + " " + number + " «LF " + number + "» " + number + " 0");
    out += copy;
  }
  return out + doc.substr(to);
}

double Wholerun_Same(int) { return 1.0; }
double Wholerun_Additive_Factor(int k) { return 1.0 - 0.001 * (k - 2); }
double Wholerun_Alternative_Factor(int k) { return k % 2 == 0 ? 1.0 + 0.001 * (k - 2) : 1.0 - 0.001 * (k - 2); }

// The example's pile (and its one section) 40 m long; "" when the document
// does not hold the lengths as expected.
std::string Wholerun_Pile40(std::string doc) {
  if (!Wholerun_Replace(doc, "2.000000e+001  2.500000e+001  7.850000e+001",
                        "4.000000e+001  2.500000e+001  7.850000e+001") ||
      !Wholerun_Replace(doc, "\n20.000000\n", "\n40.000000\n"))
    return "";
  return doc;
}

// The document with the first number of line `line` (1 the first) set to
// `value`; "" when the line holds no number.
std::string Wholerun_First_Number(const std::string& doc, int line, const std::string& value) {
  size_t at = 0;
  for (int k = 1; k < line && at != std::string::npos; ++k) {
    at = doc.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return "";
  const size_t from = doc.find_first_not_of(' ', at);
  if (from == std::string::npos || doc[from] == '\n' || doc[from] == '#') return "";
  const size_t to = doc.find_first_of(" \n", from);
  if (to == std::string::npos) return "";
  return doc.substr(0, from) + value + doc.substr(to);
}

// The example calculated to second order without imperfection (line 12
// first number 1, line 59 first number 0), and with the bedding adapted
// as well (line 11 first number 1); "" when a line holds no number.
std::string Wholerun_Second_Order(const std::string& doc, bool bedding) {
  std::string out = Wholerun_First_Number(Wholerun_First_Number(doc, 12, "1"), 59, "0");
  return bedding ? Wholerun_First_Number(out, 11, "1") : out;
}

struct Wholerun_Result {
  bool ok = false;
  double cpu_s = 0.0;
  double user_s = 0.0, sys_s = 0.0;
  double max_rss_mb = 0.0;
};

// The example's script with a no queued after the calculation is
// confirmed: a question the design raises then (whether to set up a detail
// point and calculate again) keeps the one calculation, so the run still
// measures one calculation and its list. "" when the script is not as
// expected.
std::string Wholerun_Script_Answering(const fs::path& src) {
  std::ifstream in(src / "examples/mora.script", std::ios::binary);
  std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string confirm = "click #200\n";
  if (!Wholerun_Replace(script, confirm, confirm + "answer no\n")) return "";
  return script;
}

// Runs the program once on the example laid out in dir, with the script
// `script` (a path) or the example's own.
Wholerun_Result Wholerun_Once(const fs::path& src, const fs::path& build, const fs::path& dir,
                              const fs::path& script) {
  Wholerun_Result r;
  const std::string exec = (build / "frame").string();
  const std::string program = exec + "/mora";
  const std::vector<std::string> env = {
      "DATA=" + dir.string(),
      "EXEC=" + exec,
      "TEMP=" + (dir / "temp").string(),
      "ZAVI=" + (dir / "zavi").string(),
      "VUK_TRANSCRIPT=" + (dir / "transcript.txt").string(),
      "VUK_OUTBOX=" + (dir / "out").string(),
      "VUK_SCRIPT=" + (script.empty() ? src / "examples/mora.script" : script).string(),
      "PATH=/usr/bin:/bin",
  };
  const std::string document = (dir / "Pfahl2").string();
  const pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(document.c_str()), nullptr};
    execve(program.c_str(), argv, envp.data());
    _exit(127);
  }
  int status = 0;
  rusage use{};
  if (wait4(pid, &status, 0, &use) != pid) return r;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  r.user_s = use.ru_utime.tv_sec + use.ru_utime.tv_usec * 1e-6;
  r.sys_s = use.ru_stime.tv_sec + use.ru_stime.tv_usec * 1e-6;
  r.cpu_s = r.user_s + r.sys_s;
  r.max_rss_mb = use.ru_maxrss / 1024.0;
  return r;
}

// Runs the program per iteration on the example laid out afresh, its
// document replaced by `document` unless that is empty, and its script by
// `script` unless that is empty.
void Wholerun_Measure(benchmark::State& state, const std::string& document, const std::string& script = "") {
  const fs::path src = MORA_SOURCE_DIR_PATH, build = MORA_BINARY_DIR_PATH;
  if (!fs::exists(build / "frame/mora")) {
    state.SkipWithError("frame/mora is not built");
    return;
  }
  double cpu = 0.0, user = 0.0, sys = 0.0, rss = 0.0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    char pattern[] = "/tmp/mora-wholerun-XXXXXX";
    const char* made = mkdtemp(pattern);
    const fs::path dir = made ? made : "";
    bool laid = made && Wholerun_Lay_Out(src, build, dir);
    if (laid && !document.empty()) {
      std::ofstream out(dir / "Pfahl2-.INP", std::ios::binary | std::ios::trunc);
      out << document;
      laid = static_cast<bool>(out);
    }
    fs::path script_path;
    if (laid && !script.empty()) {
      script_path = dir / "bench.script";
      std::ofstream out(script_path, std::ios::binary | std::ios::trunc);
      out << script;
      laid = static_cast<bool>(out);
    }
    state.ResumeTiming();
    const Wholerun_Result r = laid ? Wholerun_Once(src, build, dir, script_path) : Wholerun_Result{};
    state.PauseTiming();
    std::error_code ec;
    if (made) fs::remove_all(dir, ec);
    state.ResumeTiming();
    if (!r.ok) {
      state.SkipWithError("the program did not end cleanly on the document");
      return;
    }
    cpu += r.cpu_s;
    user += r.user_s;
    sys += r.sys_s;
    rss = std::max(rss, r.max_rss_mb);
    ++runs;
  }
  if (runs > 0) {
    state.counters["cpu_s"] = cpu / runs;
    state.counters["user_s"] = user / runs;
    state.counters["sys_s"] = sys / runs;
  }
  state.counters["max_rss_mb"] = rss;
}

void BM_WholeRunExample(benchmark::State& state) { Wholerun_Measure(state, ""); }
BENCHMARK(BM_WholeRunExample)->Unit(benchmark::kMillisecond)->Iterations(3);

// The run on the example with n load cases of the given kind in Q; the
// differing ones answer a design question after the calculation.
void Wholerun_Load_Case_Variant(benchmark::State& state, const std::string& kind, double (*faktor)(int)) {
  const std::string doc = Wholerun_Load_Cases(Wholerun_Document(MORA_SOURCE_DIR_PATH),
                                              static_cast<int>(state.range(0)), kind, faktor);
  if (doc.empty()) {
    state.SkipWithError("the example's variable action is not as expected");
    return;
  }
  std::string script;
  if (faktor != Wholerun_Same) {
    script = Wholerun_Script_Answering(MORA_SOURCE_DIR_PATH);
    if (script.empty()) {
      state.SkipWithError("the example's script is not as expected");
      return;
    }
  }
  Wholerun_Measure(state, doc, script);
}

void BM_WholeRunAdditiveCopies(benchmark::State& state) {
  Wholerun_Load_Case_Variant(state, "0x1", Wholerun_Same);
}
BENCHMARK(BM_WholeRunAdditiveCopies)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WholeRunAdditiveDiffering(benchmark::State& state) {
  Wholerun_Load_Case_Variant(state, "0x1", Wholerun_Additive_Factor);
}
BENCHMARK(BM_WholeRunAdditiveDiffering)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WholeRunAlternativeCopies(benchmark::State& state) {
  Wholerun_Load_Case_Variant(state, "0x1e", Wholerun_Same);
}
BENCHMARK(BM_WholeRunAlternativeCopies)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WholeRunAlternativeDiffering(benchmark::State& state) {
  Wholerun_Load_Case_Variant(state, "0x1e", Wholerun_Alternative_Factor);
}
BENCHMARK(BM_WholeRunAlternativeDiffering)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WholeRunPile40(benchmark::State& state) {
  const std::string doc = Wholerun_Pile40(Wholerun_Document(MORA_SOURCE_DIR_PATH));
  if (doc.empty()) {
    state.SkipWithError("the example's pile length is not as expected");
    return;
  }
  Wholerun_Measure(state, doc);
}
BENCHMARK(BM_WholeRunPile40)->Unit(benchmark::kMillisecond)->Iterations(3);

// The second-order run without imperfection alone and with the bedding
// adapted: the pair costs about as much as the run alone.
void Wholerun_Second_Order_Variant(benchmark::State& state, bool bedding) {
  const std::string doc = Wholerun_Second_Order(Wholerun_Document(MORA_SOURCE_DIR_PATH), bedding);
  if (doc.empty()) {
    state.SkipWithError("the example's calculation settings are not as expected");
    return;
  }
  Wholerun_Measure(state, doc);
}

void BM_WholeRunSecondOrder(benchmark::State& state) { Wholerun_Second_Order_Variant(state, false); }
BENCHMARK(BM_WholeRunSecondOrder)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WholeRunSecondOrderBedding(benchmark::State& state) { Wholerun_Second_Order_Variant(state, true); }
BENCHMARK(BM_WholeRunSecondOrderBedding)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
