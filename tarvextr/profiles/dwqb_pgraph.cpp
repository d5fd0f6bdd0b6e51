/*
 * Draws wall outlines on the canvas with a ruler, writes them to a file as graphic commands, and
 * builds outlines of common shapes from plain sizes. Sample_Outline_Walls feeds an outline into
 * the shared thin-walled model and reads back contour points per wall; Build_Outline_Polygons
 * stores them as polygons with the overall extents, from which the fit to the target box follows.
 * g_pgraph holds colours, styles and the last screen fit. The ruler's conversion functions read
 * that fit, so it must be kept before the ruler is drawn. Round bars bypass outlines and are drawn
 * as a single polygon.
 */
#include "tarvextr/profiles/dwqb_pgraph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/canvas.h"
#include "platform/lineal.h"
#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/thinwall/dwqb_steps.h"
#include "tarvextr/profiles/profildb.h"

namespace {

// Means that no colour was chosen; Pgraph_Colour then returns its caller's fallback.
constexpr int kPgraphDefault = 0x40000000;
constexpr double kPgraphPi = 3.14159265358979323846;

struct Pgraph_Settings {
  int fill = kPgraphDefault, lines = kPgraphDefault, rulers_on = 1;
  int ruler_1 = kPgraphDefault, ruler_2 = kPgraphDefault;
  int oli_fill[3] = {79, 133, 162}, oli_line[3] = {0, 0, 0};
  int style_a = 2, style_b = 0;
  // The last drawing's fit, for the ruler's conversions.
  double x1 = 0, y1 = 0, y_max = 0, z_min = 0, scale = 1;
};
Pgraph_Settings g_pgraph;
// Registered during static initialisation; the reset replaces the whole struct, so the kept fit
// goes back to its defaults together with the colours.
const int kPgraphRegistered = Register_State_Reset([] { g_pgraph = Pgraph_Settings{}; });

// The picture's fit: model (y, z) to the box, y running leftwards.
struct Pgraph_Fit {
  double y_max, z_min, z_max, scale, x1, y1;
};

// The smaller of the two scales is used, so the picture keeps its proportions: 15 × 30 units in a
// 300 × 300 box give min(20, 10) = 10. Extents that are empty or NaN return false and leave *f
// unset, so callers must test the result.
bool Pgraph_Fit_Box(const Profil_Outline* o, double x1, double y1, double x2, double y2, Pgraph_Fit* f) {
  const double w = o->y_max - o->y_min, h = o->z_max - o->z_min;
  if (!(w > 0) || !(h > 0)) return false;
  *f = {o->y_max, o->z_min, o->z_max, std::min((x2 - x1) / w, (y2 - y1) / h), x1, y1};
  return true;
}

// An edge k → k + 1 whose end is a point where walls meet is a seam.
bool Pgraph_Seam(const Profil_Outline* o, const Outline_Segment& s, double ya, double za, double yb, double zb) {
  // Either end of the wall may be a joint; free ends (kind 1) are passed over, so the edges that
  // close a plate's tip are still drawn.
  for (int end : {s.start, s.end}) {
    const Outline_Point& p = o->points[end];
    if (p.kind <= 1) continue;
    // The comparison is exact, without tolerance: an edge counts only if one of its corners has
    // the very coordinates of the joint. Moving or rounding the sampled points would make the
    // lines between joined walls appear.
    if ((ya == p.y && za == p.z) || (yb == p.y && zb == p.z)) return true;
  }
  return false;
}

void Pgraph_Release_Polygon(Outline_Segment& s) {
  std::free(s.polygon_y);
  std::free(s.polygon_z);
  // Null pointers and a zero count let the polygon be rebuilt or the outline be freed later
  // without a double free.
  s.polygon_y = s.polygon_z = nullptr;
  s.polygon_count = 0;
}

int Pgraph_Colour(int code, int fallback) { return code == kPgraphDefault ? fallback : code; }

// The ruler around a picture of w × h model units at the kept fit.
void Pgraph_Ruler(double w, double h) {
  // Position and scale come from g_pgraph, so Pgraph_Keep_Fit has to run first; w and h add only
  // the picture's size.
  const Pgraph_Settings& g = g_pgraph;
  if (!g.rulers_on) return;
  Set_Lineal_Type(15);
  Set_Lineal_Color(Pgraph_Colour(g.ruler_1, Nearest_RGB_Color(237, 228, 203)),
                   Pgraph_Colour(g.ruler_2, Nearest_RGB_Color(168, 137, 57)), 4);
  Set_Lineal_Viewport(17, static_cast<int>(g.x1 - 20), static_cast<int>(g.y1 - 20),
                      static_cast<int>(g.x1 + w * g.scale + 20), static_cast<int>(g.y1 + h * g.scale + 20));
  // The ruler gets functions without any context argument, which is why the fit lives in a global.
  Set_Lineal_Transform(Ruler_Model_To_X, Ruler_Model_To_Y, Ruler_X_To_Model, Ruler_Y_To_Model);
  Draw_Lineal();
}

void Pgraph_Keep_Fit(double x1, double y1, double y_max, double z_min, double scale) {
  g_pgraph.x1 = x1, g_pgraph.y1 = y1, g_pgraph.y_max = y_max, g_pgraph.z_min = z_min, g_pgraph.scale = scale;
}

// The points of a circle of diameter d about (0, 0), every 6°.
void Pgraph_Circle(double d, double* y, double* z) {
  // Both arrays need room for 60 values. The last point is at 354°; callers close the ring
  // themselves by taking the index modulo 60.
  for (int i = 0; i < 60; ++i) {
    const double a = i * 6.0 * kPgraphPi / 180.0;
    y[i] = d / 2 * std::cos(a), z[i] = d / 2 * std::sin(a);
  }
}

// A single closed polygon (a bar) on the screen, fitted into the box.
void Pgraph_Draw_Polygon(const double* ys, const double* zs, int n, int x1, int y1, int x2, int y2) {
  double y0 = ys[0], y9 = ys[0], z0 = zs[0], z9 = zs[0];
  for (int i = 1; i < n; ++i) y0 = std::min(y0, ys[i]), y9 = std::max(y9, ys[i]), z0 = std::min(z0, zs[i]), z9 = std::max(z9, zs[i]);
  // A polygon without width or height returns here, before the scale would divide by zero and
  // before the kept fit is replaced.
  if (!(y9 > y0) || !(z9 > z0)) return;
  const double scale = std::min((x2 - x1) / (y9 - y0), (y2 - y1) / (z9 - z0));
  Pgraph_Keep_Fit(x1, y1, y9, z0, scale);
  Pgraph_Ruler(y9 - y0, z9 - z0);
  std::vector<int> px(static_cast<size_t>(n)), py(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // The largest y lands on the left edge. With y9 = 10, scale = 5 and x1 = 100, y = 10 goes to
    // 100 and y = −10 to 200.
    px[static_cast<size_t>(i)] = static_cast<int>(x1 + (y9 - ys[i]) * scale);
    py[static_cast<size_t>(i)] = static_cast<int>(y1 + (zs[i] - z0) * scale);
  }
  pxFgc(Pgraph_Colour(g_pgraph.fill, Nearest_RGB_Color(129, 157, 186)));
  pxFill(n, px.data(), py.data());
  pxFgc(Pgraph_Colour(g_pgraph.lines, 0));
  for (int i = 0; i < n; ++i) {
    const size_t a = static_cast<size_t>(i), b = static_cast<size_t>((i + 1) % n);
    pxLine(px[a], py[a], px[b], py[b]);
  }
}

// The outline as graphic commands (after the polygons were built).
void Pgraph_Write(FILE* f, const Profil_Outline* o, const Pgraph_Fit& fit) {
  // Both lambdas work in floating point, so the file keeps fractions that the screen drawing cuts
  // off.
  auto X = [&](double y) { return (fit.y_max - y) * fit.scale + fit.x1; };
  // Vertical values grow upwards here, unlike on the screen: with z_max = 30, scale = 10 and y1 =
  // 0 the top edge z = 0 goes to 300 and z = 30 to 0.
  auto Y = [&](double z) { return (fit.z_max - z) * fit.scale + fit.y1; };
  std::fprintf(f, "  4 %d\n 20 %d\n", g_pgraph.style_a, g_pgraph.style_b);
  for (int j = 0; j < o->segment_count; ++j) {
    const Outline_Segment& s = o->segments[j];
    if (s.polygon_count <= 1) continue;
    std::fprintf(f, " 61\n 50 %d %d %d\n 59\n 20 33\n 60\n 18 %d\n", g_pgraph.oli_fill[0], g_pgraph.oli_fill[1],
                 g_pgraph.oli_fill[2], s.polygon_count);
    for (int k = 0; k < s.polygon_count; ++k) std::fprintf(f, " %f %f\n", X(s.polygon_y[k]), Y(s.polygon_z[k]));
    std::fprintf(f, " 61\n 50 %d %d %d\n 60\n", g_pgraph.oli_line[0], g_pgraph.oli_line[1], g_pgraph.oli_line[2]);
    for (int k = 0; k < s.polygon_count; ++k) {
      const int n = (k + 1) % s.polygon_count;
      // The filled area above still includes the seam; only its line is left out, so joined walls
      // look like one piece.
      if (Pgraph_Seam(o, s, s.polygon_y[k], s.polygon_z[k], s.polygon_y[n], s.polygon_z[n])) continue;
      std::fprintf(f, "1 %f %f\n %f %f\n", X(s.polygon_y[k]), Y(s.polygon_z[k]), X(s.polygon_y[n]),
                   Y(s.polygon_z[n]));
    }
  }
}

// The zeroed record leaves radii, slopes and series at 0, so these shapes have parallel faces and
// no fillets. Sizes pass through float and lose digits beyond its precision.
Profil_Outline* Pgraph_From_Record(int letter, double h, double b, double s, double t) {
  Profil_DB_Record rec{};
  rec.letter = letter;
  rec.values[0] = static_cast<float>(h), rec.values[1] = static_cast<float>(b);
  rec.values[2] = static_cast<float>(s), rec.values[3] = static_cast<float>(t);
  return Build_Profil_DB_Outline(&rec);
}

}  // namespace

