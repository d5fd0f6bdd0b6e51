/*
 * Reads named table layouts from definition files into a registry and writes result tables from
 * them. addTableFormatFromFILE calls addOneTableFormat until it answers 0; that one takes the name
 * line, lets readFromFILE fill a new format and registers it. A caller looks the format up, fills
 * its variable lines, then writes head, rows and end in this order. The head already announces the
 * number of closing lines, so these must not change before the end is written. Lookups hand out
 * the registered object itself, so edits are still there at the next lookup.
 */
#include "resview/tableformat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "classlib/tree.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

// The registry: names in a string map, the formats owned here.
struct Registry {
  // Holds plain pointers to the objects in owned, so both must be emptied together.
  StrMap byName;
  std::vector<std::unique_ptr<TableFormat>> owned;

  void Reset() {
    byName.removeAll();
    owned.clear();
  }
};

Registry& Formats() {
  static Registry r;
  return r;
}

// Runs during static initialisation; the reset destroys every format, so pointers from earlier
// lookups must not be used after it.
const int kTableformatRegistered = Register_State_Reset([] { Formats().Reset(); });

bool Is_Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// One conversion: flags, width, precision, an optional l before a floating
// conversion, the conversion character. Copies the spec into spec; answers
// the conversion character (0 when the spec is not one we accept).
char Parse_Conversion(const char*& p, std::string& spec) {
  // A "*" or "n" is not consumed by the loops below; it arrives as the conversion character and is
  // refused by the last line.
  const char* start = p;  // at '%'
  ++p;
  while (*p && std::strchr("-+ #0", *p)) ++p;
  while (*p >= '0' && *p <= '9') ++p;
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') ++p;
  }
  bool long_modifier = false;
  if (*p == 'l') {
    long_modifier = true;
    ++p;
  }
  char c = *p;
  // Must come before the strchr tests, because strchr also finds the terminating zero.
  if (!c) return 0;
  ++p;
  if (long_modifier && !std::strchr("fFeEgGaA", c)) return 0;
  spec.assign(start, p);
  // The arguments are passed as double, so the l is dropped: "%8.2lf" becomes "%8.2f".
  if (long_modifier) spec.erase(spec.size() - 2, 1);
  return std::strchr("diuoxXcfFeEgGaAs", c) ? c : 0;
}

// Reads one logical line: a backslash at the end turns into a newline and the next line is
// appended, so "a\" and "b" give "a\nb". A line without a final newline fails, even at the end of
// the file.
bool Read_Text_Line(FILE* in, std::string& line) {
  char buffer[TableFormat::kLineBuffer];
  line.clear();
  for (;;) {
    // The parts of a continued line share one buffer size: after "ab\" three characters are used
    // and 997 remain. A line that does not fit fails instead of being cut.
    size_t room = sizeof buffer - line.size();
    if (room < 2 || !std::fgets(buffer, static_cast<int>(room), in)) return false;
    size_t n = std::strlen(buffer);
    if (n == 0 || buffer[n - 1] != '\n') return false;
    line.append(buffer, n - 1);
    if (!line.empty() && line.back() == '\\') {
      line.back() = '\n';
      continue;
    }
    return true;
  }
}

// The rest of the current line (at most one buffer).
std::string Rest_Of_Line(FILE* in) {
  // Goes on buffer by buffer until the newline or the end of the file, so the next read starts on
  // a fresh line whatever the length of this one.
  char buffer[TableFormat::kLineBuffer];
  std::string rest;
  while (std::fgets(buffer, sizeof buffer, in)) {
    rest += buffer;
    if (!rest.empty() && rest.back() == '\n') break;
  }
  return rest;
}

// A count of 0 or less gives an empty section and success. After a failure the lines read so far
// remain; readFromFILE clears them.
bool Read_Section(FILE* in, int count, std::vector<TableFormatLine>& lines) {
  lines.clear();
  std::string raw;
  for (int i = 0; i < count; ++i) {
    if (!Read_Text_Line(in, raw)) return false;
    lines.emplace_back().parse(raw);
  }
  return true;
}

// Must choose the same lines as Printed_Count, otherwise the counts in the head do not match the
// lines that follow.
bool Write_Printed(FILE* out, const std::vector<TableFormatLine>& lines) {
  for (const TableFormatLine& l : lines)
    if (l.printed() && std::fprintf(out, "%s\n", l.text.c_str()) < 0) return false;
  return true;
}

