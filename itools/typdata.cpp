#include "itools/typdata.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "itools/message.h"
#include "itools/ombu.h"
#include "itools/rounding.h"
#include "itools/textfile.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

constexpr unsigned char kBlankMark = 0x8C;  // a blank inside a 't' field

// A value whose first byte is "#" would read back as a comment line. The
// writer puts DEL before such a value and the reader strips it again. No
// older file holds a field that starts with DEL and "#" (no dialog lets a
// user type DEL), so older files read exactly as before, and a reader that
// does not know the mark still reads a marked word or text as one word. A
// value that itself starts with marks before a "#" gets one more, so every
// value comes back unchanged.
constexpr int kHashEscape = 0x7F;

constexpr const char* kNewerData = "Alte Programmversion -> kann Daten nicht lesen!";

struct TypedDataState {
  FILE* write_file = nullptr;
  FILE* read_file = nullptr;
  int level = 0;
  double versions[kMaxReadLevels] = {};
  // The record name of the comment line before each level's version ("#
  // PFAHL"), empty where none stands.
  std::string names[kMaxReadLevels];
  // The record the last failed read lay in, since Begin_Read_Data.
  std::string failed_record;
  void Reset() { *this = TypedDataState{}; }
} g_typdata;

const int kTypdataRegistered = Register_State_Reset([] { g_typdata.Reset(); });

bool Present_At_Two_Decimals(double current, double since) {
  return Round_Value(current - since, 2) >= 0.0;
}

int Typdata_Round_Half_Away(double value) {
  double r = std::round(value);
  if (!(r >= INT_MIN)) return INT_MIN;  // also NaN
  if (r > INT_MAX) return INT_MAX;
  return static_cast<int>(r);
}

// True when the word is zero or more marks followed by "#".
bool Needs_Hash_Escape(const char* word) {
  while (static_cast<unsigned char>(*word) == kHashEscape) ++word;
  return *word == '#';
}

void Strip_Hash_Escape(char* word) {
  if (static_cast<unsigned char>(word[0]) == kHashEscape && Needs_Hash_Escape(word))
    std::memmove(word, word + 1, std::strlen(word));
}

bool Is_Word_Space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads one word as "%s" does after Skip_Data_Comments: up to white space,
// which stays unread. Keeps at most cap characters and reads the rest of a
// longer word away. False when no character could be read.
bool Read_Word(FILE* f, char* buf, int cap) {
  int n = 0;
  int c;
  while ((c = getc(f)) != EOF && !Is_Word_Space(c)) {
    if (n < cap) buf[n++] = static_cast<char>(c);
  }
  if (c != EOF) ungetc(c, f);
  buf[n] = '\0';
  return n > 0;
}

// Reads a 't' or 's' word (the mark and 255 characters) into target of
// kTypedTextSize, stripping the mark.
bool Read_Text_Word(FILE* f, char* target, bool decode) {
  char word[kTypedTextSize + 1];
  if (!Read_Word(f, word, kTypedTextSize)) return false;
  Strip_Hash_Escape(word);
  word[kTypedTextSize - 1] = '\0';
  std::memcpy(target, word, std::strlen(word) + 1);
  if (decode) {
    // A control byte is read as the blank it would be written as, so a text
    // reads the same before and after it is written again.
    for (char* c = target; *c; ++c)
      if (static_cast<unsigned char>(*c) < ' ') *c = static_cast<char>(kBlankMark);
    Decode_Text_Field(target);
  }
  return true;
}

bool Read_Int(FILE* f, int* value) {
  long long v = 0;
  if (std::fscanf(f, "%lld", &v) != 1 || v < INT_MIN || v > INT_MAX) return false;
  *value = static_cast<int>(v);
  return true;
}

bool Is_Type_Code(char type) {
  return type == 'c' || type == 'd' || type == 'i' || type == 's' || type == 't';
}

