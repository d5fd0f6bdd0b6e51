/*
 * Checks the companion starter with small scripts placed in scratch directories, which leave their
 * arguments and a done mark in files beside themselves. The tests cover argument passing, the
 * refusal of programs outside the permitted directories, and the process and window queries during
 * a companion's life. Starts in mode 0 can be checked at once, while the other modes need polling
 * until the script has ended.
 */
#include "platform/vukspawn.h"

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/cp1252.h"
#include "platform/testing/test_files.h"
#include "platform/transcript.h"

namespace vukspawn_test {

using namespace testing_files;

// A stand-in companion: besides its arguments it writes "<name>.done" when it ends.
void Write_Companion(const std::string& path) {
  ASSERT_TRUE(Write_Companion_Script(path, ": > \"$out.done\""));
}

// Polls until the process has ended, at most about 20 s.
int Wait_Ended(int pid) {
  for (int i = 0; i < 400; ++i) {
    if (CheckVUKProcess(pid) == 1) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

// EXEC points at one scratch directory and VUK_SPAWN_DIRS is unset, so work stands for a place
// from which nothing may be started until a test lists it.
class SpawnTest : public testing::Test {
 protected:
  ScratchDir exec, work;
  EnvGuard exec_dir{"EXEC", exec.path().c_str()};
  EnvGuard no_dirs{"VUK_SPAWN_DIRS", nullptr};
};

TEST_F(SpawnTest, ArgumentsArriveAsTheyAreWithoutAShell) {
  const std::string tool = exec.File("VORLIPAX");
  Write_Companion(tool);
  // The program names it in upper case with ".EXE", as on the desktop.
  const std::string name = Backslashed(exec.path()) + "\\vorlipax.EXE";
  // The last argument holds three code page 850 bytes, which must arrive as the UTF-8 forms of «,
  // ä and ». The semicolon would create a file y if a shell ever saw the text.
  const char* argv[] = {name.c_str(), "a b", "x;touch y", "\xAE\x84\xAF", nullptr};
  ASSERT_EQ(VUKSpawnv(0, name.c_str(), argv), 0);
  EXPECT_EQ(Read_All(tool + ".args"), "a b\nx;touch y\n\xC2\xAB\xC3\xA4\xC2\xBB\n");
  EXPECT_TRUE(Read_All(tool + ".done").empty());
  struct stat st;
  EXPECT_NE(stat((exec.path() + "/y").c_str(), &st), 0);
  EXPECT_NE(stat("y", &st), 0) << "no file y appears";
}

TEST_F(SpawnTest, ProgramsOutsideTheCompanionDirectoriesAreRefused) {
  Write_Companion(work.File("Kelmoran"));
  struct Case {
    const char* name;
    std::string program;
    const char* dirs;
  } cases[] = {
      {"a system program", "/bin/true", nullptr},
      {"a program beside EXEC", work.File("Kelmoran"), nullptr},
      {"a name climbing out of EXEC", exec.path() + "/../" + work.path().substr(work.path().rfind('/') + 1) + "/Kelmoran", nullptr},
      {"missing", exec.File("Tilvorn"), nullptr},
  };
  for (const Case& c : cases) {
    EnvGuard dirs("VUK_SPAWN_DIRS", c.dirs);
    const char* argv[] = {c.program.c_str(), nullptr};
    EXPECT_EQ(VUKSpawnv(0, c.program.c_str(), argv), -1) << c.name;
  }
  EXPECT_TRUE(Transcript_Contains("spawn refused: /bin/true"));
  // The first entry cannot be resolved, which shows that a bad directory does not end the search
  // before work is reached.
  const std::string allowed = "/nowhere:" + work.path();
  EnvGuard dirs("VUK_SPAWN_DIRS", allowed.c_str());
  const std::string tool = work.File("Kelmoran.exe");
  const char* argv[] = {tool.c_str(), "3", nullptr};
  EXPECT_EQ(VUKSpawnv(0, tool.c_str(), argv), 0) << "a directory of VUK_SPAWN_DIRS, .exe left off";
  EXPECT_EQ(Read_All(work.File("Kelmoran.args")), "3\n");
}

TEST_F(SpawnTest, ProcessAndWindowLastWhileTheCompanionRuns) {
  const std::string tool = exec.File("Tresnopa");
  Write_Companion(tool);
  EnvGuard wait("COMPANION_WAIT", "1");
  constexpr Cp1252_Text title(u8"VUK - Schnittgrößenauswahl");
  // The title has 26 characters and as many bytes in code page 1252, where ö and ß take one byte
  // each; in UTF-8 it would be 28.
  EXPECT_EQ(FindVUKWindow(title.c_str(), 26), 0) << "not started yet";
  const char* argv[] = {tool.c_str(), "x.ex2", nullptr};
  const int pid = VUKSpawnv(2, tool.c_str(), argv);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(CheckVUKProcess(pid), 0);
  EXPECT_NE(FindVUKWindow(title.c_str(), 26), 0);
  EXPECT_EQ(FindVUKWindow("VUK - Schnittgr\x94\xE1" "enauswahl", 26), 0)
      << "the title is compared in code page 1252, not 850";
  EXPECT_EQ(FindVUKWindow("VUK - Bauteilauswahl", 20), 0) << "another tool's window";
  EXPECT_EQ(ShowVUKProcessWindow(pid, 4), 0);
  ASSERT_TRUE(Write_All(tool + ".go", ""));
  EXPECT_EQ(Wait_Ended(pid), 1);
  EXPECT_EQ(FindVUKWindow(title.c_str(), 26), 0);
  EXPECT_TRUE(Read_All(tool + ".done").empty());

  // Mode 1 returns at once; the window lasts as long.
  std::remove((tool + ".go").c_str());
  // The go file of the first run has to be gone before this start, or the second companion could
  // end before its window is asked about.
  ASSERT_EQ(VUKSpawnv(1, tool.c_str(), argv), 0);
  // Ten bytes, "VUK - Schn", are enough to tell this title from the other known ones.
  EXPECT_NE(FindVUKWindow(title.c_str(), 10), 0) << "a prefix of the title";
  ASSERT_TRUE(Write_All(tool + ".go", ""));
  // Mode 1 gives no process id, so the end can only be seen through the window query, which also
  // reaps the child.
  for (int i = 0; i < 400 && FindVUKWindow(title.c_str(), 26); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(FindVUKWindow(title.c_str(), 26), 0);
  EXPECT_EQ(CheckVUKProcess(12345678), 1) << "not a companion: counts as ended";
}

}  // namespace
