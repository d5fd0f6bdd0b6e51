/*
 * Covers the outlines of a section's parts with triangles and evaluates stresses at the mesh
 * nodes. Calc_DWQB_OUTLINE_TRIANGULATION lays up to three strips along a part, and neighbouring
 * strips share the node indices of the cross line between them. Each node stores coefficients for
 * eight internal forces when it is created, so stresses for new forces need no new mesh. The
 * minimum and maximum queries then combine those coefficients with the forces, over the whole mesh
 * or one part. Nodes and triangles live in two growing arrays owned by the triangulation, so node
 * indices stay valid while node pointers may not.
 */
#include "tarvextr/thinwall/dwqbtri.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tarvextr/thinwall/dwqb_more.h"

namespace {

// Both arrays grow by this many elements at a time.
constexpr int kTriGrow = 20;

// Makes space for one more node. The realloc may move the array, so references to nodes taken
// earlier must not be used afterwards. If it fails, the old array and its capacity stay as they
// were and still belong to the triangulation.
bool Tri_Node_Room(DWQB_Outline_Triangulation* tri) {
  if (tri->node_count < tri->node_capacity) return true;
  const int cap = tri->node_capacity + kTriGrow;
  void* p = std::realloc(tri->nodes, sizeof(DWQB_Tri_Node) * static_cast<size_t>(cap));
  if (!p) return false;
  tri->nodes = static_cast<DWQB_Tri_Node*>(p);
  tri->node_capacity = cap;
  return true;
}

bool Tri_Triangle_Room(DWQB_Outline_Triangulation* tri) {
  if (tri->triangle_count < tri->triangle_capacity) return true;
  const int cap = tri->triangle_capacity + kTriGrow;
  void* p = std::realloc(tri->triangles, sizeof(DWQB_Tri_Triangle) * static_cast<size_t>(cap));
  if (!p) return false;
  tri->triangles = static_cast<DWQB_Tri_Triangle*>(p);
  tri->triangle_capacity = cap;
  return true;
}

// A node at (y, z) with the point values evaluated there.
int Tri_Node_At_Point(DWQB_Outline_Triangulation* tri, int part, int part_no, double y, double z,
                      const DWQB_Point_Params* pp) {
  // The result is a node index counted from zero, with -1 for failure.
  if (!tri || !Tri_Node_Room(tri)) return -1;
  const int i = tri->node_count++;
  DWQB_Tri_Node& n = tri->nodes[i];
  n = DWQB_Tri_Node{};
  n.index = i, n.part = part, n.part_no = part_no;
  n.y = y, n.z = z;
  // Absent parameters are replaced by value-initialised ones. If the evaluation returns zero the
  // node is still kept, with w, s, t and the coefficients left at zero.
  DWQB_Point_Values v{};
  const DWQB_Point_Params p = pp ? *pp : DWQB_Point_Params{};
  if (Calc_DWQB_Point_Values(part_no, y, z, 0, p.ref_type, p.ref_y, p.ref_z, p.angle_type, p.angle,
                             p.shear_ref_type, p.shear_y, p.shear_z, &v)) {
    n.w = v.w, n.s = v.xi, n.t = v.eta;
    // This order is a contract with the forces array of the stress functions: entries 0, 1, 2 and
    // 6 go into the normal stress, entries 3, 4, 5 and 7 into the shear stress.
    const double c[8] = {v.f_N, v.f_Ma, v.f_Mb, v.f_Va, v.f_Vb, v.f_T, v.f_B, v.f_Tw};
    std::copy(c, c + 8, n.c);
  }
  return i;
}

bool Tri_Append(DWQB_Outline_Triangulation* tri, int part, int part_no, int a, int b, int c) {
  if (!Tri_Triangle_Room(tri)) return false;
  const int i = tri->triangle_count++;
  tri->triangles[i] = DWQB_Tri_Triangle{i, part, part_no, a, b, c};
  return true;
}

// Barycentric points (λa, λb) and sub-triangles of the two refinements.
struct Tri_Refinement {
  // The third coordinate is not stored, it follows as 1 - λa - λb. The sub-triangles index into
  // the points and keep the winding of the parent triangle.
  int points;
  double lambda[10][2];
  int triangles;
  int sub[9][3];
};
// Corners and edge midpoints give four triangles. Points 1, 4 and 3 are the midpoints of AB, BC
// and AC, so {1, 4, 3} is the inner triangle.
constexpr Tri_Refinement kTriLevel2{6,
                                    {{1, 0}, {0.5, 0.5}, {0, 1}, {0.5, 0}, {0, 0.5}, {0, 0}},
                                    4,
                                    {{0, 1, 3}, {1, 2, 4}, {1, 4, 3}, {3, 4, 5}}};
// Each edge is cut into thirds, and point 5 with (1/3, 1/3) is the centroid, which gives nine
// triangles.
constexpr double k13 = 1.0 / 3, k23 = 2.0 / 3;
constexpr Tri_Refinement kTriLevel3{
    10,
    {{1, 0}, {k23, k13}, {k13, k23}, {0, 1}, {k23, 0}, {k13, k13}, {0, k23}, {k13, 0}, {0, k13}, {0, 0}},
    9,
    {{0, 1, 4}, {1, 2, 5}, {2, 3, 6}, {1, 5, 4}, {2, 6, 5}, {4, 5, 7}, {5, 6, 8}, {5, 8, 7}, {7, 8, 9}}};

// Walks the nodes that pass the key test (null: every node).
template <class Visit>
bool Tri_Each(const DWQB_Outline_Triangulation* tri, int (*match)(const DWQB_Tri_Node*, int), int key,
              Visit visit) {
  // A failing visit does not end the walk; the remaining nodes are still visited and the failure
  // shows in the result.
  bool ok = true;
  for (int i = 0; i < tri->node_count; ++i) {
    const DWQB_Tri_Node* n = &tri->nodes[i];
    if (match && !match(n, key)) continue;
    if (!visit(n)) ok = false;
  }
  return ok;
}

// Finds the extremes of the three stress values separately, so they may come from different nodes.
// If no node matches, the extremes stay zero and the result is still 1.
int Tri_Stresses_MinMax(const DWQB_Outline_Triangulation* tri, int (*match)(const DWQB_Tri_Node*, int), int key,
                        const double forces[8], double mn[3], double mx[3]) {
  if (!tri || !forces || !mn || !mx) return 0;
  for (int k = 0; k < 3; ++k) mn[k] = mx[k] = 0.0;
  bool first = true;
  const bool ok = Tri_Each(tri, match, key, [&](const DWQB_Tri_Node* n) {
    double s[3];
    if (!Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(n, forces, s)) {
      std::printf("Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses\n");
      return false;
    }
    for (int k = 0; k < 3; ++k) {
      // The first node sets both extremes. With stresses -80 and -30 the maximum is -30, whereas a
      // start from zero would have given 0.
      mn[k] = first ? s[k] : std::min(mn[k], s[k]);
      mx[k] = first ? s[k] : std::max(mx[k], s[k]);
    }
    first = false;
    return true;
  });
  return ok ? 1 : 0;
}

}  // namespace

