#include "frame/complock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "itools/compfile.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

struct Lock_State {
  int fd = -1;
  void Reset() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};
Lock_State g_lock;
const int kComplockRegistered = Register_State_Reset([] { g_lock.Reset(); });

}  // namespace

int Lock_Component() {
  (void)kComplockRegistered;
  if (g_lock.fd >= 0) return kLock_Held;
  const char* name = Component_File_Name("-.LCK");
  if (!name) return kLock_None;
  const std::string path = Vuk_Find_Path(name);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // A lock file someone else made may be read-only for us: a read lock
  // descriptor takes an exclusive flock all the same.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return kLock_None;
  int r;
  while ((r = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (r != 0) {
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return taken ? kLock_Taken : kLock_None;
  }
  g_lock.fd = fd;
  return kLock_Held;
}

void Unlock_Component() { g_lock.Reset(); }

void Show_Component_Locked() {
  Init_Message();
  Fill_Message("Das Bauteil");
  Fill_Message("%s", Get_Component_Id());
  Fill_Message("wird schon in einem anderen Programm bearbeitet.");
  Fill_Message("Es wird hier nicht geöffnet.");
  Draw_Message();
}
