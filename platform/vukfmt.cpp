#include "platform/vukfmt.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// Numbers formatted that were not finite, since the process started.
long long g_vukfmt_non_finite = 0;

template <typename T>
T Counted(T v) {
  if (!std::isfinite(v)) ++g_vukfmt_non_finite;
  return v;
}

// Widens the exponent of a formatted floating-point number to three digits.
void Widen_Exponent(std::string& s) {
  size_t e = s.find_first_of("eE");
  if (e == std::string::npos || e + 1 >= s.size()) return;
  size_t sign = e + 1;
  if (s[sign] != '+' && s[sign] != '-') return;
  size_t digits = s.size() - (sign + 1);
  for (size_t k = sign + 1; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return;
  if (digits < 3) s.insert(sign + 1, 3 - digits, '0');
}

void Pad(std::string& s, int width, bool left, bool zero) {
  if (width <= 0 || static_cast<int>(s.size()) >= width) return;
  size_t fill = static_cast<size_t>(width) - s.size();
  if (left) {
    s.append(fill, ' ');
  } else if (zero && s.find_first_of("infINF") == std::string::npos) {
    size_t at = (!s.empty() && (s[0] == '+' || s[0] == '-' || s[0] == ' ')) ? 1 : 0;
    s.insert(at, fill, '0');
  } else {
    s.insert(0, fill, ' ');
  }
}

void Format_Into(std::string& out, const char* fmt, va_list ap) {
  const char* p = fmt;
  char spec[64];
  char small[512];
  while (*p) {
    if (*p != '%') {
      const char* q = std::strchr(p, '%');
      size_t len = q ? static_cast<size_t>(q - p) : std::strlen(p);
      out.append(p, len);
      p += len;
      continue;
    }
    const char* start = p++;
    if (*p == '%') {
      out += '%';
      ++p;
      continue;
    }
    // flags
    bool left = false, zero = false, plus = false, space = false, alternate = false;
    while (*p && std::strchr("-+ #0", *p)) {
      if (*p == '-') left = true;
      if (*p == '0') zero = true;
      if (*p == '+') plus = true;
      if (*p == ' ') space = true;
      if (*p == '#') alternate = true;
      ++p;
    }
    int width = -1;
    bool width_star = false;
    if (*p == '*') {
      width_star = true;
      width = va_arg(ap, int);
      if (width < 0) {
        left = true;
        width = -width;
      }
      ++p;
    } else {
      if (*p >= '0' && *p <= '9') width = 0;
      while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
    }
    int prec = -1;
    bool prec_star = false;
    if (*p == '.') {
      ++p;
      prec = 0;
      if (*p == '*') {
        prec_star = true;
        prec = va_arg(ap, int);
        ++p;
      } else {
        while (*p >= '0' && *p <= '9') prec = prec * 10 + (*p++ - '0');
      }
    }
    const char* len_start = p;
    while (*p && std::strchr("hlLqjzt", *p)) ++p;
    std::string length(len_start, p);
    char conv = *p;
    if (!conv) {
      out.append(start);
      return;
    }
    ++p;
    std::string piece;
    // The common codes of the lists' numbers and texts without the C
    // library's cost: the same text, the sign flags and the padding added
    // here. Anything rarer takes the library's way below.
    if (!alternate && (length.empty() || length == "l")) {
      char digits[kVukDoubleRoom + kVukDoublePrecision];
      char* end = nullptr;
      bool text = false;
      switch (conv) {
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G': {
          const double v = Counted(va_arg(ap, double));
          if (prec <= kVukDoublePrecision) {
            end = Vuk_Put_Double(digits, v, conv, prec);
          } else {
            piece.resize(kVukDoubleRoom + static_cast<size_t>(prec));
            piece.resize(static_cast<size_t>(Vuk_Put_Double(piece.data(), v, conv, prec) - piece.data()));
            text = true;
          }
          break;
        }
        case 'd':
        case 'i':
          if (prec < 0)
            end = length.empty() ? std::to_chars(digits, digits + sizeof digits, va_arg(ap, int)).ptr
                                 : std::to_chars(digits, digits + sizeof digits, va_arg(ap, long)).ptr;
          break;
        case 'u':
          if (prec < 0)
            end = length.empty() ? std::to_chars(digits, digits + sizeof digits, va_arg(ap, unsigned)).ptr
                                 : std::to_chars(digits, digits + sizeof digits, va_arg(ap, unsigned long)).ptr;
          break;
        case 's':
          if (length.empty() && !zero) {
            const char* str = va_arg(ap, const char*);
            if (!str) str = "(null)";
            piece.assign(str, prec >= 0 ? strnlen(str, static_cast<size_t>(prec)) : std::strlen(str));
            text = true;
          }
          break;
        default:
          break;
      }
      if (end || text) {
        if (end) piece.assign(digits, end);
        if (conv != 's' && conv != 'u' && piece[0] != '-' && (plus || space)) piece.insert(piece.begin(), plus ? '+' : ' ');
        if (conv == 'e' || conv == 'E' || conv == 'g' || conv == 'G') Widen_Exponent(piece);
        Pad(piece, width, left, zero && conv != 's');
        out += piece;
        continue;
      }
    }
    // The library's way: the conversion rebuilt without '*' so snprintf
    // gets plain numbers.
    std::string s(start, static_cast<size_t>(len_start - start));
    if (width_star || prec_star) {
      std::string flags;
      for (const char* f = start + 1; *f && std::strchr("-+ #0", *f); ++f) flags += *f;
      // A negative width from the arguments left-justifies.
      if (left && flags.find('-') == std::string::npos) flags += '-';
      s = "%" + flags;
      if (width >= 0) s += std::to_string(width);
      if (prec >= 0) s += "." + std::to_string(prec);
    }
    s += length;
    s += conv;
    if (s.size() >= sizeof spec) s.resize(sizeof spec - 1);
    std::memcpy(spec, s.c_str(), s.size() + 1);

    auto emit = [&](auto value) {
      int n = std::snprintf(small, sizeof small, spec, value);
      if (n < 0) return;
      if (static_cast<size_t>(n) < sizeof small) {
        piece.assign(small, static_cast<size_t>(n));
      } else {
        piece.resize(static_cast<size_t>(n) + 1);
        std::snprintf(piece.data(), piece.size(), spec, value);
        piece.resize(static_cast<size_t>(n));
      }
    };
    switch (conv) {
      case 'd':
      case 'i':
        if (length == "ll" || length == "q" || length == "j")
          emit(va_arg(ap, long long));
        else if (length == "l" || length == "z" || length == "t")
          emit(va_arg(ap, long));
        else
          emit(va_arg(ap, int));
        break;
      case 'u':
      case 'o':
      case 'x':
      case 'X':
        if (length == "ll" || length == "q" || length == "j")
          emit(va_arg(ap, unsigned long long));
        else if (length == "l" || length == "z" || length == "t")
          emit(va_arg(ap, unsigned long));
        else
          emit(va_arg(ap, unsigned int));
        break;
      case 'c':
        if (length == "l")
          emit(static_cast<wint_t>(va_arg(ap, wint_t)));
        else
          emit(va_arg(ap, int));
        break;
      case 's': {
        if (length == "l") {
          emit(va_arg(ap, const wchar_t*));
        } else {
          const char* str = va_arg(ap, const char*);
          emit(str ? str : "(null)");
        }
        break;
      }
      case 'p':
        emit(va_arg(ap, void*));
        break;
      case 'e':
      case 'E':
      case 'g':
      case 'G': {
        // Format without width, widen the exponent, then pad.
        std::string nowidth = "%";
        for (const char* f = start + 1; *f && std::strchr("-+ #0", *f); ++f)
          if (*f != '-' && *f != '0') nowidth += *f;
        if (prec >= 0) nowidth += "." + std::to_string(prec);
        nowidth += length;
        nowidth += conv;
        std::memcpy(spec, nowidth.c_str(), nowidth.size() + 1);
        if (length == "L")
          emit(Counted(va_arg(ap, long double)));
        else
          emit(Counted(va_arg(ap, double)));
        Widen_Exponent(piece);
        Pad(piece, width, left, zero);
        break;
      }
      case 'f':
      case 'F':
      case 'a':
      case 'A':
        if (length == "L")
          emit(Counted(va_arg(ap, long double)));
        else
          emit(Counted(va_arg(ap, double)));
        break;
      case 'n':
        // Never written through: a format must not write into memory.
        (void)va_arg(ap, void*);
        break;
      default:
        piece.assign(start, static_cast<size_t>(p - start));
        break;
    }
    out += piece;
  }
}

