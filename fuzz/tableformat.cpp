// Table-format definition files read into the registry; every format read
// then writes its block head, a row of each argument kind, result-table rows
// of integers and values of every status and its end.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "resview/tableformat.h"
#include "viewer/tablerow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string path = mora_fuzz::Sandbox_Path("TAB.DEF");
  if (!mora_fuzz::Write_File(path, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  TableFormat::addTableFormatFromFILE(path.c_str());
  // The names the program looks up, and the first name line of the input.
  std::string first(reinterpret_cast<const char*>(data), size);
  first = first.substr(0, first.find_first_of(" \t\r\n"));
  for (const std::string& name : {std::string("FEViewNode3DInfo"), std::string("XY_CUT_DESC"),
                                  first.empty() ? std::string() : first.substr(1)}) {
    TableFormat* f = findTableFormat(name.c_str());
    if (!f) continue;
    std::FILE* out = std::tmpfile();
    if (!out) continue;
    f->formatTitleLine(0, 0, "Knoten 1", 2);
    f->writeTableHead(out, false);
    for (int row = 0; row < 4; ++row) {
      f->writeRow(out, row, 1.5, 2.5, 3.5);
      f->writeRow(out, row, 7, "Stab 1");
      f->writeRow(out, row, "a", "b", "c", "d", 0.0, 0.0, 1.0, 1.0, 1.4);
      const int ints[2] = {65, -3};
      const float values[4] = {1.5f, -2.25f, 1e30f, 0};
      const int statuses[4] = {kValueValid, kValueValid | kValueMarked, kValueMissing, kValueUnsupported};
      writeTableRow(out, f, row, ints, 2, values, 4, statuses);
      writeTableRow(out, f, row, nullptr, 0, values, 4, nullptr);
      writeTableRowOrLine(out, f, row, nullptr, 0, nullptr, 0, nullptr);
    }
    const float summary[3] = {1, 2, 3};
    setTableSummaryLines(f, 3, summary, summary);
    f->writeTableEnd(out);
    std::fclose(out);
  }
  return 0;
}
