/*
 * Builds the file names of a component from one identifier and opens, writes, compares and removes
 * those files. Set_Component_Id has to come before the functions that take a suffix, and
 * Set_Backup_Names before the backup and compare functions. Lists and state copies are written to
 * a hidden file beside the target and renamed over it once complete, so a failed write leaves the
 * earlier file in place. Temporary and scratch streams are recorded in the shared g_cf, through
 * which closing finds their names and directories and a state reset can release them.
 */
#include "itools/compfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/vukenv.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

// With all five slots in use, Open_Temp_File returns null until one is closed.
constexpr int kTempSlots = 5;
constexpr size_t kNameSize = kMaxFileName + 1;

// A slot is free while stream is null; name counts only as long as the stream is open.
struct TempSlot {
  FILE* stream = nullptr;
  char name[kNameSize] = {};
};

// The whole state of the module in one struct, so that Reset can restore the start values with a
// single assignment.
struct CompFileState {
  char id[kNameSize] = {};
  char dir[kNameSize] = {};
  // The result of Component_File_Name. The next call overwrites it, also one made through
  // Component_File_Exists or Remove_Component_File, so a caller must copy a name it wants to keep.
  char name_buffer[kNameSize] = {};
  TempSlot temps[kTempSlots];

  // When false, state copies are neither written nor removed and every comparison reports a
  // difference. Reading through Read_Backup_With goes on working.
  bool change_test_on = true;
  Backup_Writer writer = nullptr;
  // An empty name means not set or too long; the functions using bak, calc_bak and cmp test for
  // it.
  std::string bak, calc_bak, cmp, document, calc_file;
  // Suffixes of lists whose last close failed. A later good close or Remove_Component_List takes a
  // suffix out again.
  std::vector<std::string> cut_lists;
  // Lists being written beside their old version: the stream and the
  // hidden file it writes.
  std::vector<std::pair<FILE*, std::string>> beside;
  // The open scratch files with their directories; the reason of the first
  // that failed since Clear_Scratch_Failure.
  std::vector<std::pair<FILE*, std::string>> scratch;
  // 0 means no failure, so a failure with an unknown reason is stored as EIO.
  int scratch_error = 0;

  // Open streams have to be closed before the final assignment, which drops the only record of
  // them. Scratch files have no recorded name and are just closed; the other two kinds are removed
  // as well.
  void Reset() {
    for (const auto& [f, dir] : scratch) std::fclose(f);
    for (const auto& [f, temp] : beside) {
      std::fclose(f);
      Vuk_Remove(temp.c_str());
    }
    // A test may leave temporary files open; they are ours to close.
    for (TempSlot& t : temps) {
      if (!t.stream) continue;
      std::fclose(t.stream);
      Vuk_Remove(t.name);
    }
    *this = CompFileState();
  }
};

CompFileState g_cf;
// The initialiser registers the reset when the program starts. Set_Component_Id refers to the
// constant so that it counts as used.
const int kCompfileRegistered = Register_State_Reset([] { g_cf.Reset(); });

// Copies text into a fixed buffer of kNameSize bytes, cut to 260 characters.
void Store_Name(char* dest, const std::string& text) {
  // The terminator has its own byte in kNameSize, so a text of exactly kMaxFileName bytes is
  // stored uncut.
  size_t n = std::min(text.size(), static_cast<size_t>(kMaxFileName));
  std::memcpy(dest, text.data(), n);
  dest[n] = '\0';
}

// Identifier followed by suffix; false when it is over 260 characters.
bool Join_Name(const char* suffix, std::string& out) {
  // The joined text stays in out even when the result is false; Build_Component_File_Name uses it
  // to fill its buffer with the part that fits.
  out = g_cf.id;
  if (suffix) out += suffix;
  return out.size() <= static_cast<size_t>(kMaxFileName);
}

// dir + name + ext, or empty when over 260 characters.
std::string Copy_Name(const char* dir, const char* name, const char* ext) {
  // No separator is added, so dir must end with its own. Null dir or name counts as empty, but ext
  // must not be null.
  std::string s = std::string(dir ? dir : "") + (name ? name : "") + ext;
  return s.size() <= static_cast<size_t>(kMaxFileName) ? s : std::string();
}

