// Warping ordinates: the simple path's propagation over the line model with
// the closed-cell corrections, and on the winged-edge path the per-line
// ordinates made continuous along the shear entries, their integrals, the
// normalisation and the shear centre of the section.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "tarvextr/thinwall/dwqb_internal.h"

using namespace dwqb_internal;

double Line_Warping_At(const DWQB_Line* line, double xi) {
  if (!line || !line->result) return 0.0;
  const DWQB_Line_Geometry& g = line->outline;
  const double psi = line->result->psi;
  double w = line->w_start + Line_Swept_Area(&g, xi);
  if (psi == 0.0) return w;
  // Φ(ξ) = ∫ds/t from the start to ξ.
  const double s = (xi + 1) / 2;
  double phi = 0.0;
  for (int k = 0; k < 5; ++k) {
    const double x = -1.0 + s * (1.0 + kGaussX[k]);
    const double h = g.h_mean + g.h_slope * x;
    if (h != 0.0) phi += s * g.length * kGaussW[k] * 0.5 / h;
  }
  return w - psi * phi;
}

int _Calc_Part_Warping(DWQB_Tree_Node* part) {
  const int n = part->n_entries;
  DWQB_Shear_Entry* e = part->entries;
  for (int i = 0; i < n; ++i) {
    e[i].flags &= ~kEntryDone;
    for (DWQB_Node* nd : {e[i].line->start, e[i].line->end}) {
      if (nd) nd->flag &= ~0x2000, nd->work[3] = 0.0;
    }
  }
  auto visited = [](const DWQB_Node* nd) { return (nd->flag & 0x2000) != 0; };
  auto visit = [](DWQB_Node* nd, double w) { nd->flag |= 0x2000, nd->work[3] = w; };
  auto shift_to = [](DWQB_Line* l, bool at_start, double w) {
    const double d = l->w_end - l->w_start;
    if (at_start) l->w_start = w, l->w_end = w + d;
    else l->w_end = w, l->w_start = w - d;
  };
  // Seed.
  for (int i = 0; i < n; ++i) {
    DWQB_Line* l = e[i].line;
    DWQB_Node* seed = nullptr;
    bool at_start = true;
    if (e[i].flags & kEntryCut) {
      at_start = (e[i].flags & kEntryBackward) != 0;
      seed = at_start ? l->start : l->end;
    } else {
      seed = l->start ? l->start : l->end;
      at_start = l->start != nullptr;
    }
    if (!seed) continue;
    visit(seed, at_start ? l->w_start : l->w_end);
    break;
  }
  int done = 0;
  for (bool progress = true; progress;) {
    progress = false;
    for (int i = 0; i < n; ++i) {
      if (e[i].flags & kEntryDone) continue;
      DWQB_Line* l = e[i].line;
      if (!l->start || !l->end) continue;
      if (e[i].flags & kEntryCut) {
        // A cut entry takes its value from the node it was walked from and
        // passes nothing on.
        DWQB_Node* from = (e[i].flags & kEntryBackward) ? l->start : l->end;
        if (!visited(from)) continue;
        shift_to(l, from == l->start, from->work[3]);
      } else if (visited(l->start) && !visited(l->end)) {
        shift_to(l, true, l->start->work[3]);
        visit(l->end, l->w_end);
      } else if (visited(l->end) && !visited(l->start)) {
        shift_to(l, false, l->end->work[3]);
        visit(l->start, l->w_start);
      } else {
        continue;
      }
      e[i].flags |= kEntryDone;
      ++done;
      progress = true;
    }
  }
  for (int i = 0; i < n; ++i) e[i].flags &= ~kEntryDone;
  if (done != n) return std::printf("_Calc_Part_Warping: mlines(=%d) != nlines(=%d)\n", done, n);
  return n;
}

