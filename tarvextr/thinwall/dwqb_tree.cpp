// Outline integration of the result tree: area moments of every wall's real
// outline, its centre-line values and torsion terms, the sums up the tree and
// the section values derived from them; walks over outline segments; the
// static moments of the shear entries.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "tarvextr/thinwall/dwqb_internal.h"

using namespace dwqb_internal;

// Maps p from −1 to 1 onto the segment from its first to its second point. A curved segment with
// an owner is interpolated in the owner's xi and eta, so it follows that line's shape; without an
// owner a temporary arc is built from the end points and the rise. A null segment yields 0, 0, and
// either output pointer may be null.
void Segment_Point_At(double p, const DWQB_Outline_Segment* seg, double* y, double* z) {
  double yy = 0, zz = 0;
  if (seg) {
    const double f = (p + 1.0) / 2.0;
    if (!(seg->flags & kSegCurved)) {
      yy = seg->y1 + (seg->y2 - seg->y1) * f;
      zz = seg->z1 + (seg->z2 - seg->z1) * f;
    } else if (seg->owner) {
      Outline_Point_At(seg->owner, seg->xi1 + (seg->xi2 - seg->xi1) * f,
                       seg->eta1 + (seg->eta2 - seg->eta1) * f, &yy, &zz);
    } else {
      DWQB_Line_Geometry g;
      Set_Line_Geometry(seg->y1, seg->z1, seg->y2, seg->z2, seg->rise, 0, 0, 0.001, &g);
      Line_Point_At(&g, p, &yy, &zz);
    }
  }
  if (y) *y = yy;
  if (z) *z = zz;
}

// Passes the segment to fn as n consecutive chords, with the parameter at both ends of each. A
// negative n takes the segment's own subdivisions, and at least one chord is made. A zero from fn
// stops the walk and is returned; otherwise the result is that of the last call.
int For_Each_Segment_Chord(const DWQB_Outline_Segment* seg, int n, DWQB_Chord_Fn fn,
                           void* context) {
  if (n < 0) n = seg->subdivisions;
  n = std::max(1, n);
  double py, pz, pp = -1.0;
  Segment_Point_At(-1.0, seg, &py, &pz);
  int r = 1;
  for (int i = 1; i <= n; ++i) {
    // With n = 4 the stations are −0.5, 0, 0.5 and 1. The last is set to exactly 1 so that
    // rounding cannot leave a gap at the end point.
    const double p = i == n ? 1.0 : -1.0 + 2.0 * i / n;
    double y, z;
    Segment_Point_At(p, seg, &y, &z);
    r = fn(py, pz, y, z, pp, p, context);
    if (!r) return 0;
    py = y, pz = z, pp = p;
  }
  return r;
}

// A null argument gives 0, the same result as a walk stopped by fn.
int For_Each_Segment_Chord_Safe(const DWQB_Outline_Segment* seg, int n, DWQB_Chord_Fn fn,
                                void* context) {
  if (!seg || !fn) return 0;
  return For_Each_Segment_Chord(seg, n, fn, context);
}

double Outline_Segment_Length(const DWQB_Outline_Segment* seg) {
  if (!(seg->flags & kSegCurved)) return std::hypot(seg->y2 - seg->y1, seg->z2 - seg->z1);
  double sum = 0.0;
  For_Each_Segment_Chord(seg, -1, Add_Segment_Length, &sum);
  return sum;
}

