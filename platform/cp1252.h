// Code page 1252 texts. Every text of the program is code page 850, which the
// compiler produces from the UTF-8 sources; the few texts that must be code
// page 1252 (the Windows code page: ä is 0xE4, ü is 0xFC) are written as
// u8"" literals and converted here at compile time. A character outside
// Latin-1 stops the build.
//
//   Cp1252_Text   compile-time UTF-8 literal to code page 1252 text
#pragma once

#include <cstddef>

// A code-page-1252 text made from a UTF-8 literal at compile time. For ASCII
// and Latin-1 (U+00A0..U+00FF) the 1252 byte is the code point itself; the
// 1252-only signs of 0x80..0x9F are not needed and stop the build.
template <std::size_t N>
struct Cp1252_Text {
  char bytes[N]{};
  std::size_t size = 0;

  consteval Cp1252_Text(const char8_t (&utf8)[N]) {
    std::size_t i = 0;
    while (i + 1 < N) {
      const unsigned lead = utf8[i];
      unsigned code = 0;
      if (lead < 0x80) {
        code = lead;
        i += 1;
      } else if ((lead & 0xE0) == 0xC0 && i + 2 < N && (utf8[i + 1] & 0xC0) == 0x80) {
        code = ((lead & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
        i += 2;
      } else {
        throw "only Latin-1 characters have a code page 1252 byte here";
      }
      if (code >= 0x80 && code < 0xA0) throw "C1 range has other meanings in code page 1252";
      bytes[size++] = static_cast<char>(code);
    }
    bytes[size] = '\0';
  }

  constexpr const char* c_str() const { return bytes; }
};
