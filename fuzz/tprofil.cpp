// Stored temperature profiles ("_HOT.EIN"): the input is the block chain.
// What the reader stores is written, read into an empty store and written
// again: both writes give the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "material/tprofil.h"

namespace {

std::string Write_Store(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) std::abort();
  Write_Temperaturprofil_Bloecke(f);
  std::fclose(f);
  return mora_fuzz::Read_File(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string path = mora_fuzz::Sandbox_Path("PFAHL_HOT.EIN");
  if (!mora_fuzz::Write_File(path, input)) std::abort();
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) std::abort();
  Read_Temperaturprofil_Bloecke(f);
  std::fclose(f);
  if (Temperaturprofil_Anzahl() == 0) return 0;

  const std::string first = Write_Store(path);
  Clear_Temperaturprofil_Speicher();
  f = std::fopen(path.c_str(), "r");
  if (!f) std::abort();
  if (Read_Temperaturprofil_Bloecke(f) != 1) {
    std::fprintf(stderr, "temperature profiles: what was written cannot be read\n");
    std::abort();
  }
  std::fclose(f);
  if (Write_Store(path) != first) {
    std::fprintf(stderr, "temperature profiles: the second write differs\n");
    std::abort();
  }
  return 0;
}
