#include "itools/textfile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

constexpr int kTextfileOpenQuote = 0xAE;   // «
constexpr int kTextfileCloseQuote = 0xAF;  // »
constexpr int kKeywordCompare = 100;
constexpr int kKeywordLine = 512;
constexpr int kNumberLine = 200;
constexpr int kStaticSize = 512;

struct TextFileState {
  char trimmed[kStaticSize] = {};
  char padded[kStaticSize] = {};
  // The last number Read_Finite_Double refused for not being finite.
  const FILE* refused_stream = nullptr;
  long refused_at = -1;
  void Reset() { *this = TextFileState{}; }
} g_textfile;

const int kTextfileRegistered = Register_State_Reset([] { g_textfile.Reset(); });

// CR counts as part of a line end: files from Windows end their lines in CR LF.
bool Is_Blank_Tab_Newline(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int Clamp_Int(long long v) {
  return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : static_cast<int>(v));
}

// Reads the rest of the line into buf (at most size - 1 characters; the rest
// of the line is read away). Returns the characters stored, -1 at end of file
// before any character or line end.
int Read_Bounded_Line(FILE* f, char* buf, int size) {
  int n = 0;
  int c = getc(f);
  if (c == EOF) {
    buf[0] = '\0';
    return -1;
  }
  bool cr_last = false;  // files from Windows end their lines in CR LF
  for (; c != EOF && c != '\n'; c = getc(f)) {
    cr_last = c == '\r';
    if (n < size - 1) buf[n++] = static_cast<char>(c);
  }
  if (c == '\n' && cr_last && n > 0 && buf[n - 1] == '\r') --n;
  buf[n] = '\0';
  return n;
}

// Parses numbers one after another from line as strtod/strtol read them,
// stopping at the first text that is not one; the rest of values become 0.
// Returns where it stopped, null when all n were read.
template <typename T, typename Parse>
const char* Parse_Numbers(const char* line, T* values, int n, Parse parse) {
  const char* p = line;
  int i = 0;
  for (; i < n; ++i) {
    char* end = nullptr;
    T v = parse(p, &end);
    if (end == p) break;
    values[i] = v;
    p = end;
  }
  const char* stop = i < n ? p : nullptr;
  for (; i < n; ++i) values[i] = T{};
  return stop;
}

// The length of the word at p (after blanks) when it reads as a number that
// is not finite ("inf", "-nan", "1e999"), else 0; blanks before it count.
size_t Non_Finite_Word_Length(const char* p) {
  const char* word = p;
  while (*word == ' ' || *word == '\t') ++word;
  char* end = nullptr;
  const double v = std::strtod(word, &end);
  if (end == word || std::isfinite(v) || (*end && !Is_Blank_Tab_Newline(*end))) return 0;
  return static_cast<size_t>(end - p);
}

void Note_Refused_At(const FILE* f, long at) {
  g_textfile.refused_stream = f;
  g_textfile.refused_at = at;
}

int Parse_Int(const char* p, char** end) { return Clamp_Int(std::strtoll(p, end, 0)); }

template <typename T, typename Parse>
int Read_Number_Line(FILE* f, T* values, int n, Parse parse) {
  if (!values) n = 0;
  char line[kNumberLine];
  const long start = f ? std::ftell(f) : -1;
  if (!f || Read_Bounded_Line(f, line, kNumberLine) < 0) {
    for (int i = 0; i < n; ++i) values[i] = T{};
    return 0;
  }
  // A number that is not finite where one was to be read is noted as
  // Read_Finite_Double notes it; a shorter line or a word is not.
  if (const char* stop = Parse_Numbers(line, values, n, parse); stop && start >= 0)
    if (const size_t length = Non_Finite_Word_Length(stop))
      Note_Refused_At(f, start + static_cast<long>(stop - line + length));
  return 1;
}

// Reads after the opening quote up to the closing one or end of file: at most
// size characters are read, size - 1 kept. Returns the length kept.
int Read_Up_To_Close(FILE* f, char* buf, int size) {
  int n = 0;
  for (int i = 0; i < size; ++i) {
    int c = getc(f);
    if (c == EOF || c == kTextfileCloseQuote) break;
    if (i < size - 1) buf[n++] = static_cast<char>(c);
  }
  buf[n] = '\0';
  return n;
}

// "_" before the last component of the name, so the new file lies beside
// the old one.
std::string Sibling_Name(const std::string& name) {
  size_t cut = name.find_last_of("/\\");
  size_t base = cut == std::string::npos ? 0 : cut + 1;
  return name.substr(0, base) + "_" + name.substr(base);
}

}  // namespace

// --- Lines ------------------------------------------------------------------

