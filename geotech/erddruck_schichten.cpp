/*
 * Holds one working copy of a problem and its wall in module state, with a work record beside each
 * layer, and computes per layer the values that the pressure distribution needs. A preparation
 * copies the input, then runs ground water, terrain, cohesion and load factors in this order,
 * since later steps read what earlier ones stored. Wherever a value changes inside a layer the
 * layer is split, and its record is copied along, so both parts keep the results reached so far.
 * The line depths trace a descending line from the ground to the wall and supply the depths for
 * such splits.
 */
#include "geotech/erddruck_schichten.h"

#include <algorithm>
#include <cmath>

#include "geotech/bodenops.h"
#include "geotech/erddruck_beiwerte.h"
#include "itools/ombu.h"
#include "itools/rounding.h"
#include "material/ctools_geo.h"
#include "platform/vukstate.h"

namespace {

constexpr double kSchichtenGrad = 0.017453292519943295;
constexpr double kSchichtenDeg = 57.29577951308232;

// werte runs parallel to problem.Schichten: record i belongs to layer i, and splitting shifts both
// together. capacity counts the reserved slots, which can exceed Anzahl_Schichten. has_problem
// tells whether problem was initialised and so has to be freed.
struct Erddruck_Arbeit_State {
  Erddruck_Problem problem{};
  bool has_problem = false;
  Erddruck_Wand wand{};
  std::vector<Erddruck_Schicht_Werte> werte;
  int capacity = 0;
  std::vector<double> neigungen;
  int din1054 = 0;
};

Erddruck_Arbeit_State g_erddruck_arbeit;

// Gives up the problem and the records only; the wall, the kept inclinations and the DIN 1054
// switch survive a release and go back to their defaults in the registered reset.
void Schichten_Release() {
  Erddruck_Arbeit_State& s = g_erddruck_arbeit;
  if (s.has_problem) Free_Erddruck_Problem(&s.problem);
  s.problem = Erddruck_Problem{};
  s.has_problem = false;
  s.werte.clear();
  s.capacity = 0;
}

// The release comes first because assigning a fresh state over a live problem would drop its
// pointers without freeing them.
const int kErddruckArbeitRegistered = Register_State_Reset([] {
  Schichten_Release();
  g_erddruck_arbeit = Erddruck_Arbeit_State{};
});

// Signs are judged after rounding to n decimals, so a difference of 0.0004 at 3 decimals is
// neither positive nor negative. Callers rely on this to treat nearly equal depths as the same
// boundary.
bool Schichten_Pos(double x, int n) { return Round_Value(x, n) > 0.0; }
bool Schichten_Neg(double x, int n) { return Round_Value(x, n) < 0.0; }

// Keeps the layer array and the work records at the capacity.
void Schichten_Reserve(int capacity) {
  Erddruck_Arbeit_State& s = g_erddruck_arbeit;
  Erddruck_Problem& p = s.problem;
  // Slots are only added, never given back. Growing may move both arrays, so a pointer or
  // reference to a layer or record taken earlier must be fetched again afterwards.
  if (capacity <= s.capacity) return;
  p.Schichten = static_cast<Erddruck_Schicht*>(
      Tool_Realloc(p.Schichten, static_cast<long>(capacity) * static_cast<long>(sizeof(Erddruck_Schicht)), 0));
  // Starts behind the layers in use so that they are not overwritten; the new slots must be
  // initialised because a later split copies a layer into them.
  for (int i = std::max(s.capacity, p.Anzahl_Schichten); i < capacity; ++i) Init_Erddruck_Schicht(&p.Schichten[i], p.Hooks);
  const int old = static_cast<int>(s.werte.size());
  s.werte.resize(static_cast<size_t>(capacity));
  for (int i = old; i < capacity; ++i) Init_Erddruck_Schicht_Werte(&s.werte[static_cast<size_t>(i)]);
  s.capacity = capacity;
}

// The wall's x at the top of each working layer and below the last one.
std::vector<double> Schichten_Wand_X() {
  // Gives n + 1 values for n layers: entry i is the top of layer i and entry i + 1 its bottom. A
  // positive inclination moves the wall to negative x with depth; 10° over 2 m shifts it by
  // -0.353.
  const Erddruck_Problem& p = g_erddruck_arbeit.problem;
  std::vector<double> x(static_cast<size_t>(p.Anzahl_Schichten) + 1);
  x[0] = -std::tan(p.Wandneigung_Kopf * kSchichtenGrad) * p.Oberkante;
  for (int i = 0; i < p.Anzahl_Schichten; ++i)
    x[static_cast<size_t>(i) + 1] = x[static_cast<size_t>(i)] -
                                     std::tan(p.Schichten[i].Wandneigung * kSchichtenGrad) * p.Schichten[i].Dicke;
  return x;
}

// Depth where the line from (x0, z0) descending towards the wall at angle a
// (degrees) meets the wall line through (xw, zw) with inclination alpha;
// 0 for parallel lines (their crossing is the point (0, 0)). Each line is
// given by its point and the point one metre deeper.
double Schichten_Meet(double x0, double z0, double a, double xw, double zw, double alpha) {
  // Both lines are treated as endless, so the crossing may lie outside the layer; the caller
  // checks first that it falls inside. At 45° the descending line moves one metre towards the wall
  // per metre of depth.
  double x = 0.0, z = 0.0;
  Intersect_Lines(x0, z0, x0 - 1.0 / std::tan(a * kSchichtenGrad), z0 + 1.0, xw, zw,
                  xw - std::tan(alpha * kSchichtenGrad), zw + 1.0, &x, &z);
  return z;
}

// The same two pieces as segments: true with the depth where they cross
// within both (5 decimals).
bool Schichten_Hit(double x0, double z0, double xl, double zl, double xw, double zw, double xv,
                   double zv, double* depth) {
  double x = 0.0;
  return Intersect_Segments(x0, z0, xl, zl, xw, zw, xv, zv, &x, depth) == 1;
}

}  // namespace

