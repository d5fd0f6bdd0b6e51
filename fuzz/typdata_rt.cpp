// Typed data written and read back: an operation list of fields of every
// type (with any bytes in texts), nested structures and counted strings is
// written; reading the same list must give every value back as the format
// keeps it (a double that is not finite is refused), and must end where the
// writing ended.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "itools/ombu.h"
#include "itools/typdata.h"
#include "platform/vukfmt.h"

namespace {

struct Op {
  char kind;  // c d i s t: a field; n: a nested structure; e: its end; k: counted string
  std::string text;
  double number = 0.0;
  int integer = 0;
};

// A 't' text as it reads back: at most 255 bytes, control bytes and the
// blank mark as blanks, a single blank as the empty text.
std::string Text_As_Read(std::string t) {
  t = t.substr(0, kTypedTextSize - 1);
  for (char& c : t)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x8C) c = ' ';
  if (t == " ") t.clear();
  return t;
}

// A word of an 's' field: no byte the reader takes as white space.
std::string Word_Of(std::string t) {
  std::string w;
  for (char c : t)
    if (c != ' ' && (c < '\t' || c > '\r') && c != '\0') w += c;
  return w.empty() ? "x" : w.substr(0, kTypedTextSize - 1);
}

void Fail(const char* what, size_t i) {
  std::fprintf(stderr, "typed data round trip: %s differs at operation %zu\n", what, i);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  mora_fuzz::Byte_Cutter cut(data, size);
  std::vector<Op> ops;
  int depth = 0;
  while (!cut.Empty() && ops.size() < 200) {
    Op op;
    switch (cut.Choice(8)) {
      case 0: {
        op.kind = 'c';
        unsigned char c = cut.Byte();
        op.integer = c > ' ' ? c : '#';
        break;
      }
      case 1: op.kind = 'd'; op.number = cut.Double(); break;
      case 2: op.kind = 'i'; op.integer = cut.Int(); break;
      case 3: op.kind = 's'; op.text = Word_Of(cut.Text(300)); break;
      case 4: {
        op.kind = 't';
        op.text = cut.Text(300);
        op.text = op.text.substr(0, op.text.find('\0'));
        break;
      }
      case 5:
        if (depth + 1 >= kMaxReadLevels) continue;
        op.kind = 'n';
        op.number = (10 + cut.Choice(50)) / 10.0;
        ++depth;
        break;
      case 6:
        if (depth == 0) continue;
        op.kind = 'e';
        --depth;
        break;
      case 7: {
        op.kind = 'k';
        op.text = cut.Text(1000);
        op.text = op.text.substr(0, op.text.find('\0'));
        break;
      }
    }
    ops.push_back(op);
  }

  FILE* f = std::tmpfile();
  if (Begin_Write_Data(f, 2.5) != 0) std::abort();
  for (const Op& op : ops) {
    int r = 0;
    switch (op.kind) {
      case 'c': {
        const char c = static_cast<char>(op.integer);
        r = Write_Typed_Field(&c, 'c');
        break;
      }
      case 'd': r = Write_Typed_Field(&op.number, 'd'); break;
      case 'i': r = Write_Typed_Field(&op.integer, 'i'); break;
      case 's':
      case 't': r = Write_Typed_Field(op.text.c_str(), op.kind); break;
      case 'n': r = Write_Record_Comment("Teil") | Write_Structure_Version(op.number); break;
      case 'e': r = End_Write_Structure(); break;
      case 'k': {
        const char* text = op.text.c_str();
        r = Write_Counted_String(&text);
        break;
      }
    }
    if (r != 0) std::abort();
    End_Write_Line();
  }
  const long end = std::ftell(f);
  std::rewind(f);

  if (Begin_Read_Data(f, 2.5) != 0) Fail("the data version", 0);
  for (size_t i = 0; i < ops.size(); ++i) {
    const Op& op = ops[i];
    switch (op.kind) {
      case 'c': {
        char c = 0;
        if (Read_Typed_Field(&c, 'c', 0.0, 0.0) != 0 || c != static_cast<char>(op.integer)) Fail("a 'c' field", i);
        break;
      }
      case 'd': {
        double d = 0.0;
        // The value as printed is the value kept; printed as "inf" or "nan"
        // it is no value and refused, and the reading goes on behind it.
        const double kept = std::strtod(Vuk_Format("%e", op.number).c_str(), nullptr);
        const int r = Read_Typed_Field(&d, 'd', 0.0, 0.0);
        if (std::isfinite(kept) ? r != 0 || d != kept : r == 0) Fail("a 'd' field", i);
        break;
      }
      case 'i': {
        int v = 0;
        if (Read_Typed_Field(&v, 'i', 0.0, 0.0) != 0 || v != op.integer) Fail("an 'i' field", i);
        break;
      }
      case 's':
      case 't': {
        char text[kTypedTextSize];
        const std::string want = op.kind == 't' ? Text_As_Read(op.text) : op.text;
        if (Read_Typed_Field(text, op.kind, 0.0, 0.0) != 0 || want != text) Fail("a text field", i);
        break;
      }
      case 'n':
        if (Begin_Read_Structure(op.number) != 0 || Get_Read_Version() != op.number) Fail("a structure version", i);
        break;
      case 'e': End_Read_Structure(); break;
      case 'k': {
        char* text = nullptr;
        if (Read_Counted_String(&text, 0.0, nullptr) != 0 || op.text != (text ? text : "")) Fail("a counted string", i);
        Tool_Free(&text);
        break;
      }
    }
  }
  Skip_Data_Comments(f);
  if (std::ftell(f) != end) Fail("the end of the data", ops.size());
  std::fclose(f);
  return 0;
}
