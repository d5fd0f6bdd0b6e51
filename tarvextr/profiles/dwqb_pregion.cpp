/*
 * Merges a profile's wall contours into the closed regions of its cross-section and serves them as
 * queries, graphic commands or a body of given length. Build_Profil_Regions samples the walls,
 * cancels edges shared by adjoining walls, chains the rest into closed contours and sorts these by
 * the sign of their area into outer contours and holes. The result sits in one store, g_regions,
 * which the getters and writers read, so a build must come first and the next one replaces it.
 * Contours entered by hand with Next_Contour and Add_Contour_Point share that store but form no
 * regions.
 */
#include "tarvextr/profiles/dwqb_pregion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/vukstate.h"
#include "tarvextr/profiles/dwqb_pgraph.h"

namespace {

struct Region_Point {
  // w carries the wall sample's mark through tracing; Write_Profil_Body turns a non-zero one into
  // 999.
  double y, z, w;
};

struct Region_Contour {
  std::vector<Region_Point> points;
  // Signed area, set by Region_Trace; it stays 0 for contours entered by hand.
  double value = 0;
};

struct Region_Item {
  // Indices into Region_Store::contours, not into a list of the region's own.
  std::vector<int> contours;  // outer first, then holes
  // Net area: the outer contour's plus the holes' negative ones.
  double value = 0;
};

struct Region_Store {
  std::vector<Region_Contour> contours;
  // Contour that Add_Contour_Point extends; -1 while there is none.
  int current = -1;
  std::vector<Region_Item> regions;
  double total = 0;
};
Region_Store g_regions;
const int kRegionRegistered = Register_State_Reset([] { g_regions = Region_Store{}; });

// Shoelace sum, positive when the points run counter-clockwise with y to the right and z up; the
// last point joins the first without being repeated.
double Region_Signed_Area(const std::vector<Region_Point>& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Region_Point& u = p[i];
    const Region_Point& v = p[(i + 1) % p.size()];
    a += u.y * v.z - v.y * u.z;
  }
  return a / 2;
}

// A directed edge of a wall contour; the seam edges two walls share in
// opposite directions are dropped.
struct Region_Edge {
  Region_Point a, b;
  bool used = false;
};

bool Region_Same(const Region_Point& p, const Region_Point& q, double tol) {
  return std::fabs(p.y - q.y) <= tol && std::fabs(p.z - q.z) <= tol;
}

// The walls' edges, each wall turned counter-clockwise, without repeated
// points and without the seams.
std::vector<Region_Edge> Region_Edges(const std::vector<Outline_Wall_Samples>& walls, double tol) {
  std::vector<Region_Edge> edges;
  for (const Outline_Wall_Samples& w : walls) {
    std::vector<Region_Point> p;
    for (size_t i = 0; i < w.y.size(); ++i) {
      const Region_Point q{w.y[i], w.z[i], w.mark[i]};
      // Compared with the last point kept, so a run of nearly equal points shrinks to its first.
      if (!p.empty() && Region_Same(p.back(), q, tol)) continue;
      p.push_back(q);
    }
    while (p.size() > 1 && Region_Same(p.front(), p.back(), tol)) p.pop_back();
    if (p.size() < 3) continue;
    // With one turning sense for the walls, a side shared by two neighbours runs in opposite
    // directions, which the seam search below relies on.
    if (Region_Signed_Area(p) < 0) std::reverse(p.begin(), p.end());
    for (size_t i = 0; i < p.size(); ++i) edges.push_back({p[i], p[(i + 1) % p.size()]});
  }
  // An edge pairs with one partner at most, and both ends must match: (0,0)→(1,0) cancels
  // (1,0)→(0,0), but not a longer edge that merely covers it.
  std::vector<bool> seam(edges.size(), false);
  for (size_t i = 0; i < edges.size(); ++i)
    for (size_t j = i + 1; j < edges.size() && !seam[i]; ++j)
      if (!seam[j] && Region_Same(edges[i].a, edges[j].b, tol) && Region_Same(edges[i].b, edges[j].a, tol))
        seam[i] = seam[j] = true;
  std::vector<Region_Edge> kept;
  for (size_t i = 0; i < edges.size(); ++i)
    if (!seam[i]) kept.push_back(edges[i]);
  return kept;
}

