#include "platform/oli/olipage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

#include "platform/cp850.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"

namespace {

// The gap each block kind leaves below it (see the header).
constexpr double kGapTextBlock = 0.60113335;
constexpr double kGapTableLine = 0.85;
constexpr double kGapTitle = 0.9;
constexpr double kGapTable = 0.6;
constexpr double kGapDrawing = 0.7;
// The data rows a table's heading keeps with it on its page.
constexpr int kOlipageRowsWithHeading = 2;

constexpr double kMaxDrawingSide = 100.0;  // cm
constexpr double kMaxMove = 100.0;         // cm of one vertical move
constexpr size_t kMaxItems = 2000000;
constexpr int kMaxGroupDepth = 64;
constexpr size_t kMaxOutline = 20000;
constexpr int kMaxOutlineDepth = 64;
constexpr double kCoordLimit = 1e4;  // cm; beyond it a drawing value is cut

// Line widths of the pens 1 to 5 in cm; other pens draw as pen 1.
constexpr double kPenWidths[] = {0.01, 0.025, 0.035, 0.05, 0.07};

double Olipage_Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// The text between « and » of a drawing command (all of it after the
// numbers when it has none).
std::string Quoted(const std::string& line) {
  const size_t open = line.find('\xAE');
  if (open == std::string::npos) return {};
  size_t close = line.rfind('\xAF');
  if (close == std::string::npos || close < open) close = line.size();
  return line.substr(open + 1, close - open - 1);
}

// The words after the first count numbers of a line.
std::string After_Numbers(const std::string& line, int count) {
  size_t at = 0;
  for (int i = 0; i < count; ++i) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos) return {};
    at = line.find_first_of(" \t", at);
    if (at == std::string::npos) return {};
  }
  return Trim(line.substr(at));
}

// Pixel size of a PNG or BMP from its head; false for anything else.
bool Picture_Size(const std::string& b, int* w, int* h) {
  auto u = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
  if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    *w = int(u(16) << 24 | u(17) << 16 | u(18) << 8 | u(19));
    *h = int(u(20) << 24 | u(21) << 16 | u(22) << 8 | u(23));
  } else if (b.size() >= 26 && b[0] == 'B' && b[1] == 'M') {
    *w = int(u(18) | u(19) << 8 | u(20) << 16 | u(21) << 24);
    *h = std::abs(int(u(22) | u(23) << 8 | u(24) << 16 | u(25) << 24));
  } else {
    return false;
  }
  return *w > 0 && *h > 0 && *w <= 65536 && *h <= 65536;
}

// Pixels per cm a PNG (its pHYs chunk in metres) or BMP (its pixels per
// metre) asks to be shown at; 96 dpi when it does not say.
double Picture_Pixels_Per_Cm(const std::string& b) {
  auto u = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
  auto be32 = [&](size_t i) { return double(uint32_t(u(i) << 24 | u(i + 1) << 16 | u(i + 2) << 8 | u(i + 3))); };
  double per_metre = 0;
  if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    for (size_t at = 8; at + 12 <= b.size() && per_metre == 0;) {
      const double length = be32(at);
      if (b.compare(at + 4, 4, "IDAT") == 0 || length > double(b.size())) break;
      if (b.compare(at + 4, 4, "pHYs") == 0 && at + 17 <= b.size() && u(at + 16) == 1) per_metre = be32(at + 8);
      at += 12 + size_t(length);
    }
  } else if (b.size() >= 42 && b[0] == 'B' && b[1] == 'M') {
    per_metre = double(u(38) | u(39) << 8 | u(40) << 16 | uint32_t(u(41)) << 24);
  }
  return per_metre >= 100 && per_metre <= 1e6 ? per_metre / 100.0 : 96.0 / 2.54;
}

bool Read_Picture(const std::string& name, std::string* bytes) {
  std::string path = Vuk_Find_Path(name);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    const char* data = VUKGetEnv("DATA");
    if (!data) return false;
    path = Vuk_Find_Path(Vuk_Join_Path(data, name));
    f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
  }
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    bytes->append(buf, n);
    if (bytes->size() > kOliMaxEmbeddedBytes) {
      bytes->clear();
      break;
    }
  }
  std::fclose(f);
  return !bytes->empty();
}

// Where drawing coordinates land on the page.
struct Frame {
  double left = 0, top = 0, height = 0;
  double x0 = 0, y0 = 0;
  double sx = 1, sy = 1;  // +1 or -1: direction of the axes
  double k = 1;           // cm per unit
  double X(double x) const { return left + (Olipage_Clamp(x, -kCoordLimit, kCoordLimit) - x0) * sx * k; }
  double Y(double y) const { return top + height - (Olipage_Clamp(y, -kCoordLimit, kCoordLimit) - y0) * sy * k; }
};

// The drawing state the commands change.
struct Pen {
  uint32_t rgb = 0;
  uint32_t background = 0xFFFFFF;
  double width = kPenWidths[0];
  std::vector<double> dashes;
  int pattern = 0;
  double text_height = -1.0;  // cap height in cm; -1: the font's
  int text_font = 7;
  double angle = 0.0;
};

class Layout {
 public:
  explicit Layout(const std::function<void(int, Oli_Page&)>* done = nullptr) : done_(done) {}

  Oli_Pages Run(const Oli_Document& doc) {
    Blocks(doc.blocks);
    if (out_.pages.empty()) out_.pages.emplace_back();
    Hand_Over(int(out_.pages.size()) - 1);
    return std::move(out_);
  }

 private:
  // --- pages --------------------------------------------------------------

  // Items only ever go to the last page: the one before is finished when
  // the next begins.
  void Hand_Over(int page) {
    if (!done_ || page < 0) return;
    (*done_)(page, out_.pages[page]);
    std::vector<Oli_Item>().swap(out_.pages[page].items);
  }

  void New_Page() {
    if (int(out_.pages.size()) >= kOliMaxPages) {
      if (!full_) Warn(file_, line_, Vuk_Format("more than %d pages; the rest is left out", kOliMaxPages));
      full_ = true;
      y_ = kOliTop;
      low_ = kOliTop;
      return;
    }
    Hand_Over(page_);
    out_.pages.emplace_back();
    page_ = int(out_.pages.size()) - 1;
    y_ = kOliTop;
    low_ = kOliTop;
  }

  // A break asked for ("#SETYPOS 4", "#NEWPAGE") starts its page only when
  // something comes after it: a list that ends with one has no blank page.
  void Ensure_Page() {
    if (page_ < 0 || break_pending_) {
      break_pending_ = false;
      New_Page();
    }
  }

  void Break_Page() {
    if (page_ >= 0 && (!out_.pages[page_].items.empty() || y_ > kOliTop + 1e-9)) break_pending_ = true;
  }

  // Starts a new page when h does not fit below y (and the page is not
  // fresh).
  void Need(double h) {
    Ensure_Page();
    if (y_ + h > kOliBottom + 1e-9 && y_ > kOliTop + 1e-9) New_Page();
  }

