// The block "#SPECIALPOINTS" of the chapter "Nachweise": the detail points
// and the two standard output scopes. What reads is written, read again and
// written again: both writings must be the same bytes; cut short, the block
// is refused.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/detailpt.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr const char* kHead = "#SPECIALPOINTS";

bool Read(FILE* f) { return Read_Detail_Points_Block(f) == 1; }
bool Write(FILE* f) { return Write_Detail_Points_Chapter_Part(f) == 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  if (!mora_fuzz::Check_Input_Rewrite("Detailnachweispunkte", data, size, Read, Write)) return 0;
  // A document without the block has no detail points; once its head is
  // there, the block must be whole.
  const std::string whole = mora_fuzz::Written("Detailnachweispunkte", Write);
  const size_t head = whole.find(kHead);
  if (head != std::string::npos)
    mora_fuzz::Check_Cuts_Refused("Detailnachweispunkte", data, size, Read, Write, head + std::strlen(kHead));
  return 0;
}
