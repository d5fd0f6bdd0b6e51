// printf-style formatting for every writer of the program.
//
// Files of the program must compare byte for byte with those the program
// wrote on its original platform, whose runtime prints exponents with at
// least three digits ("1.500000e+000"). These functions take the usual
// format codes and do exactly that for %e, %E, %g and %G; everything else is
// the C library's own formatting. The codes of numbers (%d, %i, %u, %f,
// %e, %g, also with l) and of texts (%s) are formatted here, without the
// library's cost, to the same bytes.
//
//   Vuk_Vsnprintf / Vuk_Snprintf   into a buffer, result as vsnprintf
//   Vuk_Vfprintf / Vuk_Fprintf     to a stream, result as vfprintf
//   Vuk_Format                     into a std::string
//   Vuk_Put_Double                 one number as "%.*f", "%.*e" or "%.*g"
//   Vuk_Is_Negative_Zero           "-0.00": a number printed as a signed zero
//   Vuk_Non_Finite_Numbers         how many numbers formatted were inf or nan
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

// Room Vuk_Put_Double needs beyond the precision, and the precision up to
// which kVukDoubleRoom + kVukDoublePrecision bytes always do.
inline constexpr size_t kVukDoubleRoom = 330;
inline constexpr int kVukDoublePrecision = 70;

// Writes v at buf as printf's "%.*<conv>" with the precision (default 6 when
// negative) does, conv one of f F e E g G, exponents with the C library's
// two digits at least; no terminator. buf holds 32 bytes more than the
// precision for e and g, kVukDoubleRoom more for f. Returns the end.
char* Vuk_Put_Double(char* buf, double v, char conv, int precision);

// True when the text of one printed number is a zero with a minus sign
// ("-0", "-0.00", "  -0.000"): a negative value below the last printed
// digit, which the lists print as zero. "-1e-17" is no zero.
bool Vuk_Is_Negative_Zero(std::string_view printed);

// How many numbers the functions above formatted (%f, %e, %g, %a) that were
// not finite, since the process started: a writer that must not write
// "inf" or "nan" compares the count before and after it wrote, whatever
// texts it wrote beside the numbers.
long long Vuk_Non_Finite_Numbers();
