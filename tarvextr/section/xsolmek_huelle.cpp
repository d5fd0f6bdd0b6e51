/*
 * Turns the strain limits of a section into ultimate strain planes for one direction. Each
 * boundary node or bar becomes a point of position y' and permitted strain; the compression limits
 * are reduced to an upper convex chain, the tension limits to a lower one, and a diagonal joins
 * the two. A domain parameter is then translated into a slope, and the chain vertex that carries a
 * line of this slope fixes the plane. The chains live in q->huelle and are reused while the flag
 * kQsHuelle is set and the angle is unchanged. The turned node coordinates must be up to date
 * before the chains are built.
 */
#include "tarvextr/section/xsolmek_huelle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "tarvextr/section/xsolmek_internal.h"

namespace {

constexpr double kXsolmekHuelleBig = kSolmekUnbegrenzt;

// One block holds the header, both point arrays and both slope arrays. The slope arrays have one
// entry more than the points, for a sentinel at the end.
size_t Block_Size(int kap) {
  return sizeof(Huellen_Cache) + 2 * sizeof(Huellen_Punkt) * static_cast<size_t>(kap) +
         2 * sizeof(double) * static_cast<size_t>(kap + 1);
}

// The arrays are addressed by pointers into the block itself, so this must run again whenever the
// block is moved or its capacity changes.
void Layout(Huellen_Cache* h, int kap) {
  char* p = reinterpret_cast<char*>(h + 1);
  h->druck = reinterpret_cast<Huellen_Punkt*>(p);
  h->zug = h->druck + kap;
  h->s_druck = reinterpret_cast<double*>(h->zug + kap);
  h->s_zug = h->s_druck + kap + 1;
  h->kapazitaet = kap;
}

// At equal x the lower limit comes first; Convex_Hull relies on this when it picks the highest or
// lowest point at the ends of a chain.
bool Punkt_Kleiner(const Huellen_Punkt& a, const Huellen_Punkt& b) {
  return a.x < b.x || (a.x == b.x && a.grenze < b.grenze);
}

// cross(a − o, b − o); positive when b lies left of the way from o to a.
double Cross(const Huellen_Punkt& o, const Huellen_Punkt& a, const Huellen_Punkt& b) {
  return (a.x - o.x) * (b.grenze - o.grenze) - (a.grenze - o.grenze) * (b.x - o.x);
}

// Upper (oben) or lower convex chain of p[first..last] into p[0..], count.
int Kette(Huellen_Punkt* p, int first, int last, bool oben) {
  // Needs points sorted by x. It works in place because m never passes i. Collinear points are
  // dropped: of three points at −3.5 on one line only the outer two remain.
  int m = 0;
  for (int i = first; i <= last; ++i) {
    while (m >= 2) {
      const double c = Cross(p[m - 2], p[m - 1], p[i]);
      if (oben ? c >= 0.0 : c <= 0.0) {
        --m;
      } else {
        break;
      }
    }
    p[m++] = p[i];
  }
  return m;
}

// Looks for the line between the two chains that limits both sides, starting at the leftmost
// compression and the rightmost tension vertex. t moves right when the next compression point lies
// above the line, i moves left when the previous tension point lies below it. For R with bars the
// line runs from (0, −3.5) to (0.45, 5), slope 8.5/0.45.
void Diagonale(Huellen_Cache* h) {
  const Huellen_Punkt* D = h->druck;
  const Huellen_Punkt* Z = h->zug;
  if (D[h->i_druck_max].grenze > Z[h->i_zug_max].grenze) {
    std::printf("Convex_Hull: Druck > Zug !!!\n");
  }
  int t = 0, i = h->n_zug - 1;
  bool gefunden = false;
  if (!(i < h->i_zug_max || h->i_druck_max < 0)) {
    for (;;) {
      double J = 0.0;
      if (t < h->i_druck_max) {
        const double V = Cross(D[t], Z[i], D[t + 1]);
        if (h->i_zug_max < i) {
          if (V > 0.0) ++t;
          J = Cross(D[t], Z[i], Z[i - 1]);
        } else {
          if (V <= 0.0) {
            gefunden = true;
            break;
          }
          ++t;
          J = 0.0;
        }
      } else {
        if (i <= h->i_zug_max) {
          gefunden = true;
          break;
        }
        J = Cross(D[t], Z[i], Z[i - 1]);
      }
      if (J >= 0.0) {
        gefunden = true;
        break;
      }
      --i;
      if (t > h->i_druck_max || i < h->i_zug_max) break;
    }
  }
  // Without a result the indices are brought back into their ranges, so that the slope below still
  // uses existing vertices.
  if (!gefunden) {
    std::printf("Convex_Hull: Keine Diagonale gefunden !!!\n");
    i = std::max(i, h->i_zug_max);
    t = std::min(t, h->i_druck_max);
  }
  h->i_diag_druck = t;
  h->i_diag_zug = i;
  const double dx = Z[i].x - D[t].x;
  h->s_diag = dx != 0.0 ? (Z[i].grenze - D[t].grenze) / dx : 1.0;
}

}  // namespace

