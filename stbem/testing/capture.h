// Test helper: what the code under test writes to a FILE*, kept in memory.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace stbem_testing {

class Captured_Stream {
 public:
  Captured_Stream() : file_(open_memstream(&buffer_, &length_)) {}
  Captured_Stream(const Captured_Stream&) = delete;
  Captured_Stream& operator=(const Captured_Stream&) = delete;
  ~Captured_Stream() {
    Close();
    std::free(buffer_);
  }
  FILE* file() const { return file_; }
  // Closes the stream; what was written to it.
  std::string Text() {
    Close();
    return buffer_ ? std::string(buffer_, length_) : std::string();
  }

 private:
  void Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
  }
  char* buffer_ = nullptr;
  size_t length_ = 0;
  FILE* file_;
};

}  // namespace stbem_testing
