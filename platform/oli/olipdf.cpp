#include "platform/oli/olipdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <numbers>

#include "platform/canvas_internal.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"

namespace {

constexpr double kPointsPerCm = 72.0 / 2.54;

struct Hatch {
  int number;
  const char* kind;
  double angle;
  double spacing;
};
constexpr Hatch kHatches[] = {
#include "platform/oli_hatches.inc"
};
static_assert(std::size(kHatches) == 64, "oli_hatches.txt must list the patterns 1 to 64");

void Set_Rgb(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

// What is painted of a page: a little beyond the paper, so that a line on
// its edge keeps its width. Fills and hatches are cut to it: a drawing may
// hold boxes far outside the page.
constexpr double kPaintBox[4] = {-0.5, -0.5, kOliPageWidth + 0.5, kOliPageHeight + 0.5};

struct Box {
  double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
  void Add(double x, double y) {
    x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
  }
  // The part on the page; false when nothing is.
  bool Cut_To_Page() {
    x1 = std::max(x1, kPaintBox[0]), y1 = std::max(y1, kPaintBox[1]);
    x2 = std::min(x2, kPaintBox[2]), y2 = std::min(y2, kPaintBox[3]);
    return x1 <= x2 && y1 <= y2;
  }
};

Box Box_Of(const std::vector<double>& p) {
  Box b;
  for (size_t i = 0; i + 1 < p.size(); i += 2) b.Add(p[i], p[i + 1]);
  return b;
}

// Hatch lines over the box, clipped by the caller. The lines lie on the
// page's own grid (a multiple of the spacing from its corner), so that the
// hatches of fills side by side join.
void Hatch_Lines(cairo_t* cr, const Box& b, double angle, double spacing) {
  const double a = angle * std::numbers::pi / 180.0;
  const double dx = std::cos(a), dy = -std::sin(a);  // along the lines, y down
  const double nx = -dy, ny = dx;                    // across
  double lo = 1e300, hi = -1e300, along_lo = 1e300, along_hi = -1e300;
  for (double x : {b.x1, b.x2})
    for (double y : {b.y1, b.y2}) {
      lo = std::min(lo, x * nx + y * ny), hi = std::max(hi, x * nx + y * ny);
      along_lo = std::min(along_lo, x * dx + y * dy), along_hi = std::max(along_hi, x * dx + y * dy);
    }
  const double first = std::ceil(lo / spacing), last = std::floor(hi / spacing);
  for (double k = first; k <= last && k - first < 20000; ++k) {
    const double c = k * spacing;
    cairo_move_to(cr, nx * c + dx * along_lo, ny * c + dy * along_lo);
    cairo_line_to(cr, nx * c + dx * along_hi, ny * c + dy * along_hi);
  }
  cairo_stroke(cr);
}

// The dot hatch as a repeating pattern on the page's own grid: dots of 0.02
// cm every spacing, every second row shifted by half a spacing when the
// hatch has an angle.
cairo_pattern_t* Dot_Pattern(const Hatch& h, uint32_t rgb) {
  // The tile is drawn in thousandths of a cm: cairo rounds a tile's size to
  // whole units.
  constexpr double kUnits = 1000;
  const double d = std::max(1.0, std::round(h.spacing * kUnits));
  const bool shifted = h.angle != 0;
  cairo_rectangle_t cell = {0, 0, d, shifted ? 2 * d : d};
  cairo_surface_t* tile = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &cell);
  cairo_t* t = cairo_create(tile);
  Set_Rgb(t, rgb);
  const double dot = 0.02 * kUnits;
  cairo_rectangle(t, 0, 0, dot, dot);
  if (shifted) cairo_rectangle(t, std::round(d / 2), d, dot, dot);
  cairo_fill(t);
  cairo_destroy(t);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  cairo_surface_destroy(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, kUnits, kUnits);
  cairo_matrix_translate(&m, 0.01, 0.01);  // dots centred on the grid
  cairo_pattern_set_matrix(pattern, &m);
  return pattern;
}

// The picture's pixels as a cairo surface; null when it cannot be decoded.
cairo_surface_t* Decode_Picture(const std::string& bytes) {
  if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    struct Reader {
      const std::string* b;
      size_t at;
    } reader{&bytes, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
          auto* r = static_cast<Reader*>(closure);
          if (r->at + length > r->b->size()) return CAIRO_STATUS_READ_ERROR;
          std::memcpy(data, r->b->data() + r->at, length);
          r->at += length;
          return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
    cairo_surface_destroy(s);
    return nullptr;
  }
  canvas_internal::Picture pic;
  if (!canvas_internal::Decode_Bmp(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                   &pic))
    return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pic.width, pic.height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int row = 0; row < pic.height; ++row)
    std::memcpy(data + size_t(row) * stride, &pic.rgb[size_t(row) * pic.width], size_t(pic.width) * 4);
  cairo_surface_mark_dirty(s);
  return s;
}

