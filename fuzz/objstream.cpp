// Object streams of the class library: up to four objects (arrays, hash
// tables, trees, identity tables) read from the input in text or binary
// form, plain or shared through a session. What was read is written, read
// again and must write the same bytes.
#include <cstdint>

#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  mora_fuzz::Check_Object_Streams(data, size);
  return 0;
}