// Traces the closed contours: from the end of an edge the next unused edge
// starting there; of several, the first turning clockwise from the way
// back, so that touching contours stay apart.
void Region_Trace(std::vector<Region_Edge>& edges, double tol) {
  for (size_t start = 0; start < edges.size(); ++start) {
    if (edges[start].used) continue;
    std::vector<Region_Point> loop;
    size_t cur = start;
    bool closed = false;
    for (size_t steps = 0; steps <= edges.size(); ++steps) {
      Region_Edge& e = edges[cur];
      e.used = true;
      // Only start points are stored, so a closed loop does not repeat its first point.
      loop.push_back(e.a);
      if (Region_Same(e.b, edges[start].a, tol)) {
        closed = true;
        break;
      }
      // Direction from the end of the edge back to its start, from which the turns are measured.
      const double back = std::atan2(e.a.z - e.b.z, e.a.y - e.b.y);
      size_t best = edges.size();
      double best_turn = 0;
      for (size_t j = 0; j < edges.size(); ++j) {
        if (edges[j].used || !Region_Same(edges[j].a, e.b, tol)) continue;
        // The turn is brought into (0, 2π], so going straight back ranks last. Arriving along +y,
        // back is π: an exit to +z turns π/2, straight on π, to −z 3π/2, and +z is taken.
        double turn = back - std::atan2(edges[j].b.z - edges[j].a.z, edges[j].b.y - edges[j].a.y);
        while (turn <= 0) turn += 2 * 3.14159265358979323846;
        while (turn > 2 * 3.14159265358979323846) turn -= 2 * 3.14159265358979323846;
        if (best == edges.size() || turn < best_turn) best = j, best_turn = turn;
      }
      // No way on: the loop stays open and is dropped below, and its edges remain used.
      if (best == edges.size()) break;
      cur = best;
    }
    if (!closed || loop.size() < 3) continue;
    const int number = Next_Contour();
    // Taken after Next_Contour has lengthened the vector, since growth may move the contours and
    // invalidate earlier references.
    Region_Contour& c = g_regions.contours[static_cast<size_t>(number)];
    c.points = std::move(loop);
    // Walls run counter-clockwise with material on their left, so an outer contour comes out
    // positive and the rim of a hole negative.
    c.value = Region_Signed_Area(c.points);
  }
}

// Null for an index out of range; the pointer holds only until the store changes.
const Region_Point* Region_Point_At(int region, int n, int k) {
  if (region < 0 || region >= static_cast<int>(g_regions.regions.size())) return nullptr;
  const Region_Item& r = g_regions.regions[static_cast<size_t>(region)];
  if (n < 0 || n >= static_cast<int>(r.contours.size())) return nullptr;
  const Region_Contour& c = g_regions.contours[static_cast<size_t>(r.contours[static_cast<size_t>(n)])];
  if (k < 0 || k >= static_cast<int>(c.points.size())) return nullptr;
  return &c.points[static_cast<size_t>(k)];
}

}  // namespace

// count merely reserves room and creates no contour; a negative one counts as 0. value becomes the
// starting total.
void Init_Contours(int count, double value) {
  (void)kRegionRegistered;
  g_regions.contours.clear();
  g_regions.contours.reserve(static_cast<size_t>(std::max(count, 0)));
  g_regions.current = -1;
  g_regions.total = value;
}

int Next_Contour() {
  g_regions.contours.emplace_back();
  g_regions.current = static_cast<int>(g_regions.contours.size()) - 1;
  return g_regions.current;
}

void Add_Contour_Point(double y, double z, double w) {
  if (g_regions.current < 0) Next_Contour();
  g_regions.contours[static_cast<size_t>(g_regions.current)].points.push_back({y, z, w});
}