  void Add(Oli_Item item) {
    Ensure_Page();
    if (full_) return;
    if (items_ >= kMaxItems) {
      if (items_ == kMaxItems) Warn(file_, line_, "too many items; the rest is left out");
      ++items_;
      return;
    }
    ++items_;
    if (item.kind == Oli_Item::kText) widest_ = std::max(widest_, item.box[2]);
    item.block = block_;
    item.drawing = drawing_;
    out_.pages[page_].items.push_back(std::move(item));
  }

  void Warn(const std::string& file, int line, std::string text) {
    if (out_.warnings.size() < 10000) out_.warnings.push_back(Oli_Warning{file, line, std::move(text)});
  }

  double Left() const { return kOliLeft + lm_; }
  double Right() const { return kOliLeft + kOliTextWidth - rm_; }

  // --- texts --------------------------------------------------------------

  static Oli_Font Run_Font(const Oli_Font& base, const Oli_Run& r) {
    Oli_Font f = base;
    f.bold = base.bold || r.bold;
    if (r.script) f.size *= kOliScriptScale;
    return f;
  }

  // Base line shift of a run, up positive.
  static double Script_Shift(const Oli_Font& base, int script) {
    return script > 0 ? 0.33 * base.size : script < 0 ? -0.15 * base.size : 0.0;
  }

  // Adds a text item of one run with its base point at (x, y), turned by
  // angle (degrees counter-clockwise on the page).
  void Text_Item(const Oli_Run& r, const Oli_Font& base, double x, double y, double angle,
                 uint32_t rgb) {
    const Oli_Font f = Run_Font(base, r);
    const double w = Oli_Text_Width(r.utf8, f);
    const double a = angle * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    Oli_Item it;
    it.kind = Oli_Item::kText;
    it.points = {x, y};
    it.text = r.utf8;
    it.font = f;
    it.angle = angle;
    it.rgb = rgb;
    it.underline = r.underline;
    // Ink box of the turned text: corners (u along, v up) on the page.
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
    for (double u : {0.0, w})
      for (double v : {-kOliDescent * f.size, kOliAscent * f.size}) {
        const double px = x + u * c - v * s, py = y - u * s - v * c;
        x1 = std::min(x1, px), y1 = std::min(y1, py), x2 = std::max(x2, px), y2 = std::max(y2, py);
      }
    it.box = {x1, y1, x2, y2};
    Add(std::move(it));
  }

  struct Atom {
    Oli_Run run;
    double width = 0;
    bool space = false;
  };

  // One text line from the left edge x0, tabs at the absolute stops,
  // wrapped at right back to x0 when wrap is on. Advances y by the pitch
  // per line; returns the number of lines.
  int Text_Line(const Oli_Styled& s, const Oli_Font& base, double pitch, double x0, double right,
                const std::vector<double>& stops, double spacing, bool wrap, uint32_t rgb = 0) {
    // Words and blanks as atoms.
    std::vector<Atom> atoms;
    for (const Oli_Run& r : s.runs) {
      if (r.tab) {
        atoms.push_back(Atom{r, 0, false});
        continue;
      }
      size_t at = 0;
      while (at < r.utf8.size()) {
        const bool space = r.utf8[at] == ' ';
        size_t end = at;
        while (end < r.utf8.size() && (r.utf8[end] == ' ') == space) ++end;
        Oli_Run part = r;
        part.utf8 = r.utf8.substr(at, end - at);
        const double w = Oli_Text_Width(part.utf8, Run_Font(base, part));
        atoms.push_back(Atom{std::move(part), w, space});
        at = end;
      }
    }
    // Place them, line by line.
    struct Placed {
      const Atom* atom;
      double x;
    };
    std::vector<std::vector<Placed>> lines(1);
    double x = x0;
    const double space_w = Oli_Text_Width(" ", base);
    for (const Atom& a : atoms) {
      if (a.run.tab) {
        double next = -1;
        for (double t : stops)
          if (t > x + 1e-6) {
            next = t;
            break;
          }
        if (next < 0 && spacing > 0.01) next = x0 + (std::floor((x - x0) / spacing + 1e-6) + 1) * spacing;
        x = next < 0 ? x + space_w : next;
        continue;
      }
      if (wrap && !a.space && !lines.back().empty() && x + a.width > right + 1e-6) {
        lines.emplace_back();
        x = x0;
      }
      if (a.space && lines.back().empty() && lines.size() > 1) continue;
      lines.back().push_back(Placed{&a, x});
      x += a.width;
    }
    // Items: runs of one style side by side become one text.
    for (const auto& line : lines) {
      Need(pitch);
      const double base_y = y_ + 0.75 * pitch;
      size_t i = 0;
      while (i < line.size()) {
        Oli_Run merged = line[i].atom->run;
        const double start = line[i].x;
        double end = start + line[i].atom->width;
        size_t j = i + 1;
        while (j < line.size() && std::fabs(line[j].x - end) < 1e-6 &&
               line[j].atom->run.bold == merged.bold &&
               line[j].atom->run.underline == merged.underline &&
               line[j].atom->run.script == merged.script) {
          merged.utf8 += line[j].atom->run.utf8;
          end += line[j].atom->width;
          ++j;
        }
        // Blanks around the text draw nothing.
        const Oli_Font f = Run_Font(base, merged);
        while (!merged.utf8.empty() && merged.utf8.back() == ' ') {
          merged.utf8.pop_back();
          end -= Oli_Text_Width(" ", f);
        }
        size_t lead = 0;
        while (lead < merged.utf8.size() && merged.utf8[lead] == ' ') ++lead;
        const double x = start + Oli_Text_Width(merged.utf8.substr(0, lead), f);
        merged.utf8.erase(0, lead);
        if (!merged.utf8.empty()) {
          Text_Item(merged, base, x, base_y - Script_Shift(base, merged.script), 0.0, rgb);
          if (merged.underline) Rule(x, end, base_y + 0.12 * base.size, 0.008);
        }
        i = j;
      }
      y_ += pitch;
    }
    return int(lines.size());
  }

  void Rule(double x1, double x2, double y, double width) {
    Oli_Item it;
    it.kind = Oli_Item::kLine;
    it.points = {x1, y, x2, y};
    it.width = width;
    Add(std::move(it));
  }

  // --- blocks -------------------------------------------------------------

  void Blocks(const std::vector<Oli_Block>& blocks) {
    for (const Oli_Block& b : blocks) {
      ++block_;
      file_ = b.file;
      line_ = b.line;
      switch (b.kind) {
        case Oli_Block::kDirective:
          Directive(b);
          break;
        case Oli_Block::kPara:
          Para(b);
          break;
        case Oli_Block::kTable:
          Table(b);
          break;
        case Oli_Block::kGraphic:
          Drawing(b);
          break;
        case Oli_Block::kStripe:
          Stripe(b);
          break;
        case Oli_Block::kPicture:
          Top_Picture(b);
          break;
        case Oli_Block::kXYPlot:
          XY_Plot(b.plot);
          break;
      }
      low_ = std::max(low_, y_);
    }
  }

