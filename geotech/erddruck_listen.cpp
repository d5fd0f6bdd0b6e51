/*
 * Overlays lists of pressure segments over the depth: it scales and appends lists, merges one list
 * into contiguous segments with an optional minimum earth pressure, and forms the horizontal
 * difference or the vertical sum of two lists. Merge and figures take the same path: segment ends
 * become a sorted depth grid, each interval gets the interpolated values of the segments covering
 * it, and intervals are split where lines cross or change sign. Segments own heap texts, which
 * work vectors hand on by shallow copy until the result list holds them. The figures read only eh
 * and ev, so water pressure counts there once the merge has folded it in.
 */
#include "geotech/erddruck_listen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geotech/erddruck_beiwerte.h"
#include "itools/ombu.h"
#include "itools/rounding.h"

namespace {

constexpr double kListenGrad = 0.017453292519943295;

// Members a scaling factor multiplies and a superposition adds.
constexpr double Erddruck_Ordinate::*kListenSumme[] = {
    &Erddruck_Ordinate::sv_oben,   &Erddruck_Ordinate::sv_unten,  &Erddruck_Ordinate::sv_ges_oben,
    &Erddruck_Ordinate::sv_ges_unten, &Erddruck_Ordinate::ec_oben, &Erddruck_Ordinate::ec_unten,
    &Erddruck_Ordinate::ehp_oben,  &Erddruck_Ordinate::ehp_unten, &Erddruck_Ordinate::evp_oben,
    &Erddruck_Ordinate::evp_unten, &Erddruck_Ordinate::ehH_oben,  &Erddruck_Ordinate::ehH_unten,
    &Erddruck_Ordinate::evH_oben,  &Erddruck_Ordinate::evH_unten, &Erddruck_Ordinate::eK_oben,
    &Erddruck_Ordinate::eK_unten,  &Erddruck_Ordinate::eK0_oben,  &Erddruck_Ordinate::eK0_unten,
    &Erddruck_Ordinate::eh_oben,   &Erddruck_Ordinate::eh_unten,  &Erddruck_Ordinate::ev_oben,
    &Erddruck_Ordinate::ev_unten,  &Erddruck_Ordinate::ew_oben,   &Erddruck_Ordinate::ew_unten,
    &Erddruck_Ordinate::ewv_oben,  &Erddruck_Ordinate::ewv_unten};
// Entry 2k is taken as the top value and 2k + 1 as the bottom value of the same quantity, so the
// table must keep this alternating order. The halving would drop a last entry without a partner.
constexpr int kListenPaare = static_cast<int>(sizeof kListenSumme / sizeof kListenSumme[0]) / 2;

// Depths whose difference rounds to zero at 5 places count as one, so ends computed in different
// ways leave no sliver segments in the grid.
bool Listen_Eq(double a, double b) { return Round_Value(a - b, 5) == 0.0; }

// Value of a segment's pair (top, bottom) at depth z.
double Listen_At(const Erddruck_Ordinate& o, double top, double bottom, double z) {
  const double h = o.z_unten - o.z_oben;
  // Without height there is no slope, and the division below must not be reached. The grid and the
  // superposition loops skip such segments beforehand.
  if (Round_Value(h, 5) == 0.0) return top == bottom ? top : (z < 0.0 ? -1e100 : 1e100);
  // Linear and not clamped outside the segment: 10 at 2 m and 20 at 8 m give 10 + 10 · 2 / 6 =
  // 13.333 at 4 m.
  return top + (bottom - top) * (z - o.z_oben) / h;
}

// The sorted depth grid of the segments (and the extra depths).
std::vector<double> Listen_Grid(std::initializer_list<std::pair<int, const Erddruck_Ordinate*>> lists,
                                std::vector<double> extra = {}) {
  std::vector<double> z = std::move(extra);
  // Segments 0–4 and 2–6 give the grid 0, 2, 4, 6. Because both ends of a segment become grid
  // depths, a segment that overlaps an interval covers it completely, and the callers can
  // interpolate at both interval ends without extrapolating.
  for (const auto& l : lists)
    for (int i = 0; l.second && i < l.first; ++i) {
      const Erddruck_Ordinate& o = l.second[i];
      if (Listen_Eq(o.z_oben, o.z_unten)) continue;
      z.push_back(o.z_oben);
      z.push_back(o.z_unten);
    }
  std::sort(z.begin(), z.end());
  std::vector<double> unique;
  // Needs the sorted order: each depth is compared only with the last one kept, and the smallest
  // of a group of equal depths stays.
  for (double v : z)
    if (unique.empty() || !Listen_Eq(unique.back(), v)) unique.push_back(v);
  return unique;
}

// Hands the segments to a heap block that becomes the caller's list. The copy is shallow, so the
// block takes over the texts and the vector's elements must not be freed afterwards. An empty
// vector gives a null list.
Erddruck_Ordinate* Listen_Array(const std::vector<Erddruck_Ordinate>& v) {
  if (v.empty()) return nullptr;
  auto* a = static_cast<Erddruck_Ordinate*>(
      Tool_Realloc(nullptr, static_cast<long>(v.size()) * static_cast<long>(sizeof(Erddruck_Ordinate)), 0));
  std::copy(v.begin(), v.end(), a);
  return a;
}

// Init has to come first: the superposition in the merge adds straight onto the values it leaves
// in the sums.
Erddruck_Ordinate Listen_Neu(double top, double bottom) {
  Erddruck_Ordinate o;
  Init_Erddruck_Ordinaten(1, &o);
  o.z_oben = top;
  o.z_unten = bottom;
  return o;
}

// Makes separate copies of the texts, because the merge frees its source list while the new
// segments live on. d and s must be different segments, as the old texts of d are released before
// those of s are read.
void Listen_Texte(Erddruck_Ordinate& d, const Erddruck_Ordinate& s, int slot) {
  Tool_Free(&d.Quelle_Stelle[slot]);
  Tool_Free(&d.Quelle_Werk[slot]);
  d.Quelle_Stelle[slot] = s.Quelle_Stelle[slot] ? Tool_Strdup(s.Quelle_Stelle[slot]) : nullptr;
  d.Quelle_Werk[slot] = s.Quelle_Werk[slot] ? Tool_Strdup(s.Quelle_Werk[slot]) : nullptr;
}

// The segment split at z: a copy from z down, the original up to z.
Erddruck_Ordinate Listen_Split(Erddruck_Ordinate& o, double z) {
  Erddruck_Ordinate lower;
  Init_Erddruck_Ordinaten(1, &lower);
  Copy_Erddruck_Ordinate(&lower, &o);
  // The lower part already holds the original bottom values from the copy, so only the two values
  // meeting at z are set. Both parts get the same one and the line stays continuous.
  for (int k = 0; k < kListenPaare; ++k) {
    const double top = o.*kListenSumme[2 * k], bottom = o.*kListenSumme[2 * k + 1];
    const double v = Listen_At(o, top, bottom, z);
    o.*kListenSumme[2 * k + 1] = v;
    lower.*kListenSumme[2 * k] = v;
  }
  // These pairs vary linearly too, but are neither scaled nor added, which is why they are missing
  // from the table above.
  for (auto pair : {std::pair{&Erddruck_Ordinate::bg_oben, &Erddruck_Ordinate::bg_unten},
                    std::pair{&Erddruck_Ordinate::bc_oben, &Erddruck_Ordinate::bc_unten},
                    std::pair{&Erddruck_Ordinate::h_Last_oben, &Erddruck_Ordinate::h_Last_unten}}) {
    const double v = Listen_At(o, o.*pair.first, o.*pair.second, z);
    o.*pair.second = v;
    lower.*pair.first = v;
  }
  // The depths change last, since Listen_At reads the full height of o in both loops.
  o.z_unten = z;
  lower.z_oben = z;
  return lower;
}

// The layer of the problem at depth z (the last one below all).
const Erddruck_Schicht* Listen_Schicht(const Erddruck_Problem& p, double z) {
  if (p.Anzahl_Schichten <= 0) return nullptr;
  // With layers of 4 m and 6 m from depth 0, z 4 still belongs to the first layer, z 7 to the
  // second, and z 12 falls through to the last. Depths above the top edge get the first layer.
  double zt = p.Oberkante;
  for (int i = 0; i < p.Anzahl_Schichten; ++i) {
    zt += p.Schichten[i].Dicke;
    if (z <= zt) return &p.Schichten[i];
  }
  return &p.Schichten[p.Anzahl_Schichten - 1];
}

// Splits the grid segments where a pair of ordinates changes sign.
void Listen_Sign_Split(std::vector<Erddruck_Ordinate>& segs, double Erddruck_Ordinate::*top,
                       double Erddruck_Ordinate::*bottom) {
  std::vector<Erddruck_Ordinate> out;
  for (Erddruck_Ordinate& o : segs) {
    const double et = o.*top, eb = o.*bottom;
    // Zero counts as positive. A segment starting at exactly 0 and turning negative passes this
    // test, but its crossing lies on the top edge and it stays whole.
    if ((et < 0.0 && eb >= 0.0) || (et >= 0.0 && eb < 0.0)) {
      const double h = o.z_unten - o.z_oben;
      // Values 10 at 2 m and −30 at 6 m cross at 2 − 10 · 4 / (−40) = 3 m.
      const double z0 = et == eb ? (h != 0.0 ? 1e100 : o.z_oben) : o.z_oben - et * h / (eb - et);
      if (z0 > o.z_oben && z0 < o.z_unten) {
        Erddruck_Ordinate lower = Listen_Split(o, z0);
        // Written as exact zeros, so no interpolation residue with the wrong sign remains at the
        // joint.
        o.*bottom = 0.0;
        lower.*top = 0.0;
        out.push_back(o);
        out.push_back(lower);
        continue;
      }
    }
    out.push_back(o);
  }
  segs.swap(out);
}

void Listen_Figur(int n1, const Erddruck_Ordinate* l1, int n2, const Erddruck_Ordinate* l2, int* count,
                  Erddruck_Ordinate** list, bool horizontal) {
  // Constant 10 over 0–4 m against 6 over 2–6 m gives horizontally 10, 4 and −6 on the three
  // intervals. Gaps between segments become intervals with 0. The result overwrites *list without
  // freeing it, so an earlier result has to be released before the call.
  const std::vector<double> grid = Listen_Grid({{n1, l1}, {n2, l2}});
  std::vector<Erddruck_Ordinate> segs;
  double Erddruck_Ordinate::*top = horizontal ? &Erddruck_Ordinate::eh_oben : &Erddruck_Ordinate::ev_oben;
  double Erddruck_Ordinate::*bottom = horizontal ? &Erddruck_Ordinate::eh_unten : &Erddruck_Ordinate::ev_unten;
  for (size_t g = 0; g + 1 < grid.size(); ++g) {
    Erddruck_Ordinate o = Listen_Neu(grid[g], grid[g + 1]);
    o.*top = o.*bottom = 0.0;
    for (int side = 0; side < 2; ++side) {
      const int n = side == 0 ? n1 : n2;
      const Erddruck_Ordinate* l = side == 0 ? l1 : l2;
      // Only the horizontal figure subtracts the second list; vertical ordinates of both sides add
      // up.
      const double sign = side == 1 && horizontal ? -1.0 : 1.0;
      for (int i = 0; l && i < n; ++i) {
        const Erddruck_Ordinate& s = l[i];
        if (Listen_Eq(s.z_oben, s.z_unten) || !(Round_Value(s.z_oben - o.z_unten, 5) < 0.0) ||
            !(Round_Value(s.z_unten - o.z_oben, 5) > 0.0))
          continue;
        o.*top += sign * Listen_At(s, s.*top, s.*bottom, o.z_oben);
        o.*bottom += sign * Listen_At(s, s.*top, s.*bottom, o.z_unten);
      }
    }
    segs.push_back(o);
  }
  Listen_Sign_Split(segs, top, bottom);
  if (horizontal)
    for (Erddruck_Ordinate& o : segs) Calc_Erddruck_Angriffspunkt(&o);
  *count = static_cast<int>(segs.size());
  *list = Listen_Array(segs);
}

}  // namespace

