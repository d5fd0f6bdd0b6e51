/*
 * Writes a calculation's results to binary component files, pulling the content from the caller's
 * getters. The whole-file writers check their arguments, open the file, chain the steps on one ok
 * flag and let Finish turn it into 1 or 0. A block file can instead be created empty and filled
 * slot by slot: Create_Xtr_Block_File leaves it open, Write_Xtr_Block compares the stored header
 * with its source before writing, and Close_Xtr_File ends it. The last part numbers load
 * collectives; counting and searching share one tree walk, so they agree on the order.
 */
#include "tarvextr/xtrfile.h"

#include <cstring>
#include <vector>

#include "itools/compfile.h"
#include "tarvextr/loadnchw.h"

namespace {

// Shifts pick the bytes, so the result does not depend on the host's byte order: 0x01020304 goes
// out as 04 03 02 01.
bool Put_U32(FILE* f, uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  return std::fwrite(b, 1, 4, f) == 4;
}
bool Put_I32(FILE* f, int32_t v) { return Put_U32(f, static_cast<uint32_t>(v)); }
// Narrows to single precision first; a magnitude too small for it, such as 1e-50, is stored as 0.
bool Put_F32(FILE* f, double v) {
  const float x = static_cast<float>(v);
  uint32_t bits;
  std::memcpy(&bits, &x, 4);
  return Put_U32(f, bits);
}
// The low half goes first, which together with Put_U32 gives eight little-endian bytes.
bool Put_F64(FILE* f, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  return Put_U32(f, static_cast<uint32_t>(bits)) && Put_U32(f, static_cast<uint32_t>(bits >> 32));
}
bool Get_I32(FILE* f, int32_t* v) {
  unsigned char b[4];
  if (std::fread(b, 1, 4, f) != 4) return false;
  *v = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                            static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
  return true;
}

// Closes the file; 1 when everything was written.
int Finish(FILE* f, bool ok) {
  // The file is closed even after a failed step, and the close itself can fail when buffered bytes
  // do not reach the disk, so its result counts too.
  if (std::ferror(f)) ok = false;
  if (std::fclose(f) != 0) ok = false;
  return ok ? 1 : 0;
}

bool Put_Point(FILE* f, int (*point)(void*, int, XtrPoint*), void* user, int index, int n_values,
               std::vector<double>& values) {
  // The getter fills the shared buffer in place; the buffer is not cleared between points, so a
  // getter has to set all n_values entries.
  XtrPoint p{0, values.data()};
  if (!point || !point(user, index, &p)) return false;
  if (!Put_I32(f, p.member)) return false;
  for (int v = 0; v < n_values; ++v)
    if (!Put_F32(f, values[static_cast<size_t>(v)])) return false;
  return true;
}

// With a count of 0 the getter is not touched and may be null; with a positive count a null getter
// is a failure.
bool Put_Pairs(FILE* f, int (*pair)(void*, int, int32_t*), void* user, int count) {
  for (int i = 0; i < count; ++i) {
    int32_t p[2] = {0, 0};
    if (!pair || !pair(user, i, p) || !Put_I32(f, p[0]) || !Put_I32(f, p[1])) return false;
  }
  return true;
}

bool Put_Block_Rows(FILE* f, const XtrBlockSource* s, int block) {
  for (int r = 0; r < s->rows; ++r) {
    // The row pointer is read before the next getter call, so a getter may hand out the same
    // buffer for each row.
    const double* row = s->row ? s->row(s->user, block, r) : nullptr;
    if (!row) return false;
    for (int v = 0; v < s->values; ++v)
      if (!Put_F64(f, row[v])) return false;
  }
  return true;
}

bool Valid(const XtrBlockSource* s) { return s && s->block_count >= 0 && s->rows >= 0 && s->values >= 0; }

bool Put_Header(FILE* f, const XtrBlockSource* s, int used) {
  // The last word is the byte offset of the first row: six header words, then one index word per
  // block. Three blocks give 24 + 4 * 3 = 36.
  return Put_I32(f, used) && Put_I32(f, 0) && Put_I32(f, s->rows) && Put_I32(f, s->values) &&
         Put_I32(f, s->rows * s->values) && Put_I32(f, 24 + 4 * s->block_count);
}

}  // namespace