// With a null dir the suffix is the whole name, as Set_Backup_Names uses it.
std::string Dir_Plus(const char* dir, const char* suffix) {
  std::string s = std::string(dir ? dir : "") + suffix;
  return s.size() <= static_cast<size_t>(kMaxFileName) ? s : std::string();
}

// The system's temporary directory, for when the desktop's TEMP fails.
std::string System_Temp_Dir() {
  const char* t = std::getenv("TMPDIR");
  return t && *t ? Vuk_Program_Name(t) : std::string("/tmp");
}

// Reads up to n bytes, fewer only at the end of the file or on an error.
size_t Read_Full(FILE* f, char* buf, size_t n) {
  size_t got = 0;
  while (got < n) {
    // One fread may deliver less than asked for, so reading goes on until it gives nothing.
    // Files_Differ takes a short count as the end of the file.
    size_t r = std::fread(buf + got, 1, n - got, f);
    if (r == 0) break;
    got += r;
  }
  return got;
}

// The result is 0 even when there was nothing to remove or the removal failed.
int Remove_If_On(const std::string& name) {
  if (g_cf.change_test_on && !name.empty()) Vuk_Remove(name.c_str());
  return 0;
}

}  // namespace

// --- Identifier and directory -----------------------------------------------

const char* Set_Component_Id(const char* id) {
  (void)kCompfileRegistered;
  // A null id is stored as an empty one; file names then consist of the suffix alone.
  Store_Name(g_cf.id, id ? id : "");
  VUK_Set_Object_Path(g_cf.id);

  std::string_view s = g_cf.id;
  size_t sep = s.find_last_of("\\/");
  size_t colon = s.rfind(':');
  if (sep != std::string_view::npos) {
    // The separator is dropped: "C:\proj\pos1" gives "C:\proj".
    Store_Name(g_cf.dir, std::string(s.substr(0, sep)));
  } else if (colon != std::string_view::npos) {
    // The colon stays: "C:pos1" gives "C:".
    Store_Name(g_cf.dir, std::string(s.substr(0, colon + 1)));
  } else {
    // The error_code form does not throw when the current directory can't be read; the directory
    // is then empty.
    std::error_code ec;
    auto cwd = std::filesystem::current_path(ec);
    std::string dir = ec ? std::string() : Vuk_Program_Name(cwd.string());
    // A directory that is too long becomes empty, since a cut path would name a different one.
    Store_Name(g_cf.dir, dir.size() <= static_cast<size_t>(kMaxFileName) ? dir : std::string());
  }
  return g_cf.id;
}

const char* Get_Component_Id() { return g_cf.id; }

const char* Get_Component_Dir() { return g_cf.dir; }

// --- Component files ----------------------------------------------------------

const char* Component_File_Name(const char* suffix) {
  std::string name;
  if (!Join_Name(suffix, name)) return nullptr;
  std::memcpy(g_cf.name_buffer, name.c_str(), name.size() + 1);
  return g_cf.name_buffer;
}

// The buffer is terminated and holds as much as fits, even when null is returned for a cut or
// overlong name. With size 12 and a name of 14 characters it gets the first 11, and the result is
// null.
char* Build_Component_File_Name(char* buffer, const char* suffix, int size) {
  if (!buffer || size < 1) return nullptr;
  std::string name;
  bool within_limit = Join_Name(suffix, name);
  size_t room = static_cast<size_t>(size) - 1;
  size_t n = std::min(name.size(), room);
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return within_limit && name.size() <= room ? buffer : nullptr;
}

FILE* Open_Component_File(const char* suffix, const char* mode) {
  std::string name;
  if (!Join_Name(suffix, name)) return nullptr;
  return Vuk_Fopen(name.c_str(), mode);
}

int Component_File_Exists(const char* suffix) {
  const char* name = Component_File_Name(suffix);
  return name ? Vuk_File_Exists(name) : 0;
}

