/*
 * Draws filled shapes and outlines, either by building points for OliPlot_Line and
 * OliPlot_Write_Polygon or by printing the polygon command itself. The shapes that print it and
 * are turned widen the bounding box in drawing coordinates first, then turn the points, write them
 * scaled to the page and pass the turned points to the side file when it takes areas. Scales,
 * rotation and the fill switch are read from the shared state behind Plot() at each call.
 */
#include "itools/oliplot_shapes.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "itools/geo2d.h"
#include "itools/oliplot.h"
#include "itools/oliplot_internal.h"

using namespace oliplot_internal;

namespace {

constexpr double kOliplotShapesPi = std::numbers::pi;
constexpr int kCirclePoints = 32;

// The points of a polygon turned by the rotation, as copies.
struct Turned_Points {
  std::vector<double> x, y;
  // A count below 0 is taken as 0 and gives empty vectors. Turn_Points works in place, so it gets
  // the copies.
  Turned_Points(int n, const double* xs, const double* ys)
      : x(xs, xs + (n > 0 ? n : 0)), y(ys, ys + (n > 0 ? n : 0)) {
    Turn_Points(x.data(), y.data(), static_cast<int>(x.size()), Plot().rotation);
  }
  int Count() const { return static_cast<int>(x.size()); }
  // The side file's y values.
  std::vector<double> Vz_Ys() const {
    std::vector<double> out(y);
    for (double& v : out) v = Vz_Y(v);
    return out;
  }
};

// " 18 n" with the turned points scaled per axis, then " \n".
void Write_Turned_Polygon(const Turned_Points& p) {
  Plot_Printf(" 18 %d", p.Count());
  for (int i = 0; i < p.Count(); ++i) Plot_Printf(" %lf %lf", Page_X(p.x[i]), Page_Y(p.y[i]));
  Plot_Printf(" \n");
}

// count points of the circle of radius r about the turned centre, from angle
// 0 counter-clockwise in steps of pi/16; the offsets scaled by radius_scale_y
// along y (the y scale, or the x scale for a round circle).
void Write_Circle_Points(double cx, double cy, double r, int count, double radius_scale_y) {
  for (int k = 0; k < count; ++k) {
    // k stops at count - 1: 32 points end at 31 pi/16 and leave the closing to the polygon, 33
    // reach 2 pi and repeat the first point.
    const double t = k * kOliplotShapesPi / 16.0;
    // The offsets are not turned, only the centre was, so the half-axes r * x_scale and r *
    // radius_scale_y stay parallel to the page axes at any rotation.
    Plot_Printf(" %lf %lf", Page_X(cx) + r * std::cos(t) * Plot().x_scale,
                Page_Y(cy) + r * std::sin(t) * radius_scale_y);
  }
}

bool Vz_Areas() { return Vz_Open() && Vz().area_attribute >= 0; }

// Filled circle; round: the radius scaled by the x scale along both axes.
void Circle(double x, double y, double d, bool round) {
  const double r = d / 2.0;
  // The box is kept in drawing coordinates, so it is widened before Turn overwrites x and y.
  Widen_Bounds(x - r, y - r);
  Widen_Bounds(x + r, y + r);
  Turn(&x, &y);
  Plot_Printf(" 18 %d", kCirclePoints);
  Write_Circle_Points(x, y, r, kCirclePoints, round ? Plot().x_scale : Plot().y_scale);
  Plot_Printf("\n");
  if (Vz_Areas()) {
    Vz_Printf("-opengroup\n");
    Vz_Printf("-area / 0 %d\n %d", Vz().area_attribute, 2);
    Vz_Circle(x, Vz_Y(y), r);
    Vz_Printf("-closegroup\n");
  }
}

// Points of a semicircle of radius r about (cx, cy) from angle a, 16 chords
// of pi/16; the end points are set exactly to the ends of the straight sides.
std::vector<std::pair<double, double>> Semicircle(double cx, double cy, double r, double a,
                                                  std::pair<double, double> from,
                                                  std::pair<double, double> to) {
  std::vector<std::pair<double, double>> points;
  points.push_back(from);
  // k = 0 and k = 16 are left out because from and to stand in for them: 1 + 15 + 1 = 17 points
  // make 16 chords.
  for (int k = 1; k < 16; ++k) {
    const double t = a + k * kOliplotShapesPi / 16.0;
    points.emplace_back(cx + r * std::cos(t), cy + r * std::sin(t));
  }
  points.push_back(to);
  return points;
}

void Draw_Chords(const std::vector<std::pair<double, double>>& p) {
  for (size_t i = 0; i + 1 < p.size(); ++i)
    OliPlot_Line(p[i].first, p[i].second, p[i + 1].first, p[i + 1].second);
}

}  // namespace

