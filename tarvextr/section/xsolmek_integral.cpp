/*
 * Integrates the stresses of a cross-section under a plane of strain into the resultants N, My, Mz
 * and T and, on request, a 4 × 4 tangent block. The section driver moves the plane's direction
 * into the section's reference angle, so that strain depends on y' alone; each group then gets its
 * pre-strain and strain field added, is cut at the segment bounds of its law and summed up in a
 * set of moments. Results are turned back before they reach the caller. Section values and the
 * mean pre-strain run through the same kernels with unit laws. Material factors, the pre-strain
 * scale and the option bits are module-wide state that affects later calls.
 */
#include "tarvextr/section/xsolmek_integral.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <numbers>

#include "platform/vukstate.h"
#include "tarvextr/section/xsolmek_internal.h"

using solmek_internal::Knoten_Lage;
using solmek_internal::Linien_Typ;

namespace {

constexpr double kXsolmekIntegralPi = std::numbers::pi;
constexpr double kZweiPi = 2.0 * std::numbers::pi;
// Internal flag of the group integral: add the block K to the caller's record
// even when it was not integrated (the drivers' own records need not).
constexpr int kIntegralBlockAddieren = 0x100;

// Settings shared by all calls in this module. The factors take effect only while faktoren_gesetzt
// is true; Reset returns everything to the neutral defaults.
struct Integral_State {
  int optionen = 0;
  double faktoren[4] = {1.0, 1.0, 1.0, 1.0};
  bool faktoren_gesetzt = false;
  double vordehnung_skala = 1.0;
  void Reset() { *this = Integral_State{}; }
};
Integral_State g_int;
// The constant exists for its initialiser: registering at static initialisation ties g_int to the
// common state reset.
const int kXsolmekIntegralRegistered = Register_State_Reset([] { g_int.Reset(); });

// Gauss-Legendre rules on [0, 1] in full double precision: the 3-point
// abscissae 1/2 ∓ √15/10, the 5-point ones (1 ∓ √(5 ± 2√(10/7))/3)/2 with
// weights (322 ± 13√70)/1800 and 64/225.
constexpr double kG3x[3] = {0.1127016653792583, 0.5, 0.8872983346207417};
// The weights of each rule add up to 1, so a caller still has to multiply by the length of its
// interval.
constexpr double kG3w[3] = {5.0 / 18.0, 4.0 / 9.0, 5.0 / 18.0};
constexpr double kG5x[5] = {0.04691007703066802, 0.23076534494715845, 0.5, 0.7692346550528415,
                            0.9530899229693319};
constexpr double kG5w[5] = {0.11846344252809454, 0.23931433524968324, 64.0 / 225.0,
                            0.23931433524968324, 0.11846344252809454};

// Integrals of one group over the basis (1, y', z'): S = ∫σ·φ dA and the
// symmetric G = ∫Et·φ·φᵀ dA.
struct Momente {
  double s0 = 0, s1 = 0, s2 = 0;
  double g00 = 0, g01 = 0, g02 = 0, g11 = 0, g12 = 0, g22 = 0;
  // While false, Add leaves all g sums at zero, and the kernels ask the law for no tangent
  // modulus.
  bool tangente = false;

  // A strip at y with ∫dz = m0, ∫z dz = m1, ∫z² dz = m2, weighted with w.
  void Add(double sigma, double et, double w, double y, double m0, double m1, double m2) {
    // w carries the width of the strip, or the area of a bar, together with any sign. The y of a
    // strip is a single value, so only z needs the inner integrals m1 and m2.
    const double ws = w * sigma;
    s0 += ws * m0;
    s1 += ws * y * m0;
    s2 += ws * m1;
    if (tangente && et != 0.0) {
      const double we = w * et;
      g00 += we * m0;
      g01 += we * y * m0;
      g02 += we * m1;
      g11 += we * y * y * m0;
      g12 += we * y * m1;
      g22 += we * m2;
    }
  }

