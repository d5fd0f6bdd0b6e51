/*
 * Writes result data as binary files fed by caller callbacks, reads block files back through a
 * selectable window, and fills result nodes from the same kind of sources. A block file holds a
 * header of six 32-bit words, a number word for each slot, then the blocks as doubles. It can be
 * written in one go, or created empty and filled slot by slot, as is done for several files at
 * once in a single walk over the load collectives. A reader is opened first, then loads a window
 * over some rows of the blocks; closing it releases both.
 */
#include "tarvextr/results/xtrfile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "tarvextr/actions/apphooks.h"
#include "tarvextr/actions/loadnchw.h"

namespace {

// Shifts pick the bytes out lowest first, so the file is little-endian whatever the host:
// 0x10000000 goes out as 00 00 00 10. Get_I32 reassembles them in the same order.
bool Put_U32(FILE* f, uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  return std::fwrite(b, 1, 4, f) == 4;
}
bool Put_I32(FILE* f, int32_t v) { return Put_U32(f, static_cast<uint32_t>(v)); }
// Narrows to single precision first, so about seven significant digits survive. Point values go
// this way; block values keep their full doubles through Put_F64.
bool Put_F32(FILE* f, double v) {
  const float x = static_cast<float>(v);
  uint32_t bits;
  std::memcpy(&bits, &x, 4);
  return Put_U32(f, bits);
}
// Low word first, which makes the eight bytes little-endian as a whole; the byte loop in
// Read_Xtr_Window depends on that.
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

std::string Xtr_Work_File_Name(const char* suffix) {
  const char* named = Component_File_Name(suffix);
  return named ? named : suffix;
}

// Closes the file; 1 when everything was written. The run reads the file
// back: one the disk refused (written or closed) fails the run
// (Close_Work_File), its box naming the file.
int Finish(FILE* f, bool ok, const char* suffix) {
  std::fflush(f);  // a refused write shows in the stream's error
  // Called whatever ok says, so the stream is closed after a failed write too.
  if (!Close_Work_File(f, Xtr_Work_File_Name(suffix), 0)) ok = false;
  return ok ? 1 : 0;
}

// The file's name in a box; NULL (no file opened) fails as Finish does.
FILE* Open_Xtr_File(const char* suffix, const char* mode) {
  // Cleared so that an error left over from an earlier call is not reported for this open.
  errno = 0;
  FILE* f = Open_Component_File(suffix, mode);
  if (!f) Close_Work_File(nullptr, Xtr_Work_File_Name(suffix), errno);
  return f;
}

// Writes the member number and then n_values floats. The buffer is shared by successive points and
// not cleared between them, so the callback has to set each value it is asked for.
bool Put_Point(FILE* f, int (*point)(void*, int, XtrPoint*), void* user, int index, int n_values,
               std::vector<double>& values) {
  XtrPoint p{0, values.data()};
  if (!point || !point(user, index, &p)) return false;
  if (!Put_I32(f, p.member)) return false;
  for (int v = 0; v < n_values; ++v)
    if (!Put_F32(f, values[static_cast<size_t>(v)])) return false;
  return true;
}

bool Put_Pairs(FILE* f, int (*pair)(void*, int, int32_t*), void* user, int count) {
  for (int i = 0; i < count; ++i) {
    int32_t p[2] = {0, 0};
    if (!pair || !pair(user, i, p) || !Put_I32(f, p[0]) || !Put_I32(f, p[1])) return false;
  }
  return true;
}

// Writes rows * values doubles, row after row. The pointer a callback returns is used up before
// the next call, so one buffer may serve for each row.
bool Put_Block_Rows(FILE* f, const XtrBlockSource* s, int block) {
  for (int r = 0; r < s->rows; ++r) {
    const double* row = s->row ? s->row(s->user, block, r) : nullptr;
    if (!row) return false;
    for (int v = 0; v < s->values; ++v)
      if (!Put_F64(f, row[v])) return false;
  }
  return true;
}

bool Valid(const XtrBlockSource* s) { return s && s->block_count >= 0 && s->rows >= 0 && s->values >= 0; }

// The words are slots in use, 0, rows, values per row, values per block, and the byte offset of
// the first block. Three blocks of 2 rows with 5 values, all in use, give 3, 0, 2, 5, 10 and 24 +
// 4 * 3 = 36.
bool Put_Header(FILE* f, const XtrBlockSource* s, int used) {
  return Put_I32(f, used) && Put_I32(f, 0) && Put_I32(f, s->rows) && Put_I32(f, s->values) &&
         Put_I32(f, s->rows * s->values) && Put_I32(f, 24 + 4 * s->block_count);
}

}  // namespace