int Printed_Count(const std::vector<TableFormatLine>& lines) {
  int n = 0;
  for (const TableFormatLine& l : lines)
    if (l.printed()) n += l.printedCount();
  return n;
}

// A line without a format part counts as success and keeps its text. The result is built apart and
// stored only on success, so a mismatch leaves the old text, and arguments may point into it. A
// result above 999 characters is cut, not refused.
bool Format_Line(TableFormatLine* l, const FormatArg* args, int count) {
  if (!l) return false;
  if (!l->hasFormat) return true;
  std::string text;
  if (!Format_Checked(text, l->format.c_str(), args, count, TableFormat::kLineBuffer - 1)) return false;
  l->text = text;
  return true;
}

// Only the text changes; the format part stays, so a cleared line can be formatted again.
bool Set_Line(TableFormatLine* l, const char* text) {
  if (!l) return false;
  l->text = text ? text : "";
  return true;
}

// Replaces text, format and further parts together. The line is reset before raw is read, so raw
// must not point into it.
bool Parse_Line(TableFormatLine* l, const char* raw) {
  if (!l) return false;
  *l = TableFormatLine();
  l->parse(raw ? raw : "");
  return true;
}

}  // namespace

// Copies plain characters one at a time and gives each conversion the next argument; surplus
// arguments are ignored. The text is appended to what out already holds, and that counts towards
// limit.
bool Format_Checked(std::string& out, const char* format, const FormatArg* args, int count, size_t limit) {
  (void)kTableformatRegistered;
  if (!format) return false;
  int next = 0;
  std::string piece;
  const char* p = format;
  while (*p) {
    if (*p != '%') {
      piece.assign(1, *p++);
    } else if (p[1] == '%') {
      piece = "%";
      p += 2;
    } else {
      std::string spec;
      char c = Parse_Conversion(p, spec);
      if (!c || next >= count) return false;
      const FormatArg& a = args[next++];
      char buffer[512];
      int n;
      if (std::strchr("diuoxXc", c)) {
        // The accepted whole number conversions have no length modifier and so expect an int;
        // larger values are narrowed to that.
        if (a.kind != FormatArg::kInt) return false;
        n = std::snprintf(buffer, sizeof buffer, spec.c_str(), static_cast<int>(a.i));
      } else if (c == 's') {
        if (a.kind != FormatArg::kText || !a.s) return false;
        // A text can be longer than the buffer: formatted into its own.
        int len = std::snprintf(nullptr, 0, spec.c_str(), a.s);
        if (len < 0) return false;
        // One more character for the terminating zero of snprintf, removed again below.
        piece.resize(static_cast<size_t>(len) + 1);
        std::snprintf(piece.data(), piece.size(), spec.c_str(), a.s);
        piece.resize(static_cast<size_t>(len));
        // Marks piece as already filled: neither the -1 of a failed snprintf nor a length.
        n = -2;
      } else {
        if (a.kind != FormatArg::kDouble) return false;
        // Zero is formatted with the same spec to keep the width: "%6.2f" of -1e-17 gives " -0.00"
        // first and then "  0.00".
        n = std::snprintf(buffer, sizeof buffer, spec.c_str(), a.d);
        // A negative value below the last printed digit prints as zero.
        if (n > 0 && std::signbit(a.d) && Vuk_Is_Negative_Zero(buffer))
          n = std::snprintf(buffer, sizeof buffer, spec.c_str(), 0.0);
      }
      if (n == -1) return false;
      // snprintf answers the full length even when it had to cut, so a number wider than the
      // buffer is taken with its first 511 characters.
      if (n >= 0) piece.assign(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
    }
    // With limit 5, "abc" in out and the piece "defg", "de" is added and the answer is true. The
    // rest of the format is then no longer checked.
    if (limit && out.size() + piece.size() > limit) {
      out.append(piece, 0, limit - out.size());
      return true;
    }
    out += piece;
  }
  return true;
}

// --- TableFormatLine ---------------------------------------------------------------

int TableFormatLine::printedCount() const {
  // Meant for printed lines, whose first character is the blank; an empty text would count as 1
  // too.
  int n = 1;
  for (size_t i = 1; i < text.size(); ++i)
    if (text[i] == '\n') ++n;
  return n;
}

// Splits at each separator; the remainder is added even when empty, so parts[0] exists for an
// empty raw line. A separator at the very end gives an empty format part, and formatting then
// empties the line.
void TableFormatLine::parse(const std::string& raw) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t sep = raw.find("\x03\x03", start);
    if (sep == std::string::npos) {
      parts.push_back(raw.substr(start));
      break;
    }
    parts.push_back(raw.substr(start, sep - start));
    start = sep + 2;
  }
  text = parts[0];
  hasFormat = parts.size() > 1;
  format = hasFormat ? parts[1] : std::string();
  // The min keeps the start within the list when there is only one part.
  moreParts.assign(parts.begin() + std::min<size_t>(parts.size(), 2), parts.end());
}

