/*
 * Answers the program's questions about the current object from a fixed order of sources: a value
 * set by a call where there is one, then the environment, then the component identifier or a
 * constant. The environment is read anew on each call, and the text is kept in a slot of g_env so
 * that the returned pointer outlives the call. The rest wraps file operations, keeps wildcard
 * searches in the caller's record, and supplies the table of I/O functions, which a caller may
 * replace.
 */
#include "platform/vukenv.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp850.h"
#include "platform/transcript.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

// Each text function has a slot of its own, so a call to one does not disturb the pointer returned
// by another.
struct EnvState {
  // Values handed out, kept so that the pointers stay valid.
  std::map<std::string, std::string> keys;
  std::string object_path;
  // Tells a NULL identifier from an empty one.
  bool has_object_path = false;
  std::optional<std::string> basic_name_set;
  std::string basic_name, suffix_name, program_string, program_path, private_path;
  std::string root_path, identification, program_name, filer_name, version_string;
  // Optional, so that an id explicitly set to 0 still takes precedence over the environment.
  std::optional<int> object_id;
  const Vuk_Stdio_Table* stdio = nullptr;

  // Pointers handed out before a reset must not be used after it.
  void Reset() { *this = EnvState(); }
};

EnvState g_env;
// The registration is a side effect of initialising this constant. g_env stands above it and is
// therefore constructed first.
const int kVukenvRegistered = Register_State_Reset([] { g_env.Reset(); });

// Stores value in slot unless it is there already (so that a pointer handed
// out earlier stays valid while the value does not change).
const char* Hand_Out(std::string& slot, const std::string& value) {
  if (slot != value) slot = value;
  return slot.c_str();
}

// The environment variable in code page 850; nullopt when unset or empty.
std::optional<std::string> Env_Value(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  return Utf8_To_Cp850(v);
}

// The environment variable as a whole number (trailing blanks allowed); 0
// when unset or anything else.
int Env_Whole_Number(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return 0;
  char* end = nullptr;
  // strtol reports overflow through errno but does not clear it on success, so an old error would
  // reject a good number.
  errno = 0;
  long n = std::strtol(v, &end, 10);
  while (*end == ' ') ++end;
  // "12  " gives 12 and "12x" gives 0. Where long has 64 bits, 3000000000 converts without error,
  // so the int range is checked separately.
  if (errno != 0 || *end != '\0' || n < INT_MIN || n > INT_MAX) return 0;
  return static_cast<int>(n);
}

std::optional<std::string> Object_Name() {
  if (!g_env.has_object_path) return std::nullopt;
  std::string name = g_env.object_path.substr(Vuk_Name_Part(g_env.object_path));
  // An identifier without a name part counts as no name, and callers go on as if none were set.
  if (name.empty()) return std::nullopt;
  return name;
}

std::optional<std::string> Executable_Dir() {
  std::vector<char> buf(PATH_MAX + 1);
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return std::nullopt;
  // readlink writes no terminator, so the length comes from its result.
  std::string exe(buf.data(), static_cast<size_t>(n));
  size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  // For a program directly under the root the cut would leave an empty string, so "/" is used
  // instead.
  return Vuk_Program_Name(slash == 0 ? "/" : exe.substr(0, slash));
}

// Also the fallback for the private data directory, so setting VUK_CUROB_PROGRAMPATH moves both
// unless that one has its own variable.
std::optional<std::string> Program_Path() {
  if (auto v = Env_Value("VUK_CUROB_PROGRAMPATH")) return v;
  return Executable_Dir();
}

// --- The standard table -----------------------------------------------------

int Std_Fscanf(FILE* f, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = std::vfscanf(f, fmt, ap);
  va_end(ap);
  return r;
}

int Std_Sscanf(const char* text, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = std::vsscanf(text, fmt, ap);
  va_end(ap);
  return r;
}

int Std_Fprintf(FILE* f, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = Vuk_Vfprintf(f, fmt, ap);
  va_end(ap);
  return r;
}

// sprintf has no size: the caller's buffer must hold the text, as ever.
int Std_Sprintf(char* buf, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  // The text is complete before buf is touched, so an argument may point into buf.
  std::string s = Vuk_Vformat(fmt, ap);
  va_end(ap);
  // Copies the terminator too; the returned length leaves it out.
  std::memcpy(buf, s.c_str(), s.size() + 1);
  return static_cast<int>(s.size());
}

