// Design values by norm: the design options of a section reach the design
// drivers as float values of the point's value row. A design-value code is
// the slot of the value in the DIN 1045-1 block of the row; DIN 1045 and
// the EC 2 family keep the same value in slots of their own.
//
// Encodings: an integer option is stored as value + 0.1; a gated integer
// as value + 1.1 while its switch is on, else 0.1; a switch value as -1.1
// while its switch is on, else as an integer; a real as a float. Readers
// truncate toward zero.
//
//   Get_Bemessungswert      the value of a code under a norm index
//   Set_Bemessungswerte     the block of a norm index from the options
//   Get_Bemessungswert_Int, Get_Bemessungswert_Real2   the same for rows
//   Set_Bemessungswerte_Split                          and their transfer
//                           of integers and of reals apart
//   Open_Bemessung_Fehlerdatei   the error file of a numbered design
#pragma once

#include <cstdio>

struct Stbemop;

// Slots of a value row the transfer writes (the largest is 217).
inline constexpr int kBemessungswerteZeile = 218;

// Norm index 0 DIN 1045, 1 DIN 1045-1, 2 DIN-Fb 102, 4 EN 1992-1-1, 21
// DIN EN 1992-2 (3, ÖNORM B 4700, has no slots). 0 for a code without a
// slot under the norm.
double Get_Bemessungswert(const float* row, int norm, int code);

// Writes the block of the norm index (kBemessungswerteZeile slots) from the
// design options: norm 0 from the DIN 1045 (7.88) set, 1 and 2 from the
// DIN 1045-1 set, 4 and 21 from the EC 2 set. 0, or 1 without row or
// options.
int Set_Bemessungswerte(float* row, const Stbemop* options, int norm);

// The same block in the split representation: the integer options into the
// integer row, the real ones into the float row (each kBemessungswerteZeile
// slots), at the slots the two lookups below read. 0, or 1 when a row or the
// options are missing.
int Set_Bemessungswerte_Split(int* integers, float* reals, const Stbemop* options, int norm);

// The lookups of a split row (integers apart from reals): norm 1 and 2 read
// row[code]; the others their own tables (0 where a code has no slot). The
// integer lookup gives -1 for code 35 under norm 3, 4 and 21.
int Get_Bemessungswert_Int(const int* row, int norm, int code);
double Get_Bemessungswert_Real2(const float* row, int norm, int code);

// The component's file "<id>_NNN.ERR" of the number, opened "w+"; the open
// stream back unchanged when the number is the last one asked for, else
// that stream closed first. Null when the file cannot be opened.
FILE* Open_Bemessung_Fehlerdatei(FILE* open, int number);
// Forgets the last number (tests and a new run).
void Reset_Bemessung_Fehlerdatei();
