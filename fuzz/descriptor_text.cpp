// The text form of a steel cross-section descriptor (kind, flags, three rows
// of dimensions, the quoted name, the imported section's position). What
// reads is written, read again and written again: both writings must be the
// same bytes.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "tarvextr/profiles/qdescr.h"
#include "tarvextr/profiles/qdescr_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  Querschnitt_Descriptor d{};
  bool held = false;
  auto read = [&](FILE* f) {
    if (held) Release_Querschnitt_Descriptor(&d);
    d = Querschnitt_Descriptor{};
    held = Read_Querschnitt_Descriptor(f, &d) == 1;
    return held;
  };
  FILE* in = mora_fuzz::Bytes_Stream(data, size);
  const bool ok = read(in);
  std::fclose(in);
  if (ok) {
    mora_fuzz::Check_Rewrite("descriptor text", read,
                             [&d](FILE* f) { return Write_Querschnitt_Descriptor(f, &d) == 1; });
  }
  if (held) Release_Querschnitt_Descriptor(&d);
  return 0;
}
