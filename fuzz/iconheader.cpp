// An icon file of the frame: it loads when its six-byte header reads
// reserved 0, type 1 and at least one image, and only then; a loaded icon
// names its file and is gone once destroyed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "platform/canvas_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string file = mora_fuzz::Sandbox_Path("data/frame.ico");
  if (!mora_fuzz::Write_File(file, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  // Header: reserved word 0, type word 1, image count word (little-endian).
  const bool valid = size >= 6 && data[0] == 0 && data[1] == 0 && data[2] == 1 && data[3] == 0 &&
                     (data[4] | data[5] << 8) >= 1;
  const int before = Vuk_Loaded_Icon_Count();
  const int handle = Vuk_Load_Icon_File(file.c_str());
  if ((handle > 0) != valid || handle < 0) {
    std::fprintf(stderr, "icon: a header that is %s gives the handle %d\n", valid ? "valid" : "not valid", handle);
    std::abort();
  }
  if (!handle) {
    if (Vuk_Loaded_Icon_Count() != before) {
      std::fprintf(stderr, "icon: a refused file is counted as loaded\n");
      std::abort();
    }
    return 0;
  }
  Vuk_Set_Frame_Icon(1, handle);
  if (Vuk_Icon_File(handle) != file || Vuk_Frame_Icon(1) != handle || Vuk_Loaded_Icon_Count() != before + 1) {
    std::fprintf(stderr, "icon: the loaded icon does not name its file or frame\n");
    std::abort();
  }
  Vuk_Destroy_Icon(handle);
  if (Vuk_Frame_Icon(1) != 0 || *Vuk_Icon_File(handle) || Vuk_Loaded_Icon_Count() != before) {
    std::fprintf(stderr, "icon: a destroyed icon stays\n");
    std::abort();
  }
  return 0;
}