  // Adds f times the resultants (and the tangent block) to rec.
  void To_Record(double f, Schnittgroessen_Tangente* rec, int flags,
                 const Gruppen_Dehnungsfeld* feld) const {
    // With σ = 2 on an area of 3 at y' = 4, z' = 5 the sums are s0 = 6, s1 = 24, s2 = 30, which
    // gives N = 6, My = 30 and Mz = −24. The minus sign of Mz returns wherever ∫σ·y' is read back
    // from a record.
    rec->N += f * s0;
    rec->My += f * s2;
    rec->Mz -= f * s1;
    const double c0 = feld ? feld->c0 : 0.0, cy = feld ? feld->cy : 0.0, cz = feld ? feld->cz : 0.0;
    if (feld) rec->T += f * (c0 * s0 + cy * s1 + cz * s2);
    if (!(flags & kIntegralTangente)) return;
    const double G[3][3] = {{g00, g01, g02}, {g01, g11, g12}, {g02, g12, g22}};
    // Columns weighted 1, z', −y', e; rows 1, y', z', −e.
    double col[4][3];
    for (int a = 0; a < 3; ++a) {
      col[0][a] = G[a][0];
      col[1][a] = G[a][2];
      col[2][a] = -G[a][1];
      col[3][a] = c0 * G[a][0] + cy * G[a][1] + cz * G[a][2];
    }
    // Rows run 1, y', z' but columns 1, z', −y', so the block is not symmetric as stored: k[6] is
    // −∫Et·y'² and k[9] is ∫Et·z'². Code that scales or turns the block has to keep to this order.
    for (int j = 0; j < 4; ++j) {
      rec->k[0 * 4 + j] += f * col[j][0];
      rec->k[1 * 4 + j] += f * col[j][1];
      rec->k[2 * 4 + j] += f * col[j][2];
      rec->k[3 * 4 + j] -= f * (c0 * col[j][0] + cy * col[j][1] + cz * col[j][2]);
    }
  }
};

// The segment of a bar: first upper bound not below e; null beyond the last.
const Linienabschnitt* Abschnitt_Punkt(const Spannungsdehnungslinie* l, double e) {
  // Takes the bounds as ascending. A strain exactly on a bound belongs to the segment that ends
  // there. The result may still be an empty segment (form −1), which the caller has to test for.
  for (int k = 0; k < l->anzahl; ++k) {
    if (e <= l->abschnitte[k].d1) return &l->abschnitte[k];
  }
  return nullptr;
}

// Strains from which on the law gives no stress: not below the upper bound of
// any segment up to the last one that is not empty (−∞ when all are). A
// chord that starts there meets only empty segments in Walk_Chord.
double Ende_Spannung(const Spannungsdehnungslinie* l) {
  // For bounds −0.002, 0 and an unbounded empty segment at the end, letzter is 1 and the result is
  // 0: from strain 0 on there is no stress. Empty segments lying before the last filled one do not
  // end the search.
  int letzter = -1;
  for (int k = 0; k < l->anzahl; ++k) {
    if (l->abschnitte[k].form != -1) letzter = k;
  }
  double ende = -std::numeric_limits<double>::infinity();
  for (int k = 0; k <= letzter; ++k) {
    if (ende < l->abschnitte[k].d1) ende = l->abschnitte[k].d1;
  }
  return ende;
}

// Cuts the chord from (ya, za) to (yb, zb), ya ≤ yb, where the strain passes
// the segments' upper bounds and hands each piece to fn.
template <typename Fn>
void Walk_Chord(const Spannungsdehnungslinie* l, double eps, double kappa, double ya, double za,
                double yb, double zb, Fn&& fn) {
  // Taken as the largest strain on the chord, which needs kappa ≥ 0 along with ya ≤ yb. The first
  // segment reaching up to it takes the rest and ends the walk.
  const double e_end = eps + kappa * yb;
  double y = ya, z = za;
  for (int k = 0; k < l->anzahl; ++k) {
    const Linienabschnitt& s = l->abschnitte[k];
    // The strict comparison skips segments that end at or below the current strain, so no piece of
    // zero length arises at a bound.
    if (!(eps + kappa * y < s.d1)) continue;
    if (e_end <= s.d1) {
      fn(s, y, z, yb, zb);
      return;
    }
    // Reached only when d1 lies above the strain at y and below the one at yb, so neither kappa
    // nor yb − ya is zero. With eps = −0.003, kappa = 0.01 and d1 = −0.002 the cut is at yc = 0.1;
    // on a chord from (0, 0) to (0.5, 1) that gives zc = 0.2.
    const double yc = (s.d1 - eps) / kappa;
    // Interpolated from the ends of the whole chord, not from the previous cut, so rounding does
    // not build up from piece to piece.
    const double zc = za + (zb - za) * (yc - ya) / (yb - ya);
    fn(s, y, z, yc, zc);
    // If the strain passes the bound of the last segment, the loop ends with the rest of the chord
    // not handed on: there the law contributes nothing.
    y = yc;
    z = zc;
  }
}

// Three Gauss points across the trapezoid under the chord, the segment's
// shape chosen by the caller.
template <int kForm>
void Trapez_Gauss(Momente& m, const Linienabschnitt& s, double eps, double kappa, double y1,
                  double z1, double z2, double dy, double w) {
  // The sums in registers over the three points, not in the caller's record.
  Momente lokal = m;
  for (int i = 0; i < 3; ++i) {
    const double y = y1 + kG3x[i] * dy;
    const double h = z1 + kG3x[i] * (z2 - z1);
    double et = 0.0;
    const double sig = solmek_internal::Spannung<kForm>(&s, eps + kappa * y, lokal.tangente ? &et : nullptr);
    // Each strip reaches from z' = 0 to the chord height h, hence h, h²/2 and h³/3. Parts outside
    // the polygon cancel once all edges are summed; the minus sign makes an outline from y'
    // towards z' count as positive.
    lokal.Add(sig, et, -w * kG3w[i] * dy, y, h, h * h / 2.0, h * h * h / 3.0);
  }
  m = lokal;
}

inline void Trapez_Stueck(Momente& m, const Linienabschnitt& s, double eps, double kappa, double y1,
                   double z1, double y2, double z2, double w) {
  const double dy = y2 - y1;
  // Written as a negated comparison so that a width that is NaN is dropped as well.
  if (!(dy > 0.0) || s.form == -1) return;
  // Constant stress has no tangent modulus, so this branch leaves the g sums alone.
  if (s.form == 0) {
    // Closed form of the trapezoid under the chord.
    const double sig = s.d4 * w * -1.0;
    // For a chord from (0, 1) to (2, 3) the three factors beside sig are 4 for the area, 14/3 for
    // ∫y' dA and 13/3 for ∫z' dA.
    m.s0 += sig * dy * (z1 + z2) / 2.0;
    m.s1 += sig * dy / 6.0 * (y1 * (2.0 * z1 + z2) + y2 * (z1 + 2.0 * z2));
    m.s2 += sig * dy / 6.0 * (z1 * z1 + z1 * z2 + z2 * z2);
    return;
  }
  // The shape is chosen once per piece and not at each Gauss point. A form without a case of its
  // own falls to the default.
  switch (s.form) {
    case 1:
      return Trapez_Gauss<1>(m, s, eps, kappa, y1, z1, z2, dy, w);
    case 2:
      return Trapez_Gauss<2>(m, s, eps, kappa, y1, z1, z2, dy, w);
    case 4:
      return Trapez_Gauss<4>(m, s, eps, kappa, y1, z1, z2, dy, w);
    case 5:
      return Trapez_Gauss<5>(m, s, eps, kappa, y1, z1, z2, dy, w);
    case 6:
      return Trapez_Gauss<6>(m, s, eps, kappa, y1, z1, z2, dy, w);
    default:  // the power law
      return Trapez_Gauss<3>(m, s, eps, kappa, y1, z1, z2, dy, w);
  }
}

// The circle is run through by the angle φ with y' = yc − R·cos φ: 0 is the edge of smallest y', π
// the one of largest. The piece lies between the two chords at pa and pb.
void Kreis_Stueck(Momente& m, const Linienabschnitt& s, double eps, double kappa, double yc,
                  double zc, double R, double pa, double pb) {
  const double dp = pb - pa;
  if (!(dp > 0.0) || s.form == -1) return;
  if (s.form == 0) {
    // A full circle, 0 to π, gives π·R²; the half from 0 to π/2 gives π·R²/2, and its first moment
    // about the centre in the next lines becomes −2/3·R³.
    const double area = R * R * (dp - std::sin(dp) * std::cos(pa + pb));
    const double sa = std::sin(pa), sb = std::sin(pb);
    const double ya = yc * area + 2.0 / 3.0 * R * R * R * (sa * sa * sa - sb * sb * sb);
    m.s0 += s.d4 * area;
    m.s1 += s.d4 * ya;
    // Each chord is symmetric about zc, so the first moment in z' is just zc times the area.
    m.s2 += s.d4 * zc * area;
    return;
  }
  for (int i = 0; i < 5; ++i) {
    const double phi = pa + kG5x[i] * dp;
    const double sn = std::sin(phi);
    const double y = yc - R * std::cos(phi);
    const double m0 = 2.0 * R * sn;
    // The chord's own second moment, 2/3 of its half length cubed, plus the share from shifting it
    // to zc.
    const double m2 = zc * zc * m0 + 2.0 / 3.0 * R * R * R * sn * sn * sn;
    double et = 0.0;
    const double sig = solmek_internal::Spannung(&s, eps + kappa * y, m.tangente ? &et : nullptr);
    // Integration is over φ, so the weight needs dy' = R·sin φ dφ as well as the chord length in
    // m0.
    m.Add(sig, et, kG5w[i] * dp * R * sn, y, m0, zc * m0, m2);
  }
}

// Works per unit of thickness; the caller brings in the thickness as a factor on the resultants.
void Linie_Stueck(Momente& m, const Linienabschnitt& s, double eps, double kappa, double y1,
                  double z1, double y2, double z2) {
  if (s.form == -1) return;
  const double len = std::hypot(y2 - y1, z2 - z1);
  if (s.form == 0) {
    const double ym = (y1 + y2) / 2.0, zm = (z1 + z2) / 2.0;
    // With constant stress the middle of the piece gives the exact first moments. The second
    // moment passed along has no effect, since the modulus is 0.
    m.Add(s.d4, 0.0, len, ym, 1.0, zm, zm * zm);
    return;
  }
  for (int i = 0; i < 3; ++i) {
    const double y = y1 + kG3x[i] * (y2 - y1);
    const double z = z1 + kG3x[i] * (z2 - z1);
    double et = 0.0;
    const double sig = solmek_internal::Spannung(&s, eps + kappa * y, m.tangente ? &et : nullptr);
    m.Add(sig, et, kG3w[i] * len, y, 1.0, z, z * z);
  }
}

// The kernels and the group integral with the nodes where lage finds them
// (the drivers turn the section without moving its nodes); the kernels'
// public forms take the nodes' stored y', z'.
int Calc_Punktgruppe_Integral(const Spannungsdehnungslinie* l, const Dehnungsebene* p,
                         const PtrArr* punkte, double f, Schnittgroessen_Tangente* rec, int flags,
                         const Gruppen_Dehnungsfeld* feld, const Knoten_Lage& lage);
int Calc_Flaechengruppe_Integral(const Spannungsdehnungslinie* l, const Dehnungsebene* p,
                            const PtrArr* kanten, double f, Schnittgroessen_Tangente* rec,
                            int flags, const Gruppen_Dehnungsfeld* feld, const Knoten_Lage& lage);
int Calc_Kreisgruppe_Integral(const Spannungsdehnungslinie* l, const Dehnungsebene* p,
                         const Querschnittsknoten* mitte, double radius, double f,
                         Schnittgroessen_Tangente* rec, int flags, const Knoten_Lage& lage);
int Calc_Liniengruppe_Integral(const Spannungsdehnungslinie* l, const Dehnungsebene* p,
                          const PtrArr* linien, double f, Schnittgroessen_Tangente* rec, int flags,
                          const Knoten_Lage& lage);
int Gruppe_Schnittgroessen(Querschnitt* q, const Spannungsdehnungslinie* l,
                           const Dehnungsebene* ebene, const Querschnittsgruppe* g, double faktor,
                           Schnittgroessen_Tangente* rec, int flags, const Knoten_Lage& lage);

// The circle and line kernels take no strain field and leave T at zero; the group integral fills
// it in afterwards. An unknown kind of group returns 0, which the drivers pass on as failure.
int Run_Kernel(const Spannungsdehnungslinie* l, const Dehnungsebene* p,
               const Querschnittsgruppe* g, double f, Schnittgroessen_Tangente* rec, int flags,
               const Gruppen_Dehnungsfeld* feld, const Knoten_Lage& lage = Knoten_Lage()) {
  switch (g->art) {
    case kPunktgruppe:
      return Calc_Punktgruppe_Integral(l, p, g->elemente, f, rec, flags, feld, lage);
    case kFlaechengruppe:
      return Calc_Flaechengruppe_Integral(l, p, g->elemente, f, rec, flags, feld, lage);
    case kKreisgruppe:
      return Calc_Kreisgruppe_Integral(l, p, g->mitte, g->radius, f, rec, flags, lage);
    case kLiniengruppe:
      return Calc_Liniengruppe_Integral(l, p, g->elemente, f, rec, flags, lage);
    default:
      return 0;
  }
}

// Turns the resultants and the rows and columns 1-2 of K back by the angle
// whose cosine and sine are c and s.
void Drehe_Zurueck(Schnittgroessen_Tangente* r, double c, double s, bool tangente) {
  // Both values are read before either is written. Turned back by π/2, My' = 0 and Mz' = −24
  // become My = 24 and Mz = 0, because y' of the turned system is the old z'.
  const double my = r->My, mz = r->Mz;
  r->My = c * my - s * mz;
  r->Mz = c * mz + s * my;
  if (!tangente) return;
  double* k = r->k;
  // The row pair (y', z') and the column pair (z', −y') turn by the same formula as (My, Mz), so
  // one pattern serves for all three. T and the corner element k[15] do not depend on the angle.
  for (int j = 0; j < 4; ++j) {
    const double a = k[4 + j], b = k[8 + j];
    k[4 + j] = c * a - s * b;
    k[8 + j] = c * b + s * a;
  }
  for (int i = 0; i < 4; ++i) {
    const double a = k[4 * i + 1], b = k[4 * i + 2];
    k[4 * i + 1] = c * a - s * b;
    k[4 * i + 2] = c * b + s * a;
  }
}

// Turns back by th.
void Drehe_Zurueck(Schnittgroessen_Tangente* r, double th, bool tangente) {
  Drehe_Zurueck(r, std::cos(th), std::sin(th), tangente);
}

// Clears the resultants, and the block K when it is integrated or added:
// otherwise nobody reads it.
void Leeren(Schnittgroessen_Tangente* r, bool block) {
  r->N = r->My = r->Mz = r->T = 0.0;
  if (block) std::fill(std::begin(r->k), std::end(r->k), 0.0);
}

// The block K only when it was integrated: without it, it stays zero.
void Add_Into(Schnittgroessen_Tangente* acc, const Schnittgroessen_Tangente& r, bool tangente = true) {
  acc->N += r.N, acc->My += r.My, acc->Mz += r.Mz, acc->T += r.T;
  if (!tangente) return;
  for (int i = 0; i < 16; ++i) acc->k[i] += r.k[i];
}

// Gives κ ≥ 0 and an angle in [0, 2π), or 0 without curvature. For ky = 0 and kz = −2 that is κ =
// 2 and θ = 3π/2. psi is always 0 and has to be set by the caller if needed.
Dehnungsebene Polar(double e, double ky, double kz) {
  Dehnungsebene p{0.0, e, std::sqrt(ky * ky + kz * kz), 0.0};
  if (p.kappa > 0.0) {
    p.theta = std::atan2(kz, ky);
    if (p.theta < 0.0) p.theta += kZweiPi;
  }
  return p;
}

// Counterpart to Turn_Querschnitt: putting the record back is not enough after such a turn, the
// section has to be updated for it too.
void Restore_System(Querschnitt* q, const Bezugssystem& s) {
  Set_Querschnitt_Bezugssystem_Record(q, &s, 0);
  Update_Querschnitt(q, nullptr);
}

// Sums all groups that have a law into acc, which must not be null. The section's reference system
// is changed during the call and put back at the end, so q must not be used elsewhere meanwhile. A
// failing group sets the result to 0, but the remaining groups are still added.
int Section_Driver(Querschnitt* q, const Dehnungsebene* ebene, double F, int flags,
                   Schnittgroessen_Tangente* acc) {
  // Done before the null checks, so that a failed call leaves zero resultants behind and not old
  // ones.
  Leeren(acc, flags & kIntegralTangente);
  if (!q || !ebene) return 0;
  const Bezugssystem saved = q->bezug;
  const double th = ebene->theta;
  // The plane's direction turns the section; its nodes are not moved there
  // (and back), the kernels find them in the turned system.
  if (th != 0.0) {
    Set_Querschnitt_Bezugssystem(q, saved.y0, saved.z0, saved.alpha + th, 0);
    solmek_internal::Update_Querschnitt_Daten(q);
  } else {
    Update_Querschnitt(q, nullptr);
  }
  // Has to be created after the section was turned, since it gives the node positions in the
  // system that holds at that moment.
  const Knoten_Lage lage(q);
  int ok = 1;
  // The angle is 0 here because the reference system has already taken it over; passing it on as
  // well would apply it twice.
  const Dehnungsebene p{0.0, ebene->eps, ebene->kappa, ebene->psi};
  const int gruppen = PtrArr_Count(q->gruppen);
  for (int i = 0; i < gruppen; ++i) {
    auto* g = static_cast<const Querschnittsgruppe*>(q->gruppen->items[i]);
    if (!g || !g->linie) continue;
    const Spannungsdehnungslinie* l = g->linie;
    // F acts only on groups with a law of type 2 whose evaluation options are set; the group's own
    // factor acts on each group.
    double faktor = 1.0;
    if (Linien_Typ(l) == 2 && g->auswertung.optionen != 0) faktor = F;
    faktor *= g->auswertung.faktor;
    if (faktor != 0.0 && !Gruppe_Schnittgroessen(q, l, &p, g, faktor, acc, flags, lage)) ok = 0;
    // A second law is integrated over the same group with the weight bezugswert: with −1 its
    // stresses are deducted from those of l. A law that refers to itself is left out here.
    if (l->bezug && l->bezug != l && l->bezugswert != 0.0) {
      Schnittgroessen_Tangente r{};
      if (!Gruppe_Schnittgroessen(q, l->bezug, &p, g, faktor * l->bezugswert, &r, flags, lage)) {
        ok = 0;
      }
      Add_Into(acc, r, flags & kIntegralTangente);
    }
  }
  if (th != 0.0) {
    // On a section in its own axes the nodes were turned by th itself: the
    // same cosine and sine.
    if (lage.gerechnet && lage.winkel == th) {
      Drehe_Zurueck(acc, lage.c, lage.s, flags & kIntegralTangente);
    } else {
      Drehe_Zurueck(acc, th, flags & kIntegralTangente);
    }
    // Only the record goes back, without an update, as no node was moved for this turn.
    Set_Querschnitt_Bezugssystem_Record(q, &saved, 0);
  }
  // The factors belong to the components in the section's own axes, so they may be applied only
  // after turning back.
  if (g_int.faktoren_gesetzt) {
    const double* F4 = g_int.faktoren;
    acc->N *= F4[0], acc->My *= F4[1], acc->Mz *= F4[2], acc->T *= F4[3];
    if (flags & kIntegralTangente) {
      // Rows 1 and 2 of the block stand for y' and z', that is for Mz and My, so their factors
      // swap places against the column order N, My, Mz, T.
      const double zeile[4] = {F4[0], F4[2], F4[1], F4[3]};
      for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) acc->k[4 * i + j] *= zeile[i] * F4[j];
      }
      // A factor of 0 clears a whole row and column and would make the block singular. The small
      // value goes where the row and column of the same component meet, which for Mz is k[6] and
      // for My k[9].
      if (F4[0] == 0.0) acc->k[0] = 1e-6;
      if (F4[2] == 0.0) acc->k[4 + 2] = 1e-6;
      if (F4[1] == 0.0) acc->k[8 + 1] = 1e-6;
      if (F4[3] == 0.0) acc->k[15] = 1e-6;
    }
  }
  return ok;
}

