// Test helper for everything that reads national-annex values: DATA points
// at the annex files shipped in nad/data (Standard.NAD, Deutschland.NAD and
// the EN 1991 sample tables), ZAVI at a fresh scratch directory that holds
// the user annexes a test adds. Both are put back when the object goes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "nad/nadfile.h"
#include "platform/testing/test_files.h"

namespace nad_testing {

// The folder holding the shipped folder NAD.
inline std::string Shipped_Data_Dir() {
  if (const char* root = std::getenv("MORA_SOURCE_DIR")) return std::string(root) + "/nad/data";
  // Run by hand: the source tree above the working directory.
  for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "nad/data/NAD")) return (dir / "nad/data").string();
    if (dir == dir.parent_path()) break;
  }
  return "nad/data";
}

class Nad_Files {
 public:
  Nad_Files() { std::filesystem::create_directories(zavi_dir_.File("NADS")); }

  const std::string& Zavi() const { return zavi_dir_.path(); }
  // ZAVI\NADS\<n>.NAD
  std::string User_File(int n) const { return zavi_dir_.File("NADS/" + std::to_string(n) + ".NAD"); }

  // User annex n: a whole file with the header and the recommended sets.
  void Add_User_Annex(int n, const char* name, int flag = 17, int variant = 0) const {
    NadRecord r;
    Init_NAD_Record_Sets(&r);
    r.flag = flag;
    r.variant = variant;
    std::snprintf(r.name, sizeof r.name, "%s", name);
    FILE* f = std::fopen(User_File(n).c_str(), "w");
    Write_NAD_File(f, &r);
    std::fclose(f);
  }
  // User annex n with the bytes given.
  void Write_User_File(int n, const std::string& bytes) const {
    testing_files::Write_All(User_File(n), bytes);
  }

 private:
  testing_files::EnvGuard data_{"DATA", Shipped_Data_Dir().c_str()};
  testing_files::ScratchDir zavi_dir_;
  testing_files::EnvGuard zavi_{"ZAVI", zavi_dir_.path().c_str()};
};

}  // namespace nad_testing
