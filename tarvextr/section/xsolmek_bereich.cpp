/*
 * Derives strain ranges, utilisation and limit states of a cross-section from strain planes, and
 * converts planes and internal forces between reference systems. Gruppen_Dehnungen is the core: it
 * turns the section to the plane's direction, passes the strains at both ends of each group to a
 * callback, then puts the reference system back. The strain range and the utilisation are built on
 * it, and Grenzebene uses the range to place its limit planes. Because q->bezug is changed on the
 * way, these functions need a section that nobody else is using at the same time. The point
 * operations and transformations at the end work only on values passed in or on a const section.
 */
#include "tarvextr/section/xsolmek_bereich.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tarvextr/section/xsolmek_huelle.h"
#include "tarvextr/section/xsolmek_internal.h"

using solmek_internal::Knoten_Lage;
using solmek_internal::Linien_Typ;

namespace {

// Start value for minimum and maximum searches. It has to lie beyond any real coordinate or
// strain, because lo > hi is how an empty search is recognised.
constexpr double kBig = kSolmekUnbegrenzt;

void Restore(Querschnitt* q, const Bezugssystem& s) {
  Set_Querschnitt_Bezugssystem_Record(q, &s, 0);
  Update_Querschnitt(q, nullptr);
}

// Declared ahead because Gruppen_Dehnungen calls it; the body follows in the second unnamed
// namespace.
int Gruppe_Ausdehnung(const Querschnittsgruppe* g, double* min, double* max, const Knoten_Lage& lage);

// The strains of every concrete-like or steel-like group at both ends of its
// extent along the plane's direction: fn(type, e_lo, y_lo, e_hi, y_hi).
template <typename Fn>
void Gruppen_Dehnungen(Querschnitt* q, const Dehnungsebene& p, Fn&& fn) {
  // A copy by value, since the calls below overwrite q->bezug and the last Restore needs the
  // untouched state.
  const Bezugssystem saved = q->bezug;
  // Turned to the plane's direction; the nodes stay where they are.
  if (p.theta != 0.0) {
    // With the axes turned by theta the strain depends on y' alone, as eps + kappa * y', so a
    // group's extent along y' is enough to find its extreme strains.
    Set_Querschnitt_Bezugssystem(q, saved.y0, saved.z0, saved.alpha + p.theta, 0);
    solmek_internal::Update_Querschnitt_Daten(q);
  } else {
    Update_Querschnitt(q, nullptr);
  }
  // Built only after the turn, so that it gives the positions in the turned system. All groups
  // that need no extra turn share it.
  const Knoten_Lage lage(q);
  const double skala = Get_Vordehnungsskalierung();
  const int gruppen = PtrArr_Count(q->gruppen);
  for (int i = 0; i < gruppen; ++i) {
    auto* g = static_cast<const Querschnittsgruppe*>(q->gruppen->items[i]);
    if (!g || !g->linie) continue;
    const int typ = Linien_Typ(g->linie);
    if (typ != 1 && typ != 2) continue;
    // Works on a copy, so the scaling below does not change the pre-strain stored in the line.
    Dehnungsebene vor = g->linie->vordehnung;
    const bool mit_vor =
        (q->flags & kQsOptVordehnung) && (vor.eps != 0.0 || vor.kappa != 0.0);
    if (mit_vor && skala != 1.0) vor.eps *= skala, vor.kappa *= skala;
    const bool mit_feld =
        (q->auswertung.optionen & 0x2000) && Check_Gruppe_Dehnungsfeld(&g->feld);
    double eps = p.eps, kappa = p.kappa;
    const Bezugssystem gedreht = q->bezug;
    bool extra = false;
    if (mit_vor || mit_feld) {
      // The direction is 0 here because the system is already turned to p.theta; pre-strain and
      // field are added relative to these turned axes.
      Dehnungsebene summe{0.0, p.eps, p.kappa, 0.0};
      if (mit_vor) Add_Dehnungsebenen(&summe, &vor, &summe);
      if (mit_feld) {
        Gruppen_Dehnungsfeld f;
        // The field is brought into the current axes before it is added, since planes can only be
        // summed in the same reference system.
        Transform_Dehnungsebene(&g->feld, gedreht.y0, gedreht.z0, gedreht.alpha, &f);
        Dehnungsebene fp;
        Dehnungsebene_from_Feld(&f, p.psi, &fp);
        Add_Dehnungsebenen(&summe, &fp, &summe);
      }
      // Adding a pre-strain or field can tilt the gradient away from y'. The section is then
      // turned by the remaining angle for this group, so that its extent is measured along the
      // combined gradient. Without curvature the direction has no effect and the turn is saved.
      if (summe.kappa != 0.0 && std::fabs(summe.theta) > 1e-10) {
        solmek_internal::Turn_Querschnitt(q, summe.theta);
        extra = true;
      }
      eps = summe.eps;
      kappa = summe.kappa;
    }
    double lo, hi;
    if (Gruppe_Ausdehnung(g, &lo, &hi, extra ? Knoten_Lage(q) : lage)) {
      // Strain is linear along y', so the extremes lie at the ends. A negative curvature reverses
      // them: eps = -1, kappa = -2 on 0..1 gives -1 and -3, and after the swap the callback gets
      // -3 at y = 1 and -1 at y = 0.
      double e1 = eps + kappa * lo, e2 = eps + kappa * hi;
      if (e2 < e1) {
        std::swap(e1, e2);
        std::swap(lo, hi);
      }
      fn(typ, e1, lo, e2, hi);
    }
    // Must happen before the next group, because lage and gedreht describe the system without the
    // extra turn.
    if (extra) Restore(q, gedreht);
  }
  Restore(q, saved);
}

// Minimum and maximum start the wrong way round, so the first group replaces both, and a type
// without groups stays recognisable by min > max.
void Bereich_Init(Dehnungsbereich* b, double theta) {
  *b = Dehnungsbereich{theta, kBig, -kBig, kBig, -kBig, 0, 0, 0, 0};
}

// Expects e1 <= e2, which Gruppen_Dehnungen ensures by swapping. The comparisons are strict, so
// with equal strains the position of the earlier group is kept.
void Bereich_Update(Dehnungsbereich* b, int typ, double e1, double y1, double e2, double y2) {
  double* mn = typ == 1 ? &b->beton_min : &b->stahl_min;
  double* mx = typ == 1 ? &b->beton_max : &b->stahl_max;
  double* ymn = typ == 1 ? &b->y_beton_min : &b->y_stahl_min;
  double* ymx = typ == 1 ? &b->y_beton_max : &b->y_stahl_max;
  if (e1 < *mn) *mn = e1, *ymn = y1;
  if (e2 > *mx) *mx = e2, *ymx = y2;
}

// Replaces the inverted start values so that none reach a caller. A missing type takes over
// strains and positions of the other one; if both are missing, all strains become 0. A section
// with steel only from -1 to 4 thus reports -1 to 4 for concrete as well.
void Bereich_Normalisieren(Dehnungsbereich* b) {
  const bool beton = b->beton_min <= b->beton_max;
  const bool stahl = b->stahl_min <= b->stahl_max;
  if (!beton) {
    if (stahl) {
      b->beton_min = b->stahl_min, b->beton_max = b->stahl_max;
      b->y_beton_min = b->y_stahl_min, b->y_beton_max = b->y_stahl_max;
    } else {
      b->beton_min = b->beton_max = b->stahl_min = b->stahl_max = 0.0;
    }
  } else if (!stahl) {
    b->stahl_min = b->beton_min, b->stahl_max = b->beton_max;
    b->y_stahl_min = b->y_beton_min, b->y_stahl_max = b->y_beton_max;
  }
}

// The ultimate plane of (θ, p) by the strain table of the domains.
int Grenzebene(Querschnitt* q, const Grenzdehnungsebene* in, Dehnungsebene* out) {
  // With this option set the hull supplies the plane and the table below is not used.
  if (q->flags & kQsOptHuelle) {
    const Huellen_Anfrage a{in->theta, in->p};
    return Get_Huellen_Tangente(q, &a, out);
  }
  Dehnungsbereich b;
  // With eps = 0 and kappa = 1 the strain equals the coordinate y', so for groups without
  // pre-strain or field the returned range holds the positions of the edges.
  const Dehnungsebene einheit{in->theta, 0.0, 1.0, 0.0};
  Calc_Querschnitt_Dehnungsbereich(q, &einheit, &b);
  const double ya = b.beton_min, yc_hi = b.beton_max, y_top = b.stahl_max;
  Update_Querschnitt(q, nullptr);
  const double ecu = q->grenzdehnungen[0], ec2 = q->grenzdehnungen[1];
  const double esu = q->grenzdehnungen[3];
  // p runs through the limit states from 0 to 33: sa is the strain at the lower concrete edge ya,
  // sb the one at yb. Neighbouring branches agree at 5, 6 and 16, so the plane changes without
  // jumps. With ecu = -3.5, ec2 = -2 and esu = 25, p = 0 gives -2 at both points, p = 2.5 gives
  // -2.75 and -1, p = 11 gives -3.5 and 12.5, and p = 33 gives 25 at both.
  const double p = std::clamp(in->p, 0.0, 33.0);
  double sa, sb, yb;
  if (p <= 5.0) {
    sa = ec2 + 0.2 * p * (ecu - ec2), sb = 0.2 * (5.0 - p) * ec2, yb = yc_hi;
  } else if (p <= 6.0) {
    // Both strains stay fixed here; only the point of zero strain moves, from the upper concrete
    // edge to the upper steel edge.
    sa = ecu, sb = 0.0, yb = (p - 5.0) * y_top + (6.0 - p) * yc_hi;
  } else if (p <= 16.0) {
    sa = ecu, sb = 0.1 * (p - 6.0) * esu, yb = y_top;
  } else {
    sa = ecu + (p - 16.0) * (esu - ecu) * 0.058823529411764705, sb = esu, yb = y_top;
  }
  double eps = 0.0, kappa = 0.0;
  if (yb > ya) {
    // Straight line through (ya, sa) and (yb, sb). For ya = -0.2, yb = 0.3, sa = -3.5 and sb = 0
    // this gives kappa = 7 and eps = -2.1.
    kappa = (sa - sb) / (ya - yb);
    eps = (sb * ya - sa * yb) / (ya - yb);
  }
  *out = Dehnungsebene{in->theta, eps, kappa, 0.0};
  return 1;
}

// Shifts the moments to the new origin first, then turns them. My counts N * z and Mz counts -N *
// y, hence the opposite signs: N = 10 at z = 0.3 has My = 3, and with z0 = 0.1 the rest is 2.
Schnittgroessen Transform_In(const Schnittgroessen& s, const Bezugssystem& b) {
  const double my1 = s.My - b.z0 * s.N, mz1 = s.Mz + b.y0 * s.N;
  Schnittgroessen r{s.N, my1, mz1, s.T};
  if (b.alpha != 0.0) {
    const double c = std::cos(b.alpha), sn = std::sin(b.alpha);
    r.My = my1 * c + mz1 * sn;
    r.Mz = mz1 * c - my1 * sn;
  }
  return r;
}

// Reverses Transform_In step by step, so the turn is undone before the shift; y0 and z0 refer to
// the unturned axes.
Schnittgroessen Transform_Out(const Schnittgroessen& s, const Bezugssystem& b) {
  const double c = std::cos(b.alpha), sn = std::sin(b.alpha);
  const double my1 = s.My * c - s.Mz * sn, mz1 = s.Mz * c + s.My * sn;
  return {s.N, my1 + b.z0 * s.N, mz1 - b.y0 * s.N, s.T};
}

// The inversion is done here, so callers pass invert = 0 on to the record variants; otherwise it
// would be applied twice.
Bezugssystem System(double y0, double z0, double w, int invert) {
  Bezugssystem b{y0, z0, w};
  if (invert) Copy_Bezugssystem(&b, &b, 1);
  return b;
}

}  // namespace