  void Directive(const Oli_Block& b) {
    if (b.name == "#INCLUDE") {
      const std::string file = file_;
      Blocks(b.included);
      file_ = file;
      return;
    }
    if (b.name == "#NEWPAGE") {
      // Like "#SETYPOS 4": a fresh page does not break again.
      Break_Page();
      return;
    }
    if (b.name == "#PUSHMARGINS") {
      if (margin_stack_.size() < kMaxKeptMargins) margin_stack_.push_back({lm_, rm_});
      return;
    }
    if (b.name == "#RESETMAXMARGIN") {
      widest_ = 0.0;
      return;
    }
    if (b.name == "#POPMARGINS") {
      if (!margin_stack_.empty()) {
        lm_ = margin_stack_.back()[0];
        rm_ = margin_stack_.back()[1];
        margin_stack_.pop_back();
      }
      return;
    }
    if (b.values.empty()) return;
    const std::vector<double> n = Oli_Numbers(b.values[0], 3);
    if (b.name == "#SETYPOS" && n.size() >= 2 && n[0] == 4 && n[1] == 0 && beside_) {
      // The end of a column set beside another: below the lower of the two,
      // on the same page.
      Ensure_Page();
      y_ = std::max(low_, y_);
    } else if (b.name == "#SETYPOS" && n.size() >= 2 && n[0] == 4 && n[1] == 0) {
      Break_Page();
    } else if (b.name == "#SETYPOS" && n.size() >= 2) {
      Ensure_Page();
      if (n[0] == 4 && n[1] != 0) {
        // After a picture with a table beside it: below the lower of the
        // two columns (a restored position may sit above it), then the move.
        y_ = std::max(kOliTop, std::max(low_, y_) + Olipage_Clamp(n[1], -kMaxMove, kMaxMove));
      } else if (n[0] == 1) {
        y_ = std::max(kOliTop, y_ + Olipage_Clamp(n[1], -kMaxMove, kMaxMove));
      }
    } else if (b.name == "#SETMARGINS" && n.size() >= 3) {
      beside_ = (int(Olipage_Clamp(n[0], 0, 1e9)) & kMarginsBeside) != 0;
      lm_ = Olipage_Clamp(n[1], -kOliLeft, kOliPageWidth);
      rm_ = Olipage_Clamp(n[2], -kOliLeft, kOliPageWidth);
    } else if (b.name == "#SETMARGINSCHAR") {
      // Mode, left cm, left characters, right cm, right characters; mode
      // bit 0x80000 counts the left margin from the widest text since
      // "#RESETMAXMARGIN". The character counts are not used here.
      const std::vector<double> m = Oli_Numbers(b.values[0], 5);
      if (m.size() >= 5) {
        beside_ = false;
        const double from = (int(Olipage_Clamp(m[0], 0, 1e9)) & 0x80000) ? std::max(0.0, widest_ - kOliLeft) : 0.0;
        lm_ = Olipage_Clamp(from + m[1], -kOliLeft, kOliPageWidth);
        rm_ = Olipage_Clamp(m[3], -kOliLeft, kOliPageWidth);
      }
    } else if (b.name == "#RESERVESPACE" && !n.empty()) {
      Need(Olipage_Clamp(n[0], 0.0, kMaxMove));
    } else if (b.name == "#STOREYPOS" && !n.empty()) {
      Ensure_Page();
      const int slot = int(n[0]);
      if (slot >= 0 && slot < 10 && slot == n[0]) slots_[slot] = {double(page_), y_};
    } else if (b.name == "#RESTOREYPOS" && !n.empty()) {
      const int slot = int(n[0]);
      // Only on the page it was stored on: earlier pages are done.
      if (slot >= 0 && slot < 10 && slot == n[0] && slots_[slot][0] == page_) y_ = slots_[slot][1];
    } else if (b.name == "#SETBOOKMARK" && !n.empty()) {
      Bookmark(int(n[0]), b.values[0]);
    } else if (b.name == "#CONTENTS") {
      Outline(Trim(Oli_Plain_Text(b.values[0])), -1);
    }
  }

  void Outline(const std::string& title, int parent) {
    Ensure_Page();
    if (out_.outline.size() >= kMaxOutline) return;
    out_.outline.push_back(Oli_Outline_Entry{title, parent, page_, y_});
  }

  void Bookmark(int code, const std::string& value) {
    if (code == 15) return;
    if (code == 17) {
      if (!groups_.empty()) groups_.pop_back();
      return;
    }
    // The text follows the code and one blank.
    size_t at = value.find_first_not_of(" \t");
    at = at == std::string::npos ? value.size() : value.find_first_of(" \t", at);
    const std::string text = at == std::string::npos ? "" : value.substr(std::min(at + 1, value.size()));
    Outline(Trim(Oli_Plain_Text(text)), groups_.empty() ? -1 : groups_.back());
    if (code == 16 && int(groups_.size()) < kMaxOutlineDepth && !out_.outline.empty())
      groups_.push_back(int(out_.outline.size()) - 1);
  }

  void Para(const Oli_Block& b) {
    for (const Oli_Paragraph& p : b.paragraphs) {
      const Oli_Para_Format& f = p.format;
      const Oli_Font font = Oli_Font_Of(f.font, false);
      const double pitch = Oli_Line_Pitch(f.font);
      Ensure_Page();
      y_ += Olipage_Clamp(f.space_before, 0.0, kMaxMove);
      const double left = Left() + Olipage_Clamp(f.indent, -kOliLeft, kOliPageWidth);
      const double right = Right() - Olipage_Clamp(f.indent2, -kOliLeft, kOliPageWidth);
      std::vector<double> stops;
      for (double t : f.tabs) stops.push_back(left + Olipage_Clamp(t, 0.0, kOliPageWidth));
      std::sort(stops.begin(), stops.end());
      for (const Oli_Line& l : p.lines) {
        line_ = l.line;
        Text_Line(Oli_Style_Text(l.text), font, pitch, left, right, stops,
                  Olipage_Clamp(f.tab_spacing, 0.0, kOliPageWidth), left < right - 0.5);
      }
    }
    y_ += Olipage_Clamp(b.space_after, 0.0, kMaxMove);
  }

  void Captions(const std::array<std::vector<std::string>, 3>& captions) {
    for (int g = 0; g < 3; ++g) {
      const int n = g == 0 ? 5 : 3;
      for (const std::string& c : captions[g])
        Text_Line(Oli_Style_Text(c), Oli_Font_Of(n, false), Oli_Line_Pitch(n), Left(), Right(), {},
                  0.0, Left() < Right() - 0.5);
    }
  }

