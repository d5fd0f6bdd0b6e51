// The older annex definitions: the input as the definition file
// ZAVI\NADs-EC2.DEF and as an input document with local definitions, and
// the conversion of the definition file into annex files, which must load.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "nad/nadactive.h"
#include "nad/nadfile.h"
#include "nad/nadold.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string input(reinterpret_cast<const char*>(data), size);
  mora_fuzz::Write_File(mora_fuzz::Sandbox_Path("zavi/NADs-EC2.DEF"), input);
  Build_NadDefinition_List();
  FILE* doc = mora_fuzz::Bytes_Stream(input);
  Read_Old_NAD_EC2_Block(doc);
  std::fclose(doc);
  Get_Old_NAD_Name();

  Safeguard_Proper_Version();
  for (int n = 1;; ++n) {
    const std::string file = mora_fuzz::Sandbox_Path("zavi/NADS/" + std::to_string(n) + ".NAD");
    if (mora_fuzz::Read_File(file).empty()) break;
    NadRecord r;
    Init_NAD_Record_Sets(&r);
    if (Load_NAD(n, nullptr, &r) != 1) {
      std::fprintf(stderr, "converted annex file %d does not load\n", n);
      std::abort();
    }
  }
  return 0;
}
