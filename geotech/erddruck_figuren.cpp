/*
 * Builds earth-pressure figures as lists of depth segments with ordinates at top and bottom: the
 * minimum pressure from a 40° friction angle, the governing active pressure, the excess from
 * compaction and the redistributed shapes. Calc_Erddruck_Figuren drives the rest: it copies its
 * input into one global state, computes the active and at-rest shares or the passive pressure,
 * weights and merges them, and leaves ten labelled records there. The getters hand out pointers
 * into that state, so they must follow a calculation, and the next calculation invalidates what
 * they returned. The choice of the last active routine and its minimum list also live there and
 * steer the compaction figure.
 */
#include "geotech/erddruck_figuren.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "geotech/erddruck_listen.h"
#include "geotech/erddruck_schichten.h"
#include "itools/ombu.h"
#include "itools/rounding.h"
#include "platform/vukstate.h"

namespace {

// Radians per degree; the angles of the segments are held in degrees and converted where a tangent
// is taken.
constexpr double kFigurenGrad = 0.017453292519943295;

// One instance serves the whole program, so two calculations running at once would overwrite each
// other's lists.
struct Erddruck_Figuren_State {
  // The minimum-pressure list of the last active calculation and which
  // active routine ran last (1 by ordinates, 2 by resultants) in which mode.
  Erddruck_Ordinate* minimum = nullptr;
  // Length of the minimum list; a count of 0 also tells Figuren_Letzte_Aktiv to use the plain
  // distribution.
  int minimum_count = 0;
  int last_routine = 0;
  int last_mode = 0;
  // The figures of the last call.
  Erddruck_Problem problem{};
  Erddruck_Wand range{};
  // Tells whether problem holds memory to release; set after the copies are complete and cleared
  // on release.
  bool has_copies = false;
  // 1 is the active side with an active share above 0, 2 the active side purely at rest, 3 the
  // passive side.
  int side_mode = 0;
  // The index is the figure: 0 soil weight, 1 cohesion, 2 both, 3 at rest, 4 active share, 5
  // at-rest share, 6 the combined pressure, 7 after redistribution, 8 compaction excess, 9 the
  // result. The passive side fills the fields ending in _1, the active side those ending in _2.
  Erddruck_Ausgabe records[10]{};
  bool has_records = false;
};

Erddruck_Figuren_State g_erddruck_figuren;

// Releases the records and the problem copy, each under its flag, so a repeated call does nothing.
// The minimum list stays, because it belongs to the active routines and not to the figures.
void Figuren_Free_Records() {
  Erddruck_Figuren_State& s = g_erddruck_figuren;
  if (s.has_records)
    for (Erddruck_Ausgabe& r : s.records) Free_Erddruck_Ausgabe(&r);
  s.has_records = false;
  if (s.has_copies) Free_Erddruck_Problem(&s.problem);
  s.has_copies = false;
}

// The lists are freed before the state is replaced by a fresh one; the assignment alone would drop
// the pointers without releasing their memory.
const int kErddruckFigurenRegistered = Register_State_Reset([] {
  Figuren_Free_Records();
  Free_Erddruck_Ordinaten(g_erddruck_figuren.minimum_count, &g_erddruck_figuren.minimum);
  g_erddruck_figuren = Erddruck_Figuren_State{};
});

// A problem that owns a copy of source.
struct Figuren_Kopie {
  Erddruck_Problem p{};
  explicit Figuren_Kopie(const Erddruck_Problem* source) {
    (void)kErddruckFigurenRegistered;
    // The copy is built on an initialised, empty problem that uses the hooks of the source.
    Init_Erddruck_Problem(&p, 0, 0, 0, source->Hooks);
    Copy_Erddruck_Problem(&p, source);
  }
  ~Figuren_Kopie() { Free_Erddruck_Problem(&p); }
  // Copying is ruled out, since two objects holding the same pointers would free them twice.
  Figuren_Kopie(const Figuren_Kopie&) = delete;
  Figuren_Kopie& operator=(const Figuren_Kopie&) = delete;
};

// A segment list that frees itself.
struct Figuren_Liste {
  Erddruck_Ordinate* l = nullptr;
  int n = 0;
  Figuren_Liste() = default;
  ~Figuren_Liste() { Free_Erddruck_Ordinaten(n, &l); }
  Figuren_Liste(const Figuren_Liste&) = delete;
  Figuren_Liste& operator=(const Figuren_Liste&) = delete;
  // Hands the list over to the caller, who must free it from then on. Count and pointer are
  // cleared so that the destructor finds nothing to free.
  void Release(int* count, Erddruck_Ordinate** list) {
    *count = n;
    *list = l;
    n = 0;
    l = nullptr;
  }
};

// Returns the range with the conversion width switched off, so that intermediate figures stay
// unscaled and the width is applied once, to the finished list. It is a plain struct copy:
// anything it points to still belongs to the original range and must not be freed through it.
Erddruck_Wand Figuren_Ohne_Umrechnung(const Erddruck_Wand* range) {
  Erddruck_Wand w = *range;
  w.Umrechnungsbreite = -1.0;
  return w;
}

// Applies the conversion width in place. A width that rounds to 0.00 or is negative, such as the
// -1 set by Figuren_Ohne_Umrechnung, leaves the list as it is.
void Figuren_Umrechnung(const Erddruck_Wand* range, int n, Erddruck_Ordinate* list) {
  if (Round_Value(range->Umrechnungsbreite, 2) > 0.0) Scale_Erddruck_Ordinaten_Breite(n, list, range->Umrechnungsbreite, -1.0);
}

void Figuren_Minimum_Leeren() {
  Free_Erddruck_Ordinaten(g_erddruck_figuren.minimum_count, &g_erddruck_figuren.minimum);
  g_erddruck_figuren.minimum_count = 0;
}

// Horizontal resultant of the segments inside [top, bottom] (2 decimals).
double Figuren_Resultierende(int n, const Erddruck_Ordinate* l, double top, double bottom) {
  double e = 0.0;
  for (int i = 0; l && i < n; ++i)
    if (Round_Value(l[i].z_oben - top, 2) >= 0.0 && Round_Value(l[i].z_unten - bottom, 2) <= 0.0)
      e += (l[i].z_unten - l[i].z_oben) * (l[i].eh_oben + l[i].eh_unten) / 2.0;
  return e;
}

}  // namespace