int Add_Triangulation_Node_On_Curve(DWQB_Outline_Triangulation* tri, int part, int part_no,
                                    const DWQB_Outline_Segment* curve, double p, const DWQB_Point_Params* pp) {
  double y, z;
  Get_DWQB_Outline_Point(p, curve, &y, &z);
  return Tri_Node_At_Point(tri, part, part_no, y, z, pp);
}

int Add_Triangulation_Node_At(DWQB_Outline_Triangulation* tri, int part, int part_no, const DWQB_Line* line,
                              double s, double t, const DWQB_Point_Params* pp) {
  double y, z;
  Get_DWQB_Part_Point(line, s, t, &y, &z);
  return Tri_Node_At_Point(tri, part, part_no, y, z, pp);
}

// Appends a triangle whole for level 1 or less, in nine pieces for level 3 and in four for other
// levels. The indices a, b and c must be valid nodes.
int Add_Triangulation_Triangle(DWQB_Outline_Triangulation* tri, int part, int part_no, int a, int b, int c,
                               int level, const DWQB_Point_Params* pp) {
  if (!tri) return 0;
  if (level <= 1) return Tri_Append(tri, part, part_no, a, b, c) ? 1 : 0;
  const Tri_Refinement& r = level == 3 ? kTriLevel3 : kTriLevel2;
  // Read the corners before the node array may move.
  const DWQB_Tri_Node A = tri->nodes[a], B = tri->nodes[b], C = tri->nodes[c];
  // The refinement makes new nodes even at the corners, so refined triangles share nodes within
  // one parent but not with its neighbours. The values at the new points are evaluated there, not
  // interpolated from the corners.
  int id[10];
  for (int k = 0; k < r.points; ++k) {
    const double la = r.lambda[k][0], lb = r.lambda[k][1], lc = 1 - la - lb;
    id[k] = Tri_Node_At_Point(tri, part, part_no, la * A.y + lb * B.y + lc * C.y, la * A.z + lb * B.z + lc * C.z,
                              pp);
    if (id[k] <= 0) return Tri_Append(tri, part, part_no, a, b, c) ? 1 : 0;
  }
  for (int k = 0; k < r.triangles; ++k)
    if (!Tri_Append(tri, part, part_no, id[r.sub[k][0]], id[r.sub[k][1]], id[r.sub[k][2]])) return 0;
  return 1;
}

