/*
 * Converts German text between code page 850, the Windows code page and HTML, checks typed file
 * names and tests whether a point hits a line. The byte-for-byte conversions pass a small mapping
 * to Textconv_Map, while the HTML one has its own loop because one byte can become several. They
 * share one character table but have separate static buffers. The line tolerance is kept between
 * calls and restored by a registered reset.
 */
#include "vuklib/textconv.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

// One character in both code pages; entity is its HTML name without the leading ampersand and the
// closing semicolon.
struct Textconv_Char {
  unsigned char ansi, dos;
  const char* entity;
};
constexpr Textconv_Char kTextconvChars[] = {
    {196, 142, "Auml"}, {214, 153, "Ouml"}, {220, 154, "Uuml"}, {223, 225, "szlig"},
    {228, 132, "auml"}, {246, 148, "ouml"}, {252, 129, "uuml"},
};

int g_textconv_tolerance = 3;
// Initialising this constant hands over the reset function; its 3 must match the initial value
// above.
const int kTextconvRegistered = Register_State_Reset([] { g_textconv_tolerance = 3; });

// Copies at most 511 bytes of text into buffer, each mapped.
template <typename Map>
const char* Textconv_Map(char* buffer, const char* text, Map map) {
  int n = 0;
  // The bound keeps the last byte for the terminator, and a null text gives an empty string.
  for (; text && text[n] && n < kTextConvBuffer - 1; ++n)
    buffer[n] = static_cast<char>(map(static_cast<unsigned char>(text[n])));
  buffer[n] = '\0';
  return buffer;
}

}  // namespace

const char* Ansi_To_Dos850(const char* text) {
  static char buffer[kTextConvBuffer];
  return Textconv_Map(buffer, text, [](unsigned char c) {
    for (const Textconv_Char& t : kTextconvChars)
      if (t.ansi == c) return t.dos;
    return c;
  });
}

const char* Dos850_To_Ansi(const char* text) {
  static char buffer[kTextConvBuffer];
  return Textconv_Map(buffer, text, [](unsigned char c) {
    for (const Textconv_Char& t : kTextconvChars)
      if (t.dos == c) return t.ansi;
    return c;
  });
}

const char* Replace_Apostrophes(const char* text) {
  static char buffer[kTextConvBuffer];
  return Textconv_Map(buffer, text, [](unsigned char c) { return c == '\'' ? static_cast<unsigned char>(180) : c; });
}

const char* Dos850_To_Html(const char* text) {
  static char buffer[kTextConvBuffer];
  int n = 0;
  // An entity takes at most 8 characters: past 503 there is still room.
  for (const char* p = text; p && *p && n <= 503; ++p) {
    // The cast below matters where char is signed: a byte such as 225 would compare as a negative
    // number and find no entry.
    const Textconv_Char* hit = nullptr;
    for (const Textconv_Char& t : kTextconvChars)
      if (t.dos == static_cast<unsigned char>(*p)) hit = &t;
    if (!hit) {
      buffer[n++] = *p;
      continue;
    }
    buffer[n++] = '&';
    for (const char* e = hit->entity; *e; ++e) buffer[n++] = *e;
    buffer[n++] = ';';
  }
  buffer[n] = '\0';
  return buffer;
}

int Blanks_To_Question_Marks(char* text) {
  if (!text) return 0;
  std::replace(text, text + std::strlen(text), ' ', '?');
  return static_cast<int>(std::strlen(text));
}

int Question_Marks_To_Blanks(char* text) {
  if (!text) return 0;
  // Question marks that were in the text before the blanks were replaced become blanks too.
  std::replace(text, text + std::strlen(text), '?', ' ');
  return static_cast<int>(std::strlen(text));
}

int Check_File_Name(const char* name, int show_message) {
  (void)kTextconvRegistered;
  if (!name || !name[0]) return 1;
  const char* reason = nullptr;
  // Whole names are compared, so "..." passes.
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
    reason = "Eine Datei darf weder '.' noch '..' heißen!";
  else if (std::strpbrk(name, "\\/:*?\"<>|"))
    reason = "Unzulässige Zeichen (\\/:*?\"<>|) im Dateinamen!";
  if (!reason) return 1;
  if (show_message) {
    Init_Message();
    Fill_Message("%s", reason);
    Draw_Message();
  }
  return 0;
}

void Set_Line_Pick_Tolerance(int pixels) { g_textconv_tolerance = pixels; }

int Get_Line_Pick_Tolerance() { return g_textconv_tolerance; }

int Point_Near_Segment(int x1, int y1, int x2, int y2, int px, int py) {
  // In long long, widening the box cannot overflow for coordinates near the ends of the int range.
  const long long t = g_textconv_tolerance;
  if (px < std::min(x1, x2) - t || px > std::max(x1, x2) + t || py < std::min(y1, y2) - t ||
      py > std::max(y1, y2) + t)
    return 0;
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  const double length = std::hypot(dx, dy);
  if (length == 0.0) return 0;
  // Cross product over length is the distance from the line: for (0,0)-(10,10) and (0,4) it is 40
  // / 14.14 = 2.83, a hit at tolerance 3.
  const double cross = std::fabs(dx * (static_cast<double>(py) - y1) - dy * (static_cast<double>(px) - x1));
  return cross / length <= static_cast<double>(t) ? 1 : 0;
}