int Read_Line(FILE* f, char* buf, int size) {
  if (!buf || size < 1) return -1;
  if (!f) {
    buf[0] = '\0';
    return 1;
  }
  return std::max(Read_Bounded_Line(f, buf, size), 0) + 1;
}

char* Read_Text_Line(char* buf, int size, FILE* f) {
  if (!buf || size < 1 || !f) return nullptr;
  if (!std::fgets(buf, size, f)) return nullptr;
  size_t n = std::strlen(buf);
  if (n > 0 && buf[n - 1] == '\n') {
    buf[--n] = '\0';
    if (n > 0 && buf[n - 1] == '\r') buf[n - 1] = '\0';  // CR LF from Windows
  }
  return buf;
}

void Skip_Line(FILE* f) {
  if (!f) return;
  int c;
  while ((c = getc(f)) != EOF && c != '\n') {
  }
}

int Find_Keyword_Line(FILE* f, const char* keyword, int from_start) {
  (void)kTextfileRegistered;
  if (!f || !keyword || !keyword[0]) return 0;
  size_t k = std::min(std::strlen(keyword), static_cast<size_t>(kKeywordCompare));
  if (from_start) std::rewind(f);
  char head[kKeywordCompare];
  for (;;) {
    size_t n = 0;
    int c = EOF;
    while (n < k && (c = getc(f)) != EOF && c != '\n') head[n++] = static_cast<char>(c);
    if (n == k) {
      // The whole head was read: the line's rest goes either way.
      Skip_Line(f);
      if (std::memcmp(head, keyword, k) == 0) return 1;
    } else if (c == EOF) {
      return 0;
    }
  }
}

int Seek_Keyword_Value(const char* keyword, FILE* f, int* value) {
  if (!keyword || !f) return 0;
  std::rewind(f);
  size_t k = std::strlen(keyword);
  char line[kKeywordLine];
  bool line_start = true;
  while (std::fgets(line, kKeywordLine, f)) {
    size_t n = std::strlen(line);
    bool starts_line = line_start;
    // A piece of a long line that fgets split is no line of its own.
    line_start = n > 0 && line[n - 1] == '\n';
    if (!starts_line || std::strncmp(line, keyword, k) != 0) continue;
    if (value) {
      char* end = nullptr;
      long long v = std::strtoll(line + k, &end, 10);
      if (end != line + k) *value = Clamp_Int(v);
    }
    return 1;
  }
  return 0;
}

// --- Numbers ----------------------------------------------------------------

int Read_Double_Line(FILE* f, double* values, int n) {
  return Read_Number_Line(f, values, n, Parse_Finite_Double);
}

int Read_Int_Line(FILE* f, int* values, int n) { return Read_Number_Line(f, values, n, Parse_Int); }

int Read_Int_Line_Of_Words(FILE* f, int* values, int n) {
  if (!values) n = 0;
  char line[kNumberLine];
  const long start = f ? std::ftell(f) : -1;
  if (!f || Read_Bounded_Line(f, line, kNumberLine) < 0) {
    for (int i = 0; i < n; ++i) values[i] = 0;
    return 0;
  }
  const char* stop = Parse_Numbers(line, values, n, Parse_Int);
  if (!stop) {
    // The last number must end at a blank or the line's end ("1e999" is
    // no integer).
    const char* p = line;
    for (int i = 0; i < n; ++i) {
      char* end = nullptr;
      Parse_Int(p, &end);
      p = end;
    }
    stop = *p && !Is_Blank_Tab_Newline(*p) ? p : nullptr;
  }
  if (!stop) return 1;
  const char* word = stop;
  while (*word == ' ' || *word == '\t') ++word;
  if (!*word || *word == '\n' || *word == '\r') return 1;  // a shorter line
  // A word where an integer stands: noted behind it, as a number refused.
  const char* end = word;
  while (*end && !Is_Blank_Tab_Newline(*end)) ++end;
  if (start >= 0) Note_Refused_At(f, start + static_cast<long>(end - line));
  return -1;
}

int Read_Whole_Int(FILE* f, int* value) {
  int v = 0;
  if (!f || !value) return 0;
  if (std::fscanf(f, " %d", &v) != 1) {
    Note_Non_Finite_Word(f);
    return 0;
  }
  const int next = std::getc(f);
  if (next != EOF) std::ungetc(next, f);
  if (next != EOF && !Is_Blank_Tab_Newline(static_cast<char>(next))) {
    // "1e999", "1.5", "12abc": no integer; noted behind the word.
    int c;
    while ((c = std::getc(f)) != EOF && !Is_Blank_Tab_Newline(static_cast<char>(c))) {
    }
    if (c != EOF) std::ungetc(c, f);
    Note_Refused_At(f, std::ftell(f));
    return 0;
  }
  *value = v;
  return 1;
}

