/*
 * Writes a drawing as plot-export text, record by record. A begin function stores the stream and
 * scale in the shared Vz() state, turns the window to find its page extent, lets a head writer
 * emit the tables and then resets the drawing attributes. After that the Vz_ helpers append lines,
 * contours, circles and texts, taking pen, line type, font and running numbers from the same
 * state, until VizeZado_End closes the stream. A null stream in that state means closed, and the
 * helpers then write nothing.
 */
#include "itools/vizezado.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>

#include "itools/geo2d.h"
#include "itools/oliplot_internal.h"
#include "platform/vukfmt.h"

using namespace oliplot_internal;

namespace oliplot_internal {

bool Vz_Open() { return Vz().stream != nullptr; }

// Returns 0 without a stream, so a caller such as VizeZado_Set_Layer needs no check of its own.
int Vz_Printf(const char* fmt, ...) {
  FILE* stream = Vz().stream;
  if (!stream) return 0;
  va_list ap;
  va_start(ap, fmt);
  int result = Vuk_Vfprintf(stream, fmt, ap);
  va_end(ap);
  return result;
}

// With y orientation 2 the value is mirrored: reference 8 turns y = 1 into 7. Vz_Contour,
// Vz_Circle and Vz_Text write y as given, so a mirrored y must reach them already mirrored.
double Vz_Y(double turned_y) {
  return Plot().y_orientation == 2 ? Plot().mirror_ref - turned_y : turned_y;
}

// A line uses one entity number and two point numbers. The end point is named ahead as #point+1
// and follows in its own -point record, so the second line of a file is @2 with points @3 and @4.
void Vz_Line(double x1, double y1, double x2, double y2) {
  if (!Vz_Open()) return;
  Vz_State& vz = Vz();
  Vz_Printf("-line @%d ( @%d %lf %lf ) #%d %d %d 1 0.0\n", vz.entity, vz.point, x1, Vz_Y(y1),
            vz.point + 1, vz.pen, vz.line_type);
  Vz_Printf("-point @%d %lf %lf\n", vz.point + 1, x2, Vz_Y(y2));
  vz.entity += 1;
  vz.point += 2;
}

// Each vertex is an entity with its own point and names the next point; the last one names the
// first and closes the contour. Four vertices from point 3 link 3-4, 4-5, 5-6, 6-3. The records
// start with a blank because the first continues the line on which the caller put the vertex
// count.
void Vz_Contour(int n, const double* xs, const double* ys, Vz_Vertex_Form form) {
  if (!Vz_Open()) return;
  Vz_State& vz = Vz();
  // Kept apart because vz.point moves on inside the loop.
  const int first = vz.point;
  for (int i = 0; i < n; ++i) {
    const int next = i == n - 1 ? first : vz.point + 1;
    // The closing corner of a rectangle is written with four decimals and the others with six; the
    // tests compare this text exactly.
    if (form == kVzRectangle && i == n - 1) {
      Vz_Printf(" 0 ( @%d ( @%d %.4f %.4f ) #%d %d 0 0 0.0 )\n", vz.entity, vz.point, xs[i], ys[i],
                next, vz.pen);
    } else {
      Vz_Printf(" 0 ( @%d ( @%d %lf %lf ) #%d %d 0 %d 0.0 )\n", vz.entity, vz.point, xs[i], ys[i],
                next, vz.pen, form == kVzPolygon ? 1 : 0);
    }
    vz.entity += 1;
    vz.point += 1;
  }
}

// Two vertices at y + r and y - r name each other and carry r in the last field, where Vz_Contour
// writes 0.0.
void Vz_Circle(double x, double y, double r) {
  if (!Vz_Open()) return;
  Vz_State& vz = Vz();
  const int p = vz.point;
  Vz_Printf(" 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 %lf )\n", vz.entity, p, x, y + r, p + 1, vz.pen, r);
  Vz_Printf(" 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 %lf )\n", vz.entity + 1, p + 1, x, y - r, p, vz.pen,
            r);
  vz.entity += 2;
  vz.point += 2;
}

// The length field is the byte count plus one: "ab" gives 3, a null text is written as empty with
// 1. The direction goes in as ready text and must not be null.
void Vz_Text(const char* text, int anchor, double x, double y, const char* direction) {
  if (!Vz_Open()) return;
  if (!text) text = "";
  Vz_Printf("-text / 1 %d %d 2 1 %d %lf %lf %s 1.2 0. 0.\n", static_cast<int>(strlen(text)) + 1,
            Vz().font, anchor, x, y, direction);
  Vz_Printf("    «%s»\n", text);
}

}  // namespace oliplot_internal

