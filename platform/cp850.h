// Code page 850, the encoding of every text the program reads, writes and
// shows. Only the transcript and names handed to Linux tools are UTF-8.
//
//   Cp850_To_Utf8   bytes of code page 850 to UTF-8
//   Utf8_To_Cp850   UTF-8 to code page 850 ('?' for what it cannot hold)
//   Append_Utf8     one code point as UTF-8
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Converts code-page-850 bytes to UTF-8. Control bytes below 0x20 pass as
// they are.
std::string Cp850_To_Utf8(std::string_view cp850);

// Appends the UTF-8 form of a code point below 0x10000.
void Append_Utf8(std::string& out, uint32_t code_point);

// Converts UTF-8 to code page 850; characters the code page lacks and broken
// sequences become '?'.
std::string Utf8_To_Cp850(std::string_view utf8);