namespace {

// The group's extent along y' with the nodes where lage finds them.
int Gruppe_Ausdehnung(const Querschnittsgruppe* g, double* min, double* max, const Knoten_Lage& lage) {
  // min and max are written only on success; every return of 0 leaves them as they were.
  if (!g || !min || !max) return 0;
  double lo = kBig, hi = -kBig;
  auto take = [&](const Querschnittsknoten* k) {
    if (!k) return;
    double y, z;
    lage.Punkt(k, &y, &z);
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  };
  switch (g->art) {
    case kKreisgruppe: {
      if (!g->mitte || g->radius < 0.0) return 0;
      double y, z;
      lage.Punkt(g->mitte, &y, &z);
      // The outline of a circle reaches a radius beyond its centre in every direction, so no turn
      // has to be considered.
      lo = y - g->radius;
      hi = y + g->radius;
      break;
    }
    case kPunktgruppe:
    case kFlaechengruppe:
    case kLiniengruppe: {
      const int n = PtrArr_Count(g->elemente);
      // The edges of a polygon follow each other: an edge's start is mostly
      // the node the edge before ended at, taken already.
      const Querschnittsknoten* vorher = nullptr;
      for (int i = 0; i < n; ++i) {
        const void* e = g->elemente->items[i];
        if (!e) continue;
        if (g->art == kPunktgruppe) {
          take(static_cast<const Punktgruppe_Eintrag*>(e)->knoten);
        } else {
          const Querschnittskante* k = g->art == kFlaechengruppe
                                           ? static_cast<const Querschnittskante*>(e)
                                           : static_cast<const Liniengruppe_Eintrag*>(e)->kante;
          if (!k) continue;
          if (k->anf != vorher) take(k->anf);
          take(k->end);
          vorher = k->end;
        }
      }
      // Still inverted means that no node was taken, for example with an empty element list.
      if (lo > hi) return 0;
      break;
    }
    default:
      return 0;
  }
  *min = lo;
  *max = hi;
  return 1;
}

}  // namespace

