#include "itools/olipict.h"

#include <array>
#include <cstdarg>
#include <cstring>
#include <string>

#include "itools/compfile.h"
#include "itools/textfile.h"
#include "platform/canvas.h"
#include "platform/cp850.h"
#include "platform/events.h"
#include "platform/oliview.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

constexpr char kOlipictFormatByte = '\xCE';
constexpr int kOpenQuote = 0xAE;   // «
constexpr int kCloseQuote = 0xAF;  // »
constexpr char kInfoKeyword[] = "OLI_GRAPHIC_Picture_Info";
// Hexadecimal byte pairs per line of an embedded picture.
constexpr int kPairsPerLine = 64;
// Pieces of a shown text file, as the table sheet takes its lines.
constexpr int kPieceMax = 199;
constexpr size_t kStaticBufferSize = 100;
constexpr char kTableHead[] = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
constexpr char kTableEnd[] = "#END_OF_TEXT\n";

struct Picture_State {
  bool layout_set = false;
  int layout[13] = {};
  char format_buffer[kStaticBufferSize] = "";
  void Reset() { *this = Picture_State{}; }
} g_pict;

const int kOlipictRegistered = Register_State_Reset([] { g_pict.Reset(); });

const OLI_GRAPHIC_Picture_Info kDefaultInfo{};

// A new temporary file of the desktop's TEMP directory, open for reading
// and writing, closed and removed with the object whatever path the caller
// takes. It is only ever used through the stream that created it: a name
// reopened in a shared TEMP could meanwhile name another file.
class Temp_File {
 public:
  Temp_File() : stream_(Open_Temp_File("w+b")) {}
  ~Temp_File() {
    if (stream_) Close_Temp_File(stream_);
  }
  Temp_File(const Temp_File&) = delete;
  Temp_File& operator=(const Temp_File&) = delete;
  FILE* Stream() const { return stream_; }
  const char* Name() const { return Temp_File_Name(stream_); }

 private:
  FILE* stream_;
};

// Shows the first table block of the stream; false when it holds none.
bool Show_Table_Stream(FILE* in, const char* title) {
  OLITable* table = in ? readOLITableFromFILE(in) : nullptr;
  if (!table) return false;
  if (!g_pict.layout_set) {
    Oli_Table_Sheet_Layout(NPIXEL_X, NPIXEL_Y, g_pict.layout);
    g_pict.layout_set = true;
  }
  OLITablePropSheet(title, 0, table, g_pict.layout);
  deleteOLITable(table);
  return true;
}

// Writes a one-column table into a new temporary file through fill and
// shows it; false when the temporary file cannot be made or written.
template <typename Fill>
bool Show_As_Table(const char* title, Fill fill) {
  Temp_File temp;
  FILE* out = temp.Stream();
  if (!out) return false;
  bool ok = std::fputs(kTableHead, out) >= 0;
  ok = ok && fill(out);
  ok = ok && std::fputs(kTableEnd, out) >= 0;
  ok = ok && std::fflush(out) == 0;
  if (!ok) return false;
  std::rewind(out);
  return Show_Table_Stream(out, title);
}

// Code page 1252 byte of each code page 850 byte.
std::array<unsigned char, 256> Make_Ansi_Table() {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    const std::string utf8 = Cp850_To_Utf8(std::string_view(&byte, 1));
    char32_t cp = 0;
    const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
    if (utf8.size() == 1) {
      cp = u[0];
    } else if (utf8.size() == 2) {
      cp = ((u[0] & 0x1Fu) << 6) | (u[1] & 0x3Fu);
    } else if (utf8.size() == 3) {
      cp = ((u[0] & 0x0Fu) << 12) | ((u[1] & 0x3Fu) << 6) | (u[2] & 0x3Fu);
    }
    unsigned char out = '?';
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out = static_cast<unsigned char>(cp);
    } else if (cp == 0x0192) {  // ƒ
      out = 0x83;
    } else if (cp == 0x0131) {  // dotless i
      out = 'i';
    } else if (cp == 0x2017) {  // double low line
      out = '_';
    } else if (cp == 0x2500 || cp == 0x2501 || cp == 0x2550) {
      out = '-';
    } else if (cp == 0x2502 || cp == 0x2503 || cp == 0x2551) {
      out = 0xA6;
    } else if (cp >= 0x2500 && cp <= 0x257F) {
      out = '+';
    } else if (cp >= 0x2580 && cp <= 0x259F) {
      out = '_';
    }
    table[static_cast<size_t>(b)] = out;
  }
  return table;
}

}  // namespace

