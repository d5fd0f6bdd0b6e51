// Wall outlines: each wall's two faces end at a node in a corner with the
// neighbouring wall's face, in a circular fillet between them, or at a free
// end in an end cut. The outline of a line is the closed polygon of its ten
// segments; the corner pieces run through the node, so that the outlines of
// the walls meeting there tile the section.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "tarvextr/thinwall/dwqb_internal.h"
#include "tarvextr/section/gleichsys.h"

using namespace dwqb_internal;

namespace {

// The pair of strips whose faces are intersected by the residual callback.
struct Intersection_Problem {
  const DWQB_Line_Geometry* a;
  const DWQB_Line_Geometry* b;
  double eta_a, eta_b;
  double limit;
};
Intersection_Problem* g_problem = nullptr;

void Intersection_Fcn(int*, double* x, double* f, double* jac, int* ld, int* iflag) {
  const Intersection_Problem& p = *g_problem;
  if (*iflag == 2) {
    double ty, tz;
    Outline_Tangent_At(p.a, x[0], p.eta_a, &ty, &tz);
    jac[0] = ty, jac[1] = tz;
    Outline_Tangent_At(p.b, x[1], p.eta_b, &ty, &tz);
    jac[*ld] = -ty, jac[*ld + 1] = -tz;
    return;
  }
  double ya, za, yb, zb;
  Outline_Point_At(p.a, x[0], p.eta_a, &ya, &za);
  Outline_Point_At(p.b, x[1], p.eta_b, &yb, &zb);
  f[0] = ya - yb;
  f[1] = za - zb;
  if (f[0] * f[0] + f[1] * f[1] <= p.limit) *iflag = -1;
}

// Segment indices of a line's face at one end: the corner piece and the fillet.
struct Corner_Slots {
  int corner, fillet;
  bool toward_node;  // the face runs towards the node in the polygon
};
Corner_Slots Slots_Of(int end, int face) {
  if (face == 0) return end == 0 ? Corner_Slots{0, 1, false} : Corner_Slots{4, 3, true};
  return end == 0 ? Corner_Slots{9, 8, true} : Corner_Slots{5, 6, false};
}
double Eta_Of(int face) { return face == 0 ? -1.0 : 1.0; }

bool Is_Set(const DWQB_Line* l, int end, int face) {
  return (l->segments[Slots_Of(end, face).corner].flags & kSegSet) != 0;
}

void Straight_Segment(DWQB_Outline_Segment& s, int number, double y1, double z1, double y2,
                      double z2, const DWQB_Line_Geometry* owner, double xi1, double xi2,
                      double eta) {
  std::memset(static_cast<void*>(&s), 0, sizeof s);
  s.flags = kSegSet | static_cast<uint32_t>(number);
  s.y1 = y1, s.z1 = z1, s.y2 = y2, s.z2 = z2;
  s.xi1 = xi1, s.xi2 = xi2;
  s.eta1 = s.eta2 = eta;
  s.owner = owner;
}

// Sets the corner piece and the fillet segment of line l's face at one end:
// the face ends at xi_face; the fillet (when arc is given) runs on arc over
// [arc_from, arc_to] (face side first); the corner point K joins the node.
void Fill_Corner(DWQB_Line* l, int end, int face, double xi_face,
                 const DWQB_Line_Geometry* arc, double arc_from, double arc_to) {
  const Corner_Slots sl = Slots_Of(end, face);
  const double eta = Eta_Of(face);
  double fy, fz, ky, kz, ny, nz;
  Outline_Point_At(&l->outline, xi_face, eta, &fy, &fz);
  Line_Point_At(&l->outline, end == 0 ? -1.0 : 1.0, &ny, &nz);
  DWQB_Outline_Segment& fs = l->segments[sl.fillet];
  if (arc) {
    Outline_Point_At(arc, arc_to, 0.0, &ky, &kz);
    std::memset(static_cast<void*>(&fs), 0, sizeof fs);
    fs.flags = kSegSet | kSegCurved | static_cast<uint32_t>(sl.fillet);
    fs.arc = *arc;
    fs.owner = &fs.arc;
    fs.subdivisions = std::max(1, arc->subdivisions);
    fs.eta1 = fs.eta2 = 0.0;
    if (sl.toward_node) {
      fs.xi1 = arc_from, fs.xi2 = arc_to;
      fs.y1 = fy, fs.z1 = fz, fs.y2 = ky, fs.z2 = kz;
    } else {
      fs.xi1 = arc_to, fs.xi2 = arc_from;
      fs.y1 = ky, fs.z1 = kz, fs.y2 = fy, fs.z2 = fz;
    }
  } else {
    ky = fy, kz = fz;
    Straight_Segment(fs, sl.fillet, fy, fz, fy, fz, &l->outline, xi_face, xi_face, eta);
  }
  l->face_xi[end][face] = xi_face;
  DWQB_Outline_Segment& cs = l->segments[sl.corner];
  if (sl.toward_node) Straight_Segment(cs, sl.corner, ky, kz, ny, nz, nullptr, 0, 0, 0);
  else Straight_Segment(cs, sl.corner, ny, nz, ky, kz, nullptr, 0, 0, 0);
}


// Fillet radius of a line's face at one end (shape values 3..6).
double Fillet_Radius(const DWQB_Line* l, int end, int face) {
  if (face == 0) return end == 0 ? l->shape[3] : l->shape[5];
  return end == 0 ? l->shape[2] : l->shape[4];
}

// A free end: square, or cut along the end-cut angle; a fillet radius
// rounds the corner of the face and the end.
void Node_Outline(const DWQB_Node* node, DWQB_Line* l, int end, int face) {
  const DWQB_Line_Geometry& g = l->outline;
  double xi = end == 0 ? -1.0 : 1.0;
  const double cut = l->shape[end == 0 ? 0 : 1];
  const bool has_cut = std::fabs(cut) > 1e-6;
  const double tangent = end == 0 ? g.direction + g.half_angle : g.direction - g.half_angle;
  const double rot = has_cut ? tangent + cut : tangent + std::numbers::pi / 2;
  if (has_cut && !_Calc_Line_Node_Rot_Outline(node, l, rot, Eta_Of(face), &xi)) {
    std::printf("_Line_Node_Outline: Schnittpunkt nicht gefunden: Linie %d\n", l->number);
    xi = end == 0 ? -1.0 : 1.0;
  }
  const double r = Fillet_Radius(l, end, face);
  if (r <= 1e-6) {
    Fill_Corner(l, end, face, xi, nullptr, 0, 0);
    return;
  }
  // The fillet's centre lies r inside both the face and the end line.
  double uy, uz;  // into the wall from its end
  Outline_Tangent_At(&g, end == 0 ? -1.0 : 1.0, 0.0, &uy, &uz);
  const double un = std::hypot(uy, uz);
  if (un > 0) uy /= un, uz /= un;
  if (end == 1) uy = -uy, uz = -uz;
  double ny = -std::sin(rot), nz = std::cos(rot);  // normal of the end line
  if (ny * uy + nz * uz < 0) ny = -ny, nz = -nz;
  DWQB_Line_Geometry ray, face_in = g;
  const double py = node->y + r * ny, pz = node->z + r * nz;
  Set_Line_Geometry(py, pz, py + std::cos(rot), pz + std::sin(rot), 0, 0, 0, 0.001, &ray);
  face_in.h_mean -= r;
  double xf = xi, xr = -1.0;
  if (!Solve_Outline_Intersection(&xf, &xr, Eta_Of(face), 0.0, &face_in, &ray, 1e-10)) {
    std::printf(end == 0 ? "_Line_Outline (Ausrundung): Schnittpunkt nicht gefunden: Knoten %d, Linie %d\n"
                         : "_Line_Outline (Ausrundung): Schnittpunkt nicht gefunden: Linie %d, Knoten %d\n",
                end == 0 ? node->number : l->number, end == 0 ? l->number : node->number);
    Fill_Corner(l, end, face, xi, nullptr, 0, 0);
    return;
  }
  double cy, cz, ay, az;
  Outline_Point_At(&face_in, xf, Eta_Of(face), &cy, &cz);
  Outline_Point_At(&g, xf, Eta_Of(face), &ay, &az);
  const double by = cy - r * ny, bz = cz - r * nz;  // foot on the end line
  const double d = std::hypot(by - ay, bz - az);
  const double q = r * r - d * d / 4.0;
  const double rise = q > 0 ? r - std::sqrt(q) : r;
  DWQB_Line_Geometry arc[2];
  double best = -1.0;
  int pick = 0;
  for (int k = 0; k < 2; ++k) {
    Set_Line_Geometry(ay, az, by, bz, k == 0 ? rise : -rise, 0, 0, 0.001, &arc[k]);
    double my, mz;
    Line_Point_At(&arc[k], 0.0, &my, &mz);
    const double miss = std::fabs(std::hypot(my - cy, mz - cz) - r);
    if (best < 0 || miss < best) best = miss, pick = k;
  }
  Fill_Corner(l, end, face, xf, &arc[pick], -1.0, 1.0);
}

// Unit direction in which a line leaves the node.
void Outgoing_Direction(const DWQB_Line* l, int end, double* uy, double* uz) {
  double ty, tz;
  Outline_Tangent_At(&l->outline, end == 0 ? -1.0 : 1.0, 0.0, &ty, &tz);
  if (end == 1) ty = -ty, tz = -tz;
  const double n = std::hypot(ty, tz);
  *uy = n > 0 ? ty / n : 1.0;
  *uz = n > 0 ? tz / n : 0.0;
}

// Corner of L's face fL at its end eL with M's face fM at its end eM.
void Line_Outline(const DWQB_Node* node, DWQB_Line* L, int eL, int fL, DWQB_Line* M, int eM,
                  int fM) {
  const double eta_l = Eta_Of(fL), eta_m = Eta_Of(fM);
  const bool l_arrives = (eL == 1 && fL == 0) || (eL == 0 && fL == 1);
  DWQB_Line* A = l_arrives ? L : M;
  DWQB_Line* B = l_arrives ? M : L;
  // Tangents of the faces in the direction the outline runs through the corner.
  double t[2][2];
  for (int k = 0; k < 2; ++k) {
    const DWQB_Line* l = k == 0 ? L : M;
    const int e = k == 0 ? eL : eM, f = k == 0 ? fL : fM;
    Outline_Tangent_At(&l->outline, e == 0 ? -1.0 : 1.0, Eta_Of(f), &t[k][0], &t[k][1]);
    const double s = (l->outline.length > 0 ? 1.0 / l->outline.length : 0.0) * (f == 1 ? -1 : 1);
    t[k][0] *= s, t[k][1] *= s;
  }
  const double* arr = l_arrives ? t[0] : t[1];
  const double* lev = l_arrives ? t[1] : t[0];
  const double cross = arr[0] * lev[1] - arr[1] * lev[0];
  if (std::fabs(cross) > 0.01) {
    double xl = eL == 0 ? -1.0 : 1.0, xm = eM == 0 ? -1.0 : 1.0;
    if (Solve_Outline_Intersection(&xl, &xm, eta_l, eta_m, &L->outline, &M->outline, 1e-10)) {
      const double ra = Fillet_Radius(A, A == L ? eL : eM, A == L ? fL : fM);
      const double rb = Fillet_Radius(B, B == L ? eL : eM, B == L ? fL : fM);
      double r = ra;
      if (std::fabs(ra - rb) > 1e-6) {
        std::printf("_Line_Outline(%d->%d): rad_l = %.3f != rad_r = %.3f\n", A->number,
                    B->number, ra, rb);
        r = (ra + rb) / 2.0;
      }
      if (r <= 1e-6) {
        Fill_Corner(L, eL, fL, xl, nullptr, 0, 0);
        Fill_Corner(M, eM, fM, xm, nullptr, 0, 0);
        return;
      }
      // The fillet's centre lies r from both faces: beyond them in a
      // re-entrant corner (right turn), inside the walls at a convex one.
      const double s = cross < 0 ? r : -r;
      DWQB_Line_Geometry ol = L->outline, om = M->outline;
      ol.h_mean += s;
      om.h_mean += s;
      double cl = xl, cm = xm;
      if (Solve_Outline_Intersection(&cl, &cm, eta_l, eta_m, &ol, &om, 1e-10)) {
        double cy, cz, ay, az, by, bz;
        Outline_Point_At(&ol, cl, eta_l, &cy, &cz);
        Outline_Point_At(&L->outline, cl, eta_l, &ay, &az);
        Outline_Point_At(&M->outline, cm, eta_m, &by, &bz);
        const double d = std::hypot(by - ay, bz - az);
        const double q = r * r - d * d / 4.0;
        const double rise = q > 0 ? r - std::sqrt(q) : r;
        DWQB_Line_Geometry arc[2];
        double best = -1.0;
        int pick = 0;
        for (int k = 0; k < 2; ++k) {
          Set_Line_Geometry(ay, az, by, bz, k == 0 ? rise : -rise, 0, 0, 0.001, &arc[k]);
          double my, mz;
          Line_Point_At(&arc[k], 0.0, &my, &mz);
          const double miss = std::fabs(std::hypot(my - cy, mz - cz) - r);
          if (best < 0 || miss < best) best = miss, pick = k;
        }
        Fill_Corner(L, eL, fL, cl, &arc[pick], -1.0, 0.0);
        Fill_Corner(M, eM, fM, cm, &arc[pick], 1.0, 0.0);
        return;
      }
      std::printf("_Line_Outline (Ausrundung): Schnittpunkt nicht gefunden: Knoten %d, Linien %d und %d\n",
                  node->number, A->number, B->number);
    } else {
      std::printf("_Line_Outline: Schnittpunkt nicht gefunden: Knoten %d, Linien %d und %d\n",
                  node->number, A->number, B->number);
    }
  }
  // Nearly parallel faces or a failed corner: both faces cut on the bisector
  // of the two walls (across the walls when they continue each other).
  double ul[2], um[2];
  Outgoing_Direction(L, eL, &ul[0], &ul[1]);
  Outgoing_Direction(M, eM, &um[0], &um[1]);
  double by = ul[0] + um[0], bz = ul[1] + um[1];
  if (std::hypot(by, bz) <= 1e-6) by = -ul[1], bz = ul[0];
  const double rot = std::atan2(bz, by);
  for (int k = 0; k < 2; ++k) {
    DWQB_Line* l = k == 0 ? L : M;
    const int e = k == 0 ? eL : eM, f = k == 0 ? fL : fM;
    double xi = e == 0 ? -1.0 : 1.0;
    if (!_Calc_Line_Node_Rot_Outline(node, l, rot, Eta_Of(f), &xi)) xi = e == 0 ? -1.0 : 1.0;
    Fill_Corner(l, e, f, xi, nullptr, 0, 0);
  }
}

// The line whose face meets l's face at one end, in angular order at that
// node (weld-seam lines skipped): false when there is none; em < 0 when the
// line found does not touch the node.
bool Face_Neighbour(const DWQB_Line* l, int end, int face, DWQB_Line** m_out, int* em, int* fm) {
  const DWQB_Node* node = end == 0 ? l->start : l->end;
  // The right face at the end and the left face at the start look to the
  // next line (counter-clockwise), the other two to the previous one.
  const bool next = (face == 0) == (end == 1);
  const int wing = end == 0 ? (next ? kWingStartNext : kWingStartPrev) : (next ? kWingEndNext : kWingEndPrev);
  DWQB_Line* m = l->wings[wing];
  for (int guard = 0; m && m != l && m->type == 1 && guard < kDwqbMaxArray; ++guard) {
    const int e = End_At(m, node);
    if (e < 0) break;
    m = m->wings[e == 0 ? (next ? kWingStartNext : kWingStartPrev) : (next ? kWingEndNext : kWingEndPrev)];
  }
  if (!m || m == l || m->type == 1) return false;
  *m_out = m;
  *em = End_At(m, node);
  *fm = next ? (*em == 0 ? 0 : 1) : (*em == 0 ? 1 : 0);
  return true;
}

// The corner point of a line's face at one end (the corner piece's end away
// from the node).
void Corner_Point(const DWQB_Line* l, int end, int face, double* y, double* z) {
  const Corner_Slots sl = Slots_Of(end, face);
  const DWQB_Outline_Segment& s = l->segments[sl.corner];
  *y = sl.toward_node ? s.y1 : s.y2;
  *z = sl.toward_node ? s.z1 : s.z2;
}

// Seen from the node, the corner of the face on the right of the way into
// the wall and then the other one must turn left (or lie straight across).
// Where they turn right, both faces met their neighbours behind the node (a
// thick wall meeting thin ones that run back) and the outline would cover
// the empty wedges beside them. The wall then ends square (or on its end
// cut) at the node and the neighbours' faces end on that end line, so that
// the outlines still tile the junction.
void Check_Corner_Sides(DWQB_Line* l, int end) {
  if (!Is_Set(l, end, 0) || !Is_Set(l, end, 1)) return;
  const DWQB_Node* node = end == 0 ? l->start : l->end;
  // At the start the right face lies right of the way into the wall, at the
  // end left of it.
  const int first = end == 0 ? 0 : 1;
  double ay, az, by, bz;
  Corner_Point(l, end, first, &ay, &az);
  Corner_Point(l, end, 1 - first, &by, &bz);
  const double dy = ay - node->y, dz = az - node->z;
  if (dy * (bz - node->z) - dz * (by - node->y) >= -1e-7) return;
  const DWQB_Line_Geometry& g = l->outline;
  const double cut = l->shape[end == 0 ? 0 : 1];
  const bool has_cut = std::fabs(cut) > 1e-6;
  const double tangent = end == 0 ? g.direction + g.half_angle : g.direction - g.half_angle;
  const double rot = has_cut ? tangent + cut : tangent + std::numbers::pi / 2;
  for (int face = 0; face < 2; ++face) {
    double xi = end == 0 ? -1.0 : 1.0;
    if (has_cut && !_Calc_Line_Node_Rot_Outline(node, l, rot, Eta_Of(face), &xi)) xi = end == 0 ? -1.0 : 1.0;
    Fill_Corner(l, end, face, xi, nullptr, 0, 0);
    DWQB_Line* m;
    int em, fm;
    if (!Face_Neighbour(l, end, face, &m, &em, &fm) || em < 0) continue;
    double xm = em == 0 ? -1.0 : 1.0;
    if (_Calc_Line_Node_Rot_Outline(node, m, rot, Eta_Of(fm), &xm)) Fill_Corner(m, em, fm, xm, nullptr, 0, 0);
  }
}

}  // namespace