void OliPlot_Fill_Polygon(int n, const double* xs, const double* ys) {
  if (Plot().fill) OliPlot_Write_Polygon(n, xs, ys);
}

void OliPlot_Polyline(int n, const double* xs, const double* ys) {
  if (n >= 2) {
    for (int i = 0; i + 1 < n; ++i) OliPlot_Line(xs[i], ys[i], xs[i + 1], ys[i + 1]);
    // For n = 2 this repeats the single segment of the loop, so two lines are written.
    OliPlot_Line(xs[0], ys[0], xs[n - 1], ys[n - 1]);
  } else if (n <= -2) {
    for (int i = 0; i + 1 < -n; ++i) OliPlot_Line(xs[i], ys[i], xs[i + 1], ys[i + 1]);
  }
}

void OliPlot_Filled_Circle(double x, double y, double d) { Circle(x, y, d, false); }

void OliPlot_Filled_Round_Circle(double x, double y, double d) { Circle(x, y, d, true); }

void OliPlot_Filled_Ring(double x, double y, double d_outer, double d_inner) {
  const double big = d_outer / 2.0;
  const double small = d_inner / 2.0;
  Widen_Bounds(x - big, y - big);
  Widen_Bounds(x + big, y + big);
  Turn(&x, &y);
  // Both circles closed (33 points each), so the ring is one polygon.
  Plot_Printf(" 18 %d", 66);
  // The edge from the outer circle's end to the inner one's start and the closing edge back both
  // run along angle 0, so they coincide up to rounding.
  Write_Circle_Points(x, y, big, 33, Plot().y_scale);
  Write_Circle_Points(x, y, small, 33, Plot().y_scale);
  Plot_Printf("\n");
  if (Vz_Areas()) {
    const double vy = Vz_Y(y);
    Vz_Printf("-opengroup\n");
    Vz_Printf("-area / 1 %d\n", Vz().area_attribute);
    Vz_Printf(" %d", 2);
    Vz_Circle(x, vy, big);
    Vz_Printf(" %d", 2);
    Vz_Circle(x, vy, small);
    Vz_Printf("-closegroup\n");
  }
}

void OliPlot_Filled_Polygon_Holes(int n, const double* xs, const double* ys, int hole_count,
                                  const int* hole_counts, const double* hole_xs,
                                  const double* hole_ys, int circle_count,
                                  const double* circle_xs, const double* circle_ys,
                                  const double* circle_areas) {
  if (hole_count < 0 || !hole_counts) hole_count = 0;
  // A negative count would turn into a huge size in the cast for radius below.
  if (circle_count < 0) circle_count = 0;
  for (int i = 0; i < n; ++i) Widen_Bounds(xs[i], ys[i]);
  const Turned_Points outer(n, xs, ys);
  Write_Turned_Polygon(outer);
  // Belongs between the outer polygon and the openings: the outer one takes the current fill
  // pattern, the openings are written with hatching off.
  OliPlot_Hatch_Off();

  std::vector<Turned_Points> holes;
  int offset = 0;
  for (int h = 0; h < hole_count; ++h) {
    // A negative count is taken as 0, so offset does not move back. With counts 3 and 4 the second
    // opening starts at index 3.
    const int count = hole_counts[h] > 0 ? hole_counts[h] : 0;
    holes.emplace_back(count, hole_xs + offset, hole_ys + offset);
    offset += count;
    Write_Turned_Polygon(holes.back());
  }

  std::vector<double> cx(circle_xs, circle_xs + circle_count);
  std::vector<double> cy(circle_ys, circle_ys + circle_count);
  std::vector<double> radius(static_cast<size_t>(circle_count));
  Turn_Points(cx.data(), cy.data(), circle_count, Plot().rotation);
  for (int c = 0; c < circle_count; ++c) {
    radius[c] = std::sqrt(circle_areas[c] / kOliplotShapesPi);
    Plot_Printf(" 18 %d", kCirclePoints);
    Write_Circle_Points(cx[c], cy[c], radius[c], kCirclePoints, Plot().y_scale);
    Plot_Printf("\n");
  }

  if (Vz_Areas()) {
    // The first number must match the opening contours that follow: one polygonal and one round
    // opening give 2.
    Vz_Printf("-area / %d %d\n %d", hole_count + circle_count, Vz().area_attribute, outer.Count());
    // Vz_Ys() returns a temporary vector that lives until the end of the full expression, so its
    // data() is valid for this call only.
    Vz_Contour(outer.Count(), outer.x.data(), outer.Vz_Ys().data(), kVzPlain);
    for (const Turned_Points& hole : holes) {
      Vz_Printf(" %d", hole.Count());
      Vz_Contour(hole.Count(), hole.x.data(), hole.Vz_Ys().data(), kVzPlain);
    }
    for (int c = 0; c < circle_count; ++c) {
      Vz_Printf(" %d", 2);
      Vz_Circle(cx[c], Vz_Y(cy[c]), radius[c]);
    }
  }
}

