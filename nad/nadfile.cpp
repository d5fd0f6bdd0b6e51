#include "nad/nadfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <utility>

#include "nad/nadactive.h"
#include "itools/textfile.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"

namespace {

constexpr unsigned char kOpenQuote = 0xAE;   // «
constexpr unsigned char kCloseQuote = 0xAF;  // »

// One line of at most size - 1 characters into buf (the rest of a longer
// line is read away); false at the end of the file.
bool Read_Line_Bounded(FILE* f, char* buf, size_t size) {
  int c = std::fgetc(f);
  if (c == EOF) return false;
  size_t n = 0;
  while (c != EOF && c != '\n') {
    if (n + 1 < size) buf[n++] = static_cast<char>(c);
    c = std::fgetc(f);
  }
  buf[n] = '\0';
  return true;
}

bool Nadfile_Starts_With(const char* line, const char* word) {
  return std::strncmp(line, word, std::strlen(word)) == 0;
}

// Reads a «quoted» name of at most 99 characters; false when no « follows
// (that byte is consumed) or no » closes it within that length on the same
// line (a name spanning lines could carry a section keyword line of its
// own).
bool Read_Header_Name(FILE* f, std::string* name) {
  name->clear();
  int c;
  do c = std::fgetc(f);
  while (c == ' ' || c == '\t' || c == '\r' || c == '\n');
  if (c != kOpenQuote) return false;
  while ((c = std::fgetc(f)) != EOF && c != kCloseQuote) {
    if (name->size() >= 99 || c == '\n' || c == '\r') {
      name->clear();
      return false;
    }
    name->push_back(static_cast<char>(c));
  }
  if (c == kCloseQuote) return true;
  name->clear();
  return false;
}

// The header's flag, «name» and variant, each as far as it reads: a field
// that does not read keeps the value given, a name that does not read is
// empty.
void Nadfile_Read_Header(FILE* f, int* flag, std::string* name, int* variant) {
  int value = 0;
  if (std::fscanf(f, "%d", &value) == 1) *flag = value;
  Read_Header_Name(f, name);
  if (std::fscanf(f, "%d", &value) == 1) *variant = value;
}

std::string User_File(const char* zavi, int n) { return Vuk_Format("%s\\NADS\\%d.NAD", zavi, n); }

constexpr const char* kAtLine = ", Zeile ";

// After a section's reader: 0 when only blanks follow up to the next
// section's keyword line (or the end), else the line (from 1) of the first
// thing the reader left, a field that did not read as its number.
int Line_Left_Unread(FILE* f) {
  const long at = std::ftell(f);
  if (at < 0) return 0;
  bool line_start = at == 0;
  if (at > 0 && std::fseek(f, at - 1, SEEK_SET) == 0) line_start = std::fgetc(f) == '\n';
  long where = -1;
  for (long pos = at;; ++pos) {
    const int c = std::fgetc(f);
    if (c == EOF || (line_start && c == '#')) break;
    line_start = c == '\n';
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
      where = pos;
      break;
    }
  }
  std::clearerr(f);
  if (where < 0) return 0;
  std::rewind(f);
  int line = 1;
  for (long pos = 0; pos < where; ++pos)
    if (std::fgetc(f) == '\n') ++line;
  return line;
}

}  // namespace

void Init_NAD_Record_Sets(NadRecord* r) {
  if (!r) return;
  Init_EC0_Params(&r->ec0);
  Init_EC2_Params(&r->ec2);
  Init_EC3_Params(&r->ec3);
  Init_EC5_Params(&r->ec5);
  Init_EC6_Params(&r->ec6);
  Init_EC9_Params(&r->ec9);
}

int Write_NAD_File(FILE* f, const NadRecord* r) {
  if (!f || !r) return -1;
  // The header is one line: a line break in the name would make the file
  // unreadable.
  char name[sizeof r->name];
  std::snprintf(name, sizeof name, "%s", r->name);
  for (char& c : name)
    if (c == '\n' || c == '\r') c = ' ';
  std::fprintf(f, "NAD/Version 1\n\n");
  std::fprintf(f, " %d «%s» %d\n", r->flag, name, r->variant);
  std::fprintf(f, "\n\n#EC0\n");
  Write_EC0_Params(f, &r->ec0);
  std::fprintf(f, "\n\n#EC2\n");
  Write_EC2_Params(f, &r->ec2);
  std::fprintf(f, "\n\n#EC3\n");
  Write_EC3_Params(f, &r->ec3);
  std::fprintf(f, "\n\n#EC5\n");
  Write_EC5_Params(f, &r->ec5);
  std::fprintf(f, "\n\n#EC6\n");
  Write_EC6_Params(f, &r->ec6);
  std::fprintf(f, "\n\n#EC9\n");
  return Write_EC9_Params(f, &r->ec9);
}