int Get_Gruppe_Ausdehnung(const Querschnittsgruppe* g, double* min, double* max) {
  return Gruppe_Ausdehnung(g, min, max, Knoten_Lage());
}

int Calc_Querschnitt_Dehnungsbereich(Querschnitt* q, const Dehnungsebene* p, Dehnungsbereich* out) {
  if (!q || !p || !out) return 0;
  Dehnungsbereich b;
  Bereich_Init(&b, p->theta);
  Gruppen_Dehnungen(q, *p, [&](int typ, double e1, double y1, double e2, double y2) {
    Bereich_Update(&b, typ, e1, y1, e2, y2);
  });
  Bereich_Normalisieren(&b);
  *out = b;
  return 1;
}

// Needs two passes: the largest concrete strain of the whole section must be known before any
// single concrete group can be rated. Positive ratios collect in max, negative ones in min, and
// wert takes max.
int Calc_Querschnitt_Ausnutzung(Querschnitt* q, const Dehnungsebene* p, Ausnutzung* out) {
  if (!q || !p || !out) return 0;
  Dehnungsbereich b;
  if (!Calc_Querschnitt_Dehnungsbereich(q, p, &b)) return 0;
  const double m = b.beton_max;
  const double ecu = q->grenzdehnungen[0], ec2 = q->grenzdehnungen[1];
  const double esmin = q->grenzdehnungen[2], esu = q->grenzdehnungen[3];
  Ausnutzung a{0.0, 0.0, 0.0};
  auto ratio = [&](double r) {
    if (r > 0.0) a.max = std::max(a.max, r);
    if (r < 0.0) a.min = std::min(a.min, r);
  };
  Gruppen_Dehnungen(q, *p, [&](int typ, double lo, double, double hi, double) {
    if (typ == 2) {
      if (esu > 0.0) ratio(lo / esu), ratio(hi / esu);
      if (esmin < 0.0) ratio(lo / esmin), ratio(hi / esmin);
      return;
    }
    if (ec2 < 0.0 && hi <= 0.0 && m <= 0.0) {
      // All concrete in compression: the limit line through εcu and εc2.
      const double c = m * (ecu - ec2) / ec2;
      // For c < 0, eta is a root of c * eta² - ecu * eta + lo = 0. With ecu = -3.5, ec2 = -2, m =
      // -1 and lo = -2.75, c is -0.75, D is 4 and eta is 1, matching the limit plane at p = 2.5.
      // The branch for c >= 0 also keeps c = 0, as with m = 0, out of the division.
      double eta;
      if (c >= 0.0) {
        eta = lo / ecu;
      } else {
        const double D = ecu * ecu - 4.0 * c * lo;
        if (D < 0.0) {
          eta = lo / ec2;
        } else {
          eta = (std::sqrt(D) + ecu) / (2.0 * c);
          if (lo > ec2 * eta) {
            eta = lo / ec2;
          } else if (ecu * eta > lo) {
            eta = lo / ecu;
          }
        }
      }
      a.max = std::max(a.max, eta);
      return;
    }
    if (ec2 > 0.0) ratio(lo / ec2), ratio(hi / ec2);
    if (ecu < 0.0) ratio(lo / ecu), ratio(hi / ecu);
  });
  a.wert = a.max;
  *out = a;
  return 1;
}