namespace {

// The seven warping integrals w of an area block c (A, ∫y, ∫z, ∫y², ∫yz,
// ∫z²) for the ordinates less a.
void Warp_Shift_Integrals(double* w, const double* c, double a) {
  w[3] += a * (a * c[0] - 2 * w[0]);
  w[0] -= a * c[0];
  w[1] -= a * c[1];
  w[2] -= a * c[2];
  w[4] -= a * c[3];
  w[5] -= a * c[4];
  w[6] -= a * c[5];
}

}  // namespace

int Shift_Line_Warping(DWQB_Tree_Node* r, const DWQB_Warping_Shift* s) {
  DWQB_Line* l = r->line;
  if (!l) return 1;
  l->w_start -= s->a, l->w_end -= s->a;
  r->pole_y = s->py, r->pole_z = s->pz;
  Warp_Shift_Integrals(r->w_int, &r->slot[kSlotCentre], s->a);
  return 1;
}

int Normalise_Part_Warping(DWQB_Tree_Node* n, DWQB_Warping_Walk* k) {
  const double* c = &n->slot[kSlotCentre];
  const double A = c[0];
  double f = A != 0.0 ? n->w_int[0] / A : 0.0;
  DWQB_Tree_Node* p = k->parent;
  double py = 0.0, pz = 0.0;
  if (p && p->slot[kSlotCentre] != 0.0) {
    py = p->slot[kSlotCentre + 1] / p->slot[kSlotCentre];
    pz = p->slot[kSlotCentre + 2] / p->slot[kSlotCentre];
  }
  if (k->mode == 1 && A != 0.0) f += (c[1] / A - py) * k->c1 + (pz - c[2] / A) * k->c2;
  k->shift = DWQB_Warping_Shift{f, py, pz};
  double before[7];
  std::copy_n(n->w_int, 7, before);
  Warp_Shift_Integrals(n->w_int, c, f);
  if (p)
    for (int i = 0; i < 7; ++i) p->w_int[i] += n->w_int[i] - before[i];
  if (k->mode != 1 && k->members > 1 && A != 0.0) {
    k->sums[0] += c[1] * c[1] / A;
    k->sums[1] += c[1] * c[2] / A;
    k->sums[2] += c[2] * c[2] / A;
  }
  return 1;
}

int Normalise_Part_Warping_Safe(DWQB_Tree_Node* n, void* k) {
  if (!n || !k) return 1;
  return Normalise_Part_Warping(n, static_cast<DWQB_Warping_Walk*>(k));
}

namespace {

void Line_Warping_Integrals(DWQB_Tree_Node* r) {
  const DWQB_Line* l = r->line;
  for (double& v : r->w_int) v = 0.0;
  if (!l) return;
  For_Each_Gauss_Point(l, 1.0, [&](double xi, double g) {
    double y, z;
    Line_Point_At(&l->outline, xi, &y, &z);
    const double w = Line_Warping_At(l, xi);
    const double f[7] = {w, w * y, w * z, w * w, w * y * y, w * y * z, w * z * z};
    const double tw = g * Line_Thickness_At(l, xi);
    for (int k = 0; k < 7; ++k) r->w_int[k] += tw * f[k];
  });
}

// Separate parts twist together about one shear centre M: a part's
// ordinates about the origin then have the mean yM·z_p − zM·y_p (its
// centroid, up to a constant of all parts), which pass 1 gives them with
// (c1, c2) = (zM, yM). M makes ∫ω·y dA and ∫ω·z dA of the ordinates about M
// vanish: with O the parts' own second moments (the section's about the
// origin less Σ A_p·y_p², Σ A_p·y_p·z_p, Σ A_p·z_p²) and W the products
// ∫ω·(y − yP), ∫ω·(z − zP) of pass 0, O·(zM, −yM) = −W, solved for M's
// offset from the centroid P: parts without own moments in a direction
// (flat plates in a row) keep P there.
void Warp_Common_Twist(const DWQB_Tree_Node* root, DWQB_Warping_Walk* k) {
  const double* s = &root->slot[kSlotCentre];
  const double A = s[0];
  k->c1 = k->c2 = 0.0;
  if (A == 0.0) return;
  const double yP = s[1] / A, zP = s[2] / A;
  const double Oyy = s[3] - k->sums[0], Oyz = s[4] - k->sums[1], Ozz = s[5] - k->sums[2];
  const double* w = root->w_int;
  const double Wy = w[1] - yP * w[0], Wz = w[2] - zP * w[0];
  const double Ry = -Wy - Oyy * zP + Oyz * yP, Rz = -Wz - Oyz * zP + Ozz * yP;
  double a = Oyy, b = Ozz, o = Oyz, inv = 0.0;
  Regularize_Tensor(&a, &b, &o, &inv);
  const double dz = inv * (b * Ry - o * Rz), minus_dy = inv * (a * Rz - o * Ry);
  k->c1 = zP + dz;
  k->c2 = yP - minus_dy;
}

}  // namespace

