/*
 * Builds the outline, openings and reinforcement positions of a member's cross-section from its
 * kind, dimensions and axis distances, and evaluates, copies and compares the result.
 * Update_Querschnitt_Geometrie is the hub: it settles the dimensions, passes them to the setter of
 * the kind, which fills both ends, and then places the groups from the finished outlines. The
 * evaluating functions read only what is stored, so a changed dimension reaches them after the
 * next update. The last circle and ring diameters sit in one state shared by all sections, from
 * which a circle or ring that replaces a polygon takes its size.
 */
#include "vank/querschnitt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "itools/geo2d.h"
#include "material/ctools_geo.h"
#include "material/polysect.h"
#include "bexalib/system0.h"
#include "platform/vukstate.h"
#include "vank/vankbeam.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Diameters of the last circle or ring built, for the way back from an
// imported polygon.
struct QuerschnittState {
  // Index 0 is the section's start, index 1 its end, here and in inner.
  double outer[2] = {50.0, 50.0};
  double inner[2] = {30.0, 30.0};
};
// Constructed on first use, so the state exists whatever the order in which static objects are
// initialised.
QuerschnittState& State() {
  static QuerschnittState s;
  return s;
}
const int kQuerschnittReset = Register_State_Reset(&Reset_Querschnitt_State);

// Side of the square with the area of a circle of diameter d: for d = 0.5 the area is 0.1963 and
// the side 0.443.
double Equal_Area_Side(double d) { return std::sqrt(kPi * d * d / 4.0); }

void Build_Rectangle(QuerschnittEnde& e, double b, double h) {
  e.dimension1 = b;
  e.dimension2 = h;
  const double y[4] = {b / 2, -b / 2, -b / 2, b / 2};
  const double z[4] = {-h / 2, -h / 2, h / 2, h / 2};
  std::copy(y, y + 4, e.y);
  std::copy(z, z + 4, e.z);
  // The corners above run bottom right, bottom left, top left, top right, which is clockwise with
  // y to the right and z up, so their order has to be turned to keep the counter-clockwise rule of
  // the outline.
  Orient_Polygon_Ccw(4, e.y, e.z);
  e.equivalent[0] = b;
  e.equivalent[1] = h;
  e.equivalent[2] = 0.0;
}

void Build_Circle(QuerschnittEnde& e, double d) {
  e.dimension1 = d;
  e.dimension2 = d;
  Circle_To_Polygon(d / 2.0, 0.0, 0.0, kMostOutlinePoints, e.y, e.z);
  Orient_Polygon_Ccw(kMostOutlinePoints, e.y, e.z);
  e.equivalent[0] = e.equivalent[1] = Equal_Area_Side(d);
  e.equivalent[2] = 0.0;
}

// The larger diameter is taken as the outer one, whichever way round the two arrive.
void Build_Ring(QuerschnittEnde& e, double d, double di) {
  if (di > d) std::swap(d, di);
  Build_Circle(e, d);
  // Has to follow Build_Circle, which sets both dimensions to the outer diameter.
  e.dimension2 = di;
  Circle_To_Polygon(di / 2.0, 0.0, 0.0, kMostOutlinePoints, e.opening_y[0], e.opening_z[0]);
  // The opening runs counter-clockwise like the outline; Round_Reinforcement relies on this when
  // it moves the inner bars outward with a negative distance.
  Orient_Polygon_Ccw(kMostOutlinePoints, e.opening_y[0], e.opening_z[0]);
  // Difference of the two equal-area sides: D = 0.4 and d = 0.3 give 0.3545 - 0.2659 = 0.0886.
  e.equivalent[2] = std::max(e.equivalent[0] - Equal_Area_Side(di), 0.0);
}

// Changes only kind, spare and name; areas, diameter choice and positions of the group survive a
// rebuild. A name longer than 55 characters is cut.
void Set_Group(Bewehrungsgruppe& g, int kind, const char* name) {
  g.kind = kind;
  g.spare = 0;
  std::snprintf(g.name, sizeof g.name, "%s", name);
}

