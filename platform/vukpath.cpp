#include "platform/vukpath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/cp850.h"
#include "platform/vukstate.h"

namespace {

struct Fault_State {
  Vuk_File_Fault fault;
  void Reset() { fault = Vuk_File_Fault{}; }
};
Fault_State g_fault;
const int kVukpathRegistered = Register_State_Reset([] { g_fault.Reset(); });

bool Fault_On(const std::string& native) {
  (void)kVukpathRegistered;
  return !g_fault.fault.part.empty() && native.find(g_fault.fault.part) != std::string::npos;
}

// A rename onto a file the fault names fails.
int Checked_Rename(const std::string& from, const std::string& to) {
  if (g_fault.fault.rename && Fault_On(to)) {
    errno = g_fault.fault.error;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

// The stream of a file under a fault: its descriptor and the bytes left.
struct Faulty_File {
  int fd;
  long left;
  int error;
};

ssize_t Faulty_Read(void* c, char* buf, size_t size) { return ::read(static_cast<Faulty_File*>(c)->fd, buf, size); }

// Fewer bytes than asked, 0 at the fault: the stream takes it as an error.
ssize_t Faulty_Write(void* c, const char* buf, size_t size) {
  auto* s = static_cast<Faulty_File*>(c);
  size_t n = size;
  if (static_cast<long>(n) > s->left) n = static_cast<size_t>(s->left > 0 ? s->left : 0);
  if (n == 0 && size > 0) {
    errno = s->error;
    return 0;
  }
  const ssize_t w = ::write(s->fd, buf, n);
  if (w <= 0) return 0;
  s->left -= w;
  // The stream takes a short write as the error; its reason is the fault's.
  if (static_cast<size_t>(w) < size) errno = s->error;
  return w;
}

int Faulty_Seek(void* c, off64_t* offset, int whence) {
  const off_t r = ::lseek(static_cast<Faulty_File*>(c)->fd, *offset, whence);
  if (r < 0) return -1;
  *offset = r;
  return 0;
}

int Faulty_Close(void* c) {
  auto* s = static_cast<Faulty_File*>(c);
  const int r = ::close(s->fd);
  delete s;
  return r;
}

bool Entry_Exists(const std::string& native) {
  struct stat st;
  return ::lstat(native.c_str(), &st) == 0;
}

std::string Join_Native(const std::string& dir, std::string_view part) {
  if (dir.empty()) return std::string(part);
  std::string out = dir;
  if (out.back() != '/') out += '/';
  out.append(part);
  return out;
}

// A name as code points with the case of ASCII and Latin-1 letters folded,
// the letters code page 850 holds. Bytes that are not UTF-8 keep a value of
// their own so that they never equal a letter.
std::u32string Fold_Name(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0x110000 + c;
    size_t len = 1;
    if (c >= 0xC0 && c < 0xE0 && i + 1 < utf8.size() &&
        (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
      cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
      len = 2;
    } else if (c >= 0xE0 && c < 0xF0 && i + 2 < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80 &&
               (static_cast<unsigned char>(utf8[i + 2]) & 0xC0) == 0x80) {
      cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6) |
           (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
      len = 3;
    } else if (c < 0x80) {
      cp = c;
    }
    if (cp >= U'A' && cp <= U'Z') cp += 0x20;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) cp += 0x20;
    out += cp;
    i += len;
  }
  return out;
}

// The entry of dir equal to part but for case; empty when there is none.
std::string Match_In_Dir(const std::string& dir, std::string_view part) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  const std::u32string key = Fold_Name(part);
  std::string best;
  while (const dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    if (Fold_Name(name) != key) continue;
    if (best.empty() || name < best) best = name;
  }
  ::closedir(d);
  return best;
}

// Walks the native path part by part; a part that does not exist exactly is
// replaced by its case-insensitive match, and the rest stays as given once a
// part has no match.
std::string Resolve_Native(const std::string& native) {
  if (native.empty() || Entry_Exists(native)) return native;
  std::string out = native[0] == '/' ? "/" : "";
  bool resolving = true;
  size_t pos = 0;
  while (pos <= native.size()) {
    size_t end = native.find('/', pos);
    if (end == std::string::npos) end = native.size();
    std::string_view part(native.data() + pos, end - pos);
    pos = end + 1;
    if (part.empty()) continue;
    std::string candidate = Join_Native(out, part);
    if (!resolving || part == "." || part == ".." || Entry_Exists(candidate)) {
      out = candidate;
      continue;
    }
    std::string match = Match_In_Dir(out, part);
    if (match.empty()) {
      out = candidate;
      resolving = false;
    } else {
      out = Join_Native(out, match);
    }
  }
  return out;
}

// An fopen mode without "t", with close-on-exec; empty for a bad mode.
std::string Native_Mode(const char* mode) {
  if (!mode || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) return {};
  std::string m;
  for (const char* p = mode; *p; ++p)
    if (*p != 't') m += *p;
  return m + "e";
}

// The stream of the descriptor, which it takes over; null with the
// descriptor closed and errno kept when there is none.
FILE* Vukpath_Stream_Of(int fd, const char* mode) {
  FILE* f = ::fdopen(fd, mode);
  if (!f) {
    const int err = errno;
    ::close(fd);
    errno = err;
  }
  return f;
}

// Opens a file to be written without following a symbolic link under its
// name: in a shared folder a planted link would have the program truncate or
// extend the file it points to. m is a mode of Native_Mode.
FILE* Open_Written(const std::string& native, std::string m) {
  const bool both = m.find('+') != std::string::npos;
  int flags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | (both ? O_RDWR : m[0] == 'r' ? O_RDONLY : O_WRONLY);
  if (m[0] == 'w') flags |= O_CREAT | O_TRUNC;
  if (m[0] == 'a') flags |= O_CREAT | O_APPEND;
  const int fd = ::open(native.c_str(), flags, 0666);
  if (fd < 0) return nullptr;
  m.pop_back();  // the descriptor is already close-on-exec
  return Vukpath_Stream_Of(fd, m.c_str());
}

// Renames without replacing an existing target. Falls back to a test before
// the rename where the file system cannot refuse by itself.
int Rename_No_Replace(const std::string& from, const std::string& to) {
  if (g_fault.fault.rename && Fault_On(to)) {
    errno = g_fault.fault.error;
    return -1;
  }
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (Entry_Exists(to)) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

bool Write_Fully(int fd, const char* data, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, data, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// Copies every byte of in to out; false on a read or write error. A fault
// on the target lets only its bytes through.
bool Copy_Bytes(int in, int out, bool fault) {
  char buf[65536];
  long left = fault ? g_fault.fault.bytes : -1;
  for (;;) {
    ssize_t r = ::read(in, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (r == 0) return true;
    if (left >= 0 && r > left) {
      Write_Fully(out, buf, static_cast<size_t>(left));
      errno = g_fault.fault.error;
      return false;
    }
    if (left >= 0) left -= r;
    if (!Write_Fully(out, buf, static_cast<size_t>(r))) return false;
  }
}

// Creates the temporary file; returns its descriptor and program name, or -1.
int Create_Temp(const char* dir, const char* prefix, size_t size, std::string& program_name,
                std::string& native) {
  if (!dir || !*dir) {
    errno = EINVAL;
    return -1;
  }
  native = Join_Native(Vuk_Find_Path(dir), Vuk_Native_Path(prefix ? prefix : "") + "XXXXXX");
  int fd = ::mkostemp(native.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  program_name = Vuk_Program_Name(native);
  if (program_name.size() >= size) {
    ::close(fd);
    ::unlink(native.c_str());
    errno = ENAMETOOLONG;
    return -1;
  }
  return fd;
}

bool Wild_Match(const std::u32string& pat, const std::u32string& name) {
  size_t p = 0, n = 0, star = std::u32string::npos, mark = 0;
  while (n < name.size()) {
    if (p < pat.size() && (pat[p] == U'?' || pat[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pat.size() && pat[p] == U'*') {
      star = p++;
      mark = n;
    } else if (star != std::u32string::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == U'*') ++p;
  return p == pat.size();
}

}  // namespace

std::string Vuk_Native_Path(std::string_view name) {
  std::string out = Cp850_To_Utf8(name);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string Vuk_Find_Path(std::string_view name) { return Resolve_Native(Vuk_Native_Path(name)); }

std::string Vuk_Program_Name(std::string_view native) { return Utf8_To_Cp850(native); }

std::string Vuk_Join_Path(std::string_view dir, std::string_view name) {
  std::string out(dir);
  if (!out.empty() && out.back() != '/' && out.back() != '\\') out += '/';
  out.append(name);
  return out;
}

size_t Vuk_Name_Part(std::string_view name) {
  size_t sep = name.find_last_of("\\/");
  return sep == std::string_view::npos ? 0 : sep + 1;
}

FILE* Vuk_Fopen(const char* name, const char* mode) {
  std::string m = Native_Mode(mode);
  if (!name || m.empty()) {
    errno = EINVAL;
    return nullptr;
  }
  const std::string native = Vuk_Find_Path(name);
  if (m[0] == 'r' && m.find('+') == std::string::npos) return std::fopen(native.c_str(), m.c_str());
  return Vuk_Fault_Stream(Open_Written(native, m), native);
}

int Vuk_File_Exists(const char* name) {
  if (!name) return 0;
  return ::access(Vuk_Find_Path(name).c_str(), F_OK) == 0 ? 1 : 0;
}

int Vuk_Remove(const char* name) {
  if (!name) {
    errno = EINVAL;
    return -1;
  }
  return ::unlink(Vuk_Find_Path(name).c_str()) == 0 ? 0 : -1;
}

int Vuk_Rename(const char* from, const char* to) {
  if (!from || !to) {
    errno = EINVAL;
    return -1;
  }
  std::string src = Vuk_Find_Path(from);
  std::string dst = Vuk_Find_Path(to);
  // Only the case of the name changes: the target found is the source itself.
  if (dst == src) return ::rename(src.c_str(), Vuk_Native_Path(to).c_str());
  return Rename_No_Replace(src, dst);
}

int Vuk_Replace_File(const char* from, const char* to) {
  if (!from || !to) {
    errno = EINVAL;
    return -1;
  }
  return Checked_Rename(Vuk_Find_Path(from), Vuk_Find_Path(to));
}

int Vuk_Copy_File(const char* from, const char* to, bool keep_existing) {
  if (!from || !to) {
    errno = EINVAL;
    return -1;
  }
  const std::string src = Vuk_Find_Path(from);
  const std::string dst = Vuk_Find_Path(to);
  if (keep_existing && Entry_Exists(dst)) {
    errno = EEXIST;
    return -1;
  }
  // Without waiting for a writer: a FIFO is refused below, not waited on.
  int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return -1;
  struct stat st;
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    errno = EISDIR;
    return -1;
  }
  size_t slash = dst.rfind('/');
  std::string tmp = slash == std::string::npos
                        ? "." + dst + ".XXXXXX"
                        : dst.substr(0, slash + 1) + "." + dst.substr(slash + 1) + ".XXXXXX";
  int out = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (out < 0) {
    int err = errno;
    ::close(in);
    errno = err;
    return -1;
  }
  bool ok = Copy_Bytes(in, out, Fault_On(dst));
  int err = errno;
  ::close(in);
  if (ok && ::fchmod(out, st.st_mode & 07777) != 0) ok = false, err = errno;
  if (ok && ::fsync(out) != 0) ok = false, err = errno;
  if (::close(out) != 0 && ok) ok = false, err = errno;
  if (ok) {
    int r = keep_existing ? Rename_No_Replace(tmp, dst) : Checked_Rename(tmp, dst);
    if (r != 0) ok = false, err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    errno = err;
    return -1;
  }
  return 0;
}

namespace {

// FNV-1a over the file's bytes from its start: a change of the bytes that
// keeps size and time (a copy that keeps the time) is seen all the same.
bool Vukpath_Checksum(int fd, unsigned long long* sum) {
  unsigned long long h = 14695981039346656037ull;
  char buffer[65536];
  off_t at = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    for (ssize_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
    at += n;
  }
  *sum = h;
  return true;
}

Vuk_File_Id Vukpath_Id_Of_Stat(const struct stat& st) {
  Vuk_File_Id id;
  id.exists = true;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.size = st.st_size;
  id.mtime_sec = st.st_mtim.tv_sec;
  id.mtime_nsec = st.st_mtim.tv_nsec;
  return id;
}

// What stands under the Linux path now.
Vuk_File_Id Vukpath_Id_At_Native(const std::string& native) {
  struct stat st;
  if (::lstat(native.c_str(), &st) != 0) return {};
  Vuk_File_Id id = Vukpath_Id_Of_Stat(st);
  if (!S_ISREG(st.st_mode)) return id;
  // Without waiting for anything; a file that cannot be read has no sum
  // that could match one read before.
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    id.sum = ~0ull;
    return id;
  }
  const Vuk_File_Id open_id = Vuk_File_Id_Of(fd);
  ::close(fd);
  return open_id.exists ? open_id : id;
}

}  // namespace

Vuk_File_Id Vuk_File_Id_Of(int fd) {
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) return {};
  Vuk_File_Id id = Vukpath_Id_Of_Stat(st);
  if (S_ISREG(st.st_mode) && !Vukpath_Checksum(fd, &id.sum)) id.sum = ~0ull;
  return id;
}

Vuk_File_Id Vuk_File_Id_At(const char* name) { return name ? Vukpath_Id_At_Native(Vuk_Find_Path(name)) : Vuk_File_Id{}; }

bool Vuk_Same_File_Id(const Vuk_File_Id& a, const Vuk_File_Id& b) {
  if (!a.exists || !b.exists) return a.exists == b.exists;
  return a.dev == b.dev && a.ino == b.ino && a.size == b.size && a.mtime_sec == b.mtime_sec &&
         a.mtime_nsec == b.mtime_nsec && a.sum == b.sum;
}

namespace {

// Renames the written file into place as `expected` allows (null: over
// whatever stands there): 1 placed, 0 failed (errno set), or
// kVukWriteRefused for a file under the name that the writer did not expect.
int Place_Written(const std::string& temp, const std::string& target, const Vuk_File_Id* expected) {
  if (!expected) return Checked_Rename(temp, target) == 0 ? 1 : 0;
  struct stat st;
  if (::lstat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) return 0;
    // Nothing there: a file that appears before the rename is never replaced.
    if (Rename_No_Replace(temp, target) == 0) return 1;
    return errno == EEXIST ? kVukWriteRefused : 0;
  }
  // Another file, or the expected one changed in place since it was read.
  if (!Vuk_Same_File_Id(*expected, Vukpath_Id_At_Native(target))) {
    errno = EEXIST;
    return kVukWriteRefused;
  }
  return Checked_Rename(temp, target) == 0 ? 1 : 0;
}

}  // namespace

int Vuk_Write_File_Expecting(const char* name, int (*writer)(FILE* f, void* data), void* data,
                             Vuk_File_Id* expected) {
  if (!name || !*name || !writer) return 0;
  const std::string target = Vuk_Find_Path(name);
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  std::string temp = Join_Native(dir, "." + target.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX");
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return 0;
  // mkstemp makes the file private; the document keeps its own permissions.
  struct stat st;
  mode_t mode = 0;
  if (::stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  // The stream writes through its own descriptor, so that fsync reaches
  // the file under a test's fault stream too.
  const int sync_fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  FILE* f = sync_fd >= 0 && ::fchmod(fd, mode) == 0 ? ::fdopen(fd, "w") : nullptr;
  if (!f) {
    ::close(fd);
    if (sync_fd >= 0) ::close(sync_fd);
    ::unlink(temp.c_str());
    return 0;
  }
  f = Vuk_Fault_Stream(f, target);
  bool ok = f && writer(f, data) != 0 && !std::ferror(f);
  ok = f && std::fflush(f) == 0 && ok;
  ok = ok && ::fsync(sync_fd) == 0;
  ok = (!f || std::fclose(f) == 0) && ok;
  const Vuk_File_Id written = Vuk_File_Id_Of(sync_fd);
  ::close(sync_fd);
  const int placed = ok ? Place_Written(temp, target, expected) : 0;
  if (placed != 1) {
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    return placed;
  }
  if (expected) *expected = written;
  // The rename itself reaches the disk with the directory.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return 1;
}

int Vuk_Write_File(const char* name, int (*writer)(FILE* f, void* data), void* data) {
  return Vuk_Write_File_Expecting(name, writer, data, nullptr);
}

namespace {

// The names in the pattern's directory that match its name part and whose
// kind (st_mode) `want` accepts.
std::vector<std::string> Find_Entries(std::string_view pattern, bool (*want)(mode_t)) {
  std::vector<std::string> found;
  const std::string native = Vuk_Native_Path(pattern);
  size_t slash = native.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
  std::string name_pat = slash == std::string::npos ? native : native.substr(slash + 1);
  if (name_pat.empty()) return found;
  dir = Resolve_Native(dir);

  const std::u32string pat = Fold_Name(name_pat);
  const bool any_ext = pat.size() >= 2 && pat.compare(pat.size() - 2, 2, U".*") == 0;
  const std::u32string pat_no_ext = any_ext ? pat.substr(0, pat.size() - 2) : pat;

  DIR* d = ::opendir(dir.c_str());
  if (!d) return found;
  while (const dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    std::u32string key = Fold_Name(name);
    if (!Wild_Match(pat, key) && !(any_ext && Wild_Match(pat_no_ext, key))) continue;
    struct stat st;
    if (::stat(Join_Native(dir, name).c_str(), &st) != 0 || !want(st.st_mode)) continue;
    found.push_back(Vuk_Program_Name(name));
  }
  ::closedir(d);
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

bool Vuk_Same_Name(std::string_view a, std::string_view b) {
  return Fold_Name(Vuk_Native_Path(a)) == Fold_Name(Vuk_Native_Path(b));
}

std::vector<std::string> Vuk_Find_Files(std::string_view pattern) {
  return Find_Entries(pattern, [](mode_t m) { return S_ISREG(m); });
}

std::vector<std::string> Vuk_Find_Directories(std::string_view pattern) {
  return Find_Entries(pattern, [](mode_t m) { return S_ISDIR(m); });
}

char* Vuk_Make_Temp_File(const char* dir, const char* prefix, char* name_out, size_t size) {
  if (!name_out) return nullptr;
  std::string name, native;
  int fd = Create_Temp(dir, prefix, size, name, native);
  if (fd < 0) return nullptr;
  ::close(fd);
  std::memcpy(name_out, name.c_str(), name.size() + 1);
  return name_out;
}

FILE* Vuk_Open_Temp_File(const char* dir, const char* prefix, const char* mode, char* name_out,
                         size_t size) {
  std::string m = Native_Mode(mode);
  if (!name_out || m.empty()) {
    errno = EINVAL;
    return nullptr;
  }
  m.pop_back();  // the descriptor is already close-on-exec
  std::string name, native;
  int fd = Create_Temp(dir, prefix, size, name, native);
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, m.c_str());
  if (!f) {
    int err = errno;
    ::close(fd);
    ::unlink(native.c_str());
    errno = err;
    return nullptr;
  }
  if (m[0] != 'r' || m.find('+') != std::string::npos) f = Vuk_Fault_Stream(f, native);
  if (!f) {
    ::unlink(native.c_str());
    return nullptr;
  }
  std::memcpy(name_out, name.c_str(), name.size() + 1);
  return f;
}

FILE* Vuk_Open_Unnamed_File(const char* dir) {
  if (!dir || !*dir) {
    errno = EINVAL;
    return nullptr;
  }
  const std::string native = Vuk_Find_Path(dir);
  int fd = ::open(native.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // A file system without unnamed files: a new file, its name removed at once.
    std::string name = Join_Native(native, ".scratch.XXXXXX");
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.c_str());
  }
  if (fd < 0) return nullptr;
  FILE* f = Vukpath_Stream_Of(fd, "w+");
  return f ? Vuk_Fault_Stream(f, Join_Native(native, "")) : nullptr;
}

FILE* Vuk_Open_Regular(const char* name, const char* mode) {
  if (!name || !mode || mode[0] != 'r') {
    errno = EINVAL;
    return nullptr;
  }
  const std::string native = Vuk_Find_Path(name);
  // Opened without waiting for the writer of a FIFO, then tested.
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = ENODEV;
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return Vukpath_Stream_Of(fd, "r");
}

std::string Vuk_Error_Text(int error) {
  switch (error) {
    case ENOENT:
      return "nicht vorhanden";
    case EACCES:
    case EPERM:
      return "keine Berechtigung";
    case ENOSPC:
      return "kein Platz mehr auf dem Datenträger";
    case EDQUOT:
      return "Speicherkontingent erschöpft";
    case EFBIG:
      return "Datei zu groß";
    case EROFS:
      return "Datenträger nur lesbar";
    case EIO:
      return "Ein-/Ausgabefehler";
    case ENODEV:
    case EISDIR:
      return "keine gewöhnliche Datei";
    case ENAMETOOLONG:
      return "Name zu lang";
    case EEXIST:
      return "Datei schon vorhanden";
    case ELOOP:
      return "symbolischer Link";
    case ENOLCK:
      return "keine Sperre verfügbar";
    default:
      return "Fehler " + std::to_string(error) + " (" + std::strerror(error) + ")";
  }
}

void Vuk_Set_File_Fault(const Vuk_File_Fault& fault) { g_fault.fault = fault; }

FILE* Vuk_Fault_Stream(FILE* f, const std::string& native) {
  if (!f || !Fault_On(native)) return f;
  const int fd = ::fcntl(::fileno(f), F_DUPFD_CLOEXEC, 0);
  std::fclose(f);
  if (fd < 0) return nullptr;
  auto* s = new Faulty_File{fd, g_fault.fault.bytes, g_fault.fault.error};
  FILE* out = ::fopencookie(s, "r+", {Faulty_Read, Faulty_Write, Faulty_Seek, Faulty_Close});
  if (!out) {
    ::close(fd);
    delete s;
  }
  return out;
}
