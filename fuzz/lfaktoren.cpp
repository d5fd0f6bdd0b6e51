// The load-case factor rows of a verification (rows and type, then load
// case, combination and partial factor per row). What reads is written,
// read again and written again: both writings must be the same bytes; a
// file that does not read leaves the set read before it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/support/fuzz_support.h"
#include "nachweise/nwlfaktor.h"

namespace {

Xnchw_Lastfall_Faktoren* g_lfaktoren = nullptr;

bool Lfaktoren_Read(FILE* f) {
  Xnchw_Lastfall_Faktoren* before = g_lfaktoren;
  g_lfaktoren = Read_Lastfall_Faktoren(f, before);
  return g_lfaktoren && g_lfaktoren != before;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  mora_fuzz::Check_Input_Rewrite("Lastfallfaktoren", data, size, Lfaktoren_Read, [](FILE* f) {
    Write_Lastfall_Faktoren(f, g_lfaktoren);
    return !std::ferror(f);
  });
  Free_Lastfall_Faktoren(g_lfaktoren);
  g_lfaktoren = nullptr;
  return 0;
}
