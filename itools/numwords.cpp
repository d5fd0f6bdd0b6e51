/*
 * Turns numbers into German words, builds "a, b und c" lists, reads and compares version texts,
 * changes the lightness of colours and prints timings to the console. The number words are built
 * in layers: each range function splits off its leading group, lets a smaller range function word
 * it and joins the parts in a buffer of its own. All results and switches live in one state
 * object, so a returned pointer shows the text only until the same buffer is written again,
 * possibly by a larger range function. List texts are built by clearing, adding entries and adding
 * the last one.
 */
#include "itools/numwords.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/canvas.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

// Longest full word (4 294 967 295) is about 120 characters.
constexpr size_t kWordSize = 256;

// Index 1 is "eins"; "ein" stands in for it where the word continues.
constexpr const char* kBelow20[20] = {
    nullptr,    "eins",     "zwei",      "drei",     "vier",      "fünf",     "sechs",
    "sieben",   "acht",     "neun",      "zehn",     "elf",       "zwölf",    "dreizehn",
    "vierzehn", "fünfzehn", "sechszehn", "siebzehn", "achtzehn",  "neunzehn",
};
// Indexed by the tens digit. Entries 0 and 1 are null and must not be reached; Tens_Word checks
// the range first.
constexpr const char* kTens[10] = {
    nullptr, nullptr, "zwanzig", "dreissig", "vierzig", "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig",
};
constexpr const char* kCountWords[10] = {
    "keiner", "einer", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun",
};
// Stands in for the word when a number is outside the range of the function called.
constexpr const char* kError = "-Fehler-";

// One buffer for each number function, because they call one another: a shared buffer would be
// overwritten by the inner call while the outer one is still joining its parts.
struct NumWordsState {
  char count_word[kWordSize] = {};
  char below_20[kWordSize] = {};
  char tens[kWordSize] = {};
  char below_100[kWordSize] = {};
  char below_2000[kWordSize] = {};
  char below_million[kWordSize] = {};
  char below_milliard[kWordSize] = {};
  char full[kWordSize] = {};
  char in_words[kWordSize] = {};

  char list_text[kListTextMax + 1] = {};
  // Counts entries added, including empty ones and those that no longer fitted, so it can't be
  // derived from the text.
  int list_count = 0;

  bool timing_on = false;
  bool start_clocks_cleared = false;
  bool console_on = true;
  int64_t start_clock[kTimingClocks] = {};
  int64_t stop_clock[kTimingClocks] = {};

  // Assigning a fresh object brings back the initial values above, so a new field with an
  // initialiser is covered without a change here.
  void Reset() { *this = NumWordsState{}; }
};

NumWordsState g_state;
// Runs during static initialisation. It stands after g_state, so the object exists before its
// reset is registered.
const int kNumwordsRegistered = Register_State_Reset([] { g_state.Reset(); });

// Fixed buffers take what fits and stay terminated.
template <size_t N>
void Set_Text(char (&buf)[N], const char* text) {
  std::snprintf(buf, N, "%s", text);
}

template <size_t N>
void Append_Text(char (&buf)[N], const char* text) {
  size_t used = std::strlen(buf);
  // Without room for at least one more character the buffer stays as it is. This also keeps N -
  // used from reaching zero.
  if (used + 1 < N) std::snprintf(buf + used, N - used, "%s", text);
}

// What sscanf "%d%c%d%c%4s" reads, without its undefined behaviour for numbers
// out of range (they are clamped here): stops at the first field that fails.
void Scan_Version(const char* p, int* first, int* second, char (&tail)[kVersionTextSize]) {
  int* numbers[2] = {first, second};
  for (int* number : numbers) {
    char* end = nullptr;
    long value = std::strtol(p, &end, 10);
    // No number here: this output and the later ones keep the values the caller put in, which
    // serve as its defaults.
    if (end == p) return;
    *number = static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
    p = end;
    if (*p == '\0') return;
    ++p;  // the separator, any character
  }
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  size_t k = 0;
  while (k + 1 < sizeof tail && p[k] != '\0' && !std::isspace(static_cast<unsigned char>(p[k]))) ++k;
  if (k == 0) return;
  // The loop above stops one short of the buffer size, so the terminator always has room.
  std::memcpy(tail, p, k);
  tail[k] = '\0';
}

}  // namespace

// Gives words for 0 to 9 and digits for everything else, so 3 becomes "drei", 12 becomes "12" and
// -1 becomes "-1".
const char* Number_To_Word(int n) {
  (void)kNumwordsRegistered;
  if (n >= 0 && n <= 9) {
    Set_Text(g_state.count_word, kCountWords[n]);
  } else {
    std::snprintf(g_state.count_word, sizeof g_state.count_word, "%d", n);
  }
  return g_state.count_word;
}

