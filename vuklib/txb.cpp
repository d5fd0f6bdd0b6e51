#include "vuklib/txb.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "itools/ombu.h"
#include "itools/textfile.h"
#include "platform/vukfmt.h"

namespace {

constexpr const char* kTxbFile = "vuklib/txb";
constexpr char kLineBreakMark = '\x01';
constexpr unsigned char kOpenQuote = 0xAE;   // «
constexpr unsigned char kCloseQuote = 0xAF;  // »
constexpr int kMaxChunks = 100000;

char* Copy_To_New_Text(const std::string& text) {
  auto* p = static_cast<char*>(Mem_Alloc(kTxbFile, __LINE__, "null", text.size() + 1));
  if (p) std::memcpy(p, text.c_str(), text.size() + 1);
  return p;
}

}  // namespace

int Write_Text_Block(FILE* f, const char* text) {
  if (!f) return -1;
  const size_t length = text ? std::strlen(text) : 0;
  int result = Vuk_Fprintf(f, "TXB%d\n", static_cast<int>(length));
  bool failed = result < 0;
  char chunk[kTextBlockChunk + 1];
  for (size_t start = 0; start < length; start += kTextBlockChunk) {
    size_t n = std::min(length - start, static_cast<size_t>(kTextBlockChunk));
    for (size_t i = 0; i < n; ++i) {
      char c = text[start + i];
      auto u = static_cast<unsigned char>(c);
      chunk[i] = c == '\n' ? kLineBreakMark : (u == kOpenQuote || u == kCloseQuote) ? '"' : c;
    }
    chunk[n] = '\0';
    result = Vuk_Fprintf(f, "%c%s%c\n", kOpenQuote, chunk, kCloseQuote);
    failed = failed || result < 0;
  }
  return failed ? -1 : result;
}

char* Read_Text_Block(FILE* f, bool* whole) {
  bool whole_unused = false;
  if (!whole) whole = &whole_unused;
  *whole = false;
  if (!f) return nullptr;
  int c;
  while ((c = getc(f)) == '\n' || c == ' ' || c == '\r') {  // CR: CR LF line ends
  }
  if (c != 'T' || getc(f) != 'X' || getc(f) != 'B') return nullptr;
  long long remaining = 0;
  if (std::fscanf(f, "%lld", &remaining) != 1 || remaining < 0) return nullptr;
  *whole = true;
  if (remaining == 0) return nullptr;
  *whole = false;

  // Grows with the chunks actually read, so a damaged length line cannot
  // claim more memory than the file holds.
  std::string text;
  char chunk[kQuotedTextSize];
  for (int chunks = 0; chunks < kMaxChunks; ++chunks) {
    int n = Read_Quoted_Text(f, chunk);
    if (n < 0) break;
    std::replace(chunk, chunk + n, kLineBreakMark, '\n');
    // Never more than the length line declares.
    text.append(chunk, static_cast<size_t>(std::min<long long>(n, remaining)));
    if (n >= remaining) {
      *whole = true;
      break;
    }
    remaining -= n;
  }
  // A NUL byte in a chunk ends the text early: the block is not whole.
  if (const size_t nul = text.find('\0'); nul != std::string::npos) {
    text.resize(nul);
    *whole = false;
  }
  // Nothing read is no text, not an empty one (which no block holds).
  return text.empty() ? nullptr : Copy_To_New_Text(text);
}

char* New_Text_Buffer(const char* text, int n) {
  if (n < 0) return nullptr;
  auto* p = static_cast<char*>(Mem_Calloc(kTxbFile, __LINE__, "null", static_cast<size_t>(n) + 1, 1));
  if (!p) return nullptr;
  if (text)
    std::memcpy(p, text, strnlen(text, static_cast<size_t>(n)));
  else if (n > 0)
    p[0] = '\n';
  return p;
}

int Text_Size(const char* text) { return text ? static_cast<int>(std::strlen(text)) + 1 : 0; }

char* Free_Text(char* text) {
  if (text) Mem_Free(kTxbFile, __LINE__, "null", text);
  return nullptr;
}