// --- TableFormat -----------------------------------------------------------------------

TableFormat::TableFormat() { layout[3] = 1; }

// Empties the lists only; layout, lineRef and formatFlags keep their values.
void TableFormat::clear() {
  for (auto& s : titleLines) s.clear();
  for (auto& s : headingLines) s.clear();
  for (auto& s : closingLines) s.clear();
  columnPositions.clear();
  rowFormats.clear();
}

bool TableFormat::readFromFILE(FILE* in) {
  clear();
  if (!in) return false;
  // The lambda brings every failing step to the one clear() below.
  bool ok = [&] {
    int counts[3];
    if (std::fscanf(in, " %d%d%d", &counts[0], &counts[1], &counts[2]) != 3) return false;
    int refs[4] = {};
    // The references are optional and missing ones stay 0: " 2 1 1 13 11" gives 13, 11, 0, 0.
    // Taking the whole rest of the line also puts Read_Section at the start of the first title
    // line.
    std::sscanf(Rest_Of_Line(in).c_str(), "%d%d%d%d", &refs[0], &refs[1], &refs[2], &refs[3]);
    std::memcpy(lineRef, refs, sizeof lineRef);
    for (int s = 0; s < kTitleSections; ++s)
      if (!Read_Section(in, counts[s], titleLines[s])) return false;
    if (std::fscanf(in, " %d%d", &counts[0], &counts[1]) != 2) return false;
    // fscanf stops before the newline; without this the first heading line would be read as empty.
    Rest_Of_Line(in);
    for (int s = 0; s < kHeadingSections; ++s)
      if (!Read_Section(in, counts[s], headingLines[s])) return false;
    if (std::fscanf(in, " %d%d", &counts[0], &counts[1]) != 2) return false;
    Rest_Of_Line(in);
    for (int s = 0; s < kClosingSections; ++s)
      if (!Read_Section(in, counts[s], closingLines[s])) return false;
    int positions = 0;
    if (std::fscanf(in, " %d", &positions) != 1) return false;
    for (int i = 0; i < positions; ++i) {
      float f;
      if (std::fscanf(in, " %f", &f) != 1) return false;
      columnPositions.push_back(f);
    }
    for (int k = 1; k <= 7; ++k)
      if (std::fscanf(in, " %d", &layout[k]) != 1) return false;
    // The last three values are optional and must stand on the same line as layout[7]. In "-1 2 3
    // 4 5 6 7 2 0x10 9" the first seven go to layout, then come 2 rows, the flags 16 (%li takes
    // hexadecimal) and layout[8] = 9.
    int rows = 1;
    long flags = 0, layout8 = 0;
    int got = std::sscanf(Rest_Of_Line(in).c_str(), " %d %li %li", &rows, &flags, &layout8);
    if (got < 1) rows = 1;
    formatFlags = static_cast<int32_t>(flags);
    layout[8] = static_cast<int32_t>(layout8);
    if (rows < 1) return true;
    return Read_Section(in, rows, rowFormats);
  }();
  if (!ok) clear();
  return ok;
}

int TableFormat::addTableFormatFromFILE(const char* path) {
  if (!path) return 0;
  FILE* in = Vuk_Fopen(path, "r");
  if (!in) return 0;
  // The 0 of a bad definition and that of the end of the file both end the loop.
  while (addOneTableFormat(in)) {
  }
  std::fclose(in);
  return 1;
}