// Laws of the section values: σ = 1, and σ = strain (σ = y' with κ = 1).
struct Einheitslinien {
  Spannungsdehnungslinie konstant{};
  Spannungsdehnungslinie linear{};
  Einheitslinien() {
    konstant.typ = linear.typ = 1;
    konstant.anzahl = linear.anzahl = 1;
    Linienabschnitt s{};
    // One segment without an upper limit takes in any strain, so the kernels leave out no part of
    // a group with these laws.
    s.d1 = kSolmekUnbegrenzt;
    s.d6 = 1.0;
    s.form = 0;
    s.d4 = 1.0;
    konstant.abschnitte[0] = s;
    s.form = 1;
    s.d4 = 0.0;
    s.d5 = 1.0;
    s.d7 = 1.0;
    linear.abschnitte[0] = s;
  }
};
const Einheitslinien& Einheit() {
  // Built on first use and shared from then on; callers only read it.
  static const Einheitslinien kLinien;
  return kLinien;
}

// Laws of type 2 are split by the evaluation options of the group, so the two steel bits select
// separate sets. A group without a law is not selected by any mask.
bool Mask_Selects(const Querschnittsgruppe* g, int mask) {
  if (!g || !g->linie) return false;
  const int typ = Linien_Typ(g->linie);
  if (typ == 1) return mask & kQwBeton;
  if (typ == 2) return g->auswertung.optionen != 0 ? (mask & kQwStahlBemessen) : (mask & kQwStahl);
  return mask & kQwAndere;
}

}  // namespace