Profil_Outline* New_Profil_Outline(int points, int segments) {
  (void)kPgraphRegistered;
  if (points < 0 || segments < 0) return nullptr;
  auto* o = static_cast<Profil_Outline*>(std::calloc(1, sizeof(Profil_Outline)));
  if (!o) return nullptr;
  // At least one element is requested because calloc may return null for a size of zero, which
  // would look like a failed allocation.
  o->points = static_cast<Outline_Point*>(std::calloc(static_cast<size_t>(std::max(points, 1)), sizeof(Outline_Point)));
  o->segments =
      static_cast<Outline_Segment*>(std::calloc(static_cast<size_t>(std::max(segments, 1)), sizeof(Outline_Segment)));
  if (!o->points || !o->segments) {
    Free_Profil_Outline(o);
    return nullptr;
  }
  // The points start with kind 0 and are given their kind by Set_Outline_Segment. The caller frees
  // the result with Free_Profil_Outline.
  o->point_count = points;
  o->segment_count = segments;
  return o;
}

int Set_Outline_Point(Profil_Outline* o, int index, double y, double z) {
  if (!o || index < 0 || index >= o->point_count) return 0;
  o->points[index].y = y, o->points[index].z = z;
  return 1;
}

int Set_Outline_Segment(Profil_Outline* o, int index, int start, int end, double rise, double t_start, double t_end,
                        double cut_start, double cut_end, double f1_start, double f1_end, double f2_start,
                        double f2_end) {
  if (!o || index < 0 || index >= o->segment_count) return 0;
  // All indices are checked before anything is written, so a refused call leaves the outline
  // unchanged.
  if (start < 0 || start >= o->point_count || end < 0 || end >= o->point_count) return 0;
  Outline_Segment& s = o->segments[index];
  s.start = start, s.end = end, s.rise = rise;
  s.t_start = t_start, s.t_end = t_end, s.cut_start = cut_start, s.cut_end = cut_end;
  s.f1_start = f1_start, s.f1_end = f1_end, s.f2_start = f2_start, s.f2_end = f2_end;
  // kind counts the walls meeting at a point, so each segment should be set only once; a second
  // call for the same index would count its ends again. Outlines from Build_Profil_DB_Outline
  // already carry their kinds and skip this step.
  ++o->points[start].kind;
  ++o->points[end].kind;
  return 1;
}