int Calc_Grenzdehnungsebene(Querschnitt* q, const Grenzdehnungsebene* in, Dehnungsebene* out) {
  if (!q || !in || !out) return 0;
  return Grenzebene(q, in, out);
}

int Calc_Grenzdehnungsebene_Schnittgroessen(Querschnitt* q, const Grenzdehnungsebene* in,
                                            double F, Schnittgroessen* out) {
  if (!q || !in || !out) return 0;
  Dehnungsebene p;
  if (!Grenzebene(q, in, &p)) return 0;
  return Calc_Querschnitt_Schnittgroessen(q, &p, F, out);
}

// Finds the plane that has strain in[1] at the lower and in[2] at the upper edge for direction
// in[0]. The flags choose the edges; without them these are concrete below and steel above.
int Calc_Dehnungsebene_Randdehnungen(Querschnitt* q, const double in[3], int flags,
                                     Dehnungsebene* out) {
  if (!q || !in || !out) return 0;
  *out = Dehnungsebene{in[0], 0.0, 0.0, 0.0};
  Dehnungsbereich k;
  const Dehnungsebene eins{in[0], 1.0, 0.0, 0.0};
  if (!Calc_Querschnitt_Dehnungsbereich(q, &eins, &k)) return 0;
  const double a = (flags & kRandStahlUnten) ? k.stahl_min : k.beton_min;
  const double b = (flags & kRandBetonOben) ? k.beton_max : k.stahl_max;
  Dehnungsbereich y;
  const Dehnungsebene einheit{in[0], 0.0, 1.0, 0.0};
  if (!Calc_Querschnitt_Dehnungsbereich(q, &einheit, &y)) return 0;
  const double c = (flags & kRandStahlUnten) ? y.stahl_min : y.beton_min;
  const double d = (flags & kRandBetonOben) ? y.beton_max : y.stahl_max;
  // The edge strains for the unit planes form a 2x2 system, a * eps + c * kappa = in[1] and b *
  // eps + d * kappa = in[2]. With a = b = 1, c = -0.2, d = 0.3 and targets -3.5 and 0, det is 0.5,
  // eps is -2.1 and kappa is 7. If det is 0, out keeps the direction with zero strain.
  const double det = a * d - b * c;
  if (det == 0.0) return 0;
  out->eps = (d * in[1] - c * in[2]) / det;
  out->kappa = (a * in[2] - b * in[1]) / det;
  return 1;
}