int addOneTableFormat(FILE* in) {
  char line[100];
  if (!in || !std::fgets(line, sizeof line, in)) return 0;
  size_t n = std::strlen(line);
  bool whole = n > 0 && line[n - 1] == '\n';
  // Drops the tail of an overlong name line, so the body starts on the next line.
  if (!whole && !std::feof(in)) Rest_Of_Line(in);
  while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = 0;
  bool blank = true;
  for (size_t i = 0; i < n; ++i) blank = blank && Is_Space(line[i]);
  // Answering 1 lets the caller's loop pass over blank lines between definitions.
  if (blank) return 1;
  if (line[0] != '#') {
    std::printf("Fehler bei TableFormat::addTableFormatFromFILE: \"%s\"\n", line);
    return 0;
  }
  // The name ends at the first white space: "#DEMO extra words" registers "DEMO".
  size_t end = 1;
  while (line[end] && !Is_Space(line[end])) ++end;
  line[end] = 0;
  auto format = std::make_unique<TableFormat>();
  Registry& r = Formats();
  // The body is read first, so only a complete format reaches the map. A name already present
  // fails the definition and the earlier format stays.
  if (!format->readFromFILE(in) || !r.byName.insert(line + 1, format.get())) {
    std::printf("Fehler bei TableFormat::addTableFormatFromFILE: \"%s\"\n", line);
    return 0;
  }
  // Moving the unique_ptr leaves the object at its address, so the pointer in the map stays valid.
  r.owned.push_back(std::move(format));
  return 1;
}

TableFormat* findTableFormat(const char* name) {
  if (!name) return nullptr;
  return static_cast<TableFormat*>(Formats().byName.find(name));
}

TableFormat* findNumberedTableFormat(const char* name, int number) {
  if (!name) return nullptr;
  char buffer[200];
  // "DEMO" and 1 look up "DEMO1"; the joined name is cut at 199 characters.
  std::snprintf(buffer, sizeof buffer, "%s%d", name, number);
  return findTableFormat(buffer);
}

bool TableFormat::writeTitleLines(FILE* out) const {
  // These are printed counts, not list sizes: one line continued by a backslash counts 2, a line
  // without leading blank 0.
  if (std::fprintf(out, " %d %d %d\n", printedTitleLineCount(0), printedTitleLineCount(1),
                   printedTitleLineCount(2)) < 0)
    return false;
  for (const auto& s : titleLines)
    if (!Write_Printed(out, s)) return false;
  return true;
}

bool TableFormat::writeTableHead(FILE* out, bool omitDirective) const {
  if (!out) return false;
  if (!omitDirective && std::fputs("\n#SHOWTABLE\n", out) < 0) return false;
  if (!writeTitleLines(out)) return false;
  // The number of column positions stands between layout[2] and layout[3], the closing counts
  // between layout[7] and layout[8]. The closing lines themselves follow only in writeTableEnd.
  if (std::fprintf(out, " %d %d\n %d %d %d %d %d %d %d %d %d %d %d\n", Printed_Count(headingLines[0]),
                   Printed_Count(headingLines[1]), layout[1], layout[2], static_cast<int>(columnPositions.size()),
                   layout[3], layout[4], layout[5], layout[6], layout[7], Printed_Count(closingLines[0]),
                   Printed_Count(closingLines[1]), layout[8]) < 0)
    return false;
  if (!columnPositions.empty()) {
    for (float f : columnPositions)
      if (std::fprintf(out, " %f", static_cast<double>(f)) < 0) return false;
    if (std::fputs("\n", out) < 0) return false;
  }
  for (const auto& s : headingLines)
    if (!Write_Printed(out, s)) return false;
  return true;
}

// The row's text, not its format part, serves as the format. The row is completed in memory first,
// so a mismatch writes nothing.
bool TableFormat::writeRow(FILE* out, int index, const FormatArg* args, int count) const {
  if (!out || index < 0 || index >= static_cast<int>(rowFormats.size())) return false;
  std::string row;
  if (!Format_Checked(row, rowFormats[index].text.c_str(), args, count)) return false;
  row += '\n';
  return std::fputs(row.c_str(), out) >= 0;
}