void Picture(cairo_t* cr, const Oli_Item& it) {
  const double x = it.points[0], y = it.points[1], w = it.points[2], h = it.points[3];
  if (cairo_surface_t* s = Decode_Picture(it.bytes)) {
    const double pw = cairo_image_surface_get_width(s), ph = cairo_image_surface_get_height(s);
    const double scale = std::min(w / pw, h / ph);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
    return;
  }
  // A framed placeholder naming the file.
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_set_line_width(cr, 0.01);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_rectangle(cr, x, y, w, h);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w, y + h);
  cairo_move_to(cr, x + w, y);
  cairo_line_to(cr, x, y + h);
  cairo_stroke(cr);
  Oli_Font f = Oli_Font_Of(2, false);
  if (cairo_font_face_t* face = Oli_Cairo_Face(f)) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, f.size);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, x + 0.05, y + std::min(h, 0.3));
    cairo_show_text(cr, it.text.c_str());
  }
}

void Paint(cairo_t* cr, const Oli_Item& it) {
  switch (it.kind) {
    case Oli_Item::kText: {
      cairo_font_face_t* face = Oli_Cairo_Face(it.font);
      if (!face || it.text.empty()) return;
      cairo_save(cr);
      cairo_set_font_face(cr, face);
      cairo_set_font_size(cr, it.font.size);
      Set_Rgb(cr, it.rgb);
      cairo_translate(cr, it.points[0], it.points[1]);
      cairo_rotate(cr, -it.angle * std::numbers::pi / 180.0);
      cairo_move_to(cr, 0, 0);
      cairo_show_text(cr, it.text.c_str());
      cairo_restore(cr);
      return;
    }
    case Oli_Item::kLine:  // by Page_Painter
    case Oli_Item::kFill:
      return;
    case Oli_Item::kPicture:
      if (it.points.size() >= 4) Picture(cr, it);
      return;
  }
}

// Paints the items of the pages. Lines of one colour, width and dash that
// follow each other go into one path with one stroke; fills of one pattern
// and colours that follow each other into one path, filled once and hatched
// once; texts of one face, size and colour into one run of glyphs. A dot
// hatch is made once per pattern and colour.
class Page_Painter {
 public:
  explicit Page_Painter(cairo_t* cr) : cr_(cr) {}
  ~Page_Painter() {
    for (auto& [key, pattern] : dots_) cairo_pattern_destroy(pattern);
  }
  Page_Painter(const Page_Painter&) = delete;
  Page_Painter& operator=(const Page_Painter&) = delete;

