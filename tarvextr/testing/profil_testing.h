// Test helpers around profiles: the shipped profile table in a scratch DATA
// directory, a stand-in profile manager, and records of the profile
// manager's database.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/test_files.h"
#include "tarvextr/profiles/profil_gen.h"

namespace profil_testing {

// Writes the shipped PROFIL (and the animation picture) into dir.
inline void Write_Shipped_Table(const std::string& dir) {
  const char* source = std::getenv("MORA_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "MORA_SOURCE_DIR names the source tree";
  std::string error;
  ASSERT_TRUE(Write_Profil_Data_Files(std::string(source) + "/tarvextr/data/profil.csv", dir, &error)) << error;
}

// A test whose DATA directory holds the shipped table; EXEC is unset, so no
// profile manager is installed.
class Shipped_Table_Test : public testing::Test {
 protected:
  testing_files::ScratchDir data;
  testing_files::EnvGuard data_dir{"DATA", data.path().c_str()};
  testing_files::EnvGuard no_exec{"EXEC", nullptr};
  void SetUp() override { Write_Shipped_Table(data.path()); }
};

// A stand-in profile manager at path (see Write_Companion_Script): it
// copies "<path>.answer", when there is one, to the answer file TEMP/PROFIL.
inline void Write_Manager(const std::string& path) {
  ASSERT_TRUE(testing_files::Write_Companion_Script(
      path, "if [ -f \"$out.answer\" ]; then cp \"$out.answer\" \"$TEMP/PROFIL\"; fi"));
}

// One 200-byte record of the profile manager's database (names stored
// plain, values little-endian).
struct Db_Record {
  int type = 0;  // index of D U T L R K Z E F O
  std::string key, designation;
  int series = 0;
  int flags = 0;
  std::vector<float> values = std::vector<float>(39, 0.0f);
  int l1 = -1, l2 = -1;  // stored lengths, when not the texts' own
};

inline std::string Db_Bytes(const Db_Record& r) {
  std::string out(200, '\0');
  out[0] = static_cast<char>(r.type << 4);
  out[1] = static_cast<char>(r.l1 >= 0 ? r.l1 : static_cast<int>(r.key.size()));
  out[2] = static_cast<char>(r.l2 >= 0 ? r.l2 : static_cast<int>(r.designation.size()));
  out[3] = static_cast<char>(r.series);
  out[4] = static_cast<char>(r.flags);
  const std::string text = (r.key + r.designation).substr(0, 39);
  out.replace(5, text.size(), text);
  for (size_t i = 0; i < 39; ++i) {
    uint32_t bits;
    std::memcpy(&bits, &r.values[i], sizeof bits);
    for (int k = 0; k < 4; ++k) out[44 + 4 * i + static_cast<size_t>(k)] = static_cast<char>((bits >> (8 * k)) & 0xFF);
  }
  return out;
}

inline void Write_Database(const std::string& path, const std::vector<Db_Record>& records) {
  std::string bytes;
  for (const Db_Record& r : records) bytes += Db_Bytes(r);
  ASSERT_TRUE(testing_files::Write_All(path, bytes));
}

}  // namespace profil_testing
