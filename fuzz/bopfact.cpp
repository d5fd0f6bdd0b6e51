// The factor file _BOP.EIN of the verification kinds: any text as the
// component's file, then the factors of a material kind. Values taken from
// the file must lie in 1.0 to 3.0.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "itools/compfile.h"
#include "tarvextr/actions/bopfact.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  Set_Component_Id(mora_fuzz::Sandbox_Path("K1").c_str());
  mora_fuzz::Write_File(Component_File_Name("_BOP.EIN"),
                        std::string_view(reinterpret_cast<const char*>(data), size));
  double factors[kBopFactors] = {};
  Get_BOP_Factors(41, factors);
  for (int i = 2; i < kBopFactors; ++i)
    if (!(factors[i] >= 1.0 && factors[i] <= 3.0)) {
      std::fprintf(stderr, "_BOP.EIN: factor %d out of range\n", i + 1);
      std::abort();
    }
  return 0;
}
