/*
 * Keeps open C streams in one shared table and hands out slot numbers in place of FILE pointers.
 * An open takes the first empty slot; the other calls turn the handle back into its stream through
 * one lookup, so a bad handle ends in -1 before the C library is reached. A registered state reset
 * closes what is still open. Nothing here locks the table.
 */
#include "classlib/binfile.h"

#include <cstdio>

#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

constexpr int kSlots = 20;
constexpr int kPiece = 16384;

struct BinFileTable {
  FILE* files[kSlots] = {};
  bool initialised = false;

  // Handles given out earlier answer -1 after this, until a later open fills their slot again; an
  // old handle would then reach the new file.
  void Reset() {
    for (FILE*& f : files) {
      if (f) std::fclose(f);
      f = nullptr;
    }
    initialised = false;
  }
};

BinFileTable g_table;
const int kBinfileRegistered = Register_State_Reset([] { g_table.Reset(); });

FILE* File_Of(int handle) {
  if (!g_table.initialised || handle < 0 || handle >= kSlots) return nullptr;
  return g_table.files[handle];
}

int Open_In_Slot(const char* path, const char* mode) {
  (void)kBinfileRegistered;
  if (!g_table.initialised) {
    for (FILE*& f : g_table.files) f = nullptr;
    g_table.initialised = true;
  }
  for (int i = 0; i < kSlots; ++i) {
    // A failed open leaves the slot empty, so the next call tries the same one.
    if (g_table.files[i]) continue;
    FILE* f = Vuk_Fopen(path, mode);
    if (!f) return -1;
    g_table.files[i] = f;
    return i;
  }
  return -1;
}

// transfer gets the offset reached and the size wanted, and answers the bytes it moved. A length
// of 40000 runs as 16384, 16384 and 7232.
template <typename Transfer>
int In_Pieces(int length, Transfer transfer) {
  int done = 0;
  while (done < length) {
    int want = length - done < kPiece ? length - done : kPiece;
    int got = transfer(done, want);
    done += got;
    if (got < want) break;
  }
  return done;
}

}  // namespace

int binFileOpenWrite(const char* path) { return Open_In_Slot(path, "wb"); }

int binFileOpen(const char* path, int kind) {
  static const char* const kModes[] = {"rb", "wb", "r+b"};
  if (kind < 0 || kind > 2) return -1;
  return Open_In_Slot(path, kModes[kind]);
}

int binFileClose(int handle) {
  FILE* f = File_Of(handle);
  if (!f) return -1;
  // Emptied before fclose, because the stream is gone even when closing reports an error.
  g_table.files[handle] = nullptr;
  return std::fclose(f) == 0 ? 0 : -1;
}

int binFileReadAll(int handle, void* buffer, int length) {
  FILE* f = File_Of(handle);
  if (!f) return -1;
  if (length <= 0) return 0;
  auto* bytes = static_cast<char*>(buffer);
  return In_Pieces(length, [&](int at, int want) {
    return static_cast<int>(std::fread(bytes + at, 1, static_cast<size_t>(want), f));
  });
}

int binFileWriteAll(int handle, const void* data, int length) {
  FILE* f = File_Of(handle);
  if (!f) return -1;
  if (length <= 0) return 0;
  const auto* bytes = static_cast<const char*>(data);
  return In_Pieces(length, [&](int at, int want) {
    return static_cast<int>(std::fwrite(bytes + at, 1, static_cast<size_t>(want), f));
  });
}

int binFileRead(int handle, void* buffer, int length) {
  FILE* f = File_Of(handle);
  if (!f) return -1;
  if (length <= 0) return 0;
  return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(length), f));
}

int binFileWrite(int handle, const void* data, int length) {
  FILE* f = File_Of(handle);
  if (!f) return -1;
  if (length <= 0) return 0;
  return static_cast<int>(std::fwrite(data, 1, static_cast<size_t>(length), f));
}

long binFileSeek(int handle, long offset, int whence) {
  FILE* f = File_Of(handle);
  if (!f || whence < 0 || whence > 2) return -1;
  static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  // On an "r+b" stream C requires a positioning call such as this between a read and a following
  // write.
  if (std::fseek(f, offset, kWhence[whence]) != 0) return -1;
  return std::ftell(f);
}

int binFileSetBuffer(int handle, char* buffer, int size) {
  FILE* f = File_Of(handle);
  if (!f) return -1;
  // C allows setvbuf only before the first transfer on the stream, and the caller's buffer has to
  // outlive the open file.
  int r = buffer && size > 0 ? std::setvbuf(f, buffer, _IOFBF, static_cast<size_t>(size))
                             : std::setvbuf(f, nullptr, _IONBF, 0);
  return r == 0 ? 0 : -1;
}

int binFileFlush(int handle) {
  FILE* f = File_Of(handle);
  if (!f) return -1;
  return std::fflush(f) == 0 ? 0 : -1;
}