int Oli_Write_Picture(FILE* stream, double x, double y, const char* path,
                      const Oli_Picture_Placement* placement) {
  (void)kOlipictRegistered;
  if (!stream || !path) return -1;
  const Oli_Picture_Placement p = placement ? *placement : Oli_Picture_Placement{};
  const bool embedded = (p.flags & kOliPictureEmbedded) != 0;
  // The picture is opened before anything is written, so that a file that
  // cannot be read leaves no half command in the list.
  FILE* picture = nullptr;
  if (embedded && !(picture = Vuk_Fopen(path, "rb"))) return -1;
  const auto& out = *VUK_STDIO_FCT;
  bool ok = out.Fprintf(stream, "75 %d %.6g %.6g", p.flags, x, y) >= 0;
  if (ok && (p.flags & 0x30)) ok = out.Fprintf(stream, " %d", p.value) >= 0;
  if (ok && (p.flags & 0x1)) ok = out.Fprintf(stream, " %.6g %.6g", p.first[0], p.first[1]) >= 0;
  if (ok && (p.flags & 0xE)) ok = out.Fprintf(stream, " %.6g %.6g", p.second[0], p.second[1]) >= 0;
  ok = ok && out.Fprintf(stream, " ") >= 0;
  std::string name = path;
  if (embedded) {
    size_t dot = name.rfind('.');
    name = dot != std::string::npos && dot >= Vuk_Name_Part(name) ? name.substr(dot) : "";
  }
  ok = ok && Write_Delimited_String(stream, name.c_str(), kOpenQuote, kCloseQuote) == 0;
  ok = ok && out.Fprintf(stream, "\n") >= 0;
  if (!embedded) return ok ? 0 : -1;
  ok = ok && out.Fprintf(stream, "{") >= 0;
  int pairs = 0;
  for (int c; ok && (c = std::fgetc(picture)) != EOF;) {
    ok = out.Fprintf(stream, "%.2x", c) >= 0;
    if (ok && ++pairs % kPairsPerLine == 0) ok = out.Fprintf(stream, "\n") >= 0;
  }
  ok = ok && !std::ferror(picture);
  std::fclose(picture);
  ok = ok && out.Fprintf(stream, "}") >= 0 && out.Fprintf(stream, "\n") >= 0;
  return ok ? 0 : -1;
}

int Write_Picture_Info(FILE* stream, const OLI_GRAPHIC_Picture_Info* info) {
  if (!stream) return 0;
  const OLI_GRAPHIC_Picture_Info& i = info ? *info : kDefaultInfo;
  bool ok = Vuk_Fprintf(stream, "%s\n", kInfoKeyword) >= 0;
  ok = ok && Write_Delimited_String(stream, i.name, kOpenQuote, kCloseQuote) == 0;
  ok = ok && Vuk_Fprintf(stream, "\n") >= 0;
  ok = ok && Vuk_Fprintf(stream, "%d %d\n", i.width, i.height) >= 0;
  ok = ok && Vuk_Fprintf(stream, "%d\n", i.resolution) >= 0;
  ok = ok && Vuk_Fprintf(stream, "%.4f %.4f\n", i.scale[0], i.scale[1]) >= 0;
  return ok ? 1 : 0;
}

int Read_Picture_Info(FILE* stream, OLI_GRAPHIC_Picture_Info* info) {
  if (!info) return 0;
  *info = OLI_GRAPHIC_Picture_Info{};
  if (!stream) return 0;
  char word[64] = "";
  if (std::fscanf(stream, " %63s", word) != 1 || std::strcmp(word, kInfoKeyword) != 0) return 0;
  char name[sizeof info->name];
  // A NUL byte would cut the name where the record goes on.
  const int length = Read_Delimited_String(stream, name, sizeof name, kOpenQuote, kCloseQuote);
  if (length <= 0 || std::strlen(name) != static_cast<size_t>(length)) return 0;
  std::memcpy(info->name, name, sizeof name);
  if (std::fscanf(stream, " %d%d", &info->width, &info->height) != 2) return 0;
  if (std::fscanf(stream, " %d", &info->resolution) != 1) return 0;
  if (std::fscanf(stream, " %lf%lf", &info->scale[0], &info->scale[1]) != 2) return 0;
  return 1;
}

int Get_Picture_Info(const char* picture, OLI_GRAPHIC_Picture_Info* info) {
  if (!info) return 0;
  *info = OLI_GRAPHIC_Picture_Info{};
  if (!picture) return 0;
  // The tool writes into a file that exists already and is ours; its answer
  // is read through the stream that created the file, never by name again.
  Temp_File answer;
  if (!answer.Stream()) return 0;
  const char* exec = VUKGetEnv("EXEC");
  if (!exec) return 0;
  const std::string tool = std::string(exec) + "\\bolmirex.exe";
  const char* argv[] = {tool.c_str(), picture, answer.Name(), nullptr};
  VUKSpawnv(0, tool.c_str(), argv);
  std::rewind(answer.Stream());
  return Read_Picture_Info(answer.Stream(), info);
}