int Write_Xtr_Points(const char* suffix, const XtrPointSource* s) {
  if (!suffix || !s || s->values_per_point < 0) return 0;
  FILE* f = Open_Component_File(suffix, "wb");
  if (!f) return 0;
  // The spare element gives data() a real element to point at when a point carries no values.
  std::vector<double> values(static_cast<size_t>(s->values_per_point) + 1);
  bool ok = Put_I32(f, s->member_count) && Put_I32(f, s->point_count) && Put_I32(f, 0) && Put_I32(f, 0);
  for (int i = 0; ok && i < s->point_count; ++i) ok = Put_Point(f, s->point, s->user, i, s->values_per_point, values);
  ok = ok && Put_I32(f, s->pair_count) && Put_Pairs(f, s->pair, s->user, s->pair_count);
  return Finish(f, ok);
}

int Write_Xtr_Points_Text(const char* suffix, const XtrPointTextSource* s) {
  if (!suffix || !s || s->values_per_point < 0) return 0;
  // Tested before the open, so a refused source leaves an existing file as it was.
  if ((s->first_pair_count > 0 && !s->first_pair) || (s->second_pair_count > 0 && !s->second_pair)) return 0;
  FILE* f = Open_Component_File(suffix, "wb");
  if (!f) return 0;
  std::vector<double> values(static_cast<size_t>(s->values_per_point) + 1);
  bool ok = Put_I32(f, s->texts | 0x10000000) && Put_I32(f, s->member_count) && Put_I32(f, s->point_count) &&
            Put_I32(f, 0) && Put_I32(f, 0);
  for (int i = 0; ok && i < s->point_count; ++i) {
    ok = Put_Point(f, s->point, s->user, i, s->values_per_point, values);
    if (ok && s->texts > 0) {
      XtrText t{0, nullptr};
      // The length word precedes the bytes; a length of 0 is valid and needs no byte pointer.
      ok = s->text && s->text(s->user, i, &t) && Put_I32(f, t.length);
      if (ok && t.length > 0)
        ok = t.bytes && std::fwrite(t.bytes, 1, static_cast<size_t>(t.length), f) == static_cast<size_t>(t.length);
    }
  }
  // Both lists go out as one: the count is their sum and the second follows the first without a
  // mark between them.
  ok = ok && Put_I32(f, s->first_pair_count + s->second_pair_count) &&
       Put_Pairs(f, s->first_pair, s->user, s->first_pair_count) &&
       Put_Pairs(f, s->second_pair, s->user, s->second_pair_count);
  return Finish(f, ok);
}

int Write_Xtr_Records(const char* suffix, const XtrRecordSource* s) {
  if (!suffix || !s || s->size < 0) return 0;
  FILE* f = Open_Component_File(suffix, "wb");
  if (!f) return 0;
  bool ok = true;
  for (int i = 0; ok && i < s->count; ++i) {
    const void* r = s->record ? s->record(s->user, i) : nullptr;
    ok = r && std::fwrite(r, 1, static_cast<size_t>(s->size), f) == static_cast<size_t>(s->size);
  }
  return Finish(f, ok);
}

int Write_Xtr_Blocks(const char* suffix, const XtrBlockSource* s) {
  if (!suffix || !Valid(s)) return 0;
  FILE* f = Open_Component_File(suffix, "wb");
  if (!f) return 0;
  bool ok = Put_Header(f, s, s->block_count);
  for (int b = 0; ok && b < s->block_count; ++b) ok = Put_I32(f, s->number ? s->number(s->user, b) : 0);
  for (int b = 0; ok && b < s->block_count; ++b) ok = Put_Block_Rows(f, s, b);
  return Finish(f, ok);
}

FILE* Create_Xtr_Block_File(const char* suffix, const XtrBlockSource* s) {
  if (!suffix || !Valid(s)) return nullptr;
  // Opened for reading as well, because Write_Xtr_Block reads the header back from the same
  // stream.
  FILE* f = Open_Component_File(suffix, "w+b");
  if (!f) return nullptr;
  bool ok = Put_Header(f, s, 0);
  for (int b = 0; ok && b < s->block_count; ++b) ok = Put_I32(f, -1);
  if (ok && std::fflush(f) == 0 && !std::ferror(f)) return f;
  std::fclose(f);
  return nullptr;
}