// 0 is success here, whereas Rename_Component_File and Copy_Component_File return 1 for success.
int Remove_Component_File(const char* suffix) {
  const char* name = Component_File_Name(suffix);
  if (!name) return 1;
  return Vuk_Remove(name) == 0 ? 0 : 1;
}

int Rename_Component_File(const char* old_suffix, const char* new_suffix) {
  // Two local strings, because the shared name_buffer could hold only one of the names.
  std::string from, to;
  if (!Join_Name(old_suffix, from) || !Join_Name(new_suffix, to)) return 0;
  return Vuk_Rename(from.c_str(), to.c_str()) == 0 ? 1 : 0;
}

int Copy_Component_File(const char* source_suffix, const char* target_suffix, int flag) {
  std::string from, to;
  if (!Join_Name(source_suffix, from) || !Join_Name(target_suffix, to)) return 0;
  return VUKCopyFile(from.c_str(), to.c_str(), flag) != 0 ? 1 : 0;
}

// Returns the number of files removed, 0 when nothing matches and -1 when the joined pattern is
// too long.
int Remove_Component_Files(const char* pattern) {
  std::string joined;
  if (!Join_Name(pattern, joined)) return -1;
  // The search delivers bare names, so the directory of the pattern, with its separator, has to be
  // put in front again.
  const std::string dir_part = joined.substr(0, Vuk_Name_Part(joined));
  int removed = 0;
  DOS_FIND_DATA find;
  for (int r = DOSFindFirstFile(joined.c_str(), &find); r == 0; r = DOSFindNext(&find)) {
    std::string name = dir_part + find.name;
    if (name.size() > static_cast<size_t>(kMaxFileName)) continue;
    if (Vuk_Remove(name.c_str()) == 0) ++removed;
  }
  DOSFindClose(&find);
  return removed;
}

// The target comes first and 0 is success, both the reverse of Copy_Component_File.
int Copy_Component_Text_File(const char* target_suffix, const char* source_suffix) {
  std::string to, from;
  if (!Join_Name(target_suffix, to) || !Join_Name(source_suffix, from)) return 1;
  return Copy_Text_File(to.c_str(), from.c_str());
}

// Closes f and says whether everything reached the file. open_error counts only for a null f,
// where it is the reason the open failed. A failure marks the output as lost and shows a message.
bool Close_Written_File(FILE* f, const std::string& name, int open_error) {
  int error = open_error;
  bool written = f != nullptr;
  if (f) {
    // The stream's reason, taken before the close may set another.
    error = errno;
    // The stream's error flag remembers an earlier refused write. The close writes out what is
    // still buffered and can therefore fail by itself, for example on a full disk.
    written = !std::ferror(f);
    if (std::fclose(f) != 0) {
      written = false;
      error = errno;
    }
  }
  if (written) return true;
  Vuk_Mark_Output_Lost();
  Init_Message();
  Set_Message_Title("Druckliste");
  Fill_Message("Die Druckliste wurde nicht geschrieben:");
  Fill_Message("%s: %s", name.c_str(), Vuk_Error_Text(error ? error : EIO).c_str());
  Draw_Message();
  return false;
}

// Returns a stream on a hidden file in the directory of the list. The list appears under its own
// name only after Close_Component_List; Discard_Component_List gives it up and keeps the old one.
FILE* Open_Component_List(const char* suffix) {
  std::string name;
  if (!suffix || !Join_Name(suffix, name)) return nullptr;
  const size_t name_at = Vuk_Name_Part(name);
  const std::string dir = name_at > 0 ? name.substr(0, name_at) : std::string(g_cf.dir);
  // The name the start's clean-up knows: ".<name>.XXXXXX" beside it.
  const std::string prefix = "." + name.substr(name_at) + ".";
  char temp[kNameSize];
  FILE* f = Vuk_Open_Temp_File(dir.c_str(), prefix.c_str(), "w", temp, sizeof temp);
  if (!f) return nullptr;
  // A list is read by others as any file the user makes.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // A temporary file starts out private to its owner. With a mask of 022 the mode becomes 0644.
  if (::fileno(f) >= 0 && ::fchmod(::fileno(f), 0666 & ~mask) != 0) {
    // Closing and removing may set errno, but the caller needs the reason of the failed fchmod.
    const int error = errno;
    std::fclose(f);
    Vuk_Remove(temp);
    errno = error;
    return nullptr;
  }
  g_cf.beside.emplace_back(f, temp);
  return f;
}

