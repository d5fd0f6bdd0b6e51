// The column exchange record read from a document: the whole block into
// the global record, the return information, and the loads structure on
// its own (the first byte chooses). What reads must write, read again and
// write the same bytes.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "itools/typdata.h"
#include "platform/events.h"
#include "vuklib/qlast.h"
#include "vuklib/vanki.h"

namespace {

QLast g_fuzz_loads{};

bool Read_Block(FILE* f) {
  try {
    return Read_VankiData(f) == 0;
  } catch (const Vuk_Input_Error&) {
    // A block naming an unknown annex asks the user in a sheet; nobody
    // answers here.
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  if (size < 1) return 0;
  const uint8_t* rest = data + 1;
  const size_t n = size - 1;
  switch (data[0] % 3) {
    case 0:
      mora_fuzz::Check_Input_Rewrite(
          "column exchange block", rest, n, Read_Block,
          [](FILE* f) { return Write_VankiData(f) == 0; });
      break;
    case 1: {
      static VankRetinfo info;
      Init_VankRetinfo(&info);
      mora_fuzz::Check_Input_Rewrite(
          "return information", rest, n, [](FILE* f) { return Read_VankRetinfo(f, &info) == 0; },
          [](FILE* f) { return Write_VankRetinfo(f, &info) == 0; });
      break;
    }
    case 2:
      Init_QLast(&g_fuzz_loads);
      mora_fuzz::Check_Input_Rewrite(
          "loads structure", rest, n,
          [](FILE* f) { return Begin_Read_Data(f, 1.0) == 0 && Read_QLast(&g_fuzz_loads) == 0; },
          [](FILE* f) { return Begin_Write_Data(f, 1.0) == 0 && Write_QLast(&g_fuzz_loads) == 0; });
      Free_QLast(&g_fuzz_loads);
      break;
  }
  return 0;
}