  // Rules and boxes of a table row between top and bottom; x counts
  // characters from the table's left edge, -1 is the edge itself.
  void Marks(const std::vector<Oli_Mark>& marks, double top, double bottom, double cell,
             double width) {
    const double left = Left();
    auto x_of = [&](double v, double edge) { return v < 0 ? edge : left + Olipage_Clamp(v, 0, 1000) * cell; };
    for (const Oli_Mark& m : marks) {
      std::vector<double> v = m.values;
      v.resize(5, -1.0);
      const double x1 = x_of(v[1], left), x2 = x_of(v[2], left + width);
      if (m.kind == 'L') {
        const double y1 = top + Olipage_Clamp(v[3], 0, 1) * (bottom - top);
        const double y2 = top + Olipage_Clamp(v[4], 0, 1) * (bottom - top);
        Oli_Item it;
        it.kind = Oli_Item::kLine;
        it.points = {x1, y1, x2, y2};
        it.width = 0.01;
        Add(std::move(it));
      } else {
        const int code = int(Olipage_Clamp(v[0], 0, 1e6));
        const double y1 = v[3] < 0 ? top : top + Olipage_Clamp(v[3], 0, 1) * (bottom - top);
        const double y2 = v[4] < 0 ? bottom : top + Olipage_Clamp(v[4], 0, 1) * (bottom - top);
        Oli_Item it;
        it.kind = Oli_Item::kFill;
        it.points = {x1, y1, x2, y1, x2, y2, x1, y2};
        it.pattern = (code & 0xFF) <= 64 ? (code & 0xFF) : 0;
        it.background = 0xFFFFFF;
        Add(it);
        if (code & 0xF00) {
          for (int i = 0; i < 4; ++i) {
            Oli_Item e;
            e.kind = Oli_Item::kLine;
            e.points = {it.points[2 * i], it.points[2 * i + 1], it.points[(2 * i + 2) % 8],
                        it.points[(2 * i + 3) % 8]};
            Add(std::move(e));
          }
        }
      }
    }
  }

  void Table(const Oli_Block& b) {
    Ensure_Page();
    const bool showtext = b.name == "#SHOWTEXT";
    const int n = b.text_only ? 7 : 3;
    const Oli_Font font = Oli_Font_Of(n, true);
    const double pitch = Oli_Line_Pitch(n);
    // The heading lines (and the captions over them) stay with the first
    // rows they head: alone at the foot of a page they would head nothing.
    const int heading = std::min<int>(b.heading_rows, int(b.rows.size()));
    if (!b.one_line && heading > 0 && heading < int(b.rows.size())) {
      double captions = 0;
      for (int g = 0; g < 3; ++g) captions += double(b.captions[g].size()) * Oli_Line_Pitch(g == 0 ? 5 : 3);
      const int first_rows = std::min<int>(kOlipageRowsWithHeading, int(b.rows.size()) - heading);
      Need(captions + (heading + first_rows) * pitch);
    }
    Captions(b.captions);
    if (b.one_line) {
      y_ += b.captions[0].empty() ? kGapTableLine : kGapTitle;
      return;
    }
    const double cell = Oli_Text_Width("0", font);
    std::vector<Oli_Styled> rows;
    double width = 0;
    for (const Oli_Line& r : b.rows) {
      rows.push_back(Oli_Style_Text(r.text));
      double w = 0;
      for (const Oli_Run& run : rows.back().runs) w += Oli_Text_Width(run.utf8, Run_Font(font, run));
      width = std::max(width, w);
    }
    if (!b.boundaries.empty()) width = std::max(width, Olipage_Clamp(b.boundaries.back(), 0, 1000) * cell);
    auto row = [&](size_t i) {
      const Oli_Styled& s = rows[i];
      line_ = b.rows[i].line;
      if (s.runs.empty() && !s.marks.empty()) {
        Marks(s.marks, y_, y_, cell, width);
        return;
      }
      Need(pitch);
      Marks(s.marks, y_, y_ + pitch, cell, width);
      Text_Line(s, font, pitch, Left(), Right(), {}, 0.0, b.text_only && Left() < Right() - 0.5);
    };
    for (size_t i = 0; i < rows.size(); ++i) {
      if (int(i) >= heading && heading > 0 && y_ + pitch > kOliBottom + 1e-9 && y_ > kOliTop + 1e-9) {
        New_Page();
        for (int h = 0; h < heading; ++h) row(h);
      }
      row(i);
    }
    y_ += showtext ? 0.0 : b.text_only ? kGapTextBlock : kGapTable;
  }

  // --- drawings -------------------------------------------------------------

  void Drawing(const Oli_Block& b) {
    const Oli_Graphic& g = b.graphic;
    const auto& w = g.window;
    const double width = std::min(std::fabs(w[1] - w[0]), kMaxDrawingSide);
    const double height = std::min(std::fabs(w[3] - w[2]), kMaxDrawingSide);
    Need(Captions_Height(g) + height);
    Drawing_Captions(g);
    Frame f;
    f.left = Left();
    f.top = y_;
    f.height = height;
    f.x0 = w[0];
    f.y0 = w[2];
    f.sx = w[1] >= w[0] ? 1 : -1;
    f.sy = w[3] >= w[2] ? 1 : -1;
    Begin_Drawing(f.left, f.top, width, height);
    Commands(g.commands, f, width, height);
    drawing_ = -1;
    y_ = f.top + height + kGapDrawing;
  }

  static double Captions_Height(const Oli_Graphic& g) {
    return g.captions[0].size() * Oli_Line_Pitch(4) + g.captions[1].size() * Oli_Line_Pitch(3);
  }

  // The captions above a drawing: the first group bold.
  void Drawing_Captions(const Oli_Graphic& g) {
    for (int i = 0; i < 2; ++i) {
      const int n = i == 0 ? 4 : 3;
      Oli_Font font = Oli_Font_Of(n, false);
      if (i == 0) font.bold = true;
      for (const std::string& c : g.captions[i]) {
        // A caption wider than the text narrows its font (to 60 % at the
        // least) and wraps what still does not fit: it keeps to the margin.
        const Oli_Styled styled = Oli_Style_Text(c);
        Oli_Font fitted = font;
        double w = 0;
        for (const Oli_Run& r : styled.runs) w += r.tab ? 0 : Oli_Text_Width(r.utf8, Run_Font(font, r));
        const double room = Right() - Left();
        if (w > room && room > 0) fitted.size *= std::max(0.6, room / w);
        Text_Line(styled, fitted, Oli_Line_Pitch(n), Left(), Right(), {}, 0.0, true);
      }
    }
  }

  void Begin_Drawing(double left, double top, double width, double height) {
    Ensure_Page();
    out_.drawings.push_back(Oli_Drawing{page_, left, top, width, height});
    drawing_ = int(out_.drawings.size()) - 1;
  }

