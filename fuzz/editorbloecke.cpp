// The blocks the program exchanges with the external editors of actions and
// verifications besides their data: the request ("EINWIRK-ARGS",
// "NACHWEISE-ARGS") and the settings ("EINWIRK-STATE", "NACHWEISE-STATE").
// The first byte chooses the block, the rest is the file. What reads is
// written, read again and written again: both writings must be the same
// bytes.
#include <cstdint>
#include <cstdio>

#include "einwedit/einwmodel.h"
#include "einwedit/einwset.h"
#include "fuzz/support/fuzz_support.h"
#include "nachweise/nwblock.h"
#include "nachweise/nwstate.h"

namespace {

Einwirk_Editor_Request* g_einwirk_args = nullptr;
Einwirk_Global_State g_einwirk_state{};
Xnchw_Args* g_nachweise_args = nullptr;
Xnchw_State g_nachweise_state{};

bool Read_Einwirk_Args_Block(FILE* f) {
  Free_Einwirk_Args(g_einwirk_args);
  g_einwirk_args = Read_Einwirk_Args(f);
  return g_einwirk_args != nullptr;
}
bool Read_Nachweise_Args_Block(FILE* f) {
  Free_Nachweise_Args(g_nachweise_args);
  g_nachweise_args = Read_Nachweise_Args(f);
  return g_nachweise_args != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  if (size == 0) return 0;
  const uint8_t* rest = data + 1;
  const size_t n = size - 1;
  switch (data[0] % 4) {
    case 0:
      mora_fuzz::Check_Input_Rewrite("EINWIRK-ARGS", rest, n, Read_Einwirk_Args_Block,
                                     [](FILE* f) { return Write_Einwirk_Args(f, g_einwirk_args) == 1; });
      Free_Einwirk_Args(g_einwirk_args);
      g_einwirk_args = nullptr;
      break;
    case 1:
      g_einwirk_state = Einwirk_Global_State{};
      mora_fuzz::Check_Input_Rewrite(
          "EINWIRK-STATE", rest, n, [](FILE* f) { return Read_Einwirk_State_Block(f, &g_einwirk_state) == 1; },
          [](FILE* f) { return Write_Einwirk_State_Block(f, &g_einwirk_state) == 1; });
      break;
    case 2:
      mora_fuzz::Check_Input_Rewrite("NACHWEISE-ARGS", rest, n, Read_Nachweise_Args_Block,
                                     [](FILE* f) { return Write_Nachweise_Args(f, g_nachweise_args) == 1; });
      Free_Nachweise_Args(g_nachweise_args);
      g_nachweise_args = nullptr;
      break;
    case 3:
      g_nachweise_state = Xnchw_State{};
      mora_fuzz::Check_Input_Rewrite(
          "NACHWEISE-STATE", rest, n, [](FILE* f) { return Read_Nachweise_State(f, &g_nachweise_state) == 1; },
          [](FILE* f) { return Write_Nachweise_State(f, &g_nachweise_state) == 1; });
      break;
  }
  return 0;
}
