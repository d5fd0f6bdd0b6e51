/*
 * Draws a cross-section at a position t between its start and end shapes, either on the screen or
 * as plot records in a file. Both outputs take outline, openings and reinforcement from the same
 * interpolation helpers, so they show the same geometry. Draw_Querschnitt_At works in section
 * coordinates and needs a drawing transform set beforehand; Draw_Abschnitt_Section derives one
 * from the view's two callbacks and then adds the centroid and axis marks. The screen colours are
 * cached until a state reset.
 */
#include "vank/qsoli.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "itools/drawing.h"
#include "itools/geo2d.h"
#include "itools/numwords.h"
#include "itools/olidim.h"
#include "itools/oliplot.h"
#include "itools/oliplot_colour.h"
#include "itools/oliplot_marks.h"
#include "itools/oliplot_shapes.h"
#include "itools/oliplot_text.h"
#include "material/polysect.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vank/vankbeam.h"

namespace {

// Linear and not clamped: Mix(2, 6, 0.25) is 3, but a t outside 0 to 1 extrapolates, so the public
// drawing functions limit t first.
double Mix(double a, double b, double t) { return a + (b - a) * t; }

// Outline and openings of the section at t.
struct Qs_Shape {
  // y and z run in parallel, one pair per outline point; oy[o] and oz[o] do the same for opening
  // o.
  std::vector<double> y, z;
  std::vector<std::vector<double>> oy, oz;
};

// Start and end points are paired by index, so one count serves both ends. The counts are clamped
// to the limits of the fixed arrays before they are used. An opening without points stays in the
// result as an empty vector.
Qs_Shape Qs_Shape_At(const AbschnittQuerschnitt& q, double t) {
  Qs_Shape s;
  const int n = std::clamp(q.outline_count, 0, kMostOutlinePoints);
  for (int i = 0; i < n; ++i) {
    s.y.push_back(Mix(q.start.y[i], q.end.y[i], t));
    s.z.push_back(Mix(q.start.z[i], q.end.z[i], t));
  }
  for (int o = 0; o < std::clamp(q.opening_count, 0, kMostOpenings); ++o) {
    const int m = std::clamp(q.opening_points[o], 0, kMostOutlinePoints);
    std::vector<double> y(m), z(m);
    for (int i = 0; i < m; ++i) {
      y[i] = Mix(q.start.opening_y[o][i], q.end.opening_y[o][i], t);
      z[i] = Mix(q.start.opening_z[o][i], q.end.opening_z[o][i], t);
    }
    s.oy.push_back(std::move(y));
    s.oz.push_back(std::move(z));
  }
  return s;
}

double Position_Y(const Bewehrungsgruppe& g, int i, double t) { return Mix(g.y_start[i], g.y_end[i], t); }
double Position_Z(const Bewehrungsgruppe& g, int i, double t) { return Mix(g.z_start[i], g.z_end[i], t); }

// Colours of the screen drawing and of the draw operation, looked up once.
struct Qs_Colours {
  // False until the first lookup and again after a state reset, which makes Colours fetch the
  // values anew.
  bool set = false;
  int concrete = 0, outline = 0, opening = 0, fixed = 0, line = 0, point = 0;
  int y_axis = 0, z_axis = 0, label = 0;
  void Reset() { *this = Qs_Colours{}; }
} g_qs_colours;
const int kQsColoursRegistered = Register_State_Reset([] { g_qs_colours.Reset(); });

const Qs_Colours& Colours() {
  (void)kQsColoursRegistered;
  Qs_Colours& c = g_qs_colours;
  if (!c.set) {
    c.concrete = Nearest_RGB_Color(198, 198, 198);
    c.outline = Nearest_RGB_Color(123, 121, 123);
    c.opening = Nearest_RGB_Color(255, 251, 240);
    c.fixed = Nearest_RGB_Color(50, 100, 30);
    c.line = Nearest_RGB_Color(100, 72, 49);
    // Derived from the line colour, so it has to come after that lookup.
    c.point = Change_Colour_Lightness(c.line, -30.0);
    c.y_axis = Nearest_RGB_Color(255, 187, 255);
    c.z_axis = Nearest_RGB_Color(255, 102, 255);
    c.label = Nearest_RGB_Color(149, 208, 190);
    c.set = true;
  }
  return c;
}

}  // namespace

