// The design-options block of a member: whatever reads is written, the
// writing reads again, and writing that gives the same bytes.
#include <cstdint>
#include <cstdio>

#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/stbemop.h"
#include "fuzz/support/fuzz_support.h"

namespace {

Stbemop* g_record = nullptr;

bool Read(FILE* f) {
  g_record = Delete_Stbemop(g_record);
  int key = 0;
  g_record = Read_Stbemop(&key, f);
  return g_record != nullptr;
}

bool Write(FILE* f) { return Write_Stbemop(g_record, 0, f) > 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  Set_Bemop_Normstufe(2);
  mora_fuzz::Check_Input_Rewrite("Bemessungsoptionen", data, size, Read, Write);
  g_record = Delete_Stbemop(g_record);
  return 0;
}
