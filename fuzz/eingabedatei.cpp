// The component's input document as the program reads it at start: every
// chapter through its owner, with the program set up as at start. What
// reads is written, read again and written again: both writings must be the
// same bytes; cut short before its settings chapter, it is refused (the
// settings chapter never fails). A document that asks the user something is
// not read on.
#include <cstdint>
#include <cstdio>

#include "bexalib/system0.h"
#include "frame/framestate.h"
#include "frame/inpdoc.h"
#include "frame/setup.h"
#include "fuzz/support/fuzz_support.h"
#include "itools/compfile.h"
#include "platform/events.h"

namespace {

bool Read(FILE* f) {
  try {
    return Read_Input_Document(f) == 0;
  } catch (const Vuk_Input_Error&) {
    // A document naming an unknown annex asks the user in a sheet; nobody
    // answers here.
    return false;
  }
}
bool Write(FILE* f) { return Write_Input_Document(f) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  Frame().program_start = 1;
  // The component's files (imported-section store and exchange file) stay
  // in the sandbox.
  Set_Component_Id(mora_fuzz::Sandbox_Path("B1").c_str());
  Setup_Program();
  if (mora_fuzz::Check_Input_Rewrite("Eingabedatei", data, size, Read, Write)) {
    // The settings chapter is written last.
    const size_t whole = mora_fuzz::Written("Eingabedatei", Write).size();
    const size_t settings =
        mora_fuzz::Written("Einstellungen", [](FILE* f) { return Write_Settings_Chapter(f) == 0; }).size();
    mora_fuzz::Check_Cuts_Refused("Eingabedatei", data, size, Read, Write, 0, whole - settings);
  }
  Free_Document_Data();
  return 0;
}