int Calc_Querschnitt_Teilresultierende(Querschnitt* q, const Dehnungsebene* p, double F,
                                       Teilresultierende* out) {
  if (!q || !p || !out) return 0;
  Update_Querschnitt(q, nullptr);
  Schnittgroessen s;
  Calc_Querschnitt_Linien_Bereich(q, 1);
  Calc_Querschnitt_Schnittgroessen(q, p, F, &s);
  out->Nz = s.N;
  // Lever arms follow from Mz = -N * y and My = N * z: N = -100 with My = -20 acts at z = 0.2.
  // Without a normal force the position is set to 0 to avoid the division.
  out->yz = s.N != 0.0 ? -s.Mz / s.N : 0.0;
  out->zz = s.N != 0.0 ? s.My / s.N : 0.0;
  Calc_Querschnitt_Linien_Bereich(q, 2);
  Calc_Querschnitt_Schnittgroessen(q, p, F, &s);
  out->Nd = s.N;
  out->yd = s.N != 0.0 ? -s.Mz / s.N : 0.0;
  out->zd = s.N != 0.0 ? s.My / s.N : 0.0;
  // The chosen range is a setting on the section, so it is put back to 0 after the two partial
  // calculations.
  Calc_Querschnitt_Linien_Bereich(q, 0);
  return 1;
}

