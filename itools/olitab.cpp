#include "itools/olitab.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "itools/ioliwrt.h"
#include "itools/message.h"
#include "itools/ombu.h"
#include "itools/oliwrt_state.h"
#include "platform/olilayout.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {


constexpr char kTooFewColumns[] =
    "Fehler in Funktion 'OliTabelle': zu wenig Spalten allociert! -> Programmabbruch";
// Font bytes of the output list: the infinity sign, the bar-diameter sign and
// the shaded block that marks the sum row.
constexpr char kInfinitySign = '\xEC';
constexpr char kDiameterSign = '\x8C';
constexpr char kSumSign = '\xB2';
constexpr char kOlitabFormatByte = '\xCE';
constexpr double kOlitabBarDiameters[] = {6, 8, 10, 12, 14, 16, 20, 25, 28, 32};
// Texts this long or longer are not printed.
constexpr int kMaxCellText = 1000;
constexpr int kNoteNameMax = 9;
constexpr int kNoteTextMax = 199;
// Share of a raised or lowered character that the smaller font saves.
constexpr double kSmallCharShare = 0.19999999999999996;

struct Table_Note {
  int key = 0;
  std::string name;
  std::string text;
  int uses = 0;
};

struct Table_State {
  int allocated = 0;
  int long_rows = 100;
  int key_column = -1;
  const int* thin_rows = nullptr;
  std::vector<Table_Note> notes;
  void Reset() { *this = Table_State{}; }
} g_tab;

const int kOlitabRegistered = Register_State_Reset([] { g_tab.Reset(); });

enum class Kind { kText, kChar, kBars, kRowNumber, kNumber };

Kind Kind_Of(const char* kind) {
  if (std::strncmp(kind, "TXT", 3) == 0) return Kind::kText;
  if (std::strcmp(kind, "CHAR") == 0) return Kind::kChar;
  if (std::strncmp(kind, "GEW", 3) == 0) return Kind::kBars;
  if (std::strcmp(kind, "ZZ") == 0) return Kind::kRowNumber;
  return Kind::kNumber;
}

// The text of the unit line of a column.
std::string Unit_Text(const char* kind) {
  switch (Kind_Of(kind)) {
    case Kind::kText:
    case Kind::kBars:
      return std::strlen(kind) > 4 ? std::string(kind + 4) : std::string();
    case Kind::kNumber:
      return kind;
    default:
      return {};
  }
}

// Address of row r of data whose rows are step bytes apart unless stride
// is positive.
const char* Row_Address(const void* data, int stride, size_t step, int r) {
  size_t apart = stride > 0 ? static_cast<size_t>(stride) : step;
  return static_cast<const char*>(data) + apart * static_cast<size_t>(r);
}

double Number_At(const void* data, int stride, int r) {
  double v;
  std::memcpy(&v, Row_Address(data, stride, sizeof(double), r), sizeof v);
  return v;
}

bool Is_Value(double v, double filler, int decimals = 2) {
  return Round_Value(v - filler, decimals) == 0.0;
}

// The text printed for a filler value, NULL for an ordinary number.
const char* Filler_Text(double v) {
  static const std::string minus_infinity = std::string("-") + kInfinitySign + "  ";
  static const std::string infinity = std::string(" ") + kInfinitySign + "  ";
  if (Is_Value(v, kOliMinusInfinity)) return minus_infinity.c_str();
  if (Is_Value(v, kOliInfinity)) return infinity.c_str();
  if (Is_Value(v, kOliNotApplicable)) return "n.e. ";
  if (Is_Value(v, kOliAuto)) return "auto";
  if (Is_Value(v, kOliDashes)) return "---";
  if (Is_Value(v, kOliBlank)) return "    ";
  return nullptr;
}

// The four fillers that take no part in the extreme specs.
bool Is_Gap(double v) {
  return Is_Value(v, kOliNotApplicable) || Is_Value(v, kOliAuto) || Is_Value(v, kOliDashes) ||
         Is_Value(v, kOliBlank);
}

void Pad_To(std::string& line, int visible) {
  int now = MT_String_Length(line.c_str());
  if (now < visible) line.append(static_cast<size_t>(visible - now), ' ');
}

// text right-aligned in width visible characters (unchanged when wider).
std::string Right_Aligned(const std::string& text, int width) {
  int now = MT_String_Length(text.c_str());
  return now < width ? std::string(static_cast<size_t>(width - now), ' ') + text : text;
}

