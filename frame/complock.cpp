#include "frame/complock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "itools/compfile.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

// A file removed or replaced between its open and its lock is opened again,
// a few times: someone removing it over and over gets kLock_None.
constexpr int kLockTries = 8;

struct Lock_State {
  int fault = 0;        // what flock answers under a test's fault (0: none)
  int error = 0;        // why the last lock failed (kLock_Failed)
  bool known = false;   // `expected` was taken at the start
  int fd = -1;          // the lock file
  std::string path;     // its Linux path
  int document = -1;    // the document as it lies, or -1 (none yet)
  int written = -1;     // the document being written by a save
  // What stands under the document's name as this program read or saved it
  // last (nothing for a new component): a save replaces only that.
  Vuk_File_Id expected;
  void Reset() {
    for (int* p : {&fd, &document, &written}) {
      if (*p >= 0) ::close(*p);
      *p = -1;
    }
    path.clear();
    expected = Vuk_File_Id{};
    known = false;
    error = 0;
  }
};
Lock_State g_lock;
const int kComplockRegistered = Register_State_Reset([] {
  g_lock.Reset();
  g_lock.fault = 0;
});

void Close(int fd) {
  if (fd >= 0) ::close(fd);
}

// True when fd is the file that the path names now.
bool Still_Named(int fd, const std::string& path) {
  struct stat open_file, named;
  return ::fstat(fd, &open_file) == 0 && ::stat(path.c_str(), &named) == 0 && open_file.st_dev == named.st_dev &&
         open_file.st_ino == named.st_ino;
}

// flock without waiting, again after a signal: 0, or the errno.
int Try_Flock(int fd) {
  if (g_lock.fault != 0) return g_lock.fault;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    if (errno != EINTR) return errno;
  return 0;
}

// kLock_Taken for a lock another program holds; any other answer of flock
// (a file system whose locks fail) keeps nobody out: kLock_Failed.
int Flock_Failure(int error) {
  if (error == EWOULDBLOCK) return kLock_Taken;
  g_lock.error = error;
  return kLock_Failed;
}

// The lock file: kLock_Held with *out its descriptor, or kLock_Taken, None
// or Failed.
int Lock_File(const std::string& path, int* out) {
  for (int i = 0; i < kLockTries; ++i) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    // A lock file someone else made may be read-only for us: a read lock
    // descriptor takes an exclusive flock all the same.
    if (fd < 0 && errno != ELOOP) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // A link under the lock file's name is never followed (it would create
    // or lock a file elsewhere); it goes, and a lock file of our own is made.
    if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0) continue;
    if (fd < 0) return kLock_None;
    const int error = Try_Flock(fd);
    if (error != 0) {
      ::close(fd);
      return Flock_Failure(error);
    }
    // Removed while it was opened (by hand, or by the end of the holder):
    // a lock on a file without a name keeps nobody out.
    if (Still_Named(fd, path)) {
      *out = fd;
      return kLock_Held;
    }
    ::close(fd);
  }
  return kLock_None;
}

// The document: kLock_Held with *out its descriptor (-1 when there is no
// document to lock, or it is no regular file: the reader refuses that), or
// kLock_Taken or kLock_Failed.
int Lock_Document(const std::string& path, int* out) {
  *out = -1;
  for (int i = 0; i < kLockTries; ++i) {
    // Without waiting for a writer of a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return kLock_Held;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return kLock_Held;
    }
    const int error = Try_Flock(fd);
    if (error != 0) {
      ::close(fd);
      return Flock_Failure(error);
    }
    // A save of the holder renamed a new document into place meanwhile.
    if (Still_Named(fd, path)) {
      *out = fd;
      return kLock_Held;
    }
    ::close(fd);
  }
  return kLock_Held;
}

}  // namespace

int Lock_Component() {
  (void)kComplockRegistered;
  if (g_lock.fd >= 0) return kLock_Held;
  const char* name = Component_File_Name("-.LCK");
  if (!name) return kLock_None;
  const std::string path = Vuk_Find_Path(name);
  int fd = -1;
  const int result = Lock_File(path, &fd);
  if (result == kLock_None) {
    // No lock: a save still replaces only the document as it was read.
    const char* document = Component_File_Name("-.INP");
    g_lock.expected = Vuk_File_Id_At(document);
    g_lock.known = document != nullptr;
  }
  if (result != kLock_Held) return result;
  g_lock.fd = fd;
  g_lock.path = path;
  const char* document = Component_File_Name("-.INP");
  const int document_lock = document ? Lock_Document(Vuk_Find_Path(document), &g_lock.document) : kLock_Held;
  if (document_lock != kLock_Held) {
    // The holder's lock file was removed by hand, or the document's lock
    // fails: the lock file made here goes too.
    const int error = g_lock.error;
    Remove_Component_Lock();
    g_lock.error = error;
    return document_lock;
  }
  g_lock.expected = Vuk_File_Id_Of(g_lock.document);
  g_lock.known = true;
  VUK_At_Exit(Remove_Component_Lock);
  return kLock_Held;
}

