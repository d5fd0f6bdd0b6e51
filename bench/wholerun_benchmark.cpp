// The whole program on the bundled example, as tools/run-example runs it:
// the scripted user calculates the pile, prints the output list (and its
// PDF) and ends. The program runs as a child process of the build tree's
// frame/mora; its CPU seconds (user + sys) and its peak memory are the
// counters. The goals: under 1 s CPU, under 300 MB.
//
//   BM_WholeRunExample   one run per iteration; counters cpu_s, max_rss_mb
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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

struct Wholerun_Result {
  bool ok = false;
  double cpu_s = 0.0;
  double max_rss_mb = 0.0;
};

// Runs the program once on the example laid out in dir.
Wholerun_Result Wholerun_Once(const fs::path& src, const fs::path& build, const fs::path& dir) {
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
      "VUK_SCRIPT=" + (src / "examples/mora.script").string(),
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
  r.cpu_s = use.ru_utime.tv_sec + use.ru_utime.tv_usec * 1e-6 + use.ru_stime.tv_sec + use.ru_stime.tv_usec * 1e-6;
  r.max_rss_mb = use.ru_maxrss / 1024.0;
  return r;
}

void BM_WholeRunExample(benchmark::State& state) {
  const fs::path src = MORA_SOURCE_DIR_PATH, build = MORA_BINARY_DIR_PATH;
  if (!fs::exists(build / "frame/mora")) {
    state.SkipWithError("frame/mora is not built");
    return;
  }
  double cpu = 0.0, rss = 0.0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    char pattern[] = "/tmp/mora-wholerun-XXXXXX";
    const char* made = mkdtemp(pattern);
    const fs::path dir = made ? made : "";
    const bool laid = made && Wholerun_Lay_Out(src, build, dir);
    state.ResumeTiming();
    const Wholerun_Result r = laid ? Wholerun_Once(src, build, dir) : Wholerun_Result{};
    state.PauseTiming();
    std::error_code ec;
    if (made) fs::remove_all(dir, ec);
    state.ResumeTiming();
    if (!r.ok) {
      state.SkipWithError("the program did not end cleanly on the example");
      return;
    }
    cpu += r.cpu_s;
    rss = std::max(rss, r.max_rss_mb);
    ++runs;
  }
  if (runs > 0) state.counters["cpu_s"] = cpu / runs;
  state.counters["max_rss_mb"] = rss;
}
BENCHMARK(BM_WholeRunExample)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
