// Application definition files: the input as EXEC\A\APP1.DEF, read into the
// profile table and selected; the rule questions must answer within bounds.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "nad/nadprofile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  ::setenv("VUK_CUROB_APPNUMBER", "1", 1);
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::filesystem::create_directories(mora_fuzz::Sandbox_Path("exec/A"));
  mora_fuzz::Write_File(mora_fuzz::Sandbox_Path("exec/A/APP1.DEF"), input);
  Read_Application_Profiles();
  if (Application_Profile_Count() > 1) std::abort();
  for (int n = -1; n <= 10; ++n) {
    for (int p = 0; p < 70; ++p) {
      const int shown = Is_Rule_Shown(n, p);
      if (shown != 0 && shown != 1) std::abort();
    }
  }
  Use_Rule_Strings();
  Get_Display_Application();
  ::unsetenv("VUK_CUROB_APPNUMBER");
  return 0;
}