// A stream that did not come from Open_Component_List is closed and its file left alone.
void Discard_Component_List(FILE* f) {
  if (!f) return;
  auto it = std::find_if(g_cf.beside.begin(), g_cf.beside.end(), [f](const auto& b) { return b.first == f; });
  std::fclose(f);
  if (it == g_cf.beside.end()) return;
  Vuk_Remove(it->second.c_str());
  g_cf.beside.erase(it);
}

bool Close_Component_List(FILE* f, const char* suffix) {
  // For a null f this is the reason of the failed open, so the call has to follow the open before
  // anything else sets errno.
  const int open_error = errno;
  std::string temp;
  if (f) {
    auto it = std::find_if(g_cf.beside.begin(), g_cf.beside.end(), [f](const auto& b) { return b.first == f; });
    if (it != g_cf.beside.end()) {
      temp = it->second;
      // Taken out before the stream is closed, or a later Reset would close it a second time.
      g_cf.beside.erase(it);
    }
  }
  std::string name;
  if (!suffix || !Join_Name(suffix, name)) {
    if (f) std::fclose(f);
    if (!temp.empty()) Vuk_Remove(temp.c_str());
    return false;
  }
  std::vector<std::string>& cut = g_cf.cut_lists;
  // Removed first and added again on failure, so a suffix is in the list at most once.
  std::erase(cut, suffix);
  if (!temp.empty()) {
    // On the disk before the rename: a crash after it leaves the whole list.
    // A stream without a descriptor is not synced; asking for it must not
    // replace the reason of a refused write.
    const int stream_error = errno;
    // fflush hands the stream's buffer to the system and fsync brings it to the disk; the other
    // way round, the buffered rest would be missed.
    bool synced = std::fflush(f) == 0;
    if (synced) {
      const int fd = ::fileno(f);
      synced = fd < 0 || ::fsync(fd) == 0;
      if (synced) errno = stream_error;
    }
    const int sync_error = errno;
    // After a failed sync the null stream makes Close_Written_File report sync_error without
    // closing f, which is why f is closed on the next line.
    bool whole = Close_Written_File(synced ? f : nullptr, name, synced ? open_error : sync_error);
    if (!synced) std::fclose(f);
    // The rename comes only after a good close. If it fails, the same message is shown with the
    // reason of the rename.
    if (whole && Vuk_Replace_File(temp.c_str(), name.c_str()) != 0)
      whole = Close_Written_File(nullptr, name, errno);
    if (whole) return true;
    // The old list stays as it was; this run's list is cut.
    Vuk_Remove(temp.c_str());
    cut.push_back(suffix);
    return false;
  }
  // For streams opened directly on the list, and for a null f. A failed open therefore also
  // removes an older list of this name.
  if (Close_Written_File(f, name, open_error)) return true;
  // A list cut short never stands as if whole where a list includes it.
  Vuk_Remove(name.c_str());
  cut.push_back(suffix);
  return false;
}

const std::vector<std::string>& Cut_Component_Lists() { return g_cf.cut_lists; }

// The cut mark goes even when there is no file to remove.
int Remove_Component_List(const char* suffix) {
  if (!suffix) return 1;
  std::erase(g_cf.cut_lists, suffix);
  return Remove_Component_File(suffix);
}

// --- Temporary files --------------------------------------------------------

char* Make_Temp_File_Name(char* buffer) {
  // The buffer must have room for kNameSize bytes. The system's directory is tried when TEMP gives
  // no file.
  if (!buffer) return nullptr;
  if (Vuk_Make_Temp_File(VUKGetEnv("TEMP"), "VUK", buffer, kNameSize)) return buffer;
  return Vuk_Make_Temp_File(System_Temp_Dir().c_str(), "VUK_", buffer, kNameSize);
}