// Meshes the area between curves A and B in n steps, with a row of middle nodes between them. The
// slots hold the start cross line (A side, middle, B side) and then the end cross line. A negative
// slot is filled here and written back, which lets the caller pass the same nodes to the next
// strip.
int Mesh_Triangulation_Strip(const DWQB_Line* line, int part, int part_no, DWQB_Outline_Triangulation* tri,
                             const DWQB_Point_Params* pp, int slots[6], const DWQB_Outline_Segment* A,
                             const DWQB_Outline_Segment* B, int count, int limit, int level) {
  if (!tri || !slots) return 0;
  if (!DWQB_Outline_Curve_Present(A)) A = nullptr;
  if (!DWQB_Outline_Curve_Present(B)) B = nullptr;
  int &a1 = slots[0], &m0 = slots[1], &b1 = slots[2], &a2 = slots[3], &m1 = slots[4], &b2 = slots[5];
  auto on = [&](const DWQB_Outline_Segment* c, double p, int* slot) {
    if (*slot < 0) *slot = Add_Triangulation_Node_On_Curve(tri, part, part_no, c, p, pp);
    return *slot >= 0;
  };
  // The second curve runs the other way.
  if (A && !(on(A, -1, &a1) && on(A, 1, &a2))) return 0;
  if (B && !(on(B, 1, &b1) && on(B, -1, &b2))) return 0;
  // A side without curve is one node shared by both cross lines.
  auto share = [](int& x, int& y) {
    // With one index known the other takes it over: 7 and -1 become 7 and 7.
    if (x < 0) x = y;
    if (y < 0) y = x;
  };
  if (!A) share(a1, a2);
  if (!B) share(b1, b2);
  // Nothing to cover without a curve or with a side of no node at all.
  if ((!A && !B) || a1 < 0 || b1 < 0) return 1;
  auto middle = [&](int a, int b, int* slot) {
    if (*slot >= 0) return true;
    const DWQB_Tri_Node &na = tri->nodes[a], &nb = tri->nodes[b];
    // Both means are taken before the new node is added, since adding it may move the array that
    // na and nb refer to.
    const double s = (na.s + nb.s) / 2, t = (na.t + nb.t) / 2;
    *slot = Add_Triangulation_Node_At(tri, part, part_no, line, s, t, pp);
    return *slot >= 0;
  };
  if (!middle(a1, b1, &m0) || !middle(a2, b2, &m1)) return 0;

  // The limit caps what a curved side asks for, not the given count. With count 2, limit 8 and a
  // curve of 12 subdivisions, n becomes max(2, min(8, 12)) = 8.
  int n = count;
  for (const DWQB_Outline_Segment* c : {A, B})
    if (c && (c->flags & kSegCurved) && c->subdivisions >= 2) n = std::max(n, std::min(limit, c->subdivisions));
  n = std::max(n, 1);

  // Copied as values because the node array may move in the loop.
  const double s0 = tri->nodes[m0].s, s1 = tri->nodes[m1].s;
  int a = a1, m = m0, b = b1;
  for (int k = 1; k <= n; ++k) {
    // The last step takes the end nodes from the slots, so the strip closes on the nodes its
    // neighbour uses.
    int an = a2, mn = m1, bn = b2;
    if (k < n) {
      // The opposite parameters keep both sides level: for n = 4 and k = 1, A is taken at -0.5 and
      // B at 0.5. A side without curve stays on its single node.
      an = A ? Add_Triangulation_Node_On_Curve(tri, part, part_no, A, 2.0 * k / n - 1, pp) : a1;
      bn = B ? Add_Triangulation_Node_On_Curve(tri, part, part_no, B, 1 - 2.0 * k / n, pp) : b1;
      if (an < 0 || bn < 0) return 0;
      const double t = (tri->nodes[an].t + tri->nodes[bn].t) / 2;
      mn = Add_Triangulation_Node_At(tri, part, part_no, line, s0 + k * (s1 - s0) / n, t, pp);
      if (mn < 0) return 0;
    }
    // Four triangles, alternating the diagonal; a single-node side drops one.
    const int odd[4][3] = {{a, an, m}, {an, mn, m}, {mn, bn, m}, {bn, b, m}};
    const int even[4][3] = {{a, mn, m}, {a, an, mn}, {mn, bn, b}, {b, m, mn}};
    const int (*t)[3] = (k % 2) ? odd : even;
    // These are the triangles with an edge along side A or B. On a single-node side that edge has
    // no length, so the triangle is left out.
    const int a_side = (k % 2) ? 0 : 1, b_side = (k % 2) ? 3 : 2;
    for (int i = 0; i < 4; ++i) {
      if ((i == a_side && !A) || (i == b_side && !B)) continue;
      if (!Add_Triangulation_Triangle(tri, part, part_no, t[i][0], t[i][1], t[i][2], level, pp)) return 0;
    }
    a = an, m = mn, b = bn;
  }
  return 1;
}

