/*
 * Gives files in a directory the role of named shared memory blocks, behind Windows-style calls.
 * Opening checks that the file exists and keeps its path as a handle; mapping opens that path
 * again, maps it shared and records the view; flushing and unmapping find the view in the same
 * global state. No descriptor stays open between calls, because a mapping outlives the closing of
 * its descriptor.
 */
#include "platform/filemap.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/vukenv.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

struct Mapping {
  std::string native;  // the block's file
};

struct View {
  char* base = nullptr;     // as mapped (page aligned)
  size_t length = 0;        // as mapped
  const char* start = nullptr;  // what the caller got
};

struct Filemap_State {
  // A handle is the raw address of a Mapping, so each one lives in its own allocation: growing the
  // vector must not move it.
  std::vector<std::unique_ptr<Mapping>> mappings;
  std::vector<View> views;
  void Reset() {
    for (const View& v : views) ::munmap(v.base, v.length);
    views.clear();
    mappings.clear();
  }
};
Filemap_State g_map;
const int kFilemapRegistered = Register_State_Reset([] { g_map.Reset(); });

const View* Find_View(const void* p) {
  const char* c = static_cast<const char*>(p);
  // The end counts from base, since length includes the bytes in front of start. A 4-byte view at
  // offset 1168 has length 1172 and ends at base + 1172.
  for (const View& v : g_map.views)
    if (c >= v.start && c < v.base + v.length) return &v;
  return nullptr;
}

}  // namespace

VUK_HANDLE OpenFileMappingA(unsigned long /*access*/, int /*inherit*/, const char* name) {
  (void)kFilemapRegistered;
  if (!name || !*name || Vuk_Name_Part(name) != 0) return nullptr;
  const char* dir = VUKGetEnv("VUK_SHM_DIR");
  if (!dir) dir = VUKGetEnv("TEMP");
  if (!dir) return nullptr;
  const std::string native = Vuk_Find_Path(Vuk_Join_Path(dir, name));
  // Opened, never created: without the desktop there is no block.
  const int fd = ::open(native.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  const bool file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  if (!file) return nullptr;
  g_map.mappings.push_back(std::make_unique<Mapping>(Mapping{native}));
  return g_map.mappings.back().get();
}

void* MapViewOfFile(VUK_HANDLE mapping, unsigned long /*access*/, unsigned long offset_high,
                    unsigned long offset_low, size_t bytes) {
  const Mapping* m = nullptr;
  // The handle is only compared with the known addresses, so an unknown pointer gives NULL instead
  // of being followed.
  for (const auto& p : g_map.mappings)
    if (p.get() == mapping) m = p.get();
  if (!m || offset_high != 0) return nullptr;
  const int fd = ::open(m->native.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  // An offset equal to the size is refused too, so size - offset_low below is at least 1 and
  // cannot wrap.
  if (::fstat(fd, &st) != 0 || static_cast<unsigned long>(st.st_size) <= offset_low) {
    ::close(fd);
    return nullptr;
  }
  const size_t size = static_cast<size_t>(st.st_size);
  if (bytes == 0) bytes = size - offset_low;
  if (bytes > size - offset_low) {
    ::close(fd);
    return nullptr;
  }
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  // mmap takes only page-aligned file offsets. With 4096-byte pages, offset 5000 maps from 4096,
  // and the caller's start lies 904 bytes into a mapping that is 904 bytes longer.
  const size_t aligned = offset_low / page * page;
  const size_t length = bytes + (offset_low - aligned);
  void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd,
                   static_cast<off_t>(aligned));
  ::close(fd);
  if (p == MAP_FAILED) return nullptr;
  View v;
  v.base = static_cast<char*>(p);
  v.length = length;
  v.start = v.base + (offset_low - aligned);
  g_map.views.push_back(v);
  return const_cast<char*>(v.start);
}

int FlushViewOfFile(const void* base, size_t bytes) {
  const View* v = Find_View(base);
  if (!v) return 0;
  const char* from = static_cast<const char*>(base);
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  // msync needs a page-aligned address; base is one, so rounding the distance from it down is
  // enough.
  char* aligned = v->base + static_cast<size_t>(from - v->base) / page * page;
  const char* end = bytes == 0 ? v->base + v->length : std::min<const char*>(from + bytes, v->base + v->length);
  return ::msync(aligned, static_cast<size_t>(end - aligned), MS_SYNC) == 0 ? 1 : 0;
}

int UnmapViewOfFile(const void* base) {
  for (auto it = g_map.views.begin(); it != g_map.views.end(); ++it) {
    // Only the exact pointer MapViewOfFile returned matches; an address inside the view does not.
    if (it->start != base) continue;
    const int ok = ::munmap(it->base, it->length) == 0;
    g_map.views.erase(it);
    return ok ? 1 : 0;
  }
  return 0;
}
