// Objects of the geometry and view classes in object streams (points,
// lines, planes, triangles and the parts of the result views): every class
// of the program is registered and its class-library error handler
// installed, as at its start, and up to four objects are read in text or
// binary form, plain or shared. What was read is written, read again and
// must write the same bytes. A stream the class library refuses (an object
// of another class where a point belongs) ends the program with its
// message: here that input is done.
//
// Geometric objects refer to points and parts they do not own (in the
// program the view's world owns them), so what a reading leaves behind is
// not reported as a leak.
#include <cstdint>

#include "classlib/classreg.h"
#include "classlib/toolerr.h"
#include "fuzz/support/fuzz_support.h"

extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  Register_All_Classes();
  Install_Program_Tool_Error_Handler();
  if (__lsan_disable) __lsan_disable();
  try {
    mora_fuzz::Check_Object_Streams(data, size);
  } catch (const ToolErrorException&) {
  }
  if (__lsan_enable) __lsan_enable();
  return 0;
}