void Calc_Line_Warping_Integrals() {
  Context& c = Dwqb_Ctx();
  if (!c.root || !c.order) return;
  for (int i = 0; i < c.order->child_count; ++i) Line_Warping_Integrals(c.order->children[i]);
  Sum_Group_Values_Short(c.root);
  // Each part's mean ordinate goes; the centroid of the centre lines becomes
  // every line's reference point of the ordinates.
  DWQB_Warping_Walk k{};
  k.parent = c.root;
  k.members = c.root->child_count;
  DWQB_Iterator walk{};
  walk.group_before = &Normalise_Part_Warping_Safe;
  walk.line_entry = [](DWQB_Tree_Node* line, void* u) {
    return Shift_Line_Warping(line, &static_cast<DWQB_Warping_Walk*>(u)->shift);
  };
  walk.user = &k;
  Iterate_Groups(&walk);
  if (k.members > 1) {
    Warp_Common_Twist(c.root, &k);
    k.mode = 1;
    Iterate_Groups(&walk);
  }
  Sum_Group_Values_Short(c.root);
  Calc_Part_Shear_Centre(c.root, &c.sc_tree);
  c.cur_sc = &c.sc_tree;
}

void Calc_Warping() {
  Context& c = Dwqb_Ctx();
  DWQB_Values& v = DWQB().values;
  for (DWQB_Node* n = c.node_head; n; n = n->next) n->s_w = 0.0, n->flag = 0;
  for (DWQB_Line* l = c.line_head; l; l = l->next) l->mark = 0, l->torsion_acc = 0.0;
  if (!c.node_head) return;
  c.node_head->flag = 1;
  const double It = v.It;
  for (bool again = true; again;) {
    again = false;
    for (DWQB_Node* n = c.node_head; n; n = n->next) {
      if (n->flag != 1) continue;
      again = true;
      for (DWQB_Line* l = c.line_head; l; l = l->next) {
        if (l->mark || (l->start != n && l->end != n)) continue;
        const bool from_start = l->start == n;
        DWQB_Node* f = from_start ? l->end : l->start;
        double wf = n->s_w + (f->y - n->y) * (c.zP - n->z) - (f->z - n->z) * (c.yP - n->y);
        // Closed cells: the flux of each cell through this line.
        for (int j = 0; j < c.simple_n_cells; ++j) {
          const int s = Simple_Cell_Direction(j, l);
          if (!s) continue;
          const double psi = c.simple_psi[j];
          if (from_start) wf -= s * psi * l->length / l->t;
          else wf += s * psi * l->length / l->t;
          if (It != 0) l->torsion_acc += s * psi / It;
        }
        if (from_start) l->w_start = n->s_w, l->w_end = wf;
        else l->w_end = n->s_w, l->w_start = wf;
        f->s_w = wf;
        f->flag = 1;
        l->mark = 1;
      }
      n->flag = 2;
    }
  }
  double total = 0.0, mean = 0.0;
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    mean += l->area * (l->w_start + l->w_end) / 2;
    total += l->area;
  }
  mean = total != 0 ? mean / total : 0.0;
  double By = 0, Bz = 0, Iww = 0, qt_min = 0, qt_max = 0;
  bool first = true;
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    l->w_start -= mean, l->w_end -= mean;
    const double w1 = l->w_start, w2 = l->w_end;
    const double y1 = l->start->y - c.yP, y2 = l->end->y - c.yP;
    const double z1 = l->start->z - c.zP, z2 = l->end->z - c.zP;
    By += l->area * (2 * w2 * y2 + 2 * w1 * y1 + w1 * y2 + w2 * y1) / 6;
    Bz += l->area * (2 * w2 * z2 + 2 * w1 * z1 + w1 * z2 + w2 * z1) / 6;
    Iww += l->area * (w1 * w1 + w1 * w2 + w2 * w2) / 3;
    if (first) qt_min = qt_max = l->torsion_acc, first = false;
    qt_min = std::min(qt_min, l->torsion_acc);
    qt_max = std::max(qt_max, l->torsion_acc);
  }
  v.Iw_z = Bz, v.Iw_y = By;
  v.qt_min = qt_min, v.qt_max = qt_max;
  double Iw = Iww + Bz * (c.yP - v.yM) + By * (v.zM - c.zP);
  if (std::fabs(Iw) < 1e-6) Iw = 0.0;
  const double given_Iw = v.Iw;
  v.Iw = Iw;
  c.Iw_model = Iw;
  v.Iw_P = Iw + Bz * (v.yM - v.ys) + By * (v.zs - v.zM);
  // Ordinates about the shear centre, mean removed, and the Wagner term.
  mean = 0.0;
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    for (int e = 0; e < 2; ++e) {
      const DWQB_Node* n = e ? l->end : l->start;
      double& w = e ? l->w_end : l->w_start;
      w += (v.zM - c.zP) * (n->y - c.yP) - (v.yM - c.yP) * (n->z - c.zP);
    }
    mean += l->area * (l->w_start + l->w_end) / 2;
  }
  mean = total != 0 ? mean / total : 0.0;
  double wmin = 0, wmax = 0, E = 0;
  first = true;
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    l->w_start -= mean, l->w_end -= mean;
    const double w1 = l->w_start, w2 = l->w_end;
    for (double w : {w1, w2}) {
      if (first) wmin = wmax = w, first = false;
      wmin = std::min(wmin, w), wmax = std::max(wmax, w);
    }
    const double e1 = l->start->work[0], k1 = l->start->work[1];
    const double e2 = l->end->work[0], k2 = l->end->work[1];
    E += l->area * (2 * (w2 * (e2 * e2 + k2 * k2) + w1 * (e1 * e1 + k1 * k1)) +
                    ((e1 + e2) * (e1 + e2) + (k1 + k2) * (k1 + k2)) * (w1 + w2));
  }
  if ((c.options & kDwqbGivenIw) && given_Iw > 0) {
    if (std::fabs(Iw) > 0.001) {
      const double g = std::sqrt(std::fabs(given_Iw / Iw));
      wmin *= g, wmax *= g, By *= g, Bz *= g, E *= g;
      for (DWQB_Line* l = c.line_head; l; l = l->next) l->w_start *= g, l->w_end *= g;
      v.Iw_z = Bz, v.Iw_y = By;
      v.Iw_P = given_Iw + (Bz * (v.yM - v.ys) + By * (v.zs - v.zM));
      v.Iw = Iw = given_Iw;
    } else {
      E = 0;
    }
  }
  v.w_min = wmin, v.w_max = wmax;
  v.rw = std::fabs(Iw) > 0.001 ? E / (12 * Iw) : 0.0;
  v.ip2 = std::fabs(v.A) > 0.001 ? (v.I1 + v.I2) / v.A : 0.0;
}
