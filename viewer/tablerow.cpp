/*
 * Builds table rows as text and fills the title and closing lines of a TableFormat. A row format
 * line is cut into pieces, each value is matched to its piece and rendered or replaced by
 * placeholders, and the finished row goes out in one write, so a refused row leaves nothing in the
 * file. The title cell functions try their texts in order and clear the cell when none can be
 * formatted, so that an earlier title does not stay. Labels and names pass through small helpers
 * that turn null into an empty string.
 */
#include "viewer/tablerow.h"

#include <cmath>
#include <cstring>
#include <string>

#include "feview/felinecut.h"
#include "geom/geometric.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "resview/tableformat.h"
#include "viewer/viewerstate.h"

namespace {

// One conversion of a row format line and the literal text after it.
struct Piece {
  // This text goes to snprintf as a format of its own, so it must hold exactly one conversion.
  std::string text;     // "%", flags, width, precision, conversion
  char conversion = 0;  // 0: the leading text before the first conversion
  std::string literal;  // with "%%" already made "%"
};

constexpr const char* kIntConversions = "diouxXc";
constexpr const char* kDoubleConversions = "eEfFgGaA";

// The line cut into its leading text and its conversions; false for a
// conversion that is none of ours (a length modifier, "*", "%n", "%s", a
// width or precision of more than three digits, or the line's end).
bool Cut_Pieces(const char* line, std::string& leading, std::vector<Piece>& pieces) {
  // Literal text goes to leading until the first conversion, then to the newest piece. The line "
  // %5.1f%%|" gives leading " " and one piece with text "%5.1f" and literal "%|".
  leading.clear();
  pieces.clear();
  std::string* literal = &leading;
  const char* p = line;
  while (*p) {
    if (*p != '%') {
      *literal += *p++;
      continue;
    }
    if (p[1] == '%') {
      *literal += '%';
      p += 2;
      continue;
    }
    const char* start = p++;
    while (*p && std::strchr(" #+-0", *p)) ++p;
    // A cell never needs a width or precision of more than three digits;
    // a longer one would only make a huge row.
    const char* digits = p;
    while (*p >= '0' && *p <= '9') ++p;
    if (p - digits > 3) return false;
    if (*p == '.') {
      digits = ++p;
      while (*p >= '0' && *p <= '9') ++p;
      if (p - digits > 3) return false;
    }
    char c = *p;
    // The test for the end of the line must come first, because strchr also finds the terminating
    // null and would accept it as a conversion.
    if (!c || !(std::strchr(kIntConversions, c) || std::strchr(kDoubleConversions, c))) return false;
    ++p;
    Piece piece;
    piece.text.assign(start, p);
    piece.conversion = c;
    pieces.push_back(std::move(piece));
    // The pointer is taken again after each push_back, since a growing vector may move its pieces.
    literal = &pieces.back().literal;
  }
  return true;
}

template <typename T>
void Append_Formatted(std::string& out, const std::string& conversion, T value) {
  // The first call only measures. The string then grows by n + 1, because snprintf also writes a
  // terminating null, and is cut back to n. An error or an empty result appends nothing.
  int n = std::snprintf(nullptr, 0, conversion.c_str(), value);
  if (n <= 0) return;
  size_t at = out.size();
  out.resize(at + static_cast<size_t>(n) + 1);
  std::snprintf(out.data() + at, static_cast<size_t>(n) + 1, conversion.c_str(), value);
  out.resize(at + static_cast<size_t>(n));
}

// A negative value below the conversion's last digit prints as zero, not
// as "-0.00".
double Unsigned_Zero(const std::string& conversion, double v) {
  // Only values with the sign bit set are printed on trial. Under "%8.3f", -0.0004 comes out as
  // "-0.000" and is replaced by 0.0, while -0.0006 gives "-0.001" and keeps its sign.
  if (!std::signbit(v)) return v;
  std::string text;
  Append_Formatted(text, conversion, v);
  return Vuk_Is_Negative_Zero(text) ? 0.0 : v;
}

char Placeholder(int status) {
  // The order of the tests is the ranking: with several bits set, unsupported wins over missing
  // and missing over blank. A status with none of them gives '?'.
  if (status & kValueUnsupported) return static_cast<char>(0xA7);
  if (status & kValueMissing) return '-';
  if (status & kValueBlank) return ' ';
  return '?';
}

// The field width of a conversion: flags skipped, then its digits.
int Field_Width(const std::string& conversion) {
  // Starts behind the '%'. A '0' flag is not skipped but read as a leading digit, which leaves the
  // number as it is: "%08.3f" gives 8. Reading stops at the '.', so the precision does not count.
  size_t i = 1;
  while (i < conversion.size() && std::strchr(" #+-", conversion[i])) ++i;
  int w = 0;
  while (i < conversion.size() && conversion[i] >= '0' && conversion[i] <= '9') {
    if (w < 100000) w = w * 10 + (conversion[i] - '0');
    ++i;
  }
  return w;
}

void Append_Placeholders(std::string& out, int width, char placeholder) {
  // Blanks and marks add up to the width, so the columns stay aligned: 8 gives three blanks and
  // five marks, 12 gives six and six. Without a width there is no column to fill, and four marks
  // are written.
  int blanks, marks;
  if (width == 0) {
    blanks = 0, marks = 4;
  } else if (width <= 2) {
    blanks = 0, marks = width;
  } else if (width <= 8) {
    blanks = (width - 1) / 2, marks = width - blanks;
  } else {
    blanks = width - 6, marks = 6;
  }
  out.append(static_cast<size_t>(blanks), ' ');
  out.append(static_cast<size_t>(marks), placeholder);
}

// The label of g into a buffer of length; "" when it has none.
std::string Label_Of(const Geometric* g, int length) {
  // The buffer starts as all nulls and a std::string keeps one more behind its end, so reading it
  // as a C string stops even when every byte was filled.
  std::string buffer(static_cast<size_t>(length), '\0');
  if (!g || !g->copyLabel(buffer.data(), length)) return std::string();
  return std::string(buffer.c_str());
}

std::string Name_Of(const Geometric* g) {
  const char* name = g ? g->name() : nullptr;
  return name ? name : "";
}

// One step up from an object to its owner. Null ends the walk, whether g is null or its key leads
// to no Geometric.
const Geometric* Owner_Of(const Geometric* g) { return g ? As_Geometric(g->descriptorKey()) : nullptr; }

}  // namespace

