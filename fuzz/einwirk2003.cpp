// The actions exchange block EINWIRK-2003 merged into the current actions
// container as the round trips of the editors do; what reads is written,
// read again and written again: both writings must be the same bytes.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "tarvextr/exchange/einwxchg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const auto read = [](FILE* f) { return Read_Einwirkungen_2003(f) == 1; };
  const auto write = [](FILE* f) { return Write_Einwirkungen_2003(f) == 1; };
  mora_fuzz::Check_Input_Rewrite("EINWIRK-2003", data, size, read, write);
  return 0;
}