// ---- Module state ----

int Get_Querschnitt_Rechenoptionen() { return g_int.optionen; }
void Set_Querschnitt_Rechenoptionen(int optionen) { g_int.optionen = optionen; }

// Needs both the module option and the flag of the section; either one alone leaves the fields
// switched off.
int Check_Querschnitt_Dehnungsfelder(const Querschnitt* q) {
  return q && (g_int.optionen & kDehnungsfeldAktiv) && (q->flags & kQsFelderAktiv) ? 1 : 0;
}

// A field whose three coefficients are all zero counts as inactive even with both bits set, which
// saves the extra work in the group integral.
int Check_Gruppe_Dehnungsfeld(const Gruppen_Dehnungsfeld* f) {
  return f && (g_int.optionen & kDehnungsfeldAktiv) && (f->flags & kDehnungsfeldAktiv) &&
                 (f->c0 != 0.0 || f->cy != 0.0 || f->cz != 0.0)
             ? 1
             : 0;
}

double Calc_Gruppe_Dehnungsfeld(const Gruppen_Dehnungsfeld* f, double y, double z) {
  return Check_Gruppe_Dehnungsfeld(f) ? f->c0 + f->cy * y + f->cz * z : 0.0;
}

// Expects four values in the order N, My, Mz, T and copies them, so the caller's array may go
// afterwards. Null switches the factors off again.
int Set_Querschnitt_Materialfaktoren(const double* faktoren) {
  if (faktoren) {
    std::memcpy(g_int.faktoren, faktoren, sizeof(g_int.faktoren));
    g_int.faktoren_gesetzt = true;
  } else {
    for (double& f : g_int.faktoren) f = 1.0;
    g_int.faktoren_gesetzt = false;
  }
  return 1;
}

// Null means that no factors are set. Without out the result points into the module state and
// shows later changes; with out the caller gets a copy.
const double* Get_Querschnitt_Materialfaktoren(double* out) {
  if (!g_int.faktoren_gesetzt) return nullptr;
  if (!out) return g_int.faktoren;
  std::memcpy(out, g_int.faktoren, sizeof(g_int.faktoren));
  return out;
}

int Scale_Schnittgroessen(Schnittgroessen* s, const double* f) {
  if (!s || !f) return 0;
  s->N *= f[0], s->My *= f[1], s->Mz *= f[2], s->T *= f[3];
  return 1;
}