// Layout: member count, point count, two zero words, the points, then the pair count and the
// pairs. After the file is open a failure skips the remaining writes but still reaches Finish,
// which closes it.
int Write_Xtr_Points(const char* suffix, const XtrPointSource* s) {
  if (!suffix || !s || s->values_per_point < 0) return 0;
  FILE* f = Open_Xtr_File(suffix, "wb");
  if (!f) return 0;
  // The extra element keeps data() a usable pointer when points carry no values.
  std::vector<double> values(static_cast<size_t>(s->values_per_point) + 1);
  bool ok = Put_I32(f, s->member_count) && Put_I32(f, s->point_count) && Put_I32(f, 0) && Put_I32(f, 0);
  for (int i = 0; ok && i < s->point_count; ++i) ok = Put_Point(f, s->point, s->user, i, s->values_per_point, values);
  ok = ok && Put_I32(f, s->pair_count) && Put_Pairs(f, s->pair, s->user, s->pair_count);
  return Finish(f, ok, suffix);
}

int Write_Xtr_Points_Text(const char* suffix, const XtrPointTextSource* s) {
  if (!suffix || !s || s->values_per_point < 0) return 0;
  // Tested before the file is opened, because opening with "wb" would already have emptied an
  // existing one.
  if ((s->first_pair_count > 0 && !s->first_pair) || (s->second_pair_count > 0 && !s->second_pair)) return 0;
  FILE* f = Open_Xtr_File(suffix, "wb");
  if (!f) return 0;
  std::vector<double> values(static_cast<size_t>(s->values_per_point) + 1);
  bool ok = Put_I32(f, s->texts | 0x10000000) && Put_I32(f, s->member_count) && Put_I32(f, s->point_count) &&
            Put_I32(f, 0) && Put_I32(f, 0);
  for (int i = 0; ok && i < s->point_count; ++i) {
    ok = Put_Point(f, s->point, s->user, i, s->values_per_point, values);
    if (ok && s->texts > 0) {
      // The length word precedes the bytes and no terminator is written; a length of 0 leaves just
      // the word.
      XtrText t{0, nullptr};
      ok = s->text && s->text(s->user, i, &t) && Put_I32(f, t.length);
      if (ok && t.length > 0)
        ok = t.bytes && std::fwrite(t.bytes, 1, static_cast<size_t>(t.length), f) == static_cast<size_t>(t.length);
    }
  }
  // A single count covers both lists, so the file holds one run of pairs with the first source's
  // ahead of the second's.
  ok = ok && Put_I32(f, s->first_pair_count + s->second_pair_count) &&
       Put_Pairs(f, s->first_pair, s->user, s->first_pair_count) &&
       Put_Pairs(f, s->second_pair, s->user, s->second_pair_count);
  return Finish(f, ok, suffix);
}

// Copies the records' memory as it stands, with no count or header. Unlike the other writers here,
// byte order and padding are therefore those of the host's own struct.
int Write_Xtr_Records(const char* suffix, const XtrRecordSource* s) {
  if (!suffix || !s || s->size < 0) return 0;
  FILE* f = Open_Xtr_File(suffix, "wb");
  if (!f) return 0;
  bool ok = true;
  for (int i = 0; ok && i < s->count; ++i) {
    const void* r = s->record ? s->record(s->user, i) : nullptr;
    ok = r && std::fwrite(r, 1, static_cast<size_t>(s->size), f) == static_cast<size_t>(s->size);
  }
  return Finish(f, ok, suffix);
}

