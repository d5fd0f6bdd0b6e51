// The VERSION file of a program folder: its first line (at most 255
// characters, without the line end) patched in its last two characters by
// every later "<" with two characters behind it. The text read must be
// exactly that, and no file (or an empty one) gives none.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "nad/nadver.h"

namespace {

// The version the file promises, worked out line by line.
std::string Expected_Version(std::string_view file) {
  std::string version;
  size_t line_no = 0;
  size_t start = 0;
  while (start < file.size()) {
    size_t end = file.find('\n', start);
    if (end == std::string_view::npos) end = file.size();
    std::string line(file.substr(start, std::min<size_t>(end - start, 255)));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line_no == 0) {
      version = line;
    } else {
      for (size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '<' && at + 2 < line.size() && version.size() >= 2) {
          version[version.size() - 2] = line[at + 1];
          version[version.size() - 1] = line[at + 2];
        }
      }
    }
    ++line_no;
    start = end + 1;
  }
  return version;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const std::string folder = mora_fuzz::Sandbox_Path("exec/KX-VANK");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!mora_fuzz::Write_File(folder + "/VERSION", file)) return 0;
  const char* version = Read_Program_Version("KX-VANK");
  if (size == 0) {
    if (version) {
      std::fprintf(stderr, "VERSION: an empty file gives the version \"%s\"\n", version);
      std::abort();
    }
    return 0;
  }
  // The text ends at its first NUL byte, as every caller takes it.
  const std::string expected = Expected_Version(file).c_str();
  if (!version || expected != version) {
    std::fprintf(stderr, "VERSION: read \"%s\", the file holds \"%s\"\n", version ? version : "(none)",
                 expected.c_str());
    std::abort();
  }
  return 0;
}
