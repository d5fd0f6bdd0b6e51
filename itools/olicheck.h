// Check lines of verification reports: value, relation sign, limit.
//
// A check reads "N 5.00 < 6.00 ist erfüllt". All comparisons are made on the
// values rounded to the printed decimals, so that the sign the reader sees
// agrees with the printed numbers. A failed check is emphasised and gets the
// mark "╬b!!" at the right edge of the text area.
//
//   Oli_Compare_Sign       '=', '<' or '>' at n decimals
//   Oli_Compare_Sign_Tol   the same, or ≈ (byte 0xF7) within a relative tolerance
//   Oli_Format_Compare     "a sign b" with units and the governing value
//   Oli_Format_Check       "a sign b" and the governing value of a failed relation
//   Oli_Print_Check        the whole check line into the output list
//   Oli_Trimmed_Length     length without trailing blanks
#pragma once

#include <cstddef>
#include <cstdio>

// The sign byte for "equal within the tolerance".
inline constexpr char kOliSignAlmostEqual = static_cast<char>(0xF7);

// '=' when |a - b| is 0 at n decimals, else '<' when a - b is below 0 at n
// decimals, else '>'.
char Oli_Compare_Sign(double a, double b, int n);
// As Oli_Compare_Sign, but byte 0xF7 when the two differ by less than the
// relative tolerance tol of a non-zero a or b.
char Oli_Compare_Sign_Tol(double a, double b, int n, double tol);
// "a sign b" with n decimals (units behind both values when unit is given)
// and, with a name, "  ê name = value unit" for the governing value of
// type 2 (a above b: a), 3 (a below b: b), 4 (a above b: b) or any other
// type (a below b: a). The text is static and overwritten by the next call.
const char* Oli_Format_Compare(double a, double b, int n, double tol, int type, const char* name,
                               const char* unit);
// "a sign b" with n decimals into buffer (size bytes, always terminated,
// cut when it does not fit); when the relation ("<=", "=<", ">=", "=>", "<",
// ">") is violated "  ê  name = b" follows. Returns buffer.
char* Oli_Format_Check(const char* name, double a, const char* relation, double b, int n, char* buffer,
                       size_t size);
// Writes "name values╬r text result" as a text line: emphasised with the
// failed text and the mark "╬b!!" when the relation fails (any relation text
// other than the six above fails). Returns 1 when the relation holds, else 0.
int Oli_Print_Check(FILE* file, const char* name, double a, const char* relation, double b, int n,
                    const char* text, const char* fulfilled_text, const char* failed_text);
// Length of text without trailing blanks (0 for NULL).
int Oli_Trimmed_Length(const char* text);