void OliPlot_Band(double x1, double y1, double x2, double y2, double w, int outline) {
  // The direction of a segment of length 0 is defined too (upwards).
  const double a = Segment_Angle_Full(x1, y1, x2, y2);
  const double nx = -std::sin(a) * w / 2.0;  // to the left of the direction
  const double ny = std::cos(a) * w / 2.0;
  // Corners run along the right side and back along the left: (0, 0)-(4, 0) with w = 2 has nx = 0,
  // ny = 1 and gives (0, -1), (4, -1), (4, 1), (0, 1).
  const double xs[4] = {x1 - nx, x2 - nx, x2 + nx, x1 + nx};
  const double ys[4] = {y1 - ny, y2 - ny, y2 + ny, y1 + ny};
  if (Plot().fill) OliPlot_Write_Polygon(4, xs, ys);
  if (outline) OliPlot_Polyline(4, xs, ys);
}

void OliPlot_Oblong(double x, double y, double w, double h) {
  if (w > h) {
    const double r = h / 2.0;
    // The centres move in by r to keep the ends within w: w = 6, h = 2 puts them 2 either side of
    // x.
    const double left = x - w / 2.0 + r;
    const double right = x + w / 2.0 - r;
    OliPlot_Line(left, y + r, right, y + r);
    OliPlot_Line(right, y - r, left, y - r);
    Draw_Chords(Semicircle(left, y, r, kOliplotShapesPi / 2.0, {left, y + r}, {left, y - r}));
    Draw_Chords(Semicircle(right, y, r, 3.0 * kOliplotShapesPi / 2.0, {right, y - r}, {right, y + r}));
  } else {
    // Here the ends are added to h: w = 2, h = 6 spans 8 in y. Equal w and h take this branch too.
    const double r = w / 2.0;
    const double top = y + h / 2.0;
    const double bottom = y - h / 2.0;
    Draw_Chords(Semicircle(x, top, r, 0.0, {x + r, top}, {x - r, top}));
    OliPlot_Line(x - r, top, x - r, bottom);
    Draw_Chords(Semicircle(x, bottom, r, kOliplotShapesPi, {x - r, bottom}, {x + r, bottom}));
    OliPlot_Line(x + r, bottom, x + r, top);
  }
}

void OliPlot_Filled_Oblong(double x, double y, double w, double h) {
  std::vector<std::pair<double, double>> points;
  auto arc = [&points](double cx, double cy, double r, double a) {
    // Stops one step before the end angle; that point is added exactly after each call, giving 2 *
    // (16 + 1) = 34 points. The straight sides are the edge between the two arcs and the closing
    // edge.
    for (int k = 0; k < 16; ++k) {
      const double t = a + k * kOliplotShapesPi / 16.0;
      points.emplace_back(cx + r * std::cos(t), cy + r * std::sin(t));
    }
  };
  if (w > h) {
    const double r = h / 2.0;
    const double left = x - w / 2.0 + r;
    const double right = x + w / 2.0 - r;
    arc(left, y, r, kOliplotShapesPi / 2.0);
    points.emplace_back(left, y - r);
    arc(right, y, r, 3.0 * kOliplotShapesPi / 2.0);
    points.emplace_back(right, y + r);
  } else {
    const double r = w / 2.0;
    arc(x, y + h / 2.0, r, 0.0);
    points.emplace_back(x - r, y + h / 2.0);
    arc(x, y - h / 2.0, r, kOliplotShapesPi);
    points.emplace_back(x + r, y - h / 2.0);
  }
  Plot_Printf(" 18 %d", static_cast<int>(points.size()));
  for (const auto& [px, py] : points) {
    Widen_Bounds(px, py);
    Plot_Printf(" %lf %lf", px * Plot().x_scale, py * Plot().y_scale);
  }
  Plot_Printf("\n");
}