int Add_Knoten_to_Huelle(Huellen_Cache* h, Huellen_Arbeit* w, const Querschnittsknoten* k) {
  if (!h || !w || !k) return 0;
  if (h->n_druck >= h->kapazitaet) return 0;
  // A node is entered once per group. The search starts at the group's first point because another
  // group may set a different limit at the same node.
  for (int i = w->ab_druck; i < h->n_druck; ++i) {
    if (h->druck[i].knoten == k) return 1;
  }
  // The stored limit applies to the strain of the section plane, so the pre-strain is taken off:
  // −3.5 with a pre-strain of −10 becomes +6.5.
  const double p = w->e0 + w->ky * k->yt + w->kz * k->zt;
  h->druck[h->n_druck++] = {k->yt, w->s_c - p, k, w->gruppe};
  w->x_min = std::min(w->x_min, k->yt);
  w->x_max = std::max(w->x_max, k->yt);
  if (w->seiten == 2) h->zug[h->n_zug++] = {k->yt, w->s_t - p, k, w->gruppe};
  return 1;
}

// Does not look for duplicates and stores no node. Returns 2 when only a compression limit was
// added, 6 when a tension limit was added too, and 0 when the block is full.
int Add_Punkt_to_Huelle(Huellen_Cache* h, Huellen_Arbeit* w, double y, double z) {
  if (!h || !w || h->n_druck >= h->kapazitaet) return 0;
  const double p = w->e0 + w->ky * y + w->kz * z;
  h->druck[h->n_druck++] = {y, w->s_c - p, nullptr, w->gruppe};
  w->x_min = std::min(w->x_min, y);
  w->x_max = std::max(w->x_max, y);
  if (w->seiten != 2) return 2;
  h->zug[h->n_zug++] = {y, w->s_t - p, nullptr, w->gruppe};
  return 6;
}

int Add_Gruppe_to_Huelle(Huellen_Cache* h, Huellen_Arbeit* w) {
  if (!h || !w || !w->gruppe || w->gruppe->art != kFlaechengruppe) return 0;
  const Querschnittsgruppe* g = w->gruppe;
  for (int m = 0; m < PtrArr_Count(g->elemente); ++m) {
    auto* e = static_cast<const Querschnittskante*>(g->elemente->items[m]);
    if (!e || !e->anf || !e->end) continue;
    bool da = false;
    for (int i = w->ab_druck; i < h->n_druck && !da; ++i) da = h->druck[i].knoten == e->anf;
    if (!da) {
      const int n_druck = h->n_druck, n_zug = h->n_zug;
      if (!Add_Punkt_to_Huelle(h, w, e->anf->yt, e->anf->zt)) return 0;
      // The point was added without a node; entering it here lets the searches for later edges
      // recognise it.
      h->druck[n_druck].knoten = e->anf;
      if (h->n_zug > n_zug) h->zug[n_zug].knoten = e->anf;
    }
    if (!Add_Knoten_to_Huelle(h, w, e->end)) return 0;
  }
  return 1;
}

