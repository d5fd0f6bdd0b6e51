// Keyed archive files: the input is the archive. One that opens writes back
// the same bytes; an entry made in it is found after closing and opening
// again; the sheet choosing an entry lists the archive's names.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "platform/keyfile.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"

namespace {

constexpr int kKey = 1001;  // the result viewer's table settings

void Fail(const char* what) {
  std::fprintf(stderr, "keyed archive: %s\n", what);
  std::abort();
}

// The whole entry, as a reader of it takes it in pieces.
std::string Entry(int archive, int key, const char* name) {
  std::string bytes;
  if (VUKKeyFileSearch(archive, key, name) != 0) return "(missing)";
  char piece[7];
  int n;
  while ((n = VUKKeyFileRead(archive, piece, sizeof piece)) > 0) bytes.append(piece, size_t(n));
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string path = mora_fuzz::Sandbox_Path("data/POS1PVLB");
  if (!mora_fuzz::Write_File(path, input)) std::abort();
  int a = VUKKeyFileOpen(path.c_str());
  if (a < 0) return 0;
  if (VUKKeyFileFlush(a) != 0) Fail("an archive that opened cannot be written");
  if (!input.empty() && mora_fuzz::Read_File(path) != input) Fail("writing changes the bytes");

  Init_Prop_Sheets();
  char name[VUK_KEYFILE_NAME_SIZE] = "Fuzz";
  Start_Script("sheet \"Name des Eintrags\"\ncopyaction store \"Neu\"\n");
  if (Edit_CopyAction_of_PS(a, kKey, name, "Archiv") != 1 || std::strcmp(name, "Neu") != 0)
    Fail("the sheet does not give the name typed");
  Finish_Script();
  Exit_Prop_Sheets();

  // Old entries of that name are moved aside to the reserved name first, as
  // the result viewer stores (a file may hold a name more than once).
  while (VUKKeyFileSearch(a, kKey, name) == 0) {
    while (VUKKeyFileDelete(a, kKey, "\n\r\t") == 0) {
    }
    if (VUKKeyFileRename(a, kKey, name, "\n\r\t") != 0) Fail("rename refused");
  }
  if (VUKKeyFileNew(a, kKey, name) != 0) Fail("new entry refused");
  const std::string bytes("Tabelle\0Spalten 3", 17);
  if (VUKKeyFileWrite(a, bytes.data(), int(bytes.size())) != int(bytes.size())) Fail("write refused");
  if (VUKKeyFileClose(a) != 0) Fail("close did not write");
  a = VUKKeyFileOpen(path.c_str());
  if (a < 0) Fail("what was written does not open");
  if (Entry(a, kKey, name) != bytes) Fail("the new entry does not read back");
  VUKKeyFileClose(a);
  return 0;
}