int Write_Xtr_Block(FILE* f, int slot, const XtrBlockSource* s) {
  if (!f || !Valid(s)) return 0;
  int32_t h[6];
  if (std::fseek(f, 0, SEEK_SET) != 0) return 0;
  // The header is read from the file and not taken from the source, so a block of another shape
  // cannot be placed into it.
  for (int32_t& w : h)
    if (!Get_I32(f, &w)) return 0;
  if (slot < 0 || slot >= s->block_count || h[2] != s->rows || h[3] != s->values || h[4] != s->rows * s->values ||
      h[5] < 24 + 4 * (slot + 1))
    return 0;
  // Seeking is also what C requires between reading and writing the same stream.
  bool ok = std::fseek(f, 24 + 4L * slot, SEEK_SET) == 0 && Put_I32(f, s->number ? s->number(s->user, slot) : 0);
  // Readers take word 0 as the entries in use: at least this slot, never
  // more than the slots.
  int32_t used = h[0] < slot + 1 ? slot + 1 : h[0];
  if (used > s->block_count) used = s->block_count;
  // Slots have equal size, so the place follows from the slot alone. Slot 1 of 2 rows by 14 values
  // with data at 36 starts at 36 + 1 * 2 * 14 * 8 = 260.
  const long offset = static_cast<long>(h[5]) + static_cast<long>(slot) * s->rows * s->values * 8L;
  ok = ok && std::fseek(f, offset, SEEK_SET) == 0 && Put_Block_Rows(f, s, slot);
  // The count of entries in use is raised last, after the rows went out, so a failed row write
  // does not announce the slot.
  ok = ok && !std::ferror(f) && std::fseek(f, 0, SEEK_SET) == 0 && Put_I32(f, used) && std::fflush(f) == 0;
  return ok ? 1 : 0;
}

int Close_Xtr_File(FILE* f) { return f && std::fclose(f) == 0 ? 1 : 0; }

namespace {

// Calls fn for every collective in the global order until it answers false;
// false when a lookup failed or fn stopped.
template <typename Fn>
bool Walk_Collectives(const Nachweise* tree, Nw_Type_Filter filter, Fn fn) {
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    Nachweis* v = Get_Nachweis(tree, i);
    // A verification that is missing, inactive or filtered out is passed over, while a missing
    // group or collective ends the walk.
    if (!v || !Is_Nachweis_Active(v) || (filter && !filter(v->type_id))) continue;
    for (int j = 0; j < Count_Lastkollektive(v); ++j) {
      const Lastkollektiv* k = Get_Lastkollektiv(v, j);
      if (!k || !fn(k)) return false;
    }
    for (int g = 0; g < Count_LastkollektivGruppen(v); ++g) {
      LastkollektivGruppe* group = Get_LastkollektivGruppe(v, g);
      if (!group) return false;
      for (int j = 0; j < Count_Gruppe_Lastkollektive(group); ++j) {
        const Lastkollektiv* k = Get_Gruppe_Lastkollektiv(group, j);
        if (!k || !fn(k)) return false;
      }
    }
  }
  return true;
}

}  // namespace

int Count_All_Lastkollektive(const Nachweise* tree, Nw_Type_Filter filter) {
  int n = 0;
  Walk_Collectives(tree, filter, [&n](const Lastkollektiv*) {
    ++n;
    return true;
  });
  return n;
}

int Index_Of_Lastkollektiv_Global(const Nachweise* tree, Nw_Type_Filter filter, const Lastkollektiv* collective) {
  if (!collective) return -1;
  int index = 0;
  bool found = false;
  Walk_Collectives(tree, filter, [&](const Lastkollektiv* k) {
    // The assignment sets found and its negation answers false, which stops the walk with index at
    // the match. With equal ids the first one wins.
    if (k->head.id == collective->head.id) return !(found = true);
    ++index;
    return true;
  });
  return found ? index : -1;
}
