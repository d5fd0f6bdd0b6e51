// Helpers for tests that touch files: a fresh scratch directory per test and
// whole-file reads and writes of raw bytes.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace testing_files {

// A new empty directory under the system temporary directory, removed with
// everything in it when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string File(const std::string& name) const;

 private:
  std::string path_;
};

// The whole file as bytes; empty when it cannot be read.
std::string Read_All(const std::string& name);
// Writes bytes to the file, replacing it; false on failure.
bool Write_All(const std::string& name, const std::string& bytes);

// A stand-in companion program at path (an executable shell script): it
// writes its arguments, one a line, into "<path>.args", waits (when
// COMPANION_WAIT is set) until "<path>.go" appears, about 20 s at most, and
// then runs the shell line `then` ($out is the script's path); false on failure.
bool Write_Companion_Script(const std::string& path, const std::string& then);

// A temporary stream filled with bytes and rewound; closed with the object.
struct Stream {
  FILE* f;
  explicit Stream(const std::string& bytes = "");
  ~Stream();
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  // What is left to read from the current position.
  std::string Rest();
  // Every byte from the start; the read position stays where it was.
  std::string Bytes() const;
};

// Every byte of the stream from its start; leaves the stream open.
std::string Stream_Bytes(FILE* f);

// What fn writes into a fresh temporary stream.
std::string Written(const std::function<void(FILE*)>& fn);

// How often part stands in text (overlapping matches count), and whether
// it stands there at all.
int Count(const std::string& text, const std::string& part);
bool Has(const std::string& text, const std::string& part);

// A file of the source tree (MORA_SOURCE_DIR, else ".."), empty when missing.
std::string Source_File(const std::string& name);

// Finds texts one after the other: each search starts behind the last
// found text, so the order is checked too.
struct In_Order {
  const std::string& list;
  size_t at = 0;
  bool Next(const std::string& text) {
    const size_t p = list.find(text, at);
    if (p == std::string::npos) return false;
    at = p + text.size();
    return true;
  }
};

// Names in the directory, as the file system holds them.
std::set<std::string> Entries(const std::string& dir);

// The path with "/" turned into "\\", as the program writes its names.
std::string Backslashed(std::string path);

// Sets (or, for NULL, unsets) an environment variable for the scope of the
// object and puts the old value back afterwards.
class EnvGuard {
 public:
  EnvGuard(const char* name, const char* value);
  ~EnvGuard();
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// While the object lives, no file this process (or a child it starts)
// writes grows past `bytes` (RLIMIT_FSIZE): the write fails as on a full
// disk (the signal it would raise is ignored). Puts both back afterwards.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(unsigned long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long old_soft_;
  void (*old_handler_)(int);
};

}  // namespace testing_files