// The working problem has to be set before this runs, because its Anzahl_Gelaende sizes the
// per-slope lists that the terrain step later indexes. The starting factors of 1 and index -1 mean
// full load and no governing slope.
void Init_Erddruck_Schicht_Werte(Erddruck_Schicht_Werte* r) {
  (void)kErddruckArbeitRegistered;
  *r = Erddruck_Schicht_Werte{};
  r->Gelaende_Index = -1;
  r->Faktor_Wichte = 1.0;
  r->Auflast_oben = r->Auflast_unten = 1.0;
  const int n = g_erddruck_arbeit.has_problem ? std::max(g_erddruck_arbeit.problem.Anzahl_Gelaende, 0) : 0;
  r->Faktoren_j.assign(static_cast<size_t>(n), 0.0);
  r->z_Beginn_j.assign(static_cast<size_t>(n), 0.0);
  r->z_Ende_j.assign(static_cast<size_t>(n), 0.0);
}

Erddruck_Problem* Get_Erddruck_Arbeit_Problem() {
  return g_erddruck_arbeit.has_problem ? &g_erddruck_arbeit.problem : nullptr;
}

Erddruck_Wand* Get_Erddruck_Arbeit_Wand() { return &g_erddruck_arbeit.wand; }

// The bound is the length of the record list, which can include spare slots behind the last layer,
// so a non-null result does not prove that layer i exists. The pointer can become invalid with the
// next split.
Erddruck_Schicht_Werte* Get_Erddruck_Schicht_Werte(int i) {
  Erddruck_Arbeit_State& s = g_erddruck_arbeit;
  if (i < 0 || i >= static_cast<int>(s.werte.size())) return nullptr;
  return &s.werte[static_cast<size_t>(i)];
}

void Set_Erddruck_Arbeit(const Erddruck_Problem* problem, const Erddruck_Wand* range) {
  Erddruck_Arbeit_State& s = g_erddruck_arbeit;
  // A null problem, or the working copy itself, leaves the copy as it stands. This lets a caller
  // repeat a preparation on the working problem without copying it onto itself.
  if (problem && problem != &s.problem) {
    // The first use needs an initialised target before the copy; later calls copy into the
    // existing one.
    if (!s.has_problem) Init_Erddruck_Problem(&s.problem, 0, 0, 0, problem->Hooks);
    s.has_problem = true;
    Copy_Erddruck_Problem(&s.problem, problem);
    s.capacity = s.problem.Anzahl_Schichten;
  }
  if (range && range != &s.wand) Copy_Erddruck_Wand(&s.wand, range, problem ? problem->Hooks : nullptr);
}

void Release_Erddruck_Arbeit() { Schichten_Release(); }

// An angle that is not negative at 2 decimals is taken as given; a negative one means "derive it
// from φ". On the passive side the smallest of three bounds counts. With delta_Regel_4085 set, φ =
// 35° gives 27.5° and φ = 28° gives 25.5°, as long as the layer's own gap and maximum are not
// tighter; both forms meet at φ = 30°.
double Get_Erddruck_Wandreibung(int active, const Erddruck_Schicht* l) {
  if (!Schichten_Neg(l->Wandreibungswinkel, 2)) return l->Wandreibungswinkel;
  const double phi = l->Reibungswinkel;
  if (active) return l->Faktor_delta_aktiv * phi;
  double rule = l->Faktor_delta_passiv * phi;
  if (l->delta_Regel_4085 == 1) rule = phi > 30.0 ? 27.5 : phi - 2.5;
  return std::min({phi - l->delta_passiv_Abstand, l->delta_passiv_max, rule});
}

// --- Layer list ---------------------------------------------------------------

int Split_Erddruck_Schicht(int index, double t) {
  Erddruck_Arbeit_State& s = g_erddruck_arbeit;
  Erddruck_Problem& p = s.problem;
  if (!s.has_problem || index < 0 || index >= p.Anzahl_Schichten) return 0;
  // The cut must lie inside the layer at 3 decimals, so a cut on a boundary changes nothing and no
  // layer of zero thickness arises. Callers use the 0 to tell that the depth is not in this layer.
  if (!Schichten_Pos(t, 3) || !Schichten_Neg(t - p.Schichten[index].Dicke, 3)) return 0;
  // Ten spare slots are reserved at once because a preparation usually splits several times.
  if (s.capacity < p.Anzahl_Schichten + 1) Schichten_Reserve(p.Anzahl_Schichten + 10);
  if (static_cast<int>(s.werte.size()) < s.capacity) s.werte.resize(static_cast<size_t>(s.capacity));
  // Runs from the end so that no layer is overwritten before it has been moved. The last pass
  // copies layer index into index + 1, so both parts start with the same soil values and the same
  // work record.
  for (int j = p.Anzahl_Schichten; j > index; --j) {
    Copy_Erddruck_Schicht(&p.Schichten[j], &p.Schichten[j - 1], p.Hooks);
    s.werte[static_cast<size_t>(j)] = s.werte[static_cast<size_t>(j) - 1];
  }
  // Both copies still carry the full thickness here: a layer of 3 m cut at t = 1.2 becomes 1.2 m
  // above 1.8 m.
  p.Schichten[index + 1].Dicke -= t;
  p.Schichten[index].Dicke = t;
  ++p.Anzahl_Schichten;
  return 1;
}

