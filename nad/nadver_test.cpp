/*
 * Writes VERSION files into a scratch EXEC and checks the text read back, first directly and then
 * through the output list's version line.
 */
#include "nad/nadver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "itools/ioliwrt.h"
#include "platform/testing/test_files.h"

namespace nadver_test {

using testing_files::EnvGuard;
using testing_files::ScratchDir;

// EXEC pointing at a scratch directory with the given VERSION file in folder.
struct Program_Dir {
  // dir must stay declared before exec, whose initialiser takes its path.
  ScratchDir dir;
  EnvGuard exec{"EXEC", dir.path().c_str()};
  Program_Dir(const char* folder, const std::string& version) {
    std::filesystem::create_directories(dir.File(folder));
    testing_files::Write_All(dir.File(folder) + "/VERSION", version);
  }
};

// In "last patch wins" the text goes from "2.10a" to "2.1bc", "2.1de" and finally "2.1fg". An
// empty first line has no two characters to replace, so it stays an empty text, which differs from
// the NULL of an empty file.
TEST(NadVersionTest, FirstLinePatchedByLaterLines) {
  struct Case {
    const char* name;
    std::string file;
    std::optional<std::string> version;  // nullopt: none
  } cases[] = {
      {"first line only", "2.10a\n", "2.10a"},
      {"CR LF line ends", "2.10a\r\nx\r\n", "2.10a"},
      {"last patch wins", "2.10a\nx <bc\n<de<fg\n", "2.1fg"},
      {"a '<' without two characters after it", "2.10a\nabc<\n<x\n", "2.10a"},
      {"no line end at all", "3.0", "3.0"},
      {"empty first line", "\n<ab\n", ""},
      {"empty file", "", std::nullopt},
      {"long first line cut to 255", std::string(300, 'v') + "\nw\n", std::string(255, 'v')},
  };
  for (const Case& c : cases) {
    Program_Dir program("KX-VANK", c.file);
    const char* version = Read_Program_Version("kx-vank");  // names are found without regard to case
    if (!c.version) {
      EXPECT_EQ(version, nullptr) << c.name;
    } else {
      ASSERT_NE(version, nullptr) << c.name;
      EXPECT_EQ(std::string(version), *c.version) << c.name;
    }
  }
}

TEST(NadVersionTest, NoneWithoutExecOrFile) {
  {
    // The guard has its own block so that it ends before Program_Dir sets EXEC.
    EnvGuard no_exec("EXEC", nullptr);
    EXPECT_EQ(Read_Program_Version("KX-VANK"), nullptr);
  }
  Program_Dir program("KX-VANK", "1.0\n");
  EXPECT_EQ(Read_Program_Version("ANDERS"), nullptr);
  EXPECT_EQ(Read_Program_Version(nullptr), nullptr);
}

TEST(NadVersionTest, VersionLineOfTheOutputList) {
  Program_Dir program("KX-VANK", "4.2\n");
  // The writer gets the version through the installed reader, so this must come before the line is
  // printed.
  Install_Program_Version_Reader();
  std::string out = testing_files::Written([](FILE* f) { Oli_Print_Version_Line(f, "kx-vank"); });
  EXPECT_NE(out.find(" KX-VANK Version: 4.2\n"), std::string::npos) << out;
}

}  // namespace
