/*
 * Writes layout directives as text into an output list, and measures and formats the texts that go
 * with them. Each directive call returns 0 at once for a null stream; otherwise it hands one
 * format string to Vuk_Fprintf, and Result reduces the outcome to 0 or -1. No layout state is kept
 * here, so a position or margin must be stored in the stream before the call that takes it back.
 * The number helpers work on their arguments alone, except that formatNumber without a buffer
 * writes into g_number_text, which makes that result short-lived.
 */
#include "platform/olilayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/vukfmt.h"

namespace {

constexpr unsigned char kOlilayoutFormatByte = 0xCE;

// Text of a formatNumber call that passes no buffer; reused by the next one.
char g_number_text[128];

int Result(int written) { return written < 0 ? -1 : 0; }

// One line of bookmark text: line ends become blanks.
std::string One_Line(const char* text) {
  std::string s = text;
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

}  // namespace

int OLI_setFlags(FILE* file, int flags) {
  if (!file) return 0;
  return Result(Vuk_Fprintf(file, "#SETFLAGS\n %d\n\n", flags));
}

int OLI_setLayout(FILE* file, int layout) {
  if (!file) return 0;
  return Result(Vuk_Fprintf(file, "#SETLAYOUT\n %d\n\n", layout));
}

int OLI_setYPositionCM(FILE* file, int mode, float cm) {
  if (!file) return 0;
  return Result(Vuk_Fprintf(file, "#SETYPOS\n%d %g\n", mode, static_cast<double>(cm)));
}

int OLI_setMarginsCM(FILE* file, int mode, float left_cm, float right_cm) {
  if (!file) return 0;
  return Result(Vuk_Fprintf(file, "#SETMARGINS\n%d %f %f\n", mode, static_cast<double>(left_cm),
                            static_cast<double>(right_cm)));
}

int OLI_setMarginsChar(FILE* file, int mode, float left_cm, int left_chars, float right_cm,
                       int right_chars) {
  if (!file) return 0;
  return Result(Vuk_Fprintf(file, "#SETMARGINSCHAR\n%d %g %d %g %d\n", mode,
                            static_cast<double>(left_cm), left_chars,
                            static_cast<double>(right_cm), right_chars));
}

int OLI_resetMaxMargin(FILE* file) {
  if (!file) return 0;
  return Result(Vuk_Fprintf(file, "#RESETMAXMARGIN\n"));
}

int OLI_reserveSpaceCM(FILE* file, float cm) {
  if (!file) return 0;
  return Result(Vuk_Fprintf(file, "#RESERVESPACE\n%g\n", static_cast<double>(cm)));
}

int OLI_setBookmark(FILE* file, int code, const char* text) {
  if (!file) return 0;
  // Null leaves the code alone on its line; an empty text still writes the blank after the code.
  if (!text) return Result(Vuk_Fprintf(file, "#SETBOOKMARK\n%d\n", code));
  return Result(Vuk_Fprintf(file, "#SETBOOKMARK\n%d %s\n", code, One_Line(text).c_str()));
}

int OLI_storeYPosition(FILE* file, int slot) {
  if (!file) return 0;
  return Result(Vuk_Fprintf(file, "#STOREYPOS\n%d\n", slot));
}

int OLI_restoreYPosition(FILE* file, int slot) {
  if (!file) return 0;
  return Result(Vuk_Fprintf(file, "#RESTOREYPOS\n%d\n", slot));
}

int OLI_pushMargins(FILE* file) {
  if (!file) return 0;
  return Result(Vuk_Fprintf(file, "#PUSHMARGINS\n"));
}

int OLI_popMargins(FILE* file, int flags) {
  if (!file) return 0;
  return Result(Vuk_Fprintf(file, "#POPMARGINS\n%d\n", flags));
}

int MT_String_Length(const char* text) {
  if (!text) return 0;
  int n = 0;
  // Plain char may be signed, and 0xCE read as -50 would then never equal the format byte.
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    if (*p == kOlilayoutFormatByte) {
      ++p;
      if (*p == '{') {
        while (*p && *p != '}') ++p;
        // An unclosed group stops at the terminator, which must not be stepped over or the outer
        // loop would read past the text.
        if (*p) ++p;
      } else if (*p) {
        ++p;
      }
      continue;
    }
    if (*p != '\n' && *p != '\r') ++n;
    ++p;
  }
  return n;
}

char* formatNumber(double value, int flags, int width, int /*fourth*/, int decimals, char* buffer) {
  bool running = (flags & 0x100) != 0;
  // Bytes the text may fill, its end included.
  int room = running ? width : width + 1;
  if (!buffer) {
    buffer = g_number_text;
    int own = static_cast<int>(sizeof g_number_text);
    if (room > own) room = own;
    if (room < 1) room = 1;
  }
  if (room < 1) return nullptr;
  // printf takes a negative precision as none given and would print six decimals.
  if (decimals < 0) decimals = 0;
  if (decimals > 20) decimals = 20;
  // The running words 306, 818 and 882 also contain bit 0x010, so without the first test their
  // texts would lose the decimals.
  if (!running && (flags & 0x010)) decimals = 0;
  size_t limit = static_cast<size_t>(room - 1);
  std::string s = Vuk_Format("%.*f", decimals, value);
  // Done before the length check: "-0.00" fits a field of 4 once its sign is gone.
  if (s[0] == '-' && Vuk_Is_Negative_Zero(s)) s.erase(0, 1);
  if (s.size() > limit) s.assign(limit, '*');
  if (!running && s.size() < limit) s.insert(0, limit - s.size(), ' ');
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return buffer;
}

char* numberFormat(double lo, double hi, int /*flags*/, int width, int digits, int digits2, char* out) {
  if (!out) return out;
  digits = std::max(digits, 1);
  digits2 = std::max(digits2, 1);
  const double m = std::max(std::fabs(lo), std::fabs(hi));
  // Zero must not reach log10: the result is minus infinity, which has no int value.
  const int decade = std::isfinite(m) && m > 0 ? static_cast<int>(std::floor(std::log10(m))) : 0;
  // For 0.00123 the decade is -3, so three digits need 3 - 1 + 3 = 5 decimals.
  const int decimals = std::max(digits - 1 - decade, 0);
  // Sign column, the integer digits, the point and the decimals.
  const int fixed_width = 1 + std::max(decade + 1, 1) + (decimals > 0 ? 1 + decimals : 0);
  const bool fixed = std::isfinite(m) && decimals <= 9 && (width <= 0 || fixed_width <= width);
  char w[16] = "";
  if (width > 0) std::snprintf(w, sizeof w, "%d", width);
  if (fixed)
    std::snprintf(out, 30, "%% %s.%df", w, decimals);
  else
    std::snprintf(out, 30, "%% %s.%dE", w, digits2 - 1);
  return out;
}

double calcNumberStep(double lo, double hi, int n) {
  // A negated test, so that a NaN on either side also ends here.
  if (!(hi > lo)) return 0;
  double raw = (hi - lo) / (n < 1 ? 1 : n);
  if (!std::isfinite(raw) || raw <= 0) return 0;
  // For 0.0213 the decade is 0.01; 0.01 and 0.02 are too small, so 0.025 is returned.
  double decade = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    // A little room for the rounding of log10 and pow.
    if (m * decade >= raw * (1 - 1e-12)) return m * decade;
  }
  return 10 * decade;
}