void beginWait(const char*, int) {}
void endWait() {}

void showPrintFileError() {
  Init_Message();
  Fill_Message("Es ist ein Fehler beim Erstellen");
  Fill_Message("der Druckdatei aufgetreten.");
  Draw_Message();
}

int writeTableRow(FILE* file, const TableFormat* format, int lineIndex, const int* ints, int intCount,
                  const float* values, int valueCount, const int* statuses) {
  if (!file || !format || lineIndex < 0 || lineIndex >= static_cast<int>(format->rowFormats.size())) return 0;
  if ((intCount > 0 && !ints) || (valueCount > 0 && !values)) return 0;
  // A negative count is treated as 0, so its array may be null.
  intCount = intCount < 0 ? 0 : intCount;
  valueCount = valueCount < 0 ? 0 : valueCount;
  std::string leading;
  std::vector<Piece> pieces;
  if (!Cut_Pieces(format->rowFormatText(lineIndex), leading, pieces)) return 0;
  const int args = intCount + valueCount;
  // Running to the larger count catches both mismatches. "%d %8.3f %8.3f" with one integer and one
  // value gives count 3 and args 2, and the row fails at k = 2; surplus values are still looked
  // at.
  const int count = std::max(args, static_cast<int>(pieces.size()));
  std::string row;
  // The loop adds the leading text only together with the first piece, so a line without
  // conversions gets it here.
  if (pieces.empty()) row = leading;
  for (int k = 0; k < count; ++k) {
    // A conversion without its value would read what is not there.
    if (k >= args) return 0;
    const Piece* piece = k < static_cast<int>(pieces.size()) ? &pieces[static_cast<size_t>(k)] : nullptr;
    // Non-empty only for the first piece. The conditional yields a temporary string, which the
    // reference keeps alive to the end of the pass.
    const std::string& before = k == 0 && piece ? leading : std::string();
    if (k < intCount) {
      if (!piece) continue;
      // snprintf reads its argument by the conversion letter, so an int may only meet an integer
      // conversion; the same rule holds for the doubles below.
      if (!std::strchr(kIntConversions, piece->conversion)) return 0;
      row += before;
      Append_Formatted(row, piece->text, ints[k]);
      row += piece->literal;
      continue;
    }
    const int v = k - intCount;
    const int status = statuses ? statuses[v] : kValueValid;
    const bool valid = (status & kValueValid) != 0;
    // The marked bit counts only together with the valid bit; without it the value gets
    // placeholders like any missing one.
    const bool marked = valid && (status & kValueMarked);
    if (valid && !marked) {
      if (!piece) continue;
      if (!std::strchr(kDoubleConversions, piece->conversion)) return 0;
      row += before;
      Append_Formatted(row, piece->text, Unsigned_Zero(piece->text, values[v]));
      row += piece->literal;
      continue;
    }
    // A marked or missing value needs a piece that begins with its conversion.
    if (!piece || !before.empty() || !std::strchr(kDoubleConversions, piece->conversion)) return 0;
    if (marked) {
      // The marks enclose the formatted number only and come on top of its field width; the
      // literal text follows outside them.
      row += "╬(╬u";
      Append_Formatted(row, piece->text, Unsigned_Zero(piece->text, values[v]));
      row += "╬)";
    } else {
      Append_Placeholders(row, Field_Width(piece->text), Placeholder(status));
    }
    row += piece->literal;
  }
  row += '\n';
  // The stream's error flag stays set, so a row also fails when an earlier write to the same file
  // went wrong.
  return std::fputs(row.c_str(), file) >= 0 && !std::ferror(file) ? 1 : 0;
}

