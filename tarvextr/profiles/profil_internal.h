// Shared by the profile table and the profile database; no other file uses it.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

// A little-endian IEEE single from 4 bytes.
inline float Profil_Le_Float(const unsigned char* p) {
  const uint32_t bits = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Compares two names without regard to case (ASCII), as the runtime's
// _stricmp: negative, 0 or positive.
inline int Profil_Compare_No_Case(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int ca = std::toupper(static_cast<unsigned char>(*a));
    const int cb = std::toupper(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
}

// Opens DATA's "PROFIL" for reading; writes the number of whole records it
// holds (at most the table's limit) into count when given. Null when DATA
// is unknown or the file does not open.
FILE* Open_Profil_Table(int* count);

// The name of record n (from 1) of an open table, cut at its first blank
// (at most 15 characters). False when it cannot be read.
bool Read_Profil_Name(FILE* file, int n, char out[16]);
// The first of count records whose name does not sort before prefix in
// byte order; count + 1 when there is none.
int First_Profil_From(FILE* file, int count, const char* prefix);
