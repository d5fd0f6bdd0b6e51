/*
 * Collects symbols with their meanings, and cited references with numbers, then prints them as
 * filled lines, as a two-column table or as a numbered block. The adding functions for symbols end
 * in Add_Notation_V, which refuses a symbol already listed and stores the meaning both raw and
 * filled with the arguments. The filled lines print the filled text, the table prints the raw
 * meaning. Both lists live in g_notat; printing leaves them unchanged, so they stay until cleared,
 * dropped or reset.
 */
#include "itools/olinotat.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <string>
#include <vector>

#include "itools/ioliwrt.h"
#include "itools/olicols.h"
#include "platform/olilayout.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

constexpr size_t kSymbolMax = 25;
constexpr size_t kMeaningMax = 200;
constexpr size_t kEntryMax = 235;
constexpr size_t kReferenceMax = 200;
// An entry of a filled line keeps at most this many characters.
constexpr size_t kLineMax = 159;
constexpr char kOlinotatFormatByte = '\xCE';
// Characters of a full line of the filled notation.
constexpr double kFullLineChars = 160.0;

// meaning keeps its printf conversions; text is symbol and meaning joined, with the arguments
// filled in.
struct Notation_Entry {
  std::string symbol;
  std::string meaning;
  std::string text;
};

struct Notation_State {
  std::vector<Notation_Entry> entries;
  // Entry count that Oli_Notation_Restore goes back to. There is one mark, so a new one replaces
  // the old.
  int mark = 0;
  std::vector<std::string> references;
  void Reset() { *this = Notation_State{}; }
} g_notat;

const int kOlinotatRegistered = Register_State_Reset([] { g_notat.Reset(); });

// NULL becomes an empty string, and n counts bytes.
std::string Olinotat_Cut(const char* text, size_t n) {
  std::string s = text ? text : "";
  if (s.size() > n) s.resize(n);
  return s;
}

int Add_Notation_V(const char* symbol, const char* meaning, va_list ap) {
  (void)kOlinotatRegistered;
  // Cut before the comparison, so two symbols that agree in their first 25 bytes count as the same
  // and the second is refused.
  const std::string sym = Olinotat_Cut(symbol, kSymbolMax);
  if (static_cast<int>(g_notat.entries.size()) >= kOliNotationMax) return 0;
  for (const Notation_Entry& e : g_notat.entries)
    if (e.symbol == sym) return 0;
  Notation_Entry e{sym, Olinotat_Cut(meaning, kMeaningMax), {}};
  // The joined string is itself a printf format: conversions left in the symbol take the first
  // arguments, those in the meaning the next ones. A literal percent sign must therefore be
  // doubled.
  const std::string format = Vuk_Format("%s╬r - %s╬r", e.symbol.c_str(), e.meaning.c_str());
  e.text = Olinotat_Cut(Vuk_Vformat(format.c_str(), ap).c_str(), kEntryMax);
  g_notat.entries.push_back(e);
  return static_cast<int>(g_notat.entries.back().text.size());
}

int Add_Notation_Args(const char* symbol, const char* meaning, ...) {
  va_list ap;
  va_start(ap, meaning);
  int n = Add_Notation_V(symbol, meaning, ap);
  va_end(ap);
  return n;
}

// True when text ends in a format byte without its code character.
bool Ends_In_Open_Code(const std::string& text) {
  // Trailing format bytes are counted as pairs: two are complete, three leave the last one open.
  size_t n = 0;
  while (n < text.size() && text[text.size() - 1 - n] == kOlinotatFormatByte) ++n;
  return n % 2 == 1;
}

// fmt filled with one int, for the symbol and meaning formats.
std::string With_Int(const char* fmt, int value) {
  return fmt ? Vuk_Format(fmt, value) : std::string();
}

}  // namespace

void Oli_Clear_Notation() {
  g_notat.entries.clear();
  g_notat.mark = 0;
}

int Oli_Add_Notation(const char* symbol, const char* meaning, ...) {
  va_list ap;
  va_start(ap, meaning);
  int n = Add_Notation_V(symbol, meaning, ap);
  va_end(ap);
  return n;
}

int Oli_Add_Notation_Fmt(const char* symbol_fmt, const char* meaning, int argument) {
  // The symbol is filled before the duplicate check, so "q%d" with 3 and with 4 gives two entries,
  // q3 and q4.
  return Add_Notation_Args(With_Int(symbol_fmt, argument).c_str(), meaning, argument);
}

int Oli_Add_Notation_Ref(const char* symbol, const char* meaning_fmt, const char* reference) {
  // Registered first because its number goes into the meaning. It stays registered even when the
  // symbol is then refused.
  int n = Oli_Add_Reference(reference);
  return Add_Notation_Args(symbol, With_Int(meaning_fmt, n).c_str(), reference);
}

int Oli_Add_Notation_Ref_Fmt(const char* symbol_fmt, const char* meaning_fmt, int a,
                             const char* reference) {
  int n = Oli_Add_Reference(reference);
  // The meaning is formatted twice: "R %%d [%d]" with n = 1 becomes "R %d [1]", and the entry text
  // then fills %d with a.
  return Add_Notation_Args(With_Int(symbol_fmt, a).c_str(), With_Int(meaning_fmt, n).c_str(), a,
                           reference);
}

