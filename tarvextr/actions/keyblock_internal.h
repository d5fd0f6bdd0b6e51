// Keyed blocks in text files, shared by NWEP.TMP and NWDP.TMP: a block runs
// from its opening key line to its closing one; blocks of one key belong
// together in file order. Each file kind has one current block across all
// files and its own key format. Only this folder's sources use it.
#pragma once

#include <cstdio>

#include "tarvextr/actions/tarvctx_internal.h"

namespace tarvextr_internal {

// form 1 opening, 2 closing line of the key.
using Key_Format = const char* (*)(int first, int second, int third, int form);

struct Keyed_Kind {
  Nwep_State& state;
  const char* suffix;  // the component file
  Key_Format key;
};

FILE* Keyed_Open(const Keyed_Kind& kind, const char* mode);
// Closes an open block, closes and removes the file: 1 when removing failed.
int Keyed_Close(const Keyed_Kind& kind);
// Closes without ending a block and removes the file (Remove_Component_File's result).
int Keyed_Remove(const Keyed_Kind& kind);
int Keyed_Begin(const Keyed_Kind& kind, FILE* file, int first, int second, int third);
int Keyed_End(const Keyed_Kind& kind, FILE* file);
int Keyed_Copy(Key_Format key, FILE* in, FILE* out, int first, int second, int third);
int Keyed_Append(FILE* target, FILE* file, const char* prefix);

}  // namespace tarvextr_internal