namespace {

// Outline length of a line side: on a closed cell (slot 52) or not (slot 51).
void Book_Length(DWQB_Tree_Node* node, uint32_t side_flags, const DWQB_Line* face,
                 double length) {
  // 0x10000 is the cell bit set by the face walk, so the topology must be built before lengths are
  // booked. A side without a face counts as open.
  if (face && (side_flags & 0x10000)) node->slot[kSlotLenCell] += length;
  else node->slot[kSlotLenOpen] += length;
}

// ∫t³ ds / 3 of a strip of linear thickness ta → tb over length L.
double Open_Torsion(double L, double ta, double tb) {
  const double tm = (ta + tb) / 2, dt = tb - ta;
  // Exact for a linear thickness: L = 3, ta = 1, tb = 3 gives tm = 2, dt = 2 and 1 · 2 · (4 + 1) =
  // 10.
  return L / 3.0 * tm * (tm * tm + dt * dt / 4.0);
}

void Integrate_Line_Node(DWQB_Tree_Node* node) {
  // Cleared before the checks, so a node that is turned away contributes zeros to the sums instead
  // of old values.
  for (int i = kSlotMoments; i <= kSlotLenCell; ++i) node->slot[i] = 0.0;
  DWQB_Line* l = node->line;
  if (!l || node->child_count != 1 || (node->kind != kNodeLine && node->kind != kNodeLineType1))
    return;
  DWQB_Polygon_Moments pm{};
  for (int i = 0; i < 10; ++i) {
    const DWQB_Outline_Segment& s = l->segments[i];
    if (!Segment_Is_Set(s)) continue;
    if (s.flags & kSegCurved) For_Each_Segment_Chord(&s, -1, Add_Polygon_Edge_Moments_Cb, &pm);
    else Add_Polygon_Edge_Moments(&pm, s.y1, s.z1, s.y2, s.z2);
    // Nodes of kind kNodeLineType1 add to the moments but book no outline length.
    if (node->kind != kNodeLine) continue;
    const double len = Outline_Segment_Length(&s);
    const bool start_link = l->wings[kWingStartPrev] != nullptr;
    const bool end_link = l->wings[kWingEndPrev] != nullptr;
    // Segments 1 to 3 lie on the right side and 6 to 8 on the left. The end segments 0, 9 and 4, 5
    // count only at a free end, since at a linked end they are inside the joint. At a free end the
    // face walk turns round onto the other side, so both sides have the same face and either one's
    // flags will do.
    if (i >= 1 && i <= 3) Book_Length(node, l->right_flags, l->right_face, len);
    else if (i >= 6 && i <= 8) Book_Length(node, l->left_flags, l->left_face, len);
    else if ((i == 0 || i == 9) && !start_link) Book_Length(node, l->right_flags, l->right_face, len);
    else if ((i == 4 || i == 5) && !end_link) Book_Length(node, l->left_flags, l->left_face, len);
  }
  for (int i = 0; i < 10; ++i) node->slot[kSlotMoments + i] = pm.m[i];
  for (int i = 0; i < 4; ++i) node->slot[kSlotBox + i] = pm.box[i];
  node->slot[kSlotTMin] = std::min(l->t_start, l->t_end);
  node->slot[kSlotTMax] = std::max(l->t_start, l->t_end);
  double A, Sy, Sz, Iyy, Izz, Iyz;
  Line_Partial_Values(l, 1.0, &A, &Sy, &Sz, &Iyy, &Izz, &Iyz);
  double* c = &node->slot[kSlotCentre];
  // The slots hold Iyy, Iyz, Izz, while Line_Partial_Values delivers Iyy, Izz, Iyz; keep the swap
  // when editing.
  c[0] = A, c[1] = Sy, c[2] = Sz, c[3] = Iyy, c[4] = Iyz, c[5] = Izz;
  // Third moments of the centre line in the order y³, y²z, yz², z³, each weighted with the local
  // thickness.
  for (int k = 0; k < 4; ++k) {
    node->slot[kSlotCentre3 + k] = Integrate_Line(l, 1.0, [&](double xi) {
      double y, z;
      Line_Point_At(&l->outline, xi, &y, &z);
      const double p[4] = {y * y * y, y * y * z, y * z * z, z * z * z};
      return Line_Thickness_At(l, xi) * p[k];
    });
  }
  node->slot[kSlotItOpen] = Open_Torsion(l->length, l->t_start, l->t_end);
  // Fillet corrections of the open torsion term (kept beside it, not used for It).
  double corr = 0.0;
  const bool link[2] = {l->wings[kWingStartPrev] != nullptr, l->wings[kWingEndPrev] != nullptr};
  // Each pair is a segment index and the line end it belongs to, 0 for start and 1 for end. A
  // fillet counts only where that end is linked and the segment is set and curved.
  static const int kFillets[4][2] = {{1, 0}, {8, 0}, {3, 1}, {6, 1}};
  for (const auto& f : kFillets) {
    const DWQB_Outline_Segment& s = l->segments[f[0]];
    if (!link[f[1]] || !Segment_Is_Set(s) || !(s.flags & kSegCurved)) continue;
    const int end = f[1];
    const int face = (f[0] == 1 || f[0] == 3) ? 0 : 1;
    const double p = l->face_xi[end][face];
    // Length of centre line between the node and the fillet's tangent point: at the start, p =
    // −0.8 on a line of length 10 gives 0.2 · 10 / 2 = 1.
    const double covered = std::fabs(end == 0 ? p + 1 : p - 1) * l->length / 2;
    const double arc = Outline_Segment_Length(&s);
    double ny, nz, fy, fz, cy, cz, oy, oz;
    Line_Point_At(&l->outline, end == 0 ? -1.0 : 1.0, &ny, &nz);
    // Segments 3 and 8 run towards the node and 1 and 6 away from it, so the near point is the
    // second point of the former and the first of the latter.
    const bool toward = f[0] == 3 || f[0] == 8;
    // Near point (at the node side) and far point (the face's tangent point).
    const double near_y = toward ? s.y2 : s.y1, near_z = toward ? s.z2 : s.z1;
    fy = toward ? s.y1 : s.y2, fz = toward ? s.z1 : s.z2;
    const DWQB_Outline_Segment& o = l->segments[f[0] == 1 ? 8 : f[0] == 8 ? 1 : f[0] == 3 ? 6 : 3];
    const bool otoward = !toward;
    oy = otoward ? o.y2 : o.y1, oz = otoward ? o.z2 : o.z1;
    double ta = 2 * std::hypot(near_y - ny, near_z - nz);
    // Where the opposite fillet exists, the thickness at the node is limited to the distance
    // between the two near points.
    if (Segment_Is_Set(o)) ta = std::min(ta, std::hypot(near_y - oy, near_z - oz));
    Line_Point_At(&l->outline, p, &cy, &cz);
    const double tb = 2 * std::hypot(fy - cy, fz - cz);
    const double tm = (ta + tb) / 2, d = tb - ta;
    // Half the open torsion term of a strip whose length is the mean of arc and covered length,
    // because one fillet thickens only one side of the wall.
    corr += (arc + covered) / 12.0 * tm * (tm * tm + d * d / 4);
    if (f[0] == 6) {
      const double te = l->t_end, tm2 = (te + tb) / 2, d2 = te - tb;
      corr -= covered / 6.0 * tm2 * (tm2 * tm2 + d2 * d2 / 4);
    }
  }
  node->slot[kSlotItFillet] = node->slot[kSlotItOpen] + corr;
}

}  // namespace

