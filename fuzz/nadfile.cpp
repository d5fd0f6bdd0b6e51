// A national-annex file: header and the sections of every parameter set.
// What reads is written; once written (values rounded as the sections store
// them), writing what is read again gives the same bytes; cut before its
// last section, it is refused.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "nad/nadfile.h"

namespace {

NadRecord g_record;

bool Read(FILE* f) {
  Init_NAD_Record_Sets(&g_record);
  return Read_NAD_File(f, &g_record) == 1;
}

bool Write(FILE* f) { return Write_NAD_File(f, &g_record) >= 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  FILE* in = mora_fuzz::Bytes_Stream(data, size);
  const bool read = Read(in);
  std::fclose(in);
  if (!read) return 0;
  // The first writing rounds what the input held more exactly.
  FILE* once = std::tmpfile();
  if (!once) return 0;
  Write(once);
  std::rewind(once);
  const bool read_once = Read(once);
  std::fclose(once);
  if (!read_once) return 0;
  mora_fuzz::Check_Rewrite("NAD-Datei", Read, Write);
  // Cut before its last section, the file lacks a section.
  const std::string whole = mora_fuzz::Written("NAD-Datei", Write);
  const size_t last = whole.rfind("\n#");
  if (last != std::string::npos) mora_fuzz::Check_Cuts_Refused("NAD-Datei", data, size, Read, Write, 0, last + 1);
  return 0;
}
