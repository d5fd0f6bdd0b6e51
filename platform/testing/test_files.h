// Helpers for tests that touch files: a fresh scratch directory per test and
// whole-file reads and writes of raw bytes.
#pragma once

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

}  // namespace testing_files