// Positions (y, z) at start and end from the corner extremes of each end.
void Rectangle_Positions(Bewehrungsgruppe& g, const AbschnittQuerschnitt& q, int layout) {
  const QuerschnittEnde* ends[2] = {&q.start, &q.end};
  for (int k = 0; k < 2; ++k) {
    double ymin, zmin, ymax, zmax;
    Bounding_Box(q.outline_count, ends[k]->y, ends[k]->z, &ymin, &zmin, &ymax, &zmax);
    // The steel lines lie q.a inside the extremes: a section 0.5 wide and 0.3 high with a = 0.04
    // gives y = ±0.21 and z = ±0.11.
    const double r = ymax - q.a, l = ymin + q.a, b = zmin + q.a, t = zmax - q.a;
    double py[8], pz[8];
    int n = 4;
    if (layout == 1) {  // bottom, left, top, right
      // Each pair of positions is one line, so every corner appears twice, as the end of one line
      // and the start of the next.
      const double yy[8] = {r, l, l, l, l, r, r, r};
      const double zz[8] = {b, b, b, t, t, t, t, b};
      std::copy(yy, yy + 8, py);
      std::copy(zz, zz + 8, pz);
      n = 8;
    } else if (layout == 3) {
      // Two lines along z: the left edge upwards, then the right edge downwards.
      const double yy[4] = {l, l, r, r};
      const double zz[4] = {b, t, t, b};
      std::copy(yy, yy + 4, py);
      std::copy(zz, zz + 4, pz);
    } else {  // corners; also the two lines along y
      // One order serves both uses: read singly these are four corner bars, read in pairs the
      // bottom line from right to left and the top line from left to right.
      const double yy[4] = {r, l, l, r};
      const double zz[4] = {b, b, t, t};
      std::copy(yy, yy + 4, py);
      std::copy(zz, zz + 4, pz);
    }
    g.count = n;
    std::copy(py, py + n, k == 0 ? g.y_start : g.y_end);
    std::copy(pz, pz + n, k == 0 ? g.z_start : g.z_end);
  }
}

// Points of a closed polygon moved by d to the left of its edges (inward
// for counter-clockwise order), into a group's positions.
int Moved_Points(int n, const double* y, const double* z, double d, double* oy, double* oz) {
  double wy[kMostOutlinePoints], wz[kMostOutlinePoints];
  // The work arrays hold kMostOutlinePoints, so the count is cut before anything is copied.
  n = std::min(n, kMostOutlinePoints);
  std::copy(y, y + n, wy);
  std::copy(z, z + n, wz);
  Offset_Polyline(wy, wz, n, d);
  const int m = std::min(n, kMostGroupPositions);
  std::copy(wy, wy + m, oy);
  std::copy(wz, wz + m, oz);
  return m;
}

