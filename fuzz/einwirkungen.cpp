// The chapter "Einwirkungen": actions, folders and load cases with the
// single and line loads in them, under the beam system's types. What reads
// is written, read again and written again: both writings must be the same
// bytes.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "bexalib/load.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadcase_text.h"

namespace {

Einwirkungen* g_read = nullptr;

bool Read(FILE* f) {
  Free_Einwirkungen(g_read);
  g_read = Read_Einwirkungen(f);
  return g_read != nullptr;
}
bool Write(FILE* f) { return Write_Einwirkungen(f, g_read) == 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  Install_Load_Types();
  FILE* in = mora_fuzz::Bytes_Stream(data, size);
  const bool read = Read(in);
  std::fclose(in);
  if (read) mora_fuzz::Check_Rewrite("Einwirkungen", Read, Write);
  g_read = Free_Einwirkungen(g_read);
  return 0;
}
