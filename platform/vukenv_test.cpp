/*
 * These tests pin down what the rest of the program may expect from environment lookups, the
 * current object's values, file copy and removal, wildcard search and the replaceable stdio table.
 * Environment variables are set through EnvGuard objects, often nested, so an inner scope can
 * override a value and the outer one shows again after it. File tests work inside a ScratchDir and
 * compare whole file contents. The object path, the set name and the installed stdio table are
 * state shared by the process, so two tests call Reset_All_State to show that it is forgotten.
 */
#include "platform/vukenv.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace vukenv_test {

using namespace testing_files;


// Building a std::string from a null pointer is undefined, so null becomes a visible text. It also
// makes EXPECT_EQ compare characters instead of addresses.
std::string Str(const char* s) { return s ? s : "(null)"; }

TEST(VukEnvTest, GetEnvGivesTheDirectoryOrNull) {
  // Since C++20 a u8 literal consists of char8_t, which std::string does not take without the
  // cast.
  const std::string umlaut_utf8 = reinterpret_cast<const char*>(u8"/home/jürgen/zavi");
  const std::string umlaut_cp850 = "/home/jürgen/zavi";
  struct Case {
    const char* name;
    const char* value;
    const char* want;
  } cases[] = {
      {"set", "/opt/vuk/data", "/opt/vuk/data"},
      {"unset", nullptr, nullptr},
      {"empty counts as unset", "", nullptr},
      {"UTF-8 comes back in code page 850", umlaut_utf8.c_str(), umlaut_cp850.c_str()},
  };
  for (const Case& c : cases) {
    EnvGuard g("ZAVI", c.value);
    EXPECT_EQ(Str(VUKGetEnv("ZAVI")), Str(c.want)) << c.name;
  }
  EXPECT_EQ(VUKGetEnv(nullptr), nullptr);
}

// Looking up a second key must not overwrite the text returned for the first, so callers may hold
// several results at once.
TEST(VukEnvTest, GetEnvPointerStaysValidAcrossOtherKeys) {
  EnvGuard d("DATA", "/d");
  EnvGuard e("EXEC", "/e");
  const char* data = VUKGetEnv("DATA");
  const char* exec = VUKGetEnv("EXEC");
  EXPECT_STREQ(data, "/d");
  EXPECT_STREQ(exec, "/e");
  // Compares addresses, not texts: an unchanged value is returned at the same place again.
  EXPECT_EQ(VUKGetEnv("DATA"), data);
}

// The order of precedence is the name set by the program, then the environment variable, then the
// last component of the object path.
TEST(VukEnvTest, BasicNameComesFromSetterEnvironmentOrIdentifier) {
  EnvGuard b("VUK_CUROB_BASICNAME", nullptr);
  EnvGuard s("VUK_CUROB_SUFFIXNAME", nullptr);
  EXPECT_EQ(CurOb_Basicname(), nullptr) << "nothing known";
  EXPECT_EQ(CurOb_Suffixname(), nullptr);

  VUK_Set_Object_Path("C:\\Projekte\\Bauteil7");
  EXPECT_STREQ(CurOb_Basicname(), "Bauteil7");
  EXPECT_STREQ(CurOb_Suffixname(), "Bauteil7");
  // Both backslash and slash separate components, and a new path replaces the earlier identifier.
  VUK_Set_Object_Path("/tmp/x/Pfahl3");
  EXPECT_STREQ(CurOb_Basicname(), "Pfahl3");
  {
    EnvGuard b2("VUK_CUROB_BASICNAME", "Pfahl Achse 3");
    EnvGuard s2("VUK_CUROB_SUFFIXNAME", "P3");
    EXPECT_STREQ(CurOb_Basicname(), "Pfahl Achse 3");
    EXPECT_STREQ(CurOb_Suffixname(), "P3");
    EXPECT_EQ(Set_CurOb_Basicname("Kopie von Pfahl Achse 3"), 1);
    EXPECT_STREQ(CurOb_Basicname(), "Kopie von Pfahl Achse 3");
    // Null withdraws the set name, so the environment's value shows through again.
    Set_CurOb_Basicname(nullptr);
    EXPECT_STREQ(CurOb_Basicname(), "Pfahl Achse 3");
  }
  // The inner guards have ended and the variables are unset again, so null below requires both the
  // set name and the path's identifier to be gone.
  Set_CurOb_Basicname("neu");
  Reset_All_State();
  EXPECT_EQ(CurOb_Basicname(), nullptr) << "reset forgets the set name and the identifier";
}

