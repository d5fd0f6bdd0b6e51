// Result sets of a view's world read from text with the row layout cut
// from the input's first bytes; what was read writes, reads back and writes
// the same again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "feview/feworld.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  mora_fuzz::Byte_Cutter cut(data, size);
  const int rows = static_cast<int>(cut.Choice(24));
  const int perRow = static_cast<int>(cut.Choice(12));
  const int zero = static_cast<int>(cut.Choice(6)) - 2;
  const int flags = static_cast<int>(cut.Choice(8));
  const int trailing = static_cast<int>(cut.Choice(8)) - 1;
  FEViewWorld world;
  std::istringstream in(cut.Rest());
  world.readResultSetText(0, in, rows, perRow, zero, flags, trailing);
  if (in.bad()) return 0;
  // Written rows carry their header; the zero columns are not written.
  std::ostringstream first;
  world.writeResultSetsText(first);
  FEViewWorld again;
  std::istringstream back(first.str());
  again.readResultSetText(0, back, world.rowCount(0), perRow, zero, flags, 0);
  std::ostringstream second;
  again.writeResultSetsText(second);
  if (world.rowCount(0) > 0 && second.str() != first.str()) {
    std::fprintf(stderr, "result set: written again differently\n");
    std::abort();
  }
  return 0;
}
