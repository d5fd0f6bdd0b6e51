/*
 * Gives each fuzz input a private scratch directory, serves its bytes as files and aborts the
 * process when something read does not survive being written and read again. A scope object makes
 * the directory on first use and resets the program's state before and after the input. The
 * round-trip checks run over temporary streams and compare successive writings with each other,
 * not with the input, which may be laid out differently. The object-stream check does the same for
 * a few objects under one chosen form, then deletes them.
 */
#include "fuzz/support/fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>
#include <sstream>
#include <string>
#include <set>
#include <filesystem>
#include <system_error>

#include "classlib/hashbase.h"
#include "classlib/idtables.h"
#include "classlib/objstream.h"
#include "classlib/sessions.h"
#include "platform/vukstate.h"

namespace mora_fuzz {
namespace {

namespace fs = std::filesystem;

// The first call does all the setup; later calls only return the stored path. The exit handler can
// therefore call it again to learn what to remove.
const std::string& Sandbox() {
  // Never destroyed: the exit handler that removes the sandbox runs after
  // the destructors of statics made before it was registered.
  static const std::string& dir = *new std::string([] {
    std::string base = (fs::temp_directory_path() / "mora-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so base holds the real directory name only after this
    // call.
    if (!::mkdtemp(base.data())) std::abort();
    const std::string root = base;
    for (const char* sub : {"data", "exec", "temp", "zavi", "outbox", "snapshots", "tmp"})
      fs::create_directories(root + "/" + sub);
    ::setenv("DATA", (root + "/data").c_str(), 1);
    ::setenv("EXEC", (root + "/exec").c_str(), 1);
    ::setenv("TEMP", (root + "/temp").c_str(), 1);
    ::setenv("ZAVI", (root + "/zavi").c_str(), 1);
    ::setenv("VUK_OUTBOX", (root + "/outbox").c_str(), 1);
    ::setenv("VUK_SNAPSHOT_DIR", (root + "/snapshots").c_str(), 1);
    ::setenv("TMPDIR", (root + "/tmp").c_str(), 1);
    ::unsetenv("VUK_TRANSCRIPT");
    ::unsetenv("VUK_SCRIPT");
    VUK_Set_Test_Mode(true);
    // The whole sandbox goes with the process.
    std::atexit([] {
      // The error_code overload keeps a failed removal from throwing, which would terminate the
      // process inside an exit handler.
      std::error_code ec;
      fs::remove_all(Sandbox(), ec);
    });
    return root;
  }());
  return dir;
}

// Empties the sandbox's folders and removes anything else an input made.
void Clean_Sandbox() {
  std::error_code ec;
  for (const auto& top : fs::directory_iterator(Sandbox(), ec)) {
    // is_directory follows symbolic links, so a link to a directory needs its own test: the link
    // itself is removed and its target is not emptied. Real folders stay, because Sandbox makes
    // them once and the environment keeps pointing at them.
    if (top.is_directory(ec) && !top.is_symlink(ec)) {
      for (const auto& entry : fs::directory_iterator(top.path(), ec)) fs::remove_all(entry.path(), ec);
    } else {
      fs::remove(top.path(), ec);
    }
  }
}

}  // namespace

Input_Scope::Input_Scope() {
  // Runs before the reset, so the environment already points into the sandbox when state is first
  // put back.
  Sandbox();
  Reset_All_State();
}

Input_Scope::~Input_Scope() {
  // The reset comes before the cleaning, so anything it might leave in the folders is removed too.
  Reset_All_State();
  Clean_Sandbox();
}

std::string Sandbox_Path(std::string_view name) { return Sandbox() + "/" + std::string(name); }

FILE* Bytes_Stream(std::string_view bytes) {
  FILE* f = std::tmpfile();
  if (!f) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  // Moves to the start and also allows the switch from writing to reading on the same stream.
  std::rewind(f);
  return f;
}

FILE* Bytes_Stream(const uint8_t* data, size_t size) {
  return Bytes_Stream(std::string_view(reinterpret_cast<const char*>(data), size));
}

std::string Written(const char* what, const std::function<bool(FILE*)>& write) {
  FILE* f = std::tmpfile();
  if (!f || !write(f)) {
    std::fprintf(stderr, "%s: what was read cannot be written\n", what);
    std::abort();
  }
  std::string bytes;
  std::rewind(f);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  std::fclose(f);
  return bytes;
}

// Each read replaces what the caller holds, and the second writing shows what that read stored.
// Afterwards the caller is left with the result of the second read, not the first.
void Check_Rewrite(const char* what, const std::function<bool(FILE*)>& read,
                   const std::function<bool(FILE*)>& write) {
  const std::string first = Written(what, write);
  FILE* again = Bytes_Stream(first);
  const bool read_again = read(again);
  std::fclose(again);
  if (!read_again) {
    std::fprintf(stderr, "%s: what was written does not read:\n%s\n", what, first.c_str());
    std::abort();
  }
  if (Written(what, write) != first) {
    std::fprintf(stderr, "%s: writing what was read changes the bytes:\n%s\n", what, first.c_str());
    std::abort();
  }
}

bool Check_Input_Rewrite(const char* what, const uint8_t* data, size_t size,
                         const std::function<bool(FILE*)>& read,
                         const std::function<bool(FILE*)>& write) {
  FILE* in = Bytes_Stream(data, size);
  const bool read_input = read(in);
  std::fclose(in);
  // An input the reader refuses is no failure; there is just nothing to compare.
  if (read_input) Check_Rewrite(what, read, write);
  return read_input;
}

void Check_Cuts_Refused(const char* what, const uint8_t* data, size_t size,
                        const std::function<bool(FILE*)>& read,
                        const std::function<bool(FILE*)>& write, size_t from, size_t limit) {
  const std::string whole = Written(what, write);
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  // The starts of the words in [from, limit): a cut there drops at least one.
  std::vector<size_t> starts;
  // With "ab cd" and the default range the starts are 0 and 3; a cut at 3 leaves "ab ". The test
  // for i == 0 comes first so that whole[i - 1] never reaches before the text.
  for (size_t i = from; i < std::min(limit, whole.size()); ++i)
    if (!blank(whole[i]) && (i == 0 || blank(whole[i - 1]))) starts.push_back(i);
  if (starts.empty()) return;
  uint32_t hash = 2166136261u;
  // Depends on the input bytes alone, so a failing input picks the same cut when it is run again.
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  // With a single start both cuts are the same and it is tried twice. Each read may change the
  // caller's record, but the cuts come from the writing saved above.
  for (const size_t cut : {starts.back(), starts[hash % starts.size()]}) {
    FILE* f = Bytes_Stream(std::string_view(whole).substr(0, cut));
    const bool read_cut = read(f);
    std::fclose(f);
    if (read_cut) {
      std::fprintf(stderr, "%s: cut after %zu of %zu bytes, it still reads:\n%s\n", what, cut, whole.size(),
                   whole.substr(0, cut).c_str());
      std::abort();
    }
  }
}

bool Write_File(const std::string& path, std::string_view bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so the file is closed even after a short write. Its result counts because
  // buffered bytes may only fail when flushed.
  return std::fclose(f) == 0 && ok;
}

std::string Read_File(const std::string& path) {
  std::string out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return out;
}

uint8_t Byte_Cutter::Byte() {
  if (size_ == 0) return 0;
  --size_;
  return *data_++;
}

// One byte decides, so a count above 256 reaches only the choices 0 to 255. Count 0 takes no byte.
unsigned Byte_Cutter::Choice(unsigned count) { return count == 0 ? 0 : Byte() % count; }

int32_t Byte_Cutter::Int() {
  uint32_t v = 0;
  // The first byte is the highest: 0, 0, 1, 2 gives 258. Missing bytes count as 0 at the low end,
  // so a lone 1 gives 16777216.
  for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
  return static_cast<int32_t>(v);
}

double Byte_Cutter::Double() {
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8 | Byte();
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

std::string Byte_Cutter::Text(size_t max) {
  size_t n = Byte();
  // Brings the length byte into 0 to max: with max 32, a byte of 40 gives 40 % 33 = 7. A larger
  // max needs no reduction, as a byte ends at 255.
  if (max < 256) n %= max + 1;
  std::string out;
  while (out.size() < n && size_ > 0) out += static_cast<char>(Byte());
  return out;
}

std::string Byte_Cutter::Rest() {
  std::string out(reinterpret_cast<const char*>(data_), size_);
  data_ += size_;
  size_ = 0;
  return out;
}

namespace {

// Limits the second read as well as the first, so a correct rewriting is never cut off by it.
constexpr int kMaxObjects = 4;

struct Form {
  bool binary;
  bool shared;
};

std::vector<Thing*> Objects_Read(const Form& form, const std::string& bytes) {
  std::vector<Thing*> objects;
  ObjectReadSession session;
  Session_Activation<ObjectReadSession> active(activeReadSession, form.shared ? &session : nullptr);
  if (form.binary) {
    // The flag is global and may still be false from an earlier failure, which would keep the loop
    // from starting.
    binaryStreamOk = true;
    std::stringbuf in(bytes);
    while (objects.size() < kMaxObjects && binaryStreamOk) {
      Thing* t = readSharedBin(in);
      // A null object ends the reading without an error; those read before it are kept and
      // checked.
      if (!t) break;
      objects.push_back(t);
    }
  } else {
    std::istringstream in(bytes);
    while (objects.size() < kMaxObjects && in.good()) {
      Thing* t = readSharedText(in);
      if (!t) break;
      objects.push_back(t);
    }
  }
  return objects;
}

std::string Objects_Write(const Form& form, const std::vector<Thing*>& objects) {
  ObjectWriteSession session;
  Session_Activation<ObjectWriteSession> active(activeWriteSession, form.shared ? &session : nullptr);
  if (form.binary) {
    binaryStreamOk = true;
    std::stringbuf out;
    for (Thing* t : objects) writeSharedBin(out, t);
    // Only the binary form has this flag to test; a fault in the text form shows up later, when
    // the writings are compared.
    if (!binaryStreamOk) {
      std::fprintf(stderr, "object streams: what was read cannot be written\n");
      std::abort();
    }
    return out.str();
  }
  std::ostringstream out;
  for (Thing* t : objects) writeSharedText(out, t);
  return out.str();
}

// The object and, for the object-identity tables (whose pairs never own
// their objects), every object they hold.
void Objects_Collect(Thing* t, std::set<Thing*>& all) {
  // Stops at an object already collected, which also ends the recursion when tables hold each
  // other.
  if (!t || !all.insert(t).second) return;
  const ClassDesc* c = t->classDesc();
  // Compares the exact class, so a class derived from either table is collected but not searched.
  if (c != &ObjIDThingHash::staticClassDesc && c != &ThingObjIDHash::staticClassDesc) return;
  static_cast<HashBase*>(t)->forEach(
      [](CltnElem e, void* all) {
        Objects_Collect(static_cast<ObjIDThingPair*>(e)->object, *static_cast<std::set<Thing*>*>(all));
        return true;
      },
      &all);
}

void Objects_Delete(const std::vector<Thing*>& objects) {
  // A shared object appears once per reference to it.
  std::set<Thing*> all;
  for (Thing* t : objects) Objects_Collect(t, all);
  // Deleting starts only after everything is collected, since collecting walks through tables that
  // would be gone by then.
  for (Thing* t : all) delete t;
}

// Repeated lines are kept, so "a a b" and "a b b", one letter a line, still differ. A missing last
// line feed makes no difference.
std::vector<std::string> Sorted_Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace

bool Same_Up_To_Hash_Order(const std::string& a, const std::string& b, const std::vector<const Thing*>& objects) {
  if (a == b) return true;
  std::set<Thing*> all;
  for (const Thing* t : objects) Objects_Collect(const_cast<Thing*>(t), all);
  // Looks at held objects too, so a hash table inside an identity table also allows another order.
  const bool hash = std::any_of(all.begin(), all.end(),
                                [](const Thing* t) { return t->isKindOf(&HashBase::staticClassDesc); });
  return hash && Sorted_Lines(a) == Sorted_Lines(b);
}

void Check_Object_Streams(const uint8_t* data, size_t size) {
  if (size == 0) return;
  // A first byte of 3 means binary and shared, 0 means plain text. All four passes below use this
  // one form.
  const Form form{(data[0] & 1) != 0, (data[0] & 2) != 0};
  const std::vector<Thing*> first = Objects_Read(form, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  const std::string written = Objects_Write(form, first);
  const std::vector<Thing*> again = Objects_Read(form, written);
  const std::string rewritten = Objects_Write(form, again);
  // The binary form keeps a hash table's slots; the text form only its elements.
  const bool same = form.binary ? rewritten == written
                                : Same_Up_To_Hash_Order(written, rewritten, {again.begin(), again.end()});
  // The counts are compared as well, so an object lost on the second read is reported even if the
  // texts agree.
  if (again.size() != first.size() || !same) {
    std::fprintf(stderr, "object streams: %zu objects read, %zu read back; written:\n%s\nrewritten:\n%s\n",
                 first.size(), again.size(), written.c_str(), rewritten.c_str());
    std::abort();
  }
  // Each list is deleted by itself, because repeats are recognised only within one call.
  Objects_Delete(first);
  Objects_Delete(again);
}

}  // namespace mora_fuzz
