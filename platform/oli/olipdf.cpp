#include "platform/oli/olipdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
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

void Polygon_Path(cairo_t* cr, const std::vector<double>& p) {
  cairo_new_path(cr);
  for (size_t i = 0; i + 1 < p.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
  cairo_close_path(cr);
}

// Hatch lines over the box (x1, y1)-(x2, y2), clipped by the caller.
void Hatch_Lines(cairo_t* cr, double x1, double y1, double x2, double y2, double angle, double spacing) {
  const double a = angle * std::numbers::pi / 180.0;
  const double dx = std::cos(a), dy = -std::sin(a);  // along the lines, y down
  const double nx = -dy, ny = dx;                    // across
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  const double r = std::hypot(x2 - x1, y2 - y1) / 2 + spacing;
  const int n = int(std::min(r / spacing, 20000.0));
  for (int i = -n; i <= n; ++i) {
    const double ox = cx + nx * i * spacing, oy = cy + ny * i * spacing;
    cairo_move_to(cr, ox - dx * r, oy - dy * r);
    cairo_line_to(cr, ox + dx * r, oy + dy * r);
  }
  cairo_stroke(cr);
}

void Fill(cairo_t* cr, const Oli_Item& it) {
  if (it.points.size() < 6) return;
  double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
  for (size_t i = 0; i + 1 < it.points.size(); i += 2) {
    x1 = std::min(x1, it.points[i]), x2 = std::max(x2, it.points[i]);
    y1 = std::min(y1, it.points[i + 1]), y2 = std::max(y2, it.points[i + 1]);
  }
  const Hatch* h = it.pattern >= 1 && it.pattern <= 64 ? &kHatches[it.pattern - 1] : nullptr;
  Polygon_Path(cr, it.points);
  if (h && std::strcmp(h->kind, "solid") == 0) {
    Set_Rgb(cr, it.rgb);
    cairo_fill(cr);
    return;
  }
  Set_Rgb(cr, it.background);
  cairo_fill_preserve(cr);
  if (!h || h->spacing <= 0.01) {
    cairo_new_path(cr);
    return;
  }
  cairo_save(cr);
  cairo_clip(cr);
  Set_Rgb(cr, it.rgb);
  cairo_set_line_width(cr, 0.006);
  cairo_set_dash(cr, nullptr, 0, 0);
  if (std::strcmp(h->kind, "dots") == 0) {
    const double d = h->spacing;
    const int cols = int(std::min((x2 - x1) / d + 1, 2000.0));
    const int rows = int(std::min((y2 - y1) / d + 1, 2000.0));
    for (int i = 0; i <= cols; ++i)
      for (int j = 0; j <= rows; ++j) {
        const double off = (h->angle != 0 && j % 2) ? d / 2 : 0;
        cairo_rectangle(cr, x1 + i * d + off - 0.01, y1 + j * d - 0.01, 0.02, 0.02);
      }
    cairo_fill(cr);
  } else {
    Hatch_Lines(cr, x1, y1, x2, y2, h->angle, h->spacing);
    if (std::strcmp(h->kind, "cross") == 0) Hatch_Lines(cr, x1, y1, x2, y2, h->angle + 90, h->spacing);
  }
  cairo_restore(cr);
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
    case Oli_Item::kLine: {
      if (it.points.size() < 4) return;
      Set_Rgb(cr, it.rgb);
      cairo_set_line_width(cr, std::max(it.width, 0.002));
      if (it.dashes.empty()) {
        cairo_set_dash(cr, nullptr, 0, 0);
      } else {
        std::vector<double> d = it.dashes;
        if (d.size() % 2) d.insert(d.end(), it.dashes.begin(), it.dashes.end());
        cairo_set_dash(cr, d.data(), int(d.size()), 0);
      }
      cairo_move_to(cr, it.points[0], it.points[1]);
      cairo_line_to(cr, it.points[2], it.points[3]);
      cairo_stroke(cr);
      return;
    }
    case Oli_Item::kFill:
      Fill(cr, it);
      return;
    case Oli_Item::kPicture:
      if (it.points.size() >= 4) Picture(cr, it);
      return;
  }
}

cairo_status_t Write_To_File(void* closure, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                               : CAIRO_STATUS_WRITE_ERROR;
}

// Paints the pages as an A4 PDF to cairo's writer; returns cairo's status.
cairo_status_t Paint_Pdf(const Oli_Pages& pages, cairo_write_func_t write, void* closure) {
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      write, closure, kOliPageWidth * kPointsPerCm, kOliPageHeight * kPointsPerCm);
  cairo_t* cr = cairo_create(surface);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  for (const Oli_Page& page : pages.pages) {
    cairo_save(cr);
    cairo_scale(cr, kPointsPerCm, kPointsPerCm);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (const Oli_Item& it : page.items) Paint(cr, it);
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  std::vector<int> ids;
  for (const Oli_Outline_Entry& e : pages.outline) {
    const int parent =
        e.parent >= 0 && size_t(e.parent) < ids.size() ? ids[e.parent] : CAIRO_PDF_OUTLINE_ROOT;
    const std::string link = Vuk_Format("page=%d pos=[0 %.2f]", e.page + 1, e.y * kPointsPerCm);
    ids.push_back(cairo_pdf_surface_add_outline(surface, parent, e.title.c_str(), link.c_str(),
                                                CAIRO_PDF_OUTLINE_FLAG_OPEN));
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  return status;
}

}  // namespace

bool Oli_Write_Pdf(const Oli_Pages& pages, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  const std::string temp = path + ".part";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return fail("cannot write " + temp);
  const cairo_status_t status = Paint_Pdf(pages, Write_To_File, f);
  const bool closed = std::fclose(f) == 0;
  if (status != CAIRO_STATUS_SUCCESS || !closed) {
    std::remove(temp.c_str());
    return fail(std::string("PDF not written: ") + cairo_status_to_string(status));
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return fail("cannot rename " + temp);
  }
  return true;
}

bool Oli_List_To_Pdf(const std::string& list, const std::string& pdf_path,
                     const std::string& component_id, std::vector<Oli_Warning>* warnings,
                     std::string* error) {
  Oli_Read_Options options;
  options.component_id = component_id;
  const Oli_Document doc = Oli_Read_File(list, options);
  Oli_Pages pages = Oli_Lay_Out(doc);
  if (warnings) {
    warnings->insert(warnings->end(), doc.warnings.begin(), doc.warnings.end());
    warnings->insert(warnings->end(), pages.warnings.begin(), pages.warnings.end());
  }
  return Oli_Write_Pdf(pages, Vuk_Find_Path(pdf_path), error);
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