int Read_Doubles(FILE* f, double* values, int n) {
  if (!f || !values || n < 1) return 0;
  int read = 0;
  while (read < n && Read_Finite_Double(f, &values[read])) ++read;
  for (int i = read; i < n; ++i) values[i] = 0.0;
  return read;
}

int Read_Finite_Double(FILE* f, double* value) {
  double v = 0.0;
  if (!f || !value || std::fscanf(f, " %lf", &v) != 1) return 0;
  if (!std::isfinite(v)) {
    Note_Refused_At(f, std::ftell(f));
    return 0;
  }
  *value = v;
  return 1;
}

int Read_Finite_Float(FILE* f, float* value) {
  double v = 0.0;
  if (!value || !Read_Finite_Double(f, &v)) return 0;
  const float narrowed = static_cast<float>(v);
  if (!std::isfinite(narrowed)) {
    Note_Refused_At(f, std::ftell(f));
    return 0;
  }
  *value = narrowed;
  return 1;
}

int Note_Non_Finite_Word(FILE* f) {
  const long at = f ? std::ftell(f) : -1;
  if (at < 0) return 0;
  const bool at_end = std::feof(f) != 0;
  char word[64];
  const bool read = std::fscanf(f, " %63s", word) == 1;
  const long behind = std::ftell(f);
  const bool noted = read && Non_Finite_Word_Length(word) > 0;
  if (noted) Note_Refused_At(f, behind);
  std::fseek(f, at, SEEK_SET);
  // A reader that met the end before still finds it met.
  if (at_end) std::getc(f);
  return noted ? 1 : 0;
}

int Note_Word_Read_As_None(FILE* f) {
  const long at = f ? std::ftell(f) : -1;
  if (at < 0) return 0;
  int c = std::getc(f);
  while (c != EOF && Is_Blank_Tab_Newline(c)) c = std::getc(f);
  const bool word = c != EOF;
  while (c != EOF && !Is_Blank_Tab_Newline(c)) c = std::getc(f);
  if (c != EOF) std::ungetc(c, f);
  if (word) Note_Refused_At(f, std::ftell(f));
  std::clearerr(f);
  std::fseek(f, at, SEEK_SET);
  return word ? 1 : 0;
}

void Clear_Refused_Number() {
  g_textfile.refused_stream = nullptr;
  g_textfile.refused_at = -1;
}

long Refused_Number_Position(const FILE* f) {
  return f && f == g_textfile.refused_stream ? g_textfile.refused_at : -1;
}

double Parse_Finite_Double(const char* p, char** end) {
  const double v = std::strtod(p, end);
  if (std::isfinite(v)) return v;
  if (end) *end = const_cast<char*>(p);
  return 0.0;
}

int Read_Ints(FILE* f, int* values, int n) {
  if (!f || !values || n < 1) return 0;
  int read = 0;
  long long v = 0;
  while (read < n && std::fscanf(f, " %lli", &v) == 1) values[read++] = Clamp_Int(v);
  for (int i = read; i < n; ++i) values[i] = 0;
  return read;
}

// --- Quoted and delimited strings -------------------------------------------

int Skip_Blanks(FILE* f) {
  if (!f) return EOF;
  int c;
  while ((c = getc(f)) != EOF && Is_Blank_Tab_Newline(c)) {
  }
  return c;
}

int Read_Quoted_Name(FILE* f, char* buf) {
  if (!buf) return 0;
  buf[0] = '\0';
  if (Skip_Blanks(f) != kTextfileOpenQuote) return 0;
  return Read_Up_To_Close(f, buf, kQuotedNameSize);
}

int Read_Quoted_Text(FILE* f, char* buf) {
  if (!buf) return -1;
  buf[0] = '\0';
  if (Skip_Blanks(f) != kTextfileOpenQuote) return -1;
  return Read_Up_To_Close(f, buf, kQuotedTextSize);
}

int Write_Quoted_String(FILE* f, const char* text) {
  return Write_Delimited_String(f, text, kTextfileOpenQuote, kTextfileCloseQuote);
}

int Read_Delimited_String(FILE* f, char* buf, int size, int open, int close) {
  if (!f || !buf || size < 1) return -1;
  buf[0] = '\0';
  int c;
  while ((c = getc(f)) != EOF && std::isspace(c)) {
  }
  if (c == EOF || c != static_cast<unsigned char>(open)) return 0;
  int n = 0;
  while ((c = getc(f)) != EOF && c != static_cast<unsigned char>(close))
    if (n < size - 1) buf[n++] = static_cast<char>(c);
  buf[n] = '\0';
  return n;
}