FILE* Open_Temp_File(const char* mode) {
  for (TempSlot& t : g_cf.temps) {
    if (t.stream) continue;
    t.stream = Vuk_Open_Temp_File(VUKGetEnv("TEMP"), "VUK", mode, t.name, kNameSize);
    if (!t.stream)
      t.stream = Vuk_Open_Temp_File(System_Temp_Dir().c_str(), "VUK_", mode, t.name, kNameSize);
    // The failed attempts may have left text in name; the slot is handed back empty.
    if (!t.stream) t.name[0] = '\0';
    return t.stream;
  }
  return nullptr;
}

// Returns 1 after a good close and 0 otherwise. A stream that is in none of the slots is not
// closed.
int Close_Temp_File(FILE* stream) {
  if (!stream) return 0;
  for (TempSlot& t : g_cf.temps) {
    if (t.stream != stream) continue;
    int r = std::fclose(t.stream);
    Vuk_Remove(t.name);
    // The slot is freed even when fclose failed, since the stream can't be used after that either.
    t = TempSlot();
    return r == 0 ? 1 : 0;
  }
  return 0;
}

// The pointer leads into the slot and is good only until the file is closed.
const char* Temp_File_Name(FILE* stream) {
  if (!stream) return nullptr;
  for (const TempSlot& t : g_cf.temps)
    if (t.stream == stream) return t.name;
  return nullptr;
}

// --- Scratch files -----------------------------------------------------------

namespace {

// The first scratch file that failed since Clear_Scratch_Failure is kept
// with its reason and said in a box; the end's status says output was lost.
void Compfile_Scratch_Failed(int error, const char* first_line, const std::vector<std::string>& places) {
  // A run of failures shows one box; the later ones are dropped until Clear_Scratch_Failure.
  if (g_cf.scratch_error != 0) return;
  g_cf.scratch_error = error ? error : EIO;
  Vuk_Mark_Output_Lost();
  Init_Message();
  Set_Message_Title("Hilfsdatei");
  Fill_Message("%s", first_line);
  for (const std::string& place : places) Fill_Message("%s", place.c_str());
  Draw_Message();
}

}  // namespace

FILE* Open_Scratch_File() {
  std::string dir = VUKGetEnv("TEMP") ? VUKGetEnv("TEMP") : "";
  // Cleared so that a value found afterwards belongs to this open.
  errno = 0;
  FILE* f = Vuk_Open_Unnamed_File(dir.c_str());
  if (!f) {
    // What a scratch file would have held is missing from the run: a
    // failure as one that can't be written, with the reason for each folder.
    const int temp_error = errno ? errno : EIO;
    // Put together now, because dir and errno are used again for the second folder.
    const std::string temp_place = "TEMP " + dir + ": " + Vuk_Error_Text(temp_error);
    dir = System_Temp_Dir();
    errno = 0;
    f = Vuk_Open_Unnamed_File(dir.c_str());
    if (!f)
      Compfile_Scratch_Failed(temp_error, "Eine Hilfsdatei wurde nicht angelegt:",
                              {temp_place, dir + ": " + Vuk_Error_Text(errno ? errno : EIO)});
  }
  if (f) g_cf.scratch.emplace_back(f, dir);
  return f;
}

// A null f gives false without a message, as Open_Scratch_File has already reported it.
bool Close_Scratch_File(FILE* f) {
  if (!f) return false;
  // The stream's reason, taken before the close may set another.
  int error = errno;
  bool ok = !std::ferror(f);
  // fclose runs in either case, but its error counts only when the stream had none, so the first
  // reason is kept.
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    error = errno;
  }
  std::string dir;
  auto& open = g_cf.scratch;
  const auto it = std::find_if(open.begin(), open.end(), [f](const auto& s) { return s.first == f; });
  if (it != open.end()) {
    dir = it->second;
    open.erase(it);
  }
  if (ok) return true;
  const int reason = error ? error : EIO;
  Compfile_Scratch_Failed(reason, "Eine Hilfsdatei wurde nicht geschrieben:", {dir + ": " + Vuk_Error_Text(reason)});
  return false;
}