int Get_Contour_Count() { return static_cast<int>(g_regions.contours.size()); }

// Even-odd test on coordinates cut to whole thousandths. A point within one thousandth of a vertex
// in both y and z counts as outside.
int Point_In_Contour(int contour, double y, double z) {
  if (contour < 0 || contour >= Get_Contour_Count()) return 0;
  const std::vector<Region_Point>& p = g_regions.contours[static_cast<size_t>(contour)].points;
  auto milli = [](double v) { return std::trunc(v * 1000.0); };
  const double Y = milli(y), Z = milli(z);
  for (const Region_Point& v : p)
    if (std::fabs(milli(v.y) - Y) <= 1 && std::fabs(milli(v.z) - Z) <= 1) return 0;
  // The half step keeps the test line off the vertices' whole numbers, so it meets no vertex and
  // zb − za below cannot be 0.
  const double zz = Z + 0.5;
  bool inside = false;
  for (size_t i = 0; i < p.size(); ++i) {
    const double ya = milli(p[i].y), za = milli(p[i].z);
    const double yb = milli(p[(i + 1) % p.size()].y), zb = milli(p[(i + 1) % p.size()].z);
    if ((za <= zz) == (zb <= zz)) continue;
    const double yc = ya + (zz - za) * (yb - ya) / (zb - za);
    // Counts crossings on the side of smaller y. In a square from 0 to 10, point (5, 5) gives Y =
    // 5000: the side at 0 toggles, the one at 10000 does not, so it is inside.
    if (Y > yc) inside = !inside;
  }
  return inside ? 1 : 0;
}

int Build_Profil_Regions(Profil_Outline* outline, int mode) {
  // Cleared before sampling, so a null outline also leaves the store empty.
  Free_Profil_Regions();
  std::vector<Outline_Wall_Samples> walls;
  if (!Sample_Outline_Walls(outline, mode, &walls)) return 0;
  double size = 0;
  for (const Outline_Wall_Samples& w : walls)
    for (size_t i = 0; i < w.y.size(); ++i) size = std::max({size, std::fabs(w.y[i]), std::fabs(w.z[i])});
  // Grows with the largest coordinate, as rounding errors do: 3e-7 for 300, and never below 1e-9.
  const double tol = 1e-9 * std::max(size, 1.0);
  std::vector<Region_Edge> edges = Region_Edges(walls, tol);
  Region_Trace(edges, tol);
  for (int c = 0; c < Get_Contour_Count(); ++c) {
    const Region_Contour& k = g_regions.contours[static_cast<size_t>(c)];
    // Outer contours go first in a pass of their own, because tracing may deliver a hole before
    // the contour around it. Zero area makes neither.
    if (k.value > 0) {
      g_regions.regions.push_back({{c}, k.value});
      g_regions.total += k.value;
    }
  }
  for (int c = 0; c < Get_Contour_Count(); ++c) {
    const Region_Contour& k = g_regions.contours[static_cast<size_t>(c)];
    if (!(k.value < 0)) continue;
    for (Region_Item& r : g_regions.regions)
      if (Point_In_Contour(r.contours[0], k.points[0].y, k.points[0].z)) {
        r.contours.push_back(c);
        // The hole's value is negative, so adding subtracts it: an outer 10 × 20 with a hole 8 ×
        // 18 leaves 200 − 144 = 56.
        r.value += k.value;
        g_regions.total += k.value;
      }
  }
  return g_regions.regions.empty() ? 0 : 1;
}

int Get_Region_Count() { return static_cast<int>(g_regions.regions.size()); }

// Outer contours suffice, as holes lie inside them. Without regions the results are 0 and so is
// the return value; null pointers are skipped.
int Get_Region_Extent(double* y_min, double* y_max, double* z_min, double* z_max) {
  bool any = false;
  double a = 0, b = 0, c = 0, d = 0;
  for (const Region_Item& r : g_regions.regions)
    for (const Region_Point& p : g_regions.contours[static_cast<size_t>(r.contours[0])].points) {
      if (!any) a = b = p.y, c = d = p.z, any = true;
      a = std::min(a, p.y), b = std::max(b, p.y), c = std::min(c, p.z), d = std::max(d, p.z);
    }
  if (y_min) *y_min = a;
  if (y_max) *y_max = b;
  if (z_min) *z_min = c;
  if (z_max) *z_max = d;
  return any ? 1 : 0;
}