// The section drivers already apply these factors themselves, so using this on their results would
// scale them twice.
int Apply_Querschnitt_Materialfaktoren(Schnittgroessen* s) {
  if (!s) return 0;
  if (g_int.faktoren_gesetzt) Scale_Schnittgroessen(s, g_int.faktoren);
  return 1;
}

double Get_Vordehnungsskalierung() { return g_int.vordehnung_skala; }
// Acts on the pre-strain in the group integral and in the stress at a point; the mean pre-strain
// of a section is formed without it.
void Set_Vordehnungsskalierung(double s) { g_int.vordehnung_skala = s; }

// ---- Planes and records ----

int Dehnungsebene_from_Kartesisch(const Dehnungsebene_Kartesisch* in, Dehnungsebene* out) {
  if (!in || !out) return 0;
  const Dehnungsebene_Kartesisch c = *in;
  *out = Polar(c.eps, c.ky, c.kz);
  out->psi = c.psi;
  return 1;
}

int Dehnungsebene_to_Kartesisch(const Dehnungsebene* in, Dehnungsebene_Kartesisch* out) {
  if (!in || !out) return 0;
  const Dehnungsebene p = *in;
  *out = {p.eps, p.kappa * std::cos(p.theta), p.kappa * std::sin(p.theta), p.psi};
  return 1;
}

// The minus sign turns the field into the strain it takes away from the section, as the group
// integral does with s = psi.
int Dehnungsebene_from_Feld(const Gruppen_Dehnungsfeld* f, double s, Dehnungsebene* out) {
  if (!f || !out) return 0;
  *out = Polar(-s * f->c0, -s * f->cy, -s * f->cz);
  return 1;
}

// Curvatures of different direction add up by components: κ = 3 at θ = 0 and κ = 4 at θ = π/2 give
// κ = 5 at about 0.927. The angle lies between −π and π, unlike that of Polar. A null plane counts
// as zero.
int Add_Dehnungsebenen(const Dehnungsebene* a, const Dehnungsebene* b, Dehnungsebene* out) {
  if (!out) return 0;
  const Dehnungsebene z{};
  // Copied before out is written, so out may be one of the inputs; the group integral relies on
  // this.
  const Dehnungsebene pa = a ? *a : z, pb = b ? *b : z;
  const double ky = pa.kappa * std::cos(pa.theta) + pb.kappa * std::cos(pb.theta);
  const double kz = pa.kappa * std::sin(pa.theta) + pb.kappa * std::sin(pb.theta);
  out->eps = pa.eps + pb.eps;
  out->psi = pa.psi + pb.psi;
  out->kappa = std::sqrt(ky * ky + kz * kz);
  out->theta = out->kappa != 0.0 ? std::atan2(kz, ky) : 0.0;
  return 1;
}

int Add_Schnittgroessen(const Schnittgroessen* a, const Schnittgroessen* b, Schnittgroessen* out) {
  if (!out) return 0;
  const Schnittgroessen z{};
  const Schnittgroessen sa = a ? *a : z, sb = b ? *b : z;
  *out = {sa.N + sb.N, sa.My + sb.My, sa.Mz + sb.Mz, sa.T + sb.T};
  return 1;
}

int Add_Schnittgroessen_Tangente(const Schnittgroessen_Tangente* a,
                                 const Schnittgroessen_Tangente* b, Schnittgroessen_Tangente* out) {
  if (!out) return 0;
  // Collected in a local record so that out may be a or b. The blocks are added without asking
  // whether they were integrated, so the inputs must have them filled in.
  Schnittgroessen_Tangente r{};
  if (a) Add_Into(&r, *a);
  if (b) Add_Into(&r, *b);
  *out = r;
  return 1;
}

// ---- Kernels ----