int Read_NAD_File(FILE* f, NadRecord* r, std::string* error) {
  if (error) error->clear();
  if (!f || !r) return 0;
  std::rewind(f);
  int version = 0;
  if (std::fscanf(f, "NAD/Version %d", &version) != 1) return 0;
  int flag = r->flag, variant = r->variant;
  std::string name;
  Nadfile_Read_Header(f, &flag, &name, &variant);
  // Read into copies: a section that does not read must not leave half its
  // values in the record (a damaged factor designs unsafely).
  EC0_Params ec0 = r->ec0;
  EC2_Params ec2 = r->ec2;
  EC3_Params ec3 = r->ec3;
  EC5_Params ec5 = r->ec5;
  EC6_Params ec6 = r->ec6;
  EC9_Params ec9 = r->ec9;
  const std::pair<const char*, std::function<void()>> sections[] = {
      {"#EC0", [&] { Read_EC0_Params(f, &ec0, 1); }}, {"#EC2", [&] { Read_EC2_Params(f, &ec2); }},
      {"#EC3", [&] { Read_EC3_Params(f, &ec3, 1); }}, {"#EC5", [&] { Read_EC5_Params(f, &ec5, 1); }},
      {"#EC6", [&] { Read_EC6_Params(f, &ec6); }},    {"#EC9", [&] { Read_EC9_Params(f, &ec9); }}};
  // A section the file lacks leaves its set as it was.
  for (const auto& [section, reader] : sections) {
    if (!Seek_Keyword_Value(section, f, nullptr)) continue;
    reader();
    if (const int line = Line_Left_Unread(f)) {
      if (error) *error = Vuk_Format("%s%s%d", section, kAtLine, line);
      return 0;
    }
  }
  r->flag = flag;
  std::snprintf(r->name, sizeof r->name, "%s", name.substr(0, kNadNameMax).c_str());
  r->variant = variant;
  r->ec0 = ec0;
  r->ec2 = ec2;
  r->ec3 = ec3;
  r->ec5 = ec5;
  r->ec6 = ec6;
  r->ec9 = ec9;
  return 1;
}

int Load_NAD(int n, const char* base, NadRecord* r, std::string* why) {
  auto fail = [why](std::string text) {
    if (why) *why = std::move(text);
    return 0;
  };
  if (!r) return fail("kein Datensatz");
  std::string name;
  if (n != 0) {
    const char* zavi = VUKGetEnv("ZAVI");
    if (!zavi) return fail("ZAVI ist nicht gesetzt");
    name = User_File(zavi, n);
  } else {
    const char* data = VUKGetEnv("DATA");
    if (!data) return fail("DATA ist nicht gesetzt");
    name = Vuk_Format("%s\\NAD\\%s.NAD", data, base ? base : "");
  }
  // A FIFO or a device in its place would block the start.
  FILE* f = Vuk_Open_Regular(name.c_str(), "r");
  if (!f) {
    if (errno == ENOENT) return fail(Vuk_Format("%s fehlt", name.c_str()));
    return fail(Vuk_Format("%s ist nicht lesbar: %s", name.c_str(), Vuk_Error_Text(errno).c_str()));
  }
  std::string error;
  if (!Read_NAD_File(f, r, &error)) {
    std::fclose(f);
    if (!error.empty()) return fail(Vuk_Format("Lesefehler in %s, Abschnitt %s", name.c_str(), error.c_str()));
    return fail(Vuk_Format("%s ist keine lesbare NAD-Datei", name.c_str()));
  }
  r->user = n > 0 ? 1 : 0;
  Load_NAD_EC1_Tables(n, r->name, &r->ec1);
  Apply_EC1_Variant(&r->ec1, r->variant);
  Set_EC2_Params_Variant(&r->ec2, r->variant);
  Set_EC3_Params_Variant(&r->ec3, r->variant);
  Set_EC5_Params_Variant(&r->ec5, r->variant);
  Set_EC6_Params_Variant(&r->ec6, r->variant);
  Set_EC9_Params_Variant(&r->ec9, r->variant);
  std::fclose(f);
  return 1;
}