// Reads a present field at the current position (after comments).
bool Read_Present_Field(FILE* f, void* target, char type) {
  switch (type) {
    case 'c': {
      int c = getc(f);
      if (c == EOF) return false;
      if (c == kHashEscape) {
        int next = getc(f);
        if (next == '#')
          c = '#';
        else if (next != EOF)
          ungetc(next, f);
      }
      *static_cast<char*>(target) = static_cast<char>(c);
      return true;
    }
    case 'd':
      return Read_Finite_Double(f, static_cast<double*>(target)) == 1;
    case 'i':
      return Read_Int(f, static_cast<int*>(target));
    case 's':
      return Read_Text_Word(f, static_cast<char*>(target), false);
    case 't':
      return Read_Text_Word(f, static_cast<char*>(target), true);
  }
  return false;
}

void Set_Default(void* target, char type, double def) {
  switch (type) {
    case 'c': *static_cast<char*>(target) = '\0'; break;
    case 'd': *static_cast<double*>(target) = def; break;
    case 'i': *static_cast<int*>(target) = Typdata_Round_Half_Away(def); break;
    case 's':
    case 't': static_cast<char*>(target)[0] = '\0'; break;
  }
}

int Checked(int printed) { return printed < 0 ? 1 : 0; }

int Write_Word(FILE* f, const char* word) {
  if (Needs_Hash_Escape(word)) return Checked(Vuk_Fprintf(f, " %c%s ", kHashEscape, word));
  return Checked(Vuk_Fprintf(f, " %s ", word));
}

// Reads the version of a data block or structure into the current level.
// 0, 1 when no number could be read, -1 for the no-data mark when allowed,
// 2 after the message when the version is newer than the program's.
// Skip_Data_Comments that keeps the text of the last comment line skipped.
std::string Skip_Comments_Keeping_Last(FILE* f) {
  std::string last;
  int c;
  while ((c = getc(f)) != EOF) {
    if (Is_Word_Space(c)) continue;
    if (c != '#') {
      ungetc(c, f);
      break;
    }
    last.clear();
    while ((c = getc(f)) != EOF && c != '\n')
      if (c != '\r') last += static_cast<char>(c);
  }
  // The version lines' own comments name no record.
  const size_t start = last.find_first_not_of(' ');
  const size_t end = last.find_last_not_of(' ');
  last = start == std::string::npos ? "" : last.substr(start, end - start + 1);
  if (last == "Datenversionsnummer" || last == "Strukturversionsnummer") last.clear();
  return last;
}

int Note_Read_Failure();

int Read_Version(double newest, bool allow_no_data) {
  FILE* f = g_typdata.read_file;
  if (!f) return 1;
  if (g_typdata.level >= 0 && g_typdata.level < kMaxReadLevels)
    g_typdata.names[g_typdata.level] = Skip_Comments_Keeping_Last(f);
  else
    Skip_Data_Comments(f);
  double version = 0.0;
  if (!Read_Finite_Double(f, &version)) return Note_Read_Failure();
  g_typdata.versions[g_typdata.level] = version;
  if (allow_no_data && version == -1.0) return -1;
  if (version > newest) {
    Tool_Message_On_Channel(0, "%s", kNewerData);
    return 2;
  }
  return 0;
}

int Current_Level() {
  int level = g_typdata.level;
  return level < 0 ? 0 : (level >= kMaxReadLevels ? kMaxReadLevels - 1 : level);
}

// A read failed: the innermost open record with a name is kept for the
// reader's message. 1, the failure result.
int Note_Read_Failure() {
  g_typdata.failed_record.clear();
  for (int level = Current_Level(); level >= 0 && g_typdata.failed_record.empty(); --level)
    g_typdata.failed_record = g_typdata.names[level];
  return 1;
}

}  // namespace

// --- Writer -----------------------------------------------------------------

int Begin_Write_Data(FILE* f, double version) {
  (void)kTypdataRegistered;
  g_typdata.write_file = f;
  if (!f) return 1;
  return Checked(Vuk_Fprintf(f, " %lf  # Datenversionsnummer\n", version));
}

int Write_Record_Comment(const char* name) {
  FILE* f = g_typdata.write_file;
  if (!f) return 1;
  return Checked(Vuk_Fprintf(f, "# %s\n", name ? name : ""));
}