  // A stripe drawing: the placement line's x range fills the text width;
  // the head and every row are bands of their own height, y up.
  void Stripe(const Oli_Block& b) {
    const auto& w = b.graphic.window;
    const double range = w[1] - w[0];
    const double k = range > 1e-9 ? kOliTextWidth / std::min(range, 1e7) : 1.0;
    Need(Captions_Height(b.graphic));
    Drawing_Captions(b.graphic);
    auto band = [&](const std::vector<Oli_Line>& commands, double y0, double units) {
      const double h = Olipage_Clamp(units * k, 0.0, kMaxDrawingSide);
      Need(h);
      Frame f;
      f.left = Left();
      f.top = y_;
      f.height = h;
      f.x0 = w[0];
      f.y0 = y0;
      f.k = k;
      Begin_Drawing(f.left, f.top, kOliTextWidth, h);
      Commands(commands, f, kOliTextWidth, h);
      drawing_ = -1;
      y_ += h;
    };
    band(b.graphic.commands, w[2], w[3] - w[2]);
    for (const Oli_Graphic& row : b.stripe_rows) band(row.commands, 0.0, row.window[0]);
    y_ += kGapDrawing;
  }

  // A picture box: the bytes (from the command or the named file) and the
  // name shown when they cannot be drawn.
  void Picture(double left, double top, double w, double h, const std::string& name,
               std::string bytes) {
    Oli_Item it;
    it.kind = Oli_Item::kPicture;
    it.points = {left, top, std::max(w, 0.05), std::max(h, 0.05)};
    it.text = Cp850_To_Utf8(name);
    it.bytes = std::move(bytes);
    Add(std::move(it));
  }

  // Command 75: flags x y [value] [pair] [pair] «name» (bytes embedded with
  // flag 0x1000). Returns the picture's size.
  void Picture_Command(const Oli_Line& l, double x, double y, const Frame* f, double* height) {
    const std::vector<double> n = Oli_Numbers(l.text, 10);
    const int flags = n.size() > 1 ? int(Olipage_Clamp(n[1], 0, 1e9)) : 0;
    size_t at = 4;
    double dpi = 300, ax = 1, ay = 1, bx = 10, by = 10;
    if (flags & 0x30) dpi = n.size() > at ? n[at++] : 300;
    if (flags & 0x1) {
      ax = n.size() > at ? n[at++] : 1;
      ay = n.size() > at ? n[at++] : 1;
    }
    if (flags & 0xE) {
      bx = n.size() > at ? n[at++] : 10;
      by = n.size() > at ? n[at++] : 10;
    }
    const std::string name = Quoted(l.text);
    std::string bytes = (flags & 0x1000) ? l.data : std::string();
    if (!(flags & 0x1000) && !Read_Picture(name, &bytes)) bytes.clear();
    int pw = 0, ph = 0;
    double w = 3.0, h = 2.0;
    if (Picture_Size(bytes, &pw, &ph)) {
      dpi = Olipage_Clamp(dpi, 10, 10000);
      w = pw / dpi * 2.54 * Olipage_Clamp(std::fabs(ax), 0.01, 100);
      h = ph / dpi * 2.54 * Olipage_Clamp(std::fabs(ay), 0.01, 100);
      const double fit = std::min({1.0, Olipage_Clamp(bx, 0.1, 100) / w, Olipage_Clamp(by, 0.1, 100) / h});
      w *= fit, h *= fit;
    }
    const double left = f ? f->X(x) : Left() + Olipage_Clamp(x, -kCoordLimit, kCoordLimit);
    const double top = f ? f->Y(y) : std::max(0.0, y_ + Olipage_Clamp(y, -kCoordLimit, kCoordLimit));
    Picture(left, top, w, h, name, std::move(bytes));
    *height = h;
  }

  void Top_Picture(const Oli_Block& b) {
    const std::vector<double> n = Oli_Numbers(b.command.text, 4);
    Ensure_Page();
    double h = 0;
    const double y = n.size() > 3 ? Olipage_Clamp(n[3], -kCoordLimit, kCoordLimit) : 0;
    Picture_Command(b.command, n.size() > 2 ? n[2] : 0, y, nullptr, &h);
    y_ += std::max(0.0, std::min(y + h, kMaxMove));
  }

  void Line_Item(const Pen& pen, double x1, double y1, double x2, double y2) {
    Line_Item(pen, {x1, y1, x2, y2});
  }

  // A polyline through the points (x, y pairs).
  void Line_Item(const Pen& pen, std::vector<double> points) {
    Oli_Item it;
    it.kind = Oli_Item::kLine;
    it.points = std::move(points);
    it.rgb = pen.rgb;
    it.width = pen.width;
    it.dashes = pen.dashes;
    Add(std::move(it));
  }

  void Fill_Item(const Pen& pen, std::vector<double> points) {
    Oli_Item it;
    it.kind = Oli_Item::kFill;
    it.points = std::move(points);
    it.rgb = pen.rgb;
    it.background = pen.background;
    it.pattern = pen.pattern;
    Add(std::move(it));
  }

  // A text of a drawing: anchor on the page, alignment code (horizontal 1
  // start, 2 centre, 4 end; vertical 0 above, 8 centred, 24 hanging) and
  // direction.
  void Drawing_Text(const Pen& pen, const std::string& cp850, double ax, double ay, int h_part,
                    int v_part, double angle) {
    const Oli_Styled s = Oli_Style_Text(cp850);
    Oli_Font font = Oli_Font_Of(pen.text_font, false);
    font.bold = false;
    if (pen.text_height > 0) font.size = pen.text_height / kOliCapHeight;
    double total = 0;
    for (const Oli_Run& r : s.runs) total += r.tab ? 0 : Oli_Text_Width(r.utf8, Run_Font(font, r));
    const double du = h_part == 2 ? -total / 2 : h_part == 4 ? -total : 0.0;
    const double cap = kOliCapHeight * font.size;
    const double dv = v_part == 8 ? -cap / 2 : v_part == 24 ? -cap : 0.0;
    const double a = angle * std::numbers::pi / 180.0, c = std::cos(a), sn = std::sin(a);
    double u = du;
    for (const Oli_Run& r : s.runs) {
      if (r.tab) continue;
      const double v = dv + Script_Shift(font, r.script);
      Text_Item(r, font, ax + u * c - v * sn, ay - u * sn - v * c, angle, pen.rgb);
      u += Oli_Text_Width(r.utf8, Run_Font(font, r));
    }
  }

  void Placeholder(const Pen& pen, double x, double y, double size, const std::string& name) {
    const double h = Olipage_Clamp(size, 0.1, 5.0) / 2;
    Pen p = pen;
    p.dashes.clear();
    p.width = kPenWidths[0];
    Line_Item(p, x - h, y - h, x + h, y - h);
    Line_Item(p, x + h, y - h, x + h, y + h);
    Line_Item(p, x + h, y + h, x - h, y + h);
    Line_Item(p, x - h, y + h, x - h, y - h);
    p.text_height = 0.08;
    Drawing_Text(p, name, x, y + h, 2, 24, 0.0);
  }

