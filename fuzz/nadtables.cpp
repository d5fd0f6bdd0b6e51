// The EN 1991 wind and snow tables: the input up to its first line "%%%"
// is the definitions file, the rest a values record. What reads is
// written; once written, writing what is read again gives the same bytes.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "nad/nadec1.h"

namespace {

EC1_Tables g_set;

bool Read(FILE* f) {
  Read_EC1_Record_Body(f, &g_set);
  return true;
}

bool Write(FILE* f) {
  Write_EC1_Tables(f, &g_set);
  return !std::ferror(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find("\n%%%\n");
  const std::string definitions = input.substr(0, cut);
  const std::string values = cut == std::string::npos ? std::string() : input.substr(cut + 5);
  std::filesystem::create_directories(mora_fuzz::Sandbox_Path("data/NAD"));
  mora_fuzz::Write_File(mora_fuzz::Sandbox_Path("data/NAD/WUSL-Tabs.def"), definitions);
  Free_EC1_Tables(&g_set);
  Read_EC1_Table_Definitions(&g_set);
  FILE* in = mora_fuzz::Bytes_Stream(values);
  Read(in);
  std::fclose(in);
  FILE* once = std::tmpfile();
  if (once) {
    Write(once);
    std::rewind(once);
    Read(once);
    std::fclose(once);
    mora_fuzz::Check_Rewrite("WUSL-Tabellen", Read, Write);
  }
  Free_EC1_Tables(&g_set);
  return 0;
}