// Linear between the ends: t_start at xi = −1, the mean at 0 and t_end at 1.
double Line_Thickness_At(const DWQB_Line* line, double xi) {
  return ((1 - xi) * line->t_start + (1 + xi) * line->t_end) / 2.0;
}

DWQB_Tree_Node* DWQB_Result_Root() { return Dwqb_Ctx().root; }

// The order matters: the lines are integrated first, then summed up the tree, and the section
// values are taken from the root's sums. The current-value pointers are moved to the tree results
// only once these are computed. A missing order list is no error and also returns 1.
int Integrate_DWQB_Outlines() {
  Context& c = Dwqb_Ctx();
  if (!c.order) return 1;
  for (int i = 0; i < c.order->child_count; ++i) Integrate_Line_Node(c.order->children[i]);
  if (c.root) {
    Sum_Group_Values(c.root);
    Calc_Tree_Section_Values(c.root, &c.root->slot[kSlotMoments], &c.sv_tree);
    c.cur_sv = &c.sv_tree;
    Calc_Values_From_Integrals(&c.root->slot[kSlotMoments], &c.int_tree);
    c.cur_int = &c.int_tree;
  }
  return 1;
}

// Descends through section nodes only and takes extents from kNodeLine nodes, so kNodeLineType1
// walls do not affect the extreme values.
void For_Each_Tree_Segment(DWQB_Tree_Node* node, DWQB_Extent_Frame* frame) {
  if (!node) return;
  for (int i = 0; i < node->child_count; ++i) {
    DWQB_Tree_Node* ch = node->children[i];
    if (ch->kind == kNodeSection) {
      For_Each_Tree_Segment(ch, frame);
      continue;
    }
    if (ch->kind != kNodeLine || ch->child_count != 1 || !ch->line) continue;
    for (const DWQB_Outline_Segment& s : ch->line->segments) {
      if (!Segment_Is_Set(s)) continue;
      // Curved segments get twice their usual chords, at least two, because an extreme may lie
      // between the end points.
      if (s.flags & kSegCurved) For_Each_Segment_Chord(&s, 2 * std::max(1, s.subdivisions),
                                                       Add_Segment_Extent, frame);
      else Add_Segment_Extent(s.y1, s.z1, s.y2, s.z2, -1, 1, frame);
    }
  }
}