// Filled by position, so the order must match Vuk_Stdio_Table. Fclose, Ferror and Fgetc have the
// same signature, and the compiler would not notice if they were swapped.
const Vuk_Stdio_Table kStandardTable = {
    18,
    Vuk_Fopen,
    [](FILE* f) { return std::fclose(f); },
    [](void* b, size_t s, size_t n, FILE* f) { return std::fread(b, s, n, f); },
    [](const void* b, size_t s, size_t n, FILE* f) { return std::fwrite(b, s, n, f); },
    [](FILE* f) { return std::ferror(f); },
    Std_Fscanf,
    Std_Fprintf,
    [](FILE* f, long o, int w) { return std::fseek(f, o, w); },
    [](FILE* f) { return std::ftell(f); },
    [](FILE* f, const fpos_t* p) { return std::fsetpos(f, p); },
    [](FILE* f, fpos_t* p) { return std::fgetpos(f, p); },
    [](char* b, int n, FILE* f) { return std::fgets(b, n, f); },
    [](FILE* f) { return std::fgetc(f); },
    [](const char* t, FILE* f) { return std::fputs(t, f); },
    [](int c, FILE* f) { return std::fputc(c, f); },
    [](int c, FILE* f) { return std::ungetc(c, f); },
    Std_Sscanf,
    Std_Sprintf,
};

// --- File search --------------------------------------------------------------

struct Find_Search {
  // Read once when the search starts and not changed afterwards, so files created or deleted
  // during the loop do not alter the sequence.
  std::vector<std::string> names;
  size_t next = 0;
};

// The end is stable: once the names are used up, or when the record has no search, further calls
// keep returning 1 with a null name.
int Find_Step(DOS_FIND_DATA* find) {
  auto* s = static_cast<Find_Search*>(find->search);
  if (!s || s->next >= s->names.size()) {
    find->name = nullptr;
    return 1;
  }
  find->name = s->names[s->next++].c_str();
  return 0;
}

}  // namespace

const char* VUKGetEnv(const char* key) {
  (void)kVukenvRegistered;
  if (!key) return nullptr;
  auto v = Env_Value(key);
  if (!v) return nullptr;
  // Map nodes stay in place when keys are added, so the pointer for one key survives calls with
  // others.
  return Hand_Out(g_env.keys[key], *v);
}

void VUK_Set_Object_Path(const char* component_id) {
  g_env.has_object_path = component_id != nullptr;
  g_env.object_path = component_id ? component_id : "";
}

const char* CurOb_Basicname() {
  // An empty name that was set counts as a name and is returned as "", whereas an empty variable
  // is treated as unset.
  std::optional<std::string> v = g_env.basic_name_set;
  if (!v) v = Env_Value("VUK_CUROB_BASICNAME");
  if (!v) v = Object_Name();
  return v ? Hand_Out(g_env.basic_name, *v) : nullptr;
}

int Set_CurOb_Basicname(const char* name) {
  if (name)
    g_env.basic_name_set = std::string(name);
  else
    g_env.basic_name_set.reset();
  return 1;
}

const char* CurOb_Suffixname() {
  std::optional<std::string> v = Env_Value("VUK_CUROB_SUFFIXNAME");
  if (!v) v = Object_Name();
  return v ? Hand_Out(g_env.suffix_name, *v) : nullptr;
}

const char* CurOb_Programstring() {
  auto v = Env_Value("VUK_CUROB_PROGRAMSTRING");
  // The constant makes sure that the result is not NULL, so callers need no check here.
  return Hand_Out(g_env.program_string, v ? *v : std::string("mora"));
}

const char* CurOb_Programpath() {
  auto v = Program_Path();
  return v ? Hand_Out(g_env.program_path, *v) : nullptr;
}

const char* CurOb_Privat_Datapath() {
  auto v = Env_Value("VUK_CUROB_PRIVAT_DATAPATH");
  if (!v) v = Program_Path();
  return v ? Hand_Out(g_env.private_path, *v) : nullptr;
}

int CurOb_Application_Number() { return Env_Whole_Number("VUK_CUROB_APPNUMBER"); }