int Write_Delimited_String(FILE* f, const char* text, int open, int close) {
  if (!f) return 1;
  int printed = Vuk_Fprintf(f, "%c%s%c", static_cast<unsigned char>(open), text ? text : "",
                            static_cast<unsigned char>(close));
  return printed < 0 ? 1 : 0;
}

// --- Trimming, filling and copying ------------------------------------------

int Trim_String(char* text, int flags) {
  if (!text || !text[0]) return 0;
  size_t n = std::strlen(text);
  if (flags & 2) {
    while (n > 0 && std::isspace(static_cast<unsigned char>(text[n - 1]))) --n;
    text[n] = '\0';
  }
  if (flags & 1) {
    size_t start = 0;
    while (start < n && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    std::memmove(text, text + start, n - start + 1);
    n -= start;
  }
  return static_cast<int>(n);
}

int Copy_String_Fixed(const char* src, char* buf, int size, int flags) {
  if (!buf || size < 1) return 0;
  size_t room = static_cast<size_t>(size) - 1;
  size_t n = src ? strnlen(src, room) : 0;
  if (n > 0) std::memcpy(buf, src, n);
  buf[n] = '\0';
  int length = Trim_String(buf, flags & 3);
  if (flags & 4) {
    std::memset(buf + length, ' ', room - static_cast<size_t>(length));
    buf[room] = '\0';
    length = static_cast<int>(room);
  }
  return length;
}

char* Trim_Blanks_Static(const char* text) {
  char* buf = g_textfile.trimmed;
  size_t n = text ? strnlen(text, kStaticSize - 1) : 0;
  if (n > 0) std::memcpy(buf, text, n);
  while (n > 0 && buf[n - 1] == ' ') --n;
  buf[n] = '\0';
  char* p = buf;
  while (*p == ' ') ++p;
  return p;
}

char* Pad_Text_Static(const char* text, int length) {
  char* buf = g_textfile.padded;
  size_t m = static_cast<size_t>(std::clamp(length, 0, kStaticSize - 1));
  size_t n = text ? strnlen(text, m) : 0;
  if (n > 0) std::memcpy(buf, text, n);
  std::memset(buf + n, ' ', m - n);
  buf[m] = '\0';
  return buf;
}

int Text_Length_Trimmed(const char* text) {
  if (!text) return 0;
  size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') --n;
  return static_cast<int>(n);
}

int Trim_Trailing_Blanks(char* text) {
  if (!text) return -1;
  int i = static_cast<int>(std::strlen(text)) - 1;
  for (; i >= 0; --i) {
    if (text[i] == '\n' || text[i] == '\r') continue;
    if (text[i] != ' ') break;
    text[i] = '\0';
  }
  return i;
}

// --- Output -----------------------------------------------------------------

int Print_To_File(FILE* f, const char* fmt, ...) {
  if (!f) return 0;
  va_list ap;
  va_start(ap, fmt);
  int printed = Vuk_Vfprintf(f, fmt, ap);
  va_end(ap);
  return printed;
}

int Replace_In_File(const char* name, const char* pattern, const char* replacement) {
  if (!name || !pattern || !pattern[0]) return 0;
  FILE* in = std::fopen(name, "r");
  if (!in) return 0;
  const std::string new_name = Sibling_Name(name);
  FILE* out = std::fopen(new_name.c_str(), "w");
  if (!out) {
    std::fclose(in);
    return 0;
  }
  const std::string with = replacement ? replacement : "";
  const size_t pattern_length = std::strlen(pattern);
  int count = 0;
  bool ok = true;
  std::string line;
  std::string result;
  // Whole lines, however long, so no replacement is cut or missed at a
  // buffer's edge.
  for (int c = getc(in); c != EOF && ok; c = getc(in)) {
    line.clear();
    for (; c != EOF; c = getc(in)) {
      line += static_cast<char>(c);
      if (c == '\n') break;
    }
    result.clear();
    size_t pos = 0;
    for (size_t hit; (hit = line.find(pattern, pos)) != std::string::npos; pos = hit + pattern_length) {
      result.append(line, pos, hit - pos);
      result += with;
      ++count;
    }
    result.append(line, pos);
    ok = std::fwrite(result.data(), 1, result.size(), out) == result.size();
    if (c == EOF) break;
  }
  ok = ok && !std::ferror(in);
  std::fclose(in);
  ok = (std::fclose(out) == 0) && ok;
  if (!ok || std::rename(new_name.c_str(), name) != 0) {
    std::remove(new_name.c_str());
    return 0;
  }
  return count;
}
