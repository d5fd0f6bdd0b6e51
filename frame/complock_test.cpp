#include "frame/complock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace complock_test {

struct Component {
  testing_files::ScratchDir dir;
  Component() { Set_Component_Id((dir.path() + "/Pfahl").c_str()); }
  std::string Lock_File() const { return dir.File("Pfahl-.LCK"); }
  std::string Document() const { return dir.File("Pfahl-.INP"); }
};

// What Lock_Component gives a second program started now (a child process
// that drops the copies of this one's descriptors first).
int Second_Program_Lock() {
  const pid_t child = ::fork();
  if (child == 0) {
    Unlock_Component();
    const int result = Lock_Component();
    ::_exit(result == kLock_Held ? 10 : result == kLock_Taken ? 11 : 12);
  }
  int status = -1;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -99;
  switch (WEXITSTATUS(status)) {
    case 10:
      return kLock_Held;
    case 11:
      return kLock_Taken;
    default:
      return kLock_None;
  }
}

int Write_Text(FILE* f, void* text) {
  Lock_Document_Written(f);
  return std::fputs(static_cast<const char*>(text), f) >= 0;
}

TEST(ComponentLock, OneProgramHoldsIt) {
  Component c;
  ASSERT_EQ(Lock_Component(), kLock_Held);
  EXPECT_EQ(Lock_Component(), kLock_Held) << "taking it again while held";
  EXPECT_TRUE(std::filesystem::exists(c.Lock_File()));
  // Another program (another open file of the lock) does not get it.
  const int other = ::open(c.Lock_File().c_str(), O_RDWR);
  ASSERT_GE(other, 0);
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
  Unlock_Component();
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0) << "given up";
  EXPECT_EQ(Lock_Component(), kLock_Taken);
  ::close(other);
  EXPECT_EQ(Lock_Component(), kLock_Held);
}

// A program that died holding the lock leaves the file, not the lock.
TEST(ComponentLock, ALockOfADeadProgramBlocksNothing) {
  Component c;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = ::open(c.Lock_File().c_str(), O_RDWR | O_CREAT, 0644);
    ::_exit(fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 0 : 1);  // ends without unlocking
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(std::filesystem::exists(c.Lock_File()));
  EXPECT_EQ(Lock_Component(), kLock_Held);
}

TEST(ComponentLock, AFolderWithoutRoomForTheLockFileLocksNothing) {
  Component c;
  Set_Component_Id((c.dir.path() + "/fehlt/Pfahl").c_str());
  EXPECT_EQ(Lock_Component(), kLock_None);
}

// Lock files get deleted by hand while a program runs: the lock on the
// document keeps a second program out all the same, before and after a save
// renamed a new document into place.
TEST(ComponentLock, HoldsWhenItsFileIsRemoved) {
  Component c;
  ASSERT_TRUE(testing_files::Write_All(c.Document(), "0 1\n"));
  ASSERT_EQ(Lock_Component(), kLock_Held);
  ASSERT_EQ(::unlink(c.Lock_File().c_str()), 0);
  EXPECT_EQ(Second_Program_Lock(), kLock_Taken) << "lock file removed";
  EXPECT_FALSE(std::filesystem::exists(c.Lock_File())) << "the second program's own lock file stays";

  char text[] = "0 1\nneu\n";
  const int written = Vuk_Write_File(c.Document().c_str(), Write_Text, text);
  Keep_Document_Lock(written != 0);
  ASSERT_EQ(written, 1);
  EXPECT_EQ(Second_Program_Lock(), kLock_Taken) << "after a save";

  // A save that failed keeps the lock on the document as it lies.
  Lock_Document_Written(nullptr);
  Keep_Document_Lock(false);
  EXPECT_EQ(Second_Program_Lock(), kLock_Taken) << "after a failed save";

  Unlock_Component();
  EXPECT_EQ(Second_Program_Lock(), kLock_Held) << "given up";
}

// The lock file goes at the end; a program that found the component locked
// leaves the holder's file alone.
TEST(ComponentLock, AnOrderlyEndRemovesTheLockFile) {
  Component c;
  ASSERT_EQ(Lock_Component(), kLock_Held);
  EXPECT_EQ(Second_Program_Lock(), kLock_Taken);
  EXPECT_TRUE(std::filesystem::exists(c.Lock_File()));
  VUK_Run_At_Exit();
  EXPECT_FALSE(std::filesystem::exists(c.Lock_File()));
  EXPECT_EQ(Second_Program_Lock(), kLock_Held) << "given up with its file";

  // A lock file someone made anew after removing ours is not ours to remove.
  ASSERT_EQ(Lock_Component(), kLock_Held);
  ASSERT_EQ(::unlink(c.Lock_File().c_str()), 0);
  ASSERT_TRUE(testing_files::Write_All(c.Lock_File(), ""));
  Remove_Component_Lock();
  EXPECT_TRUE(std::filesystem::exists(c.Lock_File()));
}