// Runs the active calculation on a copy in which each layer has a friction angle of 40° and no
// cohesion, so the caller's problem keeps its own soil values. The caller owns the resulting list.
int Calc_Mindesterddruck_40(const Erddruck_Problem* problem, const Erddruck_Wand* range, Erddruck_Ordinate** list) {
  if (!problem || !range || !list) return 0;
  Figuren_Kopie c(problem);
  for (int i = 0; i < c.p.Anzahl_Schichten; ++i) {
    c.p.Schichten[i].Reibungswinkel = 40.0;
    c.p.Schichten[i].Kohaesion = 0.0;
  }
  const Erddruck_Wand w = Figuren_Ohne_Umrechnung(range);
  const int n = Calc_Erddruck_Verteilung(1, &c.p, &w, list);
  // The coefficient used in this run is the minimum coefficient, and is stored as such for later
  // readers of the segments.
  for (int i = 0; i < n; ++i) (*list)[i].K_min = (*list)[i].K_cal;
  Figuren_Umrechnung(range, n, *list);
  return n;
}

int Calc_Aktiver_Erddruck(const Erddruck_Problem* problem, const Erddruck_Wand* range, int with_minimum,
                          int mode, Erddruck_Ordinate** list) {
  if (!problem || !range || !list) return 0;
  // The old minimum list is dropped even if this call asks for no minimum, so the state describes
  // the last run.
  Figuren_Minimum_Leeren();
  g_erddruck_figuren.last_routine = 1;
  g_erddruck_figuren.last_mode = mode;
  Figuren_Kopie c(problem);
  const Erddruck_Wand w = Figuren_Ohne_Umrechnung(range);
  int n = Calc_Erddruck_Verteilung(1, &c.p, &w, list);
  // Set after the distribution is computed, so it acts on the merge alone. Mode 0 puts the lower
  // limit of the ordinates at 0; any other mode puts it so low that it has no practical effect.
  c.p.e_Mindest = mode == 0 ? 0.0 : -1e100;
  if (with_minimum) {
    c.p.K_Mindest = -1.0;
    // The merge also delivers the minimum list into the state, where Get_Mindesterddruck_Liste and
    // the compaction calculation find it.
    n = Merge_Erddruck_Ordinaten(1, &c.p, &w, n, list, &g_erddruck_figuren.minimum_count, &g_erddruck_figuren.minimum);
  } else {
    c.p.K_Mindest = 0.0;
    n = Merge_Erddruck_Ordinaten(0, &c.p, &w, n, list, nullptr, nullptr);
  }
  Figuren_Umrechnung(range, n, *list);
  return n;
}

