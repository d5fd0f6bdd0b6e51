// Table formats: the named layouts of the output list's result tables. A
// format holds three title sections, two heading sections, two closing
// sections (each a list of text lines), the column positions, eight layout
// values and the format lines of the table rows. Formats come from
// definition files ("BEXATAB.DEF" in the program directory) and stay in one
// registry by name for the whole run; a writer looks its format up, fills
// the variable lines with run-time values, writes the "#SHOWTABLE" head, the
// rows and the end.
//
// Format parts come from a data file, so they are never handed to printf
// as they are: every conversion is checked against the kinds of the
// arguments passed (whole number, floating number, text) and a mismatch,
// "%n" or a "*" width fails the line.
//
//   TableFormatLine, TableFormat, FormatArg
//   TableFormat::addTableFormatFromFILE, addOneTableFormat, findTableFormat,
//   findNumberedTableFormat
//   TableFormat::readFromFILE, clear, writeTableHead, writeTitleLines,
//   writeRow, writeFirstRow, writeTableEnd, rowFormatText, resolveLineRef,
//   clearTitleLine, formatTitleLine/HeadingLine/ClosingLine/RowLine,
//   setTitleLineText/HeadingLineText/ClosingLineText, parseTitleLine/
//   HeadingLine/ClosingLine, printedTitleLineCount, resizeTitleSection,
//   nthPrintedTitleLine; writeCell; Format_Checked
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

// One argument of a checked format.
struct FormatArg {
  enum Kind { kInt, kDouble, kText } kind;
  long long i = 0;
  double d = 0;
  const char* s = nullptr;

  FormatArg(int v) : kind(kInt), i(v) {}
  FormatArg(unsigned v) : kind(kInt), i(v) {}
  FormatArg(long v) : kind(kInt), i(v) {}
  FormatArg(double v) : kind(kDouble), d(v) {}
  FormatArg(float v) : kind(kDouble), d(v) {}
  FormatArg(long double v) : kind(kDouble), d(static_cast<double>(v)) {}
  FormatArg(const char* v) : kind(kText), s(v) {}
  FormatArg(char* v) : kind(kText), s(v) {}
};

// printf's conversions of format applied to args, appended to out (at most
// limit characters in all; 0: no limit). false, out as far as it got, when
// a conversion does not fit the kind of its argument (d i u o x X c: whole
// number; f F e E g G a A, also with l: floating; s: a text that is not
// null), lacks an argument, is "%n", has a "*" or a length modifier.
bool Format_Checked(std::string& out, const char* format, const FormatArg* args, int count,
                    size_t limit = 0);

// One line of a format: its current text, the format part that computes a
// new one and the further parts of the raw line (the parts are separated by
// the bytes 0x03 0x03).
struct TableFormatLine {
  std::string text;
  bool hasFormat = false;
  std::string format;
  std::vector<std::string> moreParts;

  // A blank starts every line that is written.
  bool printed() const { return !text.empty() && text[0] == ' '; }
  // 1 and one more per newline after the first character.
  int printedCount() const;
  void parse(const std::string& raw);
};

class TableFormat {
 public:
  static constexpr int kTitleSections = 3;
  static constexpr int kHeadingSections = 2;
  static constexpr int kClosingSections = 2;
  static constexpr size_t kLineBuffer = 1000;

  TableFormat();

  // --- Registry ---------------------------------------------------------------
  // Every definition of the file into the registry: 0 when it cannot be
  // opened (no message), else 1 (also after a bad definition, which prints
  // "Fehler bei TableFormat::addTableFormatFromFILE: \"<name line>\"\n" and
  // ends the reading; the formats before it stay).
  static int addTableFormatFromFILE(const char* path);

  // --- Reading ------------------------------------------------------------------
  // Clears the format and reads one definition body (the lines after the
  // name line); on failure the format is cleared again and false answered.
  bool readFromFILE(FILE* in);
  void clear();

