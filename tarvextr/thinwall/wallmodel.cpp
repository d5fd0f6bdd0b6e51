/*
 * Turns walls between nodes into closed outlines and draws them, scaled, into an output-list
 * graphic. The setters fill nodes and walls by index; Wallmodel_Compute hands them to the shared
 * thin-walled library, runs its analysis and copies the outline points and their extent back into
 * the model. Wallmodel_Draw works from that copy, so it needs a successful compute after the last
 * change. Callers reach the functions through the table from Use_Profile_Wall_Model.
 */
#include "tarvextr/thinwall/wallmodel.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/vukfmt.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/thinwall/dwqb_steps.h"

struct Profile_Wall_Model {
  struct Node {
    double y = 0, z = 0;
  };
  struct Wall {
    int start = 0, end = 0;
    DWQB_Line_Properties props{};
  };
  std::vector<Node> nodes;
  std::vector<Wall> walls;
  // A line with fewer than three outline points leaves no entry, so an index here need not be a
  // wall index.
  std::vector<std::vector<std::pair<double, double>>> outlines;  // per wall, cm
  double y_min = 0, y_max = 0, z_min = 0, z_max = 0;
  // Outlines and extent may be used while this is true; both setters clear it, and
  // Wallmodel_Compute sets it as its last step.
  bool computed = false;
};