int Sample_Outline_Walls(Profil_Outline* o, int mode, std::vector<Outline_Wall_Samples>* walls) {
  if (!o || !walls) return 0;
  // The model is shared, so whatever it held is discarded here, and this outline stays in it after
  // the return.
  Free_DWQB_Model();
  constexpr double kRad = kPgraphPi / 180.0;
  // Points that no segment uses are not entered. Model numbers start at 1, hence the + 1 here and
  // in the lines below.
  for (int i = 0; i < o->point_count; ++i)
    if (o->points[i].kind != 0) Add_DWQB_Node(i + 1, o->points[i].y, o->points[i].z);
  for (int j = 0; j < o->segment_count; ++j) {
    const Outline_Segment& s = o->segments[j];
    // Cuts change from degrees to radians, and the radii are regrouped by end: both sides at the
    // start, then both at the end.
    const DWQB_Line_Properties props = {
        s.t_start, s.t_end, s.rise, {s.cut_start * kRad, s.cut_end * kRad, s.f1_start, s.f2_start, s.f1_end, s.f2_end}};
    Add_DWQB_Line(j + 1, 0, s.start + 1, s.end + 1, &props);
  }
  // Must follow the last node and line, since the contour pieces read below are its result.
  Run_DWQB_Analysis();
  // One entry per segment keeps walls parallel to o->segments; a wall for which no pieces are
  // found keeps an empty entry.
  walls->assign(static_cast<size_t>(o->segment_count), Outline_Wall_Samples{});
  for (int j = 0; j < o->segment_count; ++j) {
    const DWQB_Outline_Segment* segs = Find_DWQB_Line_Segments(j + 1);
    if (!segs) continue;
    Outline_Wall_Samples& w = (*walls)[static_cast<size_t>(j)];
    for (int k = 0; k < 10; ++k) {
      const DWQB_Outline_Segment& g = segs[k];
      if (!(g.flags & kSegSet) || (g.flags & kSegNotSet)) continue;
      int n = 1;
      const bool middle = k == 2 || k == 7;
      // Straight pieces give one sample. Curved ones give their number of subdivisions, except
      // pieces 2 and 7, which give twice as many in mode 0 and a fixed six in mode 1.
      if ((g.flags & kSegCurved) && g.subdivisions >= 2)
        n = !middle ? g.subdivisions : mode == 0 ? 2 * g.subdivisions : mode == 1 ? 6 : g.subdivisions;
      for (int i = 0; i < n; ++i) {
        double y, z;
        // The parameter starts at −1 and stops short of +1, for n = 4 at −1, −0.5, 0 and 0.5.
        // Leaving out the end avoids a doubled corner where the next piece begins.
        Segment_Point_At(-1.0 + 2.0 * i / n, &g, &y, &z);
        w.y.push_back(y);
        w.z.push_back(z);
        // In mode 1 every second of the six samples is marked, those at −2/3, 0 and 2/3.
        w.mark.push_back(middle && mode == 1 && n == 6 && i % 2 == 1 ? 1.0 : 0.0);
      }
    }
  }
  return 1;
}

