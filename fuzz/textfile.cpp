// The text-file readers of the tool library (lines, numbers, tokens, quoted
// and delimited strings, keyword search) and TXB text blocks, applied in an
// order the input chooses until the stream ends. A whole text block that
// reads is written and read again and must come back unchanged; no block
// reads as an empty text; the number readers read finite numbers only.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "itools/textfile.h"
#include "vuklib/txb.h"

namespace {

void Block_Round_Trip(const char* text) {
  FILE* f = std::tmpfile();
  Write_Text_Block(f, text);
  std::rewind(f);
  char* back = Read_Text_Block(f);
  std::fclose(f);
  // Guillemets are written as '"'.
  std::string want = text;
  for (char& c : want)
    if (c == '\xAE' || c == '\xAF') c = '"';
  if (!back || want != back) {
    std::fprintf(stderr, "a text block read does not read back after writing\n");
    std::abort();
  }
  Free_Text(back);
}

// The number readers give finite numbers only.
void Check_Finite(const double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) {
      std::fprintf(stderr, "a number read as %g\n", v[i]);
      std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  mora_fuzz::Byte_Cutter cut(data, size);
  const std::string ops = cut.Text(32);
  FILE* f = mora_fuzz::Bytes_Stream(cut.Rest());
  char buf[512];
  double doubles[8];
  int ints[8];
  for (size_t round = 0; round < 64 && !std::feof(f); ++round) {
    const unsigned op = ops.empty() ? round : static_cast<unsigned char>(ops[round % ops.size()]);
    const int n = static_cast<int>(op >> 4) % 9;
    switch (op % 15) {
      case 0: Read_Line(f, buf, 1 + (op >> 3)); break;
      case 1: Read_Text_Line(buf, 1 + (op >> 3), f); break;
      case 2: Skip_Line(f); break;
      case 3: Find_Keyword_Line(f, "TXB", op & 0x10); break;
      case 4: Seek_Keyword_Value("#BLOCK", f, ints); break;
      case 5:
        Read_Double_Line(f, doubles, n);
        Check_Finite(doubles, n);
        break;
      case 6: Read_Int_Line(f, ints, n); break;
      case 7:
        Check_Finite(doubles, Read_Doubles(f, doubles, n));
        break;
      case 8: Read_Ints(f, ints, n); break;
      case 9: Skip_Blanks(f); break;
      case 10: Read_Quoted_Name(f, buf); break;
      case 11: Read_Quoted_Text(f, buf); break;
      case 12: Read_Delimited_String(f, buf, 1 + (op >> 4), '{', '}'); break;
      case 13: Read_Delimited_String(f, buf, static_cast<int>(sizeof buf), 0xAE, 0xAF); break;
      case 14: {
        bool whole = false;
        if (char* text = Read_Text_Block(f, &whole)) {
          // No block holds an empty text: a cut one reads as none.
          if (!*text) {
            std::fprintf(stderr, "a text block read as an empty text\n");
            std::abort();
          }
          if (whole) Block_Round_Trip(text);
          Free_Text(text);
        }
        break;
      }
    }
  }
  std::fclose(f);
  return 0;
}
