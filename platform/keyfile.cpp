/*
 * Keeps each open archive in memory as a list of entries and serves the calls through integer
 * handles. Opening decodes the whole file into entries; the entry calls then change that list and
 * mark the archive dirty, and Flush encodes the list and swaps the file in one rename. Reading and
 * writing go through a current entry, so VUKKeyFileSearch or VUKKeyFileNew has to come first. The
 * open archives, the next handle and the failure counters for tests share one state object, which
 * a registered reset clears.
 */
#include "platform/keyfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/choice_sheet.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

// Eight characters without a terminator, so sizeof kMagic is exactly the length written and
// compared.
constexpr char kMagic[8] = {'M', 'O', 'R', 'A', 'K', 'E', 'Y', '1'};

struct Entry {
  int32_t key = 0;
  std::string name;
  std::string bytes;
};

struct Archive {
  std::string path;  // program name
  std::vector<Entry> entries;
  // An index, not a pointer: it stays right when the list grows and its entries move in memory. -1
  // makes reading and writing fail.
  int current = -1;  // index of the current entry
  size_t read_at = 0, write_at = 0;
  bool dirty = false;
};

struct Keyfile_State {
  std::map<int, Archive> open;
  int next = 0;
  int fail_writes = 0;
  int fail_entry_writes = 0;
  // Drops open archives without writing them, even dirty ones, and starts the handles at 0 again.
  void Reset() { *this = Keyfile_State{}; }
};
Keyfile_State g_kf;
const int kKeyfileRegistered = Register_State_Reset([] { g_kf.Reset(); });

// The pointer holds until this handle is closed or the state is reset; opening other archives does
// not move map elements.
Archive* Find(int archive) {
  auto it = g_kf.open.find(archive);
  return it == g_kf.open.end() ? nullptr : &it->second;
}

// Key and name together identify an entry. VUKKeyFileNew, VUKKeyFileRename and VUKKeyFileArchive
// look here first to keep the pair unique; should a file hold a pair twice, the first one is
// found.
int Index_Of(const Archive& a, int key, const char* name) {
  if (!name) return -1;
  for (size_t i = 0; i < a.entries.size(); ++i)
    if (a.entries[i].key == key && a.entries[i].name == name) return static_cast<int>(i);
  return -1;
}

// Lowest byte first whatever the machine's own order: 1001 (0x3E9) becomes E9 03 00 00.
void Put_U32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads a u32 at `at` when four bytes remain.
bool Get_U32(const std::string& in, size_t* at, uint32_t* v) {
  // *at never passes the end, so the subtraction cannot wrap. Comparing the remainder avoids a sum
  // of position and length that could overflow on a corrupt length; Get_Bytes does the same.
  if (in.size() - *at < 4) return false;
  *v = 0;
  for (int i = 0; i < 4; ++i)
    *v |= static_cast<uint32_t>(static_cast<unsigned char>(in[*at + i])) << (8 * i);
  *at += 4;
  return true;
}

bool Get_Bytes(const std::string& in, size_t* at, uint32_t n, std::string* out) {
  if (in.size() - *at < n) return false;
  *out = in.substr(*at, n);
  *at += n;
  return true;
}

// The header takes 12 bytes and each entry 12 more besides its name and bytes: one entry "A" of 56
// bytes gives 12 + 12 + 1 + 56 = 81. The output depends on the entries and their order alone, so
// equal lists give equal files.
std::string Encode(const std::vector<Entry>& entries) {
  std::string out(kMagic, sizeof kMagic);
  Put_U32(out, static_cast<uint32_t>(entries.size()));
  for (const Entry& e : entries) {
    Put_U32(out, static_cast<uint32_t>(e.key));
    Put_U32(out, static_cast<uint32_t>(e.name.size()));
    out += e.name;
    Put_U32(out, static_cast<uint32_t>(e.bytes.size()));
    out += e.bytes;
  }
  return out;
}

// The entries of a whole archive; nothing for any other bytes. An empty
// file is an empty archive.
std::optional<std::vector<Entry>> Decode(const std::string& in) {
  std::vector<Entry> entries;
  if (in.empty()) return entries;
  if (in.size() < sizeof kMagic || in.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0)
    return std::nullopt;
  size_t at = sizeof kMagic;
  uint32_t count = 0;
  if (!Get_U32(in, &at, &count)) return std::nullopt;
  // The count is not used to reserve memory: a count too large for the file simply ends at the
  // first read that finds too few bytes.
  for (uint32_t i = 0; i < count; ++i) {
    Entry e;
    uint32_t key = 0, name_len = 0, size = 0;
    if (!Get_U32(in, &at, &key) || !Get_U32(in, &at, &name_len) ||
        !Get_Bytes(in, &at, name_len, &e.name) || !Get_U32(in, &at, &size) ||
        !Get_Bytes(in, &at, size, &e.bytes))
      return std::nullopt;
    e.key = static_cast<int32_t>(key);
    entries.push_back(std::move(e));
  }
  // Bytes left over after the last entry mean the file is not what Encode writes.
  if (at != in.size()) return std::nullopt;
  return entries;
}