bool Replace_NAD_Text_File(const char* path, const std::function<bool(FILE*)>& write) {
  const std::string target = path ? path : "";
  if (target.empty()) return false;
  const size_t name_at = Vuk_Name_Part(target);
  const std::string dir = name_at > 0 ? target.substr(0, name_at - 1) : ".";
  char temp[4096];
  FILE* f = Vuk_Open_Temp_File(dir.empty() ? "/" : dir.c_str(), ".nad", "w", temp, sizeof temp);
  if (!f) return false;
  bool ok = write(f);
  ok = std::fflush(f) == 0 && !std::ferror(f) && ok;
  ok = std::fclose(f) == 0 && ok;
  ok = ok && std::rename(Vuk_Find_Path(temp).c_str(), Vuk_Find_Path(target).c_str()) == 0;
  if (!ok) Vuk_Remove(temp);
  return ok;
}

int Save_User_NAD(int n, const NadRecord* record) {
  const char* zavi = VUKGetEnv("ZAVI");
  if (!zavi) return 0;
  const std::string name = User_File(zavi, n);
  if (!record) return Vuk_Remove(name.c_str());
  Replace_NAD_Text_File(name.c_str(), [record](FILE* f) { return Write_NAD_File(f, record) >= 0; });
  return 0;
}

int Write_Active_NAD_File(const char* prefix) {
  const NadRecord* active = Get_NAD_Record();
  const std::string name = Vuk_Format("%s_EC2.NAD", prefix ? prefix : "");
  Replace_NAD_Text_File(name.c_str(), [active](FILE* f) { return Write_NAD_File(f, active) >= 0; });
  return 0;
}

void Safeguard_Proper_Version() {
  const char* zavi_env = VUKGetEnv("ZAVI");
  if (!zavi_env) {
    std::printf("Safeguard_Proper_Version: ERROR %d\n", 1);
    return;
  }
  const std::string zavi = zavi_env;
  const std::string folder = zavi + "\\NADS";
  if (Vuk_File_Exists(folder.c_str())) return;
  std::error_code error;
  std::filesystem::create_directory(Vuk_Find_Path(folder), error);
  if (error) {
    std::printf("Safeguard_Proper_Version: ERROR %d\n", 2);
    return;
  }
  if (!Vuk_File_Exists(folder.c_str())) {
    std::printf("Safeguard_Proper_Version: ERROR %d\n", 3);
    return;
  }
  const std::string old_name = zavi + "\\NADs-EC2.DEF";
  FILE* old = Vuk_Fopen(old_name.c_str(), "r");
  if (!old) return;
  int n = 1;
  char line[300];
  while (Read_Line_Bounded(old, line, sizeof line)) {
    if (!Nadfile_Starts_With(line, "#NAD")) continue;
    NadRecord scratch;
    Init_NAD_Record_Sets(&scratch);
    int flag = 0;
    char name[100] = {};
    if (std::fscanf(old, " %d", &flag) != 1) flag = 0;
    Read_Quoted_Name(old, name);
    Read_EC2_Params(old, &scratch.ec2);
    Read_EC3_Params(old, &scratch.ec3, 0);
    Read_EC5_Params(old, &scratch.ec5, 0);
    Read_EC0_Params(old, &scratch.ec0, 0);
    scratch.flag = flag;
    scratch.variant = 0;
    std::snprintf(scratch.name, sizeof scratch.name, "%.*s", kNadNameMax, name);
    const std::string file = User_File(zavi.c_str(), n);
    Replace_NAD_Text_File(file.c_str(), [&scratch](FILE* f) { return Write_NAD_File(f, &scratch) >= 0; });
    ++n;
  }
  std::fclose(old);
}

int Seek_NAD_Header(FILE* f, const char* header, const char* stop, int* value) {
  if (!f || !header) return 0;
  const long start = std::ftell(f);
  char line[300];
  int result = 0;
  while (Read_Line_Bounded(f, line, sizeof line)) {
    if (Nadfile_Starts_With(line, header)) {
      if (value) std::sscanf(line + std::strlen(header), "%d", value);
      return 1;
    }
    if (stop && Nadfile_Starts_With(line, stop)) {
      result = 2;
      break;
    }
  }
  std::clearerr(f);
  std::fseek(f, start, SEEK_SET);
  return result;
}