int Convex_Hull(Querschnitt* q) {
  if (!q) return 0;
  // Room for the references of the nodes, plus one place for the pivot point.
  int kap = 1;
  for (int i = 0; i < PtrArr_Count(q->knoten); ++i) {
    auto* k = static_cast<const Querschnittsknoten*>(q->knoten->items[i]);
    if (k) kap += std::max(0, k->kopf.referenzen);
  }
  Huellen_Cache* h = q->huelle;
  if (!h || h->kapazitaet < kap) {
    void* neu = Mem_Realloc(__FILE__, __LINE__, "null", h, Block_Size(kap));
    if (!neu) {
      // On failure the old block still exists and has to be released here; the pointer and the
      // flag go with it.
      SOLMEK_FREE(h);
      q->huelle = nullptr;
      q->flags &= ~kQsHuelle;
      return 0;
    }
    h = static_cast<Huellen_Cache*>(neu);
    q->huelle = h;
    Layout(h, kap);
  }
  h->winkel = q->bezug.alpha;
  h->n_druck = h->n_zug = 0;
  h->i_druck_max = h->i_diag_druck = h->i_diag_zug = h->i_zug_max = -1;
  h->s_start = h->s_end = 0.0;
  h->s_diag = 0.0;
  // Cleared during the build, so that a return halfway does not leave a half-filled hull marked as
  // valid.
  q->flags &= ~kQsHuelle;

  Huellen_Arbeit w{};
  w.x_min = kXsolmekHuelleBig;
  w.x_max = -kXsolmekHuelleBig;
  double pivot_max = -kXsolmekHuelleBig, druck_max = -kXsolmekHuelleBig;
  bool pivot = false;
  for (int gi = 0; gi < PtrArr_Count(q->gruppen); ++gi) {
    auto* g = static_cast<const Querschnittsgruppe*>(q->gruppen->items[gi]);
    if (!g || !g->linie) continue;
    const Spannungsdehnungslinie* l = g->linie;
    w.gruppe = g;
    w.ab_druck = h->n_druck;
    w.ab_zug = h->n_zug;
    w.e0 = w.ky = w.kz = 0.0;
    if (q->flags & kQsOptVordehnung) {
      // The direction of the pre-strain is given in the unturned system and is converted to the
      // turned axes.
      const double a = l->vordehnung.theta - h->winkel;
      w.e0 = l->vordehnung.eps;
      w.ky = l->vordehnung.kappa * std::cos(a);
      w.kz = l->vordehnung.kappa * std::sin(a);
    }
    const double eu = std::fabs(l->werte[kEpsU]);
    w.s_c = -eu;
    // A one-sided law limits compression only; any other law gives the symmetric limits −eu and
    // +eu.
    if (Is_Einseitige_Linie(l)) {
      w.seiten = 1;
      w.s_t = kXsolmekHuelleBig;
      w.pivot = l->werte[kEpsD];
      if (-eu < l->werte[kEpsD]) {
        pivot_max = std::max(pivot_max, l->werte[kEpsD]);
        pivot = true;
      }
      druck_max = std::max(druck_max, -eu);
    } else {
      w.seiten = 2;
      w.s_t = eu;
    }
    for (int m = 0; m < PtrArr_Count(g->elemente); ++m) {
      const void* e = g->elemente->items[m];
      if (!e) continue;
      int ok = 1;
      switch (g->art) {
        case kFlaechengruppe: {
          auto* k = static_cast<const Querschnittskante*>(e);
          ok = Add_Knoten_to_Huelle(h, &w, k->anf) && Add_Knoten_to_Huelle(h, &w, k->end);
          break;
        }
        case kLiniengruppe: {
          auto* k = static_cast<const Liniengruppe_Eintrag*>(e)->kante;
          ok = k && Add_Knoten_to_Huelle(h, &w, k->anf) && Add_Knoten_to_Huelle(h, &w, k->end);
          break;
        }
        case kPunktgruppe:
          ok = Add_Knoten_to_Huelle(h, &w, static_cast<const Punktgruppe_Eintrag*>(e)->knoten);
          break;
        // Groups of other kinds, such as circles, add no points.
        default:
          break;
      }
      if (!ok) return 0;
    }
  }
  if (pivot && w.x_max >= w.x_min && druck_max < 0.0 && druck_max < pivot_max) {
    if (h->n_druck >= h->kapazitaet) return 0;
    // Planes that compress the whole depth turn about this point. With −3.5 and −2, r = 3/7, so
    // over x = 0 … 0.5 it lies at 0.214 with the limit −2. The condition druck_max < 0 also
    // protects the division.
    const double r = (druck_max - pivot_max) / druck_max;
    h->druck[h->n_druck++] = {w.x_min * (1.0 - r) + w.x_max * r, pivot_max, nullptr, nullptr};
  }

  // Compression chain: from the highest point at the least x to the highest
  // point at the greatest x.
  Huellen_Punkt* D = h->druck;
  int nd = h->n_druck;
  if (nd > 0) {
    std::sort(D, D + nd, Punkt_Kleiner);
    int first = 0;
    while (first + 1 < nd && D[first + 1].x == D[0].x) ++first;
    nd = Kette(D, first, nd - 1, true);
  }
  h->n_druck = nd;
  // Tension chain: from the lowest point at the least x to the lowest point at
  // the greatest x.
  Huellen_Punkt* Z = h->zug;
  int nz = h->n_zug;
  if (nz > 0) {
    std::sort(Z, Z + nz, Punkt_Kleiner);
    int last = nz - 1;
    while (last > 0 && Z[last - 1].x == Z[nz - 1].x) --last;
    nz = Kette(Z, 0, last, false);
  }
  h->n_zug = nz;

  // sd[k] is the slope of the edge from vertex k−1 to k. The slopes fall along the upper chain,
  // and the sentinels at both ends let the search in Get_Huellen_Tangente compare without special
  // cases.
  double* sd = h->s_druck;
  sd[0] = kXsolmekHuelleBig;
  for (int k = 1; k < nd; ++k) {
    const double dx = D[k].x - D[k - 1].x;
    sd[k] = dx > 0.0 ? (D[k].grenze - D[k - 1].grenze) / dx : sd[k - 1];
  }
  if (nd > 0) sd[nd] = -kXsolmekHuelleBig;
  for (int k = 0; k < nd; ++k) {
    if (h->i_druck_max < 0 || D[k].grenze > D[h->i_druck_max].grenze) h->i_druck_max = k;
  }
  double* sz = h->s_zug;
  if (nz > 0) {
    sz[nz] = kXsolmekHuelleBig;
    // Filled from the end because an edge without width takes the slope of its right neighbour.
    // Along this lower chain the slopes rise.
    for (int k = nz - 1; k >= 1; --k) {
      const double dx = Z[k].x - Z[k - 1].x;
      sz[k] = dx > 0.0 ? (Z[k].grenze - Z[k - 1].grenze) / dx : sz[k + 1];
    }
    sz[0] = -kXsolmekHuelleBig;
  }
  for (int k = 0; k < nz; ++k) {
    // Of equally high points the last one counts here, while the compression chain takes the
    // first.
    if (h->i_zug_max < 0 || Z[k].grenze >= Z[h->i_zug_max].grenze) h->i_zug_max = k;
  }
  // Without a tension chain there is no diagonal; the planes up to 16 then
  // rest on the compression chain with the flat start slope.
  if (nd > 0 && nz > 0) {
    Diagonale(h);
  } else {
    h->s_diag = h->s_start;
    if (nd > 0) h->i_diag_druck = 0;
  }
  q->flags |= kQsHuelle;
  return 1;
}