// The whole value must be a number: "7x" gives 0, not 7. 99999999999 does not fit a 32-bit int and
// gives 0 instead of the largest int.
TEST(VukEnvTest, ApplicationNumberIsAWholeNumberOrZero) {
  struct Case {
    const char* name;
    const char* value;
    int want;
  } cases[] = {
      {"unset", nullptr, 0}, {"number", "42", 42},      {"blanks around", " 7 ", 7},
      {"text", "abc", 0},    {"trailing text", "7x", 0}, {"too large", "99999999999", 0},
  };
  for (const Case& c : cases) {
    EnvGuard g("VUK_CUROB_APPNUMBER", c.value);
    EXPECT_EQ(CurOb_Application_Number(), c.want) << c.name;
  }
}

TEST(VukEnvTest, ProgramPathsDefaultToTheExecutableDirectory) {
  EnvGuard p("VUK_CUROB_PROGRAMPATH", nullptr);
  EnvGuard d("VUK_CUROB_PRIVAT_DATAPATH", nullptr);
  EnvGuard n("VUK_CUROB_PROGRAMSTRING", nullptr);
  // On Linux this link names the running binary, here the test program itself, so the expected
  // directory follows wherever it was built.
  const std::string exe_dir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  EXPECT_EQ(Str(CurOb_Programpath()), exe_dir);
  EXPECT_EQ(Str(CurOb_Privat_Datapath()), exe_dir);
  EXPECT_STREQ(CurOb_Programstring(), "mora");

  EnvGuard p2("VUK_CUROB_PROGRAMPATH", "/opt/mora");
  EXPECT_STREQ(CurOb_Programpath(), "/opt/mora");
  // The data path follows the program path until its own variable is set.
  EXPECT_STREQ(CurOb_Privat_Datapath(), "/opt/mora");
  EnvGuard d2("VUK_CUROB_PRIVAT_DATAPATH", "/var/lib/vuk");
  EXPECT_STREQ(CurOb_Privat_Datapath(), "/var/lib/vuk");
  EnvGuard n2("VUK_CUROB_PROGRAMSTRING", "MORA2");
  EXPECT_STREQ(CurOb_Programstring(), "MORA2");
}

TEST(VukEnvTest, CopyFileFlagZeroReplacesOtherFlagsKeep) {
  ScratchDir dir;
  ASSERT_TRUE(Write_All(dir.File("Bauteil-.INP"), "neu\r\n"));
  ASSERT_TRUE(Write_All(dir.File("Bauteil-inp.bak"), "alt"));
  const std::string src = dir.File("Bauteil-.INP"), dst = dir.File("Bauteil-inp.bak");

  // The refused copy comes first, while the old content is still there to prove that nothing was
  // written. The result is 1 for a copy made and 0 for none.
  EXPECT_EQ(VUKCopyFile(src.c_str(), dst.c_str(), 1), 0);
  EXPECT_EQ(Read_All(dst), "alt");
  EXPECT_EQ(VUKCopyFile(src.c_str(), dst.c_str(), 0), 1);
  EXPECT_EQ(Read_All(dst), "neu\r\n");
  EXPECT_EQ(VUKCopyFile(dir.File("fehlt").c_str(), dst.c_str(), 0), 0);
  EXPECT_EQ(VUKCopyFile(nullptr, dst.c_str(), 0), 0);

  EXPECT_EQ(VUKRemoveFile(dst.c_str(), 0), 1);
  EXPECT_FALSE(std::filesystem::exists(dst));
  // Removing a file that is already gone reports 0.
  EXPECT_EQ(VUKRemoveFile(dst.c_str(), 0), 0);
}

// A result of 0 means a match was found. The pattern ignores case, yet the names come in byte
// order: 'B' (0x42) sorts before 'b' (0x62), so b7B.pvw is last although it was created before
// B7.XTR.
TEST(VukEnvTest, FindWalksTheMatchesInOrderThenStops) {
  ScratchDir dir;
  for (const char* n : {"B7c.PVW", "B7a.PVW", "b7B.pvw", "B7.XTR"}) ASSERT_TRUE(Write_All(dir.File(n), ""));

  DOS_FIND_DATA find;
  std::vector<std::string> names;
  for (int r = DOSFindFirstFile(dir.File("B7*.PVW").c_str(), &find); r == 0; r = DOSFindNext(&find))
    names.push_back(find.name);
  EXPECT_EQ(find.name, nullptr);
  EXPECT_NE(DOSFindNext(&find), 0) << "stays at the end";
  EXPECT_EQ(DOSFindClose(&find), 0);
  EXPECT_EQ(names, (std::vector<std::string>{"B7a.PVW", "B7c.PVW", "b7B.pvw"}));

  // A search that found nothing, or had no pattern, can still be closed with result 0.
  EXPECT_NE(DOSFindFirstFile(dir.File("*.INP").c_str(), &find), 0);
  EXPECT_EQ(DOSFindClose(&find), 0);
  EXPECT_NE(DOSFindFirstFile(nullptr, &find), 0);
  EXPECT_EQ(DOSFindClose(&find), 0);
}