int Calc_Tree_Section_Values(DWQB_Tree_Node* node, const double* block,
                             Section_Values_Extended* out) {
  if (!out) return 0;
  Calc_Values_From_Integrals_Extended(block, out);
  // Without a node the integral values are still filled in, but no extents or section moduli are
  // derived.
  if (!node) return 0;
  double* v = out->v;
  DWQB_Extent_Frame f{};
  f.y0 = v[kSvYs], f.z0 = v[kSvZs];
  const double det = v[kSvIy] * v[kSvIz] - v[kSvIyz] * v[kSvIyz];
  // d1 is the inverse of the matrix with Iy and Iz on the diagonal and Iyz beside it. Iy = 4, Iz =
  // 2, Iyz = 2 gives det = 4 and rows 0.5, −0.5 and −0.5, 1. A singular matrix leaves d1 at zero.
  if (det != 0.0) {
    f.d1[0][0] = v[kSvIz] / det, f.d1[0][1] = -v[kSvIyz] / det;
    f.d1[1][0] = -v[kSvIyz] / det, f.d1[1][1] = v[kSvIy] / det;
  }
  f.d2[0][0] = f.d2[1][1] = 1.0;
  if (std::fabs(v[kSvPhi]) > 1e-6) {
    f.rotate = 1;
    f.cos = std::cos(-v[kSvPhi]);
    f.sin = std::sin(-v[kSvPhi]);
  }
  For_Each_Tree_Segment(node, &f);
  // Minimum and maximum alternate from slot 26 to slot 33.
  for (int i = 0; i < 4; ++i) {
    v[26 + 2 * i] = f.min[i];
    v[27 + 2 * i] = f.max[i];
  }
  // Only the two pairs measured with d1 are inverted; a zero extent stays zero.
  for (int i = 26; i <= 29; ++i) {
    if (v[i] != 0.0) v[i] = 1.0 / v[i];
  }
  // The sign of the extreme carries over: I1 = 100 with a minimum of −5 gives −20. A zero extreme
  // leaves the modulus as it was.
  if (v[kSvZetaMin] != 0.0) v[kSvW1Neg] = v[kSvI1] / v[kSvZetaMin];
  if (v[kSvZetaMax] != 0.0) v[kSvW1Pos] = v[kSvI1] / v[kSvZetaMax];
  if (v[kSvEtaMin] != 0.0) v[kSvW2Neg] = v[kSvI2] / v[kSvEtaMin];
  if (v[kSvEtaMax] != 0.0) v[kSvW2Pos] = v[kSvI2] / v[kSvEtaMax];
  return 0;
}

