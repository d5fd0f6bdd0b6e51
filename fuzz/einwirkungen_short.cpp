// The chapter "Einwirkungen" with the short-line load types in place of the
// installed ones (one line per single or line load). What reads is written,
// read again and written again: both writings must be the same bytes.
#include <cstdint>
#include <cstdio>

#include "bexalib/load.h"
#include "bexalib/loadutil.h"
#include "fuzz/support/fuzz_support.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadcase_text.h"

namespace {

Einwirkungen* g_read = nullptr;

bool Read(FILE* f) {
  Free_Einwirkungen(g_read);
  g_read = Read_Einwirkungen(f);
  return g_read != nullptr;
}
bool Write(FILE* f) { return Write_Einwirkungen(f, g_read) == 1; }

const Einw_Type_Ops* Short_Load_Type(int id) {
  return id == kLoadTypeEinzellast   ? &Einzellast_Short_Type_Ops
         : id == kLoadTypeLinienlast ? &Linienlast_Short_Type_Ops
                                     : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  Install_Load_Types();
  const Einw_Type_Provider* installed = Get_Einw_Type_Provider();
  const Einw_Type_Provider shorts = {installed->einwirkung, installed->ordner, installed->lastfall, Short_Load_Type};
  Set_Einw_Type_Provider(&shorts);
  FILE* in = mora_fuzz::Bytes_Stream(data, size);
  const bool read = Read(in);
  std::fclose(in);
  if (read) mora_fuzz::Check_Rewrite("Einwirkungen", Read, Write);
  g_read = Free_Einwirkungen(g_read);
  Set_Einw_Type_Provider(installed);
  return 0;
}