// Computes up to three candidate figures (plain, minimum, cut at 0) over the full height and then
// picks, layer by layer, the one with the largest horizontal resultant. Only the segments of the
// chosen candidate are taken over, so neighbouring layers can come from different figures.
int Calc_Aktiver_Erddruck_Massgebend(const Erddruck_Problem* problem, const Erddruck_Wand* range,
                                     int with_minimum, int mode, Erddruck_Ordinate** list) {
  if (!problem || !range || !list) return 0;
  Figuren_Minimum_Leeren();
  g_erddruck_figuren.last_routine = 2;
  g_erddruck_figuren.last_mode = mode;
  // The candidates are compared unscaled. The nested call for the minimum gets this range too and
  // therefore does not apply the width a first time.
  const Erddruck_Wand w = Figuren_Ohne_Umrechnung(range);
  const double lambda = problem->Anteil_Erddruck;
  // The plain active figure.
  Figuren_Liste plain;
  {
    Figuren_Kopie c(problem);
    plain.n = Calc_Erddruck_Verteilung(1, &c.p, &w, &plain.l);
    plain.n = Merge_Erddruck_Ordinaten(0, &c.p, &w, plain.n, &plain.l, nullptr, nullptr);
  }
  // The minimum figure: its share λ and the at-rest share 1 - λ.
  Figuren_Liste minimum;
  if (with_minimum) {
    Figuren_Kopie c(problem);
    minimum.n = Calc_Mindesterddruck_40(&c.p, &w, &minimum.l);
    Scale_Erddruck_Ordinaten(minimum.n, minimum.l, lambda);
    // Skipped when the active share rounds to 1, where the at-rest part would have weight 0.
    if (Round_Value(lambda - 1.0, 2) < 0.0) {
      Figuren_Liste rest;
      // Calc_Mindesterddruck_40 worked on its own copy, so this problem still has the real soil
      // values for the at-rest part.
      c.p.Anteil_Erddruck = 0.0;
      rest.n = Calc_Erddruck_Verteilung(1, &c.p, &w, &rest.l);
      // With λ 0.7 the at-rest segments enter with weight 0.3. They cover the same depths as the
      // minimum segments until the merge below.
      minimum.n = Append_Erddruck_Ordinaten_Skaliert(minimum.n, &minimum.l, rest.n, rest.l, 1.0 - lambda);
    }
    minimum.n = Merge_Erddruck_Ordinaten(0, problem, &w, minimum.n, &minimum.l, nullptr, nullptr);
    // Marks the segments after the merge, so the mark is carried into the output wherever the
    // minimum governs.
    for (int i = 0; i < minimum.n; ++i) minimum.l[i].Mindesterddruck = 1;
  }
  // The active figure cut at 0.
  Figuren_Liste cut;
  // Left empty for other modes; the selection below then compares just the plain and minimum
  // figures.
  if (mode == 0) {
    Figuren_Kopie c(problem);
    c.p.K_Mindest = 0.0;
    c.p.e_Mindest = 0.0;
    cut.n = Calc_Erddruck_Verteilung(1, &c.p, &w, &cut.l);
    cut.n = Merge_Erddruck_Ordinaten(1, &c.p, &w, cut.n, &cut.l, nullptr, nullptr);
  }
  // Per layer the figure of the largest resultant. The layer ranges are
  // taken from the problem's top, where the segments start too.
  Figuren_Liste out;
  double zt = problem->Oberkante;
  for (int k = 0; k < problem->Anzahl_Schichten; ++k) {
    const double zb = zt + problem->Schichten[k].Dicke;
    // Stays null if no candidate has a resultant that rounds above 0; the layer then adds no
    // segment to the output.
    const Figuren_Liste* gov = nullptr;
    double e = 0.0;
    if (cut.n > 0) {
      const double r = Figuren_Resultierende(cut.n, cut.l, zt, zb);
      if (Round_Value(r, 2) > 0.0) {
        gov = &cut;
        e = r;
      }
    }
    const double rp = Figuren_Resultierende(plain.n, plain.l, zt, zb);
    // A later candidate must win by at least a rounded 0.01, so on a tie the order is cut, plain,
    // minimum. For example 10.620 against 10.623 keeps the earlier one.
    if (Round_Value(rp - e, 2) > 0.0) {
      gov = &plain;
      e = rp;
    }
    if (minimum.n > 0) {
      const double rm = Figuren_Resultierende(minimum.n, minimum.l, zt, zb);
      if (Round_Value(rm - e, 2) > 0.0) gov = &minimum;
    }
    for (int i = 0; gov && i < gov->n; ++i) {
      const Erddruck_Ordinate& s = gov->l[i];
      if (!(Round_Value(s.z_oben - zt, 2) >= 0.0 && Round_Value(s.z_unten - zb, 2) <= 0.0)) continue;
      out.n = Append_Erddruck_Ordinaten(out.n, &out.l, 1, &s);
      // Taken after the append, since appending may move the list; the reference must not be kept
      // beyond this pass.
      Erddruck_Ordinate& o = out.l[out.n - 1];
      // Cohesion and coefficients come from the first plain segment of the same layer, whichever
      // figure governs, so the output shows the soil's active values beside the governing
      // ordinates.
      for (int j = 0; j < plain.n; ++j)
        if (plain.l[j].Schicht == s.Schicht) {
          o.Kohaesion = plain.l[j].Kohaesion;
          o.K_cal = plain.l[j].K_cal;
          o.K = plain.l[j].K;
          o.K_0 = plain.l[j].K_0;
          o.K_c = plain.l[j].K_c;
          break;
        }
      // -1 marks a layer without a minimum coefficient; the search below replaces it if a minimum
      // segment lies inside the layer.
      o.K_min = -1.0;
      for (int j = 0; j < minimum.n; ++j)
        if (Round_Value(minimum.l[j].z_oben - zt, 2) >= 0.0 && Round_Value(minimum.l[j].z_unten - zb, 2) <= 0.0) {
          o.K_min = minimum.l[j].K_min;
          break;
        }
    }
    zt = zb;
  }
  // The one place where the conversion width enters this result; scaling a candidate earlier would
  // apply it twice.
  Figuren_Umrechnung(range, out.n, out.l);
  int n = 0;
  out.Release(&n, list);
  return n;
}

