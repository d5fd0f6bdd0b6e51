#include "resview/restables.h"

#include "platform/vukfmt.h"

namespace {
constexpr int kResultTables = 2;
}

int Write_Result_Tables_Block(FILE* f) {
  return f && Vuk_Fprintf(f, "\n%d\n", 0) > 0 ? 1 : 0;
}

int Read_Result_Tables_Block(FILE* f) {
  int count = 0;
  if (!f || std::fscanf(f, " %d", &count) != 1 || count > kResultTables) return 0;
  for (int i = 0; i < count; ++i) {
    char mark = 0;
    // The properties text ends at the table's "#"; an empty text has none before it.
    if (std::fscanf(f, "%*[^#]") < 0 || std::fscanf(f, "%c", &mark) != 1 || mark != '#') return 0;
  }
  return 1;
}