int Convex_Hull_Safe(Querschnitt* q) { return q ? Convex_Hull(q) : 0; }

// Only the flag and the angle are checked, so whoever changes geometry or limits must clear the
// flag to get a new hull.
int Check_Convex_Hull(Querschnitt* q) {
  if (!q) return 0;
  if ((q->flags & kQsHuelle) && q->huelle && q->huelle->winkel == q->bezug.alpha) return 1;
  return Convex_Hull(q);
}

// Turns the section by c on top of its present angle, reads the plane from the hull and puts the
// reference system back. If the hull cannot be built, out stays unchanged.
int Get_Huellen_Tangente(Querschnitt* q, const Huellen_Anfrage* in, Dehnungsebene* out) {
  if (!q || !in || !out) return 0;
  const double c = in->c, d = in->d;
  const Bezugssystem saved = q->bezug;
  if (c != 0.0) q->bezug.alpha += c;
  Update_Querschnitt(q, nullptr);
  if (Check_Convex_Hull(q)) {
    const Huellen_Cache* h = q->huelle;
    const Huellen_Punkt* v = nullptr;
    double e;
    if (d <= 16.0) {
      // From d = 0 to 16 the slope grows linearly from flat to the diagonal; d = 8 gives half of
      // s_diag, and negative d counts as 0.
      e = h->s_start + std::max(d, 0.0) * 0.0625 * (h->s_diag - h->s_start);
      int lo = h->i_diag_druck, hi = h->i_druck_max;
      if (lo >= 0 && hi >= lo) {
        for (;;) {
          // A vertex carries the slopes between those of its right and left edges. The search
          // narrows the range from both ends until one fits.
          if (lo == hi || e <= h->s_druck[hi]) {
            v = &h->druck[hi];
            break;
          }
          if (e >= h->s_druck[lo + 1]) {
            v = &h->druck[lo];
            break;
          }
          ++lo;
          if (lo < hi) {
            --hi;
          } else {
            v = &h->druck[lo - 1];
            break;
          }
        }
      }
    } else {
      // From d = 16 to 33 the slope returns from the diagonal to flat, now resting on the tension
      // chain.
      e = h->s_diag + (std::min(d, 33.0) - 16.0) * (1.0 / 17.0) * (h->s_end - h->s_diag);
      int lo = h->i_diag_zug, hi = h->i_zug_max;
      if (lo >= 0 && hi >= lo) {
        for (;;) {
          if (lo == hi || e <= h->s_zug[lo + 1]) {
            v = &h->zug[lo];
            break;
          }
          if (e >= h->s_zug[hi]) {
            v = &h->zug[hi];
            break;
          }
          ++lo;
          if (lo == hi) {
            v = &h->zug[hi];
            break;
          }
          --hi;
        }
      }
    }
    // The plane passes through the vertex, and its strain at y' = 0 follows: slope 0 at (0.214,
    // −2) gives −2. Without a vertex it is 0.
    const double f = v ? v->grenze - e * v->x : 0.0;
    *out = Dehnungsebene{c, f, e, 0.0};
  }
  if (c != 0.0) Set_Querschnitt_Bezugssystem_Record(q, &saved, 0);
  return 1;
}
