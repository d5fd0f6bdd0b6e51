/*
 * Checks how a separate profile manager program is started and how the chosen profile name comes
 * back. A test writes a small manager into the scratch EXEC directory, puts the text it is to give
 * beside it as .answer, calls Start_Profile_Manager and compares the returned name and the
 * arguments recorded in .args. The choice travels through the file PROFIL in the scratch TEMP
 * directory. Default, filter and database switch are set by separate calls before a start and stay
 * in force for later ones, so the order of calls within a test matters.
 */
#include "tarvextr/profiles/profman.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/canvas.h"
#include "platform/vukpath.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukspawn.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/profiles/profildb.h"
#include "tarvextr/testing/profil_testing.h"

namespace profman_test {

using namespace testing_files;

class ProfileManager : public testing::Test {
 protected:
  // Members are built in declaration order: the directories must stand before the guards below,
  // which take their paths. Destruction runs in reverse, so the guards go first.
  ScratchDir exec, temp, data;
  EnvGuard exec_dir{"EXEC", exec.path().c_str()};
  EnvGuard temp_dir{"TEMP", temp.path().c_str()};
  EnvGuard data_dir{"DATA", data.path().c_str()};
  EnvGuard no_dirs{"VUK_SPAWN_DIRS", nullptr};
  EnvGuard no_wait{"COMPANION_WAIT", nullptr};
  std::string old_manager = exec.File("PROFILE");
  std::string new_manager = exec.File("Tilvorn.exe");
  void SetUp() override { profil_testing::Write_Shipped_Table(data.path()); }
  void Answer(const std::string& manager, const std::string& text) {
    ASSERT_TRUE(Write_All(manager + ".answer", text));
  }
};

// Default and filter are both set here, yet the argument record must hold the word TRANSFER alone.
TEST_F(ProfileManager, OlderManagerGetsOnlyTheTransferWord) {
  profil_testing::Write_Manager(old_manager);
  Answer(old_manager, "HE300B   \n");
  Set_Profile_Manager_Default("HE 300 B");
  Set_Profile_Manager_Filter("DRK");
  const char* chosen = Start_Profile_Manager(1);
  ASSERT_NE(chosen, nullptr);
  EXPECT_STREQ(chosen, "HE300B");
  EXPECT_EQ(Read_All(old_manager + ".args"), "TRANSFER\n") << "no default, no filter for the older one";
  EXPECT_FALSE(Vuk_File_Exists(temp.File("PROFIL").c_str())) << "the answer file is deleted";
  EXPECT_TRUE(Find_Screen_Text("Warte auf Antwort") == nullptr) << "the wait box is gone";
  // The manager closed without a choice.
  std::remove((old_manager + ".answer").c_str());
  EXPECT_EQ(Start_Profile_Manager(1), nullptr);
  // An answer left behind by an earlier start is no choice.
  ASSERT_TRUE(Write_All(temp.File("PROFIL"), "IPE300\n"));
  // The manager runs again without an .answer file, so returning IPE300 here would mean the
  // leftover PROFIL file had been read.
  EXPECT_EQ(Start_Profile_Manager(1), nullptr);
}

TEST_F(ProfileManager, AnswerLines) {
  profil_testing::Write_Manager(old_manager);
  struct Case {
    const char* name;
    const char* answer;
    const char* chosen;  // null: nothing
  } cases[] = {
      {"blanks and CR LF", "  HEB 200  \r\n", "HEB 200"},
      {"no line end", "HE300B", "HE300B"},
      {"first line only", "IPE300\nHE300B\n", "IPE300"},
      {"empty line", "\n", nullptr},
      {"empty file", "", nullptr},
  };
  for (const Case& c : cases) {
    Answer(old_manager, c.answer);
    const char* chosen = Start_Profile_Manager(1);
    if (!c.chosen) {
      EXPECT_EQ(chosen, nullptr) << c.name;
    } else {
      ASSERT_NE(chosen, nullptr) << c.name;
      EXPECT_STREQ(chosen, c.chosen) << c.name;
    }
  }
  // 150 characters go in and 100 must come back; the rest of the line is dropped.
  std::string long_line(150, 'X');
  long_line += '\n';
  Answer(old_manager, long_line);
  const char* chosen = Start_Profile_Manager(1);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(std::string(chosen), std::string(100, 'X')) << "at most 100 characters";
}

TEST_F(ProfileManager, NewerManagerWithTheDatabase) {
  profil_testing::Write_Manager(new_manager);
  profil_testing::Write_Manager(old_manager);
  Enable_Profile_Database();
  Set_Profile_Manager_Default("HE 300 B");
  Answer(new_manager, "HEB300\n");
  EXPECT_STREQ(Start_Profile_Manager(1), "HEB300");
  // Blanks in the default reach the manager as '~', so "HE 300 B" arrives as HE~300~B.
  EXPECT_EQ(Read_All(new_manager + ".args"), "TRANSFER\nDEFAULT=HE~300~B\n") << "exactly these two";
  Set_Profile_Manager_Filter("DRK");
  // A null default takes the DEFAULT argument away again, while the filter set just before stays.
  Set_Profile_Manager_Default(nullptr);
  Start_Profile_Manager(1);
  EXPECT_EQ(Read_All(new_manager + ".args"), "TRANSFER\nFILTER=DRK\n");
  Set_Profile_Manager_Default("IPE300");
  Start_Profile_Manager(1);
  // DEFAULT comes before FILTER although the filter was set first: the argument order does not
  // follow the order of the setter calls.
  EXPECT_EQ(Read_All(new_manager + ".args"), "TRANSFER\nDEFAULT=IPE300\nFILTER=DRK\n");
  // Transfer 0 starts the older manager alone, whatever the database.
  const std::string args = old_manager + ".args";
  // Any earlier record has to go, because the file's appearance is the proof of the start below.
  std::remove(args.c_str());
  EXPECT_EQ(Start_Profile_Manager(0), nullptr);
  // Transfer 0 gives no answer to wait for, so the test polls for up to 400 x 25 ms = 10 s.
  for (int i = 0; i < 400 && !Vuk_File_Exists(args.c_str()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_TRUE(Vuk_File_Exists(args.c_str())) << "started";
  EXPECT_EQ(Read_All(args), "") << "without arguments";
}

TEST_F(ProfileManager, AManagerAlreadyOpen) {
  profil_testing::Write_Manager(old_manager);
  // Overrides the fixture's unset COMPANION_WAIT, so that this manager stays open until the .go
  // file is written.
  EnvGuard wait("COMPANION_WAIT", "1");
  const char* argv[] = {old_manager.c_str(), nullptr};
  ASSERT_EQ(VUKSpawnv(1, old_manager.c_str(), argv), 0);
  Answer(old_manager, "HE300B\n");
  EXPECT_EQ(Start_Profile_Manager(1), nullptr);
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  const Shown_Message_Box& box = Shown_Message_Boxes().back();
  ASSERT_EQ(box.lines.size(), 3u);
  EXPECT_EQ(box.lines[0], "Der Profilmanager ist bereits aktiv.");
  // The literal is split because a hex escape takes every hex digit that follows, and the 'e' of
  // "en" would become part of it.
  EXPECT_EQ(box.lines[1], "Bitte schlie\xE1" "en Sie das Fenster");
  EXPECT_EQ(box.lines[2], "und versuchen es erneut.");
  ASSERT_TRUE(Write_All(old_manager + ".go", ""));
  // The test ends after the manager's window has gone, or after 10 s at the latest, so that the
  // open manager does not disturb what runs next.
  for (int i = 0; i < 400 && FindVUKWindow("VUK - Profilmanager", 19); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
}

TEST_F(ProfileManager, NoManagerNoAnswer) {
  Set_Profile_Manager_Default("HE 300 B");
  EXPECT_STREQ(Get_Profile_Manager_Default(), "HE~300~B");
  EXPECT_EQ(Get_Profile_Manager_Filter(), nullptr);
  // The old answer must be deleted even though no manager can be started.
  ASSERT_TRUE(Write_All(temp.File("PROFIL"), "IPE300\n"));
  EXPECT_EQ(Start_Profile_Manager(1), nullptr) << "cannot start: at once";
  EXPECT_FALSE(Vuk_File_Exists(temp.File("PROFIL").c_str())) << "no old answer survives";
  EnvGuard no_exec("EXEC", nullptr);
  EXPECT_EQ(Start_Profile_Manager(1), nullptr);
  EXPECT_EQ(Test_Modeller_Present(), 0);
}

TEST_F(ProfileManager, TheDialogsNames) {
  profil_testing::Write_Manager(old_manager);
  Answer(old_manager, "IPE 300\n");
  Set_Profile_Default("HEB 200");
  EXPECT_EQ(Profile_Default(), "HEB~200");
  Set_Profile_Filter(nullptr);
  EXPECT_EQ(Profile_Filter(), nullptr);
  EXPECT_STREQ(Run_Profile_Manager(1), "IPE 300");
  struct Case {
    const char* in;
    const char* out;
    int result;
  } cases[] = {{"  HEB 200  ", "HEB 200", 1}, {"IPE", "IPE", 1}, {"   ", "", 1}, {"", "", 0}};
  for (const Case& c : cases) {
    char text[32];
    // The trimming works in place, so each case is copied from its literal into a writable buffer.
    // The result tells empty input (0) from blanks that were trimmed away to nothing (1).
    std::snprintf(text, sizeof text, "%s", c.in);
    EXPECT_EQ(Trim_Blanks_Both(text), c.result) << "'" << c.in << "'";
    EXPECT_STREQ(text, c.out) << "'" << c.in << "'";
  }
  EXPECT_EQ(Trim_Blanks_Both(nullptr), 0);
}

}  // namespace