int Solve_Outline_Intersection(double* xa, double* xb, double eta_a, double eta_b,
                               const DWQB_Line_Geometry* a, const DWQB_Line_Geometry* b,
                               double residual_limit) {
  Intersection_Problem problem{a, b, eta_a, eta_b, residual_limit};
  Intersection_Problem* saved = g_problem;
  g_problem = &problem;
  double x[2] = {*xa, *xb}, f[2], jac[4], wa[15];
  int info = 0;
  Solve_Nonlinear_System(Intersection_Fcn, 2, x, f, jac, 2, 0.001 * std::sqrt(residual_limit),
                         50, &info, wa, 15, nullptr);
  g_problem = saved;
  if (info != 1 && info != -1) return 0;
  *xa = x[0], *xb = x[1];
  return 1;
}

int _Calc_Line_Node_Rot_Outline(const DWQB_Node* node, const DWQB_Line* line, double rot,
                                double eta, double* xi) {
  DWQB_Line_Geometry ray;
  Set_Line_Geometry(node->y, node->z, node->y + std::cos(rot), node->z + std::sin(rot), 0, 0, 0,
                    0.001, &ray);
  double xr = -1.0, xl = *xi;
  if (!Solve_Outline_Intersection(&xr, &xl, 0.0, eta, &ray, &line->outline, 1e-10)) {
    std::printf("_Calc_Line_Node_Rot_Outline: Schnittpunkt nicht gefunden: Knoten %d, Rot = %.3f, Linie %d\n",
                node->number, rot, line->number);
    return 0;
  }
  *xi = xl;
  return 1;
}

