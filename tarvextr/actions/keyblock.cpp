/*
 * Keeps keyed blocks of text lines in component files, each block framed by an opening and a
 * closing key line. One Nwep_State per kind holds the open file and the key of the one block being
 * written, so beginning another block ends the previous one first. Copying scans a file for the
 * key lines and passes on what lies between them.
 */
#include "tarvextr/actions/keyblock_internal.h"

#include <cstring>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "platform/vukfmt.h"

namespace tarvextr_internal {

namespace {

constexpr size_t kKeyMax = 20;
constexpr int kLineSize = 200;

// A second key part of -1 marks "no block", so a block can only be open under a second part of 0
// or more.
bool Block_Open(const Nwep_State& s) { return s.second >= 0; }

void Clear_Block(Nwep_State& s) {
  s.block_file = nullptr;
  s.second = -1;
}

// The file's tables go with it: a later file may get its address.
void Keyblock_Forget_Tables(Nwep_State& s, FILE* file) {
  std::erase_if(s.tables, [file](const Keyed_Table& t) { return t.file == file; });
}

// Builds the line from the key stored in the state, so it must run before that key is overwritten
// or cleared.
bool Write_Close_Line(const Keyed_Kind& k) {
  const Nwep_State& s = k.state;
  return Vuk_Fprintf(s.block_file, "%s\n", k.key(s.first, s.second, s.third, 2)) >= 0;
}

}  // namespace

FILE* Keyed_Open(const Keyed_Kind& k, const char* mode) {
  Nwep_State& s = k.state;
  if (s.file) {
    // The stream may have been read since the last write; the seek makes writing valid again and
    // appends. The mode is ignored here.
    std::fseek(s.file, 0, SEEK_END);
    return s.file;
  }
  s.file = Open_Component_File(k.suffix, mode ? mode : "w+");
  Clear_Block(s);
  return s.file;
}

int Keyed_Close(const Keyed_Kind& k) {
  Nwep_State& s = k.state;
  if (Block_Open(s) && s.block_file) Write_Close_Line(k);
  Clear_Block(s);
  if (!s.file) return 0;
  Keyblock_Forget_Tables(s, s.file);
  std::fclose(s.file);
  s.file = nullptr;
  return Remove_Component_File(k.suffix) != 0 ? 1 : 0;
}

// Unlike Keyed_Close, drops an open block without its closing line, and leaves a block open in
// another file untouched.
int Keyed_Remove(const Keyed_Kind& k) {
  Nwep_State& s = k.state;
  if (s.file) {
    if (s.block_file == s.file) Clear_Block(s);
    Keyblock_Forget_Tables(s, s.file);
    std::fclose(s.file);
    s.file = nullptr;
  }
  return Remove_Component_File(k.suffix);
}

int Keyed_Begin(const Keyed_Kind& k, FILE* file, int first, int second, int third) {
  Nwep_State& s = k.state;
  if (Block_Open(s)) {
    // Beginning the block that is already open writes nothing, so its lines simply continue.
    if (s.block_file == file && s.first == first && s.second == second && s.third == third) return 1;
    if (s.block_file && !Write_Close_Line(k)) {
      Clear_Block(s);
      return 0;
    }
  }
  s.block_file = file;
  s.first = first;
  s.second = second;
  s.third = third;
  // A negative second part still ends the previous block but opens none.
  if (second < 0) return 0;
  return Vuk_Fprintf(file, "%s\n", k.key(first, second, third, 1)) >= 0 ? 1 : 0;
}

int Keyed_End(const Keyed_Kind& k, FILE* file) {
  if (!file) return 0;
  if (!Block_Open(k.state) || !k.state.block_file) return 1;
  const bool written = Write_Close_Line(k);
  Clear_Block(k.state);
  return written ? 1 : 0;
}

int Keyed_Copy(Key_Format key, FILE* in, FILE* out, int first, int second, int third) {
  if (!in || !out) return 0;
  std::rewind(in);
  const std::string open = std::string(key(first, second, third, 1)).substr(0, kKeyMax);
  const std::string close = std::string(key(first, second, third, 2)).substr(0, kKeyMax);
  bool inside = false;
  bool ok = true;
  char line[kLineSize];
  while (ok && std::fgets(line, sizeof line, in)) {
    const std::string& looked_for = inside ? close : open;
    // Only the key's first 20 characters count, compared as a prefix. Each hit toggles the state,
    // so several blocks under one key are all copied, without their key lines.
    if (std::strncmp(line, looked_for.c_str(), looked_for.size()) == 0) {
      inside = !inside;
      continue;
    }
    if (inside) ok = std::fputs(line, out) >= 0;
  }
  std::clearerr(in);
  return ok ? 1 : 0;
}

int Keyed_Append(FILE* target, FILE* file, const char* prefix) {
  if (!file || !target) return 0;
  std::rewind(file);
  char line[kLineSize];
  bool at_start = true;
  while (std::fgets(line, sizeof line, file)) {
    if (at_start && prefix) std::fputs(prefix, target);
    std::fputs(line, target);
    // A 250-character line arrives as pieces of 199 and 51; only the first gets the prefix.
    at_start = std::strchr(line, '\n') != nullptr;
  }
  return std::ferror(target) ? 0 : 1;
}

}  // namespace tarvextr_internal