namespace {

constexpr double kWallmodelDegree = 0.017453292519943295;

Profile_Wall_Model* Wallmodel_Create(int nodes, int walls) {
  if (nodes < 0 || walls < 0) return nullptr;
  auto* m = new Profile_Wall_Model;
  m->nodes.resize(static_cast<size_t>(nodes));
  m->walls.resize(static_cast<size_t>(walls));
  return m;
}

int Wallmodel_Set_Node(Profile_Wall_Model* m, int index, double y, double z) {
  if (!m || index < 0 || index >= static_cast<int>(m->nodes.size())) return 0;
  m->nodes[static_cast<size_t>(index)] = {y, z};
  m->computed = false;
  return 1;
}

// The wall line's values as the thin-walled builder takes them from the
// section exchange file: the four further values in their own order, then
// the end cuts in radians.
int Wallmodel_Set_Wall(Profile_Wall_Model* m, int index, int start, int end, double rise, double t_start,
                       double t_end, double angle_start, double angle_end, double v1, double v3, double v2,
                       double v4) {
  if (!m || index < 0 || index >= static_cast<int>(m->walls.size())) return 0;
  Profile_Wall_Model::Wall& w = m->walls[static_cast<size_t>(index)];
  w.start = start, w.end = end;
  w.props.t_start = t_start, w.props.t_end = t_end, w.props.outline_param = rise;
  // The arguments arrive as v1, v3, v2, v4 but are stored by number: trailing arguments 1, 2, 3, 4
  // become shape values 1, 3, 2, 4. An end cut of 45 degrees is stored as 0.7854.
  const double shape[6] = {v1, v2, v3, v4, angle_start * kWallmodelDegree, angle_end * kWallmodelDegree};
  std::copy(shape, shape + 6, w.props.shape);
  m->computed = false;
  return 1;
}

// Joins chords into a point list, dropping a start that repeats the last point and a chord of no
// length. Chords (0,0)-(1,0) and (1,0)-(1,1) give three points, not four. The first point is not
// compared, so a closing point stays in the list.
int Wallmodel_Chord(double y1, double z1, double y2, double z2, double, double, void* context) {
  auto* p = static_cast<std::vector<std::pair<double, double>>*>(context);
  auto same = [](const std::pair<double, double>& a, double y, double z) {
    return std::fabs(a.first - y) < 1e-9 && std::fabs(a.second - z) < 1e-9;
  };
  if (p->empty() || !same(p->back(), y1, z1)) p->emplace_back(y1, z1);
  if (!same(p->back(), y2, z2)) p->emplace_back(y2, z2);
  return 1;
}

int Wallmodel_Compute(Profile_Wall_Model* m, double* y_min, double* y_max, double* z_min, double* z_max) {
  // Zeroed before any check, so each failing return leaves an extent of 0.
  for (double* v : {y_min, y_max, z_min, z_max})
    if (v) *v = 0;
  if (!m) return 0;
  m->computed = false;
  m->outlines.clear();
  const int n = static_cast<int>(m->nodes.size());
  if (n == 0 || m->walls.empty()) return 0;
  Reset_DWQB();
  DWQB().options |= kDwqbWinged;  // the walls' real outlines
  // The library's node and line numbers start at 1 here, the model's indexes at 0.
  for (int i = 0; i < n; ++i) Add_DWQB_Node(i + 1, m->nodes[static_cast<size_t>(i)].y, m->nodes[static_cast<size_t>(i)].z);
  for (size_t j = 0; j < m->walls.size(); ++j) {
    const Profile_Wall_Model::Wall& w = m->walls[j];
    // Wallmodel_Set_Wall accepts any start and end, so the node range is checked here, when the
    // node count matters.
    if (w.start < 0 || w.start >= n || w.end < 0 || w.end >= n) return 0;
    Add_DWQB_Line(static_cast<int32_t>(j + 1), 0, w.start + 1, w.end + 1, &w.props);
  }
  if (Store_DWQB_Arrays() != 0 || Run_DWQB_Analysis() != 0) return 0;
  bool first = true;
  for (DWQB_Line* l = First_DWQB_Line(); l; l = l->next) {
    std::vector<std::pair<double, double>> outline;
    for (const DWQB_Outline_Segment& seg : l->segments)
      if ((seg.flags & kSegSet) && !(seg.flags & kSegNotSet)) For_Each_Segment_Chord(&seg, -1, Wallmodel_Chord, &outline);
    if (outline.size() < 3) continue;
    for (const auto& [y, z] : outline) {
      // The first point seeds all four limits; starting from 0 would stretch the extent of a
      // section lying wholly at y 5 to 6 down to 0.
      if (first) m->y_min = m->y_max = y, m->z_min = m->z_max = z, first = false;
      m->y_min = std::min(m->y_min, y), m->y_max = std::max(m->y_max, y);
      m->z_min = std::min(m->z_min, z), m->z_max = std::max(m->z_max, z);
    }
    m->outlines.push_back(std::move(outline));
  }
  if (m->outlines.empty()) return 0;
  m->computed = true;
  if (y_min) *y_min = m->y_min;
  if (y_max) *y_max = m->y_max;
  if (z_min) *z_min = m->z_min;
  if (z_max) *z_max = m->z_max;
  return 1;
}

int Wallmodel_Draw(FILE* f, const Profile_Wall_Model* m, double x0, double y0, double width, double height) {
  if (!f || !m || !m->computed) return 0;
  const double b = m->y_max - m->y_min, h = m->z_max - m->z_min;
  // The tighter direction decides: extent 10 by 20 in a frame 5 by 5 gives min(0.5, 0.25) = 0.25.
  // A direction without extent sets no limit; if both have none, the next line rejects the scale.
  const double s = std::min(b > 0 ? width / b : 1e30, h > 0 ? height / h : 1e30);
  if (!(s > 0 && s < 1e30)) return 0;
  // Centred in the frame; y grows to the left and z downwards.
  const double ox = x0 + (width - b * s) / 2, oy = y0 + (height - h * s) / 2;
  // Both axes are mirrored: y_max falls on the left edge ox, z_max on oy.
  auto X = [&](double y) { return ox + (m->y_max - y) * s; };
  auto Y = [&](double z) { return oy + (m->z_max - z) * s; };
  Vuk_Fprintf(f, "20 11\n");
  for (const auto& o : m->outlines) {
    Vuk_Fprintf(f, "18 %d", static_cast<int>(o.size()));
    for (const auto& p : o) Vuk_Fprintf(f, "  %.3f %.3f", X(p.first), Y(p.second));
    Vuk_Fprintf(f, "\n");
  }
  Vuk_Fprintf(f, " 7 3\n");
  Vuk_Fprintf(f, " 20 0\n");
  Vuk_Fprintf(f, " 6 0.01\n");
  for (const auto& o : m->outlines)
    for (size_t k = 0; k < o.size(); ++k) {
      const auto& a = o[k];
      // The remainder closes the outline: of four points, the last (k = 3) joins point 0.
      const auto& c = o[(k + 1) % o.size()];
      Vuk_Fprintf(f, " 1 %f %f %f %f\n", X(a.first), Y(a.second), X(c.first), Y(c.second));
    }
  return 1;
}

void Wallmodel_Free(Profile_Wall_Model* m) { delete m; }

}  // namespace

const Profile_Wall_Model_Ops& Use_Profile_Wall_Model() {
  static const Profile_Wall_Model_Ops kOps{Wallmodel_Create, Wallmodel_Set_Node, Wallmodel_Set_Wall,
                                          Wallmodel_Compute, Wallmodel_Draw, Wallmodel_Free};
  return kOps;
}
