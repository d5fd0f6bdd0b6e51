// The material records of the design options' typed data: the first byte
// chooses the reinforcement selection list, a grade selection (its codes
// only, or with the values of user grades) or the material factors. What
// reads is written, read again and written again: both writings must be the
// same bytes.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "itools/typdata.h"
#include "material/bewwahl.h"
#include "material/rcgrade.h"

namespace {

constexpr int kMaterialRows = 3;
Bewehrungswahl g_rows[kMaterialRows];
Grade_Selection g_selection;
Material_Factors g_factors;

// A typed data block of version 1.9 around the record.
bool Material_Read(FILE* f, int (*read)()) { return Begin_Read_Data(f, 1.9) == 0 && read() == 0; }
bool Material_Write(FILE* f, int (*write)()) { return Begin_Write_Data(f, 1.9) == 0 && write() == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  if (size == 0) return 0;
  const uint8_t* rest = data + 1;
  const size_t n = size - 1;
  switch (data[0] % 4) {
    case 0:
      Init_Bewehrungswahl_Liste(kMaterialRows, g_rows);
      mora_fuzz::Check_Input_Rewrite(
          "Bewehrungswahl", rest, n,
          [](FILE* f) { return Material_Read(f, [] { return Read_Bewehrungswahl_Liste(kMaterialRows, g_rows); }); },
          [](FILE* f) { return Material_Write(f, [] { return Write_Bewehrungswahl_Liste(kMaterialRows, g_rows); }); });
      break;
    case 1:
    case 2: {
      static int kind;
      kind = data[0] % 4 - 1;  // 0 codes only, 1 with the values
      Grade_Selection_Init(&g_selection, kind);
      mora_fuzz::Check_Input_Rewrite(
          "Gueteauswahl", rest, n,
          [](FILE* f) { return Material_Read(f, [] { return Grade_Selection_Read(&g_selection, kind); }); },
          [](FILE* f) { return Material_Write(f, [] { return Grade_Selection_Write(&g_selection, kind); }); });
      break;
    }
    case 3:
      g_factors = Material_Factors{};
      mora_fuzz::Check_Input_Rewrite(
          "Materialbeiwerte", rest, n,
          [](FILE* f) { return Material_Read(f, [] { return Material_Factors_Read(&g_factors); }); },
          [](FILE* f) { return Material_Write(f, [] { return Material_Factors_Write(&g_factors); }); });
      break;
  }
  return 0;
}