int Write_Xtr_Blocks(const char* suffix, const XtrBlockSource* s) {
  if (!suffix || !Valid(s)) return 0;
  FILE* f = Open_Xtr_File(suffix, "wb");
  if (!f) return 0;
  bool ok = Put_Header(f, s, s->block_count);
  for (int b = 0; ok && b < s->block_count; ++b) ok = Put_I32(f, s->number ? s->number(s->user, b) : 0);
  for (int b = 0; ok && b < s->block_count; ++b) ok = Put_Block_Rows(f, s, b);
  return Finish(f, ok, suffix);
}

// Writes the header with 0 slots in use and -1 as the number of each slot, but no block data; the
// file grows as Write_Xtr_Block fills slots. The mode must allow reading, since that function
// reads the header back. The caller closes the stream with Close_Xtr_File.
FILE* Create_Xtr_Block_File(const char* suffix, const XtrBlockSource* s) {
  if (!suffix || !Valid(s)) return nullptr;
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
  for (int32_t& w : h)
    if (!Get_I32(f, &w)) return 0;
  // The source must have the shape the file was created with, or the block would land on its
  // neighbours. The last test keeps the slot's number word ahead of the data: slot 2 needs an
  // offset of at least 36.
  if (slot < 0 || slot >= s->block_count || h[2] != s->rows || h[3] != s->values || h[4] != s->rows * s->values ||
      h[5] < 24 + 4 * (slot + 1))
    return 0;
  // C requires a seek between reading and writing on an update stream; this one also finds the
  // slot's number word.
  bool ok = std::fseek(f, 24 + 4L * slot, SEEK_SET) == 0 && Put_I32(f, s->number ? s->number(s->user, slot) : 0);
  // Readers take word 0 as the entries in use: at least this slot, never
  // more than the slots.
  int32_t used = h[0] < slot + 1 ? slot + 1 : h[0];
  if (used > s->block_count) used = s->block_count;
  // With data from byte 36 and blocks of 2 by 5 doubles, slot 1 starts at 36 + 1 * 2 * 5 * 8 =
  // 116.
  const long offset = static_cast<long>(h[5]) + static_cast<long>(slot) * s->rows * s->values * 8L;
  ok = ok && std::fseek(f, offset, SEEK_SET) == 0 && Put_Block_Rows(f, s, slot);
  // The count in use goes out after the rows, so a block that fails halfway leaves the old count
  // in the header.
  ok = ok && !std::ferror(f) && std::fseek(f, 0, SEEK_SET) == 0 && Put_I32(f, used) && std::fflush(f) == 0;
  return ok ? 1 : 0;
}

int Close_Xtr_File(FILE* f) { return f && std::fclose(f) == 0 ? 1 : 0; }

