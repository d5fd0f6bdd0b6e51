// Test helper: an EXEC directory with one application profile and the
// current object running as that application.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "nad/nadprofile.h"
#include "platform/testing/test_files.h"

namespace nad_testing {

class Profile_Exec {
 public:
  // Writes EXEC\APP\APP<n>.DEF with "#NADS <nads>" and runs as n (the
  // profiles are read once per process: reset the state between two).
  void Run_As(int application, const std::string& nads) {
    std::filesystem::create_directories(exec_.File("APP"));
    testing_files::Write_All(exec_.File("APP/APP" + std::to_string(application) + ".DEF"), "#NADS " + nads + "\n");
    app_.emplace("VUK_CUROB_APPNUMBER", std::to_string(application).c_str());
    Read_Application_Profiles();
  }
  // "-1" and ten words, part n's word given, the others "0".
  static std::string Rule_String(int part, const std::string& word) {
    std::string nads = "-1\n";
    for (int i = 0; i < 10; ++i) nads += (i == part ? word : std::string("0")) + " ";
    return nads;
  }

 private:
  testing_files::ScratchDir exec_;
  testing_files::EnvGuard exec_env_{"EXEC", exec_.path().c_str()};
  std::optional<testing_files::EnvGuard> app_;
};

}  // namespace nad_testing
