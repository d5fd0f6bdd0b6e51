// printf-style formatting for every writer of the program.
//
// Files of the program must compare byte for byte with those the program
// wrote on its original platform, whose runtime prints exponents with at
// least three digits ("1.500000e+000"). These functions take the usual
// format codes and do exactly that for %e, %E, %g and %G; everything else is
// the C library's own formatting.
//
//   Vuk_Vsnprintf / Vuk_Snprintf   into a buffer, result as vsnprintf
//   Vuk_Vfprintf / Vuk_Fprintf     to a stream, result as vfprintf
//   Vuk_Format                     into a std::string
//   Vuk_Is_Negative_Zero           "-0.00": a number printed as a signed zero
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// Formats into buf (at most n bytes with the terminator). Returns the length
// the whole text has, as vsnprintf does; negative on a bad format.
int Vuk_Vsnprintf(char* buf, size_t n, const char* fmt, va_list ap);
int Vuk_Snprintf(char* buf, size_t n, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// Writes to f; returns the bytes written, negative on failure.
int Vuk_Vfprintf(FILE* f, const char* fmt, va_list ap);
int Vuk_Fprintf(FILE* f, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Formats into a new string.
std::string Vuk_Vformat(const char* fmt, va_list ap);
std::string Vuk_Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// True when the text of one printed number is a zero with a minus sign
// ("-0", "-0.00", "  -0.000"): a negative value below the last printed
// digit, which the lists print as zero. "-1e-17" is no zero.
bool Vuk_Is_Negative_Zero(std::string_view printed);