  void Commands(const std::vector<Oli_Line>& commands, const Frame& f, double width, double height) {
    Pen pen;
    std::vector<Pen> saved;
    bool deep_warned = false;
    // One list of numbers for all lines of the drawing, not one per line.
    std::vector<double> numbers;
    for (const Oli_Line& l : commands) {
      line_ = l.line;
      Oli_Numbers_Into(l.text, 16, &numbers);
      const std::vector<double>& n = numbers;
      if (n.empty()) continue;
      const int cmd = int(n[0]);
      auto need = [&](size_t count) {
        if (n.size() >= count + 1) return true;
        Warn(file_, l.line, Vuk_Format("graphic command %d needs %zu numbers", cmd, count));
        return false;
      };
      switch (cmd) {
        case 1:
          if (need(4)) Line_Item(pen, f.X(n[1]), f.Y(n[2]), f.X(n[3]), f.Y(n[4]));
          break;
        case 2:
        case 3:
          if (need(2))
            Drawing_Text(pen, Quoted(l.text), f.X(n[1]), f.Y(n[2]), 1, 0, cmd == 3 ? pen.angle : 0.0);
          break;
        case 9:
        case 10:
          if (need(5)) {
            const int code = int(Olipage_Clamp(n[5], 0, 1e6));
            const int c = (code & 0xFF) >= 200 ? (code & 0xFF) - 200 : code & 0xFF;
            const int h = (c & 4) ? 4 : (c & 2) ? 2 : 1;
            const int v = (c & 24) == 24 ? 24 : (c & 8) ? 8 : 0;
            const double xa = f.X(n[1]), xb = f.X(n[3]), ya = f.Y(n[2]), yb = f.Y(n[4]);
            const double ax = h == 1 ? std::min(xa, xb) : h == 4 ? std::max(xa, xb) : (xa + xb) / 2;
            const double ay = v == 0 ? std::max(ya, yb) : v == 24 ? std::min(ya, yb) : (ya + yb) / 2;
            double angle = cmd == 10 ? pen.angle : 0.0;
            if (code & 0x100) angle += 90.0;
            Drawing_Text(pen, Quoted(l.text), ax, ay, h, v, angle);
          }
          break;
        case 4:
          if (need(1)) {
            const int p = int(Olipage_Clamp(n[1], 0, 100));
            pen.width = p >= 1 && p <= 5 ? kPenWidths[p - 1] : kPenWidths[0];
          }
          break;
        case 6:
          if (need(1)) pen.width = Olipage_Clamp(n[1], 0.0, 1.0);
          break;
        case 7:
          if (need(1)) pen.text_font = int(Olipage_Clamp(n[1], -1, 11));
          break;
        case 13:
          if (need(1)) pen.text_height = Olipage_Clamp(n[1], 0.01, 10.0);
          break;
        case 14:
          if (need(1)) pen.angle = std::remainder(n[1], 360.0);
          break;
        case 38:
          if (need(1)) {
            const int count = int(Olipage_Clamp(n[1], 0, 16));
            pen.dashes.clear();
            for (int i = 0; i < count && size_t(2 + i) < n.size(); ++i) pen.dashes.push_back(Olipage_Clamp(n[2 + i], 0, 10));
            if (std::all_of(pen.dashes.begin(), pen.dashes.end(), [](double d) { return d < 1e-4; }))
              pen.dashes.clear();
          }
          break;
        case 18:
          if (need(1)) {
            // n holds them all when the line has fewer than it reads.
            const std::vector<double> all = n.size() < 16 ? n : Oli_Numbers(l.text, 2 + 2 * 100000);
            const size_t count = size_t(Olipage_Clamp(n[1], 0, 100000));
            if (all.size() < 2 + 2 * count || n[1] > 100000)
              Warn(file_, l.line, Vuk_Format("polygon of %zu points holds fewer", count));
            const size_t use = std::min(count, (all.size() - 2) / 2);
            std::vector<double> pts;
            pts.reserve(2 * use);
            for (size_t i = 0; i < use; ++i) {
              pts.push_back(f.X(all[2 + 2 * i]));
              pts.push_back(f.Y(all[3 + 2 * i]));
            }
            if (pts.size() >= 6) Fill_Item(pen, std::move(pts));
          }
          break;
        case 24:
          if (need(4)) {
            const double x1 = f.X(n[1]), y2 = f.Y(n[2]), x2 = f.X(n[3]), y1 = f.Y(n[4]);
            Fill_Item(pen, {x1, y1, x2, y1, x2, y2, x1, y2});
          }
          break;
        case 20:
          if (need(1)) pen.pattern = int(Olipage_Clamp(n[1], 0, 64));
          break;
        case 27:
          if (need(2)) {
            const double x = f.X(n[1]), y = f.Y(n[2]);
            const std::string named = After_Numbers(l.text, 3);
            std::string path = Oli_Resolve_Include(named, "", file_);
            std::string bytes;
            if (path.empty() || !Read_Picture(path, &bytes)) bytes.clear();
            // A symbol shows at the size it asks for, narrowed to the room
            // right of it; an unreadable one as a box of the room left.
            const double room = std::max(f.left + width - x, 0.5);
            double w = Olipage_Clamp(room, 0.5, 4.0), h = Olipage_Clamp(f.top + height - y, 0.5, 4.0);
            int pw = 0, ph = 0;
            if (Picture_Size(bytes, &pw, &ph)) {
              const double per_cm = Picture_Pixels_Per_Cm(bytes);
              w = pw / per_cm, h = ph / per_cm;
              if (w > room) h *= room / w, w = room;
            }
            Picture(x, y, w, h, named, std::move(bytes));
          }
          break;
        case 75:
          if (need(3)) {
            double h = 0;
            Picture_Command(l, n[2], n[3], &f, &h);
          }
          break;
        case 34:
          if (need(2)) Placeholder(pen, f.X(n[1]), f.Y(n[2]), 0.4, After_Numbers(l.text, 3));
          break;
        case 35:
          if (need(4)) Placeholder(pen, f.X(n[1]), f.Y(n[2]), n[3], After_Numbers(l.text, 5));
          break;
        case 30:
          if (int(saved.size()) < kMaxGroupDepth) {
            saved.push_back(pen);
          } else if (!deep_warned) {
            deep_warned = true;
            Warn(file_, l.line, "command groups nested too deep");
          }
          break;
        case 31:
          if (!saved.empty()) {
            pen = saved.back();
            saved.pop_back();
          }
          break;
        case 50:
        case 51:
          if (need(3)) {
            const uint32_t rgb = uint32_t(Olipage_Clamp(n[1], 0, 255)) << 16 | uint32_t(Olipage_Clamp(n[2], 0, 255)) << 8 |
                                 uint32_t(Olipage_Clamp(n[3], 0, 255));
            (cmd == 50 ? pen.rgb : pen.background) = rgb;
          }
          break;
        default:  // 8, 16, 23, 52, 53, 59 to 62 change nothing here
          break;
      }
    }
  }