int Build_Outline_Polygons(Profil_Outline* o) {
  std::vector<Outline_Wall_Samples> walls;
  if (!Sample_Outline_Walls(o, 0, &walls)) return 0;
  bool any = false;
  // If no wall yields samples the extents stay zero, and Pgraph_Fit_Box then refuses to draw.
  o->y_min = o->z_min = 0, o->y_max = o->z_max = 0;
  for (int j = 0; j < o->segment_count; ++j) {
    Outline_Segment& s = o->segments[j];
    // Old polygons go first, so an outline can be drawn repeatedly without leaking.
    Pgraph_Release_Polygon(s);
    const std::vector<double>& ys = walls[static_cast<size_t>(j)].y;
    const std::vector<double>& zs = walls[static_cast<size_t>(j)].z;
    if (ys.empty()) continue;
    s.polygon_y = static_cast<double*>(std::malloc(ys.size() * sizeof(double)));
    s.polygon_z = static_cast<double*>(std::malloc(zs.size() * sizeof(double)));
    if (!s.polygon_y || !s.polygon_z) {
      // A wall that finds no memory is left without a polygon, while the others are still built.
      Pgraph_Release_Polygon(s);
      continue;
    }
    std::memcpy(s.polygon_y, ys.data(), ys.size() * sizeof(double));
    std::memcpy(s.polygon_z, zs.data(), zs.size() * sizeof(double));
    s.polygon_count = static_cast<int32_t>(ys.size());
    for (size_t i = 0; i < ys.size(); ++i) {
      // The first sample sets the extents; otherwise the zeros from above would pull an outline
      // lying away from the origin towards it.
      if (!any) o->y_min = o->y_max = ys[i], o->z_min = o->z_max = zs[i], any = true;
      o->y_min = std::min(o->y_min, ys[i]), o->y_max = std::max(o->y_max, ys[i]);
      o->z_min = std::min(o->z_min, zs[i]), o->z_max = std::max(o->z_max, zs[i]);
    }
  }
  return 1;
}