// Returns a new triangulation that the caller releases with Free_DWQB_OUTLINE_TRIANGULATION, or
// null if the mode does not allow one, memory runs out or a part fails. No partial mesh is
// returned.
DWQB_Outline_Triangulation* Calc_DWQB_OUTLINE_TRIANGULATION(int32_t ref_type, double ref_y, double ref_z,
                                                            int32_t angle_type, double angle,
                                                            int32_t shear_ref_type, double shear_y,
                                                            double shear_z,
                                                            const DWQB_Triangulation_Options* options) {
  if (!dwqb_extended && !(DWQB().options & kDwqbWinged)) return nullptr;
  auto* tri = static_cast<DWQB_Outline_Triangulation*>(std::calloc(1, sizeof(DWQB_Outline_Triangulation)));
  if (!tri) return nullptr;
  const DWQB_Triangulation_Options o = options ? *options : DWQB_Triangulation_Options{};
  const DWQB_Point_Params pp{ref_type, ref_y, ref_z, angle_type, angle, shear_ref_type, shear_y, shear_z};
  const int parts = Get_DWQB_Part_List(nullptr, 0);
  // At least one element is requested, because malloc of zero bytes may return null and would look
  // like a failure here.
  int* numbers = static_cast<int*>(std::malloc(sizeof(int) * static_cast<size_t>(std::max(parts, 1))));
  if (!numbers) {
    Free_DWQB_OUTLINE_TRIANGULATION(tri);
    return nullptr;
  }
  Get_DWQB_Part_List(numbers, parts);
  bool ok = true;
  for (int i = 0; i < parts && ok; ++i) {
    const int no = numbers[i];
    const DWQB_Line* line = Get_DWQB_Part(no);
    const DWQB_Outline_Segment* c = Get_DWQB_Part_Outline(no);
    if (!line || !c) {
      ok = false;
      break;
    }
    // A skipped part still uses up its list position i, so the part field of the nodes matches the
    // list and not a count of meshed parts.
    if (Get_DWQB_Part_Kind(line) == 1 && !(o.flags & kTriWeldSeams)) continue;
    auto has = [&](int k) { return DWQB_Outline_Curve_Present(&c[k]); };
    auto node = [&](int k, double p) { return has(k) ? Add_Triangulation_Node_On_Curve(tri, i, no, &c[k], p, &pp) : -1; };
    // Start cross line at the wall's start.
    int first[6] = {node(0, 1), has(0) ? node(0, -1) : node(9, 1), node(9, -1), -1, -1, -1};
    if (has(1) || has(8))
      ok = Mesh_Triangulation_Strip(line, i, no, tri, &pp, first, &c[1], &c[8], o.end_count, o.end_limit, o.level);
    // The start strip has filled slots 3 to 5 with its far cross line, where the middle strip
    // begins. Without that strip the middle one begins at the start cross line itself.
    const int* from = has(1) || has(8) ? first + 3 : first;
    // End cross line, then the strip before it.
    int third[6] = {-1, -1, -1, node(4, -1), has(4) ? node(4, 1) : node(5, -1), node(5, 1)};
    if (ok && (has(3) || has(6)))
      ok = Mesh_Triangulation_Strip(line, i, no, tri, &pp, third, &c[3], &c[6], o.end_count, o.end_limit, o.level);
    const int* to = has(3) || has(6) ? third : third + 3;
    // The middle strip comes last because it needs the cross lines left by both end strips.
    if (ok && (has(2) || has(7))) {
      int mid[6] = {from[0], from[1], from[2], to[0], to[1], to[2]};
      ok = Mesh_Triangulation_Strip(line, i, no, tri, &pp, mid, &c[2], &c[7], o.middle_count, o.middle_limit,
                                    o.level);
    }
  }
  std::free(numbers);
  if (!ok) {
    Free_DWQB_OUTLINE_TRIANGULATION(tri);
    return nullptr;
  }
  return tri;
}