namespace {

constexpr int kVizezadoTitleChars = 255;

// Tables of the two heads that do not depend on the drawing.
constexpr const char kLayers[] =
    "-layers 5\n 0 «Folie 1» 1 1 «Schnitt»\n 1 «Folie 2» 1 1 «Bewehrung»\n"
    " 2 «Folie 3» 1 1 «Vermaßung»\n 3 «Folie 4» 1 1 «Schraffur»\n 4 «Folie 5» 1 1 «Texte»\n";

// One colour's seven pens as a format for 14 ints, pen number and colour in turn. Another width
// would also change the factor 7 in Write_Pens, in the fillings and in VizeZado_Set_Pen.
constexpr const char kPens[] =
    " %d  0.180000 %d\n %d  0.200000 %d\n %d  0.350000 %d\n %d  0.500000 %d\n"
    " %d  0.750000 %d\n %d  1.000000 %d\n %d  0.020000 %d\n";

// The rows 0 to 11 are the range to which VizeZado_Set_Font clamps.
constexpr const char kColourFonts[] =
    "-fonts 12\n"
    " 0 « 0.18  normal  » 0 0 1.800000 0.700000 3.000000 0.000000 1\n"
    " 1 « 0.18  kursiv  » 0 0 1.800000 0.700000 3.000000 15.000000 1\n"
    " 2 « 0.20  normal  » 0 0 2.000000 0.700000 3.000000 0.000000 1\n"
    " 3 « 0.20  kursiv  » 0 0 2.000000 0.700000 3.000000 15.000000 1\n"
    " 4 « 0.35  normal  » 0 1 3.500000 0.700000 3.000000 0.000000 1\n"
    " 5 « 0.35  kursiv  » 0 1 3.500000 0.700000 3.000000 15.000000 1\n"
    " 6 « 0.50  normal  » 0 0 5.000000 0.700000 3.000000 0.000000 1\n"
    " 7 « 0.50  kursiv  » 0 0 5.000000 0.700000 3.000000 15.000000 1\n"
    " 8 « 0.70  normal  » 0 1 7.000000 0.700000 3.000000 0.000000 1\n"
    " 9 « 0.70  kursiv  » 0 1 7.000000 0.700000 3.000000 15.000000 1\n"
    " 10 « 1.0   normal  » 0 1 10.000000 0.700000 3.000000 0.000000 1\n"
    " 11 « 1.0   kursiv  » 0 1 10.000000 0.700000 3.000000 15.000000 1\n";

// The same font values with other padding and another name in row 11, so sharing one string would
// change the bytes of a head.
constexpr const char kGreyFonts[] =
    "-fonts 12\n"
    "  0 « 0.18  normal  » 0 0  1.800000 0.700000 3.000000 0.000000 1\n"
    "  1 « 0.18  kursiv  » 0 0  1.800000 0.700000 3.000000 15.000000 1\n"
    "  2 « 0.20  normal  » 0 0  2.000000 0.700000 3.000000 0.000000 1\n"
    "  3 « 0.20  kursiv  » 0 0  2.000000 0.700000 3.000000 15.000000 1\n"
    "  4 « 0.35  normal  » 0 1  3.500000 0.700000 3.000000 0.000000 1\n"
    "  5 « 0.35  kursiv  » 0 1  3.500000 0.700000 3.000000 15.000000 1\n"
    "  6 « 0.50  normal  » 0 0  5.000000 0.700000 3.000000 0.000000 1\n"
    "  7 « 0.50  kursiv  » 0 0  5.000000 0.700000 3.000000 15.000000 1\n"
    "  8 « 0.70  normal  » 0 1  7.000000 0.700000 3.000000 0.000000 1\n"
    "  9 « 0.70  kursiv  » 0 1  7.000000 0.700000 3.000000 15.000000 1\n"
    " 10 « 1.0   normal  » 0 1 10.000000 0.700000 3.000000 0.000000 1\n"
    " 11 « 1.00  kursiv  » 0 1 10.000000 0.700000 3.000000 15.000000 1\n";

// The 42 pens: seven widths for each of the colours 0 to 5.
void Write_Pens(FILE* f) {
  for (int c = 0; c <= 5; ++c) {
    // First pen of the colour: colour 5 gets the pens 35 to 41.
    const int p = 7 * c;
    Vuk_Fprintf(f, kPens, p, c, p + 1, c, p + 2, c, p + 3, c, p + 4, c, p + 5, c, p + 6, c);
  }
}

void Write_Head_Lines(FILE* f, const char* title, double width, double height) {
  Vuk_Fprintf(f, "tarv-VizeZado (1.0)A\n%s\n%lf %lf\n0\n\n", title ? title : "", width, height);
  Vuk_Fprintf(f, "*TABLES\n");
}

// Coordinate system, layers and the end of the tables; numbering restarts.
void Write_Head_End(FILE* f, double origin_x, double origin_y) {
  // Read from the state, so the scale must be stored, and not be 0, before a head is written.
  // Scale 2 prints as 1:50, and an offset of 4.794255 drawing units becomes 9.588510.
  const double scale = Vz().plot_scale;
  Vuk_Fprintf(f, "-coordinates 1\n");
  Vuk_Fprintf(f, " 0 «1:%.0lf» %.0lf 0 %lf %lf 0 0.0 0.0 0 0.0 0.0\n", 100.0 / scale, 100.0 / scale,
              origin_x * scale, origin_y * scale);
  Vuk_Fprintf(f, "%s", kLayers);
  Vuk_Fprintf(f, "*EOT\n\n");
  // The restart happens here and not in VizeZado_Begin_With, so a caller's own head writer gets it
  // by calling one of the standard heads.
  Vz().entity = 1;
  Vz().point = 1;
}

void Begin_With_Title(FILE* stream, double x1, double y1, double x2, double y2, double plot_scale,
                      double rotation, VizeZado_Head_Writer head, const char* fmt, va_list ap) {
  // Starts empty so that a null format gives an empty title.
  char title[kVizezadoTitleChars + 1] = "";
  if (fmt) Vuk_Vsnprintf(title, sizeof title, fmt, ap);
  VizeZado_Begin_With(stream, x1, y1, x2, y2, plot_scale, rotation, title, head);
}

}  // namespace