void Unlock_Component() { g_lock.Reset(); }

bool Document_Appeared() {
  if (!g_lock.known) return false;
  const char* document = Component_File_Name("-.INP");
  if (!document) return false;
  const Vuk_File_Id now = Vuk_File_Id_At(document);
  // Removed: a save writes it anew.
  return now.exists && !Vuk_Same_File_Id(now, g_lock.expected);
}

Vuk_File_Id* Expected_Document() { return g_lock.known ? &g_lock.expected : nullptr; }

void Show_Document_Appeared() {
  const char* document = Component_File_Name("-.INP");
  Init_Message();
  Fill_Message("Das Eingabedokument");
  Fill_Message("%s", document ? document : Get_Component_Id());
  if (g_lock.expected.exists)
    Fill_Message("wurde nach dem Start von einem anderen Programm ersetzt.");
  else
    Fill_Message("wurde nach dem Start von einem anderen Programm angelegt.");
  Fill_Message("Es wird nicht überschrieben.");
  Draw_Message();
}

void Remove_Component_Lock() {
  // Removed while locked: a program that opened it meanwhile finds it
  // without a name after its lock and takes a new one.
  if (g_lock.fd >= 0 && Still_Named(g_lock.fd, g_lock.path)) ::unlink(g_lock.path.c_str());
  g_lock.Reset();
}

void Show_Component_Lock_Failed() {
  Init_Message();
  Fill_Message("Das Bauteil");
  Fill_Message("%s", Get_Component_Id());
  Fill_Message("kann nicht gesperrt werden: %s.", Vuk_Error_Text(g_lock.error).c_str());
  Fill_Message("Es wird hier nicht geöffnet.");
  Draw_Message();
}

void Set_Component_Lock_Fault(int error) { g_lock.fault = error; }

void Show_Component_Locked() {
  Init_Message();
  Fill_Message("Das Bauteil");
  Fill_Message("%s", Get_Component_Id());
  Fill_Message("wird schon in einem anderen Programm bearbeitet.");
  Fill_Message("Es wird hier nicht geöffnet.");
  Draw_Message();
}

void Lock_Document_Written(FILE* f) {
  if (g_lock.fd < 0 || !f) return;
  Close(g_lock.written);
  g_lock.written = -1;
  // An own descriptor: the lock stays when the writer closes the file.
  const int fd = ::fcntl(::fileno(f), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return;
  if (Try_Flock(fd) != 0) {
    ::close(fd);
    return;
  }
  g_lock.written = fd;
}

void Keep_Document_Lock(bool written) {
  if (written && g_lock.written >= 0) {
    Close(g_lock.document);
    g_lock.document = g_lock.written;
    g_lock.expected = Vuk_File_Id_Of(g_lock.document);
  } else {
    Close(g_lock.written);
  }
  g_lock.written = -1;
}

int Remove_Stale_Temp_Files() {
  if (g_lock.fd < 0) return 0;
  const std::string id = Get_Component_Id();
  const size_t name_at = Vuk_Name_Part(id);
  const std::string dir = name_at > 0 ? id.substr(0, name_at) : std::string();
  int removed = 0;
  // The files this program writes beside the document through a temporary
  // file of that name (Vuk_Write_File, Vuk_Copy_File, the change test,
  // the pile's list, the result file and its desktop copy, the detail
  // points' lists). The name is taken literally: "*" or "?" in it are no
  // wildcards.
  for (const char* suffix : {"-.INP", ".bak", "-inp.bak", "-pfh.bak", "-pfh.cmp", "-pfh.clcbak", "_pfh.oli",
                             "_ERG.OLI", "5VUK.OLI", "NWLS.OLI", "NWLP.OLI"}) {
    const std::string hidden = "." + id.substr(name_at) + suffix + ".";
    for (const std::string& name : Vuk_Find_Files(dir + ".*" + suffix + ".??????"))
      if (name.size() == hidden.size() + 6 && Vuk_Same_Name(name.substr(0, hidden.size()), hidden) &&
          Vuk_Remove((dir + name).c_str()) == 0)
        ++removed;
  }
  return removed;
}