  // The items of one page in their order.
  void Page(const std::vector<Oli_Item>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
      const Oli_Item& it = items[i];
      if (it.kind == Oli_Item::kLine) {
        Line(it);
      } else if (it.kind == Oli_Item::kFill) {
        if (!Covered_Later(items, i)) Fill(it);
      } else if (it.kind == Oli_Item::kText && it.angle == 0) {
        Text(it);
      } else {
        Flush();
        Paint(cr_, it);
      }
    }
    Flush();
  }

 private:
  enum Run { kNone, kLines, kFills, kTexts };

  // Paints the open run.
  void Flush() {
    if (run_ == kLines) cairo_stroke(cr_);
    if (run_ == kFills) Paint_Fills();
    if (run_ == kTexts) {
      cairo_show_text_glyphs(cr_, utf8_.data(), int(utf8_.size()), glyphs_.data(), int(glyphs_.size()),
                             clusters_.data(), int(clusters_.size()), cairo_text_cluster_flags_t(0));
      utf8_.clear(), glyphs_.clear(), clusters_.clear();
    }
    run_ = kNone;
  }

  // A fill whose polygon a fill close after it paints again, opaque, adds
  // nothing to the page (the writers draw a bar twice, once per pattern).
  static bool Covered_Later(const std::vector<Oli_Item>& items, size_t at) {
    for (size_t j = at + 1; j < items.size() && j <= at + 8; ++j)
      if (items[j].kind == Oli_Item::kFill) return items[j].points == items[at].points;
    return false;
  }

  // Texts of one face, size and colour go out as one run of glyphs, each
  // glyph with its characters (for searching and copying the text).
  void Text(const Oli_Item& it) {
    cairo_font_face_t* face = Oli_Cairo_Face(it.font);
    if (!face || it.text.empty()) return;
    if (run_ != kTexts || face != face_ || it.font.size != size_ || it.rgb != rgb_) {
      Flush();
      face_ = face, size_ = it.font.size, rgb_ = it.rgb;
      cairo_set_font_face(cr_, face_);
      cairo_set_font_size(cr_, size_);
      Set_Rgb(cr_, rgb_);
      run_ = kTexts;
    }
    cairo_glyph_t* glyphs = nullptr;
    cairo_text_cluster_t* clusters = nullptr;
    int glyph_count = 0, cluster_count = 0;
    cairo_text_cluster_flags_t flags{};
    if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr_), it.points[0], it.points[1], it.text.data(),
                                         int(it.text.size()), &glyphs, &glyph_count, &clusters, &cluster_count,
                                         &flags) == CAIRO_STATUS_SUCCESS) {
      utf8_ += it.text;
      glyphs_.insert(glyphs_.end(), glyphs, glyphs + glyph_count);
      clusters_.insert(clusters_.end(), clusters, clusters + cluster_count);
    }
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
  }

  void Line(const Oli_Item& it) {
    if (it.points.size() < 4) return;
    Box b = Box_Of(it.points);
    const bool no_length = b.x1 == b.x2 && b.y1 == b.y2;
    if (!b.Cut_To_Page()) return;
    const double width = std::max(it.width, 0.002);
    if (run_ != kLines || it.rgb != rgb_ || width != width_ || it.dashes != dashes_) {
      Flush();
      rgb_ = it.rgb, width_ = width, dashes_ = it.dashes;
      Set_Rgb(cr_, rgb_);
      cairo_set_line_width(cr_, width_);
      if (dashes_.empty()) {
        cairo_set_dash(cr_, nullptr, 0, 0);
      } else {
        std::vector<double> d = dashes_;
        if (d.size() % 2) d.insert(d.end(), dashes_.begin(), dashes_.end());
        cairo_set_dash(cr_, d.data(), int(d.size()), 0);
      }
      cairo_new_path(cr_);
      run_ = kLines;
    }
    // A line of no length paints nothing with butt caps (the writers draw
    // many); it still ends the run before it, as its own stroke would.
    if (no_length) return;
    cairo_move_to(cr_, it.points[0], it.points[1]);
    for (size_t i = 2; i + 1 < it.points.size(); i += 2) cairo_line_to(cr_, it.points[i], it.points[i + 1]);
  }

  // Only the part on the page.
  void Fill(const Oli_Item& it) {
    if (it.points.size() < 6) return;
    Box b = Box_Of(it.points);
    const bool no_inside = b.x1 == b.x2 || b.y1 == b.y2;
    if (!b.Cut_To_Page()) return;
    const int pattern = it.pattern >= 1 && it.pattern <= 64 ? it.pattern : 0;
    if (run_ != kFills || pattern != pattern_ || it.rgb != rgb_ || it.background != background_) {
      Flush();
      pattern_ = pattern, rgb_ = it.rgb, background_ = it.background;
      box_ = Box();
      polygons_.clear();
      cairo_new_path(cr_);
      run_ = kFills;
    }
    // A polygon without width or height has no inside to paint.
    if (no_inside) return;
    box_.Add(b.x1, b.y1);
    box_.Add(b.x2, b.y2);
    polygons_.push_back(&it.points);
    cairo_move_to(cr_, it.points[0], it.points[1]);
    for (size_t i = 2; i + 1 < it.points.size(); i += 2) cairo_line_to(cr_, it.points[i], it.points[i + 1]);
    cairo_close_path(cr_);
  }

  // The background, then the hatch over it.
  void Paint_Fills() {
    if (polygons_.empty()) return cairo_new_path(cr_);
    const Hatch* h = pattern_ ? &kHatches[pattern_ - 1] : nullptr;
    if (h && std::strcmp(h->kind, "solid") == 0) {
      Set_Rgb(cr_, rgb_);
      cairo_fill(cr_);
      return;
    }
    Set_Rgb(cr_, background_);
    if (!h || h->spacing <= 0.01) {
      cairo_fill(cr_);
      return;
    }
    if (std::strcmp(h->kind, "dots") == 0) {
      // Few dots (a thin bar holds a row or none) are drawn as they are,
      // many by the repeating pattern.
      std::vector<std::array<double, 2>> few;
      if (Few_Dots(*h, &few)) {
        if (few.empty()) return cairo_fill(cr_);
        cairo_fill_preserve(cr_);
        cairo_save(cr_);
        cairo_clip(cr_);
        Set_Rgb(cr_, rgb_);
        for (const auto& d : few) cairo_rectangle(cr_, d[0] - 0.01, d[1] - 0.01, 0.02, 0.02);
        cairo_fill(cr_);
        cairo_restore(cr_);
        return;
      }
      cairo_fill_preserve(cr_);
      cairo_pattern_t*& dots = dots_[{pattern_, rgb_}];
      if (!dots) dots = Dot_Pattern(*h, rgb_);
      cairo_set_source(cr_, dots);
      cairo_fill(cr_);
      return;
    }
    cairo_fill_preserve(cr_);
    cairo_save(cr_);
    cairo_clip(cr_);
    Set_Rgb(cr_, rgb_);
    cairo_set_line_width(cr_, 0.006);
    cairo_set_dash(cr_, nullptr, 0, 0);
    Hatch_Lines(cr_, box_, h->angle, h->spacing);
    if (std::strcmp(h->kind, "cross") == 0) Hatch_Lines(cr_, box_, h->angle + 90, h->spacing);
    cairo_restore(cr_);
  }

  // The dots of the page's grid (as Dot_Pattern lays them) that reach into
  // the run's polygons, when there are at most a few; false for more.
  bool Few_Dots(const Hatch& h, std::vector<std::array<double, 2>>* dots) const {
    constexpr double kFew = 200, kHalf = 0.01;
    const double d = h.spacing;
    const bool shifted = h.angle != 0;
    const double y1 = box_.y1 - kHalf, y2 = box_.y2 + kHalf, x1 = box_.x1 - kHalf, x2 = box_.x2 + kHalf;
    const double rows = std::floor(y2 / d) - std::ceil(y1 / d) + 1;
    const double cols = std::floor(x2 / d) - std::ceil(x1 / d) + 2;
    if (rows * cols > kFew) return false;
    std::vector<Box> boxes;
    for (const std::vector<double>* p : polygons_) boxes.push_back(Box_Of(*p));
    for (double j = std::ceil(y1 / d); j * d <= y2; ++j) {
      const double off = shifted && std::fmod(std::fabs(j), 2.0) == 1.0 ? d / 2 : 0.0;
      for (double i = std::ceil((x1 - off) / d); i * d + off <= x2; ++i) {
        const double x = i * d + off, y = j * d;
        for (const Box& b : boxes)
          if (x + kHalf > b.x1 && x - kHalf < b.x2 && y + kHalf > b.y1 && y - kHalf < b.y2) {
            dots->push_back({x, y});
            break;
          }
      }
    }
    return true;
  }

  cairo_t* cr_;
  Run run_ = kNone;
  uint32_t rgb_ = 0;
  // Lines: width and dash; fills: pattern, background and the box they
  // cover.
  double width_ = 0;
  std::vector<double> dashes_;
  int pattern_ = 0;
  uint32_t background_ = 0;
  Box box_;
  std::vector<const std::vector<double>*> polygons_;
  std::map<std::pair<int, uint32_t>, cairo_pattern_t*> dots_;
  // Texts: face, size and the run's characters, glyphs and clusters.
  cairo_font_face_t* face_ = nullptr;
  double size_ = 0;
  std::string utf8_;
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<cairo_text_cluster_t> clusters_;
};

