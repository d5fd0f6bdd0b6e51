/*
 * Manages two things: the data block a verification carries, and the temporary file NWEP.TMP,
 * whose blocks are framed by an opening and a closing key line. The state sits in the shared
 * context: the file, the file of the open block and that block's three numbers. Opening a block
 * first closes the one before it, and closing the file writes a pending close line before the file
 * is removed. Blocks can be copied out by key, and other files can be appended.
 */
#include "tarvextr/nchwdata.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "itools/compfile.h"
#include "nachweise/nwoptions.h"
#include "platform/vukfmt.h"
#include "tarvextr/loadnchw.h"
#include "tarvextr/tarvctx_internal.h"

using tarvextr_internal::Ctx;

namespace {

constexpr const char* kNwepSuffix = "NWEP.TMP";
constexpr size_t kKeyMax = 20;
constexpr int kLineSize = 200;

tarvextr_internal::Nwep_State& Nwep() { return Ctx().nwep; }

// A negative second number is the mark for "no block open", so a block can't be opened with one.
bool Block_Open() { return Nwep().second >= 0; }

void Clear_Block() {
  Nwep().block_file = nullptr;
  Nwep().second = -1;
}

// The open block's close line into its file; false when the write failed.
bool Write_Close_Line() {
  const auto& s = Nwep();
  return Vuk_Fprintf(s.block_file, "%s\n", Format_Nwep_Key(s.first, s.second, s.third, 2)) >= 0;
}

}  // namespace

// --- Verification data ------------------------------------------------------

NachweisDaten* New_NachweisDaten(int kind, int n, int c, Nachweis_Kind_Getter getter) {
  if (n < 0) n = 0;
  if (c < 0) c = 0;
  const Nachweis_Kind* descriptor = getter ? getter(kind) : nullptr;
  const int members = descriptor && descriptor->member_count > 0 ? descriptor->member_count : 0;
  auto* data = new (std::nothrow) NachweisDaten{kind, n, nullptr, c, nullptr, nullptr, descriptor, nullptr};
  if (!data) return nullptr;
  // One zeroed allocation holds all three arrays: n = 3, c = 2 and 4 members need 3 doubles and 6
  // ints. The doubles come first so that both parts are aligned.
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
  // With n > 0 and c = 0 this points just behind the doubles, so a non-null pointer doesn't mean
  // there are ints to read; c tells.
  data->ints = bytes > 0 ? reinterpret_cast<int*>(ints) : nullptr;
  data->objects = members > 0 ? data->ints + c : nullptr;
  return data;
}

void Free_NachweisDaten(NachweisDaten* data) {
  if (!data) return;
  // Frees the ints and object flags too, as they lie in the same allocation. They must not be
  // freed on their own.
  std::free(data->values);
  delete data;
}

NachweisDaten* Get_Nachweis_Data(const Nachweis* verification) {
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
  // Sets bit 0 and keeps the other bits of each flag.
  for (int i = 0; i < data->param->member_count; ++i) data->objects[i] |= 1;
  return 1;
}

// Binary search, so the numbers must be ascending. A count of 0 gives -1; among duplicates the
// position found may be that of any of them.
int Find_Nachweis_Object_Index(int number, const int* numbers, int count) {
  if (!numbers) return -1;
  int lo = 0;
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
  // Bit 3 is not passed on. Flags 0x10012 have bits 1, 4 and 16 set and give {0, 1, 0, 1, 0, 1}.
  const int switches[6] = {flags & 1, (flags >> 1) & 1, (flags >> 2) & 1, (flags >> 4) & 1, (flags >> 5) & 1,
                           (flags >> 16) & 1};
  Set_Nw_Management_Switches(switches);
}

// --- NWEP.TMP ---------------------------------------------------------------

const char* Format_Nwep_Key(int first, int second, int third, int form) {
  // The result lives in this one buffer until the next call, so a caller needing two keys must
  // copy the first. Numbers 12, 3, 45 in form 1 give "#{000012-03-0045".
  static char text[64];
  char head[16];
  if (first < 0)
    std::strcpy(head, "******");
  else
    Vuk_Snprintf(head, sizeof head, "%6.6d", first);
  if (form == 0) {
    Vuk_Snprintf(text, sizeof text, "%s", head);
  } else {
    const char* mark = form == 1 ? "#{" : form == 2 ? "#}" : "#?";
    Vuk_Snprintf(text, sizeof text, "%s%s-%2.2d-%4.4d", mark, head, second, third);
  }
  return text;
}

