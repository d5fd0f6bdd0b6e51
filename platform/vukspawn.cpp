/*
 * Starts helper programs with posix_spawn and answers later questions about them from a
 * process-wide list. A start passes through name lookup, a comparison of the program's directory
 * with the permitted ones, conversion of the arguments and the spawn itself; only a start that is
 * not waited for enters the list. Process checks and window queries both walk that list and reap a
 * finished child through the same helper, so whichever asks first records the end for the other. A
 * state reset empties the list and leaves the processes alone.
 */
#include "platform/vukspawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp1252.h"
#include "platform/cp850.h"
#include "platform/transcript.h"
#include "platform/vukenv.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

extern char** environ;

namespace {

struct Companion {
  pid_t pid = 0;
  std::string program;  // lower case, without ".exe"
  bool ended = false;
};

struct Spawn_State {
  std::vector<Companion> companions;
  void Reset() { companions.clear(); }
};
Spawn_State g_spawn;
const int kVukspawnRegistered = Register_State_Reset([] { g_spawn.Reset(); });

constexpr Cp1252_Text kSelectTitle(u8"VUK - Bauteilauswahl");
constexpr Cp1252_Text kPlanTitle(u8"VUK - Planbearbeitung");
constexpr Cp1252_Text kForcesTitle(u8"VUK - Schnittgrößenauswahl");
constexpr Cp1252_Text kProfileTitle(u8"VUK - Profilmanager 2.0");
constexpr Cp1252_Text kOldProfileTitle(u8"VUK - Profilmanager");

struct Window_Title {
  const char* title;  // code page 1252
  const char* program;
};
const Window_Title kWindows[] = {
    {kSelectTitle.c_str(), "kelmoran"},
    {kPlanTitle.c_str(), "vesplint"},
    {kForcesTitle.c_str(), "tresnopa"},
    {kProfileTitle.c_str(), "tilvorn"},
    {kOldProfileTitle.c_str(), "profile"},
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool Ends_With_Exe(const std::string& name) {
  // More than four characters are required, so a file named just ".exe" counts as having no suffix
  // and is not cut down to an empty name.
  return name.size() > 4 && Lower(name.substr(name.size() - 4)) == ".exe";
}

bool Executable_File(const std::string& native) {
  struct stat st;
  return ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(native.c_str(), X_OK) == 0;
}

// The companion's file: as named, else with ".exe" taken off or put on.
std::string Program_File(const std::string& program) {
  std::string native = Vuk_Find_Path(program);
  if (Executable_File(native)) return native;
  // Asking for "Kelmoran.exe" tries "Kelmoran" here, and asking for "vorlipax" tries
  // "vorlipax.exe". An empty result tells the caller that neither is an executable regular file.
  native = Vuk_Find_Path(Ends_With_Exe(program) ? program.substr(0, program.size() - 4)
                                                : program + ".exe");
  return Executable_File(native) ? native : std::string();
}

// The directories companions may come from (native paths).
std::vector<std::string> Allowed_Dirs() {
  std::vector<std::string> dirs;
  if (const char* exec = VUKGetEnv("EXEC")) dirs.push_back(Vuk_Find_Path(exec));
  if (const char* list = std::getenv("VUK_SPAWN_DIRS")) {
    std::string l = list;
    size_t start = 0;
    for (;;) {
      const size_t colon = l.find(':', start);
      std::string d = l.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      // Empty entries are dropped, so "a::b" gives two directories.
      if (!d.empty()) dirs.push_back(Vuk_Find_Path(Vuk_Program_Name(d)));
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }
  return dirs;
}

bool Inside_Allowed_Dir(const std::string& native) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Both sides are made canonical, so ".." and symbolic links in the directory part are resolved
  // before the comparison. The match is exact: a subdirectory of a permitted directory does not
  // count.
  const fs::path parent = fs::canonical(fs::path(native).parent_path(), ec);
  if (ec) return false;
  for (const std::string& d : Allowed_Dirs()) {
    const fs::path dir = fs::canonical(d, ec);
    if (!ec && dir == parent) return true;
  }
  return false;
}

std::string Base_Name(const std::string& native) {
  std::string name = Lower(std::filesystem::path(native).filename().string());
  return Ends_With_Exe(name) ? name.substr(0, name.size() - 4) : name;
}

// Whether the companion has ended, reaping it when it has.
bool Ended(Companion& c) {
  // A reaped pid must not be waited for again, because the system may hand the number to another
  // process.
  if (c.ended) return true;
  int status = 0;
  const pid_t r = ::waitpid(c.pid, &status, WNOHANG);
  if (r == 0) return false;
  // An interrupted call says nothing about the child, so it counts as running until the next
  // query. Any other error, such as no such child, counts as ended.
  if (r < 0 && errno == EINTR) return false;
  c.ended = true;
  return true;
}

}  // namespace

int VUKSpawnv(int mode, const char* program, const char* const* argv) {
  return VUKSpawnv_Output(mode, program, argv, nullptr);
}

int VUKSpawnv_Output(int mode, const char* program, const char* const* argv, const char* output) {
  (void)kVukspawnRegistered;
  if (!program || !argv || !argv[0]) return -1;
  const std::string path = Program_File(program);
  if (path.empty() || !Inside_Allowed_Dir(path)) {
    Transcript_Event("spawn refused", program);
    return -1;
  }
  std::vector<std::string> args;
  for (const char* const* a = argv; *a; ++a) args.push_back(Cp850_To_Utf8(*a));
  // The raw pointers lead into the strings of args, so they are collected only once args has its
  // final size; growing it could move the strings.
  std::vector<char*> raw;
  for (std::string& a : args) raw.push_back(a.data());
  raw.push_back(nullptr);
  Transcript_Event("spawn", program);
  std::fflush(nullptr);
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string out = output ? Vuk_Find_Path(output) : std::string();
  if (output)
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int spawned = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  if (mode == 0) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
      if (errno != EINTR) return -1;
    // A child ended by a signal has no exit status and gives -1, the same value as a failed start.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  g_spawn.companions.push_back(Companion{pid, Base_Name(path), false});
  return mode == 2 ? static_cast<int>(pid) : 0;
}

int CheckVUKProcess(int pid) {
  for (Companion& c : g_spawn.companions)
    if (c.pid == pid) return Ended(c) ? 1 : 0;
  return 1;
}

int FindVUKWindow(const char* title, int length) {
  if (!title || length < 1 || std::strlen(title) < static_cast<size_t>(length)) return 0;
  for (const Window_Title& w : kWindows) {
    // The comparison is a prefix match, so one request can fit several titles: "VUK -
    // Profilmanager" with length 19 fits both profile manager entries, and either program running
    // gives 1.
    if (std::strlen(w.title) < static_cast<size_t>(length) ||
        std::memcmp(w.title, title, static_cast<size_t>(length)) != 0)
      continue;
    for (Companion& c : g_spawn.companions)
      if (c.program == w.program && !Ended(c)) return 1;
  }
  return 0;
}

int ShowVUKProcessWindow(int /*pid*/, int /*mode*/) { return 0; }