// Places the groups of circle, ring and polygon by offsetting the outline. Layout 9 leaves the
// groups untouched; of the others only 1 and 4 are kept, and anything else, such as a corner
// layout left over from a rectangle, becomes 1.
void Round_Reinforcement(AbschnittQuerschnitt& q) {
  if (q.layout == 9) return;
  if (q.layout != 1 && q.layout != 4) q.layout = 1;
  q.group_count = 1;
  Bewehrungsgruppe& g = q.groups[0];
  // A polygon gets lines along its edges, a circle or ring single bars at the moved outline
  // points.
  Set_Group(g, q.kind == kQuerschnittPolygon ? 1 : 0, "Umfang");
  const QuerschnittEnde* ends[2] = {&q.start, &q.end};
  for (int k = 0; k < 2; ++k) {
    double* gy = k == 0 ? g.y_start : g.y_end;
    double* gz = k == 0 ? g.z_start : g.z_end;
    double my[kMostOutlinePoints], mz[kMostOutlinePoints];
    const int n = Moved_Points(q.outline_count, ends[k]->y, ends[k]->z, q.a, my, mz);
    if (q.kind == kQuerschnittPolygon) {  // every edge one line
      int p = 0;
      // Each edge takes two positions, so the 32 edges of the largest outline exactly fill the 64
      // positions; the condition stops before half a line could be written.
      for (int i = 0; i < n && p + 1 < kMostGroupPositions; ++i) {
        // The modulo closes the polygon: the last edge leads back to point 0.
        const int j = (i + 1) % n;
        gy[p] = my[i], gz[p++] = mz[i];
        gy[p] = my[j], gz[p++] = mz[j];
      }
      g.count = p;
    } else {
      std::copy(my, my + n, gy);
      std::copy(mz, mz + n, gz);
      g.count = n;
    }
  }
  // Layout 4 ends here with the outer bars alone; layout 1 adds a second group around the opening.
  // The negative distance moves the points away from the centre, into the wall of the ring.
  if (q.kind == kQuerschnittKreisring && q.layout == 1 && q.opening_count > 0) {
    q.group_count = 2;
    std::snprintf(g.name, sizeof g.name, "%s", "Umfang (aussen)");
    Bewehrungsgruppe& inner = q.groups[1];
    Set_Group(inner, 0, "Umfang (innen)");
    for (int k = 0; k < 2; ++k)
      inner.count = Moved_Points(q.opening_points[0], ends[k]->opening_y[0], ends[k]->opening_z[0],
                                 -q.ai, k == 0 ? inner.y_start : inner.y_end,
                                 k == 0 ? inner.z_start : inner.z_end);
  }
}

// The outline and the openings of the section at t into the arrays.
void Interpolate_Ends(const AbschnittQuerschnitt& q, double t, double* y, double* z,
                      double oy[kMostOpenings][kMostOutlinePoints],
                      double oz[kMostOpenings][kMostOutlinePoints]) {
  // Points are paired by index, so both ends need the same number of points in the same order. t
  // is used as given; the caller clamps it.
  const double s = 1.0 - t;
  for (int i = 0; i < q.outline_count; ++i) {
    y[i] = s * q.start.y[i] + t * q.end.y[i];
    z[i] = s * q.start.z[i] + t * q.end.z[i];
  }
  for (int o = 0; o < q.opening_count; ++o)
    for (int i = 0; i < q.opening_points[o]; ++i) {
      oy[o][i] = s * q.start.opening_y[o][i] + t * q.end.opening_y[o][i];
      oz[o][i] = s * q.start.opening_z[o][i] + t * q.end.opening_z[o][i];
    }
}

// Rounds the difference to whole ten-thousandths: 0.00004 gives 0.4, which rounds to 0 and counts
// as equal, while 0.00006 rounds to 1 and differs.
bool Differs(double a, double b) { return std::round((a - b) * 1e4) != 0.0; }

}  // namespace

void Reset_Querschnitt_State() { State() = QuerschnittState{}; }

void Init_Bewehrungsgruppe(Bewehrungsgruppe* g) {
  if (!g) return;
  *g = Bewehrungsgruppe{};
  Set_Group(*g, 0, "Eckbewehrung");
  g->area = -1.0;
  g->area_factor = 1.0;
  g->variable = 1;
  g->count = 4;
  const double y[4] = {0.1, -0.1, -0.1, 0.1};
  const double z[4] = {-0.1, -0.1, 0.1, 0.1};
  for (int i = 0; i < 4; ++i) {
    g->y_start[i] = g->y_end[i] = y[i];
    g->z_start[i] = g->z_end[i] = z[i];
  }
  g->diameter_index = 2;
  g->bundle = 1;
  for (double& r : g->result) r = -1.0;
}

void Reset_Bewehrungsgruppe_Ergebnisse(Bewehrungsgruppe* g) {
  if (!g) return;
  g->area = -1.0;
  for (double& r : g->result) r = -1.0;
}

