// An object that an object stream names in another file ("::file::name::"):
// the input is that file; the object behind its line "#Objekt" is read
// through a read session. What reads is written, read again and must write
// the same bytes (a hash table's elements in any order).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "classlib/objstream.h"
#include "classlib/sessions.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// The object the stream refers to in the file, or null.
Thing* Objextern_Read(const std::string& file) {
  ObjectReadSession session;
  Session_Activation<ObjectReadSession> active(activeReadSession, &session);
  std::istringstream in("::" + file + "::Objekt::");
  return readSharedText(in);
}

std::string Objextern_Text(const Thing* object) {
  std::ostringstream out;
  writeObjectText(out, object);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string file = mora_fuzz::Sandbox_Path("data/extern.txt");
  mora_fuzz::Write_File(file, std::string_view(reinterpret_cast<const char*>(data), size));
  Thing* object = Objextern_Read(file);
  if (!object) return 0;
  const std::string first = Objextern_Text(object);
  delete object;
  mora_fuzz::Write_File(file, "#Objekt\n" + first);
  Thing* again = Objextern_Read(file);
  const std::string second = again ? Objextern_Text(again) : std::string();
  const bool same = again && mora_fuzz::Same_Up_To_Hash_Order(first, second, {again});
  delete again;
  if (!same) {
    std::fprintf(stderr, "external object: written and read again, it writes:\n%s\nnot:\n%s\n", second.c_str(),
                 first.c_str());
    std::abort();
  }
  return 0;
}
