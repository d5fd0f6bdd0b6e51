// The steel section library's records in the data files of its programs:
// the first byte chooses material, plate, partial factors or section
// description. What reads is written, read again and written again: both
// writings must be the same bytes.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "steel/stdatei.h"

namespace {

Stahlparameter g_stahl_material{};
Blech g_stahl_plate{};
Teilsicherheitsbeiwerte_Stahl g_stahl_factors{};
Querschnittsbeschreibung g_stahl_section{};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  if (size == 0) return 0;
  const uint8_t* rest = data + 1;
  const size_t n = size - 1;
  switch (data[0] % 4) {
    case 0:
      g_stahl_material = Stahlparameter{};
      mora_fuzz::Check_Input_Rewrite(
          "Stahlparameter", rest, n, [](FILE* f) { return Read_Stahlparameter(f, &g_stahl_material) == 0; },
          [](FILE* f) { return Write_Stahlparameter(f, &g_stahl_material) == 0; });
      break;
    case 1:
      g_stahl_plate = Blech{};
      mora_fuzz::Check_Input_Rewrite(
          "Blech", rest, n, [](FILE* f) { return Read_Blech(f, &g_stahl_plate) == 0; },
          [](FILE* f) { return Write_Blech(f, &g_stahl_plate) == 0; });
      break;
    case 2:
      g_stahl_factors = Teilsicherheitsbeiwerte_Stahl{};
      mora_fuzz::Check_Input_Rewrite(
          "Teilsicherheitsbeiwerte", rest, n,
          [](FILE* f) { return Read_Teilsicherheitsbeiwerte_Stahl(f, &g_stahl_factors) == 0; },
          [](FILE* f) { return Write_Teilsicherheitsbeiwerte_Stahl(f, &g_stahl_factors) == 0; });
      break;
    case 3:
      g_stahl_section = Querschnittsbeschreibung{};
      mora_fuzz::Check_Input_Rewrite(
          "Querschnittsbeschreibung", rest, n,
          [](FILE* f) { return Read_Querschnittsbeschreibung(f, &g_stahl_section) == 0; },
          [](FILE* f) { return Write_Querschnittsbeschreibung(f, &g_stahl_section) == 0; });
      break;
  }
  return 0;
}