// Copying a group onto itself does nothing, not even the scaling. The destination keeps its own
// work value, and all 64 positions are scaled whatever count says.
void Copy_Bewehrungsgruppe(Bewehrungsgruppe* destination, const Bewehrungsgruppe* source,
                           double factor) {
  if (!destination || !source || destination == source) return;
  const int work = destination->work;
  *destination = *source;
  destination->work = work;
  for (int i = 0; i < kMostGroupPositions; ++i) {
    destination->y_start[i] *= factor;
    destination->z_start[i] *= factor;
    destination->y_end[i] *= factor;
    destination->z_end[i] *= factor;
  }
}

// Overwrites the whole struct without calling host_free, so a section that still owns a host
// record has to go through Release_Querschnitt first.
int Init_Querschnitt(AbschnittQuerschnitt* q) {
  if (!q) return -1;
  *q = AbschnittQuerschnitt{};
  q->outline_count = 4;
  Build_Rectangle(q->start, 0.5, 0.3);
  Build_Rectangle(q->end, 0.5, 0.3);
  q->group_count = 1;
  // All four groups get defaults although one is in use, so a second group switched on later
  // starts with valid values.
  for (Bewehrungsgruppe& g : q->groups) Init_Bewehrungsgruppe(&g);
  // The axis distances must be set before the update below, which derives the bar positions from
  // them.
  q->a = 0.04;
  q->ai = 0.02;
  q->exchange[0] = q->exchange[1] = -1;
  return Update_Querschnitt_Geometrie(q);
}

// Fills outline and dimensions only; the groups follow with Update_Querschnitt_Geometrie. That
// call copies the start dimensions over the end unless tapered is set, so set the flag when the
// two ends differ. The same holds for the circle and ring setters.
void Set_Rechteck_Querschnitt(AbschnittQuerschnitt* q, double b, double h, double b_end,
                              double h_end) {
  if (!q) return;
  q->kind = kQuerschnittRechteck;
  q->outline_count = 4;
  q->opening_count = 0;
  Build_Rectangle(q->start, b, h);
  Build_Rectangle(q->end, b_end, h_end);
}

void Set_Kreis_Querschnitt(AbschnittQuerschnitt* q, double d, double d_end) {
  if (!q) return;
  q->kind = kQuerschnittKreis;
  q->outline_count = kMostOutlinePoints;
  q->opening_count = 0;
  Build_Circle(q->start, d);
  Build_Circle(q->end, d_end);
}

void Set_Kreisring_Querschnitt(AbschnittQuerschnitt* q, double d_outer, double d_inner,
                               double d_outer_end, double d_inner_end) {
  if (!q) return;
  q->kind = kQuerschnittKreisring;
  q->outline_count = kMostOutlinePoints;
  q->opening_count = 1;
  q->opening_points[0] = kMostOutlinePoints;
  Build_Ring(q->start, d_outer, d_inner);
  Build_Ring(q->end, d_outer_end, d_inner_end);
}

