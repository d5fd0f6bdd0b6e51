// The actions exchange block as the editors read it into the editor model
// (every version, EINWIRK-2001 too); what reads is written, read again and
// written again: both writings must be the same bytes.
#include <cstdint>
#include <cstdio>

#include "einwedit/einwmodel.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const auto read = [](FILE* f) { return Read_Einwirk_Block(f) == 1; };
  const auto write = [](FILE* f) { return Write_Einwirk_Block(f) == 1; };
  mora_fuzz::Check_Input_Rewrite("Einwirkungsblock", data, size, read, write);
  return 0;
}
