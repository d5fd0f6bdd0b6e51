// What every fuzz target shares: the sandbox its input plays in and the
// reset after each input, and a cutter that turns the input's bytes into
// choices, numbers and texts for targets driven by an operation list.
//
// The sandbox is one scratch directory per process; DATA, EXEC, TEMP, ZAVI,
// VUK_OUTBOX, VUK_SNAPSHOT_DIR and TMPDIR point into it, the transcript is
// off and the desktop stand-in runs in test mode (a stop throws
// VukProcessExit instead of ending the process).
//
//   Input_Scope      set up before an input, state reset and sandbox emptied after
//   Sandbox_Path     a file name in the sandbox
//   Bytes_Stream     the input as a read-only stream
//   Written          what a writer puts into a fresh stream
//   Check_Rewrite    what was read writes, reads again and writes the same
//   Check_Input_Rewrite  the input read, then Check_Rewrite when it read
//   Check_Cuts_Refused  what was read, written and cut short does not read
//   Byte_Cutter      choices, numbers and texts cut from the input
//   Check_Object_Streams  objects read from a stream write, read and write the same
//   Same_Up_To_Hash_Order  two texts of an object that the text form of a hash table may order apart
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Thing;

namespace mora_fuzz {

// Makes the sandbox on first use; on leaving puts every process-wide state
// back (Reset_All_State) and removes what the input left in the sandbox.
class Input_Scope {
 public:
  Input_Scope();
  ~Input_Scope();
  Input_Scope(const Input_Scope&) = delete;
  Input_Scope& operator=(const Input_Scope&) = delete;
};

// The sandbox directory joined with name (UTF-8 path).
std::string Sandbox_Path(std::string_view name);

// A stream that reads the bytes (a copy) from the start; seekable. Closed
// with fclose. Never NULL.
FILE* Bytes_Stream(const uint8_t* data, size_t size);
FILE* Bytes_Stream(std::string_view bytes);

// What write puts into a fresh stream; ends the process naming what when the
// writer fails.
std::string Written(const char* what, const std::function<bool(FILE*)>& write);

// For a reader and its writer (each true on success), after the reader took
// the input: the writing must succeed, read again and give the same bytes
// when written once more. Ends the process naming what otherwise.
void Check_Rewrite(const char* what, const std::function<bool(FILE*)>& read,
                   const std::function<bool(FILE*)>& write);

// Reads the input through read; when that succeeds, Check_Rewrite. Returns
// whether the input read.
bool Check_Input_Rewrite(const char* what, const uint8_t* data, size_t size,
                         const std::function<bool(FILE*)>& read,
                         const std::function<bool(FILE*)>& write);

// For a reader that can tell a cut input, after a read that succeeded: what
// was read, written and cut before a whole word that starts in bytes
// [from, limit) of the writing (the last such word, and one the input's bytes
// choose) must be refused. A cut inside a word may read as another value and
// is not tried. Ends the process naming what otherwise.
void Check_Cuts_Refused(const char* what, const uint8_t* data, size_t size,
                        const std::function<bool(FILE*)>& read,
                        const std::function<bool(FILE*)>& write, size_t from = 0, size_t limit = SIZE_MAX);

// Writes bytes to the file, replacing it; false on failure.
bool Write_File(const std::string& path, std::string_view bytes);
// The whole file; empty when it cannot be read.
std::string Read_File(const std::string& path);

// Cuts the input from the front: every call takes what it needs and gives
// 0, an empty text or the lowest choice once the input is used up.
class Byte_Cutter {
 public:
  Byte_Cutter(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return size_ == 0; }
  uint8_t Byte();
  // A number in [0, count); 0 for count 0.
  unsigned Choice(unsigned count);
  int32_t Int();
  // A double from eight bytes: any bit pattern, NaN and infinities too.
  double Double();
  // A text of at most max bytes (its length comes first).
  std::string Text(size_t max);
  // Everything that is left.
  std::string Rest();

 private:
  const uint8_t* data_;
  size_t size_;
};

// Up to four objects read from bytes of an object stream: the first byte
// chooses the binary (bit 0) or text form and plain or shared (bit 1)
// reading through a session. What was read is written, read again and must
// write the same bytes, in the text form up to a hash table's order (ends the
// process otherwise); every object read,
// with those the identity tables hold, is deleted afterwards.
void Check_Object_Streams(const uint8_t* data, size_t size);

// Whether two text forms of the same objects agree: byte for byte, or, when
// one of the objects is a hash table, line for line in any order. A hash
// table's text form lists its elements in slot order, and the slots a read
// fills depend on the order the elements arrive in.
bool Same_Up_To_Hash_Order(const std::string& a, const std::string& b, const std::vector<const Thing*>& objects);

}  // namespace mora_fuzz