namespace {

// The active figure of the routine that ran last.
int Figuren_Letzte_Aktiv(const Erddruck_Problem* p, const Erddruck_Wand* w, Erddruck_Ordinate** list) {
  // The problem handed in is not changed by any of the branches. A replay through an active
  // routine rebuilds the global minimum list, so pointers fetched from it earlier become invalid.
  if (g_erddruck_figuren.minimum_count == 0) return Calc_Erddruck_Verteilung(1, p, w, list);
  if (g_erddruck_figuren.last_routine == 2)
    return Calc_Aktiver_Erddruck_Massgebend(p, w, 1, g_erddruck_figuren.last_mode, list);
  return Calc_Aktiver_Erddruck(p, w, 1, g_erddruck_figuren.last_mode, list);
}

}  // namespace

// Returns only the excess that the compaction pressure adds to the active figure, not the total.
// The excess is found once for the full active state and once for the state at rest, and the two
// are added with the weights λ and 1 - λ. A negative e_aktiv or e_ruhe leaves out its share. The
// caller owns the list.
int Calc_Verdichtungserddruck(const Erddruck_Problem* problem, const Erddruck_Wand* range, double lambda,
                              double e_aktiv, double tiefe, double e_ruhe, int method, int, const Erddruck_Ordinate*,
                              Erddruck_Ordinate** list) {
  if (!problem || !range || !list) return 0;
  lambda = std::clamp(lambda, 0.0, 1.0);
  Figuren_Kopie c(problem);
  c.p.K_Mindest = 0.0;
  c.p.Faktor_Mindest = 1.0;
  Figuren_Liste result;
  // Both the figure and the merge read these settings from the problem, so they have to be in
  // place first. The figure itself is discarded; the excess that the merge reports is collected in
  // result with its weight.
  const auto share = [&](double anteil, double e, double grenze, double factor) {
    c.p.Anteil_Erddruck = anteil;
    c.p.e_Mindest = e;
    // The depth calculation takes count and layers by address; local variables keep the problem's
    // own count and pointer untouched.
    int count = c.p.Anzahl_Schichten;
    Erddruck_Schicht* layers = c.p.Schichten;
    c.p.z_Mindest_Anlauf = Calc_Tiefe_Erdwiderstand(&count, &layers, method != 0, e);
    c.p.z_Mindest_Grenze = grenze;
    Figuren_Liste figure, excess;
    figure.n = Figuren_Letzte_Aktiv(&c.p, range, &figure.l);
    figure.n = Merge_Erddruck_Ordinaten(1, &c.p, range, figure.n, &figure.l, &excess.n, &excess.l);
    result.n = Append_Erddruck_Ordinaten_Skaliert(result.n, &result.l, excess.n, excess.l, factor);
  };
  // The active share is limited to the given depth or the lower edge of the wall, whichever is
  // higher up. With λ 0.75 its excess counts 0.75 and that of the at-rest share 0.25.
  if (Round_Value(lambda, 2) > 0.0 && e_aktiv >= 0.0) share(1.0, e_aktiv, std::min(tiefe, range->Unterkante), lambda);
  if (Round_Value(1.0 - lambda, 2) > 0.0 && e_ruhe >= 0.0) share(0.0, e_ruhe, -1.0, 1.0 - lambda);
  // The two shares can cover the same depths, so they are brought together into one list here.
  if (result.n > 0) result.n = Merge_Erddruck_Ordinaten(0, &c.p, range, result.n, &result.l, nullptr, nullptr);
  int n = 0;
  result.Release(&n, list);
  return n;
}

// --- Redistribution -----------------------------------------------------------

int Build_Umlagerung_Polygon(int k, const double* o, const double* z, double factor, int n,
                             const Erddruck_Ordinate* source, Erddruck_Ordinate** result) {
  if (!result) return 0;
  *result = nullptr;
  if (k <= 1) return 0;
  double a = 0.0;
  // Area of the unscaled shape. For o = 0, 1, 1 at 0, 2, 4 m it is 1 + 2 = 3, so a source force of
  // 37.44 with factor 1 gives ordinates 0, 12.48, 12.48, whose area is 37.44 again.
  for (int i = 0; i + 1 < k; ++i) a += (z[i + 1] - z[i]) * (o[i] + o[i + 1]) / 2.0;
  const double eh = Calc_Erddruck_Eh(n, source), ev = Calc_Erddruck_Ev(n, source);
  auto* out = static_cast<Erddruck_Ordinate*>(
      Tool_Realloc(nullptr, static_cast<long>(k - 1) * static_cast<long>(sizeof(Erddruck_Ordinate)), 0));
  // The memory is raw until here; initialising first gives the fields not set below defined
  // values.
  Init_Erddruck_Ordinaten(k - 1, out);
  for (int i = 0; i + 1 < k; ++i) {
    Erddruck_Ordinate& s = out[i];
    s.z_oben = z[i];
    s.z_unten = z[i + 1];
    s.eh_oben = o[i] * eh * factor / a;
    s.eh_unten = o[i + 1] * eh * factor / a;
    s.ev_oben = o[i] * ev * factor / a;
    s.ev_unten = o[i + 1] * ev * factor / a;
    s.Mindesterddruck = 0;
  }
  *result = out;
  return k - 1;
}

