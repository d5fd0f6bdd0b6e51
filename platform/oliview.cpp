#include "platform/oliview.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

#include "platform/cp850.h"
#include "platform/transcript.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"

namespace {

// Nested includes deeper than this are a loop the visited set missed (a
// file reached under two spellings); the viewer stops there too.
constexpr int kMaxIncludeDepth = 16;
// Serials tried after the first free one before the hand-over gives up
// (other processes filling the outbox at the same moment).
constexpr int kSerialAttempts = 100;

std::string Name_Of(std::string_view path) {
  return std::string(path.substr(Vuk_Name_Part(path)));
}

std::string Dir_Of(std::string_view path) {
  size_t n = Vuk_Name_Part(path);
  return std::string(path.substr(0, n > 0 ? n - 1 : 0));
}

// The serial number a name in the outbox starts with ("0012_..." or
// "0012-3_..."); -1 for any other name.
int Serial_Of(const std::string& name) {
  size_t i = 0;
  int n = 0;
  while (i < name.size() && name[i] >= '0' && name[i] <= '9' && i < 9) n = n * 10 + (name[i++] - '0');
  if (i == 0 || i >= name.size() || (name[i] != '_' && name[i] != '-')) return -1;
  return n;
}

int Next_Serial(const std::string& outbox) {
  int top = 0;
  for (const std::string& name : Vuk_Find_Files(Vuk_Join_Path(outbox, "*")))
    if (int s = Serial_Of(name); s > top) top = s;
  return top + 1;
}

std::string Trim_Line(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ' ||
                           line.back() == '\t'))
    line.pop_back();
  size_t start = line.find_first_not_of(" \t");
  return start == std::string::npos ? std::string() : line.substr(start);
}

void Replace_All(std::string& text, std::string_view what, const std::string& by) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
    text.replace(at, what.size(), by);
}

// The file an include line names, as the viewer finds it: macros expanded,
// and a name that does not exist as given looked up beside the including
// list. Empty when it exists nowhere.
std::string Resolve_Include(std::string path, const std::string& component_id,
                            const std::string& including) {
  Replace_All(path, "%PROJ%", component_id);
  if (const char* exec = VUKGetEnv("EXEC")) Replace_All(path, "%EXEC%", exec);
  if (Vuk_File_Exists(path.c_str())) return path;
  std::string beside = Vuk_Join_Path(Dir_Of(including), path);
  if (Vuk_Name_Part(path) == 0 && Vuk_File_Exists(beside.c_str())) return beside;
  return {};
}

// The names the list includes, in the order they appear.
std::vector<std::string> Include_Lines(const std::string& list) {
  std::vector<std::string> out;
  FILE* f = Vuk_Fopen(list.c_str(), "rb");
  if (!f) return out;
  std::string line;
  bool next_is_path = false;
  for (int c = 0; c != EOF;) {
    c = std::fgetc(f);
    if (c != '\n' && c != EOF) {
      line += static_cast<char>(c);
      continue;
    }
    std::string t = Trim_Line(line);
    if (next_is_path && !t.empty()) {
      out.push_back(t);
      next_is_path = false;
    } else if (t == "#INCLUDE") {
      next_is_path = true;
    }
    line.clear();
  }
  std::fclose(f);
  return out;
}

// Every list file reached from list through includes, depth first, each
// once, without list itself.
void Collect_Includes(const std::string& list, const std::string& component_id, int depth,
                      std::set<std::string>& seen, std::vector<std::string>& out) {
  if (depth >= kMaxIncludeDepth) return;
  for (const std::string& line : Include_Lines(list)) {
    std::string file = Resolve_Include(line, component_id, list);
    if (file.empty() || !seen.insert(Vuk_Find_Path(file)).second) continue;
    out.push_back(file);
    Collect_Includes(file, component_id, depth + 1, seen, out);
  }
}

// Writes bytes into a new file of dir named name; never replaces a file.
bool Write_New_File(const std::string& dir, const std::string& name, const std::string& bytes) {
  char temp[1024];
  FILE* f = Vuk_Open_Temp_File(dir.c_str(), ".oli", "wb", temp, sizeof temp);
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fclose(f) == 0 && ok;
  ok = ok && Vuk_Rename(temp, Vuk_Join_Path(dir, name).c_str()) == 0;
  if (!ok) {
    int err = errno;
    Vuk_Remove(temp);
    errno = err;
  }
  return ok;
}