// Passing kPgraphDefault for a colour brings back the built-in one. Nothing is redrawn; the next
// drawing uses the values.
void Set_Outline_Colors(int fill, int lines, int rulers_on, int ruler_colour_1, int ruler_colour_2) {
  g_pgraph.fill = fill, g_pgraph.lines = lines, g_pgraph.rulers_on = rulers_on;
  g_pgraph.ruler_1 = ruler_colour_1, g_pgraph.ruler_2 = ruler_colour_2;
}

// o must not be null here; Draw_Profil_Outline_Checked accepts null. The polygons are rebuilt on
// each call, so changes to points or segments show up at once, and the shared thin-walled model is
// overwritten.
void Draw_Profil_Outline(Profil_Outline* o, int x1, int y1, int x2, int y2) {
  Build_Outline_Polygons(o);
  Pgraph_Fit fit;
  if (!Pgraph_Fit_Box(o, x1, y1, x2, y2, &fit)) return;
  // Kept before the ruler is drawn, because its conversions read this fit.
  Pgraph_Keep_Fit(x1, y1, fit.y_max, fit.z_min, fit.scale);
  Pgraph_Ruler(o->y_max - o->y_min, o->z_max - o->z_min);
  const int fill = Pgraph_Colour(g_pgraph.fill, Nearest_RGB_Color(129, 157, 186));
  const int lines = Pgraph_Colour(g_pgraph.lines, 0);
  for (int j = 0; j < o->segment_count; ++j) {
    const Outline_Segment& s = o->segments[j];
    if (s.polygon_count <= 1) continue;
    std::vector<int> px(static_cast<size_t>(s.polygon_count)), py(px.size());
    for (int k = 0; k < s.polygon_count; ++k) {
      px[static_cast<size_t>(k)] = static_cast<int>(x1 + (fit.y_max - s.polygon_y[k]) * fit.scale);
      py[static_cast<size_t>(k)] = static_cast<int>(y1 + (s.polygon_z[k] - fit.z_min) * fit.scale);
    }
    pxFgc(fill);
    pxFill(s.polygon_count, px.data(), py.data());
    pxFgc(lines);
    for (int k = 0; k < s.polygon_count; ++k) {
      const int n = (k + 1) % s.polygon_count;
      if (Pgraph_Seam(o, s, s.polygon_y[k], s.polygon_z[k], s.polygon_y[n], s.polygon_z[n])) continue;
      pxLine(px[static_cast<size_t>(k)], py[static_cast<size_t>(k)], px[static_cast<size_t>(n)],
             py[static_cast<size_t>(n)]);
    }
  }
}

// With y_max = 15, scale = 10 and x1 = 100, y = 5 becomes 200; Ruler_X_To_Model turns it back as
// 15 − 100 / 10 = 5. Each pair must stay inverse, and must match the mapping in
// Draw_Profil_Outline, or the ruler disagrees with the picture.
double Ruler_Model_To_X(double y) { return (g_pgraph.y_max - y) * g_pgraph.scale + g_pgraph.x1; }
double Ruler_Model_To_Y(double z) { return (z - g_pgraph.z_min) * g_pgraph.scale + g_pgraph.y1; }
double Ruler_X_To_Model(double x) { return g_pgraph.y_max - (x - g_pgraph.x1) / g_pgraph.scale; }
double Ruler_Y_To_Model(double y) { return (y - g_pgraph.y1) / g_pgraph.scale + g_pgraph.z_min; }

void Draw_Profil_Outline_Checked(Profil_Outline* o, int x1, int y1, int x2, int y2) {
  if (o) Draw_Profil_Outline(o, x1, y1, x2, y2);
}

// Unknown names draw nothing. The outline is temporary and freed here. A null outline can also
// mean that memory ran out, hence the test for letter 'O' before a bar is drawn.
void Draw_Profil_DB(const char* name, int x1, int y1, int x2, int y2) {
  const Profil_DB_Record* rec = name ? Get_Profil_DB_Record(name) : nullptr;
  if (!rec) return;
  if (Profil_Outline* o = Build_Profil_DB_Outline(rec)) {
    Draw_Profil_Outline(o, x1, y1, x2, y2);
    Free_Profil_Outline(o);
  } else if (rec->letter == 'O') {
    Draw_Profil_DB_Bar(rec, x1, y1, x2, y2);
  }
}

