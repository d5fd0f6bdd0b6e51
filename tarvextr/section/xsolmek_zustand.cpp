/*
 * Computes the state of a selected cross-section for one of five modes: from a given strain plane,
 * from given forces, at the limit load, with scaled reinforcement, or as the resultants of tension
 * and compression. A section has to be selected first; the selection is kept in one file-wide
 * state that the calculations read. Calc_Querschnitt_Zustand converts the forces to the origin and
 * passes them to the mode's function, which finds a strain plane and fills the result through
 * shared helpers. A failure clears the whole result. The polygon builder at the end works without
 * a selection.
 */
#include "tarvextr/section/xsolmek_zustand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/vukstate.h"
#include "tarvextr/section/xsolmek_bereich.h"
#include "tarvextr/section/xsolmek_integral.h"
#include "tarvextr/section/xsolmek_iter.h"
#include "tarvextr/section/xsolmek_internal.h"

namespace {

constexpr double kXsolmekZustandPi = std::numbers::pi;
constexpr double kGrad = 180.0 / std::numbers::pi;
constexpr double kXsolmekZustandBig = kSolmekUnbegrenzt;

// The section is borrowed: resetting clears the pointer and deletes nothing, so the caller must
// keep the section alive while it is selected.
struct Zustand_State {
  Querschnitt* q = nullptr;
  bool gewaehlt = false;
  int ref_modus = 1;
  // Also sets ref_modus back to 1, which Reset_Querschnitt_Berechnung does not do.
  void Reset() { *this = Zustand_State{}; }
};
Zustand_State g_zs;
// The constant exists for the side effect of its initializer, which registers the reset at program
// start.
const int kXsolmekZustandRegistered = Register_State_Reset([] { g_zs.Reset(); });

constexpr Iterationsparameter kFein{1e-6, 100};

// The 32 points of a circle group: the polygon of the same area.
template <typename Fn>
void Kreis_Punkte(const Querschnittsgruppe* g, Fn&& fn) {
  // A 32-sided polygon with corner radius r has the area 16 r² sin a, the circle 16 a R², which
  // gives r = R·sqrt(a / sin a). With a = 0.19635 the corners lie at 1.0032 R, slightly outside
  // the circle. The centre must have been checked by the caller.
  const double a = 2.0 * kXsolmekZustandPi / 32.0;
  const double r = g->radius * std::sqrt(a / std::sin(a));
  for (int k = 0; k < 32; ++k) {
    fn(g->mitte->y + r * std::cos(k * a), g->mitte->z + r * std::sin(k * a));
  }
}

// Walks the report points: fn(group, y, z, outline). false for a group
// without members, a missing member or an unknown kind.
template <typename Fn>
bool Punkte(const Querschnitt* q, Fn&& fn) {
  // The order of groups and members fixes the order of the points, and Fill_Punktwerte stores its
  // values by it. An area with 4 edges and a group of 2 bars give 6 points. fn may already have
  // run for earlier points when false is returned, so callers must look at the result.
  for (int i = 0; i < PtrArr_Count(q->gruppen); ++i) {
    auto* g = static_cast<const Querschnittsgruppe*>(q->gruppen->items[i]);
    if (!g) return false;
    if (g->art == kKreisgruppe) {
      if (!g->mitte) return false;
      Kreis_Punkte(g, [&](double y, double z) { fn(g, y, z, true); });
      continue;
    }
    if (g->art < 0 || g->art > 3 || PtrArr_Count(g->elemente) == 0) return false;
    for (int m = 0; m < g->elemente->count; ++m) {
      const void* e = g->elemente->items[m];
      if (!e) return false;
      if (g->art == kPunktgruppe) {
        const Querschnittsknoten* k = static_cast<const Punktgruppe_Eintrag*>(e)->knoten;
        if (!k) return false;
        fn(g, k->y, k->z, false);
      } else if (g->art == kFlaechengruppe) {
        // The start node is enough here: around a closed outline every corner is the start of one
        // edge. A line edge below reports both ends, so a node shared by two line edges comes
        // twice.
        const Querschnittsknoten* k = static_cast<const Querschnittskante*>(e)->anf;
        if (!k) return false;
        fn(g, k->y, k->z, true);
      } else {
        const Querschnittskante* k = static_cast<const Liniengruppe_Eintrag*>(e)->kante;
        if (!k || !k->anf || !k->end) return false;
        fn(g, k->anf->y, k->anf->z, false);
        fn(g, k->end->y, k->end->z, false);
      }
    }
  }
  return true;
}

// Strain and stress at every report point, as Calc_Dehnung_Punkt and
// Calc_Linie_Spannung give them: the plane's direction and each group's law
// taken once for all its points.
bool Fill_Punktwerte(const Querschnitt* q, const Dehnungsebene& p, Querschnitt_Zustand* z) {
  int n = 0;
  bool voll = false;
  const double c = std::cos(p.theta), s_theta = std::sin(p.theta);
  const Querschnittsgruppe* gruppe = nullptr;
  Spannungsdehnungslinie linie;
  bool mit_linie = false;
  const bool ok = Punkte(q, [&](const Querschnittsgruppe* g, double y, double zz, bool) {
    // The walk cannot be stopped from inside the callback, so points beyond the array are skipped
    // and the flag makes the whole call fail.
    if (n >= kZustandPunkte) {
      voll = true;
      return;
    }
    // The points of one group come in succession, so comparing with the last group is enough to
    // notice a new law.
    if (g != gruppe) {
      gruppe = g;
      mit_linie = solmek_internal::Linie_Fuer_Spannungen(g->linie, &linie);
    }
    // With eps = -1, kappa = 2 and theta = 0, a point at y = 0.5 has the strain -1 + 2 · 0.5 = 0.
    // A group whose law cannot be prepared gets stress 0.
    const double e = p.eps + p.kappa * (y * c + zz * s_theta);
    const double s = mit_linie ? solmek_internal::Spannung_Der_Linie(linie, e) : 0.0;
    z->dehnungen[n] = e;
    z->spannungen[n] = s;
    ++n;
  });
  return ok && !voll;
}

// The centroid of the concrete alone. The values start at zero, so a calculation that leaves them
// untouched yields the origin.
void Schwerpunkt(Querschnitt* q, double* yc, double* zc) {
  Querschnittswerte w{};
  Calc_Querschnittswerte(q, kQwBeton, 1, &w);
  *yc = w.ys;
  *zc = w.zs;
}

// Items of the plane: θ, ε, extreme strains.
bool Ebene_Eintragen(Querschnitt* q, const Dehnungsebene& p, Querschnitt_Zustand* z) {
  z->winkel = p.theta * kGrad;
  z->eps = p.eps;
  Dehnungsbereich b{};
  if (!Calc_Querschnitt_Dehnungsbereich(q, &p, &b)) return false;
  // The four strains are stored from the steel minimum over the two concrete values to the steel
  // maximum, with the steel on the outside.
  z->extreme[0] = b.stahl_min;
  z->extreme[1] = b.beton_min;
  z->extreme[2] = b.beton_max;
  z->extreme[3] = b.stahl_max;
  return true;
}

bool Nulllinie_Eintragen(const Querschnitt* q, const Dehnungsebene& p, Querschnitt_Zustand* z) {
  Nulllinie n{};
  if (!Calc_Nulllinie(q, &p, &n)) return false;
  z->nulllinie = n.winkel * kGrad;
  z->fusspunkt[0] = n.y;
  z->fusspunkt[1] = n.z;
  return true;
}

// Moves the moments from the origin to the centroid, which must already be in z, and then divides
// by teiler. With N = -100, My = 30 and zc = 0.2 the moment is 30 + 20 = 50, and 25 for a divisor
// of 2. A divisor of 0 gives zero forces instead of a division by zero.
void Kraefte_Eintragen(const Schnittgroessen& s, double teiler, Querschnitt_Zustand* z) {
  const double f = teiler != 0.0 ? 1.0 / teiler : 0.0;
  const double yc = z->schwerpunkt[0], zc = z->schwerpunkt[1];
  z->kraefte[0] = s.N * f;
  z->kraefte[1] = (s.My - s.N * zc) * f;
  z->kraefte[2] = (s.Mz + s.N * yc) * f;
}

// E holds the angle in degrees, two edge strains and a switch. Exactly 1.0 chooses kRandBetonOben;
// every other value takes the second variant.
bool Randebene(Querschnitt* q, const double* E, Dehnungsebene* p) {
  const double in[3] = {E[0] * kXsolmekZustandPi / 180.0, E[1], E[2]};
  return Calc_Dehnungsebene_Randdehnungen(q, in, E[3] == 1.0 ? kRandBetonOben : 0x20, p) != 0;
}

bool Calc_Zustand_Dehnungsebene(Querschnitt* q, const double* E, Querschnitt_Zustand* z) {
  Dehnungsebene p{};
  if (!Randebene(q, E, &p)) return false;
  Schnittgroessen s{};
  // The caller does not fill in the centroid for this mode, and Kraefte_Eintragen needs it.
  Schwerpunkt(q, &z->schwerpunkt[0], &z->schwerpunkt[1]);
  if (!Calc_Querschnitt_Schnittgroessen(q, &p, 1.0, &s)) return false;
  Kraefte_Eintragen(s, 1.0, z);
  return Ebene_Eintragen(q, p, z) && Nulllinie_Eintragen(q, p, z) && Fill_Punktwerte(q, p, z);
}

bool Calc_Zustand_Schnittgroessen(Querschnitt* q, const Schnittgroessen& F, Querschnitt_Zustand* z) {
  Gleichgewichtsergebnis r{};
  if (!Calc_Dehnungszustand_Iterativ(q, &F, 1.0, &kFein, &r, 0)) return false;
  Dehnungsebene p = r.ebene;
  Ausnutzung a{};
  if (!Calc_Querschnitt_Ausnutzung(q, &p, &a)) return false;
  // A plane slightly past the limit is replaced by the limit plane if the section carries
  // practically the whole load. A utilisation of 1.1 with a lambda of 0.998 passes, while 1.2 or
  // more fails at once. The negated comparison also refuses a lambda that is not a number.
  if (a.wert > 1.0) {
    if (a.wert >= 1.2) return false;
    Grenzlastergebnis g{};
    if (!Calc_Sicherheit(q, &F, 1.0, &kFein, &g, 0) || !(g.lambda > 0.995)) return false;
    p = g.ebene;
  }
  if (!Ebene_Eintragen(q, p, z)) return false;
  Schnittgroessen s{};
  // The forces are taken from the final plane, which may be the limit plane, so they can differ
  // slightly from the given F.
  if (!Calc_Querschnitt_Schnittgroessen(q, &p, 1.0, &s)) return false;
  Kraefte_Eintragen(s, 1.0, z);
  return Nulllinie_Eintragen(q, p, z) && Fill_Punktwerte(q, p, z);
}

bool Calc_Zustand_Sicherheit(Querschnitt* q, const Schnittgroessen& F, Querschnitt_Zustand* z) {
  Grenzlastergebnis g{};
  if (!Calc_Sicherheit(q, &F, 1.0, &kFein, &g, 0)) return false;
  // The forces at the limit are divided by the safety, which brings them back to the level of the
  // given load: -500 at a lambda of 2 is entered as -250.
  Kraefte_Eintragen(g.R, g.lambda, z);
  z->sicherheit = g.lambda;
  return Ebene_Eintragen(q, g.ebene, z) && Nulllinie_Eintragen(q, g.ebene, z) &&
         Fill_Punktwerte(q, g.ebene, z);
}

// The forces are computed with the steel scaled by x and then divided by the safety. The neutral
// axis is not entered, so those fields stay zero in this mode.
bool Bewehrung_Eintragen(Querschnitt* q, const Grenzlastergebnis& g, double x,
                         Querschnitt_Zustand* z) {
  z->sicherheit = g.lambda;
  z->faktor = x;
  Schnittgroessen s{};
  if (!Calc_Querschnitt_Schnittgroessen(q, &g.ebene, x, &s)) return false;
  Kraefte_Eintragen(s, g.lambda, z);
  return Ebene_Eintragen(q, g.ebene, z) && Fill_Punktwerte(q, g.ebene, z);
}

// The quick path: the minimum reinforcement already has a surplus.
int Bewehrung_Schnell(Querschnitt* q, const Schnittgroessen& F, double A_c, double A_s,
                      const double* E, Querschnitt_Zustand* z) {
  // E[4] is the minimum reinforcement in percent of the concrete area. With A_c = 0.25, A_s =
  // 0.001 and E[4] = 0.8 the factor is 250 · 0.008 = 2, twice the steel present.
  const double x_min = A_s > 0.0 ? A_c / A_s * 0.01 * E[4] : 0.0;
  // A return of 0 means the quick path does not apply or did not succeed; Calc_Zustand_Bewehrung
  // then goes on to the full search.
  if (!(x_min >= 0.0001 && A_s > 0.0 && A_c >= 0.0001)) return 0;
  Grenzlastergebnis g0{};
  if (!Calc_Sicherheit(q, &F, x_min, &kFein, &g0, 0)) return 0;
  double gamma = E[3];
  // Without a given safety the required one follows from the largest steel strain in the limit
  // plane just found.
  if (gamma < 0.0001) {
    Dehnungsbereich b{};
    Calc_Querschnitt_Dehnungsbereich(q, &g0.ebene, &b);
    gamma = Sicherheitsbeiwert_DIN1045(b.stahl_max);
  }
  if (!(g0.lambda / gamma > 1.0)) return 0;
  // The factor is reduced in proportion to the surplus: 2 · 1.75 / 2.5 = 1.4. The safety does not
  // depend linearly on the steel, so the limit load is computed again for the new factor.
  const double x = x_min * gamma / g0.lambda;
  Grenzlastergebnis g{};
  if (!Calc_Sicherheit(q, &F, x, &kFein, &g, 0)) return 0;
  return Bewehrung_Eintragen(q, g, x, z) ? 1 : 0;
}

bool Calc_Zustand_Bewehrung(Querschnitt* q, const Schnittgroessen& F, const double* E,
                            Querschnitt_Zustand* z) {
  Querschnittswerte c{}, s{};
  Calc_Querschnittswerte(q, kQwBeton, 1, &c);
  Calc_Querschnittswerte(q, kQwStahlBemessen, 1, &s);
  // The quick path can fail after entering some values, so the input and centroid already in z are
  // kept and put back before the full search.
  const Querschnitt_Zustand vorher = *z;
  if (Bewehrung_Schnell(q, F, c.A, s.A, E, z)) return true;
  *z = vorher;
  // The values are matched by position. The first is the same minimum factor as in the quick path,
  // and a required safety below 0.0001 is passed as exactly 0.
  const Bewehrungsgrenzen gr{s.A > 0.0 ? c.A / s.A * 0.01 * E[4] : 0.0, 100.0 * c.A * E[5], 0.0,
                             E[3] < 0.0001 ? 0.0 : E[3]};
  Bewehrungsergebnis r{};
  // A call that returns success can still carry the error bit in its outcome, so both are tested.
  if (!Calc_Bewehrungsfaktor(q, &F, &gr, &kFein, &r) || (r.outcome & kBewehrungFehler)) {
    return false;
  }
  return Bewehrung_Eintragen(q, r.grenz, r.factor, z);
}

// The most compressed point (y1, z1) over the outline points and the most
// stretched (y2, z2) over the bars and line ends, by the plane's own strain;
// the origin stands in for the side that has none. false when a group
// cannot give its points or no point lies on either side of zero.
bool Find_Extrempunkte(const Querschnitt* q, const Dehnungsebene& p, double* y1, double* z1,
                       double* y2, double* z2) {
  // The start values double as a sign that a side has no points: without bars or lines e_max stays
  // hugely negative and takes the branch for a section without tension.
  double e_min = kXsolmekZustandBig, e_max = -kXsolmekZustandBig;
  *y1 = *z1 = *y2 = *z2 = 0.0;
  const bool ok = Punkte(q, [&](const Querschnittsgruppe*, double y, double zz, bool umriss) {
    double e = 0.0;
    Calc_Dehnung_Punkt(q, &p, y, zz, &e);
    // The strict comparison keeps the first of several points with equal strain.
    if (umriss && e < e_min) e_min = e, *y1 = y, *z1 = zz;
    if (!umriss && e > e_max) e_max = e, *y2 = y, *z2 = zz;
  });
  if (!ok) return false;
  if (e_min < 0.0 && e_max > 0.0) return true;
  if (e_max < 0.0) {
    *y2 = *z2 = 0.0;
    return true;
  }
  if (e_min > 0.0) {
    *y1 = *z1 = 0.0;
    return true;
  }
  // What remains is e_min ≤ 0 ≤ e_max with at least one of them exactly zero.
  return false;
}

// This mode uses the result fields for other quantities: kraefte holds the tensile force and its
// point, sicherheit, wert4 and winkel the compressive force and its point, and nulllinie their
// distance. Code that reads the result has to know the mode.
bool Calc_Zustand_Hebelarm(Querschnitt* q, const double* E, Querschnitt_Zustand* z) {
  Dehnungsebene p{};
  if (!Randebene(q, E, &p)) return false;
  Teilresultierende t{};
  Calc_Querschnitt_Teilresultierende(q, &p, 1.0, &t);
  z->kraefte[0] = t.Nz;
  z->kraefte[1] = t.yz;
  z->kraefte[2] = t.zz;
  z->sicherheit = t.Nd;
  z->wert4 = t.yd;
  z->winkel = t.zd;
  // Without either force there is no lever arm; this counts as success, with the remaining fields
  // zero.
  if (t.Nz == 0.0 && t.Nd == 0.0) return true;
  // Points at (0, 0.4) and (0.3, 0) are 0.5 apart. If one of the forces is missing the distance is
  // entered as 0.
  z->nulllinie = t.Nz != 0.0 && t.Nd != 0.0 ? std::hypot(t.yz - t.yd, t.zz - t.zd) : 0.0;
  Nulllinie n{};
  Calc_Nulllinie(q, &p, &n);
  double y1, z1, y2, z2;
  if (!Find_Extrempunkte(q, p, &y1, &z1, &y2, &z2)) return false;
  const double s = std::sin(n.winkel), c = std::cos(n.winkel);
  // Both distances start at the most compressed point and are measured along (sin, -cos) of the
  // axis angle, first to the neutral axis and then to the most stretched point. At angle 0 with z1
  // = 0.5, n.z = 0.1 and z2 = 0 they are 0.4 and 0.5.
  z->fusspunkt[0] = (n.y - y1) * s - (n.z - z1) * c;
  z->fusspunkt[1] = (y2 - y1) * s - (z2 - z1) * c;
  return true;
}

}  // namespace

