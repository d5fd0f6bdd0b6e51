#include "nad/nadver.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "itools/ioliwrt.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"

namespace {

constexpr size_t kLineMax = 255;

// The last version text; the desktop's callers keep the pointer only until
// the next call.
std::array<char, kLineMax + 1> g_version{};

// One line of at most 255 characters without its line end; false at the end
// of the file. Characters beyond 255 are dropped with the rest of the line.
bool Nadver_Read_Line(FILE* f, std::string* line) {
  line->clear();
  int c = std::fgetc(f);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    if (line->size() < kLineMax) line->push_back(static_cast<char>(c));
    c = std::fgetc(f);
  }
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return true;
}

}  // namespace

const char* Read_Program_Version(const char* folder) {
  const char* exec = VUKGetEnv("EXEC");
  if (!exec || !folder) return nullptr;
  FILE* f = Vuk_Fopen(Vuk_Format("%s\\%s\\VERSION", exec, folder).c_str(), "r");
  if (!f) return nullptr;
  std::string version;
  if (!Nadver_Read_Line(f, &version)) {
    std::fclose(f);
    return nullptr;
  }
  std::string line;
  while (Nadver_Read_Line(f, &line)) {
    for (size_t at = line.find('<'); at != std::string::npos; at = line.find('<', at + 1)) {
      // A patch needs two characters behind the '<' and two to replace.
      if (at + 2 >= line.size() || version.size() < 2) continue;
      version.replace(version.size() - 2, 2, line, at + 1, 2);
    }
  }
  std::fclose(f);
  std::memcpy(g_version.data(), version.c_str(), version.size() + 1);
  return g_version.data();
}

void Install_Program_Version_Reader() { Oli_Set_Version_Reader(Read_Program_Version); }
