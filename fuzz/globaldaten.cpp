// The pile part of the chapter "globale Daten" with its nested blocks:
// whatever reads is written, the writing reads again, and writing that
// gives the same bytes.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "pfahl1/pfahl.h"

namespace {

bool Read(FILE* f) {
  Init_Pfahl_Startwerte();
  return Read_Pfahl_Globaldaten(f) == 0;
}

bool Write(FILE* f) { return Write_Pfahl_Globaldaten(f) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  mora_fuzz::Check_Input_Rewrite("globale Daten", data, size, Read, Write);
  return 0;
}
