// The profile store file _HOT.EIN beside the document: its count is the
// file's first integer (0 without one, or beyond int); a store that reads
// keeps at most what the count names; one that does not is deleted; what
// was read writes a file whose count is the number of profiles, and that
// file reads back to the same store.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "itools/compfile.h"
#include "material/tprofil.h"
#include "vank/Stbnw/stbnw2a_brand.h"

namespace {

[[noreturn]] void Fail(const char* what, long a, long b) {
  std::fprintf(stderr, "_HOT.EIN: %s (%ld, %ld)\n", what, a, b);
  std::abort();
}

// The first integer as "%d" promises it, 0 when there is none or it is
// beyond int.
long Expected_Count(const std::string& text) {
  const char* p = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(p, &end, 10);
  if (end == p || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return 0;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Set_Component_Id(mora_fuzz::Sandbox_Path("K1").c_str());
  if (!mora_fuzz::Write_File(Component_File_Name("_HOT.EIN"), text)) return 0;
  const long count = Read_HOT_Zahl();
  if (count != Expected_Count(text)) Fail("the count is not the first integer", count, Expected_Count(text));
  Clear_Temperaturprofil_Speicher();
  const int read = Read_HOT_Datei();
  const int stored = Temperaturprofil_Anzahl();
  if (!read) {
    if (Component_File_Exists("_HOT.EIN")) Fail("a store that did not read stays", read, stored);
    return 0;
  }
  if (stored > (count > 0 ? count : 0)) Fail("more profiles than the count names", stored, count);
  if (stored == 0) return 0;
  if (Write_HOT_Datei() != 1) Fail("the store read does not write", stored, 0);
  if (Read_HOT_Zahl() != stored) Fail("the written count is not the store's", Read_HOT_Zahl(), stored);
  const std::string written = mora_fuzz::Read_File(Component_File_Name("_HOT.EIN"));
  Clear_Temperaturprofil_Speicher();
  if (Read_HOT_Datei() != 1 || Temperaturprofil_Anzahl() != stored) Fail("the written store reads back otherwise",
                                                                         Temperaturprofil_Anzahl(), stored);
  if (Write_HOT_Datei() != 1 || mora_fuzz::Read_File(Component_File_Name("_HOT.EIN")) != written)
    Fail("written again it differs", stored, 0);
  return 0;
}