int Update_Querschnitt_Geometrie(AbschnittQuerschnitt* q) {
  if (!q) return -1;
  if (!q->tapered) {
    q->end.dimension1 = q->start.dimension1;
    q->end.dimension2 = q->start.dimension2;
  }
  QuerschnittState& state = State();
  switch (q->kind) {
    case kQuerschnittPolygon: {
      // A polygon is constant along the section, and its dimensions are read off the extent of its
      // points instead of producing them.
      q->tapered = 0;
      double ymin, zmin, ymax, zmax;
      Bounding_Box(q->outline_count, q->start.y, q->start.z, &ymin, &zmin, &ymax, &zmax);
      q->start.dimension1 = q->end.dimension1 = ymax - ymin;
      q->start.dimension2 = q->end.dimension2 = zmax - zmin;
      break;
    }
    case kQuerschnittKreisring: {
      QuerschnittEnde* ends[2] = {&q->start, &q->end};
      // After a polygon the dimensions hold the width and height of its extent, not diameters, so
      // the remembered ones replace them.
      if (q->previous_kind == kQuerschnittPolygon) {
        for (int k = 0; k < 2; ++k) {
          ends[k]->dimension1 = state.outer[k];
          ends[k]->dimension2 = state.inner[k];
        }
      } else {
        for (QuerschnittEnde* e : ends) {
          if (e->dimension2 > e->dimension1) std::swap(e->dimension1, e->dimension2);
          // Keeps room in the wall for both steel distances: with D = 0.4, a = 0.04 and ai = 0.02
          // an inner diameter of 0.38 is reduced to 0.34.
          e->dimension2 = std::min(e->dimension2, e->dimension1 - q->a - q->ai);
        }
      }
      Set_Kreisring_Querschnitt(q, q->start.dimension1, q->start.dimension2, q->end.dimension1,
                                q->end.dimension2);
      state.inner[0] = q->start.dimension2;
      state.inner[1] = q->end.dimension2;
      state.outer[0] = q->start.dimension1;
      state.outer[1] = q->end.dimension1;
      break;
    }
    case kQuerschnittKreis:
      if (q->previous_kind == kQuerschnittPolygon) {
        q->start.dimension1 = state.outer[0];
        q->end.dimension1 = state.outer[1];
      }
      Set_Kreis_Querschnitt(q, q->start.dimension1, q->end.dimension1);
      state.outer[0] = q->start.dimension1;
      state.outer[1] = q->end.dimension1;
      break;
    // Any unknown kind is turned into a rectangle, so the returned kind may differ from the one
    // passed in.
    default:
      q->kind = kQuerschnittRechteck;
      Set_Rechteck_Querschnitt(q, q->start.dimension1, q->start.dimension2, q->end.dimension1,
                               q->end.dimension2);
      break;
  }
  if (q->kind == kQuerschnittRechteck) {
    // Brings the layout into 0 to 3, or 9, before it serves as the index into kNames; layout 4 of
    // a ring, for instance, falls back to corners.
    if (q->layout < 0 || (q->layout > 3 && q->layout != 9)) q->layout = 0;
    if (q->layout != 9) {
      q->group_count = 1;
      static const char* const kNames[4] = {"Ecken", "Umfang", "Y-Rand", "Z-Rand"};
      Set_Group(q->groups[0], q->layout == 0 ? 0 : 1, kNames[q->layout]);
      Rectangle_Positions(q->groups[0], *q, q->layout);
    }
    if (q->strengthened_corners) {
      q->group_count = 2;
      Set_Group(q->groups[1], 0, "Ecken");
      Rectangle_Positions(q->groups[1], *q, 0);
    }
  } else {
    Round_Reinforcement(*q);
  }
  // Written last, because the circle and ring cases above still need the kind of the preceding
  // rebuild.
  q->previous_kind = q->kind;
  return q->kind;
}

// The destination must be initialised, since its host pointers are read and may be used for a
// release.
void Copy_Querschnitt_Skaliert(AbschnittQuerschnitt* destination,
                               const AbschnittQuerschnitt* source, double factor) {
  if (!destination || !source || destination == source) return;
  const int spare = destination->spare;
  const int exchange[2] = {destination->exchange[0], destination->exchange[1]};
  // Saved before the struct copy, which would otherwise leave the destination pointing at the
  // source's host record, with both sections releasing it.
  void* old_host = destination->host_data;
  void (*old_free)(void*) = destination->host_free;
  *destination = *source;
  destination->spare = spare;
  destination->exchange[0] = exchange[0];
  destination->exchange[1] = exchange[1];
  for (QuerschnittEnde* e : {&destination->start, &destination->end}) {
    e->dimension1 *= factor;
    e->dimension2 *= factor;
    for (double& v : e->equivalent) v *= factor;
    for (int i = 0; i < kMostOutlinePoints; ++i) {
      e->y[i] *= factor;
      e->z[i] *= factor;
      for (int o = 0; o < kMostOpenings; ++o) {
        e->opening_y[o][i] *= factor;
        e->opening_z[o][i] *= factor;
      }
    }
  }
  for (int g = 0; g < kMostGroups; ++g) {
    // The struct copy brought the source's work value along; initialising first sets it to 0, and
    // Copy_Bewehrungsgruppe then keeps that 0.
    Init_Bewehrungsgruppe(&destination->groups[g]);
    Copy_Bewehrungsgruppe(&destination->groups[g], &source->groups[g], factor);
  }
  destination->a *= factor;
  destination->ai *= factor;
  // The host's record: a fresh copy through the host, or none.
  destination->host_data = old_host;
  destination->host_free = old_free;
  if (source->host_data && source->host_copy) {
    // The callback finds the destination's earlier record in host_data, not the source's.
    source->host_copy(&destination->host_data, source->host_data);
    destination->host_free = source->host_free;
  } else {
    if (old_host && old_free) old_free(old_host);
    destination->host_data = nullptr;
    destination->host_copy = nullptr;
  }
}

