#include "platform/oli/olireader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/cp850.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"

namespace {

// Graphic commands the drawings may hold.
constexpr int kCommands[] = {1,  2,  3,  4,  6,  7,  8,  9,  10, 13, 14, 16, 18, 20, 23, 24,
                             27, 30, 31, 34, 35, 38, 50, 51, 52, 53, 59, 60, 61, 62, 75};

// Directives and the number of value lines each takes.
struct Directive_Kind {
  const char* name;
  int values;
};
constexpr Directive_Kind kDirectives[] = {
    {"#SETFLAGS", 1},   {"#SETLAYOUT", 1},    {"#SETYPOS", 1},      {"#SETMARGINS", 1},
    {"#RESERVESPACE", 1}, {"#SETBOOKMARK", 1}, {"#STOREYPOS", 1},   {"#RESTOREYPOS", 1},
    {"#INCLUDE", 1},    {"#CONTENTS", 1},     {"#LIBMASK", 1},      {"#LIBMACRO", 1},
    {"#UNLIBMACRO", 0}, {"#PUSHMARGINS", 0}, {"#POPMARGINS", 1}, {"#NEWPAGE", 0},
    {"#SETMARGINSCHAR", 1}, {"#RESETMAXMARGIN", 0},
};

std::string_view Trimmed(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

std::string Olireader_Trim(std::string_view s) { return std::string(Trimmed(s)); }

// The line without its first blank (text lines are written with one).
std::string Unblank(std::string_view s) { return std::string(!s.empty() && s[0] == ' ' ? s.substr(1) : s); }

int To_Int(double v) {
  if (!(v > -1e9 && v < 1e9)) return 0;
  return static_cast<int>(v);
}

// Directives start in the first column; text lines start with a blank, so
// a text may begin with '#'.
bool Is_Directive(std::string_view line) { return !line.empty() && line[0] == '#'; }

bool Is_End(std::string_view line) { return line.rfind("#END_OF_TEXT", 0) == 0; }

bool Is_Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The number a word of [p, end) starts with at p: decimal, or hexadecimal
// after "0x". Returns the end of the word, or null when the word is no
// finite number. A plain decimal as the writers' "%lf" makes ("-3.666667")
// is read in the same pass that finds the word's end: at most 15 digits
// over a power of ten, both held exactly, so that one division gives the
// correctly rounded value, the same as the library's reading. Any other
// form (exponents, signs, lone points, more digits) goes to the library's
// reader.
const char* Number_Word(const char* p, const char* end, double* v) {
  static constexpr double kTens[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = p < end && *p == '-';
  const char* q = p + negative;
  uint64_t m = 0;
  const char* digits = q;
  while (q < end && static_cast<unsigned char>(*q - '0') < 10) m = m * 10 + uint64_t(*q++ - '0');
  const long before = q - digits;
  long places = 0;
  bool point = false;
  if (q < end && *q == '.') {
    point = true;
    const char* fraction = ++q;
    while (q < end && static_cast<unsigned char>(*q - '0') < 10) m = m * 10 + uint64_t(*q++ - '0');
    places = q - fraction;
  }
  if ((q == end || Is_Blank(*q)) && before > 0 && (!point || places > 0) && before + places <= 15) {
    const double d = double(m) / kTens[places];
    *v = negative ? -d : d;
    return q;
  }
  const char* word = p;
  while (word < end && !Is_Blank(*word)) ++word;
  std::from_chars_result r{};
  if (word - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    unsigned long long n = 0;
    r = std::from_chars(p + 2, word, n, 16);
    *v = double(n);
  } else {
    r = std::from_chars(p + (p < word && *p == '+' && p + 1 < word && p[1] != '-'), word, *v);
  }
  if (r.ec != std::errc() || r.ptr != word || !std::isfinite(*v)) return nullptr;
  return word;
}

// The numbers of a line; false when a word of it is no number.
bool Line_Numbers(std::string_view line, std::vector<double>* out) {
  out->clear();
  const char *p = line.data(), *end = p + line.size();
  for (;;) {
    while (p < end && Is_Blank(*p)) ++p;
    if (p == end) return true;
    double v = 0;
    if (!(p = Number_Word(p, end, &v))) return false;
    out->push_back(v);
  }
}

// True when every word of the text is a number (and there is one).
bool All_Numbers(std::string_view text) {
  size_t words = 0;
  for (size_t at = text.find_first_not_of(" \t\r"); at != std::string::npos;
       at = text.find_first_not_of(" \t\r", text.find_first_of(" \t\r", at)))
    ++words;
  return words > 0 && Oli_Numbers(text, words + 1).size() == words;
}

class Reader {
 public:
  Reader(std::string_view bytes, std::string name, const Oli_Read_Options& options, int depth,
         std::set<std::string>* visited, std::vector<Oli_Warning>* warnings)
      : name_(std::move(name)), options_(options), depth_(depth), visited_(visited),
        warnings_(warnings) {
    Split(bytes);
  }

  std::vector<Oli_Block> Blocks() {
    std::vector<Oli_Block> out;
    while (at_ < lines_.size()) {
      const Raw_Line& l = lines_[at_];
      const std::string t = Olireader_Trim(l.text);
      if (t.empty()) {
        ++at_;
        continue;
      }
      if (Is_Directive(l.text)) {
        ++at_;
        Directive(t, l.line, out);
        continue;
      }
      const std::vector<double> n = Oli_Numbers(t, 1);
      if (!n.empty() && n[0] == 75) {
        Oli_Block b = Start(Oli_Block::kPicture, l.line);
        b.command = Command_Line();
        out.push_back(std::move(b));
        continue;
      }
      Warn(l.line, "text outside a block");
      ++at_;
    }
    return out;
  }

 private:
  void Split(std::string_view bytes) {
    if (bytes.size() > kOliMaxFileBytes) {
      Warn(0, Vuk_Format("list longer than %zu bytes; the rest is not read", kOliMaxFileBytes));
      bytes = bytes.substr(0, kOliMaxFileBytes);
    }
    int number = 0;
    size_t pos = 0;
    lines_.reserve(size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    while (pos < bytes.size()) {
      size_t end = bytes.find('\n', pos);
      if (end == std::string_view::npos) end = bytes.size();
      std::string_view text = bytes.substr(pos, end - pos);
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      ++number;
      if (text.size() > kOliMaxLineBytes) {
        Warn(number, Vuk_Format("line longer than %zu bytes is cut", kOliMaxLineBytes));
        text = text.substr(0, kOliMaxLineBytes);
      }
      lines_.push_back(Raw_Line{text, number});
      pos = end + 1;
    }
  }

  void Warn(int line, std::string text) {
    if (warnings_->size() >= 10000) return;
    warnings_->push_back(Oli_Warning{name_, line, std::move(text)});
  }

  Oli_Block Start(Oli_Block::Kind kind, int line) {
    Oli_Block b;
    b.kind = kind;
    b.line = line;
    b.file = name_;
    return b;
  }

  bool At_End() const { return at_ >= lines_.size(); }
  int Last_Line() const { return at_ > 0 && at_ <= lines_.size() ? lines_[at_ - 1].line : 0; }
  int Line_Number() const { return At_End() ? (lines_.empty() ? 0 : lines_.back().line) : lines_[at_].line; }

  // The next line, unless the list ends or a directive starts there (the
  // block was cut); then warns "unbalanced" once for the block.
  bool Next(std::string* text, int* number, const char* what, bool* warned) {
    if (!At_End() && !Is_Directive(lines_[at_].text)) {
      text->assign(lines_[at_].text);
      *number = lines_[at_].line;
      ++at_;
      return true;
    }
    if (!*warned) {
      *warned = true;
      Warn(Line_Number(), Vuk_Format("unbalanced %s: cut before its end", what));
    }
    return false;
  }

  void Directive(const std::string& t, int line, std::vector<Oli_Block>& out) {
    const std::string name = t.substr(0, t.find_first_of(" \t"));
    if (name == "#SHOWPARA") return out.push_back(Para(line));
    if (name == "#SHOWTABLE") return out.push_back(Table(line, false));
    if (name == "#SHOWTEXT") return out.push_back(Table(line, true));
    if (name == "#SHOWGRAFIC") return out.push_back(Graphic_Block(line));
    if (name == "#STRIPEGRAFIC") return out.push_back(Stripe(line));
    if (name == "#SHOWXYPLOT") return out.push_back(XY_Plot(line));
    if (Is_End(name)) return Warn(line, "unbalanced #END_OF_TEXT outside a block");
    for (const Directive_Kind& d : kDirectives) {
      if (name != d.name) continue;
      Oli_Block b = Start(Oli_Block::kDirective, line);
      b.name = name;
      for (int i = 0; i < d.values; ++i) {
        // An include may stand a few empty lines before its name.
        while (name == "#INCLUDE" && !At_End() && Olireader_Trim(lines_[at_].text).empty()) ++at_;
        if (At_End() || Is_Directive(lines_[at_].text)) {
          Warn(line, Vuk_Format("%s without its value line", name.c_str()));
          break;
        }
        b.values.emplace_back(lines_[at_++].text);
      }
      Check_Values(b);
      if (name == "#INCLUDE" && !b.values.empty()) Include(b);
      out.push_back(std::move(b));
      return;
    }
    Warn(line, "unknown directive " + Cp850_To_Utf8(name));
    // Its value lines go with it.
    while (!At_End() && !Olireader_Trim(lines_[at_].text).empty() && !Is_Directive(lines_[at_].text)) ++at_;
  }

  void Check_Values(const Oli_Block& b) {
    if (b.values.empty()) return;
    const std::vector<double> n = Oli_Numbers(b.values[0]);
    size_t need = 0;
    if (b.name == "#SETYPOS") need = 2;
    if (b.name == "#SETMARGINS") need = 3;
    if (b.name == "#SETMARGINSCHAR") need = 5;
    if (b.name == "#RESERVESPACE" || b.name == "#SETBOOKMARK" || b.name == "#SETFLAGS" ||
        b.name == "#SETLAYOUT" || b.name == "#POPMARGINS")
      need = 1;
    if (b.name == "#STOREYPOS" || b.name == "#RESTOREYPOS") {
      if (n.empty() || n[0] < 0 || n[0] > 9 || n[0] != std::floor(n[0]))
        Warn(b.line + 1, "position slot is not 0 to 9");
      return;
    }
    if (b.name == "#SETBOOKMARK") {
      // The text follows the code on the same line.
      if (Oli_Numbers(b.values[0], 1).empty()) Warn(b.line + 1, "bookmark without its code");
      return;
    }
    if (n.size() < need) Warn(b.line + 1, Vuk_Format("%s needs %zu numbers", b.name.c_str(), need));
    if (b.name == "#SETYPOS" && n.size() >= 2 && n[0] != 1 && n[0] != 4)
      Warn(b.line + 1, Vuk_Format("#SETYPOS mode %g is not 1 or 4", n[0]));
  }

  void Include(Oli_Block& b) {
    const std::string named = Olireader_Trim(b.values[0]);
    if (!options_.follow_includes) return;
    if (depth_ + 1 >= kOliMaxIncludeDepth) {
      Warn(b.line, "includes nested too deep: " + Cp850_To_Utf8(named));
      return;
    }
    const std::string file = Oli_Resolve_Include(named, options_.component_id, name_);
    if (file.empty()) {
      Warn(b.line, "missing include " + Cp850_To_Utf8(named));
      return;
    }
    const std::string key = Vuk_Find_Path(file);
    if (!visited_->insert(key).second) {
      Warn(b.line, "include loop: " + Cp850_To_Utf8(named));
      return;
    }
    std::string bytes;
    if (!Read_Whole(file, &bytes)) {
      Warn(b.line, "include cannot be read: " + Cp850_To_Utf8(named));
    } else {
      Reader inner(bytes, file, options_, depth_ + 1, visited_, warnings_);
      b.included = inner.Blocks();
    }
    visited_->erase(key);
  }

 public:
  static bool Read_Whole(const std::string& path, std::string* bytes) {
    FILE* f = Vuk_Fopen(path.c_str(), "rb");
    if (!f) return false;
    // Room for the whole file at once, as far as the limit allows.
    if (std::fseek(f, 0, SEEK_END) == 0) {
      const long size = std::ftell(f);
      if (size > 0) bytes->reserve(std::min<size_t>(size_t(size), kOliMaxFileBytes) + 1);
      std::rewind(f);
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
      bytes->append(buf, n);
      if (bytes->size() > kOliMaxFileBytes) break;
    }
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
  }

 private:
  // A caption group: a line of three counts, then that many lines, into
  // groups[0..2].
  bool Captions(std::vector<std::string>* groups, const char* what, bool* warned) {
    std::string text;
    int number = 0;
    if (!Next(&text, &number, what, warned)) return false;
    const std::vector<double> counts = Oli_Numbers(text, 3);
    if (counts.size() < 3) Warn(number, "caption counts are not three numbers");
    for (size_t g = 0; g < counts.size(); ++g) {
      int c = To_Int(counts[g]);
      if (c < 0 || c > kOliMaxCaptionLines) {
        Warn(number, Vuk_Format("caption count %d is out of range", c));
        c = c < 0 ? 0 : kOliMaxCaptionLines;
      }
      for (int i = 0; i < c; ++i) {
        if (!Next(&text, &number, what, warned)) return false;
        groups[g].push_back(Unblank(text));
      }
    }
    return true;
  }

  // The two caption groups of a drawing, each group's lines together.
  bool Graphic_Captions(Oli_Graphic* g, const char* what, bool* warned) {
    for (int i = 0; i < 2; ++i) {
      std::vector<std::string> groups[3];
      if (!Captions(groups, what, warned)) return false;
      for (auto& group : groups)
        for (auto& text : group) g->captions[i].push_back(text);
    }
    return true;
  }

  // Format record lines up to the line -1.
  bool Record_Lines(std::vector<Oli_Line>* record, bool* warned) {
    std::string text;
    int number = 0;
    while (Next(&text, &number, "#SHOWPARA", warned)) {
      if (Olireader_Trim(text) == "-1") return true;
      if (record->size() >= 2 * kOliMaxTabs + 32) {
        Warn(number, "format record too long");
        *warned = true;
        return false;
      }
      record->push_back(Oli_Line{text, number, {}});
    }
    return false;
  }

  // Parses the fields after the flags (and after skip lines of the
  // record's own writers); true when they use up the record exactly.
  static bool Format_Fields(const std::vector<Oli_Line>& r, size_t at, Oli_Para_Format* f) {
    auto take = [&](size_t need) -> std::vector<double> {
      if (at >= r.size()) return {};
      std::vector<double> n = Oli_Numbers(r[at].text);
      if (n.size() != need) return {};
      ++at;
      return n;
    };
    std::vector<double> n = take(1);
    if (n.empty()) return false;
    f->font = To_Int(n[0]);
    if (f->flags & 0x10) {
      if ((n = take(2)).empty()) return false;
      f->space_before = n[1];
    }
    if (f->flags & 0x20) {
      if ((n = take(4)).empty()) return false;
      f->indent = n[1];
      f->indent2 = n[3];
    }
    if (f->flags & 0x40) {
      if (at >= r.size()) return false;
      n = Oli_Numbers(r[at].text);
      ++at;
      if (n.size() == 2 && n[0] == 0) {
        const int count = To_Int(n[1]);
        if (count < 0 || count > kOliMaxTabs) return false;
        for (int i = 0; i < count; ++i) {
          if ((n = take(2)).empty()) return false;
          f->tabs.push_back(n[1]);
        }
      } else if (n.size() == 1 && n[0] == 2) {
        if ((n = take(2)).empty()) return false;
        f->tab_spacing = n[1];
      } else {
        return false;
      }
    }
    if ((f->flags & 0x400) && take(1).empty()) return false;
    if ((f->flags & 0x800) && take(2).empty()) return false;
    if ((f->flags & 0x200) && take(2).empty()) return false;
    return at == r.size();
  }

  void Format(const std::vector<Oli_Line>& r, Oli_Para_Format* f, int line) {
    if (r.empty()) {
      Warn(line, "paragraph format record is empty");
      return;
    }
    const std::vector<double> flags = Oli_Numbers(r[0].text, 1);
    f->flags = flags.empty() ? 0u : static_cast<unsigned>(To_Int(flags[0]));
    // The record's own writers (flag bits 1 and 2) write lines we cannot
    // know; the first count of them that leaves a valid record wins.
    const size_t max_skip = (f->flags & 0x3) ? r.size() : 1;
    for (size_t skip = 0; skip < max_skip; ++skip) {
      Oli_Para_Format g = *f;
      if (Format_Fields(r, 1 + skip, &g)) {
        *f = g;
        return;
      }
    }
    Warn(r[0].line, "paragraph format record cannot be read");
  }

  Oli_Block Para(int line) {
    Oli_Block b = Start(Oli_Block::kPara, line);
    bool warned = false;
    std::vector<Oli_Line> record;
    if (!Record_Lines(&record, &warned)) return b;
    Oli_Paragraph p;
    Format(record, &p.format, line);
    std::string text;
    int number = 0;
    for (;;) {
      // Text lines up to the end line.
      bool ended = false;
      while (!At_End()) {
        const std::string_view t = lines_[at_].text;
        if (Is_End(t)) {
          ++at_;
          ended = true;
          break;
        }
        if (Is_Directive(t)) break;
        p.lines.push_back(Oli_Line{Unblank(lines_[at_].text), lines_[at_].line, {}});
        ++at_;
      }
      b.paragraphs.push_back(std::move(p));
      p = Oli_Paragraph();
      if (!ended) {
        Next(&text, &number, "#SHOWPARA", &warned);
        return b;
      }
      // Separator or closing record.
      if (!Next(&text, &number, "#SHOWPARA", &warned)) return b;
      const std::vector<double> flags = Oli_Numbers(text, 1);
      const unsigned f = flags.empty() ? 0u : static_cast<unsigned>(To_Int(flags[0]));
      if (flags.empty()) Warn(number, "paragraph record without its flags");
      double space = 0.0;
      if (f & 0x1000) {
        if (!Next(&text, &number, "#SHOWPARA", &warned)) return b;
        const std::vector<double> n = Oli_Numbers(text, 2);
        if (n.size() == 2) space = n[1];
        else Warn(number, "paragraph space is not two numbers");
      }
      if (f & 0x4) {
        record.clear();
        if (!Record_Lines(&record, &warned)) return b;
        Format(record, &p.format, number);
        p.format.space_before += space;
        continue;
      }
      b.space_after = space;
      if (!Next(&text, &number, "#SHOWPARA", &warned)) return b;
      if (Olireader_Trim(text) != "-1") Warn(number, "paragraph block does not end with -1");
      return b;
    }
  }

  Oli_Block Table(int line, bool showtext) {
    const char* what = showtext ? "#SHOWTEXT" : "#SHOWTABLE";
    Oli_Block b = Start(Oli_Block::kTable, line);
    b.name = what;
    bool warned = false;
    bool ends = true;
    std::string text;
    int number = 0;
    if (showtext) {
      b.text_only = true;
    } else {
      if (!Captions(b.captions.data(), what, &warned)) return b;
      if (!Next(&text, &number, what, &warned)) return b;
      b.column_line = Oli_Numbers(text, 16);
      // The result tables write the heading counts on a line of their own.
      if (b.column_line.size() == 2 && !At_End() && !Is_Directive(lines_[at_].text) &&
          All_Numbers(lines_[at_].text)) {
        const std::vector<double> rest = Oli_Numbers(lines_[at_].text, 14);
        b.column_line.insert(b.column_line.end(), rest.begin(), rest.end());
        number = lines_[at_++].line;
      }
      const std::vector<double>& c = b.column_line;
      if (c.size() < 4) Warn(number, "column line has fewer than four numbers");
      if (c.size() == 4 && c[2] == 0 && c[3] == 0) {
        // Captions only: no body and no end line.
        b.one_line = true;
        return b;
      }
      const int k = c.size() >= 5 ? To_Int(c[4]) : 0;
      b.text_only = k <= 0;
      if (c.size() >= 5 && c[2] == -1) b.heading_rows = std::max(0, std::min(To_Int(c[0]) + To_Int(c[1]), 8));
      // Without -1 there the block has no end line: the next directive ends it.
      ends = c.size() < 5 || c[2] < 0;
      if (k > 0 && !At_End() && !Is_Directive(lines_[at_].text) && All_Numbers(lines_[at_].text)) {
        std::vector<double> bounds = Oli_Numbers(lines_[at_].text, kOliMaxBoundaries + 1);
        if (bounds.size() > size_t(kOliMaxBoundaries)) {
          Warn(lines_[at_].line, "too many column boundaries");
          bounds.resize(kOliMaxBoundaries);
        }
        b.boundaries = bounds;
        ++at_;
      }
    }
    while (!At_End()) {
      const std::string_view t = lines_[at_].text;
      if (Is_End(t)) {
        ++at_;
        return b;
      }
      if (Is_Directive(t)) break;
      b.rows.push_back(Oli_Line{Unblank(lines_[at_].text), lines_[at_].line, {}});
      ++at_;
    }
    if (ends) {
      Next(&text, &number, what, &warned);
    } else {
      while (!b.rows.empty() && Olireader_Trim(b.rows.back().text).empty()) b.rows.pop_back();
    }
    return b;
  }

  // --- x-y diagrams: numbers read across lines, caption groups by count --

  struct Plot_Reader {
    std::vector<double> numbers;  // the rest of the current line
    size_t at = 0;
    bool warned = false;
    bool bad = false;
  };

  // The next number of the diagram; false when the block is cut or a line
  // holds words that are no numbers.
  bool Plot_Number(Plot_Reader* r, double* v) {
    while (r->at >= r->numbers.size()) {
      if (r->bad) return false;
      if (At_End() || Is_Directive(lines_[at_].text)) {
        std::string text;
        int number = 0;
        Next(&text, &number, "#SHOWXYPLOT", &r->warned);
        return false;
      }
      const Raw_Line& l = lines_[at_];
      r->at = 0;
      if (!Line_Numbers(l.text, &r->numbers)) {
        Warn(l.line, "x-y diagram line is no numbers");
        r->bad = true;
        return false;
      }
      ++at_;
    }
    *v = r->numbers[r->at++];
    return true;
  }

  bool Plot_Count(Plot_Reader* r, int max, const char* what, int* n) {
    double v = 0;
    if (!Plot_Number(r, &v)) return false;
    *n = To_Int(v);
    if (*n < 0 || *n > max) {
      if (v > max) Warn(Last_Line(), Vuk_Format("x-y diagram has more than %d %s", max, what));
      *n = std::max(0, std::min(*n, max));
    }
    return true;
  }

  // A caption group starts on a line of its own.
  bool Plot_Captions(Plot_Reader* r, std::array<std::vector<std::string>, 3>* groups) {
    if (r->at < r->numbers.size()) {
      Warn(Last_Line(), "x-y diagram line holds more numbers than it needs");
      r->at = r->numbers.size();
    }
    return Captions(groups->data(), "#SHOWXYPLOT", &r->warned);
  }

  bool Plot_Curve(Plot_Reader* r, size_t segments, Oli_XY_Curve* c) {
    double v = 0;
    if (!Plot_Captions(r, &c->captions) || !Plot_Number(r, &v)) return false;
    c->flags = static_cast<unsigned>(To_Int(v));
    c->values.reserve(segments);
    for (size_t i = 0; i < segments; ++i) {
      std::array<double, 2> pair{};
      if (!Plot_Number(r, &pair[0]) || !Plot_Number(r, &pair[1])) return false;
      c->values.push_back(pair);
    }
    return true;
  }

  // Title groups, frame, segments, diagram flags and graph count, then per
  // graph its captions, style, curve count and range, and per curve its
  // captions, flags and two values per segment. Ends after the last curve
  // (or at an end line).
  Oli_Block XY_Plot(int line) {
    Oli_Block b = Start(Oli_Block::kXYPlot, line);
    Oli_XY_Plot& p = b.plot;
    Plot_Reader r;
    auto read = [&]() {
      if (!Plot_Captions(&r, &p.captions)) return;
      for (double& f : p.frame)
        if (!Plot_Number(&r, &f)) return;
      int n = 0;
      double first = 0, last = 0;
      // A segment takes a line: more than the list has lines is a lie.
      if (!Plot_Count(&r, int(std::min<size_t>(lines_.size(), 1u << 24)), "segments", &n) ||
          !Plot_Number(&r, &first) || !Plot_Number(&r, &last))
        return;
      p.first = first, p.last = last;
      for (int i = 0; i < n; ++i) {
        double s[4];
        for (double& x : s)
          if (!Plot_Number(&r, &x)) return;
        p.segments.push_back(Oli_XY_Segment{To_Int(s[0]), To_Int(s[2]), s[1], s[3]});
      }
      double flags = 0;
      int graphs = 0;
      if (!Plot_Number(&r, &flags) || !Plot_Count(&r, kOliMaxXYGraphs, "graphs", &graphs)) return;
      p.flags = static_cast<unsigned>(To_Int(flags));
      for (int g = 0; g < graphs; ++g) {
        Oli_XY_Graph& graph = p.graphs.emplace_back();
        double style = 0;
        int curves = 0;
        if (!Plot_Captions(&r, &graph.captions) || !Plot_Number(&r, &style) ||
            !Plot_Count(&r, kOliMaxXYCurves, "curves", &curves) || !Plot_Number(&r, &graph.low) ||
            !Plot_Number(&r, &graph.high))
          return;
        graph.style = static_cast<unsigned>(To_Int(style));
        for (int c = 0; c < curves; ++c)
          if (!Plot_Curve(&r, p.segments.size(), &graph.curves.emplace_back())) return;
      }
      if (r.at < r.numbers.size()) Warn(Last_Line(), "x-y diagram line holds more numbers than it needs");
      // Some writers close the diagram with an end line.
      while (!At_End() && Olireader_Trim(lines_[at_].text).empty()) ++at_;
      if (!At_End() && Is_End(lines_[at_].text)) ++at_;
    };
    read();
    // A diagram that could not be read to its end leaves its lines.
    if (r.bad || r.warned) {
      while (!At_End() && !Is_Directive(lines_[at_].text)) ++at_;
    }
    return b;
  }

  // A command line, with the bytes a picture command embeds after it.
  // picture: the line may be a picture command 75 (false when its command
  // is known to be another).
  Oli_Line Command_Line(bool picture = true) {
    Oli_Line l{std::string(lines_[at_].text), lines_[at_].line, {}};
    ++at_;
    if (!picture) return l;
    const std::vector<double> n = Oli_Numbers(l.text, 3);
    if (n.size() < 3 || n[0] != 75) return l;
    if (!(To_Int(n[1]) & 0x1000)) return l;
    if (At_End() || Olireader_Trim(lines_[at_].text).rfind('{', 0) != 0) {
      Warn(l.line, "embedded picture without its bytes");
      return l;
    }
    bool closed = false;
    bool bad = false;
    int first = lines_[at_].line;
    while (!At_End() && !closed) {
      const std::string_view t = lines_[at_].text;
      if (Is_Directive(t)) break;
      ++at_;
      int nibble = -1;
      for (char c : t) {
        if (c == '{' || c == ' ' || c == '\r' || c == '\t') continue;
        if (c == '}') {
          closed = true;
          break;
        }
        int v = (c >= '0' && c <= '9') ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (v < 0) {
          bad = true;
          continue;
        }
        if (nibble < 0) {
          nibble = v;
        } else {
          if (l.data.size() < kOliMaxEmbeddedBytes) l.data += static_cast<char>(nibble * 16 + v);
          else bad = true;
          nibble = -1;
        }
      }
      if (nibble >= 0) bad = true;
    }
    if (!closed) Warn(first, "embedded picture bytes are cut before their '}'");
    if (bad) Warn(first, "embedded picture bytes are not clean hexadecimal pairs");
    return l;
  }

  // Commands up to the end line ("-1" or "0"); true when it was found.
  bool Commands(Oli_Graphic* g, const char* what, bool* warned, bool rows) {
    while (!At_End()) {
      // Seen in place: a drawing's tens of thousands of lines are copied
      // once, into their commands.
      const std::string_view t = Trimmed(lines_[at_].text);
      if (t.empty()) {
        ++at_;
        continue;
      }
      if (t == "-1" || t == "0") {
        ++at_;
        // Drawings hold the most lines of a list: no room kept for more.
        g->commands.shrink_to_fit();
        return true;
      }
      if (Is_Directive(lines_[at_].text)) {
        const std::string_view name = t.substr(0, t.find_first_of(" \t"));
        // The symbol libraries may be named inside a drawing.
        if (name == "#LIBMASK" || name == "#LIBMACRO") {
          at_ += At_End() ? 0 : 1;
          if (!At_End() && !Is_Directive(lines_[at_].text)) ++at_;
          continue;
        }
        if (name == "#UNLIBMACRO") {
          ++at_;
          continue;
        }
        break;
      }
      double first = 0;
      const bool number = Number_Word(t.data(), t.data() + t.size(), &first) != nullptr;
      const int cmd = number ? To_Int(first) : -1;
      bool known = false;
      for (int k : kCommands) known = known || k == cmd;
      if (!known || first != cmd) {
        Warn(lines_[at_].line, !number ? "drawing line is no command"
                                       : Vuk_Format("unknown graphic command %g", first));
        ++at_;
        continue;
      }
      g->commands.push_back(Command_Line(cmd == 75));
    }
    g->commands.shrink_to_fit();
    if (!rows) {
      std::string text;
      int number = 0;
      Next(&text, &number, what, warned);
    }
    return false;
  }

  // The head after the caption groups: the graphics writer's ("-1" and
  // the window) or the paragraph stream's (mode, frame, window, extra).
  bool Head(Oli_Graphic* g, const char* what, bool* warned) {
    std::string text;
    int number = 0;
    if (!Next(&text, &number, what, warned)) return false;
    std::vector<double> n = Oli_Numbers(text, 3);
    if (n.empty()) {
      Warn(number, "drawing head is no number");
      n.push_back(1);
    }
    unsigned flags = 0;
    int mode = To_Int(n[0]);
    if (mode == -999 && n.size() >= 3) {
      flags = static_cast<unsigned>(To_Int(n[1]));
      mode = To_Int(n[2]);
    }
    if (mode != -1 && (flags & 0x10000) && !Next(&text, &number, what, warned)) return false;
    if (!Next(&text, &number, what, warned)) return false;
    const std::vector<double> w = Oli_Numbers(text, 4);
    if (w.size() < 4) Warn(number, "drawing window is not four numbers");
    for (size_t i = 0; i < w.size() && i < 4; ++i) g->window[i] = w[i];
    if (mode == 3 && !Next(&text, &number, what, warned)) return false;
    return true;
  }

  Oli_Block Graphic_Block(int line) {
    Oli_Block b = Start(Oli_Block::kGraphic, line);
    b.graphic.line = line;
    bool warned = false;
    if (!Graphic_Captions(&b.graphic, "#SHOWGRAFIC", &warned)) return b;
    if (!Head(&b.graphic, "#SHOWGRAFIC", &warned)) return b;
    Commands(&b.graphic, "#SHOWGRAFIC", &warned, false);
    return b;
  }

  Oli_Block Stripe(int line) {
    Oli_Block b = Start(Oli_Block::kStripe, line);
    b.graphic.line = line;
    bool warned = false;
    if (!Graphic_Captions(&b.graphic, "#STRIPEGRAFIC", &warned)) return b;
    std::string text;
    int number = 0;
    if (!Next(&text, &number, "#STRIPEGRAFIC", &warned)) return b;
    if (Olireader_Trim(text) != "-2") Warn(number, "stripe drawing head is not -2");
    if (!Next(&text, &number, "#STRIPEGRAFIC", &warned)) return b;
    const std::vector<double> w = Oli_Numbers(text, 4);
    if (w.size() < 4) Warn(number, "stripe placement is not four numbers");
    for (size_t i = 0; i < w.size() && i < 4; ++i) b.graphic.window[i] = w[i];
    if (!Commands(&b.graphic, "#STRIPEGRAFIC", &warned, true)) return b;
    // Rows: a line of two numbers, commands, "0"; the last row ends it.
    while (!At_End()) {
      const std::string t = Olireader_Trim(lines_[at_].text);
      if (t.empty()) {
        ++at_;
        continue;
      }
      const std::vector<double> n = Oli_Numbers(t, 3);
      if (Is_Directive(lines_[at_].text) || n.size() != 2) break;
      Oli_Graphic row;
      row.line = lines_[at_].line;
      row.window = {n[0], n[1], 0.0, 0.0};
      ++at_;
      const bool ended = Commands(&row, "#STRIPEGRAFIC", &warned, true);
      b.stripe_rows.push_back(std::move(row));
      if (!ended) break;
    }
    // The writers close a stripe drawing with an end line.
    if (!At_End() && Is_End(Olireader_Trim(lines_[at_].text))) ++at_;
    return b;
  }

  // The lines of the list, in the bytes the caller holds while reading.
  struct Raw_Line {
    std::string_view text;
    int line = 0;
  };
  std::vector<Raw_Line> lines_;
  size_t at_ = 0;
  std::string name_;
  const Oli_Read_Options& options_;
  int depth_;
  std::set<std::string>* visited_;
  std::vector<Oli_Warning>* warnings_;
};

void Replace_All(std::string& text, std::string_view what, const std::string& by) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
    text.replace(at, what.size(), by);
}

// Only regular files are included: opening a FIFO or a device that a list
// names would wait forever; a directory is no list.
bool Is_Regular_File(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(Vuk_Find_Path(name), ec);
}

std::string Dir_Of(std::string_view path) {
  size_t n = Vuk_Name_Part(path);
  return std::string(path.substr(0, n > 0 ? n - 1 : 0));
}

// The serial an outbox copy's name starts with ("0007_..." or "0007-2_...");
// empty for any other name.
std::string Outbox_Serial(std::string_view name) {
  size_t i = 0;
  while (i < name.size() && i < 9 && name[i] >= '0' && name[i] <= '9') ++i;
  if (i == 0 || i >= name.size() || (name[i] != '_' && name[i] != '-')) return {};
  return std::string(name.substr(0, i));
}

// The outbox copy of an include (see Oli_Resolve_Include): raw is the
// include line as written.
std::string Outbox_Copy_Of(const std::string& raw, const std::string& including) {
  const std::string serial = Outbox_Serial(std::string_view(including).substr(Vuk_Name_Part(including)));
  if (serial.empty()) return {};
  std::string name = raw.substr(Vuk_Name_Part(raw));
  if (name.find_first_of("*?") != std::string::npos) return {};
  // What a macro in the name stood for is not known here: any text.
  if (const size_t close = name.rfind('%'); close != std::string::npos && close > 0 &&
                                            name.rfind('%', close - 1) != std::string::npos) {
    if (close + 1 == name.size()) return {};
    name = "?*" + name.substr(close + 1);
  }
  if (name.empty()) return {};
  const std::string dir = Dir_Of(including);
  std::vector<std::string> copies = Vuk_Find_Files(Vuk_Join_Path(dir, serial + "-*_" + name));
  // In the order they were numbered: "0007-2_" before "0007-10_".
  auto number = [&](const std::string& copy) { return std::atoi(copy.c_str() + serial.size() + 1); };
  std::stable_sort(copies.begin(), copies.end(),
                   [&](const std::string& a, const std::string& b) { return number(a) < number(b); });
  for (const std::string& copy : copies) {
    const size_t under = copy.find('_', serial.size() + 1);
    if (number(copy) > 0 && under != std::string::npos && copy.find_first_not_of("0123456789", serial.size() + 1) == under)
      return Vuk_Join_Path(dir, copy);
  }
  return {};
}

}  // namespace

void Oli_Numbers_Into(std::string_view s, size_t max, std::vector<double>* out) {
  out->clear();
  // One allocation for the short lines most are, instead of a growth step
  // per doubling.
  out->reserve(std::min<size_t>(max, 16));
  const char *p = s.data(), *end = p + s.size();
  while (out->size() < max) {
    while (p < end && Is_Blank(*p)) ++p;
    double v = 0;
    if (p == end || !(p = Number_Word(p, end, &v))) break;
    out->push_back(v);
  }
}

std::vector<double> Oli_Numbers(std::string_view s, size_t max) {
  std::vector<double> out;
  Oli_Numbers_Into(s, max, &out);
  return out;
}

std::string Oli_Resolve_Include(std::string path, const std::string& component_id,
                                const std::string& including) {
  // A file is opened by its name up to the first NUL; what follows would
  // make one include look like another file.
  path.resize(std::strlen(path.c_str()));
  path = Olireader_Trim(path);
  if (path.empty()) return {};
  const std::string raw = path;
  Replace_All(path, "%PROJ%", component_id);
  if (const char* exec = VUKGetEnv("EXEC")) Replace_All(path, "%EXEC%", exec);
  if (const char* font = VUKGetEnv("FONT")) Replace_All(path, "%FONT%", font);
  if (Is_Regular_File(path)) return path;
  std::string beside = Vuk_Join_Path(Dir_Of(including), path);
  if (Vuk_Name_Part(path) == 0 && Is_Regular_File(beside)) return beside;
  const std::string copy = Outbox_Copy_Of(raw, including);
  if (!copy.empty() && Is_Regular_File(copy)) return copy;
  return {};
}

Oli_Document Oli_Read_Bytes(std::string_view bytes, const std::string& name,
                            const Oli_Read_Options& options) {
  Oli_Document doc;
  std::set<std::string> visited = {Vuk_Find_Path(name)};
  Reader reader(bytes, name, options, 0, &visited, &doc.warnings);
  doc.blocks = reader.Blocks();
  return doc;
}

Oli_Document Oli_Read_File(const std::string& path, const Oli_Read_Options& options) {
  std::string bytes;
  if (!Reader::Read_Whole(path, &bytes)) {
    Oli_Document doc;
    doc.warnings.push_back(Oli_Warning{path, 0, "list cannot be read"});
    return doc;
  }
  return Oli_Read_Bytes(bytes, path, options);
}

std::string Oli_Format_Warning(const Oli_Warning& w) {
  return Vuk_Format("%s:%d: %s", Cp850_To_Utf8(w.file).c_str(), w.line, w.text.c_str());
}