void Scale_Erddruck_Ordinaten(int n, Erddruck_Ordinate* list, double factor) {
  for (int i = 0; list && i < n; ++i) {
    // The point of application stays valid, because one factor on both ends does not move the
    // resultant. Coefficients keep their values; Kohaesion is scaled apart from the table, since a
    // merge takes its largest value instead of adding it.
    for (auto m : kListenSumme) list[i].*m *= factor;
    list[i].Kohaesion *= factor;
  }
}

int Append_Erddruck_Ordinaten_Skaliert(int n, Erddruck_Ordinate** list, int m, const Erddruck_Ordinate* source,
                                       double factor) {
  const int total = n + m;
  // The sum is returned even when nothing is written.
  if (total <= 0 || !list) return total;
  // The source may lie in the list itself, which the resize moves: read it
  // from a shallow copy (the texts stay where they are).
  const std::vector<Erddruck_Ordinate> from(source, source + (source ? std::max(m, 0) : 0));
  *list = static_cast<Erddruck_Ordinate*>(
      Tool_Realloc(*list, static_cast<long>(total) * static_cast<long>(sizeof(Erddruck_Ordinate)), 0));
  for (int i = 0; i < m; ++i) {
    Erddruck_Ordinate& d = (*list)[n + i];
    Init_Erddruck_Ordinaten(1, &d);
    Copy_Erddruck_Ordinate(&d, &from[static_cast<size_t>(i)]);
    // A factor that differs from 1 by less than the third place counts as 1: 1.0004 leaves the
    // copy unscaled.
    if (Round_Value(factor - 1.0, 3) != 0.0) Scale_Erddruck_Ordinaten(1, &d, factor);
  }
  return total;
}