void Release_Querschnitt(AbschnittQuerschnitt* q) {
  if (!q) return;
  q->outline_count = 0;
  q->opening_count = 0;
  for (int& n : q->opening_points) n = 0;
  q->group_count = 0;
  // Without host_free the record is not owned and the pointer is merely dropped. Clearing it
  // afterwards keeps a second call from releasing it again.
  if (q->host_data && q->host_free) q->host_free(q->host_data);
  q->host_data = nullptr;
}

// Interpolates the outline first and integrates afterwards, because area and inertia do not vary
// linearly. A rectangle tapering from 0.4 × 0.6 to 0.2 × 0.3 is 0.3 × 0.45 at t = 0.5, with area
// 0.135, not the mean 0.15 of its ends.
int Get_Abschnitt_Querschnittswerte_At(const AbschnittData* data, double t, double* area,
                                       double* iy, double* iz) {
  if (!data) return 0;
  const AbschnittQuerschnitt& q = data->querschnitt;
  t = std::clamp(t, 0.0, 1.0);
  double y[kMostOutlinePoints], z[kMostOutlinePoints];
  double oy[kMostOpenings][kMostOutlinePoints], oz[kMostOpenings][kMostOutlinePoints];
  Interpolate_Ends(q, t, y, z, oy, oz);
  // Absolute values make the results independent of the direction in which the points run, so the
  // openings can simply be subtracted.
  double a = std::fabs(Polygon_Area(q.outline_count, y, z));
  double jy = std::fabs(Polygon_Inertia_About_X(q.outline_count, y, z));
  double jz = std::fabs(Polygon_Inertia_About_Y(q.outline_count, y, z));
  for (int o = 0; o < q.opening_count; ++o) {
    a -= std::fabs(Polygon_Area(q.opening_points[o], oy[o], oz[o]));
    jy -= std::fabs(Polygon_Inertia_About_X(q.opening_points[o], oy[o], oz[o]));
    jz -= std::fabs(Polygon_Inertia_About_Y(q.opening_points[o], oy[o], oz[o]));
  }
  if (area) *area = a;
  if (iy) *iy = jy;
  if (iz) *iz = jz;
  return 1;
}

double Get_Abschnitt_Flaeche_At(const AbschnittData* data, double t) {
  // Stays 0 when the call returns early for missing data.
  double a = 0.0;
  Get_Abschnitt_Querschnittswerte_At(data, t, &a, nullptr, nullptr);
  return a;
}

double Sum_Bewehrungsgruppen(const AbschnittData* data, double* line_sum, double* point_sum) {
  double lines = 0.0, points = 0.0;
  if (data) {
    const AbschnittQuerschnitt& q = data->querschnitt;
    for (int g = 0; g < std::min(q.group_count, kMostGroups); ++g)
      (q.groups[g].kind != 0 ? lines : points) += q.groups[g].second_area;
  }
  if (line_sum) *line_sum = lines;
  if (point_sum) *point_sum = points;
  return lines + points;
}