bool TableFormat::writeTableEnd(FILE* out) const {
  if (!out) return false;
  for (const auto& s : closingLines)
    if (!Write_Printed(out, s)) return false;
  if (layout[1] < 0 && std::fputs("#END_OF_TEXT\n", out) < 0) return false;
  return true;
}

const char* TableFormat::rowFormatText(int index) const {
  if (index < 0 || index >= static_cast<int>(rowFormats.size())) return "";
  return rowFormats[index].text.c_str();
}

bool TableFormat::resolveLineRef(int reference, int* section, int* line) const {
  if (reference < 0 || reference > 3 || !section || !line) return false;
  int v = lineRef[reference];
  if (v < 0) return false;
  if (v > 0) {
    *section = v % 10 - 1;
    *line = v / 10;
  }
  return *section >= 0 && *section < kTitleSections && *line >= 0 &&
         *line < static_cast<int>(titleLines[*section].size());
}

// The one range check behind all editing methods; its null becomes their false.
TableFormatLine* TableFormat::Line(std::vector<TableFormatLine>* sections, int sectionCount, int section, int line) {
  if (section < 0 || section >= sectionCount || line < 0 ||
      line >= static_cast<int>(sections[section].size()))
    return nullptr;
  return &sections[section][line];
}

bool TableFormat::clearTitleLine(int section, int line) { return Set_Line(Line(titleLines, 3, section, line), nullptr); }

bool TableFormat::formatTitleLine(int section, int line, const FormatArg* args, int count) {
  return Format_Line(Line(titleLines, kTitleSections, section, line), args, count);
}
bool TableFormat::formatHeadingLine(int section, int line, const FormatArg* args, int count) {
  return Format_Line(Line(headingLines, kHeadingSections, section, line), args, count);
}
bool TableFormat::formatClosingLine(int section, int line, const FormatArg* args, int count) {
  return Format_Line(Line(closingLines, kClosingSections, section, line), args, count);
}
// The result is used as a format again by writeRow, so a percent sign meant for it must be
// doubled: " %%%d.2f" with 8 gives " %8.2f". The rows are passed as an array of one section.
bool TableFormat::formatRowLine(int index, const FormatArg* args, int count) {
  return Format_Line(Line(&rowFormats, 1, 0, index), args, count);
}
bool TableFormat::setTitleLineText(int section, int line, const char* text) {
  return Set_Line(Line(titleLines, kTitleSections, section, line), text);
}
bool TableFormat::setHeadingLineText(int section, int line, const char* text) {
  return Set_Line(Line(headingLines, kHeadingSections, section, line), text);
}
bool TableFormat::setClosingLineText(int section, int line, const char* text) {
  return Set_Line(Line(closingLines, kClosingSections, section, line), text);
}
bool TableFormat::parseTitleLine(int section, int line, const char* raw) {
  return Parse_Line(Line(titleLines, kTitleSections, section, line), raw);
}
bool TableFormat::parseHeadingLine(int section, int line, const char* raw) {
  return Parse_Line(Line(headingLines, kHeadingSections, section, line), raw);
}
bool TableFormat::parseClosingLine(int section, int line, const char* raw) {
  return Parse_Line(Line(closingLines, kClosingSections, section, line), raw);
}

int TableFormat::printedTitleLineCount(int section) const {
  if (section < 0 || section >= kTitleSections) return 0;
  return Printed_Count(titleLines[section]);
}

int TableFormat::resizeTitleSection(int section, int count) {
  if (section < 0 || section >= kTitleSections) return -1;
  count = std::max(count, 0);
  // Taken before the resize, which changes the size. Added lines are empty and so not printed
  // until they are filled.
  int kept = std::min(count, static_cast<int>(titleLines[section].size()));
  titleLines[section].resize(static_cast<size_t>(count));
  return kept;
}

// Counts list entries, so a continued line is one here although printedCount gives 2. The pointer
// is good only until that line is changed.
const char* TableFormat::nthPrintedTitleLine(int section, int n) const {
  if (section >= 0 && section < kTitleSections) {
    for (const TableFormatLine& l : titleLines[section])
      if (l.printed() && n-- == 0) return l.text.c_str();
  }
  return " ";
}

// A null text writes the blank alone.
bool writeCell(FILE* out, const char* text) { return out && std::fprintf(out, " %s", text ? text : "") >= 0; }
