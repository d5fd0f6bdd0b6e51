// Output-list tables read from a stream (a stream may hold several blocks):
// each prints back what it read, measures and draws itself, and is shown
// in the table sheet (scrolled, then closed) and handed to the outbox.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/support/fuzz_support.h"
#include "platform/oliview.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"

namespace {

bool Read_First(FILE* f, OLITable** table) {
  deleteOLITable(*table);
  *table = readOLITableFromFILE(f);
  return *table != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  FILE* f = mora_fuzz::Bytes_Stream(data, size);
  Init_Prop_Sheets();
  for (int i = 0; i < 4; ++i) {
    OLITable* table = readOLITableFromFILE(f);
    if (!table) break;
    OLITable* copy = nullptr;
    mora_fuzz::Check_Rewrite(
        "output-list table", [&](FILE* in) { return Read_First(in, &copy); },
        [&](FILE* out) { return printOLITable(out, copy ? copy : table) == 1; });
    deleteOLITable(copy);
    const int layout[13] = {512, 10, 10, 500, 200, 255, 105, 0, 0, 1, 0, 0, 0};
    OLITableInfo info;
    getOLITableInfo(table, layout, &info);
    activateOLITable(table, layout);
    deactivateOLITable(table);
    Start_Script("wheel -3\nwheel 5\nclose\n", "table");
    OLITablePropSheetEx("Tabelle", 0, table, nullptr, nullptr);
    Finish_Script();
    deleteOLITable(table);
  }
  Exit_Prop_Sheets();
  std::fclose(f);
  return 0;
}