// Chooses the shape from side (0 passive, otherwise active) and art, then lets
// Build_Umlagerung_Polygon scale it to the source's forces. The shape spans from the highest to
// the lowest point of the source, whose segments may come in any order and overlap.
int Calc_Umlagerung_Figur(int side, int art, int n, const Erddruck_Ordinate* source, double factor,
                          Erddruck_Ordinate** result) {
  if (!result) return 0;
  *result = nullptr;
  if (n <= 0 || !source) return 0;
  double z_min = source[0].z_oben, z_max = source[0].z_unten, d_max = -1.0;
  for (int i = 0; i < n; ++i) {
    z_min = std::min(z_min, source[i].z_oben);
    z_max = std::max(z_max, source[i].z_unten);
    // The starting value -1 lies below any absolute angle, so the first segment sets the maximum.
    d_max = std::max(d_max, std::fabs(source[i].Wandreibungswinkel));
  }
  const double h = z_max - z_min;
  std::vector<double> z, o;
  bool recompute = false;
  double delta = 0.0;
  const bool passive = side == 0;
  if (!passive && art == 1) {
    // Grows linearly over the upper half and stays constant below; the next two active shapes are
    // a rectangle and a triangle with its largest value at the bottom.
    z = {z_min, z_min + h / 2, z_max};
    o = {0, 1, 1};
  } else if (!passive && (art == 2 || art == 3)) {
    z = {z_min, z_max};
    o = {1, 1};
  } else if (!passive) {
    z = {z_min, z_max};
    o = {0, 1};
  } else if (art == 1) {
    z = {z_min, z_max};
    o = {0, 1};
  } else if (art == 2) {
    double v = 0.0;
    // Eleven points at tenths of the height, each ordinate 1.55 times the one above plus 1: 0, 1,
    // 2.55, 4.95 and so on. Just the ratios matter, as the area is scaled afterwards.
    for (int k = 0; k <= 10; ++k) {
      z.push_back(z_min + k * h / 10);
      o.push_back(v);
      v = 1.55 * v + 1.0;
    }
    recompute = true;
    delta = d_max;
  } else if (art == 3) {
    // This passive kind has no shape: the count is 0 and *result stays null.
    return 0;
  } else {
    // A triangle with its peak at half height, also used for passive art 0. It works with three
    // quarters of the largest wall friction angle, so 20° becomes 15°.
    z = {z_min, z_min + h / 2, z_max};
    o = {0, 1, 0};
    recompute = true;
    delta = 0.75 * d_max;
  }
  // A working copy, its vertical ordinates recomputed for the figure's δ.
  Figuren_Liste copy;
  // The source list must stay unchanged, since Calc_Erddruck_Figuren still keeps it as figure 6.
  copy.n = Append_Erddruck_Ordinaten(0, &copy.l, n, source);
  if (recompute) {
    for (int i = 0; i < copy.n; ++i) {
      Erddruck_Ordinate& s = copy.l[i];
      s.Wandreibungswinkel = delta;
      const double a = s.Wandneigung, d0 = std::fabs(s.Neigung_Ruhedruck);
      // The friction angle adds to the wall inclination on the passive side and is subtracted on
      // the active side. Absolute values make the result independent of the sign the input
      // carries.
      const double t = passive ? std::tan((a + std::fabs(delta)) * kFigurenGrad) : std::tan((a - std::fabs(delta)) * kFigurenGrad);
      const double t0 = passive ? std::tan((a + d0) * kFigurenGrad) : std::tan((a - d0) * kFigurenGrad);
      // The at-rest part keeps its own inclination; only the other part is turned to the new wall
      // friction angle.
      s.ev_oben = -(s.eK_oben * t + s.eK0_oben * t0);
      s.ev_unten = -(s.eK_unten * t + s.eK0_unten * t0);
    }
  }
  return Build_Umlagerung_Polygon(static_cast<int>(z.size()), o.data(), z.data(), factor, copy.n, copy.l, result);
}

int Calc_Umlagerung(int side, int art, int n, const Erddruck_Ordinate* source, Erddruck_Ordinate** result) {
  double factor = 1.0;
  // Calc_Erddruck_Figuren holds the same table of passive factors, except that its art 0 takes the
  // factor from the options; a change here belongs there too.
  if (side == 0 && art != 1) factor = art == 2 || art == 3 ? 0.0 : 0.5;
  return Calc_Umlagerung_Figur(side, art, n, source, factor, result);
}

// --- Figures of a wall side ---------------------------------------------------

