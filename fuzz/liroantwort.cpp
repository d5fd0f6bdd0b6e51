// The cross-section program's answer ("_KXQ.tmp"): the input is the file it
// hands back. What the reader takes is written out and must read again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "vank/editbeam_liro.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  Reset_Liro_Exchange();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string path = mora_fuzz::Sandbox_Path("PFAHL_KXQ.tmp");
  if (!mora_fuzz::Write_File(path, input)) std::abort();
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) std::abort();
  const int read = Read_Liro_Answer(f);
  std::fclose(f);
  if (read != 0) return 0;

  f = std::fopen(path.c_str(), "w");
  if (!f) std::abort();
  const int written = Write_Liro_Exchange(f);
  std::fclose(f);
  if (written != 0) return 0;  // an answer without outline points is not written
  f = std::fopen(path.c_str(), "r");
  if (!f) std::abort();
  if (Read_Liro_Answer(f) != 0) {
    std::fprintf(stderr, "cross-section answer: what was written cannot be read\n");
    std::abort();
  }
  std::fclose(f);
  return 0;
}