// Builds the whole new list from copies before it frees the old layers, since the old ones are the
// source. The work records are left alone; the next preparation rebuilds them for the new layer
// count.
void Expand_Unterteilungen() {
  Erddruck_Arbeit_State& s = g_erddruck_arbeit;
  Erddruck_Problem& p = s.problem;
  const int n = p.Anzahl_Schichten;
  if (!s.has_problem || n == 0) return;
  int total = 0;
  for (int i = 0; i < n; ++i) total += std::max(p.Schichten[i].Unterteilungen, 0);
  if (total == n) return;
  std::vector<Erddruck_Schicht> layers;
  for (int i = 0; i < n; ++i) {
    const Erddruck_Schicht& l = p.Schichten[i];
    for (int k = 0; k < l.Unterteilungen; ++k) {
      Erddruck_Schicht c;
      Init_Erddruck_Schicht(&c, p.Hooks);
      Copy_Erddruck_Schicht(&c, &l, p.Hooks);
      // A layer of 3 m with 3 parts gives three layers of 1 m. The part count is set to 1 so that
      // running the expansion again does not divide them further.
      c.Dicke = l.Dicke / l.Unterteilungen;
      c.Unterteilungen = 1;
      // The list takes over whatever c holds, which is why c is not freed here; the list entries
      // are freed once they have been copied into the working problem.
      layers.push_back(c);
    }
  }
  for (int i = 0; i < n; ++i) Free_Erddruck_Schicht(&p.Schichten[i], p.Hooks);
  const int m = static_cast<int>(layers.size());
  // With no layers left the array is freed, which avoids a reallocation to size 0.
  if (m == 0) {
    Tool_Free(&p.Schichten);
  } else {
    p.Schichten = static_cast<Erddruck_Schicht*>(
        Tool_Realloc(p.Schichten, static_cast<long>(m) * static_cast<long>(sizeof(Erddruck_Schicht)), 0));
    for (int i = 0; i < m; ++i) {
      Init_Erddruck_Schicht(&p.Schichten[i], p.Hooks);
      Copy_Erddruck_Schicht(&p.Schichten[i], &layers[static_cast<size_t>(i)], p.Hooks);
    }
  }
  for (Erddruck_Schicht& l : layers) Free_Erddruck_Schicht(&l, p.Hooks);
  p.Anzahl_Schichten = m;
  s.capacity = m;
}

void Scale_Erddruck_Ordinaten_Breite(int n, Erddruck_Ordinate* list, double width, double cap) {
  for (int i = 0; list && i < n; ++i) {
    Erddruck_Ordinate& o = list[i];
    // A reference width that is 0 at 2 decimals or negative counts as 1 m. Converting to a width
    // of 3 m gives the factor 2 for a reference width of 1.5 m and 3 for a missing one.
    double f = Schichten_Pos(o.Bezugsbreite, 2) ? width / o.Bezugsbreite : width;
    o.Bezugsbreite = f;
    // A cap of 0 or less means no limit.
    if (Schichten_Pos(cap, 2)) f = std::min(f, cap);
    for (double* v : {&o.sv_oben, &o.sv_unten, &o.sv_ges_oben, &o.sv_ges_unten, &o.Kohaesion, &o.ec_oben,
                      &o.ec_unten, &o.eK_oben, &o.eK_unten, &o.eK0_oben, &o.eK0_unten, &o.eh_oben, &o.eh_unten,
                      &o.ev_oben, &o.ev_unten, &o.ew_oben, &o.ew_unten, &o.ewv_oben, &o.ewv_unten})
      *v *= f;
  }
}

// Picks one of three sets of formulas by Raeumlich_Verfahren; other values, and the case without a
// working problem, use the last set. Each set has a branch for shallow depths compared with the
// wall width b and one for greater depths, where the widths grow more slowly.
void Calc_Ersatzbreiten(double z, double phi, double* b_g, double* b_c) {
  const double b = g_erddruck_arbeit.wand.Breite;
  const double t = std::tan(phi * kSchichtenGrad);
  const int rule = g_erddruck_arbeit.has_problem ? g_erddruck_arbeit.problem.Raeumlich_Verfahren : 2;
  double g, c;
  if (rule == 0) {
    // For b = 1 and z = 2 this gives g = 1.6 and c = 2.8; at z = 4 the root form gives 2.19 and
    // 4.38. Both forms agree closely at z / b = 3.33, so the widths do not jump there.
    if (z / b < 3.33) {
      g = b + 0.3 * z;
      c = b + 0.9 * z;
    } else {
      g = 1.095 * std::sqrt(z * b);
      c = 2.0 * 1.095 * std::sqrt(z * b);
    }
  } else if (rule == 1) {
    if (0.3 * z <= b) {
      g = b + 0.6 * z * t;
      c = b + 0.3 * z * (1.0 + 1.5 * t);
    } else {
      // Both grow with the root of b·z and meet the wide branch at b = 0.3 z.
      g = 0.55 * (1.0 + 2.0 * t) * std::sqrt(b * z);
      c = 1.1 * (1.0 + 0.75 * t) * std::sqrt(z * b);
    }
  } else {
    if (0.3 * z <= b) {
      g = b + 0.9 * z * t;
      c = b + 1.8 * z * (1.0 + t);
    } else {
      g = 1.25 * z * (0.3 + 0.6 * t) * std::sqrt(b / (0.3 * z));
      c = 1.5 * z * (1.2 + 0.9 * t) * std::sqrt(b / (0.3 * z));
    }
  }
  // The result never drops below the wall's own width, and either output may be null.
  if (b_g) *b_g = std::max(g, b);
  if (b_c) *b_c = std::max(c, b);
}