// Counts the outer contour too, so 1 means a region without holes.
int Get_Region_Size(int region) {
  if (region < 0 || region >= Get_Region_Count()) return 0;
  return static_cast<int>(g_regions.regions[static_cast<size_t>(region)].contours.size());
}

// Gives the contour's index in the store, as Point_In_Contour expects it. A bad region has size 0
// and therefore ends in -1 as well.
int Get_Region_Item(int region, int n) {
  if (n < 0 || n >= Get_Region_Size(region)) return -1;
  return g_regions.regions[static_cast<size_t>(region)].contours[static_cast<size_t>(n)];
}

// On a bad index the outputs are set to 0, not left as they were.
int Get_Region_Point(int region, int n, int k, double* y, double* z, double* w) {
  const Region_Point* p = Region_Point_At(region, n, k);
  if (y) *y = p ? p->y : 0;
  if (z) *z = p ? p->z : 0;
  if (w) *w = p ? p->w : 0;
  return p ? 1 : 0;
}

double Get_Region_Total() { return g_regions.total; }

void Free_Profil_Regions() { g_regions = Region_Store{}; }

void Write_Regions_OLI(FILE* file) {
  if (!file) return;
  std::fprintf(file, " 4 2\n");
  for (const Region_Item& r : g_regions.regions)
    for (size_t i = 0; i < r.contours.size(); ++i) {
      const std::vector<Region_Point>& p = g_regions.contours[static_cast<size_t>(r.contours[i])].points;
      // Position 0 is the outer contour; its holes follow with values of their own, so the order
      // within a region matters.
      if (i == 0)
        std::fprintf(file, " 61\n 50 104 156 104\n 59\n 20 33\n");
      else
        std::fprintf(file, " 61\n 50 255 255 255\n 59\n 20  0\n");
      std::fprintf(file, " 60\n 18 %d\n", static_cast<int>(p.size()));
      for (const Region_Point& q : p) std::fprintf(file, " %f %f\n", q.y, q.z);
      std::fprintf(file, " 61\n 50 0 0 0\n 60\n");
      for (size_t k = 0; k < p.size(); ++k) {
        // Wraps round, so the last edge closes the contour.
        const Region_Point& n = p[(k + 1) % p.size()];
        std::fprintf(file, "1 %f %f\n %f %f\n", p[k].y, p[k].z, n.y, n.z);
      }
    }
}

void Write_Profil_Body(FILE* file, double length) {
  if (!file) return;
  for (size_t r = 0; r < g_regions.regions.size(); ++r) {
    const Region_Item& item = g_regions.regions[r];
    // Regions are numbered from 1, their contours below from 0.
    std::fprintf(file, "4 %d 1\n", static_cast<int>(r) + 1);
    std::fprintf(file, "%.5f %.5f %.5f\n", length, 0.0, 0.0);
    for (size_t i = 0; i < item.contours.size(); ++i) {
      const std::vector<Region_Point>& p = g_regions.contours[static_cast<size_t>(item.contours[i])].points;
      std::fprintf(file, "%d %d 0\n", static_cast<int>(i), static_cast<int>(p.size()));
      // Writes the point at both ends of the body, at 0 and at length. y and z are scaled by 0.01
      // but length is not: y = 15 with length 6 gives 0.15000 and 6.00000.
      for (const Region_Point& q : p)
        std::fprintf(file, " %d %.5f %.5f %.5f %.5f %.5f %.5f\n", q.w != 0 ? 999 : 0, 0.0, q.y * 0.01, q.z * 0.01,
                     length, q.y * 0.01, q.z * 0.01);
    }
  }
}