// Draw_Profil_DB comes here only for 'O', since an 'F' record has an outline; the 'F' branch
// serves direct callers.
void Draw_Profil_DB_Bar(const Profil_DB_Record* rec, int x1, int y1, int x2, int y2) {
  if (!rec) return;
  if (rec->letter == 'O') {
    double y[60], z[60];
    Pgraph_Circle(rec->values[0], y, z);
    Pgraph_Draw_Polygon(y, z, 60, x1, y1, x2, y2);
  } else if (rec->letter == 'F') {
    const double h = rec->values[0], b = rec->values[1];
    const double y[4] = {0, b, b, 0}, z[4] = {0, 0, h, h};
    Pgraph_Draw_Polygon(y, z, 4, x1, y1, x2, y2);
  }
}

void Set_Outline_OLI_Style(int fill_r, int fill_g, int fill_b, int line_r, int line_g, int line_b, int style_a,
                           int style_b) {
  g_pgraph.oli_fill[0] = fill_r, g_pgraph.oli_fill[1] = fill_g, g_pgraph.oli_fill[2] = fill_b;
  g_pgraph.oli_line[0] = line_r, g_pgraph.oli_line[1] = line_g, g_pgraph.oli_line[2] = line_b;
  g_pgraph.style_a = style_a, g_pgraph.style_b = style_b;
}

// The kept screen fit is left alone, so a ruler conversion after an export still refers to the
// last drawing on the canvas.
void Write_Profil_Outline_OLI(FILE* file, Profil_Outline* o, double x1, double y1, double x2, double y2) {
  if (!file || !Build_Outline_Polygons(o)) return;
  Pgraph_Fit fit;
  if (Pgraph_Fit_Box(o, x1, y1, x2, y2, &fit)) Pgraph_Write(file, o, fit);
}

void Write_Profil_DB_OLI(FILE* file, const char* name, double x1, double y1, double x2, double y2) {
  const Profil_DB_Record* rec = name ? Get_Profil_DB_Record(name) : nullptr;
  if (!file || !rec) return;
  if (Profil_Outline* o = Build_Profil_DB_Outline(rec)) {
    Write_Profil_Outline_OLI(file, o, x1, y1, x2, y2);
    Free_Profil_Outline(o);
    return;
  }
  // The diameter must be positive because the scale divides by it.
  if (rec->letter != 'O' || !(rec->values[0] > 0)) return;
  const double d = rec->values[0], scale = std::min((x2 - x1) / d, (y2 - y1) / d);
  double y[60], z[60];
  Pgraph_Circle(d, y, z);
  // The circle is centred on (0, 0), so d / 2 − v runs from 0 to d across the box.
  auto X = [&](double v) { return (d / 2 - v) * scale + x1; };
  auto Y = [&](double v) { return (d / 2 - v) * scale + y1; };
  std::fprintf(file, " 4 2\n 61\n 50 79 133 162\n 59\n 20 33\n 60\n 18 %d\n", 60);
  for (int i = 0; i < 60; ++i) std::fprintf(file, " %f %f\n", X(y[i]), Y(z[i]));
  std::fprintf(file, " 61\n 50 0 0 0\n 60\n");
  for (int i = 0; i < 60; ++i) {
    const int n = (i + 1) % 60;
    std::fprintf(file, "1 %f %f\n %f %f\n", X(y[i]), Y(z[i]), X(y[n]), Y(z[n]));
  }
}

Profil_Outline* New_Outline_I(double h, double b_top, double b_bottom, double t_top, double t_bottom, double s) {
  Profil_Outline* o = New_Profil_Outline(6, 5);
  if (!o) return nullptr;
  // Half the wider flange, so the smallest y is 0. With b_top = 10 and b_bottom = 20 the axis is
  // at 10, the upper tips at 15 and 5 and the lower ones at 20 and 0.
  const double axis = std::max(b_top, b_bottom) / 2;
  Set_Outline_Point(o, 0, axis + b_top / 2, t_top / 2);
  Set_Outline_Point(o, 1, axis, t_top / 2);
  Set_Outline_Point(o, 2, axis - b_top / 2, t_top / 2);
  Set_Outline_Point(o, 3, axis + b_bottom / 2, h - t_bottom / 2);
  Set_Outline_Point(o, 4, axis, h - t_bottom / 2);
  Set_Outline_Point(o, 5, axis - b_bottom / 2, h - t_bottom / 2);
  Set_Outline_Segment(o, 0, 0, 1, 0, t_top, t_top, 0, 0, 0, 0, 0, 0);
  Set_Outline_Segment(o, 1, 2, 1, 0, t_top, t_top, 0, 0, 0, 0, 0, 0);
  Set_Outline_Segment(o, 2, 1, 4, 0, s, s, 0, 0, 0, 0, 0, 0);
  Set_Outline_Segment(o, 3, 3, 4, 0, t_bottom, t_bottom, 0, 0, 0, 0, 0, 0);
  Set_Outline_Segment(o, 4, 5, 4, 0, t_bottom, t_bottom, 0, 0, 0, 0, 0, 0);
  return o;
}