// Fills the line's static moments about the part's principal axes and passes the running sum on to
// the next node. The centre-line slots and the part's section values must already be computed, and
// entries must come in flow order, because a node's sum has to be complete before a line leaving
// it reads it.
int Calc_Entry_Static_Moments(DWQB_Shear_Entry* e, DWQB_Tree_Node* part) {
  DWQB_Line* l = e->line;
  DWQB_Tree_Node* r = l->result;
  for (int i = kSlotStations; i < kTreeSlots; ++i) r->slot[i] = 0.0;
  const Section_Values_Record& sv = part->sv;
  const double co = std::cos(sv.phi), si = std::sin(sv.phi);
  const double A = r->slot[kSlotCentre];
  // Shifts the first moments from the global origin to the part's centroid.
  const double Sy = r->slot[kSlotCentre + 1] - sv.ys * A;
  const double Sz = r->slot[kSlotCentre + 2] - sv.zs * A;
  r->slot[kSlotSwept] = Line_Swept_Area(&l->outline, 1.0);
  l->w_start = 0.0;
  l->w_end = r->slot[kSlotSwept];
  const double m_eta = co * Sy + si * Sz, m_zeta = co * Sz - si * Sy;
  static const double kXi[4] = {-0.6, -0.2, 0.2, 0.6};
  for (int k = 0; k < 4; ++k) {
    double a, py, pz;
    Line_Partial_Values(l, kXi[k], &a, &py, &pz, nullptr, nullptr, nullptr);
    // f is the fraction of the line swept, 0.2 to 0.8 at the four stations. Subtracting f times
    // the whole moment leaves the deviation from a straight course between the end values, which
    // is zero at both ends.
    const double f = (kXi[k] + 1) / 2;
    py = py - sv.ys * a - f * Sy;
    pz = pz - sv.zs * a - f * Sz;
    r->slot[kSlotEtaDev + k] = co * py + si * pz;
    r->slot[kSlotZetaDev + k] = co * pz - si * py;
  }
  const bool cut = (e->flags & kEntryCut) != 0;
  if (!(e->flags & kEntryBackward)) {
    // A cut entry starts from zero instead of the node's sum, but still adds its own moment to the
    // node at the far end.
    const double a_eta = cut ? 0.0 : l->start->s_y, a_zeta = cut ? 0.0 : l->start->s_z;
    r->slot[kSlotEtaStart] = a_eta, r->slot[kSlotEtaEnd] = a_eta + m_eta;
    r->slot[kSlotZetaStart] = a_zeta, r->slot[kSlotZetaEnd] = a_zeta + m_zeta;
    l->end->s_y += a_eta + m_eta;
    l->end->s_z += a_zeta + m_zeta;
  } else {
    const double a_eta = cut ? 0.0 : l->end->s_y, a_zeta = cut ? 0.0 : l->end->s_z;
    // The flow runs from end to start here, so the values are negated to refer to the line's own
    // direction. With 2 at the node and a line moment of 3, forward gives 2 and 5, backward −5 and
    // −2; end minus start is 3 in both cases.
    r->slot[kSlotEtaStart] = -(a_eta + m_eta), r->slot[kSlotEtaEnd] = -a_eta;
    r->slot[kSlotZetaStart] = -(a_zeta + m_zeta), r->slot[kSlotZetaEnd] = -a_zeta;
    l->start->s_y += a_eta + m_eta;
    l->start->s_z += a_zeta + m_zeta;
  }
  l->start->flag |= 0x1000;
  l->end->flag |= 0x1000;
  return 1;
}