namespace {

int Calc_Punktgruppe_Integral(const Spannungsdehnungslinie* l, const Dehnungsebene* p,
                         const PtrArr* punkte, double f, Schnittgroessen_Tangente* rec, int flags,
                         const Gruppen_Dehnungsfeld* feld, const Knoten_Lage& lage) {
  // Missing input counts as nothing to integrate and returns 1, not as a failure.
  if (!l || !p || !rec) return 1;
  Momente m;
  m.tangente = flags & kIntegralTangente;
  // Copies the loop keeps in registers instead of reading them per bar.
  const Knoten_Lage ort = lage;
  const double eps = p->eps, kappa = p->kappa;
  const int n = PtrArr_Count(punkte);
  for (int i = 0; i < n; ++i) {
    auto* b = static_cast<const Punktgruppe_Eintrag*>(punkte->items[i]);
    if (!b || !b->knoten) continue;
    double y, z;
    ort.Punkt(b->knoten, &y, &z);
    const double e = eps + kappa * y;
    const Linienabschnitt* s = Abschnitt_Punkt(l, e);
    // No segment means a strain beyond the last bound, where the bar carries no stress.
    if (!s || s->form == -1) continue;
    double et = 0.0;
    const double sig = solmek_internal::Spannung(s, e, m.tangente ? &et : nullptr);
    // A bar is a point with its whole area as weight; moments of the bar about its own centre are
    // not included.
    m.Add(sig, et, b->flaeche, y, 1.0, z, z * z);
  }
  m.To_Record(f, rec, flags, feld);
  return 1;
}

int Calc_Flaechengruppe_Integral(const Spannungsdehnungslinie* l, const Dehnungsebene* p,
                            const PtrArr* kanten, double f, Schnittgroessen_Tangente* rec,
                            int flags, const Gruppen_Dehnungsfeld* feld, const Knoten_Lage& lage) {
  if (!l || !p || !rec) return 1;
  Momente m;
  m.tangente = flags & kIntegralTangente;
  const double eps = p->eps, kappa = p->kappa;
  const double ende = Ende_Spannung(l);
  const Knoten_Lage ort = lage;
  // The edges of a polygon follow each other: an edge's start is mostly the
  // node the edge before ended at.
  const Querschnittsknoten* vorher = nullptr;
  // Position of the node in vorher; the two are valid only together.
  double yv = 0.0, zv = 0.0;
  const int n = PtrArr_Count(kanten);
  for (int i = 0; i < n; ++i) {
    auto* e = static_cast<const Querschnittskante*>(kanten->items[i]);
    if (!e || !e->anf || !e->end) continue;
    double ya, za, yb, zb;
    if (e->anf == vorher) {
      ya = yv, za = zv;
    } else {
      ort.Punkt(e->anf, &ya, &za);
    }
    ort.Punkt(e->end, &yb, &zb);
    // Remembered before the following exits, so that skipped edges still leave the right start for
    // the next one.
    vorher = e->end, yv = yb, zv = zb;
    // An edge at constant y' has no strip below it and adds nothing to the area sums.
    if (ya == yb) continue;
    // Wholly where the law gives no stress (a cracked part of the concrete):
    // the strain where the chord starts, before any branch on its direction.
    const double y_anfang = yb < ya ? yb : ya;
    if (!(eps + kappa * y_anfang < ende)) continue;
    // For the square (0,0), (1,0), (1,1), (0,1) the lower edge adds 0, the upper one runs
    // backwards with w = −1 and adds +1, and the two upright edges are skipped: the area is 1. An
    // outline run the other way round is deducted, which is how openings come off.
    double w = 1.0;
    if (yb < ya) {
      std::swap(ya, yb);
      std::swap(za, zb);
      w = -1.0;
    }
    Walk_Chord(l, eps, kappa, ya, za, yb, zb,
               [&](const Linienabschnitt& s, double y1, double z1, double y2, double z2) {
                 Trapez_Stueck(m, s, eps, kappa, y1, z1, y2, z2, w);
               });
  }
  m.To_Record(f, rec, flags, feld);
  return 1;
}

int Calc_Kreisgruppe_Integral(const Spannungsdehnungslinie* l, const Dehnungsebene* p,
                         const Querschnittsknoten* mitte, double radius, double f,
                         Schnittgroessen_Tangente* rec, int flags, const Knoten_Lage& lage) {
  if (!l || !p || !rec || !mitte || radius == 0.0) return 1;
  // A negative radius stands for a circle that is deducted: the size is made positive and the sign
  // moves to the factor.
  if (radius < 0.0) {
    radius = -radius;
    f = -f;
  }
  Momente m;
  m.tangente = flags & kIntegralTangente;
  double yc, zc;
  lage.Punkt(mitte, &yc, &zc);
  const double eps = p->eps, kappa = p->kappa, R = radius;
  const double e_end = eps + kappa * (yc + R);
  double pa = 0.0;
  // The same walk over the segments as for a chord, with the angle pa in place of the current
  // point.
  for (int k = 0; k < l->anzahl; ++k) {
    const Linienabschnitt& s = l->abschnitte[k];
    if (!(eps + kappa * (yc - R * std::cos(pa)) < s.d1)) continue;
    if (e_end <= s.d1) {
      Kreis_Stueck(m, s, eps, kappa, yc, zc, R, pa, kXsolmekIntegralPi);
      break;
    }
    // Distance of the cut from the centre against y', equal to R·cos φ. With yc = 0, R = 0.5 and a
    // cut at y' = 0.25 it is −0.25, and the angle below becomes 2π/3.
    const double u = yc - (s.d1 - eps) / kappa;
    const double d = R * R - u * u;
    // Rounding can make d slightly negative when the cut touches the rim; it then counts as 0 and
    // the angle becomes 0 or π.
    const double pb = std::atan2(d > 0.0 ? std::sqrt(d) : 0.0, u);
    Kreis_Stueck(m, s, eps, kappa, yc, zc, R, pa, pb);
    pa = pb;
  }
  m.To_Record(f, rec, flags, nullptr);
  return 1;
}

int Calc_Liniengruppe_Integral(const Spannungsdehnungslinie* l, const Dehnungsebene* p,
                          const PtrArr* linien, double f, Schnittgroessen_Tangente* rec, int flags,
                          const Knoten_Lage& lage) {
  if (!l || !p || !rec) return 1;
  const double eps = p->eps, kappa = p->kappa;
  const int n = PtrArr_Count(linien);
  for (int i = 0; i < n; ++i) {
    auto* t = static_cast<const Liniengruppe_Eintrag*>(linien->items[i]);
    if (!t || !t->kante || !t->kante->anf || !t->kante->end) continue;
    double ya, za, yb, zb;
    lage.Punkt(t->kante->anf, &ya, &za);
    lage.Punkt(t->kante->end, &yb, &zb);
    // The exchange needs no change of sign, as a line counts by its length and not by its
    // direction. Lines at constant y' are kept for the same reason.
    if (yb < ya) {
      std::swap(ya, yb);
      std::swap(za, zb);
    }
    // A new set of sums for each line, because each has its own thickness in the factor.
    Momente m;
    m.tangente = flags & kIntegralTangente;
    Walk_Chord(l, eps, kappa, ya, za, yb, zb,
               [&](const Linienabschnitt& s, double y1, double z1, double y2, double z2) {
                 Linie_Stueck(m, s, eps, kappa, y1, z1, y2, z2);
               });
    m.To_Record(f * t->dicke, rec, flags, nullptr);
  }
  return 1;
}

}  // namespace

int Calc_Punktgruppe_Integral(const Spannungsdehnungslinie* l, const Dehnungsebene* p,
                              const PtrArr* punkte, double f, Schnittgroessen_Tangente* rec,
                              int flags, const Gruppen_Dehnungsfeld* feld) {
  return Calc_Punktgruppe_Integral(l, p, punkte, f, rec, flags, feld, Knoten_Lage());
}

int Calc_Flaechengruppe_Integral(const Spannungsdehnungslinie* l, const Dehnungsebene* p,
                                 const PtrArr* kanten, double f, Schnittgroessen_Tangente* rec,
                                 int flags, const Gruppen_Dehnungsfeld* feld) {
  return Calc_Flaechengruppe_Integral(l, p, kanten, f, rec, flags, feld, Knoten_Lage());
}

int Calc_Kreisgruppe_Integral(const Spannungsdehnungslinie* l, const Dehnungsebene* p,
                              const Querschnittsknoten* mitte, double radius, double f,
                              Schnittgroessen_Tangente* rec, int flags) {
  return Calc_Kreisgruppe_Integral(l, p, mitte, radius, f, rec, flags, Knoten_Lage());
}

int Calc_Liniengruppe_Integral(const Spannungsdehnungslinie* l, const Dehnungsebene* p,
                               const PtrArr* linien, double f, Schnittgroessen_Tangente* rec,
                               int flags) {
  return Calc_Liniengruppe_Integral(l, p, linien, f, rec, flags, Knoten_Lage());
}

// ---- One group ----

