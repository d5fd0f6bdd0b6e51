// Runs fuzz targets over files, as the regression tests do: every file of
// the given files and folders (folders in name order) goes once through the
// target. A fault ends the process the way it would end a fuzzer; the last
// "input:" line printed names the file.
//
//   mora_fuzz_corpus TARGET PATH...
//   mora_fuzz_corpus --list
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"

namespace {

struct Target {
  const char* name;
  int (*run)(const uint8_t*, size_t);
};

#include "fuzz_targets.inc"

std::vector<std::string> Files_Of(const std::string& path) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  if (fs::is_directory(path)) {
    for (const auto& e : fs::recursive_directory_iterator(path))
      if (e.is_regular_file()) files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
  } else {
    files.push_back(path);
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const Target& t : kTargets) std::printf("%s\n", t.name);
    return 0;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TARGET PATH... | --list\n", argv[0]);
    return 2;
  }
  const Target* target = nullptr;
  for (const Target& t : kTargets)
    if (std::strcmp(t.name, argv[1]) == 0) target = &t;
  if (!target) {
    std::fprintf(stderr, "no fuzz target \"%s\"\n", argv[1]);
    return 2;
  }
  int count = 0;
  for (int i = 2; i < argc; ++i) {
    for (const std::string& file : Files_Of(argv[i])) {
      std::printf("input: %s\n", file.c_str());
      std::fflush(stdout);
      const std::string bytes = mora_fuzz::Read_File(file);
      target->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      ++count;
    }
  }
  if (count == 0) {
    std::fprintf(stderr, "no inputs for %s\n", target->name);
    return 1;
  }
  std::printf("%s: %d inputs passed\n", target->name, count);
  return 0;
}