int Oli_Notation_Count() { return static_cast<int>(g_notat.entries.size()); }

void Oli_Notation_Mark() { g_notat.mark = Oli_Notation_Count(); }

void Oli_Notation_Restore() {
  // The test keeps resize from growing the list with blank entries when fewer than mark are left.
  if (g_notat.mark < Oli_Notation_Count()) g_notat.entries.resize(static_cast<size_t>(g_notat.mark));
}

void Oli_Notation_Drop(int n) {
  if (n <= 0) return;
  // Dropping 5 of 3 entries keeps 0; a plain unsigned difference would wrap around.
  size_t keep = g_notat.entries.size() > static_cast<size_t>(n) ? g_notat.entries.size() - n : 0;
  g_notat.entries.resize(keep);
}

void Oli_Print_Notation(FILE* file) {
  if (!file) return;
  // Tested before the empty list, so the 0.19 move is made even without entries.
  if (Oli_Switches().notation == 0) {
    Oli_Move_Y(file, 0.19);
    return;
  }
  if (g_notat.entries.empty()) return;
  const double width = Oli_Get_Page_Width();
  // Share of the full line right of the margin: width 17 and margin 8.5 leave 80 characters.
  const long room = std::lround((width - Oli_Get_Left_Margin()) * kFullLineChars / width);
  std::vector<std::string> lines(1);
  long count = 0;
  auto close_line = [](std::string& line) { line.resize(line.size() >= 3 ? line.size() - 3 : 0); };
  for (const Notation_Entry& e : g_notat.entries) {
    long need = static_cast<long>(e.text.size()) + 4;
    // An entry wider than room still goes into an empty line, so no blank line is printed before
    // it.
    if (count + need > room && !lines.back().empty()) {
      close_line(lines.back());
      lines.emplace_back();
      count = 0;
    }
    count += need;
    // Only an entry too long for any line is cut; entries that shared a
    // line by their counts are kept whole (the count leaves one blank per
    // entry out, so a full line can run a few characters over).
    std::string text = e.text.substr(0, kLineMax);
    // A format byte cut off from its code would take the blank behind it as the code, so it goes
    // too and 158 characters stay.
    if (text.size() == kLineMax && Ends_In_Open_Code(text)) text.pop_back();
    lines.back() += text + "     ";
  }
  close_line(lines.back());
  Oli_Move_Y(file, 0.1);
  // Passed through "%s" so that percent signs in the entries are not read as conversions.
  for (const std::string& line : lines) Oli_Print_Table_Line(file, "%s", line.c_str());
  Oli_Move_Y(file, 0.4);
}

void Oli_Print_Notation_Table(FILE* file) {
  if (!file) return;
  if (Oli_Switches().notation == 0) {
    Oli_Move_Y(file, 0.19);
    return;
  }
  if (g_notat.entries.empty()) return;
  Oli_Move_Y(file, 0.1);
  int longest = 0;
  // Measured with MT_String_Length, not in bytes, because symbols may hold format codes that take
  // no room.
  for (const Notation_Entry& e : g_notat.entries)
    longest = std::max(longest, MT_String_Length(e.symbol.c_str()));
  Oli_Set_Column_Font(3);
  Oli_Set_Columns_2(0.0, longest + 1);
  for (const Notation_Entry& e : g_notat.entries) {
    Oli_Print_Column_Cell(file, "%s", e.symbol.c_str());
    Oli_Print_Column_Cell(file, "%s", e.meaning.c_str());
  }
  Oli_End_Columns(file);
}

void Oli_Clear_References() { g_notat.references.clear(); }

int Oli_Add_Reference(const char* text) {
  if (!text) return 0;
  const std::string t = Olinotat_Cut(text, kReferenceMax);
  // Searched before the limit is tested, so a known text still gets its number when the list is
  // full.
  auto found = std::find(g_notat.references.begin(), g_notat.references.end(), t);
  if (found != g_notat.references.end())
    return static_cast<int>(found - g_notat.references.begin()) + 1;
  if (static_cast<int>(g_notat.references.size()) >= kOliReferencesMax) return 0;
  g_notat.references.push_back(t);
  return static_cast<int>(g_notat.references.size());
}

void Oli_Print_References(FILE* file) {
  if (!file || Oli_Switches().references == 0 || g_notat.references.empty()) return;
  Vuk_Fprintf(file, "#SHOWTABLE\n 0 1 %d\n Literatur und Normen:\n",
              static_cast<int>(g_notat.references.size()));
  for (size_t i = 0; i < g_notat.references.size(); ++i)
    Vuk_Fprintf(file, "  [%zu] %s\n", i + 1, g_notat.references[i].c_str());
  Vuk_Fprintf(file, "0 0 -1 -1\n");
  Vuk_Fprintf(file, "#END_OF_TEXT\n");
}