namespace {

// Adds the share of one group to rec. The plane's own angle is not read: the caller has already
// turned the section so that the curvature runs along y'. Whatever pre-strain and strain field add
// may tilt the sum again, so the section is turned further for this group and put back before
// returning.
int Gruppe_Schnittgroessen(Querschnitt* q, const Spannungsdehnungslinie* l,
                           const Dehnungsebene* ebene, const Querschnittsgruppe* g, double faktor,
                           Schnittgroessen_Tangente* rec, int flags, const Knoten_Lage& lage) {
  // A zero factor is a success with nothing added, even if the pointers are null.
  if (faktor == 0.0) return 1;
  if (!q || !l || !g || !rec) return 0;
  const Dehnungsebene ein = ebene ? *ebene : Dehnungsebene{};
  const Bezugssystem saved = q->bezug;
  // The group's strain field, in the current (turned) system.
  const bool mit_feld = (q->auswertung.optionen & 0x2000) && Check_Gruppe_Dehnungsfeld(&g->feld);
  Gruppen_Dehnungsfeld feld{};
  if (mit_feld) Transform_Dehnungsebene(&g->feld, saved.y0, saved.z0, saved.alpha, &feld);
  // The law's pre-strain, scaled for this call only.
  Dehnungsebene vor = l->vordehnung;
  const bool mit_vor = vor.eps != 0.0 || vor.kappa != 0.0;
  if (mit_vor && g_int.vordehnung_skala != 1.0) {
    vor.eps *= g_int.vordehnung_skala;
    vor.kappa *= g_int.vordehnung_skala;
  }
  // psi is left out here; it acts only through the strain field, which it scales below.
  Dehnungsebene slot{0.0, ein.eps, ein.kappa, 0.0};
  if (mit_feld || mit_vor) {
    Dehnungsebene summe{};
    if (mit_feld) {
      // The part of the strain that the field takes up at the plane's psi, deducted from the
      // plane.
      const Dehnungsebene fp = Polar(-ein.psi * feld.c0, -ein.psi * feld.cy, -ein.psi * feld.cz);
      if (mit_vor) {
        Add_Dehnungsebenen(&vor, &fp, &summe);
      } else {
        summe = fp;
      }
    } else {
      summe = vor;
    }
    Add_Dehnungsebenen(&summe, &slot, &slot);
  }
  const double th = slot.theta;
  // Without curvature the direction means nothing. An angle below the limit is not worth turning
  // the section for and is dropped when slot.theta is set to 0.
  const bool gedreht = slot.kappa != 0.0 && std::fabs(th) > 1e-10;
  if (gedreht) {
    solmek_internal::Turn_Querschnitt(q, th);
    if (mit_feld) {
      // Taken again from the group's stored field and not from the already transformed one, so it
      // fits the system that holds after the turn.
      Transform_Dehnungsebene(&g->feld, q->bezug.y0, q->bezug.z0, q->bezug.alpha, &feld);
    }
  }
  slot.theta = slot.psi = 0.0;
  // The block stays uninitialised unless the flags ask for it, so clearing it here and adding it
  // at the end must test the same two bits.
  Schnittgroessen_Tangente r;
  Leeren(&r, flags & (kIntegralTangente | kIntegralBlockAddieren));
  const int ok = Run_Kernel(l, &slot, g, faktor, &r, flags, mit_feld ? &feld : nullptr,
                            gedreht ? Knoten_Lage(q) : lage);
  if (mit_feld) {
    const double c0 = feld.c0, cy = feld.cy, cz = feld.cz;
    // Uses ∫σ dA, ∫σ·z' dA and −∫σ·y' dA from the record. It serves all kinds of groups, and must
    // come before turning back because feld belongs to the turned system.
    r.T = c0 * r.N + cz * r.My - cy * r.Mz;
    if (flags & kIntegralTangente) {
      double* k = r.k;
      // The last column follows from the first three, whose weights are 1, z' and −y': c0·1 +
      // cz·z' − cy·(−y') is the field itself.
      for (int i = 0; i < 3; ++i) k[4 * i + 3] = c0 * k[4 * i] + cz * k[4 * i + 1] - cy * k[4 * i + 2];
      // The last row is the field with a minus sign, so it can be read from the last column: k[11]
      // holds the share with z' and k[7] the one with y'. k[14] stays positive since its column
      // already carries −y'.
      k[12] = -k[3];
      k[13] = -k[11];
      k[14] = k[7];
      k[15] = -(c0 * k[3] + cy * k[7] + cz * k[11]);
    }
  }
  if (gedreht) {
    Drehe_Zurueck(&r, th, flags & kIntegralTangente);
    Restore_System(q, saved);
  }
  Add_Into(rec, r, flags & (kIntegralTangente | kIntegralBlockAddieren));
  return ok;
}

}  // namespace

int Calc_Gruppe_Schnittgroessen(Querschnitt* q, const Spannungsdehnungslinie* l,
                                const Dehnungsebene* ebene, const Querschnittsgruppe* g,
                                double faktor, Schnittgroessen_Tangente* rec, int flags) {
  // The caller's record gets the (zero) block added as well.
  return Gruppe_Schnittgroessen(q, l, ebene, g, faktor, rec, flags | kIntegralBlockAddieren, Knoten_Lage());
}

int Calc_Gruppe_Spannung(const Querschnittsgruppe* g, const Dehnungsebene* ebene, double y,
                         double z, double* dehnung, double* spannung) {
  const Dehnungsebene p = ebene ? *ebene : Dehnungsebene{};
  // y and z are in the axes that the angles of the plane and of the pre-strain refer to; nothing
  // is turned or transformed here.
  double e = p.eps + p.kappa * (y * std::cos(p.theta) + z * std::sin(p.theta));
  const Spannungsdehnungslinie* l = g ? g->linie : nullptr;
  if (l) {
    const Dehnungsebene& v = l->vordehnung;
    if (v.eps != 0.0 || v.kappa != 0.0) {
      e += (v.eps + v.kappa * (y * std::cos(v.theta) + z * std::sin(v.theta))) *
           g_int.vordehnung_skala;
    }
  }
  // The strain field is deducted in proportion to psi, with the same sign as in the group
  // integral.
  if (g) e -= p.psi * (g->feld.c0 + g->feld.cy * y + g->feld.cz * z);
  if (dehnung) *dehnung = e;
  if (spannung) {
    *spannung = 0.0;
    if (l) {
      const Linienabschnitt* s = Abschnitt_Punkt(l, e);
      if (s) *spannung = Linienabschnitt_Spannung(s, e, nullptr);
    }
  }
  return 1;
}

// ---- Section drivers ----

int Calc_Querschnitt_Schnittgroessen(Querschnitt* q, const Dehnungsebene* ebene, double F,
                                     Schnittgroessen* out) {
  if (!out) return 0;
  // Without the tangent flag the block of this record is never filled, so only the four resultants
  // may be read from it.
  Schnittgroessen_Tangente acc;
  const int ok = Section_Driver(q, ebene, F, kIntegralKraefte, &acc);
  *out = {acc.N, acc.My, acc.Mz, acc.T};
  return ok;
}

int Calc_Querschnitt_Tangente(Querschnitt* q, const Dehnungsebene* ebene, double F,
                              Schnittgroessen_Tangente* out) {
  if (!out) return 0;
  return Section_Driver(q, ebene, F, kIntegralKraefte | kIntegralTangente, out);
}

// ---- Section values ----