// "*.*" also matches names without a dot, as in DOS, while the plain file APP0006.DEF is left out.
TEST(VukEnvTest, DirectorySearchFindsFoldersOnly) {
  ScratchDir dir;
  for (const char* d : {"Statik", "bexa", "NADS"}) std::filesystem::create_directory(dir.File(d));
  ASSERT_TRUE(Write_All(dir.File("APP0006.DEF"), ""));
  DOS_FIND_DATA find;
  std::vector<std::string> names;
  for (int r = DOSFindFirstDirectory(dir.File("*.*").c_str(), &find); r == 0; r = DOSFindNext(&find))
    names.push_back(find.name);
  DOSFindClose(&find);
  EXPECT_EQ(names, (std::vector<std::string>{"NADS", "Statik", "bexa"}));
}

TEST(VukEnvTest, CurrentObjectOfTheDesktop) {
  EnvGuard r("VUK_CUROB_ROOTPATH", nullptr);
  EnvGuard i("VUK_CUROB_IDENTIFICATION", nullptr);
  EnvGuard o("VUK_CUROB_OBJECTID", nullptr);
  EnvGuard n("VUK_CUROB_PROGRAMNAME", nullptr);
  EXPECT_EQ(CurOb_Rootpath(), nullptr);
  // The path is split at its last separator: the front becomes the root path, the last component
  // the identification.
  VUK_Set_Object_Path("C:\\VUK\\ROOT\\P1\\POS3");
  EXPECT_EQ(Str(CurOb_Rootpath()), "C:\\VUK\\ROOT\\P1");
  EXPECT_EQ(Str(CurOb_Identification()), "POS3");
  EXPECT_EQ(CurOb_Object_Id(), 0);
  EXPECT_EQ(Str(CurOb_Programname()), "MORA");
  {
    EnvGuard o2("VUK_CUROB_OBJECTID", "4711");
    EnvGuard r2("VUK_CUROB_ROOTPATH", "/vuk/root");
    EXPECT_EQ(CurOb_Object_Id(), 4711);
    EXPECT_EQ(Str(CurOb_Rootpath()), "/vuk/root");
  }
  // The environment's 4711 went with the inner scope, so 815 can only come from the setter.
  EXPECT_EQ(Set_CurOb_Object_Id(815), 1);
  EXPECT_EQ(CurOb_Object_Id(), 815) << "what the desktop answered after speichern unter";
  EXPECT_EQ(Update_CurOb_File(), 1);
  EXPECT_NE(VUKFrameHandle(), 0);
}

// Has the signature of the table's Fprintf entry and reports a failed write without touching the
// stream.
int Failing_Fprintf(FILE*, const char*, ...) { return -1; }

TEST(VukEnvTest, StdioTableIsTheInstalledOneElseTheStandardOne) {
  const Vuk_Stdio_Table* standard = Vuk_Standard_Stdio_Table();
  EXPECT_EQ(VUK_STDIO_FCT, standard);
  EXPECT_EQ(standard->count, 18);

  ScratchDir dir;
  FILE* f = standard->Fopen(dir.File("out.oli").c_str(), "w");
  ASSERT_NE(f, nullptr);
  // Written through the global pointer, the exponents get three digits: 1e-5 with %g becomes
  // "1e-005".
  EXPECT_GT(VUK_STDIO_FCT->Fprintf(f, "%e %g\n", 1.5, 1e-5), 0);
  standard->Fclose(f);
  EXPECT_EQ(Read_All(dir.File("out.oli")), "1.500000e+000 1e-005\n");
  char buf[32];
  EXPECT_EQ(standard->Sprintf(buf, "%.1e", 250.0), 8);  // "2.5e+002"
  EXPECT_STREQ(buf, "2.5e+002");
  int a = 0, b = 0;
  EXPECT_EQ(standard->Sscanf("3 4", "%d%d", &a, &b), 2);
  EXPECT_EQ(a + b, 7);

  // Starting from a copy keeps the other entries working while one is replaced.
  Vuk_Stdio_Table mine = *standard;
  mine.Fprintf = Failing_Fprintf;
  EXPECT_EQ(VUKSetStdioFctPtr(&mine), 0);
  EXPECT_EQ(VUK_STDIO_FCT, &mine);
  EXPECT_LT(VUK_STDIO_FCT->Fprintf(stdout, "x"), 0);
  VUKSetStdioFctPtr(nullptr);
  EXPECT_EQ(VUK_STDIO_FCT, standard);
  VUKSetStdioFctPtr(&mine);
  // The table is a local variable, so the global pointer must leave it before the test returns.
  Reset_All_State();
  EXPECT_EQ(VUK_STDIO_FCT, standard);
}

}  // namespace
