/*
 * Creates and searches the data records of verifications, passes an option word on to the
 * management and generation modules, and keeps a scratch file of keyed text blocks. A record's
 * numbers and selection flags share one buffer, and the getters reach the record through the
 * verification's untyped pointer. The scratch file functions are thin: Nwep() joins the state held
 * in Ctx() with the file name and key format, and shared keyed routines do the work. Open the file
 * before using the functions that work on the current one.
 */
#include "tarvextr/actions/nchwdata.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "itools/compfile.h"
#include "nachweise/nwoptions.h"
#include "nachweise/treecompare.h"
#include "nachweise/xnchw.h"
#include "platform/vukfmt.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/keyblock_internal.h"
#include "tarvextr/actions/tarvctx_internal.h"

using tarvextr_internal::Ctx;
using tarvextr_internal::Keyed_Append;
using tarvextr_internal::Keyed_Copy;

namespace {

tarvextr_internal::Keyed_Kind Nwep() { return {Ctx().nwep, "NWEP.TMP", Format_Nwep_Key}; }

}  // namespace

// --- Verification data ------------------------------------------------------

NachweisDaten* New_NachweisDaten(int kind, int n, int c, Nachweis_Kind_Getter getter) {
  // Without this a negative count would become a huge size in the casts below.
  if (n < 0) n = 0;
  if (c < 0) c = 0;
  const Nachweis_Kind* descriptor = getter ? getter(kind) : nullptr;
  const int members = descriptor && descriptor->member_count > 0 ? descriptor->member_count : 0;
  auto* data = new (std::nothrow) NachweisDaten{kind, n, nullptr, c, nullptr, nullptr, descriptor, nullptr};
  if (!data) return nullptr;
  // For n = 3, c = 2 and 4 members, with 8-byte doubles and 4-byte ints: 24 + 24 = 48 bytes, ints
  // at offset 24, flags at 32. Doubles come first so that both types stay aligned.
  const size_t bytes = sizeof(double) * static_cast<size_t>(n) + sizeof(int) * static_cast<size_t>(c + members);
  if (bytes > 0) {
    data->values = static_cast<double*>(std::calloc(1, bytes));
    if (!data->values) {
      delete data;
      return nullptr;
    }
  }
  // The ints follow the doubles, the object flags the ints.
  char* ints = reinterpret_cast<char*>(data->values) + sizeof(double) * static_cast<size_t>(n);
  // Not NULL even for c = 0 when there are doubles or flags, so test the count and not the
  // pointer.
  data->ints = bytes > 0 ? reinterpret_cast<int*>(ints) : nullptr;
  data->objects = members > 0 ? data->ints + c : nullptr;
  return data;
}

void Free_NachweisDaten(NachweisDaten* data) {
  if (!data) return;
  // Frees ints and objects too, which point into this buffer; the descriptor stays with the
  // application.
  std::free(data->values);
  delete data;
}

NachweisDaten* Get_Nachweis_Data(const Nachweis* verification) {
  // An unchecked cast: nwdata must hold a NachweisDaten, as under the default verification type.
  return verification ? static_cast<NachweisDaten*>(verification->nwdata) : nullptr;
}

int Get_Nachweis_Data_Kind(const Nachweis* verification) {
  const NachweisDaten* data = Get_Nachweis_Data(verification);
  return data ? data->kind : 0;
}

const Nachweis_Kind* Get_Nachweis_Data_Descriptor(const Nachweis* verification) {
  const NachweisDaten* data = Get_Nachweis_Data(verification);
  return data ? data->param : nullptr;
}

int Select_All_Nachweis_Objects(NachweisDaten* data) {
  if (!data || !data->param || !data->objects) return 0;
  // Sets bit 0 and keeps the others. The descriptor's member_count must not have grown since the
  // flags were allocated.
  for (int i = 0; i < data->param->member_count; ++i) data->objects[i] |= 1;
  return 1;
}

int Find_Nachweis_Object_Index(int number, const int* numbers, int count) {
  if (!numbers) return -1;
  int lo = 0;
  // A count of 0 gives hi = -1, so the loop is skipped.
  int hi = count - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    if (numbers[mid] == number) return mid;
    if (numbers[mid] < number)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return -1;
}

void Set_Nachweis_Management_Options(int flags) {
  // Bit 3 is skipped: 0x10011 gives {1, 0, 0, 1, 0, 1}.
  const int switches[6] = {flags & 1, (flags >> 1) & 1, (flags >> 2) & 1, (flags >> 4) & 1, (flags >> 5) & 1,
                           (flags >> 16) & 1};
  Set_Nw_Management_Switches(switches);
  // The generation starts from these switches; a new verification of a type
  // without extreme rules gets a standard generation rule with 0x10000.
  Set_Lkom_Defaults(flags & 0x1, flags & 0x2, flags & 0x4, flags & 0x10, flags & 0x10000);
  // Receives 0x10000 or 0, not 1 or 0.
  Set_Xnchw_Auto_Generierung(flags & 0x10000);
}

// --- NWEP.TMP ---------------------------------------------------------------

const char* Format_Nwep_Key(int first, int second, int third, int form) {
  static char text[64];
  char head[16];
  // Negative first parts all give the same text, so keys differing only there coincide.
  if (first < 0)
    std::strcpy(head, "******");
  else
    Vuk_Snprintf(head, sizeof head, "%6.6d", first);
  if (form == 0) {
    Vuk_Snprintf(text, sizeof text, "%s", head);
  } else {
    const char* mark = form == 1 ? "#{" : form == 2 ? "#}" : "#?";
    // 12, 3, 45 with form 1 gives "#{000012-03-0045". The widths are minimums; larger numbers
    // lengthen the key.
    Vuk_Snprintf(text, sizeof text, "%s%s-%2.2d-%4.4d", mark, head, second, third);
  }
  return text;
}

FILE* Open_Nwep_File(const char* mode) { return Keyed_Open(Nwep(), mode); }
FILE* Get_Nwep_File() { return Ctx().nwep.file; }
int Close_Nwep_File() { return Keyed_Close(Nwep()); }
int Delete_Nwep_File() { return Keyed_Remove(Nwep()); }

int Open_Nwep_Block(FILE* file, int first, int second, int third) {
  return Keyed_Begin(Nwep(), file, first, second, third);
}
int Open_Nwep_Block_Current(int first, int second, int third) {
  // 0 also when NWEP.TMP is not open.
  return Ctx().nwep.file ? Open_Nwep_Block(Ctx().nwep.file, first, second, third) : 0;
}
int Close_Nwep_Block(FILE* file) { return Keyed_End(Nwep(), file); }
int Close_Nwep_Block_Current() { return Ctx().nwep.file ? Close_Nwep_Block(Ctx().nwep.file) : 0; }

int Copy_Nwep_Block(FILE* source, FILE* destination, int first, int second, int third) {
  // Takes the same formatter as the block writers, so the markers match.
  return Keyed_Copy(Format_Nwep_Key, source, destination, first, second, third);
}
int Copy_Nwep_Block_Current(FILE* destination, int first, int second, int third) {
  return Copy_Nwep_Block(Ctx().nwep.file, destination, first, second, third);
}
// Passes no key; to find the lines by key later, open a block first.
int Append_To_Nwep(FILE* file, const char* prefix) { return Keyed_Append(Ctx().nwep.file, file, prefix); }
