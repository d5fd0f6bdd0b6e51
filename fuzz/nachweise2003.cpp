// The verification exchange block NACHWEISE-2003 read into a new current
// tree against a small actions container; what reads is written, read
// again and written again: both writings must be the same bytes.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "tarvextr/exchange/einwxchg.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  // Actions 1 and 2 with load cases 1 to 3 and imperfection 1.
  Einwirkungen* c = Current_Einwirkungen();
  Einwirkung* g = Add_New_Einwirkung(c, 0, 1, 1, 1, 1, "G", 0, nullptr);
  Einwirkung* q = Add_New_Einwirkung(c, 1, 7, 1, 2, 2, "Q", 0, nullptr);
  Einwirkung* imp = Add_New_Einwirkung(c, 1, 0, 0, 9999999, 9999999, "Imperfektionen", 0, nullptr);
  if (!g || !q || !imp) return 0;
  imp->flags |= kEinwirkungFlagImperfektion;
  Add_New_Lastfall(g, 1, 1, 1, "a", 0, nullptr, nullptr);
  Add_New_Lastfall(q, 1, 2, 2, "b", 0, nullptr, nullptr);
  Add_New_Lastfall(q, 31, 3, 3, "c", 0, nullptr, nullptr);
  Add_New_Lastfall(imp, 1, 50001, 50001, "i", 0, nullptr, nullptr);
  const auto read = [](FILE* f) { return Read_Nachweise_Block(f) == 1; };
  const auto write = [](FILE* f) { return Write_Nachweise_Block(f) == 1; };
  mora_fuzz::Check_Input_Rewrite("NACHWEISE-2003", data, size, read, write);
  return 0;
}