// Paints from back to front: concrete, openings over it, line reinforcement, then the dots.
// Another order would let the fills cover the steel. A null section draws nothing.
void Draw_Querschnitt_At(const AbschnittQuerschnitt* q, double t) {
  if (!q) return;
  t = std::clamp(t, 0.0, 1.0);
  const Qs_Colours& c = Colours();
  const Qs_Shape s = Qs_Shape_At(*q, t);
  const int n = static_cast<int>(s.y.size());
  if (n > 0) {
    pxFgc(c.concrete);
    Fill_Model_Polygon(n, s.y.data(), s.z.data());
    Set_Drawing_Line_Width(1);
    pxFgc(c.outline);
    Draw_Model_Polyline(n, s.y.data(), s.z.data());
  }
  for (size_t o = 0; o < s.oy.size(); ++o) {
    const int m = static_cast<int>(s.oy[o].size());
    if (m < 1) continue;
    pxFgc(c.opening);
    Fill_Model_Polygon(m, s.oy[o].data(), s.oz[o].data());
    pxFgc(c.outline);
    Draw_Model_Polyline(m, s.oy[o].data(), s.oz[o].data());
  }
  for (int k = 0; k < std::clamp(q->group_count, 0, kMostGroups); ++k) {
    const Bewehrungsgruppe& g = q->groups[k];
    // Groups of kind 1 hold line ends in pairs, 0 with 1, 2 with 3; with five positions the last
    // one has no partner and is left out. The other kinds are drawn as dots in the second loop.
    if (g.kind != 1) continue;
    Set_Drawing_Line_Width(2);
    pxFgc(g.variable ? c.line : c.fixed);
    const int count = std::clamp(g.count, 0, kMostGroupPositions);
    for (int j = 0; j + 1 < count; j += 2)
      Draw_Model_Line(Position_Y(g, j, t), Position_Z(g, j, t), Position_Y(g, j + 1, t), Position_Z(g, j + 1, t));
  }
  for (int k = 0; k < std::clamp(q->group_count, 0, kMostGroups); ++k) {
    const Bewehrungsgruppe& g = q->groups[k];
    if (g.kind == 1) continue;
    Set_Drawing_Line_Width(3);
    pxFgc(g.variable ? c.point : c.fixed);
    for (int j = 0; j < std::clamp(g.count, 0, kMostGroupPositions); ++j)
      Draw_Model_Dot(Position_Y(g, j, t), Position_Z(g, j, t));
  }
  // Puts the width back to 1, so that later drawing does not inherit the thick reinforcement
  // lines.
  Set_Drawing_Line_Width(1);
}

void Draw_Querschnitt_At(const AbschnittData* data, double t) {
  if (data) Draw_Querschnitt_At(&data->querschnitt, t);
}

void Draw_Abschnitt_Section(const BeamMember* member, double t, double size, const void* transform1,
                            const void* transform2) {
  if (!member || !member->data || !transform1 || !transform2) return;
  // The callbacks arrive as untyped pointers, so the caller must pass functions of exactly these
  // two types, section to screen first.
  const auto to_screen = reinterpret_cast<Section_To_Screen>(transform1);
  const auto from_screen = reinterpret_cast<Section_From_Screen>(transform2);
  const AbschnittQuerschnitt& q = member->data->querschnitt;
  // The drawing transform that puts section points where the view does.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Two mapped points give rotation and scale: if the origin lands on 100, 200 and the point 1000
  // units along y on 300, 200, then m is 200 / 1000 = 0.2 pixels per unit.
  to_screen(0.0, 0.0, &x0, &y0);
  to_screen(1000.0, 0.0, &x1, &y1);
  const double angle = Segment_Angle(x0, y0, x1, y1);
  const double m = std::hypot(x1 - x0, y1 - y0) / 1000.0;
  double oy = 0.0, oz = 0.0;
  // The section point under screen pixel 0, 0 becomes the origin of the transform. The second
  // scale is negated, which mirrors that direction.
  from_screen(0, 0, &oy, &oz);
  Set_Drawing_Transform(oy, oz, angle, m, -m);
  Draw_Querschnitt_At(&q, t);

  // Centroid with the axis marks.
  const int n = std::clamp(q.outline_count, 0, kMostOutlinePoints);
  double cy = 0.0, cz = 0.0;
  // With fewer than three points, or when no centroid can be found, the marks go to the section's
  // origin.
  if (n < 3 || !Polygon_Centroid(n, q.start.y, q.start.z, &cy, &cz)) cy = cz = 0.0;
  const Qs_Colours& c = Colours();
  // Dividing by m turns pixels into section units, so the marks keep their screen size at any
  // zoom: size 100 gives 30 pixels to one side and 60 to the other. A zero scale gives length 0
  // instead of a division by zero.
  const double a = m > 0.0 ? size * 0.3 / m : 0.0;
  int sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
  pxFgc(c.y_axis);
  to_screen(cy - a, cz, &sx1, &sy1);
  to_screen(cy + 2 * a, cz, &sx2, &sy2);
  pxLine(sx1, sy1, sx2, sy2);
  pxFgc(c.z_axis);
  to_screen(cy, cz - a, &sx1, &sy1);
  to_screen(cy, cz + 2 * a, &sx2, &sy2);
  pxLine(sx1, sy1, sx2, sy2);
  int bx = 0, by = 0;
  to_screen(cy, cz, &bx, &by);
  // The bullet: a black ring with a light core.
  static const char* const kBullet[7] = {"  ###  ", " #...# ", "#..o..#", "#.ooo.#", "#..o..#", " #...# ", "  ###  "};
  // The offset of 3 puts the middle of the 7 by 7 pattern on the centroid; blank cells leave the
  // drawing beneath visible.
  for (int r = 0; r < 7; ++r)
    for (int k = 0; k < 7; ++k) {
      const char p = kBullet[r][k];
      if (p == ' ') continue;
      pxFgc(p == '#' ? BLACK_CI : p == 'o' ? Nearest_RGB_Color(255, 255, 255) : Nearest_RGB_Color(192, 192, 192));
      pxDot(bx - 3 + k, by - 3 + r);
    }
  pxFgc(c.label);
  pxText(bx + 6, by + 8, "S", -1);
}