// The counterpart of Close_Scratch_File for files with a name; it also reports a failed open, with
// open_error as the reason. Both share the rule that only the first failure is shown.
bool Close_Work_File(FILE* f, const std::string& name, int open_error) {
  int error = open_error;
  bool ok = f != nullptr;
  if (f) {
    // The stream's reason, taken before the close may set another.
    error = errno;
    ok = !std::ferror(f);
    if (std::fclose(f) != 0 && ok) {
      ok = false;
      error = errno;
    }
  }
  if (ok) return true;
  const int reason = error ? error : EIO;
  Compfile_Scratch_Failed(reason, "Eine Hilfsdatei wurde nicht geschrieben:", {name + ": " + Vuk_Error_Text(reason)});
  return false;
}

int Scratch_Failure() { return g_cf.scratch_error; }

// Lets the next failure be shown again; output already marked as lost stays marked.
void Clear_Scratch_Failure() { g_cf.scratch_error = 0; }

// --- Backup and compare copies ------------------------------------------------

void Set_Backup_Names(Backup_Writer writer, const char* dir, const char* name,
                      const char* document, const char* calc_file) {
  g_cf.writer = writer;
  g_cf.bak = Copy_Name(dir, name, ".bak");
  g_cf.calc_bak = Copy_Name(dir, name, ".clcbak");
  g_cf.cmp = Copy_Name(dir, name, ".cmp");
  // Null keeps the name from an earlier call, unlike the three copies above, which are set anew
  // each time.
  if (document) g_cf.document = Dir_Plus(nullptr, document);
  if (calc_file) g_cf.calc_file = Dir_Plus(nullptr, calc_file);
}

void Set_Backup_Names_Suffix(Backup_Writer writer, const char* dir, const char* name,
                             const char* suffix1, const char* suffix2) {
  Set_Backup_Names(writer, dir, name, nullptr, nullptr);
  if (suffix1) g_cf.document = Dir_Plus(dir, suffix1);
  if (suffix2) g_cf.calc_file = Dir_Plus(dir, suffix2);
}

// Only a state reset switches it on again.
void Change_Test_Off() { g_cf.change_test_on = false; }

// Returns 0 when the copy is in place, otherwise the writer's own code or 1.
int Write_State_To(const char* file_name) {
  if (!g_cf.change_test_on || !g_cf.writer || !file_name || !*file_name) return 1;
  // Written beside the file and renamed over it only when complete: a failed
  // write keeps the previous copy.
  const std::string name = file_name;
  const size_t part = Vuk_Name_Part(name);
  // The separator is cut off: "/a/b.bak" gives "/a". For "/b.bak" nothing is left, and "/" is used
  // instead.
  const std::string dir = part > 0 ? name.substr(0, part - 1) : std::string(".");
  const std::string prefix = "." + name.substr(part) + ".";
  char temp[4096];
  FILE* f = Vuk_Open_Temp_File(dir.empty() ? "/" : dir.c_str(), prefix.c_str(), "w", temp, sizeof temp);
  if (!f) return 1;
  // The writer must leave f open, since it is flushed and closed here.
  int r = g_cf.writer(f);
  // Buffered data may fail only now. A code from the writer takes precedence over the 1 set here.
  if ((std::fflush(f) != 0 || std::ferror(f)) && r == 0) r = 1;
  if (std::fclose(f) != 0 && r == 0) r = 1;
  // Both names are in the same directory, so the rename stays within one file system.
  if (r == 0 && std::rename(Vuk_Find_Path(temp).c_str(), Vuk_Find_Path(file_name).c_str()) != 0) r = 1;
  if (r != 0) Vuk_Remove(temp);
  return r;
}

int Write_Backup() { return Write_State_To(g_cf.bak.c_str()); }

int Write_Calc_Backup() { return Write_State_To(g_cf.calc_bak.c_str()); }

FILE* Open_Backup() {
  if (!g_cf.change_test_on || g_cf.bak.empty()) return nullptr;
  return Vuk_Fopen(g_cf.bak.c_str(), "r");
}

int Read_File_With(Named_File_Reader reader, const char* file_name) {
  if (!reader || !file_name || !*file_name) return 1;
  FILE* f = Vuk_Fopen(file_name, "r");
  if (!f) return 1;
  // The stream is not closed here; that falls to the reader. Read_With works the same way.
  return reader(f, file_name);
}