FILE* Open_Nwep_File(const char* mode) {
  auto& s = Nwep();
  if (s.file) {
    // An open file is kept whatever the mode says; further writing goes on at its end.
    std::fseek(s.file, 0, SEEK_END);
    return s.file;
  }
  s.file = Open_Component_File(kNwepSuffix, mode ? mode : "w+");
  Clear_Block();
  return s.file;
}

FILE* Get_Nwep_File() { return Nwep().file; }

int Close_Nwep_File() {
  auto& s = Nwep();
  // The block may lie in another file than NWEP.TMP, so that file must still be open here.
  if (Block_Open() && s.block_file) Write_Close_Line();
  Clear_Block();
  if (!s.file) return 0;
  std::fclose(s.file);
  s.file = nullptr;
  return Remove_Component_File(kNwepSuffix) != 0 ? 1 : 0;
}

int Delete_Nwep_File() {
  auto& s = Nwep();
  if (s.file) {
    // The block is dropped without a close line, as its file is about to go. A block in another
    // file stays open.
    if (s.block_file == s.file) Clear_Block();
    std::fclose(s.file);
    s.file = nullptr;
  }
  return Remove_Component_File(kNwepSuffix);
}

int Open_Nwep_Block(FILE* file, int first, int second, int third) {
  auto& s = Nwep();
  if (Block_Open()) {
    // Opening the same block again succeeds without a second opening line.
    if (s.block_file == file && s.first == first && s.second == second && s.third == third) return 1;
    if (s.block_file && !Write_Close_Line()) return 0;
  }
  s.block_file = file;
  s.first = first;
  s.second = second;
  s.third = third;
  if (second < 0) return 0;
  return Vuk_Fprintf(file, "%s\n", Format_Nwep_Key(first, second, third, 1)) >= 0 ? 1 : 0;
}

int Open_Nwep_Block_Current(int first, int second, int third) {
  return Nwep().file ? Open_Nwep_Block(Nwep().file, first, second, third) : 0;
}

int Close_Nwep_Block(FILE* file) {
  if (!file) return 0;
  // Closing when nothing is open counts as success.
  if (!Block_Open() || !Nwep().block_file) return 1;
  const bool written = Write_Close_Line();
  Clear_Block();
  return written ? 1 : 0;
}

int Close_Nwep_Block_Current() { return Nwep().file ? Close_Nwep_Block(Nwep().file) : 0; }

int Copy_Nwep_Block(FILE* source, FILE* destination, int first, int second, int third) {
  if (!source || !destination) return 0;
  std::rewind(source);
  // Both keys are copied into strings because the formatter reuses its buffer.
  const std::string open = std::string(Format_Nwep_Key(first, second, third, 1)).substr(0, kKeyMax);
  const std::string close = std::string(Format_Nwep_Key(first, second, third, 2)).substr(0, kKeyMax);
  bool inside = false;
  bool ok = true;
  char line[kLineSize];
  while (ok && std::fgets(line, sizeof line, source)) {
    const std::string& looked_for = inside ? close : open;
    if (std::strncmp(line, looked_for.c_str(), looked_for.size()) == 0) {
      // Key lines switch copying on and off and are not copied themselves. Reading goes on to the
      // end, so a repeated block is copied each time, and a key that is never found still returns
      // 1.
      inside = !inside;
      continue;
    }
    if (inside) ok = std::fputs(line, destination) >= 0;
  }
  std::clearerr(source);
  return ok ? 1 : 0;
}

int Copy_Nwep_Block_Current(FILE* destination, int first, int second, int third) {
  return Copy_Nwep_Block(Nwep().file, destination, first, second, third);
}

int Append_To_Nwep(FILE* file, const char* prefix) {
  FILE* nwep = Nwep().file;
  if (!file || !nwep) return 0;
  std::rewind(file);
  char line[kLineSize];
  bool at_start = true;
  while (std::fgets(line, sizeof line, file)) {
    if (at_start && prefix) std::fputs(prefix, nwep);
    std::fputs(line, nwep);
    // A line longer than the buffer arrives in pieces; the prefix must go before the first piece
    // only.
    at_start = std::strchr(line, '\n') != nullptr;
  }
  return std::ferror(nwep) ? 0 : 1;
}