// Solves e = k · γ · t by repetition, because k and γ depend on the depth being sought. It starts
// with the first layer's values and, when the depth found exceeds the one assumed, repeats with
// means over that new depth. No layers give 0.
double Calc_Tiefe_Erdwiderstand(int* count, Erddruck_Schicht** layers, int curved, double e) {
  const int n = count ? *count : 0;
  if (n <= 0 || !layers || !*layers) return 0.0;
  const Erddruck_Schicht* l = *layers;
  double t = l[0].Dicke;
  double alpha = l[0].Wandneigung, phi = l[0].Reibungswinkel, gamma = l[0].Wichte;
  // The ground inclination comes from the work records, matched to the given layers by index, so
  // it fits only if both lists are split alike. Without a record the ground counts as level.
  const Erddruck_Schicht_Werte* w0 = Get_Erddruck_Schicht_Werte(0);
  double beta = w0 ? w0->Neigung_eq : 0.0;
  std::vector<double> h, a, b, f, g;
  for (int guard = 0; guard < 1000; ++guard) {
    const double k = curved ? Calc_Kpgh_Gekruemmt(alpha, beta, 0.0, phi) : Calc_Kgh_Coulomb(0, alpha, beta, 0.0, phi);
    const double t1 = e / (k * gamma);
    // The depth is accepted once it no longer exceeds the range its soil values stand for. With e
    // = 27, k = 3 and γ = 18 the depth is 0.5 m, which a first layer of 2 m covers at once.
    if (!Schichten_Pos(t1 - t, 2)) return t1;
    // The lists for the means are filled only when the first layer is not enough, and then kept
    // for later rounds.
    if (h.empty()) {
      for (int i = 0; i < n; ++i) {
        const Erddruck_Schicht_Werte* w = Get_Erddruck_Schicht_Werte(i);
        h.push_back(l[i].Dicke);
        a.push_back(l[i].Wandneigung);
        b.push_back(w ? w->Neigung_eq : 0.0);
        f.push_back(l[i].Reibungswinkel);
        g.push_back(l[i].Wichte);
      }
    }
    alpha = Mean_Over_Schichten(0.0, t1, n, h.data(), a.data());
    beta = Mean_Over_Schichten(0.0, t1, n, h.data(), b.data());
    phi = Mean_Over_Schichten(0.0, t1, n, h.data(), f.data());
    gamma = Mean_Over_Schichten(0.0, t1, n, h.data(), g.data());
    t = t1;
  }
  return t;
}

// The sign of δ is dropped and the side decides the direction instead: e_h = 10 with α = 0 and δ =
// 20° gives 10.64 on both sides, while an inclined wall makes them differ.
double Calc_Erddruck_Gesamt(double e_h, int active, double alpha, double delta) {
  const double d = std::fabs(delta);
  return active ? e_h / std::cos((alpha - d) * kSchichtenGrad) : e_h / std::cos((alpha + d) * kSchichtenGrad);
}

// Any year but 2021 switches back to 0, so callers can test the value as a flag.
void Set_DIN1054_Ausgabe(int year) { g_erddruck_arbeit.din1054 = year == 2021 ? 2021 : 0; }
void Set_DIN1054_2021() { g_erddruck_arbeit.din1054 = 2021; }
int Get_DIN1054_Ausgabe() { return g_erddruck_arbeit.din1054; }

// --- Line depths --------------------------------------------------------------

namespace {

// Returns the distance from the wall's top to the foot of slope k by summing all runs up to k and
// taking its own length off again. Runs of 2 + 3 and 1 + 4 put the foot of slope 1 at 6.
double Schichten_Slope_Start(const Erddruck_Problem& p, int k) {
  double x = 0.0;
  for (int m = 0; m <= k; ++m) x += p.Gelaende[m].Vorlauf + p.Gelaende[m].Boeschung_Laenge;
  return x - p.Gelaende[k].Boeschung_Laenge;
}

// atan2 also covers a vertical step of length 0, which gives 90°; falling ground gives a negative
// angle.
double Schichten_Slope_Angle(const Erddruck_Gelaende& g) {
  return std::atan2(g.Boeschung_Hoehe, g.Boeschung_Laenge) * kSchichtenDeg;
}

// The layer whose values the slip line's terrain walk takes at slope k.
const Erddruck_Schicht& Schichten_Walk_Layer(const Erddruck_Problem& p, int k) {
  return p.Schichten[k < p.Anzahl_Schichten ? k : 0];
}

// Works in three stages: it settles the start point, carries it down over the slopes to the top of
// the first layer, then follows it through the layers until it passes the wall. segment 0 starts
// at that top, segment k at the crest of slope k - 1 of the list, and -1 at the point itself.
// 1e100 means that the wall is not reached.
double Schichten_Line_Depth(int active, int slip, int segment, double* ratio, double x, double z) {
  const Erddruck_Problem* pp = Get_Erddruck_Arbeit_Problem();
  // Set before the early returns so that the caller finds a defined value in every case.
  if (ratio) *ratio = 0.0;
  if (!pp || pp->Anzahl_Schichten <= 0) return 1e100;
  const Erddruck_Problem& p = *pp;
  const int ng = p.Anzahl_Gelaende;
  int layer = 0;
  double x0 = x, z0 = p.Oberkante;
  int walk_from = -1;
  double first_drop = 0.0;
  if (segment == -1 && Schichten_Pos(z - p.Oberkante, 3)) {
    double zt = p.Oberkante;
    layer = -1;
    for (int i = 0; i < p.Anzahl_Schichten; ++i) {
      // A point on a boundary belongs to the upper layer; the line then covers no height there and
      // enters the next layer unchanged.
      if (!Schichten_Neg(zt + p.Schichten[i].Dicke - z, 3)) {
        layer = i;
        break;
      }
      zt += p.Schichten[i].Dicke;
    }
    if (layer < 0) return 1e100;
    z0 = z;
  } else if ((segment == -1 && !Schichten_Neg(z - p.Oberkante, 3)) || segment == 0) {
    // From the top of the first layer.
  } else if (segment == -1) {
    // Climbs slope by slope until the ground is as high as the point, and notes how far the point
    // lies above that slope's foot. With the top at 0 and heights of 2 and 3, z = -3 falls in the
    // second slope with a first drop of 1.
    double level = p.Oberkante;
    for (int k = 0; k < ng; ++k) {
      const double foot = level;
      level -= p.Gelaende[k].Boeschung_Hoehe;
      if (!Schichten_Neg(z - level, 3)) {
        walk_from = k;
        first_drop = foot - z;
        break;
      }
    }
    if (walk_from < 0) return 1e100;
  } else {
    if (segment > ng) return 1e100;
    walk_from = segment - 1;
    first_drop = p.Gelaende[walk_from].Boeschung_Hoehe;
  }
  // Goes from the starting slope back to the wall. The first slope counts only with the height
  // below the point, the others with their full height.
  for (int k = walk_from; k >= 0; --k) {
    const Erddruck_Gelaende& g = p.Gelaende[k];
    const double drop = k == walk_from ? first_drop : g.Boeschung_Hoehe;
    double angle = g.Projektionswinkel;
    if (slip) {
      if (p.Einfacher_Gleitwinkel) {
        angle = Calc_Gleitflaechenwinkel(active, 0.0, 0.0, 0.0, g.Projektionswinkel);
      } else {
        const Erddruck_Schicht& l = Schichten_Walk_Layer(p, k);
        angle = Calc_Gleitflaechenwinkel(active, l.Wandneigung, 0.0, Get_Erddruck_Wandreibung(active, &l),
                                         g.Projektionswinkel);
      }
    }
    const double start = Schichten_Slope_Start(p, k);
    double nx = x0 - drop / std::tan(angle * kSchichtenGrad);
    // The line may not pass the slope's foot while still above it, so it continues from there. A
    // drop of 2 at 45° from x = 6 would reach 4; with the foot at 5 it stays at 5.
    if (nx < start) {
      nx = start;
      const double w = g.Projektionswinkel, ang = Schichten_Slope_Angle(g);
      // The ratio is filled in only for the φ line, at the slope next to the wall and when that
      // slope is steeper than its Projektionswinkel. It compares level ground with ground inclined
      // at that angle: coefficients of 0.3 and 0.5 give 0.3 / 0.2 = 1.5.
      if (!slip && ratio && k == 0 && ang > w) {
        const Erddruck_Schicht& l = p.Schichten[0];
        const double f = active ? l.Faktor_delta_aktiv : l.Faktor_delta_passiv;
        const double k0 = Calc_Kgh_Coulomb(active, l.Wandneigung, 0.0, f * w, w);
        const double kb = Calc_Kgh_Coulomb(active, l.Wandneigung, std::min(w, ang), f * w, w);
        *ratio = k0 / (kb - k0);
      }
    }
    x0 = nx;
  }
  const std::vector<double> wall = Schichten_Wand_X();
  double zt = p.Oberkante;
  for (int i = 0; i < layer; ++i) zt += p.Schichten[i].Dicke;
  // Each layer bends the line to its own angle. For a vertical wall at x = 0, a start at x = 2 on
  // top, 45° and layers of 1.5 m, the line is at 0.5 below the first layer and at -1 below the
  // second, so it meets the wall in the second, at depth 2.
  for (int i = layer; i < p.Anzahl_Schichten; ++i) {
    const Erddruck_Schicht& l = p.Schichten[i];
    const double zb = zt + l.Dicke;
    double a = l.Reibungswinkel;
    if (slip) {
      // The slip angle depends on the equivalent inclination, so the terrain step must have filled
      // the records before; the simple variant uses φ alone.
      const Erddruck_Schicht_Werte* w = Get_Erddruck_Schicht_Werte(i);
      a = p.Einfacher_Gleitwinkel
              ? Calc_Gleitflaechenwinkel(active, 0.0, 0.0, 0.0, l.Reibungswinkel)
              : Calc_Gleitflaechenwinkel(active, l.Wandneigung, w ? w->Neigung_eq : 0.0,
                                         Get_Erddruck_Wandreibung(active, &l), l.Reibungswinkel);
    }
    const double xl = x0 - (zb - z0) / std::tan(a * kSchichtenGrad);
    const double xw = wall[static_cast<size_t>(i) + 1];
    if (!Schichten_Neg(xw - xl, 5))
      return Schichten_Meet(x0, z0, a, wall[static_cast<size_t>(i)], zt, l.Wandneigung);
    x0 = xl;
    z0 = zb;
    zt = zb;
  }
  return 1e100;
}

}  // namespace