int writeTableRowOrLine(FILE* file, const TableFormat* format, int lineIndex, const int* ints, int intCount,
                        const float* values, int valueCount, const int* statuses) {
  if (intCount > 0 || valueCount > 0)
    return writeTableRow(file, format, lineIndex, ints, intCount, values, valueCount, statuses);
  // Counts of zero or below end up here; a null format gives 0.
  return format && format->writeRow(file, lineIndex, static_cast<const FormatArg*>(nullptr), 0) ? 1 : 0;
}

bool setTableSummaryLines(TableFormat* format, int n, const float* minima, const float* maxima) {
  if (!format || n < 0 || n > 24) return false;
  if (n > 0 && (!minima || !maxima)) return false;
  std::vector<FormatArg> args;
  for (int i = 0; i < n; ++i) args.emplace_back(static_cast<double>(minima[i]));
  // The extra entry is not counted in n. It gives data() a real element to point at when n is 0.
  args.emplace_back(0);
  if (!format->formatClosingLine(1, 0, static_cast<const FormatArg*>(args.data()), n)) return false;
  args.clear();
  for (int i = 0; i < n; ++i) args.emplace_back(static_cast<double>(maxima[i]));
  args.emplace_back(0);
  return format->formatClosingLine(1, 1, static_cast<const FormatArg*>(args.data()), n);
}

bool tableTitleCell(const TableFormat* format, int reference, int* section, int* line) {
  // Indexed by reference, as section and line. The default is stored before resolveLineRef is
  // asked, so both outputs are set even when it returns false; a null format or a bad reference
  // leaves them untouched.
  static const int kDefaults[3][2] = {{1, 0}, {2, 0}, {2, 1}};
  if (!format || reference < 0 || reference > 2) return false;
  *section = kDefaults[reference][0];
  *line = kDefaults[reference][1];
  return format->resolveLineRef(reference, section, line);
}

void setObjectTitleCell(TableFormat* format, const Geometric* object) {
  int section, line;
  if (!tableTitleCell(format, 0, &section, &line)) return;
  if (!(format->formatFlags & kFormatNoObjectCell) && object && object->number() > 0) {
    std::string label = Label_Of(object, 81);
    std::string name = Name_Of(object);
    // An empty label or a failed format falls through to the clearing below.
    if (!label.empty() && format->formatTitleLine(section, line, label.c_str(), name.c_str())) return;
  }
  format->clearTitleLine(section, line);
}

void setViewPartTitleCell(TableFormat* format) {
  int section, line;
  if (!tableTitleCell(format, 1, &section, &line)) return;
  const Geometric* part = viewerGlobals.currentViewPart;
  if (!(format->formatFlags & kFormatNoViewPartCell) && part) {
    // The labels of the part's owners, outermost first.
    std::string path;
    int depth = 0;
    // The walk starts at the owner, so the part's own label is not in the path. The limit of 64
    // steps ends it even if owners led back to each other.
    for (const Geometric* owner = Owner_Of(part); owner && depth < 64; owner = Owner_Of(owner), ++depth) {
      std::string label = Label_Of(owner, 81);
      // Each further owner goes in front: "A" for the nearest and "B" above it give "B, A". Owners
      // without a label are skipped.
      if (!label.empty()) path = path.empty() ? label : label + ", " + path;
    }
    if (path.size() > 300) path.resize(300);
    std::string name = Name_Of(part);
    if (!path.empty() && format->formatTitleLine(section, line, path.c_str(), name.c_str())) return;
  }
  format->clearTitleLine(section, line);
}

