// A block file of load-collective results: any bytes as the file, opened
// with one extra entry, then every block row read as a window.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "itools/compfile.h"
#include "tarvextr/results/xtrfile.h"

namespace {
volatile double g_sink;  // every value handed out is touched
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  Set_Component_Id(mora_fuzz::Sandbox_Path("K1").c_str());
  mora_fuzz::Write_File(Component_File_Name("LK.xtr"),
                        std::string_view(reinterpret_cast<const char*>(data), size));
  XtrBlockFile file{};
  const int32_t extra[1] = {1200017};
  XtrOpenOptions options{nullptr, 1, extra};
  // Blocks in use bound the rows and values by the file's size; a file
  // without any holds no values to read.
  if (Open_Xtr_Block_File_Ext("LK.xtr", &options, &file) && file.header[0] > 0) {
    const int rows = file.header[2];
    // Every block row, with one value more than a row holds. The file's size
    // bounds a row's values only where blocks have rows: without any, the
    // window is asked for one value, as a caller asks for what it needs.
    Read_Xtr_Window(rows > 0 ? file.header[3] + 1 : 1, 0, rows, &file,
                    [](int, int, const double* v, void*) {
                      g_sink = v[0];
                      return 1;
                    });
    if (rows > 0) Read_Xtr_Window(1, rows - 1, 1, &file);
    Reset_Xtr_Window(&file);
  }
  Close_Xtr_Block_File(&file);
  return 0;
}