void VizeZado_Begin(FILE* stream, double x1, double y1, double x2, double y2, double plot_scale,
                    double rotation, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Begin_With_Title(stream, x1, y1, x2, y2, plot_scale, rotation, VizeZado_Write_Header, fmt, ap);
  va_end(ap);
}

void VizeZado_Begin_Grey(FILE* stream, double x1, double y1, double x2, double y2,
                         double plot_scale, double rotation, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Begin_With_Title(stream, x1, y1, x2, y2, plot_scale, rotation, VizeZado_Write_Header_Grey, fmt,
                   ap);
  va_end(ap);
}

void VizeZado_Begin_With(FILE* stream, double x1, double y1, double x2, double y2,
                         double plot_scale, double rotation, const char* title,
                         VizeZado_Head_Writer head) {
  Vz_State& vz = Vz();
  // Overwrites the stored stream, so an earlier side file has to be ended first. Stream and scale
  // are set before the head runs because Write_Head_End reads the scale from the state.
  vz.stream = stream;
  vz.plot_scale = plot_scale;
  if (!stream) return;

  // All four corners are turned, since after a rotation any of them can be the extreme one. The
  // window 10 x 5 turned by 0.5 spans x from 0 to 11.172953 and y from -4.794255 to 4.387913.
  double xs[4] = {x1, x2, x1, x2};
  double ys[4] = {y1, y1, y2, y2};
  Turn_Points(xs, ys, 4, rotation);
  const double min_x = *std::min_element(xs, xs + 4);
  const double max_x = *std::max_element(xs, xs + 4);
  const double min_y = *std::min_element(ys, ys + 4);
  const double max_y = *std::max_element(ys, ys + 4);
  // The negated minimum moves the lowest corner to 0. Without a head writer the tables are left
  // out and the entity part still follows.
  if (head)
    head(stream, title, -min_x, -min_y, plot_scale * (max_x - min_x), plot_scale * (max_y - min_y));

  Vuk_Fprintf(stream, "*ENTITIES\n-setcoorsys 0\n-setlayer %d\n", 0);
  // Every file starts from these values, so setters take effect on it only when called after the
  // begin.
  vz.line_type = 0;
  vz.font = 0;
  vz.pen = 0;
  vz.area_attribute = 0;
}

