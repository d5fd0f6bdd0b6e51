// Helpers shared by the files of the general cross-section model; no other
// folder includes this.
#pragma once

#include <cstddef>

#include "itools/ombu.h"
#include "tarvextr/section/xsolmek.h"

namespace solmek_internal {

inline void* Calloc(const char* file, int line, size_t count, size_t size) {
  return Mem_Calloc(file, line, "null", count, size);
}
inline void Free(const char* file, int line, void* block) { Mem_Free(file, line, "null", block); }

#define SOLMEK_CALLOC(count, size) solmek_internal::Calloc(__FILE__, __LINE__, (count), (size))
#define SOLMEK_FREE(block) solmek_internal::Free(__FILE__, __LINE__, (block))

// Turns the section by an additional angle and brings its coordinates up to date.
inline void Turn_Querschnitt(Querschnitt* q, double winkel) {
  Set_Querschnitt_Bezugssystem(q, q->bezug.y0, q->bezug.z0, q->bezug.alpha + winkel, 0);
  Update_Querschnitt(q, nullptr);
}

// Law kind: 1 one-sided, 2 two-sided, other values as stored.
inline int Linien_Typ(const Spannungsdehnungslinie* l) { return static_cast<int>(l->typ & 0x7fff); }

}  // namespace solmek_internal