Profil_Outline* New_Outline_T(double h, double b, double t, double s) { return Pgraph_From_Record('T', h, b, s, t); }

Profil_Outline* New_Outline_Channel(double h, double b, double t, double s) {
  return Pgraph_From_Record('U', h, b, s, t);
}

// Built by hand because a record of letter 'L' has one thickness for both legs. With h = 10, b =
// 8, th = 1 and tv = 2 the corner lies at (7, 9.5).
Profil_Outline* New_Outline_Angle(double h, double b, double th, double tv) {
  Profil_Outline* o = New_Profil_Outline(3, 2);
  if (!o) return nullptr;
  Set_Outline_Point(o, 0, b - tv / 2, 0);
  Set_Outline_Point(o, 1, b - tv / 2, h - th / 2);
  Set_Outline_Point(o, 2, 0, h - th / 2);
  Set_Outline_Segment(o, 0, 0, 1, 0, tv, tv, 0, 0, 0, 0, 0, 0);
  Set_Outline_Segment(o, 1, 1, 2, 0, th, th, 0, 0, 0, 0, 0, 0);
  return o;
}

Profil_Outline* New_Outline_Z(double h, double b, double t, double s) { return Pgraph_From_Record('Z', h, b, s, t); }

// A record of letter 'R' has a single wall thickness, so separate t and s need their own outline.
// The walls run round the ring 0, 1, 3, 2 and back to 0, which gives each point two walls.
Profil_Outline* New_Outline_Hollow_Rect(double h, double b, double t, double s) {
  Profil_Outline* o = New_Profil_Outline(4, 4);
  if (!o) return nullptr;
  Set_Outline_Point(o, 0, s / 2, t / 2);
  Set_Outline_Point(o, 1, b - s / 2, t / 2);
  Set_Outline_Point(o, 2, s / 2, h - t / 2);
  Set_Outline_Point(o, 3, b - s / 2, h - t / 2);
  Set_Outline_Segment(o, 0, 0, 1, 0, t, t, 0, 0, 0, 0, 0, 0);
  Set_Outline_Segment(o, 1, 1, 3, 0, s, s, 0, 0, 0, 0, 0, 0);
  Set_Outline_Segment(o, 2, 3, 2, 0, t, t, 0, 0, 0, 0, 0, 0);
  Set_Outline_Segment(o, 3, 2, 0, 0, s, s, 0, 0, 0, 0, 0, 0);
  return o;
}

Profil_Outline* New_Outline_Tube(double h, double b, double t) {
  // Letter 'K' reads its wall thickness from s and 'E' from t, so t is passed as both. The
  // comparison is exact; the slightest difference between h and b selects the ellipse.
  return Pgraph_From_Record(h == b ? 'K' : 'E', h, b, t, t);
}

// An upright plate: its height h runs along z and its thickness covers y from 0 to t.
Profil_Outline* New_Outline_Flat(double h, double t) {
  Profil_Outline* o = New_Profil_Outline(2, 1);
  if (!o) return nullptr;
  Set_Outline_Point(o, 0, t / 2, 0);
  Set_Outline_Point(o, 1, t / 2, h);
  Set_Outline_Segment(o, 0, 0, 1, 0, t, t, 0, 0, 0, 0, 0, 0);
  return o;
}