// The three strings are not used. A null section returns 0, but an earlier selection has then
// already been dropped if reset was set; otherwise it stays.
int Select_Querschnitt_Berechnung(const char*, const char*, const char*, Querschnitt* q,
                                  int ref_modus, int reset) {
  if (g_zs.gewaehlt && reset) Reset_Querschnitt_Berechnung();
  if (!q) return 0;
  g_zs.q = q;
  g_zs.gewaehlt = true;
  g_zs.ref_modus = ref_modus == 1 ? 1 : 0;
  return 1;
}

Querschnitt* Get_Querschnitt_Berechnung() { return g_zs.gewaehlt ? g_zs.q : nullptr; }

// Returns whether there was a selection. ref_modus keeps its value until the next selection sets
// it.
int Reset_Querschnitt_Berechnung() {
  const int war = g_zs.gewaehlt ? 1 : 0;
  g_zs.q = nullptr;
  g_zs.gewaehlt = false;
  return war;
}

int Calc_Querschnitt_Zustand(int mode, const Querschnitt_Zustand_Eingabe E, Querschnitt_Zustand* z) {
  if (!z) return 0;
  *z = Querschnitt_Zustand{};
  Querschnitt* q = g_zs.gewaehlt ? g_zs.q : nullptr;
  if (!q || !E) return 0;
  Reset_Querschnitt_Status(q, kQsStatusBits);
  double yc = 0.0, zc = 0.0;
  Schwerpunkt(q, &yc, &zc);
  double N = E[0], My = E[1], Mz = E[2];
  // Unless ref_modus is 1 the given moments refer to the origin and are first moved to the
  // centroid, the form in which they are reported.
  if (g_zs.ref_modus != 1) {
    My -= N * zc;
    Mz += N * yc;
  }
  // Moves the moments back to the origin for the calculation. With N = -100, My = 30 and zc = 0.2,
  // ref_modus 0 reports 50 and computes with 30; ref_modus 1 reports 30 and computes with 10.
  Schnittgroessen F{N, My + N * zc, Mz - N * yc, 0.0};
  // In modes 1 and 5 the first entries of E are an angle and strains, so they are not recorded as
  // forces.
  if (mode >= 2 && mode <= 4) {
    z->eingabe[0] = N, z->eingabe[1] = My, z->eingabe[2] = Mz;
    z->schwerpunkt[0] = yc, z->schwerpunkt[1] = zc;
  }
  bool ok = false;
  switch (mode) {
    case 1:
      ok = Calc_Zustand_Dehnungsebene(q, E, z);
      break;
    case 2:
      ok = Calc_Zustand_Schnittgroessen(q, F, z);
      break;
    case 3:
      ok = Calc_Zustand_Sicherheit(q, F, z);
      break;
    case 4:
      ok = Calc_Zustand_Bewehrung(q, F, E, z);
      break;
    case 5:
      ok = Calc_Zustand_Hebelarm(q, E, z);
      break;
    default:
      break;
  }
  // A mode can fail halfway through its entries, and clearing keeps partial values from the
  // caller.
  if (!ok) {
    *z = Querschnitt_Zustand{};
    return 0;
  }
  return 1;
}

