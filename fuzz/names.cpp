// Component names and paths: a code page 850 name goes to the file system
// as UTF-8 and comes back byte for byte; component file names are never
// longer than 260 characters and never cut silently; a component file made
// under a name is found again under it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "itools/compfile.h"
#include "platform/cp850.h"
#include "platform/vukpath.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "names: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  mora_fuzz::Byte_Cutter cut(data, size);
  std::string name = cut.Text(300);
  name = name.substr(0, name.find('\0'));
  std::string suffix = cut.Text(20);
  suffix = suffix.substr(0, suffix.find('\0'));

  // Code page 850 <-> UTF-8 is one to one.
  Check(Utf8_To_Cp850(Cp850_To_Utf8(name)) == name, "code page 850 -> UTF-8 -> code page 850 changes the name");
  std::string slashed = name;
  for (char& c : slashed)
    if (c == '\\') c = '/';
  Check(Vuk_Program_Name(Vuk_Native_Path(name)) == slashed, "a path does not come back from the file system's form");

  // Names of component files.
  Set_Component_Id(name.c_str());
  const std::string id = Get_Component_Id();
  Check(id.size() <= static_cast<size_t>(kMaxFileName), "the identifier is longer than 260 characters");
  const char* file = Component_File_Name(suffix.c_str());
  if (file) {
    Check(std::strlen(file) <= static_cast<size_t>(kMaxFileName), "a component file name is longer than 260");
    Check(std::string(file) == id + suffix, "a component file name is not identifier and suffix");
  } else {
    Check(id.size() + suffix.size() > static_cast<size_t>(kMaxFileName), "a name that fits was refused");
  }
  char buffer[kMaxFileName + 1];
  if (Build_Component_File_Name(buffer, suffix.c_str(), sizeof buffer))
    Check(file && std::strcmp(buffer, file) == 0, "the two name builders differ");

  // A component in the sandbox under the name part: made, found, removed.
  std::string part = name.substr(Vuk_Name_Part(name));
  if (part.empty() || part == "." || part == ".." || part.size() > 200) return 0;
  const std::string dir = Vuk_Program_Name(mora_fuzz::Sandbox_Path("data"));
  Set_Component_Id((dir + "\\" + part).c_str());
  if (FILE* f = Open_Component_File("-.INP", "wb")) {
    std::fclose(f);
    Check(Component_File_Exists("-.INP") == 1, "a component file made is not found");
    Check(Remove_Component_File("-.INP") == 0, "a component file made cannot be removed");
  }
  return 0;
}