int Calc_Grenzdehnung_Bereich(Querschnitt* q, const Grenzdehnungsebene* in, Dehnungsbereich* out) {
  if (!q || !in || !out) return 0;
  Dehnungsebene p;
  if (!Grenzebene(q, in, &p)) return 0;
  return Calc_Querschnitt_Dehnungsbereich(q, &p, out);
}

// Central differences of the limit plane over theta and p, then inverted: out[1] is the change of
// p with eps, out[2] that with kappa. out[0] and out[3] stay 0. The step h is a fraction of a full
// turn and of the p range of 33, so the default moves p by 0.0033.
int Calc_Grenzdehnung_Ableitung(Querschnitt* q, const Grenzdehnungsebene* in, double h,
                                double out[4]) {
  if (!q || !in || !out) return 0;
  if (h <= 0.0) h = 0.0001;
  out[0] = out[1] = out[2] = out[3] = 0.0;
  const double zwei_pi = 2.0 * std::numbers::pi;
  auto ebene = [&](double th, double p) {
    Grenzdehnungsebene g{th, p};
    Dehnungsebene e{};
    Grenzebene(q, &g, &e);
    return e;
  };
  const Dehnungsebene tp = ebene(in->theta + zwei_pi * h, in->p);
  const Dehnungsebene tm = ebene(in->theta - zwei_pi * h, in->p);
  const Dehnungsebene pp = ebene(in->theta, in->p + 33.0 * h);
  const Dehnungsebene pm = ebene(in->theta, in->p - 33.0 * h);
  const double dte = (tp.eps - tm.eps) / (4.0 * std::numbers::pi * h);
  const double dtk = (tp.kappa - tm.kappa) / (4.0 * std::numbers::pi * h);
  const double dpe = (pp.eps - pm.eps) / (66.0 * h);
  const double dpk = (pp.kappa - pm.kappa) / (66.0 * h);
  const double J = dtk * dpe - dte * dpk;
  if (J != 0.0) {
    out[1] = dtk / J;
    out[2] = -dte / J;
  } else {
    // The 2x2 matrix cannot be inverted here; a single derivative is still usable where theta has
    // no influence on that component.
    if (dpe != 0.0 && dte == 0.0) out[1] = 1.0 / dpe;
    if (dtk == 0.0 && dpk != 0.0) out[2] = 1.0 / dpk;
  }
  return 1;
}

// ---- Point operations ----

int Get_Querschnitt_Ausdehnung(const Querschnitt* q, Querschnitt_Ausdehnung* out, int which) {
  if (!q || !out) return 0;
  bool erster = true;
  for (int i = 0; i < PtrArr_Count(q->knoten); ++i) {
    auto* k = static_cast<const Querschnittsknoten*>(q->knoten->items[i]);
    if (!k) continue;
    // Any nonzero which selects yt and zt instead of y and z.
    const double y = which ? k->yt : k->y, z = which ? k->zt : k->z;
    if (erster) {
      *out = {y, y, z, z};
      erster = false;
    } else {
      out->y_min = std::min(out->y_min, y), out->y_max = std::max(out->y_max, y);
      out->z_min = std::min(out->z_min, z), out->z_max = std::max(out->z_max, z);
    }
  }
  return 1;
}

int Calc_Nulllinie(const Querschnitt* q, const Dehnungsebene* p, Nulllinie* out) {
  if (!q || !p || !out) return 0;
  const double th = p->theta;
  // The zero line is perpendicular to the gradient. Below -π/2 a full turn is added as well, so
  // directions from -π to π give angles from 0 up to 2π: -2 becomes about 5.85.
  out->winkel = th < -1.5707963267948966 ? th + 7.853981633974483 : th + 1.5707963267948966;
  double d;
  // The bound limits the distance to 1e10, so a tiny curvature cannot push it further out. With
  // eps = -2.1 and kappa = 7 the line lies 0.3 from the origin along theta.
  if (p->kappa != 0.0 && std::fabs(p->eps) <= 1e10 * std::fabs(p->kappa)) {
    d = -p->eps / p->kappa;
  } else {
    // No zero line: report it far away (on the positive side when ε = κ = 0).
    d = p->eps * p->kappa > 0.0 ? -1e10 : 1e10;
  }
  out->y = d * std::cos(th);
  out->z = d * std::sin(th);
  return 1;
}