// A save killed between writing and renaming leaves its hidden temporary
// file; a start holding the lock removes those of the component's own names
// and nothing of another component's.
TEST(ComponentLock, StaleTemporaryFilesOfTheComponentGoAtTheStart) {
  Component c;
  const std::set<std::string> stale = {".Pfahl-.INP.a1B2c3", ".Pfahl.bak.XyZ123", ".Pfahl-pfh.bak.000000",
                                       ".Pfahl-inp.bak.Qq9Zz0", ".PFAHL-pfh.cmp.abcdef", ".Pfahl_pfh.oli.k3J9aa",
                                       ".Pfahl_ERG.OLI.Zz0000", ".Pfahl5VUK.OLI.abc123", ".PfahlNWLS.OLI.a0b1c2",
                                       ".PfahlNWLP.OLI.ZZZZZZ"};
  const std::set<std::string> others = {"Pfahl-.INP", ".Pfahl2-.INP.abcdef", ".Pfahl-.INP.abc", ".Pfahl-.OLI.abcdef"};
  for (const auto* names : {&stale, &others})
    for (const std::string& name : *names) ASSERT_TRUE(testing_files::Write_All(c.dir.File(name), "x"));
  EXPECT_EQ(Remove_Stale_Temp_Files(), 0) << "not without the lock";
  ASSERT_EQ(Lock_Component(), kLock_Held);
  EXPECT_EQ(Remove_Stale_Temp_Files(), static_cast<int>(stale.size()));
  std::set<std::string> left = others;
  left.insert("Pfahl-.LCK");
  EXPECT_EQ(testing_files::Entries(c.dir.path()), left);
}

// A component whose name holds "*" or "?" removes its own stale files only:
// the name is no pattern.
TEST(ComponentLock, StaleFilesOfANameWithWildcardsAreTakenLiterally) {
  for (const char* id : {"P*", "Pf?hl"}) {
    testing_files::ScratchDir dir;
    Set_Component_Id((dir.path() + "/" + id).c_str());
    const std::string own = std::string(".") + id + "-.INP.a1B2c3";
    const std::set<std::string> others = {".Pfahl-.INP.abcdef", ".Pfahl.bak.XyZ123", ".P-.INP.000000"};
    ASSERT_TRUE(testing_files::Write_All(dir.File(own), "x"));
    for (const std::string& name : others) ASSERT_TRUE(testing_files::Write_All(dir.File(name), "x"));
    ASSERT_EQ(Lock_Component(), kLock_Held) << id;
    EXPECT_EQ(Remove_Stale_Temp_Files(), 1) << id;
    std::set<std::string> left = others;
    left.insert(std::string(id) + "-.LCK");
    EXPECT_EQ(testing_files::Entries(dir.path()), left) << id;
    Remove_Component_Lock();
  }
}

// A link under the lock file's name (planted, or dangling) is not followed:
// it goes, and the lock is taken on a file of the component's own.
TEST(ComponentLock, ALinkAsLockFileIsNeverFollowed) {
  Component c;
  testing_files::ScratchDir outside;
  const std::string target = outside.File("ziel");
  std::filesystem::create_symlink(target, c.Lock_File());
  ASSERT_EQ(Lock_Component(), kLock_Held);
  EXPECT_FALSE(std::filesystem::exists(target)) << "the dangling link's target was created";
  EXPECT_FALSE(std::filesystem::is_symlink(c.Lock_File()));
  EXPECT_EQ(Second_Program_Lock(), kLock_Taken);
}

// A new component (no document at the start) whose lock file is removed: a
// document that another program made meanwhile is not replaced unseen; one
// this program saved itself is its own.
TEST(ComponentLock, ANewComponentSeesADocumentMadeByAnother) {
  Component c;
  ASSERT_EQ(Lock_Component(), kLock_Held);
  EXPECT_FALSE(Document_Appeared());
  ASSERT_EQ(::unlink(c.Lock_File().c_str()), 0);
  ASSERT_TRUE(testing_files::Write_All(c.Document(), "0 1\nfremd\n"));
  EXPECT_TRUE(Document_Appeared());
  Remove_Component_Lock();

  Component own;
  ASSERT_EQ(Lock_Component(), kLock_Held);
  char text[] = "0 1\neigen\n";
  const int written = Vuk_Write_File(own.Document().c_str(), Write_Text, text);
  Keep_Document_Lock(written != 0);
  ASSERT_EQ(written, 1);
  EXPECT_FALSE(Document_Appeared()) << "saved by this program";
}

}  // namespace complock_test
