// The block of the program hints' switches in the input document (every
// version). What reads is written, read again and written again: both
// writings must be the same bytes.
#include <cstdint>
#include <cstdio>

#include "frame/hints.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  mora_fuzz::Check_Input_Rewrite(
      "Programmhinweise", data, size, [](FILE* f) { return Read_Program_Hints(f) == 0; },
      [](FILE* f) { return Write_Program_Hints(f) == 0; });
  return 0;
}
