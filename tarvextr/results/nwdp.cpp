/*
 * Writes, ends and copies keyed blocks in text files and keeps track of the tables open inside
 * them. The block calls mostly bind the shared Keyed_ functions to the nwdp state of the current
 * context and to Format_Block_Key. An open table is remembered by its file and the block being
 * written, so a table of one block does not count as open in another. The NWDP block calls work on
 * the context's current file and return 0 when there is none.
 */
#include "tarvextr/results/nwdp.h"

#include <algorithm>
#include <vector>

#include "platform/vukfmt.h"
#include "tarvextr/actions/keyblock_internal.h"

using tarvextr_internal::Ctx;
using tarvextr_internal::Keyed_Append;
using tarvextr_internal::Keyed_Copy;
using tarvextr_internal::Keyed_Kind;

namespace {

Keyed_Kind Nwdp() { return {Ctx().nwdp, "NWDP.TMP", Format_Block_Key}; }

// The block of the file that text goes into now.
tarvextr_internal::Keyed_Table Nwdp_Current_Table(FILE* file) {
  const tarvextr_internal::Nwep_State& s = Ctx().nwdp;
  // Outside a block the second key is -1, so a table there has an entry of its own, apart from
  // those within blocks.
  if (s.block_file == file && s.second >= 0) return {file, s.first, s.second, s.third};
  return {file, 0, -1, 0};
}

auto Nwdp_Find_Table(const tarvextr_internal::Keyed_Table& k) {
  std::vector<tarvextr_internal::Keyed_Table>& t = Ctx().nwdp.tables;
  return std::find_if(t.begin(), t.end(), [&k](const tarvextr_internal::Keyed_Table& o) {
    return o.file == k.file && o.first == k.first && o.second == k.second && o.third == k.third;
  });
}

bool Nwdp_Table_Open(FILE* file) { return Nwdp_Find_Table(Nwdp_Current_Table(file)) != Ctx().nwdp.tables.end(); }

int Nwdp_Open_Table(FILE* file, const char* line) {
  // Listed before the write, so the table counts as open even if fputs fails.
  Ctx().nwdp.tables.push_back(Nwdp_Current_Table(file));
  return std::fputs(line, file) >= 0 ? 1 : 0;
}

}  // namespace

const char* Format_Block_Key(int number, int kind, int section, int type) {
  // The buffer is shared by all calls: copy the text if it is needed after the next one. Number
  // 12, kind 3, section 4 give "#{000012-03-0004" for type 1, the same with "#}" for type 2, and
  // "000012" for type 0.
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

int Begin_Block_Table(FILE* file) {
  if (!file) return 0;
  // Ends a table still open in this block, so that there is never a second entry for it. A 0 only
  // means that none was open or the write failed, and is ignored.
  End_Block_Table(file);
  return Nwdp_Open_Table(file, "\n#SHOWTABLE\n");
}

int Need_Block_Table(FILE* file) {
  if (!file) return 0;
  if (Nwdp_Table_Open(file)) return 1;
  // A table opened on demand gets two more lines after the keyword, which Begin_Block_Table leaves
  // to its caller.
  return Nwdp_Open_Table(file, "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n");
}

int End_Block_Table(FILE* file) {
  if (!file) return 0;
  const auto open = Nwdp_Find_Table(Nwdp_Current_Table(file));
  if (open == Ctx().nwdp.tables.end()) return 0;
  Ctx().nwdp.tables.erase(open);
  return std::fputs("#END_OF_TEXT\n", file) >= 0 ? 1 : 0;
}

// Drops the entries without writing end lines. The C library may reuse the address of a closed
// FILE, and an entry left behind would then match the new file.
void Forget_Block_Tables(FILE* file) {
  std::erase_if(Ctx().nwdp.tables, [file](const tarvextr_internal::Keyed_Table& t) { return t.file == file; });
}

int Copy_Block(FILE* in, FILE* out, int number, int kind, int section) {
  return Keyed_Copy(Format_Block_Key, in, out, number, kind, section);
}
int Copy_NWDP_Block(FILE* out, int number, int kind, int section) {
  FILE* f = Current_NWDP_File();
  return f ? Copy_Block(f, out, number, kind, section) : 0;
}
int Append_To_NWDP(FILE* file, const char* prefix) { return Keyed_Append(Current_NWDP_File(), file, prefix); }

int Apply_To_Enabled_Entries(void* a, void* b, Enabled_Entry_List* list, Enabled_Entry_Compute compute,
                             Enabled_Entry_Test test, int fallback, void* user) {
  if (!list) return 0;
  for (int i = 0; i < list->count && list->entries; ++i) {
    Enabled_Entry& e = list->entries[i];
    // Entries that are disabled or refused by test keep their former result.
    if (!e.enable) continue;
    if (test && !test(a, b, &e, user)) continue;
    // Without a compute function the fallback itself becomes the result.
    e.result = compute ? compute(a, b, &e, fallback, user) : fallback;
  }
  return 1;
}
