/*
 * Shared helpers for the figure writers: a scope object that brackets drawing commands, segment
 * geometry, and side-file setters that do nothing while no side file is open.
 */
#include "itools/olifig_internal.h"

#include <cmath>
#include <numbers>

#include "itools/geo2d.h"
#include "itools/oliplot.h"
#include "itools/oliplot_internal.h"
#include "itools/vizezado.h"

namespace olifig_internal {

using oliplot_internal::Plot;
using oliplot_internal::Vz_Open;

// The two values are read before the group begins, so they are the caller's.
Figure_Group::Figure_Group() : text_angle_(Plot().text_angle), rotation_(Plot().rotation) {
  OliPlot_Begin_Group();
}

Figure_Group::~Figure_Group() {
  OliPlot_End_Group();
  // Written after the group has ended, so these values win over whatever its end restored.
  Plot().text_angle = text_angle_;
  Plot().rotation = rotation_;
}

double Direction_Angle(double x1, double y1, double x2, double y2) {
  const double a = Segment_Angle(x1, y1, x2, y2);
  return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
}

void Oblique_Tick(double x, double y, double a, double r) {
  const double b = a + std::numbers::pi / 4.0;
  // For r = 0.15 and a = 0 the tick reaches 0.09 / scale to each side on both axes.
  const double extent = 0.5656854 * r * 1.5;
  const double dx = std::cos(b) * extent / Plot().x_scale;
  double dy = std::sin(b) * extent / Plot().y_scale;
  if (Plot().y_orientation == 2) dy = -dy;
  OliPlot_Line(x - dx, y - dy, x + dx, y + dy);
}

void Vz_Pen(int pen) {
  if (Vz_Open()) VizeZado_Set_Pen(pen);
}

void Vz_Line_Type(int type) {
  if (Vz_Open()) VizeZado_Set_Line_Type(type);
}

void Vz_Font(int font) {
  if (Vz_Open()) VizeZado_Set_Font(font);
}

void Vz_Area(int attribute) {
  if (Vz_Open()) VizeZado_Set_Area_Attribute(attribute);
}

}  // namespace olifig_internal