// Places the first file under the next free serial: put(serial name) makes
// it and fails with EEXIST when another took the name first. Returns the
// serial, -1 on failure.
template <typename Put>
int Place_First(const std::string& outbox, const std::string& name, Put put) {
  int serial = Next_Serial(outbox);
  for (int i = 0; i < kSerialAttempts; ++i, ++serial) {
    std::string target = Vuk_Format("%04d_%s", serial, name.c_str());
    errno = 0;
    if (put(target)) return serial;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

int Hand_Over(const char* kind, const char* component_id, const char* file_name) {
  if (!file_name || !Vuk_File_Exists(file_name)) return -1;
  const std::string outbox = Vuk_Outbox_Dir();
  if (outbox.empty()) return -1;
  const std::string list = file_name;
  const std::string id = component_id ? component_id : "";
  std::vector<std::string> includes;
  std::set<std::string> seen = {Vuk_Find_Path(list)};
  Collect_Includes(list, id, 0, seen, includes);

  const std::string name = Name_Of(list);
  int serial = Place_First(outbox, name, [&](const std::string& target) {
    return Vuk_Copy_File(list.c_str(), Vuk_Join_Path(outbox, target).c_str(), true) == 0;
  });
  if (serial < 0) return -1;
  // An include that cannot be copied is left out, as the viewer shows a
  // list whose include is missing without it.
  for (size_t k = 0; k < includes.size(); ++k) {
    std::string target = Vuk_Format("%04d-%zu_%s", serial, k + 1, Name_Of(includes[k]).c_str());
    Vuk_Copy_File(includes[k].c_str(), Vuk_Join_Path(outbox, target).c_str(), true);
  }
  Transcript_Event(kind, Vuk_Format("%04d_%s", serial, name.c_str()));
  return 0;
}

}  // namespace

std::string Vuk_Outbox_Dir() {
  std::string dir;
  if (const char* box = VUKGetEnv("VUK_OUTBOX")) {
    dir = box;
  } else if (const char* temp = VUKGetEnv("TEMP")) {
    dir = Vuk_Join_Path(temp, "outbox");
  } else {
    std::error_code ec;
    std::filesystem::path sys = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    dir = Vuk_Join_Path(Vuk_Program_Name(sys.string()), "outbox");
  }
  std::error_code ec;
  std::filesystem::create_directories(Vuk_Find_Path(dir), ec);
  if (!Vuk_File_Exists(dir.c_str())) return {};
  return dir;
}

int Quick_OLI_View(const char* component_id, const char* file_name) {
  return Hand_Over("VIEW", component_id, file_name);
}

int Quick_OLI_Print(const char* component_id, const char* file_name) {
  return Hand_Over("PRINT", component_id, file_name);
}

OLITable* readOLITableFromFILE(FILE* file) {
  if (!file) return nullptr;
  std::string text, line;
  bool inside = false;
  for (int c = 0; c != EOF;) {
    c = std::fgetc(file);
    if (c != EOF) line += static_cast<char>(c);
    if (c != '\n' && c != EOF) continue;
    std::string t = Trim_Line(line);
    if (!inside && t == "#SHOWTABLE") inside = true;
    if (inside) text += line;
    line.clear();
    if (inside && t == "#END_OF_TEXT") break;
  }
  if (!inside) return nullptr;
  return new OLITable{text};
}

int OLITablePropSheet(const char* title, int /*flags*/, const OLITable* table,
                      const int* /*layout*/) {
  if (!table) return -1;
  const std::string outbox = Vuk_Outbox_Dir();
  if (outbox.empty()) return -1;
  int serial = Place_First(outbox, "TABLE.OLI", [&](const std::string& target) {
    return Write_New_File(outbox, target, table->text);
  });
  if (serial < 0) return -1;
  Transcript_Event("TABLE", Vuk_Format("%04d_TABLE.OLI %s", serial, title ? title : ""));
  return 0;
}

void deleteOLITable(OLITable* table) { delete table; }