void setLineCutTitleCell(TableFormat* format, int section, int line, const FEViewLineCut* cut) {
  if (!format) return;
  if (!cut || (format->formatFlags & kFormatNoObjectCell)) {
    format->clearTitleLine(section, line);
    return;
  }
  const double x1 = cut->start.x, y1 = cut->start.y, z1 = cut->start.z;
  const double x2 = cut->end.x, y2 = cut->end.y, z2 = cut->end.z;
  // The length includes the z difference, though the texts receive only x and y. From (0, 0, 0) to
  // (3, 4, 0) it is 5.
  const double length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) + (z2 - z1) * (z2 - z1));
  const TableFormat* desc = findTableFormat("XY_CUT_DESC");
  const Geometric* reference = cut->referencedObject;
  const bool numbered = cut->number() > 0;
  // Reads desc without a test, so it may be called only where desc is known to be set. False, for
  // a failed format or an empty text, lets the next attempt run.
  auto Use = [&](int row, const FormatArg* args, int count) {
    std::string text;
    if (!Format_Checked(text, desc->rowFormatText(row), args, count, 300) || text.empty()) return false;
    format->setTitleLineText(section, line, text.c_str());
    return true;
  };
  std::string refLabel = Label_Of(reference, 101);
  std::string refName = Name_Of(reference);
  std::string cutName = Name_Of(cut);
  // With a labelled reference, row 2 serves a cut without a number and row 3 one with a number and
  // label. Next comes the cell's own format with the cut's label, then row 0 with the coordinates
  // alone.
  if (desc && reference && !refLabel.empty()) {
    if (!numbered) {
      const FormatArg args[] = {refLabel.c_str(), refName.c_str(), x1, y1, x2, y2, length};
      if (Use(2, args, 7)) return;
    } else {
      std::string cutLabel = Label_Of(cut, 101);
      if (!cutLabel.empty()) {
        const FormatArg args[] = {cutLabel.c_str(), cutName.c_str(), refLabel.c_str(), refName.c_str(),
                                  x1, y1, x2, y2, length};
        if (Use(3, args, 9)) return;
      }
    }
  }
  if (numbered) {
    std::string cutLabel = Label_Of(cut, 301);
    if (!cutLabel.empty() &&
        format->formatTitleLine(section, line, cutLabel.c_str(), cutName.c_str(), x1, y1, x2, y2, length))
      return;
  }
  if (desc) {
    const FormatArg args[] = {x1, y1, x2, y2, length};
    if (Use(0, args, 5)) return;
  }
  format->clearTitleLine(section, line);
}

void setLimitsTitleCell(TableFormat* format, double first, double second) {
  int section, line;
  if (!tableTitleCell(format, 2, &section, &line)) return;
  if ((first > 0 || second > 0) && format->formatTitleLine(section, line, first, second)) return;
  format->clearTitleLine(section, line);
}

int writeMemberHeading(FILE* file, const TableFormat* format, const Geometric* member) {
  if (!member || member->number() <= 0) return 1;
  std::string label = Label_Of(member, 81);
  if (label.empty()) return 1;
  std::string prefix;
  const Geometric* owner = Owner_Of(member);
  // Only the direct owner can give a prefix; one without a positive number or label leaves it
  // empty.
  if (owner && owner->number() > 0) {
    std::string ownerLabel = Label_Of(owner, 79);
    if (!ownerLabel.empty()) prefix = ownerLabel + ": ";
  }
  if (format && (format->formatFlags & kFormatNoMemberHeading)) return 1;
  std::string name = Name_Of(member);
  // The ": " before the name appears only when there is a name, so label "Stab 1" without one
  // prints no trailing colon.
  int n = std::fprintf(file, " ╬{╬R0xf00} ╬b%s%s%s╬r%s\n", prefix.c_str(), label.c_str(),
                       name.empty() ? "" : ": ", name.c_str());
  return n >= 0 ? 1 : 0;
}
