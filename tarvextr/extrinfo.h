// Origins of extreme values: the least that the beam solver's calculation
// protocol uses to name a load collective in its heading. An origin record
// holds, per point and slot, where an extreme value came from; its label is
// the short name of that origin ("Lk3" for the third load collective).
//
//   ExtrInfo, ExtrInfo_Slot, ExtrInfo_Origin   the record, a slot, an origin
//   Create_ExtrInfo, Free_ExtrInfo, Reset_ExtrInfo, Get_ExtrInfo_Slot
//   Add_ExtrInfo_Origin           enters an origin into a slot
//   Format_ExtrInfo_Label_Buffer  the label into a buffer
//   Format_ExtrInfo_Label         the label into a file, padded to a width
#pragma once

#include <cstdio>
#include <cstring>
#include <new>

// Flag word of an origin that is a load collective.
inline constexpr int kExtrInfo_Lastkollektiv = 0x4;

struct ExtrInfo_Origin {
  void* owner1 = nullptr;
  void* owner2 = nullptr;
  void* extra = nullptr;
  void* object = nullptr;
  int index = -1;   // 0-based number of the object
  int sub = -1;
  int flags = 0;
  double factor1 = 1.0;
  double factor2 = 1.0;
};

struct ExtrInfo_Slot {
  int count = 0;  // 0 empty, 1 one origin
  ExtrInfo_Origin origin;
};

struct ExtrInfo {
  int points = 0;
  int slots = 0;
  ExtrInfo_Slot* slot = nullptr;  // points * slots
};

// A new empty record with points x slots slots (at least one); null when
// memory runs out. `kind` is not used here.
inline ExtrInfo* Create_ExtrInfo(int points, int slots, int kind) {
  (void)kind;
  if (points < 1) points = 1;
  if (slots < 1) slots = 1;
  auto* info = new (std::nothrow) ExtrInfo;
  if (!info) return nullptr;
  info->points = points;
  info->slots = slots;
  info->slot = new (std::nothrow) ExtrInfo_Slot[static_cast<size_t>(points) * slots];
  if (!info->slot) {
    delete info;
    return nullptr;
  }
  return info;
}

inline void Free_ExtrInfo(ExtrInfo* info) {
  if (!info) return;
  delete[] info->slot;
  delete info;
}

// Empties every slot.
inline void Reset_ExtrInfo(ExtrInfo* info) {
  if (!info) return;
  for (int i = 0; i < info->points * info->slots; ++i) info->slot[i] = ExtrInfo_Slot{};
}

// The slot of a point, null outside the record.
inline ExtrInfo_Slot* Get_ExtrInfo_Slot(ExtrInfo* info, int point, int slot) {
  if (!info || point < 0 || point >= info->points || slot < 0 || slot >= info->slots) return nullptr;
  return &info->slot[point * info->slots + slot];
}

// Enters the origin into the slot (replacing an earlier one); 1, 0 for a
// null slot.
inline int Add_ExtrInfo_Origin(ExtrInfo_Slot* slot, void* owner1, void* owner2, void* extra,
                               void* object, int index, int sub, int flags, double factor1,
                               double factor2) {
  if (!slot) return 0;
  slot->count = 1;
  slot->origin = ExtrInfo_Origin{owner1, owner2, extra, object, index, sub, flags, factor1, factor2};
  return 1;
}

namespace extrinfo_internal {
// The label text of a slot; empty for an empty slot.
inline void Label(const ExtrInfo_Slot* slot, char* text, size_t size) {
  text[0] = '\0';
  if (!slot || slot->count < 1) return;
  if (slot->origin.flags & kExtrInfo_Lastkollektiv)
    std::snprintf(text, size, "Lk%d", slot->origin.index + 1);
  else
    std::snprintf(text, size, "%d", slot->origin.index + 1);
}
}  // namespace extrinfo_internal

// Writes the slot's label into buffer (at most size - 1 characters); the
// number of characters written.
inline int Format_ExtrInfo_Label_Buffer(char* buffer, int size, const ExtrInfo_Slot* slot, int mode,
                                        const void* options) {
  (void)mode;
  (void)options;
  if (!buffer || size <= 0) return 0;
  char text[64];
  extrinfo_internal::Label(slot, text, sizeof text);
  std::snprintf(buffer, static_cast<size_t>(size), "%s", text);
  return static_cast<int>(std::strlen(buffer));
}

// Writes the slot's label into the file, at most `maximum` characters; the
// number of characters written. The width is the room the caller reserved.
inline int Format_ExtrInfo_Label(FILE* file, const ExtrInfo_Slot* slot, int mode, const void* options,
                                 int width, int maximum) {
  (void)mode;
  (void)options;
  (void)width;
  if (!file || maximum <= 0) return 0;
  char text[64];
  extrinfo_internal::Label(slot, text, sizeof text);
  const int n = static_cast<int>(std::strlen(text)) < maximum ? static_cast<int>(std::strlen(text)) : maximum;
  return static_cast<int>(std::fwrite(text, 1, static_cast<size_t>(n), file));
}
