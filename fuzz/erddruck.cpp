// Earth pressure: the first byte chooses. 0: the problem file (loads,
// terrain, layers and the wall range, every version); 1: the compaction and
// redistribution options after the head of a typed data block. What reads
// is written, read again and written again: both writings must be the same
// bytes.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "geotech/erddruck.h"
#include "geotech/erddruck_optionen.h"
#include "itools/typdata.h"

namespace {

Erddruck_Problem g_problem{};
Erddruck_Wand g_range{};
Verdichtung_Optionen g_compaction{};
Umlagerung_Optionen g_redistribution{};

bool Erddruck_Read_Problem(FILE* f) {
  Free_Erddruck_Problem(&g_problem);
  Init_Erddruck_Problem(&g_problem, 0, 0, 0, nullptr);
  g_range = Erddruck_Wand{};
  return Read_Erddruck_Problem(f, &g_problem, &g_range, nullptr) == 0;
}

bool Erddruck_Read_Options(FILE* f) {
  Init_Verdichtung_Optionen(&g_compaction);
  Init_Umlagerung_Optionen(&g_redistribution);
  return Begin_Read_Data(f, 1.0) == 0 && Read_Verdichtung_Optionen(&g_compaction) == 0 &&
         Read_Umlagerung_Optionen(&g_redistribution) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  if (size == 0) return 0;
  if (data[0] % 2 == 0) {
    Init_Erddruck_Problem(&g_problem, 0, 0, 0, nullptr);
    mora_fuzz::Check_Input_Rewrite("Erddruckproblem", data + 1, size - 1, Erddruck_Read_Problem,
                                   [](FILE* f) { return Write_Erddruck_Problem(f, &g_problem, &g_range) == 0; });
    Free_Erddruck_Problem(&g_problem);
  } else {
    mora_fuzz::Check_Input_Rewrite("Erddruckoptionen", data + 1, size - 1, Erddruck_Read_Options, [](FILE* f) {
      return Begin_Write_Data(f, 1.0) == 0 && Write_Verdichtung_Optionen(&g_compaction) == 0 &&
             Write_Umlagerung_Optionen(&g_redistribution) == 0;
    });
    Free_Verdichtung_Optionen(&g_compaction);
    Free_Umlagerung_Optionen(&g_redistribution);
  }
  return 0;
}
