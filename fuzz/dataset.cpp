// Named data-set files: the input is the file; the dialog saves a new data
// set of one kind into it. Every record and any other text of the old file
// stays, and the new set is listed under its own kind and name when the
// dialog opens again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "vuklib/dataset.h"

namespace {

constexpr const char* kKind = "STBEM_DATA";
constexpr const char* kName = "Neuer Satz 42";

void Write_Data(FILE* f, void*) { std::fputs(" 1.5 2\n", f); }
void Read_Data(FILE*, void*) {}

void Run(const char* script) {
  Init_Prop_Sheets();
  Start_Script(script, "data set fuzz");
  Data_Set_Dialog(kKind, "Bemessungsoptionen", nullptr, Read_Data, Write_Data);
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  Exit_Prop_Sheets();
}

void Fail(const char* what) {
  std::fprintf(stderr, "data sets: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string old(reinterpret_cast<const char*>(data), size);
  // A set of that name would be asked about first.
  if (old.find(kName) != std::string::npos) return 0;
  const std::string file = mora_fuzz::Sandbox_Path("zavi/mora.PSC");
  if (!mora_fuzz::Write_File(file, old)) std::abort();
  Run("set #5 \"Neuer Satz 42\"\nclick #11\n");
  const std::string now = mora_fuzz::Read_File(file);
  // The old bytes come first; a last line without its end gets one.
  const size_t kept = now.compare(0, old.size(), old) == 0 ? old.size() : 0;
  if (kept != old.size()) Fail("the old file is not kept");
  Run("click \"abbrechen\"\n");
  int found = 0;
  for (const Data_Set_Entry* e = Data_Set_Entries(); e; e = e->next)
    if (std::strcmp(e->key, kKind) == 0 && std::strcmp(e->name, kName) == 0) ++found;
  if (found != 1) Fail("the new set is not listed once under its kind");
  return 0;
}