void _Set_Line_Outlines() {
  for (DWQB_Line* l = Dwqb_Ctx().line_head; l; l = l->next) {
    for (DWQB_Outline_Segment& s : l->segments) s.flags = kSegNotSet;
  }
  // Corners in the order: right face at the end, right at the start, left at
  // the end, left at the start.
  static const int kCorners[4][2] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}};
  for (DWQB_Line* l = Dwqb_Ctx().line_head; l; l = l->next) {
    if (l->type == 1 || !l->start || !l->end || l->start == l->end) continue;
    for (const auto& cr : kCorners) {
      const int end = cr[0], face = cr[1];
      if (Is_Set(l, end, face)) continue;
      const DWQB_Node* node = end == 0 ? l->start : l->end;
      DWQB_Line* m;
      int em, fm;
      if (!Face_Neighbour(l, end, face, &m, &em, &fm)) {
        Node_Outline(node, l, end, face);
        continue;
      }
      if (em < 0) {
        std::printf("Fehler in _Set_Line_Outlines: line %d\n", l->number);
        continue;
      }
      Line_Outline(node, l, end, face, m, em, fm);
    }
  }
  for (DWQB_Line* l = Dwqb_Ctx().line_head; l; l = l->next) {
    if (l->type == 1 || !l->start || !l->end || l->start == l->end) continue;
    for (int end = 0; end < 2; ++end) Check_Corner_Sides(l, end);
  }
  for (DWQB_Line* l = Dwqb_Ctx().line_head; l; l = l->next) {
    if (l->type == 1) continue;
    DWQB_Outline_Segment* s = l->segments;
    const bool arc = l->outline.half_angle != 0.0;
    for (int k = 0; k < 2; ++k) {
      const int mid = k == 0 ? 2 : 7, a = k == 0 ? 1 : 6, b = k == 0 ? 3 : 8;
      const bool ok = k == 0 ? (s[0].flags & s[1].flags & s[3].flags & s[4].flags & kSegSet)
                             : (s[5].flags & s[6].flags & s[8].flags & s[9].flags & kSegSet);
      if (s[mid].flags & kSegSet) continue;
      if (!ok) {
        std::printf("Fehler in _Set_Line_Outlines: line %d\n", l->number);
        continue;
      }
      const double xi1 = k == 0 ? l->face_xi[0][0] : l->face_xi[1][1];
      const double xi2 = k == 0 ? l->face_xi[1][0] : l->face_xi[0][1];
      Straight_Segment(s[mid], mid, s[a].y2, s[a].z2, s[b].y1, s[b].z1, &l->outline, xi1, xi2,
                       k == 0 ? -1.0 : 1.0);
      if (arc) {
        s[mid].flags |= kSegCurved;
        s[mid].subdivisions = l->outline.subdivisions;
      }
    }
    for (int i = 0; i < 10; ++i) {
      if (!(s[i].flags & kSegSet)) continue;
      s[i].flags = (s[i].flags & 0xFFFF0000u) | static_cast<uint32_t>(i);
    }
    if (l->wings[kWingStartPrev]) s[0].flags |= kSegLinked, s[9].flags |= kSegLinked;
    if (l->wings[kWingEndPrev]) s[4].flags |= kSegLinked, s[5].flags |= kSegLinked;
  }
}
