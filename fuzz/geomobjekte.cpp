// Objects of the geometry and view classes in object streams (points,
// lines, planes, triangles and the parts of the result views): every class
// of the program is registered, as at its start, and up to four objects are
// read in text or binary form, plain or shared. What was read is written,
// read again and must write the same bytes.
//
// Geometric objects refer to points and parts they do not own (in the
// program the view's world owns them), so what a reading leaves behind is
// not reported as a leak.
#include <cstdint>

#include "classlib/classreg.h"
#include "fuzz/support/fuzz_support.h"

extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  Register_All_Classes();
  if (__lsan_disable) __lsan_disable();
  mora_fuzz::Check_Object_Streams(data, size);
  if (__lsan_enable) __lsan_enable();
  return 0;
}