int Calc_Querschnittswerte(Querschnitt* q, int mask, int level, Querschnittswerte* out) {
  if (!out) return 0;
  *out = Querschnittswerte{};
  if (!q) return 0;
  // Level 1 stops after area and centroid, level 2 adds the second moments, and anything higher
  // adds Ie. Zero or less asks for everything.
  if (level <= 0) level = 1000;
  Update_Querschnitt(q, nullptr);
  const Einheitslinien& u = Einheit();
  const Dehnungsebene flach{0.0, 0.0, 0.0, 0.0};
  const Dehnungsebene schief{0.0, 0.0, 1.0, 0.0};
  int ok = 1;
  double A = 0, Sy = 0, Sz = 0, Iyy = 0, Izz = 0, Iyz = 0, Ie = 0;
  for (int i = 0; i < PtrArr_Count(q->gruppen); ++i) {
    auto* g = static_cast<const Querschnittsgruppe*>(q->gruppen->items[i]);
    if (!Mask_Selects(g, mask)) continue;
    const double f = g->auswertung.faktor;
    if (f == 0.0) continue;
    Schnittgroessen_Tangente r{};
    if (!Run_Kernel(&u.konstant, &flach, g, f, &r, kIntegralKraefte, nullptr)) {
      ok = 0;
      continue;
    }
    // Under unit stress N is the area, −Mz is ∫y' dA and My is ∫z' dA.
    A += r.N, Sy -= r.Mz, Sz += r.My;
    if (level == 1) continue;
    r = Schnittgroessen_Tangente{};
    ok &= Run_Kernel(&u.linear, &schief, g, f, &r, kIntegralKraefte, nullptr);
    // Now σ = y', so −Mz is ∫y'² dA and My is ∫y'z' dA.
    Izz -= r.Mz, Iyz += r.My;
    {
      // Turned by a quarter, the nodes left where they are.
      const Bezugssystem saved = q->bezug;
      Set_Querschnitt_Bezugssystem(q, saved.y0, saved.z0, saved.alpha + kXsolmekIntegralPi / 2.0, 0);
      r = Schnittgroessen_Tangente{};
      // After the quarter turn y' is the former z', so the same integral yields ∫z'² dA, the one
      // moment that a stress varying along y' could not give before.
      ok &= Run_Kernel(&u.linear, &schief, g, f, &r, kIntegralKraefte, nullptr, Knoten_Lage(q));
      Iyy -= r.Mz;
      Set_Querschnitt_Bezugssystem_Record(q, &saved, 0);
    }
    if (level == 2 || !Check_Gruppe_Dehnungsfeld(&g->feld)) continue;
    // Only the kernels of these two kinds work out T from a field.
    if (g->art != kPunktgruppe && g->art != kFlaechengruppe) continue;
    const Bezugssystem saved = q->bezug;
    Gruppen_Dehnungsfeld feld;
    Transform_Dehnungsebene(&g->feld, saved.y0, saved.z0, saved.alpha, &feld);
    // The field itself serves as the plane of strain, with a plus sign. Under the linear law the
    // stress equals the field e, and T becomes ∫e² dA.
    Dehnungsebene fp = Polar(feld.c0, feld.cy, feld.cz);
    const bool gedreht = std::fabs(fp.theta) > 1e-10;
    if (gedreht) {
      solmek_internal::Turn_Querschnitt(q, fp.theta);
      Transform_Dehnungsebene(&g->feld, q->bezug.y0, q->bezug.z0, q->bezug.alpha, &feld);
      fp.theta = 0.0;
    }
    r = Schnittgroessen_Tangente{};
    Run_Kernel(&u.linear, &fp, g, f, &r, kIntegralKraefte, &feld);
    Ie += r.T;
    if (gedreht) Restore_System(q, saved);
  }
  out->A = A;
  // With zero area the static moments are handed out undivided.
  out->ys = A != 0.0 ? Sy / A : Sy;
  out->zs = A != 0.0 ? Sz / A : Sz;
  if (level == 1) return ok;
  out->Iyy0 = Iyy, out->Izz0 = Izz, out->Iyz0 = Iyz, out->Ie = Ie;
  // Shifts the moments to the centroid: the stored values with 0 in their name stay about the
  // reference origin, while the principal values below use these.
  const double Iy = Iyy - A * out->zs * out->zs;
  const double Iz = Izz - A * out->ys * out->ys;
  const double Iyzs = Iyz - A * out->ys * out->zs;
  // A product moment this small against the others counts as zero and the axes stay as they are,
  // so I1 may then be the smaller value. An empty section ends here too.
  if (std::fabs(Iyzs) <= 1e-10 * (std::fabs(Iy) + std::fabs(Iz))) {
    out->I1 = Iy, out->I2 = Iz, out->phi = 0.0;
    return ok;
  }
  double phi = 0.5 * std::atan2(-2.0 * Iyzs, Iy - Iz);
  const double R = std::sqrt((Iy - Iz) * (Iy - Iz) + 4.0 * Iyzs * Iyzs);
  const double Imax = (Iy + Iz + R) / 2.0, Imin = (Iy + Iz - R) / 2.0;
  double a = Imax, b = Imin;
  if (phi >= kXsolmekIntegralPi / 2.0) {
    phi -= kXsolmekIntegralPi, a = Imin, b = Imax;
  } else if (phi <= -kXsolmekIntegralPi / 2.0) {
    phi += kXsolmekIntegralPi, a = Imin, b = Imax;
  }
  // Brings the angle to within π/4 of the present axes; each quarter turn swaps the two moments.
  // For Iy = 1, Iz = 3 and Iyzs = 1 the angle is −3π/8 with moments 3.414 and 0.586; it becomes
  // π/8 with I1 = 0.586 and I2 = 3.414.
  if (phi > kXsolmekIntegralPi / 4.0) {
    phi -= kXsolmekIntegralPi / 2.0;
    std::swap(a, b);
  } else if (phi < -kXsolmekIntegralPi / 4.0) {
    phi += kXsolmekIntegralPi / 2.0;
    std::swap(a, b);
  }
  out->I1 = a, out->I2 = b, out->phi = phi;
  return ok;
}

// Forms the mean over the selected groups, weighted by area and group factor. The strain part of
// the result is ∫εV dA / A; the two curvature components are ∫εV·y' dA and ∫εV·z' dA, also divided
// by A.
int Calc_Querschnitt_Mittlere_Vordehnung(Querschnitt* q, int mask, Dehnungsebene* out) {
  if (!out) return 0;
  *out = Dehnungsebene{};
  if (!q) return 0;
  Update_Querschnitt(q, nullptr);
  const Einheitslinien& u = Einheit();
  int ok = 1;
  double A = 0, e = 0, ez = 0, mey = 0;
  for (int i = 0; i < PtrArr_Count(q->gruppen); ++i) {
    auto* g = static_cast<const Querschnittsgruppe*>(q->gruppen->items[i]);
    if (!Mask_Selects(g, mask) || g->auswertung.faktor == 0.0) continue;
    const double f = g->auswertung.faktor;
    Schnittgroessen_Tangente r{};
    const Dehnungsebene flach{};
    if (!Run_Kernel(&u.konstant, &flach, g, f, &r, kIntegralKraefte, nullptr)) {
      ok = 0;
      continue;
    }
    A += r.N;
    // The law's own pre-strain plane, integrated with the linear law in the
    // direction of its gradient.
    const Dehnungsebene v = g->linie->vordehnung;
    const Bezugssystem saved = q->bezug;
    const bool gedreht = v.kappa != 0.0 && std::fabs(v.theta) > 1e-10;
    // The linear law reads strain along y' only, so a pre-strain with another direction needs the
    // section turned to it first.
    if (gedreht) solmek_internal::Turn_Querschnitt(q, v.theta);
    const Dehnungsebene p{0.0, v.eps, v.kappa, 0.0};
    r = Schnittgroessen_Tangente{};
    Run_Kernel(&u.linear, &p, g, f, &r, kIntegralKraefte, nullptr);
    if (gedreht) {
      // The sums of all groups have to be in the same axes, so the moments are turned back before
      // they are added.
      Drehe_Zurueck(&r, v.theta, false);
      Restore_System(q, saved);
    }
    e += r.N, ez += r.My, mey += r.Mz;
  }
  if (A > 0.0) {
    e /= A, ez /= A, mey /= A;
  } else {
    // With no area selected the product gives zeros where a division would give NaN.
    e *= A, ez *= A, mey *= A;
  }
  // ∫εV·y dA = −(−∫εV·y dA).
  const double ky = -mey, kz = ez;
  *out = Polar(e, ky, kz);
  return ok;
}