int Write_Structure_Version(double version) {
  FILE* f = g_typdata.write_file;
  if (!f) return 1;
  return Checked(Vuk_Fprintf(f, " %lf # Strukturversionsnummer\n", version));
}

int Write_Typed_Field(const void* value, char type) {
  FILE* f = g_typdata.write_file;
  if (!f || !value || !Is_Type_Code(type)) return 1;
  switch (type) {
    case 'c': {
      char c = *static_cast<const char*>(value);
      if (c == '#') return Checked(Vuk_Fprintf(f, " %c# ", kHashEscape));
      return Checked(Vuk_Fprintf(f, " %c ", c));
    }
    case 'd':
      return Checked(Vuk_Fprintf(f, " %e ", *static_cast<const double*>(value)));
    case 'i':
      return Checked(Vuk_Fprintf(f, " %d ", *static_cast<const int*>(value)));
    case 's':
      return Write_Word(f, static_cast<const char*>(value));
    case 't': {
      char text[kTypedTextSize + 1];
      std::strncpy(text, static_cast<const char*>(value), kTypedTextSize - 1);
      text[kTypedTextSize - 1] = '\0';
      Encode_Text_Field(text);
      return Write_Word(f, text);
    }
  }
  return 1;
}

int Write_Placeholder_Field(char type) {
  FILE* f = g_typdata.write_file;
  if (!f) return 1;
  switch (type) {
    case 'c': return Checked(Vuk_Fprintf(f, " * "));
    case 'd': {
      const double missing = -1.0;
      return Write_Typed_Field(&missing, 'd');
    }
    case 'i': return Checked(Vuk_Fprintf(f, " 0 "));
    case 's':
    case 't': return Checked(Vuk_Fprintf(f, " *** "));
  }
  return 1;
}

int End_Write_Line() {
  FILE* f = g_typdata.write_file;
  if (!f) return 1;
  return Checked(Vuk_Fprintf(f, "\n"));
}

int End_Write_Structure() { return 0; }

int Write_Counted_String(const char* const* text) {
  FILE* f = g_typdata.write_file;
  if (!f) return 1;
  const char* s = text ? *text : nullptr;
  size_t length = s ? std::strlen(s) : 0;
  if (length > INT_MAX) return 1;
  if (Vuk_Fprintf(f, " %d ", static_cast<int>(length)) < 0) return 1;
  if (length > 0 && std::fwrite(s, 1, length, f) != length) return 1;
  return Checked(Vuk_Fprintf(f, "\n"));
}

int Encode_Text_Field(char* text) {
  if (!text) return 0;
  if (text[0] == '\0') {
    text[0] = ' ';
    text[1] = '\0';
  }
  // A control byte would end the word on reading (a tab) or make it
  // unreadable: it is kept as a blank.
  int n = 0;
  for (; text[n]; ++n)
    if (static_cast<unsigned char>(text[n]) <= ' ') text[n] = static_cast<char>(kBlankMark);
  return n;
}

FILE* Get_Write_File() { return g_typdata.write_file; }

// --- Reader -----------------------------------------------------------------

int Begin_Read_Data(FILE* f, double newest) {
  g_typdata.read_file = f;
  g_typdata.level = 0;
  for (std::string& name : g_typdata.names) name.clear();
  g_typdata.failed_record.clear();
  g_typdata.versions[0] = 0.0;
  return Read_Version(newest, true);
}

int Begin_Read_Structure(double newest) {
  ++g_typdata.level;
  if (g_typdata.level >= kMaxReadLevels) return 1;
  return Read_Version(newest, false);
}

void End_Read_Structure() {
  if (g_typdata.level > 0) {
    if (g_typdata.level < kMaxReadLevels) g_typdata.names[g_typdata.level].clear();
    --g_typdata.level;
  }
}

std::string Read_Failure_Record() { return g_typdata.failed_record; }

int Refuse_Read_Value() { return Note_Read_Failure(); }

double Get_Read_Version() { return g_typdata.versions[Current_Level()]; }

void Set_Read_Version(double version) {
  if (g_typdata.level >= 0 && g_typdata.level < kMaxReadLevels)
    g_typdata.versions[g_typdata.level] = version;
}