  // --- Writing the block ----------------------------------------------------------
  // "\n#SHOWTABLE\n" unless omitDirective, the counts and title lines, the
  // layout line, the column positions, the heading lines. false when a write
  // fails.
  bool writeTableHead(FILE* out, bool omitDirective) const;
  // The count line and the printed title lines alone.
  bool writeTitleLines(FILE* out) const;
  // Row format index with the arguments and a newline; false with nothing
  // written for an index outside the rows or a format that does not fit the
  // arguments, false when the write fails.
  bool writeRow(FILE* out, int index, const FormatArg* args, int count) const;
  template <typename... A>
  bool writeRow(FILE* out, int index, A... args) const {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return writeRow(out, index, list, static_cast<int>(sizeof...(A)));
  }
  template <typename... A>
  static bool writeRow(const TableFormat* format, FILE* out, int index, A... args) {
    return format && format->writeRow(out, index, args...);
  }
  template <typename... A>
  bool writeFirstRow(FILE* out, A... args) const {
    return writeRow(out, 0, args...);
  }
  // The printed closing lines, then "#END_OF_TEXT\n" when layout value 1 is
  // negative.
  bool writeTableEnd(FILE* out) const;

  // The text of row format index; "" outside.
  const char* rowFormatText(int index) const;
  // lineRef[reference]: negative false; 0 keeps section and line; v sets
  // section (v mod 10) - 1 and line v div 10. true when they name a title
  // line; reference outside 0..3 false.
  bool resolveLineRef(int reference, int* section, int* line) const;

  // --- Line editing (false, or -1 for counts, outside the format) --------------
  bool clearTitleLine(int section, int line);
  bool formatTitleLine(int section, int line, const FormatArg* args, int count);
  bool formatHeadingLine(int section, int line, const FormatArg* args, int count);
  bool formatClosingLine(int section, int line, const FormatArg* args, int count);
  bool formatRowLine(int index, const FormatArg* args, int count);
  template <typename... A>
  bool formatTitleLine(int section, int line, A... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return formatTitleLine(section, line, list, static_cast<int>(sizeof...(A)));
  }
  template <typename... A>
  bool formatHeadingLine(int section, int line, A... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return formatHeadingLine(section, line, list, static_cast<int>(sizeof...(A)));
  }
  template <typename... A>
  bool formatClosingLine(int section, int line, A... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return formatClosingLine(section, line, list, static_cast<int>(sizeof...(A)));
  }
  template <typename... A>
  bool formatRowLine(int index, A... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return formatRowLine(index, list, static_cast<int>(sizeof...(A)));
  }
  // A null text empties the line.
  bool setTitleLineText(int section, int line, const char* text);
  bool setHeadingLineText(int section, int line, const char* text);
  bool setClosingLineText(int section, int line, const char* text);
  bool parseTitleLine(int section, int line, const char* raw);
  bool parseHeadingLine(int section, int line, const char* raw);
  bool parseClosingLine(int section, int line, const char* raw);
  // 0 outside 0..2.
  int printedTitleLineCount(int section) const;
  // Keeps the first min(old, count) lines; that number, -1 outside 0..2.
  int resizeTitleSection(int section, int count);
  // The n-th printed line of the section (from 0), " " when none.
  const char* nthPrintedTitleLine(int section, int n) const;

  // --- Fields --------------------------------------------------------------------
  std::vector<TableFormatLine> titleLines[kTitleSections];
  std::vector<TableFormatLine> headingLines[kHeadingSections];
  std::vector<TableFormatLine> closingLines[kClosingSections];
  // layout[1] .. layout[8]; layout[0] unused.
  int32_t layout[9] = {};
  std::vector<float> columnPositions;
  std::vector<TableFormatLine> rowFormats;
  int32_t formatFlags = 0;
  int32_t lineRef[4] = {};

 private:
  TableFormatLine* Line(std::vector<TableFormatLine>* sections, int sectionCount, int section, int line);
};

// One definition from the stream: 1 after a good definition or an empty
// line; 0 after the message for a bad one or another line; 0 silently at
// the end of the stream.
int addOneTableFormat(FILE* in);
// The registered format of that name, or null; reports nothing.
TableFormat* findTableFormat(const char* name);
// The format named "%s%d" of name and number.
TableFormat* findNumberedTableFormat(const char* name, int number);
// A blank and the text, no newline; false when the write fails.
bool writeCell(FILE* out, const char* text);