// The whole file; nothing when it is missing (errno ENOENT) or unreadable.
std::optional<std::string> Read_File(const std::string& path) {
  FILE* f = Vuk_Fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string bytes;
  char buf[65536];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  // Asked before fclose, after which the stream may no longer be used.
  const bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) {
    // VUKKeyFileOpen takes ENOENT for a missing file; setting EIO keeps a failed read from passing
    // as an empty archive, which a later flush would write over the real one.
    errno = EIO;
    return std::nullopt;
  }
  return bytes;
}

// Writes bytes beside path and renames the copy over it when complete.
bool Replace_File(const std::string& path, const std::string& bytes) {
  const size_t name_at = Vuk_Name_Part(path);
  // Drops the separator before the name: "out/mora" gives "out", "/mora" gives "", opened as "/",
  // and a bare name gives ".". The temporary file has to lie in the same directory for the rename
  // to replace the target in one step.
  const std::string dir = name_at > 0 ? path.substr(0, name_at - 1) : ".";
  char temp[4096];
  FILE* f = Vuk_Open_Temp_File(dir.empty() ? "/" : dir.c_str(), ".keyfile", "wb", temp, sizeof temp);
  if (!f) return false;
  bool ok = g_kf.fail_writes == 0;
  if (g_kf.fail_writes > 0) --g_kf.fail_writes;
  ok = ok && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The call stands left of && ok so that it runs after an earlier failure too; otherwise the
  // stream would stay open. Buffered bytes may fail only here or in fclose, so both results count
  // before the rename.
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  ok = ok && std::rename(Vuk_Find_Path(temp).c_str(), Vuk_Find_Path(path).c_str()) == 0;
  if (!ok) Vuk_Remove(temp);
  return ok;
}

// dirty is cleared only after success, so closing after a failed flush tries the write once more.
int Flush(Archive& a) {
  if (!Replace_File(a.path, Encode(a.entries))) return -1;
  a.dirty = false;
  return 0;
}

// Reading and writing have separate positions: after writing 56 bytes into a new entry, the first
// read still starts at byte 0.
void Make_Current(Archive& a, int index) {
  a.current = index;
  a.read_at = 0;
  a.write_at = 0;
}

}  // namespace

int VUKKeyFileOpen(const char* path) {
  (void)kKeyfileRegistered;
  if (!path || !*path) return -1;
  Archive a;
  a.path = path;
  if (std::optional<std::string> bytes = Read_File(path)) {
    std::optional<std::vector<Entry>> entries = Decode(*bytes);
    if (!entries) return -1;
    a.entries = std::move(*entries);
  } else if (errno != ENOENT) {
    return -1;
  }
  // Handles count up and are not given out again after a close, so an old handle cannot reach a
  // newer archive.
  const int handle = g_kf.next++;
  g_kf.open.emplace(handle, std::move(a));
  return handle;
}

int VUKKeyFileClose(int archive) {
  Archive* a = Find(archive);
  if (!a) return -1;
  // The result is taken before the erase, which destroys the archive a points to.
  const int result = a->dirty ? Flush(*a) : 0;
  g_kf.open.erase(archive);
  return result;
}

int VUKKeyFileFlush(int archive) {
  Archive* a = Find(archive);
  return a ? Flush(*a) : -1;
}

int VUKKeyFileSearch(int archive, int key, const char* name) {
  Archive* a = Find(archive);
  if (!a) return -1;
  const int i = Index_Of(*a, key, name);
  if (i < 0) return -1;
  Make_Current(*a, i);
  return 0;
}

int VUKKeyFileNew(int archive, int key, const char* name) {
  Archive* a = Find(archive);
  // At most 63 bytes, so that the name and its terminator fit a name buffer.
  if (!a || !name || std::strlen(name) >= static_cast<size_t>(VUK_KEYFILE_NAME_SIZE) ||
      Index_Of(*a, key, name) >= 0)
    return -1;
  a->entries.push_back(Entry{key, name, ""});
  Make_Current(*a, static_cast<int>(a->entries.size()) - 1);
  a->dirty = true;
  return 0;
}

int VUKKeyFileRead(int archive, void* buffer, int size) {
  Archive* a = Find(archive);
  if (!a || a->current < 0 || !buffer || size < 0) return -1;
  const std::string& bytes = a->entries[static_cast<size_t>(a->current)].bytes;
  // A short read is no error: a 56-byte entry read with size 200 gives 56, and the next read gives
  // 0.
  const size_t n = std::min(static_cast<size_t>(size), bytes.size() - std::min(a->read_at, bytes.size()));
  std::memcpy(buffer, bytes.data() + a->read_at, n);
  a->read_at += n;
  return static_cast<int>(n);
}

