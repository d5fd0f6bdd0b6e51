// Output-list tables read from a stream, then shown (handed to the outbox).
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "platform/oliview.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  FILE* f = mora_fuzz::Bytes_Stream(data, size);
  // A stream may hold several blocks.
  for (int i = 0; i < 4; ++i) {
    OLITable* table = readOLITableFromFILE(f);
    if (!table) break;
    OLITablePropSheet("Tabelle", 0, table, nullptr);
    deleteOLITable(table);
  }
  std::fclose(f);
  return 0;
}
