/*
 * Maps verification numbers to ten file slots and writes one list file at a time through a shared
 * stream. Opening finds or claims the slot, writes the head and remembers where the rows start;
 * callers then write into the stream until closing adds the end line. Slots stay claimed after
 * closing, until deletion or a state reset.
 */
#include "stbem/bemoli.h"

#include <cstring>

#include "itools/compfile.h"
#include "platform/vukstate.h"

namespace {

constexpr int kBemOliSlots = 10;

struct BemOliState {
  // -1 marks a free slot, so it cannot serve as a verification number.
  int slots[kBemOliSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  BemOliStream stream;
  char name[262] = "";
};

BemOliState& Bemoli_State() {
  static BemOliState s;
  return s;
}

void Bemoli_Reset() {
  // Closed first, as the assignment below would lose the handle.
  if (Bemoli_State().stream.file) std::fclose(Bemoli_State().stream.file);
  Bemoli_State() = BemOliState{};
}
const int kBemoliReset = Register_State_Reset(&Bemoli_Reset);

void Bemoli_Suffix(char* out, size_t size, int slot) { std::snprintf(out, size, "bem%d.oli", slot); }

int Bemoli_Slot(int verification, int claim) {
  int* slots = Bemoli_State().slots;
  // All slots are searched before one is claimed, so a number gets no second slot.
  for (int i = 0; i < kBemOliSlots; ++i)
    if (slots[i] == verification) return i;
  if (!claim) return -1;
  for (int i = 0; i < kBemOliSlots; ++i)
    if (slots[i] == -1) {
      slots[i] = verification;
      return i;
    }
  return -1;
}

}  // namespace

BemOliStream& Get_Bem_Oli_Stream() { return Bemoli_State().stream; }

const char* Get_Bem_Oli_Name(int verification, int claim) {
  const int slot = Bemoli_Slot(verification, claim);
  if (slot < 0) return nullptr;
  char suffix[24];
  Bemoli_Suffix(suffix, sizeof suffix, slot);
  BemOliState& s = Bemoli_State();
  return Build_Component_File_Name(s.name, suffix, static_cast<int>(sizeof s.name));
}

long Open_Bem_Oli(int verification, const char* title) {
  BemOliStream& st = Bemoli_State().stream;
  // There is one stream, so a file still open gets its end line before it is replaced.
  if (st.file) Close_Bem_Oli();
  st.governing[0] = st.governing[1] = 0.0;
  const int slot = Bemoli_Slot(verification, 1);
  if (slot < 0) {
    st.file = nullptr;
    return verification;
  }
  char suffix[24];
  Bemoli_Suffix(suffix, sizeof suffix, slot);
  st.file = Open_Component_File(suffix, "w");
  if (!st.file) return 0;
  std::fputs("#SHOWTABLE\n", st.file);
  if (title)
    std::fprintf(st.file, " 1 0 0\n %s\n", title);
  else
    std::fputs(" 0 0 0\n", st.file);
  std::fputs(" 0 0 -1 -1\n", st.file);
  st.table_start = std::ftell(st.file);
  return st.table_start;
}

void Close_Bem_Oli() {
  BemOliStream& st = Bemoli_State().stream;
  if (st.file) {
    std::fputs("#END_OF_TEXT\n", st.file);
    std::fclose(st.file);
    st.file = nullptr;
  }
  st.table_start = 0;
}

void Delete_Bem_Olis() {
  // All ten names are tried, whether or not their slots are claimed.
  for (int i = 0; i < kBemOliSlots; ++i) {
    char suffix[24];
    Bemoli_Suffix(suffix, sizeof suffix, i);
    Remove_Component_File(suffix);
    Bemoli_State().slots[i] = -1;
  }
}
