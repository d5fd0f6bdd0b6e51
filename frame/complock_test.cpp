#include "frame/complock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"

namespace complock_test {

struct Component {
  testing_files::ScratchDir dir;
  Component() { Set_Component_Id((dir.path() + "/Pfahl").c_str()); }
  std::string Lock_File() const { return dir.File("Pfahl-.LCK"); }
};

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

}  // namespace complock_test