namespace {
int Read_With(Backup_Reader reader, const std::string& name) {
  if (!reader || name.empty()) return 1;
  FILE* f = Vuk_Fopen(name.c_str(), "r");
  if (!f) return 1;
  return reader(f);
}
}  // namespace

int Read_Backup_With(Backup_Reader reader) { return Read_With(reader, g_cf.bak); }

int Read_Calc_Backup_With(Backup_Reader reader) { return Read_With(reader, g_cf.calc_bak); }

// 0 only when both files were read to the end and are equal. A file that can't be opened or read
// counts as a difference.
int Files_Differ(const char* name1, const char* name2) {
  if (!g_cf.change_test_on || !name1 || !name2) return 1;
  FILE* a = Vuk_Fopen(name1, "rb");
  if (!a) return 1;
  FILE* b = Vuk_Fopen(name2, "rb");
  if (!b) {
    std::fclose(a);
    return 1;
  }
  int differ = 0;
  std::vector<char> buf_a(65536), buf_b(65536);
  for (;;) {
    size_t na = Read_Full(a, buf_a.data(), buf_a.size());
    size_t nb = Read_Full(b, buf_b.data(), buf_b.size());
    // The lengths are compared first, so memcmp sees only bytes that were read from both files.
    if (na != nb || std::memcmp(buf_a.data(), buf_b.data(), na) != 0 || std::ferror(a) ||
        std::ferror(b)) {
      differ = 1;
      break;
    }
    // Equal short blocks are the end of both files. A file of exactly 65536 bytes needs another
    // round, in which both counts are 0.
    if (na < buf_a.size()) break;
  }
  std::fclose(a);
  std::fclose(b);
  return differ;
}

// Writes the present state to the .cmp file and compares that byte by byte. When it can't be
// written, the state counts as changed.
int State_Differs_From(const char* file_name) {
  if (!g_cf.change_test_on || g_cf.cmp.empty()) return 1;
  if (Write_State_To(g_cf.cmp.c_str()) != 0) return 1;
  return Files_Differ(g_cf.cmp.c_str(), file_name);
}

int State_Differs_From_Backup() { return State_Differs_From(g_cf.bak.c_str()); }

int State_Differs_From_Document() { return State_Differs_From(g_cf.document.c_str()); }

int State_Differs_From_Calc_Backup() {
  // A calculation file that is named but gone counts as a change, even if the state still equals
  // its backup.
  if (!g_cf.calc_file.empty() && !Vuk_File_Exists(g_cf.calc_file.c_str())) return 1;
  return State_Differs_From(g_cf.calc_bak.c_str());
}

int Remove_Backup() { return Remove_If_On(g_cf.bak); }

int Remove_Calc_Backup() { return Remove_If_On(g_cf.calc_bak); }

int Remove_Backup_Files() {
  Remove_If_On(g_cf.bak);
  Remove_If_On(g_cf.calc_bak);
  Remove_If_On(g_cf.cmp);
  return 0;
}

// Answers from the disk alone, also after Change_Test_Off.
int Backup_Exists() { return g_cf.bak.empty() ? 0 : Vuk_File_Exists(g_cf.bak.c_str()); }

int File_Exists(const char* file_name) { return Vuk_File_Exists(file_name); }

int Copy_Text_File(const char* target, const char* source) {
  if (!target || !source) return 1;
  // VUKCopyFile takes the source first and returns nonzero for success; both are turned round
  // here.
  return VUKCopyFile(source, target, 0) ? 0 : 1;
}

// --- Closing --------------------------------------------------------------------

int Close_All_Files() {
  VUKCloseAllDIBs();
  int closed = 0;
  // Only the temporary files are closed and counted; scratch files and lists still being written
  // stay open.
  for (TempSlot& t : g_cf.temps) {
    if (!t.stream) continue;
    std::fclose(t.stream);
    Vuk_Remove(t.name);
    t = TempSlot();
    ++closed;
  }
  return closed;
}