int VUKKeyFileWrite(int archive, const void* buffer, int size) {
  Archive* a = Find(archive);
  if (!a || a->current < 0 || !buffer || size < 0) return -1;
  // The simulated failure leaves the bytes, the write position and dirty untouched.
  if (g_kf.fail_entry_writes > 0) {
    --g_kf.fail_entry_writes;
    return 0;
  }
  std::string& bytes = a->entries[static_cast<size_t>(a->current)].bytes;
  // The entry grows but is not cut: writing 3 bytes at the start of a 56-byte entry leaves its
  // size at 56.
  if (bytes.size() < a->write_at + static_cast<size_t>(size))
    bytes.resize(a->write_at + static_cast<size_t>(size));
  std::memcpy(bytes.data() + a->write_at, buffer, static_cast<size_t>(size));
  a->write_at += static_cast<size_t>(size);
  a->dirty = true;
  return size;
}

int VUKKeyFileDelete(int archive, int key, const char* name) {
  Archive* a = Find(archive);
  if (!a) return -1;
  const int i = Index_Of(*a, key, name);
  if (i < 0) return -1;
  a->entries.erase(a->entries.begin() + i);
  // Entries behind the erased one move down by one, and the index follows: with current 2,
  // deleting entry 0 gives 1, while deleting entry 2 leaves no current entry.
  if (a->current == i) a->current = -1;
  else if (a->current > i) --a->current;
  a->dirty = true;
  return 0;
}

int VUKKeyFileRename(int archive, int key, const char* old_name, const char* new_name) {
  Archive* a = Find(archive);
  if (!a || !new_name || std::strlen(new_name) >= static_cast<size_t>(VUK_KEYFILE_NAME_SIZE))
    return -1;
  const int i = Index_Of(*a, key, old_name);
  // Renaming an entry to the name it already has fails as well, since the new name is then found.
  if (i < 0 || Index_Of(*a, key, new_name) >= 0) return -1;
  a->entries[static_cast<size_t>(i)].name = new_name;
  a->dirty = true;
  return 0;
}

int VUKKeyFileArchive(int archive, int key, const char* name, const char* path) {
  Archive* a = Find(archive);
  if (!a || !name || !path || std::strlen(name) >= static_cast<size_t>(VUK_KEYFILE_NAME_SIZE))
    return -1;
  // Read before the entry list is touched, so an unreadable file changes nothing.
  std::optional<std::string> bytes = Read_File(path);
  if (!bytes) return -1;
  const int i = Index_Of(*a, key, name);
  if (i >= 0) a->entries[static_cast<size_t>(i)].bytes = std::move(*bytes);
  else a->entries.push_back(Entry{key, name, std::move(*bytes)});
  a->dirty = true;
  return 0;
}

int VUKKeyFileExtract(int archive, int key, const char* name, const char* path) {
  Archive* a = Find(archive);
  if (!a || !path) return -1;
  const int i = Index_Of(*a, key, name);
  if (i < 0) return -1;
  // Goes through the same replacement as a flush, so a failure set by VUKKeyFile_Fail_Next_Writes
  // can strike here too.
  return Replace_File(path, a->entries[static_cast<size_t>(i)].bytes) ? 0 : -1;
}

void VUKKeyFile_Fail_Next_Writes(int n) { g_kf.fail_writes = n; }
void VUKKeyFile_Fail_Next_Entry_Writes(int n) { g_kf.fail_entry_writes = n; }

int Edit_CopyAction_of_PS(int archive, int key, char* name, const char* title) {
  if (!name) return 0;
  // Shown without an archive as well: the list is then empty and the title, unless given, reads
  // "kein Archiv".
  internal::Choice_Sheet sheet{kCopyActionTitle,
                               title && *title ? title : (Find(archive) ? "Archiv" : "kein Archiv"),
                               "Einträge",
                               COPYACTION_LIST_ID,
                               {},
                               "Name",
                               COPYACTION_NAME_ID,
                               VUK_KEYFILE_NAME_SIZE - 1,
                               {{COPYACTION_CANCEL_ID, "abbrechen", nullptr, nullptr, 14},
                                {COPYACTION_LOAD_ID, "laden", nullptr, nullptr, 170},
                                {COPYACTION_STORE_ID, "speichern", nullptr, nullptr, -100}},
                               COPYACTION_CANCEL_ID};
  if (Archive* a = Find(archive))
    for (const Entry& e : a->entries)
      if (e.key == key) sheet.names.push_back(e.name);
  // Looks at no more than 63 bytes of the caller's buffer, even if no terminator stands there.
  std::string field(name, strnlen(name, VUK_KEYFILE_NAME_SIZE - 1));
  const int id = internal::Run_Choice_Sheet(sheet, &field);
  // Any other id leaves the caller's name unchanged.
  if (id != COPYACTION_STORE_ID && id != COPYACTION_LOAD_ID) return 0;
  std::memcpy(name, field.c_str(), field.size() + 1);
  return id;
}
