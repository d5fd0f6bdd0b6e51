// The store of load schemes ("Einwirk.def" in ZAVI): any bytes as the
// store, its index read and every entry listed loaded into the editor
// model. A loaded entry saved as a new scheme and loaded back must write
// the same block as before; renaming and deleting keep the store readable.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "einwedit/einwmodel.h"
#include "einwedit/einwstore.h"
#include "fuzz/support/fuzz_support.h"

namespace {

std::string Einwstore_Model_Block() {
  return mora_fuzz::Written("load scheme", [](FILE* f) { return Write_Einwirk_Block_Body(f, 0) == 1; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  mora_fuzz::Write_File(mora_fuzz::Sandbox_Path("zavi/Einwirk.def"),
                        std::string_view(reinterpret_cast<const char*>(data), size));
  const int entries = Read_Einwirk_Store_Index();
  for (int i = 0; i < entries && i < 4; ++i) {
    if (!Load_Einwirk_Scheme(i)) continue;
    const std::string block = Einwstore_Model_Block();
    if (!Save_Einwirk_Scheme("Kopie")) continue;  // a store whose entries cannot be told apart
    int count = 0;
    Einwirk_Store_Index(&count);
    if (count < 1 || count >= kEinwStoreListed) continue;
    const std::string again = Load_Einwirk_Scheme(count - 1) ? Einwstore_Model_Block() : std::string();
    if (again != block) {
      std::fprintf(stderr, "load scheme store: a scheme saved does not load back as it was:\n%s\nbut:\n%s\n",
                   block.c_str(), again.c_str());
      std::abort();
    }
    Rename_Einwirk_Scheme(count - 1, "Umbenannt");
    Delete_Einwirk_Scheme(0);
    Read_Einwirk_Store_Index();
  }
  return 0;
}
