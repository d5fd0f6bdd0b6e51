// The text form of the table settings in the input document, for each kind
// of table: read, written, read again and written to the same bytes.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "viewer/tableprops.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  for (TableKind kind : {TableKind::kPlain, TableKind::kLine, TableKind::kKind10, TableKind::kPart}) {
    TableSettings record;
    mora_fuzz::Check_Input_Rewrite(
        "table settings", data, size, [&](FILE* in) { return readTablePropsText(in, &record, kind) != nullptr; },
        [&](FILE* out) { return writeTablePropsText(out, &record, kind) == 1; });
    // The shared default as the target gives a record of the caller's.
    FILE* in = mora_fuzz::Bytes_Stream(data, size);
    TableSettings* made = readTablePropsText(in, tableDefaultSettings(kind), kind);
    std::fclose(in);
    tableValueTypeOps(kind)->release(made);
  }
  return 0;
}
