// Loading a named data set: the input is the data-set file; the first data
// set of the dialog's kind is chosen and loaded through the caller's
// reader. What loads is saved as a new data set and loaded again: it must
// come back the same.
#include <cmath>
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

constexpr const char* kLoadKind = "STBEM_DATA";
constexpr const char* kCopy = "Kopie 42";

struct Load_Data {
  double value = -7.0;
  int count = -7;
};

void Load_Write(FILE* f, void* data) {
  const auto* d = static_cast<const Load_Data*>(data);
  std::fprintf(f, " %.17g %d\n", d->value, d->count);
}
void Load_Read(FILE* f, void* data) {
  auto* d = static_cast<Load_Data*>(data);
  if (std::fscanf(f, " %lf %d", &d->value, &d->count) != 2) *d = Load_Data{};
}

// The dialog under the script; 1 when it loaded a data set into data.
int Load_Run(const std::string& script, Load_Data* data) {
  Init_Prop_Sheets();
  Start_Script(script, "data set load fuzz");
  const int loaded = Data_Set_Dialog(kLoadKind, "Bemessungsoptionen", data, Load_Read, Load_Write);
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  Exit_Prop_Sheets();
  return loaded;
}

// A name the list cannot show as clickable text (too long, unprintable)
// ends the script: that input says nothing about the reader.
int Load_Named(const std::string& name, Load_Data* data) {
  try {
    return Load_Run("click #10002\nclick \"" + name + "\"\nclick #21\n", data);
  } catch (const Script_Error&) {
    Stop_Script();
    Exit_Prop_Sheets();
    return -1;
  }
}

bool Load_Same(const Load_Data& a, const Load_Data& b) {
  const bool value = a.value == b.value || (std::isnan(a.value) && std::isnan(b.value));
  return value && a.count == b.count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string old(reinterpret_cast<const char*>(data), size);
  if (old.find(kCopy) != std::string::npos) return 0;
  if (!mora_fuzz::Write_File(mora_fuzz::Sandbox_Path("zavi/mora.PSC"), old)) std::abort();
  Load_Data first;
  Load_Run("click \"abbrechen\"\n", &first);
  std::string name;
  for (const Data_Set_Entry* e = Data_Set_Entries(); e && name.empty(); e = e->next)
    if (e->state == kDataSetShown) name = e->name;
  // The script clicks the name: one it can write and that a blank-trimmed
  // list shows as it is.
  if (name.empty() || name.find_first_of("\"\\\r\n") != std::string::npos || name.front() == ' ' ||
      name.back() == ' ')
    return 0;
  if (Load_Named(name, &first) != 1) return 0;
  Load_Data saved = first;
  Load_Run(std::string("click #10001\nset #5 \"") + kCopy + "\"\nclick #11\n", &saved);
  Load_Data again;
  if (Load_Named(kCopy, &again) != 1 || !Load_Same(first, again)) {
    std::fprintf(stderr, "data sets: a data set loaded, saved and loaded again is not the same\n");
    std::abort();
  }
  return 0;
}