double Calc_Tiefe_Phi_Linie(int active, int segment, double* ratio, double x, double z) {
  return Schichten_Line_Depth(active, 0, segment, ratio, x, z);
}

double Calc_Tiefe_Gleitlinie(int active, int segment, double x, double z) {
  return Schichten_Line_Depth(active, 1, segment, nullptr, x, z);
}

// --- Preparation --------------------------------------------------------------

namespace {

// Splits the working layer that holds depth z there.
void Schichten_Split_At(double z) {
  // A depth on a boundary or outside the layers changes nothing, so the 1e100 of a line that
  // misses the wall can be passed in directly.
  Erddruck_Problem& p = g_erddruck_arbeit.problem;
  double zt = p.Oberkante;
  for (int i = 0; i < p.Anzahl_Schichten; ++i) {
    const double zb = zt + p.Schichten[i].Dicke;
    if (Schichten_Pos(z - zt, 3) && Schichten_Neg(z - zb, 3)) {
      Split_Erddruck_Schicht(i, z - zt);
      return;
    }
    zt = zb;
  }
}

// Gives every layer its effective unit weight, splitting the one that holds the water table. With
// layers of 3 and 4 m and water at depth 2 below a top at 0, the result is 2 m with the full
// weight, then 1 m and 4 m with the buoyant one.
void Schichten_Ground_Water() {
  Erddruck_Arbeit_State& s = g_erddruck_arbeit;
  Erddruck_Problem& p = s.problem;
  double zt = p.Oberkante;
  for (int i = 0; i < p.Anzahl_Schichten; ++i) {
    const double h = p.Schichten[i].Dicke;
    if (Split_Erddruck_Schicht(i, p.Grundwasser - zt)) {
      s.werte[static_cast<size_t>(i)].Wichte_eff = p.Schichten[i].Wichte;
      s.werte[static_cast<size_t>(i) + 1].Wichte_eff = p.Schichten[i + 1].Wichte_unter_Auftrieb;
      zt += p.Schichten[i].Dicke;
      // Steps over the new lower part, whose weight is already set.
      ++i;
      zt += p.Schichten[i].Dicke;
      continue;
    }
    s.werte[static_cast<size_t>(i)].Wichte_eff =
        Schichten_Pos(zt + h - p.Grundwasser, 3) ? p.Schichten[i].Wichte_unter_Auftrieb : p.Schichten[i].Wichte;
    zt += h;
  }
}

// Straight lines through (z0, a0)-(z1, a1) and (z0, b0)-(z1, b1): the depth
// where they meet, 0 when parallel.
double Schichten_Cross(double z0, double z1, double a0, double a1, double b0, double b1) {
  double z = 0.0, e = 0.0;
  Intersect_Lines(z0, a0, z1, a1, z0, b0, z1, b1, &z, &e);
  return z;
}

// Depth where the line from the slope's start meets the wall, 1000 when it
// does not above the foot.
double Schichten_Z_Int(double x, double z, double ang) {
  // Follows the slope's line down with the smaller of slope angle and φ in each layer. A crossing
  // counts only above the wall's foot; the 1000 returned otherwise lies so deep that the inclined
  // pressure line starts far below the wall.
  const Erddruck_Problem& p = g_erddruck_arbeit.problem;
  const double foot = g_erddruck_arbeit.wand.Unterkante;
  const std::vector<double> wall = Schichten_Wand_X();
  // Above the layers: the first layer's angle against the head's wall line.
  double x0 = x, z0 = z;
  if (p.Anzahl_Schichten <= 0) return 1000.0;
  double zt = p.Oberkante;
  double zh = 0.0;
  if (z0 < zt) {
    // The head's wall line runs through the wall's top at depth 0.
    const double a = std::min(ang, p.Schichten[0].Reibungswinkel);
    const double xl = x0 - (zt - z0) / std::tan(a * kSchichtenGrad);
    const double xw = -std::tan(p.Wandneigung_Kopf * kSchichtenGrad) * z0;
    if (Schichten_Hit(x0, z0, xl, zt, xw, z0, wall[0], zt, &zh)) return Schichten_Neg(zh - foot, 5) ? zh : 1000.0;
    x0 = xl;
    z0 = zt;
  }
  for (int i = 0; i < p.Anzahl_Schichten; ++i) {
    const double zb = zt + p.Schichten[i].Dicke;
    // Layers that end above the start point are skipped; this happens when the ground in front has
    // fallen below the wall's top.
    if (zb > z0) {
      const double a = std::min(ang, p.Schichten[i].Reibungswinkel);
      const double xl = x0 - (zb - z0) / std::tan(a * kSchichtenGrad);
      const size_t k = static_cast<size_t>(i);
      if (Schichten_Hit(x0, z0, xl, zb, wall[k], zt, wall[k + 1], zb, &zh))
        return Schichten_Neg(zh - foot, 5) ? zh : 1000.0;
      x0 = xl;
      z0 = zb;
    }
    zt = zb;
    // Below the foot no crossing would count, so the search ends there.
    if (!Schichten_Neg(zb - foot, 5)) break;
  }
  return 1000.0;
}

// Finds the depths between which slope j acts as inclined ground. Above them the ground counts as
// if the slope were absent, below them as level ground carrying the slope's weight. It needs the
// effective weights of the ground-water step and may add layers.
void Schichten_Rising_Slope(int active, int j, double ang) {
  Erddruck_Arbeit_State& s = g_erddruck_arbeit;
  Erddruck_Problem& p = s.problem;
  const Erddruck_Gelaende* g = p.Gelaende;
  // a. Start point, carried down over lower ground in front of it.
  double x = Schichten_Slope_Start(p, j);
  double z = p.Oberkante;
  for (int k = 0; k < j; ++k) z -= g[k].Boeschung_Hoehe;
  for (int k = j - 1; k >= 0; --k) {
    double level = z;
    double sum = 0.0;
    for (int m = k; m <= j - 1; ++m) sum += g[m].Boeschung_Hoehe;
    level = p.Oberkante;
    for (int m = 0; m < j; ++m) level -= g[m].Boeschung_Hoehe;
    level += sum;
    // level is the ground height at the foot of slope k. If it lies below the current point, the
    // point moves down to it and towards the wall. With a slope of 2 m in front, a
    // Projektionswinkel of 30° and ang = 45°, the flatter 30° applies and x shrinks by 3.46.
    const double d = level - z;
    if (d > 0.0) {
      z += d;
      x -= d / std::tan(std::min(g[k].Projektionswinkel, ang) * kSchichtenGrad);
    }
  }
  // b., c. Where the inclined line meets the wall, and the overburden there.
  const double z_int = Schichten_Z_Int(x, z, ang);
  double sigma_int = 0.0;
  {
    // Sums weight times thickness down to z_int, cutting the layer that contains it and extending
    // the last one if z_int lies deeper. Subtracting this sum makes the inclined pressure line
    // start from zero at z_int.
    double zt = p.Oberkante;
    for (int i = 0; i < p.Anzahl_Schichten && zt < z_int; ++i) {
      const double zb = zt + p.Schichten[i].Dicke;
      const double bottom = i == p.Anzahl_Schichten - 1 ? std::max(zb, z_int) : zb;
      sigma_int += s.werte[static_cast<size_t>(i)].Wichte_eff * (std::min(bottom, z_int) - zt);
      zt = zb;
    }
  }
  double q_prev = 0.0, q_j = 0.0;
  // q_prev is the load of the slopes before j and q_j includes slope j; they shift the two
  // level-ground pressure lines that bound the inclined one.
  for (int k = 0; k <= j; ++k) {
    if (k < j) q_prev += g[k].Boeschung_Hoehe * g[k].Wichte_Gelaende;
    q_j += g[k].Boeschung_Hoehe * g[k].Wichte_Gelaende;
  }
  // d. The three pressure lines per layer and where they cross.
  double zt = p.Oberkante, s1 = -sigma_int, s0 = 0.0;
  // The inclined line e1 takes over where it crosses e2, the pressure without slope j, and gives
  // way where it crosses e3, the pressure with its full load. Both depths are stored per layer,
  // because each layer has its own coefficients.
  for (int i = 0; i < p.Anzahl_Schichten; ++i) {
    const Erddruck_Schicht& l = p.Schichten[i];
    Erddruck_Schicht_Werte& w = s.werte[static_cast<size_t>(i)];
    const double h = i == p.Anzahl_Schichten - 1 ? std::max(1000.0 - zt, l.Dicke) : l.Dicke;
    const double delta = Get_Erddruck_Wandreibung(active, &l);
    double kl = 0.0, kr = 0.0;
    double k1 = Calc_Kgh_Mobilisiert(p.Norm, active, 'g', p.Anteil_Erddruck, l.Wandneigung, 0.0, delta,
                                     l.Reibungswinkel, p.Grenzwinkel_gekruemmt, p.Gleitflaechen_Verfahren, &kl,
                                     &kr, nullptr);
    double k2 = Calc_Kgh_Mobilisiert(p.Norm, active, 'g', p.Anteil_Erddruck, l.Wandneigung,
                                     std::min(ang, l.Reibungswinkel), delta, l.Reibungswinkel,
                                     p.Grenzwinkel_gekruemmt, p.Gleitflaechen_Verfahren, &kl, &kr, nullptr);
    if (l.K_vorgegeben >= 0.0) {
      double rest = l.K_vorgegeben_Ruhe;
      const double kg = Blend_Erddruckbeiwert(active, &rest, l.K_vorgegeben, p.Anteil_Erddruck);
      // A given coefficient replaces the level-ground value, and the increase due to the slope is
      // kept. k1 = 0.30, k2 = 0.42 and kg = 0.25 lead to k2 = 0.37. k2 has to be changed first,
      // while k1 still holds the computed value.
      k2 = k2 - k1 + kg;
      k1 = kg;
    }
    // The coefficient is computed for an inclination of φ at most, so a steeper slope is covered
    // by this factor: ang = 40° with φ = 30° gives 1.45, while a slope up to φ gives 1.
    const double f = std::max(1.0, std::tan(ang * kSchichtenGrad) / std::tan(l.Reibungswinkel * kSchichtenGrad));
    const double dw = w.Wichte_eff * h;
    const double e1t = f * k2 * s1, e1b = f * k2 * (s1 + dw);
    const double e2t = k1 * (s0 + q_prev), e2b = k1 * (s0 + dw + q_prev);
    const double e3t = k1 * (s0 + q_j), e3b = k1 * (s0 + dw + q_j);
    w.Faktoren_j[static_cast<size_t>(j)] = f;
    w.z_Beginn_j[static_cast<size_t>(j)] = Schichten_Cross(zt, zt + h, e1t, e1b, e2t, e2b);
    w.z_Ende_j[static_cast<size_t>(j)] = Schichten_Cross(zt, zt + h, e1t, e1b, e3t, e3b);
    // Carries on with the real thickness, not with h, which is stretched for the last layer.
    s1 += w.Wichte_eff * l.Dicke;
    s0 += w.Wichte_eff * l.Dicke;
    zt += l.Dicke;
  }
  // e. Assignment from the top, splitting where the inclined line begins
  // and ends to govern.
  zt = p.Oberkante;
  for (int i = 0; i < p.Anzahl_Schichten; ++i) {
    const double zb = zt + p.Schichten[i].Dicke;
    const Erddruck_Schicht_Werte& w = s.werte[static_cast<size_t>(i)];
    // Copied out as plain numbers because a split below may move the records and leave w dangling.
    const double zB = w.z_Beginn_j[static_cast<size_t>(j)], zE = w.z_Ende_j[static_cast<size_t>(j)];
    const double f = w.Faktoren_j[static_cast<size_t>(j)];
    if (Schichten_Neg(zb - zB, 3)) {
      // Wholly above the inclined line.
    } else if (Schichten_Pos(zB - zt, 3)) {
      // Only the upper part is passed now; the lower one comes up in the next round with the same
      // stored depths and falls into the inclined case. A layer from 0 to 6 with zB = 2 and zE = 5
      // thus ends as 0-2 unchanged, 2-5 inclined and 5-6 loaded.
      Split_Erddruck_Schicht(i, zB - zt);
    } else if (Schichten_Neg(zt - zE, 3)) {
      // The split has to come before the assignments, otherwise the part below zE would inherit
      // the inclination and the negative stress.
      if (Schichten_Pos(zb - zE, 3)) Split_Erddruck_Schicht(i, zE - zt);
      Erddruck_Schicht_Werte& u = s.werte[static_cast<size_t>(i)];
      u.Gelaende_Index = j;
      u.Neigung_eq = std::min(p.Schichten[i].Reibungswinkel, ang);
      u.Faktor_Wichte = f;
      // Replaces the loads of earlier slopes, while the loaded case below adds to them.
      u.Zusatzspannung = -sigma_int;
    } else {
      s.werte[static_cast<size_t>(i)].Zusatzspannung += g[j].Boeschung_Hoehe * g[j].Wichte_Gelaende;
    }
    zt += p.Schichten[i].Dicke;
  }
}

// Takes the slopes outwards from the wall, so a later one builds on or overwrites the records of
// an earlier one. Level ground is skipped. A falling slope covers all layers: its angle, limited
// to φ, is entered as negative and the added stress goes back to 0.
void Schichten_Terrain(int active) {
  Erddruck_Problem& p = g_erddruck_arbeit.problem;
  for (int j = 0; j < p.Anzahl_Gelaende; ++j) {
    const double ang = Schichten_Slope_Angle(p.Gelaende[j]);
    if (std::fabs(ang) < 0.001) continue;
    if (ang < 0.0) {
      for (int i = 0; i < p.Anzahl_Schichten; ++i) {
        Erddruck_Schicht_Werte& w = g_erddruck_arbeit.werte[static_cast<size_t>(i)];
        w.Gelaende_Index = j;
        w.Neigung_eq = -std::min(p.Schichten[i].Reibungswinkel, std::fabs(ang));
        w.Faktor_Wichte = 1.0;
        w.Zusatzspannung = 0.0;
      }
    } else {
      Schichten_Rising_Slope(active, j, ang);
    }
  }
}

// Runs after the terrain step because the coefficients depend on Neigung_eq.
void Schichten_Cohesion(int active) {
  Erddruck_Arbeit_State& s = g_erddruck_arbeit;
  const Erddruck_Problem& p = s.problem;
  for (int i = 0; i < p.Anzahl_Schichten; ++i) {
    const Erddruck_Schicht& l = p.Schichten[i];
    Erddruck_Schicht_Werte& w = s.werte[static_cast<size_t>(i)];
    if (active) {
      w.Kohaesion_eff = l.Kohaesion * p.Kohaesion_Faktor_aktiv;
    } else {
      w.Kohaesion_eff = l.Kohaesion * p.Kohaesion_Faktor_passiv;
      // For the passive side of a wall with a width the cohesion is halved, and procedures 2 and 3
      // double it; where both apply, the two steps cancel out.
      if (s.wand.Breite > 0.0) w.Kohaesion_eff /= 2.0;
      if (p.Kohaesion_Verfahren == 2 || p.Kohaesion_Verfahren == 3) w.Kohaesion_eff *= 2.0;
    }
    const double delta = Get_Erddruck_Wandreibung(active, &l);
    const double k1 = Calc_Kch(active, l.Wandneigung, w.Neigung_eq, delta, l.Reibungswinkel,
                               p.Grenzwinkel_gekruemmt, p.Kohaesion_Verfahren);
    const double k2 = Calc_Kch(active, l.Wandneigung, w.Neigung_eq, 0.0, l.Reibungswinkel,
                               p.Grenzwinkel_gekruemmt, p.Kohaesion_Verfahren);
    if (l.Kc_vorgegeben < 0.0) {
      w.Kc = k1;
      w.Kc0 = k2;
    } else {
      w.Kc = l.Kc_vorgegeben;
      // A given Kc has no counterpart without wall friction, so it is scaled by the computed pair:
      // 1.8 with k1 = 1.2 and k2 = 1.0 gives 1.5. If k1 is 0 the given value is used unchanged.
      w.Kc0 = k1 != 0.0 ? l.Kc_vorgegeben * k2 / k1 : l.Kc_vorgegeben;
    }
  }
}

}  // namespace