int Read_Typed_Field(void* target, char type, double since, double def) {
  if (!target || !Is_Type_Code(type)) return 1;
  FILE* f = g_typdata.read_file;
  Skip_Data_Comments(f);
  if (since > Get_Read_Version()) {
    Set_Default(target, type, def);
    return 0;
  }
  if (!f) return 1;
  return Read_Present_Field(f, target, type) ? 0 : Note_Read_Failure();
}

int Skip_Typed_Field(char type, double since) {
  if (!Is_Type_Code(type)) return 1;
  // Large enough and aligned for every field type.
  alignas(double) char scratch[kTypedTextSize] = {};
  return Read_Typed_Field(scratch, type, since, 0.0);
}

int Skip_Current_Field(char type) { return Skip_Typed_Field(type, Get_Read_Version()); }

int Read_Int_Field(double since, double def) {
  int value = 0;
  if (Read_Typed_Field(&value, 'i', since, def) != 0) return 1;
  return value;
}

int Read_Plain_Int_Field() { return Read_Int_Field(Get_Read_Version(), 0.0); }

int Read_Text_Field(char* target, double since, const char* def) {
  if (!target) return 1;
  FILE* f = g_typdata.read_file;
  Skip_Data_Comments(f);
  if (!Present_At_Two_Decimals(Get_Read_Version(), since)) {
    target[0] = '\0';
    if (def) {
      std::strncpy(target, def, kTypedTextSize - 1);
      target[kTypedTextSize - 1] = '\0';
    }
    return 0;
  }
  if (!f) return 1;
  return Read_Text_Word(f, target, true) ? 0 : Note_Read_Failure();
}

int Read_Counted_String(char** text, double since, const char* def) {
  if (!text) return 1;
  Tool_Free(text);
  FILE* f = g_typdata.read_file;
  Skip_Data_Comments(f);
  if (!Present_At_Two_Decimals(Get_Read_Version(), since)) {
    if (def) {
      size_t n = std::strlen(def);
      *text = static_cast<char*>(Tool_Realloc(nullptr, static_cast<long>(n + 1), 0));
      std::memcpy(*text, def, n + 1);
    }
    return 0;
  }
  int length = 0;
  if (!f || !Read_Int(f, &length) || length < 0) return Note_Read_Failure();
  if (length == 0) return 0;
  getc(f);
  // Collected first, so a damaged length cannot claim more memory than the
  // file holds.
  std::string chars;
  char piece[4096];
  while (chars.size() < static_cast<size_t>(length)) {
    size_t want = std::min(sizeof piece, static_cast<size_t>(length) - chars.size());
    size_t got = std::fread(piece, 1, want, f);
    chars.append(piece, got);
    if (got < want) break;
  }
  *text = static_cast<char*>(Tool_Realloc(nullptr, static_cast<long>(chars.size() + 1), 0));
  std::memcpy(*text, chars.c_str(), chars.size() + 1);
  return chars.size() == static_cast<size_t>(length) ? 0 : Note_Read_Failure();
}

void Skip_Data_Comments(FILE* f) {
  if (!f) return;
  int c;
  while ((c = getc(f)) != EOF) {
    if (Is_Word_Space(c)) continue;
    if (c != '#') {
      ungetc(c, f);
      return;
    }
    // The whole comment line goes, however long it is.
    while ((c = getc(f)) != EOF && c != '\n') {
    }
  }
}

int Decode_Text_Field(char* text) {
  if (!text) return 0;
  int n = 0;
  for (; text[n]; ++n)
    if (static_cast<unsigned char>(text[n]) == kBlankMark) text[n] = ' ';
  if (n == 1 && text[0] == ' ') text[0] = '\0';
  return n;
}

FILE* Get_Read_File() { return g_typdata.read_file; }

long Tell_Read_Position() { return g_typdata.read_file ? std::ftell(g_typdata.read_file) : -1; }

int Seek_Read_Position(long offset) {
  return g_typdata.read_file ? std::fseek(g_typdata.read_file, offset, SEEK_SET) : -1;
}