int VUKFrameHandle() { return static_cast<int>(::getpid()); }

const char* CurOb_Rootpath() {
  std::optional<std::string> v = Env_Value("VUK_CUROB_ROOTPATH");
  if (!v && g_env.has_object_path) {
    const size_t n = Vuk_Name_Part(g_env.object_path);
    // Leaves out the character before the name: if the name starts at index 5, the first 4
    // characters are the directory. At index 0 there is no directory part.
    if (n > 0) v = g_env.object_path.substr(0, n - 1);
  }
  return v ? Hand_Out(g_env.root_path, *v) : nullptr;
}

const char* CurOb_Identification() {
  std::optional<std::string> v = Env_Value("VUK_CUROB_IDENTIFICATION");
  if (!v) v = Object_Name();
  return v ? Hand_Out(g_env.identification, *v) : nullptr;
}

int CurOb_Object_Id() {
  return g_env.object_id ? *g_env.object_id : Env_Whole_Number("VUK_CUROB_OBJECTID");
}

int Set_CurOb_Object_Id(int id) {
  g_env.object_id = id;
  return 1;
}

const char* CurOb_Programname() {
  auto v = Env_Value("VUK_CUROB_PROGRAMNAME");
  return Hand_Out(g_env.program_name, v ? *v : std::string("MORA"));
}

const char* CurOb_Filername() {
  std::optional<std::string> v = Env_Value("VUK_CUROB_FILERNAME");
  if (!v && g_env.has_object_path && !g_env.object_path.empty()) v = g_env.object_path;
  return v ? Hand_Out(g_env.filer_name, *v) : nullptr;
}

const char* CurOb_Versionstring() {
  auto v = Env_Value("VUK_CUROB_VERSIONSTRING");
  return v ? Hand_Out(g_env.version_string, *v) : nullptr;
}

int Update_CurOb_File() {
  const char* name = CurOb_Basicname();
  Transcript_Event("current object",
                   Vuk_Format("%s %d", name ? name : "", CurOb_Object_Id()));
  return 1;
}

int VUKCopyFile(const char* source, const char* target, int flag) {
  // The platform call reports success as 0, the desktop's callers expect 1.
  return Vuk_Copy_File(source, target, flag != 0) == 0 ? 1 : 0;
}

int VUKRemoveFile(const char* name, int /*flag*/) { return Vuk_Remove(name) == 0 ? 1 : 0; }

int DOSFindFirstFile(const char* pattern, DOS_FIND_DATA* find) {
  if (!find) return 1;
  // Overwrites the record without releasing a search it may still hold, so DOSFindClose has to
  // come before a record is used again.
  find->name = nullptr;
  find->search = nullptr;
  if (!pattern) return 1;
  // Allocated even when nothing matches, which is why an unsuccessful search must be closed as
  // well.
  auto* s = new Find_Search{Vuk_Find_Files(pattern), 0};
  find->search = s;
  return Find_Step(find);
}

int DOSFindFirstDirectory(const char* pattern, DOS_FIND_DATA* find) {
  if (!find) return 1;
  find->name = nullptr;
  find->search = nullptr;
  if (!pattern) return 1;
  auto* s = new Find_Search{Vuk_Find_Directories(pattern), 0};
  find->search = s;
  return Find_Step(find);
}

int DOSFindNext(DOS_FIND_DATA* find) { return find ? Find_Step(find) : 1; }

int DOSFindClose(DOS_FIND_DATA* find) {
  if (!find) return 0;
  delete static_cast<Find_Search*>(find->search);
  // With the pointer cleared, a second close deletes nothing and DOSFindNext reports the end.
  find->search = nullptr;
  find->name = nullptr;
  return 0;
}

const Vuk_Stdio_Table* Vuk_Standard_Stdio_Table() { return &kStandardTable; }

int VUKSetStdioFctPtr(const Vuk_Stdio_Table* table) {
  // Only the address is kept, so the table must exist for as long as it is installed. A state
  // reset also goes back to the standard table.
  g_env.stdio = table;
  return 0;
}

const Vuk_Stdio_Table* Vuk_Stdio_Fct() { return g_env.stdio ? g_env.stdio : &kStandardTable; }

void VUKCloseAllDIBs() {}
