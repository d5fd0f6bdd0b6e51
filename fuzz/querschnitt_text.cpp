// The text form of a general cross-section (nodes, edges, laws and groups
// with their links by number). What reads is written, read again and
// written again: both writings must be the same bytes; the dump must not
// fail on it either.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  Querschnitt* q = nullptr;
  auto read = [&q](FILE* f) {
    if (q) Delete_Querschnitt(q);
    q = Read_Querschnitt(f);
    return q != nullptr;
  };
  FILE* in = mora_fuzz::Bytes_Stream(data, size);
  const bool ok = read(in);
  std::fclose(in);
  if (ok) {
    mora_fuzz::Check_Rewrite("cross-section text", read,
                             [&q](FILE* f) { return Write_Querschnitt(f, q) == 1; });
    FILE* dump = std::tmpfile();
    if (dump) {
      Dump_Querschnitt(dump, q);
      std::fclose(dump);
    }
  }
  if (q) Delete_Querschnitt(q);
  return 0;
}