// The OliPlot calls and the direct fprintf records form one sequence in which settings apply to
// what follows, so a moved line changes the look of later parts. The file stays open for the
// caller.
void Plot_Querschnitt_OLI(FILE* file, double s, const AbschnittData* data, double t, double rotation, int axes) {
  // The scale must be positive because the margins and dimension offsets below are divided by it.
  if (!file || !data || s <= 0.0) return;
  const AbschnittQuerschnitt& q = data->querschnitt;
  t = std::clamp(t, 0.0, 1.0);
  const Qs_Shape sh = Qs_Shape_At(q, t);
  const int n = static_cast<int>(sh.y.size());
  if (n < 1) return;
  double ymin = 1e100, ymax = -1e100, zmin = 1e100, zmax = -1e100;
  for (int i = 0; i < n; ++i) {
    ymin = std::min(ymin, sh.y[i]);
    ymax = std::max(ymax, sh.y[i]);
    zmin = std::min(zmin, sh.z[i]);
    zmax = std::max(zmax, sh.z[i]);
  }
  const Oli_Rgb fill{198, 198, 198}, outline{0, 0, 0}, steel{200, 0, 0}, axis{0, 98, 0};
  // Dividing by s keeps the margins the same size on the plot at any scale. The wide margins lie
  // at ymin and zmax, where the dimension lines stand half as far out: with s = 0.5 the margin is
  // 2 units and the offset 1.
  OliPlot_Begin_Uniform(file, ymin - 1.0 / s, zmin - 0.25 / s, ymax + 0.25 / s, zmax + 1.0 / s, s, rotation, nullptr);
  OliPlot_Set_Fill(1);
  OliPlot_Set_Hatch(59);
  OliPlot_Set_Colour_Rgb(fill);
  OliPlot_Fill_Polygon(n, sh.y.data(), sh.z.data());
  std::fprintf(file, " 4 %d\n", 1);
  OliPlot_Set_Colour_Rgb(outline);
  double cy = 0.0, cz = 0.0;
  if (n < 3 || !Polygon_Centroid(n, sh.y.data(), sh.z.data(), &cy, &cz)) cy = cz = 0.0;
  const double d_outer = Mix(q.start.dimension1, q.end.dimension1, t);
  const double d_inner = Mix(q.start.dimension2, q.end.dimension2, t);
  // A circle's outline is plotted as a true arc from its interpolated diameter, while the fill
  // above uses the polygon points.
  if (q.kind == kQuerschnittKreis)
    OliPlot_Arc(cy, cz, d_outer, 0.0, 360.0);
  else
    OliPlot_Polyline(n, sh.y.data(), sh.z.data());
  // Node numbers of an imported polygon, set off from the outline.
  auto Numbers = [&](int m, const double* y, const double* z, double factor, int* number) {
    // Labels are moved away from the centroid by the factor: at 1.08 a corner 100 units away gets
    // its number at 108. The counter is shared through the pointer, so after 4 outline points the
    // first opening starts with 5. Without a centroid nothing is written and the counter stays.
    double my = 0.0, mz = 0.0;
    if (m < 3 || !Polygon_Centroid(m, y, z, &my, &mz)) return;
    for (int i = 0; i < m; ++i)
      OliPlot_Printf_Aligned(my + (y[i] - my) * factor, mz + (z[i] - mz) * factor, 4, 4, "%d", (*number)++);
  };
  const bool polygon = q.kind == kQuerschnittPolygon;
  int number = 1;
  if (polygon) {
    std::fprintf(file, " 13 %lf\n", 0.15);
    Numbers(n, sh.y.data(), sh.z.data(), 1.08, &number);
  }
  OliPlot_Set_Hatch(0);
  for (size_t o = 0; o < sh.oy.size(); ++o) {
    const int m = static_cast<int>(sh.oy[o].size());
    OliPlot_Fill_Polygon(m, sh.oy[o].data(), sh.oz[o].data());
    OliPlot_Polyline(m, sh.oy[o].data(), sh.oz[o].data());
    if (polygon) Numbers(m, sh.oy[o].data(), sh.oz[o].data(), 1.2, &number);
  }
  OliPlot_Set_Colour_Rgb(steel);
  std::fprintf(file, " 4 %d\n", 2);
  const int groups = std::clamp(q.group_count, 0, kMostGroups);
  for (int k = 0; k < groups; ++k) {
    const Bewehrungsgruppe& g = q.groups[k];
    if (g.kind != 1) continue;
    // Line ends are taken in pairs, as in the screen drawing.
    for (int j = 0; j + 1 < std::clamp(g.count, 0, kMostGroupPositions); j += 2)
      OliPlot_Line(Position_Y(g, j, t), Position_Z(g, j, t), Position_Y(g, j + 1, t), Position_Z(g, j + 1, t));
  }
  OliPlot_Set_Colour_Rgb(outline);
  OliPlot_Set_Colour_Rgb(steel);
  OliPlot_Set_Hatch(64);
  std::fprintf(file, " 4 %d\n", 3);
  for (int k = 0; k < groups; ++k) {
    const Bewehrungsgruppe& g = q.groups[k];
    if (g.kind == 1) continue;
    const int count = std::clamp(g.count, 0, kMostGroupPositions);
    // The group's area is shared equally among its positions and turned into a circle diameter:
    // area 12.566 over 4 positions gives 3.1416 each, so d = 2. A negative area counts as 0, and a
    // count of 0 divides by 1 instead.
    const double d = std::sqrt(4.0 * std::max(g.second_area, 0.0) / ((count > 0 ? count : 1) * std::numbers::pi));
    for (int j = 0; j < count; ++j) OliPlot_Filled_Circle(Position_Y(g, j, t), Position_Z(g, j, t), d);
  }
  OliPlot_Set_Colour_Rgb(outline);
  if (axes) {
    OliPlot_Set_Colour_Rgb(axis);
    // The arrows start at the origin of the section coordinates, which need not be the centroid.
    OliPlot_Arrow_Labelled(0.0, 0.0, "y", "z", 0.35, 0.0);
    OliPlot_Set_Colour_Rgb(outline);
  }
  // Round sections are dimensioned by diameter about the centroid, a ring also by its inner one;
  // other kinds get the width and height of the outline's extent.
  if (q.kind == kQuerschnittKreis || q.kind == kQuerschnittKreisring) {
    const double y = ymin - 0.5 / s;
    OliPlot_Dimension(y, cz + d_outer / 2, y, cz - d_outer / 2, 0.09);
    if (q.kind == kQuerschnittKreisring) {
      const double z = zmax + 0.5 / s;
      OliPlot_Dimension(cy - d_inner / 2, z, cy + d_inner / 2, z, 0.09);
    }
  } else {
    OliPlot_Dimension(ymax, zmax + 0.5 / s, ymin, zmax + 0.5 / s, 0.09);
    OliPlot_Dimension(ymin - 0.5 / s, zmax, ymin - 0.5 / s, zmin, 0.09);
  }
  // The closing record, which has to stay behind everything else written for this plot.
  std::fprintf(file, " -1\n");
}