// The flag matters only for 1: set, it gives "eins" for the end of a word, otherwise "ein" for a
// place where more follows. 0 gives the error text, as its table entry is null.
const char* Number_Word_Below_20(unsigned n, int flag) {
  if (n == 1) {
    Set_Text(g_state.below_20, flag ? "eins" : "ein");
  } else if (n >= 2 && n <= 19) {
    Set_Text(g_state.below_20, kBelow20[n]);
  } else {
    Set_Text(g_state.below_20, kError);
  }
  return g_state.below_20;
}

// Takes the whole number and ignores its units: 47 / 10 is 4, which gives "vierzig".
const char* Tens_Word(unsigned n) {
  Set_Text(g_state.tens, n >= 20 && n <= 99 ? kTens[n / 10] : kError);
  return g_state.tens;
}

const char* Number_Word_Below_100(unsigned n, int flag) {
  if (n == 0 || n >= 100) {
    Set_Text(g_state.below_100, kError);
  } else if (n < 20) {
    Set_Text(g_state.below_100, Number_Word_Below_20(n, flag));
  } else if (n % 10 == 0) {
    Set_Text(g_state.below_100, Tens_Word(n));
  } else {
    // German puts the units first: 47 becomes "sieben", "und", "vierzig". The units are never last
    // here, so 1 needs the short form, as in "einundzwanzig", whatever the flag says.
    Set_Text(g_state.below_100, Number_Word_Below_20(n % 10, 0));
    Append_Text(g_state.below_100, "und");
    Append_Text(g_state.below_100, Tens_Word(n));
  }
  return g_state.below_100;
}

// Counts in hundreds up to nineteen, so 1100 gives "elfhundert". Number_Word_Below_Million splits
// off the thousands first and gives "eintausendeinhundert" for the same number.
const char* Number_Word_Below_2000(unsigned n, int flag) {
  if (n < 100) {
    Set_Text(g_state.below_2000, Number_Word_Below_100(n, flag));
  } else if (n >= 2000) {
    Set_Text(g_state.below_2000, kError);
  } else {
    Set_Text(g_state.below_2000, Number_Word_Below_20(n / 100, 0));
    Append_Text(g_state.below_2000, "hundert");
    // A zero remainder must be skipped, since Number_Word_Below_100 answers 0 with the error text.
    // The flag is passed on because the remainder ends the word: 101 gives "einhunderteins" with
    // it and "einhundertein" without.
    if (n % 100 != 0) Append_Text(g_state.below_2000, Number_Word_Below_100(n % 100, flag));
  }
  return g_state.below_2000;
}

// Returns an empty text for 0, which lets the callers append the result without a check of their
// own.
const char* Number_Word_Below_Million(unsigned n) {
  g_state.below_million[0] = '\0';
  if (n >= 1000000) {
    Set_Text(g_state.below_million, kError);
    return g_state.below_million;
  }
  if (n >= 1000) {
    // Flag 0, because "tausend" follows: 21000 gives "einundzwanzigtausend". The remainder below
    // ends the word and gets flag 1.
    Append_Text(g_state.below_million, Number_Word_Below_2000(n / 1000, 0));
    Append_Text(g_state.below_million, "tausend");
  }
  if (n % 1000 != 0) Append_Text(g_state.below_million, Number_Word_Below_2000(n % 1000, 1));
  return g_state.below_million;
}

const char* Number_Word_Below_Milliard(unsigned n) {
  g_state.below_milliard[0] = '\0';
  if (n >= 1000000000) {
    Set_Text(g_state.below_milliard, kError);
    return g_state.below_milliard;
  }
  unsigned millions = n / 1000000;
  // One million needs its own text: the range functions would give "ein", and the plural ending
  // would be wrong.
  if (millions == 1) {
    Append_Text(g_state.below_milliard, "einemillion");
  } else if (millions > 1) {
    // The words are copied before Number_Word_Below_Million runs, which writes to the same inner
    // buffers again. For 2000000 the result is "zweimillionen".
    Append_Text(g_state.below_milliard, Number_Word_Below_2000(millions, 0));
    Append_Text(g_state.below_milliard, "millionen");
  }
  Append_Text(g_state.below_milliard, Number_Word_Below_Million(n % 1000000));
  return g_state.below_milliard;
}

// Covers the whole range of a 32-bit unsigned, where the leading group is at most 4. 0 gives an
// empty text.
const char* Number_Word_Full(unsigned n) {
  g_state.full[0] = '\0';
  unsigned milliards = n / 1000000000;
  if (milliards == 1) {
    Append_Text(g_state.full, "einemilliarde");
  } else if (milliards > 1) {
    Append_Text(g_state.full, Number_Word_Below_2000(milliards, 0));
    Append_Text(g_state.full, "milliarden");
  }
  Append_Text(g_state.full, Number_Word_Below_Milliard(n % 1000000000));
  return g_state.full;
}

