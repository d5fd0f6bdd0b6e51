// Output lists as someone hands them over: read (directives, tables,
// graphics, pictures by name), laid out on A4 pages and painted as PDF.
#include <cstdint>

#include "fuzz/support/fuzz_support.h"
#include "platform/oli/olipdf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  Oli_Fuzz_Input(data, size);
  return 0;
}
