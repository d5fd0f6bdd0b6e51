#include "vank/qsoli.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "itools/oliplot.h"
#include "vank/vankbeam.h"

namespace {

double Mix(double a, double b, double t) { return a + (b - a) * t; }

void Closed_Line(const std::vector<double>& y, const std::vector<double>& z) {
  const size_t n = y.size();
  for (size_t i = 0; i < n; ++i) OliPlot_Line(y[i], z[i], y[(i + 1) % n], z[(i + 1) % n]);
}

}  // namespace

void Oli_Draw_Querschnitt(FILE* file, double scale, const AbschnittData* data, double t, double rotation,
                          int axes) {
  if (!file || !data || scale <= 0.0) return;
  const AbschnittQuerschnitt& q = data->querschnitt;
  const int n = std::min(q.outline_count, kMostOutlinePoints);
  if (n < 1) return;
  // Section y runs to the left in the drawing, z downwards.
  std::vector<double> y(n), z(n);
  double y0 = 1e100, y1 = -1e100, z0 = 1e100, z1 = -1e100;
  for (int i = 0; i < n; ++i) {
    y[i] = -Mix(q.start.y[i], q.end.y[i], t);
    z[i] = -Mix(q.start.z[i], q.end.z[i], t);
    y0 = std::min(y0, y[i]);
    y1 = std::max(y1, y[i]);
    z0 = std::min(z0, z[i]);
    z1 = std::max(z1, z[i]);
  }
  const double margin = 0.3 / scale;
  OliPlot_Begin_Uniform(file, y0 - margin, z1 + margin, y1 + margin, z0 - margin, scale, rotation, nullptr);
  std::fprintf(file, " 4 %d\n", 2);
  Closed_Line(y, z);
  for (int o = 0; o < std::min(q.opening_count, kMostOpenings); ++o) {
    const int m = std::min(q.opening_points[o], kMostOutlinePoints);
    std::vector<double> oy(m), oz(m);
    for (int i = 0; i < m; ++i) {
      oy[i] = -q.start.opening_y[o][i];
      oz[i] = -q.start.opening_z[o][i];
    }
    if (m > 1) Closed_Line(oy, oz);
  }
  std::fprintf(file, " 4 %d\n", 1);
  for (int g = 0; g < std::min(q.group_count, kMostGroups); ++g) {
    const Bewehrungsgruppe& b = q.groups[g];
    const int count = std::min(b.count, kMostGroupPositions);
    for (int i = 0; i < count; ++i) {
      const double by = -Mix(b.y_start[i], b.y_end[i], t), bz = -Mix(b.z_start[i], b.z_end[i], t);
      if (b.kind == 1 && i % 2 == 1)
        OliPlot_Line(-Mix(b.y_start[i - 1], b.y_end[i - 1], t), -Mix(b.z_start[i - 1], b.z_end[i - 1], t), by, bz);
      else if (b.kind != 1) {
        // A bar as a small cross.
        const double r = 0.05 / scale;
        OliPlot_Line(by - r, bz - r, by + r, bz + r);
        OliPlot_Line(by - r, bz + r, by + r, bz - r);
      }
    }
  }
  if (axes) {
    OliPlot_Line(0.0, 0.0, y0 - margin * 0.5, 0.0);
    OliPlot_Line(0.0, 0.0, 0.0, z0 - margin * 0.5);
  }
  std::fprintf(file, " -1\n");
}