// cairo's writer into a file; the reason of the first failed write is kept,
// since cairo goes on and the reason would be lost by the time it ends.
struct Pdf_File {
  FILE* f;
  int error = 0;
};

cairo_status_t Write_To_File(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<Pdf_File*>(closure);
  if (std::fwrite(data, 1, length, out->f) == length) return CAIRO_STATUS_SUCCESS;
  if (!out->error) out->error = errno;
  return CAIRO_STATUS_WRITE_ERROR;
}

// An A4 PDF on cairo's writer, painted page by page, the outline last.
class Pdf_Out {
 public:
  Pdf_Out(cairo_write_func_t write, void* closure)
      : surface_(cairo_pdf_surface_create_for_stream(write, closure, kOliPageWidth * kPointsPerCm,
                                                     kOliPageHeight * kPointsPerCm)),
        cr_(cairo_create(surface_)),
        painter_(cr_) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
  }
  ~Pdf_Out() {
    if (cr_) cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  Pdf_Out(const Pdf_Out&) = delete;
  Pdf_Out& operator=(const Pdf_Out&) = delete;

  void Page(const std::vector<Oli_Item>& items) {
    cairo_save(cr_);
    cairo_scale(cr_, kPointsPerCm, kPointsPerCm);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    painter_.Page(items);
    cairo_restore(cr_);
    cairo_show_page(cr_);
  }

  // Adds the outline and ends the file; returns cairo's status.
  cairo_status_t Finish(const std::vector<Oli_Outline_Entry>& outline) {
    std::vector<int> ids;
    for (const Oli_Outline_Entry& e : outline) {
      const int parent =
          e.parent >= 0 && size_t(e.parent) < ids.size() ? ids[e.parent] : CAIRO_PDF_OUTLINE_ROOT;
      const std::string link = Vuk_Format("page=%d pos=[0 %.2f]", e.page + 1, e.y * kPointsPerCm);
      ids.push_back(cairo_pdf_surface_add_outline(surface_, parent, e.title.c_str(), link.c_str(),
                                                  CAIRO_PDF_OUTLINE_FLAG_OPEN));
    }
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    return cairo_surface_status(surface_);
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
  Page_Painter painter_;
};

// Paints the pages as an A4 PDF to cairo's writer; returns cairo's status.
cairo_status_t Paint_Pdf(const Oli_Pages& pages, cairo_write_func_t write, void* closure) {
  Pdf_Out out(write, closure);
  for (const Oli_Page& page : pages.pages) out.Page(page.items);
  return out.Finish(pages.outline);
}

// Writes the PDF paint makes to path: beside it first, renamed into place.
template <typename Paint>
bool Olipdf_Write_File(const std::string& path, std::string* error, Paint paint) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  const std::string temp = path + ".part";
  FILE* f = Vuk_Fault_Stream(std::fopen(temp.c_str(), "wb"), path);
  if (!f) return fail("cannot write " + temp + ": " + Vuk_Error_Text(errno));
  Pdf_File out{f};
  const cairo_status_t status = paint(&out);
  const bool closed = std::fclose(f) == 0;
  if (status != CAIRO_STATUS_SUCCESS || !closed) {
    const int err = closed || out.error ? out.error : errno;
    std::remove(temp.c_str());
    if (!closed || status == CAIRO_STATUS_WRITE_ERROR) return fail("cannot write " + temp + ": " + Vuk_Error_Text(err));
    return fail(std::string("PDF not written: ") + cairo_status_to_string(status));
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    std::remove(temp.c_str());
    return fail("cannot rename " + temp + ": " + Vuk_Error_Text(err));
  }
  return true;
}

}  // namespace