namespace {

Erddruck_Ausgabe& Figur(int i) { return g_erddruck_figuren.records[i]; }

// Sets a record's figure (second: the active one) to the list.
void Figur_Setzen(int i, bool second, int n, Erddruck_Ordinate* list) {
  Erddruck_Ausgabe& r = Figur(i);
  if (second) {
    Free_Erddruck_Ordinaten(r.Anzahl_2, &r.Verlauf_2);
    r.Anzahl_2 = list ? n : 0;
    r.Verlauf_2 = list;
  } else {
    Free_Erddruck_Ordinaten(r.Anzahl_1, &r.Verlauf_1);
    r.Anzahl_1 = list ? n : 0;
    r.Verlauf_1 = list;
  }
}

// These two return references so that an append or merge can enlarge a list in place: the new
// count comes back as return value, the pointer through its address.
int& Figur_Anzahl(int i, bool second) { return second ? Figur(i).Anzahl_2 : Figur(i).Anzahl_1; }
Erddruck_Ordinate*& Figur_Verlauf(int i, bool second) { return second ? Figur(i).Verlauf_2 : Figur(i).Verlauf_1; }

void Figur_Text(char* destination, size_t size, const char* text) {
  std::strncpy(destination, text, size - 1);
  // strncpy writes no terminator when the text fills the space, so the last byte is set here;
  // longer texts are cut off.
  destination[size - 1] = '\0';
}

void Figur_Label(int i, bool second, const char* symbol, const char* index, const char* text) {
  Erddruck_Ausgabe& r = Figur(i);
  if (second) {
    Figur_Text(r.Symbol_2, sizeof r.Symbol_2, symbol);
    Figur_Text(r.Index_2, sizeof r.Index_2, index);
    Figur_Text(r.Text_2, sizeof r.Text_2, text);
  } else {
    Figur_Text(r.Symbol_1, sizeof r.Symbol_1, symbol);
    Figur_Text(r.Index_1, sizeof r.Index_1, index);
    Figur_Text(r.Text_1, sizeof r.Text_1, text);
  }
}

// Cohesion counts if the side's factor and the cohesion of at least one layer both round above 0.
// A factor of 0 therefore suppresses the cohesion figures even for cohesive soil.
bool Figuren_Kohaesion(const Erddruck_Problem* p, bool active) {
  const double f = active ? p->Kohaesion_Faktor_aktiv : p->Kohaesion_Faktor_passiv;
  if (!(Round_Value(f, 2) > 0.0)) return false;
  for (int i = 0; i < p->Anzahl_Schichten; ++i)
    if (Round_Value(p->Schichten[i].Kohaesion, 2) > 0.0) return true;
  return false;
}

// Has to run after the figures are copied, because Figur_Kopie sets Art back to 1 and would undo
// the kinds assigned here. Labels are also written for figures that stayed empty.
void Figuren_Labels_Aktiv(double lambda, bool cohesion) {
  char index[40];
  std::snprintf(index, sizeof index, "%cgh", 'a');
  Figur_Label(0, true, "e", index,
              cohesion ? "horiz. aktiver Erddruck infolge Bodengewicht (ohne Kohäsion)"
                       : "horiz. aktiver Erddruck infolge Bodengewicht");
  if (cohesion) Figur(0).Art = 7;
  Figur(1).Art = 6;
  Figur_Label(1, true, "e", "ch", "horiz. Entlastung infolge Kohäsion");
  std::snprintf(index, sizeof index, "%c,g+c,h", 'a');
  Figur_Label(2, true, "e", index, "horiz. aktiver Erddruck infolge Bodengewicht und Kohäsion");
  Figur_Label(3, true, "e", "0gh", "horiz. Ruhedruck infolge Bodengewicht");
  // The format leaves two percent signs in the stored index: λ 0.5 gives "agh,50%%".
  std::snprintf(index, sizeof index, "%cgh,%.0f%%%%", 'a', 100.0 * lambda);
  Figur_Label(4, true, "e", index, "horiz. Erddruck (Anteil aktiver Erddruck)");
  std::snprintf(index, sizeof index, "0gh,%.0f%%%%", 100.0 * (1.0 - lambda));
  Figur_Label(5, true, "e", index, "horiz. Erddruck (Anteil Ruhedruck)");
  Figur_Label(6, true, "e", "gh", "horiz. Erddruck infolge Bodengewicht");
  std::snprintf(index, sizeof index, "%cgh,Uml", 'a');
  Figur_Label(7, true, "e", index, "horiz. Erddruck infolge Bodengewicht nach Umlagerung");
  Figur_Label(8, true, "úe", "vh", "horiz. Erddruckerhöhung infolge Verdichtung");
  Figur_Label(9, true, "e", "h,Res", "resultierender horiz. Erddruck");
}

void Figuren_Labels_Passiv(bool cohesion) {
  Figur_Label(0, false, "e", "pgh",
              cohesion ? "horiz. Erdwiderstand infolge Bodengewicht (ohne Kohäsion)"
                       : "horiz. Erdwiderstand aus Bodengewicht");
  if (cohesion) Figur(0).Art = 7;
  Figur(1).Art = 6;
  Figur_Label(1, false, "e", "ch", "horiz. Erdwiderstand infolge Kohäsion");
  Figur_Label(2, false, "e", "p,g+c,h", "horiz. Erdwiderstand infolge Bodengewicht und Kohäsion");
  Figur_Label(6, false, "e", "pgh", "horiz. Erdwiderstand aus Bodengewicht");
  Figur_Label(7, false, "e", "pgh,Uml", "horiz. Erddruck infolge Bodengewicht nach Umlagerung");
  Figur_Label(9, false, "e", "h,Res", "resultierender horiz. Erdwiderstand");
}

// Record i becomes a copy of record j.
void Figur_Kopie(int i, int j) {
  Copy_Erddruck_Ausgabe(&Figur(i), &Figur(j));
  Figur(i).Art = 1;
}

}  // namespace