namespace {

// Calls fn for every collective in the global order until it answers false;
// false when a lookup failed or fn stopped. The verification walked is kept
// in *owner for fn, when given.
template <typename Fn>
bool Walk_Collectives(const Nachweise* tree, Nw_Type_Filter filter, Fn fn, const Nachweis** owner = nullptr) {
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    Nachweis* v = Get_Nachweis(tree, i);
    // A missing, inactive or filtered-out verification is passed over, whereas a missing
    // collective or group below ends the walk as failed.
    if (!v || !Is_Nachweis_Active(v) || (filter && !filter(v->type_id))) continue;
    if (owner) *owner = v;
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

// The walk's own result is not looked at: if a lookup fails, the answer is the number of
// collectives reached before it.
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
  // Ids name a collective within its verification: the management numbers
  // every verification's collectives from 1. A collective that knows its
  // verification is matched within the one of the same id.
  const Nachweis* own = collective->verification;
  const Nachweis* walked = nullptr;
  int index = 0;
  bool found = false;
  Walk_Collectives(
      tree, filter,
      [&](const Lastkollektiv* k) {
        // Matching goes by id, not by pointer. If one verification holds ids 1 and 2 and the next
        // 1, 2 and 3, id 2 of the second gives index 3. Answering false stops the walk, and found
        // tells that stop from a failed lookup.
        if (k->head.id == collective->head.id && (!own || (walked && walked->head.id == own->head.id)))
          return !(found = true);
        ++index;
        return true;
      },
      &walked);
  return found ? index : -1;
}

// A collective's position in the list equals its global index. Ids may repeat, since they are
// unique only within a verification.
std::vector<int> Lastkollektiv_Ids_Global(const Nachweise* tree, Nw_Type_Filter filter) {
  std::vector<int> ids;
  Walk_Collectives(tree, filter, [&ids](const Lastkollektiv* k) {
    ids.push_back(k->head.id);
    return true;
  });
  return ids;
}

// For each collective the set's callback runs first, then every open file gets its block from the
// matching source. The slot is the collective's place in the walk, so it agrees with
// Index_Of_Lastkollektiv_Global under the same filter. A collective beyond a source's block count
// makes the write fail.
int Write_Lastkollektiv_Block_Files(const char* const* suffixes, const XtrBlockSet* set, const Nachweise* tree,
                                    Nw_Type_Filter filter) {
  if (!set || set->count < 0 || set->count > 10) return 0;
  FILE* files[10] = {};
  bool ok = true;
  for (int i = 0; ok && i < set->count; ++i)
    if (suffixes && suffixes[i]) ok = (files[i] = Create_Xtr_Block_File(suffixes[i], set->sources[i])) != nullptr;
  int j = 0;
  ok = ok && Walk_Collectives(tree, filter, [&](const Lastkollektiv* k) {
    if (!set->collective || !set->collective(const_cast<Lastkollektiv*>(k), set->user)) return false;
    for (int i = 0; i < set->count; ++i)
      if (files[i] && !Write_Xtr_Block(files[i], j, set->sources[i])) return false;
    ++j;
    return true;
  });
  // Runs after a failure as well, so no stream stays open; entries without a suffix are still
  // NULL.
  for (FILE* f : files)
    if (f && !Close_Xtr_File(f)) ok = false;
  return ok ? 1 : 0;
}

int Write_Lastkollektiv_Text_Blocks(FILE* file, const Nachweise* tree) {
  if (!file) return 0;
  const auto number = Get_App_Hooks().Lastkollektiv_Block_Number;
  const bool ok = Walk_Collectives(tree, nullptr, [&](const Lastkollektiv* k) {
    const int n = number ? number(const_cast<Lastkollektiv*>(k)) : 0;
    // The precision pads with zeros to ten digits, so block 42 opens with #{0000000042.
    return std::fprintf(file, "#{%10.10d\n 0 0 0 0 0 0 0 0 0\n0\n#}%10.10d\n", n, n) > 0;
  });
  return ok && !std::ferror(file) ? 1 : 0;
}

// --- Result nodes from the sources --------------------------------------------

namespace {

// Copies at most as many values per component as both sides have: 5 layers and a source of 3 give
// n = 3. False may leave part of the row changed.
bool Copy_Block_Into_Row(ResultNode* node, int row, const XtrBlockSource* s, int block) {
  const int n = node->layers < s->values ? node->layers : s->values;
  if (node->row_values || n <= 0) {
    for (int j = 0; j < node->components; ++j) {
      const double* values = s->row ? s->row(s->user, block, j) : nullptr;
      if (!values || !Set_Result_Node_Values(node, row, j, values, n)) return false;
    }
    return true;
  }
  // Stored by layers: the row written at once, so that it is laid out once.
  double* values = Result_Node_Row_Buffer(node);
  if (!values) return false;
  int got = 0;
  for (; got < node->components; ++got) {
    const double* v = s->row ? s->row(s->user, block, got) : nullptr;
    if (!v) break;
    std::copy(v, v + n, values + static_cast<std::ptrdiff_t>(got) * n);
  }
  // The components gathered before a missing one are still stored, as in the branch above, and the
  // comparison then reports the failure.
  return Set_Result_Node_Row_Values(node, row, values, got, n, n) && got == node->components;
}

using Xtrfile_Node_Maker = ResultNode* (*)(int kind, int number, int components, int int_columns, int extra_rows,
                                            int layers, int rows);

// Block rows become the node's components and blocks its rows, so point i must describe row i of
// the blocks. Row numbers and object pointers are filled in here, the result values are not.
ResultNode* Xtrfile_Node_From_Sources(Xtrfile_Node_Maker make, int kind, int number, const XtrPointSource* points,
                                      const XtrBlockSource* blocks) {
  if (!points || !Valid(blocks) || points->values_per_point < 0) return nullptr;
  const int k = points->values_per_point;
  ResultNode* node = make(kind, number, blocks->rows, 0, k, blocks->values, blocks->block_count);
  if (!node) return nullptr;
  std::vector<double> values(static_cast<size_t>(k) + 1);
  for (int i = 0; i < node->components; ++i) {
    XtrPoint p{0, values.data()};
    // Zeroed for each point, so values the callback leaves out do not repeat those of the point
    // before.
    std::fill(values.begin(), values.end(), 0.0);
    if (!points->point || !points->point(points->user, i, &p)) continue;
    // Extra values are grouped by value, not by point: with 4 components, value 1 of point 2 goes
    // to index 1 * 4 + 2 = 6.
    for (int v = 0; v < k; ++v) node->extra_values[static_cast<int64_t>(v) * node->components + i] = values[v];
  }
  for (int b = 0; b < node->rows; ++b) {
    node->row_numbers[b] = blocks->number ? blocks->number(blocks->user, b) : 0;
    node->row_objects[b] = blocks->object ? blocks->object(blocks->user, b) : nullptr;
  }
  return node;
}

}  // namespace

ResultNode* Create_Result_Node_From_Sources(int kind, int number, const XtrPointSource* points,
                                            const XtrBlockSource* blocks) {
  return Xtrfile_Node_From_Sources(&Create_Result_Node, kind, number, points, blocks);
}

ResultNode* Create_Result_Node_From_Sources_By_Layers(int kind, int number, const XtrPointSource* points,
                                                      const XtrBlockSource* blocks) {
  return Xtrfile_Node_From_Sources(&Create_Result_Node_By_Layers, kind, number, points, blocks);
}

// Returns a completely filled node or none: the first block that cannot be copied frees the node.
ResultNode* Create_Result_Node_With_Rows(int kind, int number, const XtrPointSource* points,
                                         const XtrBlockSource* blocks) {
  ResultNode* node = Create_Result_Node_From_Sources(kind, number, points, blocks);
  if (!node) return nullptr;
  for (int b = 0; b < node->rows; ++b)
    if (!Copy_Block_Into_Row(node, b, blocks, b)) {
      Free_Result_Node(node);
      return nullptr;
    }
  return node;
}

// Row and block are chosen independently, and number and object come from the arguments, not from
// the source. They are set after the copy, so a failed copy leaves the row's old ones.
int Set_Result_Node_Slot(ResultNode* node, int row, int number, void* object, const XtrBlockSource* blocks,
                         int block) {
  if (!node || !Valid(blocks) || row < 0 || row >= node->rows || block < 0 || block >= blocks->block_count) return 0;
  if (!Copy_Block_Into_Row(node, row, blocks, block)) return 0;
  node->row_numbers[row] = number;
  node->row_objects[row] = object;
  return 1;
}

// --- Reading a block file -------------------------------------------------------

namespace {

// The reader must be zeroed or have been opened before, since its pointers are released. It ends
// up zeroed, so clearing it again finds nothing to free.
void Clear_Reader(XtrBlockFile* b) {
  std::free(b->buffer);
  Close_Result_Node_Window(&b->window);
  if (b->file) std::fclose(b->file);
  *b = {};
}

// Window selection checks; the layer stride and the doubles the buffer holds.
bool Plan_Window(const XtrBlockFile* b, int values, int first, int count, int64_t* stride, int64_t* doubles) {
  const int32_t r = b->header[2], v = b->header[3];
  if (values < 0 || first < 0 || count < 0 || static_cast<int64_t>(first) + count > r) return false;
  *stride = v > values ? v : values;
  const int64_t row_stride = *stride * count;
  // Bounding one row's stride first keeps the product with the entry count within 64 bits.
  if (row_stride > INT32_MAX) return false;
  // With 5 values in the file, 3 asked for, 2 rows and 4 entries, the stride is 5 and the buffer 5
  // * 2 * 4 = 40 doubles. Asking for 8 widens the stride to 8.
  int64_t n = row_stride * (b->entries > 1 ? b->entries : 1);
  if (values > n) n = values;
  if (n > INT32_MAX) return false;
  *doubles = n < 1 ? 1 : n;
  return true;
}

}  // namespace

int Open_Xtr_Block_File(const char* suffix, XtrBlockFile* b) { return Open_Xtr_Block_File_Ext(suffix, nullptr, b); }

int Open_Xtr_Block_File_Ext(const char* suffix, const XtrOpenOptions* o, XtrBlockFile* b) {
  if (!suffix || !b) return 0;
  const int extra = o && o->extra && o->extra_count > 0 ? o->extra_count : 0;
  FILE* f = Open_Component_File(suffix, o && o->mode ? o->mode : "rb");
  // A file that cannot be opened counts as success and leaves the reader untouched, so the caller
  // should pass a cleared one. Read_Xtr_Window then answers 1 with an empty window.
  if (!f) return 1;
  Clear_Reader(b);
  b->file = f;
  int32_t* h = b->header;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(f) : -1;
  ok = ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
  for (int i = 0; ok && i < 6; ++i) ok = Get_I32(f, &h[i]);
  ok = ok && h[0] >= 0 && h[1] >= 0 && h[2] >= 0 && h[3] >= 0 && h[4] >= static_cast<int64_t>(h[2]) * h[3];
  // Rows without values take no room in the file, so nothing would bound
  // their count: a header that declares such rows is refused.
  ok = ok && (h[3] > 0 || h[2] == 0);
  // The counts must fit the file before anything is allocated for them.
  const int64_t block_bytes = static_cast<int64_t>(h[2]) * h[3] * 8;
  // The number words and the blocks in use must lie within the file: 3 blocks of 2 by 5 doubles
  // from byte 36 need 36 + 240 = 276 bytes. With no slot in use there is no data to check.
  ok = ok && 24 + 4 * static_cast<int64_t>(h[0]) <= size &&
       (h[0] == 0 || (h[5] >= 24 + 4 * static_cast<int64_t>(h[0]) && h[5] + h[0] * block_bytes <= size));
  // Extra entries follow the file's own and have a number but no data; in a loaded window their
  // rows stay zero.
  const int64_t entries = ok ? static_cast<int64_t>(h[0]) + extra : 0;
  ok = ok && entries <= INT32_MAX && entries * h[2] * h[3] <= INT32_MAX;
  if (ok) {
    b->entries = static_cast<int32_t>(entries);
    Result_Node_Window& w = b->window;
    // At least one element, because calloc may answer NULL for none, which would look like a
    // failed allocation.
    const size_t n = static_cast<size_t>(entries > 0 ? entries : 1);
    w.numbers = static_cast<int32_t*>(std::calloc(n, sizeof(int32_t)));
    w.high_numbers = static_cast<int32_t*>(std::calloc(n, sizeof(int32_t)));
    ok = w.numbers && w.high_numbers;
    for (int32_t k = 0; ok && k < entries; ++k) {
      int32_t e = 0;
      if (k < h[0])
        ok = Get_I32(f, &e);
      else
        e = o->extra[k - h[0]];
      // Splits the number at five decimal digits: 1200345 becomes 345 here and 12 in high_numbers.
      w.numbers[k] = e % 100000;
      w.high_numbers[k] = e / 100000;
    }
    w.layers = h[3];
    w.components = h[2];
    w.layer_stride = h[3];
    w.row_stride = h[2] * h[3];
    w.rows = b->entries;
    int64_t node_size = h[3];
    if (static_cast<int64_t>(w.row_stride) > node_size) node_size = w.row_stride;
    if (entries * w.row_stride > node_size) node_size = entries * w.row_stride;
    w.size = node_size < 1 ? 1 : static_cast<int32_t>(node_size);
  }
  if (!ok) Clear_Reader(b);
  return ok ? 1 : 0;
}

// The previous window is released first, so a selection that is refused leaves none behind. The
// buffer starts zeroed, which covers extra entries and values beyond those in the file.
int Alloc_Xtr_Window(int values, int first, int count, XtrBlockFile* b) {
  if (!b) return 0;
  Free_Xtr_Window(b);
  int64_t stride = 0, doubles = 0;
  if (!Plan_Window(b, values, first, count, &stride, &doubles)) return 0;
  b->buffer = static_cast<double*>(std::calloc(static_cast<size_t>(doubles), sizeof(double)));
  if (!b->buffer) return 0;
  Result_Node_Window& w = b->window;
  w.data = b->buffer;
  w.used_layers = values;
  w.first_component = first;
  w.sel_components = count;
  w.sel_rows = b->entries;
  w.sel_layer_stride = static_cast<int32_t>(stride);
  w.sel_row_stride = static_cast<int32_t>(stride * count);
  w.sel_size = static_cast<int32_t>(doubles);
  return 1;
}

int Read_Xtr_Window(int values, int first, int count, XtrBlockFile* b, Xtr_Row_Consumer consumer, void* user) {
  if (!b) return 0;
  Free_Xtr_Window(b);
  if (!b->file) return 1;
  if (!Alloc_Xtr_Window(values, first, count, b)) return 0;
  const Result_Node_Window& w = b->window;
  const int32_t r = b->header[2], v = b->header[3];
  bool ok = true;
  for (int32_t k = 0; ok && k < b->header[0]; ++k) {
    // With data from byte 36 and blocks of 2 by 5 doubles, entry 1 from row 1 starts at 36 + 80 +
    // 40 = 156. One seek per entry is enough, as the selected rows follow one another.
    const long at = static_cast<long>(b->header[5]) + static_cast<long>(k) * r * v * 8L + static_cast<long>(first) * v * 8L;
    ok = std::fseek(b->file, at, SEEK_SET) == 0;
    for (int j = 0; ok && j < count; ++j) {
      double* row = b->buffer + static_cast<int64_t>(k) * w.sel_row_stride + static_cast<int64_t>(j) * w.sel_layer_stride;
      // The file's full row is read even when fewer values were asked for, which is why the stride
      // is never below the file's row length.
      for (int32_t x = 0; ok && x < v; ++x) {
        unsigned char bytes[8];
        ok = std::fread(bytes, 1, 8, b->file) == 8;
        uint64_t bits = 0;
        for (int i = 7; ok && i >= 0; --i) bits = bits << 8 | bytes[i];
        if (ok) std::memcpy(&row[x], &bits, 8);
      }
    }
  }
  // The consumer starts once the whole window has been read, so it does not see partial data. An
  // answer of 0 from it discards the window and fails the call.
  for (int32_t k = 0; ok && consumer && k < b->header[0]; ++k)
    for (int j = 0; ok && j < count; ++j)
      ok = consumer(k, j,
                    b->buffer + static_cast<int64_t>(k) * w.sel_row_stride + static_cast<int64_t>(j) * w.sel_layer_stride,
                    user) != 0;
  if (!ok) Free_Xtr_Window(b);
  return ok ? 1 : 0;
}

void Free_Xtr_Window(XtrBlockFile* b) {
  if (!b) return;
  std::free(b->buffer);
  // Must be NULL before the reset, which copies this pointer into the window. File, header and
  // entry numbers stay, so another window can be read.
  b->buffer = nullptr;
  Reset_Xtr_Window(b);
  b->window.data = nullptr;
}

// The buffer is the window's own: the data never points before it.
void Reset_Xtr_Window(XtrBlockFile* b) {
  if (!b) return;
  Result_Node_Window& w = b->window;
  w.data = b->buffer;
  w.used_layers = w.sel_rows = w.sel_components = w.sel_layer_stride = w.sel_row_stride = 0;
  w.first_component = w.sel_size = 0;
}

void Close_Xtr_Block_File(XtrBlockFile* b) {
  if (b) Clear_Reader(b);
}