int Half_Away(double x) { return static_cast<int>(std::lround(x)); }

// Number text of value in a field of width (flag 16 without decimals).
std::string Number_Field(double value, int width, int decimals) {
  std::string buffer(static_cast<size_t>(std::max(width, 0)) + 1, '\0');
  if (!formatNumber(value, decimals == 0 ? 16 : 0, std::max(width, 0), 0, decimals, buffer.data()))
    return std::string(static_cast<size_t>(std::max(width, 0)), ' ');
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

// The number text of value at its own length.
std::string Bare_Number(double value, int decimals) {
  std::string s = Number_Field(value, 60, decimals);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// A number cell's field of width w: the filler text, the dash of a zero
// area in cm², or the number; is_filler tells the first.
std::string Value_Field(double value, double factor, int w, int decimals, const std::string& unit,
                        bool* is_filler) {
  if (const char* filler = Filler_Text(value)) {
    *is_filler = true;
    return Right_Aligned(filler, w);
  }
  *is_filler = false;
  if (unit.find("cm╬/2") != std::string::npos && std::fabs(value) <= 1e-8) {
    std::string field(static_cast<size_t>(std::max(w, 0)), ' ');
    if (w > 0) field[static_cast<size_t>(w / 2)] = '-';
    return field;
  }
  return Number_Field(value * factor, w, decimals);
}

// A text cell: two blanks and the text left-aligned in w - 1 visible
// characters, cut to as many.
std::string Text_Cell(const char* text, size_t limit, int w) {
  size_t field = static_cast<size_t>(std::max(w - 1, 0));
  std::string t;
  if (text) {
    size_t len = strnlen(text, std::min(limit, static_cast<size_t>(kMaxCellText)));
    t = len >= static_cast<size_t>(kMaxCellText) ? "?????" : std::string(text, len);
  }
  // Cut to the field's visible width: format codes take no room, so a
  // text with codes keeps the characters they hide.
  while (!t.empty() && MT_String_Length(t.c_str()) > static_cast<int>(field)) t.pop_back();
  if (!t.empty() && static_cast<unsigned char>(t.back()) == 0xCE) t.pop_back();
  // Blanks up to the field's visible width (codes hide their characters).
  t.append(field - static_cast<size_t>(MT_String_Length(t.c_str())), ' ');
  return "  " + t;
}

std::string Char_Cell(char c, int w) {
  std::string field(static_cast<size_t>(std::max(w, 0)), ' ');
  if (w > 0 && c != '\0') field[static_cast<size_t>(w / 2)] = c;
  return " " + field;
}

std::string Bars_Cell(const Oli_Bar_Group& group, int w) {
  std::string text;
  if (group.count < 0) {
    text = "--- ";
  } else if (group.count > 0) {
    int i = group.diameter_index;
    std::string diameter = i >= 0 && i < 10 ? Vuk_Format("%.0f", kOlitabBarDiameters[i]) : "?";
    const std::string sign(1, kDiameterSign);
    text = group.bundle >= 2
               ? Vuk_Format(" ╬b%s%d %s %s %der Bnd.╬r", "╬u", group.count, sign.c_str(),
                            diameter.c_str(), group.bundle)
               : Vuk_Format(" ╬b%s%d %s %s╬r", "╬u", group.count, sign.c_str(), diameter.c_str());
  }
  return Right_Aligned(text, w + 1);
}

// Rows chosen by an extreme spec of a number column (first wins a tie).
struct Spec_Rows {
  int min = -1;
  int max = -1;
  bool Has(int r) const { return r == min || r == max; }
};

Spec_Rows Find_Spec_Rows(int spec, const Oli_Table_Column& col, int nrows,
                         const std::vector<char>& selected) {
  Spec_Rows out;
  if (spec == 0 || !col.data) return out;
  const bool by_abs = spec == -2 || spec == 2 || spec == 3;
  const bool want_min = spec == -1 || spec == -2 || spec == 3;
  const bool want_max = !(spec == -1 || spec == -2);
  double lo = 0, hi = 0;
  for (int r = 0; r < nrows; ++r) {
    if (!selected[static_cast<size_t>(r)]) continue;
    double v = Number_At(col.data, col.stride, r);
    if (Is_Gap(v)) continue;
    if (by_abs) v = std::fabs(v);
    if (want_min && (out.min < 0 || v < lo)) lo = v, out.min = r;
    if (want_max && (out.max < 0 || v > hi)) hi = v, out.max = r;
  }
  return out;
}

struct Cell_Pos {
  int col = -1;
  int row = -1;
  bool Is(int c, int r) const { return c == col && r == row; }
};

// What OliTabelle works out per column before it writes.
struct Column_Plan {
  Kind kind = Kind::kRowNumber;
  std::string unit;
  int width = 4;
  Spec_Rows marks;
  Spec_Rows emphasis;
  double sum = 0.0;
};

bool Numeric_With_Data(const Column_Plan& p, const Oli_Table_Column& c) {
  return p.kind == Kind::kNumber && c.data;
}

// Rows to print (flags 0x010 and 0x100 and the row filter).
std::vector<char> Select_Rows(const std::vector<Oli_Table_Column>& cols,
                              const std::vector<Column_Plan>& plans, int nrows,
                              const int* row_filter, unsigned flags) {
  const int ncols = static_cast<int>(cols.size());
  std::vector<char> selected(static_cast<size_t>(nrows), 1);
  if (flags & (kOliTabSelectCourse | kOliTabSelectExtremes)) {
    std::fill(selected.begin(), selected.end(), 0);
    auto select = [&](int r) { selected[static_cast<size_t>(r)] = 1; };
    for (int c = 0; c < ncols; ++c) {
      if (!Numeric_With_Data(plans[c], cols[c])) continue;
      double hi = -1e100, lo = 1e100;
      int hi_row = -1, lo_row = -1;
      for (int r = 0; r < nrows; ++r) {
        double v = Number_At(cols[c].data, cols[c].stride, r);
        if (v > hi) hi = v, hi_row = r;
        if (v < lo) lo = v, lo_row = r;
      }
      if (hi_row >= 0) select(hi_row);
      if (lo_row >= 0) select(lo_row);
    }
    if (flags & kOliTabSelectCourse) {
      select(0);
      select(nrows - 1);
      const int key = g_tab.key_column;
      const bool has_key = key >= 0 && key < ncols && Numeric_With_Data(plans[key], cols[key]);
      for (int c = 0; c < ncols; ++c) {
        if (!Numeric_With_Data(plans[c], cols[c])) continue;
        const int d = cols[c].decimals;
        auto value = [&](int r) { return Round_Value(Number_At(cols[c].data, cols[c].stride, r), d); };
        for (int r = 1; r <= nrows - 2; ++r) {
          double before = value(r - 1), here = value(r), after = value(r + 1);
          double rise = Round_Value(here - before, d), next_rise = Round_Value(after - here, d);
          if (rise != 0 && next_rise != 0 && (rise < 0) != (next_rise < 0)) select(r);
          if (before != 0 && here != 0 && (before < 0) != (here < 0)) select(r), select(r - 1);
          if (has_key) {
            const Oli_Table_Column& k = cols[key];
            double key_step = Round_Value(
                Number_At(k.data, k.stride, r) - Number_At(k.data, k.stride, r - 1), k.decimals);
            if (key_step == 0 && rise != 0) select(r), select(r - 1);
          }
        }
      }
    }
  }
  if (row_filter)
    for (int r = 0; r < nrows; ++r)
      if (row_filter[r] == 0) selected[static_cast<size_t>(r)] = 0;
  return selected;
}

int Longest_Note_Name() {
  size_t n = 0;
  for (const Table_Note& note : g_tab.notes) n = std::max(n, note.name.size());
  return static_cast<int>(n);
}

// The footnote mark of a cell with key, padded to the longest name.
std::string Note_Mark(int key, int longest) {
  std::string name;
  for (Table_Note& note : g_tab.notes) {
    if (note.key != key) continue;
    name = note.name;
    ++note.uses;
    break;
  }
  std::string mark = "╬/" + name + "╬r";
  mark.append(static_cast<size_t>(longest) - name.size(), ' ');
  return mark;
}

// A heading or unit text placed in its column of the line.
void Place_Heading(std::string& line, const std::string& text, int align, int start, int w,
                   int decimals) {
  if (text.empty()) return;
  const int len = Oli_Visible_Length(text.c_str());
  int at;
  if (align < 0) {
    at = start + 1;
  } else if (align > 0) {
    at = start + w - len;
  } else {
    at = start + Half_Away((w - len) / 2.0);
    if (decimals > 0 && at + len < start + w - decimals) at = start + w - decimals - len;
  }
  Pad_To(line, at);
  line += "╬r";
  line += text;
}

// Writes text as it is (a % stays a %); false when the stream failed.
bool Put(FILE* file, const std::string& text) { return std::fputs(text.c_str(), file) >= 0; }

}  // namespace

void Oli_Alloc_Table_Columns(int n, Oli_Table_Column** columns) {
  (void)kOlitabRegistered;
  if (!columns) return;
  if (n <= 0) {
    Tool_Free(columns);
    g_tab.allocated = 0;
    return;
  }
  void* block = Tool_Realloc(*columns, static_cast<long>(sizeof(Oli_Table_Column)) * n, 0);
  auto* cols = static_cast<Oli_Table_Column*>(block);
  for (int i = 0; i < n; ++i) new (cols + i) Oli_Table_Column{};
  *columns = cols;
  g_tab.allocated = n;
}

void Oli_Set_Long_Table_Rows(int n) { g_tab.long_rows = n; }

int Oli_Column_Is_Numeric(const Oli_Table_Column* column) {
  return column && Kind_Of(column->kind) == Kind::kNumber ? 1 : 0;
}

int Oli_Visible_Length(const char* text) {
  if (!text) return 0;
  int small = 0;
  bool in_small = false;
  for (const char* p = text; *p; ++p) {
    if (*p != kOlitabFormatByte) {
      if (in_small && *p != '\n' && *p != '\r') ++small;
      continue;
    }
    if (!p[1]) break;
    ++p;
    if (*p == '/' || *p == '\\') {
      in_small = true;
    } else if (*p == 'r') {
      in_small = false;
    } else if (*p == '{') {
      while (p[1] && *p != '}') ++p;
    }
  }
  return MT_String_Length(text) - static_cast<int>(small * kSmallCharShare);
}

void Oli_Add_Table_Note(int key, const char* name, const char* text) {
  std::string n = name ? std::string(name).substr(0, kNoteNameMax) : std::string();
  for (const Table_Note& note : g_tab.notes)
    if (note.key == key || note.name == n) return;
  std::string t = text ? std::string(text).substr(0, kNoteTextMax) : std::string();
  g_tab.notes.push_back(Table_Note{key, n, t, 0});
}

int Oli_Table_Note_Count() { return static_cast<int>(g_tab.notes.size()); }

void Oli_Clear_Table_Notes() { g_tab.notes = {}; }

int OliTabelle(FILE* file, int ncols, int nrows, const Oli_Table_Column* columns,
               const int* row_filter, const int* thick_rows, int extreme_mode, unsigned flags,
               const int* caption_counts, const char* const* caption_lines, int n_after,
               const char* const* after_lines) {
  if (!file || Oli_Switches().table == 0 || ncols < 1 || nrows < 1) {
    if (flags & kOliTabLongTable) OLI_setFlags(file, 896);
    return 0;
  }
  // A caller that describes more columns than it allocated has a bug; its
  // table is left out rather than ending the program with the user's input.
  if (ncols > g_tab.allocated) {
    Tool_Message_On_Channel(0, "%s", kTooFewColumns);
    return -1;
  }
  if (!columns) return -1;

  std::vector<Oli_Table_Column> cols(columns, columns + ncols);
  std::vector<Column_Plan> plans(static_cast<size_t>(ncols));
  for (int c = 0; c < ncols; ++c) {
    plans[c].kind = Kind_Of(cols[c].kind);
    plans[c].unit = Unit_Text(cols[c].kind);
    plans[c].width = cols[c].width;
  }

  if (flags & kOliTabShortTable) {
    OLI_setFlags(file, 896);
  } else if ((flags & kOliTabLongTable) || nrows >= g_tab.long_rows) {
    OLI_setFlags(file, 640);
  }

  const std::vector<char> selected = Select_Rows(cols, plans, nrows, row_filter, flags);
  auto is_selected = [&](int r) { return selected[static_cast<size_t>(r)] != 0; };

  // Per column: fitted width, extreme specs and sums.
  for (int c = 0; c < ncols; ++c) {
    const Oli_Table_Column& col = cols[c];
    Column_Plan& plan = plans[c];
    if (!Numeric_With_Data(plan, col)) continue;
    int fit = 0;
    if (flags & kOliTabFitNumbers) {
      std::optional<double> widest;
      for (int r = 0; r < nrows; ++r) {
        double v = Number_At(col.data, col.stride, r);
        if (!is_selected(r) || Filler_Text(v)) continue;
        if (!widest || std::fabs(v) > *widest) widest = std::fabs(v);
      }
      if (widest) fit = Oli_Visible_Length(Bare_Number(*widest * std::fabs(col.factor), col.decimals).c_str()) + 1;
    }
    plan.marks = Find_Spec_Rows(col.mark_spec, col, nrows, selected);
    plan.emphasis = Find_Spec_Rows(col.emphasis_spec, col, nrows, selected);
    if (col.sum) {
      for (int r = 0; r < nrows; ++r) {
        double v = Number_At(col.data, col.stride, r);
        if (Is_Value(v, kOliNotApplicable, 3)) {
          plan.sum = kOliNotApplicable;
          break;
        }
        if (Is_Value(v, kOliDashes) || Is_Value(v, kOliAuto) || Is_Value(v, kOliBlank)) continue;
        plan.sum += v * col.factor;
      }
    }
    plan.width = std::max(plan.width, fit);
  }

  // Widths.
  const int longest_note = Longest_Note_Name();
  for (int c = 0; c < ncols; ++c) {
    const Oli_Table_Column& col = cols[c];
    Column_Plan& plan = plans[c];
    if (!(flags & kOliTabKeepWidths)) {
      const char* heading = col.heading;
      if (*heading == '-' || *heading == '+') ++heading;
      if (c > 0) plan.width = std::max(plan.width, Oli_Visible_Length(heading) + 1);
      plan.width = std::max(plan.width, Oli_Visible_Length(plan.unit.c_str()) + 1);
    }
    if (col.note_keys) plan.width += longest_note;
  }
  std::vector<int> starts(static_cast<size_t>(ncols) + 1, 0);
  for (int c = 0; c < ncols; ++c) starts[c + 1] = starts[c] + plans[c].width + 1;

  // Overall extremes of the extreme mode.
  const bool mode_max = extreme_mode > ncols;
  const bool mode_min = extreme_mode < -ncols || extreme_mode == 9999 || extreme_mode == 999999;
  const bool mode_emphasises =
      extreme_mode == 999 || extreme_mode == 999999 || extreme_mode == -999;
  Cell_Pos overall_max, overall_min;
  if (mode_max || mode_min) {
    double hi = 0, lo = 0;
    for (int c = 0; c < ncols; ++c) {
      if (!Numeric_With_Data(plans[c], cols[c])) continue;
      for (int r = 0; r < nrows; ++r) {
        double v = Number_At(cols[c].data, cols[c].stride, r);
        if (!is_selected(r) || Filler_Text(v)) continue;
        if (mode_max && (overall_max.col < 0 || v > hi)) hi = v, overall_max = {c, r};
        if (mode_min && (overall_min.col < 0 || v < lo)) lo = v, overall_min = {c, r};
      }
    }
  }

  // Heading lines.
  bool has_title = false;
  for (int c = 0; c < ncols; ++c) has_title = has_title || cols[c].title[0] != '\0';
  std::string title_line, heading_line, unit_line;
  if (has_title) {
    bool seen = false;
    for (int c = 0; c < ncols; ++c) {
      const std::string title = cols[c].title;
      if (title == "=") continue;
      if (title.empty()) {
        if (seen) Pad_To(title_line, starts[c + 1]);
        continue;
      }
      int span = plans[c].width;
      for (int j = c + 1; j < ncols && std::strcmp(cols[j].title, "=") == 0; ++j)
        span += plans[j].width + 1;
      Pad_To(title_line, starts[c] + Half_Away((span - Oli_Visible_Length(title.c_str())) / 2.0));
      title_line += "╬r" + title;
      seen = true;
    }
  }
  for (int c = 0; c < ncols; ++c) {
    const char* heading = cols[c].heading;
    int align = *heading == '-' ? -1 : *heading == '+' ? 1 : 0;
    if (align != 0) ++heading;
    int decimals = plans[c].kind == Kind::kNumber ? cols[c].decimals : 0;
    Place_Heading(heading_line, heading, align, starts[c], plans[c].width, decimals);
    Place_Heading(unit_line, plans[c].unit, 0, starts[c], plans[c].width, decimals);
  }

  // Rows to write, in the order written.
  std::vector<int> rows;
  for (int r = 0; r < nrows; ++r) {
    if (!is_selected(r)) continue;
    if (flags & kOliTabSkipZeroRows) {
      bool any = false;
      for (int c = 0; c < ncols && !any; ++c)
        if (Numeric_With_Data(plans[c], cols[c]))
          any = Round_Value(Number_At(cols[c].data, cols[c].stride, r) * cols[c].factor,
                            cols[c].decimals) != 0;
      if (!any) continue;
    }
    rows.push_back(r);
  }
  if (flags & kOliTabReverse) std::reverse(rows.begin(), rows.end());

  bool ok = true;
  if (!(flags & kOliTabNoMoves)) Oli_Move_Y(file, 0.1);
  ok = Put(file, "#SHOWTABLE\n") && ok;
  if (caption_counts && caption_lines) {
    ok = Vuk_Fprintf(file, " %d %d %d\n", caption_counts[0], caption_counts[1], caption_counts[2]) >= 0 && ok;
    int n = std::max(caption_counts[0], 0) + std::max(caption_counts[1], 0) +
            std::max(caption_counts[2], 0);
    for (int i = 0; i < n; ++i)
      ok = Put(file, " " + std::string(caption_lines[i] ? caption_lines[i] : "") + "\n") && ok;
  } else {
    ok = Put(file, " 0 0 0\n") && ok;
  }
  std::string column_line = Vuk_Format(" %d %d -1 -1 %d", has_title ? 2 : 1,
                                       (flags & kOliTabNoUnitLine) ? 0 : 1, ncols - 1);
  if (flags & kOliTabWideColumnLine) column_line += Vuk_Format(" 0 0 0 0 0 0 0 %d", 2);
  ok = Put(file, column_line + "\n") && ok;
  if (ncols > 1) {
    std::string bounds;
    double previous = 0.0;
    for (int c = 0; c + 1 < ncols; ++c) {
      double at = std::strcmp(cols[c + 1].title, "=") == 0 ? previous : starts[c + 1];
      bounds += Vuk_Format(" %f", at);
      previous = at;
    }
    ok = Put(file, bounds + "\n") && ok;
  }
  if (has_title) ok = Put(file, " " + title_line + "\n") && ok;
  ok = Put(file, " " + heading_line + "\n") && ok;
  if (!(flags & kOliTabNoUnitLine)) ok = Put(file, " " + unit_line + "\n") && ok;

  const std::string thin_mark = Vuk_Format(" ╬{╬L 0 -1 -1 %f %f }", 0.5, 0.5);
  const std::string thick_mark = Vuk_Format(" ╬{╬L 0 -1 -1 %f %f }", 1.0, 1.0);
  for (size_t k = 0; k < rows.size(); ++k) {
    const int r = rows[k];
    std::string line;
    for (int c = 0; c < ncols; ++c) {
      const Oli_Table_Column& col = cols[c];
      const Column_Plan& plan = plans[c];
      const int w = plan.width;
      const bool emphasised_row = col.emphasised_rows && col.emphasised_rows[r];
      const std::string mark =
          col.note_keys ? Note_Mark(col.note_keys[k], longest_note) : std::string();
      std::string cell;
      if (plan.kind == Kind::kNumber || plan.kind == Kind::kRowNumber) {
        std::string field;
        bool filler = false, marked = false, emphasised = emphasised_row;
        if (plan.kind == Kind::kRowNumber) {
          field = Number_Field(r + (col.decimals > 0 ? col.decimals : 1), w, 0);
        } else if (col.data) {
          field = Value_Field(Number_At(col.data, col.stride, r), col.factor, w, col.decimals,
                              plan.unit, &filler);
          const bool at_extreme = overall_max.Is(c, r) || overall_min.Is(c, r);
          marked = plan.marks.Has(r) || (at_extreme && !mode_emphasises);
          emphasised = emphasised || plan.emphasis.Has(r) || (at_extreme && mode_emphasises);
        } else {
          field.assign(static_cast<size_t>(w), ' ');
        }
        if (col.note_keys) {
          field.erase(0, std::min(field.size(), static_cast<size_t>(longest_note)));
          field += mark;
        }
        if (marked && !filler) {
          cell = " ╬u" + field + "╬r";
        } else if (emphasised) {
          cell = " ╬b" + field + "╬r";
        } else {
          cell = " " + field;
        }
      } else {
        if (plan.kind == Kind::kText) {
          size_t row_length =
              static_cast<size_t>(std::max({col.width, col.decimals, 1}));
          const char* text =
              col.data ? Row_Address(col.data, col.stride, row_length, r) : nullptr;
          cell = Text_Cell(text, col.stride > 0 ? kMaxCellText : row_length, w);
        } else if (plan.kind == Kind::kChar) {
          cell = Char_Cell(col.data ? *Row_Address(col.data, col.stride, 1, r) : '\0', w);
        } else {
          Oli_Bar_Group group;
          if (col.data)
            std::memcpy(&group, Row_Address(col.data, col.stride, sizeof group, r), sizeof group);
          cell = Bars_Cell(group, w);
        }
        if (emphasised_row && plan.kind != Kind::kBars) cell = " ╬b" + cell.substr(1) + "╬r";
        cell += mark;
      }
      line += cell;
    }
    if (g_tab.thin_rows && g_tab.thin_rows[k]) line += "\n" + thin_mark;
    if (thick_rows && thick_rows[r] && k + 1 < rows.size()) line += thick_mark;
    ok = Put(file, line + "\n") && ok;
  }

  bool has_sum = false;
  for (int c = 0; c < ncols; ++c) has_sum = has_sum || cols[c].sum != 0;
  if (has_sum) {
    std::string line;
    bool sign_placed = false;
    for (int c = 0; c < ncols; ++c) {
      const int w = plans[c].width;
      std::string field;
      if (cols[c].sum && plans[c].kind == Kind::kNumber) {
        field = plans[c].sum == kOliNotApplicable ? Right_Aligned("n.e. ", w)
                                                  : Number_Field(plans[c].sum, w, cols[c].decimals);
      } else {
        field.assign(static_cast<size_t>(std::max(w, 0)), ' ');
        if (!sign_placed && w > 0) {
          int at = plans[c].kind == Kind::kRowNumber ? w - 1 : std::min(1, w - 1);
          field[static_cast<size_t>(at)] = kSumSign;
          sign_placed = true;
        }
      }
      line += " " + field;
    }
    line += Vuk_Format(" ╬{╬L 0 -1 -1 %f %f }", 0.0, 0.0);
    ok = Put(file, line + "\n") && ok;
  }

  ok = Put(file, "#END_OF_TEXT\n") && ok;
  if (!(flags & kOliTabNoMoves)) Oli_Move_Y(file, -0.4);

  if (!g_tab.notes.empty()) {
    const double left = Oli_Get_Left_Margin();
    Oli_Reserve_Small_Lines(file, static_cast<double>(g_tab.notes.size()));
    Oli_Move_Y(file, -0.114);
    for (const Table_Note& note : g_tab.notes)
      if (note.uses > 0) Oli_Print_Table_Line(file, "╬/%s╬r %s", note.name.c_str(), note.text.c_str());
    Oli_Move_Y(file, 0.228);
    Oli_Set_Left_Margin(file, left);
  }
  if (n_after > 0 && after_lines) {
    Oli_Reserve_Small_Lines(file, n_after);
    Oli_Move_Y(file, -0.19);
    for (int i = 0; i < n_after; ++i) Oli_Print_Table_Line(file, "%s", after_lines[i] ? after_lines[i] : "");
    Oli_Move_Y(file, 0.19);
  }
  if (flags & kOliTabLongTable) OLI_setFlags(file, 896);
  return ok && !std::ferror(file) ? 0 : -1;
}

void Oli_Init_Row_Selection(Oli_Row_Selection* selection, int nrows) {
  if (!selection) return;
  *selection = Oli_Row_Selection{};
  if (nrows <= 0) return;
  selection->row_filter = static_cast<int*>(Tool_Realloc(nullptr, static_cast<long>(sizeof(int)) * nrows, 0));
  std::fill(selection->row_filter, selection->row_filter + nrows, 1);
}

void Oli_Free_Row_Selection(Oli_Row_Selection* selection) {
  if (!selection) return;
  Tool_Free(&selection->row_filter);
  *selection = Oli_Row_Selection{};
}

int OliTabelle_Selected(FILE* file, int nrows, int ncols, const Oli_Table_Column* columns,
                        const Oli_Row_Selection* selection) {
  Oli_Row_Selection fresh;
  if (!selection) {
    Oli_Init_Row_Selection(&fresh, nrows);
    selection = &fresh;
  }
  // The key column and the thin rules hold for this one table.
  struct Restore {
    ~Restore() {
      g_tab.key_column = -1;
      g_tab.thin_rows = nullptr;
    }
  } restore;
  g_tab.key_column = selection->key_column;
  g_tab.thin_rows = selection->thin_rows;
  int result = OliTabelle(file, ncols, nrows, columns, selection->row_filter, selection->thick_rows,
                          0, selection->flags, nullptr, nullptr, 0, nullptr);
  if (selection == &fresh) Oli_Free_Row_Selection(&fresh);
  return result;
}

int Oli_Print_Record_Table(FILE* file, int nrecords, int ncolumns, const Oli_Record_Row* records) {
  if (!file || Oli_Switches().table == 0 || nrecords < 1 || ncolumns < 1 || !records) return 0;
  // Cells of every record as they print, at their own length.
  std::vector<std::vector<std::string>> cells(static_cast<size_t>(nrecords));
  int cell_width = 0, label_width = 0, unit_width = 0;
  for (int i = 0; i < nrecords; ++i) {
    const Oli_Record_Row& rec = records[i];
    const Kind kind = Kind_Of(rec.kind);
    label_width = std::max(label_width, MT_String_Length(rec.label));
    if (kind != Kind::kBars) unit_width = std::max(unit_width, MT_String_Length(Unit_Text(rec.kind).c_str()));
    for (int j = 0; j < ncolumns; ++j) {
      std::string cell;
      if (kind == Kind::kNumber && rec.data) {
        bool filler = false;
        cell = Value_Field(Number_At(rec.data, -1, j), rec.factor, rec.width, rec.decimals,
                           Unit_Text(rec.kind), &filler);
      } else if (kind == Kind::kRowNumber) {
        cell = Number_Field(j + (rec.decimals > 0 ? rec.decimals : 1), rec.width, 0);
      } else if (kind == Kind::kText && rec.data) {
        size_t row_length = static_cast<size_t>(std::max({rec.width, rec.decimals, 1}));
        cell = Text_Cell(Row_Address(rec.data, -1, row_length, j), row_length, rec.width);
      } else if (kind == Kind::kChar && rec.data) {
        cell = Char_Cell(*Row_Address(rec.data, -1, 1, j), rec.width);
      } else if (kind == Kind::kBars && rec.data) {
        Oli_Bar_Group group;
        std::memcpy(&group, Row_Address(rec.data, -1, sizeof group, j), sizeof group);
        cell = Bars_Cell(group, rec.width);
      }
      cell.erase(0, std::min(cell.find_first_not_of(' '), cell.size()));
      cell_width = std::max(cell_width, Oli_Visible_Length(cell.c_str()));
      cells[i].push_back(cell);
    }
  }
  bool ok = true;
  Oli_Move_Y(file, 0.1);
  ok = Vuk_Fprintf(file, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1 %d\n", ncolumns + 1) >= 0 && ok;
  std::string bounds = Vuk_Format(" %f", static_cast<double>(label_width + 1));
  double at = label_width + unit_width + 3;
  bounds += Vuk_Format(" %f", at);
  for (int j = 1; j < ncolumns; ++j) bounds += Vuk_Format(" %f", at += cell_width + 1);
  ok = Put(file, bounds + "\n") && ok;
  for (int i = 0; i < nrecords; ++i) {
    const Oli_Record_Row& rec = records[i];
    const bool bars = Kind_Of(rec.kind) == Kind::kBars;
    std::string label = bars ? "╬u╬b" + std::string(rec.label) + "╬r╬u"
                             : "╬b" + std::string(rec.label) + "╬r";
    Pad_To(label, label_width);
    std::string unit = bars ? std::string() : Unit_Text(rec.kind) + "╬r";
    Pad_To(unit, unit_width);
    std::string line = " " + label + "  " + unit;
    for (const std::string& cell : cells[i]) line += " " + Right_Aligned(cell, cell_width);
    if (i + 1 < nrecords) line += Vuk_Format(" ╬{╬L 0 -1 -1 %f %f }", 1.0, 1.0);
    ok = Put(file, line + "\n") && ok;
  }
  ok = Put(file, "#END_OF_TEXT\n") && ok;
  Oli_Move_Y(file, -0.4);
  return ok && !std::ferror(file) ? 0 : -1;
}
