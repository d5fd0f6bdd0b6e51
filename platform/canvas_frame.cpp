/*
 * Resolves data file names and keeps a table of loaded icon files, keyed by handle, in place of
 * real window icons. Vuk_Load_Icon_File hands out a handle, Vuk_Set_Frame_Icon takes it only while
 * the table holds it, and Vuk_Destroy_Icon drops it from the table and from the frame. The state
 * sits in g_frame, which the registered reset puts back to its defaults, handle numbering
 * included.
 */
#include "platform/canvas_frame.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "platform/vukenv.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

struct Frame_State {
  std::map<int, std::string> icons;  // handle -> file
  int next_handle = 1;
  int small_icon = 0;
  int big_icon = 0;
  void Reset() { *this = Frame_State{}; }
};
Frame_State g_frame;
const int kCanvasFrameRegistered = Register_State_Reset([] { g_frame.Reset(); });

bool Is_File(const std::string& name) { return !name.empty() && Vuk_File_Exists(name.c_str()); }

}  // namespace

int VUK_Data_File_Name(const char* name, char* buffer, int size) {
  (void)kCanvasFrameRegistered;
  if (buffer && size > 0) buffer[0] = '\0';
  if (!name || !*name || !buffer || size <= 0) return 0;
  std::string found;
  if (Is_File(name)) {
    found = name;
  } else if (const char* data = VUKGetEnv("DATA")) {
    const std::string joined = Vuk_Join_Path(data, name);
    if (Is_File(joined)) found = joined;
  }
  // The terminating zero needs a byte too: a path of 10 characters is refused for size 10 and fits
  // size 11.
  if (found.empty() || found.size() >= static_cast<size_t>(size)) return 0;
  std::memcpy(buffer, found.c_str(), found.size() + 1);
  return 1;
}

int Vuk_Load_Icon_File(const char* file) {
  if (!file) return 0;
  FILE* f = Vuk_Fopen(file, "rb");
  if (!f) return 0;
  unsigned char header[6] = {};
  const size_t n = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  // Little-endian count of images: bytes 02 00 give 2. After a short read the missing bytes are
  // still zero, and the test of n rejects the file.
  const int count = header[4] | header[5] << 8;
  if (n != sizeof header || header[0] || header[1] || header[2] != 1 || header[3] || count < 1) {
    return 0;
  }
  // Numbers are not reused before a reset, so a handle kept after Vuk_Destroy_Icon cannot match a
  // later icon.
  const int handle = g_frame.next_handle++;
  g_frame.icons[handle] = file;
  return handle;
}

void Vuk_Destroy_Icon(int handle) {
  if (g_frame.icons.erase(handle) == 0) return;
  if (g_frame.small_icon == handle) g_frame.small_icon = 0;
  if (g_frame.big_icon == handle) g_frame.big_icon = 0;
}

void Vuk_Set_Frame_Icon(int big, int handle) {
  if (handle != 0 && !g_frame.icons.count(handle)) handle = 0;
  (big ? g_frame.big_icon : g_frame.small_icon) = handle;
}

int Vuk_Frame_Icon(int big) { return big ? g_frame.big_icon : g_frame.small_icon; }

const char* Vuk_Icon_File(int handle) {
  auto it = g_frame.icons.find(handle);
  return it == g_frame.icons.end() ? "" : it->second.c_str();
}

int Vuk_Loaded_Icon_Count() { return static_cast<int>(g_frame.icons.size()); }
