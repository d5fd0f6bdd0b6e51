// Pictures: the picture-information record and BMP files drawn on the
// screen, whole and in part. The first byte chooses; a record that reads is
// written and must read back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "itools/olipict.h"
#include "platform/canvas.h"

namespace {

// Numbers are compared without tolerance, so a value that loses digits in the written form counts
// as a difference.
bool Same(const OLI_GRAPHIC_Picture_Info& a, const OLI_GRAPHIC_Picture_Info& b) {
  return std::strcmp(a.name, b.name) == 0 && a.width == b.width && a.height == b.height &&
         a.resolution == b.resolution;
}

void Info(const uint8_t* data, size_t size) {
  FILE* f = mora_fuzz::Bytes_Stream(data, size);
  OLI_GRAPHIC_Picture_Info info;
  const int read = Read_Picture_Info(f, &info);
  std::fclose(f);
  // A rejected input is a normal outcome; only a record that was accepted has to survive writing
  // and reading back.
  if (!read) return;
  FILE* out = std::tmpfile();
  if (!Write_Picture_Info(out, &info)) std::abort();
  // Writing leaves the position at the end, so the second read would find nothing without this.
  std::rewind(out);
  OLI_GRAPHIC_Picture_Info back;
  if (!Read_Picture_Info(out, &back) || !Same(info, back)) {
    std::fprintf(stderr, "a picture record read does not read back after writing\n");
    std::abort();
  }
  std::fclose(out);
}

void Bitmap(const uint8_t* data, size_t size, bool whole) {
  const std::string path = mora_fuzz::Sandbox_Path("data/bild.bmp");
  if (!mora_fuzz::Write_File(path, std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
  if (whole) {
    pxDrawTransparentDIB(path.c_str(), 10, 10, 90, 70, 0, 0, 255, 0, 255);
  } else {
    // Unlike the whole drawing, this call gets the bare file name rather than the sandbox path.
    pxDrawPartialTransparentDIB("bild.bmp", 0, 0, 40, 30, 5, 5, 200, 150, 0, 0, -1, -1, -1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  // Without a first byte there is nothing to choose by, and size - 1 would wrap around.
  if (size == 0) return 0;
  // A first byte of 7 gives 7 % 3 = 1, the whole drawing.
  switch (data[0] % 3) {
    case 0: Info(data + 1, size - 1); break;
    case 1: Bitmap(data + 1, size - 1, true); break;
    case 2: Bitmap(data + 1, size - 1, false); break;
  }
  return 0;
}