// Projects the point onto the plane's direction. The section is not used, so pre-strains and
// strain fields of its groups are not included.
int Calc_Dehnung_Punkt(const Querschnitt*, const Dehnungsebene* p, double y, double z,
                       double* out) {
  if (!p || !out) return 0;
  *out = p->eps + p->kappa * (y * std::cos(p->theta) + z * std::sin(p->theta));
  return 1;
}

int Calc_Linie_Spannung(const Spannungsdehnungslinie* l, double dehnung, double* spannung) {
  Spannungsdehnungslinie kopie;
  const bool ok = solmek_internal::Linie_Fuer_Spannungen(l, &kopie);
  // If the line cannot be prepared, the stress is set to 0 and the function returns 0.
  if (spannung) *spannung = ok ? solmek_internal::Spannung_Der_Linie(kopie, dehnung) : 0.0;
  return ok ? 1 : 0;
}

int Calc_Linienabschnitt_Werte(const Spannungsdehnungslinie* l, double faktor, double dehnung,
                               double* spannung, double* tangente) {
  if (!l) return 0;
  for (int k = 0; k < l->anzahl; ++k) {
    // The first segment whose upper end reaches the strain is taken, so the segments must be in
    // ascending order. A strain exactly on a boundary belongs to the lower segment; one beyond the
    // last segment leaves both outputs unchanged.
    if (dehnung <= l->abschnitte[k].d1) {
      double t = 0.0;
      const double s = Linienabschnitt_Spannung(&l->abschnitte[k], dehnung, &t);
      if (spannung) *spannung = faktor * s;
      if (tangente) *tangente = faktor * t;
      return 1;
    }
  }
  return 1;
}

int Transform_Dehnungsebene_Polar(const Dehnungsebene* in, double y0, double z0, double winkel,
                                  Dehnungsebene* out, int invert) {
  const Bezugssystem b = System(y0, z0, winkel, invert);
  return Transform_Dehnungsebene_Polar_Record(in, &b, out, 0);
}

int Transform_Dehnungsebene_Polar_Record(const Dehnungsebene* in, const Bezugssystem* s,
                                         Dehnungsebene* out, int invert) {
  if (!in || !s || !out) return 0;
  Bezugssystem b = *s;
  if (invert) Copy_Bezugssystem(&b, &b, 1);
  // Copied first, so that in and out may be the same object. Curvature does not depend on the
  // origin; only eps changes, to the strain at the new origin: eps = -2.1, kappa = 7, theta = 0
  // and y0 = 0.3 give 0.
  const Dehnungsebene p = *in;
  *out = {p.theta - b.alpha, p.eps + p.kappa * (b.y0 * std::cos(p.theta) + b.z0 * std::sin(p.theta)),
          p.kappa, p.psi};
  return 1;
}

int Transform_Schnittgroessen(const Schnittgroessen* in, double y0, double z0, double winkel,
                              Schnittgroessen* out, int invert) {
  const Bezugssystem b = System(y0, z0, winkel, invert);
  return Transform_Schnittgroessen_Record(in, &b, out, 0);
}

int Transform_Schnittgroessen_Record(const Schnittgroessen* in, const Bezugssystem* s,
                                     Schnittgroessen* out, int invert) {
  if (!in || !s || !out) return 0;
  // The inversion works on a local copy, so the caller's record stays unchanged.
  Bezugssystem b = *s;
  if (invert) Copy_Bezugssystem(&b, &b, 1);
  *out = Transform_In(*in, b);
  return 1;
}

int Untransform_Schnittgroessen(const Schnittgroessen* in, double y0, double z0, double winkel,
                                Schnittgroessen* out, int invert) {
  const Bezugssystem b = System(y0, z0, winkel, invert);
  return Untransform_Schnittgroessen_Record(in, &b, out, 0);
}

// Called with the same system and the same invert, this undoes Transform_Schnittgroessen_Record.
int Untransform_Schnittgroessen_Record(const Schnittgroessen* in, const Bezugssystem* s,
                                       Schnittgroessen* out, int invert) {
  if (!in || !s || !out) return 0;
  Bezugssystem b = *s;
  if (invert) Copy_Bezugssystem(&b, &b, 1);
  *out = Transform_Out(*in, b);
  return 1;
}