const char* Number_In_Words(unsigned n) {
  // The range functions leave 0 empty, so it gets its word here.
  if (n == 0) {
    Set_Text(g_state.in_words, "Null");
  } else {
    // For 1234567 the parts are "einemillion", "zweihundertvierunddreissigtausend" and
    // "fünfhundertsiebenundsechzig", joined without spaces before the first letter is raised.
    Set_Text(g_state.in_words, Number_Word_Full(n));
    // Every word starts with an ASCII letter.
    char& first = g_state.in_words[0];
    if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 'a' + 'A');
  }
  return g_state.in_words;
}

// Has to come before each new list: the count decides whether the last entry gets an "und", and
// the adding functions do not reset it.
void List_Text_Clear() {
  g_state.list_text[0] = '\0';
  g_state.list_count = 0;
}

// Each entry leaves a ", " behind it, which the next entry continues from and List_Text_Add_Last
// takes off. A null text counts as an empty entry.
void List_Text_Add(const char* text) {
  Append_Text(g_state.list_text, text ? text : "");
  Append_Text(g_state.list_text, ", ");
  ++g_state.list_count;
}

void List_Text_Add_Number(int n) {
  // Enough for the longest 32-bit value, "-2147483648", with its 11 characters and the terminator.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", n);
  List_Text_Add(digits);
}

// Ends the list: "1, 2, " loses its last comma and becomes "1, 2 und 3". As the first entry it
// stands alone, without "und".
void List_Text_Add_Last(const char* text) {
  if (g_state.list_count > 0) {
    size_t len = std::strlen(g_state.list_text);
    // A text cut at the limit may have lost its ", ".
    if (len >= 2 && std::strcmp(g_state.list_text + len - 2, ", ") == 0) g_state.list_text[len - 2] = '\0';
    Append_Text(g_state.list_text, " und ");
  }
  Append_Text(g_state.list_text, text ? text : "");
  ++g_state.list_count;
}

void List_Text_Add_Last_Number(int n) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", n);
  List_Text_Add_Last(digits);
}

const char* List_Text() { return g_state.list_text; }

const char* Number_List_Text(int n, const int* values) {
  List_Text_Clear();
  // Without values the list stays empty, and values[n - 1] below is not read.
  if (n <= 0 || !values) return g_state.list_text;
  for (int i = 0; i + 1 < n; ++i) List_Text_Add_Number(values[i]);
  List_Text_Add_Last_Number(values[n - 1]);
  return g_state.list_text;
}

void Parse_Version_Date(const char* text, int* first, int* second, char* short_text) {
  int a = 0;
  int b = 0;
  char tail[kVersionTextSize] = "???";
  size_t len = text ? std::strlen(text) : 0;
  if (len >= 3) {
    size_t start = 0;
    // Starts at the last character but one, so a space at the very end does not count as the
    // separator. The minimum length of 3 keeps len - 2 at 1 or more, and the loop ends before the
    // unsigned index could wrap.
    for (size_t i = len - 2; i >= 1; --i) {
      if (text[i] == ' ') {
        start = i + 1;
        break;
      }
    }
    Scan_Version(text + start, &a, &b, tail);
  }
  if (first) *first = a;
  if (second) *second = b;
  if (short_text) std::memcpy(short_text, tail, sizeof tail);
}

// The second number weighs most, then the first, then the short text: "12/2020" comes before
// "1/2021" because 2020 is below 2021. Only the sign of the result has a meaning, as strcmp may
// return other values than 1 and -1. Two texts that can't be read compare equal.
int Compare_Version_Dates(const char* a, const char* b) {
  int first_a = 0, second_a = 0, first_b = 0, second_b = 0;
  char text_a[kVersionTextSize];
  char text_b[kVersionTextSize];
  Parse_Version_Date(a, &first_a, &second_a, text_a);
  Parse_Version_Date(b, &first_b, &second_b, text_b);
  if (second_a != second_b) return second_a > second_b ? 1 : -1;
  if (first_a != first_b) return first_a > first_b ? 1 : -1;
  return std::strcmp(text_a, text_b);
}

