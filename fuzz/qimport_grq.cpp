// The store of imported cross-sections (".GRQ"): whatever reads is written,
// read again and written again; both stores must be the same bytes. The
// exchange file is written from what was read (the conversion texts'
// blocks and counts come from the store).
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "itools/compfile.h"
#include "tarvextr/profiles/qimport.h"
#include "tarvextr/profiles/qimport_liro.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  Set_Component_Id(mora_fuzz::Sandbox_Path("B1").c_str());
  const std::string store = mora_fuzz::Sandbox_Path("B1.GRQ");
  mora_fuzz::Write_File(store, std::string_view(reinterpret_cast<const char*>(data), size));
  Read_QImport_GRQ_File(-1);
  Write_Querschnittsdatei();
  Write_QImport_GRQ_File(-1);
  const std::string first = mora_fuzz::Read_File(store);
  Read_QImport_GRQ_File(-1);
  Write_QImport_GRQ_File(-1);
  if (mora_fuzz::Read_File(store) != first) {
    std::fprintf(stderr, "GRQ store: the second writing differs\n");
    std::abort();
  }
  Free_All_QImport_Entries();
  return 0;
}
