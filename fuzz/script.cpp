// Scripts of the scripted user, run against the data-set dialog (fields,
// lists, tabs, buttons, a view area and a question). A script that fits
// nothing ends in a script error; nothing else may go wrong, and snapshots
// stay inside their folder.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdlib.h>
#include <filesystem>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/vukstate.h"
#include "vuklib/dataset.h"

namespace {

void Write_Data(FILE* f, void*) { std::fputs(" 1.5 2\n", f); }
void Read_Data(FILE*, void*) {}

constexpr char kFile[] =
    "##### STBEM_DATA\r\n~~~~~ Beton C30\r\n~~~~~ 1678003600\r\n 3.0 7\r\n\r\n"
    "##### PFAHL_LAST\r\n~~~~~ Lastschema 1\r\n~~~~~ 1678003500\r\n 1.5 2\r\n\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  mora_fuzz::Write_File(mora_fuzz::Sandbox_Path("zavi/mora.PSC"), kFile);
  // Odd inputs run without a snapshot folder: the scripted user's own.
  const std::string snapshots = mora_fuzz::Sandbox_Path("snapshots");
  if (size % 2) ::unsetenv("VUK_SNAPSHOT_DIR");
  Init_Prop_Sheets();
  try {
    Start_Script(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    Data_Set_Dialog("STBEM_DATA", "Bemessungsoptionen", nullptr, Read_Data, Write_Data);
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
  } catch (const Script_Error&) {
  } catch (const VukProcessExit&) {
  }
  Stop_Script();
  Exit_Prop_Sheets();
  ::setenv("VUK_SNAPSHOT_DIR", snapshots.c_str(), 1);
  // Nothing is written beside the sandbox's folders.
  for (const auto& e : std::filesystem::directory_iterator(mora_fuzz::Sandbox_Path("")))
    if (!e.is_directory()) {
      std::fprintf(stderr, "script: %s written outside its folder\n", e.path().c_str());
      std::abort();
    }
  return 0;
}