// Converts to hue, saturation and lightness, scales the lightness by percent and converts back.
// Pure red (255, 0, 0) with -50 goes from lightness 0.5 to 0.25 and gives (128, 0, 0); with +50 it
// goes to 0.75 and gives (255, 128, 128).
void Change_RGB_Lightness(int* red, int* green, int* blue, double percent) {
  double r = *red / 255.0;
  double g = *green / 255.0;
  double b = *blue / 255.0;
  double max = std::fmax(r, std::fmax(g, b));
  double min = std::fmin(r, std::fmin(g, b));
  double l = (max + min) / 2.0;
  double h = 0.0;
  double s = 0.0;
  double delta = max - min;
  // Greys and black skip this block, which would divide by a zero delta. Their hue and saturation
  // stay 0, so all three parts come out equal.
  if (l > 0.0 && delta != 0.0) {
    s = l <= 0.5 ? delta / (max + min) : delta / (2.0 - max - min);
    // The largest part picks the third of the colour circle and the smallest the half of it,
    // giving a hue from 0 to 6. The exact comparisons hold because max and min are copies of one
    // of the parts.
    if (r == max) {
      h = g == min ? 5.0 + (max - b) / delta : 1.0 - (max - g) / delta;
    } else if (g == max) {
      h = b == min ? 1.0 + (max - r) / delta : 3.0 - (max - b) / delta;
    } else {
      h = r == min ? 3.0 + (max - g) / delta : 5.0 - (max - r) / delta;
    }
    h /= 6.0;
  }
  l *= 1.0 + percent / 100.0;
  double v = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
  // Reached by black and by a percent of -100 or less. It also keeps the division by v below from
  // meeting zero.
  if (v <= 0.0) {
    *red = *green = *blue = 0;
    return;
  }
  // v is the largest part of the new colour and m the smallest; the third lies between them at a
  // place set by f, the fraction of the hue within its sextant.
  double m = 2.0 * l - v;
  double sv = (v - m) / v;
  double hue = 6.0 * h;
  // A hue of a full turn (pure red comes out as 6/6) is the same as 0.
  if (hue >= 6.0) hue -= 6.0;
  int sextant = static_cast<int>(hue);
  double f = hue - sextant;
  double vsf = v * sv * f;
  double up = m + vsf;
  double down = v - vsf;
  double out[3];
  switch (sextant) {
    case 0: out[0] = v; out[1] = up; out[2] = m; break;
    case 1: out[0] = down; out[1] = v; out[2] = m; break;
    case 2: out[0] = m; out[1] = v; out[2] = up; break;
    case 3: out[0] = m; out[1] = down; out[2] = v; break;
    case 4: out[0] = up; out[1] = m; out[2] = v; break;
    default: out[0] = v; out[1] = m; out[2] = down; break;
  }
  *red = static_cast<int>(std::lround(out[0] * 255.0));
  *green = static_cast<int>(std::lround(out[1] * 255.0));
  *blue = static_cast<int>(std::lround(out[2] * 255.0));
}

void Set_Timing(int on) {
  if (on) {
    g_state.timing_on = true;
    Print_To_Console("\n>> Rechenzeitmessung aktiviert\n");
  } else {
    // Switching off reports only when timing was on, while switching on reports each time.
    if (g_state.timing_on) Print_To_Console("\n>> Rechenzeitmessung deaktiviert\n");
    g_state.timing_on = false;
  }
}

void Timing_Start(int n) {
  if (!g_state.timing_on || n < 0 || n >= kTimingClocks) return;
  if (!g_state.start_clocks_cleared) {
    // Has to come before the new start is stored, or it would wipe that one too.
    std::memset(g_state.start_clock, 0, sizeof g_state.start_clock);
    g_state.start_clocks_cleared = true;
  }
  g_state.start_clock[n] = VUK_Clock_Ms();
}

// Leaves the start time in place, so several stops after one start each report the time since that
// start.
void Timing_Stop(int n, const char* text) {
  if (!g_state.timing_on || n < 0 || n >= kTimingClocks) return;
  g_state.stop_clock[n] = VUK_Clock_Ms();
  double seconds = static_cast<double>(g_state.stop_clock[n] - g_state.start_clock[n]) * 0.001;
  if (text) {
    Print_To_Console(">> Rechenzeit %2d: %10.2f sec (%s)\n", n, seconds, text);
  } else {
    Print_To_Console(">> Rechenzeit %2d: %10.2f sec\n", n, seconds);
  }
}

int Print_To_Console(const char* format, ...) {
  if (!g_state.console_on) return 0;
  va_list ap;
  va_start(ap, format);
  int written = Vuk_Vfprintf(stdout, format, ap);
  va_end(ap);
  // Flushed after each text, so that it shows at once even when standard output is buffered.
  std::fflush(stdout);
  return written;
}

// Only whether the pointer is null counts; it is neither kept nor used as a stream. Null also
// silences the timing lines, which go through Print_To_Console.
void Set_Console_Output(const void* console) { g_state.console_on = console != nullptr; }

// Works on a colour number: its parts are read, changed by Change_RGB_Lightness and matched to a
// colour number again by Nearest_RGB_Color.
int Change_Colour_Lightness(int colour, double percent) {
  int r = 0, g = 0, b = 0;
  pxQCR(colour, &r, &g, &b);
  Change_RGB_Lightness(&r, &g, &b, percent);
  return Nearest_RGB_Color(r, g, b);
}