  // --- x-y diagrams ---------------------------------------------------------

  // A step of 1, 2 or 5 times a power of ten that divides span into about
  // count parts.
  static double Nice_Step(double span, int count) {
    const double raw = std::max(span, 1e-300) / count;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
      if (m * p >= raw) return m * p;
    return 10 * p;
  }

  // Drops the points of a polyline that lie within tol of the line through
  // their neighbours kept: a curve of many short segments drawn with the
  // points it needs (a straight run keeps its ends).
  static void Thin(std::vector<double>& p, double tol) {
    if (p.size() <= 4) return;
    size_t kept = 2;  // x, y pairs written so far
    for (size_t i = 2; i + 2 < p.size(); i += 2) {
      const double ax = p[kept - 2], ay = p[kept - 1], bx = p[i + 2], by = p[i + 3];
      const double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
      const double off = len > 1e-12 ? std::fabs((p[i] - ax) * dy - (p[i + 1] - ay) * dx) / len
                                     : std::hypot(p[i] - ax, p[i + 1] - ay);
      // A point beyond the ends (a turn back) stays too.
      const double along = (p[i] - ax) * dx + (p[i + 1] - ay) * dy;
      if (off <= tol && along >= 0 && along <= len * len) continue;
      p[kept] = p[i], p[kept + 1] = p[i + 1];
      kept += 2;
    }
    p[kept] = p[p.size() - 2], p[kept + 1] = p.back();
    p.resize(kept + 2);
  }

  // A value of a scale with the decimals its step needs; never "-0".
  static std::string Scale_Text(double v, double step) {
    const int decimals = int(Olipage_Clamp(std::ceil(-std::log10(step) - 1e-9), 0, 6));
    std::string t = Vuk_Format("%.*f", decimals, v);
    if (Vuk_Is_Negative_Zero(t)) t.erase(0, 1);
    return t;
  }

  // The captions of a graph and of its curves, each group joined into one
  // line: the graph's first two groups (its name and unit) bold, then the
  // rest (its notes and the curves' values).
  void XY_Graph_Captions(const Oli_XY_Graph& g) {
    std::string name, notes;
    auto join = [](std::string& line, const std::string& text) {
      if (text.find_first_not_of(' ') == std::string::npos) return;
      if (!line.empty()) line += "    ";
      line += text;
    };
    for (int i = 0; i < 2; ++i)
      for (const std::string& c : g.captions[i]) join(name, c);
    for (const std::string& c : g.captions[2]) join(notes, c);
    for (const Oli_XY_Curve& curve : g.curves)
      for (const auto& group : curve.captions)
        for (const std::string& c : group) join(notes, c);
    Oli_Font bold = Oli_Font_Of(3, false);
    bold.bold = true;
    if (!name.empty()) Text_Line(Oli_Style_Text(name), bold, Oli_Line_Pitch(3), Left(), Right(), {}, 0.0, true);
    if (!notes.empty())
      Text_Line(Oli_Style_Text(notes), Oli_Font_Of(3, false), Oli_Line_Pitch(3), Left(), Right(), {}, 0.0, true);
  }

  // At least as high as the captions drawn (a caption that wraps adds a
  // line, which the page break then does not count).
  static double XY_Captions_Height(const Oli_XY_Graph& g) {
    const bool name = !g.captions[0].empty() || !g.captions[1].empty();
    bool notes = !g.captions[2].empty();
    for (const Oli_XY_Curve& c : g.curves)
      for (const auto& group : c.captions) notes = notes || !group.empty();
    return (int(name) + int(notes)) * Oli_Line_Pitch(3);
  }