constexpr uint64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// |v| * 10^p rounded to the nearest whole number, a tie to the even one, as
// the library rounds, from v's exact binary value; for v below 2^33 in size
// and p up to 9 (false for any other).
bool Scaled_Rounded(double v, int p, uint64_t* q) {
  if (p < 0 || p > 9) return false;
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased >= 1023 + 33) return false;  // 2^33 and beyond, inf, nan
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int shift = 1074;  // |v| = mantissa / 2^shift
  if (biased != 0) mantissa |= uint64_t{1} << 52, shift = 1075 - biased;
  // Below 2^83: 2^53 * 10^9.
  const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kPow10[p];
  *q = 0;
  if (shift < 128) {
    *q = static_cast<uint64_t>(scaled >> shift);
    const unsigned __int128 one = 1;
    const unsigned __int128 rest = scaled & ((one << shift) - 1), half = one << (shift - 1);
    if (rest > half || (rest == half && (*q & 1))) ++*q;
  }
  return true;
}

// q / 10^p with p decimals, after a minus sign for a negative v.
char* Put_Scaled(char* out, double v, uint64_t q, int p) {
  if (std::signbit(v)) *out++ = '-';
  out = std::to_chars(out, out + 24, q / kPow10[p]).ptr;
  if (p > 0) {
    *out++ = '.';
    uint64_t fraction = q % kPow10[p];
    for (int k = p - 1; k >= 0; --k, fraction /= 10) out[k] = static_cast<char>('0' + fraction % 10);
    out += p;
  }
  return out;
}

