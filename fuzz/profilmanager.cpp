// The answer of the profile manager (TEMP/PROFIL, written by a stand-in
// manager that copies the input there): the chosen name is its first line,
// at most 100 characters, without the line end and the blanks around it;
// none for an empty one. The answer file is gone afterwards.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "tarvextr/profiles/profman.h"

namespace {

std::string Expected_Name(std::string_view answer) {
  std::string line(answer.substr(0, 100));
  const size_t end = line.find('\n');
  if (end != std::string::npos) line.resize(end);
  line = line.c_str();  // a NUL byte ends it
  line.resize(std::min(line.size(), line.find_first_of("\r")));
  while (!line.empty() && line.back() == ' ') line.pop_back();
  const size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  const std::string manager = mora_fuzz::Sandbox_Path("exec/PROFILE");
  if (!mora_fuzz::Write_File(manager, "#!/bin/sh\ncp \"$0.answer\" \"$TEMP/PROFIL\"\n") ||
      ::chmod(manager.c_str(), 0755) != 0 || !mora_fuzz::Write_File(manager + ".answer", answer))
    return 0;
  const char* chosen = Start_Profile_Manager(1);
  const std::string expected = Expected_Name(answer);
  if ((chosen == nullptr) != expected.empty() || (chosen && expected != chosen)) {
    std::fprintf(stderr, "profile manager: chose \"%s\", the answer names \"%s\"\n", chosen ? chosen : "(none)",
                 expected.c_str());
    std::abort();
  }
  std::error_code ec;
  if (std::filesystem::exists(mora_fuzz::Sandbox_Path("temp/PROFIL"), ec)) {
    std::fprintf(stderr, "profile manager: the answer file stays\n");
    std::abort();
  }
  return 0;
}