  // One graph: a frame with the value scale on its left, the zero line,
  // ticks at the stations, and its curves (filled to the zero line with
  // style bit 0x4), the extremes labelled; stations with "x [m]" below the
  // last graph.
  void XY_Graph(const Oli_XY_Plot& p, const Oli_XY_Graph& g, double s0, double s1, double width, double height,
                bool last) {
    constexpr double kScale = 1.7;    // cm left of the frame for the value scale
    constexpr double kStations = 0.45;  // cm below the last graph for the stations
    constexpr uint32_t kInk[] = {0x1F3C88, 0xB22222, 0x2E7D32, 0x8D6E00, 0x6A1B9A};
    constexpr uint32_t kTint[] = {0xD6DDF0, 0xF3D4D4, 0xD5EBD6, 0xEDE3C6, 0xE4D4EC};
    Need(XY_Captions_Height(g) + height + (last ? kStations : 0.0) + 0.2);
    XY_Graph_Captions(g);
    y_ += 0.1;
    const double left = Left() + kScale, right = Left() + width, top = y_, bottom = y_ + height;
    double low = g.low, high = g.high;
    if (!(std::isfinite(low) && std::isfinite(high))) low = -1, high = 1;
    if (high < low) std::swap(low, high);
    if (high - low < 1e-12 * std::max({1.0, std::fabs(low), std::fabs(high)})) {
      const double d = std::max(1.0, std::fabs(high)) * 0.1;
      low -= d, high += d;
    }
    Begin_Drawing(Left(), top, width, height);
    auto X = [&](double s) { return left + (Olipage_Clamp(s, s0, s1) - s0) / (s1 - s0) * (right - left); };
    auto Y = [&](double v) { return bottom - (Olipage_Clamp(v, low, high) - low) / (high - low) * (bottom - top); };
    Pen pen;
    pen.width = kPenWidths[0];
    Pen grey = pen;
    grey.rgb = 0x808080;
    Pen label = pen;
    label.text_height = 0.16;
    label.text_font = 3;
    // The graph's extremes, each labelled at its point: every graph the same,
    // so that no peak goes without its value.
    double vmin = 1e300, vmax = -1e300, smin = 0, smax = 0;
    for (const Oli_XY_Curve& c : g.curves)
      for (size_t i = 0; i < p.segments.size() && i < c.values.size(); ++i)
        for (int e = 0; e < 2; ++e) {
          const double v = c.values[i][e], s = e ? p.segments[i].end : p.segments[i].start;
          if (!std::isfinite(v)) continue;
          if (v < vmin) vmin = v, smin = s;
          if (v > vmax) vmax = v, smax = s;
        }
    const double tiny = (high - low) * 1e-3;
    auto labelled = [&](double v) { return v <= 1e299 && v >= -1e299 && std::fabs(v) >= tiny; };
    // Value scale: the range's ends and zero; an end that a labelled extreme
    // already gives is not written twice.
    const double step = Nice_Step(high - low, 4);
    const double zero_y = Y(0.0);
    const bool zero = low < 0 && high > 0;
    for (double v : {low, high}) {
      Line_Item(pen, left - 0.1, Y(v), left, Y(v));
      const bool given = (labelled(vmin) && std::fabs(v - vmin) <= tiny) || (labelled(vmax) && std::fabs(v - vmax) <= tiny);
      if (!given) Drawing_Text(label, Scale_Text(v, step / 10), left - 0.15, Y(v), 4, 8, 0.0);
    }
    if (zero && zero_y - top > 0.3 && bottom - zero_y > 0.3) {
      Line_Item(pen, left - 0.1, zero_y, left, zero_y);
      Drawing_Text(label, "0", left - 0.15, zero_y, 4, 8, 0.0);
    }
    // Curves: fills first, so that no fill hides a line.
    auto each_run = [&](const Oli_XY_Curve& c, auto&& use) {
      std::vector<double> pts;
      for (size_t i = 0; i < p.segments.size() && i < c.values.size(); ++i) {
        const Oli_XY_Segment& seg = p.segments[i];
        const double xa = X(seg.start), xb = X(seg.end);
        if (!pts.empty() && std::fabs(pts[pts.size() - 2] - xa) > 1e-6) {
          if (pts.size() >= 4) use(pts);
          pts.clear();
        }
        if (!std::isfinite(c.values[i][0]) || !std::isfinite(c.values[i][1])) continue;
        const double ya = Y(c.values[i][0]);
        if (pts.empty() || std::fabs(pts.back() - ya) > 1e-6) pts.insert(pts.end(), {xa, ya});
        pts.insert(pts.end(), {xb, Y(c.values[i][1])});
      }
      if (pts.size() >= 4) use(pts);
    };
    // A thousandth of a cm is below what any print shows.
    constexpr double kThin = 0.001;
    const double base = zero ? zero_y : (low >= 0 ? bottom : top);
    if (g.style & 0x4) {
      for (size_t k = 0; k < g.curves.size(); ++k) {
        Pen fill = pen;
        fill.background = kTint[k % std::size(kTint)];
        each_run(g.curves[k], [&](std::vector<double> pts) {
          Thin(pts, kThin);
          const double first = pts[0], last_x = pts[pts.size() - 2];
          pts.insert(pts.end(), {last_x, base, first, base});
          Fill_Item(fill, std::move(pts));
        });
      }
    }
    // Frame, zero line and the stations' ticks over the fills.
    Line_Item(pen, left, top, right, top);
    Line_Item(pen, right, top, right, bottom);
    Line_Item(pen, right, bottom, left, bottom);
    Line_Item(pen, left, bottom, left, top);
    if (zero) Line_Item(grey, left, zero_y, right, zero_y);
    const double ds = Nice_Step(s1 - s0, 8);
    const double first_tick = std::ceil(s0 / ds - 1e-9) * ds;
    for (int i = 0; i < 200 && first_tick + i * ds <= s1 + ds * 1e-9; ++i) {
      const double s = first_tick + i * ds;
      Line_Item(pen, X(s), bottom, X(s), bottom - 0.1);
      if (last) Drawing_Text(label, Scale_Text(s, ds), X(s), bottom + 0.1, 2, 24, 0.0);
    }
    // The stations are the places along the member.
    if (last) Drawing_Text(label, "x [m]", left - 0.15, bottom + 0.1, 4, 24, 0.0);
    for (size_t k = 0; k < g.curves.size(); ++k) {
      Pen ink = pen;
      ink.rgb = kInk[k % std::size(kInk)];
      ink.width = kPenWidths[2];
      each_run(g.curves[k], [&](std::vector<double> pts) {
        Thin(pts, kThin);
        Line_Item(ink, std::move(pts));
      });
    }
    for (int e = 0; e < 2; ++e) {
      const double v = e ? vmax : vmin, s = e ? smax : smin;
      if (!labelled(v)) continue;
      const int h = X(s) > (left + right) / 2 ? 4 : 1;
      Drawing_Text(label, Scale_Text(v, step / 100), X(s) + (h == 1 ? 0.08 : -0.08), Y(v), h, v >= 0 ? 24 : 0, 0.0);
    }
    drawing_ = -1;
    y_ = bottom + (last ? kStations : 0.15);
  }

  // An x-y diagram: its captions, then its graphs one below the other over
  // the stations of its segments, each graph as high as the frame says (3
  // cm when it says nothing), the diagram as wide as the text.
  void XY_Plot(const Oli_XY_Plot& p) {
    Ensure_Page();
    double s0 = p.first, s1 = p.last;
    for (const Oli_XY_Segment& seg : p.segments) {
      s0 = std::min({s0, seg.start, seg.end});
      s1 = std::max({s1, seg.start, seg.end});
    }
    if (!std::isfinite(s0) || !std::isfinite(s1)) s0 = 0, s1 = 1;
    if (s1 - s0 < 1e-12) s1 = s0 + 1;
    const double text = Right() - Left();
    const double width = p.frame[2] > 1.0 ? std::min(p.frame[2], text) : text;
    const double height = p.frame[3] > 0.5 ? std::min(p.frame[3], 20.0) : 3.0;
    std::array<std::vector<std::string>, 2> captions;
    for (int g = 0; g < 3; ++g)
      for (const std::string& c : p.captions[g]) captions[g == 0 ? 0 : 1].push_back(c);
    Oli_Graphic heading;
    heading.captions = captions;
    const double first = p.graphs.empty() ? 0.0 : XY_Captions_Height(p.graphs[0]) + height;
    Need(Captions_Height(heading) + first);
    Drawing_Captions(heading);
    for (size_t g = 0; g < p.graphs.size(); ++g) XY_Graph(p, p.graphs[g], s0, s1, width, height, g + 1 == p.graphs.size());
    y_ += kGapDrawing;
  }

  const std::function<void(int, Oli_Page&)>* done_;
  Oli_Pages out_;
  int page_ = -1;
  bool break_pending_ = false;
  double y_ = kOliTop;
  // Lowest position reached on this page, whatever was restored since.
  double low_ = kOliTop;
  double lm_ = 0, rm_ = 0;
  // Margins set with bit 0x10000: a column beside what was written to its
  // left from a restored position ("#SETYPOS 4 0" then ends the columns).
  static constexpr int kMarginsBeside = 0x10000;
  bool beside_ = false;
  static constexpr size_t kMaxKeptMargins = 32;
  std::vector<std::array<double, 2>> margin_stack_;
  // Stored positions: page (-1 none) and y.
  std::array<std::array<double, 2>, 10> slots_ = [] {
    std::array<std::array<double, 2>, 10> s;
    s.fill({-1.0, 0.0});
    return s;
  }();
  std::vector<int> groups_;
  int block_ = -1;
  int drawing_ = -1;
  double widest_ = 0.0;  // right edge of the widest text since "#RESETMAXMARGIN"
  size_t items_ = 0;
  bool full_ = false;
  std::string file_;
  int line_ = 0;
};

}  // namespace

Oli_Pages Oli_Lay_Out(const Oli_Document& document) {
  Layout layout;
  return layout.Run(document);
}

Oli_Pages Oli_Lay_Out(const Oli_Document& document, const std::function<void(int, Oli_Page&)>& done) {
  Layout layout(&done);
  return layout.Run(document);
}
