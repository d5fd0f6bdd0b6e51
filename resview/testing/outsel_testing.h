// Test helper: the output selection loaded from the control, structure and
// selection files shipped in resview/data (application number 0), every
// item unset and so selected until a selection file is read.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/testing/test_files.h"
#include "resview/outkeys.h"

namespace resview_testing {

inline std::string Shipped_Selection_Dir() {
  const char* source = std::getenv("MORA_SOURCE_DIR");
  return std::string(source ? source : ".") + "/resview/data";
}

inline void Load_Shipped_Output_Selection() {
  const std::string dir = Shipped_Selection_Dir();
  testing_files::EnvGuard path("VUK_CUROB_PROGRAMPATH", dir.c_str());
  testing_files::EnvGuard number("VUK_CUROB_APPNUMBER", "0");
  Load_Output_Selection();
}

}  // namespace resview_testing