// "%.*f" of v below 2^33 in size with a precision up to 9 (the numbers of
// the lists and drawings) without the library's general conversion. Null
// for any other v.
char* Put_Short_Fixed(char* buf, double v, int p) {
  uint64_t q;
  return Scaled_Rounded(v, p, &q) ? Put_Scaled(buf, v, q, p) : nullptr;
}

// "%.*g" of v from 10^-4 to below 10^precision in size, in the fixed form
// the rule picks for it: precision - 1 - x decimals for v's decimal
// exponent x once rounded, trailing zeros and a bare point dropped. Null
// for any other v (zero, the exponent form, more than 9 decimals).
char* Put_Short_General(char* buf, double v, int precision) {
  // Each power of ten below one is held a little above its value, so that
  // the comparisons with them are exact.
  static constexpr double kTens[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3,
                                     1e4,  1e5,  1e6,  1e7,  1e8, 1e9, 1e10};
  const int p = precision == 0 ? 1 : precision;
  const double a = std::fabs(v);
  if (p > 9 || !(a >= kTens[0]) || !(a < kTens[p + 4])) return nullptr;
  int x = -4;
  while (a >= kTens[x + 5]) ++x;
  int decimals = p - 1 - x;
  uint64_t q;
  if (!Scaled_Rounded(v, decimals, &q)) return nullptr;
  // Rounded up to the next power of ten: its exponent is one more.
  if (q >= kPow10[p]) {
    if (++x >= p || !Scaled_Rounded(v, --decimals, &q)) return nullptr;
  }
  char* end = Put_Scaled(buf, v, q, decimals);
  if (decimals > 0) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  return end;
}

}  // namespace

long long Vuk_Non_Finite_Numbers() { return g_vukfmt_non_finite; }

char* Vuk_Put_Double(char* buf, double v, char conv, int precision) {
  const int p = precision < 0 ? 6 : precision;
  if (conv == 'f' || conv == 'F')
    if (char* end = Put_Short_Fixed(buf, v, p)) return end;
  if (conv == 'g' || conv == 'G')
    if (char* end = Put_Short_General(buf, v, p)) return end;
  const bool upper = conv == 'F' || conv == 'E' || conv == 'G';
  const char lower = upper ? static_cast<char>(conv - 'A' + 'a') : conv;
  const std::chars_format form = lower == 'f'   ? std::chars_format::fixed
                                 : lower == 'e' ? std::chars_format::scientific
                                                : std::chars_format::general;
  char* end = std::to_chars(buf, buf + (lower == 'f' ? kVukDoubleRoom : 32) + p, v, form, p).ptr;
  if (upper)
    for (char* c = buf; c < end; ++c)
      if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  return end;
}

std::string Vuk_Vformat(const char* fmt, va_list ap) {
  std::string out;
  if (fmt) {
    va_list cp;
    va_copy(cp, ap);
    Format_Into(out, fmt, cp);
    va_end(cp);
  }
  return out;
}

std::string Vuk_Format(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string s = Vuk_Vformat(fmt, ap);
  va_end(ap);
  return s;
}

int Vuk_Vsnprintf(char* buf, size_t n, const char* fmt, va_list ap) {
  std::string s = Vuk_Vformat(fmt, ap);
  if (buf && n > 0) {
    size_t k = s.size() < n - 1 ? s.size() : n - 1;
    std::memcpy(buf, s.data(), k);
    buf[k] = '\0';
  }
  return static_cast<int>(s.size());
}

int Vuk_Snprintf(char* buf, size_t n, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = Vuk_Vsnprintf(buf, n, fmt, ap);
  va_end(ap);
  return r;
}

int Vuk_Vfprintf(FILE* f, const char* fmt, va_list ap) {
  std::string s = Vuk_Vformat(fmt, ap);
  if (!f) return -1;
  if (std::fwrite(s.data(), 1, s.size(), f) != s.size()) return -1;
  return static_cast<int>(s.size());
}

int Vuk_Fprintf(FILE* f, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = Vuk_Vfprintf(f, fmt, ap);
  va_end(ap);
  return r;
}

bool Vuk_Is_Negative_Zero(std::string_view printed) {
  const size_t minus = printed.find('-');
  if (minus == std::string_view::npos) return false;
  bool digit = false;
  for (char c : printed.substr(minus + 1)) {
    if (c == 'e' || c == 'E') return false;
    if (c >= '1' && c <= '9') return false;
    digit = digit || c == '0';
  }
  return digit;
}