// Reduces the overburden in the shadow of the reference point: 0 from its depth to z1, where the φ
// line meets the wall, then rising linearly to 1 at z2, where the slip line does. Splitting at all
// three depths lets each layer fall into a single zone. A Bezugswert of 0 or a point at or below
// the foot leaves the factors at 1.
int Prepare_Auflastfaktoren() {
  Erddruck_Arbeit_State& s = g_erddruck_arbeit;
  const Erddruck_Wand& w = s.wand;
  if (!s.has_problem || !Schichten_Pos(w.Bezugswert, 2) || !Schichten_Neg(w.Bezugstiefe - w.Unterkante, 2))
    return 0;
  Schichten_Split_At(w.Bezugstiefe);
  const double z1 = Calc_Tiefe_Phi_Linie(1, -1, nullptr, w.Bezugswert, w.Bezugstiefe);
  Schichten_Split_At(z1);
  const double z2 = Calc_Tiefe_Gleitlinie(1, -1, w.Bezugswert, w.Bezugstiefe);
  Schichten_Split_At(z2);
  const Erddruck_Problem& p = s.problem;
  double zt = p.Oberkante;
  for (int i = 0; i < p.Anzahl_Schichten; ++i) {
    const double zb = zt + p.Schichten[i].Dicke;
    Erddruck_Schicht_Werte& r = s.werte[static_cast<size_t>(i)];
    if (Schichten_Pos(zb - w.Bezugstiefe, 2) && Schichten_Neg(zt - z2, 2)) {
      if (!Schichten_Pos(zb - z1, 2)) {
        r.Auflast_oben = r.Auflast_unten = 0.0;
      } else if (!Schichten_Neg(zt - z1, 2) && !Schichten_Pos(zb - z2, 2)) {
        // Equal depths would divide by zero, so a huge number with the sign of the depth takes the
        // place of the quotient.
        if (z2 == z1) {
          r.Auflast_oben = zt < 0.0 ? -1e100 : 1e100;
          r.Auflast_unten = zb < 0.0 ? -1e100 : 1e100;
        } else {
          // With z1 = 3 and z2 = 5 a layer from 3 to 4 gets 0 at its top and 0.5 at its bottom,
          // the next one 0.5 and 1.
          r.Auflast_oben = (zt - z1) / (z2 - z1);
          r.Auflast_unten = (zb - z1) / (z2 - z1);
        }
      }
    }
    zt = zb;
  }
  return 1;
}