void Free_DWQB_OUTLINE_TRIANGULATION(DWQB_Outline_Triangulation* tri) {
  if (!tri) return;
  std::free(tri->nodes);
  std::free(tri->triangles);
  std::free(tri);
}

// The key is the position in the part list here, and the part's own number in Match_Node_Line.
int Match_Node_Part(const DWQB_Tri_Node* node, int key) { return node && node->part == key ? 1 : 0; }
int Match_Node_Line(const DWQB_Tri_Node* node, int key) { return node && node->part_no == key ? 1 : 0; }

int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(const DWQB_Tri_Node* node, const double forces[8],
                                                  double out[3]) {
  if (!node || !forces || !out) return 0;
  const double* c = node->c;
  const double s = c[0] * forces[0] + c[1] * forces[1] + c[2] * forces[2] + c[6] * forces[6];
  const double t = c[3] * forces[3] + c[4] * forces[4] + c[5] * forces[5] + c[7] * forces[7];
  // The third value is the von Mises equivalent stress: 100 and 50 give sqrt(10000 + 7500), about
  // 132.3.
  out[0] = s, out[1] = t, out[2] = std::sqrt(s * s + 3 * t * t);
  return 1;
}

int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses_MinMax(const DWQB_Outline_Triangulation* tri,
                                                         const double forces[8], double min[3], double max[3]) {
  return Tri_Stresses_MinMax(tri, nullptr, 0, forces, min, max);
}

int Calc_DWQB_OUTLINE_TRIANGULATION_PART_Stresses_MinMax(const DWQB_Outline_Triangulation* tri, int part,
                                                         const double forces[8], double min[3], double max[3]) {
  return Tri_Stresses_MinMax(tri, Match_Node_Part, part, forces, min, max);
}

int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_Stresses_MinMax(const DWQB_Outline_Triangulation* tri, int line_no,
                                                            const double forces[8], double min[3],
                                                            double max[3]) {
  return Tri_Stresses_MinMax(tri, Match_Node_Line, line_no, forces, min, max);
}
