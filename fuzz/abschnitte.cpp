// The chapter "Abschnitte": section records with their member, attachments
// (point springs, beddings, couplings) and support conditions, with the
// program's own member hooks. What reads is written, read again and written
// again: both writings must be the same bytes.
#include <cstdint>
#include <cstdio>

#include "bexalib/system0.h"
#include "frame/hooks.h"
#include "fuzz/support/fuzz_support.h"

namespace {

bool Read(FILE* f) { return Read_Abschnitte(f) == 1; }
bool Write(FILE* f) { return Write_Abschnitte(f) == 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  Install_Member_Hooks();
  mora_fuzz::Check_Input_Rewrite("Abschnitte", data, size, Read, Write);
  Free_All_Abschnitte();
  return 0;
}