// Runs the quick path alone, with areas supplied by the caller instead of computed from the
// section. A 0 can therefore also mean that the minimum reinforcement has no surplus.
int Calc_Zustand_Bewehrung_Einfach(double A_c, double A_s, const Querschnitt_Zustand_Eingabe E,
                                   Querschnitt_Zustand* z) {
  if (!z) return 0;
  *z = Querschnitt_Zustand{};
  Querschnitt* q = g_zs.gewaehlt ? g_zs.q : nullptr;
  if (!q || !E) return 0;
  double yc = 0.0, zc = 0.0;
  Schwerpunkt(q, &yc, &zc);
  z->schwerpunkt[0] = yc, z->schwerpunkt[1] = zc;
  double N = E[0], My = E[1], Mz = E[2];
  if (g_zs.ref_modus != 1) My -= N * zc, Mz += N * yc;
  z->eingabe[0] = N, z->eingabe[1] = My, z->eingabe[2] = Mz;
  const Schnittgroessen F{N, My + N * zc, Mz - N * yc, 0.0};
  if (!Bewehrung_Schnell(q, F, A_c, A_s, E, z)) {
    *z = Querschnitt_Zustand{};
    return 0;
  }
  return 1;
}

Querschnitt* Build_Polygonquerschnitt_Bewehrt(int nummer, int n, const double* y, const double* z,
                                              int m, const double* stab_y, const double* stab_z,
                                              const double* stab_a,
                                              const Spannungsdehnungslinie* beton,
                                              const Spannungsdehnungslinie* stahl) {
  if (n > 2 && (!y || !z || !beton)) return nullptr;
  if (m > 0 && (!stab_y || !stab_z || !stab_a || !stahl)) return nullptr;
  Querschnitt* q = New_Querschnitt(nummer, 0);
  if (!q) return nullptr;
  // Deletes the section with what it has taken over. An element that could not be inserted is not
  // part of it yet and is deleted separately before this is called.
  auto fail = [&]() {
    Delete_Querschnitt(q);
    return nullptr;
  };
  // Both laws are copied, so the caller keeps its own. They are added even if the section has no
  // polygon or no bars, with a predefined law standing in for a null one.
  Spannungsdehnungslinie* lb =
      Copy_Spannungsdehnungslinie(beton ? beton : Find_Spannungsdehnungslinie("B25"));
  if (!lb || !Add_Spannungsdehnungslinie(q, lb)) {
    Delete_Spannungsdehnungslinie(lb);
    return fail();
  }
  Spannungsdehnungslinie* ls =
      Copy_Spannungsdehnungslinie(stahl ? stahl : Find_Spannungsdehnungslinie("BSt 500 SA"));
  if (!ls || !Add_Spannungsdehnungslinie(q, ls)) {
    Delete_Spannungsdehnungslinie(ls);
    return fail();
  }
  if (n > 2) {
    Querschnittsgruppe* g = New_Flaechengruppe(1, lb);
    // The group goes into the section while still empty, so if adding an edge fails later,
    // deleting the section is enough.
    if (!g || !Add_Querschnittsgruppe(q, g)) {
      Delete_Querschnittsgruppe(g);
      return fail();
    }
    Querschnittsknoten* erster = New_Querschnittsknoten(1, y[0], z[0]);
    if (!erster || !Add_Querschnittsknoten(q, erster)) {
      Delete_Querschnittsknoten(erster);
      return fail();
    }
    Querschnittsknoten* vorher = erster;
    // The extra pass at i = n closes the polygon by going back to the first node without reading
    // y[n] or z[n]. Four corners give the edges 1-2, 2-3, 3-4 and 4-1.
    for (int i = 1; i <= n; ++i) {
      Querschnittsknoten* k = erster;
      if (i < n) {
        k = New_Querschnittsknoten(i + 1, y[i], z[i]);
        if (!k || !Add_Querschnittsknoten(q, k)) {
          Delete_Querschnittsknoten(k);
          return fail();
        }
      }
      Querschnittskante* e = New_Querschnittskante(i, vorher, k, 0.0);
      if (!e || !Add_Querschnittskante(q, e)) {
        Delete_Querschnittskante(e);
        return fail();
      }
      if (!Add_Kante_to_Flaechengruppe(g, e)) return fail();
      vorher = k;
    }
  }
  // Each bar gets its own node and point group. Group numbers start at 2 because 1 is the area's,
  // while node numbers start again at 1 and can repeat those of corners; the links are made by
  // pointer, so this does not confuse them.
  for (int k = 0; k < m; ++k) {
    Querschnittsknoten* s = New_Querschnittsknoten(k + 1, stab_y[k], stab_z[k]);
    if (!s || !Add_Querschnittsknoten(q, s)) {
      Delete_Querschnittsknoten(s);
      return fail();
    }
    Querschnittsgruppe* g = New_Punktgruppe(k + 2, ls);
    if (!g || !Add_Querschnittsgruppe(q, g)) {
      Delete_Querschnittsgruppe(g);
      return fail();
    }
    if (!Add_Punkt_to_Punktgruppe(g, s, stab_a[k])) return fail();
  }
  return q;
}