namespace {

// One box flange: present when thick, overhanging the webs when its half
// width reaches past the web's outer face.
struct Pgraph_Box_Flange {
  double t;       // ≤ 0: no flange, the webs run to the edge
  double half_w;  // web centre lines at ± half_w from the axis
  double half_f;  // tips at ± half_f (overhang only when > half_w + s/2)
};

// A box of two webs s between a top and a bottom flange; y from 0 at the
// wider side, z from 0 at the top. Points: tip, web, web, tip per flange
// (tips only when overhanging); segments: tip → web, web → web, tip → web
// per flange, then the two webs from top to bottom. Null for sizes that
// give no box.
Profil_Outline* Pgraph_Box(double h, double s, const Pgraph_Box_Flange& top, const Pgraph_Box_Flange& bottom) {
  // Written as !(x > 0) so that NaN is rejected together with zero and negative sizes.
  if (!(h > 0) || !(s > 0) || !(top.half_w > 0) || !(bottom.half_w > 0)) return nullptr;
  if (!(top.t > 0) && !(bottom.t > 0)) return nullptr;
  if (top.t + bottom.t >= h) return nullptr;
  const Pgraph_Box_Flange* f[2] = {&top, &bottom};
  bool over[2];
  double axis = 0;
  for (int k = 0; k < 2; ++k) {
    // A flange ending at or within the web's outer face gets no tip points, which would otherwise
    // produce stubs hidden in the web.
    over[k] = f[k]->t > 0 && f[k]->half_f > f[k]->half_w + s / 2;
    axis = std::max(axis, over[k] ? f[k]->half_f : f[k]->half_w + s / 2);
  }
  // The flags add as 0 or 1, and the counts must match the calls below exactly. Two overhanging
  // flanges give 4 + 2 + 2 = 8 points and 2 + 1 + 1 + 2 + 2 = 8 segments.
  const int points = 4 + 2 * over[0] + 2 * over[1];
  const int segments = 2 + (top.t > 0) + (bottom.t > 0) + 2 * over[0] + 2 * over[1];
  Profil_Outline* o = New_Profil_Outline(points, segments);
  if (!o) return nullptr;
  int p = 0, g = 0, web[2][2];
  for (int k = 0; k < 2; ++k) {
    const Pgraph_Box_Flange& fl = *f[k];
    // Without a flange the web's centre line runs to the edge itself, 0 or h, where its point
    // stays a free end.
    const double z = fl.t > 0 ? (k == 0 ? fl.t / 2 : h - fl.t / 2) : (k == 0 ? 0.0 : h);
    const int first = p;
    if (over[k]) Set_Outline_Point(o, p++, axis + fl.half_f, z);
    web[k][0] = p, Set_Outline_Point(o, p++, axis + fl.half_w, z);
    web[k][1] = p, Set_Outline_Point(o, p++, axis - fl.half_w, z);
    if (over[k]) {
      Set_Outline_Point(o, p++, axis - fl.half_f, z);
      Set_Outline_Segment(o, g++, first, web[k][0], 0, fl.t, fl.t, 0, 0, 0, 0, 0, 0);
    }
    if (fl.t > 0) Set_Outline_Segment(o, g++, web[k][0], web[k][1], 0, fl.t, fl.t, 0, 0, 0, 0, 0, 0);
    // p − 1 is still the second tip, the last point set above.
    if (over[k]) Set_Outline_Segment(o, g++, p - 1, web[k][1], 0, fl.t, fl.t, 0, 0, 0, 0, 0, 0);
  }
  // The webs come last because they need the web points of both flanges.
  Set_Outline_Segment(o, g++, web[0][0], web[1][0], 0, s, s, 0, 0, 0, 0, 0, 0);
  Set_Outline_Segment(o, g++, web[0][1], web[1][1], 0, s, s, 0, 0, 0, 0, 0, 0);
  return o;
}

}  // namespace

Profil_Outline* New_Outline_Box(double h, double b, double t, double s, double e) {
  // Webs with their centre lines at e from the edges; at most flush.
  const Pgraph_Box_Flange f = e > s / 2 ? Pgraph_Box_Flange{t, b / 2 - e, b / 2}
                                        : Pgraph_Box_Flange{t, (b - s) / 2, (b - s) / 2};
  return Pgraph_Box(h, s, f, f);
}

// The two overhangs arrive bottom first but go on top first; keep the swap when changing either
// signature.
Profil_Outline* New_Outline_Box_Flanges(double h, double b, double s, double t_top, double t_bottom,
                                        double overhang_bottom, double overhang_top) {
  return New_Outline_Box_Variants(h, b, b, s, t_top, t_bottom, overhang_top, overhang_bottom);
}

Profil_Outline* New_Outline_Box_Variants(double h, double b_top, double b_bottom, double s, double t_top,
                                         double t_bottom, double overhang_top, double overhang_bottom) {
  auto flange = [&](double b, double t, double u) {
    // An overhang counts from the web's outer face and only when it exceeds half the flange
    // thickness. With b = 20, s = 1 and t = 2, u = 3 puts the tips at ± 13, while u = 1 gives a
    // flush flange. Unequal b_top and b_bottom make the webs lean.
    const bool over = t > 0 && u > t / 2;
    return Pgraph_Box_Flange{t, (b - s) / 2, over ? b / 2 + u : (b - s) / 2};
  };
  return Pgraph_Box(h, s, flange(b_top, t_top, overhang_top), flange(b_bottom, t_bottom, overhang_bottom));
}