void Prepare_Erddruck_Schichten_Neigungen(int active, const Erddruck_Problem* problem,
                                          const Erddruck_Wand* range, int want) {
  Set_Erddruck_Arbeit(problem, range);
  Erddruck_Arbeit_State& s = g_erddruck_arbeit;
  if (!s.has_problem) return;
  // 1. One fresh work record per layer.
  s.capacity = s.problem.Anzahl_Schichten;
  // Replaces all records, so nothing from an earlier run remains, and gives them their starting
  // values once the problem is in place.
  s.werte.assign(static_cast<size_t>(s.capacity), Erddruck_Schicht_Werte{});
  for (Erddruck_Schicht_Werte& w : s.werte) Init_Erddruck_Schicht_Werte(&w);
  // The order is fixed: terrain reads the effective weights, cohesion and the slip line read the
  // equivalent inclinations, and the splits for the load factors come last so that they copy
  // finished records.
  Schichten_Ground_Water();
  Schichten_Terrain(active);
  Schichten_Cohesion(active);
  Prepare_Auflastfaktoren();
  if (want) {
    // Read only now because each step before may have added layers. With want = 0 the list of an
    // earlier call stays as it is.
    s.neigungen.clear();
    for (int i = 0; i < s.problem.Anzahl_Schichten; ++i) s.neigungen.push_back(s.werte[static_cast<size_t>(i)].Neigung_eq);
  }
}

void Prepare_Erddruck_Schichten(int active, const Erddruck_Problem* problem, const Erddruck_Wand* range) {
  Prepare_Erddruck_Schichten_Neigungen(active, problem, range, 0);
}

// Hands out the stored list itself, so its contents change with the next preparation that asks for
// the inclinations.
const std::vector<double>& Get_Erddruck_Neigungen() { return g_erddruck_arbeit.neigungen; }