bool Oli_Write_Pdf(const Oli_Pages& pages, const std::string& path, std::string* error) {
  return Olipdf_Write_File(path, error, [&](Pdf_File* f) { return Paint_Pdf(pages, Write_To_File, f); });
}

// Each page is painted as soon as it is laid out and its items dropped:
// a long list never holds all its pages at once.
bool Oli_List_To_Pdf(const std::string& list, const std::string& pdf_path,
                     const std::string& component_id, std::vector<Oli_Warning>* warnings,
                     std::string* error) {
  Oli_Read_Options options;
  options.component_id = component_id;
  const Oli_Document doc = Oli_Read_File(list, options);
  return Olipdf_Write_File(Vuk_Find_Path(pdf_path), error, [&](Pdf_File* f) {
    Pdf_Out out(Write_To_File, f);
    const Oli_Pages pages = Oli_Lay_Out(doc, [&](int, Oli_Page& page) { out.Page(page.items); });
    if (warnings) {
      warnings->insert(warnings->end(), doc.warnings.begin(), doc.warnings.end());
      warnings->insert(warnings->end(), pages.warnings.begin(), pages.warnings.end());
    }
    return out.Finish(pages.outline);
  });
}

void Oli_Fuzz_Input(const uint8_t* data, size_t size) {
  Oli_Read_Options options;
  options.follow_includes = false;
  const Oli_Document doc =
      Oli_Read_Bytes(std::string_view(reinterpret_cast<const char*>(data), size), "FUZZ.OLI", options);
  const Oli_Pages pages = Oli_Lay_Out(doc);
  // Large lists are only laid out: painting them adds nothing but time.
  if (size > 65536) return;
  Paint_Pdf(
      pages, [](void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }, nullptr);
}
