#include "tarvextr/results/nwdp.h"

#include "platform/vukfmt.h"
#include "tarvextr/actions/keyblock_internal.h"

using tarvextr_internal::Ctx;
using tarvextr_internal::Keyed_Append;
using tarvextr_internal::Keyed_Copy;
using tarvextr_internal::Keyed_Kind;

namespace {

Keyed_Kind Nwdp() { return {Ctx().nwdp, "NWDP.TMP", Format_Block_Key}; }

}  // namespace

const char* Format_Block_Key(int number, int kind, int section, int type) {
  static char text[64];
  if (type == 0) {
    Vuk_Snprintf(text, sizeof text, "%6.6d", number);
  } else {
    const char* mark = type == 1 ? "#{" : type == 2 ? "#}" : "#?";
    Vuk_Snprintf(text, sizeof text, "%s%6.6d-%2.2d-%4.4d", mark, number, kind, section);
  }
  return text;
}

FILE* Open_NWDP(const char* mode) { return Keyed_Open(Nwdp(), mode); }
FILE* Current_NWDP_File() { return Ctx().nwdp.file; }
int Close_NWDP() { return Keyed_Close(Nwdp()); }
int Close_And_Remove_NWDP() { return Keyed_Remove(Nwdp()); }

int Begin_Block(FILE* file, int number, int kind, int section) {
  return Keyed_Begin(Nwdp(), file, number, kind, section);
}
int Begin_NWDP_Block(int number, int kind, int section) {
  FILE* f = Current_NWDP_File();
  return f ? Begin_Block(f, number, kind, section) : 0;
}
int End_Block(FILE* file) { return Keyed_End(Nwdp(), file); }
int End_NWDP_Block() {
  FILE* f = Current_NWDP_File();
  return f ? End_Block(f) : 0;
}

int Copy_Block(FILE* in, FILE* out, int number, int kind, int section) {
  return Keyed_Copy(Format_Block_Key, in, out, number, kind, section);
}
int Copy_NWDP_Block(FILE* out, int number, int kind, int section) {
  FILE* f = Current_NWDP_File();
  return f ? Copy_Block(f, out, number, kind, section) : 0;
}
int Append_To_NWDP(FILE* file, const char* prefix) { return Keyed_Append(Current_NWDP_File(), file, prefix); }