// Takes the positions in pairs and ignores an odd one left at the end. The perimeter lines of a
// 0.4 × 0.6 rectangle with a = 0.04 give 2 · (0.32 + 0.52) = 1.68. t is not clamped here.
double Get_Linienlaenge_At(const Bewehrungsgruppe* g, double t) {
  if (!g || g->kind == 0 || g->count <= 0) return 0.0;
  const double s = 1.0 - t;
  double length = 0.0;
  for (int j = 0; j + 1 < std::min(g->count, kMostGroupPositions); j += 2) {
    const double dy = s * (g->y_start[j + 1] - g->y_start[j]) + t * (g->y_end[j + 1] - g->y_end[j]);
    const double dz = s * (g->z_start[j + 1] - g->z_start[j]) + t * (g->z_end[j + 1] - g->z_end[j]);
    length += std::hypot(dy, dz);
  }
  return length;
}

int Count_Bewehrungsgruppen_Gesamt() {
  int n = 0;
  for (const Abschnitt* a = First_Abschnitt(); a; a = a->next)
    if (const AbschnittData* d = Get_Abschnitt_Data(a)) n += std::clamp(d->querschnitt.group_count, 0, kMostGroups);
  return n;
}

// Two null pointers count as equal, one alone as different. Equivalent dimensions, previous_kind,
// exchange values, group results and host data take no part in the comparison.
int Compare_Querschnitt(const AbschnittQuerschnitt* a, const AbschnittQuerschnitt* b) {
  if (!a || !b) return a == b ? 0 : 1;
  // Counts come first: once they agree, the loops below can run to the limits of a and index b
  // with them.
  if (a->kind != b->kind || a->tapered != b->tapered || a->outline_count != b->outline_count ||
      a->opening_count != b->opening_count || a->layout != b->layout ||
      a->strengthened_corners != b->strengthened_corners || a->group_count != b->group_count)
    return 1;
  if (Differs(a->a, b->a) || Differs(a->ai, b->ai)) return 1;
  const QuerschnittEnde* ea[2] = {&a->start, &a->end};
  const QuerschnittEnde* eb[2] = {&b->start, &b->end};
  for (int k = 0; k < 2; ++k) {
    if (Differs(ea[k]->dimension1, eb[k]->dimension1) ||
        Differs(ea[k]->dimension2, eb[k]->dimension2))
      return 1;
    for (int i = 0; i < a->outline_count && i < kMostOutlinePoints; ++i)
      if (Differs(ea[k]->y[i], eb[k]->y[i]) || Differs(ea[k]->z[i], eb[k]->z[i])) return 1;
    for (int o = 0; o < std::min(a->opening_count, kMostOpenings); ++o) {
      // The point counts of the openings belong to both ends, so checking them in the first pass
      // is enough.
      if (k == 0 && a->opening_points[o] != b->opening_points[o]) return 1;
      for (int i = 0; i < std::min(a->opening_points[o], kMostOutlinePoints); ++i)
        if (Differs(ea[k]->opening_y[o][i], eb[k]->opening_y[o][i]) ||
            Differs(ea[k]->opening_z[o][i], eb[k]->opening_z[o][i]))
          return 1;
    }
  }
  for (int g = 0; g < std::min(a->group_count, kMostGroups); ++g) {
    const Bewehrungsgruppe& x = a->groups[g];
    const Bewehrungsgruppe& y = b->groups[g];
    if (x.kind != y.kind || x.count != y.count || std::strcmp(x.name, y.name) != 0 ||
        x.variable != y.variable || x.diameter_index != y.diameter_index ||
        x.bundle != y.bundle || x.bar_count != y.bar_count || x.direct_entry != y.direct_entry)
      return 1;
    if (Differs(x.area, y.area) || Differs(x.area_factor, y.area_factor) ||
        Differs(x.second_area, y.second_area) || Differs(x.selected_area, y.selected_area))
      return 1;
    for (int i = 0; i < std::min(x.count, kMostGroupPositions); ++i)
      if (Differs(x.y_start[i], y.y_start[i]) || Differs(x.z_start[i], y.z_start[i]) ||
          Differs(x.y_end[i], y.y_end[i]) || Differs(x.z_end[i], y.z_end[i]))
        return 1;
  }
  return 0;
}

void Notify_Bewehrungsgruppen_Changed() {}
