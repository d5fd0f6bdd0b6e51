// The text form of a result view's contour settings (the view settings
// archive and the table properties store it): presence, flags, alignment,
// the twenty levels when explicit, reference and step. What reads is
// written, read again and written again: both writings must be the same
// bytes.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "viewer/contour.h"

namespace {
ContourSettings g_contour;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  g_contour = ContourSettings{};
  mora_fuzz::Check_Input_Rewrite(
      "Konturen", data, size, [](FILE* f) { return readContourPropsText(f, &g_contour) == &g_contour; },
      [](FILE* f) { return writeContourPropsText(f, &g_contour) == 1; });
  return 0;
}
