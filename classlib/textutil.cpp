/*
 * Copies and frees C strings, moves them through binary streams, reads rows of numbers and opens
 * component files. Strings come from new[] or are the one shared empty text, and which of the two
 * decides how they may be freed. The number readers fill what they could not read with zeros, so
 * the array is defined after a failure too.
 */
#include "classlib/textutil.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "classlib/objstream.h"
#include "itools/compfile.h"
#include "platform/vukpath.h"

namespace {

// Recognized by its address, not its content: another empty string is copied to the heap as usual.
const char kEmptyText[1] = {'\0'};

// Longest number line, with its terminator.
constexpr int kLineBuffer = 200;

template <typename T>
int Read_Line_Of(std::istream& in, T* values, int count, const char* format) {
  char line[kLineBuffer];
  in.getline(line, kLineBuffer);
  // Also true for a line over 199 characters or one that ends without a newline; both count as not
  // read.
  if (!in.good()) {
    for (int i = 0; i < count; ++i) values[i] = 0;
    return 0;
  }
  const char* p = line;
  for (int i = 0; i < count; ++i) {
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    int used = 0;
    T value{};
    if (std::sscanf(p, format, &value, &used) != 1) {
      // The result is still 1: "1 x 3" with count 3 gives 1, 0, 0.
      for (int j = i; j < count; ++j) values[j] = 0;
      break;
    }
    values[i] = value;
    // Then drops the rest of the word, so "3.5 7" read with %i gives 3 and 7.
    p += used;
    while (*p && !std::isspace(static_cast<unsigned char>(*p))) ++p;
  }
  return 1;
}

template <typename T>
int Read_Values(std::istream& in, T* values, int count) {
  if (!values) return 0;
  for (int i = 0; i < count; ++i) {
    if (!(in >> values[i])) {
      // "1 2 x" with count 4 gives 1, 2, 0, 0 and returns 2.
      for (int j = i; j < count; ++j) values[j] = 0;
      return i;
    }
  }
  return count < 0 ? 0 : count;
}

}  // namespace

const char* sharedEmptyText() { return kEmptyText; }

char* dupStr(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text);
  char* copy = new char[n + 1];
  std::memcpy(copy, text, n + 1);
  return copy;
}

const char* dupStrOrEmpty(const char* text) {
  if (!text || text == kEmptyText) return kEmptyText;
  return dupStr(text);
}

// Only for strings from new[]; the shared empty text must go to releaseStr.
void deleteStr(const char* text) { delete[] text; }

void releaseStr(const char* text) {
  if (text && text != kEmptyText) delete[] text;
}

char* readBinNullableString(std::streambuf& in) {
  int32_t length = 0;
  readBinInt(in, length);
  if (!binaryStreamOk || length <= 0) return nullptr;
  std::string bytes;
  if (!Read_Bin_Bytes_Growing(in, static_cast<uint32_t>(length), bytes)) return nullptr;
  char* text = new char[bytes.size() + 1];
  std::memcpy(text, bytes.data(), bytes.size());
  text[bytes.size()] = '\0';
  return text;
}

const char* readBinString(std::streambuf& in) {
  char* text = readBinNullableString(in);
  // May be the static text, so callers free the result with releaseStr.
  return text ? text : kEmptyText;
}

void writeBinString(std::streambuf& out, const char* text) {
  // Null and "" are both written as length 0 and cannot be told apart when read.
  auto length = static_cast<int32_t>(text ? std::strlen(text) : 0);
  writeBinInt(out, length);
  if (length > 0) writeBinBytes(out, text, length);
}

int scanText(const char* text, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = std::vsscanf(text, format, args);
  va_end(args);
  return n;
}

int readDoubleLine(std::istream& in, double* values, int count) {
  return Read_Line_Of(in, values, count, "%lf%n");
}

int readIntLine(std::istream& in, int32_t* values, int count) {
  // %i takes the base from the prefix: "010" gives 8 here, but 10 in readInts with default stream
  // flags.
  return Read_Line_Of(in, values, count, "%i%n");
}

int readDoubles(std::istream& in, double* values, int count) { return Read_Values(in, values, count); }

int readInts(std::istream& in, int32_t* values, int count) { return Read_Values(in, values, count); }

bool fileExists(const char* path) { return path && Vuk_File_Exists(path) == 1; }

std::fstream& openComponentFileStream(std::fstream& stream, const char* suffix,
                                      std::ios::openmode mode) {
  char name[kMaxFileName + 1];
  if (!Build_Component_File_Name(name, suffix, sizeof name)) return stream;
  stream.open(Vuk_Find_Path(name), mode);
  if (stream.is_open()) {
    stream.clear();
  } else {
    stream.setstate(std::ios::failbit);
  }
  return stream;
}