void Oli_Table_Sheet_Layout(int w, int h, int layout[13]) {
  const int words[13] = {768, 20, 20, w - 21, h - 21, (w - 1) / 2, (h - 1) / 2, 0, 0, 1, 0, 0, 0};
  std::memcpy(layout, words, sizeof words);
}

void Oli_Show_Table_File(const char* path, const char* title) {
  FILE* in = path ? Vuk_Fopen(path, "rb") : nullptr;
  const bool shown = Show_Table_Stream(in, title);
  if (in) std::fclose(in);
  if (!shown) PrintMessage("Fehler beim Anzeigen der Tabelle \"%s\"", title ? title : "");
}

void Oli_Show_Text_File(const char* path, const char* title) {
  FILE* source = path ? Vuk_Fopen(path, "rb") : nullptr;
  bool shown = source && Show_As_Table(title, [&](FILE* out) {
    // Pieces as fgets would cut them, but read byte by byte: a NUL byte in
    // the file would otherwise end the piece unseen (shown as a blank).
    std::string piece;
    bool line_open = false;
    for (int c = std::getc(source); c != EOF; c = std::getc(source)) {
      piece += c == '\0' ? ' ' : static_cast<char>(c);
      if (c != '\n' && piece.size() < static_cast<size_t>(kPieceMax)) continue;
      if (std::fputc(' ', out) == EOF || std::fwrite(piece.data(), 1, piece.size(), out) != piece.size())
        return false;
      line_open = c != '\n';
      piece.clear();
    }
    if (!piece.empty()) {
      if (std::fputc(' ', out) == EOF || std::fwrite(piece.data(), 1, piece.size(), out) != piece.size())
        return false;
      line_open = true;
    }
    // A last line without its line feed would swallow the end directive.
    if (line_open && std::fputc('\n', out) == EOF) return false;
    return !std::ferror(source);
  });
  if (source) std::fclose(source);
  if (!shown) PrintMessage("Fehler beim Anzeigen der Datei %s", path ? path : "");
}

void Oli_Show_Text(const char* text, const char* title) {
  bool shown = Show_As_Table(title, [&](FILE* out) {
    if (!text || !*text) return true;
    std::string body = " ";
    for (const char* p = text; *p; ++p) {
      body += *p;
      if (*p == '\n' && p[1]) body += ' ';
    }
    if (body.back() != '\n') body += '\n';
    return std::fwrite(body.data(), 1, body.size(), out) == body.size();
  });
  if (!shown) PrintMessage("Fehler beim Anzeigen des Textes \"%s\"", title ? title : "");
}

const char* Oli_Compare_Text(float a, float b) {
  if (a < b) return "<";
  if (a > b) return ">";
  return "\xF3";
}

const char* Oli_Compare_Text_Ge(float a, float b) {
  if (a > b) return ">";
  if (a < b) return "<";
  return "\xF2";
}

const char* Oli_Format_Static(const char* fmt, ...) {
  char* buffer = g_pict.format_buffer;
  buffer[0] = '\0';
  if (!fmt) return buffer;
  va_list ap;
  va_start(ap, fmt);
  int n = Vuk_Vsnprintf(buffer, kStaticBufferSize, fmt, ap);
  va_end(ap);
  if (n < 0 || static_cast<size_t>(n) >= kStaticBufferSize) buffer[0] = '\0';
  return buffer;
}

char* Oli_Strip_Codes(char* text, int strip, int convert) {
  if (!text) return nullptr;
  if (strip) {
    char* w = text;
    const char* r = text;
    while (*r) {
      if (*r != kOlipictFormatByte) {
        *w++ = *r++;
        continue;
      }
      if (r[1] == '{') {
        r += 2;
        while (*r && *r != '}' && *r != '\n') ++r;
        if (*r == '}') ++r;
      } else {
        r += r[1] ? 2 : 1;
      }
    }
    *w = '\0';
  }
  if (convert) {
    static const std::array<unsigned char, 256> ansi = Make_Ansi_Table();
    for (char* p = text; *p; ++p) *p = static_cast<char>(ansi[static_cast<unsigned char>(*p)]);
  }
  return text;
}

int Ask_On_Key(const char* question, int key) {
  int answer = -1;
  while (hitkey() >= 0) {
    if (getkey() != key) continue;
    Init_Message();
    Fill_Message("%s", question ? question : "");  // the question is text, not a format
    answer = Answer_is_Yes(0) ? 1 : 0;
  }
  return answer;
}