void VizeZado_Write_Header(FILE* stream, const char* title, double origin_x, double origin_y,
                           double width, double height) {
  if (!stream) return;
  Write_Head_Lines(stream, title, width, height);
  Vuk_Fprintf(stream, "-colors 5\n 1  0 0 194\n 2  255 0 0\n 3  68 255 0\n 4  255 101 255\n"
                      " 5  255 255 0\n");
  Vuk_Fprintf(stream, "-pens %d\n", 42);
  Write_Pens(stream);
  Vuk_Fprintf(stream, "-linetypes 4\n 0 0 1\n 1 1 0 2.0 1.0\n 2 2 0 3.0 1.0 1.0 1.0\n"
                      " 3 1 0 1.0 2.0\n");
  Vuk_Fprintf(stream, "%s", kColourFonts);
  Vuk_Fprintf(stream, "-fillings %d\n", 18);
  // Three fillings per colour: two with the 0.02 pen 7c + 6 and one with the 0.18 pen 7c. Colour 5
  // gives the fillings 15 to 17 with the pens 41, 41 and 35.
  for (int c = 0; c <= 5; ++c) {
    const int pen = 7 * c + 6;
    Vuk_Fprintf(stream, " %d -45.000000 1   0 1.000000 %d 0\n", 3 * c, pen);
    Vuk_Fprintf(stream, " %d 45.000000 2   0 1.000000 %d 0    1 1.000000 %d 1 \n", 3 * c + 1, pen,
                pen);
    Vuk_Fprintf(stream, " %d 0.000000 1   0 0.010000 %d 0\n", 3 * c + 2, 7 * c);
  }
  Write_Head_End(stream, origin_x, origin_y);
}

void VizeZado_Write_Header_Grey(FILE* stream, const char* title, double origin_x,
                                double origin_y, double width, double height) {
  if (!stream) return;
  // Fixes the limits of the setters at pen 41 and filling 17, so pen 42 of this head stays out of
  // reach of VizeZado_Set_Pen.
  Vz().colour_count = 5;
  Write_Head_Lines(stream, title, width, height);
  Vuk_Fprintf(stream, "-colors 5\n 1 100 100 100\n 2 133 133 133\n 3 165 165 165\n"
                      " 4  198 198 198\n 5  230 230 230\n");
  Vuk_Fprintf(stream, "-pens %d\n", 43);
  Write_Pens(stream);
  Vuk_Fprintf(stream, " %d  0.0001 %d\n\n", 42, 5);
  Vuk_Fprintf(stream, "-linetypes 5\n0 0 1\n1 1 0 2.0 1.0\n2 2 0 3.0 1.0 0.5 1.0\n3 1 0 1.0 2.0\n"
                      "4 1 0 0.1 20.0\n");
  Vuk_Fprintf(stream, "%s", kGreyFonts);
  Vuk_Fprintf(stream, "-fillings %d\n", 8);
  // Takes the 0.35 pen of each colour: filling 5 uses pen 37.
  for (int j = 0; j <= 5; ++j) Vuk_Fprintf(stream, " %d 00.0 1 0 0.20000 %d 0\n", j, 7 * j + 2);
  Vuk_Fprintf(stream, " %d 0.000000 1   0 1.000000 1 0\n", 6);
  Vuk_Fprintf(stream, " %d 0.000000 1   0 10000.000000 1 4\n", 7);
  Write_Head_End(stream, origin_x, origin_y);
}

void VizeZado_End() {
  Vz_State& vz = Vz();
  if (!vz.stream) return;
  Vuk_Fprintf(vz.stream, "*EOI\n\n");
  // The side file owns the stream from the begin on, so the caller must not close it again.
  fclose(vz.stream);
  vz.stream = nullptr;
}

void VizeZado_Set_Pen(int pen) {
  const int max = 7 * Vz().colour_count + 6;
  Vz().pen = std::clamp(pen, 0, max);
}

// The stored and the returned value can differ: -5 is stored as -1 but returned as -5, while 40
// gives 17 for both with colour count 5.
int VizeZado_Set_Area_Attribute(int attribute) {
  const int max = 3 * Vz().colour_count + 2;
  if (attribute > max) attribute = max;
  Vz().area_attribute = attribute < 0 ? -1 : attribute;
  return attribute;
}

void VizeZado_Set_Line_Type(int type) { Vz().line_type = std::clamp(type, 0, 3); }

void VizeZado_Set_Font(int font) { Vz().font = std::clamp(font, 0, 11); }

// Written at once and not kept in the state, so it acts on the records that follow it in the file.
void VizeZado_Set_Layer(int layer) { Vz_Printf("-setlayer %d\n", std::clamp(layer, 0, 4)); }