int Append_Erddruck_Ordinaten(int n, Erddruck_Ordinate** list, int m, const Erddruck_Ordinate* source) {
  return Append_Erddruck_Ordinaten_Skaliert(n, list, m, source, 1.0);
}

void Clear_Mindesterddruck_Marke(int n, Erddruck_Ordinate* list) {
  // Merged segments inherit the mark of the first source segment covering them, so a cleared list
  // merges without marks there.
  for (int i = 0; list && i < n; ++i) list[i].Mindesterddruck = 0;
}

int Merge_Erddruck_Ordinaten(int mode, const Erddruck_Problem* problem, const Erddruck_Wand*, int n,
                             Erddruck_Ordinate** list, int* min_count, Erddruck_Ordinate** min_list) {
  // Nothing to merge leaves both lists as they are.
  if (n < 1 || !list || !*list || !problem) return 0;
  const Erddruck_Ordinate* src = *list;
  std::vector<double> extra;
  if (mode == 1) {
    // Both depths enter the grid so that no segment straddles the end of the ramp or the limit of
    // the lower bound. Negative values switch them off.
    if (problem->z_Mindest_Anlauf >= 0.0) extra.push_back(problem->z_Mindest_Anlauf);
    if (problem->z_Mindest_Grenze >= 0.0) extra.push_back(problem->z_Mindest_Grenze);
  }
  const std::vector<double> grid = Listen_Grid({{n, src}}, extra);
  // 2. Superposition onto the grid.
  std::vector<Erddruck_Ordinate> segs;
  for (size_t g = 0; g + 1 < grid.size(); ++g) {
    Erddruck_Ordinate o = Listen_Neu(grid[g], grid[g + 1]);
    bool first = true;
    for (int i = 0; i < n; ++i) {
      const Erddruck_Ordinate& s = src[i];
      if (Listen_Eq(s.z_oben, s.z_unten) || !(Round_Value(s.z_oben - o.z_unten, 5) < 0.0) ||
          !(Round_Value(s.z_unten - o.z_oben, 5) > 0.0))
        continue;
      // Load parts acting at the same depth add up, unlike the coefficients and angles below, of
      // which one value is chosen.
      for (int k = 0; k < kListenPaare; ++k) {
        const double t = s.*kListenSumme[2 * k], b = s.*kListenSumme[2 * k + 1];
        o.*kListenSumme[2 * k] += Listen_At(s, t, b, o.z_oben);
        o.*kListenSumme[2 * k + 1] += Listen_At(s, t, b, o.z_unten);
      }
      o.Schicht = s.Schicht < 0 ? -1 : s.Schicht;
      // The first covering segment sets the value unconditionally, so the starting value from Init
      // never competes.
      const auto largest = [&](double Erddruck_Ordinate::*m) {
        if (first || s.*m > o.*m) o.*m = s.*m;
      };
      // Compares sizes but keeps the sign: −10 wins over 5.
      const auto magnitude = [&](double Erddruck_Ordinate::*m) {
        if (first || std::fabs(s.*m) > std::fabs(o.*m)) o.*m = s.*m;
      };
      // Coefficients whose larger value brings its references along.
      const struct {
        double Erddruck_Ordinate::*m;
        int slot;
      } cited[] = {{&Erddruck_Ordinate::K, 0},  {&Erddruck_Ordinate::Kp, 0}, {&Erddruck_Ordinate::K_0, 1},
                   {&Erddruck_Ordinate::Kp_0, 1}, {&Erddruck_Ordinate::KH, 2}, {&Erddruck_Ordinate::KH_0, 3},
                   {&Erddruck_Ordinate::K_c, 4}};
      for (const auto& c : cited) {
        // The texts must be copied before largest() raises the value, or the comparison would no
        // longer hold. Coefficients up to 0.05 still set the number but bring no reference. K and
        // Kp share slot 0, where the last one to rise keeps its texts.
        if ((first || s.*c.m > o.*c.m) && s.*c.m > 0.05) Listen_Texte(o, s, c.slot);
        largest(c.m);
      }
      for (auto m : {&Erddruck_Ordinate::Kohaesion, &Erddruck_Ordinate::Gleitflaechenwinkel, &Erddruck_Ordinate::K_cal,
                     &Erddruck_Ordinate::K_min, &Erddruck_Ordinate::Kp_cal, &Erddruck_Ordinate::KH_cal,
                     &Erddruck_Ordinate::Faktor_Wichte, &Erddruck_Ordinate::bg_oben, &Erddruck_Ordinate::bg_unten,
                     &Erddruck_Ordinate::bc_oben, &Erddruck_Ordinate::bc_unten})
        largest(m);
      for (auto m : {&Erddruck_Ordinate::Wandneigung, &Erddruck_Ordinate::Wandreibungswinkel,
                     &Erddruck_Ordinate::Neigung_Ruhedruck})
        magnitude(m);
      // The mark of the minimum figure travels with its segments; the lower
      // bound below sets none, as it also cuts the active pressure at zero
      // and carries the compaction pressure.
      if (first) o.Mindesterddruck = s.Mindesterddruck;
      first = false;
    }
    segs.push_back(o);
  }
  // 3. to 5. The minimum earth pressure.
  std::vector<Erddruck_Ordinate> mins;
  if (mode == 1) {
    const Erddruck_Problem& p = *problem;
    std::vector<Erddruck_Ordinate> out;
    for (Erddruck_Ordinate& o : segs) {
      // Asked at mid-depth, so a segment ending on a layer boundary is assigned clearly.
      const Erddruck_Schicht* l = Listen_Schicht(p, (o.z_oben + o.z_unten) / 2.0);
      const double alpha = l ? l->Wandneigung : 0.0, phi = l ? l->Reibungswinkel : 30.0;
      // A negative wall friction angle means it is derived from φ: a factor of 2/3 and φ 30 give
      // 20.
      double delta = l ? (Round_Value(l->Wandreibungswinkel, 2) >= 0.0 ? l->Wandreibungswinkel
                                                                       : l->Faktor_delta_aktiv * phi)
                       : 0.0;
      double k_min = p.K_Mindest;
      // Without a given coefficient it is computed for a friction angle of 40, with the wall
      // friction raised in the same ratio: δ 20 at φ 30 becomes 26.67.
      if (k_min < 0.0) k_min = Calc_Kgh_Coulomb(1, alpha, 0.0, phi > 0.0 ? delta * 40.0 / phi : 0.0, 40.0);
      o.K_min = k_min;
      double e_min[2] = {o.sv_oben * k_min * p.Faktor_Mindest, o.sv_unten * k_min * p.Faktor_Mindest};
      const double depth[2] = {o.z_oben, o.z_unten};
      if (p.z_Mindest_Grenze < 0.0 || o.z_unten <= p.z_Mindest_Grenze)
        for (double& v : e_min) v = std::max(v, p.e_Mindest * p.Faktor_Mindest);
      // Runs after the lower bound, so the bound is reduced as well. The ramp counts from depth 0:
      // at 1 m of a 2 m ramp half the minimum applies.
      for (int k = 0; k < 2; ++k)
        if (p.z_Mindest_Anlauf > 0.0 && depth[k] < p.z_Mindest_Anlauf) e_min[k] *= depth[k] / p.z_Mindest_Anlauf;
      // Negative for the usual |δ| > α, hence the minus signs where ev is formed: α 0, δ 20 and eh
      // 10 give ev 3.64.
      const double tan_d = std::tan((alpha - std::fabs(delta)) * kListenGrad);
      const double ex[2] = {e_min[0] - o.eh_oben, e_min[1] - o.eh_unten};
      const double h = o.z_unten - o.z_oben;
      // The excess of the minimum is linear: 3 at 2 m and −1 at 6 m vanish at 2 − 3 · 4 / (−4) = 5
      // m. Parallel lines get a depth outside any segment.
      const double z_cross = ex[0] != ex[1] ? o.z_oben - ex[0] * h / (ex[1] - ex[0]) : 1e100;
      const bool inside = z_cross > o.z_oben && z_cross < o.z_unten && Round_Value(z_cross - o.z_oben, 5) > 0.0 &&
                          Round_Value(o.z_unten - z_cross, 5) > 0.0;
      // 4. Where it governs, as a second list.
      if (min_list && min_count && (Round_Value(ex[0], 3) > 0.0 || Round_Value(ex[1], 3) > 0.0)) {
        // This list holds only the excess over the existing pressure, not the whole minimum. In
        // the example above it runs from 3 at 2 m to 0 at 5 m.
        double top = o.z_oben, bottom = o.z_unten, et = ex[0], eb = ex[1];
        if (inside && ex[0] <= 0.0) {
          top = z_cross;
          et = 0.0;
        } else if (inside && ex[1] <= 0.0) {
          bottom = z_cross;
          eb = 0.0;
        }
        Erddruck_Ordinate m = Listen_Neu(top, bottom);
        m.K_cal = m.K_min = k_min;
        m.eh_oben = et;
        m.eh_unten = eb;
        m.ev_oben = -et * tan_d;
        m.ev_unten = -eb * tan_d;
        mins.push_back(m);
      }
      // 5. The larger of the two lines, split where they cross.
      const auto governed = [&](Erddruck_Ordinate& part, double et, double eb) {
        // Each end is judged by itself, with a tolerance at the third place, so equal values at a
        // crossing leave the existing ordinate alone.
        const bool top_min = Round_Value(et - part.eh_oben, 3) > 0.0, bottom_min = Round_Value(eb - part.eh_unten, 3) > 0.0;
        if (top_min) {
          part.eh_oben = et;
          part.ec_oben = 0.0;
        }
        if (bottom_min) {
          part.eh_unten = eb;
          part.ec_unten = 0.0;
        }
        // A horizontal load part without a vertical one is kept out of the wall friction: eh 12
        // containing ehH 5 with evH 0 gives ev from 7 only. ev is rebuilt here even where the
        // minimum does not govern.
        const double ht = Round_Value(part.evH_oben, 2) == 0.0 ? part.ehH_oben : 0.0;
        const double hb = Round_Value(part.evH_unten, 2) == 0.0 ? part.ehH_unten : 0.0;
        part.ev_oben = -(part.eh_oben - ht) * tan_d;
        part.ev_unten = -(part.eh_unten - hb) * tan_d;
      };
      if (inside) {
        const double e_cross = e_min[0] + (e_min[1] - e_min[0]) * (z_cross - o.z_oben) / h;
        // The split must precede governed(), as it interpolates the original eh. The crossing
        // value of the minimum comes from the full height h, saved before o is shortened.
        Erddruck_Ordinate lower = Listen_Split(o, z_cross);
        governed(o, e_min[0], e_cross);
        governed(lower, e_cross, e_min[1]);
        out.push_back(o);
        out.push_back(lower);
      } else {
        governed(o, e_min[0], e_min[1]);
        out.push_back(o);
      }
    }
    segs.swap(out);
  }
  // 6. Coefficient used, water, points of application.
  for (Erddruck_Ordinate& o : segs) {
    // Replaces the largest K_cal chosen above: K_0 0.5, K 0.3 and a share of 0.5 give 0.4.
    o.K_cal = o.K_0 * (1.0 - problem->Anteil_Erddruck) + o.K * problem->Anteil_Erddruck;
    // Water joins only now, so that the minimum was compared with earth pressure alone. Clearing
    // its ordinates keeps another merge from adding it twice.
    o.eh_oben += o.ew_oben;
    o.eh_unten += o.ew_unten;
    o.ev_oben += o.ewv_oben;
    o.ev_unten += o.ewv_unten;
    o.ew_oben = o.ew_unten = o.ewv_oben = o.ewv_unten = 0.0;
    Calc_Erddruck_Angriffspunkt(&o);
  }
  // The source can go only here: src points into it up to the end of the superposition, and the
  // merged segments hold their own texts.
  Free_Erddruck_Ordinaten(n, list);
  *list = Listen_Array(segs);
  if (min_list && min_count) {
    // Releases the previous minimum list, so *min_count has to match it on entry. In modes other
    // than 1 the list ends up empty.
    Free_Erddruck_Ordinaten(*min_count, min_list);
    *min_count = static_cast<int>(mins.size());
    *min_list = Listen_Array(mins);
  }
  return static_cast<int>(segs.size());
}

// Positive ordinates mean that l1 outweighs l2. The leading number has no influence on the result.
void Calc_Erddruck_Differenz(double, int n1, const Erddruck_Ordinate* l1, int n2, const Erddruck_Ordinate* l2,
                             int* count, Erddruck_Ordinate** list) {
  if (!count || !list) return;
  Listen_Figur(n1, l1, n2, l2, count, list, true);
}

// Adds ev of both lists with their signs and sets no points of application.
void Calc_Erddruck_Vertikal_Summe(double, int n1, const Erddruck_Ordinate* l1, int n2, const Erddruck_Ordinate* l2,
                                  int* count, Erddruck_Ordinate** list) {
  if (!count || !list) return;
  Listen_Figur(n1, l1, n2, l2, count, list, false);
}