// Figure 9 is the result, and *result points into the state: the caller must not free it, and it
// is valid until the next call or reset. With an empty result *result is left untouched. Null
// input returns before anything is released, so the earlier figures remain.
int Calc_Erddruck_Figuren(int aktiv, int with_minimum, const Erddruck_Problem* problem,
                          const Erddruck_Wand* range, const Verdichtung_Optionen* compaction,
                          const Umlagerung_Optionen* redistribution, Erddruck_Ordinate** result) {
  if (!problem || !range) return 0;
  Erddruck_Figuren_State& s = g_erddruck_figuren;
  // The previous call's copies and records are released first.
  Figuren_Free_Records();
  Init_Erddruck_Problem(&s.problem, problem->Anzahl_Lasten, problem->Anzahl_Gelaende, problem->Anzahl_Schichten,
                        problem->Hooks);
  Copy_Erddruck_Problem(&s.problem, problem);
  Init_Erddruck_Wand(&s.range, problem->Hooks);
  Copy_Erddruck_Wand(&s.range, range, problem->Hooks);
  s.has_copies = true;
  for (Erddruck_Ausgabe& r : s.records) {
    Init_Erddruck_Ausgabe(&r, 0, 0);
    r.Art = 1;
  }
  s.has_records = true;
  Erddruck_Problem& c = s.problem;
  const Erddruck_Wand& w = s.range;
  const bool second = aktiv != 0;
  if (aktiv) {
    // Read from the caller's problem, because the share in the working copy is changed to 1 and 0
    // below.
    const double lambda = problem->Anteil_Erddruck;
    s.side_mode = Round_Value(lambda, 2) <= 0.0 ? 2 : 1;
    const bool cohesion = s.side_mode == 1 && Figuren_Kohaesion(problem, true);
    if (Round_Value(lambda, 2) > 0.0) {
      // The full active pressure is computed and weighted afterwards, so figure 0 shows it
      // unreduced while figures 4 and 6 carry the share λ.
      c.Anteil_Erddruck = 1.0;
      Erddruck_Ordinate* l = nullptr;
      int n;
      if (with_minimum) {
        n = Calc_Aktiver_Erddruck_Massgebend(&c, &w, 1, 0, &l);
      } else {
        n = Calc_Erddruck_Verteilung(1, &c, &w, &l);
        // The zero limits go into a separate copy, so c keeps its own minimum settings for the
        // steps that follow.
        Figuren_Kopie t(&c);
        t.p.K_Mindest = 0.0;
        t.p.e_Mindest = 0.0;
        n = Merge_Erddruck_Ordinaten(1, &t.p, &w, n, &l, nullptr, nullptr);
      }
      Figur_Setzen(0, true, n, l);
      Figur_Anzahl(6, true) = Append_Erddruck_Ordinaten_Skaliert(Figur_Anzahl(6, true), &Figur_Verlauf(6, true), n,
                                                                 Figur_Verlauf(0, true), lambda);
      Figur_Kopie(4, 0);
      Scale_Erddruck_Ordinaten(Figur(4).Anzahl_2, Figur(4).Verlauf_2, lambda);
      // Both start as the same segments as figure 0; what sets them apart is the kind and label
      // given at the end.
      if (cohesion) {
        Figur_Kopie(1, 0);
        Figur_Kopie(2, 0);
      }
    }
    if (Round_Value(lambda - 1.0, 2) < 0.0) {
      c.Anteil_Erddruck = 0.0;
      Erddruck_Ordinate* l = nullptr;
      const int n = Calc_Erddruck_Verteilung(1, &c, &w, &l);
      Figur_Setzen(3, true, n, l);
      Figur_Anzahl(6, true) = Append_Erddruck_Ordinaten_Skaliert(Figur_Anzahl(6, true), &Figur_Verlauf(6, true), n,
                                                                 Figur_Verlauf(3, true), 1.0 - lambda);
      // Purely at rest, figure 5 would repeat figure 3 and stays empty.
      if (s.side_mode == 1) {
        Figur_Kopie(5, 3);
        Scale_Erddruck_Ordinaten(Figur(5).Anzahl_2, Figur(5).Verlauf_2, 1.0 - lambda);
      }
    }
    // Puts the real share back before the merge and the compaction calculation read the problem.
    c.Anteil_Erddruck = lambda;
    Figur_Anzahl(6, true) =
        Merge_Erddruck_Ordinaten(0, &c, &w, Figur_Anzahl(6, true), &Figur_Verlauf(6, true), nullptr, nullptr);
    int governing = 6;
    // With no active share there is no redistribution, whatever the options say. Factor 1.0 keeps
    // the size of the resultant and changes its distribution over the depth.
    if (s.side_mode == 1 && redistribution) {
      Erddruck_Ordinate* l = nullptr;
      const int n = Calc_Umlagerung_Figur(1, redistribution->Art, Figur_Anzahl(6, true), Figur_Verlauf(6, true), 1.0, &l);
      Figur_Setzen(7, true, n, l);
      governing = 7;
    }
    Figur_Anzahl(9, true) = Append_Erddruck_Ordinaten(0, &Figur_Verlauf(9, true), Figur_Anzahl(governing, true),
                                                      Figur_Verlauf(governing, true));
    if (compaction) {
      double ea = 0, t = 0, e0 = 0;
      Get_Verdichtung_Werte(lambda, compaction, &ea, &t, &e0);
      Erddruck_Ordinate* l = nullptr;
      const int n = Calc_Verdichtungserddruck(&c, &w, lambda, ea, t, e0, compaction->Beiwert_Verfahren,
                                              Figur_Anzahl(6, true), Figur_Verlauf(6, true), &l);
      Figur_Setzen(8, true, n, l);
      // The excess is appended without a merge, so figure 9 can hold two segments for the same
      // depth; their ordinates have to be added to get the total there.
      Figur_Anzahl(9, true) = Append_Erddruck_Ordinaten(Figur_Anzahl(9, true), &Figur_Verlauf(9, true), n,
                                                        Figur_Verlauf(8, true));
    }
    Figuren_Labels_Aktiv(lambda, cohesion);
  } else {
    s.side_mode = 3;
    const bool cohesion = Figuren_Kohaesion(problem, false);
    Erddruck_Ordinate* l = nullptr;
    const int n = Calc_Erddruck_Verteilung(0, &c, &w, &l);
    Figur_Setzen(0, false, n, l);
    Figur_Kopie(6, 0);
    if (cohesion) {
      Figur_Kopie(1, 0);
      Figur_Kopie(2, 0);
    }
    int governing = 6;
    if (redistribution) {
      const int art = redistribution->Art;
      // Kinds 2 and 3 get factor 0: kind 2 yields a figure with zero ordinates, kind 3 no figure,
      // which leaves the passive result empty.
      const double factor = art == 0 ? redistribution->Faktor : art == 1 ? 1.0 : art == 2 || art == 3 ? 0.0 : 0.5;
      Erddruck_Ordinate* u = nullptr;
      const int m = Calc_Umlagerung_Figur(0, art, Figur_Anzahl(6, false), Figur_Verlauf(6, false), factor, &u);
      Figur_Setzen(7, false, m, u);
      governing = 7;
    }
    Figur_Anzahl(9, false) = Append_Erddruck_Ordinaten(0, &Figur_Verlauf(9, false), Figur_Anzahl(governing, false),
                                                       Figur_Verlauf(governing, false));
    if (Figur_Anzahl(9, false) > 0)
      Figur_Anzahl(9, false) =
          Merge_Erddruck_Ordinaten(0, &c, &w, Figur_Anzahl(9, false), &Figur_Verlauf(9, false), nullptr, nullptr);
    Figuren_Labels_Passiv(cohesion);
  }
  const int n = Figur_Anzahl(9, second);
  if (n > 0 && result) *result = Figur_Verlauf(9, second);
  return n;
}

// An index outside 0 to 9, or a call before any calculation, gives 0. The list remains the
// property of the state, and *list is not written for an empty figure.
int Get_Erddruck_Figur_Verlauf(int second, int index, Erddruck_Ordinate** list) {
  if (index < 0 || index > 9 || !g_erddruck_figuren.has_records) return 0;
  const int n = Figur_Anzahl(index, second != 0);
  if (n > 0 && list) *list = Figur_Verlauf(index, second != 0);
  return n;
}

const Erddruck_Ausgabe* Get_Erddruck_Figur(int index) {
  if (index < 0 || index > 9 || !g_erddruck_figuren.has_records) return nullptr;
  const Erddruck_Ausgabe& r = Figur(index);
  // An empty figure counts as absent, so callers get null although its record has labels.
  return r.Anzahl_1 > 0 || r.Anzahl_2 > 0 ? &r : nullptr;
}

// Unlike the figure getter this writes *list even if the count is 0. The list is freed by the next
// active calculation, so it must be read before that.
int Get_Mindesterddruck_Liste(Erddruck_Ordinate** list) {
  if (list) *list = g_erddruck_figuren.minimum;
  return g_erddruck_figuren.minimum_count;
}
