// Typed data read by an operation list: the first part of the input says
// which reads to make (field types, nesting, counted strings, skips, version
// changes, seeks), the rest is the data read. A double field that reads is
// finite.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "itools/ombu.h"
#include "itools/typdata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  mora_fuzz::Byte_Cutter cut(data, size);
  const std::string ops = cut.Text(64);
  const std::string bytes = cut.Rest();
  FILE* f = mora_fuzz::Bytes_Stream(bytes);
  static const char kTypes[] = "cdistx";
  if (Begin_Read_Data(f, 1.0 + (ops.empty() ? 0 : ops[0] % 20)) != 1) {
    for (size_t i = 1; i < ops.size(); ++i) {
      const unsigned op = static_cast<unsigned char>(ops[i]);
      const char type = kTypes[(op >> 4) % 6];
      const double since = (op & 0x0F) * 0.5;
      alignas(double) char target[kTypedTextSize + 8];
      switch (op % 12) {
        case 0: Begin_Read_Structure(since + 1.0); break;
        case 1: End_Read_Structure(); break;
        case 2: {
          const int r = Read_Typed_Field(target, type, since, 1.5);
          double read = 0.0;
          std::memcpy(&read, target, sizeof read);
          if (r == 0 && type == 'd' && !std::isfinite(read)) {
            std::fprintf(stderr, "a 'd' field read as %g\n", read);
            std::abort();
          }
          break;
        }
        case 3: Skip_Typed_Field(type, since); break;
        case 4: Skip_Current_Field(type); break;
        case 5: Read_Int_Field(since, -2.5); break;
        case 6: Read_Plain_Int_Field(); break;
        case 7: Read_Text_Field(target, since, "Vorgabe"); break;
        case 8: {
          char* text = nullptr;
          Read_Counted_String(&text, since, (op & 1) ? "Vorgabe" : nullptr);
          Tool_Free(&text);
          break;
        }
        case 9: Set_Read_Version(since); break;
        case 10: Skip_Data_Comments(f); break;
        case 11: Seek_Read_Position(Tell_Read_Position() - (op >> 4)); break;
      }
    }
  }
  std::fclose(f);
  return 0;
}
