// The includes a list hands to the outbox with it: the input is the list,
// beside it lie a.oli and b.oli. The list arrives whole; every include
// arrives once, whole, under its own name; a plain name on the line after
// "#INCLUDE" (blanks around either allowed) is never left out.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "platform/oliview.h"

namespace {

constexpr std::string_view kA = "#SHOWPARA\n Teil A\n";
constexpr std::string_view kB = "#SHOWPARA\n Teil B\n#INCLUDE\na.oli\n";

std::string Trim(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = line.find_last_not_of(" \t\r\n");
  return last == std::string_view::npos || last < first ? std::string()
                                                          : std::string(line.substr(first, last - first + 1));
}

// The plain names the list's include lines give, as its scanner reads them.
std::set<std::string> Named_Includes(std::string_view list) {
  std::set<std::string> names;
  bool next_is_path = false;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find('\n', start);
    if (end == std::string_view::npos) end = list.size();
    const std::string_view line = list.substr(start, end - start);
    start = end + 1;
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || (!next_is_path && line[first] != '#')) continue;
    const std::string t = Trim(line);
    if (next_is_path && !t.empty()) {
      if (t == "a.oli" || t == "b.oli") names.insert(t);
      next_is_path = false;
    } else if (t == "#INCLUDE") {
      next_is_path = true;
    }
  }
  // b.oli includes a.oli itself.
  if (names.count("b.oli")) names.insert("a.oli");
  return names;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "outbox includes: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  ::setenv("VUK_OLI_PDF", "0", 1);
  const std::string_view list(reinterpret_cast<const char*>(data), size);
  const std::string dir = mora_fuzz::Sandbox_Path("data/comp");
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!mora_fuzz::Write_File(dir + "/LISTE.OLI", list) || !mora_fuzz::Write_File(dir + "/a.oli", kA) ||
      !mora_fuzz::Write_File(dir + "/b.oli", kB))
    return 0;
  if (Quick_OLI_Print("", (dir + "/LISTE.OLI").c_str()) != 0) Fail("the list is not handed over");
  std::map<std::string, int> arrived;  // include name → copies
  bool list_arrived = false;
  for (const auto& entry : std::filesystem::directory_iterator(mora_fuzz::Sandbox_Path("outbox"), ec)) {
    const std::string name = entry.path().filename().string();
    const std::string bytes = mora_fuzz::Read_File(entry.path().string());
    if (name == "0001_LISTE.OLI") {
      if (bytes != list) Fail("the list arrives changed");
      list_arrived = true;
      continue;
    }
    const size_t cut = name.find('_');
    if (name.rfind("0001-", 0) != 0 || cut == std::string::npos) Fail("a stray file " + name);
    const std::string include = name.substr(cut + 1);
    if (include == "a.oli" ? bytes != kA : include == "b.oli" ? bytes != kB : false) Fail(name + " arrives changed");
    ++arrived[include];
  }
  if (!list_arrived) Fail("the list does not arrive");
  for (const auto& [name, copies] : arrived)
    if (copies != 1) Fail(name + " arrives more than once");
  for (const std::string& name : Named_Includes(list))
    if (!arrived.count(name)) Fail(name + " is named but left out");
  return 0;
}
