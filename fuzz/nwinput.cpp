// The verification input file of a calculation run: actions, folders, load
// cases and the verifications read back as the verification library does.
// What reads is written, read again and written again: both writings must
// be the same bytes.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/superpos/nwinput.h"

namespace {

struct Read_State {
  Einwirkungen* actions = nullptr;
  Nachweise* tree = nullptr;

  void Free() {
    Free_Nachweis_Param_Data(tree);
    Free_Nachweise(tree);
    tree = nullptr;
    actions = Free_Einwirkungen(actions);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  Read_State state;
  const auto read = [&](FILE* f) {
    Read_State next;
    if (!Read_Nachweis_Eingabe(f, &next.actions, &next.tree, nullptr)) return false;
    state.Free();
    state = next;
    return true;
  };
  const auto write = [&](FILE* f) {
    return Write_Einwirk_Sections(f, state.actions, nullptr) == 1 &&
           Write_Nachweise_Section(f, state.tree, nullptr, nullptr) == 1;
  };
  mora_fuzz::Check_Input_Rewrite("Nachweis-Eingabedatei", data, size, read, write);
  state.Free();
  return 0;
}
