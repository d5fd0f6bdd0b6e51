// Test helper: the stand-in of the cross-section program at
// <exec>/KX-LIRO/L.EXE. It answers by copying "<exec>/KX-LIRO/L.EXE.answer"
// over the exchange file it was given (its second argument); without that
// file it removes the exchange file.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/testing/test_files.h"

namespace vank_testing {

inline bool Write_Liro_Stand_In(const std::string& exec) {
  const std::string dir = exec + "/KX-LIRO";
  if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
  return testing_files::Write_Companion_Script(
      dir + "/L.EXE", "if [ -f \"$out.answer\" ]; then cp \"$out.answer\" \"$2\"; else rm -f \"$2\"; fi");
}

}  // namespace vank_testing
